// wincursor.cpp -- the switch between the system cursor and the tools'
// cursor picture drawn over the view.
//
// Over the view the system cursor is hidden and the context services draw
// the running tool's cursor picture (exclusive-or); elsewhere the system
// cursor is shown and that picture is erased. The context services keep
// the "system cursor shown" bit they test before drawing
// (ctxtSetSystemCursor).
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
  ctxtSetSystemCursor(false);
  sDisplayCount = ShowCursor(FALSE);
}

void ShowSouris(void) {
  if (sSystemShown) return;
  sSystemShown = true;
  ctxtSetSystemCursor(true);
  sDisplayCount = ShowCursor(TRUE);
}
