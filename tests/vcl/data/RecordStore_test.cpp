// The compact record store must hand back exactly what was put in, whatever
// mix of kinds, nulls, long strings, inserts and deletes a dataset puts it
// through; a plain vector of rows is the reference it is checked against.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "vcl/data/RecordStore.h"

using namespace vcl;

namespace {

struct TModelRow {
  std::vector<TFieldData> Values;
  int64_t Id;
  uint64_t Key;
};

void ExpectSame(const TRecordStore& Store, const std::vector<TModelRow>& Model, const std::string& Step) {
  ASSERT_EQ(Store.RowCount(), Model.size()) << Step;
  TFieldData Reused = std::string("a buffer to be overwritten");
  for (size_t R = 0; R < Model.size(); ++R) {
    ASSERT_EQ(Store.RowId(R), Model[R].Id) << Step << ", row " << R;
    ASSERT_EQ(Store.Key(R), Model[R].Key) << Step << ", row " << R;
    ASSERT_EQ(Store.FindKey(Model[R].Key, 0), R) << Step << ", row " << R;
    for (size_t F = 0; F < Model[R].Values.size(); ++F) {
      const TFieldData& Want = Model[R].Values[F];
      Store.Get(R, F, Reused);
      ASSERT_EQ(Reused.index(), Want.index()) << Step << ", row " << R << ", field " << F;
      if (auto D = std::get_if<double>(&Want)) {
        // Bit for bit: -0.0 stays negative, a NaN stays a NaN.
        ASSERT_EQ(std::signbit(std::get<double>(Reused)), std::signbit(*D));
        if (std::isnan(*D)) ASSERT_TRUE(std::isnan(std::get<double>(Reused)));
        else ASSERT_EQ(std::get<double>(Reused), *D);
      } else {
        ASSERT_EQ(Reused, Want) << Step << ", row " << R << ", field " << F;
      }
      ASSERT_EQ(Store.IsNull(R, F), Want.index() == 0);
    }
  }
}

TFieldData RandomValue(std::mt19937_64& Rng, size_t Field) {
  // Field 0 is all doubles or null, field 1 mostly integers with the odd
  // string (the mixed kinds of an untyped SQLite column), field 2 strings of
  // every length, including ones whose length takes several bytes to write.
  const unsigned Pick = static_cast<unsigned>(Rng() % 10);
  if (Pick == 0) return std::monostate();
  switch (Field) {
    case 0: {
      static const double Specials[] = {0.0, -0.0, std::numeric_limits<double>::infinity(),
                                        std::numeric_limits<double>::quiet_NaN(), 1e-310, -1.5e308};
      if (Pick == 1) return Specials[Rng() % 6];
      return std::ldexp(static_cast<double>(Rng() % 1000000) - 500000.0, static_cast<int>(Rng() % 40) - 20);
    }
    case 1:
      if (Pick == 1) return std::string("text ") + std::to_string(Rng() % 100);
      if (Pick == 2) return std::numeric_limits<int64_t>::min();
      return static_cast<int64_t>(Rng()) >> (Rng() % 63);
    default: {
      static const size_t Lengths[] = {0, 1, 15, 16, 127, 128, 300, 20000};
      const size_t N = Lengths[Rng() % 8];
      return std::string(N, static_cast<char>('a' + Rng() % 26));
    }
  }
}

TEST(RecordStoreTest, MatchesAPlainVectorOfRowsThroughEveryKindOfChange) {
  for (uint64_t Seed : {1u, 2u, 3u}) {
    std::mt19937_64 Rng(Seed);
    TRecordStore Store;
    Store.Reset(3);
    std::vector<TModelRow> Model;
    uint64_t NextKey = 1;
    int64_t NextId = 1;
    for (int Step = 0; Step < 3000; ++Step) {
      const unsigned Op = static_cast<unsigned>(Rng() % 100);
      const std::string Where = "seed " + std::to_string(Seed) + ", step " + std::to_string(Step);
      if (Op < 45 || Model.empty()) {
        // Appended rows: ids mostly a run, sometimes a gap or a far-away value.
        int64_t Id = NextId++;
        if (Rng() % 50 == 0) Id = (Rng() % 2) ? std::numeric_limits<int64_t>::max() - static_cast<int64_t>(Step)
                                             : -static_cast<int64_t>(Rng() % 5000000000ull);
        const size_t R = Store.AppendRow(Id, NextKey);
        TModelRow Row{std::vector<TFieldData>(3), Id, NextKey++};
        for (size_t F = 0; F < 3; ++F) {
          if (Rng() % 2) {
            Row.Values[F] = RandomValue(Rng, F);
            Store.Set(R, F, Row.Values[F]);
          }
        }
        Model.push_back(std::move(Row));
      } else if (Op < 75) {
        const size_t R = Rng() % Model.size(), F = Rng() % 3;
        Model[R].Values[F] = RandomValue(Rng, F);
        Store.Set(R, F, Model[R].Values[F]);
      } else if (Op < 85) {
        const size_t Pos = Rng() % (Model.size() + 1);
        TModelRow Row{{RandomValue(Rng, 0), RandomValue(Rng, 1), RandomValue(Rng, 2)}, NextId++, NextKey++};
        std::vector<TFieldData> Values = Row.Values;
        Store.InsertRow(Pos, Values, Row.Id, Row.Key);
        Model.insert(Model.begin() + static_cast<std::ptrdiff_t>(Pos), std::move(Row));
      } else if (Op < 95) {
        const size_t R = Rng() % Model.size();
        Store.EraseRow(R);
        Model.erase(Model.begin() + static_cast<std::ptrdiff_t>(R));
      } else {
        const size_t R = Rng() % Model.size();
        std::vector<TFieldData> Values{RandomValue(Rng, 0), RandomValue(Rng, 1), RandomValue(Rng, 2)};
        Model[R].Values = Values;
        Store.SetRow(R, Values);
        Model[R].Id = static_cast<int64_t>(Rng());
        Store.SetRowId(R, Model[R].Id);
      }
      if (Step % 250 == 0 || Step == 2999) ExpectSame(Store, Model, Where);
    }
  }
}

TEST(RecordStoreTest, RowIdsKeepTheirValuesAcrossEveryWidth) {
  // A run, then 32-bit offsets either side of the base, then values only 64
  // bits hold; each change keeps every earlier id.
  struct TCase {
    std::vector<int64_t> Ids;
  };
  const int64_t Min = std::numeric_limits<int64_t>::min(), Max = std::numeric_limits<int64_t>::max();
  const TCase Cases[] = {
      {{5, 6, 7, 8}},
      {{5, 6, 100, 7}},
      {{0, -2147483648LL, 2147483647LL}},
      {{0, 2147483648LL}},
      {{Max, Min, 0, Max - 1}},
      {{Min, Min + 1, Max}},
      {{-1, 0, 1, 2, -3}},
  };
  for (const TCase& C : Cases) {
    TRecordStore Store;
    Store.Reset(1);
    for (size_t I = 0; I < C.Ids.size(); ++I) Store.AppendRow(C.Ids[I], I + 1);
    for (size_t I = 0; I < C.Ids.size(); ++I) EXPECT_EQ(Store.RowId(I), C.Ids[I]) << "case starting " << C.Ids[0];
  }
}

TEST(RecordStoreTest, ADoubleColumnTakesNineBytesAValueOrLess) {
  // One float field of a large table: the payload, a null bit, nothing per row
  // for ids that form a run.
  TRecordStore Store;
  Store.Reset(1);
  const size_t N = 100000;
  Store.Reserve(N);
  for (size_t I = 0; I < N; ++I) Store.Set(Store.AppendRow(static_cast<int64_t>(I) + 1, I + 1), 0, 0.5 * static_cast<double>(I));
  EXPECT_LE(Store.Bytes(), N * 9);
}

}  // namespace
