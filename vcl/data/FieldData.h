// The stored form of a field value, shared by the datasets and their record store.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace vcl {

/// The stored form of one field value. Booleans are 0/1, ftBCD values are the raw
/// ten-thousandths of a Currency, dates and times are TDateTime doubles; the field
/// type says which alternative a non-null value holds.
using TFieldData = std::variant<std::monostate, int64_t, double, std::string>;

}  // namespace vcl
