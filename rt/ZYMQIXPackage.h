// Identity and initialisation of the base run-time package.
#pragma once

#include <string>

namespace zymqix {

/// The package name the design-time packages bind to.
const std::string& BasePackageName();

/// Registers, by name, the streamable classes the package's forms are made
/// of: the platform's controls and data classes and the package's panels and
/// spin button. The package's initialisation calls it when it loads; a
/// program linked statically calls it itself. Calling it again does nothing.
void RegisterRtClasses();

}  // namespace zymqix
