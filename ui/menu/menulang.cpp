// menulang.cpp -- the language switch: the menus rebuilt in another
// language at run time.
#include "core/prefs.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "ui/menu/menu_priv.h"
#include "ui/shell/winstart.h"

// The switch runs outside every memory pool, so that nothing it builds
// belongs to the tool that asked for it. The preferences are saved too:
// "prefs.30" names the language the next start loads, and would otherwise
// bring the old one back. A language the catalogues do not have changes
// nothing.
void menuToggleLang(int language) {
  if (language < 0 || language >= MSG_LANG_COUNT) return;
  garbyEnterSafe();
  menuDestroy(0);
  msgFreeMessages();
  if (gPrefsPtr) {
    gPrefsPtr->language = language;
    winWriteLanguage();
    Pref_SavePrefs();
  }
  msgSetLanguage(language);
  msgMgr_Init();
  menuBuild(0);
  // The Windows pop-up is made empty; the windows open now go back in it,
  // so that each entry keeps selecting its own window. Then the state at
  // once: nothing else forces an update after a call from a plug-in.
  menuEnterWindows();
  menuUpdateState(1);
  garbyGoOutSafe();
}
