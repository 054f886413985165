// widgethelp.cpp -- a widget's help text, and the positions of the help
// line's key pictures read from "WHELP.LIS".
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"
#include "geomkern/gk_str.h"
#include "script/script_args.h"
#include "ui/widgets/widgetmgr.h"

namespace {

// The names of the modifiers, in the order a key's description gives them.
struct ModifierName {
  uint8_t bit;
  int32_t message;
};
constexpr ModifierName kModifierNames[] = {
    {1, msgId(57, MSG_CAT_NEWMSG)},  // "Shift"
    {2, msgId(58, MSG_CAT_NEWMSG)},  // "Ctrl"
    {4, msgId(60, MSG_CAT_NEWMSG)},  // "Alt"
};

constexpr const char* kHelpPosName = "WHELP.LIS";

WidgetHelpPos* sHelpPos = nullptr;
int32_t sHelpPosCount = 0;
bool sTrashRegistered = false;

void freeHelpPos(void) {
  FreeSafe(sHelpPos);
  sHelpPos = nullptr;
  sHelpPosCount = 0;
  sTrashRegistered = false;
}

// Reads a decimal integer at *p after blanks and tabs (never past the end of
// the line), in 32 bits; moves *p past it.
bool readInt(const char** p, int32_t* out) {
  const char* s = *p;
  while (*s == ' ' || *s == '\t') ++s;
  if (!((*s >= '0' && *s <= '9') || ((*s == '-' || *s == '+') && s[1] >= '0' && s[1] <= '9')))
    return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s, &end, 10);
  if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  *out = int32_t(v);
  *p = end;
  return true;
}

// The table the text gives, or false when it is damaged.
bool parseHelpPos(const char* text, std::vector<WidgetHelpPos>* out) {
  const char* line = text;
  int32_t count = 0;
  if (!readInt(&line, &count) || count < 0) return false;
  for (int32_t i = 0; i < count; ++i) {
    line = rsrcGotoNextLine(line);
    WidgetHelpPos pos = {};
    if (!*line || !readInt(&line, &pos.x) || !readInt(&line, &pos.y)) return false;
    out->push_back(pos);
  }
  return true;
}

}  // namespace

char* widgetGetHelp(Widget* widget, int* slot) {
  if (!widget) return nullptr;
  if (slot) *slot = widget->helpId;
  std::vector<GkStrItem> items;
  if (widget->helpMsg) items.push_back(gkStrMsg(widget->helpMsg));
  if (widget->key) {
    items.push_back(gkStrText(" ("));
    for (const ModifierName& m : kModifierNames)
      if (widget->modifier & m.bit) {
        items.push_back(gkStrMsg(m.message));
        items.push_back(gkStrText(" "));
      }
    // The key's name lives in a buffer the next call overwrites: strcatvar
    // copies it before anything else can.
    items.push_back(gkStrText(scriptKeyName(widget->key)));
    items.push_back(gkStrText(")"));
  }
  return strcatvar(items.data(), int(items.size()));
}

bool widgetReadHelpPos(void) {
  if (!sTrashRegistered) {
    TrashRegister(freeHelpPos, 0);
    sTrashRegistered = true;
  }
  char* text = rsrcGetResource(kHelpPosName);
  if (!text) return true;
  std::vector<WidgetHelpPos> table;
  const bool ok = parseHelpPos(text, &table);
  FreeSafe(text);
  if (!ok) return false;
  WidgetHelpPos* entries = nullptr;
  if (!table.empty()) {
    GarbySafeScope safe;
    entries = static_cast<WidgetHelpPos*>(Alloc(table.size(), sizeof(WidgetHelpPos)));
    std::copy(table.begin(), table.end(), entries);
  }
  FreeSafe(sHelpPos);
  sHelpPos = entries;
  sHelpPosCount = int32_t(table.size());
  return true;
}

const WidgetHelpPos* widgetGetHelpPos(int32_t* count) {
  if (count) *count = sHelpPosCount;
  return sHelpPos;
}
