/*
 * Adds a read-only state and a change event to the platform's check box and radio button, and
 * registers their designer properties. On the check box, SetState and ShowState both pass the
 * value to the inherited setter, then DrawCheckBox brings the window's mark in line and Change
 * fires OnChange. ShowState does this with clicks disabled. The radio button intercepts button-up
 * and Space key-up in DefaultHandler and sends both through UserCheck, which FReadOnly can veto.
 */
#include "rt/ZYMQIXCheckBox.h"

namespace zymqix {

using namespace vcl;

VCL_REGISTER_CLASS(TZYMCustomCheckBox, TCustomCheckBox) {
  using T = TZYMCustomCheckBox;
  // Stored(false) keeps Version out of the form's stream, and its setter drops any value read, so
  // it always reports VersionText.
  b.Property("Version", &T::GetVersion, &T::SetVersion).Stored(false);
}

VCL_REGISTER_CLASS(TZYMCheckBox, TZYMCustomCheckBox) {
  using T = TZYMCheckBox;
  PublishCheckBoxProperties(b);
  b.Property("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
  b.Property("State", &T::GetState, &T::SetState).Default(cbUnchecked);
}

TZYMCustomCheckBox::TZYMCustomCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}

void TZYMCustomCheckBox::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  Invalidate();
}

void TZYMCustomCheckBox::SetState(TCheckBoxState Value) {
  // An unchanged state returns early, so setting the same value twice neither redraws nor fires
  // OnChange.
  if (GetState() == Value) return;
  TCustomCheckBox::SetState(Value);
  DrawCheckBox();
  Change();
}

void TZYMCustomCheckBox::ShowState(TCheckBoxState Value) {
  if (GetState() == Value) return;
  // The earlier clicks-disabled flag is put back on both paths, so an exception from the inherited
  // setter does not leave clicks switched off.
  const bool WereDisabled = GetClicksDisabled();
  SetClicksDisabled(true);
  try {
    TCustomCheckBox::SetState(Value);
  } catch (...) {
    SetClicksDisabled(WereDisabled);
    throw;
  }
  SetClicksDisabled(WereDisabled);
  DrawCheckBox();
  Change();
}

void TZYMCustomCheckBox::Toggle() {
  if (!GetReadOnly()) TCustomCheckBox::Toggle();
}

void TZYMCustomCheckBox::KeyProcess(char& Key) {
  // Clearing Key marks the Backspace as used, so nothing after this treats it as a character.
  if (Key == '\b' && GetAllowGrayed() && !GetReadOnly()) {
    SetState(cbGrayed);
    Key = '\0';
  }
}

void TZYMCustomCheckBox::KeyPress(char& Key) {
  TCustomCheckBox::KeyPress(Key);
  // A key that OnKeyPress cleared to '\0' skips KeyProcess.
  if (Key) KeyProcess(Key);
}

void TZYMCustomCheckBox::DrawCheckBox() {
  // Without a window handle only the repaint is asked for.
  if (HandleAllocated()) Perform(BM_SETCHECK, static_cast<WPARAM>(GetState()), 0);
  Invalidate();
}

void TZYMCustomCheckBox::Change() {
  if (FOnChange) FOnChange(this);
}

// ---- TZYMRadioBtn ----

VCL_REGISTER_CLASS(TZYMRadioBtn, TRadioButton) {
  using T = TZYMRadioBtn;
  b.Property("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
  b.Property("Version", &T::GetVersion, &T::SetVersion).Stored(false);
}

TZYMRadioBtn::TZYMRadioBtn(TComponent* AOwner) : TRadioButton(AOwner) {}

void TZYMRadioBtn::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  Invalidate();
}

void TZYMRadioBtn::UserCheck() {
  if (!FReadOnly) SetChecked(true);
}

void TZYMRadioBtn::DefaultHandler(TMessage& M) {
  switch (M.Msg) {
    case WM_LBUTTONUP:
      // Only a release inside the client rectangle checks the button. Handled messages return
      // without reaching the inherited handler, so FReadOnly decides alone.
      if (GetClientRect().Contains(Point(LoWordSigned(M.LParam), HiWordSigned(M.LParam)))) UserCheck();
      return;
    case WM_KEYUP:
      if (M.WParam == VK_SPACE) UserCheck();
      return;
    default: TRadioButton::DefaultHandler(M); return;
  }
}

}  // namespace zymqix
