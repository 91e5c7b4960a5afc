// The bundled reference database: built once from examples/nist_reference.sql.
#pragma once

#include <string>

namespace zymqix_stats {

/// The path of the reference database, creating it from the SQL script when it
/// is absent. The file lives beside the program (the build folder) or, when that
/// folder cannot be written, in $XDG_CACHE_HOME/zymqix (or ~/.cache/zymqix).
/// Raises std::runtime_error with a one-line reason when it cannot be made.
std::string DefaultDatabase();

}  // namespace zymqix_stats
