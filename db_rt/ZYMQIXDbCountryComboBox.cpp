/*
 * Binds a combo box of country names to a string field and keeps the current country as its
 * position in ZYMCountryList (FPosition, -1 for none). Each item not excluded by the table carries
 * its position plus one as its object. Because the list is then sorted, a selection is mapped back
 * through that object and never through the item index. DataChange turns the field's code or name
 * (chosen by StoreName) into a position and selects its item. SelectionTaken reads the chosen item
 * back into FPosition, and UpdateData writes the code or name again.
 */
#include "db_rt/ZYMQIXDbCountryComboBox.h"

#include <cstdint>

#include "db_rt/ZYMQIX_RS_DB.h"

namespace zymqix {

using namespace vcl;

VCL_REGISTER_CLASS(TZYMDbCountryComboBox, TZYMDbCustomComboBox) {
  using T = TZYMDbCountryComboBox;
  b.Property("StoreName", &T::GetStoreName, &T::SetStoreName).Default(T::DefaultStoreName);
  PublishDbComboProperties(b, false);
}

namespace {

// The position is offset by one, so position 0 becomes object 1 and a null object never stands for
// the first country; ObjectPosition undoes the offset.
TObject* PositionObject(Integer Position) { return reinterpret_cast<TObject*>(static_cast<intptr_t>(Position) + 1); }

Integer ObjectPosition(const TObject* Object) {
  return static_cast<Integer>(reinterpret_cast<intptr_t>(Object) - 1);
}

}  // namespace

TZYMDbCountryComboBox::TZYMDbCountryComboBox(TComponent* AOwner) : TZYMDbCustomComboBox(AOwner) {
  SetWidth(DefaultWidth);
}

const TZYMCountryRec* TZYMDbCountryComboBox::Current() const {
  // A position outside the table, such as -1 after an unknown name or code, gives no record.
  if (FPosition < 0 || FPosition >= static_cast<Integer>(ZYMCountryList.size())) return nullptr;
  return &ZYMCountryList[static_cast<size_t>(FPosition)];
}

std::string TZYMDbCountryComboBox::GetDisplayName() const {
  const TZYMCountryRec* C = Current();
  return C ? C->Name : std::string();
}

void TZYMDbCountryComboBox::SetDisplayName(const std::string& Value) {
  FPosition = CountryName2Pos(ZYMCountryList, Value);
  DisplayText();
}

std::string TZYMDbCountryComboBox::GetISOA2() const {
  const TZYMCountryRec* C = Current();
  return C ? C->ISOA2 : std::string();
}

void TZYMDbCountryComboBox::SetISOA2(const std::string& Value) {
  FPosition = CountryISO2Pos(ZYMCountryList, Value);
  DisplayText();
}

TZYMCountryRec TZYMDbCountryComboBox::GetCurrCountry() const {
  const TZYMCountryRec* C = Current();
  return C ? *C : TZYMCountryRec{};
}

void TZYMDbCountryComboBox::SetDataField(const std::string& Value) {
  Binding().SetCheckedDataField(Value, [this](const std::string& Name) { return IsStringField(Name); }, rsStringOnly);
}

void TZYMDbCountryComboBox::ActiveChange() {
  Binding().CheckActiveFieldType([this](const std::string& Name) { return IsStringField(Name); }, rsStringOnly);
}

void TZYMDbCountryComboBox::DisplayNames2List() {
  // Items are added unsorted and sorted afterwards, so an item's index generally differs from its
  // table position; the object carries the position.
  SetSorted(false);
  TStrings* Items = GetItems();
  Items->Clear();
  for (size_t I = 0; I < ZYMCountryList.size(); ++I)
    if (!ZYMCountryList[I].Exclude) Items->AddObject(ZYMCountryList[I].Name, PositionObject(static_cast<Integer>(I)));
  SetSorted(true);
}

void TZYMDbCountryComboBox::LoadItems() {
  DisplayNames2List();
  DisplayText();
}

void TZYMDbCountryComboBox::DisplayText() {
  // Without items there is nothing to select yet; LoadItems calls this again once the list is
  // filled.
  if (!ItemsSetUp()) return;
  // A country the table excludes has no item, so IndexOfObject gives -1 and nothing is selected.
  SelectQuietly(FPosition < 0 ? -1 : GetItems()->IndexOfObject(PositionObject(FPosition)));
}

void TZYMDbCountryComboBox::SelectionTaken() {
  const int I = GetItemIndex();
  FPosition = I < 0 ? -1 : ObjectPosition(GetItems()->GetObject(I));
}

void TZYMDbCountryComboBox::DataChange() {
  TField* F = GetField();
  if (!F) {
    ShowUnbound();
    return;
  }
  // StoreName decides whether the field text is matched as a country name or as a two-letter code.
  if (FStoreName) SetDisplayName(F->GetAsString());
  else SetISOA2(F->GetAsString());
  NoteFieldItem();
}

void TZYMDbCountryComboBox::UpdateData() {
  const TZYMCountryRec* C = Current();
  // With no current country the field receives an empty string.
  GetField()->SetAsString(!C ? std::string() : FStoreName ? C->Name : C->ISOA2);
}

}  // namespace zymqix
