// menucmd.h -- what a command of the menu bar does.
//
// The frame hands every WM_COMMAND here as (group, item): group is the
// command id rounded down to its hundred, item the rest plus one. The
// render-menu tools and a default key binding call it too. Most commands
// start a tool by its slot in the interface library's name table; the
// others send a word to the running tool, queue script text, post or send
// window-manager events, act on the scene and the clipboard, or run a file
// dialog. A tool that is not registered yet gets the protocol's answer
// ("Cannot find this tool.").
#ifndef UI_SHELL_MENUCMD_H
#define UI_SHELL_MENUCMD_H

#include <cstdint>

#include "core/above/menucmd.h"  // menuDoCommand

// How a row of the command table starts its work.
enum MenuAction : uint8_t {
  MENU_DO_LAUNCH,    // protoLaunch: the tool opens above the running one
  MENU_DO_SWITCH,    // protoSwitch: the tool becomes the window's base tool
  MENU_DO_CALL,      // protoSend: the running tool calls it
  MENU_DO_SCRIPT,    // script text queued: the row's text, else its tool's name
  MENU_DO_SEND,      // ".orlun send <word>" queued: the word reaches the top tool
  MENU_DO_EVENT,     // an event posted, or sent and waited for
  MENU_DO_FUNCTION,  // the row's function, handed the item
};

// One row. item 0 takes every item of its group (the list pop-ups). A tool
// is named by its slot, or by text when slot is -1. A flag option is added
// to the start when option is set.
struct MenuCommandRow {
  int16_t group;
  int8_t item;
  MenuAction action;
  int16_t slot;
  const char* text;      // a tool named by text, a script text, a word to send
  const char* option;    // a flag option of the start, or null
  uint32_t eventClass;   // MENU_DO_EVENT: the class and message; sync: sent
  uint32_t eventMessage;
  bool sync;
  void (*function)(int item);
};

// The row of (group, item), or null when the command has none.
const MenuCommandRow* menuFindCommand(int group, int item);

// Every row, in menu order; count rows.
const MenuCommandRow* menuCommandTable(int* count);

// menuDoCommand(group, item) is declared in core/above/menucmd.h.

// File Quit, also the frame's close box: with document windows open the
// close tool closes them all and then the program; with none the program
// quits at once.
void menuQuit(void);

// True while Render > Hide cameras and lights has hidden the current
// window's cameras and lights (the item's check mark). Each window keeps
// its own flag; false without a window.
bool menuLightsHidden(void);

#endif
