// data_priv.h -- what the files of the scene shape registry share: its
// modes, the pool rule, the regime and the calls into the view.
#ifndef CORE_DATA_PRIV_H
#define CORE_DATA_PRIV_H

#include <cstdint>
#include <vector>

#include "core/ctxtmgr.h"

struct GEN3D;
struct GarbyPool;

// The registry's modes, all false at rest:
// - discard: a check-out drops the shape from the running context's new
//   shapes instead of recording it as removed;
// - quietCurrent: a check-in or show does not make the shape current;
// - noRedraw: nothing is drawn or erased, the marker is left alone;
// - noUndo: nothing is recorded (the undo callbacks replay a step).
struct DataModes {
  bool discard;
  bool quietCurrent;
  bool noRedraw;
  bool noUndo;
};
extern DataModes dataModes;

// Sets one mode for a scope and gives it back the value it found, so that
// nested forms keep an outer caller's mode and an interruption leaves
// nothing switched on.
struct DataModeScope {
  bool* flag;
  bool saved;
  DataModeScope(bool& f, bool on) : flag(&f), saved(f) { f = on; }
  ~DataModeScope() { *flag = saved; }
  DataModeScope(const DataModeScope&) = delete;
  DataModeScope& operator=(const DataModeScope&) = delete;
};

// While a sub-context runs and no callback is being called, the top
// context's pool is current for the time of an operation, so that what the
// kernel allocates for the shape belongs to that context.
struct DataPoolScope {
  bool set;
  GarbyPool* saved;
  DataPoolScope();
  ~DataPoolScope();
  DataPoolScope(const DataPoolScope&) = delete;
  DataPoolScope& operator=(const DataPoolScope&) = delete;
};

// Top level: only the base context runs (or none).
bool dataTopLevel(void);
// The running context: the target context, else the top one.
ToolContext* dataRunningContext(void);
// True when the shape is an entry of the current window's scene array.
bool dataInScene(const GEN3D* shape);
// Raises "Data base conflict"; returns only when no guard is active.
void dataConflict(void);

// The view: the current shape, the drawing and the colour scales of the
// user interface (core/above/picking.h, drawing.h, colors.h).
void dataSetCurrent(GEN3D* shape);
void dataDraw(GEN3D* shape);
void dataErase(GEN3D* shape);
void dataAssignColor(GEN3D* shape);
void dataReleaseColor(GEN3D* shape);

// One step of the scene history naming the ids checked in (added) and out
// (removed); false when the window has no history to keep it.
bool dataRecordStep(const std::vector<int32_t>& added, const std::vector<int32_t>& removed);

// Gives every record of to's tree the key word and check-in date of its
// counterpart in from's tree (the two trees walked in parallel).
void dataCopyIdentity(GEN3D* to, const GEN3D* from);

// A copy of a null-terminated array, so that a walk survives changes to it.
std::vector<GEN3D*> dataListOf(GEN3D** shapes);

// The check-in and check-out themselves; the check-out answers whether the
// shape left the scene (false after a conflict) and, in recorded, whether
// a step of the scene history now names it.
void dataCheckIn(GEN3D* shape);
bool dataCheckOut(GEN3D* shape, bool* recorded = nullptr);

#endif
