// The texts that scripts hand to the alert tool and to the message balloon:
// the alert's message cut into labels, the balloon's mark-up parsed and
// drawn.
//
// Input: one byte choosing the tool (bit 0: the balloon, else the alert,
// whose kind is "verbose", "alert" or "ask" by the byte / 2 % 3), then the
// text (up to its first NUL). A text that an option cannot carry (one that
// holds the closing quote pair) is not tried.
// Promises checked: the alert shows the message's first three lines (cut at
// newline, carriage return and "|") in its labels, each the line itself or,
// past 199 bytes, its first 199 bytes less a cut character; Escape ends it
// with its last button's word and leaves no dialog, tool or block behind.
// The balloon ends at once; erased, it leaves the view as black as it was,
// and no block behind.
#include <cstring>
#include <string>
#include <vector>

#include "core/above/balloon.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/windmgr.h"
#include "dialogs/ndlg.h"
#include "fuzz_common.h"
#include "geomkern/gk_mem.h"
#include "support/dlgrecorder.h"
#include "support/rasterdev.h"
#include "support/toolharness.h"

namespace {

// Made once and never closed: the kernel's own statics may be gone by the
// time a destructor would run at the end of the run.
ToolHarness* gHarness = nullptr;

// The text as the option " -name ''text''", or "" when it cannot be carried.
std::string option(const char* name, const std::string& text) {
  char* added = nullptr;
  std::string out;
  if (protoAppendValue(&added, name, PROTO_STRING, text.c_str())) out = added;
  Free(added);
  return out;
}

// The lines a label shows: at most three, each cut to 199 bytes, back to
// the first byte of a character cut there.
std::vector<std::string> expectedLabels(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (lines.size() < 3) {
    const size_t end = text.find_first_of("\n\r|", start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (line.size() > 199) {
      size_t n = 199;
      while (n > 0 && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) --n;
      line.resize(n);
    }
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  lines.resize(3);
  return lines;
}

void alert(ToolHarness& h, int kind, const std::string& text) {
  static const char* const kinds[] = {"verbose", "alert", "ask"};
  static const char* const lastWord[] = {"yes", "no", "cancel"};
  const std::string options = option("text", text);
  if (options.empty()) return;
  dlgRecorder().dialogs.clear();
  h.results.clear();
  h.call(std::string("BREAK -") + kinds[kind] + options);
  FUZZ_CHECK(dlgRecorder().dialogs.size() == 1, "one dialog");
  RecordedDialog& d = *dlgRecorder().dialogs[0];
  const std::vector<std::string> labels = expectedLabels(text);
  for (int k = 0; k < 3; ++k) {
    const RecordedItem* label = d.item(kind + 2 + k);
    FUZZ_CHECK(label && label->value == labels[size_t(k)],
               "label " + std::to_string(k) + ": " + fuzzHex(label ? label->value.data() : "", label ? label->value.size() : 0));
  }
  h.post(EVM_MDLG, NDLG_HIT_CANCEL);
  FUZZ_CHECK(h.contexts() == 1, "the alert ended");
  FUZZ_CHECK(h.results.size() == 1 && h.results[0].text == lastWord[kind], "its last button");
  FUZZ_CHECK(d.destroyed, "its dialog destroyed");
}

void balloon(ToolHarness& h, const std::string& text) {
  const std::string options = option("text", text);
  if (options.empty()) return;
  DevDC view = static_cast<DevDC>(h.window()->drawDC);
  rasterFill(view, 0);
  h.call("balloon" + options);
  FUZZ_CHECK(h.contexts() == 1, "the balloon ended at once");
  FUZZ_CHECK(balloonShown(), "a text is shown");
  h.call("balloon -erase");
  FUZZ_CHECK(!balloonShown(), "erased");
  FUZZ_CHECK(rasterCountOther(view, 0) == 0, "the view black again");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("alert");
  gHarness = new ToolHarness();
  dlgRecorderInstall();
  ndlgOpenDialogManager();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string text = raw.substr(0, raw.find('\0'));
  KernelCounts counts;
  if (data[0] & 1)
    balloon(*gHarness, text);
  else
    alert(*gHarness, (data[0] >> 1) % 3, text);
  gHarness->results.clear();
  gHarness->calls.clear();
  counts.check("after the tool");
  fuzzTakeBoxes();
  return 0;
}
