// ndlg_popup.cpp -- popup menus outside dialogs, shown by the backend.
#include "dialogs/ndlg.h"
#include "dialogs/ndlg_backend.h"

void ndlgTrackPopupList(int32_t check, char** texts, NdlgPoint at, bool alignRight,
                        const FourCC* keep) {
  ndlgBackend()->trackPopupList(check, texts, at, alignRight, keep);
}
