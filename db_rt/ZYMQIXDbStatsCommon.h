// What the aggregate functions and the statistics components share: the checks
// before a walk, reading a value in extended precision, the copy of records into
// vectors, the Double range check, the binding of a component to its data
// source, and the components' common base.
#pragma once

#include <string>

#include "rt/ZYMQIXVector.h"
#include "vcl/core/Classes.h"
#include "vcl/data/DB.h"

namespace zymqix {

/// The dataset behind DataSource; raises EDatabaseError when the source or its
/// dataset is missing or the dataset is closed.
vcl::TDataSet* RequireOpenDataSet(vcl::TDataSource* DataSource);

/// The field's value as an extended float. A BCD field holds an exact decimal,
/// which is read through its currency value so that extended precision receives
/// it whole; every other field is read with AsFloat.
vcl::Extended ReadExtended(const vcl::TField* Field);

/// R rounded to a Double; raises EMathError for a NaN, a value beyond the range
/// of a Double or one so small that it would round to 0, instead of handing
/// back a NaN, an infinity or a 0 that the data do not have.
double ToDoubleResult(vcl::Extended R);

/// Raises EDatabaseError (rsFewerRecords) with the counts.
[[noreturn]] void FewerRecordsError(int Read, int Claimed);

/// Walks RecordCount records from the first, calling Read(I) on each (I counts
/// every record, left out or not), as the
/// components copy their data: no bookmark, controls not disabled. Raises
/// EDatabaseError (rsFewerRecords) when the dataset ends before RecordCount
/// records were read.
template <class F>
void CopyRecords(vcl::TDataSet* DataSet, F Read) {
  int N = DataSet->GetRecordCount();
  if (N <= 0) return;
  DataSet->First();
  for (int I = 0; I < N; ++I) {
    if (DataSet->Eof()) FewerRecordsError(I, N);
    Read(static_cast<size_t>(I));
    DataSet->Next();
  }
}
/// The data link of a statistics component. The link names the data source and,
/// for the one-field components, the field; it carries no event handlers, so the
/// component does not follow the dataset by itself.
class TZYMStatsBinding {
public:
  explicit TZYMStatsBinding(vcl::TComponent* Control);
  ~TZYMStatsBinding();
  TZYMStatsBinding(const TZYMStatsBinding&) = delete;
  TZYMStatsBinding& operator=(const TZYMStatsBinding&) = delete;

  vcl::TFieldDataLink* Link() const { return FLink; }
  vcl::TDataSource* GetDataSource() const { return FLink->GetDataSource(); }
  /// Passes Value to the link unless the link's data source is fixed while the
  /// component loads, then asks Value for a free notification.
  void SetDataSource(vcl::TDataSource* Value);
  /// Drops the data source when it is the component being removed.
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation);
  /// The resolved field of the link, for copying; raises EDatabaseError when the
  /// dataset is unusable, no field is named, or the named field does not exist.
  vcl::TField* RequireField() const;

private:
  vcl::TComponent* FControl;
  vcl::TFieldDataLink* FLink;  ///< owned
};

/// Replaces Values with the bound field of every record (CopyRecords). The new
/// values are gathered aside and swapped in whole, so that on any failure the
/// held values still match the results computed from them. With SkipNulls a
/// record whose field is null is left out; otherwise it counts as 0 (what
/// AsFloat gives for it). Answers the number of records left out.
int CopyFieldValues(const TZYMStatsBinding& Binding, TZYMFloatVector& Values, bool SkipNulls = false);

/// The value of every read-only Version property of the statistics components.
inline constexpr const char* ZYMStatsVersion = "2.0.0";
/// Decimals of the real values in every statistics report.
inline constexpr vcl::Byte ZYMDefaultStatsDecimals = 4;


/// What every statistics component shares: the binding to a data source, the
/// one-flag update lock, DecimalPlaces, Version, and the life cycle: RefreshStats
/// copies the dataset (ConvertItems) and computes from the copy (UpdateStats).
/// A component does not follow the dataset by itself, so its results change
/// only when it is told to compute. BeginUpdate sets the lock (no nesting):
/// while it is set UpdateStats does nothing; EndUpdate clears it and computes.
///
/// Each component registers its published properties itself, in its own order;
/// the base publishes none.
class TZYMStatsComponent : public vcl::TComponent {
public:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

  vcl::TDataSource* GetDataSource() const { return FBinding.GetDataSource(); }
  void SetDataSource(vcl::TDataSource* Value) { FBinding.SetDataSource(Value); }
  /// Decimals of every real value in the report; recomputes nothing.
  vcl::Byte GetDecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(vcl::Byte Value) { FDecimalPlaces = Value; }
  std::string GetVersion() const { return ZYMStatsVersion; }
  void SetVersion(const std::string&) {}
  /// Off by default: a record whose field is null counts as the value 0, as
  /// AsFloat reads it. On: ConvertItems leaves such records out, so they count
  /// toward no result (the regression leaves out a record when either of its
  /// fields is null). Takes effect at the next ConvertItems.
  bool GetSkipNulls() const { return FSkipNulls; }
  void SetSkipNulls(bool Value) { FSkipNulls = Value; }
  /// Records the last ConvertItems left out for a null field (0 unless SkipNulls).
  int GetNullsSkipped() const { return FNullsSkipped; }

  /// Replaces the held values with the dataset's; on any failure they stay as
  /// they were, matching the results computed from them.
  virtual void ConvertItems() = 0;
  /// Computes the results from the held values, unless the lock is set. When
  /// the values admit no result, every result is 0, the reason is kept for
  /// the report (GetFailure) and vcl::EMathError is raised.
  void UpdateStats();
  void RefreshStats();
  void BeginUpdate() { FUpdating = true; }
  void EndUpdate();

  /// The reason the last UpdateStats could not compute, or "".
  const std::string& GetFailure() const { return FFailure; }

protected:
  explicit TZYMStatsComponent(vcl::TComponent* AOwner) : vcl::TComponent(AOwner), FBinding(this) {}

  const TZYMStatsBinding& Binding() const { return FBinding; }
  /// Fills the results from the held values; raises when they admit none.
  virtual void Compute() = 0;
  virtual void ClearResults() = 0;
  /// Before a report: runs the computation the lock held back, or runs again
  /// one that failed, since settings changed since may mend it (the report
  /// then shows the current reason, not an old one). A failure is not raised
  /// here: GetFailure keeps it, and the report shows it.
  void SettleBeforeReport();
  /// Text of a real value with DecimalPlaces decimals.
  std::string Real(Extended Value) const;
  /// A report line: the label, a tab, the value.
  static void AddLine(vcl::TStringList* List, const char* Label, const std::string& Value);
  /// The first line of every report: the count of values, or that there are
  /// none (then answers false and the report ends).
  static bool ReportCount(vcl::TStringList* List, size_t Count);
  /// Kept by ConvertItems once the copy has succeeded.
  void SetNullsSkipped(int Count) { FNullsSkipped = Count; }

private:
  TZYMStatsBinding FBinding;
  bool FSkipNulls = false;
  int FNullsSkipped = 0;
  vcl::Byte FDecimalPlaces = ZYMDefaultStatsDecimals;
  bool FUpdating = false;
  std::string FFailure;
};

/// A statistics component on one field: DataField names it in the link, and
/// ConvertItems copies it from every record (CopyFieldValues).
class TZYMFieldStatsComponent : public TZYMStatsComponent {
public:
  std::string GetDataField() const { return Binding().Link()->GetFieldName(); }
  /// Raises the dataset's "Field 'X' not found" when the link is active and the name is unknown.
  virtual void SetDataField(const std::string& Value) { Binding().Link()->SetFieldName(Value); }
  vcl::TField* GetField() const { return Binding().Link()->GetField(); }
  int GetNoOfValues() const { return static_cast<int>(FValues.size()); }
  const TZYMFloatVector& GetValues() const { return FValues; }

  /// RecordCount records from the first; the cursor is left after the walk.
  /// Raises EDatabaseError for a missing or closed dataset, no field, or a
  /// dataset that ends early, and passes on the dataset's own errors.
  void ConvertItems() override { SetNullsSkipped(CopyFieldValues(Binding(), FValues, GetSkipNulls())); }

protected:
  using TZYMStatsComponent::TZYMStatsComponent;

private:
  TZYMFloatVector FValues;
};

}  // namespace zymqix
