/*
 * Registers the core persistent classes with the class registry once per process, whether it is
 * called explicitly or at static initialisation.
 */
#include "vcl/core/Package.h"

#include "vcl/core/Classes.h"

namespace vcl {

void RegisterCoreClasses() {
  static const bool Registered = [] {
    RegisterClasses({
        &TPersistent::StaticClassInfo(), &TComponent::StaticClassInfo(), &TStrings::StaticClassInfo(),
        &TBasicAction::StaticClassInfo(), &TStringList::StaticClassInfo()});
    return true;
  }();
  (void)Registered;
}

namespace {
// Runs the registration while this translation unit is statically initialised, through the same
// once-only guard.
[[maybe_unused]] const bool Initialised = (RegisterCoreClasses(), true);
}  // namespace

}  // namespace vcl
