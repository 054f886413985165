// winhttp.h -- the HTTP document loader: web addresses taken apart and put
// together again, fetched documents, the loader's start and stop, and the
// hooks through which the program shows download progress.
//
// Every record and text made here lives outside every memory pool
// (AllocSafe), so it outlives the tool that asked for it; the holder frees it
// with the matching Destroy call (texts with FreeSafe).
#ifndef WINHTTP_WINHTTP_H
#define WINHTTP_WINHTTP_H

#include <cstddef>
#include <cstdint>

// The longest address ParseURL accepts and MakeURL writes, in bytes; longer
// ones are refused.
constexpr size_t URL_MAX_LENGTH = 2048;
// The longest host name.
constexpr size_t URL_MAX_HOST = 255;

// An address taken apart. Every text is a heap text, never null.
//   scheme  "http", "https" or "file" (always lower case), or "" for a
//           relative address or a local folder;
//   host    lower case, "" when the address names none;
//   port    1 to 65535, or 0 when the address names none (the scheme's own);
//   path    from the first "/" after the host up to, not including, a "#";
//           a query ("?...") stays in it. "/" for a web address without one.
struct URLParts {
  char* scheme;
  char* host;
  int32_t port;
  char* path;
};

// Parses an address. Accepted forms:
//   http://host[:port][/path]   https://host[:port][/path]
//   file://[host]/path          //host[:port][/path]   (no scheme)
//   a path with no scheme ("/samples/", "sub/name.x")
// Refused (null): null or empty text, text longer than URL_MAX_LENGTH,
// control characters or blanks anywhere, another scheme, a web address
// without a host, a host with characters other than letters, digits, "-",
// "." and "_" (or a bracketed IPv6 address), a user name ("user@host"), a
// port that is not 1 to 65535, and a file address without a path.
URLParts* ParseURL(const char* text);

// New parts with every text empty and no port.
URLParts* CreateURLParts(void);

// A deep copy, or null for null.
URLParts* DupURLParts(const URLParts* parts);

// Frees the parts and their texts. Null is accepted.
void DestroyURLParts(URLParts* parts);

// Replaces the path with a copy of path (null counts as empty); appends
// suffix to the path. Both return false, and change nothing, when the
// address MakeURL would write gets longer than URL_MAX_LENGTH, or parts is
// null.
bool URLSetPath(URLParts* parts, const char* path);
bool URLAppendPath(URLParts* parts, const char* suffix);

// Writes the address back as text: scheme ":" "//" host [":" port] path when
// there is a scheme, "//" host [":" port] path with a host and no scheme,
// the path alone otherwise. flags: none defined, pass 0. Returns a heap text
// (FreeSafe), or null when parts is null or the text would be longer than
// URL_MAX_LENGTH. For parts that ParseURL made, ParseURL of the text gives
// the same parts.
char* MakeURL(const URLParts* parts, int flags);

// ---- Documents ------------------------------------------------------------------

// A fetched document: the address it came from, its body (followed by a zero
// byte that length does not count) and an error word (non-zero: the fetch
// failed and the body is not to be used).
struct Document {
  URLParts* urlParts;
  char* body;
  size_t length;
  int32_t error;
};

// Frees a document, its parts and its body. Null is accepted.
void DestroyDocument(Document* document);

// ---- Start, stop and the program's hooks ---------------------------------------------

// Start and stop the loader's network layer, once around the program's main
// loop. winInitChimera returns false when the layer cannot start (fetches
// then fail); calls nest, and only the last winCloseChimera stops the layer.
bool winInitChimera(void);
void winCloseChimera(void);

// The program sets these before the first fetch; each may stay null.
//   chimera_getenv     answers an environment-like name ("http_proxy") with
//                      a text the loader copies at once, or null;
//   chimera_abort      true when the user asked to interrupt;
//   chimera_InitWait   opens a progress level (message id, determinate flag,
//                      total, no-abort flag);
//   chimera_DoWait     reports progress; true when the user asked to stop;
//   chimera_CloseWait  closes the level.
extern const char* (*chimera_getenv)(const char* name);
extern bool (*chimera_abort)(void);
extern void (*chimera_InitWait)(int32_t messageId, int determinate, int32_t total, int noAbort);
extern int (*chimera_DoWait)(int32_t value);
extern void (*chimera_CloseWait)(void);

#endif
