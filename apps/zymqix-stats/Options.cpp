#include "Options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "vcl/data/DB.h"

namespace zymqix_stats {

namespace {

long double ParseNumber(const std::string& Option, const std::string& Text) {
  const char* Begin = Text.c_str();
  char* End = nullptr;
  errno = 0;
  long double V = std::strtold(Begin, &End);
  if (Text.empty() || End != Begin + Text.size() || errno == ERANGE || !std::isfinite(V))
    throw EUsage(Option + " expects a number, not " + vcl::QuotedForMessage(Text));
  return V;
}

/// The tests read their quantiles at the significance level 1 - C/100, at its
/// half and at the complements of both, in extended precision; the distribution
/// routines take only probabilities strictly between 0 and 1. A level close
/// enough to 0 or 100 passes the range check but rounds one of these to 0 or 1.
bool SignificanceUsable(long double Confidence) {
  const long double Alpha = 1 - Confidence / 100;
  for (long double P : {Alpha, Alpha / 2, 1 - Alpha, 1 - Alpha / 2})
    if (!(P > 0 && P < 1)) return false;
  return true;
}

void AddReport(TOptions& O, TReport R) {
  if (std::find(O.Reports.begin(), O.Reports.end(), R) == O.Reports.end()) O.Reports.push_back(R);
}

}  // namespace

const char* ReportName(TReport R) {
  switch (R) {
    case TReport::Desc: return "desc";
    case TReport::TTest: return "ttest";
    case TReport::VarTest: return "vartest";
    case TReport::LinReg: return "linreg";
    case TReport::Aggregates: return "aggregates";
  }
  return "";
}

const char* UsageText() {
  return "usage: zymqix-stats [--db FILE --table T | --csv FILE] --field F [--y G]\n"
         "                    [desc] [ttest] [vartest] [linreg] [aggregates]\n"
         "                    [--population] [--mu M] [--var V] [--confidence C]\n"
         "                    [--alt less|greater|ne] [--decimals N] [--raw] [--version]\n"
         "\n"
         "With no data named, runs the reports (all, unless some are named) on the\n"
         "bundled NIST reference data: Michelson's speed of light in thousands of km/s,\n"
         "tested against --mu 299.792458 and --var 0.01 unless given, and Norris's\n"
         "calibration pairs for linreg.\n"
         "\n"
         "  --db FILE --table T  a table of a SQLite database\n"
         "  --csv FILE           a CSV file with a header row\n"
         "  --field F            the field to analyse (X of the regression)\n"
         "  --y G                the Y field of the regression\n"
         "  desc                 descriptive statistics\n"
         "  ttest                t test of the mean against --mu (default 0)\n"
         "  vartest              chi-square test of the variance against --var (default 1)\n"
         "  linreg               least-squares line Y = a + b*X (needs --y)\n"
         "  aggregates           every aggregate function, one line each\n"
         "  --population         desc treats the values as a whole population\n"
         "  --confidence C       confidence level in percent, 0 < C < 100 (default 95)\n"
         "  --alt less|greater|ne  alternative hypothesis of both tests (default ne)\n"
         "  --decimals N         decimals of every real value, 0 to 18 (default 4;\n"
         "                       aggregates show 15 significant digits unless given)\n"
         "  --raw                print report lines exactly: label, tab, value\n"
         "\n"
         "With no report named, every report that applies runs (linreg when --y is given).\n"
         "Exit status: 0 done, 2 bad input (the message says what).\n";
}

TOptions ParseOptions(const std::vector<std::string>& Args) {
  TOptions O;
  if (Args.empty()) {
    O.UseDefault = true;
    return O;
  }
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    auto Value = [&]() -> const std::string& {
      if (I + 1 >= Args.size()) throw EUsage(A + " needs a value");
      return Args[++I];
    };
    if (A == "-h" || A == "--help") O.Help = true;
    else if (A == "--version") O.Version = true;
    else if (A == "--db") O.DbFile = Value();
    else if (A == "--table") O.Table = Value();
    else if (A == "--csv") O.CsvFile = Value();
    else if (A == "--field") O.Field = Value();
    else if (A == "--y") O.YField = Value();
    else if (A == "--population") O.Population = true;
    else if (A == "--raw") O.Raw = true;
    else if (A == "--mu") {
      O.Mu = ParseNumber(A, Value());
      O.MuGiven = true;
    }
    else if (A == "--var") {
      O.Var = ParseNumber(A, Value());
      if (!(O.Var > 0)) throw EUsage("--var must be greater than 0");
      O.VarGiven = true;
    } else if (A == "--confidence") {
      const std::string& Text = Value();
      O.Confidence = ParseNumber(A, Text);
      if (!(O.Confidence > 0 && O.Confidence < 100)) throw EUsage("--confidence must lie strictly between 0 and 100");
      if (!SignificanceUsable(O.Confidence))
        throw EUsage("--confidence " + vcl::QuotedForMessage(Text) + " is too close to " +
                     (O.Confidence < 50 ? "0" : "100") +
                     " for the tests (their significance level 1 - C/100 must differ from 0 and 1 in extended "
                     "precision)");
    } else if (A == "--alt") {
      const std::string& V = Value();
      if (V == "less") O.Alt = zymqix::TZYMAltHypType::ahtLess;
      else if (V == "greater") O.Alt = zymqix::TZYMAltHypType::ahtGreater;
      else if (V == "ne") O.Alt = zymqix::TZYMAltHypType::ahtNotEqual;
      else throw EUsage("--alt expects less, greater or ne, not " + vcl::QuotedForMessage(V));
    } else if (A == "--decimals") {
      long double D = ParseNumber(A, Value());
      if (D != std::floor(D) || D < 0 || D > 18) throw EUsage("--decimals expects a whole number from 0 to 18");
      O.Decimals = static_cast<int>(D);
      O.DecimalsGiven = true;
    } else if (A == "desc") AddReport(O, TReport::Desc);
    else if (A == "ttest") AddReport(O, TReport::TTest);
    else if (A == "vartest") AddReport(O, TReport::VarTest);
    else if (A == "linreg") AddReport(O, TReport::LinReg);
    else if (A == "aggregates") AddReport(O, TReport::Aggregates);
    else throw EUsage("unknown argument " + vcl::QuotedForMessage(A));
  }
  if (O.Help || O.Version) return O;
  bool HasDb = !O.DbFile.empty() || !O.Table.empty();
  if (!HasDb && O.CsvFile.empty() && O.Field.empty() && O.YField.empty()) {
    // Options alone (reports, --raw, --decimals ...) apply to the bundled data.
    O.UseDefault = true;
    return O;
  }
  if (HasDb && !O.CsvFile.empty()) throw EUsage("give either --db and --table or --csv, not both");
  if (!HasDb && O.CsvFile.empty()) throw EUsage("no data: give --db FILE --table T or --csv FILE");
  if (HasDb && O.DbFile.empty()) throw EUsage("--table needs --db FILE");
  if (HasDb && O.Table.empty()) throw EUsage("--db needs --table T");
  if (O.Field.empty()) throw EUsage("no field: give --field F");
  bool WantsLinReg = std::find(O.Reports.begin(), O.Reports.end(), TReport::LinReg) != O.Reports.end();
  if (WantsLinReg && O.YField.empty()) throw EUsage("linreg needs the Y field: give --y G");
  if (O.Reports.empty()) {
    O.Reports = {TReport::Desc, TReport::TTest, TReport::VarTest};
    if (!O.YField.empty()) O.Reports.push_back(TReport::LinReg);
    O.Reports.push_back(TReport::Aggregates);
  }
  return O;
}

}  // namespace zymqix_stats
