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
  int Missing = 0;  ///< records whose Field is null (left out when skipping)
};

/// Each fills Out's lines (the library's report, with a small p-value in
/// scientific notation) and its items (every value apart, at full precision),
/// and the count of records left out. With --missing skip the components and
/// aggregate functions leave null records out (pairwise for the regression).
void DescReport(const TReportInput& In, TReportOut& Out);
void TTestReport(const TReportInput& In, TReportOut& Out);
void VarTestReport(const TReportInput& In, TReportOut& Out);
void LinRegReport(const TReportInput& In, TReportOut& Out);
/// One line per aggregate function ("ZYMMean\t<value>"); a function that fails
/// shows its message in place of the value; a value that is no number raises
/// EConvertError, since every function would fail on it.
void AggregatesReport(const TReportInput& In, TReportOut& Out);

}  // namespace zymqix_stats
