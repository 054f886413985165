// catalog.h -- the fake of the catalogue lists and the HTTP cache (core/above/catalog.h).
#ifndef TESTS_SUPPORT_FAKES_CATALOG_H
#define TESTS_SUPPORT_FAKES_CATALOG_H

#include <functional>

struct FakeCatalog {
  std::function<void(const char*)> catSetLocation = [](const char*) {};
  std::function<void()> catCreateTmpDir = []() {};
  std::function<void()> catFlushTmpDir = []() {};
};

// The record the fake's functions forward to.
FakeCatalog& fakeCatalog();

#endif
