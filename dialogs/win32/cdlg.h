// cdlg.h -- the common dialogs on Win32: the file chooser of the shell's
// seam (core/shell.h, ShellFileChooser), with the program's own templates
// (resources/win32/cdlg.rc) and hook procedures.
//
// Each is modal, owned by the frame window and centred on it, shows the
// system cursor while it runs, and answers a new text (std::malloc) in the
// program's form, or null when the user cancelled or the dialog failed.
#ifndef DIALOGS_WIN32_CDLG_H
#define DIALOGS_WIN32_CDLG_H

#include <cstdint>

// The folder dialog ("CataDir"): the folder it was closed in, ending in
// "/"; with allowUrl, "Open URL" may give a web address instead ("http://"
// in front, "/" at the end).
char* cdlgChooseFolder(const char* initial, bool allowUrl);

// The open dialog (explorer style with "IDD_EXPTEMP", or "CUSTOPEN" on
// Windows NT 3): the chosen file, its filter's number in *filter, and its
// folder kept as the last folder when no initial folder was given; with
// allowUrl, "Open URL" may give a web address instead ("http://" in front).
// A single filter ".ttf" runs the font dialog ("CUSTFONT") instead: the
// file of the chosen face, or null when the font list names none.
char* cdlgOpenFile(const char* initial, int32_t* filter, const char* const* exts,
                   const char* const* names, const uint32_t* creators, const uint32_t* types,
                   bool allowUrl);

// The save dialog: the name typed, with the chosen filter's extension in
// place of its own when there are filters; over an existing file only
// when the user agrees to replace it. Its folder is kept as the last folder
// when no initial folder was given.
char* cdlgSaveFile(const char* initial, const char* defaultName, int32_t* filter,
                   const char* const* exts, const char* const* names);

#endif
