// gk_nurbs_sample.h -- NURBS curves sampled into tables, for the tools that
// show a curve while it is built and pick or move its points afterwards.
//
// Every sampler follows one rule, the one drawing and the facets of NURBS
// shapes follow too, so what the tools hold is what the view shows: span s
// (knots s to s + 1) with n steps is sampled at its first knot, then every
// (k[s + 1] - k[s]) / n while the end is more than 0.001 away, then at its
// end. A step below 0.001 is raised to 0.001, except that a span whose two
// end points coincide (a repeated knot) is then skipped. A span of normal
// length therefore gives n + 1 samples, and a run of spans shares each
// joint: spans x n + 1.
//
// Samplers empty the table first, then fill it; each answers the number of
// samples written. A curve the evaluators cannot use (gk_nurbs.h), a span
// outside the curve, fewer than 1 step, or a null table gives none (the
// table is still emptied).
#ifndef GEOMKERN_GK_NURBS_SAMPLE_H
#define GEOMKERN_GK_NURBS_SAMPLE_H

#include <cstdint>

#include "geomkern/gk_tab.h"

struct NURBS;

// The samples of one span, both ends included: with flag 1 as homogeneous
// points (w x, w y, w z, w), which POINT4D_To_POINT3D turns into the
// points; with any other flag as (x, y, z, parameter).
int32_t Calcul2_Segment_NURBS(const NURBS* curve, int32_t span, int32_t steps, TAB* tab, int32_t flag);

// The samples (x, y, z, parameter) of spans first .. last (bounded by the
// curve's spans), joints shared.
int32_t Calcul2_Intervalle_NURBS(const NURBS* curve, int32_t first, int32_t last, int32_t steps, TAB* tab);

// The samples (x, y, z, parameter) of every span of the curve, joints shared:
// the parameters never decrease and end at the curve's last knot.
int32_t Calcul2_NURBS_Par_Segments(const NURBS* curve, int32_t steps, TAB* tab);

#endif
