// Dataset statistics over a million records: every aggregate function and the
// RefreshStats of every statistics component, on a SQLite table and on an
// in-memory dataset, beside SQLite's own SELECT avg(x), sum(x*x) over the same
// table in the same run; and the peak resident memory of zymqix-stats on that
// table (the peak_MiB counter), with and without the components' copies.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchTable.h"
#include "db_rt/ZYMQIXDbDescStats.h"
#include "db_rt/ZYMQIXDbHypAnal.h"
#include "db_rt/ZYMQIXDbLinReg.h"
#include "db_rt/ZYMQIXDbStats.h"
#include "vcl/data/MemDataSet.h"
#include "vcl/data/SQLiteDataSet.h"

namespace {

constexpr int kRows = 1000000;

// Measurements around 1000 with a spread of a few units; y follows x with noise.
double XOf(int I) { return 1000 + (I % 1013) * 0.005 + (I % 7) * 0.25; }
double YOf(int I) { return 3 + 0.5 * XOf(I) + ((I * 7919LL) % 101 - 50) * 0.001; }

using zymqix_bench::Check;

/// Table t(x REAL, y REAL) with kRows rows, built once and reused between runs.
const std::string& DatabasePath() {
  static const std::string Path = zymqix_bench::BuildTable("zymqix_stats_bench.db", {"x", "y"}, kRows,
                                                          [](int I, double* V) {
                                                            V[0] = XOf(I);
                                                            V[1] = YOf(I);
                                                          });
  return Path;
}

/// A dataset of each kind with a data source on it, made once for the whole run.
struct TSources {
  vcl::TComponent Owner{nullptr};
  vcl::TDataSource* SQLite = nullptr;
  vcl::TDataSource* Mem = nullptr;

  TSources() {
    auto* Table = new vcl::TSQLiteDataSet(&Owner);
    Table->SetDatabaseName(DatabasePath());
    Table->SetTableName("t");
    Table->Open();
    SQLite = new vcl::TDataSource(&Owner);
    SQLite->SetDataSet(Table);

    auto* Memory = new vcl::TMemDataSet(&Owner);
    Memory->GetFieldDefs()->Add("x", vcl::ftFloat);
    Memory->GetFieldDefs()->Add("y", vcl::ftFloat);
    Memory->Open();
    Memory->DisableControls();
    for (int I = 0; I < kRows; ++I) Memory->AppendRecord({XOf(I), YOf(I)});
    Memory->EnableControls();
    Mem = new vcl::TDataSource(&Owner);
    Mem->SetDataSet(Memory);
  }
};

TSources& Sources() {
  static TSources S;
  return S;
}

vcl::TDataSource* SourceOf(const benchmark::State& State) {
  return State.range(0) == 0 ? Sources().SQLite : Sources().Mem;
}

void Label(benchmark::State& State) {
  State.SetLabel(State.range(0) == 0 ? "SQLite table" : "in-memory dataset");
  State.SetItemsProcessed(State.iterations() * kRows);
}

// ---- SQLite's own aggregate over the same table

void BM_SQLiteSelectAvgSumSq(benchmark::State& State) {
  sqlite3* DB = nullptr;
  Check(sqlite3_open_v2(DatabasePath().c_str(), &DB, SQLITE_OPEN_READONLY, nullptr), DB);
  sqlite3_stmt* S = nullptr;
  Check(sqlite3_prepare_v2(DB, "SELECT avg(x), sum(x*x) FROM t", -1, &S, nullptr), DB);
  for (auto _ : State) {
    Check(sqlite3_step(S), DB);
    benchmark::DoNotOptimize(sqlite3_column_double(S, 0) + sqlite3_column_double(S, 1));
    sqlite3_reset(S);
  }
  sqlite3_finalize(S);
  sqlite3_close(DB);
  State.SetLabel("SQLite's own SELECT");
  State.SetItemsProcessed(State.iterations() * kRows);
}
BENCHMARK(BM_SQLiteSelectAvgSumSq)->Unit(benchmark::kMillisecond);

// ---- the aggregate functions

using TAggregate = std::function<double(vcl::TDataSource*)>;

void RunAggregate(benchmark::State& State, const TAggregate& Fn) {
  vcl::TDataSource* Source = SourceOf(State);
  for (auto _ : State) benchmark::DoNotOptimize(Fn(Source));
  Label(State);
}

// Arg 0: the SQLite table; arg 1: the in-memory dataset.
#define ZYM_AGGREGATE(Name, ...)                                        \
  void BM_##Name(benchmark::State& State) {                             \
    RunAggregate(State, [](vcl::TDataSource* S) { return __VA_ARGS__; }); \
  }                                                                     \
  BENCHMARK(BM_##Name)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)

namespace z = zymqix;

ZYM_AGGREGATE(ZYMMean, z::ZYMMean(S, "x", true));
ZYM_AGGREGATE(GeometricMean, z::GeometricMean(S, "x", true));
ZYM_AGGREGATE(HarmonicMean, z::HarmonicMean(S, "x", true));
ZYM_AGGREGATE(RootMeanSquare, z::RootMeanSquare(S, "x", true));
ZYM_AGGREGATE(MeanDeviation, z::MeanDeviation(S, "x", 1002.5, true));
ZYM_AGGREGATE(SampleVariance, z::SampleVariance(S, "x", true));
ZYM_AGGREGATE(PopulationVariance, z::PopulationVariance(S, "x", true));
ZYM_AGGREGATE(SampleStdDev, z::SampleStdDev(S, "x", true));
ZYM_AGGREGATE(PopulationStdDev, z::PopulationStdDev(S, "x", true));
ZYM_AGGREGATE(SampleVarianceAndMean, [&] {
  double V = 0, M = 0;
  z::SampleVarianceAndMean(S, "x", V, M, true);
  return V + M;
}());
ZYM_AGGREGATE(PopulationVarianceAndMean, [&] {
  double V = 0, M = 0;
  z::PopulationVarianceAndMean(S, "x", V, M, true);
  return V + M;
}());
ZYM_AGGREGATE(SampleStdDevAndMean, [&] {
  double V = 0, M = 0;
  z::SampleStdDevAndMean(S, "x", V, M, true);
  return V + M;
}());
ZYM_AGGREGATE(PopulationStdDevAndMean, [&] {
  double V = 0, M = 0;
  z::PopulationStdDevAndMean(S, "x", V, M, true);
  return V + M;
}());
ZYM_AGGREGATE(GetSampleKurtosis, z::GetSampleKurtosis(S, "x", 1002.5, 1.0, true));
ZYM_AGGREGATE(GetSampleSkew, z::GetSampleSkew(S, "x", 1002.5, 1.0, true));
ZYM_AGGREGATE(GetPopulationKurtosis, z::GetPopulationKurtosis(S, "x", 1002.5, 1.0, true));
ZYM_AGGREGATE(GetPopulationSkew, z::GetPopulationSkew(S, "x", 1002.5, 1.0, true));

// ---- RefreshStats of the components (copy, then compute)

/// Heap bytes in use, from the allocator's own accounting.
double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

/// Besides the time, held_B_per_record: the heap the component keeps for its
/// copies after computing, per record.
template <class C>
void RunComponent(benchmark::State& State, const std::function<void(C&)>& Bind) {
  vcl::TDataSource* Source = SourceOf(State);
  double Before = HeapInUse();
  C Component(nullptr);
  Component.SetDataSource(Source);
  Bind(Component);
  for (auto _ : State) Component.RefreshStats();
  State.counters["held_B_per_record"] = (HeapInUse() - Before) / kRows;
  Label(State);
}

void BM_DescStatsRefreshStats(benchmark::State& State) {
  RunComponent<z::TZYMDBDescStats>(State, [](auto& C) { C.SetDataField("x"); });
}
BENCHMARK(BM_DescStatsRefreshStats)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HypMeanRefreshStats(benchmark::State& State) {
  RunComponent<z::TZYMDBHypMean>(State, [](auto& C) {
    C.SetDataField("x");
    C.SetMeanPop(1002.5L);
  });
}
BENCHMARK(BM_HypMeanRefreshStats)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HypVarRefreshStats(benchmark::State& State) {
  RunComponent<z::TZYMDBHypVar>(State, [](auto& C) { C.SetDataField("x"); });
}
BENCHMARK(BM_HypVarRefreshStats)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LinRegRefreshStats(benchmark::State& State) {
  RunComponent<z::TZYMDbLinReg>(State, [](auto& C) {
    C.SetDataFieldX("x");
    C.SetDataFieldY("y");
  });
}
BENCHMARK(BM_LinRegRefreshStats)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- peak memory of the program on the table

/// Runs zymqix-stats (beside this benchmark's folder) on the table with the
/// given reports; answers the child's peak resident memory in MiB.
double PeakMiBOfProgram(const std::vector<std::string>& Reports) {
  namespace fs = std::filesystem;
  fs::path Program = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" / "zymqix-stats";
  if (!fs::exists(Program)) throw std::runtime_error("build zymqix-stats first: " + Program.string());
  std::vector<std::string> Args{Program.string(), "--db", DatabasePath(), "--table", "t", "--field", "x"};
  Args.insert(Args.end(), Reports.begin(), Reports.end());
  pid_t Pid = fork();
  if (Pid == 0) {
    std::vector<char*> Argv;
    for (auto& A : Args) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    if (!freopen("/dev/null", "w", stdout)) _exit(127);
    execv(Argv[0], Argv.data());
    _exit(127);
  }
  int Status = 0;
  struct rusage Usage {};
  if (Pid < 0 || wait4(Pid, &Status, 0, &Usage) != Pid) throw std::runtime_error("cannot run zymqix-stats");
  if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) throw std::runtime_error("zymqix-stats failed");
  return static_cast<double>(Usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void RunProgram(benchmark::State& State, const std::vector<std::string>& Reports, const char* What) {
  double Peak = 0;
  try {
    for (auto _ : State) Peak = PeakMiBOfProgram(Reports);
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
    return;
  }
  State.counters["peak_MiB"] = Peak;
  State.SetLabel(What);
}

/// The aggregate functions copy nothing: the peak is the dataset's own.
void BM_ZymqixStatsAggregates(benchmark::State& State) {
  RunProgram(State, {"aggregates"}, "zymqix-stats aggregates (no copies)");
}
BENCHMARK(BM_ZymqixStatsAggregates)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Descriptive statistics hold the values and a sorted copy: two extended values a record.
void BM_ZymqixStatsDesc(benchmark::State& State) {
  RunProgram(State, {"desc"}, "zymqix-stats desc (values + sorted copy)");
}
BENCHMARK(BM_ZymqixStatsDesc)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ZymqixStatsEveryReport(benchmark::State& State) {
  RunProgram(State, {"desc", "ttest", "vartest", "aggregates"}, "zymqix-stats desc ttest vartest aggregates");
}
BENCHMARK(BM_ZymqixStatsEveryReport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
