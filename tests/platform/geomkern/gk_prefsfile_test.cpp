// Settings files of the preferences folder: exact sizes, damaged files and
// atomic saves, in a temporary data folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_prefsfile.h"
#include "support/tempfolder.h"

namespace fs = std::filesystem;

namespace {

// Writes small files into a temporary data folder, passes their names to the load and save calls,
// and compares what comes back with the bytes on disk. The fixture opens the folder and zeroes the
// defaults counter before each test, and fillDefaults raises that counter, so a test can tell
// whether a load fell back on defaults. The blocks the loaders hand out are released here with
// FreeSafe.
int gDefaultsCalls = 0;
int fillDefaults(void* record) {
  ++gDefaultsCalls;
  static_cast<unsigned char*>(record)[0] = 0xD0;  // only the first byte
  return 1;
}

struct PrefsFile : ::testing::Test, TempDataFolder {
  void SetUp() override {
    ASSERT_TRUE(openDataFolder("prefsfile"));
    gDefaultsCalls = 0;
  }
  void TearDown() override { closeDataFolder(); }
};

// A count file: the count, then count records of recordSize bytes (each byte
// its record's number), in the machine's order.
std::vector<unsigned char> countFile(int32_t count, size_t recordSize, size_t records) {
  std::vector<unsigned char> b(4 + recordSize * records);
  std::memcpy(b.data(), &count, 4);
  for (size_t i = 0; i < records; ++i) std::memset(&b[4 + i * recordSize], int(i + 1), recordSize);
  return b;
}

}  // namespace

TEST_F(PrefsFile, OnlyAFileOfExactlyTheSizeFillsTheRecord) {
  write("exact.30", std::vector<unsigned char>(8, 0x11));
  write("short.30", std::vector<unsigned char>(7, 0x11));
  write("long.30", std::vector<unsigned char>(9, 0x11));
  struct Case {
    const char* name;
    bool read;
  } cases[] = {{"exact.30", true}, {"short.30", false}, {"long.30", false}, {"missing.30", false}};
  for (const Case& c : cases) {
    // 0x77 occurs neither in the files (0x11) nor in the defaults (0xD0 and 0), so a byte that
    // still holds it was not written.
    unsigned char rec[8];
    std::memset(rec, 0x77, sizeof rec);
    gDefaultsCalls = 0;
    EXPECT_EQ(ioGetPrefsFile(c.name, 8, rec, fillDefaults), c.read) << c.name;
    if (c.read) {
      EXPECT_EQ(gDefaultsCalls, 0);
      EXPECT_EQ(rec[7], 0x11);
    } else {
      EXPECT_EQ(gDefaultsCalls, 1) << c.name;
      EXPECT_EQ(rec[0], 0xD0);
      EXPECT_EQ(rec[7], 0) << "defaults start from a zero-filled record";
    }
    std::memset(rec, 0x77, sizeof rec);
    ioGetPrefsFile(c.name, 8, rec, nullptr);
    if (!c.read) {
      EXPECT_EQ(rec[0], 0x77) << "no defaults: the buffer is kept";
    }
  }
}

TEST_F(PrefsFile, SaveReplacesTheFileWhole) {
  std::vector<unsigned char> first(2080, 0xAA), second(2080, 0xBB);
  ASSERT_TRUE(ioSavePrefsFile("prefs.30", first.size(), first.data()));
  ASSERT_TRUE(ioSavePrefsFile("prefs.30", second.size(), second.data()));
  EXPECT_EQ(read("prefs.30"), second);
  std::vector<unsigned char> back(2080);
  EXPECT_TRUE(ioGetPrefsFile("prefs.30", back.size(), back.data(), nullptr));
  EXPECT_EQ(back, second);
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename(), "prefs.30") << "left behind";
}

TEST_F(PrefsFile, AFailedSaveLeavesTheOldFile) {
  std::vector<unsigned char> old(16, 0x01), fresh(16, 0x02);
  ASSERT_TRUE(ioSavePrefsFile("bind.30", old.size(), old.data()));
  fs::create_directory(dir / "bind.30.tmp");  // the temporary file cannot be made
  EXPECT_FALSE(ioSavePrefsFile("bind.30", fresh.size(), fresh.data()));
  EXPECT_EQ(read("bind.30"), old);
  // Frees the temporary name again, so the refusals below cannot fail merely because that name is
  // blocked.
  fs::remove(dir / "bind.30.tmp");

  EXPECT_FALSE(ioSavePrefsFile("../escape.30", fresh.size(), fresh.data()));
  EXPECT_FALSE(ioSavePrefsFile("bind.30", 0, fresh.data()));
  EXPECT_FALSE(ioSavePrefsFile("bind.30", 16, nullptr));
  VARNPATH[0] = 0;  // no data folder yet
  EXPECT_FALSE(ioSavePrefsFile("bind.30", fresh.size(), fresh.data()));
  // With an empty folder path the bare name would resolve against the working directory, which is
  // where this relative lookup goes.
  EXPECT_FALSE(fs::exists("bind.30"));
}

TEST_F(PrefsFile, CountFilesAreCheckedBeforeTheyAreHandedOut) {
  write("iotool.30", countFile(3, 56, 3));
  write("empty.30", countFile(0, 56, 0));
  // The count promises 3 records, 172 bytes with the count, but the file has 4 + 2 * 56 = 116. Its
  // 112 record bytes do not divide by 3 either, so it can be refused without knowing the record
  // size.
  write("truncated.30", countFile(3, 56, 2));
  write("negative.30", countFile(-1, 56, 1));
  write("tiny.30", {1, 0});
  write("ragged.30", [] { auto b = countFile(2, 56, 2); b.push_back(0); return b; }());

  int32_t count = -1;
  void* block = ioLoadPrefsRecords("iotool.30", 56, &count);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(count, 3);
  // Record 2 starts at 4 + 2 * 56 = 116 and its last byte is 171, the end of the 172-byte file.
  // countFile filled it with 2 + 1 = 3.
  EXPECT_EQ(static_cast<unsigned char*>(block)[4 + 2 * 56 + 55], 3);
  FreeSafe(block);
  block = ioLoadPrefsFile("iotool.30");
  ASSERT_NE(block, nullptr);
  FreeSafe(block);
  // No records is still a valid file: the result is a block to free and a count of 0, while null
  // means refused.
  block = ioLoadPrefsRecords("empty.30", 56, &count);
  EXPECT_NE(block, nullptr);
  EXPECT_EQ(count, 0);
  FreeSafe(block);

  // Three records of 60 bytes would need 184 bytes with the count, and the file has 172.
  EXPECT_EQ(ioLoadPrefsRecords("iotool.30", 60, &count), nullptr) << "wrong record size";
  EXPECT_EQ(count, 0);
  for (const char* bad : {"truncated.30", "negative.30", "tiny.30", "missing.30"}) {
    EXPECT_EQ(ioLoadPrefsFile(bad), nullptr) << bad;
    EXPECT_EQ(ioLoadPrefsRecords(bad, 56, &count), nullptr) << bad;
  }
  EXPECT_EQ(ioLoadPrefsFile("ragged.30"), nullptr) << "113 bytes cannot be 2 records";
}
