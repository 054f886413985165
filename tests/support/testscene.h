// testscene.h -- puts shapes in a window's scene directly, as the registry
// does in the program, for tests that need a scene without checking in.
#ifndef TESTS_SUPPORT_TESTSCENE_H
#define TESTS_SUPPORT_TESTSCENE_H

#include <initializer_list>

#include "core/windmgr.h"
#include "geomkern/gk_shape.h"

// The window's scene becomes exactly these shapes, in this order (the old
// scene array is freed, not its shapes).
void testSetScene(WindowRec* window, std::initializer_list<GEN3D*> shapes);

#endif
