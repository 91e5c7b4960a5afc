/*
 * Tests a data-aware label that shows a string field as its caption and, when clicked, hands that
 * caption to the host's URL opener with a prefix chosen by the label's URL kind. The fixture binds
 * the label to a one-field dataset whose single record is "example.com/a b". The host keeps a list
 * of the URLs it was asked to open, so each test checks that list. The tests cover every prefix,
 * text that must be refused, single versus double click, a kind outside the known set, and the
 * label's default look and streamed properties.
 */
#include "db_rt/ZYMQIXDbUrlLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/db_rt/DbEditFixture.h"
#include "vcl/core/Streaming.h"

namespace zymqix::test {
namespace {

using namespace vcl;

using TURLs = std::vector<std::string>;

class TDbUrlLabelTest : public TDbEditFixture {
protected:
  // The base fixture is set up first, and then the URL list is cleared and an opener that accepts
  // every URL is installed, so each test starts from nothing recorded.
  void SetUp() override {
    TDbEditFixture::SetUp();
    Host().ResetURLs();
    Host().OnOpenURL = [](const std::string&) { return true; };
  }
  // The URL list is cleared again after the base teardown so that no recorded URL carries into the
  // next test.
  void TearDown() override {
    TDbEditFixture::TearDown();
    Host().ResetURLs();
  }
  void DefineFields(TFieldDefs& Defs) override { Defs.Add("Link", ftString, 80); }
  void FillRecords() override { DataSet->AppendRecord({std::string("example.com/a b")}); }
  // The kind defaults to HTTP, and once the data source is bound the caption shows the current
  // record at once.
  TZYMDbUrlLabel* MakeLabel(TZYMUrlType Type = utHTTP) {
    auto* L = new TZYMDbUrlLabel(Form.get());
    L->SetName("Link1");
    L->SetParent(Form.get());
    L->SetURLType(Type);
    L->SetDataField("Link");
    L->SetDataSource(Source);
    return L;
  }
  // The value is edited and posted, so the label sees it through the data source before the
  // caption is checked.
  void SetLink(const std::string& Text) {
    DataSet->Edit();
    Field("Link")->SetAsString(Text);
    DataSet->Post();
  }
};

TEST_F(TDbUrlLabelTest, AClickOpensTheCaptionThroughTheLauncherOfEachKind) {
  struct Case {
    TZYMUrlType Type;
    const char* Text;
    const char* Url;
  };
  const Case Cases[] = {
      {utHTTP, "example.com/a", "http://example.com/a"},
      {utMailTo, "someone@example.com", "mailto:someone@example.com"},
      {utFTP, "ftp.example.com", "ftp://ftp.example.com"},
      {utHTTPS, "example.com", "https://example.com"},
      {utNews, "comp.lang.misc", "news:comp.lang.misc"},
      {utNNTP, "news.example.com/misc", "nntp://news.example.com/misc"},
      {utTelnet, "host.example.com", "telnet://host.example.com"},
      {utGopher, "gopher.example.com", "gopher://gopher.example.com"},
      {utWAIS, "wais.example.com/db", "wais://wais.example.com/db"},
      {utFile, "/tmp/notes.txt", "file:///tmp/notes.txt"},
      {utProspero, "pros.example.com/x", "prospero://pros.example.com/x"},
  };
  auto* L = MakeLabel();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    L->SetURLType(C.Type);
    SetLink(C.Text);
    EXPECT_EQ(L->GetCaption(), C.Text);
    // The list is cleared on every pass, so the check below sees only this click's URL.
    Host().ResetURLs();
    Host().OnOpenURL = [](const std::string&) { return true; };
    SimulateClick(L);
    EXPECT_EQ(Host().OpenedURLs(), TURLs{C.Url});
  }
}

TEST_F(TDbUrlLabelTest, UnsafeLinkTextIsRefused) {
  auto* L = MakeLabel();
  // The texts are a leading dash, an embedded newline, a tab and a DEL character. Nothing is
  // cleared between clicks, so the one check at the end covers these four clicks and the click on
  // an empty field.
  for (const char* Text : {"-oProxyCommand=x", "example.com\n-x", "exa\tmple.com", "a\x7f"}) {
    SCOPED_TRACE(Text);
    SetLink(Text);
    SimulateClick(L);
  }
  DataSet->Edit();
  Field("Link")->Clear();
  DataSet->Post();
  SimulateClick(L);
  EXPECT_TRUE(Host().OpenedURLs().empty());
}

// With single click off, a click fires only OnClick. A double click fires OnClick and then
// OnDblClick and opens the link.
TEST_F(TDbUrlLabelTest, WithSingleClickOffOnlyADoubleClickOpensTheLink) {
  auto* L = MakeLabel();
  TEventRecorder Log;
  L->SetOnClick(Log.Notify("click"));
  L->SetOnDblClick(Log.Notify("dblclick"));
  L->SetSingleClick(false);
  SimulateClick(L);
  EXPECT_EQ(Log.Joined(), "click");
  EXPECT_TRUE(Host().OpenedURLs().empty());
  Log.Clear();
  SimulateDblClick(L);
  EXPECT_EQ(Log.Joined(), "click,dblclick");
  EXPECT_EQ(Host().OpenedURLs(), TURLs{"http://example.com/a b"});

  Host().ResetURLs();
  Host().OnOpenURL = [](const std::string&) { return true; };
  L->SetSingleClick(true);
  Log.Clear();
  SimulateClick(L);
  // The second half turns single click back on, and one click then fires OnClick and opens the
  // link.
  EXPECT_EQ(Log.Joined(), "click") << "OnClick runs before the link opens";
  EXPECT_EQ(Host().OpenedURLs(), TURLs{"http://example.com/a b"});
}

TEST_F(TDbUrlLabelTest, AKindOutsideTheTableOpensNothing) {
  // The kind is cast from an integer that is not one of the named kinds. Neither a click nor a
  // direct DoURL may open anything.
  auto* L = MakeLabel(static_cast<TZYMUrlType>(11));
  SimulateClick(L);
  L->DoURL();
  EXPECT_TRUE(Host().OpenedURLs().empty());
}

// A new label is underlined in the highlight colour, shows a hand cursor and defaults to
// single-click HTTP. The second label changes all three of those streamed properties.
TEST_F(TDbUrlLabelTest, LooksLikeALinkAndStreamsItsKindAndClickMode) {
  auto Owner = std::make_unique<TForm>(nullptr);
  Owner->SetName("Links");
  auto* Plain = new TZYMDbUrlLabel(Owner.get());
  Plain->SetName("Plain");
  Plain->SetParent(Owner.get());
  EXPECT_EQ(Plain->GetFont()->GetColor(), clHighlight);
  EXPECT_TRUE(Plain->GetFont()->GetStyle().Contains(fsUnderline));
  EXPECT_EQ(Plain->GetCursor(), crHandPoint);
  EXPECT_TRUE(Plain->GetSingleClick());
  EXPECT_EQ(Plain->GetURLType(), utHTTP);
  auto* Mail = new TZYMDbUrlLabel(Owner.get());
  Mail->SetName("Mail");
  Mail->SetParent(Owner.get());
  Mail->SetURLType(utMailTo);
  Mail->SetSingleClick(false);
  Mail->SetCursor(crHelp);

  const std::string Text = WriteComponentText(Owner.get());
  const size_t PlainAt = Text.find("object Plain"), MailAt = Text.find("object Mail");
  // The plain label's text is the slice between the two object headers, which is valid only if
  // Plain is written first.
  ASSERT_LT(PlainAt, MailAt) << Text;
  const std::string PlainText = Text.substr(PlainAt, MailAt - PlainAt);
  for (const char* Name : {"SingleClick", "URLType", "Cursor"})
    EXPECT_EQ(PlainText.find(Name), std::string::npos) << Name << " is at its default: " << PlainText;

  // The stream is read back with no owner. Plain2 keeps the hand cursor its constructor sets, and
  // writing the copy again must give the same text.
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* Mail2 = dynamic_cast<TZYMDbUrlLabel*>(Copy->FindComponent("Mail"));
  auto* Plain2 = dynamic_cast<TZYMDbUrlLabel*>(Copy->FindComponent("Plain"));
  ASSERT_NE(Mail2, nullptr);
  ASSERT_NE(Plain2, nullptr);
  EXPECT_EQ(Mail2->GetURLType(), utMailTo);
  EXPECT_FALSE(Mail2->GetSingleClick());
  EXPECT_EQ(Mail2->GetCursor(), crHelp);
  EXPECT_EQ(Plain2->GetCursor(), crHandPoint);
  EXPECT_EQ(WriteComponentText(Copy.get()), Text);
}

}  // namespace
}  // namespace zymqix::test
