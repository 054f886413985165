// cdlg.cpp -- the common dialogs on Win32: folder, open, save, font and URL
// dialogs with the program's templates and hooks.
//
// The hooks give the dialogs the program's texts, centre them, show the
// system cursor and offer "Open URL" (a web address instead of a file) when
// the caller allows it and a document window is open. The address typed
// there is module state: the hook that ran the URL dialog ends its own
// dialog, and the caller then answers with the address.
#include "dialogs/win32/cdlg.h"

// The standard headers first: <commdlg.h> leaves min and max defined.
#include <cstdlib>
#include <cstring>
#include <string>

#include <windows.h>
#include <commdlg.h>

#include "dialogs/cdlg.h"
#include "geomkern/gk_dir.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_path.h"
#include "ui/shell/winstart.h"
#include "ui/win32/winguard.h"
#include "ui/win32/winshell.h"

namespace {

// Control ids of the templates: Windows' own common-dialog ids where they
// have one (resources/win32/cdlg.rc).
enum : int {
  kIdUnnamed = -1,        // the label over the folder list; the URL group box
  kIdUrlButton = 1000,    // "Open URL" of the Windows 3.1 style templates
  kIdText = 1001,         // the URL dialog's address, the font dialog's sample
  kIdExplorerUrl = 1003,  // "Open URL" of the explorer-style child template
  kIdNetwork = 1037,
  kIdHelp = 1038,
  kIdReadOnly = 1040,
  kIdFileTypeLabel = 1089,
  kIdFileNameLabel = 1090,
  kIdDrivesLabel = 1091,
};

// Texts the catalogues do not hold.
constexpr char kFileNameLabel[] = "File &Name:";
constexpr char kFileTypeLabel[] = "List Files of &Type:";
constexpr char kReadOnly[] = "&Read Only";
constexpr char kOpenUrl[] = "Open URL";
constexpr char kOk[] = "&OK";
constexpr char kCancel[] = "&Cancel";
constexpr char kSampleText[] = "Edit your text here";
constexpr char kUrlTitle[] = "Choose URL";
constexpr char kUrlGroup[] = "Enter a new URL";

constexpr int32_t kDirectoriesLabel = msgId(47, MSG_CAT_LOCAL);
constexpr int32_t kDrivesLabel = msgId(48, MSG_CAT_LOCAL);
constexpr int32_t kNetwork = msgId(50, MSG_CAT_LOCAL);
constexpr int32_t kHelp = msgId(51, MSG_CAT_LOCAL);
constexpr int32_t kFolderTitle = msgId(57, MSG_CAT_LOCAL);
constexpr int32_t kOkButton = msgId(103, MSG_CAT_NEWMSG);
constexpr int32_t kCancelButton = msgId(105, MSG_CAT_NEWMSG);
constexpr int32_t kReplaceTitle = msgId(208, MSG_CAT_NEWMSG);
constexpr int32_t kFileExists = msgId(209, MSG_CAT_NEWMSG);

// The system's list of installed fonts, on NT and on Windows 95.
constexpr const char* kFontKeys[] = {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts",
                                     "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts"};

// ---- Module state ----------------------------------------------------------------

// The address typed in the URL dialog, or the font dialog's sample text.
char sAddress[CDLG_TEXT_CHARS + 1];
bool sAllowUrl = false;      // the dialog under way may answer an address
bool sAddressTaken = false;  // its URL dialog ended with OK
bool sFolderDialog = false;  // the 3.1-style hook serves the folder dialog
bool sExplorer = false;      // the open or save dialog is explorer style

// What the save hook needs to name the file before the dialog ends.
struct SaveFilters {
  int count;
  const char* const* exts;
};
SaveFilters sSave = {0, nullptr};

HWND frameWindow(void) { return static_cast<HWND>(hWndOrlun); }
HINSTANCE programInstance(void) { return static_cast<HINSTANCE>(hInstOrlun); }

bool explorerStyle(void) {
  const int kind = winGetSystemKind();
  return kind == WIN_SYSTEM_NT || kind == WIN_SYSTEM_95;
}

// A new text for the caller to free, or null when there is no memory.
char* newText(const std::string& s) {
  char* copy = static_cast<char*>(std::malloc(s.size() + 1));
  if (copy) std::memcpy(copy, s.c_str(), s.size() + 1);
  return copy;
}

// The control of that id. A dialog template stores ids in 16 bits, so the
// unnamed control -1 is looked for by its 16-bit id.
HWND itemOf(HWND dialog, int id) {
  if (id != kIdUnnamed) return GetDlgItem(dialog, id);
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (LOWORD(GetWindowLongPtrA(c, GWLP_ID)) == 0xFFFF) return c;
  return nullptr;
}

void setText(HWND dialog, int id, const char* text) {
  if (HWND item = itemOf(dialog, id)) SetWindowTextA(item, text);
}

// The Windows form of a folder a dialog starts in, into out; false for none
// (null, an address, or a folder that cannot be converted).
bool startFolder(const char* folder, char* out, int outSize) {
  if (!folder || !*folder || std::strncmp(folder, "http:", 5) == 0) return false;
  return UnixPath2MsDOSPath(folder, out, outSize);
}

// A path the dialog returned, in the program's form; empty when it cannot
// be converted.
std::string programPath(const char* dosPath) {
  char path[GK_PATH_MAX];
  const size_t n = strnlen(dosPath, sizeof path);
  if (n == 0 || n >= sizeof path) return "";
  std::memcpy(path, dosPath, n + 1);
  return MsDOSPath2UnixPath(path, int(sizeof path)) ? std::string(path) : std::string();
}

// Each dialog starts with no address typed.
void beginAddress(bool allowUrl) {
  sAllowUrl = allowUrl;
  sAddress[0] = 0;
  sAddressTaken = false;
}

// The answer made of the typed address, when an address is to answer.
bool addressAnswer(bool folder, std::string* answer) {
  return sAllowUrl && sAddressTaken && cdlgAddressAnswer(sAddress, folder, answer);
}

// ---- The URL dialog ("URLDLG") -------------------------------------------------------

INT_PTR CALLBACK urlDialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  return winGuardProc([&]() -> LRESULT {
    if (msg == WM_INITDIALOG) {
      winCenterWindow(dialog);
      SetDlgItemTextA(dialog, IDOK, kOk);
      SetDlgItemTextA(dialog, IDCANCEL, kCancel);
      SetWindowTextA(dialog, kUrlTitle);
      setText(dialog, kIdUnnamed, kUrlGroup);
      SendDlgItemMessageA(dialog, kIdText, EM_LIMITTEXT, CDLG_TEXT_CHARS, 0);
      SetDlgItemTextA(dialog, kIdText, cdlgFirstAddress().c_str());
      return TRUE;  // the address field is the first control: it takes the focus
    }
    if (msg != WM_COMMAND) return FALSE;
    const int id = LOWORD(wp);
    if (id == IDOK) GetDlgItemTextA(dialog, kIdText, sAddress, int(sizeof sAddress));
    if (id != IDOK && id != IDCANCEL) return FALSE;
    EndDialog(dialog, id);
    return TRUE;
  }, FALSE);
}

// Runs the URL dialog over the dialog that asked; true when it ended with OK
// (the asking dialog then ends too). Refused while "Open URL" is greyed.
bool askAddress(HWND asking, HWND button) {
  if (!button || !IsWindowEnabled(button)) return false;
  sAddress[0] = 0;
  sAddressTaken = DialogBoxParamA(programInstance(), "URLDLG", asking, urlDialogProc, 0) == IDOK;
  return sAddressTaken;
}

// ---- Hooks -------------------------------------------------------------------------------

// The Windows 3.1 style folder and open dialogs ("CataDir", "CUSTOPEN").
void initOldStyle(HWND dialog) {
  ShowSouris();
  winCenterWindow(dialog);
  setText(dialog, kIdFileNameLabel, kFileNameLabel);
  setText(dialog, kIdUnnamed, msgGetMessage(kDirectoriesLabel));
  setText(dialog, kIdFileTypeLabel, kFileTypeLabel);
  setText(dialog, kIdDrivesLabel, msgGetMessage(kDrivesLabel));
  setText(dialog, IDOK, msgGetMessage(kOkButton));
  setText(dialog, IDCANCEL, msgGetMessage(kCancelButton));
  setText(dialog, kIdHelp, msgGetMessage(kHelp));
  setText(dialog, kIdReadOnly, kReadOnly);
  setText(dialog, kIdNetwork, msgGetMessage(kNetwork));
  if (sFolderDialog) SetWindowTextA(dialog, msgGetMessage(kFolderTitle));
  setText(dialog, kIdUrlButton, kOpenUrl);
  EnableWindow(GetDlgItem(dialog, kIdUrlButton), cdlgUrlAllowed(sAllowUrl));
}

UINT_PTR CALLBACK oldStyleHook(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  return winGuardProc([&]() -> LRESULT {
    if (msg == WM_INITDIALOG) {
      initOldStyle(dialog);
      return TRUE;
    }
    if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED) return FALSE;
    switch (LOWORD(wp)) {
      case IDOK:
        // The folder dialog ends at once: no file needs choosing. The open
        // dialog goes on to check the file.
        if (!sFolderDialog) return FALSE;
        EndDialog(dialog, IDOK);
        return TRUE;
      case kIdUrlButton:
        if (askAddress(dialog, GetDlgItem(dialog, kIdUrlButton))) EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
  }, FALSE);
}

// The explorer-style dialogs hook a child dialog; the dialog is its parent.
HWND hookedDialog(HWND hook) { return sExplorer ? GetParent(hook) : hook; }

UINT notifyCode(LPARAM lp) { return reinterpret_cast<const NMHDR*>(lp)->code; }

// The open dialog of the explorer style ("IDD_EXPTEMP").
UINT_PTR CALLBACK explorerOpenHook(HWND child, UINT msg, WPARAM wp, LPARAM lp) {
  return winGuardProc([&]() -> LRESULT {
    switch (msg) {
      case WM_INITDIALOG:
        ShowSouris();
        winCenterWindow(GetParent(child));
        EnableWindow(GetDlgItem(child, kIdExplorerUrl), cdlgUrlAllowed(sAllowUrl));
        return TRUE;
      case WM_NOTIFY:
        // Centred again once the dialog has its final size.
        if (notifyCode(lp) == CDN_INITDONE) winCenterWindow(GetParent(child));
        return FALSE;
      case WM_COMMAND:
        if (LOWORD(wp) != kIdExplorerUrl || HIWORD(wp) != BN_CLICKED) return FALSE;
        if (askAddress(GetParent(child), GetDlgItem(child, kIdExplorerUrl)))
          EndDialog(GetParent(child), IDOK);
        return TRUE;
    }
    return FALSE;
  }, FALSE);
}

// The name a save dialog's answer stands for, in the program's form.
std::string savedName(const OPENFILENAMEA& ofn) {
  return cdlgSaveName(programPath(ofn.lpstrFile).c_str(), sSave.count, sSave.exts,
                      cdlgFilterNumber(ofn.nFilterIndex));
}

// True when the name is free, or the user agrees to replace its file.
bool mayReplace(const std::string& name, HWND owner) {
  if (name.empty() || !ioFileExist(name.c_str())) return true;
  return MessageBoxA(owner, msgGetMessage(kFileExists), msgGetMessage(kReplaceTitle),
                     MB_ICONQUESTION | MB_OKCANCEL) == IDOK;
}

// The save dialog. In the explorer style the question comes before the
// dialog ends, so that a "no" leaves it open for another name.
UINT_PTR CALLBACK saveHook(HWND hook, UINT msg, WPARAM, LPARAM lp) {
  return winGuardProc([&]() -> LRESULT {
    if (msg == WM_INITDIALOG) {
      ShowSouris();
      winCenterWindow(hookedDialog(hook));
      return TRUE;
    }
    if (msg != WM_NOTIFY || !sExplorer) return FALSE;
    const UINT code = notifyCode(lp);
    if (code == CDN_INITDONE) winCenterWindow(hookedDialog(hook));
    if (code != CDN_FILEOK) return FALSE;
    const OPENFILENAMEA* ofn = reinterpret_cast<const OFNOTIFYA*>(lp)->lpOFN;
    if (ofn && mayReplace(savedName(*ofn), hookedDialog(hook))) return FALSE;
    SetWindowLongPtrA(hook, DWLP_MSGRESULT, 1);  // refused: the dialog stays
    return TRUE;
  }, FALSE);
}

// The font dialog ("CUSTFONT").
UINT_PTR CALLBACK fontHook(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  return winGuardProc([&]() -> LRESULT {
    if (msg == WM_INITDIALOG) {
      ShowSouris();
      winCenterWindow(dialog);
      SetDlgItemTextA(dialog, IDOK, kOk);
      SetDlgItemTextA(dialog, IDCANCEL, kCancel);
      SetDlgItemTextA(dialog, kIdText, kSampleText);
      return TRUE;
    }
    // OK keeps the sample text; the dialog itself then ends and reads the
    // chosen face.
    if (msg == WM_COMMAND && LOWORD(wp) == IDOK)
      GetDlgItemTextA(dialog, kIdText, sAddress, int(sizeof sAddress));
    return FALSE;
  }, FALSE);
}

// ---- The font file -------------------------------------------------------------------------

// The Windows path of the face's file in the system's font list; empty when
// the list names no file of it that exists.
std::string fontFileOf(const char* face) {
  char windows[MAX_PATH];
  const UINT n = GetWindowsDirectoryA(windows, MAX_PATH);
  const std::string fonts = n > 0 && n < MAX_PATH ? std::string(windows) + "\\Fonts" : std::string();
  for (const char* key : kFontKeys) {
    HKEY list;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &list) != ERROR_SUCCESS) continue;
    std::string found;
    char name[256];
    BYTE data[MAX_PATH + 1];
    for (DWORD i = 0; found.empty(); ++i) {
      DWORD nameSize = sizeof name, dataSize = MAX_PATH, type = 0;
      const LONG r = RegEnumValueA(list, i, name, &nameSize, nullptr, &type, data, &dataSize);
      if (r == ERROR_NO_MORE_ITEMS) break;
      if (r != ERROR_SUCCESS || type != REG_SZ || !cdlgFontEntryNames(name, face)) continue;
      data[dataSize] = 0;
      const std::string file = cdlgFontFilePath(reinterpret_cast<const char*>(data), fonts.c_str());
      if (ioFileExist(programPath(file.c_str()).c_str())) found = file;
    }
    RegCloseKey(list);
    if (!found.empty()) return found;
  }
  return "";
}

char* chooseFont(void) {
  LOGFONTA face = {};
  CHOOSEFONTA cf = {};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = frameWindow();
  cf.hInstance = programInstance();
  cf.lpLogFont = &face;
  cf.Flags = CF_SCREENFONTS | CF_SHOWHELP | CF_ENABLEHOOK | CF_ENABLETEMPLATE |
             CF_INITTOLOGFONTSTRUCT | CF_NOSIMULATIONS | CF_FORCEFONTEXIST | CF_TTONLY |
             CF_NOSCRIPTSEL;
  cf.lpfnHook = fontHook;
  cf.lpTemplateName = "CUSTFONT";
  sAddress[0] = 0;
  if (!ChooseFontA(&cf)) return nullptr;
  const std::string file = programPath(fontFileOf(face.lfFaceName).c_str());
  return file.empty() ? nullptr : newText(file);
}

bool fontRequest(int count, const char* const* exts) {
  return count == 1 && exts && exts[0] && std::strcmp(exts[0], ".ttf") == 0;
}

// An OPENFILENAME for the frame with the program's instance and those
// buffers.
OPENFILENAMEA fileDialog(char* file, DWORD fileSize, char* title, DWORD titleSize) {
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = frameWindow();
  ofn.hInstance = programInstance();
  ofn.lpstrFile = file;
  ofn.nMaxFile = fileSize;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = titleSize;
  return ofn;
}

}  // namespace

// ---- The dialogs -------------------------------------------------------------------------

char* cdlgChooseFolder(const char* initial, bool allowUrl) {
  beginAddress(allowUrl);
  sFolderDialog = true;
  char file[CDLG_TEXT_CHARS + 1] = "", title[CDLG_TEXT_CHARS + 1] = "", start[GK_PATH_MAX];
  OPENFILENAMEA ofn = fileDialog(file, sizeof file, title, sizeof title);
  ofn.lpstrInitialDir = startFolder(initial, start, int(sizeof start)) ? start : nullptr;
  ofn.Flags = OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
  ofn.lpfnHook = oldStyleHook;
  ofn.lpTemplateName = "CataDir";
  const bool ended = GetOpenFileNameA(&ofn) != FALSE;
  sFolderDialog = false;
  std::string answer;
  if (addressAnswer(true, &answer)) return newText(answer);
  if (!ended) return nullptr;
  // At most CDLG_TEXT_CHARS characters, room for the "\" and the end.
  char folder[CDLG_TEXT_CHARS + 2];
  const DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
  if (n == 0 || n > DWORD(CDLG_TEXT_CHARS)) return nullptr;
  return cdlgFolderAnswer(folder, &answer) ? newText(answer) : nullptr;
}

char* cdlgOpenFile(const char* initial, int32_t* filter, const char* const* exts,
                   const char* const* names, const uint32_t*, const uint32_t*, bool allowUrl) {
  const int count = *filter;
  if (fontRequest(count, exts)) {
    char* file = chooseFont();
    if (file) *filter = 0;  // the one filter
    return file;
  }
  const std::string filters = cdlgFilterText(count, exts, names);
  beginAddress(allowUrl);
  sExplorer = explorerStyle();
  char file[CDLG_TEXT_CHARS + 1] = "", title[CDLG_TEXT_CHARS + 1] = "", start[GK_PATH_MAX];
  OPENFILENAMEA ofn = fileDialog(file, sizeof file, title, sizeof title);
  ofn.lpstrFilter = filters.empty() ? nullptr : filters.data();
  ofn.nFilterIndex = 0;
  ofn.lpstrInitialDir =
      startFolder(initial ? initial : cdlgLastFolder(), start, int(sizeof start)) ? start : nullptr;
  ofn.Flags = OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (sExplorer) {
    ofn.Flags |= OFN_EXPLORER;
    ofn.lpTemplateName = "IDD_EXPTEMP";
    ofn.lpfnHook = explorerOpenHook;
  } else {
    ofn.lpTemplateName = "CUSTOPEN";
    ofn.lpfnHook = oldStyleHook;
  }
  const bool ended = GetOpenFileNameA(&ofn) != FALSE;
  if (!ended && !sAddressTaken) {
    CommDlgExtendedError();  // why is of no use to the caller
    return nullptr;
  }
  *filter = cdlgFilterNumber(ofn.nFilterIndex);
  std::string answer;
  if (addressAnswer(false, &answer)) return newText(answer);
  answer = file[0] ? programPath(file) : std::string();
  if (answer.empty()) return nullptr;
  if (!initial) cdlgRememberFolder(answer.c_str());
  return newText(answer);
}

char* cdlgSaveFile(const char* initial, const char*, int32_t* filter, const char* const* exts,
                   const char* const* names) {
  const int count = *filter;
  const std::string filters = cdlgFilterText(count, exts, names);
  sExplorer = explorerStyle();
  sSave = {count, exts};
  char file[CDLG_TEXT_CHARS + 1] = "", title[CDLG_TEXT_CHARS + 1] = "", start[GK_PATH_MAX];
  OPENFILENAMEA ofn = fileDialog(file, sizeof file, title, sizeof title);
  ofn.lpstrFilter = filters.empty() ? nullptr : filters.data();
  ofn.nFilterIndex = 0;
  ofn.lpstrInitialDir =
      startFolder(initial ? initial : cdlgLastFolder(), start, int(sizeof start)) ? start : nullptr;
  ofn.Flags = OFN_ENABLEHOOK | (sExplorer ? OFN_EXPLORER : 0);
  ofn.lpfnHook = saveHook;
  const bool ended = GetSaveFileNameA(&ofn) != FALSE;
  const std::string name = ended ? savedName(ofn) : std::string();
  sSave = {0, nullptr};
  if (name.empty()) return nullptr;
  *filter = cdlgFilterNumber(ofn.nFilterIndex);
  // The explorer style asked before its dialog ended.
  if (!sExplorer && !mayReplace(name, GetActiveWindow())) return nullptr;
  if (!initial) cdlgRememberFolder(name.c_str());
  return newText(name);
}
