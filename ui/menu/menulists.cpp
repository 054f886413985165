// menulists.cpp -- the pop-ups filled from the tool registry and the
// folders: Import, Export, Preferences, Viewer, More tools, Macros list and
// Tutorial.
//
// A registry list holds the tools' captions in the current language, sorted
// without case, with the native scene tool (or the general settings) first.
// A tool without a caption cannot be named in a menu and has no entry. An
// entry's command is its pop-up's group plus its place in the list, so a
// list holds at most 100 entries.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/above/catalog.h"
#include "core/above/pictures.h"
#include "core/prefs.h"
#include "core/toolreg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "ui/menu/menu_priv.h"
#include "uibase/uibase.h"

namespace {

constexpr int kListMax = 100;

// Kind bits that keep a tool out of More tools: preference panels, import,
// export, sub-tools, print drivers, the palettes' own tools.
constexpr uint32_t kNotMore = EXT_KIND_PREFS | EXT_KIND_IMPORT | EXT_KIND_EXPORT |
                              EXT_KIND_SUBTOOL | EXT_KIND_DRIVER | EXT_KIND_PALETTE;

const char* captionOf(const ToolDescriptor* d) {
  return d->nameMsg ? msgGetMessage(d->nameMsg) : "";
}

// Byte order with ASCII letters folded to lower case.
int compareNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
    if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
    if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
    if (ca != cb || ca == 0) return ca - cb;
  }
}

// Which tools a registry list takes.
struct Filter {
  uint32_t anyOf;     // one of these kind bits (0: any kind)
  uint32_t noneOf;    // none of these
  const ToolDescriptor* first;
  const char* except;  // a tool left out by name, or null
  std::vector<ToolDescriptor*> found;
};

bool takeTool(ToolDescriptor* d, void* data) {
  auto* f = static_cast<Filter*>(data);
  if (!d || d == f->first || !*captionOf(d)) return false;
  if (f->anyOf && !(d->kind & f->anyOf)) return false;
  if (d->kind & f->noneOf) return false;
  if (f->except && d->name && std::strcmp(d->name, f->except) == 0) return false;
  f->found.push_back(d);
  return false;
}

// The list in menu order: the first tool (when it has a caption), then the
// others sorted by caption without case (ties by name, so the order never
// depends on the registry's hashing).
std::vector<ToolDescriptor*> ordered(Filter& f) {
  std::sort(f.found.begin(), f.found.end(), [](const ToolDescriptor* a, const ToolDescriptor* b) {
    const int c = compareNoCase(captionOf(a), captionOf(b));
    if (c != 0) return c < 0;
    return std::strcmp(a->name ? a->name : "", b->name ? b->name : "") < 0;
  });
  std::vector<ToolDescriptor*> out;
  if (f.first && *captionOf(f.first)) out.push_back(const_cast<ToolDescriptor*>(f.first));
  out.insert(out.end(), f.found.begin(), f.found.end());
  return out;
}

void fillTools(int popup, const std::vector<ToolDescriptor*>& tools) {
  MenuList& list = menuBar.lists[popup];
  MenuHandle menu = menuBar.popups[popup];
  const int n = std::min(int(tools.size()), kListMax);
  if (!menu || n == 0) return;
  list.tools = static_cast<ToolDescriptor**>(AllocSafe(size_t(n), sizeof(ToolDescriptor*)));
  for (int k = 0; k < n; ++k) {
    list.tools[k] = tools[size_t(k)];
    menuBackend()->appendItem(menu, menuCommandOf(popup, k), captionOf(tools[size_t(k)]));
  }
  list.count = n;
}

void fillRegistry(int popup, Filter filter, bool grabs) {
  if (grabs) extFindGrabTool(takeTool, &filter);
  else extFindTool(takeTool, &filter);
  fillTools(popup, ordered(filter));
}

const ToolDescriptor* nativeSceneTool(void) {
  IOToolDescriptor* io = gIOToolNames[0] ? extFindIOToolByName(gIOToolNames[0]) : nullptr;
  return io ? &io->tool : nullptr;
}

// A list of names and paths from the folders: its entries shown by name,
// the arrays kept (and freed with the lists). Without both arrays nothing
// is shown.
void fillFolderList(int popup, int count, char** names, char** paths) {
  MenuList& list = menuBar.lists[popup];
  list.names = names;
  list.paths = paths;
  list.count = count > 0 ? count : 0;
  MenuHandle menu = menuBar.popups[popup];
  for (int k = 0; menu && names && paths && k < list.count && k < kListMax; ++k)
    menuBackend()->appendItem(menu, menuCommandOf(popup, k), names[k] ? names[k] : "");
}

void freeTexts(char** texts, int count) {
  for (int i = 0; texts && i < count; ++i) FreeSafe(texts[i]);
  FreeSafe(texts);
}

}  // namespace

void menuFillLists(void) {
  const ToolDescriptor* native = nativeSceneTool();
  fillRegistry(MENU_POP_IMPORT, {EXT_KIND_IMPORT, 0, native, nullptr, {}}, false);
  const char* driver = gPrefsPtr && gPrefsPtr->defaultDriver[0] ? gPrefsPtr->defaultDriver : nullptr;
  fillRegistry(MENU_POP_EXPORT, {EXT_KIND_EXPORT | EXT_KIND_DRIVER, 0, native, driver, {}}, false);
  const ToolDescriptor* general = gPrefsToolNames[0] ? extFindToolByName(gPrefsToolNames[0]) : nullptr;
  fillRegistry(MENU_POP_PREFERENCES, {EXT_KIND_PREFS, 0, general, nullptr, {}}, false);
  fillRegistry(MENU_POP_VIEWER, {0, 0, nullptr, nullptr, {}}, true);
  fillRegistry(MENU_POP_MORETOOLS, {0, kNotMore, nullptr, nullptr, {}}, false);

  char** names = nullptr;
  char** paths = nullptr;
  Bmap** pictures = nullptr;
  const int macros = catGetMacroList(&names, &paths, &pictures);
  for (int i = 0; pictures && i < macros; ++i) {
    if (!pictures[i]) continue;
    devFreeBmap(pictures[i]);
    FreeSafe(pictures[i]);
  }
  FreeSafe(pictures);
  fillFolderList(MENU_POP_MACROLIST, macros, names, paths);
  char** titles = nullptr;
  const int scripts = catGetHelpList(&titles, &paths);
  fillFolderList(MENU_POP_TUTORIAL, scripts, titles, paths);
}

void menuFreeLists(void) {
  for (MenuList& list : menuBar.lists) {
    FreeSafe(list.tools);
    freeTexts(list.names, list.count);
    freeTexts(list.paths, list.count);
    list = MenuList{};
  }
}

ToolDescriptor* menuListTool(int popup, int k) {
  if (popup < 0 || popup >= MENU_POPUPS) return nullptr;
  const MenuList& list = menuBar.lists[popup];
  return list.tools && k >= 0 && k < list.count ? list.tools[k] : nullptr;
}

const char* menuListPath(int popup, int k) {
  if (popup < 0 || popup >= MENU_POPUPS) return nullptr;
  const MenuList& list = menuBar.lists[popup];
  return list.paths && k >= 0 && k < list.count ? list.paths[k] : nullptr;
}
