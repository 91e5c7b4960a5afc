/*
 * Tests the data-aware label TZYMDBLabel against the shared edit fixture's in-memory dataset. Its
 * caption is the bound field's text for the current record and follows scrolling, unposted edits
 * and Cancel. With no field it shows nothing at run time and the component name at design time.
 * The tests also check that it answers CM_GETDATALINK with its field link, drops a freed data
 * source, reports a fixed version and streams its binding and layout properties but no caption.
 */
#include "db_rt/ZYMQIXDbLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/db_rt/DbEditFixture.h"
#include "vcl/core/Streaming.h"

namespace zymqix::test {
namespace {

using namespace vcl;

class TDbLabelTest : public TDbEditFixture {
protected:
  /// Bolt, B1, 12, 2.5, null; then Nut, N2, null, null, null.
  void FillRecords() override {
    TDbEditFixture::FillRecords();
    // Only Name and the code are given, so the remaining fields of this record are null, which the
    // empty Qty caption relies on.
    DataSet->AppendRecord({std::string("Nut"), std::string("N2")});
    // The tests start reading at the first record, so the cursor is moved back there after the
    // append.
    DataSet->First();
  }
  TZYMDBLabel* MakeLabel(const std::string& FieldName, const std::string& Name = "Label1") {
    // The label is owned by the fixture's form, so the tests never delete it themselves.
    auto* L = new TZYMDBLabel(Form.get());
    L->SetName(Name);
    L->SetParent(Form.get());
    L->SetDataField(FieldName);
    L->SetDataSource(Source);
    return L;
  }
};

TEST_F(TDbLabelTest, CaptionIsTheFieldsTextAndFollowsTheRecord) {
  auto* Name = MakeLabel("Name", "NameLabel");
  auto* Qty = MakeLabel("Qty", "QtyLabel");
  EXPECT_EQ(Name->GetCaption(), "Bolt");
  EXPECT_EQ(Qty->GetCaption(), "12");
  DataSet->Next();
  EXPECT_EQ(Name->GetCaption(), "Nut");
  EXPECT_EQ(Qty->GetCaption(), "") << "a null field has no text";
  // The field is changed without Post, so the caption has to come from the record buffer being
  // edited; Cancel then has to bring back "Nut".
  DataSet->Edit();
  Field("Name")->SetAsString("Washer");
  EXPECT_EQ(Name->GetCaption(), "Washer") << "a change of the field is shown at once";
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  DataSet->Cancel();
  EXPECT_EQ(Name->GetCaption(), "Nut");
}

TEST_F(TDbLabelTest, ShowingNeverPutsTheDatasetIntoEditState) {
  auto* L = MakeLabel("Name");
  DataSet->Next();
  DataSet->First();
  SimulateClick(L);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  // The link comes back as the message result and is cast back to a pointer; it must not be marked
  // modified by a click.
  EXPECT_FALSE(reinterpret_cast<TFieldDataLink*>(L->Perform(CM_GETDATALINK, 0, 0))->GetModified());
}

TEST_F(TDbLabelTest, WithoutAFieldTheNameAtDesignTimeAndNothingAtRunTime) {
  auto* L = MakeLabel("Name");
  DataSet->Close();
  EXPECT_EQ(L->GetCaption(), "");
  // Design mode is set before the next Open and Close so that the caption is worked out again with
  // no field, and it falls back to the name MakeLabel gave.
  L->SetDesigning(true);
  DataSet->Open();
  DataSet->Close();
  EXPECT_EQ(L->GetCaption(), "Label1");
}

TEST_F(TDbLabelTest, AnswersTheDataLinkAndLetsGoOfAFreedDataSource) {
  auto* L = MakeLabel("Name");
  auto* Link = reinterpret_cast<TFieldDataLink*>(L->Perform(CM_GETDATALINK, 0, 0));
  ASSERT_NE(Link, nullptr);
  EXPECT_EQ(Link->GetField(), Field("Name"));
  EXPECT_EQ(L->GetField(), Field("Name"));
  // Deleting the source has to clear the label's source and field. Setting the fixture's pointer
  // to null stops its teardown from deleting the source a second time.
  delete Source;
  Source = nullptr;
  EXPECT_EQ(L->GetDataSource(), nullptr);
  EXPECT_EQ(L->GetField(), nullptr);
}

TEST_F(TDbLabelTest, VersionReadsTheReleaseIsNeverStoredAndIgnoresWrites) {
  auto* L = MakeLabel("Name");
  L->SetVersion("9.9");
  EXPECT_EQ(L->GetVersion(), "2.0.0");
  // The version is read-only and fixed, and it is left out of the streamed form text.
  EXPECT_EQ(WriteComponentText(Form.get()).find("Version"), std::string::npos);
}

TEST_F(TDbLabelTest, StreamingRoundTripKeepsTheBindingAndTheLabelProperties) {
  // A separate owner keeps the streamed text down to this form, its source and its label.
  auto Owner = std::make_unique<TForm>(nullptr);
  Owner->SetName("Labels");
  auto* Src = new TDataSource(Owner.get());
  Src->SetName("Src");
  auto* L = new TZYMDBLabel(Owner.get());
  L->SetName("Label1");
  L->SetParent(Owner.get());
  L->SetDataField("Qty");
  L->SetDataSource(Src);
  L->SetAlignment(taRightJustify);
  L->SetWordWrap(true);
  L->SetLayout(tlCenter);
  L->SetDragMode(dmAutomatic);
  L->SetTransparent(true);
  const std::string Text = WriteComponentText(Owner.get());
  EXPECT_EQ(Text.find("Caption"), std::string::npos) << "the field gives the caption: " << Text;

  // Reading with no owner yields a new root component that the unique_ptr frees.
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* L2 = dynamic_cast<TZYMDBLabel*>(Copy->FindComponent("Label1"));
  ASSERT_NE(L2, nullptr);
  EXPECT_EQ(L2->GetDataField(), "Qty");
  // The source reference is resolved by name to the copy's own Src, not to the original.
  EXPECT_EQ(L2->GetDataSource(), Copy->FindComponent("Src"));
  EXPECT_EQ(L2->GetAlignment(), taRightJustify);
  EXPECT_TRUE(L2->GetWordWrap());
  EXPECT_EQ(L2->GetLayout(), tlCenter);
  EXPECT_EQ(L2->GetDragMode(), dmAutomatic);
  EXPECT_TRUE(L2->GetTransparent());
  // Writing the copy out again gives the same text, so the round trip neither loses nor adds a
  // property.
  EXPECT_EQ(WriteComponentText(Copy.get()), Text);
}

}  // namespace
}  // namespace zymqix::test
