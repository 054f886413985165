// about.cpp -- the about box `about`: the presentation picture with the
// program's version, then, after a click, the credits; a second click ends
// it.
#include "core/above/drawing.h"
#include "core/above/pictures.h"
#include "core/applmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "tools/tools.h"
#include "ui/draw/bmap.h"
#include "uibase/uibase.h"

namespace {

// Set while the credits show: the next click ends the tool.
bool sSecondShown = false;

constexpr int kBlack = 0, kWhite = 15;
constexpr int kVersionDx = 260, kVersionDy = 130;  // from the picture's corner
constexpr int kRaised = 40;  // the presentation pictures stand this much higher

// The pictures by number; the resources hold no "orlup.icn", so picture 3
// leaves the view cleared.
const char* const kPictures[] = {"present.icn", "staff.icn", "orlup.icn"};

void clearView(void) { devClearView(kBlack); }

}  // namespace

void aboutDraw(int picture) {
  if (picture < 1 || picture > 3 || !gWindow) return;
  Bmap b{};
  if (!devLoadBmap(kPictures[picture - 1], &b)) return;
  const int32_t W = gWindow->viewWidth, H = gWindow->viewHeight;
  const int x = (W - b.width) / 2;
  const int y = picture == 2 ? (H - b.height) / 2 : (H - b.height - kRaised) / 2;
  devDrawBmap(x, y, &b, DEV_BMAP_COPY);
  if (picture == 1) {
    devSetColor(kWhite);
    devDrawText(x + kVersionDx, y + kVersionDy, APPL_VERSION_TEXT);
  }
  devFreeBmap(&b);
}

int toolAbout(FourCC message, void**, intptr_t argument) {
  if (message == EVM_OPEN) {
    const auto* call = reinterpret_cast<const ToolMessage*>(argument);
    clearView();
    sSecondShown = false;
    aboutDraw(call && protoMatchOption(protoGetResult(call), "orlupgrade") ? 3 : 1);
  } else if (message == EVT_LBTN) {
    if (sSecondShown) {
      protoReturn();
      ctxtRefreshScreen();
    } else {
      clearView();
      sSecondShown = true;
      aboutDraw(2);
    }
  }
  return 0;
}

// Its menu command launches it; no icon, no caption of its own.
const ToolRow toolAboutRow = {UI_SLOT_ABOUT, toolAbout, EXT_KIND_PALETTE, TOOL_NO_ICON, 0};
