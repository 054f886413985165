// fuzz_common.h -- what the fuzz harnesses share: a check that stops the run
// with a message (libFuzzer then keeps the input that broke the promise), the
// kernel's live counts, the fake shell and a private data folder.
#ifndef TESTS_FUZZ_FUZZ_COMMON_H
#define TESTS_FUZZ_FUZZ_COMMON_H

#include <cstddef>
#include <cstdint>
#include <string>

// Stops the run when cond is false: prints where, what and the detail, then
// aborts, which libFuzzer reports as a crash with the input saved.
#define FUZZ_CHECK(cond, detail)                                           \
  do {                                                                     \
    if (!(cond)) fuzzFail(__FILE__, __LINE__, #cond, std::string(detail)); \
  } while (0)

[[noreturn]] void fuzzFail(const char* file, int line, const char* what, const std::string& detail);

// The kernel's live blocks and handles when it was made; check() stops the
// run when either count differs now.
struct KernelCounts {
  size_t blocks;
  size_t handles;
  KernelCounts();
  void check(const char* where) const;
};

// Once per run: installs the fake shell, the raster test device and the
// recording dialog backend (the seams start empty, as the wiring fills
// them), and points VARNPATH at a fresh data folder, removed when the run
// ends. Returns the folder, ending in "/".
const std::string& fuzzSetUp(const char* tag);

// Writes the bytes as the named file of the data folder, replacing it
// (empty bytes still make the file); removes it for a null data.
void fuzzWriteFile(const char* name, const void* data, size_t size);
// The file's bytes; empty when it is missing.
std::string fuzzReadFile(const char* name);
bool fuzzFileExists(const char* name);

// The message boxes shown since the last call (the fake shell's log is
// emptied, so it never grows over a run).
int fuzzTakeBoxes(void);

// Seeds made by the program's own writers: when ORLUN_FUZZ_SEEDS names a
// folder, a harness's LLVMFuzzerInitialize writes its seed files there
// (fuzzWriteSeed) and ends the run (fuzzSeedsDone). fuzzSeedFolder answers
// false, and the harness fuzzes, when the variable is not set.
bool fuzzSeedFolder(void);
void fuzzWriteSeed(const char* name, const std::string& bytes);
[[noreturn]] void fuzzSeedsDone(void);

// Hex of a byte text, for messages.
std::string fuzzHex(const void* data, size_t size);

#endif
