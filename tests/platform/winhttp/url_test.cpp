// winhttp: addresses taken apart and written back, the parts' copies and
// edits, and the loader's start and stop.
#include <gtest/gtest.h>

#include <string>

#include "geomkern/gk_mem.h"
#include "winhttp/winhttp.h"

namespace {

// Parses addresses and compares scheme, host, port and path with the expected parts, then writes
// them out and parses the text again. Further tests try the length bounds, edit and copy parts,
// and count memory blocks to see that a document releases what it holds. Parts that were parsed,
// created or copied belong to the test, which destroys them unless it has handed them to a
// document.
std::string made(const URLParts* p) {
  // The text belongs to the caller and is freed once copied. A null result becomes a readable
  // word, so a failed write shows as a mismatch instead of a crash.
  char* t = MakeURL(p, 0);
  std::string s = t ? t : "(null)";
  FreeSafe(t);
  return s;
}

TEST(ParseURL, GoodAddresses) {
  // An empty string stands for a part the address lacks, and port 0 for no port given.
  struct Case { const char* text; const char* scheme; const char* host; int port; const char* path; };
  // Scheme and host are put in lower case while the path keeps its case. A query stays in the
  // path, a fragment is dropped, and a web address without a path gets "/". Bytes above 127 are
  // accepted in a path.
  const Case cases[] = {
      {"http://host/path/a.x", "http", "host", 0, "/path/a.x"},
      {"http://www.example.org", "http", "www.example.org", 0, "/"},
      {"HTTP://Mirror.Example.ORG/Samples/", "http", "mirror.example.org", 0, "/Samples/"},
      {"http://host:8080/cat/CAT.LIS", "http", "host", 8080, "/cat/CAT.LIS"},
      {"https://host/a?b=c&d", "https", "host", 0, "/a?b=c&d"},
      {"http://host?q=1", "http", "host", 0, "/?q=1"},
      {"http://host/page#part", "http", "host", 0, "/page"},
      {"http://127.0.0.1:65535/", "http", "127.0.0.1", 65535, "/"},
      {"http://[::1]:8000/x", "http", "[::1]", 8000, "/x"},
      {"http://my_host-2/x", "http", "my_host-2", 0, "/x"},
      {"file:///usr/share/orlun/a.x", "file", "", 0, "/usr/share/orlun/a.x"},
      {"file://localhost/tmp/", "file", "localhost", 0, "/tmp/"},
      {"//host:81/rel", "", "host", 81, "/rel"},
      {"/samples/", "", "", 0, "/samples/"},
      {"sub/name.x", "", "", 0, "sub/name.x"},
      {"name.x", "", "", 0, "name.x"},
      {"../up/\xC3\xA9t\xC3\xA9.x", "", "", 0, "../up/\xC3\xA9t\xC3\xA9.x"},
  };
  for (const Case& c : cases) {
    URLParts* p = ParseURL(c.text);
    ASSERT_NE(p, nullptr) << c.text;
    EXPECT_STREQ(p->scheme, c.scheme) << c.text;
    EXPECT_STREQ(p->host, c.host) << c.text;
    EXPECT_EQ(p->port, c.port) << c.text;
    EXPECT_STREQ(p->path, c.path) << c.text;

    // Written back and parsed again, the address gives the same parts.
    std::string text = made(p);
    URLParts* q = ParseURL(text.c_str());
    ASSERT_NE(q, nullptr) << text;
    EXPECT_STREQ(q->scheme, p->scheme);
    EXPECT_STREQ(q->host, p->host);
    EXPECT_EQ(q->port, p->port);
    EXPECT_STREQ(q->path, p->path);
    EXPECT_EQ(made(q), text);
    DestroyURLParts(q);
    DestroyURLParts(p);
  }
}

TEST(ParseURL, BadAddressesAreRefused) {
  // Schemes other than http, https and file are refused, as are user names, blanks and control
  // bytes. A written port must lie between 1 and 65535, a file address needs an absolute path, and
  // "#only" has nothing left once the fragment is gone.
  const char* cases[] = {
      nullptr, "", "#only", "http://", "http:///path", "http:/host/x", "http:host",
      "https://", "ftp://host/x", "mailto:a@b", "javascript:alert(1)", "C:\\scenes\\a.x",
      "1http://host/", "http://user:pw@host/", "http://ho st/", "http://host/a b",
      "http://host/\n", "http://host/\x7f", "\thttp://host/", "http://host:/x",
      "http://host:0/", "http://host:65536/", "http://host:123456/", "http://host:8a/",
      "http://host:80:81/", "http://[::1/", "http://[zz]/", "http://[::1]x/",
      "http://ho%73t/", "http://h\xC3\xA9/", "file://", "file:", "file:relative",
      "file://host", "//", "//:80/x", ":path",
  };
  for (const char* c : cases) {
    URLParts* p = ParseURL(c);
    EXPECT_EQ(p, nullptr) << (c ? c : "(null)");
    DestroyURLParts(p);
  }
}

TEST(ParseURL, LengthsAreBounded) {
  std::string host(URL_MAX_HOST + 1, 'h');
  EXPECT_EQ(ParseURL(("http://" + host + "/").c_str()), nullptr);
  std::string okHost(URL_MAX_HOST, 'h');
  URLParts* p = ParseURL(("http://" + okHost + "/").c_str());
  EXPECT_NE(p, nullptr);
  DestroyURLParts(p);

  std::string longest = "http://h/" + std::string(URL_MAX_LENGTH - 9, 'a');
  ASSERT_EQ(longest.size(), URL_MAX_LENGTH);
  p = ParseURL(longest.c_str());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(made(p), longest);
  // One byte more would not be written back: the edit is refused whole.
  EXPECT_FALSE(URLAppendPath(p, "b"));
  EXPECT_EQ(made(p), longest);
  DestroyURLParts(p);
  EXPECT_EQ(ParseURL((longest + "a").c_str()), nullptr);
  // Parsing would add the "/" of an address without a path past the bound.
  std::string noPath = "http://h?" + std::string(URL_MAX_LENGTH - 9, 'q');
  // The input is exactly at the limit, but its path would become "/?" and so on, one character
  // longer.
  EXPECT_EQ(ParseURL(noPath.c_str()), nullptr);
}

TEST(URLParts, CreateDupEditDestroy) {
  URLParts* local = CreateURLParts();
  ASSERT_NE(local, nullptr);
  EXPECT_STREQ(local->scheme, "");
  EXPECT_STREQ(local->host, "");
  EXPECT_STREQ(local->path, "");
  EXPECT_EQ(local->port, 0);
  EXPECT_TRUE(URLSetPath(local, "/home/me/SAMPLES"));
  // The text is joined on as it stands, with no separator added.
  EXPECT_TRUE(URLAppendPath(local, "/"));
  EXPECT_EQ(made(local), "/home/me/SAMPLES/");

  URLParts* web = ParseURL("http://host:8080/cat/");
  URLParts* gz = DupURLParts(web);
  ASSERT_TRUE(URLAppendPath(gz, "CAT.LIS.gz"));
  EXPECT_EQ(made(gz), "http://host:8080/cat/CAT.LIS.gz");
  EXPECT_EQ(made(web), "http://host:8080/cat/");  // the copy is deep
  // A null path empties the path, and no "/" is put in its place when the address is written.
  EXPECT_TRUE(URLSetPath(gz, nullptr));
  EXPECT_EQ(made(gz), "http://host:8080");

  EXPECT_EQ(DupURLParts(nullptr), nullptr);
  EXPECT_EQ(MakeURL(nullptr, 0), nullptr);
  EXPECT_FALSE(URLSetPath(nullptr, "/x"));
  EXPECT_FALSE(URLAppendPath(nullptr, "/x"));
  DestroyURLParts(nullptr);
  DestroyDocument(nullptr);

  Document* doc = static_cast<Document*>(AllocSafe(1, sizeof(Document)));
  // The document takes over gz, so the test must not destroy gz itself.
  doc->urlParts = gz;
  doc->body = static_cast<char*>(AllocSafe(4, 1));
  doc->length = 3;
  size_t before = garbyLiveBlocks();
  DestroyDocument(doc);  // frees the parts, their texts and the body
  // Six blocks go: the document, its body, the parts struct and the three texts for scheme, host
  // and path.
  EXPECT_EQ(garbyLiveBlocks(), before - 6);
  DestroyURLParts(web);
  DestroyURLParts(local);
}

TEST(Chimera, StartAndStopNest) {
  ASSERT_TRUE(winInitChimera());
  ASSERT_TRUE(winInitChimera());
  winCloseChimera();
  winCloseChimera();
  winCloseChimera();  // one too many: ignored
  // After two starts and three stops a new start must still work, so the extra stop may not leave
  // anything unbalanced.
  ASSERT_TRUE(winInitChimera());
  winCloseChimera();
}

}  // namespace
