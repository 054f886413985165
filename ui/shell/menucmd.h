// menucmd.h -- what a command of the menu bar does.
//
// The frame hands every WM_COMMAND here as (group, item): group is the
// command id rounded down to its hundred, item the rest plus one. The
// commands start tools by their slot in the interface library's name
// table, post window-manager events or act on the screen.
#ifndef UI_SHELL_MENUCMD_H
#define UI_SHELL_MENUCMD_H

enum : int {
  MENU_GROUP_FILE = 100,
  MENU_GROUP_EDIT = 200,
  MENU_GROUP_TOOLS = 300,
  MENU_GROUP_WINDOWS = 1500,
};

// Runs the command (group, item); a command with no action does nothing.
void menuDoCommand(int group, int item);

// File Quit, also the frame's close box: with document windows open the
// close tool closes them all and then the program; with none the program
// quits at once.
void menuQuit(void);

// True while Render > Hide cameras and lights has hidden them (the item's
// check mark).
bool menuLightsHidden(void);

#endif
