// The command line of zymqix-stats.
#pragma once

#include <string>
#include <vector>

#include "rt/ZYMQIXAltHypType.h"

namespace zymqix_stats {

/// A bad command line; the message names what is wrong.
class EUsage : public std::exception {
public:
  explicit EUsage(std::string Msg) : FMsg(std::move(Msg)) {}
  const char* what() const noexcept override { return FMsg.c_str(); }

private:
  std::string FMsg;
};

enum class TReport { Desc, TTest, VarTest, LinReg, Aggregates };
enum class TFormat { Text, Tsv, Json };
/// What a missing value (an empty cell, NA, NULL) does: left out, or refused.
enum class TMissing { Skip, Error };

/// Where the records come from; each kind names what it needs in Check.
enum class TSourceKind { None, SQLite, Csv };

struct TOptions {
  bool Help = false;
  bool Version = false;
  bool UseDefault = false;  ///< no data named: the reports on the bundled reference data
  TSourceKind Source = TSourceKind::None;
  std::string DbFile, Table;
  std::string CsvFile;  ///< "-" reads standard input
  char Delimiter = 0;   ///< 0: tab for a .tsv file, else comma
  std::vector<std::string> Fields;  ///< analysed one after the other, in command-line order
  std::string YField;
  std::vector<TReport> Reports;  ///< in command-line order, each once; empty means all that apply
  bool Population = false;
  long double Mu = 0;
  long double Var = 1;
  bool MuGiven = false, VarGiven = false;
  long double Confidence = 95;
  zymqix::TZYMAltHypType Alt = zymqix::TZYMAltHypType::ahtNotEqual;
  int Decimals = 4;
  bool DecimalsGiven = false;
  bool Raw = false;
  TFormat Format = TFormat::Text;
  TMissing Missing = TMissing::Skip;
};

/// Parses the arguments after the program name; raises EUsage.
TOptions ParseOptions(const std::vector<std::string>& Args);
const char* UsageText();
const char* ReportName(TReport R);
/// The delimiter of the CSV input: the one given, else by the file's name.
char CsvDelimiter(const TOptions& O);

}  // namespace zymqix_stats
