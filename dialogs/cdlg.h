// cdlg.h -- the common dialogs' portable half: what the Windows file, folder,
// address and font dialogs (dialogs/win32/cdlg.cpp) are given, and the
// answers made of what they hand back.
//
// Answers are in the program's form ("/" separated); the Windows side
// converts what the dialogs return before it calls these.
#ifndef DIALOGS_CDLG_H
#define DIALOGS_CDLG_H

#include <cstdint>
#include <string>

struct URLParts;

// Characters the dialogs' text buffers hold (file name, file title, folder,
// address), not counting the end.
constexpr int CDLG_TEXT_CHARS = 256;

// The filter text of the open and save dialogs: for each (description,
// extension) pair in order, the description, a zero byte, "*" and the
// extension, a zero byte; one more zero byte after the last pair. Empty for
// no filters. A null entry counts as empty; the text is as long as its
// filters need.
std::string cdlgFilterText(int count, const char* const* exts, const char* const* names);

// The dialogs number their filters from 1, the callers from 0.
inline uint32_t cdlgDialogIndex(int32_t filter) { return uint32_t(filter + 1); }
inline int32_t cdlgFilterNumber(uint32_t index) { return int32_t(index) - 1; }

// The folder dialog's answer: the Windows folder it ended in, "\" appended
// when it lacks one, in program form, ending in "/". False for a folder
// longer than CDLG_TEXT_CHARS characters or one that cannot be converted.
bool cdlgFolderAnswer(const char* dosFolder, std::string* answer);

// An address typed in the URL dialog as the answer: "http://" in front
// unless it begins with it, and from the folder dialog (folder) "/" at the
// end unless it ends with one. Only the first CDLG_TEXT_CHARS characters
// count. False for an empty address: the file or folder chosen answers.
bool cdlgAddressAnswer(const char* typed, bool folder, std::string* answer);

// The name to save under: typed (program form) loses its extension and
// takes the chosen filter's. Without filters, or when chosen names none of
// them, it stays as typed.
std::string cdlgSaveName(const char* typed, int count, const char* const* exts, int32_t chosen);

// The address the URL dialog shows first: the window's own when it is an
// "http" address ("http://", its host and its path), the web mirror's
// ("http://", mirrorHost, "/samples_mirror") when the window has none and a
// mirror host is set, empty otherwise.
std::string cdlgStartAddress(const URLParts* window, const char* mirrorHost);

// cdlgStartAddress for the current document window and the web mirror's
// host, the key MIRROR of the settings file (empty when missing).
std::string cdlgFirstAddress(void);

// "Open URL" may be pressed: the caller allows addresses and a document
// window is current.
bool cdlgUrlAllowed(bool allowUrl);

// The folder the open and save dialogs start in when the caller names none:
// the last folder chosen (the preferences' current folder), made the
// kernel's current folder (dirRestoreCurrentWD); "" when there is none or
// it is no folder, the current folder then kept.
const char* cdlgLastFolder(void);

// The file's folder (ioGetPathFromFile: up to its last "/" or "\") becomes
// the last folder and the preferences are saved (Pref_SavePrefs). False,
// nothing changed, without a preferences record or a folder part, or when
// the folder does not fit; false too when the save fails (the change is
// then kept in memory).
bool cdlgRememberFolder(const char* file);

// Whether an entry of the system's font list ("Arial (TrueType)",
// "Cambria & Cambria Math (TrueType)") is the face (compared without case).
bool cdlgFontEntryNames(const char* entry, const char* face);

// The Windows path of the file an entry of the font list names: its data
// as it stands when it is a full path, else that file in the fonts folder.
std::string cdlgFontFilePath(const char* data, const char* fontsFolder);

#endif
