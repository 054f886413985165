// What the user types in the common dialogs and what the system's font list
// holds (dialogs/cdlg_text): the address, the name to save under, the folder
// a dialog ends in, the filters handed to it and the font list's entries.
//
// Input: a byte of flags (bit 0: the folder dialog's address), a byte whose
// low half is the filter count (0 to 15) and whose high half the chosen
// filter's number less one (so -1 to 14), then texts each up to a NUL: the
// typed text, the folder, a font-list entry, a face, then the filters'
// extensions and descriptions in turn.
// Promises checked: an address is answered exactly when its first 256
// characters are not empty, begins with "http://", ends in "/" from the
// folder dialog, and holds the typed text after any "http://" added; a
// name to save under is the typed one without filters or without a chosen
// one, else the typed name cut only within its file name, followed by the
// chosen extension; a folder answer ends in "/" and is at most the
// dialog's room plus its "/", and a refused one changes nothing; the filter
// text holds each pair and one more zero byte, and nothing without
// filters; a face is found in an entry that is the face and its kind; a
// font file keeps the entry's data at its end.
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/cdlg.h"
#include "fuzz_common.h"

namespace {

std::string field(const uint8_t*& p, const uint8_t* end) {
  const uint8_t* q = p;
  while (q < end && *q) ++q;
  std::string s(reinterpret_cast<const char*>(p), size_t(q - p));
  p = q < end ? q + 1 : q;
  return s;
}

bool beginsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void checkAddress(const std::string& typed, bool folder) {
  std::string answer = "unchanged";
  const bool ok = cdlgAddressAnswer(typed.c_str(), folder, &answer);
  const std::string counted = typed.substr(0, size_t(CDLG_TEXT_CHARS));
  FUZZ_CHECK(ok == !counted.empty(), "the address \"" + typed + "\" was " + (ok ? "" : "not ") + "answered");
  if (!ok) {
    FUZZ_CHECK(answer == "unchanged", "a refused address changed the answer");
    return;
  }
  FUZZ_CHECK(beginsWith(answer, "http://"), "\"" + answer + "\" lacks http://");
  if (folder) FUZZ_CHECK(endsWith(answer, "/"), "a folder's address \"" + answer + "\" lacks its /");
  const size_t at = beginsWith(counted, "http://") ? 0 : 7;
  FUZZ_CHECK(answer.compare(at, counted.size(), counted) == 0, "\"" + answer + "\" lost the typed text");
  FUZZ_CHECK(answer.size() <= counted.size() + 7 + 1, "\"" + answer + "\" is longer than it needs");
}

void checkSaveName(const std::string& typed, const std::vector<const char*>& exts, int chosen) {
  const int count = int(exts.size());
  const std::string name = cdlgSaveName(typed.c_str(), count, exts.data(), chosen);
  if (count == 0 || chosen < 0 || chosen >= count) {
    FUZZ_CHECK(name == typed, "\"" + typed + "\" did not stay as typed: \"" + name + "\"");
    return;
  }
  const std::string ext = exts[size_t(chosen)];
  FUZZ_CHECK(endsWith(name, ext), "\"" + name + "\" lacks the chosen \"" + ext + "\"");
  const std::string stem = name.substr(0, name.size() - ext.size());
  FUZZ_CHECK(beginsWith(typed, stem), "\"" + name + "\" is not made of \"" + typed + "\"");
  FUZZ_CHECK(typed.find('/', stem.size()) == std::string::npos,
             "\"" + typed + "\" was cut in a folder: \"" + name + "\"");
}

void checkFolder(const std::string& folder) {
  std::string answer = "unchanged";
  if (!cdlgFolderAnswer(folder.c_str(), &answer)) {
    FUZZ_CHECK(answer == "unchanged", "a refused folder changed the answer");
    return;
  }
  FUZZ_CHECK(!folder.empty(), "an empty folder was answered");
  FUZZ_CHECK(endsWith(answer, "/"), "the folder \"" + answer + "\" lacks its /");
  FUZZ_CHECK(answer.size() <= size_t(CDLG_TEXT_CHARS) + 1, "the folder \"" + answer + "\" is too long");
}

void checkFilters(const std::vector<const char*>& exts, const std::vector<const char*>& names) {
  const int count = int(exts.size());
  const std::string text = cdlgFilterText(count, exts.data(), names.data());
  if (count == 0) {
    FUZZ_CHECK(text.empty(), "a filter text without filters");
    return;
  }
  std::string want;
  for (int i = 0; i < count; ++i) want += std::string(names[size_t(i)]) + '\0' + '*' + exts[size_t(i)] + '\0';
  want += '\0';
  FUZZ_CHECK(text == want, "the filter text " + fuzzHex(text.data(), text.size()));
}

void checkFont(const std::string& entry, const std::string& face, const std::string& data) {
  cdlgFontEntryNames(entry.c_str(), face.c_str());
  FUZZ_CHECK(!cdlgFontEntryNames(entry.c_str(), ""), "\"" + entry + "\" names the empty face");
  // A face without the list's own separators is found in its plain entry.
  const bool plain = !face.empty() && face.find(" & ") == std::string::npos &&
                     face.find(" (") == std::string::npos && face.front() != ' ';
  if (plain)
    FUZZ_CHECK(cdlgFontEntryNames((face + " (TrueType)").c_str(), face.c_str()),
               "\"" + face + " (TrueType)\" does not name \"" + face + "\"");
  const std::string path = cdlgFontFilePath(data.c_str(), entry.c_str());
  FUZZ_CHECK(endsWith(path, data), "the font file \"" + path + "\" lost \"" + data + "\"");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-cdlg");  // the path conversions go through the shell
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool folderAddress = data[0] & 1;
  const int count = data[1] & 0x0F;
  const int chosen = (data[1] >> 4) - 1;
  const uint8_t* p = data + 2;
  const uint8_t* end = data + size;
  const std::string typed = field(p, end), folder = field(p, end);
  const std::string entry = field(p, end), face = field(p, end);
  std::vector<std::string> words;
  for (int i = 0; i < 2 * count; ++i) words.push_back(field(p, end));
  std::vector<const char*> exts, names;
  for (int i = 0; i < count; ++i) {
    exts.push_back(words[size_t(2 * i)].c_str());
    names.push_back(words[size_t(2 * i + 1)].c_str());
  }
  KernelCounts counts;
  checkAddress(typed, folderAddress);
  checkSaveName(typed, exts, chosen);
  checkFolder(folder);
  checkFilters(exts, names);
  checkFont(entry, face, typed);
  counts.check("cdlg");
  return 0;
}
