// Tests of the shape records: identity across copies, frees, walks, boxes
// and moving shapes between memory pools.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "geomkern/gk_box.h"
#include "geomkern/gk_occur.h"
#include "gk_shape_fixture.h"

namespace {

// These two words key the stamps that makeFullShape attaches and that the pool tests read back.
// Each has to be exactly four characters, which is why "rnd " ends in a space.
constexpr FourCC kRnd = gkFourCC("rnd ");
constexpr FourCC kShad = gkFourCC("shad");

// group(face, group(curve, light), curve): the tree most tests walk.
struct Tree {
  // Pre-order puts the records at root 0, face 1, inner 2, curve 3, light 4, tail 5. Tests that
  // index the result of walkOrder depend on these positions, so b[1] is the copy of the face.
  GEN3D *root, *face, *inner, *curve, *light, *tail;
};

// The groups take their members over, so a caller frees only the root and the six records go with
// it. The coordinates are chosen so that each leaf reaches a limit of some box the others do not,
// which the box tests rely on.
Tree makeTree() {
  Tree t;
  t.face = makeFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  t.curve = makeCurve({{0, 0, 5}, {0, 2, 5}}, true);
  t.light = Init_GEN3D(GK_KIND_LIGHT, nullptr);
  t.light->light.position = {-4, 0, 0};
  t.light->light.aim = {0, 0, 0};
  t.light->light.aperture = {0, 1, 0};
  t.inner = makeGroup({t.curve, t.light});
  t.tail = makeCurve({{9, 9, 9}, {10, 9, 9}, {10, 10, 9}}, false);
  t.root = makeGroup({t.face, t.inner, t.tail});
  return t;
}

using ShapeLife = ShapeTest;

TEST_F(ShapeLife, CopyOfAGroupKeepsKeyWordsAndDatesWithNewIdsAndHandles) {
  Tree t = makeTree();
  // A date derived from the id differs on each record, so a copy that took a fresh date, or one
  // from the wrong record, would show up in the comparison below.
  for (GEN3D* rec : walkOrder(t.root)) rec->checkInDate = 1000 + rec->id;
  std::strcpy(t.face->name, "plate");

  GEN3D* copy = Copy_GEN3D(t.root);
  std::vector<GEN3D*> a = walkOrder(t.root), b = walkOrder(copy);
  ASSERT_EQ(a.size(), b.size());
  std::set<int32_t> ids;
  // Both walks run in pre-order, so equal positions hold a record and its copy. If the copy
  // changed the order of members, the pairs would no longer match in status or key word.
  for (size_t i = 0; i < a.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_NE(a[i], b[i]);
    EXPECT_EQ(b[i]->status, a[i]->status);
    EXPECT_EQ(b[i]->keyWord, a[i]->keyWord);
    EXPECT_EQ(b[i]->checkInDate, a[i]->checkInDate);
    EXPECT_NE(b[i]->handle, a[i]->handle);
    EXPECT_EQ(gkShapeOfHandle(b[i]->handle), b[i]);
    EXPECT_EQ(Find_GEN3DById(b[i]->id), b[i]);
    EXPECT_TRUE(arrayIsInArray(window->shapeRecords, b[i]));
    ids.insert(a[i]->id);
    ids.insert(b[i]->id);
  }
  // Six source records and six copies must leave twelve different ids in the set; one shared id
  // would make it eleven.
  EXPECT_EQ(ids.size(), 2 * a.size()) << "ids must be unique among live records";
  // The copied root stands alone, whatever list of siblings the source may be part of.
  EXPECT_EQ(copy->nextSibling, nullptr);
  EXPECT_STREQ(b[1]->name, "plate");
  // The geometry is the copy's own.
  ASSERT_EQ(b[1]->rep.nPoints, 3);
  // The third face point is {1, 1, 0}, so a y of 1 shows that the values came across while the
  // different address shows that the block did not.
  EXPECT_NE(b[1]->rep.points, t.face->rep.points);
  EXPECT_EQ(b[1]->rep.points[2].y, 1.0f);
  EXPECT_EQ(b[1]->rep.faceWords, t.face->rep.faceWords);

  Free_GEN3D(copy);
  Free_GEN3D(t.root);
}

// Every array of the facet form comes out of a copy as a block of its own,
// holding what the source held: a kernel block of the source or a builder's
// static table alike.
// A table that is not a kernel block. The kernel tells blocks by the header
// in front of them, so the table keeps readable bytes there, as a table in
// the middle of a builder's data would.
template <class T, size_t N>
struct OutsideTable {
  alignas(16) unsigned char front[64] = {};
  T data[N];
};

TEST_F(ShapeLife, CopyCopiesEveryFacetArrayIntoBlocksOfItsOwn) {
  static OutsideTable<POINT3D, 3> points{{}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
  static OutsideTable<POINT3D, 3> points2{{}, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}};
  static OutsideTable<int32_t, 6> edges{{}, {0, 1, 1, 2, 2, 0}};
  // A face is stored as its point count followed by its point indices. One triangle therefore
  // takes 1 + 3 = 4 words, the figure set in faceWords below.
  static OutsideTable<int32_t, 4> faces{{}, {3, 0, 1, 2}};
  static OutsideTable<uint8_t, 9> edgeBytes{{}, {1, 2, 3, 4, 5, 6, 7, 8, 9}};  // 3 edges, 3 bytes each
  static OutsideTable<PROJ3D, 3> proj{{}, {{10, 20, 0.5f}, {30, 40, 0.25f}, {50, 60, 0.125f}}};
  static OutsideTable<uint8_t, 3> marks{{}, {1, 0, 16}};
  static OutsideTable<int32_t, 1> selected{{}, {0}};
  auto& sPoints = points.data;
  auto& sPoints2 = points2.data;
  auto& sEdges = edges.data;
  auto& sFaces = faces.data;
  auto& sEdgeBytes = edgeBytes.data;
  auto& sProj = proj.data;
  auto& sMarks = marks.data;
  auto& sSelected = selected.data;
  struct Row {
    const char* name;
    // Casting the differently typed members to one pointer-to-member type lets the same loops set,
    // compare and clear all eight arrays.
    void* REP3D::*array;
    const void* table;
    size_t bytes;
  } rows[] = {
      {"points", reinterpret_cast<void* REP3D::*>(&REP3D::points), sPoints, sizeof sPoints},
      {"points2", reinterpret_cast<void* REP3D::*>(&REP3D::points2), sPoints2, sizeof sPoints2},
      {"edges", reinterpret_cast<void* REP3D::*>(&REP3D::edges), sEdges, sizeof sEdges},
      {"faces", reinterpret_cast<void* REP3D::*>(&REP3D::faces), sFaces, sizeof sFaces},
      {"edge bytes", reinterpret_cast<void* REP3D::*>(&REP3D::edgeBytes), sEdgeBytes, sizeof sEdgeBytes},
      {"projected points", reinterpret_cast<void* REP3D::*>(&REP3D::proj), sProj, sizeof sProj},
      {"marks", reinterpret_cast<void* REP3D::*>(&REP3D::marks), sMarks, sizeof sMarks},
      {"selection", reinterpret_cast<void* REP3D::*>(&REP3D::selected), sSelected, sizeof sSelected},
  };
  // The first pass gives the source kernel blocks filled from the tables, the second hands it the
  // tables themselves. The expected bytes come from the tables both times, so the checks inside
  // are the same for both.
  for (bool kernelBlocks : {true, false}) {
    GEN3D* source = Init_GEN3D(GK_KIND_FACETS, nullptr);
    REP3D& r = source->rep;
    r.nPoints = 3;
    r.nEdges = 3;
    r.nFaces = 1;
    r.faceWords = 4;
    r.level = 1;
    r.nSelected = 1;
    for (const Row& row : rows) {
      void* block = const_cast<void*>(row.table);
      if (kernelBlocks) {
        block = Alloc(row.bytes, 1);
        std::memcpy(block, row.table, row.bytes);
      }
      r.*row.array = block;
    }
    GarbyPool* pool = garbyNew();
    // The pool is current only while the copy is made. The source's blocks were allocated before
    // that, so finding a block in this pool proves that the copy allocated it.
    gGarbage = pool;
    GEN3D* copy = Copy_GEN3D(source);
    gGarbage = nullptr;
    EXPECT_EQ(copy->rep.nPoints, 3);
    EXPECT_EQ(copy->rep.nEdges, 3);
    EXPECT_EQ(copy->rep.nFaces, 1);
    EXPECT_EQ(copy->rep.faceWords, 4);
    EXPECT_EQ(copy->rep.nSelected, 1);
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (kernelBlocks ? " (kernel block)" : " (static table)"));
      const void* theirs = r.*row.array;
      const void* ours = copy->rep.*row.array;
      if (!ours) {
        ADD_FAILURE() << "not copied";
        continue;
      }
      EXPECT_NE(ours, theirs);
      // At least the table's size is asked for, as a block may be larger than its contents. This
      // comes before the memcmp, which reads row.bytes bytes from the block.
      EXPECT_GE(garbyBlockSize(ours), row.bytes);
      EXPECT_EQ(garbyPoolOf(ours), pool) << "in the copy's pool";
      EXPECT_EQ(std::memcmp(ours, row.table, row.bytes), 0);
    }
    if (!kernelBlocks) {
      // The kernel frees only its own blocks: the tables stay.
      for (const Row& row : rows) r.*row.array = nullptr;
    }
    Free_GEN3D(source);
    // The copy's record and arrays lie in the pool, so it has to be freed before the pool is
    // removed.
    Free_GEN3D(copy);
    garbyRemove(pool);
  }
}

// Undo and redo depend on the id being a plain field that can be overwritten: the lookup must go
// by the value the record carries now, not by the one it was created with. The handle is a
// separate identity and stays with the record throughout.
TEST_F(ShapeLife, IdsMayBeSetInPlaceWhileHandlesStay) {
  GEN3D* undone = Init_GEN3D(GK_KIND_FACETS, nullptr);
  // The id is saved before the free because the record cannot be read afterwards.
  int32_t recorded = undone->id;
  Free_GEN3D(undone);
  EXPECT_EQ(Find_GEN3DById(recorded), nullptr);

  // Redo rebuilds the shape and gives it back its recorded id.
  GEN3D* rebuilt = Init_GEN3D(GK_KIND_FACETS, nullptr);
  int32_t handle = rebuilt->handle;
  int32_t given = rebuilt->id;
  rebuilt->id = recorded;
  EXPECT_EQ(Find_GEN3DById(recorded), rebuilt);
  EXPECT_EQ(Find_GEN3DById(given), nullptr);
  EXPECT_EQ(gkShapeOfHandle(handle), rebuilt);
  EXPECT_EQ(rebuilt->handle, handle);

  // Fresh ids only grow, so they never meet an id a tool put back.
  GEN3D* fresh = Init_GEN3D(GK_KIND_FACETS, nullptr);
  // No live record carries the given id any more, yet the counter must not fall back to it or to
  // the recorded one.
  EXPECT_GT(fresh->id, given);
  Free_GEN3D(fresh);
  Free_GEN3D(rebuilt);
}

TEST_F(ShapeLife, FreedShapeLeavesNoLiveHandleNoRecordNoBlock) {
  Tree t = makeTree();
  std::vector<int32_t> handles;
  // The handles are collected while the records still exist; after the free they are the only
  // means left to ask about them.
  for (GEN3D* rec : walkOrder(t.root)) handles.push_back(rec->handle);
  EXPECT_EQ(arraySize(window->shapeRecords), 6);
  Free_GEN3D(t.root);
  for (int32_t h : handles) EXPECT_EQ(gkHandleLookup(h, GK_HANDLE_ANY), nullptr) << h;
  EXPECT_EQ(arraySize(window->shapeRecords), 0);
  // The fixture checks that every block and handle is gone.
}

TEST_F(ShapeLife, FreeArrayFreesShapesAndArray) {
  GEN3D** shapes = nullptr;
  // The array functions return the array to use from then on, since adding an entry may move it.
  // Starting from null is allowed and makes the first entry.
  shapes = arrayAddEntry(shapes, makeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  shapes = arrayAddEntry(shapes, makeTree().root);
  Free_Array_GEN3D(shapes);
  // Both ways of freeing accept null and do nothing, so callers need no test of their own.
  Free_Array_GEN3D(nullptr);
  Free_GEN3D(nullptr);
}

TEST_F(ShapeLife, RecordsMovedByHandToAnotherWindowAreStillUnlisted) {
  // The clipboard takes a copy's records off one window's list and gives
  // them back to whichever window is current when it lets go.
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS, nullptr);
  // The entry is removed by hand here, so from now on no list names the record until the second
  // window takes it.
  window->shapeRecords = arraySubEntry(window->shapeRecords, s);
  WindowRec second{};
  gWindow = &second;
  notifyInit();
  garbyEnterSafe();
  second.shapeRecords = arrayAddEntry(second.shapeRecords, s);
  garbyGoOutSafe();
  // The record was made under the first window, but the free has to find and remove it on the
  // second one's list. Otherwise that list would keep a pointer to a dead record.
  Free_GEN3D(s);
  EXPECT_EQ(arraySize(second.shapeRecords), 0);
  notifyExit();
  // The array behind the list can outlast its last entry, and the fixture counts leftover blocks,
  // so it is released by hand.
  arrayFreeArray(second.shapeRecords);
  gWindow = window.get();
}

TEST_F(ShapeLife, InitTakesTemplateAttributesAndFreshKeyWords) {
  GEN3D* source = Init_GEN3D(GK_KIND_FACETS, nullptr);
  std::strcpy(source->name, "source");
  source->ownColour = 1;
  source->red = 10, source->green = 20, source->blue = 30;
  source->frame[0] = {5, 5, 5};
  GEN3D* made = Init_GEN3D(GK_KIND_FACETS, source);
  EXPECT_STREQ(made->name, "source");
  EXPECT_EQ(made->blue, 30);
  EXPECT_EQ(made->frame[0].x, 5.0f);
  // This is where a template differs from a copy: Init_GEN3D takes over name, colour and frame but
  // gives a new key word, while Copy_GEN3D keeps the old one.
  EXPECT_NE(made->keyWord, source->keyWord);
  EXPECT_NE(made->keyWord, 0u);

  GEN3D* plain = Init_GEN3D(GK_KIND_CURVE | GK_ST_OPEN, nullptr);
  // The status must be exactly the kind and flag passed in, with no other bit added.
  EXPECT_EQ(plain->status, 0x8008u);
  EXPECT_EQ(plain->frame[4].z, 1.0f);  // the unit frame's scale

  // Key words read from a file push the counter past them.
  gkSetKeyWord(made->keyWord + 5000);
  GEN3D* later = Init_GEN3D(0, nullptr);
  // The counter now stands at least at the word just read, so the next one given out must be
  // larger. A later read of a smaller word, such as the 1 below, must not pull it back.
  EXPECT_GT(later->keyWord, made->keyWord + 5000);
  gkSetKeyWord(1);  // an old word changes nothing
  GEN3D* last = Init_GEN3D(0, nullptr);
  EXPECT_GT(last->keyWord, later->keyWord);

  for (GEN3D* s : {source, made, plain, later, last}) Free_GEN3D(s);
}

// Key words are 32 bits wide and wrap. After the wrap the counter must pass over zero and over
// each word a live record still carries, or two shapes would share one word.
TEST_F(ShapeLife, KeyWordsGoRoundWithoutMeetingTheWordsOfLiveRecords) {
  // Records as a scene reader leaves them: low words of their own, and one
  // word at the top of the range that takes the counter with it.
  GEN3D* low[3];
  for (int i = 0; i < 3; i++) {
    low[i] = Init_GEN3D(GK_KIND_FACETS, nullptr);
    // Writing the field directly leaves the counter alone, as it was not told through
    // gkSetKeyWord. Only a look at the live records can reveal that 1, 2 and 3 are taken.
    low[i]->keyWord = uint32_t(i + 1);  // 1, 2, 3
  }
  GEN3D* gone = Init_GEN3D(GK_KIND_FACETS, nullptr);
  gone->keyWord = 4;
  Free_GEN3D(gone);  // a word no live record carries is free again
  gkSetKeyWord(UINT32_MAX - 2);
  std::vector<uint32_t> given;
  std::vector<GEN3D*> made;
  for (int i = 0; i < 4; i++) {
    made.push_back(Init_GEN3D(0, nullptr));
    given.push_back(made.back()->keyWord);
  }
  // From UINT32_MAX - 2 the counter gives the last two words of the range, then wraps. Zero is no
  // key word and 1, 2 and 3 are carried, so the third record gets 4, freed with its record above,
  // and the fourth gets 5.
  EXPECT_EQ(given, (std::vector<uint32_t>{UINT32_MAX - 1, UINT32_MAX, 4, 5}));

  // A read word at the very top takes the counter round at once.
  gkSetKeyWord(UINT32_MAX);
  made.push_back(Init_GEN3D(0, nullptr));
  // The counter had already come round to 5, and reading UINT32_MAX sends it to the top again. The
  // next step wraps past zero and the carried words 1 to 5, which leaves 6.
  EXPECT_EQ(made.back()->keyWord, 6u);  // 1 to 5 are carried

  for (GEN3D* s : made) Free_GEN3D(s);
  for (GEN3D* s : low) Free_GEN3D(s);
}

TEST_F(ShapeLife, StatusBitsOnOneRecordOnly) {
  Tree t = makeTree();
  // The last argument chooses between setting the bits of the mask (1) and clearing them (0). The
  // second call clears one of the two bits set here, so the highlight bit and the kind must
  // survive it.
  dataSetGEN3DStatus(t.root, GK_ST_SHOWN | GK_ST_HIGHLIGHT, 1);
  dataSetGEN3DStatus(t.root, GK_ST_SHOWN, 0);
  EXPECT_EQ(t.root->status, GK_KIND_GROUP | GK_ST_HIGHLIGHT);
  EXPECT_EQ(t.face->status, GK_KIND_FACETS);
  // A null shape is accepted and ignored.
  dataSetGEN3DStatus(nullptr, 1, 1);
  Free_GEN3D(t.root);
}

// With no current window a record has no owner, but it must still be found by its id while it
// lives and be gone from the lookup once freed.
TEST_F(ShapeLife, WithoutWindowRecordsLiveOnTheKernelsList) {
  gWindow = nullptr;
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS, nullptr);
  EXPECT_EQ(s->ownerWindow, nullptr);
  int32_t id = s->id;
  EXPECT_EQ(Find_GEN3DById(id), s);
  Free_GEN3D(s);
  EXPECT_EQ(Find_GEN3DById(id), nullptr);
  gWindow = window.get();
}

// ---- Walks ----------------------------------------------------------------

using ShapeWalk = ShapeTest;

TEST_F(ShapeWalk, PreOrderAndGeometricMembersOnly) {
  Tree t = makeTree();
  EXPECT_EQ(walkOrder(t.root), (std::vector<GEN3D*>{t.root, t.face, t.inner, t.curve, t.light, t.tail}));
  // With the second argument true, the walk still goes down into groups but reports neither them
  // nor the light, so the curve inside the inner group is found.
  EXPECT_EQ(walkOrder(t.root, true), (std::vector<GEN3D*>{t.face, t.curve, t.tail}));
  EXPECT_EQ(walkOrder(t.face), (std::vector<GEN3D*>{t.face}));

  // A true result stops the walk and is returned.
  struct Stop {
    GEN3D* at;
    int seen;
  } stop{t.curve, 0};
  // The callback captures nothing, so it can be passed as a plain function; its state travels
  // through the data pointer.
  auto fn = [](GEN3D* rec, void* data) {
    auto* s = static_cast<Stop*>(data);
    s->seen++;
    return rec == s->at;
  };
  EXPECT_TRUE(Search_Group_GEN3D(t.root, fn, &stop));
  // Root, face, inner and curve are visited, and the fourth call returns true. The light and the
  // tail are never reached.
  EXPECT_EQ(stop.seen, 4);
  stop = {nullptr, 0};
  EXPECT_FALSE(Search_Group_REP3D(t.root, fn, &stop));
  // A null target matches no record, so the walk runs to its end over the three geometric members
  // and returns false.
  EXPECT_EQ(stop.seen, 3);
  EXPECT_FALSE(Search_Group_GEN3D(nullptr, fn, &stop));
  Free_GEN3D(t.root);
}

// One level of recursion for each nested group could overflow the stack here. Walking, copying and
// freeing are all run on the same chain, so each of them must cope with the depth by other means.
TEST_F(ShapeWalk, DeepNestingNeedsNoDeepStack) {
  GEN3D* root = Init_GEN3D(GK_KIND_GROUP, nullptr);
  GEN3D* g = root;
  for (int i = 0; i < 100000; i++) {
    g->firstMember = Init_GEN3D(GK_KIND_GROUP, nullptr);
    g = g->firstMember;
  }
  // The chain has 100000 nested groups plus the root.
  EXPECT_EQ(walkOrder(root).size(), 100001u);
  GEN3D* copy = Copy_GEN3D(root);
  Free_GEN3D(copy);
  Free_GEN3D(root);
}

// ---- Boxes ------------------------------------------------------------------

using ShapeBox = ShapeTest;

// Limits are listed as xmin, xmax, ymin, ymax, zmin, zmax. The inner group joins the light's x
// from -4 to 0 with the curve's y up to 2 and z up to 5. The root adds the tail, which reaches 10
// in x and y and 9 in z.
TEST_F(ShapeBox, UpdateBoxOnAGroupHoldsItsMembers) {
  Tree t = makeTree();
  Update_Box_GEN3D(t.root);
  struct Case {
    GEN3D* rec;
    BOX box;
  } cases[] = {
      {t.face, {0, 1, 0, 1, 0, 0}},
      {t.curve, {0, 0, 0, 2, 5, 5}},
      {t.light, {-4, 0, 0, 1, 0, 0}},  // a light's box holds its three handles
      {t.inner, {-4, 0, 0, 2, 0, 5}},
      {t.root, {-4, 10, 0, 10, 0, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rec->id);
    // The comparison is by bytes and so stricter than one by value: a limit of -0 would not match
    // 0.
    EXPECT_EQ(std::memcmp(&c.rec->box, &c.box, sizeof(BOX)), 0)
        << c.rec->box.xmin << " " << c.rec->box.xmax << " " << c.rec->box.ymin << " " << c.rec->box.ymax
        << " " << c.rec->box.zmin << " " << c.rec->box.zmax;
    POINT3D centre = Centre_BOX(c.box);
    EXPECT_EQ(std::memcmp(&c.rec->boxCentre, &centre, sizeof centre), 0);
  }
  BOX limits;
  Limit_GEN3D(t.root, &limits);
  EXPECT_EQ(std::memcmp(&limits, &cases[4].box, sizeof(BOX)), 0);
  float dx, dy, dz;
  Dimensions(t.root, &dx, &dy, &dz);
  // The sizes are the differences of the root's limits: 10 - (-4) = 14, 10 - 0 = 10 and 9 - 0 = 9.
  EXPECT_EQ(dx, 14.0f);
  EXPECT_EQ(dy, 10.0f);
  EXPECT_EQ(dz, 9.0f);
  Free_GEN3D(t.root);
}

// A search for limits that meets no point must not leave its starting values in the box. Neither
// the empty facet shape nor the empty group contributes a point, so the outer group ends at zero
// as well.
TEST_F(ShapeBox, ShapesWithoutPointsGetTheZeroBox) {
  GEN3D* empty = makeGroup({Init_GEN3D(GK_KIND_FACETS, nullptr), Init_GEN3D(GK_KIND_GROUP, nullptr)});
  Update_Box_GEN3D(empty);
  const BOX zero{0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(&empty->box, &zero, sizeof zero), 0);
  // Starting from -1 proves that the zero was written. The null arguments show that a caller may
  // ask for one size alone.
  float dx = -1;
  Dimensions(empty, &dx, nullptr, nullptr);
  EXPECT_EQ(dx, 0.0f);
  Free_GEN3D(empty);
}

TEST_F(ShapeBox, UpdateFormeFitsBuffersToThePoints) {
  GEN3D* s = makeCurve({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, true);
  s->rep.proj = static_cast<PROJ3D*>(Alloc(4, sizeof(PROJ3D)));
  s->rep.marks = static_cast<uint8_t*>(Alloc(4, 1));
  s->rep.marks[1] = s->rep.marks[3] = 1;
  s->rep.selected = static_cast<int32_t*>(Alloc(2, sizeof(int32_t)));
  s->rep.selected[0] = 1, s->rep.selected[1] = 3;
  s->rep.nSelected = 2;
  // Only the count is lowered; the arrays keep room for four points and the selection still names
  // point 3, which no longer exists. Update_Forme has to bring them into line.
  s->rep.nPoints = 2;  // an edit dropped the last two points
  uint32_t count = s->changeCount;

  Update_Forme(s);
  EXPECT_EQ(garbyBlockSize(s->rep.proj), 2 * sizeof(PROJ3D));
  EXPECT_EQ(garbyBlockSize(s->rep.marks), 2u);
  // Of the selected points 1 and 3 only indices below the new count of 2 remain, so 1 is kept. The
  // box shrinks too, as the last point left has x = 1.
  EXPECT_EQ(s->rep.nSelected, 1);
  EXPECT_EQ(s->rep.selected[0], 1);
  EXPECT_EQ(s->box.xmax, 1.0f);
  // Only growth is required, not a step of one.
  EXPECT_GT(s->changeCount, count);

  s->rep.nPoints = 1;  // the last selected point goes too
  Update_Forme(s);
  EXPECT_EQ(s->rep.nSelected, 0);
  // Point 1 is now outside the single remaining point. An emptied selection is a null pointer with
  // a zero count, not an empty block.
  EXPECT_EQ(s->rep.selected, nullptr);
  Free_GEN3D(s);
}

// ---- Pools ------------------------------------------------------------------

using ShapePool = ShapeTest;

// A shape that owns one of every kind of block, members included.
GEN3D* makeFullShape() {
  Tree t = makeTree();
  for (GEN3D* m : {t.face, t.curve, t.tail}) {
    // This call has to come first, as nEdges gives the size of the edge bytes allocated below.
    Cree_aretes_forme(m);
    REP3D& r = m->rep;
    r.points2 = static_cast<POINT3D*>(Alloc(size_t(r.nPoints), sizeof(POINT3D)));
    r.proj = static_cast<PROJ3D*>(Alloc(size_t(r.nPoints), sizeof(PROJ3D)));
    r.marks = static_cast<uint8_t*>(Alloc(size_t(r.nPoints), 1));
    r.edgeBytes = static_cast<uint8_t*>(Alloc(size_t(r.nEdges), 2));
    r.selected = static_cast<int32_t*>(Alloc(1, sizeof(int32_t)));
    r.nSelected = 1;
    // The size of 6 covers the five letters of "steel" and the closing zero.
    stampInsert(m, kRnd, kShad, "steel", 6);
  }
  stampInsert(t.root, gkFourCC("attr"), gkFourCC("tutu"), "x", 1);
  return t.root;
}

// Every block the tree owns, and its records.
std::vector<const void*> ownedBlocks(GEN3D* shape) {
  // The list holds addresses as they are at the time of the call. Stamps enter it only through the
  // array that holds them, so the stamp records themselves are not in it.
  std::vector<const void*> out;
  for (GEN3D* rec : walkOrder(shape)) {
    const REP3D& r = rec->rep;
    for (const void* p : {static_cast<const void*>(rec), static_cast<const void*>(r.points),
                          static_cast<const void*>(r.points2), static_cast<const void*>(r.edges),
                          static_cast<const void*>(r.faces), static_cast<const void*>(r.edgeBytes),
                          static_cast<const void*>(r.proj), static_cast<const void*>(r.marks),
                          static_cast<const void*>(r.selected), static_cast<const void*>(rec->stamps)}) {
      if (p) out.push_back(p);
    }
  }
  return out;
}

// Reads and writes every byte the shape owns (ASan reports freed memory).
void touchShape(GEN3D* shape) {
  // Adding or xoring zero touches a byte without changing its value, but the edges, edge bytes,
  // depths, first selection entry and first letter of the name are overwritten. Contents of those
  // have to be checked before this runs.
  for (GEN3D* rec : walkOrder(shape)) {
    REP3D& r = rec->rep;
    for (int32_t i = 0; i < r.nPoints; i++) {
      r.points[i].x += 0;
      if (r.points2) r.points2[i] = r.points[i];
      if (r.proj) r.proj[i].depth = 1;
      if (r.marks) r.marks[i] ^= 0;
    }
    // An edge is two 32-bit point indices, hence eight bytes. The two edge bytes per edge below
    // match what makeFullShape allocates.
    if (r.edges) std::memset(r.edges, 0, size_t(r.nEdges) * 8);
    if (r.edgeBytes) std::memset(r.edgeBytes, 0, size_t(r.nEdges) * 2);
    if (r.faces) r.faces[0] += 0;
    if (r.selected) r.selected[0] = 0;
    if (rec->stamps) {
      EXPECT_GT(arraySize(rec->stamps), 0);
    }
    rec->name[0] = 'x';
  }
}

TEST_F(ShapePool, ValidGEN3DMovesEveryBlockSoFlushingTheOldPoolLeavesTheShapeWhole) {
  GarbyPool* tool = garbyNew();
  GarbyPool* caller = garbyNew();
  gGarbage = tool;
  GEN3D* shape = makeFullShape();
  std::vector<const void*> blocks = ownedBlocks(shape);
  // Six records, eight arrays on each of the face, curve and tail, and the root's stamps make 31
  // even without the face arrays. The bound guards against a fixture that quietly builds less and
  // leaves little to test.
  ASSERT_GE(blocks.size(), 30u);
  for (const void* b : blocks) ASSERT_EQ(garbyPoolOf(b), tool);

  garbyValidGEN3D(shape, caller);
  for (const void* b : blocks) EXPECT_EQ(garbyPoolOf(b), caller);
  // A count of zero also covers blocks that ownedBlocks does not list, such as the stamps
  // themselves. Flushing the pool next would release whatever had been left behind.
  EXPECT_EQ(garbyPoolBlocks(tool), 0u);
  garbyFlushMemory(tool);
  touchShape(shape);
  // The first member is the face, whose stamp data begins with the 's' of "steel".
  EXPECT_EQ(stampGetData(shape->firstMember, kRnd, kShad)[0], 's');

  // The null pool must be given before the caller's pool is removed, or the shape would go with
  // it.
  garbyValidGEN3D(shape, nullptr);  // out of every pool
  garbyRemove(caller);
  touchShape(shape);
  gGarbage = nullptr;
  garbyRemove(tool);
  Free_GEN3D(shape);
}

TEST_F(ShapePool, GrowingAShapeAllocatesInItsOwnPool) {
  GEN3D* shape = makeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});  // outside pools
  // There is room for three projected points only. touchShape writes one entry for each point, so
  // the edits below must have replaced this block by a larger one, and outside the tool's pool.
  shape->rep.proj = static_cast<PROJ3D*>(Alloc(3, sizeof(PROJ3D)));
  Cree_aretes_forme(shape);
  GarbyPool* tool = garbyNew();
  gGarbage = tool;  // a tool call edits it
  for (int i = 0; i < 20; i++) Cree_point_forme(shape, {float(i), 2, 0});
  POINT3D quad[4] = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  dataAddFaceInRep3D(shape, quad, 0, 4);
  stampInsert(shape, kRnd, kShad, "wood", 5);
  Cree_aretes_forme(shape);
  Update_Forme(shape);
  // Although the tool's pool was current during each edit, new and regrown blocks must follow the
  // shape, which is in no pool. A block made in the wrong one would vanish with the pool on the
  // next line.
  for (const void* b : ownedBlocks(shape)) EXPECT_EQ(garbyPoolOf(b), nullptr);
  garbyRemove(tool);
  touchShape(shape);
  Free_GEN3D(shape);
}

TEST_F(ShapePool, ForgettingAnAbortedPoolReleasesItsRecords) {
  GEN3D* kept = Init_GEN3D(GK_KIND_FACETS, nullptr);
  // The stamp is made before the pool becomes current, so it lies outside it and outlives the
  // shape that refers to it.
  STAMP* shared = stampNew(kRnd, kShad, "x", 1);
  GarbyPool* tool = garbyNew();
  gGarbage = tool;
  GEN3D* made = makeFullShape();
  stampSet(made, shared);
  std::vector<int32_t> handles;
  for (GEN3D* rec : walkOrder(made)) handles.push_back(rec->handle);
  gGarbage = nullptr;

  // The records must be forgotten first, while they can still be read to clear handles, list
  // entries and stamp references. Removing the pool takes the memory they lie in.
  gkShapeForgetPool(tool);
  garbyRemove(tool);
  for (int32_t h : handles) EXPECT_EQ(gkShapeOfHandle(h), nullptr);
  // Only the shape made before the pool is still listed.
  EXPECT_EQ(arraySize(window->shapeRecords), 1);
  EXPECT_EQ(shared->refCount, 1);  // the dead shape's reference is gone
  stampFree2(shared);
  Free_GEN3D(kept);
}

}  // namespace
