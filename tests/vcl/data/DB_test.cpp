// The data-link event rules, seen from a control: when the four link events
// fire and in what order, and what the link's Edit, Modified, Reset,
// UpdateRecord, CanModify and Editing mean.
#include "vcl/data/DB.h"

#include <gtest/gtest.h>

#include <memory>

#include "DBTestUtil.h"
#include "vcl/data/MemDataSet.h"

using namespace vcl;
using dbtest::ErrorOf;
using dbtest::TRecordingControl;
using Log = std::vector<std::string>;

namespace {

// Every component is created with Owner, which frees whatever is still alive when the fixture
// ends.
class DataLinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    DS = new TMemDataSet(&Owner);
    // The fourth argument marks Name as required, which the post tests depend on.
    DS->GetFieldDefs()->Add("Name", ftString, 10, true);
    DS->GetFieldDefs()->Add("Qty", ftInteger);
    DS->GetFieldDefs()->Add("Note", ftString);
    Source = new TDataSource(&Owner);
    Source->SetDataSet(DS);
    Ctl = new TRecordingControl(&Owner);
    // The link is bound to the source before the dataset opens, so Open itself sends link events.
    Ctl->Link.SetDataSource(Source);
    Ctl->Link.SetFieldName("Name");
  }
  // Each AppendRecord fills Name and Qty in order. First returns to Alpha, and clearing the log
  // leaves only the events of the test itself.
  void OpenWithRows() {
    DS->Open();
    DS->AppendRecord({"Alpha", int64_t{1}});
    DS->AppendRecord({"Beta", int64_t{2}});
    DS->AppendRecord({"Gamma", int64_t{3}});
    DS->First();
    Ctl->Log.clear();
  }

  // Owner is declared before the pointers it owns.
  TComponent Owner{nullptr};
  TMemDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  TRecordingControl* Ctl = nullptr;
};

// ---- opening, closing, field name changes

TEST_F(DataLinkTest, OpeningReadsTheFieldThenReportsActiveChange) {
  // The link reads the field, sending DataChange, before it reports ActiveChange.
  DS->Open();
  EXPECT_EQ(Ctl->Log, (Log{"DataChange", "ActiveChange"}));
  EXPECT_TRUE(Ctl->Link.GetActive());
  EXPECT_EQ(Ctl->Link.GetField(), DS->FieldByName("Name"));
}

// This proves GetField is already set when the ActiveChange handler runs.
TEST_F(DataLinkTest, FieldIsResolvedBeforeActiveChangeRuns) {
  TField* Seen = nullptr;
  Ctl->OnActiveChange = [&] { Seen = Ctl->Link.GetField(); };
  DS->Open();
  EXPECT_EQ(Seen, DS->FieldByName("Name"));
}

// The DataChange sent on close finds no field, so the control's text becomes "".
TEST_F(DataLinkTest, ClosingDropsTheFieldThenReportsActiveChange) {
  OpenWithRows();
  DS->Close();
  EXPECT_EQ(Ctl->Log, (Log{"DataChange", "ActiveChange"}));
  EXPECT_EQ(Ctl->Link.GetField(), nullptr);
  EXPECT_FALSE(Ctl->Link.GetActive());
  EXPECT_EQ(Ctl->Text, "");
}

// Changing the name sends only DataChange, reading Qty's text "1"; the same name again sends
// nothing.
TEST_F(DataLinkTest, ChangingTheFieldNameRereadsWithoutActiveChange) {
  OpenWithRows();
  Ctl->Link.SetFieldName("Qty");
  EXPECT_EQ(Ctl->Log, (Log{"DataChange"}));
  EXPECT_EQ(Ctl->Text, "1");
  Ctl->Log.clear();
  Ctl->Link.SetFieldName("Qty");  // the same name: nothing happens
  EXPECT_TRUE(Ctl->Log.empty());
}

// Failing the lookup while editing first ends editing, because there is no field, then sends
// DataChange so the control drops the old text.
TEST_F(DataLinkTest, AnUnknownFieldNameLeavesTheLinkWithoutAFieldAndTellsItsControl) {
  OpenWithRows();
  DS->Edit();
  Ctl->Log.clear();
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { Ctl->Link.SetFieldName("Nope"); }), "Field 'Nope' not found");
  EXPECT_EQ(Ctl->Link.GetField(), nullptr);
  EXPECT_FALSE(Ctl->Link.GetEditing()) << "no field, nothing to edit";
  EXPECT_EQ(Ctl->Log, (Log{"EditingChange", "DataChange"})) << "the control stops showing the old field";
}

// A read-only field cannot be edited, so switching to it reports EditingChange before the new
// data.
TEST_F(DataLinkTest, SwitchingToAReadOnlyFieldWhileEditingReportsTheEditingChangeFirst) {
  OpenWithRows();
  DS->FieldByName("Qty")->SetReadOnly(true);
  ASSERT_TRUE(Ctl->Link.Edit());
  Ctl->Log.clear();
  Ctl->Link.SetFieldName("Qty");
  EXPECT_EQ(Ctl->Log, (Log{"EditingChange", "DataChange"}));
  EXPECT_FALSE(Ctl->Link.GetEditing());
}

// An inactive link stores any name, and the lookup error surfaces only when Open activates it.
TEST_F(DataLinkTest, AnUnknownFieldNameRaisesOnAnActiveLinkOnly) {
  Ctl->Link.SetFieldName("Missing");  // inactive: accepted
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Open(); }), "Field 'Missing' not found");
  Ctl->Link.SetFieldName("Name");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { Ctl->Link.SetFieldName("Nope"); }), "Field 'Nope' not found");
  EXPECT_EQ(Ctl->Link.GetField(), nullptr);
}

// An exception from one control's ActiveChange propagates out of Open, yet the dataset stays open
// and the other link is still activated with its field.
TEST_F(DataLinkTest, AControlThatRaisesWhileOpeningDoesNotKeepOtherLinksInactive) {
  auto* Other = new TRecordingControl(&Owner);
  Other->Link.SetDataSource(Source);
  Other->Link.SetFieldName("Qty");
  Ctl->OnActiveChange = [] { throw EConvertError("wrong field type"); };
  EXPECT_EQ(ErrorOf<EConvertError>([&] { DS->Open(); }), "wrong field type");
  EXPECT_TRUE(DS->GetActive());
  EXPECT_TRUE(Other->Link.GetActive());
  EXPECT_EQ(Other->Link.GetField(), DS->FieldByName("Qty"));
}

// Deleting the source detaches it from the link, which reports DataChange then ActiveChange.
TEST_F(DataLinkTest, RemovingTheDataSourceDeactivatesTheLink) {
  OpenWithRows();
  delete Source;
  EXPECT_EQ(Ctl->Link.GetDataSource(), nullptr);
  EXPECT_FALSE(Ctl->Link.GetActive());
  EXPECT_EQ(Ctl->Log, (Log{"DataChange", "ActiveChange"}));
}

// Deleting the dataset clears the source's DataSet, and the source reports inactive.
TEST_F(DataLinkTest, DestroyingTheDataSetDeactivatesTheLinkThroughItsSource) {
  OpenWithRows();
  delete DS;
  EXPECT_EQ(Source->GetDataSet(), nullptr);
  EXPECT_FALSE(Ctl->Link.GetActive());
  EXPECT_EQ(Source->GetState(), dsInactive);
}

// A fixed link refuses even a null source and keeps the old one.
TEST_F(DataLinkTest, AFixedDataSourceCannotBeChanged) {
  Ctl->Link.SetDataSourceFixed(true);
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { Ctl->Link.SetDataSource(nullptr); }), "DataSource cannot be changed");
  EXPECT_EQ(Ctl->Link.GetDataSource(), Source);
}

// ---- entering edit state

TEST_F(DataLinkTest, EditThroughAnAutoEditSourceReportsEditingThenRereadsTheRecord) {
  // AutoEdit is on by default, so Link.Edit may move the dataset from browse to edit.
  OpenWithRows();
  EXPECT_TRUE(Ctl->Link.Edit());
  EXPECT_EQ(DS->GetState(), dsEdit);
  EXPECT_EQ(Ctl->Log, (Log{"EditingChange", "DataChange"}));
  EXPECT_TRUE(Ctl->Link.GetEditing());
}

// Without AutoEdit, Link.Edit answers false and changes nothing, but the link still follows an
// edit started by code.
TEST_F(DataLinkTest, WithoutAutoEditTheLinkDoesNotPutTheDataSetIntoEditState) {
  OpenWithRows();
  Source->SetAutoEdit(false);
  EXPECT_FALSE(Ctl->Link.Edit());
  EXPECT_EQ(DS->GetState(), dsBrowse);
  EXPECT_TRUE(Ctl->Log.empty());
  DS->Edit();  // the application may still edit
  EXPECT_TRUE(Ctl->Link.GetEditing());
}

// A read-only link cannot modify, never starts an edit and never reports editing.
TEST_F(DataLinkTest, AReadOnlyLinkNeverAsksForEditState) {
  OpenWithRows();
  Ctl->Link.SetReadOnly(true);
  EXPECT_FALSE(Ctl->Link.GetCanModify());
  EXPECT_FALSE(Ctl->Link.Edit());
  EXPECT_EQ(DS->GetState(), dsBrowse);
  DS->Edit();
  EXPECT_FALSE(Ctl->Link.GetEditing()) << "a read-only link is never editing";
}

// The link only answers false, but the dataset's own Edit, Insert and Delete raise, and Delete
// leaves the three records.
TEST_F(DataLinkTest, EditOnAReadOnlyDataSetRaisesButTheLinkOnlyAnswersFalse) {
  OpenWithRows();
  DS->SetReadOnly(true);
  EXPECT_FALSE(Ctl->Link.GetCanModify());
  EXPECT_FALSE(Ctl->Link.Edit());
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Edit(); }), "Cannot modify a read-only dataset");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Insert(); }), "Cannot modify a read-only dataset");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Delete(); }), "Cannot modify a read-only dataset");
  EXPECT_EQ(DS->GetRecordCount(), 3);
}

// A read-only field blocks the link's Edit, and a direct write raises even in edit state.
TEST_F(DataLinkTest, AReadOnlyFieldCannotBeEditedThroughItsLinkNorWritten) {
  OpenWithRows();
  DS->FieldByName("Name")->SetReadOnly(true);
  EXPECT_FALSE(Ctl->Link.GetCanModify());
  EXPECT_FALSE(Ctl->Link.Edit());
  EXPECT_EQ(DS->GetState(), dsBrowse);
  DS->Edit();
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->FieldByName("Name")->SetAsString("X"); }),
            "Field 'Name' cannot be modified");
}

// On an empty dataset, Link.Edit inserts a record instead of editing one.
TEST_F(DataLinkTest, EditingAnEmptyDataSetInsertsARecord) {
  DS->Open();
  Ctl->Log.clear();
  EXPECT_TRUE(Ctl->Link.Edit());
  EXPECT_EQ(DS->GetState(), dsInsert);
  EXPECT_EQ(Ctl->Log, (Log{"EditingChange", "DataChange"}));
}

// A second Edit and an Edit through the link are both no-ops that send no events.
TEST_F(DataLinkTest, EditDoesNothingWhileAlreadyEditing) {
  OpenWithRows();
  DS->Edit();
  Ctl->Log.clear();
  DS->Edit();
  EXPECT_TRUE(Ctl->Link.Edit());
  EXPECT_TRUE(Ctl->Log.empty());
}

// ---- writing values back

TEST_F(DataLinkTest, UpdateRecordCallsUpdateDataOnceOnlyWhenModified) {
  // UpdateRecord calls UpdateData only after Modified, which Type sets. The call clears the flag,
  // so the second UpdateRecord does nothing, while the dataset record stays modified.
  OpenWithRows();
  Ctl->Link.UpdateRecord();
  EXPECT_EQ(Ctl->Count("UpdateData"), 0) << "nothing was modified";
  ASSERT_TRUE(Ctl->Type("Delta"));
  Ctl->Log.clear();
  Ctl->Link.UpdateRecord();
  Ctl->Link.UpdateRecord();
  EXPECT_EQ(Ctl->Log, (Log{"UpdateData"}));
  EXPECT_FALSE(Ctl->Link.GetModified());
  EXPECT_EQ(DS->FieldByName("Name")->GetAsString(), "Delta");
  EXPECT_TRUE(DS->GetModified());
}

// The writing link hears no DataChange for its own write. Another link on Name does, and a link on
// Qty hears nothing.
TEST_F(DataLinkTest, TheWritingLinkHearsNoEchoButOtherLinksOnTheFieldDo) {
  OpenWithRows();
  auto* Other = new TRecordingControl(&Owner);
  Other->Link.SetDataSource(Source);
  Other->Link.SetFieldName("Name");
  auto* Elsewhere = new TRecordingControl(&Owner);
  Elsewhere->Link.SetDataSource(Source);
  Elsewhere->Link.SetFieldName("Qty");
  ASSERT_TRUE(Ctl->Type("Delta"));
  Ctl->Log.clear();
  Other->Log.clear();
  Elsewhere->Log.clear();
  Ctl->Link.UpdateRecord();
  EXPECT_EQ(Ctl->Log, (Log{"UpdateData"}));
  EXPECT_EQ(Other->Log, (Log{"DataChange"}));
  EXPECT_EQ(Other->Text, "Delta");
  EXPECT_TRUE(Elsewhere->Log.empty()) << "a link bound to another field ignores the change";
}

// A write by code reaches the field's control as DataChange.
TEST_F(DataLinkTest, AFieldWrittenByCodeIsShownByItsControl) {
  OpenWithRows();
  DS->Edit();
  Ctl->Log.clear();
  DS->FieldByName("Name")->SetAsString("Zeta");
  EXPECT_EQ(Ctl->Log, (Log{"DataChange"}));
  EXPECT_EQ(Ctl->Text, "Zeta");
}

// Reset rereads Alpha and clears the modified flag, so a later UpdateRecord writes nothing.
TEST_F(DataLinkTest, ResetRereadsTheFieldAndDropsThePendingValue) {
  OpenWithRows();
  ASSERT_TRUE(Ctl->Type("Delta"));
  Ctl->Log.clear();
  Ctl->Link.Reset();
  EXPECT_EQ(Ctl->Log, (Log{"DataChange"}));
  EXPECT_EQ(Ctl->Text, "Alpha");
  EXPECT_FALSE(Ctl->Link.GetModified());
  Ctl->Link.UpdateRecord();
  EXPECT_EQ(Ctl->Count("UpdateData"), 0);
}

// Post first collects the pending value through UpdateData, then leaves edit state, then rereads.
TEST_F(DataLinkTest, PostAsksTheLinksForTheirValuesBeforeStoring) {
  OpenWithRows();
  ASSERT_TRUE(Ctl->Type("Delta"));
  Ctl->Log.clear();
  DS->Post();
  EXPECT_EQ(Ctl->Log, (Log{"UpdateData", "EditingChange", "DataChange"}));
  EXPECT_EQ(DS->GetState(), dsBrowse);
  EXPECT_EQ(DS->FieldByName("Name")->GetAsString(), "Delta");
}

// DataChange throws after the store. The record is still posted, the other control is told,
// AfterPost runs, and the exception reaches the caller.
TEST_F(DataLinkTest, AControlFailingToShowAStoredRecordDoesNotHideItFromTheRest) {
  OpenWithRows();
  auto* Other = new TRecordingControl(&Owner);
  Other->Link.SetDataSource(Source);
  Other->Link.SetFieldName("Name");
  bool AfterPost = false;
  DS->SetAfterPost([&](TDataSet*) { AfterPost = true; });
  ASSERT_TRUE(Ctl->Type("Delta"));
  Ctl->OnDataChange = [] { throw EDatabaseError("cannot show it"); };
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Post(); }), "cannot show it");
  EXPECT_EQ(DS->GetState(), dsBrowse) << "the record is stored";
  EXPECT_EQ(DS->FieldByName("Name")->GetAsString(), "Delta");
  EXPECT_EQ(Other->Text, "Delta") << "the other control heard of it";
  EXPECT_TRUE(AfterPost);
}

// DisableControls does not stop Post from collecting the pending value.
TEST_F(DataLinkTest, APendingValueIsWrittenEvenWhileControlsAreDisabled) {
  OpenWithRows();
  ASSERT_TRUE(Ctl->Type("Delta"));
  DS->DisableControls();
  DS->Post();
  DS->EnableControls();
  EXPECT_EQ(DS->FieldByName("Name")->GetAsString(), "Delta");
}

// Cancel drops the typed text and rereads the stored Alpha.
TEST_F(DataLinkTest, CancelDropsPendingValuesAndRereads) {
  OpenWithRows();
  ASSERT_TRUE(Ctl->Type("Delta"));
  Ctl->Log.clear();
  DS->Cancel();
  EXPECT_EQ(Ctl->Log, (Log{"EditingChange", "DataChange"}));
  EXPECT_EQ(Ctl->Text, "Alpha");
  EXPECT_EQ(DS->FieldByName("Name")->GetAsString(), "Alpha");
}

// ---- navigation while editing

TEST_F(DataLinkTest, MovingOffAModifiedRecordPostsIt) {
  // Moving off a modified record posts it once; Prior returns to the stored Delta.
  OpenWithRows();
  int Posts = 0, Cancels = 0;
  DS->SetAfterPost([&](TDataSet*) { ++Posts; });
  DS->SetAfterCancel([&](TDataSet*) { ++Cancels; });
  ASSERT_TRUE(Ctl->Type("Delta"));
  DS->Next();
  EXPECT_EQ(Posts, 1);
  EXPECT_EQ(Cancels, 0);
  EXPECT_EQ(DS->GetState(), dsBrowse);
  EXPECT_EQ(Ctl->Text, "Beta");
  DS->Prior();
  EXPECT_EQ(DS->FieldByName("Name")->GetAsString(), "Delta");
}

// Moving off an edit with no change cancels it instead of posting.
TEST_F(DataLinkTest, MovingOffAnUnmodifiedRecordCancelsTheEdit) {
  OpenWithRows();
  int Posts = 0, Cancels = 0;
  DS->SetAfterPost([&](TDataSet*) { ++Posts; });
  DS->SetAfterCancel([&](TDataSet*) { ++Cancels; });
  ASSERT_TRUE(Ctl->Link.Edit());
  DS->Next();
  EXPECT_EQ(Posts, 0);
  EXPECT_EQ(Cancels, 1);
  EXPECT_EQ(DS->GetState(), dsBrowse);
}

// Clearing the required Name makes the implicit post fail, so Next raises and the dataset stays in
// edit on record 1.
TEST_F(DataLinkTest, MovingOffARecordThatFailsToPostStaysOnItInEditState) {
  OpenWithRows();
  DS->Edit();
  DS->FieldByName("Name")->Clear();
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Next(); }), "Field 'Name' must have a value");
  EXPECT_EQ(DS->GetState(), dsEdit);
  EXPECT_EQ(DS->GetRecNo(), 1);
}

// ---- required values and the not-editing rule

TEST_F(DataLinkTest, PostRefusesAnEmptyRequiredFieldAndKeepsTheRecord) {
  // The refused post keeps the inserted record and its Qty of 9; once Name is set it posts and the
  // count is 4.
  OpenWithRows();
  DS->Append();
  DS->FieldByName("Qty")->SetAsInteger(9);
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Post(); }), "Field 'Name' must have a value");
  EXPECT_EQ(DS->GetState(), dsInsert);
  EXPECT_EQ(DS->FieldByName("Qty")->GetAsInteger(), 9);
  DS->FieldByName("Name")->SetAsString("Omega");
  DS->Post();
  EXPECT_EQ(DS->GetRecordCount(), 4);
}

// The focus handler is global, so it is reset before the assertion. The required-field error
// passes to it the control linked to Name.
TEST_F(DataLinkTest, ARequiredFieldAsksItsControlForTheFocus) {
  OpenWithRows();
  TComponent* Focused = nullptr;
  SetFocusControlHandler([&](TComponent* C) {
    Focused = C;
    return true;
  });
  DS->Append();
  EXPECT_THROW(DS->Post(), EDatabaseError);
  SetFocusControlHandler(nullptr);
  EXPECT_EQ(Focused, Ctl);
}

// Writes, Clear and Post all fail in browse state. A control that calls Modified without entering
// edit state fails the same way on UpdateRecord.
TEST_F(DataLinkTest, WritingOutsideAnEditStateRaisesTheNotEditingError) {
  OpenWithRows();
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->FieldByName("Name")->SetAsString("X"); }),
            "Dataset not in edit or insert mode");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->FieldByName("Qty")->Clear(); }), "Dataset not in edit or insert mode");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Post(); }), "Dataset not in edit or insert mode");
  // A control that marked itself modified without entering edit state fails on update.
  Source->SetAutoEdit(false);
  Ctl->Text = "X";
  Ctl->Link.Modified();
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { Ctl->Link.UpdateRecord(); }), "Dataset not in edit or insert mode");
}

// A field pointer kept from before Close raises when read after it.
TEST_F(DataLinkTest, AClosedDataSetRefusesNavigationAndValues) {
  const std::string Closed = "Cannot perform this operation on a closed dataset";
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->First(); }), Closed);
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Edit(); }), Closed);
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->GetRecordCount(); }), Closed);
  OpenWithRows();
  TField* F = DS->FieldByName("Name");
  DS->Close();
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { F->GetAsString(); }), Closed);
}

// Close ends editing without posting the typed text.
TEST_F(DataLinkTest, CloseDropsAnUnpostedEdit) {
  OpenWithRows();
  ASSERT_TRUE(Ctl->Type("Delta"));
  DS->Close();
  EXPECT_EQ(DS->GetState(), dsInactive);
  EXPECT_FALSE(Ctl->Link.GetEditing());
}

// ---- controls disabled

TEST_F(DataLinkTest, DisabledControlsHearNothingThenOneChangeWhenEnabled) {
  // DisableControls calls nest; only the last EnableControls sends one DataChange, showing Gamma
  // after two Next calls from Alpha.
  OpenWithRows();
  DS->DisableControls();
  DS->DisableControls();
  DS->Next();
  DS->Next();
  DS->EnableControls();
  EXPECT_TRUE(Ctl->Log.empty());
  DS->EnableControls();
  EXPECT_EQ(Ctl->Log, (Log{"DataChange"}));
  EXPECT_EQ(Ctl->Text, "Gamma");
}

// A state change made while controls were disabled is reported as EditingChange, then DataChange.
TEST_F(DataLinkTest, EnablingAfterAStateChangeReportsTheState) {
  OpenWithRows();
  DS->DisableControls();
  DS->Edit();
  DS->EnableControls();
  EXPECT_EQ(Ctl->Log, (Log{"EditingChange", "DataChange"}));
}

// ---- the data source

TEST_F(DataLinkTest, TheDataSourceReportsStateAndDataChanges) {
  // Open counts one state change and one data change. Append and Post each add a state change,
  // making 3, and Post triggers one UpdateData.
  int StateChanges = 0, DataChanges = 0, Updates = 0;
  TField* Changed = nullptr;
  Source->SetOnStateChange([&](TObject*) { ++StateChanges; });
  Source->SetOnDataChange([&](TObject*, TField* F) {
    ++DataChanges;
    Changed = F;
  });
  Source->SetOnUpdateData([&](TObject*) { ++Updates; });
  DS->Open();
  EXPECT_EQ(StateChanges, 1);
  EXPECT_EQ(DataChanges, 1);
  DS->Append();
  DS->FieldByName("Name")->SetAsString("A");
  EXPECT_EQ(Changed, DS->FieldByName("Name"));
  DS->Post();
  EXPECT_EQ(Updates, 1);
  EXPECT_EQ(StateChanges, 3);
}

// A disabled source reports dsInactive, and enabling it again reactivates the link and rereads
// Alpha.
TEST_F(DataLinkTest, ADisabledDataSourceLooksInactiveToItsLinks) {
  OpenWithRows();
  Source->SetEnabled(false);
  EXPECT_EQ(Source->GetState(), dsInactive);
  EXPECT_FALSE(Ctl->Link.GetActive());
  Source->SetEnabled(true);
  EXPECT_TRUE(Ctl->Link.GetActive());
  EXPECT_EQ(Ctl->Text, "Alpha");
}

// ExecuteAction succeeds only for an action whose HandlesTarget accepts the source. TOtherAction
// does not override HandlesTarget and is refused. UpdateAction calls UpdateTarget once.
TEST_F(DataLinkTest, ActionsApplyToTheDataSourceWhenTheyHandleIt) {
  struct TPostAction : TBasicAction {
    using TBasicAction::TBasicAction;
    bool HandlesTarget(TObject* Target) override { return dynamic_cast<TDataSource*>(Target) != nullptr; }
    void ExecuteTarget(TObject* Target) override { static_cast<TDataSource*>(Target)->GetDataSet()->Post(); }
    void UpdateTarget(TObject*) override { ++Updates; }
    int Updates = 0;
  };
  struct TOtherAction : TBasicAction {
    using TBasicAction::TBasicAction;
  };
  OpenWithRows();
  TPostAction Post(nullptr);
  TOtherAction Other(nullptr);
  DS->Edit();
  DS->FieldByName("Qty")->SetAsInteger(5);
  EXPECT_FALSE(Ctl->Link.ExecuteAction(&Other));
  EXPECT_TRUE(Ctl->Link.ExecuteAction(&Post));
  EXPECT_EQ(DS->GetState(), dsBrowse);
  EXPECT_TRUE(Ctl->Link.UpdateAction(&Post));
  EXPECT_EQ(Post.Updates, 1);
}

// Properties are reached by name. AutoEdit is at its default of true, and writing Active as 1
// opens the dataset.
TEST_F(DataLinkTest, PublishedPropertiesCarryTheirDefaults) {
  const TPropInfo* AutoEdit = GetPropInfo(Source, "AutoEdit");
  ASSERT_NE(AutoEdit, nullptr);
  EXPECT_TRUE(AutoEdit->IsDefault(Source));
  SetObjectProp(Source, "DataSet", nullptr);
  EXPECT_EQ(Source->GetDataSet(), nullptr);
  SetObjectProp(Source, "DataSet", DS);
  EXPECT_EQ(Source->GetDataSet(), DS);
  SetOrdProp(DS, "Active", 1);
  EXPECT_TRUE(DS->GetActive());
}

}  // namespace

// A control publishing the framework's BiDiMode property.
enum class TTestBiDiMode { bdLeftToRight, bdRightToLeft };
// The names are listed in the enumerators' declared order.
VCL_ENUM_NAMES(TTestBiDiMode, "bdLeftToRight", "bdRightToLeft");

// A test-only component that publishes BiDiMode.
class TBiDiControl : public TComponent {
public:
  VCL_CLASS(TBiDiControl)
  using TComponent::TComponent;
  TTestBiDiMode GetBiDiMode() const { return FMode; }
  void SetBiDiMode(TTestBiDiMode Value) { FMode = Value; }

private:
  TTestBiDiMode FMode = TTestBiDiMode::bdLeftToRight;
};

// Registering BiDiMode as a property lets it be reached by name, unlike on a plain TComponent.
VCL_REGISTER_CLASS(TBiDiControl, TComponent) {
  b.Property("BiDiMode", &TBiDiControl::GetBiDiMode, &TBiDiControl::SetBiDiMode);
}

// Right to left applies only when SysLocale.MiddleEast is set and the control is bdRightToLeft.
// The global flag is reset at the end.
TEST(DBUseRightToLeftAlignment, OnlyForARightToLeftControlInAMiddleEastLocale) {
  TComponent Plain(nullptr);
  TBiDiControl Ctl(nullptr);
  Ctl.SetBiDiMode(TTestBiDiMode::bdRightToLeft);
  EXPECT_FALSE(DBUseRightToLeftAlignment(&Ctl, nullptr));
  SysLocale.MiddleEast = true;
  EXPECT_TRUE(DBUseRightToLeftAlignment(&Ctl, nullptr));
  EXPECT_FALSE(DBUseRightToLeftAlignment(&Plain, nullptr)) << "a component without BiDiMode reads left to right";
  Ctl.SetBiDiMode(TTestBiDiMode::bdLeftToRight);
  EXPECT_FALSE(DBUseRightToLeftAlignment(&Ctl, nullptr));
  SysLocale.MiddleEast = false;
}

// Lookups ignore case but need the whole name, so "alph" and "" give -1. Add refuses a name
// differing only in case, and after Clear the next name takes index 0.
TEST(FieldDefs, IndexOfFindsANameInAnyCaseUntilCleared) {
  TFieldDefs Defs;
  for (const char* Name : {"Alpha", "beta", "GAMMA"}) Defs.Add(Name, ftInteger);
  const std::vector<std::pair<std::string, int>> Cases = {
      {"alpha", 0}, {"ALPHA", 0}, {"Beta", 1}, {"gamma", 2}, {"delta", -1}, {"alph", -1}, {"", -1}};
  for (const auto& [Name, Index] : Cases) {
    EXPECT_EQ(Defs.IndexOf(Name), Index) << Name;
    EXPECT_EQ(Defs.Find(Name), Index < 0 ? nullptr : Defs[Index]) << Name;
  }
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { Defs.Add("gAmMa", ftString); }), "Duplicate field name 'gAmMa'");
  Defs.Clear();
  EXPECT_EQ(Defs.IndexOf("alpha"), -1);
  Defs.Add("BETA", ftString);
  EXPECT_EQ(Defs.IndexOf("beta"), 0) << "a name added after clearing takes the first place";
}
