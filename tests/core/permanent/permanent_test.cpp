// The permanent widgets made at start-up, over the real widget manager and
// tool registry, in one document window: what each step makes, when each
// button is active, and what its click starts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/above/pictures.h"
#include "core/applmgr.h"
#include "core/bindings.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/prefs.h"
#include "core/toolreg.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_shape.h"
#include "support/fakes/group.h"
#include "support/fakes/menucmd.h"
#include "support/fakes/navigate.h"
#include "support/fakes/script.h"
#include "support/toolharness.h"
#include "uibase/uibase.h"
#include "ui/draw/bmap.h"
#include "ui/widgets/widgetmgr.h"

namespace {

int quietTool(FourCC message, void**, intptr_t) {
  if (message == EVM_OPEN) protoReturn();
  return 0;
}

// A window with the tools registered with their icons, and the widgets
// made by applInitWidgets; the widgets are freed before the window closes.
class Permanent : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(applLoadIcons(), EVT_DONE);
    // The classes and the help positions are kept until the program quits:
    // made before the window opens, they are not counted as left behind.
    for (int32_t id = 0; id < 5; ++id) widgetAddClass(id, 0);
    widgetReadHelpPos();
    ctxtSetPendingAction(nullptr, nullptr);  // a click remembers its action
    h_ = std::make_unique<ToolHarness>();
    mainToolId = extFindToolId(gToolNames[UI_SLOT_ROOT]);
  }
  void TearDown() override {
    applFreeWidgets();
    bindFreeTable(&gOrlun->bindings);
    ctxtSetPendingAction(nullptr, nullptr);
    h_->close();
    EXPECT_EQ(h_->leakedBlocks(), 0);
    EXPECT_EQ(h_->leakedHandles(), 0);
    h_.reset();
    iconTableFree();
  }
  std::vector<Widget*> widgets() const {
    std::vector<Widget*> all;
    for (int i = 0, n = arraySize(gOrlun->widgets); i < n; ++i) all.push_back(gOrlun->widgets[i]);
    return all;
  }
  Widget* byScript(const char* script) const {
    for (Widget* w : widgets())
      if (w->script && std::strcmp(w->script, script) == 0) return w;
    return nullptr;
  }
  Widget* byHelp(int32_t help) const {
    for (Widget* w : widgets())
      if (w->helpMsg == help) return w;
    return nullptr;
  }
  std::unique_ptr<ToolHarness> h_;
};

struct Made {
  uint32_t kind;
  int32_t classId;
  int32_t help;
  const char* script;  // null: none
  int key;
  bool underRoot;      // active only while the root tool is on top
  bool active;         // at the top level, nothing current
};

TEST_F(Permanent, EachStepMakesItsWidgetsInOrder) {
  const int32_t root = mainToolId;
  auto caption = [](int slot) { return extFindToolByName(gToolNames[slot])->nameMsg; };
  const Made table[] = {
      // The Render palette: menu commands, under the root tool.
      {16, 0, msgId(82, MSG_CAT_ORLMENUS), nullptr, 0, true, true},
      {16, 0, msgId(83, MSG_CAT_ORLMENUS), nullptr, 0, true, true},
      {16, 0, msgId(84, MSG_CAT_ORLMENUS), nullptr, 0, true, true},
      {16, 0, msgId(114, MSG_CAT_ORLMENUS), nullptr, 0, true, true},
      {16, 0, msgId(126, MSG_CAT_ORLMENUS), nullptr, 0, true, true},
      // The group buttons: nothing to leave or enter.
      {2, 2, msgId(462, MSG_CAT_HELP), "group -goout", 0, false, false},
      {2, 2, msgId(463, MSG_CAT_HELP), "group -goin", 0, false, false},
      // VIEW.LIS: the registered tools with icons (hideline is not).
      {8, 0, caption(UI_SLOT_FITVIEW), "fitview", 'f', false, true},
      {8, 0, caption(UI_SLOT_ZOOM), "zoom", 'z', false, true},
      {8, 0, caption(UI_SLOT_PERS), "pers", 'p', false, true},
      {8, 0, caption(UI_SLOT_VIEW), "view", 'v', false, true},
      // The navigation buttons.
      {8, 3, msgId(466, MSG_CAT_HELP), nullptr, 0, false, true},
      {8, 3, msgId(465, MSG_CAT_HELP), nullptr, 0, false, true},
      {8, 3, msgId(467, MSG_CAT_HELP), nullptr, 0, false, true},
      // UTILS.LIS: bye alone is registered; no driver, no print button.
      {32, 0, caption(UI_SLOT_BYE), "bye", 0, true, true},
  };
  applInitWidgets();
  const std::vector<Widget*> all = widgets();
  ASSERT_EQ(all.size(), sizeof table / sizeof table[0]);
  for (size_t i = 0; i < all.size(); ++i) {
    const Widget* w = all[i];
    const Made& m = table[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(w->kind, m.kind);
    EXPECT_EQ(w->classId, m.classId);
    EXPECT_EQ(w->helpMsg, m.help);
    EXPECT_STREQ(w->script, m.script);
    EXPECT_EQ(w->key, m.key);
    EXPECT_EQ(w->ctxtId, m.underRoot ? root : -1);
    EXPECT_TRUE(w->bmap && w->bmap->dib) << "every button has its picture";
    EXPECT_EQ(widgetIsActive(all[i]), m.active);
  }
  // The program's own pictures are the widgets'; the tools' icons are not.
  EXPECT_TRUE(all[0]->ownsBmap);
  EXPECT_TRUE(all[11]->ownsBmap);
  EXPECT_FALSE(all[7]->ownsBmap);
  EXPECT_EQ(all[7]->bmap->dib, extFindToolByName("fitview")->icon->dib);
  // The shortcuts of the lists came before the defaults: h is the help.
  EXPECT_STREQ(bindGetScript(&gOrlun->bindings, 'h', 0), ".orlun send help");
}

TEST_F(Permanent, ClicksRunTheirCommandsAndDragsNavigate) {
  applInitWidgets();
  const int32_t renders[] = {82, 83, 84, 114, 126};
  for (int32_t n : renders) widgetClick(byHelp(msgId(n, MSG_CAT_ORLMENUS)), EVT_LBTN);
  const std::vector<std::pair<int, int>> commands = {
      {1300, 1}, {1300, 2}, {1300, 3}, {400, 7}, {400, 8}};
  EXPECT_EQ(fakeMenuCommands().commands, commands);
  const int32_t navs[] = {466, 465, 467};
  for (int32_t n : navs) {
    Widget* w = byHelp(msgId(n, MSG_CAT_HELP));
    ASSERT_TRUE(w && w->dragFn);
    EXPECT_FALSE(w->flags & (WIDGET_FLAG_DRAG_ON_CLICK | WIDGET_FLAG_DRAG_ON_DOUBLE));
    widgetCallDrag(w);
  }
  EXPECT_EQ(fakeNavigate().drags, (std::vector<int32_t>{-2, -1, -3}));
}

TEST_F(Permanent, TheGroupButtonsFollowTheGroupDepth) {
  applInitWidgets();
  Widget* out = byScript("group -goout");
  Widget* in = byScript("group -goin");
  WindowRec* w = h_->window();
  ToolContext* root = &w->contexts[0];
  EXPECT_FALSE(widgetIsActive(out));
  EXPECT_FALSE(widgetIsActive(in));
  EXPECT_EQ(root->icon, nullptr);

  w->groupDepth = 1;
  EXPECT_TRUE(widgetIsActive(out));
  EXPECT_FALSE(widgetIsActive(in)) << "no group is current";
  EXPECT_EQ(root->icon, in->bmap) << "testing the group-in button sets the corner icon";
  // An empty level is left at once, a level with shapes through the tool.
  std::vector<std::string> queued;
  fakeScript().scriptQueueCommand = [&](const char* c) { queued.push_back(c); };
  widgetClick(out, EVT_LBTN);
  EXPECT_EQ(fakeGroup().gooutEmpty, 1);
  EXPECT_TRUE(queued.empty());
  w->shapeCount = 1;  // only the count is read
  widgetClick(out, EVT_LBTN);
  w->shapeCount = 0;
  EXPECT_EQ(fakeGroup().gooutEmpty, 1);
  EXPECT_EQ(queued, std::vector<std::string>{"group -goout"});

  // A current group makes the group-in button active.
  GEN3D group{};
  group.status = GK_KIND_GROUP;
  w->currentShape = &group;
  EXPECT_TRUE(widgetIsActive(in));

  w->groupDepth = 0;
  EXPECT_FALSE(widgetIsActive(out));
  widgetIsActive(in);
  EXPECT_EQ(root->icon, nullptr) << "back at the top level the corner icon goes";
  w->currentShape = nullptr;
}

TEST_F(Permanent, NoGroupButtonActsWhileAToolRunsAboveTheRoot) {
  applInitWidgets();
  Widget* out = byScript("group -goout");
  Widget* in = byScript("group -goin");
  extAddTool("waiting", [](FourCC, void**, intptr_t) { return 0; }, 0, nullptr, 0);
  WindowRec* w = h_->window();
  w->groupDepth = 1;
  h_->call("waiting");
  ASSERT_EQ(h_->contexts(), 2);
  ToolContext* top = gTopContext;
  EXPECT_FALSE(widgetIsActive(out));
  EXPECT_FALSE(widgetIsActive(in));
  EXPECT_EQ(top->icon, nullptr) << "the running tool's icon is its own";
  EXPECT_EQ(w->contexts[0].icon, nullptr);
  w->groupDepth = 0;
}

TEST_F(Permanent, TheCloseButtonClosesEverythingWithOneWindowOpen) {
  applInitWidgets();
  Widget* bye = byScript("bye");
  ASSERT_TRUE(bye);
  widgetClick(bye, EVT_LBTN);
  h_->run();
  ASSERT_FALSE(h_->calls.empty());
  EXPECT_EQ(h_->calls.back().tool, "bye");
  EXPECT_EQ(h_->calls.back().text, " -all ");
  // A second window open: only this one closes.
  gOrlun->windowCount = 2;
  h_->calls.clear();
  widgetClick(bye, EVT_LBTN);
  h_->run();
  ASSERT_FALSE(h_->calls.empty());
  EXPECT_EQ(h_->calls.back().tool, "bye");
  EXPECT_EQ(h_->calls.back().text, "");
  gOrlun->windowCount = 1;
}

TEST_F(Permanent, ThePrintButtonIsTheDefaultDriver) {
  // A print tool with a picture, and a driver the preferences may name.
  ASSERT_TRUE(extAddTool(gToolNames[UI_SLOT_PRINT], quietTool, 0, iconPicture(3), 0));
  ASSERT_TRUE(extAddDriver("pdfdriver", quietTool, msgId(7, MSG_CAT_NEWMSG), nullptr, ".pdf"));
  struct Case {
    const char* driver;
    bool button;
  };
  const Case cases[] = {{"", false}, {"unknown", false}, {"pdfdriver", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    PrefsRecord prefs{};
    std::strcpy(prefs.defaultDriver, c.driver);
    gPrefsPtr = &prefs;
    applInitWidgets();
    gPrefsPtr = nullptr;
    EXPECT_EQ(byScript(gToolNames[UI_SLOT_PRINT]), nullptr) << "never the print tool itself";
    Widget* w = byScript("pdfdriver");
    ASSERT_EQ(w != nullptr, c.button);
    if (w) {
      EXPECT_EQ(w->kind, WIDGET_KIND_UTILS_PAL);
      EXPECT_EQ(w->helpMsg, msgId(7, MSG_CAT_NEWMSG));
      EXPECT_EQ(w->bmap->dib, iconPicture(3)->dib);
      widgetClick(w, EVT_LBTN);
      h_->run();
      ASSERT_FALSE(h_->calls.empty());
      EXPECT_EQ(h_->calls.back().tool, "pdfdriver");
    }
    applFreeWidgets();
    bindFreeTable(&gOrlun->bindings);
  }
}

TEST_F(Permanent, TheDashboardButtonComesWithTheDashboard) {
  applInitWidgets();
  EXPECT_EQ(byHelp(msgId(90, MSG_CAT_ORLMENUS)), nullptr) << "no dashboard registered";
  applFreeWidgets();
  bindFreeTable(&gOrlun->bindings);
  ASSERT_TRUE(extAddTool(gToolNames[UI_SLOT_DASHBOARD], [](FourCC, void**, intptr_t) { return 0; },
                         0, nullptr, 0));
  applInitWidgets();
  Widget* w = byHelp(msgId(90, MSG_CAT_ORLMENUS));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->kind, WIDGET_KIND_CORNER);
  EXPECT_EQ(w->classId, 0);
  EXPECT_TRUE(w->flags & WIDGET_FLAG_ACTS_AT_ONCE);
  EXPECT_TRUE(w->ownsBmap);
  EXPECT_TRUE(widgetIsActive(w));
  widgetClick(w, EVT_LBTN);
  h_->run();
  EXPECT_EQ(h_->contexts(), 2) << "the dashboard runs";
  EXPECT_FALSE(widgetIsActive(w)) << "not while it is on top";
}

// The lists' reader: comments, carriage returns, damaged entries.
struct ListCase {
  const char* name;
  const char* text;
  bool withKeys;
  std::vector<std::string> read;  // "key name made" per button
};

void collect(const ApplListButton* b, void* data) {
  static_cast<std::vector<std::string>*>(data)->push_back(std::to_string(b->key) + " " + b->name +
                                                          " " + std::to_string(b->made));
}

TEST(PaletteList, ReadsButtonsAsFarAsTheCountAndTheTextGo) {
  const ListCase cases[] = {
      {"keys and comments", "2 # two\r\ng # group\r\ngroup 1 1\r\n0\r\nbye 0 1 # not made\r\n",
       true, {"103 group 1", "0 bye 0"}},
      {"lines past the count", "1\nf\nfitview 1 1\nz\nzoom 1 1\n", true, {"102 fitview 1"}},
      {"fewer lines than the count", "3\nf\nfitview 1 1\nz\n", true, {"102 fitview 1"}},
      {"damaged entries passed over", "4\nf\n\nz\nzoom x\nw\n# workplane 1 1\np\npers 7\n", true,
       {"112 pers 7"}},
      {"a key that is no printable character", "2\n\t\nfitview 1 0\n# only a comment\nzoom 1 1\n",
       true, {"0 fitview 1", "0 zoom 1"}},
      {"a name too long", "1\n0\nabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij1234 1\n",
       true, {}},
      {"names alone", "2\nsphere\ncube # the cube\n", false, {"0 sphere 1", "0 cube 1"}},
      {"a count of zero", "0\nsphere\n", false, {}},
      {"a count that is no number", "two\nsphere\n", false, {}},
      {"a negative count", "-1\nsphere\n", false, {}},
      {"a count beyond 32 bits", "4294967297\nsphere\n", false, {}},
      {"empty", "", false, {}},
  };
  for (const ListCase& c : cases) {
    std::vector<std::string> read;
    const int n = applReadPaletteList(c.text, c.withKeys, collect, &read);
    EXPECT_EQ(read, c.read) << c.name;
    EXPECT_EQ(n, int(read.size())) << c.name;
  }
}

}  // namespace
