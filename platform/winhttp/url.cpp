// url.cpp -- web addresses taken apart (ParseURL) and written back (MakeURL).
//
// Addresses come from users, dropped texts, catalogue lists and web pages, so
// the parser accepts only the few forms the program uses and refuses
// everything else whole rather than guessing.
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "geomkern/gk_mem.h"
#include "winhttp/winhttp.h"

namespace {

// Copies the view into a heap block one byte longer than the text. The closing zero is not written
// here, so the code relies on AllocSafe returning zeroed memory. An empty view still gets its own
// one-byte block, which is how the text fields of URLParts hold "" instead of null.
char* heapText(std::string_view s) {
  char* t = static_cast<char*>(AllocSafe(s.size() + 1, 1));
  if (!s.empty()) std::memcpy(t, s.data(), s.size());
  return t;
}

std::string lowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Blanks and control characters never belong in an address.
bool hasBadChar(std::string_view s) {
  for (unsigned char c : s)
    if (c <= 0x20 || c == 0x7F) return true;
  return false;
}

// A letter first, then letters, digits, "+", "-" or ".". This tests form only; parsePieces then
// narrows the result to the three known schemes, so "c:/x" passes here and is refused there.
bool isSchemeSyntax(std::string_view s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  return true;
}

bool isHostName(std::string_view s) {
  if (s.empty() || s.size() > URL_MAX_HOST) return false;
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '-' && c != '.' && c != '_') return false;
  return true;
}

// "[" hex digits, ":" and "." "]".
bool isIPv6Literal(std::string_view s) {
  // Four is the length of "[::]", the shortest literal. The brackets are part of the text and stay
  // in the stored host, so MakeURL can write it back unchanged.
  if (s.size() < 4 || s.size() > 48 || s.front() != '[' || s.back() != ']') return false;
  for (unsigned char c : s.substr(1, s.size() - 2))
    if (!std::isxdigit(c) && c != ':' && c != '.') return false;
  return true;
}

// 1 to 65535 written with one to five digits; -1 otherwise.
int32_t parsePort(std::string_view s) {
  // The five-digit cap keeps v at 99999 or less, so the sum cannot overflow. Leading zeros count
  // as digits: "00080" gives 80.
  if (s.empty() || s.size() > 5) return -1;
  int32_t v = 0;
  for (unsigned char c : s) {
    if (!std::isdigit(c)) return -1;
    v = v * 10 + (c - '0');
  }
  return (v >= 1 && v <= 65535) ? v : -1;
}

struct Pieces {
  std::string scheme, host, path;
  int32_t port = 0;
};

// "host[:port]" or "[v6][:port]", no user name.
bool splitAuthority(std::string_view a, Pieces& p) {
  if (a.find('@') != std::string_view::npos) return false;
  std::string_view host = a, port;
  size_t colon;
  if (!a.empty() && a.front() == '[') {
    size_t close = a.find(']');
    if (close == std::string_view::npos) return false;
    host = a.substr(0, close + 1);
    std::string_view rest = a.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
      // A colon with nothing after it is refused, so an empty port below can only mean that none
      // was given.
      if (port.empty()) return false;
    }
    if (!isIPv6Literal(host)) return false;
  } else {
    // Splits at the first colon. In "a:1:2" the port becomes "1:2", which parsePort refuses.
    if ((colon = a.find(':')) != std::string_view::npos) {
      host = a.substr(0, colon);
      port = a.substr(colon + 1);
      if (port.empty()) return false;
    }
    if (!isHostName(host)) return false;
  }
  if (!port.empty() && (p.port = parsePort(port)) < 0) return false;
  p.host = lowerCase(host);
  return true;
}

// The length MakeURL writes for these pieces.
size_t textLength(std::string_view scheme, std::string_view host, int32_t port,
                  std::string_view path) {
  size_t n = path.size();
  if (!scheme.empty()) n += scheme.size() + 1;
  if (!scheme.empty() || !host.empty()) {
    n += 2 + host.size();
    if (port > 0) n += 1 + std::to_string(port).size();
  }
  return n;
}

bool parsePieces(std::string_view s, Pieces& p) {
  // The fragment goes first, so a colon or slash inside it cannot be taken for a delimiter.
  s = s.substr(0, s.find('#'));
  size_t colon = s.find(':');
  size_t first = s.find_first_of("/?");
  // A colon ends a scheme only when it comes before any "/" or "?". "/a:b" is therefore a plain
  // path, while "sub:x" is refused as an unknown scheme.
  if (colon != std::string_view::npos && (first == std::string_view::npos || colon < first)) {
    if (!isSchemeSyntax(s.substr(0, colon))) return false;
    p.scheme = lowerCase(s.substr(0, colon));
    if (p.scheme != "http" && p.scheme != "https" && p.scheme != "file") return false;
    s = s.substr(colon + 1);
  }
  bool web = p.scheme == "http" || p.scheme == "https";
  if (s.substr(0, 2) == "//") {
    std::string_view rest = s.substr(2);
    size_t end = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, end);
    if (!authority.empty() || p.scheme != "file") {
      if (!splitAuthority(authority, p)) return false;
    }
    p.path = end == std::string_view::npos ? std::string() : std::string(rest.substr(end));
  } else {
    if (!p.scheme.empty()) return false;  // "http:name", "file:/x": not our forms
    p.path = std::string(s);
  }
  if (web && (p.path.empty() || p.path[0] == '?')) p.path.insert(0, "/");
  if (p.scheme == "file" && (p.path.empty() || p.path[0] != '/')) return false;
  // Nothing is left, for example when the text was only "#top".
  if (p.scheme.empty() && p.host.empty() && p.path.empty()) return false;
  // Checked again because the added "/" can push a text of exactly URL_MAX_LENGTH bytes one over.
  return textLength(p.scheme, p.host, p.port, p.path) <= URL_MAX_LENGTH;
}

}  // namespace

URLParts* ParseURL(const char* text) {
  if (!text) return nullptr;
  // Reads at most one byte past the limit, enough to tell that a text is too long without scanning
  // all of it.
  size_t n = strnlen(text, URL_MAX_LENGTH + 1);
  if (n == 0 || n > URL_MAX_LENGTH) return nullptr;
  std::string_view s(text, n);
  if (hasBadChar(s)) return nullptr;
  Pieces p;
  if (!parsePieces(s, p)) return nullptr;
  // Allocation starts only once parsing has succeeded, so no refusal path has anything to free.
  URLParts* parts = static_cast<URLParts*>(AllocSafe(1, sizeof(URLParts)));
  parts->scheme = heapText(p.scheme);
  parts->host = heapText(p.host);
  parts->port = p.port;
  parts->path = heapText(p.path);
  return parts;
}

// The port is not set here; its 0 comes from the zeroed record.
URLParts* CreateURLParts(void) {
  URLParts* parts = static_cast<URLParts*>(AllocSafe(1, sizeof(URLParts)));
  parts->scheme = heapText("");
  parts->host = heapText("");
  parts->path = heapText("");
  return parts;
}

URLParts* DupURLParts(const URLParts* parts) {
  if (!parts) return nullptr;
  URLParts* copy = static_cast<URLParts*>(AllocSafe(1, sizeof(URLParts)));
  copy->scheme = heapText(parts->scheme ? parts->scheme : "");
  copy->host = heapText(parts->host ? parts->host : "");
  copy->port = parts->port;
  copy->path = heapText(parts->path ? parts->path : "");
  return copy;
}

void DestroyURLParts(URLParts* parts) {
  if (!parts) return;
  FreeSafe(parts->scheme);
  FreeSafe(parts->host);
  FreeSafe(parts->path);
  FreeSafe(parts);
}

// Checks lengths only, not the characters of path, so a blank or "#" is stored as given.
bool URLSetPath(URLParts* parts, const char* path) {
  if (!parts) return false;
  std::string_view p = path ? std::string_view(path) : std::string_view();
  if (p.size() > URL_MAX_LENGTH) return false;
  std::string_view scheme = parts->scheme ? parts->scheme : "";
  std::string_view host = parts->host ? parts->host : "";
  if (textLength(scheme, host, parts->port, p) > URL_MAX_LENGTH) return false;
  // The copy is made before the old path is freed, so path may point into parts->path itself.
  char* text = heapText(p);
  FreeSafe(parts->path);
  parts->path = text;
  return true;
}

// Joins the texts as they stand, adding no "/": "/a" and "b" give "/ab". URLSetPath then accepts
// or refuses the whole result, leaving the old path in place on refusal.
bool URLAppendPath(URLParts* parts, const char* suffix) {
  if (!parts) return false;
  std::string joined = parts->path ? parts->path : "";
  joined += suffix ? suffix : "";
  return URLSetPath(parts, joined.c_str());
}

char* MakeURL(const URLParts* parts, int flags) {
  if (!parts) return nullptr;
  std::string_view scheme = parts->scheme ? parts->scheme : "";
  std::string_view host = parts->host ? parts->host : "";
  std::string_view path = parts->path ? parts->path : "";
  if (textLength(scheme, host, parts->port, path) > URL_MAX_LENGTH) return nullptr;
  std::string out;
  if (!scheme.empty()) out.append(scheme).append(":");
  if (!scheme.empty() || !host.empty()) {
    out.append("//").append(host);
    if (parts->port > 0) out.append(":").append(std::to_string(parts->port));
  }
  out.append(path);
  return heapText(out);
}
