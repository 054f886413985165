// ndlg_kinds.h -- the control kinds a dialog is made of: the window classes
// and styles of its controls and of its frame, as one fixed table of rows.
//
// The values are Windows' own, written out here so that portable code can
// build dialog templates without <windows.h>; the Win32 backend checks each
// one against Windows' headers at compile time.
#ifndef DIALOGS_NDLG_KINDS_H
#define DIALOGS_NDLG_KINDS_H

#include <cstdint>

// Window styles.
constexpr uint32_t NDLG_WS_POPUP = 0x80000000u;
constexpr uint32_t NDLG_WS_CHILD = 0x40000000u;
constexpr uint32_t NDLG_WS_VISIBLE = 0x10000000u;
constexpr uint32_t NDLG_WS_CAPTION = 0x00C00000u;
constexpr uint32_t NDLG_WS_BORDER = 0x00800000u;
constexpr uint32_t NDLG_WS_VSCROLL = 0x00200000u;
constexpr uint32_t NDLG_WS_SYSMENU = 0x00080000u;
constexpr uint32_t NDLG_WS_GROUP = 0x00020000u;
constexpr uint32_t NDLG_WS_TABSTOP = 0x00010000u;
// Extended styles.
constexpr uint32_t NDLG_WS_EX_NOPARENTNOTIFY = 0x00000004u;
constexpr uint32_t NDLG_WS_EX_TOOLWINDOW = 0x00000080u;
// Control styles.
constexpr uint32_t NDLG_ES_AUTOHSCROLL = 0x0080u;
constexpr uint32_t NDLG_BS_PUSHBUTTON = 0x0000u;
constexpr uint32_t NDLG_BS_CHECKBOX = 0x0002u;
constexpr uint32_t NDLG_BS_RADIOBUTTON = 0x0004u;
constexpr uint32_t NDLG_BS_GROUPBOX = 0x0007u;
constexpr uint32_t NDLG_CBS_DROPDOWNLIST = 0x0003u;
constexpr uint32_t NDLG_CBS_OWNERDRAWFIXED = 0x0010u;
constexpr uint32_t NDLG_CBS_HASSTRINGS = 0x0200u;
constexpr uint32_t NDLG_SBS_HORZ = 0x0000u;
constexpr uint32_t NDLG_SBS_VERT = 0x0001u;
constexpr uint32_t NDLG_SS_ICON = 0x0003u;
constexpr uint32_t NDLG_SS_BLACKRECT = 0x0004u;
constexpr uint32_t NDLG_SS_BLACKFRAME = 0x0007u;

// Window classes. "CUSTOM" is the class of user items, which the dialog
// manager registers at start.
extern const char NDLG_CLASS_STATIC[];     // "STATIC"
extern const char NDLG_CLASS_EDIT[];       // "EDIT"
extern const char NDLG_CLASS_BUTTON[];     // "BUTTON"
extern const char NDLG_CLASS_COMBOBOX[];   // "COMBOBOX"
extern const char NDLG_CLASS_LISTBOX[];    // "LISTBOX"
extern const char NDLG_CLASS_SCROLLBAR[];  // "SCROLLBAR"
extern const char NDLG_CLASS_CUSTOM[];     // "CUSTOM"
extern const char NDLG_CLASS_DIALOG[];     // "DIALOG"

// The rows of the kind table.
enum NdlgKindRowNumber {
  NDLG_KIND_LABEL = 0,
  NDLG_KIND_EDIT = 1,
  NDLG_KIND_GROUP = 2,
  NDLG_KIND_BUTTON = 3,
  NDLG_KIND_CHECK = 4,        // not automatic: the program checks and unchecks it
  NDLG_KIND_RADIO = 5,        // not automatic either
  NDLG_KIND_POPUP = 6,        // a drop-down list whose lines the dialog draws
  NDLG_KIND_LIST = 7,
  NDLG_KIND_HSCROLL = 8,
  NDLG_KIND_VSCROLL = 9,
  NDLG_KIND_BLACK_FRAME = 10,
  NDLG_KIND_BLACK_RECT = 11,
  NDLG_KIND_ICON = 12,
  NDLG_KIND_USER = 13,
  NDLG_KIND_FRAME = 14,       // the dialog's own window
  NDLG_KIND_COUNT = 15
};

// One row: its class and styles, and the class's own window procedure,
// kept when the dialog manager subclasses the row's controls (null until
// then).
struct NdlgKindRow {
  const char* className;
  uint32_t style;
  uint32_t exStyle;
  void* classProc;
};

// The table, indexed by NdlgKindRowNumber. Only classProc ever changes.
extern NdlgKindRow NdlgKind[NDLG_KIND_COUNT];

#endif
