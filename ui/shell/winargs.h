// winargs.h -- the program's command line as the application manager reads
// it: an argument array whose first entry is "ORLUN".
//
// Windows hands the program one line of text. It is split here at blanks,
// with double quotes keeping a path with blanks in one argument (the file
// association passes "-f" and a quoted path). Only file arguments are turned
// into the program's path form; options and their values stay as typed.
#ifndef UI_SHELL_WINARGS_H
#define UI_SHELL_WINARGS_H

// What an argument after the first is, read the way the application
// manager reads the command line: a text that does not begin with "-" names
// a file; "-f" takes the next argument as a file, "-T" and "-r" take it as a
// value; any other option stands alone.
enum { WIN_ARG_OPTION = 0, WIN_ARG_VALUE = 1, WIN_ARG_FILE = 2 };

// Splits commandLine into *args, a kernel growable array of AllocSafe
// strings (entry 0 a copy of "ORLUN"), and sets *count to the number of
// entries. Blanks (spaces and tabs) separate arguments, and a run of them
// counts as one; a double quote starts or ends a quoted stretch in which
// blanks belong to the argument (the quotes themselves are dropped, and ""
// gives an empty argument). File arguments are converted with
// MsDOSPath2UnixPath; one that cannot be converted is kept as typed. A null
// or blank line gives the count 1. Free the result with winFreeArguments.
void winSplitCommandLine(const char* commandLine, int* count, char*** args);

// Frees the strings of the array and the array. Null is accepted.
void winFreeArguments(char** args);

// The kind of args[index] (index 1 to count - 1) by the rules above.
int winArgumentKind(int count, char* const* args, int index);

// The index of the file the application manager would open (the last file
// named), or -1 when none is named.
int winLastFileArgument(int count, char* const* args);

#endif
