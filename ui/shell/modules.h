// modules.h -- links the program's modules to the event loop and to each
// other at start.
//
// The core reaches the modules built above it (drawing, colour tables,
// later dialogs, menus and the script layer) only through hook tables; this
// is the one place that fills them, so the Windows entry and the headless
// boot tests start the very same program.
#ifndef UI_SHELL_MODULES_H
#define UI_SHELL_MODULES_H

// Installs the event loop's handler classes (application, window and
// context managers) and the portable modules' hooks. The Windows entry adds
// the shell's own entries (views, input state) afterwards.
void orlunInstallModules(void);

#endif
