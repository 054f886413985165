// appl_pictures.cpp -- the icon table from BMAP.LIS and the cursor table
// from CURSEURS.LIS, read at start-up ('IBMP', 'ICUR') and freed at quit.
//
// The lists are read whole before the first picture is loaded, and only as
// far as their count: a list shorter than its count, a count that is not a
// number of 0 or more, a hot spot that is not two numbers (or does not fit
// the entry's 16 bits once scaled) or a name longer
// than the 19 characters a name may have is a damaged list, refused as a
// missing one, with nothing loaded. Lines past the count are not read.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/above/pictures.h"
#include "core/applmgr.h"
#include "core/eventmgr.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"

namespace {

constexpr const char* kIconList = "BMAP.LIS";
constexpr const char* kCursorList = "CURSEURS.LIS";

// "Cannot open icons description file", "Cannot open a icon file",
// "Cannot open cursor description file", "Cannot open a cursor icon file"
const int32_t kMsgNoIconList = msgId(2, MSG_CAT_NEWMSG);
const int32_t kMsgNoIcon = msgId(3, MSG_CAT_NEWMSG);
const int32_t kMsgNoCursorList = msgId(4, MSG_CAT_NEWMSG);
const int32_t kMsgNoCursor = msgId(5, MSG_CAT_NEWMSG);

// The longest picture name a list may give.
constexpr size_t kNameMax = 19;

// One picture of a list: its name and, for a cursor, its hot spot in view
// pixels.
struct ListEntry {
  std::string name;
  int16_t hotX = 0, hotY = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\0' || c == '\r' || c == '\n'; }

// True when nothing but blanks is left of the line at p.
bool restIsBlank(const char* p) {
  while (isBlank(*p)) ++p;
  return isLineEnd(*p);
}

// A decimal integer at *p after blanks, in 32 bits, never read past the
// line's end; *p moves past it.
bool readInt(const char** p, int32_t* out) {
  const char* s = *p;
  while (isBlank(*s)) ++s;
  const char* digits = (*s == '-' || *s == '+') ? s + 1 : s;
  if (*digits < '0' || *digits > '9') return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s, &end, 10);
  if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  *out = int32_t(v);
  *p = end;
  return true;
}

// The first word of the line at p: its picture name; false for none or one
// that is too long.
bool readName(const char* p, std::string* name) {
  while (isBlank(*p)) ++p;
  const char* start = p;
  while (!isLineEnd(*p) && !isBlank(*p)) ++p;
  if (p == start || size_t(p - start) > kNameMax) return false;
  name->assign(start, size_t(p - start));
  return true;
}

// A hot-spot coordinate in list units scaled to view pixels, truncated
// toward zero; false when it does not fit 16 bits.
bool hotSpot(int32_t listValue, double scale, int16_t* out) {
  const double v = std::trunc(listValue * scale + 0.5);
  if (v < INT16_MIN || v > INT16_MAX) return false;
  *out = int16_t(v);
  return true;
}

// The entries of a list text: its count on the first line, then for each
// entry a hot-spot line when withHotSpot, and a name line. False when the
// list is damaged.
bool readList(const char* text, bool withHotSpot, std::vector<ListEntry>* entries) {
  const char* line = text;
  int32_t count = 0;
  if (!readInt(&line, &count) || count < 0 || !restIsBlank(line)) return false;
  for (int32_t i = 0; i < count; ++i) {
    ListEntry e;
    if (withHotSpot) {
      line = rsrcGotoNextLine(line);
      int32_t x = 0, y = 0;
      if (!readInt(&line, &x) || !readInt(&line, &y) || !restIsBlank(line)) return false;
      if (!hotSpot(x, 0.5, &e.hotX) || !hotSpot(y, 0.46875, &e.hotY)) return false;
    }
    line = rsrcGotoNextLine(line);
    if (!readName(line, &e.name)) return false;
    entries->push_back(std::move(e));
  }
  return true;
}

// The list resource's entries; false, the error recorded, when it is
// missing or damaged.
bool loadList(const char* listName, bool withHotSpot, int32_t missingMsg,
              std::vector<ListEntry>* entries) {
  char* text = rsrcGetResource(listName);
  const bool ok = text && readList(text, withHotSpot, entries);
  FreeSafe(text);
  if (!ok) errSetError(missingMsg);
  return ok;
}

// The error of a picture that cannot be loaded: the message, "->" and the
// picture's name.
void setPictureError(int32_t msg, const std::string& name) {
  errSetStrError((std::string(msgGetMessage(msg)) + "->" + name).c_str());
}

}  // namespace

int applLoadIcons(void) {
  std::vector<ListEntry> entries;
  if (!loadList(kIconList, false, kMsgNoIconList, &entries)) return EVT_FATAL;
  iconTableNew(int(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!iconTableLoad(int(i), entries[i].name.c_str())) {
      setPictureError(kMsgNoIcon, entries[i].name);
      iconTableFree();
      return EVT_FATAL;
    }
  }
  return EVT_DONE;
}

int applLoadCursors(void) {
  std::vector<ListEntry> entries;
  if (!loadList(kCursorList, true, kMsgNoCursorList, &entries)) return EVT_FATAL;
  cursorTableNew(int(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!cursorTableLoad(int(i), entries[i].name.c_str(), entries[i].hotX, entries[i].hotY)) {
      setPictureError(kMsgNoCursor, entries[i].name);
      cursorTableFree();
      return EVT_FATAL;
    }
  }
  return EVT_DONE;
}

void applFreePictures(void) {
  cursorTableFree();
  iconTableFree();
}
