// scnfile.h -- the native scene file (".x"): its blocks, the writer's and
// the reader's per-call state, and the shapes' sub-blocks.
//
// The file is a tree of tagged blocks, every number in it a big-endian
// 32-bit word: 'ORLN' and a version, top-level blocks 'BLOK' (type, payload
// length, payload), and 'EOF '. A 'SHAP' block holds one shape as a list
// of sub-blocks 'blok' closed by 'eof '. Stamp payloads are copied as they
// stand (their own numbers are little-endian).
//
// Everything one read or one write needs lives in its ScnWriter or
// ScnReader, so a save may start while another runs (the crash save of a
// fatal error met in the middle of a save).
//
// The reader never trusts the bytes: every count, length and index is
// checked against the block that holds it, each block is read within its
// length and the reader goes on at the block's end, so a block it does not
// know, or one it finds where it has no use for it, is passed over whole. A
// block that fails a check makes the file damaged: what was read whole
// before it is kept, nothing of the failed block is.
//
// The scene file functions the core calls are in core/above/scenefile.h.
#ifndef IO_SCENE_SCNFILE_H
#define IO_SCENE_SCNFILE_H

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/above/scenefile.h"
#include "geomkern/gk_tempfile.h"
#include "geomkern/gk_types.h"

struct GEN3D;
struct STAMP;

// ---- Tags ---------------------------------------------------------------------

constexpr FourCC SCN_MAGIC = gkFourCC("ORLN");
constexpr int32_t SCN_VERSION = 1;
constexpr FourCC SCN_BLOCK = gkFourCC("BLOK");  // a top-level block
constexpr FourCC SCN_END = gkFourCC("EOF ");    // the file's end
constexpr FourCC SCN_SUB = gkFourCC("blok");    // a shape's sub-block
constexpr FourCC SCN_SHAPE_END = gkFourCC("eof ");

// Top-level types.
constexpr FourCC SCN_SHAP = gkFourCC("SHAP");
constexpr FourCC SCN_UNIT = gkFourCC("UNIT");
constexpr FourCC SCN_VIEW = gkFourCC("VIEW");
constexpr FourCC SCN_ORIG = gkFourCC("ORIG");
constexpr FourCC SCN_MEAS = gkFourCC("MEAS");

// Sub-block types.
constexpr FourCC SCN_GRUP = gkFourCC("grup");
constexpr FourCC SCN_GEOM = gkFourCC("geom");
constexpr FourCC SCN_CAME = gkFourCC("came");
constexpr FourCC SCN_SPOT = gkFourCC("spot");
constexpr FourCC SCN_COLR = gkFourCC("colr");
constexpr FourCC SCN_NAME = gkFourCC("name");
constexpr FourCC SCN_INFO = gkFourCC("info");
constexpr FourCC SCN_REF = gkFourCC("ref ");
constexpr FourCC SCN_NURB = gkFourCC("nurb");
constexpr FourCC SCN_SMOO = gkFourCC("smoo");
constexpr FourCC SCN_CASS = gkFourCC("cass");
constexpr FourCC SCN_MATX = gkFourCC("matx");

// Fixed payload sizes.
constexpr int32_t SCN_GEOM_HEADER = 39;
constexpr int32_t SCN_POINT_SIZE = 16;  // a point and a word written 0
constexpr int32_t SCN_LIGHT_SIZE = 60;
constexpr int32_t SCN_CAMERA_SIZE = 36;
constexpr int32_t SCN_NAME_SIZE = 20;
constexpr int32_t SCN_MATRIX_SIZE = 60;

// The writer's open blocks: one top-level block, eight nested groups and
// the innermost sub-block. So groups nest 8 deep at most (a top-level group
// is the first level), and the reader takes no deeper nesting either.
constexpr int32_t SCN_STACK_MAX = 10;
constexpr int32_t SCN_GROUP_DEPTH_MAX = 8;

// Catalogue messages (NEWMSG).
constexpr int32_t SCN_MSG_DAMAGED = 54;   // "Cannot open file used with the filter"
constexpr int32_t SCN_MSG_LOADING = 148;  // "Load file..."
constexpr int32_t SCN_MSG_WRITING = 265;  // "Writing Orlun file format"

// ---- Writing ----------------------------------------------------------------------

// One save. The bytes go to a temporary file beside the target; those an
// open block may still change are held back in bytes until no block is
// open, so closing a block writes its length in memory.
struct ScnWriter {
  GkTempFile out;
  std::vector<uint8_t> bytes;  // written since the last flush
  int64_t flushed = 0;         // file bytes before bytes[0]
  int32_t open[SCN_STACK_MAX] = {};  // file positions after each open length
  int32_t depth = 0;
  bool failed = false;         // a write error, a block too deep or too long
  // Each stamp written whole, by record, with the file position of its
  // 'info' sub-block's tag: a later shape sharing it gets a 'ref '.
  std::unordered_map<const STAMP*, int32_t> stamps;
};

// The file position of the next byte.
int64_t scnTell(const ScnWriter* w);

// Big-endian fields.
void scnPutInt(ScnWriter* w, int32_t v);
void scnPutCode(ScnWriter* w, FourCC code);
void scnPutFloat(ScnWriter* w, float v);
void scnPutPoint(ScnWriter* w, POINT3D p);
void scnPutBytes(ScnWriter* w, const void* data, size_t n);

// Writes tag, type and a zero length and remembers where the payload
// starts. False, the writer failed and nothing written, when SCN_STACK_MAX
// blocks are open already.
bool scnOpenBlock(ScnWriter* w, FourCC tag, FourCC type);

// Writes the length of the innermost open block (the bytes since its
// open); nothing when none is open. A payload past INT32_MAX fails the
// writer.
void scnCloseBlock(ScnWriter* w);

// Hands the bytes held back to the file, when no block is open and at least
// minimum bytes wait.
void scnFlush(ScnWriter* w, size_t minimum);

// Writes shape's sub-blocks and its 'eof ' (its members first, inside its
// 'grup', for a group); nothing for a shape of none of the five kinds
// (group, light, camera, facets, curve). Failures are left in w->failed.
void scnWriteShape(ScnWriter* w, const GEN3D* shape);

// The deepest group nesting of shape: 0 for a shape that is not a group, 1
// for a group of no group, and so on. Members of none of the five kinds are
// left out, as the writer leaves them out.
int32_t scnGroupDepth(const GEN3D* shape);

// ---- Reading ------------------------------------------------------------------------

// A stretch of the bytes being read: the reads take from pos and never go
// at or past end.
struct ScnSpan {
  const uint8_t* data;  // the whole file
  size_t pos;           // file offset of the next byte
  size_t end;
  size_t left() const { return end - pos; }
};

// Big-endian fields. False, nothing taken, when the span holds too few
// bytes.
bool scnGetInt(ScnSpan* in, int32_t* v);
bool scnGetCode(ScnSpan* in, FourCC* code);
bool scnGetFloat(ScnSpan* in, float* v);
bool scnGetPoint(ScnSpan* in, POINT3D* p);
bool scnGetBytes(ScnSpan* in, void* out, size_t n);

// Reads a block's type and length after its tag: the payload becomes its
// own span and in goes on past it. False when the type or length cannot be
// read, or the length is negative or runs past the span.
bool scnGetBlock(ScnSpan* in, FourCC* type, ScnSpan* payload);

// One read: the stamps made so far, by the file position of the 'info'
// sub-block's tag, for the 'ref ' sub-blocks that follow. The reader holds
// a reference to each (released by scnReaderRelease), so a stamp outlives
// a shape freed after a damaged block.
struct ScnReader {
  std::unordered_map<int32_t, STAMP*> stamps;
};

void scnReaderRelease(ScnReader* r);

// Reads one shape's sub-blocks from in, up to and including its 'eof '.
// depth counts the groups around it (0 at the top level). True with *shape
// the new shape (null when no sub-block made one); false, *shape null and
// nothing kept, when a sub-block fails a check or the list ends before its
// 'eof '.
bool scnReadShape(ScnReader* r, ScnSpan* in, int32_t depth, GEN3D** shape);

#endif
