// The money calculator edits: the result reaching a cents field and a
// currency field with its cents kept, the currency edit's order of the
// handler, focus and edit state, the amount accessors, and the money
// formatting streamed only with the custom format type.
#include "db_rt/ZYMQIXDbCurrCalcEdit.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "tests/db_rt/CalcEditFixture.h"
#include "vcl/core/Streaming.h"

namespace zymqix {
namespace {

using namespace vcl;
using test::TCalcEditFixture;

// Cents binds the integer field "Cents" and Money binds the currency field "Money". Btn returns
// button 0 of the frame, which the tests click to run the calculator.
class TCurrCalcEditTest : public TCalcEditFixture {
protected:
  TZYMDbCurrCalcEdit* Cents() { return MakeEdit<TZYMDbCurrCalcEdit>("Cents", "CentsCalc"); }
  TZYMDbCurrencyCalcEdit* Money() { return MakeEdit<TZYMDbCurrencyCalcEdit>("Money", "MoneyCalc"); }
  static TSpeedButton* Btn(TZYMDbBtnFrame* C) { return C->Button(0); }
};

// The field holds 1234 cents, shown as "12.34". (12.34 + 0.05) × 3 = 37.17, which is stored as
// 3717.
TEST_F(TCurrCalcEditTest, ACentsAmountKeepsItsCents) {
  auto* C = Cents();
  UserTypes("+0.05*3");
  SimulateClick(Btn(C));
  EXPECT_EQ(Requests[0].Decimals, 2);
  EXPECT_EQ(StartTexts[0], "12.34");
  EXPECT_EQ(C->GetCurrency(), 3717);
  Post();
  EXPECT_EQ(Field("Cents")->GetAsInteger(), 3717);
}

// 10.10 + 0.05 = 10.15, which is raw 101500 in Currency's four-place storage.
TEST_F(TCurrCalcEditTest, ACurrencyAmountKeepsItsCents) {
  auto* C = Money();
  UserTypes("+0.05");
  SimulateClick(Btn(C));
  EXPECT_EQ(StartTexts[0], "10.10");
  EXPECT_EQ(C->GetCurrency(), Currency::FromRaw(101500));
  Post();
  EXPECT_EQ(Field("Money")->GetAsCurrency(), Currency::FromRaw(101500));
}

// Starting from 10.10, dividing by 3 gives 3.3666…, which is rounded to the edit's two places.
TEST_F(TCurrCalcEditTest, AnAmountOfManyPlacesIsRoundedToTheEditsPlaces) {
  auto* C = Money();
  UserTypes("/3");
  SimulateClick(Btn(C));
  Post();
  EXPECT_EQ(Field("Money")->GetAsCurrency(), Currency::FromRaw(33700)) << "3.37, not 3.3666...";
}

// OnChange still fires once even though the calculator was cancelled, and the field keeps 1234.
TEST_F(TCurrCalcEditTest, CancelWritesNothing) {
  auto* C = Cents();
  C->SetOnChange(Events.Notify("change"));
  UserCancels();
  SimulateClick(Btn(C));
  EXPECT_EQ(Events.Count("change"), 1);
  Post();
  EXPECT_EQ(Field("Cents")->GetAsInteger(), 1234);
}

// The cents edit's handler runs before focus and editing, so it sees no focus and browse. The
// currency edit's handler runs after its edit took the focus and the data set went into edit.
TEST_F(TCurrCalcEditTest, TheCurrencyEditsHandlerFindsTheFocusAndTheEditStateDone) {
  struct Seen {
    bool Focused = false;
    TDataSetState State = dsInactive;
  };
  Seen CentsSaw, MoneySaw;
  auto* C = Cents();
  auto* M = Money();
  C->SetOnCalcClick([&](TObject*) { CentsSaw = {C->Edit()->Focused(), DataSet->GetState()}; });
  M->SetOnCalcClick([&](TObject*) { MoneySaw = {M->Edit()->Focused(), DataSet->GetState()}; });
  UserCancels();
  SimulateClick(Btn(C));
  Post();
  // The cents click is posted and the focus moved away, so the currency click starts from the same
  // browse state without focus.
  Before->SetFocus();
  SimulateClick(Btn(M));
  EXPECT_FALSE(CentsSaw.Focused);
  EXPECT_EQ(CentsSaw.State, dsBrowse);
  EXPECT_TRUE(MoneySaw.Focused);
  EXPECT_EQ(MoneySaw.State, dsEdit);
}

TEST_F(TCurrCalcEditTest, TheCurrencyEditTakesTheFocusBackAfterTheCalculatorEvenOnAnError) {
  auto* M = Money();
  // The handler moves the focus away and returns 1, which is stored as raw 10000. Afterwards the
  // currency edit has the focus again.
  M->SetOnPopupCalc([&](TObject*, Extended& V) {
    Before->SetFocus();
    V = 1;
  });
  SimulateClick(Btn(M));
  EXPECT_TRUE(M->Edit()->Focused());
  EXPECT_EQ(M->GetCurrency(), Currency::FromRaw(10000));

  M->SetOnPopupCalc([&](TObject*, Extended&) {
    Before->SetFocus();
    throw std::runtime_error("calculator failed");
  });
  // When the handler throws, the exception passes out of CalcClick, but the focus is still
  // restored and the button is enabled again.
  EXPECT_THROW(M->CalcClick(Btn(M)), std::runtime_error);
  EXPECT_TRUE(M->Edit()->Focused());
  EXPECT_TRUE(Btn(M)->GetEnabled());
}

TEST_F(TCurrCalcEditTest, TheAmountAccessorsGoThroughTheInnerEdit) {
  auto* C = Cents();
  // 505 cents reads as 5.05, and 7.5 is stored as 750 cents.
  C->SetCurrency(505);
  EXPECT_EQ(C->GetValue(), 5.05L);
  C->SetValue(7.5L);
  EXPECT_EQ(C->GetCurrency(), 750);
  auto* M = Money();
  // Raw 12300 in four-place storage is 1.23.
  M->SetCurrency(Currency::FromRaw(12300));
  EXPECT_EQ(M->GetValue(), 1.23L);
  M->SetField(nullptr);
  EXPECT_EQ(M->GetField(), Field("Money")) << "a written field is ignored";
}

TEST_F(TCurrCalcEditTest, TheMoneyFormatIsStreamedOnlyWithTheCustomTypeAndReadBackAfterIt) {
  auto Saved = std::make_unique<TForm>(nullptr);
  Saved->SetName("Saved");
  auto* M = new TZYMDbCurrencyCalcEdit(Saved.get());
  M->SetName("Money1");
  M->SetParent(Saved.get());
  std::string Text = WriteComponentText(Saved.get());
  // With the default format type, neither the currency symbol nor the currency format is written.
  EXPECT_EQ(Text.find("CurrencyStr"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("CurrencyFormat"), std::string::npos) << Text;
  // Only after cftCustom is set are the money formatting properties written, and they come back on
  // reading.
  M->SetFormatType(cftCustom);
  M->SetCurrencyStr("EUR");
  M->SetCurrencyFormat(cfNumSpaceSym);
  M->SetNegativeFormat(nfMinusNumSpaceSym);
  M->SetUseFloat(true);
  M->SetDecimalPlaces(6);
  M->SetFullAccuracy(true);
  M->SetShowThousandSeparators(true);
  Text = WriteComponentText(Saved.get());
  ASSERT_NE(Text.find("CurrencyStr = 'EUR'"), std::string::npos) << Text;
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* R = dynamic_cast<TZYMDbCurrencyCalcEdit*>(Copy->FindComponent("Money1"));
  ASSERT_NE(R, nullptr) << Text;
  EXPECT_EQ(R->GetFormatType(), cftCustom);
  EXPECT_EQ(R->GetCurrencyStr(), "EUR");
  EXPECT_EQ(R->GetCurrencyFormat(), cfNumSpaceSym);
  EXPECT_EQ(R->GetNegativeFormat(), nfMinusNumSpaceSym);
  EXPECT_TRUE(R->GetUseFloat());
  EXPECT_EQ(R->GetDecimalPlaces(), 6) << "UseFloat is read before the places it allows";
  EXPECT_TRUE(R->GetFullAccuracy());
  EXPECT_TRUE(R->GetShowThousandSeparators());
}

TEST_F(TCurrCalcEditTest, DefaultsOfTheMoneyCalculators) {
  auto* C = Cents();
  auto* M = Money();
  for (TZYMDbCalcFrame* F : {static_cast<TZYMDbCalcFrame*>(C), static_cast<TZYMDbCalcFrame*>(M)}) {
    EXPECT_EQ(F->GetDecimalPlaces(), 2);
    EXPECT_EQ(F->GetWidth(), 92);
    EXPECT_EQ(F->GetAlignment(), taRightJustify);
    EXPECT_EQ(F->GetCalcTitle(), "Calculator");
    EXPECT_FALSE(F->GetCalcCenter());
  }
  // The cents edit defaults to cftNoSymbol.
  EXPECT_EQ(C->GetFormatType(), cftNoSymbol);
}

}  // namespace
}  // namespace zymqix
