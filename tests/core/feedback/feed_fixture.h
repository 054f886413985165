// feed_fixture.h -- the context fixture's window drawn on the raster test
// device (64 x 48, a patterned background), with a parallel view of that
// size, a cursor table of empty pictures (distinct entries that draw
// nothing), and helpers that feed user input and command words through the
// context manager as the event source does.
#ifndef TESTS_CORE_FEEDBACK_FEED_FIXTURE_H
#define TESTS_CORE_FEEDBACK_FEED_FIXTURE_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ctxtserv.h"
#include "core/protocol.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "geomkern/gk_view.h"
#include "support/drawview.h"
#include "core/above/helpline.h"
#include "support/fakes/helpline.h"
#include "support/fakes/mouse3d.h"
#include "tests/core/ctxt_fixture.h"
#include "ui/draw/ctxt_draw.h"
#include "ui/draw/dev.h"

class FeedTest : public CtxtTest {
 protected:
  static constexpr int kW = 64, kH = 48;
  static constexpr int kCursors = 20;

  void SetUp() override {
    CtxtTest::SetUp();
    if (HasFatalFailure()) return;
    view = drawViewOpen(RasterCaps(), kW, kH);
    // The fixture's window draws on the view that drawViewOpen prepared.
    window->viewHwnd = view.rec->viewHwnd;
    window->drawDC = view.rec->drawDC;
    window->viewWidth = kW;
    window->viewHeight = kH;
    window->writeMode = DEV_MODE_COPY;
    window->colorScales = view.rec->colorScales;
    gWindow = window.get();
    ASSERT_TRUE(PUSH_VIEW());
    New_view(kW, kH);
    ctxtDrawSetTables(cursors, kCursors, nullptr, 0);
    for (int y = 0; y < kH; y++) {
      for (int x = 0; x < kW; x++) rasterSetPixel(view.dc, x, y, uint32_t((x * 7 + y * 13) & 0xFF) * 0x010101u);
    }
    background = rasterSnapshot(view.dc);
    mouseAt(kW / 2, kH / 2);
    window->mouseX = kW / 2;
    window->mouseY = kH / 2;
    rasterClearLog();
  }

  void TearDown() override {
    if (view.rec) {
      // The overlays still open go with the base context, on the view.
      evtPost(EVT_CTXT, EVM_ECXT, 0, 0);
      drain();
      while (gkViewDepth() > 0) PULL_VIEW();
      ctxtDrawSetTables(nullptr, 0, nullptr, 0);
    }
    evtSetInputState(nullptr);
    CtxtTest::TearDown();
    if (view.rec) {
      gWindow = view.rec;
      drawViewClose(view);
    }
  }

  // The tool "own" (fake tool 0), registered: each 'MESG' word runs its
  // action in words (the action's answer is the callback's); "done" ends
  // the tool. ownTool() starts it.
  static inline std::map<std::string, std::function<int()>> words;
  static void addOwnTool(uint32_t kind = 0) {
    words.clear();
    addTool(0, "own", kind);
    tool(0).on[EVM_MESG] = [](void**, intptr_t arg) {
      std::string word = reinterpret_cast<const char*>(arg);
      if (word == "done") {
        protoReturn();
        return 0;
      }
      auto a = words.find(word);
      return a == words.end() ? 0 : a->second();
    };
  }
  static ToolContext* ownTool() {
    send("own");
    return gTopContext;
  }
  // Ends the top tool, whatever its overlays would take.
  static void endTool() {
    protoReturn();
    drain();
  }

  // The event source's pointer.
  static void mouseAt(int x, int y) {
    EvtInputState s{};
    s.mouseX = x;
    s.mouseY = y;
    evtSetInputState(&s);
  }

  // A user event handed to the input hook, then the queue run; an error
  // runs the error hook as the stepping does.
  static int input(FourCC code, intptr_t port = 0) {
    int r = evtSendInput(code, port);
    if (r == EVT_ERROR) evtState = ctxtOnError();
    drain();
    return r;
  }

  // The pointer moved to (x, y).
  static void moveTo(int x, int y) {
    mouseAt(x, y);
    input(EVT_MMOV);
  }

  // A system message for the top tool, run.
  static void post(FourCC code) {
    evtPostMsg(EVT_SYST, code);
    drain();
  }

  bool viewIsBackground() const { return rasterSnapshot(view.dc) == background; }

  // Counts of pixels that differ from the background.
  int changedPixels() const {
    std::vector<uint32_t> now = rasterSnapshot(view.dc);
    int n = 0;
    for (size_t i = 0; i < now.size(); i++) n += now[i] != background[i];
    return n;
  }

  // Where the view differs from the background: '#' on '.', for failures.
  std::string leftovers() const {
    std::vector<uint32_t> now = rasterSnapshot(view.dc);
    std::string out;
    for (int y = 0; y < kH; y++) {
      for (int x = 0; x < kW; x++) out += now[size_t(y * kW + x)] != background[size_t(y * kW + x)] ? '#' : '.';
      out += '\n';
    }
    return out;
  }

  // The view as it is, as the scene's redraw leaves it (the overlays wiped).
  void wipe() {
    for (int y = 0; y < kH; y++) {
      for (int x = 0; x < kW; x++) rasterSetPixel(view.dc, x, y, background[size_t(y * kW + x)]);
    }
  }

  DrawView view{};
  CursorEntry cursors[kCursors] = {};
  std::vector<uint32_t> background;
};

// The name of an overlay message, for logs.
inline std::string feedMessageName(FourCC m) {
  switch (m) {
    case FEED_MSG_OPEN: return "fope";
    case FEED_MSG_CLOSE: return "fclo";
    case FEED_MSG_DRAW: return "draw";
    case FEED_MSG_ERASE: return "erase";
    case FEED_MSG_SHOW: return "show";
    case FEED_MSG_HIDE: return "hide";
    default: return fourcc(m);
  }
}

#endif
