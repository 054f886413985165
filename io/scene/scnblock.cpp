// scnblock.cpp -- the scene file's big-endian fields and blocks.
#include <climits>
#include <cstring>

#include "geomkern/gk_byteorder.h"
#include "io/scene/scnfile.h"

namespace {

// Room for n more bytes at the end of the held-back bytes.
uint8_t* grow(ScnWriter* w, size_t n) {
  // The resize may move the buffer, so the returned pointer is good only until the next grow.
  const size_t at = w->bytes.size();
  w->bytes.resize(at + n);
  return w->bytes.data() + at;
}

}  // namespace

// ---- Writing ----------------------------------------------------------------------

int64_t scnTell(const ScnWriter* w) { return w->flushed + int64_t(w->bytes.size()); }

void scnPutInt(ScnWriter* w, int32_t v) { gkWriteBE32(grow(w, 4), uint32_t(v)); }

void scnPutCode(ScnWriter* w, FourCC code) { gkWriteBE32(grow(w, 4), code); }

void scnPutFloat(ScnWriter* w, float v) { gkWriteBEFloat(grow(w, 4), v); }

void scnPutPoint(ScnWriter* w, POINT3D p) {
  uint8_t* b = grow(w, 12);
  gkWriteBEFloat(b, p.x);
  gkWriteBEFloat(b + 4, p.y);
  gkWriteBEFloat(b + 8, p.z);
}

void scnPutBytes(ScnWriter* w, const void* data, size_t n) {
  if (n) std::memcpy(grow(w, n), data, n);
}

// Writes tag, type and a zero length, then remembers where the payload starts. A block begun at
// 100 has its length word at 108 and stores 112. When false is returned nothing was opened, and a
// scnCloseBlock would close the enclosing block instead.
bool scnOpenBlock(ScnWriter* w, FourCC tag, FourCC type) {
  if (w->depth >= SCN_STACK_MAX) {
    w->failed = true;
    return false;
  }
  scnPutCode(w, tag);
  scnPutCode(w, type);
  scnPutInt(w, 0);
  // Positions are int32 words in the file ('ref '): a file past that
  // cannot be written.
  const int64_t at = scnTell(w);
  if (at > INT32_MAX) w->failed = true;
  // The depth grows even past the limit, so opens and closes stay paired.
  w->open[w->depth++] = int32_t(at > INT32_MAX ? 0 : at);
  return true;
}

void scnCloseBlock(ScnWriter* w) {
  if (w->depth == 0) return;
  const int64_t start = w->open[--w->depth];
  const int64_t length = scnTell(w) - start;
  if (length > INT32_MAX || start - 4 < w->flushed) {
    w->failed = true;
    return;
  }
  // Fills in the length word just before the payload: start 112 and end 132 put 20 at 108.
  // Subtracting flushed turns the file position into an index into the held bytes.
  gkWriteBE32(w->bytes.data() + (start - 4 - w->flushed), uint32_t(length));
}

void scnFlush(ScnWriter* w, size_t minimum) {
  // Nothing leaves memory while a block is open, because scnCloseBlock still has to patch its
  // length there.
  if (w->depth != 0 || w->bytes.size() < minimum || w->bytes.empty()) return;
  if (!gkTempWrite(&w->out, w->bytes.data(), w->bytes.size())) w->failed = true;
  w->flushed += int64_t(w->bytes.size());
  w->bytes.clear();
}

// ---- Reading ------------------------------------------------------------------------

bool scnGetInt(ScnSpan* in, int32_t* v) {
  if (in->left() < 4) return false;
  *v = int32_t(gkReadBE32(in->data + in->pos));
  in->pos += 4;
  return true;
}

bool scnGetCode(ScnSpan* in, FourCC* code) {
  if (in->left() < 4) return false;
  *code = gkReadBE32(in->data + in->pos);
  in->pos += 4;
  return true;
}

bool scnGetFloat(ScnSpan* in, float* v) {
  if (in->left() < 4) return false;
  *v = gkReadBEFloat(in->data + in->pos);
  in->pos += 4;
  return true;
}

bool scnGetPoint(ScnSpan* in, POINT3D* p) {
  // Checked for all three coordinates at once, so a short span is left unmoved.
  if (in->left() < 12) return false;
  const uint8_t* b = in->data + in->pos;
  *p = {gkReadBEFloat(b), gkReadBEFloat(b + 4), gkReadBEFloat(b + 8)};
  in->pos += 12;
  return true;
}

bool scnGetBytes(ScnSpan* in, void* out, size_t n) {
  if (in->left() < n) return false;
  if (n) std::memcpy(out, in->data + in->pos, n);
  in->pos += n;
  return true;
}

// Expects the tag to be read already. It works on a copy, so in moves past the block only on
// success, though type may be set even on failure. The payload shares the same data and keeps
// absolute positions.
bool scnGetBlock(ScnSpan* in, FourCC* type, ScnSpan* payload) {
  ScnSpan at = *in;
  int32_t length = 0;
  if (!scnGetCode(&at, type) || !scnGetInt(&at, &length)) return false;
  // The sign is tested first, since a negative length would become huge as a size_t.
  if (length < 0 || size_t(length) > at.left()) return false;
  *payload = {at.data, at.pos, at.pos + size_t(length)};
  in->pos = payload->end;
  return true;
}
