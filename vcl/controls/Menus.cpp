/*
 * Records each requested pop-up position in order, then fires OnPopup; registration streams
 * AutoPopup with its default and OnPopup.
 */
#include "vcl/controls/Menus.h"

namespace vcl {

VCL_REGISTER_CLASS(TPopupMenu, TComponent) {
  b.Property("AutoPopup", &TPopupMenu::GetAutoPopup, &TPopupMenu::SetAutoPopup).Default(TPopupMenu::DefaultAutoPopup);
  b.Event("OnPopup", &TPopupMenu::GetOnPopup, &TPopupMenu::SetOnPopup);
}

void TPopupMenu::Popup(int X, int Y) {
  FPopups.push_back(Point(X, Y));
  if (FOnPopup) FOnPopup(this);
}

}  // namespace vcl
