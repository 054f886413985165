// measnotes.h -- the measurement notes of a document window: distances with
// their dimension lines, angles with their arcs, and the area, circumference
// and volume of a shape with a leader line.
//
// Each window keeps its notes in WindowRec::measureNotes, newest first; the
// list owns them. A note is one block outside every memory pool (AllocSafe):
// the header below followed by its data part, a MeasureDistance,
// MeasureAngle or MeasureInfo as `kind` says, `size` bytes of it. The data
// parts are packed as the scene file stores them, so a reader or a writer
// may copy them as they stand. A note is never copied by value: only
// offsetof(MeasureNote, data) + size bytes of it exist (measCopyNote copies
// one).
//
// A note remembers the shape vertex each of its points was picked on (the
// shape's key word and the vertex's occurrence index) and follows the
// vertex when measRefreshNotes runs; when the shape or the vertex is gone
// the note is marked stale and kept. A point picked in empty space (date -1)
// stays where it is and never makes its note stale.
//
// Every function works on the current window (gWindow) and does nothing (or
// answers null or false) without one. Notes are drawn in the current view
// in XOR, so drawing one twice erases it, or into the running print job's
// display list while one runs (printInfos set).
#ifndef MEAS_MEASNOTES_H
#define MEAS_MEASNOTES_H

#include <cstddef>
#include <cstdint>

#include "core/above/measure.h"  // measDrawNotes, measFreeNotes
#include "geomkern/gk_types.h"

// A picked point: where it was picked, and the shape vertex it follows.
struct MeasurePoint {
  POINT3D point;  // the world position
  int32_t date;   // the picked shape's key word (dataGetShapeByDate); -1:
                  // picked in empty space, a fixed point
  int32_t index;  // the vertex's index among the shape's occurrence points
};

struct MeasureDistance {
  MeasurePoint first, second;  // the points measured
  POINT3D lineStart, lineEnd;  // the dimension line's ends
};

struct MeasureAngle {
  MeasurePoint first;   // the end of the first arm
  MeasurePoint apex;
  MeasurePoint second;  // the end of the second arm
  POINT3D arcStart;     // the arc's end on the first arm
  POINT3D arcEnd;       // the arc's end on the second arm
};

struct MeasureInfo {
  MeasurePoint anchor;  // a vertex of the measured shape
  POINT3D label;        // where the texts stand
  float area, circumference, volume;  // world units
};

static_assert(sizeof(MeasurePoint) == 20, "a picked point is 20 bytes in files");
static_assert(sizeof(MeasureDistance) == 64, "a distance's data is 64 bytes in files");
static_assert(sizeof(MeasureAngle) == 84, "an angle's data is 84 bytes in files");
static_assert(sizeof(MeasureInfo) == 44, "a shape information's data is 44 bytes in files");
static_assert(offsetof(MeasureDistance, lineEnd) == 52 && offsetof(MeasureAngle, arcEnd) == 72 &&
                  offsetof(MeasureInfo, area) == 32,
              "the data parts are packed");

// Kinds.
enum { MEAS_DISTANCE = 0, MEAS_ANGLE = 1, MEAS_INFO = 2 };
// Modes of a distance note; angle and information notes have mode 2.
enum {
  MEAS_MODE_V = 0,   // the difference along the view plane's V axis
  MEAS_MODE_U = 1,   // the difference along its U axis
  MEAS_MODE_3D = 2,  // the true distance
};

struct MeasureNote {
  int32_t size;   // bytes of the data part: 64, 84 or 44 by kind
  int32_t kind;
  int32_t mode;
  int32_t plane;  // the window's plane code when the note was made
  uint8_t front;  // its front flag then
  int32_t flag;   // 1 when stale: a shape or vertex measured is gone
  MeasureNote* next;  // the next older note of the window
  int32_t id;
  union {
    MeasureDistance distance;
    MeasureAngle angle;
    MeasureInfo info;
  } data;  // only `size` bytes of it exist
};

// The data part's bytes, as files store them.
inline uint8_t* measNoteData(MeasureNote* note) { return reinterpret_cast<uint8_t*>(&note->data); }
inline const uint8_t* measNoteData(const MeasureNote* note) {
  return reinterpret_cast<const uint8_t*>(&note->data);
}

// The size of a kind's data part: 64, 84 or 44; 0 for another kind.
int32_t measDataSize(int32_t kind);

// A new note of the current window, at the head of its list: the header's
// size, kind, mode, plane and front and size bytes of data are copied; flag
// becomes 0 and id the next number of the program-wide counter (never
// reset; notes read from a file get new ones too). Null, and nothing added,
// without a window, without data, or when the header's size is not its
// kind's (measDataSize).
MeasureNote* measAddNote(const MeasureNote* header, const void* data);

// Unlinks the note from the current window's list and frees it; a note
// that is not in the list is left alone.
void measRemoveNote(MeasureNote* note);

// The current window's note of that id, or null.
MeasureNote* measFindNote(int32_t id);

// A copy of the note, header and data, in a new block outside every pool
// (FreeSafe frees it); not linked (next is null). Null for null.
MeasureNote* measCopyNote(const MeasureNote* note);

// Draws one note by its kind in XOR (write mode 6), then sets write mode 3.
void measDrawNote(const MeasureNote* note);

// The angle figure of an angle note (or of the measure tool's feedback):
// both arms from vertex, the arc about vertex between arcStart and arcEnd
// with an arrow at each end, and the signed angle's text, in colour 9. The
// angle's sign says which way the arc turns in its axis plane.
void measDrawAngle(POINT3D first, POINT3D vertex, POINT3D second, POINT3D arcStart,
                   POINT3D arcEnd);

// An arrow head at tip, pointing from `from` to tip, in colour index color:
// two sides turned an eighth of a turn either way from the line and their
// base, 8 pixels long (scaled by the driver's resolution / 72 while
// printing). Nothing when the two project less than a pixel apart.
void measDrawArrow(int color, POINT3D from, POINT3D tip);

// The note whose handle points project nearest to the view pixel (x, y):
// a distance note's two points and line ends, an angle note's arc ends, an
// information note's anchor and label. Among notes at the same distance
// the newest; there is no distance limit, so null only without notes.
MeasureNote* measFindNearestNote(int32_t x, int32_t y);

// Brings every note of the current window up to date with its shapes:
// points follow their vertices, the lines and labels move with them (a
// distance along an axis keeps its dimension line parallel to it), the arc
// ends keep their place along the arms, information notes recompute their
// measures; `flag` says whether the note is stale.
void measRefreshNotes(void);

// True when a note of the current window is stale; the stale notes as a
// new kernel array (current pool), null when none.
bool measHasStaleNotes(void);
MeasureNote** measGetStaleNotes(void);

#endif
