// Exclusive-or drawing keeps the view: whatever sequence of events, draws,
// erases, hides, shows, suspensions, redraws and calls the overlays go
// through, the view's pixels are what they were once every overlay is
// closed. The 3D pointer's fake draws real lines here (each depending on
// the constraint), so the rubber line's drawings are on the view too.
#include <random>

#include "tests/core/feedback/feed_fixture.h"

namespace {

constexpr FourCC kOwn = gkFourCC("ownX");
constexpr int32_t kConstraints[3] = {0, 7, 8};

void xorLine(int x1, int y1, int x2, int y2, int colour) {
  devSetColor(colour);
  devSetWriteMode(DEV_MODE_XOR);
  devLine(x1, y1, x2, y2);
  devSetWriteMode(DEV_MODE_COPY);
}

// The fake pointer's ruler: the unit its points are rounded to and its
// graduations are drawn with, in pixels.
int gUnit = 1;

// The mouse pixel rounded to the ruler's unit, along the constraint's axis
// through the reference (7 keeps its y, 8 its x).
POINT3D pointerPoint(int32_t mode, const POINT3D* reference) {
  POINT3D p{float(gWindow->mouseX / gUnit * gUnit), float(gWindow->mouseY / gUnit * gUnit), 0};
  if (reference && mode == 7) p.y = reference->y;
  if (reference && mode == 8) p.x = reference->x;
  return p;
}

void drawAxes(int32_t mode, const POINT3D* p) {
  int s = 3 + mode + gUnit;
  xorLine(int(p->x) - s, int(p->y), int(p->x) + s, int(p->y), 5);
  xorLine(int(p->x), int(p->y) - s, int(p->x), int(p->y) + s, 5);
}

// A pointer whose drawings are view pixels at the points' x and y, and
// whose ruler steps erase and draw the graduations, as the real one's do.
void drawingPointer() {
  gUnit = 1;
  FakeMouse3d& f = fakeMouse3d();
  f.mouse3dTrackPoint = pointerPoint;
  f.mouse3dGetPoint = pointerPoint;
  f.mouse3dDrawRubber = [](int32_t mode, const POINT3D* r, const POINT3D* c) {
    xorLine(int(r->x), int(r->y), int(c->x), int(c->y), 18);
    if (mode == 0) xorLine(int(c->x), int(r->y), int(c->x), int(c->y), 18);
  };
  f.mouse3dDrawAxes = drawAxes;
  f.mouse3dDrawAxisLines = [](int32_t mode, const POINT3D* p) {
    xorLine(0, int(p->y), gWindow->viewWidth, int(p->y), 9);
    if (mode != 7) xorLine(int(p->x), 0, int(p->x), gWindow->viewHeight, 9);
  };
  f.mouse3dRulerFiner = [](int32_t mode, const POINT3D* p) {
    drawAxes(mode, p);
    if (gUnit > 1) gUnit /= 2;
    drawAxes(mode, p);
  };
  f.mouse3dRulerCoarser = [](int32_t mode, const POINT3D* p) {
    drawAxes(mode, p);
    if (gUnit < 8) gUnit *= 2;
    drawAxes(mode, p);
  };
}

// A tool's own overlay: a short line at the mouse while drawn (the mouse
// taken on erase, as the lasso does), a line in the corner while shown; it
// takes right clicks.
struct OwnBox {
  int x = 0, y = 0;
};
int ownProc(FourCC message, FourCC event, void* data, intptr_t) {
  auto* b = static_cast<OwnBox*>(data);
  switch (message) {
    case FEED_MSG_DRAW:
      xorLine(b->x, b->y, b->x + 4, b->y + 3, 3);
      break;
    case FEED_MSG_ERASE:
      xorLine(b->x, b->y, b->x + 4, b->y + 3, 3);
      b->x = evtInputState()->mouseX;
      b->y = evtInputState()->mouseY;
      return event == EVT_RBTN ? 1 : 0;
    case FEED_MSG_SHOW:
    case FEED_MSG_HIDE:
      xorLine(1, 1, 12, 1, 4);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace

TEST_F(FeedTest, AnySequenceLeavesTheViewAsItWasOnceEveryOverlayIsClosed) {
  struct Config {
    const char* name;
    int32_t rubberMode;  // 0: none
    int32_t rubberOptions;
    bool lasso;
    const char* zoom;  // null: none
    bool own;
  };
  const Config configs[] = {
      {"rubber line and lasso", FEED_RUBBER_LINE, 0, true, nullptr, false},
      {"moving point and zoom box", FEED_RUBBER_POINT, FEED_RUBBER_NO_FREE, false, "", false},
      {"page frame with margins", 0, 0, false,
       " -width 20 -height 10 -leftmargin 2 -rightmargin 2 -topmargin 1 -bottommargin 1 -landscape "
       "-setorigin",
       true},
      {"everything", FEED_RUBBER_LINE, 0, true, " -landscape -scale 0.5", true},
  };
  // Command words for the overlays, and words the tool acts on from inside
  // its callback.
  const char* const wordsSaid[] = {"basculate", "plus", "minus", "cancel", "validate", "zap",
                                   "hideall", "showall", "hiderub", "showrub", "constraint", "callsub"};
  static std::mt19937 random;
  addOwnTool();
  addTool(1, "sub");
  tool(1).on[EVM_OPEN] = [](void**, intptr_t) {
    protoReturn();
    return 0;
  };
  words["hideall"] = [] { feedHide(0); return 0; };
  words["showall"] = [] { feedShow(0); return 0; };
  words["hiderub"] = [] { feedHideRubberLine(); return 0; };
  words["showrub"] = [] { feedShowRubberLine(); return 0; };
  words["constraint"] = [] { feedSetConstraint(kConstraints[random() % 3]); return 0; };
  words["callsub"] = [] { protoSend("sub"); return 0; };
  for (const Config& c : configs) {
    for (unsigned seed = 1; seed <= 6; seed++) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      random.seed(seed);
      drawingPointer();
      struct view* v = GET_VIEW();
      v->perspective = 0;
      v->eye = POINT3D{0, 0, float(v->pixelScale)};
      Init_view();
      ownTool();
      POINT3D origin{20, 20, 0}, end{};
      OwnBox box;
      if (c.rubberMode) feedNewRubberLineEx(c.rubberMode, c.rubberOptions, 0, &origin, &end);
      if (c.lasso) feedNewLasso();
      if (c.zoom) feedNewZoomBox(c.zoom);
      if (c.own) feedNew(kOwn, &box, ownProc);
      drain();
      bool drew = false;
      for (int step = 0; step < 400; step++) {
        switch (random() % 16) {
          case 0:
          case 1:
            moveTo(int(random() % kW), int(random() % kH));
            break;
          case 2:
            input(EVT_LBTN);
            break;
          case 3:
            input(EVT_RBTN);
            break;
          case 4:
          case 5:
            say(wordsSaid[random() % (sizeof wordsSaid / sizeof *wordsSaid)]);
            break;
          case 6:
            post(random() % 2 ? EVM_LOOP : EVM_HELP);
            break;
          case 7:
            feedHide(0);
            break;
          case 8:
            feedShow(0);
            break;
          case 9:
            wipe();
            post(EVM_UPDT);
            break;
          case 10: {
            const FourCC keep[] = {random() % 2 ? FEED_LASSO : FEED_RUBBER, 0};
            feedSuspendAllBut(keep);
            break;
          }
          case 11:
            feedResumeAll();
            break;
          case 12:
            feedHideRubberLine();
            break;
          case 13:
            feedShowRubberLine();
            break;
          case 14:
            feedSetConstraint(kConstraints[random() % 3]);
            break;
          case 15:
            // The pointer over a widget and back, as the idle work does.
            feedDispatchEvent(0, 0, 0);
            feedDraw(0, 0, 0);
            break;
        }
        drew |= !viewIsBackground();
      }
      EXPECT_TRUE(drew) << "the overlays drew something";
      ASSERT_EQ(window->contextCount, 2);
      endTool();
      EXPECT_EQ(window->contextCount, 1);
      ASSERT_TRUE(viewIsBackground()) << changedPixels() << " pixels left\n" << leftovers();
    }
  }
}
