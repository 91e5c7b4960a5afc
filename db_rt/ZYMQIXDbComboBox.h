// The field-bound combo boxes: the base every drop-down list of the package
// derives from (TZYMDbCustomComboBox) and the plain one whose items the user
// gives (TZYMDBComboBox).
//
// The base follows one field through its field binding
// (support/ZYMQIXFieldBinding.h), paints its state and flat border with the
// state colours (support/ZYMQIXStateColors.h) and draws its list items in the
// suite's list colours. A combo box has no null state: an empty field selects
// nothing.
//
// What the user picks stands only when the field can take it. A bound combo
// box whose link cannot enter edit state (read-only, a read-only dataset, a
// data source that does not edit by itself) lets no key move the selection,
// and a pick made with the mouse goes back to the item the field holds; so
// nothing is marked for writing that the dataset would refuse, and leaving
// the control never fails on it. A combo box without a field is a plain list.
//
// The shown item always follows the field: every record shown selects the
// field's item again, whatever the user selected before.
#pragma once

#include <string>

#include "db_rt/support/ZYMQIXFieldBinding.h"
#include "db_rt/support/ZYMQIXStateColors.h"
#include "rt/ZYMQIXSettings.h"
#include "vcl/controls/Menus.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/data/DB.h"

namespace zymqix {

class TZYMDbCustomComboBox : public vcl::TCustomComboBox {
public:
  VCL_CLASS(TZYMDbCustomComboBox)
  // Published defaults: the constructor and the property registration both use these.
  static constexpr int DefaultWidth = 81;
  static constexpr int DefaultItemHeight = 15;
  static constexpr vcl::TComboBoxStyle DefaultStyle = vcl::csOwnerDrawVariable;
  static constexpr bool DefaultFlat = TZYMStateColors::DefaultFlat;
  static constexpr int DefaultFlatBorder = TZYMStateColors::DefaultFlatBorder;
  static constexpr bool DefaultColorDefaults = TZYMStateColors::DefaultColorDefaults;
  static constexpr vcl::TColor DefaultColorBorderFocus = TZYMStateColors::DefaultColorBorderFocus;
  static constexpr vcl::TColor DefaultColorBorderUnfocus = TZYMStateColors::DefaultColorBorderUnfocus;
  static constexpr vcl::TColor DefaultColorDisabled = TZYMStateColors::DefaultColorDisabled;
  static constexpr vcl::TColor DefaultColorFocus = TZYMStateColors::DefaultColorFocus;
  static constexpr vcl::TColor DefaultColorRO = TZYMStateColors::DefaultColorRO;
  static constexpr vcl::TColor DefaultColorRW = TZYMStateColors::DefaultColorRW;
  static constexpr vcl::TColor DefaultColorFontHighlight = vcl::clHighlightText;
  static constexpr vcl::TColor DefaultColorFontList = vcl::clWindowText;
  static constexpr vcl::TColor DefaultColorHighlight = vcl::clRed;
  static constexpr vcl::TColor DefaultColorList = vcl::clAqua;
  static constexpr bool DefaultReadOnly = false;
  static constexpr const char* VersionText = "2.0.0";

  explicit TZYMDbCustomComboBox(vcl::TComponent* AOwner);
  ~TZYMDbCustomComboBox() override;

  // ---- binding ----
  vcl::TDataSource* GetDataSource() const { return FBinding.GetDataSource(); }
  void SetDataSource(vcl::TDataSource* Value) { FBinding.SetDataSource(Value); }
  std::string GetDataField() const { return FBinding.GetDataField(); }
  /// Any field here; the month, day and country combo boxes check its type.
  virtual void SetDataField(const std::string& Value);
  vcl::TField* GetField() const { return FBinding.GetField(); }
  /// Kept in the data link.
  bool GetReadOnly() const { return FBinding.GetReadOnly(); }
  /// A real change also repaints and takes the control out of the tab order (or back into it).
  void SetReadOnly(bool Value);

  // ---- selection ----
  /// A new index from a program; with ItemIndexChange on it then runs the
  /// change processing, as a pick of the user's does.
  void SetItemIndex(int Value) override;
  bool GetItemIndexChange() const { return FItemIndexChange; }
  void SetItemIndexChange(bool Value) { FItemIndexChange = Value; }

  // ---- state ----
  bool GetFocused() const { return FFocused; }
  /// "2.0.0"; writing does nothing.
  std::string GetVersion() const { return VersionText; }
  void SetVersion(const std::string& /*Value*/) {}

  // ---- colours and flat border (TZYMStateColors) ----
  /// Colour updates do nothing until EndUpdate, which runs one.
  void BeginUpdate() { FColors.BeginUpdate(); }
  void EndUpdate() { FColors.EndUpdate(); }
  void UpdateColors() { FColors.UpdateColors(); }
  void FlattenControl() { FColors.FlattenControl(); }

  bool GetFlat() const { return FColors.GetFlat(); }
  void SetFlat(bool Value) { FColors.SetFlat(Value); }
  int GetFlatBorder() const { return FColors.GetFlatBorder(); }
  /// 1 or 2 pixels; other values are clamped to that range.
  virtual void SetFlatBorder(int Value) { FColors.SetFlatBorder(Value); }
  bool GetColor_Defaults() const { return FColors.GetColorDefaults(); }
  /// True takes all ten colours from the base package's globals as they are now.
  virtual void SetColor_Defaults(bool Value) { FColors.SetColorDefaults(Value); }
  vcl::TColor GetColorBorderFocus() const { return FColors.GetColorBorderFocus(); }
  void SetColorBorderFocus(vcl::TColor Value) { FColors.SetColorBorderFocus(Value); }
  vcl::TColor GetColorBorderUnfocus() const { return FColors.GetColorBorderUnfocus(); }
  void SetColorBorderUnfocus(vcl::TColor Value) { FColors.SetColorBorderUnfocus(Value); }
  vcl::TColor GetColorDisabled() const { return FColors.GetColorDisabled(); }
  void SetColorDisabled(vcl::TColor Value) { FColors.SetColorDisabled(Value); }
  vcl::TColor GetColorFocus() const { return FColors.GetColorFocus(); }
  void SetColorFocus(vcl::TColor Value) { FColors.SetColorFocus(Value); }
  vcl::TColor GetColorRO() const { return FColors.GetColorRO(); }
  void SetColorRO(vcl::TColor Value) { FColors.SetColorRO(Value); }
  vcl::TColor GetColorRW() const { return FColors.GetColorRW(); }
  void SetColorRW(vcl::TColor Value) { FColors.SetColorRW(Value); }
  // The list colours of the owner-drawn items: a changed value repaints.
  vcl::TColor GetColorFontHighlight() const { return FColorFontHighlight; }
  void SetColorFontHighlight(vcl::TColor Value) { SetListColor(FColorFontHighlight, Value); }
  vcl::TColor GetColorFontList() const { return FColorFontList; }
  void SetColorFontList(vcl::TColor Value) { SetListColor(FColorFontList, Value); }
  vcl::TColor GetColorHighlight() const { return FColorHighlight; }
  void SetColorHighlight(vcl::TColor Value) { SetListColor(FColorHighlight, Value); }
  vcl::TColor GetColorList() const { return FColorList; }
  void SetColorList(vcl::TColor Value) { SetListColor(FColorList, Value); }

  // ---- events ----
  // OnEnter and OnExit are the framework's, fired at their place in the
  // enter and exit sequences.
  vcl::TNotifyEvent GetOnMouseEnter() const { return FOnMouseEnter; }
  void SetOnMouseEnter(vcl::TNotifyEvent Value) { FOnMouseEnter = std::move(Value); }
  vcl::TNotifyEvent GetOnMouseExit() const { return FOnMouseExit; }
  void SetOnMouseExit(vcl::TNotifyEvent Value) { FOnMouseExit = std::move(Value); }

  // ---- field types and text views ----
  /// ftSmallint, ftInteger, ftWord, ftLargeint on an open dataset.
  bool IsIntegerField(const std::string& FieldName) const;
  /// ftString, ftWideString on an open dataset (a fixed-character field does not qualify).
  bool IsStringField(const std::string& FieldName) const;
  std::string TrimmedText() const;
  std::string LowerText() const;
  std::string UpperText() const;
  std::string ProperText() const;

  /// A pick the field can take marks the link modified.
  void Click() override;
  bool ExecuteAction(vcl::TBasicAction* Action) override;
  bool UpdateAction(vcl::TBasicAction* Action) override;
  bool UseRightToLeftAlignment() const override;
  void Loaded() override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  /// The first parent sets the items up.
  void SetParent(vcl::TWinControl* AParent) override;

protected:
  // ---- items ----
  /// Fills the list; here the user's items are kept and the field's item selected.
  virtual void LoadItems();
  /// Once per control: LoadItems, then the selection is the one to go back to.
  virtual void SetupItems();
  bool ItemsSetUp() const { return FSetUp; }
  /// Selects an item as the field or the program shows it: no Change, no ItemIndexChange.
  void SelectQuietly(int Index) { vcl::TCustomComboBox::SetItemIndex(Index); }
  /// The selection the field stands for, to go back to when a pick is refused.
  void NoteFieldItem() { FSavedItemIndex = GetItemIndex(); }
  /// Runs when a selection has been taken as the user's (after a refused pick
  /// was put back), before OnChange; nothing here.
  virtual void SelectionTaken() {}
  /// The ten colours from the base package's globals.
  virtual void SetColors2Defaults();

  // ---- data link events ----
  /// Selects the item whose text is the field's text (any case; none for an
  /// empty text or one no item has); an edit field shows the field's text.
  /// Without a field: the name at design time, nothing at run time.
  virtual void DataChange();
  /// Writes the selected item's text (empty for none) through Field.Text.
  virtual void UpdateData();
  /// Nothing here; the typed combo boxes check the field's type.
  virtual void ActiveChange() {}
  /// What a combo box without a field shows.
  void ShowUnbound();

  TZYMFieldBinding& Binding() { return FBinding; }
  const TZYMFieldBinding& Binding() const { return FBinding; }

  // ---- framework overrides ----
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void DropDown() override;
  void Change() override;
  /// The list colours by state, then the framework's drawing (or OnDrawItem).
  void DrawItem(int Index, const vcl::TRect& Rect, vcl::TOwnerDrawState State) override;
  void Resize() override;

  void CMEnter(vcl::TMessage& Message) override;
  void CMExit(vcl::TMessage& Message) override;
  void CMGetDataLink(vcl::TMessage& Message) override;
  void CMEnabledChanged(vcl::TMessage& Message) override;
  void CMFontChanged(vcl::TMessage& Message) override;
  void CMMouseEnter(vcl::TMessage& Message) override;
  void CMMouseLeave(vcl::TMessage& Message) override;
  void WMPaint(vcl::TMessage& Message) override;
  void WMNCPaint(vcl::TMessage& Message) override;

private:
  // Declared first: the link and the colours exist before any other member is
  // set up, and the link goes last, after everything that could hear from it.
  TZYMFieldBinding FBinding;
  TZYMStateColors FColors;

protected:
  /// The binding's link, for the whole life of the control.
  vcl::TFieldDataLink* const FDataLink;

private:
  /// Edit state for a selection about to be taken: False when read-only or
  /// when a bound link cannot enter it. Entering it reads the record into the
  /// control again, so the selection is put back afterwards.
  bool EditForPick();
  /// The link into edit state for a key; True also for a combo box without a field.
  bool EditForKey();
  void SetFocused(bool Value);
  void SetListColor(vcl::TColor& Stored, vcl::TColor Value);
  void SendToParentForm(vcl::Cardinal Msg, vcl::WPARAM WParam, vcl::LPARAM LParam);

  int FSavedItemIndex = -1;
  bool FSetUp = false;
  bool FFocused = false;
  bool FItemIndexChange = false;
  int FButtonWidth = 0;
  vcl::TColor FColorFontHighlight = DefaultColorFontHighlight;
  vcl::TColor FColorFontList = DefaultColorFontList;
  vcl::TColor FColorHighlight = DefaultColorHighlight;
  vcl::TColor FColorList = DefaultColorList;
  vcl::TNotifyEvent FOnMouseEnter, FOnMouseExit;
};

/// The plain field combo box: the items are the user's; the field holds the
/// selected item's text.
class TZYMDBComboBox : public TZYMDbCustomComboBox {
public:
  VCL_CLASS(TZYMDBComboBox)
  using TZYMDbCustomComboBox::TZYMDbCustomComboBox;

  std::string GetText() const { return vcl::TCustomComboBox::GetText(); }
  /// Selects the item with that text (any case) as the user's choice: edit
  /// state first, then the item, then the link marked modified, so that the
  /// choice reaches the field. A text no item has, the item selected already,
  /// or a bound link that cannot edit changes nothing.
  void SetText(const std::string& Value);
};

/// Publishes on b the properties and events that every field combo box shows
/// in the designer beyond its base's; the plain one adds Items, Style and Sorted.
template <class T>
void PublishDbComboProperties(vcl::TClassBuilder<T>& b, bool WithItems) {
  b.Property("Anchors", &T::GetAnchors, &T::SetAnchors).Default(vcl::TAnchors{vcl::akLeft, vcl::akTop});
  b.Property("BiDiMode", &T::GetBiDiMode, &T::SetBiDiMode).Default(vcl::bdLeftToRight);
  b.Property("Constraints", &T::GetConstraints, &T::SetConstraints);
  b.Property("DragCursor", &T::GetDragCursor, &T::SetDragCursor).Default(vcl::crDrag).Type("TCursor");
  b.Property("DragKind", &T::GetDragKind, &T::SetDragKind).Default(vcl::dkDrag);
  b.Property("DragMode", &T::GetDragMode, &T::SetDragMode).Default(vcl::dmManual);
  b.Property("DropDownCount", &T::GetDropDownCount, &T::SetDropDownCount)
      .Default(vcl::TCustomComboBox::DefaultDropDownCount);
  b.Property("Enabled", &T::GetEnabled, &T::SetEnabled).Default(true);
  b.Property("Font", &T::GetFont, &T::SetFont).Stored(&vcl::TControl::IsFontStored);
  b.Property("ImeMode", &T::GetImeMode, &T::SetImeMode).Default(vcl::imDontCare);
  b.Property("ImeName", &T::GetImeName, &T::SetImeName).Default(std::string()).Type("TImeName");
  if (WithItems) {
    // Before Style and the selection: a list read back is filled first.
    b.Property("Items", &T::GetItems, &T::SetItems);
    b.Property("Sorted", &T::GetSorted, &T::SetSorted).Default(false);
    b.Property("Style", &T::GetStyle, &T::SetStyle).Default(T::DefaultStyle);
  }
  b.Property("ItemHeight", &T::GetItemHeight, &T::SetItemHeight).Default(T::DefaultItemHeight);
  b.Property("MaxLength", &T::GetMaxLength, &T::SetMaxLength).Default(0);
  b.Property("ParentBiDiMode", &T::GetParentBiDiMode, &T::SetParentBiDiMode).Default(true);
  b.Property("ParentFont", &T::GetParentFont, &T::SetParentFont).Default(true);
  b.Property("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint).Default(true);
  b.Property("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu);
  b.Property("ShowHint", &T::GetShowHint, &T::SetShowHint).Stored(&vcl::TControl::IsShowHintStored);
  b.Property("TabOrder", &T::GetTabOrder, &T::SetTabOrder).Default(-1);
  b.Property("TabStop", &T::GetTabStop, &T::SetTabStop).Default(true);
  b.Property("Visible", &T::GetVisible, &T::SetVisible).Default(true);
  b.Event("OnChange", &T::GetOnChange, &T::SetOnChange);
  b.Event("OnClick", &T::GetOnClick, &T::SetOnClick);
  b.Event("OnDblClick", &T::GetOnDblClick, &T::SetOnDblClick);
  b.Event("OnDragDrop", &T::GetOnDragDrop, &T::SetOnDragDrop);
  b.Event("OnDragOver", &T::GetOnDragOver, &T::SetOnDragOver);
  b.Event("OnDrawItem", &T::GetOnDrawItem, &T::SetOnDrawItem);
  b.Event("OnDropDown", &T::GetOnDropDown, &T::SetOnDropDown);
  b.Event("OnEndDock", &T::GetOnEndDock, &T::SetOnEndDock);
  b.Event("OnEndDrag", &T::GetOnEndDrag, &T::SetOnEndDrag);
  b.Event("OnKeyDown", &T::GetOnKeyDown, &T::SetOnKeyDown);
  b.Event("OnKeyPress", &T::GetOnKeyPress, &T::SetOnKeyPress);
  b.Event("OnKeyUp", &T::GetOnKeyUp, &T::SetOnKeyUp);
  b.Event("OnMeasureItem", &T::GetOnMeasureItem, &T::SetOnMeasureItem);
  b.Event("OnMouseDown", &T::GetOnMouseDown, &T::SetOnMouseDown);
  b.Event("OnMouseMove", &T::GetOnMouseMove, &T::SetOnMouseMove);
  b.Event("OnMouseUp", &T::GetOnMouseUp, &T::SetOnMouseUp);
  b.Event("OnStartDock", &T::GetOnStartDock, &T::SetOnStartDock);
  b.Event("OnStartDrag", &T::GetOnStartDrag, &T::SetOnStartDrag);
}

}  // namespace zymqix
