// cdlg_text.cpp -- the common dialogs' portable half: filter texts, folder
// and address answers, the name to save under, the last folder, the URL
// dialog's first address and the font list's entries.
#include "dialogs/cdlg.h"

#include <cctype>
#include <cstring>

#include "core/applmgr.h"
#include "core/prefs.h"
#include "geomkern/gk_dir.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_path.h"
#include "winhttp/winhttp.h"

namespace {

constexpr char kHttp[] = "http://";
// The array's size counts its closing zero byte, so one is taken off, leaving 7.
constexpr size_t kHttpLength = sizeof kHttp - 1;
constexpr char kMirrorPath[] = "/samples_mirror";

const char* orEmpty(const char* s) { return s ? s : ""; }

bool endsWith(const std::string& s, char c) { return !s.empty() && s.back() == c; }

// The cast matters: tolower takes an unsigned char's value, and a plain char above 127 may be
// negative.
char lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

// Checks no lengths itself, so both texts must hold n characters; sameText compares the sizes
// first.
bool sameLetters(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool sameText(const std::string& a, const char* b) {
  return a.size() == std::strlen(b) && sameLetters(a.c_str(), b, a.size());
}

}  // namespace

std::string cdlgFilterText(int count, const char* const* exts, const char* const* names) {
  std::string text;
  if (count <= 0 || !exts || !names) return text;
  for (int i = 0; i < count; ++i) {
    text += orEmpty(names[i]);
    // Zero bytes are appended as single characters because appending a C string would stop at
    // them. "Text" with ".txt" gives Text, 0, *.txt, 0, 0, so the result must be read by its size.
    text += '\0';
    text += '*';
    text += orEmpty(exts[i]);
    text += '\0';
  }
  text += '\0';
  return text;
}

bool cdlgFolderAnswer(const char* dosFolder, std::string* answer) {
  const char* folder = orEmpty(dosFolder);
  const size_t n = std::strlen(folder);
  // Refusing an empty folder also keeps path[n - 1] below inside the buffer.
  if (n == 0 || n > size_t(CDLG_TEXT_CHARS)) return false;
  char path[GK_PATH_MAX];
  std::memcpy(path, folder, n + 1);
  if (path[n - 1] != '\\' && path[n - 1] != '/') std::strcpy(path + n, "\\");
  if (!MsDOSPath2UnixPath(path, int(sizeof path))) return false;
  *answer = path;
  if (!endsWith(*answer, '/')) *answer += '/';
  return true;
}

bool cdlgAddressAnswer(const char* typed, bool folder, std::string* answer) {
  // The limit applies to what was typed. The prefix (7) and the slash (1) come on top, so 256
  // typed characters can give 264.
  std::string address(orEmpty(typed), strnlen(orEmpty(typed), size_t(CDLG_TEXT_CHARS)));
  if (address.empty()) return false;
  if (address.compare(0, kHttpLength, kHttp) != 0) address.insert(0, kHttp);
  if (folder && !endsWith(address, '/')) address += '/';
  *answer = address;
  return true;
}

std::string cdlgSaveName(const char* typed, int count, const char* const* exts, int32_t chosen) {
  std::string name(orEmpty(typed));
  if (count <= 0 || !exts || chosen < 0 || chosen >= count) return name;
  int cut = 0;
  // Only the position is wanted, hence no buffer. With cut at 4, "plan.old" and a chosen ".new"
  // give "plan.new".
  Get_extension(name.c_str(), nullptr, 0, &cut);
  name.resize(size_t(cut));
  return name + orEmpty(exts[chosen]);
}

std::string cdlgStartAddress(const URLParts* window, const char* mirrorHost) {
  if (window) {
    // A window with another scheme answers empty at once and does not fall back to the mirror.
    if (!window->scheme || std::strcmp(window->scheme, "http") != 0) return "";
    return std::string(kHttp) + orEmpty(window->host) + orEmpty(window->path);
  }
  if (!mirrorHost || !*mirrorHost) return "";
  return std::string(kHttp) + mirrorHost + kMirrorPath;
}

std::string cdlgFirstAddress(void) {
  char host[CDLG_TEXT_CHARS + 1];
  applGetIniString(host, "MIRROR", int(sizeof host));
  return cdlgStartAddress(gWindow ? gWindow->urlParts : nullptr, host);
}

bool cdlgUrlAllowed(bool allowUrl) { return allowUrl && gWindow != nullptr; }

const char* cdlgLastFolder(void) { return dirRestoreCurrentWD() ? dirCurrentWD() : ""; }

bool cdlgRememberFolder(const char* file) {
  // sizeof does not evaluate the pointer, so this may stand before the null check. The equal size
  // makes the later strcpy fit.
  char folder[sizeof gPrefsPtr->currentFolder];
  if (!gPrefsPtr || !file || !ioGetPathFromFile(file, folder, int(sizeof folder)) || !folder[0])
    return false;
  // Cleared first so that no bytes of a longer earlier path stay behind the new one.
  std::memset(gPrefsPtr->currentFolder, 0, sizeof gPrefsPtr->currentFolder);
  std::strcpy(gPrefsPtr->currentFolder, folder);
  return Pref_SavePrefs();
}

namespace {

// A name as the font list may spell it: without blanks, and without the
// style "Regular" that a family's plain face is sometimes listed with
// ("DejaVuMathTeXGyre-Regular" for "DejaVu Math TeX Gyre").
std::string plainName(const std::string& name) {
  std::string out;
  for (char c : name)
    if (c != ' ') out += lower(c);
  const std::string regular = "regular";
  const size_t n = regular.size();
  // A name that is just "Regular" is kept whole, but "-Regular" ends up empty.
  if (out.size() > n && out.compare(out.size() - n, n, regular) == 0) {
    out.resize(out.size() - n);
    if (!out.empty() && out.back() == '-') out.pop_back();
  }
  return out;
}

}  // namespace

bool cdlgFontEntryNames(const char* entry, const char* face) {
  std::string names(orEmpty(entry));
  if (!face || !*face) return false;
  // The kind in brackets at the end: "(TrueType)", "(OpenType)".
  const size_t open = names.rfind(" (");
  // Only the last bracket goes, and only at the very end, so "A (B) (TrueType)" keeps "A (B)".
  if (open != std::string::npos && endsWith(names, ')')) names.resize(open);
  const std::string plainFace = plainName(face);
  // A collection names its faces joined by " & ".
  for (size_t start = 0;;) {
    const size_t joint = names.find(" & ", start);
    const std::string one = names.substr(start, joint == std::string::npos ? joint : joint - start);
    // An empty plain face, such as one made of blanks, is barred here or it would match any name
    // that also reduces to nothing.
    if (sameText(one, face) || (!plainFace.empty() && plainName(one) == plainFace)) return true;
    if (joint == std::string::npos) return false;
    // Skips the three characters of " & ". In "Cambria & Cambria Math" the joint is at 7, so the
    // second name starts at 10.
    start = joint + 3;
  }
}

std::string cdlgFontFilePath(const char* data, const char* fontsFolder) {
  const std::string file(orEmpty(data));
  // A full path has a colon as its second character or starts with two backslashes.
  const bool full = (file.size() >= 2 && file[1] == ':') || file.compare(0, 2, "\\\\") == 0;
  // An empty entry stays empty; joined to the folder it would name the folder itself.
  if (full || file.empty()) return file;
  std::string path(orEmpty(fontsFolder));
  if (!path.empty() && !endsWith(path, '\\')) path += '\\';
  return path + file;
}
