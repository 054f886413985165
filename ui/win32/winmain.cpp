// winmain.cpp -- the program's Windows entry.
//
// WinMain checks the system, splits the command line, hands a file to an
// Orlun that already runs when the user says so, makes the windows, starts
// the HTTP loader, runs the application main (evtMainLoop) and takes the
// Windows side down when it returns. A fault no code caught ends the
// program once through Emergency_exit.
#include <windows.h>

#include <cstring>

#include "core/alerts.h"
#include "core/eventmgr.h"
#include "dialogs/win32/ndlg_win32.h"
#include "ui/shell/winargs.h"
#include "ui/shell/wininput.h"
#include "ui/shell/winstart.h"
#include "ui/shell/wiring.h"
#include "ui/win32/gdidev.h"
#include "ui/win32/winguard.h"
#include "ui/win32/winshell.h"
#include "winhttp/winhttp.h"

namespace {

constexpr char kAlreadyRunning[] =
    "ORLUN already launched ?\nDo you want to launch ORLUN anymore ?";
constexpr char kNoWindows[] = "Cannot create the ORLUN windows";

// How long a second start waits for the running program to take its file.
constexpr UINT kHandoverTimeoutMs = 5000;

// Process-wide: the filter may run on any thread.
LONG sFaulted = 0;

LONG WINAPI onFault(EXCEPTION_POINTERS*) {
  // A fault while the first one is being handled ends the process at once.
  if (InterlockedExchange(&sFaulted, 1) != 0) return EXCEPTION_EXECUTE_HANDLER;
  Emergency_exit(WIN_FAULT_TEXT, WIN_FAULT_LINE, WIN_FAULT_MODULE);
}

// Gives the running program the file this start was asked to open.
void handOver(HWND running, int count, char** args) {
  const int file = winLastFileArgument(count, args);
  if (file < 0) return;
  COPYDATASTRUCT cds = {};
  cds.dwData = WIN_HANDOVER_TAG;
  cds.cbData = DWORD(std::strlen(args[file]) + 1);
  cds.lpData = args[file];
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds),
                      SMTO_ABORTIFHUNG, kHandoverTimeoutMs, &answer);
}

}  // namespace

// True when this start must end: another Orlun runs and the user chose not
// to start a second one. The running frame is brought to the top and given
// the file named on this command line.
bool winCheckRunningInstance(int count, char** args) {
  HWND running = FindWindowA(WIN_CLASS_FRAME, nullptr);
  if (!running) return false;
  const int answer = MessageBoxA(nullptr, kAlreadyRunning, "",
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TOPMOST);
  if (answer == IDYES) return false;
  BringWindowToTop(running);
  handOver(running, count, args);
  return true;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  if (winGetSystemKind() == WIN_SYSTEM_WIN32S) return 0;
  SetUnhandledExceptionFilter(onFault);
  orlunWire(winShellOps(), winGdiDevice(), ndlgWin32Backend(), winMenuBackend());
  winInputLogOpen();

  int count = 0;
  char** args = nullptr;
  winSplitCommandLine(commandLine, &count, &args);
  if (count > 1 && winCheckRunningInstance(count, args)) {
    winFreeArguments(args);
    return 1;
  }

  if (!winInitInstance(instance, previous, commandLine, show)) {
    // Without its windows the program cannot run: say so and stop.
    winErrorBox(kNoWindows);
    winFreeArguments(args);
    winShutdown();
    return 1;
  }
  winInitChimera();
  evtMainLoop(count, args);

  winFreeArguments(args);
  winShutdown();
  winCloseChimera();
  winDestroyPaletteWindows();
  return 0;
}
