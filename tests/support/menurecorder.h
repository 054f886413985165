// menurecorder.h -- a headless menu backend for tests: its menus are records
// holding their items as Windows would (appended, inserted by position, a
// position past the end appending), each enable and check call is logged
// and applied, the frame's bar and the accelerator table are kept, and keys
// are scanned on a US layout.
#ifndef TESTS_SUPPORT_MENURECORDER_H
#define TESTS_SUPPORT_MENURECORDER_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/menu/menubackend.h"

struct RecordedMenu;

// One item of a recorded menu.
struct RecordedMenuItem {
  int command = 0;              // 0 for a separator or a pop-up's entry
  std::string text;             // as handed over (the tab and the key kept)
  RecordedMenu* popup = nullptr;  // the pop-up the entry opens
  bool separator = false;
  bool enabled = true;
  bool checked = false;
  DevBitmap bitmap = nullptr;   // both check-mark pictures
};

struct RecordedMenu {
  bool bar = false;
  bool alive = true;
  std::vector<RecordedMenuItem> items;
};

struct MenuRecorder {
  // "enable|m|position|0 or 1", "check|m|position|0 or 1" (m the menu's
  // number in menus, from 0), "frame|m" or "frame|none", "bitmaps|m|position",
  // "destroy|m", "accel|count", "accel|destroy".
  std::vector<std::string> log;
  std::vector<std::unique_ptr<RecordedMenu>> menus;  // in creation order
  RecordedMenu* frameMenu = nullptr;  // the frame's bar
  std::vector<MenuAccel> accelerators;  // the frame's table, while it has one
  bool hasAccelerators = false;
  int checkWidth = 13, checkHeight = 13;
  // VkKeyScanA of the layout; a US keyboard's by default.
  std::function<int16_t(char)> keyScan;
};

// The one recorder; menuRecorderInstall resets it and installs its backend.
MenuRecorder& menuRecorder();
void menuRecorderReset();
void menuRecorderInstall();
const MenuBackend* menuRecorderBackend();

// VkKeyScanA on a US keyboard: letters, digits, "-", "=", "+", "*", the
// quotes; -1 for anything else.
int16_t menuRecorderUsKeyScan(char c);

// The record of a handle the recorder gave, or null; its number in menus.
RecordedMenu* menuRecorded(MenuHandle handle);
int menuRecordedNumber(const RecordedMenu* menu);

// Menus made and not destroyed.
int menuRecorderLiveMenus();

// The command the frame's table gives that key with those modifiers (the
// first matching entry, as Windows takes it), or -1.
int menuRecorderCommandOf(uint8_t fVirt, uint16_t key);

// The log lines that start with prefix.
std::vector<std::string> menuRecorderLog(const std::string& prefix);

#endif
