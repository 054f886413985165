// What the user's actions in a dialog become: keys by mode and focus, item
// hits by kind and notice, scroll positions, popup menu ids.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/ndlg.h"
#include "dialogs/ndlg_hits.h"
#include "dialogs/ndlg_kinds.h"

namespace {

// Turns the action into a short word that the tables can hold. Only a posted hit carries a number,
// and the follow-up flags in r.after are not part of the text, so the key test compares them
// separately.
std::string text(const NdlgCommandResult& r) {
  switch (r.action) {
    case NDLG_DO_POST: return "hit " + std::to_string(r.hit);
    case NDLG_DO_SEND_EDIT: return "edit";
    case NDLG_DO_CLOSE_LIST: return "close";
    case NDLG_DO_SELECT_ALL: return "select";
    case NDLG_DO_SELECT_NEXT: return "next";
    default: return "-";
  }
}

// The command every key case sends: the user changed the text of edit
// field 7 (so a case that goes on to the item hits answers "hit 7"). The
// focused control is item 5.
NdlgCommand typed(int32_t mode, int32_t key, int32_t focusKind, bool listOpen) {
  // Zeroing leaves inCallback, settingText and separatorSelected false, so a test sets just the
  // one it is about.
  NdlgCommand c{};
  c.mode = mode;
  c.key = key;
  c.focusKind = focusKind;
  c.focusListOpen = listOpen;
  // The focused item and the sending item have different ids on purpose: "hit 5" means the key was
  // given to the focused control, "hit 7" that the command went on to the item hits.
  c.focusId = 5;
  c.id = 7;
  c.kind = NDLG_KIND_EDIT;
  c.notice = NDLG_NOTICE_CHANGE;
  return c;
}

struct Focus {
  const char* name;
  int32_t kind;
  bool listOpen;
};
// The order matters: the six answers in KeyRow::active are matched to these entries by index, so a
// focus added or moved here needs the same change in each row.
const Focus kFocus[] = {
    {"edit", NDLG_KIND_EDIT, false},          {"button", NDLG_KIND_BUTTON, false},
    {"open popup", NDLG_KIND_POPUP, true},    {"closed popup", NDLG_KIND_POPUP, false},
    {"nothing", NDLG_FOCUS_NOWHERE, false},   {"foreign window", NDLG_FOCUS_FOREIGN, false},
};

// One key with its expected answers. The flags in after hold for the whole row, whatever has the
// focus.
struct KeyRow {
  const char* name;
  int32_t key;
  const char* passive;     // mode 0, whatever the focus
  const char* active[6];   // modes 1 and 2, by kFocus
  uint32_t after;          // modes 1 and 2
};

// Expected after Return in the active modes even when it merely closes an open list. Escape clears
// the key and nothing more.
constexpr uint32_t kReturnAfter =
    NDLG_AFTER_CLEAR_KEY | NDLG_AFTER_CLEAR_MESSAGE | NDLG_AFTER_FOCUS_DIALOG;

// Return presses a focused button (hit 5), closes an open list, and otherwise gives hit -4, except
// that with the focus nowhere it falls through to the sender's own hit 7. Escape gives hit -5
// unless there is a list to close. In a passive dialog Tab alone does something: it sends the
// edit.
const KeyRow kKeys[] = {
    {"Return", NDLG_KEY_RETURN, "-", {"hit -4", "hit 5", "close", "hit -4", "hit 7", "hit -4"},
     kReturnAfter},
    {"Escape", NDLG_KEY_ESCAPE, "-", {"hit -5", "hit -5", "close", "hit -5", "hit -5", "hit -5"},
     NDLG_AFTER_CLEAR_KEY},
    {"Tab", NDLG_KEY_TAB, "edit", {"hit 7", "hit 7", "hit 7", "hit 7", "hit 7", "hit 7"}, 0},
    {"another key", NDLG_KEY_OTHER, "-", {"hit 7", "hit 7", "hit 7", "hit 7", "hit 7", "hit 7"}, 0},
    {"no key", NDLG_KEY_NONE, "-", {"hit 7", "hit 7", "hit 7", "hit 7", "hit 7", "hit 7"}, 0},
};

TEST(NdlgHits, KeysByModeAndFocus) {
  for (const KeyRow& row : kKeys) {
    for (int f = 0; f < 6; ++f) {
      const Focus& focus = kFocus[f];
      const std::string where = std::string(row.name) + ", focus on " + focus.name;
      const NdlgCommandResult passive =
          ndlgJudgeCommand(typed(NDLG_MODE_PASSIVE, row.key, focus.kind, focus.listOpen));
      EXPECT_EQ(text(passive), row.passive) << where << ", mode 0";
      // A passive dialog asks for no follow-up, not even for Tab, which does have an action there.
      EXPECT_EQ(passive.after, 0u) << where << ", mode 0";
      // Shared and modal dialogs must judge keys alike, so both are held to the same row.
      for (int32_t mode : {NDLG_MODE_SHARED, NDLG_MODE_MODAL}) {
        const NdlgCommandResult r = ndlgJudgeCommand(typed(mode, row.key, focus.kind, focus.listOpen));
        EXPECT_EQ(text(r), row.active[f]) << where << ", mode " << mode;
        EXPECT_EQ(r.after, row.after) << where << ", mode " << mode;
      }
    }
  }
}

// Return and Escape are hits even inside a tool callback; the controls'
// own notices are not.
TEST(NdlgHits, KeysHitDuringACallbackButControlsDoNot) {
  NdlgCommand c = typed(NDLG_MODE_MODAL, NDLG_KEY_RETURN, NDLG_KIND_EDIT, false);
  c.inCallback = true;
  EXPECT_EQ(text(ndlgJudgeCommand(c)), "hit -4");
  c.key = NDLG_KEY_ESCAPE;
  EXPECT_EQ(text(ndlgJudgeCommand(c)), "hit -5");
  // With no key, the same text change in field 7 that gives "hit 7" outside a callback gives
  // nothing inside one.
  c.key = NDLG_KEY_NONE;
  EXPECT_EQ(text(ndlgJudgeCommand(c)), "-");
}

TEST(NdlgHits, ItemHitsByKindAndNotice) {
  struct Case {
    int32_t kind;
    int32_t notice;
    bool settingText, separator;
    const char* want;
  };
  // Kinds differ in how picky they are. A button needs a click and a popup a changed selection,
  // while a check box or list hits on a notice of the "other" sort too. An edit field that loses
  // the focus reports the fixed hit -6 instead of its id 3, and a change made while the program
  // sets the text selects it instead of hitting.
  const Case cases[] = {
      {NDLG_KIND_EDIT, NDLG_NOTICE_SETFOCUS, false, false, "select"},
      {NDLG_KIND_EDIT, NDLG_NOTICE_KILLFOCUS, false, false, "hit -6"},
      {NDLG_KIND_EDIT, NDLG_NOTICE_CHANGE, false, false, "hit 3"},
      {NDLG_KIND_EDIT, NDLG_NOTICE_CHANGE, true, false, "select"},  // ndlgSetTextItem
      {NDLG_KIND_EDIT, NDLG_NOTICE_OTHER, false, false, "-"},
      {NDLG_KIND_BUTTON, NDLG_NOTICE_CLICKED, false, false, "hit 3"},
      {NDLG_KIND_BUTTON, NDLG_NOTICE_OTHER, false, false, "-"},
      {NDLG_KIND_CHECK, NDLG_NOTICE_OTHER, false, false, "hit 3"},
      {NDLG_KIND_RADIO, NDLG_NOTICE_CLICKED, false, false, "hit 3"},
      {NDLG_KIND_LIST, NDLG_NOTICE_OTHER, false, false, "hit 3"},
      {NDLG_KIND_POPUP, NDLG_NOTICE_SELCHANGE, false, false, "hit 3"},
      {NDLG_KIND_POPUP, NDLG_NOTICE_SELCHANGE, false, true, "next"},  // "---" chosen
      {NDLG_KIND_POPUP, NDLG_NOTICE_OTHER, false, false, "-"},
      {NDLG_KIND_GROUP, NDLG_NOTICE_CLICKED, false, false, "-"},
      {NDLG_KIND_LABEL, NDLG_NOTICE_OTHER, false, false, "-"},
      {NDLG_KIND_USER, NDLG_NOTICE_CLICKED, false, false, "-"},
      {-1, NDLG_NOTICE_CLICKED, false, false, "-"},  // a control without an item
  };
  for (const Case& k : cases) {
    NdlgCommand c{};
    c.mode = NDLG_MODE_SHARED;
    c.focusKind = NDLG_KIND_EDIT;
    c.id = 3;
    c.kind = k.kind;
    c.notice = k.notice;
    c.settingText = k.settingText;
    c.separatorSelected = k.separator;
    EXPECT_EQ(text(ndlgJudgeCommand(c)), k.want) << "kind " << k.kind << ", notice " << k.notice;
    // The same command is judged again in passive mode, where no combination of kind and notice
    // may give an action.
    c.mode = NDLG_MODE_PASSIVE;
    EXPECT_EQ(text(ndlgJudgeCommand(c)), "-") << "passive: kind " << k.kind;
  }
}

TEST(NdlgHits, ScrollPositions) {
  struct Case {
    int32_t code, pos, min, max, thumb, want;
  };
  // A page is a tenth of the range and at least one step: from 50 in 0 to 100 it goes to 40 or 60,
  // and in 0 to 9 it moves by 1. The widest range spans 4294967295, whose tenth is 429496729, so
  // the span does not fit in 32 signed bits. The thumb value 0xFFF6 is 65526, which as a signed
  // 16-bit number is -10. An unknown code leaves the position alone.
  const Case cases[] = {
      {NDLG_SB_LINEUP, 50, 0, 100, 0, 49},
      {NDLG_SB_LINEDOWN, 50, 0, 100, 0, 51},
      {NDLG_SB_TOP, 50, -20, 100, 0, -20},  // the range's ends, not one step
      {NDLG_SB_BOTTOM, 50, -20, 100, 0, 100},
      {NDLG_SB_PAGEUP, 50, 0, 100, 0, 40},
      {NDLG_SB_PAGEDOWN, 50, 0, 100, 0, 60},
      {NDLG_SB_PAGEUP, 5, 0, 100, 0, 0},      // not below min
      {NDLG_SB_PAGEDOWN, 95, 0, 100, 0, 100},  // not above max
      {NDLG_SB_PAGEUP, 5, 0, 9, 0, 4},         // a tenth of 9 is 0: one step
      {NDLG_SB_PAGEDOWN, 5, 0, 9, 0, 6},
      {NDLG_SB_PAGEDOWN, 0, INT32_MIN, INT32_MAX, 0, 429496729},  // no overflow
      {NDLG_SB_THUMBPOSITION, 50, 0, 100, 77, 77},
      {NDLG_SB_THUMBTRACK, 50, -100, 100, 0xFFF6, -10},  // signed 16 bits
      {NDLG_SB_ENDSCROLL, 50, 0, 100, 0, 50},
      {99, 50, 0, 100, 0, 50},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ndlgScrollPosition(c.code, c.pos, c.min, c.max, c.thumb), c.want) << "code " << c.code;
}

TEST(NdlgHits, OneScrollHitWhenTheBarIsLetGo) {
  // Walks the codes as consecutive integers. The line, page and thumb codes move the bar without a
  // hit, so a long drag ends in a single one.
  for (int32_t code = NDLG_SB_LINEUP; code <= NDLG_SB_ENDSCROLL; ++code) {
    EXPECT_EQ(ndlgScrollHits(NDLG_MODE_SHARED, code), code == NDLG_SB_ENDSCROLL) << code;
    EXPECT_EQ(ndlgScrollHits(NDLG_MODE_MODAL, code), code == NDLG_SB_ENDSCROLL) << code;
    EXPECT_FALSE(ndlgScrollHits(NDLG_MODE_PASSIVE, code)) << code;
  }
}

// A separator uses up its position: the third line keeps id 3002.
TEST(NdlgHits, PopupLineIds) {
  // The id is 3000 plus the line's position, counted from 0. A separator gets 0, but an empty line
  // is an ordinary line and keeps its id.
  EXPECT_EQ(ndlgPopupLineId("un", 0), 3000);
  EXPECT_EQ(ndlgPopupLineId("---", 1), 0);
  EXPECT_EQ(ndlgPopupLineId("trois", 2), 3002);
  EXPECT_EQ(ndlgPopupLineId("----", 1), 3001);  // only exactly "---" separates
  EXPECT_EQ(ndlgPopupLineId("", 4), 3004);
  // Null has to be accepted here and counts as no separator.
  EXPECT_FALSE(ndlgIsSeparatorLine(nullptr));
}

}  // namespace
