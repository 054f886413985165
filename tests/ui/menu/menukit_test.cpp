// Which kit the Toolbars menu offers: the render kit counts as shown while
// the new-camera tool's widget of the target (else the top) context is
// active, which the real widget manager decides.
#include "geomkern/gk_array.h"
#include "tests/ui/menu/menu_fixture.h"
#include "ui/widgets/widgetmgr.h"
#include "uibase/uibase.h"

namespace {

bool gCameraTest = true;
bool cameraTest(Widget*, void*) { return gCameraTest; }

class MenuKitTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    gCameraTest = true;
    window = std::make_unique<WindowRec>();
    appl->windows[0] = window.get();
    appl->windowCount = 1;
    gWindow = window.get();
    gTargetContext = nullptr;
  }
  void TearDown() override {
    gTargetContext = nullptr;
    while (gWindow->contextCount > 0) {
      ToolContext* c = &gWindow->contexts[gWindow->contextCount - 1];
      ctxtReleaseContext(c);
      garbyRemove(c->pool);
      *c = ToolContext{};
      --gWindow->contextCount;
    }
    FreeSafe(gWindow->contexts);
    gWindow->contexts = nullptr;
    ctxtSetStackGlobals();
    MenuTest::TearDown();
  }
  // A new top context running a tool the rules do not look for.
  ToolContext* push() {
    ToolContext* c = ctxtGrowStack();
    c->toolId = 1000 + gWindow->contextCount;
    c->pool = garbyNew();
    return c;
  }
  // A widget of that context with that script.
  static void addWidget(ToolContext* c, const char* script, WidgetTestFn test) {
    ToolContext* saved = gTargetContext;
    gTargetContext = c;
    std::string spec = std::string(" -script ''") + script + "''";
    ASSERT_NE(widgetNew(spec.c_str(), test, nullptr, WIDGET_KIND_HOT, 0), nullptr);
    gTargetContext = saved;
  }
};

TEST_F(MenuKitTest, TheCameraWidgetOfTheTargetOrTopContextDecides) {
  const char* camera = gToolNames[UI_SLOT_CAMERA];
  EXPECT_FALSE(menuRenderKitShown()) << "no context";

  ToolContext* lower = push();
  ToolContext* top = push();
  // Another script, even with the same first letter, is not the camera's.
  addWidget(top, "cameras", cameraTest);
  addWidget(top, "cube", cameraTest);
  EXPECT_FALSE(menuRenderKitShown()) << "no camera widget";

  addWidget(lower, camera, cameraTest);
  EXPECT_FALSE(menuRenderKitShown()) << "the lower context's, and no target";
  gTargetContext = lower;
  EXPECT_TRUE(menuRenderKitShown()) << "the target's";
  gCameraTest = false;
  EXPECT_FALSE(menuRenderKitShown()) << "its test answering no";
  gTargetContext = nullptr;

  gCameraTest = true;
  addWidget(top, camera, nullptr);
  EXPECT_TRUE(menuRenderKitShown()) << "the top's, no test";
  ToolContext* third = push();
  ASSERT_EQ(arraySize(reinterpret_cast<void**>(third->widgets)), 0);
  gTargetContext = third;
  EXPECT_FALSE(menuRenderKitShown()) << "a target without one";
}

TEST_F(MenuKitTest, TheToolbarsMenuFollowsTheKitAtTheNextUpdate) {
  ToolContext* base = push();
  addWidget(base, gToolNames[UI_SLOT_CAMERA], cameraTest);
  build();
  menuUpdateState(1);
  EXPECT_TRUE(enabled(MENU_POP_TOOLBARS, 0)) << "Render";
  EXPECT_FALSE(enabled(MENU_POP_TOOLBARS, 1)) << "Modeling";

  gCameraTest = false;
  EXPECT_TRUE(menuUpdateState(0)) << "the widget's answer is read at every update";
  EXPECT_FALSE(enabled(MENU_POP_TOOLBARS, 0));
  EXPECT_TRUE(enabled(MENU_POP_TOOLBARS, 1));
}

}  // namespace
