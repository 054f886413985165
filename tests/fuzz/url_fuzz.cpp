// Web addresses (platform/winhttp/url): ParseURL, and MakeURL writing the
// parts back.
//
// Input: the address text, then, after a NUL, a path to append and set.
// Promises checked: an address is refused whole or taken apart into parts
// of the documented forms (scheme, lower-case host of the allowed
// characters, port range, web paths from "/", no blanks or control
// characters); what MakeURL writes parses to the same parts and is written
// the same again; path edits keep the address within its length or change
// nothing; every part is freed.
#include <cctype>
#include <cstring>
#include <string>

#include "fuzz_common.h"
#include "geomkern/gk_mem.h"
#include "winhttp/winhttp.h"

namespace {

std::string made(const URLParts* p) {
  char* t = MakeURL(p, 0);
  FUZZ_CHECK(t, "MakeURL refused parts ParseURL made");
  std::string s(t);
  FreeSafe(t);
  return s;
}

bool sameParts(const URLParts* a, const URLParts* b) {
  return std::strcmp(a->scheme, b->scheme) == 0 && std::strcmp(a->host, b->host) == 0 &&
         a->port == b->port && std::strcmp(a->path, b->path) == 0;
}

void checkForms(const URLParts* p, const std::string& text) {
  const std::string scheme = p->scheme, host = p->host, path = p->path;
  FUZZ_CHECK(scheme.empty() || scheme == "http" || scheme == "https" || scheme == "file",
             "scheme \"" + scheme + "\" of " + text);
  FUZZ_CHECK(p->port >= 0 && p->port <= 65535, "port of " + text);
  FUZZ_CHECK(host.size() <= URL_MAX_HOST + 2, "host length of " + text);
  for (unsigned char c : host)
    FUZZ_CHECK(std::isdigit(c) || (std::islower(c) && std::isalpha(c)) || c == '-' || c == '.' ||
                   c == '_' || c == '[' || c == ']' || c == ':',
               "host \"" + host + "\" of " + text);
  const bool web = scheme == "http" || scheme == "https";
  if (web) FUZZ_CHECK(!host.empty() && !path.empty() && path[0] == '/', "web address " + text);
  if (scheme == "file") FUZZ_CHECK(!path.empty() && path[0] == '/', "file address " + text);
  for (unsigned char c : scheme + host + path)
    FUZZ_CHECK(c > 0x20 && c != 0x7F, "a blank or control character kept from " + text);
  FUZZ_CHECK(path.find('#') == std::string::npos, "a fragment kept in the path of " + text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string text = input.substr(0, input.find('\0'));
  std::string extra = text.size() < input.size() ? input.substr(text.size() + 1) : "";
  extra.resize(strnlen(extra.c_str(), extra.size()));
  KernelCounts counts;
  URLParts* p = ParseURL(text.c_str());
  if (p) {
    FUZZ_CHECK(!text.empty() && text.size() <= URL_MAX_LENGTH, "accepted " + std::to_string(text.size()) + " bytes");
    checkForms(p, text);
    const std::string written = made(p);
    FUZZ_CHECK(written.size() <= URL_MAX_LENGTH, "written longer than the limit");
    URLParts* q = ParseURL(written.c_str());
    FUZZ_CHECK(q, "\"" + written + "\" (from \"" + text + "\") is refused");
    FUZZ_CHECK(sameParts(p, q), "\"" + written + "\" (from \"" + text + "\") parses otherwise");
    FUZZ_CHECK(made(q) == written, "written twice otherwise: " + written);
    DestroyURLParts(q);

    // Path edits: within the limit, or nothing changes.
    URLParts* d = DupURLParts(p);
    FUZZ_CHECK(sameParts(p, d), "a copy differs");
    const std::string oldPath = d->path;
    if (URLAppendPath(d, extra.c_str()))
      FUZZ_CHECK(std::string(d->path) == oldPath + extra, "the appended path");
    else
      FUZZ_CHECK(std::string(d->path) == oldPath, "a refused append changed the path");
    char* t = MakeURL(d, 0);
    FUZZ_CHECK(t && std::strlen(t) <= URL_MAX_LENGTH, "an edited address past the limit");
    FreeSafe(t);
    const std::string edited = d->path;
    if (URLSetPath(d, extra.c_str()))
      FUZZ_CHECK(std::string(d->path) == extra, "the set path");
    else
      FUZZ_CHECK(std::string(d->path) == edited, "a refused path changed the path");
    DestroyURLParts(d);
    DestroyURLParts(p);
  }
  counts.check("url");
  return 0;
}
