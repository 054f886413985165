// mkdecor: compiles the decor source (resources/decor/DECOR.txt) into the
// decor resource "DECOR.F" that every new document window reads.
//
// Usage: mkdecor SOURCE.txt OUTPUT
//
// The source describes the models in order, in the program's world
// coordinates (y up):
//
//   model ground          starts a model (the name is only for the reader)
//   colour 120 120 120    red, green, blue, 0 to 255
//   closed 1              1 closed; anything else open (read for curves only)
//   point x y z           one vertex
//   face 0 1 2 3          one face through vertices of this model, from 0
//   grid cx cy cz  ux uy uz  vx vy vz  nu nv
//                         nu x nv quads spanning corner c, c + u, c + v: the
//                         (nu + 1) x (nv + 1) points, u fastest, and the
//                         faces c, c + u, c + u + v, c + v (normal u x v)
//   end                   ends the model
//
// "#" starts a comment. The output is big-endian 32-bit words: the model
// count, then the attribute, face and vertex sections, each one record per
// model ended by a word 0 (the format the window manager reads). Points are
// written with x and y negated, as the format stores them. A faulty source
// writes nothing and is reported as "file:line: message".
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

struct Point {
  float x, y, z;
};

struct Model {
  std::string name;
  int line = 0;
  int rgb[3] = {128, 128, 128};
  int closed = 0;
  std::vector<Point> points;
  std::vector<std::vector<int32_t>> faces;  // 0-based vertex numbers
  bool ended = false;
};

struct Source : EmbedSource {
  std::vector<Model> models;
};

// Reads count numbers of the line; false when they are missing, malformed or
// followed by more words.
template <class T>
bool readNumbers(std::istringstream& in, T* out, int count) {
  for (int i = 0; i < count; i++)
    if (!(in >> out[i])) return false;
  std::string rest;
  return !(in >> rest);
}

bool finite(const float* v, int n) {
  for (int i = 0; i < n; i++)
    if (!std::isfinite(v[i])) return false;
  return true;
}

void addGrid(Model& m, const float* g, int nu, int nv) {
  const int32_t base = int32_t(m.points.size());
  for (int j = 0; j <= nv; j++)
    for (int i = 0; i <= nu; i++) {
      float fu = float(i) / float(nu), fv = float(j) / float(nv);
      m.points.push_back({g[0] + fu * g[3] + fv * g[6], g[1] + fu * g[4] + fv * g[7],
                          g[2] + fu * g[5] + fv * g[8]});
    }
  auto at = [&](int i, int j) { return base + j * (nu + 1) + i; };
  for (int j = 0; j < nv; j++)
    for (int i = 0; i < nu; i++) m.faces.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
}

void parseLine(Source& s, const std::string& text, int line) {
  std::istringstream in(text.substr(0, text.find('#')));
  std::string word;
  if (!(in >> word)) return;
  Model* m = s.models.empty() || s.models.back().ended ? nullptr : &s.models.back();
  if (word == "model") {
    if (m) return s.error(line, "model '" + m->name + "' has no end");
    Model n;
    n.line = line;
    if (!(in >> n.name)) return s.error(line, "a model needs a name");
    s.models.push_back(n);
    return;
  }
  if (!m) return s.error(line, "'" + word + "' outside a model");
  if (word == "end") {
    if (m->points.empty()) s.error(line, "model '" + m->name + "' has no point");
    m->ended = true;
  } else if (word == "colour") {
    if (!readNumbers(in, m->rgb, 3)) return s.error(line, "colour needs red, green and blue");
    for (int c : m->rgb)
      if (c < 0 || c > 255) return s.error(line, "a colour value is outside 0 to 255");
  } else if (word == "closed") {
    if (!readNumbers(in, &m->closed, 1)) return s.error(line, "closed needs one number");
  } else if (word == "point") {
    float p[3];
    if (!readNumbers(in, p, 3) || !finite(p, 3)) return s.error(line, "point needs x, y and z");
    m->points.push_back({p[0], p[1], p[2]});
  } else if (word == "face") {
    std::vector<int32_t> f;
    long v;
    while (in >> v) {
      if (v < 0 || v >= long(m->points.size())) return s.error(line, "face names a vertex not defined yet");
      f.push_back(int32_t(v));
    }
    if (!in.eof() || f.empty()) return s.error(line, "face needs vertex numbers");
    m->faces.push_back(f);
  } else if (word == "grid") {
    float g[9];
    int n[2];
    bool ok = true;
    for (float& x : g) ok = ok && bool(in >> x);
    if (!ok || !readNumbers(in, n, 2) || !finite(g, 9)) return s.error(line, "grid needs 9 coordinates and 2 counts");
    if (n[0] < 1 || n[1] < 1 || n[0] > 1000 || n[1] > 1000) return s.error(line, "grid counts must be 1 to 1000");
    addGrid(*m, g, n[0], n[1]);
  } else {
    s.error(line, "unknown word '" + word + "'");
  }
}

void put(std::vector<unsigned char>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}
void putFloat(std::vector<unsigned char>& out, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  put(out, u);
}

// Attribute record: 18 words; word 1 the model number, 9 the closed flag,
// 15 to 17 the colour.
void writeAttributes(std::vector<unsigned char>& out, const Model& m, int number) {
  uint32_t w[18] = {};
  w[0] = 18;
  w[1] = uint32_t(number);
  w[9] = uint32_t(m.closed);
  for (int c = 0; c < 3; c++) w[15 + c] = uint32_t(m.rgb[c]);
  for (uint32_t v : w) put(out, v);
}

// Face record: 8 words of header (word 3 the face count), then per face its
// length, vertex count, the word 1 (a plain face) and the numbers from 1.
void writeFaces(std::vector<unsigned char>& out, const Model& m, int number) {
  uint32_t length = 8;
  for (const auto& f : m.faces) length += 3 + uint32_t(f.size());
  uint32_t head[8] = {length, uint32_t(number), 0, uint32_t(m.faces.size()), 0, 0, 0, 0};
  for (uint32_t v : head) put(out, v);
  for (const auto& f : m.faces) {
    put(out, 3 + uint32_t(f.size()));
    put(out, uint32_t(f.size()));
    put(out, 1);
    for (int32_t v : f) put(out, uint32_t(v + 1));
  }
}

// Vertex record: 8 words of header (word 3 the point count), then x, y, z, w
// per point, x and y negated.
void writeVertices(std::vector<unsigned char>& out, const Model& m, int number) {
  const uint32_t count = uint32_t(m.points.size());
  uint32_t head[8] = {8 + 4 * count, uint32_t(number), 0, count, 0, 0, 0, 0};
  for (uint32_t v : head) put(out, v);
  for (const Point& p : m.points) {
    putFloat(out, -p.x);
    putFloat(out, -p.y);
    putFloat(out, p.z);
    putFloat(out, 1.0f);
  }
}

std::vector<unsigned char> compile(const std::vector<Model>& models) {
  std::vector<unsigned char> out;
  put(out, uint32_t(models.size()));
  for (size_t i = 0; i < models.size(); i++) writeAttributes(out, models[i], int(i + 1));
  put(out, 0);
  for (size_t i = 0; i < models.size(); i++) writeFaces(out, models[i], int(i + 1));
  put(out, 0);
  for (size_t i = 0; i < models.size(); i++) writeVertices(out, models[i], int(i + 1));
  put(out, 0);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkdecor SOURCE.txt OUTPUT\n");
    return 2;
  }
  Source s;
  s.file = argv[1];
  const int line =
      embedReadLines("mkdecor", argv[1], [&](const std::string& text, int n) { parseLine(s, text, n); });
  if (line < 0) return 1;
  if (!s.models.empty() && !s.models.back().ended) s.error(line, "model '" + s.models.back().name + "' has no end");
  if (s.models.size() != 2 && s.models.size() != 3) s.error(line, "the decor holds 2 or 3 models");
  if (s.errors) return 1;
  std::vector<unsigned char> bytes = compile(s.models);
  return embedWriteOutput("mkdecor", argv[2], bytes);
}
