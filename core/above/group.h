// group.h -- what the core calls of the group tool (tools/model/).
//
// Defined in tools/model/group.cpp. The core only declares here what it
// calls: the group-out button leaves an empty level without the tool.
#ifndef CORE_ABOVE_GROUP_H
#define CORE_ABOVE_GROUP_H

// When the current window is inside a group whose level holds no shape,
// leaves that level as one undoable step: the outer level's shapes come
// back into the scene. Nothing otherwise.
void groupGooutEmpty(void);

#endif
