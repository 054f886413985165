// The alert tool in the tool harness, its dialogs on the headless dialog
// backend: which dialog each kind shows and with what texts, how the
// message is cut into labels, which hits end it and what it answers; and
// the message box it falls back to when no dialog can be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/evtmessages.h"
#include "core/feedback.h"
#include "core/protocol.h"
#include "core/shell.h"
#include "dialogs/ndlg.h"
#include "dialogs/ndlg_spc.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_units.h"
#include "support/dlgrecorder.h"
#include "support/fakeshell.h"
#include "support/toolharness.h"

namespace {

class Break : public ::testing::Test {
 protected:
  void SetUp() override {
    dlgRecorderInstall();
    ASSERT_EQ(ndlgOpenDialogManager(), 0);
    unitGetState(&length_, nullptr, &angle_);
  }
  void TearDown() override {
    unitChangeUnit(length_, 0);
    unitChangeAngle(angle_);
    h.close();
    EXPECT_EQ(h.leakedBlocks(), 0) << "kernel blocks left alive";
  }

  // The one dialog the alert shows; null (and a failure) when there is none.
  RecordedDialog* shown() {
    RecordedDialog* last = nullptr;
    int live = 0;
    for (auto& d : dlgRecorder().dialogs)
      if (!d->destroyed) last = d.get(), ++live;
    EXPECT_EQ(live, 1) << "dialogs shown";
    return live == 1 ? last : nullptr;
  }
  // The texts of its items from first to last.
  std::vector<std::string> texts(RecordedDialog* d, int32_t first, int32_t last) {
    std::vector<std::string> out;
    for (int32_t id = first; id <= last; ++id) out.push_back(d && d->item(id) ? d->item(id)->value : "?");
    return out;
  }
  // The user types into the value bar.
  void type(const char* text) {
    RecordedDialog* d = shown();
    ASSERT_TRUE(d && d->item(1));
    d->item(1)->value = text;
  }
  bool running() const { return h.contexts() == 2; }
  std::string answer() const { return h.results.empty() ? "(none)" : h.results.back().text; }

  ToolHarness h;
  int16_t length_ = 0, angle_ = 0;
};

using Texts = std::vector<std::string>;

// The kind options win in their own order, whatever the order of the text;
// the buttons' and the title's defaults come from the catalogue.
TEST_F(Break, EachKindShowsItsDialogWithItsTexts) {
  struct Case {
    const char* options;
    size_t items;   // 4, 5 and 6 for dialogs 309 to 311, 1 for bar 318
    Texts buttons;  // items 1 ... (the field's text for bar 318)
    const char* title;
  };
  const Case cases[] = {
      {"-text ''m''", 4, {"Ok"}, "Alert"},
      {"-alert -verbose -text ''m''", 5, {"Ok", "no"}, "Alert"},
      {"-ask -alert -verbose -text ''m''", 6, {"Ok", "no", "cancel"}, "Alert"},
      {"-ask -text ''m'' -yes ''Save'' -no ''Discard'' -cancel ''Back'' -title ''Quit''", 6,
       {"Save", "Discard", "Back"}, "Quit"},
      {"-getint 5 -ask -alert -verbose -getstring ''s'' -getworld 1 -getfloat 2 -getangle 3", 1,
       {"5"}, "Alert"},
      {"-getstring ''abc'' -title ''Name:''", 1, {"abc"}, "Name:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    h.call(std::string("BREAK ") + c.options);
    RecordedDialog* d = shown();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->items.size(), c.items);
    EXPECT_EQ(d->position, c.items == 1 ? NDLG_PLACE_VALUE_BAR : NDLG_PLACE_TOP_MIDDLE);
    EXPECT_EQ(texts(d, 1, int32_t(c.buttons.size())), c.buttons);
    EXPECT_STREQ(d->userData->title, c.title);
    EXPECT_EQ(d->userData->focusKind, 3);
    EXPECT_TRUE(feedIsModal()) << "modal at once";
    EXPECT_TRUE(h.alerts().empty());
    h.post(EVM_MDLG, NDLG_HIT_CANCEL);
    EXPECT_FALSE(running());
  }
  EXPECT_FALSE(feedIsModal());
}

TEST_F(Break, WithoutTextTheKernelsErrorIsTheMessage) {
  errSetStrError("Disk full|try again");
  h.call("BREAK");
  EXPECT_EQ(texts(shown(), 2, 4), (Texts{"Disk full", "try again", ""}));
  h.post(EVM_MDLG, NDLG_HIT_RETURN);
}

// Lines end at newline, carriage return and "|"; each label takes one, cut
// to 199 bytes on a character boundary; those past the last label are lost.
TEST_F(Break, TheMessageIsCutIntoLabels) {
  const std::string x198(198, 'x');
  struct Case {
    const char* kind;
    std::string text;
    int32_t first;
    Texts labels;
  };
  const Case cases[] = {
      {"-ask", "a|b", 4, {"a", "b", ""}},
      {"-verbose", "a\r\nb", 2, {"a", "", "b"}},
      {"-alert", x198 + "\xC3\xA9" + std::string(50, 'y'), 3, {x198, "", ""}},
      {"-verbose", std::string(199, 'z') + "\xC3\xA9", 2, {std::string(199, 'z'), "", ""}},
      {"-alert", "1|2\n3\r4", 3, {"1", "2", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    h.call(std::string("BREAK ") + c.kind + " -text ''" + c.text + "''");
    EXPECT_EQ(texts(shown(), c.first, c.first + 2), c.labels);
    h.post(EVM_MDLG, NDLG_HIT_RETURN);
    ASSERT_FALSE(running());
  }
}

// Return is button 1, Escape the last button; a code that is no button of
// the dialog leaves it waiting.
TEST_F(Break, TheButtonHitGivesTheWord) {
  const int32_t codes[] = {NDLG_HIT_RETURN, NDLG_HIT_CANCEL, 1, 2, 3, 4, NDLG_HIT_FOCUS_LOST};
  struct Case {
    const char* kind;
    std::vector<const char*> words;  // for each code; null: still waiting
  };
  const Case cases[] = {
      {"-verbose", {"yes", "yes", "yes", nullptr, nullptr, nullptr, nullptr}},
      {"-alert", {"yes", "no", "yes", "no", nullptr, nullptr, nullptr}},
      {"-ask", {"yes", "cancel", "yes", "no", "cancel", nullptr, nullptr}},
  };
  for (const Case& c : cases) {
    for (size_t i = 0; i < std::size(codes); ++i) {
      SCOPED_TRACE(std::string(c.kind) + " code " + std::to_string(codes[i]));
      h.results.clear();
      h.call(std::string("BREAK ") + c.kind + " -text ''?''");
      h.post(EVM_MDLG, codes[i]);
      if (c.words[i]) {
        EXPECT_EQ(answer(), c.words[i]);
        EXPECT_FALSE(running());
      } else {
        EXPECT_TRUE(running());
        EXPECT_TRUE(feedIsModal());
        h.post(EVM_MDLG, NDLG_HIT_RETURN);
        EXPECT_EQ(answer(), "yes");
      }
    }
  }
  for (auto& d : dlgRecorder().dialogs) EXPECT_TRUE(d->destroyed);
}

// A value that does not read keeps the bar waiting; Return answers the
// value, Escape nothing whatever the field holds; other hits are ignored.
TEST_F(Break, ATypedIntegerIsTheAnswer) {
  h.call("BREAK -getint 5");
  EXPECT_EQ(texts(shown(), 1, 1), Texts{"5"});
  void* field = ndlgGetItemWindow(shown()->userData, 1);
  EXPECT_EQ(dlgRecorder().focus, field) << "the keyboard in the field";
  type("abc");
  dlgRecorder().focus = nullptr;  // Return gives the dialog window the keyboard
  h.post(EVM_MDLG, NDLG_HIT_RETURN);
  EXPECT_EQ(dlgRecorder().focus, field) << "back in the field, to correct it";
  h.post(EVM_MDLG, 1);
  EXPECT_TRUE(running());
  EXPECT_TRUE(feedIsModal());
  type(" 7 ");
  h.post(EVM_MDLG, NDLG_HIT_RETURN);
  EXPECT_FALSE(running());
  EXPECT_EQ(answer(), " 7");

  h.call("BREAK -getint 5");
  type("8");
  h.post(EVM_MDLG, NDLG_HIT_CANCEL);
  EXPECT_FALSE(running());
  ASSERT_EQ(h.results.size(), 2u);
  EXPECT_EQ(answer(), "") << "Escape answers nothing";
}

TEST_F(Break, EachValueKindIsShownAndReadInTheUsersUnit) {
  struct Case {
    int16_t length, angle;
    const char* options;
    const char* shownText;
    const char* typed;
    const char* result;
  };
  const Case cases[] = {
      {UNIT_MM, UNIT_DEGREE, "-getworld 10", "10", "25", " 25"},
      {UNIT_CM, UNIT_DEGREE, "-getworld 2.5", "2.5", "3.5", " 3.5"},
      {UNIT_CM, UNIT_DEGREE, "-getworld 2.5", "2.5", "1 cm", nullptr},
      {UNIT_MM, UNIT_DEGREE, "-getangle 90", "90", "45", " 45"},
      {UNIT_MM, UNIT_RADIAN, "-getangle 1", "1", "x", nullptr},
      {UNIT_MM, UNIT_DEGREE, "-getfloat 1.5", "1.500000", "2.25", " 2.250000"},
      {UNIT_MM, UNIT_DEGREE, "-getstring ''old''", "old", "new text", "new text"},
      {UNIT_MM, UNIT_DEGREE, "-getstring ''old''", "old", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.options) + " typed " + c.typed);
    ASSERT_TRUE(unitChangeUnit(c.length, 0));
    ASSERT_TRUE(unitChangeAngle(c.angle));
    h.results.clear();
    h.call(std::string("BREAK ") + c.options);
    EXPECT_EQ(texts(shown(), 1, 1), Texts{c.shownText});
    type(c.typed);
    h.post(EVM_MDLG, NDLG_HIT_RETURN);
    if (c.result) {
      EXPECT_EQ(answer(), c.result);
    } else {
      EXPECT_TRUE(running()) << "the text does not read";
      h.post(EVM_MDLG, NDLG_HIT_CANCEL);
      EXPECT_EQ(answer(), "");
    }
  }
}

// No dialog can be made before 'IDLG', or when its window is refused: the
// message goes to the shell's box and its button is the answer; a value
// cannot be typed there, so the value kinds answer nothing.
TEST_F(Break, WithoutADialogTheShellsBoxAsks) {
  struct Case {
    const char* options;
    int button;
    unsigned flags;
    const char* word;
  };
  const Case cases[] = {
      {"-verbose -text ''Done''", SHELL_IDOK, SHELL_MB_OK, "yes"},
      {"-alert -text ''Done''", SHELL_IDNO, SHELL_MB_YESNO, "no"},
      {"-ask -text ''Done''", SHELL_IDCANCEL, SHELL_MB_YESNOCANCEL, "cancel"},
      {"-ask -text ''Done''", SHELL_IDYES, SHELL_MB_YESNOCANCEL, "yes"},
  };
  for (bool refused : {false, true}) {
    dlgRecorderInstall();
    if (refused) {
      ASSERT_EQ(ndlgOpenDialogManager(), 0);
      dlgRecorder().refuse = true;
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.options) + (refused ? " refused" : " before IDLG"));
      fakeShell().log.clear();
      fakeShell().boxAnswers.push_back(c.button);
      h.call(std::string("BREAK ") + c.options + " -title ''T''");
      EXPECT_EQ(h.alerts(), std::vector<std::string>{"box|T|Done|" + std::to_string(c.flags)});
      EXPECT_EQ(answer(), c.word);
      EXPECT_FALSE(running());
    }
    fakeShell().log.clear();
    h.results.clear();
    h.call("BREAK -getint 3 -text ''n''");
    EXPECT_TRUE(h.alerts().empty());
    ASSERT_EQ(h.results.size(), 1u);
    EXPECT_EQ(answer(), "");
  }
}

}  // namespace
