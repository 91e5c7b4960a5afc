// Labels that show a field of a dataset. They only read: the field's text
// becomes the caption whenever the record or the field changes; nothing is
// ever written back and there is no edit state.
#pragma once

#include <string>

#include "db_rt/support/ZYMQIXFieldBinding.h"
#include "rt/ZYMQIXLabel.h"
#include "vcl/controls/Menus.h"

namespace zymqix {

/// A label bound to one field through its own field binding. Only the
/// binding's DataChange and ActiveChange steps are used.
class TZYMCustomDBLabel : public TZYMCustomLabel {
public:
  VCL_CLASS(TZYMCustomDBLabel)
  explicit TZYMCustomDBLabel(vcl::TComponent* AOwner);

  std::string GetDataField() const { return FBinding.GetDataField(); }
  /// No check here; a label that shows only some field types overrides it.
  virtual void SetDataField(const std::string& Value);
  vcl::TDataSource* GetDataSource() const { return FBinding.GetDataSource(); }
  void SetDataSource(vcl::TDataSource* Value) { FBinding.SetDataSource(Value); }
  vcl::TField* GetField() const { return FBinding.GetField(); }

  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

protected:
  /// The caption becomes the field's edit text.
  virtual void DataChange();
  /// Nothing in this class.
  virtual void ActiveChange() {}
  /// Without a field: the component's name at design time, nothing at run time.
  void ShowUnbound();
  TZYMFieldBinding& Binding() { return FBinding; }
  const TZYMFieldBinding& Binding() const { return FBinding; }
  void CMGetDataLink(vcl::TMessage& Message) override;

private:
  TZYMFieldBinding FBinding;
};

/// The field label with the platform label's properties published.
class TZYMDBLabel : public TZYMCustomDBLabel {
public:
  VCL_CLASS(TZYMDBLabel)
  using TZYMCustomDBLabel::TZYMCustomDBLabel;
};

/// Publishes on b the platform label's properties and events that a field
/// label shows in the designer (every one but Caption, which the field gives).
template <class T>
void PublishDbLabelProperties(vcl::TClassBuilder<T>& b) {
  b.Property("Align", &T::GetAlign, &T::SetAlign).Default(vcl::alNone);
  b.Property("Alignment", &T::GetAlignment, &T::SetAlignment).Default(vcl::taLeftJustify);
  b.Property("Anchors", &T::GetAnchors, &T::SetAnchors).Default(vcl::TAnchors{vcl::akLeft, vcl::akTop});
  b.Property("AutoSize", &T::GetAutoSize, &T::SetAutoSize).Default(vcl::TCustomLabel::DefaultAutoSize);
  b.Property("BiDiMode", &T::GetBiDiMode, &T::SetBiDiMode).Default(vcl::bdLeftToRight);
  b.Property("Color", &T::GetColor, &T::SetColor).Type("TColor").Stored(&vcl::TControl::IsColorStored);
  b.Property("Constraints", &T::GetConstraints, &T::SetConstraints);
  b.Property("DragCursor", &T::GetDragCursor, &T::SetDragCursor).Default(vcl::crDrag).Type("TCursor");
  b.Property("DragKind", &T::GetDragKind, &T::SetDragKind).Default(vcl::dkDrag);
  b.Property("DragMode", &T::GetDragMode, &T::SetDragMode).Default(vcl::dmManual);
  b.Property("Enabled", &T::GetEnabled, &T::SetEnabled).Default(true);
  b.Property("FocusControl", &T::GetFocusControl, &T::SetFocusControl);
  b.Property("Font", &T::GetFont, &T::SetFont).Stored(&vcl::TControl::IsFontStored);
  b.Property("Layout", &T::GetLayout, &T::SetLayout).Default(vcl::tlTop);
  b.Property("ParentBiDiMode", &T::GetParentBiDiMode, &T::SetParentBiDiMode).Default(true);
  b.Property("ParentColor", &T::GetParentColor, &T::SetParentColor).Default(true);
  b.Property("ParentFont", &T::GetParentFont, &T::SetParentFont).Default(true);
  b.Property("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint).Default(true);
  b.Property("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu);
  b.Property("ShowAccelChar", &T::GetShowAccelChar, &T::SetShowAccelChar).Default(vcl::TCustomLabel::DefaultShowAccelChar);
  b.Property("ShowHint", &T::GetShowHint, &T::SetShowHint).Stored(&vcl::TControl::IsShowHintStored);
  b.Property("Transparent", &T::GetTransparent, &T::SetTransparent).Default(false);
  b.Property("Visible", &T::GetVisible, &T::SetVisible).Default(true);
  b.Property("WordWrap", &T::GetWordWrap, &T::SetWordWrap).Default(false);
  b.Event("OnClick", &T::GetOnClick, &T::SetOnClick);
  b.Event("OnDblClick", &T::GetOnDblClick, &T::SetOnDblClick);
  b.Event("OnDragDrop", &T::GetOnDragDrop, &T::SetOnDragDrop);
  b.Event("OnDragOver", &T::GetOnDragOver, &T::SetOnDragOver);
  b.Event("OnEndDock", &T::GetOnEndDock, &T::SetOnEndDock);
  b.Event("OnEndDrag", &T::GetOnEndDrag, &T::SetOnEndDrag);
  b.Event("OnMouseDown", &T::GetOnMouseDown, &T::SetOnMouseDown);
  b.Event("OnMouseMove", &T::GetOnMouseMove, &T::SetOnMouseMove);
  b.Event("OnMouseUp", &T::GetOnMouseUp, &T::SetOnMouseUp);
  b.Event("OnStartDock", &T::GetOnStartDock, &T::SetOnStartDock);
  b.Event("OnStartDrag", &T::GetOnStartDrag, &T::SetOnStartDrag);
}

}  // namespace zymqix
