// wind_grab.cpp -- the running grab plug-ins: small device drivers that are
// opened from the plug-ins menu and then hear of every user event.
//
// The entries live in the kernel's array gGrabTools (gNumGrabTools of them),
// outside every memory pool. A callback may open or close grab plug-ins
// itself, which moves the array, so every call works on a copy of its entry
// (gTargetGrab names that copy) and writes the state word back by id.
#include <cstring>
#include <vector>

#include "core/alerts.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"

namespace {

// The last id given; ids run from 1 and are never given twice.
int32_t sLastGrabId = 0;

int findGrab(int32_t id) {
  for (int i = 0; i < gNumGrabTools; i++)
    if (gGrabTools[i].id == id) return i;
  return -1;
}

void addGrab(const GrabTool& g) {
  gGrabTools = static_cast<GrabTool*>(ReallocSafe(gGrabTools, size_t(gNumGrabTools) + 1, sizeof(GrabTool)));
  gGrabTools[gNumGrabTools++] = g;
}

// Removes entry i and returns it; the array shrinks, and goes when empty.
GrabTool takeGrab(int i) {
  GrabTool g = gGrabTools[i];
  std::memmove(gGrabTools + i, gGrabTools + i + 1, size_t(gNumGrabTools - i - 1) * sizeof(GrabTool));
  if (--gNumGrabTools == 0) {
    FreeSafe(gGrabTools);
    gGrabTools = nullptr;
  } else {
    gGrabTools = static_cast<GrabTool*>(ReallocSafe(gGrabTools, size_t(gNumGrabTools), sizeof(GrabTool)));
  }
  return g;
}

// The state word of a call goes back to the entry, if it still runs.
void writeBack(const GrabTool& g) {
  int i = findGrab(g.id);
  if (i >= 0) gGrabTools[i].state = g.state;
}

// Calls g's callback with code under a guard, outside every pool, with
// gTargetGrab naming g. False when an interruption unwound it (eventerror
// holds its text); otherwise *result is the callback's answer.
bool callGrab(GrabTool* g, int code, int* result) {
  GrabTool* outer = gTargetGrab;
  gTargetGrab = g;
  *result = EVT_ERROR;
  bool ran = garbyGuarded([&] {
    gGarbage = nullptr;  // the guard puts the caller's pool back
    *result = g->callback(code, &g->state, g->id);
  });
  gTargetGrab = outer;
  return ran;
}

void alertError(void) {
  char text[GK_ERROR_MAX];
  std::memcpy(text, eventerror, sizeof text);
  text[sizeof text - 1] = '\0';
  alrtMakeAlert1(text, nullptr, nullptr);
}

}  // namespace

int32_t ctxtOpenGrab(ToolDescriptor* descriptor) {
  if (!gWindow || !descriptor || !descriptor->callback) return 0;
  // Grab plug-ins are registered with their GrabCallback stored as the
  // descriptor's callback; it is called through its own type.
  auto callback = reinterpret_cast<GrabCallback>(reinterpret_cast<void (*)(void)>(descriptor->callback));
  GrabTool g{++sLastGrabId, callback, descriptor, 0};
  addGrab(g);
  int result = 0;
  const bool ran = callGrab(&g, GRAB_OPEN, &result);
  if (ran && result == EVT_DONE) {
    writeBack(g);
    return findGrab(g.id) >= 0 ? g.id : 0;
  }
  int i = findGrab(g.id);
  if (i >= 0) takeGrab(i);
  if (!ran || result == EVT_ERROR) alertError();
  return 0;
}

void ctxtCloseGrab(int32_t id) {
  int i = findGrab(id);
  if (i < 0) return;
  // Out of the array first, so a callback that closes itself again finds
  // nothing to do.
  GrabTool g = takeGrab(i);
  int result = 0;
  callGrab(&g, GRAB_CLOSE, &result);
}

void ctxtGrabReturn(int32_t id) { evtPost(EVT_APPL, EVM_EGRB, id, 0); }

void ctxtCallGrabs(void) {
  if (gNumGrabTools <= 0) return;
  std::vector<int32_t> ids;
  for (int i = 0; i < gNumGrabTools; i++) ids.push_back(gGrabTools[i].id);
  for (int32_t id : ids) {
    int i = findGrab(id);
    if (i < 0) continue;  // closed by an earlier callback
    GrabTool g = gGrabTools[i];
    int result = 0;
    if (callGrab(&g, GRAB_EVENT, &result)) {
      writeBack(g);
      continue;
    }
    // An interrupted plug-in is stopped: it is told so, and its error shown.
    char text[GK_ERROR_MAX];
    std::memcpy(text, eventerror, sizeof text);
    if ((i = findGrab(id)) >= 0) {
      GrabTool d = takeGrab(i);
      d.state = g.state;
      callGrab(&d, GRAB_CLOSE, &result);
    }
    std::memcpy(eventerror, text, sizeof text);
    alertError();
  }
}
