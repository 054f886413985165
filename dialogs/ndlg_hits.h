// ndlg_hits.h -- what the user's actions in a dialog become for the running
// tool: a hit ('SYST','MDLG', 0, code), the word "edit", or nothing.
//
// The window procedures (dialogs/win32) gather the facts of a command or a
// scroll request and act on the answer; the rules themselves are here, free
// of Windows, so that every case can be tested headless. They read only the
// program's own state (the dialog's mode, the item kind of the focused
// control), never the default button Windows keeps, so that a dialog
// manager that moves the focus or the default otherwise changes nothing.
#ifndef DIALOGS_NDLG_HITS_H
#define DIALOGS_NDLG_HITS_H

#include <cstdint>

// The key of the message the pump took last, when it is a key press.
enum NdlgKey : int32_t {
  NDLG_KEY_NONE = 0,  // no key press (another message, or a character)
  NDLG_KEY_RETURN,
  NDLG_KEY_ESCAPE,
  NDLG_KEY_TAB,
  NDLG_KEY_OTHER,
};

// What a control told its dialog.
enum NdlgNotice : int32_t {
  NDLG_NOTICE_OTHER = 0,
  NDLG_NOTICE_SETFOCUS,   // an edit field took the keyboard (EN_SETFOCUS)
  NDLG_NOTICE_KILLFOCUS,  // an edit field lost it (EN_KILLFOCUS)
  NDLG_NOTICE_CHANGE,     // an edit field's text changed (EN_CHANGE)
  NDLG_NOTICE_CLICKED,    // a button was pressed (BN_CLICKED)
  NDLG_NOTICE_SELCHANGE,  // a popup's selection changed (CBN_SELCHANGE)
};

// Where the keyboard is, besides a control with an item (its kind row).
enum : int32_t {
  NDLG_FOCUS_FOREIGN = -1,  // a window that is no item of this dialog
  NDLG_FOCUS_NOWHERE = -2,  // no window at all
};

// The facts of one command (WM_COMMAND) to a dialog.
struct NdlgCommand {
  int32_t mode;            // the dialog's (NDLG_MODE_...)
  int32_t key;             // NdlgKey of the pump's last message
  int32_t focusKind;       // kind row of the focused control's item, or NDLG_FOCUS_...
  int32_t focusId;         // that item's id
  bool focusListOpen;      // the focused control is a popup whose list is down
  bool inCallback;         // a tool callback is running
  int32_t id;              // the command's id (the sender's item id)
  int32_t kind;            // kind row of the sender's item; -1 without an item
  int32_t notice;          // NdlgNotice
  bool settingText;        // ndlgSetTextItem is changing a text
  bool separatorSelected;  // the sending popup's selected line is "---"
};

// What the procedure does.
enum NdlgAction : int32_t {
  NDLG_DO_NOTHING = 0,
  NDLG_DO_POST,         // post the hit
  NDLG_DO_SEND_EDIT,    // send the word "edit" to the top tool
  NDLG_DO_CLOSE_LIST,   // close the focused popup's list
  NDLG_DO_SELECT_ALL,   // select the sending edit field's whole text
  NDLG_DO_SELECT_NEXT,  // select the line after the popup's selected one
};

// After a key: the pump's last message loses its key code, its message code
// too, and the dialog window takes the keyboard.
enum : uint32_t {
  NDLG_AFTER_CLEAR_KEY = 1u,
  NDLG_AFTER_CLEAR_MESSAGE = 2u,
  NDLG_AFTER_FOCUS_DIALOG = 4u,
};

struct NdlgCommandResult {
  int32_t action;  // NdlgAction
  int32_t hit;     // the code posted, with NDLG_DO_POST
  uint32_t after;  // NDLG_AFTER_... bits
};

// Return and Escape, which the dialog navigation turns into commands, first
// (while the dialog is not passive): Escape closes an open list, else hits
// -5; Return closes an open list, hits a focused push button's id (with
// nothing focused, the id of the button the dialog navigation pressed),
// else -4. In a passive dialog a Tab sends
// "edit" and no command is a hit. Otherwise, while no tool callback runs,
// the sender's kind and notice decide: an edit field's text is selected
// when it takes the keyboard, it hits -6 when it loses it and its id when
// the user changes it; buttons, check boxes, radio buttons and lists hit
// their id; a popup hits its id when its selection changes, unless the
// line chosen is "---", which gives the line after it instead.
NdlgCommandResult ndlgJudgeCommand(const NdlgCommand& command);

// Scroll requests (Windows' SB_ codes).
enum NdlgScrollCode : int32_t {
  NDLG_SB_LINEUP = 0,
  NDLG_SB_LINEDOWN = 1,
  NDLG_SB_PAGEUP = 2,
  NDLG_SB_PAGEDOWN = 3,
  NDLG_SB_THUMBPOSITION = 4,
  NDLG_SB_THUMBTRACK = 5,
  NDLG_SB_TOP = 6,
  NDLG_SB_BOTTOM = 7,
  NDLG_SB_ENDSCROLL = 8,
};

// The scroll bar's new position for a request, from position pos in the
// range min to max: a line is one step; a page a tenth of the range (at
// least one step) kept within it; the top and the bottom the range's ends;
// the thumb the position it gives; anything else stays.
int32_t ndlgScrollPosition(int32_t code, int32_t pos, int32_t min, int32_t max, int32_t thumb);

// True when the request is a hit: the user let go of the bar (SB_ENDSCROLL)
// of a dialog that is not passive. One hit a drag, not one a step.
bool ndlgScrollHits(int32_t mode, int32_t code);

// Popup menus: the command id of the line at position (from 0), 0 for a
// separator ("---"), which still uses up its position.
constexpr int32_t NDLG_POPUP_FIRST_ID = 3000;
int32_t ndlgPopupLineId(const char* text, int32_t position);

// A line that is exactly "---".
bool ndlgIsSeparatorLine(const char* text);

#endif
