// A window's notes live as long as the window: the window manager frees
// them when it takes the window down.
#include <gtest/gtest.h>

#include <memory>

#include "core/applmgr.h"
#include "core/eventmgr.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "meas/measnotes.h"
#include "support/fakeshell.h"

namespace {

TEST(NoteLife, ClosingAWindowFreesItsNotes) {
  fakeShellInstall();
  evtShutdown();
  gGarbage = nullptr;
  ApplRecord* saved = gOrlun;
  auto appl = std::make_unique<ApplRecord>();
  gOrlun = appl.get();
  const size_t blocks = garbyLiveBlocks();

  ASSERT_EQ(windNew(), EVT_DONE);
  WindowRec* w = gWindow;
  MeasureNote h{};
  h.kind = MEAS_ANGLE;
  h.size = measDataSize(MEAS_ANGLE);
  const MeasureAngle data{};
  for (int i = 0; i < 3; i++) ASSERT_NE(measAddNote(&h, &data), nullptr);
  ASSERT_NE(w->measureNotes, nullptr);
  EXPECT_GT(garbyLiveBlocks(), blocks);

  windDestroy();
  evtShutdown();  // the window's creation steps, still queued
  EXPECT_EQ(gWindow, nullptr);
  EXPECT_EQ(garbyLiveBlocks(), blocks) << "the notes (or the window) were not freed";
  gOrlun = saved;
}

}  // namespace
