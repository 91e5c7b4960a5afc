// Auto-repeat driven by the host clock: a press, time passing, a release.
#include <gtest/gtest.h>

#include <stdexcept>

#include "FormFixture.h"
#include "vcl/controls/Buttons.h"
#include "vcl/core/Host.h"

using namespace vcl;

namespace {

// One auto-repeat speed button on a form whose host clock is fixed; its click handler counts
// clicks and throws on click number FailAt.
class RepeatTest : public vcltest::TFormFixture {
protected:
  void SetUp() override {
    vcltest::TFormFixture::SetUp();
    // With the clock fixed, repeat ticks follow SimulateTimePasses rather than real time, so the
    // counts are exact.
    Host().FixNow(45000.5);
    B = Add<TSpeedButton>("B");
    B->SetAutoRepeat(true);
    B->SetOnClick([this](TObject*) {
      ++Clicks;
      if (Clicks == FailAt) throw std::runtime_error("refused");
    });
  }
  void TearDown() override {
    // Undoes FixNow so later tests see the normal clock.
    Host().ResetClock();
    vcltest::TFormFixture::TearDown();
  }
  TSpeedButton* B = nullptr;
  int Clicks = 0;
  // -1 never equals a click count, so no click throws unless a test sets this.
  int FailAt = -1;
};

}  // namespace

TEST_F(RepeatTest, ClicksOncePerElapsedIntervalOnTheHostClockAndOnRelease) {
  struct Case {
    Cardinal Interval, HeldMs;
    int Clicks;
  };
  // Clicks while held are floor(HeldMs / Interval), then the release adds one: 1250 / 400 gives 3
  // ticks plus the release for 4, 1000 / 100 gives 10 plus 1, and 399 ms falls one short of the
  // first tick.
  for (Case C : {Case{400, 0, 1}, Case{400, 399, 1}, Case{400, 400, 2}, Case{400, 1250, 4}, Case{100, 1000, 11}}) {
    Clicks = 0;
    B->SetRepeatInterval(C.Interval);
    SimulateMouseDown(B);
    SimulateTimePasses(C.HeldMs);
    EXPECT_EQ(Clicks, C.Clicks - 1) << C.Interval << " held " << C.HeldMs;
    SimulateMouseUp(B);
    EXPECT_EQ(Clicks, C.Clicks) << C.Interval << " held " << C.HeldMs;
    EXPECT_FALSE(B->Repeating());
  }
}

TEST_F(RepeatTest, TimeInPiecesCountsLikeTimeAtOnceAndStopsAtRelease) {
  B->SetRepeatInterval(300);
  SimulateMouseDown(B);
  for (int I = 0; I < 10; ++I) SimulateTimePasses(100);  // 1000 ms: ticks at 300, 600, 900
  EXPECT_EQ(Clicks, 3);
  SimulateMouseUp(B);
  SimulateTimePasses(5000);
  EXPECT_EQ(Clicks, 4) << "a released button no longer repeats";
}

TEST_F(RepeatTest, ZeroIntervalIsRaisedToTheMinimum) {
  B->SetRepeatInterval(0);
  EXPECT_EQ(B->GetRepeatInterval(), TSpeedButton::MinRepeatInterval);
  SimulateMouseDown(B);
  SimulateTimePasses(100);
  // The expected ticks are 100 ms divided by the minimum interval in integer division, whatever
  // that minimum is.
  EXPECT_EQ(Clicks, static_cast<int>(100 / TSpeedButton::MinRepeatInterval));
  SimulateMouseUp(B);
}

TEST_F(RepeatTest, ARaisingClickEndsTheHold) {
  B->SetRepeatInterval(100);
  FailAt = 2;
  SimulateMouseDown(B);
  // The second click's exception escapes SimulateTimePasses; the button must then leave repeat
  // mode and return to up.
  EXPECT_THROW(SimulateTimePasses(1000), std::runtime_error);
  EXPECT_EQ(Clicks, 2);
  EXPECT_FALSE(B->Repeating());
  SimulateTimePasses(1000);
  SimulateMouseUp(B);
  EXPECT_EQ(Clicks, 2) << "neither a later tick nor the release clicks again";
  EXPECT_EQ(B->GetState(), bsUp);
}

TEST_F(RepeatTest, DisablingOrFreeingAHeldButtonStopsItsTimer) {
  B->SetRepeatInterval(100);
  SimulateMouseDown(B);
  B->SetEnabled(false);
  SimulateTimePasses(1000);
  EXPECT_EQ(Clicks, 0);
  B->SetEnabled(true);
  SimulateMouseDown(B);
  // Freeing a held button must remove it from the repeat schedule, so asking for the next repeat
  // due far in the future finds none.
  delete B;
  SimulateTimePasses(1000);
  EXPECT_EQ(TSpeedButton::NextDueRepeat(HostClockMs() + 100000), nullptr);
}
