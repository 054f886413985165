// fakeshell.cpp -- the recording fake shell of the tests.
#include "support/fakeshell.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/shell.h"
#include "geomkern/gk_appl.h"

namespace {

// Stands in for the system side of the core: shell calls are answered from one record in memory,
// so no window, dialog or settings file is touched. makeOps ties the functions here into a table,
// and fakeShellInstall resets the record and hands that table to shellInstall. A typical call logs
// a line through note, then takes its answer from a queue, a map, a plain value or a replaceable
// member. Pure questions, such as the clock or a settings read, leave no line. A test sets its
// answers after installing, since the reset wipes earlier ones.
FakeShell gFake;

// The line is stored before the hook runs, so onLog already finds it in the log. The hook must not
// reset the fake or replace onLog, since that would destroy the function while it is running.
void note(const std::string& line) {
  gFake.log.push_back(line);
  if (gFake.onLog) gFake.onLog(line);
}

// The cast to unsigned char is needed because toupper is undefined for negative values other than
// EOF, which a signed char can hold.
std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Copies the whole text with its terminator or nothing at all: an outSize of 4 takes "abc" but
// refuses "abcd" and leaves the buffer untouched.
bool copyOut(const std::string& s, char* out, int outSize) {
  if (!out || outSize <= 0) return false;
  if (s.size() >= size_t(outSize)) return false;
  std::memcpy(out, s.c_str(), s.size() + 1);
  return true;
}

bool fakePoll(void) {
  if (gFake.input.empty()) return false;
  // The message is logged before it is popped, because popping destroys the string that front()
  // refers to.
  note("poll|" + gFake.input.front());
  gFake.input.pop_front();
  return true;
}
void fakeFlush(void) { note("flush"); }
void fakeWait(int32_t deadline) {
  note("wait|" + std::to_string(deadline));
  // The difference is taken unsigned and then read as signed, so it still works when the clock
  // wraps round. With the clock at 100, a deadline of 150 gives 50 and moves the clock to 150,
  // while a deadline of 90 gives -10 and leaves it, so time never runs back here.
  if (gFake.input.empty() && int32_t(uint32_t(deadline) - uint32_t(gFake.clock)) > 0)
    gFake.clock = deadline;
}
bool fakeInterrupt(void) { return gFake.interrupt; }

int fakeBox(const char* text, const char* caption, unsigned flags) {
  note(std::string("box|") + caption + "|" + text + "|" + std::to_string(flags));
  // With no answer queued, a yes/no question is declined and any other box is confirmed, so a test
  // has to queue a yes explicitly.
  if (gFake.boxAnswers.empty()) return (flags & SHELL_MB_YESNO) ? SHELL_IDNO : SHELL_IDOK;
  int a = gFake.boxAnswers.front();
  gFake.boxAnswers.pop_front();
  return a;
}

int fakeGet(const char* section, const char* key, const char* deflt, char* out, int outSize) {
  // Both parts are upper-cased here and in fakeSet, so lookups ignore case. The default serves
  // only for a missing key; a stored empty value is returned as empty.
  auto it = gFake.settings.find(upper(section) + "/" + upper(key));
  std::string v = it == gFake.settings.end() ? std::string(deflt) : it->second;
  // Unlike copyOut, this cuts a long value to fit: "abcdef" with an outSize of 4 becomes "abc" and
  // the answer is 3. One byte goes to the terminator, so outSize must be at least 1.
  if (v.size() >= size_t(outSize)) v.resize(size_t(outSize) - 1);
  std::memcpy(out, v.c_str(), v.size() + 1);
  return int(v.size());
}
bool fakeSet(const char* section, const char* key, const char* value) {
  // The log keeps the caller's spelling of section and key; only the map key is upper-cased.
  note(std::string("setting|") + section + "|" + key + "|" + value);
  gFake.settings[upper(section) + "/" + upper(key)] = value;
  return true;
}

int32_t fakeClock(void) { return gFake.clock; }

// Wine maps drive Z: to "/"; the fake does the same with strings only.
bool fakeToUnix(const char* dos, char* out, int outSize) {
  std::string s(dos);
  // "Z:\a\b" becomes "/a/b", a path on any other drive is refused, and one without a drive, such
  // as "a\b", only has its slashes turned.
  if (s.size() >= 2 && (s[0] == 'Z' || s[0] == 'z') && s[1] == ':') s = s.substr(2);
  else if (s.size() >= 2 && s[1] == ':') return false;
  std::replace(s.begin(), s.end(), '\\', '/');
  return copyOut(s, out, outSize);
}
bool fakeToDos(const char* unixPath, char* out, int outSize) {
  std::string s(unixPath);
  // Only an absolute path gets the drive: "/a/b" becomes "Z:\a\b", while "a/b" becomes "a\b".
  if (!s.empty() && s[0] == '/') s = "Z:" + s;
  std::replace(s.begin(), s.end(), '/', '\\');
  return copyOut(s, out, outSize);
}

void fakeFatal(const char* text) { note(std::string("fatal|") + text); }
bool fakeProgramPath(char* out, int outSize) { return copyOut(gFake.programPath, out, outSize); }

bool fakePending(void) { return gFake.pendingAnswer ? gFake.pendingAnswer() : gFake.interruptPending; }

// The line is logged before the member is called, so anything the member itself logs comes after
// it.
int fakeCreateView(void) {
  note("view|create");
  return gFake.createView();
}
int fakeCloseView(void) {
  note("view|close");
  return gFake.closeView();
}
int fakeActivateView(WindowRec* window) {
  note(std::string("view|activate|") + (window ? window->name : ""));
  return gFake.activateView(window);
}
void fakeViewDC(void) { note("view|dc"); }
void fakeStripText(const char* text, const char* detail) {
  note(std::string("strip|") + (text ? text : "") + "|" + (detail ? detail : ""));
}
void fakeSetViewName(const char* name) { note(std::string("view|name|") + (name ? name : "")); }
bool fakeStripArea(int* childRight, int* height) { return gFake.stripArea(childRight, height); }
void fakeStripPictures(uint32_t bits) { note("pictures|" + std::to_string(bits)); }

int fakeCreatePalettes(void) {
  note("palettes|create");
  return gFake.createPalettes();
}
void fakeInvalidatePalettes(int32_t kinds) {
  note("palettes|invalidate|" + std::to_string(kinds));
}
int fakeCellSize(uint32_t kinds) { return gFake.paletteCellSize(kinds); }
uint32_t fakeKindsOfPort(intptr_t port) { return gFake.paletteKindsOfPort(port); }
intptr_t fakePortOfKinds(uint32_t kinds) { return gFake.palettePortOfKinds(kinds); }

bool fakePointerAt(int32_t* x, int32_t* y, intptr_t* port) { return gFake.pointerAt(x, y, port); }
void fakeWidgetPicture(Widget* widget, int mode, bool shown) {
  note("widget|picture|" + std::to_string(mode));
  // This member has no default, and calling an empty std::function throws, hence the test. `shown`
  // reaches the member but not the log.
  if (gFake.widgetPicture) gFake.widgetPicture(widget, mode, shown);
}
void fakeWidgetHighlight(Widget*) { note("widget|highlight"); }
void fakeWidgetErase(Widget*) { note("widget|erase"); }
void fakeTooltipAdd(Widget*) { note("tooltip|add"); }
void fakeTooltipRemove(Widget*) { note("tooltip|remove"); }

void* fakeHelpCreate(void) {
  note("help|create");
  return gFake.createHelpWindow();
}
void fakeHelpPlace(void*, int x, int y, int width, int height) {
  note("help|place|" + std::to_string(x) + "|" + std::to_string(y) + "|" + std::to_string(width) +
       "|" + std::to_string(height));
}
void fakeHelpDestroy(void*) { note("help|destroy"); }
void fakeHelpTitle(void*, const char* text) { note(std::string("help|title|") + (text ? text : "")); }
void fakeHelpInvalidate(void*) { note("help|invalidate"); }
bool fakePointerOn(int x, int y, int width, int height) {
  return gFake.pointerOnHelp(x, y, width, height);
}

// The next answer of the file chooser, a new text; null for a cancel.
char* nextChosen(int32_t* filter) {
  if (gFake.chosenPaths.empty()) return nullptr;
  const std::string path = gFake.chosenPaths.front();
  // The entry is popped before it is checked, so an empty path is used up as one cancel and the
  // next dialog gets the next entry.
  gFake.chosenPaths.pop_front();
  if (path.empty()) return nullptr;
  // Written only for a chosen path; a cancel leaves the caller's filter as it was.
  if (filter) *filter = gFake.chosenFilter;
  // The copy comes from malloc and the fake keeps no pointer to it, so it is the caller's to
  // release. If malloc fails, the null result reads as a cancel.
  char* copy = static_cast<char*>(std::malloc(path.size() + 1));
  if (copy) std::memcpy(copy, path.c_str(), path.size() + 1);
  return copy;
}

std::string orDash(const char* s) { return s ? s : "-"; }

// A null list gives empty text whatever n is, while a null entry shows as a dash: {"obj", null}
// gives "obj,-".
std::string joinTexts(int n, const char* const* texts) {
  std::string out;
  for (int i = 0; texts && i < n; ++i) out += (i ? "," : "") + orDash(texts[i]);
  return out;
}

// Each code takes eight hex digits, so 1 and 0x41 give "00000001,00000041". A comma, the digits
// and the terminator need 10 bytes of the buffer.
std::string joinCodes(int n, const uint32_t* codes) {
  std::string out;
  char hex[16];
  for (int i = 0; codes && i < n; ++i) {
    std::snprintf(hex, sizeof hex, "%s%08X", i ? "," : "", unsigned(codes[i]));
    out += hex;
  }
  return out;
}

char* fakeChooseFolder(const char* initial, bool allowUrl) {
  note("file|folder|" + orDash(initial) + "|" + (allowUrl ? "1" : "0"));
  return nextChosen(nullptr);
}

char* fakeOpenFile(const char* initial, int32_t* filter, const char* const* exts,
                   const char* const* names, const uint32_t* creators, const uint32_t* types,
                   bool allowUrl) {
  // `filter` carries the number of filters in and the chosen one out, so the count is read before
  // nextChosen can overwrite it. It must not be null.
  const int n = *filter;
  note("file|open|" + orDash(initial) + "|" + std::to_string(n) + "|" + joinTexts(n, exts) + "|" +
       joinTexts(n, names) + "|" + joinCodes(n, creators) + "|" + joinCodes(n, types) + "|" +
       (allowUrl ? "1" : "0"));
  return nextChosen(filter);
}

char* fakeSaveFile(const char* initial, const char* defaultName, int32_t* filter,
                   const char* const* exts, const char* const* names) {
  const int n = *filter;
  note("file|save|" + orDash(initial) + "|" + orDash(defaultName) + "|" + std::to_string(n) + "|" +
       joinTexts(n, exts) + "|" + joinTexts(n, names));
  return nextChosen(filter);
}

void fakeTrackDrag(void (*function)(void*, int32_t, int32_t, int), void* data) {
  note("drag|" + std::to_string(gFake.dragPath.size()));
  std::pair<int32_t, int32_t> at = gFake.dragStart;
  // The path is copied so that the callback may change or reset the fake without upsetting the
  // loop. A start of (5,5) with path (6,5), (8,5) calls back with (6,5,1), (8,5,1) and (8,5,0); an
  // empty path gives only the release at the start.
  const auto path = gFake.dragPath;
  for (const auto& p : path) {
    at = p;
    function(data, at.first, at.second, 1);
  }
  function(data, at.first, at.second, 0);
}

bool fakeChooseColor(uint8_t rgb[3], uint32_t custom[16]) {
  // The colour is logged first because the member may overwrite rgb with the chosen one.
  note("color|" + std::to_string(rgb[0]) + " " + std::to_string(rgb[1]) + " " + std::to_string(rgb[2]));
  return gFake.chooseColor(rgb, custom);
}

bool fakeOpenWith(const char* program, const char* path) {
  note(std::string("openwith|") + program + "|" + path);
  return gFake.openWithStarts;
}

void fakeShowCursor(bool shown) { note(shown ? "cursor|show" : "cursor|hide"); }

bool fakeOpenSplash(void) {
  note("splash|open");
  return gFake.splashOpens;
}
void fakeCloseSplash(void) { note("splash|close"); }
void fakeShutdown(void) { note("shutdown"); }
void fakeExit(const char* reason, int exitCode, bool atOnce) {
  note(std::string("exit|") + reason + "|" + std::to_string(exitCode) + "|" +
                      (atOnce ? "at once" : "clean"));
  // An onExit that throws leaves through here, and the exit line is already in the log by then.
  // The exit code appears only in that line.
  if (gFake.onExit) gFake.onExit(reason, atOnce);
}

ShellOps makeOps(void) {
  // The braces clear the table, so an entry not assigned below would be a null pointer; a new
  // shell operation needs its line here.
  ShellOps ops{};
  ops.events.pollOne = fakePoll;
  ops.events.flush = fakeFlush;
  ops.events.interruptRequested = fakeInterrupt;
  ops.events.interruptPending = fakePending;
  ops.events.waitInput = fakeWait;
  ops.events.trackDrag = fakeTrackDrag;
  ops.box.show = fakeBox;
  ops.settings.getString = fakeGet;
  ops.settings.setString = fakeSet;
  ops.views.create = fakeCreateView;
  ops.views.close = fakeCloseView;
  ops.views.activate = fakeActivateView;
  ops.views.getDC = fakeViewDC;
  ops.views.setStripText = fakeStripText;
  ops.views.setName = fakeSetViewName;
  ops.views.stripArea = fakeStripArea;
  ops.views.setStripPictures = fakeStripPictures;
  ops.palettes.create = fakeCreatePalettes;
  ops.palettes.invalidate = fakeInvalidatePalettes;
  ops.palettes.cellSize = fakeCellSize;
  ops.palettes.kindsOfPort = fakeKindsOfPort;
  ops.palettes.portOfKinds = fakePortOfKinds;
  ops.widgets.pointerAt = fakePointerAt;
  ops.widgets.drawPicture = fakeWidgetPicture;
  ops.widgets.drawHighlight = fakeWidgetHighlight;
  ops.widgets.eraseHighlight = fakeWidgetErase;
  ops.widgets.addTooltip = fakeTooltipAdd;
  ops.widgets.removeTooltip = fakeTooltipRemove;
  ops.help.create = fakeHelpCreate;
  ops.help.place = fakeHelpPlace;
  ops.help.destroy = fakeHelpDestroy;
  ops.help.setTitle = fakeHelpTitle;
  ops.help.invalidate = fakeHelpInvalidate;
  ops.help.pointerOn = fakePointerOn;
  ops.files.chooseFolder = fakeChooseFolder;
  ops.files.openFile = fakeOpenFile;
  ops.files.saveFile = fakeSaveFile;
  ops.chooseColor = fakeChooseColor;
  ops.openWith = fakeOpenWith;
  ops.showSystemCursor = fakeShowCursor;
  ops.clock = fakeClock;
  ops.toUnixPath = fakeToUnix;
  ops.toDosPath = fakeToDos;
  ops.fatalError = fakeFatal;
  ops.programPath = fakeProgramPath;
  ops.openSplash = fakeOpenSplash;
  ops.closeSplash = fakeCloseSplash;
  ops.shutdown = fakeShutdown;
  ops.exitProcess = fakeExit;
  return ops;
}

}  // namespace

FakeShell& fakeShell() { return gFake; }

// Only the record is replaced. An installed table keeps working, since its functions read gFake at
// each call.
void fakeShellReset() { gFake = FakeShell{}; }

const ShellOps* fakeShellOps() {
  // Built on the first call and kept until the program ends, so the pointer stays valid across
  // resets and repeated installs.
  static const ShellOps ops = makeOps();
  return &ops;
}

void fakeShellInstall() {
  fakeShellReset();
  shellInstall(fakeShellOps());
}

// The lines are copies in logged order, so later calls don't alter the result. An empty prefix
// returns the whole log, and a line shorter than the prefix just doesn't match.
std::vector<std::string> fakeShellLog(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& l : gFake.log)
    if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
  return out;
}
