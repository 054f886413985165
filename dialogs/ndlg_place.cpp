// ndlg_place.cpp -- where a dialog opens over the current view.
#include "dialogs/ndlg_spc.h"
#include "dialogs/ndlg_spec.h"

namespace {
constexpr int32_t kMargin = 10;  // pixels between a dialog and the view's edge
}  // namespace

NdlgPoint ndlgPlaceDialog(const NdlgDialog* dialog, int32_t viewWidth, int32_t viewHeight,
                          int32_t width, int32_t height) {
  if (!dialog) return {0, 0};
  const int32_t middleX = (viewWidth - width) / 2, middleY = (viewHeight - height) / 2;
  const int32_t right = viewWidth - width - kMargin, bottom = viewHeight - height - kMargin;
  switch (dialog->position) {
    case NDLG_PLACE_CENTRE:
      return {middleX, middleY};
    case NDLG_PLACE_TOP_LEFT:
      return {kMargin, kMargin};
    case NDLG_PLACE_TOP_RIGHT:
      return {right, kMargin};
    case NDLG_PLACE_BOTTOM_MIDDLE:
      return {middleX, bottom};
    case NDLG_PLACE_LEFT_MIDDLE:
      return {kMargin, middleY};
    case NDLG_PLACE_RIGHT_MIDDLE:
      return {right, middleY};
    case NDLG_PLACE_BOTTOM_RIGHT:
      return {right, bottom};
    case NDLG_PLACE_VALUE_BAR:
      return {0, 0};
    case NDLG_PLACE_TOP_MIDDLE:
      return {middleX, kMargin};
    default:  // NDLG_PLACE_OWN, and codes no dialog uses
      return {dialog->rect.left, dialog->rect.top};
  }
}
