// zymqix-stats: the statistics components and aggregate functions of ZYMQIX
// over a SQLite table or a CSV file, or, with no arguments, over the bundled
// NIST reference data. Bad input gives one line on stderr and exit status 2.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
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

std::unique_ptr<TData> OpenTable(const std::string& File, const std::string& Table) {
  namespace fs = std::filesystem;
  if (!fs::is_regular_file(File)) throw EInput("no such database file: " + File);
  auto D = std::make_unique<TData>();
  auto* DS = new vcl::TSQLiteDataSet(&D->Owner);
  DS->SetDatabaseName(File);
  DS->SetTableName(Table);
  try {
    DS->Open();
  } catch (const vcl::Exception& E) {
    throw EInput("cannot open table '" + Table + "' of " + File + ": " + E.Message());
  }
  D->DataSet = DS;
  D->Name = Table;
  D->Source = new vcl::TDataSource(&D->Owner);
  D->Source->SetDataSet(DS);
  return D;
}

std::unique_ptr<TData> OpenCsv(const std::string& File) {
  namespace fs = std::filesystem;
  if (!fs::is_regular_file(File)) throw EInput("no such CSV file: " + File);
  auto D = std::make_unique<TData>();
  auto* DS = new vcl::TMemDataSet(&D->Owner);
  DS->LoadFromCSVFile(File);  // names the file and line of a malformed row
  D->DataSet = DS;
  D->Name = fs::path(File).filename().string();
  D->Source = new vcl::TDataSource(&D->Owner);
  D->Source->SetDataSet(DS);
  return D;
}

void RequireField(const TData& D, const std::string& Field) {
  if (D.DataSet->FindField(Field)) return;
  // A file may have thousands of columns: the line names the first few.
  constexpr int Listed = 10;
  const int Count = D.DataSet->GetFieldCount();
  std::string Names;
  for (int I = 0; I < std::min(Count, Listed); ++I)
    Names += (I ? ", " : "") + vcl::QuotedForMessage(D.DataSet->GetField(I)->GetFieldName());
  if (Count > Listed) Names += " and " + std::to_string(Count - Listed) + " more";
  throw EInput("no field " + vcl::QuotedForMessage(Field) + " in " + D.Name + " (fields: " + Names + ")");
}

/// Why a value the field cannot give as a finite number is refused.
std::string WhyNoNumber(const vcl::TField& Field) {
  vcl::Variant V = Field.GetAsVariant();
  if (const double* D = std::get_if<double>(&V); D && !std::isfinite(*D)) return "is not a finite number";
  vcl::Extended E = 0;
  if (vcl::TryStrToFloat(Field.GetAsString(), E)) return "is beyond the range of a double";
  return "is no number";
}

/// Every value of the field must be a number: the components would read an
/// empty value as 0 and the aggregate functions would skip it, so a column with
/// gaps would give results that disagree and describe no real data.
void RequireNumbers(const TData& D, const std::string& FieldName) {
  vcl::TField* Field = D.DataSet->FieldByName(FieldName);
  std::string Subject = D.Name + "." + FieldName;
  int Empty = 0, FirstEmpty = 0, Record = 0;
  for (D.DataSet->First(); !D.DataSet->Eof(); D.DataSet->Next()) {
    ++Record;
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
  if (Empty)
    throw EInput(Subject + " has " + std::to_string(Empty) + (Empty == 1 ? " empty value" : " empty values") +
                 ", the first at record " + std::to_string(FirstEmpty));
}

int MinimumValues(zs::TReport R) {
  return R == zs::TReport::Desc || R == zs::TReport::Aggregates ? 1 : 2;
}

/// Runs the reports over one dataset, printing each as it completes.
void RunReports(zs::TPrinter& Printer, TData& D, const std::string& Field, const std::string& YField,
                const std::vector<zs::TReport>& Reports, const zs::TOptions& O) {
  RequireField(D, Field);
  if (!YField.empty()) RequireField(D, YField);
  RequireNumbers(D, Field);
  // Y is read only by the regression.
  const bool ReadsY = std::find(Reports.begin(), Reports.end(), zs::TReport::LinReg) != Reports.end();
  if (ReadsY && !vcl::SameText(YField, Field)) RequireNumbers(D, YField);
  int Count = D.DataSet->GetRecordCount();
  zs::TProgress Progress(D.Source);
  zs::TReportInput In{D.Source, Field, YField, &O, &Progress};
  std::string Subject = D.Name + "." + Field;
  for (zs::TReport R : Reports) {
    if (Count < MinimumValues(R))
      throw EInput(std::string(zs::ReportName(R)) + " needs at least " + std::to_string(MinimumValues(R)) +
                   (MinimumValues(R) == 1 ? " value" : " values") + "; " + Subject + " has " +
                   std::to_string(Count));
    std::string Title;
    std::function<std::vector<std::string>(const zs::TReportInput&)> Run;
    switch (R) {
      case zs::TReport::Desc:
        Title = "Descriptive statistics of " + Subject + (O.Population ? " (population)" : " (sample)");
        Run = zs::DescReport;
        break;
      case zs::TReport::TTest:
        Title = "t test of the mean of " + Subject;
        Run = zs::TTestReport;
        break;
      case zs::TReport::VarTest:
        Title = "Chi-square test of the variance of " + Subject;
        Run = zs::VarTestReport;
        break;
      case zs::TReport::LinReg:
        Title = "Linear regression of " + D.Name + "." + YField + " on " + Subject;
        Run = zs::LinRegReport;
        break;
      case zs::TReport::Aggregates:
        Title = "Aggregate functions of " + Subject;
        Run = zs::AggregatesReport;
        break;
    }
    try {
      Printer.Report(Title, Run(In));
    } catch (const vcl::Exception& E) {
      throw EInput(std::string(zs::ReportName(R)) + " on " + Subject + ": " + E.Message());
    }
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
    zs::TPrinter Printer(O.Raw);
    if (O.UseDefault) {
      RunDefault(Printer, O);
      return 0;
    }
    auto Data = O.CsvFile.empty() ? OpenTable(O.DbFile, O.Table) : OpenCsv(O.CsvFile);
    RunReports(Printer, *Data, O.Field, O.YField, O.Reports, O);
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
