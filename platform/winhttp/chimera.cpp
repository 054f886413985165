// chimera.cpp -- the loader's start and stop, its hooks, and the freeing of
// fetched documents.
//
// The network layer underneath is libcurl, whose global set-up must run once
// before any transfer and be undone once at the end; calls nest so that a
// test or a second caller cannot tear it down under the program.
#include <curl/curl.h>

#include "geomkern/gk_mem.h"
#include "winhttp/winhttp.h"

const char* (*chimera_getenv)(const char* name) = nullptr;
bool (*chimera_abort)(void) = nullptr;
void (*chimera_InitWait)(int32_t messageId, int determinate, int32_t total, int noAbort) = nullptr;
int (*chimera_DoWait)(int32_t value) = nullptr;
void (*chimera_CloseWait)(void) = nullptr;

namespace {
int gStarted = 0;  // nesting depth of successful winInitChimera calls
}

bool winInitChimera(void) {
  if (gStarted == 0 && curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
  ++gStarted;
  return true;
}

void winCloseChimera(void) {
  if (gStarted == 0) return;
  if (--gStarted == 0) curl_global_cleanup();
}

void DestroyDocument(Document* document) {
  if (!document) return;
  DestroyURLParts(document->urlParts);
  FreeSafe(document->body);
  FreeSafe(document);
}
