// The aggregate functions and the statistics components over a forward-only
// SQLite dataset give exactly what they give over the same table read whole.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "db_rt/ZYMQIXDbDescStats.h"
#include "db_rt/ZYMQIXDbLinReg.h"
#include "db_rt/ZYMQIXDbStats.h"
#include "vcl/data/SQLiteDataSet.h"

namespace {

// Each test writes 2000 rows to its own SQLite file and opens it twice. Buffered reads the table
// normally and Stream is unidirectional, and each has its own data source.
class TForwardOnlyStats : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The file is named after the test and lives in gtest's temporary directory; it is removed
    // first so that rows from an earlier run are not added to.
    Path = (std::filesystem::path(::testing::TempDir()) / (std::string(Info->name()) + ".db")).string();
    std::filesystem::remove(Path);
    auto* Setup = Make(false);
    // Values far from zero with a small spread, so that a walk that lost or
    // repeated a record, or read one twice, would change the digits.
    std::string Sql = "CREATE TABLE t (x REAL, y REAL); BEGIN;";
    for (int I = 0; I < 2000; ++I) {
      // For I = 100: X = 1e6 + 3 × 0.125 + 0.01 = 1000000.385, and Y = 2X - 3 + 9 × 0.01.
      const double X = 1e6 + (I % 97) * 0.125 + I * 1e-4;
      Sql += "INSERT INTO t VALUES (" + std::to_string(X) + ", " + std::to_string(2 * X - 3 + (I % 13) * 0.01) + ");";
    }
    // All the inserts run inside the one transaction opened by BEGIN in the same script.
    Setup->ExecSQL(Sql + "COMMIT;");
    // The writer is freed before the two readers are made.
    delete Setup;
    Buffered = Make(false);
    Stream = Make(true);
    BufferedSource = new vcl::TDataSource(&Owner);
    BufferedSource->SetDataSet(Buffered);
    StreamSource = new vcl::TDataSource(&Owner);
    StreamSource->SetDataSet(Stream);
  }

  vcl::TSQLiteDataSet* Make(bool ForwardOnly) {
    auto* DS = new vcl::TSQLiteDataSet(&Owner);
    DS->SetDatabaseName(Path);
    DS->SetCreateIfMissing(true);
    if (ForwardOnly) DS->SetUniDirectional(true);
    return DS;
  }
  void OpenBoth() {
    for (auto* DS : {Buffered, Stream}) {
      DS->SetTableName("t");
      DS->Open();
    }
  }

  // Owner owns every dataset and source made after SetUp's writer, so they are freed with the
  // fixture.
  vcl::TComponent Owner{nullptr};
  std::string Path;
  vcl::TSQLiteDataSet *Buffered = nullptr, *Stream = nullptr;
  vcl::TDataSource *BufferedSource = nullptr, *StreamSource = nullptr;
};

TEST_F(TForwardOnlyStats, AggregatesAgreeToTheBitAndCanBeRunAgain) {
  OpenBoth();
  using namespace zymqix;
  // Each entry fixes its field and parameters and keeps the position; the buffered result is the
  // reference.
  const std::pair<const char*, std::function<double(vcl::TDataSource*)>> Functions[] = {
      {"ZYMMean", [](auto* S) { return ZYMMean(S, "x", true); }},
      {"GeometricMean", [](auto* S) { return GeometricMean(S, "x", true); }},
      {"SampleVariance", [](auto* S) { return SampleVariance(S, "x", true); }},
      {"MeanDeviation", [](auto* S) { return MeanDeviation(S, "y", 2e6, true); }},
      {"GetSampleSkew", [](auto* S) { return GetSampleSkew(S, "x", 1e6 + 6, 28.0, true); }},
  };
  for (const auto& [Name, Fn] : Functions) {
    const double Want = Fn(BufferedSource);
    // The stream must match bit for bit and end at Eof. Run again from there, it must give the
    // same result.
    EXPECT_EQ(Fn(StreamSource), Want) << Name;
    EXPECT_TRUE(Stream->Eof()) << Name << ": a forward-only walk ends at the end";
    EXPECT_EQ(Fn(StreamSource), Want) << Name << ", run again";
  }
}

TEST_F(TForwardOnlyStats, ComponentsAgreeToTheBit) {
  OpenBoth();
  zymqix::TZYMDBDescStats DescA(nullptr), DescB(nullptr);
  DescA.SetDataSource(BufferedSource);
  DescB.SetDataSource(StreamSource);
  for (auto* D : {&DescA, &DescB}) {
    D->SetDataField("x");
    D->RefreshStats();
  }
  // DescStats and LinReg over both datasets must agree exactly; the regression must also read all
  // 2000 pairs.
  EXPECT_EQ(DescB.GetSortedValues(), DescA.GetSortedValues());
  EXPECT_EQ(DescB.GetMean(), DescA.GetMean());
  EXPECT_EQ(DescB.GetMedian(), DescA.GetMedian());
  EXPECT_EQ(DescB.GetStdDev(), DescA.GetStdDev());
  EXPECT_EQ(DescB.GetKurtosis(), DescA.GetKurtosis());

  zymqix::TZYMDbLinReg RegA(nullptr), RegB(nullptr);
  RegA.SetDataSource(BufferedSource);
  RegB.SetDataSource(StreamSource);
  for (auto* R : {&RegA, &RegB}) {
    R->SetDataFieldX("x");
    R->SetDataFieldY("y");
    R->RefreshStats();
  }
  EXPECT_EQ(RegB.GetNoOfValues(), 2000);
  EXPECT_EQ(RegB.GetSlope(), RegA.GetSlope());
  EXPECT_EQ(RegB.GetIntercept(), RegA.GetIntercept());
  EXPECT_EQ(RegB.GetSSE(), RegA.GetSSE());
  EXPECT_EQ(RegB.GetCoeffCor(), RegA.GetCoeffCor());
}

}  // namespace
