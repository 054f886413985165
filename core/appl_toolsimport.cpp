// appl_toolsimport.cpp -- the plug-in function table handed to the interface
// library: name -> address of every program function a plug-in may call.
#include <tcl.h>

#include "core/above/menus.h"
#include "core/above/pictures.h"
#include "core/above/render.h"
#include "core/applmgr.h"
#include "core/ctxtserv.h"
#include "core/windmgr.h"
#include "core/prefs.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "uibase/uibase.h"

namespace {

// Files one function address under its name. Fn is deduced from the pointer, so functions of
// different signatures go through the same helper, but the signature is lost in the table: whoever
// looks a name up must cast back to the exact type before calling.
template <class Fn>
void put(Tcl_HashTable* table, const char* name, Fn* fn) {
  // Tcl requires this out parameter. It is not examined: a name put twice keeps one entry, holding
  // the later address.
  int isNew = 0;
  // Tcl copies the string key into the entry, so name need not outlive the call.
  Tcl_SetHashValue(Tcl_CreateHashEntry(table, name, &isNew), reinterpret_cast<ClientData>(fn));
}

}  // namespace

// Stand-in for the full table: hands the functions built so far.
void applMakeToolsImport(void) {
  Tcl_HashTable table;
  Tcl_InitHashTable(&table, TCL_STRING_KEYS);
  // The compiler checks the address but not the text beside it, so a misspelt name would only show
  // as a failed lookup. Looking up "extFindToolId", for instance, yields that function's address
  // as a ClientData. The order of the rows does not matter.
  put(&table, "extFindRealNameById", &extFindRealNameById);
  put(&table, "extFindToolId", &extFindToolId);
  put(&table, "extFindToolByName", &extFindToolByName);
  put(&table, "extFindTool", &extFindTool);
  put(&table, "extSaveIOToolConfig", &extSaveIOToolConfig);
  put(&table, "protoGetResult", &protoGetResult);
  put(&table, "protoAppendResult", &protoAppendResult);
  put(&table, "protoMatch", &protoMatch);
  put(&table, "protoAppendCmd", &protoAppendCmd);
  put(&table, "protoAppendString", &protoAppendString);
  put(&table, "protoAppendVarString", &protoAppendVarString);
  put(&table, "protoAppendVarCmd", &protoAppendVarCmd);
  put(&table, "protoSetResult", &protoSetResult);
  put(&table, "protoSetCmd", &protoSetCmd);
  put(&table, "protoMatchOption", &protoMatchOption);
  put(&table, "protoMatchString", &protoMatchString);
  put(&table, "Pref_SavePrefs", &Pref_SavePrefs);
  put(&table, "ctxtGrabReturn", &ctxtGrabReturn);
  put(&table, "ctxtTransformIO", &ctxtTransformIO);
  put(&table, "ctxtRefreshScreen", &ctxtRefreshScreen);
  put(&table, "ctxtGetInfos", &ctxtGetInfos);
  put(&table, "ctxtOpenDialogPtr", &ctxtOpenDialogPtr);
  put(&table, "ctxtOpenDialog", &ctxtOpenDialog);
  put(&table, "ctxtCloseDialog", &ctxtCloseDialog);
  put(&table, "ctxtPrintBegin", &ctxtPrintBegin);
  put(&table, "ctxtPrintDo", &ctxtPrintDo);
  put(&table, "ctxtPrintEnd", &ctxtPrintEnd);
  put(&table, "devGetBmapRow24b", &devGetBmapRow24b);
  put(&table, "rendu_nouvelle_matiere", &rendu_nouvelle_matiere);
  put(&table, "rendu_libere_matiere", &rendu_libere_matiere);
  put(&table, "rendu_cherche_matiere", &rendu_cherche_matiere);
  put(&table, "orlColorToColorRec", &orlColorToColorRec);
  put(&table, "orlColorRecToColor", &orlColorRecToColor);
  put(&table, "Get_angle_SPOT3D", &Get_angle_SPOT3D);
  put(&table, "Set_angle_SPOT3D", &Set_angle_SPOT3D);
  put(&table, "Get_angle_CAMERA3D", &Get_angle_CAMERA3D);
  put(&table, "Set_angle_CAMERA3D", &Set_angle_CAMERA3D);
  put(&table, "Get_current_view", &Get_current_view);
  put(&table, "Get_cameras", &Get_cameras);
  put(&table, "Get_lights", &Get_lights);
  put(&table, "menuToggleLang", &menuToggleLang);
  // Must follow the last put, and the table is a local: a pointer to it or its entries is good
  // only until the delete below.
  ToolsImport(&table);
  // Frees the entries and their key copies; the addresses stored as values are not freed and stay
  // valid.
  Tcl_DeleteHashTable(&table);
}
