// A radio group and a check group bound to a field.
//
// Both ask the dataset for edit state before the user changes them
// (CanModify answers whether it was given); a refusal leaves the group as it
// was. Showing a record never asks for edit state. On leaving, the pending
// value is written with one retry; after a second failure the selected button
// (or the first, or the group itself when it has none) takes the focus.
#pragma once

#include <memory>
#include <string>

#include "db_rt/support/ZYMQIXFieldBinding.h"
#include "rt/ZYMQIXGroups.h"

namespace zymqix {

/// The field holds the selected button's value text (Field.Text) or, with
/// DataIsIndex, its index (AsInteger). A button's value is its line of Values
/// when that line exists and is not empty, else its caption.
class TZYMDbRadioGroup : public TZYMCustomRadioGroup {
public:
  VCL_CLASS(TZYMDbRadioGroup)
  explicit TZYMDbRadioGroup(vcl::TComponent* AOwner);
  ~TZYMDbRadioGroup() override;

  virtual std::string GetDataField() const { return FBinding.GetDataField(); }
  void SetDataField(const std::string& Value) { FBinding.SetDataField(Value); }
  virtual vcl::TDataSource* GetDataSource() const { return FBinding.GetDataSource(); }
  /// A source the link holds fixed is kept while the form loads.
  virtual void SetDataSource(vcl::TDataSource* Value) { FBinding.SetDataSource(Value); }
  virtual vcl::TField* GetField() const { return FBinding.GetField(); }

  vcl::TStrings* GetValues() const { return FValues.get(); }
  /// Takes the lines and shows the record again.
  virtual void SetValues(const vcl::TStrings* Value);
  bool GetDataIsIndex() const { return FDataIsIndex; }
  /// Takes effect at the next record shown.
  virtual void SetDataIsIndex(bool Value) { FDataIsIndex = Value; }
  /// The current value text (what is written back without DataIsIndex).
  const std::string& GetValue() const { return FValue; }
  /// Selects the first button whose value is Value (exact), or none; the
  /// current value becomes Value either way.
  void SetValue(const std::string& Value);
  std::string GetButtonValue(int Index) const;

  /// Takes the items and shows the record again.
  void SetItems(const vcl::TStrings* Value) override;
  void SetItemIndex(int Value) override;
  bool GetReadOnly() const override { return FBinding.GetReadOnly(); }
  void SetReadOnly(bool Value) override;
  /// Refused (False) for a required field; null clears the field.
  void SetNull(bool Value) override;
  bool CanModify() override { return FBinding.Link().Edit(); }
  void KeyPress(char& Key) override;

  bool ExecuteAction(vcl::TBasicAction* Action) override;
  bool UpdateAction(vcl::TBasicAction* Action) override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

protected:
  virtual void DataChange();
  virtual void UpdateData();
  void Click() override;
  void CMExit(vcl::TMessage& Message) override;
  void CMGetDataLink(vcl::TMessage& Message) override;

private:
  /// SetValue's search, also when Value equals the current value.
  void SelectValue(const std::string& Value);

  TZYMFieldBinding FBinding;
  std::unique_ptr<vcl::TStringList> FValues;
  std::string FValue;
  bool FInSetValue = false;
  bool FDataIsIndex = false;
};

/// The field holds the group's bit mask Value (AsInteger); see TZYMCustomCheckGroup.
class TZYMDbCheckGroup : public TZYMCustomCheckGroup {
public:
  VCL_CLASS(TZYMDbCheckGroup)
  explicit TZYMDbCheckGroup(vcl::TComponent* AOwner);

  virtual std::string GetDataField() const { return FBinding.GetDataField(); }
  void SetDataField(const std::string& Value) { FBinding.SetDataField(Value); }
  virtual vcl::TDataSource* GetDataSource() const { return FBinding.GetDataSource(); }
  virtual void SetDataSource(vcl::TDataSource* Value) { FBinding.SetDataSource(Value); }
  virtual vcl::TField* GetField() const { return FBinding.GetField(); }

  /// The base's value, then the link marked modified while it is editing.
  void SetValue(int32_t Value) override;
  bool GetReadOnly() const override { return FBinding.GetReadOnly(); }
  void SetReadOnly(bool Value) override;
  /// Refused (False) for a required field; null clears the field.
  void SetNull(bool Value) override;
  bool CanModify() override { return FBinding.Link().Edit(); }
  void KeyPress(char& Key) override;

  bool ExecuteAction(vcl::TBasicAction* Action) override;
  bool UpdateAction(vcl::TBasicAction* Action) override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

protected:
  virtual void DataChange();
  virtual void UpdateData();
  void Click() override;
  void CMExit(vcl::TMessage& Message) override;
  void CMGetDataLink(vcl::TMessage& Message) override;

private:
  TZYMFieldBinding FBinding;
};

/// Publishes on b what a field-bound group adds to the group's properties.
template <class T>
void PublishDbGroupProperties(vcl::TClassBuilder<T>& b) {
  PublishButtonGroupProperties(b);
  b.Property("DataField", &T::GetDataField, &T::SetDataField).Default(std::string());
  b.Property("DataSource", &T::GetDataSource, &T::SetDataSource);
  b.Property("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
}

}  // namespace zymqix
