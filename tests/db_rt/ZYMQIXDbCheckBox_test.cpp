/*
 * Tests a data-aware check box bound to a Boolean field through the shared edit fixture. Records
 * are shown without clicks or edits, while clicks and keys put the dataset into edit state and
 * write the state, with grayed written as null. A required field, a read-only control or a dataset
 * without auto edit each refuse the user, and Escape shows the record again. Failed writes are
 * retried once, the binding survives streaming, and a freed data source is released. Box binds a
 * box with AllowGrayed on and counts click and change events.
 */
#include "db_rt/ZYMQIXDbCheckBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/db_rt/DbEditFixture.h"
#include "vcl/core/Streaming.h"
#include "vcl/data/SQLiteDataSet.h"

namespace zymqix::test {
namespace {

using namespace vcl;

class TDbCheckBoxTest : public TDbEditFixture {
protected:
  /// Done: Boolean; Sure: Boolean, required.
  void DefineFields(TFieldDefs& Defs) override {
    Defs.Add("Done", ftBoolean);
    // Sure is required, which is what makes it refuse the grayed state.
    Defs.Add("Sure", ftBoolean, 0, true);
  }
  /// True/True, null/False, False/True.
  void FillRecords() override {
    DataSet->AppendRecord({true, true});
    // The second record's null Done is shown as grayed.
    DataSet->AppendRecord({Variant{}, false});
    DataSet->AppendRecord({false, true});
    DataSet->First();
  }
  TZYMDbCheckBox* Box(const std::string& FieldName = "Done") {
    auto* B = MakeEdit<TZYMDbCheckBox>(FieldName, "Box1");
    B->SetAllowGrayed(true);
    B->SetOnClick(Events.Notify("click"));
    B->SetOnChange(Events.Notify("change"));
    return B;
  }
  // The control hands out its data link through CM_GETDATALINK as an integer, which is cast back
  // to the link.
  TFieldDataLink* Link(TControl* C) { return reinterpret_cast<TFieldDataLink*>(C->Perform(CM_GETDATALINK, 0, 0)); }
};

TEST_F(TDbCheckBoxTest, ShowsEachRecordWithoutClickEditOrModified) {
  auto* B = Box();
  // The states match the three records: true, null and false.
  for (TCheckBoxState Expected : {cbChecked, cbGrayed, cbUnchecked}) {
    EXPECT_EQ(B->GetState(), Expected) << "record " << DataSet->GetRecNo();
    EXPECT_EQ(DataSet->GetState(), dsBrowse);
    EXPECT_FALSE(Link(B)->GetModified());
    DataSet->Next();
  }
  EXPECT_EQ(Events.Count("click"), 0) << "a record shown is not a click";
  // The handlers are attached only after MakeEdit binds the box. The two changes counted therefore
  // come from moving on through the records.
  EXPECT_EQ(Events.Count("change"), 2) << Events.Joined();
}

TEST_F(TDbCheckBoxTest, AClickPutsTheDatasetIntoEditStateFirstAndTheStateIsWritten) {
  auto* B = Box();
  TabIn(B);
  SimulateClick(B);  // True -> False: AllowGrayed cycles checked -> unchecked
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  EXPECT_EQ(B->GetState(), cbUnchecked) << "entering edit state showed the record; the click still counts";
  EXPECT_TRUE(Link(B)->GetModified());
  TabOut(B);
  EXPECT_FALSE(Field("Done")->GetAsBoolean());
  EXPECT_FALSE(Field("Done")->GetIsNull());
  EXPECT_EQ(Events.Joined(), "click,change");
}

TEST_F(TDbCheckBoxTest, SpaceTogglesAndWrites) {
  DataSet->Last();  // False
  auto* B = Box();
  TabIn(B);
  Key(B, VK_SPACE);  // unchecked -> grayed with AllowGrayed
  Key(B, VK_SPACE);  // grayed -> checked
  TabOut(B);
  EXPECT_TRUE(Field("Done")->GetAsBoolean());
}

TEST_F(TDbCheckBoxTest, AGrayedBoxStoresNullNotFalse) {
  DataSet->Last();  // False
  auto* B = Box();
  TabIn(B);
  // Backspace grays the box and clears the field at once. Three clicks cycle the box back to
  // grayed, and after Post the field is still null.
  Key(B, VK_BACK);
  EXPECT_EQ(B->GetState(), cbGrayed);
  EXPECT_TRUE(Field("Done")->GetIsNull()) << "cleared at once";
  SimulateClick(B);  // grayed -> checked
  SimulateClick(B);  // checked -> unchecked
  SimulateClick(B);  // unchecked -> grayed
  TabOut(B);
  DataSet->Post();
  EXPECT_TRUE(Field("Done")->GetIsNull()) << "a grayed box is written as null";
}

TEST_F(TDbCheckBoxTest, GrayedIsRefusedForARequiredField) {
  auto* B = Box("Sure");
  TabIn(B);
  // For the required Sure, both Backspace and SetState(cbGrayed) leave the box unchecked, so false
  // is written, not null.
  Key(B, VK_BACK);
  EXPECT_EQ(B->GetState(), cbUnchecked);
  B->SetState(cbGrayed);
  EXPECT_EQ(B->GetState(), cbUnchecked);
  TabOut(B);
  EXPECT_FALSE(Field("Sure")->GetIsNull());
  EXPECT_FALSE(Field("Sure")->GetAsBoolean());
}

TEST_F(TDbCheckBoxTest, AToggleTheDatasetRefusesIsUndone) {
  auto* B = Box();
  // With AutoEdit off the dataset never enters edit state. Each toggle, whether by click, space or
  // SetChecked, is undone and reports nothing.
  Source->SetAutoEdit(false);
  TabIn(B);
  SimulateClick(B);
  Key(B, VK_SPACE);
  B->SetChecked(false);
  EXPECT_EQ(B->GetState(), cbChecked) << "the dataset did not enter edit state";
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  EXPECT_FALSE(Link(B)->GetModified());
  EXPECT_EQ(Events.Joined(), "") << "nothing reported as done";
  TabOut(B);
  EXPECT_TRUE(Field("Done")->GetAsBoolean());
}

TEST_F(TDbCheckBoxTest, ReadOnlyRefusesTheUserAndKeepsTheDatasetBrowsing) {
  auto* B = Box();
  B->SetReadOnly(true);
  EXPECT_TRUE(Link(B)->GetReadOnly());
  TabIn(B);
  // Click, Space and Backspace are all refused while the box is read-only.
  SimulateClick(B);
  Key(B, VK_SPACE);
  Key(B, VK_BACK);
  EXPECT_EQ(B->GetState(), cbChecked);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  DataSet->Next();
  EXPECT_EQ(B->GetState(), cbGrayed) << "a read-only box still follows the record";
}

TEST_F(TDbCheckBoxTest, EscapeShowsTheRecordAgain) {
  auto* B = Box();
  TabIn(B);
  SimulateClick(B);
  EXPECT_EQ(B->GetState(), cbUnchecked);
  Key(B, VK_ESCAPE);
  EXPECT_EQ(B->GetState(), cbChecked);
  EXPECT_FALSE(Link(B)->GetModified());
}

TEST_F(TDbCheckBoxTest, AFailedWriteIsRetriedOnceThenKeepsTheFocus) {
  auto* B = Box();
  // With AllowGrayed off, one click goes straight from checked to unchecked.
  B->SetAllowGrayed(false);
  int Fails = 1;
  Field("Done")->SetOnValidate([&](TField*) {
    // Fails counts down. With 1, the first write throws and the retry succeeds. With 2, both
    // attempts fail, so the exception escapes TabOut and the box keeps the focus.
    if (Fails-- > 0) throw Exception("not now");
  });
  TabIn(B);
  SimulateClick(B);
  TabOut(B);
  EXPECT_FALSE(Field("Done")->GetAsBoolean()) << "written by the retry";
  EXPECT_FALSE(B->Focused());

  SimulateClick(B);
  Fails = 2;
  EXPECT_THROW(TabOut(B), Exception);
  EXPECT_TRUE(B->Focused());
}

TEST_F(TDbCheckBoxTest, StreamingRoundTripKeepsTheBinding) {
  auto Owner = std::make_unique<TForm>(nullptr);
  Owner->SetName("Boxes");
  auto* Src = new TDataSource(Owner.get());
  Src->SetName("Src");
  auto* B = new TZYMDbCheckBox(Owner.get());
  B->SetName("Box1");
  B->SetParent(Owner.get());
  B->SetDataField("Done");
  B->SetDataSource(Src);
  B->SetAllowGrayed(true);
  B->SetReadOnly(true);
  B->SetCaption("Done?");
  const std::string Text = WriteComponentText(Owner.get());
  // The streamed text has no Version entry.
  EXPECT_EQ(Text.find("Version"), std::string::npos);
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* B2 = dynamic_cast<TZYMDbCheckBox*>(Copy->FindComponent("Box1"));
  ASSERT_NE(B2, nullptr);
  EXPECT_EQ(B2->GetDataField(), "Done");
  EXPECT_EQ(B2->GetDataSource(), Copy->FindComponent("Src"));
  EXPECT_TRUE(B2->GetAllowGrayed());
  EXPECT_TRUE(B2->GetReadOnly());
  EXPECT_EQ(B2->GetCaption(), "Done?");
  // Writing the copy again must give exactly the same text.
  EXPECT_EQ(WriteComponentText(Copy.get()), Text);
}

TEST_F(TDbCheckBoxTest, LetsGoOfAFreedDataSource) {
  auto* B = Box();
  EXPECT_EQ(B->GetField(), Field("Done"));
  // Deleting the source must clear both the control's data source and its field.
  delete Source;
  Source = nullptr;
  EXPECT_EQ(B->GetDataSource(), nullptr);
  EXPECT_EQ(B->GetField(), nullptr);
}

}  // namespace
}  // namespace zymqix::test
