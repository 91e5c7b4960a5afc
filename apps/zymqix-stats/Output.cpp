/*
 * Formats each finished report in one of three ways and shows progress on stderr while data is
 * read. MakePrinter chooses the printer from the options, and each Report call receives one
 * TReportOut. The text and TSV printers write and flush each report at once, while the JSON
 * printer keeps every report as a preformatted string and prints nothing before Finish. TProgress
 * is tied to a data source through SetDataSource and counts Tick calls, while TLoadProgress runs a
 * timer thread; both write only when stderr is a terminal and wipe their line when done.
 */
#include "Output.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "rt/ZYMQIXNumConv.h"

namespace zymqix_stats {

namespace {

bool StderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

/// Text and raw: the library's lines, aligned under a title unless raw.
class TTextPrinter : public TPrinter {
public:
  explicit TTextPrinter(bool Raw) : FRaw(Raw) {}

  void Report(const TReportOut& R) override {
    // A blank line separates reports; FFirst keeps it off the top.
    if (!FFirst) std::printf("\n");
    FFirst = false;
    std::vector<std::string> Lines = R.Lines;
    // The count of left-out values becomes the first line, shaped like the others as label, tab,
    // value.
    if (R.LeftOut > 0)
      Lines.insert(Lines.begin(), std::string("Missing values left out\t") + std::to_string(R.LeftOut));
    if (FRaw) {
      for (const std::string& L : Lines) std::printf("%s\n", L.c_str());
      std::fflush(stdout);
      return;
    }
    std::printf("== %s\n", R.Title.c_str());
    // Labels are padded to the longest label before a tab: with Mean and Std. deviation the width
    // is 14, so every value starts after 16 characters. Lines without a tab neither count toward
    // the width nor get padded.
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

private:
  bool FRaw;
  bool FFirst = true;
};

std::string ItemText(const TItem& I) {
  struct {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(double V) const { return ShortestText(V); }
    std::string operator()(int64_t V) const { return std::to_string(V); }
    std::string operator()(bool V) const { return V ? "true" : "false"; }
    std::string operator()(const std::string& V) const { return V; }
  } Visit;
  return std::visit(Visit, I.Value);
}

/// One value a line under a header: report, source, field, y, name, value.
class TTsvPrinter : public TPrinter {
public:
  void Report(const TReportOut& R) override {
    // The header appears once, before the first report, even if that report has no items.
    if (FFirst) std::printf("report\tsource\tfield\ty\tname\tvalue\n");
    FFirst = false;
    for (const TItem& I : R.Items)
      std::printf("%s\t%s\t%s\t%s\t%s\t%s\n", ReportName(R.Kind), Cell(R.Source).c_str(), Cell(R.Field).c_str(),
                  Cell(R.YField).c_str(), Cell(I.Key).c_str(), Cell(ItemText(I)).c_str());
    std::fflush(stdout);
  }

private:
  /// A cell never holds the separators of the format.
  static std::string Cell(std::string S) {
    // Replacing these with spaces keeps each value on one line of six columns.
    for (char& C : S)
      if (C == '\t' || C == '\n' || C == '\r') C = ' ';
    return S;
  }
  bool FFirst = true;
};

std::string JsonString(const std::string& S) {
  std::string Out = "\"";
  for (unsigned char C : S) {
    switch (C) {
      case '"': Out += "\\\""; break;
      case '\\': Out += "\\\\"; break;
      case '\n': Out += "\\n"; break;
      case '\r': Out += "\\r"; break;
      case '\t': Out += "\\t"; break;
      default:
        if (C < 0x20) {
          char Buf[8];
          std::snprintf(Buf, sizeof Buf, "\\u%04x", C);
          Out += Buf;
        } else {
          Out += static_cast<char>(C);
        }
    }
  }
  return Out + "\"";
}

std::string JsonValue(const TItem& I) {
  struct {
    std::string operator()(std::monostate) const { return "null"; }
    // JSON has no infinities or NaN; the reports hold none, but a value that is
    // no number must not make the whole document unreadable.
    std::string operator()(double V) const { return std::isfinite(V) ? ShortestText(V) : "null"; }
    std::string operator()(int64_t V) const { return std::to_string(V); }
    std::string operator()(bool V) const { return V ? "true" : "false"; }
    std::string operator()(const std::string& V) const { return JsonString(V); }
  } Visit;
  return std::visit(Visit, I.Value);
}

/// One document for the whole run, written once every report is complete, so
/// that a run refused halfway leaves no half document on stdout.
class TJsonPrinter : public TPrinter {
public:
  void Report(const TReportOut& R) override {
    std::string J = "    {\"report\": " + JsonString(ReportName(R.Kind)) + ", \"title\": " + JsonString(R.Title) +
                    ", \"source\": " + JsonString(R.Source) + ", \"field\": " + JsonString(R.Field);
    if (!R.YField.empty()) J += ", \"y\": " + JsonString(R.YField);
    J += ",\n     \"values\": {";
    for (size_t I = 0; I < R.Items.size(); ++I)
      J += (I ? ",\n                " : "") + JsonString(R.Items[I].Key) + ": " + JsonValue(R.Items[I]);
    J += "}}";
    FReports.push_back(J);
  }
  void Finish() override {
    std::printf("{\"program\": \"zymqix-stats\", \"version\": \"%s\",\n \"reports\": [\n", ZYMQIX_VERSION);
    for (size_t I = 0; I < FReports.size(); ++I)
      std::printf("%s%s\n", FReports[I].c_str(), I + 1 < FReports.size() ? "," : "");
    std::printf(" ]}\n");
    std::fflush(stdout);
  }

private:
  std::vector<std::string> FReports;
};

}  // namespace

std::unique_ptr<TPrinter> MakePrinter(const TOptions& O) {
  switch (O.Format) {
    case TFormat::Tsv: return std::make_unique<TTsvPrinter>();
    case TFormat::Json: return std::make_unique<TJsonPrinter>();
    case TFormat::Text: break;
  }
  return std::make_unique<TTextPrinter>(O.Raw);
}

std::string ShortestText(double V) {
  char Buf[64];
  auto [End, Ec] = std::to_chars(Buf, Buf + sizeof Buf, V);
  // Gives the shortest text that reads back as the same double; a conversion error gives nan.
  return Ec == std::errc() ? std::string(Buf, End) : std::string("nan");
}

std::string PValueText(long double P, int Decimals) {
  std::string Fixed = zymqix::Float2EStr(P, Decimals);
  // Below half a unit of the last shown decimal, the fixed form reads 0.
  if (!(P > 0) || P >= 0.5L * std::pow(10.0L, -Decimals)) return Fixed;
  char Buf[32];
  std::snprintf(Buf, sizeof Buf, "%.1LE", P);
  // "8.9E-26" rather than C's "8.9E-026"-style padding of the exponent.
  std::string S = Buf;
  size_t E = S.find('E');
  // Tracing 3e-6: snprintf gives 3.0E-06, E is at index 3, and the first character past the sign
  // and zeros is 6, so the result is 3.0E-6. An exponent made only of zeros would become 0.
  size_t Digits = S.find_first_not_of("+-0", E + 1);
  std::string Sign = S[E + 1] == '-' ? "-" : "";
  return S.substr(0, E + 1) + Sign + (Digits == std::string::npos ? "0" : S.substr(Digits));
}

TProgress::TProgress(vcl::TDataSource* Source) : FTerminal(StderrIsTerminal()) { SetDataSource(Source); }

TProgress::~TProgress() {
  End();
  SetDataSource(nullptr);
}

void TProgress::Begin(const std::string& What, int Total) {
  FWhat = What;
  FTotal = Total;
  FCount = 0;
  // Only a terminal sees progress; Tick does nothing while inactive.
  FActive = FTerminal;
  FShown = false;
  FStart = std::chrono::steady_clock::now();
}

void TProgress::End() {
  // Overwrites 72 columns with spaces and returns to the line start, so that later output starts
  // on a clean line.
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
  // An unknown total (0 or less) shows 0%, and the percentage is capped at 100 when more records
  // arrive than expected.
  long Percent = FTotal > 0 ? std::min(100L, FCount * 100 / FTotal) : 0;
  std::fprintf(stderr, "\r%s: %ld of %d records (%ld%%)", FWhat.c_str(), FCount, FTotal, Percent);
  std::fflush(stderr);
}

TLoadProgress::TLoadProgress(const std::string& What) {
  // No thread starts when stderr is not a terminal; the destructor then has nothing to join.
  if (!StderrIsTerminal()) return;
  FThread = std::thread([this, What] {
    auto Start = std::chrono::steady_clock::now();
    bool Shown = false;
    std::unique_lock<std::mutex> Lock(FMutex);
    // Quiet for the first second: most loads end before anyone would look.
    if (FWake.wait_for(Lock, std::chrono::seconds(1), [this] { return FDone; })) return;
    do {
      auto Seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - Start);
      std::fprintf(stderr, "\rloading %s: %lld s", What.c_str(), static_cast<long long>(Seconds.count()));
      std::fflush(stderr);
      Shown = true;
    } while (!FWake.wait_for(Lock, std::chrono::milliseconds(250), [this] { return FDone; }));
    if (Shown) std::fprintf(stderr, "\r%*s\r", 72, "");
  });
}

TLoadProgress::~TLoadProgress() {
  if (!FThread.joinable()) return;
  {
    std::lock_guard<std::mutex> Lock(FMutex);
    // FDone is set under the mutex before the notification so the waiting thread cannot miss it,
    // and join then waits until the thread has wiped its line.
    FDone = true;
  }
  FWake.notify_one();
  FThread.join();
}

}  // namespace zymqix_stats
