// bye.cpp -- the close tool `bye`: closes the current document window, or
// with the flag "all" every window and then the program, first offering to
// save the changes of each:
//
//   bye          -> "Do you want to save modifications on 'a.x' ?"
//                   Save: the scene file tool saves it under its name (the
//                   file dialog asks for one when it has none), and the
//                   window closes once the save succeeded; don't save: it
//                   closes; cancel: it stays (and so do the others).
//
// A window closes only when nothing is lost: a save that failed or a file
// dialog given up keeps it open.
#include <cstdint>
#include <string>

#include "core/alerts.h"
#include "core/applmgr.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_scene.h"
#include "tools/tools.h"
#include "uibase/uibase.h"

namespace {

constexpr int32_t kInGroup = msgId(333, MSG_CAT_NEWMSG);  // "Cannot end while being into a group"
constexpr int32_t kQuestion = msgId(132, MSG_CAT_NEWMSG);  // "Do you want to save modifications|on"
constexpr int32_t kTitle = msgId(133, MSG_CAT_NEWMSG);     // "Save modifications"
constexpr int32_t kSave = msgId(134, MSG_CAT_NEWMSG);
constexpr int32_t kDontSave = msgId(135, MSG_CAT_NEWMSG);
constexpr int32_t kCancel = msgId(136, MSG_CAT_NEWMSG);
constexpr int32_t kCannotSave = msgId(22, MSG_CAT_NEWMSG);  // "Cannot save file"

// What the tool waits for.
enum ByeStage : int32_t { kAsking, kChoosingFile, kSaving };

struct ByeState {
  int32_t stage;
  uint8_t all;  // "all": every window, then the program
};

// The scene is worth asking about: it has shapes and changed since it was
// last opened or saved.
bool worthAsking(const WindowRec* w) {
  return w->sceneChanged && w->shapeCount > 0 && w->shapes && w->shapes[0];
}

// Ends the tool and closes the window; with "all" the next window is closed
// the same way, and the program quits after the last.
void closeWindow(const ByeState* s) {
  protoReturn();
  evtPostMsg(EVT_SYST, EVM_CLOW);
  if (!s->all || !gOrlun) return;
  if (gOrlun->windowCount <= 1) evtPostMsg(EVT_SYST, EVM_QUIT);
  else gOrlun->closeAll = 1;
}

// Ends the tool with the window kept: nothing else is closed either.
void keepWindow(void) {
  if (gOrlun) gOrlun->closeAll = 0;
  protoReturn();
}

// The native scene file tool saves the scene at path.
void saveAt(ByeState* s, const char* path) {
  const char* tool = gIOToolNames[0];
  if (!protoAppendCmd("save", PROTO_STRING, path) || extFindToolId(tool) < 0) {
    // A path the option text cannot carry is never written.
    alrtAlert(kCannotSave);
    keepWindow();
    return;
  }
  s->stage = kSaving;
  protoSend(tool);
}

// The file dialog asks where to save an untitled scene.
void askFile(ByeState* s, const WindowRec* w) {
  const IOToolDescriptor* native = extFindIOToolByName(gIOToolNames[0]);
  const char* ext = native ? native->ext : "";
  const char* caption = native && native->tool.nameMsg ? msgGetMessage(native->tool.nameMsg) : "";
  if (!protoAppendVarCmd("save", PROTO_FLAG, static_cast<const void*>(nullptr), "defpath",
                         PROTO_STRING, static_cast<const void*>(w->folder), "ext", PROTO_STRING,
                         static_cast<const void*>(ext), "name", PROTO_STRING,
                         static_cast<const void*>(caption), "defname", PROTO_STRING,
                         static_cast<const void*>(w->name), static_cast<const char*>(nullptr))) {
    alrtAlert(kCannotSave);
    keepWindow();
    return;
  }
  s->stage = kChoosingFile;
  protoSend(gToolNames[UI_SLOT_FILEDIALOG]);
}

void save(ByeState* s, const WindowRec* w) {
  if (!w->hasFile) {
    askFile(s, w);
    return;
  }
  const std::string path = std::string(w->folder) + w->name;
  saveAt(s, path.c_str());
}

int open(ByeState* s, const char* options) {
  s->all = protoMatchOption(options, "all") ? 1 : 0;
  WindowRec* w = gWindow;
  if (!w) {
    protoReturn();
    return 0;
  }
  if (w->groupDepth != 0) {
    alrtAlert(kInGroup);
    keepWindow();
    return 0;
  }
  if (!worthAsking(w)) {
    closeWindow(s);
    return 0;
  }
  const std::string text = alrtFormat(kQuestion) + " '" + w->name + "' ?";
  s->stage = kAsking;
  alrtMakeAlert3(text.c_str(), msgGetMessage(kTitle), msgGetMessage(kSave),
                 msgGetMessage(kDontSave), msgGetMessage(kCancel));
  return 0;
}

int answered(ByeState* s, intptr_t argument) {
  const char* answer = protoGetResult(reinterpret_cast<const ToolMessage*>(argument));
  WindowRec* w = gWindow;
  if (!w) {
    protoReturn();
    return 0;
  }
  switch (s->stage) {
    case kAsking:
      if (protoMatchString(answer, "cancel")) keepWindow();
      else if (protoMatchString(answer, "no")) closeWindow(s);
      else save(s, w);
      return 0;
    case kChoosingFile: {
      char* path = nullptr;
      if (protoMatch(answer, "file", PROTO_STRING, &path) && path && path[0]) saveAt(s, path);
      else keepWindow();
      Free(path);
      return 0;
    }
    case kSaving:
      // The scene file tool marks the window saved only when the whole
      // file was written.
      if (w->sceneChanged) keepWindow();
      else closeWindow(s);
      return 0;
  }
  return 0;
}

}  // namespace

int toolBye(FourCC message, void** privateData, intptr_t argument) {
  auto* s = static_cast<ByeState*>(*privateData);
  switch (message) {
    case EVM_OPEN:
      s = static_cast<ByeState*>(Alloc(1, sizeof(ByeState)));
      *privateData = s;
      return open(s, protoGetResult(reinterpret_cast<const ToolMessage*>(argument)));
    case EVM_RTRN:
      return s ? answered(s, argument) : 0;
    case EVM_EXIT:
      Free(s);
      *privateData = nullptr;
      return 0;
  }
  return 0;
}

// Icon QUIT.ICN, caption "&Close".
const ToolRow toolByeRow = {UI_SLOT_BYE, toolBye, EXT_KIND_PALETTE, 32, msgId(5, MSG_CAT_ORLMENUS)};
