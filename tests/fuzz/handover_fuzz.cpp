// Handing a file to the running program: a second start names the file of
// its command line (ui/shell/winargs), the running one reads the block it
// receives (winReadHandover) and opens the file as one named on its own
// command line, with a command for the import tool (applOpenWithTool).
//
// Input: a byte choosing the tag and the room the reader gets, then the
// received block; up to its first NUL it is also the second start's
// command line.
// Promises checked: a block is taken only with our tag, as one terminated
// absolute path that fits, and otherwise leaves an empty text; the path a
// second start sends is taken whole when it is absolute and fits; a tool
// whose extension matches queues "name -open ''path''", which a real Tcl
// interpreter runs as exactly those words, the path coming back from its
// option; any other tool, or a path the option syntax cannot carry, queues
// nothing.
#include <cstring>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/protocol.h"
#include "core/shell.h"
#include "core/toolreg.h"
#include "fuzz_common.h"
#include "fuzz_tcl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "support/fakes/script.h"
#include "ui/shell/winargs.h"
#include "ui/shell/winstart.h"

namespace {

ApplRecord gAppl;
std::vector<std::string> gQueued;

int tool(FourCC, void**, intptr_t) { return 0; }
void queue(const char* command) { gQueued.push_back(command); }

bool toUnixAbsolute(const char* dos, char* out, int outSize) {
  std::string s(dos);
  if (s.size() >= 2 && s[1] == ':') s = s.substr(2);
  for (char& c : s)
    if (c == '\\') c = '/';
  if (s.empty() || s[0] != '/') s = "/home/user/" + s;
  if (s.size() >= size_t(outSize)) return false;
  std::memcpy(out, s.c_str(), s.size() + 1);
  return true;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

bool carried(const std::string& path) {
  for (size_t q = path.find('\''); q != std::string::npos; q = path.find('\'', q + 1)) {
    size_t j = q + 1;
    while (j < path.size() && path[j] == ' ') ++j;
    if (j == path.size() || path[j] == '\'') return false;
  }
  return true;
}

// Opens a received path as the 'ARGS' walk does, with one import tool and
// one export tool.
void checkOpen(const std::string& path) {
  gQueued.clear();
  ToolDescriptor* exporter = extFindToolByName("stl");
  FUZZ_CHECK(!applOpenWithTool(exporter, const_cast<char*>(path.c_str())), "an export tool opened a file");
  ToolDescriptor* importer = extFindToolByName("obj");
  const bool opened = applOpenWithTool(importer, const_cast<char*>(path.c_str()));
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  const size_t name = slash == std::string::npos ? 0 : slash + 1;
  const bool match = dot != std::string::npos && dot > name && lower(path.substr(dot)) == ".obj";
  FUZZ_CHECK(opened == (match && carried(path)), "\"" + path + "\" was " + (opened ? "" : "not ") + "opened");
  FUZZ_CHECK(gQueued.size() == (opened ? 1u : 0u), "commands queued for one file");
  if (!opened) return;
  std::vector<std::vector<std::string>> commands;
  FUZZ_CHECK(fuzzTclCommands(gQueued[0], &commands), "Tcl refuses " + gQueued[0]);
  const std::vector<std::string> words = {"obj", "-open", "''" + path + "''"};
  FUZZ_CHECK(commands == std::vector<std::vector<std::string>>{words}, "Tcl runs otherwise: " + gQueued[0]);
  char* back = nullptr;
  const std::string option = "-open " + words[2];
  FUZZ_CHECK(protoMatch(option.c_str(), "open", PROTO_STRING, &back) && back == path,
             "the path does not come back from " + option);
  Free(back);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-handover");
  ShellOps ops = *shellOps();
  ops.toUnixPath = toUnixAbsolute;
  shellInstall(&ops);
  fakeScript().scriptQueueCommand = queue;
  gOrlun = &gAppl;
  extInitTables();
  extAddIOTool("obj", tool, EXT_KIND_IMPORT, nullptr, 0, ".obj", 0, 0, nullptr);
  extAddIOTool("stl", tool, EXT_KIND_EXPORT, nullptr, 0, ".obj", 0, 0, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint32_t tag = (data[0] & 1) ? WIN_HANDOVER_TAG : uint32_t(data[0]) << 8;
  const int room = (data[0] & 2) ? int(data[0] >> 2) : GK_PATH_MAX;
  const char* block = reinterpret_cast<const char*>(data + 1);
  const size_t length = size - 1;
  KernelCounts counts;

  // The received block.
  std::vector<char> out(size_t(room) + 1, 'z');
  const bool taken = winReadHandover(tag, length ? block : nullptr, length, out.data(), room);
  const bool good = tag == WIN_HANDOVER_TAG && length >= 2 && length <= size_t(room) &&
                    std::memchr(block, 0, length) == block + length - 1 && block[0] == '/';
  FUZZ_CHECK(taken == good, std::string("a block was ") + (taken ? "taken" : "refused"));
  if (room > 0) FUZZ_CHECK(taken ? std::memcmp(out.data(), block, length) == 0 : out[0] == 0,
                           "what the reader wrote");
  if (taken) checkOpen(block);

  // What a second start with this command line sends, and the running
  // program takes.
  const std::string line(block, strnlen(block, length));
  int count = 0;
  char** args = nullptr;
  winSplitCommandLine(line.c_str(), &count, &args);
  const int file = winLastFileArgument(count, args);
  if (file >= 0) {
    const std::string sent = args[file];
    char received[GK_PATH_MAX];
    const bool ok = winReadHandover(WIN_HANDOVER_TAG, sent.c_str(), sent.size() + 1, received,
                                    int(sizeof received));
    FUZZ_CHECK(ok == (sent[0] == '/' && sent.size() < sizeof received),
               "the running program " + std::string(ok ? "took" : "refused") + " \"" + sent + "\"");
    if (ok) {
      FUZZ_CHECK(sent == received, "the path received differs from the one sent");
      checkOpen(received);
    }
  }
  winFreeArguments(args);
  counts.check("handover");
  return 0;
}
