// render.h -- the fake of the render data model (core/above/render.h).
#ifndef TESTS_SUPPORT_FAKES_RENDER_H
#define TESTS_SUPPORT_FAKES_RENDER_H

#include <cstdint>
#include <functional>

// Defines the replaceable behaviour behind the render data model, with defaults that describe an
// empty one: no records, materials, cameras or lights. Code that asks for any of these must
// therefore cope with null unless the test supplies an object. The types are used only through
// pointers, so forward declarations suffice.
struct GEN3D;
struct RenduMaterial;
struct RenduRecord;
struct view;

struct FakeRender {
  std::function<RenduRecord*()> renduNewRecord = []() { return nullptr; };
  std::function<void(RenduRecord*)> renduFreeRecord = [](RenduRecord*) {};
  std::function<bool(RenduRecord*, const char*)> renduRunLibraryScript =
      [](RenduRecord*, const char*) { return false; };
  std::function<RenduMaterial*(RenduRecord*)> rendu_nouvelle_matiere = [](RenduRecord*) {
    return nullptr;
  };
  std::function<void(RenduRecord*, RenduMaterial*)> rendu_libere_matiere =
      [](RenduRecord*, RenduMaterial*) {};
  std::function<RenduMaterial*(const GEN3D*, RenduRecord*)> rendu_cherche_matiere =
      [](const GEN3D*, RenduRecord*) { return nullptr; };
  // Leaves the destination as it was, so a caller that reads the converted colour sees its own
  // earlier bytes; a test that checks colours must set this member. The reverse conversion behaves
  // alike.
  std::function<void(const float*, uint8_t*)> orlColorToColorRec = [](const float*, uint8_t*) {};
  std::function<void(const uint8_t*, float*)> orlColorRecToColor = [](const uint8_t*, float*) {};
  std::function<double(const GEN3D*)> Get_angle_SPOT3D = [](const GEN3D*) { return 0.0; };
  std::function<double(const GEN3D*)> Get_angle_CAMERA3D = [](const GEN3D*) { return 0.0; };
  std::function<void(GEN3D*, double)> Set_angle_SPOT3D = [](GEN3D*, double) {};
  std::function<void(GEN3D*, double)> Set_angle_CAMERA3D = [](GEN3D*, double) {};
  // The view is not filled in, so its contents stay whatever the caller put there.
  std::function<void(view*)> Get_current_view = [](view*) {};
  // Null stands for no array at all, not an array with zero entries.
  std::function<GEN3D**(GEN3D**)> Get_cameras = [](GEN3D**) { return nullptr; };
  std::function<GEN3D**(GEN3D**)> Get_lights = [](GEN3D**) { return nullptr; };
};

// The record the fake's functions forward to.
FakeRender& fakeRender();

#endif
