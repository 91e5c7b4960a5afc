// The CSV loader on arbitrary bytes in a file: it opens the dataset on them
// or raises vcl::EDatabaseError and leaves the dataset as it was. A loaded
// dataset reads back: every value of every record shows as text, and a float
// field holds only finite numbers (a number no double holds is refused).
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "vcl/core/SysUtils.h"
#include "vcl/data/DB.h"
#include "vcl/data/MemDataSet.h"

namespace {

std::string TempFile() {
  const char* Dir = std::getenv("TMPDIR");
  return std::string(Dir && *Dir ? Dir : "/tmp") + "/zymqix_csv_fuzz_" + std::to_string(getpid()) + ".csv";
}

void CheckRecords(vcl::TMemDataSet& DS) {
  for (DS.First(); !DS.GetEof(); DS.Next()) {
    for (int I = 0; I < DS.GetFieldCount(); ++I) {
      vcl::TField* F = DS.GetField(I);
      (void)F->GetAsString();
      (void)F->GetDisplayText();
      if (F->GetDataType() == vcl::ftFloat && !F->IsNull())
        FUZZ_CHECK(std::isfinite(F->GetAsFloat()), "float field " + F->GetFieldName() + " holds " + F->GetAsString());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const std::string Path = TempFile();
  if (Size == 0) return 0;
  const uint8_t Options = Data[0];
  const char Delimiter = ",;\t|"[Options & 3];
  {
    std::FILE* F = std::fopen(Path.c_str(), "wb");
    FUZZ_CHECK(F != nullptr, "cannot write " + Path);
    std::fwrite(Data + 1, 1, Size - 1, F);
    std::fclose(F);
  }
  auto DS = std::make_unique<vcl::TMemDataSet>(nullptr);
  if (Options & 4) {
    // Declared fields: the loader reads values by their type instead of inferring.
    DS->GetFieldDefs()->Add("a", vcl::ftInteger);
    DS->GetFieldDefs()->Add("b", vcl::ftFloat);
    DS->GetFieldDefs()->Add("c", vcl::ftString, 8);
    DS->GetFieldDefs()->Add("d", vcl::ftDateTime);
    DS->GetFieldDefs()->Add("e", vcl::ftBoolean);
  }
  try {
    DS->LoadFromCSVFile(Path, Delimiter);
  } catch (const vcl::EDatabaseError&) {
    FUZZ_CHECK(!DS->GetActive(), "a refused file must leave the dataset closed");
    return 0;
  }
  FUZZ_CHECK(DS->GetActive(), "a loaded file opens the dataset");
  CheckRecords(*DS);
  return 0;
}
