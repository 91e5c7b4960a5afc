// The check every library's registration entry passes: once the entry has
// run, each class in the library's table is found under its own name, and
// running the entry again registers nothing more.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "vcl/core/TypInfo.h"

namespace testutil {

inline void ExpectEntryRegisters(void (*Entry)(), std::initializer_list<const char*> ClassNames) {
  Entry();
  for (const char* Name : ClassNames) {
    const vcl::TClassInfo* Info = vcl::FindClass(Name);
    ASSERT_NE(Info, nullptr) << Name << " is not registered";
    EXPECT_EQ(Info->Name, Name);
  }
  const size_t Registered = vcl::RegisteredClasses().size();
  Entry();
  EXPECT_EQ(vcl::RegisteredClasses().size(), Registered) << "a second call registered more";
}

}  // namespace testutil
