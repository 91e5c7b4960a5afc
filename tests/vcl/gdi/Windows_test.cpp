/*
 * Checks fixed system metric values and the rectangle helpers OffsetRect and InflateRect.
 */
#include "vcl/gdi/Windows.h"

#include <gtest/gtest.h>

using namespace vcl;

TEST(SystemMetrics, FixedValuesOfTheDesktopScheme) {
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
}

TEST(Rects, OffsetAndInflate) {
  TRect R = Rect(10, 20, 30, 40);
  // Moving by (-10, -20) shifts both corners, taking (10, 20, 30, 40) to (0, 0, 20, 20).
  OffsetRect(&R, -10, -20);
  EXPECT_EQ(R, Rect(0, 0, 20, 20));
  // Negative amounts shrink each side: (0, 0, 20, 20) inflated by (-1, -2) gives (1, 2, 19, 18).
  InflateRect(&R, -1, -2);
  EXPECT_EQ(R, Rect(1, 2, 19, 18));
  // A positive horizontal amount widens both sides by 3, giving (-2, 2, 22, 18), and leaves the
  // height alone.
  InflateRect(&R, 3, 0);
  EXPECT_EQ(R, Rect(-2, 2, 22, 18));
}
