// zymqix-form seen from outside: run inside tmux on a copy of the sample
// database, driven by keys, its screen read back from the pane and the
// database read back with SQLite after it quits; and its answer to bad input
// (one line on stderr, a non-zero exit).
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Out and Err hold everything the program wrote to standard output and standard error.
struct TRun {
  int Status = -1;  ///< exit status; -1 when the program did not exit normally
  std::string Out, Err;
};

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

/// A folder of its own for the running test.
fs::path TestDir() {
  // The folder name joins suite and test name. '/' is replaced because parameterised test names
  // contain it, which would otherwise make nested folders.
  const char* T = std::getenv("ZYMQIX_TEST_TMP");
  const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string Name = std::string(Info->test_suite_name()) + "_" + Info->name();
  for (char& C : Name)
    if (C == '/') C = '_';
  fs::path Dir = fs::path(T && *T ? T : fs::temp_directory_path().string()) / "zymqix_form" / Name;
  // Wiped first, so each run starts from an empty folder.
  fs::remove_all(Dir);
  fs::create_directories(Dir);
  return Dir;
}

/// Runs Args (no shell), stdin from /dev/null, in folder Cwd.
TRun RunIn(const std::vector<std::string>& Args, const fs::path& Cwd) {
  // Output goes to files in Cwd rather than pipes, so a program that writes a lot cannot block
  // waiting for a reader. Both files are truncated on each run.
  const fs::path Out = Cwd / ".run.stdout", Err = Cwd / ".run.stderr";
  pid_t Pid = fork();
  if (Pid == 0) {
    int I = open("/dev/null", O_RDONLY);
    int O = open(Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int E = open(Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Exit code 126 in the child means a file could not be opened or the folder could not be
    // entered. 127 below means execvp failed. Either way the parent sees a non-zero Status.
    if (I < 0 || O < 0 || E < 0 || chdir(Cwd.c_str()) != 0) _exit(126);
    dup2(I, 0);
    dup2(O, 1);
    dup2(E, 2);
    std::vector<char*> Argv;
    for (const auto& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
    Argv.push_back(nullptr);
    // execvp searches PATH, so "tmux" can be given by name.
    execvp(Argv[0], Argv.data());
    _exit(127);
  }
  int St = 0;
  // Blocks until the child ends; nothing here times out.
  waitpid(Pid, &St, 0);
  TRun R;
  R.Status = WIFEXITED(St) ? WEXITSTATUS(St) : -1;
  R.Out = ReadFile(Out);
  R.Err = ReadFile(Err);
  return R;
}

/// One value of the sample table as text ("NULL" for null).
std::string Query(const fs::path& Db, const std::string& Sql) {
  sqlite3* H = nullptr;
  std::string Result = "<error>";
  // Read-only, so a check can never change the database it inspects. "<error>" remains when
  // opening or preparing fails or the query returns no row.
  if (sqlite3_open_v2(Db.c_str(), &H, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* St = nullptr;
    if (sqlite3_prepare_v2(H, Sql.c_str(), -1, &St, nullptr) == SQLITE_OK && sqlite3_step(St) == SQLITE_ROW) {
      const unsigned char* T = sqlite3_column_text(St, 0);
      // sqlite3_column_text gives a null pointer for SQL NULL, which becomes the text "NULL".
      Result = T ? reinterpret_cast<const char*>(T) : "NULL";
    }
    sqlite3_finalize(St);
  }
  // Closes on every path, since SQLite returns a handle that needs closing even when opening
  // fails.
  sqlite3_close(H);
  return Result;
}

const fs::path Examples = fs::path(ZYMQIX_SOURCE_DIR) / "examples" / "form";

/// The program in a tmux session of its own (its own server socket), on a copy
/// of the sample form and database.
class TFormInTmux : public ::testing::Test {
protected:
  void SetUp() override {
    // The tests need tmux; without it they are skipped rather than failed.
    if (RunIn({"tmux", "-V"}, fs::temp_directory_path()).Status != 0) GTEST_SKIP() << "tmux is not installed";
    Dir = TestDir();
    fs::copy_file(Examples / "parts.zfm", Dir / "parts.zfm");
    fs::copy_file(Examples / "parts.db", Dir / "parts.db");
    // The socket name joins the process id and the test name, so concurrent runs and successive
    // tests never share a tmux server. TearDown kills only this one.
    Socket = "zymqix-form-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  void TearDown() override {
    // Socket is empty when SetUp skipped before setting it; no server was started then.
    if (!Socket.empty()) Tmux({"kill-server"});
  }

  TRun Tmux(std::vector<std::string> Args) {
    // -L selects the server by socket name, so every tmux call of a test reaches its own server.
    Args.insert(Args.begin(), {"tmux", "-L", Socket});
    return RunIn(Args, Dir);
  }
  /// Starts the program in a Cols x Rows pane; the pane stays after it exits
  /// and shows its exit status.
  void Start(const std::string& Args = "parts.zfm", int Cols = 80, int Rows = 30) {
    // The pane's shell runs the program, then prints "EXIT=" with its status, then sleeps so the
    // pane and that line stay readable. TERM is set so the program sees a known terminal type.
    const std::string Cmd = std::string("TERM=xterm-256color ") + ZYMQIX_FORM_PROGRAM + " " + Args +
                            "; echo EXIT=$?; sleep 600";
    // -d starts detached, -x and -y fix the pane size, and -c sets the folder the program starts
    // in.
    ASSERT_EQ(Tmux({"new-session", "-d", "-x", std::to_string(Cols), "-y", std::to_string(Rows), "-c", Dir.string(),
                    Cmd})
                  .Status,
              0);
  }
  // capture-pane -p prints the visible pane as plain text, without colours or attributes.
  std::string Pane() { return Tmux({"capture-pane", "-p", "-t", "0"}).Out; }
  /// The pane once it shows Text (the program answers each key before the
  /// next is read, so waiting for the screen keeps keys and checks in step).
  std::string WaitFor(const std::string& Text) {
    std::string P;
    // Up to 200 tries 50 ms apart, about ten seconds. On timeout it records a failure but still
    // returns the last pane, so the test goes on and shows later mismatches too.
    for (int I = 0; I < 200; ++I) {
      P = Pane();
      if (P.find(Text) != std::string::npos) return P;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "the screen never showed \"" << Text << "\"; it shows:\n" << P;
    return P;
  }
  /// The line of the pane that holds Text ("" when none does).
  std::string LineWith(const std::string& Text) {
    std::istringstream In(Pane());
    for (std::string L; std::getline(In, L);)
      if (L.find(Text) != std::string::npos) return L;
    return "";
  }
  void Keys(std::initializer_list<std::string> Names) {
    // Each name goes in its own send-keys call, and tmux reads it as a key name, such as "M-NPage"
    // for Alt+PageDown.
    for (const auto& N : Names) Tmux({"send-keys", "-t", "0", N});
  }
  // -l sends the text literally, so "77" or "Escape" is typed as characters, not read as key
  // names.
  void Type(const std::string& Text) { Tmux({"send-keys", "-t", "0", "-l", Text}); }
  /// Tab N times, each one seen on the screen (the focus mark moves).
  void TabTo(const std::string& Label) {
    // Stops once the label's line shows '>', after at most 20 Tabs. After each Tab it waits up to
    // two seconds for the pane to change, so the next Tab is not sent before the last one was
    // handled.
    for (int I = 0; I < 20 && LineWith(Label).find('>') == std::string::npos; ++I) {
      const std::string Before = Pane();
      Keys({"Tab"});
      for (int J = 0; J < 100 && Pane() == Before; ++J) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(LineWith(Label).find('>'), std::string::npos) << "the focus never reached " << Label << ":\n" << Pane();
  }
  fs::path Db() const { return Dir / "parts.db"; }

  fs::path Dir;
  std::string Socket;
};

TEST_F(TFormInTmux, ShowsTheFirstRecordInEveryControlWithTheFocusOnTheFirstField) {
  Start();
  // The sample database has five records, and the first shows on opening.
  const std::string P = WaitFor("record 1 of 5");
  EXPECT_NE(LineWith("Name").find(">Bolt"), std::string::npos) << P;
  EXPECT_NE(LineWith("Quantity").find("120"), std::string::npos) << P;
  EXPECT_NE(LineWith("Price").find("0.2500"), std::string::npos) << P;
  EXPECT_NE(LineWith("Discount").find("5.00"), std::string::npos) << P;
  EXPECT_NE(LineWith("Added").find("3/4/2024"), std::string::npos) << P;
  EXPECT_NE(LineWith("Ratio").find("1/2"), std::string::npos) << P;
  EXPECT_NE(LineWith("Code (hex)").find("000000FF"), std::string::npos) << P;
  EXPECT_NE(LineWith("Active").find("[x]"), std::string::npos) << P;
  EXPECT_NE(LineWith("( ) B").find("(*) A"), std::string::npos) << P;
  // The mean is (0.25 + 0.1 + 0.05 + 3.8 + 12.5) / 5 = 16.7 / 5 = 3.34 over the five prices.
  EXPECT_NE(LineWith("PriceStats").find("n 5  mean 3.34"), std::string::npos) << P;
}

TEST_F(TFormInTmux, TypedValueIsPostedWhenMovingOnAndIsInTheFileAfterQuitting) {
  Start();
  WaitFor("record 1 of 5");
  TabTo("Quantity");
  Type("77");
  // Typing puts the record in edit state, shown as "[editing]". Tab only moves the focus to Price,
  // and leaving the record with Alt+PageDown posts it.
  WaitFor("[editing]");
  Keys({"Tab"});
  WaitFor(">0.2500");
  Keys({"M-NPage"});
  WaitFor("record 2 of 5");
  EXPECT_NE(LineWith("Name").find("Nut"), std::string::npos);
  Keys({"M-PPage"});
  WaitFor("record 1 of 5");
  EXPECT_NE(LineWith("Quantity").find("77"), std::string::npos) << Pane();
  // Nothing is pending after the post, so Ctrl+Q quits at once with status 0. The database is read
  // only after the program has exited.
  Keys({"C-q"});
  WaitFor("EXIT=0");
  EXPECT_EQ(Query(Db(), "SELECT qty FROM parts WHERE id = 1"), "77");
}

TEST_F(TFormInTmux, RefusedValueShowsTheErrorKeepsTheFocusAndEscapeUndoes) {
  Start();
  WaitFor("record 1 of 5");
  TabTo("Added");
  Type("13/45/2024");
  Keys({"Tab"});
  // Tab is refused while the date is invalid. The message appears and the focus stays on Added,
  // still showing the typed text.
  WaitFor("'13/45/2024' is not a valid date");
  EXPECT_NE(LineWith("Added").find(">13/45/2024"), std::string::npos) << "the focus stays:\n" << Pane();
  Keys({"Escape"});
  WaitFor(">3/4/2024");
  Keys({"C-q"});
  // Escape put the text back, but the record is still in edit state: quitting asks.
  WaitFor("Post the changes before quitting? [y/n/Esc]");
  // 'n' quits without posting, so the stored date stays as SQLite text 2024-03-04.
  Keys({"n"});
  WaitFor("EXIT=0");
  EXPECT_EQ(Query(Db(), "SELECT added FROM parts WHERE id = 1"), "2024-03-04");
}

TEST_F(TFormInTmux, KeyTheControlRefusesBeepsAndChangesNothing) {
  Start();
  WaitFor("record 1 of 5");
  TabTo("Quantity");
  // Quantity is an integer field, so 'x' is refused with a shown "(beep)" and the value 120 stays.
  Type("x");
  WaitFor("(beep)");
  EXPECT_NE(LineWith("Quantity").find(">120"), std::string::npos) << Pane();
}

TEST_F(TFormInTmux, CtrlNWritesNull) {
  Start();
  WaitFor("record 1 of 5");
  TabTo("Opens at");
  // Ctrl+N sets the focused field to null, shown as "(null)". Ctrl+S posts, and Query maps the SQL
  // NULL back to "NULL".
  Keys({"C-n"});
  WaitFor(">(null)");
  Keys({"C-s"});
  WaitFor("Posted");
  Keys({"C-q"});
  WaitFor("EXIT=0");
  EXPECT_EQ(Query(Db(), "SELECT opens FROM parts WHERE id = 1"), "NULL");
}

TEST_F(TFormInTmux, QuittingWithAPendingEditAsksAndYesPostsIt) {
  Start();
  WaitFor("record 1 of 5");
  Type("Rivet");
  WaitFor(">Rivet");
  Keys({"C-q"});
  WaitFor("Post the changes before quitting?");
  // Escape at the question cancels quitting and keeps the edit. The second Ctrl+Q asks again, and
  // 'y' posts before exiting.
  Keys({"Escape"});
  WaitFor("Quit cancelled");
  Keys({"C-q"});
  WaitFor("Post the changes before quitting?");
  Keys({"y"});
  WaitFor("EXIT=0");
  EXPECT_EQ(Query(Db(), "SELECT name FROM parts WHERE id = 1"), "Rivet");
}

TEST_F(TFormInTmux, StatisticsFollowAPostedValue) {
  Start();
  WaitFor("mean 3.34");
  TabTo("Price");
  Type("10");
  // Tab moves the focus from Price to Discount, whose value 5.00 marks that the focus has arrived.
  // The statistics still show the stored prices until Ctrl+S posts.
  Keys({"Tab"});
  WaitFor(">5.00");
  EXPECT_NE(LineWith("PriceStats").find("mean 3.34"), std::string::npos) << "not posted yet:\n" << Pane();
  Keys({"C-s"});
  // (10 + 0.1 + 0.05 + 3.8 + 12.5) / 5
  WaitFor("mean 5.29");
  EXPECT_NE(Pane().find("record 1 of 5"), std::string::npos) << "the walk left the cursor where it was";
}

TEST_F(TFormInTmux, DeleteAsksFirstAndInsertAddsARecord) {
  Start();
  WaitFor("record 1 of 5");
  // The first Ctrl+D is declined and changes nothing. The second deletes Bolt and leaves four
  // records. Ctrl+O then adds one, which Ctrl+S posts, so the count returns to 5 with Gear in
  // place of Bolt.
  Keys({"C-d"});
  WaitFor("Delete this record? [y/n]");
  Keys({"n"});
  WaitFor("Not deleted");
  Keys({"C-d"});
  WaitFor("Delete this record? [y/n]");
  Keys({"y"});
  WaitFor("record 1 of 4");
  Keys({"C-o"});
  WaitFor("new record");
  Type("Gear");
  WaitFor(">Gear");
  Keys({"C-s"});
  WaitFor("Posted");
  Keys({"C-q"});
  WaitFor("EXIT=0");
  EXPECT_EQ(Query(Db(), "SELECT count(*) FROM parts"), "5");
  EXPECT_EQ(Query(Db(), "SELECT count(*) FROM parts WHERE name = 'Bolt'"), "0");
  EXPECT_EQ(Query(Db(), "SELECT count(*) FROM parts WHERE name = 'Gear'"), "1");
}

TEST_F(TFormInTmux, ATerminalTooSmallIsRefusedAndAShrunkWindowSaysSo) {
  // At 40x10 the program refuses to start and exits with status 2, which the pane's echo shows.
  Start("parts.zfm", 40, 10);
  const std::string P = WaitFor("EXIT=2");
  EXPECT_NE(P.find("too small"), std::string::npos) << P;
  // Kills the server so the same socket name can host a fresh session.
  Tmux({"kill-server"});
  Start();
  WaitFor("record 1 of 5");
  // Shrinking a running program's window shows the message instead of exiting. Growing it back
  // restores the form.
  Tmux({"resize-window", "-t", "0", "-x", "40", "-y", "10"});
  WaitFor("Terminal too small");
  Tmux({"resize-window", "-t", "0", "-x", "80", "-y", "30"});
  WaitFor("record 1 of 5");
}

// ---- bad input: one line on stderr, a non-zero exit, no terminal needed ----

class TFormBadInput : public ::testing::Test {
protected:
  // These cases need no tmux. Only the database is copied; each form is written by the test.
  void SetUp() override {
    Dir = TestDir();
    fs::copy_file(Examples / "parts.db", Dir / "parts.db");
  }
  void WriteForm(const std::string& Name, const std::string& Text) { std::ofstream(Dir / Name) << Text; }
  // A form whose only component is a dataset on Table of parts.db, with no controls or data
  // source.
  std::string Form(const std::string& Table) const {
    return "object F: TForm\n  ClientHeight = 64\n  ClientWidth = 320\n"
           "  object P: TSQLiteDataSet\n    DatabaseName = 'parts.db'\n    TableName = '" +
           Table + "'\n  end\nend\n";
  }
  fs::path Dir;
};

TEST_F(TFormBadInput, EachGivesOneLineAndANonZeroExit) {
  WriteForm("good.zfm", Form("parts"));
  WriteForm("notable.zfm", Form("nope"));
  WriteForm("broken.zfm", "object F: TForm\n  ClientHeight = 64\n  ClientWidth = \nend\n");
  WriteForm("nodata.zfm", "object F: TForm\n  ClientHeight = 64\nend\n");
  struct TCase {
    const char* What;
    std::vector<std::string> Args;
    const char* Message;
  } Cases[] = {
      {"no form given", {}, "usage:"},
      {"missing form file", {"absent.zfm"}, "cannot read form file absent.zfm"},
      {"form that does not parse", {"broken.zfm"}, "broken.zfm: Line 3"},
      {"missing database", {"good.zfm", "--db", "absent.db"}, "database file not found: absent.db"},
      {"missing table", {"notable.zfm"}, "cannot open table nope in"},
      {"form without a dataset", {"nodata.zfm"}, "the form has no dataset"},
      {"unknown option", {"good.zfm", "--nope"}, "unknown option --nope"},
  };
  for (const auto& C : Cases) {
    std::vector<std::string> Args{ZYMQIX_FORM_PROGRAM};
    Args.insert(Args.end(), C.Args.begin(), C.Args.end());
    const TRun R = RunIn(Args, Dir);
    EXPECT_NE(R.Status, 0) << C.What;
    EXPECT_NE(R.Err.find(C.Message), std::string::npos) << C.What << ": " << R.Err;
    // The usage case only has to contain "usage:"; every other case must be exactly one line.
    if (std::string(C.What) != "no form given") {
      EXPECT_EQ(std::count(R.Err.begin(), R.Err.end(), '\n'), 1) << C.What << ": " << R.Err;
    }
    // Nothing may reach standard output on failure.
    EXPECT_EQ(R.Out, "") << C.What;
  }
}

}  // namespace
