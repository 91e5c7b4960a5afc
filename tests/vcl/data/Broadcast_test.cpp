// A broadcast reaches the links that were there when it began and are still
// there when their turn comes, in order, even when a link leaves, takes
// another away, or comes back while the event is under way.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/data/DB.h"
#include "vcl/data/MemDataSet.h"

using namespace vcl;

namespace {

using Log = std::vector<std::string>;

class TScrollLink : public TDataLink {
public:
  TScrollLink(std::string Name, Log& Heard) : FName(std::move(Name)), FHeard(Heard) {}
  std::function<void()> OnScroll;

protected:
  void DataSetScrolled(int) override {
    FHeard.push_back(FName);
    if (OnScroll) {
      auto Once = std::move(OnScroll);
      OnScroll = nullptr;
      Once();
    }
  }

private:
  std::string FName;
  Log& FHeard;
};

class BroadcastTest : public ::testing::Test {
protected:
  void SetUp() override {
    DS = new TMemDataSet(&Owner);
    DS->GetFieldDefs()->Add("N", ftInteger);
    DS->Open();
    for (int I = 0; I < 4; ++I) DS->AppendRecord({I});
    DS->First();
    Source = new TDataSource(&Owner);
    Source->SetDataSet(DS);
    for (const char* Name : {"A", "B", "C"}) {
      Links.push_back(std::make_unique<TScrollLink>(Name, Heard));
      Links.back()->SetDataSource(Source);
    }
  }
  /// Steps one record and answers who heard it, from a fresh log.
  Log Step() {
    Heard.clear();
    DS->Next();
    return Heard;
  }

  TComponent Owner{nullptr};
  TMemDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  Log Heard;
  std::vector<std::unique_ptr<TScrollLink>> Links;
};

TEST_F(BroadcastTest, LinksTakenAwayDuringAnEventHearNoMoreOfIt) {
  Links[0]->OnScroll = [&] {
    Links[1]->SetDataSource(nullptr);
    Links[0]->SetDataSource(nullptr);
  };
  EXPECT_EQ(Step(), (Log{"A", "C"}));
  EXPECT_EQ(Source->GetDataLinkCount(), 1);
  EXPECT_EQ(Step(), (Log{"C"}));
}

TEST_F(BroadcastTest, ALinkAddedDuringAnEventHearsFromTheNextOne) {
  Links.push_back(std::make_unique<TScrollLink>("D", Heard));
  Links[1]->OnScroll = [&] { Links[3]->SetDataSource(Source); };
  EXPECT_EQ(Step(), (Log{"A", "B", "C"}));
  EXPECT_EQ(Step(), (Log{"A", "B", "C", "D"}));
}

TEST_F(BroadcastTest, ALinkThatLeavesAndComesBackHearsTheEventOnceAndMovesLast) {
  auto Rejoin = [&](TScrollLink& L) {
    L.SetDataSource(nullptr);
    L.SetDataSource(Source);
  };
  // B before its turn, then A during its own.
  Links[0]->OnScroll = [&] { Rejoin(*Links[1]); };
  EXPECT_EQ(Step(), (Log{"A", "B", "C"}));
  EXPECT_EQ(Source->GetDataLinkCount(), 3);
  Links[0]->OnScroll = [&] { Rejoin(*Links[0]); };
  EXPECT_EQ(Step(), (Log{"A", "C", "B"}));
  EXPECT_EQ(Step(), (Log{"C", "B", "A"}));
}

TEST_F(BroadcastTest, AnEventRaisedDuringAnotherReachesTheLinksOfItsOwnMoment) {
  // A steps again while hearing the first step and takes B away first: the
  // inner step is heard by A and C; the outer one goes on to C only.
  Links[0]->OnScroll = [&] {
    Links[1]->SetDataSource(nullptr);
    DS->Next();
  };
  EXPECT_EQ(Step(), (Log{"A", "A", "C", "C"}));
  EXPECT_EQ(Step(), (Log{"A", "C"}));
}

}  // namespace
