// winguard.h -- the boundary every window procedure runs its body behind.
//
// No C++ exception may cross the C frames of Windows. An interruption is
// recorded as pending and raised again once the pump has control back; any
// other exception is a fault the program cannot recover from.
#ifndef UI_WIN32_WINGUARD_H
#define UI_WIN32_WINGUARD_H

#include <windows.h>

#include "core/alerts.h"
#include "geomkern/gk_mem.h"

// Line and module reported for a fault caught at a window's boundary, the
// same as for a crash.
constexpr int WIN_FAULT_LINE = 616;
constexpr const char WIN_FAULT_MODULE[] = "applmgr";
constexpr const char WIN_FAULT_TEXT[] = "Internal Error";

// Runs body; an interruption escaping it gives failed.
template <class F>
LRESULT winGuardProc(F&& body, LRESULT failed = 0) {
  try {
    return body();
  } catch (const GarbyInterrupt&) {
    garbySetPending();
    return failed;
  } catch (...) {
    Emergency_exit(WIN_FAULT_TEXT, WIN_FAULT_LINE, WIN_FAULT_MODULE);
  }
}

#endif
