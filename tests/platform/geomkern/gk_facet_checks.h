// gk_facet_checks.h -- reading a shape's packed faces back, for the tests of
// the builders: the faces as index lists, Newell normals, centres, and
// whether the edge list is exactly the faces' sides.
#ifndef TESTS_GK_FACET_CHECKS_H
#define TESTS_GK_FACET_CHECKS_H

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "geomkern/gk_shape.h"
#include "geomkern/gk_vec.h"

using Face = std::vector<int32_t>;

inline std::vector<Face> facesOf(const GEN3D* s) {
  std::vector<Face> out;
  const REP3D& r = s->rep;
  for (int32_t w = 0, f = 0; f < r.nFaces; f++) {
    out.emplace_back(r.faces + w + 1, r.faces + w + 1 + r.faces[w]);
    w += r.faces[w] + 1;
  }
  return out;
}

// Newell's normal of a face, not normalised.
inline POINT3D normalOf(const GEN3D* s, const Face& f) {
  double n[3] = {0, 0, 0};
  for (size_t k = 0; k < f.size(); k++) {
    POINT3D a = s->rep.points[f[k]], b = s->rep.points[f[(k + 1) % f.size()]];
    n[0] += (double(a.y) - b.y) * (double(a.z) + b.z);
    n[1] += (double(a.z) - b.z) * (double(a.x) + b.x);
    n[2] += (double(a.x) - b.x) * (double(a.y) + b.y);
  }
  return {float(n[0]), float(n[1]), float(n[2])};
}

inline POINT3D centreOf(const GEN3D* s, const Face& f) {
  POINT3D c{0, 0, 0};
  for (int32_t i : f) AddSelf3D(&c, s->rep.points[i]);
  return Mul3D(c, 1.0 / double(f.size()));
}

// How many faces use each side (a-b and b-a one side).
inline std::map<std::pair<int32_t, int32_t>, int> sideUse(const GEN3D* s) {
  std::map<std::pair<int32_t, int32_t>, int> use;
  for (const Face& f : facesOf(s)) {
    for (size_t k = 0; k < f.size(); k++) {
      int32_t a = f[k], b = f[(k + 1) % f.size()];
      use[{std::min(a, b), std::max(a, b)}]++;
    }
  }
  return use;
}

// The edge list holds exactly the faces' sides, each once.
inline void expectEdgesAreTheSides(const GEN3D* s) {
  auto use = sideUse(s);
  std::set<std::pair<int32_t, int32_t>> edges;
  for (int32_t e = 0; e < s->rep.nEdges; e++) {
    int32_t a = s->rep.edges[2 * e], b = s->rep.edges[2 * e + 1];
    edges.insert({std::min(a, b), std::max(a, b)});
  }
  EXPECT_EQ(edges.size(), size_t(s->rep.nEdges)) << "an edge listed twice";
  EXPECT_EQ(edges.size(), use.size());
  for (auto& [side, n] : use) EXPECT_TRUE(edges.count(side)) << side.first << "-" << side.second;
}

#endif
