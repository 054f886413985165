// The window manager: windows opened, selected, resized, redrawn and closed
// through the event loop, with their decor, lights, axes and view stack; the
// decor resource in good and damaged forms; the grab plug-ins.
#include "core/windmgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/prefs.h"
#include "core/toolreg.h"
#include "core/undo.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_byteorder.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "support/fakes/catalog.h"
#include "support/fakes/colors.h"
#include "support/fakes/drawing.h"
#include "support/fakes/helpline.h"
#include "support/fakes/measure.h"
#include "support/fakes/mouse3d.h"
#include "support/fakes/print.h"
#include "support/fakes/render.h"
#include "support/fakes/widgets.h"
#include "support/fakeshell.h"
#include "uibase/uibase.h"

namespace {

// ---- Recording stand-ins for the modules above the core -------------------------------

std::vector<std::string> gLog;
// Shapes in the order the print fake received them. The pointers are borrowed from the window,
// which frees the shapes, so they are compared and not owned.
std::vector<GEN3D*> gPrinted;

// Stands in for the creation of the view window by giving the current window a size of 640 x 480.
// gWindow must already be the new window when this runs. The opening and resize tests build on
// these two numbers.
int fakeCreateView(void) {
  gLog.push_back("view");
  gWindow->viewWidth = 640;
  gWindow->viewHeight = 480;
  return 0;
}
int fakeCloseView(void) {
  gLog.push_back("close-view");
  return 0;
}
int fakeActivate(WindowRec* w) {
  gLog.push_back(std::string("activate|") + w->name);
  return 0;
}
// The two colours are the ones the decor must pick up: the ground takes healthRGB (10, 200, 30)
// and the backdrop takes tableRGB (40, 50, 60).
int32_t fakeLoadScales(void) {
  gLog.push_back("lut");
  ColorScales& c = gWindow->colorScales;
  const uint8_t health[3] = {10, 200, 30}, table[3] = {40, 50, 60};
  std::memcpy(c.healthRGB, health, 3);
  std::memcpy(c.tableRGB, table, 3);
  // A real allocation, so each load needs a matching devFreeColorScales call; fakeFreeScales gives
  // it back.
  c.usage = static_cast<int32_t*>(AllocSafe(4, sizeof(int32_t)));
  return 0;
}
void fakeFreeScales(void) {
  gLog.push_back("free-lut");
  FreeSafe(gWindow->colorScales.usage);
  gWindow->colorScales.usage = nullptr;
}
void fakeClear(int index) { gLog.push_back("clear|" + std::to_string(index)); }
void fakeDraw(void) { gLog.push_back("draw"); }
void fakeRuler(void) { gLog.push_back("ruler"); }
// A plain 16-byte block rather than a filled record. The fakes here only compare its address or
// free it.
RenduRecord* fakeNewRecord(void) { return static_cast<RenduRecord*>(AllocSafe(1, 16)); }
void fakeFreeRecord(RenduRecord* r) {
  gLog.push_back("free-render");
  FreeSafe(r);
}
// A null record, or one that is not yet stored in gWindow->shaderLib, adds a remark to the log
// line, so a wrong order of creation fails the log comparison in the opening test.
bool recordLibraryScript(RenduRecord* record, const char* name) {
  // The scripts fill the record the window has just made.
  gLog.push_back(std::string("script|") + name +
                 (record && record == gWindow->shaderLib ? "" : " (not the window's record)"));
  return true;
}
void* fakePrintAdd(PrintInfos*, GEN3D* s) {
  gPrinted.push_back(s);
  return nullptr;
}
void fakeCatalogue(const char* location) { gLog.push_back(std::string("cat|") + location); }
void fakeDrawNotes(void) { gLog.push_back("notes"); }
void fakeFreeNotes(void) { gLog.push_back("free-notes"); }
void fakeHelpClose(void) { gLog.push_back("help-close"); }
void fakeBars(int) { gLog.push_back("bars"); }

// The modules above the core and the shell's views, as the window manager
// reaches them.
void installRecorders() {
  fakeShell().createView = fakeCreateView;
  fakeShell().closeView = fakeCloseView;
  fakeShell().activateView = fakeActivate;
  fakeColors().devLoadColorScales = fakeLoadScales;
  fakeColors().devFreeColorScales = fakeFreeScales;
  fakeDrawing().devClearView = fakeClear;
  fakeDrawing().drawSceneShapes = fakeDraw;
  fakeMouse3d().mouse3dFitRuler = fakeRuler;
  fakeRender().renduNewRecord = fakeNewRecord;
  fakeRender().renduRunLibraryScript = recordLibraryScript;
  fakeRender().renduFreeRecord = fakeFreeRecord;
  fakePrint().printAddShape = fakePrintAdd;
  fakeCatalog().catSetLocation = fakeCatalogue;
  fakeMeasure().measDrawNotes = fakeDrawNotes;
  fakeMeasure().measFreeNotes = fakeFreeNotes;
  fakeHelpline().helpCloseWindow = fakeHelpClose;
  fakeWidgets().widgetRedraw = fakeBars;
}

// The log without the widget-bar redraws the tools ask for.
std::vector<std::string> windowLog() {
  // The tests that look at how tools are suspended and resumed read gLog directly, because there
  // the "bars" lines are what they check.
  std::vector<std::string> out;
  for (const auto& l : gLog)
    if (l != "bars") out.push_back(l);
  return out;
}

// sscanf leaves n alone when the name does not have this form, so such a window gives -1, which
// the opening test rejects.
int numberOf(const WindowRec* w) {
  int n = -1;
  std::sscanf(w->name, "Untitled_%d", &n);
  return n;
}

// ---- Decor resources written by hand ------------------------------------------------------

struct DecorModel {
  // buildDecor stores x and y with the opposite sign, so a reader that flips them back yields
  // these values.
  std::vector<POINT3D> points;             // as the program sees them
  std::vector<std::vector<int32_t>> faces;  // numbers from 1
  // A face of several contours: the outer contour first.
  std::vector<std::vector<int32_t>> contours;
  // Goes into word 9 of the attribute record; 0 makes a curve read back with GK_ST_OPEN.
  int32_t closed = 1;
  // 18 is the least that still holds word 17, the last colour. With fewer words buildDecor writes
  // only the length and the model number, which gives the short record of the damage cases.
  uint32_t attributeWords = 18;
};

// The words of a decor, with where each record and terminator lies.
struct Decor {
  std::vector<uint32_t> w;
  // Indexes into w, not byte offsets, so a test can damage one chosen word before bytes() is
  // called. ends holds three entries, the 0 after the attributes, after the faces and after the
  // vertices.
  std::vector<size_t> attr, faces, verts, ends;
  size_t firstFace = 0;  // the first face record of the first model

  std::vector<unsigned char> bytes() const {
    std::vector<unsigned char> b(w.size() * 4);
    // The resource is big-endian whatever the host is, so each word is written byte by byte.
    for (size_t i = 0; i < w.size(); i++) gkWriteBE32(&b[4 * i], w[i]);
    return b;
  }
};

// Copies the bit pattern of the float; a cast to uint32_t would convert the value instead.
uint32_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// Lays out the model count, then three sections (attributes, faces, vertices), each ended by a 0
// word. A record opens with its own length in words, that word included, then the model number
// from 1. With two models of 18 attribute words, attr is 1 and 19, ends[0] is 37, faces[0] is 38
// and, after the 8 header words, firstFace is 46.
Decor buildDecor(const std::vector<DecorModel>& models) {
  Decor d;
  d.w.push_back(uint32_t(models.size()));
  for (size_t m = 0; m < models.size(); m++) {
    d.attr.push_back(d.w.size());
    std::vector<uint32_t> rec(models[m].attributeWords, 0);
    rec[0] = models[m].attributeWords;
    rec[1] = uint32_t(m + 1);
    // A shorter record has no room for the words set below, and writing them would run past the
    // vector.
    if (rec.size() > 17) {
      rec[9] = uint32_t(models[m].closed);
      rec[15] = 0x1FF;  // only the low byte counts
      rec[16] = 2;
      rec[17] = 3;
    }
    d.w.insert(d.w.end(), rec.begin(), rec.end());
  }
  d.ends.push_back(d.w.size());
  d.w.push_back(0);
  for (size_t m = 0; m < models.size(); m++) {
    const DecorModel& dm = models[m];
    std::vector<uint32_t> body;
    for (const auto& f : dm.faces) {
      // One face takes its length, its vertex count, a 1 and the numbers: the quad gives 7, 4, 1,
      // 1, 2, 3, 4.
      body.insert(body.end(), {uint32_t(3 + f.size()), uint32_t(f.size()), 1});
      body.insert(body.end(), f.begin(), f.end());
    }
    if (!dm.contours.empty()) {
      // The head of a face with several contours: its length of 3 covers the head alone, the count
      // is that of the contours, and the third word is 0 where a single contour has 1. The
      // contours follow as records of the plain form.
      body.insert(body.end(), {3, uint32_t(dm.contours.size()), 0});
      for (const auto& c : dm.contours) {
        body.insert(body.end(), {uint32_t(3 + c.size()), uint32_t(c.size()), 1});
        body.insert(body.end(), c.begin(), c.end());
      }
    }
    // All the contours together count as one face, although each has a record of its own.
    const uint32_t faceCount = uint32_t(dm.faces.size() + (dm.contours.empty() ? 0 : 1));
    d.faces.push_back(d.w.size());
    d.w.insert(d.w.end(), {uint32_t(8 + body.size()), uint32_t(m + 1), 0, faceCount, 0, 0, 0, 0});
    // Taken after the 8 header words are in and before the body goes in, so it points at the
    // length word of the first face.
    if (m == 0) d.firstFace = d.w.size();
    d.w.insert(d.w.end(), body.begin(), body.end());
  }
  d.ends.push_back(d.w.size());
  d.w.push_back(0);
  for (size_t m = 0; m < models.size(); m++) {
    const auto& pts = models[m].points;
    d.verts.push_back(d.w.size());
    // Four words a point: the quad's record is 8 + 4 * 4 = 24 words long.
    d.w.insert(d.w.end(), {uint32_t(8 + 4 * pts.size()), uint32_t(m + 1), 0, uint32_t(pts.size()), 0, 0, 0, 0});
    for (const POINT3D& p : pts) d.w.insert(d.w.end(), {bits(-p.x), bits(-p.y), bits(p.z), bits(1)});
  }
  d.ends.push_back(d.w.size());
  d.w.push_back(0);
  return d;
}

// A 10 by 5 rectangle at depth z with a single face. Its four points tell it from the triangle's
// three in the tests that check which model went where.
DecorModel quad(float z) {
  return {{{0, 0, z}, {10, 0, z}, {10, 5, z}, {0, 5, z}}, {{1, 2, 3, 4}}, {}};
}
DecorModel triangle() { return {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}}, {}}; }

// Serves bytes as "DECOR.F" in front of the embedded resource while it lives.
struct DecorOverride {
  // Must outlive its registration: entry points into these bytes, and the table holds the address
  // of entry. The destructor body takes the table out before the members are destroyed. For the
  // same reason an object of this type must not be copied or moved.
  std::vector<unsigned char> bytes;
  GkResource entry;
  explicit DecorOverride(std::vector<unsigned char> b) : bytes(std::move(b)) {
    // An empty resource is served as a null pointer with length 0, which is the "empty" damage
    // case.
    entry = {"DECOR.F", bytes.empty() ? nullptr : bytes.data(), unsigned(bytes.size())};
    rsrcAddTable(&entry, 1);
  }
  ~DecorOverride() { rsrcRemoveTable(&entry); }
};

// ---- Grab plug-ins ------------------------------------------------------------------------

struct GrabCall {
  int code;
  // The value on entry, before gGrabAction changes it.
  intptr_t state;
  int32_t id;
  // -1 when no grab was the target.
  int32_t targetId;  // gTargetGrab's id during the call
  bool poolNull;     // no memory pool was current
};
std::vector<GrabCall> gGrabCalls;
// When empty, fakeGrab answers 0, which accepts the open. SetUp empties it before each test.
std::function<int(int code, intptr_t* state, int32_t id)> gGrabAction;

int fakeGrab(int code, intptr_t* state, int32_t id) {
  // Recorded before the action runs, because an action may raise and never return here.
  gGrabCalls.push_back({code, *state, id, gTargetGrab ? gTargetGrab->id : -1, gGarbage == nullptr});
  return gGrabAction ? gGrabAction(code, state, id) : 0;
}

// A converted function pointer may only be called after it is cast back to its true type,
// GrabCallback here. The step through void (*)(void) avoids the compiler warning about casts
// between unlike function types.
ToolCallback asToolCallback(GrabCallback fn) {
  return reinterpret_cast<ToolCallback>(reinterpret_cast<void (*)(void)>(fn));
}

// ---- The fixture --------------------------------------------------------------------------

class Windows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    msgSetLanguage(MSG_LANG_US);
    msgMgr_Init();
  }

  // Replaces the global application and preference records by fresh ones and keeps the old
  // pointers for TearDown. The order matters: the tables exist before the tools are registered,
  // and the tools before the live counts are taken.
  void SetUp() override {
    fakeShellInstall();
    gGarbage = nullptr;
    evtState = 0;
    evtShutdown();
    gLog.clear();
    gPrinted.clear();
    gGrabCalls.clear();
    gGrabAction = nullptr;
    installRecorders();

    savedOrlun = gOrlun;
    appl = std::make_unique<ApplRecord>();
    gOrlun = appl.get();
    savedPrefs = gPrefsPtr;
    prefs = std::make_unique<PrefsRecord>();
    prefsDefaults(prefs.get());
    std::strcpy(prefs->currentFolder, "/data/catalog/");
    // An unusual number, so the opening test can tell that the undo limit came from the
    // preferences and not from the history's default of 100.
    prefs->undoLimit = 7;
    gPrefsPtr = prefs.get();
    extInitTables();
    ASSERT_EQ(applRegisterTools(), EVT_DONE);  // the root tool and BREAK among them
    ASSERT_GE(mainToolId, 0);
    ASSERT_GE(alertToolId, 0);

    // Counted after the tools are registered, so what the registry keeps is not taken for a leak.
    // TearDown compares before it frees the tables for the same reason.
    blocks0 = garbyLiveBlocks();
    handles0 = gkHandleLiveCount();
    evtRegisterClass(EVT_WIND, windHandleEvent, 1);
    evtRegisterClass(EVT_CTXT, ctxtHandleEvent, 1);
    evtRegisterClass(EVT_SYST, evtAcceptAll, 2);
    evtSetInputHook(ctxtDispatchInput);
    evtSetErrorHook(ctxtOnError);
  }

  // Ends what a test left open through the same events a user would cause, then checks that blocks
  // and handles are back at the counts of SetUp. A test therefore needs no clean-up of its own
  // windows, but it must free the pools it makes.
  void TearDown() override {
    while (gNumGrabTools > 0) ctxtCloseGrab(gGrabTools[0].id);
    // The bound of 20 rounds turns a window that refuses to close into a failed expectation below,
    // where an open loop would hang.
    for (int guard = 0; guard < 20 && appl->windowCount > 0; guard++) {
      evtPostMsg(EVT_SYST, gkFourCC("CLOW"));
      drain();
    }
    EXPECT_EQ(appl->windowCount, 0);
    EXPECT_EQ(gWindow, nullptr);
    EXPECT_EQ(gTopContext, nullptr);
    evtShutdown();
    evtSetInputHook(nullptr);
    evtSetErrorHook(nullptr);
    EXPECT_EQ(garbyLiveBlocks(), blocks0) << "blocks leaked";
    EXPECT_EQ(gkHandleLiveCount(), handles0) << "handles leaked";
    extFreeTables();
    gOrlun = savedOrlun;
    gPrefsPtr = savedPrefs;
    // Back to -1, so the ASSERT_GE checks in SetUp prove that the next registration really set
    // them.
    mainToolId = alertToolId = -1;
  }

  // Dispatches until the queue is empty, running the error hook after an
  // error as the stepping does.
  static void drain() {
    // Handling an event may post others, so the queue is looked at afresh each round; 10000 rounds
    // stop a pair of events that keep posting each other.
    for (int guard = 0; guard < 10000 && evtFindEvent(any, nullptr); guard++) {
      evtDispatch();
      if (evtState == EVT_ERROR) evtState = ctxtOnError();
    }
    // An ASSERT leaves only the function it stands in, so after this failure the calling test
    // still goes on.
    ASSERT_FALSE(evtFindEvent(any, nullptr)) << "the queue never emptied";
  }
  static bool any(const EventRec*, void*) { return true; }

  // The array of 5 holds four letters and the closing zero, so a message code of another length
  // does not compile.
  static void post(const char (&message)[5], intptr_t p1 = 0, intptr_t p2 = 0) {
    evtPost(EVT_SYST, gkFourCC(message), p1, p2);
  }

  // Returns whatever window is current once the queue is empty. If the opening fails while another
  // window is open, that may be the earlier one, so a non-null result alone does not prove a new
  // window.
  WindowRec* open() {
    post("NEWW");
    drain();
    return gWindow;
  }

  size_t blocks0 = 0, handles0 = 0;
  ApplRecord* savedOrlun = nullptr;
  PrefsRecord* savedPrefs = nullptr;
  std::unique_ptr<ApplRecord> appl;
  std::unique_ptr<PrefsRecord> prefs;
};

// ---- Opening ------------------------------------------------------------------------------

TEST_F(Windows, OpeningRunsTheCreationChainAndStartsTheMainTool) {
  WindowRec* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(appl->windowCount, 1);
  EXPECT_EQ(appl->windows[0], w);
  EXPECT_EQ(windowLog(), (std::vector<std::string>{"cat|/data/catalog/", "view", "ruler",
                                                   "script|shaders.tcl", "script|colormap.tcl", "lut"}));
  EXPECT_GT(numberOf(w), 0) << w->name;
  EXPECT_STREQ(w->folder, VARNPATH);
  EXPECT_STREQ(w->defPath, VARNPATH);
  EXPECT_EQ(w->catalogPage, -1);
  EXPECT_EQ(w->scale, 1.0f);
  EXPECT_EQ(w->writeMode, 3);
  ASSERT_NE(w->undo, nullptr);
  EXPECT_EQ(w->undo->limit, 7);
  EXPECT_NE(w->shaderLib, nullptr);
  // Its own view, sized to the view window, and its main tool on the stack.
  EXPECT_EQ(w->viewDepth, 1);
  EXPECT_EQ(GET_VIEW()->width, 640);
  EXPECT_EQ(GET_VIEW()->height, 480);
  EXPECT_EQ(w->contextCount, 1);
  EXPECT_EQ(gTopContext, &w->contexts[0]);

  // One TABS must leave relCoords at 1, while TNUR is sent twice and nurbsMode must read 0 after
  // the pair.
  for (FourCC m : {gkFourCC("TABS"), gkFourCC("TNUR"), gkFourCC("TNUR")}) evtPost(EVT_WIND, m, 0, 0);
  drain();
  EXPECT_EQ(w->relCoords, 1);
  EXPECT_EQ(w->nurbsMode, 0);
}

TEST_F(Windows, ANewWindowHasItsDecorLightsAndAxes) {
  WindowRec* w = open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->decorCount, 2);
  ASSERT_NE(w->ground, nullptr);
  ASSERT_NE(w->backdrop, nullptr);
  EXPECT_EQ(w->decorShapes[0], w->ground);
  EXPECT_EQ(w->decorShapes[1], w->backdrop);
  EXPECT_EQ(w->decorShapes[2], nullptr);

  // The authored ground: 10 x 10 squares on y = 0, a surface in the health colour.
  const GEN3D* g = w->ground;
  // 10 x 10 squares need 11 x 11 = 121 points. Each face takes a count and four point numbers, 100
  // * 5 = 500 words. An edge shared by two squares counts once: 11 lines of 10 edges in both
  // directions make 220.
  EXPECT_EQ(g->rep.nPoints, 121);
  EXPECT_EQ(g->rep.nFaces, 100);
  EXPECT_EQ(g->rep.faceWords, 500);
  // The curve bit is in the mask but not in the expected value, so it must be clear while the
  // other two are set.
  EXPECT_EQ(g->status & (GK_KIND_CURVE | GK_ST_DECOR | GK_ST_SHOWN), GK_ST_DECOR | GK_ST_SHOWN);
  EXPECT_EQ(std::vector<int>({g->red, g->green, g->blue}), std::vector<int>({10, 200, 30}));
  EXPECT_EQ(g->rep.nEdges, 220);
  ASSERT_NE(g->rep.points2, nullptr);
  // points2 must hold the same coordinates as points, byte for byte.
  EXPECT_EQ(std::memcmp(g->rep.points, g->rep.points2, 121 * sizeof(POINT3D)), 0);
  BOX b;
  Limit_GEN3D(g, &b);
  EXPECT_EQ(std::vector<float>({b.xmin, b.xmax, b.ymin, b.ymax, b.zmin, b.zmax}),
            std::vector<float>({-500, 500, 0, 0, -500, 500}));
  const GEN3D* d = w->backdrop;
  // A grid of 10 by 5 squares: 11 * 6 = 66 points. The box below shows it upright at z = -500, the
  // far edge of the ground.
  EXPECT_EQ(d->rep.nPoints, 66);
  EXPECT_EQ(d->rep.nFaces, 50);
  EXPECT_EQ(std::vector<int>({d->red, d->green, d->blue}), std::vector<int>({40, 50, 60}));
  Limit_GEN3D(d, &b);
  EXPECT_EQ(std::vector<float>({b.ymin, b.ymax, b.zmin, b.zmax}), std::vector<float>({0, 500, -500, -500}));

  // The camera sits in the same list as the three lights, in slot 0, and a null entry closes the
  // list.
  ASSERT_EQ(w->lightCount, 4);
  const char* roles[] = {"camera", "sun", "bulb", "spot"};
  for (int i = 0; i < 4; i++) {
    ASSERT_NE(w->lights[i], nullptr);
    EXPECT_STREQ(w->lights[i]->name, roles[i]);
    EXPECT_NE(w->lights[i]->status & (i == 0 ? GK_KIND_CAMERA : GK_KIND_LIGHT), 0u);
  }
  EXPECT_EQ(w->lights[4], nullptr);
  EXPECT_EQ(w->lights[1]->light.type, 1);
  EXPECT_EQ(w->lights[3]->light.type, 3);

  // The axes span the ground through the view's target (the origin).
  struct Axis {
    POINT3D a, b;
    int rgb[3];
  } axes[3] = {{{500, 0, 0}, {-500, 0, 0}, {255, 0, 0}},
               {{0, 0, 0}, {0, 1000, 0}, {0, 255, 0}},
               {{0, 0, 1500}, {0, 0, -500}, {0, 0, 255}}};
  for (int i = 0; i < 3; i++) {
    const GEN3D* s = w->axes[i];
    ASSERT_NE(s, nullptr);
    // Compared whole and not through a mask: an axis may carry no shown or decor bit.
    EXPECT_EQ(s->status, GK_KIND_WIRE);
    ASSERT_EQ(s->rep.nPoints, 2);
    ASSERT_EQ(s->rep.nEdges, 1);
    const POINT3D* p = s->rep.points;
    EXPECT_EQ(std::vector<float>({p[0].x, p[0].y, p[0].z, p[1].x, p[1].y, p[1].z}),
              std::vector<float>({axes[i].a.x, axes[i].a.y, axes[i].a.z, axes[i].b.x, axes[i].b.y, axes[i].b.z}))
        << "axis " << i;
    EXPECT_EQ(std::vector<int>({s->red, s->green, s->blue}),
              std::vector<int>(axes[i].rgb, axes[i].rgb + 3));
  }
}

TEST_F(Windows, WithThreeModelsTheFirstIsDroppedAndThePreferencesHideTheRest) {
  Decor three = buildDecor({triangle(), quad(0), quad(5)});
  // verts[2] is the start of the third vertex record; 8 skips its header and 2 goes to z. Only
  // this one word changes, so a backdrop that starts at z = 7 can only come from the third model.
  three.w[three.verts[2] + 8 + 2] = bits(7);  // the third model's first z
  DecorOverride use(three.bytes());
  prefs->showGround = 0;
  prefs->showBackdrop = 0;
  WindowRec* w = open();
  ASSERT_NE(w, nullptr);
  // Hidden decor is still read: ground and backdrop exist, but the list of shapes to draw is empty
  // and its array is null.
  EXPECT_EQ(w->decorCount, 0);
  EXPECT_EQ(w->decorShapes, nullptr);
  ASSERT_NE(w->ground, nullptr);
  ASSERT_NE(w->backdrop, nullptr);
  EXPECT_EQ(w->ground->rep.nPoints, 4);
  EXPECT_EQ(w->backdrop->rep.points[0].z, 7);
  EXPECT_EQ(w->lightCount, 4);
}

// ---- The decor resource -----------------------------------------------------------------

TEST_F(Windows, DecorModelsReadTheirCurvesContoursAndColours) {
  // Faces of two numbers each are the segments of a curve. This one and its closed twin differ
  // only in the closed word, so the difference in status below comes from that word.
  DecorModel openCurve{{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}, {{1, 2}, {2, 3}}, {}, 0};
  DecorModel closedCurve = openCurve;
  closedCurve.closed = 1;
  DecorModel holed{{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {2, 1, 0}, {1, 2, 0}},
                   {{1, 2, 3}},
                   {{1, 2, 3, 4}, {5, 6, 7}}};
  std::vector<unsigned char> bytes = buildDecor({openCurve, closedCurve, holed}).bytes();
  DecorFile file{bytes.data(), uint32_t(bytes.size())};

  // The model index counts from 0, while the records carry numbers from 1.
  GEN3D* a = renduReadDecorModel(&file, 0, 3);
  GEN3D* b = renduReadDecorModel(&file, 1, 3);
  GEN3D* c = renduReadDecorModel(&file, 2, 3);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->status, GK_KIND_CURVE | GK_ST_OPEN);
  EXPECT_EQ(b->status, GK_KIND_CURVE);
  EXPECT_EQ(std::vector<int>({a->ownColour, a->red, a->green, a->blue}), std::vector<int>({1, 0xFF, 2, 3}));
  EXPECT_EQ(a->rep.points[2].x, 2);
  EXPECT_EQ(a->rep.points[2].y, 1);
  // Each face becomes its count and the vertex numbers less one: {1, 2} and {2, 3} turn into 2, 0,
  // 1 and 2, 1, 2.
  EXPECT_EQ(std::vector<int32_t>(a->rep.faces, a->rep.faces + a->rep.faceWords),
            std::vector<int32_t>({2, 0, 1, 2, 1, 2}));
  // The face of two contours gives its outer contour; the shape is a surface.
  EXPECT_EQ(c->status, 0u);
  EXPECT_EQ(c->rep.nFaces, 2);
  // The triangle, then the four points of the outer contour; the inner one, 5 6 7, leaves no
  // trace.
  EXPECT_EQ(std::vector<int32_t>(c->rep.faces, c->rep.faces + c->rep.faceWords),
            std::vector<int32_t>({3, 0, 1, 2, 4, 0, 1, 2, 3}));
  // These shapes belong to no window, so the test frees them itself or the block count in TearDown
  // fails.
  for (GEN3D* s : {a, b, c}) Free_GEN3D(s);
}

// Breaks one thing at a time in a well-formed resource and expects the same outcome: EVT_FATAL,
// the message, nothing left on the window and no block or handle kept. A window must be open,
// since its fields receive the decor.
TEST_F(Windows, ADamagedDecorFailsCleanlyWithItsMessage) {
  WindowRec* w = open();
  ASSERT_NE(w, nullptr);
  const Decor base = buildDecor({quad(0), triangle()});
  DecorModel shortAttributes = quad(0);
  shortAttributes.attributeWords = 10;
  DecorModel holed = quad(0);
  holed.faces.clear();
  holed.contours = {{1, 2, 3, 4}, {1, 2, 3}};
  const Decor withHole = buildDecor({holed, triangle()});
  // f + 3 is the first vertex number and f + 4 the second; 5 there is one past the quad's four
  // points. In the form with a hole, 3 words of head come first, so firstFace + 3 is the length of
  // the outer contour, and 7 words on is that of the inner.
  const size_t f = base.firstFace;  // [length, count, 1, numbers...]
  struct Case {
    const char* name;
    std::function<std::vector<unsigned char>()> bytes;
  } cases[] = {
      {"empty", [] { return std::vector<unsigned char>(); }},
      {"shorter than its count", [] { return std::vector<unsigned char>{0, 0}; }},
      {"one model", [&] { Decor d = base; d.w[0] = 1; return d.bytes(); }},
      {"four models", [&] { Decor d = base; d.w[0] = 4; return d.bytes(); }},
      {"a negative count", [&] { Decor d = base; d.w[0] = uint32_t(-1); return d.bytes(); }},
      {"a record past the end", [&] { Decor d = base; d.w[d.attr[1]] = 100000; return d.bytes(); }},
      {"a record of length 0", [&] { Decor d = base; d.w[d.faces[0]] = 0; return d.bytes(); }},
      {"a record of length 1", [&] { Decor d = base; d.w[d.verts[0]] = 1; return d.bytes(); }},
      {"a section not ended by 0", [&] { Decor d = base; d.w[d.ends[0]] = 5; return d.bytes(); }},
      {"models out of order", [&] { Decor d = base; d.w[d.attr[1] + 1] = 1; return d.bytes(); }},
      {"a short attribute record", [&] { return buildDecor({shortAttributes, triangle()}).bytes(); }},
      {"vertex number 0", [&] { Decor d = base; d.w[f + 3] = 0; return d.bytes(); }},
      {"a vertex past the points", [&] { Decor d = base; d.w[f + 4] = 5; return d.bytes(); }},
      {"more faces than the record holds", [&] { Decor d = base; d.w[d.faces[0] + 3] = 50; return d.bytes(); }},
      {"a face past its record", [&] { Decor d = base; d.w[f] = 50; return d.bytes(); }},
      {"more vertices than the face holds", [&] { Decor d = base; d.w[f + 1] = 9; return d.bytes(); }},
      {"a point count against its record", [&] { Decor d = base; d.w[d.verts[0] + 3] = 3; return d.bytes(); }},
      {"a negative point count", [&] { Decor d = base; d.w[d.verts[0] + 3] = uint32_t(-4); return d.bytes(); }},
      {"a point not a number", [&] { Decor d = base; d.w[d.verts[0] + 8] = bits(NAN); return d.bytes(); }},
      {"cut short", [&] { auto b = base.bytes(); b.resize(b.size() - 8); return b; }},
      {"an outer contour past its face",
       [&] { Decor d = withHole; d.w[d.firstFace + 3] = 400; return d.bytes(); }},
      {"an inner contour past its face",
       [&] { Decor d = withHole; d.w[d.firstFace + 3 + 7] = 400; return d.bytes(); }},
  };
  {
    // If the unbroken form did not read, the failures below would prove nothing about the damage.
    DecorOverride good(base.bytes());
    windFreeDecor();
    ASSERT_EQ(windInitDecor(), EVT_DONE) << "the undamaged form reads";
  }
  for (const auto& c : cases) {
    // The decor of the previous round goes before the counts are taken; otherwise its release
    // during the call would hide blocks that a failed read leaves behind.
    windFreeDecor();
    const size_t blocks = garbyLiveBlocks(), handles = gkHandleLiveCount();
    DecorOverride damaged(c.bytes());
    // Clears the message, so that the one checked below comes from this case and not from the one
    // before.
    errSetStrError(nullptr);
    EXPECT_EQ(windInitDecor(), EVT_FATAL) << c.name;
    EXPECT_STREQ(eventerror, "Cannot open 'DECOR.F'") << c.name;
    EXPECT_EQ(w->decorShapes, nullptr) << c.name;
    EXPECT_EQ(w->ground, nullptr) << c.name;
    EXPECT_EQ(w->lights, nullptr) << c.name;
    EXPECT_EQ(w->decorCount, 0) << c.name;
    EXPECT_EQ(garbyLiveBlocks(), blocks) << c.name;
    EXPECT_EQ(gkHandleLiveCount(), handles) << c.name;
  }
}

// ---- Many windows -------------------------------------------------------------------------

TEST_F(Windows, EightWindowsAtMostAndNamesKeepCounting) {
  WindowRec* first = open();
  ASSERT_NE(first, nullptr);
  const int n = numberOf(first);
  for (int i = 1; i < 8; i++) {
    WindowRec* w = open();
    ASSERT_EQ(appl->windowCount, i + 1);
    EXPECT_EQ(numberOf(w), n + i);
    EXPECT_EQ(appl->windows[i], w);
  }
  errSetStrError(nullptr);
  // Called directly, because the answer of an event handler is not seen through the queue.
  EXPECT_EQ(windNew(), EVT_ERROR);
  EXPECT_STREQ(eventerror, "Too much windows opened");
  EXPECT_EQ(appl->windowCount, 8);
  EXPECT_FALSE(evtFindEvent(any, nullptr)) << "a refused window posts nothing";

  // A window opened after closes takes the next number, not a freed one.
  for (int i = 0; i < 8; i++) {
    post("CLOW");
    drain();
  }
  ASSERT_EQ(appl->windowCount, 0);
  // The first eight windows took n to n + 7. The result n + 8 also shows that the refused ninth
  // window used up no number.
  EXPECT_EQ(numberOf(open()), n + 8);
}

TEST_F(Windows, SelectingTakesOnlyAnOpenSlotAndBringsItsTools) {
  WindowRec* a = open();
  WindowRec* b = open();
  ASSERT_EQ(gWindow, b);
  // With two windows open, 2 is the first free slot and 9 lies beyond the eight that can exist.
  for (int bad : {-1, 2, 9}) {
    EXPECT_EQ(windSelect(bad), -1) << bad;
    EXPECT_EQ(gWindow, b);
  }
  gLog.clear();
  // A bare selection switches the window and its tool stack but logs no "activate"; the CHGW event
  // below does the full change.
  EXPECT_EQ(windSelect(0), 1);
  EXPECT_EQ(gWindow, a);
  EXPECT_EQ(gTopContext, &a->contexts[0]);
  EXPECT_EQ(gPrevContext, nullptr);
  EXPECT_EQ(windowLog(), (std::vector<std::string>{"help-close"}));

  // Activation: the tool of the window left is suspended, the new one's resumed.
  gLog.clear();
  post("CHGW", 1);
  drain();
  EXPECT_EQ(gWindow, b);
  EXPECT_EQ(gTopContext, &b->contexts[0]);
  // The raw log is used here: the first "bars" comes from suspending the old tool, the last from
  // resuming the new one.
  EXPECT_EQ(gLog, (std::vector<std::string>{"bars", "help-close", std::string("activate|") + b->name, "bars"}));
}

// ---- Closing ----------------------------------------------------------------------------

TEST_F(Windows, ClosingEndsTheToolsThenUndoesTheChainInOrder) {
  WindowRec* a = open();
  const std::string aName = a->name;
  WindowRec* b = open();
  ASSERT_EQ(gWindow, b);
  gLog.clear();
  post("CLOW");
  drain();
  EXPECT_EQ(appl->windowCount, 1);
  EXPECT_EQ(gWindow, a);
  EXPECT_EQ(gTopContext, &a->contexts[0]);
  // The window's own data goes first, then the remaining window is selected and activated.
  EXPECT_EQ(windowLog(), (std::vector<std::string>{"free-lut", "close-view", "free-render", "free-notes",
                                                   "help-close", "activate|" + aName}));

  // The last window: the help window closes and no other is activated.
  gLog.clear();
  post("CLOW");
  drain();
  EXPECT_EQ(appl->windowCount, 0);
  EXPECT_EQ(gWindow, nullptr);
  // With no window left to select, "help-close" comes before the render record is freed, not after
  // the notes.
  EXPECT_EQ(windowLog(), (std::vector<std::string>{"free-lut", "close-view", "help-close", "free-render",
                                                   "free-notes"}));

  errSetStrError(nullptr);
  EXPECT_EQ(windClose(), EVT_ERROR);
  EXPECT_STREQ(eventerror, "No window opened");
  post("CLOW");  // without a window the event itself stops quietly
  drain();
  EXPECT_EQ(evtState, EVT_DONE);
}

// Both events are queued before either runs, so the second must still act after the first has
// changed the current window.
TEST_F(Windows, ClosingTwoWindowsInARowClosesBoth) {
  open();
  open();
  post("CLOW");
  post("CLOW");
  drain();
  EXPECT_EQ(appl->windowCount, 0);
  EXPECT_EQ(gWindow, nullptr);
}

TEST_F(Windows, RemovingTheFirstSlotMovesTheOthersDown) {
  WindowRec* a = open();
  WindowRec* b = open();
  WindowRec* c = open();
  // The event closes the current window, so slot 0 has to be selected first.
  windSelect(0);
  post("CLOW");
  drain();
  ASSERT_EQ(appl->windowCount, 2);
  EXPECT_EQ(appl->windows[0], b);
  EXPECT_EQ(appl->windows[1], c);
  EXPECT_EQ(appl->windows[2], nullptr);
  EXPECT_EQ(gWindow, b);
  (void)a;
}

TEST_F(Windows, TheViewStackIsFreedWhateverToolsLeftOnIt) {
  WindowRec* w = open();
  ASSERT_EQ(w->viewDepth, 1);
  // An eye position that marks this view; if the next window inherited anything from the stack, x
  // would still be 1.
  GET_VIEW()->eye = {1, 2, 3};
  ASSERT_TRUE(PUSH_VIEW());
  ASSERT_TRUE(PUSH_VIEW());
  EXPECT_EQ(w->viewDepth, 3);
  post("CLOW");
  drain();
  WindowRec* next = open();
  EXPECT_EQ(next->viewDepth, 1);
  EXPECT_NE(GET_VIEW()->eye.x, 1.0f) << "a new window starts from the default view";
}

// Calls windDestroy directly instead of posting CLOW. The tool on the stack must be ended too, and
// the drain afterwards shows that what is left in the queue can be handled with no window open.
TEST_F(Windows, ARemovalOutsideTheChainEndsTheToolsAndFreesEverything) {
  WindowRec* w = open();
  ASSERT_EQ(w->contextCount, 1);
  windDestroy();
  EXPECT_EQ(appl->windowCount, 0);
  EXPECT_EQ(gWindow, nullptr);
  drain();
}

// ---- Redraws and sizes --------------------------------------------------------------------

TEST_F(Windows, QueuedRedrawsMergeAndAViewOwnerDrawsItself) {
  WindowRec* w = open();
  gLog.clear();
  post("UPDT");
  post("UPDT");
  post("UPDT");
  drain();
  EXPECT_EQ(windowLog(), (std::vector<std::string>{"clear|0", "draw"}));

  gLog.clear();
  // Bit set by hand on the running tool, in place of a tool that claims the view. The background
  // is still cleared, but the scene is not drawn.
  w->contexts[0].stateBits |= CTXT_STATE_VIEW_OWNER;
  post("UPDT");
  drain();
  EXPECT_EQ(windowLog(), (std::vector<std::string>{"clear|0"}));
  w->contexts[0].stateBits &= ~uint32_t(CTXT_STATE_VIEW_OWNER);
}

TEST_F(Windows, ResizingChangesTheViewOnlyForANewSize) {
  WindowRec* w = open();
  // The size is packed with the width in the high 16 bits and the height in the low 16. It equals
  // the size set by fakeCreateView, so no redraw may be queued.
  windResize((640 << 16) | 480);
  EXPECT_FALSE(evtIsPending(EVT_SYST, gkFourCC("UPDT")));

  // A pan that the resize must reset to 0, while the centre moves to half the new size, 400 and
  // 300.
  GET_VIEW()->offsetX = 12;
  post("RESW", 0, (800 << 16) | 600);
  // A single dispatch and no drain, so that the UPDT posted by the resize is still in the queue to
  // be seen.
  evtDispatch();
  EXPECT_EQ(w->viewWidth, 800);
  EXPECT_EQ(w->viewHeight, 600);
  const view* v = GET_VIEW();
  EXPECT_EQ(std::vector<double>({v->width, v->width2, v->height, v->centreX, v->centreY, v->offsetX}),
            std::vector<double>({800, 800, 600, 400, 300, 0}));
  EXPECT_TRUE(evtIsPending(EVT_SYST, gkFourCC("UPDT")));
  drain();
}

TEST_F(Windows, APaintHoldsNoPoolOrTargetAndMarksItsWindowUntilItEnds) {
  WindowRec* a = open();
  WindowRec* b = open();
  GarbyPool* pool = garbyNew();
  // A pool and a target are made current, so that there is something for the paint to put aside
  // and give back.
  gGarbage = pool;
  ToolContext* target = gTopContext;
  gTargetContext = target;

  const BOITE_2D rect = {3, 4, 50, 60};
  // The paint is for slot 0 although b is the current window: the slot decides which window is
  // marked.
  const WindPaint outer = windBeginPaint(0, &rect);
  EXPECT_EQ(gGarbage, nullptr);
  EXPECT_EQ(gTargetContext, nullptr);
  EXPECT_EQ(a->inPaint, 1);
  EXPECT_EQ(std::vector<int>({a->paintRect.left, a->paintRect.top, a->paintRect.right,
                              a->paintRect.bottom}),
            std::vector<int>({3, 4, 50, 60}));
  const WindPaint inner = windBeginPaint(1, nullptr);  // no region: not marked
  EXPECT_EQ(b->inPaint, 0);
  // A slot outside the table yields a record with a null window, and ending that record must
  // change nothing.
  const WindPaint none = windBeginPaint(APPL_MAX_WINDOWS, &rect);  // no such slot
  EXPECT_EQ(none.window, nullptr);
  windEndPaint(&none);
  // Paints end in the reverse order of their start. The inner one began when pool and target were
  // already null, so it puts back null; only the outer one returns the real values.
  windEndPaint(&inner);
  EXPECT_EQ(gGarbage, nullptr) << "a nested paint gives back what the outer one set";
  EXPECT_EQ(a->inPaint, 1);
  windEndPaint(&outer);
  EXPECT_EQ(a->inPaint, 0);
  EXPECT_EQ(gGarbage, pool);
  EXPECT_EQ(gTargetContext, target);

  // Cleared before the pool is removed, so the global does not point to freed memory.
  gGarbage = nullptr;
  gTargetContext = nullptr;
  garbyRemove(pool);
}

TEST_F(Windows, APaintGivesNeitherTargetNorPoolBackWhenTheTargetNoLongerRuns) {
  open();
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  ToolContext gone = {};  // on no window's stack: it ended during the paint
  gTargetContext = &gone;
  const WindPaint paint = windBeginPaint(0, nullptr);
  windEndPaint(&paint);
  EXPECT_EQ(gTargetContext, nullptr);
  EXPECT_EQ(gGarbage, nullptr) << "a pool of a tool that ended is not made current again";
  garbyRemove(pool);
}

TEST_F(Windows, AnotherWindowIsRefreshedOrResizedAndTheCurrentOneComesBack) {
  WindowRec* a = open();
  WindowRec* b = open();
  gLog.clear();
  // The first parameter is the slot and, for RBEH, the second is the packed size.
  post("RFRH", 0);
  post("RBEH", 0, (300 << 16) | 200);
  post("RFRH", 5);  // no such window: nothing
  drain();
  EXPECT_EQ(gWindow, b);
  EXPECT_EQ(a->viewWidth, 300);
  EXPECT_EQ(a->viewHeight, 200);
  EXPECT_EQ(b->viewWidth, 640);
  std::vector<std::string> log = windowLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "draw"), 2) << "one refresh, and the resize's redraw";
}

TEST_F(Windows, PrintingAddsTheShownShapesFarthestFirst) {
  WindowRec* w = open();
  // Three shapes at depths along the default view's line of sight (it looks
  // down -z from z = 1000).
  float zs[] = {0, -300, 200, -300.00001f};
  // Seen from z = 1000 these lie at about 1000, 1300, 800 and 1300, so the print order is entries
  // 1, 3, 0, 2. Entries 1 and 3 compare equal and must come out in the order they have in the
  // array.
  for (float z : zs) {
    GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
    s->refPoint = {0, 0, z};
    garbyEnterSafe();
    w->shapes = arrayAddEntry(w->shapes, s);
    garbyGoOutSafe();
  }
  w->shapeCount = 4;
  GEN3D* s1 = w->shapes[1];
  GEN3D* s3 = w->shapes[3];
  EXPECT_EQ(windCompareDepth(s1, s3), 0) << "depths within 0.0001 are equal";
  // A negative answer places the farther shape first.
  EXPECT_EQ(windCompareDepth(s1, w->shapes[0]), -1);

  post("PRDO");
  drain();
  EXPECT_TRUE(gPrinted.empty()) << "nothing without a print job";

  int job = 0;
  // The print code only needs a non-null job here: fakePrintAdd ignores it, so the address of a
  // local will do.
  printInfos = reinterpret_cast<PrintInfos*>(&job);
  prefs->printNotes = 1;
  gLog.clear();
  post("PRDO");
  drain();
  // Reset before the checks, because it points to a local and its being set is what turns printing
  // on.
  printInfos = nullptr;
  EXPECT_EQ(gPrinted, (std::vector<GEN3D*>{s1, s3, w->shapes[0], w->shapes[2]}));
  EXPECT_EQ(windowLog(), (std::vector<std::string>{"notes"}));
}

// ---- Grab plug-ins ------------------------------------------------------------------------

class Grabs : public Windows {
 protected:
  void SetUp() override {
    Windows::SetUp();
    const size_t before = garbyLiveBlocks();
    grab = extAddGrabTool("tablet", asToolCallback(fakeGrab), 0, nullptr);
    // Registering the plug-in takes blocks that live until extFreeTables, after the leak check, so
    // the expected count is raised by just that amount.
    blocks0 += garbyLiveBlocks() - before;  // the registry keeps it to the end
    ASSERT_NE(grab, nullptr);
  }
  void TearDown() override {
    // Closing the grabs that are still open calls fakeGrab again; with the test's action gone,
    // those calls simply answer 0.
    gGrabAction = nullptr;
    Windows::TearDown();
  }
  static std::vector<std::string> boxes() { return fakeShellLog("box|"); }
  ToolDescriptor* grab = nullptr;
};

// SetUp opens no window, so the refusal must come before the callback is even tried.
TEST_F(Grabs, WithoutADocumentWindowNothingOpens) {
  EXPECT_EQ(ctxtOpenGrab(grab), 0);
  EXPECT_EQ(gNumGrabTools, 0);
  EXPECT_TRUE(gGrabCalls.empty());
}

TEST_F(Grabs, AnOpenGrabHearsEveryEventUntilItIsClosed) {
  open();
  // Opening adds 10 and any other call adds 1, so the state tells how many calls of which sort a
  // grab has had.
  gGrabAction = [](int code, intptr_t* state, int32_t) {
    *state += code == GRAB_OPEN ? 10 : 1;
    return 0;
  };
  int32_t id = ctxtOpenGrab(grab);
  int32_t id2 = ctxtOpenGrab(grab);
  ASSERT_GT(id, 0);
  EXPECT_EQ(id2, id + 1);
  EXPECT_EQ(gNumGrabTools, 2);
  EXPECT_EQ(gTargetGrab, nullptr);
  // The callbacks run outside the caller's pool, which is current again after.
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  ctxtCallGrabs();
  ctxtCallGrabs();
  EXPECT_EQ(gGarbage, pool);
  gGarbage = nullptr;
  garbyRemove(pool);
  ctxtCloseGrab(id);
  ctxtCloseGrab(id);  // a second close finds nothing
  ASSERT_EQ(gNumGrabTools, 1);
  EXPECT_EQ(gGrabTools[0].id, id2);
  // 10 at the open and 1 for each of two rounds. The second grab has had no close call, and
  // closing the first has moved it into slot 0.
  EXPECT_EQ(gGrabTools[0].state, 12);

  // Each entry is the code and the state on entry; the remarks appear only when the grab was not
  // the target or a pool was current. The expected list reads: opened at 0, events at 10 and 11,
  // closed at 12.
  std::vector<std::string> calls;
  for (const auto& c : gGrabCalls)
    if (c.id == id)
      calls.push_back(std::to_string(c.code) + ":" + std::to_string(c.state) + (c.targetId == c.id ? "" : " untargeted") +
                      (c.poolNull ? "" : " pooled"));
  EXPECT_EQ(calls, (std::vector<std::string>{"0:0", "2:10", "2:11", "1:12"}));

  ctxtGrabReturn(id2);
  EXPECT_TRUE(evtIsPending(EVT_APPL, gkFourCC("EGRB")));
  drain();
}

// An answer of 2 and a raised error both lead to one alert box with the message; an answer of 1 is
// a silent refusal. In all three cases the open returns 0 and the table is empty again.
TEST_F(Grabs, AGrabRefusedAtOpenIsDroppedAndAnErrorIsShown) {
  open();
  struct Case {
    const char* name;
    std::function<int(int, intptr_t*, int32_t)> action;
    bool alert;
  } cases[] = {
      {"answers 2", [](int, intptr_t*, int32_t) { errSetStrError("No tablet found"); return 2; }, true},
      {"raises", [](int, intptr_t*, int32_t) -> int { garbyTryToRaise("No tablet found"); return 0; }, true},
      {"answers 1", [](int, intptr_t*, int32_t) { return 1; }, false},
  };
  for (const auto& c : cases) {
    fakeShell().log.clear();
    gGrabAction = c.action;
    EXPECT_EQ(ctxtOpenGrab(grab), 0) << c.name;
    EXPECT_EQ(gNumGrabTools, 0) << c.name;
    // With the last entry gone the array itself must be released, not left behind at length 0.
    EXPECT_EQ(gGrabTools, nullptr) << c.name;
    EXPECT_EQ(gTargetGrab, nullptr) << c.name;
    gGrabAction = nullptr;
    drain();
    auto b = boxes();
    ASSERT_EQ(b.size(), c.alert ? 1u : 0u) << c.name;
    if (c.alert) {
      EXPECT_NE(b[0].find("No tablet found"), std::string::npos) << b[0];
    }
  }
}

TEST_F(Grabs, AGrabInterruptedInItsCallbackIsStoppedAndTheOthersGoOn) {
  open();
  int32_t broken = ctxtOpenGrab(grab);
  int32_t healthy = ctxtOpenGrab(grab);
  // Set after both grabs are open, so their states are still 0. It raises only for the event call
  // of the broken one; that grab's close call runs through normally.
  gGrabAction = [broken](int code, intptr_t* state, int32_t id) -> int {
    if (id == broken && code == GRAB_EVENT) garbyTryToRaise("Tablet lost");
    ++*state;
    return 0;
  };
  fakeShell().log.clear();
  ctxtCallGrabs();
  ASSERT_EQ(gNumGrabTools, 1);
  EXPECT_EQ(gGrabTools[0].id, healthy);
  // One event, counted from 0: the round went on to the second grab after the first one raised.
  EXPECT_EQ(gGrabTools[0].state, 1);
  ASSERT_FALSE(gGrabCalls.empty());
  // The last call is the healthy grab's event, so the broken one was closed during the round and
  // not after it.
  EXPECT_EQ(gGrabCalls.back().code, GRAB_EVENT);
  // The interrupted one was told it is closed.
  bool closed = false;
  for (const auto& c : gGrabCalls) closed = closed || (c.id == broken && c.code == GRAB_CLOSE);
  EXPECT_TRUE(closed);
  drain();
  auto b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NE(b[0].find("Tablet lost"), std::string::npos) << b[0];
}

TEST_F(Grabs, AGrabMayCloseItselfFromItsOwnCallback) {
  open();
  int32_t id = ctxtOpenGrab(grab);
  // The action answers the close call with another ctxtCloseGrab for the same id. That nested call
  // must find nothing to close, or the callback would recurse; the single GRAB_CLOSE counted below
  // shows that it does.
  gGrabAction = [](int code, intptr_t*, int32_t self) {
    if (code != GRAB_OPEN) ctxtCloseGrab(self);
    return 0;
  };
  ctxtCallGrabs();
  EXPECT_EQ(gNumGrabTools, 0);
  int closes = 0;
  for (const auto& c : gGrabCalls) closes += c.id == id && c.code == GRAB_CLOSE;
  EXPECT_EQ(closes, 1);
}

}  // namespace
