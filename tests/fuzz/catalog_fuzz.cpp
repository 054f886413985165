// The message catalogues (geomkern/gk_msg): the program's five catalogues
// loaded from their resources, and private catalogues read from a file or
// from memory (msgrefLoad, msgrefLoadText).
//
// Input: a byte choosing the language, then the catalogue's text.
// Promises checked: every entry "@@%nnn@@LL@@text@@" is found (the first of
// a number and language winning, "\&" read as "&"), anything else skipped,
// a malformed entry alone, an entry with no end of its own given up for the
// next; a text missing in the language comes from English, "" when missing
// there too; a file and the same bytes in memory give the same catalogue;
// freeing a catalogue frees all it made.
#include <cctype>
#include <cstring>
#include <string>

#include "fuzz_common.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"

namespace {

const char* const kCodes[MSG_LANG_COUNT] = {"US", "FR", "SP"};
const char* const kNames[] = {"HELP.DV", "INTERMSG.DV", "NEWMSG.DV", "ORLMENUS.DV", "LOCAL.DV"};

// The entries by language and number (has[] says which texts hold one).
struct Expected {
  bool has[MSG_LANG_COUNT][1000];
  std::string text[MSG_LANG_COUNT][1000];
  void clear() { std::memset(has, 0, sizeof has); }
};

bool digits3(const std::string& t, size_t i) {
  return i + 3 <= t.size() && std::isdigit((unsigned char)t[i]) &&
         std::isdigit((unsigned char)t[i + 1]) && std::isdigit((unsigned char)t[i + 2]);
}

// The entries as the header describes them.
void expectedOf(const std::string& t, Expected& e) {
  size_t p = 0;
  for (;;) {
    const size_t at = t.find("@@%", p);
    if (at == std::string::npos) return;
    int lang = -1;
    if (at + 12 <= t.size() && digits3(t, at + 3) && t.compare(at + 6, 2, "@@") == 0 &&
        t.compare(at + 10, 2, "@@") == 0)
      for (int l = 0; l < MSG_LANG_COUNT; ++l)
        if (t.compare(at + 8, 2, kCodes[l]) == 0) lang = l;
    if (lang < 0) {
      p = at + 1;
      continue;
    }
    const size_t close = t.find("@@", at + 12);
    if (close == std::string::npos) return;  // no end: the rest is not an entry
    if (t.compare(close, 3, "@@%") == 0 && digits3(t, close + 3) && t.compare(close + 6, 2, "@@") == 0) {
      p = close;  // its end is the next entry's start
      continue;
    }
    const int n = std::stoi(t.substr(at + 3, 3));
    if (!e.has[lang][n]) {
      e.has[lang][n] = true;
      std::string text = t.substr(at + 12, close - at - 12), out;
      for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '&')) out += text[i];
      // A NUL in the text ends it as it is read.
      e.text[lang][n] = out.substr(0, out.find('\0'));
    }
    p = close + 2;
  }
}

// The text that answers number n in lang, or null.
const std::string* answer(const Expected& e, int lang, int n) {
  if (n < 0 || n >= 1000) return nullptr;
  if (e.has[lang][n]) return &e.text[lang][n];
  if (e.has[MSG_LANG_US][n]) return &e.text[MSG_LANG_US][n];
  return nullptr;
}

void checkRef(const MsgRef* ref, const Expected& e, const char* what) {
  for (int lang = 0; lang < MSG_LANG_COUNT; ++lang) {
    msgSetLanguage(lang);
    for (int n = -1; n <= 1000; ++n) {
      const char* got = msgrefGet(ref, n);
      const std::string* want = answer(e, lang, n);
      FUZZ_CHECK(!got == !want, std::string(what) + ": entry " + std::to_string(n) + " in " +
                                    kCodes[lang] + (got ? " found" : " missing"));
      if (got) FUZZ_CHECK(*want == got, std::string(what) + ": entry " + std::to_string(n));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-catalog");
  if (fuzzSeedFolder()) {
    char* local = rsrcGetResource("LOCAL.DV");
    fuzzWriteSeed("local_fr", std::string(1, MSG_LANG_FR) + std::string(local, rsrcGetResourceSize("LOCAL.DV")));
    FreeSafe(local);
    char* menus = rsrcGetResource("ORLMENUS.DV");
    fuzzWriteSeed("menus_sp", std::string(1, MSG_LANG_SP) + std::string(menus, 2000));
    FreeSafe(menus);
    fuzzWriteSeed("by_hand", std::string(1, 0) +
        "junk@@%001@@US@@\\&File@@ @@%001@@US@@second@@@@%002@@FR@@@@%002@@US@@two@@"
        "@@%003@@XX@@bad@@@@%999@@SP@@last@@@@%004@@US@@no end");
    fuzzSeedsDone();
  }
  // What a first load makes for the whole run is made before counting.
  msgMgr_Init();
  msgFreeMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int language = data[0] % 4;  // 3: not a language, loads English
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  static Expected expected;
  expected.clear();
  expectedOf(text, expected);
  KernelCounts counts;

  MsgRef* fromText = msgrefLoadText(text.data(), text.size());
  FUZZ_CHECK(fromText, "msgrefLoadText gave no catalogue");
  checkRef(fromText, expected, "text");
  msgrefRelease(fromText);
  fuzzWriteFile("cat.dv", text.data(), text.size());
  MsgRef* fromFile = msgrefLoad((fuzzSetUp("fuzz-catalog") + "cat.dv").c_str());
  FUZZ_CHECK(fromFile, "msgrefLoad gave no catalogue");
  checkRef(fromFile, expected, "file");
  msgrefRelease(fromFile);
  counts.check("private catalogues");

  // The program's catalogues, all five from the input.
  GkResource table[5];
  for (int i = 0; i < 5; ++i)
    table[i] = {kNames[i], reinterpret_cast<const unsigned char*>(text.data()), unsigned(text.size())};
  rsrcAddTable(table, 5);
  msgSetLanguage(language);
  FUZZ_CHECK(msgMgr_Init() == 0, "a catalogue was not found");
  const int loaded = language < MSG_LANG_COUNT ? language : MSG_LANG_US;
  for (int cat = MSG_CAT_HELP; cat <= MSG_CAT_LOCAL; ++cat)
    for (int n = 0; n < 1000; ++n) {
      const std::string* want = answer(expected, loaded, n);
      FUZZ_CHECK(std::string(msgGetMessage(msgId(n, cat))) == (want ? *want : ""),
                 "message " + std::to_string(n) + " of catalogue " + std::to_string(cat));
    }
  rsrcRemoveTable(table);
  msgFreeMessages();
  counts.check("catalogues");
  return 0;
}
