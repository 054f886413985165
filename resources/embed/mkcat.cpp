// mkcat: compiles one message catalogue source (resources/msg/NAME.txt) into
// the catalogue resource the program loads (NAME.DV).
//
// Usage: mkcat SOURCE.txt OUTPUT.DV
//
// The source holds one block per message number, sorted by number:
//
//   [010] a note
//   US Increase num of points
//   FR Augmenter le nombre de points
//   SP Aumentar el número de puntos
//
// Lines starting with "#" are comments; blank lines separate blocks. Each
// language line is the code, one blank and the text up to the end of the line
// (trailing blanks kept). In a text, the two characters "\n" stand for a
// newline; everything else stands for itself.
//
// The output holds one entry "@@%nnn@@LL@@text@@" per line, CR LF, UTF-8,
// sorted by number, then US, FR, SP. A source with any fault writes nothing:
// every fault is reported as "file:line: message" and the exit code is 1, so
// the build stops before a broken catalogue reaches the program.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kLangs[3] = {"US", "FR", "SP"};

struct Text {
  std::string raw;  // as written in the source
  std::string text; // decoded ("\n" turned into a newline)
  int line = 0;
};

struct Block {
  int number = -1;
  int line = 0;          // of the bracket line
  bool mayBeEmpty = false;
  int langs = 0;         // language lines read so far
  bool broken = false;   // a fault already reported; check nothing more
  Text text[3];
};

struct Compiler {
  std::string file;
  bool menus = false;    // ORLMENUS: at most one accelerator per text
  int errors = 0;
  std::vector<Block> blocks;

  void error(int line, const std::string& msg) {
    std::cerr << file << ":" << line << ": " << msg << "\n";
    ++errors;
  }
};

bool hasWordEmpty(const std::string& note) {
  std::string low;
  for (char c : note) low += char(std::tolower((unsigned char)c));
  for (size_t at = low.find("empty"); at != std::string::npos; at = low.find("empty", at + 1)) {
    bool startOk = at == 0 || !std::isalnum((unsigned char)low[at - 1]);
    bool endOk = at + 5 >= low.size() || !std::isalnum((unsigned char)low[at + 5]);
    if (startOk && endOk) return true;
  }
  return false;
}

// True when s is well-formed UTF-8 (no overlongs, no surrogates, <= U+10FFFF).
bool validUtf8(const std::string& s) {
  size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > n) return false;
    unsigned cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
      unsigned char d = s[i + k];
      if ((d >> 6) != 2) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    static const unsigned minCp[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minCp[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// The printf conversions of a text, in order ("%s", "%d", "%5.2f", ...);
// "%%" is a literal percent and counts for nothing.
std::vector<std::string> printfFields(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') continue;
    if (i + 1 < s.size() && s[i + 1] == '%') { ++i; continue; }
    size_t j = i + 1;
    while (j < s.size() && s[j] && std::strchr("-+ #0", s[j])) ++j;
    while (j < s.size() && (std::isdigit((unsigned char)s[j]) || s[j] == '.')) ++j;
    while (j < s.size() && s[j] && std::strchr("hlLqjzt", s[j])) ++j;
    out.push_back(s.substr(i, j < s.size() ? j - i + 1 : j - i));
    i = j;
  }
  return out;
}

size_t countOf(const std::string& s, char c) {
  size_t k = 0;
  for (char x : s) k += x == c;
  return k;
}

// Decodes "\n"; reports what a text may not hold.
void decodeText(Compiler& cc, Text& t) {
  const std::string& r = t.raw;
  for (size_t i = 0; i < r.size(); ++i) {
    if (r[i] == '\\' && i + 1 < r.size() && r[i + 1] == 'n') {
      t.text += '\n';
      ++i;
    } else {
      t.text += r[i];
    }
  }
  if (!validUtf8(r)) cc.error(t.line, "text is not valid UTF-8");
  if (r.find("\\&") != std::string::npos)
    cc.error(t.line, "write the accelerator as a plain \"&\", not \"\\&\"");
  if (t.text.find("@@") != std::string::npos)
    cc.error(t.line, "a text may not contain \"@@\" (it ends the entry)");
  if (!t.text.empty() && t.text.back() == '@')
    cc.error(t.line, "a text may not end with \"@\" (it would merge with the entry's end)");
  for (char c : t.text)
    if ((unsigned char)c < 0x20 && c != '\n' && c != '\t') {
      cc.error(t.line, "a text may not hold control characters");
      break;
    }
}

void checkBlock(Compiler& cc, Block& b) {
  if (b.broken) return;
  if (b.langs != 3) {
    cc.error(b.line, "message " + std::to_string(b.number) +
                         ": the block needs the three lines US, FR, SP");
    return;
  }
  for (int l = 0; l < 3; ++l) {
    decodeText(cc, b.text[l]);
    if (b.text[l].text.empty() && !b.mayBeEmpty)
      cc.error(b.text[l].line, std::string("empty ") + kLangs[l] +
                                   " text (allowed only where the note says \"empty\")");
  }
  const std::string& us = b.text[0].text;
  for (int l = 1; l < 3; ++l) {
    const Text& t = b.text[l];
    if (printfFields(t.text) != printfFields(us))
      cc.error(t.line, std::string(kLangs[l]) + " text has other printf fields than US");
    if (countOf(t.text, '|') != countOf(us, '|'))
      cc.error(t.line, std::string(kLangs[l]) + " text has another count of \"|\" than US");
  }
  if (cc.menus)
    for (int l = 0; l < 3; ++l)
      if (countOf(b.text[l].text, '&') > 1)
        cc.error(b.text[l].line, "a menu caption holds at most one \"&\"");
}

// Reads "[nnn] note"; false when the line is not a well-formed bracket line.
bool parseBracket(const std::string& s, int& number, std::string& note) {
  if (s.size() < 5 || s[0] != '[' || s[4] != ']') return false;
  number = 0;
  for (int k = 1; k <= 3; ++k) {
    if (!std::isdigit((unsigned char)s[k])) return false;
    number = number * 10 + (s[k] - '0');
  }
  note = s.substr(5);
  return true;
}

void finishBlock(Compiler& cc, Block*& open) {
  if (open) checkBlock(cc, *open);
  open = nullptr;
}

void readLine(Compiler& cc, const std::string& s, int line, Block*& open) {
  if (s.empty() || s[0] == '#') {
    if (s.empty()) finishBlock(cc, open);
    return;
  }
  if (s[0] == '[') {
    finishBlock(cc, open);
    int number;
    std::string note;
    if (!parseBracket(s, number, note)) {
      cc.error(line, "bad bracket line (want \"[nnn]\" with three digits)");
      return;
    }
    if (!cc.blocks.empty() && number <= cc.blocks.back().number) {
      cc.error(line, number == cc.blocks.back().number
                         ? "message " + std::to_string(number) + " appears twice"
                         : "message " + std::to_string(number) + " is out of order");
      return;
    }
    cc.blocks.emplace_back();
    open = &cc.blocks.back();
    open->number = number;
    open->line = line;
    open->mayBeEmpty = hasWordEmpty(note);
    return;
  }
  if (!open) {
    cc.error(line, "text line outside a message block");
    return;
  }
  if (open->broken) return;
  if (open->langs >= 3) {
    cc.error(line, "extra line in the block of message " + std::to_string(open->number));
    open->broken = true;
    return;
  }
  const char* want = kLangs[open->langs];
  bool codeOk = s.compare(0, 2, want) == 0 && (s.size() == 2 || s[2] == ' ');
  if (!codeOk) {
    cc.error(line, std::string("expected the ") + want + " line (\"" + want + " text\")");
    open->broken = true;
    return;
  }
  Text& t = open->text[open->langs++];
  t.raw = s.size() > 3 ? s.substr(3) : std::string();
  t.line = line;
}

std::string render(const Compiler& cc) {
  std::string out;
  char num[8];
  for (const Block& b : cc.blocks)
    for (int l = 0; l < 3; ++l) {
      std::snprintf(num, sizeof num, "%03d", b.number);
      out += "@@%";
      out += num;
      out += "@@";
      out += kLangs[l];
      out += "@@";
      out += b.text[l].text;
      out += "@@\r\n";
    }
  return out;
}

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string b = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = b.find('.');
  return dot == std::string::npos ? b : b.substr(0, dot);
}

// Writes beside the target, then renames, so a failed write leaves the old
// catalogue whole.
bool writeFile(const std::string& path, const std::string& body) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << body;
    out.close();
    if (!out) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mkcat SOURCE.txt OUTPUT.DV\n";
    return 2;
  }
  Compiler cc;
  cc.file = argv[1];
  cc.menus = baseName(cc.file) == "ORLMENUS";
  std::ifstream in(cc.file, std::ios::binary);
  if (!in) {
    std::cerr << cc.file << ":0: cannot read the file\n";
    return 1;
  }
  std::string s;
  Block* open = nullptr;
  int line = 0;
  cc.blocks.reserve(1000);  // numbers have three digits: pointers stay valid
  while (std::getline(in, s)) {
    ++line;
    if (!s.empty() && s.back() == '\r') s.pop_back();
    readLine(cc, s, line, open);
  }
  finishBlock(cc, open);
  if (cc.blocks.empty()) cc.error(line, "the catalogue holds no message");
  if (cc.errors) {
    std::remove(argv[2]);
    return 1;
  }
  if (!writeFile(argv[2], render(cc))) {
    std::cerr << argv[2] << ":0: cannot write the catalogue\n";
    return 1;
  }
  return 0;
}
