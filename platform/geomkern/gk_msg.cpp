// gk_msg.cpp -- message catalogues, run-time messages, languages and the
// current error text.
//
// A loaded catalogue keeps its resource bytes and decodes each text in place
// (the entry's end marker becomes the text's NUL), so loading allocates
// little and every text lives as long as its catalogue. Look-up is a direct
// index by number: numbers have three digits, so each kept language is an
// array of 1000 text pointers. The program's catalogues keep the current
// language and English (the fallback); private catalogues keep all three,
// since they answer in whatever language is current when asked.
#include "geomkern/gk_msg.h"
#include "geomkern/gk_str.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_rsrc.h"

namespace {

constexpr int kNumbers = 1000;           // entry numbers are three digits
constexpr int32_t kMaxNumber = 0x7FFFFF; // the largest n with n * 256 + cat > 0
constexpr int kTempSlots = 16;
constexpr long kMaxRefFile = 16L << 20;

struct MsgTable {
  char* block = nullptr;  // the entries' bytes, texts decoded in place
  const char** text[MSG_LANG_COUNT] = {};  // by number; null: language not kept
};

const char* const kCatalogueNames[] = {nullptr, "HELP.DV", "INTERMSG.DV",
                                       "NEWMSG.DV", "ORLMENUS.DV", "LOCAL.DV"};
constexpr int kFirstCat = MSG_CAT_HELP, kLastCat = MSG_CAT_LOCAL;
const char* const kLangCodes[MSG_LANG_COUNT] = {"US", "FR", "SP"};

int gLanguage = MSG_LANG_US;        // what the next load uses
int gLoadedLanguage = MSG_LANG_US;  // what the loaded catalogues hold
MsgTable gCats[kLastCat + 1];
MsgTutorialResolver gTutorial = nullptr;

char** gExt = nullptr;  // gExt[n - 1] is message n of catalogue 6
int32_t gExtCount = 0, gExtCap = 0;

struct TempSlot {
  int32_t number;
  char* text;
};
TempSlot gTemp[kTempSlots];
int32_t gTempLast = 0;

bool gQuitRegistered = false;

char* copyText(const char* text) {
  size_t n = text ? std::strlen(text) : 0;
  char* c = static_cast<char*>(AllocSafe(n + 1, 1));
  if (n) std::memcpy(c, text, n);
  return c;
}

// ---- The entry parser -------------------------------------------------------

bool isDigits3(const char* p) {
  return p[0] >= '0' && p[0] <= '9' && p[1] >= '0' && p[1] <= '9' && p[2] >= '0' && p[2] <= '9';
}

int langOfCode(const char* p) {
  for (int l = 0; l < MSG_LANG_COUNT; ++l)
    if (p[0] == kLangCodes[l][0] && p[1] == kLangCodes[l][1]) return l;
  return -1;
}

const char* findMarker(const char* from, const char* end) {
  for (const char* p = from; p + 1 < end; ++p) {
    p = static_cast<const char*>(std::memchr(p, '@', end - p - 1));
    if (!p) return nullptr;
    if (p[1] == '@') return p;
  }
  return nullptr;
}

// Drops the backslash of "\&" and ends the text with a NUL at or before end.
void decodeInPlace(char* text, char* end) {
  char* w = text;
  for (char* r = text; r < end; ++r) {
    if (*r == '\\' && r + 1 < end && r[1] == '&') continue;
    *w++ = *r;
  }
  *w = '\0';
}

// Reads the entry that starts at "@@%" (at), keeps its text when wanted, and
// returns where the scan goes on. The first entry of a number and language
// wins. An entry whose end marker is really the start of the next entry
// ("@@%nnn@@") has no end of its own: it is skipped and the next one kept.
char* parseEntry(char* at, char* end, MsgTable& t) {
  if (end - at < 12 || !isDigits3(at + 3) || at[6] != '@' || at[7] != '@' ||
      at[10] != '@' || at[11] != '@')
    return at + 1;
  int lang = langOfCode(at + 8);
  if (lang < 0) return at + 1;
  int n = (at[3] - '0') * 100 + (at[4] - '0') * 10 + (at[5] - '0');
  char* text = at + 12;
  char* close = const_cast<char*>(findMarker(text, end));
  if (!close) return end;
  if (end - close >= 8 && close[2] == '%' && isDigits3(close + 3) && close[6] == '@' &&
      close[7] == '@')
    return close;
  if (t.text[lang] && !t.text[lang][n]) {
    decodeInPlace(text, close);
    t.text[lang][n] = text;
  }
  return close + 2;
}

void parseAll(char* buf, size_t len, MsgTable& t) {
  char* end = buf + len;
  char* p = buf;
  while (end - p >= 3) {
    char* at = static_cast<char*>(std::memchr(p, '@', end - p));
    if (!at || end - at < 3) break;
    p = (at[1] == '@' && at[2] == '%') ? parseEntry(at, end, t) : at + 1;
  }
}

// Fills t from block (which t then owns), keeping the languages of keep[].
void tableLoad(MsgTable& t, char* block, size_t len, const bool keep[MSG_LANG_COUNT]) {
  t.block = block;
  for (int l = 0; l < MSG_LANG_COUNT; ++l)
    t.text[l] = keep[l] ? static_cast<const char**>(AllocSafe(kNumbers, sizeof(char*))) : nullptr;
  parseAll(block, len, t);
}

void tableFree(MsgTable& t) {
  for (auto& a : t.text) {
    FreeSafe(a);
    a = nullptr;
  }
  FreeSafe(t.block);
  t.block = nullptr;
}

const char* tableGet(const MsgTable& t, int32_t n, int lang) {
  if (n < 0 || n >= kNumbers) return nullptr;
  const char* s = t.text[lang] ? t.text[lang][n] : nullptr;
  if (!s && t.text[MSG_LANG_US]) s = t.text[MSG_LANG_US][n];
  return s;
}

int validLanguage(int language) {
  return language >= 0 && language < MSG_LANG_COUNT ? language : MSG_LANG_US;
}

// ---- Run-time messages -------------------------------------------------------

const char* extGet(int32_t n) { return n >= 1 && n <= gExtCount ? gExt[n - 1] : nullptr; }

const char* tempGet(int32_t n) {
  const TempSlot& s = gTemp[n % kTempSlots];
  return n >= 1 && s.number == n ? s.text : nullptr;
}

void freeRuntime() {
  for (int32_t i = 0; i < gExtCount; ++i) FreeSafe(gExt[i]);
  FreeSafe(gExt);
  gExt = nullptr;
  gExtCount = gExtCap = 0;
  for (TempSlot& s : gTemp) {
    FreeSafe(s.text);
    s = TempSlot{0, nullptr};
  }
}

// At quit every catalogue and run-time message goes.
void msgQuit() {
  msgFreeMessages();
  freeRuntime();
}

void registerQuit() {
  if (gQuitRegistered) return;
  gQuitRegistered = true;
  TrashRegister(msgQuit, 0);
}

}  // namespace

// ---- Language ---------------------------------------------------------------

void msgSetLanguage(int language) { gLanguage = validLanguage(language); }

int msgGetLanguage(void) { return gLanguage; }

const char* getLangageCodeName(int language) { return kLangCodes[validLanguage(language)]; }

int getLangageCodeNumber(const char* code) {
  if (!code || !code[0] || !code[1] || code[2]) return MSG_LANG_US;
  for (int l = 0; l < MSG_LANG_COUNT; ++l) {
    const char* c = kLangCodes[l];
    if (std::toupper((unsigned char)code[0]) == c[0] && std::toupper((unsigned char)code[1]) == c[1])
      return l;
  }
  return MSG_LANG_US;
}

// ---- Catalogues -------------------------------------------------------------

int msgMgr_Init(void) {
  msgFreeMessages();
  registerQuit();
  // strcatvar's message items read the catalogues through this resolver.
  gkMessageResolver = msgGetMessage;
  gLoadedLanguage = gLanguage;
  bool keep[MSG_LANG_COUNT] = {};
  keep[MSG_LANG_US] = keep[gLoadedLanguage] = true;
  int missing = 0;
  for (int cat = kFirstCat; cat <= kLastCat; ++cat) {
    char* block = rsrcGetResource(kCatalogueNames[cat]);
    if (!block) {
      ++missing;
      continue;
    }
    // The block holds the resource's bytes and a NUL; a stray NUL inside
    // must not hide the entries after it.
    tableLoad(gCats[cat], block, rsrcGetResourceSize(kCatalogueNames[cat]), keep);
  }
  return missing;
}

void msgFreeMessages(void) {
  for (int cat = kFirstCat; cat <= kLastCat; ++cat) tableFree(gCats[cat]);
}

const char* msgGetMessage(int32_t id) {
  if (id <= 0) return "";
  int32_t cat = id & 0xFF, n = id >> 8;
  const char* s = nullptr;
  if (cat >= kFirstCat && cat <= kLastCat)
    s = tableGet(gCats[cat], n, gLoadedLanguage);
  else if (cat == MSG_CAT_EXT)
    s = extGet(n);
  else if (cat == MSG_CAT_TUTORIAL)
    s = gTutorial ? gTutorial(n) : nullptr;
  else if (cat == MSG_CAT_TEMP)
    s = tempGet(n);
  return s ? s : "";
}

void msgSetTutorialResolver(MsgTutorialResolver resolver) { gTutorial = resolver; }

int32_t msgAddExtMessage(const char* text) {
  if (gExtCount >= kMaxNumber) return 0;
  registerQuit();
  if (gExtCount == gExtCap) {
    int32_t cap = gExtCap ? gExtCap * 2 : 32;
    if (cap > kMaxNumber) cap = kMaxNumber;
    gExt = static_cast<char**>(ReallocSafe(gExt, cap, sizeof(char*)));
    gExtCap = cap;
  }
  gExt[gExtCount++] = copyText(text);
  return msgId(gExtCount, MSG_CAT_EXT);
}

int32_t msgAddTempMessage(const char* text) {
  registerQuit();
  gTempLast = gTempLast >= kMaxNumber ? 1 : gTempLast + 1;
  TempSlot& s = gTemp[gTempLast % kTempSlots];
  FreeSafe(s.text);
  s.number = gTempLast;
  s.text = copyText(text);
  return msgId(gTempLast, MSG_CAT_TEMP);
}

// ---- Private catalogues -------------------------------------------------------

struct MsgRef {
  MsgTable table;
};

// Makes a private catalogue of block (len bytes and a NUL), which it owns.
static MsgRef* refFromBlock(char* block, size_t len) {
  MsgRef* ref = static_cast<MsgRef*>(AllocSafe(1, sizeof(MsgRef)));
  const bool all[MSG_LANG_COUNT] = {true, true, true};
  tableLoad(ref->table, block, len, all);
  return ref;
}

MsgRef* msgrefLoadText(const char* text, size_t len) {
  char* block = static_cast<char*>(AllocSafe(len + 1, 1));
  if (len) std::memcpy(block, text, len);
  return refFromBlock(block, len);
}

MsgRef* msgrefLoad(const char* path) {
  if (!path) return nullptr;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return nullptr;
  MsgRef* ref = nullptr;
  long size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  if (size >= 0 && size <= kMaxRefFile && std::fseek(f, 0, SEEK_SET) == 0) {
    char* block = static_cast<char*>(AllocSafe(size_t(size) + 1, 1));
    if (std::fread(block, 1, size_t(size), f) == size_t(size))
      ref = refFromBlock(block, size_t(size));
    else
      FreeSafe(block);
  }
  std::fclose(f);
  return ref;
}

const char* msgrefGet(const MsgRef* ref, int32_t n) {
  return ref ? tableGet(ref->table, n, gLanguage) : nullptr;
}

void msgrefRelease(MsgRef* ref) {
  if (!ref) return;
  tableFree(ref->table);
  FreeSafe(ref);
}

// ---- Errors -----------------------------------------------------------------

void errSetError(int32_t id) { errSetStrError(msgGetMessage(id)); }

void errSetStrError(const char* text) {
  size_t n = text ? std::strlen(text) : 0;
  if (n >= size_t(GK_ERROR_MAX)) {
    n = GK_ERROR_MAX - 1;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;  // keep whole characters
  }
  if (n) std::memmove(eventerror, text, n);
  eventerror[n] = '\0';
}
