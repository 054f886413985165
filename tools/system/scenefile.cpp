// scenefile.cpp -- the native scene file tool `scenefile`: opens, merges
// and saves scene files for the menus, the command line, drops, the close
// tool and the automatic backup, always from an option text:
//
//   scenefile -open ''/scenes/a.x''            -> " {@4} {@5}"
//   scenefile -merge -open ''/scenes/a.x''     (the window keeps its name)
//   scenefile -save ''/scenes/a.x''            (the whole scene, hidden
//                                                shapes too)
//   scenefile -save ''/tmp/b.x'' -shapes @4    (those shapes only)
//   scenefile -save ''/tmp/backup.x'' -backup  (no rename, history kept)
//
// Opening a file into the window, or saving the whole scene under a name,
// gives the window the file's name and folder; a save writes the 41 x 41
// thumbnail beside the file.
#include <cstdint>
#include <cstring>

#include "core/above/catalog.h"
#include "core/above/scenefile.h"
#include "core/above/drawing.h"
#include "core/above/pictures.h"
#include "core/alerts.h"
#include "core/datascene.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/shell.h"
#include "core/toolreg.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_path.h"
#include "geomkern/gk_scene.h"
#include "geomkern/gk_shape.h"
#include "tools/tools.h"
#include "uibase/uibase.h"
#include "winhttp/winhttp.h"

namespace {

constexpr int32_t kCannotSave = msgId(22, MSG_CAT_NEWMSG);   // "Cannot save file"
constexpr int32_t kCannotOpen = msgId(54, MSG_CAT_NEWMSG);   // "Cannot open file used with the filter"
constexpr int32_t kInGroup = msgId(341, MSG_CAT_NEWMSG);     // "Cannot save entire scene while being into a group"
constexpr int kThumbSize = 41;

// The window's catalogue shows a folder of this computer (no scheme).
bool localLocation(const WindowRec* w) {
  return !w->urlParts || !w->urlParts->scheme || !w->urlParts->scheme[0];
}

// Copies text into a field of size bytes, cut back to a character's start
// when it does not fit.
void copyCut(char* field, size_t size, const char* text) {
  size_t n = std::strlen(text);
  if (n >= size) {
    n = size - 1;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(field, text, n);
  field[n] = 0;
}

// The window takes the name and folder of the file at path; with
// moveCatalogue its catalogue goes to that folder too.
void nameWindow(WindowRec* w, const char* path, bool moveCatalogue) {
  char folder[sizeof w->folder];
  if (!ioGetPathFromFile(path, folder, int(sizeof folder))) folder[0] = 0;
  copyCut(w->name, sizeof w->name, ioGetFileFromPath(path));
  std::memcpy(w->folder, folder, sizeof folder);
  if (moveCatalogue) catSetLocation(folder);
  w->hasFile = 1;
  shellOps()->views.setName(w->name);
}

// The handles of the shapes, answered unnamed.
void answerHandles(GEN3D** shapes) {
  const int n = arraySize(shapes);
  auto* handles = static_cast<int32_t*>(Alloc(size_t(n) + 1, sizeof(int32_t)));
  for (int i = 0; i < n; ++i) handles[i] = shapes[i]->handle;
  handles[n] = 0;
  if (n > 0) protoAppendResult(nullptr, PROTO_HANDLES, handles);
  Free(handles);
}

void openFile(WindowRec* w, const char* options, const char* path) {
  GEN3D** shapes = scnReadFile(path);
  if (!shapes) {
    alrtAlert(kCannotOpen);
    return;
  }
  const bool merge = protoMatchOption(options, "merge");
  const bool wasEmpty = !w->shapes || !w->shapes[0] || w->shapeCount == 0;
  CheckInQuiet_Array(shapes);
  if (!merge && localLocation(w)) {
    nameWindow(w, path, true);
    // Only a scene that is the file's alone has nothing to lose.
    if (wasEmpty) w->sceneChanged = 0;
  }
  answerHandles(shapes);
  arrayFreeArray(shapes);
}

// The live shapes of the handles given.
GEN3D** shapesOfHandles(const int32_t* handles) {
  GEN3D** shapes = nullptr;
  for (const int32_t* h = handles; h && *h; ++h)
    if (auto* s = static_cast<GEN3D*>(gkHandleLookup(*h, GK_HANDLE_SHAPE)))
      shapes = arrayAddEntry(shapes, s);
  return shapes;
}

// The thumbnail of the saved shapes beside path; none when it cannot be
// drawn or written, which the saved file does not depend on.
void writeThumbnail(GEN3D** shapes, int count, const char* path) {
  const BOITE_2D rect = {0, 0, kThumbSize, kThumbSize};
  Bmap* picture = drawShapesPicture(shapes, count, rect, 1, 0, true, true);
  if (!picture) return;
  catWriteThumbnail(picture, path);
  devFreeBmap(picture);
  Free(picture);
}

// 2 with the error recorded when the whole scene is asked for inside a
// group; otherwise 0, the save done or refused with an alert.
int saveFile(WindowRec* w, const char* options, const char* path) {
  int32_t* handles = nullptr;
  const bool some = protoMatch(options, "shapes", PROTO_HANDLES, &handles);
  const bool backup = protoMatchOption(options, "backup");
  GEN3D** shapes = nullptr;
  if (some) {
    shapes = shapesOfHandles(handles);
    Free(handles);
  } else {
    if (w->groupDepth > 0) {
      errSetError(kInGroup);
      return 2;
    }
    GEN3D** hidden = winGetHidedScene();
    shapes = arrayAddArray(winGetScene(), hidden);
    arrayFreeArray(hidden);
  }
  const int count = arraySize(shapes);
  if (count > 0 && scnWriteFile(shapes, count, path, 0)) {
    writeThumbnail(shapes, count, path);
    // Only a save of the whole scene under a name of the user's stands
    // for the window: it is then saved, and its history may go.
    if (!some && !backup) {
      nameWindow(w, path, false);
      w->savedFlag = 1;
      w->sceneChanged = 0;
    }
  } else {
    alrtAlert(kCannotSave);
  }
  arrayFreeArray(shapes);
  return 0;
}

int run(const char* options) {
  WindowRec* w = gWindow;
  char* path = nullptr;
  int result = 0;
  if (w && protoMatch(options, "open", PROTO_STRING, &path)) {
    openFile(w, options, path);
  } else if (w && protoMatch(options, "save", PROTO_STRING, &path)) {
    result = saveFile(w, options, path);
  } else {
    errSetError(kCannotOpen);
    return 2;
  }
  Free(path);
  if (result == 0) protoReturn();
  return result;
}

}  // namespace

int toolSceneFile(FourCC message, void**, intptr_t argument) {
  if (message != EVM_OPEN) return 0;
  return run(protoGetResult(reinterpret_cast<const ToolMessage*>(argument)));
}
