// Message catalogues: the entry parser, languages and their switch, run-time
// messages, errors, and the catalogues the build compiles into the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"

namespace {

// Restores English and the embedded catalogues after each test.
struct Msg : ::testing::Test {
  // The resolver, the language and the loaded texts are held outside the fixture object, so they
  // would carry over into the next test. gtest runs TearDown even when an ASSERT ends the body
  // early.
  void TearDown() override {
    msgSetTutorialResolver(nullptr);
    msgSetLanguage(MSG_LANG_US);
    msgFreeMessages();
  }
};

// A null answer becomes "<null>", which keeps a missing entry distinct from an empty text and
// avoids building a std::string from a null pointer.
std::string get(const MsgRef* ref, int32_t n) {
  const char* s = msgrefGet(ref, n);
  return s ? s : "<null>";
}

// ---- The entry parser ---------------------------------------------------------

struct ParseCase {
  const char* what;
  const char* text;
  // Index of the language code: 0 US, 1 FR, 2 SP.
  int language;
  // Entry headers carry exactly three digits, so 0 to 999 can exist; the last two rows ask for
  // 1000 and -1.
  int32_t number;
  const char* want;  // "<null>": no entry in this language nor in English
};

// An entry reads @@%number@@language@@text@@, and a text ends at the next @@. Fallback to English
// depends on the entry being absent, not on its text: number 358 has an empty French text, so
// French gets "" and not the English "x". In the backslash row the text holds \&File \n a\b&c, and
// only the backslash right before & goes. Rows (a) and (b) read the same text: the unclosed 006 is
// lost without taking 007 with it.
const ParseCase kParse[] = {
    {"English", "@@%010@@US@@Ten@@\r\n@@%010@@FR@@Dix@@\r\n@@%010@@SP@@Diez@@", 0, 10, "Ten"},
    {"French", "@@%010@@US@@Ten@@\r\n@@%010@@FR@@Dix@@\r\n@@%010@@SP@@Diez@@", 1, 10, "Dix"},
    {"Spanish", "@@%010@@US@@Ten@@\r\n@@%010@@FR@@Dix@@\r\n@@%010@@SP@@Diez@@", 2, 10, "Diez"},
    {"missing French falls back to English", "@@%010@@US@@Ten@@@@%010@@SP@@Diez@@", 1, 10, "Ten"},
    {"missing everywhere", "@@%010@@FR@@Dix@@", 2, 10, "<null>"},
    {"an empty text is a text", "@@%358@@US@@x@@@@%358@@FR@@@@", 1, 358, ""},
    {"first and last numbers", "@@%000@@US@@zero@@@@%999@@US@@last@@", 0, 999, "last"},
    {"blanks kept", "@@%001@@US@@ frame @@", 0, 1, " frame "},
    {"single @ and printf fields kept", "@@%001@@US@@@%d in %s@@", 0, 1, "@%d in %s"},
    {"backslash before & dropped", "@@%001@@US@@\\&File \\n a\\b&c@@", 0, 1, "&File \\n a\\b&c"},
    {"newlines kept", "@@%001@@US@@one\ntwo@@", 0, 1, "one\ntwo"},
    {"comments and junk between entries", "# head @@ x\n@\n@@%002@@US@@two@@ tail @", 0, 2, "two"},
    {"first entry of a number wins", "@@%003@@US@@one@@@@%003@@US@@two@@", 0, 3, "one"},
    {"bad number skipped", "@@%0x3@@US@@bad@@@@%004@@US@@four@@", 0, 4, "four"},
    {"two-digit number skipped", "@@%04@@US@@bad@@", 0, 4, "<null>"},
    {"unknown language skipped", "@@%005@@DE@@fuenf@@@@%005@@us@@five@@", 0, 5, "<null>"},
    {"unterminated entry skipped, next kept (a)", "@@%006@@US@@lost\r\n@@%007@@US@@seven@@", 0, 6, "<null>"},
    {"unterminated entry skipped, next kept (b)", "@@%006@@US@@lost\r\n@@%007@@US@@seven@@", 0, 7, "seven"},
    {"unterminated last entry", "@@%008@@US@@eight@@@@%009@@US@@nine", 0, 9, "<null>"},
    {"cut inside the header", "@@%008@@US@@eight@@@@%009@@U", 0, 8, "eight"},
    {"number out of range", "@@%010@@US@@x@@", 0, 1000, "<null>"},
    {"negative number", "@@%010@@US@@x@@", 0, -1, "<null>"},
};

TEST_F(Msg, ParserTable) {
  for (const ParseCase& c : kParse) {
    // Loaded before the row's language is set, so the row passes only if the language is chosen at
    // lookup and not at load.
    MsgRef* ref = msgrefLoadText(c.text, std::strlen(c.text));
    msgSetLanguage(c.language);
    // get returns its own std::string, so the comparison is by content and does not depend on the
    // catalogue's storage.
    EXPECT_EQ(get(ref, c.number), c.want) << c.what;
    msgrefRelease(ref);
  }
}

TEST_F(Msg, PrivateCatalogueFromFileFollowsTheCurrentLanguage) {
  std::string path = ::testing::TempDir() + "gk_msg_ref.tut";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // The first line lies outside any entry and is passed over like other junk. The two hex escapes
  // are the UTF-8 bytes of è; the second one ends at the r, which is not a hex digit.
  std::fputs("#TUT1 -msg 0\n@@%000@@US@@Sphere@@\n@@%000@@FR@@Sph\xC3\xA8re@@\n", f);
  std::fclose(f);
  MsgRef* ref = msgrefLoad(path.c_str());
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(get(ref, 0), "Sphere");
  msgSetLanguage(MSG_LANG_FR);  // the same reference answers in the new language
  EXPECT_EQ(get(ref, 0), "Sph\xC3\xA8re");
  msgrefRelease(ref);
  std::remove(path.c_str());

  // A file that does not exist and a null path both give a null reference, and the calls that take
  // a reference must accept null in turn.
  EXPECT_EQ(msgrefLoad((path + ".none").c_str()), nullptr);
  EXPECT_EQ(msgrefLoad(nullptr), nullptr);
  EXPECT_EQ(msgrefGet(nullptr, 0), nullptr);
  msgrefRelease(nullptr);
}

// ---- The program's catalogues, from a test table ---------------------------------

const char kHelp[] =
    "@@%010@@US@@Increase@@\r\n@@%010@@FR@@Augmenter@@\r\n@@%010@@SP@@Aumentar@@\r\n"
    "@@%011@@US@@Only English@@\r\n";
// Number 10 also exists in kHelp with another text, so a lookup that ignored the catalogue part of
// an identifier would return the wrong word.
const char kNewmsg[] = "@@%010@@US@@News@@@@%010@@FR@@Nouvelles@@@@%010@@SP@@Noticias@@";
const char kMenus[] = "@@%001@@US@@\\&File@@@@%001@@FR@@&Fichier@@@@%001@@SP@@&Archivo@@";
const char kEmpty[] = "";

// sizeof counts the characters only because the texts are arrays; with a const char* it would give
// the size of the pointer. The subtraction leaves out the terminating zero, so kEmpty has size 0.
#define RSRC(name, text) {name, reinterpret_cast<const unsigned char*>(text), sizeof text - 1}
// The count passed to rsrcAddTable in SetUp must match the number of entries here.
const GkResource kCatalogues[] = {
    RSRC("HELP.DV", kHelp),         RSRC("INTERMSG.DV", kEmpty), RSRC("NEWMSG.DV", kNewmsg),
    RSRC("ORLMENUS.DV", kMenus),    RSRC("LOCAL.DV", kEmpty),
};

// The compiled catalogues use the same names. The texts expected below, such as "Increase" for
// number 10 of HELP.DV, hold only while this table is the one that answers.
struct MsgTable : Msg {
  void SetUp() override { ASSERT_TRUE(rsrcAddTable(kCatalogues, 5)); }
  // This override replaces the base version, which therefore has to be called by hand. The
  // messages are freed while the table they were loaded from is still registered.
  void TearDown() override {
    Msg::TearDown();
    rsrcRemoveTable(kCatalogues);
  }
};

TEST_F(MsgTable, IdentifiersPickCatalogueAndNumber) {
  // Zero means success, even though two of the five catalogues are empty.
  EXPECT_EQ(msgMgr_Init(), 0);
  EXPECT_STREQ(msgGetMessage(msgId(10, MSG_CAT_HELP)), "Increase");
  // An identifier is number * 256 + catalogue, so 10 * 256 + 3 = 2563 is number 10 of catalogue 3,
  // NEWMSG.DV.
  EXPECT_STREQ(msgGetMessage(10 * 256 + 3), "News");
  EXPECT_STREQ(msgGetMessage(msgId(1, MSG_CAT_ORLMENUS)), "&File");
  // Each of these misses in its own way: -2561 is the negated identifier of number 10 in catalogue
  // 1, catalogue 2 is loaded but empty, number 12 is absent from its catalogue, 1000 is past three
  // digits, and the last is the largest int32_t. All give an empty string, not null.
  for (int32_t id : {0, -1, -2561, msgId(10, 2), msgId(10, 8), msgId(10, 0), msgId(12, 1),
                     msgId(1000, 1), msgId(0x7FFFFF, 255)})
    EXPECT_STREQ(msgGetMessage(id), "") << id;
}

TEST_F(MsgTable, LanguageSwitchFreesAndReloads) {
  msgSetLanguage(MSG_LANG_FR);
  msgMgr_Init();
  EXPECT_STREQ(msgGetMessage(msgId(10, 1)), "Augmenter");
  // Number 11 has only a US entry, so French falls back to it.
  EXPECT_STREQ(msgGetMessage(msgId(11, 1)), "Only English");
  EXPECT_STREQ(msgGetMessage(msgId(1, 4)), "&Fichier");

  msgFreeMessages();
  // After a free, a lookup still answers with an empty string and not with null or an old pointer.
  EXPECT_STREQ(msgGetMessage(msgId(10, 1)), "");
  msgSetLanguage(MSG_LANG_SP);
  EXPECT_STREQ(msgGetMessage(msgId(10, 1)), "");  // not loaded until msgMgr_Init
  msgMgr_Init();
  EXPECT_STREQ(msgGetMessage(msgId(10, 1)), "Aumentar");
  EXPECT_STREQ(msgGetMessage(msgId(10, 3)), "Noticias");

  msgSetLanguage(MSG_LANG_US);  // loading again without a free replaces the texts
  msgMgr_Init();
  EXPECT_STREQ(msgGetMessage(msgId(10, 1)), "Increase");
}

TEST_F(MsgTable, LoadingDoesNotLeak) {
  msgMgr_Init();
  msgFreeMessages();
  // The baseline follows one full load and free, so anything allocated once and kept for good is
  // not counted as a leak.
  size_t before = garbyLiveBlocks();
  // The three loads run with no free between them. Each must release the texts it replaces,
  // because the single free afterwards only covers the last load.
  for (int i = 0; i < 3; ++i) {
    msgSetLanguage(i);
    msgMgr_Init();
  }
  msgFreeMessages();
  EXPECT_EQ(garbyLiveBlocks(), before);
}

// ---- Languages --------------------------------------------------------------------

TEST_F(Msg, LanguageCodes) {
  EXPECT_STREQ(getLangageCodeName(0), "US");
  EXPECT_STREQ(getLangageCodeName(1), "FR");
  EXPECT_STREQ(getLangageCodeName(2), "SP");
  // Numbers outside 0 to 2 answer as English.
  EXPECT_STREQ(getLangageCodeName(3), "US");
  EXPECT_STREQ(getLangageCodeName(-1), "US");
  // Codes match in either case but must be exactly two letters: "F" and "FRA" give 0, as do
  // unknown, empty and null codes.
  const struct {
    const char* code;
    int number;
  } kCodes[] = {{"US", 0}, {"FR", 1}, {"SP", 2}, {"fr", 1}, {"sP", 2}, {"DE", 0},
                {"", 0},   {"F", 0},  {"FRA", 0}, {nullptr, 0}};
  // Streaming a null const char* is undefined, hence the substitute word in the failure message.
  for (const auto& c : kCodes)
    EXPECT_EQ(getLangageCodeNumber(c.code), c.number) << (c.code ? c.code : "null");
  // A number out of range selects English rather than being stored.
  msgSetLanguage(7);
  EXPECT_EQ(msgGetLanguage(), MSG_LANG_US);
  msgSetLanguage(MSG_LANG_SP);
  EXPECT_EQ(msgGetLanguage(), MSG_LANG_SP);
}

// ---- Run-time messages --------------------------------------------------------------

TEST_F(Msg, ExtMessagesArePermanentCopies) {
  // A writable array, so the caller's text can be changed after it has been added.
  char caption[] = "My plug-in";
  int32_t a = msgAddExtMessage(caption);
  int32_t b = msgAddExtMessage(nullptr);
  EXPECT_EQ(a & 0xFF, MSG_CAT_EXT);
  // Only a lower bound is checked: these messages are permanent, so earlier additions in the same
  // process would raise the number.
  EXPECT_GE(a >> 8, 1);
  // Adding 256 raises the number by one and leaves the catalogue byte alone. A null text takes a
  // number too and reads back as empty.
  EXPECT_EQ(b, a + 256);
  caption[0] = 'X';
  EXPECT_STREQ(msgGetMessage(a), "My plug-in");
  EXPECT_STREQ(msgGetMessage(b), "");
  msgSetLanguage(MSG_LANG_FR);
  msgMgr_Init();
  msgFreeMessages();  // a language switch keeps them
  EXPECT_STREQ(msgGetMessage(a), "My plug-in");
  EXPECT_STREQ(msgGetMessage(b + 256), "");  // not made yet
}

TEST_F(Msg, TempMessagesKeepTheLastSixteen) {
  // Seventeen messages are added in all, one more than is kept, so the last one takes the place of
  // "alert 0".
  int32_t first = msgAddTempMessage("alert 0");
  EXPECT_EQ(first & 0xFF, MSG_CAT_TEMP);
  int32_t ids[16];
  // The temporary string dies at the end of the statement, so the texts read back below must be
  // copies.
  for (int i = 0; i < 16; ++i) ids[i] = msgAddTempMessage(("alert " + std::to_string(i + 1)).c_str());
  EXPECT_STREQ(msgGetMessage(first), "");  // its slot was reused: never another text
  for (int i = 0; i < 16; ++i) EXPECT_EQ(msgGetMessage(ids[i]), "alert " + std::to_string(i + 1));
}

TEST_F(Msg, TutorialCatalogueGoesThroughTheResolver) {
  EXPECT_STREQ(msgGetMessage(msgId(1, MSG_CAT_TUTORIAL)), "");
  // The resolver is a plain function pointer, so the lambda cannot capture anything. Its null
  // answer for number 2 reaches the caller as an empty string.
  msgSetTutorialResolver([](int32_t n) -> const char* { return n == 1 ? "Place center" : nullptr; });
  EXPECT_STREQ(msgGetMessage(msgId(1, MSG_CAT_TUTORIAL)), "Place center");
  EXPECT_STREQ(msgGetMessage(msgId(2, MSG_CAT_TUTORIAL)), "");
}

// ---- Errors -----------------------------------------------------------------------

TEST_F(MsgTable, ErrSetErrorCopiesTheCatalogueText) {
  msgMgr_Init();
  errSetError(msgId(10, MSG_CAT_NEWMSG));
  EXPECT_STREQ(eventerror, "News");
  // An unknown number clears the buffer; otherwise "News" would remain as the text of a different
  // error.
  errSetError(msgId(99, MSG_CAT_NEWMSG));
  EXPECT_STREQ(eventerror, "");
  errSetStrError("Data base conflict");
  EXPECT_STREQ(eventerror, "Data base conflict");
  errSetStrError(nullptr);
  EXPECT_STREQ(eventerror, "");
}

TEST_F(Msg, LongErrorsAreCutAtACharacterBoundary) {
  // One byte is left before the terminator, room for only half of the first é. That character must
  // be dropped whole, which leaves the run of a's.
  std::string text(GK_ERROR_MAX - 2, 'a');
  text += "\xC3\xA9\xC3\xA9";  // "éé" straddles the end of the buffer
  errSetStrError(text.c_str());
  EXPECT_EQ(std::string(eventerror), std::string(GK_ERROR_MAX - 2, 'a'));
  // Source and destination overlap here, so the copy has to cope with that. Dropping 10 of
  // GK_ERROR_MAX - 2 characters leaves GK_ERROR_MAX - 12.
  errSetStrError(eventerror + 10);  // its own text, shifted
  EXPECT_EQ(std::strlen(eventerror), size_t(GK_ERROR_MAX - 12));
}

// ---- The catalogues the build compiles ----------------------------------------------

// How many entries of one language a compiled catalogue holds.
int countEntries(const char* name, const char* lang) {
  // The block belongs to the caller and is freed once copied into text. A result of -1 means no
  // such resource, as opposed to 0 for one without entries in this language.
  char* block = rsrcGetResource(name);
  if (!block) return -1;
  std::string text(block), mark = std::string("@@") + lang + "@@";
  FreeSafe(block);
  int n = 0;
  // This counts language marks, not parsed entries, so an entry that the parser would skip is
  // counted as well.
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) ++n;
  return n;
}

// A resource of size zero counts as absent, the same as a missing one.
bool present(const char* name) { return rsrcGetResourceSize(name) > 0; }

TEST_F(Msg, CompiledCataloguesHoldEveryNumberInThreeLanguages) {
  const struct {
    const char* name;
    int numbers;
  } kCounts[] = {{"HELP.DV", 413}, {"INTERMSG.DV", 80}, {"NEWMSG.DV", 245},
                 {"ORLMENUS.DV", 128}, {"LOCAL.DV", 31}};
  for (const auto& c : kCounts) {
    if (!present(c.name)) continue;  // not written yet
    for (const char* lang : {"US", "FR", "SP"})
      EXPECT_EQ(countEntries(c.name, lang), c.numbers) << c.name << " " << lang;
  }
  // Absent catalogues are skipped above, so without this check the test would pass with none
  // compiled in.
  ASSERT_TRUE(present("HELP.DV"));
}

struct Expect {
  int32_t id;
  const char* text[3];  // US, FR, SP; null: any non-empty text
};

// The low byte of an identifier must stay within 1 to 5, since it indexes kNames in the test
// below. The plain 37891 is 148 * 256 + 3, number 148 of NEWMSG.DV.
const Expect kCompiled[] = {
    {msgId(10, 1), {"Increase num of points", "Augmenter le nombre de points",
                    "Aumentar el número de puntos"}},
    {msgId(16, 1), {"PUT ASIDE", nullptr, nullptr}},
    {msgId(40, 1), {"Create curve by symetry", nullptr, nullptr}},
    {msgId(274, 1), {"Cancel displacement", "Remettre en place", nullptr}},
    {msgId(398, 1), {nullptr, "Quitter l'outil poser", nullptr}},
    {msgId(529, 1), {"Delete path", nullptr, nullptr}},
    {msgId(2, 2), {"Or", nullptr, nullptr}},
    {37891, {"Load file...", nullptr, nullptr}},
    {msgId(40, 3), {"Cannot open this tool", "Impossible d'ouvrir cet outil",
                    "No se puede abrir esta herramienta"}},
    {msgId(1, 4), {"&File", nullptr, nullptr}},
    {msgId(58, 5), {"Can't open the plugin", nullptr, nullptr}},
};

TEST_F(Msg, CompiledCataloguesAnswerInEachLanguage) {
  // Indexed by the catalogue byte of an identifier; catalogues start at 1, so entry 0 is a filler.
  const char* const kNames[] = {nullptr, "HELP.DV", "INTERMSG.DV", "NEWMSG.DV", "ORLMENUS.DV",
                                "LOCAL.DV"};
  for (int lang = 0; lang < MSG_LANG_COUNT; ++lang) {
    msgSetLanguage(lang);
    msgMgr_Init();
    for (const Expect& e : kCompiled) {
      if (!present(kNames[e.id & 0xFF])) continue;
      const char* got = msgGetMessage(e.id);
      if (e.text[lang])
        EXPECT_STREQ(got, e.text[lang]) << e.id << " lang " << lang;
      else
        EXPECT_STRNE(got, "") << e.id << " lang " << lang;
    }
    EXPECT_STREQ(msgGetMessage(msgId(358, 1)), "");  // empty in every language
    if (present("ORLMENUS.DV")) {
      // The backslash of an escaped \& is dropped on parsing, but the ampersand itself must
      // survive in each language.
      const char* file = msgGetMessage(msgId(1, 4));
      EXPECT_NE(std::strchr(file, '&'), nullptr) << file;
    }
  }
}

}  // namespace
