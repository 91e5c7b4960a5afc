/*
 * Registers the calendar edit's published properties and carries out its pop-up. A button click or
 * Alt+Down reaches CalClick, which runs OnCalClick, moves the focus to the inner date edit and
 * puts the dataset into edit state. Popup then picks OnPopupCalendar, the linked calendar
 * component through PopupOn, or the ready-made dialog, each centred or placed under the control. A
 * taken day goes in through SetValue, and the inner edit's change runs either way.
 * FCalendarControl is watched through free notification and cleared in Notification.
 */
#include "db_rt/ZYMQIXDbCalEdit.h"

#include "rt/ZYMQIXSettings.h"

namespace zymqix {

using namespace vcl;

VCL_REGISTER_CLASS(TZYMDbCalEdit, TZYMDbBtnFrame) {
  using T = TZYMDbCalEdit;
  PublishFrameProperties(b, T::DefaultWidth, taLeftJustify);
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(false);
  b.Property("Flat", &T::GetFlat, &T::SetFlat).Default(false);
  b.Property("CalendarControl", &T::GetCalendarControl, &T::SetCalendarControl);
  b.Property("CalCenter", &T::GetCalCenter, &T::SetCalCenter).Default(T::DefaultCalCenter);
  b.Property("CalTitle", &T::GetCalTitle, &T::SetCalTitle);
  // The format type before the format: a custom format is taken only under dfCustom.
  b.Property("FormatType", &T::GetFormatType, &T::SetFormatType).Default(TZYMDbDateEdit::DefaultFormatType);
  b.Property("Format", &T::GetFormat, &T::SetFormat).Stored(&T::StoreFormat);
  b.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower).Type("TDate");
  b.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper).Type("TDate");
  b.Property("BoundLowerYear", &T::GetBoundLowerYear, &T::SetBoundLowerYear);
  b.Property("BoundUpperYear", &T::GetBoundUpperYear, &T::SetBoundUpperYear);
  b.Property("BoundYearEnable", &T::GetBoundYearEnable, &T::SetBoundYearEnable)
      .Default(TZYMDbDateEdit::DefaultBoundsYearEnable);
  b.Property("YearCutoff", &T::GetYearCutoff, &T::SetYearCutoff);
  b.Property("YearDigitType", &T::GetYearDigitType, &T::SetYearDigitType);
  b.Property("IgnoreConvertError", &T::GetIgnoreConvertError, &T::SetIgnoreConvertError)
      .Default(TZYMDbBaseEdit::DefaultIgnoreConvertError);
  b.Event("OnCalClick", &T::GetOnCalClick, &T::SetOnCalClick);
  b.Event("OnPopupCalendar", &T::GetOnPopupCalendar, &T::SetOnPopupCalendar);
}

TZYMDbCalEdit::TZYMDbCalEdit(TComponent* AOwner) : TZYMDbBtnFrame(AOwner, TShape::OneButton) {
  // Edit() casts InnerEdit() to TZYMDbDateEdit, and that cast holds only because the inner edit is
  // made here as that type.
  AutoInitialize<TZYMDbDateEdit>(DefaultWidth, EditWidth, taLeftJustify);
}

TSpeedButton* TZYMDbCalEdit::MakeButton(int Index) {
  TSpeedButton* B = TZYMDbBtnFrame::MakeButton(Index);
  // The frame makes the plain button, and the calendar glyph is drawn onto it here.
  LoadCalendarBtn(B->GetGlyph());
  return B;
}

void TZYMDbCalEdit::SetCalendarControl(TZYMCalendar* Value) {
  if (Value == FCalendarControl) return;
  // Told when it goes, so that a calendar owned elsewhere leaves no dangling reference.
  if (FCalendarControl) FCalendarControl->RemoveFreeNotification(this);
  FCalendarControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TZYMDbCalEdit::Notification(TComponent* AComponent, TOperation Operation) {
  // The field is cleared before the base class handles the notice, so the freed calendar is never
  // reached afterwards.
  if (Operation == TOperation::opRemove && AComponent == FCalendarControl) FCalendarControl = nullptr;
  TZYMDbBtnFrame::Notification(AComponent, Operation);
}

bool TZYMDbCalEdit::IsNullStrStored() const { return GetNullStr() != ZYMNullStr && !GetBlankWhenNull(); }

void TZYMDbCalEdit::CalClick(TObject* Sender) {
  if (GetReadOnly() || !InnerEdit()) return;
  // Any handler, and the pop-up itself, may free this control or its form.
  TFreeWatch Watch(this);
  if (TNotifyEvent Handler = FOnCalClick) {
    Handler(Sender);
    // If the handler freed this control, the method returns without touching any member.
    if (Watch.Freed()) return;
  }
  if (Edit()->CanFocus()) Edit()->SetFocus();
  // An unbound calendar edit has no dataset to put into edit state: the day
  // only goes to the edit.
  EditDataSet();
  TDateTime D = Edit()->GetDTValue();
  {
    // Hold spans only the pop-up. When it reports this control freed, neither SetValue nor
    // RunEditChange runs.
    TBtnHold Hold(*this);
    const bool Taken = Popup(Sender, D);
    if (Hold.Freed()) return;
    if (Taken) SetValue(D);
  }
  // This runs even when nothing was taken, so OnChange fires after every pop-up that leaves the
  // control alive.
  RunEditChange();
}

bool TZYMDbCalEdit::Popup(TObject* Sender, TDateTime& D) {
  if (TZYMCalendarEvent Handler = FOnPopupCalendar) {
    Handler(Sender, D);
    // The handler cannot decline, so the date it leaves, even an unchanged one, is always written.
    return true;
  }
  if (FCalCenter) {
    if (FCalendarControl) return PopupOn(FCalendarControl, D, false, {});
    return DisplayCalendar(FCalTitle, D);
  }
  // The size is handed over so PopupPos can keep the pop-up, placed below the control, on the
  // screen.
  const TPoint P = PopupPos(CalendarPopupWidth, CalendarPopupHeight);
  if (FCalendarControl) return PopupOn(FCalendarControl, D, true, P);
  return DisplayCalendarPos(FCalTitle, D, P.X, P.Y);
}

bool TZYMDbCalEdit::PopupOn(TZYMCalendar* Calendar, TDateTime& D, bool Positioned, TPoint P) {
  // The title is lent for one pop-up and given back however it ends, unless
  // the calendar went with it.
  struct TTitleBack {
    TZYMCalendar* Calendar;
    std::string Saved;
    TFreeWatch Watch;
    ~TTitleBack() {
      // The destructor also runs when Execute raises, so the borrowed title is given back on that
      // path too.
      if (!Watch.Freed()) Calendar->SetTitle(Saved);
    }
  } Back{Calendar, Calendar->GetTitle(), TFreeWatch(Calendar)};
  Calendar->SetTitle(FCalTitle);
  Calendar->SetDate(D);
  const bool Taken = Positioned ? Calendar->ExecutePos(P.X, P.Y) : Calendar->Execute();
  // The date is read only from a calendar that still exists. Otherwise D keeps its start value,
  // yet Taken is still returned.
  if (Taken && !Back.Watch.Freed()) D = Calendar->GetDate();
  return Taken;
}

}  // namespace zymqix
