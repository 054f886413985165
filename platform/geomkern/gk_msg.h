// gk_msg.h -- message catalogues, run-time messages, languages and the
// current error text.
//
// Every user-visible text is addressed by a message identifier: the message
// number times 256 plus the catalogue number. Catalogues 1 to 5 are the
// resources HELP.DV, INTERMSG.DV, NEWMSG.DV, ORLMENUS.DV and LOCAL.DV, loaded
// in the current language; 6 holds the permanent run-time messages of
// msgAddExtMessage, 7 the running tool's tutorial texts (answered by the
// tutorial module through a resolver), 9 the temporary messages of
// msgAddTempMessage.
//
// A catalogue's text is a list of entries "@@%nnn@@LL@@text@@" (three-digit
// number, language code "US", "FR" or "SP"). Anything between entries is
// skipped, and a malformed entry (bad number, unknown language, missing end)
// is skipped alone. A backslash before "&" is dropped, so both "\&File" and
// "&File" give the menu caption "&File".
//
// Languages: 0 English "US", 1 French "FR", 2 Spanish "SP". A text missing in
// the current language is taken from English; missing there too, the answer
// is "" (never null).
#ifndef GEOMKERN_GK_MSG_H
#define GEOMKERN_GK_MSG_H

#include <cstddef>
#include <cstdint>

enum {
  MSG_LANG_US = 0,
  MSG_LANG_FR = 1,
  MSG_LANG_SP = 2,
  MSG_LANG_COUNT = 3
};

enum {
  MSG_CAT_HELP = 1,
  MSG_CAT_INTERMSG = 2,
  MSG_CAT_NEWMSG = 3,
  MSG_CAT_ORLMENUS = 4,
  MSG_CAT_LOCAL = 5,
  MSG_CAT_EXT = 6,
  MSG_CAT_TUTORIAL = 7,
  MSG_CAT_TEMP = 9
};

// The identifier of message number n of catalogue cat.
constexpr int32_t msgId(int32_t n, int32_t cat) { return n * 256 + cat; }

// ---- Language ---------------------------------------------------------------

// Sets the language the next msgMgr_Init loads (the application sets it from
// the preferences first). An unknown number selects English. Texts already
// loaded keep their language until the catalogues are loaded again.
void msgSetLanguage(int language);
int msgGetLanguage(void);

// The code of a language number: "US", "FR" or "SP"; "US" for an unknown one.
const char* getLangageCodeName(int language);

// The number of a language code, compared without case ("fr" is French).
// Null, empty or unknown text gives 0, English.
int getLangageCodeNumber(const char* code);

// ---- Catalogues -------------------------------------------------------------

// Loads catalogues 1 to 5 in the language of msgSetLanguage, first freeing
// any loaded ones. Returns the count of catalogues that could not be found
// (0 when all five loaded); the others are usable all the same, and the
// missing ones answer "".
int msgMgr_Init(void);

// Frees catalogues 1 to 5 (language switch, quit). Run-time messages
// (catalogues 6 and 9) are kept.
void msgFreeMessages(void);

// The text of a message identifier. The pointer stays valid until the
// catalogue it comes from is freed (catalogues 1 to 5: msgFreeMessages;
// catalogue 9: 16 later temporary messages). Never null.
const char* msgGetMessage(int32_t id);

// The tutorial module answers catalogue 7: number n of the running tool's
// tutorial file in the current language, or null when it has none. Null
// removes the resolver (catalogue 7 then answers "").
typedef const char* (*MsgTutorialResolver)(int32_t number);
void msgSetTutorialResolver(MsgTutorialResolver resolver);

// Adds a permanent message holding a copy of text (null: an empty text) and
// returns its identifier in catalogue 6, numbered from 1; the same text in
// every language. Returns 0 (which answers "") once the numbers run out.
int32_t msgAddExtMessage(const char* text);

// Adds a temporary message (a copy of text) and returns its identifier in
// catalogue 9. The last 16 stay readable; an older identifier answers "".
int32_t msgAddTempMessage(const char* text);

// ---- Private catalogues -------------------------------------------------------

struct MsgRef;  // opaque: a private catalogue

// Reads a private catalogue (same entry form, every language) from the file
// at path. Null when the file cannot be read or is larger than 16 MB.
MsgRef* msgrefLoad(const char* path);

// The same from text in memory (len bytes, NUL not needed); never null.
MsgRef* msgrefLoadText(const char* text, size_t len);

// Entry n of a private catalogue in the current language, falling back to
// English; null when neither has it or ref is null.
const char* msgrefGet(const MsgRef* ref, int32_t n);

// Frees a private catalogue; null is accepted.
void msgrefRelease(MsgRef* ref);

// ---- Errors -----------------------------------------------------------------

// Makes the text of message id the current error (eventerror).
void errSetError(int32_t id);

// Makes text the current error; null clears it. Texts longer than eventerror
// are cut at a character boundary.
void errSetStrError(const char* text);

#endif
