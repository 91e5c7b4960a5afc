/*
 * Carries out window calls through the control that owns a handle. Each call looks the control up
 * with FindControl and answers detail::FailedCall() when there is none, or when an out pointer is
 * null; otherwise it reads from the control or performs on it. GetFocus works from the screen's
 * focus state instead of a handle.
 */
#include "vcl/controls/WindowManager.h"

#include "vcl/controls/Controls.h"
#include "vcl/controls/Forms.h"

namespace vcl {

// A window whose owner is not a TWinControl, or has no owner, yields nullptr.
TWinControl* FindControl(HWND Wnd) { return dynamic_cast<TWinControl*>(detail::WindowOwner(Wnd)); }

LRESULT SendMessage(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  TWinControl* C = FindControl(Wnd);
  if (!C) return detail::FailedCall();
  return C->Perform(Msg, WParam, LParam);
}

BOOL IsWindowVisible(HWND Wnd) {
  TWinControl* C = FindControl(Wnd);
  if (!C) return detail::FailedCall();
  return C->Showing() ? 1 : 0;
}

BOOL GetWindowRect(HWND Wnd, TRect* R) {
  TWinControl* C = FindControl(Wnd);
  if (!C || !R) return detail::FailedCall();
  *R = C->GetWindowScreenRect();
  return 1;
}

BOOL GetClientRect(HWND Wnd, TRect* R) {
  TWinControl* C = FindControl(Wnd);
  if (!C || !R) return detail::FailedCall();
  *R = C->GetClientRect();
  return 1;
}

BOOL UpdateWindow(HWND Wnd) {
  TWinControl* C = FindControl(Wnd);
  if (!C) return detail::FailedCall();
  if (detail::TakeWindowPaint(Wnd, true)) C->Perform(WM_NCPAINT, 1, 0);
  // The control may have dropped its window while painting the frame.
  if (detail::TakeWindowPaint(Wnd, false)) C->Perform(WM_PAINT, 0, 0);
  return 1;
}

HWND GetFocus() {
  TWinControl* C = Screen()->GetActiveControl();
  if (!C) {
    TCustomForm* F = Screen()->GetActiveForm();
    // With no active control, the active form counts only when its focused control is the form
    // itself.
    if (F && F->GetFocusedControl() == F) C = F;
  }
  // Answers a handle only for a control whose handle is already allocated; otherwise nullptr.
  return C && C->HandleAllocated() ? C->GetHandle() : nullptr;
}

}  // namespace vcl
