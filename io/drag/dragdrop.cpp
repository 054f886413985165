// dragdrop.cpp -- drag and drop of shapes, materials, files and addresses
// between widgets and the view.
#include "core/above/dragdrop.h"

// Stands in for the drag state: no drag ever runs.
bool dragActive(void) { return false; }
void dragTrack(void) {}
int32_t dragToolId(void) { return -1; }
Bmap* dragPicture(void) { return nullptr; }

// Stands in for starting, dropping and ending a drag: nothing happens.
void dragBegin(Widget*) {}
void dragDropOnWidget(Widget*) {}
void dragDropOnView(void) {}
void dragEnd(void) {}
