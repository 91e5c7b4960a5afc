// A label that shows a date, time or date-time field in one of ten formats:
// a custom one, the locale's four date-and-time combinations, or RFC 822 texts
// in the zone of a bias (the local zone's unless a bias of its own is set).
#pragma once

#include <string>

#include "db_rt/ZYMQIXDbLabel.h"
#include "rt/ZYMQIXDateTime.h"

namespace zymqix {

class TZYMDbDateTimeLabel : public TZYMCustomDBLabel {
public:
  VCL_CLASS(TZYMDbDateTimeLabel)
  static constexpr bool DefaultBlankWhenZero = true;
  static constexpr TZYMDateTimeFormatType DefaultFormatType = dtfShortDateShortTime;
  /// The constructor's value: a label stored with UseLocal off writes it, so it reloads off.
  static constexpr bool DefaultUseLocal = true;

  explicit TZYMDbDateTimeLabel(vcl::TComponent* AOwner);

  bool GetBlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool Value);
  TZYMDateTimeFormatType GetFormatType() const { return FFormatType; }
  void SetFormatType(TZYMDateTimeFormatType Value);
  /// The locale's composed format for types 2..5, rsNA for the RFC 822 types,
  /// the custom format otherwise.
  std::string GetFormat() const;
  /// Kept only for the custom types; otherwise refused (with a warning at design time).
  void SetFormat(const std::string& Value);
  bool StoreFormat() const;
  vcl::Integer GetBias() const { return FBias; }
  /// A bias of its own turns UseLocal off.
  virtual void SetBias(vcl::Integer Value);
  bool GetUseLocal() const { return FUseLocal; }
  /// Turned on, the bias becomes the local zone's of this moment.
  virtual void SetUseLocal(bool Value);
  bool StoreTZInfo() const { return !FUseLocal; }

  void SetDataField(const std::string& Value) override;

  /// The value last read from the field (or composed by MakeDateTime).
  vcl::TDateTime GetValue() const { return FValue; }
  vcl::Word GetYear() const { return FYear; }
  vcl::Word GetMonth() const { return FMonth; }
  vcl::Word GetDay() const { return FDay; }
  vcl::Word GetHour() const { return FHour; }
  vcl::Word GetMinute() const { return FMinute; }
  vcl::Word GetSecond() const { return FSecond; }
  vcl::Word GetMilliSecond() const { return FMilliSecond; }
  void SetYear(vcl::Word Value) { FYear = Value; }
  void SetMonth(vcl::Word Value) { FMonth = Value; }
  void SetDay(vcl::Word Value) { FDay = Value; }
  void SetHour(vcl::Word Value) { FHour = Value; }
  void SetMinute(vcl::Word Value) { FMinute = Value; }
  void SetSecond(vcl::Word Value) { FSecond = Value; }
  void SetMilliSecond(vcl::Word Value) { FMilliSecond = Value; }
  /// The value into its parts (all date parts 0 outside the calendar).
  void SplitDateTime();
  /// The value from its parts; raises vcl::EConvertError for parts that name no date-time.
  void MakeDateTime();

  int GetDOW() const { return DayOfWeek(FValue); }          ///< 1 = Sunday; 0 outside the calendar
  int GetISO_DOW() const { return ISODayOfWeek(FValue); }   ///< 1 = Monday; 0 outside the calendar
  // The locale's names of the value's month and day; empty outside the calendar.
  std::string GetShortMonth() const;
  std::string GetLongMonth() const;
  std::string GetShortDOW() const;
  std::string GetLongDOW() const;

  /// A date, time or date-time field of the open dataset.
  bool IsDateTimeField(const std::string& FieldName) const;

protected:
  /// The held value as the caption, in the current format type.
  virtual void DisplayText();
  void DataChange() override;
  void ActiveChange() override;

private:
  std::string FormattedText() const;

  vcl::TDateTime FValue = 0;
  vcl::Word FYear = 0, FMonth = 0, FDay = 0, FHour = 0, FMinute = 0, FSecond = 0, FMilliSecond = 0;
  std::string FFormat;
  TZYMDateTimeFormatType FFormatType = DefaultFormatType;
  bool FUseLocal = DefaultUseLocal;
  vcl::Integer FBias = 0;
  bool FBlankWhenZero = DefaultBlankWhenZero;
};

}  // namespace zymqix
