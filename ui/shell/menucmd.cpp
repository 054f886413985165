// menucmd.cpp -- the menu bar's commands.
//
// The commands whose tools, dialogs and script layer are not in the program
// yet have no entry here and do nothing, as an unknown item does.
#include "ui/shell/menucmd.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/above/script.h"
#include "core/alerts.h"
#include "core/applmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/shell.h"
#include "core/toolreg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "ui/menu/menu.h"
#include "ui/menu/menutables.h"
#include "ui/shell/windrop.h"
#include "uibase/uibase.h"

namespace {

void launchSlot(int slot) {
  if (const char* name = gToolNames[slot]) protoLaunch(name);
}

// "Cannot open file used with the filter"
constexpr int32_t kCannotOpen = msgId(54, MSG_CAT_NEWMSG);

// The file dialogs' filters: the tools of an Import or Export list with
// their extensions, captions and codes.
struct FileFilters {
  std::vector<ToolDescriptor*> tools;
  std::vector<std::string> captions;
  std::vector<const char*> exts, names;
  std::vector<uint32_t> creators, types;
};

FileFilters filtersOf(int popup, uint32_t leaveOut) {
  FileFilters f;
  for (int k = 0; ToolDescriptor* d = menuListTool(popup, k); ++k) {
    IOToolDescriptor* io = extAsIOTool(d);
    if (!io || (d->kind & leaveOut)) continue;
    f.tools.push_back(d);
    f.captions.push_back(d->nameMsg ? msgGetMessage(d->nameMsg) : "");
    f.exts.push_back(io->ext);
    f.creators.push_back(io->creator);
    f.types.push_back(io->type);
  }
  for (const std::string& c : f.captions) f.names.push_back(c.c_str());
  return f;
}

ToolDescriptor* chosenTool(const FileFilters& f, int32_t filter) {
  return filter >= 0 && size_t(filter) < f.tools.size() ? f.tools[size_t(filter)] : nullptr;
}

bool sceneEmpty(const WindowRec* w) { return w->shapeCount == 0 && (!w->shapes || !w->shapes[0]); }

void fileCommand(int item) {
  switch (item) {
    case 1:  // New
      evtPostMsg(EVT_SYST, EVM_NEWW);
      break;
    case 2:  // Open
    case 3:  // Merge
      menuOpenFile(item == 3);
      break;
    case 5:  // Save
    case 6:  // Save as
      menuSaveFile(item == 6);
      break;
    case 4:  // Close
      launchSlot(UI_SLOT_BYE);
      break;
    case 16:
      menuQuit();
      break;
  }
}

}  // namespace

void menuOpenFile(bool merge) {
  const FileFilters f = filtersOf(MENU_POP_IMPORT, 0);
  int32_t filter = int32_t(f.tools.size());
  char* path = shellOpenFile(nullptr, &filter, f.exts.data(), f.names.data(), f.creators.data(),
                             f.types.data(), true);
  if (!path) return;
  ToolDescriptor* tool = chosenTool(f, filter);
  // A web address is not fetched yet.
  const bool web = std::strncmp(path, "http:", 5) == 0;
  const WindowRec* w = gWindow;
  const WinDropPlace place = {!merge && !(w && sceneEmpty(w)), merge && w};
  char* command = !web && tool ? winDropCommand(tool->name, path, place) : nullptr;
  std::free(path);
  if (!command) {
    alrtAlert(kCannotOpen);
    return;
  }
  scriptQueueCommand(command);
  FreeSafe(command);
}

void menuSaveFile(bool saveAs) {
  WindowRec* w = gWindow;
  if (!w) return;
  if (!saveAs && w->hasFile) {
    const std::string path = std::string(w->folder) + w->name;
    if (protoAppendCmd("save", PROTO_STRING, path.c_str())) protoLaunch(gIOToolNames[0]);
    return;
  }
  const FileFilters f = filtersOf(MENU_POP_EXPORT, EXT_KIND_DRIVER);
  int32_t filter = int32_t(f.tools.size());
  char* path = shellSaveFile(nullptr, w->name, &filter, f.exts.data(), f.names.data());
  if (!path) return;
  ToolDescriptor* tool = chosenTool(f, filter);
  // A path the option text cannot carry is not saved to.
  if (tool && protoAppendCmd("save", PROTO_STRING, path)) protoLaunch(tool->name);
  std::free(path);
}

// The application manager's quit: through the close tool while windows are
// open, so that each can be asked about first.
void menuQuit(void) { applRequestQuit(); }

// Stands in for the flag of Hide cameras and lights, whose command is not
// built: nothing has hidden them.
bool menuLightsHidden(void) { return false; }

void menuDoCommand(int group, int item) {
  switch (group) {
    case MENU_GROUP_FILE:
      fileCommand(item);
      break;
    case MENU_GROUP_EDIT:
      if (item == 17) ctxtRefreshScreen();
      break;
    case MENU_GROUP_TOOLS:
      if (item == 8) ctxtRunPendingAction();
      break;
    case MENU_GROUP_WINDOWS:
      if (item >= 1) evtPost(EVT_SYST, EVM_CHGW, item - 1, 0);
      break;
  }
}
