// group.cpp -- the group tool's leaving of an empty group level.
#include "core/above/group.h"

// Stands in for leaving an empty level until the group tool is built: no
// level can be entered yet, so there is none to leave.
void groupGooutEmpty(void) {}
