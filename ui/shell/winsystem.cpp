// winsystem.cpp -- the system check, the language key, the program palette
// and the handover text.
#include <cstring>

#include "core/prefs.h"
#include "core/shell.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"
#include "ui/color/colorlut.h"
#include "ui/shell/winstart.h"

namespace {

// The key holds a language code of at most 29 characters.
constexpr int kLanguageSize = 30;

}  // namespace

int winSystemKindOf(uint32_t version) {
  const uint32_t major = version & 0xFFu;
  // The top bit is tested first because one major number means different systems on each side:
  // 0x80000004 gives Windows 95, 0x00000004 gives NT 4 or later.
  if (version & 0x80000000u) return major < 4 ? WIN_SYSTEM_WIN32S : WIN_SYSTEM_95;
  return major == 3 ? WIN_SYSTEM_NT3 : WIN_SYSTEM_NT;
}

int winReadLanguage(void) {
  char code[kLanguageSize];
  shellGetSetting("ORLUN", "LANGUAGE", "", code, kLanguageSize);
  return code[0] ? getLangageCodeNumber(code) : 0;
}

bool winWriteLanguage(void) {
  if (!gPrefsPtr) return false;
  return shellSetSetting("ORLUN", "LANGUAGE", getLangageCodeName(gPrefsPtr->language));
}

void winDefaultPrefs(void) {}

bool winBuildPalette(const char* text, size_t size, uint8_t entries[256][4]) {
  LutPalette lut;
  LutError err;
  // The table is parsed into a local, so a damaged one returns before entries is written.
  if (!text || !entries || !lutReadPalette(text, size, &lut, &err)) return false;
  std::memset(entries, 0, 256 * 4);
  for (int i = 0; i < LUT_PALETTE_COUNT; ++i) {
    uint8_t* e = entries[LUT_PALETTE_FIRST + i];
    std::memcpy(e, lut.rgb[i], 3);
    e[3] = WIN_PALETTE_NOCOLLAPSE;
  }
  return true;
}

const uint8_t (*winProgramPalette(void))[4] {
  static uint8_t entries[256][4];
  static bool built = false;
  if (!built) {
    static const char kName[] = "LUT224NT.LUT";
    char* text = rsrcGetResource(kName);
    // Stays false when the load or the parse fails, so the next call tries again. The text can be
    // freed afterwards because the colours were copied into entries.
    built = text && winBuildPalette(text, rsrcGetResourceSize(kName), entries);
    FreeSafe(text);
  }
  return built ? entries : nullptr;
}

bool winReadHandover(uint32_t tag, const void* data, size_t size, char* out, int outSize) {
  if (!out || outSize <= 0) return false;
  out[0] = '\0';
  if (tag != WIN_HANDOVER_TAG || !data || size < 2 || size > size_t(outSize)) return false;
  const char* text = static_cast<const char*>(data);
  // The last byte is checked before strlen runs, so the scan ends inside the block. A length other
  // than size - 1 means an earlier NUL: "/a" with its terminator has size 3 and length 2, and
  // passes.
  if (text[size - 1] != '\0' || std::strlen(text) != size - 1 || text[0] != '/') return false;
  std::memcpy(out, text, size);
  return true;
}
