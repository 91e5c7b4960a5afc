// Field conversions: every accessor of every field class, texts and formats,
// and the errors of a value of the wrong type.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "DBTestUtil.h"
#include "vcl/data/MemDataSet.h"
#include "vcl/data/SQLiteDataSet.h"

using namespace vcl;
using dbtest::ErrorOf;

namespace {

/// One record in edit state with a field of each type.
class FieldTest : public ::testing::Test {
protected:
  // Resetting the format settings first makes texts such as "$1,234.50" and "2/29/2024" come out
  // in the default settings that every expected string below assumes.
  void SetUp() override {
    ResetFormatSettings();
    // There are twelve definitions, one per field type. Their order sets the field numbers, so
    // "Ok", the ninth entry, is expected to get field number 9.
    const std::vector<std::pair<std::string, TFieldType>> Defs = {
        {"S", ftString},  {"I", ftInteger},  {"Sm", ftSmallint}, {"W", ftWord},      {"L", ftLargeint},
        {"F", ftFloat},   {"C", ftCurrency}, {"B", ftBCD},       {"Ok", ftBoolean},  {"D", ftDate},
        {"T", ftTime},    {"DT", ftDateTime}};
    // Every definition is added before Open, so each field object is created when the dataset
    // opens.
    for (const auto& [Name, Type] : Defs) DS.GetFieldDefs()->Add(Name, Type);
    DS.Open();
    // Append leaves one new record in insert state, so every setter below may write. All fields
    // start null.
    DS.Append();
  }
  // The lookup is by name on the open dataset, and each test reaches its field through this call.
  TField* F(const std::string& Name) { return DS.FieldByName(Name); }
  // Casts a field to the class a test needs. EXPECT_NE is used because ASSERT_* cannot appear in a
  // function that returns a value, so a failed cast is reported with the field name and yields
  // null.
  template <class T>
  T* As(const std::string& Name) {
    auto* R = dynamic_cast<T*>(F(Name));
    EXPECT_NE(R, nullptr) << Name;
    return R;
  }

  // The dataset has no owner; it is a fixture member, so each test gets a fresh one that is
  // destroyed with the fixture.
  TMemDataSet DS{nullptr};
};

// TIntegerField, TFloatField and TBooleanField are checked through As<> in later tests. The
// date-time field is checked by class name, because TDateField and TTimeField are also
// TDateTimeField casts.
TEST_F(FieldTest, EachTypeHasItsFieldClass) {
  EXPECT_NE(dynamic_cast<TStringField*>(F("S")), nullptr);
  EXPECT_NE(dynamic_cast<TSmallintField*>(F("Sm")), nullptr);
  EXPECT_NE(dynamic_cast<TWordField*>(F("W")), nullptr);
  EXPECT_NE(dynamic_cast<TLargeintField*>(F("L")), nullptr);
  EXPECT_NE(dynamic_cast<TCurrencyField*>(F("C")), nullptr);
  EXPECT_NE(dynamic_cast<TBCDField*>(F("B")), nullptr);
  EXPECT_NE(dynamic_cast<TDateField*>(F("D")), nullptr);
  EXPECT_NE(dynamic_cast<TTimeField*>(F("T")), nullptr);
  EXPECT_EQ(F("DT")->ClassName(), "TDateTimeField");
  EXPECT_EQ(F("DT")->GetDataSet(), &DS);
  // Field numbers start at 1, following the order of Defs.
  EXPECT_EQ(F("Ok")->GetFieldNo(), 9);
}

// Input is written once. The other three strings are the expected readings of the same value
// through AsString, Text and DisplayText.
struct TTextCase {
  std::string Field;
  std::string Input;    ///< written through Text
  std::string AsString;
  std::string Text;
  std::string Display;
};

// Currency shows where the three readings differ. AsString gives "1234.5", Text gives two
// decimals, "1234.50", and DisplayText adds the currency sign and separators. A float reads "1e-7"
// back as "1E-7", a time of "7:05" is padded to "07:05:00", and a date-time with no time part
// shows only the date.
TEST_F(FieldTest, TextsOfEachTypeWithoutFormats) {
  const std::vector<TTextCase> Cases = {
      {"S", "  padded ", "  padded ", "  padded ", "  padded "},
      {"I", "-42", "-42", "-42", "-42"},
      {"L", "9000000000", "9000000000", "9000000000", "9000000000"},
      {"F", "1234.5", "1234.5", "1234.5", "1234.5"},
      {"F", "1e-7", "1E-7", "1E-7", "1E-7"},
      {"C", "1234.5", "1234.5", "1234.50", "$1,234.50"},
      {"B", "-0.125", "-0.125", "-0.125", "-0.125"},
      {"Ok", "f", "False", "False", "False"},
      {"D", "2/29/2024", "2/29/2024", "2/29/2024", "2/29/2024"},
      {"T", "7:05", "07:05:00", "07:05:00", "07:05:00"},
      {"DT", "1/2/2003 04:05:06", "1/2/2003 04:05:06", "1/2/2003 04:05:06", "1/2/2003 04:05:06"},
      {"DT", "1/2/2003", "1/2/2003", "1/2/2003", "1/2/2003"},
  };
  // Every case writes into the same appended record, so a second case on a field overwrites the
  // first.
  for (const auto& C : Cases) {
    F(C.Field)->SetText(C.Input);
    EXPECT_EQ(F(C.Field)->GetAsString(), C.AsString) << C.Field << " " << C.Input;
    EXPECT_EQ(F(C.Field)->GetText(), C.Text) << C.Field << " " << C.Input;
    EXPECT_EQ(F(C.Field)->GetDisplayText(), C.Display) << C.Field << " " << C.Input;
  }
}

// A display format also serves as the edit text until an edit format is set. AsString ignores both
// formats.
TEST_F(FieldTest, DisplayFormatsShapeTheDisplayTextAndTheEditTextUntilAnEditFormatIsSet) {
  auto* I = As<TIntegerField>("I");
  I->SetAsInteger(1234567);
  I->SetDisplayFormat("#,##0");
  EXPECT_EQ(I->GetDisplayText(), "1,234,567");
  EXPECT_EQ(I->GetText(), "1,234,567");
  I->SetEditFormat("0");
  EXPECT_EQ(I->GetText(), "1234567");
  EXPECT_EQ(I->GetAsString(), "1234567") << "AsString ignores formats";

  auto* Fl = As<TFloatField>("F");
  Fl->SetAsFloat(2.5);
  Fl->SetDisplayFormat("0.00");
  EXPECT_EQ(Fl->GetDisplayText(), "2.50");

  // SetCurrency(true) gives two decimals, so 1234.567 becomes "1234.57" in Text and "$1,234.57"
  // with sign and separators in DisplayText.
  auto* B = As<TBCDField>("B");
  B->SetAsFloat(1234.567);
  B->SetCurrency(true);
  EXPECT_EQ(B->GetDisplayText(), "$1,234.57");
  EXPECT_EQ(B->GetText(), "1234.57");

  // The date display format reaches DisplayText only; Text stays in the short date format
  // m/d/yyyy.
  auto* D = As<TDateTimeField>("D");
  D->SetAsDateTime(EncodeDate(2024, 3, 1));
  D->SetDisplayFormat("yyyy-mm-dd");
  EXPECT_EQ(D->GetDisplayText(), "2024-03-01");
  EXPECT_EQ(D->GetText(), "3/1/2024") << "the edit text of a date keeps the short date format";
}

// With DisplayValues "Yes;No" the true text comes first. Parsing accepts the prefix "y" and the
// upper-case "NO". A failed parse raises and leaves the stored false. Empty text clears the field.
TEST_F(FieldTest, BooleanTextsFollowDisplayValues) {
  auto* Ok = As<TBooleanField>("Ok");
  Ok->SetDisplayValues("Yes;No");
  Ok->SetText("y");
  EXPECT_TRUE(Ok->GetAsBoolean());
  EXPECT_EQ(Ok->GetText(), "Yes");
  Ok->SetText("NO");
  EXPECT_EQ(Ok->GetAsString(), "No");
  EXPECT_EQ(ErrorOf<EConvertError>([&] { Ok->SetText("maybe"); }),
            "'maybe' is not a valid boolean value for field 'Ok'");
  EXPECT_FALSE(Ok->GetAsBoolean());
  Ok->SetText("");
  EXPECT_TRUE(Ok->IsNull());
}

// For every typed field in the list, an empty AsString means null. For a string field, the empty
// string is a value of its own.
TEST_F(FieldTest, EmptyTextClearsATypedFieldButNotAString) {
  for (const char* Name : {"I", "F", "B", "Ok", "D", "DT", "L"}) {
    F(Name)->SetAsString("");
    EXPECT_TRUE(F(Name)->IsNull()) << Name;
  }
  F("S")->SetText("");
  EXPECT_FALSE(F("S")->IsNull());
  EXPECT_EQ(F("S")->GetAsString(), "");
}

struct TBadText {
  std::string Field;
  std::string Text;
  std::string Message;
};

// Each case first writes 1 so that the field holds a value, then checks that a failed SetText
// keeps it. "99999999999" is past the 32-bit integer range. "1,5" fails because the default
// decimal separator is '.', and "31/31/2024" has month 31 in m/d/y order.
TEST_F(FieldTest, BadTextRaisesTheConversionErrorOfItsType) {
  const std::vector<TBadText> Cases = {
      {"I", "abc", "'abc' is not a valid integer value"},
      {"I", "99999999999", "'99999999999' is not a valid integer value"},
      {"L", "1.5", "'1.5' is not a valid integer value"},
      {"F", "1,5", "'1,5' is not a valid floating point value"},
      {"C", "x", "'x' is not a valid floating point value"},
      {"B", "12a", "'12a' is not a valid floating point value"},
      {"D", "31/31/2024", "'31/31/2024' is not a valid date"},
      {"T", "25:00", "'25:00' is not a valid time"},
  };
  for (const auto& C : Cases) {
    F(C.Field)->SetAsFloat(1);
    EXPECT_EQ(ErrorOf<EConvertError>([&] { F(C.Field)->SetText(C.Text); }), C.Message) << C.Field;
    EXPECT_FALSE(F(C.Field)->IsNull()) << "the old value stays: " << C.Field;
  }
}

// Each integer class checks its own range on write. L stores 3000000000 but raises when read back
// through GetAsInteger, because that reading has the 32-bit range. SetMinValue and SetMaxValue
// narrow L to 1..10, so 11 is refused.
TEST_F(FieldTest, IntegerTypesCheckTheRangeOfTheirType) {
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { F("Sm")->SetAsInteger(40000); }),
            "40000 is not a valid value for field 'Sm'. The allowed range is -32768 to 32767");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { F("W")->SetAsInteger(-1); }),
            "-1 is not a valid value for field 'W'. The allowed range is 0 to 65535");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { F("I")->SetAsLargeInt(3000000000); }),
            "3000000000 is not a valid value for field 'I'. The allowed range is -2147483648 to 2147483647");
  F("L")->SetAsLargeInt(3000000000);
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { F("L")->GetAsInteger(); }),
            "3000000000 is not a valid value for field 'L'. The allowed range is -2147483648 to 2147483647");
  auto* L = As<TLargeintField>("L");
  L->SetMinValue(1);
  L->SetMaxValue(10);
  EXPECT_THROW(L->SetAsLargeInt(11), EDatabaseError);
}

// Rounding is half to even: 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2. NaN and infinity are
// refused and the float keeps -2.5.
TEST_F(FieldTest, FloatsRoundHalfToEvenIntoIntegersAndRefuseNonNumbers) {
  F("I")->SetAsFloat(2.5);
  EXPECT_EQ(F("I")->GetAsInteger(), 2);
  F("I")->SetAsFloat(3.5);
  EXPECT_EQ(F("I")->GetAsInteger(), 4);
  F("F")->SetAsFloat(-2.5);
  EXPECT_EQ(F("F")->GetAsInteger(), -2);
  EXPECT_THROW(F("F")->SetAsFloat(std::numeric_limits<double>::quiet_NaN()), EConvertError);
  EXPECT_THROW(F("F")->SetAsFloat(HUGE_VAL), EConvertError);
  EXPECT_EQ(F("F")->GetAsFloat(), -2.5);
}

// Raw counts ten-thousandths. 1.23456 rounds at the fifth decimal to 12346, raw -5 reads
// "-0.0005", raw 25000 is 2.5, and the integer 7 becomes 70000.
TEST_F(FieldTest, CurrencyAndBcdKeepFourDecimals) {
  F("B")->SetAsFloat(1.23456);
  EXPECT_EQ(F("B")->GetAsCurrency().Raw, 12346);
  F("B")->SetAsCurrency(Currency::FromRaw(-5));
  EXPECT_EQ(F("B")->GetAsString(), "-0.0005");
  F("C")->SetAsCurrency(Currency::FromRaw(25000));
  EXPECT_EQ(F("C")->GetAsFloat(), 2.5);
  F("I")->SetAsInteger(7);
  EXPECT_EQ(F("I")->GetAsCurrency().Raw, 70000);
}

// The date field keeps only the whole day and the time field only the fraction. EXPECT_NEAR is
// used because the milliseconds are a binary fraction of a day.
TEST_F(FieldTest, DateFieldsKeepTheDayAndTimeFieldsTheTimeOfDay) {
  const TDateTime When = EncodeDate(2020, 5, 17) + EncodeTime(18, 30, 15, 123);
  F("D")->SetAsDateTime(When);
  F("T")->SetAsDateTime(When);
  F("DT")->SetAsDateTime(When);
  EXPECT_EQ(F("D")->GetAsDateTime(), EncodeDate(2020, 5, 17));
  EXPECT_NEAR(F("T")->GetAsDateTime(), EncodeTime(18, 30, 15, 123), 1e-9);
  EXPECT_NEAR(F("DT")->GetAsDateTime(), When, 1e-9);
  EXPECT_EQ(F("DT")->GetAsFloat(), F("DT")->GetAsDateTime());
}

// A null string reads as 0. A string converts to a number only when read, so "x" raises only at
// GetAsFloat. Writing true stores "T". Reading a boolean from a string gives true for "yes" and
// false for "maybe", with no error, unlike SetText on a boolean field.
TEST_F(FieldTest, StringsConvertOnDemandAndNullStringsReadAsZero) {
  auto* S = F("S");
  EXPECT_EQ(S->GetAsInteger(), 0);
  EXPECT_EQ(S->GetAsFloat(), 0.0);
  S->SetAsString("12");
  EXPECT_EQ(S->GetAsInteger(), 12);
  EXPECT_EQ(S->GetAsFloat(), 12.0);
  S->SetAsString("x");
  EXPECT_EQ(ErrorOf<EConvertError>([&] { S->GetAsFloat(); }), "'x' is not a valid floating point value");
  S->SetAsBoolean(true);
  EXPECT_EQ(S->GetAsString(), "T");
  S->SetAsString("yes");
  EXPECT_TRUE(S->GetAsBoolean());
  S->SetAsString("maybe");
  EXPECT_FALSE(S->GetAsBoolean());
  S->SetAsFloat(0.5);
  EXPECT_EQ(S->GetAsString(), "0.5");
}

// Type is the type name that the expected message quotes.
struct TAccessCase {
  std::string Field;
  std::function<void(TField*)> Access;
  std::string Type;
};

// Getters and setters alike raise EDatabaseError naming the field and the type that was asked for.
TEST_F(FieldTest, AccessorsAFieldTypeDoesNotServeRaise) {
  const std::vector<TAccessCase> Cases = {
      {"Ok", [](TField* X) { X->GetAsInteger(); }, "Integer"},
      {"Ok", [](TField* X) { X->SetAsFloat(1); }, "Float"},
      {"I", [](TField* X) { X->GetAsBoolean(); }, "Boolean"},
      {"I", [](TField* X) { X->SetAsDateTime(1); }, "DateTime"},
      {"D", [](TField* X) { X->GetAsInteger(); }, "Integer"},
      {"F", [](TField* X) { X->SetAsBoolean(true); }, "Boolean"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(ErrorOf<EDatabaseError>([&] { C.Access(F(C.Field)); }),
              "Cannot access field '" + C.Field + "' as type " + C.Type);
}

// An integer comes back as an int64_t variant, and an empty Variant makes the field null.
TEST_F(FieldTest, VariantsTravelInTheFieldsNaturalType) {
  F("I")->SetAsVariant(int64_t{5});
  F("Ok")->SetAsVariant(true);
  F("S")->SetAsVariant(std::string("s"));
  F("F")->SetAsVariant(1.5);
  F("DT")->SetAsVariant(Variant());
  EXPECT_EQ(F("I")->GetAsVariant(), Variant(int64_t{5}));
  EXPECT_EQ(F("Ok")->GetAsVariant(), Variant(true));
  EXPECT_EQ(F("S")->GetAsVariant(), Variant(std::string("s")));
  EXPECT_EQ(F("F")->GetAsVariant(), Variant(1.5));
  EXPECT_TRUE(VarIsNull(F("DT")->GetAsVariant()));
}

// Once set, the display label replaces the field name in range messages.
TEST_F(FieldTest, ADisplayLabelNamesTheFieldInMessages) {
  F("Sm")->SetDisplayLabel("Quantity");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { F("Sm")->SetAsInteger(-40000); }),
            "-40000 is not a valid value for field 'Quantity'. The allowed range is -32768 to 32767");
}

// Text is parsed at extended precision; narrowing to a double must not turn a
// number out of its range into an infinity or a zero.
TEST_F(FieldTest, TextOfANumberNoDoubleHoldsIsRefusedNamingIt) {
  // Two texts overflow a double and two fall below its smallest subnormal. Each is tried through a
  // string field's GetAsFloat and a float field's SetText, and the message names the field.
  const std::vector<std::string> Texts = {"1e400", "-1e400", "1e-400", "-2.5e-4000"};
  for (const std::string& Text : Texts) {
    const std::string Message = "'" + Text + "' is beyond the range of a floating point value for field ";
    F("S")->SetAsString(Text);
    EXPECT_EQ(ErrorOf<EConvertError>([&] { F("S")->GetAsFloat(); }), Message + "'S'");
    F("F")->SetAsFloat(1.5);
    EXPECT_EQ(ErrorOf<EConvertError>([&] { F("F")->SetText(Text); }), Message + "'F'");
    EXPECT_EQ(F("F")->GetAsFloat(), 1.5) << "the old value stays";
  }
  // The edges a double still holds, the smallest as a subnormal.
  F("S")->SetAsString("1.7976931348623157e308");
  // The largest finite double converts exactly and is not refused.
  EXPECT_EQ(F("S")->GetAsFloat(), std::numeric_limits<double>::max());
  F("F")->SetText("4.9406564584124654e-324");
  // This text rounds to the smallest subnormal, so it is kept, not turned into zero.
  EXPECT_EQ(F("F")->GetAsFloat(), std::numeric_limits<double>::denorm_min());
}

// The message quotes the first 60 bytes, adds "..." and the full length. 100000 sevens plus the x
// make 100001 bytes.
TEST_F(FieldTest, AConversionMessageQuotesACutDownValue) {
  const std::string Long(100000, '7');
  F("S")->SetAsString(Long + "x");
  const std::string Message = ErrorOf<EConvertError>([&] { F("S")->GetAsFloat(); });
  EXPECT_EQ(Message, "'" + std::string(60, '7') + "...' (100001 bytes) is not a valid floating point value");
  // A cut never splits a character of several bytes.
  const std::string Accents = std::string(59, 'a') + "\xC3\xA9\xC3\xA9";
  // 59 a's plus two é of two bytes each make 63 bytes. A 60-byte cut would split the first é, so
  // the quote stops after 59 bytes.
  EXPECT_EQ(QuotedForMessage(Accents), "'" + std::string(59, 'a') + "...' (63 bytes)");
  // A value of exactly 60 bytes is quoted whole, with no length.
  EXPECT_EQ(QuotedForMessage(std::string(60, 'b')), "'" + std::string(60, 'b') + "'");
}

// SQLite keeps 1e400 as an infinity and hands it to the float field as it is.
TEST(FloatFieldFromADatabase, AnInfiniteValueShowsAsTextButIsNoNumber) {
  // The scratch path is named after the running test and removed first, so every run starts from
  // an empty database.
  const std::string Path = dbtest::ScratchFile(".db");
  sqlite3* DB = nullptr;
  ASSERT_EQ(sqlite3_open(Path.c_str(), &DB), SQLITE_OK);
  // The rows are written through sqlite directly and the handle is closed before the dataset opens
  // the file.
  ASSERT_EQ(sqlite3_exec(DB, "CREATE TABLE m (v REAL); INSERT INTO m VALUES (1e400), (-1e400), (2.5);", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(DB);
  TSQLiteDataSet DS(nullptr);
  DS.SetDatabaseName(Path);
  DS.SetTableName("m");
  DS.Open();
  TField* V = DS.FieldByName("v");
  // A REAL column maps to a float field.
  ASSERT_EQ(FieldTypeName(V->GetDataType()), "ftFloat");
  // The rows are read in insertion order. Each infinite row shows as text, while GetAsFloat and
  // GetAsInteger raise. The third row, 2.5, then reads normally.
  for (const char* Shown : {"INF", "-INF"}) {
    EXPECT_EQ(V->GetAsString(), Shown);
    EXPECT_EQ(ErrorOf<EConvertError>([&] { V->GetAsFloat(); }),
              std::string(Shown) + " is not a finite value for field 'v'");
    EXPECT_THROW(V->GetAsInteger(), EConvertError);
    DS.Next();
  }
  EXPECT_EQ(V->GetAsFloat(), 2.5);
}

}  // namespace
