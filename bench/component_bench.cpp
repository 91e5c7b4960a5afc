// The statistics components beside the least work that gives their numbers,
// timed in the same run on the same values of an in-memory dataset, each ratio
// printed beside its goal:
// - TZYMDBDescStats.RefreshStats over a copy + sort + one pass of moments (<= 1.5);
// - TZYMDbLinReg.RefreshStats over one pass of its five sums (<= 4).
// The floors get their values from vectors, so the ratios include the walk.
// Growth: the walk and the descriptive statistics at 10k, 100k, 1M and 10M
// records, per record and per n log2 n, which stay level when the cost grows
// linearly (n log n for the sort).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "db_rt/ZYMQIXDbDescStats.h"
#include "db_rt/ZYMQIXDbLinReg.h"
#include "db_rt/ZYMQIXDbStats.h"
#include "vcl/data/MemDataSet.h"

namespace {

constexpr int kRows = 1000000;
constexpr double kGoalDesc = 1.5;
constexpr double kGoalLinReg = 4;

double XOf(int I) { return 1000 + (I % 1013) * 0.005 + (I % 7) * 0.25; }
double YOf(int I) { return 3 * XOf(I) - 7 + (I % 11) * 0.01; }

struct TData {
  vcl::TComponent Owner{nullptr};
  vcl::TDataSource* Source = nullptr;
  std::vector<double> X, Y;

  TData() {
    auto* Memory = new vcl::TMemDataSet(&Owner);
    Memory->GetFieldDefs()->Add("x", vcl::ftFloat);
    Memory->GetFieldDefs()->Add("y", vcl::ftFloat);
    Memory->Open();
    Memory->DisableControls();
    for (int I = 0; I < kRows; ++I) {
      X.push_back(XOf(I));
      Y.push_back(YOf(I));
      Memory->AppendRecord({X.back(), Y.back()});
    }
    Memory->EnableControls();
    Source = new vcl::TDataSource(&Owner);
    Source->SetDataSet(Memory);
  }
};

TData& Data() {
  static TData D;
  return D;
}

template <class F>
double Seconds(F&& Run) {
  auto Start = std::chrono::steady_clock::now();
  Run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

/// The floor of the descriptive statistics: copy the values, sort the copy,
/// and sum the powers of the deviations in one pass.
long double CopySortMoments(const std::vector<double>& Values) {
  std::vector<double> Copy(Values);
  std::sort(Copy.begin(), Copy.end());
  long double S1 = 0, S2 = 0, S3 = 0, S4 = 0;
  const long double Origin = Copy.front();
  for (double V : Copy) {
    const long double D = V - Origin, D2 = D * D;
    S1 += D;
    S2 += D2;
    S3 += D2 * D;
    S4 += D2 * D2;
  }
  return S1 + S2 + S3 + S4 + Copy[Copy.size() / 2];
}

/// The floor of the regression: one pass of x, y, x*x, y*y and x*y.
long double FiveSums(const std::vector<double>& X, const std::vector<double>& Y) {
  long double Sx = 0, Sy = 0, Sxx = 0, Syy = 0, Sxy = 0;
  for (size_t I = 0; I < X.size(); ++I) {
    const long double A = X[I], B = Y[I];
    Sx += A;
    Sy += B;
    Sxx += A * A;
    Syy += B * B;
    Sxy += A * B;
  }
  return Sx + Sy + Sxx + Syy + Sxy;
}

void BM_DescStatsOverCopySortMoments(benchmark::State& State) {
  TData& D = Data();
  zymqix::TZYMDBDescStats Stats(nullptr);
  Stats.SetDataSource(D.Source);
  Stats.SetDataField("x");
  double Ours = 0, Floor = 0;
  for (auto _ : State) {
    Ours += Seconds([&] { Stats.RefreshStats(); });
    Floor += Seconds([&] { benchmark::DoNotOptimize(CopySortMoments(D.X)); });
  }
  State.counters["ours_ms"] = Ours * 1e3 / static_cast<double>(State.iterations());
  State.counters["floor_ms"] = Floor * 1e3 / static_cast<double>(State.iterations());
  State.counters["ours_x_floor"] = Ours / Floor;
  State.counters["goal_x_floor"] = kGoalDesc;
  State.SetLabel("TZYMDBDescStats.RefreshStats, 1,000,000 records");
}
BENCHMARK(BM_DescStatsOverCopySortMoments)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LinRegOverFiveSums(benchmark::State& State) {
  TData& D = Data();
  zymqix::TZYMDbLinReg Reg(nullptr);
  Reg.SetDataSource(D.Source);
  Reg.SetDataFieldX("x");
  Reg.SetDataFieldY("y");
  double Ours = 0, Floor = 0;
  for (auto _ : State) {
    Ours += Seconds([&] { Reg.RefreshStats(); });
    Floor += Seconds([&] { benchmark::DoNotOptimize(FiveSums(D.X, D.Y)); });
  }
  State.counters["ours_ms"] = Ours * 1e3 / static_cast<double>(State.iterations());
  State.counters["floor_ms"] = Floor * 1e3 / static_cast<double>(State.iterations());
  State.counters["ours_x_floor"] = Ours / Floor;
  State.counters["goal_x_floor"] = kGoalLinReg;
  State.SetLabel("TZYMDbLinReg.RefreshStats, 1,000,000 pairs");
}
BENCHMARK(BM_LinRegOverFiveSums)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- growth with the number of records

/// An in-memory dataset of N records of one float field, made once per size.
vcl::TDataSource* SourceOfSize(int N) {
  static vcl::TComponent Owner(nullptr);
  static std::map<int, vcl::TDataSource*> Made;
  if (auto It = Made.find(N); It != Made.end()) return It->second;
  auto* Memory = new vcl::TMemDataSet(&Owner);
  Memory->GetFieldDefs()->Add("x", vcl::ftFloat);
  Memory->Open();
  Memory->DisableControls();
  // Values in no order, so the sort does real work at every size.
  for (int I = 0; I < N; ++I) Memory->AppendRecord({XOf(static_cast<int>((I * 2654435761u) % 1000003u))});
  Memory->EnableControls();
  auto* Source = new vcl::TDataSource(&Owner);
  Source->SetDataSet(Memory);
  return Made[N] = Source;
}

void BM_WalkGrowth(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  vcl::TDataSource* Source = SourceOfSize(N);
  for (auto _ : State) benchmark::DoNotOptimize(zymqix::ZYMMean(Source, "x", true));
  State.counters["ns_per_record"] =
      benchmark::Counter(static_cast<double>(N) * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
  State.SetLabel("ZYMMean; ns_per_record level = linear");
}
BENCHMARK(BM_WalkGrowth)->Arg(10000)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_DescStatsGrowth(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  zymqix::TZYMDBDescStats Stats(nullptr);
  Stats.SetDataSource(SourceOfSize(N));
  Stats.SetDataField("x");
  for (auto _ : State) Stats.RefreshStats();
  State.counters["ns_per_n_log2_n"] = benchmark::Counter(
      static_cast<double>(N) * std::log2(static_cast<double>(N)) * 1e-9,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  State.SetLabel("TZYMDBDescStats.RefreshStats; ns_per_n_log2_n level = n log n");
}
BENCHMARK(BM_DescStatsGrowth)->Arg(10000)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

}  // namespace
