// The bundled reference database: built once from the SQL script of
// examples/nist_reference.sql, which the build embeds in the program.
#pragma once

#include <string>

namespace zymqix_stats {

/// The text of examples/nist_reference.sql.
extern const char* const NistReferenceSql;

/// The path of the reference database, creating it from the SQL script when it
/// is absent or was built from other data. The file lives beside the program
/// (the build folder) or, when that folder cannot be written, in
/// $XDG_CACHE_HOME/zymqix (or ~/.cache/zymqix).
/// Raises std::runtime_error with a one-line reason when it cannot be made.
std::string DefaultDatabase();

}  // namespace zymqix_stats
