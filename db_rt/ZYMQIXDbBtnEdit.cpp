/*
 * Publishes the button edit's properties and wires its button. The constructor builds a one-button
 * frame around a TZYMQIXDbEdit, and BtnClick runs the application's handler and then gives the
 * focus back to that edit.
 */
#include "db_rt/ZYMQIXDbBtnEdit.h"

namespace zymqix {

using namespace vcl;

VCL_REGISTER_CLASS(TZYMDbBtnEdit, TZYMDbBtnFrame) {
  using T = TZYMDbBtnEdit;
  // The common frame set comes first; the string options take TZYMQIXDbEdit's own defaults, so a
  // default value is not streamed.
  PublishFrameProperties(b, T::DefaultWidth, taLeftJustify);
  b.Property("FlatEdit", &T::GetFlatEdit, &T::SetFlatEdit).Default(false);
  b.Property("MaxLength", &T::GetMaxLength, &T::SetMaxLength).Default(0);
  b.Property("TrimTrailing", &T::GetTrimTrailing, &T::SetTrimTrailing).Default(TZYMQIXDbEdit::DefaultTrimTrailing);
  b.Property("TrimLeading", &T::GetTrimLeading, &T::SetTrimLeading).Default(TZYMQIXDbEdit::DefaultTrimLeading);
  b.Property("ProperAdjust", &T::GetProperAdjust, &T::SetProperAdjust).Default(TZYMQIXDbEdit::DefaultProperAdjust);
  b.Property("FlatBtn", &T::GetFlatBtn, &T::SetFlatBtn).Default(T::DefaultFlatBtn);
  b.Property("Glyph", &T::GetGlyph, &T::SetGlyph);
  b.Property("NumGlyphs", &T::GetNumGlyphs, &T::SetNumGlyphs).Default(1);
  b.Event("OnBtnClick", &T::GetOnBtnClick, &T::SetOnBtnClick);
}

TZYMDbBtnEdit::TZYMDbBtnEdit(TComponent* AOwner) : TZYMDbBtnFrame(AOwner, TShape::OneButton) {
  // std::nullopt keeps the inner edit's own alignment, which PlaceEdit then copies into the
  // frame's stored Alignment.
  AutoInitialize<TZYMQIXDbEdit>(DefaultWidth, EditWidth, std::nullopt);
}

void TZYMDbBtnEdit::BtnClick(TObject* Sender) {
  // InnerEdit is null after AutoDestroy, so a click arriving then does nothing.
  if (GetReadOnly() || !InnerEdit()) return;
  if (TNotifyEvent Handler = FOnBtnClick) {
    // The handler may free this control or its form; then nothing here is left to focus.
    TFreeWatch Watch(this);
    Handler(Sender);
    if (Watch.Freed()) return;
  }
  // CanFocus guards against a hidden or disabled edit, where SetFocus would not apply.
  if (Edit()->CanFocus()) Edit()->SetFocus();
}

}  // namespace zymqix
