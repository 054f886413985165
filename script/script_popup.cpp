// script_popup.cpp -- newpopup: the popup list a script shows at a screen
// point; the chosen line comes back to the tools as ('SYST','POPU', 0,
// position) through the frame.
#include <cstdio>
#include <cstring>

#include "dialogs/ndlg.h"
#include "script/script_args.h"
#include "script/script_cmds.h"

namespace {

// What the three option pairs give.
struct PopupOptions {
  NdlgPoint at = {0, 0};
  int32_t check = 0;
  bool alignRight = false;
};

// Reads one option pair; false for an unknown option, one given twice or a
// value that does not read.
bool readOption(const char* option, const char* value, PopupOptions* out, unsigned* seen) {
  const int k = scriptKeywordIndex(option, "-place", "-check", "-align", nullptr);
  if (k == 0 || (*seen & (1u << k))) return false;
  *seen |= 1u << k;
  int a = 0, b = 0;
  switch (k) {
    case 1:
      if (std::sscanf(value, "%dx%d", &a, &b) != 2) return false;
      out->at = {a, b};
      return true;
    case 2:
      if (std::sscanf(value, "%d", &a) != 1) return false;
      out->check = a;
      return true;
    default:
      if (std::strcmp(value, "right") == 0) out->alignRight = true;
      else if (std::strcmp(value, "left") != 0) return false;
      return true;
  }
}

}  // namespace

int scriptNewPopupCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  constexpr int kWords = 9;  // newpopup, three option pairs, -list and the list
  PopupOptions options;
  unsigned seen = 0;
  bool ok = argc == kWords && std::strcmp(argv[7], "-list") == 0;
  for (int i = 1; ok && i < 7; i += 2) ok = readOption(argv[i], argv[i + 1], &options, &seen);
  int count = 0;
  const char** items = nullptr;
  if (ok && Tcl_SplitList(interp, argv[8], &count, &items) != TCL_OK) ok = false;
  if (!ok) {
    scriptWrongArgs(interp, argv, argc);
    return TCL_ERROR;
  }
  // Tcl's array ends with a null, as the popup's texts must.
  ndlgTrackPopupList(options.check, const_cast<char**>(items), options.at, options.alignRight,
                     nullptr);
  Tcl_Free(reinterpret_cast<char*>(items));
  Tcl_ResetResult(interp);
  return TCL_OK;
}
