// dlgrecorder.h -- a headless dialog backend for tests: it "creates" a
// dialog by decoding its template into items, answers the base units 8 and
// 16, grows rectangles by a fixed caption and border, and logs every call
// as a line of text.
#ifndef TESTS_SUPPORT_DLGRECORDER_H
#define TESTS_SUPPORT_DLGRECORDER_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct NdlgBackend;
struct NdlgDialog;

// One control of a decoded template.
struct RecordedItem {
  uint32_t style, exStyle;
  int16_t x, y, cx, cy;     // dialog units
  uint16_t id;
  std::string className;
  std::u16string text;
};

// One dialog "window": its template decoded.
struct RecordedDialog {
  std::vector<uint8_t> bytes;  // the template as handed over
  int32_t position;
  uint32_t style, exStyle;
  int16_t x, y, cx, cy;
  std::u16string title;
  std::vector<RecordedItem> items;
  NdlgDialog* userData = nullptr;
  bool destroyed = false;
};

struct DlgRecorder {
  // "create|position|items", "adjust|style|exStyle", "baseunits",
  // "destroy|n" (n the dialog's number in dialogs, from 0), "userdata|n",
  // "register" (the user items' class).
  std::vector<std::string> log;
  std::vector<std::unique_ptr<RecordedDialog>> dialogs;  // in creation order
  bool refuse = false;  // the next creations give no window
  bool refuseClass = false;  // the user items' class is refused
  std::string templateError;  // set when a template could not be decoded
};

// What adjustWindowRectEx adds: a caption and a border (pixels).
constexpr int32_t DLG_RECORDER_BORDER = 3;
constexpr int32_t DLG_RECORDER_CAPTION = 18;

// The one recorder; dlgRecorderInstall resets it and installs its backend.
DlgRecorder& dlgRecorder();
void dlgRecorderInstall();
const NdlgBackend* dlgRecorderBackend();

// The dialog behind a window the recorder gave, or null.
RecordedDialog* dlgRecorderDialog(void* window);

// Log lines that start with prefix.
std::vector<std::string> dlgRecorderLog(const std::string& prefix);

#endif
