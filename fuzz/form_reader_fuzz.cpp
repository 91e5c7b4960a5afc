// The form reader on arbitrary text: it builds the tree the text describes or
// raises vcl::EReadError, freeing what it read so far (the leak checker sees
// the rest). A tree that was read is written and read back, and the second
// writing is the first.
#include <cstdint>
#include <memory>
#include <string>

#include "db_rt/Package.h"
#include "fuzz/FuzzCheck.h"
#include "vcl/core/Classes.h"
#include "vcl/core/Host.h"
#include "vcl/core/Streaming.h"
#include "vcl/core/SysUtils.h"

namespace {

std::unique_ptr<vcl::TComponent> Read(const std::string& Text) {
  return std::unique_ptr<vcl::TComponent>(vcl::ReadComponentText(Text, nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool Registered = (zymqix::RegisterDbRtClasses(), true);
  (void)Registered;
  vcl::Host().Reset();
  vcl::Host().EchoMessagesToStderr = false;
  const std::string Text(reinterpret_cast<const char*>(Data), Size);
  std::unique_ptr<vcl::TComponent> Root;
  try {
    Root = Read(Text);
  } catch (const vcl::EReadError&) {
    return 0;
  }
  FUZZ_CHECK(Root != nullptr, "a text that reads gives a root");
  const std::string Written = vcl::WriteComponentText(Root.get());
  Root.reset();
  std::unique_ptr<vcl::TComponent> Again;
  try {
    Again = Read(Written);
  } catch (const vcl::EReadError& E) {
    FUZZ_CHECK(false, "the written form must read back: " + std::string(E.what()) + "\n" + Written);
  }
  const std::string Rewritten = vcl::WriteComponentText(Again.get());
  FUZZ_CHECK(Rewritten == Written, "written twice, the form must not change:\n" + Written + "\n---\n" + Rewritten);
  return 0;
}
