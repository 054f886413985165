// File Open, Merge, Save and Save as: the filters the file dialogs offer
// from the Import and Export lists, and the command or launch that reaches
// the chosen tool.
#include <cstring>
#include <string>
#include <vector>

#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "support/fakes/script.h"
#include "tests/ui/menu/menu_fixture.h"
#include "ui/menu/menutables.h"
#include "ui/shell/menucmd.h"
#include "uibase/uibase.h"

namespace {

using Lines = std::vector<std::string>;

// The commands queued since the last clear; the hook in SetUp adds to it and the Open cases empty
// it before each command.
std::vector<std::string> sQueued;

// The texts of the launches waiting in the queue.
bool collectLaunch(const EventRec* e, void* data) {
  if (e->classCode == EVT_CTXT && e->message == EVM_PCCT)
    static_cast<Lines*>(data)->push_back(protoGetResult(reinterpret_cast<const ToolMessage*>(e->param2)));
  // Refusing each event makes the search walk the whole queue and take nothing out, so the
  // launches stay there until they are flushed.
  return false;
}

Lines launches() {
  Lines out;
  evtFindEvent(collectLaunch, &out);
  return out;
}

// Reads the launches straight from the waiting queue instead of dispatching them, so no tool
// handler is needed.
class MenuFile : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    evtFlushQueue();
    sQueued.clear();
    fakeScript().scriptQueueCommand = [](const char* c) { sQueued.push_back(c); };
    // The two codes show up in the Open dialog as hex: "ORLN" is 4F524C4E and "ORLS" is 4F524C53.
    // The DXF tool has zeros in both places.
    ASSERT_TRUE(extAddIOTool(gIOToolNames[0], idleTool, EXT_KIND_IMPORT | EXT_KIND_EXPORT, nullptr,
                             msgAddExtMessage("Orlun"), ".x", gkFourCC("ORLN"), gkFourCC("ORLS"),
                             nullptr));
    ASSERT_TRUE(extAddIOTool("dxfin", idleTool, EXT_KIND_IMPORT, nullptr, msgAddExtMessage("DXF"),
                             ".dxf", 0, 0, nullptr));
    ASSERT_TRUE(extAddIOTool("vrmlout", idleTool, EXT_KIND_EXPORT, nullptr, msgAddExtMessage("VRML"),
                             ".wrl", 0, 0, nullptr));
    // Registered to show that a print driver is not offered as a file filter: the save dialogs
    // below list two filters, .x and .wrl.
    ASSERT_TRUE(extAddDriver("psdriver", idleTool, msgAddExtMessage("PostScript"), nullptr, ".ps"));
    build();
    w = openWindow();
    std::strcpy(w->name, "Untitled_1");
    // This folder ends in a slash, and the saved path must still have a single one: "/data/a.x".
    std::strcpy(w->folder, "/data/");
    menuUpdateState(1);
    // Drops whatever building the menus logged, so that the cases start from an empty log.
    fakeShell().log.clear();
  }
  void TearDown() override {
    evtFlushQueue();
    MenuTest::TearDown();
  }
  WindowRec* w = nullptr;
};

TEST_F(MenuFile, OpenAndMergeQueueTheChosenToolsCommand) {
  // Open needs no more than a filled array and a count of 1 to treat the window as in use.
  GEN3D* shapes[2] = {reinterpret_cast<GEN3D*>(&shapes), nullptr};  // never read as a shape
  struct Case {
    const char* what;
    bool merge;
    bool sceneHasShapes;
    const char* chosen;  // "" cancelled
    int filter;
    Lines queued;
    bool refused = false;  // "Cannot open file used with the filter"
  } cases[] = {
      {"into the empty window", false, false, "/s/a b.x", 0, {"scenefile -open {''/s/a b.x''}"}},
      {"into a new window", false, true, "/s/a.x", 0, {".orlun newwindow; scenefile -open ''/s/a.x''"}},
      {"merged", true, true, "/s/a.x", 0, {"scenefile -merge -open ''/s/a.x''"}},
      {"by the other filter", false, false, "/s/plan.dxf", 1, {"dxfin -open ''/s/plan.dxf''"}},
      {"a web address", false, false, "http://host/a.x", 0, {}, true},
      {"cancelled", false, false, "", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sQueued.clear();
    // launches() leaves its events in the queue, so an alert from one case would otherwise be
    // counted in the next.
    evtFlushQueue();
    fakeShell().log.clear();
    w->shapes = c.sceneHasShapes ? shapes : nullptr;
    w->shapeCount = c.sceneHasShapes ? 1 : 0;
    fakeShell().chosenPaths = {c.chosen};
    fakeShell().chosenFilter = c.filter;
    menuDoCommand(MENU_GROUP_FILE, c.merge ? 3 : 2);
    // The dialog is the same for all cases, since neither Merge nor a cancelled choice changes
    // what is offered.
    EXPECT_EQ(fakeShellLog("file|"),
              Lines{"file|open|-|2|.x,.dxf|Orlun,DXF|4F524C4E,00000000|4F524C53,00000000|1"});
    EXPECT_EQ(sQueued, c.queued);
    const Lines alerts = launches();
    EXPECT_EQ(alerts.size(), c.refused ? 1u : 0u);
    // EXPECT does not stop the test, so the list is checked again before its first entry is read.
    if (c.refused && !alerts.empty())
      EXPECT_NE(alerts[0].find("Cannot open file used with the filter"), std::string::npos) << alerts[0];
  }
  // The array is a local of this test, so the window must let go of it before TearDown.
  w->shapes = nullptr;
  w->shapeCount = 0;
}

TEST_F(MenuFile, SaveWritesAFileBackAndSaveAsAsksForAName) {
  // A null choice means that no dialog is expected, while an empty one is a dialog the user
  // cancels. Save without a file of its own asks for a name just as Save as does.
  struct Case {
    const char* what;
    int item;
    bool hasFile;
    const char* chosen;  // null: no dialog
    Lines dialog;
    Lines launched;
  } cases[] = {
      {"save to its file", 5, true, nullptr, {}, {"scenefile  -save ''/data/a.x''"}},
      {"save an untitled window", 5, false, "/s/b.x", {"file|save|-|a.x|2|.x,.wrl|Orlun,VRML"},
       {"scenefile  -save ''/s/b.x''"}},
      {"save as another format", 6, true, "/s/b.wrl", {"file|save|-|a.x|2|.x,.wrl|Orlun,VRML"},
       {"vrmlout  -save ''/s/b.wrl''"}},
      {"save as, cancelled", 6, true, "", {"file|save|-|a.x|2|.x,.wrl|Orlun,VRML"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    evtFlushQueue();
    fakeShell().log.clear();
    std::strcpy(w->name, "a.x");
    w->hasFile = c.hasFile;
    fakeShell().chosenPaths.clear();
    if (c.chosen) fakeShell().chosenPaths = {c.chosen};
    // The label picks the filter: the case with "another" in its text takes filter 1, VRML, so
    // rewording that label changes what is tested.
    fakeShell().chosenFilter = std::strstr(c.what, "another") ? 1 : 0;
    menuDoCommand(MENU_GROUP_FILE, c.item);
    EXPECT_EQ(fakeShellLog("file|"), c.dialog);
    EXPECT_EQ(launches(), c.launched);
  }
}

}  // namespace
