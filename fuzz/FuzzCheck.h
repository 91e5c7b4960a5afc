// What every target shares: a failed property stops the run with the input's
// story on stderr (libFuzzer then saves the input as a crash file), and the
// first bytes of an input choose the settings a call runs under, so the
// fuzzer explores layouts and options as well as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zymqix::fuzz {

[[noreturn]] inline void Fail(const char* File, int Line, const char* What, const std::string& Detail) {
  std::fprintf(stderr, "%s:%d: property failed: %s\n  %s\n", File, Line, What, Detail.c_str());
  std::abort();
}

/// Reads the input front to back: option bytes first, then the rest as text.
class TInput {
public:
  TInput(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}
  /// The next byte, or 0 once the input is used up.
  uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
  bool Bit() { return Byte() & 1; }
  /// A number in 0 .. Count - 1.
  unsigned Pick(unsigned Count) { return Byte() % Count; }
  /// Everything not read yet.
  std::string Rest() {
    std::string S(reinterpret_cast<const char*>(FData) + FPos, FSize - FPos);
    FPos = FSize;
    return S;
  }
  bool Empty() const { return FPos >= FSize; }

private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

}  // namespace zymqix::fuzz

#define FUZZ_CHECK(Cond, Detail) \
  do {                           \
    if (!(Cond)) ::zymqix::fuzz::Fail(__FILE__, __LINE__, #Cond, (Detail)); \
  } while (0)
