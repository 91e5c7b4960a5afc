/*
 * Registers the graphics classes with the class registry, after RegisterCoreClasses; a static
 * initialiser runs it at load, and the function-local static makes every later call do nothing.
 */
#include "vcl/gdi/Package.h"

#include "vcl/core/Package.h"
#include "vcl/gdi/Graphics.h"

namespace vcl {

void RegisterGdiClasses() {
  static const bool Registered = [] {
    RegisterCoreClasses();
    RegisterClasses({
        &TGraphicsObject::StaticClassInfo(), &TFont::StaticClassInfo(), &TBrush::StaticClassInfo(),
        &TPen::StaticClassInfo(), &TCanvas::StaticClassInfo(), &TBitmap::StaticClassInfo()});
    return true;
  }();
  (void)Registered;
}

namespace {
[[maybe_unused]] const bool Initialised = (RegisterGdiClasses(), true);
}  // namespace

}  // namespace vcl
