// The colour tables (ui/color): "ICONES.LUT" and "ORLUN.LUT" read into a
// window's colour table, and "LUT224NT.LUT" into the program palette.
//
// Input: a 16-bit length N (little-endian), N bytes of "ICONES.LUT", then
// the text of "ORLUN.LUT" (also read as "LUT224NT.LUT").
// Promises checked: each reader refuses by leaving its output as it was and
// naming the fault in a terminated text; what it accepts fits the 256
// colours; a window's table loaded from damaged tables is unchanged to the
// byte, and one loaded from good tables holds the interface colours and the
// scales at the places its fields name, with a count per scale; the scale
// counts go with the table.
#include <cstring>
#include <string>

#include "core/windmgr.h"
#include "fuzz_common.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"
#include "ui/color/colorlut.h"
#include "ui/color/colorscales.h"
#include "ui/shell/winstart.h"

namespace {

// The run's window; it stays for the whole run, with its table.
WindowRec* gWin = nullptr;

// Overwrites the object byte by byte, padding included, so T has to be a plain record without
// constructors or owned memory.
template <class T>
void fillSentinel(T& t) {
  std::memset(&t, 0xA5, sizeof t);
}
// Compares against a second filled object over its whole size, so a write to any field shows,
// unless it happens to store 0xA5 bytes.
template <class T>
bool isSentinel(const T& t) {
  T s;
  fillSentinel(s);
  return std::memcmp(&s, &t, sizeof t) == 0;
}

void checkError(const LutError& err, const char* what) {
  // The error was filled with 0xA5 beforehand, so a zero byte is found only if the reader wrote
  // one; an untouched error fails here too.
  FUZZ_CHECK(std::memchr(err.text, 0, sizeof err.text) && err.text[0],
             std::string(what) + ": a refusal without its text");
}

void checkReaders(const std::string& icons, const std::string& text) {
  LutIcons i;
  LutError err;
  fillSentinel(i);
  fillSentinel(err);
  const bool iconsOk = lutReadIcons(reinterpret_cast<const unsigned char*>(icons.data()),
                                    icons.size(), &i, &err);
  if (!iconsOk) {
    FUZZ_CHECK(isSentinel(i), "ICONES.LUT refused but its output changed");
    checkError(err, "ICONES.LUT");
  } else {
    // One count byte, then three bytes a colour, with nothing left over: 2 colours take exactly 1
    // + 3 * 2 = 7 bytes.
    FUZZ_CHECK(i.count >= 0 && i.count <= 255 && icons.size() == size_t(1 + 3 * i.count),
               "ICONES.LUT accepted at another size");
    FUZZ_CHECK(std::memcmp(i.rgb, icons.data() + 1, size_t(3 * i.count)) == 0, "the colours");
  }

  // The scales are tried after the interface colours just read, with only 56 places left (200),
  // and at -1 and 256, which have to be refused: even one scale of length 1 needs three places.
  for (int32_t first : {iconsOk ? i.count : 0, 200, -1, 256}) {
    LutScaleFile f;
    fillSentinel(f);
    // Filled again on each round, or the text of an earlier refusal could pass for this one's.
    fillSentinel(err);
    if (!lutReadScaleFile(text.data(), text.size(), first, &f, &err)) {
      FUZZ_CHECK(isSentinel(f), "ORLUN.LUT refused but its output changed");
      checkError(err, "ORLUN.LUT");
      continue;
    }
    // The 2 added to the count stands for the highlight and select scales that follow the others.
    // With first = 2, two scales of length 3 need 2 + (2 + 2) * 3 = 14 places. The product is
    // taken in 64 bits so that huge counts cannot wrap round and seem to fit.
    FUZZ_CHECK(first >= 0 && f.scaleCount >= 1 && f.scaleLength >= 1 &&
                   first + (int64_t(f.scaleCount) + 2) * f.scaleLength <= 256,
               "ORLUN.LUT accepted scales that do not fit after " + std::to_string(first));
    uint8_t pal[256][3];
    for (int32_t k = 0; k < f.scaleCount; ++k)
      FUZZ_CHECK(lutBuildScale(pal, first + k * f.scaleLength, f.scaleLength, f.base[k], f.minRGB),
                 "an accepted scale cannot be built");
  }

  LutPalette p;
  fillSentinel(p);
  fillSentinel(err);
  const bool paletteOk = lutReadPalette(text.data(), text.size(), &p, &err);
  if (!paletteOk) {
    FUZZ_CHECK(isSentinel(p), "LUT224NT.LUT refused but its output changed");
    checkError(err, "LUT224NT.LUT");
  }
  uint8_t entries[256][4];
  // A filler other than zero tells entries left alone from entries cleared: a refusal must keep
  // 0x5A, while a success must zero what lies outside the table.
  std::memset(entries, 0x5A, sizeof entries);
  const bool built = winBuildPalette(text.data(), text.size(), entries);
  FUZZ_CHECK(built == paletteOk, "the program palette disagrees with its reader");
  for (int e = 0; e < 256; ++e) {
    const bool inside = e >= LUT_PALETTE_FIRST && e < LUT_PALETTE_FIRST + LUT_PALETTE_COUNT;
    if (!built) {
      FUZZ_CHECK(entries[e][0] == 0x5A && entries[e][3] == 0x5A, "a refused palette wrote entries");
    } else if (inside) {
      // p holds real colours here, since built was just checked to equal paletteOk.
      FUZZ_CHECK(std::memcmp(entries[e], p.rgb[e - LUT_PALETTE_FIRST], 3) == 0 &&
                     entries[e][3] == WIN_PALETTE_NOCOLLAPSE,
                 "palette entry " + std::to_string(e));
    } else {
      FUZZ_CHECK(entries[e][0] == 0 && entries[e][1] == 0 && entries[e][2] == 0 && entries[e][3] == 0,
                 "palette entry " + std::to_string(e) + " outside the table");
    }
  }
}

// The two tables served in front of the program's own while it lives.
struct Override {
  GkResource table[2];
  // The table only points into the two strings, so they must outlive this object.
  Override(const std::string& icons, const std::string& scales) {
    table[0] = {"ICONES.LUT", reinterpret_cast<const unsigned char*>(icons.data()), unsigned(icons.size())};
    table[1] = {"ORLUN.LUT", reinterpret_cast<const unsigned char*>(scales.data()), unsigned(scales.size())};
    rsrcAddTable(table, 2);
  }
  ~Override() { rsrcRemoveTable(table); }
};

// The window's table carries over from one input to the next, so a refused load is compared with
// whatever the last accepted one left, at first the program's own tables.
void checkWindowTable(const std::string& icons, const std::string& scales) {
  ColorScales& cs = gWin->colorScales;
  ColorScales before;
  std::memcpy(&before, &cs, sizeof before);
  // The byte copy of the record holds only the pointer to the counts, so their contents are saved
  // apart, four bytes a scale.
  std::string counts(reinterpret_cast<const char*>(cs.usage), size_t(cs.scaleCount) * 4);
  int32_t result;
  {
    Override o(icons, scales);
    errSetStrError(nullptr);
    result = devLoadColorScales();
  }
  if (result != 0) {
    FUZZ_CHECK(result == 3, "devLoadColorScales answered " + std::to_string(result));
    // This covers the usage pointer as well: a refused load may not even swap the block for an
    // equal one.
    FUZZ_CHECK(std::memcmp(&before, &cs, sizeof before) == 0, "a damaged table changed the window's");
    FUZZ_CHECK(std::string(reinterpret_cast<const char*>(cs.usage), size_t(cs.scaleCount) * 4) == counts,
               "a damaged table changed the counts");
    FUZZ_CHECK(std::strncmp(eventerror, "Cannot open", 11) == 0, std::string("error: ") + eventerror);
    return;
  }
  // Read as unsigned, as a count of 200 would come out negative where char is signed.
  const int32_t n = static_cast<unsigned char>(icons[0]);
  FUZZ_CHECK(cs.iconFirst == 0 && cs.iconCount == n && cs.firstScale == n, "the interface colours");
  FUZZ_CHECK(std::memcmp(cs.palette, icons.data() + 1, size_t(3 * n)) == 0, "the interface colours' values");
  // The places run on without gaps: with n = 2 and two scales of length 3, the scales start at 2,
  // highlight at 8 and select at 11, ending at 14.
  FUZZ_CHECK(cs.scaleCount >= 1 && cs.scaleLength >= 1 &&
                 cs.highlightIndex == cs.firstScale + cs.scaleCount * cs.scaleLength &&
                 cs.selectIndex == cs.highlightIndex + cs.scaleLength &&
                 cs.selectIndex + cs.scaleLength <= 256,
             "the scales' places");
  FUZZ_CHECK(cs.usage && garbyBlockSize(cs.usage) == size_t(cs.scaleCount) * 4, "the scale counts");
  for (int32_t k = 0; k < cs.scaleCount; ++k) FUZZ_CHECK(cs.usage[k] == 0, "a fresh count");
  // Each entry is compared with the first of its own mark scale; in that example 8 to 10 with 8,
  // and 11 to 13 with 11.
  for (int32_t i = cs.highlightIndex; i < cs.selectIndex + cs.scaleLength; ++i) {
    const int32_t head = i < cs.selectIndex ? cs.highlightIndex : cs.selectIndex;
    FUZZ_CHECK(std::memcmp(cs.palette[i], cs.palette[head], 3) == 0, "a mark scale of one colour");
  }
}

void writeSeeds() {
  char* icons = rsrcGetResource("ICONES.LUT");
  char* scales = rsrcGetResource("ORLUN.LUT");
  const std::string i(icons, rsrcGetResourceSize("ICONES.LUT"));
  const std::string s(scales, rsrcGetResourceSize("ORLUN.LUT"));
  FreeSafe(icons);
  FreeSafe(scales);
  // Puts the length of the first table in front, low byte first, as the entry point reads it back;
  // 7 bytes give 07 00.
  auto seed = [](const std::string& a, const std::string& b) {
    const char n[2] = {char(a.size() & 0xFF), char(a.size() >> 8)};
    return std::string(n, 2) + a + b;
  };
  fuzzWriteSeed("program_tables", seed(i, s));
  fuzzWriteSeed("small_tables", seed(std::string("\x02\x01\x02\x03\x04\x05\x06", 7),
                                     "0 0 0\r\n1 1 1\r\n2 2 2\r\n2\r\n3\r\n30 60 90\r\n90 60 30\r\n7 7 7\r\n9 9 9\r\n\r\n"));
  std::string palette;
  for (int k = 0; k < LUT_PALETTE_COUNT; ++k)
    palette += std::to_string(k) + " " + std::to_string(255 - k) + " " + std::to_string(k / 2) + "\n";
  fuzzWriteSeed("palette", seed(std::string(1, '\0'), palette));
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-color");
  msgMgr_Init();
  if (fuzzSeedFolder()) writeSeeds();
  gWin = new WindowRec();
  // devLoadColorScales takes no argument and works on the current window, so this has to be set
  // before the load. That first load also gives checkWindowTable a valid table and counts to save.
  gWindow = gWin;
  if (devLoadColorScales() != 0) {
    std::fprintf(stderr, "the program's own tables do not load: %s\n", eventerror);
    std::exit(2);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t n = size_t(data[0]) | size_t(data[1]) << 8;
  // A length beyond the input is cut to what remains, leaving the text empty: 10 bytes announcing
  // 500 give 8 bytes of icons.
  if (n > size - 2) n = size - 2;
  const std::string icons(reinterpret_cast<const char*>(data + 2), n);
  const std::string text(reinterpret_cast<const char*>(data + 2 + n), size - 2 - n);
  KernelCounts counts;
  checkReaders(icons, text);
  checkWindowTable(icons, text);
  counts.check("colour tables");
  return 0;
}
