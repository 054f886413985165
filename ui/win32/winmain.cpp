// winmain.cpp -- the program's Windows entry.
//
// For now the entry installs the shell seam, finds the data folder through
// the settings file beside the program, opens the frame window and runs the
// message loop until the frame closes. The full start-up (classes, palette,
// the application main and its event loop) grows from here.
#include <windows.h>

#include <cstring>

#include "core/shell.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_path.h"
#include "ui/win32/winshell.h"

namespace {

const char kFrameClass[] = "ORLUN";

LRESULT CALLBACK frameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// The settings file is the program's own path with the extension ".ini".
void iniPathOf(char* out, int size) {
  DWORD n = GetModuleFileNameA(nullptr, out, DWORD(size));
  if (n == 0 || n >= DWORD(size)) {
    out[0] = 0;
    return;
  }
  char* dot = std::strrchr(out, '.');
  char* slash = std::strrchr(out, '\\');
  if (dot && (!slash || dot > slash) && (dot - out) + 5 < size) std::strcpy(dot, ".ini");
}

// VARNPATH: the data folder in Unix form, ending in "/"; the program's own
// folder when the settings file names none.
void readDataFolder(const char* iniPath) {
  char dos[MAX_PATH] = "";
  shellGetSetting("ORLUN", "VARNPATH", "", dos, sizeof dos);
  if (!dos[0]) {
    lstrcpynA(dos, iniPath, MAX_PATH);
    char* slash = std::strrchr(dos, '\\');
    if (slash) slash[1] = 0;
  }
  char unixPath[GK_PATH_MAX];
  if (!shellOps()->toUnixPath(dos, unixPath, sizeof unixPath)) return;
  size_t n = std::strlen(unixPath);
  if (n + 2 > sizeof VARNPATH) return;
  std::memcpy(VARNPATH, unixPath, n + 1);
  if (n == 0 || VARNPATH[n - 1] != '/') std::strcat(VARNPATH, "/");
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  char iniPath[MAX_PATH];
  iniPathOf(iniPath, sizeof iniPath);
  winInstallShell(iniPath);
  readDataFolder(iniPath);
  hInstOrlun = instance;

  WNDCLASSA wc = {};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = frameProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = kFrameClass;
  if (!RegisterClassA(&wc)) return 1;

  HWND frame = CreateWindowA(kFrameClass, "ORLUN", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             nullptr, nullptr, instance, nullptr);
  if (!frame) return 1;
  hWndOrlun = frame;
  ShowWindow(frame, SW_SHOWMAXIMIZED);
  UpdateWindow(frame);

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return int(msg.wParam);
}
