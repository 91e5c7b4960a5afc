/*
 * Shows one field as a check box through a field binding. The binding calls DataChange when a
 * record is shown, UpdateData when the link writes and EditingChange when editing starts or stops.
 * A state set by the user or by code goes through SetState, which asks the link for edit state
 * before showing it and then marks the link modified. Leaving the control commits through the
 * binding's CommitRetryOnce, and ReadOnly is held by the binding and mirrored to the base.
 */
#include "db_rt/ZYMQIXDbCheckBox.h"

namespace zymqix {

using namespace vcl;

VCL_REGISTER_CLASS(TZYMDbCheckBox, TZYMCustomCheckBox) {
  using T = TZYMDbCheckBox;
  PublishCheckBoxProperties(b);
  b.Property("DataField", &T::GetDataField, &T::SetDataField).Default(std::string());
  b.Property("DataSource", &T::GetDataSource, &T::SetDataSource);
  b.Property("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
}

// The binding's callbacks are data change, editing change and update data; the fourth is left
// null, so the box has no active-change step.
TZYMDbCheckBox::TZYMDbCheckBox(TComponent* AOwner)
    : TZYMCustomCheckBox(AOwner),
      FBinding(*this, {[this] { DataChange(); }, [this] { EditingChange(); }, [this] { UpdateData(); }, nullptr}) {}

void TZYMDbCheckBox::SetReadOnly(bool Value) {
  // An equal value returns early; otherwise the binding and the base are both set, so the link and
  // the drawn box agree.
  if (Value == GetReadOnly()) return;
  FBinding.SetReadOnly(Value);
  TZYMCustomCheckBox::SetReadOnly(Value);
}

void TZYMDbCheckBox::SetState(TCheckBoxState Value) {
  TField* F = GetField();
  // A grayed state on a required field becomes unchecked before it is compared, so asking for
  // grayed on an unchecked required box changes nothing.
  if (Value == cbGrayed && F && F->GetRequired()) Value = cbUnchecked;
  if (Value == GetState()) return;
  // With no field, or while the binding is showing a record, the state is only drawn: no edit
  // state and no Modified.
  if (!F || FBinding.Refreshing()) {
    TZYMCustomCheckBox::SetState(Value);
    return;
  }
  // Edit state comes first: entering it shows the record again, which would
  // otherwise undo the new state; a dataset that refuses keeps the old one.
  if (!GetReadOnly() && !FBinding.Link().Edit()) return;
  TZYMCustomCheckBox::SetState(Value);
  // When read-only, the new state is drawn but the field is neither cleared nor marked modified.
  if (GetReadOnly()) return;
  // Grayed clears the field at once; a field that is already null is left alone.
  if (Value == cbGrayed && !F->GetIsNull()) F->Clear();
  FBinding.Link().Modified();
}

void TZYMDbCheckBox::DataChange() {
  TField* F = GetField();
  if (!F) return;
  // Null becomes grayed; otherwise AsBoolean picks checked or unchecked.
  ShowState(F->GetIsNull() ? cbGrayed : F->GetAsBoolean() ? cbChecked : cbUnchecked);
}

void TZYMDbCheckBox::UpdateData() {
  TField* F = GetField();
  if (!F) return;
  // GetChecked answers False for grayed; the field gets null instead.
  if (GetState() == cbGrayed) F->Clear();
  else F->SetAsBoolean(GetChecked());
}

void TZYMDbCheckBox::KeyProcess(char& Key) {
  switch (Key) {
    case '\b':
    // The result of Edit is not checked here; SetState asks again when the key changes the state.
    case ' ': FBinding.Link().Edit(); break;
    case '\x1b': FBinding.Link().Reset(); break;
    default: break;
  }
  TZYMCustomCheckBox::KeyProcess(Key);
}

void TZYMDbCheckBox::CMExit(TMessage& Message) {
  const bool Pending = FBinding.Link().GetModified();
  const TCheckBoxState Picked = GetState();
  // Pending and Picked are read before the commit. The first callback puts the focus back when the
  // box can take it; the second restores an unwritten pick that the retry's edit state overwrote.
  FBinding.CommitRetryOnce(
      [this] {
        if (CanFocus()) SetFocus();
      },
      [&] {
        // Entering edit state showed the record again: put the pick back.
        if (!Pending || FBinding.Link().GetModified()) return;
        ShowState(Picked);
        FBinding.Link().Modified();
      });
  TZYMCustomCheckBox::CMExit(Message);
}

void TZYMDbCheckBox::Notification(TComponent* AComponent, TOperation Operation) {
  TZYMCustomCheckBox::Notification(AComponent, Operation);
  FBinding.Notification(AComponent, Operation);
}

void TZYMDbCheckBox::CMGetDataLink(TMessage& Message) { Message.Result = FBinding.DataLinkResult(); }

}  // namespace zymqix
