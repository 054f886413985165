// balloon.cpp -- the message balloon tool `balloon`: a text with colours and
// line breaks, or a picture, written straight over the current view, where
// it stays until it is erased. The tool ends as soon as it has drawn; what
// it shows is kept here, outside every tool's pool, so that the next call
// can redraw it after a screen update ("update") or take it away ("erase").
//
// The text's mark-up is a word after a "/", ended by a blank (which goes
// with it): "n" breaks the line; "normal", "green", "blue", "yellow" and
// "red" choose the colour of what follows; "right", "up" or "down" (centred)
// and "left" place the lines after the first, the last one of the text
// applying to them all. Any other word after a "/" is plain text.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/above/balloon.h"
#include "core/above/drawing.h"
#include "core/above/pictures.h"
#include "core/ctxtmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_str.h"
#include "tools/tools.h"
#include "ui/draw/bmap.h"
#include "ui/draw/dev.h"
#include "uibase/uibase.h"

namespace {

constexpr int kNormal = 15;  // the colour of text before any colour word
constexpr int kErase = 0;    // the view's background
constexpr int kFontKind = 0;  // the view's own font

enum BalloonAlign { ALIGN_LEFT, ALIGN_RIGHT, ALIGN_CENTRE };

// A mark of the stripped text: a colour from its position on, or a line
// break there.
struct BalloonMark {
  size_t position;
  int colour;  // a colour index; unused for a break
  bool lineBreak;
};

// The mark-up words. A colour of -1 is a line break; an alignment of -1
// marks no alignment word.
constexpr struct {
  const char* word;
  int colour;
  int align;
} kWords[] = {
    {"n", -1, -1},        {"normal", 15, -1},          {"green", 17, -1},
    {"blue", 16, -1},     {"yellow", 13, -1},          {"red", 11, -1},
    {"right", 0, ALIGN_RIGHT}, {"up", 0, ALIGN_CENTRE}, {"down", 0, ALIGN_CENTRE},
    {"left", 0, ALIGN_LEFT},
};

// What the balloon shows, between calls.
struct Balloon {
  bool hasText = false;
  std::string text;      // as received
  std::string stripped;  // without its mark-up words
  std::vector<BalloonMark> marks;
  int align = ALIGN_LEFT;
  int startX = 0, startY = 0;  // where the text was last drawn
  bool hasPicture = false;
  Bmap picture{};  // loaded outside every pool; its pixels are ours
  int pictureX = 0, pictureY = 0;
};

Balloon sBalloon;

void parse(Balloon& b) {
  const std::string& t = b.text;
  b.stripped.clear();
  b.marks.clear();
  b.align = ALIGN_LEFT;
  size_t i = 0;
  while (i < t.size()) {
    if (t[i] == '/') {
      size_t end = t.find(' ', i + 1);
      if (end == std::string::npos) end = t.size();
      const std::string_view word(t.data() + i + 1, end - i - 1);
      bool known = false;
      for (const auto& w : kWords) {
        if (word != w.word) continue;
        known = true;
        if (w.align >= 0)
          b.align = w.align;
        else
          b.marks.push_back({b.stripped.size(), w.colour, w.colour < 0});
        break;
      }
      if (known) {
        i = end < t.size() ? end + 1 : end;
        continue;
      }
    }
    b.stripped += t[i++];
  }
  b.marks.push_back({b.stripped.size(), 0, true});
}

// Characters (not bytes) of the stripped text from position to the next
// line break.
size_t charactersToBreak(const Balloon& b, size_t mark, size_t position) {
  size_t end = b.stripped.size();
  for (size_t m = mark + 1; m < b.marks.size(); ++m)
    if (b.marks[m].lineBreak) {
      end = b.marks[m].position;
      break;
    }
  size_t n = 0;
  for (size_t k = position; k < end; ++k)
    if ((static_cast<unsigned char>(b.stripped[k]) & 0xC0) != 0x80) ++n;
  return n;
}

// The height of the corner icon of the tool that the balloon was started
// over; 0 when it has none.
int iconHeightBelow(void) {
  const WindowRec* w = gWindow;
  if (!w || w->contextCount < 2) return 0;
  int32_t width = 0, height = 0;
  return bmapSize(w->contexts[w->contextCount - 2].icon, &width, &height) ? height : 0;
}

// Draws the text piece by piece from its start, in its colours, or all in
// the background colour to erase it.
void drawText(const Balloon& b, bool erase) {
  if (!gWindow) return;
  const int savedMode = gWindow->writeMode;
  devSetWriteMode(DEV_MODE_COPY);
  const int lineHeight = devMeasureHText(kFontKind);
  const int charWidth = devMeasureText("a", kFontKind);
  const int viewWidth = gWindow->viewWidth;
  int x = b.startX, y = b.startY;
  size_t position = 0;
  devSetColor(erase ? kErase : kNormal);
  for (size_t m = 0; m < b.marks.size(); ++m) {
    const BalloonMark& mark = b.marks[m];
    if (mark.position > position) {
      const std::string piece = b.stripped.substr(position, mark.position - position);
      const char* shown = TranslateMacHyph(piece.c_str());
      devDrawText(x, y, shown);
      x += devMeasureText(shown, kFontKind);
      position = mark.position;
    }
    if (mark.lineBreak) {
      y += lineHeight;
      const int width = charWidth * int(charactersToBreak(b, m, position));
      x = b.align == ALIGN_RIGHT    ? viewWidth - width
          : b.align == ALIGN_CENTRE ? viewWidth / 2 - width / 2
                                    : 0;
    } else if (!erase) {
      devSetColor(mark.colour);
    }
  }
  devSetWriteMode(savedMode);
}

void showText(Balloon& b) {
  b.startX = 0;
  b.startY = iconHeightBelow();
  drawText(b, false);
}

// Drawn exclusive-or: drawn again, it is gone.
void drawPicture(Balloon& b) { devDrawBmap(b.pictureX, b.pictureY, &b.picture, DEV_BMAP_XOR); }

void dropPicture(Balloon& b) {
  if (!b.hasPicture) return;
  drawPicture(b);
  devFreeBmap(&b.picture);
  b.picture = Bmap{};
  b.hasPicture = false;
}

// Takes what is shown off the view and forgets it.
void eraseAll(Balloon& b) {
  if (b.hasText) drawText(b, true);
  dropPicture(b);
  b.hasText = false;
  b.text.clear();
  b.stripped.clear();
  b.marks.clear();
}

// A picture that cannot be loaded changes nothing; one that loads takes the
// place of the one shown.
void showPicture(Balloon& b, const char* name, const char* options) {
  Bmap loaded{};
  bool ok;
  {
    GarbySafeScope safe;
    ok = devLoadBmap(name, &loaded);
  }
  if (!ok) return;
  const int x = b.pictureX, y = b.pictureY;
  dropPicture(b);
  b.picture = loaded;
  b.hasPicture = true;
  float at[3];
  if (protoMatch(options, "pos", PROTO_POINT, at)) {
    b.pictureX = int(at[0]);
    b.pictureY = int(at[1]);
  } else {
    b.pictureX = x;
    b.pictureY = y;
  }
  drawPicture(b);
}

void open(const char* options) {
  Balloon& b = sBalloon;
  char* value = nullptr;
  if (protoMatch(options, "text", PROTO_STRING, &value)) {
    eraseAll(b);
    b.text = value;
    b.hasText = true;
    parse(b);
    showText(b);
  } else if (protoMatch(options, "bmap", PROTO_STRING, &value)) {
    showPicture(b, value, options);
  } else if (protoMatchOption(options, "update")) {
    if (b.hasText) showText(b);
    if (b.hasPicture) drawPicture(b);
  } else if (protoMatchOption(options, "erase")) {
    eraseAll(b);
  }
  Free(value);
}

}  // namespace

// A picture is redrawn after a screen update as the text is: either keeps
// the balloon on the view.
bool balloonShown(void) { return sBalloon.hasText || sBalloon.hasPicture; }

int toolBalloon(FourCC message, void**, intptr_t argument) {
  if (message != EVM_OPEN) return 0;
  open(protoGetResult(reinterpret_cast<const ToolMessage*>(argument)));
  protoReturn();
  return 0;
}

// No icon, no caption of its own.
const ToolRow toolBalloonRow = {UI_SLOT_BALLOON, toolBalloon, EXT_KIND_PALETTE, TOOL_NO_ICON, 0};
