/*
 * Checks the URL launchers and ZYMMakeURL against a host hook that records each URL it is handed.
 * The fixture routes vcl::Host().OnOpenURL into Opened and answers with Accept, so a test sees
 * both the URL a launcher built and whether the launcher passes on the host's answer. The table
 * expects a scheme to be added only when the text lacks it, matched without regard to letter case,
 * and the refusal test expects nothing to reach the host for blank text, a leading dash or control
 * characters.
 */
#include "rt/ZYMQIXUrl.h"

#include <gtest/gtest.h>

#include "vcl/core/Host.h"

using namespace zymqix;

namespace {

class UrlTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Every call is recorded before Accept is returned, so a refused URL still leaves one entry in
    // Opened.
    vcl::Host().OnOpenURL = [this](const std::string& Url) {
      Opened.push_back(Url);
      return Accept;
    };
  }
  vcl::THostScope Host;
  std::vector<std::string> Opened;
  // Returned by the hook; a test sets it false to check that a launcher reports the host's
  // refusal.
  bool Accept = true;
};

using TLauncher = bool (*)(const std::string&);

// One row: the launcher, the matching TZYMUrlType for ZYMMakeURL, the input text and the exact URL
// both must produce.
struct LaunchCase {
  TLauncher Fn;
  TZYMUrlType Type;
  const char* Text;
  const char* Url;
};

}  // namespace

TEST_F(UrlTest, EachLauncherAddsItsSchemeOnlyWhenMissing) {
  const LaunchCase Cases[] = {
      {ExeHTTP, utHTTP, "www.example.com", "http://www.example.com"},
      {ExeHTTP, utHTTP, "HTTP://www.example.com/a?b=c", "HTTP://www.example.com/a?b=c"},
      {ExeHTTP, utHTTP, "https://secure.example.com", "https://secure.example.com"},
      {ExeHTTP, utHTTP, "localhost:8080/x", "http://localhost:8080/x"},
      {ExeHTTP, utHTTP, "ftp://files.example.com", "http://ftp://files.example.com"},
      {ExeHTTP, utHTTP, "  www.example.com  ", "http://www.example.com"},
      {ExeMailTo, utMailTo, "someone@example.com", "mailto:someone@example.com"},
      {ExeMailTo, utMailTo, "MailTo:someone@example.com", "MailTo:someone@example.com"},
      {ExeFTP, utFTP, "ftp.example.com/pub", "ftp://ftp.example.com/pub"},
      {ExeHTTPS, utHTTPS, "secure.example.com", "https://secure.example.com"},
      {ExeHTTPS, utHTTPS, "http://plain.example.com", "https://http://plain.example.com"},
      {ExeNews, utNews, "comp.lang.c++", "news:comp.lang.c++"},
      {ExeNNTP, utNNTP, "news.example.com/comp.lang", "nntp://news.example.com/comp.lang"},
      {ExeTelnet, utTelnet, "host.example.com:23", "telnet://host.example.com:23"},
      {ExeGopher, utGopher, "gopher.example.com", "gopher://gopher.example.com"},
      {ExeWAIS, utWAIS, "wais.example.com/db", "wais://wais.example.com/db"},
      {ExeFileURL, utFile, "/tmp/a b.txt", "file:///tmp/a b.txt"},
      {ExeFileURL, utFile, "file:/tmp/x", "file:/tmp/x"},
      {ExeProspero, utProspero, "host.example.com/x", "prospero://host.example.com/x"},
  };
  for (const LaunchCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    // Cleared for each row so the size check counts only this launcher's call.
    Opened.clear();
    EXPECT_TRUE(C.Fn(C.Text));
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0], C.Url);
    // ZYMMakeURL must build the same string as the launcher without opening anything.
    EXPECT_EQ(ZYMMakeURL(C.Type, C.Text), C.Url);
  }
}

TEST_F(UrlTest, TheUrlTypeOrdinalsNameTheLaunchersInOrder) {
  // Indexed by enum ordinal 0 to 10, so any reordering of TZYMUrlType breaks this mapping.
  const char* Schemes[] = {"http://", "mailto:", "ftp://",    "https://", "news:",      "nntp://",
                           "telnet://", "gopher://", "wais://", "file://",  "prospero://"};
  for (int I = 0; I < 11; ++I) EXPECT_EQ(ZYMMakeURL(static_cast<TZYMUrlType>(I), "x"), std::string(Schemes[I]) + "x");
}

TEST_F(UrlTest, UnsafeTextIsRefusedAndNothingOpens) {
  // Empty and blank text, a leading dash after trimming, and embedded newline, tab, carriage
  // return, DEL and escape bytes must all be refused.
  for (const char* Text : {"", "   ", "-x", "  --help", "-", "a\nb", "a\tb", "a\rb", "www.example.com\x7f",
                           "\x1b[31m"}) {
    SCOPED_TRACE(Text);
    // Four launchers with different schemes stand for the rest.
    for (TLauncher Fn : {ExeHTTP, ExeMailTo, ExeFileURL, ExeTelnet}) EXPECT_FALSE(Fn(Text));
    EXPECT_EQ(ZYMMakeURL(utHTTP, Text), "");
  }
  EXPECT_TRUE(Opened.empty());
  // Checks the host's own log as well, so no path around OnOpenURL opened anything.
  EXPECT_TRUE(vcl::Host().OpenedURLs().empty());
}

TEST_F(UrlTest, TheHostsAnswerIsReturned) {
  // The host refuses, yet the launcher still calls it exactly once and then returns false.
  Accept = false;
  EXPECT_FALSE(ExeHTTP("www.example.com"));
  EXPECT_EQ(Opened.size(), 1u);
}
