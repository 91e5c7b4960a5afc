// The form session and its screen without a terminal: keys delivered as the
// front end delivers them, the grid read cell by cell, and the host's seams
// (message boxes, questions, pop-ups) answered by the test.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "CellScreen.h"
#include "FormSession.h"
#include "rt/ZYMQIXCalendar.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/core/Colors.h"
#include "vcl/gdi/WinDefs.h"

namespace zymqix::form {
namespace {

namespace fs = std::filesystem;
using namespace vcl;

// Each case pairs a colour with the terminal colour NearestTermColor must return. The system
// colours clWindow, clWindowText and clBtnFace are included, so their mapping is checked as well,
// and ColorToString names the failing colour in the message.
TEST(TNearestTermColor, PicksTheClosestOfTheEightTerminalColours) {
  const struct {
    TColor Color;
    TTermColor Expected;
  } Cases[] = {
      {clBlack, TTermColor::Black},   {clWhite, TTermColor::White},     {clRed, TTermColor::Red},
      {clLime, TTermColor::Green},    {clBlue, TTermColor::Blue},       {clYellow, TTermColor::Yellow},
      {clAqua, TTermColor::Cyan},     {clFuchsia, TTermColor::Magenta}, {clNavy, TTermColor::Blue},
      {clMaroon, TTermColor::Red},    {clWindow, TTermColor::White},    {clWindowText, TTermColor::Black},
      {clBtnFace, TTermColor::White},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(NearestTermColor(C.Color), C.Expected) << ColorToString(C.Color);
}

// A 6x2 grid, addressed column first. Put(1,0,"abcdef",S,3) writes at most three characters from
// column 1, so row 0 reads " abc  " with untouched cells blank. Put(4,1,"x\ty") shows the tab as
// '?' at column 5, and the 'y' would fall on column 6, past the edge, so it is dropped.
TEST(TCellGrid, PutClipsAtTheLimitAndTheEdgeAndHidesControlCharacters) {
  TCellGrid G(6, 2);
  TCell S;
  G.Put(1, 0, "abcdef", S, 3);
  G.Put(4, 1, "x\ty", S);
  EXPECT_EQ(G.RowText(0), " abc  ");
  EXPECT_EQ(G.RowText(1), "    x?");
  // Nothing is checked after this call; the case passes as long as the call returns.
  G.Put(0, 5, "outside", S);  // a row beyond the grid is ignored, not written past its end
}

class TFormSessionTest : public ::testing::Test {
protected:
  // Each test gets a folder named after it, under ZYMQIX_TEST_TMP when that is set and non-empty,
  // else under the system temp folder. The folder is wiped first so files from an earlier run
  // cannot leak in. The sample form and database are then copied into it, so edits never reach the
  // examples.
  void SetUp() override {
    const char* T = std::getenv("ZYMQIX_TEST_TMP");
    Dir = fs::path(T && *T ? T : fs::temp_directory_path().string()) / "zymqix_form_session" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    const fs::path Examples = fs::path(ZYMQIX_SOURCE_DIR) / "examples" / "form";
    fs::copy_file(Examples / "parts.db", Dir / "parts.db");
    fs::copy_file(Examples / "parts.zfm", Dir / "parts.zfm");
    // Ask stands in for the front end's question box. It records each question's text in Asked and
    // returns whatever Answer holds at that moment, so a test sets Answer before the key that
    // asks.
    Seams.Ask = [this](const THostMessage& M) {
      Asked.push_back(M.Text);
      return Answer;
    };
    // Prompt records "Label:Initial" in Prompted and returns PromptAnswer. An empty optional is
    // how a test acts out Escape, as the calendar check below shows.
    Seams.Prompt = [this](const std::string& Label, const std::string& Initial) {
      Prompted = Label + ":" + Initial;
      return PromptAnswer;
    };
  }
  // Builds the session on the copy in Dir with this test's seams. A test may write a form of its
  // own first and open that instead; replacing the pointer destroys any earlier session.
  void Open(const std::string& Form = "parts.zfm") {
    Session = std::make_unique<TFormSession>((Dir / Form).string(), "", Seams);
  }
  // Renders into a fresh 80x30 grid on each call, so a screen taken after a key shows only the
  // current state. The size matches the default pane of the tmux tests.
  TCellGrid Screen() {
    TCellGrid G(80, 30);
    Session->Render(G);
    return G;
  }
  /// The grid row showing Text, or -1.
  static int RowOf(const TCellGrid& G, const std::string& Text) {
    // Rows are scanned top to bottom, so the first row containing Text wins even if the text
    // appears again lower down.
    for (int R = 0; R < G.Rows(); ++R)
      if (G.RowText(R).find(Text) != std::string::npos) return R;
    return -1;
  }
  // Sends a bare key with no character and no paste text. Type below sends characters with key
  // code 0, the other shape the front end delivers.
  void Key(Word K, TShiftState S = {}) { Session->HandleKey({K, S, 0, {}}); }
  void Type(const std::string& Text) {
    for (char C : Text) Session->HandleKey({0, {}, C, {}});
  }

  fs::path Dir;
  TSessionSeams Seams;
  std::unique_ptr<TFormSession> Session;
  std::vector<std::string> Asked;
  // IDNO by default, so a question a test did not expect declines rather than confirms.
  int Answer = IDNO;
  std::optional<std::string> PromptAnswer;
  std::string Prompted;
};

TEST_F(TFormSessionTest, FocusedEditShowsItsSelectionCaretAndFocusMark) {
  Open();
  TCellGrid G = Screen();
  // "Bolt" is the first record's name, shown in the first field, which holds the focus on opening.
  const int Row = RowOf(G, "Bolt");
  ASSERT_GE(Row, 0);
  const int Col = static_cast<int>(G.RowText(Row).find("Bolt"));
  // The cell just left of the text holds the '>' focus mark.
  EXPECT_EQ(G.At(Col - 1, Row).Ch, '>');
  for (int I = 0; I < 4; ++I) EXPECT_TRUE(G.At(Col + I, Row).Reverse) << "entering selects the whole text";
  EXPECT_FALSE(G.At(Col + 4, Row).Reverse);
  EXPECT_TRUE(G.At(Col, Row).Underline) << "a writable field is underlined";
  EXPECT_TRUE(G.At(Col, Row).Bold);
  // End collapses the whole-text selection and puts the caret after the fourth character, at Col +
  // 4.
  Key(VK_END);
  G = Screen();
  EXPECT_FALSE(G.At(Col, Row).Reverse);
  EXPECT_EQ(G.CursorRow, Row);
  EXPECT_EQ(G.CursorCol, Col + 4);
  // Shift+Left from the end selects one character, the 't' at Col + 3, and leaves Col + 2 plain.
  Key(VK_LEFT, {ssShift});
  G = Screen();
  EXPECT_TRUE(G.At(Col + 3, Row).Reverse);
  EXPECT_FALSE(G.At(Col + 2, Row).Reverse);
}

TEST_F(TFormSessionTest, TextLongerThanTheFieldScrollsToKeepTheCaretInside) {
  Open();
  Type("A part name far too long");  // 24 characters in a 20-cell field
  const TCellGrid G = Screen();
  // The search uses the tail, because the head has scrolled out of the 20-cell field.
  const int Row = RowOf(G, "far too long");
  ASSERT_GE(Row, 0) << G.RowText(2);
  EXPECT_EQ(G.RowText(Row).find("A part"), std::string::npos) << "the start scrolled out";
  // The sample form's edits start at column 16 of the 80-column grid. With a 20-cell field, the
  // caret must stay within columns 16 to 35.
  const int FieldCol = 16;
  EXPECT_EQ(G.CursorRow, Row);
  EXPECT_GE(G.CursorCol, FieldCol);
  EXPECT_LT(G.CursorCol, FieldCol + 20);
}

// The form is the sample text with two property lines inserted, written as looks.zfm beside the
// original.
TEST_F(TFormSessionTest, ReadOnlyAndDisabledLooks) {
  std::string Text;
  {
    std::ifstream In(Dir / "parts.zfm");
    Text.assign(std::istreambuf_iterator<char>(In), {});
  }
  // Inserts Line, indented four spaces, on the line after the first occurrence of Object. This
  // relies on the object header being a single line in the sample form.
  auto After = [&](const std::string& Object, const std::string& Line) {
    const size_t At = Text.find("\n", Text.find(Object));
    Text.insert(At + 1, "    " + Line + "\n");
  };
  After("object EditQty:", "ReadOnly = True");
  After("object EditPrice:", "Enabled = False");
  std::ofstream(Dir / "looks.zfm") << Text;
  Open("looks.zfm");
  const TCellGrid G = Screen();
  // "Price " has a trailing space so it matches the Price label rather than the PriceStats line.
  const int Qty = RowOf(G, "Quantity"), Price = RowOf(G, "Price ");
  ASSERT_GE(Qty, 0);
  ASSERT_GE(Price, 0);
  EXPECT_FALSE(G.At(16, Qty).Underline) << "read-only: nothing to type into";
  EXPECT_FALSE(G.At(16, Qty).Dim);
  EXPECT_TRUE(G.At(16, Price).Dim) << "disabled";
  // Discount is left unchanged, which shows that the normal look of an edit is not dim.
  EXPECT_FALSE(G.At(16, RowOf(G, "Discount")).Dim);
}

// An OK-only box returns IDOK and puts its text on the status line, the grid's last row. Only the
// yes/no box reaches Ask, as Asked holding just "Sure?" proves.
TEST_F(TFormSessionTest, MessagesGoToTheStatusLineAndQuestionsToTheFrontEnd) {
  Open();
  EXPECT_EQ(Host().MessageBox("Something went wrong", "", MB_OK | MB_ICONERROR), IDOK);
  EXPECT_EQ(Session->Status(), "Something went wrong");
  const TCellGrid G = Screen();
  EXPECT_EQ(G.RowText(G.Rows() - 1).substr(0, 20), "Something went wrong");
  Answer = IDYES;
  EXPECT_EQ(Host().MessageBox("Sure?", "", MB_YESNO), IDYES);
  EXPECT_EQ(Asked, std::vector<std::string>{"Sure?"});
}

// Prompt answers the calculator pop-up. Its label is "Calculator" while the request has no title,
// and the initial text is the current value, 1.5. A reply that parses, here 2.25, replaces Value.
TEST_F(TFormSessionTest, PopUpsAreAnsweredThroughThePrompt) {
  Open();
  TCalculatorRequest V;
  V.Value = 1.5;
  PromptAnswer = "2.25";
  EXPECT_TRUE(Host().ShowCalculatorPopup(V));
  EXPECT_EQ(V.Value, 2.25L);
  EXPECT_EQ(Prompted, "Calculator:1.5");
  V.Title = "Price";
  // "abc" does not parse. The call returns false, leaves Value at 2.25 and reports the text on the
  // status line.
  PromptAnswer = "abc";
  EXPECT_FALSE(Host().ShowCalculatorPopup(V));
  EXPECT_EQ(Prompted, "Price:2.25") << "the control's title names the prompt";
  EXPECT_EQ(V.Value, 2.25L) << "text that is no number changes nothing";
  EXPECT_EQ(Session->Status(), "Not a number: abc");
  // An empty answer acts as Escape for the calendar.
  PromptAnswer.reset();
  TDateTime D = 45000;
  EXPECT_FALSE(zymqix::DisplayCalendar("Due", D)) << "Escape cancels";
  EXPECT_EQ(D, 45000);
  // "3/1/2024" is read month first, giving 1 March 2024, which is the value EncodeDate(2024, 3, 1)
  // builds.
  PromptAnswer = "3/1/2024";
  EXPECT_TRUE(zymqix::DisplayCalendar("Due", D));
  EXPECT_EQ(Prompted, "Due:" + DateToStr(45000)) << "the calendar's title names the prompt";
  EXPECT_EQ(D, EncodeDate(2024, 3, 1));
}

TEST_F(TFormSessionTest, PasteGoesThroughTheClipboardAndTheControlsPaste) {
  Open();
  // The fourth field of the key event carries pasted text. It replaces the selected "Bolt" in the
  // focused field, so ">Sprocket" appears and the dataset enters edit state.
  Session->HandleKey({0, {}, 0, "Sprocket"});
  EXPECT_NE(RowOf(Screen(), ">Sprocket"), -1);
  EXPECT_EQ(Session->DataSet()->GetState(), TDataSetState::dsEdit);
}

TEST_F(TFormSessionTest, RecordCommandsMoveAndNeedConfirmationToDelete) {
  Open();
  // Alt+PageDown moves to the next record, Alt+End to the last of the five sample records, and
  // Alt+Home back to the first.
  Key(VK_NEXT, {ssAlt});
  EXPECT_EQ(Session->DataSet()->GetRecNo(), 2);
  Key(VK_END, {ssAlt});
  EXPECT_EQ(Session->DataSet()->GetRecNo(), 5);
  Key(VK_HOME, {ssAlt});
  EXPECT_EQ(Session->DataSet()->GetRecNo(), 1);
  Answer = IDNO;
  // Ctrl+D asks each time and deletes only on IDYES, so the count stays 5 after the refusal and
  // falls to 4 after the yes, with two questions recorded.
  Key('D', {ssCtrl});
  EXPECT_EQ(Session->DataSet()->GetRecordCount(), 5);
  Answer = IDYES;
  Key('D', {ssCtrl});
  EXPECT_EQ(Session->DataSet()->GetRecordCount(), 4);
  EXPECT_EQ(Asked.size(), 2u);
}

TEST_F(TFormSessionTest, QuitWithoutAPendingEditAsksNothing) {
  Open();
  // HandleKey returns false when the session should end. With no record in edit state, Ctrl+Q ends
  // it without a question.
  EXPECT_FALSE(Session->HandleKey({'Q', {ssCtrl}, 0, {}}));
  EXPECT_TRUE(Asked.empty());
}

TEST_F(TFormSessionTest, QuitWhosePostIsRefusedStaysWithTheMessage) {
  sqlite3* H = nullptr;
  ASSERT_EQ(sqlite3_open((Dir / "check.db").c_str(), &H), SQLITE_OK);
  // The CHECK refuses any qty of 100 or more, so the 500 typed below can reach edit state but
  // cannot be posted.
  ASSERT_EQ(sqlite3_exec(H, "CREATE TABLE t (id INTEGER PRIMARY KEY, qty INTEGER CHECK (qty < 100));"
                            "INSERT INTO t VALUES (1, 5);", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(H);
  // A minimal form: one integer edit bound through data source S to table t of check.db.
  std::ofstream(Dir / "check.zfm") << "object F: TForm\n  ClientHeight = 64\n  ClientWidth = 320\n"
                                      "  object E: TZYMDbIntEdit\n    Left = 8\n    Top = 16\n    Width = 160\n"
                                      "    DataField = 'qty'\n    DataSource = S\n  end\n"
                                      "  object T: TSQLiteDataSet\n    DatabaseName = 'check.db'\n    TableName = 't'\n  end\n"
                                      "  object S: TDataSource\n    DataSet = T\n  end\nend\n";
  Open("check.zfm");
  Type("500");
  ASSERT_EQ(Session->DataSet()->GetState(), TDataSetState::dsEdit);
  Answer = IDYES;
  // True means the session keeps running. Quitting with Answer IDYES tries to post, the CHECK
  // refuses, and the session stays open with SQLite's message on the status line.
  EXPECT_TRUE(Session->HandleKey({'Q', {ssCtrl}, 0, {}})) << "a refused post does not quit";
  EXPECT_NE(Session->Status().find("CHECK constraint failed"), std::string::npos) << Session->Status();
  EXPECT_NE(RowOf(Screen(), ">500"), -1) << "the typed value is still there";
  EXPECT_EQ(Session->DataSet()->GetState(), TDataSetState::dsEdit) << "the edit is kept";
}

}  // namespace
}  // namespace zymqix::form
