// menucmd.cpp -- the menu bar's commands.
//
// The commands whose tools, dialogs and script layer are not in the program
// yet have no entry here and do nothing, as an unknown item does.
#include "ui/shell/menucmd.h"

#include "core/applmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "geomkern/gk_globals.h"
#include "uibase/uibase.h"

namespace {

void launchSlot(int slot) {
  if (const char* name = gToolNames[slot]) protoLaunch(name);
}

void fileCommand(int item) {
  switch (item) {
    case 1:  // New
      evtPostMsg(EVT_SYST, EVM_NEWW);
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
