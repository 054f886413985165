// orlun-testhook: speaks to a running Orlun the way the desktop would, for the
// end-to-end tests.
//
//   orlun-testhook close     posts WM_CLOSE to the ORLUN frame
//   orlun-testhook find      exits 0 when the frame exists
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: orlun-testhook close|find\n");
    return 2;
  }
  HWND frame = FindWindowA("ORLUN", nullptr);
  if (!frame) {
    std::fprintf(stderr, "orlun-testhook: no ORLUN frame\n");
    return 1;
  }
  if (std::strcmp(argv[1], "find") == 0) return 0;
  if (std::strcmp(argv[1], "close") == 0) return PostMessageA(frame, WM_CLOSE, 0, 0) ? 0 : 1;
  std::fprintf(stderr, "orlun-testhook: unknown command %s\n", argv[1]);
  return 2;
}
