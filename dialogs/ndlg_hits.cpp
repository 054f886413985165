// ndlg_hits.cpp -- the rules that turn commands and scroll requests of a
// dialog into hits.
#include "dialogs/ndlg_hits.h"

#include <cstring>

#include "dialogs/ndlg.h"
#include "dialogs/ndlg_kinds.h"

namespace {

NdlgCommandResult nothing() { return {NDLG_DO_NOTHING, 0, 0}; }
NdlgCommandResult post(int32_t hit, uint32_t after = 0) { return {NDLG_DO_POST, hit, after}; }
NdlgCommandResult act(int32_t action, uint32_t after = 0) { return {action, 0, after}; }

// An open popup list takes Escape and Return for itself: the key closes the list and the dialog
// gets no hit.
bool focusOnOpenList(const NdlgCommand& c) {
  return c.focusKind == NDLG_KIND_POPUP && c.focusListOpen;
}

NdlgCommandResult escape(const NdlgCommand& c) {
  if (focusOnOpenList(c)) return act(NDLG_DO_CLOSE_LIST, NDLG_AFTER_CLEAR_KEY);
  return post(NDLG_HIT_CANCEL, NDLG_AFTER_CLEAR_KEY);
}

NdlgCommandResult enter(const NdlgCommand& c) {
  const uint32_t after = NDLG_AFTER_CLEAR_KEY | NDLG_AFTER_CLEAR_MESSAGE | NDLG_AFTER_FOCUS_DIALOG;
  if (focusOnOpenList(c)) return act(NDLG_DO_CLOSE_LIST, after);
  // The focused button itself, whichever button the dialog navigation
  // pressed (it may press the default one instead); with nothing focused,
  // the one it pressed.
  if (c.focusKind == NDLG_KIND_BUTTON) return post(c.focusId, after);
  if (c.focusKind == NDLG_FOCUS_NOWHERE) return post(c.id, after);
  return post(NDLG_HIT_RETURN, after);
}

NdlgCommandResult itemHit(const NdlgCommand& c) {
  switch (c.kind) {
    case NDLG_KIND_EDIT:
      switch (c.notice) {
        case NDLG_NOTICE_SETFOCUS: return act(NDLG_DO_SELECT_ALL);
        case NDLG_NOTICE_KILLFOCUS: return post(NDLG_HIT_FOCUS_LOST);
        // A change made by the program's own text setting only selects the text; posting it would
        // send the tool a hit for its own write.
        case NDLG_NOTICE_CHANGE: return c.settingText ? act(NDLG_DO_SELECT_ALL) : post(c.id);
        default: return nothing();
      }
    case NDLG_KIND_BUTTON:
      return c.notice == NDLG_NOTICE_CLICKED ? post(c.id) : nothing();
    case NDLG_KIND_CHECK:
    // These kinds post whatever the notice is, unlike a push button, which needs a click.
    case NDLG_KIND_RADIO:
    case NDLG_KIND_LIST:
      return post(c.id);
    case NDLG_KIND_POPUP:
      if (c.notice != NDLG_NOTICE_SELCHANGE) return nothing();
      // A separator line is no choice, so the selection moves on and no hit is posted.
      return c.separatorSelected ? act(NDLG_DO_SELECT_NEXT) : post(c.id);
    default:
      return nothing();
  }
}

}  // namespace

// The order of the tests matters. A passive dialog is settled first, so Escape and Return give no
// hit there and only Tab has an effect. The two keys come before the callback test, so they still
// work while inCallback is set, when item hits are dropped.
NdlgCommandResult ndlgJudgeCommand(const NdlgCommand& c) {
  if (c.mode == NDLG_MODE_PASSIVE) {
    return c.key == NDLG_KEY_TAB ? act(NDLG_DO_SEND_EDIT) : nothing();
  }
  if (c.key == NDLG_KEY_ESCAPE) return escape(c);
  if (c.key == NDLG_KEY_RETURN) return enter(c);
  if (c.inCallback) return nothing();
  return itemHit(c);
}

int32_t ndlgScrollPosition(int32_t code, int32_t pos, int32_t min, int32_t max, int32_t thumb) {
  // In 64 bits: a range as wide as 32 bits must not overflow.
  const int64_t step = (int64_t(max) - int64_t(min)) / 10;
  // A range narrower than 10 divides to 0, which would leave page scrolling stuck; it moves by 1
  // instead. With 0 to 100 the page is 10, and a page down from 95 reaches 105 and is cut to 100.
  const int64_t page = step != 0 ? step : 1;
  int64_t p = pos;
  switch (code) {
    // The limit tests keep the 32-bit subtraction and addition from overflowing.
    case NDLG_SB_LINEUP: return pos == INT32_MIN ? pos : pos - 1;
    case NDLG_SB_LINEDOWN: return pos == INT32_MAX ? pos : pos + 1;
    case NDLG_SB_TOP: return min;
    case NDLG_SB_BOTTOM: return max;
    case NDLG_SB_PAGEUP:
      p -= page;
      return int32_t(p < min ? min : p);
    case NDLG_SB_PAGEDOWN:
      p += page;
      return int32_t(p > max ? max : p);
    case NDLG_SB_THUMBPOSITION:
    // Keeps the low 16 bits as a signed number, so 65535 becomes -1.
    case NDLG_SB_THUMBTRACK: return int16_t(thumb);
    default: return pos;
  }
}

// Only the end of a scroll counts, so a whole thumb drag makes one hit.
bool ndlgScrollHits(int32_t mode, int32_t code) {
  return mode != NDLG_MODE_PASSIVE && code == NDLG_SB_ENDSCROLL;
}

bool ndlgIsSeparatorLine(const char* text) { return text && std::strcmp(text, "---") == 0; }

// Separators get 0 but still use up a position: "A", "---", "B" give NDLG_POPUP_FIRST_ID, 0 and
// NDLG_POPUP_FIRST_ID + 2.
int32_t ndlgPopupLineId(const char* text, int32_t position) {
  return ndlgIsSeparatorLine(text) ? 0 : NDLG_POPUP_FIRST_ID + position;
}
