// filedialog.cpp -- the file-dialog tool `filedialog`: the script road to the
// common dialogs. It asks the user for a file to open, a name to save under
// or a folder, and ends at once with the answer:
//
//   filedialog -save -ext ''.x|.3ds'' -name ''Orlun|3D Studio''
//     -> " -file ''/scenes/a.x'' -format 0"
//
// "file" is the chosen path (a folder ends in "/"), "format" the number of
// the chosen filter, from 0 (not for a folder). A cancelled dialog gives an
// empty result. The filter lists "ext", "name", "creator" and "type" are
// split at "|" and must be of one length.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/shell.h"
#include "core/toolreg.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "tools/tools.h"
#include "uibase/uibase.h"

namespace {

constexpr int32_t kWrongArgs = msgId(43, MSG_CAT_NEWMSG);  // "Wrongs args"

// The lists in the order whose first given sets the filter count.
enum { kExt, kName, kCreator, kType, kListCount };
const char* const kListOptions[kListCount] = {"ext", "name", "creator", "type"};

struct Request {
  std::vector<std::string> lists[kListCount];
  bool given[kListCount] = {};
  int count = 0;  // filters
};

// The words of a list, split at "|"; two bars in a row hold an empty word.
std::vector<std::string> splitAtBars(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
    words.push_back(text.substr(start, bar - start));
  words.push_back(text.substr(start));
  return words;
}

// A creator or file-type word: its four bytes in text order, or 0 for a word
// of another length.
uint32_t codeOf(const std::string& word) {
  if (word.size() != 4) return 0;
  uint32_t code = 0;
  for (char c : word) code = (code << 8) | uint8_t(c);
  return code;
}

// A string option as a copy; false when it is not given.
bool stringOption(const char* options, const char* name, std::string* out) {
  char* value = nullptr;
  if (!protoMatch(options, name, PROTO_STRING, &value)) return false;
  *out = value ? value : "";
  Free(value);
  return true;
}

// The lists given; false when one differs in length from the first. Lists
// not given are empty words, one a filter.
bool readLists(const char* options, Request* r) {
  bool counted = false;
  for (int i = 0; i < kListCount; ++i) {
    std::string text;
    if (!stringOption(options, kListOptions[i], &text)) continue;
    r->given[i] = true;
    r->lists[i] = splitAtBars(text);
    if (!counted) r->count = int(r->lists[i].size());
    else if (int(r->lists[i].size()) != r->count) return false;
    counted = true;
  }
  for (auto& list : r->lists) list.resize(size_t(r->count));
  return true;
}

std::vector<const char*> texts(const std::vector<std::string>& words) {
  std::vector<const char*> out;
  for (const std::string& w : words) out.push_back(w.c_str());
  return out;
}

std::vector<uint32_t> codes(const std::vector<std::string>& words) {
  std::vector<uint32_t> out;
  for (const std::string& w : words) out.push_back(codeOf(w));
  return out;
}

// Runs the one dialog the options ask for and ends the tool with its
// answer. 2, with NEWMSG 43 as the error, without a mode or with lists of
// unequal length.
int ask(const char* options) {
  const bool open = protoMatchOption(options, "open");
  const bool save = protoMatchOption(options, "save");
  const bool folder = protoMatchOption(options, "getdir");
  Request r;
  if ((!open && !save && !folder) || !readLists(options, &r)) {
    errSetError(kWrongArgs);
    return 2;
  }
  const bool url = protoMatchOption(options, "url");
  std::string defName, defPath;
  const bool hasName = stringOption(options, "defname", &defName);
  const bool hasPath = stringOption(options, "defpath", &defPath);
  const char* initial = hasPath ? defPath.c_str() : nullptr;

  const std::vector<const char*> exts = texts(r.lists[kExt]), names = texts(r.lists[kName]);
  const std::vector<uint32_t> creators = codes(r.lists[kCreator]), types = codes(r.lists[kType]);
  // The count goes in, the chosen filter's number comes back.
  int32_t filter = r.count;
  shellShowSystemCursor(true);
  char* path = nullptr;
  const char* name = hasName ? defName.c_str() : nullptr;
  if (open)
    path = shellOpenFile(initial, &filter, exts.data(), names.data(), creators.data(), types.data(),
                         url);
  else if (save)
    path = shellSaveFile(initial, name, &filter, exts.data(), names.data());
  else
    path = shellChooseFolder(initial, url);
  shellShowSystemCursor(false);

  if (path) {
    // A path the option text cannot carry (two single quotes in a row)
    // answers nothing, as a cancel does.
    if (protoAppendResult("file", PROTO_STRING, path) && (open || save))
      protoAppendResult("format", PROTO_INT, &filter);
    std::free(path);
  }
  protoReturn();
  return 0;
}

}  // namespace

int toolFileDialog(FourCC message, void**, intptr_t argument) {
  if (message != EVM_OPEN) return 0;
  const auto* call = reinterpret_cast<const ToolMessage*>(argument);
  return ask(protoGetResult(call));
}

const ToolRow toolFileDialogRow = {UI_SLOT_FILEDIALOG, toolFileDialog, EXT_KIND_PALETTE,
                                   TOOL_NO_ICON, 0};
