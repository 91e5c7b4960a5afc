// Printing reports: exact lines (--raw) or aligned for a terminal, and the
// progress of long walks on stderr.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "vcl/data/DB.h"

namespace zymqix_stats {

class TPrinter {
public:
  explicit TPrinter(bool Raw) : FRaw(Raw) {}
  /// One report: a title (shown only when aligned) and its lines of a label, a
  /// tab and a value; lines without a tab are printed as they are.
  void Report(const std::string& Title, const std::vector<std::string>& Lines);

private:
  bool FRaw;
  bool FFirst = true;
};

/// Follows a data source and, once a walk has run for more than a second,
/// shows on stderr how many records it has visited.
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

  std::string FWhat;
  int FTotal = 0;
  long FCount = 0;
  bool FActive = false;
  bool FShown = false;
  std::chrono::steady_clock::time_point FStart, FLastShown;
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
