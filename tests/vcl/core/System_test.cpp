/*
 * Checks that clearing a character set leaves it completely empty and that it takes new members
 * afterwards.
 */
#include "vcl/core/System.h"

#include <gtest/gtest.h>

using namespace vcl;

TEST(CharSet, ClearEmptiesTheSetWhichCanBeFilledAgain) {
  TCharSet S = TCharSet::Range('0', '9');
  S.Include("abc");
  EXPECT_TRUE(S.Clear().Empty());
  EXPECT_EQ(S, TCharSet{});
  EXPECT_FALSE(S.Contains('5'));
  S.Include('x');
  EXPECT_EQ(S.Count(), 1u);
  EXPECT_TRUE(S.Contains('x'));
}
