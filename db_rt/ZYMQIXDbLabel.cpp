/*
 * Registers the field labels' published properties and implements their link to a field binding:
 * the binding calls DataChange or ActiveChange, and DataChange sets the caption from the field or,
 * without one, from ShowUnbound. Notifications go to the label first, then to the binding.
 */
#include "db_rt/ZYMQIXDbLabel.h"

namespace zymqix {

using namespace vcl;

VCL_REGISTER_CLASS(TZYMCustomDBLabel, TZYMCustomLabel) {
  using T = TZYMCustomDBLabel;
  b.Property("DataField", &T::GetDataField, &T::SetDataField).Default(std::string());
  b.Property("DataSource", &T::GetDataSource, &T::SetDataSource);
}

VCL_REGISTER_CLASS(TZYMDBLabel, TZYMCustomDBLabel) { PublishDbLabelProperties(b); }

// Only the first and fourth binding callbacks are given; the two null slots leave those steps
// unhandled.
TZYMCustomDBLabel::TZYMCustomDBLabel(TComponent* AOwner)
    : TZYMCustomLabel(AOwner), FBinding(*this, {[this] { DataChange(); }, nullptr, nullptr, [this] { ActiveChange(); }}) {}

void TZYMCustomDBLabel::SetDataField(const std::string& Value) { FBinding.SetDataField(Value); }

void TZYMCustomDBLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TZYMCustomLabel::Notification(AComponent, Operation);
  FBinding.Notification(AComponent, Operation);
}

void TZYMCustomDBLabel::DataChange() {
  // Without a field the caption is replaced, so a stale record's text never stays shown.
  if (TField* F = GetField()) SetCaption(F->GetText());
  else ShowUnbound();
}

void TZYMCustomDBLabel::ShowUnbound() { SetCaption(IsDesigning() ? GetName() : std::string()); }

void TZYMCustomDBLabel::CMGetDataLink(TMessage& Message) { Message.Result = FBinding.DataLinkResult(); }

}  // namespace zymqix
