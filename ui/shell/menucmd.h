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

// File Open (merge false) and Merge: the file dialog offers the Import
// list's tools as filters and a web address; the chosen tool opens the
// chosen file by script, into a new window unless the current one is empty
// (for Open), merged into the current one (for Merge). A web address is
// not fetched yet: it gives "Cannot open file used with the filter", as a
// path the command cannot carry does.
void menuOpenFile(bool merge);

// File Save (saveAs false) and Save as: a window that bears a file's name
// is saved to it by the native scene file tool; otherwise (and for Save
// as) the save dialog offers the Export list's tools that are not print
// drivers, and the chosen one saves under the chosen name.
void menuSaveFile(bool saveAs);

// File Quit, also the frame's close box: with document windows open the
// close tool closes them all and then the program; with none the program
// quits at once.
void menuQuit(void);

// True while Render > Hide cameras and lights has hidden them (the item's
// check mark).
bool menuLightsHidden(void);

#endif
