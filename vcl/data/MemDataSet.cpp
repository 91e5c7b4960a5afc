#include "vcl/data/MemDataSet.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>
#include <unordered_set>

namespace vcl {

VCL_REGISTER_CLASS(TMemDataSet, TDataSet) {
  b.Property("ReadOnly", &TMemDataSet::GetReadOnly, &TMemDataSet::SetReadOnly).Default(false);
}

TMemDataSet::TMemDataSet(TComponent* AOwner) : TDataSet(AOwner) {}

TMemDataSet::~TMemDataSet() {
  Destroying();
  Close();
}

void TMemDataSet::InternalOpen() {
  const int N = GetFieldDefs()->Count();
  if (N == 0) DatabaseError("Cannot open a dataset without field definitions");
  FAutoIncNext.assign(static_cast<size_t>(N), 1);
  if (!FHasPendingRows) return;
  FHasPendingRows = false;
  AdoptRows(std::move(FPendingRows));
  FPendingRows = TRecordStore();
  for (int I = 0; I < N; ++I) {
    if (GetFieldDefs()->Items(I)->GetDataType() != ftAutoInc) continue;
    int64_t& Next = FAutoIncNext[static_cast<size_t>(I)];
    for (int R = 0; R < RowCount(); ++R)
      if (const TFieldData V = RowValue(R, I); std::holds_alternative<int64_t>(V))
        Next = std::max(Next, std::get<int64_t>(V) + 1);
  }
}

void TMemDataSet::InternalClose() { FAutoIncNext.clear(); }

void TMemDataSet::InternalPost(TPostKind Kind, std::vector<TFieldData>& Values, const std::vector<bool>&,
                               int64_t& RowId) {
  for (size_t I = 0; I < Values.size(); ++I) {
    if (GetFieldDefs()->Items(static_cast<int>(I))->GetDataType() != ftAutoInc) continue;
    if (std::holds_alternative<std::monostate>(Values[I])) Values[I] = FAutoIncNext[I];
    FAutoIncNext[I] = std::max(FAutoIncNext[I], std::get<int64_t>(Values[I]) + 1);
  }
  if (Kind == TPostKind::pkInsert) RowId = 0;
}

// ---------------------------------------------------------------- CSV

namespace {

struct TCsvRow {
  int Line = 0;      ///< the physical line where the row starts
  size_t Count = 0;  ///< the cells of this row: the first Count of Cells (the rest are kept for reuse)
  std::vector<std::string> Cells;
  std::vector<bool> Quoted;
};

class TCsvError : public std::exception {
public:
  TCsvError(int Line, std::string Msg) : Line(Line), Msg(std::move(Msg)) {}
  const char* what() const noexcept override { return Msg.c_str(); }
  int Line;
  std::string Msg;
};

/// Reads CSV rows one at a time from a source that hands out bytes in chunks,
/// so that a file is never held whole. Rows are separated by line feeds (a
/// carriage return before one is dropped), cells by Delim; a quoted cell may
/// hold delimiters, line breaks and doubled quotes; a blank line is skipped; a
/// UTF-8 byte order mark at the very start is no part of the first cell.
class TCsvReader {
public:
  using TRead = std::function<size_t(char* Buffer, size_t Size)>;
  TCsvReader(TRead Read, char Delim) : FRead(std::move(Read)), FDelim(static_cast<unsigned char>(Delim)) {
    FBuf.resize(1 << 16);
    if (Peek(0) == 0xEF && Peek(1) == 0xBB && Peek(2) == 0xBF) FPos += 3;
  }

  /// The next row into Row (its buffers reused); False at the end.
  bool Next(TCsvRow& Row) {
    for (;;) {
      const int C = Peek(0);
      if (C < 0) return false;
      if (C == '\n' || (C == '\r' && Peek(1) == '\n')) {
        FPos += C == '\r' ? 2 : 1;
        ++FLine;
        continue;
      }
      break;
    }
    Row.Line = FLine;
    Row.Count = 0;
    for (;;) {
      if (Row.Count == Row.Cells.size()) {
        Row.Cells.emplace_back();
        Row.Quoted.push_back(false);
      }
      std::string& Cell = Row.Cells[Row.Count];
      Cell.clear();
      bool Quoted = false;
      if (Peek(0) == '"') {
        Quoted = true;
        const int StartLine = FLine;
        ++FPos;
        for (;;) {
          const int C = Get();
          if (C < 0) throw TCsvError(StartLine, "unterminated quoted value");
          if (C == '"') {
            if (Peek(0) == '"') {
              Cell += '"';
              ++FPos;
              continue;
            }
            break;
          }
          if (C == '\n') ++FLine;
          Cell += static_cast<char>(C);
        }
        // A carriage return ends the row as it does after an unquoted cell:
        // before a line feed, or as the last character of the text.
        if (Peek(0) == '\r' && (Peek(1) < 0 || Peek(1) == '\n')) ++FPos;
        if (const int C = Peek(0); C >= 0 && C != FDelim && C != '\n')
          throw TCsvError(FLine, "unexpected text after a closing quote in column " +
                                     IntToStr(static_cast<int64_t>(Row.Count) + 1));
      } else {
        for (;;) {
          if (FPos == FEnd && !Fill(1)) break;
          // The run up to the next delimiter or line feed in the buffer, at once.
          const char* B = FBuf.data() + FPos;
          const char* E = FBuf.data() + FEnd;
          const char* P = B;
          while (P != E && static_cast<unsigned char>(*P) != FDelim && *P != '\n') ++P;
          Cell.append(B, P);
          FPos += static_cast<size_t>(P - B);
          if (P != E) break;
        }
        if (!Cell.empty() && Cell.back() == '\r') Cell.pop_back();
      }
      Row.Quoted[Row.Count] = Quoted;
      ++Row.Count;
      const int C = Peek(0);
      if (C == FDelim) {
        ++FPos;
        continue;
      }
      if (C == '\n') {
        ++FPos;
        ++FLine;
      }
      break;
    }
    return true;
  }

private:
  /// The byte K places ahead, or -1 past the end.
  int Peek(size_t K) {
    if (FPos + K >= FEnd && !Fill(K + 1)) return -1;
    return static_cast<unsigned char>(FBuf[FPos + K]);
  }
  int Get() {
    const int C = Peek(0);
    if (C >= 0) ++FPos;
    return C;
  }
  /// Makes at least Need bytes available from FPos; False when the source ends first.
  bool Fill(size_t Need) {
    if (FEnd - FPos >= Need) return true;
    if (FPos > 0) {
      std::memmove(FBuf.data(), FBuf.data() + FPos, FEnd - FPos);
      FEnd -= FPos;
      FPos = 0;
    }
    while (!FDone && FEnd < Need) {
      const size_t Got = FRead(FBuf.data() + FEnd, FBuf.size() - FEnd);
      if (Got == 0) FDone = true;
      FEnd += Got;
    }
    return FEnd - FPos >= Need;
  }

  TRead FRead;
  int FDelim;
  std::vector<char> FBuf;
  size_t FPos = 0, FEnd = 0;
  bool FDone = false;
  int FLine = 1;
};

bool ParseInt64(const std::string& S, int64_t& V) {
  const char* B = S.data();
  const char* E = B + S.size();
  if (B != E && *B == '+') ++B;
  auto R = std::from_chars(B, E, V);
  return B != E && R.ec == std::errc() && R.ptr == E;
}

enum class TDoubleText { Number, NoNumber, OutOfRange };

/// Reads a cell as a double. A number a double cannot hold (1e400, or 1e-400,
/// which would become 0) is told apart, so that its column is still seen as
/// numbers and the value refused where it is read.
TDoubleText ParseDouble(const std::string& S, double& V) {
  const char* B = S.data();
  const char* E = B + S.size();
  if (B != E && *B == '+') ++B;
  auto R = std::from_chars(B, E, V);
  if (B == E || R.ptr != E) return TDoubleText::NoNumber;
  if (R.ec == std::errc::result_out_of_range) return TDoubleText::OutOfRange;
  return R.ec == std::errc() && std::isfinite(V) ? TDoubleText::Number : TDoubleText::NoNumber;
}

bool ParseBool(const std::string& S, bool& V) {
  if (SameText(S, "true")) {
    V = true;
    return true;
  }
  if (SameText(S, "false")) {
    V = false;
    return true;
  }
  return false;
}

/// Converts one cell to the stored form of a field type; "" on success, else the reason.
std::string ConvertCell(const std::string& Cell, bool Quoted, const TFieldDef& Def, TFieldData& Out) {
  const TFieldType T = Def.GetDataType();
  const bool IsString = T == ftString || T == ftFixedChar || T == ftWideString;
  if (Cell.empty() && !(IsString && Quoted)) {
    Out = TFieldData();
    return "";
  }
  const std::string Quote = QuotedForMessage(Cell);
  const std::string ForField = " for field " + QuotedForMessage(Def.GetName());
  switch (T) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
      if (Def.GetSize() > 0 && Cell.size() > static_cast<size_t>(Def.GetSize()))
        return "the value" + ForField + " is longer than its size " + IntToStr(Def.GetSize());
      Out = Cell;
      return "";
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint: {
      int64_t V;
      if (!ParseInt64(Cell, V)) return Quote + " is not a valid integer value" + ForField;
      int64_t Min = INT32_MIN, Max = INT32_MAX;
      if (T == ftSmallint) Min = INT16_MIN, Max = INT16_MAX;
      if (T == ftWord) Min = 0, Max = UINT16_MAX;
      if (T == ftLargeint) Min = INT64_MIN, Max = INT64_MAX;
      if (V < Min || V > Max)
        return IntToStr(V) + " is not a valid value" + ForField + ". The allowed range is " + IntToStr(Min) + " to " +
               IntToStr(Max);
      Out = V;
      return "";
    }
    case ftFloat:
    case ftCurrency:
    case ftBCD: {
      double V;
      switch (ParseDouble(Cell, V)) {
        case TDoubleText::Number:
          break;
        case TDoubleText::NoNumber:
          return Quote + " is not a valid floating point value" + ForField;
        case TDoubleText::OutOfRange:
          return Quote + " is beyond the range of a floating point value" + ForField;
      }
      if (T == ftBCD) {
        try {
          Out = Currency::FromExtended(V).Raw;
        } catch (const Exception&) {
          return Quote + " is out of the currency range" + ForField;
        }
      } else {
        Out = V;
      }
      return "";
    }
    case ftBoolean: {
      bool B;
      if (!ParseBool(Cell, B)) return Quote + " is not a valid boolean value" + ForField;
      Out = int64_t{B ? 1 : 0};
      return "";
    }
    case ftDate:
    case ftTime:
    case ftDateTime: {
      TDateTime V;
      TFieldType K;
      if (!TryISOToDateTime(Cell, V, K)) return Quote + " is not a valid date and time" + ForField;
      if (T == ftDate && K != ftDate) return Quote + " is not a valid date" + ForField;
      if (T == ftTime && K != ftTime) return Quote + " is not a valid time" + ForField;
      if (T == ftDateTime && K == ftTime) return Quote + " is not a valid date and time" + ForField;
      Out = V;
      return "";
    }
    case ftUnknown:
      break;
  }
  return "field " + QuotedForMessage(Def.GetName()) + " has an unsupported type";
}

/// The narrowest type that reads every non-empty cell of a column, learnt a cell at a time.
struct TTypeGuess {
  bool Int = true, Int32 = true, Float = true, Bool = true, Date = true, DateTime = true, Time = true;
  bool Any = false;

  void See(const std::string& C) {
    if (C.empty()) return;
    Any = true;
    int64_t I;
    double D;
    bool B;
    TDateTime T;
    TFieldType K = ftDate;
    if (Int && !ParseInt64(C, I)) Int = false;
    if (Int && (I < INT32_MIN || I > INT32_MAX)) Int32 = false;
    if (Float && ParseDouble(C, D) == TDoubleText::NoNumber) Float = false;
    if (Bool && !ParseBool(C, B)) Bool = false;
    const bool Dt = (Date || DateTime || Time) && TryISOToDateTime(C, T, K);
    if (!Dt || K != ftDate) Date = false;
    if (!Dt || K == ftTime) DateTime = false;
    if (!Dt || K != ftTime) Time = false;
  }

  TFieldType Type() const {
    if (!Any) return ftString;
    if (Int) return Int32 ? ftInteger : ftLargeint;
    if (Float) return ftFloat;
    if (Bool) return ftBoolean;
    if (Date) return ftDate;
    if (DateTime) return ftDateTime;
    if (Time) return ftTime;
    return ftString;
  }
};

}  // namespace

void TMemDataSet::LoadFromCSVFile(const std::string& FileName, char Delimiter) {
  std::error_code Ec;
  if (std::filesystem::exists(FileName, Ec) && !std::filesystem::is_regular_file(FileName, Ec)) {
    // A pipe or a device can be read once only: held whole, then read twice from memory.
    std::ifstream In(FileName, std::ios::binary);
    if (!In) DatabaseError("Cannot open file \"" + FileName + "\": " + std::strerror(errno));
    std::ostringstream Buf;
    Buf << In.rdbuf();
    if (In.bad()) DatabaseError("Cannot read file \"" + FileName + "\"");
    LoadFromCSVText(Buf.str(), FileName, Delimiter);
    return;
  }
  std::ifstream In(FileName, std::ios::binary);
  if (!In) DatabaseError("Cannot open file \"" + FileName + "\": " + std::strerror(errno));
  LoadCsv(
      [&](char* Buffer, size_t Size) -> size_t {
        In.read(Buffer, static_cast<std::streamsize>(Size));
        if (In.bad()) DatabaseError("Cannot read file \"" + FileName + "\"");
        return static_cast<size_t>(In.gcount());
      },
      [&] {
        In.clear();
        In.seekg(0);
        if (!In) DatabaseError("Cannot read file \"" + FileName + "\" again");
      },
      FileName, Delimiter);
}

void TMemDataSet::LoadFromCSVText(const std::string& Text, const std::string& SourceName, char Delimiter) {
  size_t At = 0;
  LoadCsv(
      [&](char* Buffer, size_t Size) {
        const size_t N = std::min(Size, Text.size() - At);
        std::memcpy(Buffer, Text.data() + At, N);
        At += N;
        return N;
      },
      [&] { At = 0; }, SourceName, Delimiter);
}

void TMemDataSet::LoadCsv(const std::function<size_t(char*, size_t)>& Read, const std::function<void()>& Rewind,
                          const std::string& SourceName, char Delimiter) {
  auto Fail = [&](int Line, const std::string& Msg) {
    DatabaseError(SourceName + ", line " + IntToStr(Line) + ": " + Msg);
  };
  const bool Given = GetFieldDefs()->Count() > 0;

  // First pass: the header, the shape of every row, and the types when none are given.
  TCsvRow Row;
  std::vector<std::string> Names;
  std::vector<TTypeGuess> Guess;
  int HeaderLine = 1;
  size_t Cols = 0, Rows = 0;
  try {
    TCsvReader Reader(Read, Delimiter);
    if (!Reader.Next(Row)) Fail(1, "the header row is missing");
    HeaderLine = Row.Line;
    Cols = Row.Count;
    std::unordered_set<std::string> Folded;  // as SameText compares
    for (size_t C = 0; C < Cols; ++C) {
      std::string Name = Trim(Row.Cells[C]);
      if (Name.empty()) Fail(Row.Line, "column " + IntToStr(static_cast<int64_t>(C) + 1) + " has no name");
      if (!Folded.insert(UpperCase(Name)).second) Fail(Row.Line, "duplicate column name " + QuotedForMessage(Name));
      Names.push_back(std::move(Name));
    }
    Guess.resize(Given ? 0 : Cols);
    while (Reader.Next(Row)) {
      if (Row.Count != Cols)
        Fail(Row.Line, "expected " + IntToStr(static_cast<int64_t>(Cols)) + " values, found " +
                           IntToStr(static_cast<int64_t>(Row.Count)));
      for (size_t C = 0; C < Guess.size(); ++C) Guess[C].See(Row.Cells[C]);
      ++Rows;
    }
  } catch (const TCsvError& E) {
    Fail(E.Line, E.Msg);
  }

  // The definitions to load by: the given ones, or inferred from the values.
  TFieldDefs Inferred;
  TFieldDefs& Defs = Given ? *GetFieldDefs() : Inferred;
  if (!Given)
    for (size_t C = 0; C < Cols; ++C) Inferred.Add(Names[C], Guess[C].Type());
  std::vector<int> ColOf(static_cast<size_t>(Defs.Count()), -1);
  for (size_t C = 0; C < Cols; ++C) {
    int D = Defs.IndexOf(Names[C]);
    if (D < 0) Fail(HeaderLine, "column " + QuotedForMessage(Names[C]) + " is not a field of the dataset");
    ColOf[static_cast<size_t>(D)] = static_cast<int>(C);
  }

  // Second pass: each cell converted straight into the records' columns.
  TRecordStore Store;
  Store.Reset(static_cast<size_t>(Defs.Count()));
  Store.Reserve(Rows);
  std::vector<TFieldData> Values(static_cast<size_t>(Defs.Count()));
  Rewind();
  try {
    TCsvReader Reader(Read, Delimiter);
    Reader.Next(Row);
    while (Reader.Next(Row)) {
      if (Row.Count != Cols || Store.RowCount() == Rows) Fail(Row.Line, "the file changed while it was read");
      for (int D = 0; D < Defs.Count(); ++D) {
        const TFieldDef& Def = *Defs[D];
        TFieldData& V = Values[static_cast<size_t>(D)];
        V = std::monostate();
        if (const int C = ColOf[static_cast<size_t>(D)]; C >= 0) {
          std::string Why =
              ConvertCell(Row.Cells[static_cast<size_t>(C)], Row.Quoted[static_cast<size_t>(C)], Def, V);
          if (!Why.empty()) Fail(Row.Line, Why);
        }
        if (Def.GetRequired() && Def.GetDataType() != ftAutoInc && std::holds_alternative<std::monostate>(V))
          Fail(Row.Line, "Field " + QuotedForMessage(Def.GetName()) + " must have a value");
      }
      const size_t R = Store.AppendRow(static_cast<int64_t>(Store.RowCount()) + 1, Store.RowCount() + 1);
      for (size_t D = 0; D < Values.size(); ++D) Store.Set(R, D, std::move(Values[D]));
    }
  } catch (const TCsvError& E) {
    Fail(E.Line, E.Msg);
  }
  if (Store.RowCount() != Rows) Fail(HeaderLine, "the file changed while it was read");

  // Everything read: only now is the dataset touched.
  Close();
  if (!Given) {
    GetFieldDefs()->Clear();
    for (int D = 0; D < Inferred.Count(); ++D)
      GetFieldDefs()->Add(Inferred[D]->GetName(), Inferred[D]->GetDataType());
  }
  FPendingRows = std::move(Store);
  FHasPendingRows = true;
  Open();
}

}  // namespace vcl
