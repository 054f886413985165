// settings.cpp -- the general settings `prefs`: a dialog of one push button
// per preference panel; a button calls its panel, and the dialog comes back
// once the panel has ended. Escape or Return ends the tool.
#include <algorithm>

#include "core/above/dialogs.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "dialogs/ndlg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "tools/tools.h"
#include "ui/draw/dev.h"
#include "uibase/uibase.h"

namespace {

constexpr int32_t kWindowKind = 16;
constexpr int32_t kCentred = 0x280A;
constexpr int32_t kFocusKind = 2;
constexpr int32_t kPushButton = 4;
constexpr int kCaptionFont = 4, kTitleFont = 0;
constexpr int32_t kGap = 5;

struct SettingsState {
  NdlgDialog* dialog;
  ToolDescriptor** panels;  // the preference panels, in registration order
  int32_t count;
  int32_t ownId;            // this tool's id: its caption titles the dialog
};

bool collectPanel(ToolDescriptor* d, void* data) {
  auto* s = static_cast<SettingsState*>(data);
  if (!(d->kind & EXT_KIND_PREFS)) return false;
  auto** grown = static_cast<ToolDescriptor**>(Alloc(size_t(s->count) + 1, sizeof(ToolDescriptor*)));
  std::copy(s->panels, s->panels + s->count, grown);
  grown[s->count++] = d;
  Free(s->panels);
  s->panels = grown;
  return false;
}

const char* captionOf(const ToolDescriptor* d) {
  const char* c = extFindRealNameById(d->id);
  return c && *c ? c : d->name;
}

void settingsBuildDialog(SettingsState* s) {
  const int32_t a = devMeasureHText(kCaptionFont);
  const char* title = extFindRealNameById(s->ownId);
  if (!title) title = "";
  int32_t width = devMeasureText(title, kTitleFont);
  for (int32_t i = 0; i < s->count; ++i) width = std::max(width, int32_t(devMeasureText(captionOf(s->panels[i]), kCaptionFont)));
  const BOITE_2D rect = {0, 0, int16_t(width), int16_t(s->count * (a + kGap))};
  s->dialog = ndlgNewDialog(&rect, kWindowKind, true, false, title, kCentred, kFocusKind);
  BOITE_2D button = {0, 0, int16_t(width), int16_t(a)};
  for (int32_t i = 0; i < s->count; ++i) {
    ndlgAddItem(s->dialog, button, kPushButton, captionOf(s->panels[i]));
    button.top = int16_t(button.top + a + kGap);
    button.bottom = int16_t(button.bottom + a + kGap);
  }
  ctxtOpenDialogPtr(s->dialog, 0);
  ndlgModalDialog(s->dialog);
}

int open(void** slot) {
  auto* s = static_cast<SettingsState*>(Alloc(1, sizeof(SettingsState)));
  *slot = s;
  s->ownId = gTargetContext ? gTargetContext->toolId : -1;
  extFindTool(collectPanel, s);
  // The registry's walk follows its hash table: buttons in the order the
  // panels were registered stay where the user saw them last time.
  std::sort(s->panels, s->panels + s->count,
            [](const ToolDescriptor* a, const ToolDescriptor* b) { return a->id < b->id; });
  // No panel to choose: nothing to show.
  if (s->count == 0) {
    protoReturn();
    return 0;
  }
  settingsBuildDialog(s);
  return 0;
}

void hit(SettingsState* s, intptr_t item) {
  if (item == NDLG_HIT_CANCEL || item == NDLG_HIT_RETURN) {
    ndlgEndModalDialog(s->dialog, NDLG_HIT_RETURN);
  } else if (item > 0 && item <= s->count) {
    ndlgEndModalDialog(s->dialog, int32_t(item));
  }
}

void ended(SettingsState* s, intptr_t code) {
  ctxtCloseDialog(s->dialog);
  s->dialog = nullptr;
  if (code > 0 && code <= s->count) {
    protoSend(s->panels[code - 1]->name);
  } else {
    protoReturn();
  }
}

}  // namespace

int toolGeneralSettings(FourCC message, void** privateData, intptr_t argument) {
  auto* s = static_cast<SettingsState*>(*privateData);
  if (message == EVM_OPEN) return open(privateData);
  if (!s) return 0;
  switch (message) {
    case EVM_MDLG:
      if (s->dialog) hit(s, argument);
      return 0;
    case EVM_EDLG:
      if (s->dialog) ended(s, argument);
      return 0;
    case EVM_RTRN:
      settingsBuildDialog(s);
      return 0;
    case EVM_EXIT:
      Free(s->panels);
      Free(s);
      *privateData = nullptr;
      return 0;
  }
  return 0;
}

// Icon PREFS.ICN, caption "General settings"; named by the preference tools'
// first entry.
const ToolRow toolGeneralSettingsRow = {TOOL_SLOT_PREFS - 0, toolGeneralSettings, 0, 56,
                                        msgId(118, MSG_CAT_NEWMSG)};
