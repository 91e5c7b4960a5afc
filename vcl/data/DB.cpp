/*
 * Implements the data-access core: a dataset that keeps rows in a record store with a cursor, an
 * edit buffer and a state; data sources that relay its events; and data links that turn those
 * events into calls on bound controls. Events flow from TDataSet::DataEvent through Broadcast to
 * each TDataSource, then through NotifyDataLinks to each TDataLink's virtual handlers, and state
 * changes travel as deUpdateState so that each layer recomputes its own state. Editing fills
 * FEditBuffer in Edit or Insert, SetFieldData writes into it, and Post asks links for pending
 * values, checks required fields, hands a copy to InternalPost and stores the result. FStamp is
 * raised whenever rows or the current row change, which makes the per-field row cache re-read. ISO
 * date and time helpers parse and format text values.
 */
#include "vcl/data/DB.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <exception>

namespace vcl {

namespace {

// Message texts raised through DatabaseError by the checks below.
const char* const SNotEditing = "Dataset not in edit or insert mode";
const char* const SDataSetReadOnly = "Cannot modify a read-only dataset";
const char* const SDataSetClosed = "Cannot perform this operation on a closed dataset";
const char* const SDataSetOpen = "Cannot perform this operation on an open dataset";
const char* const SDataSetEmpty = "Cannot perform this operation on an empty dataset";
const char* const SUniDirectional = "Operation not allowed on a unidirectional dataset";
const char* const SRecordNotFound = "Record not found";
const char* const SDataSourceChange = "DataSource cannot be changed";

// A default-constructed value that ActiveFieldData returns by reference when there is no current
// row, so callers always receive a reference that stays valid.
const TFieldData NullData;

// A function-local static, built on first use, so it does not depend on the order in which files
// are initialised; SetFocusControlHandler replaces it and TFieldDataLink::FocusControl calls it
// when it is set.
TFocusControlHandler& FocusHandler() {
  static TFocusControlHandler H;
  return H;
}

// Only dsEdit and dsInsert count; browsing and every other state are not edit states.
bool IsEditState(TDataSetState S) { return S == dsEdit || S == dsInsert; }

/// Delivers an event to every receiver, so that a receiver that raises does not
/// leave the others behind; the first error is raised afterwards. Writing
/// pending values (deUpdateRecord) stops at the first error instead: the post
/// that asked for them must not go on.
template <class T, class F>
void Broadcast(TReceiverList<T>& Live, TDataEvent Event, F&& Deliver) {
  // Here the first exception leaves Walk at once, so the receivers after it are not called.
  if (Event == deUpdateRecord) {
    Live.Walk(Deliver);
    return;
  }
  // Only the first exception is kept; any later ones are dropped once every receiver has been
  // called.
  std::exception_ptr First;
  Live.Walk([&](T* R) {
    try {
      Deliver(R);
    } catch (...) {
      if (!First) First = std::current_exception();
    }
  });
  if (First) std::rethrow_exception(First);
}

/// Reads N digits (MinLen..MaxLen) at P.
bool Digits(const std::string& S, size_t& P, int MinLen, int MaxLen, int& V) {
  // V accumulates the digits and P ends past them. Example: S = "12:30", P = 0, MinLen 1, MaxLen 2
  // gives V = 12 and P = 2.
  int Len = 0;
  V = 0;
  // Reading stops at MaxLen, so a longer run is left for the caller to reject: for hours "123:00"
  // reads 12 and then finds '3' where ':' is required.
  while (P < S.size() && Len < MaxLen && S[P] >= '0' && S[P] <= '9') {
    V = V * 10 + (S[P++] - '0');
    ++Len;
  }
  return Len >= MinLen;
}

// Accepts a four-digit year and a one- or two-digit month and day joined by '-'. TryEncodeDate
// rejects values out of range, such as month 13.
bool ParseIsoDate(const std::string& S, size_t& P, TDateTime& V) {
  int Y, M, D;
  // The separator is consumed even when it is wrong, which does no harm because the parse then
  // fails.
  if (!Digits(S, P, 4, 4, Y) || P >= S.size() || S[P++] != '-') return false;
  if (!Digits(S, P, 1, 2, M) || P >= S.size() || S[P++] != '-') return false;
  if (!Digits(S, P, 1, 2, D)) return false;
  return TryEncodeDate(static_cast<Word>(Y), static_cast<Word>(M), static_cast<Word>(D), V);
}

// Hours take one or two digits, while minutes and seconds take exactly two; the seconds and the
// fraction are optional.
bool ParseIsoTime(const std::string& S, size_t& P, TDateTime& V) {
  int H, Mi, Se = 0, Ms = 0;
  if (!Digits(S, P, 1, 2, H) || P >= S.size() || S[P++] != ':') return false;
  if (!Digits(S, P, 2, 2, Mi)) return false;
  if (P < S.size() && S[P] == ':') {
    ++P;
    if (!Digits(S, P, 2, 2, Se)) return false;
    if (P < S.size() && S[P] == '.') {
      ++P;
      size_t Start = P;
      int Frac;
      if (!Digits(S, P, 1, 3, Frac)) return false;
      // Scales the fraction to milliseconds by how many digits were read: ".5" gives 5, then 50,
      // then 500; ".25" gives 250; ".125" stays 125.
      for (size_t L = P - Start; L < 3; ++L) Frac *= 10;
      Ms = Frac;
      while (P < S.size() && S[P] >= '0' && S[P] <= '9') ++P;  // finer digits are dropped
    }
  }
  return TryEncodeTime(static_cast<Word>(H), static_cast<Word>(Mi), static_cast<Word>(Se), static_cast<Word>(Ms), V);
}

}  // namespace

// Tries a date first, then a date followed by a time, and finally a bare time. V and Kind are
// written only on success.
bool TryISOToDateTime(const std::string& S, TDateTime& V, TFieldType& Kind) {
  size_t P = 0;
  TDateTime D = 0, T = 0;
  if (ParseIsoDate(S, P, D)) {
    if (P == S.size()) {
      V = D;
      Kind = ftDate;
      return true;
    }
    // After a date only a space or 'T' may follow; the time must then reach the end of the text,
    // so any trailing character fails.
    if (S[P] != ' ' && S[P] != 'T') return false;
    ++P;
    if (!ParseIsoTime(S, P, T) || P != S.size()) return false;
    V = ComposeDateTime(D, T);
    Kind = ftDateTime;
    return true;
  }
  // Restarts at the beginning because the failed date parse may have moved P: for "12:30" Digits
  // reads "12" looking for a four-digit year, fails, and leaves P at 2.
  P = 0;
  if (!ParseIsoTime(S, P, T) || P != S.size()) return false;
  V = T;
  Kind = ftTime;
  return true;
}

// Writes the layout that TryISOToDateTime reads: ftDate gives the date only, ftTime the time only,
// and every other kind gives date, space, time.
std::string DateTimeToISO(TDateTime Value, TFieldType Kind) {
  char Buf[64];
  std::string R;
  if (Kind != ftTime) {
    Word Y, M, D;
    DecodeDate(Value, Y, M, D);
    std::snprintf(Buf, sizeof Buf, "%04u-%02u-%02u", unsigned{Y}, unsigned{M}, unsigned{D});
    R = Buf;
    if (Kind == ftDate) return R;
    R += ' ';
  }
  Word H, Mi, S, Ms;
  DecodeTime(Value, H, Mi, S, Ms);
  std::snprintf(Buf, sizeof Buf, "%02u:%02u:%02u", unsigned{H}, unsigned{Mi}, unsigned{S});
  R += Buf;
  // Milliseconds appear only when nonzero, as three digits, so a whole second prints as
  // "HH:MM:SS".
  if (Ms != 0) {
    std::snprintf(Buf, sizeof Buf, ".%03u", unsigned{Ms});
    R += Buf;
  }
  return R;
}


// Always throws; the callers below rely on it not returning.
void DatabaseError(const std::string& Message) { throw EDatabaseError(Message); }

// Text up to 60 bytes is quoted whole. Longer text is cut near byte 60 and followed by its full
// length, so a 100-byte ASCII name becomes its first 60 bytes plus "...' (100 bytes)".
std::string QuotedForMessage(const std::string& Text) {
  constexpr size_t Shown = 60;
  if (Text.size() <= Shown) return "'" + Text + "'";
  // Cut before a character, not inside one: the message may be shown as UTF-8.
  size_t Cut = Shown;
  while (Cut > 0 && (static_cast<unsigned char>(Text[Cut]) & 0xC0) == 0x80) --Cut;
  // The loop moves back over UTF-8 continuation bytes (10xxxxxx) so that the cut falls at the
  // start of a multi-byte character.
  return "'" + Text.substr(0, Cut) + "...' (" + IntToStr(static_cast<int64_t>(Text.size())) + " bytes)";
}

// An ordinal past the registered names yields "ftUnknown" instead of reading beyond the list.
std::string FieldTypeName(TFieldType T) {
  auto Names = TEnumInfo<TFieldType>::Names();
  auto I = static_cast<size_t>(T);
  return I < Names.size() ? Names[I] : "ftUnknown";
}

void SetFocusControlHandler(TFocusControlHandler Handler) { FocusHandler() = std::move(Handler); }

// True only in a Middle East locale when the control publishes a BiDiMode enumeration whose value
// name is bdRightToLeft. GetPropInfo is asked first because GetEnumProp raises on unknown names.
bool DBUseRightToLeftAlignment(TComponent* AControl, TField* /*AField*/) {
  if (!SysLocale.MiddleEast || !AControl) return false;
  const TPropInfo* P = GetPropInfo(AControl, "BiDiMode");
  if (!P || P->Kind != TTypeKind::tkEnumeration) return false;
  return GetEnumProp(AControl, "BiDiMode") == "bdRightToLeft";
}

// ---------------------------------------------------------------- TFieldDefs

TFieldDef* TFieldDefs::Add(const std::string& Name, TFieldType DataType, int Size, bool Required) {
  // Rejects an empty name, a name already present in any letter case, and a negative size, before
  // anything is stored.
  if (Name.empty()) DatabaseError("Field name missing");
  if (IndexOf(Name) >= 0) DatabaseError("Duplicate field name " + QuotedForMessage(Name));
  if (Size < 0) DatabaseError("Invalid field size " + IntToStr(Size) + " for field " + QuotedForMessage(Name));
  FItems.push_back(std::make_unique<TFieldDef>(Name, DataType, Size, Required));
  // The upper-cased name maps to the new item's index, which is Count() - 1 after the push_back;
  // IndexOf reads this map.
  FByFoldedName.emplace(UpperCase(Name), Count() - 1);
  return FItems.back().get();
}

TFieldDef* TFieldDefs::Items(int Index) const {
  // Raises EListError for an out-of-range index instead of returning null.
  if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return FItems[static_cast<size_t>(Index)].get();
}

// Lookup is case-insensitive, so "id" and "ID" find the same definition.
int TFieldDefs::IndexOf(const std::string& Name) const {
  auto It = FByFoldedName.find(UpperCase(Name));
  return It == FByFoldedName.end() ? -1 : It->second;
}

TFieldDef* TFieldDefs::Find(const std::string& Name) const {
  int I = IndexOf(Name);
  return I < 0 ? nullptr : FItems[static_cast<size_t>(I)].get();
}

// ---------------------------------------------------------------- bookmarks

struct TBookmarkData {
  // A bookmark is checked against this pointer, so a dataset never resolves another dataset's key.
  const TDataSet* Owner;
  // The store's row key, drawn from FNextKey. Row indices are not kept because inserts and deletes
  // shift them.
  uint64_t Key;
  mutable int Hint;  ///< the row where the record was last seen
};

// ---------------------------------------------------------------- TDataSet

VCL_REGISTER_CLASS(TDataSet, TComponent) {
  // Active defaults to false, so it is streamed only when true; each Event entry publishes as
  // tkMethod and generically reads as whether a handler is assigned.
  b.Property("Active", &TDataSet::GetActive, &TDataSet::SetActive).Default(false);
  b.Event("BeforeOpen", &TDataSet::GetBeforeOpen, &TDataSet::SetBeforeOpen);
  b.Event("AfterOpen", &TDataSet::GetAfterOpen, &TDataSet::SetAfterOpen);
  b.Event("BeforeClose", &TDataSet::GetBeforeClose, &TDataSet::SetBeforeClose);
  b.Event("AfterClose", &TDataSet::GetAfterClose, &TDataSet::SetAfterClose);
  b.Event("BeforeInsert", &TDataSet::GetBeforeInsert, &TDataSet::SetBeforeInsert);
  b.Event("AfterInsert", &TDataSet::GetAfterInsert, &TDataSet::SetAfterInsert);
  b.Event("BeforeEdit", &TDataSet::GetBeforeEdit, &TDataSet::SetBeforeEdit);
  b.Event("AfterEdit", &TDataSet::GetAfterEdit, &TDataSet::SetAfterEdit);
  b.Event("BeforePost", &TDataSet::GetBeforePost, &TDataSet::SetBeforePost);
  b.Event("AfterPost", &TDataSet::GetAfterPost, &TDataSet::SetAfterPost);
  b.Event("BeforeCancel", &TDataSet::GetBeforeCancel, &TDataSet::SetBeforeCancel);
  b.Event("AfterCancel", &TDataSet::GetAfterCancel, &TDataSet::SetAfterCancel);
  b.Event("BeforeDelete", &TDataSet::GetBeforeDelete, &TDataSet::SetBeforeDelete);
  b.Event("AfterDelete", &TDataSet::GetAfterDelete, &TDataSet::SetAfterDelete);
  b.Event("BeforeScroll", &TDataSet::GetBeforeScroll, &TDataSet::SetBeforeScroll);
  b.Event("AfterScroll", &TDataSet::GetAfterScroll, &TDataSet::SetAfterScroll);
  b.Event("OnNewRecord", &TDataSet::GetOnNewRecord, &TDataSet::SetOnNewRecord);
}

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

// Destroying() comes first, so SetActive's IsDestroying checks skip BeforeClose and AfterClose.
// Each data source is then detached, which clears its dataset pointer and recomputes its state.
TDataSet::~TDataSet() {
  // Descendants close in their own destructor (their storage is gone by now);
  // here only the links are let go and the fields freed.
  Destroying();
  // Assigned directly rather than through SetState, so nothing is broadcast from a dataset that is
  // being destroyed.
  FState = dsInactive;
  while (!FDataSources.Empty()) RemoveDataSource(FDataSources.Back());
  // Fields are unbound before they are deleted, which drops their tie to this dataset.
  for (TField* F : FFields) {
    F->Unbind();
    delete F;
  }
  FFields.clear();
}

// A streamed Active = True is held in FStreamedActive and applied only here, after every property
// has been read, so the dataset opens with its whole configuration.
void TDataSet::Loaded() {
  TComponent::Loaded();
  if (FStreamedActive) {
    FStreamedActive = false;
    SetActive(true);
  }
}

void TDataSet::CheckActive() const {
  if (FState == dsInactive) DatabaseError(SDataSetClosed);
}

void TDataSet::CheckInactive() const {
  if (FState != dsInactive) DatabaseError(SDataSetOpen);
}

void TDataSet::SetActive(bool Value) {
  // While loading, the value is only remembered; Loaded applies it.
  if (IsLoading()) {
    FStreamedActive = Value;
    return;
  }
  if (Value == GetActive()) return;
  // The open order is BeforeOpen, cursor, first row or -1, Bof set, Eof when empty, dsBrowse
  // broadcast, AfterOpen, and then AfterScroll only when there is a record.
  if (Value) {
    DoEvent(FBeforeOpen);
    OpenCursor();
    SetCurrent(RowCount() > 0 ? 0 : -1);
    FBof = true;
    FEof = RowCount() == 0;
    SetState(dsBrowse);
    DoEvent(FAfterOpen);
    if (!IsEmpty()) DoEvent(FAfterScroll);
    return;
  }
  if (!IsDestroying()) DoEvent(FBeforeClose);
  // The cursor is closed even when a link raises on hearing of it.
  try {
    SetState(dsInactive);
  } catch (...) {
    CloseCursor();
    throw;
  }
  // On the normal path the cursor is closed after links have heard of dsInactive, so the rows are
  // still in place while they react.
  CloseCursor();
  if (!IsDestroying()) DoEvent(FAfterClose);
}

// When any step fails, the rows are cleared and InternalClose is tried; an error from
// InternalClose is swallowed so that the first error reaches the caller.
void TDataSet::OpenCursor() {
  ClearRows();
  try {
    InternalOpen();
    CreateFields();
    if (FUniDirectional) {
      // Fetches only when InternalOpen loaded no row. FStreamRecNo is 1 when a first record exists
      // and 0 otherwise.
      FStreamRecNo = RowCount() > 0 || InternalFetchNext() ? 1 : 0;
      FillLookahead();
    }
  } catch (...) {
    ClearRows();
    try {
      InternalClose();
    } catch (...) {
    }
    throw;
  }
}

// Cursor and edit state are reset before InternalClose, and the rows are cleared whether or not
// InternalClose raises.
void TDataSet::CloseCursor() {
  FStreamRecNo = 0;
  FEditBuffer.clear();
  FEditChanged.clear();
  FInsertPos = -1;
  FCurrent = -1;
  FBof = FEof = true;
  try {
    InternalClose();
  } catch (...) {
    ClearRows();
    throw;
  }
  ClearRows();
}

// Existing fields are kept only when they match the definitions one for one, in position, name,
// type and size. Zero fields against zero definitions also counts as the same layout.
void TDataSet::CreateFields() {
  const int N = FFieldDefs.Count();
  bool Same = static_cast<int>(FFields.size()) == N;
  for (int I = 0; Same && I < N; ++I) {
    const TFieldDef* D = FFieldDefs[I];
    const TField* F = FFields[static_cast<size_t>(I)];
    Same = F->GetFieldName() == D->GetName() && F->GetDataType() == D->GetDataType() && F->GetSize() == D->GetSize();
  }
  // The store is reset only when it is empty, so rows that InternalOpen already loaded are kept;
  // the assert then checks that their width matches.
  if (FStore.RowCount() == 0) FStore.Reset(static_cast<size_t>(N));
  assert(FStore.FieldCount() == static_cast<size_t>(N) && "rows must match the field definitions");
  // One cache slot and one stamp per field; raising FStamp afterwards marks every slot stale.
  FRowCache.assign(static_cast<size_t>(N), TFieldData());
  FRowCacheStamp.assign(static_cast<size_t>(N), 0);
  ++FStamp;
  // Fields survive a close and reopen with the same layout, so that settings
  // made on them (formats, ranges, handlers) are kept.
  if (Same) return;
  for (TField* F : FFields) {
    F->Unbind();
    delete F;
  }
  FFields.clear();
  for (int I = 0; I < N; ++I) {
    const TFieldDef* D = FFieldDefs[I];
    TField* F = CreateFieldOfType(D->GetDataType());
    // The index given to Bind becomes FIndex, which ActiveFieldData and SetFieldData use to
    // address the edit buffer and the cache.
    F->Bind(this, I, D->GetName(), D->GetDataType());
    F->SetSize(D->GetSize());
    F->SetRequired(D->GetRequired());
    F->SetReadOnly(D->GetReadOnly());
    FFields.push_back(F);
  }
}

// Each real state change clears FModified and tells every data source.
void TDataSet::SetState(TDataSetState Value) {
  if (FState == Value) return;
  FState = Value;
  FModified = false;
  DataEvent(deUpdateState);
}

void TDataSet::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  // Links re-evaluate whether their field can be modified.
  if (GetActive()) DataEvent(deLayoutChange);
}

// Writing needs an open, writable, bidirectional dataset and the descendant's KindCanModify.
bool TDataSet::GetCanModify() const { return GetActive() && !FReadOnly && !FUniDirectional && KindCanModify(); }

// Raises unless the dataset is closed, so the mode cannot change under an open cursor.
void TDataSet::SetUniDirectionalMode(bool Value) {
  CheckInactive();
  FUniDirectional = Value;
}

void TDataSet::CheckBidirectional() const {
  if (FUniDirectional) DatabaseError(SUniDirectional);
}

// In unidirectional mode row 0 is the current record and row 1 the next; with only the current row
// held, one more is fetched.
void TDataSet::FillLookahead() {
  if (RowCount() == 1) InternalFetchNext();
}

// With fewer than two rows there is no next record, and MoveBy treats false as Eof. Example: rows
// {A, B} fetch C to give {A, B, C}, row 0 is erased to leave {B, C}, and FStreamRecNo goes up by
// one.
bool TDataSet::StreamStep() {
  if (RowCount() < 2) return false;
  // The record after the next is read before moving, so that a storage
  // error leaves the cursor where it was.
  InternalFetchNext();
  FStore.EraseRow(0);
  // Rows shifted down by one, so cached field values belong to a different record now.
  ++FStamp;
  ++FStreamRecNo;
  return true;
}

// Already on the first record means there is nothing to re-read; otherwise the rows are dropped,
// the source is rewound, and the first record and its lookahead are fetched.
void TDataSet::StreamRestart() {
  if (FStreamRecNo == 1) return;
  ClearRows();
  InternalRewind();
  FStreamRecNo = InternalFetchNext() ? 1 : 0;
  FillLookahead();
}

void TDataSet::CheckCanModify() const {
  if (!GetCanModify()) DatabaseError(SDataSetReadOnly);
}

// A close or a layout change made while disabled upgrades the single event sent on re-enable to
// deLayoutChange; every other kind leaves it at deDataSetChange.
void TDataSet::DataEvent(TDataEvent Event, TField* Field, int Distance) {
  // Pending values are still written while controls are disabled: a post must not lose them.
  if (FDisableCount > 0 && Event != deUpdateRecord) {
    if ((Event == deUpdateState && FState == dsInactive) || Event == deLayoutChange) FEnableEvent = deLayoutChange;
    return;
  }
  Broadcast(FDataSources, Event, [&](TDataSource* S) { S->DataEvent(Event, Field, Distance); });
}

// Calls nest; only the outermost one records the state and resets the pending event.
void TDataSet::DisableControls() {
  if (FDisableCount == 0) {
    FDisableState = FState;
    FEnableEvent = deDataSetChange;
  }
  ++FDisableCount;
}

// An unmatched call is ignored. At zero, a changed state is reported, followed by one summary
// event unless the dataset was closed at either end.
void TDataSet::EnableControls() {
  if (FDisableCount == 0) return;
  if (--FDisableCount > 0) return;
  if (FDisableState != FState) DataEvent(deUpdateState);
  if (FDisableState != dsInactive && FState != dsInactive) DataEvent(FEnableEvent);
}

// Adding the same source twice is ignored. SetDataSetDirect sets the source's pointer without
// going back through SetDataSet, which would call here again.
void TDataSet::AddDataSource(TDataSource* Source) {
  if (FDataSources.Contains(Source)) return;
  FDataSources.Add(Source);
  Source->SetDataSetDirect(this);
  Source->UpdateState();
}

void TDataSet::RemoveDataSource(TDataSource* Source) {
  if (!FDataSources.Remove(Source)) return;
  Source->SetDataSetDirect(nullptr);
  Source->UpdateState();
}

// ---- record store

void TDataSet::ClearRows() {
  // The store is rebuilt for the current number of definitions, and FStamp makes cached values
  // stale.
  FStore.Reset(static_cast<size_t>(FFieldDefs.Count()));
  ++FStamp;
}

void TDataSet::ReserveRows(size_t Count) {
  if (FStore.RowCount() == 0) FStore.Reset(static_cast<size_t>(FFieldDefs.Count()));
  FStore.Reserve(Count);
}

// Each row takes the next key from FNextKey, which this file only ever increases, so a key is not
// given twice within one dataset.
int TDataSet::AddRow(int64_t RowId) {
  // A query learns its columns while it opens, after the store was cleared.
  if (FStore.RowCount() == 0 && FStore.FieldCount() != static_cast<size_t>(FFieldDefs.Count()))
    FStore.Reset(static_cast<size_t>(FFieldDefs.Count()));
  return static_cast<int>(FStore.AppendRow(RowId, FNextKey++));
}

// RenumberKeys is given FNextKey, and the counter then moves past RowCount keys, for example from
// 10 to 13 for three rows, so adopted rows do not reuse keys held by bookmarks.
void TDataSet::AdoptRows(TRecordStore&& Rows) {
  assert(Rows.FieldCount() == static_cast<size_t>(FFieldDefs.Count()) && "rows must match the field definitions");
  FStore = std::move(Rows);
  FStore.RenumberKeys(FNextKey);
  FNextKey += FStore.RowCount();
  ++FStamp;
}

void TDataSet::SetRowValue(int Row, int Field, TFieldData Value) {
  FStore.Set(static_cast<size_t>(Row), static_cast<size_t>(Field), std::move(Value));
  ++FStamp;
}

void TDataSet::SetCurrent(int Row) { FCurrent = Row; }

void TDataSet::Resync() { DataEvent(deDataSetChange); }

// A record being inserted counts as content even when the store has no rows.
bool TDataSet::IsEmpty() const { return RowCount() == 0 && FState != dsInsert; }

int TDataSet::GetRecordCount() const {
  CheckActive();
  // A unidirectional cursor holds only a window of rows, so the descendant reports the count.
  return FUniDirectional ? InternalRecordCount() : RowCount();
}

int TDataSet::GetRecNo() const {
  CheckActive();
  if (FState == dsInsert || FCurrent < 0) return -1;
  // Unidirectional mode keeps FCurrent at 0, so the stream counter gives the position instead.
  return FUniDirectional ? FStreamRecNo : FCurrent + 1;
}

void TDataSet::SetRecNo(int Value) {
  CheckBrowseMode();
  CheckBidirectional();
  // A number out of range or equal to the current one is ignored without scroll events. Example:
  // with 5 rows, SetRecNo(6) does nothing.
  if (Value < 1 || Value > RowCount() || Value == FCurrent + 1) return;
  DoEvent(FBeforeScroll);
  SetCurrent(Value - 1);
  FBof = FEof = false;
  Resync();
  DoEvent(FAfterScroll);
}

// ---- navigation

void TDataSet::First() {
  CheckBrowseMode();
  DoEvent(FBeforeScroll);
  // Unidirectional storage is read again from its start.
  if (FUniDirectional) StreamRestart();
  SetCurrent(RowCount() > 0 ? 0 : -1);
  FBof = true;
  FEof = RowCount() == 0;
  Resync();
  DoEvent(FAfterScroll);
}

void TDataSet::Last() {
  CheckBrowseMode();
  CheckBidirectional();
  DoEvent(FBeforeScroll);
  SetCurrent(RowCount() - 1);
  FEof = true;
  FBof = RowCount() == 0;
  Resync();
  DoEvent(FAfterScroll);
}

// Returns the signed number of records moved. Example: 5 rows at index 3, MoveBy(3) steps to index
// 4 (Result 1), then finds FCurrent >= 4, sets Eof and returns 1. BeforeScroll fires even when
// already at the edge in that direction, but AfterScroll does not.
int TDataSet::MoveBy(int Distance) {
  CheckBrowseMode();
  if (Distance < 0) CheckBidirectional();
  int Result = 0;
  DoEvent(FBeforeScroll);
  if ((Distance > 0 && !FEof) || (Distance < 0 && !FBof)) {
    FBof = FEof = false;
    const int N = RowCount();
    if (N == 0) {
      FBof = FEof = true;
    }
    while (N > 0 && Distance > 0) {
      // Forward steps in unidirectional mode move the rows through StreamStep and leave FCurrent
      // at 0.
      if (FUniDirectional ? !StreamStep() : FCurrent >= N - 1) {
        FEof = true;
        break;
      }
      if (!FUniDirectional) ++FCurrent;
      ++Result;
      --Distance;
    }
    while (N > 0 && Distance < 0) {
      if (FCurrent <= 0) {
        FBof = true;
        break;
      }
      --FCurrent;
      --Result;
      ++Distance;
    }
    // Links receive the distance actually moved, not the distance asked for.
    DataEvent(deDataSetScroll, nullptr, Result);
    DoEvent(FAfterScroll);
  }
  return Result;
}

bool TDataSet::FindFirst() {
  CheckBrowseMode();
  // A unidirectional cursor that is not on its first record restarts the stream and reports
  // whether any record exists.
  if (FUniDirectional && FStreamRecNo != 1) {
    DoEvent(FBeforeScroll);
    StreamRestart();
    SetCurrent(RowCount() > 0 ? 0 : -1);
    FBof = true;
    FEof = RowCount() == 0;
    Resync();
    DoEvent(FAfterScroll);
    return RowCount() > 0;
  }
  if (RowCount() == 0) return false;
  DoEvent(FBeforeScroll);
  SetCurrent(0);
  FBof = true;
  FEof = false;
  Resync();
  DoEvent(FAfterScroll);
  return true;
}

bool TDataSet::FindLast() {
  CheckBrowseMode();
  CheckBidirectional();
  if (RowCount() == 0) return false;
  DoEvent(FBeforeScroll);
  SetCurrent(RowCount() - 1);
  FBof = false;
  FEof = true;
  Resync();
  DoEvent(FAfterScroll);
  return true;
}

bool TDataSet::FindNext() {
  CheckBrowseMode();
  // In unidirectional mode FCurrent is 0, and the lookahead row makes RowCount() 2 whenever a next
  // record exists, so this test works in both modes.
  if (FCurrent < 0 || FCurrent >= RowCount() - 1) {
    FEof = true;
    return false;
  }
  DoEvent(FBeforeScroll);
  if (FUniDirectional) StreamStep();
  else SetCurrent(FCurrent + 1);
  FBof = FEof = false;
  Resync();
  DoEvent(FAfterScroll);
  return true;
}

bool TDataSet::FindPrior() {
  CheckBrowseMode();
  CheckBidirectional();
  if (FCurrent <= 0) {
    FBof = true;
    return false;
  }
  DoEvent(FBeforeScroll);
  SetCurrent(FCurrent - 1);
  FBof = FEof = false;
  Resync();
  DoEvent(FAfterScroll);
  return true;
}

// ---- bookmarks

TBookmark TDataSet::GetBookmark() const {
  // Returns null while closed, inserting, with no current row, or in unidirectional mode. Each
  // non-null bookmark must be passed to FreeBookmark, and FBookmarkCount counts the ones still
  // held.
  if (FState == dsInactive || FState == dsInsert || FCurrent < 0 || FUniDirectional) return nullptr;
  ++FBookmarkCount;
  return new TBookmarkData{this, FStore.Key(static_cast<size_t>(FCurrent)), FCurrent};
}

void TDataSet::FreeBookmark(TBookmark Bookmark) const {
  if (!Bookmark) return;
  assert(Bookmark->Owner == this && "a bookmark is freed by the dataset that made it");
  --FBookmarkCount;
  delete Bookmark;
}

int TDataSet::FindRowByKey(uint64_t Key, int Hint) const {
  // A negative hint becomes npos, meaning the search has no starting row.
  const size_t R = FStore.FindKey(Key, Hint < 0 ? TRecordStore::npos : static_cast<size_t>(Hint));
  return R == TRecordStore::npos ? -1 : static_cast<int>(R);
}

bool TDataSet::BookmarkValid(TBookmark Bookmark) const {
  if (!Bookmark || Bookmark->Owner != this || FState == dsInactive) return false;
  int R = FindRowByKey(Bookmark->Key, Bookmark->Hint);
  // The row just found becomes the hint, so the next lookup starts there.
  if (R >= 0) Bookmark->Hint = R;
  return R >= 0;
}

int TDataSet::CompareBookmarks(TBookmark A, TBookmark B) const {
  // A missing or foreign bookmark resolves to -1, so it sorts before every found one, and two such
  // bookmarks compare equal.
  int RA = A && A->Owner == this ? FindRowByKey(A->Key, A->Hint) : -1;
  int RB = B && B->Owner == this ? FindRowByKey(B->Key, B->Hint) : -1;
  return RA < RB ? -1 : (RA > RB ? 1 : 0);
}

void TDataSet::GotoBookmark(TBookmark Bookmark) {
  if (!Bookmark) return;
  CheckBrowseMode();
  CheckBidirectional();
  int R = Bookmark->Owner == this ? FindRowByKey(Bookmark->Key, Bookmark->Hint) : -1;
  // Raises when the record was deleted or the bookmark belongs to another dataset; a null bookmark
  // was already ignored above.
  if (R < 0) DatabaseError(SRecordNotFound);
  Bookmark->Hint = R;
  DoEvent(FBeforeScroll);
  SetCurrent(R);
  FBof = FEof = false;
  Resync();
  DoEvent(FAfterScroll);
}

// ---- fields

TField* TDataSet::GetField(int Index) const {
  if (Index < 0 || Index >= GetFieldCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return FFields[static_cast<size_t>(Index)];
}

TField* TDataSet::FindField(const std::string& FieldName) const {
  // A linear case-insensitive search that returns the first match.
  for (TField* F : FFields)
    if (SameText(F->GetFieldName(), FieldName)) return F;
  return nullptr;
}

TField* TDataSet::FieldByName(const std::string& FieldName) const {
  TField* F = FindField(FieldName);
  if (!F) DatabaseError("Field '" + FieldName + "' not found");
  return F;
}

void TDataSet::GetFieldNames(TStrings* List) {
  assert(List && "GetFieldNames needs a list");
  List->BeginUpdate();
  List->Clear();
  if (!FFields.empty()) {
    for (TField* F : FFields) List->Add(F->GetFieldName());
  } else {
    // With no fields created yet, the names come from the definitions, which a closed dataset
    // fills first through InternalInitFieldDefs.
    if (FState == dsInactive) InternalInitFieldDefs();
    for (int I = 0; I < FFieldDefs.Count(); ++I) List->Add(FFieldDefs[I]->GetName());
  }
  List->EndUpdate();
}

// While editing the value comes from the edit buffer, with no current row from NullData, and
// otherwise from the per-field cache. Example: reading field 0 twice on row 2 copies it from the
// store once; a SetRowValue or a move to another row raises FStamp and forces a re-read.
const TFieldData& TDataSet::ActiveFieldData(const TField* Field) const {
  if (FState == dsInactive) DatabaseError(SDataSetClosed);
  const auto I = static_cast<size_t>(Field->FIndex);
  if (FState == dsEdit || FState == dsInsert) return FEditBuffer[I];
  if (FCurrent < 0) return NullData;
  if (FRowCacheRow != FCurrent) {
    FRowCacheRow = FCurrent;
    ++FStamp;
  }
  if (FRowCacheStamp[I] != FStamp) {
    FStore.Get(static_cast<size_t>(FCurrent), I, FRowCache[I]);
    FRowCacheStamp[I] = FStamp;
  }
  return FRowCache[I];
}

void TDataSet::SetFieldData(TField* Field, TFieldData Value) {
  CheckActive();
  // Writing needs an edit state and a writable field; the value goes only into the edit buffer
  // until Post.
  if (!IsEditState(FState)) DatabaseError(SNotEditing);
  if (Field->GetReadOnly()) DatabaseError("Field '" + Field->GetDisplayName() + "' cannot be modified");
  const auto I = static_cast<size_t>(Field->FIndex);
  if (Field->FOnValidate) {
    // The handler sees the new value through the field; raising restores the old one.
    TFieldData Old = std::move(FEditBuffer[I]);
    FEditBuffer[I] = std::move(Value);
    try {
      Field->FOnValidate(Field);
    } catch (...) {
      // The size check covers a handler that left the edit state, which clears the buffer.
      if (IsEditState(FState) && I < FEditBuffer.size()) FEditBuffer[I] = std::move(Old);
      throw;
    }
    if (!IsEditState(FState)) return;  // the handler left the edit state itself
  } else {
    FEditBuffer[I] = std::move(Value);
  }
  // FEditChanged tells InternalPost which fields were set, and FModified lets CheckBrowseMode
  // choose Post over Cancel.
  FEditChanged[I] = true;
  FModified = true;
  DataEvent(deFieldChange, Field);
  if (Field->FOnChange) Field->FOnChange(Field);
}

// ---- editing

void TDataSet::Edit() {
  // An edit already under way is kept; an empty dataset turns Edit into Insert.
  if (IsEditState(FState)) return;
  if (RowCount() == 0) {
    Insert();
    return;
  }
  CheckBrowseMode();
  CheckCanModify();
  DoEvent(FBeforeEdit);
  const size_t Fields = FStore.FieldCount();
  FEditBuffer.resize(Fields);
  // Every field of the current row is copied into the buffer, so Cancel only has to drop the
  // buffer.
  for (size_t I = 0; I < Fields; ++I) FStore.Get(static_cast<size_t>(FCurrent), I, FEditBuffer[I]);
  FEditChanged.assign(Fields, false);
  SetState(dsEdit);
  DataEvent(deRecordChange);
  DoEvent(FAfterEdit);
}

void TDataSet::BeginInsertAppend(bool AppendMode) {
  CheckBrowseMode();
  CheckCanModify();
  DoEvent(FBeforeInsert);
  DoEvent(FBeforeScroll);
  // Insert places the record at the current row, or at 0 when there is none; Append places it
  // after the last row.
  FInsertPos = AppendMode ? RowCount() : std::max(FCurrent, 0);
  // Bof and Eof are saved so that Cancel can restore them for the unposted record.
  FInsertBof = FBof;
  FInsertEof = FEof;
  FEditBuffer.assign(FStore.FieldCount(), TFieldData());
  FEditChanged.assign(FStore.FieldCount(), false);
  FBof = FEof = false;
  SetState(dsInsert);
  try {
    DoEvent(FOnNewRecord);
  } catch (...) {
    // A raising OnNewRecord abandons the insert and returns to browsing before the error
    // propagates.
    FEditBuffer.clear();
    FInsertPos = -1;
    FBof = FInsertBof;
    FEof = FInsertEof;
    SetState(dsBrowse);
    Resync();
    throw;
  }
  // Values that OnNewRecord set do not count as changes, so CheckBrowseMode cancels a record that
  // holds only them.
  FModified = false;
  // Entering insert state announces the state change, then the new (blank) record.
  Resync();
  DoEvent(FAfterInsert);
  DoEvent(FAfterScroll);
}

void TDataSet::Insert() { BeginInsertAppend(false); }
void TDataSet::Append() { BeginInsertAppend(true); }

void TDataSet::UpdateRecord() {
  CheckActive();
  if (!IsEditState(FState)) DatabaseError(SNotEditing);
  // Links write their controls' pending values into the fields.
  DataEvent(deUpdateRecord);
}

void TDataSet::CheckRequiredFields() {
  for (TField* F : FFields) {
    // An auto-increment value is given by the store itself.
    if (!F->GetRequired() || F->GetReadOnly() || F->GetDataType() == ftAutoInc) continue;
    // Only a field that holds no value fails. The first such field gets focus and the error names
    // it.
    if (!std::holds_alternative<std::monostate>(FEditBuffer[static_cast<size_t>(F->FIndex)])) continue;
    F->FocusControl();
    DatabaseError("Field '" + F->GetDisplayName() + "' must have a value");
  }
}

void TDataSet::StoreRecord() {
  // The storage works on a copy: when it refuses, the edit buffer is untouched.
  std::vector<TFieldData> Values = FEditBuffer;
  const bool Inserting = FState == dsInsert;
  // An insert starts with id 0. InternalPost takes Values and Id by reference, and what it leaves
  // there is what the store receives.
  int64_t Id = Inserting ? 0 : FStore.RowId(static_cast<size_t>(FCurrent));
  InternalPost(Inserting ? TPostKind::pkInsert : TPostKind::pkUpdate, Values, FEditChanged, Id);
  ++FStamp;
  if (!Inserting) {
    FStore.SetRow(static_cast<size_t>(FCurrent), Values);
    FStore.SetRowId(static_cast<size_t>(FCurrent), Id);
    return;
  }
  // The new row takes a fresh key and the cursor moves onto it.
  FStore.InsertRow(static_cast<size_t>(FInsertPos), Values, Id, FNextKey++);
  FCurrent = FInsertPos;
}

// The base versions do nothing, so rows then live only in the record store.
void TDataSet::InternalPost(TPostKind, std::vector<TFieldData>&, const std::vector<bool>&, int64_t&) {}
void TDataSet::InternalDelete(int64_t) {}

void TDataSet::Post() {
  // Any failure up to and including StoreRecord leaves the dataset in its edit state with the
  // buffer intact.
  UpdateRecord();
  if (!IsEditState(FState)) return;  // a link handler ended the edit itself
  // Links hear of the end of editing before BeforePost runs.
  DataEvent(deCheckBrowseMode);
  DoEvent(FBeforePost);
  CheckRequiredFields();
  StoreRecord();
  FEditBuffer.clear();
  FEditChanged.clear();
  FInsertPos = -1;
  FBof = FEof = false;
  // The record is stored: a handler that raises while hearing so must not keep
  // the others from hearing it or AfterPost from running; its error comes last.
  std::exception_ptr Pending;
  auto Announce = [&Pending](auto&& Step) {
    try {
      Step();
    } catch (...) {
      if (!Pending) Pending = std::current_exception();
    }
  };
  Announce([&] { SetState(dsBrowse); });
  Announce([&] { Resync(); });
  Announce([&] { DoEvent(FAfterPost); });
  if (Pending) std::rethrow_exception(Pending);
}

void TDataSet::Cancel() {
  if (!IsEditState(FState)) return;
  DataEvent(deCheckBrowseMode);
  DoEvent(FBeforeCancel);
  if (FState == dsInsert) {
    // Bof and Eof return to their values from before the insert.
    FBof = FInsertBof;
    FEof = FInsertEof;
  }
  // The stored row was never changed, so dropping the buffer discards the edit.
  FEditBuffer.clear();
  FEditChanged.clear();
  FInsertPos = -1;
  SetState(dsBrowse);
  Resync();
  DoEvent(FAfterCancel);
}

void TDataSet::Delete() {
  CheckActive();
  // Deleting an unposted record means cancelling it.
  if (FState == dsInsert) {
    Cancel();
    return;
  }
  if (RowCount() == 0) DatabaseError(SDataSetEmpty);
  CheckCanModify();
  DataEvent(deCheckBrowseMode);
  DoEvent(FBeforeDelete);
  DoEvent(FBeforeScroll);
  const auto Row = static_cast<size_t>(FCurrent);
  // The storage deletes first; when it raises, the row stays in the store.
  InternalDelete(FStore.RowId(Row));
  FStore.EraseRow(Row);
  ++FStamp;
  FEditBuffer.clear();
  FEditChanged.clear();
  // The cursor clamps to the new last row: deleting index 4 of 5 leaves index 3, and deleting the
  // only row leaves -1 with Bof and Eof set.
  if (FCurrent >= RowCount()) FCurrent = RowCount() - 1;
  FBof = FEof = RowCount() == 0;
  SetState(dsBrowse);
  Resync();
  DoEvent(FAfterDelete);
  DoEvent(FAfterScroll);
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  // Links act on this event only to end an edit; announcing it on every record
  // step of a browsing walk would cost a broadcast for nothing.
  if (!IsEditState(FState)) return;
  DataEvent(deCheckBrowseMode);
  if (!IsEditState(FState)) return;  // a link ended the edit itself
  // Pending control values are collected first, so FModified reflects them when choosing between
  // Post and Cancel.
  UpdateRecord();
  if (FModified)
    Post();
  else
    Cancel();
}

void TDataSet::AppendRecord(const std::vector<Variant>& Values) {
  Append();
  try {
    // Values go to fields by position; extra values are ignored and fields without a value stay
    // blank.
    for (size_t I = 0; I < Values.size() && I < FFields.size(); ++I) FFields[I]->SetAsVariant(Values[I]);
  } catch (...) {
    // An assignment that raises cancels the new record before the error propagates.
    Cancel();
    throw;
  }
  Post();
}

void TDataSet::InsertRecord(const std::vector<Variant>& Values) {
  Insert();
  try {
    // Same as AppendRecord, but the record is placed at the current row.
    for (size_t I = 0; I < Values.size() && I < FFields.size(); ++I) FFields[I]->SetAsVariant(Values[I]);
  } catch (...) {
    Cancel();
    throw;
  }
  Post();
}

// ---------------------------------------------------------------- TDataSource

VCL_REGISTER_CLASS(TDataSource, TComponent) {
  b.Property("AutoEdit", &TDataSource::GetAutoEdit, &TDataSource::SetAutoEdit).Default(TDataSource::DefaultAutoEdit);
  // DataSet is a tkClass property of a TComponent descendant, so it is streamed as a reference,
  // not inline.
  b.Property("DataSet", &TDataSource::GetDataSet, &TDataSource::SetDataSet);
  b.Property("Enabled", &TDataSource::GetEnabled, &TDataSource::SetEnabled).Default(TDataSource::DefaultEnabled);
  b.Event("OnDataChange", &TDataSource::GetOnDataChange, &TDataSource::SetOnDataChange);
  b.Event("OnStateChange", &TDataSource::GetOnStateChange, &TDataSource::SetOnStateChange);
  b.Event("OnUpdateData", &TDataSource::GetOnUpdateData, &TDataSource::SetOnUpdateData);
}

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
  // Handlers are cleared before detaching, so no callback reaches the owner while it is destroyed.
  Destroying();
  FOnStateChange = nullptr;
  FOnDataChange = nullptr;
  FOnUpdateData = nullptr;
  SetDataSet(nullptr);
  while (!FDataLinks.Empty()) RemoveDataLink(FDataLinks.Back());
}

void TDataSource::SetDataSet(TDataSet* Value) {
  // FDataSet is never assigned here: the dataset's AddDataSource and RemoveDataSource set it
  // through SetDataSetDirect.
  if (Value == FDataSet) return;
  if (FDataSet) {
    FDataSet->RemoveFreeNotification(this);
    FDataSet->RemoveDataSource(this);
  }
  if (Value) {
    Value->AddDataSource(this);
    // A free notification lets Notification clear the link when the dataset is destroyed.
    Value->FreeNotification(this);
  }
}

void TDataSource::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  UpdateState();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && FDataSet && AComponent == FDataSet) SetDataSet(nullptr);
}

void TDataSource::Edit() {
  // Starts an edit only with AutoEdit on and while browsing.
  if (FAutoEdit && FState == dsBrowse && FDataSet) FDataSet->Edit();
}

// A disabled source reports dsInactive to its links even while its dataset is open.
void TDataSource::UpdateState() { SetState(FEnabled && FDataSet ? FDataSet->GetState() : dsInactive); }

void TDataSource::SetState(TDataSetState Value) {
  if (FState == Value) return;
  const TDataSetState Prior = FState;
  FState = Value;
  // Links hear first. Leaving dsInactive also fires OnDataChange with no field, so handlers show
  // the current record.
  NotifyDataLinks(deUpdateState, nullptr, 0);
  if (IsDestroying()) return;
  if (FOnStateChange) FOnStateChange(this);
  if (Prior == dsInactive && FOnDataChange) FOnDataChange(this, nullptr);
}

void TDataSource::NotifyDataLinks(TDataEvent Event, TField* Field, int Distance) {
  Broadcast(FDataLinks, Event, [&](TDataLink* L) { L->DataEvent(Event, Field, Distance); });
}

void TDataSource::DataEvent(TDataEvent Event, TField* Field, int Distance) {
  if (Event == deUpdateState) {
    UpdateState();
    return;
  }
  // A closed or disabled source drops every event except state updates.
  if (FState == dsInactive) return;
  NotifyDataLinks(Event, Field, Distance);
  switch (Event) {
    case deFieldChange:
      // A field change names its field; record-level events pass null.
      if (FOnDataChange) FOnDataChange(this, Field);
      break;
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
      if (FOnDataChange) FOnDataChange(this, nullptr);
      break;
    case deUpdateRecord:
      if (FOnUpdateData) FOnUpdateData(this);
      break;
    default:
      break;
  }
}

void TDataSource::AddDataLink(TDataLink* Link) {
  FDataLinks.Add(Link);
  // SetDataSourceDirect sets the link's pointer without going back through SetDataSource.
  Link->SetDataSourceDirect(this);
  Link->UpdateState();
}

void TDataSource::RemoveDataLink(TDataLink* Link) {
  if (!FDataLinks.Remove(Link)) return;
  Link->SetDataSourceDirect(nullptr);
  Link->UpdateState();
}

// ---------------------------------------------------------------- TDataLink

TDataLink::~TDataLink() { Detach(); }

void TDataLink::Detach() {
  // With the flags already down, leaving the source reports nothing.
  FActive = false;
  FEditing = false;
  FDataSourceFixed = false;
  // Setting the flags before leaving the source means UpdateState finds nothing to change, so no
  // hook runs.
  SetDataSource(nullptr);
}

TDataSet* TDataLink::GetDataSet() const { return FDataSource ? FDataSource->GetDataSet() : nullptr; }

void TDataLink::SetDataSource(TDataSource* Value) {
  if (FDataSource == Value) return;
  // A fixed link raises on any change of source.
  if (FDataSourceFixed) DatabaseError(SDataSourceChange);
  if (FDataSource) FDataSource->RemoveDataLink(this);
  // The link's FDataSource is set by RemoveDataLink and AddDataLink.
  if (Value) Value->AddDataLink(this);
}

void TDataLink::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  UpdateState();
}

void TDataLink::UpdateState() {
  // Editing needs an active source in edit or insert state and a link that is not read-only.
  SetActive(FDataSource && FDataSource->GetState() != dsInactive);
  SetEditing(FDataSource && IsEditState(FDataSource->GetState()) && !FReadOnly);
}

void TDataLink::SetActive(bool Value) {
  if (FActive == Value) return;
  // The virtual hook runs only on a real change.
  FActive = Value;
  ActiveChanged();
}

void TDataLink::SetEditing(bool Value) {
  if (FEditing == Value) return;
  FEditing = Value;
  EditingChanged();
}

bool TDataLink::Edit() {
  // Asks the source, which edits only under AutoEdit; the result is the editing flag after that.
  if (!FReadOnly && FDataSource) FDataSource->Edit();
  return GetEditing();
}

void TDataLink::UpdateRecord() {
  // While UpdateData writes the control's value, field and record change events are not echoed
  // back to the control; the guard lowers the flag even when UpdateData raises.
  FUpdating = true;
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } Guard{FUpdating};
  UpdateData();
}

bool TDataLink::ExecuteAction(TBasicAction* Action) {
  // Actions target the data source, and a link with none passes null to HandlesTarget.
  if (!Action || !Action->HandlesTarget(FDataSource)) return false;
  Action->ExecuteTarget(FDataSource);
  return true;
}

bool TDataLink::UpdateAction(TBasicAction* Action) {
  if (!Action || !Action->HandlesTarget(FDataSource)) return false;
  Action->UpdateTarget(FDataSource);
  return true;
}

void TDataLink::DataEvent(TDataEvent Event, TField* Field, int Distance) {
  if (Event == deUpdateState) {
    UpdateState();
    return;
  }
  // An inactive link ignores everything except state updates.
  if (!FActive) return;
  switch (Event) {
    case deFieldChange:
    case deRecordChange:
      // Skipped during UpdateRecord, so the control is not refreshed from the value it is writing.
      if (!FUpdating) RecordChanged(Field);
      break;
    case deDataSetChange:
      DataSetChanged();
      break;
    case deDataSetScroll:
      DataSetScrolled(Distance);
      break;
    case deLayoutChange:
      LayoutChanged();
      break;
    case deUpdateRecord:
      UpdateRecord();
      break;
    case deCheckBrowseMode:
      CheckBrowseMode();
      break;
    case deFocusControl:
      FocusControl(Field);
      break;
    case deUpdateState:
      break;
  }
}

// ---------------------------------------------------------------- TFieldDataLink

TFieldDataLink::~TFieldDataLink() {
  // Nothing may reach the owner (usually being destroyed) from here on.
  FOnDataChange = nullptr;
  FOnEditingChange = nullptr;
  FOnUpdateData = nullptr;
  FOnActiveChange = nullptr;
  FField = nullptr;
  FEditing = false;
  // With every callback cleared and the flags down, detaching reaches nothing in the owner.
  Detach();
}

void TFieldDataLink::SetFieldName(const std::string& Value) {
  if (FFieldName == Value) return;
  FFieldName = Value;
  // Resolves the field again whenever the name changes.
  UpdateField();
}

void TFieldDataLink::UpdateField() {
  if (GetActive() && !FFieldName.empty()) {
    TField* Old = FField;
    FField = nullptr;  // resolved afresh: the control re-reads even the same field
    TField* Found = nullptr;
    try {
      Found = GetDataSource()->GetDataSet()->FieldByName(FFieldName);
    } catch (...) {
      // The link is left without a field, and its control hears so (it can no
      // longer edit, and shows no stale value) before the error reaches the caller.
      FField = Old;
      SetField(nullptr);
      throw;
    }
    SetField(Found);
    return;
  }
  SetField(nullptr);
}

void TFieldDataLink::SetField(TField* Value) {
  if (FField == Value) return;
  FField = Value;
  // Editing is recomputed before the control redraws for the new field.
  EditingChanged();
  RecordChanged(nullptr);
}

// Needs a writable link and a field that can be modified.
bool TFieldDataLink::GetCanModify() const { return !GetReadOnly() && FField && FField->GetCanModify(); }

void TFieldDataLink::ActiveChanged() {
  UpdateField();
  if (FOnActiveChange) FOnActiveChange(this);
}

// The link edits only when the base link is editing and the field can be modified.
void TFieldDataLink::EditingChanged() { SetEditingFlag(TDataLink::GetEditing() && GetCanModify()); }

void TFieldDataLink::SetEditingFlag(bool Value) {
  if (FEditing == Value) return;
  FEditing = Value;
  // Clears the control's unsaved-change mark whenever editing starts or ends.
  FModified = false;
  if (FOnEditingChange) FOnEditingChange(this);
}

bool TFieldDataLink::Edit() {
  // Does not ask the dataset to edit when the field cannot be modified.
  if (GetCanModify()) TDataLink::Edit();
  return FEditing;
}

void TFieldDataLink::RecordChanged(TField* Field) {
  // Changes to other fields are ignored; null stands for the whole record.
  if (Field && Field != FField) return;
  if (FOnDataChange) FOnDataChange(this);
  FModified = false;
}

void TFieldDataLink::UpdateData() {
  // Writes only when the control marked a change; FOnUpdateData moves its value into the field.
  if (!FModified) return;
  if (FField && FOnUpdateData) FOnUpdateData(this);
  FModified = false;
}

void TFieldDataLink::LayoutChanged() {
  UpdateField();
  // A read-only change of the dataset can change whether the link may edit.
  EditingChanged();
}

void TFieldDataLink::FocusControl(TField* Field) {
  // Only the link bound to that field and holding a control asks the global handler to focus it.
  if (!Field || Field != FField || !FControl) return;
  if (FocusHandler()) FocusHandler()(FControl);
}

}  // namespace vcl
