/*
 * Tests the package's registration entry. Calling RegisterDbRtClasses must make every data-aware
 * edit, spin edit, combo box, label and statistics class known by name, together with TForm and
 * TDataSource. After that call, a form text that names one of these classes must read back into
 * live objects of the right type.
 */
#include "db_rt/Package.h"

#include <gtest/gtest.h>

#include <memory>

#include "RegistrationCheck.h"
#include "db_rt/ZYMQIXDbNumEdit.h"
#include "vcl/controls/Forms.h"
#include "vcl/core/Streaming.h"

// The expected list holds each class a form text may name, plus the two base classes the package
// builds on; ExpectEntryRegisters is given the entry function and this list.
TEST(DbRtPackage, TheEntryRegistersEveryClassOfThePackage) {
  testutil::ExpectEntryRegisters(
      zymqix::RegisterDbRtClasses,
      {"TZYMDbCustomEdit", "TZYMQIXDbEdit", "TZYMDbBaseEdit", "TZYMDbBaseNumericEdit", "TZYMDbPosEdit",
       "TZYMDbIntEdit", "TZYMDbPosFloatEdit", "TZYMDbFloatEdit", "TZYMDbPercentEdit", "TZYMDbSciFloatEdit",
       "TZYMDbIPEdit", "TZYMDbHexEdit", "TZYMDbBaseCurrEdit", "TZYMDbCurrEdit", "TZYMDbCurrencyEdit",
       "TZYMDbMonthEdit", "TZYMDbDOWEdit", "TZYMDbYearEdit", "TZYMDbDateEdit", "TZYMDbTimeEdit", "TZYMDbFractEdit",
       "TZYMDbBtnFrame", "TZYMDbSpinFrame", "TZYMDBBaseSpinEdit", "TZYMDBIntSpinEdit",
       "TZYMDBFloatSpinEdit", "TZYMDBYearSpinEdit",
       "TZYMDbCycleSpinEdit", "TZYMDBMonthSpinEdit", "TZYMDBDOWSpinEdit", "TZYMDbComplexEdit",
       "TZYMDbCalcFrame", "TZYMDBCalcEdit", "TZYMDbCurrCalcEdit", "TZYMDbCurrencyCalcEdit",
       "TZYMDbCalEdit", "TZYMDbBtnEdit",
       "TZYMDbCheckBox", "TZYMDbRadioGroup", "TZYMDbCheckGroup",
       "TZYMDbCustomComboBox", "TZYMDBComboBox", "TZYMDbNumberedComboBox", "TZYMDBMonthComboBox",
       "TZYMDBDOWComboBox", "TZYMDbCountryComboBox",
       "TZYMCustomDBLabel", "TZYMDBLabel", "TZYMDbDateTimeLabel", "TZYMDbUrlLabel",
       "TZYMDBDescStats", "TZYMDBHypMean", "TZYMDBHypVar", "TZYMDbLinReg",
       // and what the package builds on
       "TForm", "TDataSource"});
}

TEST(DbRtPackage, AFormOfTheEditsIsReadByClassNameAfterTheEntry) {
  // The entry runs before reading because the reader has to resolve "TForm" and "TZYMDbIntEdit"
  // from their registered names.
  zymqix::RegisterDbRtClasses();
  std::unique_ptr<vcl::TComponent> C(vcl::ReadComponentText(
      "object Form1: TForm\n  object Qty: TZYMDbIntEdit\n  end\nend\n", nullptr));
  ASSERT_NE(C, nullptr);
  // The child is looked up by its streamed name and must be an object of the edit class itself,
  // not just some component.
  EXPECT_NE(dynamic_cast<zymqix::TZYMDbIntEdit*>(C->FindComponent("Qty")), nullptr);
}
