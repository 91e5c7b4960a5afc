/*
 * Binds a radio group and a check group to a dataset field through a TZYMFieldBinding, whose
 * callbacks send record display to DataChange and writing back to UpdateData. User changes
 * (clicks, Backspace or Space, SetNull) ask the link for edit state and mark it modified only
 * while it is editing. Showing a record runs inside the binding's refresh state, so selecting
 * buttons then asks for no edit state. On leaving, CMExit commits through CommitRetryOnce and puts
 * a pending choice back when entering edit state showed the record again.
 */
#include "db_rt/ZYMQIXDbGroupCtrls.h"

namespace zymqix {

using namespace vcl;

namespace {
constexpr char KeyBackspace = '\b';
constexpr char KeySpace = ' ';
constexpr char KeyEscape = '\x1b';

/// The keys a field-bound group acts on after the group's own handling.
void GroupKeyToLink(TFieldDataLink& Link, char Key) {
  // Backspace and Space ask for edit state without checking the answer; Escape resets the link;
  // every other key leaves the link alone.
  switch (Key) {
    case KeyBackspace:
    case KeySpace: Link.Edit(); break;
    case KeyEscape: Link.Reset(); break;
    default: break;
  }
}
/// Null for a bound group: refused for a required field; going null over a
/// field that holds a value asks for edit state first (it shows the record
/// again) and then clears the field; a refused edit leaves the group as it is.
template <class F>
void DbGroupSetNull(TZYMFieldBinding& Binding, bool Value, F&& BaseSetNull) {
  TField* Field = Binding.GetField();
  // A required field cannot go null: the request is quietly turned into not null rather than
  // raising.
  if (Value && Field && Field->GetRequired()) Value = false;
  // Going not null, having no field, a field already null, or showing a record only changes the
  // group's own state and never asks for edit state.
  if (!Value || !Field || Field->GetIsNull() || Binding.Refreshing()) {
    BaseSetNull(Value);
    return;
  }
  // Edit comes first because entering edit state shows the record again, which would overwrite a
  // null set before it; False leaves group and field as they were.
  if (!Binding.Link().Edit()) return;
  BaseSetNull(true);
  Field->Clear();
}
}  // namespace

// ---- TZYMDbRadioGroup ----

VCL_REGISTER_CLASS(TZYMDbRadioGroup, TZYMCustomRadioGroup) {
  using T = TZYMDbRadioGroup;
  PublishDbGroupProperties(b);
  b.Property("DataIsIndex", &T::GetDataIsIndex, &T::SetDataIsIndex).Default(false);
  b.Property("Values", &T::GetValues, &T::SetValues);
}

// The binding gets DataChange as its first callback and UpdateData as its third; the other two
// slots stay empty.
TZYMDbRadioGroup::TZYMDbRadioGroup(TComponent* AOwner)
    : TZYMCustomRadioGroup(AOwner),
      FBinding(*this, {[this] { DataChange(); }, nullptr, [this] { UpdateData(); }, nullptr}),
      FValues(std::make_unique<TStringList>()) {}

TZYMDbRadioGroup::~TZYMDbRadioGroup() = default;

// A non-empty Values line wins, else the caption, else an empty string; with Values {"A", ""} and
// items {"One", "Two", "Three"}, indexes 0, 1, 2, 3 give "A", "Two", "Three", "".
std::string TZYMDbRadioGroup::GetButtonValue(int Index) const {
  if (Index >= 0 && Index < FValues->Count() && !FValues->Get(Index).empty()) return FValues->Get(Index);
  if (Index >= 0 && Index < GetItems()->Count()) return GetItems()->Get(Index);
  return std::string();
}

void TZYMDbRadioGroup::SetValue(const std::string& Value) {
  // Only an equal value skips the search; DataChange calls SelectValue directly so it searches
  // every time.
  if (Value == FValue) return;
  SelectValue(Value);
}

void TZYMDbRadioGroup::SelectValue(const std::string& Value) {
  // The first matching button wins; no match leaves -1, which selects no button.
  int Found = -1;
  for (int I = 0; I < ButtonCount() && Found < 0; ++I)
    if (GetButtonValue(I) == Value) Found = I;
  {
    // While the guard holds FInSetValue, the Click raised by the new selection returns at once
    // instead of calling SetValue again or marking the link modified.
    TZYMSettingGuard InSetValue(FInSetValue, true);
    SetItemIndex(Found);
  }
  // FValue takes Value even when no button matched, so UpdateData writes the text back unchanged.
  FValue = Value;
}

void TZYMDbRadioGroup::SetItems(const TStrings* Value) {
  TZYMCustomRadioGroup::SetItems(Value);
  if (!GetField()) return;
  // The refresh scope lasts until the function returns, so SetItemIndex inside DataChange asks for
  // no edit state.
  auto Showing = FBinding.RefreshScope();
  DataChange();
}

void TZYMDbRadioGroup::SetValues(const TStrings* Value) {
  FValues->Assign(Value);
  if (!GetField()) return;
  auto Showing = FBinding.RefreshScope();
  DataChange();
}

void TZYMDbRadioGroup::SetItemIndex(int Value) {
  // An unchanged index returns before the base call, so no edit state is requested.
  if (Value == GetItemIndex()) return;
  TZYMCustomRadioGroup::SetItemIndex(Value);
  // A record shown is no edit: the dataset stays in the state it is in.
  if (!FBinding.Refreshing()) FBinding.Link().Edit();
}

void TZYMDbRadioGroup::SetReadOnly(bool Value) {
  if (Value == GetReadOnly()) return;
  FBinding.SetReadOnly(Value);
  ApplyReadOnly(Value);
}

void TZYMDbRadioGroup::SetNull(bool Value) {
  DbGroupSetNull(FBinding, Value, [this](bool V) { TZYMCustomRadioGroup::SetNull(V); });
}

void TZYMDbRadioGroup::DataChange() {
  TField* F = GetField();
  if (!F) {
    SetItemIndex(-1);
  } else if (F->GetIsNull()) {
    // The base SetNull bypasses this class's override, so showing a null record neither checks
    // Required nor clears the field.
    TZYMCustomRadioGroup::SetNull(true);
  } else {
    StoreNull(false);
    if (FDataIsIndex) {
      const Integer I = F->GetAsInteger();
      // An index outside the buttons selects none and leaves FValue as it was; with three buttons
      // a stored 5 shows no selection.
      SetItemIndex(I >= 0 && I < ButtonCount() ? I : -1);
      if (GetItemIndex() >= 0) FValue = GetButtonValue(GetItemIndex());
    } else {
      // Searched even when the text equals the current value: a null record or
      // new items in between may have moved the selection.
      SelectValue(F->GetText());
    }
  }
  UpdateFocus();
}

void TZYMDbRadioGroup::UpdateData() {
  TField* F = GetField();
  if (!F) return;
  // A null group clears the field; with DataIsIndex the item index is written, -1 when nothing is
  // selected.
  if (GetNull()) F->Clear();
  else if (FDataIsIndex) F->SetAsInteger(GetItemIndex());
  else F->SetText(FValue);
}

void TZYMDbRadioGroup::Click() {
  // Clicks raised by SelectValue's own selection are ignored.
  if (FInSetValue) return;
  TZYMCustomRadioGroup::Click();
  if (GetItemIndex() >= 0) SetValue(GetButtonValue(GetItemIndex()));
  // Modified is marked only while editing; CanModify has already asked for edit state before the
  // change.
  if (FBinding.Link().GetEditing()) FBinding.Link().Modified();
}

void TZYMDbRadioGroup::KeyPress(char& Key) {
  const char Pressed = Key;
  TZYMCustomRadioGroup::KeyPress(Key);
  GroupKeyToLink(FBinding.Link(), Pressed);
}

void TZYMDbRadioGroup::CMExit(TMessage& Message) {
  // Pending state, pick and value are read before the commit because entering edit state shows the
  // record again and overwrites them.
  const bool Pending = FBinding.Link().GetModified();
  const int Picked = GetItemIndex();
  const std::string Value = FValue;
  FBinding.CommitRetryOnce([this] { FocusSelection(); },
                           [&] {
                             // Entering edit state showed the record again: put the pick back.
                             if (!Pending || FBinding.Link().GetModified()) return;
                             // The base setter is used so putting the pick back asks for no edit
                             // state again.
                             TZYMCustomRadioGroup::SetItemIndex(Picked);
                             FValue = Value;
                             FBinding.Link().Modified();
                           });
  TZYMCustomRadioGroup::CMExit(Message);
}

bool TZYMDbRadioGroup::ExecuteAction(TBasicAction* Action) {
  // The group handles an action first; the link sees only actions the group does not take.
  return TZYMCustomRadioGroup::ExecuteAction(Action) || FBinding.Link().ExecuteAction(Action);
}

bool TZYMDbRadioGroup::UpdateAction(TBasicAction* Action) {
  return TZYMCustomRadioGroup::UpdateAction(Action) || FBinding.Link().UpdateAction(Action);
}

void TZYMDbRadioGroup::Notification(TComponent* AComponent, TOperation Operation) {
  TZYMCustomRadioGroup::Notification(AComponent, Operation);
  FBinding.Notification(AComponent, Operation);
}

void TZYMDbRadioGroup::CMGetDataLink(TMessage& Message) { Message.Result = FBinding.DataLinkResult(); }

// ---- TZYMDbCheckGroup ----

VCL_REGISTER_CLASS(TZYMDbCheckGroup, TZYMCustomCheckGroup) { PublishDbGroupProperties(b); }

TZYMDbCheckGroup::TZYMDbCheckGroup(TComponent* AOwner)
    : TZYMCustomCheckGroup(AOwner),
      FBinding(*this, {[this] { DataChange(); }, nullptr, [this] { UpdateData(); }, nullptr}) {}

void TZYMDbCheckGroup::SetValue(int32_t Value) {
  TZYMCustomCheckGroup::SetValue(Value);
  // DataChange also calls SetValue; the Refreshing check keeps a shown record from marking the
  // link modified.
  if (!FBinding.Refreshing() && FBinding.Link().GetEditing()) FBinding.Link().Modified();
}

void TZYMDbCheckGroup::SetReadOnly(bool Value) {
  if (Value == GetReadOnly()) return;
  FBinding.SetReadOnly(Value);
  ApplyReadOnly(Value);
}

void TZYMDbCheckGroup::SetNull(bool Value) {
  DbGroupSetNull(FBinding, Value, [this](bool V) { TZYMCustomCheckGroup::SetNull(V); });
}

void TZYMDbCheckGroup::DataChange() {
  TField* F = GetField();
  if (!F) return;
  if (F->GetIsNull()) TZYMCustomCheckGroup::SetNull(true);
  else SetValue(F->GetAsInteger());
}

void TZYMDbCheckGroup::UpdateData() {
  TField* F = GetField();
  if (!F) return;
  if (GetNull()) F->Clear();
  else F->SetAsInteger(GetValue());
}

void TZYMDbCheckGroup::Click() {
  TZYMCustomCheckGroup::Click();
  if (FBinding.Link().GetEditing()) FBinding.Link().Modified();
}

void TZYMDbCheckGroup::KeyPress(char& Key) {
  const char Pressed = Key;
  TZYMCustomCheckGroup::KeyPress(Key);
  GroupKeyToLink(FBinding.Link(), Pressed);
}

void TZYMDbCheckGroup::CMExit(TMessage& Message) {
  const bool Pending = FBinding.Link().GetModified();
  const int32_t Value = GetValue();
  // The null state is captured as well, since putting the choice back must tell null apart from a
  // mask of 0.
  const bool WasNull = GetNull();
  FBinding.CommitRetryOnce([this] { FocusSelection(); },
                           [&] {
                             if (!Pending || FBinding.Link().GetModified()) return;
                             if (WasNull) TZYMCustomCheckGroup::SetNull(true);
                             else TZYMCustomCheckGroup::SetValue(Value);
                             FBinding.Link().Modified();
                           });
  TZYMCustomCheckGroup::CMExit(Message);
}

bool TZYMDbCheckGroup::ExecuteAction(TBasicAction* Action) {
  return TZYMCustomCheckGroup::ExecuteAction(Action) || FBinding.Link().ExecuteAction(Action);
}

bool TZYMDbCheckGroup::UpdateAction(TBasicAction* Action) {
  return TZYMCustomCheckGroup::UpdateAction(Action) || FBinding.Link().UpdateAction(Action);
}

void TZYMDbCheckGroup::Notification(TComponent* AComponent, TOperation Operation) {
  TZYMCustomCheckGroup::Notification(AComponent, Operation);
  FBinding.Notification(AComponent, Operation);
}

void TZYMDbCheckGroup::CMGetDataLink(TMessage& Message) { Message.Result = FBinding.DataLinkResult(); }

}  // namespace zymqix
