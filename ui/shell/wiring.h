// wiring.h -- the one place the program's seams are filled.
//
// The core reaches the modules above it by name; only the seams have a
// second implementation, and they are installed here: the shell's table
// (the Win32 shell, or the tests' recording fake), the drawing device (GDI,
// or the raster test device), the dialog backend (Win32 dialogs, or the
// tests' headless recorder) and the menu backend (Win32 menus, or the tests'
// recording one). The Windows entry and the headless boot test
// both call orlunWire, so they start the very same program.
#ifndef UI_SHELL_WIRING_H
#define UI_SHELL_WIRING_H

struct MenuBackend;
struct NdlgBackend;
struct ShellDrawDevice;
struct ShellOps;

// Installs the shell's table, the drawing device, the dialog backend and
// the menu backend, each checked to leave no member unset (an incomplete
// one stops the program, naming the table and the member), and clears the
// input state.
// Called once, before anything else of the program.
void orlunWire(const ShellOps* shell, const ShellDrawDevice* device, const NdlgBackend* dialogs,
               const MenuBackend* menus);

#endif
