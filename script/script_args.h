// script_args.h -- the small readers every script command uses: keywords,
// the standard argument error, number lists, drawing-mode and view-move
// words, and the names of keys and modifiers.
//
// Keywords match exactly and with case. Key codes and modifier bits are those
// of the event source and the key bindings: printable keys by their
// character, named keys by fixed codes (arrows 130 to 133, F1 to F10 140 to
// 149, keypad 260 to 269, F11 to F15 279 to 283); modifiers Shift 1, Ctrl 2,
// Alt 4. Words are UTF-8: a "character" is one character, not one byte.
#ifndef SCRIPT_SCRIPT_ARGS_H
#define SCRIPT_SCRIPT_ARGS_H

#include <tcl.h>

#include <cstdint>

#include "geomkern/gk_types.h"

// The 1-based position of the first keyword equal to word; 0 when none (and
// for a null word). The list is ended by a null; the array form takes a
// null-terminated array.
int scriptKeywordIndex(const char* word, ...);
int scriptKeywordIndexArray(const char* word, const char* const* keywords);

// Sets the result to "wrong args in:", a newline and the words joined as
// Tcl_Concat joins them.
void scriptWrongArgs(Tcl_Interp* interp, const char* const* words, int count);

// Tcl_GetDouble narrowed to a float; the Tcl status. A number a float cannot
// hold (beyond its range, or not a number) is refused with a message.
int scriptGetFloat(Tcl_Interp* interp, const char* text, float* out);

// True when text is a Tcl list of exactly that many numbers, stored in order
// (every element is read, so a bad one leaves Tcl's message in the result
// even when the count is wrong). The outputs may be partly written on
// failure, never beyond their count.
bool scriptGetPoint(Tcl_Interp* interp, const char* text, POINT3D* out);
bool scriptGetFloat4(Tcl_Interp* interp, const char* text, float out[4]);
bool scriptGetFloats(Tcl_Interp* interp, const char* text, float* out, int count);
// Exactly two integers (Tcl_GetInt).
bool scriptGetIntPair(Tcl_Interp* interp, const char* text, int32_t out[2]);

// "xor" 6, "copy" 3 (the drawing layer's write modes); false otherwise.
bool scriptGetWriteMode(const char* word, int32_t* out);

// The view-move direction (0 "dontmove" to 19 "shiftnorth") that the
// kernel's Move3D takes; false for any other word.
bool scriptGetMoveDir(const char* word, int32_t* out);

// A modifier word: "<", then any of "s" (Shift), "c" (Ctrl), "a" (Alt), in
// any order and repeated, then ">", 2 to 6 characters in all; "<>" is 0.
// False when malformed.
bool scriptGetModifier(const char* word, uint8_t* out);

// The modifier word the program writes for these bits: the letters in the
// order s, c, a ("<sc>", "<>"). buf holds at least 6 bytes.
const char* scriptModifierWord(int modifiers, char buf[6]);

// The key code of a key word: a word of one character is that character's
// code (up to 255; a character beyond has no key code); a word that reads as
// an integer in 16 bits (-32768 to 65535) is that code, as a 16-bit word; any
// other word must be a key name ("F5", "escape", "KPAD0", ...). False, with
// the result untouched, when the word names no key.
bool scriptGetKey(Tcl_Interp* interp, const char* word, int16_t* out);

// The name of a key code: the key names for the named keys (the blank stays
// a blank, not "space"), the character itself (UTF-8) for the other codes 1
// to 255, and the number for any other code (decimal; 0 as "0x0"), so that
// scriptGetKey reads every name back to its code. The text lives in a buffer that the
// next call overwrites: hand it to Tcl with TCL_VOLATILE.
const char* scriptKeyName(int code);

#endif
