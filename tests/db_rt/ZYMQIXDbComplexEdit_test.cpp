// The complex-number edit: layout and brackets, typing both parts, the held
// value following the record shown (arithmetic after scrolling), the polar
// display (showing without writing, editing in polar form), null, read-only,
// division by zero, forwarding and events, and a streaming round trip.
#include "db_rt/ZYMQIXDbComplexEdit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "db_rt/Package.h"
#include "db_rt/ZYMQIXDbNumEdit.h"
#include "rt/ZYMQIXMsg.h"
#include "rt/ZYMQIXSettings.h"
#include "tests/db_rt/DbEditFixture.h"
#include "vcl/core/Streaming.h"

namespace zymqix {
namespace {

using namespace vcl;
using test::TDbEditFixture;

// Each test gets a three-record table and builds a panel through Bound or Unbound. Bound also logs
// events into Events as "change0", "change1" and "post", so a test can tell which part changed and
// whether a write was posted.
class TComplexEditTest : public TDbEditFixture {
protected:
  /// Name: string; Re, Im: float.
  void DefineFields(TFieldDefs& Defs) override {
    Defs.Add("Name", ftString, 20);
    Defs.Add("Re", ftFloat);
    Defs.Add("Im", ftFloat);
  }
  /// A (3, 4); B (1, -1); C with both parts null.
  void FillRecords() override {
    // Record A is (3, 4), so its modulus is 5 and its amplitude is atan2(4, 3) ≈ 0.9273. The polar
    // tests depend on these values.
    DataSet->AppendRecord({std::string("A"), 3.0, 4.0});
    DataSet->AppendRecord({std::string("B"), 1.0, -1.0});
    // Only Name is given, so Re and Im stay null. Tests reach this record with Last().
    DataSet->AppendRecord({std::string("C")});
    // The cursor is left on record A, which every test assumes as its starting point.
    DataSet->First();
  }

  TZYMDbComplexEdit* Bound() {
    auto* C = new TZYMDbComplexEdit(Form.get());
    C->SetName("Complex1");
    C->SetParent(Form.get());
    C->SetRealDataField("Re");
    C->SetImaginaryDataField("Im");
    C->SetDataSource(Source);
    // Part is 0 for the real edit and 1 for the imaginary edit, so the logged text is "change0" or
    // "change1".
    C->SetOnChange([this](TObject*, Integer Part) { Events.Add("change" + std::to_string(Part)); });
    DataSet->SetAfterPost([this](TDataSet*) { Events.Add("post"); });
    return C;
  }
  // No data source is set, so value operations act on the panel's own value and write no field.
  TZYMDbComplexEdit* Unbound() {
    auto* C = new TZYMDbComplexEdit(Form.get());
    C->SetName("Complex1");
    C->SetParent(Form.get());
    return C;
  }
  // The layout test shows that part 0 is the left (real) edit and part 1 is the right (imaginary)
  // edit.
  static TZYMDbFloatEdit* Re(TZYMDbComplexEdit* C) { return C->PartEdit(0); }
  static TZYMDbFloatEdit* Im(TZYMDbComplexEdit* C) { return C->PartEdit(1); }

  // A tolerance is used because results such as 0.2 and -0.6 from the division case are not exact
  // in binary floating point.
  void ExpectFields(double Real, double Imaginary, const std::string& Where) {
    EXPECT_NEAR(Field("Re")->GetAsFloat(), Real, 1e-12) << Where;
    EXPECT_NEAR(Field("Im")->GetAsFloat(), Imaginary, 1e-12) << Where;
  }
  void ExpectTexts(TZYMDbComplexEdit* C, const std::string& First, const std::string& Second,
                   const std::string& Where = "") {
    EXPECT_EQ(Re(C)->GetText(), First) << Where;
    EXPECT_EQ(Im(C)->GetText(), Second) << Where;
  }
};

// ---------------------------------------------------------------- layout

TEST_F(TComplexEditTest, TheChildrenStandAsTheNumberReads) {
  auto* C = Unbound();
  EXPECT_EQ(C->GetWidth(), 121);
  EXPECT_EQ(C->GetHeight(), 21);
  EXPECT_EQ(C->GetBevelOuter(), bvNone);
  EXPECT_FALSE(C->TWinControl::GetTabStop()) << "the panel itself is no tab stop";
  struct Place {
    TControl* Child;
    const char* What;
    int Left, Top, Width, Height;
  };
  // At the default width of 121, the widths add up as 7 + 51 + 5 + 51 + 7 = 121. The brackets sit
  // 4 pixels higher and are 25 tall, against the edits' 21.
  const Place Places[] = {
      {C->Caption(0), "(", 0, -4, 7, 25},  {Re(C), "real", 7, 0, 51, 21},  {C->Caption(1), ",", 58, 0, 5, 21},
      {Im(C), "imaginary", 63, 0, 51, 21}, {C->Caption(2), ")", 114, -4, 7, 25},
  };
  for (const Place& P : Places) {
    EXPECT_EQ(P.Child->GetLeft(), P.Left) << P.What;
    EXPECT_EQ(P.Child->GetTop(), P.Top) << P.What;
    EXPECT_EQ(P.Child->GetWidth(), P.Width) << P.What;
    EXPECT_EQ(P.Child->GetHeight(), P.Height) << P.What;
  }
  EXPECT_EQ(C->Caption(0)->GetCaption(), "(");
  EXPECT_EQ(C->Caption(1)->GetCaption(), ",");
  EXPECT_EQ(C->Caption(2)->GetCaption(), ")");
  // The bracket captions use a font height of -21, which is why they are taller than the edits.
  EXPECT_EQ(C->Caption(0)->GetFont()->GetHeight(), -21);
  EXPECT_EQ(Re(C)->GetAlignment(), taRightJustify);
  EXPECT_EQ(Re(C)->GetTabOrder(), 0);
  EXPECT_EQ(Im(C)->GetTabOrder(), 1);
}

TEST_F(TComplexEditTest, BracketsHideAndTheEditsShareTheRoomThatIsLeft) {
  auto* C = Unbound();
  C->SetShowBrackets(false);
  EXPECT_FALSE(C->Caption(0)->GetVisible());
  EXPECT_FALSE(C->Caption(2)->GetVisible());
  EXPECT_EQ(Re(C)->GetLeft(), 0);
  EXPECT_EQ(Re(C)->GetWidth(), 58);  // (121 - 5) div 2
  EXPECT_EQ(C->Caption(1)->GetLeft(), 58);
  EXPECT_EQ(Im(C)->GetLeft(), 63);
  EXPECT_EQ(Im(C)->GetWidth(), 58);

  C->SetShowBrackets(true);
  EXPECT_TRUE(C->Caption(0)->GetVisible());
  EXPECT_EQ(Re(C)->GetLeft(), 7);
  EXPECT_EQ(Re(C)->GetWidth(), 51);  // (121 - 19) div 2
  EXPECT_EQ(C->Caption(2)->GetLeft(), 114);

  // At width 222 the two edits share 222 - 19 = 203 pixels as 101 each. The closing bracket then
  // ends at 214 + 7 = 221, one pixel short of the panel's edge.
  C->SetBounds(0, 0, 222, 30);
  EXPECT_EQ(Re(C)->GetWidth(), 101);  // the odd pixel is dropped
  // The edits take the full new height, while the captions keep their top of -4.
  EXPECT_EQ(Re(C)->GetHeight(), 30);
  EXPECT_EQ(Im(C)->GetLeft(), 7 + 101 + 5);
  EXPECT_EQ(C->Caption(2)->GetLeft(), 7 + 101 + 5 + 101);
  EXPECT_EQ(C->Caption(2)->GetTop(), -4) << "the captions keep their top";

  // A width of 10 is less than the 19 pixels taken by the brackets and comma. The shared room
  // would be negative, so each edit gets 0.
  C->SetBounds(0, 0, 10, 21);
  EXPECT_EQ(Re(C)->GetWidth(), 0) << "too narrow: no room, never a negative width";
}

// ---------------------------------------------------------------- typing

TEST_F(TComplexEditTest, TypingBothPartsAndLeavingWritesBothFieldsInOnePost) {
  auto* C = Bound();
  TabIn(Re(C));
  Type(Re(C), "1.5");
  TabOut(Re(C));
  // This follows the tab orders 0 and 1 that the layout test checks.
  ASSERT_TRUE(Im(C)->Focused()) << "Tab goes from the real part to the imaginary part";
  Type(Im(C), "-2");
  TabOut(Im(C));
  // Leaving each edit writes its field into the record but does not post it. The single Post then
  // writes both parts and fires exactly one "post".
  EXPECT_EQ(DataSet->GetState(), dsEdit) << "both parts belong to one edit of the record";
  ExpectFields(1.5, -2, "after leaving");
  EXPECT_EQ(Events.Count("post"), 0);
  DataSet->Post();
  EXPECT_EQ(Events.Count("post"), 1);
  ExpectFields(1.5, -2, "after the post");
  EXPECT_EQ(C->GetRealPortion(), 1.5L);
  EXPECT_EQ(C->GetImaginaryPortion(), -2.0L);
  EXPECT_GT(Events.Count("change0"), 0);
  EXPECT_GT(Events.Count("change1"), 0) << "the imaginary part reports part 1";
}

// ---------------------------------------------------------------- the held value

TEST_F(TComplexEditTest, EachOperationAfterScrollingWorksOnTheRecordShown) {
  auto* C = Bound();
  struct Case {
    const char* Name;
    std::function<void(TZYMDbComplexEdit*)> Run;
    double Real, Imaginary;
  };
  // Every case applies Z = 2 + i to record B, (1, -1).
  const TZYMComplex Z{2, 1};
  // Worked on (1 - i): (1 - i)(2 + i) = 3 - i. Also (1 - i)/(2 + i) = (1 - i)(2 - i)/5 = (1 -
  // 3i)/5 = (0.2, -0.6). Setting the modulus to 2√2 from √2 doubles both parts, giving (2, -2).
  const Case Cases[] = {
      {"Add", [&](TZYMDbComplexEdit* E) { E->Add(Z); }, 3, 0},
      {"Subtract", [&](TZYMDbComplexEdit* E) { E->Subtract(Z); }, -1, -2},
      {"Multiply", [&](TZYMDbComplexEdit* E) { E->Multiply(Z); }, 3, -1},
      {"Divide", [&](TZYMDbComplexEdit* E) { E->Divide(Z); }, 0.2, -0.6},
      {"Conjugate", [](TZYMDbComplexEdit* E) { E->Conjugate(); }, 1, 1},
      {"SetAbsValue", [](TZYMDbComplexEdit* E) { E->SetAbsValue(2 * std::numbers::sqrt2_v<long double>); }, 2, -2},
  };
  for (const Case& K : Cases) {
    // Checking for 3.0 on record A, then moving to B, shows that the operation uses the record
    // currently shown rather than a value kept from A.
    DataSet->First();
    EXPECT_EQ(C->GetRealPortion(), 3.0L) << K.Name << ": the first record is held";
    DataSet->Next();  // (1, -1)
    K.Run(C);
    DataSet->Post();
    ExpectFields(K.Real, K.Imaginary, K.Name);
    // The panel's value must also match the new fields after the post, not only the stored fields.
    EXPECT_NEAR(static_cast<double>(C->GetRealPortion()), K.Real, 1e-12) << K.Name;
    // Back to (1, -1) for the next case.
    DataSet->Edit();
    Field("Re")->SetAsFloat(1);
    Field("Im")->SetAsFloat(-1);
    DataSet->Post();
  }
}

TEST_F(TComplexEditTest, ValuesPutInByThePanelKeepTheirPrecisionWhateverTheEditsShow) {
  auto* C = Unbound();
  const long double Pi = std::numbers::pi_v<long double>;
  // The edits show only four places, but the panel keeps the full long double value of pi.
  C->SetComplex({Pi, -Pi});
  ExpectTexts(C, "3.1416", "-3.1416");
  TabIn(Re(C));
  TabOut(Re(C));
  TabOut(Im(C));  // entering and leaving both edits without typing
  // Exact equality shows that leaving the edits without typing does not read the rounded text
  // "3.1416" back into the value.
  EXPECT_EQ(C->GetRealPortion(), Pi);
  EXPECT_EQ(C->GetImaginaryPortion(), -Pi);
  EXPECT_EQ(C->XYStr(), "3.1416 - 3.1416i");
  EXPECT_EQ(C->PairStr(), "(3.1416, -3.1416)");
  // The modulus is π√2 ≈ 4.4429 and the amplitude is atan2(-π, π) = -π/4 ≈ -0.7854.
  EXPECT_EQ(C->PolarPairStr(), "(4.4429, -0.7854)");
}

TEST_F(TComplexEditTest, ValueOperationsOnAnUnboundPanel) {
  auto* C = Unbound();
  C->SetComplex({3, 4});
  ExpectTexts(C, "3.0000", "4.0000");
  EXPECT_EQ(C->GetAbsValue(), 5.0L);
  // The modulus goes from 5 to 10, a factor of 2, so (3, 4) becomes (6, 8).
  C->SetAbsValue(10);  // keeps the amplitude
  EXPECT_NEAR(static_cast<double>(C->GetRealPortion()), 6, 1e-15);
  EXPECT_NEAR(static_cast<double>(C->GetImaginaryPortion()), 8, 1e-15);
  // With modulus 10 and amplitude 0 the value is (10, 0).
  C->SetAmplitude(0);  // keeps the modulus
  ExpectTexts(C, "10.0000", "0.0000");
  C->SetImaginaryPortion(-1);
  // The imaginary part -1 becomes +1 after conjugating, which the XYStr text below shows.
  C->Conjugate();
  EXPECT_EQ(C->XYStr(), "10.0000 + 1.0000i");
}

TEST_F(TComplexEditTest, WhatTheUserTypesIsTheValueBeforeTheEditIsLeft) {
  auto* C = Bound();
  C->SetComplex({1, 1});
  TabIn(Re(C));
  // The typed "7" counts before the edit is left, so Add works on (7, 1) and gives (8, 1).
  Type(Re(C), "7");
  EXPECT_EQ(C->GetRealPortion(), 7.0L);
  C->Add({1, 0});
  ExpectTexts(C, "8.0000", "1.0000");
}

// ---------------------------------------------------------------- polar display

TEST_F(TComplexEditTest, ThePolarDisplayShowsEachRecordWithoutWritingIt) {
  auto* C = Bound();
  C->SetComplexDisplay(ctPolar);
  ExpectTexts(C, "5.0000", "0.9273", "record A in polar form");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  DataSet->Next();
  // Record B, (1, -1), has modulus √2 ≈ 1.4142 and amplitude -π/4 ≈ -0.7854.
  ExpectTexts(C, "1.4142", "-0.7854", "record B in polar form");
  TabIn(Re(C));
  TabOut(Re(C));
  TabOut(Im(C));  // through both edits without typing
  // Passing through the edits in polar form writes nothing, so the record stays in browse and the
  // stored parts are unchanged.
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  DataSet->First();
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  ExpectFields(3, 4, "record A");
  DataSet->Next();
  ExpectFields(1, -1, "record B");
  EXPECT_NEAR(static_cast<double>(C->GetRealPortion()), 1, 1e-15) << "the value is the record's parts";
  EXPECT_EQ(Events.Count("post"), 0);

  C->SetComplexDisplay(ctRectangular);
  ExpectTexts(C, "1.0000", "-1.0000", "back to the parts");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

TEST_F(TComplexEditTest, EditingInPolarFormWritesTheParts) {
  auto* C = Bound();
  C->SetComplexDisplay(ctPolar);
  TabIn(Re(C));
  // Typing a modulus of 10 on (3, 4) keeps the amplitude 0.9273, so the parts become 10 × (0.6,
  // 0.8) = (6, 8).
  Type(Re(C), "10");
  TabOut(Re(C));
  ExpectFields(6, 8, "a new modulus keeps the amplitude");
  ExpectTexts(C, "10.0000", "0.9273");
  // Typing an amplitude of 0 keeps the modulus 10, which gives (10, 0).
  Type(Im(C), "0");
  TabOut(Im(C));
  ExpectFields(10, 0, "a new amplitude keeps the modulus");
  ExpectTexts(C, "10.0000", "0.0000");
  DataSet->Post();
  EXPECT_EQ(Events.Count("post"), 1);
  ExpectFields(10, 0, "posted");
  EXPECT_NEAR(static_cast<double>(C->GetRealPortion()), 10, 1e-15);

  // A value operation in polar form writes parts too.
  C->Add({0, 1});
  // (10, 0) + (0, 1) = (10, 1), whose modulus is √101 ≈ 10.0499.
  DataSet->Post();
  ExpectFields(10, 1, "after Add");
  EXPECT_EQ(Re(C)->GetText(), "10.0499");
}

TEST_F(TComplexEditTest, InPolarFormAFieldWrittenElsewhereShowsInBothEdits) {
  auto* C = Bound();
  C->SetComplexDisplay(ctPolar);
  DataSet->Edit();
  Field("Im")->SetAsFloat(0);  // (3, 0)
  // Changing only Im changes both polar texts, because the modulus and the amplitude each depend
  // on both fields.
  ExpectTexts(C, "3.0000", "0.0000");
}

TEST_F(TComplexEditTest, InPolarFormANullRecordShowsNullAndAModulusTypedThereWritesBothParts) {
  auto* C = Bound();
  C->SetComplexDisplay(ctPolar);
  DataSet->Last();  // both parts null
  ExpectTexts(C, ZYMNullStr, ZYMNullStr);
  TabIn(Re(C));
  Type(Re(C), "2");
  TabOut(Re(C));
  // With no amplitude shown, a modulus of 2 is taken at amplitude 0. This writes 2 into Re and 0
  // into Im, so Im is no longer null.
  ExpectFields(2, 0, "a modulus alone lies on the real axis");
  EXPECT_FALSE(Field("Im")->IsNull());
}

// ---------------------------------------------------------------- null

TEST_F(TComplexEditTest, SetNullComparesWithWhatTheEditsShow) {
  auto* C = Bound();
  // SetNull(true) writes null into both fields, and both edits then show ZYMNullStr.
  C->SetNull(true);
  EXPECT_TRUE(C->GetNull());
  EXPECT_TRUE(Field("Re")->IsNull());
  EXPECT_TRUE(Field("Im")->IsNull());
  ExpectTexts(C, ZYMNullStr, ZYMNullStr);

  TabIn(Re(C));
  Type(Re(C), "2");
  TabOut(Re(C));
  Type(Im(C), "3");
  TabOut(Im(C));
  EXPECT_FALSE(C->GetNull()) << "typing left null";
  ExpectFields(2, 3, "typed");

  // The panel was set null before, but typing has since changed it, so this second call must write
  // null into both fields again.
  C->SetNull(true);
  EXPECT_TRUE(C->GetNull());
  EXPECT_TRUE(Field("Re")->IsNull()) << "null again, though the panel was set null before";
  EXPECT_TRUE(Field("Im")->IsNull());
}

TEST_F(TComplexEditTest, ANullEnteredInOneEditIsSeenAndReported) {
  auto* C = Bound();
  C->SetOnNull(Events.Notify("null"));
  TabIn(Re(C));
  // Ctrl+N sets only the real edit to null and fires OnNull once. GetNull stays false because the
  // imaginary part still holds a value.
  CtrlKey(Re(C), 'N');
  EXPECT_EQ(Events.Count("null"), 1);
  EXPECT_TRUE(Field("Re")->IsNull());
  EXPECT_FALSE(C->GetNull()) << "the imaginary part still shows a value";
  C->SetNull(true);
  EXPECT_TRUE(Field("Im")->IsNull());
  // SetNull(false) clears the null state in both edits.
  C->SetNull(false);
  EXPECT_FALSE(C->GetNull());
  EXPECT_FALSE(Re(C)->GetIsNull());
  EXPECT_FALSE(Im(C)->GetIsNull());
}

TEST_F(TComplexEditTest, AValueSetterLeavesNullEvenWithTheSameValue) {
  auto* C = Bound();
  // Record A's real part is already 3, so the data set is not put into edit.
  C->SetRealPortion(3);
  EXPECT_EQ(DataSet->GetState(), dsBrowse) << "the same value on a record shown: nothing";
  DataSet->Last();  // both parts null
  EXPECT_TRUE(C->GetNull());
  // The null field reads 0, which equals the value being set, yet the setter still writes. Both
  // parts end up as 0 and the post stores them as non-null.
  C->SetRealPortion(0);  // a null field reads 0
  EXPECT_FALSE(C->GetNull());
  ExpectTexts(C, "0.0000", "0.0000");
  DataSet->Post();
  EXPECT_FALSE(Field("Re")->IsNull());
  EXPECT_FALSE(Field("Im")->IsNull());
}

// ---------------------------------------------------------------- read-only, errors

TEST_F(TComplexEditTest, AReadOnlyPanelNeitherTakesKeysNorWritesFields) {
  auto* C = Bound();
  C->SetReadOnly(true);
  EXPECT_TRUE(Re(C)->GetReadOnly());
  EXPECT_TRUE(Im(C)->GetReadOnly());
  TabIn(Re(C));
  Type(Re(C), "9");
  TabOut(Re(C));
  // The typed "9" is ignored, so the edit keeps the text formatted from the field.
  EXPECT_EQ(Re(C)->GetText(), "3.0000");
  // A value operation on a read-only panel neither starts an edit nor changes the fields.
  C->Add({1, 1});
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  ExpectFields(3, 4, "read-only");
}

TEST_F(TComplexEditTest, DivisionByZeroRaisesAndChangesNothing) {
  auto* C = Bound();
  DataSet->Next();  // (1, -1)
  // Dividing by (0, 0) raises EZeroDivide before anything is written. The record, the texts and
  // the value all stay at (1, -1).
  EXPECT_THROW(C->Divide({0, 0}), EZeroDivide);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  ExpectTexts(C, "1.0000", "-1.0000");
  EXPECT_EQ(C->GetRealPortion(), 1.0L);
  EXPECT_EQ(C->GetImaginaryPortion(), -1.0L);
  ExpectFields(1, -1, "after the failed division");
}

TEST_F(TComplexEditTest, AFieldOtherThanAFloatIsRefused) {
  auto* C = Bound();
  // Name is a string field, so it is refused and the earlier Re and Im bindings stay in place.
  EXPECT_THROW(C->SetRealDataField("Name"), EInvalidFieldType);
  EXPECT_THROW(C->SetImaginaryDataField("Name"), EInvalidFieldType);
  EXPECT_EQ(C->GetRealDataField(), "Re");
  // GetImaginaryField returns the bound TField itself, unlike the name returned by
  // GetImaginaryDataField.
  EXPECT_EQ(C->GetImaginaryField(), Field("Im"));
}

// ---------------------------------------------------------------- forwarding and events

TEST_F(TComplexEditTest, OptionsReachBothEdits) {
  auto* C = Bound();
  C->SetDecimalPlaces(2);
  // Changing the decimal places reformats both edits at once.
  ExpectTexts(C, "3.00", "4.00");
  C->SetAlignment(taLeftJustify);
  C->SetBlankWhenZero(true);
  C->SetBlankWhenNull(true);
  C->SetAllowKbdNull(false);
  C->SetNullStr("-");
  C->SetFlat(true);
  C->SetTabStop(false);
  C->SetFullAccuracy(true);
  C->SetColorFocus(clYellow);
  // Each option set on the panel must reach both child edits.
  for (TZYMDbFloatEdit* E : {Re(C), Im(C)}) {
    EXPECT_EQ(E->GetAlignment(), taLeftJustify);
    EXPECT_TRUE(E->GetBlankWhenZero());
    EXPECT_TRUE(E->GetBlankWhenNull());
    EXPECT_FALSE(E->GetAllowKbdNull());
    EXPECT_EQ(E->GetNullStr(), "-");
    EXPECT_TRUE(E->GetFlat());
    EXPECT_FALSE(E->GetTabStop());
    EXPECT_TRUE(E->GetFullAccuracy());
    EXPECT_EQ(E->GetColorFocus(), clYellow);
  }
  EXPECT_TRUE(C->GetFullAccuracy());
  EXPECT_EQ(C->GetColorFocus(), clYellow);
  EXPECT_EQ(C->GetDataSource(), Source);

  // Disabling the panel also disables its edits and its bracket captions.
  C->SetEnabled(false);
  EXPECT_FALSE(C->GetEnabled());
  EXPECT_FALSE(Im(C)->GetEnabled());
  EXPECT_FALSE(C->Caption(2)->GetEnabled());
}

TEST_F(TComplexEditTest, MouseHandlersReachEditsAndCaptionsKeyHandlersTheEdits) {
  auto* C = Unbound();
  int Ups = 0;
  C->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int, int) { ++Ups; });
  for (TControl* Child : {static_cast<TControl*>(Re(C)), static_cast<TControl*>(Im(C)),
                          static_cast<TControl*>(C->Caption(0)), static_cast<TControl*>(C->Caption(1)),
                          static_cast<TControl*>(C->Caption(2))})
    SimulateClick(Child);
  // One click on each of the two edits and three captions gives five mouse-up calls.
  EXPECT_EQ(Ups, 5);
  EXPECT_FALSE(C->GetOnMouseDown()) << "OnMouseDown stays as it was";
  // The handler receives the edit as Sender, so typing into the imaginary edit logs "key".
  C->SetOnKeyPress([this, C](TObject* Sender, char&) { Events.Add(Sender == Im(C) ? "key" : "other"); });
  TabIn(Im(C));
  Type(Im(C), "1");
  EXPECT_EQ(Events.Count("key"), 1);
  EXPECT_TRUE(C->GetOnKeyPress());
}

TEST_F(TComplexEditTest, OnChangeNamesThePartThatChanged) {
  auto* C = Bound();
  std::vector<Integer> Parts;
  C->SetOnChange([&](TObject* Sender, Integer Part) {
    // OnChange reports the panel as Sender, and Part names the edit: 1 for imaginary, 0 for real.
    EXPECT_EQ(Sender, C);
    Parts.push_back(Part);
  });
  TabIn(Im(C));
  Type(Im(C), "5");
  ASSERT_FALSE(Parts.empty());
  EXPECT_EQ(Parts.back(), 1);
  TabIn(Re(C));
  Type(Re(C), "5");
  EXPECT_EQ(Parts.back(), 0);
}

TEST_F(TComplexEditTest, APanelFreedWhileAnEditHasTheFocusLeavesTheFormWorking) {
  auto* C = Bound();
  TabIn(Im(C));
  Type(Im(C), "9");
  // The panel is deleted while the imaginary edit has focus and the typed "9" has not been left.
  // No control keeps the focus, and another control can still take it.
  delete C;
  EXPECT_EQ(Focus(), nullptr);
  Before->SetFocus();
  EXPECT_TRUE(Before->Focused());
  DataSet->Next();
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

// ---------------------------------------------------------------- streaming

TEST_F(TComplexEditTest, AFormRoundTripKeepsTheSettings) {
  auto Saved = std::make_unique<TForm>(nullptr);
  Saved->SetName("Saved");
  auto* Src = new TDataSource(Saved.get());
  Src->SetName("Src");
  auto* C = new TZYMDbComplexEdit(Saved.get());
  C->SetName("Complex1");
  C->SetParent(Saved.get());
  C->SetRealDataField("Re");
  C->SetImaginaryDataField("Im");
  C->SetDataSource(Src);
  C->SetShowBrackets(false);
  C->SetDecimalPlaces(2);
  C->SetComplexDisplay(ctPolar);
  C->SetAlignment(taCenter);
  C->SetReadOnly(true);
  C->SetNullStr("n/a");
  C->SetFlat(true);
  C->SetFullAccuracy(true);
  C->SetColorRW(clAqua);
  // A width of 221 with the brackets hidden gives each edit (221 - 5) div 2 = 108 after loading.
  C->SetBounds(10, 20, 221, 25);
  const std::string Text = WriteComponentText(Saved.get());
  ASSERT_NE(Text.find("DataFieldReal = 'Re'"), std::string::npos) << Text;
  // The child edits are not written as components of their own, only as the panel's properties.
  EXPECT_EQ(Text.find("TZYMDbFloatEdit"), std::string::npos) << "the children belong to the panel\n" << Text;

  // The classes are registered before reading, so the class names in the text can be resolved.
  RegisterDbRtClasses();
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* R = dynamic_cast<TZYMDbComplexEdit*>(Copy->FindComponent("Complex1"));
  ASSERT_NE(R, nullptr);
  EXPECT_FALSE(R->GetShowBrackets());
  EXPECT_EQ(R->GetDecimalPlaces(), 2);
  EXPECT_EQ(R->GetComplexDisplay(), ctPolar);
  EXPECT_EQ(R->GetAlignment(), taCenter);
  EXPECT_TRUE(R->GetReadOnly());
  EXPECT_EQ(R->GetNullStr(), "n/a");
  EXPECT_TRUE(R->GetFlat());
  EXPECT_TRUE(R->GetFullAccuracy());
  EXPECT_EQ(R->GetColorRW(), clAqua);
  EXPECT_EQ(R->GetRealDataField(), "Re");
  EXPECT_EQ(R->GetImaginaryDataField(), "Im");
  ASSERT_NE(R->GetDataSource(), nullptr);
  EXPECT_EQ(R->GetDataSource()->GetName(), "Src");
  EXPECT_EQ(R->GetWidth(), 221);
  EXPECT_EQ(Re(R)->GetLeft(), 0) << "laid out without brackets once loaded";
  EXPECT_EQ(Re(R)->GetWidth(), 108);  // (221 - 5) div 2
  EXPECT_EQ(Im(R)->GetDecimalPlaces(), 2);
  EXPECT_TRUE(Im(R)->GetReadOnly());
}

}  // namespace
}  // namespace zymqix
