// The typed-value edit base: the text cache, conversion on every change and on
// leaving, the exit sequence, the bounds protocol, the font colours and the
// field-type guard, through a small float edit written the way the typed
// descendants are.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "db_rt/ZYMQIXDbEdit.h"
#include "db_rt/ZYMQIX_RS_DB.h"
#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXMsg.h"
#include "rt/ZYMQIXNumConv.h"
#include "tests/db_rt/DbEditFixture.h"

namespace zymqix {
namespace {

using namespace vcl;
using test::TDbEditFixture;

/// A float edit as the numeric edits are built: value read from and written to
/// a float field, two decimals shown, strict parsing only while leaving.
class TTestFloatEdit : public TZYMDbBaseEdit {
public:
  // Calls DisplayText from the constructor so that the cache holds the formatted Value from the
  // start. Inside this constructor the object's dynamic type is TTestFloatEdit, so the virtual
  // call reaches the override below and not the base one.
  explicit TTestFloatEdit(TComponent* AOwner) : TZYMDbBaseEdit(AOwner) { DisplayText(); }

  void SetDataField(const std::string& Value) override {
    // Takes the name only if the field is a float field.
    // GuardRefusesAFieldOfTheWrongTypeOnAnOpenDataset expects an EInvalidFieldType carrying
    // rsFloatOnly on an open dataset, with the previous field still bound.
    SetCheckedDataField(Value, &TZYMDbBaseEdit::IsFloatField, rsFloatOnly);
  }
  using TZYMDbBaseEdit::SetYearValidation;
  /// A display option: the value shown again with Value decimals.
  void SetDecimals(int Value) {
    // Stores the new width before the refresh, because the redisplay reads Decimals through
    // DisplayText.
    Decimals = Value;
    // Redisplays through the value rule instead of writing the text directly.
    // AValueShownAgainIsNoEditOfABrowsedRecord expects this to leave the record browsed and the
    // link unmodified.
    detail::TZYMValueRule::Refresh(*this);
  }
  // Reads the cache as it stands. GetStrValue is different:
  // WritingTheCachedTextDoesNothingEvenWhenTheShownTextDiffers shows that it first brings the
  // cache in line with the window text.
  const std::string& CachedText() const { return GetCachedStrValue(); }

  // The value the typed edit works on. Convert2Value fills it from the text, DataChange fills it
  // from the field, and UpdateData writes it back. The field therefore receives this number and
  // never the shown text.
  Extended Value = 0;
  // Both bounds start at 0, so enabling bounds alone reports any value other than 0.
  Extended BoundLower = 0, BoundUpper = 0;
  // These counters let the tests see the exit sequence. Conversions counts each non-null
  // Convert2Value. ExitConversions counts those made under the strict exit flag. BoundsChecks
  // counts every DoBoundsValidation call, whether or not bounds are enabled.
  int Conversions = 0, ExitConversions = 0, BoundsChecks = 0;
  int Decimals = 2;

protected:
  // Gives detail::TZYMValueRule::Refresh, called from SetDecimals, access to the protected
  // overrides.
  friend struct detail::TZYMValueRule;

  // Runs the same float-only check when the link becomes active. This is how a name accepted on a
  // closed dataset is refused when the dataset opens.
  void ActiveChange() override { CheckActiveFieldType(&TZYMDbBaseEdit::IsFloatField, rsFloatOnly); }
  void Convert2Value() override {
    // A null control has nothing to parse, so Value keeps its last number.
    if (FIsNull) return;
    ++Conversions;
    if (ExitConverting()) ++ExitConversions;
    Extended V = 0;
    // A parse that succeeds replaces Value. A failure outside the exit keeps the last good number.
    // For example, typing "3" then "x" leaves Value at 3.
    if (TryStr2Float(GetStrValue(), V)) {
      Value = V;
      return;
    }
    // Only the strict parse on leaving refuses bad text. The message quotes the text, as in "'1x'
    // is not a number".
    if (ExitConverting()) throw EConvertError("'" + GetStrValue() + "' is not a number");
  }
  void DisplayText() override {
    // A null control lets the base class show the null text, or a blank when BlankWhenNull is set.
    if (FIsNull) {
      TZYMDbBaseEdit::DisplayText();
      return;
    }
    // Shows the canonical form, for example 12.5 with two decimals as "12.50".
    SetStrValue(Float2EStr(Value, Decimals));
  }
  void DataChange() override {
    // With no field bound, a designing control shows its own name and a running one shows nothing.
    if (!GetField()) {
      SetStrValue(IsDesigning() ? GetName() : std::string());
      return;
    }
    // The null state is set before Value, so DisplayText below takes the right branch.
    SetNull(GetField()->IsNull());
    // A null field resets Value to 0, so no number from an earlier record survives.
    Value = FIsNull ? 0 : GetField()->GetAsFloat();
    DisplayText();
  }
  // Writes Value rather than the text. This is why a failed exit conversion still writes the last
  // number converted while typing.
  void UpdateData() override { GetField()->SetAsFloat(static_cast<double>(Value)); }
  void DoBoundsValidation() override {
    // The count comes before the enabled check. YearValidationTriggersTheBoundsCheck can then see
    // the call even though nothing is compared.
    ++BoundsChecks;
    if (!GetBoundsEnabled()) return;
    // Stores kind 0, 1 or 2 for ReportBoundsError to act on. The base protocol uses 0 for within
    // the bounds, 1 for below the lower bound and 2 for above the upper bound.
    SetBoundsErrorKind(Value, BoundLower, BoundUpper);
    // Both bounds are formatted with two decimals. An upper bound of 10 appears in the message as
    // "10.00".
    ReportBoundsError(BoundsErrorText(Float2EStr(BoundLower, 2), Float2EStr(BoundUpper, 2)));
  }
};

class TDbBaseEditTest : public TDbEditFixture {
protected:
  /// A float edit on Price, with the dataset in edit state as after the user's first keystroke.
  TTestFloatEdit* MakePrice() {
    // Creates the edit bound to the fixture's Price field. The first record's price shows as
    // "2.50".
    auto* E = MakeEdit<TTestFloatEdit>("Price");
    // Records each OnExit as "exit", so the tests can count exits and see their order.
    E->SetOnExit(Events.Notify("exit"));
    return E;
  }
  /// Tab in, select everything and type Text.
  void Enter(TWinControl* E, const std::string& Text) {
    TabIn(E);
    // Selects all the text first, so the typed text replaces it. For example, "2.50" becomes
    // "12.5" rather than "2.5012.5".
    static_cast<TCustomEdit*>(E)->SelectAll();
    Type(E, Text);
  }
  double Price() const { return Field("Price")->GetAsFloat(); }
};

// ---------------------------------------------------------------- construction and the text cache

TEST_F(TDbBaseEditTest, FreshControlIsConvertedEightyOneWideWithWindowTextFonts) {
  // Sets the globals before creation, to show that the constructor does not read them.
  ZYMNegFontColor = clRed;
  ZYMPosFontColor = clBlue;
  TZYMDbBaseEdit E(nullptr);
  EXPECT_TRUE(E.GetConvertOK());
  EXPECT_EQ(E.GetWidth(), 81);
  EXPECT_EQ(E.GetColorFontNeg(), clWindowText);
  EXPECT_EQ(E.GetColorFontPos(), clWindowText);
  EXPECT_FALSE(E.GetBoundsEnabled());
  EXPECT_FALSE(E.GetIgnoreConvertError());
  EXPECT_EQ(E.GetStrValue(), "");

  // Turning the defaults off and then on is what copies the global font colours into the control.
  E.SetColor_Defaults(false);
  E.SetColor_Defaults(true);
  EXPECT_EQ(E.GetColorFontNeg(), clRed) << "only a later SetColors2Defaults takes them from the globals";
  EXPECT_EQ(E.GetColorFontPos(), clBlue);
  // Writing a single font colour switches the defaults flag off. The next lines show this holds
  // for either colour.
  E.SetColorFontNeg(clMaroon);
  EXPECT_FALSE(E.GetColor_Defaults());
  EXPECT_EQ(E.GetColorFontNeg(), clMaroon);
  E.SetColor_Defaults(true);
  E.SetColorFontPos(clNavy);
  EXPECT_FALSE(E.GetColor_Defaults());
}

TEST_F(TDbBaseEditTest, WritingTheCachedTextDoesNothingEvenWhenTheShownTextDiffers) {
  TZYMDbBaseEdit E(nullptr);
  // The cache and the window are both empty here, so writing "abc" differs from the cache and is
  // shown.
  E.SetStrValue("abc");
  EXPECT_EQ(E.GetText(), "abc");
  // SetText changes only the window, so the cache still holds "abc".
  E.SetText("xyz");
  // The written text equals the stale cache, so nothing is written and "xyz" stays.
  E.SetStrValue("abc");
  EXPECT_EQ(E.GetText(), "xyz");
  EXPECT_EQ(E.GetStrValue(), "xyz") << "reading brings the cache in line";
  // Once the read has synchronised the cache, "abc" differs from it again and is shown.
  E.SetStrValue("abc");
  EXPECT_EQ(E.GetText(), "abc");
}

TEST_F(TDbBaseEditTest, WritingANewTextAsksForEditStateAndMarksTheLinkModified) {
  auto* E = MakePrice();
  DataSet->Edit();
  E->Value = 7;
  // Writing a changed text marks the link modified, so Post writes Value (7) into the field.
  E->SetStrValue("7.00");
  DataSet->Post();
  EXPECT_DOUBLE_EQ(Price(), 7);

  // A read-only control is not allowed to change the dataset's state.
  E->SetReadOnly(true);
  E->SetStrValue("8.00");
  EXPECT_EQ(DataSet->GetState(), dsBrowse) << "a read-only control does not ask";
  E->SetReadOnly(false);
  E->SetStrValue("9.00");
  EXPECT_EQ(DataSet->GetState(), dsEdit);
}

// Showing what the field holds is no edit of it, so browsing leaves the dataset
// in browse state; a text written while browsing survives the re-read that
// entering edit state brings.
TEST_F(TDbBaseEditTest, ShowingTheFieldIsNoEditAndAWrittenTextSurvivesEnteringEditState) {
  // Adds a second record. The fixture's own record holds 2.50.
  DataSet->AppendRecord({std::string("Nut"), std::string("N1"), int64_t{3}, 7.25});
  DataSet->First();
  auto* E = MakePrice();
  EXPECT_EQ(E->GetText(), "2.50");
  // Scrolling calls DataChange, which converts the field into Value and redisplays it with two
  // decimals.
  DataSet->Next();
  EXPECT_EQ(E->GetText(), "7.25");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  // Writing while the record is browsed asks for edit state. The re-read that follows does not
  // overwrite the new value, and it is shown as "9.50".
  E->SetStrValue("9.5");
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  EXPECT_EQ(E->GetText(), "9.50");
  DataSet->Post();
  EXPECT_DOUBLE_EQ(Price(), 9.5);
}

// A display option shows the value again without editing it: passing through
// the control afterwards must not commit the shown text into a browsed record.
TEST_F(TDbBaseEditTest, AValueShownAgainIsNoEditOfABrowsedRecord) {
  DataSet->Edit();
  // Stores a value with more decimals than the display shows, so the rounded text "2.1" and the
  // stored 2.125 differ.
  Field("Price")->SetAsFloat(2.125);
  DataSet->Post();
  auto* E = MakePrice();
  E->SetDecimals(1);
  EXPECT_EQ(E->GetText(), "2.1");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  // Passing through the control must commit nothing, so the field keeps 2.125 and not the shown
  // 2.1.
  TabIn(E);
  TabOut(E);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  EXPECT_DOUBLE_EQ(Price(), 2.125);
}

// The edits' own display options (length limit, null text, font colours) show
// the value again. Changed while a record is browsed they edit nothing: the
// dataset stays in browse state, an empty one gets no record, and the link is
// not marked modified, so passing through the control commits nothing.
TEST_F(TDbBaseEditTest, DisplayOptionsChangedWhileBrowsingEditNothing) {
  struct TSetter {
    const char* Name;
    std::function<void(TZYMDbBaseEdit*)> Base;    ///< on a typed edit
    std::function<void(TZYMDbCustomEdit*)> Core;  ///< on any edit; empty when the core has no such setter
  };
  const TSetter Setters[] = {
      {"MaxLength", [](auto* E) { E->SetMaxLength(5); }, nullptr},
      {"ColorFontNeg", [](auto* E) { E->SetColorFontNeg(clRed); }, nullptr},
      {"ColorFontPos", [](auto* E) { E->SetColorFontPos(clBlue); }, nullptr},
      {"NullStr", [](auto* E) { E->SetNullStr("<none>"); }, [](auto* E) { E->SetNullStr("<none>"); }},
      {"BlankWhenNull", [](auto* E) { E->SetBlankWhenNull(true); }, [](auto* E) { E->SetBlankWhenNull(true); }},
      {"Color_Defaults",
       [](auto* E) {
         E->SetColor_Defaults(false);
         E->SetColor_Defaults(true);
       },
       [](auto* E) {
         E->SetColor_Defaults(false);
         E->SetColor_Defaults(true);
       }},
  };
  // Fetches the control's data link by sending CM_GETDATALINK. The pointer comes back in the
  // message result.
  auto LinkModified = [](TZYMDbCustomEdit* E) {
    return reinterpret_cast<TFieldDataLink*>(E->Perform(CM_GETDATALINK, 0, 0))->GetModified();
  };
  auto Check = [&](TZYMDbCustomEdit* E, int Records) {
    EXPECT_EQ(DataSet->GetState(), dsBrowse);
    EXPECT_FALSE(DataSet->GetModified());
    EXPECT_EQ(DataSet->GetRecordCount(), Records);
    EXPECT_FALSE(LinkModified(E));
    TabIn(E);
    TabOut(E);
    EXPECT_EQ(DataSet->GetState(), dsBrowse) << "after passing through";
    EXPECT_EQ(DataSet->GetRecordCount(), Records);
    // A failed case could leave edit state behind. Cancelling it lets the next setter start from
    // browsing.
    if (DataSet->GetState() != dsBrowse) DataSet->Cancel();  // the next case starts from browsing again
  };

  ZYMNegFontColor = clMaroon;  // so that taking the defaults changes the font colours
  // Makes Price null, so the null-related setters actually change what is shown.
  DataSet->Edit();
  Field("Price")->Clear();
  DataSet->Post();
  for (const char* Situation : {"a null field of a browsed record", "an empty dataset"}) {
    SCOPED_TRACE(Situation);
    // The second situation deletes the record, so the same setters are then checked on an empty
    // dataset. Check asserts that no record is appended.
    if (std::string(Situation) == "an empty dataset") DataSet->Delete();
    const int Records = DataSet->GetRecordCount();
    for (const TSetter& S : Setters) {
      SCOPED_TRACE(S.Name);
      {
        SCOPED_TRACE("typed edit");
        // A fresh control for each setter. Each change is then made on a newly bound control, and
        // deleting it unbinds it before the next one.
        auto* E = MakeEdit<TTestFloatEdit>("Price");
        S.Base(E);
        Check(E, Records);
        delete E;
      }
      if (S.Core) {
        SCOPED_TRACE("string edit");
        auto* E = MakeEdit<TZYMQIXDbEdit>("Day");
        S.Core(E);
        Check(E, Records);
        delete E;
      }
    }
    // Nothing was written: either no record exists, or both fields are still null.
    EXPECT_TRUE(Records == 0 || (Field("Price")->IsNull() && Field("Day")->IsNull()));
  }
}

TEST_F(TDbBaseEditTest, EveryKeystrokeConvertsTheText) {
  auto* E = MakePrice();
  Enter(E, "1");
  // Each keystroke converts the text without the strict flag, so "1" already sets Value to 1.
  EXPECT_EQ(E->Value, 1);
  // The caret sits after "1", so the text becomes "12.5" and Value follows it.
  Type(E, "2.5");
  EXPECT_EQ(E->Value, 12.5L);
  EXPECT_EQ(E->ExitConversions, 0);
  // While focus stays in the control, ConvertOK reports false even though the last conversion
  // succeeded.
  EXPECT_FALSE(E->GetConvertOK()) << "the focused control holds text not yet validated";
}

TEST_F(TDbBaseEditTest, TypicalTypedEditEndToEnd) {
  auto* E = MakePrice();
  E->SetOnEnter(Events.Notify("enter"));
  EXPECT_EQ(E->GetText(), "2.50");
  Enter(E, "12.5");
  // Until the control is left, the text is shown exactly as typed.
  EXPECT_EQ(E->GetText(), "12.5");
  TabOut(E);
  // Leaving runs the strict conversion and redisplays the value. The record then posts 12.5.
  EXPECT_EQ(E->GetText(), "12.50") << "shown in its canonical form";
  EXPECT_TRUE(E->GetConvertOK());
  DataSet->Post();
  EXPECT_DOUBLE_EQ(Price(), 12.5);
  EXPECT_EQ(Events.Joined(), "enter,exit");
}

TEST_F(TDbBaseEditTest, NullShowsTheNullTextThroughTheCache) {
  DataSet->Edit();
  Field("Price")->Clear();
  DataSet->Post();
  auto* E = MakePrice();
  EXPECT_TRUE(E->GetIsNull());
  // The null text reaches the window through the text cache, so the cache holds it too.
  EXPECT_EQ(E->GetText(), "(null)");
  EXPECT_EQ(E->CachedText(), "(null)");
  // BlankWhenNull replaces the null text with an empty string, both in the window and in the
  // cache.
  E->SetBlankWhenNull(true);
  EXPECT_EQ(E->GetText(), "");
  EXPECT_EQ(E->CachedText(), "");
}

// A typed edit that shows null on leaving writes null, not the number typed before Ctrl+N.
TEST_F(TDbBaseEditTest, NumberTypedBeforeCtrlNIsNotWritten) {
  DataSet->Edit();
  Field("Price")->Clear();
  DataSet->Post();
  auto* E = MakePrice();
  TabIn(E);
  Type(E, "42");
  // Value holds 42 before Ctrl+N.
  EXPECT_EQ(E->Value, 42);
  // Ctrl+N makes the control null, and Convert2Value then skips parsing. The exit writes null
  // rather than the stale 42.
  CtrlKey(E, 'N');
  TabOut(E);
  EXPECT_TRUE(Field("Price")->IsNull());
  DataSet->Post();
  EXPECT_TRUE(Field("Price")->IsNull());
}

// ---------------------------------------------------------------- the exit sequence

TEST_F(TDbBaseEditTest, IgnoreConvertErrorRunsOnlyOnExitStart) {
  auto* E = MakePrice();
  // With IgnoreConvertError set, only OnExitStart runs. The strict conversion, the bounds check
  // and the canonical redisplay are all skipped.
  E->SetIgnoreConvertError(true);
  // Bounds of 0..0 would report 12.5, so the empty message list shows that no check ran.
  E->SetBoundsEnabled(true);  // bounds 0..0: any value would be reported
  E->SetOnExitStart([this](TObject*, std::string&, bool&) { Events.Add("exit-start"); });
  Enter(E, "12.5");
  TabOut(E);
  EXPECT_EQ(E->ExitConversions, 0);
  EXPECT_EQ(E->BoundsChecks, 0);
  EXPECT_TRUE(Host().Messages().empty());
  EXPECT_EQ(E->GetText(), "12.5") << "no canonical redisplay";
  // UpdateData still writes Value, which was converted while typing.
  EXPECT_DOUBLE_EQ(Price(), 12.5) << "the value converted while typing is written";
  EXPECT_EQ(Events.Joined(), "exit-start,exit");
}

TEST_F(TDbBaseEditTest, ExitStartHandlerThatRewritesTheTextIsShownAndConverted) {
  auto* E = MakePrice();
  std::string Seen;
  // The handler receives the current text by reference and may replace it.
  E->SetOnExitStart([&Seen](TObject*, std::string& Text, bool&) {
    Seen = Text;
    Text = "7";
  });
  Enter(E, "12.5");
  TabOut(E);
  EXPECT_EQ(Seen, "12.5");
  // The replaced text is converted strictly (ExitConversions is 1) and redisplayed as "7.00".
  EXPECT_EQ(E->GetText(), "7.00");
  EXPECT_EQ(E->ExitConversions, 1);
  EXPECT_DOUBLE_EQ(Price(), 7);
}

TEST_F(TDbBaseEditTest, ExitStartHandlerTextSurvivesEnteringEditState) {
  auto* E = MakePrice();
  E->SetOnExitStart([](TObject*, std::string& Text, bool&) { Text = "7"; });
  // Nothing was typed, so the record is still browsed.
  TabIn(E);  // nothing typed: the record is still browsed
  ASSERT_EQ(DataSet->GetState(), dsBrowse);
  // The exit start asks for edit state before the handler's text is used. A re-read that came
  // after it would otherwise show the field's 2.50 again.
  TabOut(E);
  EXPECT_EQ(E->GetText(), "7.00") << "entering edit state re-read the record, not the handler's text";
  EXPECT_DOUBLE_EQ(Price(), 7);
}

TEST_F(TDbBaseEditTest, ExitStartVerdictFalseSkipsTheBoundsButNotTheConversion) {
  auto* E = MakePrice();
  E->SetBoundsEnabled(true);
  // A verdict of false skips the bounds check. The conversion and the redisplay still happen, but
  // without the strict flag.
  E->SetOnExitStart([](TObject*, std::string&, bool& Valid) { Valid = false; });
  Enter(E, "12.5");
  const int Before = E->Conversions;
  TabOut(E);
  EXPECT_GT(E->Conversions, Before) << "the exit converted";
  EXPECT_EQ(E->BoundsChecks, 0);
  EXPECT_EQ(E->ExitConversions, 0) << "converted without the strict flag";
  EXPECT_EQ(E->GetText(), "12.50");
  EXPECT_TRUE(Host().Messages().empty());
  EXPECT_DOUBLE_EQ(Price(), 12.5);

  // Text the strict parse would refuse passes quietly, keeping the last value.
  Enter(E, "3x");
  EXPECT_NO_THROW(TabOut(E));
  EXPECT_DOUBLE_EQ(Price(), 3);
}

TEST_F(TDbBaseEditTest, ExitStartAsksForEditStateEvenWhenNothingChanged) {
  auto* E = MakePrice();
  // Even an empty handler makes the exit ask for edit state, although nothing was typed.
  E->SetOnExitStart([](TObject*, std::string&, bool&) {});
  TabIn(E);
  TabOut(E);
  EXPECT_EQ(DataSet->GetState(), dsEdit);
}

TEST_F(TDbBaseEditTest, ConversionFailureWithoutHandlerStopsTheExit) {
  auto* E = MakePrice();
  // "1" converts to Value 1 and "1x" then fails, so strict parsing on leaving throws.
  Enter(E, "1x");
  try {
    TabOut(E);
    FAIL() << "leaving should raise";
  } catch (const EConvertError& X) {
    EXPECT_EQ(X.Message(), "'1x' is not a number");
  }
  // Without an OnConvertError handler, the exception stops the exit. Focus stays, OnExit does not
  // fire, and the field keeps its 2.5.
  EXPECT_EQ(Focus(), E);
  EXPECT_EQ(Events.Count("exit"), 0);
  EXPECT_FALSE(E->GetConvertOK());
  EXPECT_DOUBLE_EQ(Price(), 2.5) << "the record is not updated";
  EXPECT_EQ(E->GetText(), "1x");
}

TEST_F(TDbBaseEditTest, ConversionFailureWithHandlerIsReportedAndTheExitGoesOn) {
  auto* E = MakePrice();
  std::string Reported;
  // With a handler, the failing text is passed to it instead of being thrown, and the exit goes
  // on.
  E->SetOnConvertError([&Reported](TObject*, std::string Text) { Reported = Text; });
  Enter(E, "1x");
  E->SetModified(true);
  EXPECT_NO_THROW(TabOut(E));
  EXPECT_EQ(Reported, "1x");
  EXPECT_EQ(Events.Count("exit"), 1);
  // Value still holds 1 from the keystroke "1", and UpdateData writes that value.
  EXPECT_DOUBLE_EQ(Price(), 1) << "the value converted while typing reaches the field";
  EXPECT_EQ(E->GetText(), "1x") << "no canonical redisplay after a failure";
  EXPECT_EQ(Focus(), E) << "the focus is put back on the control";
  EXPECT_TRUE(E->GetFocused()) << "and the control is marked focused again";
  EXPECT_FALSE(E->GetConvertOK()) << "its text has not converted";
}

TEST_F(TDbBaseEditTest, ModifiedFlagIsRestoredAfterTheExitSequence) {
  auto* E = MakePrice();
  bool ModifiedAfterExitStart = true;
  // The handler records the Modified flag as it stands during the exit start, and OnExit reports
  // it after the redisplay.
  E->SetOnExitStart([&](TObject*, std::string&, bool&) { ModifiedAfterExitStart = E->GetModified(); });
  E->SetOnExit([&](TObject*) { Events.Add(E->GetModified() ? "exit:modified" : "exit:clean"); });
  Enter(E, "5");
  ASSERT_TRUE(E->GetModified());
  TabOut(E);
  EXPECT_TRUE(ModifiedAfterExitStart);
  // Changing the text from "5" to "5.00" on leaving would normally clear Modified, but the exit
  // sequence restores the flag the control had before.
  EXPECT_EQ(Events.Joined(), "exit:modified") << "the redisplay to 5.00 did not clear it";
}

// ---------------------------------------------------------------- bounds

TEST_F(TDbBaseEditTest, BoundsCodesReachTheHandlerWithoutBlockingTheExit) {
  struct TCase {
    const char* Typed;
    Byte Code;
  };
  // The upper bound is 10 and the lower bound stays 0, both inclusive. So -1 gives kind 1, 10.5
  // gives kind 2, and 5, 10 and 0 pass.
  const TCase Cases[] = {{"-1", 1}, {"5", 0}, {"10", 0}, {"0", 0}, {"10.5", 2}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Typed);
    auto* E = MakePrice();
    E->SetBoundsEnabled(true);
    E->BoundUpper = 10;
    std::string Text;
    int Code = -1;
    // A handler replaces the message box. It receives a text and the kind.
    E->SetOnBoundsError([&](TObject*, std::string T, Byte K) {
      Text = T;
      Code = K;
    });
    Events.Clear();
    Enter(E, C.Typed);
    TabOut(E);
    if (C.Code == 0) {
      EXPECT_EQ(Code, -1);
    } else {
      EXPECT_EQ(Code, C.Code);
      // The handler receives the value in its canonical two-decimal form. For example, "-1"
      // arrives as Float2EStr(-1, 2), not as the bounds message.
      EXPECT_EQ(Text, Float2EStr(std::stold(C.Typed), 2));
    }
    EXPECT_TRUE(Host().Messages().empty());
    EXPECT_EQ(Events.Count("exit"), 1);
    // A bounds error does not block the write: the value typed is what reaches the field.
    EXPECT_DOUBLE_EQ(Price(), std::stod(C.Typed));
    // Moves focus off the control before deleting it, so that the next case tabs in afresh.
    Before->SetFocus();
    delete E;
  }
}

TEST_F(TDbBaseEditTest, BoundsMessageWithoutHandlerNamesTheBoundAndTheExitGoesOn) {
  auto* E = MakePrice();
  E->SetBoundsEnabled(true);
  E->BoundLower = 1;
  E->BoundUpper = 10;
  Enter(E, "12");
  TabOut(E);
  ASSERT_EQ(Host().Messages().size(), 1u);
  // Without a handler, one message box names the bound that was crossed: rsUpperBound followed by
  // "10.00".
  EXPECT_EQ(Host().Messages()[0].Text, std::string(rsUpperBound) + "10.00");
  EXPECT_EQ(Host().Messages()[0].Caption, ZYMErrorCaption);
  EXPECT_DOUBLE_EQ(Price(), 12);
  EXPECT_EQ(Events.Count("exit"), 1);
  // After the message, the exit has completed, but focus is put back on the control for the user
  // to correct it.
  EXPECT_EQ(Focus(), E) << "the focus is put back on the control";
  EXPECT_TRUE(E->GetFocused());

  Host().ClearMessages();
  E->SelectAll();
  // 0.5 is below the lower bound of 1, so the message switches to rsLowerBound followed by "1.00".
  Type(E, "0.5");
  TabOut(E);
  ASSERT_EQ(Host().Messages().size(), 1u);
  EXPECT_EQ(Host().Messages()[0].Text, std::string(rsLowerBound) + "1.00");
  EXPECT_DOUBLE_EQ(Price(), 0.5);
}

TEST_F(TDbBaseEditTest, BaseValidationComparesNothingAndShowsTheUnacceptableMessage) {
  // The base class's own DoBoundsValidation compares nothing, so any value it checks is reported.
  auto* E = MakeEdit<TZYMDbBaseEdit>("Name");
  E->SetBoundsEnabled(true);
  TabIn(E);
  TabOut(E);
  ASSERT_EQ(Host().Messages().size(), 1u);
  // Without a handler, it shows rsUnaccept.
  EXPECT_EQ(Host().Messages()[0].Text, rsUnaccept);
  Byte Seen = 99;
  E->SetOnBoundsError([&Seen](TObject*, std::string, Byte K) { Seen = K; });
  TabIn(E);
  TabOut(E);
  // With a handler, the base class passes kind 0 and shows no further message.
  EXPECT_EQ(Seen, 0);
  EXPECT_EQ(Host().Messages().size(), 1u);
}

TEST_F(TDbBaseEditTest, YearValidationTriggersTheBoundsCheck) {
  auto* E = MakePrice();
  // Neither BoundsEnabled nor YearValidation is set, so leaving runs no bounds check.
  Enter(E, "3");
  TabOut(E);
  EXPECT_EQ(E->BoundsChecks, 0);
  E->SetYearValidation(true);
  TabIn(E);
  TabOut(E);
  // YearValidation alone makes the exit call DoBoundsValidation. The override returns early
  // because bounds are not enabled.
  EXPECT_EQ(E->BoundsChecks, 1);
  EXPECT_TRUE(Host().Messages().empty()) << "the descendant checks only what its flags ask for";
}

TEST_F(TDbBaseEditTest, BoundsErrorKindFollowsTheProtocol) {
  struct TProbe : TTestFloatEdit {
    using TTestFloatEdit::TTestFloatEdit;
    Byte Kind(Extended V, Extended Lo, Extended Hi) { return SetBoundsErrorKind(V, Lo, Hi); }
  } P(nullptr);
  // Both ends are inclusive: 0 and 10 give kind 0.
  EXPECT_EQ(P.Kind(0, 0, 10), 0);
  EXPECT_EQ(P.Kind(10, 0, 10), 0) << "both bounds inclusive";
  EXPECT_EQ(P.Kind(-0.5L, 0, 10), 1);
  EXPECT_EQ(P.Kind(10.5L, 0, 10), 2);
  // When the bounds are reversed, the lower comparison is made first. So -1 against 0..-5 is kind
  // 1 and not kind 2.
  EXPECT_EQ(P.Kind(-1, 0, -5), 1) << "below the lower bound wins";
  // A NaN falls into the upper kind, since no comparison with it is true.
  EXPECT_EQ(P.Kind(std::numeric_limits<Extended>::quiet_NaN(), 0, 10), 2) << "not a number";
}

// ---------------------------------------------------------------- MaxLength

TEST_F(TDbBaseEditTest, MaxLengthReadsTheWindowLimitAndRemembersIt) {
  auto* E = MakeEdit<TZYMDbBaseEdit>("");
  // With no field bound, the limit is stored and applied as given.
  E->SetMaxLength(20);
  EXPECT_EQ(E->GetMaxLength(), 20);
  E->SetDataField("Name");
  // Binding to a string field whose size equals the limit clears the limit to 0. The field's size
  // limits the text instead.
  E->SetDataSource(Source);  // Name is 20 long: the window's limit is cleared
  EXPECT_EQ(E->GetMaxLength(), 0);
  // The remembered value is now 0, so 20 counts as a change and reaches the window again.
  E->SetMaxLength(20);
  EXPECT_EQ(E->GetMaxLength(), 20) << "0 was remembered, so 20 is a change again";
  EXPECT_EQ(E->LineEdit().GetMaxLength(), 20);
}

TEST_F(TDbBaseEditTest, MaxLengthIsPublishedAndAlwaysStored) {
  auto* E = MakeEdit<TZYMDbBaseEdit>("");
  const TPropInfo* P = GetPropInfo(E, "MaxLength");
  ASSERT_NE(P, nullptr);
  // The property has no default value, so every stream writes it, even 0.
  EXPECT_FALSE(P->Default.has_value());
  // Writing through the property system reaches the line edit's limit as well.
  SetOrdProp(E, "MaxLength", 6);
  EXPECT_EQ(E->LineEdit().GetMaxLength(), 6);
}

// ---------------------------------------------------------------- field-type guard

TEST_F(TDbBaseEditTest, GuardRefusesAFieldOfTheWrongTypeOnAnOpenDataset) {
  auto* E = MakePrice();
  try {
    // Qty is not a float field, so the guard refuses the name and the old binding stays.
    E->SetDataField("Qty");
    FAIL() << "an integer field on a float edit";
  } catch (const EInvalidFieldType& X) {
    EXPECT_EQ(X.Message(), "Only Float type Fields permitted");
  }
  EXPECT_EQ(E->GetDataField(), "Price");
  EXPECT_EQ(E->GetField(), Field("Price"));
  // An empty name is accepted without a check and unbinds the field.
  E->SetDataField("");
  EXPECT_EQ(E->GetField(), nullptr) << "an empty name is taken unchecked";
}

TEST_F(TDbBaseEditTest, GuardAcceptsAnyNameOnAClosedDatasetAndChecksOnOpening) {
  auto* E = MakePrice();
  DataSet->Close();
  // With the dataset closed there is no field to inspect, so any name is accepted.
  EXPECT_NO_THROW(E->SetDataField("Qty"));
  EXPECT_EQ(E->GetDataField(), "Qty");
  try {
    // Opening the dataset activates the link. ActiveChange then runs the float check and throws
    // from Open.
    DataSet->Open();
    FAIL() << "opening should raise";
  } catch (const EInvalidFieldType& X) {
    EXPECT_EQ(X.Message(), "Only Float type Fields permitted");
  }
}

TEST_F(TDbBaseEditTest, GuardAcceptsTheRightType) {
  auto* E = MakeEdit<TTestFloatEdit>("");
  E->SetDataSource(Source);
  EXPECT_NO_THROW(E->SetDataField("Price"));
  EXPECT_EQ(E->GetText(), "2.50");
}

class TFieldTypeTest : public TDbEditFixture {
protected:
  void DefineFields(TFieldDefs& Defs) override {
    // Adds one field per type, named after its type. The string types get a size of 10, the others
    // 0.
    for (TFieldType T : AllTypes) Defs.Add(FieldTypeName(T), T, T == ftString || T == ftFixedChar || T == ftWideString ? 10 : 0);
  }
  // Adds no records: the predicates look only at field definitions.
  void FillRecords() override {}
  static constexpr TFieldType AllTypes[] = {ftString,   ftSmallint, ftInteger, ftWord,    ftBoolean,
                                            ftFloat,    ftCurrency, ftBCD,     ftDate,    ftTime,
                                            ftDateTime, ftAutoInc,  ftFixedChar, ftWideString, ftLargeint};
};

TEST_F(TFieldTypeTest, PredicatesAcceptTheirTypesOnly) {
  using TCheck = bool (TZYMDbBaseEdit::*)(const std::string&) const;
  struct TCase {
    const char* Name;
    TCheck Check;
    std::vector<TFieldType> Accepted;
  };
  const TCase Cases[] = {
      {"IsIntegerField", &TZYMDbBaseEdit::IsIntegerField, {ftSmallint, ftInteger, ftWord, ftLargeint}},
      {"IsFloatField", &TZYMDbBaseEdit::IsFloatField, {ftFloat, ftBCD}},
      {"IsStringField", &TZYMDbBaseEdit::IsStringField, {ftString, ftFixedChar, ftWideString}},
      {"IsCurrencyField", &TZYMDbBaseEdit::IsCurrencyField, {ftFloat, ftCurrency}},
      {"IsZYMCurrencyField", &TZYMDbBaseEdit::IsZYMCurrencyField, {ftInteger}},
      {"IsDateField", &TZYMDbBaseEdit::IsDateField, {ftDate, ftDateTime}},
      {"IsTimeField", &TZYMDbBaseEdit::IsTimeField, {ftTime, ftDateTime}},
      {"IsDateTimeField", &TZYMDbBaseEdit::IsDateTimeField, {ftDateTime}},
  };
  auto* E = MakeEdit<TZYMDbBaseEdit>("");
  E->SetDataSource(Source);
  for (const TCase& C : Cases) {
    for (TFieldType T : AllTypes) {
      bool Expected = std::find(C.Accepted.begin(), C.Accepted.end(), T) != C.Accepted.end();
      EXPECT_EQ((E->*C.Check)(FieldTypeName(T)), Expected) << C.Name << " " << FieldTypeName(T);
    }
    // An empty name is false for every predicate and raises nothing.
    EXPECT_FALSE((E->*C.Check)("")) << C.Name;
    // An unknown name on an open dataset raises EDatabaseError rather than returning false.
    EXPECT_THROW((E->*C.Check)("NoSuchField"), EDatabaseError) << C.Name;
  }
  DataSet->Close();
  // With the dataset closed, or with no data source at all, every predicate answers false.
  EXPECT_FALSE(E->IsIntegerField("ftInteger")) << "a closed dataset";
  E->SetDataSource(nullptr);
  EXPECT_FALSE(E->IsIntegerField("ftInteger")) << "no dataset";
}

TEST(ZYMQIX_RS_DB, FieldTypeMessagesByIdentifier) {
  const std::pair<int, const char*> Table[] = {
      {65520, "Only String/Character type Fields permitted"}, {65521, "Only 32-bit Integer type Fields permitted"},
      {65522, "Only Integer type Fields permitted"},          {65523, "Only Float type Fields permitted"},
      {65524, "Only Currency type Fields permitted"},         {65525, "Only Date type Fields permitted"},
      {65526, "Only Time type Fields permitted"},             {65527, "Only Date/Time type Fields permitted"},
  };
  // Each field-type message is looked up by its identifier in the table above.
  for (auto [Id, Text] : Table) EXPECT_EQ(LoadDbResString(Id), Text) << Id;
  // The named message constants match the identifiers they were loaded from.
  EXPECT_EQ(std::string(rsFloatOnly), LoadDbResString(rsFloatOnlyId));
  EXPECT_EQ(std::string(rsStringOnly), LoadDbResString(rsStringOnlyId));
  // The identifiers just outside the range 65520–65527 load an empty text.
  EXPECT_EQ(LoadDbResString(65519), "");
  EXPECT_EQ(LoadDbResString(65528), "");
}

}  // namespace
}  // namespace zymqix
