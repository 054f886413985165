// winshell.cpp -- the Win32 side of the core's seam.
//
// Texts cross the seam as UTF-8; the manifest sets the process code page to
// UTF-8, so the "A" calls take them as they stand. Wine's own path calls
// speak UTF-16 on the Windows side.
#include <windows.h>

#include <cstring>
#include <vector>
#include <string>

#include "core/applmgr.h"
#include "core/shell.h"
#include "ui/win32/winshell.h"

namespace {

char gIniPath[1024];

int winBox(const char* text, const char* caption, unsigned flags) {
  return MessageBoxA(nullptr, text, caption, flags | MB_TASKMODAL);
}

int winGetString(const char* section, const char* key, const char* deflt, char* out,
                 int outSize) {
  return int(GetPrivateProfileStringA(section, key, deflt, out, DWORD(outSize), gIniPath));
}

bool winSetString(const char* section, const char* key, const char* value) {
  return WritePrivateProfileStringA(section, key, value, gIniPath) != 0;
}

// devClock counts at 60 Hz; GetTickCount64 never wraps within a session.
int32_t winClock(void) { return int32_t(GetTickCount64() * 60 / 1000); }

bool winInterrupt(void) { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

bool copyOut(const char* s, char* out, int outSize) {
  size_t n = std::strlen(s);
  if (!out || outSize <= 0 || n >= size_t(outSize)) return false;
  std::memcpy(out, s, n + 1);
  return true;
}

bool winToUnix(const char* dos, char* out, int outSize) {
  int wn = MultiByteToWideChar(CP_UTF8, 0, dos, -1, nullptr, 0);
  if (wn <= 0) return false;
  // Not a std::wstring: a winelib wchar_t is 16 bits while the C library's
  // wide functions, which std::wstring calls, take 32.
  std::vector<WCHAR> w(size_t(wn), 0);
  MultiByteToWideChar(CP_UTF8, 0, dos, -1, w.data(), wn);
  char* u = wine_get_unix_file_name(w.data());
  if (!u) return false;
  bool ok = copyOut(u, out, outSize);
  HeapFree(GetProcessHeap(), 0, u);
  return ok;
}

bool winToDos(const char* unixPath, char* out, int outSize) {
  WCHAR* w = wine_get_dos_file_name(unixPath);
  if (!w) return false;
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, out, outSize, nullptr, nullptr);
  HeapFree(GetProcessHeap(), 0, w);
  return n > 0;
}

bool winProgramPath(char* out, int outSize) {
  if (!out || outSize <= 0) return false;
  DWORD n = GetModuleFileNameA(nullptr, out, DWORD(outSize));
  if (n == 0 || n >= DWORD(outSize)) {
    out[0] = 0;
    return false;
  }
  return true;
}

void winFatalStop(const char* text) { winFatalError(text); }

}  // namespace

void winInstallShell(void) {
  ShellOps ops{};
  ops.events.pollOne = winPollInput;
  ops.events.flush = winDropInput;
  ops.events.interruptRequested = winInterrupt;
  ops.events.waitInput = winWaitInput;
  ops.box.show = winBox;
  ops.settings.getString = winGetString;
  ops.settings.setString = winSetString;
  ops.clock = winClock;
  ops.toUnixPath = winToUnix;
  ops.toDosPath = winToDos;
  ops.fatalError = winFatalStop;
  ops.programPath = winProgramPath;
  shellInstall(&ops);
  // The settings file's name comes from the program's path, through the
  // seam just installed.
  if (!applGetIniPath(gIniPath, int(sizeof gIniPath))) gIniPath[0] = 0;
}
