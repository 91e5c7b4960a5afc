// The controls layer's registration entry.
#pragma once

namespace vcl {

/// Registers every streamable class of the controls and forms by name (and those of
/// the layers below), so that reading a form finds them. The library's
/// initialisation calls it when it loads; a program that links the libraries
/// statically calls it itself, which also keeps the classes in the program.
/// Calling it again does nothing.
void RegisterControlsClasses();

}  // namespace vcl
