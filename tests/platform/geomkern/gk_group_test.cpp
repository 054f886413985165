// Tests of groups made from and split into copies, and of the questions
// asked of what a tree holds.
#include "geomkern/gk_group.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "geomkern/gk_nurbs.h"
#include "gk_shape_fixture.h"
#include "support/testnurbs.h"

namespace {

using Groups = ShapeTest;

// Follows firstMember and then the nextSibling chain, so it lists direct members in order and does
// not go down into nested groups. The pointers still belong to the tree and die with it.
std::vector<GEN3D*> members(const GEN3D* g) {
  std::vector<GEN3D*> out;
  for (GEN3D* m = g->firstMember; m; m = m->nextSibling) out.push_back(m);
  return out;
}

TEST_F(Groups, GroupOfThreeHoldsCopiesInOrderAndLeavesTheOriginals) {
  GEN3D* a = makeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  GEN3D* b = makeCurve({{5, 5, 5}, {6, 5, 5}}, true);
  GEN3D* c = makeGroup({makeCurve({{-2, 0, 0}, {-2, 3, 1}}, true)});
  // A recognisable value on the first entry: the group's own refPoint.x is expected to be this 0.5
  // further down.
  a->refPoint = {0.5f, 0, 0};
  GEN3D** array = nullptr;
  // The array starts as null, and the pointer must be taken back after each added entry.
  for (GEN3D* s : {a, b, c}) array = arrayAddEntry(array, s);
  // The records of c's tree as they stand before grouping. Comparing the same walk afterwards
  // shows that no record was taken out of c, added to it or reordered.
  const std::vector<GEN3D*> before = walkOrder(c);

  GEN3D* g = Group_GEN3D(array);
  ASSERT_NE(g, nullptr);
  // An exact comparison: any status bit beyond the group kind and the shown bit fails it.
  EXPECT_EQ(g->status, uint32_t(GK_KIND_GROUP | GK_ST_SHOWN));
  const std::vector<GEN3D*> got = members(g);
  ASSERT_EQ(got.size(), 3u);
  for (size_t i = 0; i < 3; i++) {
    EXPECT_NE(got[i], array[i]) << i;
    EXPECT_EQ(got[i]->keyWord, array[i]->keyWord) << i;
    EXPECT_NE(got[i]->id, array[i]->id) << i;
    EXPECT_NE(got[i]->handle, array[i]->handle) << i;
    EXPECT_EQ(gkShapeOfHandle(array[i]->handle), array[i]) << "the original is still alive";
  }
  // A copy that stopped at the top level would leave c and its copy sharing one curve record, and
  // freeing either tree would take it from the other.
  EXPECT_NE(got[2]->firstMember, c->firstMember) << "members of members are copied too";
  EXPECT_EQ(walkOrder(c), before);
  EXPECT_EQ(a->nextSibling, nullptr) << "the originals are not chained";
  EXPECT_EQ(g->refPoint.x, 0.5f);
  // The box spans all three entries: xmin -2 comes from the curve nested in c, xmax 6 and zmax 5
  // from b.
  EXPECT_EQ(g->box.xmin, -2);
  EXPECT_EQ(g->box.xmax, 6);
  EXPECT_EQ(g->box.zmax, 5);

  EXPECT_EQ(Group_GEN3D(nullptr), nullptr);
  // Alloc fills with zeros, so the single slot is a null pointer, an end mark with no entry before
  // it.
  auto** none = static_cast<GEN3D**>(Alloc(1, sizeof(GEN3D*)));  // an empty array
  EXPECT_EQ(Group_GEN3D(none), nullptr);
  arrayFreeArray(none);
  Free_Array_GEN3D(array);

  // Splitting gives copies of the direct members; the group is untouched.
  const std::vector<GEN3D*> inside = walkOrder(g);
  GEN3D** split = Ungroup_GEN3D(g);
  ASSERT_EQ(arraySize(split), 3);
  for (int i = 0; i < 3; i++) {
    EXPECT_NE(split[i], got[size_t(i)]) << i;
    EXPECT_EQ(split[i]->keyWord, got[size_t(i)]->keyWord) << i;
    EXPECT_NE(split[i]->id, got[size_t(i)]->id) << i;
    // A copy that kept its old sibling link would drag the next member along whenever it was
    // walked as a shape of its own.
    EXPECT_EQ(split[i]->nextSibling, nullptr) << i;
  }
  EXPECT_NE(split[2]->firstMember, got[2]->firstMember);
  EXPECT_EQ(walkOrder(g), inside);
  Free_Array_GEN3D(split);
  // Null comes back for a shape that is not a group, for null and for a group without members, so
  // a caller cannot tell these cases apart by the result.
  EXPECT_EQ(Ungroup_GEN3D(got[0]), nullptr) << "a facet shape is no group";
  EXPECT_EQ(Ungroup_GEN3D(nullptr), nullptr);
  GEN3D* empty = makeGroup({});
  EXPECT_EQ(Ungroup_GEN3D(empty), nullptr);
  Free_GEN3D(empty);
  Free_GEN3D(g);
}

// ---- The questions, over one table of trees ---------------------------------

GEN3D* facets() { return makeFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}); }
GEN3D* openCurve() { return makeCurve({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, true); }
// An ordinary open curve with its curve field filled as well. It therefore answers yes to HasCurve
// and IsCurve in addition to the questions about NURBS.
GEN3D* nurbsCurve() {
  GEN3D* s = openCurve();
  s->curve = testCircle(1, {0, 0, 0});
  return s;
}
// Keeps its facets beside the patch, which is why the table expects yes from HasShape and IsShape
// as well as from HasPatch and IsPatch.
GEN3D* patch() {
  GEN3D* s = facets();
  std::vector<POINT3D> control;
  for (int i = 0; i < 3; i++) {
    // The second index runs fastest: (0,0,0), (0,1,0), (0,2,0), then (1,0,0) and so on, nine
    // points in the plane z = 0.
    for (int j = 0; j < 3; j++) control.push_back({float(i), float(j), 0});
  }
  s->patch = testPatch(2, 2, 3, 3, control, {}, testClampedKnots(3, 2, 0, 1), testClampedKnots(3, 2, 0, 1));
  return s;
}
GEN3D* smoothed() {
  GEN3D* s = facets();
  s->rep.level = 2;
  return s;
}
// The edges must be made first, because nEdges gives the size of the block, two bytes per edge.
// The bytes stay zero and SmoothInfos is still expected to say yes, so the answer does not depend
// on a byte being set.
GEN3D* creased() {
  GEN3D* s = facets();
  Cree_aretes_forme(s);
  s->rep.edgeBytes = static_cast<uint8_t*>(Alloc(size_t(2 * s->rep.nEdges), 1));
  return s;
}
GEN3D* selected() {
  GEN3D* s = facets();
  // The list and its count are set together: one entry, nSelected 1.
  s->rep.selected = static_cast<int32_t*>(Alloc(1, sizeof(int32_t)));
  s->rep.selected[0] = 1;
  s->rep.nSelected = 1;
  return s;
}
GEN3D* light() { return Init_GEN3D(GK_KIND_LIGHT | GK_ST_SHOWN, nullptr); }
GEN3D* camera() { return Init_GEN3D(GK_KIND_CAMERA | GK_ST_SHOWN, nullptr); }
// Overwrites the whole status with the kind alone. The shown bit is gone, so such a group does not
// satisfy the HasStatus question, which asks for both.
GEN3D* hiddenGroup(std::initializer_list<GEN3D*> m) {
  GEN3D* g = makeGroup(m);
  g->status = GK_KIND_GROUP;
  return g;
}

TEST_F(Groups, ShapeIsInGroupWhenItIsTheShapeOrAnyRecordOfItsTree) {
  GEN3D* deep = makeCurve({{0, 0, 0}, {1, 0, 0}}, true);
  GEN3D* inner = makeGroup({deep});
  GEN3D* first = makeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  GEN3D* outer = makeGroup({first, inner});
  // Has the same points as first but is another record: membership goes by identity, not by
  // geometry.
  GEN3D* other = makeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  for (GEN3D* s : {outer, first, inner, deep}) EXPECT_TRUE(dataShapeIsInGroup(outer, s));
  EXPECT_TRUE(dataShapeIsInGroup(inner, deep));
  EXPECT_FALSE(dataShapeIsInGroup(inner, first)) << "a sibling is not inside";
  EXPECT_FALSE(dataShapeIsInGroup(deep, inner)) << "a member does not hold its group";
  EXPECT_FALSE(dataShapeIsInGroup(outer, other));
  EXPECT_TRUE(dataShapeIsInGroup(other, other));
  EXPECT_FALSE(dataShapeIsInGroup(nullptr, other));
  EXPECT_FALSE(dataShapeIsInGroup(outer, nullptr));
  Free_GEN3D(outer);
  Free_GEN3D(other);
}

struct Question {
  const char* name;
  std::function<bool(GEN3D*)> ask;
};

// The position of a question here is its column in the answer strings below. A new question needs
// a new column in every row. The size check in the test finds a missing column, but not two that
// were swapped.
const Question kQuestions[] = {
    {"HasCurve", dataGroupHasCurve},
    {"HasNurbs", dataGroupHasNurbs},
    {"HasNURBS", dataGroupHasNURBS},
    {"HasOccur", dataGroupHasOccur},
    {"HasPatch", dataGroupHasPatch},
    {"HasShape", dataGroupHasShape},
    {"HasStatus 0x1020", [](GEN3D* s) { return dataGroupHasStatus(s, GK_KIND_GROUP | GK_ST_SHOWN); }},
    {"IsCurve", dataGroupIsCurve},
    {"IsNurbs", dataGroupIsNurbs},
    {"IsPatch", dataGroupIsPatch},
    {"IsShape", dataGroupIsShape},
    {"SmoothInfos", dataGroupSmoothInfos},
};

// A Has question needs one fitting record at any depth. An Is question needs at least one and no
// geometry of another sort; lights and cameras do not spoil it. Thus "nested curves and a light"
// is still IsCurve, "facets among curves" has both sorts and is neither, and an empty group gets
// no from every Is question.
TEST_F(Groups, QuestionsAskEveryRecordOfTheTree) {
  struct Case {
    const char* tree;
    std::function<GEN3D*()> make;
    // One answer per question, in kQuestions order.
    const char* answers;
  } cases[] = {
      //                                                                   HC Hn HN HO HP HS St IC In IP IS Sm
      {"facets", facets,                                                 "0  0  0  0  0  1  0  0  0  0  1  0"},
      {"open curve", openCurve,                                          "1  0  0  0  0  0  0  1  0  0  0  0"},
      {"NURBS curve", nurbsCurve,                                        "1  1  1  0  0  0  0  1  1  0  0  0"},
      {"patch", patch,                                                   "0  0  1  0  1  1  0  0  0  1  1  0"},
      {"light", light,                                                   "0  0  0  0  0  0  0  0  0  0  0  0"},
      {"camera", camera,                                                 "0  0  0  0  0  0  0  0  0  0  0  0"},
      {"smoothed", smoothed,                                             "0  0  0  0  0  1  0  0  0  0  1  1"},
      {"creased", creased,                                               "0  0  0  0  0  1  0  0  0  0  1  1"},
      {"empty group", [] { return makeGroup({}); },                      "0  0  0  0  0  0  1  0  0  0  0  0"},
      {"two patches", [] { return makeGroup({patch(), patch()}); },      "0  0  1  0  1  1  1  0  0  1  1  0"},
      {"curve and patch", [] { return makeGroup({nurbsCurve(), patch()}); },
                                                                         "1  1  1  0  1  1  1  0  0  0  0  0"},
      {"nested curves and a light",
       [] { return makeGroup({hiddenGroup({openCurve(), nurbsCurve()}), light()}); },
                                                                         "1  1  1  0  0  0  1  1  0  0  0  0"},
      {"selection deep down",
       [] { return hiddenGroup({hiddenGroup({camera(), hiddenGroup({facets(), selected()})})}); },
                                                                         "0  0  0  1  0  1  0  0  0  0  1  0"},
      {"shown member of a hidden group",
       [] {
         GEN3D* f = facets();
         // The shown bit sits on the member and the group kind on its parent. HasStatus wants both
         // bits in one record, so the expected answer is 0.
         f->status |= GK_ST_SHOWN;
         return hiddenGroup({f, smoothed()});
       },                                                                "0  0  0  0  0  1  0  0  0  0  1  1"},
      {"facets among curves", [] { return makeGroup({openCurve(), hiddenGroup({facets()}), openCurve()}); },
                                                                         "1  0  0  0  0  1  1  0  0  0  0  0"},
  };
  for (const Case& c : cases) {
    std::string want;
    for (const char* p = c.answers; *p; p++) {
      // The blanks only line up the columns; what is left is one character per question.
      if (*p != ' ') want += *p;
    }
    ASSERT_EQ(want.size(), std::size(kQuestions)) << c.tree;
    GEN3D* tree = c.make();
    for (size_t q = 0; q < std::size(kQuestions); q++) {
      EXPECT_EQ(kQuestions[q].ask(tree), want[q] == '1') << c.tree << ": " << kQuestions[q].name;
    }
    Free_GEN3D(tree);
  }
  for (const Question& q : kQuestions) EXPECT_FALSE(q.ask(nullptr)) << q.name;
}

}  // namespace
