/*
 * Registers this layer's streamable classes by name, after those of the GDI and core layers.
 */
#include "vcl/controls/Package.h"

#include "vcl/controls/Buttons.h"
#include "vcl/controls/Controls.h"
#include "vcl/controls/ExtCtrls.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/Menus.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/core/Package.h"
#include "vcl/gdi/Package.h"

namespace vcl {

void RegisterControlsClasses() {
  // The function-local static runs the lambda only on the first call; later calls find it already
  // initialised and do nothing.
  static const bool Registered = [] {
    // The lower layers register before this layer's own list.
    RegisterGdiClasses();
    RegisterCoreClasses();
    RegisterClasses({
        &TSizeConstraints::StaticClassInfo(), &TControl::StaticClassInfo(),
        &TWinControl::StaticClassInfo(), &TGraphicControl::StaticClassInfo(),
        &TCustomControl::StaticClassInfo(), &TCustomPanel::StaticClassInfo(), &TPanel::StaticClassInfo(),
        &TCustomForm::StaticClassInfo(), &TForm::StaticClassInfo(), &TScreen::StaticClassInfo(),
        &TApplication::StaticClassInfo(), &TPopupMenu::StaticClassInfo(), &TCustomEdit::StaticClassInfo(),
        &TEdit::StaticClassInfo(), &TCustomComboBox::StaticClassInfo(), &TComboBox::StaticClassInfo(),
        &TCustomLabel::StaticClassInfo(), &TLabel::StaticClassInfo(), &TButtonControl::StaticClassInfo(),
        &TCustomCheckBox::StaticClassInfo(), &TCheckBox::StaticClassInfo(),
        &TRadioButton::StaticClassInfo(), &TCustomGroupBox::StaticClassInfo(),
        &TGroupBox::StaticClassInfo(), &TSpeedButton::StaticClassInfo()});
    return true;
  }();
  (void)Registered;
}

namespace {
// This namespace-scope initialiser makes the registration run when the library is initialised,
// without an explicit call.
[[maybe_unused]] const bool Initialised = (RegisterControlsClasses(), true);
}  // namespace

}  // namespace vcl
