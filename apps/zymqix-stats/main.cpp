// zymqix-stats: the statistics components and aggregate functions of ZYMQIX
// over a SQLite table or a CSV file, or, with no arguments, over the bundled
// NIST reference data. Bad input gives one line on stderr and exit status 2.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DefaultDb.h"
#include "Options.h"
#include "Output.h"
#include "Reports.h"
#include "vcl/data/DB.h"
#include "vcl/data/MemDataSet.h"
#include "vcl/data/SQLiteDataSet.h"
#include "vcl/core/SysUtils.h"

namespace zs = zymqix_stats;

namespace {

/// A failure that names what was being done; printed as one line, exit status 2.
class EInput : public std::exception {
public:
  explicit EInput(std::string Msg) : FMsg(std::move(Msg)) {}
  const char* what() const noexcept override { return FMsg.c_str(); }

private:
  std::string FMsg;
};

/// An open dataset with a data source on it, named for messages.
struct TData {
  vcl::TComponent Owner{nullptr};
  vcl::TDataSet* DataSet = nullptr;
  vcl::TDataSource* Source = nullptr;
  std::string Name;  ///< the table, or the CSV file's name
};

/// "'a', 'b', 'c' and 7 more": a file may have thousands of columns.
std::string ListNames(const std::vector<std::string>& Names) {
  constexpr size_t Listed = 10;
  std::string S;
  for (size_t I = 0; I < std::min(Names.size(), Listed); ++I) S += (I ? ", " : "") + vcl::QuotedForMessage(Names[I]);
  if (Names.size() > Listed) S += " and " + std::to_string(Names.size() - Listed) + " more";
  return S.empty() ? "none" : S;
}

/// The tables and views of a database, to name them when a table is misspelt.
std::vector<std::string> TableNames(const std::string& File) {
  vcl::TComponent Owner(nullptr);
  auto* Q = new vcl::TSQLiteDataSet(&Owner);
  Q->SetDatabaseName(File);
  Q->SetSQL("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' "
            "ESCAPE '\\' ORDER BY name");
  std::vector<std::string> Names;
  try {
    Q->Open();
  } catch (const vcl::Exception& E) {
    throw EInput("cannot read " + File + ": " + E.Message());
  }
  for (Q->First(); !Q->Eof(); Q->Next()) Names.push_back(Q->GetField(0)->GetAsString());
  return Names;
}

std::unique_ptr<TData> OpenTable(const std::string& File, const std::string& Table) {
  namespace fs = std::filesystem;
  if (!fs::is_regular_file(File)) throw EInput("no such database file: " + File);
  std::vector<std::string> Tables = TableNames(File);
  // SQLite matches table names without regard to case, as this does.
  auto Found = std::find_if(Tables.begin(), Tables.end(), [&](const std::string& T) { return vcl::SameText(T, Table); });
  if (Found == Tables.end())
    throw EInput("no table " + vcl::QuotedForMessage(Table) + " in " + File + " (tables: " + ListNames(Tables) + ")");
  auto D = std::make_unique<TData>();
  auto* DS = new vcl::TSQLiteDataSet(&D->Owner);
  DS->SetDatabaseName(File);
  DS->SetTableName(*Found);
  try {
    zs::TLoadProgress Progress(Table + " of " + File);
    DS->Open();
  } catch (const vcl::Exception& E) {
    throw EInput("cannot open table '" + Table + "' of " + File + ": " + E.Message());
  }
  D->DataSet = DS;
  D->Name = *Found;
  D->Source = new vcl::TDataSource(&D->Owner);
  D->Source->SetDataSet(DS);
  return D;
}

/// The text with every unquoted cell that reads NA (how R and others write a
/// missing value) made a quoted empty cell, which the loader reads as null in
/// a column of numbers, as it reads an empty cell. Quoted, so that the row of a
/// one-column file does not become a blank line, which the loader skips. The
/// header row is left alone: NA may name a column.
std::string BlankMissingMarkers(const std::string& Text, char Delimiter) {
  std::string Out;
  Out.reserve(Text.size());
  size_t CellStart = 0;  // in Out
  bool Quoted = false, CellWasQuoted = false, Header = true;
  auto EndCell = [&] {
    if (!Header && !CellWasQuoted && Out.compare(CellStart, std::string::npos, "NA") == 0) {
      Out.resize(CellStart);
      Out += "\"\"";
    }
    CellWasQuoted = false;
  };
  for (size_t I = 0; I < Text.size(); ++I) {
    char C = Text[I];
    if (Quoted) {
      if (C == '"') Quoted = false;
      Out += C;
      continue;
    }
    if (C == '"') {
      Quoted = CellWasQuoted = true;
      Out += C;
      continue;
    }
    if (C == Delimiter || C == '\n' || (C == '\r' && (I + 1 == Text.size() || Text[I + 1] == '\n'))) {
      EndCell();
      Out += C;
      if (C == '\n') Header = false;
      CellStart = Out.size();
      continue;
    }
    Out += C;
  }
  EndCell();
  return Out;
}

std::unique_ptr<TData> OpenCsv(const std::string& File, char Delimiter) {
  namespace fs = std::filesystem;
  const bool Stdin = File == "-";
  if (!Stdin && !fs::is_regular_file(File)) throw EInput("no such CSV file: " + File);
  auto D = std::make_unique<TData>();
  D->Name = Stdin ? "stdin" : fs::path(File).filename().string();
  auto* DS = new vcl::TMemDataSet(&D->Owner);
  {
    zs::TLoadProgress Progress(Stdin ? "standard input" : File);
    std::string Text;
    if (Stdin) {
      Text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
      std::ifstream In(File, std::ios::binary);
      std::ostringstream S;
      S << In.rdbuf();
      if (In.bad()) throw EInput("cannot read " + File);
      Text = S.str();
    }
    // Names the file (or standard input) and line of a malformed row.
    DS->LoadFromCSVText(BlankMissingMarkers(Text, Delimiter), Stdin ? "standard input" : File, Delimiter);
  }
  D->DataSet = DS;
  D->Source = new vcl::TDataSource(&D->Owner);
  D->Source->SetDataSet(DS);
  return D;
}

void RequireField(const TData& D, const std::string& Field) {
  if (D.DataSet->FindField(Field)) return;
  std::vector<std::string> Names;
  for (int I = 0; I < D.DataSet->GetFieldCount(); ++I) Names.push_back(D.DataSet->GetField(I)->GetFieldName());
  throw EInput("no field " + vcl::QuotedForMessage(Field) + " in " + D.Name + " (fields: " + ListNames(Names) + ")");
}

/// Why a value the field cannot give as a finite number is refused.
std::string WhyNoNumber(const vcl::TField& Field) {
  vcl::Variant V = Field.GetAsVariant();
  if (const double* D = std::get_if<double>(&V); D && !std::isfinite(*D)) return "is not a finite number";
  vcl::Extended E = 0;
  if (vcl::TryStrToFloat(Field.GetAsString(), E)) return "is beyond the range of a double";
  return "is no number";
}

/// Every value of the field must be a number or missing (null: an empty cell,
/// NA or NULL). Missing values are refused under --missing error: the
/// components would read them as 0, describing no real data. Answers, for
/// each record, whether the field is missing there.
std::vector<bool> RequireNumbers(const TData& D, const std::string& FieldName, zs::TMissing Missing) {
  vcl::TField* Field = D.DataSet->FieldByName(FieldName);
  std::string Subject = D.Name + "." + FieldName;
  std::vector<bool> Gaps;
  int Empty = 0, FirstEmpty = 0, Record = 0;
  for (D.DataSet->First(); !D.DataSet->Eof(); D.DataSet->Next()) {
    ++Record;
    Gaps.push_back(Field->IsNull());
    if (Field->IsNull()) {
      if (Empty++ == 0) FirstEmpty = Record;
      continue;
    }
    // An infinity or NaN would reach the reports as text before some routine failed on it.
    bool Finite = false;
    try {
      Finite = std::isfinite(Field->GetAsFloat());
    } catch (const vcl::Exception&) {
      // no number, or one no double holds: refused just below with the reason
    }
    if (!Finite)
      throw EInput("value " + vcl::QuotedForMessage(Field->GetAsString()) + " of " + Subject + " at record " +
                   std::to_string(Record) + " " + WhyNoNumber(*Field));
  }
  D.DataSet->First();
  if (Empty && Missing == zs::TMissing::Error)
    throw EInput(Subject + " has " + std::to_string(Empty) + (Empty == 1 ? " missing value" : " missing values") +
                 " (empty, NA or NULL), the first at record " + std::to_string(FirstEmpty) +
                 "; --missing skip leaves them out");
  return Gaps;
}

int MinimumValues(zs::TReport R) {
  return R == zs::TReport::Desc || R == zs::TReport::Aggregates ? 1 : 2;
}

/// Runs the reports over one field of a dataset, printing each as it completes.
void RunReports(zs::TPrinter& Printer, TData& D, const std::string& Field, const std::string& YField,
                const std::vector<zs::TReport>& Reports, const zs::TOptions& O) {
  RequireField(D, Field);
  if (!YField.empty()) RequireField(D, YField);
  std::vector<bool> Gaps = RequireNumbers(D, Field, O.Missing);
  // Y is read only by the regression.
  const bool ReadsY = std::find(Reports.begin(), Reports.end(), zs::TReport::LinReg) != Reports.end();
  std::vector<bool> YGaps = Gaps;
  if (ReadsY && !vcl::SameText(YField, Field)) YGaps = RequireNumbers(D, YField, O.Missing);
  const bool Skip = O.Missing == zs::TMissing::Skip;
  int Records = D.DataSet->GetRecordCount();
  int Missing = static_cast<int>(std::count(Gaps.begin(), Gaps.end(), true));
  int PairsMissing = 0;
  for (size_t I = 0; I < Gaps.size() && I < YGaps.size(); ++I) PairsMissing += Gaps[I] || YGaps[I];
  zs::TProgress Progress(D.Source);
  zs::TReportInput In{D.Source, Field, YField, &O, &Progress, Missing};
  std::string Subject = D.Name + "." + Field;
  for (zs::TReport R : Reports) {
    int Count = Records - (Skip ? (R == zs::TReport::LinReg ? PairsMissing : Missing) : 0);
    if (Count < MinimumValues(R))
      throw EInput(std::string(zs::ReportName(R)) + " needs at least " + std::to_string(MinimumValues(R)) +
                   (MinimumValues(R) == 1 ? " value" : " values") + "; " + Subject + " has " +
                   std::to_string(Count) +
                   (Records > Count ? " besides " + std::to_string(Records - Count) + " left out as missing" : ""));
    zs::TReportOut Out;
    Out.Kind = R;
    Out.Source = D.Name;
    Out.Field = Field;
    std::function<void(const zs::TReportInput&, zs::TReportOut&)> Run;
    switch (R) {
      case zs::TReport::Desc:
        Out.Title = "Descriptive statistics of " + Subject + (O.Population ? " (population)" : " (sample)");
        Run = zs::DescReport;
        break;
      case zs::TReport::TTest:
        Out.Title = "t test of the mean of " + Subject;
        Run = zs::TTestReport;
        break;
      case zs::TReport::VarTest:
        Out.Title = "Chi-square test of the variance of " + Subject;
        Run = zs::VarTestReport;
        break;
      case zs::TReport::LinReg:
        Out.Title = "Linear regression of " + D.Name + "." + YField + " on " + Subject;
        Out.YField = YField;
        Run = zs::LinRegReport;
        break;
      case zs::TReport::Aggregates:
        Out.Title = "Aggregate functions of " + Subject;
        Run = zs::AggregatesReport;
        break;
    }
    try {
      Run(In, Out);
    } catch (const vcl::Exception& E) {
      throw EInput(std::string(zs::ReportName(R)) + " on " + Subject + ": " + E.Message());
    }
    Printer.Report(Out);
  }
}

bool Wants(const zs::TOptions& O, zs::TReport R) {
  if (O.Reports.empty()) return true;
  for (zs::TReport W : O.Reports)
    if (W == R) return true;
  return false;
}

/// Every report on the bundled NIST data: Michelson's speed of light (in
/// millions of metres per second) for one field, Norris's pairs for the line.
void RunDefault(zs::TPrinter& Printer, zs::TOptions O) {
  std::string Db = zs::DefaultDatabase();
  // Michelson's mean against the defined speed of light, his spread against a
  // standard deviation of 0.1.
  if (!O.MuGiven) O.Mu = 299.792458L;
  if (!O.VarGiven) O.Var = 0.01L;
  std::vector<zs::TReport> OneField;
  for (zs::TReport R : {zs::TReport::Desc, zs::TReport::TTest, zs::TReport::VarTest, zs::TReport::Aggregates})
    if (Wants(O, R)) OneField.push_back(R);
  if (!OneField.empty()) {
    auto Michelson = OpenTable(Db, "michelson");
    RunReports(Printer, *Michelson, "speed", "", OneField, O);
  }
  if (Wants(O, zs::TReport::LinReg)) {
    auto Norris = OpenTable(Db, "norris");
    RunReports(Printer, *Norris, "x", "y", {zs::TReport::LinReg}, O);
  }
}

std::string OneLine(std::string S) {
  for (char& C : S)
    if (C == '\n' || C == '\r') C = ' ';
  return S;
}

int Fail(const std::string& Message) {
  std::fflush(stdout);
  std::fprintf(stderr, "zymqix-stats: %s\n", OneLine(Message).c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    zs::TOptions O = zs::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (O.Help) {
      std::fputs(zs::UsageText(), stdout);
      return 0;
    }
    if (O.Version) {
      std::printf("zymqix-stats %s\n", ZYMQIX_VERSION);
      return 0;
    }
    std::unique_ptr<zs::TPrinter> Printer = zs::MakePrinter(O);
    if (O.UseDefault) {
      RunDefault(*Printer, O);
    } else {
      auto Data = O.Source == zs::TSourceKind::Csv ? OpenCsv(O.CsvFile, zs::CsvDelimiter(O))
                                                   : OpenTable(O.DbFile, O.Table);
      for (const std::string& Field : O.Fields) RunReports(*Printer, *Data, Field, O.YField, O.Reports, O);
    }
    Printer->Finish();
    return 0;
  } catch (const zs::EUsage& E) {
    return Fail(std::string(E.what()) + " (see zymqix-stats --help)");
  } catch (const EInput& E) {
    return Fail(E.what());
  } catch (const vcl::Exception& E) {
    return Fail(E.Message());
  } catch (const std::exception& E) {
    return Fail(E.what());
  }
}
