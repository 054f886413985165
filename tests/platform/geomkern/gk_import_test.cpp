// The handshake: functions are taken from the Tcl table by their names.
#include <gtest/gtest.h>

#include <tcl.h>

#include "geomkern/gk_import.h"

namespace {
int gInvals = 0;
void countInval(void) { ++gInvals; }
int neverStop(int32_t) { return 0; }

// Tcl requires the isNew argument, but its answer is not needed here. Putting a name twice would
// replace its value.
void put(Tcl_HashTable* t, const char* name, void* fn) {
  int isNew = 0;
  Tcl_SetHashValue(Tcl_CreateHashEntry(t, name, &isNew), fn);
}
}  // namespace

TEST(OrlunImport, TakesTheNamedFunctionsAndIgnoresTheRest) {
  // The hooks are global to the process, so they are saved, emptied to make untouched ones read as
  // null, and put back at the end.
  GkProgramHooks saved = gkProgram;
  gkProgram = GkProgramHooks{};
  Tcl_HashTable table;
  Tcl_InitHashTable(&table, TCL_STRING_KEYS);
  put(&table, "dataInvalScene", reinterpret_cast<void*>(countInval));
  put(&table, "DoWait", reinterpret_cast<void*>(neverStop));
  put(&table, "dowait", reinterpret_cast<void*>(countInval));  // names are exact
  put(&table, "Unknown", reinterpret_cast<void*>(countInval));
  OrlunImport(&table);
  // The table goes before the hooks are called, so they must not depend on it.
  Tcl_DeleteHashTable(&table);

  ASSERT_NE(gkProgram.dataInvalScene, nullptr);
  gkProgram.dataInvalScene();
  EXPECT_EQ(gInvals, 1);
  EXPECT_EQ(gkProgram.DoWait, neverStop);
  EXPECT_EQ(gkProgram.InitWait, nullptr);
  EXPECT_EQ(gkProgram.Emergency_exit, nullptr);
  OrlunImport(nullptr);
  gkProgram = saved;
}
