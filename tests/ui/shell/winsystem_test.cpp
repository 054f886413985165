// Tests of the system check, the settings file's language key and the
// reading of a file handed over by a second start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/prefs.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_rsrc.h"
#include "support/fakeshell.h"
#include "ui/shell/winstart.h"

namespace {

TEST(WinSystem, DecodesTheVersionWord) {
  struct Case {
    uint32_t version;
    int kind;
  };
  const Case cases[] = {
      {0x80000003u, WIN_SYSTEM_WIN32S}, {0x80000004u, WIN_SYSTEM_95},
      {0xC0000A04u, WIN_SYSTEM_95},     {0x00000003u, WIN_SYSTEM_NT3},
      {0x05650004u, WIN_SYSTEM_NT},     {0x23F00206u, WIN_SYSTEM_NT},  // Wine's answer
  };
  for (const Case& c : cases)
    EXPECT_EQ(winSystemKindOf(c.version), c.kind) << std::hex << c.version;
}

TEST(WinSystem, ReadsAndWritesTheLanguageKey) {
  fakeShellInstall();
  EXPECT_EQ(winReadLanguage(), 0);  // no key
  fakeShell().settings["ORLUN/LANGUAGE"] = "";
  EXPECT_EQ(winReadLanguage(), 0);
  fakeShell().settings["ORLUN/LANGUAGE"] = "fr";
  const int french = winReadLanguage();
  EXPECT_NE(french, 0);

  EXPECT_FALSE(winWriteLanguage());  // no preferences record
  PrefsRecord prefs{};
  prefs.language = french;
  gPrefsPtr = &prefs;
  EXPECT_TRUE(winWriteLanguage());
  gPrefsPtr = nullptr;
  EXPECT_EQ(fakeShell().settings["ORLUN/LANGUAGE"], "FR");
  EXPECT_EQ(winReadLanguage(), french);  // read back alike
}

TEST(WinSystem, BuildsTheProgramPaletteFromItsTable) {
  char* text = rsrcGetResource("LUT224NT.LUT");
  ASSERT_NE(text, nullptr);
  uint8_t e[256][4];
  ASSERT_TRUE(winBuildPalette(text, rsrcGetResourceSize("LUT224NT.LUT"), e));
  FreeSafe(text);
  for (int i : {0, 9, 234, 255})
    EXPECT_EQ(std::vector<int>(e[i], e[i] + 4), std::vector<int>({0, 0, 0, 0})) << i;
  EXPECT_EQ(std::vector<int>(e[10], e[10] + 4),
            std::vector<int>({255, 255, 255, WIN_PALETTE_NOCOLLAPSE}));
  EXPECT_EQ(std::vector<int>(e[233], e[233] + 4),
            std::vector<int>({1, 1, 1, WIN_PALETTE_NOCOLLAPSE}));

  // A damaged table is refused and the entries stay as they were.
  e[10][0] = 7;
  const char damaged[] = "255 255 255\r\n1 2\r\n";
  EXPECT_FALSE(winBuildPalette(damaged, sizeof damaged - 1, e));
  EXPECT_EQ(e[10][0], 7);
}

TEST(WinSystem, ReadsOnlyAWellFormedHandover) {
  struct Case {
    uint32_t tag;
    std::string bytes;  // the block as sent, NULs included
    int outSize;
    const char* want;   // null: refused
  };
  const std::string ok("/scenes/a b.x\0", 14);
  const Case cases[] = {
      {WIN_HANDOVER_TAG, ok, 64, "/scenes/a b.x"},
      {WIN_HANDOVER_TAG, ok, 14, "/scenes/a b.x"},            // just fits
      {WIN_HANDOVER_TAG, ok, 13, nullptr},                    // does not fit
      {gkFourCC("OTHR"), ok, 64, nullptr},                    // someone else's message
      {WIN_HANDOVER_TAG, std::string("/scenes/a.x"), 64, nullptr},  // not terminated
      {WIN_HANDOVER_TAG, std::string("/a\0/b.x\0", 8), 64, nullptr},  // NUL inside
      {WIN_HANDOVER_TAG, std::string("a.x\0", 4), 64, nullptr},       // relative
      {WIN_HANDOVER_TAG, std::string("\0", 1), 64, nullptr},          // empty
      {WIN_HANDOVER_TAG, std::string(), 64, nullptr},
  };
  for (const Case& c : cases) {
    char out[64] = "stale";
    const bool got = winReadHandover(c.tag, c.bytes.empty() ? nullptr : c.bytes.data(),
                                     c.bytes.size(), out, c.outSize);
    EXPECT_EQ(got, c.want != nullptr) << c.bytes;
    EXPECT_STREQ(out, c.want ? c.want : "") << c.bytes;
  }
}

}  // namespace
