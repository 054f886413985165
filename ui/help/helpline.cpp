// helpline.cpp -- the help line (the running tool's main key in the title
// strip) and the contextual help window (every key the tool reacts to, with
// a picture of the key, in a small popup that keeps out of the pointer's
// way).
//
// Each time the user pauses, the top tool is asked for its help entries
// (MESG "help"); it answers with helpAddItem calls between helpBeginItems
// and helpEndItems. The list collected before is kept, so that the window is
// repainted only when what it shows has changed. Lists and key pictures live
// outside every pool: they outlive the tool that made them.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/prefs.h"
#include "core/shell.h"
#include "core/toolreg.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_dir.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_pict.h"
#include "ui/draw/bmap.h"
#include "ui/draw/dev.h"
#include "ui/help/help.h"

namespace {

// The label (HELP catalogue number) and key picture of each slot.
struct SlotInfo {
  int32_t label;
  const char* picture;
};
const SlotInfo kSlots[HELP_SLOT_COUNT] = {
    {16, "putaside.bmp"},  {2, "key.bmp"},    {0, "lmouse.bmp"},   {1, "rmouse.bmp"},
    {6, "key.bmp"},        {7, "key.bmp"},    {418, "key.bmp"},    {3, "spacebar.bmp"},
    {4, "key.bmp"},        {5, "key.bmp"},    {135, "lmouse.bmp"}, {85, "lmouse.bmp"},
    {91, "lmouse.bmp"},    {341, "key.bmp"},  {342, "key.bmp"},
};

constexpr int kSlotPutAside = 1, kSlotEnter = 2, kSlotAction = 3, kSlotUndo = 9;
constexpr int kMaxSlotWindow = 6;  // the window shows the keys up to MINUS
constexpr int kLeft = 50, kTop = 50;
constexpr int kRowStep = 45;       // a row's top is 45 pixels below the one above
constexpr int kTextGap = 12;       // from the picture's left to the text's
constexpr int kTitleBytes = 51;    // the longest title
constexpr int32_t kTitleMsg = msgId(348, MSG_CAT_NEWMSG);    // "Contextual help"
constexpr int32_t kOnToolMsg = msgId(349, MSG_CAT_NEWMSG);   // " on tool "
constexpr int kLightPen = 9, kDarkPen = 3, kSeparatorPen = 0;

struct HelpList {
  HelpItem* items = nullptr;
  int count = 0;
};

struct HelpModule {
  HelpList current;          // being collected, then the list shown
  HelpList previous;         // the one before, for the comparison
  int previousShown = 0;     // its leading entries within maxSlot
  int maxSlot = HELP_SLOT_COUNT;
  bool changed = false;
  bool force = false;
  int32_t statusMessage = 0;
  int32_t lastShown = 0;
  bool trashRegistered = false;

  DevWindow window = nullptr;
  int state = HELP_WINDOW_CLOSED;
  int32_t lastRepaint = 0;
  // ctxtLastActivity at the last opening; as at start, so that the window
  // waits for the user to be active before it opens by itself.
  int32_t openedActivity = 0;
  int lastWidth = -1, lastHeight = -1;
  int32_t owner = -1;
  Bmap keys[HELP_SLOT_COUNT] = {};
  // Tutorials come later: until then no tool shows one, and the window
  // always lists the entries.
  bool tutorial = false;
};

HelpModule gHelp;

int32_t helpMode(void) { return gPrefsPtr ? gPrefsPtr->helpMode : 0; }

void freeList(HelpList* list) {
  FreeSafe(list->items);
  *list = HelpList{};
}

// The number of leading entries of a sorted list within the highest slot
// shown.
int shownCount(const HelpList& list) {
  int n = 0;
  while (n < list.count && list.items[n].slot <= gHelp.maxSlot) n++;
  return n;
}

bool amongPreviousShown(int slot, int32_t message) {
  for (int i = 0; i < gHelp.previousShown; i++) {
    const HelpItem& p = gHelp.previous.items[i];
    if (p.slot == slot && p.message == message) return true;
  }
  return false;
}

void loadKeys(void) {
  garbyEnterSafe();
  if (dirRestoreTutorialWD()) {
    for (int i = 0; i < HELP_SLOT_COUNT; i++) {
      // The picture reader takes names as they are: the folder is added here.
      const std::string path = std::string(dirCurrentWD()) + kSlots[i].picture;
      PICINFO* picture = OpenPICINFO(path.c_str());
      if (!picture) continue;
      devBmapFromPicinfo(picture, &gHelp.keys[i]);
      FreePICINFO(picture);
    }
  }
  garbyGoOutSafe();
}

void freeKeys(void) {
  garbyEnterSafe();
  for (Bmap& key : gHelp.keys) {
    devFreeBmap(&key);
    key = Bmap{};
  }
  garbyGoOutSafe();
}

// The title, cut to kTitleBytes at a character boundary.
std::string windowTitle(void) {
  std::string title = msgGetMessage(kTitleMsg);
  const int32_t tool = gTopContext ? gTopContext->toolId : -1;
  const char* name = tool >= 0 ? extFindRealNameById(tool) : nullptr;
  if (name && *name) title += std::string(msgGetMessage(kOnToolMsg)) + name;
  if (title.size() > size_t(kTitleBytes)) {
    size_t cut = kTitleBytes;
    while (cut > 0 && (uint8_t(title[cut]) & 0xC0) == 0x80) cut--;
    title.resize(cut);
  }
  return title;
}

// One ring of a raised frame: top and left light, right and bottom dark;
// right and bottom are the ring's own last column and row.
void drawRing(DevWindow w, int left, int top, int right, int bottom) {
  devSelectPen(w, kLightPen);
  devLineWin(w, left, top, right, top);
  devLineWin(w, left, top, left, bottom);
  devSelectPen(w, kDarkPen);
  devLineWin(w, right, top, right, bottom + 1);
  devLineWin(w, left, bottom, right, bottom);
}

}  // namespace

// ---- Collecting ----------------------------------------------------------------------

void helpAddItem(int slot, int32_t message) {
  if (helpMode() == 1 && slot == kSlotAction) gHelp.statusMessage = message;
  if (!gHelp.trashRegistered) {
    gHelp.trashRegistered = true;
    TrashRegister(helpFreeItems, 0);
  }
  if (slot <= gHelp.maxSlot && (gHelp.previousShown == 0 || !amongPreviousShown(slot, message)))
    gHelp.changed = true;
  HelpList& list = gHelp.current;
  list.items = static_cast<HelpItem*>(ReallocSafe(list.items, size_t(list.count) + 1, sizeof(HelpItem)));
  list.items[list.count++] = HelpItem{slot, message};
}

void helpBeginItems(void) {
  freeList(&gHelp.previous);
  gHelp.previous = gHelp.current;
  gHelp.current = HelpList{};
  gHelp.previousShown = shownCount(gHelp.previous);
  gHelp.changed = false;
}

void helpEndItems(void) {
  HelpList& list = gHelp.current;
  std::stable_sort(list.items, list.items + list.count,
                   [](const HelpItem& a, const HelpItem& b) { return a.slot < b.slot; });
  if (shownCount(list) < gHelp.previousShown) gHelp.changed = true;
  if (gHelp.changed && gHelp.state != HELP_WINDOW_CLOSED && !gHelp.tutorial) helpRepaintWindow();
}

bool helpHasItems(void) { return gHelp.current.count > 0 || gHelp.previous.count > 0; }

void helpFreeItems(void) {
  freeList(&gHelp.current);
  freeList(&gHelp.previous);
  gHelp.previousShown = 0;
}

const HelpItem* helpItems(int* count) {
  if (count) *count = gHelp.current.count;
  return gHelp.current.items;
}

int helpFindSlot(int slot) {
  for (int i = 0; i < gHelp.current.count; i++) {
    if (gHelp.current.items[i].slot == slot) return i;
  }
  return -1;
}

const char* helpGetSlotLabel(int slot) {
  if (slot < 1 || slot > HELP_SLOT_COUNT) return "";
  return msgGetMessage(msgId(kSlots[slot - 1].label, MSG_CAT_HELP));
}

int helpMaxSlot(void) { return gHelp.maxSlot; }

// ---- The help line ---------------------------------------------------------------------

void helpForceRefresh(void) { gHelp.force = true; }

void helpUpdateStatus(void) {
  int label = kSlotAction;
  if (helpFindSlot(kSlotAction) < 0) {
    label = kSlotEnter;
    int found = -1;
    for (int slot : {kSlotEnter, kSlotPutAside, kSlotUndo}) {
      if ((found = helpFindSlot(slot)) >= 0) break;
    }
    if (found < 0) return;
    gHelp.statusMessage = gHelp.current.items[found].message;
  }
  if (!gHelp.force && gHelp.statusMessage == gHelp.lastShown) return;
  // A copy: showing the text may load another catalogue text over it.
  const std::string text = msgGetMessage(gHelp.statusMessage);
  shellOps()->views.setStripText(text.c_str(), helpGetSlotLabel(label));
  gHelp.lastShown = gHelp.statusMessage;
  gHelp.force = false;
}

// ---- The contextual help window ------------------------------------------------------

void helpResetWindow(void) {
  gHelp.window = nullptr;
  gHelp.state = HELP_WINDOW_CLOSED;
  gHelp.owner = -1;
  gHelp.tutorial = false;
  gHelp.maxSlot = helpMode() >= 2 ? kMaxSlotWindow : HELP_SLOT_COUNT;
}

bool helpWindowShown(void) { return gHelp.state != HELP_WINDOW_CLOSED; }
int32_t helpLastRepaint(void) { return gHelp.lastRepaint; }
int helpWindowState(void) { return gHelp.state; }
int32_t helpWindowOwner(void) { return gHelp.owner; }

void helpOpenWindow(bool force) {
  if (helpMode() < 2 || gHelp.state != HELP_WINDOW_CLOSED || !gWindow) return;
  if (!force && ctxtLastActivity == gHelp.openedActivity) return;
  DevWindow w = shellOps()->help.create();
  if (!w) return;
  gHelp.window = w;
  loadKeys();
  gHelp.tutorial = false;
  gHelp.owner = -1;
  gHelp.openedActivity = ctxtLastActivity;
  gHelp.state = HELP_WINDOW_RIGHT;
  gHelp.lastWidth = gHelp.lastHeight = -1;  // the first placement always shows it
  helpRefreshWindow();
}

void helpCloseWindow(void) {
  if (gHelp.state == HELP_WINDOW_CLOSED) return;
  shellOps()->help.destroy(gHelp.window);
  freeKeys();
  gHelp.state = HELP_WINDOW_CLOSED;
  gHelp.window = nullptr;
  gHelp.tutorial = false;
}

void helpRefreshWindow(void) {
  if (gHelp.state == HELP_WINDOW_CLOSED || gHelp.state == HELP_WINDOW_BUSY) return;
  if (gTopContext && (gTopContext->callFlags & CTXT_CALL_ALONE)) {
    helpCloseWindow();
    return;
  }
  WindowRec* w = gWindow;
  const int state = gHelp.state;
  gHelp.state = HELP_WINDOW_BUSY;
  // From the base upwards, so that the list left is the top tool's.
  for (int i = 0; w && gWindow == w && i < w->contextCount; i++) {
    gHelp.owner = w->contexts[i].toolId;
    ctxtSendTo(&w->contexts[i], EVM_HELP, 0);
  }
  gHelp.owner = -1;
  if (gHelp.state != HELP_WINDOW_BUSY) return;  // a tool closed it meanwhile
  gHelp.state = state;
  helpRepaintWindow();
}

void helpRepaintWindow(void) {
  if (gHelp.state == HELP_WINDOW_CLOSED || gHelp.state == HELP_WINDOW_BUSY) return;
  gHelp.lastRepaint = evtNow;
  shellOps()->help.setTitle(gHelp.window, windowTitle().c_str());
  shellOps()->help.invalidate(gHelp.window);
  helpPlaceWindow();
}

void helpPlaceWindow(void) {
  if (gHelp.state == HELP_WINDOW_CLOSED || gHelp.state == HELP_WINDOW_BUSY) return;
  const int width = HELP_WINDOW_WIDTH;
  const int height = HELP_ROW_HEIGHT * shownCount(gHelp.current) + 4;
  int x = kLeft;
  int side = HELP_WINDOW_LEFT;
  if (shellOps()->help.pointerOn(kLeft, kTop, width, height)) {
    x = (gWindow ? gWindow->viewWidth : 0) / 2 + kLeft;
    side = HELP_WINDOW_RIGHT;
  }
  if (side == gHelp.state && width == gHelp.lastWidth && height == gHelp.lastHeight) return;
  shellOps()->help.place(gHelp.window, x, kTop, width, height);
  gHelp.state = side;
  gHelp.lastWidth = width;
  gHelp.lastHeight = height;
}

void helpPaintWindow(void) {
  if (gHelp.state == HELP_WINDOW_CLOSED || !gHelp.window) return;
  DevWindow w = gHelp.window;
  devSetTextColorWin(w, 0, 0, 0);
  const int shown = shownCount(gHelp.current);
  for (int n = 0; n < shown; n++) {
    const HelpItem& item = gHelp.current.items[n];
    const int y = kRowStep * n;
    const Bmap* key = item.slot >= 1 ? &gHelp.keys[item.slot - 1] : nullptr;
    const bool drawn = key && key->dib;
    const int kw = drawn ? key->width : 0, kh = drawn ? key->height : 0;
    if (drawn) {
      drawRing(w, 0, y, kw + 3, y + kh + 3);
      drawRing(w, 1, y + 1, kw + 2, y + kh + 2);
      devStretchBmap(w, 2, y + 2, kw, kh, key, DEV_BMAP_COPY);
    }
    devDrawTextBox(w, kw + kTextGap, y + 2, HELP_WINDOW_WIDTH - kw - 22,
                   msgGetMessage(item.message));
    devSelectPen(w, kSeparatorPen);
    devLineWin(w, 0, y + HELP_ROW_HEIGHT, HELP_WINDOW_WIDTH, y + HELP_ROW_HEIGHT);
  }
}
