// ndlg.h -- the dialog manager's records: a dialog and its items.
//
// A dialog is a window of its own (a value bar docked in the title strip of
// the current view, or a tool window over it) made from a Win32 in-memory
// template. It is made either from its number in the dialog specification
// resource "DIALOGS.SPC" or item by item at run time; both go through the
// pending items of dialogs/ndlg_spec.h. The Windows side is reached only
// through the dialog backend (dialogs/ndlg_backend.h).
#ifndef DIALOGS_NDLG_H
#define DIALOGS_NDLG_H

#include <cstdint>

#include "core/above/dialogs.h"
#include "geomkern/gk_types.h"

struct Bmap;
struct NdlgDialog;

// A rectangle: left, top, right, bottom.
struct NdlgRect {
  int32_t left, top, right, bottom;
};

// The callback that gives the lines of the popup menu a user item shows when
// clicked (a null-terminated array of texts). The drawing callback of a user
// item, NdlgDrawMethod, is declared with the functions the core calls, in
// core/above/dialogs.h.
typedef char** (*NdlgPopupListMethod)(NdlgDialog* dialog, int32_t item, void* arg);

// One control of a dialog, or its frame (the window itself); also the
// GWL_USERDATA of the control's window.
struct NdlgItem {
  NdlgItem* next;
  int32_t kind;              // row of the kind table (NdlgKind)
  uint32_t style, exStyle;   // copied from the row when the item is made
  int32_t id;                // 1, 2, 3 ... in list order: the tools' item number
  uint16_t* text;            // initial text, UTF-16, zero-terminated; or null
  NdlgRect rect;             // dialog units
  NdlgDialog* dialog;        // the dialog it belongs to
  uint8_t disabled;
  int32_t textKind;          // frame: 0 none, 1 red, 2 green, 3 blue, 4 white
  Bmap* bitmap;              // drawn centred in a user item; the caller's
  NdlgDrawMethod drawMethod;
  void* drawArg;
  NdlgPopupListMethod popupList;
  void* popupArg;
};

constexpr int NDLG_TITLE_MAX = 255;

// Dialog modes.
enum { NDLG_MODE_PASSIVE = 0, NDLG_MODE_SHARED = 1, NDLG_MODE_MODAL = 2 };

struct NdlgDialog {
  void* hwnd;                // the dialog window; its GWL_USERDATA is this record
  int32_t position;          // placement code (NDLG_PLACE_...)
  int32_t windowKind;        // the procID of a specification; kept only
  NdlgItem* items;           // in id order
  NdlgItem* frame;           // the frame item (NDLG_KIND_FRAME)
  BOITE_2D rect;             // client rectangle of a dialog built item by item
  char title[NDLG_TITLE_MAX + 1];  // UTF-8
  int32_t nextItemId;        // starts at 1
  int32_t mode;              // NDLG_MODE_...
  int16_t focusKind;         // 1 for value bars
  Bmap* background;          // painted over the whole dialog; the caller's
};

#endif
