// wiring.cpp -- fills the program's seams at start.
#include "ui/shell/wiring.h"

#include "core/drawdev.h"
#include "core/eventmgr.h"
#include "core/shell.h"

void orlunWire(const ShellOps* shell, const ShellDrawDevice* device) {
  shellInstall(shell);
  drawDevInstall(device);
  evtSetInputState(nullptr);
}
