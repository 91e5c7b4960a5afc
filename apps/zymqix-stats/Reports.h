// The five reports of zymqix-stats, each run through the library's components
// or aggregate functions over one data source.
#pragma once

#include <string>
#include <vector>

#include "Options.h"
#include "Output.h"
#include "vcl/data/DB.h"

namespace zymqix_stats {

struct TReportInput {
  vcl::TDataSource* Source = nullptr;
  std::string Field, YField;
  const TOptions* Options = nullptr;
  TProgress* Progress = nullptr;
};

std::vector<std::string> DescReport(const TReportInput& In);
std::vector<std::string> TTestReport(const TReportInput& In);
std::vector<std::string> VarTestReport(const TReportInput& In);
std::vector<std::string> LinRegReport(const TReportInput& In);
/// One line per aggregate function ("ZYMMean\t<value>"); a function that fails
/// shows its message in place of the value; a value that is no number raises
/// EConvertError, since every function would fail on it.
std::vector<std::string> AggregatesReport(const TReportInput& In);

}  // namespace zymqix_stats
