// dlgrecorder.h -- a headless dialog backend for tests: it "creates" a
// dialog by decoding its template into items and then keeps what the user
// would see of each window (shown or not, where, its text, checked,
// enabled, a popup's lines and choice, a scroll bar's range and position,
// the focus), answers the base units 8 and 16, grows rectangles by a fixed
// caption and border, and logs the calls that matter as lines of text.
//
// Geometry. At base units 8 and 16 a dialog unit is 2 pixels both ways. A
// dialog's client area is its template's size; a dialog with a caption has
// DLG_RECORDER_BORDER around it and DLG_RECORDER_CAPTION above. A new
// dialog's window starts at the screen's (0, 0); a value bar's (a child)
// coordinates count from its strip, which sits at the screen's corner. Any
// other window (a view, the frame) has its client origin where `origins`
// says, (0, 0) when it is not listed.
#ifndef TESTS_SUPPORT_DLGRECORDER_H
#define TESTS_SUPPORT_DLGRECORDER_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/ndlg.h"

struct NdlgBackend;
struct RecordedDialog;

// One control of a decoded template, and what it shows.
struct RecordedItem {
  // From the template.
  uint32_t style, exStyle;
  int16_t x, y, cx, cy;     // dialog units
  uint16_t id;
  std::string className;
  std::u16string text;      // the initial text
  // Its state.
  RecordedDialog* dialog = nullptr;
  NdlgRect rect{};          // pixels, in the dialog's client area
  std::string value;        // the text shown (UTF-8)
  bool checked = false;
  bool enabled = true;
  bool font = false;        // the interface font was given
  bool defaultButton = false;
  std::vector<std::string> lines;  // a popup's
  int32_t choice = -1;             // a popup's selected line; -1 none
  int32_t scrollMin = 0, scrollMax = 0, scrollPos = 0;
  NdlgItem* userData = nullptr;
  int invalidated = 0;      // times its area was invalidated
};

// One dialog "window": its template decoded, and what it shows.
struct RecordedDialog {
  std::vector<uint8_t> bytes;  // the template as handed over
  int32_t position;
  uint32_t style, exStyle;
  int16_t x, y, cx, cy;
  std::u16string title;        // the template's
  std::vector<RecordedItem> items;
  NdlgDialog* userData = nullptr;
  bool destroyed = false;
  bool subclassed = false;     // its windows got the dialog manager's procedures,
                               // each carrying its record by then
  // Its state.
  bool shown = false;
  NdlgRect window{};           // the window's rectangle (parent's coordinates)
  std::string text;            // the window's text (UTF-8)
  int32_t defaultId = 0;       // DM_SETDEFID
  // The item of that id, or null.
  RecordedItem* item(int32_t id);
};

struct DlgRecorder {
  // "create|position|items", "adjust|style|exStyle", "baseunits",
  // "destroy|n" (n the dialog's number in dialogs, from 0), "userdata|n",
  // "register" (the user items' class), "show|n" and "hide|n", "move|n"
  // (a dialog moved), "strip" (a view's title strip repainted), "focus|w"
  // and "active|w" (w: "dialog n", "item n.id", "view" or "other"),
  // "popup|check|texts|x,y|left or right|keep or -" (the texts joined by
  // ",").
  std::vector<std::string> log;
  std::vector<std::unique_ptr<RecordedDialog>> dialogs;  // in creation order
  bool refuse = false;  // the next creations give no window
  bool refuseClass = false;  // the user items' class is refused
  std::string templateError;  // set when a template could not be decoded
  // Client origins of other windows in screen coordinates.
  std::map<void*, NdlgPoint> origins;
  void* focus = nullptr;   // SetFocus's last window
  void* active = nullptr;  // SetActiveWindow's last window
  NdlgPoint cursor{0, 0};  // what GetCursorPos answers
  bool logging = true;     // false: nothing is logged (benchmarks)
};

// What adjustWindowRectEx adds: a caption and a border (pixels).
constexpr int32_t DLG_RECORDER_BORDER = 3;
constexpr int32_t DLG_RECORDER_CAPTION = 18;
// The height of a popup's lines.
constexpr int32_t DLG_RECORDER_LINE_HEIGHT = 16;

// The one recorder; dlgRecorderInstall resets it and installs its backend.
DlgRecorder& dlgRecorder();
void dlgRecorderInstall();
const NdlgBackend* dlgRecorderBackend();

// The dialog behind a window the recorder gave, or null.
RecordedDialog* dlgRecorderDialog(void* window);
// The control of a window the recorder gave, or null.
RecordedItem* dlgRecorderItem(void* window);

// Log lines that start with prefix.
std::vector<std::string> dlgRecorderLog(const std::string& prefix);

#endif
