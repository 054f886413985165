// menufiles.h -- the menu commands that run a file dialog: File Open,
// Merge, Save and Save as, Import and Export, a macro file, a movie.
//
// The dialogs are the shell's file chooser (core/shell.h). A chosen path
// reaches a tool only as an option value, and script text only as a quoted
// Tcl list element. A web address ("http:" or "https:", in any case) is
// fetched through the catalogue's cache into its temporary file, which is
// opened instead; a fetch that fails, or an address no import tool takes,
// shows the alert "Cannot open file used with the filter". A cancelled
// dialog does nothing.
#ifndef UI_SHELL_MENUFILES_H
#define UI_SHELL_MENUFILES_H

// The message of the alert of an open that finds no file or no tool.
constexpr int MENU_MSG_CANNOT_OPEN = 54 * 256 + 3;

// Open (merge false) or Merge: a file of one of the import tools, queued as
// that tool's script command with "-open" (and "-merge"); opening goes to a
// new document window unless the current one is empty.
void menuOpenFile(bool merge);

// Save into the window's file through the native scene tool (saveAs false,
// and the window has a file); otherwise a name and an export tool (not a
// print driver) are asked for.
void menuSaveFile(bool saveAs);

// Import (entry item - 1 of the Import list, a file of its kind) or Export
// (entry item - 1 of the Export list: a name for an export tool, nothing
// for a print driver).
void menuImportExport(int item, bool import);

// A movie file played by the system's movie player; when the player cannot
// be started, an alert says so.
void menuViewAnimation(void);

// A macro file of the macros folder, queued as a macro.
void menuOpenMacro(void);

#endif
