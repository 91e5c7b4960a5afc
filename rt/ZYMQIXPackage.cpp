/*
 * Names the base run-time package and registers its streamable classes exactly once. The static
 * initialiser below calls RegisterRtClasses when this unit loads, and any later call finds the
 * function-local static already set and does nothing. The platform's control and data classes are
 * registered before the package's own list.
 */
#include "rt/ZYMQIXPackage.h"

#include "rt/ZYMQIXCalc.h"
#include "rt/ZYMQIXCalendar.h"
#include "rt/ZYMQIXCheckBox.h"
#include "rt/ZYMQIXGroups.h"
#include "rt/ZYMQIXLabel.h"
#include "rt/ZYMQIXPanels.h"

#include "vcl/controls/Package.h"
#include "vcl/data/Package.h"

namespace zymqix {

const std::string& BasePackageName() {
  static const std::string Name = "zymqix_rt";
  return Name;
}

void RegisterRtClasses() {
  // The lambda runs only on the first call; the function-local static is initialised once, so
  // every later call just reads the flag.
  static const bool Registered = [] {
    vcl::RegisterControlsClasses();
    vcl::RegisterDataClasses();
    // The platform's classes are registered first, since TZYMCustomPanel and TZYMSpeedBtn derive
    // from platform classes.
    vcl::RegisterClasses({&TZYMCustomPanel::StaticClassInfo(), &TZYMCustomBtnPanel::StaticClassInfo(),
                          &TZYMSpeedBtn::StaticClassInfo(), &TZYMCustomLabel::StaticClassInfo(),
                          &TZYMCustomCheckBox::StaticClassInfo(), &TZYMCheckBox::StaticClassInfo(),
                          &TZYMRadioBtn::StaticClassInfo(), &TZYMGroupBox::StaticClassInfo(),
                          &TZYMGroupItems::StaticClassInfo(), &TZYMCustomButtonGroup::StaticClassInfo(),
                          &TZYMCustomRadioGroup::StaticClassInfo(), &TZYMRadioGroup::StaticClassInfo(),
                          &TZYMCustomCheckGroup::StaticClassInfo(), &TZYMCheckGroup::StaticClassInfo(),
                          &TZYMCalcForm::StaticClassInfo(),
                          &TZYMCalendar::StaticClassInfo()});
    return true;
  }();
  (void)Registered;
}

namespace {
// The comma expression runs the registration during static initialisation of this unit and still
// yields a bool, so it can initialise a namespace-scope constant.
[[maybe_unused]] const bool Initialised = (RegisterRtClasses(), true);
}  // namespace

}  // namespace zymqix
