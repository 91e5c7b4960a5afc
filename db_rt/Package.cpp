/*
 * Gives the package its name and registers its streamable classes by name once, whichever caller
 * comes first. RegisterDbRtClasses runs the base package's registration and installs the
 * field-focus handler before listing this package's own classes. A function-local static holds the
 * one run, so any later call returns at once. A namespace-scope initialiser makes the first call
 * when the package loads, and a statically linked program may call it first itself.
 */
#include "db_rt/Package.h"

#include "db_rt/ZYMQIXDbBtnEdit.h"
#include "db_rt/ZYMQIXDbCalEdit.h"
#include "db_rt/ZYMQIXDbCalcEdit.h"
#include "db_rt/ZYMQIXDbCheckBox.h"
#include "db_rt/ZYMQIXDbComboBox.h"
#include "db_rt/ZYMQIXDbComplexEdit.h"
#include "db_rt/ZYMQIXDbCountryComboBox.h"
#include "db_rt/ZYMQIXDbCurrCalcEdit.h"
#include "db_rt/ZYMQIXDbCurrEdit.h"
#include "db_rt/ZYMQIXDbDateTimeComboBox.h"
#include "db_rt/ZYMQIXDbDateTimeEdit.h"
#include "db_rt/ZYMQIXDbDateTimeLabel.h"
#include "db_rt/ZYMQIXDbDateTimeSpinEdit.h"
#include "db_rt/ZYMQIXDbDescStats.h"
#include "db_rt/ZYMQIXDbEdit.h"
#include "db_rt/ZYMQIXDbFractionEdit.h"
#include "db_rt/ZYMQIXDbGroupCtrls.h"
#include "db_rt/ZYMQIXDbHypAnal.h"
#include "db_rt/ZYMQIXDbLabel.h"
#include "db_rt/ZYMQIXDbLinReg.h"
#include "db_rt/ZYMQIXDbNumEdit.h"
#include "db_rt/ZYMQIXDbSpinEdit.h"
#include "db_rt/ZYMQIXDbUrlLabel.h"
#include "rt/ZYMQIXPackage.h"
#include "vcl/dbcontrols/FieldFocus.h"

namespace zymqix {

// The name is a string literal, so the returned pointer stays valid for the whole program.
const char* zymqix_db_rt_PackageName() { return "zymqix_db_rt"; }

void RegisterDbRtClasses() {
  // The lambda runs only on the first call: C++ initialises a function-local static exactly once,
  // even when first calls race. If the lambda throws, the static stays uninitialised and the next
  // call tries again.
  static const bool Registered = [] {
    // The base package goes first, so its classes (and, through it, the platform's) are registered
    // before any of this package's.
    RegisterRtClasses();
    vcl::InstallFieldFocusHandler();
    // Each entry is a class's StaticClassInfo taken by address; the comments only group them for
    // reading. A class left out of this list is not registered by name.
    vcl::RegisterClasses({
        // edits
        &TZYMDbCustomEdit::StaticClassInfo(), &TZYMQIXDbEdit::StaticClassInfo(), &TZYMDbBaseEdit::StaticClassInfo(),
        &TZYMDbBaseNumericEdit::StaticClassInfo(), &TZYMDbPosEdit::StaticClassInfo(),
        &TZYMDbIntEdit::StaticClassInfo(), &TZYMDbPosFloatEdit::StaticClassInfo(),
        &TZYMDbFloatEdit::StaticClassInfo(), &TZYMDbPercentEdit::StaticClassInfo(),
        &TZYMDbSciFloatEdit::StaticClassInfo(), &TZYMDbIPEdit::StaticClassInfo(),
        &TZYMDbHexEdit::StaticClassInfo(), &TZYMDbBaseCurrEdit::StaticClassInfo(),
        &TZYMDbCurrEdit::StaticClassInfo(), &TZYMDbCurrencyEdit::StaticClassInfo(),
        &TZYMDbMonthEdit::StaticClassInfo(), &TZYMDbDOWEdit::StaticClassInfo(),
        &TZYMDbYearEdit::StaticClassInfo(), &TZYMDbDateEdit::StaticClassInfo(),
        &TZYMDbTimeEdit::StaticClassInfo(), &TZYMDbFractEdit::StaticClassInfo(),
        // composites
        &TZYMDbBtnFrame::StaticClassInfo(), &TZYMDbSpinFrame::StaticClassInfo(),
        &TZYMDBBaseSpinEdit::StaticClassInfo(), &TZYMDBIntSpinEdit::StaticClassInfo(),
        &TZYMDBFloatSpinEdit::StaticClassInfo(), &TZYMDBYearSpinEdit::StaticClassInfo(),
        &TZYMDbCycleSpinEdit::StaticClassInfo(), &TZYMDBMonthSpinEdit::StaticClassInfo(),
        &TZYMDBDOWSpinEdit::StaticClassInfo(), &TZYMDbComplexEdit::StaticClassInfo(),
        &TZYMDbCalcFrame::StaticClassInfo(),
        &TZYMDBCalcEdit::StaticClassInfo(), &TZYMDbCurrCalcEdit::StaticClassInfo(),
        &TZYMDbCurrencyCalcEdit::StaticClassInfo(),
        &TZYMDbCalEdit::StaticClassInfo(), &TZYMDbBtnEdit::StaticClassInfo(),
        // check box and groups
        &TZYMDbCheckBox::StaticClassInfo(), &TZYMDbRadioGroup::StaticClassInfo(),
        &TZYMDbCheckGroup::StaticClassInfo(),
        // combo boxes
        &TZYMDbCustomComboBox::StaticClassInfo(), &TZYMDBComboBox::StaticClassInfo(),
        &TZYMDbNumberedComboBox::StaticClassInfo(), &TZYMDBMonthComboBox::StaticClassInfo(),
        &TZYMDBDOWComboBox::StaticClassInfo(), &TZYMDbCountryComboBox::StaticClassInfo(),
        // labels
        &TZYMCustomDBLabel::StaticClassInfo(), &TZYMDBLabel::StaticClassInfo(),
        &TZYMDbDateTimeLabel::StaticClassInfo(), &TZYMDbUrlLabel::StaticClassInfo(),
        // statistics
        &TZYMDBDescStats::StaticClassInfo(), &TZYMDBHypMean::StaticClassInfo(),
        &TZYMDBHypVar::StaticClassInfo(), &TZYMDbLinReg::StaticClassInfo()});
    // The value is only a marker for the once-guard; nothing reads it.
    return true;
  }();
  (void)Registered;
}

namespace {
// The comma expression runs the registration during static initialisation and yields true. The
// order of static initialisation across translation units is unspecified, so an explicit earlier
// call is possible; the once-guard makes this one do nothing then.
[[maybe_unused]] const bool Initialised = (RegisterDbRtClasses(), true);
}  // namespace

}  // namespace zymqix
