// uibase_import.cpp -- takes the program's functions out of the table that
// the program hands over once at start.
//
// The table is deleted as soon as ToolsImport returns, so the addresses are
// copied into a fixed array parallel to uibaseImportNames. Only the names
// listed there are looked up: whatever else a table holds is never read.
#include <cstring>

#include <tcl.h>

#include "uibase/uibase.h"

const char* const uibaseImportNames[UI_IMPORT_COUNT] = {
    // alerts
    "alrtMakeAlert1", "alrtMakeAlert2",
    // tool registry
    "extFindRealNameById", "extFindToolId", "extFindToolByName", "extFindTool",
    "extSaveIOToolConfig",
    // scene shape registry
    "CheckInQuiet_Array", "CheckIn_GEN3D", "CheckOut_GEN3D",
    // context services
    "ctxtTransformIO", "ctxtPrintBegin", "ctxtPrintDo", "ctxtPrintEnd",
    "ctxtRefreshScreen", "ctxtGetInfos", "ctxtOpenDialogPtr", "ctxtOpenDialog",
    "ctxtCloseDialog",
    // tool message protocol
    "protoGetResult", "protoAppendResult", "protoReturn", "protoMatch",
    "protoAppendCmd", "protoAppendString", "protoAppendVarString",
    "protoAppendVarCmd", "protoSetResult", "protoSetCmd", "protoMatchOption",
    "protoMatchString", "protoSend",
    // widgets, grab tools
    "widgetSetClass", "ctxtGrabReturn",
    // dialog manager
    "ndlgNewDialog", "ndlgEndModalDialog", "ndlgModalDialog", "ndlgActivateItem",
    "ndlgIsActivateItem", "ndlgSetDialogTitle", "ndlgSetTextItem", "ndlgToggleItem",
    "ndlgAddItem", "ndlgMakeEditTextEdited", "ndlgDeactivateItem", "ndlgEnableItem",
    "ndlgDisableItem", "ndlgSetOkButton", "ndlgGetTextItem", "ndlgSpecialItem",
    "ndlgAttachBitmapUserItem", "ndlgAttachMethodUserItem", "ndlgInvalItem",
    "ndlgSetScrollValue", "ndlgSetScrollLimits", "ndlgGetScrollValue",
    "ndlgGetPopupChoice", "ndlgSetPopupChoice", "ndlgSetPopupList",
    "ndlgSetTextFloat", "ndlgSetTextInteger", "ndlgSetTextWorld",
    "ndlgSetTextPOINT3D", "ndlgSetTextROT3D", "ndlgSetTextAngle", "ndlgVerifyFloat",
    "ndlgVerifyWorld", "ndlgVerifyShort", "ndlgVerifyInt", "ndlgVerifyAngle",
    "ndlgVerifyCoordXYZ", "ndlgVerifyRotXYZ",
    // preferences
    "Pref_SavePrefs",
    // rendering and printing
    "rendu_libere_matiere", "rendu_nouvelle_matiere", "rendu_cherche_matiere",
    "orlColorRecToColor", "orlColorToColorRec", "Get_angle_SPOT3D", "Get_lights",
    "Get_angle_CAMERA3D", "Get_current_view", "Get_cameras", "Set_angle_SPOT3D",
    "Set_angle_CAMERA3D", "devPrintScaleLine", "printSpoolAll", "printGetPage",
    "printSetPrivateInfo", "printGetPrivateInfo",
    // catalogue
    "catFlushTmpDir", "catCreateTmpDir",
    // menu bar, pictures, Windows shell
    "menuToggleLang", "devGetBmapRow24b", "devMeasureText", "devMeasureHText",
    "ShowSouris", "HideSouris",
};

namespace {

void* gImported[UI_IMPORT_COUNT] = {};

int importIndex(const char* name) {
  if (!name) return -1;
  for (int i = 0; i < UI_IMPORT_COUNT; ++i)
    if (std::strcmp(uibaseImportNames[i], name) == 0) return i;
  return -1;
}

}  // namespace

int ToolsImport(Tcl_HashTable* table) {
  for (void*& slot : gImported) slot = nullptr;
  if (!table || table->keyType != TCL_STRING_KEYS) return 0;
  int taken = 0;
  for (int i = 0; i < UI_IMPORT_COUNT; ++i) {
    Tcl_HashEntry* e = Tcl_FindHashEntry(table, uibaseImportNames[i]);
    if (!e) continue;
    gImported[i] = Tcl_GetHashValue(e);
    if (gImported[i]) ++taken;
  }
  return taken;
}

void* uibaseImported(const char* name) {
  int i = importIndex(name);
  return i < 0 ? nullptr : gImported[i];
}
