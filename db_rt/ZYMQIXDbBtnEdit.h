// The button edit: a string edit with a button (or Alt+Down) that does
// nothing by itself. It calls the application's OnBtnClick and gives the focus
// back to the edit; a handler that wants a new value sets Text (or the field),
// which the edit then writes back as it writes typed text.
#pragma once

#include <string>

#include "db_rt/ZYMQIXDbBtnFrame.h"

namespace zymqix {

class TZYMDbBtnEdit : public TZYMDbBtnFrame {
public:
  VCL_CLASS(TZYMDbBtnEdit)
  static constexpr int DefaultWidth = 92;
  static constexpr int EditWidth = 71;
  static constexpr bool DefaultFlatBtn = true;

  explicit TZYMDbBtnEdit(vcl::TComponent* AOwner);

  // ---- the string edit's options, straight into its fields ----
  bool GetTrimTrailing() const { return Edit()->GetTrimTrailing(); }
  void SetTrimTrailing(bool Value) { Edit()->SetTrimTrailing(Value); }
  bool GetTrimLeading() const { return Edit()->GetTrimLeading(); }
  void SetTrimLeading(bool Value) { Edit()->SetTrimLeading(Value); }
  bool GetProperAdjust() const { return Edit()->GetProperAdjust(); }
  void SetProperAdjust(bool Value) { Edit()->SetProperAdjust(Value); }
  std::string LowerText() const { return Edit()->LowerText(); }
  std::string UpperText() const { return Edit()->UpperText(); }
  std::string ProperText() const { return Edit()->ProperText(); }
  std::string TrimmedText() const { return Edit()->TrimmedText(); }

  // ---- the button's picture ----
  vcl::TBitmap* GetGlyph() const { return FBtn->GetGlyph(); }
  void SetGlyph(const vcl::TBitmap* Value) { FBtn->SetGlyph(Value); }
  vcl::TNumGlyphs GetNumGlyphs() const { return FBtn->GetNumGlyphs(); }
  void SetNumGlyphs(vcl::TNumGlyphs Value) { FBtn->SetNumGlyphs(Value); }

  vcl::TNotifyEvent GetOnBtnClick() const { return FOnBtnClick; }
  void SetOnBtnClick(vcl::TNotifyEvent Value) { FOnBtnClick = std::move(Value); }
  /// The button's OnClick (Sender the button, or the inner edit for Alt+Down):
  /// nothing while read-only; else OnBtnClick, then the focus back to the
  /// inner edit, unless the handler raised or freed this control or its form.
  void BtnClick(vcl::TObject* Sender);

  TZYMQIXDbEdit* Edit() const { return static_cast<TZYMQIXDbEdit*>(InnerEdit()); }

protected:
  /// The button and Alt+Down: BtnClick.
  void ClassBtnClick(vcl::TObject* Sender) override { BtnClick(Sender); }

private:
  vcl::TNotifyEvent FOnBtnClick;
};

}  // namespace zymqix
