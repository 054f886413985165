// proto_text.h -- the lexical rules of option texts that the protocol's
// writer and reader must agree on. Internal to core/proto_*.cpp.
#ifndef CORE_PROTO_TEXT_H
#define CORE_PROTO_TEXT_H

#include <cstddef>

// Only the character 32 separates words; tabs and newlines are text.
inline bool protoIsBlank(char c) { return c == ' '; }

inline const char* protoSkipBlanks(const char* p) {
  while (protoIsBlank(*p)) p++;
  return p;
}

// The end of the word at p: the next blank or the end of the text.
inline const char* protoWordEnd(const char* p) {
  while (*p && !protoIsBlank(*p)) p++;
  return p;
}

// A plain word may name an option: not empty, no blank or control
// character, no single quote (which would start or end a string).
inline bool protoIsPlainName(const char* name) {
  if (!name || !*name) return false;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; p++) {
    if (*p <= 32 || *p == '\'') return false;
  }
  return true;
}

// The pair of single quotes at p, blanks allowed before the second one:
// the character after the pair, or null when no pair starts at p.
inline const char* protoQuotePairEnd(const char* p) {
  if (*p != '\'') return nullptr;
  p = protoSkipBlanks(p + 1);
  return *p == '\'' ? p + 1 : nullptr;
}

#endif
