// orlun-mkprefs: writes a "prefs.30" into a data folder, as the program
// would write it on its first save there: the defaults for that folder, with
// the help mode given.
//
//   orlun-mkprefs FOLDER HELPMODE
#include <cstdio>
#include <cstdlib>

#include "core/prefs.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_prefsfile.h"
#include "support/fakeshell.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orlun-mkprefs FOLDER HELPMODE\n");
    return 2;
  }
  // The defaults read the language from the settings file: the fake's has
  // none, so they are English.
  fakeShellInstall();
  std::snprintf(VARNPATH, sizeof VARNPATH, "%s/", argv[1]);
  PrefsRecord record;
  prefsDefaults(&record);
  record.helpMode = std::atoi(argv[2]);
  if (!ioSavePrefsFile(PREFS_FILE_NAME, sizeof record, &record)) {
    std::fprintf(stderr, "orlun-mkprefs: %s/%s could not be written\n", argv[1], PREFS_FILE_NAME);
    return 1;
  }
  return 0;
}
