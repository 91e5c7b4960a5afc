// The ncurses front end of a form session.
#pragma once

#include <optional>
#include <string>

#include "FormSession.h"

namespace zymqix::form {

/// The seams a session needs from the terminal (questions and prompts on the status line).
TSessionSeams TerminalSeams();

/// Starts curses, checks that the form fits, runs the event loop until the
/// user quits and ends curses. Returns the exit code; a terminal too small for
/// the form gives one line on stderr and 2.
int RunTerminal(TFormSession& Session);

}  // namespace zymqix::form
