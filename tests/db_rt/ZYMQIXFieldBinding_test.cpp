// The field binding on a control that is not an edit: a panel that shows its
// field as its caption, as a label or a group would.
#include "db_rt/support/ZYMQIXFieldBinding.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "DbEditFixture.h"
#include "rt/ZYMQIXMsg.h"
#include "vcl/controls/ExtCtrls.h"

namespace zymqix::test {
namespace {

using namespace vcl;

// Both type checks, one when the field is set and one when the dataset opens, must raise this
// message.
constexpr const char* StringsOnly = "Only String type Fields permitted";

// Hosts a field binding given four callbacks: data change, editing, update data and active change,
// in that order. Each callback logs a tag, so the tests can check the order of calls through Log.
class TBoundPanel : public TCustomPanel {
public:
  explicit TBoundPanel(TComponent* AOwner)
      : TCustomPanel(AOwner),
        Binding(*this, {[this] { DataChange(); }, [this] { Log.Add("editing"); }, [this] { UpdateData(); },
                        [this] { ActiveChange(); }}) {}

  // Notifications are passed on so the binding can let go of a data source that is being freed, as
  // the last test expects.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TCustomPanel::Notification(AComponent, Operation);
    Binding.Notification(AComponent, Operation);
  }

  /// The user picks a value (as a click on a group's box would).
  void Take(const std::string& V) {
    // The test for taking a value shows that edit state is entered before this assignment runs.
    // The record is re-read on entering edit state, so it cannot overwrite V.
    Binding.StoreValue([&] { Value = V; });
  }

  TZYMFieldBinding Binding;
  std::string Value;
  // Set inside DataChange to show that Refreshing is true only while a record is being shown.
  bool RefreshingWhileShown = false;
  // The number of writes still to fail. Each failing write decrements it and throws.
  int FailingWrites = 0;
  TEventRecorder Log;

private:
  void DataChange() {
    Log.Add("data");
    RefreshingWhileShown = Binding.Refreshing();
    TField* F = Binding.GetField();
    if (!F) return;
    // A non-string field throws here. The opening test expects the error from ActiveChange instead
    // of this one.
    if (F->GetDataType() != ftString) throw std::runtime_error("cannot show " + F->GetFieldName());
    Value = F->GetAsString();
    SetCaption(Value);
  }
  void UpdateData() {
    Log.Add("write");
    if (FailingWrites > 0) {
      --FailingWrites;
      throw std::runtime_error("write refused");
    }
    Binding.GetField()->SetAsString(Value);
  }
  // Checks by name that the bound field is a string and raises EInvalidFieldType with StringsOnly
  // if not.
  void ActiveChange() {
    Log.Add("active");
    Binding.CheckActiveFieldType([this](const std::string& N) { return Binding.FieldTypeIn(N, {ftString}); },
                                 StringsOnly);
  }
};

class TFieldBindingTest : public TDbEditFixture {
protected:
  TBoundPanel* MakePanel(const std::string& FieldName = "Name") {
    auto* P = new TBoundPanel(Form.get());
    P->SetName("Panel1");
    P->SetParent(Form.get());
    P->Binding.SetDataField(FieldName);
    P->Binding.SetDataSource(Source);
    return P;
  }
};

TEST_F(TFieldBindingTest, ShowingARecordAsksTheLinkForNothing) {
  auto* P = MakePanel();
  EXPECT_EQ(P->Value, "Bolt");
  EXPECT_EQ(P->GetCaption(), "Bolt");
  EXPECT_TRUE(P->RefreshingWhileShown);
  EXPECT_FALSE(P->Binding.Refreshing()) << "only while the record is shown";
  DataSet->Next();
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  EXPECT_FALSE(P->Binding.Link().GetModified());
}

TEST_F(TFieldBindingTest, AValueTakenAsksForEditStateFirstSoTheRereadDoesNotOverwriteIt) {
  auto* P = MakePanel();
  P->Take("Nut");
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  EXPECT_EQ(P->Value, "Nut") << "entering edit state re-read the record before the value was stored";
  EXPECT_TRUE(P->Binding.Link().GetModified());
  DataSet->Post();
  EXPECT_EQ(Field("Name")->GetAsString(), "Nut");
}

// Read-only is kept in the link. Even with the dataset in edit state, the link does not report
// editing, and taking a value leaves the dataset browsing.
TEST_F(TFieldBindingTest, AReadOnlyBindingTakesAValueWithoutTouchingTheDataset) {
  auto* P = MakePanel();
  P->Binding.SetReadOnly(true);
  P->Take("Nut");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  EXPECT_FALSE(P->Binding.Link().GetModified());
  DataSet->Edit();
  EXPECT_FALSE(P->Binding.Link().Editing()) << "read-only lives in the link";
}

// A failed checked set keeps the earlier field name and field.
TEST_F(TFieldBindingTest, GuardRefusesAFieldOfTheWrongTypeAndKeepsTheName) {
  auto* P = MakePanel();
  try {
    P->Binding.SetCheckedDataField(
        "Qty", [P](const std::string& N) { return P->Binding.FieldTypeIn(N, {ftString}); }, StringsOnly);
    FAIL() << "an integer field on a string control";
  } catch (const EInvalidFieldType& X) {
    EXPECT_EQ(X.Message(), StringsOnly);
  }
  EXPECT_EQ(P->Binding.GetDataField(), "Name");
  EXPECT_EQ(P->Binding.GetField(), Field("Name"));
}

TEST_F(TFieldBindingTest, OpeningReportsTheFieldTypeNotTheFailedFirstShowing) {
  DataSet->Close();
  auto* P = MakePanel("Qty");
  P->Log.Clear();
  try {
    DataSet->Open();
    FAIL() << "opening should raise";
  } catch (const EInvalidFieldType& X) {
    EXPECT_EQ(X.Message(), StringsOnly);
  }
  // The log shows the record is shown before the type is checked.
  EXPECT_EQ(P->Log.Joined(), "data,active") << "the record is shown before the type is checked";
  DataSet->Close();
  P->Binding.SetDataField("Name");
  P->Log.Clear();
  EXPECT_NO_THROW(DataSet->Open());
  EXPECT_EQ(P->Binding.GetField(), Field("Name"));
  EXPECT_EQ(P->Log.Joined(), "data,active");
}

// After one failed write the commit enters edit state, writes again and succeeds, calling reapply
// once and refocus never. After two failed writes, refocus runs once and the error propagates.
TEST_F(TFieldBindingTest, CommitRetriesOnceAfterEnteringEditState) {
  auto* P = MakePanel();
  P->Take("Nut");
  P->FailingWrites = 1;
  int Reapplied = 0, Refocused = 0;
  P->Binding.CommitRetryOnce([&] { ++Refocused; }, [&] { ++Reapplied; });
  EXPECT_EQ(P->Log.Count("write"), 2);
  EXPECT_EQ(Reapplied, 1);
  EXPECT_EQ(Refocused, 0);
  EXPECT_EQ(Field("Name")->GetAsString(), "Nut");

  P->Take("Washer");
  P->FailingWrites = 2;
  EXPECT_THROW(P->Binding.CommitRetryOnce([&] { ++Refocused; }), std::runtime_error);
  EXPECT_EQ(Refocused, 1) << "the second failure hands the focus back and propagates";
}

TEST_F(TFieldBindingTest, ADataSourceThatGoesAwayUnbindsTheControl) {
  auto* P = MakePanel();
  delete Source;
  Source = nullptr;
  EXPECT_EQ(P->Binding.GetDataSource(), nullptr);
  EXPECT_EQ(P->Binding.GetField(), nullptr);
}

}  // namespace
}  // namespace zymqix::test
