// dragdrop.h -- what the core calls of drag and drop (io/drag/).
//
// Defined in io/drag/dragdrop.cpp. The core only declares here what it
// calls.
#ifndef CORE_ABOVE_DRAGDROP_H
#define CORE_ABOVE_DRAGDROP_H

#include <cstdint>

struct Bmap;
struct Widget;

// True while a drag runs.
bool dragActive(void);
// The drag's tracking callback, called with (0, 0) at each pointer move.
void dragTrack(void);
// The id of the top tool when the drag began.
int32_t dragToolId(void);
// Starts a drag from a drag-source widget.
void dragBegin(Widget* source);
// Drops on a drop-target widget (which ends the drag), or on the view.
void dragDropOnWidget(Widget* target);
void dragDropOnView(void);
// Ends the drag without a drop.
void dragEnd(void);
// The picture of the drag under way, or null.
Bmap* dragPicture(void);

#endif
