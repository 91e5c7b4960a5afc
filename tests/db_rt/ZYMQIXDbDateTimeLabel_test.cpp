/*
 * Exercises the data-aware date-time label against a fixture dataset holding a string field, a
 * date-time field and a date field, with the clock fixed and TZ set to Sydney for every test. Each
 * test builds a label bound to a field through MakeLabel. It then checks the caption, format, bias
 * and date parts as the format type, bias, current record or field value change. The shared state
 * is the process TZ variable plus the host's fixed clock and message list, which the fixture sets
 * up and resets in TearDown. The last test writes labels to component text and reads them back to
 * check which properties are stored.
 */
#include "db_rt/ZYMQIXDbDateTimeLabel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "db_rt/ZYMQIX_RS_DB.h"
#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXMsg.h"
#include "rt/ZYMQIXTimeZone.h"
#include "tests/db_rt/DbEditFixture.h"
#include "vcl/core/Streaming.h"

namespace zymqix::test {
namespace {

using namespace vcl;

// Adds the date's whole days to the time's day fraction, so the milliseconds are always zero here.
TDateTime At(Word Y, Word M, Word D, Word H, Word N, Word S = 0) {
  return ComposeDateTime(EncodeDate(Y, M, D), EncodeTime(H, N, S, 0));
}

/// Sets TZ for a scope and puts it back.
class TZScope {
public:
  // The old TZ is remembered only if one was set, so the destructor can tell an unset variable
  // from an empty one; tzset makes the C library reread TZ at once.
  explicit TZScope(const char* Zone) {
    if (const char* Old = std::getenv("TZ")) FOld = Old;
    ::setenv("TZ", Zone, 1);
    ::tzset();
  }
  ~TZScope() {
    if (FOld) ::setenv("TZ", FOld->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }
  // Copying is deleted so that only one object ever restores TZ.
  TZScope(const TZScope&) = delete;
  TZScope& operator=(const TZScope&) = delete;

private:
  // Empty means TZ was unset before the scope began.
  std::optional<std::string> FOld;
};

/// Sydney in its winter: bias -600, offset "+1000".
class TDbDateTimeLabelTest : public TDbEditFixture {
protected:
  void SetUp() override {
    TDbEditFixture::SetUp();
    // A clock fixed on 1 July falls in Sydney's standard time, which is what gives a new label the
    // winter bias.
    Host().FixNow(At(2026, 7, 1, 12, 0));
  }
  void TearDown() override {
    TDbEditFixture::TearDown();
    Host().ResetClock();
    Host().ResetMessages();
  }
  /// Name: string(20); Moment: date-time; Day: date.
  void DefineFields(TFieldDefs& Defs) override {
    Defs.Add("Name", ftString, 20);
    Defs.Add("Moment", ftDateTime);
    Defs.Add("Day", ftDate);
  }
  /// Bolt at Thursday 2026-12-10 04:03:05, and a record of nulls.
  void FillRecords() override {
    DataSet->AppendRecord({std::string("Bolt"), At(2026, 12, 10, 4, 3, 5), EncodeDate(2026, 12, 10)});
    DataSet->AppendRecord({});
    DataSet->First();
  }
  // The fixture's form is both owner and parent, so the test bodies never delete the label
  // themselves.
  TZYMDbDateTimeLabel* MakeLabel(const std::string& FieldName = "Moment", const std::string& Name = "Label1") {
    auto* L = new TZYMDbDateTimeLabel(Form.get());
    L->SetName(Name);
    L->SetParent(Form.get());
    L->SetDataField(FieldName);
    L->SetDataSource(Source);
    return L;
  }
  // Edit and Post write the value into the current record, and the label's caption then follows
  // the new field value.
  void SetMoment(TDateTime Value) {
    DataSet->Edit();
    Field("Moment")->SetAsDateTime(Value);
    DataSet->Post();
  }
  TZScope Zone{"Australia/Sydney"};
};

TEST_F(TDbDateTimeLabelTest, EachFormatTypeShowsItsText) {
  struct Case {
    TZYMDateTimeFormatType Type;
    const char* Caption;
  };
  // Worked example: the stored 04:03:05 is shifted by the -600 bias (600 minutes forward) to
  // 14:03:05 for the RFC822 types, while the Local types keep 04:03:05 and only append the offset.
  const Case Cases[] = {
      {dtfCustom, "2026-12-10 04:03:05"},
      {dtfCustomRFC822Diff, "2026-12-10 04:03:05 +1000"},
      {dtfShortDateShortTime, "12/10/2026 04:03"},
      {dtfLongDateShortTime, "Thursday, December 10, 2026 04:03"},
      {dtfShortDateLongTime, "12/10/2026 04:03:05"},
      {dtfLongDateLongTime, "Thursday, December 10, 2026 04:03:05"},
      {dtfRFC822, "Thu, 10 Dec 2026 14:03:05 +1000"},
      {dtfRFC822Long, "Thursday, 10 December 2026 14:03:05 +1000"},
      {dtfLocalRFC822, "Thu, 10 Dec 2026 04:03:05 +1000"},
      {dtfLocalRFC822Long, "Thursday, 10 December 2026 04:03:05 +1000"},
  };
  auto* L = MakeLabel();
  EXPECT_EQ(L->GetFormatType(), dtfShortDateShortTime);
  EXPECT_EQ(L->GetCaption(), "12/10/2026 04:03") << "the constructor's type";
  for (const Case& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Type));
    L->SetFormatType(C.Type);
    // The format is set again after each type change, but only the two custom types keep it and
    // show the ISO-like text.
    L->SetFormat("yyyy-mm-dd hh:nn:ss");
    EXPECT_EQ(L->GetCaption(), C.Caption);
  }
}

TEST_F(TDbDateTimeLabelTest, FormatIsTheLocalesForComposedTypesNotApplicableForRFC822AndKeptOnlyWhenCustom) {
  auto* L = MakeLabel();
  EXPECT_EQ(L->GetFormat(), "m/d/yyyy hh:nn");
  L->SetFormat("yyyy");
  EXPECT_EQ(L->GetFormat(), "m/d/yyyy hh:nn") << "a custom format under a composed type is not kept";
  EXPECT_EQ(L->GetCaption(), "12/10/2026 04:03");
  // Outside design mode, a rejected custom format is dropped without any message.
  EXPECT_TRUE(Host().Messages().empty()) << "the warning is for the designer only";
  L->SetFormatType(dtfLongDateLongTime);
  EXPECT_EQ(L->GetFormat(), "dddd, mmmm d, yyyy hh:nn:ss");
  for (TZYMDateTimeFormatType T : {dtfRFC822, dtfRFC822Long, dtfLocalRFC822, dtfLocalRFC822Long}) {
    L->SetFormatType(T);
    EXPECT_EQ(L->GetFormat(), rsNA);
  }
  L->SetDesigning(true);
  L->SetFormat("yyyy");
  ASSERT_EQ(Host().Messages().size(), 1u);
  EXPECT_EQ(Host().Messages()[0].Text, rsCustomFormat);
  L->SetFormatType(dtfCustom);
  // Switching to the custom type keeps whatever format was shown before, here the long-date locale
  // format.
  EXPECT_EQ(L->GetFormat(), "dddd, mmmm d, yyyy hh:nn:ss") << "a custom type keeps the format it had";
  L->SetFormat("yyyy");
  EXPECT_EQ(L->GetCaption(), "2026");
}

TEST_F(TDbDateTimeLabelTest, BiasOfItsOwnTurnsUseLocalOffAndUseLocalTakesTheZonesBiasBack) {
  auto* L = MakeLabel();
  EXPECT_TRUE(L->GetUseLocal());
  EXPECT_EQ(L->GetBias(), -600);
  L->SetFormatType(dtfRFC822);
  // The bias equals the zone's current bias, so UseLocal stays on.
  L->SetBias(-600);
  EXPECT_TRUE(L->GetUseLocal()) << "the same bias changes nothing";
  L->SetBias(300);
  EXPECT_FALSE(L->GetUseLocal());
  // Worked example: with bias 300, 04:03:05 minus five hours gives 23:03:05 on the previous day,
  // shown as -0500.
  EXPECT_EQ(L->GetCaption(), "Wed, 09 Dec 2026 23:03:05 -0500");
  {
    TZScope NewYork("America/New_York");
    // New York on 15 January is on standard time, which yields bias 300.
    Host().FixNow(At(2026, 1, 15, 12, 0));
    L->SetUseLocal(true);
    EXPECT_EQ(L->GetBias(), 300) << "the local zone's bias of this moment";
    L->SetBias(-330);
    // Worked example: bias -330 adds 5:30, so 04:03:05 becomes 09:33:05 +0530.
    EXPECT_EQ(L->GetCaption(), "Thu, 10 Dec 2026 09:33:05 +0530");
  }
  Host().FixNow(At(2026, 1, 15, 12, 0));
  L->SetUseLocal(true);
  // Back in Sydney and still in January, daylight time applies, so the bias is -660 and 04:03:05
  // becomes 15:03:05.
  EXPECT_EQ(L->GetBias(), -660) << "Sydney in its summer";
  EXPECT_EQ(L->GetCaption(), "Thu, 10 Dec 2026 15:03:05 +1100");
}

TEST_F(TDbDateTimeLabelTest, NullAndNearZeroValuesShowBlankOnlyWithBlankWhenZero) {
  auto* L = MakeLabel();
  DataSet->Next();
  EXPECT_TRUE(Field("Moment")->IsNull());
  EXPECT_EQ(L->GetCaption(), "");
  L->SetBlankWhenZero(false);
  // A null field reads as day zero, 30 December 1899, when blanking is off.
  EXPECT_EQ(L->GetCaption(), "12/30/1899 00:00");
  L->SetBlankWhenZero(true);
  // 0.00001 of a day is about 0.86 seconds and still blanks, while 0.00002 (about 1.73 seconds) is
  // shown.
  SetMoment(0.00001);
  EXPECT_EQ(L->GetCaption(), "") << "under one second";
  SetMoment(0.00002);
  EXPECT_EQ(L->GetCaption(), "12/30/1899 00:00");
}

TEST_F(TDbDateTimeLabelTest, AValueOutsideTheCalendarHasNoNamesAndNoRFC822Text) {
  auto* L = MakeLabel();
  EXPECT_EQ(L->GetShortMonth(), "Dec");
  EXPECT_EQ(L->GetLongMonth(), "December");
  EXPECT_EQ(L->GetShortDOW(), "Thu");
  EXPECT_EQ(L->GetLongDOW(), "Thursday");
  // GetDOW counts from Sunday as 1, so Thursday is 5; the ISO count starts at Monday, so Thursday
  // is 4.
  EXPECT_EQ(L->GetDOW(), 5);
  EXPECT_EQ(L->GetISO_DOW(), 4);
  // Ten days before ZYMMinDate lies outside the calendar, so every part and name comes back empty
  // or zero.
  SetMoment(ZYMMinDate - 10);
  EXPECT_EQ(L->GetMonth(), 0);
  EXPECT_EQ(L->GetDOW(), 0);
  EXPECT_EQ(L->GetShortMonth(), "");
  EXPECT_EQ(L->GetLongMonth(), "");
  EXPECT_EQ(L->GetShortDOW(), "");
  EXPECT_EQ(L->GetLongDOW(), "");
  for (TZYMDateTimeFormatType T : {dtfRFC822, dtfRFC822Long, dtfLocalRFC822, dtfLocalRFC822Long}) {
    SCOPED_TRACE(static_cast<int>(T));
    EXPECT_NO_THROW(L->SetFormatType(T));
    EXPECT_EQ(L->GetCaption(), "");
  }
  // Leaving the record and returning re-reads the out-of-range value through the data link.
  DataSet->First();
  DataSet->Next();
  EXPECT_NO_THROW(DataSet->First()) << "moving to a record with such a value does not raise either";
}

TEST_F(TDbDateTimeLabelTest, ABiasBeyondADayShowsNothingRatherThanRaising) {
  auto* L = MakeLabel();
  L->SetFormatType(dtfLocalRFC822);
  // 1441 minutes is one minute more than a day; the caption goes blank instead of raising.
  EXPECT_NO_THROW(L->SetBias(24 * 60 + 1));
  EXPECT_EQ(L->GetCaption(), "");
  L->SetBias(0);
  EXPECT_EQ(L->GetCaption(), "Thu, 10 Dec 2026 04:03:05 +0000");
}

TEST_F(TDbDateTimeLabelTest, PartsFollowTheValueAndComposeItBack) {
  auto* L = MakeLabel();
  EXPECT_EQ(L->GetYear(), 2026);
  EXPECT_EQ(L->GetMonth(), 12);
  EXPECT_EQ(L->GetDay(), 10);
  EXPECT_EQ(L->GetHour(), 4);
  EXPECT_EQ(L->GetMinute(), 3);
  EXPECT_EQ(L->GetSecond(), 5);
  L->SetYear(2027);
  // 250 ms is 250/86400000 of a day, and MakeDateTime folds the changed parts back into the value.
  L->SetMilliSecond(250);
  L->MakeDateTime();
  EXPECT_DOUBLE_EQ(L->GetValue(), At(2027, 12, 10, 4, 3, 5) + 250.0 / 86400000.0);
}

TEST_F(TDbDateTimeLabelTest, OnlyDateAndTimeFieldsAreShown) {
  // A date-only field is shown at midnight under the default composed format.
  auto* L = MakeLabel("Day");
  EXPECT_EQ(L->GetCaption(), "12/10/2026 00:00");
  try {
    L->SetDataField("Name");
    FAIL() << "a string field";
  } catch (const EInvalidFieldType& X) {
    EXPECT_EQ(X.Message(), rsDateTimeOnly);
  }
  // A rejected field leaves the previous data field in place.
  EXPECT_EQ(L->GetDataField(), "Day");
  DataSet->Close();
  // While the dataset is closed the field type is not checked; the check happens on Open.
  L->SetDataField("Name");
  try {
    DataSet->Open();
    FAIL() << "opening on a string field";
  } catch (const EInvalidFieldType& X) {
    EXPECT_EQ(X.Message(), rsDateTimeOnly);
  }
}

TEST_F(TDbDateTimeLabelTest, StreamingKeepsFormatAndBiasOnlyWhereTheyApplyAndUseLocalOffStaysOff) {
  auto Owner = std::make_unique<TForm>(nullptr);
  Owner->SetName("Labels");
  auto* Plain = new TZYMDbDateTimeLabel(Owner.get());
  Plain->SetName("Plain");
  Plain->SetParent(Owner.get());
  auto* Own = new TZYMDbDateTimeLabel(Owner.get());
  Own->SetName("Own");
  Own->SetParent(Owner.get());
  Own->SetFormatType(dtfCustomRFC822Diff);
  Own->SetFormat("yyyy-mm-dd");
  // The bias is left at the local -600, so only UseLocal itself marks this label as off.
  Own->SetUseLocal(false);  // the bias stays the local one
  Own->SetBlankWhenZero(false);
  const std::string Text = WriteComponentText(Owner.get());
  const size_t OwnAt = Text.find("object Own");
  ASSERT_NE(OwnAt, std::string::npos) << Text;
  const size_t PlainAt = Text.find("object Plain");
  // Plain is written before Own, so the text between the two objects belongs only to Plain.
  ASSERT_LT(PlainAt, OwnAt) << Text;
  const std::string PlainText = Text.substr(PlainAt, OwnAt - PlainAt);
  for (const char* Name : {"Format", "BIAS", "UseLocal", "BlankWhenZero"})
    EXPECT_EQ(PlainText.find(Name), std::string::npos) << Name << " is at its default: " << PlainText;
  const std::string OwnText = Text.substr(OwnAt);
  EXPECT_NE(OwnText.find("UseLocal = False"), std::string::npos) << OwnText;
  // The bias is written even though it equals the local one, and that is what lets UseLocal reload
  // as off.
  EXPECT_NE(OwnText.find("BIAS = -600"), std::string::npos) << OwnText;

  // The originals are freed first, so the copy is built from the text alone.
  Owner.reset();
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* Own2 = dynamic_cast<TZYMDbDateTimeLabel*>(Copy->FindComponent("Own"));
  auto* Plain2 = dynamic_cast<TZYMDbDateTimeLabel*>(Copy->FindComponent("Plain"));
  ASSERT_NE(Own2, nullptr);
  ASSERT_NE(Plain2, nullptr);
  EXPECT_FALSE(Own2->GetUseLocal()) << "saved off with the local bias, reloaded off";
  EXPECT_EQ(Own2->GetBias(), -600);
  EXPECT_EQ(Own2->GetFormatType(), dtfCustomRFC822Diff);
  EXPECT_EQ(Own2->GetFormat(), "yyyy-mm-dd");
  EXPECT_FALSE(Own2->GetBlankWhenZero());
  EXPECT_TRUE(Plain2->GetUseLocal());
  // Writing the copy reproduces the same text byte for byte, so the round trip loses no property.
  EXPECT_EQ(WriteComponentText(Copy.get()), Text);
}

}  // namespace
}  // namespace zymqix::test
