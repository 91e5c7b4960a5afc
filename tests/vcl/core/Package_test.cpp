/*
 * Checks that RegisterCoreClasses registers the five core classes by name. Once it has run,
 * ReadComponentText creates a TComponent from the class name in text and sets its Tag to 7.
 */
#include "vcl/core/Package.h"

#include <gtest/gtest.h>

#include <memory>

#include "RegistrationCheck.h"
#include "vcl/core/Streaming.h"

using namespace vcl;

TEST(CorePackage, TheEntryRegistersEveryClassOfTheLayer) {
  testutil::ExpectEntryRegisters(RegisterCoreClasses,
                                 {"TPersistent", "TComponent", "TStrings", "TBasicAction", "TStringList"});
}

TEST(CorePackage, AComponentIsReadByItsClassNameAfterTheEntry) {
  RegisterCoreClasses();
  std::unique_ptr<TComponent> C(ReadComponentText("object Holder: TComponent\n  Tag = 7\nend\n", nullptr));
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(C->ClassName(), "TComponent");
  EXPECT_EQ(C->GetTag(), 7);
}
