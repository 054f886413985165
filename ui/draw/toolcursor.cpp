// toolcursor.cpp -- the running tool's cursor, chosen from the cursor table.
#include "core/above/drawing.h"
#include "core/above/pictures.h"
#include "core/ctxtmgr.h"
#include "geomkern/gk_globals.h"

// Stands in for setting the tool cursor: the running context takes the
// picture; it shows at the cursor's next drawing.
void drawSetToolCursorEntry(Bmap* picture) {
  ToolContext* context = gTargetContext ? gTargetContext : gTopContext;
  if (context) context->cursor = picture;
}

void drawSetToolCursor(int index) {
  if (!gWindow) return;
  drawSetToolCursorEntry(index < 0 ? nullptr : cursorPicture(index));
}
