/*
 * Checks that RegisterGdiClasses registers each listed GDI class, together with the TPersistent
 * and TComponent bases they derive from.
 */
#include "vcl/gdi/Package.h"

#include <gtest/gtest.h>

#include "RegistrationCheck.h"

TEST(GdiPackage, TheEntryRegistersEveryClassOfTheLayer) {
  testutil::ExpectEntryRegisters(vcl::RegisterGdiClasses,
                                 {"TGraphicsObject", "TFont", "TBrush", "TPen", "TCanvas", "TBitmap",
                                  "TPersistent", "TComponent"});
}
