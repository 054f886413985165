// catalog.h -- the fake of the catalogue lists and the HTTP cache (core/above/catalog.h).
#ifndef TESTS_SUPPORT_FAKES_CATALOG_H
#define TESTS_SUPPORT_FAKES_CATALOG_H

#include <functional>

#include <cstddef>
#include <string>

struct Bmap;
struct Document;
struct URLParts;

struct FakeCatalog {
  std::function<void(const char*)> catSetLocation = [](const char*) {};
  std::function<Document*(const URLParts*, int)> catFetchURL = [](const URLParts*, int) {
    return static_cast<Document*>(nullptr);
  };
  // The temporary file's name the fake writes.
  std::string tmpFileName = "/tmp/__tmp.htp";
  std::function<void()> catDownloadDone = []() {};
  std::function<void()> catCreateTmpDir = []() {};
  std::function<void()> catFlushTmpDir = []() {};
  // Empty lists, as the stand-ins answer.
  std::function<int(char***, char***, Bmap***)> catGetMacroList =
      [](char*** names, char*** paths, Bmap*** pictures) {
        *names = *paths = nullptr;
        *pictures = nullptr;
        return 0;
      };
  // Thumbnails are neither written, renamed nor deleted.
  std::function<bool(const Bmap*, const char*)> catWriteThumbnail = [](const Bmap*, const char*) { return false; };
  std::function<int(char***, char***)> catGetHelpList = [](char*** titles, char*** paths) {
    *titles = *paths = nullptr;
    return 0;
  };
};

// The record the fake's functions forward to.
FakeCatalog& fakeCatalog();

#endif
