// The render accessors of the plug-in table: colours, the cone angle of
// lights and cameras, the lights and cameras of a scene, and the view a
// render uses.
#include <cmath>
#include <initializer_list>
#include <limits>

#include "geomkern/gk_group.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_vec.h"
#include "geomkern/gk_view.h"
#include "rendu_fixture.h"
#include "support/testscene.h"

namespace {

TEST_F(RenduTest, ColoursGoToBytesTruncatedAndBack) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float colour[3];
    uint8_t bytes[3];
  } cases[] = {
      {{0, 0.5f, 1}, {0, 127, 255}},
      {{0.999f, 0.0039f, 0.0040f}, {254, 0, 1}},
      {{-1, 2, nan}, {0, 255, 0}},  // held to the bytes' range
  };
  for (const auto& c : cases) {
    uint8_t rec[3] = {9, 9, 9};
    orlColorToColorRec(c.colour, rec);
    for (int i = 0; i < 3; i++) EXPECT_EQ(rec[i], c.bytes[i]) << c.colour[i];
  }
  const uint8_t rec[3] = {0, 128, 255};
  float colour[3];
  orlColorRecToColor(rec, colour);
  EXPECT_EQ(colour[0], 0.0f);
  EXPECT_FLOAT_EQ(colour[1], 128 / 255.0f);
  EXPECT_EQ(colour[2], 1.0f);
}

// The three points of a light or a camera.
struct Cone {
  POINT3D *position, *aim, *aperture;
};
Cone coneOf(GEN3D* s) {
  if (s->status & GK_KIND_LIGHT) return {&s->light.position, &s->light.aim, &s->light.aperture};
  return {&s->camera.position, &s->camera.aim, &s->camera.aperture};
}

TEST_F(RenduTest, ConeAnglesReadBackAsSetWithinTheirLimits) {
  GEN3D* light = New_SPOT3D(GK_LIGHT_SPOT);
  GEN3D* camera = New_CAMERA3D();
  struct Kind {
    GEN3D* shape;
    double (*get)(const GEN3D*);
    void (*set)(GEN3D*, double);
  } const kinds[] = {{light, Get_angle_SPOT3D, Set_angle_SPOT3D},
                     {camera, Get_angle_CAMERA3D, Set_angle_CAMERA3D}};
  const double top = 2.94159265358979;
  const struct {
    double set, get;
  } cases[] = {{0.2, 0.2}, {0.5, 0.5}, {1, 1}, {1.5707963, 1.5707963}, {2.5, 2.5}, {top, top},
               {0, 0.2}, {-1, 0.2}, {3.14, top}, {10, top},
               {std::numeric_limits<double>::quiet_NaN(), 0.2}};
  for (const Kind& k : kinds) {
    Cone c = coneOf(k.shape);
    const POINT3D position = *c.position, aim = *c.aim;
    for (const auto& row : cases) {
      k.set(k.shape, row.set);
      EXPECT_NEAR(k.get(k.shape), row.get, 2e-6) << "set " << row.set;
    }
    EXPECT_EQ(Distance3D(*c.position, position), 0) << "only the aperture moves";
    EXPECT_EQ(Distance3D(*c.aim, aim), 0);

    // The aperture on the aim line (or beyond the aim on it) still gives
    // the cone asked for.
    *c.aperture = Add3D(aim, Sub3D(aim, position));
    k.set(k.shape, 1);
    EXPECT_TRUE(std::isfinite(c.aperture->x) && std::isfinite(c.aperture->y) &&
                std::isfinite(c.aperture->z));
    EXPECT_NEAR(k.get(k.shape), 1, 2e-6);

    // With the position on the aim point there is no cone to set.
    *c.position = aim;
    const POINT3D aperture = *c.aperture;
    k.set(k.shape, 0.5);
    EXPECT_EQ(Distance3D(*c.aperture, aperture), 0);
  }
  // The other kind, or none, answers 0 and is left alone.
  EXPECT_EQ(Get_angle_SPOT3D(camera), 0);
  EXPECT_EQ(Get_angle_CAMERA3D(nullptr), 0);
  Set_angle_CAMERA3D(light, 1);
  Free_GEN3D(light);
  Free_GEN3D(camera);
}

// A group of copies of the shapes, which are freed (Group_GEN3D takes a
// kernel array).
GEN3D* groupOf(std::initializer_list<GEN3D*> shapes) {
  GEN3D** array = nullptr;
  for (GEN3D* s : shapes) array = arrayAddEntry(array, s);
  GEN3D* group = Group_GEN3D(array);
  arrayFreeArray(array);
  for (GEN3D* s : shapes) Free_GEN3D(s);
  return group;
}

// A scene of a cube, a shown light, a hidden group holding a camera and a
// light, and a hidden camera.
class RenderSceneTest : public RenduTest {
 protected:
  void SetUp() override {
    RenduTest::SetUp();
    window->shaderLib = record = renduNewRecord();
    cube = Creer_cube(1, 1, 1, POINT3D{0, 0, 0});
    shownLight = New_SPOT3D(GK_LIGHT_SUN);
    hiddenGroup = groupOf({New_CAMERA3D(), New_SPOT3D(GK_LIGHT_BULB)});
    hiddenCamera = New_CAMERA3D();
    hiddenCamera->camera.position = POINT3D{5, 6, 7};
    hiddenCamera->camera.aim = POINT3D{1, 2, 3};
    hiddenCamera->camera.aperture = POINT3D{1, 3, 3};
    hiddenCamera->checkInDate = 4242;
    for (GEN3D* s : {cube, shownLight}) s->status |= GK_ST_SHOWN;
    for (GEN3D* s : {hiddenGroup, hiddenCamera}) s->status &= ~GK_ST_SHOWN;
    testSetScene(window.get(), {cube, hiddenGroup, shownLight, hiddenCamera});
  }
  void TearDown() override {
    renduFreeRecord(record);
    window->shaderLib = nullptr;
    RenduTest::TearDown();
  }

  RenduRecord* record = nullptr;
  GEN3D *cube = nullptr, *shownLight = nullptr, *hiddenGroup = nullptr, *hiddenCamera = nullptr;
};

std::vector<GEN3D*> listOf(GEN3D** array) {
  std::vector<GEN3D*> out;
  for (int i = 0, n = arraySize(array); i < n; i++) out.push_back(array[i]);
  arrayFreeArray(array);
  return out;
}

TEST_F(RenderSceneTest, LightsAndCamerasAreFoundInGroupsAndInTheHiddenScene) {
  GEN3D* groupCamera = hiddenGroup->firstMember;
  GEN3D* groupLight = groupCamera->nextSibling;
  // The shown scene first, then the hidden one, each tree in walk order.
  EXPECT_EQ(listOf(Get_lights(nullptr)), (std::vector<GEN3D*>{shownLight, groupLight}));
  EXPECT_EQ(listOf(Get_cameras(nullptr)), (std::vector<GEN3D*>{groupCamera, hiddenCamera}));
  GEN3D** some = arrayAddEntry(arrayAddEntry(static_cast<GEN3D**>(nullptr), cube), hiddenGroup);
  EXPECT_EQ(listOf(Get_lights(some)), (std::vector<GEN3D*>{groupLight}));
  GEN3D** none = arrayAddEntry(static_cast<GEN3D**>(nullptr), cube);
  EXPECT_EQ(Get_cameras(none), nullptr);
  arrayFreeArray(some);
  arrayFreeArray(none);
}

TEST_F(RenderSceneTest, ARenderSeesFromItsCameraOrFromTheWindowsView) {
  view* current = GET_VIEW();
  current->eye = POINT3D{0, -10, 0};
  current->target = POINT3D{0, 0, 0};
  current->perspective = 0;
  Init_view();
  const int32_t depth = gkViewDepth();

  // A hidden camera still serves.
  record->camera_id = int32_t(hiddenCamera->keyWord);
  view v{};
  Get_current_view(&v);
  EXPECT_EQ(Distance3D(v.eye, hiddenCamera->camera.position), 0);
  EXPECT_EQ(Distance3D(v.target, hiddenCamera->camera.aim), 0);
  EXPECT_EQ(v.perspective, 1);
  EXPECT_FLOAT_EQ(float(v.angle), float(Get_angle_CAMERA3D(hiddenCamera)));
  EXPECT_EQ(v.cameraWord, 4242);
  // Up: (aperture - target) x (target - eye), a unit vector.
  const POINT3D up = Produit_vect(POINT3D{0, 1, 0}, POINT3D{-4, -4, -4});
  EXPECT_NEAR(Distance3D(v.up, up), 0, 1e-6);
  EXPECT_EQ(record->camera_id, int32_t(hiddenCamera->keyWord));
  EXPECT_EQ(gkViewDepth(), depth);
  EXPECT_EQ(current->perspective, 0) << "the window's view is left as it was";

  // A camera no longer in the scene, or none: the window's view, and the
  // record forgets the camera.
  for (int32_t id : {int32_t(hiddenCamera->keyWord + 1000), -1, 0}) {
    record->camera_id = id;
    view w{};
    Get_current_view(&w);
    EXPECT_EQ(Distance3D(w.eye, current->eye), 0) << id;
    EXPECT_EQ(w.perspective, 0) << id;
    EXPECT_EQ(record->camera_id, 0) << id;
  }
}

}  // namespace
