// newpopup (script/script_popup.cpp): the words of a script's popup list.
//
// Input: the command's words after its name, each up to a NUL (at most
// twelve), handed to the command whole.
// Promises checked: the command succeeds exactly when its words are three
// pairs of "-place WxH", "-check N" and "-align left|right" in any order,
// each once, then "-list" and a Tcl list; then it shows one popup of the
// list's elements, at the point, checked and aligned as asked, and answers
// an empty result; otherwise it shows nothing and answers "wrong args in:"
// with its words.
#include <tcl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/ndlg.h"
#include "dialogs/ndlg_backend.h"
#include "fuzz_common.h"
#include "script/script_cmds.h"

namespace {

struct Shown {
  int32_t check;
  std::vector<std::string> texts;
  NdlgPoint at;
  bool right;
  bool keep;
};
std::vector<Shown> gShown;

void track(int32_t check, char** texts, NdlgPoint at, bool right, const uint32_t* keep) {
  Shown s{check, {}, at, right, keep != nullptr};
  for (char** t = texts; t && *t; ++t) s.texts.emplace_back(*t);
  gShown.push_back(s);
}

Tcl_Interp* gInterp = nullptr;

// What the words should give, read independently: false for a refusal.
bool expected(const std::vector<std::string>& w, Shown* out) {
  if (w.size() != 8 || w[6] != "-list") return false;
  bool place = false, check = false, align = false;
  for (size_t i = 0; i < 6; i += 2) {
    const std::string& v = w[i + 1];
    if (w[i] == "-place" && !place) {
      place = std::sscanf(v.c_str(), "%dx%d", &out->at.x, &out->at.y) == 2;
      if (!place) return false;
    } else if (w[i] == "-check" && !check) {
      check = std::sscanf(v.c_str(), "%d", &out->check) == 1;
      if (!check) return false;
    } else if (w[i] == "-align" && !align && (v == "left" || v == "right")) {
      align = true;
      out->right = v == "right";
    } else {
      return false;
    }
  }
  int n = 0;
  const char** items = nullptr;
  if (Tcl_SplitList(nullptr, w[7].c_str(), &n, &items) != TCL_OK) return false;
  for (int i = 0; i < n; ++i) out->texts.emplace_back(items[i]);
  Tcl_Free(reinterpret_cast<char*>(items));
  out->keep = false;
  return true;
}

void writeSeeds() {
  auto seed = [](const char* name, std::initializer_list<const char*> words) {
    std::string bytes;
    for (const char* w : words) bytes += std::string(w) + '\0';
    fuzzWriteSeed(name, bytes);
  };
  seed("well_formed", {"-place", "10x20", "-check", "2", "-align", "right", "-list", "a b {c d}"});
  seed("other_order", {"-align", "left", "-place", "-3x4", "-check", "0", "-list", ""});
  seed("list_only", {"-list", "a b"});
  seed("twice", {"-place", "1x2", "-place", "1x2", "-align", "left", "-list", "a"});
  seed("bad_list", {"-place", "1x2", "-check", "1", "-align", "left", "-list", "a {b"});
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (fuzzSeedFolder()) writeSeeds();
  gInterp = Tcl_CreateInterp();
  Tcl_CreateCommand(gInterp, "newpopup", scriptNewPopupCmd, nullptr, nullptr);
  NdlgBackend b = {};
  b.trackPopupList = track;
  ndlgSetBackend(&b);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words;
  const char* p = reinterpret_cast<const char*>(data);
  const char* end = p + size;
  while (p < end && words.size() < 12) {
    const char* q = static_cast<const char*>(std::memchr(p, 0, size_t(end - p)));
    if (!q) q = end;
    words.emplace_back(p, size_t(q - p));
    p = q < end ? q + 1 : q;
  }
  std::vector<const char*> argv = {"newpopup"};
  for (const std::string& w : words) argv.push_back(w.c_str());
  gShown.clear();
  const int r = scriptNewPopupCmd(nullptr, gInterp, int(argv.size()), argv.data());
  const std::string result = Tcl_GetStringResult(gInterp);
  Shown want{};
  const bool ok = expected(words, &want);
  FUZZ_CHECK((r == TCL_OK) == ok, std::string("newpopup answered ") + (r == TCL_OK ? "OK" : "an error") +
                                      ": " + result);
  if (ok) {
    FUZZ_CHECK(result.empty() && gShown.size() == 1, "one popup and no result");
    const Shown& s = gShown[0];
    FUZZ_CHECK(s.check == want.check && s.texts == want.texts && s.at.x == want.at.x &&
                   s.at.y == want.at.y && s.right == want.right && !s.keep,
               "the popup shown differs");
  } else {
    FUZZ_CHECK(gShown.empty() && result.rfind("wrong args in:\nnewpopup", 0) == 0,
               "refused without the argument error: " + result);
  }
  Tcl_ResetResult(gInterp);
  return 0;
}
