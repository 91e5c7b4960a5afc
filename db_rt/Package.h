// Identity and initialisation of the zymqix_db_rt package.
#pragma once

namespace zymqix {

const char* zymqix_db_rt_PackageName();

/// Registers every streamable class of the package by name (and, through the
/// base package, the platform's), and installs the glue that lets a field
/// focus its control. The package's initialisation calls it when it loads; a
/// program linked statically calls it itself, which also keeps the classes in
/// the program. Calling it again does nothing. A new class of the package is
/// listed here.
void RegisterDbRtClasses();

}  // namespace zymqix
