// pointertool.h -- a tool driven by the mouse and its value bars in the
// tool harness: a parallel front view of 160 x 120 pixels at one world unit
// a pixel (the point (x, y, 0) shows at (80 + x, 60 - y)), its axis shapes,
// the 3D pointer's ruler without rounding, lengths typed in world units,
// and the real dialog manager over the recording backend, so the value bars
// hold what is written and typed into them. Header only: the test links the
// dialog manager and the recorder.
#ifndef TESTS_SUPPORT_POINTERTOOL_H
#define TESTS_SUPPORT_POINTERTOOL_H

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/windmgr.h"
#include "dialogs/ndlg.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_units.h"
#include "geomkern/gk_view.h"
#include "support/dlgrecorder.h"
#include "geomkern/gk_shape.h"
#include "support/toolharness.h"
#include "ui/mouse3d/mouse3d.h"

inline std::string pointText(const POINT3D& p) {
  char text[96];
  std::snprintf(text, sizeof text, "%g %g %g", double(p.x), double(p.y), double(p.z));
  return text;
}

// Its steps are public: a table of cases drives them through lambdas.
class PointerTool : public ::testing::Test {
 public:
  static constexpr int kW = 160, kH = 120;

  void SetUp() override {
    unitChangeUnit(0, 0);
    dlgRecorderInstall();
    ToolHarnessOptions o;
    o.viewWidth = kW;
    o.viewHeight = kH;
    h = std::make_unique<ToolHarness>(o);
    view* v = GET_VIEW();
    v->eye = {0, 0, 400};
    v->target = {0, 0, 0};
    v->perspective = 0;
    v->angle = kW / 400.0;
    Init_view();
    windInitAxes();
    mouse3dFitRuler();
    h->window()->unitStep = 0;
  }

  void TearDown() override {
    windFreeAxes();
    h->close();
    EXPECT_EQ(h->leakedBlocks(), 0) << "kernel blocks left alive";
    EXPECT_EQ(h->leakedHandles(), 0) << "handles left alive";
    EXPECT_EQ(h->recordsLeft(), 0) << "shape records left outside the scene";
    unitChangeUnit(4, 0);
  }

  // A shown curve through the points joins the scene: vertices for a click
  // to land on (a click without Shift takes the nearest one).
  GEN3D* addPoints(std::initializer_list<POINT3D> points) {
    GEN3D* s = Init_GEN3D(GK_KIND_CURVE | GK_ST_OPEN | GK_ST_SHOWN, nullptr);
    for (const POINT3D& p : points) Cree_point_forme(s, p);
    Cree_aretes_forme(s);
    Update_Box_GEN3D(s);
    std::vector<GEN3D*> shapes = h->scene();
    WindowRec* w = h->window();
    arrayFreeArray(w->shapes);
    w->shapes = nullptr;
    garbyEnterSafe();
    for (GEN3D* old : shapes) w->shapes = arrayAddEntry(w->shapes, old);
    w->shapes = arrayAddEntry(w->shapes, s);
    garbyGoOutSafe();
    w->shapeCount = int32_t(shapes.size() + 1);
    Project_GEN3D(s);
    return s;
  }

  // The pixel of a world point of the plane z = 0.
  static int px(float x) { return 80 + int(x); }
  static int py(float y) { return 60 - int(y); }

  void input(FourCC code, int x, int y, int pointerEdge = 0) {
    EvtInputState s{};
    s.mouseX = x;
    s.mouseY = y;
    s.pointerEdge = pointerEdge;
    evtSetInputState(&s);
    evtSendInput(code, 0);
    h->run();
  }
  // The pointer to the world point (x, y, 0); a click there.
  void moveTo(float x, float y) { input(EVT_MMOV, px(x), py(y)); }
  void clickAt(float x, float y) {
    moveTo(x, y);
    input(EVT_LBTN, px(x), py(y));
  }
  // The pointer reaches the view's right edge band.
  void edge() { input(EVT_MSHI, kW - 1, kH / 2, 1); }

  // The value bar of the top tool (its last dialog), or null.
  NdlgDialog* bar() const {
    WindowRec* w = h->window();
    if (!w || w->contextCount < 1) return nullptr;
    NdlgDialog** dialogs = w->contexts[w->contextCount - 1].dialogs;
    const int n = arraySize(dialogs);
    return n > 0 ? dialogs[n - 1] : nullptr;
  }
  // The fields of bar number: 317 has three, 318 one.
  static int fields(int number) { return number == 317 ? 3 : 1; }

  // The user types into the top tool's bar, from its first field on.
  void typeInto(const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); i++) ndlgSetTextItem(bar(), int32_t(i + 1), texts[i].c_str());
  }
  // "edit", the texts typed into bar number, and Return (-4) or Escape (-5).
  void type(int number, const std::vector<std::string>& texts, int hit = -4) {
    (void)number;
    h->say("edit");
    typeInto(texts);
    h->post(EVM_MDLG, hit);
  }
  // What the fields of the top tool's bar number show now.
  std::vector<std::string> shown(int number) {
    std::vector<std::string> out;
    for (int i = 1; bar() && i <= fields(number); i++) out.push_back(ndlgGetTextItem(bar(), i));
    return out;
  }
  std::string title() {
    RecordedDialog* d = bar() ? dlgRecorderDialog(bar()->hwnd) : nullptr;
    return d ? d->text : "";
  }
  bool modal(int) { return ndlgGetDialogMode(bar()) == NDLG_MODE_MODAL; }

  // The last result of tool name, or "(none)".
  std::string resultOf(const char* name) const {
    for (auto r = h->results.rbegin(); r != h->results.rend(); ++r)
      if (r->tool == name) return r->text;
    return "(none)";
  }

  std::unique_ptr<ToolHarness> h;
};

#endif
