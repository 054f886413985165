// ndlg_win32.h -- the Win32 dialog backend and the dialog procedure.
#ifndef DIALOGS_WIN32_NDLG_WIN32_H
#define DIALOGS_WIN32_NDLG_WIN32_H

#include <windows.h>

struct NdlgBackend;

// The backend of the real program: dialog windows made by Windows.
const NdlgBackend* ndlgWin32Backend(void);

// The procedure of every dialog window.
INT_PTR CALLBACK ndlgDialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);

// The window procedure of the user items' class ("CUSTOM").
LRESULT CALLBACK ndlgUserItemProc(HWND item, UINT msg, WPARAM wp, LPARAM lp);

#endif
