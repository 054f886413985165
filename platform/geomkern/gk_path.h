// gk_path.h -- paths between the program's form and the Windows form, and
// the extension of a file name.
//
// The program holds paths in Unix form ("/" separated) and hands them to
// stdio and Tcl as they are. Conversion to and from the Windows form goes
// through a hook the shell installs at start (Wine's own conversion in the
// program); without one, a string-only conversion maps drive Z: to "/" and
// swaps the separators.
#ifndef GEOMKERN_GK_PATH_H
#define GEOMKERN_GK_PATH_H

// A conversion writes at most outSize bytes into out, always terminated, and
// returns false when it cannot convert (out is then empty).
typedef bool (*GkPathConvert)(const char* in, char* out, int outSize);

// Installs the shell's conversions; a null member restores the string-only
// default for that direction.
void gkSetPathHook(bool (*toUnix)(const char* dos, char* out, int outSize),
                   bool (*toDos)(const char* unixPath, char* out, int outSize));

// The string-only defaults: "Z:\a\b" <-> "/a/b"; any other path only has its
// separators swapped ("C:\a" -> "C:/a", "a/b" -> "a\b").
bool gkDefaultToUnix(const char* dos, char* out, int outSize);
bool gkDefaultToDos(const char* unixPath, char* out, int outSize);

// Converts the Windows path held in path (a buffer of pathSize bytes) to
// Unix form in place. A path that already starts with "/" is kept as it
// stands. False, with path unchanged, when the conversion fails or the
// result does not fit.
bool MsDOSPath2UnixPath(char* path, int pathSize);

// Writes the Windows form of unixPath into out (outSize bytes, always
// terminated; out may be the same buffer as unixPath). A path that already
// starts with a drive ("C:") is copied as it stands. False when the
// conversion fails or the result does not fit: out is then empty, or
// unchanged when it is unixPath itself.
bool UnixPath2MsDOSPath(const char* unixPath, char* out, int outSize);

// File-type codes of extensions (compared without case).
enum {
  GK_FILETYPE_OTHER = 0,
  GK_FILETYPE_SCENE = 1,     // ".x"
  GK_FILETYPE_MATERIAL = 2,  // ".xsh"
  GK_FILETYPE_SCRIPT = 6,    // ".tcl", ".hlp": scripts, help and macro files
  GK_FILETYPE_LIBRARY = 25,  // ".dll"
};

// Splits off the extension of the file name at the end of path: the text
// from the last "." of the name (after the last "/" or "\"), unless that dot
// starts the name (".profile" has none). Returns its file-type code; writes
// the extension with its "." into ext (extSize bytes, cut when longer, empty
// when there is none) and, into cut, the index where it starts (the length
// of path when there is none). ext and cut may be null.
int Get_extension(const char* path, char* ext, int extSize, int* cut);

// The file-name part of path: what follows its last "/" (or "\"); the whole
// path when it has none, "" when it ends in one. Points into path; "" for
// null. ioGetFileFromPath is the same function.
const char* ReductFileName(const char* path);
const char* ioGetFileFromPath(const char* path);

// Writes the folder part of path, up to and with its last "/" (or "\"),
// into out (outSize bytes, always terminated): "/a/b/" for "/a/b/c.x" and for
// "/a/b/", "" for a bare name. False, out empty, when it does not fit.
bool ioGetPathFromFile(const char* path, char* out, int outSize);

// Writes the parent of the folder path (with or without its final "/") into
// out, ending in "/". "." and ".." parts are resolved by name, not on the
// disk: the parent of "/a/b/../c/" is "/a/". Empty when there is none: for a
// root ("/", "C:/"), a relative folder of one part, or null. False, out
// empty, when it does not fit.
bool ioGetPreviousDirectory(const char* path, char* out, int outSize);

// The file-type code of an extension (".x" or "x"), compared without case.
int ioExtToFiletype(const char* ext);

#endif
