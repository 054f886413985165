// gk_str.cpp -- bounded copies and heap texts.
#include "geomkern/gk_str.h"

#include <cstring>
#include <string>

#include "geomkern/gk_mem.h"

// Copies and joins texts and compares them without regard to ASCII case. Joined texts and single
// copies come from one helper that allocates the result for the caller to free. A joined piece is
// plain text or a message looked up through this hook, which is null until one is installed.
const char* (*gkMessageResolver)(int32_t messageId) = nullptr;

namespace {

char* heapText(const char* s, size_t n) {
  char* t = static_cast<char*>(AllocSafe(n + 1, 1));
  std::memcpy(t, s, n);
  t[n] = 0;
  return t;
}

const char* itemText(const GkStrItem& item) {
  const char* t = item.isMessage ? (gkMessageResolver ? gkMessageResolver(item.messageId) : nullptr)
                                 : item.text;
  return t ? t : "";
}

}  // namespace

char* strcpymax(char* dst, const char* src, int size) {
  if (!dst || size <= 0) return dst;
  const char* s = src ? src : "";
  size_t n = std::strlen(s);
  if (n >= size_t(size)) {
    // s[n] is now the first byte left out. With size 4 and "ab" plus a two-byte character, n is 3,
    // on that character's second byte, and steps back to 2, keeping "ab".
    n = size_t(size) - 1;
    // Back off to the start of the character the cut falls in.
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  }
  std::memmove(dst, s, n);
  dst[n] = 0;
  return dst;
}

char* strcatvar(const GkStrItem* items, int count) {
  std::string joined;
  for (int i = 0; items && i < count; ++i) joined += itemText(items[i]);
  return heapText(joined.data(), joined.size());
}

char* strcatvar(std::initializer_list<GkStrItem> items) {
  return strcatvar(items.begin(), int(items.size()));
}

char* dumpstr(const char* text) { return text ? heapText(text, std::strlen(text)) : nullptr; }

bool gkSameTextNoCase(const char* a, const char* b) {
  if (!a || !b) return false;
  auto lower = [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
  };
  for (; *a && *b; ++a, ++b)
    if (lower(*a) != lower(*b)) return false;
  // At least one text has ended here; they are equal only if both have.
  return *a == *b;
}

const char* TranslateMacHyph(const char* text) { return text; }
