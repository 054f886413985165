// break.cpp -- the alert tool "BREAK": a message with one, two or three
// buttons, or one value typed in the value bar, asked modally; answered
// with the word of the button ("yes", "no", "cancel"), or with the text or
// the value typed (nothing after Escape).
//
// Every alert of the program and every script's question comes here. When
// its dialog cannot be made (the dialog manager not open yet, or no window
// for it), the message goes through the shell's message box instead, so
// that no alert is lost.
#include <cstdint>
#include <cstring>

#include "core/above/dialogs.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/shell.h"
#include "core/toolreg.h"
#include "dialogs/ndlg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "tools/tools.h"
#include "uibase/uibase.h"

namespace {

// The kinds, in the order their options are read: a later one found wins.
enum BreakKind : int32_t {
  KIND_VERBOSE = 0,
  KIND_ALERT = 1,
  KIND_ASK = 2,
  KIND_GETSTRING = 3,
  KIND_GETINT = 4,
  KIND_GETWORLD = 5,
  KIND_GETFLOAT = 6,
  KIND_GETANGLE = 7,
};

// The kind options in reading order, with the kind each sets.
constexpr struct {
  const char* option;
  BreakKind kind;
} kKindOptions[] = {
    {"verbose", KIND_VERBOSE},     {"alert", KIND_ALERT},       {"ask", KIND_ASK},
    {"getstring", KIND_GETSTRING}, {"getworld", KIND_GETWORLD}, {"getfloat", KIND_GETFLOAT},
    {"getangle", KIND_GETANGLE},   {"getint", KIND_GETINT},
};

constexpr int32_t kDefaultTitle = msgId(102, MSG_CAT_NEWMSG);   // "Alert"
constexpr int32_t kDefaultYes = msgId(103, MSG_CAT_NEWMSG);     // "Ok"
constexpr int32_t kDefaultNo = msgId(104, MSG_CAT_NEWMSG);      // "no"
constexpr int32_t kDefaultCancel = msgId(105, MSG_CAT_NEWMSG);  // "cancel"

// The dialogs of the kinds: 309, 310 and 311 for one, two and three
// buttons, the value bar 318 for every value; opened with focus kind 3.
constexpr int kMessageDialogs[] = {309, 310, 311};
constexpr int kValueBar = 318;
constexpr int kFocusKind = 3;
constexpr int32_t kValueItem = 1;
// Each message dialog has three labels, after its buttons.
constexpr int kLabels = 3;
// The longest line a label takes, in bytes.
constexpr size_t kLineMax = 199;

// The options of the buttons' texts, which are also the answers' words.
const char* const kButtonWords[] = {"yes", "no", "cancel"};

// One running alert; in the tool's pool, freed on 'EXIT'.
struct BreakState {
  NdlgDialog* dialog;
  int32_t kind;
  int32_t answer;  // the button (1 to 3) or the hit (-4, -5) that ended it
  int32_t intValue;
  float floatValue;
};

bool isValueKind(int32_t kind) { return kind >= KIND_GETSTRING; }
int32_t buttonCount(int32_t kind) { return kind + 1; }

int32_t readKind(const char* options) {
  int32_t kind = KIND_VERBOSE;
  for (const auto& k : kKindOptions)
    if (protoMatchOption(options, k.option)) kind = k.kind;
  return kind;
}

// An option's string (a block of the current pool), or null.
char* matchString(const char* options, const char* name) {
  char* value = nullptr;
  return protoMatch(options, name, PROTO_STRING, &value) ? value : nullptr;
}

// The line from start to end, cut to kLineMax bytes on a character boundary.
void copyLine(char (&line)[kLineMax + 1], const char* start, size_t length) {
  if (length > kLineMax) {
    length = kLineMax;
    while (length > 0 && (static_cast<unsigned char>(start[length]) & 0xC0) == 0x80) --length;
  }
  std::memcpy(line, start, length);
  line[length] = '\0';
}

// The message cut at every newline, carriage return and "|" into the labels
// from first on; lines past the last label are not shown.
void fillLabels(NdlgDialog* dialog, int32_t first, const char* message) {
  const char* p = message;
  for (int32_t label = 0; label < kLabels; ++label) {
    const size_t length = std::strcspn(p, "\n\r|");
    char line[kLineMax + 1];
    copyLine(line, p, length);
    ndlgSetTextItem(dialog, first + label, line);
    if (p[length] == '\0') break;
    p += length + 1;
  }
}

// The value option's initial value into the bar's field.
void fillValue(NdlgDialog* dialog, int32_t kind, const char* options) {
  switch (kind) {
    case KIND_GETSTRING: {
      char* text = matchString(options, "getstring");
      ndlgSetTextItem(dialog, kValueItem, text ? text : "");
      Free(text);
      break;
    }
    case KIND_GETINT: {
      int32_t value = 0;
      protoMatch(options, "getint", PROTO_INT, &value);
      ndlgSetTextInteger(dialog, kValueItem, value);
      break;
    }
    case KIND_GETWORLD: {
      float value = 0;
      protoMatch(options, "getworld", PROTO_LENGTH, &value);
      ndlgSetTextWorld(dialog, kValueItem, value);
      break;
    }
    case KIND_GETFLOAT: {
      float value = 0;
      protoMatch(options, "getfloat", PROTO_REAL, &value);
      ndlgSetTextFloat(dialog, kValueItem, value);
      break;
    }
    case KIND_GETANGLE: {
      float value = 0;
      protoMatch(options, "getangle", PROTO_ANGLE, &value);
      ndlgSetTextAngle(dialog, kValueItem, value);
      break;
    }
  }
}

// The dialog of the kind, or null when it cannot be made. Making its window
// may raise an interruption; it is caught here, so the alert can still be
// shown another way.
NdlgDialog* openDialog(int32_t kind) {
  if (!ndlgManagerIsOpen()) return nullptr;
  const int number = isValueKind(kind) ? kValueBar : kMessageDialogs[kind];
  NdlgDialog* dialog = nullptr;
  if (!garbyGuarded([&] { dialog = ctxtOpenDialog(number, kFocusKind); })) return nullptr;
  return dialog;
}

// Without a dialog: the message in the shell's box, answered with the
// button chosen there. A value cannot be typed there, so it is answered
// with nothing.
void answerByBox(int32_t kind, const char* message, const char* title) {
  if (!isValueKind(kind)) {
    static const unsigned kFlags[] = {SHELL_MB_OK, SHELL_MB_YESNO, SHELL_MB_YESNOCANCEL};
    const int button = shellMessageBox(message, title, kFlags[kind]);
    const char* word = button == SHELL_IDNO       ? kButtonWords[1]
                       : button == SHELL_IDCANCEL ? kButtonWords[kind == KIND_ASK ? 2 : 1]
                                                  : kButtonWords[0];
    protoSetResult(word);
  }
  protoReturn();
}

int open(void** slot, intptr_t argument) {
  const char* options = protoGetResult(reinterpret_cast<const ToolMessage*>(argument));
  const int32_t kind = readKind(options);
  char* text = matchString(options, "text");
  char* title = matchString(options, "title");
  // The kernel's error text is taken before anything can replace it.
  char message[GK_ERROR_MAX];
  std::strncpy(message, text ? text : eventerror, sizeof message - 1);
  message[sizeof message - 1] = '\0';
  const char* shownTitle = title ? title : msgGetMessage(kDefaultTitle);

  NdlgDialog* dialog = openDialog(kind);
  if (!dialog) {
    answerByBox(kind, text ? text : message, shownTitle);
    Free(text);
    Free(title);
    return 0;
  }
  auto* s = static_cast<BreakState*>(Alloc(1, sizeof(BreakState)));
  *slot = s;
  s->dialog = dialog;
  s->kind = kind;
  if (isValueKind(kind)) {
    fillValue(dialog, kind, options);
  } else {
    // The buttons from the last: their texts, then the message after them.
    static const int32_t defaults[] = {kDefaultYes, kDefaultNo, kDefaultCancel};
    for (int32_t button = buttonCount(kind); button >= 1; --button) {
      char* label = matchString(options, kButtonWords[button - 1]);
      ndlgSetTextItem(dialog, button, label ? label : msgGetMessage(defaults[button - 1]));
      Free(label);
    }
    fillLabels(dialog, buttonCount(kind) + 1, text ? text : message);
  }
  ndlgSetDialogTitle(dialog, shownTitle);
  Free(text);
  Free(title);
  ndlgModalDialog(dialog);
  // What the user types goes into the field.
  if (isValueKind(kind)) ndlgMakeEditTextEdited(dialog, kValueItem);
  return 0;
}

// True when the typed text reads as a value of the kind (kept in s).
bool readValue(BreakState* s) {
  const char* typed = ndlgGetTextItem(s->dialog, kValueItem);
  switch (s->kind) {
    case KIND_GETWORLD:
      return ndlgVerifyWorld(typed, &s->floatValue, 0, 0, false, false);
    case KIND_GETFLOAT:
      return ndlgVerifyFloat(typed, &s->floatValue, 0, 0, false, false);
    case KIND_GETANGLE:
      return ndlgVerifyAngle(typed, &s->floatValue, 0, 0, false, false);
    case KIND_GETINT:
      return ndlgVerifyInt(typed, &s->intValue, 0, 0, false, false);
    default:
      return true;  // any text
  }
}

void hit(BreakState* s, int32_t code) {
  if (isValueKind(s->kind)) {
    if (code != NDLG_HIT_RETURN && code != NDLG_HIT_CANCEL) return;
    if (code == NDLG_HIT_RETURN && !readValue(s)) {
      // The field takes the keyboard back, for the user to correct it.
      ndlgMakeEditTextEdited(s->dialog, kValueItem);
      return;
    }
  } else {
    if (code == NDLG_HIT_RETURN) code = 1;
    if (code == NDLG_HIT_CANCEL) code = buttonCount(s->kind);
    if (code < 1 || code > buttonCount(s->kind)) return;
  }
  s->answer = code;
  ndlgEndModalDialog(s->dialog, NDLG_HIT_RETURN);
}

void ended(BreakState* s) {
  switch (s->kind) {
    case KIND_VERBOSE:
    case KIND_ALERT:
    case KIND_ASK:
      protoSetResult(kButtonWords[s->answer - 1]);
      break;
    case KIND_GETSTRING:
      if (s->answer == NDLG_HIT_RETURN) protoSetResult(ndlgGetTextItem(s->dialog, kValueItem));
      break;
    case KIND_GETINT:
      if (s->answer == NDLG_HIT_RETURN) protoAppendResult(nullptr, PROTO_INT, &s->intValue);
      break;
    case KIND_GETWORLD:
      if (s->answer == NDLG_HIT_RETURN) protoAppendResult(nullptr, PROTO_LENGTH, &s->floatValue);
      break;
    case KIND_GETFLOAT:
      if (s->answer == NDLG_HIT_RETURN) protoAppendResult(nullptr, PROTO_REAL, &s->floatValue);
      break;
    case KIND_GETANGLE:
      if (s->answer == NDLG_HIT_RETURN) protoAppendResult(nullptr, PROTO_ANGLE, &s->floatValue);
      break;
  }
  protoReturn();
}

}  // namespace

int toolBreak(FourCC message, void** privateData, intptr_t argument) {
  auto* s = privateData ? static_cast<BreakState*>(*privateData) : nullptr;
  switch (message) {
    case EVM_OPEN:
      return privateData ? open(privateData, argument) : 0;
    case EVM_MDLG:
      if (s) hit(s, int32_t(argument));
      return 0;
    case EVM_EDLG:
      if (s) ended(s);
      return 0;
    case EVM_EXIT:
      if (s) {
        ctxtCloseDialog(s->dialog);
        Free(s);
        *privateData = nullptr;
      }
      return 0;
  }
  return 0;
}

const ToolRow toolBreakRow = {UI_SLOT_BREAK, toolBreak, EXT_KIND_PALETTE, TOOL_NO_ICON, 0};
