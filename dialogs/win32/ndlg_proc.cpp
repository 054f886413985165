// ndlg_proc.cpp -- the dialog windows' procedure.
#include "dialogs/win32/ndlg_win32.h"

// Stands in for the dialog window behaviour not built yet: every message
// goes to the default handling, and a dialog takes no focus when it opens.
INT_PTR CALLBACK ndlgDialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) { return FALSE; }
