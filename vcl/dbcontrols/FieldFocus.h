// Where controls and data meet: a field that asks for its control (a required
// field left empty on Post) has the control take the focus. Neither layer
// knows the other; this library links both and joins them.
#pragma once

namespace vcl {

/// Installs the field-focus handler: the control a field asks for takes the
/// focus when it can. The library's initialisation installs it when it loads;
/// a program that links the libraries statically calls it itself (the suite's
/// registration entry does); call it again after code has put another handler
/// in its place.
void InstallFieldFocusHandler();

}  // namespace vcl
