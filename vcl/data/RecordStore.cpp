/*
 * Implements the columnar record store. TIdColumn holds row ids and bookmark keys as a computed
 * run, then as 32-bit offsets from a base, then as 64-bit values, moving only towards the wider
 * forms until Clear or AssignRun resets it. TValueColumn keeps an 8-byte payload per record plus
 * either a null bit or a kind byte, with strings packed length-prefixed into an arena that is
 * compacted once dead bytes dominate it. TRecordStore owns one TValueColumn per field and two
 * TIdColumns, and changes them all together so that every column holds RowCount entries.
 */
#include "vcl/data/RecordStore.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <limits>
#include <string_view>

namespace vcl {

// ---------------------------------------------------------------- TIdColumn

void TIdColumn::Clear() {
  FMode = TMode::Run;
  FBase = 0;
  FSize = 0;
  FReserve = 0;
  FNarrow = {};
  FWide = {};
}

// In run mode nothing is stored and the value is computed: with base 100, index 3 gives 103.
int64_t TIdColumn::operator[](size_t I) const {
  assert(I < FSize);
  switch (FMode) {
    case TMode::Run: return FBase + static_cast<int64_t>(I);
    case TMode::Narrow: return FBase + FNarrow[I];
    case TMode::Wide: break;
  }
  return FWide[I];
}

// The accepted range is FBase + INT32_MIN through FBase + INT32_MAX. With FBase 10, the value 10 -
// 2^31 is the lowest that fits.
bool TIdColumn::FitsNarrow(int64_t Value) const {
  // Computed without overflow: Value - FBase may not fit an int64_t.
  if (Value >= FBase) return static_cast<uint64_t>(Value) - static_cast<uint64_t>(FBase) <= INT32_MAX;
  return static_cast<uint64_t>(FBase) - static_cast<uint64_t>(Value) <= static_cast<uint64_t>(INT32_MAX) + 1;
}

// Called before every store that might not fit the current form. A narrow column whose new value
// fits returns unchanged; otherwise the column is converted in place.
void TIdColumn::Widen(int64_t Value) {
  if (FMode == TMode::Run) {
    // The run's values all fit 32-bit offsets while the run is shorter than 2^31.
    if (FSize <= static_cast<size_t>(INT32_MAX) && FitsNarrow(Value)) {
      // Reserves for the count given to Reserve, so a bulk load does not reallocate repeatedly.
      FNarrow.reserve(std::max(FReserve, FSize + 1));
      for (size_t I = 0; I < FSize; ++I) FNarrow.push_back(static_cast<int32_t>(I));
      FMode = TMode::Narrow;
      return;
    }
  } else if (FMode == TMode::Narrow && FitsNarrow(Value)) {
    return;
  }
  // Reached for a run too long or a value too far for 32 bits, for a narrow column that cannot
  // hold Value, and for a wide column. operator[] keeps reading the old form during the copy
  // because FMode changes only afterwards.
  std::vector<int64_t> Wide;
  Wide.reserve(std::max(FReserve, FSize + 1));
  for (size_t I = 0; I < FSize; ++I) Wide.push_back((*this)[I]);
  FWide = std::move(Wide);
  FNarrow = {};
  FMode = TMode::Wide;
}

// A run continues only when Value is exactly FBase + FSize. With base 5 and 3 values, 8 extends
// the run; anything else, including a repeated value, leaves it.
void TIdColumn::PushBack(int64_t Value) {
  if (FMode == TMode::Run) {
    if (FSize == 0) FBase = Value;
    if (FSize == 0 || (Value > FBase && static_cast<uint64_t>(Value) - static_cast<uint64_t>(FBase) == FSize)) {
      ++FSize;
      return;
    }
  }
  Widen(Value);
  // Value - FBase fits int32_t here, because Widen stays narrow only when FitsNarrow accepted
  // Value.
  if (FMode == TMode::Narrow) FNarrow.push_back(static_cast<int32_t>(Value - FBase));
  else FWide.push_back(Value);
  ++FSize;
}

// An insert anywhere but the end always leaves run mode, since the values after Pos would no
// longer be Base + index.
void TIdColumn::Insert(size_t Pos, int64_t Value) {
  assert(Pos <= FSize);
  if (Pos == FSize) {
    PushBack(Value);
    return;
  }
  Widen(Value);
  if (FMode == TMode::Narrow) FNarrow.insert(FNarrow.begin() + static_cast<std::ptrdiff_t>(Pos), static_cast<int32_t>(Value - FBase));
  else FWide.insert(FWide.begin() + static_cast<std::ptrdiff_t>(Pos), Value);
  ++FSize;
}

void TIdColumn::Erase(size_t Pos) {
  assert(Pos < FSize);
  if (FMode == TMode::Run) {
    // Dropping the first or the last value keeps the run.
    if (Pos + 1 == FSize) {
      --FSize;
      return;
    }
    if (Pos == 0) {
      // Dropping the first value moves the base up by one: the run 5, 6, 7 becomes 6, 7.
      ++FBase;
      --FSize;
      return;
    }
    // A removal from the middle materialises the run. FBase is passed because it always fits the
    // offset form (offset 0), so the column goes narrow unless the run is too long.
    Widen(FBase);
  }
  if (FMode == TMode::Narrow) FNarrow.erase(FNarrow.begin() + static_cast<std::ptrdiff_t>(Pos));
  else FWide.erase(FWide.begin() + static_cast<std::ptrdiff_t>(Pos));
  --FSize;
}

void TIdColumn::Set(size_t I, int64_t Value) {
  assert(I < FSize);
  // Writing the value already there returns early, so setting an unchanged id keeps a run intact.
  if ((*this)[I] == Value) return;
  Widen(Value);
  if (FMode == TMode::Narrow) FNarrow[I] = static_cast<int32_t>(Value - FBase);
  else FWide[I] = Value;
}

// Keeps the count and the reservation but drops every stored value, making the column the run
// Base, Base+1, ...
void TIdColumn::AssignRun(int64_t Base) {
  const size_t N = FSize, Reserve = FReserve;
  Clear();
  FBase = Base;
  FSize = N;
  FReserve = Reserve;
}

// A run answers by arithmetic in constant time. The other forms try Hint, then scan from index 0
// and return the first match.
size_t TIdColumn::Find(int64_t Value, size_t Hint) const {
  if (FMode == TMode::Run) {
    if (Value < FBase) return npos;
    const uint64_t Off = static_cast<uint64_t>(Value) - static_cast<uint64_t>(FBase);
    return Off < FSize ? static_cast<size_t>(Off) : npos;
  }
  if (Hint < FSize && (*this)[Hint] == Value) return Hint;
  for (size_t I = 0; I < FSize; ++I)
    if ((*this)[I] == Value) return I;
  return npos;
}

// ---------------------------------------------------------------- TValueColumn

namespace {

// Writes N as a base-128 varint, low bits first: 7 bits per byte, with the high bit set while more
// bytes follow. For example, 300 is written as 0xAC 0x02.
void PutLength(std::string& Arena, size_t N) {
  do {
    unsigned char B = N & 0x7f;
    N >>= 7;
    if (N) B |= 0x80;
    Arena.push_back(static_cast<char>(B));
  } while (N);
}

/// The string at Offset, and the arena bytes it takes (length and text).
std::string_view StringAt(const std::string& Arena, uint64_t Offset, size_t* Taken = nullptr) {
  // Decodes the varint at Offset, then takes the N bytes after it. Taken counts both, so a 5-byte
  // string costs 6. The view points into the arena and is invalidated by any later append to it.
  size_t P = static_cast<size_t>(Offset), N = 0;
  for (int Shift = 0;; Shift += 7) {
    const auto B = static_cast<unsigned char>(Arena[P++]);
    N |= static_cast<size_t>(B & 0x7f) << Shift;
    if (!(B & 0x80)) break;
  }
  if (Taken) *Taken = P - static_cast<size_t>(Offset) + N;
  return std::string_view(Arena.data() + P, N);
}

}  // namespace

// Assigning a fresh object drops the arena, the garbage count, the kind and the mixed flag
// together.
void TValueColumn::Clear() { *this = TValueColumn(); }

// Only one of FNull and FTags is in use at a time, so only that one is reserved.
void TValueColumn::Reserve(size_t Count) {
  FBits.reserve(Count);
  if (FMixed) FTags.reserve(Count);
  else FNull.reserve(Count);
}

void TValueColumn::PushNull() {
  FBits.push_back(0);
  if (FMixed) FTags.push_back(static_cast<uint8_t>(TKind::Null));
  else FNull.push_back(true);
}

void TValueColumn::Get(size_t Row, TFieldData& Out) const {
  const uint64_t B = FBits[Row];
  switch (KindAt(Row)) {
    case TKind::Null: Out = std::monostate(); return;
    case TKind::Int: Out = static_cast<int64_t>(B); return;
    // bit_cast restores the exact double, NaN payloads and signed zeros included.
    case TKind::Float: Out = std::bit_cast<double>(B); return;
    case TKind::String: break;
  }
  const std::string_view S = StringAt(FArena, B);
  if (auto* Str = std::get_if<std::string>(&Out)) Str->assign(S);
  else Out.emplace<std::string>(S);
}

// Turns the null bits into one tag per record, each non-null record taking FKind. The conversion
// is one-way until Clear.
void TValueColumn::ToMixed() {
  if (FMixed) return;
  std::vector<uint8_t> Tags;
  Tags.reserve(FBits.capacity());
  for (size_t I = 0; I < FNull.size(); ++I) Tags.push_back(static_cast<uint8_t>(FNull[I] ? TKind::Null : FKind));
  FTags = std::move(Tags);
  FNull = {};
  FMixed = true;
}

// While the column has one kind, a null only sets the bit. The first non-null value fixes FKind,
// which starts as Null, and a value of that kind clears the bit. Any other kind converts the
// column to tags: integers followed by a string make the string's row switch the column to mixed.
void TValueColumn::SetKind(size_t Row, TKind Kind) {
  if (!FMixed) {
    if (Kind == TKind::Null) {
      FNull[Row] = true;
      return;
    }
    if (FKind == TKind::Null) FKind = Kind;
    if (Kind == FKind) {
      FNull[Row] = false;
      return;
    }
    ToMixed();
  }
  FTags[Row] = static_cast<uint8_t>(Kind);
}

// Dispatches on the variant index. Index 1 is the int64_t, 2 the double and 3 the string; any
// other alternative is stored as a null with payload 0.
uint64_t TValueColumn::Store(TFieldData& Value, TKind& Kind) {
  switch (Value.index()) {
    case 1: Kind = TKind::Int; return static_cast<uint64_t>(std::get<int64_t>(Value));
    case 2: Kind = TKind::Float; return std::bit_cast<uint64_t>(std::get<double>(Value));
    case 3: {
      Kind = TKind::String;
      const std::string& S = std::get<std::string>(Value);
      // Strings are only ever appended. The payload is the arena offset where the string's length
      // varint starts.
      const uint64_t Offset = FArena.size();
      PutLength(FArena, S.size());
      FArena.append(S);
      return Offset;
    }
    default: Kind = TKind::Null; return 0;
  }
}

// Marks a string's arena bytes as dead. They stay in place until Compact rewrites the arena.
void TValueColumn::Release(size_t Row) {
  if (KindAt(Row) != TKind::String) return;
  size_t Taken = 0;
  StringAt(FArena, FBits[Row], &Taken);
  FGarbage += Taken;
}

void TValueColumn::Set(size_t Row, TFieldData&& Value) {
  Release(Row);
  TKind Kind;
  FBits[Row] = Store(Value, Kind);
  SetKind(Row, Kind);
  // Compacts only when more than 4096 bytes and more than half of the arena are dead. With a
  // 10000-byte arena, 6000 dead bytes trigger it and 3000 do not.
  if (FGarbage > 4096 && FGarbage > FArena.size() / 2) Compact();
}

void TValueColumn::Insert(size_t Pos, TFieldData&& Value) {
  TKind Kind;
  const uint64_t Bits = Store(Value, Kind);
  FBits.insert(FBits.begin() + static_cast<std::ptrdiff_t>(Pos), Bits);
  // A null placeholder is inserted first, so that SetKind can index Pos in whichever form the
  // column is in.
  if (FMixed) FTags.insert(FTags.begin() + static_cast<std::ptrdiff_t>(Pos), static_cast<uint8_t>(TKind::Null));
  else FNull.insert(FNull.begin() + static_cast<std::ptrdiff_t>(Pos), true);
  SetKind(Pos, Kind);
}

void TValueColumn::Erase(size_t Pos) {
  // Released before the payload is erased, while Pos still names the row's string.
  Release(Pos);
  FBits.erase(FBits.begin() + static_cast<std::ptrdiff_t>(Pos));
  if (FMixed) FTags.erase(FTags.begin() + static_cast<std::ptrdiff_t>(Pos));
  else FNull.erase(FNull.begin() + static_cast<std::ptrdiff_t>(Pos));
  if (FGarbage > 4096 && FGarbage > FArena.size() / 2) Compact();
}

// Copies the live strings in row order into a new arena and points each payload at its new offset.
void TValueColumn::Compact() {
  std::string Arena;
  Arena.reserve(FArena.size() - FGarbage);
  for (size_t R = 0; R < FBits.size(); ++R) {
    if (KindAt(R) != TKind::String) continue;
    const std::string_view S = StringAt(FArena, FBits[R]);
    FBits[R] = Arena.size();
    PutLength(Arena, S.size());
    Arena.append(S);
  }
  FArena = std::move(Arena);
  FGarbage = 0;
}

size_t TValueColumn::Bytes() const {
  // Counts FNull at one bit per entry. The figure covers capacities, not sizes.
  return FBits.capacity() * sizeof(uint64_t) + FNull.capacity() / 8 + FTags.capacity() + FArena.capacity();
}

// ---------------------------------------------------------------- TRecordStore

void TRecordStore::Reset(size_t Fields) {
  // Clear before resize, so every column starts empty rather than keeping old records.
  FColumns.clear();
  FColumns.resize(Fields);
  FRowIds.Clear();
  FKeys.Clear();
}

void TRecordStore::Reserve(size_t Rows) {
  for (TValueColumn& C : FColumns) C.Reserve(Rows);
  FRowIds.Reserve(Rows);
  FKeys.Reserve(Rows);
}

size_t TRecordStore::AppendRow(int64_t RowId, uint64_t Key) {
  // Every column gets a null, so all columns and both id columns keep the same length. The caller
  // sets the values afterwards.
  for (TValueColumn& C : FColumns) C.PushNull();
  FRowIds.PushBack(RowId);
  FKeys.PushBack(static_cast<int64_t>(Key));
  return FRowIds.Size() - 1;
}

void TRecordStore::SetRow(size_t Row, std::vector<TFieldData>& Values) {
  assert(Values.size() == FColumns.size());
  // Each value is moved into its column, which leaves Values holding moved-from entries.
  for (size_t F = 0; F < FColumns.size(); ++F) FColumns[F].Set(Row, std::move(Values[F]));
}

void TRecordStore::InsertRow(size_t Pos, std::vector<TFieldData>& Values, int64_t RowId, uint64_t Key) {
  assert(Values.size() == FColumns.size());
  for (size_t F = 0; F < FColumns.size(); ++F) FColumns[F].Insert(Pos, std::move(Values[F]));
  FRowIds.Insert(Pos, RowId);
  // The key is stored as int64_t and converted back to uint64_t by Key.
  FKeys.Insert(Pos, static_cast<int64_t>(Key));
}

void TRecordStore::EraseRow(size_t Row) {
  for (TValueColumn& C : FColumns) C.Erase(Row);
  FRowIds.Erase(Row);
  FKeys.Erase(Row);
}

// The keys become a run again: First 1 on 4 rows gives 1, 2, 3, 4 with no stored values.
void TRecordStore::RenumberKeys(uint64_t First) { FKeys.AssignRun(static_cast<int64_t>(First)); }

size_t TRecordStore::Bytes() const {
  size_t N = FColumns.capacity() * sizeof(TValueColumn) + FRowIds.Bytes() + FKeys.Bytes();
  for (const TValueColumn& C : FColumns) N += C.Bytes();
  return N;
}

}  // namespace vcl
