// orlun-testhook: speaks to a running Orlun the way the desktop would, for the
// end-to-end tests.
//
//   orlun-testhook close          posts WM_CLOSE to the ORLUN frame
//   orlun-testhook find           exits 0 when the frame exists
//   orlun-testhook answer yes|no|ok [TEXT]
//                                 answers the message box whose text holds
//                                 TEXT (by default the question of a second
//                                 start); exits 1 when none is shown
//   orlun-testhook copydata PATH  hands PATH (program form) to the frame as a
//                                 second start does; exits 0 when it took it
//   orlun-testhook command ID     posts the menu command ID to the frame
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr ULONG_PTR kHandoverTag = 0x4F524C46;  // 'ORLF'

struct Search {
  const char* text;
  HWND found;
};

BOOL CALLBACK findText(HWND child, LPARAM data) {
  auto* s = reinterpret_cast<Search*>(data);
  char buf[256];
  if (GetWindowTextA(child, buf, sizeof buf) > 0 && std::strstr(buf, s->text)) {
    s->found = child;
    return FALSE;
  }
  return TRUE;
}

// A message box whose text contains text, or null.
HWND findBox(const char* text) {
  for (HWND box = FindWindowExA(nullptr, nullptr, "#32770", nullptr); box;
       box = FindWindowExA(nullptr, box, "#32770", nullptr)) {
    Search s = {text, nullptr};
    EnumChildWindows(box, findText, reinterpret_cast<LPARAM>(&s));
    if (s.found) return box;
  }
  return nullptr;
}

int answer(const char* word, const char* text) {
  HWND box = findBox(text);
  if (!box) {
    std::fprintf(stderr, "orlun-testhook: no box shows \"%s\"\n", text);
    return 1;
  }
  const WPARAM id = std::strcmp(word, "yes") == 0  ? IDYES
                    : std::strcmp(word, "no") == 0 ? IDNO
                                                   : IDOK;
  return PostMessageA(box, WM_COMMAND, id, 0) ? 0 : 1;
}

int copyData(HWND frame, const char* path) {
  COPYDATASTRUCT cds = {};
  cds.dwData = kHandoverTag;
  cds.cbData = DWORD(std::strlen(path) + 1);
  cds.lpData = const_cast<char*>(path);
  DWORD_PTR took = 0;
  if (!SendMessageTimeoutA(frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds),
                           SMTO_ABORTIFHUNG, 5000, &took))
    return 1;
  return took ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: orlun-testhook close|find|answer yes|no|ok [TEXT]|copydata PATH|command ID\n");
    return 2;
  }
  if (std::strcmp(argv[1], "answer") == 0 && (argc == 3 || argc == 4))
    return answer(argv[2], argc == 4 ? argv[3] : "ORLUN already launched");
  HWND frame = FindWindowA("ORLUN", nullptr);
  if (!frame) {
    std::fprintf(stderr, "orlun-testhook: no ORLUN frame\n");
    return 1;
  }
  if (std::strcmp(argv[1], "find") == 0) return 0;
  if (std::strcmp(argv[1], "close") == 0) return PostMessageA(frame, WM_CLOSE, 0, 0) ? 0 : 1;
  if (std::strcmp(argv[1], "copydata") == 0 && argc == 3) return copyData(frame, argv[2]);
  if (std::strcmp(argv[1], "command") == 0 && argc == 3)
    return PostMessageA(frame, WM_COMMAND, WPARAM(std::atoi(argv[2])), 0) ? 0 : 1;
  std::fprintf(stderr, "orlun-testhook: unknown command %s\n", argv[1]);
  return 2;
}
