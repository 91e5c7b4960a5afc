// The base package's label: the platform's label with the package's Version,
// the ground of the field labels.
#pragma once

#include <string>

#include "vcl/controls/StdCtrls.h"

namespace zymqix {

class TZYMCustomLabel : public vcl::TCustomLabel {
public:
  VCL_CLASS(TZYMCustomLabel)
  static constexpr const char* VersionText = "2.0.0";

  using vcl::TCustomLabel::TCustomLabel;

  /// "2.0.0"; writing does nothing.
  std::string GetVersion() const { return VersionText; }
  void SetVersion(const std::string& /*Value*/) {}
};

}  // namespace zymqix
