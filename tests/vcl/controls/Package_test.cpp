/*
 * Tests the controls layer's registration entry. RegisterControlsClasses must register every
 * listed class of the layer, together with the font and string list of the layers below. After the
 * entry has run, a form text naming TForm, TEdit and TCheckBox must read back by class name into
 * live controls with their properties and parents set.
 */
#include "vcl/controls/Package.h"

#include <gtest/gtest.h>

#include <memory>

#include "RegistrationCheck.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/core/Streaming.h"

using namespace vcl;

TEST(ControlsPackage, TheEntryRegistersEveryClassOfTheLayer) {
  testutil::ExpectEntryRegisters(
      RegisterControlsClasses,
      {"TSizeConstraints", "TControl", "TWinControl", "TGraphicControl", "TCustomControl", "TCustomPanel",
       "TPanel", "TCustomForm", "TForm", "TScreen", "TApplication", "TPopupMenu", "TCustomEdit", "TEdit",
       "TCustomComboBox", "TComboBox", "TCustomLabel", "TLabel", "TButtonControl", "TCustomCheckBox",
       "TCheckBox", "TRadioButton", "TCustomGroupBox", "TGroupBox", "TSpeedButton",
       // and the layers below
       "TFont", "TStringList"});
}

TEST(ControlsPackage, AFormOfControlsIsReadByClassNameAfterTheEntry) {
  RegisterControlsClasses();
  std::unique_ptr<TComponent> C(ReadComponentText(
      "object Form1: TForm\n  object Edit1: TEdit\n    Text = 'abc'\n  end\n  object Box1: TCheckBox\n  end\nend\n",
      nullptr));
  auto* Form = dynamic_cast<TForm*>(C.get());
  ASSERT_NE(Form, nullptr);
  auto* Edit = dynamic_cast<TEdit*>(Form->FindComponent("Edit1"));
  ASSERT_NE(Edit, nullptr);
  EXPECT_EQ(Edit->GetText(), "abc");
  // Edit1 is nested inside Form1 in the text, so it becomes a child of the form.
  EXPECT_EQ(Edit->GetParent(), Form);
  EXPECT_NE(dynamic_cast<TCheckBox*>(Form->FindComponent("Box1")), nullptr);
}
