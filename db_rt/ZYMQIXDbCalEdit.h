// The calendar edit: a date edit with a button (or Alt+Down) that opens a
// calendar. The day chosen goes to the inner edit through its value setter,
// which keeps the whole day, marks the field modified and shows it; the field
// is written when the edit writes back. The calendar is the ready-made dialog,
// a calendar component on the form (CalendarControl), or whatever an
// OnPopupCalendar handler does instead. It opens centred (CalCenter) or just
// below the control, kept on the screen.
#pragma once

#include <string>

#include "db_rt/ZYMQIXDbBtnFrame.h"
#include "db_rt/ZYMQIXDbDateTimeEdit.h"
#include "rt/ZYMQIXCalendar.h"

namespace zymqix {

class TZYMDbCalEdit : public TZYMDbBtnFrame {
public:
  VCL_CLASS(TZYMDbCalEdit)
  static constexpr int DefaultWidth = 100;
  static constexpr int EditWidth = 79;
  static constexpr bool DefaultCalCenter = false;
  static constexpr const char* DefaultCalTitle = "Choose Date";

  explicit TZYMDbCalEdit(vcl::TComponent* AOwner);

  // ---- the pop-up ----
  /// A calendar component used instead of the dialog, not owned; it reads nil
  /// once that component is freed, whoever owned it.
  TZYMCalendar* GetCalendarControl() const { return FCalendarControl; }
  void SetCalendarControl(TZYMCalendar* Value);
  /// True: the pop-up opens centred; False: just below the control.
  bool GetCalCenter() const { return FCalCenter; }
  void SetCalCenter(bool Value) { FCalCenter = Value; }
  const std::string& GetCalTitle() const { return FCalTitle; }
  void SetCalTitle(const std::string& Value) { FCalTitle = Value; }
  vcl::TNotifyEvent GetOnCalClick() const { return FOnCalClick; }
  void SetOnCalClick(vcl::TNotifyEvent Value) { FOnCalClick = std::move(Value); }
  /// Replaces the pop-up: whatever date the handler leaves becomes the value.
  TZYMCalendarEvent GetOnPopupCalendar() const { return FOnPopupCalendar; }
  void SetOnPopupCalendar(TZYMCalendarEvent Value) { FOnPopupCalendar = std::move(Value); }
  /// The button's OnClick (Sender the button, or the inner edit for Alt+Down):
  /// nothing while read-only; else OnCalClick, the focus to the inner edit,
  /// edit state (when bound), the pop-up with the button off, the day taken,
  /// then the inner edit's Change (OnChange), also when no day was taken.
  void CalClick(vcl::TObject* Sender);

  // ---- the inner date edit's display ----
  TZYMDateFormatType GetFormatType() const { return Edit()->GetFormatType(); }
  void SetFormatType(TZYMDateFormatType Value) { Edit()->SetFormatType(Value); }
  std::string GetFormat() const { return Edit()->GetFormat(); }
  void SetFormat(const std::string& Value) { Edit()->SetFormat(Value); }
  bool StoreFormat() const { return Edit()->StoreFormat(); }
  // Not kept here: read from and written to the inner edit.
  bool GetBlankWhenZero() const { return Edit()->GetBlankWhenZero(); }
  void SetBlankWhenZero(bool Value) { Edit()->SetBlankWhenZero(Value); }
  bool GetBlankWhenNull() const { return Edit()->GetBlankWhenNull(); }
  void SetBlankWhenNull(bool Value) { Edit()->SetBlankWhenNull(Value); }
  /// NullStr is streamed only when it is not ZYMNullStr and the inner edit shows no blank.
  bool IsNullStrStored() const;
  bool GetIgnoreConvertError() const { return Edit()->GetIgnoreConvertError(); }
  void SetIgnoreConvertError(bool Value) { Edit()->SetIgnoreConvertError(Value); }
  /// The inner edit's Flat.
  bool GetFlat() const { return GetFlatEdit(); }
  void SetFlat(bool Value) { SetFlatEdit(Value); }

  // ---- the inner date edit's bounds, straight into its fields ----
  vcl::TDateTime GetBoundLower() const { return Edit()->GetBoundLower(); }
  void SetBoundLower(vcl::TDateTime Value) { Edit()->SetBoundLower(Value); }
  vcl::TDateTime GetBoundUpper() const { return Edit()->GetBoundUpper(); }
  void SetBoundUpper(vcl::TDateTime Value) { Edit()->SetBoundUpper(Value); }
  vcl::Word GetBoundLowerYear() const { return Edit()->GetBoundLowerYear(); }
  void SetBoundLowerYear(vcl::Word Value) { Edit()->SetBoundLowerYear(Value); }
  vcl::Word GetBoundUpperYear() const { return Edit()->GetBoundUpperYear(); }
  void SetBoundUpperYear(vcl::Word Value) { Edit()->SetBoundUpperYear(Value); }
  bool GetBoundYearEnable() const { return Edit()->GetYearValidation(); }
  void SetBoundYearEnable(bool Value) { Edit()->SetYearValidation(Value); }
  vcl::Word GetYearCutoff() const { return Edit()->GetYearCutoff(); }
  void SetYearCutoff(vcl::Word Value) { Edit()->SetYearCutoff(Value); }
  TZYM2DigitYr GetYearDigitType() const { return Edit()->GetYearDigitType(); }
  void SetYearDigitType(TZYM2DigitYr Value) { Edit()->SetYearDigitType(Value); }

  // ---- the inner date edit's value and arithmetic ----
  vcl::TDateTime GetValue() const { return Edit()->GetDTValue(); }
  /// The day of Value.
  void SetValue(vcl::TDateTime Value) { Edit()->SetDTValue(Value); }
  vcl::Word GetDayValue() const { return Edit()->GetDayValue(); }
  void SetDayValue(vcl::Word Value) { Edit()->SetDayValue(Value); }
  vcl::Word GetMonthValue() const { return Edit()->GetMonthValue(); }
  void SetMonthValue(vcl::Word Value) { Edit()->SetMonthValue(Value); }
  vcl::Word GetYearValue() const { return Edit()->GetYearValue(); }
  void SetYearValue(vcl::Word Value) { Edit()->SetYearValue(Value); }
  bool GetConvertOK() const { return Edit()->GetConvertOK(); }
  void AddDays(int Count) { Edit()->AddDays(Count); }
  void SubtractDays(int Count) { Edit()->SubtractDays(Count); }
  void AddWeeks(int Count) { Edit()->AddWeeks(Count); }
  void SubtractWeeks(int Count) { Edit()->SubtractWeeks(Count); }
  void AddMonths(int Count) { Edit()->AddMonths(Count); }
  void SubtractMonths(int Count) { Edit()->SubtractMonths(Count); }
  void AddQuarters(int Count) { Edit()->AddQuarters(Count); }
  void SubtractQuarters(int Count) { Edit()->SubtractQuarters(Count); }
  void AddSemesters(int Count) { Edit()->AddSemesters(Count); }
  void SubtractSemesters(int Count) { Edit()->SubtractSemesters(Count); }
  void AddYears(int Count) { Edit()->AddYears(Count); }
  void SubtractYears(int Count) { Edit()->SubtractYears(Count); }
  int GetDOW() const { return Edit()->GetDOW(); }
  int GetISO_DOW() const { return Edit()->GetISO_DOW(); }
  std::string GetShortMonth() const { return Edit()->GetShortMonth(); }
  std::string GetLongMonth() const { return Edit()->GetLongMonth(); }
  std::string GetShortDOW() const { return Edit()->GetShortDOW(); }
  std::string GetLongDOW() const { return Edit()->GetLongDOW(); }
  void Today() { Edit()->Today(); }

  TZYMDbDateEdit* Edit() const { return static_cast<TZYMDbDateEdit*>(InnerEdit()); }

  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

protected:
  /// The button with the calendar's glyph.
  vcl::TSpeedButton* MakeButton(int Index) override;
  /// The button and Alt+Down: CalClick.
  void ClassBtnClick(vcl::TObject* Sender) override { CalClick(Sender); }

private:
  /// Shows the pop-up (whichever it is) on Date; True with Date set when one was taken.
  bool Popup(vcl::TObject* Sender, vcl::TDateTime& Date);
  /// The calendar component's pop-up, its title lent for the time of the pop-up.
  bool PopupOn(TZYMCalendar* Calendar, vcl::TDateTime& Date, bool Positioned, vcl::TPoint P);

  bool FCalCenter = DefaultCalCenter;
  std::string FCalTitle = DefaultCalTitle;
  TZYMCalendar* FCalendarControl = nullptr;
  vcl::TNotifyEvent FOnCalClick;
  TZYMCalendarEvent FOnPopupCalendar;
};

}  // namespace zymqix
