// render.h -- what the core calls of the render data model (render/).
//
// Defined in render/rendu.cpp. The core only declares here what it calls.
#ifndef CORE_ABOVE_RENDER_H
#define CORE_ABOVE_RENDER_H

struct RenduRecord;

// A window's render record (its render settings and material library),
// subscribed to the current window's scene changes; renduFreeRecord ends
// the subscription and frees the record with all it holds.
RenduRecord* renduNewRecord(void);
void renduFreeRecord(RenduRecord* record);
// Runs a library script of the data folder ("shaders.tcl", "colormap.tcl")
// for the current window; false when it did not run.
bool renduRunLibraryScript(int unused, const char* script);

#endif
