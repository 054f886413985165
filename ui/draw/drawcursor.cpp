// drawcursor.cpp -- the running tool's cursor, chosen from the cursor table.
#include "core/above/drawing.h"
#include "core/above/pictures.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"

namespace {

// The cursor table's entries; -1 is no cursor.
constexpr int kFirstCursor = -1;
constexpr int kLastCursor = 19;

// Outside a tool call the program's cursor is on the view: it is erased
// before the change and drawn again after it. During a call the running
// tool's context takes the new cursor, which shows at its next drawing.
void setCursor(Bmap* picture) {
  ToolContext* context = gTargetContext ? gTargetContext : gTopContext;
  if (!context) return;
  const bool inCall = gTargetContext != nullptr;
  if (!inCall) ctxtHideCursor();
  context->cursor = picture;
  if (!inCall) ctxtShowCursor();
}

}  // namespace

void drawSetToolCursor(int index) {
  if (!gWindow || index < kFirstCursor || index > kLastCursor) return;
  Bmap* picture = nullptr;
  if (index != -1 && !(picture = cursorPicture(index))) return;
  setCursor(picture);
}

void drawSetToolCursorEntry(Bmap* entry) { setCursor(entry); }
