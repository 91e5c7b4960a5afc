/*
 * Ties a combo box to one field through a TZYMFieldBinding, whose callbacks run DataChange,
 * UpdateData and ActiveChange, and paints focus, read-only and flat states through
 * TZYMStateColors. Each record shown selects its item with SelectQuietly and notes that index in
 * FSavedItemIndex. A pick by the user goes through Click or Change, which ask EditForPick for edit
 * state and then either mark the link modified or put the noted index back. Keys ask EditForKey
 * first and are dropped when the link refuses. CMExit commits through CommitRetryOnce, and
 * TZYMDBComboBox adds a SetText that selects an item as a user pick.
 */
#include "db_rt/ZYMQIXDbComboBox.h"

#include "db_rt/ZYMQIX_RS_DB.h"
#include "rt/ZYMQIXNumConv.h"
#include "vcl/controls/Forms.h"
#include "vcl/gdi/Windows.h"

namespace zymqix {

using namespace vcl;

// Version and Color_Defaults are registered as not stored, so a form file never holds them.
VCL_REGISTER_CLASS(TZYMDbCustomComboBox, TCustomComboBox) {
  using T = TZYMDbCustomComboBox;
  b.Property("Flat", &T::GetFlat, &T::SetFlat).Default(T::DefaultFlat);
  b.Property("FlatBorder", &T::GetFlatBorder, &T::SetFlatBorder).Default(T::DefaultFlatBorder);
  b.Property("ColorFocus", &T::GetColorFocus, &T::SetColorFocus).Default(T::DefaultColorFocus).Type("TColor");
  b.Property("ColorBorderFocus", &T::GetColorBorderFocus, &T::SetColorBorderFocus)
      .Default(T::DefaultColorBorderFocus)
      .Type("TColor");
  b.Property("ColorBorderUnfocus", &T::GetColorBorderUnfocus, &T::SetColorBorderUnfocus)
      .Default(T::DefaultColorBorderUnfocus)
      .Type("TColor");
  b.Property("ColorDisabled", &T::GetColorDisabled, &T::SetColorDisabled)
      .Default(T::DefaultColorDisabled)
      .Type("TColor");
  b.Property("ColorFontHighlight", &T::GetColorFontHighlight, &T::SetColorFontHighlight)
      .Default(T::DefaultColorFontHighlight)
      .Type("TColor");
  b.Property("ColorFontList", &T::GetColorFontList, &T::SetColorFontList)
      .Default(T::DefaultColorFontList)
      .Type("TColor");
  b.Property("ColorHighlight", &T::GetColorHighlight, &T::SetColorHighlight)
      .Default(T::DefaultColorHighlight)
      .Type("TColor");
  b.Property("ColorList", &T::GetColorList, &T::SetColorList).Default(T::DefaultColorList).Type("TColor");
  b.Property("ColorRO", &T::GetColorRO, &T::SetColorRO).Default(T::DefaultColorRO).Type("TColor");
  b.Property("ColorRW", &T::GetColorRW, &T::SetColorRW).Default(T::DefaultColorRW).Type("TColor");
  b.Property("DataField", &T::GetDataField, &T::SetDataField).Default(std::string());
  b.Property("DataSource", &T::GetDataSource, &T::SetDataSource);
  b.Property("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(T::DefaultReadOnly);
  b.Property("Version", &T::GetVersion, &T::SetVersion).Stored(false);
  // No declared default: written whatever its value.
  b.Property("ItemIndexChange", &T::GetItemIndexChange, &T::SetItemIndexChange);
  b.Property("Color_Defaults", &T::GetColor_Defaults, &T::SetColor_Defaults)
      .Default(T::DefaultColorDefaults)
      .Stored(false);
  b.Event("OnEnter", &T::GetOnEnter, &T::SetOnEnter);
  b.Event("OnExit", &T::GetOnExit, &T::SetOnExit);
  b.Event("OnMouseEnter", &T::GetOnMouseEnter, &T::SetOnMouseEnter);
  b.Event("OnMouseExit", &T::GetOnMouseExit, &T::SetOnMouseExit);
}

// The plain combo box publishes the shared set with Items, Sorted and Style (WithItems true).
VCL_REGISTER_CLASS(TZYMDBComboBox, TZYMDbCustomComboBox) { PublishDbComboProperties(b, true); }

namespace {

// Control characters that KeyPress treats apart from printable ones.
constexpr char KeyBackspace = '\x08';
constexpr char KeyCtrlV = '\x16';
constexpr char KeyCtrlX = '\x18';
constexpr char KeyEnter = '\r';
constexpr char KeyEscape = '\x1B';

}  // namespace

// ---------------------------------------------------------------- construction

TZYMDbCustomComboBox::TZYMDbCustomComboBox(TComponent* AOwner)
    : TCustomComboBox(AOwner),
      // Virtual calls: the most derived step runs.
      FBinding(*this, {[this] { DataChange(); }, nullptr, [this] { UpdateData(); }, [this] { ActiveChange(); }}),
      FColors(*this, {[this] { return GetReadOnly(); }, [this] { return FFocused; }, [this] { SetColors2Defaults(); }}),
      FDataLink(&FBinding.Link()) {
  // The lambda reads FButtonWidth on each call, so the width that Resize refreshes later is the
  // one used; the flag is false for csSimple, the style with no drop-down list.
  FColors.SetDropButton([this] { return TZYMDropButton{FButtonWidth, GetStyle() != csSimple}; });
  SetStyle(DefaultStyle);
  SetWidth(DefaultWidth);
  SetItemHeight(DefaultItemHeight);
  // The system's vertical scroll bar width; Resize reads it again.
  FButtonWidth = GetSystemMetrics(SM_CXVSCROLL);
  // The globals are loaded first, so the first UpdateColors paints with them.
  SetColors2Defaults();
  UpdateColors();
}

TZYMDbCustomComboBox::~TZYMDbCustomComboBox() { Destroying(); }

// ---------------------------------------------------------------- binding

void TZYMDbCustomComboBox::SetDataField(const std::string& Value) { FBinding.SetDataField(Value); }

void TZYMDbCustomComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomComboBox::Notification(AComponent, Operation);
  FBinding.Notification(AComponent, Operation);
}

void TZYMDbCustomComboBox::CMGetDataLink(TMessage& Message) { Message.Result = FBinding.DataLinkResult(); }

bool TZYMDbCustomComboBox::IsIntegerField(const std::string& FieldName) const {
  return FBinding.FieldTypeIn(FieldName, {ftSmallint, ftInteger, ftWord, ftLargeint});
}

bool TZYMDbCustomComboBox::IsStringField(const std::string& FieldName) const {
  return FBinding.FieldTypeIn(FieldName, {ftString, ftWideString});
}

// Example: with items {Red, Blue} and field text "Blue", index 1 is selected. An empty text
// selects -1 without a search, and a text no item has also gives -1. NoteFieldItem then records
// that index as the one to go back to.
void TZYMDbCustomComboBox::DataChange() {
  TField* F = GetField();
  if (!F) {
    ShowUnbound();
    return;
  }
  const std::string T = F->GetText();
  SelectQuietly(T.empty() ? -1 : GetItems()->IndexOf(T));
  // An edit field shows the field's text even when no item has it.
  if (HasEdit()) TControl::SetText(T);
  NoteFieldItem();
}

void TZYMDbCustomComboBox::ShowUnbound() {
  // At design time the control's name is shown; at run time nothing is shown.
  const std::string Shown = IsDesigning() ? GetName() : std::string();
  if (HasEdit()) TControl::SetText(Shown);
  else SelectQuietly(Shown.empty() ? -1 : GetItems()->IndexOf(Shown));
  NoteFieldItem();
}

void TZYMDbCustomComboBox::UpdateData() {
  const int I = GetItemIndex();
  // No selection (-1) writes an empty text to the field.
  GetField()->SetText(I >= 0 ? GetItems()->Get(I) : std::string());
}

// ---------------------------------------------------------------- items

void TZYMDbCustomComboBox::LoadItems() { DataChange(); }

void TZYMDbCustomComboBox::SetupItems() {
  // SetParent and Loaded both call this; the FSetUp flag makes LoadItems run only on the first
  // call.
  if (FSetUp) return;
  FSetUp = true;
  LoadItems();
  NoteFieldItem();
}

void TZYMDbCustomComboBox::SetParent(TWinControl* AParent) {
  TCustomComboBox::SetParent(AParent);
  if (AParent) SetupItems();
}

void TZYMDbCustomComboBox::Loaded() {
  TCustomComboBox::Loaded();
  // After streaming, the items are set up and the colours repainted for the loaded property
  // values.
  SetupItems();
  UpdateColors();
}

void TZYMDbCustomComboBox::SetItemIndex(int Value) {
  const int Old = GetItemIndex();
  TCustomComboBox::SetItemIndex(Value);
  // Change runs only when ItemIndexChange is on and the index really moved; for example, setting 2
  // while 2 is selected runs nothing.
  if (GetItemIndex() != Old && FItemIndexChange) Change();
}

// ---------------------------------------------------------------- edit state

bool TZYMDbCustomComboBox::EditForKey() { return !GetField() || FDataLink->Edit(); }

bool TZYMDbCustomComboBox::EditForPick() {
  if (GetReadOnly()) return false;
  if (!GetField()) return true;
  // Picked is read before Edit because entering edit state shows the record again. Example: the
  // user picks 3 while the field holds 1; Edit reselects 1, and SelectQuietly(3) brings the pick
  // back.
  const int Picked = GetItemIndex();
  if (!FDataLink->Edit()) return false;
  if (GetItemIndex() != Picked) SelectQuietly(Picked);
  return true;
}

void TZYMDbCustomComboBox::SendToParentForm(Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  // A control outside any form has no dialog window to move the focus in.
  if (TCustomForm* F = GetParentForm(this)) SendMessage(F->GetHandle(), Msg, WParam, LParam);
}

void TZYMDbCustomComboBox::KeyPress(char& Key) {
  // With ZYMEnterAsTab set, Enter is consumed and WM_NEXTDLGCTL asks the form to move the focus to
  // the next control.
  if (Key == KeyEnter && ZYMEnterAsTab) {
    Key = '\0';
    SendToParentForm(WM_NEXTDLGCTL, 0, 0);
  }
  TCustomComboBox::KeyPress(Key);
  // Read as unsigned, so bytes above 127 count as printable and also need edit state.
  const auto U = static_cast<unsigned char>(Key);
  if (U >= 32 || Key == KeyBackspace || Key == KeyCtrlV || Key == KeyCtrlX) {
    // A letter would move the selection to an item the field cannot take.
    if (!EditForKey()) Key = '\0';
  } else if (Key == KeyEscape) {
    // Esc shows the field's value again, selects the text and consumes the key.
    FDataLink->Reset();
    SelectAll();
    Key = '\0';
  }
}

void TZYMDbCustomComboBox::KeyDown(Word& Key, TShiftState Shift) {
  TCustomComboBox::KeyDown(Key, Shift);
  // Only Backspace and virtual keys 32 to 255 are checked; other keys pass unchanged.
  if (Key != VK_BACK && (Key < 32 || Key > 255)) return;
  if (EditForKey()) return;
  // The dataset cannot take a new value: no key moves the selection or drops
  // the list down (a list the mouse dropped may still be closed).
  const bool Closes = GetDroppedDown() && (Key == VK_F4 || (Shift.Contains(ssAlt) && (Key == VK_UP || Key == VK_DOWN)));
  if (Closes) return;
  // Home, End, Left and Right are blocked only without an edit field, since in an edit field they
  // move the caret.
  const bool ListKey = !HasEdit() && (Key == VK_HOME || Key == VK_END || Key == VK_LEFT || Key == VK_RIGHT);
  if (Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_F4 || ListKey) Key = 0;
}

void TZYMDbCustomComboBox::DropDown() {
  // The index saved here is the one a refused pick in Change returns to; the result of EditForKey
  // is ignored because Change handles the refusal.
  FSavedItemIndex = GetItemIndex();
  EditForKey();
  TCustomComboBox::DropDown();
}

void TZYMDbCustomComboBox::Click() {
  // Edit state is asked before the base Click runs OnClick; Modified follows only for a pick that
  // stands on a bound control.
  const bool Stands = EditForPick();
  TCustomComboBox::Click();
  if (Stands && GetField()) FDataLink->Modified();
}

void TZYMDbCustomComboBox::Change() {
  // A refused pick goes back before anything takes it as the user's.
  const bool Stands = !FBinding.Refreshing() && EditForPick();
  // Example: the list is dropped at index 1, the user picks 4 and the link refuses edit state, so
  // index 1 is selected again before SelectionTaken and OnChange run.
  if (!Stands && !FBinding.Refreshing()) SelectQuietly(FSavedItemIndex);
  SelectionTaken();
  TCustomComboBox::Change();
  if (Stands && GetField()) FDataLink->Modified();
  // Free text typed into an edit field does not survive a change.
  if (HasEdit()) {
    const int I = GetItemIndex();
    TControl::SetText(I >= 0 ? GetItems()->Get(I) : std::string());
  }
}

// ---------------------------------------------------------------- focus

void TZYMDbCustomComboBox::SetFocused(bool Value) {
  // An equal value does nothing; otherwise a bound control shows the field again and the text is
  // selected, both on enter and on exit.
  if (Value == FFocused) return;
  FFocused = Value;
  // The field's value is shown again; a combo box without one keeps its selection.
  if (GetField()) FDataLink->Reset();
  SelectAll();
}

void TZYMDbCustomComboBox::CMEnter(TMessage& Message) {
  SetFocused(true);
  TCustomComboBox::CMEnter(Message);
}

void TZYMDbCustomComboBox::CMExit(TMessage& Message) {
  // Entering edit state for the retry reads the record into the control
  // again; the pick not yet written is put back before the second try.
  const bool Pending = FDataLink->GetModified();
  const int Picked = GetItemIndex();
  FBinding.CommitRetryOnce(
      [this] {
        SelectAll();
        try {
          if (!Focused() && CanFocus()) SetFocus();
        } catch (const std::exception&) {
          // The error being reported matters more than where the focus ends.
        }
      },
      [&] {
        if (!Pending || FDataLink->GetModified()) return;
        SelectQuietly(Picked);
        SelectionTaken();
        FDataLink->Modified();
      });
  // After the commit, the focus flag is cleared and the plain colour is set by ReadOnly.
  SetFocused(false);
  SetColor(GetReadOnly() ? GetColorRO() : GetColorRW());
  TCustomComboBox::CMExit(Message);
}

// ---------------------------------------------------------------- state

void TZYMDbCustomComboBox::SetReadOnly(bool Value) {
  if (Value == GetReadOnly()) return;
  FBinding.SetReadOnly(Value);
  UpdateColors();
  // A read-only combo box leaves the tab order; a writable one returns to it.
  SetTabStop(!Value);
}

bool TZYMDbCustomComboBox::ExecuteAction(TBasicAction* Action) {
  // The link's actions are tried only when the framework did not handle the action.
  return TCustomComboBox::ExecuteAction(Action) || FDataLink->ExecuteAction(Action);
}

bool TZYMDbCustomComboBox::UpdateAction(TBasicAction* Action) {
  return TCustomComboBox::UpdateAction(Action) || FDataLink->UpdateAction(Action);
}

bool TZYMDbCustomComboBox::UseRightToLeftAlignment() const {
  // const_cast because the helper takes a non-const control.
  return DBUseRightToLeftAlignment(const_cast<TZYMDbCustomComboBox*>(this), GetField());
}

// Each text view trims GetText first; the case views then convert the trimmed text.
std::string TZYMDbCustomComboBox::TrimmedText() const { return Trim(GetText()); }
std::string TZYMDbCustomComboBox::LowerText() const { return AnsiLowerCase(Trim(GetText())); }
std::string TZYMDbCustomComboBox::UpperText() const { return AnsiUpperCase(Trim(GetText())); }
std::string TZYMDbCustomComboBox::ProperText() const { return ZYMProperStr(Trim(GetText())); }

// ---------------------------------------------------------------- colours and painting

void TZYMDbCustomComboBox::SetColors2Defaults() {
  FColors.LoadGlobals();
  // The state colours come from FColors' globals, and the four list colours from the suite's combo
  // box globals.
  FColorFontList = ZYMCBListFontColor;
  FColorFontHighlight = ZYMCBHighFontColor;
  FColorList = ZYMCBListColor;
  FColorHighlight = ZYMCBHighColor;
}

void TZYMDbCustomComboBox::SetListColor(TColor& Stored, TColor Value) {
  // An equal colour does nothing; a real change calls ClearColorDefaults on the state colours and
  // repaints.
  if (Value == Stored) return;
  Stored = Value;
  FColors.ClearColorDefaults();
  Invalidate();
}

void TZYMDbCustomComboBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  TCanvas* C = GetCanvas();
  // A selected or focused item gets the highlight colours. An unselected item gets the list
  // colours only when writable; when read-only, the canvas colours are kept.
  if (State.Contains(odSelected) || State.Contains(odFocused)) {
    C->GetBrush()->SetColor(FColorHighlight);
    C->GetFont()->SetColor(FColorFontHighlight);
  } else if (!GetReadOnly()) {
    C->GetBrush()->SetColor(FColorList);
    C->GetFont()->SetColor(FColorFontList);
  }
  // Applied last, so a disabled control shows the inactive caption colour in every state.
  if (!GetEnabled()) C->GetFont()->SetColor(clInactiveCaption);
  TCustomComboBox::DrawItem(Index, Rect, State);
}

void TZYMDbCustomComboBox::Resize() {
  TCustomComboBox::Resize();
  FButtonWidth = GetSystemMetrics(SM_CXVSCROLL);
}

void TZYMDbCustomComboBox::WMPaint(TMessage& Message) {
  TCustomComboBox::WMPaint(Message);
  // Flattened after the base paints, so the flat border is drawn over its frame.
  if (GetFlat()) FlattenControl();
}

void TZYMDbCustomComboBox::WMNCPaint(TMessage& Message) {
  TCustomComboBox::WMNCPaint(Message);
  FColors.NCPainted();
}

void TZYMDbCustomComboBox::CMEnabledChanged(TMessage& Message) {
  TCustomComboBox::CMEnabledChanged(Message);
  UpdateColors();
}

void TZYMDbCustomComboBox::CMFontChanged(TMessage& Message) {
  TCustomComboBox::CMFontChanged(Message);
  UpdateColors();
}

void TZYMDbCustomComboBox::CMMouseEnter(TMessage& Message) {
  TCustomComboBox::CMMouseEnter(Message);
  // The state colours learn of the mouse before the user's OnMouseEnter handler runs.
  FColors.SetMouseInControl(true);
  if (FOnMouseEnter) FOnMouseEnter(this);
}

void TZYMDbCustomComboBox::CMMouseLeave(TMessage& Message) {
  TCustomComboBox::CMMouseLeave(Message);
  FColors.SetMouseInControl(false);
  if (FOnMouseExit) FOnMouseExit(this);
}

// ---------------------------------------------------------------- TZYMDBComboBox

void TZYMDBComboBox::SetText(const std::string& Value) {
  if (Value == GetText()) return;
  // Example: with items {A, B} and A selected, SetText("B") finds 1, enters edit state, selects 1
  // and marks the link modified; SetText("C") finds -1 and returns.
  const int I = GetItems()->IndexOf(Value);
  if (I < 0 || I == GetItemIndex()) return;
  // Edit state first: entering it reads the record into the control again.
  if (GetReadOnly() || (GetField() && !FDataLink->Edit())) return;
  SelectQuietly(I);
  if (GetField()) FDataLink->Modified();
}

}  // namespace zymqix
