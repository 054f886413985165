// mklights: compiles the default lights' source (resources/lights/LIGHTS.txt)
// into the scene file "LIGHTS.X" that every new document window reads.
//
// Usage: mklights SOURCE.txt OUTPUT
//
// The source, one shape at a time:
//
//   camera NAME | light NAME   starts a shape (its name, at most 19 bytes)
//   type 1                     a light's type: 1 sun, 2 bulb, 3 spot
//   position x y z             where it stands
//   aim x y z                  what it looks at
//   cone degrees               its full opening, 0 < degrees < 180
//   quality q, intensity i     a light's shadow quality and strength
//   colour r g b               a light's colour, 0 to 1 each
//   end                        ends the shape
//   units length second angle  the file's units block
//   origin x y z scale         the file's origin block
//
// "#" starts a comment. The aperture point lies on the horizontal through
// the aim, square to the line from the position, at the distance times the
// tangent of half the cone. The output is a scene file written here field
// by field, apart from the program's own writer, so that a test can hold
// the program's reader against it: 'ORLN' and version 1, one 'BLOK' 'SHAP'
// per shape ('came' or 'spot', 'name', 'eof '), 'UNIT', 'ORIG' (no 'VIEW':
// a new window keeps its own view), 'EOF '. A faulty source writes nothing
// and is reported as "file:line: message".
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "embed_out.h"
#include "embed_src.h"

namespace {

struct Shape {
  bool camera = false;
  std::string name;
  int line = 0;
  double position[3] = {}, aim[3] = {};
  double cone = 0;
  int32_t type = 0, quality = -1;
  float intensity = -1;
  float colour[3] = {-1, -1, -1};
  bool ended = false;
};

struct Source : EmbedSource {
  std::vector<Shape> shapes;
  bool hasUnits = false, hasOrigin = false;
  int32_t units[3] = {};
  float origin[4] = {};
};

template <class T>
bool readNumbers(std::istringstream& in, T* out, int count) {
  for (int i = 0; i < count; i++)
    if (!(in >> out[i]) || !std::isfinite(double(out[i]))) return false;
  std::string rest;
  return !(in >> rest);
}

void parseShapeWord(Source& s, Shape& m, const std::string& word, std::istringstream& in, int line) {
  if (word == "end") {
    if (m.cone <= 0) return s.error(line, "'" + m.name + "' has no cone");
    if (!m.camera && (m.type < 1 || m.type > 3 || m.quality < 0 || m.intensity < 0 || m.colour[0] < 0))
      return s.error(line, "light '" + m.name + "' needs its type, quality, intensity and colour");
    m.ended = true;
  } else if (word == "position" || word == "aim") {
    if (!readNumbers(in, word == "aim" ? m.aim : m.position, 3)) return s.error(line, word + " needs x, y and z");
  } else if (word == "cone") {
    if (!readNumbers(in, &m.cone, 1) || m.cone <= 0 || m.cone >= 180)
      return s.error(line, "cone needs an angle above 0 and below 180");
  } else if (m.camera) {
    s.error(line, "a camera has no '" + word + "'");
  } else if (word == "type") {
    if (!readNumbers(in, &m.type, 1) || m.type < 1 || m.type > 3) return s.error(line, "type is 1, 2 or 3");
  } else if (word == "quality") {
    if (!readNumbers(in, &m.quality, 1) || m.quality < 0) return s.error(line, "quality needs a count");
  } else if (word == "intensity") {
    if (!readNumbers(in, &m.intensity, 1) || m.intensity < 0) return s.error(line, "intensity needs a number");
  } else if (word == "colour") {
    if (!readNumbers(in, m.colour, 3)) return s.error(line, "colour needs red, green and blue");
    for (float c : m.colour)
      if (c < 0 || c > 1) return s.error(line, "a colour value is outside 0 to 1");
  } else {
    s.error(line, "unknown word '" + word + "'");
  }
}

void parseLine(Source& s, const std::string& text, int line) {
  std::istringstream in(text.substr(0, text.find('#')));
  std::string word;
  if (!(in >> word)) return;
  Shape* m = s.shapes.empty() || s.shapes.back().ended ? nullptr : &s.shapes.back();
  if (word == "camera" || word == "light") {
    if (m) return s.error(line, "'" + m->name + "' has no end");
    Shape n;
    n.camera = word == "camera";
    n.line = line;
    if (!(in >> n.name) || n.name.size() > 19) return s.error(line, "a shape needs a name of 1 to 19 bytes");
    s.shapes.push_back(n);
  } else if (m) {
    parseShapeWord(s, *m, word, in, line);
  } else if (word == "units") {
    if (!readNumbers(in, s.units, 3)) return s.error(line, "units needs three numbers");
    s.hasUnits = true;
  } else if (word == "origin") {
    if (!readNumbers(in, s.origin, 4) || !(s.origin[3] > 0)) return s.error(line, "origin needs x, y, z and a scale above 0");
    s.hasOrigin = true;
  } else {
    s.error(line, "'" + word + "' outside a shape");
  }
}

// ---- The scene file, field by field ------------------------------------------------------

struct Out {
  std::vector<unsigned char> b;
  void u32(uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
  }
  void tag(const char* t) { b.insert(b.end(), t, t + 4); }
  void f32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    u32(u);
  }
  void point(const double* p) {
    for (int i = 0; i < 3; i++) f32(float(p[i]));
  }
  // A block of its payload's bytes.
  void block(const char* tag4, const char* type, const Out& payload) {
    tag(tag4);
    tag(type);
    u32(uint32_t(payload.b.size()));
    b.insert(b.end(), payload.b.begin(), payload.b.end());
  }
};

void aperture(const Shape& m, double* out) {
  const double dx = m.aim[0] - m.position[0], dy = m.aim[1] - m.position[1], dz = m.aim[2] - m.position[2];
  const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
  double px = -dz, pz = dx, pl = std::sqrt(px * px + pz * pz);
  if (pl < 1e-9) px = 1, pz = 0, pl = 1;
  const double r = d * std::tan(m.cone / 2 * 3.14159265358979323846 / 180);
  out[0] = m.aim[0] + r * px / pl;
  out[1] = m.aim[1];
  out[2] = m.aim[2] + r * pz / pl;
}

Out shapeBlocks(const Shape& m) {
  Out kind, name, list;
  double ap[3];
  aperture(m, ap);
  kind.point(m.position);
  kind.point(m.aim);
  kind.point(ap);
  if (!m.camera) {
    kind.u32(uint32_t(m.type));
    kind.u32(uint32_t(m.quality));
    kind.f32(m.intensity);
    for (float c : m.colour) kind.f32(c);
  }
  list.block("blok", m.camera ? "came" : "spot", kind);
  name.b.assign(20, 0);
  std::memcpy(name.b.data(), m.name.data(), m.name.size());
  list.block("blok", "name", name);
  list.tag("eof ");
  return list;
}

std::vector<unsigned char> compile(const Source& s) {
  Out file;
  file.tag("ORLN");
  file.u32(1);
  for (const Shape& m : s.shapes) file.block("BLOK", "SHAP", shapeBlocks(m));
  Out units, origin;
  for (int32_t u : s.units) units.u32(uint32_t(u));
  for (float f : s.origin) origin.f32(f);
  file.block("BLOK", "UNIT", units);
  file.block("BLOK", "ORIG", origin);
  file.tag("EOF ");
  return file.b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mklights SOURCE.txt OUTPUT\n");
    return 2;
  }
  Source s;
  s.file = argv[1];
  const int line =
      embedReadLines("mklights", argv[1], [&](const std::string& text, int n) { parseLine(s, text, n); });
  if (line < 0) return 1;
  if (!s.shapes.empty() && !s.shapes.back().ended) s.error(line, "'" + s.shapes.back().name + "' has no end");
  if (s.shapes.empty()) s.error(line, "no shape");
  if (!s.hasUnits || !s.hasOrigin) s.error(line, "the file needs its units and its origin");
  if (s.errors) return 1;
  return embedWriteOutput("mklights", argv[2], compile(s));
}
