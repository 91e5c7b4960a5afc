// Combo boxes of the months and of the days of the week, bound to an integer
// field that holds the item's number (1 .. 12 or 1 .. 7; 0 for none).
//
// Each holds a number that caches the selection: a program sets it (and so
// selects its item), and it is taken back from the selection when it is read.
// What is written to the field is always the selection.
#pragma once

#include <string>

#include "db_rt/ZYMQIXDbComboBox.h"
#include "rt/ZYMQIXDateTime.h"

namespace zymqix {

/// The common ground of the month and day lists: N numbered items shown as
/// numbers, short names or long names, and an integer field.
class TZYMDbNumberedComboBox : public TZYMDbCustomComboBox {
public:
  VCL_CLASS(TZYMDbNumberedComboBox)
  explicit TZYMDbNumberedComboBox(vcl::TComponent* AOwner);

  /// Integer fields only ("Only Integer type Fields permitted").
  void SetDataField(const std::string& Value) override;

protected:
  /// How many items: 12 or 7.
  virtual int ItemCount() const = 0;
  /// The short or long name of item Number (1 .. ItemCount) in the current numbering.
  virtual std::string ItemName(int Number, bool Long) const = 0;

  /// The number held, taken from the selection first once the items exist.
  vcl::Word GetNumber() const;
  /// A number other than the one shown: 0 .. ItemCount is held and its item
  /// selected (none for 0); a larger one is ignored.
  void SetNumber(vcl::Word Value);
  /// The short or long name of the number held; empty for 0.
  std::string NumberName(bool Long) const;
  /// The list format: 0 numbers, 1 short names, 2 long names.
  int GetFormat() const { return FFormat; }
  /// A new format rebuilds the list once the items exist.
  void SetFormat(int Value);
  /// Clears the list and fills it with "1" .. "N", the short or the long names.
  void FillList(int Format);

  /// The list of the format, then the held number's item selected.
  void LoadItems() override;
  /// Selects the held number's item (once the items exist).
  void DisplayText();
  /// The field's number selects its item on every record; a null field, or a
  /// number no item has, selects none.
  void DataChange() override;
  /// Writes the selected item's number (0 for none).
  void UpdateData() override;
  void ActiveChange() override;

private:
  mutable vcl::Word FNumber = 0;
  int FFormat = 2;
};

class TZYMDBMonthComboBox : public TZYMDbNumberedComboBox {
public:
  VCL_CLASS(TZYMDBMonthComboBox)
  static constexpr TZYMMonthFormatType DefaultMonthFormat = mftLongName;

  /// Starts on the current month.
  explicit TZYMDBMonthComboBox(vcl::TComponent* AOwner);

  vcl::Word GetMonth() const { return GetNumber(); }
  /// 0 .. 12 (0: none); a larger month is ignored.
  void SetMonth(vcl::Word Value) { SetNumber(Value); }
  std::string GetMonthShort() const { return NumberName(false); }
  std::string GetMonthLong() const { return NumberName(true); }
  /// The month a short or long name names (any case); other text selects none.
  void SetMonthShort(const std::string& Value) { SetMonth(MonthName2Month(Value)); }
  void SetMonthLong(const std::string& Value) { SetMonth(MonthName2Month(Value)); }
  TZYMMonthFormatType GetMonthFormat() const { return static_cast<TZYMMonthFormatType>(GetFormat()); }
  void SetMonthFormat(TZYMMonthFormatType Value) { SetFormat(static_cast<int>(Value)); }
  /// The current month.
  void Today() { SetMonth(OptThisMonth()); }

  void Months2List() { FillList(0); }
  void ShortMonths2List() { FillList(1); }
  void LongMonths2List() { FillList(2); }

protected:
  int ItemCount() const override { return 12; }
  std::string ItemName(int Number, bool Long) const override;
};

class TZYMDBDOWComboBox : public TZYMDbNumberedComboBox {
public:
  VCL_CLASS(TZYMDBDOWComboBox)
  static constexpr TZYMDOWFormatType DefaultDOWFormat = dftLongName;
  static constexpr bool DefaultISO8601 = false;

  /// Starts on today's day, numbered from Sunday.
  explicit TZYMDBDOWComboBox(vcl::TComponent* AOwner);

  /// 1 .. 7 from Sunday, or from Monday with ISO8601; 0 for none.
  vcl::Word GetDOW() const { return GetNumber(); }
  void SetDOW(vcl::Word Value) { SetNumber(Value); }
  std::string GetDOWShort() const { return NumberName(false); }
  std::string GetDOWLong() const { return NumberName(true); }
  /// The day a short or long day name names (any case), in the current numbering.
  void SetDOWShort(const std::string& Value);
  void SetDOWLong(const std::string& Value) { SetDOWShort(Value); }
  TZYMDOWFormatType GetDOWFormat() const { return static_cast<TZYMDOWFormatType>(GetFormat()); }
  void SetDOWFormat(TZYMDOWFormatType Value) { SetFormat(static_cast<int>(Value)); }
  bool GetISO8601() const { return FISO8601; }
  /// Rebuilds the list (also before the items are set up); the number held is
  /// kept, and so names another day in the new numbering.
  void SetISO8601(bool Value);
  /// Today's day in the current numbering.
  void Today();

  void DOWs2List() { FillList(0); }
  void ShortDOWs2List() { FillList(1); }
  void LongDOWs2List() { FillList(2); }

protected:
  int ItemCount() const override { return 7; }
  std::string ItemName(int Number, bool Long) const override;

private:
  bool FISO8601 = DefaultISO8601;
};

}  // namespace zymqix
