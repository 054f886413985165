// render.h -- what the core calls of the render data model (render/): a
// window's render record and its library scripts, and the render entries of
// the plug-in function table.
//
// Defined in render/: the record in rendu.cpp, the library scripts in
// rendu_library.cpp, the materials in rendu_material.cpp and rendu_stamp.cpp,
// the accessors in render_access.cpp. The core only declares here what it
// calls.
#ifndef CORE_ABOVE_RENDER_H
#define CORE_ABOVE_RENDER_H

#include <cstdint>

struct GEN3D;
struct RenduMaterial;
struct RenduRecord;
struct view;

// ---- The record and its library ------------------------------------------------

// A window's render record (its render settings and material library),
// subscribed to the current window's scene changes; renduFreeRecord ends
// the subscription and frees the record with all it holds.
RenduRecord* renduNewRecord(void);
void renduFreeRecord(RenduRecord* record);

// Runs a library script of the macros folder ("shaders.tcl", "colormap.tcl")
// in a fresh interpreter with the program's commands, outside every memory
// pool; its commands fill the current window's record, which record must be.
// True when it ran to its end. On an error (a missing file is one) what the
// script made so far stays, and the interpreter's text is shown in an alert.
// False, and nothing run, for a null record or file name.
bool renduRunLibraryScript(RenduRecord* record, const char* file);

// ---- Materials (also entries of the plug-in function table) ---------------------------

// A new material with the defaults, named "Untitled%d" after a program-wide
// counter, pushed at the head of the record's list when a record is given.
RenduMaterial* rendu_nouvelle_matiere(RenduRecord* record);
// Frees the material with its layers, unlinking it first when a record is
// given. Null is ignored.
void rendu_libere_matiere(RenduRecord* record, RenduMaterial* material);
// The material of the record that the shape's material stamp names, or null
// (no stamp, a stamp that is not a name, no material of that name).
RenduMaterial* rendu_cherche_matiere(const GEN3D* shape, RenduRecord* record);

// ---- Accessors of the plug-in function table ---------------------------------------------

// A colour of three floats (0 to 1) to three bytes, each times 255 truncated
// (values outside 0 to 1 are held to them, one that is not a number gives 0),
// and back, each byte divided by 255.
void orlColorToColorRec(const float colour[3], uint8_t rec[3]);
void orlColorRecToColor(const uint8_t rec[3], float colour[3]);

// The cone angle of a light or the field of a camera, in radians: twice the
// angle at the position between the aim point and the aperture point; 0 for
// a shape of another kind.
double Get_angle_SPOT3D(const GEN3D* light);
double Get_angle_CAMERA3D(const GEN3D* camera);
// Moves the aperture point so that the angle becomes the given one, its half
// held between 0.1 and pi / 2 - 0.1; it stays in the plane of position, aim
// and aperture (any plane through the aim line when the aperture is on that
// line). Nothing when the position is on the aim point, or for a shape of
// another kind.
void Set_angle_SPOT3D(GEN3D* light, double angle);
void Set_angle_CAMERA3D(GEN3D* camera, double angle);

// The view a render of the current window uses: the view of the scene camera
// whose key word the render record's camera_id holds (eye, target, an up
// vector from the aperture, perspective, the camera's angle, cameraWord its
// check-in date), or else the current view, the record's camera_id then
// becoming 0.
void Get_current_view(view* out);

// New arrays (in the current pool) of every camera or light shape inside
// the given shapes, groups walked to any depth; for null, of the current
// window's shown scene and then its hidden one. Null when there is none.
GEN3D** Get_cameras(GEN3D** shapes);
GEN3D** Get_lights(GEN3D** shapes);

#endif
