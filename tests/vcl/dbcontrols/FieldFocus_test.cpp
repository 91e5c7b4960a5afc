/*
 * Checks that posting an appended record whose required string field is still empty raises
 * EDatabaseError with the field's message and moves the focus to the edit linked to that field.
 * Focus starts on the other edit, so the check on B can only pass if the failed Post moved it.
 */
#include "vcl/dbcontrols/FieldFocus.h"

#include <gtest/gtest.h>

#include <string>

#include "../controls/FormFixture.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/data/DB.h"
#include "vcl/data/MemDataSet.h"

using namespace vcl;

namespace {

class FocusTest : public vcltest::TFormFixture {
protected:
  TEdit* Edit(const std::string& Name) { return Add<TEdit>(Name); }
};

}  // namespace

TEST_F(FocusTest, RequiredFieldLeftEmptyFocusesItsControlOnPost) {
  InstallFieldFocusHandler();  // whatever handler was installed before
  auto* A = Edit("A");
  auto* B = Edit("B");
  TMemDataSet DS(nullptr);
  // A single string field of size 20; the expected "must have a value" message shows Post treats
  // it as required, and Append leaves it empty.
  DS.GetFieldDefs()->Add("Name", ftString, 20, true);
  DS.Open();
  TDataSource Src(nullptr);
  Src.SetDataSet(&DS);
  TFieldDataLink Link;
  // The link ties edit B to field Name through Src, so B is the control the focus handler can find
  // for that field.
  Link.SetControl(B);
  Link.SetDataSource(&Src);
  Link.SetFieldName("Name");
  // Focus starts on A so that B ending focused can only come from the failed Post.
  A->SetFocus();
  DS.Append();
  bool Asked = false;
  try {
    // Post must throw; the catch records that it did and checks the message names the field.
    DS.Post();
  } catch (const EDatabaseError& E) {
    Asked = true;
    EXPECT_STREQ(E.what(), "Field 'Name' must have a value");
  }
  EXPECT_TRUE(Asked);
  EXPECT_TRUE(B->Focused());
  // The append stays pending after the failed Post, so Cancel drops it before the data set is
  // destroyed.
  DS.Cancel();
}
