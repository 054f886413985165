// measure.h -- what the core and the scene files use of the measurement
// notes (tools/): the note record and the calls on a window's list.
//
// Defined in tools/model/measnotes.cpp. The core only declares here what it
// and the modules beside it call; the record lives here because the scene
// file reader and writer (io/) read and build notes, and io/ is below tools/.
#ifndef CORE_ABOVE_MEASURE_H
#define CORE_ABOVE_MEASURE_H

#include <cstdint>

#include "geomkern/gk_types.h"

// A picked point: where it was, the key word of the shape it was picked on
// (-1 when the pick found no shape vertex) and the vertex's index there.
struct MeasurePoint {
  POINT3D point;
  int32_t date;
  int32_t index;
};

// The data parts, by note kind.
struct MeasureDistance {  // kind 0
  MeasurePoint first;
  MeasurePoint second;
  POINT3D lineStart;  // the dimension line's ends
  POINT3D lineEnd;
};
struct MeasureAngle {  // kind 1
  MeasurePoint first;  // end of the first arm
  MeasurePoint apex;
  MeasurePoint second;  // end of the second arm
  POINT3D arcStart;     // the arc's ends on the two arms
  POINT3D arcEnd;
};
struct MeasureInfo {  // kind 2
  MeasurePoint anchor;  // a vertex of the measured shape
  POINT3D label;        // where the texts stand
  float area;
  float circumference;
  float volume;
};

static_assert(sizeof(MeasurePoint) == 20 && sizeof(MeasureDistance) == 64 &&
                  sizeof(MeasureAngle) == 84 && sizeof(MeasureInfo) == 44,
              "the note data parts are packed");

// Note kinds.
enum : int32_t { MEAS_DISTANCE = 0, MEAS_ANGLE = 1, MEAS_INFO = 2 };

// One note: this header, then its data part of size bytes in the same
// block (measNoteData). The window's list (WindowRec::measureNotes) runs
// from the newest note through next and owns its notes.
struct MeasureNote {
  int32_t size;   // bytes of the data part: 64, 84 or 44 by kind
  int32_t kind;   // MEAS_DISTANCE, MEAS_ANGLE, MEAS_INFO
  int32_t mode;   // distance: 0 along V, 1 along U, 2 in 3D; else 2
  int32_t plane;  // the window's view-plane kind when made (4, 5, 6)
  uint8_t front;  // the window's front flag when made
  int32_t flag;   // 1 once a shape or vertex it measures is gone
  MeasureNote* next;  // the next (older) note
  int32_t id;     // serial number
};

// The data part that follows a note's header.
inline uint8_t* measNoteData(MeasureNote* note) { return reinterpret_cast<uint8_t*>(note + 1); }
inline const uint8_t* measNoteData(const MeasureNote* note) {
  return reinterpret_cast<const uint8_t*>(note + 1);
}

// A new note of the current window: header's size, kind, mode, plane, front
// and flag and size bytes of data copied, flag 0, the next serial number,
// pushed at the head of the list. Returns it.
MeasureNote* measAddNote(const MeasureNote* header, const void* data);
// Draws the current window's notes into the running print job.
void measDrawNotes(void);
// Frees the current window's notes (the window is closing).
void measFreeNotes(void);

#endif
