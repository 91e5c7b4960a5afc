// The base package's group box and the two button groups built on it: a
// radio group (one of its items chosen) and a check group (any of its items
// checked, read and written as one integer).
//
// The groups make their buttons themselves, one per line of Items, laid out
// in Columns; the buttons belong to the group and are never streamed. A
// button never changes itself: the user's click, Space or arrow key asks the
// group, which first asks CanModify and then changes its value. The keys a
// button receives as characters go to the group's KeyPress first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/ZYMQIXCheckBox.h"
#include "vcl/controls/StdCtrls.h"

namespace zymqix {

/// A group box with the package's Version. Enter moves on to the next
/// control when ZYMEnterAsTab is on, also from a button inside the box.
class TZYMGroupBox : public vcl::TCustomGroupBox {
public:
  VCL_CLASS(TZYMGroupBox)
  static constexpr const char* VersionText = "2.0.0";

  explicit TZYMGroupBox(vcl::TComponent* AOwner);

  std::string GetVersion() const { return VersionText; }
  void SetVersion(const std::string& /*Value*/) {}

  /// The keys of the box and of the buttons inside it (they pass their
  /// characters here first); a key set to '\0' goes no further.
  void KeyPress(char& Key) override;
};

/// Items of a group: a string list that tells its group about every change.
/// A check group's list also refuses to hold more lines than its value has
/// bits (EZYMGroupItems, the list unchanged).
class TZYMGroupItems : public vcl::TStringList {
public:
  VCL_CLASS(TZYMGroupItems)
  /// Limit: the most lines the list takes (0: no limit).
  explicit TZYMGroupItems(int Limit = 0) : FLimit(Limit) {}
  void Insert(int Index, const std::string& S) override;
  int Add(const std::string& S) override;
  void Assign(const vcl::TPersistent* Source) override;
  int GetLimit() const { return FLimit; }

private:
  void CheckRoomFor(int Lines) const;
  int FLimit;
};

/// Raised when a check group is given more items than its value has bits.
class EZYMGroupItems : public vcl::Exception {
public:
  using vcl::Exception::Exception;
};

/// What the two groups share: items, columns, read-only, null, and the
/// buttons made from the items.
class TZYMCustomButtonGroup : public TZYMGroupBox {
public:
  VCL_CLASS(TZYMCustomButtonGroup)
  static constexpr int DefaultColumns = 1;

  explicit TZYMCustomButtonGroup(vcl::TComponent* AOwner, int ItemLimit);
  ~TZYMCustomButtonGroup() override;

  vcl::TStrings* GetItems() const { return FItems.get(); }
  virtual void SetItems(const vcl::TStrings* Value);
  int GetColumns() const { return FColumns; }
  /// Values below 1 become 1, above 16 become 16.
  void SetColumns(int Value);

  virtual bool GetReadOnly() const { return FReadOnly; }
  /// Gives every button the read-only state and (read-only) takes them out of the tab order.
  virtual void SetReadOnly(bool Value);
  virtual bool GetNull() const { return FNull; }
  virtual void SetNull(bool Value);

  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  /// Button Index (a radio button or a check box); nullptr out of range.
  vcl::TButtonControl* GetButton(int Index) const;
  int IndexOfButton(const vcl::TControl* Button) const;

  /// Asked before the user changes the group's value; a refusal leaves the value as it is.
  virtual bool CanModify() { return !GetReadOnly(); }

  /// Fires OnChange.
  vcl::TNotifyEvent GetOnChange() const { return FOnChange; }
  void SetOnChange(vcl::TNotifyEvent Value) { FOnChange = std::move(Value); }

  /// Backspace makes the group null when CanModify allows it (the key goes on).
  void KeyPress(char& Key) override;

protected:
  /// One new button of the group's kind, owned by the group.
  virtual vcl::TButtonControl* MakeButton() = 0;
  /// Shows the group's value on every button.
  virtual void UpdateButtons() = 0;
  /// Button Index takes the focus, else the first button, else (an empty
  /// group) the group itself.
  void FocusButtonOrGroup(int Index);
  /// Places the buttons, ColumnCount columns top to bottom.
  void ArrangeButtons();
  /// Makes the buttons anew after Items changed.
  virtual void ItemsChanged();
  /// Buttons' read-only state and tab stops, and the group's tab stop under
  /// ZYMNoTabStopOnReadOnly, for a group whose read-only state is Value.
  void ApplyReadOnly(bool Value);
  void Resize() override;
  void CMEnabledChanged(vcl::TMessage& Message) override;
  void CMFontChanged(vcl::TMessage& Message) override;
  virtual void Changed();
  /// Stores the flag and shows it; no questions asked.
  void StoreNull(bool Value);

  bool FNull = false;

private:
  std::unique_ptr<TZYMGroupItems> FItems;
  std::vector<vcl::TButtonControl*> FButtons;
  int FColumns = DefaultColumns;
  bool FReadOnly = false;
  vcl::TNotifyEvent FOnChange;
};

/// One of Items chosen, or none (ItemIndex -1). Null shows no button
/// checked. The user picks with a click, Space, or an arrow key (which moves
/// to the next or previous enabled button and picks it).
class TZYMCustomRadioGroup : public TZYMCustomButtonGroup {
public:
  VCL_CLASS(TZYMCustomRadioGroup)
  explicit TZYMCustomRadioGroup(vcl::TComponent* AOwner);

  int GetItemIndex() const { return FItemIndex; }
  /// Selects from code: no Click. Out of range selects nothing. Selecting a button ends null.
  virtual void SetItemIndex(int Value);
  void SetNull(bool Value) override;

  /// The user picked button Index: asks CanModify, then selects and clicks.
  void ButtonPicked(int Index);
  /// The user pressed an arrow key on button From.
  void ArrowFrom(int From, bool Forward);
  /// The focus goes to the selected button, or the first when none is; when
  /// neither exists the group itself takes it.
  void FocusSelection();
  /// Tab reaches the selected button, or the first when none is selected.
  void UpdateFocus();

protected:
  vcl::TButtonControl* MakeButton() override;
  void UpdateButtons() override;
  void ItemsChanged() override;

private:
  int FItemIndex = -1;
};

class TZYMRadioGroup : public TZYMCustomRadioGroup {
public:
  VCL_CLASS(TZYMRadioGroup)
  using TZYMCustomRadioGroup::TZYMCustomRadioGroup;
};

/// Any of Items checked. Value is a bit mask: box i is checked when bit i
/// (value 1 << i) is set, so box 0 is 1, box 1 is 2, box 2 is 4, and box 31
/// (the last the 32-bit value holds) is the sign bit. Bits of boxes the group
/// does not have are kept as they are, so a value read and written back loses
/// nothing. A 33rd item is refused (EZYMGroupItems). Null shows every box
/// grayed and reads as 0. ItemIndex is the box that has (or last had) the focus.
class TZYMCustomCheckGroup : public TZYMCustomButtonGroup {
public:
  VCL_CLASS(TZYMCustomCheckGroup)
  static constexpr int MaxBoxes = 32;

  explicit TZYMCustomCheckGroup(vcl::TComponent* AOwner);

  int32_t GetValue() const { return FNull ? 0 : FValue; }
  /// Ends null; shows the bits on the boxes.
  virtual void SetValue(int32_t Value);
  /// Whether box Index is checked (False out of range or while null).
  bool GetChecked(int Index) const;
  /// Sets or clears box Index's bit from code (out of range: nothing).
  void SetChecked(int Index, bool Value);
  void SetNull(bool Value) override;
  int GetItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);

  /// The user toggled box Index: asks CanModify, then flips its bit and clicks.
  void BoxToggled(int Index);
  /// The box at ItemIndex, else the first, else the group takes the focus.
  void FocusSelection();

protected:
  vcl::TButtonControl* MakeButton() override;
  void UpdateButtons() override;

private:
  int32_t FValue = 0;
  int FItemIndex = -1;
};

class TZYMCheckGroup : public TZYMCustomCheckGroup {
public:
  VCL_CLASS(TZYMCheckGroup)
  using TZYMCustomCheckGroup::TZYMCustomCheckGroup;
};

/// Publishes on b what every button group shows in the designer.
template <class T>
void PublishButtonGroupProperties(vcl::TClassBuilder<T>& b) {
  b.Property("Align", &T::GetAlign, &T::SetAlign).Default(vcl::alNone);
  b.Property("Caption", &T::GetCaption, &T::SetCaption).Default(std::string());
  b.Property("Color", &T::GetColor, &T::SetColor).Type("TColor").Stored(&vcl::TControl::IsColorStored);
  b.Property("Columns", &T::GetColumns, &T::SetColumns).Default(T::DefaultColumns);
  b.Property("Enabled", &T::GetEnabled, &T::SetEnabled).Default(true);
  b.Property("Font", &T::GetFont, &T::SetFont).Stored(&vcl::TControl::IsFontStored);
  b.Property("Items", &T::GetItems, &T::SetItems);
  b.Property("ParentColor", &T::GetParentColor, &T::SetParentColor).Default(true);
  b.Property("ParentFont", &T::GetParentFont, &T::SetParentFont).Default(true);
  b.Property("TabOrder", &T::GetTabOrder, &T::SetTabOrder).Default(-1);
  b.Property("TabStop", &T::GetTabStop, &T::SetTabStop).Default(false);
  b.Property("Visible", &T::GetVisible, &T::SetVisible).Default(true);
  b.Event("OnChange", &T::GetOnChange, &T::SetOnChange);
  b.Event("OnClick", &T::GetOnClick, &T::SetOnClick);
  b.Event("OnEnter", &T::GetOnEnter, &T::SetOnEnter);
  b.Event("OnExit", &T::GetOnExit, &T::SetOnExit);
}

}  // namespace zymqix
