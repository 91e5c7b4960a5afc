/*
 * Wires the link's four events to the control's callbacks. DataChange sets the refresh flag while
 * it runs. While a dataset opens, an error of the first showing is held until ActiveChange has
 * run. Also supplies the retry-once commit and the field-type checks.
 */
#include "db_rt/support/ZYMQIXFieldBinding.h"

#include <utility>

#include "rt/ZYMQIXMsg.h"

namespace zymqix {

using namespace vcl;

void ZYMUpdateRecordRetryOnce(TFieldDataLink& Link, const std::function<void()>& Refocus,
                              const std::function<void()>& Reapply) {
  try {
    Link.UpdateRecord();
  } catch (const std::exception&) {
    // Edit reads the record into the control again, so Reapply runs before the second UpdateRecord
    // to put the pending value back.
    try {
      Link.Edit();
      if (Reapply) Reapply();
      Link.UpdateRecord();
    } catch (const std::exception&) {
      // The first exception is dropped; only the second reaches the caller, after Refocus.
      if (Refocus) Refocus();
      throw;
    }
  }
}

bool ZYMLinkFieldTypeIn(const TFieldDataLink* Link, const std::string& Name, std::initializer_list<TFieldType> Types) {
  if (Name.empty() || !Link) return false;
  TDataSet* DS = Link->GetDataSet();
  if (!DS || !DS->GetActive()) return false;
  TFieldType Type = DS->FieldByName(Name)->GetDataType();
  for (TFieldType T : Types)
    if (T == Type) return true;
  return false;
}

TZYMFieldBinding::TZYMFieldBinding(TComponent& Control, TZYMFieldBindingEvents Events)
    : FControl(Control), FEvents(std::move(Events)) {
  FLink.SetControl(&Control);
  // The handlers capture this; the link is a member, so it is destroyed together with the binding
  // they point to.
  FLink.SetOnDataChange([this](TObject*) { OnDataChange(); });
  FLink.SetOnEditingChange([this](TObject*) {
    if (FEvents.EditingChange) FEvents.EditingChange();
  });
  FLink.SetOnUpdateData([this](TObject*) {
    if (FEvents.UpdateData) FEvents.UpdateData();
  });
  FLink.SetOnActiveChange([this](TObject*) { OnActiveChange(); });
}

void TZYMFieldBinding::SetDataSource(TDataSource* Value) {
  if (!(FLink.GetDataSourceFixed() && FControl.IsLoading())) FLink.SetDataSource(Value);
  if (Value) Value->FreeNotification(&FControl);
}

void TZYMFieldBinding::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == TOperation::opRemove && AComponent && AComponent == GetDataSource()) SetDataSource(nullptr);
}

void TZYMFieldBinding::OnDataChange() {
  if (!FEvents.DataChange) return;
  TZYMSettingGuard Refreshing(FRefreshing, true);
  // Only a showing on a link that is active but whose activation ActiveChange has not yet seen is
  // caught. Every other DataChange raises directly.
  if (FActiveSeen || !FLink.GetActive()) {
    FEvents.DataChange();
    return;
  }
  try {
    FEvents.DataChange();
  } catch (...) {
    FOpeningError = std::current_exception();
  }
}

void TZYMFieldBinding::OnActiveChange() {
  FActiveSeen = FLink.GetActive();
  // Cleared before ActiveChange runs, so a later activation does not raise the same error again;
  // if ActiveChange itself raises, the held error is dropped.
  const std::exception_ptr Pending = std::exchange(FOpeningError, nullptr);
  if (FEvents.ActiveChange) FEvents.ActiveChange();
  if (Pending) std::rethrow_exception(Pending);
}

void TZYMFieldBinding::SetCheckedDataField(const std::string& Value, const TAccepts& Accepts, const char* Message) {
  // On refusal the old field name stays in the link.
  if (FLink.GetActive() && !Value.empty() && !Accepts(Value)) throw EInvalidFieldType(Message);
  FLink.SetFieldName(Value);
}

void TZYMFieldBinding::CheckActiveFieldType(const TAccepts& Accepts, const char* Message) const {
  if (!FLink.GetActive()) return;
  const std::string& Name = FLink.GetFieldName();
  if (!Name.empty() && !Accepts(Name)) throw EInvalidFieldType(Message);
}

LRESULT TZYMFieldBinding::DataLinkResult() const {
  return reinterpret_cast<LRESULT>(const_cast<TFieldDataLink*>(&FLink));
}

}  // namespace zymqix
