// Whether a widget is active, the memory context of its test, and the
// widget classes kept in the preferences.
#include <cstring>
#include <functional>
#include <string>

#include "core/feedback.h"
#include "core/prefs.h"
#include "geomkern/gk_array.h"
#include "support/tempfolder.h"
#include "tests/ui/widgets/widget_fixture.h"
#include "uibase/uibase.h"

namespace {

bool answerTrue(Widget*, void*) { return true; }
bool answerFalse(Widget*, void*) { return false; }
// An overlay handler that does nothing; the modal case needs only that an overlay exists.
int quietOverlay(FourCC, FourCC, void*, intptr_t) { return 0; }

class WidgetActiveTest : public WidgetTest {};

// Tool 8 lies below tool 9, so a widget naming 8 belongs to a covered tool and one naming 9 to the
// top tool.
TEST_F(WidgetActiveTest, TheRulesComeInTheirOrder) {
  ToolContext* lower = pushContext(8);
  ToolContext* top = pushContext(9);
  (void)lower;
  widgetAddClass(2, 337);
  // Class 2 is registered and then hidden for all the cases; class 5 is left unregistered so that
  // the two can be told apart.
  widgetSetClass(2, 0);
  struct Case {
    const char* what;
    bool global;
    const char* spec;
    WidgetTestFn test;
    int32_t classId;
    // Runs after the widget is made and just before it is asked, so it can change the state that
    // the rules look at.
    std::function<void()> arrange;
    bool active;
  };
  // Where two rules disagree, the row shows which one wins: a -ctxtid that names the top tool
  // gives true although the test answers no, and one that names another tool gives false although
  // it answers yes.
  const Case cases[] = {
      {"no test", false, "", nullptr, 0, [] {}, true},
      {"a test answering no", false, "", answerFalse, 0, [] {}, false},
      {"a test answering yes", false, "", answerTrue, 0, [] {}, true},
      {"a modal overlay", false, "", answerTrue, 0,
       [] {
         feedNew(gkFourCC("test"), nullptr, quietOverlay);
         feedSetModal(gkFourCC("test"));
       },
       false},
      {"a global widget under a tool that runs alone", true, "", answerTrue, 0,
       [top] { top->callFlags |= CTXT_CALL_ALONE; }, false},
      {"the alone tool's own widget", false, "", answerTrue, 0,
       [top] { top->callFlags |= CTXT_CALL_ALONE; }, true},
      {"a hidden class", false, "", answerTrue, 2, [] {}, false},
      {"an unregistered class", false, "", answerTrue, 5, [] {}, true},
      {"another tool on top beats a yes", false, " -ctxtid 8", answerTrue, 0, [] {}, false},
      {"its tool on top beats a no", false, " -ctxtid 9", answerFalse, 0, [] {}, true},
      {"a global widget of the top tool", true, " -ctxtid 9", nullptr, 0, [] {}, true},
  };
  for (const Case& c : cases) {
    // The rows share one top context, so the alone flag set by an earlier row has to be cleared.
    top->callFlags = 0;
    Widget* w = c.global ? widgetNewGlobal(c.spec, c.test, nullptr, WIDGET_KIND_HOT, c.classId)
                         : widgetNew(c.spec, c.test, nullptr, WIDGET_KIND_HOT, c.classId);
    c.arrange();
    // Set before each query, so that the check below proves widgetIsActive clears it, including in
    // rows where the widget's test does not decide.
    w->flags |= WIDGET_FLAG_REFUSES_DRAG;
    EXPECT_EQ(widgetIsActive(w), c.active) << c.what;
    EXPECT_EQ(w->flags & WIDGET_FLAG_REFUSES_DRAG, 0u) << c.what << ": cleared by every test";
    // Closes the overlay of the modal case, which would otherwise make the widgets of later rows
    // inactive.
    feedCloseAll();
    if (c.global) widgetDisposeGlobal(w);
    else widgetDispose(w);
  }
  EXPECT_FALSE(widgetIsActive(nullptr));
}

// ---- The memory context of a test --------------------------------------------------------

struct Seen {
  // Starts as a pointer that is no real pool. A null afterwards then means that the test ran and
  // allocated outside the pools, not that it did not run.
  GarbyPool* blockPool = reinterpret_cast<GarbyPool*>(1);
  ToolContext* target = nullptr;
};

bool allocates(Widget*, void* data) {
  auto* seen = static_cast<Seen*>(data);
  void* block = Alloc(1, 8);
  seen->blockPool = garbyPoolOf(block);
  seen->target = gTargetContext;
  // A block outside the pools has no pool to release it, so it is freed here. One from a pool is
  // left to that pool.
  if (!seen->blockPool) Free(block);
  return true;
}

TEST_F(WidgetActiveTest, ATestRunsInItsWidgetsMemoryContext) {
  ToolContext* lower = pushContext(8);
  Seen lowerSeen, topSeen, globalSeen;
  // Made while tool 8 is on top, so it goes into the lower context's list; ofTop is made after the
  // push and goes into the new one.
  Widget* ofLower = widgetNew("", allocates, &lowerSeen, WIDGET_KIND_HOT, 0);
  ToolContext* top = pushContext(9);
  Widget* ofTop = widgetNew("", allocates, &topSeen, WIDGET_KIND_HOT, 0);
  Widget* global = widgetNewGlobal("", allocates, &globalSeen, WIDGET_KIND_HOT, 0);
  ASSERT_TRUE(arrayIsInArray(lower->widgets, ofLower));

  // No tool callback runs.
  for (Widget* w : {ofTop, ofLower, global}) EXPECT_TRUE(widgetIsActive(w));
  EXPECT_EQ(topSeen.blockPool, top->pool);
  EXPECT_EQ(topSeen.target, top);
  EXPECT_EQ(lowerSeen.blockPool, nullptr);
  EXPECT_EQ(lowerSeen.target, nullptr);
  EXPECT_EQ(globalSeen.blockPool, nullptr);
  EXPECT_EQ(gTargetContext, nullptr) << "put back afterwards";
  EXPECT_EQ(gGarbage, nullptr);

  // Inside the top tool's callback.
  gTargetContext = top;
  {
    // Makes the top tool's pool current, as during a callback. The check of gGarbage after the
    // loop shows that each call puts the pool back, even after running a test outside it.
    GarbyPoolScope pool(top->pool);
    for (Widget* w : {ofTop, ofLower, global}) EXPECT_TRUE(widgetIsActive(w));
    EXPECT_EQ(gGarbage, top->pool);
  }
  gTargetContext = nullptr;
  EXPECT_EQ(topSeen.blockPool, top->pool);
  EXPECT_EQ(lowerSeen.blockPool, nullptr) << "another context's widget: outside every pool";
  // Only the pool is taken away for another context's widget: the running tool stays the target.
  EXPECT_EQ(lowerSeen.target, top);
  EXPECT_EQ(globalSeen.blockPool, nullptr);
}

// ---- Classes ------------------------------------------------------------------------------

class WidgetClassTest : public WidgetTest, protected TempDataFolder {
 protected:
  // The data folder has to be open before the preferences are loaded from it, so TearDown goes the
  // other way: preferences first, then the folder, then the base fixture.
  void SetUp() override {
    WidgetTest::SetUp();
    ASSERT_TRUE(openDataFolder("widgets"));
    ASSERT_EQ(prefsLoad(), 0);
  }
  void TearDown() override {
    prefsFree();
    closeDataFolder();
    WidgetTest::TearDown();
  }
  // Returns null for an id that is not registered, so a test must have added the class before it
  // reads through the result.
  static const WidgetClass* entry(int32_t id) {
    for (int32_t i = 0; i < widgetNumClasses; ++i)
      if (widgetClasses[i].id == id) return &widgetClasses[i];
    return nullptr;
  }
};

TEST_F(WidgetClassTest, AClassKeepsItsFirstValueAndTheShownByteOfThePreferences) {
  widgetAddClass(1, 336);
  // A second registration of the same id is ignored: the value stays 336 and no entry is added.
  widgetAddClass(1, 999);
  widgetAddClass(3, 338);  // hidden by the preferences' defaults
  ASSERT_EQ(widgetNumClasses, 2);
  EXPECT_EQ(entry(1)->value, 336);
  EXPECT_EQ(entry(1)->shown, 1);
  EXPECT_EQ(entry(3)->shown, 0);
}

TEST_F(WidgetClassTest, AShownByteSurvivesASaveAndALoad) {
  widgetAddClass(2, 337);
  widgetSetClass(2, 0);
  widgetSetClass(4, 0);  // not registered: the preferences still keep it
  EXPECT_EQ(entry(2)->shown, 0);
  ASSERT_TRUE(Pref_SavePrefs());
  // Dropping both the record and the class array leaves the saved file as the only source for the
  // shown bytes read below.
  prefsFree();
  gkRunTrash();  // quit: the classes go
  ASSERT_EQ(widgetNumClasses, 0);
  ASSERT_EQ(prefsLoad(), 0);
  widgetAddClass(2, 337);
  widgetAddClass(4, 339);
  EXPECT_EQ(entry(2)->shown, 0);
  EXPECT_EQ(entry(4)->shown, 0);
  // Whatever is not zero is stored as 1, in the class entry and in the preferences alike.
  widgetSetClass(2, 7);
  EXPECT_EQ(entry(2)->shown, 1);
  EXPECT_EQ(gPrefsPtr->widgetClassShown[2], 1);
}

TEST_F(WidgetClassTest, IdsOutsideThePreferencesChangeNothing) {
  PrefsRecord before;
  // The whole record is compared byte by byte, so a write just past either end of the shown bytes
  // into a neighbouring field would show.
  std::memcpy(&before, gPrefsPtr, sizeof before);
  for (int32_t id : {10, -1, 1412}) {
    widgetAddClass(id, 1);
    widgetSetClass(id, 0);
  }
  EXPECT_EQ(widgetNumClasses, 0);
  EXPECT_EQ(std::memcmp(&before, gPrefsPtr, sizeof before), 0);
}

}  // namespace
