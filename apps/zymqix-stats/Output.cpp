#include "Output.h"

#include <algorithm>
#include <cstdio>

namespace zymqix_stats {

void TPrinter::Report(const std::string& Title, const std::vector<std::string>& Lines) {
  if (!FFirst) std::printf("\n");
  FFirst = false;
  if (FRaw) {
    for (const std::string& L : Lines) std::printf("%s\n", L.c_str());
    return;
  }
  std::printf("== %s\n", Title.c_str());
  size_t Width = 0;
  for (const std::string& L : Lines)
    if (size_t Tab = L.find('\t'); Tab != std::string::npos) Width = std::max(Width, Tab);
  for (const std::string& L : Lines) {
    size_t Tab = L.find('\t');
    if (Tab == std::string::npos) {
      std::printf("%s\n", L.c_str());
      continue;
    }
    std::printf("%-*s  %s\n", static_cast<int>(Width), L.substr(0, Tab).c_str(), L.substr(Tab + 1).c_str());
  }
  std::fflush(stdout);
}

TProgress::TProgress(vcl::TDataSource* Source) { SetDataSource(Source); }

TProgress::~TProgress() {
  End();
  SetDataSource(nullptr);
}

void TProgress::Begin(const std::string& What, int Total) {
  FWhat = What;
  FTotal = Total;
  FCount = 0;
  FActive = true;
  FShown = false;
  FStart = std::chrono::steady_clock::now();
}

void TProgress::End() {
  if (FShown) std::fprintf(stderr, "\r%*s\r", 72, "");
  FActive = false;
  FShown = false;
}

void TProgress::Tick() {
  if (!FActive) return;
  // Reading the clock on every record would cost more than the record itself.
  if (++FCount % 4096 != 0) return;
  auto Now = std::chrono::steady_clock::now();
  if (Now - FStart < std::chrono::seconds(1)) return;
  if (FShown && Now - FLastShown < std::chrono::milliseconds(200)) return;
  FLastShown = Now;
  FShown = true;
  long Percent = FTotal > 0 ? std::min(100L, FCount * 100 / FTotal) : 0;
  std::fprintf(stderr, "\r%s: %ld of %d records (%ld%%)", FWhat.c_str(), FCount, FTotal, Percent);
  std::fflush(stderr);
}

}  // namespace zymqix_stats
