// fuzz_common.cpp -- the harnesses' shared checks, counts and data folder.
#include "fuzz_common.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "support/dlgrecorder.h"
#include "support/fakeshell.h"
#include "support/rasterdev.h"
#include "support/tempfolder.h"

namespace {

// Set once by fuzzSetUp; a non-null pointer also marks the set-up as done.
std::unique_ptr<TempDataFolder> gFolder;
std::string gFolderText;

// Runs at a normal exit only: the abort in fuzzFail skips exit handlers, so a broken promise
// leaves the folder on disk.
void removeFolder() { gFolder.reset(); }

}  // namespace

void fuzzFail(const char* file, int line, const char* what, const std::string& detail) {
  std::fprintf(stderr, "\n%s:%d: broken promise: %s\n  %s\n", file, line, what, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

KernelCounts::KernelCounts() : blocks(garbyLiveBlocks()), handles(gkHandleLiveCount()) {}

// Equality is asked, so a block freed once too often fails just as a leaked one does.
void KernelCounts::check(const char* where) const {
  const size_t b = garbyLiveBlocks(), h = gkHandleLiveCount();
  FUZZ_CHECK(b == blocks, std::string(where) + ": live blocks " + std::to_string(blocks) +
                              " before, " + std::to_string(b) + " after");
  FUZZ_CHECK(h == handles, std::string(where) + ": live handles " + std::to_string(handles) +
                               " before, " + std::to_string(h) + " after");
}

const std::string& fuzzSetUp(const char* tag) {
  // A second call ignores its tag and returns the first folder.
  if (gFolder) return gFolderText;
  fakeShellInstall();
  rasterInstall();
  dlgRecorderInstall();
  gFolder = std::make_unique<TempDataFolder>();
  if (!gFolder->openDataFolder(tag)) {
    std::fprintf(stderr, "cannot make a data folder\n");
    std::exit(2);
  }
  std::atexit(removeFolder);
  gFolderText = gFolder->dir.string() + "/";
  return gFolderText;
}

void fuzzWriteFile(const char* name, const void* data, size_t size) {
  const std::string path = gFolderText + name;
  if (!data) {
    std::remove(path.c_str());
    return;
  }
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // a reader opens the file.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(static_cast<const char*>(data), std::streamsize(size));
}

std::string fuzzReadFile(const char* name) {
  std::ifstream in(gFolderText + name, std::ios::binary);
  // A stream that failed to open yields no characters, so a missing file and an empty one look
  // alike here; fuzzFileExists tells them apart.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fuzzFileExists(const char* name) {
  std::ifstream in(gFolderText + name, std::ios::binary);
  return bool(in);
}

int fuzzTakeBoxes(void) {
  int n = 0;
  for (const std::string& line : fakeShell().log)
    if (line.compare(0, 4, "box|") == 0) ++n;
  // Drops the whole log, not just the box lines, so other entries must be read before this call.
  fakeShell().log.clear();
  return n;
}

bool fuzzSeedFolder(void) {
  const char* dir = std::getenv("ORLUN_FUZZ_SEEDS");
  // A variable set to nothing counts as unset. fuzzWriteSeed doesn't test it again, so call this
  // first.
  return dir && *dir;
}

void fuzzWriteSeed(const char* name, const std::string& bytes) {
  const std::string path = std::string(std::getenv("ORLUN_FUZZ_SEEDS")) + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), std::streamsize(bytes.size()));
}

void fuzzSeedsDone(void) { std::exit(0); }

std::string fuzzHex(const void* data, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  const auto* p = static_cast<const unsigned char*>(data);
  // Shows at most 256 bytes, two digits each, high half first: 0x3f gives "3f".
  for (size_t i = 0; i < size && i < 256; ++i) {
    out += kDigits[p[i] >> 4];
    out += kDigits[p[i] & 15];
  }
  if (size > 256) out += "...";
  return out;
}
