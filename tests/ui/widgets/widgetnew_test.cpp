// Making widgets from their option texts, their pictures sized by kind,
// their drop kinds, keys, parts and their memory.
#include <cstring>
#include <functional>
#include <string>

#include "core/bindings.h"
#include "core/ctxtserv.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "geomkern/gk_array.h"
#include "script/script_params.h"
#include "support/fakes/script_params.h"
#include "tests/ui/widgets/widget_fixture.h"

namespace {

constexpr intptr_t kViewPalette = 0x5000;  // the View palette's window (kind 8)

// What a widget made from an option text holds.
struct Expect {
  // Stands for a null script, so that a missing script is not confused with an empty one.
  std::string script = "<none>";
  int32_t help = 0, helpId = 0;
  // A new widget counts as hidden until it is first drawn.
  uint32_t flags = WIDGET_FLAG_HIDDEN;
  int key = 0, modifier = 0, ctxtId = -1;
  intptr_t port = 0;
  // Null when the widget is expected to have no picture and an empty box.
  const Bmap* pictureOf = nullptr;  // the record its picture is a copy of
};

class WidgetNewTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Only the View palette has a window here, so a widget of another palette kind ends up with
    // port 0.
    fakeShell().palettePortOfKinds = [](uint32_t kinds) -> intptr_t {
      return (kinds & WIDGET_KIND_VIEW_PAL) ? kViewPalette : 0;
    };
    pushContext(3);
  }
};

TEST_F(WidgetNewTest, ReadsEachOptionAndItsDefault) {
  Bmap* pic = picture(20, 20);
  const std::string bmap = bmapOption(pic);
  int palette = 0;  // the record behind a port handle: any live address
  const int32_t port = gkHandleNew(&palette, GK_HANDLE_PORT);
  const std::string portOpt = " -port @" + std::to_string(port);
  // The option text is taken while the handle lives and used after its release, so it carries a
  // number that no longer leads to a picture.
  Bmap* released = picture(20, 20);
  const std::string releasedOpt = bmapOption(released);
  bmapReleaseHandle(released);

  struct Case {
    const char* what;
    std::string spec;
    uint32_t kind;
    // Changes a default Expect, so a row names only what differs from a widget made without
    // options.
    std::function<void(Expect&)> expect;
  };
  // Numbers are checked against their field: modifier 262 is 256 + 6 and keeps 6, while key 70000
  // does not fit 16 bits and is dropped, leaving 0. Handles are checked for their type too: a
  // picture's handle given as a port is ignored, and the port then comes from the widget's kind as
  // if none had been given.
  const Case cases[] = {
      {"no option", "", WIDGET_KIND_HOT, [](Expect&) {}},
      {"script", " -script ''zoom -in''", WIDGET_KIND_HOT, [](Expect& e) { e.script = "zoom -in"; }},
      {"help", " -help 2563", WIDGET_KIND_HOT, [](Expect& e) { e.help = 2563; }},
      {"helpid", " -helpid 4", WIDGET_KIND_HOT, [](Expect& e) { e.helpId = 4; }},
      {"nolazy", " -nolazy ", WIDGET_KIND_HOT,
       [](Expect& e) { e.flags |= WIDGET_FLAG_NOLAZY; }},
      {"key and modifier's low byte", " -key 122 -modifier 262", WIDGET_KIND_HOT,
       [](Expect& e) { e.key = 122, e.modifier = 6; }},
      {"ctxtid", " -ctxtid 12", WIDGET_KIND_HOT, [](Expect& e) { e.ctxtId = 12; }},
      {"port handle", portOpt, WIDGET_KIND_HOT,
       [&](Expect& e) { e.port = reinterpret_cast<intptr_t>(&palette); }},
      {"picture", bmap, WIDGET_KIND_HOT, [&](Expect& e) { e.pictureOf = pic; }},
      // The port by kind when none is given.
      {"strip", "", WIDGET_KIND_STRIP, [](Expect& e) { e.port = -1; }},
      {"strip and palette", "", WIDGET_KIND_STRIP | WIDGET_KIND_VIEW_PAL,
       [](Expect& e) { e.port = -1; }},
      {"a palette's kind", "", WIDGET_KIND_VIEW_PAL, [](Expect& e) { e.port = kViewPalette; }},
      {"no palette shows it", "", WIDGET_KIND_RENDER_PAL, [](Expect&) {}},
      // Values that do not read leave their defaults.
      {"help not a number", " -help x", WIDGET_KIND_HOT, [](Expect&) {}},
      {"ctxtid without value", " -ctxtid", WIDGET_KIND_HOT, [](Expect&) {}},
      {"key beyond 16 bits", " -key 70000", WIDGET_KIND_HOT, [](Expect&) {}},
      {"script not quoted", " -script zoom", WIDGET_KIND_HOT, [](Expect&) {}},
      {"picture without @", " -bmap 12", WIDGET_KIND_HOT, [](Expect&) {}},
      {"picture never given", " -bmap @99999", WIDGET_KIND_HOT, [](Expect&) {}},
      {"released picture", releasedOpt, WIDGET_KIND_HOT, [](Expect&) {}},
      {"picture given as port", " -port @" + std::to_string(bmapGetHandle(pic)),
       WIDGET_KIND_VIEW_PAL, [](Expect& e) { e.port = kViewPalette; }},
      {"port given as picture", " -bmap @" + std::to_string(port), WIDGET_KIND_HOT,
       [](Expect&) {}},
  };
  for (const Case& c : cases) {
    Expect e;
    c.expect(e);
    Widget* w = widgetNew(c.spec.c_str(), nullptr, nullptr, c.kind, 7);
    // An option that cannot be read never stops the widget from being made; it only leaves the
    // default in place.
    ASSERT_NE(w, nullptr) << c.what;
    EXPECT_EQ(w->script ? std::string(w->script) : "<none>", e.script) << c.what;
    EXPECT_EQ(w->helpMsg, e.help) << c.what;
    EXPECT_EQ(w->helpId, e.helpId) << c.what;
    // Compared as a whole, so a flag set by mistake fails the case as well as a missing one.
    EXPECT_EQ(w->flags, e.flags) << c.what;
    EXPECT_EQ(w->key, e.key) << c.what;
    EXPECT_EQ(w->modifier, e.modifier) << c.what;
    EXPECT_EQ(w->ctxtId, e.ctxtId) << c.what;
    EXPECT_EQ(w->port, e.port) << c.what;
    EXPECT_EQ(w->kind, c.kind) << c.what;
    EXPECT_EQ(w->classId, 7) << c.what;
    EXPECT_EQ(w->value, 0) << c.what;
    if (e.pictureOf) {
      ASSERT_NE(w->bmap, nullptr) << c.what;
      EXPECT_NE(w->bmap, e.pictureOf) << c.what << ": the widget keeps a copy";
      EXPECT_EQ(w->bmap->width, e.pictureOf->width) << c.what;
    } else {
      EXPECT_EQ(w->bmap, nullptr) << c.what;
      EXPECT_EQ(w->box.right, 0) << c.what;
    }
    widgetDispose(w);
  }
  // The handle points at a local variable, so it must not outlive the test.
  gkHandleRelease(port);
}

TEST_F(WidgetNewTest, SizesThePictureForItsKind) {
  struct Case {
    uint32_t kind;
    int width, height;
    // The box is the picture shrunk to the kind's limit with its proportions kept. A corner
    // picture of 30 by 80 is held to a height of 60, so its width becomes 30 * 60 / 80 = 22.5, cut
    // to 22; 64 by 32 in a help cell of 38 gives 38 by 19. Smaller pictures are not enlarged.
    int boxWidth, boxHeight;
  } cases[] = {
      {WIDGET_KIND_HELP_PAL, 64, 32, 38, 19},
      {WIDGET_KIND_CORNER, 30, 60, 30, 60},
      {WIDGET_KIND_CORNER, 30, 80, 22, 60},
      {WIDGET_KIND_STRIP, 40, 20, 32, 16},
      {WIDGET_KIND_VIEW_PAL, 100, 50, 22, 11},
      {WIDGET_KIND_UTILS_PAL, 20, 21, 20, 21},  // no larger than the cell: kept
      {WIDGET_KIND_HOT, 300, 200, 300, 200},
      {WIDGET_KIND_KEYS, 90, 45, 90, 45},
      // The first of corner, strip and palettes that the kind carries rules.
      {WIDGET_KIND_CORNER | WIDGET_KIND_HELP_PAL, 30, 80, 22, 60},
      {WIDGET_KIND_HOT, 0, 10, 0, 0},  // no size: an empty box
  };
  for (const auto& c : cases) {
    Bmap* p = picture(c.width, c.height);
    Widget* w = widgetNew(bmapOption(p).c_str(), nullptr, nullptr, c.kind, 0);
    // True even for the picture of width 0: the record is kept and only the box is empty.
    ASSERT_NE(w->bmap, nullptr);
    EXPECT_EQ(w->box.left, 0);
    EXPECT_EQ(w->box.top, 0);
    EXPECT_EQ(w->box.right, c.boxWidth) << c.kind << ": " << c.width << "x" << c.height;
    EXPECT_EQ(w->box.bottom, c.boxHeight) << c.kind << ": " << c.width << "x" << c.height;
    EXPECT_EQ(w->bmap->width, c.width) << "the record keeps the picture's own size";
    widgetDispose(w);
  }
}

// A tool's parameters make its buttons take the drags of their kinds.
TEST_F(WidgetNewTest, TakesDropKindsFromTheToolsParameters) {
  extInitTables();
  // The parameters are asked for only when the script names a registered tool, so the tool has to
  // exist before a widget is made.
  ASSERT_TRUE(extAddTool("extrude", [](FourCC, void**, intptr_t) { return 0; }, 0, nullptr, 0));
  struct Case {
    int32_t kind;
    uint32_t filter;
    // A single handle gives 2 and a list of handles 1. The filter adds to a single handle's 2: bit
    // 1 adds 8, bits 2 and 4 add 4, so 255 ends as 8 + 4 + 2 = 14. A length takes no drops.
    uint32_t dropKinds;
  } cases[] = {
      {PROTO_LENGTH, 0, 0}, {PROTO_HANDLE, 0, 2}, {PROTO_HANDLES, 0, 1},
      {PROTO_HANDLE, 1, 8 | 2}, {PROTO_HANDLE, 2 | 4, 4 | 2}, {PROTO_HANDLE, 255, 8 | 4 | 2},
  };
  // Static, so the lambda can use it without a capture. It points into the local cases, so it is
  // valid only while this test runs.
  static const Case* sCase;
  static int sAsked;
  fakeScriptParams().scriptGetParamDesc = [](const char* name) -> ToolParamDesc* {
    sAsked++;
    if (std::strcmp(name, "extrude") != 0) return nullptr;
    // The description and its two parameters share one block, so freeing the description frees
    // them too.
    auto* d = static_cast<ToolParamDesc*>(Alloc(1, sizeof(ToolParamDesc) + 2 * sizeof(ToolParam)));
    // The parameters start right behind the description.
    d->params = reinterpret_cast<ToolParam*>(d + 1);
    d->paramCount = 2;
    // The first parameter accepts nothing, so the drop kinds can only come from the second one:
    // the parameters beyond the first have to be looked at.
    d->params[0].kind = PROTO_INT;
    d->params[1].kind = sCase->kind;
    d->params[1].filter = sCase->filter;
    return d;
  };
  // The context's widget list is allocated with its first widget and stays afterwards. Making one
  // before the count puts that block in the baseline, so the comparison after the loop sees only
  // what the loop leaves behind.
  widgetDispose(widgetNew("", nullptr, nullptr, WIDGET_KIND_HOT, 0));  // the list's block
  const size_t blocks = garbyLiveBlocks();
  for (const Case& c : cases) {
    sCase = &c;
    Widget* w = widgetNew(" -script ''extrude''", nullptr, nullptr, WIDGET_KIND_VIEW_PAL, 0);
    EXPECT_EQ(w->dropKinds, c.dropKinds) << c.kind << "/" << c.filter;
    EXPECT_EQ((w->flags & WIDGET_FLAG_DROP_TARGET) != 0, c.dropKinds != 0) << c.kind;
    widgetDispose(w);
  }
  EXPECT_EQ(garbyLiveBlocks(), blocks) << "each description is freed";
  sAsked = 0;
  Widget* w = widgetNew(" -script ''unknown''", nullptr, nullptr, WIDGET_KIND_VIEW_PAL, 0);
  EXPECT_EQ(sAsked, 0) << "a script that names no tool has no description";
  EXPECT_EQ(w->flags & WIDGET_FLAG_DROP_TARGET, 0u);
  widgetDispose(w);
  extFreeTables();
}

// The first argument of widgetNewButton picks the owner: 1 puts the button on the top context, 0
// on the global list, and other values are refused.
TEST_F(WidgetNewTest, ButtonsAreCornerWidgetsOfTheContextOrGlobal) {
  Bmap* p = picture(30, 80);
  const size_t handles = gkHandleLiveCount();
  Widget* own = widgetNewButton(1, 2563, p, "validate", nullptr, nullptr);
  Widget* global = widgetNewButton(0, 2564, p, "undo", nullptr, nullptr);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(global, nullptr);
  // A context button sends its name as a message, while a global button's name is run as the
  // script itself.
  EXPECT_STREQ(own->script, ".orlun send validate");
  EXPECT_STREQ(global->script, "undo");
  EXPECT_EQ(own->kind, uint32_t(WIDGET_KIND_CORNER));
  EXPECT_EQ(own->helpMsg, 2563);
  EXPECT_EQ(own->box.right, 22);
  EXPECT_EQ(own->box.bottom, 60);
  EXPECT_EQ(arraySize(gTopContext->widgets), 1);
  EXPECT_EQ(gTopContext->widgets[0], own);
  EXPECT_EQ(arraySize(gOrlun->widgets), 1);
  EXPECT_EQ(gOrlun->widgets[0], global);
  // The picture travels to the widget inside an option text, as a handle made for that purpose.
  // Leaving the handle behind would add one to the live count with each button.
  EXPECT_EQ(bmapFindHandle(p), 0) << "the handle that carried the picture is released";
  EXPECT_EQ(gkHandleLiveCount(), handles);
  Bmap* named = picture(30, 60);
  // This picture has its handle before the button is made, so the button must not release it: the
  // handle may still be in use elsewhere.
  const int32_t handle = bmapGetHandle(named);
  ASSERT_NE(widgetNewButton(1, 0, named, "apply", nullptr, nullptr)->bmap, nullptr);
  EXPECT_EQ(bmapFindHandle(named), handle) << "a handle it had before stays";
  bmapReleaseHandle(named);
  EXPECT_EQ(widgetNewButton(2, 0, p, "x", nullptr, nullptr), nullptr);
  EXPECT_EQ(widgetNewButton(1, 0, p, nullptr, nullptr, nullptr), nullptr);
  // Two single quotes delimit the script in an option text, so a name containing them would end
  // the script early.
  EXPECT_EQ(widgetNewButton(1, 0, p, "it''s", nullptr, nullptr), nullptr)
      << "a name that cannot be quoted";
  Widget* bare = widgetNewButton(1, 0, nullptr, "cancel", nullptr, nullptr);
  EXPECT_EQ(bare->bmap, nullptr);
  // The buttons validate, apply and cancel; the refused calls added nothing to the list.
  EXPECT_EQ(arraySize(gTopContext->widgets), 3);
}

TEST_F(WidgetNewTest, DragAndDropPartsComeAndGo) {
  Widget* w = widgetNew("", nullptr, nullptr, WIDGET_KIND_HOT, 0);
  auto drag = [](Widget*, char*, int32_t) {};
  auto drop = [](const char*, Widget*, void*) {};
  int data = 0;
  // The last argument selects the gestures as bits, and 3 sets both the click and the double click
  // flag. The same value is handed back.
  EXPECT_EQ(widgetSetDrag(w, drag, "-shape @4", 9, 3), 3);
  EXPECT_EQ(w->flags & 0x78u, uint32_t(WIDGET_FLAG_DRAG_SOURCE | WIDGET_FLAG_DRAG_ON_CLICK |
                                        WIDGET_FLAG_DRAG_ON_DOUBLE));
  EXPECT_STREQ(w->dragText, "-shape @4");
  // The widget keeps its own copy of the text in its context's pool, so the caller's string need
  // not stay alive.
  EXPECT_EQ(garbyPoolOf(w->dragText), gTopContext->pool) << "the text lives with the widget";
  EXPECT_EQ(w->dragValue, 9);
  widgetSetDrop(w, 6, drop, &data);
  EXPECT_EQ(w->dropKinds, 6u);
  EXPECT_EQ(w->dropData, &data);
  EXPECT_TRUE(w->flags & WIDGET_FLAG_DROP_TARGET);
  widgetClearDrag(w);
  EXPECT_EQ(w->dragText, nullptr);
  EXPECT_EQ(w->dragFn, nullptr);
  // The mask covers the drag flags alone: clearing the drag must not disturb the drop part set
  // above, as the next check shows.
  EXPECT_EQ(w->flags & 0x68u, 0u);
  EXPECT_TRUE(w->flags & WIDGET_FLAG_DROP_TARGET);
  widgetClearDrop(w);
  // With both parts cleared the widget has exactly the flags it was made with.
  EXPECT_EQ(w->flags, uint32_t(WIDGET_FLAG_HIDDEN));
  EXPECT_EQ(w->dropFn, nullptr);
  EXPECT_EQ(widgetSetClick(w, nullptr, nullptr), nullptr);
  // Null widgets are ignored.
  EXPECT_EQ(widgetSetDrag(nullptr, drag, "x", 0, 2), 2);
  widgetSetDrop(nullptr, 1, drop, nullptr);
  widgetClearDrag(nullptr);
  widgetClearDrop(nullptr);
  widgetOwnBmap(nullptr);
  widgetDispose(nullptr);
  widgetDisposeGlobal(nullptr);
}

// ---- Keys ------------------------------------------------------------------------------------

const KeyBinding* bindingOf(const KeyBindingTable& table, int key, int modifiers) {
  const int i = bindFind(&table, key, modifiers);
  // Index 0 is a valid entry, so only a negative result means that the key is not bound.
  return i < 0 ? nullptr : &table.entries[i];
}

// The same key is bound in two tables at once, the global one and the context's, and each binding
// points at its widget through data. Disposing a widget may remove a binding only if it is still
// that widget's.
TEST_F(WidgetNewTest, DisposingAKeyedWidgetRemovesOnlyItsOwnBinding) {
  Widget* global = widgetNewGlobal(" -key 103 -modifier 2", nullptr, nullptr, WIDGET_KIND_UTILS_PAL, 0);
  Widget* own = widgetNew(" -key 103 -modifier 2", nullptr, nullptr, WIDGET_KIND_HOT, 0);
  const KeyBinding* g = bindingOf(gOrlun->bindings, 103, 2);
  const KeyBinding* c = bindingOf(gTopContext->bindings, 103, 2);
  ASSERT_NE(g, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(g->data, global);
  EXPECT_EQ(c->data, own);
  EXPECT_EQ(garbyPoolOf(gTopContext->bindings.entries), gTopContext->pool);

  widgetDispose(own);
  EXPECT_EQ(bindingOf(gTopContext->bindings, 103, 2), nullptr);
  EXPECT_EQ(arraySize(gTopContext->widgets), 0);
  ASSERT_NE(bindingOf(gOrlun->bindings, 103, 2), nullptr) << "the global binding stays";
  EXPECT_EQ(bindingOf(gOrlun->bindings, 103, 2)->data, global);

  // A later binding of the same key is not the widget's to remove.
  Widget* shadowed = widgetNew(" -key 104", nullptr, nullptr, WIDGET_KIND_HOT, 0);
  {
    // ctxtBind works on the target context, so this is pointed at the top context for the call and
    // put back afterwards.
    ToolContext* saved = gTargetContext;
    gTargetContext = gTopContext;
    // Replaces the widget's binding of key 104 with a script. Disposing the widget by key alone
    // would delete this newer binding.
    ASSERT_TRUE(ctxtBind(104, 0, "zoom"));
    gTargetContext = saved;
  }
  widgetDispose(shadowed);
  EXPECT_STREQ(bindGetScript(&gTopContext->bindings, 104, 0), "zoom");

  widgetDisposeGlobal(global);
  EXPECT_EQ(bindingOf(gOrlun->bindings, 103, 2), nullptr);
  EXPECT_EQ(gOrlun->widgets[0], nullptr);
}

// ---- Memory ----------------------------------------------------------------------------------

TEST_F(WidgetNewTest, AContextsWidgetsDieWithItsPool) {
  // The context from SetUp goes first, so the counts below are taken without any context and can
  // be compared after the pop.
  popContext();
  const size_t blocks = garbyLiveBlocks(), handles = gkHandleLiveCount();
  ToolContext* c = pushContext(5);
  Bmap* p = picture(10, 10);
  p->dib = AllocSafe(1, 64);  // pixels the widget comes to own
  Widget* w = widgetNew((" -script ''zoom'' -key 122" + bmapOption(p)).c_str(), nullptr, nullptr,
                        WIDGET_KIND_CORNER, 0);
  // Hands the pixels to the widget, so they are freed along with it when the pool goes.
  widgetOwnBmap(w);
  widgetSetDrag(w, nullptr, "-shape @1", 0, 0);
  // A second widget with the same picture but without ownership: the pixels must still be freed
  // only once.
  widgetNewButton(1, 0, p, "cancel", nullptr, nullptr);
  // Each part has to be in the context's pool, because popping the context disposes no widget by
  // name; a block outside the pool would stay behind.
  for (const void* block : {static_cast<const void*>(w), static_cast<const void*>(w->script),
                            static_cast<const void*>(w->bmap), static_cast<const void*>(c->widgets)})
    EXPECT_EQ(garbyPoolOf(block), c->pool);
  popContext();
  // The pointer dangles after the pop, so it is cleared before anything can use or free it again.
  p->dib = nullptr;  // freed with the widget that owned it
  // bmapOption gave the picture this handle before the button was made, so the button left it
  // alone and the test has to release it.
  bmapReleaseHandle(p);
  EXPECT_EQ(garbyLiveBlocks(), blocks) << "no block left";
  EXPECT_EQ(gkHandleLiveCount(), handles) << "no handle left";
}

TEST_F(WidgetNewTest, AGlobalWidgetOutlivesEveryContext) {
  popContext();
  const size_t blocks = garbyLiveBlocks();
  Widget* w = nullptr;
  {
    ToolContext* saved = gTargetContext;
    gTargetContext = pushContext(6);  // made while a tool's callback runs
    // Allocations made in this scope go to the context's pool by default. A global widget has to
    // step out of it, or the pop below would free it while the global list still points at it.
    GarbyPoolScope pool(gTargetContext->pool);
    w = widgetNewGlobal(" -script ''zoom'' -key 122", nullptr, nullptr, WIDGET_KIND_UTILS_PAL, 0);
    gTargetContext = saved;
  }
  // A null pool means that the block belongs to no context.
  for (const void* block : {static_cast<const void*>(w), static_cast<const void*>(w->script),
                            static_cast<const void*>(gOrlun->widgets)})
    EXPECT_EQ(garbyPoolOf(block), nullptr);
  popContext();
  // Reads the script after the context is gone, which would touch freed memory had the text been
  // put in the pool.
  EXPECT_STREQ(w->script, "zoom");
  EXPECT_EQ(gOrlun->widgets[0], w);
  applFreeWidgets();  // at quit
  // The widget's key also made an entry in the global table, so its block has to be freed too for
  // the count to match.
  bindFreeTable(&gOrlun->bindings);
  EXPECT_EQ(garbyLiveBlocks(), blocks);
}

}  // namespace

TEST_F(WidgetNewTest, PaletteButtonsOfTheUsersBindingsComeAndGo) {
  extInitTables();
  Bmap* icon = picture(32, 32);
  ASSERT_TRUE(extAddTool("sphere", [](FourCC, void**, intptr_t) { return 0; }, 0, icon, 2563));
  EXPECT_FALSE(widgetNewPaletteButton(WIDGET_KIND_UTILS_PAL, 's', 2, "torus"))
      << "a script that names no registered tool makes no button";
  EXPECT_FALSE(widgetNewPaletteButton(0, 's', 2, "sphere")) << "no palette";
  // Only the first word is looked up as the tool's name; the whole text, with its argument, is
  // kept as the script. Picture and help message come from the tool's registration.
  ASSERT_TRUE(widgetNewPaletteButton(WIDGET_KIND_UTILS_PAL, 's', 2, "sphere -radius 2"));
  ASSERT_EQ(arraySize(gOrlun->widgets), 1);
  Widget* w = gOrlun->widgets[0];
  EXPECT_EQ(w->kind, uint32_t(WIDGET_KIND_UTILS_PAL));
  EXPECT_EQ(w->classId, 1);
  EXPECT_STREQ(w->script, "sphere -radius 2");
  EXPECT_EQ(w->helpMsg, 2563);
  EXPECT_NE(w->bmap, nullptr);
  EXPECT_EQ(bmapFindHandle(icon), 0) << "no handle is left on the tool's icon";
  // Index 0, as this is the first binding in the table.
  EXPECT_EQ(bindFind(&gOrlun->bindings, 's', 2), 0) << "its key works the button";

  // Key and modifiers must both match, and key 0 finds no button, so these two calls leave the
  // list as it was.
  EXPECT_FALSE(widgetDisposeKeyButton('s', 0)) << "other modifiers";
  EXPECT_FALSE(widgetDisposeKeyButton(0, 0));
  EXPECT_TRUE(widgetDisposeKeyButton('s', 2));
  EXPECT_EQ(arraySize(gOrlun->widgets), 0);
  EXPECT_EQ(bindFind(&gOrlun->bindings, 's', 2), -1) << "its binding goes with it";
  // The first call removed the button from the list and its key from the table, so a repeat finds
  // nothing and returns false.
  EXPECT_FALSE(widgetDisposeKeyButton('s', 2));
  extFreeTables();
}
