// The value description of the typed edits: an edit that states its accepted
// field types, how it reads its field and how its value meets its bounds gets
// the field-type guard, the showing of a record and the bounds check from the
// typed base, without writing any of them.
#include "db_rt/support/ZYMQIXValueEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

/// The smallest described edit: a whole number on an integer field. Its bounds
/// show in brackets, so that a message tells them from the value's own text.
class TWholeEdit : public TZYMDbBaseEdit {
public:
  explicit TWholeEdit(TComponent* AOwner) : TZYMDbBaseEdit(AOwner) { DisplayText(); }

  TZYMReadOrder Order = TZYMReadOrder::NullFirst;
  /// False: the edit compares nothing (CheckBounds gives no answer).
  bool Compares = true;
  Int64 Value = -1;
  Int64 Lower = 0, Upper = 0;
  /// The text at each RecordShown.
  std::vector<std::string> RecordsShown;

protected:
  friend struct detail::TZYMValueRule;

  TZYMValueDesc ValueDesc() const override { return {&TZYMDbBaseEdit::IsIntegerField, rsIntOnly, Order}; }
  void ReadValue(const TField* Field) override { Value = Field ? Field->GetAsLargeInt() : 0; }
  void RecordShown() override { RecordsShown.push_back(GetText()); }
  void UpdateData() override { GetField()->SetAsLargeInt(Value); }
  void Convert2Value() override {
    if (FIsNull) return;
    Int64 V = 0;
    if (TryStr2Int64(GetStrValue(), V)) Value = V;
  }
  void DisplayText() override {
    if (FIsNull) {
      TZYMDbBaseEdit::DisplayText();
      return;
    }
    SetStrValue(Int2EStr(Value));
  }
  std::optional<TZYMBoundsCheck> CheckBounds() const override {
    if (!Compares) return std::nullopt;
    return TZYMBoundsCheck{ZYMBoundsErrorKind(Value, Lower, Upper), "[" + Int2EStr(Lower) + "]",
                           "[" + Int2EStr(Upper) + "]"};
  }
};

class TValueEditTest : public TDbEditFixture {
protected:
  /// Bolt with Qty 12, then Nut with Qty null; the cursor on Bolt.
  void FillRecords() override {
    DataSet->AppendRecord({std::string("Bolt"), std::string("B1"), int64_t{12}, 2.5});
    DataSet->AppendRecord({std::string("Nut"), std::string("N1")});
    DataSet->First();
  }
};

TEST_F(TValueEditTest, AFieldOfAnotherTypeIsRefusedWithTheDescribedMessage) {
  auto* E = MakeEdit<TWholeEdit>("Qty");
  try {
    E->SetDataField("Price");
    FAIL() << "a float field on an integer edit";
  } catch (const EInvalidFieldType& X) {
    EXPECT_EQ(X.Message(), rsIntOnly);
  }
  EXPECT_EQ(E->GetDataField(), "Qty") << "the name stays as it was";

  DataSet->Close();
  E->SetDataField("Name");
  EXPECT_EQ(E->GetDataField(), "Name") << "nothing to check while closed";
  try {
    DataSet->Open();
    FAIL() << "opening should raise";
  } catch (const EInvalidFieldType& X) {
    EXPECT_EQ(X.Message(), rsIntOnly);
  }
}

TEST_F(TValueEditTest, ARecordIsReadIntoTheValueAndANullFieldReadsAsZero) {
  auto* E = MakeEdit<TWholeEdit>("Qty");
  EXPECT_EQ(E->Value, 12);
  EXPECT_EQ(E->GetText(), "12");
  EXPECT_FALSE(E->GetIsNull());
  ASSERT_FALSE(E->RecordsShown.empty());
  EXPECT_EQ(E->RecordsShown.back(), "12") << "after the record is shown";

  DataSet->Next();
  EXPECT_TRUE(E->GetIsNull());
  EXPECT_EQ(E->Value, 0);
  EXPECT_EQ(E->GetText(), ZYMNullStr);
  EXPECT_EQ(E->RecordsShown.back(), ZYMNullStr);
  EXPECT_EQ(DataSet->GetState(), TDataSetState::dsBrowse) << "showing a record is no edit";
}

TEST_F(TValueEditTest, TheReadOrderDecidesWhetherLeavingNullShowsThePreviousValue) {
  struct TCase {
    TZYMReadOrder Order;
    std::vector<std::string> Texts;
  };
  const TCase Cases[] = {
      {TZYMReadOrder::NullFirst, {"0", "12"}},
      {TZYMReadOrder::ValueFirst, {"12"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Order == TZYMReadOrder::NullFirst ? "null first" : "value first");
    DataSet->Last();
    auto* E = MakeEdit<TWholeEdit>("Qty", C.Order == TZYMReadOrder::NullFirst ? "NullFirst" : "ValueFirst");
    E->Order = C.Order;
    ASSERT_TRUE(E->GetIsNull());
    std::vector<std::string> Texts;
    E->SetOnChange([&Texts, E](TObject*) { Texts.push_back(E->GetText()); });
    DataSet->First();
    EXPECT_EQ(Texts, C.Texts);
    EXPECT_EQ(E->Value, 12);
    E->SetOnChange(nullptr);
  }
}

TEST_F(TValueEditTest, BoundsAreComparedByTheEditAndReportedWithItsTexts) {
  struct TCase {
    const char* Typed;
    Byte Kind;
    std::string Message;
  };
  const TCase Cases[] = {
      {"5", 0, ""},
      {"1", 1, std::string(rsLowerBound) + "[2]"},
      {"11", 2, std::string(rsUpperBound) + "[10]"},
  };
  auto* E = MakeEdit<TWholeEdit>("Qty");
  E->Lower = 2;
  E->Upper = 10;
  E->SetBoundsEnabled(true);
  Byte Heard = 99;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Typed);
    Host().ClearMessages();
    TabIn(E);
    E->SelectAll();
    Type(E, C.Typed);
    TabOut(E);
    if (C.Message.empty()) {
      EXPECT_TRUE(Host().Messages().empty());
      continue;
    }
    ASSERT_EQ(Host().Messages().size(), 1u);
    EXPECT_EQ(Host().Messages()[0].Text, C.Message);
    EXPECT_EQ(Focus(), E) << "the focus is put back";
    E->SetOnBoundsError([&Heard](TObject*, std::string, Byte Kind) { Heard = Kind; });
    TabOut(E);
    EXPECT_EQ(Heard, C.Kind) << "a handler hears the code instead";
    E->SetOnBoundsError(nullptr);
  }

  // Nothing compared: the plain refusal; with bounds off, nothing at all.
  E->Compares = false;
  Host().ClearMessages();
  TabIn(E);
  TabOut(E);
  ASSERT_EQ(Host().Messages().size(), 1u);
  EXPECT_EQ(Host().Messages()[0].Text, rsUnaccept);
  E->SetBoundsEnabled(false);
  Host().ClearMessages();
  TabIn(E);
  TabOut(E);
  EXPECT_TRUE(Host().Messages().empty());
}

TEST_F(TValueEditTest, AnEditWithoutADescriptionKeepsTheCoresBinding) {
  auto* E = MakeEdit<TZYMDbBaseEdit>("Name");
  EXPECT_EQ(E->GetText(), "Bolt") << "the core shows the field's text";
  EXPECT_NO_THROW(E->SetDataField("Price")) << "no type is refused";
  EXPECT_EQ(E->GetDataField(), "Price");
}

}  // namespace
}  // namespace zymqix
