// tempfolder.h -- a fresh, empty data folder for tests that read and write
// the program's settings files: VARNPATH points at it while it is open, and
// closing it gives VARNPATH back its old value and removes the folder with
// everything in it.
//
// Fixtures inherit it beside ::testing::Test, open it in SetUp and close it
// in TearDown; the destructor closes it too, so a failed SetUp leaves nothing.
#ifndef TESTS_SUPPORT_TEMPFOLDER_H
#define TESTS_SUPPORT_TEMPFOLDER_H

#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct TempDataFolder {
  std::filesystem::path dir;  // the open folder; empty when none is open
  std::string savedVarnpath;  // VARNPATH as it was before open

  TempDataFolder() = default;
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;
  ~TempDataFolder() { closeDataFolder(); }

  // Makes a new folder "orlun-<tag>-XXXXXX" in the system's temporary folder
  // and points VARNPATH at it, with its trailing '/'. False, VARNPATH and the
  // file system untouched, when the folder cannot be made or its name does
  // not fit VARNPATH. Closes an open one first.
  bool openDataFolder(const char* tag);

  // Restores VARNPATH and removes the folder and all in it. Nothing when no
  // folder is open.
  void closeDataFolder();

  // The full name of a file in the folder.
  std::string pathOf(const std::string& name) const { return (dir / name).string(); }

  // Writes the file whole, replacing what it held.
  void write(const std::string& name, const void* bytes, size_t size) const;
  void write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    write(name, bytes.data(), bytes.size());
  }

  // The file's bytes, in any container of char-sized elements; empty when
  // the file is missing.
  template <class Bytes = std::vector<unsigned char>>
  Bytes read(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

// Root reads every file whatever its mode, so a test that needs a file or a
// folder it cannot read runs that part as an ordinary user while one of
// these lives (when the tests run as root).
struct AsOrdinaryUser {
  bool switched = false;
  AsOrdinaryUser() {
    if (geteuid() == 0) switched = seteuid(65534) == 0;
  }
  ~AsOrdinaryUser() {
    if (switched && seteuid(0) != 0) std::abort();
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
  // False when the test runs as root and could not leave it.
  bool ok() const { return switched || geteuid() != 0; }
};

#endif  // TESTS_SUPPORT_TEMPFOLDER_H
