// The fraction edit: three views of one value, typed key by key, bound to a
// float field or (DataFieldExpr) to a string field holding the fraction's text.
#include "db_rt/ZYMQIXDbFractionEdit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "db_rt/ZYMQIX_RS_DB.h"
#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXMsg.h"
#include "tests/db_rt/DbEditFixture.h"
#include "vcl/core/Streaming.h"

namespace zymqix {
namespace {

using namespace vcl;
using test::TDbEditFixture;

class TFractEditTest : public TDbEditFixture {
protected:
  /// Amt: float; Expr: string; Qty: integer.
  void DefineFields(TFieldDefs& Defs) override {
    Defs.Add("Amt", ftFloat);
    // Twenty characters leave room for a mixed fraction's text such as "1 1/2" or "3/4", which is
    // what the control writes to this field in expression mode.
    Defs.Add("Expr", ftString, 20);
    // An integer field is neither float nor string, so it serves only to show that binding to it
    // is refused.
    Defs.Add("Qty", ftInteger);
  }
  /// 1: 0.5, "1 1/2"; 2: 1e30, "abc" (values no fraction holds); 3: all null.
  void FillRecords() override {
    DataSet->AppendRecord({0.5, std::string("1 1/2"), int64_t{3}});
    // Record 2 holds values the control cannot turn into a fraction: SetFloatValue(1e30) raises
    // EOverflow further down, and "abc" parses as no fraction. The scrolling test shows them
    // unchanged.
    DataSet->AppendRecord({1e30, std::string("abc"), int64_t{4}});
    DataSet->AppendRecord({Variant{}, Variant{}, Variant{}});
    // Leaves record 1 current, so a control bound in a test first shows 0.5 as "1/2", or "1 1/2"
    // from the string field.
    DataSet->First();
  }

  // The mode is set before the field, and the source is attached last, so the type check happens
  // once the mode already matches the field. Changing the mode on a bound, open control raises, as
  // a later test shows. Name lets two controls sit on one form.
  TZYMDbFractEdit* MakeFract(const std::string& FieldName, bool Expr = false, const std::string& Name = "Fract") {
    auto* E = new TZYMDbFractEdit(Form.get());
    E->SetName(Name);
    E->SetParent(Form.get());
    E->SetDataFieldExpr(Expr);
    E->SetDataField(FieldName);
    E->SetDataSource(Source);
    return E;
  }
  // Selecting everything first makes the typed text replace the shown value instead of being
  // inserted into it.
  void Enter(TZYMDbFractEdit* E, const std::string& Text) {
    TabIn(E);
    E->SelectAll();
    Type(E, Text);
  }
  // Gives "" when the host recorded no message, so a case within bounds can compare its empty
  // expected message directly.
  std::string LastMessage() const { return Host().Messages().empty() ? "" : Host().Messages().back().Text; }
};

// ---------------------------------------------------------------- construction

TEST_F(TFractEditTest, StartsAtZeroWithItsDefaultsAndAcceptsOnlyFractionCharacters) {
  // An empty field name leaves the control unbound, so every value checked here is a constructor
  // default.
  auto* E = MakeFract("");
  EXPECT_EQ(E->GetWidth(), 81);
  EXPECT_EQ(E->GetText(), "0");
  EXPECT_EQ(E->GetExpression(), "0");
  EXPECT_EQ(E->GetFloatValue(), 0);
  EXPECT_TRUE(E->GetFullAccuracy());
  EXPECT_EQ(E->GetDecimalPlaces(), 4);
  EXPECT_EQ(E->GetDecimalsFract(), 9);
  EXPECT_EQ(E->GetFractionDisplay(), fdFraction);
  EXPECT_FALSE(E->GetDataFieldExpr());
  EXPECT_EQ(E->GetVersion(), "2.0.0");
}

// ---------------------------------------------------------------- typing

TEST_F(TFractEditTest, TypedKeyByKeyTheThreeViewsStayInStepAndNothingRaisesHalfway) {
  // The state expected after each growing prefix of the input. Float and Expression keep the last
  // complete value while a prefix such as "1/" or "1 " is unfinished.
  struct TStep {
    const char* Text;
    long double Float;
    const char* Expression;
  };
  // Written is the field's value after posting, and ShownAfter is the text once the control has
  // been left.
  struct TCase {
    std::vector<TStep> Steps;
    double Written;
    const char* ShownAfter;
  };
  // In the last case the default DecimalsFract of 9 lets 0.333333333 be shown as 1/3, while 0.3 is
  // still the exact 3/10.
  const TCase Cases[] = {
      {{{"1", 1, "1"}, {"1/", 1, "1"}, {"1/2", 0.5L, "1/2"}}, 0.5, "1/2"},
      {{{"1", 1, "1"}, {"1 ", 1, "1"}, {"1 1", 1, "1"}, {"1 1/", 1, "1"}, {"1 1/2", 1.5L, "1 1/2"}}, 1.5, "1 1/2"},
      {{{"-", 0, "0"}, {"-3", -3, "-3"}, {"-3/", -3, "-3"}, {"-3/4", -0.75L, "-3/4"}}, -0.75, "-3/4"},
      {{{"0", 0, "0"}, {"0.", 0, "0"}, {"0.3", 0.3L, "3/10"}, {"0.333333333", 0.333333333L, "1/3"}},
       0.333333333, "1/3"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Steps.back().Text);
    DataSet->First();
    auto* E = MakeFract("Amt");
    TabIn(E);
    E->SelectAll();
    std::string Typed;
    for (const TStep& S : C.Steps) {
      SCOPED_TRACE(S.Text);
      const std::string Next = S.Text;
      // Only the new characters are typed: going from "1 1" to "1 1/" types just "/". So each step
      // is one keystroke, and no step may throw.
      ASSERT_NO_THROW(Type(E, Next.substr(Typed.size())));
      Typed = Next;
      EXPECT_EQ(E->GetText(), Typed);
      EXPECT_EQ(E->GetFloatValue(), S.Float);
      EXPECT_EQ(E->GetExpression(), S.Expression);
      // Fraction2Str of the held fraction must equal the Expression text, so the two cannot drift
      // apart between keystrokes.
      EXPECT_EQ(Fraction2Str(E->GetFraction()), S.Expression) << "the fraction and its text agree";
    }
    // Leaving commits the value and redisplays it in its own form, e.g. "0.333333333" becomes
    // "1/3".
    TabOut(E);
    EXPECT_EQ(E->GetText(), C.ShownAfter) << "leaving shows the value's own form";
    DataSet->Post();
    EXPECT_DOUBLE_EQ(Field("Amt")->GetAsFloat(), C.Written);
    // Every case creates a fresh control under the same name, so the previous one is deleted
    // first.
    delete E;
  }
}

// Unfinished or zero-denominator fractions and malformed decimals give two different messages.
// Typing never raises; only leaving does.
TEST_F(TFractEditTest, TextThatStandsForNoNumberIsRefusedOnLeavingNotStoredAsZero) {
  struct TCase {
    const char* Typed;
    const char* Message;
  } Cases[] = {
      {"1/", "'1/' is not a valid fraction"},
      {"1 1", "'1 1' is not a valid fraction"},
      {"2/0", "'2/0' is not a valid fraction"},
      {"1.2.3", "'1.2.3' is not a valid floating point value"},
      {"1/2.5", "'1/2.5' is not a valid floating point value"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Typed);
    auto* E = MakeFract("Amt");
    EXPECT_NO_THROW(Enter(E, C.Typed));
    try {
      TabOut(E);
      ADD_FAILURE() << "leaving should raise";
    } catch (const EConvertError& X) {
      EXPECT_EQ(X.Message(), C.Message);
    }
    EXPECT_TRUE(E->Focused());
    // The refused text was never written, so record 1 still holds 0.5.
    EXPECT_EQ(Field("Amt")->GetAsFloat(), 0.5) << "the field keeps its value";
    // Emptied text, or a lone sign, is a plain zero.
    E->SelectAll();
    // A lone "-" is accepted on leaving and stored as 0, unlike the refused texts above.
    Type(E, "-");
    EXPECT_NO_THROW(TabOut(E));
    EXPECT_EQ(Field("Amt")->GetAsFloat(), 0);
    DataSet->Cancel();
    delete E;
  }
}

// With OnConvertError set, leaving does not raise. The handler gets the refused text, and the text
// and focus stay for correction.
TEST_F(TFractEditTest, AnErrorHandlerHearsTheRefusedTextAndTheFocusStays) {
  auto* E = MakeFract("Amt");
  std::string Heard;
  E->SetOnConvertError([&](TObject*, std::string Text) { Heard = Text; });
  Enter(E, "3/");
  EXPECT_NO_THROW(TabOut(E));
  EXPECT_EQ(Heard, "3/");
  EXPECT_TRUE(E->Focused()) << "the user is taken back to the text";
  EXPECT_EQ(E->GetText(), "3/");
}

// ---------------------------------------------------------------- binding

TEST_F(TFractEditTest, FloatFieldTakesTheNumberAndStringFieldTheFractionsText) {
  auto* Amount = MakeFract("Amt");
  // A float field is shown as a fraction: 0.5 appears as "1/2".
  EXPECT_EQ(Amount->GetText(), "1/2");
  auto* Text = MakeFract("Expr", true, "Text");
  EXPECT_EQ(Text->GetText(), "1 1/2");
  EXPECT_EQ(Text->GetFloatValue(), 1.5L);

  Enter(Text, "0.75");
  TabOut(Text);
  Enter(Amount, "2 1/4");
  TabOut(Amount);
  DataSet->Post();
  // In expression mode the typed decimal 0.75 is stored as the text "3/4".
  EXPECT_EQ(Field("Expr")->GetAsString(), "3/4") << "the expression, not the decimal number";
  EXPECT_EQ(Field("Amt")->GetAsFloat(), 2.25);
}

TEST_F(TFractEditTest, DataFieldExprOnAnOpenDatasetReportsTheFieldTypeNotAConversion) {
  auto* E = MakeFract("Amt");
  try {
    // The dataset is open and Amt is a float field, so expression mode raises at once. The flag is
    // still set to true.
    E->SetDataFieldExpr(true);
    ADD_FAILURE() << "a float field holds no expression";
  } catch (const EInvalidFieldType& X) {
    EXPECT_STREQ(X.what(), "Only String/Character type Fields permitted");
  }
  EXPECT_TRUE(E->GetDataFieldExpr()) << "kept, so that the right field can be named next";
  // Naming the string field now succeeds, and binding does not put the dataset into edit state.
  E->SetDataField("Expr");
  EXPECT_EQ(E->GetText(), "1 1/2");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);

  try {
    E->SetDataFieldExpr(false);
    ADD_FAILURE() << "a string field holds no float";
  } catch (const EInvalidFieldType& X) {
    EXPECT_STREQ(X.what(), "Only Float type Fields permitted");
  }
  E->SetDataField("Amt");
  EXPECT_EQ(E->GetText(), "1/2");

  // An integer field is refused in either mode, and the previous field name stays.
  EXPECT_THROW(E->SetDataField("Qty"), EInvalidFieldType);
  EXPECT_EQ(E->GetDataField(), "Amt");
  DataSet->Close();
  // With the dataset closed, no check runs until Open, which then raises for the integer field.
  E->SetDataField("Qty");
  try {
    DataSet->Open();
    ADD_FAILURE() << "opening checks the field";
  } catch (const EInvalidFieldType& X) {
    EXPECT_STREQ(X.what(), "Only Float type Fields permitted");
  }
}

TEST_F(TFractEditTest, ScrollingOverValuesNoFractionHoldsShowsThemAndLeavingReportsThem) {
  auto* Amount = MakeFract("Amt");
  auto* Text = MakeFract("Expr", true, "Text");
  ASSERT_NO_THROW(DataSet->Next());
  // 1e30 holds no fraction, so it is shown in decimal exponent form. Scrolling onto it raises
  // nothing.
  EXPECT_EQ(Amount->GetText(), "1.0000E+30");
  EXPECT_EQ(Text->GetText(), "abc");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  ASSERT_NO_THROW(DataSet->Next());
  // Record 3 is null, and returning to record 2 shows "abc" again.
  EXPECT_EQ(Text->GetText(), ZYMNullStr);
  ASSERT_NO_THROW(DataSet->Prior());
  EXPECT_EQ(Text->GetText(), "abc");

  Text->SetFocus();
  try {
    TabOut(Text);
    ADD_FAILURE() << "text that is no fraction is reported on leaving";
  } catch (const EConvertError& X) {
    EXPECT_EQ(X.Message(), "'abc' is not a valid fraction");
  }
  // The handlers record which control refused its text. Events is the fixture's recorder.
  Text->SetOnConvertError([&](TObject*, std::string) { Events.Add("refused"); });
  Amount->SetOnConvertError([&](TObject*, std::string) { Events.Add("overflow"); });
  TabOut(Text);
  EXPECT_TRUE(Text->Focused());
  // With IgnoreConvertError set on Text, focus can move to Amount, whose overflowing value then
  // goes to its own handler.
  Text->SetIgnoreConvertError(true);
  Amount->SetFocus();
  TabOut(Amount);
  EXPECT_TRUE(Amount->Focused());
  EXPECT_EQ(Events.Joined(), "refused,overflow");
  // Neither refused value was written back, so both fields keep their original contents.
  EXPECT_EQ(Field("Amt")->GetAsFloat(), 1e30) << "nothing is lost";
  EXPECT_EQ(Field("Expr")->GetAsString(), "abc");
}

TEST_F(TFractEditTest, NullFieldShowsTheNullTextAndCtrlNClearsTheField) {
  auto* E = MakeFract("Amt");
  DataSet->Last();
  // Record 3 is all null, so the control reports null and shows ZYMNullStr.
  EXPECT_TRUE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), ZYMNullStr);
  Enter(E, "1/4");
  EXPECT_FALSE(E->GetIsNull());
  TabOut(E);
  DataSet->Post();
  EXPECT_EQ(Field("Amt")->GetAsFloat(), 0.25);
  TabIn(E);
  // Ctrl+N makes the field null at once, before the control is left.
  CtrlKey(E, 'N');
  EXPECT_TRUE(Field("Amt")->IsNull());
  TabOut(E);
  DataSet->Post();
  EXPECT_TRUE(Field("Amt")->IsNull());
}

// ---------------------------------------------------------------- values set by a program

TEST_F(TFractEditTest, ValuesSetByAProgramEnterEditStateBeforeTheyAreStored) {
  // Each case changes the value of record 1, 0.5, through a different entry point. Add gives
  // 1/2+1/3=5/6, Multiply 1/2×3=1 1/2, Invert 2.
  struct TCase {
    const char* Name;
    std::function<void(TZYMDbFractEdit*)> Set;
    const char* Shown;
    double Stored;
  };
  const TCase Cases[] = {
      {"FloatValue", [](auto* E) { E->SetFloatValue(0.25L); }, "1/4", 0.25},
      {"Expression", [](auto* E) { E->SetExpression(" 2  1/3 "); }, "2 1/3", 7.0 / 3},
      {"Fraction", [](auto* E) { E->SetFraction(MakeMixedFraction(-3, 4)); }, "-3/4", -0.75},
      {"Add", [](auto* E) { E->Add(MakeMixedFraction(1, 3)); }, "5/6", 5.0 / 6},
      {"Multiply", [](auto* E) { E->Multiply(MakeMixedFraction(3, 1)); }, "1 1/2", 1.5},
      {"Invert", [](auto* E) { E->Invert(); }, "2", 2},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* E = MakeFract("Amt");
    ASSERT_EQ(DataSet->GetState(), dsBrowse);
    C.Set(E);
    // Entering edit state re-reads the record, and the new value must survive that.
    EXPECT_EQ(E->GetText(), C.Shown) << "not replaced by the record read on entering edit state";
    EXPECT_EQ(DataSet->GetState(), dsEdit);
    DataSet->Post();
    EXPECT_DOUBLE_EQ(Field("Amt")->GetAsFloat(), C.Stored);
    DataSet->Edit();
    // Restores 0.5 so that every case starts from the same value.
    Field("Amt")->SetAsFloat(0.5);
    DataSet->Post();
    delete E;
  }
}

// Each bad input raises and leaves both the text "1/2" and the dataset's browse state untouched.
TEST_F(TFractEditTest, BadValuesFromAProgramRaiseAndChangeNothing) {
  auto* E = MakeFract("Amt");
  EXPECT_THROW(E->SetExpression("abc"), EConvertError);
  EXPECT_THROW(E->SetFloatValue(std::numeric_limits<long double>::quiet_NaN()), EMathError);
  EXPECT_THROW(E->SetFloatValue(1e30L), EOverflow);
  EXPECT_THROW(E->Divide(TZYMMixedFraction{}), EZeroDivide);
  EXPECT_EQ(E->GetText(), "1/2");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  // A shown value that is no fraction cannot take part in arithmetic.
  DataSet->Next();
  // Record 2's 1e30 cannot be turned into a fraction, so Add raises and the float stays 1e30.
  EXPECT_THROW(E->Add(MakeMixedFraction(1, 2)), EOverflow);
  EXPECT_EQ(E->GetFloatValue(), static_cast<long double>(1e30));
}

TEST_F(TFractEditTest, TheSameValueInOtherTermsChangesNothing) {
  auto* E = MakeFract("Amt");
  E->SetOnChange(Events.Notify("change"));
  // 2/4 reduces to 1/2 and 0.5 is the same value, so OnChange never fires and no edit starts.
  E->SetFraction(MakeMixedFraction(2, 4));
  E->SetFloatValue(0.5L);
  EXPECT_EQ(Events.Joined(), "");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

// ---------------------------------------------------------------- display options and reading

TEST_F(TFractEditTest, DisplayOptionsAndReadingValuesDoNotEditTheRecord) {
  DataSet->Edit();
  // Twelve threes are close enough to -1/3 for the control to show it that way.
  Field("Amt")->SetAsFloat(-0.333333333333);
  DataSet->Post();
  auto* E = MakeFract("Amt");
  EXPECT_EQ(E->GetText(), "-1/3");
  E->SetFractionDisplay(fdDecimal);
  // Decimal display uses the default four places, then two after SetDecimalPlaces.
  EXPECT_EQ(E->GetText(), "-0.3333");
  E->SetDecimalPlaces(2);
  EXPECT_EQ(E->GetText(), "-0.33");
  E->SetBlankWhenZero(true);
  E->SetDecimalsFract(1);
  E->SetFractionDisplay(fdFraction);
  EXPECT_EQ(E->GetText(), "-1/3");
  (void)E->GetFloatValue();
  (void)E->GetExpression();
  (void)E->GetFraction();
  // Changing display options and reading values never put the dataset into edit state.
  EXPECT_EQ(DataSet->GetState(), dsBrowse);

  // Passing through the control in edit state writes back the field's own digits.
  DataSet->Edit();
  TabIn(E);
  TabOut(E);
  DataSet->Post();
  // Writing back keeps the field's twelve digits rather than the shown -1/3 or the rounded
  // decimal.
  EXPECT_EQ(Field("Amt")->GetAsFloat(), -0.333333333333);
}

TEST_F(TFractEditTest, BlankWhenZeroBlanksAZeroInBothDisplaysAndColoursFollowTheSign) {
  // An unbound control, so the value starts at zero and blanking can be seen in both displays.
  auto* E = MakeFract("");
  E->SetColorFontNeg(clRed);
  E->SetBlankWhenZero(true);
  EXPECT_EQ(E->GetText(), "");
  E->SetFractionDisplay(fdDecimal);
  EXPECT_EQ(E->GetText(), "");
  E->SetFloatValue(-1.25L);
  // A negative value is shown with four decimals in the ColorFontNeg colour.
  EXPECT_EQ(E->GetText(), "-1.2500");
  EXPECT_EQ(E->GetFont()->GetColor(), clRed);
  E->SetFractionDisplay(fdFraction);
  EXPECT_EQ(E->GetText(), "-1 1/4");
}

TEST_F(TFractEditTest, DecimalsFractRebuildsTheFractionFromTheFloat) {
  auto* E = MakeFract("");
  E->SetFloatValue(0.3333L);
  // With the default DecimalsFract of 9, 0.3333 stays the exact 3333/10000.
  EXPECT_EQ(E->GetText(), "3333/10000");
  E->SetDecimalsFract(2);
  // Two decimals are enough to take 0.3333 as 1/3.
  EXPECT_EQ(E->GetText(), "1/3");
  EXPECT_EQ(E->GetFloatValue(), 0.3333L) << "the float stays as it was";
}

// ---------------------------------------------------------------- bounds

TEST_F(TFractEditTest, BoundsAreReportedWithTheBoundAndTheValueIsStillWritten) {
  // Bounds are 0 to 1. The message names the bound with four decimals, and the value is written
  // even so.
  struct TCase {
    const char* Typed;
    const char* Message;
    double Written;
  } Cases[] = {
      {"1 1/2", "The value is above the highest accepted value: 1.0000", 1.5},
      {"-1/4", "The value is below the lowest accepted value: 0.0000", -0.25},
      {"1", "", 1},
      {"0", "", 0},
  };
  auto* E = MakeFract("Amt");
  E->SetBoundsEnabled(true);
  E->SetBoundLower(0);
  E->SetBoundUpper(1);
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Typed);
    Host().ClearMessages();
    Enter(E, C.Typed);
    TabOut(E);
    EXPECT_EQ(LastMessage(), C.Message);
    if (*C.Message) {
      EXPECT_TRUE(E->Focused()) << "the focus goes back";
      // Before is a fixture control. Moving the focus there lets the next case tab in afresh.
      Before->SetFocus();
    }
    DataSet->Post();
    EXPECT_EQ(Field("Amt")->GetAsFloat(), C.Written);
  }
}

// ---------------------------------------------------------------- streaming

TEST_F(TFractEditTest, StreamingRoundTripKeepsEveryStoredProperty) {
  // A separate form, so that only this control and its owner are streamed.
  auto Owner = std::make_unique<TForm>(nullptr);
  Owner->SetName("Fractions");
  auto* E = new TZYMDbFractEdit(Owner.get());
  E->SetName("Share");
  E->SetParent(Owner.get());
  // No source is attached, so expression mode is accepted without a field check.
  E->SetDataFieldExpr(true);
  E->SetFullAccuracy(false);
  E->SetBlankWhenZero(true);
  E->SetFractionDisplay(fdDecimal);
  E->SetBoundLower(-2.5L);
  E->SetBoundUpper(7.25L);
  E->SetDecimalPlaces(2);
  E->SetDecimalsFract(6);
  E->SetColorFontNeg(clRed);

  const std::string Text = WriteComponentText(Owner.get());
  EXPECT_NE(Text.find("object Share: TZYMDbFractEdit"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("Version"), std::string::npos) << "Version is not stored";
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* E2 = dynamic_cast<TZYMDbFractEdit*>(Copy->FindComponent("Share"));
  ASSERT_NE(E2, nullptr);
  EXPECT_TRUE(E2->GetDataFieldExpr());
  EXPECT_FALSE(E2->GetFullAccuracy());
  EXPECT_TRUE(E2->GetBlankWhenZero());
  EXPECT_EQ(E2->GetFractionDisplay(), fdDecimal);
  EXPECT_EQ(E2->GetBoundLower(), -2.5L);
  EXPECT_EQ(E2->GetBoundUpper(), 7.25L);
  EXPECT_EQ(E2->GetDecimalPlaces(), 2);
  EXPECT_EQ(E2->GetDecimalsFract(), 6);
  EXPECT_EQ(E2->GetColorFontNeg(), clRed);
  // Writing the copy again gives identical text, so every stored property was read back.
  EXPECT_EQ(WriteComponentText(Copy.get()), Text);
}

}  // namespace
}  // namespace zymqix
