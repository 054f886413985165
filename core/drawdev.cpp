// drawdev.cpp -- holds the installed drawing device, checked complete.
#include "core/drawdev.h"

#include "core/shell.h"

namespace {

// Keeps the program's single device table: installing checks a candidate against the member names
// below, then copies it here, where drawing code reads it through drawDev.
ShellDrawDevice gDevice = {};

// The members in their order in ShellDrawDevice.
const char* const kDeviceMembers[] = {
    "getDeviceCaps", "getDC",        "releaseDC",     "createCompatibleDC",
    "deleteDC",      "createCompatibleBitmap",        "createMonoBitmap",
    "selectBitmap",  "deleteObject", "selectPalette", "realizePalette",
    "getNearestPaletteIndex",        "createPen",     "getStockBlackPen",
    "selectPen",     "getPenColor",  "setROP2",       "moveTo",
    "lineTo",        "patBlt",       "frameRect",     "selectFont",
    "setTextColor",  "setBkColor",   "setBkMode",     "getTextExtent",
    "textOut",       "drawText",     "bitBlt",        "stretchDIBits",
    "getDIBits",     "excludeClipRect",               "resetClip",
};
constexpr int kDeviceMemberCount = int(sizeof kDeviceMembers / sizeof kDeviceMembers[0]);
// A member added without its name, or a name without its member, stops the build; a wrong order
// still compiles, so keep it by hand.
static_assert(sizeof(ShellDrawDevice) == kDeviceMemberCount * sizeof(void (*)(void)),
              "every member of ShellDrawDevice is a function named in kDeviceMembers");

constexpr const char kTable[] = "the drawing device (ShellDrawDevice)";

}  // namespace

void drawDevInstall(const ShellDrawDevice* device) {
  // Handled first, since the check and the copy below both read through the pointer.
  if (!device) shellMissingMember(kTable, "every member");
  shellCheckTable(kTable, device, kDeviceMemberCount, kDeviceMembers);
  gDevice = *device;
}

// The address stays the same across installs, so a kept pointer sees the device installed last.
const ShellDrawDevice* drawDev(void) { return &gDevice; }
