// winkeys.cpp -- the keyboard half of the input translator.
//
// Named keys (arrows, F1 to F10, the numeric pad) are taken at WM_KEYDOWN;
// every other key reaches the program as the character of its WM_CHAR.
// The characters of the arrows and of the pad that follow their key-down
// are dropped, so each key gives one 'KEYD'.
#include "core/above/helpline.h"
#include "core/eventmgr.h"
#include "ui/shell/wininput.h"
#include "ui/shell/wininput_priv.h"

int winLastVirtualKey = 0;

namespace {


enum {
  VK_DELETE_ = 0x2E,
  VK_LEFT_ = 0x25,
  VK_UP_ = 0x26,
  VK_RIGHT_ = 0x27,
  VK_DOWN_ = 0x28,
  VK_NUMPAD0_ = 0x60,
  VK_DIVIDE_ = 0x6F,
  VK_F1_ = 0x70,
  VK_F2_ = 0x71,
  VK_F10_ = 0x79,
};

// The character 178 ("²", the key left of "1" on French keyboards).
constexpr int kFullFrameChar = 178;

bool isArrow(int vk) { return vk >= VK_LEFT_ && vk <= VK_DOWN_; }
bool isPad(int vk) { return vk >= VK_NUMPAD0_ && vk <= VK_DIVIDE_; }

// The key-downs taken here; any other is left to Windows and comes back as
// a character.
bool takenAtKeyDown(int vk) {
  return isArrow(vk) || isPad(vk) || (vk >= VK_F1_ && vk <= VK_F10_) || vk == VK_DELETE_;
}

// The key code of a value (a virtual key, or a character's code) and the
// actions that come with it.
int codeOf(int value, int* actions) {
  switch (value) {
    case VK_LEFT_: return 133;
    case VK_UP_: return 130;
    case VK_RIGHT_: return 132;
    case VK_DOWN_: return 131;
    case VK_F1_: *actions |= WIN_ACT_OPEN_HELP; return 0;
    case kFullFrameChar: *actions |= WIN_ACT_FULL_FRAME; return 0;
  }
  if (isPad(value)) return winKeypadChar(value);
  if (value >= VK_F2_ && value <= VK_F10_) return value + 28;
  return 0;
}

}  // namespace

int winKeypadChar(int virtualKey) {
  static const char kPad[16] = {'0', '1', '2', '3', '4', '5', '6', '7',
                                '8', '9', '*', '+', 0,   '-', '.', '/'};
  return isPad(virtualKey) ? kPad[virtualKey - VK_NUMPAD0_] : 0;
}

WinInputResult winTranslateKey(const WinInputRecord* record) {
  if (!record) return {false, 0};
  int value;
  if (record->kind == WIN_IN_KEYDOWN) {
    winLastVirtualKey = record->key & 0xFF;
    if (!takenAtKeyDown(winLastVirtualKey)) return {false, 0};
    value = winLastVirtualKey;
  } else if (record->kind == WIN_IN_CHAR) {
    if (isArrow(winLastVirtualKey) || isPad(winLastVirtualKey)) return {false, 0};
    // A character's key code is its code, 0 to 255, as a script names the
    // key ("é" is 233), so bindings made by name match what is typed. A
    // character beyond 255 has no key code and gives no event.
    if (record->key < 0 || record->key > 255) return {false, 0};
    value = record->key;
  } else {
    return {false, 0};
  }
  winFollowPointer();
  winModifiers = record->modifiers;
  int actions = 0;
  int code = codeOf(value, &actions);
  if (record->kind == WIN_IN_CHAR) code = value;
  if (actions & WIN_ACT_OPEN_HELP) helpOpenWindow(true);
  if (code != 0) {
    winKeyCode = int16_t(code);
    winSendUserEvent(EVT_KEYD, 0);
  }
  winPublishInput();
  return {true, actions};
}
