/*
 * Tests the data-aware radio group and check group against the fixture's four-record dataset. The
 * tests cover showing each record without entering edit state, writing on clicks and keys once
 * focus leaves, null and required fields, refused edits, read-only, failed validation, streaming,
 * and a SQLite end-to-end run. The fixture defines the fields and rows, and Radio and Checks build
 * groups already bound to Size and Flags. Marks turns the buttons' states into a short string so
 * each check compares against a literal such as "101".
 */
#include "db_rt/ZYMQIXDbGroupCtrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db_rt/ZYMQIXDbCheckBox.h"
#include "tests/db_rt/DbEditFixture.h"
#include "vcl/core/Streaming.h"
#include "vcl/data/SQLiteDataSet.h"

namespace zymqix::test {
namespace {

using namespace vcl;

// Asks the control for its data link through the CM_GETDATALINK message and casts the returned
// integer back to a pointer, so tests can call Edit, Modified and the read-only and fixed-source
// settings directly.
TFieldDataLink* LinkOf(TControl* C) { return reinterpret_cast<TFieldDataLink*>(C->Perform(CM_GETDATALINK, 0, 0)); }

/// Which buttons of a group show checked, as "010".
std::string Marks(const TZYMCustomButtonGroup* G) {
  std::string S;
  for (int I = 0; I < G->ButtonCount(); ++I) {
    auto* B = G->GetButton(I);
    auto* C = dynamic_cast<TCustomCheckBox*>(B);
    // A grayed check box prints 'g' whatever GetChecked says. A radio button fails the
    // dynamic_cast, so it always falls through to '1' or '0'.
    S += C && C->GetState() == cbGrayed ? 'g' : B->GetChecked() ? '1' : '0';
  }
  return S;
}

class TDbGroupTest : public TDbEditFixture {
protected:
  /// Size: string(10); Pick: integer; Flags: integer; Kind: string(10), required.
  void DefineFields(TFieldDefs& Defs) override {
    Defs.Add("Size", ftString, 10);
    Defs.Add("Pick", ftInteger);
    Defs.Add("Flags", ftInteger);
    // The final true makes Kind required, which the backspace test relies on when it expects a
    // null to be refused.
    Defs.Add("Kind", ftString, 10, true);
  }
  /// Two, 1, 5, k / null x4 but Kind / Two, 5, 0, k / two, 0, -1, k.
  void FillRecords() override {
    DataSet->AppendRecord({std::string("Two"), int64_t{1}, int64_t{5}, std::string("k")});
    // Kind must stay filled because it is required; every other field of this row is null, giving
    // the "ggg" and "000" cases.
    DataSet->AppendRecord({Variant{}, Variant{}, Variant{}, std::string("k")});
    DataSet->AppendRecord({std::string("Two"), int64_t{5}, int64_t{0}, std::string("k")});
    // The lowercase "two" matches no button under exact comparison, and Flags -1 sets all 32 bits.
    DataSet->AppendRecord({std::string("two"), int64_t{0}, int64_t{-1}, std::string("k")});
    // Each test starts on row one: Size "Two" selects button 1, and Flags 5 (bits 0 and 2) shows
    // "101".
    DataSet->First();
  }
  /// Items One, Two, Three; Values A, (empty), C.
  TZYMDbRadioGroup* Radio(const std::string& FieldName = "Size", const std::string& Name = "Radio1") {
    auto* G = new TZYMDbRadioGroup(Form.get());
    G->SetName(Name);
    G->SetParent(Form.get());
    TStringList Items{"One", "Two", "Three"};
    G->SetItems(&Items);
    // The empty second value makes button 1 fall back to its caption "Two", which is what row one
    // holds.
    TStringList Values{"A", "", "C"};
    G->SetValues(&Values);
    G->SetOnClick(Events.Notify("click"));
    G->SetDataField(FieldName);
    G->SetDataSource(Source);
    return G;
  }
  TZYMDbCheckGroup* Checks(int Boxes = 3, const std::string& Name = "Checks1") {
    auto* G = new TZYMDbCheckGroup(Form.get());
    G->SetName(Name);
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 200, 40 + 20 * Boxes);
    for (int I = 0; I < Boxes; ++I) G->GetItems()->Add("Box" + std::to_string(I));
    G->SetOnClick(Events.Notify("click"));
    G->SetDataField("Flags");
    G->SetDataSource(Source);
    return G;
  }
  TWinControl* Button(TZYMCustomButtonGroup* G, int I) { return G->GetButton(I); }
};

// ---------------------------------------------------------------- radio group

TEST_F(TDbGroupTest, RadioButtonValuesComeFromValuesThenCaptions) {
  auto* G = Radio();
  EXPECT_EQ(G->GetButtonValue(0), "A");
  EXPECT_EQ(G->GetButtonValue(1), "Two");
  EXPECT_EQ(G->GetButtonValue(2), "C");
  // Index 3 lies past the three buttons and yields an empty value rather than an error.
  EXPECT_EQ(G->GetButtonValue(3), "");
}

TEST_F(TDbGroupTest, RadioShowsEachRecordWithoutEditState) {
  auto* G = Radio();
  struct Case {
    const char* Marks;
    const char* Value;
  };
  // Two / null / Two again after null / "two" matches nothing (exact comparison).
  for (const Case& C : {Case{"010", "Two"}, Case{"000", "Two"}, Case{"010", "Two"}, Case{"000", "two"}}) {
    EXPECT_EQ(Marks(G), C.Marks) << "record " << DataSet->GetRecNo();
    EXPECT_EQ(G->GetValue(), C.Value) << "record " << DataSet->GetRecNo();
    EXPECT_EQ(DataSet->GetState(), dsBrowse) << "record " << DataSet->GetRecNo();
    DataSet->Next();
  }
  // Showing records never fires OnClick; only a user pick does.
  EXPECT_EQ(Events.Count("click"), 0);
}

TEST_F(TDbGroupTest, RadioClickWritesTheButtonsValue) {
  auto* G = Radio();
  // With AutoEdit on, the click puts the dataset into dsEdit, but the field keeps its old text
  // until TabOut makes the link write.
  SimulateClick(Button(G, 0));
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  EXPECT_EQ(Marks(G), "100");
  EXPECT_EQ(G->GetValue(), "A");
  TabOut(Button(G, 0));
  EXPECT_EQ(Field("Size")->GetAsString(), "A");
  EXPECT_EQ(Events.Joined(), "click");
}

TEST_F(TDbGroupTest, RadioArrowsAndSpacePickButtons) {
  auto* G = Radio();
  TabIn(Button(G, 1));
  // In a radio group an arrow key moves focus and selects in one step, so "001" follows without a
  // Space.
  Key(Button(G, 1), VK_DOWN);
  EXPECT_TRUE(Button(G, 2)->Focused());
  EXPECT_EQ(Marks(G), "001");
  Key(Button(G, 2), VK_DOWN);  // wraps to the first
  EXPECT_EQ(Marks(G), "100");
  Key(Button(G, 0), VK_UP);
  EXPECT_EQ(Marks(G), "001");
  TabOut(Button(G, 2));
  EXPECT_EQ(Field("Size")->GetAsString(), "C");
}

TEST_F(TDbGroupTest, RadioTextMatchingNoButtonIsKeptAndWrittenBack) {
  DataSet->Last();  // "two"
  auto* G = Radio();
  EXPECT_EQ(Marks(G), "000");
  DataSet->Edit();
  // Marks the link modified without any pick: the group writes back the unmatched "two" it kept,
  // instead of clearing the field.
  LinkOf(G)->Modified();
  DataSet->Post();
  EXPECT_EQ(Field("Size")->GetAsString(), "two");
}

TEST_F(TDbGroupTest, RadioDataIsIndexSelectsByIndexAndWritesMinusOneForNone) {
  auto* G = Radio("Pick");
  G->SetDataIsIndex(true);
  DataSet->Next();
  // Moving away and back re-reads row one in index mode: Pick 1 selects button 1, whose value is
  // "Two".
  DataSet->First();
  EXPECT_EQ(Marks(G), "010");
  EXPECT_EQ(G->GetValue(), "Two");
  DataSet->Next();
  // Pick 5 has no button among three, so none is selected and the dataset stays in dsBrowse.
  DataSet->Next();  // 5 with three items
  EXPECT_EQ(Marks(G), "000");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  DataSet->Edit();
  LinkOf(G)->Modified();
  DataSet->Post();
  // Writing with no button selected stores -1 in index mode.
  EXPECT_EQ(Field("Pick")->GetAsInteger(), -1);
  SimulateClick(Button(G, 2));
  TabOut(Button(G, 2));
  EXPECT_EQ(Field("Pick")->GetAsInteger(), 2);
}

TEST_F(TDbGroupTest, RadioNewItemsOrValuesShowTheRecordAgain) {
  auto* G = Radio();
  TStringList Values{"A", "B", "Two"};
  G->SetValues(&Values);
  // The field still holds "Two", which now matches the third value, so the selection moves without
  // any edit.
  EXPECT_EQ(Marks(G), "001") << "the same text, now the third button's value";
  TStringList None, Items{"Two", "X", "Two"};
  G->SetValues(&None);
  G->SetItems(&Items);
  // With no values, captions serve as values; "Two" appears twice, and the first button holding it
  // wins.
  EXPECT_EQ(Marks(G), "100") << "the first button of a value";
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

TEST_F(TDbGroupTest, RadioBackspaceClearsTheFieldButNotARequiredOne) {
  auto* G = Radio();
  TabIn(Button(G, 1));
  // Backspace nulls the field at once and clears every button; the null survives TabOut and Post.
  Key(Button(G, 1), VK_BACK);
  EXPECT_TRUE(G->GetNull());
  EXPECT_EQ(Marks(G), "000");
  EXPECT_TRUE(Field("Size")->GetIsNull());
  TabOut(Button(G, 1));
  DataSet->Post();
  EXPECT_TRUE(Field("Size")->GetIsNull());

  auto* K = Radio("Kind", "Radio2");
  // SetNull on a required field is ignored, so the group and the field both keep a value.
  K->SetNull(true);
  EXPECT_FALSE(K->GetNull());
  EXPECT_FALSE(Field("Kind")->GetIsNull());
}

TEST_F(TDbGroupTest, RadioRefusedPickLeavesTheSelection) {
  auto* G = Radio();
  // With AutoEdit off the dataset cannot enter edit, so the click is undone, fires no event and
  // leaves the old selection.
  Source->SetAutoEdit(false);
  SimulateClick(Button(G, 0));
  EXPECT_EQ(Marks(G), "010");
  EXPECT_EQ(G->GetValue(), "Two");
  EXPECT_EQ(Events.Count("click"), 0);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

TEST_F(TDbGroupTest, RadioReadOnlyPassesToEveryButtonAndRefusesPicks) {
  // This global flag makes read-only groups and their buttons drop their tab stops.
  ZYMNoTabStopOnReadOnly = true;
  auto* G = Radio();
  G->SetReadOnly(true);
  EXPECT_TRUE(LinkOf(G)->GetReadOnly());
  for (int I = 0; I < G->ButtonCount(); ++I) {
    EXPECT_TRUE(dynamic_cast<TZYMRadioBtn*>(G->GetButton(I))->GetReadOnly());
    EXPECT_FALSE(G->GetButton(I)->GetTabStop());
  }
  EXPECT_FALSE(G->GetTabStop());
  SimulateClick(Button(G, 2));
  EXPECT_EQ(Marks(G), "010");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  G->SetReadOnly(false);
  EXPECT_TRUE(G->GetTabStop());
  EXPECT_TRUE(G->GetButton(1)->GetTabStop()) << "the selected button is the tab stop again";
}

TEST_F(TDbGroupTest, RadioSecondFailedWriteFocusesTheSelectionOrTheEmptyGroup) {
  auto* G = Radio();
  // Any write to Size now throws. The click itself succeeds, and the write runs only when focus
  // tries to leave.
  Field("Size")->SetOnValidate([](TField*) { throw Exception("no"); });
  SimulateClick(Button(G, 2));
  // The failed write refuses the focus change and puts focus back on the selected button.
  EXPECT_THROW(Before->SetFocus(), Exception);
  EXPECT_TRUE(Button(G, 2)->Focused());

  // An empty group has no button to focus: the group itself takes the focus.
  DataSet->Cancel();
  auto* E = Radio("Size", "Radio2");
  // After clearing its items the group has no buttons, so focus must fall to the group itself.
  E->GetItems()->Clear();
  E->SetTabStop(true);
  E->SetFocus();
  LinkOf(E)->Edit();
  LinkOf(E)->Modified();
  EXPECT_THROW(Before->SetFocus(), Exception);
  EXPECT_TRUE(E->Focused());
}

TEST_F(TDbGroupTest, RadioFixedDataSourceIsKeptWhileLoading) {
  auto* G = Radio();
  // With a fixed data source, a SetDataSource made while loading is dropped, for both kinds of
  // group.
  LinkOf(G)->SetDataSourceFixed(true);
  auto* Other = new TDataSource(Form.get());
  G->SetLoading(true);
  G->SetDataSource(Other);
  G->SetLoading(false);
  EXPECT_EQ(G->GetDataSource(), Source);
  auto* C = Checks();
  LinkOf(C)->SetDataSourceFixed(true);
  C->SetLoading(true);
  C->SetDataSource(Other);
  C->SetLoading(false);
  EXPECT_EQ(C->GetDataSource(), Source);
}

// ---------------------------------------------------------------- check group

TEST_F(TDbGroupTest, CheckGroupShowsTheMaskAndNull) {
  auto* G = Checks();
  struct Case {
    const char* Marks;
    int32_t Value;
    bool Null;
  };
  // Flags traced: 5 sets boxes 0 and 2; null grays all; 0 clears all; -1 checks all three.
  for (const Case& C : {Case{"101", 5, false}, Case{"ggg", 0, true}, Case{"000", 0, false}, Case{"111", -1, false}}) {
    EXPECT_EQ(Marks(G), C.Marks) << "record " << DataSet->GetRecNo();
    EXPECT_EQ(G->GetValue(), C.Value) << "record " << DataSet->GetRecNo();
    EXPECT_EQ(G->GetNull(), C.Null) << "record " << DataSet->GetRecNo();
    EXPECT_EQ(DataSet->GetState(), dsBrowse);
    DataSet->Next();
  }
}

TEST_F(TDbGroupTest, CheckGroupClicksAndSpaceWriteTheMaskKeepingUnknownBits) {
  DataSet->Last();  // -1: every bit, most of them beyond the three boxes
  auto* G = Checks();
  // The click clears bit 0 of -1, leaving "011".
  SimulateClick(Button(G, 0));
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  EXPECT_EQ(Marks(G), "011");
  // Unlike the radio group, an arrow key here moves focus and the item index but toggles nothing.
  Key(Button(G, 0), VK_DOWN);
  EXPECT_TRUE(Button(G, 1)->Focused());
  EXPECT_EQ(G->GetItemIndex(), 1);
  // Space toggles the focused box 1 off, so the clicks and keys counted as events total two.
  Key(Button(G, 1), VK_SPACE);
  EXPECT_EQ(Marks(G), "001");
  Before->SetFocus();  // Tab would only reach the next box of the group
  // -1 with bits 0 and 1 cleared is ~3; bits above the three boxes are kept.
  EXPECT_EQ(Field("Flags")->GetAsInteger(), ~3);
  EXPECT_EQ(Events.Count("click"), 2);
}

TEST_F(TDbGroupTest, CheckGroupOfThirtyTwoBoxesUsesEveryBitAndRefusesAThirtyThird) {
  auto* G = Checks(32);
  EXPECT_EQ(G->ButtonCount(), 32);
  try {
    // The 33rd item must throw EZYMGroupItems, whose message names the 32 limit, and the count
    // must stay 32.
    G->GetItems()->Add("one too many");
    ADD_FAILURE() << "a 33rd box was taken";
  } catch (const EZYMGroupItems& E) {
    EXPECT_NE(std::string(E.what()).find("32"), std::string::npos) << E.what();
  }
  EXPECT_EQ(G->ButtonCount(), 32);
  SimulateClick(Button(G, 31));
  TabOut(Button(G, 31));
  // Row one's 5 plus bit 31 gives 0x80000005, which reads back as a negative int32.
  EXPECT_EQ(Field("Flags")->GetAsInteger(), static_cast<int32_t>(0x80000005u));
}

TEST_F(TDbGroupTest, CheckGroupNullClearsTheFieldAndARefusedToggleChangesNothing) {
  auto* G = Checks();
  TabIn(Button(G, 0));
  Key(Button(G, 0), VK_BACK);
  EXPECT_EQ(Marks(G), "ggg");
  EXPECT_TRUE(Field("Flags")->GetIsNull());
  SimulateClick(Button(G, 1));
  // Toggling a box while the group is null starts from mask 0, so box 1 alone gives 2.
  EXPECT_EQ(Marks(G), "010") << "a box toggled on a null group starts from nothing";
  Before->SetFocus();
  EXPECT_EQ(Field("Flags")->GetAsInteger(), 2);
  DataSet->Post();

  // AutoEdit off makes the toggle refused, leaving the mask 2 that was just posted.
  Source->SetAutoEdit(false);
  SimulateClick(Button(G, 0));
  EXPECT_EQ(Marks(G), "010");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

TEST_F(TDbGroupTest, CheckGroupReadOnlyAndEmptyGroupFocus) {
  auto* G = Checks();
  G->SetReadOnly(true);
  for (int I = 0; I < 3; ++I) EXPECT_FALSE(G->GetButton(I)->GetTabStop());
  SimulateClick(Button(G, 1));
  // Read-only refuses the click, so row one's "101" remains and no edit starts.
  EXPECT_EQ(Marks(G), "101");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);

  // A group with zero boxes; the failing validator forces the focus back onto the group itself.
  auto* E = Checks(0, "Checks2");
  E->SetTabStop(true);
  Field("Flags")->SetOnValidate([](TField*) { throw Exception("no"); });
  E->SetFocus();
  LinkOf(E)->Edit();
  LinkOf(E)->Modified();
  EXPECT_THROW(Before->SetFocus(), Exception);
  EXPECT_TRUE(E->Focused());
}

// ---------------------------------------------------------------- streaming

TEST_F(TDbGroupTest, StreamingRoundTripKeepsTheBindingItemsAndValues) {
  // A separate owner form means only these three components are streamed.
  auto Owner = std::make_unique<TForm>(nullptr);
  Owner->SetName("Groups");
  auto* Src = new TDataSource(Owner.get());
  Src->SetName("Src");
  auto* R = new TZYMDbRadioGroup(Owner.get());
  R->SetName("Radio1");
  R->SetParent(Owner.get());
  R->SetDataField("Pick");
  R->SetDataSource(Src);
  R->SetDataIsIndex(true);
  R->GetItems()->SetCommaText("One,Two");
  R->GetValues()->SetCommaText("A,B");
  R->SetColumns(2);
  auto* C = new TZYMDbCheckGroup(Owner.get());
  C->SetName("Checks1");
  C->SetParent(Owner.get());
  C->SetDataField("Flags");
  C->SetDataSource(Src);
  C->GetItems()->SetCommaText("X,Y,Z");
  C->SetReadOnly(true);
  const std::string Text = WriteComponentText(Owner.get());
  // No Version property may reach the stream.
  EXPECT_EQ(Text.find("Version"), std::string::npos);
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* R2 = dynamic_cast<TZYMDbRadioGroup*>(Copy->FindComponent("Radio1"));
  auto* C2 = dynamic_cast<TZYMDbCheckGroup*>(Copy->FindComponent("Checks1"));
  ASSERT_NE(R2, nullptr);
  ASSERT_NE(C2, nullptr);
  EXPECT_EQ(R2->GetDataSource(), Copy->FindComponent("Src"));
  EXPECT_EQ(R2->GetDataField(), "Pick");
  EXPECT_TRUE(R2->GetDataIsIndex());
  EXPECT_EQ(R2->GetItems()->GetCommaText(), "One,Two");
  EXPECT_EQ(R2->GetValues()->GetCommaText(), "A,B");
  EXPECT_EQ(R2->GetColumns(), 2);
  EXPECT_EQ(R2->ButtonCount(), 2);
  EXPECT_EQ(C2->GetDataField(), "Flags");
  EXPECT_EQ(C2->ButtonCount(), 3);
  EXPECT_TRUE(C2->GetReadOnly());
  // Writing the copy must give text identical to the first write, so nothing is lost or added by
  // the round trip.
  EXPECT_EQ(WriteComponentText(Copy.get()), Text);
}

// ---------------------------------------------------------------- end to end

TEST_F(TDbGroupTest, AllThreeWriteASQLiteTable) {
  const std::string File = ScratchFile(".db");
  auto* Db = new TSQLiteDataSet(Form.get());
  Db->SetDatabaseName(File);
  Db->SetCreateIfMissing(true);
  Db->ExecSQL("CREATE TABLE Orders (Id INTEGER PRIMARY KEY, Paid BOOLEAN, Size TEXT, Flags INTEGER)");
  // Row one: Paid false, Size "One", Flags 4, which is bit 2 only and shows as "001".
  Db->ExecSQL("INSERT INTO Orders VALUES (1, 0, 'One', 4)");
  Db->ExecSQL("INSERT INTO Orders VALUES (2, 1, NULL, NULL)");
  Db->SetTableName("Orders");
  Db->Open();
  Source->SetDataSet(Db);
  auto* Box = MakeEdit<TZYMDbCheckBox>("Paid", "Box1");
  auto* R = Radio();
  auto* C = Checks();
  EXPECT_EQ(Box->GetState(), cbUnchecked);
  EXPECT_EQ(Marks(R), "000") << "'One' is the first button's caption, not its value";
  EXPECT_EQ(Marks(C), "001");

  // Checks Paid, picks value "C", and sets bit 0 so Flags becomes 4 + 1 = 5.
  SimulateClick(Box);
  SimulateClick(Button(R, 2));
  SimulateClick(Button(C, 0));
  Before->SetFocus();
  Db->Post();
  Db->Next();
  EXPECT_TRUE(Box->GetChecked());
  // Row two's NULL Flags grays every box.
  EXPECT_EQ(Marks(C), "ggg");
  Box->SetAllowGrayed(true);
  SimulateClick(Box);  // checked -> unchecked
  SimulateClick(Box);  // unchecked -> grayed
  Before->SetFocus();
  Db->Post();

  Db->Close();
  // Closing and reopening re-reads the rows from the file, so the checks see what was stored.
  Db->Open();
  EXPECT_TRUE(Db->FieldByName("Paid")->GetAsBoolean());
  EXPECT_EQ(Db->FieldByName("Size")->GetAsString(), "C");
  EXPECT_EQ(Db->FieldByName("Flags")->GetAsInteger(), 5);
  Db->Next();
  EXPECT_TRUE(Db->FieldByName("Paid")->GetIsNull()) << "grayed reaches the database as NULL";
}

}  // namespace
}  // namespace zymqix::test
