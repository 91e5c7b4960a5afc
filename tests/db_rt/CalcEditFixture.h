// Shared ground for the calculator edits' tests: a dataset with a float, a
// cents and a currency field, and a host whose calculator a user drives by
// keys (or cancels), recording what each pop-up was asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db_rt/Package.h"
#include "rt/ZYMQIXCalc.h"
#include "tests/db_rt/DbEditFixture.h"

namespace zymqix::test {

class TCalcEditFixture : public TDbEditFixture {
protected:
  void SetUp() override {
    TDbEditFixture::SetUp();
    RegisterDbRtClasses();
    Form->SetBounds(0, 0, 400, 300);
  }
  /// Price: float; Cents: integer count of cents; Money: currency.
  void DefineFields(vcl::TFieldDefs& Defs) override {
    Defs.Add("Price", vcl::ftFloat);
    Defs.Add("Cents", vcl::ftInteger);
    Defs.Add("Money", vcl::ftCurrency);
  }
  /// One record: 2.5, 1234 (12.34), 10.1.
  void FillRecords() override { DataSet->AppendRecord({2.5, int64_t{1234}, 10.1}); }

  /// The user types Keys into the calculator and accepts (Enter) or cancels (Escape).
  void UserTypes(const std::string& Keys, bool Accept = true) {
    vcl::Host().CalculatorPopup = [this, Keys, Accept](vcl::TCalculatorRequest& R) {
      Requests.push_back(R);
      auto* F = dynamic_cast<TZYMCalcForm*>(R.Window);
      if (!F) return false;
      StartTexts.push_back(F->GetDisplayText());
      F->Show();
      vcl::SimulateType(F, Keys);
      vcl::SimulateKey(F, Accept ? vcl::VK_RETURN : vcl::VK_ESCAPE);
      return Accept;
    };
  }
  void UserCancels() { UserTypes("", false); }
  void Post() {
    if (DataSet->GetState() != vcl::dsBrowse) DataSet->Post();
  }

  std::vector<vcl::TCalculatorRequest> Requests;
  std::vector<std::string> StartTexts;
};

}  // namespace zymqix::test
