// The money edits: decimal-place limits, scale, the three format types and the
// settings they borrow, full accuracy, the float mode, the rounding of AsInt64,
// the two copies of the amount, bounds, the field-type guard, and a round trip
// of many amounts through a SQLite table.
#include "db_rt/ZYMQIXDbCurrEdit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "db_rt/ZYMQIX_RS_DB.h"
#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXMsg.h"
#include "tests/db_rt/DbEditFixture.h"
#include "vcl/data/SQLiteDataSet.h"

namespace zymqix {
namespace {

using namespace vcl;
using test::TDbEditFixture;

// Fixture over the shared edit fixture: the two overrides shape its one-record dataset. The
// helpers build edits bound to that record, move focus, type, and read back the messages the host
// has collected.
class TDbCurrEditTest : public TDbEditFixture {
protected:
  /// Cents: integer (the 32-bit amount); Money: currency; Amount: float; Qty: smallint; Big: largeint.
  void DefineFields(TFieldDefs& Defs) override {
    Defs.Add("Cents", ftInteger);
    Defs.Add("Money", ftCurrency);
    Defs.Add("Amount", ftFloat);
    Defs.Add("Qty", ftSmallint);
    Defs.Add("Big", ftLargeint);
    Defs.Add("Name", ftString, 20);
  }
  /// One record: 12.34 (1234 cents), 1.2345, 1.23456789, 3, 4, "x".
  void FillRecords() override {
    // Cents holds 1234, which the cents edit shows as 12.34. The currency field stores 1.2345 as
    // 12345 ten-thousandths and shows it as "1.23" at two places. Amount keeps the full double
    // that the float-mode tests read.
    DataSet->AppendRecord({int64_t{1234}, 1.2345, 1.23456789, int64_t{3}, int64_t{4}, std::string("x")});
  }

  // Both makers pass a fixed component name, so each test builds at most one edit of each kind
  // through them.
  TZYMDbCurrEdit* MakeCents() { return MakeEdit<TZYMDbCurrEdit>("Cents", "CentsEdit"); }
  TZYMDbCurrencyEdit* MakeMoney(const std::string& FieldName = "Money") {
    return MakeEdit<TZYMDbCurrencyEdit>(FieldName, "MoneyEdit");
  }
  /// Tab in, select everything and type Text.
  void Enter(TCustomEdit* E, const std::string& Text) {
    // Tabbing in first makes the later tab-out a real exit, which is where typed text is converted
    // and written.
    TabIn(E);
    // Selecting all makes the typed text replace the shown amount rather than being inserted into
    // it.
    E->SelectAll();
    Type(E, Text);
  }
  /// The messages shown so far, joined with " | ".
  static std::string Shown() {
    std::string S;
    // The separator goes only between messages, so a single message compares equal to its own
    // text.
    for (const auto& M : Host().Messages()) S += (S.empty() ? "" : " | ") + M.Text;
    return S;
  }
  void Post() {
    // Posting is skipped in browse state, where no change is pending.
    if (DataSet->GetState() != dsBrowse) DataSet->Post();
  }
};

// ---------------------------------------------------------------- writing while the edit has the focus

TEST_F(TDbCurrEditTest, PostWhileTheEditHasTheFocusWritesTheTextOrStopsOnTextThatIsNoAmount) {
  // The typed text is 30,000,000 units, which is 3,000,000,000 cents. That exceeds the 32-bit
  // maximum of 2,147,483,647, so Post must refuse it rather than write a wrapped value.
  auto* C = MakeCents();
  Enter(C, "30000000");  // past the 32-bit range of cents: no amount this field can hold
  EXPECT_THROW(DataSet->Post(), EConvertError);
  EXPECT_EQ(DataSet->GetState(), dsEdit) << "the record stays in edit state";
  // Neither the refused text nor the prefix that still fitted reaches the field, which keeps 1234.
  EXPECT_EQ(DataSet->FieldByName("Cents")->GetAsInteger(), 1234) << "the last amount that fit is not written";
  C->SelectAll();
  // The focus is still in the edit, so the text is retyped without tabbing in again.
  Type(C, "56.78");
  DataSet->Post();
  EXPECT_EQ(DataSet->FieldByName("Cents")->GetAsInteger(), 5678);

  // With IgnoreConvertError the edit takes no text as an error: the last amount is written.
  C->SetIgnoreConvertError(true);
  Enter(C, "30000000");
  EXPECT_NO_THROW(DataSet->Post());
  EXPECT_EQ(DataSet->FieldByName("Cents")->GetAsInteger(), 300000000);
}

// Each edit without a bound field must show blank or its name, never a 0.00 that looks like data.
TEST_F(TDbCurrEditTest, WithoutAFieldTheNameOrNothingIsShownNotAZeroAmount) {
  std::vector<TZYMDbBaseEdit*> Edits = {MakeCents(), MakeMoney()};
  ExpectNothingOrNameWithoutField(Edits);
}

// ---------------------------------------------------------------- construction and published properties

TEST_F(TDbCurrEditTest, FreshEditsShowZeroWithTheLocaleSymbolReady) {
  // The edit is expected to copy these locale settings when it is built. Format 3 and negative
  // format 8 are expected to read back as the layouts named below.
  FormatSettings.CurrencyString = "EUR";
  FormatSettings.CurrencyFormat = 3;
  FormatSettings.NegCurrFormat = 8;
  TZYMDbCurrEdit C(nullptr);
  EXPECT_EQ(C.GetText(), "0.00");
  EXPECT_EQ(C.GetDecimalPlaces(), 2);
  EXPECT_EQ(C.GetMaxDecimalPlaces(), 2);
  EXPECT_EQ(C.GetScale(), 1.0L);
  // A fresh edit shows no symbol even though the locale symbol and layouts are already stored for
  // a later switch to the custom type.
  EXPECT_EQ(C.GetFormatType(), cftNoSymbol);
  EXPECT_EQ(C.GetCurrencyStr(), "EUR");
  EXPECT_EQ(C.GetCurrencyFormat(), cfNumSpaceSym);
  EXPECT_EQ(C.GetNegativeFormat(), nfMinusNumSpaceSym);
  EXPECT_EQ(C.GetWidth(), 81);

  TZYMDbCurrencyEdit M(nullptr);
  EXPECT_EQ(M.GetText(), "0.00");
  // The currency edit allows four places and the cents edit two, matching the ten-thousandths of a
  // Currency and the hundredths of a cent count.
  EXPECT_EQ(M.GetMaxDecimalPlaces(), 4);
  EXPECT_FALSE(M.GetUseFloat());
}

TEST_F(TDbCurrEditTest, CustomLayoutsAreStreamedOnlyForTheCustomFormatType) {
  TZYMDbCurrencyEdit E(nullptr);
  const TClassInfo* Info = E.ClassInfo();
  // The three custom-layout properties are stored only while the format type is cftCustom.
  // Resetting to cftNoSymbol at the end of each pass lets every name start from the default type.
  for (const char* Name : {"CurrencyFormat", "CurrencyStr", "NegativeFormat"}) {
    SCOPED_TRACE(Name);
    const TPropInfo* P = Info->FindProperty(Name);
    ASSERT_NE(P, nullptr);
    EXPECT_FALSE(P->IsStored(&E));
    E.SetFormatType(cftSystem);
    EXPECT_FALSE(P->IsStored(&E));
    E.SetFormatType(cftCustom);
    EXPECT_TRUE(P->IsStored(&E));
    E.SetFormatType(cftNoSymbol);
  }
  for (const char* Name : {"Scale", "BoundLower", "BoundUpper"}) {
    SCOPED_TRACE(Name);
    // These properties have no default value, so a form always writes them, including when they
    // are zero or one.
    EXPECT_FALSE(Info->FindProperty(Name)->Default.has_value()) << "always stored";
  }
  EXPECT_EQ(GetOrdProp(&E, "DecimalPlaces"), 2);
  EXPECT_TRUE(Info->FindProperty("DecimalPlaces")->IsDefault(&E));
  // UseFloat is published only on the currency edit; the cents edit has no float mode.
  EXPECT_EQ(TZYMDbCurrEdit::StaticClassInfo().FindProperty("UseFloat"), nullptr);
}

// A form read back assigns properties in published order: UseFloat must come
// before the DecimalPlaces that only it allows.
TEST_F(TDbCurrEditTest, PropertiesAssignedInPublishedOrderRestoreAFloatEditWithManyDecimals) {
  // Seven places exceed the currency limit of four and are allowed only in float mode. The copy
  // below succeeds only because UseFloat is assigned before DecimalPlaces.
  TZYMDbCurrencyEdit Source(nullptr);
  Source.SetUseFloat(true);
  Source.SetDecimalPlaces(7);
  Source.SetFormatType(cftCustom);
  Source.SetCurrencyStr("CHF");
  Source.SetNegativeFormat(nfNumSymMinus);

  TZYMDbCurrencyEdit Copy(nullptr);
  for (const TPropInfo* P : Copy.ClassInfo()->Properties()) {
    // Read-only, event and object properties are not streamed, so they are skipped as a form
    // reader would skip them.
    if (P->IsReadOnly() || P->Kind == TTypeKind::tkMethod || P->Kind == TTypeKind::tkClass) continue;
    // Properties a form would not write, being unstored or at their default, are skipped too. That
    // leaves the copy with only what a saved form holds.
    if (!P->IsStored(&Source) || P->IsDefault(&Source)) continue;
    P->Setter(&Copy, P->Getter(&Source));
  }
  // An empty message list proves that DecimalPlaces 7 was accepted, which could only happen after
  // UseFloat.
  EXPECT_TRUE(Host().Messages().empty()) << Shown();
  EXPECT_EQ(Copy.GetDecimalPlaces(), 7);
  EXPECT_EQ(Copy.GetCurrencyStr(), "CHF");
  EXPECT_EQ(Copy.GetNegativeFormat(), nfNumSymMinus);
}

// ---------------------------------------------------------------- decimal places

TEST_F(TDbCurrEditTest, DecimalPlacesAboveTheLimitAreRefusedWithAMessage) {
  struct TCase {
    const char* Name;
    bool Cents;  // TZYMDbCurrEdit, else TZYMDbCurrencyEdit
    bool UseFloat;
    Byte Places;
    const char* Refusal;  // nullptr: accepted
  };
  // The limits are 2 places for cents, 4 for currency, and 19 in float mode. The first value past
  // each limit is refused.
  const TCase Cases[] = {
      {"cents 2", true, false, 2, nullptr},
      {"cents 3", true, false, 3, "Cannot show more than 2 decimal places."},
      {"currency 3", false, false, 3, nullptr},
      {"currency 4", false, false, 4, nullptr},
      {"currency 5", false, false, 5, "Cannot show more than 4 decimal places."},
      {"float 5", false, true, 5, nullptr},
      {"float 19", false, true, 19, nullptr},
      {"float 20", false, true, 20, "Cannot show more than 19 decimal places."},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Host().ClearMessages();
    std::unique_ptr<TZYMDbBaseCurrEdit> E;
    if (C.Cents) {
      E = std::make_unique<TZYMDbCurrEdit>(nullptr);
    } else {
      auto* M = new TZYMDbCurrencyEdit(nullptr);
      M->SetUseFloat(C.UseFloat);
      E.reset(M);
    }
    // Any nonzero amount would do; 1 makes the effect of the places visible in the text.
    E->SetFloatValue(1);
    E->SetDecimalPlaces(C.Places);
    if (C.Refusal) {
      // A refused count leaves the previous count, 2, in place. The text stays "1.00".
      EXPECT_EQ(E->GetDecimalPlaces(), 2) << "the old value stays";
      EXPECT_EQ(Shown(), C.Refusal);
      EXPECT_EQ(E->GetText(), "1.00");
    } else {
      EXPECT_EQ(E->GetDecimalPlaces(), C.Places);
      EXPECT_TRUE(Host().Messages().empty());
      // An accepted count pads the fraction with zeros, for example three places giving "1.000".
      EXPECT_EQ(E->GetText(), "1." + std::string(C.Places, '0'));
    }
  }
}

// Lowering the limit does not trim places that are already set. A later set is still refused while
// it stays above the limit, so 5 keeps 6 and only 3 is accepted.
TEST_F(TDbCurrEditTest, SwitchingUseFloatOffKeepsDecimalPlacesAboveTheNewLimit) {
  TZYMDbCurrencyEdit E(nullptr);
  E.SetUseFloat(true);
  EXPECT_EQ(E.GetMaxDecimalPlaces(), 19);
  E.SetDecimalPlaces(6);
  E.SetUseFloat(false);
  EXPECT_EQ(E.GetMaxDecimalPlaces(), 4);
  EXPECT_EQ(E.GetDecimalPlaces(), 6);
  EXPECT_EQ(E.GetText(), "0.000000");
  E.SetDecimalPlaces(5);
  EXPECT_EQ(E.GetDecimalPlaces(), 6) << "going down, but still above the limit";
  E.SetDecimalPlaces(3);
  EXPECT_EQ(E.GetDecimalPlaces(), 3);
}

// ---------------------------------------------------------------- scale

TEST_F(TDbCurrEditTest, ScaleZeroIsIgnoredAndANegativeScaleTakenAsItsSize) {
  auto* E = MakeCents();
  // The field amount is a count of cents: 1,230,000 is 12,300.00 units.
  E->SetCurrencyValue(1230000);  // 12,300.00
  // A zero scale is ignored, and the scale keeps its previous value, here the default 1.
  E->SetScale(0);
  EXPECT_EQ(E->GetScale(), 1.0L);
  EXPECT_EQ(E->GetText(), "12300.00");
  // A scale of -100 is stored as 100. The text then shows 12,300.00 / 100 = 123.00, and the scaled
  // cent count is 12300.
  E->SetScale(-100);
  EXPECT_EQ(E->GetScale(), 100.0L);
  EXPECT_EQ(E->GetText(), "123.00");
  EXPECT_EQ(E->GetScaledFloat(), 123.0L);
  EXPECT_EQ(E->GetScaledCurrency(), 12300);
  EXPECT_EQ(E->GetCurrencyValue(), 1230000) << "the field amount is not scaled";
  // Zero is ignored again, so the scale stays 100 rather than going back to 1.
  E->SetScale(0);
  EXPECT_EQ(E->GetScale(), 100.0L);

  // Typed text is in scaled units too.
  Enter(E, "4.5");
  TabOut(E);
  EXPECT_EQ(Field("Cents")->GetAsInteger(), 45000);
  EXPECT_EQ(E->GetText(), "4.50");
  // The scaled setters multiply back by the scale. 2 becomes 200.00 units, or 20000 cents. The
  // scaled cent count 150 (1.50) becomes 150.00 units, or 15000 cents.
  E->SetScaledFloat(2);
  EXPECT_EQ(E->GetCurrencyValue(), 20000);
  E->SetScaledCurrency(150);
  EXPECT_EQ(E->GetCurrencyValue(), 15000);
  EXPECT_EQ(E->GetText(), "1.50");
}

// ---------------------------------------------------------------- format types

TEST_F(TDbCurrEditTest, FormatTypesShowNoSymbolTheLocaleOrTheControlsOwnAndRestoreTheSettings) {
  struct TCase {
    TZYMCurrencyFormatType Type;
    Extended Amount;
    const char* Expected;
  };
  // cftNoSymbol shows a plain signed number. cftSystem uses the locale symbol in the process
  // layouts set below. cftCustom uses the control's own symbol and layouts; the padded " EUR " is
  // expected with one space, so it is taken trimmed.
  const TCase Cases[] = {
      {cftNoSymbol, 1234.5L, "1,234.50"},
      {cftNoSymbol, -1234.5L, "-1,234.50"},
      // The locale's symbol, in the process's layouts.
      {cftSystem, 1234.5L, "1,234.50$"},
      {cftSystem, -1234.5L, "$1,234.50-"},
      {cftCustom, 1234.5L, "1,234.50 EUR"},
      {cftCustom, -1234.5L, "-1,234.50 EUR"},
  };
  // Process settings unlike every control value, so that a leak would show.
  ZYMUseCurrencySymbol = false;
  ZYMBlankWhenZero = true;
  ZYMCurrencyFormatType = cfNumSym;
  ZYMNegativeFormatType = nfSymNumMinus;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Expected);
    TZYMDbCurrencyEdit E(nullptr);
    E.SetShowThousandSeparators(true);
    E.SetFormatType(C.Type);
    E.SetCurrencyStr(" EUR ");
    E.SetCurrencyFormat(cfNumSpaceSym);
    E.SetNegativeFormat(nfMinusNumSpaceSym);
    E.SetFloatValue(C.Amount);
    EXPECT_EQ(E.GetText(), C.Expected);
    E.SetFloatValue(0);
    // The process says blank when zero, but the control's BlankWhenZero is off by default. The
    // zero must therefore still show text.
    EXPECT_NE(E.GetText(), "") << "the control's BlankWhenZero, not the process's";

    // After each formatting, both the locale symbol and the process-wide format settings must be
    // back as they were.
    EXPECT_EQ(FormatSettings.CurrencyString, "$");
    EXPECT_FALSE(ZYMUseCurrencySymbol);
    EXPECT_TRUE(ZYMBlankWhenZero);
    EXPECT_EQ(ZYMCurrencyFormatType, cfNumSym);
    EXPECT_EQ(ZYMNegativeFormatType, nfSymNumMinus);
  }
}

TEST_F(TDbCurrEditTest, CustomSymbolIsReadBackFromTypedTextAndTheLocaleSymbolRestored) {
  auto* E = MakeMoney();
  E->SetFormatType(cftCustom);
  E->SetCurrencyStr("EUR");
  E->SetCurrencyFormat(cfNumSpaceSym);
  E->SetNegativeFormat(nfParenNumSpaceSym);
  // The lowercase symbol and the parentheses are accepted on input. Parentheses mean a negative
  // amount in this layout, so the field gets -7.25, or -72500 ten-thousandths.
  Enter(E, "(7.25 eur)");
  TabOut(E);
  EXPECT_EQ(E->GetText(), "(7.25 EUR)");
  // The parse of the custom symbol must not leave "EUR" in the locale settings.
  EXPECT_EQ(FormatSettings.CurrencyString, "$");
  Post();
  EXPECT_EQ(Field("Money")->GetAsCurrency(), Currency::FromRaw(-72500));
}

TEST_F(TDbCurrEditTest, BlankWhenZeroShowsZeroAsEmptyAndEmptyTextAsZero) {
  auto* E = MakeCents();
  E->SetBlankWhenZero(true);
  EXPECT_EQ(E->GetText(), "12.34");
  // Typing 0 and leaving shows an empty text instead of "0.00".
  Enter(E, "0");
  TabOut(E);
  EXPECT_EQ(E->GetText(), "");
  Enter(E, "5");
  E->SelectAll();
  // Deleting all the text and leaving gives an amount of 0, not an error or null.
  Key(E, VK_DELETE);
  TabOut(E);
  EXPECT_EQ(E->GetCurrencyValue(), 0);
  // The control's BlankWhenZero is its own setting and does not change the process-wide one.
  EXPECT_FALSE(ZYMBlankWhenZero);
}

TEST_F(TDbCurrEditTest, LeavingTheCustomFormatTypeLosesTheCustomSymbolAndLayouts) {
  TZYMDbCurrEdit E(nullptr);
  E.SetFormatType(cftCustom);
  E.SetCurrencyStr("GBP");
  E.SetCurrencyFormat(cfNumSym);
  E.SetNegativeFormat(nfMinusNumSym);
  E.SetFloatValue(-3);
  // The custom layout cfNumSym with symbol GBP gives the suffix form "-3.00GBP".
  EXPECT_EQ(E.GetText(), "-3.00GBP");
  // Leaving cftCustom drops the GBP symbol and layouts. The locale's parenthesised layout with "$"
  // is shown instead.
  E.SetFormatType(cftSystem);
  EXPECT_EQ(E.GetText(), "($3.00)");
  // Coming back to cftCustom shows the locale's values, not GBP, because the earlier custom values
  // were lost.
  E.SetFormatType(cftCustom);
  EXPECT_EQ(E.GetCurrencyStr(), "$");
  EXPECT_EQ(E.GetCurrencyFormat(), cfSymNum);
  EXPECT_EQ(E.GetNegativeFormat(), nfParenSymNum);
  EXPECT_EQ(E.GetText(), "($3.00)");
}

TEST_F(TDbCurrEditTest, CustomLayoutsAreDroppedOutsideTheCustomTypeWithAWarningOnlyAtDesignTime) {
  TZYMDbCurrEdit E(nullptr);
  // Outside cftCustom the three setters leave the locale's values in place. At run time they do so
  // silently.
  E.SetFormatType(cftSystem);
  E.SetCurrencyStr("GBP");
  E.SetCurrencyFormat(cfNumSym);
  E.SetNegativeFormat(nfMinusNumSym);
  EXPECT_EQ(E.GetCurrencyStr(), "$");
  EXPECT_EQ(E.GetCurrencyFormat(), cfSymNum);
  EXPECT_EQ(E.GetNegativeFormat(), nfParenSymNum);
  EXPECT_TRUE(Host().Messages().empty());

  // At design time the same ignored assignments each raise one warning, three in all. The first
  // one carries the warning icon.
  E.SetDesigning(true);
  E.SetCurrencyStr("GBP");
  E.SetCurrencyFormat(cfNumSym);
  E.SetNegativeFormat(nfMinusNumSym);
  EXPECT_EQ(E.GetCurrencyStr(), "$");
  ASSERT_EQ(Host().Messages().size(), 3u);
  EXPECT_EQ(Host().Messages()[0].Text, rsCurrencyFormat1);
  EXPECT_EQ(Host().Messages()[1].Text, rsCurrencyFormat2);
  EXPECT_EQ(Host().Messages()[2].Text, rsCurrencyFormat3);
  EXPECT_EQ(Host().Messages()[0].Flags & MB_ICONWARNING, MB_ICONWARNING);
}

// ---------------------------------------------------------------- full accuracy

// The record is being edited (another field changed), so leaving the edit writes it.
TEST_F(TDbCurrEditTest, FullAccuracyKeepsTheFieldsDecimalsUntilAnotherAmountIsTyped) {
  struct TCase {
    const char* Name;
    bool FullAccuracy;
    const char* Typed;  // nullptr: tab through without typing
    int64_t Written;    // ten-thousandths
  };
  // The field holds 1.2345 and the edit shows 1.23. With FullAccuracy, only an unchanged pass
  // keeps 12345. Any typing, even of the same "1.23", writes the typed amount, 12300. Without
  // FullAccuracy the shown amount is written even on an unchanged pass.
  const TCase Cases[] = {
      {"left alone", true, nullptr, 12345},
      {"another amount", true, "1.24", 12400},
      {"retyped", true, "1.23", 12300},
      {"left alone without full accuracy", false, nullptr, 12300},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* E = new TZYMDbCurrencyEdit(Form.get());
    E->SetParent(Form.get());
    E->SetFullAccuracy(C.FullAccuracy);
    E->SetDataField("Money");
    E->SetDataSource(Source);
    EXPECT_EQ(E->GetText(), "1.23");
    // Changing another field puts the record in edit state, so leaving the edit writes its amount
    // into it.
    DataSet->Edit();
    Field("Name")->SetAsString("changed");
    TabIn(E);
    if (C.Typed) {
      E->SelectAll();
      Type(E, C.Typed);
    }
    TabOut(E);
    Post();
    EXPECT_EQ(Field("Money")->GetAsCurrency(), Currency::FromRaw(C.Written));
    // Back to the record's first value for the next case.
    DataSet->Edit();
    Field("Money")->SetAsFloat(1.2345);
    DataSet->Post();
    delete E;
  }
}

// Showing a value, tabbing through it or changing how it is shown edits nothing,
// so a browsed record keeps its extra decimals and stays in browse state.
TEST_F(TDbCurrEditTest, LookingAtARecordAsksForNoEditState) {
  auto* E = MakeMoney();
  EXPECT_EQ(E->GetText(), "1.23");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  TabIn(E);
  TabOut(E);
  // None of these display changes may put the dataset into edit state.
  E->SetDecimalPlaces(3);
  E->SetScale(10);
  E->SetFormatType(cftSystem);
  E->SetShowThousandSeparators(true);
  E->SetBlankWhenZero(true);
  E->SetFullAccuracy(true);
  E->SetFullAccuracy(false);
  // With scale 10, 1.2345 / 10 = 0.12345, which shows as "0.123" at three places. The $ prefix
  // comes from the system format type.
  EXPECT_EQ(E->GetText(), "$0.123");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  TabIn(E);
  TabOut(E);
  EXPECT_EQ(DataSet->GetState(), dsBrowse) << "the new look is not committed";
  // The stored 12345 ten-thousandths are untouched after the display changes and the focus passes.
  EXPECT_EQ(Field("Money")->GetAsCurrency(), Currency::FromRaw(12345));
}

// A value written by a program while the record is browsed asks for edit state
// before it is stored, so the re-read that edit state brings cannot replace it.
TEST_F(TDbCurrEditTest, AValueWrittenWhileBrowsingSurvivesEnteringEditState) {
  auto* M = MakeMoney();
  M->SetFullAccuracy(true);
  // Writing a value on a browsed record switches the dataset to edit state first, as the next
  // check shows.
  M->SetFloatValue(7.4321L);
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  EXPECT_EQ(M->GetText(), "7.43");
  auto* C = MakeCents();
  // The cents edit writes a second field of the same record, which must not reload the currency
  // edit's amount from its field.
  C->SetCurrencyValue(-99);
  // The full 7.4321 survives in the edit's float copy, and it is posted as 74321 ten-thousandths.
  EXPECT_EQ(M->GetFloatValue(), 7.4321L) << "the other edit's re-read left it alone";
  Post();
  EXPECT_EQ(Field("Money")->GetAsCurrency(), Currency::FromRaw(74321));
  EXPECT_EQ(Field("Cents")->GetAsInteger(), -99);
}

TEST_F(TDbCurrEditTest, SwitchingFullAccuracyOffTakesTheAmountFromTheText) {
  TZYMDbCurrencyEdit E(nullptr);
  E.SetFullAccuracy(true);
  // 56789 ten-thousandths are 5.6789. With FullAccuracy this amount is kept whole while the text
  // shows the rounded 5.68.
  E.SetCurrencyValue(Currency::FromRaw(56789));
  EXPECT_EQ(E.GetCurrencyValue(), Currency::FromRaw(56789));
  EXPECT_EQ(E.GetText(), "5.68");
  // Switching FullAccuracy off re-reads the amount from the text, so 5.68 becomes 56800 in both
  // copies.
  E.SetFullAccuracy(false);
  EXPECT_EQ(E.GetCurrencyValue(), Currency::FromRaw(56800));
  EXPECT_EQ(E.GetFloatValue(), 5.68L);
}

TEST_F(TDbCurrEditTest, SwitchingFullAccuracyOffWhileEditingWritesTheAmountShown) {
  auto* E = new TZYMDbCurrencyEdit(Form.get());
  E->SetParent(Form.get());
  E->SetFullAccuracy(true);
  E->SetDataField("Money");
  E->SetDataSource(Source);
  EXPECT_EQ(E->GetText(), "1.23");
  DataSet->Edit();
  // In edit state the re-read amount 12300 is also written to the field, which replaces the 12345
  // it held.
  E->SetFullAccuracy(false);
  EXPECT_EQ(E->GetCurrencyValue(), Currency::FromRaw(12300));
  DataSet->Post();
  EXPECT_EQ(Field("Money")->GetAsCurrency(), Currency::FromRaw(12300));
}

// ---------------------------------------------------------------- float mode

TEST_F(TDbCurrEditTest, UseFloatKeepsTheFloatReadFromTheFieldAndRoundsOnlyItsCurrencyCopy) {
  auto* E = new TZYMDbCurrencyEdit(Form.get());
  E->SetParent(Form.get());
  E->SetUseFloat(true);
  E->SetFullAccuracy(true);
  E->SetDataField("Amount");
  E->SetDataSource(Source);
  // In float mode the float copy keeps the field's double unrounded.
  EXPECT_EQ(E->GetFloatValue(), static_cast<Extended>(1.23456789));
  // Only the currency copy is rounded, to four places: 1.23456789 becomes 1.2346, or 12346.
  EXPECT_EQ(E->GetCurrencyValue(), Currency::FromRaw(12346));
  EXPECT_EQ(E->GetText(), "1.23");
  TabIn(E);
  TabOut(E);
  Post();
  // An unchanged pass with FullAccuracy writes back the unrounded double, not the two-place text.
  EXPECT_EQ(Field("Amount")->GetAsFloat(), 1.23456789) << "written back unrounded";
}

TEST_F(TDbCurrEditTest, UseFloatAmountBeyondTheCurrencyRangeCanBeLeftAndRetyped) {
  DataSet->Edit();
  // 2e15 exceeds the largest Currency, about 9.22e14, so no Currency can hold this amount.
  Field("Amount")->SetAsFloat(2e15);
  DataSet->Post();
  auto* E = new TZYMDbCurrencyEdit(Form.get());
  E->SetParent(Form.get());
  E->SetUseFloat(true);
  E->SetDataField("Amount");
  E->SetDataSource(Source);
  EXPECT_EQ(E->GetFloatValue(), 2e15L);
  // The currency copy is held at the largest raw value instead of overflowing, while the float
  // copy keeps 2e15.
  EXPECT_EQ(E->GetCurrencyValue(), Currency::FromRaw(std::numeric_limits<int64_t>::max())) << "the copy is pinned";
  TabIn(E);
  EXPECT_NO_THROW(TabOut(E)) << "passing through does not trap the user";
  // Float mode parses typed text as a double, so an amount beyond the Currency range is accepted
  // and posted.
  Enter(E, "3000000000000000.5");
  EXPECT_NO_THROW(TabOut(E));
  Post();
  EXPECT_EQ(Field("Amount")->GetAsFloat(), 3000000000000000.5);
  // Without UseFloat the Currency range still holds.
  auto* Money = MakeMoney();
  // The same size of amount typed into a non-float edit is refused on leaving.
  Enter(Money, "3000000000000000");
  EXPECT_THROW(TabOut(Money), EConvertError);
}

TEST_F(TDbCurrEditTest, UseFloatTakesEveryTypedDecimal) {
  auto* E = new TZYMDbCurrencyEdit(Form.get());
  E->SetParent(Form.get());
  E->SetUseFloat(true);
  // Eight places show the whole 1.23456789 that the field stores.
  E->SetDecimalPlaces(8);
  E->SetDataField("Amount");
  E->SetDataSource(Source);
  EXPECT_EQ(E->GetText(), "1.23456789");
  Enter(E, "-0.12345678");
  TabOut(E);
  EXPECT_EQ(E->GetText(), "-0.12345678");
  Post();
  EXPECT_EQ(Field("Amount")->GetAsFloat(), -0.12345678);
  // The currency copy rounds -0.12345678 to four places, giving -0.1235, or -1235.
  EXPECT_EQ(E->GetCurrencyValue(), Currency::FromRaw(-1235));
}

// Digits typed beyond the fourth decimal are rounded once, to the field's
// precision, not first to four decimals and then again.
TEST_F(TDbCurrEditTest, TypedAmountIsRoundedOnceToCents) {
  auto* E = MakeCents();
  // 1.23495 rounded once to cents is 1.23, or 123 cents. Rounding first to four places would give
  // 1.2350, and a second rounding of that could reach 124.
  Enter(E, "1.23495");
  TabOut(E);
  Post();
  EXPECT_EQ(Field("Cents")->GetAsInteger(), 123);
}

// ---------------------------------------------------------------- AsInt64

TEST_F(TDbCurrEditTest, AsInt64RoundsToTheMaximumDecimalsThenDropsTheFraction) {
  struct TCase {
    bool Cents;
    bool FullAccuracy;
    Extended Amount;
    Int64 Expected;
  };
  // The amount is rounded to the edit's maximum places, then the fraction is dropped. For cents,
  // 2.996 → 3.00 → 3, 2.994 → 2.99 → 2 and 2.995 → 3. For currency, 2.99996 → 3.0000 → 3. 2.5
  // gives 2 because the fraction is dropped, not rounded. FullAccuracy makes no difference here.
  const TCase Cases[] = {
      {true, true, 2.996L, 3},     {true, true, 2.994L, 2},     {true, true, -2.996L, -3},
      {true, false, 2.996L, 3},    {true, false, 2.994L, 2},    {true, false, -2.996L, -3},
      {true, true, 2.5L, 2},       {false, true, 2.99996L, 3},  {false, true, 2.99994L, 2},
      {false, true, -2.99996L, -3}, {true, true, 2.995L, 3},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(C.Amount)) + (C.Cents ? " cents" : " currency") +
                 (C.FullAccuracy ? " full" : ""));
    std::unique_ptr<TZYMDbBaseCurrEdit> E;
    if (C.Cents) E = std::make_unique<TZYMDbCurrEdit>(nullptr);
    else E = std::make_unique<TZYMDbCurrencyEdit>(nullptr);
    E->SetFullAccuracy(C.FullAccuracy);
    E->SetFloatValue(C.Amount);
    EXPECT_EQ(E->GetAsInt64(), C.Expected);
  }
  TZYMDbCurrEdit E(nullptr);
  // -7 whole units are stored as -700 cents.
  E.SetAsInt64(-7);
  EXPECT_EQ(E.GetCurrencyValue(), -700);
  EXPECT_EQ(E.GetText(), "-7.00");
}

// ---------------------------------------------------------------- the two copies of the amount

TEST_F(TDbCurrEditTest, ValueSettersKeepTheFloatAmountAndTheFieldCopyInStep) {
  DataSet->Edit();
  // The field starts null, so the first set must also clear the null state.
  Field("Cents")->Clear();
  DataSet->Post();
  auto* E = MakeCents();
  ASSERT_TRUE(E->GetIsNull());
  E->SetDecimalPlaces(0);
  E->SetFloatValue(1.5L);  // shown as "2": without FullAccuracy the amount is what is shown
  EXPECT_FALSE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "2");
  EXPECT_EQ(E->GetFloatValue(), 2.0L);
  // With no places the shown 2 becomes the amount: both copies take 2, and 200 cents.
  EXPECT_EQ(E->GetCurrencyValue(), 200);

  E->SetDecimalPlaces(2);
  E->SetCurrencyValue(-4321);
  EXPECT_EQ(E->GetFloatValue(), -43.21L);
  EXPECT_EQ(E->GetText(), "-43.21");
  // 30,000,000 units is 3,000,000,000 cents, past the 32-bit range. The refused set must leave
  // both copies and the text as before.
  EXPECT_THROW(E->SetFloatValue(30'000'000), EConvertError) << "beyond the 32-bit count of cents";
  EXPECT_EQ(E->GetFloatValue(), -43.21L);
  EXPECT_EQ(E->GetCurrencyValue(), -4321);
  EXPECT_EQ(E->GetText(), "-43.21");
}

TEST_F(TDbCurrEditTest, DataChangeReadsNullAndValuesIntoBothCopies) {
  auto* C = MakeCents();
  auto* M = MakeEdit<TZYMDbCurrencyEdit>("Money", "MoneyEdit");
  EXPECT_EQ(C->GetCurrencyValue(), 1234);
  EXPECT_EQ(C->GetFloatValue(), 12.34L);
  EXPECT_EQ(C->GetText(), "12.34");
  EXPECT_EQ(M->GetText(), "1.23");
  // The pending edit is cancelled and a new one begun, so the fields below are cleared inside edit
  // state.
  DataSet->Cancel();
  DataSet->Edit();
  Field("Cents")->Clear();
  Field("Money")->Clear();
  // A null field shows "(null)" in the cents edit and gives zero in both copies.
  EXPECT_TRUE(C->GetIsNull());
  EXPECT_EQ(C->GetText(), "(null)");
  EXPECT_EQ(C->GetCurrencyValue(), 0);
  EXPECT_TRUE(M->GetIsNull());
  EXPECT_EQ(M->GetCurrencyValue(), Currency{});
  // A value written straight to the field reaches the edit: -5 cents shows as "-0.05".
  Field("Cents")->SetAsInteger(-5);
  EXPECT_FALSE(C->GetIsNull());
  EXPECT_EQ(C->GetText(), "-0.05");
}

TEST_F(TDbCurrEditTest, NegativeAmountsUseTheNegativeFontColour) {
  TZYMDbCurrEdit E(nullptr);
  E.SetColorFontNeg(clRed);
  E.SetColorFontPos(clGreen);
  E.SetFloatValue(-1);
  EXPECT_EQ(E.GetFont()->GetColor(), clRed);
  // Zero takes the positive colour.
  E.SetFloatValue(0);
  EXPECT_EQ(E.GetFont()->GetColor(), clGreen);
}

TEST_F(TDbCurrEditTest, CtrlNClearsTheFieldAndATypedDigitLeavesNull) {
  auto* E = MakeCents();
  TabIn(E);
  // Ctrl+N makes the field itself null at once, not only the text.
  CtrlKey(E, 'N');
  EXPECT_TRUE(E->GetIsNull());
  EXPECT_TRUE(Field("Cents")->IsNull());
  // A typed digit leaves the null state. 8 units are posted as 800 cents.
  Type(E, "8");
  EXPECT_FALSE(E->GetIsNull());
  TabOut(E);
  Post();
  EXPECT_EQ(Field("Cents")->GetAsInteger(), 800);
}

// ---------------------------------------------------------------- text that stands for no amount

TEST_F(TDbCurrEditTest, TextThatIsNoAmountStopsTheExitUnlessAHandlerTakesIt) {
  auto* E = MakeCents();
  Enter(E, "12x");
  // While typing, the amount follows the last text that parsed. "12" gives 1200 cents, and the "x"
  // does not change it.
  EXPECT_EQ(E->GetCurrencyValue(), 1200) << "half-typed text keeps the last amount";
  try {
    TabOut(E);
    FAIL() << "leaving should raise";
  } catch (const EConvertError& X) {
    EXPECT_EQ(X.Message(), "'12x' is not a valid amount");
  }
  // The failed exit keeps the focus in the edit, and the field keeps 1234.
  EXPECT_EQ(Focus(), E);
  EXPECT_EQ(Field("Cents")->GetAsInteger(), 1234) << "the record is not updated";

  std::string Reported;
  // With an OnConvertError handler the exit proceeds. The handler receives the text, and the last
  // parsed amount, 1200, is written.
  E->SetOnConvertError([&Reported](TObject*, std::string Text) { Reported = Text; });
  EXPECT_NO_THROW(TabOut(E));
  EXPECT_EQ(Reported, "12x");
  EXPECT_EQ(Field("Cents")->GetAsInteger(), 1200);
}

TEST_F(TDbCurrEditTest, TextThatIsNoAmountStopsTheExitWhateverOnExitStartAnswers) {
  auto* E = MakeCents();
  // Even an OnExitStart handler that marks the text invalid does not replace the conversion check:
  // leaving still raises.
  E->SetOnExitStart([](TObject*, std::string&, bool& Valid) { Valid = false; });
  Enter(E, "12x");
  EXPECT_THROW(TabOut(E), EConvertError);
  EXPECT_EQ(Focus(), E);
  EXPECT_EQ(E->GetText(), "12x") << "what was typed is still there to correct";
  EXPECT_EQ(Field("Cents")->GetAsInteger(), 1234);
}

TEST_F(TDbCurrEditTest, AnAmountBeyondTheFieldTypeIsRefusedOnLeaving) {
  auto* E = MakeCents();
  // Typing does not raise. The amount stops at 300,000,000 cents, the prefix "3000000", and the
  // full text is refused only on leaving.
  EXPECT_NO_THROW(Enter(E, "30000000"));
  EXPECT_EQ(E->GetCurrencyValue(), 300'000'000) << "the last amount that fits";
  EXPECT_THROW(TabOut(E), EConvertError);
  EXPECT_EQ(Field("Cents")->GetAsInteger(), 1234);
}

TEST_F(TDbCurrEditTest, TheLocaleSymbolIsBackAfterAParseThatFails) {
  auto* E = MakeMoney();
  E->SetFormatType(cftCustom);
  E->SetCurrencyStr("EUR");
  // Fourteen nines, 99,999,999,999,999, is the longest prefix that fits. Fifteen nines exceed the
  // largest Currency, about 9.22e14.
  Enter(E, "EUR 99999999999999999");  // beyond the Currency range
  // The locale symbol must be restored both after each keystroke's parse and after the parse that
  // fails on leaving.
  EXPECT_EQ(FormatSettings.CurrencyString, "$");
  EXPECT_THROW(TabOut(E), EConvertError);
  EXPECT_EQ(FormatSettings.CurrencyString, "$");
  EXPECT_EQ(E->GetCurrencyValue(), Currency::FromInt(99'999'999'999'999)) << "the last amount that fits";
}

// ---------------------------------------------------------------- bounds

TEST_F(TDbCurrEditTest, BoundsAreCheckedOnTheFieldCopyAndReportedInTheControlsFormat) {
  struct TCase {
    bool Cents;
    const char* Typed;
    Byte Code;
    const char* Message;
  };
  // Code 1 means below the bound and code 2 above it. 100.004 rounds to 100.00 cents, inside the
  // bound, so the check is made on the rounded field copy. 100.00004 rounds to 100.0000 in the
  // same way. Messages show the bound in the system format at the edit's places.
  const TCase Cases[] = {
      {true, "0.99", 1, "The value is below the lowest accepted value: $1.00"},
      {true, "1", 0, nullptr},
      {true, "100", 0, nullptr},
      {true, "100.004", 0, nullptr},  // 100.00 in cents
      {true, "100.01", 2, "The value is above the highest accepted value: $100.00"},
      {false, "0.9999", 1, "The value is below the lowest accepted value: $1.0000"},
      {false, "100.0001", 2, "The value is above the highest accepted value: $100.0000"},
      {false, "100.00004", 0, nullptr},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Typed) + (C.Cents ? " cents" : " currency"));
    // Each case starts from browse state, with no messages and the focus outside the edit.
    if (DataSet->GetState() != dsBrowse) DataSet->Cancel();
    Host().ClearMessages();
    Before->SetFocus();
    TZYMDbBaseCurrEdit* E = C.Cents ? static_cast<TZYMDbBaseCurrEdit*>(new TZYMDbCurrEdit(Form.get()))
                                    : new TZYMDbCurrencyEdit(Form.get());
    E->SetParent(Form.get());
    E->SetFormatType(cftSystem);
    if (!C.Cents) E->SetDecimalPlaces(4);
    E->SetBoundLower(1);
    E->SetBoundUpper(100);
    E->SetBoundsEnabled(true);
    E->SetDataField(C.Cents ? "Cents" : "Money");
    E->SetDataSource(Source);
    Enter(E, C.Typed);
    TabOut(E);
    if (C.Message) {
      EXPECT_EQ(Shown(), C.Message);
      EXPECT_EQ(Focus(), E) << "the focus is put back";
    } else {
      EXPECT_TRUE(Host().Messages().empty()) << Shown();
    }
    // The temporary settings used to format the message must be gone afterwards. The symbol
    // setting is left as the fixture has it.
    EXPECT_EQ(FormatSettings.CurrencyString, "$");
    EXPECT_TRUE(ZYMUseCurrencySymbol);
    // Bounds are switched off before the focus moves away, so deleting the edit raises no further
    // bound message.
    E->SetBoundsEnabled(false);
    Before->SetFocus();
    delete E;
  }
}

TEST_F(TDbCurrEditTest, BoundsHandlerReceivesTheTextAndCodeInsteadOfAMessage) {
  auto* E = MakeMoney();
  E->SetBoundUpper(10);
  E->SetBoundsEnabled(true);
  std::string Text;
  int Code = -1;
  // With an OnBoundsError handler, the handler gets the shown text and the code instead of a
  // message box.
  E->SetOnBoundsError([&](TObject*, std::string T, Byte K) {
    Text = T;
    Code = K;
  });
  Enter(E, "-3");
  TabOut(E);
  // No lower bound was set, and -3 is reported below the default lower bound with code 1.
  EXPECT_EQ(Code, 1);
  EXPECT_EQ(Text, "-3.00");
  EXPECT_TRUE(Host().Messages().empty());
  Post();
  EXPECT_EQ(Field("Money")->GetAsCurrency(), Currency::FromInt(-3)) << "the exit is not blocked";
}

TEST_F(TDbCurrEditTest, AZeroBoundShowsInTheMessageWhateverBlankWhenZeroSays) {
  ZYMBlankWhenZero = true;
  auto* E = MakeCents();
  E->SetBlankWhenZero(true);
  E->SetBoundUpper(5);
  E->SetBoundsEnabled(true);
  Enter(E, "-1");
  TabOut(E);
  // The zero bound is shown as "0.00" even though both the control and the process blank zeros.
  EXPECT_EQ(Shown(), "The value is below the lowest accepted value: 0.00");
}

TEST_F(TDbCurrEditTest, BoundsOutsideTheFieldTypeAreRefusedAndBothCopiesStay) {
  TZYMDbCurrEdit C(nullptr);
  // 250.555 units round to 25056 cents in the field-type copy of the bound.
  C.SetBoundUpper(250.555L);
  EXPECT_EQ(C.GetCurrencyBoundUpper(), 25056);
  // 1e10 units would be 1e12 cents, which is beyond 32 bits. The refusal leaves both the float and
  // the cent copy of the bound as they were.
  EXPECT_THROW(C.SetBoundUpper(1e10L), EConvertError);
  EXPECT_EQ(C.GetBoundUpper(), 250.555L);
  EXPECT_EQ(C.GetCurrencyBoundUpper(), 25056);

  TZYMDbCurrencyEdit M(nullptr);
  // -0.00005 rounds away from zero to -1 ten-thousandth.
  M.SetBoundLower(-0.00005L);
  EXPECT_EQ(M.GetCurrencyBoundLower(), Currency::FromRaw(-1));
  // -1e16 is beyond the Currency range, so it is refused, and the earlier -1 stays.
  EXPECT_THROW(M.SetBoundLower(-1e16L), EConvertError);
  EXPECT_EQ(M.GetCurrencyBoundLower(), Currency::FromRaw(-1));
}

// ---------------------------------------------------------------- field-type guard

TEST_F(TDbCurrEditTest, EachEditTakesOnlyItsFieldTypes) {
  struct TCase {
    bool Cents;
    const char* FieldName;
    const char* Refusal;  // nullptr: accepted
  };
  // The cents edit takes only a 32-bit integer field; a smallint or largeint is refused too. The
  // currency edit takes currency and float fields only.
  const TCase Cases[] = {
      {true, "Cents", nullptr},         {true, "Money", rs32IntOnly},     {true, "Amount", rs32IntOnly},
      {true, "Qty", rs32IntOnly},       {true, "Big", rs32IntOnly},       {false, "Money", nullptr},
      {false, "Amount", nullptr},       {false, "Cents", rsCurrencyOnly}, {false, "Name", rsCurrencyOnly},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.FieldName) + (C.Cents ? " cents" : " currency"));
    std::unique_ptr<TZYMDbBaseCurrEdit> E;
    if (C.Cents) E = std::make_unique<TZYMDbCurrEdit>(Form.get());
    else E = std::make_unique<TZYMDbCurrencyEdit>(Form.get());
    E->SetDataSource(Source);
    if (!C.Refusal) {
      EXPECT_NO_THROW(E->SetDataField(C.FieldName));
      EXPECT_EQ(E->GetDataField(), C.FieldName);
      continue;
    }
    try {
      E->SetDataField(C.FieldName);
      ADD_FAILURE() << "accepted";
    } catch (const EInvalidFieldType& X) {
      EXPECT_EQ(X.Message(), C.Refusal);
    }
    // A refused name is not kept, so DataField stays empty.
    EXPECT_EQ(E->GetDataField(), "");
  }
}

TEST_F(TDbCurrEditTest, OpeningADatasetWithTheWrongFieldTypeRaises) {
  // With the dataset closed, the field's type cannot be checked, so SetDataField accepts the name.
  DataSet->Close();
  auto* E = MakeCents();
  E->SetDataField("Money");
  EXPECT_EQ(E->GetDataField(), "Money");
  try {
    // The type check happens when the dataset opens and finds a currency field under the cents
    // edit.
    DataSet->Open();
    FAIL() << "opening should raise";
  } catch (const EInvalidFieldType& X) {
    EXPECT_EQ(X.Message(), "Only 32-bit Integer type Fields permitted");
  }
}

// ---------------------------------------------------------------- round trip through SQLite

// Every amount typed (in varied layouts) into the two edits reaches the table
// and comes back to the edits exactly: the currency column to the
// ten-thousandth, the cents column to the cent.
TEST_F(TDbCurrEditTest, TenThousandRandomAmountsSurviveTheRoundTripThroughSQLite) {
  constexpr int Count = 10000;
  const std::string File = ScratchFile(".db");
  auto* Db = new TSQLiteDataSet(Form.get());
  Db->SetDatabaseName(File);
  Db->SetCreateIfMissing(true);
  // Ten thousand posts, each its own transaction: no disk flush or journal file for each.
  Db->ExecSQL("PRAGMA synchronous = OFF");
  Db->ExecSQL("PRAGMA journal_mode = MEMORY");
  Db->ExecSQL("CREATE TABLE Ledger (Id INTEGER PRIMARY KEY, Money CURRENCY, Cents INTEGER)");
  // The recursive query inserts rows with Id 1 to Count, so the loop below edits existing rows
  // instead of appending.
  Db->ExecSQL("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " + std::to_string(Count) +
              ") INSERT INTO Ledger (Id) SELECT I FROM N");
  Db->SetTableName("Ledger");
  Db->Open();
  Source->SetDataSet(Db);
  auto* M = MakeEdit<TZYMDbCurrencyEdit>("Money", "MoneyEdit");
  M->SetDecimalPlaces(4);
  auto* C = MakeEdit<TZYMDbCurrEdit>("Cents", "CentsEdit");

  // The fixed seed makes every run type the same amounts.
  std::mt19937_64 Random(20240611);
  // Half the amounts up to +-1e9 units; half are sixteenths up to 2^53 / 16 units, the
  // large amounts a currency field (a double) holds exactly, whose shortest double
  // text often drops their last digits (562949953421312.25 is "562949953421312.2").
  std::uniform_int_distribution<int64_t> SmallRaw(-10'000'000'000'000, 10'000'000'000'000);
  // One sixteenth of a unit is 625 ten-thousandths. Amounts below 2^53 sixteenths are under 2^49,
  // or about 5.6e14, units. That is inside the Currency range, and a double holds each of them
  // exactly.
  std::uniform_int_distribution<int64_t> Sixteenths(-(int64_t{1} << 53) + 1, (int64_t{1} << 53) - 1);
  // The cent values cover the 32-bit range except its minimum.
  std::uniform_int_distribution<int32_t> Cents(std::numeric_limits<int32_t>::min() + 1,
                                               std::numeric_limits<int32_t>::max());
  std::vector<int64_t> Money(Count);
  std::vector<int32_t> Cent(Count);
  // Text as a user may type it: plain, grouped, with the locale's symbol and layouts.
  auto Typed = [](auto Value, int Decimals, int Style) {
    TZYMSettingGuard Symbol(ZYMUseCurrencySymbol, Style == 2);
    return Style == 0 ? Currency2EStr(Value, Decimals) : Currency2CEStr(Value, Decimals);
  };
  // Pasting puts the whole text into the edit at once, in contrast to the keystroke typing used
  // elsewhere.
  auto Paste = [this](TCustomEdit* E, const std::string& Text) {
    TabIn(E);
    E->SelectAll();
    Host().SetClipboardText(Text);
    E->PasteFromClipboard();
  };
  Db->First();
  for (int I = 0; I < Count; ++I) {
    // Even records take the small amounts, odd ones the large sixteenths.
    Money[I] = I % 2 ? Sixteenths(Random) * 625 : SmallRaw(Random);
    Cent[I] = Cents(Random);
    Paste(M, Typed(Currency::FromRaw(Money[I]), 4, I % 3));
    // The cents styles advance every three records, so each nine records pair every money style
    // with every cents style.
    Paste(C, Typed(static_cast<TZYMCurrency>(Cent[I]), 2, (I / 3) % 3));
    // Moving the focus away makes the cents edit exit and write its amount before Next moves on.
    Before->SetFocus();
    Db->Next();
  }
  // No record may be left pending after the last one.
  ASSERT_EQ(Db->GetState(), dsBrowse);
  Db->Close();

  // A second dataset on the same file reads the stored rows back.
  auto* Check = new TSQLiteDataSet(Form.get());
  Check->SetDatabaseName(File);
  Check->SetTableName("Ledger");
  Check->Open();
  int Lost = 0;
  for (int I = 0; !Check->GetEof(); ++I, Check->Next()) {
    ASSERT_LT(I, Count);
    if (Check->FieldByName("Money")->GetAsCurrency().Raw != Money[I] ||
        Check->FieldByName("Cents")->GetAsInteger() != Cent[I]) {
      // Only the first three mismatches are reported in detail, but every one is counted.
      if (Lost < 3)
        ADD_FAILURE() << "record " << I << ": typed " << Money[I] << " got "
                      << Check->FieldByName("Money")->GetAsCurrency().Raw << " / typed cents " << Cent[I] << " got "
                      << Check->FieldByName("Cents")->GetAsInteger();
      ++Lost;
    }
  }
  EXPECT_EQ(Lost, 0);

  Db->Open();
  // With the symbol setting off, Currency2EStr produces the plain text the money edit is expected
  // to show.
  TZYMSettingGuard NoSymbol(ZYMUseCurrencySymbol, false);
  Lost = 0;
  for (int I = 0; !Db->GetEof(); ++I, Db->Next()) {
    // Reopened and moved row by row, each edit must show its stored amount exactly: the raw
    // ten-thousandths, the four-place text, and the cents.
    if (M->GetCurrencyValue().Raw != Money[I] || M->GetText() != Currency2EStr(Currency::FromRaw(Money[I]), 4) ||
        C->GetCurrencyValue() != Cent[I])
      ++Lost;
  }
  EXPECT_EQ(Lost, 0);
}

}  // namespace
}  // namespace zymqix
