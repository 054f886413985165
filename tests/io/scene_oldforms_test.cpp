// Old files' forms, which the writer never makes: geometry combining
// sub-meshes (one of them nested) with a 'smoo' spread over them, and old
// lights, which become default lights.
#include "geomkern/gk_prim.h"
#include "scene_fixture.h"

namespace {

// A sub-mesh description: its 'geom' header (no arrays), its name, 'eof '.
std::string description(int32_t points, int32_t edges, int32_t faces, int32_t words, int32_t nested, float level,
                        const char* name) {
  GeomSpec g;
  g.nPoints = points, g.nEdges = edges, g.nFaces = faces, g.faceWords = words;
  g.subMeshes = nested, g.level = level;
  std::string field(name);
  field.resize(SCN_NAME_SIZE, '\0');
  return shapeList(sub("geom", geomPayload(g)) + sub("name", field));
}

// Nine points: sub-mesh A, a triangle (points 0 to 2); sub-mesh B, two
// triangles (3 to 5 and 6 to 8) which are its nested B1 and B2.
// b2Corner is the combined index of B2's first face corner.
std::string combinedShape(int32_t b2Corner = 6) {
  GeomSpec g;
  for (int i = 0; i < 9; i++) g.points.push_back({float(i), float(i % 3), 0});
  for (int t = 0; t < 3; t++)
    for (int e = 0; e < 3; e++) g.edges.insert(g.edges.end(), {3 * t + e, 3 * t + (e + 1) % 3});
  g.nFaces = 3;
  g.faces = {3, 0, 1, 2, 3, 3, 4, 5, 3, b2Corner, 7, 8};
  g.subMeshes = 2;
  std::string geom = geomPayload(g);
  geom += description(3, 3, 1, 4, 0, 2, "A");
  geom += description(6, 6, 2, 8, 2, 0, "B");
  geom += description(3, 3, 1, 4, 0, -1, "B1");
  geom += description(3, 3, 1, 4, 0, 0, "B2");
  std::string smoo;
  for (int i = 0; i < 27; i++) smoo += char(i);
  return shapBlock(sub("geom", geom) + sub("smoo", smoo) + sub("name", std::string("all") + std::string(17, '\0')));
}

class SceneOldForms : public SceneTest {};

TEST_F(SceneOldForms, CombinedGeometryBecomesAGroupOfItsSubMeshesSharingItsSmoothing) {
  ScnReadResult result;
  std::vector<GEN3D*> read = readBytes(sceneFile(combinedShape() + triangleShap()), &result);
  evtFlushQueue();
  ASSERT_EQ(result, SCN_READ_WHOLE);
  ASSERT_EQ(read.size(), 2u);
  const GEN3D* all = read[0];
  ASSERT_TRUE(all->status & GK_KIND_GROUP);
  EXPECT_STREQ(all->name, "all");
  const GEN3D* a = all->firstMember;
  ASSERT_TRUE(a && a->nextSibling && !a->nextSibling->nextSibling);
  const GEN3D* b = a->nextSibling;

  // A: the first three points, its edges as they were, the first 9 bytes.
  EXPECT_STREQ(a->name, "A");
  ASSERT_EQ(a->rep.nPoints, 3);
  expectNear(a->rep.points[2], {2, 2, 0}, 0, "A's last point");
  EXPECT_EQ(std::vector<int32_t>(a->rep.edges, a->rep.edges + 6), (std::vector<int32_t>{0, 1, 1, 2, 2, 0}));
  EXPECT_EQ(a->rep.level, 2);
  ASSERT_TRUE(a->rep.edgeBytes);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(a->rep.edgeBytes), 9), std::string("\0\1\2\3\4\5\6\7\x08", 9));

  // B: a group of its nested sub-meshes, under its name.
  EXPECT_TRUE(b->status & GK_KIND_GROUP);
  EXPECT_STREQ(b->name, "B");
  const GEN3D* b1 = b->firstMember;
  ASSERT_TRUE(b1 && b1->nextSibling && !b1->nextSibling->nextSibling);
  const GEN3D* b2 = b1->nextSibling;
  // B1 had level -1: smoothed once, to level 0, from its own triangle.
  EXPECT_STREQ(b1->name, "B1");
  EXPECT_EQ(b1->rep.level, 0);
  EXPECT_EQ(b1->rep.nPoints, 7);
  EXPECT_EQ(b1->rep.nFaces, 3);
  for (int i = 0; i < b1->rep.nPoints; i++)
    EXPECT_TRUE(b1->rep.points[i].x >= 3 && b1->rep.points[i].x <= 5) << "B1 made from its own points";
  EXPECT_FALSE(b1->rep.edgeBytes);
  // B2, level 0: no bytes; its indices re-based to its own points.
  EXPECT_STREQ(b2->name, "B2");
  ASSERT_EQ(b2->rep.nPoints, 3);
  expectNear(b2->rep.points[0], {6, 0, 0}, 0, "B2's first point");
  EXPECT_EQ(std::vector<int32_t>(b2->rep.edges, b2->rep.edges + 6), (std::vector<int32_t>{0, 1, 1, 2, 2, 0}));
  EXPECT_EQ(std::vector<int32_t>(b2->rep.faces, b2->rep.faces + 4), (std::vector<int32_t>{3, 0, 1, 2}));
  EXPECT_EQ(b2->rep.level, 0);
  EXPECT_FALSE(b2->rep.edgeBytes);
  freeAll(read);
}

TEST_F(SceneOldForms, ACombinedIndexOutsideItsSubMeshRefusesTheShape) {
  const LiveCounts before;
  ScnReadResult result;
  // B2's corner names point 2, which is A's.
  std::vector<GEN3D*> read = readBytes(sceneFile(triangleShap() + combinedShape(2)), &result);
  EXPECT_EQ(result, SCN_READ_DAMAGED);
  EXPECT_EQ(read.size(), 1u) << "the shape before it";
  freeAll(read);
  EXPECT_TRUE(LiveCounts() == before);
}

TEST_F(SceneOldForms, AnOldLightBecomesADefaultLightAlsoInAGroup) {
  const std::string oldStamp = sub("info", Be().tag("spot").tag("spot").i32(4).i32(1).b);
  const std::string light = sub("spot", Be().pt(1, 2, 3).pt(4, 5, 6).pt(7, 8, 9).i32(3).i32(9).f32(0.5f)
                                            .f32(0.1f).f32(0.2f).f32(0.3f).b);
  const std::string alone = shapBlock(light + oldStamp);
  const std::string member = shapeList(light + oldStamp);
  const std::string grouped =
      shapBlock(sub("grup", Be().i32(2).b + shapeList(sub("geom", geomPayload(triangleSpec()))) + member));
  ScnReadResult result;
  std::vector<GEN3D*> read = readBytes(sceneFile(alone + grouped), &result);
  evtFlushQueue();
  ASSERT_EQ(result, SCN_READ_WHOLE);
  ASSERT_EQ(read.size(), 2u);
  GEN3D* fresh = New_SPOT3D(GK_LIGHT_DEFAULT);
  const GEN3D* replaced[] = {read[0], read[1]->firstMember->nextSibling};
  for (const GEN3D* s : replaced) {
    ASSERT_TRUE(s->status & GK_KIND_LIGHT);
    EXPECT_EQ(s->light.type, fresh->light.type);
    EXPECT_EQ(s->light.quality, fresh->light.quality);
    expectNear(s->light.position, fresh->light.position, 0, "a default light's position");
    EXPECT_EQ(arraySize(s->stamps), 0);
  }
  EXPECT_TRUE(read[1]->firstMember->status & GK_KIND_FACETS) << "the other member stays";
  Free_GEN3D(fresh);
  freeAll(read);
}

}  // namespace
