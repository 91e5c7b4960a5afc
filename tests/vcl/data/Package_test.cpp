/*
 * Checks that the data layer's registration entry registers its dataset, field and data source
 * classes together with TComponent. It also checks that, once the entry has run, a component text
 * that names those classes can be read back with the references between its objects resolved.
 */
#include "vcl/data/Package.h"

#include <gtest/gtest.h>

#include <memory>

#include "RegistrationCheck.h"
#include "vcl/core/Streaming.h"
#include "vcl/data/MemDataSet.h"

using namespace vcl;

// The list names TComponent along with the data classes.
TEST(DataPackage, TheEntryRegistersEveryClassOfTheLayer) {
  testutil::ExpectEntryRegisters(
      RegisterDataClasses,
      {"TDataSet", "TDataSource", "TField", "TStringField", "TWideStringField", "TNumericField",
       "TIntegerField", "TSmallintField", "TWordField", "TAutoIncField", "TLargeintField", "TFloatField",
       "TCurrencyField", "TBCDField", "TBooleanField", "TDateTimeField", "TDateField", "TTimeField",
       "TMemDataSet", "TSQLiteDataSet",
       // and the layer below
       "TComponent"});
}

// RegisterDataClasses runs before ReadComponentText, which is given only class names in the text.
// The property DataSet = Table1 is expected to resolve to the sibling TMemDataSet object inside
// Module.
TEST(DataPackage, ADataModuleIsReadByClassNameAfterTheEntry) {
  RegisterDataClasses();
  std::unique_ptr<TComponent> C(ReadComponentText(
      "object Module: TComponent\n  object Table1: TMemDataSet\n  end\n  object Source1: TDataSource\n"
      "    DataSet = Table1\n  end\nend\n",
      nullptr));
  ASSERT_NE(C, nullptr);
  auto* Source = dynamic_cast<TDataSource*>(C->FindComponent("Source1"));
  ASSERT_NE(Source, nullptr);
  EXPECT_EQ(Source->GetDataSet(), C->FindComponent("Table1"));
}
