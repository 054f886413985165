// widget_fixture.h -- a document window made by hand with a stack of
// contexts, each with its own pool, an application record for the global
// widgets and key bindings, and pictures that carry handles.
#ifndef TESTS_UI_WIDGETS_WIDGET_FIXTURE_H
#define TESTS_UI_WIDGETS_WIDGET_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "support/fakeshell.h"
#include "ui/draw/bmap.h"
#include "ui/draw/bmap_handle.h"
#include "ui/widgets/widgetmgr.h"

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakeShellInstall();
    msgSetLanguage(MSG_LANG_US);
    msgMgr_Init();
    saved_ = {gOrlun, gWindow, gPrefsPtr, gTopContext, gTargetContext, gGarbage};
    appl_ = std::make_unique<ApplRecord>();
    window_ = std::make_unique<WindowRec>();
    gOrlun = appl_.get();
    gWindow = window_.get();
    appl_->windows[0] = gWindow;
    appl_->windowCount = 1;
    gPrefsPtr = nullptr;
    gTargetContext = nullptr;
    gGarbage = nullptr;
  }

  void TearDown() override {
    while (gWindow->contextCount > 0) popContext();
    applFreeWidgets();
    bindFreeTable(&appl_->bindings);
    for (Bmap* p : pictures_) bmapReleaseHandle(p);
    gkRunTrash();  // the class array, the help positions, the catalogues
    gOrlun = saved_.appl;
    gWindow = saved_.window;
    gPrefsPtr = saved_.prefs;
    gTopContext = saved_.top;
    gTargetContext = saved_.target;
    gGarbage = saved_.pool;
  }

  // A new top context running that tool, with its own pool.
  ToolContext* pushContext(int32_t toolId) {
    ToolContext* c = ctxtGrowStack();
    c->toolId = toolId;
    c->pool = garbyNew();
    return c;
  }

  // Releases the top context as the context manager does (its widgets and
  // bindings freed with its pool current), then removes its pool.
  void popContext() {
    ToolContext* c = &gWindow->contexts[gWindow->contextCount - 1];
    ctxtReleaseContext(c);
    garbyRemove(c->pool);
    *c = ToolContext{};
    if (--gWindow->contextCount == 0) {
      FreeSafe(gWindow->contexts);
      gWindow->contexts = nullptr;
    }
    ctxtSetStackGlobals();
  }

  // A picture record of that size (no pixels) and its handle, kept until
  // the test ends.
  Bmap* picture(int width, int height) {
    pictureStore_.push_back(std::make_unique<Bmap>());
    Bmap* p = pictureStore_.back().get();
    p->width = width;
    p->height = height;
    pictures_.push_back(p);
    return p;
  }
  static std::string bmapOption(Bmap* p) { return " -bmap @" + std::to_string(bmapGetHandle(p)); }

  struct Saved {
    ApplRecord* appl;
    WindowRec* window;
    PrefsRecord* prefs;
    ToolContext* top;
    ToolContext* target;
    GarbyPool* pool;
  } saved_ = {};
  std::unique_ptr<ApplRecord> appl_;
  std::unique_ptr<WindowRec> window_;
  std::vector<std::unique_ptr<Bmap>> pictureStore_;
  std::vector<Bmap*> pictures_;
};

#endif
