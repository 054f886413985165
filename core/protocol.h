// protocol.h -- the tool message protocol: how tools, menus and scripts talk
// to each other through option texts ("sphere -center 0 0 0 -radius 2").
//
// A call is a tool name followed by its options, a result a list of options.
// The text travels in a ToolMessage, the second argument of the 'CTXT' events
// that call, launch, switch to and return from tools.
#ifndef CORE_PROTOCOL_H
#define CORE_PROTOCOL_H

#include <cstdint>

// One message: two words, then the NUL-terminated text in the same block,
// directly after them. Made outside every memory pool; the context manager
// frees it after delivery.
//   call:   toolId = the caller's tool, text = tool name, a blank, the options
//   return: toolId = the returning tool, text = the result options
struct ToolMessage {
  int32_t toolId;
  int32_t fromScript;  // 1: a script's tool command made the call, so the
                       // tool's return is queued for that script too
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

#endif
