#include "db_rt/ZYMQIXDbEdit.h"

#include <exception>
#include <utility>

#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXMsg.h"
#include "rt/ZYMQIXNumConv.h"
#include "vcl/controls/Forms.h"
#include "vcl/core/Host.h"
#include "vcl/controls/Menus.h"
#include "vcl/gdi/Windows.h"

namespace zymqix {

using namespace vcl;

namespace {

/// The framework's edit properties and events that the palette edits publish
/// unchanged, in their published order. The string edit publishes the window's
/// MaxLength; the typed edits publish their own.
template <class T>
void PublishEditProperties(TClassBuilder<T>& b, bool WithMaxLength) {
  b.Property("Align", &T::GetAlign, &T::SetAlign).Default(alNone);
  b.Property("Anchors", &T::GetAnchors, &T::SetAnchors).Default(TAnchors{akLeft, akTop});
  b.Property("AutoSelect", &T::GetAutoSelect, &T::SetAutoSelect).Default(TCustomEdit::DefaultAutoSelect);
  b.Property("BiDiMode", &T::GetBiDiMode, &T::SetBiDiMode).Default(bdLeftToRight);
  b.Property("BorderStyle", &T::GetBorderStyle, &T::SetBorderStyle).Default(bsSingle);
  b.Property("CharCase", &T::GetCharCase, &T::SetCharCase).Default(ecNormal);
  b.Property("Constraints", &T::GetConstraints, &T::SetConstraints);
  b.Property("Ctl3D", &T::GetCtl3D, &T::SetCtl3D).Default(true);
  b.Property("DragCursor", &T::GetDragCursor, &T::SetDragCursor).Default(crDrag).Type("TCursor");
  b.Property("DragKind", &T::GetDragKind, &T::SetDragKind).Default(dkDrag);
  b.Property("DragMode", &T::GetDragMode, &T::SetDragMode).Default(dmManual);
  b.Property("Enabled", &T::GetEnabled, &T::SetEnabled).Default(true);
  b.Property("HideSelection", &T::GetHideSelection, &T::SetHideSelection).Default(true);
  b.Property("ImeMode", &T::GetImeMode, &T::SetImeMode).Default(imDontCare);
  b.Property("ImeName", &T::GetImeName, &T::SetImeName).Default(std::string()).Type("TImeName");
  if (WithMaxLength)
    b.Property("MaxLength", &TCustomEdit::GetMaxLength, &TCustomEdit::SetMaxLength)
        .Default(TCustomEdit::DefaultMaxLength);
  b.Property("OEMConvert", &T::GetOEMConvert, &T::SetOEMConvert).Default(false);
  b.Property("ParentBiDiMode", &T::GetParentBiDiMode, &T::SetParentBiDiMode).Default(true);
  b.Property("ParentCtl3D", &T::GetParentCtl3D, &T::SetParentCtl3D).Default(true);
  b.Property("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint).Default(true);
  b.Property("PasswordChar", &T::GetPasswordChar, &T::SetPasswordChar).Default('\0').Type("Char");
  b.Property("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu);
  b.Property("ShowHint", &T::GetShowHint, &T::SetShowHint).Stored(&TControl::IsShowHintStored);
  b.Property("TabOrder", &T::GetTabOrder, &T::SetTabOrder).Default(-1);
  b.Property("TabStop", &T::GetTabStop, &T::SetTabStop).Default(true);
  b.Property("Visible", &T::GetVisible, &T::SetVisible).Default(true);
  b.Event("OnChange", &T::GetOnChange, &T::SetOnChange);
  b.Event("OnClick", &T::GetOnClick, &T::SetOnClick);
  b.Event("OnDblClick", &T::GetOnDblClick, &T::SetOnDblClick);
  b.Event("OnDragDrop", &T::GetOnDragDrop, &T::SetOnDragDrop);
  b.Event("OnDragOver", &T::GetOnDragOver, &T::SetOnDragOver);
  b.Event("OnEndDock", &T::GetOnEndDock, &T::SetOnEndDock);
  b.Event("OnEndDrag", &T::GetOnEndDrag, &T::SetOnEndDrag);
  b.Event("OnKeyDown", &T::GetOnKeyDown, &T::SetOnKeyDown);
  b.Event("OnKeyPress", &T::GetOnKeyPress, &T::SetOnKeyPress);
  b.Event("OnKeyUp", &T::GetOnKeyUp, &T::SetOnKeyUp);
  b.Event("OnMouseDown", &T::GetOnMouseDown, &T::SetOnMouseDown);
  b.Event("OnMouseMove", &T::GetOnMouseMove, &T::SetOnMouseMove);
  b.Event("OnMouseUp", &T::GetOnMouseUp, &T::SetOnMouseUp);
  b.Event("OnStartDock", &T::GetOnStartDock, &T::SetOnStartDock);
  b.Event("OnStartDrag", &T::GetOnStartDrag, &T::SetOnStartDrag);
}

}  // namespace

VCL_REGISTER_CLASS(TZYMDbCustomEdit, TCustomEdit) {
  using T = TZYMDbCustomEdit;
  b.Property("Flat", &T::GetFlat, &T::SetFlat).Default(T::DefaultFlat);
  b.Property("FlatBorder", &T::GetFlatBorder, &T::SetFlatBorder).Default(T::DefaultFlatBorder);
  b.Property("NumPadDecimal", &T::GetNumPadDecimal, &T::SetNumPadDecimal).Default(T::DefaultNumPadDecimal);
  b.Property("AllowKbdNull", &T::GetAllowKbdNull, &T::SetAllowKbdNull).Default(T::DefaultAllowKbdNull);
  b.Property("Alignment", &T::GetAlignment, &T::SetAlignment).Default(T::DefaultAlignment);
  b.Property("BlankWhenNull", &T::GetBlankWhenNull, &T::SetBlankWhenNull).Default(T::DefaultBlankWhenNull);
  b.Property("Color_Defaults", &T::GetColor_Defaults, &T::SetColor_Defaults)
      .Default(T::DefaultColorDefaults)
      .Stored(false);
  b.Property("ColorBorderFocus", &T::GetColorBorderFocus, &T::SetColorBorderFocus)
      .Default(T::DefaultColorBorderFocus)
      .Type("TColor");
  b.Property("ColorBorderUnfocus", &T::GetColorBorderUnfocus, &T::SetColorBorderUnfocus)
      .Default(T::DefaultColorBorderUnfocus)
      .Type("TColor");
  b.Property("ColorDisabled", &T::GetColorDisabled, &T::SetColorDisabled)
      .Default(T::DefaultColorDisabled)
      .Type("TColor");
  b.Property("ColorFocus", &T::GetColorFocus, &T::SetColorFocus).Default(T::DefaultColorFocus).Type("TColor");
  b.Property("ColorRO", &T::GetColorRO, &T::SetColorRO).Default(T::DefaultColorRO).Type("TColor");
  b.Property("ColorRW", &T::GetColorRW, &T::SetColorRW).Default(T::DefaultColorRW).Type("TColor");
  b.Property("DataField", &T::GetDataField, &T::SetDataField).Default(std::string());
  b.Property("DataSource", &T::GetDataSource, &T::SetDataSource);
  b.Property("NullStr", &T::GetNullStr, &T::SetNullStr).Stored(&T::IsNullStrStored);
  b.Property("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(T::DefaultReadOnly);
  b.Property("Version", &T::GetVersion, &T::SetVersion).Stored(false);
  b.Event("OnEnter", &T::GetOnEnter, &T::SetOnEnter);
  b.Event("OnExit", &T::GetOnExit, &T::SetOnExit);
  b.Event("OnNull", &T::GetOnNull, &T::SetOnNull);
  b.Event("OnMouseEnter", &T::GetOnMouseEnter, &T::SetOnMouseEnter);
  b.Event("OnMouseExit", &T::GetOnMouseExit, &T::SetOnMouseExit);
  b.Property("AutoSize", &T::GetAutoSize, &T::SetAutoSize).Default(TCustomEdit::DefaultAutoSize);
  b.Property("Font", &T::GetFont, &T::SetFont).Stored(&TControl::IsFontStored);
  b.Property("ParentFont", &T::GetParentFont, &T::SetParentFont).Default(true);
}

VCL_REGISTER_CLASS(TZYMQIXDbEdit, TZYMDbCustomEdit) {
  using T = TZYMQIXDbEdit;
  b.Property("TrimTrailing", &T::GetTrimTrailing, &T::SetTrimTrailing).Default(T::DefaultTrimTrailing);
  b.Property("TrimLeading", &T::GetTrimLeading, &T::SetTrimLeading).Default(T::DefaultTrimLeading);
  b.Property("ProperAdjust", &T::GetProperAdjust, &T::SetProperAdjust).Default(T::DefaultProperAdjust);
  PublishEditProperties(b, true);
}

VCL_REGISTER_CLASS(TZYMDbBaseEdit, TZYMDbCustomEdit) {
  using T = TZYMDbBaseEdit;
  b.Property("BoundsEnabled", &T::GetBoundsEnabled, &T::SetBoundsEnabled).Default(T::DefaultBoundsEnabled);
  b.Property("MaxLength", &T::GetMaxLength, &T::SetMaxLength);
  b.Event("OnBoundsError", &T::GetOnBoundsError, &T::SetOnBoundsError);
  b.Event("OnExitStart", &T::GetOnExitStart, &T::SetOnExitStart);
  PublishEditProperties(b, false);
}

// ---------------------------------------------------------------- TZYMDbCustomEdit

namespace {

// Control characters as KeyPress sees them.
constexpr char KeyBackspace = '\x08';
constexpr char KeyCtrlN = '\x0E';
constexpr char KeyCtrlV = '\x16';
constexpr char KeyCtrlX = '\x18';
constexpr char KeyEnter = '\r';
constexpr char KeyEscape = '\x1B';

/// Whether the window's editing of Key changes the text (a printable
/// character, Backspace, or the paste and cut shortcuts).
bool EditsText(char Key) {
  const auto U = static_cast<unsigned char>(Key);
  return U >= 32 || Key == KeyBackspace || Key == KeyCtrlV || Key == KeyCtrlX;
}

}  // namespace

TZYMDbCustomEdit::TZYMDbCustomEdit(TComponent* AOwner)
    : TCustomEdit(AOwner),
      // Virtual calls: the most derived step runs.
      FBinding(*this, {[this] { DataChange(); }, [this] { EditingChange(); }, [this] { WriteFieldValue(); },
                       [this] { ActiveChange(); }}),
      FColors(*this, {[this] { return GetReadOnly(); }, [this] { return FFocused; }, [this] { SetColors2Defaults(); }}),
      FDataLink(&FBinding.Link()),
      FNullStr(ZYMNullStr) {
  SetEditReadOnly(true);
  SetControlStyle(GetControlStyle() + TControlStyle{csReplicatable});
  // A descendant's own colour defaults are applied by its constructor: C++ runs
  // this class's override here.
  SetColors2Defaults();
  UpdateColors();
}

TZYMDbCustomEdit::~TZYMDbCustomEdit() { Destroying(); }

// ---- binding ----

void TZYMDbCustomEdit::SetDataField(const std::string& Value) {
  if (!IsDesigning()) ResetMaxLength();
  FBinding.SetDataField(Value);
}

void TZYMDbCustomEdit::ResetMaxLength() {
  TDataSource* DS = GetDataSource();
  if (TCustomEdit::GetMaxLength() <= 0 || !DS || !DS->GetDataSet()) return;
  TField* F = DS->GetDataSet()->FindField(GetDataField());
  if (F && (F->GetDataType() == ftString || F->GetDataType() == ftWideString) &&
      F->GetSize() == TCustomEdit::GetMaxLength())
    TCustomEdit::SetMaxLength(0);
}

void TZYMDbCustomEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomEdit::Notification(AComponent, Operation);
  FBinding.Notification(AComponent, Operation);
}

void TZYMDbCustomEdit::Loaded() {
  TCustomEdit::Loaded();
  ResetMaxLength();
  if (IsDesigning()) DataChange();
  UpdateColors();
}

// ---- data link events ----

void TZYMDbCustomEdit::DataChange() {
  TField* F = GetField();
  if (!F) {
    SetText(NoFieldText());
    return;
  }
  FIsNull = F->IsNull();
  if (!FIsNull) SetText(FFocused && FDataLink->CanModify() ? F->GetText() : F->GetDisplayText());
  DisplayText();
}

void TZYMDbCustomEdit::EditingChange() { SetEditReadOnly(!FDataLink->GetEditing()); }

void TZYMDbCustomEdit::UpdateData() {
  if (TField* F = GetField()) F->SetText(GetText());
}

void TZYMDbCustomEdit::ActiveChange() { ResetMaxLength(); }

void TZYMDbCustomEdit::WriteFieldValue() {
  TField* F = GetField();
  if (!F) return;
  if (!FIsNull) {
    if (FFocused && !InExit()) CheckTextBeforeWrite();
    UpdateData();
    return;
  }
  // The control shows null: whatever text or value it held before Ctrl+N was
  // taken back by the user and must not reach the field.
  if (!F->IsNull()) F->Clear();
}

// ---- null ----

void TZYMDbCustomEdit::SetNull(bool Value) {
  TField* F = GetField();
  if (Value && F && F->GetRequired()) Value = false;
  if (Value == FIsNull) return;
  FIsNull = Value;
  if (FIsNull && F) {
    try {
      if (!F->IsNull()) {
        FDataLink->Edit();
        F->Clear();
      }
    } catch (const std::exception&) {
      // The control shows null all the same; the commit on leaving clears the field.
    }
    // Entering edit state re-reads the record, which took the flag from the
    // field; when clearing it failed the field still holds its value.
    FIsNull = true;
  }
  // Shown first: setting the text clears the window's modified flag.
  DisplayText();
  if (!GetReadOnly()) SetModified(true);
}

void TZYMDbCustomEdit::DisplayText() {
  if (FIsNull) SetText(FBlankWhenNull ? std::string() : FNullStr);
}

void TZYMDbCustomEdit::SetNullStr(const std::string& Value) {
  if (Value == FNullStr) return;
  FNullStr = Value;
  detail::TZYMValueRule::Refresh(*this);
}

bool TZYMDbCustomEdit::IsNullStrStored() const { return FNullStr != ZYMNullStr && !FBlankWhenNull; }

void TZYMDbCustomEdit::SetBlankWhenNull(bool Value) {
  if (Value == FBlankWhenNull) return;
  FBlankWhenNull = Value;
  detail::TZYMValueRule::Refresh(*this);
}

// ---- keys ----

void TZYMDbCustomEdit::SendToParentForm(Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  // A control outside any form has no dialog window to move the focus in.
  if (TCustomForm* F = GetParentForm(this)) SendMessage(F->GetHandle(), Msg, WParam, LParam);
}

void TZYMDbCustomEdit::KeyPress(char& Key) {
  if (!HandleShortcutKey(Key)) FilterAcceptedKey(Key);
  TCustomEdit::KeyPress(Key);
  AfterWindowKey(Key);
}

/// Enter as Tab, Escape as Undo and Ctrl+N as null, each under its setting;
/// answers whether Key was one of them (it is swallowed then).
bool TZYMDbCustomEdit::HandleShortcutKey(char& Key) {
  if (Key == KeyEnter && ZYMEnterAsTab) {
    Key = '\0';
    SendToParentForm(WM_NEXTDLGCTL, 0, 0);
    return true;
  }
  if (Key == KeyEscape && ZYMESCAsUndo) {
    Key = '\0';
    // Undoing nothing changes no text, so it asks the link for nothing.
    if (CanUndo()) Undo();
    return true;
  }
  if (Key == KeyCtrlN && FAllowKbdNull) {
    // A read-only control changes no data from the keyboard: while its field
    // still holds a value it drops the request (as a required field does), and
    // OnNull still hears the key; a field that is null already is only shown so.
    if (!GetReadOnly() || !GetField() || GetField()->IsNull()) SetNull(true);
    if (FOnNull) FOnNull(this);
    Key = '\0';
    return true;
  }
  return false;
}

/// A printable character outside the accepted set is refused with a beep; an
/// accepted one typed over null replaces the whole null text.
void TZYMDbCustomEdit::FilterAcceptedKey(char& Key) {
  const auto U = static_cast<unsigned char>(Key);
  if (FAllowedChars.Empty() || (U >= 32 && !FAllowedChars.Contains(Key))) {
    Key = '\0';
    MessageBeep(0);
    return;
  }
  if (FAllowedChars.Contains(Key) && FIsNull) {
    FDataLink->Edit();
    SetNull(false);
    SelectAll();
    SetModified(true);
  }
}

/// After the window's handling: a key that edits the text asks for edit state
/// and marks the control modified; Escape (when not taken as Undo) reads the
/// field back and selects it.
void TZYMDbCustomEdit::AfterWindowKey(char& Key) {
  if (EditsText(Key)) {
    FDataLink->Edit();
    SetModified(true);
  } else if (Key == KeyEscape) {
    FDataLink->Reset();
    SelectAll();
    Key = '\0';
  }
}

void TZYMDbCustomEdit::KeyDown(Word& Key, TShiftState Shift) {
  const bool NoShift = Shift.Empty();
  if (NoShift && Key == VK_DELETE) {
    if (GetReadOnly()) Key = 0;
    else FDataLink->Edit();
  }
  if (NoShift && Key == VK_DECIMAL && FNumPadDecimal) FNumPadDecimalPending = true;
  if (Shift == TShiftState{ssShift} && Key == VK_INSERT) {
    if (GetReadOnly()) Key = 0;
    else FDataLink->Edit();
  }
  if (ZYMArrowsAsTab && NoShift) {
    if (Key == VK_UP) {
      Key = 0;
      SendToParentForm(WM_NEXTDLGCTL, 1, 0);
    } else if (Key == VK_DOWN) {
      Key = 0;
      SendToParentForm(WM_NEXTDLGCTL, 0, 0);
    }
  }
  TCustomEdit::KeyDown(Key, Shift);
}

// ---- clipboard and undo ----

void TZYMDbCustomEdit::WMPaste(TMessage& Message) {
  if (GetReadOnly()) return;
  FDataLink->Edit();
  FIsNull = false;
  SetModified(true);
  TCustomEdit::WMPaste(Message);
}

void TZYMDbCustomEdit::WMCut(TMessage& Message) {
  if (GetReadOnly()) return;
  FDataLink->Edit();
  TCustomEdit::WMCut(Message);
}

void TZYMDbCustomEdit::WMUndo(TMessage& Message) {
  FDataLink->Edit();
  TCustomEdit::WMUndo(Message);
}

// ---- focus ----

void TZYMDbCustomEdit::CMEnter(TMessage& /*Message*/) {
  // The framework's own enter handling is replaced, not extended.
  SetFocused(true);
  DoEnter();
  if (SysLocale.FarEast && FDataLink->CanModify()) SetEditReadOnly(false);
}

void TZYMDbCustomEdit::DoEnter() {
  SetModified(false);
  if (GetOnEnter()) GetOnEnter()(this);
  UpdateColors();
}

void TZYMDbCustomEdit::SetFocused(bool Value) {
  if (Value == FFocused) return;
  FFocused = Value;
  UpdateColors();
  if (GetAutoSelect()) SelectAll();
}

void TZYMDbCustomEdit::TakeFocusBack() {
  try {
    if (CanFocus()) {
      SetFocus();
      if (InExit()) FExitPhase = TExitPhase::FocusTakenBack;
    }
  } catch (const std::exception&) {
    // The error being reported matters more than where the focus ends.
  }
}

void TZYMDbCustomEdit::CMExit(TMessage& /*Message*/) {
  TZYMSettingGuard Exiting(FExitPhase, TExitPhase::Running);
  DoExitStart();
  // A text not yet written survives the retry's entering edit state, which
  // reads the record into the control again.
  const bool Pending = FDataLink->GetModified();
  const bool WasNull = FIsNull;
  const std::string Text = GetText();
  FBinding.CommitRetryOnce(
      [this] {
        SelectAll();
        TakeFocusBack();
      },
      [&] {
        if (!Pending || FDataLink->GetModified()) return;
        if (WasNull) {
          SetNull(true);
        } else {
          SetNull(false);
          SetText(Text);
        }
        FDataLink->Modified();
      });
  SetFocused(false);
  DoExit();
  // An error handler put the focus back (a conversion or bounds error): the
  // sequence ran to its end, but the control keeps the focus, so it is marked
  // focused again, as entering it would.
  if (FExitPhase == TExitPhase::FocusTakenBack && Focused()) FocusRetained();
}

void TZYMDbCustomEdit::FocusRetained() { SetFocused(true); }

void TZYMDbCustomEdit::DoExit() {
  UpdateColors();
  if (GetOnExit()) GetOnExit()(this);
}

// ---- read-only and other state ----

void TZYMDbCustomEdit::SetReadOnly(bool Value) {
  if (Value == GetReadOnly()) return;
  FBinding.SetReadOnly(Value);
  SetEditReadOnly(Value);
  UpdateColors();
  if (ZYMNoTabStopOnReadOnly) SetTabStop(!Value);
}

void TZYMDbCustomEdit::Change() {
  // A text shown again is no edit: marked modified, the next commit would
  // write a browsed record and so put it into edit state.
  FBinding.NoteEdited();
  TCustomEdit::Change();
}

bool TZYMDbCustomEdit::ExecuteAction(TBasicAction* Action) {
  return TCustomEdit::ExecuteAction(Action) || FDataLink->ExecuteAction(Action);
}

bool TZYMDbCustomEdit::UpdateAction(TBasicAction* Action) {
  return TCustomEdit::UpdateAction(Action) || FDataLink->UpdateAction(Action);
}

bool TZYMDbCustomEdit::UseRightToLeftAlignment() const {
  return DBUseRightToLeftAlignment(const_cast<TZYMDbCustomEdit*>(this), GetField());
}

void TZYMDbCustomEdit::CMGetDataLink(TMessage& Message) { Message.Result = FBinding.DataLinkResult(); }

void TZYMDbCustomEdit::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  RecreateWnd();
}

void TZYMDbCustomEdit::CreateParams(TCreateParams& Params) {
  TCustomEdit::CreateParams(Params);
  static constexpr uint32_t AlignStyle[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
  Params.Style |= ES_MULTILINE | AlignStyle[static_cast<int>(FAlignment)];
  if (GetReadOnly()) Params.Style |= ES_READONLY;
}

// ---- colours and flat border ----

void TZYMDbCustomEdit::SetColors2Defaults() { FColors.LoadGlobals(); }

void TZYMDbCustomEdit::WMNCPaint(TMessage& Message) {
  TCustomEdit::WMNCPaint(Message);
  FColors.NCPainted();
}

void TZYMDbCustomEdit::CMMouseEnter(TMessage& Message) {
  TCustomEdit::CMMouseEnter(Message);
  FColors.MouseEntered();
  if (FOnMouseEnter) FOnMouseEnter(this);
}

void TZYMDbCustomEdit::CMMouseLeave(TMessage& Message) {
  TCustomEdit::CMMouseLeave(Message);
  FColors.MouseLeft();
  if (FOnMouseExit) FOnMouseExit(this);
}

void TZYMDbCustomEdit::CMEnabledChanged(TMessage& Message) {
  TCustomEdit::CMEnabledChanged(Message);
  FColors.EnabledChanged();
}

void TZYMDbCustomEdit::CMFontChanged(TMessage& Message) {
  TCustomEdit::CMFontChanged(Message);
  UpdateColors();
}

// ---------------------------------------------------------------- TZYMQIXDbEdit

TZYMQIXDbEdit::TZYMQIXDbEdit(TComponent* AOwner) : TZYMDbCustomEdit(AOwner) {}

void TZYMQIXDbEdit::UpdateData() {
  std::string S = GetText();
  if (FTrimTrailing) S = TrimRight(S);
  if (FTrimLeading) S = TrimLeft(S);
  if (FProperAdjust) S = ZYMProperStr(S);
  GetField()->SetText(S);
  if (S != GetText()) SetText(S);
}

std::string TZYMQIXDbEdit::TrimmedText() const { return Trim(GetText()); }
std::string TZYMQIXDbEdit::LowerText() const { return AnsiLowerCase(Trim(GetText())); }
std::string TZYMQIXDbEdit::UpperText() const { return AnsiUpperCase(Trim(GetText())); }
std::string TZYMQIXDbEdit::ProperText() const { return ZYMProperStr(Trim(GetText())); }

// ---------------------------------------------------------------- TZYMDbBaseEdit

TZYMDbBaseEdit::TZYMDbBaseEdit(TComponent* AOwner) : TZYMDbCustomEdit(AOwner) {
  // The core's constructor ran the core's SetColors2Defaults; this class's
  // extension would take the font colours from the globals, which the
  // construction leaves at their declared defaults, and redisplay a text that
  // is still empty: nothing of it remains to be done here.
  SetWidth(DefaultWidth);
}

// ---- text and value ----

void TZYMDbBaseEdit::SetStrValue(const std::string& Value) {
  if (Value == FStrValue) return;
  ShowText(Value);
  DisplayText();
}

void TZYMDbBaseEdit::ShowText(const std::string& Value) {
  if (Value == FStrValue) return;
  // Edit state first: entering it re-reads the record, which would otherwise
  // replace the new text. A refresh shows what the field or the value holds
  // already and asks for nothing (a browsed dataset stays in browse state).
  Binding().StoreValue([&] {
    FStrValue = Value;
    // A changed text is converted by Change; an unchanged one here.
    if (GetText() == Value) Convert2Value();
    else SetText(Value);
  });
}

void TZYMDbBaseEdit::ShowWithoutField() {
  FStrValue = NoFieldText();
  SetText(FStrValue);
}

void TZYMDbBaseEdit::DisplayText() {
  if (!FIsNull) {
    ShowText(GetText());
    return;
  }
  // Shown even when the last synchronised text is the null text already: the
  // window may show another since.
  const std::string Shown = GetBlankWhenNull() ? std::string() : GetNullStr();
  SetText(Shown);
  ShowText(Shown);
}

void TZYMDbBaseEdit::Change() {
  if (IsLoading()) return;
  Convert2Value();
  TZYMDbCustomEdit::Change();
}

void TZYMDbBaseEdit::DoEnter() {
  TZYMDbCustomEdit::DoEnter();
  FConvertOK = false;
}

void TZYMDbBaseEdit::DoExit() {
  FConvertOK = true;
  TZYMDbCustomEdit::DoExit();
}

void TZYMDbBaseEdit::FocusRetained() {
  TZYMDbCustomEdit::FocusRetained();
  FConvertOK = false;  // the text shown may still be one that did not convert
}

// ---- exit sequence and bounds ----

void TZYMDbBaseEdit::DoExitStart() {
  const bool WasModified = GetModified();
  bool Valid = true;
  if (FOnExitStart) {
    FOnExitStart(this, FStrValue, Valid);
    // Entering edit state re-reads the record into the control; the handler's
    // text is what the control goes on with.
    const std::string Handed = FStrValue;
    FDataLink->Edit();
    FStrValue = Handed;
    SetText(FStrValue);
  }
  if (!FIgnoreConvertError) {
    if (!ConvertLeaving(Valid)) {
      TakeFocusBack();
      return;
    }
    DisplayText();
    if ((FBoundsEnabled || FYearValidation) && Valid) DoBoundsValidation();
  }
  SetModified(WasModified);
}

bool TZYMDbBaseEdit::ConvertLeaving(bool Strict) {
  try {
    TZYMSettingGuard Converting(FConvertMode, Strict ? TConvertMode::LeavingStrict : TConvertMode::Leaving);
    Convert2Value();
    return true;
  } catch (const std::exception&) {
    if (!FOnConvertError) throw;
    FOnConvertError(this, GetStrValue());
    return false;
  }
}

void TZYMDbBaseEdit::CheckTextBeforeWrite() {
  if (FIgnoreConvertError) return;
  // OnConvertError has told the user; the write stops without a second message.
  if (!ConvertLeaving(true)) throw EAbort("The text could not be converted");
}

void TZYMDbBaseEdit::ReportBoundsError(const std::string& Message) {
  if (FBoundsErrorKind == 0) return;
  if (FOnBoundsError) {
    FOnBoundsError(this, GetStrValue(), FBoundsErrorKind);
    return;
  }
  ErrorMsg(Message);
  TakeFocusBack();
}

std::string TZYMDbBaseEdit::BoundsErrorText(const std::string& LowerBound, const std::string& UpperBound) const {
  if (FBoundsErrorKind == 1) return rsLowerBound + LowerBound;
  return rsUpperBound + UpperBound;
}

// ---- length limit and font colours ----

void TZYMDbBaseEdit::SetMaxLength(int Value) {
  if (Value == GetMaxLength()) return;
  TCustomEdit::SetMaxLength(Value);
  detail::TZYMValueRule::Refresh(*this);
}

void TZYMDbBaseEdit::SetColorFontNeg(TColor Value) {
  if (Value == FColorFontNeg) return;
  Colors().ClearColorDefaults();
  FColorFontNeg = Value;
  detail::TZYMValueRule::Refresh(*this);
}

void TZYMDbBaseEdit::SetColorFontPos(TColor Value) {
  if (Value == FColorFontPos) return;
  Colors().ClearColorDefaults();
  FColorFontPos = Value;
  detail::TZYMValueRule::Refresh(*this);
}

void TZYMDbBaseEdit::SetColors2Defaults() {
  TZYMDbCustomEdit::SetColors2Defaults();
  FColorFontNeg = ZYMNegFontColor;
  FColorFontPos = ZYMPosFontColor;
  detail::TZYMValueRule::Refresh(*this);
}

// ---- field-type guard ----

bool TZYMDbBaseEdit::IsIntegerField(const std::string& FieldName) const {
  return Binding().FieldTypeIn(FieldName, {ftSmallint, ftInteger, ftWord, ftLargeint});
}
bool TZYMDbBaseEdit::IsFloatField(const std::string& FieldName) const {
  return Binding().FieldTypeIn(FieldName, {ftFloat, ftBCD});
}
bool TZYMDbBaseEdit::IsStringField(const std::string& FieldName) const {
  return Binding().FieldTypeIn(FieldName, {ftString, ftFixedChar, ftWideString});
}
bool TZYMDbBaseEdit::IsCurrencyField(const std::string& FieldName) const {
  return Binding().FieldTypeIn(FieldName, {ftFloat, ftCurrency});
}
bool TZYMDbBaseEdit::IsZYMCurrencyField(const std::string& FieldName) const {
  return Binding().FieldTypeIn(FieldName, {ftInteger});
}
bool TZYMDbBaseEdit::IsDateField(const std::string& FieldName) const {
  return Binding().FieldTypeIn(FieldName, {ftDate, ftDateTime});
}
bool TZYMDbBaseEdit::IsTimeField(const std::string& FieldName) const {
  return Binding().FieldTypeIn(FieldName, {ftTime, ftDateTime});
}
bool TZYMDbBaseEdit::IsDateTimeField(const std::string& FieldName) const {
  return Binding().FieldTypeIn(FieldName, {ftDateTime});
}

void TZYMDbBaseEdit::SetCheckedDataField(const std::string& Value, TFieldTypeCheck Accepts, const char* Message) {
  Binding().SetCheckedDataField(Value, [&](const std::string& Name) { return (this->*Accepts)(Name); }, Message);
}

void TZYMDbBaseEdit::CheckActiveFieldType(TFieldTypeCheck Accepts, const char* Message) {
  Binding().CheckActiveFieldType([&](const std::string& Name) { return (this->*Accepts)(Name); }, Message);
}

}  // namespace zymqix
