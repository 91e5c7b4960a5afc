// The frame of the composite field controls: a borderless panel holding one
// field-bound edit (the inner edit) and its buttons at the right. The
// composite has no data link of its own: the inner edit binds, shows,
// converts and writes back exactly as it does alone. The frame lays the
// children out, hooks the inner edit's change, focus and key notifications,
// keeps its own copy of the stored options (what its getters answer and its
// setters compare against) and forwards the rest to the inner edit.
//
// Two shapes: the spin frame (TZYMDbSpinFrame: an up button above a down
// button, both repeating while held) and the one-button frame (a flat
// TSpeedButton as tall as the edit), chosen by the constructor.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "db_rt/ZYMQIXDbEdit.h"
#include "rt/ZYMQIXPanels.h"
#include "vcl/controls/Buttons.h"
#include "vcl/controls/Menus.h"

namespace zymqix {

class TZYMDbBtnFrame;

namespace detail {

/// The inner edit: the edit class E as it stands, except that the frame sees
/// a typed character before the edit does (so that a character the frame
/// discards never reaches the edit's null and edit-state handling) and may
/// run the edit's Change.
template <class E>
class TZYMFrameEdit final : public E {
public:
  TZYMFrameEdit(vcl::TComponent* AOwner, std::function<bool(char&)> FrameKeyPress)
      : E(AOwner), FFrameKeyPress(std::move(FrameKeyPress)) {}
  void RunChange() { E::Change(); }

protected:
  void KeyPress(char& Key) override {
    if (FFrameKeyPress && !FFrameKeyPress(Key)) return;
    E::KeyPress(Key);
  }

private:
  std::function<bool(char&)> FFrameKeyPress;
};

}  // namespace detail

class TZYMDbBtnFrame : public TZYMCustomBtnPanel {
public:
  VCL_CLASS(TZYMDbBtnFrame)
  static constexpr int FrameHeight = 21;
  static constexpr int SpinBtnWidth = 16;
  static constexpr int SingleBtnWidth = 21;

  ~TZYMDbBtnFrame() override;

  // ---- binding (the inner edit's; no copy is kept) ----
  vcl::TDataSource* GetDataSource() const;
  void SetDataSource(vcl::TDataSource* Value);
  std::string GetDataField() const;
  void SetDataField(const std::string& Value);
  vcl::TField* GetField() const;
  /// Accepted and ignored: the field is the inner edit's to choose.
  void SetField(vcl::TField*) {}

  // ---- stored and forwarded ----
  /// Every read-only test of the frame (keys, the enabled state) asks here, so
  /// that a composite may answer read-only by a rule of its own.
  virtual bool GetReadOnly() const { return FReadOnly; }
  virtual void SetReadOnly(bool Value);
  bool GetTabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  vcl::TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(vcl::TAlignment Value);
  bool GetAllowKbdNull() const { return FAllowKbdNull; }
  void SetAllowKbdNull(bool Value);
  bool GetBlankWhenNull() const { return FBlankWhenNull; }
  void SetBlankWhenNull(bool Value);
  bool GetBlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool Value);
  const std::string& GetNullStr() const { return FNullStr; }
  void SetNullStr(const std::string& Value);
  /// Stream NullStr only when it is not ZYMNullStr and no blank is shown.
  bool IsNullStrStored() const;
  bool GetEditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
  /// The inner edit's Flat.
  bool GetFlatEdit() const { return FFlatEdit; }
  void SetFlatEdit(bool Value);
  /// Shows null or a value, compared with the inner edit's own null state.
  bool GetNull() const;
  void SetNull(bool Value);
  int GetMaxLength() const;
  void SetMaxLength(int Value);
  /// The first button's Flat; writing sets it on every button.
  bool GetFlatBtn() const;
  void SetFlatBtn(bool Value);

  // ---- the enabled state lives in the children ----
  bool GetEnabled() const override;
  void SetEnabled(bool Value) override;

  // ---- the button panel's slots, forwarded to the inner edit ----
  int GetSelLength() const override;
  int GetSelStart() const override;
  void SetSelLength(int Value) override;
  void SetSelStart(int Value) override;
  std::string GetSelText() const override;
  void SetSelText(const std::string& Value) override;
  bool GetModified() const override;
  void SetModified(bool Value) override;
  /// The inner edit's StrValue (writing enters edit state, converts and redisplays).
  std::string GetText() override;
  void SetText(const std::string& Value) override;
  vcl::TColor GetColorFontNeg() const override;
  vcl::TColor GetColorFontPos() const override;
  vcl::TColor GetColorFocus() const override;
  vcl::TColor GetColorRO() const override;
  vcl::TColor GetColorRW() const override;
  vcl::TColor GetColorBorderFocus() const override;
  vcl::TColor GetColorBorderUnfocus() const override;
  vcl::TColor GetColorDisabled() const override;
  void SetColorFontNeg(vcl::TColor Value) override;
  void SetColorFontPos(vcl::TColor Value) override;
  void SetColorFocus(vcl::TColor Value) override;
  void SetColorRO(vcl::TColor Value) override;
  void SetColorRW(vcl::TColor Value) override;
  void SetColorBorderFocus(vcl::TColor Value) override;
  void SetColorBorderUnfocus(vcl::TColor Value) override;
  void SetColorDisabled(vcl::TColor Value) override;
  bool GetColor_Defaults() const override;
  void SetColor_Defaults(bool Value) override;
  void Clear() override;
  void ClearSelection() override;
  void CopyToClipboard() override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;
  void Undo() override;
  void ClearUndo() override;
  int GetSelTextBuf(char* Buffer, int BufSize) override;
  void SelectAll() override;
  void SetSelTextBuf(const char* Buffer) override;
  bool ExecuteAction(vcl::TBasicAction* Action) override;
  bool UpdateAction(vcl::TBasicAction* Action) override;
  bool UseRightToLeftAlignment() const override;

  // ---- events ----
  vcl::TNotifyEvent GetOnChange() const { return FOnChange; }
  void SetOnChange(vcl::TNotifyEvent Value) { FOnChange = std::move(Value); }
  /// Stored only: the inner edit's null key raises the inner edit's OnNull.
  vcl::TNotifyEvent GetOnNull() const { return FOnNull; }
  void SetOnNull(vcl::TNotifyEvent Value) { FOnNull = std::move(Value); }
  // Read from the inner edit; written to the inner edit and the panel.
  vcl::TNotifyEvent GetOnClick() const;
  void SetOnClick(vcl::TNotifyEvent Value);
  vcl::TNotifyEvent GetOnDblClick() const;
  void SetOnDblClick(vcl::TNotifyEvent Value);
  vcl::TMouseEvent GetOnMouseDown() const;
  void SetOnMouseDown(vcl::TMouseEvent Value);
  vcl::TMouseEvent GetOnMouseUp() const;
  void SetOnMouseUp(vcl::TMouseEvent Value);
  /// Also written to every button.
  vcl::TMouseMoveEvent GetOnMouseMove() const;
  void SetOnMouseMove(vcl::TMouseMoveEvent Value);
  /// The inner edit's only.
  vcl::TKeyEvent GetOnKeyUp() const;
  void SetOnKeyUp(vcl::TKeyEvent Value);
  // OnKeyDown and OnKeyPress are the panel's own, called from the inner edit's keys.

  /// The inner edit (nullptr once freed).
  TZYMDbCustomEdit* InnerEdit() const { return FEdit; }
  vcl::TSpeedButton* Button(int Index) const { return Index == 0 ? FBtn : FDownBtn; }

protected:
  enum class TShape { OneButton, Spin };
  TZYMDbBtnFrame(vcl::TComponent* AOwner, TShape Shape);

  /// Creates, places and hooks the inner edit, then the buttons, then sizes the
  /// panel (Width wide, FrameHeight high, borderless, never a tab stop).
  /// MakeEdit receives the frame's key filter and returns the edit it created
  /// with the composite as owner.
  template <class E>
  E* AutoInitialize(int PanelWidth, int EditWidth, std::optional<vcl::TAlignment> Align) {
    auto* Edit = new detail::TZYMFrameEdit<E>(this, [this](char& Key) { return FrameKeyPress(Key); });
    FRunChange = [Edit] { Edit->RunChange(); };
    PlaceEdit(Edit, PanelWidth, EditWidth, Align);
    return Edit;
  }
  /// Frees the inner edit and the buttons (in that order) and forgets them.
  void AutoDestroy();

  /// The button's place in the layout, created by the shape.
  virtual vcl::TSpeedButton* MakeButton(int Index);
  /// Forwarded BlankWhenZero: the inner edit's own option, where it has one.
  virtual void ForwardBlankWhenZero(bool) {}
  /// Where the inner edit has font colours of its value's sign.
  virtual TZYMDbBaseEdit* SignedEdit() const { return dynamic_cast<TZYMDbBaseEdit*>(FEdit); }

  /// The inner edit's OnChange: the composite's OnChange with the composite as Sender.
  void DoChange(vcl::TObject* Sender);
  /// The inner edit's OnKeyDown: nothing while read-only; else the panel's
  /// OnKeyDown (Sender the inner edit), then ClassKeyDown.
  void EditKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  virtual void ClassKeyDown(vcl::Word& /*Key*/, vcl::TShiftState /*Shift*/) {}
  /// The one-button shape's action: the button's OnClick (Sender the button)
  /// and Alt+Down in the inner edit (Sender the inner edit). Nothing here.
  virtual void ClassBtnClick(vcl::TObject* /*Sender*/) {}
  /// The one-button shape keeps the panel as tall as the inner edit.
  void DoFontChange() override;

  /// Where a pop-up PopupWidth by PopupHeight pixels opens: at the composite's
  /// bottom-left corner in screen coordinates; above the composite when it
  /// would pass the screen's bottom; pulled back from the right edge; and
  /// never off the top or left edge (a small screen or a control near the top).
  vcl::TPoint PopupPos(int PopupWidth, int PopupHeight) const;
  /// Puts the inner edit's dataset into edit state; an unbound composite
  /// (no data source, or one without a dataset) has none to put.
  void EditDataSet();

  /// The button disabled for the life of a pop-up; afterwards enabled only
  /// while the composite is still there, enabled and writable, whatever a
  /// handler did to it meanwhile (freed it or its form included).
  class TBtnHold {
  public:
    explicit TBtnHold(TZYMDbBtnFrame& Frame);
    ~TBtnHold();
    TBtnHold(const TBtnHold&) = delete;
    TBtnHold& operator=(const TBtnHold&) = delete;

    /// Whether the composite was freed while held (a handler's doing).
    bool Freed() const { return FWatch.Freed(); }

  private:
    TZYMDbBtnFrame& FFrame;
    vcl::TFreeWatch FWatch;
  };
  /// Runs the inner edit's Change (which reads its text back and raises DoChange).
  void RunEditChange() {
    if (FRunChange && FEdit) FRunChange();
  }

  void Resize() override;
  void Loaded() override;
  void DoEnter() override;

  vcl::TSpeedButton* FBtn = nullptr;
  vcl::TSpeedButton* FDownBtn = nullptr;

private:
  void PlaceEdit(TZYMDbCustomEdit* Edit, int PanelWidth, int EditWidth, std::optional<vcl::TAlignment> Align);
  /// The inner edit's typed-character filter: the panel's OnKeyPress (Sender
  /// the inner edit), then a printable character is dropped while the editor is
  /// disabled. Answers whether the edit goes on with the key.
  bool FrameKeyPress(char& Key);
  template <class F>
  void EachButton(F&& Fn) const {
    if (FBtn) Fn(FBtn);
    if (FDownBtn) Fn(FDownBtn);
  }

  TShape FShape;
  TZYMDbCustomEdit* FEdit = nullptr;
  std::function<void()> FRunChange;
  bool FAllowKbdNull = TZYMDbCustomEdit::DefaultAllowKbdNull;
  vcl::TAlignment FAlignment = vcl::taRightJustify;
  bool FBlankWhenZero = false;
  bool FBlankWhenNull = false;
  bool FEditorEnabled = true;
  std::string FNullStr;
  bool FReadOnly = false;
  bool FTabStop = true;
  bool FFlatEdit = false;
  vcl::TNotifyEvent FOnChange, FOnNull;
};

/// Registers the properties every composite publishes, on class T's builder.
template <class T>
void PublishFrameProperties(vcl::TClassBuilder<T>& b, int DefaultWidth, vcl::TAlignment DefaultAlignment);

}  // namespace zymqix

namespace zymqix {

template <class T>
void PublishFrameProperties(vcl::TClassBuilder<T>& b, int DefaultWidth, vcl::TAlignment DefaultAlignment) {
  using S = TZYMStateColors;
  b.Property("DataField", &T::GetDataField, &T::SetDataField).Default(std::string());
  b.Property("DataSource", &T::GetDataSource, &T::SetDataSource);
  b.Property("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(false);
  b.Property("TabStop", &T::GetTabStop, &T::SetTabStop).Default(true);
  b.Property("Alignment", &T::GetAlignment, &T::SetAlignment).Default(DefaultAlignment);
  b.Property("AllowKbdNull", &T::GetAllowKbdNull, &T::SetAllowKbdNull).Default(true);
  b.Property("BlankWhenNull", &T::GetBlankWhenNull, &T::SetBlankWhenNull).Default(false);
  b.Property("NullStr", &T::GetNullStr, &T::SetNullStr).Stored(&T::IsNullStrStored);
  b.Property("EditorEnabled", &T::GetEditorEnabled, &T::SetEditorEnabled).Default(true);
  b.Property("ColorFocus", &T::GetColorFocus, &T::SetColorFocus).Default(S::DefaultColorFocus).Type("TColor");
  b.Property("ColorRO", &T::GetColorRO, &T::SetColorRO).Default(S::DefaultColorRO).Type("TColor");
  b.Property("ColorRW", &T::GetColorRW, &T::SetColorRW).Default(S::DefaultColorRW).Type("TColor");
  b.Property("ColorBorderFocus", &T::GetColorBorderFocus, &T::SetColorBorderFocus)
      .Default(S::DefaultColorBorderFocus)
      .Type("TColor");
  b.Property("ColorBorderUnfocus", &T::GetColorBorderUnfocus, &T::SetColorBorderUnfocus)
      .Default(S::DefaultColorBorderUnfocus)
      .Type("TColor");
  b.Property("ColorDisabled", &T::GetColorDisabled, &T::SetColorDisabled)
      .Default(S::DefaultColorDisabled)
      .Type("TColor");
  b.Property("Height", &T::GetHeight, &T::SetHeight).Default(TZYMDbBtnFrame::FrameHeight);
  b.Property("Width", &T::GetWidth, &T::SetWidth).Default(DefaultWidth);
  b.Property("Anchors", &T::GetAnchors, &T::SetAnchors).Default(vcl::TAnchors{vcl::akLeft, vcl::akTop});
  b.Property("AutoSize", &T::GetAutoSize, &T::SetAutoSize).Default(false);
  b.Property("Color", &T::GetColor, &T::SetColor)
      .Default(vcl::TCustomPanel::DefaultColor)
      .Type("TColor")
      .Stored(&vcl::TControl::IsColorStored);
  b.Property("Constraints", &T::GetConstraints, &T::SetConstraints);
  b.Property("Enabled", &T::GetEnabled, &T::SetEnabled).Default(true);
  b.Property("Font", &T::GetFont, &T::SetFont).Stored(&vcl::TControl::IsFontStored);
  b.Property("FullRepaint", &T::GetFullRepaint, &T::SetFullRepaint).Default(true);
  b.Property("ParentColor", &T::GetParentColor, &T::SetParentColor).Default(false);
  b.Property("ParentFont", &T::GetParentFont, &T::SetParentFont).Default(true);
  b.Property("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint).Default(true);
  b.Property("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu);
  b.Property("ShowHint", &T::GetShowHint, &T::SetShowHint).Stored(&vcl::TControl::IsShowHintStored);
  b.Property("TabOrder", &T::GetTabOrder, &T::SetTabOrder).Default(-1);
  b.Property("Visible", &T::GetVisible, &T::SetVisible).Default(true);
  b.Event("OnChange", &T::GetOnChange, &T::SetOnChange);
  b.Event("OnNull", &T::GetOnNull, &T::SetOnNull);
  b.Event("OnClick", &T::GetOnClick, &T::SetOnClick);
  b.Event("OnDblClick", &T::GetOnDblClick, &T::SetOnDblClick);
  b.Event("OnKeyDown", &T::GetOnKeyDown, &T::SetOnKeyDown);
  b.Event("OnKeyPress", &T::GetOnKeyPress, &T::SetOnKeyPress);
  b.Event("OnKeyUp", &T::GetOnKeyUp, &T::SetOnKeyUp);
  b.Event("OnMouseDown", &T::GetOnMouseDown, &T::SetOnMouseDown);
  b.Event("OnMouseMove", &T::GetOnMouseMove, &T::SetOnMouseMove);
  b.Event("OnMouseUp", &T::GetOnMouseUp, &T::SetOnMouseUp);
  b.Event("OnEnter", &T::GetOnEnter, &T::SetOnEnter);
  b.Event("OnExit", &T::GetOnExit, &T::SetOnExit);
  b.Event("OnResize", &T::GetOnResize, &T::SetOnResize);
  b.Event("OnCanResize", &T::GetOnCanResize, &T::SetOnCanResize);
  b.Event("OnConstrainedResize", &T::GetOnConstrainedResize, &T::SetOnConstrainedResize);
}

}  // namespace zymqix
