/*
 * Implements a group box whose Enter key can move the focus to the next dialog control, a string
 * list that refuses lines beyond a limit, and radio and check groups built on a shared base. The
 * base makes one button per line of Items again whenever the list fires its change event, lays
 * them out in columns, and passes the enabled, read-only and null states on to them. A button
 * never sets its own check. A click, Space or arrow goes to the group (ButtonPicked, BoxToggled or
 * ArrowFrom), which asks CanModify, changes FItemIndex or the FValue mask, repaints every button
 * through UpdateButtons, then fires OnChange and Click.
 */
#include "rt/ZYMQIXGroups.h"

#include <algorithm>
#include <utility>

#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXSettings.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/WindowManager.h"

namespace zymqix {

using namespace vcl;

namespace {

/// A radio button of a radio group: the user's pick and arrows go to the group.
class TZYMGroupRadioBtn : public TZYMRadioBtn {
public:
  explicit TZYMGroupRadioBtn(TZYMCustomRadioGroup* Group) : TZYMRadioBtn(Group), FGroup(Group) {
    // The group says which button is checked; a checked button clicks nothing.
    SetClicksDisabled(true);
  }

protected:
  // The button's own check is not applied: the group decides, and on a refusal it repaints the
  // buttons from its stored index.
  void UserCheck() override { FGroup->ButtonPicked(FGroup->IndexOfButton(this)); }
  void KeyPress(char& Key) override {
    // KeyPress is virtual, so this reaches the group's most derived override (Backspace to null,
    // Enter to the next control).
    static_cast<TZYMGroupBox*>(FGroup)->KeyPress(Key);
    // A key the group cleared to '\0' stops here; otherwise the radio button's own handling runs.
    if (Key) TZYMRadioBtn::KeyPress(Key);
  }
  void DefaultHandler(TMessage& M) override {
    if (M.Msg == WM_GETDLGCODE) {
      TZYMRadioBtn::DefaultHandler(M);
      // Asking for arrows keeps the dialog manager from using them, so WM_KEYDOWN arrives below.
      M.Result |= DLGC_WANTARROWS;
      return;
    }
    if (M.Msg == WM_KEYDOWN) {
      // Handled arrows return without default handling, so the native button never moves the check
      // by itself; the group picks through ArrowFrom.
      switch (M.WParam) {
        case VK_LEFT:
        case VK_UP: FGroup->ArrowFrom(FGroup->IndexOfButton(this), false); return;
        case VK_RIGHT:
        case VK_DOWN: FGroup->ArrowFrom(FGroup->IndexOfButton(this), true); return;
        default: break;
      }
    }
    TZYMRadioBtn::DefaultHandler(M);
  }

private:
  TZYMCustomRadioGroup* FGroup;
};

/// A check box of a check group: a toggle goes to the group, which shows the
/// result on the box; the box with the focus is the group's ItemIndex.
class TZYMGroupCheckBox : public TZYMCustomCheckBox {
public:
  explicit TZYMGroupCheckBox(TZYMCustomCheckGroup* Group) : TZYMCustomCheckBox(Group), FGroup(Group) {}
  // Exposes ShowState so the group can paint any of the three states without going through Toggle.
  void Show(TCheckBoxState State) { ShowState(State); }

protected:
  // The box's look changes only when the group repaints it through Show.
  void Toggle() override { FGroup->BoxToggled(FGroup->IndexOfButton(this)); }
  void KeyPress(char& Key) override {
    static_cast<TZYMGroupBox*>(FGroup)->KeyPress(Key);
    if (Key) TZYMCustomCheckBox::KeyPress(Key);
  }
  void CMEnter(TMessage& M) override {
    // The focused box is recorded as ItemIndex before the base handling runs.
    FGroup->SetItemIndex(FGroup->IndexOfButton(this));
    TZYMCustomCheckBox::CMEnter(M);
  }

private:
  TZYMCustomCheckGroup* FGroup;
};

}  // namespace

// ---- TZYMGroupBox ----

VCL_REGISTER_CLASS(TZYMGroupBox, TCustomGroupBox) {
  using T = TZYMGroupBox;
  b.Property("Align", &T::GetAlign, &T::SetAlign).Default(alNone);
  b.Property("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  b.Property("Color", &T::GetColor, &T::SetColor).Type("TColor").Stored(&TControl::IsColorStored);
  b.Property("Enabled", &T::GetEnabled, &T::SetEnabled).Default(true);
  b.Property("Font", &T::GetFont, &T::SetFont).Stored(&TControl::IsFontStored);
  b.Property("ParentColor", &T::GetParentColor, &T::SetParentColor).Default(true);
  b.Property("ParentFont", &T::GetParentFont, &T::SetParentFont).Default(true);
  b.Property("TabOrder", &T::GetTabOrder, &T::SetTabOrder).Default(-1);
  b.Property("TabStop", &T::GetTabStop, &T::SetTabStop).Default(false);
  // Version is a constant, and its setter ignores the value, so it is never written to the stream.
  b.Property("Version", &T::GetVersion, &T::SetVersion).Stored(false);
  b.Property("Visible", &T::GetVisible, &T::SetVisible).Default(true);
  b.Event("OnClick", &T::GetOnClick, &T::SetOnClick);
  b.Event("OnEnter", &T::GetOnEnter, &T::SetOnEnter);
  b.Event("OnExit", &T::GetOnExit, &T::SetOnExit);
}

TZYMGroupBox::TZYMGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}

void TZYMGroupBox::KeyPress(char& Key) {
  TCustomGroupBox::KeyPress(Key);
  // Enter is swallowed only under ZYMEnterAsTab; other keys pass on unchanged.
  if (Key != '\r' || !ZYMEnterAsTab) return;
  Key = '\0';
  // A box outside any form has no dialog window to move the focus in.
  if (TCustomForm* F = GetParentForm(this)) SendMessage(F->GetHandle(), WM_NEXTDLGCTL, 0, 0);
}

// ---- TZYMGroupItems ----

VCL_REGISTER_CLASS(TZYMGroupItems, TStringList) {}

void TZYMGroupItems::CheckRoomFor(int Lines) const {
  // Lines is the count after the change, so with a limit of 32 the 32nd line is accepted and the
  // 33rd raises. A limit of 0 or below means no limit.
  if (FLimit > 0 && Lines > FLimit) throw EZYMGroupItems(std::string(rsGroupTooManyItems) + IntToStr(FLimit) + ".");
}

void TZYMGroupItems::Insert(int Index, const std::string& S) {
  CheckRoomFor(Count() + 1);
  TStringList::Insert(Index, S);
}

int TZYMGroupItems::Add(const std::string& S) {
  CheckRoomFor(Count() + 1);
  return TStringList::Add(S);
}

void TZYMGroupItems::Assign(const TPersistent* Source) {
  // Refused before anything is cleared: a list either takes all the lines or none.
  if (auto* S = dynamic_cast<const TStrings*>(Source); S && S != this) CheckRoomFor(S->Count());
  TStringList::Assign(Source);
}

// ---- TZYMCustomButtonGroup ----

VCL_REGISTER_CLASS(TZYMCustomButtonGroup, TZYMGroupBox) {}

TZYMCustomButtonGroup::TZYMCustomButtonGroup(TComponent* AOwner, int ItemLimit)
    : TZYMGroupBox(AOwner), FItems(std::make_unique<TZYMGroupItems>(ItemLimit)) {
  // Every change to the list, including Assign and Clear, rebuilds all the buttons.
  FItems->SetOnChange([this](TObject*) { ItemsChanged(); });
}

TZYMCustomButtonGroup::~TZYMCustomButtonGroup() {
  // Clearing the handler first keeps a change notice from the list from reaching ItemsChanged
  // while the group is being torn down.
  FItems->SetOnChange(nullptr);
  for (TButtonControl* B : std::exchange(FButtons, {})) delete B;
}

void TZYMCustomButtonGroup::SetItems(const TStrings* Value) { FItems->Assign(Value); }

void TZYMCustomButtonGroup::SetColumns(int Value) {
  // For example, 0 becomes 1 and 20 becomes 16; an unchanged value skips the relayout.
  Value = std::clamp(Value, 1, 16);
  if (FColumns == Value) return;
  FColumns = Value;
  ArrangeButtons();
}

void TZYMCustomButtonGroup::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  ApplyReadOnly(Value);
}

void TZYMCustomButtonGroup::ApplyReadOnly(bool Value) {
  for (TButtonControl* B : FButtons) {
    // Each button matches only the cast for its own kind. UpdateButtons then refreshes the tab
    // stops, which depend on read-only.
    if (auto* R = dynamic_cast<TZYMRadioBtn*>(B)) R->SetReadOnly(Value);
    if (auto* C = dynamic_cast<TZYMCustomCheckBox*>(B)) C->SetReadOnly(Value);
  }
  UpdateButtons();
  if (ZYMNoTabStopOnReadOnly) SetTabStop(!Value);
}

void TZYMCustomButtonGroup::SetNull(bool Value) { StoreNull(Value); }

// Does not consult CanModify; the radio and check overrides of SetNull clear the index or value
// before calling this.
void TZYMCustomButtonGroup::StoreNull(bool Value) {
  if (FNull == Value) return;
  FNull = Value;
  UpdateButtons();
  Changed();
}

TButtonControl* TZYMCustomButtonGroup::GetButton(int Index) const {
  // FocusButtonOrGroup relies on nullptr here: an index of -1 falls through to button 0, then to
  // the group.
  return Index >= 0 && Index < ButtonCount() ? FButtons[static_cast<size_t>(Index)] : nullptr;
}

int TZYMCustomButtonGroup::IndexOfButton(const TControl* Button) const {
  auto It = std::find(FButtons.begin(), FButtons.end(), Button);
  return It == FButtons.end() ? -1 : static_cast<int>(It - FButtons.begin());
}

void TZYMCustomButtonGroup::FocusButtonOrGroup(int Index) {
  for (TWinControl* C : {static_cast<TWinControl*>(GetButton(Index)), static_cast<TWinControl*>(GetButton(0)),
                         static_cast<TWinControl*>(this)})
    if (C && C->CanFocus()) {
      C->SetFocus();
      return;
    }
}

void TZYMCustomButtonGroup::ItemsChanged() {
  // Old buttons are deleted, so any pointer from GetButton becomes invalid after a change to
  // Items. The new buttons take the group's Enabled, and ApplyReadOnly then shows the read-only
  // state and the current value.
  for (TButtonControl* B : std::exchange(FButtons, {})) delete B;
  for (int I = 0; I < FItems->Count(); ++I) {
    TButtonControl* B = MakeButton();
    FButtons.push_back(B);
    B->SetCaption(FItems->Get(I));
    B->SetEnabled(GetEnabled());
    B->SetParent(this);
  }
  ArrangeButtons();
  ApplyReadOnly(GetReadOnly());
}

void TZYMCustomButtonGroup::ArrangeButtons() {
  if (FButtons.empty()) return;
  const TRect R = AlignRect();
  const int N = ButtonCount();
  const int Cols = std::min(FColumns, N);
  const int Rows = (N + Cols - 1) / Cols;
  // Sizes are kept at 1 or more, so a tiny client area never yields zero or negative bounds.
  const int W = std::max(R.Width() / Cols, 1);
  const int H = std::max(R.Height() / Rows, 1);
  for (int I = 0; I < N; ++I)
    FButtons[static_cast<size_t>(I)]->SetBounds(R.Left + (I / Rows) * W, R.Top + (I % Rows) * H, W, H);
}

void TZYMCustomButtonGroup::KeyPress(char& Key) {
  TZYMGroupBox::KeyPress(Key);
  // The Backspace key is not cleared, so it still goes on to its handler.
  if (Key == '\b' && !GetNull() && CanModify()) SetNull(true);
}

void TZYMCustomButtonGroup::Resize() {
  TZYMGroupBox::Resize();
  ArrangeButtons();
}

void TZYMCustomButtonGroup::CMEnabledChanged(TMessage& Message) {
  TZYMGroupBox::CMEnabledChanged(Message);
  for (TButtonControl* B : FButtons) B->SetEnabled(GetEnabled());
}

void TZYMCustomButtonGroup::CMFontChanged(TMessage& Message) {
  TZYMGroupBox::CMFontChanged(Message);
  ArrangeButtons();
}

void TZYMCustomButtonGroup::Changed() {
  if (FOnChange) FOnChange(this);
}

// ---- TZYMCustomRadioGroup ----

VCL_REGISTER_CLASS(TZYMCustomRadioGroup, TZYMCustomButtonGroup) {}
VCL_REGISTER_CLASS(TZYMRadioGroup, TZYMCustomRadioGroup) {
  using T = TZYMRadioGroup;
  PublishButtonGroupProperties(b);
  b.Property("ItemIndex", &T::GetItemIndex, &T::SetItemIndex).Default(-1);
  b.Property("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
}

TZYMCustomRadioGroup::TZYMCustomRadioGroup(TComponent* AOwner) : TZYMCustomButtonGroup(AOwner, 0) {}

TButtonControl* TZYMCustomRadioGroup::MakeButton() { return new TZYMGroupRadioBtn(this); }

void TZYMCustomRadioGroup::SetItemIndex(int Value) {
  if (Value < -1 || Value >= ButtonCount()) Value = -1;
  // Returns early unless the same index is set while null, which must still end null. Setting -1
  // does not make the group null.
  if (FItemIndex == Value && !(Value >= 0 && FNull)) return;
  FItemIndex = Value;
  if (Value >= 0) FNull = false;
  UpdateButtons();
  Changed();
}

void TZYMCustomRadioGroup::SetNull(bool Value) {
  if (Value) FItemIndex = -1;
  StoreNull(Value);
}

void TZYMCustomRadioGroup::ItemsChanged() {
  // Done before the rebuild so that UpdateButtons never looks for a button that no longer exists.
  if (FItemIndex >= GetItems()->Count()) FItemIndex = -1;
  TZYMCustomButtonGroup::ItemsChanged();
}

void TZYMCustomRadioGroup::UpdateButtons() {
  // Only the button at FItemIndex is checked; -1, which is also how null shows, leaves all of them
  // unchecked.
  for (int I = 0; I < ButtonCount(); ++I) GetButton(I)->SetChecked(I == FItemIndex);
  UpdateFocus();
}

void TZYMCustomRadioGroup::UpdateFocus() {
  const bool Reachable = !GetReadOnly();
  for (int I = 0; I < ButtonCount(); ++I)
    GetButton(I)->SetTabStop(Reachable && (I == FItemIndex || (FItemIndex < 0 && I == 0)));
}

void TZYMCustomRadioGroup::ButtonPicked(int Index) {
  // Picking the button that is already selected does nothing, so no Click fires.
  if (Index < 0 || Index >= ButtonCount() || Index == FItemIndex) return;
  if (!CanModify()) {
    // Refused: the buttons go on showing what the group holds.
    UpdateButtons();
    return;
  }
  SetItemIndex(Index);
  // Click follows SetItemIndex, which has already fired OnChange.
  Click();
}

void TZYMCustomRadioGroup::ArrowFrom(int From, bool Forward) {
  const int N = ButtonCount();
  for (int Step = 1; Step < N; ++Step) {
    // Wraps both ways: with N 4, From 0 and backward, Step 1 gives ((0 - 1) % 4 + 4) % 4 = 3.
    // Buttons that cannot take the focus are skipped, and From itself is never reached again.
    const int I = ((From + (Forward ? Step : -Step)) % N + N) % N;
    TButtonControl* B = GetButton(I);
    if (!B->CanFocus()) continue;
    B->SetFocus();
    ButtonPicked(I);
    return;
  }
}

void TZYMCustomRadioGroup::FocusSelection() { FocusButtonOrGroup(FItemIndex); }

// ---- TZYMCustomCheckGroup ----

VCL_REGISTER_CLASS(TZYMCustomCheckGroup, TZYMCustomButtonGroup) {}
VCL_REGISTER_CLASS(TZYMCheckGroup, TZYMCustomCheckGroup) {
  using T = TZYMCheckGroup;
  PublishButtonGroupProperties(b);
  b.Property("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
  b.Property("Value", &T::GetValue, &T::SetValue).Default(0);
}

TZYMCustomCheckGroup::TZYMCustomCheckGroup(TComponent* AOwner) : TZYMCustomButtonGroup(AOwner, MaxBoxes) {}

TButtonControl* TZYMCustomCheckGroup::MakeButton() { return new TZYMGroupCheckBox(this); }

namespace {
// The shift is done on an unsigned value, so Bit(31) becomes the sign bit.
int32_t Bit(int Index) { return static_cast<int32_t>(uint32_t{1} << Index); }
}  // namespace

void TZYMCustomCheckGroup::SetValue(int32_t Value) {
  // Writing the same value while null still ends null and repaints.
  if (!FNull && FValue == Value) return;
  FNull = false;
  FValue = Value;
  UpdateButtons();
  Changed();
}

bool TZYMCustomCheckGroup::GetChecked(int Index) const {
  // Index < MaxBoxes also keeps the shift in range.
  return !FNull && Index >= 0 && Index < MaxBoxes && Index < ButtonCount() && (FValue & Bit(Index)) != 0;
}

void TZYMCustomCheckGroup::SetChecked(int Index, bool Value) {
  if (Index < 0 || Index >= ButtonCount()) return;
  // GetValue reads 0 while null, so setting a box on a null group starts from an empty mask.
  const int32_t Base = GetValue();
  SetValue(Value ? Base | Bit(Index) : Base & ~Bit(Index));
}

void TZYMCustomCheckGroup::SetNull(bool Value) {
  if (Value) FValue = 0;
  StoreNull(Value);
}

void TZYMCustomCheckGroup::SetItemIndex(int Value) {
  // Only records the focused box; there is no repaint and no Changed.
  FItemIndex = Value >= 0 && Value < ButtonCount() ? Value : -1;
}

void TZYMCustomCheckGroup::UpdateButtons() {
  for (int I = 0; I < ButtonCount(); ++I) {
    auto* Box = static_cast<TZYMGroupCheckBox*>(GetButton(I));
    // While null, every box shows grayed, whatever FValue holds.
    Box->Show(FNull ? cbGrayed : (FValue & Bit(I)) ? cbChecked : cbUnchecked);
    Box->SetTabStop(!GetReadOnly());
  }
  // Drops an ItemIndex left stale after Items shrank.
  if (FItemIndex >= ButtonCount()) FItemIndex = -1;
}

void TZYMCustomCheckGroup::BoxToggled(int Index) {
  if (Index < 0 || Index >= ButtonCount()) return;
  if (!CanModify()) {
    UpdateButtons();
    return;
  }
  // XOR flips only this box's bit: with value 5 (boxes 0 and 2), toggling box 2 gives 1. Bits
  // beyond ButtonCount are kept.
  SetValue(GetValue() ^ Bit(Index));
  Click();
}

void TZYMCustomCheckGroup::FocusSelection() { FocusButtonOrGroup(FItemIndex); }

}  // namespace zymqix
