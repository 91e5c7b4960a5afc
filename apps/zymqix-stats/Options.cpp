/*
 * Turns the argument list into a TOptions. ParseOptions looks up each argument by its exact text
 * in the table from Specs and refuses a non-repeatable option given twice. When the row wants a
 * value, it takes the following argument, then lets the row's function write the field; report
 * names are plain words in the same table. Options that name a data source go through SetSource,
 * which refuses mixing a database with CSV. Only after every argument is read does Check test the
 * combinations and fill in the default reports, so option order never matters to it; --help and
 * --version skip that check.
 */
#include "Options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "vcl/data/DB.h"

namespace zymqix_stats {

namespace {

// The whole text must be a number: 12abc stops strtold early and is refused. The empty test is
// needed because an empty text leaves End at Begin, which equals Begin + 0. isfinite refuses the
// inf and nan that strtold accepts.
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
  // At the default 95 the four values are 0.05, 0.025, 0.95 and 0.975, all usable; the negated
  // test below also rejects a NaN.
  const long double Alpha = 1 - Confidence / 100;
  for (long double P : {Alpha, Alpha / 2, 1 - Alpha, 1 - Alpha / 2})
    if (!(P > 0 && P < 1)) return false;
  return true;
}

void AddReport(TOptions& O, TReport R) {
  // A report named twice keeps its first place.
  if (std::find(O.Reports.begin(), O.Reports.end(), R) == O.Reports.end()) O.Reports.push_back(R);
}

void SetSource(TOptions& O, TSourceKind Kind) {
  // --db and --table both choose SQLite, so they combine freely; either one with --csv is refused,
  // in whichever order they come.
  if (O.Source != TSourceKind::None && O.Source != Kind)
    throw EUsage("give one source of data: either --db and --table or --csv, not both");
  O.Source = Kind;
}

char ParseDelimiter(const std::string& Text) {
  // Accepts a real tab as well as backslash-t typed as two characters in a shell. Any other single
  // character works except a double quote or a line break, so | gives '|' and ab is refused.
  if (Text == "tab" || Text == "\\t" || Text == "\t") return '\t';
  if (Text == "comma") return ',';
  if (Text == "semicolon") return ';';
  if (Text.size() == 1 && Text[0] != '"' && Text[0] != '\n' && Text[0] != '\r') return Text[0];
  throw EUsage("--delimiter expects one character (, ; |) or tab, not " + vcl::QuotedForMessage(Text));
}

/// One option of the command line. A new option is one row of Specs() and,
/// when it names a source of data, one TSourceKind and one case in Check.
struct TSpec {
  const char* Name;
  // When true, ParseOptions takes the next argument as the value; otherwise Apply receives an
  // empty string.
  bool TakesValue;
  bool Repeatable;  ///< false: given twice is refused, never silently the last one
  // Writes the option into the options and raises EUsage for a bad value.
  void (*Apply)(TOptions& O, const std::string& Value);
};

// The table is built once, on first use; ParseOptions compares row addresses from this same table
// to find repeats.
const std::vector<TSpec>& Specs() {
  static const std::vector<TSpec> Table = {
      {"--help", false, true, [](TOptions& O, const std::string&) { O.Help = true; }},
      {"-h", false, true, [](TOptions& O, const std::string&) { O.Help = true; }},
      {"--version", false, true, [](TOptions& O, const std::string&) { O.Version = true; }},
      {"--db", true, false,
       [](TOptions& O, const std::string& V) {
         SetSource(O, TSourceKind::SQLite);
         O.DbFile = V;
       }},
      {"--table", true, false,
       [](TOptions& O, const std::string& V) {
         SetSource(O, TSourceKind::SQLite);
         O.Table = V;
       }},
      {"--csv", true, false,
       [](TOptions& O, const std::string& V) {
         SetSource(O, TSourceKind::Csv);
         O.CsvFile = V;
       }},
      {"--delimiter", true, false, [](TOptions& O, const std::string& V) { O.Delimiter = ParseDelimiter(V); }},
      {"--field", true, true,
       [](TOptions& O, const std::string& V) {
         // A field named again is kept once, at its first place.
         if (std::find(O.Fields.begin(), O.Fields.end(), V) == O.Fields.end()) O.Fields.push_back(V);
       }},
      {"--y", true, false, [](TOptions& O, const std::string& V) { O.YField = V; }},
      {"--population", false, true, [](TOptions& O, const std::string&) { O.Population = true; }},
      {"--raw", false, true, [](TOptions& O, const std::string&) { O.Raw = true; }},
      {"--mu", true, false,
       [](TOptions& O, const std::string& V) {
         O.Mu = ParseNumber("--mu", V);
         O.MuGiven = true;
       }},
      {"--var", true, false,
       [](TOptions& O, const std::string& V) {
         O.Var = ParseNumber("--var", V);
         // ParseNumber has already refused a NaN, so this test refuses only zero and negatives.
         if (!(O.Var > 0)) throw EUsage("--var must be greater than 0");
         O.VarGiven = true;
       }},
      {"--confidence", true, false,
       [](TOptions& O, const std::string& V) {
         O.Confidence = ParseNumber("--confidence", V);
         if (!(O.Confidence > 0 && O.Confidence < 100))
           throw EUsage("--confidence must lie strictly between 0 and 100");
         // A level just inside 0 or 100 can pass the range test yet round one quantile probability
         // to 0 or 1; the message names whichever end the level lies nearer to.
         if (!SignificanceUsable(O.Confidence))
           throw EUsage("--confidence " + vcl::QuotedForMessage(V) + " is too close to " +
                        (O.Confidence < 50 ? "0" : "100") +
                        " for the tests (their significance level 1 - C/100 must differ from 0 and 1 in extended "
                        "precision)");
       }},
      {"--alt", true, false,
       [](TOptions& O, const std::string& V) {
         if (V == "less") O.Alt = zymqix::TZYMAltHypType::ahtLess;
         else if (V == "greater") O.Alt = zymqix::TZYMAltHypType::ahtGreater;
         else if (V == "ne") O.Alt = zymqix::TZYMAltHypType::ahtNotEqual;
         else throw EUsage("--alt expects less, greater or ne, not " + vcl::QuotedForMessage(V));
       }},
      {"--decimals", true, false,
       [](TOptions& O, const std::string& V) {
         long double D = ParseNumber("--decimals", V);
         // strtold reads exponent forms, so 1e1 passes as 10, while 2.5 and 19 are refused.
         if (D != std::floor(D) || D < 0 || D > 18) throw EUsage("--decimals expects a whole number from 0 to 18");
         O.Decimals = static_cast<int>(D);
         O.DecimalsGiven = true;
       }},
      {"--format", true, false,
       [](TOptions& O, const std::string& V) {
         if (V == "text") O.Format = TFormat::Text;
         else if (V == "tsv") O.Format = TFormat::Tsv;
         else if (V == "json") O.Format = TFormat::Json;
         else throw EUsage("--format expects text, tsv or json, not " + vcl::QuotedForMessage(V));
       }},
      {"--missing", true, false,
       [](TOptions& O, const std::string& V) {
         if (V == "skip") O.Missing = TMissing::Skip;
         else if (V == "error") O.Missing = TMissing::Error;
         else throw EUsage("--missing expects skip or error, not " + vcl::QuotedForMessage(V));
       }},
      {"desc", false, true, [](TOptions& O, const std::string&) { AddReport(O, TReport::Desc); }},
      {"ttest", false, true, [](TOptions& O, const std::string&) { AddReport(O, TReport::TTest); }},
      {"vartest", false, true, [](TOptions& O, const std::string&) { AddReport(O, TReport::VarTest); }},
      {"linreg", false, true, [](TOptions& O, const std::string&) { AddReport(O, TReport::LinReg); }},
      {"aggregates", false, true, [](TOptions& O, const std::string&) { AddReport(O, TReport::Aggregates); }},
  };
  return Table;
}

/// The checks across options, once all are read.
void Check(TOptions& O) {
  switch (O.Source) {
    case TSourceKind::None:
      // Without a source, fields and --y have nothing to refer to; the early return below skips
      // the field and report checks that follow the switch.
      if (!O.Fields.empty() || !O.YField.empty()) throw EUsage("no data: give --db FILE --table T or --csv FILE");
      if (O.Delimiter) throw EUsage("--delimiter applies to --csv input only");
      // Options alone (reports, --format, --decimals ...) apply to the bundled data.
      O.UseDefault = true;
      return;
    case TSourceKind::SQLite:
      // Either option alone reaches here with the other empty: --table alone fails this first
      // test, and --db alone fails the second.
      if (O.DbFile.empty()) throw EUsage("--table needs --db FILE");
      if (O.Table.empty()) throw EUsage("--db needs --table T");
      if (O.Delimiter) throw EUsage("--delimiter applies to --csv input only");
      break;
    // CSV needs only its file, which --csv sets from its required value, and it may take
    // --delimiter.
    case TSourceKind::Csv:
      break;
  }
  if (O.Fields.empty()) throw EUsage("no field: give --field F");
  bool WantsLinReg = std::find(O.Reports.begin(), O.Reports.end(), TReport::LinReg) != O.Reports.end();
  if (WantsLinReg && O.YField.empty()) throw EUsage("linreg needs the Y field: give --y G");
  // With no report named, the defaults follow a fixed order: desc, ttest, vartest, then linreg
  // only when --y is given, then aggregates. Naming any report replaces the whole list.
  if (O.Reports.empty()) {
    O.Reports = {TReport::Desc, TReport::TTest, TReport::VarTest};
    if (!O.YField.empty()) O.Reports.push_back(TReport::LinReg);
    O.Reports.push_back(TReport::Aggregates);
  }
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
  // Reached only for a value outside the enumerators.
  return "";
}

const char* UsageText() {
  return "usage: zymqix-stats [--db FILE --table T | --csv FILE|-] --field F [--field F2 ...] [--y G]\n"
         "                    [desc] [ttest] [vartest] [linreg] [aggregates]\n"
         "                    [--format text|tsv|json] [--missing skip|error] [--delimiter C]\n"
         "                    [--population] [--mu M] [--var V] [--confidence C]\n"
         "                    [--alt less|greater|ne] [--decimals N] [--raw] [--version]\n"
         "\n"
         "With no data named, runs the reports (all, unless some are named) on the\n"
         "bundled NIST reference data: Michelson's speed of light in thousands of km/s,\n"
         "tested against --mu 299.792458 and --var 0.01 unless given, and Norris's\n"
         "calibration pairs for linreg.\n"
         "\n"
         "  --db FILE --table T  a table of a SQLite database\n"
         "  --csv FILE           a CSV file with a header row; - reads standard input;\n"
         "                       a UTF-8 byte order mark is skipped\n"
         "  --delimiter C        the CSV separator: , (default) ; | or tab (default\n"
         "                       for a .tsv file)\n"
         "  --field F            the field to analyse (X of the regression); given\n"
         "                       again, each field is analysed in turn\n"
         "  --y G                the Y field of the regression\n"
         "  desc                 descriptive statistics\n"
         "  ttest                t test of the mean against --mu (default 0)\n"
         "  vartest              chi-square test of the variance against --var (default 1)\n"
         "  linreg               least-squares line Y = a + b*X (needs --y)\n"
         "  aggregates           every aggregate function, one line each\n"
         "  --missing skip|error skip (default): empty cells, NA and NULL are left out\n"
         "                       (pairwise in linreg) and each report says how many;\n"
         "                       error: a missing value is refused\n"
         "  --format text|tsv|json  text (default) for reading; tsv and json give every\n"
         "                       value as its own item at full precision\n"
         "  --population         desc treats the values as a whole population\n"
         "  --confidence C       confidence level in percent, 0 < C < 100 (default 95)\n"
         "  --alt less|greater|ne  alternative hypothesis of both tests (default ne)\n"
         "  --decimals N         decimals of every real value in text, 0 to 18 (default\n"
         "                       4; aggregates show 15 significant digits unless given)\n"
         "  --raw                text: print report lines exactly: label, tab, value\n"
         "  --version            print the version and stop\n"
         "\n"
         "With no report named, every report that applies runs (linreg when --y is given).\n"
         "A p-value too small for the shown decimals is written as 8.9E-26, never 0.\n"
         "Exit status: 0 done, 2 bad input (the message says what).\n"
         "\n"
         "Examples:\n"
         "  zymqix-stats ttest --mu 299.792458\n"
         "      the t test on the bundled speed-of-light data\n"
         "  zymqix-stats --csv airquality.csv --field Ozone --field Temp desc --format json\n"
         "      descriptive statistics of two columns, as JSON; empty or NA cells left out\n"
         "  cat mtcars.csv | zymqix-stats --csv - --field wt --y mpg linreg --format tsv\n"
         "      the regression of mpg on wt from standard input, one value a line\n";
}

char CsvDelimiter(const TOptions& O) {
  // An explicit --delimiter wins. Otherwise the suffix is compared ignoring case, so DATA.TSV and
  // x.tab read as tab, while standard input (-) reads as comma.
  if (O.Delimiter) return O.Delimiter;
  const std::string& F = O.CsvFile;
  auto EndsWith = [&](const char* Suffix) {
    std::string S = Suffix;
    return F.size() >= S.size() && vcl::SameText(F.substr(F.size() - S.size()), S);
  };
  return EndsWith(".tsv") || EndsWith(".tab") ? '\t' : ',';
}

TOptions ParseOptions(const std::vector<std::string>& Args) {
  TOptions O;
  std::vector<const TSpec*> Seen;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    // Arguments must match a name exactly; --mu=3 is not split and is refused as unknown.
    auto Spec = std::find_if(Specs().begin(), Specs().end(), [&](const TSpec& S) { return A == S.Name; });
    if (Spec == Specs().end()) throw EUsage("unknown argument " + vcl::QuotedForMessage(A));
    if (!Spec->Repeatable && std::find(Seen.begin(), Seen.end(), &*Spec) != Seen.end())
      throw EUsage(A + " is given twice; give it once");
    Seen.push_back(&*Spec);
    std::string Value;
    if (Spec->TakesValue) {
      if (I + 1 >= Args.size()) throw EUsage(A + " needs a value");
      // The next argument is taken as the value even when it starts with a dash, so --mu -3 gives
      // -3.
      Value = Args[++I];
    }
    Spec->Apply(O, Value);
  }
  // Help and version skip Check, so --help alone is not refused for lacking data; errors met
  // earlier in the loop are still raised.
  if (O.Help || O.Version) return O;
  Check(O);
  return O;
}

}  // namespace zymqix_stats
