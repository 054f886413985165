// protocol.h -- the tool message protocol: how tools, menus and scripts talk
// to each other through option texts ("sphere -center 0 0 0 -radius 2").
//
// A call is a tool name followed by its options, a result a list of options.
// The text travels in a ToolMessage, the second argument of the 'CTXT' events
// that call, launch, switch to and return from tools.
#ifndef CORE_PROTOCOL_H
#define CORE_PROTOCOL_H

#include <cstddef>
#include <cstdint>

#include "geomkern/gk_types.h"

// One message: two words, then the NUL-terminated text in the same block,
// directly after them. Made outside every memory pool; the context manager
// frees it after delivery.
//   call:   toolId = the caller's tool, text = tool name, a blank, the options
//   return: toolId = the returning tool, text = the result options
struct ToolMessage {
  int32_t toolId;
  int32_t fromScript;  // 0, or the number of the script command waiting for
                       // the tool: its return (or abort) is queued for that
                       // wait, and for no other
  // the text follows here (protoMessageText)
};

// The text held after the two words. The block is sizeof(ToolMessage) plus
// the text's length plus one.
inline char* protoMessageText(ToolMessage* message) {
  return reinterpret_cast<char*>(message + 1);
}
inline const char* protoMessageText(const ToolMessage* message) {
  return reinterpret_cast<const char*>(message + 1);
}

// ---- Option texts ------------------------------------------------------------
//
// An option is a blank, a dash, the name, a blank and the value:
// " -radius 2.5". A flag has no value and keeps its trailing blank; an
// unnamed value is a blank and the value (" @12"). Names are plain words
// (no blank, no control character, no single quote). Texts are UTF-8 and
// passed through byte for byte; only the blank (32) and the single quote
// have a meaning here.
//
// Composed texts are kernel blocks of the current pool (Alloc), so a tool's
// texts disappear with its pool when it is aborted. No text grows beyond
// PROTO_TEXT_MAX bytes.
//
// Value kinds, and the value each writer takes / each reader stores:
enum {
  PROTO_FLAG = 0,      // nothing / nothing
  PROTO_INT = 1,       // const int32_t* / int32_t
  PROTO_LENGTH = 2,    // const float* (world units) / float; in the user's unit
  PROTO_POINT = 3,     // const float[3] (a POINT3D) / float[3]
  PROTO_INT2 = 4,      // const int32_t[2] / int32_t[2]
  PROTO_HANDLE = 5,    // the handle itself (protoHandleValue) / int32_t
  PROTO_HANDLES = 6,   // const int32_t*, 0-terminated / int32_t*, a new
                       //   0-terminated array (Alloc)
  PROTO_STRING = 7,    // const char* / char*, a new copy (Alloc)
  PROTO_REAL = 8,      // const float* / float
  PROTO_VECTOR = 9,    // as PROTO_POINT
  PROTO_ANGLE = 10,    // const float* (radians) / float; in the user's unit
  PROTO_WORD = 11,     // a bare word: not written / nothing
  PROTO_KIND_COUNT = 12
};

constexpr size_t PROTO_TEXT_MAX = size_t(1) << 24;

// A handle travels by value, not by address, in the value word.
inline const void* protoHandleValue(int32_t handle) {
  return reinterpret_cast<const void*>(intptr_t(handle));
}

// ---- Writing -------------------------------------------------------------------
//
// Every writer appends whole options or nothing: on failure it returns false
// and leaves the text as it was (a text that was null stays null). A writer
// fails for a name that is not a plain word, an unknown kind, a missing
// value, a value that would not read back the same (a string holding the
// closing quote pair, a number that is not finite, a handle <= 0), or a
// text that would outgrow PROTO_TEXT_MAX. Handles are written as they are
// given; their readers check that they are live.

// Appends one option (null name: an unnamed value) to *text, a kernel block
// or null (a new text is then made in the current pool). The text may move.
bool protoAppendValue(char** text, const char* name, int kind, const void* value);
bool protoAppendString(char** text, const char* name, int kind, const void* value);

// Several options at once: (name, kind, value) triples ended by a null name.
// protoAppendVarString reads the first name from the list too; in
// protoAppendVarCmd the first triple is always used, so it may be unnamed.
// All are appended, or none. Every value is one pointer-sized word.
bool protoAppendVarString(char** text, ...);
bool protoAppendVarCmd(const char* name, int kind, const void* value, ...);

// One option appended to the running context's result text or command text
// (the options of its next call). The running context is gTargetContext
// while a tool callback runs, else gTopContext; false when there is none.
bool protoAppendResult(const char* name, int kind, const void* value);
bool protoAppendCmd(const char* name, int kind, const void* value);

// Replace the running context's result or command text by a copy of text;
// a null or empty text leaves the field null. False without a context.
bool protoSetResult(const char* text);
bool protoSetCmd(const char* text);

// The kind-6 value alone: "{@1} {@2}", a new text (Alloc); "" for a null or
// empty array; null when a handle is <= 0 or the text would be too long.
char* protoFormatHandles(const int32_t* handles);

// ---- Reading -------------------------------------------------------------------

// The message's text; "" for a null message.
const char* protoGetResult(const ToolMessage* message);

// A copy of a message (a kernel block, as every ToolMessage is) made outside
// every pool, or null for a null message or a block that holds no text.
ToolMessage* protoCopyMessage(const ToolMessage* message);

// Finds the option "-name" (for PROTO_WORD the bare word "name") and reads
// its value into out. An option is found only where a word starts (at the
// start of the text or after a blank) and only as a whole word: "-shape"
// never matches "-shapes", nor anything inside a quoted string. The first
// occurrence wins. With a null name the value is read at the start of the
// text. Blanks before the value are skipped. Kinds 0 and 11 only test
// presence and need no out. Handles must name live records. out is written
// only when the result is true; arrays and strings stored there are new
// blocks of the current pool.
bool protoMatch(const char* text, const char* name, int kind, void* out);
bool protoMatchOption(const char* text, const char* name);  // kind 0
bool protoMatchString(const char* text, const char* word);  // kind 11

// Readers of one value at *cursor (blanks skipped first). On success they
// store the value, move *cursor past it and return true; otherwise they
// change nothing.
// One handle "@n" naming a live record; the cursor also moves over the "-",
// "@" and digits that follow it.
bool protoParseHandle(const char** cursor, int32_t* out);
// A list: "@1 @2 @3" or "{@1} {@2}", at least one handle, every one live;
// *out is a new 0-terminated array (Alloc).
bool protoParseHandles(const char** cursor, int32_t** out);
// A string between two pairs of single quotes ("''it's''"); *out is a new
// copy (Alloc) without the quotes.
bool protoParseQuoted(const char** cursor, char** out);

// ---- Posting ---------------------------------------------------------------------
//
// Calls, launches and switches name the tool; its id is looked up with
// extFindToolId (-1 for a name that is not registered: the context manager
// then shows "Cannot find this tool." and, for a call, answers the caller
// with 'RTRN' and no argument). Each posts ('CTXT', kind, id, message) ahead
// of the queued events of equal priority with the priority of 'SYST', so a
// call is dispatched after every queued event of priority 1, before every
// queued 'SYST' event and before the calls posted earlier. The message holds
// the running context's tool id (-1 when no context runs) and the text
// "name command-text" (a call without options ends with one blank); the
// running context's command text is then freed and its field cleared.
// A null name posts nothing.

// A call ('CTXT'): the caller gets 'CALL' now and 'RTRN' with the callee's
// result later.
void protoSend(const char* name);
// A launch ('PCCT'): the running tool is not told (no 'CALL', no 'RTRN').
void protoLaunch(const char* name);
// A launch whose return (or abort) is queued for the script command waiting
// with that number (fromScript = wait, which is > 0).
void protoLaunchForScript(const char* name, int32_t wait);
// A launch whose option text is given (null: none) rather than composed in
// the running context, whose command text is left alone; it needs no running
// context (a launch from a window that is being made, before its main tool
// runs, is dispatched once it does).
void protoLaunchText(const char* name, const char* options);
// A switch ('SCXT'): the window's running sub-tools end and the named tool is
// called from the base tool.
void protoSwitch(const char* name);
// The common body: kind is 'CTXT', 'PCCT' or 'SCXT'.
void protoPost(const char* name, FourCC kind, int32_t fromScript);

// Ends the running tool with its result: posts ('CTXT','PCXT', 0, message)
// with plain priority; the message holds the running context's tool id,
// fromScript 0 and its result text (empty when null), which is then freed
// and cleared. The tool's 'EXIT' comes when the event is dispatched. Nothing
// without a running context.
void protoReturn(void);

// ---- MESG words ----------------------------------------------------------------

enum {
  MESG_CANCEL = 1,
  MESG_VALIDATE = 2,
  MESG_PLUS = 3,
  MESG_MINUS = 4,
  MESG_EDIT = 5,
  MESG_BASCULATE = 6,
  MESG_REDO = 7,
  MESG_HELP = 8
};

// The number of a MESG word ("cancel" 1 ... "help" 8), compared exactly and
// with case; 0 for any other word and for null. Tools compare the other
// words by their text.
int ctxtGetMesgCode(const char* text);

#endif
