// gk_str.h -- bounded copies and heap texts.
//
// Texts are UTF-8. Heap texts made here come from AllocSafe and are freed
// with FreeSafe; they live outside every memory pool.
#ifndef GEOMKERN_GK_STR_H
#define GEOMKERN_GK_STR_H

#include <cstdint>
#include <initializer_list>

// Copies src into dst (a buffer of size bytes), cutting it so that it fits
// with its terminating zero; the cut never splits a UTF-8 character. A null
// src copies the empty text; size <= 0 writes nothing. Returns dst.
char* strcpymax(char* dst, const char* src, int size);

// A piece of a strcatvar text: either a text or a message identifier
// (number * 256 + catalogue).
struct GkStrItem {
  bool isMessage;
  const char* text;    // when !isMessage; null counts as empty
  int32_t messageId;   // when isMessage
};
inline GkStrItem gkStrText(const char* text) { return GkStrItem{false, text, 0}; }
inline GkStrItem gkStrMsg(int32_t messageId) { return GkStrItem{true, nullptr, messageId}; }

// The message catalogue's look-up, installed by the message manager. Without
// it, or when it answers null, a message item counts as empty.
extern const char* (*gkMessageResolver)(int32_t messageId);

// Returns a new heap text joining the count items in order.
char* strcatvar(const GkStrItem* items, int count);
char* strcatvar(std::initializer_list<GkStrItem> items);

// Returns a new heap copy of text, or null when text is null.
char* dumpstr(const char* text);

// The text to draw for a piece of a message balloon. Texts are UTF-8 from
// end to end, so none needs translating: the text itself.
const char* TranslateMacHyph(const char* text);

// True when the two texts are equal but for the case of ASCII letters (other
// bytes compare as they are, whatever the locale). Null equals nothing.
bool gkSameTextNoCase(const char* a, const char* b);

#endif
