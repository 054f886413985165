// gk_scene.h -- the current window's scene as the kernel sees it.
//
// The scene is the window's array of top-level shapes (WindowRec::shapes,
// with shapeCount beside it), kept by the scene registry; a scene shape is
// shown when its status bit 0x20 is set and hidden otherwise. Every function
// but Libere_scene (which is given its window) works on the current window
// (gWindow) and answers as for an empty scene when there is none. Arrays returned are new kernel arrays in the current
// pool (a caller that keeps one across tool calls copies it outside pools);
// null means empty. The scene array is read up to shapeCount or its null,
// whichever comes first.
#ifndef GEOMKERN_GK_SCENE_H
#define GEOMKERN_GK_SCENE_H

#include <cstdint>

struct GEN3D;
struct WindowRec;

// The shown shapes of the scene, in scene order; null when none.
GEN3D** winGetScene(void);

// The hidden shapes (status bit 0x20 clear), in scene order; null when none.
GEN3D** winGetHidedScene(void);

// The current shape of the current window, or null.
GEN3D* winGetCurrent(void);

// The slot of the current window in the application's window array, or -1
// when there is no current window (or it is in no slot).
int windGetWindIndex(void);

// With null: the shown scene (as winGetScene). Otherwise a new array of the
// entries of shapes that are live records of the current window, in order,
// each once; null when none is.
GEN3D** dataGetShapesArray(GEN3D** shapes);

// The first scene shape or member (shown or hidden, in scene order, each
// tree in walk order) whose key word is keyWord; records out of the scene
// are not searched. Null when none.
GEN3D* dataGetShapeByDate(uint32_t keyWord);

// Frees every shape of window's scene array (the whole array, whatever
// shapeCount says) and the array itself, and leaves the window with an
// empty scene and no current shape. The window need not be the current one.
// Null is accepted.
void Libere_scene(WindowRec* window);

#endif
