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

struct TOptions {
  bool Help = false;
  bool Version = false;
  bool UseDefault = false;  ///< no arguments: every report on the bundled reference data
  std::string DbFile, Table, CsvFile;
  std::string Field, YField;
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
};

/// Parses the arguments after the program name; raises EUsage.
TOptions ParseOptions(const std::vector<std::string>& Args);
const char* UsageText();
const char* ReportName(TReport R);

}  // namespace zymqix_stats
