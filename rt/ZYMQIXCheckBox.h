// The base package's check box and radio button: the platform's buttons with
// a read-only state that refuses the user's changes, a change event, the
// package's Version, and (for the check box) a keyboard way to the grayed
// state.
#pragma once

#include <string>

#include "vcl/controls/StdCtrls.h"

namespace zymqix {

/// A three-state check box. Every state change, by the user or by code, sends
/// BM_SETCHECK, runs Click (OnClick), redraws the box and fires OnChange.
/// While read-only the user's clicks, Space and Backspace change nothing;
/// code still sets the state. Backspace turns an AllowGrayed box grayed.
/// GetChecked answers False for a grayed box.
class TZYMCustomCheckBox : public vcl::TCustomCheckBox {
public:
  VCL_CLASS(TZYMCustomCheckBox)
  static constexpr const char* VersionText = "2.0.0";

  explicit TZYMCustomCheckBox(vcl::TComponent* AOwner);

  /// "2.0.0"; writing does nothing.
  std::string GetVersion() const { return VersionText; }
  void SetVersion(const std::string& /*Value*/) {}

  virtual bool GetReadOnly() const { return FReadOnly; }
  virtual void SetReadOnly(bool Value);

  void SetState(vcl::TCheckBoxState Value) override;

  /// Fires after every state change, also one made to show a value.
  vcl::TNotifyEvent GetOnChange() const { return FOnChange; }
  void SetOnChange(vcl::TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
  /// Nothing while read-only; else the platform's cycle.
  void Toggle() override;
  /// The keys the box acts on as characters: Backspace makes an AllowGrayed
  /// box grayed (unless read-only). Space toggles on its release, not here.
  virtual void KeyProcess(char& Key);
  /// OnKeyPress first; a key it leaves goes to KeyProcess.
  void KeyPress(char& Key) override;
  /// Brings the window's mark in line with the state and repaints.
  void DrawCheckBox();
  /// Fires OnChange.
  virtual void Change();
  /// Shows Value without running Click (a value shown, not picked): the
  /// state, the drawing and the change event.
  void ShowState(vcl::TCheckBoxState Value);

private:
  bool FReadOnly = false;
  vcl::TNotifyEvent FOnChange;
};

/// The check box with its properties published.
class TZYMCheckBox : public TZYMCustomCheckBox {
public:
  VCL_CLASS(TZYMCheckBox)
  using TZYMCustomCheckBox::TZYMCustomCheckBox;
};

/// A radio button with a read-only state: while it is set the user's click or
/// Space does not check the button (code still can).
class TZYMRadioBtn : public vcl::TRadioButton {
public:
  VCL_CLASS(TZYMRadioBtn)
  static constexpr const char* VersionText = "2.0.0";

  explicit TZYMRadioBtn(vcl::TComponent* AOwner);

  std::string GetVersion() const { return VersionText; }
  void SetVersion(const std::string& /*Value*/) {}

  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);

protected:
  /// The user asks for the button to be checked (a click or Space released on
  /// it). Checks it unless read-only.
  virtual void UserCheck();
  void DefaultHandler(vcl::TMessage& Message) override;

private:
  bool FReadOnly = false;
};

}  // namespace zymqix

namespace zymqix {

/// Publishes on b the properties and events a check box shows in the
/// designer (the field-bound one adds its binding to these).
template <class T>
void PublishCheckBoxProperties(vcl::TClassBuilder<T>& b) {
  b.Property("Alignment", &T::GetAlignment, &T::SetAlignment).Default(vcl::taRightJustify);
  b.Property("AllowGrayed", &T::GetAllowGrayed, &T::SetAllowGrayed).Default(false);
  b.Property("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  b.Property("Color", &T::GetColor, &T::SetColor).Type("TColor").Stored(&vcl::TControl::IsColorStored);
  b.Property("Enabled", &T::GetEnabled, &T::SetEnabled).Default(true);
  b.Property("Font", &T::GetFont, &T::SetFont).Stored(&vcl::TControl::IsFontStored);
  b.Property("ParentColor", &T::GetParentColor, &T::SetParentColor).Default(true);
  b.Property("ParentFont", &T::GetParentFont, &T::SetParentFont).Default(true);
  b.Property("TabOrder", &T::GetTabOrder, &T::SetTabOrder).Default(-1);
  b.Property("TabStop", &T::GetTabStop, &T::SetTabStop).Default(true);
  b.Property("Visible", &T::GetVisible, &T::SetVisible).Default(true);
  b.Property("WordWrap", &T::GetWordWrap, &T::SetWordWrap).Default(false);
  b.Event("OnChange", &T::GetOnChange, &T::SetOnChange);
  b.Event("OnClick", &T::GetOnClick, &T::SetOnClick);
  b.Event("OnEnter", &T::GetOnEnter, &T::SetOnEnter);
  b.Event("OnExit", &T::GetOnExit, &T::SetOnExit);
  b.Event("OnKeyDown", &T::GetOnKeyDown, &T::SetOnKeyDown);
  b.Event("OnKeyPress", &T::GetOnKeyPress, &T::SetOnKeyPress);
}

}  // namespace zymqix
