// wiring.cpp -- fills the program's seams at start.
#include "ui/shell/wiring.h"

#include "core/drawdev.h"
#include "core/eventmgr.h"
#include "core/shell.h"
#include "dialogs/ndlg_backend.h"
#include "ui/menu/menubackend.h"

void orlunWire(const ShellOps* shell, const ShellDrawDevice* device, const NdlgBackend* dialogs,
               const MenuBackend* menus) {
  shellInstall(shell);
  drawDevInstall(device);
  // Checked before ndlgSetBackend, so a dialog table with an unset member is reported here by that
  // member's name, not later when some dialog first needs it.
  if (const char* missing = ndlgBackendMissing(dialogs))
    shellMissingMember("the dialog backend (NdlgBackend)", missing);
  ndlgSetBackend(dialogs);
  menuSetBackend(menus);
  evtSetInputState(nullptr);
}
