// The field binding every field-bound control of the package owns, whatever
// its window class (edit, combo box, check box, group, label).
//
// Contract:
// - The binding owns one TFieldDataLink whose Control is the control. Its four
//   events reach the control's DataChange, EditingChange, UpdateData and
//   ActiveChange, handed over as TZYMFieldBindingEvents.
// - While DataChange runs the control only shows what the field holds
//   (Refreshing() is True): a value stored then asks the link for nothing.
// - While a dataset opens, the record is shown before ActiveChange runs. An
//   error of that first showing waits until ActiveChange has run and is raised
//   afterwards, so a field-type error is reported with its own message rather
//   than as a failed read.
// - StoreValue is the one rule for a value the control takes: edit state first
//   (entering it re-reads the record, which would otherwise overwrite the new
//   value), then the value, then the link marked modified; a read-only or
//   refreshing control asks for neither.
// - CommitRetryOnce writes the control's pending value (Link.UpdateRecord);
//   when that raises it enters edit state and tries once more.
// - ReadOnly is kept in the link, so Editing answers False for a read-only
//   control whatever the dataset's state.
// - SetCheckedDataField / CheckActiveFieldType are the field-type guard: a
//   field of a type the control cannot show raises EInvalidFieldType with the
//   control's message, on naming it over an active link or when the link
//   becomes active.
#pragma once

#include <exception>
#include <functional>
#include <initializer_list>
#include <string>

#include "rt/ZYMQIXSettings.h"
#include "vcl/controls/Messages.h"
#include "vcl/data/DB.h"

namespace zymqix {

/// The control's steps that the link's events run.
struct TZYMFieldBindingEvents {
  std::function<void()> DataChange;
  std::function<void()> EditingChange;
  std::function<void()> UpdateData;
  std::function<void()> ActiveChange;
};

/// The commit of a control leaving the focus: Link.UpdateRecord; when that
/// raises, Link.Edit and Link.UpdateRecord once more; when that raises too,
/// Refocus runs and the second exception propagates. Entering edit state reads
/// the record into the control again, so Reapply (when given) runs between the
/// two to put back what the control was about to write.
void ZYMUpdateRecordRetryOnce(vcl::TFieldDataLink& Link, const std::function<void()>& Refocus,
                              const std::function<void()>& Reapply = nullptr);

/// Whether Link's open dataset has a field Name whose type is one of Types.
/// False for an empty name, no link, no dataset or a closed one; a name the
/// dataset does not know raises the dataset's "Field 'X' not found".
bool ZYMLinkFieldTypeIn(const vcl::TFieldDataLink* Link, const std::string& Name,
                        std::initializer_list<vcl::TFieldType> Types);

class TZYMFieldBinding {
public:
  /// Control is the component the link serves (the link's Control, the
  /// receiver of the data source's free notification).
  TZYMFieldBinding(vcl::TComponent& Control, TZYMFieldBindingEvents Events);
  TZYMFieldBinding(const TZYMFieldBinding&) = delete;
  TZYMFieldBinding& operator=(const TZYMFieldBinding&) = delete;

  vcl::TFieldDataLink& Link() { return FLink; }
  const vcl::TFieldDataLink& Link() const { return FLink; }

  vcl::TDataSource* GetDataSource() const { return FLink.GetDataSource(); }
  /// Ignored while loading a link whose source is fixed; the control asks the
  /// new source for a free notification so that it lets go of it when it goes.
  void SetDataSource(vcl::TDataSource* Value);
  const std::string& GetDataField() const { return FLink.GetFieldName(); }
  void SetDataField(const std::string& Value) { FLink.SetFieldName(Value); }
  vcl::TField* GetField() const { return FLink.GetField(); }
  bool GetReadOnly() const { return FLink.GetReadOnly(); }
  void SetReadOnly(bool Value) { FLink.SetReadOnly(Value); }
  /// The control's Notification passes removals on: the data source going away unbinds it.
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation);

  /// True while the control only shows a value again; see StoreValue.
  bool Refreshing() const { return FRefreshing; }
  /// Marks the scope as showing only: a display option changed, nothing was edited.
  [[nodiscard]] TZYMSettingGuard<bool> RefreshScope() { return TZYMSettingGuard<bool>(FRefreshing, true); }
  /// The flag itself, for a scope that sets it only under a condition.
  bool& RefreshingFlag() { return FRefreshing; }

  /// Edit state unless read-only or refreshing, Store(), then the link marked
  /// modified (same condition). Answers whether the link was involved.
  template <class F>
  bool StoreValue(F&& Store) {
    const bool Edits = !GetReadOnly() && !FRefreshing;
    if (Edits) FLink.Edit();
    Store();
    if (Edits) FLink.Modified();
    return Edits;
  }
  /// Marks the link modified when the control is writable and not refreshing
  /// (a text shown again is no edit).
  void NoteEdited() {
    if (!GetReadOnly() && !FRefreshing) FLink.Modified();
  }

  void CommitRetryOnce(const std::function<void()>& Refocus, const std::function<void()>& Reapply = nullptr) {
    ZYMUpdateRecordRetryOnce(FLink, Refocus, Reapply);
  }

  /// ZYMLinkFieldTypeIn on this link.
  bool FieldTypeIn(const std::string& Name, std::initializer_list<vcl::TFieldType> Types) const {
    return ZYMLinkFieldTypeIn(&FLink, Name, Types);
  }
  using TAccepts = std::function<bool(const std::string& FieldName)>;
  /// On an active link and a non-empty name, a field that Accepts refuses
  /// raises EInvalidFieldType with Message and the name stays as it was;
  /// otherwise the link takes the name.
  void SetCheckedDataField(const std::string& Value, const TAccepts& Accepts, const char* Message);
  /// On an active link with a field name that Accepts refuses, raises
  /// EInvalidFieldType with Message.
  void CheckActiveFieldType(const TAccepts& Accepts, const char* Message) const;

  /// The answer to CM_GETDATALINK.
  vcl::LRESULT DataLinkResult() const;

private:
  void OnDataChange();
  void OnActiveChange();

  vcl::TComponent& FControl;
  TZYMFieldBindingEvents FEvents;
  vcl::TFieldDataLink FLink;
  bool FRefreshing = false;
  /// Whether the link was active at its last ActiveChange.
  bool FActiveSeen = false;
  std::exception_ptr FOpeningError;
};

}  // namespace zymqix
