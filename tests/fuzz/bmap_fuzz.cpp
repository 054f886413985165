// Pictures on screen (ui/draw bmap): a BMP file loaded with devLoadBmapFile
// on a 24-bit and on an 8-bit raster screen, drawn at its own size and
// resampled, dimmed and exclusive-or, and copied.
//
// Input: the bytes of a BMP file.
// Promises checked: the picture loads exactly when the kernel's reader takes
// the file and it is not of 1 bit; a refused one leaves no pixels; a loaded
// one has the file's size, the size in bytes of its rows as read, 4 and 8
// bits kept and deeper ones at 24 bits on the 24-bit screen and 8 bits on
// the 8-bit one, and a DIB of that depth; drawn twice exclusive-or, dimmed
// or not, at its size or another, it leaves the view as it was; a copy is a
// copy; no context is left taken and, once everything is freed, the kernel's
// counts and the device's objects are as before.
#include <cstring>
#include <string>

#include "core/windmgr.h"
#include "fuzz_common.h"
#include "geomkern/gk_dib.h"
#include "geomkern/gk_dir.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "support/rasterdev.h"
#include "ui/draw/bmap.h"
#include "ui/draw/dev.h"
#include "ui/shell/winstart.h"

namespace {

constexpr char kFile[] = "in.bmp";
std::string gFolder;

// The file's bit count as its header gives it (0 when there is none).
int fileBits(const uint8_t* data, size_t size) { return size >= 30 ? data[28] | data[29] << 8 : 0; }

// The two views, 64 x 48, made once: one on a 24-bit screen, one on an
// 8-bit screen whose frame palette is the program palette. The raster
// device keeps every object it made for the whole run, so the screens are
// not made again for each input.
struct Views {
  DevWindow deep = nullptr, palette = nullptr;
  DevPalette programPalette = nullptr;
};
Views gViews;

void makeViews() {
  gViews.deep = rasterCreateWindow(64, 48);
  rasterCaps().bitsPixel = 8;
  rasterCaps().palette = true;
  gViews.palette = rasterCreateWindow(64, 48);
  uint8_t rgb[256][3];
  for (int i = 0; i < 256; ++i) std::memcpy(rgb[i], winProgramPalette()[i], 3);
  gViews.programPalette = rasterCreatePalette(rgb, 256);
}

// One of the views as the current window's, on its screen, with noise in it.
struct Screen {
  WindowRec window{};
  int objects = 0;
  explicit Screen(int bits) {
    rasterCaps().bitsPixel = bits;
    rasterCaps().palette = bits == 8;
    const DevWindow hwnd = bits == 8 ? gViews.palette : gViews.deep;
    window.viewHwnd = hwnd;
    window.drawDC = rasterWindowDC(hwnd);
    window.viewWidth = 64;
    window.viewHeight = 48;
    window.writeMode = DEV_MODE_COPY;
    gWindow = &window;
    devGetDeviceCaps(window.drawDC, &devCaps);
    hPalOrlun = bits == 8 ? gViews.programPalette : nullptr;
    for (int i = 0; i < 64 * 48; ++i)
      rasterSetPixel(window.drawDC, i % 64, i / 64, (uint32_t(i) * 2654435761u >> 8) & (bits == 8 ? 0xFF : 0xFFFFFF));
    objects = rasterLiveObjects();
  }
  ~Screen() {
    devFreeCheckerMask();
    gWindow = nullptr;
    hPalOrlun = nullptr;
    devCaps = DeviceCaps{};
  }
};

void drawnTwiceLeavesTheView(Screen& s, const Bmap& b, int w, int h, int flags) {
  const auto before = rasterSnapshot(s.window.drawDC);
  devStretchBmap(nullptr, 3, 2, w, h, &b, flags);
  devStretchBmap(nullptr, 3, 2, w, h, &b, flags);
  FUZZ_CHECK(rasterSnapshot(s.window.drawDC) == before,
             "drawn twice with flags " + std::to_string(flags) + " at " + std::to_string(w) + " x " +
                 std::to_string(h) + " the view changed");
}

void onScreen(int bits, const uint8_t* data, size_t size, bool accepted) {
  Screen s(bits);
  Bmap b{};
  const bool loaded = devLoadBmapFile(kFile, &b);  // in the current folder: the data folder
  const int read = fileBits(data, size);
  FUZZ_CHECK(loaded == (accepted && read != 1),
             "loaded " + std::to_string(loaded) + " a file the kernel " + (accepted ? "takes" : "refuses") +
                 " of " + std::to_string(read) + " bits on a " + std::to_string(bits) + "-bit screen");
  if (!loaded) {
    FUZZ_CHECK(b.dib == nullptr, "a refused picture kept pixels");
    return;
  }
  GkDibInfo d;
  FUZZ_CHECK(gkDibInfo(b.dib, &d), "the picture is no DIB of the kernel's");
  const int want = read == 4 || read == 8 ? read : bits == 8 ? 8 : 24;
  FUZZ_CHECK(b.depth == want && d.bits == want,
             "depth " + std::to_string(b.depth) + ", DIB " + std::to_string(d.bits) + " for " +
                 std::to_string(read) + " bits on a " + std::to_string(bits) + "-bit screen");
  FUZZ_CHECK(d.width == b.width && d.height == b.height, "the record's size is not the DIB's");
  FUZZ_CHECK(int64_t(b.size) == int64_t(b.height) * gkDibStride(b.width, read), "the size as read");
  for (int flags : {int(DEV_BMAP_XOR), DEV_BMAP_XOR | DEV_BMAP_DIM}) {
    drawnTwiceLeavesTheView(s, b, b.width, b.height, flags);
    drawnTwiceLeavesTheView(s, b, 7, 5, flags);
  }
  Bmap copy{};
  devCopyBmap(&copy, &b);
  FUZZ_CHECK(copy.dib != b.dib && garbyBlockSize(copy.dib) == garbyBlockSize(b.dib) &&
                 std::memcmp(copy.dib, b.dib, garbyBlockSize(b.dib)) == 0 && copy.depth == b.depth,
             "the copy differs");
  devFreeBmap(&copy);
  devFreeBmap(&b);
  FUZZ_CHECK(rasterDCsHeld() == 0, "a context was left taken");
  devFreeCheckerMask();
  FUZZ_CHECK(rasterLiveObjects() == s.objects, "device objects were left behind");
}

void writeSeeds() {
  GkPaletteEntry pal[256];
  for (int i = 0; i < 256; ++i) pal[i][0] = uint8_t(i * 5), pal[i][1] = uint8_t(i * 11), pal[i][2] = uint8_t(255 - i), pal[i][3] = 0;
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    void* dib = CreateDIB(5, 3, bits, pal);
    GkDibInfo d;
    gkDibInfo(dib, &d);
    for (int64_t i = 0; i < d.stride * d.height; ++i) d.pixels[i] = uint8_t(i * 29 + 3);
    SaveDIB(dib, (gFolder + kFile).c_str());
    FreeSafe(dib);
    fuzzWriteSeed(("picture_" + std::to_string(bits) + "_bits").c_str(), fuzzReadFile(kFile));
  }
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFolder = fuzzSetUp("fuzz-bmap");
  if (fuzzSeedFolder()) writeSeeds();
  makeViews();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KernelCounts counts;
  fuzzWriteFile(kFile, data, size);
  void* kernel = LoadDIB((gFolder + kFile).c_str());
  const bool accepted = kernel != nullptr;
  FreeSafe(kernel);
  dirRestoreOrlunWD();
  for (int bits : {24, 8}) onScreen(bits, data, size, accepted);
  counts.check(accepted ? "an accepted file" : "a refused file");
  return 0;
}
