// gk_nurbs_sample.cpp -- NURBS curves sampled into tables.
#include "geomkern/gk_nurbs_sample.h"

#include <algorithm>
#include <climits>

#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_nurbs_impl.h"
#include "geomkern/gk_vec.h"

namespace {

// Samples spans first .. last (clamped to the curve's) into the emptied
// table, homogeneous or with their parameters.
int32_t sampleSpans(const NURBS* curve, int32_t first, int32_t last, int32_t steps, TAB* tab, bool homogeneous) {
  if (!tab) return 0;
  // Emptied ahead of the checks, so a refused curve or step count leaves no samples of an earlier
  // call behind.
  tab->count = 0;
  if (!gkCurveUsable(curve) || steps < 1) return 0;
  // Spans run from degree to nControl - 1: with degree 3 and 6 control points, a request for 0 ..
  // 99 becomes 3 .. 5.
  first = std::max(first, curve->degree);
  last = std::min(last, curve->nControl - 1);
  bool full = false;
  auto skip = [curve](int32_t s, double k0, double k1) { return gkCurveSpanEmpty(curve, s, k0, k1); };
  auto emit = [&](int32_t s, double t) {
    // gkForEachSample has no early stop, so once an append fails the remaining samples are passed
    // over without being evaluated.
    if (full) return;
    POINT4D entry;
    if (homogeneous) {
      const GkHPoint h = gkCurvePointH(curve, s, t);
      entry = {float(h.x), float(h.y), float(h.z), float(h.w)};
    } else {
      const POINT3D p = Calcul_Point_Segment_NURBS(curve, s, t);
      entry = {p.x, p.y, p.z, float(t)};
    }
    full = !gkTabAppend(tab, entry);
  };
  if (first <= last) gkForEachSample(curve->knots, first, last, steps, skip, emit);
  return tab->count;
}

}  // namespace

bool gkCurveSpanEmpty(const NURBS* curve, int32_t span, double k0, double k1) {
  // Both ends are evaluated in the same span, so k1 is taken as this span's end and not as the
  // start of the next.
  return Egal_POINT3D(Calcul_Point_Segment_NURBS(curve, span, k0), Calcul_Point_Segment_NURBS(curve, span, k1));
}

int32_t Calcul2_Segment_NURBS(const NURBS* curve, int32_t span, int32_t steps, TAB* tab, int32_t flag) {
  // A null curve passes this test and is refused in sampleSpans, which empties the table as well.
  if (curve && (span < curve->degree || span >= curve->nControl)) {
    if (tab) tab->count = 0;
    return 0;
  }
  // One span as both ends of the range: knots 0 to 1 with 4 steps give 0, 0.25, 0.5, 0.75 and 1,
  // five entries.
  return sampleSpans(curve, span, span, steps, tab, flag == 1);
}

int32_t Calcul2_Intervalle_NURBS(const NURBS* curve, int32_t first, int32_t last, int32_t steps, TAB* tab) {
  return sampleSpans(curve, first, last, steps, tab, false);
}

int32_t Calcul2_NURBS_Par_Segments(const NURBS* curve, int32_t steps, TAB* tab) {
  // The range is clamped to the curve's spans: every span.
  return sampleSpans(curve, INT32_MIN, INT32_MAX, steps, tab, false);
}
