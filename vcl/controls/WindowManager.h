// The window manager: what a window does through the control that owns it.
// A message sent to a window is performed by its control, a window is visible
// while its control is showing, a window's place and client area are its
// control's, and the focused window is the active form's focused control's.
#pragma once

#include "vcl/controls/Messages.h"
#include "vcl/gdi/Windows.h"

namespace vcl {

class TWinControl;

/// Delivers the message to the window's control (its Perform); 0 for a window that does not exist.
LRESULT SendMessage(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam);
BOOL IsWindowVisible(HWND Wnd);
/// The window's rectangle in screen coordinates.
BOOL GetWindowRect(HWND Wnd, TRect* R);
/// The client area, origin 0,0.
BOOL GetClientRect(HWND Wnd, TRect* R);
/// The control that owns a window; nullptr for none.
TWinControl* FindControl(HWND Wnd);
/// Sends the pending WM_NCPAINT and WM_PAINT of one window at once.
BOOL UpdateWindow(HWND Wnd);
/// The window that has the keyboard focus (nullptr for none).
HWND GetFocus();

}  // namespace vcl
