// gk_screen.cpp -- screen rectangles, the screen bounds and 2D moves of
// projected shapes, and the screen polygons of lassos and picked faces.
#include <cmath>
#include <vector>

#include "geomkern/gk_screen.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"

namespace {

int16_t toInt16(int64_t v) {
  if (v < INT16_MIN) return INT16_MIN;
  if (v > INT16_MAX) return INT16_MAX;
  return int16_t(v);
}

int32_t toPixel(double v) {
  // Written as a negated test so that NaN also lands here; converting NaN to int32_t is undefined.
  if (!(v > -GK_PIXEL_LIMIT)) return -int32_t(GK_PIXEL_LIMIT);
  if (v > GK_PIXEL_LIMIT) return int32_t(GK_PIXEL_LIMIT);
  return int32_t(v);
}

struct Bounds {
  // Starts inside out, so the first point sets all four sides and any() stays false until a point
  // is seen.
  int32_t x1 = INT32_MAX, y1 = INT32_MAX, x2 = INT32_MIN, y2 = INT32_MIN;
  bool any() const { return x1 <= x2; }
};

bool boundRecord(GEN3D* rec, void* data) {
  auto* b = static_cast<Bounds*>(data);
  const REP3D& r = rec->rep;
  if (!r.proj) return false;
  for (int32_t i = 0; i < r.nPoints; i++) {
    const PROJ3D& q = r.proj[i];
    if (q.x < b->x1) b->x1 = q.x;
    if (q.x > b->x2) b->x2 = q.x;
    if (q.y < b->y1) b->y1 = q.y;
    if (q.y > b->y2) b->y2 = q.y;
  }
  // False keeps the walk going, so every member adds to the same Bounds.
  return false;
}

struct Expand {
  double s;
  int32_t x1, y1;
};

bool expandRecord(GEN3D* rec, void* data) {
  const auto* e = static_cast<const Expand*>(data);
  REP3D& r = rec->rep;
  if (!r.proj) return false;
  for (int32_t i = 0; i < r.nPoints; i++) {
    PROJ3D& q = r.proj[i];
    // Worked in double, so the difference cannot overflow int32. With x1 = 100 and s = 2, x = 110
    // becomes 120. The result replaces the point, so truncation adds up over repeated calls.
    q.x = toPixel(e->x1 + (double(q.x) - e->x1) * e->s);
    q.y = toPixel(e->y1 + (double(q.y) - e->y1) * e->s);
  }
  return false;
}

bool moveRecord(GEN3D* rec, void* data) {
  // The two values are dx and dy, in the order Move_2D_REP3D stores them.
  const auto* d = static_cast<const int32_t*>(data);
  REP3D& r = rec->rep;
  if (!r.proj) return false;
  for (int32_t i = 0; i < r.nPoints; i++) {
    PROJ3D& q = r.proj[i];
    q.x = toPixel(double(q.x) + d[0]);
    q.y = toPixel(double(q.y) + d[1]);
  }
  return false;
}

// The stacked screen polygons (see gk_screen.h).
std::vector<std::vector<double>>& segLists() {
  static std::vector<std::vector<double>> lists;
  return lists;
}

}  // namespace

// ---- Screen rectangles ---------------------------------------------------------

void OffsetBOITE_2D(BOITE_2D* rect, int32_t dx, int32_t dy) {
  if (!rect) return;
  // Each side is limited separately, so a rectangle pushed against the range loses width: left
  // 32700 and right 32760 moved by 50 become 32750 and 32767.
  rect->left = toInt16(int64_t(rect->left) + dx);
  rect->right = toInt16(int64_t(rect->right) + dx);
  rect->top = toInt16(int64_t(rect->top) + dy);
  rect->bottom = toInt16(int64_t(rect->bottom) + dy);
}

void InsetBOITE_2D(BOITE_2D* rect, int32_t d) {
  if (!rect) return;
  rect->left = toInt16(int64_t(rect->left) + d);
  // Sides may cross: 0 to 10 inset by 6 gives left 6 and right 4, an empty rectangle.
  rect->right = toInt16(int64_t(rect->right) - d);
  rect->top = toInt16(int64_t(rect->top) + d);
  rect->bottom = toInt16(int64_t(rect->bottom) - d);
}

bool SectBOITE_2D(BOITE_2D a, BOITE_2D b) {
  // Empty rectangles must go first, because the test below can accept them: left 5, right 3
  // against 0 to 10 passes both x comparisons.
  if (a.right < a.left || a.bottom < a.top || b.right < b.left || b.bottom < b.top) return false;
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// ---- Projected shapes -----------------------------------------------------------

bool Limit_2D_Array(GEN3D** shapes, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2) {
  Bounds b;
  for (GEN3D** s = shapes; s && *s; s++) Search_Group_GEN3D(*s, boundRecord, &b);
  bool any = b.any();
  if (x1) *x1 = any ? b.x1 : 0;
  if (y1) *y1 = any ? b.y1 : 0;
  if (x2) *x2 = any ? b.x2 : 0;
  if (y2) *y2 = any ? b.y2 : 0;
  return any;
}

BOITE_2D Limit_2D_GEN3D(const GEN3D* shape) {
  Bounds b;
  // The walk takes a non-const shape, but boundRecord only reads the records.
  Search_Group_GEN3D(const_cast<GEN3D*>(shape), boundRecord, &b);
  if (!b.any()) return BOITE_2D{0, 0, -1, -1};
  return BOITE_2D{toInt16(b.x1), toInt16(b.y1), toInt16(b.x2), toInt16(b.y2)};
}

void Expand_2D_REP3D(GEN3D* shape, double s, int32_t x1, int32_t y1) {
  // Refuses infinities as well as NaN, which would otherwise throw points to the pixel limits.
  if (!std::isfinite(s)) return;
  Expand e{s, x1, y1};
  Search_Group_GEN3D(shape, expandRecord, &e);
}

void Move_2D_REP3D(GEN3D* shape, int32_t dx, int32_t dy) {
  int32_t d[2] = {dx, dy};
  Search_Group_GEN3D(shape, moveRecord, d);
}

// ---- Screen polygon -----------------------------------------------------------------

bool Make_seg_list(const int32_t* xy, int32_t n) {
  if (!xy || n < 0 || n > GK_SEG_LIST_POINTS) return false;
  auto& lists = segLists();
  if (int32_t(lists.size()) >= GK_SEG_LIST_MAX) lists.erase(lists.begin());
  // A count of 0 still pushes an empty polygon, so the matching Release_seg_list removes that one
  // and not the list below.
  lists.emplace_back(xy, xy + 2 * size_t(n));
  return true;
}

bool Inside_seg_list(double x, double y) {
  auto& lists = segLists();
  if (lists.empty()) return false;
  const std::vector<double>& p = lists.back();
  size_t n = p.size() / 2;
  if (n < 3) return false;
  bool inside = false;
  // j trails i by one corner and starts at the last, so the closing edge is tested too.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    // An edge counts when its ends lie on different sides of y and it crosses to the right of x;
    // yj - yi is then never 0. For the square 0 to 10 and the point (5, 5), only the edge at x =
    // 10 counts, so the point is inside.
    double xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
    // Half-open in y, so a vertex on the ray's line is counted once.
    if ((yi > y) != (yj > y) && x < xi + (y - yi) * (xj - xi) / (yj - yi)) inside = !inside;
  }
  return inside;
}

void Release_seg_list(void) {
  auto& lists = segLists();
  if (!lists.empty()) lists.pop_back();
}

int32_t gkSegListDepth(void) { return int32_t(segLists().size()); }
