// A text that must not read: the exact EReadError message it raises, and
// nothing of it left with the owner.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "vcl/core/Streaming.h"

namespace vcltest {

struct BadText {
  const char* Name;
  const char* Text;
  const char* Message;  // the exact EReadError message
};

inline void PrintTo(const BadText& C, std::ostream* Os) { *Os << C.Name; }

inline void ExpectReadError(const BadText& C) {
  vcl::TComponent Owner(nullptr);
  try {
    vcl::ReadComponentText(C.Text, &Owner);
    FAIL() << "no error for " << C.Name;
  } catch (const vcl::EReadError& E) {
    EXPECT_EQ(std::string(E.what()), C.Message);
  }
  EXPECT_EQ(Owner.GetComponentCount(), 0);
}

inline std::string BadTextName(const ::testing::TestParamInfo<BadText>& I) { return I.param.Name; }

}  // namespace vcltest
