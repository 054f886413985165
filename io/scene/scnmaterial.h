// scnmaterial.h -- material records and material files (".xsh").
//
// A material travels in a material record: inside a scene file as the data
// of a material stamp, and alone in a material file ('OLSH', its version,
// one 'BLOK' 'SHAD' holding the record, 'EOF '). Numbers are big-endian
// 32-bit words, floats their IEEE bits; a name is its length and its
// bytes, without end.
//
// A record read joins a window's material library: an equal material of
// the same name already there is kept and the one read dropped; otherwise
// the one read stays under a name no other material bears.
#ifndef IO_SCENE_SCNMATERIAL_H
#define IO_SCENE_SCNMATERIAL_H

#include <cstdint>

#include "io/scene/scnfile.h"

struct RenduRecord;

// Record kinds, the first word of a record.
constexpr int32_t SCN_MAT_NAME_ONLY = -1245;  // the library lacked the material
constexpr int32_t SCN_MAT_OLD = -1246;        // an older layout, read only
constexpr int32_t SCN_MAT_FULL = -1247;
// Written after each texture of a full record.
constexpr int32_t SCN_MAT_TEXTURE_END = -1248;

constexpr FourCC SCN_MAT_MAGIC = gkFourCC("OLSH");
constexpr int32_t SCN_MAT_VERSION = 1;
constexpr FourCC SCN_SHAD = gkFourCC("SHAD");

// Writes the record of library's material called name: a full record, or
// the name alone when the library (which may be null) has no such
// material.
void scnWriteMaterial(ScnWriter* w, RenduRecord* library, const char* name);

// Reads a record from in into library. A name-only record gives its name
// and leaves the library alone; a full or old record is checked whole
// (lengths and counts against the bytes, names cut to their fields, colour
// maps of at most 256 entries, texture kinds 1 to 16, layer kinds 0 and 1)
// and then joins the library. Returns the name of the material that stands
// for it (a new heap text, FreeSafe), or null, the library unchanged, for
// a record of another kind or one that fails a check. Without a library a
// full record gives its name alone.
char* scnReadMaterial(ScnSpan* in, RenduRecord* library);

// Writes the material file of the current window's material called name to
// path, through a temporary file beside it renamed over path only when all
// of it was written. False, path left as it was, when the file cannot be
// made or written.
bool scnWriteMaterialFile(const char* name, const char* path);

// Reads the material file at path into the current window's library: the
// name of the last material its 'SHAD' blocks gave (a new heap text,
// FreeSafe), or null when the file cannot be read, is not a material file
// or gives no material.
char* scnReadMaterialFile(const char* path);

#endif
