// The float calculator edit, and through it what every calculator edit
// shares: the button and Alt+Down, accept and cancel through the host, the
// replacing handler, read-only controls, fields and datasets, an unbound
// control, a handler that changes the control while the calculator is open,
// the calculator's place on the screen, the glyph, layout and streaming.
#include "db_rt/ZYMQIXDbCalcEdit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "tests/db_rt/CalcEditFixture.h"
#include "vcl/core/Streaming.h"

namespace zymqix {
namespace {

using namespace vcl;
using test::TCalcEditFixture;

class TCalcEditTest : public TCalcEditFixture {
protected:
  TZYMDBCalcEdit* Calc(const std::string& FieldName = "Price") {
    return MakeEdit<TZYMDBCalcEdit>(FieldName, "Calc1");
  }
  static TSpeedButton* Btn(TZYMDbBtnFrame* C) { return C->Button(0); }
  Extended Price() { return Field("Price")->GetAsFloat(); }
};

// ---------------------------------------------------------------- accept and cancel

TEST_F(TCalcEditTest, AnAcceptedResultReachesTheFieldThroughTheInnerEdit) {
  auto* C = Calc();
  C->SetOnChange(Events.Notify("change"));
  // The calculator starts from 2.5, shown with four decimals as "2.5000". The typed *4+0.125 gives
  // 2.5 * 4 + 0.125 = 10.125, which the edit shows as "10.1250".
  UserTypes("*4+0.125");
  SimulateClick(Btn(C));
  ASSERT_EQ(Requests.size(), 1u);
  EXPECT_EQ(Requests[0].Title, "Calculator");
  EXPECT_EQ(Requests[0].Decimals, 4);
  EXPECT_EQ(StartTexts[0], "2.5000") << "the calculator starts from the field's value";
  EXPECT_EQ(C->GetValue(), 10.125L);
  EXPECT_EQ(C->Edit()->GetText(), "10.1250");
  EXPECT_TRUE(C->Edit()->Focused());
  EXPECT_EQ(Events.Count("change"), 2) << "once for the new text, once as the calculator closes";
  EXPECT_TRUE(Btn(C)->GetEnabled());
  // Price is read only after Post, so the value has to survive posting of the record and not just
  // sit in the control.
  Post();
  EXPECT_EQ(Price(), 10.125);
}

TEST_F(TCalcEditTest, CancelLeavesTheValueButTheRecordInEditStateAndChangeStillRuns) {
  auto* C = Calc();
  C->SetOnChange(Events.Notify("change"));
  // Even a cancelled calculator leaves the record in dsEdit, because the edit state is entered
  // before the calculator opens. The change event still fires once as it closes.
  UserCancels();
  SimulateClick(Btn(C));
  EXPECT_EQ(C->GetValue(), 2.5L);
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  EXPECT_EQ(Events.Count("change"), 1);
  EXPECT_TRUE(Btn(C)->GetEnabled());
  Post();
  EXPECT_EQ(Price(), 2.5);
}

TEST_F(TCalcEditTest, DecimalPlacesAreWhatTheCalculatorWorksWith) {
  auto* C = Calc();
  C->SetDecimalPlaces(2);
  // With two decimals, 2.5 / 3 = 0.8333... is kept as 0.83.
  UserTypes("/3");
  SimulateClick(Btn(C));
  EXPECT_EQ(Requests[0].Decimals, 2);
  EXPECT_EQ(C->GetValue(), 0.83L);
}

TEST_F(TCalcEditTest, ADivisionByZeroCannotBeAcceptedSoNothingIsWritten) {
  auto* C = Calc();
  // Enter on the error is refused; the user gives up with Escape.
  Host().CalculatorPopup = [](TCalculatorRequest& R) {
    auto* F = dynamic_cast<TZYMCalcForm*>(R.Window);
    F->Show();
    SimulateType(F, "/0");
    SimulateKey(F, VK_RETURN);
    EXPECT_TRUE(F->GetVisible()) << "the error is not accepted";
    SimulateKey(F, VK_ESCAPE);
    return true;
  };
  SimulateClick(Btn(C));
  EXPECT_EQ(C->GetValue(), 2.5L);
  Post();
  EXPECT_EQ(Price(), 2.5);
}

TEST_F(TCalcEditTest, AltDownOpensTheCalculatorWithTheInnerEditAsSender) {
  auto* C = Calc();
  TObject* Sender = nullptr;
  C->SetOnCalcClick([&](TObject* S) { Sender = S; });
  // Focus goes to the inner edit first so that Alt+Down reaches it. The "+1" turns 2.5 into 3.5.
  TabIn(C->Edit());
  UserTypes("+1");
  Key(C->Edit(), VK_DOWN, {ssAlt});
  EXPECT_EQ(Sender, C->Edit());
  EXPECT_EQ(C->GetValue(), 3.5L);
  SimulateClick(Btn(C));
  EXPECT_EQ(Sender, Btn(C)) << "a click's sender is the button";
}

TEST_F(TCalcEditTest, AHostThatRaisesGivesTheButtonBackAndSkipsChange) {
  auto* C = Calc();
  C->SetOnChange(Events.Notify("change"));
  // CalcClick is called directly so that the popup's exception reaches EXPECT_THROW. The button
  // must still come back enabled, and no change event may fire.
  Host().CalculatorPopup = [](TCalculatorRequest&) -> bool { throw std::runtime_error("no screen"); };
  EXPECT_THROW(C->CalcClick(Btn(C)), std::runtime_error);
  EXPECT_TRUE(Btn(C)->GetEnabled());
  EXPECT_EQ(Events.Count("change"), 0);
}

// ---------------------------------------------------------------- the replacing handler

TEST_F(TCalcEditTest, OnPopupCalcReplacesTheCalculatorAndItsValueIsWritten) {
  auto* C = Calc();
  bool HostAsked = false;
  // The host records whether it was asked. With OnPopupCalc set, it must not be asked.
  Host().CalculatorPopup = [&](TCalculatorRequest&) { return HostAsked = true; };
  TObject* Sender = nullptr;
  bool BtnEnabledMeanwhile = true;
  C->SetOnPopupCalc([&](TObject* S, Extended& V) {
    Sender = S;
    BtnEnabledMeanwhile = Btn(C)->GetEnabled();
    // The handler receives the current 2.5, and its tripled value, 7.5, becomes the control's
    // value.
    V = V * 3;
  });
  SimulateClick(Btn(C));
  EXPECT_FALSE(HostAsked);
  EXPECT_EQ(Sender, Btn(C));
  EXPECT_FALSE(BtnEnabledMeanwhile) << "the button is off while the value is computed";
  EXPECT_EQ(C->GetValue(), 7.5L);
  Post();
  EXPECT_EQ(Price(), 7.5);
}

TEST_F(TCalcEditTest, AValueThatIsNoFiniteNumberIsNeverWritten) {
  auto* C = Calc();
  // Infinity and NaN are both dropped. The same control is reused, so the second pass also starts
  // from the unchanged 2.5.
  for (Extended Bad : {std::numeric_limits<Extended>::infinity(), std::numeric_limits<Extended>::quiet_NaN()}) {
    C->SetOnPopupCalc([Bad](TObject*, Extended& V) { V = Bad; });
    SimulateClick(Btn(C));
    EXPECT_EQ(C->GetValue(), 2.5L);
  }
  Post();
  EXPECT_EQ(Price(), 2.5);
}

// ---------------------------------------------------------------- order of the steps

TEST_F(TCalcEditTest, OnCalcClickRunsBeforeTheFocusAndTheEditState) {
  auto* C = Calc();
  bool Focused = true;
  TDataSetState State = dsInactive;
  // The handler samples focus and dataset state at the moment it runs. Finding the edit unfocused
  // and the dataset in dsBrowse shows that it runs before either is changed.
  C->SetOnCalcClick([&](TObject*) {
    Focused = C->Edit()->Focused();
    State = DataSet->GetState();
  });
  UserCancels();
  SimulateClick(Btn(C));
  EXPECT_FALSE(Focused);
  EXPECT_EQ(State, dsBrowse);
}

// ---------------------------------------------------------------- read-only

TEST_F(TCalcEditTest, ReadOnlyDisablesTheButtonAndAltDownAndCallsNoHandler) {
  auto* C = Calc();
  C->SetOnCalcClick(Events.Notify("calc"));
  C->SetReadOnly(true);
  EXPECT_FALSE(Btn(C)->GetEnabled());
  UserTypes("+1");
  // Alt+Down and a direct CalcClick are both tried. Neither may reach the host or the handler, or
  // put the dataset into edit state.
  TabIn(C->Edit());
  Key(C->Edit(), VK_DOWN, {ssAlt});
  C->CalcClick(Btn(C));
  EXPECT_TRUE(Requests.empty());
  EXPECT_EQ(Events.Count("calc"), 0);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  // Switching Enabled off and on again must not bring back the button of a read-only control.
  C->SetEnabled(false);
  C->SetEnabled(true);
  EXPECT_FALSE(Btn(C)->GetEnabled()) << "enabling keeps a read-only control's button off";
}

TEST_F(TCalcEditTest, AReadOnlyDatasetRefusesBeforeTheCalculatorOpens) {
  auto* C = Calc();
  DataSet->SetReadOnly(true);
  UserTypes("+1");
  // The dataset's refusal raises from the click itself, so no request is made and Price keeps 2.5.
  EXPECT_ANY_THROW(SimulateClick(Btn(C)));
  EXPECT_TRUE(Requests.empty());
  EXPECT_TRUE(Btn(C)->GetEnabled()) << "the error comes before the button is disabled";
  EXPECT_EQ(Price(), 2.5);
}

TEST_F(TCalcEditTest, AReadOnlyFieldOpensNoCalculatorWhoseResultCouldNeverBePosted) {
  auto* C = Calc();
  C->SetOnCalcClick(Events.Notify("calc"));
  // A read-only field is refused quietly: nothing throws, no calculator opens, and the following
  // Post still succeeds with 2.5.
  Field("Price")->SetReadOnly(true);
  UserTypes("+1");
  SimulateClick(Btn(C));
  EXPECT_TRUE(Requests.empty());
  EXPECT_EQ(Events.Count("calc"), 0);
  EXPECT_EQ(C->GetValue(), 2.5L);
  EXPECT_NO_THROW(Post());
  EXPECT_EQ(Price(), 2.5);
}

// ---------------------------------------------------------------- unbound

TEST_F(TCalcEditTest, AnUnboundControlComputesItsOwnValue) {
  // An empty field name leaves the control unbound, so it works on its own value: 4 * 2 gives 8.
  auto* Loose = MakeEdit<TZYMDBCalcEdit>("", "Loose");
  Loose->SetValue(4);
  UserTypes("*2");
  SimulateClick(Btn(Loose));
  EXPECT_EQ(Loose->GetValue(), 8);

  auto* Sourceless = MakeEdit<TZYMDBCalcEdit>("", "Sourceless");
  // A data source without a dataset is also treated as unbound. 1 + 1 gives 2, and the fixture's
  // dataset stays in dsBrowse.
  auto* Empty = new TDataSource(Form.get());
  Sourceless->SetDataSource(Empty);
  Sourceless->SetValue(1);
  UserTypes("+1");
  SimulateClick(Btn(Sourceless));
  EXPECT_EQ(Sourceless->GetValue(), 2) << "a data source without a dataset";
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

// ---------------------------------------------------------------- a handler changes the control

TEST_F(TCalcEditTest, TheButtonComesBackOnlyToAnEnabledWritableControl) {
  // Each case changes the control from inside OnPopupCalc. The value 9 is always written, but the
  // button comes back only if the control is still enabled and writable.
  struct Case {
    const char* Name;
    std::function<void(TZYMDBCalcEdit*)> During;
    bool BtnEnabled;
  };
  const Case Cases[] = {
      {"left alone", [](TZYMDBCalcEdit*) {}, true},
      {"made read-only", [](TZYMDBCalcEdit* C) { C->SetReadOnly(true); }, false},
      {"disabled", [](TZYMDBCalcEdit* C) { C->SetEnabled(false); }, false},
  };
  for (const Case& K : Cases) {
    // The case's index in the array gives each control a distinct name, Calc0 to Calc2.
    auto* C = MakeEdit<TZYMDBCalcEdit>("Price", std::string("Calc") + std::to_string(&K - Cases));
    C->SetOnPopupCalc([&K, C](TObject*, Extended& V) {
      K.During(C);
      V = 9;
    });
    C->CalcClick(Btn(C));
    EXPECT_EQ(Btn(C)->GetEnabled(), K.BtnEnabled) << K.Name;
    EXPECT_EQ(C->GetValue(), 9) << K.Name;
  }
}

// ---------------------------------------------------------------- where the calculator opens

TEST_F(TCalcEditTest, TheCalculatorOpensUnderTheControlAndStaysOnTheScreen) {
  // The control is 21 high, so the calculator opens at Top + 21 (20 gives 41). The calculator is
  // 272 high: Top 475 ends exactly at 496 + 272 = 768, while Top 476 would pass the bottom, so it
  // opens above at 476 - 272. It is 202 wide: Left 822 ends exactly at 1024, and Left 900 is
  // pulled back to 1024 - 202. X and Y are never below 0.
  struct Case {
    const char* Name;
    int ScreenW, ScreenH, Left, Top;
    int X, Y;
  };
  const Case Cases[] = {
      {"under the control", 1024, 768, 10, 20, 10, 41},
      {"fits exactly at the bottom", 1024, 768, 10, 475, 10, 496},
      {"above when it would pass the bottom", 1024, 768, 10, 476, 10, 476 - 272},
      {"pulled back from the right edge", 1024, 768, 900, 20, 1024 - 202, 41},
      {"fits exactly at the right", 1024, 768, 822, 20, 822, 41},
      {"never above the top of a short screen", 1024, 200, 10, 100, 10, 0},
      {"never left of a narrow screen", 150, 768, 10, 20, 0, 41},
      {"a control partly off the left edge", 1024, 768, -30, 20, 0, 41},
  };
  auto* C = Calc();
  UserCancels();
  for (const Case& K : Cases) {
    Host().ScreenWidth = K.ScreenW;
    Host().ScreenHeight = K.ScreenH;
    C->SetBounds(K.Left, K.Top, C->GetWidth(), C->GetHeight());
    // One control is moved for every case, so the requests are cleared first and each case checks
    // only its own request.
    Requests.clear();
    SimulateClick(Btn(C));
    ASSERT_EQ(Requests.size(), 1u) << K.Name;
    EXPECT_FALSE(Requests[0].Centered) << K.Name;
    EXPECT_EQ(Requests[0].X, K.X) << K.Name;
    EXPECT_EQ(Requests[0].Y, K.Y) << K.Name;
  }
}

TEST_F(TCalcEditTest, TheFormsPlaceOnTheScreenCounts) {
  Form->SetBounds(100, 50, 400, 300);
  auto* C = Calc();
  C->SetBounds(10, 20, C->GetWidth(), C->GetHeight());
  UserCancels();
  SimulateClick(Btn(C));
  // The corner under the control, (10, 41), is expected in screen coordinates of the form placed
  // at 100,50.
  const TPoint Expected = Form->ClientToScreen(Point(10, 41));
  EXPECT_EQ(Requests[0].X, Expected.X);
  EXPECT_EQ(Requests[0].Y, Expected.Y);
}

TEST_F(TCalcEditTest, CalcCenterOpensItCentredWhereverTheControlIs) {
  auto* C = Calc();
  // The control sits at 900,700, where a placement under it would need clamping. CalcCenter must
  // instead ask for a centred window, and CalcTitle replaces the default "Calculator".
  C->SetCalcCenter(true);
  C->SetCalcTitle("Total");
  C->SetBounds(900, 700, C->GetWidth(), C->GetHeight());
  UserTypes("+1");
  SimulateClick(Btn(C));
  ASSERT_EQ(Requests.size(), 1u);
  EXPECT_TRUE(Requests[0].Centered);
  EXPECT_EQ(Requests[0].Title, "Total");
  EXPECT_EQ(C->GetValue(), 3.5L);
}

// ---------------------------------------------------------------- glyph, layout, streaming

TEST_F(TCalcEditTest, TheGlyphFollowsItsTypeAndIsNotReloadedForTheSameType) {
  auto* C = Calc();
  // One and Two are reference copies of the two glyphs. Same compares them with the button's glyph
  // size and pixel by pixel.
  TBitmap One, Two;
  LoadCalc1Btn(&One);
  LoadCalc2Btn(&Two);
  auto Same = [](TBitmap* A, TBitmap* B) {
    if (A->GetWidth() != B->GetWidth() || A->GetHeight() != B->GetHeight()) return false;
    for (int Y = 0; Y < A->GetHeight(); ++Y)
      for (int X = 0; X < A->GetWidth(); ++X)
        if (A->GetCanvas()->GetPixel(X, Y) != B->GetCanvas()->GetPixel(X, Y)) return false;
    return true;
  };
  TBitmap* G = Btn(C)->GetGlyph();
  EXPECT_TRUE(Same(G, &One));
  C->SetCalcGlyphType(cgtCalc2);
  EXPECT_TRUE(Same(G, &Two));
  // The red pixel marks the current glyph. If it is still there after setting cgtCalc2 again,
  // nothing was reloaded.
  G->GetCanvas()->SetPixel(6, 6, clRed);
  C->SetCalcGlyphType(cgtCalc2);
  EXPECT_FALSE(Same(G, &Two)) << "the same type loads nothing";
  // Type 5 has no glyph: it is stored and reported back, but the marked glyph stays as it is.
  C->SetCalcGlyphType(static_cast<TZYMCalcGlyphType>(5));
  EXPECT_EQ(C->GetCalcGlyphType(), 5);
  EXPECT_FALSE(Same(G, &Two)) << "a type without a glyph is only stored";
  C->SetCalcGlyphType(cgtCalc1);
  EXPECT_TRUE(Same(G, &One));
}

TEST_F(TCalcEditTest, LaysOutTheEditAndAFlatButtonAndFollowsTheFont) {
  auto* C = Calc();
  // The width of 92 is 71 for the edit plus 21 for the square button at left 71. Widening the
  // control to 200 gives the edit 200 - 21 = 179.
  EXPECT_EQ(C->GetWidth(), 92);
  EXPECT_EQ(C->GetHeight(), 21);
  EXPECT_EQ(C->Edit()->GetWidth(), 71);
  EXPECT_EQ(C->Edit()->GetAlignment(), taRightJustify);
  EXPECT_EQ(Btn(C)->GetLeft(), 71);
  EXPECT_EQ(Btn(C)->GetWidth(), 21);
  EXPECT_TRUE(C->GetFlatCalcBtn());
  EXPECT_EQ(C->GetCalcTitle(), "Calculator");
  C->SetFlatCalcBtn(false);
  EXPECT_FALSE(Btn(C)->GetFlat());
  C->SetWidth(200);
  EXPECT_EQ(C->Edit()->GetWidth(), 179);
  EXPECT_EQ(Btn(C)->GetLeft(), 179);
  // The font grows by 4 points. The inner edit grows with it, and the panel follows the edit's
  // height.
  C->GetFont()->SetSize(C->GetFont()->GetSize() + 4);
  EXPECT_NE(C->Edit()->GetHeight(), 21) << "the inner edit grew with its font";
  EXPECT_EQ(C->GetHeight(), C->Edit()->GetHeight()) << "the panel takes the inner edit's height";
}

TEST_F(TCalcEditTest, AFormRoundTripKeepsTheCalculatorSettings) {
  // A separate form is streamed so that the text holds nothing but this control.
  auto Saved = std::make_unique<TForm>(nullptr);
  Saved->SetName("Saved");
  auto* C = new TZYMDBCalcEdit(Saved.get());
  C->SetName("Calc1");
  C->SetParent(Saved.get());
  std::string Text = WriteComponentText(Saved.get());
  // Own starts at the control's own object, so that the form's own Width line is not matched.
  const std::string Own = Text.substr(Text.find("object Calc1"));
  EXPECT_EQ(Own.find("Width = "), std::string::npos) << "92 is the default\n" << Text;
  EXPECT_EQ(Own.find("DecimalPlaces"), std::string::npos) << Text;
  C->SetWidth(120);
  C->SetCalcTitle("Sum");
  C->SetCalcCenter(true);
  C->SetCalcGlyphType(cgtCalc2);
  C->SetDecimalPlaces(2);
  C->SetFlatCalcBtn(false);
  C->SetZeroPad(true);
  Text = WriteComponentText(Saved.get());
  // The text is read back into a new tree, and every changed setting must survive the round trip.
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* R = dynamic_cast<TZYMDBCalcEdit*>(Copy->FindComponent("Calc1"));
  ASSERT_NE(R, nullptr) << Text;
  EXPECT_EQ(R->GetWidth(), 120);
  EXPECT_EQ(R->GetCalcTitle(), "Sum");
  EXPECT_TRUE(R->GetCalcCenter());
  EXPECT_EQ(R->GetCalcGlyphType(), cgtCalc2);
  EXPECT_EQ(R->GetDecimalPlaces(), 2);
  EXPECT_FALSE(R->GetFlatCalcBtn());
  EXPECT_TRUE(R->GetZeroPad());
}

}  // namespace
}  // namespace zymqix
