/*
 * Lays out and runs a composite field control: one inner edit at the left and one or two speed
 * buttons at its right, inside a borderless panel. The constructor only records the shape; a
 * derived constructor's AutoInitialize calls PlaceEdit, which has to come first because MakeButton
 * places each button by the edit's size and most forwarders dereference FEdit without a check.
 * Afterwards the inner edit's change and key notifications come back through DoChange and
 * EditKeyDown, the stored options are compared here and forwarded, and the destructor frees the
 * children through AutoDestroy.
 */
#include "db_rt/ZYMQIXDbBtnFrame.h"

#include <algorithm>

#include "rt/ZYMQIXSettings.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/Messages.h"

namespace zymqix {

using namespace vcl;

VCL_REGISTER_CLASS(TZYMDbBtnFrame, TZYMCustomBtnPanel) {}

// FNullStr starts as ZYMNullStr, the value IsNullStrStored does not stream.
TZYMDbBtnFrame::TZYMDbBtnFrame(TComponent* AOwner, TShape Shape)
    : TZYMCustomBtnPanel(AOwner), FShape(Shape), FNullStr(ZYMNullStr) {}

// Runs before the panel base's destructor, so the children are freed while the frame's own members
// still exist.
TZYMDbBtnFrame::~TZYMDbBtnFrame() { AutoDestroy(); }

void TZYMDbBtnFrame::PlaceEdit(TZYMDbCustomEdit* Edit, int PanelWidth, int EditWidth,
                               std::optional<TAlignment> Align) {
  // FEdit is set before MakeButton, which reads the edit's width and height.
  FEdit = Edit;
  Edit->SetParent(this);
  // The edit takes the left EditWidth pixels at full frame height; the button edit's 71 of 92
  // leaves 92 - 71 = 21, exactly one SingleBtnWidth button.
  Edit->SetBounds(0, 0, EditWidth, FrameHeight);
  if (Align) Edit->SetAlignment(*Align);
  // Read back from the edit rather than from Align, so with no Align given the stored alignment
  // matches what the edit already has.
  FAlignment = Edit->GetAlignment();
  Edit->SetTabOrder(0);
  // These hooks replace any OnChange and OnKeyDown the edit had; the composite's own events are
  // raised from them instead.
  Edit->SetOnChange([this](TObject* Sender) { DoChange(Sender); });
  Edit->SetOnKeyDown([this](TObject* Sender, Word& Key, TShiftState Shift) { EditKeyDown(Sender, Key, Shift); });
  FBtn = MakeButton(0);
  // Only the spin shape gets a second button; FDownBtn otherwise stays null, which EachButton and
  // Resize check.
  if (FShape == TShape::Spin) FDownBtn = MakeButton(1);
  SetBounds(GetLeft(), GetTop(), PanelWidth, FrameHeight);
  SetCaption(" ");
  SetBevelOuter(bvNone);
  // The base class's SetTabStop, named directly: the frame's own SetTabStop would store FTabStop
  // and forward it to the inner edit, whereas this only keeps the panel itself out of the tab
  // order.
  TZYMCustomBtnPanel::SetTabStop(false);
}

TSpeedButton* TZYMDbBtnFrame::MakeButton(int Index) {
  auto* B = FShape == TShape::Spin ? new TZYMSpeedBtn(this) : new TSpeedButton(this);
  B->SetParent(this);
  const int Left = FEdit->GetWidth();
  if (FShape == TShape::Spin) {
    // The up button takes the odd pixel: with FrameHeight 21 it is 21 - 10 = 11 high at top 0, and
    // the down button is 10 high at top 11.
    const int UpHeight = FrameHeight - FrameHeight / 2;
    if (Index == 0) B->SetBounds(Left, 0, SpinBtnWidth, UpHeight);
    else B->SetBounds(Left, UpHeight, SpinBtnWidth, FrameHeight / 2);
    // Spin buttons repeat while held; no OnClick is hooked for them here.
    B->SetAutoRepeat(true);
  } else {
    // The single button is as tall as the edit, and its click goes to the virtual ClassBtnClick.
    B->SetBounds(Left, 0, SingleBtnWidth, FEdit->GetHeight());
    B->SetFlat(true);
    B->SetOnClick([this](TObject* Sender) { ClassBtnClick(Sender); });
  }
  return B;
}

void TZYMDbBtnFrame::AutoDestroy() {
  // Cleared before each free: nothing reached while a child goes may find it half-gone.
  if (TZYMDbCustomEdit* E = FEdit) {
    // Dropping FRunChange with FEdit matters because RunEditChange tests both; a second
    // AutoDestroy finds only nulls and frees nothing.
    FEdit = nullptr;
    FRunChange = nullptr;
    delete E;
  }
  if (TSpeedButton* B = FBtn) {
    FBtn = nullptr;
    delete B;
  }
  if (TSpeedButton* B = FDownBtn) {
    FDownBtn = nullptr;
    delete B;
  }
}

// ---- layout and life cycle ----

void TZYMDbBtnFrame::Resize() {
  // Before PlaceEdit, or after AutoDestroy, there is nothing to lay out; the base Resize still
  // runs.
  if (FEdit) {
    const TRect R = GetClientRect();
    const int W = R.Right - R.Left, H = R.Bottom - R.Top;
    const int BtnWidth = FShape == TShape::Spin ? SpinBtnWidth : SingleBtnWidth;
    // The edit takes all but the button column: a client width of 92 with one button gives 92 - 21
    // = 71.
    FEdit->SetBounds(FEdit->GetLeft(), FEdit->GetTop(), W - BtnWidth, H);
    if (FShape == TShape::Spin && FBtn && FDownBtn) {
      // The same split as MakeButton: a height of 21 gives a down button of 10 below an up button
      // of 11.
      const int DownHeight = H / 2;
      FBtn->SetBounds(FEdit->GetWidth(), 0, FBtn->GetWidth(), H - DownHeight);
      FDownBtn->SetBounds(FEdit->GetWidth(), H - DownHeight, FDownBtn->GetWidth(), DownHeight);
    } else if (FBtn) {
      // Keeps the button's top and width and stretches it to the full client height.
      FBtn->SetBounds(FEdit->GetWidth(), FBtn->GetTop(), FBtn->GetWidth(), H);
    }
  }
  TZYMCustomBtnPanel::Resize();
}

void TZYMDbBtnFrame::Loaded() {
  TZYMCustomBtnPanel::Loaded();
  // Lays the children out again once streamed Width and Height are in place.
  Resize();
}

void TZYMDbBtnFrame::DoFontChange() {
  // Only the one-button shape follows the edit's height; the spin shape keeps its own.
  if (FShape == TShape::OneButton && FEdit) SetHeight(FEdit->GetHeight());
}

void TZYMDbBtnFrame::DoEnter() {
  // Focus given to the panel passes on to the inner edit whenever that edit can take it.
  if (FEdit && FEdit->CanFocus()) FEdit->SetFocus();
  TZYMCustomBtnPanel::DoEnter();
}

// ---- notifications from the inner edit ----

void TZYMDbBtnFrame::DoChange(TObject*) {
  // The Sender is replaced, so the handler sees the composite rather than its inner edit.
  if (FOnChange) FOnChange(this);
}

void TZYMDbBtnFrame::EditKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
  // While read-only a key reaches nothing: not OnKeyDown, ClassKeyDown or the Alt+Down action. Key
  // is passed by reference, so OnKeyDown may change it before ClassKeyDown and the Alt+Down test
  // see it.
  if (GetReadOnly()) return;
  if (auto Handler = GetOnKeyDown()) Handler(Sender, Key, Shift);
  ClassKeyDown(Key, Shift);
  // Alt+Down counts as a button press only in the one-button shape, with the inner edit as Sender.
  if (FShape == TShape::OneButton && Key == VK_DOWN && Shift.Contains(ssAlt)) ClassBtnClick(Sender);
}

// ---- the one-button shape's pop-up ----

TPoint TZYMDbBtnFrame::PopupPos(int PopupWidth, int PopupHeight) const {
  TPoint P = Point(GetLeft(), GetTop() + GetHeight());
  // Converted through the parent, else through an owner that is a control; with neither, the point
  // stays in the coordinates it had.
  if (TWinControl* Parent = GetParent()) P = Parent->ClientToScreen(P);
  else if (auto* OwnerCtl = dynamic_cast<TControl*>(GetOwner())) P = OwnerCtl->ClientToScreen(P);
  const int ScreenW = Screen()->GetWidth(), ScreenH = Screen()->GetHeight();
  // With a screen 768 high, the control's bottom at 700 and a pop-up of 200: 900 > 768, so Y moves
  // up by the control's height plus 200 and the pop-up opens above.
  if (ScreenH < P.Y + PopupHeight) P.Y -= GetHeight() + PopupHeight;
  // Pulled left so its right edge meets the screen's; the clamps below then keep both coordinates
  // at 0 or more.
  if (ScreenW < P.X + PopupWidth) P.X = ScreenW - PopupWidth;
  P.X = std::max(P.X, 0);
  P.Y = std::max(P.Y, 0);
  return P;
}

void TZYMDbBtnFrame::EditDataSet() {
  TDataSource* S = GetDataSource();
  // An unbound composite returns quietly instead of raising.
  if (!S || !S->GetDataSet()) return;
  S->GetDataSet()->Edit();
}

TZYMDbBtnFrame::TBtnHold::TBtnHold(TZYMDbBtnFrame& Frame) : FFrame(Frame), FWatch(&Frame) {
  // FWatch is set up before the button goes off, so the destructor can tell whether the frame was
  // freed meanwhile.
  if (FFrame.FBtn) FFrame.FBtn->SetEnabled(false);
}

TZYMDbBtnFrame::TBtnHold::~TBtnHold() {
  // Once the frame is freed, FFrame refers to a destroyed object, so nothing may be touched.
  if (FWatch.Freed()) return;
  // The button's earlier state is not restored; it follows the current enabled and read-only rule.
  if (FFrame.FBtn) FFrame.FBtn->SetEnabled(FFrame.GetEnabled() && !FFrame.GetReadOnly());
}

bool TZYMDbBtnFrame::FrameKeyPress(char& Key) {
  // OnKeyPress sees the key first, with the inner edit as Sender, and may change it or set it to
  // zero.
  if (auto Handler = GetOnKeyPress()) Handler(FEdit, Key);
  // Codes below 32 are control keys such as backspace, enter and escape, which still pass when the
  // editor is disabled; the cast keeps characters above 127 from comparing as negative.
  if (!FEditorEnabled && static_cast<unsigned char>(Key) >= 32) Key = '\0';
  // False makes the inner edit skip its whole KeyPress, so a dropped key never starts edit state.
  return Key != '\0';
}

// ---- binding ----

TDataSource* TZYMDbBtnFrame::GetDataSource() const { return FEdit ? FEdit->GetDataSource() : nullptr; }
void TZYMDbBtnFrame::SetDataSource(TDataSource* Value) {
  if (FEdit) FEdit->SetDataSource(Value);
}
std::string TZYMDbBtnFrame::GetDataField() const { return FEdit ? FEdit->GetDataField() : std::string(); }
void TZYMDbBtnFrame::SetDataField(const std::string& Value) {
  if (FEdit) FEdit->SetDataField(Value);
}
// Each binding accessor answers null or empty while there is no inner edit.
TField* TZYMDbBtnFrame::GetField() const { return FEdit ? FEdit->GetField() : nullptr; }

// ---- stored and forwarded ----

void TZYMDbBtnFrame::SetReadOnly(bool Value) {
  // Each stored option follows one pattern: return on an equal value, store, then forward. The
  // forward dereferences FEdit unchecked, so these setters need PlaceEdit to have run.
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  FEdit->SetReadOnly(Value);
  // Only the one-button shape turns its button off for read-only; spin buttons are left as they
  // are.
  if (FShape == TShape::OneButton && FBtn) FBtn->SetEnabled(!Value);
}
void TZYMDbBtnFrame::SetTabStop(bool Value) {
  if (Value == FTabStop) return;
  FTabStop = Value;
  FEdit->SetTabStop(Value);
}
void TZYMDbBtnFrame::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  FEdit->SetAlignment(Value);
}
void TZYMDbBtnFrame::SetAllowKbdNull(bool Value) {
  if (Value == FAllowKbdNull) return;
  FAllowKbdNull = Value;
  FEdit->SetAllowKbdNull(Value);
}
void TZYMDbBtnFrame::SetBlankWhenNull(bool Value) {
  if (Value == FBlankWhenNull) return;
  FBlankWhenNull = Value;
  FEdit->SetBlankWhenNull(Value);
}
void TZYMDbBtnFrame::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  // Forwarded through a virtual whose default does nothing, since not every inner edit has this
  // option.
  ForwardBlankWhenZero(Value);
}
void TZYMDbBtnFrame::SetNullStr(const std::string& Value) {
  if (Value == FNullStr) return;
  FNullStr = Value;
  FEdit->SetNullStr(Value);
}
// A NullStr left at ZYMNullStr is not streamed, and neither is any NullStr while BlankWhenNull is
// set.
bool TZYMDbBtnFrame::IsNullStrStored() const { return FNullStr != ZYMNullStr && !FBlankWhenNull; }
void TZYMDbBtnFrame::SetFlatEdit(bool Value) {
  if (Value == FFlatEdit) return;
  FFlatEdit = Value;
  FEdit->SetFlat(Value);
}
bool TZYMDbBtnFrame::GetNull() const { return FEdit && FEdit->GetIsNull(); }
void TZYMDbBtnFrame::SetNull(bool Value) {
  // The inner edit's own state: a null entered there, or left by typing, is seen here.
  if (Value == GetNull()) return;
  FEdit->SetNull(Value);
}
int TZYMDbBtnFrame::GetMaxLength() const { return FEdit->GetMaxLength(); }
void TZYMDbBtnFrame::SetMaxLength(int Value) {
  // The cast picks TZYMDbBaseEdit's own SetMaxLength where the inner edit is one; other edits get
  // the general one.
  if (auto* B = dynamic_cast<TZYMDbBaseEdit*>(FEdit)) B->SetMaxLength(Value);
  else FEdit->SetMaxLength(Value);
}
bool TZYMDbBtnFrame::GetFlatBtn() const { return FBtn && FBtn->GetFlat(); }
void TZYMDbBtnFrame::SetFlatBtn(bool Value) {
  EachButton([Value](TSpeedButton* B) { B->SetFlat(Value); });
}

bool TZYMDbBtnFrame::GetEnabled() const {
  // The spin shape reads the state from its up button and the one-button shape from the edit; the
  // panel's own state answers only when that child is missing.
  if (FShape == TShape::Spin) return FBtn ? FBtn->GetEnabled() : TZYMCustomBtnPanel::GetEnabled();
  return FEdit ? FEdit->GetEnabled() : TZYMCustomBtnPanel::GetEnabled();
}
void TZYMDbBtnFrame::SetEnabled(bool Value) {
  // Children first, then the read-only override, then CM_ENABLEDCHANGED, so listeners see the
  // final state; the panel's own Enabled is not written here.
  EachButton([Value](TSpeedButton* B) { B->SetEnabled(Value); });
  if (FEdit) FEdit->SetEnabled(Value);
  // A read-only one-button composite keeps its button off whatever the enabled state.
  if (FShape == TShape::OneButton && GetReadOnly() && FBtn) FBtn->SetEnabled(false);
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

// ---- slots ----

int TZYMDbBtnFrame::GetSelLength() const { return FEdit->GetSelLength(); }
int TZYMDbBtnFrame::GetSelStart() const { return FEdit->GetSelStart(); }
void TZYMDbBtnFrame::SetSelLength(int Value) { FEdit->SetSelLength(Value); }
void TZYMDbBtnFrame::SetSelStart(int Value) { FEdit->SetSelStart(Value); }
std::string TZYMDbBtnFrame::GetSelText() const { return FEdit->GetSelText(); }
void TZYMDbBtnFrame::SetSelText(const std::string& Value) { FEdit->SetSelText(Value); }
bool TZYMDbBtnFrame::GetModified() const { return FEdit->GetModified(); }
void TZYMDbBtnFrame::SetModified(bool Value) { FEdit->SetModified(Value); }
std::string TZYMDbBtnFrame::GetText() {
  // A TZYMDbBaseEdit answers its StrValue rather than the displayed text.
  if (auto* B = dynamic_cast<TZYMDbBaseEdit*>(FEdit)) return B->GetStrValue();
  return FEdit->GetText();
}
void TZYMDbBtnFrame::SetText(const std::string& Value) {
  if (auto* B = dynamic_cast<TZYMDbBaseEdit*>(FEdit)) B->SetStrValue(Value);
  else FEdit->SetText(Value);
}
TColor TZYMDbBtnFrame::GetColorFontNeg() const {
  // An edit without sign colours answers the defaults, and the setters below ignore writes for it.
  if (TZYMDbBaseEdit* B = SignedEdit()) return B->GetColorFontNeg();
  return TZYMDbBaseEdit::DefaultColorFontNeg;
}
TColor TZYMDbBtnFrame::GetColorFontPos() const {
  if (TZYMDbBaseEdit* B = SignedEdit()) return B->GetColorFontPos();
  return TZYMDbBaseEdit::DefaultColorFontPos;
}
void TZYMDbBtnFrame::SetColorFontNeg(TColor Value) {
  if (TZYMDbBaseEdit* B = SignedEdit()) B->SetColorFontNeg(Value);
}
void TZYMDbBtnFrame::SetColorFontPos(TColor Value) {
  if (TZYMDbBaseEdit* B = SignedEdit()) B->SetColorFontPos(Value);
}
TColor TZYMDbBtnFrame::GetColorFocus() const { return FEdit->GetColorFocus(); }
TColor TZYMDbBtnFrame::GetColorRO() const { return FEdit->GetColorRO(); }
TColor TZYMDbBtnFrame::GetColorRW() const { return FEdit->GetColorRW(); }
TColor TZYMDbBtnFrame::GetColorBorderFocus() const { return FEdit->GetColorBorderFocus(); }
TColor TZYMDbBtnFrame::GetColorBorderUnfocus() const { return FEdit->GetColorBorderUnfocus(); }
TColor TZYMDbBtnFrame::GetColorDisabled() const { return FEdit->GetColorDisabled(); }
void TZYMDbBtnFrame::SetColorFocus(TColor Value) { FEdit->SetColorFocus(Value); }
void TZYMDbBtnFrame::SetColorRO(TColor Value) { FEdit->SetColorRO(Value); }
void TZYMDbBtnFrame::SetColorRW(TColor Value) { FEdit->SetColorRW(Value); }
void TZYMDbBtnFrame::SetColorBorderFocus(TColor Value) { FEdit->SetColorBorderFocus(Value); }
void TZYMDbBtnFrame::SetColorBorderUnfocus(TColor Value) { FEdit->SetColorBorderUnfocus(Value); }
void TZYMDbBtnFrame::SetColorDisabled(TColor Value) { FEdit->SetColorDisabled(Value); }
bool TZYMDbBtnFrame::GetColor_Defaults() const { return FEdit->GetColor_Defaults(); }
void TZYMDbBtnFrame::SetColor_Defaults(bool Value) { FEdit->SetColor_Defaults(Value); }
void TZYMDbBtnFrame::Clear() { FEdit->Clear(); }
void TZYMDbBtnFrame::ClearSelection() { FEdit->ClearSelection(); }
void TZYMDbBtnFrame::CopyToClipboard() { FEdit->CopyToClipboard(); }
void TZYMDbBtnFrame::CutToClipboard() { FEdit->CutToClipboard(); }
void TZYMDbBtnFrame::PasteFromClipboard() { FEdit->PasteFromClipboard(); }
void TZYMDbBtnFrame::Undo() { FEdit->Undo(); }
void TZYMDbBtnFrame::ClearUndo() { FEdit->ClearUndo(); }
int TZYMDbBtnFrame::GetSelTextBuf(char* Buffer, int BufSize) { return FEdit->GetSelTextBuf(Buffer, BufSize); }
void TZYMDbBtnFrame::SelectAll() { FEdit->SelectAll(); }
void TZYMDbBtnFrame::SetSelTextBuf(const char* Buffer) { FEdit->SetSelTextBuf(Buffer); }
bool TZYMDbBtnFrame::ExecuteAction(TBasicAction* Action) { return FEdit->ExecuteAction(Action); }
bool TZYMDbBtnFrame::UpdateAction(TBasicAction* Action) { return FEdit->UpdateAction(Action); }
bool TZYMDbBtnFrame::UseRightToLeftAlignment() const { return FEdit->UseRightToLeftAlignment(); }

// ---- events ----

TNotifyEvent TZYMDbBtnFrame::GetOnClick() const { return FEdit->GetOnClick(); }
void TZYMDbBtnFrame::SetOnClick(TNotifyEvent Value) {
  // Set on both the edit and the panel so a click on either raises it; the getter reads the
  // edit's.
  FEdit->SetOnClick(Value);
  TZYMCustomBtnPanel::SetOnClick(std::move(Value));
}
TNotifyEvent TZYMDbBtnFrame::GetOnDblClick() const { return FEdit->GetOnDblClick(); }
void TZYMDbBtnFrame::SetOnDblClick(TNotifyEvent Value) {
  FEdit->SetOnDblClick(Value);
  TZYMCustomBtnPanel::SetOnDblClick(std::move(Value));
}
TMouseEvent TZYMDbBtnFrame::GetOnMouseDown() const { return FEdit->GetOnMouseDown(); }
void TZYMDbBtnFrame::SetOnMouseDown(TMouseEvent Value) {
  FEdit->SetOnMouseDown(Value);
  TZYMCustomBtnPanel::SetOnMouseDown(std::move(Value));
}
TMouseEvent TZYMDbBtnFrame::GetOnMouseUp() const { return FEdit->GetOnMouseUp(); }
void TZYMDbBtnFrame::SetOnMouseUp(TMouseEvent Value) {
  FEdit->SetOnMouseUp(Value);
  TZYMCustomBtnPanel::SetOnMouseUp(std::move(Value));
}
TMouseMoveEvent TZYMDbBtnFrame::GetOnMouseMove() const { return FEdit->GetOnMouseMove(); }
void TZYMDbBtnFrame::SetOnMouseMove(TMouseMoveEvent Value) {
  FEdit->SetOnMouseMove(Value);
  // Value is captured by reference and is moved into the panel only after the buttons have copied
  // it; moving first would hand the buttons an empty handler.
  EachButton([&Value](TSpeedButton* B) { B->SetOnMouseMove(Value); });
  TZYMCustomBtnPanel::SetOnMouseMove(std::move(Value));
}
TKeyEvent TZYMDbBtnFrame::GetOnKeyUp() const { return FEdit->GetOnKeyUp(); }
// Only the inner edit raises OnKeyUp; the panel's own is left unset.
void TZYMDbBtnFrame::SetOnKeyUp(TKeyEvent Value) { FEdit->SetOnKeyUp(std::move(Value)); }

}  // namespace zymqix
