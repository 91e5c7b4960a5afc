// The spin edits: an inner number edit with an up and a down button that
// step its value within a range, repeating while held; the arrow keys step as
// the buttons do, Page Up and Page Down by PageStep, and with Ctrl go to the
// ends. At an end a step stops there, and only a step from exactly that end
// wraps to the other one (Wrap). A button step puts the dataset into edit
// state first; an unbound spin edit only steps the edit's own value.
#pragma once

#include <cmath>

#include "db_rt/ZYMQIXDbBtnFrame.h"
#include "db_rt/ZYMQIXDbNumEdit.h"

namespace zymqix {

/// Where a step lands in Bottom..Top: V + Delta when that stays inside, else
/// the far end when Wrap and V is at the near end already, else the near end.
/// Delta's sign says the direction. AtEnd compares a value with an end.
template <class V, class Eq>
V SpinTarget(V Value, V Delta, V Bottom, V Top, bool Wrap, Eq AtEnd) {
  if (Delta >= 0) {
    if (Value + Delta <= Top || AtEnd(Value + Delta, Top)) return Value + Delta;
    return Wrap && AtEnd(Value, Top) ? Bottom : Top;
  }
  if (Value + Delta >= Bottom || AtEnd(Value + Delta, Bottom)) return Value + Delta;
  return Wrap && AtEnd(Value, Bottom) ? Top : Bottom;
}

/// The spin shape of the frame: the arrow-key guard, the repeat interval of
/// both buttons, the click handlers and the keys. Each class supplies its
/// range arithmetic through Move.
class TZYMDbSpinFrame : public TZYMDbBtnFrame {
public:
  VCL_CLASS(TZYMDbSpinFrame)
  static constexpr vcl::Cardinal DefaultInterval = 400;
  ~TZYMDbSpinFrame() override;

  bool GetArrows() const { return FArrows; }
  void SetArrows(bool Value) { FArrows = Value; }
  vcl::Cardinal GetInterval() const { return FInterval; }
  /// Also the repeat interval of both buttons.
  void SetInterval(vcl::Cardinal Value);
  bool GetWrap() const { return FWrap; }
  void SetWrap(bool Value) { FWrap = Value; }
  bool GetFlatSpinBtns() const { return GetFlatBtn(); }
  void SetFlatSpinBtns(bool Value) { SetFlatBtn(Value); }
  vcl::TNotifyEvent GetOnUpClick() const { return FOnUpClick; }
  void SetOnUpClick(vcl::TNotifyEvent Value) { FOnUpClick = std::move(Value); }
  vcl::TNotifyEvent GetOnDownClick() const { return FOnDownClick; }
  void SetOnDownClick(vcl::TNotifyEvent Value) { FOnDownClick = std::move(Value); }

  /// The buttons' OnClick: nothing while read-only; else the focus, edit state
  /// (when bound), OnUpClick / OnDownClick, the step, then the edit's Change
  /// (which raises OnChange) where the class runs it.
  void UpClick(vcl::TObject* Sender);
  void DownClick(vcl::TObject* Sender);

protected:
  /// The moves of the keys and buttons.
  enum class TMove { Up, Down, PageUp, PageDown, ToTop, ToBottom };
  TZYMDbSpinFrame(vcl::TComponent* AOwner, bool RunsChangeAfterStep);

  /// Brings the value into range, then moves it.
  virtual void Move(TMove How) = 0;
  /// Where How takes Value in Bottom..Top (AtEnd as SpinTarget's).
  template <class V, class Eq>
  static V MoveTarget(TMove How, V Value, V Step, V PageStep, V Bottom, V Top, bool Wrap, Eq AtEnd) {
    switch (How) {
      case TMove::Up: return SpinTarget<V>(Value, Step, Bottom, Top, Wrap, AtEnd);
      case TMove::Down: return SpinTarget<V>(Value, -Step, Bottom, Top, Wrap, AtEnd);
      case TMove::PageUp: return SpinTarget<V>(Value, PageStep, Bottom, Top, Wrap, AtEnd);
      case TMove::PageDown: return SpinTarget<V>(Value, -PageStep, Bottom, Top, Wrap, AtEnd);
      case TMove::ToTop: return Top;
      case TMove::ToBottom: return Bottom;
    }
    return Value;
  }
  /// The inner edit's OnEnter: under Arrows, saves ZYMArrowsAsTab and clears it.
  virtual void EditEnter();
  /// The inner edit's OnExit: the class's exit step (ExitStep), then the saved
  /// ZYMArrowsAsTab back, exactly when EditEnter saved it.
  virtual void EditExit();
  /// Brings the value into range on leaving. Nothing here.
  virtual void ExitStep() {}
  void ClassKeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  vcl::TSpeedButton* MakeButton(int Index) override;
  /// Hooks the inner edit's OnEnter and OnExit (after AutoInitialize).
  void HookFocus();

private:
  void ButtonClicked(vcl::TObject* Sender, const vcl::TNotifyEvent& Handler, TMove How);
  void RestoreArrowsAsTab();

  bool FArrows = true;
  vcl::Cardinal FInterval = DefaultInterval;
  bool FWrap = false;
  bool FRunsChangeAfterStep;
  /// ZYMArrowsAsTab as EditEnter found it, while held cleared.
  std::optional<bool> FSavedArrowsAsTab;
  vcl::TNotifyEvent FOnUpClick, FOnDownClick;
};

/// What every spin edit publishes beyond the frame; the bounds and steps are the class's.
template <class T>
void PublishSpinProperties(vcl::TClassBuilder<T>& b, int DefaultWidth) {
  PublishFrameProperties(b, DefaultWidth, vcl::taRightJustify);
  b.Property("Arrows", &T::GetArrows, &T::SetArrows).Default(true);
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(false);
  b.Property("FlatEdit", &T::GetFlatEdit, &T::SetFlatEdit).Default(false);
  b.Property("FlatSpinBtns", &T::GetFlatSpinBtns, &T::SetFlatSpinBtns).Default(false);
  b.Property("Interval", &T::GetInterval, &T::SetInterval).Default(T::DefaultInterval);
  b.Event("OnUpClick", &T::GetOnUpClick, &T::SetOnUpClick);
  b.Event("OnDownClick", &T::GetOnDownClick, &T::SetOnDownClick);
}

/// The integer spin edit: a TZYMDbIntEdit stepped within Min..Max (32-bit
/// bounds; the value is read and stepped in 64 bits so that a wide field
/// value is clamped, not cut, and no step overflows).
class TZYMDBBaseSpinEdit : public TZYMDbSpinFrame {
public:
  VCL_CLASS(TZYMDBBaseSpinEdit)
  static constexpr int DefaultWidth = 87;
  static constexpr int EditWidth = 71;
  static constexpr vcl::Integer DefaultMin = 0, DefaultMax = 100, DefaultStep = 1, DefaultPageStep = 10;

  explicit TZYMDBBaseSpinEdit(vcl::TComponent* AOwner);

  vcl::Integer GetMin() const { return FMin; }
  /// A bound that crosses the other one drags it along; a held value outside is brought in.
  void SetMin(vcl::Integer Value);
  vcl::Integer GetMax() const { return FMax; }
  void SetMax(vcl::Integer Value);
  vcl::Integer GetStep() const { return FStep; }
  void SetStep(vcl::Integer Value) { FStep = Value; }
  vcl::Integer GetPageStep() const { return FPageStep; }
  void SetPageStep(vcl::Integer Value) { FPageStep = Value; }

  /// The held value brought into range; one outside is written back into the
  /// edit (and so the field) first.
  virtual vcl::Integer GetValue();
  /// The value the published property shows: the held value brought into
  /// range, read without writing anything (streaming and the designer read it).
  vcl::Integer PeekValue() const;
  /// Brought into range, then written when it differs.
  void SetValue(vcl::Integer Value);

  bool GetZeroPad() const { return Edit()->GetZeroPad(); }
  void SetZeroPad(bool Value) { Edit()->SetZeroPad(Value); }
  bool GetShowThousandSeparators() const { return Edit()->GetShowThousandSeparators(); }
  void SetShowThousandSeparators(bool Value) { Edit()->SetShowThousandSeparators(Value); }

  TZYMDbIntEdit* Edit() const { return static_cast<TZYMDbIntEdit*>(InnerEdit()); }

protected:
  void Move(TMove How) override;
  void ExitStep() override;
  void Loaded() override;
  void ForwardBlankWhenZero(bool Value) override { Edit()->SetBlankWhenZero(Value); }
  /// The held value clamped into Min..Max, in 64 bits.
  vcl::Int64 Clamped() const;
  /// Writes V into the inner edit when it differs from the held value.
  void WriteValue(vcl::Int64 V);

private:
  vcl::Integer FMax = DefaultMax;
  vcl::Integer FMin = DefaultMin;
  vcl::Integer FPageStep = DefaultPageStep;
  vcl::Integer FStep = DefaultStep;
};

/// The integer spin edit of the palette.
class TZYMDBIntSpinEdit : public TZYMDBBaseSpinEdit {
public:
  VCL_CLASS(TZYMDBIntSpinEdit)
  using TZYMDBBaseSpinEdit::TZYMDBBaseSpinEdit;
};

/// The float spin edit: a TZYMDbFloatEdit stepped within Min..Max. Values are
/// compared with the bounds as the edit shows them (at DecimalPlaces), so a
/// value that shows as Max is at Max: 0.1 + 0.2 against a Max of 0.3 wraps on
/// the next step, instead of taking a step that changes nothing visible.
class TZYMDBFloatSpinEdit : public TZYMDbSpinFrame {
public:
  VCL_CLASS(TZYMDBFloatSpinEdit)
  static constexpr int DefaultWidth = 87;
  static constexpr int EditWidth = 71;
  static constexpr vcl::Extended DefaultMin = 0.0L, DefaultMax = 100.0L, DefaultStep = 1.0L,
                                 DefaultPageStep = 10.0L;

  explicit TZYMDBFloatSpinEdit(vcl::TComponent* AOwner);

  vcl::Extended GetMin() const { return FMin; }
  /// A bound that crosses the other one drags it along; a held value outside is brought in.
  void SetMin(vcl::Extended Value);
  vcl::Extended GetMax() const { return FMax; }
  void SetMax(vcl::Extended Value);
  vcl::Extended GetStep() const { return FStep; }
  void SetStep(vcl::Extended Value) { FStep = Value; }
  vcl::Extended GetPageStep() const { return FPageStep; }
  void SetPageStep(vcl::Extended Value) { FPageStep = Value; }

  /// The held value brought into range; one outside is written back first.
  virtual vcl::Extended GetValue();
  /// Brought into range, then written when it differs.
  void SetValue(vcl::Extended Value);

  bool GetZeroPad() const { return Edit()->GetZeroPad(); }
  void SetZeroPad(bool Value) { Edit()->SetZeroPad(Value); }
  bool GetShowThousandSeparators() const { return Edit()->GetShowThousandSeparators(); }
  void SetShowThousandSeparators(bool Value) { Edit()->SetShowThousandSeparators(Value); }
  vcl::Byte GetDecimalPlaces() const { return Edit()->GetDecimalPlaces(); }
  void SetDecimalPlaces(vcl::Byte Value) { Edit()->SetDecimalPlaces(Value); }
  bool GetFullAccuracy() const { return Edit()->GetFullAccuracy(); }
  void SetFullAccuracy(bool Value) { Edit()->SetFullAccuracy(Value); }

  TZYMDbFloatEdit* Edit() const { return static_cast<TZYMDbFloatEdit*>(InnerEdit()); }

protected:
  void Move(TMove How) override;
  void ExitStep() override;
  void ForwardBlankWhenZero(bool Value) override { Edit()->SetBlankWhenZero(Value); }
  /// Whether A and B show alike at the edit's scale and DecimalPlaces.
  bool SameShown(vcl::Extended A, vcl::Extended B) const;
  /// The held value, or the bound it lies beyond as shown.
  vcl::Extended Clamped() const;
  /// Writes V into the inner edit when it differs from the held value.
  void WriteValue(vcl::Extended V);

private:
  vcl::Extended FMax = DefaultMax;
  vcl::Extended FMin = DefaultMin;
  vcl::Extended FPageStep = DefaultPageStep;
  vcl::Extended FStep = DefaultStep;
};

}  // namespace zymqix
