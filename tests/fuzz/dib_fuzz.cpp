// Pictures (geomkern gk_dib, gk_pict): a BMP file read as a packed DIB from
// the file (LoadDIB), from a resource (ReadDIBRsrc) and from memory, and as
// a PICINFO picture (OpenPICINFO).
//
// Input: the bytes of a BMP file.
// Promises checked: the four readers accept or refuse together; a refused
// file keeps nothing; an accepted one is a DIB of the kept layout (40-byte
// header, bottom-up, uncompressed, sides 1 to 16384, a table only at 8 bits
// or fewer, and exactly the header, the table and the rows in its block),
// the same bytes from all three DIB readers; its PICINFO has the DIB's size,
// deep pixels the DIB's colours and indexed ones colours of its table or
// black; saved with SaveDIB it reads back to the same bytes and nothing is
// left beside the file; once everything is freed the counts are as before.
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz_common.h"
#include "geomkern/gk_dib.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_pict.h"
#include "geomkern/gk_rsrc.h"

namespace {

constexpr char kFile[] = "in.bmp";
constexpr char kSaved[] = "saved.bmp";
constexpr char kResource[] = "FUZZ.ICN";

std::string gFolder;

std::string blockBytes(const void* dib) {
  return dib ? std::string(static_cast<const char*>(dib), garbyBlockSize(dib)) : std::string();
}

void checkLayout(const void* dib) {
  GkDibInfo d;
  FUZZ_CHECK(gkDibInfo(dib, &d), "an accepted file is not a DIB of ours");
  GkDibHeader h;
  std::memcpy(&h, dib, sizeof h);
  FUZZ_CHECK(h.biSize == 40 && h.biPlanes == 1 && h.biCompression == 0, "the kept header");
  FUZZ_CHECK(h.biHeight > 0 && h.biHeight <= GK_DIB_MAX_SIDE && h.biWidth > 0 &&
                 h.biWidth <= GK_DIB_MAX_SIDE,
             "the sides " + std::to_string(h.biWidth) + " x " + std::to_string(h.biHeight));
  FUZZ_CHECK(d.bits <= 8 ? d.colors >= 1 && d.colors <= (1u << d.bits) : d.colors == 0,
             "a table of " + std::to_string(d.colors) + " at " + std::to_string(d.bits) + " bits");
  FUZZ_CHECK(garbyBlockSize(dib) == 40 + size_t(d.colors) * 4 + size_t(d.stride) * size_t(d.height),
             "the block holds more or less than the DIB");
  FUZZ_CHECK(h.biSizeImage == uint32_t(d.stride * d.height), "the image size");
}

bool inTable(const GkDibInfo& d, const uint8_t rgb[3]) {
  for (uint32_t i = 0; i < d.colors; ++i) {
    const uint8_t* q = d.table + i * 4;
    if (q[2] == rgb[0] && q[1] == rgb[1] && q[0] == rgb[2]) return true;
  }
  return rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0;
}

void checkPicture(const void* dib, const PICINFO* pic) {
  GkDibInfo d;
  gkDibInfo(dib, &d);
  int w = -1, h = -1;
  GetPICINFOSize(pic, &w, &h);
  FUZZ_CHECK(w == d.width && h == d.height, "the picture's size is not the DIB's");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t c[3];
      GetPICINFO(pic, x, y, &c[0], &c[1], &c[2]);
      const uint8_t* row = d.pixels + size_t(h - 1 - y) * size_t(d.stride);
      if (d.bits == 24 || d.bits == 32) {
        const uint8_t* p = row + size_t(x) * size_t(d.bits / 8);
        FUZZ_CHECK(c[0] == p[2] && c[1] == p[1] && c[2] == p[0],
                   "pixel " + std::to_string(x) + ", " + std::to_string(y) + " is not the DIB's");
      } else if (d.bits <= 8) {
        FUZZ_CHECK(inTable(d, c), "pixel " + std::to_string(x) + ", " + std::to_string(y) +
                                      " has a colour of no entry");
      }
    }
  uint8_t c[3] = {1, 1, 1};
  GetPICINFO(pic, w, 0, &c[0], &c[1], &c[2]);
  FUZZ_CHECK(c[0] == 0 && c[1] == 0 && c[2] == 0, "outside the picture is black");
}

void writeSeeds() {
  // Small pictures of every depth the readers take, saved by the program.
  GkPaletteEntry pal[256];
  for (int i = 0; i < 256; ++i) pal[i][0] = uint8_t(i), pal[i][1] = uint8_t(i * 7), pal[i][2] = uint8_t(255 - i), pal[i][3] = 0;
  const int depths[] = {1, 4, 8, 16, 24, 32};
  for (int bits : depths) {
    void* dib = CreateDIB(3, 2, bits, pal);
    GkDibInfo d;
    gkDibInfo(dib, &d);
    for (int64_t i = 0; i < d.stride * d.height; ++i) d.pixels[i] = uint8_t(i * 29 + 3);
    const std::string path = gFolder + kSaved;
    SaveDIB(dib, path.c_str());
    FreeSafe(dib);
    fuzzWriteSeed(("saved_" + std::to_string(bits) + "_bits").c_str(), fuzzReadFile(kSaved));
  }
  // A top-down 24-bit file with a 108-byte header, by hand.
  std::string f(14 + 108 + 2 * 4, '\0');
  auto le = [&](size_t at, uint32_t v, int n) {
    for (int k = 0; k < n; ++k) f[at + k] = char((v >> (8 * k)) & 0xFF);
  };
  f[0] = 'B', f[1] = 'M';
  le(2, uint32_t(f.size()), 4);
  le(10, 14 + 108, 4);
  le(14, 108, 4);
  le(18, 1, 4);
  le(22, uint32_t(-2), 4);
  le(26, 1, 2);
  le(28, 24, 2);
  for (int k = 0; k < 3; ++k) f[14 + 108 + k] = char(10 * (k + 1)), f[14 + 108 + 4 + k] = char(40 + k);
  fuzzWriteSeed("top_down_v4_header", f);
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFolder = fuzzSetUp("fuzz-dib");
  if (fuzzSeedFolder()) writeSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KernelCounts counts;
  fuzzWriteFile(kFile, data, size);
  const std::string file = gFolder + kFile, saved = gFolder + kSaved;
  void* fromFile = LoadDIB(file.c_str());
  void* fromMemory = gkDibFromBMP(data, size);
  const GkResource entry = {kResource, data, unsigned(size)};
  rsrcAddTable(&entry, 1);
  void* fromResource = ReadDIBRsrc(kResource);
  rsrcRemoveTable(&entry);
  PICINFO* pic = OpenPICINFO(file.c_str());

  const bool accepted = fromFile != nullptr;
  FUZZ_CHECK((fromMemory != nullptr) == accepted && (fromResource != nullptr) == accepted &&
                 (pic != nullptr) == accepted,
             "the readers disagree: file " + std::to_string(fromFile != nullptr) + ", memory " +
                 std::to_string(fromMemory != nullptr) + ", resource " +
                 std::to_string(fromResource != nullptr) + ", picture " + std::to_string(pic != nullptr));
  if (accepted) {
    checkLayout(fromFile);
    FUZZ_CHECK(blockBytes(fromMemory) == blockBytes(fromFile), "memory and file give other DIBs");
    FUZZ_CHECK(blockBytes(fromResource) == blockBytes(fromFile), "resource and file give other DIBs");
    checkPicture(fromFile, pic);
    FUZZ_CHECK(SaveDIB(fromFile, saved.c_str()), "an accepted DIB cannot be saved");
    void* back = LoadDIB(saved.c_str());
    FUZZ_CHECK(blockBytes(back) == blockBytes(fromFile), "the saved file reads back otherwise");
    FreeSafe(back);
    fuzzWriteFile(kSaved, nullptr, 0);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(gFolder)) files += e.is_regular_file();
    FUZZ_CHECK(files == 1, "a temporary file was left beside the saved one");
  }
  FUZZ_CHECK(fuzzReadFile(kFile) == std::string(reinterpret_cast<const char*>(data), size),
             "reading changed the file");
  FreeSafe(fromFile);
  FreeSafe(fromMemory);
  FreeSafe(fromResource);
  FreePICINFO(pic);
  counts.check(accepted ? "an accepted file" : "a refused file");
  return 0;
}
