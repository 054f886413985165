// menubackend.cpp -- the installed menu backend.
#include "ui/menu/menubackend.h"

#include "core/shell.h"

namespace {

// Keeps the one installed table of menu functions: menuSetBackend checks a table and copies it
// here, and menuBackend hands out its address. Until then every pointer is null, so installing
// comes before any menu call.
MenuBackend sBackend = {};

// Same order as the members of MenuBackend; the assertion below compares only the count, so
// swapped names still compile.
constexpr const char* kMembers[] = {
    "createMenu",         "createPopupMenu", "appendItem",   "appendSeparator",
    "appendPopup",        "insertPopup",     "enableItem",   "checkItem",
    "checkMarkSize",      "setItemBitmaps",  "destroyMenu",  "setFrameMenu",
    "keyScan",            "createAccelerators", "destroyAccelerators",
};
constexpr int kMemberCount = int(sizeof kMembers / sizeof kMembers[0]);
static_assert(sizeof(MenuBackend) == kMemberCount * sizeof(void (*)(void)),
              "every member of MenuBackend is named");

constexpr char kTable[] = "the menu backend (MenuBackend)";

}  // namespace

void menuSetBackend(const MenuBackend* backend) {
  if (!backend) shellMissingMember(kTable, "every member");
  shellCheckTable(kTable, backend, kMemberCount, kMembers);
  sBackend = *backend;
}

const MenuBackend* menuBackend(void) { return &sBackend; }
