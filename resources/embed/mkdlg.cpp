// mkdlg: compiles the dialog specifications (resources/dialogs/DIALOGS.txt)
// into the resource the program reads (DIALOGS.SPC), or prints a resource
// back in the source form.
//
// Usage: mkdlg SOURCE.txt OUTPUT.SPC
//        mkdlg --dump RESOURCE.SPC OUTPUT.txt
//
// The source holds one block per dialog, in rising order of number:
//
//   dialog 317  size 312 21  place valuebar  proc 16  title "XYZ"
//     1 edit 3 3 103 19
//     2 edit 105 3 205 18
//   end
//
// "size" is the client area's width and height in pixels; "place" is
// "centre", "valuebar" or "top" (top middle); "proc" the window kind. Each
// item line gives its number (1, 2, 3 ... in order), its kind, its rectangle
// as left, top, right and bottom in pixels inside the dialog's size, then
// optionally the word "disabled" and a quoted text (UTF-8; \" and \\ stand
// for a quote and a backslash). The kinds and the type each writes:
//
//   user 0, button 4, check 5, radio 6, popup 8 (an enabled static text,
//   never disabled), label 8 with the disabled bit (always), edit 16,
//   scroll 32, control 7 and picture 64 (both end the list the program
//   reads, and carry the resource number 0)
//
// Only buttons, check boxes, radio buttons, popups, labels and edit fields
// carry a text. "#" outside a text starts a comment.
//
// The resource is written with the same codec the program reads it with
// (dialogs/ndlg_spc.cpp). A source with any fault writes nothing: every fault
// is reported as "file:line: message" and the exit code is 1, so the build
// stops before a broken resource reaches the program.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/ndlg_spc.h"
#include "embed_out.h"

namespace {

struct KindName {
  const char* word;
  uint8_t type;
};
const KindName kKinds[] = {
    {"user", SPC_ITEM_USER},       {"button", SPC_ITEM_BUTTON},
    {"check", SPC_ITEM_CHECK},     {"radio", SPC_ITEM_RADIO},
    {"popup", SPC_ITEM_STATIC},    {"label", SPC_ITEM_STATIC | SPC_ITEM_DISABLED},
    {"edit", SPC_ITEM_EDIT},       {"scroll", SPC_ITEM_SCROLL},
    {"control", SPC_ITEM_CONTROL}, {"picture", SPC_ITEM_PICTURE},
};

struct PlaceName {
  const char* word;
  uint16_t code;
};
const PlaceName kPlaces[] = {
    {"centre", NDLG_PLACE_CENTRE},
    {"valuebar", NDLG_PLACE_VALUE_BAR},
    {"top", NDLG_PLACE_TOP_MIDDLE},
};

// What the compiler writes into the fields the source does not give.
constexpr uint8_t kVisible = 1, kGoAway = 1;
const std::string kResourceNumber(2, '\0');  // of scroll bars, controls, pictures

bool validUtf8(const std::string& s) {
  size_t i = 0, n = s.size();
  while (i < n) {
    const unsigned char c = s[i];
    const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + size_t(len) > n) return false;
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
      const unsigned char t = s[i + size_t(k)];
      if ((t >> 6) != 2) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += size_t(len);
  }
  return true;
}

// ---- Reading the source ----------------------------------------------------------

struct Token {
  std::string text;
  bool quoted;
};

struct Compiler {
  std::string file;
  int errors = 0;
  std::vector<SpcDialog> dialogs;
  SpcDialog* open = nullptr;  // the dialog whose items are being read
  int openLine = 0;
  int width = 0, height = 0;  // its size

  void error(int line, const std::string& msg) {
    std::cerr << file << ":" << line << ": " << msg << "\n";
    ++errors;
  }
};

// Splits a line into words and quoted texts, up to a "#" outside a text.
bool tokenize(Compiler& c, const std::string& line, int number, std::vector<Token>* out) {
  size_t i = 0;
  while (i < line.size()) {
    const char ch = line[i];
    if (ch == ' ' || ch == '\t') {
      ++i;
    } else if (ch == '#') {
      break;
    } else if (ch == '"') {
      std::string text;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char k = line[i++];
        if (k == '"') {
          closed = true;
          break;
        }
        if (k == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          text += line[i++];
          continue;
        }
        text += k;
      }
      if (!closed) {
        c.error(number, "the text has no closing quote");
        return false;
      }
      out->push_back({text, true});
    } else {
      size_t end = line.find_first_of(" \t#\"", i);
      if (end == std::string::npos) end = line.size();
      out->push_back({line.substr(i, end - i), false});
      i = end;
    }
  }
  return true;
}

// A whole decimal number from lo to hi.
bool number(const Token& t, long lo, long hi, long* out) {
  if (t.quoted || t.text.empty()) return false;
  size_t i = t.text[0] == '-' ? 1 : 0;
  if (i == t.text.size()) return false;
  for (size_t k = i; k < t.text.size(); ++k)
    if (!std::isdigit((unsigned char)t.text[k])) return false;
  if (t.text.size() > 11) return false;
  const long v = std::stol(t.text);
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool word(const Token& t, const char* w) { return !t.quoted && t.text == w; }

bool checkText(Compiler& c, int line, const std::string& what, const std::string& text) {
  if (text.size() > size_t(SPC_TEXT_MAX)) {
    c.error(line, what + " is longer than 255 bytes");
    return false;
  }
  if (!validUtf8(text)) {
    c.error(line, what + " is not valid UTF-8");
    return false;
  }
  return true;
}

void parseDialog(Compiler& c, const std::vector<Token>& t, int line) {
  const char* form = "expected \"dialog N  size W H  place P  proc N  title \"TEXT\"\"";
  long id = 0, w = 0, h = 0, proc = 0;
  if (t.size() != 11 || !number(t[1], 1, INT32_MAX, &id) || !word(t[2], "size") ||
      !number(t[3], 1, INT16_MAX, &w) || !number(t[4], 1, INT16_MAX, &h) ||
      !word(t[5], "place") || !word(t[7], "proc") || !number(t[8], INT16_MIN, INT16_MAX, &proc) ||
      !word(t[9], "title") || !t[10].quoted)
    return c.error(line, form);
  const PlaceName* place = nullptr;
  for (const PlaceName& p : kPlaces)
    if (word(t[6], p.word)) place = &p;
  if (!place) return c.error(line, "unknown placement \"" + t[6].text + "\" (centre, valuebar or top)");
  if (!c.dialogs.empty() && c.dialogs.back().id >= id)
    return c.error(line, "dialog " + std::to_string(id) + " is out of order (after dialog " +
                             std::to_string(c.dialogs.back().id) + ")");
  if (c.dialogs.size() == size_t(SPC_SLOT_COUNT)) return c.error(line, "more than 40 dialogs");
  if (!checkText(c, line, "the title", t[10].text)) return;
  SpcDialog d;
  d.id = int32_t(id);
  d.dlog = DlogSpec{0, 0, int16_t(h), int16_t(w), int16_t(proc), kVisible, kGoAway, 0,
                    int16_t(id), t[10].text, place->code};
  c.dialogs.push_back(d);
  c.open = &c.dialogs.back();
  c.openLine = line;
  c.width = int(w);
  c.height = int(h);
}

void parseItem(Compiler& c, const std::vector<Token>& t, int line) {
  SpcDialog& d = *c.open;
  const long expected = long(d.items.size()) + 1;
  long n = 0;
  if (!number(t[0], 1, SPC_ITEM_MAX, &n))
    return c.error(line, "expected an item number, or \"end\"");
  if (n != expected)
    return c.error(line, "item " + std::to_string(n) + " is out of order (expected " +
                             std::to_string(expected) + ")");
  const std::string which = "item " + std::to_string(n) + ": ";
  // Counted now, so that the numbers after a faulty item still read right.
  d.items.push_back(DitlItem{});
  if (t.size() < 6) return c.error(line, which + "expected \"N KIND LEFT TOP RIGHT BOTTOM\"");
  const KindName* kind = nullptr;
  for (const KindName& k : kKinds)
    if (word(t[1], k.word)) kind = &k;
  if (!kind) return c.error(line, which + "unknown kind \"" + t[1].text + "\"");
  long r[4];
  for (int k = 0; k < 4; ++k)
    if (!number(t[size_t(2 + k)], INT16_MIN, INT16_MAX, &r[k]))
      return c.error(line, which + "expected LEFT TOP RIGHT BOTTOM as whole numbers");
  if (r[0] < 0 || r[1] < 0 || r[2] > c.width || r[3] > c.height || r[0] >= r[2] || r[1] >= r[3])
    return c.error(line, which + "the rectangle " + std::to_string(r[0]) + " " + std::to_string(r[1]) +
                             " " + std::to_string(r[2]) + " " + std::to_string(r[3]) +
                             " is empty or lies outside the dialog (" + std::to_string(c.width) + " x " +
                             std::to_string(c.height) + ")");
  DitlItem item{int16_t(r[1]), int16_t(r[0]), int16_t(r[3]), int16_t(r[2]), kind->type, ""};
  size_t at = 6;
  if (at < t.size() && word(t[at], "disabled")) {
    if (std::string(kind->word) == "popup") return c.error(line, which + "a popup cannot be disabled");
    if (std::string(kind->word) == "label")
      return c.error(line, which + "a label is always disabled: drop \"disabled\"");
    item.type |= SPC_ITEM_DISABLED;
    ++at;
  }
  if (at < t.size() && t[at].quoted) {
    if (!spcItemHasText(item.type))
      return c.error(line, which + "a " + kind->word + " item carries no text");
    if (!checkText(c, line, which + "the text", t[at].text)) return;
    item.data = t[at].text;
    ++at;
  } else if (spcItemType(item.type) != SPC_ITEM_USER && !spcItemHasText(item.type)) {
    item.data = kResourceNumber;
  }
  if (at < t.size()) return c.error(line, which + "unexpected \"" + t[at].text + "\"");
  d.items.back() = item;
}

void parseLine(Compiler& c, std::string text, int line) {
  if (!text.empty() && text.back() == '\r') text.pop_back();
  std::vector<Token> t;
  if (!tokenize(c, text, line, &t) || t.empty()) return;
  if (!c.open) {
    if (!word(t[0], "dialog")) return c.error(line, "expected \"dialog\"");
    return parseDialog(c, t, line);
  }
  if (word(t[0], "end")) {
    if (t.size() > 1) c.error(line, "unexpected \"" + t[1].text + "\" after \"end\"");
    c.open = nullptr;
    return;
  }
  if (word(t[0], "dialog")) {
    c.error(line, "dialog " + std::to_string(c.open->id) + " has no \"end\"");
    c.open = nullptr;
    return parseDialog(c, t, line);
  }
  parseItem(c, t, line);
}

int compile(const char* source, const char* output) {
  Compiler c;
  c.file = source;
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::cerr << "mkdlg: cannot read " << source << "\n";
    return 1;
  }
  std::string text;
  int line = 0;
  c.dialogs.reserve(SPC_SLOT_COUNT + 1);  // c.open points into it
  while (std::getline(in, text)) parseLine(c, text, ++line);
  if (c.open) c.error(c.openLine, "dialog " + std::to_string(c.open->id) + " has no \"end\"");
  if (c.dialogs.empty() && !c.errors) c.error(line ? line : 1, "no dialog");
  if (c.errors) return 1;
  std::vector<uint8_t> bytes;
  std::string why;
  if (!spcEncode(c.dialogs, &bytes, &why)) {
    std::cerr << source << ": " << why << "\n";
    return 1;
  }
  return embedWriteOutput("mkdlg", output, bytes);
}

// ---- Dumping a resource ------------------------------------------------------------

std::string quoted(const std::string& s) {
  std::string q = "\"";
  for (char ch : s) {
    if (ch == '"' || ch == '\\') q += '\\';
    q += ch;
  }
  return q + "\"";
}

bool writable(const std::string& s) {
  if (!validUtf8(s)) return false;
  for (char ch : s)
    if ((unsigned char)ch < 0x20 || ch == 0x7F) return false;
  return true;
}

// The dialog in the source form; false (why in *error) when the resource
// holds something the source form cannot say.
bool dumpDialog(const SpcDialog& d, std::ostringstream& o, std::string* error) {
  const std::string which = "dialog " + std::to_string(d.id) + ": ";
  const DlogSpec& g = d.dlog;
  const PlaceName* place = nullptr;
  for (const PlaceName& p : kPlaces)
    if (p.code == g.position) place = &p;
  if (g.top != 0 || g.left != 0 || g.bottom < 1 || g.right < 1 || g.visible != kVisible ||
      g.goAway != kGoAway || g.refCon != 0 || g.itemsID != d.id || !place || !writable(g.title)) {
    *error = which + "the window record holds what the source form cannot say";
    return false;
  }
  o << "dialog " << d.id << "  size " << g.right << " " << g.bottom << "  place " << place->word
    << "  proc " << g.procID << "  title " << quoted(g.title) << "\n";
  for (size_t i = 0; i < d.items.size(); ++i) {
    const DitlItem& item = d.items[i];
    const KindName* kind = nullptr;
    for (const KindName& k : kKinds)
      if (k.type == item.type || (k.type == spcItemType(item.type) && k.type != SPC_ITEM_STATIC))
        kind = &k;
    const bool disabled = (item.type & SPC_ITEM_DISABLED) && spcItemType(item.type) != SPC_ITEM_STATIC;
    const bool text = kind && spcItemHasText(item.type);
    const std::string none = spcItemType(item.type) == SPC_ITEM_USER ? "" : kResourceNumber;
    if (!kind || (text ? !writable(item.data) : item.data != none)) {
      *error = which + "item " + std::to_string(i + 1) + " holds what the source form cannot say";
      return false;
    }
    o << "  " << (i + 1) << " " << kind->word << " " << item.left << " " << item.top << " "
      << item.right << " " << item.bottom;
    if (disabled) o << " disabled";
    if (text && !item.data.empty()) o << " " << quoted(item.data);
    o << "\n";
  }
  o << "end\n";
  return true;
}

int dump(const char* resource, const char* output) {
  std::ifstream in(resource, std::ios::binary);
  if (!in) {
    std::cerr << "mkdlg: cannot read " << resource << "\n";
    return 1;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  std::vector<SpcDialog> dialogs;
  std::string why;
  std::ostringstream o;
  bool ok = spcDecode(bytes.data(), bytes.size(), &dialogs, &why);
  for (size_t k = 0; ok && k < dialogs.size(); ++k) {
    if (k) o << "\n";
    ok = dumpDialog(dialogs[k], o, &why);
  }
  if (!ok) {
    std::cerr << resource << ": " << why << "\n";
    return 1;
  }
  const std::string text = o.str();
  return embedWriteOutput("mkdlg", output, std::vector<unsigned char>(text.begin(), text.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--dump") return dump(argv[2], argv[3]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkdlg SOURCE.txt OUTPUT.SPC\n       mkdlg --dump RESOURCE.SPC OUTPUT.txt\n");
    return 2;
  }
  return compile(argv[1], argv[2]);
}
