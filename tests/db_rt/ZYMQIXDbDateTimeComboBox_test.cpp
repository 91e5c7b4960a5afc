/*
 * Tests the data-aware month and day-of-week combo boxes against a four-record dataset, with the
 * host clock fixed so that unbound combos start on a known day. The fixture defines two integer
 * fields and one string field, fills the records, and builds each combo through MakeEdit, either
 * bound to a field or unbound when the name is empty. The tests check the item lists that each
 * format and numbering produce, and that field values outside a month or week show no selection.
 * They also check what a picked item writes back, that only integer fields are taken, and that
 * formats and numbering survive form streaming.
 */
#include "db_rt/ZYMQIXDbDateTimeComboBox.h"

#include <gtest/gtest.h>

#include <memory>

#include "DbEditFixture.h"
#include "db_rt/Package.h"
#include "db_rt/ZYMQIX_RS_DB.h"
#include "rt/ZYMQIXMsg.h"
#include "vcl/core/Streaming.h"

namespace zymqix::test {
namespace {

using namespace vcl;

/// Mon: integer; Day: integer; Name: string(20). Records: (3, 1), (13, 9), (null, null), (0, 0).
class TDateTimeComboTest : public TDbEditFixture {
protected:
  // The clock is fixed after the base set-up; combos are made only inside the tests, so each one
  // starts from this moment.
  void SetUp() override {
    TDbEditFixture::SetUp();
    Host().FixNow(45000.5);  // Wednesday, 15 March 2023
  }
  void DefineFields(TFieldDefs& Defs) override {
    Defs.Add("Mon", ftInteger);
    Defs.Add("Day", ftInteger);
    Defs.Add("Name", ftString, 20);
  }
  void FillRecords() override {
    // Only the two integer fields get values, so Name stays unset in every record; the fourth
    // record holds zero, which names no month or day.
    DataSet->AppendRecord({int64_t{3}, int64_t{1}});
    DataSet->AppendRecord({int64_t{13}, int64_t{9}});
    DataSet->AppendRecord({Variant{}, Variant{}});
    DataSet->AppendRecord({int64_t{0}, int64_t{0}});
    // Each test starts on the first record, which holds month 3 and day 1.
    DataSet->First();
  }
  template <class T>
  T* Make(const std::string& FieldName) {
    // An empty field name gives an unbound combo named Unbound; otherwise the control is named
    // after its field, e.g. MonCombo, so combos on different fields get distinct names.
    auto* C = MakeEdit<T>(FieldName, FieldName.empty() ? "Unbound" : FieldName + "Combo");
    return C;
  }
  // The comma text lets a whole item list be compared as one string, e.g. "Jan,Feb,Mar,...".
  static std::string List(TCustomComboBox* C) { return C->GetItems()->GetCommaText(); }
};

// ---------------------------------------------------------------- month

TEST_F(TDateTimeComboTest, TheMonthListFollowsTheFormat) {
  auto* C = Make<TZYMDBMonthComboBox>("");
  EXPECT_EQ(C->GetMonth(), 3) << "starts on the current month";
  EXPECT_EQ(C->GetText(), "March");
  struct TCase {
    TZYMMonthFormatType Format;
    const char* First3;
    const char* Shown;
  };
  // The format is switched on the same combo each time, so every switch must rebuild the twelve
  // items and select the held month 3 again.
  for (const TCase& Case : {TCase{mftNumber, "1,2,3", "3"}, TCase{mftShortName, "Jan,Feb,Mar", "Mar"},
                            TCase{mftLongName, "January,February,March", "March"}}) {
    C->SetMonthFormat(Case.Format);
    EXPECT_EQ(C->GetItemCount(), 12);
    // Only the start of the list is compared, cut to the expected text's length; "1,2,3" is 5
    // characters, so "1,2,3,4,..." is cut to "1,2,3".
    EXPECT_EQ(List(C).substr(0, std::string(Case.First3).size()), Case.First3);
    EXPECT_EQ(C->GetText(), Case.Shown);
  }
}

TEST_F(TDateTimeComboTest, MonthZeroSelectsNothingAndHasNoNames) {
  auto* C = Make<TZYMDBMonthComboBox>("");
  C->SetMonthFormat(mftNumber);
  // Month 0 stands for no month: the item index becomes -1 and neither name has any text.
  C->SetMonth(0);
  EXPECT_EQ(C->GetItemIndex(), -1);
  EXPECT_EQ(C->GetText(), "");
  EXPECT_EQ(C->GetMonth(), 0);
  EXPECT_EQ(C->GetMonthShort(), "");
  EXPECT_EQ(C->GetMonthLong(), "");
  // The long name matches without regard to case, so "december" selects 12.
  C->SetMonthLong("december");
  EXPECT_EQ(C->GetMonth(), 12);
  EXPECT_EQ(C->GetMonthShort(), "Dec");
  C->SetMonth(13);
  EXPECT_EQ(C->GetMonth(), 12) << "no such month: nothing changes";
}

TEST_F(TDateTimeComboTest, EachRecordShowsItsMonthAndAMonthNoItemHasShowsNone) {
  auto* C = Make<TZYMDBMonthComboBox>("Mon");
  // The item index is the month minus one, so a month of 0 expects index -1; 13 and null both read
  // as month 0.
  const int Expected[] = {3, 0, 0, 0};  // 3, 13, null, 0
  for (int Month : Expected) {
    // The record number labels any failure with the record that caused it.
    SCOPED_TRACE(DataSet->GetRecNo());
    EXPECT_EQ(C->GetItemIndex(), Month - 1);
    EXPECT_EQ(C->GetMonth(), Month);
    DataSet->Next();
  }
}

TEST_F(TDateTimeComboTest, EscShowsTheFieldsMonthAgainAfterTheUserMovedAway) {
  auto* C = Make<TZYMDBMonthComboBox>("Mon");
  TabIn(C);
  // VK_DOWN moves the selection to April without writing the field; Escape then shows the field's
  // month 3 again.
  Key(C, VK_DOWN);
  EXPECT_EQ(C->GetText(), "April");
  Key(C, VK_ESCAPE);
  EXPECT_EQ(C->GetText(), "March");
  // Setting month 3 over a selection the user moved must still update the text, so the setter
  // cannot skip a value equal to the one it holds.
  C->SetMonth(3);
  Key(C, VK_DOWN);
  C->SetMonth(3);
  EXPECT_EQ(C->GetText(), "March") << "the month held is set again over the user's selection";
}

TEST_F(TDateTimeComboTest, APickedMonthIsWrittenAsItsNumber) {
  auto* C = Make<TZYMDBMonthComboBox>("Mon");
  TabIn(C);
  // Typing "de" completes to December; leaving the control writes the number 12 to the field.
  Type(C, "de");
  EXPECT_EQ(C->GetText(), "December");
  TabOut(C);
  EXPECT_EQ(Field("Mon")->GetAsInteger(), 12);
  DataSet->Post();
  // The second record holds 13, which no item matches; F4 drops the list, and item 0 picks
  // January, which is written as 1.
  DataSet->Next();  // 13
  TabIn(C);
  Key(C, VK_F4);
  SimulateSelectItem(C, 0);
  TabOut(C);
  EXPECT_EQ(Field("Mon")->GetAsInteger(), 1);
}

TEST_F(TDateTimeComboTest, OnlyIntegerFieldsAreTaken) {
  auto* C = Make<TZYMDBMonthComboBox>("Mon");
  try {
    // A string field is refused with EInvalidFieldType carrying the rsIntOnly text, and the
    // previous binding stays in place.
    C->SetDataField("Name");
    FAIL() << "a string field was taken";
  } catch (const EInvalidFieldType& E) {
    EXPECT_STREQ(E.what(), rsIntOnly);
  }
  EXPECT_EQ(C->GetDataField(), "Mon");
  // While the dataset is closed, a binding to the string field is accepted; the type check runs
  // only when the dataset opens.
  DataSet->Close();
  auto* D = Make<TZYMDBDOWComboBox>("Name");
  EXPECT_THROW(DataSet->Open(), EInvalidFieldType);
  (void)D;
}

// ---------------------------------------------------------------- day of week

TEST_F(TDateTimeComboTest, TheDayListStartsOnSundayOrOnMonday) {
  auto* C = Make<TZYMDBDOWComboBox>("");
  // Without ISO 8601 the days are numbered from Sunday, so the fixed Wednesday is 4.
  EXPECT_EQ(C->GetDOW(), 4) << "Wednesday, numbered from Sunday";
  struct TCase {
    bool ISO;
    TZYMDOWFormatType Format;
    const char* Items;
  };
  const TCase Cases[] = {
      {false, dftLongName, "Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday"},
      {true, dftLongName, "Monday,Tuesday,Wednesday,Thursday,Friday,Saturday,Sunday"},
      {true, dftShortName, "Mon,Tue,Wed,Thu,Fri,Sat,Sun"},
      {true, dftNumber, "1,2,3,4,5,6,7"},
      {false, dftNumber, "1,2,3,4,5,6,7"},
      {false, dftShortName, "Sun,Mon,Tue,Wed,Thu,Fri,Sat"},
  };
  // The cases alternate the ISO flag and the format, so the list must be rebuilt whichever setter
  // runs last; the number format lists 1 to 7 in both numberings.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(List(C));
    C->SetISO8601(Case.ISO);
    C->SetDOWFormat(Case.Format);
    EXPECT_EQ(List(C), Case.Items);
  }
}

TEST_F(TDateTimeComboTest, TheNumberHeldNamesAnotherDayInTheOtherNumbering) {
  auto* C = Make<TZYMDBDOWComboBox>("Day");
  // The field's 1 is read in the current numbering: Monday under ISO 8601 and Sunday otherwise,
  // while the field itself stays unchanged.
  C->SetISO8601(true);
  DataSet->First();  // Day 1
  EXPECT_EQ(C->GetText(), "Monday");
  EXPECT_EQ(C->GetDOWLong(), "Monday");
  C->SetISO8601(false);
  EXPECT_EQ(C->GetText(), "Sunday");
  EXPECT_EQ(C->GetDOW(), 1);
  // Short names match without regard to case; Saturday is 7 counted from Sunday and 6 counted from
  // Monday.
  C->SetDOWShort("sat");
  EXPECT_EQ(C->GetDOW(), 7);
  C->SetISO8601(true);
  C->SetDOWLong("Saturday");
  EXPECT_EQ(C->GetDOW(), 6);
  // Today takes the weekday of the fixed clock and gives it in the current numbering.
  C->Today();
  EXPECT_EQ(C->GetDOW(), 3) << "Wednesday from Monday";
}

TEST_F(TDateTimeComboTest, APickedDayIsWrittenInTheCurrentNumbering) {
  auto* C = Make<TZYMDBDOWComboBox>("Day");
  C->SetISO8601(true);
  DataSet->Next();  // 9: no day
  // The second record's 9 is past 7, so no item is selected.
  EXPECT_EQ(C->GetItemIndex(), -1);
  TabIn(C);
  // "su" picks Sunday, which ISO numbering writes as 7.
  Type(C, "su");
  TabOut(C);
  EXPECT_EQ(Field("Day")->GetAsInteger(), 7);
}

// ---------------------------------------------------------------- streaming

TEST_F(TDateTimeComboTest, AFormRoundTripKeepsFormatsAndNumbering) {
  // Registering the classes lets the reader create the combos from their class names.
  RegisterDbRtClasses();
  auto Saved = std::make_unique<TForm>(nullptr);
  Saved->SetName("Saved");
  auto* M = new TZYMDBMonthComboBox(Saved.get());
  M->SetName("Month1");
  M->SetParent(Saved.get());
  M->SetMonthFormat(mftShortName);
  auto* D = new TZYMDBDOWComboBox(Saved.get());
  D->SetName("Day1");
  D->SetParent(Saved.get());
  D->SetISO8601(true);
  D->SetDOWFormat(dftNumber);
  const std::string Text = WriteComponentText(Saved.get());
  // The four-space indent matches a Style line nested in a combo's block inside the form; neither
  // combo may write one.
  EXPECT_EQ(Text.find("    Style ="), std::string::npos) << "their style is fixed\n" << Text;
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* RM = dynamic_cast<TZYMDBMonthComboBox*>(Copy->FindComponent("Month1"));
  auto* RD = dynamic_cast<TZYMDBDOWComboBox*>(Copy->FindComponent("Day1"));
  ASSERT_TRUE(RM && RD) << Text;
  EXPECT_EQ(RM->GetMonthFormat(), mftShortName);
  EXPECT_EQ(List(RM).substr(0, 3), "Jan");
  EXPECT_TRUE(RD->GetISO8601());
  EXPECT_EQ(RD->GetDOWFormat(), dftNumber);
  // After reading, the day combo still has the owner-draw style that its class sets.
  EXPECT_EQ(RD->GetStyle(), csOwnerDrawVariable);
}

}  // namespace
}  // namespace zymqix::test
