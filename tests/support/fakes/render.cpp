// render.cpp -- the fake of the render data model: each function forwards to its member.
#include "support/fakes/render.h"

#include "core/above/render.h"
#include "support/fakes/fakes.h"

namespace {

// Lets tests stand in for the render records, materials, colour conversion, view and camera or
// light queries through one record of callables. Results are handed back unchanged, and output
// arrays or structures are written only if the member does so. The record is shared by all callers
// in the program, so an override lasts until it is replaced or fakesReset runs.
FakeRender gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeRender{}; });

}  // namespace

FakeRender& fakeRender() {
  (void)kRegistered;
  return gFake;
}

RenduRecord* renduNewRecord(void) { return gFake.renduNewRecord(); }
void renduFreeRecord(RenduRecord* record) { gFake.renduFreeRecord(record); }
bool renduRunLibraryScript(RenduRecord* record, const char* file) {
  return gFake.renduRunLibraryScript(record, file);
}
RenduMaterial* rendu_nouvelle_matiere(RenduRecord* record) {
  return gFake.rendu_nouvelle_matiere(record);
}
void rendu_libere_matiere(RenduRecord* record, RenduMaterial* material) {
  gFake.rendu_libere_matiere(record, material);
}
// The shape comes first here and the record second, unlike the other material calls; an override
// must take them in that order.
RenduMaterial* rendu_cherche_matiere(const GEN3D* shape, RenduRecord* record) {
  return gFake.rendu_cherche_matiere(shape, record);
}
void orlColorToColorRec(const float colour[3], uint8_t rec[3]) {
  gFake.orlColorToColorRec(colour, rec);
}
void orlColorRecToColor(const uint8_t rec[3], float colour[3]) {
  gFake.orlColorRecToColor(rec, colour);
}
double Get_angle_SPOT3D(const GEN3D* light) { return gFake.Get_angle_SPOT3D(light); }
double Get_angle_CAMERA3D(const GEN3D* camera) { return gFake.Get_angle_CAMERA3D(camera); }
void Set_angle_SPOT3D(GEN3D* light, double angle) { gFake.Set_angle_SPOT3D(light, angle); }
void Set_angle_CAMERA3D(GEN3D* camera, double angle) { gFake.Set_angle_CAMERA3D(camera, angle); }
void Get_current_view(view* out) { gFake.Get_current_view(out); }
GEN3D** Get_cameras(GEN3D** shapes) { return gFake.Get_cameras(shapes); }
GEN3D** Get_lights(GEN3D** shapes) { return gFake.Get_lights(shapes); }
