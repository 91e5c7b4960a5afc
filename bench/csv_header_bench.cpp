// Opening a CSV file whose header names 40,000 columns (one row of values):
// the duplicate-name check and the field definitions must grow linearly with
// the header. The target is well under a second; the label shows it beside the
// measured time, and the CSV text is made once, outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "vcl/data/MemDataSet.h"

namespace {

constexpr int kColumns = 40000;

const std::string& WideCsv() {
  static const std::string Text = [] {
    std::string Header, Row;
    for (int C = 0; C < kColumns; ++C) {
      // Names sharing a prefix, so that a compare of two of them has work to do.
      if (C) {
        Header += ',';
        Row += ',';
      }
      Header += "Column_" + std::to_string(C);
      Row += std::to_string(C % 1000);
    }
    return Header + "\n" + Row + "\n";
  }();
  return Text;
}

void BM_OpenCsvWith40000Columns(benchmark::State& State) {
  const std::string& Text = WideCsv();
  double Slowest = 0;
  for (auto _ : State) {
    vcl::TMemDataSet DS(nullptr);
    const auto Start = std::chrono::steady_clock::now();
    DS.LoadFromCSVText(Text, "wide.csv");
    const std::chrono::duration<double> Took = std::chrono::steady_clock::now() - Start;
    if (Took.count() > Slowest) Slowest = Took.count();
    if (DS.GetFieldCount() != kColumns) State.SkipWithError("the header did not give every column");
    benchmark::DoNotOptimize(DS.GetFieldCount());
  }
  char Label[96];
  std::snprintf(Label, sizeof Label, "slowest open %.3f s, target well under 1 s", Slowest);
  State.SetLabel(Label);
  State.SetItemsProcessed(State.iterations() * kColumns);
}
BENCHMARK(BM_OpenCsvWith40000Columns)->Unit(benchmark::kMillisecond);

}  // namespace
