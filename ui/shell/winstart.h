// winstart.h -- the portable half of the Windows start-up: the system check,
// the language key of the settings file, and the file a second start hands
// to the running program.
#ifndef UI_SHELL_WINSTART_H
#define UI_SHELL_WINSTART_H

#include <cstddef>
#include <cstdint>

#include "geomkern/gk_types.h"

// System kinds of winGetSystemKind.
enum {
  WIN_SYSTEM_NT3 = 1,    // Windows NT 3.x
  WIN_SYSTEM_NT = 2,     // Windows NT 4 or later
  WIN_SYSTEM_95 = 3,     // Windows 95
  WIN_SYSTEM_WIN32S = 4  // Win32s: the program does not run there
};

// The system kind of a GetVersion word: with its top bit set, Win32s when
// the major version (low byte) is below 4, else Windows 95; with it clear,
// NT 3.x when the major version is 3, else NT 4 or later.
int winSystemKindOf(uint32_t version);

// The language number of the settings file's LANGUAGE key (section ORLUN);
// 0 when the key is absent or empty, or there is no settings file.
int winReadLanguage(void);

// Writes the language of the preferences record under LANGUAGE as its code
// ("US", "FR", "SP"), the form the installer writes too. False without a
// preferences record or when the settings file cannot be written.
bool winWriteLanguage(void);

// The platform's say in the preference defaults: nothing.
void winDefaultPrefs(void);

// ---- The program palette ---------------------------------------------------------

// The flag of the palette entries taken from the table (PC_NOCOLLAPSE).
constexpr uint8_t WIN_PALETTE_NOCOLLAPSE = 0x04;

// Fills the 256 entries (red, green, blue, flags) of the program palette
// from the text of "LUT224NT.LUT": entries 10 to 233 take its 224 colours
// in order, each with WIN_PALETTE_NOCOLLAPSE; the others are black with no
// flag. False, entries untouched, when the table is damaged.
bool winBuildPalette(const char* text, size_t size, uint8_t entries[256][4]);

// The program palette itself: the frame realises it (winLoadPalette) and
// the 8-bit pictures made by the program carry it as their colour table.
// Built from "LUT224NT.LUT" the first time it is asked for and kept; null,
// and asked again next time, while that resource is missing or damaged.
const uint8_t (*winProgramPalette(void))[4];

// ---- Handing a file to the running program -----------------------------------
//
// A second start that the user sends back to the running program hands it
// the file it was asked to open, in a WM_COPYDATA message: the tag below and
// the path in the program's form, NUL-terminated.
constexpr uint32_t WIN_HANDOVER_TAG = gkFourCC("ORLF");

// Reads a received handover into out (outSize bytes). False, out empty,
// unless the tag is ours, the block is a single terminated text of at most
// outSize bytes with no NUL inside, and the text is an absolute path ("/"
// first: a relative one would name a file of the sender's folder).
bool winReadHandover(uint32_t tag, const void* data, size_t size, char* out, int outSize);

#endif
