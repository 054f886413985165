// gk_import.h -- the program functions the kernel calls back.
//
// At start the program hands eight of its functions to the kernel by name
// (OrlunImport, a Tcl hash table of name -> address). The kernel keeps them in
// this plain record so that the rest of the kernel, and its tests, need no
// Tcl. A function the program did not give stays null and the kernel's
// callers check; the program itself stops at start when one is missing.
#ifndef GEOMKERN_GK_IMPORT_H
#define GEOMKERN_GK_IMPORT_H

#include <cstdint>

struct GEN3D;
struct ToolDescriptor;
struct Tcl_HashTable;

struct GkProgramHooks {
  void (*InitWait)(int32_t messageId, int determinate, int32_t total, int noAbort);
  int (*DoWait)(int32_t value);  // true when the user asked to interrupt
  void (*CloseWait)(void);
  void (*AnimDeleteAllAnimStamp)(GEN3D* shape);
  void (*alrtAlert)(int32_t messageId);
  void (*Emergency_exit)(const char* message, int line, const char* module);  // never returns
  void (*dataInvalScene)(void);
  ToolDescriptor* (*extFindToolById)(int32_t id);
};

extern GkProgramHooks gkProgram;

// Copies the eight functions out of the table (unknown names are ignored).
// The caller keeps and frees the table.
void OrlunImport(Tcl_HashTable* table);

#endif
