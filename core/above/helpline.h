// helpline.h -- what the core calls of the help line, the contextual help
// window and the control bar (ui/help/).
//
// Defined in ui/help/: the help line and the help window in
// ui/help/helpline.cpp, the control bar in ui/help/controlbar.cpp. The core
// only declares here what it calls.
#ifndef CORE_ABOVE_HELPLINE_H
#define CORE_ABOVE_HELPLINE_H

#include <cstdint>

// ---- The help line's items ------------------------------------------------------

// Around a tool's 'HELP' answer: the items it declares are collected.
void helpBeginItems(void);
void helpEndItems(void);
bool helpHasItems(void);
void helpFreeItems(void);

// One item of the current list: a help-line slot (1 PUT ASIDE ... 15 CTRL
// MINUS) and the HELP catalogue message that explains it.
void helpAddItem(int slot, int32_t message);

// The help line is drawn again at its next update.
void helpForceRefresh(void);

// The label of a help slot ("" for none).
const char* helpGetSlotLabel(int slot);

// The help line follows the pointer (help mode 1).
void helpUpdateStatus(void);

// ---- The contextual help window --------------------------------------------------

void helpRefreshWindow(void);
bool helpWindowShown(void);
// devClock at the window's last repaint.
int32_t helpLastRepaint(void);
// force: open it even when the help mode does not ask for it (F1).
void helpOpenWindow(bool force);
void helpCloseWindow(void);

// ---- The control bar ---------------------------------------------------------------

// 'APPL','IHLP': the permanent widgets that mirror the help line.
void helpInitControlBar(void);

#endif
