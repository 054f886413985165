// The general settings in the tool harness, with preference panels that end
// at once: one button per panel; a button calls its panel and the dialog
// comes back once the panel has ended; Escape and Return end the tool.
#include <string>

#include "core/protocol.h"
#include "core/toolreg.h"
#include "view_fixture.h"

namespace {

int panel(FourCC message, void**, intptr_t) {
  if (message == EVM_OPEN) protoReturn();
  return 0;
}

class Settings : public ViewTool {
 protected:
  void addPanels() {
    ASSERT_TRUE(extAddTool("display", panel, EXT_KIND_PREFS, nullptr, 0));
    ASSERT_TRUE(extAddTool("units", panel, EXT_KIND_PREFS, nullptr, 0));
  }
  // The dialogs not yet destroyed.
  std::vector<RecordedDialog*> open() {
    std::vector<RecordedDialog*> out;
    for (auto& d : dlgRecorder().dialogs)
      if (!d->destroyed) out.push_back(d.get());
    return out;
  }
  std::vector<std::string> buttons(RecordedDialog* d) {
    std::vector<std::string> out;
    for (const RecordedItem& i : d->items) out.push_back(i.value);
    return out;
  }
};

TEST_F(Settings, WithoutPanelsItEndsAtOnce) {
  h->call("prefs");
  EXPECT_EQ(h->contexts(), 1);
  EXPECT_TRUE(dlgRecorder().dialogs.empty());
}

TEST_F(Settings, TheChooserComesBackAfterEachPanelAndEscapeOrReturnEndIt) {
  addPanels();
  for (int end : {NDLG_HIT_CANCEL, NDLG_HIT_RETURN}) {
    SCOPED_TRACE(end);
    h->calls.clear();
    h->call("prefs");
    ASSERT_EQ(h->contexts(), 2);
    ASSERT_EQ(open().size(), 1u);
    EXPECT_EQ(open()[0]->text, "General settings");
    EXPECT_EQ(buttons(open()[0]), (std::vector<std::string>{"display", "units"}));

    h->post(EVM_MDLG, 2);
    EXPECT_EQ(h->callsOf("units").size(), 1u);
    EXPECT_TRUE(h->callsOf("display").empty());
    ASSERT_EQ(open().size(), 1u) << "the chooser is back";
    EXPECT_EQ(h->contexts(), 2);
    h->post(EVM_MDLG, 1);
    EXPECT_EQ(h->callsOf("display").size(), 1u);
    ASSERT_EQ(open().size(), 1u);

    h->post(EVM_MDLG, end);
    EXPECT_EQ(h->contexts(), 1);
    EXPECT_TRUE(open().empty());
  }
}

}  // namespace
