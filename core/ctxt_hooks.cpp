// ctxt_hooks.cpp -- the table of outside services the context manager calls.
#include "core/ctxt_hooks.h"

namespace {
CtxtHooks sHooks = {};
}

void ctxtSetHooks(const CtxtHooks* hooks) { sHooks = hooks ? *hooks : CtxtHooks{}; }

const CtxtHooks* ctxtHooks(void) { return &sHooks; }
