// UIBASE: the tool-name tables and the receiver of the program's function
// table.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include <tcl.h>

#include "uibase/uibase.h"

namespace {

// Every name a tool may use: the named slots of the three tables.
std::set<std::string> allToolNames() {
  // The set drops repeated names, which the distinctness test relies on when it compares sizes.
  std::set<std::string> names;
  for (const char* n : gToolNames)
    if (n) names.insert(n);
  // No null check here: these two tables must have no empty slots, since a std::string cannot be
  // built from a null pointer.
  for (const char* n : gIOToolNames) names.insert(n);
  for (const char* n : gPrefsToolNames) names.insert(n);
  return names;
}

// The slot names the program starts its tools by stand for those tools.
TEST(ToolNames, TheSlotNamesLeadToTheirTools) {
  struct Case { UiToolSlot slot; const char* name; };
  const Case cases[] = {{UI_SLOT_ROOT, "root"},       {UI_SLOT_BREAK, "BREAK"},
                        {UI_SLOT_COMMAND, "command"}, {UI_SLOT_BALLOON, "balloon"},
                        {UI_SLOT_BYE, "bye"},         {UI_SLOT_STRECH, "strech"},
                        {UI_SLOT_MSETTINGS, "msettings"}};
  for (const Case& c : cases) EXPECT_STREQ(gToolNames[c.slot], c.name) << c.slot;
  // The settings tool holds the last slot, so a slot added behind it shows up here.
  EXPECT_EQ(UI_SLOT_MSETTINGS, UI_TOOL_SLOTS - 1);
}

TEST(ToolNames, FixedSlotsCarryTheirNames) {
  struct Case { int slot; const char* name; };
  // Plain numbers are used instead of the enum, so a table and enum that shifted together would
  // still fail.
  const Case cases[] = {{7, "BREAK"},     {1, "move"},        {4, "placepoint"},
                        {10, "main2dtool"}, {29, "strech"},   {30, "ruler"},
                        {44, "paint"},    {49, "bye"},        {80, "choose"},
                        {98, "shaderslib"}, {104, "select"},  {105, "mcalibr"},
                        {107, "msettings"}};
  for (const Case& c : cases) EXPECT_STREQ(gToolNames[c.slot], c.name) << c.slot;
  ASSERT_NE(gToolNames[0], nullptr);  // the root tool
  for (int slot : {2, 6, 18, 58, 87, 88, 89, 92}) EXPECT_EQ(gToolNames[slot], nullptr) << slot;
  int named = 0;
  for (const char* n : gToolNames) named += n != nullptr;
  // The last slot is 107, which makes 108 slots; less the eight empty ones above, 100 names
  // remain. A further gap, or a name in a slot meant to be empty, changes the count.
  EXPECT_EQ(named, 100);  // every registered slot has a name
  EXPECT_NE(gIOToolNames[0], nullptr);
  EXPECT_NE(gPrefsToolNames[0], nullptr);
}

TEST(ToolNames, AreDistinctShortWords) {
  int count = 0;
  // Counts every name it checks, repeats included, so that the total can be set against the set's
  // size at the end.
  auto check = [&count](const char* n) {
    ++count;
    size_t len = std::strlen(n);
    EXPECT_GT(len, 0u);
    EXPECT_LE(len, 19u) << n << ": longer than a settings record keeps";
    for (size_t i = 0; i < len; ++i) {
      // The character tests are undefined for negative values, which a plain char may hold, hence
      // the unsigned type.
      unsigned char c = n[i];
      // BREAK alone is in capitals. Other names may mix lower-case letters and digits, as
      // main2dtool does.
      bool ok = std::strcmp(n, "BREAK") == 0 ? std::isupper(c) : (std::islower(c) || std::isdigit(c));
      EXPECT_TRUE(ok) << n;
    }
  };
  for (const char* n : gToolNames)
    if (n) check(n);
  for (const char* n : gIOToolNames) check(n);
  for (const char* n : gPrefsToolNames) check(n);
  // A name used twice, even in two different tables, is counted twice but kept once in the set.
  EXPECT_EQ(allToolNames().size(), size_t(count)) << "two tools share a name";
}

// Tool names become commands of every interpreter: none may replace a Tcl
// command or one of the program's own.
TEST(ToolNames, CollideWithNoCommand) {
  const char* program[] = {".orlun", ".event", ".exit", "newdialog", "find", "move3dto",
                           "line3dto", "drawcolor", "writemodeis", "newshape", ".extern",
                           "wait", "newpopup", ".macro", ".TCL", "binding", ".match",
                           ".language", "vertex", ".background", ".passevent",
                           ".world2unit", ".angle", ".unit", "newshader", "newcolormap",
                           "setuprender", "dialogspec", "itemspec", "addpoint", "addface",
                           "setnupatch", "setnucurve"};
  std::set<std::string> names = allToolNames();
  for (const char* p : program) EXPECT_EQ(names.count(p), 0u) << p;

  // Tcl wants this call before an interpreter is created, as it sets up the library.
  Tcl_FindExecutable(nullptr);
  // Tcl_Init is not run, so the interpreter holds the built-in commands but not the procedures of
  // Tcl's script library.
  Tcl_Interp* interp = Tcl_CreateInterp();
  ASSERT_NE(interp, nullptr);
  for (const std::string& n : names) {
    Tcl_CmdInfo info;
    // Tcl_GetCommandInfo returns 0 when no command has that name.
    EXPECT_EQ(Tcl_GetCommandInfo(interp, n.c_str(), &info), 0) << n << " is a Tcl command";
  }
  Tcl_DeleteInterp(interp);
}

// An existing entry of the same name gets the new address; isNew is required by Tcl but not needed
// here.
void put(Tcl_HashTable* t, const char* name, void* address) {
  int isNew = 0;
  Tcl_SetHashValue(Tcl_CreateHashEntry(t, name, &isNew), address);
}

// Only the addresses of these matter. They differ so that a lookup shows which entry it came from.
int dummyA, dummyB, dummyC;

TEST(ToolsImport, CopiesWhatItNeedsBeforeTheTableDies) {
  // The table is on the heap so that it can be gone entirely, struct included, before the lookups
  // below.
  Tcl_HashTable* table = new Tcl_HashTable;
  Tcl_InitHashTable(table, TCL_STRING_KEYS);
  put(table, "protoSend", &dummyA);
  put(table, "Pref_SavePrefs", &dummyB);
  put(table, "protosend", &dummyC);      // names are exact
  put(table, "NotAFunction", &dummyC);   // not taken
  put(table, "HideSouris", nullptr);     // no address: not counted
  // Of five entries two count; wrong case, an unknown name and a null address each drop one.
  EXPECT_EQ(ToolsImport(table), 2);
  // This frees the entries but not the struct, so it must come before the delete.
  Tcl_DeleteHashTable(table);
  delete table;

  EXPECT_EQ(uibaseImported("protoSend"), &dummyA);
  EXPECT_EQ(uibaseImported("Pref_SavePrefs"), &dummyB);
  EXPECT_EQ(uibaseImported("protosend"), nullptr);
  EXPECT_EQ(uibaseImported("NotAFunction"), nullptr);
  EXPECT_EQ(uibaseImported("HideSouris"), nullptr);
  EXPECT_EQ(uibaseImported("alrtMakeAlert1"), nullptr);
  EXPECT_EQ(uibaseImported(nullptr), nullptr);
}

TEST(ToolsImport, TakesTheWholeListAndRefusesBadTables) {
  Tcl_HashTable table;
  Tcl_InitHashTable(&table, TCL_STRING_KEYS);
  for (const char* n : uibaseImportNames) put(&table, n, &dummyA);
  EXPECT_EQ(ToolsImport(&table), UI_IMPORT_COUNT);
  Tcl_DeleteHashTable(&table);
  std::set<std::string> unique(std::begin(uibaseImportNames), std::end(uibaseImportNames));
  // A name listed twice would fall into one table entry, which the import's count need not reveal.
  EXPECT_EQ(unique.size(), size_t(UI_IMPORT_COUNT));
  EXPECT_EQ(uibaseImported("devMeasureHText"), &dummyA);

  // A later call replaces everything; a table of the wrong key type and a
  // null table give nothing.
  Tcl_HashTable words;
  Tcl_InitHashTable(&words, TCL_ONE_WORD_KEYS);
  // With one-word keys the key is the pointer itself, so looking up by text cannot work. The call
  // returns 0 and also clears the addresses taken before.
  EXPECT_EQ(ToolsImport(&words), 0);
  Tcl_DeleteHashTable(&words);
  EXPECT_EQ(uibaseImported("devMeasureHText"), nullptr);
  EXPECT_EQ(ToolsImport(nullptr), 0);
}

}  // namespace
