/*
 * Tests the calculator at three levels: its key logic alone, its window driven by simulated keys
 * and clicks, and the pop-up calls DisplayCalc and DisplayCalcPos with the host playing the user.
 * Keys turns a string into presses, and a parameter table checks the display and value after each
 * sequence. Error tests cover division by zero, overflow and start values that are no number. The
 * pop-up tests replace Host().CalculatorPopup with a lambda that reads the request and the shown
 * form, then answers. The last test checks the two button glyphs.
 */
#include "rt/ZYMQIXCalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rt/ZYMQIXPackage.h"
#include "vcl/controls/Simulate.h"
#include "vcl/core/Host.h"
#include "vcl/core/SysUtils.h"

using namespace vcl;
using namespace zymqix;

namespace {

/// Presses keys as written: the printable keys as the keyboard gives them,
/// and letters for the keys without a character of their own: n (change
/// sign), E (CE), b (backspace), L R S P Q (memory clear, recall, store,
/// add, subtract). Answers False when any key was refused.
bool Keys(TZYMCalculator& C, const std::string& Text) {
  // Once a key is refused, All stays false, but the loop goes on, so the keys after a refusal are
  // still pressed.
  bool All = true;
  for (char Ch : Text) {
    bool Taken = true;
    switch (Ch) {
      case 'n': Taken = C.Press(TZYMCalcKey::Sign); break;
      case 'E': Taken = C.Press(TZYMCalcKey::ClearEntry); break;
      case 'b': Taken = C.Press(TZYMCalcKey::Backspace); break;
      case 'L': Taken = C.Press(TZYMCalcKey::MemClear); break;
      case 'R': Taken = C.Press(TZYMCalcKey::MemRecall); break;
      case 'S': Taken = C.Press(TZYMCalcKey::MemStore); break;
      case 'P': Taken = C.Press(TZYMCalcKey::MemAdd); break;
      case 'Q': Taken = C.Press(TZYMCalcKey::MemSubtract); break;
      // Digits, operators, the separator, '=', '%' and 'C' all go through PressChar, which answers
      // whether the calculator took the key.
      default: Taken = C.PressChar(Ch); break;
    }
    All = Taken && All;
  }
  return All;
}

// Start and Decimals build the calculator and Keys are pressed on it. Display and Value are what
// it must then show and answer. AllTaken is false for rows where some key is refused.
struct TCalcCase {
  const char* Name;
  Extended Start;
  Byte Decimals;
  const char* Keys;
  const char* Display;
  Extended Value;
  bool AllTaken = true;
};

class CalculatorByKeys : public ::testing::TestWithParam<TCalcCase> {
protected:
  // Resets the format settings so that '.' in Keys and Display is the decimal separator.
  void SetUp() override { ResetFormatSettings(); }
};

}  // namespace

TEST_P(CalculatorByKeys, ShowsAndAnswersWhatAPocketCalculatorWould) {
  const TCalcCase& P = GetParam();
  TZYMCalculator C(P.Start, P.Decimals);
  EXPECT_EQ(Keys(C, P.Keys), P.AllTaken);
  EXPECT_EQ(C.GetDisplay(), P.Display);
  // Compared exactly, so rows such as 10/3*3 expect 9.99: the rounded 3.33 shown after '*' is what
  // gets multiplied.
  EXPECT_EQ(C.GetValue(), P.Value);
  EXPECT_FALSE(C.GetError());
}

// Traces: "100-40/3*2=" goes 60, 20, 40. "200+10%" takes 10% of 200 as 20, then adds it to give
// 220, while "50*10%" multiplies by 0.1 to give 5. "2+3==" repeats +3 to give 8. "5S2P1QR" stores
// 5, adds 2, subtracts 1 and recalls 6. In the last row the nineteenth digit is refused, so 18
// digits are shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculatorByKeys,
    ::testing::Values(
        // Each operator finishes the one before it: no precedence of * over +.
        TCalcCase{"ChainLeftToRight", 0, 2, "12+7*2=", "38.00", 38},
        TCalcCase{"ChainOfFour", 0, 2, "100-40/3*2=", "40.00", 40},
        TCalcCase{"FirstDigitReplacesTheStartValue", 99, 2, "12+7*2=", "38.00", 38},
        TCalcCase{"OperatorTakesTheStartValue", 99.5L, 2, "+1=", "100.50", 100.5L},
        TCalcCase{"SecondOperatorReplacesTheFirst", 0, 2, "6+*3=", "18.00", 18},
        TCalcCase{"EqualsRepeatsTheLastOperation", 0, 2, "2+3==", "8.00", 8},
        TCalcCase{"MissingOperandIsTheShownValue", 0, 2, "5*=", "25.00", 25},
        TCalcCase{"NegativeResult", 0, 2, "5-8=", "-3.00", -3},
        TCalcCase{"ResultRoundedToTheDecimals", 0, 2, "10/3=", "3.33", 3.33L},
        TCalcCase{"TheShownValueIsTheOneWorkedWith", 0, 2, "10/3*3=", "9.99", 9.99L},
        TCalcCase{"FourDecimals", 0, 4, "1/8=", "0.1250", 0.125L},
        TCalcCase{"NoDecimalsRoundsHalfAway", 0, 0, "7/2=", "4", 4},
        TCalcCase{"PointRefusedWithoutDecimals", 0, 0, "1.5", "15", 15, false},
        TCalcCase{"NoMorePlacesThanDecimals", 0, 2, "1.234", "1.23", 1.23L, false},
        TCalcCase{"EntryShownAsTyped", 0, 2, "0.50", "0.50", 0.5L},
        TCalcCase{"PercentOfTheTotalUnderPlus", 0, 2, "200+10%=", "220.00", 220},
        TCalcCase{"PercentOfTheTotalUnderMinus", 0, 2, "80-25%=", "60.00", 60},
        TCalcCase{"PercentAsAHundredthUnderTimes", 0, 2, "50*10%=", "5.00", 5},
        TCalcCase{"SignOfTheEntry", 0, 2, "5n+3=", "-2.00", -2},
        TCalcCase{"SignOfAResult", 0, 2, "2+3=n", "-5.00", -5},
        TCalcCase{"SignTwiceIsNone", 0, 2, "7nn", "7", 7},
        TCalcCase{"ClearEntryKeepsThePendingOperation", 0, 2, "5+3E2=", "7.00", 7},
        TCalcCase{"ClearForgetsEverything", 0, 2, "5+3C2=", "2.00", 2},
        TCalcCase{"Backspace", 0, 2, "123bb", "1", 1},
        TCalcCase{"BackspaceOnAResultRefused", 0, 2, "2+3=b", "5.00", 5, false},
        TCalcCase{"MemoryStoreAndRecall", 0, 2, "5S3+R=", "8.00", 8},
        TCalcCase{"MemoryAddAndSubtract", 0, 2, "5S2P1QR", "6.00", 6},
        TCalcCase{"MemoryClearedRecallsZero", 0, 2, "5SLR", "0.00", 0},
        TCalcCase{"MemoryKeptByClear", 0, 2, "4SC1+R=", "5.00", 5},
        TCalcCase{"TooManyDigitsRefused", 0, 0, "1234567890123456789", "123456789012345678", 123456789012345678.0L,
                  false}),
    [](const ::testing::TestParamInfo<TCalcCase>& I) { return std::string(I.param.Name); });

// "7/0=" puts the calculator in error, and only Clear gets it out. Digits, operators and memory
// keys are refused meanwhile, and the memory stays empty.
TEST(CalculatorErrors, DivisionByZeroShowsErrorAnswersNoValueAndTakesOnlyClear) {
  TZYMCalculator C(0, 2);
  Keys(C, "7/0=");
  EXPECT_TRUE(C.GetError());
  EXPECT_EQ(C.GetDisplay(), "Error");
  EXPECT_EQ(C.GetValue(), 0);
  EXPECT_FALSE(Keys(C, "5")) << "a digit is refused";
  EXPECT_FALSE(Keys(C, "+")) << "an operator is refused";
  EXPECT_FALSE(Keys(C, "S")) << "the memory takes no error";
  EXPECT_FALSE(C.GetHasMemory());
  EXPECT_TRUE(Keys(C, "C"));
  EXPECT_FALSE(C.GetError());
  EXPECT_TRUE(Keys(C, "2+2="));
  EXPECT_EQ(C.GetValue(), 4);
}

TEST(CalculatorErrors, ClearEntryAlsoLeavesTheErrorState) {
  TZYMCalculator C(0, 2);
  Keys(C, "1/0*");
  ASSERT_TRUE(C.GetError()) << "the division is finished by the next operator";
  // ClearEntry leaves the error as Clear does, and the display returns to zero at two decimals.
  EXPECT_TRUE(Keys(C, "E"));
  EXPECT_FALSE(C.GetError());
  EXPECT_EQ(C.GetDisplay(), "0.00");
}

TEST(CalculatorErrors, AResultTooLargeToHoldIsAnErrorNotInfinity) {
  // "*=" multiplies the start value by itself, since the missing operand is the shown value. The
  // resulting 1e6000 must count as an error and answer 0, not infinity.
  TZYMCalculator C(1e3000L, 0);
  Keys(C, "*=");
  EXPECT_TRUE(C.GetError());
  EXPECT_EQ(C.GetValue(), 0);
}

TEST(CalculatorErrors, AStartValueThatIsNoNumberStartsFromZero) {
  // NaN and infinity both give 0 as the start, so "+3=" gives 3.
  for (Extended Bad : {std::numeric_limits<Extended>::quiet_NaN(), std::numeric_limits<Extended>::infinity()}) {
    TZYMCalculator C(Bad, 2);
    EXPECT_EQ(C.GetValue(), 0);
    Keys(C, "+3=");
    EXPECT_EQ(C.GetValue(), 3);
  }
}

TEST(CalculatorDisplay, UsesTheLocaleDecimalSeparator) {
  ResetFormatSettings();
  // The comma is now the separator, so ',' in Keys types the decimal point and the display uses
  // ',' too.
  FormatSettings.DecimalSeparator = ',';
  TZYMCalculator C(0, 2);
  EXPECT_TRUE(Keys(C, "1,5"));
  EXPECT_EQ(C.GetDisplay(), "1,5");
  Keys(C, "*2=");
  EXPECT_EQ(C.GetDisplay(), "3,00");
  // Puts the global settings back for later tests. EXPECT failures do not return early, so this
  // reset still runs when one of them fails.
  ResetFormatSettings();
}

TEST(CalculatorDisplay, DecimalsBeyondWhatTheValueHoldsAreCapped) {
  // 200 decimals are asked for, and the calculator keeps only MaxDecimals.
  TZYMCalculator C(0, 200);
  EXPECT_EQ(C.GetDecimals(), TZYMCalculator::MaxDecimals);
}

// ---------------------------------------------------------------- window

namespace {

class CalcFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterRtClasses();
    ResetFormatSettings();
    // The form is started at 0 with two decimals and shown before each test.
    Form = std::make_unique<TZYMCalcForm>(nullptr);
    Form->Start(0, 2);
    Form->Show();
  }
  // Declared before Form, so Form is destroyed first, while the host scope still stands.
  THostScope Scope;
  std::unique_ptr<TZYMCalcForm> Form;
};

}  // namespace

TEST_F(CalcFormTest, TypedKeysReachTheCalculatorAndEnterAccepts) {
  SimulateType(Form.get(), "12+7*2");
  // The display holds the entry "2" until Enter finishes 12+7 then *2, which gives 38.
  EXPECT_EQ(Form->GetDisplayText(), "2");
  SimulateKey(Form.get(), VK_RETURN);
  EXPECT_EQ(Form->GetResult(), TZYMCalcForm::TResult::Accepted);
  EXPECT_EQ(Form->Calculator().GetValue(), 38) << "Enter finishes the pending operation";
  EXPECT_FALSE(Form->GetVisible());
}

TEST_F(CalcFormTest, EscapeCancels) {
  SimulateType(Form.get(), "5");
  SimulateKey(Form.get(), VK_ESCAPE);
  EXPECT_EQ(Form->GetResult(), TZYMCalcForm::TResult::Cancelled);
  EXPECT_FALSE(Form->GetVisible());
}

TEST_F(CalcFormTest, ClickedButtonsWorkAsKeys) {
  // 9*3= shows 27, Sign makes it -27, MemStore keeps it, Clear empties the display, and MemRecall
  // brings back -27.00.
  for (TZYMCalcKey K : {TZYMCalcKey::D9, TZYMCalcKey::Multiply, TZYMCalcKey::D3, TZYMCalcKey::Equals,
                        TZYMCalcKey::Sign, TZYMCalcKey::MemStore, TZYMCalcKey::Clear, TZYMCalcKey::MemRecall})
    SimulateClick(Form->KeyButton(K));
  EXPECT_EQ(Form->GetDisplayText(), "-27.00");
  SimulateClick(Form->OkButton());
  EXPECT_EQ(Form->GetResult(), TZYMCalcForm::TResult::Accepted);
  EXPECT_EQ(Form->Calculator().GetValue(), -27);
}

TEST_F(CalcFormTest, KeysWithoutACharacter) {
  SimulateType(Form.get(), "123");
  SimulateKey(Form.get(), VK_BACK);
  SimulateKey(Form.get(), VK_F9);
  // Backspace leaves 12 and F9 changes its sign.
  EXPECT_EQ(Form->GetDisplayText(), "-12");
  SimulateKey(Form.get(), 'M', TShiftState{ssCtrl});
  SimulateKey(Form.get(), VK_DELETE);
  EXPECT_EQ(Form->GetDisplayText(), "0");
  SimulateKey(Form.get(), 'P', TShiftState{ssCtrl});
  SimulateKey(Form.get(), 'R', TShiftState{ssCtrl});
  // Delete showed "0", yet the Ctrl keys end by recalling -12.00 from memory.
  EXPECT_EQ(Form->GetDisplayText(), "-12.00");
  EXPECT_EQ(Form->GetResult(), TZYMCalcForm::TResult::None) << "Ctrl+M is a memory key, not Enter";
}

TEST_F(CalcFormTest, RefusedKeysBeepAndChangeNothing) {
  SimulateType(Form.get(), "1.23");
  const int Beeps = Host().BeepCount();
  SimulateType(Form.get(), "4x");
  // With both places of "1.23" used, '4' is refused as a third place and 'x' is no key, so there
  // are two beeps and nothing changes.
  EXPECT_EQ(Host().BeepCount(), Beeps + 2);
  EXPECT_EQ(Form->GetDisplayText(), "1.23");
}

TEST_F(CalcFormTest, AcceptingTheErrorStateIsRefused) {
  SimulateType(Form.get(), "1/0");
  // Enter finishes 1/0 into the error, and accepting the error is refused: no result, the window
  // stays and the host beeps.
  SimulateKey(Form.get(), VK_RETURN);
  EXPECT_EQ(Form->GetDisplayText(), "Error");
  EXPECT_EQ(Form->GetResult(), TZYMCalcForm::TResult::None);
  EXPECT_TRUE(Form->GetVisible());
  EXPECT_GE(Host().BeepCount(), 1);
  // A lower-case 'c' clears, and 4 then Enter accepts 4.
  SimulateType(Form.get(), "c4");
  SimulateKey(Form.get(), VK_RETURN);
  EXPECT_EQ(Form->GetResult(), TZYMCalcForm::TResult::Accepted);
  EXPECT_EQ(Form->Calculator().GetValue(), 4);
}

// ---------------------------------------------------------------- pop-up calls

namespace {

class DisplayCalcTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterRtClasses();
    ResetFormatSettings();
  }
  /// A user who types Keys into the shown calculator, then presses Final.
  void UserTypes(const std::string& Keys, Word Final) {
    // Keys and Final are captured by value because the lambda outlives this call. The request and
    // the form's state are recorded before any key is pressed. It answers true only when Final is
    // Enter, and false when the window is not a calculator form.
    Host().CalculatorPopup = [this, Keys, Final](TCalculatorRequest& R) {
      Seen = R;
      auto* F = dynamic_cast<TZYMCalcForm*>(R.Window);
      if (!F) return false;
      SeenCaption = F->GetCaption();
      SeenStartText = F->GetDisplayText();
      SeenLeft = F->GetLeft();
      SeenTop = F->GetTop();
      F->Show();
      SimulateType(F, Keys);
      SimulateKey(F, Final);
      return Final == VK_RETURN;
    };
  }
  THostScope Scope;
  TCalculatorRequest Seen;
  std::string SeenCaption, SeenStartText;
  int SeenLeft = -1, SeenTop = -1;
};

}  // namespace

TEST_F(DisplayCalcTest, AcceptedResultReachesTheCaller) {
  UserTypes("12+7*2", VK_RETURN);
  Extended V = 5;
  EXPECT_TRUE(DisplayCalc("Sum", V, 2));
  EXPECT_EQ(V, 38);
  EXPECT_EQ(Seen.Title, "Sum");
  EXPECT_EQ(SeenCaption, "Sum");
  EXPECT_EQ(SeenStartText, "5.00") << "the calculator starts from the value";
  EXPECT_EQ(Seen.Value, 5);
  EXPECT_EQ(Seen.Decimals, 2);
  EXPECT_TRUE(Seen.Centered);
  // Centred on the screen the host reports, taken here as 1024 by 768 wide and high.
  EXPECT_EQ(SeenLeft, (1024 - TZYMCalcForm::FormWidth) / 2);
  EXPECT_EQ(SeenTop, (768 - TZYMCalcForm::FormHeight) / 2);
}

TEST_F(DisplayCalcTest, CancelLeavesTheValue) {
  UserTypes("999", VK_ESCAPE);
  Extended V = 5;
  EXPECT_FALSE(DisplayCalc("Sum", V, 2));
  EXPECT_EQ(V, 5);
}

TEST_F(DisplayCalcTest, PosPlacesTheWindowWhereAsked) {
  UserTypes("+1", VK_RETURN);
  Extended V = 1.5L;
  // 1.5 plus 1 at four decimals gives 2.5, placed at 30,400 rather than centred.
  EXPECT_TRUE(DisplayCalcPos("Add", V, 30, 400, 4));
  EXPECT_EQ(V, 2.5L);
  EXPECT_FALSE(Seen.Centered);
  EXPECT_EQ(Seen.X, 30);
  EXPECT_EQ(Seen.Y, 400);
  EXPECT_EQ(Seen.Decimals, 4);
  EXPECT_EQ(SeenLeft, 30);
  EXPECT_EQ(SeenTop, 400);
}

// The host says yes and writes 7 into the request, but the shown form was cancelled with Escape,
// so DisplayCalc answers false and V keeps 1.
TEST_F(DisplayCalcTest, TheUsersCancelWinsOverAHostThatSaysYes) {
  Host().CalculatorPopup = [](TCalculatorRequest& R) {
    auto* F = dynamic_cast<TZYMCalcForm*>(R.Window);
    F->Show();
    SimulateType(F, "7");
    SimulateKey(F, VK_ESCAPE);
    R.Value = 7;
    return true;
  };
  Extended V = 1;
  EXPECT_FALSE(DisplayCalc("T", V, 2));
  EXPECT_EQ(V, 1);
}

TEST_F(DisplayCalcTest, AHostWithoutAWindowAnswersThroughTheRequest) {
  // Shows no window and answers only through R.Value: 21 doubled to 42 reaches V.
  Host().CalculatorPopup = [](TCalculatorRequest& R) {
    R.Value = R.Value * 2;
    return true;
  };
  Extended V = 21;
  EXPECT_TRUE(DisplayCalc("T", V, 2));
  EXPECT_EQ(V, 42);
}

TEST_F(DisplayCalcTest, AnAnswerThatIsNoFiniteNumberIsRefused) {
  for (Extended Bad : {std::numeric_limits<Extended>::quiet_NaN(), std::numeric_limits<Extended>::infinity()}) {
    // An answer of NaN or infinity makes DisplayCalc answer false and leaves V at 3.
    Host().CalculatorPopup = [Bad](TCalculatorRequest& R) {
      R.Value = Bad;
      return true;
    };
    Extended V = 3;
    EXPECT_FALSE(DisplayCalc("T", V, 2));
    EXPECT_EQ(V, 3);
  }
}

// No CalculatorPopup is set, so DisplayCalc gets no answer and V is unchanged.
TEST_F(DisplayCalcTest, TheDefaultHostCancels) {
  Extended V = 3;
  EXPECT_FALSE(DisplayCalc("T", V, 2));
  EXPECT_EQ(V, 3);
}

TEST_F(DisplayCalcTest, TheWindowIsGoneWhenTheHostRaises) {
  Host().CalculatorPopup = [](TCalculatorRequest& R) -> bool {
    dynamic_cast<TZYMCalcForm*>(R.Window)->Show();
    // The host's exception passes out of DisplayCalc, and the form count returning to its earlier
    // value shows the window was freed.
    throw Exception("host failed");
  };
  const int Forms = Screen()->GetFormCount();
  Extended V = 3;
  EXPECT_THROW(DisplayCalc("T", V, 2), Exception);
  EXPECT_EQ(V, 3);
  EXPECT_EQ(Screen()->GetFormCount(), Forms);
}

// ---------------------------------------------------------------- glyphs

TEST(CalcGlyphs, TwoDistinctTransparentGlyphs) {
  TBitmap A, B;
  LoadCalc1Btn(&A);
  LoadCalc2Btn(&B);
  ASSERT_EQ(A.GetWidth(), CalcGlyphSize);
  ASSERT_EQ(B.GetHeight(), CalcGlyphSize);
  EXPECT_TRUE(A.GetTransparent());
  EXPECT_TRUE(B.GetTransparent());
  // Differ counts pixels where the two glyphs differ, and Inked counts the non-white pixels of the
  // first glyph.
  int Differ = 0, Inked = 0;
  for (int Y = 0; Y < CalcGlyphSize; ++Y)
    for (int X = 0; X < CalcGlyphSize; ++X) {
      Differ += A.GetCanvas()->GetPixel(X, Y) != B.GetCanvas()->GetPixel(X, Y);
      Inked += A.GetCanvas()->GetPixel(X, Y) != static_cast<COLORREF>(ColorToRGB(clWhite));
    }
  EXPECT_GT(Differ, 10);
  EXPECT_GT(Inked, 10);
}
