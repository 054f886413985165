// print.h -- what the core calls of the print display list (render/).
//
// Defined in render/printlist.cpp. The core only declares here what it
// calls.
#ifndef CORE_ABOVE_PRINT_H
#define CORE_ABOVE_PRINT_H

struct GEN3D;
struct PrintInfos;

// True while a print job is open.
bool printJobOpen(void);
// 'PRST': makes the job record; true when a job was made.
bool printNewInfos(void);
// 'PREN' and an abort: frees the job.
void printFreeInfos(void);
// Adds a projected shape to the job's display list.
void* printAddShape(PrintInfos* job, GEN3D* shape);

#endif
