// mouse3d_xor.cpp -- the pen of the 3D pointer's exclusive-or drawings,
// the segment between two projected world points, and the cross.
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "ui/draw/dev.h"
#include "ui/mouse3d/mouse3d.h"
#include "ui/mouse3d/mouse3d_impl.h"

namespace {

constexpr int kCrossArm = 5;  // pixels each way

}  // namespace

void mouse3dXorBegin(int colour) {
  devSetColor(colour);
  devSetWriteMode(DEV_MODE_XOR);
}

void mouse3dXorEnd(void) { devSetWriteMode(DEV_MODE_COPY); }

void mouse3dSegment(const POINT3D& a, const POINT3D& b) {
  PROJ3D pa, pb;
  Project_POINT3D(a, &pa);
  Project_POINT3D(b, &pb);
  devLine(pa.x, pa.y, pb.x, pb.y);
}

void mouse3dDrawCross(const POINT3D* point) {
  if (!gWindow || !point) return;
  PROJ3D p;
  Project_POINT3D(*point, &p);
  mouse3dXorBegin(MOUSE3D_RUBBER_COLOUR);
  devLine(p.x - kCrossArm, p.y, p.x + kCrossArm, p.y);
  devLine(p.x, p.y - kCrossArm, p.x, p.y + kCrossArm);
  mouse3dXorEnd();
}
