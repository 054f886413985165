// menucmd.h -- what the core calls of the menu bar's commands (ui/shell/).
//
// Defined in ui/shell/menucmd.cpp, which says what each command does. The
// core only declares here what it calls: the Render palette's buttons run
// menu commands.
#ifndef CORE_ABOVE_MENUCMD_H
#define CORE_ABOVE_MENUCMD_H

// Runs the command (group, item): group is the command id rounded down to
// its hundred, item the rest plus one. A command with no row does nothing.
void menuDoCommand(int group, int item);

#endif
