// The number edits, driven as a user drives them: Tab in, type, Tab out,
// against an in-memory dataset.
#include "db_rt/ZYMQIXDbNumEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db_rt/ZYMQIX_RS_DB.h"
#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXMsg.h"
#include "rt/ZYMQIXSettings.h"
#include "tests/db_rt/DbEditFixture.h"
#include "vcl/core/TypInfo.h"

namespace zymqix {
namespace {

using namespace vcl;

// The order of the kinds has to match the KindName table and the per-kind field arrays, which are
// indexed by the enumerator's integer value.
enum class TKind { Pos, Int, PosFloat, Float, Percent, Sci, IP, Hex };

const char* KindName(TKind K) {
  // Indexed by the enumerator, so a new kind needs its name at the same position.
  static const char* const Names[] = {"pos", "int", "posfloat", "float", "percent", "sci", "ip", "hex"};
  return Names[static_cast<int>(K)];
}

class TNumEditTest : public test::TDbEditFixture {
protected:
  /// Qty integer, Big 64-bit integer, Price and Rate float, Addr and Mask
  /// integer (an address and a bit mask), Amount currency, Name string.
  void DefineFields(TFieldDefs& Defs) override {
    // Name stays a string field so the wrong-type tests can bind a numeric edit to text.
    Defs.Add("Name", ftString, 20);
    Defs.Add("Qty", ftInteger);
    Defs.Add("Big", ftLargeint);
    Defs.Add("Price", ftFloat);
    Defs.Add("Rate", ftFloat);
    Defs.Add("Addr", ftInteger);
    Defs.Add("Mask", ftInteger);
    Defs.Add("Amount", ftCurrency);
  }
  /// One record: Bolt, 12, 5000000000, 2.5, 0.155, 192.168.0.1, 255, 9.99.
  void FillRecords() override {
    // Addr holds the signed 32-bit value whose bits are 0xC0A80001, the address that shows as
    // 192.168.0.1.
    DataSet->AppendRecord({std::string("Bolt"), int64_t{12}, int64_t{5000000000}, 2.5, 0.155,
                           int64_t{-1062731775}, int64_t{255}, 9.99});
  }

  /// An edit of the kind, bound to FieldName, with a name of its own.
  TZYMDbBaseEdit* Make(TKind K, const std::string& FieldName) {
    // The counter gives each edit a distinct name, Num1, Num2 and so on, because components
    // sharing an owner need unique names.
    const std::string Name = std::string("Num") + std::to_string(++Made);
    switch (K) {
      case TKind::Pos: return MakeEdit<TZYMDbPosEdit>(FieldName, Name);
      case TKind::Int: return MakeEdit<TZYMDbIntEdit>(FieldName, Name);
      case TKind::PosFloat: return MakeEdit<TZYMDbPosFloatEdit>(FieldName, Name);
      case TKind::Float: return MakeEdit<TZYMDbFloatEdit>(FieldName, Name);
      case TKind::Percent: return MakeEdit<TZYMDbPercentEdit>(FieldName, Name);
      case TKind::Sci: return MakeEdit<TZYMDbSciFloatEdit>(FieldName, Name);
      case TKind::IP: return MakeEdit<TZYMDbIPEdit>(FieldName, Name);
      case TKind::Hex: return MakeEdit<TZYMDbHexEdit>(FieldName, Name);
    }
    // Reached only for a value outside the enumeration.
    return nullptr;
  }

  /// Writes a field value as another user of the dataset would.
  void Store(const std::string& FieldName, double Value) {
    // The value is posted, so the dataset is back in browse and every bound edit shows it again.
    DataSet->Edit();
    Field(FieldName)->SetAsFloat(Value);
    DataSet->Post();
  }

  /// Tab in, select everything and type Text.
  void Enter(TCustomEdit* E, const std::string& Text) {
    TabIn(E);
    // Selecting everything makes the typed text replace the shown value instead of adding to it.
    E->SelectAll();
    Type(E, Text);
  }
  /// Tab in with the caret after the text and nothing selected.
  void EnterAtEnd(TCustomEdit* E) {
    TabIn(E);
    // With the caret at the end and nothing selected, sign and separator keys act on the shown
    // value and do not replace it.
    E->SetSelStart(static_cast<int>(E->GetText().size()));
  }
  /// Tab out and post what the control wrote.
  void Commit(TCustomEdit* E) {
    TabOut(E);
    // Leaving can write the field and put the dataset in edit; a pass-through writes nothing, so
    // Post is only called when the state changed.
    if (DataSet->GetState() != dsBrowse) DataSet->Post();
  }

  int Beeps() const { return Host().BeepCount(); }
  // Gives an empty string when the host has recorded no message.
  std::string LastMessage() const { return Host().Messages().empty() ? "" : Host().Messages().back().Text; }

  /// Records each OnBoundsError code.
  void RecordBounds(TZYMDbBaseEdit* E) {
    // In these tests code 1 is a value below the lower bound and code 2 a value above the upper
    // bound.
    E->SetOnBoundsError([this](TObject*, std::string, Byte Code) { Events.Add("bounds" + std::to_string(Code)); });
  }

  // Count of edits made so far, used only for naming.
  int Made = 0;
};

// ---------------------------------------------------------------- construction and properties

TEST_F(TNumEditTest, EachMemberAcceptsItsCharactersAndBeepsAtOthers) {
  struct TCase {
    TKind Kind;
    const char* FieldName;
    const char* Accepted;  ///< typed over the selected text, one key each
    const char* Refused;
  };
  // Each field is of a type the kind accepts. The refused keys are typed one at a time after the
  // accepted text, and each must beep once and leave the text unchanged.
  const TCase Cases[] = {
      {TKind::Pos, "Qty", "1,234", "-.aE%"},
      {TKind::Int, "Qty", "1,234", ".aE%"},
      {TKind::PosFloat, "Price", "1,234.5", "-aE%"},
      {TKind::Float, "Price", "1,234.5", "aE%"},
      {TKind::Percent, "Rate", "1,234.5%", "aEx"},
      {TKind::Sci, "Price", "-1.5e+3", "a%x"},
      {TKind::IP, "Addr", "10.0.0.1", "a-+,"},
      {TKind::Hex, "Mask", "1aF0", "g-+.,"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(KindName(C.Kind));
    auto* E = Make(C.Kind, C.FieldName);
    Enter(E, C.Accepted);
    EXPECT_EQ(E->GetText(), C.Accepted);
    EXPECT_EQ(Beeps(), 0);
    for (const char* P = C.Refused; *P; ++P) Type(E, std::string(1, *P));
    EXPECT_EQ(E->GetText(), C.Accepted);
    EXPECT_EQ(Beeps(), static_cast<int>(std::string(C.Refused).size()));
    // Typing put the dataset in edit; Cancel drops that so the next case starts in browse.
    DataSet->Cancel();
    delete E;
    // Reset clears the beep count, so each case counts its own beeps; echo to stderr is switched
    // off again after the reset.
    Host().Reset();
    Host().EchoMessagesToStderr = false;
  }
}

TEST_F(TNumEditTest, AcceptedSeparatorsAreTheLocaleAtConstruction) {
  // The separators are changed before Make, so the edit takes ',' as decimal and ' ' as thousand
  // separator; the text shows 2,5000 at the default four decimals.
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = ' ';
  auto* E = static_cast<TZYMDbFloatEdit*>(Make(TKind::Float, "Price"));
  EXPECT_EQ(E->GetText(), "2,5000");
  ResetFormatSettings();
  DataSet->Edit();  // the re-read shows the value in today's locale before typing starts
  // After the locale is reset, '.' is still not an accepted key, so it gives the one beep and the
  // text keeps ','.
  Enter(E, "1 2,5.");
  EXPECT_EQ(E->GetText(), "1 2,5") << "'.' was no separator when the edit was made";
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(TNumEditTest, PublishedDefaultsAndAlwaysStoredProperties) {
  struct TCase {
    TKind Kind;
    const char* Prop;
    bool Published;
    bool HasDefault;
    std::string Value;  ///< the fresh control's value as text
  };
  // Each row gives whether the kind publishes the property, whether the property declares a
  // default, and the value of a fresh edit as text. For example, IP's BoundUpper is published
  // without a default, and Int does not publish DecimalPlaces.
  const TCase Cases[] = {
      {TKind::Int, "BoundLower", true, true, "0"},
      {TKind::Int, "UseSignToggling", true, true, "True"},
      {TKind::Int, "ColorFontNeg", true, true, std::to_string(clWindowText)},
      {TKind::Int, "DecimalPlaces", false, false, ""},
      {TKind::Float, "DecimalPlaces", true, true, "4"},
      {TKind::Float, "BoundUpper", true, false, "0"},
      {TKind::Float, "Scale", true, false, "1"},
      {TKind::Percent, "DecimalPlaces", true, true, "2"},
      {TKind::Percent, "Scaled", true, true, "True"},
      {TKind::Percent, "Scale", false, false, ""},
      {TKind::Sci, "Scale", true, false, "1"},
      {TKind::Sci, "ColorFontPos", true, true, std::to_string(clWindowText)},
      {TKind::Sci, "ShowPosSign", false, false, ""},
      {TKind::IP, "BoundUpper", true, false, "255.255.255.255"},
      {TKind::IP, "IgnoreConvertError", true, true, "False"},
      {TKind::IP, "ZeroPad", false, false, ""},
      {TKind::Hex, "BoundUpper", true, false, "FFFFFFFF"},
      {TKind::Hex, "ZeroPad", true, true, "True"},
      {TKind::Hex, "MaxLength", true, true, "8"},
      {TKind::Hex, "AsLongWord", true, true, "0"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(KindName(C.Kind)) + "." + C.Prop);
    // An empty field name keeps a field value from altering any fresh property.
    auto* E = Make(C.Kind, "");
    const TPropInfo* P = GetPropInfo(E, C.Prop);
    ASSERT_EQ(P != nullptr, C.Published);
    if (!P) continue;
    EXPECT_EQ(P->Default.has_value(), C.HasDefault);
    EXPECT_EQ(PropValueToString(*P, P->Getter(E)), C.Value);
    // Every published property here is stored, so those without a default are written even at
    // their fresh value.
    EXPECT_TRUE(P->IsStored(E));
    EXPECT_EQ(P->IsDefault(E), C.HasDefault) << "a fresh control holds its declared default";
  }
}

TEST_F(TNumEditTest, FieldOfTheWrongTypeIsRefusedWithItsMessage) {
  struct TCase {
    TKind Kind;
    const char* FieldName;
    const char* Message;
  };
  // Examples of refusals: a currency field is no float for PosFloat, and a 64-bit integer is no
  // float for Sci.
  const TCase Cases[] = {
      {TKind::Pos, "Price", "Only Integer type Fields permitted"},
      {TKind::Int, "Name", "Only Integer type Fields permitted"},
      {TKind::Float, "Qty", "Only Float type Fields permitted"},
      {TKind::PosFloat, "Amount", "Only Float type Fields permitted"},
      {TKind::Percent, "Qty", "Only Float type Fields permitted"},
      {TKind::Sci, "Big", "Only Float type Fields permitted"},
      {TKind::IP, "Price", "Only Integer type Fields permitted"},
      {TKind::Hex, "Rate", "Only Integer type Fields permitted"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(KindName(C.Kind));
    auto* E = Make(C.Kind, "");
    // The source is set first so that SetDataField can look up the field's type straight away.
    E->SetDataSource(Source);
    try {
      E->SetDataField(C.FieldName);
      ADD_FAILURE() << "no exception";
    } catch (const EInvalidFieldType& Ex) {
      EXPECT_EQ(Ex.Message(), C.Message);
    }
    // A refused field leaves the DataField name empty.
    EXPECT_EQ(E->GetDataField(), "");
  }
}

TEST_F(TNumEditTest, WrongFieldNamedOnAClosedDatasetIsRefusedWhenItOpens) {
  DataSet->Close();
  auto* E = Make(TKind::Float, "Qty");
  // A closed dataset has no field to check, so the name is kept, and the check has to run when
  // Open creates the fields.
  EXPECT_EQ(E->GetDataField(), "Qty");
  try {
    DataSet->Open();
    ADD_FAILURE() << "no exception";
  } catch (const EInvalidFieldType& Ex) {
    EXPECT_EQ(Ex.Message(), rsFloatOnly);
  }
}

TEST_F(TNumEditTest, WrongFieldHoldingTextIsReportedByTypeWhenItsDatasetArrives) {
  // The record is shown before the type is checked; reading "Bolt" as a
  // number must not hide what is wrong.
  auto* Later = new TDataSource(Form.get());
  auto* E = Make(TKind::Int, "");
  // The source has no dataset yet, so the name is stored unchecked until SetDataSet provides one.
  E->SetDataSource(Later);
  E->SetDataField("Name");
  try {
    Later->SetDataSet(DataSet);
    ADD_FAILURE() << "no exception";
  } catch (const EInvalidFieldType& Ex) {
    EXPECT_EQ(Ex.Message(), "Only Integer type Fields permitted");
  }
}

// ---------------------------------------------------------------- reading and writing the field

TEST_F(TNumEditTest, EachMemberShowsItsFieldAndWritesWhatIsTyped) {
  struct TCase {
    TKind Kind;
    const char* FieldName;
    const char* Shown;
    const char* Typed;
    const char* ShownAfter;
    double Stored;
  };
  const TCase Cases[] = {
      {TKind::Pos, "Qty", "12", "1,234", "1234", 1234},
      {TKind::Int, "Qty", "12", "-345", "-345", -345},
      {TKind::PosFloat, "Price", "2.5000", "7.25", "7.2500", 7.25},
      {TKind::Float, "Price", "2.5000", "-0.125", "-0.1250", -0.125},
      {TKind::Percent, "Rate", "15.50", "20", "20.00", 0.2},
      {TKind::Sci, "Price", "2.5000E+00", "1.5e3", "1.5000E+03", 1500},
      {TKind::IP, "Addr", "192.168.0.1", "10.0.0.1", "10.0.0.1", 167772161},
      {TKind::Hex, "Mask", "000000FF", "ff00", "0000FF00", 65280},
      {TKind::Int, "Big", "5000000000", "6000000000", "6000000000", 6e9},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(KindName(C.Kind)) + " on " + C.FieldName);
    const double Original = Field(C.FieldName)->GetAsFloat();
    auto* E = Make(C.Kind, C.FieldName);
    EXPECT_EQ(E->GetText(), C.Shown);
    Enter(E, C.Typed);
    Commit(E);
    EXPECT_EQ(E->GetText(), C.ShownAfter);
    EXPECT_DOUBLE_EQ(Field(C.FieldName)->GetAsFloat(), C.Stored);
    delete E;
    // The field's original value is put back so that the next case starts from the fixture record.
    Store(C.FieldName, Original);
  }
}

TEST_F(TNumEditTest, AddressesAreStoredAsTheBitsOfA32BitField) {
  auto* E = static_cast<TZYMDbIPEdit*>(Make(TKind::IP, "Addr"));
  // The signed field value -1062731775 reads back as the unsigned 0xC0A80001.
  EXPECT_EQ(E->GetAsLongWord(), 0xC0A80001u);
  Enter(E, "255.255.255.254");
  Commit(E);
  EXPECT_EQ(Field("Addr")->GetAsInteger(), -2);
}

TEST_F(TNumEditTest, AddressOrHexOfA64BitFieldOutside32BitsIsPinnedNotCut) {
  // Big holds 5000000000, whose low 32 bits would read as 705032704 (42.5.242.0).
  auto* E = static_cast<TZYMDbIPEdit*>(Make(TKind::IP, "Big"));
  // Both edits show all ones for a value above 32 bits.
  EXPECT_EQ(E->GetText(), "255.255.255.255");
  auto* H = Make(TKind::Hex, "Big");
  EXPECT_EQ(H->GetText(), "FFFFFFFF");
  TabIn(E);
  TabOut(E);
  // Tabbing through does not write the pinned value back over 5000000000.
  EXPECT_EQ(DataSet->GetState(), dsBrowse) << "passing through writes nothing";
  EXPECT_EQ(Field("Big")->GetAsLargeInt(), 5000000000);
  // 4294967295 is exactly 0xFFFFFFFF, so it shows the same eight F's.
  Store("Big", 4294967295.0);
  EXPECT_EQ(H->GetText(), "FFFFFFFF");
}

// Showing a record is no edit of it: a browsed dataset stays in browse state
// and an empty one gets no record.
TEST_F(TNumEditTest, ShowingRecordsDoesNotEditTheDataset) {
  // A second record lets Next move the cursor while every edit is bound.
  DataSet->AppendRecord({std::string("Nut"), int64_t{7}, int64_t{1}, 0.123456, 0.5, int64_t{1}, int64_t{1}, 1.0});
  DataSet->First();
  for (TKind K : {TKind::Pos, TKind::Int, TKind::PosFloat, TKind::Float, TKind::Percent, TKind::Sci, TKind::IP,
                  TKind::Hex}) {
    SCOPED_TRACE(KindName(K));
    // Indexed by the kind's integer value: one fitting field for each kind.
    const char* Fields[] = {"Qty", "Qty", "Price", "Price", "Rate", "Price", "Addr", "Mask"};
    Make(K, Fields[static_cast<int>(K)]);
    EXPECT_EQ(DataSet->GetState(), dsBrowse);
    DataSet->Next();
    EXPECT_EQ(DataSet->GetState(), dsBrowse);
    DataSet->First();
  }
  DataSet->Close();
  // Rebuilding the definitions and reopening gives an empty dataset, and the edits still bound to
  // it must not append a record to have something to show.
  DataSet->GetFieldDefs()->Clear();
  DefineFields(*DataSet->GetFieldDefs());
  DataSet->Open();
  EXPECT_EQ(DataSet->GetRecordCount(), 0);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

TEST_F(TNumEditTest, ValueBeyondThe32BitFieldIsRefusedNotCut) {
  auto* E = Make(TKind::Int, "Qty");
  Enter(E, "5000000000");
  // 5000000000 does not fit the 32-bit Qty field. Leaving raises, focus stays in the edit, and
  // after Cancel the field still holds 12.
  EXPECT_THROW(TabOut(E), EDatabaseError);
  EXPECT_TRUE(E->Focused());
  DataSet->Cancel();
  EXPECT_EQ(Field("Qty")->GetAsInteger(), 12);
}

TEST_F(TNumEditTest, NullFieldShowsTheNullTextAndTypingLeavesIt) {
  DataSet->Edit();
  Field("Price")->Clear();
  DataSet->Post();
  auto* E = static_cast<TZYMDbFloatEdit*>(Make(TKind::Float, "Price"));
  // A null field shows the null text, not 0.
  EXPECT_TRUE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "(null)");
  TabIn(E);
  // The first key replaces the null text, so '-' is a sign being typed, not a sign toggled on
  // "(null)".
  Type(E, "-");
  EXPECT_FALSE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "-");
  Type(E, "4");
  Commit(E);
  EXPECT_DOUBLE_EQ(Field("Price")->GetAsFloat(), -4);
}

// ---------------------------------------------------------------- bounds

TEST_F(TNumEditTest, DefaultBoundsReportEveryNonZeroValue) {
  struct TCase {
    TKind Kind;
    const char* FieldName;
    const char* Typed;
    const char* Expected;
  };
  // Both default bounds are 0, so any positive value reports code 2, any negative value code 1 and
  // 0 nothing; even 1e-9 lies above the upper bound.
  const TCase Cases[] = {
      {TKind::Int, "Qty", "5", "bounds2"},    {TKind::Int, "Qty", "-5", "bounds1"},
      {TKind::Int, "Qty", "0", ""},           {TKind::Float, "Price", "0.5", "bounds2"},
      {TKind::Float, "Price", "-0.5", "bounds1"}, {TKind::Float, "Price", "0", ""},
      {TKind::Percent, "Rate", "-1", "bounds1"},  {TKind::Sci, "Price", "1e-9", "bounds2"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(KindName(C.Kind)) + " " + C.Typed);
    auto* E = Make(C.Kind, C.FieldName);
    E->SetBoundsEnabled(true);
    // Cleared after Make so that only this case's events are compared.
    Events.Clear();
    RecordBounds(E);
    Enter(E, C.Typed);
    Commit(E);
    EXPECT_EQ(Events.Joined(), C.Expected);
    delete E;
  }
}

TEST_F(TNumEditTest, BoundsMessageShowsTheBoundInTheEditsFormAndTheValueIsStillWritten) {
  struct TCase {
    TKind Kind;
    const char* FieldName;
    std::function<void(TZYMDbBaseEdit*)> SetBounds;
    const char* Typed;
    std::string Message;
    double Stored;
  };
  // Each bound is formatted the way the edit shows values: 1.2500 at four decimals, 50.00 at the
  // percent's two decimals, 00000100 at eight hex digits; the Int edit keeps its default lower
  // bound of 0.
  const TCase Cases[] = {
      {TKind::Int, "Qty", [](TZYMDbBaseEdit* E) { static_cast<TZYMDbIntEdit*>(E)->SetBoundUpper(100); }, "101",
       std::string(rsUpperBound) + "100", 101},
      {TKind::Int, "Qty", [](TZYMDbBaseEdit*) {}, "-3", std::string(rsLowerBound) + "0", -3},
      {TKind::Float, "Price",
       [](TZYMDbBaseEdit* E) { static_cast<TZYMDbFloatEdit*>(E)->SetBoundLower(1.25L); }, "1",
       std::string(rsLowerBound) + "1.2500", 1},
      {TKind::Percent, "Rate",
       [](TZYMDbBaseEdit* E) { static_cast<TZYMDbPercentEdit*>(E)->SetBoundUpper(50); }, "60",
       std::string(rsUpperBound) + "50.00", 0.6},
      {TKind::IP, "Addr",
       [](TZYMDbBaseEdit* E) { static_cast<TZYMDbIPEdit*>(E)->SetBoundUpper("10.255.255.255"); }, "11.0.0.1",
       std::string(rsUpperBound) + "10.255.255.255", 184549377},
      {TKind::Hex, "Mask", [](TZYMDbBaseEdit* E) { static_cast<TZYMDbHexEdit*>(E)->SetBoundLower("100"); },
       "FF", std::string(rsLowerBound) + "00000100", 255},
  };
  // A zero bound shows as zero even where formatters blank zeros.
  ZYMBlankWhenZero = true;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(KindName(C.Kind)) + " " + C.Typed);
    auto* E = Make(C.Kind, C.FieldName);
    C.SetBounds(E);
    E->SetBoundsEnabled(true);
    Host().ClearMessages();
    Enter(E, C.Typed);
    // TabOut is used instead of Commit so the message can be read before Post writes the value.
    TabOut(E);
    EXPECT_EQ(LastMessage(), C.Message);
    DataSet->Post();
    EXPECT_DOUBLE_EQ(Field(C.FieldName)->GetAsFloat(), C.Stored) << "the message does not stop the commit";
    delete E;
  }
}

TEST_F(TNumEditTest, AddressAndHexBoundsCompareUnsigned) {
  auto* IP = static_cast<TZYMDbIPEdit*>(Make(TKind::IP, "Addr"));
  IP->SetBoundsEnabled(true);
  RecordBounds(IP);
  Enter(IP, "128.0.0.0");
  Commit(IP);
  EXPECT_EQ(Events.Joined(), "") << "$80000000 lies between 0 and $FFFFFFFF";
  IP->SetBoundUpper("127.255.255.255");
  Enter(IP, "128.0.0.0");
  Commit(IP);
  // Events were still empty, so this entry comes only from the lowered upper bound.
  EXPECT_EQ(Events.Joined(), "bounds2");
  delete IP;

  Events.Clear();
  auto* Hex = static_cast<TZYMDbHexEdit*>(Make(TKind::Hex, "Mask"));
  Hex->SetBoundsEnabled(true);
  Hex->SetBoundLower("1");
  RecordBounds(Hex);
  Enter(Hex, "80000000");
  // 0x80000000 is above the lower bound 1 when compared unsigned.
  Commit(Hex);
  EXPECT_EQ(Events.Joined(), "");
  Hex->SetBoundUpper("7FFFFFFF");
  Enter(Hex, "80000000");
  Commit(Hex);
  EXPECT_EQ(Events.Joined(), "bounds2");
  // The bound reads back in the hex text it was set with.
  EXPECT_EQ(Hex->GetBoundUpper(), "7FFFFFFF");
}

// ---------------------------------------------------------------- display options

TEST_F(TNumEditTest, ZeroPadKeepsTheSignInFront) {
  struct TCase {
    double Value;
    bool ShowPosSign;
    bool BlankWhenZero;
    const char* Expected;
  };
  // Width is MaxLength 6. The sign stays in front of the zeros (-12 gives -00012), BlankWhenZero
  // gives way to padding, and a value wider than six characters is shown whole, unpadded.
  const TCase Cases[] = {
      {-12, false, false, "-00012"}, {12, true, false, "+00012"}, {12, false, false, "000012"},
      {0, false, true, "000000"},    {0, true, false, "000000"},  {-1234567, false, false, "-1234567"},
  };
  auto* E = static_cast<TZYMDbIntEdit*>(Make(TKind::Int, "Qty"));
  E->SetMaxLength(6);
  E->SetZeroPad(true);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Expected);
    E->SetShowPosSign(C.ShowPosSign);
    E->SetBlankWhenZero(C.BlankWhenZero);
    // Posting the value makes the edit reformat it with the settings just set.
    Store("Qty", C.Value);
    EXPECT_EQ(E->GetText(), C.Expected);
  }
}

TEST_F(TNumEditTest, ZeroPadOfFloatsMovesOnlyASignThatIsShown) {
  auto* E = static_cast<TZYMDbFloatEdit*>(Make(TKind::Float, "Price"));
  E->SetDecimalPlaces(2);
  E->SetMaxLength(10);
  E->SetZeroPad(true);
  Store("Price", -1.5);
  // Width 10 at two decimals: the sign, six zeros-and-digits, then .50.
  EXPECT_EQ(E->GetText(), "-000001.50");
  Store("Price", -0.001);
  // -0.001 rounds to 0.00 at two decimals, so no sign is placed.
  EXPECT_EQ(E->GetText(), "0000000.00") << "a value that shows as zero has no sign to keep";
}

TEST_F(TNumEditTest, FormatOptionsOfTheFloatEdit) {
  auto* E = static_cast<TZYMDbFloatEdit*>(Make(TKind::Float, "Price"));
  Store("Price", -1234.5);
  // Default four decimals and no thousand separators.
  EXPECT_EQ(E->GetText(), "-1234.5000");
  E->SetShowThousandSeparators(true);
  EXPECT_EQ(E->GetText(), "-1,234.5000");
  E->SetTrimTrailingZeroes(true);
  EXPECT_EQ(E->GetText(), "-1,234.5");
  E->SetShowThousandSeparators(false);
  EXPECT_EQ(E->GetText(), "-1234.5");
  Store("Price", 0);
  E->SetBlankWhenZero(true);
  EXPECT_EQ(E->GetText(), "");
}

TEST_F(TNumEditTest, DisplayHoldsTheZeroAndSignSettingsOnlyWhileFormatting) {
  auto* E = static_cast<TZYMDbIntEdit*>(Make(TKind::Int, "Qty"));
  bool SeenSign = false;
  // The handler reads the global sign option and then raises, so that both the setting in force
  // while the text is set and the restore after a failure can be checked.
  E->SetOnChange([&](TObject*) {
    SeenSign = ZYMNumPosSign;
    throw EInvalidOperation("refused by a handler");
  });
  EXPECT_THROW(E->SetShowPosSign(true), EInvalidOperation);
  EXPECT_TRUE(SeenSign) << "the control's option is in force while its text is set";
  EXPECT_FALSE(ZYMNumPosSign) << "and restored when the text change fails";
  // The global blank-when-zero option is also left as it was.
  EXPECT_FALSE(ZYMBlankWhenZero);
  E->SetOnChange(nullptr);
  E->SetShowPosSign(false);
  E->SetShowPosSign(true);
  // With no handler the sign option formats the value as +12, and the global is again false
  // afterwards.
  EXPECT_EQ(E->GetText(), "+12");
  EXPECT_FALSE(ZYMNumPosSign);
}

TEST_F(TNumEditTest, FontColourFollowsTheSign) {
  auto* E = static_cast<TZYMDbFloatEdit*>(Make(TKind::Float, "Price"));
  E->SetColorFontNeg(clRed);
  E->SetColorFontPos(clNavy);
  // 2.5 is positive, so the positive colour is used.
  EXPECT_EQ(E->GetFont()->GetColor(), clNavy);
  EnterAtEnd(E);
  Type(E, "-");
  // The typed '-' flips the value to negative, and the colour changes at once, before leaving.
  EXPECT_EQ(E->GetFont()->GetColor(), clRed);
  auto* Sci = static_cast<TZYMDbSciFloatEdit*>(Make(TKind::Sci, "Price"));
  Sci->SetColorFontNeg(clRed);
  Sci->SetFloatValue(-2);
  EXPECT_EQ(Sci->GetFont()->GetColor(), clRed);
}

// ---------------------------------------------------------------- sign and separator keys

TEST_F(TNumEditTest, SignKeysActOnTheWholeValue) {
  struct TCase {
    const char* Name;
    double Value;        ///< in the field when the control is made
    bool UseSignToggling;
    int SelStart, SelLength;  ///< -1: caret after the text
    const char* Keys;
    const char* Expected;
  };
  // A caret inside the text, or a partial selection, makes a sign key act on the whole value; a
  // partial selection is deleted first (1234 with 34 selected gives -12). With everything
  // selected, the text is emptied and then '-' starts a typed number, while '+' leaves only the
  // plus sign when toggling is on and nothing when it is off.
  const TCase Cases[] = {
      {"minus on positive", 12, true, -1, 0, "-", "-12"},
      {"minus toggles back", 12, true, -1, 0, "--", "12"},
      {"minus without toggling stays negative", 12, false, -1, 0, "--", "-12"},
      {"plus makes positive", -12, false, -1, 0, "+", "12"},
      {"plus toggles the plus sign", 12, true, -1, 0, "+", "+12"},
      {"plus toggles it off again", 12, true, -1, 0, "++", "12"},
      {"plus on negative with toggling", -12, true, -1, 0, "+", "+12"},
      {"caret in the middle", 1234, true, 2, 0, "-", "-1234"},
      {"selection deleted first", 1234, true, 2, 2, "-", "-12"},
      {"everything selected: minus is typed", 12, true, 0, 2, "-5", "-5"},
      {"everything selected: plus dropped", 12, true, 0, 2, "+", "+"},
      {"everything selected: plus without plus signs", 12, false, 0, 2, "+", ""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Store("Qty", C.Value);
    auto* E = static_cast<TZYMDbIntEdit*>(Make(TKind::Int, "Qty"));
    E->SetUseSignToggling(C.UseSignToggling);
    TabIn(E);
    if (C.SelStart < 0) {
      E->SetSelStart(static_cast<int>(E->GetText().size()));
    } else {
      E->SetSelStart(C.SelStart);
      E->SetSelLength(C.SelLength);
    }
    Type(E, C.Keys);
    EXPECT_EQ(E->GetText(), C.Expected);
    // No case beeps: every sign key here is either acted on or taken as a character.
    EXPECT_EQ(Beeps(), 0);
    TabOut(E);
    // Cancel keeps one case's written value out of the next case's field.
    DataSet->Cancel();
    delete E;
  }
}

TEST_F(TNumEditTest, SignKeyIsWrittenToTheField) {
  auto* E = Make(TKind::Float, "Price");
  EnterAtEnd(E);
  Type(E, "-");
  // A sign key counts as a change, so leaving writes -2.5.
  EXPECT_TRUE(E->GetModified());
  Commit(E);
  EXPECT_DOUBLE_EQ(Field("Price")->GetAsFloat(), -2.5);
}

TEST_F(TNumEditTest, SignKeysKeepTheFullAccuracyValue) {
  for (const char* Keys : {"+", "-", "--", "++"}) {
    SCOPED_TRACE(Keys);
    Store("Price", 1.23456789);
    auto* E = static_cast<TZYMDbFloatEdit*>(Make(TKind::Float, "Price"));
    E->SetFullAccuracy(true);
    E->SetUseSignToggling(true);
    EnterAtEnd(E);
    Type(E, Keys);
    Commit(E);
    // The value shows as 1.2346 at four decimals, but sign keys act on the full value, so '-'
    // writes exactly -1.23456789 and an even number of toggles, or '+', writes the original.
    const double Expected = std::string(Keys) == "-" ? -1.23456789 : 1.23456789;
    EXPECT_EQ(Field("Price")->GetAsFloat(), Expected) << E->GetText();
    delete E;
  }
}

TEST_F(TNumEditTest, PositiveEditRefusesMinusButTurnsANegativeFieldValuePositive) {
  Store("Qty", -7);
  auto* E = Make(TKind::Pos, "Qty");
  // The field's negative value is shown as it stands, even though the key '-' is refused.
  EXPECT_EQ(E->GetText(), "-7");
  EnterAtEnd(E);
  Type(E, "-");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(E->GetText(), "-7");
  Type(E, "+");
  // The plus key toggles the sign to positive and also shows the plus sign; commit writes 7.
  EXPECT_EQ(E->GetText(), "+7") << "UseSignToggling also turns plus signs on";
  Commit(E);
  EXPECT_EQ(Field("Qty")->GetAsInteger(), 7);
}

TEST_F(TNumEditTest, SignKeysChangeNothingWhereTheFieldCannotChange) {
  auto* E = static_cast<TZYMDbIntEdit*>(Make(TKind::Int, "Qty"));
  E->SetReadOnly(true);
  EnterAtEnd(E);
  Type(E, "-+");
  // Read-only, so the keys change neither the text, the value nor ShowPosSign, make no beep and
  // start no edit.
  EXPECT_EQ(E->GetText(), "12");
  EXPECT_EQ(E->GetInt64Value(), 12);
  EXPECT_FALSE(E->GetShowPosSign());
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(TNumEditTest, SecondDecimalSeparatorIsRefusedWithABeep) {
  auto* E = Make(TKind::Float, "Price");
  EnterAtEnd(E);
  // "2.5000" already holds a separator, so a second one is refused.
  Type(E, ".");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(E->GetText(), "2.5000");
  E->SetSelStart(1);
  E->SetSelLength(3);  // ".50" goes, so a separator may come
  Type(E, ".");
  EXPECT_EQ(Beeps(), 1);
  // Selecting ".50" removes the only separator, so '.' is taken and replaces the selection: 2,
  // '.', 00.
  EXPECT_EQ(E->GetText(), "2.00");
  Commit(E);
  EXPECT_DOUBLE_EQ(Field("Price")->GetAsFloat(), 2);
}

TEST_F(TNumEditTest, KeypadDecimalKeyTypesTheLocalesSeparator) {
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = ' ';
  auto* E = Make(TKind::Float, "Price");
  E->SetNumPadDecimal(true);
  Enter(E, "3");
  Key(E, VK_DECIMAL);
  Type(E, "5");
  // With NumPadDecimal the keypad key types the locale's ',' rather than its own '.'.
  EXPECT_EQ(E->GetText(), "3,5");
  Key(E, VK_DECIMAL);
  EXPECT_EQ(Beeps(), 1) << "a second separator, keypad or not";
  Commit(E);
  EXPECT_DOUBLE_EQ(Field("Price")->GetAsFloat(), 3.5);

  E->SetNumPadDecimal(false);
  Enter(E, "3");
  Key(E, VK_DECIMAL);
  // Without it the key types '.', which is not this locale's separator, so it is refused and
  // brings the beep count to 2.
  EXPECT_EQ(E->GetText(), "3") << "the key's own '.' is no separator here";
  EXPECT_EQ(Beeps(), 2);
}

// ---------------------------------------------------------------- scaling and accuracy

TEST_F(TNumEditTest, PercentEditShowsPercentOfAFractionAndWritesTheFraction) {
  auto* E = static_cast<TZYMDbPercentEdit*>(Make(TKind::Percent, "Rate"));
  // The field fraction 0.155 shows as 15.50 percent at the default two decimals.
  EXPECT_EQ(E->GetText(), "15.50");
  EXPECT_DOUBLE_EQ(static_cast<double>(E->GetPercentValue()), 15.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(E->GetFloatValue()), 0.155);
  Enter(E, "20");
  Commit(E);
  EXPECT_DOUBLE_EQ(Field("Rate")->GetAsFloat(), 0.2);

  E->SetShowPercent(true);
  EXPECT_EQ(E->GetText(), "20.00%");
  // With ShowPercent the '%' may be typed and is removed when parsing: 12.5 percent stores 0.125.
  Enter(E, "12.5%");
  Commit(E);
  EXPECT_EQ(E->GetText(), "12.50%");
  EXPECT_DOUBLE_EQ(Field("Rate")->GetAsFloat(), 0.125);

  // SetFloatValue takes the fraction, not the percent, and puts the dataset in edit, so Post is
  // needed.
  E->SetFloatValue(0.3);
  EXPECT_EQ(E->GetText(), "30.00%");
  DataSet->Post();
  EXPECT_DOUBLE_EQ(Field("Rate")->GetAsFloat(), 0.3);
}

TEST_F(TNumEditTest, PercentEditUnscaledUsesTheFieldValueAndSwitchingKeepsIt) {
  auto* E = static_cast<TZYMDbPercentEdit*>(Make(TKind::Percent, "Rate"));
  E->SetDecimalPlaces(4);
  E->SetScaled(false);
  // Unscaled, the field value itself is shown and written; turning scaling back on shows 0.25 as
  // 25.0000.
  EXPECT_EQ(E->GetText(), "0.1550");
  EXPECT_DOUBLE_EQ(static_cast<double>(E->GetFloatValue()), 0.155);
  Enter(E, "0.25");
  Commit(E);
  EXPECT_DOUBLE_EQ(Field("Rate")->GetAsFloat(), 0.25);
  E->SetScaled(true);
  EXPECT_EQ(E->GetText(), "25.0000");
}

TEST_F(TNumEditTest, ScaledFloatEditShowsAndComparesInItsUnits) {
  Store("Price", 250);
  auto* E = static_cast<TZYMDbFloatEdit*>(Make(TKind::Float, "Price"));
  E->SetScale(100);
  // Scale 100 shows 250 as 2.5.
  EXPECT_EQ(E->GetText(), "2.5000");
  EXPECT_DOUBLE_EQ(static_cast<double>(E->GetScaledFloat()), 2.5);
  E->SetBoundsEnabled(true);
  E->SetBoundUpper(300);
  RecordBounds(E);
  TabIn(E);
  TabOut(E);
  // Bounds are compared in field units, so 250 lies under 300.
  EXPECT_EQ(Events.Joined(), "") << "250 against 300, not 2.5";
  E->SetBoundUpper(200);
  TabIn(E);
  TabOut(E);
  EXPECT_EQ(Events.Joined(), "bounds2");
  Enter(E, "3");
  Commit(E);
  // Typed 3 in units of 100 stores 300.
  EXPECT_DOUBLE_EQ(Field("Price")->GetAsFloat(), 300);

  E->SetScale(0);
  // A scale of 0 is read as 1, and a negative scale as its magnitude, so 300/4 shows 75.0000.
  EXPECT_EQ(E->GetScale(), 1) << "a zero scale is no scale";
  E->SetScale(-4);
  EXPECT_EQ(E->GetScale(), 4);
  EXPECT_EQ(E->GetText(), "75.0000");
}

// The user toggles the sign twice: the text is back to what was shown, and the
// link is modified, so the value is written.
TEST_F(TNumEditTest, FullAccuracyWritesBackAValueTheUserLeftAsShown) {
  struct TCase {
    bool FullAccuracy;
    bool Trim;
    double Stored;
    const char* Shown;
    double Written;
  };
  // Full accuracy writes back the stored double when the shown text was left as it was; without
  // it, the shown text is parsed, for example 2.1235 or the trimmed 2.5.
  const TCase Cases[] = {
      {true, false, 2.123456789, "2.1235", 2.123456789},
      {false, false, 2.123456789, "2.1235", 2.1235},
      {true, true, 2.50001, "2.5", 2.50001},
      {false, true, 2.50001, "2.5", 2.5},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.FullAccuracy ? "full" : "shown") + (C.Trim ? " trimmed" : ""));
    auto* E = static_cast<TZYMDbFloatEdit*>(Make(TKind::Float, "Price"));
    E->SetFullAccuracy(C.FullAccuracy);
    E->SetTrimTrailingZeroes(C.Trim);
    Store("Price", C.Stored);
    EXPECT_EQ(E->GetText(), C.Shown);
    EnterAtEnd(E);
    // Toggling the sign twice restores the text but leaves the edit modified, so Commit writes.
    Type(E, "--");
    Commit(E);
    EXPECT_EQ(E->GetText(), C.Shown);
    EXPECT_EQ(Field("Price")->GetAsFloat(), C.Written);
    delete E;
  }
}

TEST_F(TNumEditTest, FullAccuracyValueIsTheFieldsUntilTheTextChanges) {
  auto* E = static_cast<TZYMDbFloatEdit*>(Make(TKind::Float, "Price"));
  E->SetFullAccuracy(true);
  Store("Price", 2.123456789);
  EXPECT_EQ(E->GetFloatValue(), 2.123456789);
  TabIn(E);
  TabOut(E);
  // Leaving with the text as shown keeps the field's double.
  EXPECT_EQ(E->GetFloatValue(), 2.123456789) << "leaving converts, but the text is as shown";
  EnterAtEnd(E);
  // Backspace and retyping the last digit give the same-looking "2.1235", but the text has
  // changed, so it is parsed.
  Key(E, VK_BACK);
  Type(E, "5");
  EXPECT_DOUBLE_EQ(static_cast<double>(E->GetFloatValue()), 2.1235) << "a changed text is parsed";
  TabOut(E);
  DataSet->Cancel();
  // Cancel brings the field's double back into the edit.
  EXPECT_EQ(E->GetFloatValue(), 2.123456789);
  E->SetFullAccuracy(false);
  // Turning full accuracy off takes the value from the text at once, and from then on leaving also
  // parses the text.
  EXPECT_DOUBLE_EQ(static_cast<double>(E->GetFloatValue()), 2.1235) << "switching it off takes the value from the text";
  DataSet->Cancel();
  TabIn(E);
  TabOut(E);
  EXPECT_DOUBLE_EQ(static_cast<double>(E->GetFloatValue()), 2.1235) << "without it leaving takes the value from the text";
}

// ---------------------------------------------------------------- scientific, hexadecimal and IP

TEST_F(TNumEditTest, ScientificEditTypesSignsAsCharacters) {
  auto* E = static_cast<TZYMDbSciFloatEdit*>(Make(TKind::Sci, "Price"));
  E->SetTrimTrailingZeroes(true);
  // Trimmed, the scientific edit shows 2.5E+00 with no trailing zeros.
  EXPECT_EQ(E->GetText(), "2.5E+00");
  EnterAtEnd(E);
  Type(E, "-");
  // The scientific edit has no sign keys, so '-' is appended as a character.
  EXPECT_EQ(E->GetText(), "2.5E+00-") << "no sign keys";
  Enter(E, "-12e-3");
  Commit(E);
  // -12e-3 is -0.012, shown normalised as -1.2E-02.
  EXPECT_EQ(E->GetText(), "-1.2E-02");
  EXPECT_DOUBLE_EQ(Field("Price")->GetAsFloat(), -0.012);
  E->SetScale(1000);
  // Scale 1000 shows -0.012/1000 as -1.2E-05.
  EXPECT_EQ(E->GetText(), "-1.2E-05");
  Store("Price", 0);
  E->SetBlankWhenZero(true);
  EXPECT_EQ(E->GetText(), "");
}

TEST_F(TNumEditTest, HexEditShowsEightDigitsByDefault) {
  auto* E = static_cast<TZYMDbHexEdit*>(Make(TKind::Hex, "Mask"));
  EXPECT_EQ(E->GetText(), "000000FF");
  EXPECT_EQ(E->GetAsLongWord(), 255u);
  Enter(E, "123456789");
  // MaxLength 8 stops the ninth digit, so 0x12345678 is written.
  EXPECT_EQ(E->GetText(), "12345678") << "eight digits at most";
  Commit(E);
  EXPECT_EQ(Field("Mask")->GetAsInteger(), 0x12345678);
  E->SetMaxLength(0);
  // MaxLength 0 removes the pad width, but the text is not redone until the value changes; 255
  // then shows as FF.
  EXPECT_EQ(E->GetText(), "12345678");
  Store("Mask", 255);
  EXPECT_EQ(E->GetText(), "FF");
  E->SetMaxLength(4);
  EXPECT_EQ(E->GetText(), "00FF");
  E->SetZeroPad(false);
  // MaxLength 4 pads FF to 00FF, and turning ZeroPad off shows it unpadded.
  EXPECT_EQ(E->GetText(), "FF");
}

TEST_F(TNumEditTest, MalformedAddressRaisesOnlyOnLeaving) {
  auto* E = static_cast<TZYMDbIPEdit*>(Make(TKind::IP, "Addr"));
  Enter(E, "192.168");
  // Half-typed text reads as 0 while typing and raises nothing.
  EXPECT_EQ(E->GetAsLongWord(), 0u) << "a half-typed address stands for 0";
  try {
    TabOut(E);
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError& Ex) {
    EXPECT_EQ(Ex.Message(), "'192.168' is not a valid IP address");
  }
  // The failed exit keeps focus in the edit and leaves the global IP error flag false.
  EXPECT_TRUE(E->Focused());
  EXPECT_FALSE(ZYMRaiseIPError);

  std::vector<std::string> Refused;
  // With a handler, leaving passes the refused text to it instead of raising.
  E->SetOnConvertError([&](TObject*, std::string Text) { Refused.push_back(Text); });
  EXPECT_NO_THROW(TabOut(E));
  EXPECT_EQ(Refused, std::vector<std::string>{"192.168"});
}

TEST_F(TNumEditTest, TextThatIsNoNumberRaisesOnLeavingInsteadOfWritingZero) {
  struct TCase {
    TKind Kind;
    const char* FieldName;
    const char* Typed;
    const char* Message;
  } Cases[] = {
      {TKind::Float, "Price", "1.5,", "'1.5,' is not a valid floating point value"},
      {TKind::PosFloat, "Price", ",5", "',5' is not a valid floating point value"},
      {TKind::Percent, "Rate", "5.5,%", "'5.5,%' is not a valid floating point value"},
      {TKind::Sci, "Price", "1E5E", "'1E5E' is not a valid floating point value"},
      {TKind::Int, "Qty", ",12", "',12' is not a valid integer value"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Typed);
    // A previous case's exit leaves the dataset in edit; Cancel restores the posted value before
    // Before is read.
    if (DataSet->GetState() != dsBrowse) DataSet->Cancel();
    const double Before = Field(C.FieldName)->GetAsFloat();
    auto* E = Make(C.Kind, C.FieldName);
    EXPECT_NO_THROW(Enter(E, C.Typed)) << "half-typed text is normal while typing";
    try {
      TabOut(E);
      ADD_FAILURE() << "leaving should raise";
    } catch (const EConvertError& X) {
      EXPECT_EQ(X.Message(), C.Message);
    }
    EXPECT_TRUE(E->Focused());
    // The raise happens before anything is written, so the field keeps its value rather than
    // taking 0.
    EXPECT_EQ(Field(C.FieldName)->GetAsFloat(), Before) << "no silent 0 in the field";
    // Cleared text, or a "%" left alone, is a plain zero.
    E->SelectAll();
    Key(E, VK_DELETE);
    // A lone "%" counts as empty text for the percent edit.
    if (C.Kind == TKind::Percent) Type(E, "%");
    EXPECT_NO_THROW(TabOut(E));
    EXPECT_EQ(Field(C.FieldName)->GetAsFloat(), 0);
    delete E;
  }
}

TEST_F(TNumEditTest, PercentShownAtFewDecimalsRoundsTheFieldsDecimalValue) {
  struct TCase {
    double Stored;
    int Decimals;
    const char* Shown;
  } Cases[] = {{0.145, 0, "15"}, {0.155, 0, "16"}, {0.345, 0, "35"}, {0.565, 0, "57"}, {0.0145, 1, "1.5"}};
  auto* E = static_cast<TZYMDbPercentEdit*>(Make(TKind::Percent, "Rate"));
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Stored);
    E->SetDecimalPlaces(C.Decimals);
    Store("Rate", C.Stored);
    EXPECT_EQ(E->GetText(), C.Shown);
  }
  // The value goes back to the field as the double it came from.
  Store("Rate", 0.145);
  E->SetPercentValue(E->GetPercentValue() + 1);
  // Adding 1 percent and taking it off again has to give back the exact double that was read, not
  // a value rebuilt from the shown text.
  E->SetPercentValue(E->GetPercentValue() - 1);
  DataSet->Post();
  EXPECT_EQ(Field("Rate")->GetAsFloat(), 0.145);
}

TEST_F(TNumEditTest, PercentFullAccuracyKeepsTheFieldsDigitsUntilTheTextChanges) {
  auto* E = static_cast<TZYMDbPercentEdit*>(Make(TKind::Percent, "Rate"));
  E->SetFullAccuracy(true);
  Store("Rate", 0.123456);
  EXPECT_EQ(E->GetText(), "12.35");
  TabIn(E);
  TabOut(E);
  // With full accuracy a tab through writes nothing, so 0.123456 stays.
  EXPECT_EQ(DataSet->GetState(), dsBrowse) << "passing through edits nothing";
  EXPECT_EQ(Field("Rate")->GetAsFloat(), 0.123456);
  Enter(E, "12.35");
  Commit(E);
  // Typing the same text as shown still counts as typing, so 12.35 percent is stored as 0.1235.
  EXPECT_DOUBLE_EQ(Field("Rate")->GetAsFloat(), 0.1235) << "typed text is taken as typed";
}

TEST_F(TNumEditTest, AddressRaisesNothingWhenConversionErrorsAreIgnoredOrTheExitHandlerSaysInvalid) {
  auto* E = static_cast<TZYMDbIPEdit*>(Make(TKind::IP, "Addr"));
  E->SetIgnoreConvertError(true);
  Enter(E, "1.2.3");
  // IgnoreConvertError lets the malformed address be left without an exception.
  EXPECT_NO_THROW(TabOut(E));
  E->SetIgnoreConvertError(false);
  // Setting Valid to false in OnExitStart also keeps leaving from raising on the malformed text.
  E->SetOnExitStart([](TObject*, std::string&, bool& Valid) { Valid = false; });
  Enter(E, "1.2.3");
  EXPECT_NO_THROW(TabOut(E));
}

// ---------------------------------------------------------------- value setters

TEST_F(TNumEditTest, ValueSettersStoreAChangeAndAskForEditState) {
  struct TCase {
    const char* Name;
    TKind Kind;
    const char* FieldName;
    std::function<void(TZYMDbBaseEdit*)> SetSame;
    std::function<void(TZYMDbBaseEdit*)> SetNew;
    const char* Shown;
    double Stored;
  };
  auto Int = [](TZYMDbBaseEdit* E) { return static_cast<TZYMDbIntEdit*>(E); };
  auto Flt = [](TZYMDbBaseEdit* E) { return static_cast<TZYMDbFloatEdit*>(E); };
  auto Pct = [](TZYMDbBaseEdit* E) { return static_cast<TZYMDbPercentEdit*>(E); };
  auto Sci = [](TZYMDbBaseEdit* E) { return static_cast<TZYMDbSciFloatEdit*>(E); };
  // SetSame writes the value the field already holds, and SetNew a different one. For example,
  // LWordValue 0xFFFFFFFF lands in Big as 4294967295, and PercentValue 40 as 0.4.
  const TCase Cases[] = {
      {"IntValue", TKind::Int, "Qty", [&](auto* E) { Int(E)->SetIntValue(12); },
       [&](auto* E) { Int(E)->SetIntValue(-40); }, "-40", -40},
      {"LWordValue", TKind::Int, "Big", [&](auto* E) { Int(E)->SetInt64Value(5000000000); },
       [&](auto* E) { Int(E)->SetLWordValue(0xFFFFFFFFu); }, "4294967295", 4294967295.0},
      {"Int64Value", TKind::Int, "Big", [&](auto* E) { Int(E)->SetInt64Value(5000000000); },
       [&](auto* E) { Int(E)->SetInt64Value(-5000000000); }, "-5000000000", -5e9},
      {"FloatValue", TKind::Float, "Price", [&](auto* E) { Flt(E)->SetFloatValue(2.5L); },
       [&](auto* E) { Flt(E)->SetFloatValue(0.75L); }, "0.7500", 0.75},
      {"ScaledFloat", TKind::Float, "Price", [&](auto* E) { Flt(E)->SetScaledFloat(2.5L); },
       [&](auto* E) { Flt(E)->SetScaledFloat(8); }, "8.0000", 8},
      {"PercentValue", TKind::Percent, "Rate", [&](auto* E) { Pct(E)->SetPercentValue(15.5L); },
       [&](auto* E) { Pct(E)->SetPercentValue(40); }, "40.00", 0.4},
      {"percent FloatValue", TKind::Percent, "Rate", [&](auto* E) { Pct(E)->SetFloatValue(0.155L); },
       [&](auto* E) { Pct(E)->SetFloatValue(0.05L); }, "5.00", 0.05},
      {"scientific FloatValue", TKind::Sci, "Price", [&](auto* E) { Sci(E)->SetFloatValue(2.5L); },
       [&](auto* E) { Sci(E)->SetFloatValue(-300); }, "-3.0000E+02", -300},
      {"scientific ScaledFloat", TKind::Sci, "Price", [&](auto* E) { Sci(E)->SetScaledFloat(2.5L); },
       [&](auto* E) { Sci(E)->SetScaledFloat(4); }, "4.0000E+00", 4},
      {"IP AsLongWord", TKind::IP, "Addr",
       [](auto* E) { static_cast<TZYMDbIPEdit*>(E)->SetAsLongWord(0xC0A80001u); },
       [](auto* E) { static_cast<TZYMDbIPEdit*>(E)->SetAsLongWord(0x0A000001u); }, "10.0.0.1", 167772161},
      {"hex AsLongWord", TKind::Hex, "Mask", [](auto* E) { static_cast<TZYMDbHexEdit*>(E)->SetAsLongWord(255); },
       [](auto* E) { static_cast<TZYMDbHexEdit*>(E)->SetAsLongWord(0xABCu); }, "00000ABC", 2748},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const double Original = Field(C.FieldName)->GetAsFloat();
    auto* E = Make(C.Kind, C.FieldName);
    Events.Clear();
    E->SetOnChange(Events.Notify("change"));
    // An unchanged value raises no OnChange and starts no edit.
    C.SetSame(E);
    EXPECT_EQ(Events.Joined(), "");
    EXPECT_EQ(DataSet->GetState(), dsBrowse);
    C.SetNew(E);
    EXPECT_EQ(E->GetText(), C.Shown);
    // A changed value asks for edit state, and Post stores it.
    EXPECT_EQ(DataSet->GetState(), dsEdit);
    DataSet->Post();
    EXPECT_DOUBLE_EQ(Field(C.FieldName)->GetAsFloat(), C.Stored);
    delete E;
    Store(C.FieldName, Original);
  }
}

TEST_F(TNumEditTest, SettingTheSameValueOnANullControlShowsTheValue) {
  DataSet->Edit();
  Field("Qty")->Clear();
  DataSet->Post();
  auto* E = static_cast<TZYMDbIntEdit*>(Make(TKind::Int, "Qty"));
  ASSERT_TRUE(E->GetIsNull());
  // The null field reads as 0.
  EXPECT_EQ(E->GetInt64Value(), 0);
  // Setting 0 clears the null state even though it equals the value read, and posting then gives a
  // non-null field.
  E->SetIntValue(0);
  EXPECT_FALSE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "0");
  DataSet->Post();
  EXPECT_FALSE(Field("Qty")->IsNull());
}

TEST_F(TNumEditTest, ValueSetterOnAReadOnlyControlDoesNotAskForEditState) {
  auto* E = static_cast<TZYMDbFloatEdit*>(Make(TKind::Float, "Price"));
  E->SetReadOnly(true);
  E->SetFloatValue(9);
  // The text changes, but the read-only edit starts no edit on the dataset.
  EXPECT_EQ(E->GetText(), "9.0000");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

TEST_F(TNumEditTest, IntegerViewsOfTheValue) {
  // Unbound, so these views act only on the edit's own value.
  auto* E = static_cast<TZYMDbIntEdit*>(Make(TKind::Int, ""));
  E->SetIntValue(-1);
  EXPECT_EQ(E->GetInt64Value(), -1) << "sign-extended";
  // -1 seen as 32 unsigned bits is 0xFFFFFFFF.
  EXPECT_EQ(E->GetLWordValue(), 0xFFFFFFFFu);
  E->SetLWordValue(0xFFFFFFFFu);
  EXPECT_EQ(E->GetInt64Value(), 4294967295) << "zero-extended";
  EXPECT_EQ(E->GetIntValue(), -1);
  E->SetInt64Value(0x100000005);
  // 0x100000005 keeps only its low 32 bits, 5, in the 32-bit view.
  EXPECT_EQ(E->GetIntValue(), 5) << "the low 32 bits";
}

TEST_F(TNumEditTest, WithoutAFieldTheNameOrNothingIsShownNotAZero) {
  // One edit of each kind, each bound to a field it accepts.
  const std::pair<TKind, const char*> Bound[] = {{TKind::Pos, "Qty"},     {TKind::Int, "Qty"},
                                                 {TKind::PosFloat, "Price"}, {TKind::Float, "Price"},
                                                 {TKind::Percent, "Rate"}, {TKind::Sci, "Price"},
                                                 {TKind::IP, "Addr"},      {TKind::Hex, "Mask"}};
  std::vector<TZYMDbBaseEdit*> Edits;
  for (const auto& [Kind, FieldName] : Bound) Edits.push_back(Make(Kind, FieldName));
  // The fixture's check then looks at what each edit shows without a field.
  ExpectNothingOrNameWithoutField(Edits);
}

}  // namespace
}  // namespace zymqix
