// The cost of walking an open in-memory dataset with one aggregate, measured
// against the floor it is held to: a plain long-double loop over a vector of
// the same values, timed in the same run so that the ratio does not depend on
// how busy the machine is. The goal is printed beside each measurement.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "db_rt/ZYMQIXDbStats.h"
#include "vcl/data/MemDataSet.h"

namespace {

constexpr int kRows = 1000000;
constexpr double kGoalNsPerRecord = 15;
constexpr double kGoalRatio = 9;

double XOf(int I) { return 1000 + (I % 1013) * 0.005 + (I % 7) * 0.25; }

struct TData {
  vcl::TComponent Owner{nullptr};
  vcl::TDataSource* Source = nullptr;
  std::vector<double> Values;

  TData() {
    auto* Memory = new vcl::TMemDataSet(&Owner);
    Memory->GetFieldDefs()->Add("x", vcl::ftFloat);
    Memory->Open();
    Memory->DisableControls();
    Values.reserve(kRows);
    for (int I = 0; I < kRows; ++I) {
      Values.push_back(XOf(I));
      Memory->AppendRecord({Values.back()});
    }
    Memory->EnableControls();
    Source = new vcl::TDataSource(&Owner);
    Source->SetDataSet(Memory);
  }
};

/// The floor: the mean's sum as a plain loop, in the walk's long double.
double PlainMean(const std::vector<double>& Values) {
  long double Sum = 0;
  for (double V : Values) Sum += V;
  return static_cast<double>(Sum / static_cast<long double>(Values.size()));
}

template <class F>
double Seconds(F&& Run) {
  auto Start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(Run());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

/// Each iteration walks the dataset once (ZYMMean) and runs the plain loop
/// once, alternating, so both see the same machine; the counters are the
/// walk's ns per record and its ratio to the loop, each beside its goal.
void BM_InMemoryWalkOneAggregate(benchmark::State& State) {
  static TData Data;
  double Walk = 0, Plain = 0;
  for (auto _ : State) {
    Walk += Seconds([&] { return zymqix::ZYMMean(Data.Source, "x", true); });
    Plain += Seconds([&] { return PlainMean(Data.Values); });
  }
  const double Records = static_cast<double>(State.iterations()) * kRows;
  State.counters["walk_ns_per_record"] = Walk * 1e9 / Records;
  State.counters["goal_ns_per_record"] = kGoalNsPerRecord;
  State.counters["plain_loop_ns_per_record"] = Plain * 1e9 / Records;
  State.counters["walk_x_plain_loop"] = Walk / Plain;
  State.counters["goal_x_plain_loop"] = kGoalRatio;
  State.SetLabel("ZYMMean over 1,000,000 in-memory records");
}
BENCHMARK(BM_InMemoryWalkOneAggregate)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
