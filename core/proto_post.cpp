// proto_post.cpp -- posting calls, launches, switches and returns as 'CTXT'
// events, over the running context's command and result texts.
//
// The message blocks are made outside every memory pool, since they outlive
// the tool that posts them (a return is delivered after the tool's pool has
// gone); the context manager frees them after delivery.
#include <cstring>

#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"

namespace {

ToolContext* runningContext(void) { return gTargetContext ? gTargetContext : gTopContext; }

// A new message outside every pool holding the given pieces of text one
// after the other.
ToolMessage* newMessage(int32_t toolId, int32_t fromScript, const char* a, const char* b,
                        const char* c) {
  size_t la = std::strlen(a), lb = std::strlen(b), lc = std::strlen(c);
  auto* m = static_cast<ToolMessage*>(AllocSafe(sizeof(ToolMessage) + la + lb + lc + 1, 1));
  m->toolId = toolId;
  m->fromScript = fromScript;
  char* text = protoMessageText(m);
  std::memcpy(text, a, la);
  std::memcpy(text + la, b, lb);
  std::memcpy(text + la + lb, c, lc);
  text[la + lb + lc] = '\0';
  return m;
}

// Takes a composed text away from its field.
void clearText(char** field) {
  Free(*field);
  *field = nullptr;
}

}  // namespace

void protoPost(const char* name, FourCC kind, int32_t fromScript) {
  if (!name) return;
  ToolContext* ctx = runningContext();
  const char* options = ctx && ctx->commandText ? ctx->commandText : "";
  ToolMessage* m = newMessage(ctx ? ctx->toolId : -1, fromScript, name, " ", options);
  if (ctx) clearText(&ctx->commandText);
  evtPostAhead(EVT_CTXT, kind, extFindToolId(name), reinterpret_cast<intptr_t>(m), EVT_SYST);
}

void protoSend(const char* name) { protoPost(name, EVM_CTXT, 0); }

void protoLaunch(const char* name) { protoPost(name, EVM_PCCT, 0); }

void protoLaunchForScript(const char* name, int32_t wait) { protoPost(name, EVM_PCCT, wait); }

void protoLaunchText(const char* name, const char* options) {
  if (!name) return;
  ToolContext* ctx = runningContext();
  ToolMessage* m = newMessage(ctx ? ctx->toolId : -1, 0, name, " ", options ? options : "");
  evtPostAhead(EVT_CTXT, EVM_PCCT, extFindToolId(name), reinterpret_cast<intptr_t>(m), EVT_SYST);
}

void protoSwitch(const char* name) { protoPost(name, EVM_SCXT, 0); }

void protoReturn(void) {
  ToolContext* ctx = runningContext();
  if (!ctx) return;
  ToolMessage* m = newMessage(ctx->toolId, 0, ctx->resultText ? ctx->resultText : "", "", "");
  clearText(&ctx->resultText);
  evtPost(EVT_CTXT, EVM_PCXT, 0, reinterpret_cast<intptr_t>(m));
}
