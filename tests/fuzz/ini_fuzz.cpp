// The settings file "orlun.ini" (core/appl_settings, ui/shell/winsystem,
// core/prefs): its name from the program's path, the data folder VARNPATH
// and the language key.
//
// Input: the value of VARNPATH, the value of LANGUAGE and the program's
// path, each up to a NUL (empty: the key is absent), then a byte giving the
// room of the answers.
// Promises checked: the settings file is the program's path with ".ini"
// for its extension, or nothing (an empty answer) when it does not fit; the
// data folder is the key's folder, or the program's own folder without a
// key, in the program's form and ending in "/", or nothing when it cannot be
// converted, was cut or does not fit; a key naming a folder that does not
// exist gives the program's own folder, and then one box naming both, in
// no other case; the language is the key's code (0 for
// anything else), the same for the defaults of the preferences; defaults
// made under that folder have every path whole or empty, and need no repair.
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/prefs.h"
#include "fuzz_common.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_path.h"
#include "support/fakeshell.h"
#include "ui/shell/winstart.h"

namespace {

std::string field(const uint8_t*& p, const uint8_t* end) {
  const uint8_t* q = p;
  while (q < end && *q) ++q;
  std::string s(reinterpret_cast<const char*>(p), size_t(q - p));
  p = q < end ? q + 1 : q;
  return s;
}

std::string gDataFolder;  // the run's own VARNPATH

void checkIniPath(const std::string& program, int room) {
  std::vector<char> out(size_t(room > 0 ? room : 1), 'z');
  const bool ok = applGetIniPath(out.data(), room);
  std::string want;
  if (program.size() < size_t(GK_PATH_MAX)) {
    const size_t slash = program.find_last_of("/\\");
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = program.rfind('.');
    const size_t cut = dot != std::string::npos && dot > name ? dot : program.size();
    want = program.substr(0, cut) + ".ini";
    if (want.size() + 1 > size_t(room)) want.clear();
  }
  FUZZ_CHECK(ok == !want.empty(), "the settings file of \"" + program + "\" was " + (ok ? "" : "not ") + "given");
  if (room > 0) FUZZ_CHECK(std::string(out.data()) == want, "the settings file of \"" + program + "\"");
}

// The folder in the program's form with its final "/", converted by the
// kernel's conversion; empty when it cannot be converted.
std::string unixFolderOf(const std::string& folder) {
  char path[GK_PATH_MAX];
  std::memcpy(path, folder.c_str(), folder.size() + 1);
  if (!MsDOSPath2UnixPath(path, sizeof path)) return "";
  std::string out = path;
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}

// Known not to exist (a folder that cannot be looked at is no missing one).
bool missingFolder(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  struct stat st;
  return stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// The data folder as the header describes it, for answers of room bytes;
// missing is the key's folder when it does not exist.
std::string dataFolderOf(const std::string& key, const std::string& program, int room,
                         std::string* missing) {
  missing->clear();
  std::string folder = key.substr(0, GK_PATH_MAX - 1);
  if (folder.size() >= size_t(GK_PATH_MAX) - 1) return "";  // the value was cut
  if (!folder.empty()) {
    const std::string named = unixFolderOf(folder);
    if (named.empty() || named.size() + 1 > size_t(room)) return "";
    if (!missingFolder(named)) return named;
    *missing = named;
  }
  if (program.size() >= size_t(GK_PATH_MAX)) return "";
  const size_t slash = program.find_last_of("/\\");
  if (slash == std::string::npos) return "";
  const std::string own = unixFolderOf(program.substr(0, slash + 1));
  return own.size() + 1 > size_t(room) ? "" : own;
}

void checkDataPath(const std::string& key, const std::string& program, int room) {
  std::vector<char> out(size_t(room > 0 ? room : 1), 'z');
  const bool ok = applGetDataPath(out.data(), room);
  std::string missing;
  const std::string want = dataFolderOf(key, program, room, &missing);
  const std::string what = "the data folder of \"" + key + "\", \"" + program + "\"";
  FUZZ_CHECK(ok == !want.empty(), what + " was " + (ok ? "" : "not ") + "given");
  if (room > 0) FUZZ_CHECK(std::string(out.data()) == want, what);
  // The note, once, only when the program's folder stands in for a missing one.
  fuzzTakeBoxes();
  applShowDataFolderNote();
  const std::vector<std::string> boxes = fakeShellLog("box|");
  fakeShell().log.clear();
  if (missing.empty() || want.empty()) {
    FUZZ_CHECK(boxes.empty(), what + ": a note " + boxes[0]);
    return;
  }
  const std::string text = "box|Orlun|The data folder \"" + missing.substr(0, missing.size() - 1) +
                           "\" does not exist; \"" + want.substr(0, want.size() - 1) +
                           "\" is used instead.|";
  FUZZ_CHECK(boxes.size() == 1 && boxes[0].compare(0, text.size(), text) == 0,
             what + ": the note " + (boxes.empty() ? "(none)" : boxes[0]));
  applShowDataFolderNote();
  FUZZ_CHECK(fuzzTakeBoxes() == 0, what + ": the note shown twice");
}

int languageOf(const std::string& key) {
  const std::string code = key.substr(0, 29);  // the key holds at most 29 characters
  if (code.size() != 2) return 0;
  const char a = char(std::toupper((unsigned char)code[0])), b = char(std::toupper((unsigned char)code[1]));
  if (a == 'F' && b == 'R') return 1;
  if (a == 'S' && b == 'P') return 2;
  return 0;
}

void checkDefaults(const std::string& folder, int language) {
  std::snprintf(VARNPATH, sizeof VARNPATH, "%s", folder.c_str());
  PrefsRecord p;
  prefsDefaults(&p);
  FUZZ_CHECK(p.language == language, "the defaults' language");
  auto whole = [&](const char* field, const std::string& want) {
    FUZZ_CHECK(want.size() < PREFS_PATH_SIZE ? want == field : field[0] == 0,
               "a default path \"" + std::string(field) + "\" for \"" + want + "\"");
  };
  whole(p.samplesPath, folder + "SAMPLES/");
  whole(p.crashPath, folder + "Crash");
  whole(p.backupPath, folder + "OLBackup");
  whole(p.currentFolder, p.samplesPath);
  if (p.samplesPath[0]) whole(p.shadersPath, std::string(p.samplesPath) + "SHADERS/");
  FUZZ_CHECK(prefsRepair(&p) == 0, "the defaults need repairs");
  std::snprintf(VARNPATH, sizeof VARNPATH, "%s", gDataFolder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDataFolder = fuzzSetUp("fuzz-ini");
  msgMgr_Init();  // the note's text, in English
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* p = data;
  const uint8_t* end = data + size;
  const std::string varnpath = field(p, end), language = field(p, end), program = field(p, end);
  const int room = p < end ? int(*p) * 5 : GK_PATH_MAX;
  FakeShell& shell = fakeShell();
  shell.settings.clear();
  if (!varnpath.empty()) shell.settings["ORLUN/VARNPATH"] = varnpath;
  if (!language.empty()) shell.settings["ORLUN/LANGUAGE"] = language;
  shell.programPath = program;
  KernelCounts counts;

  checkIniPath(program, room);
  checkIniPath(program, GK_PATH_MAX);
  checkDataPath(varnpath, program, room);
  checkDataPath(varnpath, program, GK_PATH_MAX);
  const int lang = languageOf(language);
  FUZZ_CHECK(winReadLanguage() == lang, "the language of \"" + language + "\"");
  char folder[GK_PATH_MAX];
  if (applGetDataPath(folder, int(sizeof VARNPATH))) checkDefaults(folder, lang);

  counts.check("settings");
  return 0;
}
