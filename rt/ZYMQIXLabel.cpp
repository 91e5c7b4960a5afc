/*
 * Registers the label's Version property, marked as not stored.
 */
#include "rt/ZYMQIXLabel.h"

namespace zymqix {

VCL_REGISTER_CLASS(TZYMCustomLabel, vcl::TCustomLabel) {
  using T = TZYMCustomLabel;
  b.Property("Version", &T::GetVersion, &T::SetVersion).Stored(false);
}

}  // namespace zymqix
