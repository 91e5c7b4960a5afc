/*
 * Binds month and weekday combo boxes to integer fields holding an item's number. The shared base
 * keeps that number in FNumber and, once the items exist, refreshes it from the selection each
 * time it is read. A new record sets the number from the field, and the field is written from the
 * selection: index 0 is written as 1, and no selection as 0. Anything that rebuilds the list first
 * calls GetNumber, so the selection survives the rebuild. The subclasses supply only the item
 * count and the names, which come from FormatSettings.
 */
#include "db_rt/ZYMQIXDbDateTimeComboBox.h"

#include "db_rt/ZYMQIX_RS_DB.h"
#include "rt/ZYMQIXNumConv.h"

namespace zymqix {

using namespace vcl;

VCL_REGISTER_CLASS(TZYMDbNumberedComboBox, TZYMDbCustomComboBox) {}

VCL_REGISTER_CLASS(TZYMDBMonthComboBox, TZYMDbNumberedComboBox) {
  using T = TZYMDBMonthComboBox;
  b.Property("MonthFormat", &T::GetMonthFormat, &T::SetMonthFormat).Default(T::DefaultMonthFormat);
  PublishDbComboProperties(b, false);
}

VCL_REGISTER_CLASS(TZYMDBDOWComboBox, TZYMDbNumberedComboBox) {
  using T = TZYMDBDOWComboBox;
  b.Property("ISO8601", &T::GetISO8601, &T::SetISO8601).Default(T::DefaultISO8601);
  b.Property("DOWFormat", &T::GetDOWFormat, &T::SetDOWFormat).Default(T::DefaultDOWFormat);
  PublishDbComboProperties(b, false);
}

// ---------------------------------------------------------------- TZYMDbNumberedComboBox

TZYMDbNumberedComboBox::TZYMDbNumberedComboBox(TComponent* AOwner) : TZYMDbCustomComboBox(AOwner) {}

void TZYMDbNumberedComboBox::SetDataField(const std::string& Value) {
  // The same integer-field test guards both a new field name and a dataset that becomes active.
  Binding().SetCheckedDataField(Value, [this](const std::string& Name) { return IsIntegerField(Name); }, rsIntOnly);
}

void TZYMDbNumberedComboBox::ActiveChange() {
  Binding().CheckActiveFieldType([this](const std::string& Name) { return IsIntegerField(Name); }, rsIntOnly);
}

Word TZYMDbNumberedComboBox::GetNumber() const {
  // No selection is index -1, which caches 0.
  if (ItemsSetUp()) FNumber = static_cast<Word>(GetItemIndex() + 1);
  return FNumber;
}

void TZYMDbNumberedComboBox::SetNumber(Word Value) {
  // Compared with what the selection shows, so a number the user has moved
  // away from can be set again.
  if (Value == GetNumber()) return;
  // A number above ItemCount is not held, but the held number's item is still selected again,
  // which undoes a move the user made.
  if (Value <= ItemCount()) FNumber = Value;
  DisplayText();
}

std::string TZYMDbNumberedComboBox::NumberName(bool Long) const {
  const Word N = GetNumber();
  return N == 0 ? std::string() : ItemName(N, Long);
}

void TZYMDbNumberedComboBox::SetFormat(int Value) {
  if (Value == FFormat) return;
  // This captures the user's selection before FillList clears the items, since LoadItems selects
  // from FNumber.
  GetNumber();
  FFormat = Value;
  if (ItemsSetUp()) LoadItems();
  else DisplayText();
}

void TZYMDbNumberedComboBox::FillList(int Format) {
  TStrings* Items = GetItems();
  Items->Clear();
  for (int N = 1; N <= ItemCount(); ++N) Items->Add(Format == 0 ? Int2EStr(N) : ItemName(N, Format == 2));
}

void TZYMDbNumberedComboBox::LoadItems() {
  FillList(FFormat);
  // A held 0 selects index -1, which is no item.
  SelectQuietly(FNumber - 1);
}

void TZYMDbNumberedComboBox::DisplayText() {
  if (ItemsSetUp()) SelectQuietly(FNumber - 1);
}

void TZYMDbNumberedComboBox::DataChange() {
  TField* F = GetField();
  if (!F) {
    ShowUnbound();
    return;
  }
  // A null field reads as 0 and selects no item.
  const Integer Value = F->IsNull() ? 0 : F->GetAsInteger();
  // A number no item has shows no item rather than the last record's.
  FNumber = Value < 0 || Value > ItemCount() ? 0 : static_cast<Word>(Value);
  SelectQuietly(FNumber - 1);
  NoteFieldItem();
}

void TZYMDbNumberedComboBox::UpdateData() { GetField()->SetAsInteger(GetItemIndex() + 1); }

// ---------------------------------------------------------------- TZYMDBMonthComboBox

TZYMDBMonthComboBox::TZYMDBMonthComboBox(TComponent* AOwner) : TZYMDbNumberedComboBox(AOwner) {
  SetMonthFormat(DefaultMonthFormat);
  SetMonth(OptThisMonth());
}

std::string TZYMDBMonthComboBox::ItemName(int Number, bool Long) const {
  // Number 1 is index 0; no range check is made, so callers pass 1 .. 12.
  const auto I = static_cast<size_t>(Number - 1);
  return Long ? FormatSettings.LongMonthNames[I] : FormatSettings.ShortMonthNames[I];
}

// ---------------------------------------------------------------- TZYMDBDOWComboBox

TZYMDBDOWComboBox::TZYMDBDOWComboBox(TComponent* AOwner) : TZYMDbNumberedComboBox(AOwner) {
  SetDOWFormat(DefaultDOWFormat);
  SetDOW(static_cast<Word>(ThisDOW()));
}

std::string TZYMDBDOWComboBox::ItemName(int Number, bool Long) const {
  // The name arrays are indexed from Sunday, so an ISO number, which counts from Monday, is
  // converted first.
  const auto I = static_cast<size_t>((FISO8601 ? ISODOW2DOW(Number) : Number) - 1);
  return Long ? FormatSettings.LongDayNames[I] : FormatSettings.ShortDayNames[I];
}

void TZYMDBDOWComboBox::SetDOWShort(const std::string& Value) {
  const int D = DayName2DOW(Value);
  SetDOW(static_cast<Word>(FISO8601 ? DOW2ISODOW(D) : D));
}

void TZYMDBDOWComboBox::SetISO8601(bool Value) {
  if (Value == FISO8601) return;
  // As in SetFormat, the selection is cached before LoadItems rebuilds the list.
  GetNumber();
  FISO8601 = Value;
  LoadItems();
}

void TZYMDBDOWComboBox::Today() { SetDOW(static_cast<Word>(FISO8601 ? ThisISODOW() : ThisDOW())); }

}  // namespace zymqix
