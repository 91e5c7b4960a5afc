// The record store behind every dataset: one compact column per field.
//
// A dataset of a million numbers should cost about what the numbers cost.
// Each column keeps an 8-byte payload per record (the integer, the double's
// bits, or the place of a string in the column's arena) and, while all its
// values are of one kind, a null bit per record; a column that holds values of
// several kinds (SQLite's dynamic typing before conversion) keeps a kind byte
// per record instead. Row ids and bookmark keys are runs (1, 2, 3...) in the
// common case and cost nothing until a record breaks the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/data/FieldData.h"

namespace vcl {

/// Integers that usually form a run (Base, Base+1, ...): held as the run until
/// a value breaks it, then as 32-bit offsets from Base while they fit, then as
/// 64-bit values.
class TIdColumn {
public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  void Clear();
  void Reserve(size_t Count) { FReserve = Count; }
  size_t Size() const { return FSize; }
  int64_t operator[](size_t I) const;
  void PushBack(int64_t Value);
  void Insert(size_t Pos, int64_t Value);
  void Erase(size_t Pos);
  void Set(size_t I, int64_t Value);
  /// Makes the values Base, Base+1, ... (as many as there are).
  void AssignRun(int64_t Base);
  /// The index holding Value, trying Hint first; npos when none does.
  size_t Find(int64_t Value, size_t Hint) const;
  /// Heap bytes held.
  size_t Bytes() const { return FNarrow.capacity() * sizeof(int32_t) + FWide.capacity() * sizeof(int64_t); }

private:
  enum class TMode : uint8_t { Run, Narrow, Wide };
  bool FitsNarrow(int64_t Value) const;
  /// Leaves the run (or the 32-bit form) for a form that can hold Value.
  void Widen(int64_t Value);

  TMode FMode = TMode::Run;
  int64_t FBase = 0;
  size_t FSize = 0;
  size_t FReserve = 0;
  std::vector<int32_t> FNarrow;  ///< Value - FBase
  std::vector<int64_t> FWide;
};

/// One field's values for every record.
class TValueColumn {
public:
  void Clear();
  void Reserve(size_t Count);
  size_t Size() const { return FBits.size(); }
  void PushNull();
  /// Sets Out to the value, reusing Out's string buffer when it holds one.
  void Get(size_t Row, TFieldData& Out) const;
  bool IsNull(size_t Row) const { return KindAt(Row) == TKind::Null; }
  void Set(size_t Row, TFieldData&& Value);
  void Insert(size_t Pos, TFieldData&& Value);
  void Erase(size_t Pos);
  size_t Bytes() const;

private:
  enum class TKind : uint8_t { Null, Int, Float, String };
  TKind KindAt(size_t Row) const {
    if (FMixed) return static_cast<TKind>(FTags[Row]);
    return FNull[Row] ? TKind::Null : FKind;
  }
  /// Keeps Kind for Row, switching to a kind byte per record when Kind is
  /// not the column's kind.
  void SetKind(size_t Row, TKind Kind);
  void ToMixed();
  /// The payload of Value; a string goes to the arena.
  uint64_t Store(TFieldData& Value, TKind& Kind);
  void Release(size_t Row);
  /// Rewrites the arena without the strings no record refers to any more.
  void Compact();

  std::vector<uint64_t> FBits;
  std::vector<bool> FNull;       ///< while one kind: whether a record is null
  std::vector<uint8_t> FTags;    ///< once mixed: each record's kind
  TKind FKind = TKind::Null;     ///< while one kind: the kind of every non-null value
  bool FMixed = false;
  std::string FArena;            ///< strings: a length (7 bits a byte) then the bytes
  size_t FGarbage = 0;           ///< arena bytes no record refers to
};

class TRecordStore {
public:
  static constexpr size_t npos = TIdColumn::npos;

  /// Drops every record and sets the number of fields.
  void Reset(size_t Fields);
  void Reserve(size_t Rows);
  size_t RowCount() const { return FRowIds.Size(); }
  size_t FieldCount() const { return FColumns.size(); }
  /// Appends a record of nulls and returns its index.
  size_t AppendRow(int64_t RowId, uint64_t Key);
  void Get(size_t Row, size_t Field, TFieldData& Out) const { FColumns[Field].Get(Row, Out); }
  TFieldData Get(size_t Row, size_t Field) const {
    TFieldData V;
    Get(Row, Field, V);
    return V;
  }
  bool IsNull(size_t Row, size_t Field) const { return FColumns[Field].IsNull(Row); }
  void Set(size_t Row, size_t Field, TFieldData Value) { FColumns[Field].Set(Row, std::move(Value)); }
  /// Replaces a whole record; Values holds one value per field and is left moved from.
  void SetRow(size_t Row, std::vector<TFieldData>& Values);
  void InsertRow(size_t Pos, std::vector<TFieldData>& Values, int64_t RowId, uint64_t Key);
  void EraseRow(size_t Row);
  int64_t RowId(size_t Row) const { return FRowIds[Row]; }
  void SetRowId(size_t Row, int64_t Id) { FRowIds.Set(Row, Id); }
  uint64_t Key(size_t Row) const { return static_cast<uint64_t>(FKeys[Row]); }
  /// Gives the records the bookmark keys First, First+1, ...
  void RenumberKeys(uint64_t First);
  /// The record with the bookmark key, trying Hint first; npos when none has it.
  size_t FindKey(uint64_t Key, size_t Hint) const { return FKeys.Find(static_cast<int64_t>(Key), Hint); }
  /// Heap bytes held by the records.
  size_t Bytes() const;

private:
  std::vector<TValueColumn> FColumns;
  TIdColumn FRowIds;
  TIdColumn FKeys;
};

}  // namespace vcl
