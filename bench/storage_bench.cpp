// What the datasets cost in memory and what a statistics pass over SQLite costs
// beside SQLite's own query, each printed beside its goal as a ratio measured
// in the same run:
// - bytes of heap per stored float value, in-memory and SQLite datasets (<= 16);
// - peak heap while loading a CSV file, over the heap the loaded records keep (<= 2);
// - forward-only SQLite dataset, open + ZYMMean + close, over SQLite's own
//   SELECT count(x), avg(x), sum(x*x), min(x), max(x) on the same table (<= 1.3).
// Heap is counted by this program's own operator new and SQLite's allocator.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "BenchTable.h"
#include "db_rt/ZYMQIXDbStats.h"
#include "vcl/data/MemDataSet.h"
#include "vcl/data/SQLiteDataSet.h"

// ---- heap counting: live and peak bytes of every C++ allocation in the process

namespace {
std::atomic<long long> gLive{0}, gPeak{0};

void* Counted(std::size_t N) {
  void* P = std::malloc(N ? N : 1);
  if (!P) throw std::bad_alloc();
  const long long Now = gLive += static_cast<long long>(malloc_usable_size(P));
  for (long long Peak = gPeak; Now > Peak && !gPeak.compare_exchange_weak(Peak, Now);) {
  }
  return P;
}
void Uncounted(void* P) {
  if (!P) return;
  gLive -= static_cast<long long>(malloc_usable_size(P));
  std::free(P);
}
}  // namespace

void* operator new(std::size_t N) { return Counted(N); }
void* operator new[](std::size_t N) { return Counted(N); }
void operator delete(void* P) noexcept { Uncounted(P); }
void operator delete[](void* P) noexcept { Uncounted(P); }
void operator delete(void* P, std::size_t) noexcept { Uncounted(P); }
void operator delete[](void* P, std::size_t) noexcept { Uncounted(P); }

namespace {

constexpr int kRows = 1000000;
constexpr double kGoalBytesPerValue = 16;
constexpr double kGoalCsvPeak = 2;
constexpr double kGoalOpenAggregate = 1.3;

double ValueOf(int I) { return (I % 1000) * 0.25 + I * 1e-6; }

using zymqix_bench::Check;

const std::string& DatabasePath() {
  static const std::string Path = zymqix_bench::BuildTable("zymqix_dataset_bench.db", {"x"}, kRows,
                                                          [](int I, double* V) { V[0] = ValueOf(I); });
  return Path;
}

/// Heap in use now: ours and SQLite's.
long long HeapNow() { return gLive.load() + sqlite3_memory_used(); }

// ---- memory per stored value

void BM_MemDataSetBytesPerValue(benchmark::State& State) {
  double PerValue = 0;
  for (auto _ : State) {
    const long long Before = HeapNow();
    auto DS = std::make_unique<vcl::TMemDataSet>(nullptr);
    DS->GetFieldDefs()->Add("x", vcl::ftFloat);
    DS->Open();
    DS->DisableControls();
    for (int I = 0; I < kRows; ++I) DS->AppendRecord({ValueOf(I)});
    DS->EnableControls();
    PerValue = static_cast<double>(HeapNow() - Before) / kRows;
  }
  State.counters["bytes_per_value"] = PerValue;
  State.counters["goal_bytes_per_value"] = kGoalBytesPerValue;
  State.SetLabel("TMemDataSet, 1,000,000 floats by AppendRecord");
}
BENCHMARK(BM_MemDataSetBytesPerValue)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SQLiteDataSetBytesPerValue(benchmark::State& State) {
  DatabasePath();
  double PerValue = 0;
  for (auto _ : State) {
    const long long Before = HeapNow();
    auto DS = std::make_unique<vcl::TSQLiteDataSet>(nullptr);
    DS->SetDatabaseName(DatabasePath());
    DS->SetTableName("t");
    DS->Open();
    PerValue = static_cast<double>(HeapNow() - Before) / kRows;
  }
  State.counters["bytes_per_value"] = PerValue;
  State.counters["goal_bytes_per_value"] = kGoalBytesPerValue;
  State.SetLabel("TSQLiteDataSet open on 1,000,000 floats (connection included)");
}
BENCHMARK(BM_SQLiteDataSetBytesPerValue)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- CSV loading: peak over what the loaded records keep

const std::string& CsvPath() {
  static const std::string Path = [] {
    std::string P = (std::filesystem::temp_directory_path() / "zymqix_storage_bench.csv").string();
    std::ofstream Out(P, std::ios::trunc);
    Out << "x\n";
    char Buf[64];
    for (int I = 0; I < kRows; ++I) {
      std::snprintf(Buf, sizeof Buf, "%.17g\n", ValueOf(I));
      Out << Buf;
    }
    return P;
  }();
  return Path;
}

void BM_CsvLoadPeak(benchmark::State& State) {
  CsvPath();
  double Ratio = 0, Kept = 0, Peak = 0;
  for (auto _ : State) {
    auto DS = std::make_unique<vcl::TMemDataSet>(nullptr);
    const long long Before = HeapNow();
    gPeak = gLive.load();
    DS->LoadFromCSVFile(CsvPath());
    Kept = static_cast<double>(HeapNow() - Before);
    Peak = static_cast<double>(gPeak.load() + sqlite3_memory_used() - Before);
    Ratio = Peak / Kept;
  }
  State.counters["kept_bytes_per_value"] = Kept / kRows;
  State.counters["peak_bytes_per_value"] = Peak / kRows;
  State.counters["peak_x_kept"] = Ratio;
  State.counters["goal_peak_x_kept"] = kGoalCsvPeak;
  State.SetLabel("LoadFromCSVFile, 1,000,000 floats");
}
BENCHMARK(BM_CsvLoadPeak)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- open + one aggregate + close on a forward-only SQLite dataset

template <class F>
double Seconds(F&& Run) {
  auto Start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(Run());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

double SQLiteOwnAggregate() {
  sqlite3* DB = nullptr;
  Check(sqlite3_open_v2(DatabasePath().c_str(), &DB, SQLITE_OPEN_READONLY, nullptr), DB);
  sqlite3_stmt* S = nullptr;
  Check(sqlite3_prepare_v2(DB, "SELECT count(x), avg(x), sum(x*x), min(x), max(x) FROM t", -1, &S, nullptr), DB);
  Check(sqlite3_step(S), DB);
  double R = 0;
  for (int C = 0; C < 5; ++C) R += sqlite3_column_double(S, C);
  sqlite3_finalize(S);
  sqlite3_close(DB);
  return R;
}

double OpenMeanClose() {
  vcl::TComponent Owner(nullptr);
  auto* DS = new vcl::TSQLiteDataSet(&Owner);
  DS->SetDatabaseName(DatabasePath());
  DS->SetTableName("t");
  DS->SetUniDirectional(true);
  DS->Open();
  auto* Source = new vcl::TDataSource(&Owner);
  Source->SetDataSet(DS);
  const double Mean = zymqix::ZYMMean(Source, "x", true);
  DS->Close();
  return Mean;
}

void BM_SQLiteOpenAggregateClose(benchmark::State& State) {
  DatabasePath();
  double Ours = 0, Theirs = 0;
  for (auto _ : State) {
    Ours += Seconds(OpenMeanClose);
    Theirs += Seconds(SQLiteOwnAggregate);
  }
  const double Runs = static_cast<double>(State.iterations());
  State.counters["ours_ms"] = Ours * 1e3 / Runs;
  State.counters["sqlite_ms"] = Theirs * 1e3 / Runs;
  State.counters["ours_x_sqlite"] = Ours / Theirs;
  State.counters["goal_x_sqlite"] = kGoalOpenAggregate;
  State.SetLabel("forward-only TSQLiteDataSet: open, ZYMMean, close");
}
BENCHMARK(BM_SQLiteOpenAggregateClose)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
