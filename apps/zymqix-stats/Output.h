// Printing reports as text (aligned for a terminal, or exact lines with --raw),
// TSV or JSON, and the progress of long loads and walks on stderr.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "Options.h"
#include "vcl/data/DB.h"

namespace zymqix_stats {

/// One value of a report, for tsv and json: a number at full precision, a
/// count, a yes/no, a text (a reason in place of a value), or no value at all
/// (a statistic the data do not define, such as the mode of distinct values).
struct TItem {
  std::string Key;
  std::variant<std::monostate, double, int64_t, bool, std::string> Value;
};

/// A report as each format needs it: the library's text lines for text, the
/// values one by one for tsv and json.
struct TReportOut {
  TReport Kind = TReport::Desc;
  std::string Title;
  std::string Source;  ///< the table, the file's name or "stdin"
  std::string Field, YField;
  int LeftOut = 0;  ///< records left out for a missing value
  std::vector<std::string> Lines;  ///< label, tab, value; lines without a tab are messages
  std::vector<TItem> Items;
};

class TPrinter {
public:
  virtual ~TPrinter() = default;
  /// Prints one report as soon as it is complete (json waits for Finish).
  virtual void Report(const TReportOut& R) = 0;
  /// After the last report of a successful run.
  virtual void Finish() {}
};

std::unique_ptr<TPrinter> MakePrinter(const TOptions& O);

/// The shortest text that reads back as the same double ("0.1", "8.9e-26").
std::string ShortestText(double V);
/// Text of a p-value with Decimals decimals; one too small to show there is
/// written in scientific notation ("8.9E-26") rather than as 0.
std::string PValueText(long double P, int Decimals);

/// Follows a data source and, once a walk has run for more than a second,
/// shows on stderr how many records it has visited (only when stderr is a
/// terminal).
class TProgress : public vcl::TDataLink {
public:
  explicit TProgress(vcl::TDataSource* Source);
  ~TProgress() override;
  /// Starts watching a walk over about Total records.
  void Begin(const std::string& What, int Total);
  /// Ends the walk and clears the progress line, if one was shown.
  void End();

protected:
  void DataSetChanged() override { Tick(); }
  void DataSetScrolled(int) override { Tick(); }
  void RecordChanged(vcl::TField*) override {}

private:
  void Tick();

  bool FTerminal;
  std::string FWhat;
  int FTotal = 0;
  long FCount = 0;
  bool FActive = false;
  bool FShown = false;
  std::chrono::steady_clock::time_point FStart, FLastShown;
};

/// While it lives, a load that takes more than a second shows on stderr what
/// is loading and for how long (only when stderr is a terminal). Loading gives
/// no count of its own, so a second thread that touches nothing but stderr and
/// a flag writes the line; the line is cleared when the load ends either way.
class TLoadProgress {
public:
  explicit TLoadProgress(const std::string& What);
  ~TLoadProgress();
  TLoadProgress(const TLoadProgress&) = delete;
  TLoadProgress& operator=(const TLoadProgress&) = delete;

private:
  std::mutex FMutex;
  std::condition_variable FWake;
  bool FDone = false;
  std::thread FThread;
};

/// Runs Fn between Progress.Begin and Progress.End, ending it on every path.
template <class F>
auto WithProgress(TProgress& Progress, const std::string& What, int Total, F Fn) {
  struct TEnd {
    TProgress& P;
    ~TEnd() { P.End(); }
  } End{Progress};
  Progress.Begin(What, Total);
  return Fn();
}

}  // namespace zymqix_stats
