/*
 * Holds the shared pieces behind the statistics functions and components. RequireOpenDataSet
 * checks the source and dataset before any cursor move. Values are read in extended precision, and
 * results are guarded on their way to a Double. The binding connects a component to its data
 * source. UpdateStats computes a component's results from values CopyFieldValues has already
 * copied; on failure it clears the results, keeps the message and raises. SettleBeforeReport lifts
 * the update lock and computes again, so that a report shows current results or the current
 * reason.
 */
#include "db_rt/ZYMQIXDbStatsCommon.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXNumConv.h"

namespace zymqix {

vcl::TDataSet* RequireOpenDataSet(vcl::TDataSource* DataSource) {
  if (!DataSource) vcl::DatabaseError(rsNoDataSource);
  vcl::TDataSet* DataSet = DataSource->GetDataSet();
  if (!DataSet) vcl::DatabaseError(rsNoDataSet);
  if (!DataSet->GetActive()) vcl::DatabaseError(rsDataSetClosed);
  return DataSet;
}

vcl::Extended ReadExtended(const vcl::TField* Field) {
  // A null BCD field is not read through its currency value; it falls through to AsFloat like any
  // other field.
  if (Field->GetDataType() == vcl::ftBCD && !Field->IsNull()) return Field->GetAsCurrency().ToExtended();
  return Field->GetAsFloat();
}

double ToDoubleResult(vcl::Extended R) {
  if (std::isnan(R)) throw vcl::EMathError(rsResultNaN);
  // The magnitude is tested before the cast, so an extended value such as 1e400, or an infinity,
  // raises here instead of becoming an infinite Double.
  if (std::fabs(R) > DBL_MAX) throw vcl::EMathError(rsResultRange + vcl::FloatToStr(R));
  // A result that a Double can only show as 0, such as the variance of values
  // near 1e-300, is not 0.
  if (R != 0 && static_cast<double>(R) == 0) throw vcl::EMathError(rsResultUnderflow + vcl::FloatToStr(R));
  return static_cast<double>(R);
}

void FewerRecordsError(int Read, int Claimed) {
  vcl::DatabaseError(std::string(rsFewerRecords) + " (" + std::to_string(Read) + " of " + std::to_string(Claimed) +
                     ").");
}

TZYMStatsBinding::TZYMStatsBinding(vcl::TComponent* Control) : FControl(Control), FLink(new vcl::TFieldDataLink) {
  FLink->SetControl(Control);
}

TZYMStatsBinding::~TZYMStatsBinding() { delete FLink; }

void TZYMStatsBinding::SetDataSource(vcl::TDataSource* Value) {
  // While the component loads a link whose source is fixed, the stored source is not applied, but
  // the free notification is still requested.
  if (!(FLink->GetDataSourceFixed() && FControl->IsLoading())) FLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(FControl);
}

void TZYMStatsBinding::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  if (Operation == vcl::TOperation::opRemove && AComponent == GetDataSource()) SetDataSource(nullptr);
}

vcl::TField* TZYMStatsBinding::RequireField() const {
  vcl::TDataSet* DataSet = RequireOpenDataSet(GetDataSource());
  // Without a field already resolved by the link, the name is looked up in the dataset itself.
  if (vcl::TField* Field = FLink->GetField()) return Field;
  if (FLink->GetFieldName().empty()) vcl::DatabaseError(rsNoDataField);
  return DataSet->FieldByName(FLink->GetFieldName());  // raises the dataset's own "not found"
}

int CopyFieldValues(const TZYMStatsBinding& Binding, TZYMFloatVector& Values, bool SkipNulls) {
  vcl::TField* Field = Binding.RequireField();
  vcl::TDataSet* DataSet = Field->GetDataSet();
  // One slot for each record CopyRecords can read, and a negative count gives none. Kept therefore
  // never passes the size: 5 records with 2 nulls skipped leave Kept at 3, and the vector is cut
  // to 3.
  TZYMFloatVector Copy(static_cast<size_t>(std::max(DataSet->GetRecordCount(), 0)));
  size_t Kept = 0;
  int Skipped = 0;
  CopyRecords(DataSet, [&](size_t) {
    if (SkipNulls && Field->IsNull()) {
      ++Skipped;
      return;
    }
    Copy[Kept++] = ReadExtended(Field);
  });
  Copy.resize(Kept);
  // The swap happens only after the walk ends normally; a raise inside CopyRecords leaves Values
  // as it was.
  Values.swap(Copy);
  return Skipped;
}


void TZYMStatsComponent::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  vcl::TComponent::Notification(AComponent, Operation);
  FBinding.Notification(AComponent, Operation);
}

void TZYMStatsComponent::UpdateStats() {
  // While locked, FFailure keeps the reason of the last computation that ran.
  if (FUpdating) return;
  FFailure.clear();
  try {
    Compute();
  } catch (const vcl::Exception& E) {
    // Results are cleared before the message is kept and the exception is raised again, so no
    // result from an earlier success stays beside a failure.
    ClearResults();
    FFailure = E.Message();
    throw;
  }
}

void TZYMStatsComponent::RefreshStats() {
  ConvertItems();
  UpdateStats();
}

void TZYMStatsComponent::EndUpdate() {
  FUpdating = false;
  UpdateStats();
}

void TZYMStatsComponent::SettleBeforeReport() {
  if (!FUpdating && FFailure.empty()) return;
  // Clearing the lock here means that a BeginUpdate never followed by EndUpdate ends at the first
  // report.
  FUpdating = false;
  try {
    UpdateStats();
  } catch (const vcl::Exception&) {
    if (FFailure.empty()) throw;  // nothing the report could show
  }
}

std::string TZYMStatsComponent::Real(Extended Value) const { return Float2EStr(Value, FDecimalPlaces); }

void TZYMStatsComponent::AddLine(vcl::TStringList* List, const char* Label, const std::string& Value) {
  List->Add(std::string(Label) + "\t" + Value);
}

bool TZYMStatsComponent::ReportCount(vcl::TStringList* List, size_t Count) {
  if (Count == 0) {
    List->Add(rsVectorIsEmpty);
    return false;
  }
  AddLine(List, rsDSNoOfValues, Int2EStr(static_cast<vcl::Int64>(Count)));
  return true;
}

}  // namespace zymqix
