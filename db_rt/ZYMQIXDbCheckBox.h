// A check box bound to a field: checked for True, unchecked for False,
// grayed for null.
#pragma once

#include <string>

#include "db_rt/support/ZYMQIXFieldBinding.h"
#include "rt/ZYMQIXCheckBox.h"

namespace zymqix {

/// The field's AsBoolean shown as the box's state, a null field as grayed.
/// Any field the dataset reads and writes as a Boolean can be bound.
///
/// A state the user or code gives the box first puts the dataset into edit
/// state; when the dataset refuses, the box keeps the state it had. A grayed
/// box clears the field at once and is written as null, never as False. A
/// grayed state is refused (unchecked instead) for a required field.
/// Showing a record changes nothing in the dataset and runs no OnClick.
class TZYMDbCheckBox : public TZYMCustomCheckBox {
public:
  VCL_CLASS(TZYMDbCheckBox)
  explicit TZYMDbCheckBox(vcl::TComponent* AOwner);

  virtual std::string GetDataField() const { return FBinding.GetDataField(); }
  virtual void SetDataField(const std::string& Value) { FBinding.SetDataField(Value); }
  virtual vcl::TDataSource* GetDataSource() const { return FBinding.GetDataSource(); }
  /// A source the link holds fixed is kept while the form loads.
  virtual void SetDataSource(vcl::TDataSource* Value) { FBinding.SetDataSource(Value); }
  vcl::TField* GetField() const { return FBinding.GetField(); }

  /// Kept in the link.
  bool GetReadOnly() const override { return FBinding.GetReadOnly(); }
  void SetReadOnly(bool Value) override;
  void SetState(vcl::TCheckBoxState Value) override;

  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

protected:
  virtual void DataChange();
  /// Nothing: the box has no window state that follows editing.
  virtual void EditingChange() {}
  virtual void UpdateData();
  /// Backspace and Space ask for edit state, Esc shows the record again; then the base's keys.
  void KeyProcess(char& Key) override;
  void CMExit(vcl::TMessage& Message) override;
  void CMGetDataLink(vcl::TMessage& Message) override;

  TZYMFieldBinding& Binding() { return FBinding; }

private:
  TZYMFieldBinding FBinding;
};

}  // namespace zymqix
