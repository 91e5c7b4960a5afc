// zymqix-stats seen from outside: its output on the bundled data and on files,
// and its answer to bad input (one line on stderr, exit status 2).
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "db_rt/ZYMQIXDbDescStats.h"
#include "db_rt/ZYMQIXDbHypAnal.h"
#include "db_rt/ZYMQIXDbLinReg.h"
#include "db_rt/ZYMQIXDbStats.h"
#include "vcl/data/MemDataSet.h"

namespace {

namespace fs = std::filesystem;

struct TRun {
  int Status = -1;  ///< exit status; -1 when the program did not exit normally
  std::string Out, Err;
};

std::string ReadFile(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// One shared folder for all runs. It is not wiped, so each file in it carries the running test's
// name.
fs::path TmpDir() {
  const char* T = std::getenv("ZYMQIX_TEST_TMP");
  fs::path Dir = fs::path(T && *T ? T : fs::temp_directory_path().string()) / "zymqix_stats";
  fs::create_directories(Dir);
  return Dir;
}

/// A file name unique to the running test.
fs::path TmpFile(const std::string& Suffix) {
  const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string Name = std::string(Info->test_suite_name()) + "_" + Info->name() + Suffix;
  for (char& C : Name)
    if (C == '/') C = '_';
  return TmpDir() / Name;
}

/// Runs the program with Args; Stdin, when given, is its standard input.
TRun RunProgram(const std::vector<std::string>& Args, const std::optional<std::string>& Stdin = std::nullopt) {
  // Each run reuses the test's own three file names, so a later run in the same test overwrites
  // the earlier output.
  fs::path Out = TmpFile(".stdout"), Err = TmpFile(".stderr"), In = TmpFile(".stdin");
  if (Stdin) std::ofstream(In, std::ios::binary) << *Stdin;
  pid_t Pid = fork();
  if (Pid == 0) {
    int O = open(Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int E = open(Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard input is /dev/null when Stdin is not given, so the program never waits on the
    // terminal.
    int I = open(Stdin ? In.c_str() : "/dev/null", O_RDONLY);
    if (O < 0 || E < 0 || I < 0) _exit(126);
    dup2(O, 1);
    dup2(E, 2);
    dup2(I, 0);
    std::vector<std::string> All{ZYMQIX_STATS_PROGRAM};
    All.insert(All.end(), Args.begin(), Args.end());
    std::vector<char*> Argv;
    // data() gives writable pointers into the child's own copy in All, which lives until execv
    // replaces the process.
    for (auto& A : All) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    // execv does no PATH search: ZYMQIX_STATS_PROGRAM is used as a path.
    execv(Argv[0], Argv.data());
    _exit(127);
  }
  TRun R;
  int Status = 0;
  // Status stays -1 if fork or waitpid fails or the child did not exit normally.
  if (Pid > 0 && waitpid(Pid, &Status, 0) == Pid && WIFEXITED(Status)) R.Status = WEXITSTATUS(Status);
  R.Out = ReadFile(Out);
  R.Err = ReadFile(Err);
  return R;
}

std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> L;
  std::istringstream In(Text);
  // A final line without a newline is still kept, and text ending in '\n' adds no empty last
  // element. Empty text gives no lines.
  for (std::string Line; std::getline(In, Line);) L.push_back(Line);
  return L;
}

/// The value after "Label\t" in raw output; fails the test when absent.
std::string RawValue(const std::string& Out, const std::string& Label) {
  for (const std::string& L : Lines(Out))
    if (L.rfind(Label + "\t", 0) == 0) return L.substr(Label.size() + 1);
  ADD_FAILURE() << "no line " << Label << " in:\n" << Out;
  return "";
}

void WriteText(const fs::path& P, const std::string& Text) {
  std::ofstream(P, std::ios::binary) << Text;
}

/// The data lines of a NIST univariate file (after its 60-line header) as a
/// one-column CSV with the header "v".
fs::path NistCsv(const std::string& Dat) {
  std::ifstream In(fs::path(ZYMQIX_DATA_DIR) / "nist" / Dat);
  std::string Csv = "v\n", Line;
  for (int N = 1; std::getline(In, Line); ++N)
    if (N > 60 && Line.find_first_not_of(" \t\r") != std::string::npos) Csv += Line.substr(Line.find_first_not_of(" \t")) + "\n";
  fs::path P = TmpFile(".csv");
  WriteText(P, Csv);
  return P;
}

// The labels in the order the aggregates report prints them, one line each. The test below checks
// them line by line and counts against this array.
const char* const AggregateLabels[] = {
    "ZYMMean", "GeometricMean", "HarmonicMean", "RootMeanSquare", "MeanDeviation", "SampleVariance",
    "PopulationVariance", "SampleStdDev", "PopulationStdDev", "SampleVarianceAndMean.Variance",
    "SampleVarianceAndMean.Mean", "PopulationVarianceAndMean.Variance", "PopulationVarianceAndMean.Mean",
    "SampleStdDevAndMean.StdDev", "SampleStdDevAndMean.Mean", "PopulationStdDevAndMean.StdDev",
    "PopulationStdDevAndMean.Mean", "GetSampleKurtosis", "GetSampleSkew", "GetPopulationKurtosis",
    "GetPopulationSkew"};

// ---- the bundled reference data

TEST(ZymqixStatsDefault, RunsEveryReportOnTheBundledData) {
  TRun R = RunProgram({"--raw"});
  ASSERT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Err, "");
  // Michelson's certified mean and standard deviation; Norris's certified line.
  EXPECT_NEAR(std::stod(RawValue(R.Out, "ZYMMean")), 299.852400000000, 1e-10);
  EXPECT_NEAR(std::stod(RawValue(R.Out, "SampleStdDev")), 0.0790105478190518, 1e-12);
  EXPECT_EQ(RawValue(R.Out, "Regression line"), "Y = -0.2623 + 1.0021 * X");
  EXPECT_EQ(RawValue(R.Out, "Number of values"), "100");  // the first report: Michelson's runs
  // Each label is searched with a newline before it, so it must begin a line rather than end
  // another label.
  for (const char* Label : {"Mean", "Test statistic", "P-value", "Coefficient of determination"})
    EXPECT_NE(R.Out.find(std::string("\n") + Label + "\t"), std::string::npos) << Label;
}

TEST(ZymqixStatsDefault, AggregatesPrintOneLinePerResultInOrder) {
  TRun R = RunProgram({"aggregates", "--raw"});
  ASSERT_EQ(R.Status, 0) << R.Err;
  std::vector<std::string> L = Lines(R.Out);
  ASSERT_EQ(L.size(), std::size(AggregateLabels)) << R.Out;
  for (size_t I = 0; I < L.size(); ++I) {
    size_t Tab = L[I].find('\t');
    ASSERT_NE(Tab, std::string::npos) << L[I];
    EXPECT_EQ(L[I].substr(0, Tab), AggregateLabels[I]);
    EXPECT_EQ(L[I].find('\t', Tab + 1), std::string::npos) << "one tab only: " << L[I];
    size_t Used = 0;
    // Used counts the characters stod consumed. It must equal the value's length, so a value such
    // as "3.5x" (Used 3 of 4) fails.
    std::stod(L[I].substr(Tab + 1), &Used);
    EXPECT_EQ(Used, L[I].size() - Tab - 1) << "a number: " << L[I];
  }
}

TEST(ZymqixStatsDefault, AlignedOutputHasTitlesAndNoTabs) {
  TRun R = RunProgram({"desc", "--decimals", "2"});
  ASSERT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Out.find('\t'), std::string::npos);
  EXPECT_EQ(R.Out.rfind("== Descriptive statistics of michelson.speed (sample)\n", 0), 0u) << R.Out;
  // With --decimals 2 the mean prints as 299.85, padded to the aligned value column.
  EXPECT_NE(R.Out.find("\nMean                 299.85\n"), std::string::npos) << R.Out;
}

TEST(ZymqixStatsDefault, BundledDataMatchTheNistFile) {
  // The same values read from the public file give the same aggregates as the
  // bundled table, digit for digit.
  TRun Bundled = RunProgram({"aggregates", "--raw"});
  TRun FromFile = RunProgram({"--csv", NistCsv("Michelso.dat").string(), "--field", "v", "aggregates", "--raw"});
  ASSERT_EQ(Bundled.Status, 0) << Bundled.Err;
  ASSERT_EQ(FromFile.Status, 0) << FromFile.Err;
  // Whole outputs are compared byte for byte, not value by value.
  EXPECT_EQ(Bundled.Out, FromFile.Out);
}

// ---- files given on the command line

TEST(ZymqixStatsInput, CsvFileGivesEveryReportThatApplies) {
  fs::path Csv = TmpFile(".csv");
  // For x = 1..4 the mean is 2.5 and y averages 5.0. Sxy is 9.7 and Sxx is 5, so the slope is 9.7
  // / 5 = 1.94 and the intercept is 5 - 1.94 * 2.5 = 0.15.
  WriteText(Csv, "x,y\n1,2.1\n2,3.9\n3,6.2\n4,7.8\n");
  TRun R = RunProgram({"--csv", Csv.string(), "--field", "x", "--y", "y", "--raw", "--mu", "2"});
  ASSERT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(RawValue(R.Out, "ZYMMean"), "2.5");
  // --mu 2 sets the mean the null hypothesis tests against.
  EXPECT_EQ(RawValue(R.Out, "Null hypothesis"), "X = 2.0000");
  EXPECT_EQ(RawValue(R.Out, "Regression line"), "Y = 0.1500 + 1.9400 * X");
}

TEST(ZymqixStatsInput, LevelYValuesGiveTheLineAndSayWhyThereIsNoCorrelation) {
  fs::path Csv = TmpFile("_level.csv");
  // Y is 5 throughout, so the fitted line is flat at 5. With no spread in Y the correlation is
  // undefined, and the program prints a reason in place of a number.
  WriteText(Csv, "x,y\n1,5\n2,5\n3,5\n");
  TRun R = RunProgram({"--csv", Csv.string(), "--field", "x", "--y", "y", "--raw", "linreg"});
  ASSERT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(RawValue(R.Out, "Regression line"), "Y = 5.0000 + 0.0000 * X");
  EXPECT_NE(RawValue(R.Out, "Correlation coefficient").find("All Y values are equal"), std::string::npos) << R.Out;
}

TEST(ZymqixStatsInput, SQLiteTableAndPopulationOption) {
  fs::path Db = TmpFile(".db");
  fs::remove(Db);
  sqlite3* H = nullptr;
  ASSERT_EQ(sqlite3_open(Db.c_str(), &H), SQLITE_OK);
  // For 2,4,4,4,5,5,7,9 the mean is 40 / 8 = 5. The squared deviations sum to 32, and 32 / 8 = 4
  // gives a population standard deviation of 2. The sample form would divide by 7 instead.
  ASSERT_EQ(sqlite3_exec(H, "CREATE TABLE m (v REAL); INSERT INTO m VALUES (2), (4), (4), (4), (5), (5), (7), (9);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(H);
  TRun R = RunProgram({"--db", Db.string(), "--table", "m", "--field", "v", "desc", "--population", "--raw"});
  ASSERT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(RawValue(R.Out, "Standard deviation"), "2.0000");
  EXPECT_EQ(RawValue(R.Out, "Mean"), "5.0000");
}

TEST(ZymqixStatsInput, FailingAggregateShowsItsMessageAndTheOthersRun) {
  fs::path Csv = TmpFile(".csv");
  WriteText(Csv, "a\n-1\n2\n4\n");
  TRun R = RunProgram({"--csv", Csv.string(), "--field", "a", "aggregates", "--raw"});
  // Status 0 although two aggregates fail: each failure becomes that line's text and the rest
  // still compute.
  ASSERT_EQ(R.Status, 0) << R.Err;
  std::string Geo = RawValue(R.Out, "GeometricMean");
  EXPECT_NE(Geo.find("zero"), std::string::npos) << Geo;
  EXPECT_NE(RawValue(R.Out, "GetSampleKurtosis").find("four"), std::string::npos);  // three values only
  // For -1, 2, 4 the root mean square is sqrt((1 + 4 + 16) / 3) = sqrt(7). The mean is 5/3, the
  // squared deviations sum to 114/9, and 114/9 / 2 = 19/3 is the sample variance.
  EXPECT_NEAR(std::stod(RawValue(R.Out, "RootMeanSquare")), std::sqrt(7.0), 1e-12);
  EXPECT_NEAR(std::stod(RawValue(R.Out, "SampleVariance")), 19.0 / 3, 1e-12);
}

// ---- bad input: one line naming what is wrong, exit status 2

struct TBadCase {
  // Name becomes the suffix of the instance's test name through the instantiation's naming lambda.
  const char* Name;
  std::vector<std::string> Args;
  const char* Says;  ///< a part of the message
};

class ZymqixStatsBadInput : public ::testing::TestWithParam<TBadCase> {};

TEST_P(ZymqixStatsBadInput, OneLineAndExitStatus2) {
  const TBadCase& C = GetParam();
  // In the CSV, column a holds 1 and 2, b holds the text x in record 1, same is 3 twice, and gap
  // is empty in record 2. Single has one value.
  fs::path Csv = TmpFile(".csv"), Single = TmpFile("_single.csv");
  WriteText(Csv, "a,b,same,gap\n1,x,3,4\n2,3,3,\n");
  WriteText(Single, "a\n5\n");
  fs::path Db = TmpFile(".db");
  sqlite3* H = nullptr;
  ASSERT_EQ(sqlite3_open(Db.c_str(), &H), SQLITE_OK);
  // IF NOT EXISTS and the DELETE let every instance reuse the same per-test file in the unwiped
  // folder without adding rows again. f ends with one number and two NULLs in v.
  ASSERT_EQ(sqlite3_exec(H,
                         "CREATE TABLE IF NOT EXISTS m (v REAL);"
                         "CREATE TABLE IF NOT EXISTS f (flag BOOLEAN, v REAL);"
                         "DELETE FROM f; INSERT INTO f VALUES (1, 2.5), (0, NULL), (1, NULL);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(H);
  std::vector<std::string> Args;
  // "@csv", "@single" and "@db" stand for the files written above, whose paths are known only at
  // run time.
  for (std::string A : C.Args) {
    if (A == "@csv") A = Csv.string();
    if (A == "@single") A = Single.string();
    if (A == "@db") A = Db.string();
    Args.push_back(A);
  }
  TRun R = RunProgram(Args);
  EXPECT_EQ(R.Status, 2) << R.Out << R.Err;
  std::vector<std::string> L = Lines(R.Err);
  // Exactly one line, starting with the program's name.
  ASSERT_EQ(L.size(), 1u) << R.Err;
  EXPECT_EQ(L[0].rfind("zymqix-stats: ", 0), 0u) << L[0];
  EXPECT_NE(L[0].find(C.Says), std::string::npos) << L[0];
}

// In OnlyNullsInTable, f.v keeps one value, 2.5, and two NULLs are left out, which is below the
// two values ttest needs. In AllXEqualInRegression every X is 3, so no line can be fitted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZymqixStatsBadInput,
    ::testing::Values(
        TBadCase{"NoDatabaseFile", {"--db", "/nonexistent/x.db", "--table", "t", "--field", "x"}, "/nonexistent/x.db"},
        TBadCase{"NoCsvFile", {"--csv", "/nonexistent/x.csv", "--field", "x"}, "/nonexistent/x.csv"},
        TBadCase{"NoTable", {"--db", "@db", "--table", "t", "--field", "x"}, "'t'"},
        TBadCase{"NoField", {"--csv", "@csv", "--field", "nope"}, "'nope'"},
        TBadCase{"NonNumericValue", {"--csv", "@csv", "--field", "b", "desc"}, "'x'"},
        TBadCase{"NonNumericValueInAggregates", {"--csv", "@csv", "--field", "b", "aggregates"}, "'x'"},
        TBadCase{"EmptyValueInCsv", {"--csv", "@csv", "--field", "gap", "aggregates", "--missing", "error"},
                 "1 missing value (empty, NA or NULL), the first at record 2"},
        TBadCase{"NullsInTable", {"--db", "@db", "--table", "f", "--field", "v", "desc", "--missing", "error"},
                 "f.v has 2 missing values"},
        TBadCase{"OnlyNullsInTable", {"--db", "@db", "--table", "f", "--field", "v", "ttest"},
                 "ttest needs at least 2 values; f.v has 1 besides 2 left out as missing"},
        TBadCase{"BadMissing", {"--missing", "zero"}, "'zero'"},
        TBadCase{"BadFormat", {"--format", "xml"}, "'xml'"},
        TBadCase{"BadDelimiter", {"--delimiter", "ab"}, "'ab'"},
        TBadCase{"BooleanFieldInAggregates", {"--db", "@db", "--table", "f", "--field", "flag", "aggregates"}, "no number"},
        TBadCase{"TooFewValuesForTTest", {"--csv", "@single", "--field", "a", "ttest"}, "at least 2"},
        TBadCase{"AllXEqualInRegression", {"--csv", "@csv", "--field", "same", "--y", "a", "linreg"}, "linreg"},
        TBadCase{"UnknownArgument", {"--bogus"}, "'--bogus'"},
        TBadCase{"MissingValue", {"--csv"}, "--csv"},
        TBadCase{"BadAlternative", {"--alt", "both"}, "'both'"},
        TBadCase{"BadNumber", {"--mu", "1e"}, "'1e'"},
        TBadCase{"ConfidenceOutOfRange", {"--confidence", "100"}, "--confidence"},
        TBadCase{"NegativeVariance", {"--var", "-1"}, "--var"},
        TBadCase{"TooManyDecimals", {"--decimals", "19"}, "--decimals"},
        TBadCase{"BothSources", {"--csv", "@csv", "--db", "x.db", "--table", "t", "--field", "a"}, "either"},
        TBadCase{"RegressionWithoutY", {"--csv", "@csv", "--field", "a", "linreg"}, "--y"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ---- values and files at the edges: refused before any report, one short line, exit status 2

struct TEdgeCase {
  const char* Name;
  std::string Csv;  ///< the text of the file named @csv
  std::vector<std::string> Args;
  std::string Says;  ///< a part of the message
};

class ZymqixStatsEdgeInput : public ::testing::TestWithParam<TEdgeCase> {};

// The CSV is written even for cases that do not name it. The 400-character cap checks that long
// values and names are shortened in the message.
TEST_P(ZymqixStatsEdgeInput, RefusedBeforeAnyReportInOneShortLine) {
  const TEdgeCase& C = GetParam();
  fs::path Csv = TmpFile(".csv");
  WriteText(Csv, C.Csv);
  std::vector<std::string> Args;
  for (std::string A : C.Args) Args.push_back(A == "@csv" ? Csv.string() : A);
  TRun R = RunProgram(Args);
  EXPECT_EQ(R.Status, 2) << R.Err;
  EXPECT_EQ(R.Out, "") << "no report before the refusal";
  std::vector<std::string> L = Lines(R.Err);
  ASSERT_EQ(L.size(), 1u) << R.Err.substr(0, 1000);
  EXPECT_EQ(L[0].rfind("zymqix-stats: ", 0), 0u) << L[0];
  EXPECT_NE(L[0].find(C.Says), std::string::npos) << L[0];
  EXPECT_LT(L[0].size(), 400u) << "a long value or name is cut down";
}

// 4 << 20 is 4194304 bytes, the size HugeCut quotes. Messages show the first 60 characters, "..."
// and the full length.
const std::string Huge(4 << 20, 'h');
const std::string HugeCut = "'" + std::string(60, 'h') + "...' (4194304 bytes)";

// The expected messages quote the file name TmpFile builds. The suite "Cases/ZymqixStatsEdgeInput"
// and test "RefusedBeforeAnyReportInOneShortLine/HugeValue" become
// Cases_ZymqixStatsEdgeInput_RefusedBeforeAnyReportInOneShortLine_HugeValue.csv once '/' is
// replaced. The twelve columns a to l are listed up to 'j', leaving "2 more".
INSTANTIATE_TEST_SUITE_P(
    Cases, ZymqixStatsEdgeInput,
    ::testing::Values(
        TEdgeCase{"ValueBeyondADouble", "v\n1\n1e400\n", {"--csv", "@csv", "--field", "v"},
                  ", line 3: '1e400' is beyond the range of a floating point value for field 'v'"},
        TEdgeCase{"NegativeValueBeyondADouble", "v\n-1e400\n1\n", {"--csv", "@csv", "--field", "v", "aggregates"},
                  ", line 2: '-1e400' is beyond the range"},
        TEdgeCase{"ValueTooSmallForADouble", "v\n2\n1e-400\n", {"--csv", "@csv", "--field", "v", "desc"},
                  ", line 3: '1e-400' is beyond the range"},
        TEdgeCase{"HugeValue", "v\n1\n" + Huge + "\n", {"--csv", "@csv", "--field", "v", "desc"},
                  "value " + HugeCut + " of Cases_ZymqixStatsEdgeInput_RefusedBeforeAnyReportInOneShortLine_HugeValue.csv.v "
                  "at record 2 is no number"},
        TEdgeCase{"HugeHeaderName", Huge + "\n1\n", {"--csv", "@csv", "--field", "v"},
                  "no field 'v' in Cases_ZymqixStatsEdgeInput_RefusedBeforeAnyReportInOneShortLine_HugeHeaderName.csv "
                  "(fields: " + HugeCut + ")"},
        TEdgeCase{"HugeDuplicateHeaderName", Huge + "," + Huge + "\n1,2\n", {"--csv", "@csv", "--field", "v"},
                  "line 1: duplicate column name " + HugeCut},
        TEdgeCase{"ManyColumnsListsAFew", "a,b,c,d,e,f,g,h,i,j,k,l\n1,2,3,4,5,6,7,8,9,10,11,12\n",
                  {"--csv", "@csv", "--field", "v"}, "'i', 'j' and 2 more)"},
        TEdgeCase{"ConfidenceTooCloseToZero", "", {"--confidence", "1e-300"}, "--confidence '1e-300' is too close to 0"},
        // One argument of a command line holds at most 128 KiB.
        TEdgeCase{"LongOptionValue", "", {"--mu", std::string(100000, 'h')},
                  "--mu expects a number, not '" + std::string(60, 'h') + "...' (100000 bytes)"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// SQLite keeps 1e400 as an infinity; a text column keeps it as text.
TEST(ZymqixStatsEdgeInput, InfiniteAndOutOfRangeValuesOfATableAreRefusedNamingTheRecord) {
  fs::path Db = TmpFile(".db");
  fs::remove(Db);
  sqlite3* H = nullptr;
  ASSERT_EQ(sqlite3_open(Db.c_str(), &H), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(H,
                         "CREATE TABLE m (v REAL); INSERT INTO m VALUES (1), (1e400), (2);"
                         "CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('3'), ('-1e400');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(H);
  // The REAL column yields an infinity, refused as not finite. The TEXT column yields a string
  // whose conversion overflows. Each message must be the whole of standard error.
  const std::vector<std::pair<std::string, std::string>> Cases = {
      {"m", "zymqix-stats: value 'INF' of m.v at record 2 is not a finite number\n"},
      {"t", "zymqix-stats: value '-1e400' of t.v at record 2 is beyond the range of a double\n"},
  };
  for (const auto& [Table, Message] : Cases) {
    TRun R = RunProgram({"--db", Db.string(), "--table", Table, "--field", "v", "--raw"});
    EXPECT_EQ(R.Status, 2) << Table;
    EXPECT_EQ(R.Out, "") << Table;
    EXPECT_EQ(R.Err, Message);
  }
}

TEST(ZymqixStatsInput, AByteOrderMarkAndAFinalBareCarriageReturnReadAsPlainCsv) {
  // The three texts are a byte order mark with plain lines; CRLF lines with quoted values ending
  // in a bare carriage return; and a byte order mark, a quoted header, CRLF and a final bare
  // carriage return. Each must read as the values 1 and 2, mean 1.5.
  const std::vector<std::string> Texts = {"\xEF\xBB\xBFv\n1\n2\n", "v\r\n\"1\"\r\n\"2\"\r",
                                          "\xEF\xBB\xBF\"v\"\r\n1\r\n\"2\"\r"};
  for (const std::string& Text : Texts) {
    fs::path Csv = TmpFile(".csv");
    WriteText(Csv, Text);
    TRun R = RunProgram({"--csv", Csv.string(), "--field", "v", "aggregates", "--raw"});
    ASSERT_EQ(R.Status, 0) << R.Err;
    EXPECT_EQ(RawValue(R.Out, "ZYMMean"), "1.5");
  }
}

// A confidence level that passes the option check runs both tests to a
// verdict; one whose significance level cannot be told from 0 or 1 is refused
// before any report.
TEST(ZymqixStatsInput, AConfidenceLevelIsEitherRefusedUpFrontOrUsable) {
  fs::path Csv = TmpFile(".csv");
  WriteText(Csv, "v\n1\n2\n4\n7\n");
  int Refused = 0;
  for (const char* Level : {"1e-300", "1e-30", "1e-19", "1e-18", "1e-17", "1e-16", "0.001", "50", "99.999999",
                            "99.9999999999999999", "99.99999999999999999", "99.999999999999999993"}) {
    TRun R = RunProgram({"--csv", Csv.string(), "--field", "v", "ttest", "vartest", "--raw", "--confidence", Level});
    // A refused level must leave standard output empty and name the option.
    if (R.Status == 2) {
      ++Refused;
      EXPECT_EQ(R.Out, "") << Level;
      EXPECT_NE(R.Err.find("--confidence"), std::string::npos) << R.Err;
      continue;
    }
    ASSERT_EQ(R.Status, 0) << Level << ": " << R.Err;
    size_t Verdicts = 0;
    // An accepted level must give two "Test statistic" lines, one for ttest and one for vartest.
    for (const std::string& L : Lines(R.Out)) Verdicts += L.rfind("Test statistic\t", 0) == 0;
    EXPECT_EQ(Verdicts, 2u) << Level << ":\n" << R.Out;
  }
  EXPECT_GE(Refused, 2) << "1e-300 and 1e-30 cannot be told from 0";
}

// ---- formats, missing values, separators, standard input

/// A small JSON reader for the program's output: objects, arrays, strings,
/// numbers (read back with strtod, so full precision shows), true, false, null.
struct TJson {
  // Kind says which of B, N, S, Items or Members holds the value. Members keeps the document's
  // order and allows repeated keys.
  enum TKind { Null, Bool, Number, String, Array, Object } Kind = Null;
  bool B = false;
  double N = 0;
  std::string S;
  std::vector<TJson> Items;
  std::vector<std::pair<std::string, TJson>> Members;

  // Returns the first member with Key. A missing key records a failure and returns a shared Null
  // value, so chained lookups go on without crashing.
  const TJson& operator[](const std::string& Key) const {
    for (const auto& [K, V] : Members)
      if (K == Key) return V;
    static const TJson Missing;
    ADD_FAILURE() << "no member " << Key;
    return Missing;
  }
  bool Has(const std::string& Key) const {
    for (const auto& M : Members)
      if (M.first == Key) return true;
    return false;
  }
};

// Keeps a reference to the text, which must outlive the reader. P is the read position, moved
// forward by each step of a recursive descent.
class TJsonReader {
public:
  explicit TJsonReader(const std::string& Text) : T(Text) {}
  TJson Document() {
    TJson V = Value();
    Blank();
    // Only whitespace may follow the value.
    if (P != T.size()) throw std::runtime_error("text after the document at " + std::to_string(P));
    return V;
  }

private:
  void Blank() {
    while (P < T.size() && std::isspace(static_cast<unsigned char>(T[P]))) ++P;
  }
  void Expect(char C) {
    Blank();
    if (P >= T.size() || T[P] != C) throw std::runtime_error(std::string("expected ") + C + " at " + std::to_string(P));
    ++P;
  }
  bool Next(char C) {
    Blank();
    if (P < T.size() && T[P] == C) {
      ++P;
      return true;
    }
    return false;
  }
  std::string Str() {
    Expect('"');
    std::string S;
    while (P < T.size() && T[P] != '"') {
      char C = T[P++];
      if (C != '\\') {
        S += C;
        continue;
      }
      char E = T[P++];
      if (E == 'n') S += '\n';
      else if (E == 't') S += '\t';
      else if (E == 'r') S += '\r';
      else if (E == 'u') {
        S += static_cast<char>(std::stoi(T.substr(P, 4), nullptr, 16));
        P += 4;
      } else S += E;
    }
    Expect('"');
    return S;
  }
  TJson Value() {
    Blank();
    TJson V;
    if (Next('{')) {
      V.Kind = TJson::Object;
      // An empty object or array is checked for first, so the do-while loop only runs when at
      // least one member follows.
      if (Next('}')) return V;
      do {
        std::string K = Str();
        Expect(':');
        V.Members.emplace_back(K, Value());
      } while (Next(','));
      Expect('}');
    } else if (Next('[')) {
      V.Kind = TJson::Array;
      if (Next(']')) return V;
      do V.Items.push_back(Value());
      while (Next(','));
      Expect(']');
    } else if (P < T.size() && T[P] == '"') {
      V.Kind = TJson::String;
      V.S = Str();
    } else if (T.compare(P, 4, "null") == 0) {
      // Kind stays Null from its default.
      P += 4;
    } else if (T.compare(P, 4, "true") == 0 || T.compare(P, 5, "false") == 0) {
      V.Kind = TJson::Bool;
      // The first letter tells true from false, then P skips four or five characters.
      V.B = T[P] == 't';
      P += V.B ? 4 : 5;
    } else {
      const char* Begin = T.c_str() + P;
      char* End = nullptr;
      V.Kind = TJson::Number;
      V.N = std::strtod(Begin, &End);
      // strtod consuming nothing means no valid value starts at P.
      if (End == Begin) throw std::runtime_error("no value at " + std::to_string(P));
      P += static_cast<size_t>(End - Begin);
    }
    return V;
  }
  const std::string& T;
  size_t P = 0;
};

// A parse error becomes a test failure showing the first 2000 characters. The Null document
// returned lets later lookups fail softly.
TJson ParseJson(const std::string& Text) {
  try {
    return TJsonReader(Text).Document();
  } catch (const std::exception& E) {
    ADD_FAILURE() << E.what() << " in:\n" << Text.substr(0, 2000);
    return {};
  }
}

/// The CSV file's column loaded as the program loads it, for the library's own results.
struct TLibraryData {
  // Owner is declared first, so it exists before the two members created with it.
  vcl::TComponent Owner{nullptr};
  vcl::TMemDataSet* DataSet = new vcl::TMemDataSet(&Owner);
  vcl::TDataSource* Source = new vcl::TDataSource(&Owner);
  explicit TLibraryData(const fs::path& Csv) {
    DataSet->LoadFromCSVFile(Csv.string());
    Source->SetDataSet(DataSet);
  }
};

/// Values with a mean far from 0 for their spread: the t test against 0 has a
/// p-value near 1e-26, which four decimals show as 0.
fs::path TinyPValueCsv() {
  fs::path Csv = TmpFile("_tiny_p.csv");
  WriteText(Csv, "v\n9.97\n10.01\n10.02\n9.99\n10.00\n10.03\n9.97\n10.01\n9.99\n10.01\n");
  return Csv;
}

TEST(ZymqixStatsFormats, JsonGivesEveryValueApartAtTheLibrarysFullPrecision) {
  fs::path Csv = TmpFile(".csv");
  WriteText(Csv, "x,y\n1.1,2.3\n2.7,4.1\n3.3,6.7\n4.9,7.7\n5.2,10.9\n0.1,0.3\n");
  TRun R = RunProgram({"--csv", Csv.string(), "--field", "x", "--y", "y", "desc", "ttest", "linreg", "aggregates",
                       "--mu", "2", "--format", "json"});
  ASSERT_EQ(R.Status, 0) << R.Err;
  TJson Doc = ParseJson(R.Out);
  EXPECT_EQ(Doc["program"].S, "zymqix-stats");
  const auto& Reports = Doc["reports"].Items;
  ASSERT_EQ(Reports.size(), 4u) << R.Out;
  // Reports appear in the order their names were given on the command line.
  for (const auto& [Index, Name] : std::vector<std::pair<size_t, std::string>>{{0, "desc"}, {1, "ttest"}, {2, "linreg"}, {3, "aggregates"}})
    EXPECT_EQ(Reports[Index]["report"].S, Name);

  TLibraryData L(Csv);
  zymqix::TZYMDBDescStats Desc(nullptr);
  Desc.SetDataSource(L.Source);
  Desc.SetDataField("x");
  Desc.RefreshStats();
  const TJson& D = Reports[0]["values"];
  EXPECT_EQ(D["values"].N, 6);
  EXPECT_EQ(D["left_out"].N, 0);
  // Exact equality against the library's own result, converted to double, shows that the JSON text
  // carries every digit.
  EXPECT_EQ(D["mean"].N, static_cast<double>(Desc.GetMean()));
  EXPECT_EQ(D["std_dev"].N, static_cast<double>(Desc.GetStdDev()));
  EXPECT_EQ(D["skewness"].N, static_cast<double>(Desc.GetSkew()));
  EXPECT_EQ(D["kurtosis"].N, static_cast<double>(Desc.GetKurtosis()));
  EXPECT_EQ(D["mode"].Kind, TJson::Null) << "six distinct values have no mode";

  zymqix::TZYMDBHypMean T(nullptr);
  T.SetDataSource(L.Source);
  T.SetDataField("x");
  T.SetMeanPop(2);
  T.RefreshStats();
  const TJson& H = Reports[1]["values"];
  EXPECT_EQ(H["confidence_interval_lower"].N, static_cast<double>(T.GetLowerBound()));
  EXPECT_EQ(H["confidence_interval_upper"].N, static_cast<double>(T.GetUpperBound()));
  EXPECT_EQ(H["test_statistic"].N, static_cast<double>(T.GetTestStatistic()));
  EXPECT_EQ(H["p_value"].N, static_cast<double>(T.GetPValue()));
  EXPECT_EQ(H["rejected"].Kind, TJson::Bool);

  zymqix::TZYMDbLinReg Line(nullptr);
  Line.SetDataSource(L.Source);
  Line.SetDataFieldX("x");
  Line.SetDataFieldY("y");
  Line.RefreshStats();
  const TJson& G = Reports[2]["values"];
  EXPECT_EQ(G["intercept"].N, static_cast<double>(Line.GetIntercept()));
  EXPECT_EQ(G["slope"].N, static_cast<double>(Line.GetSlope()));
  EXPECT_EQ(G["correlation_coefficient"].N, static_cast<double>(Line.GetCoeffCor()));

  const TJson& A = Reports[3]["values"];
  EXPECT_EQ(A["SampleStdDev"].N, zymqix::SampleStdDev(L.Source, "x", true));
  EXPECT_EQ(A["GeometricMean"].N, zymqix::GeometricMean(L.Source, "x", true));
}

TEST(ZymqixStatsFormats, TsvGivesOneValueALineAtFullPrecision) {
  fs::path Csv = TmpFile(".csv");
  WriteText(Csv, "v\n0.1\n0.2\n0.4\n");
  TRun R = RunProgram({"--csv", Csv.string(), "--field", "v", "desc", "--format", "tsv"});
  ASSERT_EQ(R.Status, 0) << R.Err;
  std::vector<std::string> L = Lines(R.Out);
  ASSERT_FALSE(L.empty());
  // Six columns, so each data line below must hold exactly five tabs.
  EXPECT_EQ(L[0], "report\tsource\tfield\ty\tname\tvalue");
  TLibraryData Lib(Csv);
  zymqix::TZYMDBDescStats Desc(nullptr);
  Desc.SetDataSource(Lib.Source);
  Desc.SetDataField("v");
  Desc.RefreshStats();
  bool SawMean = false;
  for (size_t I = 1; I < L.size(); ++I) {
    EXPECT_EQ(std::count(L[I].begin(), L[I].end(), '\t'), 5) << L[I];
    // A desc line has an empty y column, hence the two tabs between the field v and the name mean.
    if (L[I].rfind("desc\t" + Csv.filename().string() + "\tv\t\tmean\t", 0) != 0) continue;
    SawMean = true;
    EXPECT_EQ(std::strtod(L[I].substr(L[I].rfind('\t') + 1).c_str(), nullptr), static_cast<double>(Desc.GetMean()))
        << L[I];
  }
  EXPECT_TRUE(SawMean) << R.Out;
}

TEST(ZymqixStatsFormats, ATinyPValueNeverReadsAsZeroInAnyFormat) {
  fs::path Csv = TinyPValueCsv();
  TLibraryData L(Csv);
  zymqix::TZYMDBHypMean T(nullptr);
  T.SetDataSource(L.Source);
  T.SetDataField("v");
  T.RefreshStats();
  const double P = static_cast<double>(T.GetPValue());
  // The p-value is near 1e-26, so it must lie between 1e-28 and 1e-24.
  ASSERT_GT(P, 1e-28);
  ASSERT_LT(P, 1e-24);

  TRun Text = RunProgram({"--csv", Csv.string(), "--field", "v", "ttest"});
  ASSERT_EQ(Text.Status, 0) << Text.Err;
  std::smatch M;
  // Text output must use the form d.dE-2d. With one decimal in the mantissa, rounding moves the
  // value by at most 0.05 on a mantissa of at least 1, hence the 6% tolerance.
  ASSERT_TRUE(std::regex_search(Text.Out, M, std::regex("\nP-value +([0-9]\\.[0-9]E-2[0-9])\n"))) << Text.Out;
  EXPECT_NEAR(std::stod(M[1]), P, P * 0.06);

  TRun Raw = RunProgram({"--csv", Csv.string(), "--field", "v", "ttest", "--raw", "--decimals", "18"});
  ASSERT_EQ(Raw.Status, 0) << Raw.Err;
  // In fixed notation 18 decimals would print only zeros, so the raw value must switch to E
  // notation.
  EXPECT_NEAR(std::stod(RawValue(Raw.Out, "P-value")), P, P * 0.06) << "18 decimals still show it as 0";
  EXPECT_NE(RawValue(Raw.Out, "P-value").find('E'), std::string::npos);

  TRun Tsv = RunProgram({"--csv", Csv.string(), "--field", "v", "ttest", "--format", "tsv"});
  ASSERT_EQ(Tsv.Status, 0) << Tsv.Err;
  bool Seen = false;
  for (const std::string& Line : Lines(Tsv.Out))
    if (Line.find("\tp_value\t") != std::string::npos) {
      Seen = true;
      // TSV and JSON must both carry the exact double, not a rounded one.
      EXPECT_EQ(std::strtod(Line.substr(Line.rfind('\t') + 1).c_str(), nullptr), P) << Line;
    }
  EXPECT_TRUE(Seen) << Tsv.Out;

  TRun Json = RunProgram({"--csv", Csv.string(), "--field", "v", "ttest", "--format", "json"});
  ASSERT_EQ(Json.Status, 0) << Json.Err;
  EXPECT_EQ(ParseJson(Json.Out)["reports"].Items.at(0)["values"]["p_value"].N, P);
}

TEST(ZymqixStatsProgram, VersionAndHelpWithExamples) {
  TRun V = RunProgram({"--version"});
  EXPECT_EQ(V.Status, 0);
  // ZYMQIX_VERSION is a string literal joined to the text at compile time.
  EXPECT_EQ(V.Out, "zymqix-stats " ZYMQIX_VERSION "\n");
  TRun H = RunProgram({"--help"});
  EXPECT_EQ(H.Status, 0);
  EXPECT_NE(H.Out.find("Examples:\n  zymqix-stats "), std::string::npos) << H.Out;
}

TEST(ZymqixStatsMissing, SkipLeavesMissingValuesOutAndSaysHowMany) {
  fs::path Csv = TmpFile(".csv");
  // An empty cell, an NA and a quoted "NA" (text, not a missing value) in other columns.
  WriteText(Csv, "v,w\n1,a\n,b\n3,\"NA\"\nNA,d\n5,e\n");
  TRun R = RunProgram({"--csv", Csv.string(), "--field", "v", "desc", "aggregates", "--raw"});
  ASSERT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(RawValue(R.Out, "Missing values left out"), "2");
  EXPECT_EQ(RawValue(R.Out, "Number of values"), "3");
  EXPECT_EQ(RawValue(R.Out, "ZYMMean"), "3");
  // The geometric mean of 1, 3, 5 is the cube root of 15, about 2.4662. Had the missing values
  // counted as 0, the geometric mean would be refused.
  EXPECT_EQ(RawValue(R.Out, "GeometricMean"), "2.46621207433047");  // no 0 refused
  TRun J = RunProgram({"--csv", Csv.string(), "--field", "v", "desc", "aggregates", "--format", "json"});
  ASSERT_EQ(J.Status, 0) << J.Err;
  TJson Doc = ParseJson(J.Out);
  for (const TJson& Report : Doc["reports"].Items) {
    // Each report carries the same counts: three values, two left out.
    EXPECT_EQ(Report["values"]["left_out"].N, 2) << Report["report"].S;
    EXPECT_EQ(Report["values"]["values"].N, 3) << Report["report"].S;
  }
}

TEST(ZymqixStatsMissing, ErrorRefusesTheFirstMissingValue) {
  fs::path Csv = TmpFile(".csv");
  // NA is the third data record, which the message names.
  WriteText(Csv, "v\n1\n2\nNA\n4\n");
  TRun R = RunProgram({"--csv", Csv.string(), "--field", "v", "desc", "--missing", "error"});
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Out, "");
  EXPECT_NE(R.Err.find(".v has 1 missing value (empty, NA or NULL), the first at record 3"), std::string::npos)
      << R.Err;
}

TEST(ZymqixStatsMissing, RegressionLeavesOutPairsWithAMissingValueOnEitherSide) {
  // Y is missing twice, X never: the line through the four whole pairs is
  // Y = 1 + 2X exactly; counted as 0, the missing Y values would bend it.
  fs::path Csv = TmpFile(".csv");
  // The four complete pairs (1,3), (3,7), (5,11) and (6,13) lie exactly on Y = 1 + 2X, so slope
  // and intercept compare with equality.
  WriteText(Csv, "x,y\n1,3\n2,\n3,7\n4,NA\n5,11\n6,13\n");
  TRun R = RunProgram({"--csv", Csv.string(), "--field", "x", "--y", "y", "linreg", "--format", "json"});
  ASSERT_EQ(R.Status, 0) << R.Err;
  TJson Doc = ParseJson(R.Out);
  const TJson& V = Doc["reports"].Items.at(0)["values"];
  EXPECT_EQ(V["values"].N, 4);
  EXPECT_EQ(V["left_out"].N, 2);
  EXPECT_EQ(V["slope"].N, 2);
  EXPECT_EQ(V["intercept"].N, 1);
  // X itself is whole: its own reports leave nothing out.
  TRun Desc = RunProgram({"--csv", Csv.string(), "--field", "x", "desc", "--raw"});
  ASSERT_EQ(Desc.Status, 0) << Desc.Err;
  EXPECT_EQ(RawValue(Desc.Out, "Number of values"), "6");
  EXPECT_EQ(Desc.Out.find("Missing values left out"), std::string::npos);
  // Refused under --missing error.
  TRun Refused = RunProgram({"--csv", Csv.string(), "--field", "x", "--y", "y", "linreg", "--missing", "error"});
  EXPECT_EQ(Refused.Status, 2);
  EXPECT_NE(Refused.Err.find(".y has 2 missing values"), std::string::npos) << Refused.Err;
}

struct TSeparatorCase {
  const char* Name;
  // The suffix matters: a .tsv file defaults to tab while other files need --delimiter.
  const char* Suffix;
  std::string Text;
  std::vector<std::string> Options;
};

class ZymqixStatsSeparators : public ::testing::TestWithParam<TSeparatorCase> {};

TEST_P(ZymqixStatsSeparators, ReadTheSameValues) {
  const TSeparatorCase& C = GetParam();
  fs::path Csv = TmpFile(C.Suffix);
  WriteText(Csv, C.Text);
  std::vector<std::string> Args = {"--csv", Csv.string(), "--field", "b", "aggregates", "--raw"};
  Args.insert(Args.end(), C.Options.begin(), C.Options.end());
  TRun R = RunProgram(Args);
  ASSERT_EQ(R.Status, 0) << R.Err;
  // Column b holds 1.5 and 3 in every case, so the mean is 2.25.
  EXPECT_EQ(RawValue(R.Out, "ZYMMean"), "2.25");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZymqixStatsSeparators,
    ::testing::Values(TSeparatorCase{"Semicolon", ".csv", "a;b\n1;1.5\n2;3\n", {"--delimiter", ";"}},
                      TSeparatorCase{"TabByName", ".txt", "a\tb\n1\t1.5\n2\t3\n", {"--delimiter", "tab"}},
                      TSeparatorCase{"TsvFileIsTabByDefault", ".tsv", "a\tb\n1\t1.5\n2\t3\n", {}},
                      TSeparatorCase{"ByteOrderMarkAndSemicolon", ".csv", "\xEF\xBB\xBF" "a;b\n1;1.5\n2;3\n",
                                     {"--delimiter", ";"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ZymqixStatsInput, StandardInputIsReadForADash) {
  // "-" reads standard input. The byte order mark is skipped and NA is left out, so 2, 4 and 9
  // give the mean 5.
  TRun R = RunProgram({"--csv", "-", "--field", "v", "aggregates", "--raw"}, "\xEF\xBB\xBFv\n2\n4\nNA\n9\n");
  ASSERT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(RawValue(R.Out, "ZYMMean"), "5");
  TRun Json = RunProgram({"--csv", "-", "--field", "v", "desc", "--format", "json"}, "v\n2\n4\n");
  ASSERT_EQ(Json.Status, 0) << Json.Err;
  // JSON names standard input as "stdin".
  EXPECT_EQ(ParseJson(Json.Out)["reports"].Items.at(0)["source"].S, "stdin");
}

TEST(ZymqixStatsInput, ARepeatedFieldIsAnalysedInTurnAndOtherRepeatsAreRefused) {
  fs::path Csv = TmpFile(".csv");
  WriteText(Csv, "a,b\n1,10\n3,30\n");
  TRun R = RunProgram({"--csv", Csv.string(), "--field", "b", "--field", "a", "desc"});
  ASSERT_EQ(R.Status, 0) << R.Err;
  size_t B = R.Out.find("== Descriptive statistics of " + Csv.filename().string() + ".b");
  size_t A = R.Out.find("== Descriptive statistics of " + Csv.filename().string() + ".a");
  ASSERT_NE(B, std::string::npos) << R.Out;
  ASSERT_NE(A, std::string::npos) << R.Out;
  EXPECT_LT(B, A) << "in command-line order";
  for (const std::vector<std::string>& Twice :
       {std::vector<std::string>{"--y", "a", "--y", "b"}, {"--mu", "1", "--mu", "2"}, {"--csv", "x.csv"}}) {
    std::vector<std::string> Args = {"--csv", Csv.string(), "--field", "a"};
    Args.insert(Args.end(), Twice.begin(), Twice.end());
    TRun Refused = RunProgram(Args);
    EXPECT_EQ(Refused.Status, 2) << Twice[0];
    EXPECT_NE(Refused.Err.find(Twice[0] + " is given twice"), std::string::npos) << Refused.Err;
  }
}

TEST(ZymqixStatsInput, AMisspeltTableListsTheTables) {
  fs::path Db = TmpFile(".db");
  fs::remove(Db);
  sqlite3* H = nullptr;
  ASSERT_EQ(sqlite3_open(Db.c_str(), &H), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(H, "CREATE TABLE trees (v REAL); INSERT INTO trees VALUES (8.3);"
                         "CREATE TABLE cars (v REAL); CREATE VIEW big AS SELECT 1;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(H);
  TRun R = RunProgram({"--db", Db.string(), "--table", "tress", "--field", "v"});
  EXPECT_EQ(R.Status, 2);
  // Both tables and the view are listed, in alphabetical order rather than creation order.
  EXPECT_NE(R.Err.find("no table 'tress' in " + Db.string() + " (tables: 'big', 'cars', 'trees')"),
            std::string::npos)
      << R.Err;
  // A table name differing only in case is accepted.
  TRun AnyCase = RunProgram({"--db", Db.string(), "--table", "TREES", "--field", "v", "desc"});
  EXPECT_EQ(AnyCase.Status, 0) << AnyCase.Err;
}

}  // namespace
