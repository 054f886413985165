// embed_src.h -- how the line-by-line build-time compilers read their source
// and report its faults, as "file:line: message".
#ifndef RESOURCES_EMBED_EMBED_SRC_H
#define RESOURCES_EMBED_EMBED_SRC_H

#include <fstream>
#include <iostream>
#include <string>

// The source file's name and how many faults it was found to have.
struct EmbedSource {
  std::string file;
  int errors = 0;

  void error(int line, const std::string& msg) {
    std::cerr << file << ":" << line << ": " << msg << "\n";
    ++errors;
  }
};

// Hands each line of path to parse(text, number), numbered from 1. Returns
// the number of the last line (0 for an empty file), or -1 when the file
// cannot be read, which it says (as tool).
template <class Parse>
int embedReadLines(const char* tool, const char* path, Parse parse) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << tool << ": cannot read " << path << "\n";
    return -1;
  }
  std::string text;
  int line = 0;
  while (std::getline(in, text)) parse(text, ++line);
  return line;
}

#endif
