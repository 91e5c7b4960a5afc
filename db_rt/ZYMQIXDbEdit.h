// The field-bound edits: the core every text-entry control of the package
// derives from (TZYMDbCustomEdit), the plain string edit (TZYMQIXDbEdit) and
// the base of the typed-value edits (TZYMDbBaseEdit).
//
// The core follows one field of a dataset through its field binding
// (support/ZYMQIXFieldBinding.h) and paints its state with the state colours
// (support/ZYMQIXStateColors.h). The edit window stays read-only until the
// link has put the dataset into edit state; every editing key asks for that
// state first. A control shows either a value or null; null is entered with
// Ctrl+N and reaches the dataset at once (Field.Clear). Leaving the control
// commits its text through the link, with one retry after forcing edit state.
//
// While a control shows null, committing clears the field (when it is not
// null already) and writes nothing else: UpdateData overrides are not called
// then, so they only ever write a value.
//
// The typed descendants store their values under one rule
// (detail::TZYMValueRule, at the end of this header): edit state first, then
// the value, the link marked modified and null left; a value only shown again
// asks the link for nothing. Text turns into a value in Convert2Value only; a
// value turns into text in DisplayText, which ends with ShowText.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "db_rt/support/ZYMQIXValueEdit.h"
#include "rt/ZYMQIXEvents.h"
#include "rt/ZYMQIXSettings.h"
#include "db_rt/support/ZYMQIXFieldBinding.h"
#include "db_rt/support/ZYMQIXStateColors.h"
#include "vcl/data/DB.h"
#include "vcl/controls/StdCtrls.h"

namespace zymqix {

namespace detail {
struct TZYMValueRule;
}  // namespace detail

class TZYMDbCustomEdit : public vcl::TCustomEdit {
public:
  VCL_CLASS(TZYMDbCustomEdit)
  // Published defaults: the constructor and the property registration both use these.
  static constexpr bool DefaultFlat = TZYMStateColors::DefaultFlat;
  static constexpr int DefaultFlatBorder = TZYMStateColors::DefaultFlatBorder;
  static constexpr bool DefaultNumPadDecimal = false;
  static constexpr bool DefaultAllowKbdNull = true;
  static constexpr vcl::TAlignment DefaultAlignment = vcl::taLeftJustify;
  static constexpr bool DefaultBlankWhenNull = false;
  static constexpr bool DefaultColorDefaults = TZYMStateColors::DefaultColorDefaults;
  static constexpr vcl::TColor DefaultColorBorderFocus = TZYMStateColors::DefaultColorBorderFocus;
  static constexpr vcl::TColor DefaultColorBorderUnfocus = TZYMStateColors::DefaultColorBorderUnfocus;
  static constexpr vcl::TColor DefaultColorDisabled = TZYMStateColors::DefaultColorDisabled;
  static constexpr vcl::TColor DefaultColorFocus = TZYMStateColors::DefaultColorFocus;
  static constexpr vcl::TColor DefaultColorRO = TZYMStateColors::DefaultColorRO;
  static constexpr vcl::TColor DefaultColorRW = TZYMStateColors::DefaultColorRW;
  static constexpr bool DefaultReadOnly = false;
  static constexpr const char* VersionText = "2.0.0";

  explicit TZYMDbCustomEdit(vcl::TComponent* AOwner);
  ~TZYMDbCustomEdit() override;

  // ---- binding ----
  vcl::TDataSource* GetDataSource() const { return FBinding.GetDataSource(); }
  /// Asks the new source for a free notification, so that the control lets go of it when it goes.
  void SetDataSource(vcl::TDataSource* Value) { FBinding.SetDataSource(Value); }
  std::string GetDataField() const { return FBinding.GetDataField(); }
  /// At run time resets the length limit first (ResetMaxLength), then names the
  /// field. Typed descendants check the field's type here.
  virtual void SetDataField(const std::string& Value);
  vcl::TField* GetField() const { return FBinding.GetField(); }
  /// Clears MaxLength when it equals the Size of the bound string field (the
  /// field limits the text already); anything else stays.
  void ResetMaxLength();

  // ---- null ----
  bool GetIsNull() const { return FIsNull; }
  /// Shows null (True) or a value. Null reaches the field at once through
  /// Field.Clear (failures to edit or clear are swallowed); a required field
  /// never becomes null. On an unbound control only the shown state changes.
  void SetNull(bool Value);
  const std::string& GetNullStr() const { return FNullStr; }
  void SetNullStr(const std::string& Value);
  /// Stream NullStr only when it is not the base package's ZYMNullStr and no blank is shown.
  bool IsNullStrStored() const;
  bool GetBlankWhenNull() const { return FBlankWhenNull; }
  void SetBlankWhenNull(bool Value);
  bool GetAllowKbdNull() const { return FAllowKbdNull; }
  void SetAllowKbdNull(bool Value) { FAllowKbdNull = Value; }

  // ---- state ----
  /// The control's read-only state, kept in the data link (not the window's own).
  bool GetReadOnly() const override { return FBinding.GetReadOnly(); }
  /// Also sets the window's read-only state, the colours and, under
  /// ZYMNoTabStopOnReadOnly, the tab stop; writing the current value does nothing.
  void SetReadOnly(bool Value) override;
  bool GetFocused() const { return FFocused; }
  /// Marks the control focused or not: colours, and the whole text selected under AutoSelect.
  void SetFocused(bool Value);
  bool GetNumPadDecimal() const { return FNumPadDecimal; }
  void SetNumPadDecimal(bool Value) { FNumPadDecimal = Value; }
  vcl::TAlignment GetAlignment() const { return FAlignment; }
  /// A new value recreates the window with the matching style.
  void SetAlignment(vcl::TAlignment Value);
  /// "2.0.0"; writing does nothing.
  std::string GetVersion() const { return VersionText; }
  void SetVersion(const std::string& /*Value*/) {}

  // ---- colours and flat border (TZYMStateColors) ----
  /// Colour updates (UpdateColors, FlattenControl) do nothing until EndUpdate.
  /// A flag, not a counter: one EndUpdate ends any number of BeginUpdate calls.
  void BeginUpdate() { FColors.BeginUpdate(); }
  void EndUpdate() { FColors.EndUpdate(); }
  void UpdateColors() { FColors.UpdateColors(); }
  void FlattenControl() { FColors.FlattenControl(); }

  bool GetFlat() const { return FColors.GetFlat(); }
  void SetFlat(bool Value) { FColors.SetFlat(Value); }
  int GetFlatBorder() const { return FColors.GetFlatBorder(); }
  void SetFlatBorder(int Value) { FColors.SetFlatBorder(Value); }
  bool GetColor_Defaults() const { return FColors.GetColorDefaults(); }
  /// True takes the state colours from the base package's globals as they are now.
  void SetColor_Defaults(bool Value) { FColors.SetColorDefaults(Value); }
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

  // ---- events ----
  /// Fired after Ctrl+N, also when the null state could not change.
  vcl::TNotifyEvent GetOnNull() const { return FOnNull; }
  void SetOnNull(vcl::TNotifyEvent Value) { FOnNull = std::move(Value); }
  vcl::TNotifyEvent GetOnMouseEnter() const { return FOnMouseEnter; }
  void SetOnMouseEnter(vcl::TNotifyEvent Value) { FOnMouseEnter = std::move(Value); }
  vcl::TNotifyEvent GetOnMouseExit() const { return FOnMouseExit; }
  void SetOnMouseExit(vcl::TNotifyEvent Value) { FOnMouseExit = std::move(Value); }
  // OnEnter and OnExit are the framework's, fired by this control's own DoEnter
  // and DoExit at their place in the enter and exit sequences.

  bool ExecuteAction(vcl::TBasicAction* Action) override;
  bool UpdateAction(vcl::TBasicAction* Action) override;
  bool UseRightToLeftAlignment() const override;
  void Loaded() override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

protected:
  friend struct detail::TZYMValueRule;

  // ---- steps descendants give their meaning ----
  /// First step of leaving the control, before the record is updated; an
  /// exception stops the exit. Empty here.
  virtual void DoExitStart() {}
  /// Text to value. Empty here.
  virtual void Convert2Value() {}
  /// Runs before a value is written while the control has the focus and is not
  /// being left (a Post from a toolbar or a shortcut); an exception stops the
  /// write, and so the post. Empty here.
  virtual void CheckTextBeforeWrite() {}
  /// Runs at the end of CM_EXIT when an error handler put the focus back on the
  /// control: marks it focused again. No OnEnter: the user never left.
  virtual void FocusRetained();
  /// Value to text. Here: the null text (or a blank) while null, else nothing.
  virtual void DisplayText();
  /// What a control without a field shows: its name at design time, else "".
  std::string NoFieldText() const { return IsDesigning() ? GetName() : std::string(); }
  /// The state colours from the base package's globals; descendants add their own colours.
  virtual void SetColors2Defaults();

  // ---- data link events ----
  /// Re-reads the field: the null flag, then the edit text (focused and
  /// modifiable) or the display text, then DisplayText. Without a field the
  /// component's name at design time, else an empty text.
  virtual void DataChange();
  /// The window is writable exactly while the link is editing.
  virtual void EditingChange();
  /// Writes the shown value to the field (here: the text through Field.Text). Called
  /// only with a field bound and a value shown; null is written by the core.
  virtual void UpdateData();
  virtual void ActiveChange();

  /// The binding: the link, the value rule's refreshing state, the type guard.
  TZYMFieldBinding& Binding() { return FBinding; }
  const TZYMFieldBinding& Binding() const { return FBinding; }
  /// The colours, for descendants that keep colours of their own.
  TZYMStateColors& Colors() { return FColors; }

  /// SetFocus that cannot fail: after an error the focus goes back to the
  /// control when it can take it, and the error being reported is not replaced.
  void TakeFocusBack();
  /// Whether CM_EXIT is running (its own sequence checks the text).
  bool InExit() const { return FExitPhase != TExitPhase::None; }
  /// Sends a message to the window of the control's form (nothing without a form).
  void SendToParentForm(vcl::Cardinal Msg, vcl::WPARAM WParam, vcl::LPARAM LParam);
  /// The window's own read-only state (distinct from the ReadOnly property).
  bool GetEditReadOnly() const { return vcl::TCustomEdit::GetReadOnly(); }
  void SetEditReadOnly(bool Value) { vcl::TCustomEdit::SetReadOnly(Value); }

  // ---- framework overrides ----
  void DoEnter() override;
  void DoExit() override;
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void Change() override;
  void CreateParams(vcl::TCreateParams& Params) override;

  void CMEnter(vcl::TMessage& Message) override;
  void CMExit(vcl::TMessage& Message) override;
  void CMGetDataLink(vcl::TMessage& Message) override;
  void WMCut(vcl::TMessage& Message) override;
  void WMPaste(vcl::TMessage& Message) override;
  void WMUndo(vcl::TMessage& Message) override;
  void CMEnabledChanged(vcl::TMessage& Message) override;
  void CMFontChanged(vcl::TMessage& Message) override;
  void CMMouseEnter(vcl::TMessage& Message) override;
  void CMMouseLeave(vcl::TMessage& Message) override;
  void WMNCPaint(vcl::TMessage& Message) override;

private:
  // Declared first: the link and the colours exist before any other member is
  // set up, and the link goes last, after everything that could hear from it.
  TZYMFieldBinding FBinding;
  TZYMStateColors FColors;

protected:
  // The descendants' interface: the link, the null flag, the accepted
  // characters and the keypad decimal request.
  /// The binding's link, for the whole life of the control.
  vcl::TFieldDataLink* const FDataLink;
  bool FIsNull = false;
  /// Characters at or above #32 that KeyPress lets through; descendants set their own in their constructors.
  vcl::TCharSet FAllowedChars = vcl::TCharSet::Range(32, 255);
  /// Set by KeyDown on the keypad decimal key under NumPadDecimal; the numeric edits read and clear it.
  bool FNumPadDecimalPending = false;

private:
  /// Where CM_EXIT stands: not running, running, or running after an error
  /// handler kept the focus on the control.
  enum class TExitPhase : vcl::Byte { None, Running, FocusTakenBack };

  /// What the link's OnUpdateData runs: while null, the field is cleared (when
  /// it is not null already) and nothing else is written; otherwise UpdateData.
  void WriteFieldValue();
  /// KeyPress's steps, in their order.
  bool HandleShortcutKey(char& Key);
  void FilterAcceptedKey(char& Key);
  void AfterWindowKey(char& Key);

  vcl::TAlignment FAlignment = DefaultAlignment;
  bool FAllowKbdNull = DefaultAllowKbdNull;
  bool FBlankWhenNull = DefaultBlankWhenNull;
  bool FFocused = false;
  std::string FNullStr;
  bool FNumPadDecimal = DefaultNumPadDecimal;
  vcl::TNotifyEvent FOnNull, FOnMouseEnter, FOnMouseExit;
  TExitPhase FExitPhase = TExitPhase::None;
};

/// The plain text edit: any character from #32 to #255, optionally trimmed
/// and put in proper case when written to the field.
class TZYMQIXDbEdit : public TZYMDbCustomEdit {
public:
  VCL_CLASS(TZYMQIXDbEdit)
  static constexpr bool DefaultTrimTrailing = true;
  static constexpr bool DefaultTrimLeading = false;
  static constexpr bool DefaultProperAdjust = false;

  explicit TZYMQIXDbEdit(vcl::TComponent* AOwner);

  bool GetTrimTrailing() const { return FTrimTrailing; }
  void SetTrimTrailing(bool Value) { FTrimTrailing = Value; }
  bool GetTrimLeading() const { return FTrimLeading; }
  void SetTrimLeading(bool Value) { FTrimLeading = Value; }
  bool GetProperAdjust() const { return FProperAdjust; }
  void SetProperAdjust(bool Value) { FProperAdjust = Value; }

  // Views of the text for programs; each trims both ends whatever the trim options say.
  std::string TrimmedText() const;
  std::string LowerText() const;
  std::string UpperText() const;
  std::string ProperText() const;

protected:
  /// Trims and adjusts the text as the options say, writes it with Field.Text
  /// and shows what was stored when that differs from the text.
  void UpdateData() override;

private:
  bool FProperAdjust = DefaultProperAdjust;
  bool FTrimTrailing = DefaultTrimTrailing;
  bool FTrimLeading = DefaultTrimLeading;
};

/// The base of the edits whose text stands for a typed value. Descendants
/// implement Convert2Value (text to value, run on every change and on leaving)
/// and DisplayText (value to text, shown through StrValue), and describe their
/// value once (the value description, support/ZYMQIXValueEdit.h): ValueDesc,
/// ReadValue, UpdateData, CheckBounds and, where needed, RecordShown. The
/// field-type guard, the showing of a record and the bounds check are this
/// class's, run from that description.
class TZYMDbBaseEdit : public TZYMDbCustomEdit {
public:
  VCL_CLASS(TZYMDbBaseEdit)
  static constexpr bool DefaultBoundsEnabled = false;
  static constexpr bool DefaultIgnoreConvertError = false;
  static constexpr vcl::TColor DefaultColorFontNeg = vcl::clWindowText;
  static constexpr vcl::TColor DefaultColorFontPos = vcl::clWindowText;
  static constexpr int DefaultWidth = 81;

  explicit TZYMDbBaseEdit(vcl::TComponent* AOwner);

  /// The text as it stands, which becomes the last synchronised text (so that
  /// writing it back does nothing).
  const std::string& GetStrValue() {
    FStrValue = GetText();
    return FStrValue;
  }
  /// Takes Value as the text the value stands for: shown (ShowText, which
  /// converts it) and then shown again in the value's own format
  /// (DisplayText). The text last synchronised does nothing, even when the
  /// window shows another.
  void SetStrValue(const std::string& Value);

  /// The window's length limit (which ResetMaxLength may have cleared).
  int GetMaxLength() const { return vcl::TCustomEdit::GetMaxLength(); }
  /// A value other than the current limit sets it and redisplays.
  void SetMaxLength(int Value);

  bool GetBoundsEnabled() const { return FBoundsEnabled; }
  void SetBoundsEnabled(bool Value) { SetBoundsValidation(Value); }
  /// False from entering the control to leaving it: the text may not be converted and validated yet.
  bool GetConvertOK() const { return FConvertOK; }
  /// A second trigger of the bounds validation on leaving (the date edit sets it).
  bool GetYearValidation() const { return FYearValidation; }
  /// True: leaving runs OnExitStart only (no conversion, redisplay or bounds check).
  bool GetIgnoreConvertError() const { return FIgnoreConvertError; }
  void SetIgnoreConvertError(bool Value) { FIgnoreConvertError = Value; }

  /// Font colours for negative and for zero or positive values (used by descendants).
  /// A changed value turns Color_Defaults off.
  vcl::TColor GetColorFontNeg() const { return FColorFontNeg; }
  void SetColorFontNeg(vcl::TColor Value);
  vcl::TColor GetColorFontPos() const { return FColorFontPos; }
  void SetColorFontPos(vcl::TColor Value);

  TZYMBoundsValidationEvent GetOnBoundsError() const { return FOnBoundsError; }
  void SetOnBoundsError(TZYMBoundsValidationEvent Value) { FOnBoundsError = std::move(Value); }
  TZYMConvertErrorEvent GetOnConvertError() const { return FOnConvertError; }
  void SetOnConvertError(TZYMConvertErrorEvent Value) { FOnConvertError = std::move(Value); }
  TZYMExitStartEvent GetOnExitStart() const { return FOnExitStart; }
  void SetOnExitStart(TZYMExitStartEvent Value) { FOnExitStart = std::move(Value); }

  // ---- field-type predicates ----
  // Each answers False for an empty name, no link, no dataset or a closed one;
  // otherwise whether the named field has one of the types (FieldByName raises
  // for a name the dataset does not know).
  bool IsIntegerField(const std::string& FieldName) const;    ///< ftSmallint, ftInteger, ftWord, ftLargeint
  bool IsFloatField(const std::string& FieldName) const;      ///< ftFloat, ftBCD
  bool IsStringField(const std::string& FieldName) const;     ///< ftString, ftFixedChar, ftWideString
  bool IsCurrencyField(const std::string& FieldName) const;   ///< ftFloat, ftCurrency
  bool IsZYMCurrencyField(const std::string& FieldName) const;  ///< ftInteger (a TZYMCurrency amount)
  bool IsDateField(const std::string& FieldName) const;       ///< ftDate, ftDateTime
  bool IsTimeField(const std::string& FieldName) const;       ///< ftTime, ftDateTime
  bool IsDateTimeField(const std::string& FieldName) const;   ///< ftDateTime

  /// With a value description, the field-type guard (SetCheckedDataField);
  /// without one, the core's.
  void SetDataField(const std::string& Value) override;

protected:
  friend struct detail::TZYMValueRule;
  using TFieldTypeCheck = bool (TZYMDbBaseEdit::*)(const std::string& FieldName) const;

  // ---- text and value ----
  /// The one way a text reaches the window from the value side: a text other
  /// than the last synchronised one is shown (edit state first and the link
  /// marked modified, unless read-only or refreshing) and converted once, so a
  /// redisplayed text is what the value becomes (a time shown without seconds
  /// loses them). Every DisplayText ends here; nothing here displays again.
  void ShowText(const std::string& Value);
  /// The text as last synchronised (shown from the value side or converted).
  const std::string& GetCachedStrValue() const { return FStrValue; }

  // ---- where the exit sequence stands ----
  /// True only while the exit sequence converts with the OnExitStart verdict
  /// True; parsers that can refuse text raise only then.
  bool ExitConverting() const { return FConvertMode == TConvertMode::LeavingStrict; }
  /// True while the exit sequence (or a write made from the control) converts,
  /// whatever OnExitStart answered: parsers whose refusal does not depend on
  /// that verdict raise then.
  bool Leaving() const { return FConvertMode != TConvertMode::Typing; }
  /// Written by the date edit: a second trigger of the bounds validation.
  void SetYearValidation(bool Value) { FYearValidation = Value; }

  /// The body of a typed descendant's SetDataField: on an active link and a
  /// non-empty name a field that Accepts refuses raises EInvalidFieldType with
  /// Message and the name stays as it was; otherwise the link takes the name.
  void SetCheckedDataField(const std::string& Value, TFieldTypeCheck Accepts, const char* Message);
  /// The body of a typed descendant's ActiveChange: on an active link with a
  /// field name that Accepts refuses, raises EInvalidFieldType with Message.
  void CheckActiveFieldType(TFieldTypeCheck Accepts, const char* Message);

  // ---- the value description (support/ZYMQIXValueEdit.h, ZYMQIXValueEdit.cpp) ----
  /// What the edit states about its value; empty here (the core's binding).
  virtual TZYMValueDesc ValueDesc() const { return {}; }
  /// The field's value into the edit's value; nullptr for a null field, which
  /// reads as the type's zero. Nothing here.
  virtual void ReadValue(const vcl::TField* /*Field*/) {}
  /// Runs after a record has been shown. Nothing here.
  virtual void RecordShown() {}
  /// The value against its bounds; nothing here (nothing is compared).
  virtual std::optional<TZYMBoundsCheck> CheckBounds() const { return std::nullopt; }
  /// With a value description: the null state and the value read in the
  /// description's order, shown, then RecordShown; without a field, the
  /// no-field text (ShowWithoutField). Without one, the core's.
  void DataChange() override;
  /// With a value description, the field-type guard (CheckActiveFieldType);
  /// without one, the core's.
  void ActiveChange() override;

  /// The setter of BoundsEnabled; stores a changed value.
  virtual void SetBoundsValidation(bool Value) { FBoundsEnabled = Value; }
  /// Checks the value against the bounds on leaving, while BoundsEnabled or
  /// YearValidation: CheckBounds gives the code and the bounds' texts, which
  /// are reported (ReportBoundsError). Where nothing is compared, OnBoundsError
  /// hears the code as it stands, or the user gets the rsUnaccept message.
  virtual void DoBoundsValidation();

  /// The code of Value against its bounds (ZYMBoundsErrorKind), kept for the report.
  template <class T>
  vcl::Byte SetBoundsErrorKind(const T& Value, const T& Lower, const T& Upper) {
    FBoundsErrorKind = ZYMBoundsErrorKind(Value, Lower, Upper);
    return FBoundsErrorKind;
  }
  /// Reports the kept code: nothing for 0; else OnBoundsError with the text and
  /// the code when assigned, or ErrorMsg(Message) and the focus back.
  void ReportBoundsError(const std::string& Message);
  /// The message of codes 1 and 2: rsLowerBound or rsUpperBound followed by the bound's text.
  std::string BoundsErrorText(const std::string& LowerBound, const std::string& UpperBound) const;

  /// The exit sequence: OnExitStart, the conversion (ExitConverting while it
  /// runs with the handler's verdict True), the canonical redisplay and the
  /// bounds check; the edit's Modified flag is restored afterwards.
  void DoExitStart() override;
  /// Not null: the text as it stands is taken as the value's. Null: the blank or the null text.
  void DisplayText() override;
  void SetColors2Defaults() override;
  void DoEnter() override;
  void DoExit() override;
  /// Nothing while loading; else Convert2Value, then the core's Change.
  void Change() override;
  /// DataChange without a field: the component's name at design time, "" at
  /// run time, shown as it stands rather than read as a value and shown again
  /// as one (a date edit would show 12/30/1899, a number edit 0).
  void ShowWithoutField();
  /// Converts the text as leaving the control would (unless IgnoreConvertError),
  /// so that a post made while the user is still in the control writes what the
  /// text stands for, and text that stands for no value stops it with the
  /// conversion's error instead of writing the last value that converted.
  void CheckTextBeforeWrite() override;
  /// The core's; the text may still be one that did not convert (ConvertOK False).
  void FocusRetained() override;
  /// The text converted as leaving converts it (Leaving, and ExitConverting
  /// when Strict). A failure goes to OnConvertError when assigned (answering
  /// False), else it propagates.
  bool ConvertLeaving(bool Strict);

private:
  /// How Convert2Value is running: as the user types, or leaving the control
  /// (strictly when OnExitStart's verdict was True).
  enum class TConvertMode : vcl::Byte { Typing, Leaving, LeavingStrict };

  // In the order of the data model.
  std::string FStrValue;
  TZYMBoundsValidationEvent FOnBoundsError;
  vcl::TColor FColorFontNeg = DefaultColorFontNeg;
  vcl::TColor FColorFontPos = DefaultColorFontPos;
  bool FBoundsEnabled = DefaultBoundsEnabled;
  /// 0 within bounds, 1 below the lower bound, 2 above the upper bound (descendants may add codes).
  vcl::Byte FBoundsErrorKind = 0;
  TConvertMode FConvertMode = TConvertMode::Typing;
  bool FConvertOK = true;
  bool FIgnoreConvertError = DefaultIgnoreConvertError;
  bool FYearValidation = false;
  TZYMConvertErrorEvent FOnConvertError;
  TZYMExitStartEvent FOnExitStart;
};

// ---------------------------------------------------------------- the value rule

namespace detail {

/// The one rule of the typed edits' value setters, written once for every
/// descendant that keeps a value (each befriends it so that it reaches the link
/// and DisplayText). The edit-state rule itself is the binding's (StoreValue):
/// edit state before the value, nothing asked while the control only shows a
/// value again.
struct TZYMValueRule {
  /// Stores Value into Stored under the rule; with Redisplay False the text is
  /// not rebuilt (the quiet path of the parsers). The same value on a control
  /// that is not null does nothing. Answers whether it stored.
  template <class TEdit, class V>
  static bool Set(TEdit& Edit, V& Stored, const V& Value, bool Redisplay = true) {
    if (Value == Stored && !Edit.FIsNull) return false;
    Store(Edit, [&] { Stored = Value; }, Redisplay);
    return true;
  }
  /// The rule without the comparison, for a value kept in more than one
  /// member: edit state unless read-only or refreshing, StoreValue(), the link
  /// marked modified, null left, and the text rebuilt when Redisplay. Leaving
  /// null redisplays, so StoreValue must leave every copy in step.
  template <class TEdit, class F>
  static void Store(TEdit& Edit, F&& StoreValue, bool Redisplay = true) {
    Edit.Binding().StoreValue(StoreValue);
    Edit.SetNull(false);
    if (Redisplay) Edit.DisplayText();
  }
  /// Shows the value again after a display option changed: a new look of the
  /// same value, which asks the link for nothing.
  template <class TEdit>
  static void Refresh(TEdit& Edit) {
    auto Refreshing = Edit.Binding().RefreshScope();
    Edit.DisplayText();
  }
};

}  // namespace detail

}  // namespace zymqix
