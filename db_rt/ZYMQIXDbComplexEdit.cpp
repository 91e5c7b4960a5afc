/*
 * Shows a complex number as two database float edits between the captions "(", "," and ")", and
 * keeps that number in FValue for arithmetic and conversions. FValue is read back from the edits
 * lazily: DoChange and PartShown set FStale, and Sync rereads both edits before the next operation
 * uses the value. Results go out through TakeResult and PutValue, which set FPanelWriting so that
 * the edits' own change reports do not mark the value stale again. Under polar display the part
 * edits override reading and writing, so each shows a modulus or amplitude computed from both
 * fields and writes both fields through the panel. Options and events go to both edits through the
 * StoreAndForward and ToEdits templates; most getters read them back from the real-part edit.
 */
#include "db_rt/ZYMQIXDbComplexEdit.h"

#include <algorithm>

#include "db_rt/ZYMQIXDbNumEdit.h"
#include "rt/ZYMQIXSettings.h"
#include "vcl/controls/Menus.h"
#include "vcl/controls/Messages.h"

namespace zymqix {

using namespace vcl;

namespace detail {

/// A part edit: a float edit that, under the panel's polar display, shows the
/// modulus or amplitude of the number its two fields hold and writes both
/// fields from the panel's value instead of its own number into its field.
class TZYMComplexPartEdit final : public TZYMDbFloatEdit {
public:
  // Part 0 is the real or modulus edit and Part 1 the imaginary or amplitude edit; it picks which
  // value PolarPartOfFields and WritePolarFields deal with.
  TZYMComplexPartEdit(TZYMDbComplexEdit* Panel, int Part) : TZYMDbFloatEdit(Panel), FPanel(Panel), FPart(Part) {}

  /// Cut off from the panel that is going away: a plain float edit from now on.
  void Detach() { FPanel = nullptr; }

  /// Shows X as the edit's value without editing anything: no edit state,
  /// nothing to write, the null state as it is.
  void ShowValue(Extended X) {
    // The scope lives to the end of the method, so it covers both the assignment and the redraw.
    auto Refreshing = Binding().RefreshScope();
    // The value is assigned directly rather than through SetFloatValue, which is what PutValue's
    // Store mode uses to put an edit into edit state.
    FFloatValue = X;
    DisplayText();
  }

  /// The user changed the text and the field has not been written yet.
  bool HasPendingEdit() const { return FDataLink->GetModified(); }

protected:
  void Convert2Value() override {
    if (!InPolar()) {
      TZYMDbFloatEdit::Convert2Value();
      return;
    }
    // A modulus or amplitude shows rounded; the number behind it stays exact
    // until the user changes the text, or every look at a record would move it.
    TZYMSettingGuard Exact(FFullAccuracy, true);
    TZYMDbFloatEdit::Convert2Value();
  }

  // Under polar display Field is ignored and the value comes from both fields. For example, with
  // real 3 and imaginary 4, Part 0 shows 5 and Part 1 shows about 0.9273.
  void ReadValue(const TField* Field) override {
    if (InPolar()) FFloatValue = FPanel->PolarPartOfFields(FPart);
    else TZYMDbFloatEdit::ReadValue(Field);
  }

  // Under polar display the edit does not store its modulus or amplitude in its own field; the
  // panel writes the real and imaginary parts into both fields.
  void UpdateData() override {
    if (InPolar()) FPanel->WritePolarFields(FPart);
    else TZYMDbFloatEdit::UpdateData();
  }

  // The base runs first so this edit's value is current before the panel marks the value stale and
  // perhaps refreshes the other edit.
  void RecordShown() override {
    TZYMDbFloatEdit::RecordShown();
    if (FPanel) FPanel->PartShown(FPart);
  }

private:
  // False after Detach, so a detached edit takes the plain float-edit path in every override.
  bool InPolar() const { return FPanel && FPanel->Polar(); }

  // Owning panel; the panel's destructor sets it to null through Detach.
  TZYMDbComplexEdit* FPanel;
  // Index into the panel's FEdits; 1 - FPart is the other edit.
  const int FPart;
};

}  // namespace detail

// The Default given for each property matches the class's Default constants and the initial state
// the constructor sets up.
VCL_REGISTER_CLASS(TZYMDbComplexEdit, TZYMCustomPanel) {
  using T = TZYMDbComplexEdit;
  using S = TZYMStateColors;
  b.Property("FullAccuracy", &T::GetFullAccuracy, &T::SetFullAccuracy).Default(T::DefaultFullAccuracy);
  b.Property("Flat", &T::GetFlat, &T::SetFlat).Default(T::DefaultFlat);
  b.Property("DataFieldReal", &T::GetRealDataField, &T::SetRealDataField).Default(std::string());
  b.Property("DataFieldImaginary", &T::GetImaginaryDataField, &T::SetImaginaryDataField).Default(std::string());
  b.Property("DataSource", &T::GetDataSource, &T::SetDataSource);
  b.Property("Alignment", &T::GetAlignment, &T::SetAlignment).Default(T::DefaultAlignment);
  b.Property("AllowKbdNull", &T::GetAllowKbdNull, &T::SetAllowKbdNull).Default(T::DefaultAllowKbdNull);
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(T::DefaultBlankWhenZero);
  b.Property("BlankWhenNull", &T::GetBlankWhenNull, &T::SetBlankWhenNull).Default(T::DefaultBlankWhenNull);
  b.Property("ColorBorderFocus", &T::GetColorBorderFocus, &T::SetColorBorderFocus)
      .Default(S::DefaultColorBorderFocus)
      .Type("TColor");
  b.Property("ColorBorderUnfocus", &T::GetColorBorderUnfocus, &T::SetColorBorderUnfocus)
      .Default(S::DefaultColorBorderUnfocus)
      .Type("TColor");
  b.Property("ColorDisabled", &T::GetColorDisabled, &T::SetColorDisabled)
      .Default(S::DefaultColorDisabled)
      .Type("TColor");
  b.Property("ColorFocus", &T::GetColorFocus, &T::SetColorFocus).Default(S::DefaultColorFocus).Type("TColor");
  b.Property("ColorRO", &T::GetColorRO, &T::SetColorRO).Default(S::DefaultColorRO).Type("TColor");
  b.Property("ColorRW", &T::GetColorRW, &T::SetColorRW).Default(S::DefaultColorRW).Type("TColor");
  b.Property("ComplexDisplay", &T::GetComplexDisplay, &T::SetComplexDisplay).Default(T::DefaultComplexDisplay);
  b.Property("DecimalPlaces", &T::GetDecimalPlaces, &T::SetDecimalPlaces).Default(T::DefaultDecimalPlaces);
  // NullStr streams only as IsNullStrStored decides, not by comparison with a default.
  b.Property("NullStr", &T::GetNullStr, &T::SetNullStr).Stored(&T::IsNullStrStored);
  b.Property("ReadOnly", &T::GetReadOnly, &T::SetReadOnly).Default(T::DefaultReadOnly);
  b.Property("ShowBrackets", &T::GetShowBrackets, &T::SetShowBrackets).Default(T::DefaultShowBrackets);
  b.Property("TabStop", &T::GetTabStop, &T::SetTabStop).Default(T::DefaultTabStop);
  b.Event("OnChange", &T::GetOnChange, &T::SetOnChange);
  b.Event("OnNull", &T::GetOnNull, &T::SetOnNull);
  // DefaultHeight and DefaultWidth are the size the constructor applies.
  b.Property("Height", &T::GetHeight, &T::SetHeight).Default(T::DefaultHeight);
  b.Property("Width", &T::GetWidth, &T::SetWidth).Default(T::DefaultWidth);
  b.Property("Color", &T::GetColor, &T::SetColor)
      .Default(TCustomPanel::DefaultColor)
      .Type("TColor")
      .Stored(&TControl::IsColorStored);
  b.Event("OnClick", &T::GetOnClick, &T::SetOnClick);
  b.Event("OnDblClick", &T::GetOnDblClick, &T::SetOnDblClick);
  b.Event("OnMouseDown", &T::GetOnMouseDown, &T::SetOnMouseDown);
  b.Event("OnMouseMove", &T::GetOnMouseMove, &T::SetOnMouseMove);
  b.Event("OnMouseUp", &T::GetOnMouseUp, &T::SetOnMouseUp);
  b.Event("OnKeyDown", &T::GetOnKeyDown, &T::SetOnKeyDown);
  b.Event("OnKeyPress", &T::GetOnKeyPress, &T::SetOnKeyPress);
  b.Event("OnKeyUp", &T::GetOnKeyUp, &T::SetOnKeyUp);
  b.Property("Anchors", &T::GetAnchors, &T::SetAnchors).Default(TAnchors{akLeft, akTop});
  b.Property("AutoSize", &T::GetAutoSize, &T::SetAutoSize).Default(false);
  b.Property("BiDiMode", &T::GetBiDiMode, &T::SetBiDiMode).Default(bdLeftToRight);
  b.Property("Constraints", &T::GetConstraints, &T::SetConstraints);
  b.Property("DragCursor", &T::GetDragCursor, &T::SetDragCursor).Default(crDrag).Type("TCursor");
  b.Property("DragKind", &T::GetDragKind, &T::SetDragKind).Default(dkDrag);
  b.Property("DragMode", &T::GetDragMode, &T::SetDragMode).Default(dmManual);
  b.Property("Enabled", &T::GetEnabled, &T::SetEnabled).Default(true);
  b.Property("FullRepaint", &T::GetFullRepaint, &T::SetFullRepaint).Default(true);
  b.Property("Font", &T::GetFont, &T::SetFont).Stored(&TControl::IsFontStored);
  b.Property("ParentBiDiMode", &T::GetParentBiDiMode, &T::SetParentBiDiMode).Default(true);
  b.Property("ParentColor", &T::GetParentColor, &T::SetParentColor).Default(false);
  b.Property("ParentCtl3D", &T::GetParentCtl3D, &T::SetParentCtl3D).Default(true);
  b.Property("ParentFont", &T::GetParentFont, &T::SetParentFont).Default(true);
  b.Property("ParentShowHint", &T::GetParentShowHint, &T::SetParentShowHint).Default(true);
  b.Property("PopupMenu", &T::GetPopupMenu, &T::SetPopupMenu);
  b.Property("ShowHint", &T::GetShowHint, &T::SetShowHint).Stored(&TControl::IsShowHintStored);
  b.Property("TabOrder", &T::GetTabOrder, &T::SetTabOrder).Default(-1);
  b.Property("Visible", &T::GetVisible, &T::SetVisible).Default(true);
  b.Event("OnCanResize", &T::GetOnCanResize, &T::SetOnCanResize);
  b.Event("OnConstrainedResize", &T::GetOnConstrainedResize, &T::SetOnConstrainedResize);
  b.Event("OnDragDrop", &T::GetOnDragDrop, &T::SetOnDragDrop);
  b.Event("OnEnter", &T::GetOnEnter, &T::SetOnEnter);
  b.Event("OnExit", &T::GetOnExit, &T::SetOnExit);
  b.Event("OnResize", &T::GetOnResize, &T::SetOnResize);
}

// ================================================================ life cycle

namespace {

// Text and bounds of one caption, in panel coordinates at the default size.
struct TCaptionPlace {
  const char* Text;
  int Left, Top, Width, Height;
};
// "(", "," and ")": the brackets sit higher and taller so that they span the edits.
constexpr TCaptionPlace CaptionPlaces[3] = {{"(", 0, -4, 7, 25}, {",", 58, 0, 5, 21}, {")", 114, -4, 7, 25}};
// The edits start just after "(" (width 7) and just after "," (58 + 5 = 63).
constexpr int EditLefts[2] = {7, 63};
// With a width of 51, the real edit ends at 7 + 51 = 58 where "," starts, and the imaginary edit
// ends at 114 where ")" starts; 114 + 7 = 121 is DefaultWidth.
constexpr int EditWidth = 51;

}  // namespace

// FNullStr starts as ZYMNullStr, which is the value IsNullStrStored treats as not worth streaming.
TZYMDbComplexEdit::TZYMDbComplexEdit(TComponent* AOwner) : TZYMCustomPanel(AOwner), FNullStr(ZYMNullStr) {
  // Created in reading order, so the children stand as the number reads.
  auto MakeCaption = [this](int Index) {
    const TCaptionPlace& P = CaptionPlaces[Index];
    auto* L = new TLabel(this);
    L->SetParent(this);
    L->SetAutoSize(false);
    L->GetFont()->SetHeight(CaptionFontHeight);
    L->SetCaption(P.Text);
    L->SetBounds(P.Left, P.Top, P.Width, P.Height);
    FCaptions[Index] = L;
  };
  auto MakeEdit = [this](int Part) {
    // The panel is passed as owner, and the pointer is also kept in FEdits; the destructor deletes
    // it explicitly.
    auto* E = new detail::TZYMComplexPartEdit(this, Part);
    E->SetParent(this);
    E->SetBounds(EditLefts[Part], 0, EditWidth, DefaultHeight);
    E->SetAlignment(taRightJustify);
    // The real edit comes first in tab order.
    E->SetTabOrder(Part);
    // These handlers capture this; the destructor clears them before it deletes the edit.
    E->SetOnChange([this](TObject* Sender) { DoChange(Sender); });
    E->SetOnExit([this](TObject* Sender) { ElementExit(Sender); });
    E->SetOnNull([this](TObject*) {
      // Handlers of the panel's OnNull receive the panel as Sender, not the edit.
      if (FOnNull) FOnNull(this);
    });
    FEdits[Part] = E;
  };
  MakeCaption(0);
  MakeEdit(0);
  MakeCaption(1);
  MakeEdit(1);
  MakeCaption(2);
  SetCaption("");
  SetBevelOuter(bvNone);
  // This qualified call sets the panel's own TabStop and bypasses this class's SetTabStop, so
  // FTabStop, which the edits follow, stays at its default of true.
  TZYMCustomPanel::SetTabStop(false);
  // Keeps the position and applies the default 121 by 21 size.
  SetBounds(GetLeft(), GetTop(), DefaultWidth, DefaultHeight);
}

TZYMDbComplexEdit::~TZYMDbComplexEdit() {
  // Each child is forgotten before it goes, and an edit going away (perhaps
  // with the focus) reaches nothing of a panel that is half gone.
  for (auto*& Slot : FEdits) {
    if (detail::TZYMComplexPartEdit* E = Slot) {
      // The slot is cleared first, so EachEdit, PartEdit and the getters find nullptr while the
      // edit is being deleted.
      Slot = nullptr;
      E->Detach();
      E->SetOnChange(nullptr);
      E->SetOnExit(nullptr);
      E->SetOnNull(nullptr);
      delete E;
    }
  }
  for (auto*& Slot : FCaptions) {
    if (TLabel* L = Slot) {
      Slot = nullptr;
      delete L;
    }
  }
}

// Empty slots are skipped; they occur during destruction.
template <class F>
void TZYMDbComplexEdit::EachEdit(F&& Fn) const {
  for (detail::TZYMComplexPartEdit* E : FEdits)
    if (E) Fn(E);
}

template <class F>
void TZYMDbComplexEdit::EachCaption(F&& Fn) const {
  for (TLabel* L : FCaptions)
    if (L) Fn(L);
}

// There is no range check: Part must be 0 or 1.
TZYMDbFloatEdit* TZYMDbComplexEdit::PartEdit(int Part) const { return FEdits[Part]; }

void TZYMDbComplexEdit::Resize() {
  TZYMDbFloatEdit* Re = FEdits[0];
  TZYMDbFloatEdit* Im = FEdits[1];
  TLabel *Open = FCaptions[0], *Comma = FCaptions[1], *Close = FCaptions[2];
  // Layout is skipped while any child is missing. For width 121 with brackets, Room = 121 - 5 - 7
  // - 7 = 102, so each edit is 51 wide; the real edit starts at 7, "," at 58, the imaginary edit
  // at 63 and ")" at 114.
  if (Re && Im && Open && Comma && Close) {
    const TRect R = GetClientRect();
    const int W = R.Right - R.Left, H = R.Bottom - R.Top;
    const int Left = FShowBrackets ? Open->GetWidth() : 0;
    const int Room = FShowBrackets ? W - Comma->GetWidth() - Open->GetWidth() - Close->GetWidth() : W - Comma->GetWidth();
    // A panel narrower than its captions gives the edits no room rather than a negative size.
    Re->SetBounds(Left, Re->GetTop(), std::max(0, Room / 2), H);
    Comma->SetLeft(Re->GetLeft() + Re->GetWidth());
    // The imaginary edit copies the real edit's width, so both stay equal; an odd Room such as 101
    // gives two edits of 50 and leaves one pixel unused.
    Im->SetBounds(Comma->GetLeft() + Comma->GetWidth(), Im->GetTop(), Re->GetWidth(), Re->GetHeight());
    if (FShowBrackets) Close->SetLeft(Im->GetLeft() + Im->GetWidth());
  }
  TZYMCustomPanel::Resize();
}

// Lays the panel out again after streaming, so the layout reflects the loaded size and
// ShowBrackets.
void TZYMDbComplexEdit::Loaded() {
  TZYMCustomPanel::Loaded();
  Resize();
}

// ================================================================ the value

void TZYMDbComplexEdit::Sync() const {
  // Nothing happens unless the edits changed since the last read, and both edits must exist.
  if (!FStale || !FEdits[0] || !FEdits[1]) return;
  FStale = false;
  const Extended A = FEdits[0]->GetFloatValue(), B = FEdits[1]->GetFloatValue();
  // In polar display the edits hold a modulus and an amplitude; for example, 5 and 0.9273 turn
  // back into roughly (3, 4).
  FValue = Polar() ? Polar2Complex(A, B) : TZYMComplex{A, B};
}

void TZYMDbComplexEdit::PutValue(TPutMode Mode) {
  if (!FEdits[0] || !FEdits[1]) return;
  Extended Parts[2];
  // Any display other than these two leaves the edits untouched.
  if (FComplexDisplay == ctRectangular) {
    Parts[0] = FValue.Real;
    Parts[1] = FValue.Imaginary;
  } else if (FComplexDisplay == ctPolar) {
    Parts[0] = ComplexAbs(FValue);
    Parts[1] = ComplexAmp(FValue);
  } else {
    return;
  }
  // With the flag set, the change reports that these writes cause do not mark FValue stale, so
  // FValue keeps full precision while the edits show rounded text.
  TZYMSettingGuard Writing(FPanelWriting, true);
  for (int Part = 0; Part < 2; ++Part) {
    // Store makes the edit take the value as an edit, with its field written later; Show only
    // redraws it and writes no field.
    if (Mode == TPutMode::Store) FEdits[Part]->SetFloatValue(Parts[Part]);
    else FEdits[Part]->ShowValue(Parts[Part]);
  }
}

void TZYMDbComplexEdit::UpdateEditFields() { PutValue(TPutMode::Store); }

// Clearing FStale stops a later Sync from replacing the exact result with the edits' rounded
// values.
void TZYMDbComplexEdit::TakeResult(const TZYMComplex& Z) {
  FValue = Z;
  FStale = false;
  UpdateEditFields();
}

// An empty slot counts as not null.
bool TZYMDbComplexEdit::AnyNull() const {
  return std::any_of(std::begin(FEdits), std::end(FEdits), [](auto* E) { return E && E->GetIsNull(); });
}

TZYMComplex TZYMDbComplexEdit::GetComplex() const {
  Sync();
  return FValue;
}

// Sync runs first, so Z is compared with the record on screen; if either edit is null, an equal
// value is still put into the edits.
void TZYMDbComplexEdit::SetComplex(const TZYMComplex& Z) {
  Sync();
  if (ComplexEqual(FValue, Z) && !AnyNull()) return;
  TakeResult(Z);
}

Extended TZYMDbComplexEdit::GetRealPortion() const { return GetComplex().Real; }

void TZYMDbComplexEdit::SetRealPortion(Extended Value) {
  Sync();
  if (Value == FValue.Real && !AnyNull()) return;
  TakeResult({Value, FValue.Imaginary});
}

Extended TZYMDbComplexEdit::GetImaginaryPortion() const { return GetComplex().Imaginary; }

void TZYMDbComplexEdit::SetImaginaryPortion(Extended Value) {
  Sync();
  if (Value == FValue.Imaginary && !AnyNull()) return;
  TakeResult({FValue.Real, Value});
}

Extended TZYMDbComplexEdit::GetAbsValue() const { return ComplexAbs(GetComplex()); }

// The amplitude is kept: (3, 4) with modulus 10 becomes (6, 8).
void TZYMDbComplexEdit::SetAbsValue(Extended Value) {
  Sync();
  if (Value == ComplexAbs(FValue) && !AnyNull()) return;
  TakeResult(Polar2Complex(Value, ComplexAmp(FValue)));
}

Extended TZYMDbComplexEdit::GetAmplitude() const { return ComplexAmp(GetComplex()); }

// The modulus is kept: (3, 4) with amplitude 0 becomes (5, 0).
void TZYMDbComplexEdit::SetAmplitude(Extended Value) {
  Sync();
  if (Value == ComplexAmp(FValue) && !AnyNull()) return;
  TakeResult(Polar2Complex(ComplexAbs(FValue), Value));
}

// GetComplex syncs first, so the operation works on the values the edits show now.
void TZYMDbComplexEdit::Add(const TZYMComplex& Z) { TakeResult(ComplexAdd(GetComplex(), Z)); }
void TZYMDbComplexEdit::Subtract(const TZYMComplex& Z) { TakeResult(ComplexSubtract(GetComplex(), Z)); }
void TZYMDbComplexEdit::Multiply(const TZYMComplex& Z) { TakeResult(ComplexMultiply(GetComplex(), Z)); }
// The quotient is worked out before anything is stored: a zero divisor raises with nothing changed.
void TZYMDbComplexEdit::Divide(const TZYMComplex& Z) { TakeResult(ComplexDivide(GetComplex(), Z)); }
// (3, 4) becomes (3, -4).
void TZYMDbComplexEdit::Conjugate() { TakeResult(ComplexConjugate(GetComplex())); }

// Each string goes through GetComplex, so it reflects the current edits, with FDecimalPlaces
// digits.
std::string TZYMDbComplexEdit::XYStr() const { return Complex2XYStr(GetComplex(), FDecimalPlaces); }
std::string TZYMDbComplexEdit::PairStr() const { return Complex2PairStr(GetComplex(), FDecimalPlaces); }
std::string TZYMDbComplexEdit::PolarPairStr() const { return Complex2PolarStr(GetComplex(), FDecimalPlaces); }

// Leaving an edit takes its typed value into FValue straight away.
void TZYMDbComplexEdit::ElementExit(TObject*) { Sync(); }

void TZYMDbComplexEdit::DoChange(TObject* Sender) {
  // Changes the panel makes itself are not counted as edits.
  if (!FPanelWriting) FStale = true;
  // Any sender other than the real-part edit is reported as part 1.
  if (FOnChange) FOnChange(this, Sender == FEdits[0] ? 0 : 1);
}

// ---- the part edits' hooks ----

TZYMComplex TZYMDbComplexEdit::FieldsValue() const {
  const TField* Re = GetRealField();
  const TField* Im = GetImaginaryField();
  // An unbound field reads as 0.
  return {Re ? Extended(Re->GetAsFloat()) : 0, Im ? Extended(Im->GetAsFloat()) : 0};
}

Extended TZYMDbComplexEdit::PolarPartOfFields(int Part) const {
  const TZYMComplex Z = FieldsValue();
  return Part == 0 ? ComplexAbs(Z) : ComplexAmp(Z);
}

// Sync first turns the typed modulus and amplitude into real and imaginary parts in FValue; the
// flag then keeps the field writes from marking FValue stale.
void TZYMDbComplexEdit::WritePolarFields(int Part) {
  Sync();
  TZYMSettingGuard Writing(FPanelWriting, true);
  const TZYMComplex Z = FValue;
  // The double cast matches SetAsFloat's parameter.
  auto PartOf = [&Z](int P) { return static_cast<double>(P == 0 ? Z.Real : Z.Imaginary); };
  TField* Own = FEdits[Part]->GetField();
  TField* Other = FEdits[1 - Part] ? FEdits[1 - Part]->GetField() : nullptr;
  Own->SetAsFloat(PartOf(Part));
  // Skipped when the other edit is unbound or is bound to the same field, which would otherwise be
  // overwritten with the other part.
  if (Other && Other != Own) Other->SetAsFloat(PartOf(1 - Part));
}

void TZYMDbComplexEdit::PartShown(int Part) {
  // Records the panel itself put into the fields change nothing here.
  if (FPanelWriting) return;
  FStale = true;
  if (!Polar()) return;
  // A modulus or amplitude depends on both fields: when one changed, the other
  // edit shows its part again, unless the user is changing that one.
  detail::TZYMComplexPartEdit* Other = FEdits[1 - Part];
  // The other edit is left alone when it is unbound or the user has unwritten text in it, so that
  // text is not replaced.
  if (!Other || !Other->GetField() || Other->HasPendingEdit()) return;
  // If showing the value reports back through RecordShown, PartShown returns at its first check
  // rather than cycling between the two edits.
  TZYMSettingGuard Writing(FPanelWriting, true);
  Other->ShowValue(PolarPartOfFields(1 - Part));
}

// ================================================================ null

bool TZYMDbComplexEdit::GetNull() const {
  // Null only when both edits exist and both are null; one null edit gives false.
  return FEdits[0] && FEdits[1] && FEdits[0]->GetIsNull() && FEdits[1]->GetIsNull();
}

void TZYMDbComplexEdit::SetNull(bool Value) {
  // Done when every existing edit already has Value. With only the real edit null, SetNull(true)
  // still calls SetNull on both edits.
  const bool Done = std::all_of(std::begin(FEdits), std::end(FEdits),
                                [Value](auto* E) { return !E || E->GetIsNull() == Value; });
  if (Done) return;
  EachEdit([Value](TZYMDbFloatEdit* E) { E->SetNull(Value); });
}

// ================================================================ display

void TZYMDbComplexEdit::SetComplexDisplay(TZYMComplexType Value) {
  if (Value == FComplexDisplay) return;
  Sync();  // read in the terms of the display the edits show now
  FComplexDisplay = Value;
  // Switching the display only redraws; no field is written.
  PutValue(TPutMode::Show);
}

void TZYMDbComplexEdit::SetShowBrackets(bool Value) {
  if (Value == FShowBrackets) return;
  FShowBrackets = Value;
  // The comma stays visible either way.
  if (FCaptions[0]) FCaptions[0]->SetVisible(Value);
  if (FCaptions[2]) FCaptions[2]->SetVisible(Value);
  Resize();
}

// ================================================================ binding

TDataSource* TZYMDbComplexEdit::GetDataSource() const { return FEdits[0] ? FEdits[0]->GetDataSource() : nullptr; }
// Both edits share one source, and the getter reads it back from the real-part edit.
void TZYMDbComplexEdit::SetDataSource(TDataSource* Value) {
  EachEdit([Value](TZYMDbFloatEdit* E) { E->SetDataSource(Value); });
}
std::string TZYMDbComplexEdit::GetRealDataField() const { return FEdits[0] ? FEdits[0]->GetDataField() : ""; }
void TZYMDbComplexEdit::SetRealDataField(const std::string& Value) {
  if (FEdits[0]) FEdits[0]->SetDataField(Value);
}
std::string TZYMDbComplexEdit::GetImaginaryDataField() const { return FEdits[1] ? FEdits[1]->GetDataField() : ""; }
void TZYMDbComplexEdit::SetImaginaryDataField(const std::string& Value) {
  if (FEdits[1]) FEdits[1]->SetDataField(Value);
}
TField* TZYMDbComplexEdit::GetRealField() const { return FEdits[0] ? FEdits[0]->GetField() : nullptr; }
TField* TZYMDbComplexEdit::GetImaginaryField() const { return FEdits[1] ? FEdits[1]->GetField() : nullptr; }
// These four calls do not check for null and need the edits to exist.
bool TZYMDbComplexEdit::ExecuteActionReal(TBasicAction* Action) { return FEdits[0]->ExecuteAction(Action); }
bool TZYMDbComplexEdit::UpdateActionReal(TBasicAction* Action) { return FEdits[0]->UpdateAction(Action); }
bool TZYMDbComplexEdit::ExecuteActionImaginary(TBasicAction* Action) { return FEdits[1]->ExecuteAction(Action); }
bool TZYMDbComplexEdit::UpdateActionImaginary(TBasicAction* Action) { return FEdits[1]->UpdateAction(Action); }

// ================================================================ forwarded options

template <class V, class S>
void TZYMDbComplexEdit::StoreAndForward(V& Stored, const V& Value, S Setter) {
  // An equal value forwards nothing, so a setting changed directly on an edit through PartEdit
  // stays until the panel's stored value changes.
  if (Value == Stored) return;
  Stored = Value;
  ToEdits(Setter, Value);
}

template <class S, class V>
void TZYMDbComplexEdit::ToEdits(S Setter, const V& Value) const {
  EachEdit([&](TZYMDbFloatEdit* E) { (E->*Setter)(Value); });
}

template <class S, class V>
void TZYMDbComplexEdit::ToEditsAndCaptions(S Setter, const V& Value) const {
  ToEdits(Setter, Value);
  // The setter must be a TControl member so that it also applies to TLabel.
  EachCaption([&](TLabel* L) { (L->*Setter)(Value); });
}

void TZYMDbComplexEdit::SetFlat(bool Value) { StoreAndForward(FFlat, Value, &TZYMDbFloatEdit::SetFlat); }
void TZYMDbComplexEdit::SetReadOnly(bool Value) {
  StoreAndForward(FReadOnly, Value, &TZYMDbFloatEdit::SetReadOnly);
}
void TZYMDbComplexEdit::SetTabStop(bool Value) { StoreAndForward(FTabStop, Value, &TZYMDbFloatEdit::SetTabStop); }
void TZYMDbComplexEdit::SetAlignment(TAlignment Value) {
  StoreAndForward(FAlignment, Value, &TZYMDbFloatEdit::SetAlignment);
}
void TZYMDbComplexEdit::SetBlankWhenZero(bool Value) {
  StoreAndForward(FBlankWhenZero, Value, &TZYMDbFloatEdit::SetBlankWhenZero);
}
void TZYMDbComplexEdit::SetBlankWhenNull(bool Value) {
  StoreAndForward(FBlankWhenNull, Value, &TZYMDbFloatEdit::SetBlankWhenNull);
}
void TZYMDbComplexEdit::SetDecimals(Byte Value) {
  StoreAndForward(FDecimalPlaces, Value, &TZYMDbFloatEdit::SetDecimalPlaces);
}
void TZYMDbComplexEdit::SetAllowKbdNull(bool Value) {
  StoreAndForward(FAllowKbdNull, Value, &TZYMDbFloatEdit::SetAllowKbdNull);
}
void TZYMDbComplexEdit::SetNullStr(const std::string& Value) {
  StoreAndForward(FNullStr, Value, &TZYMDbFloatEdit::SetNullStr);
}
// For example, NullStr "x" with BlankWhenNull true is not stored.
bool TZYMDbComplexEdit::IsNullStrStored() const { return FNullStr != ZYMNullStr && !FBlankWhenNull; }

// Not kept here: read from the real-part edit, written to both without comparing.
bool TZYMDbComplexEdit::GetFullAccuracy() const { return FEdits[0] && FEdits[0]->GetFullAccuracy(); }
// Nothing is stored or compared; each call goes straight to both edits.
void TZYMDbComplexEdit::SetFullAccuracy(bool Value) { ToEdits(&TZYMDbFloatEdit::SetFullAccuracy, Value); }
bool TZYMDbComplexEdit::GetColor_Defaults() const {
  // Falls back to the panel's own setting when there is no real edit.
  return FEdits[0] ? FEdits[0]->GetColor_Defaults() : TZYMCustomPanel::GetColor_Defaults();
}
void TZYMDbComplexEdit::SetColor_Defaults(bool Value) { ToEdits(&TZYMDbFloatEdit::SetColor_Defaults, Value); }
// The color getters read the real edit without a null check.
TColor TZYMDbComplexEdit::GetColorBorderFocus() const { return FEdits[0]->GetColorBorderFocus(); }
void TZYMDbComplexEdit::SetColorBorderFocus(TColor Value) { ToEdits(&TZYMDbFloatEdit::SetColorBorderFocus, Value); }
TColor TZYMDbComplexEdit::GetColorBorderUnfocus() const { return FEdits[0]->GetColorBorderUnfocus(); }
void TZYMDbComplexEdit::SetColorBorderUnfocus(TColor Value) {
  ToEdits(&TZYMDbFloatEdit::SetColorBorderUnfocus, Value);
}
TColor TZYMDbComplexEdit::GetColorDisabled() const { return FEdits[0]->GetColorDisabled(); }
void TZYMDbComplexEdit::SetColorDisabled(TColor Value) { ToEdits(&TZYMDbFloatEdit::SetColorDisabled, Value); }
TColor TZYMDbComplexEdit::GetColorFocus() const { return FEdits[0]->GetColorFocus(); }
void TZYMDbComplexEdit::SetColorFocus(TColor Value) { ToEdits(&TZYMDbFloatEdit::SetColorFocus, Value); }
TColor TZYMDbComplexEdit::GetColorRO() const { return FEdits[0]->GetColorRO(); }
void TZYMDbComplexEdit::SetColorRO(TColor Value) { ToEdits(&TZYMDbFloatEdit::SetColorRO, Value); }
TColor TZYMDbComplexEdit::GetColorRW() const { return FEdits[0]->GetColorRW(); }
void TZYMDbComplexEdit::SetColorRW(TColor Value) { ToEdits(&TZYMDbFloatEdit::SetColorRW, Value); }

bool TZYMDbComplexEdit::GetEnabled() const {
  return FEdits[0] ? FEdits[0]->GetEnabled() : TZYMCustomPanel::GetEnabled();
}
// The panel's base enabled state is not set here; only the children change, and the message tells
// the panel about it.
void TZYMDbComplexEdit::SetEnabled(bool Value) {
  ToEditsAndCaptions(&TControl::SetEnabled, Value);
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TZYMDbComplexEdit::UseRightToLeftAlignment() const {
  // One edit missing or answering false gives false.
  return FEdits[0] && FEdits[1] && FEdits[0]->UseRightToLeftAlignment() && FEdits[1]->UseRightToLeftAlignment();
}

// ================================================================ events

TNotifyEvent TZYMDbComplexEdit::GetOnClick() const { return FEdits[0]->GetOnClick(); }
// The captions receive mouse events too, so a click on a bracket fires the same handler as a click
// on an edit.
void TZYMDbComplexEdit::SetOnClick(TNotifyEvent Value) { ToEditsAndCaptions(&TControl::SetOnClick, Value); }
TNotifyEvent TZYMDbComplexEdit::GetOnDblClick() const { return FEdits[0]->GetOnDblClick(); }
void TZYMDbComplexEdit::SetOnDblClick(TNotifyEvent Value) { ToEditsAndCaptions(&TControl::SetOnDblClick, Value); }
TMouseEvent TZYMDbComplexEdit::GetOnMouseDown() const { return FEdits[0]->GetOnMouseDown(); }
void TZYMDbComplexEdit::SetOnMouseDown(TMouseEvent Value) { ToEditsAndCaptions(&TControl::SetOnMouseDown, Value); }
TMouseMoveEvent TZYMDbComplexEdit::GetOnMouseMove() const { return FEdits[0]->GetOnMouseMove(); }
void TZYMDbComplexEdit::SetOnMouseMove(TMouseMoveEvent Value) {
  ToEditsAndCaptions(&TControl::SetOnMouseMove, Value);
}
TMouseEvent TZYMDbComplexEdit::GetOnMouseUp() const { return FEdits[0]->GetOnMouseUp(); }
void TZYMDbComplexEdit::SetOnMouseUp(TMouseEvent Value) { ToEditsAndCaptions(&TControl::SetOnMouseUp, Value); }
TKeyEvent TZYMDbComplexEdit::GetOnKeyDown() const { return FEdits[0]->GetOnKeyDown(); }
// Key events go to the edits only; the setter belongs to TWinControl and does not apply to the
// labels.
void TZYMDbComplexEdit::SetOnKeyDown(TKeyEvent Value) { ToEdits(&TWinControl::SetOnKeyDown, Value); }
TKeyPressEvent TZYMDbComplexEdit::GetOnKeyPress() const { return FEdits[0]->GetOnKeyPress(); }
void TZYMDbComplexEdit::SetOnKeyPress(TKeyPressEvent Value) { ToEdits(&TWinControl::SetOnKeyPress, Value); }
TKeyEvent TZYMDbComplexEdit::GetOnKeyUp() const { return FEdits[0]->GetOnKeyUp(); }
void TZYMDbComplexEdit::SetOnKeyUp(TKeyEvent Value) { ToEdits(&TWinControl::SetOnKeyUp, Value); }

}  // namespace zymqix
