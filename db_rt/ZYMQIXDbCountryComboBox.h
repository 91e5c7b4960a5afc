// The country combo box: the names of the base package's country table,
// sorted, bound to a string field that holds the country's two-letter ISO
// code or (with StoreName) its name.
#pragma once

#include <string>

#include "db_rt/ZYMQIXDbComboBox.h"
#include "rt/ZYMQIXCountry.h"

namespace zymqix {

/// Each item carries its country's position in ZYMCountryList as its object,
/// offset by one so that no object is null: the first country of the table
/// is an item like any other, and "no item" is never taken for a country.
class TZYMDbCountryComboBox : public TZYMDbCustomComboBox {
public:
  VCL_CLASS(TZYMDbCountryComboBox)
  static constexpr int DefaultWidth = 200;
  static constexpr bool DefaultStoreName = false;

  explicit TZYMDbCountryComboBox(vcl::TComponent* AOwner);

  /// The current country's name; empty for none.
  std::string GetDisplayName() const;
  /// The country a name names (ISO, common or official name, any case); other text gives none.
  void SetDisplayName(const std::string& Value);
  /// The current country's two-letter code; empty for none.
  std::string GetISOA2() const;
  /// The country with that two-letter code (any case); other text gives none.
  void SetISOA2(const std::string& Value);
  /// A copy of the current country's record; every field zero or empty for none.
  TZYMCountryRec GetCurrCountry() const;
  /// The position of the current country in ZYMCountryList; -1 for none.
  vcl::Integer GetPosition() const { return FPosition; }

  bool GetStoreName() const { return FStoreName; }
  /// True: the field holds the country's name rather than its code.
  void SetStoreName(bool Value) { FStoreName = Value; }

  /// String fields only ("Only String/Character type Fields permitted").
  void SetDataField(const std::string& Value) override;

  /// Fills the list with every country the table does not exclude, sorted by name.
  void DisplayNames2List();

protected:
  void LoadItems() override;
  /// Selects the current country's item once the items exist (none for no country).
  void DisplayText();
  /// The selected item's country becomes the current one.
  void SelectionTaken() override;
  /// The field's code (or name) selects its country on every record.
  void DataChange() override;
  /// Writes the code (or name) of the current country; an empty text for none.
  void UpdateData() override;
  void ActiveChange() override;

private:
  /// The position, if it still names an entry of the table.
  const TZYMCountryRec* Current() const;

  vcl::Integer FPosition = -1;
  bool FStoreName = DefaultStoreName;
};

}  // namespace zymqix
