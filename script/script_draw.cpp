// script_draw.cpp -- the drawing, unit and vector commands: lines between 3D
// points in the current view, the display units, and vector arithmetic in
// the kernel's 32-bit types.
#include <cctype>
#include <cstring>

#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_units.h"
#include "geomkern/gk_vec.h"
#include "geomkern/gk_view.h"
#include "script/script_args.h"
#include "script/script_cmds.h"
#include "ui/draw/dev.h"

namespace {

// Where the last move3dto or line3dto left the pen, in view pixels.
PROJ3D sPen = {};

// The point of a drawing command projected into the current view; false
// when the words are wrong or no window is there to draw in.
bool projected(Tcl_Interp* interp, int argc, const char* argv[], PROJ3D* out) {
  POINT3D p;
  if (argc != 2 || !gWindow || !scriptGetPoint(interp, argv[1], &p)) return false;
  Project_POINT3D(p, out);
  return true;
}

// A decimal integer from the word's leading characters: blanks, an optional
// sign, the digits up to the first other character; 0 without a digit.
// False when it lies outside 0 to 255, the colour indices.
bool colorIndex(const char* word, int* out) {
  const char* p = word;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long v = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    v = v * 10 + (*p - '0');
    if (v > 255) return false;
  }
  if (negative && v != 0) return false;
  *out = int(v);
  return true;
}

// ---- vertex ----------------------------------------------------------------------------

// The operands: a is the third word, b the fourth (a point) or k (a number).
struct Operands {
  POINT3D a, b;
  double k;
};

enum Operand { kPoint, kNumber, kNone };

struct VertexOp {
  const char* name;
  Operand second;
  bool vector;  // the result is a vector; else a number
  POINT3D (*toVector)(const Operands&);
  double (*toNumber)(const Operands&);
};

const VertexOp kOps[] = {
    {"add", kPoint, true, [](const Operands& o) { return Add3D(o.a, o.b); }, nullptr},
    {"sub", kPoint, true, [](const Operands& o) { return Sub3D(o.a, o.b); }, nullptr},
    {"ang", kPoint, false, nullptr, [](const Operands& o) { return RAngle(o.a, o.b); }},
    {"rot", kNumber, true,
     [](const Operands& o) { return Vect_angle_2D(o.a, o.k, winGetPlane()); }, nullptr},
    {"cross", kPoint, true,
     [](const Operands& o) { return ProduitVectorielTriangle(POINT3D{0, 0, 0}, o.a, o.b); }, nullptr},
    {"dot", kPoint, false, nullptr, [](const Operands& o) { return Scalaire_POINTS3D(o.a, o.b); }},
    {"norm", kNone, false, nullptr, [](const Operands& o) { return Norme_POINT3D(o.a); }},
    {"vnorm", kNone, true, [](const Operands& o) { return Vecteur_norme3D(o.a); }, nullptr},
    {"dist", kPoint, false, nullptr, [](const Operands& o) { return Distance3D(o.a, o.b); }},
    {"mul", kNumber, true, [](const Operands& o) { return Mul3D(o.a, o.k); }, nullptr},
};

}  // namespace

// ---- Drawing ---------------------------------------------------------------------------

int scriptMove3DToCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  if (!projected(interp, argc, argv, &sPen)) return scriptArgsError(interp, argc, argv);
  Tcl_ResetResult(interp);
  return TCL_OK;
}

int scriptLine3DToCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  PROJ3D to;
  if (!projected(interp, argc, argv, &to)) return scriptArgsError(interp, argc, argv);
  devLine(sPen.x, sPen.y, to.x, to.y);
  sPen = to;
  Tcl_ResetResult(interp);
  return TCL_OK;
}

int scriptDrawColorCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  int index = 0;
  if (argc != 2 || !colorIndex(argv[1], &index)) return scriptArgsError(interp, argc, argv);
  devSetColor(index);
  Tcl_ResetResult(interp);
  return TCL_OK;
}

int scriptWriteModeIsCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  int32_t mode = 0;
  if (argc != 2 || !scriptGetWriteMode(argv[1], &mode)) return scriptArgsError(interp, argc, argv);
  devSetWriteMode(mode);
  Tcl_ResetResult(interp);
  return TCL_OK;
}

// ---- Units -------------------------------------------------------------------------------

int scriptAngleCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  unitChangeAngle(UNIT_DEGREE);
  Tcl_ResetResult(interp);
  return TCL_OK;
}

int scriptUnitCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  unitChangeUnit(UNIT_CM, UNIT_MM);
  Tcl_ResetResult(interp);
  return TCL_OK;
}

int scriptWorld2UnitCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  double length = 0;
  if (argc != 2 || Tcl_GetDouble(interp, argv[1], &length) != TCL_OK)
    return scriptArgsError(interp, argc, argv);
  Tcl_SetResult(interp, const_cast<char*>(unitWorldToUnitString(length)), TCL_VOLATILE);
  return TCL_OK;
}

// ---- Vectors -------------------------------------------------------------------------------

int scriptVertexCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  for (const VertexOp& op : kOps) {
    if (argc < 2 || std::strcmp(argv[1], op.name) != 0) continue;
    Operands o{};
    const int words = op.second == kNone ? 3 : 4;
    if (argc != words || !scriptGetPoint(interp, argv[2], &o.a)) break;
    if (op.second == kPoint && !scriptGetPoint(interp, argv[3], &o.b)) break;
    if (op.second == kNumber && Tcl_GetDouble(interp, argv[3], &o.k) != TCL_OK) break;
    // The kernel's numbers are 32-bit floats; so are the answers.
    if (op.vector) scriptSetPointResult(interp, op.toVector(o));
    else scriptSetResultf(interp, "%f", double(float(op.toNumber(o))));
    return TCL_OK;
  }
  return scriptArgsError(interp, argc, argv);
}
