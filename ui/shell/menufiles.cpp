// menufiles.cpp -- the menu commands that run a file dialog.
#include "ui/shell/menufiles.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/above/catalog.h"
#include "core/above/script.h"
#include "core/alerts.h"
#include "core/protocol.h"
#include "core/shell.h"
#include "core/toolreg.h"
#include "geomkern/gk_dir.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_array.h"
#include "ui/menu/menu.h"
#include "ui/shell/windrop.h"
#include "uibase/uibase.h"
#include "winhttp/winhttp.h"

namespace {

constexpr int32_t kMsgPlayerFailed = msgId(122, MSG_CAT_LOCAL);
constexpr int32_t kMsgMovieFilter = msgId(123, MSG_CAT_LOCAL);
constexpr int32_t kMsgMacroFilter = msgId(124, MSG_CAT_LOCAL);
constexpr char kMoviePlayer[] = "mplay32";

// A chooser's answer, freed as the chooser asks.
struct Choice {
  char* path = nullptr;
  ~Choice() { std::free(path); }
};

bool startsWithNoCase(const char* text, const char* prefix) {
  for (; *prefix; ++text, ++prefix) {
    const char c = (*text >= 'A' && *text <= 'Z') ? char(*text - 'A' + 'a') : *text;
    if (c != *prefix) return false;
  }
  return true;
}

bool isAddress(const char* path) {
  return startsWithNoCase(path, "http:") || startsWithNoCase(path, "https:");
}

const char* captionOf(const ToolDescriptor* d) { return d->nameMsg ? msgGetMessage(d->nameMsg) : ""; }

// The file dialog's filters of a list of import or export tools.
struct Filters {
  std::vector<IOToolDescriptor*> tools;
  std::vector<const char*> exts, names;
  std::vector<uint32_t> types, creators;

  void add(IOToolDescriptor* io) {
    tools.push_back(io);
    exts.push_back(io->ext);
    names.push_back(captionOf(&io->tool));
    types.push_back(io->type);
    creators.push_back(io->creator);
  }
  int32_t count() const { return int32_t(tools.size()); }
  IOToolDescriptor* at(int32_t k) const { return k >= 0 && k < count() ? tools[size_t(k)] : nullptr; }
};

// The entries of a list pop-up that are import or export tools, those of
// kind `without` left out.
Filters listFilters(int popup, uint32_t without) {
  Filters f;
  for (int k = 0;; ++k) {
    const ToolDescriptor* d = menuListTool(popup, k);
    if (!d) break;
    if (d->kind & without) continue;
    if (IOToolDescriptor* io = d->name ? extFindIOToolByName(d->name) : nullptr) f.add(io);
  }
  return f;
}

char* openDialog(const Filters& f, int32_t* filter, bool allowUrl) {
  *filter = f.count();
  return shellOpenFile(nullptr, filter, f.exts.data(), f.names.data(), f.creators.data(),
                       f.types.data(), allowUrl);
}

// The address's document written whole into the cache's temporary file,
// whose name goes to tmpPath. False when the address does not parse,
// nothing is fetched or the file cannot be written.
bool fetchToTemp(const URLParts* parts, std::string* tmpPath) {
  Document* doc = catFetchURL(parts, 0);
  if (!doc) return false;
  bool written = false;
  char name[1024];
  catGetTmpFileName(name, sizeof name);
  if (!doc->error && name[0]) {
    if (FILE* file = std::fopen(name, "wb")) {
      written = std::fwrite(doc->body, 1, doc->length, file) == doc->length;
      written = std::fclose(file) == 0 && written;
    }
  }
  DestroyDocument(doc);
  if (written) *tmpPath = name;
  return written;
}

// The import tool whose extension is that of the address's path.
IOToolDescriptor* toolOfAddress(const Filters& f, const URLParts* parts) {
  for (IOToolDescriptor* io : f.tools)
    if (winDropExtensionMatches(io->ext, parts->path)) return io;
  return nullptr;
}

void cannotOpen(void) { alrtAlert(MENU_MSG_CANNOT_OPEN); }

// True when a document window is open whose scene, shown and hidden, is
// empty: a file then opens into it.
bool emptyWindowOpen(void) { return gWindow && arraySize(gWindow->shapes) == 0; }

// An address's document fetched for tool (found by the address's extension
// when tool is null): the tool and the temporary file, or false after the
// alert.
bool openAddress(const char* address, const Filters& f, IOToolDescriptor** tool,
                 std::string* path) {
  URLParts* parts = ParseURL(address);
  bool ok = parts != nullptr;
  if (ok && !*tool) *tool = toolOfAddress(f, parts);
  ok = ok && *tool && fetchToTemp(parts, path);
  DestroyURLParts(parts);
  if (!ok) cannotOpen();
  return ok;
}

void launchWith(const char* tool, const char* option, const char* value) {
  protoAppendCmd(option, PROTO_STRING, value);
  protoLaunch(tool);
}

}  // namespace

void menuOpenFile(bool merge) {
  const Filters f = listFilters(MENU_POP_IMPORT, 0);
  int32_t filter = 0;
  Choice chosen;
  chosen.path = openDialog(f, &filter, true);
  if (chosen.path) {
    IOToolDescriptor* tool = nullptr;
    std::string path;
    bool ok;
    if (isAddress(chosen.path)) {
      ok = openAddress(chosen.path, f, &tool, &path);
    } else {
      tool = f.at(filter);
      path = chosen.path;
      ok = tool != nullptr;
      if (!ok) cannotOpen();
    }
    if (ok) {
      const WinDropPlace place = {!merge && !emptyWindowOpen(), merge};
      // A path the option syntax cannot carry (two quotes in a row) opens
      // nothing either.
      if (char* command = winOpenCommand(tool->tool.name, path.c_str(), place)) {
        scriptQueueCommand(command);
        FreeSafe(command);
      } else {
        cannotOpen();
      }
    }
  }
  catDownloadDone();
}

void menuSaveFile(bool saveAs) {
  if (!gWindow) return;
  if (!saveAs && gWindow->hasFile) {
    if (!gIOToolNames[0]) return;
    std::string path = gWindow->folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += gWindow->name;
    launchWith(gIOToolNames[0], "save", path.c_str());
    return;
  }
  // The filters are the export tools alone; the chosen filter's number
  // counts among them, not in the Export list, where drivers sit too.
  const Filters f = listFilters(MENU_POP_EXPORT, EXT_KIND_DRIVER);
  int32_t filter = f.count();
  Choice chosen;
  chosen.path = shellSaveFile(nullptr, gWindow->name, &filter, f.exts.data(), f.names.data());
  if (!chosen.path) return;
  if (IOToolDescriptor* tool = f.at(filter)) launchWith(tool->tool.name, "save", chosen.path);
}

void menuImportExport(int item, bool import) {
  const ToolDescriptor* d = menuListTool(import ? MENU_POP_IMPORT : MENU_POP_EXPORT, item - 1);
  if (!d || !d->name) return;
  IOToolDescriptor* io = extFindIOToolByName(d->name);
  if (!import && (d->kind & EXT_KIND_DRIVER) && !io) {
    protoLaunch(d->name);
    return;
  }
  if (!io) return;
  Filters f;
  f.add(io);
  int32_t filter = 1;
  Choice chosen;
  if (import) {
    chosen.path = openDialog(f, &filter, true);
    if (!chosen.path) return;
    std::string path = chosen.path;
    if (isAddress(chosen.path) && !openAddress(chosen.path, f, &io, &path)) return;
    launchWith(d->name, "open", path.c_str());
    return;
  }
  if (!(d->kind & EXT_KIND_EXPORT) || !gWindow) return;
  const std::string defaultName = std::string(gWindow->name) + io->ext;
  chosen.path = shellSaveFile(nullptr, defaultName.c_str(), &filter, f.exts.data(), f.names.data());
  if (chosen.path) launchWith(d->name, "save", chosen.path);
}

void menuViewAnimation(void) {
  const char* exts[] = {".avi"};
  const char* names[] = {msgGetMessage(kMsgMovieFilter)};
  int32_t filter = 1;
  Choice chosen;
  chosen.path = shellOpenFile(nullptr, &filter, exts, names, nullptr, nullptr, true);
  if (!chosen.path || shellOpenWith(kMoviePlayer, chosen.path)) return;
  alrtMakeAlert1(alrtFormat(kMsgPlayerFailed, {kMoviePlayer}).c_str(), nullptr, nullptr);
}

void menuOpenMacro(void) {
  dirRestoreMacrosWD();
  const std::string folder = dirCurrentWD();
  const char* exts[] = {".tcl"};
  const char* names[] = {msgGetMessage(kMsgMacroFilter)};
  int32_t filter = 1;
  Choice chosen;
  chosen.path = shellOpenFile(folder.empty() ? nullptr : folder.c_str(), &filter, exts, names,
                              nullptr, nullptr, false);
  if (chosen.path) scriptQueueMacro(chosen.path);
}
