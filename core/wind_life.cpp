// wind_life.cpp -- a document window's life: creation, the view, selection,
// resizing, closing and removal.
#include <cstdio>
#include <cstring>

#include "core/applmgr.h"
#include "core/above/catalog.h"
#include "core/above/colors.h"
#include "core/above/helpline.h"
#include "core/above/measure.h"
#include "core/above/mouse3d.h"
#include "core/above/render.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/prefs.h"
#include "core/progress.h"
#include "core/shell.h"
#include "core/undo.h"
#include "core/wind_priv.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_notify.h"
#include "geomkern/gk_scene.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "winhttp/winhttp.h"

namespace {

// Windows made since start: names keep counting across closed windows.
int32_t sWindowCounter = 0;

constexpr int32_t kWriteModeCopy = 3;

// Copies text into a field of size bytes, cut on a character boundary (the
// texts are UTF-8) and always terminated.
void copyField(char* field, size_t size, const char* text) {
  size_t n = text ? std::strlen(text) : 0;
  if (n >= size) {
    n = size - 1;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  if (n) std::memcpy(field, text, n);
  field[n] = '\0';
}

void nameWindow(WindowRec* w) {
  char name[64];
  std::snprintf(name, sizeof name, "%s_%d", msgGetMessage(WIND_MSG_UNTITLED), int(++sWindowCounter));
  copyField(w->name, sizeof w->name, name);
}

void setCatalogueLocation(void) {
  if (!gPrefsPtr) return;
  char folder[PREFS_PATH_SIZE];
  copyField(folder, sizeof folder, gPrefsPtr->currentFolder);
  catSetLocation(folder);
}

// The steps that build a window and those that take it down, in order.
constexpr FourCC kCreationChain[] = {EVM_IDEV, EVM_IVIE, EVM_ILUT,
                                     EVM_IDEC, EVM_IAXE};
constexpr FourCC kClosingChain[] = {EVM_FDEC, EVM_FAXE, EVM_FLUT,
                                    EVM_CDEV, EVM_RMVW};

void postCreationChain(void) {
  for (FourCC step : kCreationChain) evtPost(EVT_WIND, step, 0, 0);
  // The window's main tool.
  evtPost(EVT_CTXT, EVM_SCXT, 0, 0);
}

// Frees what the window holds for the modules above the core and for its
// scene, while it is still current.
void freeContents(WindowRec* w) {
  if (w->shaderLib) renduFreeRecord(w->shaderLib);
  w->shaderLib = nullptr;
  // A removal outside the closing chain must not leave the decor behind.
  windFreeDecor();
  windFreeAxes();
  if (w->colorScales.usage) devFreeColorScales();
  Libere_scene(w);
  DestroyURLParts(w->urlParts);
  w->urlParts = nullptr;
  undoFree(w->undo);
  w->undo = nullptr;
  measFreeNotes();
  ResetWait();
  for (void*& block : w->renderBlocks) {
    FreeSafe(block);
    block = nullptr;
  }
  for (int32_t*& ids : w->groupLevelIds) {
    FreeSafe(ids);
    ids = nullptr;
  }
  FreeSafe(w->contexts);
  w->contexts = nullptr;
  w->contextCount = 0;
}

// Takes the current window out of its slot; the later slots move down.
void releaseSlot(WindowRec* w) {
  ApplRecord* a = gOrlun;
  int slot = windGetWindIndex();
  if (!a || slot < 0 || a->windows[slot] != w) return;
  for (int i = slot; i + 1 < a->windowCount; i++) a->windows[i] = a->windows[i + 1];
  a->windowCount--;
  a->windows[a->windowCount] = nullptr;
}

}  // namespace

int windNew(void) {
  ApplRecord* a = gOrlun;
  if (!a) return EVT_FATAL;
  if (a->windowCount >= APPL_MAX_WINDOWS || a->windowCount < 0) {
    errSetError(WIND_MSG_TOO_MANY);
    return EVT_ERROR;
  }
  auto* w = static_cast<WindowRec*>(AllocSafe(1, sizeof(WindowRec)));
  a->windows[a->windowCount] = w;
  gWindow = w;
  gTopContext = gPrevContext = nullptr;
  notifyInit();

  nameWindow(w);
  copyField(w->folder, sizeof w->folder, VARNPATH);
  copyField(w->defPath, sizeof w->defPath, VARNPATH);
  setCatalogueLocation();

  // The record starts zero-filled; only these differ from zero.
  w->catalogPage = -1;
  w->scale = 1.0f;

  w->undo = undoNew();
  if (gPrefsPtr) undoSetLimit(w->undo, gPrefsPtr->undoLimit);

  postCreationChain();
  a->windowCount++;
  return EVT_DONE;
}

int windClose(void) {
  if (!gWindow) {
    errSetError(WIND_MSG_NO_WINDOW);
    return EVT_ERROR;
  }
  evtPost(EVT_CTXT, EVM_ECXT, 0, 0);
  for (FourCC step : kClosingChain) evtPost(EVT_WIND, step, 0, 0);
  return EVT_DONE;
}

void windDestroy(void) {
  WindowRec* w = gWindow;
  if (!w) return;
  if (w->contextCount > 0) ctxtEnd(0);
  releaseSlot(w);
  const bool remain = gOrlun && gOrlun->windowCount > 0;
  if (remain) {
    evtPost(EVT_SYST, EVM_CHGW, 0, 0);
  } else {
    helpCloseWindow();
  }

  freeContents(w);
  notifyExit();
  // Every view, not only the window's own: an ended tool may have left some.
  while (PULL_VIEW()) {
  }
  arrayFreeArray(w->shapeRecords);
  FreeSafe(w);

  // The window in slot 0 is current at once, so that whatever is queued
  // before the 'CHGW' (another close) finds a window.
  gWindow = remain ? gOrlun->windows[0] : nullptr;
  ctxtSetStackGlobals();
}

int windSelect(int slot) {
  WindowRec* w = windAtSlot(slot);
  if (!w) return -1;
  helpCloseWindow();
  int previous = windGetWindIndex();
  gWindow = w;
  ctxtSetStackGlobals();
  return previous;
}

void windResize(int32_t size) {
  WindowRec* w = gWindow;
  if (!w) return;
  const int32_t width = int32_t((uint32_t(size) >> 16) & 0xFFFF);
  const int32_t height = int32_t(uint32_t(size) & 0xFFFF);
  if (width == w->viewWidth && height == w->viewHeight) return;
  w->viewWidth = width;
  w->viewHeight = height;
  view* v = GET_VIEW();
  v->width = v->width2 = width;
  v->height = height;
  v->offsetX = v->offsetY = 0;
  v->centreX = width / 2.0;
  v->centreY = height / 2.0;
  ctxtRefreshScreen();
}

int windInitDevice(void) {
  WindowRec* w = gWindow;
  if (!w) return EVT_DONE;
  int r = shellOps()->views.create();
  if (r == EVT_DONE) w->writeMode = kWriteModeCopy;
  return r;
}

void windInitView(void) {
  WindowRec* w = gWindow;
  if (!w) return;
  w->menuViewWord = 0;
  if (!PUSH_VIEW()) return;
  New_view(w->viewWidth, w->viewHeight);
  mouse3dFitRuler();
  {
    GarbySafeScope safe;
    w->shaderLib = renduNewRecord();
  }
  renduRunLibraryScript(w->shaderLib, "shaders.tcl");
  renduRunLibraryScript(w->shaderLib, "colormap.tcl");
}
