/*
 * Tests the TZYMMixedFraction record: a sign flag, a whole part, a numerator and a denominator.
 * Values are built from integers (MakeMixedFraction), from text (Str2MixedFraction,
 * TryStr2MixedFraction) and from floats (Float2MixedFraction). They go back out through
 * Fraction2Str and Fraction2Float, and through exact arithmetic. Failures are expected as the vcl
 * exceptions EZeroDivide, EOverflow, EConvertError and EMathError. The local F helper and the
 * field-wise operator== let each test state the exact terms it expects, including malformed
 * records.
 */
#include "rt/ZYMQIXFraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "vcl/core/SysUtils.h"

using namespace zymqix;

namespace zymqix {
// Field-wise: these tests check the terms, not only the value.
bool operator==(const TZYMMixedFraction& A, const TZYMMixedFraction& B) {
  // Compares terms, not values, so 1/2 and 2/4 are unequal here. Tests that only care about the
  // value use SameFraction.
  return A.Negative == B.Negative && A.Whole == B.Whole && A.Numerator == B.Numerator &&
         A.Denominator == B.Denominator;
}
// Lets gtest print a failing record as sign, whole, numerator/denominator, for example "+1 3/4".
void PrintTo(const TZYMMixedFraction& F, std::ostream* OS) {
  *OS << (F.Negative ? "-" : "+") << F.Whole << " " << F.Numerator << "/" << F.Denominator;
}
}  // namespace zymqix

namespace {

// I64Min has magnitude 2^63, one more than I64Max, so it cannot be held as a positive whole part
// or denominator.
constexpr int64_t I64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t I64Min = std::numeric_limits<int64_t>::min();

// Sets the fields directly without normalising. This lets tests state expected terms exactly and
// also feed malformed records: a negative whole, an improper or negative numerator, or a zero
// denominator.
TZYMMixedFraction F(bool Negative, int64_t Whole, int64_t Num, int64_t Den) {
  TZYMMixedFraction R;
  R.Negative = Negative;
  R.Whole = Whole;
  R.Numerator = Num;
  R.Denominator = Den;
  return R;
}

// The sign goes into Negative and the terms stay positive. An improper part is carried into the
// whole, so 7/4 becomes 1 3/4. Terms are not reduced: 2/4 stays 2/4, but a zero fraction always
// gets denominator 1.
TEST(Fraction, MakeCarriesImproperPartsAndKeepsTheTerms) {
  EXPECT_EQ(MakeMixedFraction(1, 2), F(false, 0, 1, 2));
  EXPECT_EQ(MakeMixedFraction(7, 4), F(false, 1, 3, 4));
  EXPECT_EQ(MakeMixedFraction(-7, 4), F(true, 1, 3, 4));
  EXPECT_EQ(MakeMixedFraction(7, -4), F(true, 1, 3, 4));
  EXPECT_EQ(MakeMixedFraction(-7, -4), F(false, 1, 3, 4));
  EXPECT_EQ(MakeMixedFraction(0, 5), F(false, 0, 0, 1));
  EXPECT_EQ(MakeMixedFraction(0, -5), F(false, 0, 0, 1));
  EXPECT_EQ(MakeMixedFraction(4, 2), F(false, 2, 0, 1));
  EXPECT_EQ(MakeMixedFraction(2, 4), F(false, 0, 2, 4));
  // In the three-argument form, whole, numerator and denominator each carry a sign. (2, 5, 4) is 2
  // + 1 1/4 = 3 1/4, and (0, -1, 2) takes its sign from the numerator.
  EXPECT_EQ(MakeMixedFraction(-1, 1, 2), F(true, 1, 1, 2));
  EXPECT_EQ(MakeMixedFraction(0, -1, 2), F(true, 0, 1, 2));
  EXPECT_EQ(MakeMixedFraction(2, 5, 4), F(false, 3, 1, 4));
  // I64Min / 2 = -2^62, and I64Max / 2 = 2^62 - 1, so the whole part is I64Max / 2 + 1.
  EXPECT_EQ(MakeMixedFraction(I64Min, 2), F(true, I64Max / 2 + 1, 0, 1));
  EXPECT_EQ(MakeMixedFraction(2, I64Min), F(true, 0, 1, I64Max / 2 + 1));  // 2/2^63 reduced to fit
}

TEST(Fraction, MakeReportsWhatItCannotHold) {
  EXPECT_THROW(MakeMixedFraction(1, 0), vcl::EZeroDivide);
  EXPECT_THROW(MakeMixedFraction(1, 2, 0), vcl::EZeroDivide);
  EXPECT_THROW(MakeMixedFraction(I64Min, 1), vcl::EOverflow);
  // I64Max plus the improper 1/1 carries one more into the whole part, past I64Max.
  EXPECT_THROW(MakeMixedFraction(I64Max, 1, 1), vcl::EOverflow);
  // With gcd(3, 2^63) = 1 the denominator cannot shrink below 2^63 and must overflow. One less in
  // magnitude, I64Min + 1, gives denominator I64Max, which fits.
  EXPECT_THROW(MakeMixedFraction(3, I64Min), vcl::EOverflow);  // 3/2^63 has no smaller terms
  EXPECT_EQ(MakeMixedFraction(3, I64Min + 1), F(true, 0, 3, I64Max));
}

// Zero parts are left out of the text, and negative zero prints as "0". Parsing back is checked
// with SameFraction because "0" returns the positive zero, not F(true, 0, 0, 1).
TEST(Fraction, TextForms) {
  struct Case {
    TZYMMixedFraction Value;
    const char* Text;
  };
  const Case Cases[] = {{F(false, 0, 0, 1), "0"},       {F(false, 0, 1, 2), "1/2"},
                        {F(false, 3, 0, 1), "3"},       {F(false, 3, 1, 2), "3 1/2"},
                        {F(true, 3, 1, 2), "-3 1/2"},   {F(true, 0, 1, 2), "-1/2"},
                        {F(true, 0, 0, 1), "0"},        {F(false, I64Max, I64Max - 1, I64Max),
                                                         "9223372036854775807 9223372036854775806/9223372036854775807"}};
  for (const Case& C : Cases) {
    EXPECT_EQ(Fraction2Str(C.Value), C.Text);
    EXPECT_TRUE(SameFraction(Str2MixedFraction(C.Text), C.Value)) << C.Text;
  }
}

// The parser accepts spaces around the sign and the slash, thousands separators in the whole part,
// and a sign split off by a space. It carries improper parts (3 5/4 to 4 1/4) and keeps unreduced
// terms (2/4). "-0" and "0/7" both become the plain zero F(false, 0, 0, 1).
TEST(Fraction, ParsingReadsWhatUsersType) {
  struct Case {
    const char* Text;
    TZYMMixedFraction Value;
  };
  const Case Cases[] = {{"3 1/2", F(false, 3, 1, 2)},       {" -3   1 / 2 ", F(true, 3, 1, 2)},
                        {"7/4", F(false, 1, 3, 4)},          {"-7/4", F(true, 1, 3, 4)},
                        {"+5", F(false, 5, 0, 1)},           {"1,000 1/2", F(false, 1000, 1, 2)},
                        {"2/4", F(false, 0, 2, 4)},          {"3 5/4", F(false, 4, 1, 4)},
                        {"-0", F(false, 0, 0, 1)},           {"0/7", F(false, 0, 0, 1)},
                        {"- 1/3", F(true, 0, 1, 3)}};
  for (const Case& C : Cases) {
    TZYMMixedFraction R;
    EXPECT_TRUE(TryStr2MixedFraction(C.Text, R)) << C.Text;
    EXPECT_EQ(R, C.Value) << C.Text;
  }
}

// A failed TryStr2MixedFraction must reset R to zero even though R held -9 1/2 before. A separator
// is accepted only in a whole part ("1,000 1/2"), not in a numerator ("1,000/3"). A sign inside
// the denominator is refused.
TEST(Fraction, UnparsableTextIsRefusedAndBlankTextIsZero) {
  for (const char* Text : {"abc", "1/0", "1 2", "1 2 3/4", "1/2/3", "3 1/", "/2", "1/-2", "1.5", "--1", "1/2 3",
                           "1,000/3"}) {
    TZYMMixedFraction R = F(true, 9, 1, 2);
    EXPECT_FALSE(TryStr2MixedFraction(Text, R)) << Text;
    EXPECT_TRUE(ZeroFraction(R)) << Text;
    EXPECT_THROW(Str2MixedFraction(Text), vcl::EConvertError) << Text;
  }
  // Blank or all-space text is zero, not a conversion error.
  for (const char* Text : {"", "  "}) EXPECT_EQ(Str2MixedFraction(Text), F(false, 0, 0, 1)) << Text;
  try {
    Str2MixedFraction("abc");
  } catch (const vcl::EConvertError& E) {
    EXPECT_EQ(E.Message(), "'abc' is not a valid fraction");
  }
}

// Numbers too large for 64 bits are reported as EOverflow, not as unparsable text. The whole part
// I64Max alone fits, but adding the improper 2/1 carries it past I64Max.
TEST(Fraction, ParsingReportsNumbersBeyond64Bits) {
  EXPECT_THROW(Str2MixedFraction("99999999999999999999"), vcl::EOverflow);
  EXPECT_THROW(Str2MixedFraction("9223372036854775807 2/1"), vcl::EOverflow);
  EXPECT_EQ(Str2MixedFraction("9223372036854775807"), F(false, I64Max, 0, 1));
}

// Expects the simplest fraction within half a unit of the given decimal. 0.3333 at 4 decimals
// becomes 1/3, since |1/3 - 0.3333| ≈ 3.3e-5 < 5e-5, while 9 decimals need 3333/10000. For pi at 2
// decimals, 22/7 is off by 0.00126 < 0.005, giving 3 1/7. At 6 decimals, 355/113 is off by 2.7e-7,
// giving 3 16/113. At 0 decimals, 0.5 goes to 1 and -2.5 to -3, away from zero.
TEST(Fraction, FromFloatFindsTheSimplestFractionWithinThePrecision) {
  struct Case {
    long double Value;
    int Decimals;
    TZYMMixedFraction Expected;
  };
  const Case Cases[] = {
      {0.5L, 9, F(false, 0, 1, 2)},
      {0.333333333L, 9, F(false, 0, 1, 3)},
      {0.3333L, 4, F(false, 0, 1, 3)},
      {0.3333L, 9, F(false, 0, 3333, 10000)},
      {3.14159265358979L, 2, F(false, 3, 1, 7)},
      {3.14159265358979L, 6, F(false, 3, 16, 113)},
      {-2.75L, 9, F(true, 2, 3, 4)},
      {0, 9, F(false, 0, 0, 1)},
      {2.9999999999L, 9, F(false, 3, 0, 1)},
      {0.1, 18, F(false, 0, 1, 10)},
      {1e-20L, 9, F(false, 0, 0, 1)},
      {0.4L, 0, F(false, 0, 0, 1)},
      {0.5L, 0, F(false, 1, 0, 1)},
      {-2.5L, 0, F(true, 3, 0, 1)},
      {0.0625L, 9, F(false, 0, 1, 16)},
      {1.0L / 7, 30, F(false, 0, 1, 7)},  // decimals past 18 are taken as 18
      {9223372036854775807.0L, 9, F(false, I64Max, 0, 1)},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Float2MixedFraction(C.Value, C.Decimals), C.Expected)
        << static_cast<double>(C.Value) << " at " << C.Decimals;
}

TEST(Fraction, FromFloatStaysWithinThePrecisionForManyValues) {
  for (int I = 1; I < 2000; ++I) {
    long double X = std::sin(static_cast<long double>(I)) * I;
    for (int D : {3, 9, 15}) {
      TZYMMixedFraction R = Float2MixedFraction(X, D);
      // Within half a unit of the last decimal, give or take the rounding of the check itself.
      long double Slack = 4 * std::fabs(X) * std::numeric_limits<long double>::epsilon();
      EXPECT_LE(std::fabs(Fraction2Float(R) - X), 0.5L * std::pow(10.0L, -D) + Slack) << I << " " << D;
    }
  }
}

// Against a plain search: no fraction with a smaller denominator lies within the precision.
TEST(Fraction, FromFloatHasTheSmallestDenominatorWithinThePrecision) {
  // Brute force over X = K/10^6, with K stepping by 7919 below 3e6. For each Q from 1 upward, P is
  // K·Q/10^6 rounded, and P-1, P and P+1 are tried in integer arithmetic. The first Q that fits is
  // the smallest denominator. Example: K = 1, Q = 1, P = 0 gives |0 - 1| = 1 ≤ 500, so BestQ = 1.
  // A Q of 1000 always fits, because its fractions are 0.001 apart.
  for (int64_t K = 1; K < 3000000; K += 7919) {
    double X = static_cast<double>(K) / 1e6;  // the decimal value K / 10^6
    // |p/q - K/10^6| <= 5/10^4  <=>  |p * 10^6 - K * q| <= 500 * q
    int64_t BestQ = 0;
    for (int64_t Q = 1; Q <= 1000 && BestQ == 0; ++Q) {
      int64_t P = (K * Q + 500000) / 1000000;
      for (int64_t Cand : {P - 1, P, P + 1})
        if (Cand >= 0 && std::llabs(Cand * 1000000 - K * Q) <= 500 * Q) BestQ = Q;
    }
    ASSERT_NE(BestQ, 0) << K;
    TZYMMixedFraction R = Float2MixedFraction(X, 3);
    // Only the denominator is compared, since several numerators could fit. The value is checked
    // next, with 1e-12 allowed for the conversion to double.
    EXPECT_EQ(R.Denominator, BestQ) << X;
    EXPECT_LE(std::fabs(static_cast<double>(Fraction2Float(R)) - X), 5e-4 + 1e-12) << X;
  }
}

// NaN is a math error, while infinity and anything beyond int64 are overflows. 1e19 exceeds I64Max
// ≈ 9.22e18 even after rounding to 0 decimals.
TEST(Fraction, FromFloatReportsWhatCannotBeAFraction) {
  EXPECT_THROW(Float2MixedFraction(std::numeric_limits<long double>::quiet_NaN(), 9), vcl::EMathError);
  EXPECT_THROW(Float2MixedFraction(std::numeric_limits<long double>::infinity(), 9), vcl::EOverflow);
  EXPECT_THROW(Float2MixedFraction(1e19L, 0), vcl::EOverflow);
  EXPECT_THROW(Float2MixedFraction(-std::numeric_limits<long double>::max(), 9), vcl::EOverflow);
}

// ZeroFraction ignores the sign and the denominator. NegativeFraction is false for negative zero.
// SameFraction compares values, so 1/2 equals 2/4 and +0 equals -0.
TEST(Fraction, PredicatesAndFloatValue) {
  EXPECT_EQ(Fraction2Float(F(true, 3, 1, 2)), -3.5L);
  EXPECT_EQ(Fraction2Float(F(false, 0, 1, 4)), 0.25L);
  EXPECT_TRUE(ZeroFraction(F(false, 0, 0, 1)));
  EXPECT_TRUE(ZeroFraction(F(true, 0, 0, 7)));
  EXPECT_FALSE(ZeroFraction(F(false, 0, 1, 7)));
  EXPECT_TRUE(NegativeFraction(F(true, 0, 1, 2)));
  EXPECT_FALSE(NegativeFraction(F(true, 0, 0, 1)));
  EXPECT_FALSE(NegativeFraction(F(false, 1, 0, 1)));
  EXPECT_TRUE(SameFraction(F(false, 0, 1, 2), F(false, 0, 2, 4)));
  EXPECT_TRUE(SameFraction(F(false, 0, 0, 1), F(true, 0, 0, 5)));
  EXPECT_FALSE(SameFraction(F(false, 0, 1, 2), F(true, 0, 1, 2)));
  EXPECT_FALSE(SameFraction(F(false, 1, 1, 2), F(false, 0, 1, 2)));
}

// Results come back reduced with whole parts carried. 3/4 + 3/4 = 6/4 becomes 1 1/2. 1 1/2 + (-2
// 1/4) = 3/2 - 9/4 = -3/4. (2 1/2)² = 25/4 becomes 6 1/4. The I64Max cases expect exact results (0
// and 1) even though the products of their terms, such as I64Max·I64Max, would not fit in 64 bits.
// Zero divided by a negative value gives the positive zero.
TEST(Fraction, ArithmeticIsExactAndReduced) {
  struct Case {
    const char* Op;
    TZYMMixedFraction A, B, Expected;
  };
  const Case Cases[] = {
      {"+", F(false, 0, 1, 2), F(false, 0, 1, 3), F(false, 0, 5, 6)},
      {"+", F(false, 1, 1, 2), F(true, 2, 1, 4), F(true, 0, 3, 4)},
      {"+", F(true, 1, 1, 2), F(true, 0, 2, 3), F(true, 2, 1, 6)},
      {"+", F(false, 0, 3, 4), F(false, 0, 3, 4), F(false, 1, 1, 2)},
      {"-", F(false, 0, 1, 4), F(false, 0, 1, 4), F(false, 0, 0, 1)},
      {"-", F(false, 0, 1, 4), F(false, 1, 0, 1), F(true, 0, 3, 4)},
      {"-", F(false, I64Max, 1, 3), F(false, I64Max, 1, 3), F(false, 0, 0, 1)},
      {"*", F(true, 1, 1, 2), F(false, 0, 2, 3), F(true, 1, 0, 1)},
      {"*", F(false, 2, 1, 2), F(false, 2, 1, 2), F(false, 6, 1, 4)},
      {"*", F(false, 0, 1, I64Max), F(false, I64Max, 0, 1), F(false, 1, 0, 1)},
      {"*", F(true, 0, 1, 2), F(true, 0, 1, 2), F(false, 0, 1, 4)},
      {"/", F(false, 0, 1, 2), F(true, 0, 1, 4), F(true, 2, 0, 1)},
      {"/", F(false, 3, 0, 1), F(false, 4, 0, 1), F(false, 0, 3, 4)},
      {"/", F(false, I64Max, 0, 1), F(false, I64Max, 0, 1), F(false, 1, 0, 1)},
      {"/", F(false, 0, 0, 1), F(true, 0, 1, 3), F(false, 0, 0, 1)},
  };
  for (const Case& C : Cases) {
    TZYMMixedFraction R;
    switch (C.Op[0]) {
      case '+': R = FractionAdd(C.A, C.B); break;
      case '-': R = FractionSubtract(C.A, C.B); break;
      case '*': R = FractionMultiply(C.A, C.B); break;
      default: R = FractionDivide(C.A, C.B); break;
    }
    EXPECT_EQ(R, C.Expected) << Fraction2Str(C.A) << " " << C.Op << " " << Fraction2Str(C.B);
  }
  // Inversion keeps the sign: -2 1/2 = -5/2 becomes -2/5, and 1/7 becomes the whole 7.
  EXPECT_EQ(FractionInvert(F(true, 2, 1, 2)), F(true, 0, 2, 5));
  EXPECT_EQ(FractionInvert(F(false, 0, 1, 7)), F(false, 7, 0, 1));
  // Reduction divides numerator and denominator by their gcd and leaves the whole part and sign
  // alone.
  EXPECT_EQ(FractionReduce(F(false, 0, 6, 8)), F(false, 0, 3, 4));
  EXPECT_EQ(FractionReduce(F(true, 2, 4, 8)), F(true, 2, 1, 2));
}

// -I64Max - 1/2 fits because the whole part stays I64Max. Subtracting another 1/2 would make it
// I64Max + 1. The denominators 2^33 and 2^33 + 1 are coprime, so their common denominator is about
// 2^66. 2^32 · 2^31 = 2^63 > I64Max, and I64Max ÷ 1/2 = 2·I64Max.
TEST(Fraction, OverflowIsReportedNeverWrapped) {
  EXPECT_THROW(FractionAdd(F(false, I64Max, 0, 1), F(false, 1, 0, 1)), vcl::EOverflow);
  EXPECT_EQ(FractionSubtract(F(true, I64Max, 0, 1), F(false, 0, 1, 2)), F(true, I64Max, 1, 2));
  EXPECT_THROW(FractionSubtract(F(true, I64Max, 1, 2), F(false, 0, 1, 2)), vcl::EOverflow);
  // Coprime denominators whose product passes 63 bits.
  EXPECT_THROW(FractionAdd(F(false, 0, 1, int64_t{1} << 33), F(false, 0, 1, (int64_t{1} << 33) + 1)), vcl::EOverflow);
  EXPECT_THROW(FractionMultiply(F(false, int64_t{1} << 32, 0, 1), F(false, int64_t{1} << 31, 0, 1)), vcl::EOverflow);
  EXPECT_THROW(FractionDivide(F(false, I64Max, 0, 1), F(false, 0, 1, 2)), vcl::EOverflow);
  EXPECT_THROW(FractionInvert(F(false, 0, 0, 1)), vcl::EZeroDivide);
  try {
    // Dividing by a negative zero must raise some EMathError. The test accepts the base class, so
    // the exact subclass is left open.
    FractionDivide(F(false, 1, 0, 1), F(true, 0, 0, 1));
    FAIL() << "no exception";
  } catch (const vcl::EMathError&) {
  }
}

// Malformed records are normalised before use. A positive record with whole part -1 prints as "-1
// 1/2". 5/2 prints as "2 1/2". A negative flag with a negative numerator cancels to "1/2". A zero
// denominator raises EZeroDivide in conversion and in arithmetic.
TEST(Fraction, HandMadeRecordsAreBroughtIntoShape) {
  EXPECT_EQ(Fraction2Str(F(false, -1, 1, 2)), "-1 1/2");
  EXPECT_EQ(Fraction2Str(F(false, 0, 5, 2)), "2 1/2");
  EXPECT_EQ(Fraction2Str(F(true, 0, -1, 2)), "1/2");
  EXPECT_EQ(FractionAdd(F(false, 0, 5, 2), F(false, 0, 1, 2)), F(false, 3, 0, 1));
  EXPECT_THROW(Fraction2Str(F(false, 0, 1, 0)), vcl::EZeroDivide);
  EXPECT_THROW(Fraction2Float(F(false, 0, 1, 0)), vcl::EZeroDivide);
  EXPECT_THROW(FractionMultiply(F(false, 1, 0, 0), F(false, 1, 0, 1)), vcl::EZeroDivide);
}

}  // namespace
