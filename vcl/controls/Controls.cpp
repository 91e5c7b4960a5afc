/*
 * Implements the control hierarchy: TControl keeps bounds, visibility, colour, font and hint
 * settings, and it turns window messages into mouse events and clicks. Perform sends each message
 * through a replaced window procedure, or else WndProc, into Dispatch, which calls the matching
 * virtual handler and sends unknown messages to DefaultHandler. TWinControl owns its child
 * controls and a separate tab list of windowed children. It lays children out by anchors and
 * alignment, creates and destroys window handles lazily, and handles focus order and keyboard
 * routing with the form's key preview. Colour and font changes go down to children as CM_PARENT*
 * messages. TGraphicControl and TCustomControl paint through a TControlCanvas, and GetParentForm
 * walks up to the top control.
 */
#include "vcl/controls/Controls.h"

#include <algorithm>

#include "vcl/controls/Forms.h"
#include "vcl/controls/Menus.h"

namespace vcl {

// All four limits default to 0, which Constrain and CanResize treat as no limit.
VCL_REGISTER_CLASS(TSizeConstraints, TPersistent) {
  b.Property("MaxHeight", &TSizeConstraints::GetMaxHeight, &TSizeConstraints::SetMaxHeight).Default(0);
  b.Property("MaxWidth", &TSizeConstraints::GetMaxWidth, &TSizeConstraints::SetMaxWidth).Default(0);
  b.Property("MinHeight", &TSizeConstraints::GetMinHeight, &TSizeConstraints::SetMinHeight).Default(0);
  b.Property("MinWidth", &TSizeConstraints::GetMinWidth, &TSizeConstraints::SetMinWidth).Default(0);
}

VCL_REGISTER_CLASS(TControl, TComponent) {
  b.Property("Left", &TControl::GetLeft, &TControl::SetLeft);
  b.Property("Top", &TControl::GetTop, &TControl::SetTop);
  b.Property("Width", &TControl::GetWidth, &TControl::SetWidth);
  b.Property("Height", &TControl::GetHeight, &TControl::SetHeight);
  b.Property("Cursor", &TControl::GetCursor, &TControl::SetCursor).Default(TControl::DefaultCursor).Type("TCursor");
  b.Property("Hint", &TControl::GetHint, &TControl::SetHint).Default(std::string());
}
VCL_REGISTER_CLASS(TWinControl, TControl) {}
VCL_REGISTER_CLASS(TGraphicControl, TControl) {}
VCL_REGISTER_CLASS(TCustomControl, TWinControl) {}

// ---- TSizeConstraints ----
void TSizeConstraints::SetLimit(int& Field, int Value) {
  // A negative limit becomes 0, which means no limit.
  if (Value < 0) Value = 0;
  if (Field == Value) return;
  Field = Value;
  // The control installs an OnChange that resets its bounds, so a new limit takes effect at once.
  if (FOnChange) FOnChange(this);
}

void TSizeConstraints::Assign(const TPersistent* Source) {
  // Copies all four limits and fires OnChange once, even when they were already equal.
  if (auto* S = dynamic_cast<const TSizeConstraints*>(Source)) {
    FMaxHeight = S->FMaxHeight;
    FMaxWidth = S->FMaxWidth;
    FMinHeight = S->FMinHeight;
    FMinWidth = S->FMinWidth;
    if (FOnChange) FOnChange(this);
    return;
  }
  // Other source types are left to the base class.
  TPersistent::Assign(Source);
}

void TSizeConstraints::Constrain(int& Width, int& Height) const {
  // Min is applied before max, so when both are set and min exceeds max, max wins. With min 50 and
  // max 200, a width of 30 becomes 50 and 300 becomes 200.
  if (FMinWidth > 0 && Width < FMinWidth) Width = FMinWidth;
  if (FMaxWidth > 0 && Width > FMaxWidth) Width = FMaxWidth;
  if (FMinHeight > 0 && Height < FMinHeight) Height = FMinHeight;
  if (FMaxHeight > 0 && Height > FMaxHeight) Height = FMaxHeight;
}

// ---- TControl ----
TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), FFont(std::make_unique<TFont>()), FConstraints(std::make_unique<TSizeConstraints>()) {
  // A font change made from outside clears ParentFont through FontObjectChanged, except while
  // TakeParentFont copies the parent's font.
  FFont->SetOnChange([this](TObject*) { FontObjectChanged(); });
  // Reapplying the current bounds runs them through CanResize with the new limits.
  FConstraints->SetOnChange([this](TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); });
}

TControl::~TControl() {
  // The control leaves its parent so the parent's list keeps no pointer to it; the handlers that
  // capture this are then cleared.
  Destroying();
  if (FParent) FParent->RemoveControl(this);
  FFont->SetOnChange(nullptr);
  FConstraints->SetOnChange(nullptr);
}

void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  // Only a direct self-parent is refused.
  if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  // InsertControl sets FParent; RemoveControl clears it.
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value) {
  // A value that is not a windowed control is ignored.
  if (auto* W = dynamic_cast<TWinControl*>(Value)) SetParent(W);
}

bool TControl::CanResize(int& NewWidth, int& NewHeight) {
  bool Result = true;
  // OnCanResize may change the proposed size or veto it by clearing Result.
  if (FOnCanResize) FOnCanResize(this, NewWidth, NewHeight, Result);
  if (!Result) return false;
  int MinW = FConstraints->GetMinWidth(), MinH = FConstraints->GetMinHeight();
  int MaxW = FConstraints->GetMaxWidth(), MaxH = FConstraints->GetMaxHeight();
  // The handler adjusts copies of the limits, so its changes apply to this resize only.
  if (FOnConstrainedResize) FOnConstrainedResize(this, MinW, MinH, MaxW, MaxH);
  // The same clamping as Constrain: min before max, and 0 means unlimited.
  if (MinW > 0 && NewWidth < MinW) NewWidth = MinW;
  if (MaxW > 0 && NewWidth > MaxW) NewWidth = MaxW;
  if (MinH > 0 && NewHeight < MinH) NewHeight = MinH;
  if (MaxH > 0 && NewHeight > MaxH) NewHeight = MaxH;
  return true;
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // A negative size becomes 0.
  if (AWidth < 0) AWidth = 0;
  if (AHeight < 0) AHeight = 0;
  // A veto keeps the old size, but a new position still applies.
  if (!CanResize(AWidth, AHeight)) {
    AWidth = FWidth;
    AHeight = FHeight;
  }
  // Nothing changed: no repaint, no layout and no Resize.
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool Sized = AWidth != FWidth || AHeight != FHeight;
  int OldWidth = FWidth, OldHeight = FHeight;
  // The parent repaints before the move, so the area the control leaves is redrawn.
  if (FParent) FParent->Invalidate();  // the area the control leaves
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // Called before Invalidate, so a windowed control's surface already has the new size when it
  // repaints.
  BoundsChanged();
  Invalidate();
  if (Sized) {
    // Only windowed controls have children to move, and they use the old size to work out the
    // change.
    if (auto* W = dynamic_cast<TWinControl*>(this)) W->ParentResized(OldWidth, OldHeight);
  }
  // An aligned control's parent lays the siblings out again; during a layout FAligning stops this
  // from recursing.
  if (FAlign != alNone && FParent) FParent->Realign();
  // Resize and OnResize fire only when the size changed, and not while loading.
  if (Sized && !IsLoading()) Resize();
}

// The base client area is the whole control, at the origin.
TRect TControl::GetClientRect() const { return Rect(0, 0, FWidth, FHeight); }

// Keeps the border width: a control 100 wide with a client area of 96 given client width 200
// becomes 204 wide.
void TControl::SetClientWidth(int Value) { SetWidth(FWidth - GetClientWidth() + Value); }
void TControl::SetClientHeight(int Value) { SetHeight(FHeight - GetClientHeight() + Value); }

TPoint TControl::ClientOrigin() const {
  // A control with no parent uses its own position as the origin.
  if (!FParent) return Point(FLeft, FTop);
  TPoint P = FParent->ClientOrigin();
  return Point(P.X + FLeft, P.Y + FTop);
}

TPoint TControl::ClientToScreen(TPoint P) const {
  TPoint O = ClientOrigin();
  return Point(P.X + O.X, P.Y + O.Y);
}

TPoint TControl::ScreenToClient(TPoint P) const {
  TPoint O = ClientOrigin();
  return Point(P.X - O.X, P.Y - O.Y);
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  // Subclasses react through CMEnabledChanged; the windowed control drops the focus there.
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
}

bool TControl::Showing() const {
  // Showing only if this control and every ancestor are visible.
  for (const TControl* C = this; C; C = C->FParent)
    if (!C->FVisible) return false;
  return true;
}

void TControl::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  // An explicit colour ends inheriting the parent's colour.
  FParentColor = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  if (Value) TakeParentColor();
}

void TControl::TakeParentColor() {
  if (!FParent || !FParentColor) return;
  SetColor(FParent->FColor);
  // SetColor cleared FParentColor, so it is set again: the colour was taken from the parent, not
  // set explicitly.
  FParentColor = true;
}

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (Value) TakeParentFont();
}

void TControl::TakeParentFont() {
  if (!FParent || !FParentFont) return;
  // The flag tells FontObjectChanged this change comes from the parent, so ParentFont stays true;
  // it is reset even when Assign throws.
  FTakingParentFont = true;
  try {
    FFont->Assign(FParent->FFont.get());
  } catch (...) {
    FTakingParentFont = false;
    throw;
  }
  FTakingParentFont = false;
}

void TControl::FontObjectChanged() {
  // Any other change to the font means the control no longer follows its parent's font.
  if (!FTakingParentFont) FParentFont = false;
  FontChanged();
}

void TControl::FontChanged() { Perform(CM_FONTCHANGED, 0, 0); }

void TControl::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  // An explicit ShowHint ends inheriting it from the parent.
  FParentShowHint = false;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
  if (FParentShowHint == Value) return;
  FParentShowHint = Value;
  // The parent's flag is copied directly, without sending CM_SHOWHINTCHANGED.
  if (Value && FParent) FShowHint = FParent->FShowHint;
}

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  FAlign = Value;
  Invalidate();
  // The parent lays its aligned children out again, both for the new alignment and for leaving the
  // old one.
  if (FParent) FParent->Realign();
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (FPopupMenu == Value) return;
  // The free notification lets Notification clear the pointer when the menu is destroyed.
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (Value) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::SetText(const std::string& Value) {
  // Setting the same text sends no message.
  if (GetText() == Value) return;
  // Goes through WM_SETTEXT, so window-procedure hooks and WMSetText overrides see every text
  // change; the pointer is valid only during the call.
  Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
}

// ---- messages ----
LRESULT TControl::Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  // Result starts at 0; handlers set it to answer.
  TMessage M{Msg, WParam, LParam, 0};
  // A replaced window procedure takes over from WndProc completely.
  if (FWindowProc) FWindowProc(M);
  else WndProc(M);
  return M.Result;
}

TWndMethod TControl::GetWindowProc() {
  if (FWindowProc) return FWindowProc;
  // With nothing replaced, returns a callable bound to this control's WndProc.
  return [this](TMessage& M) { WndProc(M); };
}

void TControl::SetWindowProc(TWndMethod Value) { FWindowProc = std::move(Value); }

void TControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    // A double click counts as a press for csLButtonDown, so a later release clears it.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      FControlState.Include(csLButtonDown);
      break;
    case WM_LBUTTONUP:
      FControlState.Exclude(csLButtonDown);
      break;
    default:
      break;
  }
  Dispatch(Message);
}

// Maps each known message to its virtual handler; anything else reaches DefaultHandler.
void TControl::Dispatch(TMessage& M) {
  switch (M.Msg) {
    case CM_ENABLEDCHANGED: CMEnabledChanged(M); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(M); break;
    case CM_COLORCHANGED: CMColorChanged(M); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(M); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(M); break;
    case CM_TEXTCHANGED: CMTextChanged(M); break;
    case CM_MOUSEENTER: CMMouseEnter(M); break;
    case CM_MOUSELEAVE: CMMouseLeave(M); break;
    case CM_CURSORCHANGED: CMCursorChanged(M); break;
    case CM_SHOWHINTCHANGED: CMShowHintChanged(M); break;
    case CM_HITTEST: CMHitTest(M); break;
    case CM_ENTER: CMEnter(M); break;
    case CM_EXIT: CMExit(M); break;
    case CM_GETDATALINK: CMGetDataLink(M); break;
    case CM_DIALOGKEY: CMDialogKey(M); break;
    case CM_DIALOGCHAR: CMDialogChar(M); break;
    case CM_WANTSPECIALKEY: CMWantSpecialKey(M); break;
    case CM_CHILDKEY: CMChildKey(M); break;
    case CM_BUTTONPRESSED: CMButtonPressed(M); break;
    case CM_FOCUSCHANGED: CMFocusChanged(M); break;
    case CM_TABSTOPCHANGED: CMTabStopChanged(M); break;
    case WM_LBUTTONDOWN: WMLButtonDown(M); break;
    case WM_LBUTTONUP: WMLButtonUp(M); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(M); break;
    case WM_RBUTTONDOWN: WMRButtonDown(M); break;
    case WM_RBUTTONUP: WMRButtonUp(M); break;
    case WM_MOUSEMOVE: WMMouseMove(M); break;
    case WM_SETTEXT: WMSetText(M); break;
    case WM_GETTEXTLENGTH: WMGetTextLength(M); break;
    case WM_PAINT: WMPaint(M); break;
    case WM_NCPAINT: WMNCPaint(M); break;
    case WM_ERASEBKGND: WMEraseBkgnd(M); break;
    case WM_KEYDOWN: WMKeyDown(M); break;
    case WM_KEYUP: WMKeyUp(M); break;
    case WM_CHAR: WMChar(M); break;
    case WM_SYSKEYDOWN: WMSysKeyDown(M); break;
    case WM_SYSKEYUP: WMSysKeyUp(M); break;
    case WM_SETFOCUS: WMSetFocus(M); break;
    case WM_KILLFOCUS: WMKillFocus(M); break;
    case WM_CUT: WMCut(M); break;
    case WM_COPY: WMCopy(M); break;
    case WM_PASTE: WMPaste(M); break;
    case WM_CLEAR: WMClear(M); break;
    case WM_UNDO: WMUndo(M); break;
    case WM_TIMER: WMTimer(M); break;
    case WM_SIZE: WMSize(M); break;
    case WM_NEXTDLGCTL: WMNextDlgCtl(M); break;
    case WM_GETDLGCODE: WMGetDlgCode(M); break;
    case WM_COMMAND: WMCommand(M); break;
    case BM_SETCHECK: BMSetCheck(M); break;
    case BM_GETCHECK: BMGetCheck(M); break;
    case BM_CLICK: BMClick(M); break;
    default: DefaultHandler(M); break;
  }
}

// In TControl every unhandled message is dropped.
void TControl::DefaultHandler(TMessage&) {}

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }
void TControl::CMVisibleChanged(TMessage&) {
  // The control repaints, and so does its parent, which shows or covers the control's area;
  // aligned siblings are laid out again.
  Invalidate();
  if (!FParent) return;
  FParent->Invalidate();
  if (FAlign != alNone) FParent->Realign();
}
void TControl::CMColorChanged(TMessage&) { Invalidate(); }
void TControl::CMFontChanged(TMessage&) { Invalidate(); }
void TControl::CMParentColorChanged(TMessage&) { TakeParentColor(); }
void TControl::CMParentFontChanged(TMessage&) { TakeParentFont(); }
void TControl::CMTextChanged(TMessage&) { Invalidate(); }
void TControl::CMMouseEnter(TMessage& M) {
  // Containers hear about the mouse entering one of their children (LParam: the child).
  if (FParent) FParent->Perform(CM_MOUSEENTER, 0, M.LParam ? M.LParam : reinterpret_cast<LPARAM>(this));
}
void TControl::CMMouseLeave(TMessage& M) {
  if (FParent) FParent->Perform(CM_MOUSELEAVE, 0, M.LParam ? M.LParam : reinterpret_cast<LPARAM>(this));
}
void TControl::CMCursorChanged(TMessage& M) { DefaultHandler(M); }
void TControl::CMShowHintChanged(TMessage& M) { DefaultHandler(M); }
// By default every point hits the control.
void TControl::CMHitTest(TMessage& M) { M.Result = 1; }
void TControl::CMEnter(TMessage& M) { DefaultHandler(M); }
void TControl::CMExit(TMessage& M) { DefaultHandler(M); }
void TControl::CMGetDataLink(TMessage& M) { DefaultHandler(M); }
void TControl::CMDialogKey(TMessage& M) { DefaultHandler(M); }
void TControl::CMDialogChar(TMessage& M) { DefaultHandler(M); }
void TControl::CMWantSpecialKey(TMessage& M) { DefaultHandler(M); }
void TControl::CMChildKey(TMessage& M) { DefaultHandler(M); }
void TControl::CMButtonPressed(TMessage& M) { DefaultHandler(M); }
void TControl::CMFocusChanged(TMessage& M) { DefaultHandler(M); }
void TControl::CMTabStopChanged(TMessage& M) { DefaultHandler(M); }

namespace {
// Builds the shift state from the mouse message's key flags; Alt is read from the keyboard because
// those flags do not carry it.
TShiftState MouseShift(WPARAM Keys) {
  TShiftState S;
  if (Keys & MK_SHIFT) S.Include(ssShift);
  if (Keys & MK_CONTROL) S.Include(ssCtrl);
  if (Keys & MK_LBUTTON) S.Include(ssLeft);
  if (Keys & MK_RBUTTON) S.Include(ssRight);
  if (Keys & MK_MBUTTON) S.Include(ssMiddle);
  // A negative key state means the key is down.
  if (GetKeyState(VK_MENU) < 0) S.Include(ssAlt);
  return S;
}
}  // namespace

void TControl::DoMouseDown(TMessage& M, TMouseButton Button, TShiftState Shift) {
  // Extra flags such as ssDouble are added to the message's own. The coordinates are signed, so a
  // point left of or above the control stays negative.
  MouseDown(Button, MouseShift(M.WParam) + Shift, LoWordSigned(M.LParam), HiWordSigned(M.LParam));
}

void TControl::DoMouseUp(TMessage& M, TMouseButton Button) {
  MouseUp(Button, MouseShift(M.WParam), LoWordSigned(M.LParam), HiWordSigned(M.LParam));
}

void TControl::WMLButtonDown(TMessage& M) {
  DefaultHandler(M);
  // Only controls with csClickEvents mark the press that a release may turn into a click.
  if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
  DoMouseDown(M, mbLeft, {});
}

void TControl::WMLButtonUp(TMessage& M) {
  DefaultHandler(M);
  // A click needs both a marked press and a release inside the client area.
  if (FControlState.Contains(csClicked)) {
    FControlState.Exclude(csClicked);
    if (GetClientRect().Contains(Point(LoWordSigned(M.LParam), HiWordSigned(M.LParam)))) {
      // A click handler may free this control or its form; the release is then nobody's.
      TFreeWatch Watch(this);
      Click();
      if (Watch.Freed()) return;
    }
  }
  // OnMouseUp follows the click.
  DoMouseUp(M, mbLeft);
}

void TControl::WMLButtonDblClk(TMessage& M) {
  if (!FControlStyle.Contains(csDoubleClicks)) {
    // A control that takes no double clicks sees a second plain press.
    M.Msg = WM_LBUTTONDOWN;
    WMLButtonDown(M);
    return;
  }
  DefaultHandler(M);
  if (FControlStyle.Contains(csClickEvents)) {
    // The double-click handler may free the control; if it does, no mouse-down follows.
    TFreeWatch Watch(this);
    DblClick();
    if (Watch.Freed()) return;
  }
  // The press is reported with ssDouble added.
  DoMouseDown(M, mbLeft, {ssDouble});
}

void TControl::WMRButtonDown(TMessage& M) {
  DefaultHandler(M);
  DoMouseDown(M, mbRight, {});
}

void TControl::WMRButtonUp(TMessage& M) {
  DefaultHandler(M);
  DoMouseUp(M, mbRight);
  // The menu pops up after OnMouseUp, at the release point converted to screen coordinates.
  if (FPopupMenu && FPopupMenu->GetAutoPopup()) {
    TPoint P = ClientToScreen(Point(LoWordSigned(M.LParam), HiWordSigned(M.LParam)));
    FPopupMenu->Popup(P.X, P.Y);
  }
}

void TControl::WMMouseMove(TMessage& M) {
  DefaultHandler(M);
  MouseMove(MouseShift(M.WParam), LoWordSigned(M.LParam), HiWordSigned(M.LParam));
}

void TControl::WMSetText(TMessage& M) {
  // A null LParam clears the text.
  FText = M.LParam ? reinterpret_cast<const char*>(M.LParam) : "";
  // Result 1 reports that the text was set.
  M.Result = 1;
  Perform(CM_TEXTCHANGED, 0, 0);
}

// The answer is the byte length of the text.
void TControl::WMGetTextLength(TMessage& M) { M.Result = static_cast<LRESULT>(GetText().size()); }
void TControl::WMPaint(TMessage& M) { DefaultHandler(M); }
void TControl::WMNCPaint(TMessage& M) { DefaultHandler(M); }
void TControl::WMEraseBkgnd(TMessage& M) { DefaultHandler(M); }
void TControl::WMKeyDown(TMessage& M) { DefaultHandler(M); }
void TControl::WMKeyUp(TMessage& M) { DefaultHandler(M); }
void TControl::WMChar(TMessage& M) { DefaultHandler(M); }
void TControl::WMSysKeyDown(TMessage& M) { DefaultHandler(M); }
void TControl::WMSysKeyUp(TMessage& M) { DefaultHandler(M); }
void TControl::WMSetFocus(TMessage& M) { DefaultHandler(M); }
void TControl::WMKillFocus(TMessage& M) { DefaultHandler(M); }
void TControl::WMCut(TMessage& M) { DefaultHandler(M); }
void TControl::WMCopy(TMessage& M) { DefaultHandler(M); }
void TControl::WMPaste(TMessage& M) { DefaultHandler(M); }
void TControl::WMClear(TMessage& M) { DefaultHandler(M); }
void TControl::WMUndo(TMessage& M) { DefaultHandler(M); }
void TControl::WMTimer(TMessage& M) { DefaultHandler(M); }
void TControl::WMSize(TMessage& M) { DefaultHandler(M); }
void TControl::WMNextDlgCtl(TMessage& M) { DefaultHandler(M); }
void TControl::WMGetDlgCode(TMessage& M) { DefaultHandler(M); }
void TControl::WMCommand(TMessage& M) { DefaultHandler(M); }
void TControl::BMSetCheck(TMessage& M) { DefaultHandler(M); }
void TControl::BMGetCheck(TMessage& M) { DefaultHandler(M); }
void TControl::BMClick(TMessage& M) { DefaultHandler(M); }

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FOnMouseDown) FOnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FOnMouseUp) FOnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (FOnMouseMove) FOnMouseMove(this, Shift, X, Y);
}

void TControl::Resize() {
  if (FOnResize) FOnResize(this);
}

// ---- painting ----
void TControl::Invalidate() {
  // The counter records each request. A control without a window marks its parent's window
  // instead, and only once that window exists.
  ++FInvalidateCount;
  if (FParent && FParent->HandleAllocated()) detail::MarkWindowPaint(FParent->GetHandle(), false, true);
}

void TControl::Update() {
  // A control without a window updates through its parent.
  if (FParent) FParent->Update();
}

// ---- clicks and actions ----
// The handler runs from a copy: one that frees this control frees FOnClick with it.
void TControl::Click() {
  // An empty handler does nothing.
  if (TNotifyEvent Handler = FOnClick) Handler(this);
}

void TControl::DblClick() {
  if (TNotifyEvent Handler = FOnDblClick) Handler(this);
}

bool TControl::ExecuteAction(TBasicAction* Action) {
  // No action, or an action that does not handle this control, gives false and runs nothing.
  if (!Action || !Action->HandlesTarget(this)) return false;
  Action->ExecuteTarget(this);
  return true;
}

bool TControl::UpdateAction(TBasicAction* Action) {
  if (!Action || !Action->HandlesTarget(this)) return false;
  Action->UpdateTarget(this);
  return true;
}

bool TControl::UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }

void TControl::BringToFront() {
  if (!FParent) return;
  // The end of the parent's list paints last and so lies on top.
  auto& L = FParent->FControls;
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
  L.push_back(this);
  Invalidate();
}

void TControl::SendToBack() {
  if (!FParent) return;
  auto& L = FParent->FControls;
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
  // The front of the list paints first and so lies under its siblings.
  L.insert(L.begin(), this);
  Invalidate();
}

// ---- TWinControl ----
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Owned components are destroyed before the children and the window.
  Destroying();
  DestroyComponents();
  // Leave the parent while this is still a windowed control, so that its tab
  // list and the form's focus forget it (TControl's destructor cannot tell).
  if (FParent) FParent->RemoveControl(this);
  // Child controls go with their parent, as the framework does.
  while (!FControls.empty()) {
    // Children are deleted from the back. Each is removed first, so its own destructor finds no
    // parent and does not remove it again.
    TControl* C = FControls.back();
    RemoveControl(C);
    delete C;
  }
  // The window goes last; the children's windows are already gone.
  if (FHandle) DestroyWnd();
}

TControl* TWinControl::GetControl(int Index) const {
  // An index outside the list throws, e.g. "List index out of bounds (5)".
  if (Index < 0 || Index >= GetControlCount())
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return FControls[static_cast<size_t>(Index)];
}

bool TWinControl::ContainsControl(const TControl* Control) const {
  // True for this control itself or for any control below it.
  for (const TControl* C = Control; C; C = C->FParent)
    if (C == this) return true;
  return false;
}

void TWinControl::Broadcast(TMessage& Message) {
  // A snapshot, so a child that changes the list does not disturb the loop.
  std::vector<TControl*> Snapshot = FControls;
  for (TControl* C : Snapshot) {
    C->GetWindowProc()(Message);  // through a replaced window procedure, as Perform goes
    // The first child that sets a nonzero Result ends the broadcast.
    if (Message.Result != 0) return;
  }
}

void TWinControl::InsertControl(TControl* Control) {
  Control->FParent = this;
  FControls.push_back(Control);
  if (auto* W = dynamic_cast<TWinControl*>(Control)) {
    // A windowed child joins the end of the tab list, so it takes the last tab order.
    FTabList.push_back(W);
  }
  // The child takes the parent's font and colour only if its Parent flags are set.
  Control->TakeParentFont();
  Control->TakeParentColor();
  if (Control->FParentShowHint) Control->FShowHint = FShowHint;
  Control->Invalidate();
  if (Control->FAlign != alNone) Realign();
  // Placed on a form on screen, a windowed control gets its window now, as on
  // the desktop, so focusing, recreating and painting it act at once.
  if (auto* W = dynamic_cast<TWinControl*>(Control); W && !W->IsLoading() && W->Showing() && GetParentForm(W))
    W->CreateShowingHandles();
}

void TWinControl::ParentResized(int OldWidth, int OldHeight) {
  // While loading, or with no children, nothing moves.
  if (IsLoading() || FControls.empty()) return;
  // Children anchored to the right or bottom edge keep their distance to it;
  // anchored to both edges they stretch; anchored to neither they stay centred.
  int DW = GetWidth() - OldWidth, DH = GetHeight() - OldHeight;
  // FAligning blocks the Realign that each child's SetBounds would ask for; one Realign runs after
  // the loop.
  FAligning = true;
  try {
    for (TControl* C : std::vector<TControl*>(FControls)) {
      // Aligned children are placed by the Realign at the end instead.
      if (C->FAlign != alNone) continue;
      TAnchors A = C->FAnchors;
      int L = C->FLeft, T = C->FTop, W = C->FWidth, H = C->FHeight;
      if (A.Contains(akRight)) {
        if (A.Contains(akLeft)) W += DW;
        else L += DW;
      } else if (!A.Contains(akLeft)) {
        L += DW / 2;
      }
      if (A.Contains(akBottom)) {
        if (A.Contains(akTop)) H += DH;
        else T += DH;
      } else if (!A.Contains(akTop)) {
        T += DH / 2;
      }
      // A child whose bounds are unchanged is not touched.
      if (L != C->FLeft || T != C->FTop || W != C->FWidth || H != C->FHeight) C->SetBounds(L, T, W, H);
    }
  } catch (...) {
    FAligning = false;
    throw;
  }
  FAligning = false;
  Realign();
}

TRect TWinControl::AlignRect() const { return GetClientRect(); }

void TWinControl::Realign() {
  // No layout during another layout, while loading or while destroying.
  if (FAligning || IsLoading() || IsDestroying()) return;
  // Nothing to lay out: do not ask for the client area (a subclass may still be under construction).
  if (std::none_of(FControls.begin(), FControls.end(), [](TControl* C) { return C->FAlign != alNone; })) return;
  FAligning = true;
  try {
    // R shrinks as each aligned control takes a strip from one of its edges.
    TRect R = AlignRect();
    auto Take = [&](TAlign Which, auto Before) {
      std::vector<TControl*> L;
      // Hidden aligned controls take no space.
      for (TControl* C : FControls)
        if (C->FAlign == Which && C->FVisible) L.push_back(C);
      // A stable sort keeps list order among controls at the same position.
      std::stable_sort(L.begin(), L.end(), Before);
      for (TControl* C : L) {
        switch (Which) {
          // On a 200x100 client area, top controls 20 and 30 high go to Top 0 and 20, and R.Top
          // becomes 50. A bottom control 10 high then goes to Top 90, and a client control fills
          // 50 to 90.
          case alTop: C->SetBounds(R.Left, R.Top, R.Width(), C->FHeight); R.Top += C->FHeight; break;
          case alBottom: C->SetBounds(R.Left, R.Bottom - C->FHeight, R.Width(), C->FHeight); R.Bottom -= C->FHeight; break;
          case alLeft: C->SetBounds(R.Left, R.Top, C->FWidth, R.Height()); R.Left += C->FWidth; break;
          case alRight: C->SetBounds(R.Right - C->FWidth, R.Top, C->FWidth, R.Height()); R.Right -= C->FWidth; break;
          case alClient: C->SetBounds(R.Left, R.Top, R.Width(), R.Height()); break;
          default: break;
        }
      }
    };
    // Top and bottom run first, so they span the full width and left and right fit between them.
    Take(alTop, [](TControl* A, TControl* B) { return A->FTop < B->FTop; });
    // The lowest control is placed first, against the bottom edge.
    Take(alBottom, [](TControl* A, TControl* B) { return A->FTop + A->FHeight > B->FTop + B->FHeight; });
    Take(alLeft, [](TControl* A, TControl* B) { return A->FLeft < B->FLeft; });
    Take(alRight, [](TControl* A, TControl* B) { return A->FLeft + A->FWidth > B->FLeft + B->FWidth; });
    // Every alClient control gets the same remaining rectangle, in list order.
    Take(alClient, [](TControl*, TControl*) { return false; });
  } catch (...) {
    FAligning = false;
    throw;
  }
  FAligning = false;
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // Each child's TabOrder was read before its later siblings existed; placed
  // again in ascending order, every child ends at the position it asked for.
  std::vector<TWinControl*> Ordered;
  // Only children that recorded a TabOrder while loading are moved.
  for (TWinControl* W : FTabList)
    if (W->FLoadedTabOrder >= 0) Ordered.push_back(W);
  std::stable_sort(Ordered.begin(), Ordered.end(),
                   [](const TWinControl* A, const TWinControl* B) { return A->FLoadedTabOrder < B->FLoadedTabOrder; });
  for (TWinControl* W : Ordered) {
    W->SetTabOrder(W->FLoadedTabOrder);
    W->FLoadedTabOrder = -1;  // SetTabOrder recorded it again while W still loads
  }
  // Realign returns early during loading, so the layout is done here once.
  Realign();
}

void TWinControl::RemoveControl(TControl* Control) {
  auto* W = dynamic_cast<TWinControl*>(Control);
  if (W) {
    // Focus is given up while the form can still be found through the parent.
    W->RemoveFocus(true);
    if (W->FHandle) W->DestroyWnd();
  }
  FControls.erase(std::remove(FControls.begin(), FControls.end(), Control), FControls.end());
  if (W) FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), W), FTabList.end());
  Control->FParent = nullptr;
  // The parent repaints the area the control leaves.
  Invalidate();
  if (Control->FAlign != alNone) Realign();
}

void TWinControl::RemoveFocus(bool Removing) {
  // Without a form there is no focus to give up.
  if (TCustomForm* F = GetParentForm(this)) F->DefocusControl(this, Removing);
}

// ---- window ----
HWND TWinControl::GetHandle() {
  // The window is created on first request.
  if (!FHandle) CreateWnd();
  return FHandle;
}

void TWinControl::CreateShowingHandles() {
  // A hidden control gets no window, and neither do its children.
  if (!GetVisible()) return;
  HandleNeeded();
  for (TControl* Child : FControls)
    if (auto* W = dynamic_cast<TWinControl*>(Child)) W->CreateShowingHandles();
}

uint32_t TWinControl::BorderStyleBits(uint32_t& ExStyle) const {
  TCreateParams P;
  // A live window's styles are used. Before there is a window, the styles come from CreateParams,
  // which is not const, hence the cast.
  if (FHandle) {
    ExStyle = static_cast<uint32_t>(GetWindowLong(FHandle, GWL_EXSTYLE));
    return static_cast<uint32_t>(GetWindowLong(FHandle, GWL_STYLE));
  }
  const_cast<TWinControl*>(this)->CreateParams(P);
  ExStyle = P.ExStyle;
  return P.Style;
}

TRect TWinControl::GetClientRect() const {
  uint32_t Ex = 0;
  uint32_t Style = BorderStyleBits(Ex);
  int Edge = 0;
  // The client edge takes 2, the static edge 1 and the border 1: with a client edge and a border,
  // a control 100 wide has a client width of 94. Neither result goes below 0.
  if (Ex & WS_EX_CLIENTEDGE) Edge += 2;
  if (Ex & WS_EX_STATICEDGE) Edge += 1;
  if (Style & WS_BORDER) Edge += 1;
  return Rect(0, 0, std::max(0, GetWidth() - 2 * Edge), std::max(0, GetHeight() - 2 * Edge));
}

TRect TWinControl::GetWindowScreenRect() const {
  // Screen bounds come from the parent's client origin; a control without a parent counts from (0,
  // 0).
  TPoint P = FParent ? FParent->ClientOrigin() : Point(0, 0);
  return Bounds(P.X + GetLeft(), P.Y + GetTop(), GetWidth(), GetHeight());
}

// The client rectangle is given in the window's own coordinates: with an edge 3 wide it begins at
// (3, 3).
TRect TWinControl::WindowClientArea() const {
  TRect W = GetWindowScreenRect();
  TRect C = GetClientRect();
  TPoint O = ClientOrigin();
  OffsetRect(&C, O.X - W.Left, O.Y - W.Top);
  return C;
}

// With a window 100 wide and a client area 94 wide, the origin is 3 pixels inside the left edge.
TPoint TWinControl::ClientOrigin() const {
  TRect W = GetWindowScreenRect();
  TRect C = GetClientRect();
  // The client area sits centred inside the border.
  return Point(W.Left + (W.Width() - C.Right) / 2, W.Top + (W.Height() - C.Bottom) / 2);
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = GetText();
  Params.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (FParent) Params.Style |= WS_CHILD;
  if (GetVisible()) Params.Style |= WS_VISIBLE;
  if (!GetEnabled()) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = GetLeft();
  Params.Y = GetTop();
  Params.Width = GetWidth();
  Params.Height = GetHeight();
  // The parent's window is used only if it already exists.
  Params.WndParent = FParent && FParent->FHandle ? FParent->FHandle : nullptr;
  Params.WinClassName = ClassName();
}

void TWinControl::CreateWnd() {
  TCreateParams P;
  CreateParams(P);
  // The window is created at the current size, filled with the control's colour.
  FHandle = detail::CreateWindowRec(this, P.Style, P.ExStyle, GetWidth(), GetHeight(),
                                    static_cast<COLORREF>(ColorToRGB(GetColor())));
  ++FWindowCreateCount;
  // WindowCreated runs after the handle is set and the count is raised.
  WindowCreated();
}

void TWinControl::DestroyWnd() {
  // Child windows go with their parent window; the controls keep their state.
  for (TControl* C : FControls)
    if (auto* W = dynamic_cast<TWinControl*>(C); W && W->FHandle) W->DestroyWnd();
  detail::DestroyWindowRec(FHandle);
  // With the handle cleared, GetHandle creates a fresh window on its next call.
  FHandle = nullptr;
}

void TWinControl::RecreateWnd() {
  // A control without a window has nothing to recreate; the new styles apply when one is created.
  if (!FHandle) return;
  DestroyWnd();
  ++FRecreateCount;
  CreateWnd();
}

void TWinControl::SetCtl3D(bool Value) {
  if (FCtl3D == Value) return;
  FCtl3D = Value;
  FParentCtl3D = false;
  // The 3D setting is a window style, so a live window is replaced.
  RecreateWnd();
}

void TWinControl::BoundsChanged() {
  if (!FHandle) return;
  // The surface is resized, and the window marked for repaint, only when the size differs.
  if (TSurface* S = detail::WindowSurface(FHandle); S && (S->Width() != GetWidth() || S->Height() != GetHeight())) {
    S->Resize(GetWidth(), GetHeight(), static_cast<COLORREF>(ColorToRGB(GetColor())));
    detail::MarkWindowPaint(FHandle, true, true);
  }
}

// ---- tab order and focus ----
int TWinControl::GetTabOrder() const {
  // -1 without a parent, or for a control that is not in the tab list.
  if (!FParent) return -1;
  auto& L = FParent->FTabList;
  auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : static_cast<int>(It - L.begin());
}

void TWinControl::SetTabOrder(int Value) {
  if (!FParent || Value < 0) return;
  // During loading the wanted order is recorded so that Loaded can apply it once all siblings
  // exist.
  if (IsLoading()) FLoadedTabOrder = Value;
  auto& L = FParent->FTabList;
  int Cur = GetTabOrder();
  if (Cur < 0) return;
  // Too large a value goes to the end: with 3 windowed siblings, 10 becomes 2.
  if (Value >= static_cast<int>(L.size())) Value = static_cast<int>(L.size()) - 1;
  if (Value == Cur) return;
  // The control is removed, then inserted at the new position.
  L.erase(L.begin() + Cur);
  L.insert(L.begin() + Value, this);
}

void TWinControl::SetTabStop(bool Value) {
  if (FTabStop == Value) return;
  FTabStop = Value;
  if (FHandle) {
    // A live window's style is kept in step.
    uint32_t S = static_cast<uint32_t>(GetWindowLong(FHandle, GWL_STYLE));
    SetWindowLong(FHandle, GWL_STYLE, static_cast<int32_t>(Value ? S | WS_TABSTOP : S & ~WS_TABSTOP));
  }
  Perform(CM_TABSTOPCHANGED, 0, 0);
}

void TWinControl::SetFocus() {
  // Throws when the control has no form.
  TCustomForm* F = ValidParentForm(this);
  F->FocusControl(this);
}

bool TWinControl::Focused() const {
  TCustomForm* F = GetParentForm(this);
  // The control must be the form's focused control, and the form must be active.
  return F && F->GetActive() && F->GetFocusedControl() == this;
}

bool TWinControl::CanFocus() const {
  TCustomForm* F = GetParentForm(this);
  if (!F) return false;
  // Every control from this one up to the form, but not the form itself, must be visible and
  // enabled.
  for (const TControl* C = this; C && C != F; C = C->GetParent())
    if (!C->GetVisible() || !C->GetEnabled()) return false;
  return true;
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  // Depth first: each windowed child, then its own children, in tab order.
  for (TWinControl* C : FTabList) {
    List.push_back(C);
    C->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
  std::vector<TWinControl*> List;
  GetTabOrderList(List);
  if (List.empty()) return nullptr;
  int Count = static_cast<int>(List.size());
  auto It = std::find(List.begin(), List.end(), CurControl);
  // When CurControl is not in the list, a forward search starts at the last entry so its first
  // step wraps to index 0, and a backward search starts at 0 so its first step wraps to the last
  // entry.
  int Start = It == List.end() ? (GoForward ? Count - 1 : 0) : static_cast<int>(It - List.begin());
  int I = Start;
  do {
    if (GoForward) {
      if (++I == Count) I = 0;
    } else {
      if (I == 0) I = Count;
      --I;
    }
    TWinControl* C = List[static_cast<size_t>(I)];
    // The starting control is tried last, after one full loop.
    if ((!CheckTabStop || C->FTabStop) && (!CheckParent || C->FParent == this) && C->CanFocus()) return C;
  } while (I != Start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  // Without the tab-stop check, only direct children of this control qualify.
  TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop);
  if (Next) Next->SetFocus();
}

void TWinControl::SelectFirst() {
  TCustomForm* F = GetParentForm(this);
  if (!F) return;
  // Prefers the first control with a tab stop, then falls back to the first one that can take the
  // focus.
  TWinControl* C = FindNextControl(nullptr, true, true, false);
  if (!C) C = FindNextControl(nullptr, true, false, false);
  if (C) F->SetActiveControl(C);
}

void TWinControl::CMEnter(TMessage&) { DoEnter(); }
void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::DoEnter() {
  if (FOnEnter) FOnEnter(this);
}

void TWinControl::DoExit() {
  if (FOnExit) FOnExit(this);
}

void TWinControl::CMEnabledChanged(TMessage& M) {
  // A disabled control gives up the focus.
  if (!GetEnabled() && FParent) RemoveFocus(false);
  if (FHandle) {
    uint32_t S = static_cast<uint32_t>(GetWindowLong(FHandle, GWL_STYLE));
    // A live window's disabled style follows Enabled.
    SetWindowLong(FHandle, GWL_STYLE, static_cast<int32_t>(GetEnabled() ? S & ~WS_DISABLED : S | WS_DISABLED));
  }
  TControl::CMEnabledChanged(M);
}

void TWinControl::CMVisibleChanged(TMessage& M) {
  if (!GetVisible() && FParent) RemoveFocus(false);
  TControl::CMVisibleChanged(M);
}

void TWinControl::CMColorChanged(TMessage& M) {
  TControl::CMColorChanged(M);
  // Each child gets the message; those with ParentColor take the new colour.
  TMessage N{CM_PARENTCOLORCHANGED, 0, 0, 0};
  for (TControl* C : std::vector<TControl*>(FControls)) C->Perform(N.Msg, N.WParam, N.LParam);
}

void TWinControl::CMFontChanged(TMessage& M) {
  TControl::CMFontChanged(M);
  for (TControl* C : std::vector<TControl*>(FControls)) C->Perform(CM_PARENTFONTCHANGED, 0, 0);
}

// Offered to each child until one sets a Result.
void TWinControl::CMDialogKey(TMessage& M) { Broadcast(M); }
void TWinControl::CMDialogChar(TMessage& M) { Broadcast(M); }

TShiftState TWinControl::KeyboardShift() {
  TShiftState S;
  if (GetKeyState(VK_SHIFT) < 0) S.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) S.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) S.Include(ssAlt);
  return S;
}

bool TWinControl::DoKeyDown(TMessage& M) {
  TCustomForm* F = GetParentForm(this);
  // With KeyPreview on, the form sees the key first; if its handler zeroes the key, the key is
  // used up.
  if (F && F != this && F->GetKeyPreview() && static_cast<TWinControl*>(F)->DoKeyDown(M)) return true;
  Word Key = static_cast<Word>(M.WParam);
  // The handler may change the key or zero it to use it up; the value is written back to the
  // message.
  KeyDown(Key, KeyboardShift());
  M.WParam = Key;
  return Key == 0;
}

bool TWinControl::DoKeyUp(TMessage& M) {
  TCustomForm* F = GetParentForm(this);
  if (F && F != this && F->GetKeyPreview() && static_cast<TWinControl*>(F)->DoKeyUp(M)) return true;
  Word Key = static_cast<Word>(M.WParam);
  KeyUp(Key, KeyboardShift());
  M.WParam = Key;
  return Key == 0;
}

bool TWinControl::DoKeyPress(TMessage& M) {
  TCustomForm* F = GetParentForm(this);
  if (F && F != this && F->GetKeyPreview() && static_cast<TWinControl*>(F)->DoKeyPress(M)) return true;
  // Going through unsigned char keeps codes above 127 intact in both directions.
  char Key = static_cast<char>(static_cast<unsigned char>(M.WParam));
  KeyPress(Key);
  M.WParam = static_cast<unsigned char>(Key);
  return Key == 0;
}

// A key handler may free this control or its form: the key is then nobody's.
void TWinControl::WMKeyDown(TMessage& M) {
  // DefaultHandler runs only for keys not used up and only if the control still exists.
  TFreeWatch Watch(this);
  if (!DoKeyDown(M) && !Watch.Freed()) DefaultHandler(M);
}
void TWinControl::WMSysKeyDown(TMessage& M) {
  TFreeWatch Watch(this);
  if (!DoKeyDown(M) && !Watch.Freed()) DefaultHandler(M);
}
void TWinControl::WMKeyUp(TMessage& M) {
  if (!DoKeyUp(M)) DefaultHandler(M);
}
void TWinControl::WMSysKeyUp(TMessage& M) {
  if (!DoKeyUp(M)) DefaultHandler(M);
}
void TWinControl::WMChar(TMessage& M) {
  if (!DoKeyPress(M)) DefaultHandler(M);
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  // Like Click, the handler runs from a copy.
  if (TKeyEvent Handler = FOnKeyDown) Handler(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (FOnKeyUp) FOnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
  if (FOnKeyPress) FOnKeyPress(this, Key);
}

// ---- painting ----
void TWinControl::Invalidate() {
  ++FInvalidateCount;
  // A windowed control marks its own window, once it has one.
  if (FHandle) detail::MarkWindowPaint(FHandle, false, true);
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::WMPaint(TMessage&) {
  // A control without a window paints nothing, its graphic children included.
  if (!FHandle) return;
  HDC DC = detail::CreateClientDC(FHandle, GetClientRect());
  try {
    PaintWindow(DC);
  } catch (...) {
    // The device context is released even when painting throws.
    DeleteDC(DC);
    throw;
  }
  DeleteDC(DC);
  // Graphic children paint after the background, so they show on top of it.
  PaintControls();
}

void TWinControl::PaintWindow(HDC DC) {
  HBRUSH B = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(GetColor())));
  TRect R = GetClientRect();
  FillRect(DC, &R, B);
  DeleteObject(B);
}

void TWinControl::PaintControls() {
  for (TControl* C : std::vector<TControl*>(FControls))
    if (!dynamic_cast<TWinControl*>(C) && C->GetVisible()) C->Perform(WM_PAINT, 0, 0);
}

void TWinControl::WMNCPaint(TMessage& M) {
  // A control without a window falls back to DefaultHandler.
  if (!FHandle) return DefaultHandler(M);
  uint32_t Ex = 0;
  uint32_t Style = BorderStyleBits(Ex);
  HDC DC = detail::CreateWholeWindowDC(FHandle);
  TRect R = Rect(0, 0, GetWidth(), GetHeight());
  auto Frame = [&](TColor C) {
    HBRUSH B = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(C)));
    FrameRect(DC, &R, B);
    DeleteObject(B);
  };
  auto Edge = [&](TColor TopLeft, TColor BottomRight) {
    HBRUSH A = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(TopLeft)));
    HBRUSH B = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(BottomRight)));
    TRect T = Rect(R.Left, R.Top, R.Right, R.Top + 1), L = Rect(R.Left, R.Top, R.Left + 1, R.Bottom);
    TRect Bm = Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom), Rt = Rect(R.Right - 1, R.Top, R.Right, R.Bottom);
    // Bottom and right are filled first, so the corners they share with top and left take the
    // top-left colour.
    FillRect(DC, &Bm, B);
    FillRect(DC, &Rt, B);
    FillRect(DC, &T, A);
    FillRect(DC, &L, A);
    DeleteObject(A);
    DeleteObject(B);
  };
  // Border 1, client edge 2 and static edge 1, each drawn inside the last: the same widths
  // GetClientRect subtracts.
  if (Style & WS_BORDER) {
    Frame(clWindowFrame);
    InflateRect(&R, -1, -1);
  }
  if (Ex & WS_EX_CLIENTEDGE) {
    // The sunken 3D edge: shadow above and left, light below and right, two pixels deep.
    Edge(clBtnShadow, clBtnHighlight);
    InflateRect(&R, -1, -1);
    Edge(cl3DDkShadow, cl3DLight);
    InflateRect(&R, -1, -1);
  }
  if (Ex & WS_EX_STATICEDGE) {
    Edge(clBtnShadow, clBtnHighlight);
    InflateRect(&R, -1, -1);
  }
  DeleteDC(DC);
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const {
  // Only children owned by Root are passed on.
  for (TControl* C : FControls)
    if (C->GetOwner() == Root) Proc(C);
}

// ---- TControlCanvas ----
TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::CreateHandle() {
  // A windowed control draws in its own client area; a graphic control draws in its parent's
  // window, limited to its own bounds.
  if (auto* W = dynamic_cast<TWinControl*>(FControl)) {
    FOwnDC = detail::CreateClientDC(W->GetHandle(), W->GetClientRect());
  } else if (TWinControl* P = FControl->GetParent()) {
    FOwnDC = detail::CreateClientDC(P->GetHandle(), FControl->GetBoundsRect());
  }
  // With neither case met, the handle set is null.
  SetHandle(FOwnDC);
}

void TControlCanvas::FreeHandle() {
  // Only a context this canvas created is deleted.
  if (FOwnDC) DeleteDC(FOwnDC);
  FOwnDC = nullptr;
  TCanvas::FreeHandle();
}

// ---- TGraphicControl ----
TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TGraphicControl::~TGraphicControl() { FCanvas->Release(); }

void TGraphicControl::WMPaint(TMessage&) {
  // A control without a parent has nowhere to paint.
  if (!GetParent()) return;
  FCanvas->SetFont(GetFont());
  try {
    Paint();
  } catch (...) {
    // The canvas is released even when Paint throws, so the next paint starts fresh.
    FCanvas->Release();
    throw;
  }
  FCanvas->Release();
}

// ---- TCustomControl ----
TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() {
  // Owned components are destroyed while the canvas still exists.
  Destroying();
  DestroyComponents();
  FCanvas->Release();
}

void TCustomControl::PaintWindow(HDC DC) {
  // The base fills the background before Paint draws over it.
  TWinControl::PaintWindow(DC);
  FCanvas->SetFont(GetFont());
  FCanvas->GetBrush()->SetColor(GetColor());
  try {
    Paint();
  } catch (...) {
    FCanvas->Release();
    throw;
  }
  FCanvas->Release();
}

// ---- form look-up ----
TCustomForm* GetParentForm(const TControl* Control) {
  if (!Control) return nullptr;
  const TControl* C = Control;
  while (C->GetParent()) C = C->GetParent();
  // Only a top control that is a form counts: a control on a panel that is on no form gives
  // nullptr.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(C));
}

TCustomForm* ValidParentForm(const TControl* Control) {
  TCustomForm* F = GetParentForm(Control);
  // The message names the control, e.g. "Control 'Edit1' has no parent window".
  if (!F) throw EInvalidOperation("Control '" + (Control ? Control->GetName() : std::string()) + "' has no parent window");
  return F;
}

}  // namespace vcl
