// orlun-testhook: speaks to a running Orlun the way the desktop would, for the
// end-to-end tests.
//
//   orlun-testhook close          posts WM_CLOSE to the ORLUN frame
//   orlun-testhook find           exits 0 when the frame exists
//   orlun-testhook answer yes|no|ok|cancel [TEXT]
//                                 answers the message box, or the program's
//                                 alert dialog, whose text holds TEXT (by
//                                 default the question of a second start);
//                                 exits 1 when none is shown
//   orlun-testhook shown TEXT     exits 0 when a message box or dialog
//                                 (also a value bar in the frame) whose
//                                 text holds TEXT is shown, 1 when none is
//   orlun-testhook boxes          prints the text of every message box
//                                 shown, one box after the other (nothing
//                                 when none is)
//   orlun-testhook copydata PATH  hands PATH (program form) to the frame as a
//                                 second start does; exits 0 when it took it
//   orlun-testhook command ID     posts the menu command ID to the frame
//   orlun-testhook press TITLE TEXT
//                                 clicks the button TEXT of the window
//                                 titled TITLE (a dialog); exits 1 when
//                                 there is no such button, 3 when it is
//                                 greyed
//   orlun-testhook type TEXT      types TEXT into the focused window
//   orlun-testhook key escape|return|end|backspace
//                                 presses the key for the focused window
//   orlun-testhook drop PATH...   drops the files (Windows paths) on the frame
//   orlun-testhook strip          prints "X Y W H CX CY": the client area,
//                                 on the screen, of the current view's title
//                                 strip, and the system's border width and
//                                 height (SM_CXBORDER, SM_CYBORDER)
//   orlun-testhook view           prints "X Y W H": the current document
//                                 view's drawing area on the screen (its
//                                 client area above the title strip)
//   orlun-testhook dialogs        prints one line for each shown window the
//                                 frame owns (its dialogs): "X Y W H
//                                 title|text|text..." with its client
//                                 area on the screen, its title and the
//                                 texts of its controls
//   orlun-testhook painted        exits 0 when no window of the frame waits
//                                 to be painted (none has an update region),
//                                 1 naming one that does
//   orlun-testhook caption        prints the frame's title bar on the screen
//                                 and the colours the system paints it in:
//                                 "bar=X,Y,W,H active=R,G,B activetext=R,G,B
//                                 inactive=R,G,B inactivetext=R,G,B
//                                 activeend=R,G,B inactiveend=R,G,B
//                                 gradient=0|1 foreground=0|1" (the ends
//                                 are the far colours of gradient captions)
//   orlun-testhook menubar        prints "X Y W H": the frame's menu bar on
//                                 the screen
//   orlun-testhook color R G B    types R, G and B into the red, green and
//                                 blue fields of the shown colour dialog
//                                 and presses its OK; exits 4 when no
//                                 colour dialog is shown
//   orlun-testhook striptext      prints the current view's title strip
//                                 text (what the help line shows there)
//   orlun-testhook helpwindow     prints "X Y W H" and, on a second line,
//                                 the title of the shown contextual help
//                                 window: its client area on the screen;
//                                 exits 1 when none is shown
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// A control whose text, asked of the control itself (an edit field keeps
// its text to itself), contains the text.
BOOL CALLBACK findFieldText(HWND child, LPARAM data) {
  auto* s = reinterpret_cast<Search*>(data);
  char buf[256] = "";
  DWORD_PTR n = 0;
  if (SendMessageTimeoutA(child, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf),
                          SMTO_ABORTIFHUNG, 2000, &n) &&
      n > 0 && std::strstr(buf, s->text)) {
    s->found = child;
    return FALSE;
  }
  return TRUE;
}

// A dialog docked in the frame (a value bar in a title strip) whose
// control's text contains the text.
BOOL CALLBACK findDocked(HWND child, LPARAM data) {
  auto* s = reinterpret_cast<Search*>(data);
  char cls[16];
  if (GetClassNameA(child, cls, sizeof cls) > 0 && std::strcmp(cls, "#32770") == 0) {
    Search inner = {s->text, nullptr};
    EnumChildWindows(child, findFieldText, reinterpret_cast<LPARAM>(&inner));
    if (inner.found) {
      s->found = child;
      return FALSE;
    }
  }
  return TRUE;
}

// A message box or dialog whose text contains text, or null.
HWND findBox(const char* text) {
  for (HWND box = FindWindowExA(nullptr, nullptr, "#32770", nullptr); box;
       box = FindWindowExA(nullptr, box, "#32770", nullptr)) {
    Search s = {text, nullptr};
    EnumChildWindows(box, findText, reinterpret_cast<LPARAM>(&s));
    if (s.found) return box;
  }
  Search s = {text, nullptr};
  if (HWND frame = FindWindowA("ORLUN", nullptr))
    EnumChildWindows(frame, findDocked, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

BOOL CALLBACK printStatic(HWND child, LPARAM) {
  char cls[16], buf[1024];
  if (GetClassNameA(child, cls, sizeof cls) > 0 && lstrcmpiA(cls, "Static") == 0 &&
      GetWindowTextA(child, buf, sizeof buf) > 0)
    std::printf("%s\n", buf);
  return TRUE;
}

// The texts of every message box on the screen.
int printBoxes(void) {
  for (HWND box = FindWindowExA(nullptr, nullptr, "#32770", nullptr); box;
       box = FindWindowExA(nullptr, box, "#32770", nullptr))
    EnumChildWindows(box, printStatic, 0);
  return 0;
}

// The box has a push button of that id.
bool isButton(HWND box, int id) {
  char cls[16];
  HWND control = GetDlgItem(box, id);
  return control && GetClassNameA(control, cls, sizeof cls) > 0 && lstrcmpiA(cls, "Button") == 0;
}

int answer(const char* word, const char* text) {
  HWND box = findBox(text);
  if (!box) {
    std::fprintf(stderr, "orlun-testhook: no box shows \"%s\"\n", text);
    return 1;
  }
  // The program's own alerts (dialogs 309 to 311) number their buttons 1,
  // 2 and 3 for yes, no and cancel, and have no button of the system's
  // yes or no: their button is pressed, its click sent as the button sends
  // it.
  if (!isButton(box, IDYES) && !isButton(box, IDNO)) {
    const int id = std::strcmp(word, "no") == 0       ? 2
                   : std::strcmp(word, "cancel") == 0 ? 3
                                                      : 1;
    HWND button = GetDlgItem(box, id);
    if (!button) return 1;
    return PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(button))
               ? 0
               : 1;
  }
  const WPARAM id = std::strcmp(word, "yes") == 0      ? IDYES
                    : std::strcmp(word, "no") == 0     ? IDNO
                    : std::strcmp(word, "cancel") == 0 ? IDCANCEL
                                                       : IDOK;
  return PostMessageA(box, WM_COMMAND, id, 0) ? 0 : 1;
}

struct ButtonSearch {
  const char* text;
  HWND found;
};

BOOL CALLBACK findButton(HWND child, LPARAM data) {
  auto* s = reinterpret_cast<ButtonSearch*>(data);
  char cls[16], buf[256];
  if (GetClassNameA(child, cls, sizeof cls) > 0 && lstrcmpiA(cls, "Button") == 0 &&
      GetWindowTextA(child, buf, sizeof buf) >= 0 && std::strcmp(buf, s->text) == 0) {
    s->found = child;
    return FALSE;
  }
  return TRUE;
}

// A click as the button reports it: BN_CLICKED to its parent, posted so
// that a dialog the click opens does not hold the hook.
int press(const char* title, const char* text) {
  HWND window = FindWindowA(nullptr, title);
  if (!window) {
    std::fprintf(stderr, "orlun-testhook: no window titled \"%s\"\n", title);
    return 1;
  }
  ButtonSearch s = {text, nullptr};
  EnumChildWindows(window, findButton, reinterpret_cast<LPARAM>(&s));
  if (!s.found) {
    std::fprintf(stderr, "orlun-testhook: \"%s\" has no button \"%s\"\n", title, text);
    return 1;
  }
  if (!IsWindowEnabled(s.found)) {
    std::fprintf(stderr, "orlun-testhook: the button \"%s\" is greyed\n", text);
    return 3;
  }
  const WPARAM id = MAKEWPARAM(GetDlgCtrlID(s.found), BN_CLICKED);
  return PostMessageA(GetParent(s.found), WM_COMMAND, id, reinterpret_cast<LPARAM>(s.found)) ? 0 : 1;
}

// The system colour dialog: a dialog with the red, green and blue fields.
constexpr int kRedField = 706, kGreenField = 707, kBlueField = 708;

HWND findColorDialog(void) {
  for (HWND d = FindWindowExA(nullptr, nullptr, "#32770", nullptr); d;
       d = FindWindowExA(nullptr, d, "#32770", nullptr))
    if (IsWindowVisible(d) && GetDlgItem(d, kRedField) && GetDlgItem(d, kGreenField) &&
        GetDlgItem(d, kBlueField))
      return d;
  return nullptr;
}

// Each field gets its text as the user's typing would leave it (the dialog
// follows the field's change notification), then OK is clicked.
int answerColor(const char* r, const char* g, const char* b) {
  HWND d = findColorDialog();
  if (!d) {
    std::fprintf(stderr, "orlun-testhook: no colour dialog is shown\n");
    return 4;
  }
  const int fields[3] = {kRedField, kGreenField, kBlueField};
  const char* texts[3] = {r, g, b};
  for (int i = 0; i < 3; ++i) {
    HWND field = GetDlgItem(d, fields[i]);
    SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(texts[i]));
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(fields[i], EN_UPDATE), reinterpret_cast<LPARAM>(field));
  }
  HWND ok = GetDlgItem(d, IDOK);
  return PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok)) ? 0 : 1;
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

// Argument i as the system gave it, in UTF-16 without its end (the narrow
// argv is in the program's code page and cannot hold every name). Not a
// std::wstring: a winelib wchar_t is 16 bits, the C library's 32.
std::vector<WCHAR> wideArgument(int i) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<WCHAR> arg;
  if (args && i < count) arg.assign(args[i], args[i] + lstrlenW(args[i]));
  LocalFree(args);
  return arg;
}

// Types the characters of argument 2 as the keyboard would, one Unicode
// key press each (so no key map is involved), to the focused window.
int typeText(void) {
  const std::vector<WCHAR> wide = wideArgument(2);
  if (wide.empty()) return 2;
  for (size_t i = 0; i < wide.size(); ++i) {
    INPUT in[2] = {};
    for (INPUT& k : in) {
      k.type = INPUT_KEYBOARD;
      k.ki.wScan = wide[i];
      k.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    if (SendInput(2, in, sizeof(INPUT)) != 2) return 1;
  }
  return 0;
}

// Presses and lets go of the key (escape, return, end or backspace) as the
// keyboard would, for the window that has the keyboard.
int pressKey(const char* name) {
  static const struct {
    const char* name;
    WORD vk;
  } keys[] = {{"escape", VK_ESCAPE}, {"return", VK_RETURN}, {"end", VK_END}, {"backspace", VK_BACK}};
  WORD vk = 0;
  for (const auto& k : keys)
    if (std::strcmp(name, k.name) == 0) vk = k.vk;
  if (!vk) return 2;
  INPUT in[2] = {};
  for (INPUT& k : in) {
    k.type = INPUT_KEYBOARD;
    k.ki.wVk = vk;
  }
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  return SendInput(2, in, sizeof(INPUT)) == 2 ? 0 : 1;
}

// Drops files (Windows paths) on the frame as the desktop does. A drop
// handle is memory of the receiving program, so the DROPFILES block is
// written into Orlun's own address space; its release there fails quietly,
// which only leaks that page in the test.
int dropFiles(HWND frame, int first, int count) {
  std::vector<WCHAR> names;
  for (int i = first; i < count; ++i) {
    const std::vector<WCHAR> wide = wideArgument(i);
    if (wide.empty()) return 2;
    names.insert(names.end(), wide.begin(), wide.end());
    names.push_back(0);
  }
  names.push_back(0);
  DROPFILES head = {};
  head.pFiles = sizeof head;
  head.pt = {10, 10};
  head.fWide = TRUE;
  std::vector<char> block(sizeof head + names.size() * sizeof(WCHAR));
  std::memcpy(block.data(), &head, sizeof head);
  std::memcpy(block.data() + sizeof head, names.data(), names.size() * sizeof(WCHAR));
  DWORD pid = 0;
  GetWindowThreadProcessId(frame, &pid);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
  if (!process) return 1;
  void* remote = VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE,
                                PAGE_READWRITE);
  const bool written =
      remote && WriteProcessMemory(process, remote, block.data(), block.size(), nullptr);
  CloseHandle(process);
  if (!written) return 1;
  return PostMessageW(frame, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0) ? 0 : 1;
}

// The frame's active document view, or null.
HWND currentView(HWND frame) {
  HWND client = FindWindowExA(frame, nullptr, "MDIClient", nullptr);
  if (!client) return nullptr;
  DWORD_PTR view = 0;
  if (!SendMessageTimeoutA(client, WM_MDIGETACTIVE, 0, 0, SMTO_ABORTIFHUNG, 5000, &view) || !view)
    return nullptr;
  return reinterpret_cast<HWND>(view);
}

// The title strip of the frame's active document view, or null.
HWND currentStrip(HWND frame) {
  HWND view = currentView(frame);
  return view ? FindWindowExA(view, nullptr, "Text", nullptr) : nullptr;
}

// The view draws in its client area down to the top of its title strip.
int printView(HWND frame) {
  HWND view = currentView(frame);
  if (!view) {
    std::fprintf(stderr, "orlun-testhook: no document view\n");
    return 1;
  }
  RECT r;
  GetClientRect(view, &r);
  long height = r.bottom;
  if (HWND strip = FindWindowExA(view, nullptr, "Text", nullptr)) {
    RECT s;
    GetWindowRect(strip, &s);
    POINT top = {s.left, s.top};
    ScreenToClient(view, &top);
    if (top.y < height) height = top.y;
  }
  POINT origin = {0, 0};
  ClientToScreen(view, &origin);
  std::printf("%ld %ld %ld %ld\n", long(origin.x), long(origin.y), long(r.right), height);
  return 0;
}

BOOL CALLBACK findUnpainted(HWND child, LPARAM data) {
  if (!IsWindowVisible(child) || !GetUpdateRect(child, nullptr, FALSE)) return TRUE;
  *reinterpret_cast<HWND*>(data) = child;
  return FALSE;
}

// A window whose update region is not empty still gets a paint, which may
// draw over what is on the screen now.
int painted(HWND frame) {
  HWND dirty = nullptr;
  EnumChildWindows(frame, findUnpainted, reinterpret_cast<LPARAM>(&dirty));
  if (!dirty) return 0;
  char name[64] = "";
  GetClassNameA(dirty, name, sizeof name);
  std::fprintf(stderr, "orlun-testhook: window %p (%s) waits to be painted\n",
               static_cast<void*>(dirty), name);
  return 1;
}

int printStrip(HWND frame) {
  HWND strip = currentStrip(frame);
  if (!strip) {
    std::fprintf(stderr, "orlun-testhook: no document view with a title strip\n");
    return 1;
  }
  RECT r;
  GetClientRect(strip, &r);
  POINT origin = {0, 0};
  ClientToScreen(strip, &origin);
  std::printf("%ld %ld %ld %ld %d %d\n", long(origin.x), long(origin.y), long(r.right - r.left),
              long(r.bottom - r.top), GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
  return 0;
}

void printColour(const char* name, int index) {
  const COLORREF c = GetSysColor(index);
  std::printf(" %s=%d,%d,%d", name, GetRValue(c), GetGValue(c), GetBValue(c));
}

int printCaption(HWND frame) {
  TITLEBARINFO info = {};
  info.cbSize = sizeof info;
  if (!GetTitleBarInfo(frame, &info)) return 1;
  const RECT& b = info.rcTitleBar;
  std::printf("bar=%ld,%ld,%ld,%ld", long(b.left), long(b.top), long(b.right - b.left),
              long(b.bottom - b.top));
  printColour("active", COLOR_ACTIVECAPTION);
  printColour("activetext", COLOR_CAPTIONTEXT);
  printColour("inactive", COLOR_INACTIVECAPTION);
  printColour("inactivetext", COLOR_INACTIVECAPTIONTEXT);
  printColour("activeend", COLOR_GRADIENTACTIVECAPTION);
  printColour("inactiveend", COLOR_GRADIENTINACTIVECAPTION);
  BOOL gradient = FALSE;
  SystemParametersInfoA(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
  std::printf(" gradient=%d foreground=%d\n", gradient ? 1 : 0, GetForegroundWindow() == frame ? 1 : 0);
  return 0;
}

BOOL CALLBACK addText(HWND child, LPARAM data) {
  // Asked of the control itself: GetWindowText does not ask a window of
  // another process for its text.
  char text[256] = "";
  DWORD_PTR got = 0;
  SendMessageTimeoutA(child, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 5000, &got);
  *reinterpret_cast<std::string*>(data) += std::string("|") + text;
  return TRUE;
}

struct Owned {
  HWND frame;
  int count;
};

BOOL CALLBACK printOwned(HWND w, LPARAM data) {
  auto* o = reinterpret_cast<Owned*>(data);
  if (GetWindow(w, GW_OWNER) != o->frame || !IsWindowVisible(w)) return TRUE;
  RECT r;
  GetClientRect(w, &r);
  POINT origin = {0, 0};
  ClientToScreen(w, &origin);
  char title[256] = "";
  GetWindowTextA(w, title, sizeof title);
  std::string line = title;
  EnumChildWindows(w, addText, reinterpret_cast<LPARAM>(&line));
  std::printf("%ld %ld %ld %ld %s\n", long(origin.x), long(origin.y), long(r.right), long(r.bottom),
              line.c_str());
  ++o->count;
  return TRUE;
}

int printDialogs(HWND frame) {
  Owned o = {frame, 0};
  EnumWindows(printOwned, reinterpret_cast<LPARAM>(&o));
  return 0;
}

// The bar's rectangle as the system gives it; failing that, the band of
// one menu line just above the frame's client area.
int printMenuBar(HWND frame) {
  if (!GetMenu(frame)) {
    std::fprintf(stderr, "orlun-testhook: the frame has no menu bar\n");
    return 1;
  }
  MENUBARINFO info = {};
  info.cbSize = sizeof info;
  RECT r;
  if (GetMenuBarInfo(frame, OBJID_MENU, 0, &info)) {
    r = info.rcBar;
  } else {
    POINT origin = {0, 0};
    ClientToScreen(frame, &origin);
    RECT client;
    GetClientRect(frame, &client);
    r = {origin.x, origin.y - GetSystemMetrics(SM_CYMENU), origin.x + client.right, origin.y};
  }
  std::printf("%ld %ld %ld %ld\n", long(r.left), long(r.top), long(r.right - r.left),
              long(r.bottom - r.top));
  return 0;
}

int printStripText(HWND frame) {
  HWND strip = currentStrip(frame);
  if (!strip) {
    std::fprintf(stderr, "orlun-testhook: no document view with a title strip\n");
    return 1;
  }
  char text[512] = "";
  GetWindowTextA(strip, text, sizeof text);
  std::printf("%s\n", text);
  return 0;
}

int printHelpWindow(void) {
  HWND help = FindWindowA("CtxtHelp", nullptr);
  if (!help || !IsWindowVisible(help)) {
    std::fprintf(stderr, "orlun-testhook: no contextual help window is shown\n");
    return 1;
  }
  RECT r;
  GetClientRect(help, &r);
  POINT origin = {0, 0};
  ClientToScreen(help, &origin);
  char title[256] = "";
  GetWindowTextA(help, title, sizeof title);
  std::printf("%ld %ld %ld %ld\n%s\n", long(origin.x), long(origin.y), long(r.right), long(r.bottom),
              title);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: orlun-testhook close|find|answer yes|no|ok|cancel [TEXT]|shown TEXT|boxes|copydata PATH|command ID|press TITLE TEXT|color R G B|type TEXT|key escape|return|end|backspace|drop PATH...|strip|view|caption|painted|menubar|dialogs|striptext|helpwindow\n");
    return 2;
  }
  if (std::strcmp(argv[1], "answer") == 0 && (argc == 3 || argc == 4))
    return answer(argv[2], argc == 4 ? argv[3] : "ORLUN already launched");
  if (std::strcmp(argv[1], "shown") == 0 && argc == 3) {
    if (findBox(argv[2])) return 0;
    std::fprintf(stderr, "orlun-testhook: no box shows \"%s\"\n", argv[2]);
    return 1;
  }
  if (std::strcmp(argv[1], "boxes") == 0 && argc == 2) return printBoxes();
  if (std::strcmp(argv[1], "press") == 0 && argc == 4) return press(argv[2], argv[3]);
  if (std::strcmp(argv[1], "color") == 0 && argc == 5) return answerColor(argv[2], argv[3], argv[4]);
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
  if (std::strcmp(argv[1], "type") == 0 && argc == 3) return typeText();
  if (std::strcmp(argv[1], "key") == 0 && argc == 3) return pressKey(argv[2]);
  if (std::strcmp(argv[1], "drop") == 0 && argc >= 3) return dropFiles(frame, 2, argc);
  if (std::strcmp(argv[1], "strip") == 0 && argc == 2) return printStrip(frame);
  if (std::strcmp(argv[1], "view") == 0 && argc == 2) return printView(frame);
  if (std::strcmp(argv[1], "caption") == 0 && argc == 2) return printCaption(frame);
  if (std::strcmp(argv[1], "painted") == 0 && argc == 2) return painted(frame);
  if (std::strcmp(argv[1], "menubar") == 0 && argc == 2) return printMenuBar(frame);
  if (std::strcmp(argv[1], "dialogs") == 0 && argc == 2) return printDialogs(frame);
  if (std::strcmp(argv[1], "helpwindow") == 0 && argc == 2) return printHelpWindow();
  if (std::strcmp(argv[1], "striptext") == 0 && argc == 2) return printStripText(frame);
  std::fprintf(stderr, "orlun-testhook: unknown command %s\n", argv[1]);
  return 2;
}
