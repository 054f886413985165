// fakeshell.cpp -- the recording fake shell of the tests.
#include "support/fakeshell.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/shell.h"

namespace {

FakeShell gFake;

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool copyOut(const std::string& s, char* out, int outSize) {
  if (!out || outSize <= 0) return false;
  if (s.size() >= size_t(outSize)) return false;
  std::memcpy(out, s.c_str(), s.size() + 1);
  return true;
}

bool fakePoll(void) {
  if (gFake.input.empty()) return false;
  gFake.log.push_back("poll|" + gFake.input.front());
  gFake.input.pop_front();
  return true;
}
void fakeFlush(void) { gFake.log.push_back("flush"); }
void fakeWait(int32_t deadline) {
  gFake.log.push_back("wait|" + std::to_string(deadline));
  if (gFake.input.empty() && int32_t(uint32_t(deadline) - uint32_t(gFake.clock)) > 0)
    gFake.clock = deadline;
}
bool fakeInterrupt(void) { return gFake.interrupt; }

int fakeBox(const char* text, const char* caption, unsigned flags) {
  gFake.log.push_back(std::string("box|") + caption + "|" + text + "|" + std::to_string(flags));
  if (gFake.boxAnswers.empty()) return (flags & SHELL_MB_YESNO) ? SHELL_IDNO : SHELL_IDOK;
  int a = gFake.boxAnswers.front();
  gFake.boxAnswers.pop_front();
  return a;
}

int fakeGet(const char* section, const char* key, const char* deflt, char* out, int outSize) {
  auto it = gFake.settings.find(upper(section) + "/" + upper(key));
  std::string v = it == gFake.settings.end() ? std::string(deflt) : it->second;
  if (v.size() >= size_t(outSize)) v.resize(size_t(outSize) - 1);
  std::memcpy(out, v.c_str(), v.size() + 1);
  return int(v.size());
}
bool fakeSet(const char* section, const char* key, const char* value) {
  gFake.log.push_back(std::string("setting|") + section + "|" + key + "|" + value);
  gFake.settings[upper(section) + "/" + upper(key)] = value;
  return true;
}

int32_t fakeClock(void) { return gFake.clock; }

// Wine maps drive Z: to "/"; the fake does the same with strings only.
bool fakeToUnix(const char* dos, char* out, int outSize) {
  std::string s(dos);
  if (s.size() >= 2 && (s[0] == 'Z' || s[0] == 'z') && s[1] == ':') s = s.substr(2);
  else if (s.size() >= 2 && s[1] == ':') return false;
  std::replace(s.begin(), s.end(), '\\', '/');
  return copyOut(s, out, outSize);
}
bool fakeToDos(const char* unixPath, char* out, int outSize) {
  std::string s(unixPath);
  if (!s.empty() && s[0] == '/') s = "Z:" + s;
  std::replace(s.begin(), s.end(), '/', '\\');
  return copyOut(s, out, outSize);
}

void fakeFatal(const char* text) { gFake.log.push_back(std::string("fatal|") + text); }
bool fakeProgramPath(char* out, int outSize) { return copyOut(gFake.programPath, out, outSize); }

}  // namespace

FakeShell& fakeShell() { return gFake; }

void fakeShellInstall() {
  gFake = FakeShell{};
  ShellOps ops{};
  ops.events.pollOne = fakePoll;
  ops.events.flush = fakeFlush;
  ops.events.interruptRequested = fakeInterrupt;
  ops.events.waitInput = fakeWait;
  ops.box.show = fakeBox;
  ops.settings.getString = fakeGet;
  ops.settings.setString = fakeSet;
  ops.clock = fakeClock;
  ops.toUnixPath = fakeToUnix;
  ops.toDosPath = fakeToDos;
  ops.fatalError = fakeFatal;
  ops.programPath = fakeProgramPath;
  shellInstall(&ops);
}

std::vector<std::string> fakeShellLog(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& l : gFake.log)
    if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
  return out;
}
