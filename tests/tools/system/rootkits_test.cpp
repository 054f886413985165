// The root tool's kits and name box in the tool harness: the real widget
// manager, pictures and dialog manager (over the recording backend), so the
// buttons are the program's widgets and the box its dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/above/picking.h"
#include "core/above/pictures.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/datascene.h"
#include "core/evtmessages.h"
#include "core/toolreg.h"
#include "dialogs/ndlg.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"
#include "geomkern/gk_shape.h"
#include "support/dlgrecorder.h"
#include "support/toolharness.h"
#include "tools/system/roottool.h"
#include "ui/draw/bmap.h"
#include "ui/shell/winnavigate.h"
#include "ui/widget.h"
#include "ui/widgets/widgetmgr.h"

namespace {

// A resource put in front of the program's own while it lives.
struct Override {
  GkResource entry;
  std::string bytes;
  Override(const char* name, std::string text) : bytes(std::move(text)) {
    entry = {name, reinterpret_cast<const unsigned char*>(bytes.data()), unsigned(bytes.size())};
    rsrcAddTable(&entry, 1);
  }
  ~Override() { rsrcRemoveTable(&entry); }
};

int catalogTool(FourCC, void**, intptr_t) { return 0; }

class RootKits : public ::testing::Test {
 protected:
  void SetUp() override {
    dlgRecorderInstall();
    ASSERT_EQ(ndlgOpenDialogManager(), 0);
  }
  void TearDown() override {
    if (h) h->close();
    if (h) EXPECT_EQ(h->leakedBlocks(), 0) << "kernel blocks left alive";
    if (h) EXPECT_EQ(h->leakedHandles(), 0) << "handles left alive";
  }
  void open(int width, int height) {
    if (h) h->close();
    ToolHarnessOptions o;
    o.viewWidth = width;
    o.viewHeight = height;
    h = std::make_unique<ToolHarness>(o);
  }
  RootState* root() const {
    return static_cast<RootState*>(h->window()->contexts[0].privateData);
  }
  // The buttons of a kit with their scripts ("" for none).
  std::vector<Widget*> kit(int k) const {
    std::vector<Widget*> out;
    for (Widget** w = root()->kits[k]; w && *w; ++w) out.push_back(*w);
    return out;
  }
  static std::string script(const Widget* w) { return w->script ? w->script : ""; }
  Widget* button(int k, const char* name) const {
    for (Widget* w : kit(k))
      if (script(w) == name) return w;
    return nullptr;
  }

  std::unique_ptr<ToolHarness> h;
};

// A list's buttons at their scaled places, active only with their kit; a
// name not registered leaves a hole and moves nothing.
TEST_F(RootKits, ButtonsAreScaledHotWidgetsOfTheirKit) {
  const struct {
    int width, height, x, y;
  } views[] = {{1280, 1084, 887, 22}, {640, 572, 444, 11}};
  for (const auto& v : views) {
    SCOPED_TRACE(std::to_string(v.width) + "x" + std::to_string(v.height));
    open(v.width, v.height);
    Widget* sphere = button(ROOT_KIT_CONSTRUCT, "sphere");
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->place.left, v.x);
    EXPECT_EQ(sphere->place.top, v.y);
    EXPECT_EQ(sphere->kind, WIDGET_KIND_HOT);
    EXPECT_EQ(sphere->classId, 0);
    EXPECT_EQ(sphere->helpMsg, extFindToolByName("sphere")->nameMsg);
    EXPECT_TRUE(widgetIsActive(sphere));
    root()->kit = ROOT_KIT_MODEL;
    EXPECT_FALSE(widgetIsActive(sphere)) << "hidden with the modelling kit";
    root()->kit = ROOT_KIT_CONSTRUCT;
  }

  Override list("CONSTRUC.LIS", "3\r\nsphere 887 22\r\nnosuchtool 100 100\r\ncamera 969 21\r\n");
  open(640, 572);
  std::vector<std::string> scripts;
  for (Widget* w : kit(ROOT_KIT_CONSTRUCT))
    if (w->classId == 0) scripts.push_back(script(w));
  EXPECT_EQ(scripts, (std::vector<std::string>{"sphere", "camera"}));
  EXPECT_EQ(button(ROOT_KIT_CONSTRUCT, "camera")->place.left, 485);  // 640 x 969 / 1280, rounded
  EXPECT_EQ(button(ROOT_KIT_CONSTRUCT, "camera")->place.top, 11);
}

// A damaged or missing list is no kit: the edge band does not step to it.
TEST_F(RootKits, ADamagedListIsAMissingKit) {
  Override list("MODELE.LIS", "3\nstrech 861 11\n");
  open(640, 572);
  EXPECT_EQ(root()->kits[ROOT_KIT_MODEL], nullptr);
  EXPECT_NE(root()->kits[ROOT_KIT_ASSEMBLE], nullptr);
}

// The catalogue button sits under each kit's last button, centred on it,
// only while the catalogue tool is registered.
TEST_F(RootKits, TheCatalogueButtonFollowsTheKitsLast) {
  open(640, 572);
  for (int k = 0; k < ROOT_KITS; k++) EXPECT_EQ(button(k, "catalog"), nullptr) << "kit " << k;
  h->close();
  h.reset();

  // The catalogue's picture before the window opens, the tool once it is.
  cursorTableNew(16);
  ASSERT_TRUE(cursorTableLoad(15, "CAT.ICN", 0, 0));
  Override list("RENDER.LIS", "2\ncamera 800 0\nbulb 890 24\n");
  open(640, 572);
  ASSERT_TRUE(extAddTool("catalog", catalogTool, 0, nullptr, msgId(5, MSG_CAT_ORLMENUS)));
  // The kits are laid out again for a new size, now with the catalogue tool.
  h->window()->viewWidth = 641;
  ctxtRefreshScreen();
  h->run();
  const std::vector<Widget*> buttons = kit(ROOT_KIT_RENDER);
  ASSERT_EQ(buttons.size(), 3u);
  Widget* bulb = buttons[1];
  Widget* catalog = buttons[2];
  EXPECT_EQ(script(catalog), "catalog");
  EXPECT_EQ(catalog->helpMsg, msgId(5, MSG_CAT_ORLMENUS));
  int32_t cw = 0, ch = 0, rw = 0, rh = 0;
  ASSERT_TRUE(bmapSize(cursorPicture(15), &cw, &ch));
  if (bulb->bmap) bmapSize(bulb->bmap, &rw, &rh);
  EXPECT_EQ(catalog->place.left, bulb->place.left + (rw - cw) / 2);
  EXPECT_EQ(catalog->place.top, bulb->place.top + ch + 20);
  root()->kit = ROOT_KIT_RENDER;
  EXPECT_TRUE(widgetIsActive(catalog));
  root()->kit = ROOT_KIT_CONSTRUCT;
  EXPECT_FALSE(widgetIsActive(catalog));
  h->close();
  h.reset();
  cursorTableFree();
}

// The navigation buttons around the view's bottom centre, from their
// pictures' sizes; always active, of the View class, dragged through
// winNavigateView; the step buttons also step the view on a click.
TEST_F(RootKits, NavigationButtonsSitAtTheBottomCentre) {
  const int W = 640, H = 572;
  open(W, H);
  int32_t w[4], hh[4];
  for (int i = 0; i < 4; i++) {
    ASSERT_NE(root()->viewPictures[i], nullptr) << "WVIEW" << i + 1;
    ASSERT_TRUE(bmapSize(root()->viewPictures[i], &w[i], &hh[i]));
  }
  // Pictures by number: 1 zoom, 2 rotate, 3 pan, 4 the steps.
  auto W1 = w[0], H1 = hh[0], W2 = w[1], H2 = hh[1], W3 = w[2], H3 = hh[2], W4 = w[3], H4 = hh[3];
  const int rotateX = W / 2 - W2 / 2;
  const int side = H - H2 / 2 - H4 / 2 - H4;
  const struct {
    const char* what;
    int32_t value, help, x, y;
    bool nolazy, clicks;
  } expected[] = {
      {"rotate", -2, msgId(466, MSG_CAT_HELP), rotateX, H - H2 - H4, true, false},
      {"top", -4, msgId(131, MSG_CAT_ORLMENUS), W / 2 - W4 / 2, H - 2 * H4 - H2, false, true},
      {"right", -5, msgId(129, MSG_CAT_ORLMENUS), rotateX + W2, side, false, true},
      {"front", -6, msgId(127, MSG_CAT_ORLMENUS), W / 2 - W4 / 2, H - H4, false, true},
      {"left", -7, msgId(128, MSG_CAT_ORLMENUS), rotateX - W4, side, false, true},
      {"zoom", -1, msgId(465, MSG_CAT_HELP), rotateX - W4 - W1, H - H1, true, false},
      {"pan", -3, msgId(467, MSG_CAT_HELP), rotateX + W2 + W4, H - H3, true, false},
  };
  std::vector<Widget*> nav;
  for (Widget* b : kit(ROOT_KIT_CONSTRUCT))
    if (b->classId == WIDGET_CLASS_VIEW) nav.push_back(b);
  ASSERT_EQ(nav.size(), 7u);
  for (size_t i = 0; i < nav.size(); i++) {
    const auto& e = expected[i];
    SCOPED_TRACE(e.what);
    Widget* b = nav[i];
    EXPECT_EQ(b->dragValue, e.value);
    EXPECT_EQ(b->dragFn, winNavigateView);
    EXPECT_TRUE(widgetIsDragSource(b));
    EXPECT_EQ(b->helpMsg, e.help);
    EXPECT_EQ(b->place.left, e.x);
    EXPECT_EQ(b->place.top, e.y);
    EXPECT_EQ((b->flags & WIDGET_FLAG_NOLAZY) != 0, e.nolazy);
    EXPECT_EQ(b->clickFn != nullptr, e.clicks);
    EXPECT_EQ(b->testFn, nullptr);
  }
}

// A missing step picture drops the rotate and step buttons; zoom and pan
// stay, placed from the missing picture's width (none).
TEST_F(RootKits, AMissingNavigationPictureDropsItsButtons) {
  Override broken("WVIEW4.ICN", "not a picture");
  open(640, 572);
  std::vector<int32_t> values;
  for (Widget* b : kit(ROOT_KIT_CONSTRUCT))
    if (b->classId == WIDGET_CLASS_VIEW) values.push_back(b->dragValue);
  EXPECT_EQ(values, (std::vector<int32_t>{-1, -3}));
}

// 'trss': the kits are laid out again only when the view's size changed,
// and an open name box is opened again.
TEST_F(RootKits, ASizeChangeLaysTheKitsOutAgain) {
  open(640, 572);
  h->call("sphere -center 0 0 0 -radius 10 -points 8");
  h->post(EVM_LOOP);
  ASSERT_NE(root()->nameBox, nullptr);
  Widget* before = button(ROOT_KIT_CONSTRUCT, "sphere");
  ctxtRefreshScreen();
  h->run();
  EXPECT_EQ(button(ROOT_KIT_CONSTRUCT, "sphere"), before) << "same size: nothing laid out";

  const size_t opened = dlgRecorder().dialogs.size();
  h->window()->viewWidth = 1280;
  h->window()->viewHeight = 1084;
  ctxtRefreshScreen();
  h->run();
  Widget* sphere = button(ROOT_KIT_CONSTRUCT, "sphere");
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->place.left, 887);
  EXPECT_EQ(sphere->place.top, 22);
  EXPECT_EQ(root()->kitWidth, 1280);
  ASSERT_NE(root()->nameBox, nullptr);
  EXPECT_EQ(dlgRecorder().dialogs.size(), opened + 1) << "the name box made anew";
  EXPECT_TRUE(dlgRecorder().dialogs[opened - 1]->destroyed);
}

// The name box follows the current shape; typing renames it (cut to 19
// bytes at a character's boundary, the scene marked changed); Escape
// changes nothing; with no current shape the box only closes.
TEST_F(RootKits, TheNameBoxShowsAndRenamesTheCurrentShape) {
  open(640, 572);
  WindowRec* win = h->window();
  std::strcpy(win->name, "house.x");
  win->hasFile = 1;
  h->call("sphere -center 0 0 0 -radius 10 -points 8");
  GEN3D* shape = win->currentShape;
  ASSERT_NE(shape, nullptr);
  h->post(EVM_LOOP);
  NdlgDialog* box = root()->nameBox;
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(ndlgGetTextItem(box, 1), "Name:");
  EXPECT_STREQ(ndlgGetTextItem(box, 3), " frame");
  EXPECT_STREQ(ndlgGetTextItem(box, 2), shape->name);
  EXPECT_STREQ(ndlgGetTextItem(box, 4), "0");

  const struct {
    const char* what;
    const char* typed;
    int hit;
    const char* name;  // afterwards
  } cases[] = {
      {"a name", "Dome", -4, "Dome"},
      {"25 bytes", "abcdefghijklmnopqrstuvwxy", -4, "abcdefghijklmnopqrs"},
      {"two-byte characters", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
       -4, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
      {"escaped", "Other", -5, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
      {"nothing typed", "", -4, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    win->sceneTime = -1;
    h->say("edit");
    EXPECT_EQ(ndlgGetDialogMode(box), NDLG_MODE_MODAL);
    ndlgSetTextItem(box, 2, c.typed);
    h->post(EVM_MDLG, c.hit);
    EXPECT_NE(ndlgGetDialogMode(box), NDLG_MODE_MODAL);
    EXPECT_STREQ(shape->name, c.name);
    h->post(EVM_LOOP);
    EXPECT_STREQ(ndlgGetTextItem(box, 2), c.name) << "the box shows the name again";
    if (c.hit == -4 && *c.typed) {
      EXPECT_NE(win->sceneTime, -1) << "the scene is marked changed";
    }
  }
  EXPECT_EQ(h->undoSteps(), 1) << "only the sphere's step";

  pickSetCurrent(nullptr);
  h->post(EVM_LOOP);
  EXPECT_EQ(root()->nameBox, nullptr);
  EXPECT_STREQ(win->name, "house.x") << "the window keeps its name";
  EXPECT_EQ(win->hasFile, 1) << "and its file";
}

}  // namespace
