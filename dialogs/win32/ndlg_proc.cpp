// ndlg_proc.cpp -- the window procedures of dialogs: the dialog procedure,
// the subclass procedures of dialog windows, of their controls and of the
// controls' own child windows, the user items' class, and popup menus.
//
// The procedures decide nothing themselves about what the running tool
// hears: they gather the facts and ask the rules of dialogs/ndlg_hits.h.
// They never call a tool; they post hits ('SYST','MDLG', 0, code) and the
// word "edit", which the event loop delivers later. Each runs behind the
// window boundary, so no exception crosses Windows' frames.
#include <cstring>
#include <string>

#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "dialogs/ndlg.h"
#include "dialogs/ndlg_hits.h"
#include "dialogs/ndlg_kinds.h"
#include "dialogs/ndlg_priv.h"
#include "dialogs/ndlg_spc.h"
#include "dialogs/win32/ndlg_win32.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "ui/draw/bmap.h"
#include "ui/draw/dev.h"
#include "ui/win32/winguard.h"
#include "ui/win32/winshell.h"

namespace {

// The property that keeps a control's child window's own procedure.
const char* const kChildProcProperty = MAKEINTATOM(0x3345);

// A disabled edit field shows at most this many characters of its text.
constexpr int kDisabledTextMax = 49;

HWND frameWindow() { return static_cast<HWND>(hWndOrlun); }

// Null until the dialog's record is stored in the window's user data. Windows sends some messages
// before that, so callers test the result before they use it.
NdlgDialog* dialogOf(HWND window) {
  return reinterpret_cast<NdlgDialog*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Only for the windows the dialog manager subclassed: their user data is
// their item record.
NdlgItem* itemOf(HWND control) {
  return reinterpret_cast<NdlgItem*>(GetWindowLongPtrA(control, GWLP_USERDATA));
}

// The item of a control of this dialog, or null for any other window
// (whose user data may be anything).
NdlgItem* itemIn(NdlgDialog* dialog, HWND window) {
  // Three checks must agree: the window is a direct child of the dialog, its id finds a record,
  // and that record's control is this very window. The edit field inside a combo box fails the
  // first one, since its parent is the combo box.
  if (!dialog || !window || GetParent(window) != static_cast<HWND>(dialog->hwnd)) return nullptr;
  NdlgItem* item = ndlgFindItem(dialog, GetDlgCtrlID(window));
  return item && ndlgControlOf(dialog, item->id) == window ? item : nullptr;
}

// Answers 0 when there is no item or the item has no dialog, so callers can compare the mode
// without testing for null.
int32_t modeOf(const NdlgItem* item) { return item && item->dialog ? item->dialog->mode : 0; }

void postHit(int32_t code) { evtPost(EVT_SYST, EVM_MDLG, 0, code); }
void sendEdit() { ctxtPostMessage("edit"); }

WNDPROC classProc(int32_t row) {
  return reinterpret_cast<WNDPROC>(NdlgKind[row].classProc);
}

// CallWindowProcA is needed because the saved value may be a handle rather than a plain function
// address. A row with nothing saved falls back to Windows' default handling.
LRESULT callClass(int32_t row, HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  WNDPROC proc = classProc(row);
  return proc ? CallWindowProcA(proc, w, msg, wp, lp) : DefWindowProcA(w, msg, wp, lp);
}

// Used on WM_DESTROY, so that what still follows, such as WM_NCDESTROY, goes straight to the
// class. With nothing saved for the row, the window keeps the procedure it has.
void putBack(HWND w, int32_t row) {
  if (WNDPROC proc = classProc(row))
    SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
}

// Keys the user typed in a dialog reach the view: its bindings and the tool
// see them.
void postKeyToView(UINT msg, WPARAM wp, LPARAM lp) {
  if (gWindow && gWindow->viewHwnd) PostMessageA(static_cast<HWND>(gWindow->viewHwnd), msg, wp, lp);
}

// The message is posted, so the frame's answer can't come back to the sender. Callers return TRUE
// themselves to stop further cursor handling.
void postCursorToFrame(WPARAM wp, LPARAM lp) {
  if (frameWindow()) PostMessageA(frameWindow(), WM_SETCURSOR, wp, lp);
}

// The length Windows reports leaves out the closing zero. For "Arial" n is 5, the buffer takes 6
// bytes and the text is cut back to 5. A line that does not exist gives an empty text.
std::string popupLine(HWND popup, int line) {
  const LRESULT n = SendMessageA(popup, CB_GETLBTEXTLEN, WPARAM(line), 0);
  if (n == CB_ERR || n < 0) return std::string();
  std::string text(size_t(n) + 1, '\0');
  SendMessageA(popup, CB_GETLBTEXT, WPARAM(line), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(std::strlen(text.c_str()));
  return text;
}

// ---- The dialog procedure ------------------------------------------------------------

int32_t keyOf(const MSG& m) {
  // Any message but a key press counts as no key. Inside a key press, a wParam of 0 is the mark
  // command() leaves when a key has been used up.
  if (m.message != WM_KEYDOWN) return NDLG_KEY_NONE;
  switch (m.wParam) {
    case 0: return NDLG_KEY_NONE;  // cleared: already handled
    case VK_RETURN: return NDLG_KEY_RETURN;
    case VK_ESCAPE: return NDLG_KEY_ESCAPE;
    case VK_TAB: return NDLG_KEY_TAB;
    default: return NDLG_KEY_OTHER;
  }
}

int32_t noticeOf(int32_t kind, UINT code) {
  switch (kind) {
    case NDLG_KIND_EDIT:
      if (code == EN_SETFOCUS) return NDLG_NOTICE_SETFOCUS;
      if (code == EN_KILLFOCUS) return NDLG_NOTICE_KILLFOCUS;
      if (code == EN_CHANGE) return NDLG_NOTICE_CHANGE;
      return NDLG_NOTICE_OTHER;
    case NDLG_KIND_POPUP:
      return code == CBN_SELCHANGE ? NDLG_NOTICE_SELCHANGE : NDLG_NOTICE_OTHER;
    default:
      // A command without a known control has kind -1 and lands here too. BN_CLICKED is 0, so the
      // IDOK that Windows sends for Return reads as a click even when no button sent it.
      return code == BN_CLICKED ? NDLG_NOTICE_CLICKED : NDLG_NOTICE_OTHER;
  }
}

// Works in three steps: takes a snapshot of the facts in c, lets ndlgJudgeCommand decide, then
// carries the result out. Facts that do not apply keep the zero from c{}, so a new field must mean
// "no" when it is zero.
void command(HWND window, NdlgDialog* dialog, WPARAM wp, LPARAM lp) {
  const HWND sender = reinterpret_cast<HWND>(lp);
  const HWND focus = GetFocus();
  const NdlgItem* focused = itemIn(dialog, focus);
  const NdlgItem* item = itemIn(dialog, sender);
  NdlgCommand c{};
  c.mode = dialog->mode;
  // WM_COMMAND does not tell which key led to it, so the key is taken from the message the program
  // last recorded.
  c.key = keyOf(winLastMessage);
  // Three cases: one of this dialog's controls has the focus, some other window has it, or no
  // window of this thread has it. Only the first gives a focusId other than 0.
  c.focusKind = focused ? focused->kind : focus ? NDLG_FOCUS_FOREIGN : NDLG_FOCUS_NOWHERE;
  c.focusId = focused ? focused->id : 0;
  c.focusListOpen = focused && focused->kind == NDLG_KIND_POPUP &&
                    SendMessageA(focus, CB_GETDROPPEDSTATE, 0, 0) != 0;
  c.inCallback = gTargetContext != nullptr;
  c.id = LOWORD(wp);
  c.kind = item ? item->kind : -1;
  c.notice = noticeOf(c.kind, HIWORD(wp));
  c.settingText = ndlgIsSettingText();
  if (item && c.notice == NDLG_NOTICE_SELCHANGE) {
    const LRESULT line = SendMessageA(sender, CB_GETCURSEL, 0, 0);
    c.separatorSelected = line != CB_ERR && ndlgIsSeparatorLine(popupLine(sender, int(line)).c_str());
  }
  const NdlgCommandResult r = ndlgJudgeCommand(c);
  // Clearing comes before the action and the focus change, because SetFocus can bring a kill-focus
  // notice back into this function before it returns. That inner call must no longer find the key
  // that was just handled.
  if (r.after & NDLG_AFTER_CLEAR_KEY) winLastMessage.wParam = 0;
  if (r.after & NDLG_AFTER_CLEAR_MESSAGE) winLastMessage.message = 0;
  switch (r.action) {
    case NDLG_DO_POST: postHit(r.hit); break;
    case NDLG_DO_SEND_EDIT: sendEdit(); break;
    // Posted rather than sent, so the list closes only after the present command has been dealt
    // with.
    case NDLG_DO_CLOSE_LIST: PostMessageA(focus, CB_SHOWDROPDOWN, FALSE, 0); break;
    case NDLG_DO_SELECT_ALL: SendMessageA(sender, EM_SETSEL, 0, -1); break;
    case NDLG_DO_SELECT_NEXT: {
      const LRESULT line = SendMessageA(sender, CB_GETCURSEL, 0, 0);
      if (line + 1 < SendMessageA(sender, CB_GETCOUNT, 0, 0))
        SendMessageA(sender, CB_SETCURSEL, WPARAM(line + 1), 0);
      break;
    }
    default: break;
  }
  if (r.after & NDLG_AFTER_FOCUS_DIALOG) SetFocus(window);
}

void scroll(NdlgDialog* dialog, WPARAM wp, LPARAM lp) {
  const HWND bar = reinterpret_cast<HWND>(lp);
  const NdlgItem* item = itemIn(dialog, bar);
  // The bar's handle is null when the message comes from a window's own scroll bar. itemIn then
  // finds nothing and the message is dropped.
  if (!item || dialog->mode == NDLG_MODE_PASSIVE) return;
  if (item->kind != NDLG_KIND_HSCROLL && item->kind != NDLG_KIND_VSCROLL) return;
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_POS;
  if (!GetScrollInfo(bar, SB_CTL, &si)) return;
  const int32_t code = LOWORD(wp);
  // The low word of wp is the scroll code. The high word is a position only for the thumb codes,
  // so its use is left to ndlgScrollPosition, which is given the code as well.
  const int32_t pos = ndlgScrollPosition(code, si.nPos, si.nMin, si.nMax, HIWORD(wp));
  if (pos != si.nPos) {
    SetFocus(bar);
    // The mask is narrowed to the position, so that writing the structure back leaves the bar's
    // range alone.
    si.fMask = SIF_POS;
    si.nPos = pos;
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
  }
  // Outside the position test on purpose of order: a code that moves nothing can still post a hit
  // if the mode and code call for it.
  if (ndlgScrollHits(dialog->mode, code)) postHit(item->id);
}

void measureItem(HWND window, MEASUREITEMSTRUCT* m) {
  HDC dc = GetDC(window);
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  ReleaseDC(window, dc);
  m->itemHeight = UINT(tm.tmHeight);
}

// Draws one line of an owner-drawn combo box. A separator is handled first and returns early, so
// it gets no highlight or focus mark even when it is the selected line.
void drawLine(const DRAWITEMSTRUCT* d) {
  const std::string text = popupLine(d->hwndItem, int(d->itemID));
  HDC dc = d->hDC;
  const RECT& r = d->rcItem;
  if (ndlgIsSeparatorLine(text.c_str())) {
    HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(dc, &r, back);
    DeleteObject(back);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(dc, pen);
    // The rule runs through the middle of the line: with top 32 and bottom 48 it is drawn at 40.
    const int y = (r.top + r.bottom) / 2;
    MoveToEx(dc, r.left, y, nullptr);
    LineTo(dc, r.right, y);
    // The old pen goes back first, since a pen still selected in a device context must not be
    // deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
    return;
  }
  const bool selected = (d->itemState & ODS_SELECTED) != 0;
  // The device context belongs to Windows' draw request, so both old colours are kept and put back
  // at the end.
  const COLORREF oldText =
      SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const COLORREF oldBack = SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  // The left margin follows the system's dialog units: with a base width of 8 the text starts 8 /
  // 4 + 5 = 7 pixels in.
  const int x = r.left + LOWORD(GetDialogBaseUnits()) / 4 + 5;
  const int y = (r.top + r.bottom - tm.tmHeight) / 2;
  // ETO_OPAQUE fills the whole line with the background colour, so no separate fill is needed.
  // DrawFocusRect inverts pixels, and must therefore come after this fresh background.
  ExtTextOutA(dc, x, y, ETO_CLIPPED | ETO_OPAQUE, &r, text.c_str(), UINT(text.size()), nullptr);
  if (d->itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
}

// The first switch needs no dialog record and must stay ahead of the null test. Windows can ask
// for the item height of an owner-drawn combo box before WM_INITDIALOG, when no record may be set
// yet.
INT_PTR dialogMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
    case WM_DESTROY:
      return TRUE;
    case WM_ACTIVATE:
      // A low word other than 0 means the dialog is being activated. The frame is then raised with
      // it, while SWP_NOACTIVATE leaves the activation with the dialog.
      if (LOWORD(wp) != 0 && frameWindow())
        SetWindowPos(frameWindow(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      return FALSE;
    case WM_SETCURSOR:
      postCursorToFrame(wp, lp);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (m->CtlType != ODT_COMBOBOX) return FALSE;
      measureItem(window, m);
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      // An itemID of -1 means the combo box has no line to draw, so there is no text to ask for.
      if (d->CtlType != ODT_COMBOBOX || d->itemID == UINT(-1)) return FALSE;
      drawLine(d);
      return TRUE;
    }
    case WM_CTLCOLORDLG:
      // A stock brush belongs to the system, so returning it on every request leaves nothing to
      // delete.
      return reinterpret_cast<INT_PTR>(GetStockObject(GRAY_BRUSH));
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wp);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(255, 255, 255));
      return reinterpret_cast<INT_PTR>(GetStockObject(GRAY_BRUSH));
    }
    default:
      break;
  }
  NdlgDialog* dialog = dialogOf(window);
  if (!dialog) return FALSE;
  switch (msg) {
    case WM_LBUTTONDOWN:
      SetFocus(window);
      if (dialog->mode != NDLG_MODE_PASSIVE) return FALSE;
      sendEdit();
      return TRUE;
    case WM_COMMAND:
      command(window, dialog, wp, lp);
      return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
      scroll(dialog, wp, lp);
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- The dialog window's subclass ----------------------------------------------------

LRESULT frameMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  NdlgDialog* dialog = dialogOf(window);
  if (!dialog) return callClass(NDLG_KIND_FRAME, window, msg, wp, lp);
  switch (msg) {
    case WM_DESTROY:
      // The record is still needed here, so the strip is dealt with before the window gets its
      // class procedure back.
      if (dialog->position == NDLG_PLACE_VALUE_BAR) ndlgRepaintStrip();
      putBack(window, NDLG_KIND_FRAME);
      // The dialog class still frees what it keeps.
      callClass(NDLG_KIND_FRAME, window, msg, wp, lp);
      return 0;
    case WM_SETFOCUS:
      // A value bar lets the dialog class hand the keyboard on to a
      // control; any other dialog keeps it itself.
      if (wp && dialog->focusKind == 1) return callClass(NDLG_KIND_FRAME, window, msg, wp, lp);
      return 0;
    case WM_PAINT:
      if (!dialog->background) break;
      {
        PAINTSTRUCT ps;
        // BeginPaint marks the area as painted. Without it Windows would go on sending WM_PAINT,
        // as the class procedure does not see this message.
        BeginPaint(window, &ps);
        devStretchBmap(window, 0, 0, dialog->background->width, dialog->background->height,
                       dialog->background, DEV_BMAP_COPY);
        EndPaint(window, &ps);
      }
      return 0;
    case WM_ERASEBKGND:
      if (!dialog->background) break;
      // The whole window is marked for painting, because the bitmap serves as its background.
      // FALSE matters: asking for an erase here would make BeginPaint send WM_ERASEBKGND again,
      // which would invalidate the window again.
      InvalidateRect(window, nullptr, FALSE);
      return TRUE;
    case WM_SETCURSOR:
      if (dialog->mode != NDLG_MODE_PASSIVE) return 0;
      postCursorToFrame(wp, lp);
      return TRUE;
    case WM_KEYDOWN:
      postKeyToView(msg, wp, lp);
      return 0;
    case WM_SYSCOMMAND:
      // Alt released alone: a dialog has no menu bar, and its system menu
      // would take the keys the user goes on typing (the command line opens
      // while Alt is held).
      if ((wp & 0xFFF0) == SC_KEYMENU && lp == 0) return 0;
      // Windows uses the low four bits of wp itself, so they are masked off: 0xF063 still counts
      // as SC_CLOSE, 0xF060. Closing only posts a cancel hit, and the window stays until it is
      // destroyed elsewhere.
      if ((wp & 0xFFF0) != SC_CLOSE) break;
      postHit(NDLG_HIT_CANCEL);
      return 0;
    default:
      break;
  }
  return callClass(NDLG_KIND_FRAME, window, msg, wp, lp);
}

// ---- The controls' subclass -----------------------------------------------------------

void paintFrame(HWND control, int32_t textKind) {
  // textKind must be 1 to 4, which the caller checks: 1 takes the first colour, red, and 4 the
  // last, white.
  static const COLORREF kFrames[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                     RGB(255, 255, 255)};
  RECT r;
  GetClientRect(control, &r);
  HDC dc = GetDC(control);
  HBRUSH brush = CreateSolidBrush(kFrames[textKind - 1]);
  FrameRect(dc, &r, brush);
  DeleteObject(brush);
  ReleaseDC(control, dc);
}

// A disabled edit field: grey, its text in the window-text colour.
void paintDisabledEdit(HWND control) {
  RECT r;
  GetClientRect(control, &r);
  char text[kDisabledTextMax + 1] = {};
  // The copy is cut to fit: of a text of 60 characters the first 49 are kept, with the closing
  // zero in the last byte.
  GetWindowTextA(control, text, sizeof text);
  HDC dc = GetDC(control);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(GRAY_BRUSH));
  PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
  SelectObject(dc, oldBrush);
  HGDIOBJ oldFont = winDialogFont ? SelectObject(dc, winDialogFont) : nullptr;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, text, -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  if (oldFont) SelectObject(dc, oldFont);
  ReleaseDC(control, dc);
}

LRESULT controlMessage(HWND control, UINT msg, WPARAM wp, LPARAM lp) {
  NdlgItem* item = itemOf(control);
  // The kind is used as an index into NdlgKind, so a missing record or a kind outside the control
  // rows stops here. No class procedure can be chosen for it, and the message gets a fixed answer.
  if (!item || item->kind < 0 || item->kind >= NDLG_KIND_FRAME) return msg == WM_KEYDOWN ? 1 : 0;
  const int32_t row = item->kind;
  switch (msg) {
    case WM_DESTROY:
      putBack(control, row);
      callClass(row, control, msg, wp, lp);
      return 0;
    case WM_PAINT: {
      // The class paints first, which also validates the area. The coloured frame and the grey
      // field are then drawn over its result, and would be lost if they came before it.
      const LRESULT result = callClass(row, control, msg, wp, lp);
      if (item->textKind >= 1 && item->textKind <= 4) paintFrame(control, item->textKind);
      if (row == NDLG_KIND_EDIT && !IsWindowEnabled(control)) paintDisabledEdit(control);
      return result;
    }
    case WM_NCHITTEST:
      // The whole control counts as client area. A class that answers HTTRANSPARENT by itself
      // would let the mouse through to the window beneath.
      return HTCLIENT;
    case WM_SETCURSOR:
      if (modeOf(item) != NDLG_MODE_PASSIVE) break;
      postCursorToFrame(wp, lp);
      return TRUE;
    case WM_KEYDOWN:
      // These three kinds take no typing, so their keys go on to the view. Other kinds, such as
      // edit fields, keep them for their class.
      if (row != NDLG_KIND_GROUP && row != NDLG_KIND_HSCROLL && row != NDLG_KIND_VSCROLL) break;
      postKeyToView(msg, wp, lp);
      return 0;
    case WM_LBUTTONDOWN:
      // A passive bar hands the click to the tool, which may make it modal:
      // no caret is placed meanwhile.
      if (modeOf(item) != NDLG_MODE_PASSIVE) break;
      sendEdit();
      return TRUE;
    default:
      break;
  }
  return callClass(row, control, msg, wp, lp);
}

// ---- The controls' child windows -------------------------------------------------------

LRESULT CALLBACK childProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  return winGuardProc([&]() -> LRESULT {
    auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, kChildProcProperty));
    if (!previous) return DefWindowProcA(window, msg, wp, lp);
    // WM_NCDESTROY is the last message a window gets, so the property has to go now. The local
    // copy of the procedure still serves the call below.
    if (msg == WM_NCDESTROY) {
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      RemovePropA(window, kChildProcProperty);
    }
    return CallWindowProcA(previous, window, msg, wp, lp);
  });
}

void passThrough(HWND child) {
  // Only an edit field understands this message, and other child windows ignore it. The user can
  // then select text in the field but not type into it.
  SendMessageA(child, EM_SETREADONLY, TRUE, 0);
  // The old procedure is known only once the new one is in place. Until the property is set,
  // childProc would hand a message to DefWindowProcA.
  const LONG_PTR previous =
      SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(childProc));
  SetPropA(child, kChildProcProperty, reinterpret_cast<HANDLE>(previous));
}

// One row's controls share one class procedure: the value kept serves them all.
void subclass(HWND window, int32_t row, WNDPROC proc) {
  // Must run once per window. A second run would save the program's own procedure as the class
  // procedure, and callClass would then call itself without end.
  const LONG_PTR previous = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
  NdlgKind[row].classProc = reinterpret_cast<void*>(previous);
}

// ---- User items --------------------------------------------------------------------------

void paintUserItem(HWND window, NdlgItem* item) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT r;
  GetClientRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  WindowRec* w = gWindow;
  // A bitmap wins over a draw method. It is centred on a filled ground: 60 pixels wide in an item
  // of 100 it starts at 20, while one of 140 starts at -20 and loses both sides.
  if (item->bitmap) {
    devFillRectWin(window, 0, 0, width, height, DEV_BMAP_COPY);
    const Bmap* b = item->bitmap;
    devStretchBmap(window, (width - b->width) / 2, (height - b->height) / 2, b->width, b->height, b,
                   DEV_BMAP_COPY);
  } else if (item->drawMethod && w && devPushDC(dc)) {
    // The drawing layer draws into the item's paint context meanwhile.
    struct Pop {
      // The destructor takes the context off again even if the draw method throws. On the normal
      // path it runs before EndPaint, which releases that context.
      ~Pop() { devPopDC(); }
    } pop;
    item->drawMethod(item->dialog, item->id, item->drawArg);
  } else {
    devFillRectWin(window, 0, 0, width, height, DEV_BMAP_COPY);
  }
  EndPaint(window, &ps);
}

// The texts a popup-list callback gives are freed with their array.
void freeTexts(char** texts) {
  if (!texts) return;
  for (char** t = texts; *t; ++t) FreeSafe(*t);
  arrayFreeArray(texts);
}

void clickUserItem(HWND window, NdlgItem* item) {
  // The focus moves first, so an edit field that loses it reports this before the item's own hit
  // is posted.
  SetFocus(window);
  if (gTargetContext || modeOf(item) == NDLG_MODE_PASSIVE) return;
  if (!item->popupList) {
    postHit(item->id);
    return;
  }
  char** texts = item->popupList(item->dialog, item->id, item->popupArg);
  HMENU menu = ndlgBuildPopupMenu(texts);
  if (menu) {
    RECT r;
    GetClientRect(window, &r);
    POINT corner = {r.left, r.top};
    ClientToScreen(window, &corner);
    // With right alignment at the item's top left corner, the menu opens to the left of the item.
    // The call returns only when the menu has closed.
    ndlgTrackPopupMenu(0, menu, corner, true, nullptr);
  }
  // Posted however the menu ended, even when none could be built. The line chosen does not travel
  // with this hit: Windows posts it to the frame as a WM_COMMAND.
  postHit(item->id);
  if (menu) DestroyMenu(menu);
  freeTexts(texts);
}

LRESULT userItemMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  NdlgItem* item = itemOf(window);
  switch (msg) {
    case WM_PAINT:
      if (!item) break;
      paintUserItem(window, item);
      return 0;
    case WM_SETCURSOR:
      postCursorToFrame(wp, lp);
      return TRUE;
    case WM_LBUTTONDOWN:
      if (item) clickUserItem(window, item);
      return 0;
    case WM_LBUTTONUP:
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, msg, wp, lp);
}

}  // namespace

// ---- The procedures --------------------------------------------------------------------

INT_PTR CALLBACK ndlgDialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  return winGuardProc([&] { return LRESULT(dialogMessage(dialog, msg, wp, lp)); });
}

LRESULT CALLBACK ndlgFrameProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  return winGuardProc([&] { return frameMessage(dialog, msg, wp, lp); });
}

LRESULT CALLBACK ndlgControlProc(HWND control, UINT msg, WPARAM wp, LPARAM lp) {
  return winGuardProc([&] { return controlMessage(control, msg, wp, lp); });
}

LRESULT CALLBACK ndlgUserItemProc(HWND item, UINT msg, WPARAM wp, LPARAM lp) {
  return winGuardProc([&] { return userItemMessage(item, msg, wp, lp); });
}

// The records must already be in the windows' user data, as both the choice of controls and the
// procedures depend on them. Children without a fitting record keep their own procedure.
void ndlgSubclassWindows(HWND dialog) {
  subclass(dialog, NDLG_KIND_FRAME, ndlgFrameProc);
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const NdlgItem* item = itemOf(child);
    if (!item || item->kind < 0 || item->kind >= NDLG_KIND_FRAME) continue;
    subclass(child, item->kind, ndlgControlProc);
    for (HWND inner = GetWindow(child, GW_CHILD); inner; inner = GetWindow(inner, GW_HWNDNEXT))
      passThrough(inner);
  }
}

// ---- Popup menus ----------------------------------------------------------------------------

HMENU ndlgBuildPopupMenu(char** texts) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  // The array ends with a null. An id of 0 makes a separator, and a null array gives an empty
  // menu, not a null one. The caller destroys the menu.
  for (int32_t p = 0; texts && texts[p]; ++p) {
    const int32_t id = ndlgPopupLineId(texts[p], p);
    if (id == 0)
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuA(menu, MF_STRING, UINT_PTR(id), texts[p]);
  }
  return menu;
}

void ndlgTrackPopupMenu(int32_t check, HMENU menu, POINT at, bool alignRight, const FourCC* keep) {
  if (!menu) return;
  // Without codes to keep nothing is suspended, so nothing is resumed
  // either: a modal dialog's suspension stays as it was.
  if (keep) feedSuspendAllBut(keep);
  ShowSouris();
  // The position counts from 0 and includes separators, so a check of 2 marks the third line. With
  // 0 or less no line is marked.
  if (check > 0) CheckMenuItem(menu, UINT(check), MF_BYPOSITION | MF_CHECKED);
  TrackPopupMenu(menu, alignRight ? TPM_RIGHTALIGN : TPM_LEFTALIGN, at.x, at.y, 0, frameWindow(),
                 nullptr);
  HideSouris();
  if (keep) feedResumeAll();
}

void ndlgWinTrackPopupList(int32_t check, char** texts, NdlgPoint at, bool alignRight,
                           const FourCC* keep) {
  HMENU menu = ndlgBuildPopupMenu(texts);
  if (!menu) return;
  ndlgTrackPopupMenu(check, menu, POINT{LONG(at.x), LONG(at.y)}, alignRight, keep);
  // Only the menu is released here; the texts stay with the caller.
  DestroyMenu(menu);
}
