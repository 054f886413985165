// ndlg_proc.cpp -- the procedures of the dialog windows and of user items.
#include "dialogs/win32/ndlg_win32.h"

// Stands in for the dialog window behaviour not built yet: every message
// goes to the default handling, and a dialog takes no focus when it opens.
INT_PTR CALLBACK ndlgDialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) { return FALSE; }

// Stands in for the user items' behaviour not built yet: they are drawn
// and handled as plain windows of the window colour.
LRESULT CALLBACK ndlgUserItemProc(HWND item, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(item, msg, wp, lp);
}
