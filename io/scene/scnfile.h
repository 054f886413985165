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

// Writes an 'info' sub-block for each of shape's stamps not written yet, a
// 'ref ' to the first one for each stamp already written. The special
// forms go field by field: an attribute list, a material (its record, from
// the current window's library), the two unfolding forms; a stamp whose
// bytes hold no such form is left out, since the reader would refuse it.
void scnWriteStamps(ScnWriter* w, const GEN3D* shape);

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

// Stamp forms of their own in the file.
constexpr FourCC SCN_ATTR_CLASS = gkFourCC("attr");
constexpr FourCC SCN_ATTR_CODE = gkFourCC("tutu");
constexpr FourCC SCN_UNFOLD_CLASS = gkFourCC("unfd");
constexpr FourCC SCN_UNFOLD_PIECE = gkFourCC("info");  // int32 values
constexpr FourCC SCN_UNFOLD_MODEL = gkFourCC("modl");  // byte values
// An old light: a shape carrying it is replaced by a new default light.
constexpr FourCC SCN_OLD_LIGHT = gkFourCC("spot");

// An unfolding stamp in memory: first, count, the values and a zero word,
// little-endian like every stamp payload; the file holds all but the zero
// word.
constexpr int32_t SCN_UNFOLD_HEAD = 12;

// 'colr' (three bytes; the shape then has its own colour) and 'name' (the
// 20-byte field, which must hold its end).
bool scnReadColour(GEN3D* shape, ScnSpan* in);
bool scnReadName(GEN3D* shape, ScnSpan* in);

// Reads an 'info' payload into shape. A special form that fails its checks
// (an attribute of an unknown opcode or too large, a bad material record,
// counts the bytes do not hold) makes no stamp, and so does an empty one;
// either way true. False, the file damaged, when the stamp's own header or
// an opaque stamp's bytes run past the block. A stamp made is remembered
// under tagAt, the position of the sub-block's 'blok' tag.
bool scnReadInfo(ScnReader* r, GEN3D* shape, ScnSpan* in, size_t tagAt);

// Shares with shape the stamp an earlier 'info' made; an offset that names
// none is passed over. False when the offset cannot be read.
bool scnReadRef(ScnReader* r, GEN3D* shape, ScnSpan* in);

// A 'geom' header, read and checked: no count below 0, level and range
// words that fit an int32.
struct ScnGeomHeader {
  uint8_t open, curve, shown;
  int32_t nPoints, nEdges, nFaces, faceWords, nSubMeshes;
  int32_t word, level, range, word3;
};
bool scnGetGeomHeader(ScnSpan* in, ScnGeomHeader* h);

// A new facet or curve shape with the header's status bits and words, no
// geometry yet.
GEN3D* scnNewGeometry(const ScnGeomHeader& h);

// True when the shape's faces are nFaces faces, each a corner count k of at
// least 1 and k indices of its points, filling its face words exactly.
bool scnFacesFit(const GEN3D* shape);

// Reads a 'nurb' payload into a facet or curve shape (its curve bit says
// which form), checked by the kernel's validators. scnFindRanges then finds
// its discretisation counts from the facets it holds.
bool scnReadNurbs(GEN3D* shape, ScnSpan* in);
void scnFindRanges(GEN3D* shape);

// The reference point, which the file does not keep, and the box: a light's
// or a camera's position (set when read), a geometric shape's first point,
// a group's first member's.
void scnFinishShape(GEN3D* shape);

// Old files' combined geometry: combined holds the points, edges and faces
// of count sub-meshes one after the other, and in (right after the face
// words) holds their descriptions, then those of nested sub-meshes. Cuts
// the arrays, re-basing every index, and gives a new group of the
// sub-meshes (a nested one a group of its own) in *group. depth counts the
// groups around the combined shape. False, nothing kept, when a description
// fails, the counts run past the combined arrays, a re-based index falls
// outside its sub-mesh, or the groups would nest too deep.
bool scnReadCombined(ScnReader* r, ScnSpan* in, GEN3D* combined, int32_t count, int32_t depth,
                     GEN3D** group);

// Hands a combined group's kept-aside 'smoo' bytes (3 an edge) to its
// geometric members depth first, each taking its edges' share: a smoothed
// member without NURBS keeps its share, and one of level -1 is smoothed
// once (Lisser_forme) into level 0; every other member gets none and, when
// it holds no NURBS, level 0.
void scnSpreadSmoothing(GEN3D* group, const std::vector<uint8_t>& bytes);

// Replaces, in the tree, every shape that is not a group and carries an old
// light stamp by a new default light (New_SPOT3D (0)); the old record is
// freed. Returns the shape that now stands where shape stood.
GEN3D* scnReplaceOldLights(GEN3D* shape);

// Reads one shape's sub-blocks from in, up to and including its 'eof '.
// depth counts the groups around it (0 at the top level). True with *shape
// the new shape (null when no sub-block made one); false, *shape null and
// nothing kept, when a sub-block fails a check or the list ends before its
// 'eof '.
bool scnReadShape(ScnReader* r, ScnSpan* in, int32_t depth, GEN3D** shape);

// The bytes of the file at path, as far as a scene file can reach (INT32_MAX
// bytes); false when it cannot be opened or read.
bool scnReadWholeFile(const char* path, std::vector<uint8_t>* out);

#endif
