// applmgr.h -- the application manager: handler of the 'APPL' events and of
// the 'SYST' messages that concern the whole program.
//
// It builds the application record, installs the context manager's hooks in
// the event manager, hands the program's function tables to the kernel and
// the interface library, reads the command line, posts the start-up chain
// (one 'APPL' message per step, each handled here by calling the module that
// owns the step by name), then the first document window and the file named
// on the command line, and frees everything at quit. It also answers the settings-file
// questions of the Windows start-up. The application record itself
// (ApplRecord, APPL_MAX_WINDOWS) lives in the kernel's geomkern/gk_appl.h,
// which the kernel reads too.
#ifndef CORE_APPLMGR_H
#define CORE_APPLMGR_H

#include <cstdint>

#include "core/bindings.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_types.h"

struct WindowRec;
struct Widget;
struct EventRec;
struct ToolContext;
struct ToolDescriptor;

// ---- The handler -------------------------------------------------------------

// Handler of the 'APPL' class ('OPEN', the start-up chain, 'ARGS', 'EGRB')
// and of ('SYST','QUIT'), ('SYST','INWD') and ('SYST','temp'); -1 for
// every other event. A step's result (0, or 3 when the program cannot go on)
// is the handler's.
int applHandleEvent(EventRec* event);

// ('APPL','OPEN'): allocates the application record (gOrlun) and the
// preferences record (gPrefsPtr, zero-filled), installs the context
// manager's hooks, hands over the two function tables and reads the command
// line (applParseCommandLine, whose result it returns). A second 'OPEN'
// while the record exists does nothing and answers 0.
int applOpen(int argc, char** argv);

// ---- The command line ----------------------------------------------------------

// What the arguments after the first say. Pointers point into argv.
struct ApplCommandLine {
  uint8_t optP;         // "-P" was given
  int32_t optT;         // the integer of the last "-T", 0 without one
  const char* file;     // the last file named (a plain argument or "-f"), or null
  const char* badArg;   // the argument refused, or null
};

// Reads the arguments after the first. An argument that does not begin with
// "-" names the file to open (a later one replaces an earlier one).
// Otherwise only its second character counts: "P"; "T" with an integer;
// "f" with a file; "r" with a real number, which is dropped. Any other
// option, "T", "f" or "r" as the last argument (its value missing), and a
// value of "-T" or "-r" that is not a whole number of its kind, is refused:
// false, with badArg naming the argument at fault.
bool applReadCommandLine(int argc, char* const* argv, ApplCommandLine* out);

// Reads the command line into the application record and posts the start-up
// chain, then ('SYST','NEWW'), then, when a file was named, ('APPL','ARGS',
// 0, its path in Unix form in a block of AllocSafe). A refused argument
// stops the program with "Bad argument on command line : %s" (the shell's
// fatal stop), the catalogues loaded first in the user's language
// (prefsUserLanguage) for that text, and the argument cut to its first 60
// characters and "..." when longer; should the stop return, the records
// are freed and the result is 4, so the loop ends. Otherwise 0.
int applParseCommandLine(int argc, char** argv);

// The per-tool test of 'ARGS', shaped as a registry walk function (data is
// the path in Unix form): an import tool whose extension equals the file's
// (without case) gets the command "name -open ''path''" queued for the main
// interpreter, and the walk stops (true). Any other tool refuses (false).
// A path that the option syntax cannot carry (it holds the closing quote
// pair) is refused by every tool.
bool applOpenWithTool(ToolDescriptor* descriptor, void* path);

// ---- Quit --------------------------------------------------------------------------

// ('SYST','QUIT'): frees the global widgets, stops the grab plug-ins, frees
// the global bindings, the picture tables and the tool registry, then the
// modules' settings, menus, HTTP cache, catalogues and help items, runs the
// quit list (gkRunTrash), gives the signals back and frees the application
// and preferences records (nothing is saved). Returns 4. Parts that never
// started are skipped, so it also ends a start-up that stopped early.
int applQuit(void);

// Frees the global widgets and their array.
void applFreeWidgets(void);

// ---- Signals, splash --------------------------------------------------------------

// The handler installed at 'SIGn' for the signals that ask the program to
// quit (SIGINT and SIGTERM, by name): records the signal and nothing else,
// since it may run anywhere inside the runtime; the signal's default action
// is put back, so a second one ends a program whose quit is stuck.
void applOnSignal(int sig);

// Called by the event loop at each pass: when a signal was recorded, forgets
// it and asks for the quit (applRequestQuit), once per run. True when it
// asked.
bool applCheckSignal(void);

// True when a quit signal was recorded and the loop has not acted on it
// yet. A modal loop of the shell (a message box waiting for its answer)
// keeps the event loop from its next pass: it looks, and ends itself.
bool applSignalPending(void);

// The program's normal quit, as File Quit, the frame's close box and the
// quit signals ask for it: with document windows open and the close tool
// registered, the close tool closes them all ("bye -all", the option carried
// by the launch, so that a window still being made, whose main tool has not
// run yet, is closed once it has) and then the program; otherwise
// ('SYST','QUIT') is posted. A ('SYST','QUIT') that finds windows open (made
// after it was asked for) has the close tool close them first, once. The
// quit itself runs at top level.
void applRequestQuit(void);

// The splash window: 1 opens it, 0 closes it (nothing without a splash).
void applShowSplash(int mode);

// The program's version as the splash and the about box write it over the
// presentation picture (the same in every language).
constexpr char APPL_VERSION_TEXT[] = "3.0";

// ---- The settings file -----------------------------------------------------------

// The settings file's path: the program's path with its extension replaced
// by ".ini", in Windows form. False (out empty) when it cannot be had or
// does not fit.
bool applGetIniPath(char* out, int size);

// The value of key in section "orlun" of the settings file ("" when the
// file or the key is missing), at most size bytes, terminated. Returns its
// length.
int applGetIniString(char* out, const char* key, int size);

// The data folder in Unix form, ending in "/": the folder named by the key
// VARNPATH, or the program's own folder when the settings file names none
// or names a folder that does not exist (kept for applShowDataFolderNote).
// False (out empty) when the folder cannot be converted or does not fit.
bool applGetDataPath(char* out, int size);

// When the last applGetDataPath found the named folder missing and gave the
// program's folder in its place: says so in a message box in the language of the loaded catalogues, naming it and the
// folder used instead, then forgets it. Run at 'IMSG'.
void applShowDataFolderNote(void);

// ---- Function tables ------------------------------------------------------------------

// Hands the kernel its program functions: a Tcl hash table of name ->
// address built for the call (OrlunImport), then deleted. Should the kernel
// have missed one of the eight, the program stops at once, naming it
// (shellMissingMember).
void applExportTable(void);

// Hands the interface library the plug-in function table (ToolsImport).
void applMakeToolsImport(void);

// ---- Start-up steps of the built-in tool tables and the plug-ins ----------------------
//
// Each answers 0, or 3 when the program cannot go on.

int applLoadIcons(void);        // 'IBMP': the icon table
int applLoadCursors(void);      // 'ICUR': the cursor table
int applRegisterTools(void);    // 'ITOO': the tool registry and the built-in tools
int applRegisterIOTools(void);  // 'IIOF': the native scene file tool, then the plug-ins
int applLoadScriptTools(void);  // 'IEXT': script tools, settings files, main and alert ids
int applInitTcl(void);          // 'ITCL': the main interpreter and "init.tcl"
int applInitWidgets(void);      // 'IWID': permanent widgets and default bindings
void applLoadPlugins(void);     // the plug-in libraries (called by 'IIOF')
void applFreePictures(void);    // quit: the pictures of the cursor and icon tables

// ---- The palette lists -------------------------------------------------------------------
//
// UTILS.LIS and VIEW.LIS: a line with the count, then two lines per button,
// the first holding the shortcut key as its first character ("0" for none),
// the second "name number number", the button made only when the first
// number is not 0 (the second is not used). WIDGETS.LIS: the count, then one
// tool name a line. Anything after "#" on a line, and carriage returns, are
// not read.

// One button of a list.
constexpr int APPL_LIST_NAME_MAX = 63;
struct ApplListButton {
  int32_t key;                          // the shortcut's character code, 0 none
  char name[APPL_LIST_NAME_MAX + 1];    // the tool's name
  int32_t made;                         // the first number (1 in WIDGETS.LIS)
};
typedef void (*ApplListFn)(const ApplListButton* button, void* data);

// Calls fn for each button of the list text that reads, in order, and
// answers how many it called it for. Only as many buttons as the count says
// are read, and no further than the text goes: a count that is not a number
// of 0 or more gives none; a button whose name line does not read (no name,
// a name longer than APPL_LIST_NAME_MAX, no first number) is passed over;
// a shortcut that is not a printable ASCII character counts as none.
int applReadPaletteList(const char* text, bool withKeys, ApplListFn fn, void* data);

#endif
