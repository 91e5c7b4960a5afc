/*
 * Tests for the country combo box bound to a string field, run against a three-record table and
 * the shared country list. The fixture resets the global ZYMCountryList before and after each
 * test, so a test can change it without affecting later tests. Each test builds a combo with
 * Combo(), which either keeps ISO codes or, with StoreName set, keeps country names. Together the
 * tests cover how a field value is shown as an item, how a pick is written back, refused picks,
 * field types, the setters, streaming, and a round trip through an SQLite file.
 */
#include "db_rt/ZYMQIXDbCountryComboBox.h"

#include <gtest/gtest.h>

#include <memory>

#include "DbEditFixture.h"
#include "db_rt/Package.h"
#include "db_rt/ZYMQIX_RS_DB.h"
#include "rt/ZYMQIXMsg.h"
#include "vcl/core/Streaming.h"
#include "vcl/data/SQLiteDataSet.h"

namespace zymqix::test {
namespace {

using namespace vcl;

/// Code: string(2); Country: string(60); Qty: integer. Records: ("de", "Germany"), (null, null), ("XX", "Atlantis").
class TCountryComboTest : public TDbEditFixture {
protected:
  // The list is reset before the base SetUp builds anything, because a test may have marked
  // entries as Exclude.
  void SetUp() override {
    ZYMCountryList = ZYMDefaultCountryList();
    TDbEditFixture::SetUp();
  }
  void TearDown() override {
    TDbEditFixture::TearDown();
    // The list is reset again after the test, so an exclusion made here does not reach later
    // tests.
    ZYMCountryList = ZYMDefaultCountryList();
  }
  void DefineFields(TFieldDefs& Defs) override {
    Defs.Add("Code", ftString, 2);
    Defs.Add("Country", ftString, 60);
    Defs.Add("Qty", ftInteger);
  }
  void FillRecords() override {
    DataSet->AppendRecord({std::string("de"), std::string("Germany")});
    // Both the code and the name are null on this record.
    DataSet->AppendRecord({Variant{}, Variant{}});
    // The code "XX" is not in the country table, so nothing can be selected for this record.
    DataSet->AppendRecord({std::string("XX"), std::string("Atlantis")});
    DataSet->First();
  }
  TZYMDbCountryComboBox* Combo(const std::string& FieldName = "Code", bool StoreName = false) {
    auto* C = new TZYMDbCountryComboBox(Form.get());
    C->SetName("Country1");
    C->SetParent(Form.get());
    C->SetStoreName(StoreName);
    C->SetDataField(FieldName);
    C->SetDataSource(Source);
    return C;
  }
};

TEST_F(TCountryComboTest, TheListHoldsEveryCountryNotExcludedSortedByName) {
  // Excluding France removes exactly one item, so the count is one less than the table's size.
  ZYMCountryList[static_cast<size_t>(CountryISO2Pos(ZYMCountryList, "FR"))].Exclude = true;
  auto* C = Combo("");
  TStrings* Items = C->GetItems();
  EXPECT_EQ(Items->Count(), static_cast<int>(ZYMCountryList.size()) - 1);
  EXPECT_EQ(Items->IndexOf("France"), -1);
  // Neighbouring items are compared case-insensitively with AnsiCompareText to check the list is
  // sorted.
  for (int I = 1; I < Items->Count(); ++I)
    ASSERT_LE(AnsiCompareText(Items->Get(I - 1), Items->Get(I)), 0) << Items->Get(I - 1) << " / " << Items->Get(I);
  EXPECT_EQ(C->GetWidth(), 200);
}

TEST_F(TCountryComboTest, TheFieldsCodeOrNameSelectsItsCountryOnEveryRecord) {
  struct TCase {
    bool StoreName;
    const char* FieldName;
  };
  for (const TCase& Case : {TCase{false, "Code"}, TCase{true, "Country"}}) {
    SCOPED_TRACE(Case.FieldName);
    DataSet->First();
    auto* C = Combo(Case.FieldName, Case.StoreName);
    // The stored code is lowercase "de", yet Germany is found and GetISOA2 returns "DE".
    EXPECT_EQ(C->GetText(), "Germany");
    EXPECT_EQ(C->GetISOA2(), "DE");
    EXPECT_EQ(C->GetCurrCountry().ISOA3, "DEU");
    DataSet->Next();  // null
    EXPECT_EQ(C->GetItemIndex(), -1);
    EXPECT_EQ(C->GetDisplayName(), "");
    EXPECT_EQ(C->GetCurrCountry().ISOA2, "");
    DataSet->Next();  // a country the table does not know
    EXPECT_EQ(C->GetItemIndex(), -1);
    EXPECT_EQ(C->GetPosition(), -1);
    delete C;
  }
}

TEST_F(TCountryComboTest, APickIsWrittenAsTheCodeOrWithStoreNameAsTheName) {
  struct TCase {
    bool StoreName;
    const char* FieldName;
    const char* Written;
  };
  for (const TCase& Case : {TCase{false, "Code", "GE"}, TCase{true, "Country", "Georgia"}}) {
    SCOPED_TRACE(Case.FieldName);
    auto* C = Combo(Case.FieldName, Case.StoreName);
    TabIn(C);
    // Typing "geo" completes to Georgia. Leaving then writes "GE" to the code field, or "Georgia"
    // when StoreName is set.
    Type(C, "geo");
    EXPECT_EQ(C->GetText(), "Georgia");
    TabOut(C);
    EXPECT_EQ(Field(Case.FieldName)->GetAsString(), Case.Written);
    // Cancel discards the write, so the next case starts from record A unchanged.
    DataSet->Cancel();
    delete C;
  }
}

TEST_F(TCountryComboTest, TheFirstCountryOfTheTableCanBeChosen) {
  const TZYMCountryRec& First = ZYMCountryList.front();
  auto* C = Combo();
  const int Item = C->GetItems()->IndexOf(First.Name);
  ASSERT_GE(Item, 0);
  TabIn(C);
  Key(C, VK_F4);
  SimulateSelectItem(C, Item);
  // GetPosition is the country's index in ZYMCountryList, which is 0 here. The item index in the
  // sorted list differs from it.
  EXPECT_EQ(C->GetPosition(), 0);
  EXPECT_EQ(C->GetISOA2(), First.ISOA2);
  TabOut(C);
  EXPECT_EQ(Field("Code")->GetAsString(), First.ISOA2);
  DataSet->Post();
  DataSet->Next();
  // Moving away and back makes the combo reload from the posted field, not from its own selection.
  DataSet->First();
  EXPECT_EQ(C->GetText(), First.Name) << "and shown again from the field";
}

TEST_F(TCountryComboTest, ARefusedPickIsNeverWritten) {
  auto* C = Combo();
  C->SetReadOnly(true);
  Events.Clear();
  std::string SeenInOnChange;
  C->SetOnChange([&](TObject*) { SeenInOnChange = C->GetISOA2(); });
  SimulateClick(C);
  // Picking France on a read-only combo is undone. Germany is shown again and OnChange sees "DE".
  SimulateSelectItem(C, C->GetItems()->IndexOf("France"));
  EXPECT_EQ(C->GetText(), "Germany");
  EXPECT_EQ(C->GetISOA2(), "DE");
  EXPECT_EQ(SeenInOnChange, "DE");
  EXPECT_NO_THROW(Before->SetFocus());
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  // The field keeps the lowercase "de" it had, so nothing was written.
  EXPECT_EQ(Field("Code")->GetAsString(), "de");
}

TEST_F(TCountryComboTest, OnlyStringFieldsAreTaken) {
  auto* C = Combo();
  try {
    C->SetDataField("Qty");
    FAIL() << "an integer field was taken";
  } catch (const EInvalidFieldType& E) {
    // The refusal carries the rsStringOnly message, and the earlier "Code" binding is kept.
    EXPECT_STREQ(E.what(), rsStringOnly);
  }
  EXPECT_EQ(C->GetDataField(), "Code");
}

TEST_F(TCountryComboTest, SettersSelectByNameOrCode) {
  auto* C = Combo("");
  C->SetISOA2("jp");
  EXPECT_EQ(C->GetText(), "Japan");
  // Surrounding spaces and letter case are ignored when matching a name.
  C->SetDisplayName("  south korea ");
  EXPECT_EQ(C->GetISOA2(), "KR");
  // An unknown name clears the selection, and the code becomes empty.
  C->SetDisplayName("Nowhere");
  EXPECT_EQ(C->GetItemIndex(), -1);
  EXPECT_EQ(C->GetISOA2(), "");
}

TEST_F(TCountryComboTest, AFormRoundTripKeepsStoreName) {
  RegisterDbRtClasses();
  auto Saved = std::make_unique<TForm>(nullptr);
  Saved->SetName("Saved");
  auto* C = new TZYMDbCountryComboBox(Saved.get());
  C->SetName("Country1");
  C->SetParent(Saved.get());
  C->SetStoreName(true);
  const std::string Text = WriteComponentText(Saved.get());
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* R = dynamic_cast<TZYMDbCountryComboBox*>(Copy->FindComponent("Country1"));
  ASSERT_NE(R, nullptr) << Text;
  EXPECT_TRUE(R->GetStoreName());
  // After SetUp's reset no country is excluded, so the loaded combo lists the whole table.
  EXPECT_EQ(R->GetItemCount(), static_cast<int>(ZYMCountryList.size()));
}

TEST_F(TCountryComboTest, AChoiceReachesASQLiteTable) {
  const std::string File = ScratchFile(".db");
  auto* Db = new TSQLiteDataSet(Form.get());
  Db->SetDatabaseName(File);
  Db->SetCreateIfMissing(true);
  Db->ExecSQL("CREATE TABLE Office (Id INTEGER PRIMARY KEY, Code VARCHAR(2))");
  // The table starts with one row coded "FR", so the combo first shows France.
  Db->ExecSQL("INSERT INTO Office VALUES (1, 'FR')");
  Db->SetTableName("Office");
  Db->Open();
  Source->SetDataSet(Db);
  auto* C = Combo();
  EXPECT_EQ(C->GetText(), "France");
  TabIn(C);
  Type(C, "germ");
  TabOut(C);
  Db->Post();
  Db->Close();
  // Closing and reopening reads the row back from the file, where "DE" was stored after typing
  // "germ".
  Db->Open();
  EXPECT_EQ(Db->FieldByName("Code")->GetAsString(), "DE");
}

}  // namespace
}  // namespace zymqix::test
