// The calendar edit: a day picked by keys in the pop-up reaches the field,
// accept and cancel, a null field, read-only, Alt+Down, the pop-up's place,
// a calendar component (its title lent and given back, freed while assigned),
// an unbound edit, the button coming back only on a writable control,
// handlers that free the edit, layout and streaming.
#include "db_rt/ZYMQIXDbCalEdit.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "db_rt/Package.h"
#include "tests/db_rt/DbEditFixture.h"
#include "vcl/core/Streaming.h"

namespace zymqix {
namespace {

using namespace vcl;
using test::TDbEditFixture;

// Shorthand for a date with no time part.
TDateTime D(Word Y, Word M, Word Day) { return EncodeDate(Y, M, Day); }

class TCalEditTest : public TDbEditFixture {
protected:
  void SetUp() override {
    // The host clock is fixed at noon on 2024-03-15 before the base fixture builds the form, so a
    // null field opens on a known day.
    Host().FixNow(D(2024, 3, 15) + 0.5);
    TDbEditFixture::SetUp();
  }
  /// Day: date; Name: string.
  void DefineFields(TFieldDefs& Defs) override {
    Defs.Add("Day", ftDate);
    Defs.Add("Name", ftString, 20);
  }
  /// 1: 2024-01-31; 2: a null day.
  void FillRecords() override {
    // Record 1 falls on the 31st so that moving a month forward has to land on the shorter
    // February; record 2 leaves the day null.
    DataSet->AppendRecord({D(2024, 1, 31), std::string("A")});
    DataSet->AppendRecord({Variant{}, std::string("B")});
    DataSet->First();
  }

  TZYMDbCalEdit* Cal(const std::string& FieldName = "Day") { return MakeEdit<TZYMDbCalEdit>(FieldName, "Cal1"); }
  TDateTime Day() { return Field("Day")->GetAsDateTime(); }
  static void ClickButton(TZYMDbCalEdit* C) { SimulateClick(C->Button(0)); }

  /// The host answers the next pop-up with these keys; what it saw is kept.
  void AnswerWithKeys(std::vector<Word> Keys) {
    // Records what the pop-up was opened with, then feeds it the keys in order. The pop-up counts
    // as accepted only if the last key's result is IDOK.
    Host().AnswerNextCalendarPopup([this, Keys](TCalendarPopupView& P) {
      ++Popups;
      Title = P.Title();
      Opened = P.Date();
      Positioned = P.Positioned();
      At = Point(P.X(), P.Y());
      int Closed = 0;
      // Only the last key's result is kept, so the closing key must come last.
      for (Word K : Keys) Closed = P.KeyDown(K);
      return Closed == IDOK;
    });
  }

  int Popups = 0;
  std::string Title;
  // A value of -1 means no pop-up has opened yet.
  TDateTime Opened = -1;
  bool Positioned = false;
  TPoint At;
};

// ---- picking a day ----

TEST_F(TCalEditTest, ADayPickedByKeysReachesTheFieldThroughTheInnerEdit) {
  struct Case {
    const char* Name;
    std::vector<Word> Keys;
    TDateTime Expected;
  };
  // Each case starts from 2024-01-31. Page Down goes to the same day next month, which is clamped
  // to the leap day 29. Right steps to February 1. Down goes a week on to February 7, End jumps to
  // the 29th, and Left gives the 28th.
  const Case Cases[] = {
      {"next month from the 31st lands on the leap day", {VK_NEXT, VK_RETURN}, D(2024, 2, 29)},
      {"a day on over the month end", {VK_RIGHT, VK_RETURN}, D(2024, 2, 1)},
      {"a week on, the month's end, a day back", {VK_DOWN, VK_END, VK_LEFT, VK_RETURN}, D(2024, 2, 28)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Each case rebuilds the form and dataset, so the day is again 2024-01-31 and the dataset is
    // back in browse state.
    Form.reset();
    SetUp();
    auto* E = Cal();
    E->SetOnChange(Events.Notify("change"));
    AnswerWithKeys(C.Keys);
    ClickButton(E);
    EXPECT_EQ(Opened, D(2024, 1, 31)) << "the pop-up opens on the field's day";
    EXPECT_EQ(Title, "Choose Date");
    EXPECT_EQ(E->GetValue(), C.Expected);
    EXPECT_TRUE(E->Edit()->Focused()) << "the inner edit took the focus";
    EXPECT_EQ(DataSet->GetState(), dsEdit);
    EXPECT_EQ(Events.Count("change"), 2) << "the new text, then the closing change";
    TabOut(E->Edit());
    // Post writes the record, and Day() reads the stored value back through the field.
    DataSet->Post();
    EXPECT_EQ(Day(), C.Expected);
    Events.Clear();
  }
}

TEST_F(TCalEditTest, ACancelledPopupLeavesTheDayButStillRunsTheChangeInEditState) {
  auto* E = Cal();
  E->SetOnChange(Events.Notify("change"));
  AnswerWithKeys({VK_RIGHT, VK_ESCAPE});
  ClickButton(E);
  EXPECT_EQ(Popups, 1);
  // Escape does not return IDOK, so the day stays. The dataset is still in edit state because
  // opening the pop-up put it there.
  EXPECT_EQ(E->GetValue(), D(2024, 1, 31));
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  EXPECT_EQ(Events.Count("change"), 1) << "the closing change only";
  EXPECT_TRUE(E->Button(0)->GetEnabled());
  TabOut(E->Edit());
  DataSet->Post();
  EXPECT_EQ(Day(), D(2024, 1, 31));
}

TEST_F(TCalEditTest, ANullFieldOpensOnTodayAndTakesTheDayChosen) {
  DataSet->Next();
  auto* E = Cal();
  ASSERT_TRUE(E->Edit()->GetIsNull());
  AnswerWithKeys({VK_LEFT, VK_RETURN});
  ClickButton(E);
  EXPECT_EQ(Opened, D(2024, 3, 15)) << "today on the host clock";
  EXPECT_FALSE(E->Edit()->GetIsNull());
  TabOut(E->Edit());
  DataSet->Post();
  // Left from 2024-03-15 gives the 14th.
  EXPECT_EQ(Day(), D(2024, 3, 14));
}

TEST_F(TCalEditTest, OnPopupCalendarReplacesThePopupAndOnlyTheWholeDayIsKept) {
  auto* E = Cal();
  std::vector<TObject*> Senders;
  E->SetOnCalClick([&](TObject* S) { Senders.push_back(S); });
  // This handler supplies the date itself, so the host pop-up is never asked. The 0.75 is 18:00 of
  // that day and must be cut off.
  E->SetOnPopupCalendar([&](TObject* S, TDateTime& Date) {
    Senders.push_back(S);
    Date = D(2024, 7, 4) + 0.75;
  });
  E->SetOnChange(Events.Notify("change"));
  ClickButton(E);
  EXPECT_EQ(Popups, 0);
  EXPECT_EQ(E->GetValue(), D(2024, 7, 4)) << "18:00 dropped";
  // OnCalClick and OnPopupCalendar both get the button as sender, OnCalClick first.
  EXPECT_EQ(Senders, (std::vector<TObject*>{E->Button(0), E->Button(0)}));
  EXPECT_EQ(Events.Count("change"), 2) << "the new text, then the closing change";
}

// ---- keys, read-only, enabled ----

TEST_F(TCalEditTest, AltDownOpensThePopupWithTheInnerEditAsSender) {
  auto* E = Cal();
  TObject* Sender = nullptr;
  E->SetOnCalClick([&](TObject* S) { Sender = S; });
  TabIn(E->Edit());
  AnswerWithKeys({VK_NEXT, VK_RETURN});
  Key(E->Edit(), VK_DOWN, {ssAlt});
  // Opened by key, the sender is the inner edit; Page Down from the 31st gives the 29th again.
  EXPECT_EQ(Sender, E->Edit());
  EXPECT_EQ(E->GetValue(), D(2024, 2, 29));
  Key(E->Edit(), VK_DOWN);
  EXPECT_EQ(Popups, 1) << "Down alone opens nothing";
}

TEST_F(TCalEditTest, AReadOnlyEditOpensNothingAndKeepsItsButtonOff) {
  auto* E = Cal();
  int Clicks = 0;
  E->SetOnCalClick([&](TObject*) { ++Clicks; });
  // Assigned directly instead of through AnswerNextCalendarPopup, so every pop-up would be
  // counted, not only the next.
  Host().CalendarPopup = [this](TCalendarPopupView&) { return ++Popups, true; };
  E->SetReadOnly(true);
  EXPECT_FALSE(E->Button(0)->GetEnabled());
  // Disabling and re-enabling the edit must not undo the read-only rule for the button.
  E->SetEnabled(false);
  E->SetEnabled(true);
  EXPECT_FALSE(E->Button(0)->GetEnabled()) << "disabled and enabled again, still read-only";
  TabIn(E->Edit());
  Key(E->Edit(), VK_DOWN, {ssAlt});
  // A direct CalClick is refused as well, and the dataset never leaves browse state.
  E->CalClick(E->Button(0));
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(Popups, 0);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  E->SetReadOnly(false);
  EXPECT_TRUE(E->Button(0)->GetEnabled());
}

// The button is off while the pop-up is open, and comes back only on a control
// that is still enabled and writable when the pop-up closes.
TEST_F(TCalEditTest, TheButtonComesBackOnlyOnAnEnabledWritableControl) {
  struct Case {
    const char* Name;
    // Runs inside the pop-up handler while the button is off, to change the control before the
    // pop-up closes.
    void (*During)(TZYMDbCalEdit*);
    bool EnabledAfter;
  };
  const Case Cases[] = {
      {"left alone", [](TZYMDbCalEdit*) {}, true},
      {"made read-only", [](TZYMDbCalEdit* E) { E->SetReadOnly(true); }, false},
      {"disabled", [](TZYMDbCalEdit* E) { E->SetEnabled(false); }, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* E = Cal();
    bool OffDuring = false;
    E->SetOnPopupCalendar([&](TObject*, TDateTime&) {
      OffDuring = !E->Button(0)->GetEnabled();
      C.During(E);
    });
    // CalClick is called directly with the button as sender; the handler supplies no date here.
    E->CalClick(E->Button(0));
    EXPECT_TRUE(OffDuring);
    EXPECT_EQ(E->Button(0)->GetEnabled(), C.EnabledAfter);
    // Each case frees its edit so the next starts with a new one.
    delete E;
  }
}

TEST_F(TCalEditTest, AFailingPopupPropagatesWithTheButtonBackAndNoChange) {
  auto* E = Cal();
  E->SetOnChange(Events.Notify("change"));
  // The pop-up raises before it gives any answer.
  Host().AnswerNextCalendarPopup([](TCalendarPopupView&) -> bool { throw std::runtime_error("popup broke"); });
  EXPECT_THROW(ClickButton(E), std::runtime_error);
  // Even after the exception, the button is enabled again and no change fires.
  EXPECT_TRUE(E->Button(0)->GetEnabled());
  EXPECT_EQ(Events.Count("change"), 0);
  EXPECT_EQ(E->GetValue(), D(2024, 1, 31));
}

TEST_F(TCalEditTest, AnUnboundEditTakesTheDayWithoutADataset) {
  // An empty field name leaves the edit unbound, so the start day is set on the inner edit
  // directly.
  auto* E = Cal("");
  E->Edit()->SetDTValue(D(2024, 1, 31));
  AnswerWithKeys({VK_NEXT, VK_RETURN});
  ClickButton(E);
  EXPECT_EQ(E->GetValue(), D(2024, 2, 29));
  // Picking a day on an unbound edit leaves the dataset in browse state.
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

// ---- where the pop-up opens ----

TEST_F(TCalEditTest, ThePopupOpensBelowTheControlOrAboveItOrPulledBackFromTheRightEdge) {
  auto* E = Cal();
  // The screen position of the form's client origin. Expected points are given in client
  // coordinates and shifted by it before comparing.
  const TPoint Origin = Form->ClientToScreen(Point(0, 0));
  struct Case {
    const char* Name;
    int Left, Top;
    TPoint Expected;  // in the form's client coordinates, Y as the popup's
  };
  const int H = TZYMDbBtnFrame::FrameHeight;
  // The screen's height and width measured from the form's client origin, so the cases can be
  // placed near its edges.
  const int ScreenH = Host().ScreenHeight - Origin.Y, ScreenW = Host().ScreenWidth - Origin.X;
  // Below the control, the pop-up's Y is the control's top plus the frame height, 20 + H. Near the
  // bottom it is the top minus 272. Near the right edge, X becomes ScreenW - 202.
  const Case Cases[] = {
      {"below", 10, 20, Point(10, 20 + H)},
      {"bottom edge 100 above the screen's: above", 10, ScreenH - 100 - H, Point(10, ScreenH - 100 - H - 272)},
      {"50 from the right edge: pulled back", ScreenW - 50, 20, Point(ScreenW - 202, 20 + H)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    E->SetLeft(C.Left);
    E->SetTop(C.Top);
    AnswerWithKeys({VK_ESCAPE});
    ClickButton(E);
    EXPECT_TRUE(Positioned);
    EXPECT_EQ(At.X, C.Expected.X + Origin.X);
    EXPECT_EQ(At.Y, C.Expected.Y + Origin.Y);
  }
  // With CalCenter set, the pop-up is opened with no position at all.
  E->SetCalCenter(true);
  AnswerWithKeys({VK_ESCAPE});
  ClickButton(E);
  EXPECT_FALSE(Positioned);
}

// ---- a calendar component ----

TEST_F(TCalEditTest, ACalendarComponentIsShownWithTheEditsTitleWhichIsGivenBackHoweverItEnds) {
  auto* E = Cal();
  auto* Calendar = new TZYMCalendar(Form.get());
  Calendar->SetTitle("Own title");
  E->SetCalendarControl(Calendar);
  // The edit's title is lent to the calendar component only while it is shown.
  E->SetCalTitle("Due date");
  AnswerWithKeys({VK_NEXT, VK_RETURN});
  ClickButton(E);
  EXPECT_EQ(Title, "Due date");
  EXPECT_TRUE(Positioned) << "ExecutePos below the control";
  EXPECT_EQ(E->GetValue(), D(2024, 2, 29));
  EXPECT_EQ(Calendar->GetDate(), D(2024, 2, 29));
  // After the pop-up, the component keeps the picked date but has its own title back.
  EXPECT_EQ(Calendar->GetTitle(), "Own title");

  E->SetCalCenter(true);
  E->SetOnChange(Events.Notify("change"));
  // Runs the component's Execute path and makes it raise, to check what is restored when it fails.
  Host().AnswerNextCalendarPopup([](TCalendarPopupView& P) -> bool {
    EXPECT_FALSE(P.Positioned()) << "Execute, centred";
    throw std::runtime_error("no calendar today");
  });
  EXPECT_THROW(ClickButton(E), std::runtime_error);
  // The title, the button and the absence of change events are all restored although Execute
  // raised.
  EXPECT_EQ(Calendar->GetTitle(), "Own title") << "given back although Execute raised";
  EXPECT_TRUE(E->Button(0)->GetEnabled());
  EXPECT_EQ(Events.Count("change"), 0);
}

// A calendar owned by the form or by something else entirely: freed while
// assigned, the reference goes (the sanitizers would see a dangling one) and
// the dialog is used.
TEST_F(TCalEditTest, ACalendarFreedWhileAssignedIsForgottenWhoeverOwnedIt) {
  for (bool SameOwner : {true, false}) {
    SCOPED_TRACE(SameOwner ? "same owner" : "owned elsewhere");
    auto Elsewhere = std::make_unique<TComponent>(nullptr);
    auto* E = Cal();
    // The calendar is owned either by the same form as the edit or by an unrelated component.
    auto* Calendar = new TZYMCalendar(SameOwner ? static_cast<TComponent*>(Form.get()) : Elsewhere.get());
    E->SetCalendarControl(Calendar);
    delete Calendar;
    // Deleting the calendar must clear the edit's reference in both cases.
    EXPECT_EQ(E->GetCalendarControl(), nullptr);
    AnswerWithKeys({VK_RIGHT, VK_RETURN});
    ClickButton(E);
    // With the reference gone, the click falls back to the dialog and its default title.
    EXPECT_EQ(Title, "Choose Date") << "the dialog";
    delete E;
  }
}

// ---- handlers that free the edit ----

TEST_F(TCalEditTest, AHandlerThatFreesTheEditOrItsFormEndsTheClick) {
  struct Case {
    const char* Name;
    bool FromPopupHandler;
    bool FreesForm;
  };
  const Case Cases[] = {
      {"OnCalClick frees the edit", false, false},
      {"OnCalClick frees the form", false, true},
      {"OnPopupCalendar frees the edit", true, false},
      {"OnPopupCalendar frees the form", true, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    if (!Form) SetUp();
    auto* E = Cal();
    auto Free = [this, E, FreesForm = C.FreesForm] {
      if (FreesForm) Form.reset();
      else delete E;
    };
    // The freeing happens either in OnCalClick, before any pop-up, or in OnPopupCalendar, in place
    // of the pop-up.
    if (C.FromPopupHandler) E->SetOnPopupCalendar([Free](TObject*, TDateTime&) { Free(); });
    else E->SetOnCalClick([Free](TObject*) { Free(); });
    ClickButton(E);
    // The host pop-up is never opened, because freeing the edit or its form ends the click.
    EXPECT_EQ(Popups, 0);
    // If only the edit was freed, it must also have left the form's component list.
    if (C.FreesForm) EXPECT_FALSE(Form);
    else EXPECT_EQ(Form->FindComponent("Cal1"), nullptr);
  }
}

// ---- layout, forwarding, streaming ----

TEST_F(TCalEditTest, ANewEditIsADateEditWithACalendarButtonAtItsRight) {
  auto* E = Cal();
  // The default width is 100. The inner edit gets 100 - 21 = 79, and the button starts at 79.
  EXPECT_EQ(E->GetWidth(), 100);
  EXPECT_EQ(E->GetHeight(), 21);
  EXPECT_EQ(E->Edit()->GetWidth(), 79);
  EXPECT_EQ(E->Edit()->GetAlignment(), taLeftJustify);
  EXPECT_EQ(E->Button(0)->GetLeft(), 79);
  EXPECT_EQ(E->Button(0)->GetWidth(), 21);
  EXPECT_TRUE(E->Button(0)->GetFlat());
  EXPECT_EQ(E->Button(0)->GetGlyph()->GetWidth(), CalendarGlyphWidth);
  // There is only one button, so asking for a second one gives null.
  EXPECT_EQ(E->Button(1), nullptr);
  EXPECT_EQ(E->GetCalTitle(), "Choose Date");
  EXPECT_FALSE(E->GetCalCenter());
  EXPECT_EQ(E->GetCalendarControl(), nullptr);

  E->SetBlankWhenNull(true);
  EXPECT_TRUE(E->Edit()->GetBlankWhenNull());
  E->Edit()->SetBlankWhenNull(false);
  // BlankWhenNull is forwarded to the inner edit on set and read back from it, so changing the
  // inner edit changes what the composite reports.
  EXPECT_FALSE(E->GetBlankWhenNull()) << "not kept by the composite";
}

TEST_F(TCalEditTest, AFormRoundTripKeepsTheSettingsAndTheCalendarReference) {
  auto Saved = std::make_unique<TForm>(nullptr);
  Saved->SetName("Saved");
  auto* Calendar = new TZYMCalendar(Saved.get());
  Calendar->SetName("Calendar1");
  auto* E = new TZYMDbCalEdit(Saved.get());
  E->SetName("Cal1");
  E->SetParent(Saved.get());
  E->SetCalendarControl(Calendar);
  E->SetCalCenter(true);
  E->SetCalTitle("Due");
  E->SetFormatType(dfCustom);
  E->SetFormat("yyyy-mm-dd");
  E->SetBoundYearEnable(true);
  E->SetBoundLowerYear(1990);
  E->SetFlat(true);
  E->SetBlankWhenZero(true);
  E->SetWidth(140);
  const std::string Text = WriteComponentText(Saved.get());
  // FormatType must come before Format in the text, since properties are read in the order
  // written.
  ASSERT_LT(Text.find("FormatType = "), Text.find("Format = ")) << Text;
  RegisterDbRtClasses();
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* R = dynamic_cast<TZYMDbCalEdit*>(Copy->FindComponent("Cal1"));
  ASSERT_NE(R, nullptr) << Text;
  // The calendar is written by name and resolves to the copy's own Calendar1 when read.
  EXPECT_EQ(R->GetCalendarControl(), Copy->FindComponent("Calendar1"));
  EXPECT_TRUE(R->GetCalCenter());
  EXPECT_EQ(R->GetCalTitle(), "Due");
  EXPECT_EQ(R->GetFormatType(), dfCustom);
  EXPECT_EQ(R->GetFormat(), "yyyy-mm-dd");
  EXPECT_TRUE(R->GetBoundYearEnable());
  EXPECT_EQ(R->GetBoundLowerYear(), 1990);
  EXPECT_TRUE(R->GetFlat());
  // Flat read from the stream reaches the inner edit, not only the composite's own value.
  EXPECT_TRUE(R->Edit()->GetFlat());
  EXPECT_TRUE(R->GetBlankWhenZero());
  EXPECT_EQ(R->GetWidth(), 140);
  // The inner edit's width is recomputed from the streamed width, 140 - 21 = 119, and the button
  // starts there.
  EXPECT_EQ(R->Edit()->GetWidth(), 119);
  EXPECT_EQ(R->Button(0)->GetLeft(), 119);
}

}  // namespace
}  // namespace zymqix
