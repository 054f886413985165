// gk_import.cpp -- takes the program's functions out of the handshake table.
//
// The only kernel file that sees Tcl: the table is a Tcl hash table with
// string keys, mapping each name to the function's address.
#include "geomkern/gk_import.h"

#include <tcl.h>

GkProgramHooks gkProgram = {};

namespace {

// Stores the table's value for name into slot; leaves slot as it is when the
// table has no such name.
template <class Fn>
void take(Tcl_HashTable* table, const char* name, Fn& slot) {
  Tcl_HashEntry* e = Tcl_FindHashEntry(table, name);
  if (e) slot = reinterpret_cast<Fn>(Tcl_GetHashValue(e));
}

}  // namespace

void OrlunImport(Tcl_HashTable* table) {
  if (!table) return;
  take(table, "InitWait", gkProgram.InitWait);
  take(table, "DoWait", gkProgram.DoWait);
  take(table, "CloseWait", gkProgram.CloseWait);
  take(table, "AnimDeleteAllAnimStamp", gkProgram.AnimDeleteAllAnimStamp);
  take(table, "alrtAlert", gkProgram.alrtAlert);
  take(table, "Emergency_exit", gkProgram.Emergency_exit);
  take(table, "dataInvalScene", gkProgram.dataInvalScene);
  take(table, "extFindToolById", gkProgram.extFindToolById);
}
