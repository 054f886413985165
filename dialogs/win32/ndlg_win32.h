// ndlg_win32.h -- the Win32 dialog backend and the dialog procedure.
#ifndef DIALOGS_WIN32_NDLG_WIN32_H
#define DIALOGS_WIN32_NDLG_WIN32_H

#include <windows.h>

#include <cstdint>

#include "geomkern/gk_types.h"

struct NdlgBackend;
struct NdlgPoint;

// The backend of the real program: dialog windows made by Windows.
const NdlgBackend* ndlgWin32Backend(void);

// The procedure of every dialog window.
INT_PTR CALLBACK ndlgDialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);

// The window procedure of the user items' class ("CUSTOM").
LRESULT CALLBACK ndlgUserItemProc(HWND item, UINT msg, WPARAM wp, LPARAM lp);

// The subclass procedures of every dialog window and of every control.
LRESULT CALLBACK ndlgFrameProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK ndlgControlProc(HWND control, UINT msg, WPARAM wp, LPARAM lp);

// Subclasses a set-up dialog's window and controls (the backend's
// subclassWindows).
void ndlgSubclassWindows(HWND dialog);

// A popup menu of the texts (null-terminated), one line a text: "---" a
// separator, any other a line of command id 3000 + its position. Null when
// Windows refuses the menu.
HMENU ndlgBuildPopupMenu(char** texts);

// Shows the menu at the screen point (its right edge there when alignRight)
// and waits for the choice, which reaches the frame window as its command.
// The line at position check is checked when check is above 0. With codes
// to keep (a list ended by 0), the other overlays of the running context
// are suspended meanwhile; null suspends none. The system cursor shows
// meanwhile.
void ndlgTrackPopupMenu(int32_t check, HMENU menu, POINT at, bool alignRight, const FourCC* keep);

// The backend's trackPopupList (ndlgTrackPopupList): the menu of the texts
// built, shown and tracked, then destroyed.
void ndlgWinTrackPopupList(int32_t check, char** texts, NdlgPoint at, bool alignRight,
                           const FourCC* keep);

#endif
