// scnstamps.cpp -- shapes' stamps in scene files.
//
// Most stamps are stored as their bytes stand (their numbers stay
// little-endian). Four have a form of their own, field by field in the
// file's big-endian words: the attribute list ('attr' 'tutu'), the
// material stamp ('rnd ' 'shad', whose file form is the material's record),
// and the two unfolding stamps ('unfd' 'info' and 'modl'). For those the
// stamp's length word is only read to tell an empty stamp; the reader
// finds the length from the fields.
//
// A stamp several shapes share is written once; each later shape gets a
// 'ref ' to the position of that 'info', and the reader attaches the very
// stamp it made there.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/windmgr.h"
#include "geomkern/gk_attr.h"
#include "geomkern/gk_byteorder.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_stamp.h"
#include "geomkern/gk_str.h"
#include "io/scene/scnmaterial.h"
#include "render/rendu.h"

namespace {

enum class Form { Opaque, Attributes, Material, UnfoldPiece, UnfoldModel };

Form formOf(FourCC stampClass, FourCC code) {
  if (stampClass == SCN_ATTR_CLASS && code == SCN_ATTR_CODE) return Form::Attributes;
  if (stampClass == RENDU_STAMP_CLASS && code == RENDU_STAMP_CODE) return Form::Material;
  if (stampClass == SCN_UNFOLD_CLASS && code == SCN_UNFOLD_PIECE) return Form::UnfoldPiece;
  if (stampClass == SCN_UNFOLD_CLASS && code == SCN_UNFOLD_MODEL) return Form::UnfoldModel;
  return Form::Opaque;
}

// Bytes a value of an unfolding form takes.
int32_t unfoldSize(Form f) { return f == Form::UnfoldPiece ? 4 : 1; }

RenduRecord* library() { return gWindow ? gWindow->shaderLib : nullptr; }

bool isPointClass(int32_t c) { return c == GK_ATTR_POINT || c == GK_ATTR_VECTOR || c == GK_ATTR_COLOUR; }

// An attribute scalar of 1, 2, 4 or 8 bytes in host order, as a word.
uint64_t hostScalar(const void* value, int32_t size) {
  switch (size) {
    case 1: return *static_cast<const uint8_t*>(value);
    case 2: { uint16_t v; std::memcpy(&v, value, 2); return v; }
    case 4: { uint32_t v; std::memcpy(&v, value, 4); return v; }
    default: { uint64_t v; std::memcpy(&v, value, 8); return v; }
  }
}
void setHostScalar(void* value, uint64_t w, int32_t size) {
  switch (size) {
    case 1: *static_cast<uint8_t*>(value) = uint8_t(w); break;
    case 2: { uint16_t v = uint16_t(w); std::memcpy(value, &v, 2); break; }
    case 4: { uint32_t v = uint32_t(w); std::memcpy(value, &v, 4); break; }
    default: std::memcpy(value, &w, 8); break;
  }
}

// ---- Writing ------------------------------------------------------------------------------

bool putAttribute(void* data, int32_t type, int32_t opcode, const void* value) {
  auto* w = static_cast<ScnWriter*>(data);
  scnPutInt(w, type);
  scnPutInt(w, opcode);
  const int32_t valueClass = attrGetOpcodeType(opcode), size = attrGetSizeofType(opcode);
  if (isPointClass(valueClass)) {
    POINT3D p;
    std::memcpy(&p, value, sizeof p);
    scnPutPoint(w, p);
  } else if (valueClass == GK_ATTR_BYTES) {
    scnPutBytes(w, value, size_t(size));
  } else {
    const uint64_t v = hostScalar(value, size);
    uint8_t be[8];
    for (int32_t i = 0; i < size; i++) be[i] = uint8_t(v >> (8 * (size - 1 - i)));
    scnPutBytes(w, be, size_t(size));
  }
  return false;
}

// An empty list's payload: its count alone, 0.
bool isEmptyList(const uint8_t* bytes, int32_t length) { return length == 4 && gkReadLE32(bytes) == 0; }

// The unfolding layout: first, count, count values, the zero word.
bool unfoldFits(const uint8_t* bytes, int32_t length, Form f) {
  if (length < SCN_UNFOLD_HEAD) return false;
  const int32_t count = int32_t(gkReadLE32(bytes + 4));
  return count >= 0 && int64_t(count) * unfoldSize(f) + SCN_UNFOLD_HEAD == length;
}

void putUnfold(ScnWriter* w, const uint8_t* bytes, Form f) {
  const int32_t count = int32_t(gkReadLE32(bytes + 4));
  scnPutInt(w, int32_t(gkReadLE32(bytes)));
  scnPutInt(w, count);
  if (f == Form::UnfoldModel) {
    scnPutBytes(w, bytes + 8, size_t(count));
    return;
  }
  for (int32_t i = 0; i < count; i++) scnPutInt(w, int32_t(gkReadLE32(bytes + 8 + 4 * size_t(i))));
}

// The name a material stamp holds: its bytes up to their end, cut to a
// material name's field.
void stampName(const uint8_t* bytes, int32_t length, char (&name)[RENDU_MATERIAL_NAME_SIZE]) {
  const void* end = std::memchr(bytes, '\0', size_t(length));
  const size_t n = end ? size_t(static_cast<const uint8_t*>(end) - bytes) : size_t(length);
  const std::string text(reinterpret_cast<const char*>(bytes), n);
  strcpymax(name, text.c_str(), sizeof name);
}

struct StampWalk {
  ScnWriter* w;
  const GEN3D* shape;
};

bool writeStamp(void* data, FourCC stampClass, FourCC code, int32_t length, const uint8_t* bytes) {
  auto* walk = static_cast<StampWalk*>(data);
  ScnWriter* w = walk->w;
  const STAMP* stamp = stampFind(walk->shape, stampClass, code);
  auto seen = w->stamps.find(stamp);
  if (seen != w->stamps.end()) {
    if (scnOpenBlock(w, SCN_SUB, SCN_REF)) {
      scnPutInt(w, seen->second);
      scnCloseBlock(w);
    }
    return w->failed;
  }
  const Form form = length > 0 ? formOf(stampClass, code) : Form::Opaque;
  ATTRIBUTE* list = nullptr;
  if (form == Form::Attributes) {
    list = attrDecodeList(bytes, length);
    if (!list && !isEmptyList(bytes, length)) return w->failed;
  }
  if ((form == Form::UnfoldPiece || form == Form::UnfoldModel) && !unfoldFits(bytes, length, form))
    return w->failed;
  const int64_t at = scnTell(w);
  if (scnOpenBlock(w, SCN_SUB, SCN_INFO)) {
    w->stamps.emplace(stamp, int32_t(at));
    scnPutCode(w, stampClass);
    scnPutCode(w, code);
    scnPutInt(w, std::max(length, 0));
    switch (form) {
      case Form::Opaque:
        if (length > 0) scnPutBytes(w, bytes, size_t(length));
        break;
      case Form::Attributes:
        scnPutInt(w, attrGetCount(list));
        attrTraversalChunk(list, putAttribute, w);
        break;
      case Form::Material: {
        char name[RENDU_MATERIAL_NAME_SIZE];
        stampName(bytes, length, name);
        scnWriteMaterial(w, library(), name);
        break;
      }
      case Form::UnfoldPiece:
      case Form::UnfoldModel:
        putUnfold(w, bytes, form);
        break;
    }
    scnCloseBlock(w);
  }
  Free(list);
  return w->failed;
}

// ---- Reading ------------------------------------------------------------------------------

struct ListFree {
  void operator()(ATTRIBUTE* list) const { Free(list); }
};

// One attribute's value by its opcode's class; false for an opcode the
// kernel does not know or a value larger than an attribute holds.
bool getValue(ScnSpan* in, int32_t opcode, uint8_t* value) {
  const int32_t valueClass = attrGetOpcodeType(opcode), size = attrGetSizeofType(opcode);
  if (valueClass < 0 || size < 1 || size > GK_ATTR_MAX_VALUE) return false;
  if (isPointClass(valueClass)) {
    POINT3D p;
    if (size != int32_t(sizeof p) || !scnGetPoint(in, &p)) return false;
    std::memcpy(value, &p, sizeof p);
    return true;
  }
  if (valueClass == GK_ATTR_BYTES) return scnGetBytes(in, value, size_t(size));
  if (size > 8) return false;
  uint8_t be[8];
  if (!scnGetBytes(in, be, size_t(size))) return false;
  uint64_t v = 0;
  for (int32_t i = 0; i < size; i++) v = (v << 8) | be[i];
  setHostScalar(value, v, size);
  return true;
}

bool readAttributes(GEN3D* s, FourCC stampClass, FourCC code, ScnSpan* in) {
  int32_t count;
  // Each attribute takes its type and opcode at least.
  if (!scnGetInt(in, &count) || count < 0 || count > GK_ATTR_MAX_COUNT ||
      int64_t(count) * 8 > int64_t(in->left()))
    return false;
  std::unique_ptr<ATTRIBUTE, ListFree> list;
  for (int32_t i = 0; i < count; i++) {
    int32_t type, opcode;
    alignas(8) uint8_t value[GK_ATTR_MAX_VALUE] = {};
    if (!scnGetInt(in, &type) || !scnGetInt(in, &opcode) || !getValue(in, opcode, value)) return false;
    ATTRIBUTE* grown = attrAddAttribute(list.get(), opcode, type, value);
    list.release();
    list.reset(grown);
  }
  if (list) return attrSetAttribute_GEN3D(s, list.get(), stampClass, code);
  // An empty list stays a stamp: its payload is its count alone.
  int32_t length = 0;
  uint8_t* empty = attrEncodeList(nullptr, &length);
  const bool made = stampInsert(s, stampClass, code, empty, length);
  Free(empty);
  return made;
}

bool readMaterialStamp(GEN3D* s, FourCC stampClass, FourCC code, ScnSpan* in) {
  char* name = scnReadMaterial(in, library());
  if (!name) return false;
  const bool made = stampInsert(s, stampClass, code, name, int32_t(std::strlen(name)) + 1);
  FreeSafe(name);
  return made;
}

bool readUnfold(GEN3D* s, FourCC stampClass, FourCC code, ScnSpan* in, Form f) {
  int32_t first, count;
  const int32_t size = unfoldSize(f);
  if (!scnGetInt(in, &first) || !scnGetInt(in, &count) || count < 0 ||
      int64_t(count) * size > int64_t(in->left()) ||
      int64_t(count) * size + SCN_UNFOLD_HEAD > int64_t(INT32_MAX))
    return false;
  std::vector<uint8_t> stamp(size_t(count) * size_t(size) + SCN_UNFOLD_HEAD, 0);
  gkWriteLE32(stamp.data(), uint32_t(first));
  gkWriteLE32(stamp.data() + 4, uint32_t(count));
  if (f == Form::UnfoldModel) {
    scnGetBytes(in, stamp.data() + 8, size_t(count));
  } else {
    for (int32_t i = 0; i < count; i++) {
      int32_t v;
      scnGetInt(in, &v);
      gkWriteLE32(stamp.data() + 8 + 4 * size_t(i), uint32_t(v));
    }
  }
  return stampInsert(s, stampClass, code, stamp.data(), int32_t(stamp.size()));
}

}  // namespace

void scnWriteStamps(ScnWriter* w, const GEN3D* s) {
  StampWalk walk{w, s};
  stampTraversal(s, writeStamp, &walk);
}

bool scnReadInfo(ScnReader* r, GEN3D* s, ScnSpan* in, size_t tagAt) {
  FourCC stampClass, code;
  int32_t length;
  if (!scnGetCode(in, &stampClass) || !scnGetCode(in, &code) || !scnGetInt(in, &length)) return false;
  if (length < 1) return true;  // an empty stamp is none
  bool made = false;
  switch (const Form form = formOf(stampClass, code)) {
    case Form::Opaque:
      if (size_t(length) > in->left()) return false;
      made = stampInsert(s, stampClass, code, in->data + in->pos, length);
      in->pos += size_t(length);
      break;
    case Form::Attributes: made = readAttributes(s, stampClass, code, in); break;
    case Form::Material: made = readMaterialStamp(s, stampClass, code, in); break;
    case Form::UnfoldPiece:
    case Form::UnfoldModel: made = readUnfold(s, stampClass, code, in, form); break;
  }
  STAMP* stamp = made ? stampFind(s, stampClass, code) : nullptr;
  if (stamp) {
    STAMP*& kept = r->stamps[int32_t(tagAt)];
    stampFree2(kept);
    kept = stampDuplicate(stamp);
  }
  return true;
}

bool scnReadRef(ScnReader* r, GEN3D* s, ScnSpan* in) {
  int32_t at;
  if (!scnGetInt(in, &at)) return false;
  auto found = r->stamps.find(at);
  if (found != r->stamps.end()) stampSet(s, found->second);
  return true;
}
