// ndlg_kinds.cpp -- the kind table.
#include "dialogs/ndlg_kinds.h"

// A const at namespace scope is private to its file by default; the extern declarations in the
// included header are what make these names visible to other files.
const char NDLG_CLASS_STATIC[] = "STATIC";
const char NDLG_CLASS_EDIT[] = "EDIT";
const char NDLG_CLASS_BUTTON[] = "BUTTON";
const char NDLG_CLASS_COMBOBOX[] = "COMBOBOX";
const char NDLG_CLASS_LISTBOX[] = "LISTBOX";
const char NDLG_CLASS_SCROLLBAR[] = "SCROLLBAR";
const char NDLG_CLASS_CUSTOM[] = "CUSTOM";
const char NDLG_CLASS_DIALOG[] = "DIALOG";

namespace {
// Shared by the control rows; the last row, the dialog's own window, is a popup window and spells
// out its styles instead.
constexpr uint32_t kChild = NDLG_WS_CHILD | NDLG_WS_VISIBLE;
}  // namespace

// Rows must stand in the order of NdlgKindRowNumber, since ndlgAddPendingItem copies the styles by
// index: NDLG_KIND_POPUP is 6, the seventh row. A row left out would still compile, shifting the
// later kinds and leaving the last one zeroed.
NdlgKindRow NdlgKind[NDLG_KIND_COUNT] = {
    {NDLG_CLASS_STATIC, kChild | NDLG_WS_GROUP, 0, nullptr},
    {NDLG_CLASS_EDIT, kChild | NDLG_WS_BORDER | NDLG_WS_TABSTOP | NDLG_ES_AUTOHSCROLL, 0, nullptr},
    {NDLG_CLASS_BUTTON, kChild | NDLG_BS_GROUPBOX, 0, nullptr},
    {NDLG_CLASS_BUTTON, kChild | NDLG_WS_TABSTOP | NDLG_BS_PUSHBUTTON, 0, nullptr},
    {NDLG_CLASS_BUTTON, kChild | NDLG_WS_TABSTOP | NDLG_BS_CHECKBOX, 0, nullptr},
    {NDLG_CLASS_BUTTON, kChild | NDLG_BS_RADIOBUTTON, 0, nullptr},
    {NDLG_CLASS_COMBOBOX,
     kChild | NDLG_WS_VSCROLL | NDLG_WS_TABSTOP | NDLG_CBS_DROPDOWNLIST | NDLG_CBS_OWNERDRAWFIXED |
         NDLG_CBS_HASSTRINGS,
     NDLG_WS_EX_NOPARENTNOTIFY, nullptr},
    {NDLG_CLASS_LISTBOX, kChild | NDLG_WS_TABSTOP, 0, nullptr},
    {NDLG_CLASS_SCROLLBAR, kChild | NDLG_SBS_HORZ, 0, nullptr},
    {NDLG_CLASS_SCROLLBAR, kChild | NDLG_SBS_VERT, 0, nullptr},
    {NDLG_CLASS_STATIC, kChild | NDLG_SS_BLACKFRAME, 0, nullptr},
    {NDLG_CLASS_STATIC, kChild | NDLG_SS_BLACKRECT, 0, nullptr},
    {NDLG_CLASS_STATIC, kChild | NDLG_SS_ICON, 0, nullptr},
    {NDLG_CLASS_CUSTOM, kChild, 0, nullptr},
    {NDLG_CLASS_DIALOG, NDLG_WS_POPUP | NDLG_WS_VISIBLE | NDLG_WS_CAPTION | NDLG_WS_SYSMENU,
     NDLG_WS_EX_TOOLWINDOW, nullptr},
};
