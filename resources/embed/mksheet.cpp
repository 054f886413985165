// mksheet: the contact sheet of the program's pictures, for a person to look
// over: each compiled picture at its own size, resampled to the palette
// size (22 x 22) and to the menu size (13 x 13, the check mark's), with its
// name under it, on a ground that is neither black nor grey so that black
// backgrounds and grey panels both show.
//
// Usage: mksheet OUTPUT.bmp PICTURE...   (pictures as the build compiles them:
//                                          uncompressed BMP files of 4 or 8
//                                          bits a pixel)
//
// The resampling picks the nearest pixel, as the program does when it draws
// a picture at another size. The output is a 24-bit BMP file, written whole
// or not at all.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "embed_out.h"

namespace {

constexpr int kPalette = 22, kMenu = 13;
constexpr int kSheetWidth = 1280, kGap = 8, kTextHeight = 12;
constexpr uint32_t kGround = 0x303050, kInk = 0xFFFFFF;

struct Picture {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // top row first
};

uint32_t le(const std::vector<unsigned char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; i--) v = v << 8 | b[at + size_t(i)];
  return v;
}

bool readPicture(const std::string& path, Picture& p) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  const int w = int(le(b, 18, 4)), h = int(le(b, 22, 4)), bits = int(le(b, 28, 2));
  const uint32_t offBits = le(b, 10, 4), colours = le(b, 46, 4) ? le(b, 46, 4) : 1u << bits;
  if (w < 1 || h < 1 || w > 4096 || h > 4096 || (bits != 4 && bits != 8) || le(b, 30, 4) != 0) return false;
  const size_t stride = size_t((w * bits + 31) / 32 * 4);
  if (54 + 4 * size_t(colours) > offBits || offBits + stride * size_t(h) > b.size()) return false;
  p.width = w, p.height = h;
  p.rgb.assign(size_t(w * h), 0);
  for (int y = 0; y < h; y++) {
    const unsigned char* row = b.data() + offBits + stride * size_t(h - 1 - y);
    for (int x = 0; x < w; x++) {
      const unsigned v = bits == 8 ? row[x] : (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
      p.rgb[size_t(y * w + x)] = v < colours ? le(b, 54 + 4 * size_t(v), 3) : 0;
    }
  }
  const size_t slash = path.find_last_of('/');
  p.name = slash == std::string::npos ? path : path.substr(slash + 1);
  return true;
}

// A 3 x 5 font for the pictures' names, each glyph five rows of three bits.
const char* glyph(char c) {
  static const struct {
    char c;
    const char* rows;
  } font[] = {
      {'A', "010101111101101"}, {'B', "110101110101110"}, {'C', "011100100100011"},
      {'D', "110101101101110"}, {'E', "111100110100111"}, {'F', "111100110100100"},
      {'G', "011100101101011"}, {'H', "101101111101101"}, {'I', "111010010010111"},
      {'J', "001001001101010"}, {'K', "101101110101101"}, {'L', "100100100100111"},
      {'M', "101111111101101"}, {'N', "110101101101101"}, {'O', "010101101101010"},
      {'P', "110101110100100"}, {'Q', "010101101110011"}, {'R', "110101110101101"},
      {'S', "011100010001110"}, {'T', "111010010010010"}, {'U', "101101101101111"},
      {'V', "101101101101010"}, {'W', "101101111111101"}, {'X', "101101010101101"},
      {'Y', "101101010010010"}, {'Z', "111001010100111"}, {'0', "111101101101111"},
      {'1', "010110010010111"}, {'2', "110001010100111"}, {'3', "110001010001110"},
      {'4', "101101111001001"}, {'5', "111100110001110"}, {'6', "011100111101111"},
      {'7', "111001010010010"}, {'8', "111101111101111"}, {'9', "111101111001110"},
      {'.', "000000000000010"}, {'_', "000000000000111"}, {'-', "000000111000000"},
  };
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  for (const auto& g : font)
    if (g.c == c) return g.rows;
  return "000000000000000";
}

struct Sheet {
  int width, height;
  std::vector<uint32_t> rgb;
  void put(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) rgb[size_t(y * width + x)] = c;
  }
  // The picture at (x, y) resampled to w x h, nearest pixel.
  void draw(const Picture& p, int x, int y, int w, int h) {
    for (int j = 0; j < h; j++)
      for (int i = 0; i < w; i++) put(x + i, y + j, p.rgb[size_t(j * p.height / h * p.width + i * p.width / w)]);
  }
  // Text at twice the font's size: 8 pixels a character.
  void text(const std::string& s, int x, int y) {
    for (size_t k = 0; k < s.size(); k++) {
      const char* g = glyph(s[k]);
      for (int r = 0; r < 5; r++)
        for (int c = 0; c < 3; c++)
          if (g[r * 3 + c] == '1')
            for (int d = 0; d < 4; d++) put(x + int(k) * 8 + c * 2 + d % 2, y + r * 2 + d / 2, kInk);
    }
  }
};

// A cell: the picture, then the two resampled copies right of it, the name
// under them.
int cellWidth(const Picture& p) {
  const int pictures = p.width + kGap + kPalette + kGap + kMenu;
  const int name = int(p.name.size()) * 8;
  return pictures > name ? pictures : name;
}
int cellHeight(const Picture& p) { return (p.height > kPalette ? p.height : kPalette) + 4 + kTextHeight; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: mksheet OUTPUT.bmp PICTURE...\n");
    return 2;
  }
  std::vector<Picture> pictures;
  for (int i = 2; i < argc; i++) {
    Picture p;
    if (!readPicture(argv[i], p)) {
      std::cerr << "mksheet: " << argv[i] << " is not a picture of 4 or 8 bits\n";
      return 1;
    }
    pictures.push_back(p);
  }
  // Lay the cells out in rows, left to right.
  struct Place {
    int x, y;
  };
  std::vector<Place> at;
  int x = kGap, y = kGap, rowHeight = 0;
  for (const Picture& p : pictures) {
    if (x > kGap && x + cellWidth(p) + kGap > kSheetWidth) x = kGap, y += rowHeight + kGap, rowHeight = 0;
    at.push_back({x, y});
    x += cellWidth(p) + kGap * 2;
    if (cellHeight(p) > rowHeight) rowHeight = cellHeight(p);
  }
  Sheet s{kSheetWidth, y + rowHeight + kGap, {}};
  s.rgb.assign(size_t(s.width * s.height), kGround);
  for (size_t k = 0; k < pictures.size(); k++) {
    const Picture& p = pictures[k];
    const int cx = at[k].x, cy = at[k].y;
    s.draw(p, cx, cy, p.width, p.height);
    s.draw(p, cx + p.width + kGap, cy, kPalette, kPalette);
    s.draw(p, cx + p.width + kGap + kPalette + kGap, cy, kMenu, kMenu);
    s.text(p.name, cx, cy + (p.height > kPalette ? p.height : kPalette) + 4);
  }
  // A 24-bit BMP, bottom row first.
  std::vector<unsigned char> out;
  auto u16 = [&](uint32_t v) { out.push_back(uint8_t(v)), out.push_back(uint8_t(v >> 8)); };
  auto u32 = [&](uint32_t v) { u16(v), u16(v >> 16); };
  const uint32_t stride = uint32_t((s.width * 3 + 3) / 4 * 4), size = stride * uint32_t(s.height);
  out.push_back('B'), out.push_back('M');
  u32(54 + size), u32(0), u32(54);
  u32(40), u32(uint32_t(s.width)), u32(uint32_t(s.height)), u16(1), u16(24), u32(0), u32(size);
  u32(0), u32(0), u32(0), u32(0);
  for (int row = s.height - 1; row >= 0; row--) {
    const size_t start = out.size();
    for (int col = 0; col < s.width; col++) {
      const uint32_t c = s.rgb[size_t(row * s.width + col)];
      out.push_back(uint8_t(c)), out.push_back(uint8_t(c >> 8)), out.push_back(uint8_t(c >> 16));
    }
    while (out.size() - start < stride) out.push_back(0);
  }
  return embedWriteOutput("mksheet", argv[1], out);
}
