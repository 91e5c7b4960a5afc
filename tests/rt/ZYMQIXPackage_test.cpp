/*
 * Checks that RegisterRtClasses registers each listed class name: the platform form, edit, label,
 * panel, data and font classes the package builds on, plus its own panel, button, label, check,
 * radio, group, calculator and calendar classes.
 */
#include "rt/ZYMQIXPackage.h"

#include <gtest/gtest.h>

#include "RegistrationCheck.h"

TEST(RtPackage, TheEntryRegistersThePlatformClassesThePackageBuildsOn) {
  testutil::ExpectEntryRegisters(zymqix::RegisterRtClasses,
                                 {"TForm", "TEdit", "TLabel", "TPanel", "TDataSource", "TMemDataSet", "TFont",
                                  "TZYMCustomPanel", "TZYMCustomBtnPanel", "TZYMSpeedBtn", "TZYMCustomLabel",
                                  "TZYMCustomCheckBox", "TZYMCheckBox", "TZYMRadioBtn", "TZYMGroupBox",
                                  "TZYMCustomRadioGroup", "TZYMRadioGroup", "TZYMCustomCheckGroup",
                                  "TZYMCheckGroup", "TZYMCalcForm", "TZYMCalendar"});
}
