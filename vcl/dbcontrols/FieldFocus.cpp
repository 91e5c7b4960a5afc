/*
 * Installs at load a focus handler that focuses the given component only if it is a TWinControl
 * that can take focus, and reports whether it did.
 */
#include "vcl/dbcontrols/FieldFocus.h"

#include "vcl/controls/Controls.h"
#include "vcl/data/DB.h"

namespace vcl {

void InstallFieldFocusHandler() {
  SetFocusControlHandler([](TComponent* C) {
    auto* W = dynamic_cast<TWinControl*>(C);
    if (!W || !W->CanFocus()) return false;
    W->SetFocus();
    return true;
  });
}

namespace {
[[maybe_unused]] const bool Installed = (InstallFieldFocusHandler(), true);
}  // namespace

}  // namespace vcl
