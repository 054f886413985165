// mkpict: compiles one text-art picture (resources/pictures/NAME.txt or
// NAME.icn) into the Windows file the resource compiler takes: a bitmap
// (.bmp), a cursor (.cur) or an icon (.ico); or into the BMP file of one of
// the program's own pictures (.icn), which the build embeds among its
// resources under its name in capitals.
//
// Usage: mkpict SOURCE OUTPUT.bmp|.icn|.cur|.ico  (an extension of the kind)
//
// A source starts with a header line naming the kind and the size:
//
//   bitmap W H                   a W x H picture, 4 bits a pixel, at most
//                                640 x 480
//   bitmap W H scale N           the same, each character of the rows an N x N
//                                block of pixels (W and H multiples of N), so
//                                a large picture stays a readable source
//   bitmap W H ... hotspot X Y   a cursor picture of the program: the pixel
//                                at (X, Y) must be on the glyph (not black)
//   cursor 32 32 hotspot X Y     a 32 x 32 cursor, the hot spot at column X,
//                                row Y (0, 0 the top-left pixel)
//   icon S1 S2 ...               an icon holding square images of these sizes
//
// then, for bitmaps and icons, the palette, one line a colour:
//
//   colour C RRGGBB              the character C stands for that colour
//   colour C none                (icons only) C is a transparent pixel
//
// and then the pixels: a line "rows" (for an icon "rows S", once for each of
// its sizes) followed by exactly as many lines as the picture is high, each
// exactly as many characters as it is wide (for a scaled bitmap H / N lines
// of W / N characters).
//
// A bitmap may take the program's common table instead of colour lines:
//
//   palette common               the 16 colours every picture the program
//                                draws over the view shares, as the
//                                characters . d g l v w r m y k b G c o p t
//                                (black, four greys, white, red, dark red,
//                                yellow, olive, blue, green, cyan, orange,
//                                purple, tan)
//
// and drawing statements, done over its rows (or over black when it has
// none) in the order written; RECT is "X0 Y0 X1 Y1" (right and bottom
// outside), "box N" or "box N to M" (box N's top left to box M's bottom
// right), any of them followed by "inset K":
//
//   boxes FILE count|nocount [N] the boxes of one of the program's lists
//                                (beside the source): its numbers in fours,
//                                corner x0 y0 and x1 y1 in list units, kept
//                                as x x 0.5 and y x 0.46875 rounded, as the
//                                tools place their buttons; with "count"
//                                the first number is the number of boxes;
//                                N keeps the first N
//   boxes FILE dialog N          box K is item K of dialog N in the dialog
//                                source, in pixels
//   fill C RECT                  the rectangle in colour C
//   well C RECT                  the same inside a one-pixel black edge
//   place FILE RECT              the bitmap source FILE resampled (nearest
//                                pixel) into the rectangle, its black pixels
//                                leaving what is under them; its colours
//                                must be in this picture's table
//
// so a panel takes its wells from the list its tool reads, and a glyph is
// drawn once and placed wherever it shows. A cursor has no palette; its
// characters are fixed: "." transparent, "X" black, "o" white, "!" the
// screen inverted. Outside the rows, blank lines and lines starting with "#"
// are comments; a palette character may not be "#" or a blank.
//
// Outputs: a bitmap is a BMP file (file header, BITMAPINFOHEADER, a table of
// 16 colours, bottom-up rows padded to 4 bytes). A cursor is a .cur file (the
// icon directory of type 2 with the hot spot, then a 1-bit image with its
// XOR and AND masks). An icon is an .ico file (type 1, one 4-bit image with
// its AND mask a size). A source with any fault writes nothing: every fault
// is reported as "file:line: message" and the exit code is 1, so the build
// stops before a broken picture reaches the program.
#include <cctype>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "embed_out.h"

namespace {

enum Kind { KIND_NONE, KIND_BITMAP, KIND_CURSOR, KIND_ICON };

constexpr int kMaxWidth = 640, kMaxHeight = 480;  // bitmaps
constexpr int kMaxScale = 32;
constexpr int kMaxColours = 16;
constexpr int kCursorSize = 32;
const char kCursorChars[] = ".Xo!";  // transparent, black, white, inverted

struct Colour {
  char c;
  uint32_t rgb;      // 0xRRGGBB
  bool transparent;  // icons only
  int line;
};

struct Image {
  int width = 0, height = 0;      // in characters of the rows
  int scale = 1;                  // pixels a character, each way (bitmaps)
  int line = 0;                   // of its "rows" line
  std::vector<std::string> rows;  // as written, checked
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom outside
};

// A drawing statement of a bitmap, done over its rows (or over black when
// it has none) in the order written.
struct Op {
  enum What { FILL, WELL, PLACE } what;
  int colour;        // index in the table (FILL, WELL)
  Rect r;
  std::string file;  // PLACE: the picture placed, resampled into r
  int line;
};

struct Picture {
  std::string file;
  int depth = 0;  // how deep among placed pictures
  int errors = 0;
  Kind kind = KIND_NONE;
  int hotX = 0, hotY = 0;
  bool hasHot = false;  // a bitmap's declared hot spot
  bool common = false;  // "palette common"
  std::vector<Rect> boxes;
  std::vector<Op> ops;
  std::vector<Colour> colours;
  std::vector<Image> images;  // for an icon, in the header's order
  Image* filling = nullptr;   // the image whose rows are being read
  bool badHeader = false;     // nothing after a faulty header is read

  void error(int line, const std::string& msg) {
    std::cerr << file << ":" << line << ": " << msg << "\n";
    ++errors;
  }
};

void parseHeader(Picture& p, std::istringstream& in, int line) {
  std::string word;
  in >> word;
  if (word == "bitmap") {
    p.kind = KIND_BITMAP;
    Image im;
    int wh[2];
    if (!(in >> wh[0] >> wh[1]) || wh[0] < 1 || wh[0] > kMaxWidth || wh[1] < 1 || wh[1] > kMaxHeight)
      return p.error(line, "expected \"bitmap W H\" with W from 1 to 640 and H from 1 to 480");
    std::string word;
    bool scaled = false;
    while (in >> word) {
      if (word == "scale" && !scaled && !p.hasHot) {
        scaled = true;
        if (!(in >> im.scale) || im.scale < 1 || im.scale > kMaxScale)
          return p.error(line, "expected \"scale N\" with N from 1 to 32 after the size");
        if (wh[0] % im.scale || wh[1] % im.scale)
          return p.error(line, "the size is not a multiple of the scale " + std::to_string(im.scale));
      } else if (word == "hotspot" && !p.hasHot) {
        p.hasHot = true;
        if (!(in >> p.hotX >> p.hotY) || p.hotX < 0 || p.hotY < 0 || p.hotX >= wh[0] || p.hotY >= wh[1])
          return p.error(line, "expected \"hotspot X Y\" inside the picture");
      } else {
        return p.error(line, "expected \"scale N\" with N from 1 to 32 after the size, then \"hotspot X Y\"");
      }
    }
    im.width = wh[0] / im.scale;
    im.height = wh[1] / im.scale;
    p.images.push_back(im);
  } else if (word == "cursor") {
    p.kind = KIND_CURSOR;
    int wh[2];
    std::string hot;
    if (!(in >> wh[0] >> wh[1] >> hot >> p.hotX >> p.hotY) || hot != "hotspot")
      return p.error(line, "expected \"cursor 32 32 hotspot X Y\"");
    std::string rest;
    if (in >> rest) return p.error(line, "unexpected \"" + rest + "\" after the hot spot");
    if (wh[0] != kCursorSize || wh[1] != kCursorSize) return p.error(line, "a cursor is 32 x 32");
    if (p.hotX < 0 || p.hotX >= kCursorSize || p.hotY < 0 || p.hotY >= kCursorSize)
      return p.error(line, "the hot spot lies outside the 32 x 32 picture");
    Image im;
    im.width = im.height = kCursorSize;
    p.images.push_back(im);
  } else if (word == "icon") {
    p.kind = KIND_ICON;
    int s;
    while (in >> s) {
      if (s < 1 || s > 255) return p.error(line, "an icon size is from 1 to 255");
      for (const Image& im : p.images)
        if (im.width == s) return p.error(line, "icon size " + std::to_string(s) + " is given twice");
      Image im;
      im.width = im.height = s;
      p.images.push_back(im);
    }
    if (!in.eof() || p.images.empty()) return p.error(line, "expected \"icon\" and its sizes");
  } else {
    p.error(line, "expected \"bitmap\", \"cursor\" or \"icon\" first");
  }
}

bool parseRgb(const std::string& hex, uint32_t& rgb) {
  if (hex.size() != 6) return false;
  for (char c : hex)
    if (!std::isxdigit((unsigned char)c)) return false;
  rgb = uint32_t(std::stoul(hex, nullptr, 16));
  return true;
}

void parseColour(Picture& p, std::istringstream& in, int line) {
  if (p.kind == KIND_CURSOR)
    return p.error(line, "a cursor has no palette: its characters are . X o !");
  for (const Image& im : p.images)
    if (im.line) return p.error(line, "the palette comes before the rows");
  std::string ch, value, rest;
  if (!(in >> ch >> value) || (in >> rest)) return p.error(line, "expected \"colour C RRGGBB\"");
  if (ch.size() != 1 || ch[0] == '#' || !std::isgraph((unsigned char)ch[0]))
    return p.error(line, "a palette character is one visible character other than \"#\"");
  for (const Colour& k : p.colours)
    if (k.c == ch[0]) return p.error(line, "character '" + ch + "' is given twice");
  Colour k{ch[0], 0, false, line};
  if (value == "none") {
    if (p.kind != KIND_ICON) return p.error(line, "only an icon has transparent pixels");
    k.transparent = true;
  } else if (!parseRgb(value, k.rgb)) {
    return p.error(line, "a colour is six hexadecimal digits RRGGBB");
  }
  int opaque = !k.transparent;
  for (const Colour& c : p.colours) opaque += !c.transparent;
  if (opaque > kMaxColours) return p.error(line, "more than 16 colours");
  p.colours.push_back(k);
}

// The program's one table of 16 colours, which every picture it draws over
// the view shares, so pictures also map well onto the 224-colour palette of
// an 8-bit screen; "palette common" gives it these characters, in this order.
const struct {
  char c;
  uint32_t rgb;
} kCommon[kMaxColours] = {
    {'.', 0x000000}, {'d', 0x454545}, {'g', 0x757575}, {'l', 0xA5A5A5},
    {'v', 0xD5D5D5}, {'w', 0xFFFFFF}, {'r', 0xFF2020}, {'m', 0xD04040},
    {'y', 0xFFFF55}, {'k', 0xAAAA00}, {'b', 0x2020FF}, {'G', 0x20FF20},
    {'c', 0x32FAFA}, {'o', 0xFFC800}, {'p', 0xA032FF}, {'t', 0xD2965F},
};

bool rowsStarted(const Picture& p) {
  for (const Image& im : p.images)
    if (im.line) return true;
  return false;
}

void parsePalette(Picture& p, std::istringstream& in, int line) {
  std::string which, rest;
  if (!(in >> which) || which != "common" || (in >> rest)) return p.error(line, "expected \"palette common\"");
  if (p.kind != KIND_BITMAP) return p.error(line, "only a bitmap takes the common palette");
  if (!p.colours.empty() || rowsStarted(p)) return p.error(line, "the common palette comes first, alone");
  p.common = true;
  for (const auto& k : kCommon) p.colours.push_back(Colour{k.c, k.rgb, false, line});
}

// A file named by a source, relative to the source's folder.
std::string besideSource(const Picture& p, const std::string& name) {
  const size_t slash = p.file.find_last_of('/');
  return slash == std::string::npos ? name : p.file.substr(0, slash + 1) + name;
}

bool insidePicture(const Picture& p, const Rect& r) {
  const Image& im = p.images[0];
  return r.left >= 0 && r.top >= 0 && r.right <= im.width * im.scale && r.bottom <= im.height * im.scale &&
         r.left < r.right && r.top < r.bottom;
}

// The items of dialog n in the program's dialog source (lines "K kind X0 Y0
// X1 Y1 ..." between "dialog n" and "end"): box K is item K's rectangle.
void dialogBoxes(Picture& p, std::ifstream& in, const std::string& name, int n, int line) {
  std::string text;
  bool found = false;
  while (std::getline(in, text)) {
    std::istringstream words(text);
    std::string first;
    words >> first;
    if (!found) {
      int id;
      found = first == "dialog" && (words >> id) && id == n;
      continue;
    }
    if (first == "end") break;
    int item;
    std::string kind;
    Rect r;
    std::istringstream again(text);
    if (!(again >> item >> kind >> r.left >> r.top >> r.right >> r.bottom) || item < 1) continue;
    if (size_t(item) > p.boxes.size()) p.boxes.resize(size_t(item));
    p.boxes[size_t(item - 1)] = r;
  }
  if (!found) return p.error(line, name + " has no dialog " + std::to_string(n));
}

// "boxes FILE count|nocount [N]": the buttons' boxes of a list of the
// program, every number of it in order (words skipped), in fours: a corner
// x0 y0 and the opposite x1 y1 in list units, each kept as x x 0.5 and y x
// 0.46875 rounded, as the tools that read the list place their buttons.
// With "count" the first number is the number of boxes; N keeps the first
// N. "boxes FILE dialog N": the items of a dialog of the dialog source.
void parseBoxes(Picture& p, std::istringstream& in, int line) {
  std::string name, mode, rest;
  long keep = -1, n;
  if (in >> name >> mode >> n) keep = n;
  in.clear();
  if (name.empty() || (mode != "count" && mode != "nocount" && mode != "dialog") || keep == 0 || keep < -1 ||
      (in >> rest) || (mode == "dialog" && keep < 0))
    return p.error(line, "expected \"boxes FILE count|nocount [N]\" or \"boxes FILE dialog N\"");
  if (!p.boxes.empty()) return p.error(line, "the boxes are given twice");
  std::ifstream list(besideSource(p, name));
  if (!list) return p.error(line, "cannot read " + name);
  if (mode == "dialog") return dialogBoxes(p, list, name, int(keep), line);
  std::vector<long> numbers;
  std::string word;
  while (list >> word) {
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (end && *end == 0 && !word.empty()) numbers.push_back(v);
  }
  size_t first = 0;
  if (mode == "count") {
    if (numbers.empty() || numbers[0] < 1 || size_t(numbers[0]) * 4 != numbers.size() - 1)
      return p.error(line, name + ": the count does not match its boxes");
    first = 1;
  } else if (numbers.empty() || numbers.size() % 4) {
    return p.error(line, name + ": its numbers are not boxes of four");
  }
  for (size_t i = first; i + 3 < numbers.size() && (keep < 0 || long(p.boxes.size()) < keep); i += 4) {
    Rect r{int(numbers[i] * 0.5 + 0.5), int(numbers[i + 1] * 0.46875 + 0.5),
           int(numbers[i + 2] * 0.5 + 0.5), int(numbers[i + 3] * 0.46875 + 0.5)};
    if (!insidePicture(p, r))
      return p.error(line, name + ": box " + std::to_string(p.boxes.size() + 1) + " lies outside the picture");
    p.boxes.push_back(r);
  }
}

// A rectangle of a drawing statement: "X0 Y0 X1 Y1" (right and bottom
// outside) or "box N" (N from 1), then optionally "inset K".
bool parseRect(Picture& p, std::istringstream& in, int line, Rect& r) {
  std::string word;
  if (!(in >> word)) return p.error(line, "expected a rectangle \"X0 Y0 X1 Y1\" or \"box N\""), false;
  if (word == "box") {
    int n;
    if (!(in >> n) || n < 1 || size_t(n) > p.boxes.size() || p.boxes[size_t(n - 1)].right == 0)
      return p.error(line, "no such box (" + std::to_string(p.boxes.size()) + " given by \"boxes\")"), false;
    r = p.boxes[size_t(n - 1)];
    // "box N to M": from box N's top left to box M's bottom right.
    std::streampos at = in.tellg();
    std::string to;
    int m;
    if ((in >> to) && to == "to") {
      if (!(in >> m) || m < 1 || size_t(m) > p.boxes.size() || p.boxes[size_t(m - 1)].right == 0)
        return p.error(line, "no such box (" + std::to_string(p.boxes.size()) + " given by \"boxes\")"), false;
      r.right = p.boxes[size_t(m - 1)].right, r.bottom = p.boxes[size_t(m - 1)].bottom;
    } else {
      in.clear();
      in.seekg(at);
    }
  } else {
    std::istringstream again(word);
    if (!(again >> r.left) || !(in >> r.top >> r.right >> r.bottom))
      return p.error(line, "expected a rectangle \"X0 Y0 X1 Y1\" or \"box N\""), false;
  }
  if (in >> word) {
    int k;
    if (word != "inset" || !(in >> k) || k < 0) return p.error(line, "expected \"inset K\" after the rectangle"), false;
    r.left += k, r.top += k, r.right -= k, r.bottom -= k;
  }
  if (in >> word) return p.error(line, "unexpected \"" + word + "\" after the rectangle"), false;
  if (!insidePicture(p, r)) return p.error(line, "the rectangle is empty or lies outside the picture"), false;
  return true;
}

int colourIndex(const Picture& p, char c) {
  for (size_t i = 0; i < p.colours.size(); i++)
    if (p.colours[i].c == c) return int(i);
  return -1;
}

// "fill C RECT", "well C RECT" (C inside a one-pixel black edge) and
// "place FILE RECT".
void parseOp(Picture& p, const std::string& word, std::istringstream& in, int line) {
  if (p.kind != KIND_BITMAP) return p.error(line, "only a bitmap has drawing statements");
  Op op{word == "fill" ? Op::FILL : word == "well" ? Op::WELL : Op::PLACE, 0, {}, "", line};
  if (op.what == Op::PLACE) {
    if (!(in >> op.file)) return p.error(line, "expected \"place FILE\" and a rectangle");
    op.file = besideSource(p, op.file);
  } else {
    std::string c;
    if (!(in >> c) || c.size() != 1 || (op.colour = colourIndex(p, c[0])) < 0)
      return p.error(line, "expected \"" + word + " C\", C a colour of the palette, and a rectangle");
  }
  if (parseRect(p, in, line, op.r)) p.ops.push_back(op);
}

void parseRowsLine(Picture& p, std::istringstream& in, int line) {
  Image* im = nullptr;
  if (p.kind == KIND_ICON) {
    int s;
    std::string rest;
    if (!(in >> s) || (in >> rest)) return p.error(line, "expected \"rows S\", S one of the icon's sizes");
    for (Image& k : p.images)
      if (k.width == s) im = &k;
    if (!im) return p.error(line, "the icon has no size " + std::to_string(s));
  } else {
    std::string rest;
    if (in >> rest) return p.error(line, "expected \"rows\" alone");
    im = &p.images[0];
  }
  if (im->line) return p.error(line, "these rows are given twice");
  im->line = line;
  p.filling = im;
}

bool knownChar(const Picture& p, char c) {
  if (p.kind == KIND_CURSOR) return std::string(kCursorChars).find(c) != std::string::npos;
  for (const Colour& k : p.colours)
    if (k.c == c) return true;
  return false;
}

void parseRow(Picture& p, const std::string& text, int line) {
  Image& im = *p.filling;
  im.rows.push_back(text);
  if (int(im.rows.size()) == im.height) p.filling = nullptr;
  if (int(text.size()) != im.width)
    return p.error(line, "the row has " + std::to_string(text.size()) + " characters, expected " +
                             std::to_string(im.width));
  for (size_t i = 0; i < text.size(); i++)
    if (!knownChar(p, text[i]))
      return p.error(line, std::string("unknown character '") + text[i] + "' in column " +
                               std::to_string(i + 1));
}

void parseLine(Picture& p, std::string text, int line) {
  if (!text.empty() && text.back() == '\r') text.pop_back();
  if (p.filling) return parseRow(p, text, line);
  std::istringstream in(text);
  std::string word;
  if (!(in >> word) || word[0] == '#') return;
  if (p.badHeader) return;
  if (p.kind == KIND_NONE) {
    std::istringstream again(text);
    const int before = p.errors;
    parseHeader(p, again, line);
    p.badHeader = p.errors != before;
    return;
  }
  if (word == "colour") {
    if (p.common) return p.error(line, "the common palette takes no other colour");
    return parseColour(p, in, line);
  }
  if (word == "rows") return parseRowsLine(p, in, line);
  if (word == "palette") return parsePalette(p, in, line);
  if (word == "boxes" && p.kind == KIND_BITMAP) return parseBoxes(p, in, line);
  if (word == "fill" || word == "well" || word == "place") return parseOp(p, word, in, line);
  p.error(line, "unexpected \"" + word + "\" (expected \"colour\" or \"rows\")");
}

// The checks that need the whole source.
void checkEnd(Picture& p, int line) {
  if (p.badHeader) return;
  if (p.kind == KIND_NONE) return p.error(line ? line : 1, "no picture header");
  if (p.filling)
    p.error(line, "expected " + std::to_string(p.filling->height) + " rows after line " +
                      std::to_string(p.filling->line) + ", found " +
                      std::to_string(p.filling->rows.size()));
  for (const Image& im : p.images)
    if (!im.line && p.ops.empty())
      p.error(line, p.kind == KIND_ICON ? "no rows for size " + std::to_string(im.width) : "no rows");
}

// ---- Writing -------------------------------------------------------------

struct Out {
  std::vector<unsigned char> b;
  void u8(uint32_t v) { b.push_back(uint8_t(v)); }
  void u16(uint32_t v) { u8(v), u8(v >> 8); }
  void u32(uint32_t v) { u16(v), u16(v >> 16); }
};

int stride(int width, int bits) { return (width * bits + 31) / 32 * 4; }

void putInfoHeader(Out& o, int width, int height, int bits, int colours, uint32_t imageSize) {
  o.u32(40);
  o.u32(uint32_t(width));
  o.u32(uint32_t(height));
  o.u16(1);
  o.u16(uint32_t(bits));
  o.u32(0);  // BI_RGB
  o.u32(imageSize);
  o.u32(0);
  o.u32(0);
  o.u32(uint32_t(colours));
  o.u32(0);
}

void putColourTable(Out& o, const std::vector<uint32_t>& table, int entries) {
  for (int i = 0; i < entries; i++) {
    const uint32_t rgb = i < int(table.size()) ? table[i] : 0;
    o.u8(rgb), o.u8(rgb >> 8), o.u8(rgb >> 16), o.u8(0);  // blue, green, red, 0
  }
}

// Appends the rows of im bottom-up, bits a pixel, each padded to 4 bytes;
// value gives each pixel's number.
template <class F>
void putRows(Out& o, const Image& im, int bits, F value) {
  for (int y = im.height - 1; y >= 0; y--) {
    std::vector<unsigned char> row(size_t(stride(im.width, bits)), 0);
    for (int x = 0; x < im.width; x++) {
      const unsigned v = value(im.rows[size_t(y)][size_t(x)]);
      const int bit = x * bits;
      row[size_t(bit / 8)] |= uint8_t(v << (8 - bits - bit % 8));
    }
    o.b.insert(o.b.end(), row.begin(), row.end());
  }
}

// The colour table of a bitmap or icon, and each character's number in it.
// A transparent pixel takes a black entry (its XOR colour), added when the
// palette has none; with 16 colours and none of them black, there is no
// room for it, which is a fault.
void buildTable(Picture& p, std::vector<uint32_t>& table, int index[256]) {
  int transparent = 0;
  for (const Colour& k : p.colours) {
    if (k.transparent) {
      transparent = k.line;
      continue;
    }
    index[(unsigned char)k.c] = int(table.size());
    table.push_back(k.rgb);
  }
  if (transparent) {
    int black = -1;
    for (size_t i = 0; i < table.size() && black < 0; i++)
      if (table[i] == 0) black = int(i);
    if (black < 0 && table.size() == size_t(kMaxColours))
      return p.error(transparent, "transparent pixels need a black entry: 15 colours at most, or one 000000");
    if (black < 0) black = int(table.size()), table.push_back(0);
    for (const Colour& k : p.colours)
      if (k.transparent) index[(unsigned char)k.c] = black;
  }
}

bool isTransparent(const Picture& p, char c) {
  for (const Colour& k : p.colours)
    if (k.c == c) return k.transparent;
  return false;
}

// The rows of a scaled bitmap at one character a pixel.
Image unscaled(const Image& im) {
  if (im.scale == 1) return im;
  Image out;
  out.width = im.width * im.scale;
  out.height = im.height * im.scale;
  for (const std::string& row : im.rows) {
    std::string wide;
    for (char c : row) wide.append(size_t(im.scale), c);
    for (int k = 0; k < im.scale; k++) out.rows.push_back(wide);
  }
  return out;
}

// A bitmap's pixels, each its number in the table, top row first.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> at;  // width x height
};

bool readPicture(Picture& p, int depth);

// Source indices for n destination pixels from n0 source pixels, nearest
// first, as the program resamples a picture into a box.
std::vector<int> nearestMap(int n0, int n) {
  std::vector<int> map(static_cast<size_t>(n));
  long index = 0, acc = 0;
  for (int i = 0; i < n; i++) {
    map[size_t(i)] = int(index);
    acc += n0;
    index += acc / n;
    acc %= n;
  }
  return map;
}

bool renderBitmap(Picture& p, const std::vector<uint32_t>& table, const int index[256], Pixels& out);

// Draws the picture of op.file resampled into op.r; its black pixels leave
// what is under them. Its colours must all be in this picture's table.
void place(Picture& p, const Op& op, const std::vector<uint32_t>& table, Pixels& out) {
  constexpr int kMaxDepth = 4;
  if (p.depth >= kMaxDepth) return p.error(op.line, "pictures placed more than 4 deep");
  Picture q;
  q.file = op.file;
  q.depth = p.depth + 1;
  if (!readPicture(q, q.depth)) return p.error(op.line, "cannot read " + op.file);
  if (q.errors) return p.error(op.line, "the placed picture " + op.file + " has faults");
  if (q.kind != KIND_BITMAP) return p.error(op.line, op.file + " is not a bitmap");
  std::vector<uint32_t> qtable;
  int qindex[256] = {};
  buildTable(q, qtable, qindex);
  Pixels qp;
  if (!renderBitmap(q, qtable, qindex, qp)) return p.error(op.line, "the placed picture " + op.file + " has faults");
  int to[kMaxColours];
  for (size_t i = 0; i < qtable.size(); i++) {
    to[i] = -1;
    for (size_t j = 0; j < table.size(); j++)
      if (table[j] == qtable[i]) to[i] = int(j), j = table.size();
  }
  const int w = op.r.right - op.r.left, h = op.r.bottom - op.r.top;
  const std::vector<int> cols = nearestMap(qp.width, w), rows = nearestMap(qp.height, h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const uint8_t v = qp.at[size_t(rows[size_t(y)] * qp.width + cols[size_t(x)])];
      if (qtable[v] == 0) continue;
      if (to[v] < 0) {
        char hex[12];
        std::snprintf(hex, sizeof hex, "%06X", unsigned(qtable[v]));
        return p.error(op.line, op.file + ": its colour " + hex + " is not in this palette");
      }
      out.at[size_t((op.r.top + y) * out.width + op.r.left + x)] = uint8_t(to[v]);
    }
}

bool renderBitmap(Picture& p, const std::vector<uint32_t>& table, const int index[256], Pixels& out) {
  const int before = p.errors;
  const Image im = unscaled(p.images[0]);
  out.width = im.width, out.height = im.height;
  out.at.assign(size_t(im.width * im.height), 0);
  int black = 0;
  for (size_t i = 0; i < table.size(); i++)
    if (table[i] == 0) black = int(i), i = table.size();
  if (!im.rows.empty() || p.images[0].line)
    for (int y = 0; y < im.height; y++)
      for (int x = 0; x < im.width; x++)
        out.at[size_t(y * im.width + x)] = uint8_t(index[(unsigned char)im.rows[size_t(y)][size_t(x)]]);
  else
    std::fill(out.at.begin(), out.at.end(), uint8_t(black));
  for (const Op& op : p.ops) {
    if (op.what == Op::PLACE) {
      place(p, op, table, out);
      continue;
    }
    for (int y = op.r.top; y < op.r.bottom; y++)
      for (int x = op.r.left; x < op.r.right; x++) {
        const bool edge = x == op.r.left || y == op.r.top || x == op.r.right - 1 || y == op.r.bottom - 1;
        out.at[size_t(y * out.width + x)] = uint8_t(op.what == Op::WELL && edge ? black : op.colour);
      }
  }
  if (p.hasHot && table[out.at[size_t(p.hotY * out.width + p.hotX)]] == 0)
    p.error(1, "the hot spot (" + std::to_string(p.hotX) + ", " + std::to_string(p.hotY) +
                   ") is not on the glyph: its pixel is black");
  return p.errors == before;
}

std::vector<unsigned char> writeBitmap(const Pixels& px, const std::vector<uint32_t>& table) {
  Image im;
  im.width = px.width, im.height = px.height;
  const uint32_t imageSize = uint32_t(stride(im.width, 4) * im.height);
  const uint32_t offBits = 14 + 40 + 4 * kMaxColours;
  Out o;
  o.u8('B'), o.u8('M');
  o.u32(offBits + imageSize);
  o.u32(0);
  o.u32(offBits);
  putInfoHeader(o, im.width, im.height, 4, kMaxColours, imageSize);
  putColourTable(o, table, kMaxColours);
  for (int y = im.height - 1; y >= 0; y--) {
    std::vector<unsigned char> row(size_t(stride(im.width, 4)), 0);
    for (int x = 0; x < im.width; x++)
      row[size_t(x / 2)] |= uint8_t(px.at[size_t(y * im.width + x)] << (x % 2 ? 0 : 4));
    o.b.insert(o.b.end(), row.begin(), row.end());
  }
  return o.b;
}

std::vector<unsigned char> writeCursor(const Picture& p) {
  const Image& im = p.images[0];
  const int maskSize = stride(im.width, 1) * im.height;
  const uint32_t bytes = uint32_t(40 + 8 + 2 * maskSize);
  Out o;
  o.u16(0), o.u16(2), o.u16(1);  // reserved, type cursor, one image
  o.u8(uint32_t(im.width)), o.u8(uint32_t(im.height)), o.u8(0), o.u8(0);
  o.u16(uint32_t(p.hotX)), o.u16(uint32_t(p.hotY));
  o.u32(bytes), o.u32(6 + 16);
  putInfoHeader(o, im.width, 2 * im.height, 1, 2, uint32_t(2 * maskSize));
  putColourTable(o, {0x000000, 0xFFFFFF}, 2);
  // XOR: white and inverted are 1. AND: transparent and inverted are 1.
  putRows(o, im, 1, [](char c) { return unsigned(c == 'o' || c == '!'); });
  putRows(o, im, 1, [](char c) { return unsigned(c == '.' || c == '!'); });
  return o.b;
}

std::vector<unsigned char> writeIcon(const Picture& p, const std::vector<uint32_t>& table,
                                     const int index[256]) {
  auto bytesOf = [](const Image& im) {
    return uint32_t(40 + 4 * kMaxColours + (stride(im.width, 4) + stride(im.width, 1)) * im.height);
  };
  Out o;
  o.u16(0), o.u16(1), o.u16(uint32_t(p.images.size()));
  uint32_t offset = uint32_t(6 + 16 * p.images.size());
  for (const Image& im : p.images) {
    o.u8(uint32_t(im.width)), o.u8(uint32_t(im.height)), o.u8(kMaxColours), o.u8(0);
    o.u16(1), o.u16(4);
    o.u32(bytesOf(im)), o.u32(offset);
    offset += bytesOf(im);
  }
  for (const Image& im : p.images) {
    const int xorSize = stride(im.width, 4) * im.height, andSize = stride(im.width, 1) * im.height;
    putInfoHeader(o, im.width, 2 * im.height, 4, kMaxColours, uint32_t(xorSize + andSize));
    putColourTable(o, table, kMaxColours);
    putRows(o, im, 4, [&](char c) { return unsigned(index[(unsigned char)c]); });
    putRows(o, im, 1, [&](char c) { return unsigned(isTransparent(p, c)); });
  }
  return o.b;
}

// Reads and checks the source p.file; false when it cannot be read.
bool readPicture(Picture& p, int depth) {
  p.depth = depth;
  std::ifstream in(p.file);
  if (!in) return false;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) parseLine(p, text, ++line);
  checkEnd(p, line);
  return true;
}

}  // namespace

// The output's extension must agree with the source's kind, so a picture
// never reaches the resource compiler under the wrong statement. The
// program's own pictures are bitmaps too.
bool extensionFits(const std::string& out, Kind kind) {
  auto endsIn = [&](const char* ext) {
    if (out.size() < 4) return false;
    for (size_t i = 0; i < 4; i++)
      if (std::tolower((unsigned char)out[out.size() - 4 + i]) != ext[i]) return false;
    return true;
  };
  if (kind == KIND_BITMAP) return endsIn(".bmp") || endsIn(".icn");
  return endsIn(kind == KIND_CURSOR ? ".cur" : ".ico");
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkpict SOURCE.txt OUTPUT\n");
    return 2;
  }
  Picture p;
  p.file = argv[1];
  if (!readPicture(p, 0)) {
    std::cerr << "mkpict: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<uint32_t> table;
  int index[256] = {};
  if (!p.errors && p.kind != KIND_CURSOR) buildTable(p, table, index);
  Pixels px;
  if (!p.errors && p.kind == KIND_BITMAP) renderBitmap(p, table, index, px);
  if (!p.errors && !extensionFits(argv[2], p.kind))
    p.error(1, std::string("the output of a ") +
                   (p.kind == KIND_BITMAP ? "bitmap ends in .bmp or .icn" : p.kind == KIND_CURSOR ? "cursor ends in .cur" : "icon ends in .ico"));
  if (p.errors) return 1;
  const std::vector<unsigned char> bytes = p.kind == KIND_BITMAP ? writeBitmap(px, table)
                                           : p.kind == KIND_CURSOR ? writeCursor(p)
                                                                   : writeIcon(p, table, index);
  return embedWriteOutput("mkpict", argv[2], bytes);
}
