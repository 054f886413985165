// mklut: writes the program palette "LUT224NT.LUT", the 224 colours of a
// 7 x 8 x 4 colour cube, red slowest and blue fastest, from white down.
//
// Usage: mklut OUTPUT
// One line per colour, "red green blue" in decimal with single blanks, CR LF
// line ends. The darkest corner is written as 1 1 1 rather than black, so the
// palette's last entry never equals the black entries around it.
#include <cstdio>
#include <string>
#include <vector>

#include "embed_out.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mklut OUTPUT\n");
    return 2;
  }
  static const int red[] = {255, 222, 181, 148, 111, 74, 0};
  static const int green[] = {255, 222, 181, 148, 111, 74, 37, 0};
  static const int blue[] = {255, 181, 111, 0};
  std::string text;
  char line[32];
  for (int r : red)
    for (int g : green)
      for (int b : blue) {
        bool darkest = r == 0 && g == 0 && b == 0;
        std::snprintf(line, sizeof line, "%d %d %d\r\n", darkest ? 1 : r, darkest ? 1 : g,
                      darkest ? 1 : b);
        text += line;
      }
  return embedWriteOutput("mklut", argv[1], std::vector<unsigned char>(text.begin(), text.end()));
}
