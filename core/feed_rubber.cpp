// feed_rubber.cpp -- the rubber line overlay ('rul '): a line from a base
// point to the 3D pointer, or a point that itself follows the pointer, with
// the pointer's constraint, which the user switches with "basculate".
//
// Its drawn layer is the rubber (a line's legs, a moving point's axis
// lines), not drawn while the line is hidden (option 4); its shown layer is
// a line's axes through the origin. The 3D pointer draws both.
#include "core/above/helpline.h"
#include "core/above/mouse3d.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feed_priv.h"
#include "core/feedback.h"
#include "core/protocol.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"

namespace {

// Help-line entries (HELP catalogue): "Switch axes", "Increase precision",
// "Decrease precision".
constexpr int32_t kHelpSwitchAxes = 4865;
constexpr int32_t kHelpFiner = 3585;
constexpr int32_t kHelpCoarser = 3841;
constexpr int kSlotToggle = 8, kSlotPlus = 5, kSlotMinus = 6;

// The constraint of the last rubber line, kept while none is open.
int32_t sLastConstraint = 0;

bool isLine(const RubberLineFeedback* r) { return (r->mode & FEED_RUBBER_LINE) != 0; }
bool isPoint(const RubberLineFeedback* r) { return !isLine(r) && (r->mode & FEED_RUBBER_POINT); }
bool isHidden(const RubberLineFeedback* r) { return (r->options & FEED_RUBBER_HIDDEN) != 0; }
bool painting(void) { return gWindow && gWindow->inPaint; }

bool samePoint(const POINT3D& a, const POINT3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

void drawRubber(const RubberLineFeedback* r) {
  if (isHidden(r)) return;
  if (isLine(r)) {
    if (r->end) mouse3dDrawRubber(r->constraint, r->origin, r->end);
  } else if (isPoint(r)) {
    mouse3dDrawAxisLines(r->constraint, r->origin);
  }
}

void drawAxes(const RubberLineFeedback* r) {
  if (isLine(r)) mouse3dDrawAxes(r->constraint, r->origin);
}

// Which layers are on the screen now.
bool rubberOnScreen(const RubberLineFeedback* r) {
  return (feedFlagsOfData(r) & FEED_DRAWN) && !isHidden(r);
}
bool axesOnScreen(const RubberLineFeedback* r) {
  return (feedFlagsOfData(r) & FEED_SHOWN) && isLine(r);
}

// The line's end point, or the moving point, goes to the pointer: true when
// it did not move. saved keeps where it was.
bool follow(RubberLineFeedback* r) {
  POINT3D* moving = isLine(r) ? r->end : isPoint(r) ? r->origin : nullptr;
  if (!moving) return false;
  POINT3D p;
  if (isLine(r)) {
    mouse3dTrackPoint(&p, r->constraint, r->origin);
  } else {
    mouse3dGetPoint(&p, r->constraint, r->origin);
  }
  if (samePoint(p, *moving)) return true;
  r->saved = *moving;
  *moving = p;
  return false;
}

// Moves the point with whatever of it is on the screen erased around the
// move.
void followOnScreen(RubberLineFeedback* r) {
  bool legs = rubberOnScreen(r);
  if (legs) drawRubber(r);
  follow(r);
  if (legs) drawRubber(r);
}

void setConstraint(RubberLineFeedback* r, int32_t code) {
  bool legs = rubberOnScreen(r);
  bool axes = axesOnScreen(r);
  if (legs) drawRubber(r);
  if (axes) drawAxes(r);
  r->constraint = code;
  sLastConstraint = code;
  if (axes) drawAxes(r);
  if (legs) drawRubber(r);
}

// The pointer's ruler step erases the graduations and draws them again;
// when the axes are not on the screen, they are put up around it.
void stepRuler(RubberLineFeedback* r, void (*step)(int32_t, const POINT3D*)) {
  bool axes = axesOnScreen(r);
  if (!axes) drawAxes(r);
  step(r->constraint, r->origin);
  if (!axes) drawAxes(r);
}

// A command word: 1 when the line handled it (the word is taken and the
// line placed again).
int command(RubberLineFeedback* r, const char* word) {
  switch (ctxtGetMesgCode(word)) {
    case MESG_BASCULATE: {
      if (r->options & FEED_RUBBER_FIXED) return 0;
      int32_t next = mouse3dNextConstraint(r->constraint);
      if (next == 0 && (r->options & FEED_RUBBER_NO_FREE)) next = mouse3dNextConstraint(next);
      setConstraint(r, next);
      break;
    }
    case MESG_PLUS:
      if (!isLine(r)) return 0;
      stepRuler(r, mouse3dRulerFiner);
      break;
    case MESG_MINUS:
      if (!isLine(r)) return 0;
      stepRuler(r, mouse3dRulerCoarser);
      break;
    default:
      return 0;
  }
  evtPostMsg(EVT_SYST, EVT_MMOV);
  return 1;
}

void addHelp(const RubberLineFeedback* r) {
  if (!(r->options & FEED_RUBBER_FIXED)) helpAddItem(kSlotToggle, kHelpSwitchAxes);
  if (!isLine(r)) return;
  helpAddItem(kSlotPlus, kHelpFiner);
  helpAddItem(kSlotMinus, kHelpCoarser);
}

int erase(RubberLineFeedback* r, FourCC event, intptr_t text) {
  if (!feedIsIdleEvent(event)) drawRubber(r);
  if (event == EVT_MMOV) return follow(r) ? 1 : 0;
  if (event == EVM_MESG) return command(r, reinterpret_cast<const char*>(text));
  if (event == EVM_HELP) addHelp(r);
  return 0;
}

int rubberProc(FourCC message, FourCC event, void* data, intptr_t text) {
  auto* r = static_cast<RubberLineFeedback*>(data);
  switch (message) {
    case FEED_MSG_DRAW:
      drawRubber(r);
      return 0;
    case FEED_MSG_ERASE:
      return erase(r, event, text);
    case FEED_MSG_SHOW:
    case FEED_MSG_HIDE:
      // Drawn twice, the axes disappear: show and hide draw the same.
      drawAxes(r);
      if (!painting()) followOnScreen(r);
      return 0;
    case FEED_MSG_CLOSE:
      sLastConstraint = r->constraint;
      Free(r);
      return 0;
    default:
      return 0;
  }
}

RubberLineFeedback* openLine(void) {
  return static_cast<RubberLineFeedback*>(feedGetData(FEED_RUBBER));
}

}  // namespace

void feedNewRubberLine(int32_t mode, POINT3D* origin, POINT3D* end) {
  feedNewRubberLineEx(mode, 0, 0, origin, end);
}

void feedNewRubberLineEx(int32_t mode, int32_t options, int32_t constraint, POINT3D* origin,
                         POINT3D* end) {
  if (!origin || !gTopContext) return;
  auto* r = static_cast<RubberLineFeedback*>(feedAllocRecord(sizeof(RubberLineFeedback)));
  r->mode = mode;
  r->options = options;
  r->constraint = constraint;
  r->origin = origin;
  r->end = end;
  r->saved = *origin;
  if (end) *end = *origin;
  if (!feedNew(FEED_RUBBER, r, rubberProc)) return;
  feedWantIdle(FEED_RUBBER);
  evtPostMsg(EVT_SYST, EVT_MMOV);
}

void feedCloseRubberLine(void) { feedClose(FEED_RUBBER); }

void feedHideRubberLine(void) {
  RubberLineFeedback* r = openLine();
  if (!r || isHidden(r)) return;
  feedHide(FEED_RUBBER);
  // Still drawn during a tool callback: off the screen before it is hidden.
  if ((r = openLine()) == nullptr) return;
  if (rubberOnScreen(r)) drawRubber(r);
  r->options |= FEED_RUBBER_HIDDEN;
}

void feedShowRubberLine(void) {
  RubberLineFeedback* r = openLine();
  if (!r || !isHidden(r)) return;
  r->options &= ~FEED_RUBBER_HIDDEN;
  // Drawn while hidden means drawn to nothing: drawn for real now.
  if (rubberOnScreen(r)) drawRubber(r);
  feedShow(FEED_RUBBER);
}

int32_t feedGetConstraint(void) {
  if (RubberLineFeedback* r = openLine()) sLastConstraint = r->constraint;
  return sLastConstraint;
}

void feedSetConstraint(int32_t code) {
  sLastConstraint = code;
  RubberLineFeedback* r = openLine();
  if (r && r->constraint != code) setConstraint(r, code);
}
