// meas_draw.cpp -- drawing the notes: on the view in XOR, or into the
// running print job's display list.
//
// Every step goes through the few routing functions below, so a note prints
// exactly as it shows: the dimension line and the arc as dotted lines, the
// arms, extension and leader lines dot-long-dot, the arrow sides solid.
#include <cmath>
#include <cstdio>

#include "core/feedback.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_curve.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_units.h"
#include "geomkern/gk_vec.h"
#include "geomkern/gk_view.h"
#include "meas/measnotes.h"
#include "render/printlist.h"
#include "ui/draw/dev.h"
#include "uibase/uibase.h"

namespace {

// Colour indices of the figures.
constexpr int kColorDistance = 10;  // a 3D distance, and every text of a distance
constexpr int kColorAngle = 9;
constexpr int kColorInfo = 13;

constexpr int kArrowLength = 8;  // pixels at the screen's (and a 72 dpi driver's) scale
constexpr double kArrowTurn = 0.7853981633974475;
constexpr int kArcPoints = 7;
constexpr float kShownMeasure = 0.0001f;  // smaller measures are not written

const int32_t kMsgArea = msgId(241, MSG_CAT_NEWMSG);           // "Area: "
const int32_t kMsgCircumference = msgId(242, MSG_CAT_NEWMSG);  // "Circumference: "
const int32_t kMsgVolume = msgId(243, MSG_CAT_NEWMSG);         // "Volume: "

struct Pixel {
  int x, y;
};

Pixel project(POINT3D p) {
  PROJ3D q{};
  Project_POINT3D(p, &q);
  return {q.x, q.y};
}

// ---- Routing -------------------------------------------------------------------------

// The print job's scale against the view: the driver's dots per inch over
// 72; 1 on the screen.
double printScale(void) { return printInfos ? printDriverDpi(printInfos) / 72.0 : 1.0; }

void setColor(int index) {
  if (printInfos) {
    uint8_t rgb[3];
    devGetColorRGB(index, rgb);
    printAddColor(printInfos, rgb);
  } else {
    devSetColor(index);
  }
}

enum LineStyle { kDotted, kDotLongDot, kSolid };

void line(LineStyle style, Pixel a, Pixel b) {
  if (!printInfos) {
    devLine(a.x, a.y, b.x, b.y);
    return;
  }
  switch (style) {
    case kDotted: printAddDotDotLine(printInfos, a.x, a.y, b.x, b.y); break;
    case kDotLongDot: printAddDotLongDotLine(printInfos, a.x, a.y, b.x, b.y); break;
    case kSolid: printAddLine(printInfos, a.x, a.y, b.x, b.y); break;
  }
}

void text(int x, int y, const char* s) {
  if (printInfos)
    printAddText(printInfos, x, y, s);
  else
    devDrawText(x, y, s);
}

// A filled rectangle of the index's colour.
void fillRect(int index, int x, int y, int width, int height) {
  if (printInfos) {
    uint8_t rgb[3];
    devGetColorRGB(index, rgb);
    printAddFillRect(printInfos, rgb,
                     BOITE_2D{int16_t(x), int16_t(y), int16_t(x + width), int16_t(y + height)});
  } else {
    devSetColor(index);
    devFillRect(x, y, width, height);
  }
}

// ---- The figures ---------------------------------------------------------------------

// A 3 x 7 mark centred on a dimension line's end.
void endMark(int color, Pixel p) { fillRect(color, p.x - 1, p.y - 3, 3, 7); }

void drawDistance(const MeasureNote* note) {
  const MeasureDistance& d = note->data.distance;
  double value;
  int color;
  float u1, v1, u2, v2;
  getWorkingCoords(d.first.point, &u1, &v1, nullptr, note->plane, note->front);
  getWorkingCoords(d.second.point, &u2, &v2, nullptr, note->plane, note->front);
  if (note->mode == MEAS_MODE_V) {
    value = std::fabs(double(v1) - v2);
    color = feedGetVColor(note->plane, note->front);
  } else if (note->mode == MEAS_MODE_U) {
    value = std::fabs(double(u1) - u2);
    color = feedGetUColor(note->plane, note->front);
  } else {
    value = Distance3D(d.first.point, d.second.point);
    color = kColorDistance;
  }
  const char* label = unitWorldToUnitString(value);

  const Pixel start = project(d.lineStart), end = project(d.lineEnd);
  setColor(color);
  endMark(color, start);
  endMark(color, end);
  line(kDotted, start, end);
  measDrawArrow(color, d.lineStart, d.lineEnd);
  measDrawArrow(color, d.lineEnd, d.lineStart);
  line(kDotLongDot, start, project(d.first.point));
  line(kDotLongDot, end, project(d.second.point));
  setColor(kColorDistance);
  text((start.x + end.x) / 2 - devMeasureText(label, 0) / 2, (start.y + end.y) / 2, label);
}

void drawInfo(const MeasureNote* note) {
  const MeasureInfo& info = note->data.info;
  setColor(kColorInfo);
  const Pixel label = project(info.label);
  line(kDotLongDot, project(info.anchor.point), label);
  const int lineHeight = int(devMeasureHText(0) * printScale());
  char buffer[256];
  int y = label.y;
  if (std::fabs(info.area) >= kShownMeasure) {
    std::snprintf(buffer, sizeof buffer, "%s%s", msgGetMessage(kMsgArea),
                  unitWorldToUnitString2(info.area));
    text(label.x, y, buffer);
    y -= lineHeight;
  }
  buffer[0] = '\0';
  if (std::fabs(info.circumference) >= kShownMeasure)
    std::snprintf(buffer, sizeof buffer, "%s%s", msgGetMessage(kMsgCircumference),
                  unitWorldToUnitString(info.circumference));
  else if (std::fabs(info.volume) >= kShownMeasure)
    std::snprintf(buffer, sizeof buffer, "%s%s", msgGetMessage(kMsgVolume),
                  unitWorldToUnitString3(info.volume));
  if (buffer[0]) text(label.x, y, buffer);
}

}  // namespace

void measDrawArrow(int color, POINT3D from, POINT3D tip) {
  const Pixel f = project(from), t = project(tip);
  // Less than a pixel apart the arrow has no direction.
  if (f.x == t.x && f.y == t.y) return;
  const float length = float(kArrowLength * printScale());
  const float fx = float(f.x - t.x), fy = float(f.y - t.y);
  const float norm = std::sqrt(fx * fx + fy * fy);
  const float dx = fx / norm, dy = fy / norm;
  // The base point on the line, about `length` from the tip, placed along
  // the line's major axis.
  float bx, by;
  if (std::fabs(dx) >= std::fabs(dy)) {
    bx = t.x + length * dx;
    by = t.x == f.x ? t.y + length * dy : t.y + (bx - t.x) * fy / fx;
  } else {
    by = t.y + length * dy;
    bx = t.x == f.x ? t.x + length * dx : t.x + (by - t.y) * fx / fy;
  }
  const POINT3D base{bx - t.x, by - t.y, 0};
  const POINT3D r1 = Vect_angle_2D(base, kArrowTurn, 4), r2 = Vect_angle_2D(base, -kArrowTurn, 4);
  const Pixel e1{int(t.x + r1.x), int(t.y + r1.y)}, e2{int(t.x + r2.x), int(t.y + r2.y)};
  setColor(color);
  line(kSolid, t, e1);
  line(kSolid, t, e2);
  line(kSolid, e1, e2);
}

void measDrawAngle(POINT3D first, POINT3D vertex, POINT3D second, POINT3D arcStart,
                   POINT3D arcEnd) {
  double angle = RAngle(Sub3D(arcStart, vertex), Sub3D(arcEnd, vertex));
  int plane = Determine_plan_plus_perp(arcStart, vertex, arcEnd);
  if (plane < 0) {
    angle = -angle;
    plane = -plane;
  }
  // The arc turns counter-clockwise in its plane, from the arm it leaves.
  const POINT3D from = angle > 0 ? arcStart : arcEnd, to = angle > 0 ? arcEnd : arcStart;
  float sweep = float(GK_PI);
  int turn = 1;
  POINT3D* arc = Get_arc3D_Centre_2Points(from, to, vertex, kArcPoints, plane, &sweep, &turn);
  if (!arc) return;

  setColor(kColorAngle);
  const Pixel apex = project(vertex);
  line(kDotLongDot, apex, project(first));
  line(kDotLongDot, apex, project(second));
  for (int i = 0; i + 1 < kArcPoints; i++) line(kDotted, project(arc[i]), project(arc[i + 1]));
  measDrawArrow(kColorAngle, arc[1], arc[0]);
  measDrawArrow(kColorAngle, arc[kArcPoints - 2], arc[kArcPoints - 1]);
  Free(arc);

  const char* label = unitAngleToUnitString(angle);
  const Pixel s = project(arcStart), e = project(arcEnd);
  text((s.x + e.x) / 2 - devMeasureText(label, 0) / 2,
       int((s.y + e.y) / 2.0 - 1.5 * devMeasureHText(0)), label);
}

void measDrawNote(const MeasureNote* note) {
  if (!note || note->size != measDataSize(note->kind)) return;
  devSetWriteMode(DEV_MODE_XOR);
  switch (note->kind) {
    case MEAS_DISTANCE: drawDistance(note); break;
    case MEAS_ANGLE: {
      const MeasureAngle& a = note->data.angle;
      measDrawAngle(a.first.point, a.apex.point, a.second.point, a.arcStart, a.arcEnd);
      break;
    }
    case MEAS_INFO: drawInfo(note); break;
  }
  devSetWriteMode(DEV_MODE_COPY);
}

void measDrawNotes(void) {
  if (!gWindow) return;
  for (const MeasureNote* n = gWindow->measureNotes; n; n = n->next) measDrawNote(n);
}
