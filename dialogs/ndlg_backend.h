// ndlg_backend.h -- the dialog backend: the Windows calls the dialog
// manager makes, as a table of functions.
//
// Two implementations exist: the Win32 one (dialogs/win32/ndlg_win32.h)
// and the headless recorder of the tests (tests/support/dlgrecorder.h). The
// wiring (ui/shell/wiring.cpp) installs one at start, checked to have every
// member set.
#ifndef DIALOGS_NDLG_BACKEND_H
#define DIALOGS_NDLG_BACKEND_H

#include <cstddef>
#include <cstdint>

struct NdlgDialog;
struct NdlgRect;

struct NdlgBackend {
  // CreateDialogIndirectParamA with the program's instance, the template of
  // size bytes and the dialog procedure: the window, or null when refused.
  // The owner is the current view's title strip for a value bar (placement
  // NDLG_PLACE_VALUE_BAR), otherwise the frame window.
  void* (*createDialogIndirect)(const void* dialogTemplate, size_t size, int32_t position);
  // AdjustWindowRectEx without a menu: grows the client rectangle, in place,
  // to the window rectangle of those styles.
  void (*adjustWindowRectEx)(NdlgRect* rect, uint32_t style, uint32_t exStyle);
  // GetDialogBaseUnits: the horizontal and vertical base units.
  void (*getDialogBaseUnits)(int32_t* x, int32_t* y);
  // DestroyWindow.
  void (*destroyWindow)(void* window);
  // Attaches the dialog record to its window (GWLP_USERDATA).
  void (*setDialogUserData)(void* window, NdlgDialog* dialog);
  // RegisterClassA of the user items' class NDLG_CLASS_CUSTOM (double
  // clicks, redrawn whole when resized, the window colour behind): false
  // when Windows refuses it.
  bool (*registerUserItemClass)(void);
};

// Installs a backend (the table is copied).
void ndlgSetBackend(const NdlgBackend* backend);

// The installed backend; an empty table before ndlgSetBackend.
const NdlgBackend* ndlgBackend(void);

// The name of the first member of backend left null, or null when every
// member is set (the start-up check of the wiring).
const char* ndlgBackendMissing(const NdlgBackend* backend);

#endif
