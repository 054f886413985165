// wincursor.cpp -- the switch between the system cursor and the tools'
// cursor picture drawn over the view.
//
// Over the view the system cursor is hidden and the context services draw
// the running tool's cursor picture (exclusive-or); elsewhere the system
// cursor is shown and that picture is erased. The context services' cursor
// word carries the "system cursor shown" bit they test before drawing.
#include <windows.h>

#include "core/ctxtserv.h"
#include "ui/win32/winshell.h"

namespace {

bool sSystemShown = true;
int sDisplayCount = 0;  // the display count ShowCursor last answered

}  // namespace

void HideSouris(void) {
  if (!sSystemShown) return;
  sSystemShown = false;
  ctxtCursorWord &= ~uint32_t(CTXT_CURSOR_SYSTEM);
  if (ctxtCursorWord & CTXT_CURSOR_HIDDEN) ctxtShowCursor();
  sDisplayCount = ShowCursor(FALSE);
}

void ShowSouris(void) {
  if (sSystemShown) return;
  sSystemShown = true;
  if (!(ctxtCursorWord & CTXT_CURSOR_HIDDEN)) ctxtHideCursor();
  ctxtCursorWord |= CTXT_CURSOR_SYSTEM;
  sDisplayCount = ShowCursor(TRUE);
}
