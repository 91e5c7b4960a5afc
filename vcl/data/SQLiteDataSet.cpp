/*
 * Implements a dataset over an SQLite database, opened on a table name or on a single read-only
 * query. Opening connects lazily, reads the column definitions (table_xinfo for a table, result
 * metadata for a query) and maps declared types to field types. It then either reads every row
 * into the record store, converting values and inferring types for undeclared columns, or in
 * unidirectional mode keeps the statement and converts rows as they are fetched. A writable table
 * is selected with its row id first; posts and deletes run inside a savepoint, address rows by
 * that id and read written rows back.
 */
#include "vcl/data/SQLiteDataSet.h"

#include <sqlite3.h>

#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <utility>

namespace vcl {

VCL_REGISTER_CLASS(TSQLiteDataSet, TDataSet) {
  b.Property("BusyTimeout", &TSQLiteDataSet::GetBusyTimeout, &TSQLiteDataSet::SetBusyTimeout)
      .Default(TSQLiteDataSet::DefaultBusyTimeout);
  b.Property("CreateIfMissing", &TSQLiteDataSet::GetCreateIfMissing, &TSQLiteDataSet::SetCreateIfMissing)
      .Default(false);
  b.Property("DatabaseName", &TSQLiteDataSet::GetDatabaseName, &TSQLiteDataSet::SetDatabaseName)
      .Default(std::string());
  b.Property("ReadOnly", &TSQLiteDataSet::GetReadOnly, &TSQLiteDataSet::SetReadOnly).Default(false);
  b.Property("SQL", &TSQLiteDataSet::GetSQL, &TSQLiteDataSet::SetSQL).Default(std::string());
  b.Property("TableName", &TSQLiteDataSet::GetTableName, &TSQLiteDataSet::SetTableName).Default(std::string());
  b.Property("UniDirectional", &TSQLiteDataSet::GetUniDirectional, &TSQLiteDataSet::SetUniDirectional).Default(false);
}

namespace {

/// SQLite's message for the last error, with the cause named where SQLite's
/// own words would mislead: a file moved away reads as a read-only database.
std::string ErrorText(sqlite3* DB) {
  const std::string Msg = sqlite3_errmsg(DB);
  const int Code = sqlite3_extended_errcode(DB);
  const char* File = sqlite3_db_filename(DB, "main");
  const std::string Name = File && *File ? "\"" + std::string(File) + "\"" : "in memory";
  if (Code == SQLITE_READONLY_DBMOVED)
    return "The database file " + Name + " was deleted or replaced after it was opened; close and reopen the dataset (" +
           Msg + ")";
  // Extended result codes keep the primary code in the low byte, so the mask catches every
  // SQLITE_BUSY variant.
  if ((Code & 0xff) == SQLITE_BUSY)
    return "Another connection kept the database " + Name + " locked for longer than the busy timeout (" + Msg + ")";
  return Msg;
}

// Never returns, which makes the statements after a Fail call unreachable.
[[noreturn]] void Fail(sqlite3* DB) { DatabaseError(ErrorText(DB)); }

// Discards SQLite's message; callers fetch it afterwards through Fail or ErrorText.
bool Run(sqlite3* DB, const char* SQL) { return sqlite3_exec(DB, SQL, nullptr, nullptr, nullptr) == SQLITE_OK; }

/// A prepared statement that is finalized on every path.
class TStmt {
public:
  // On failure sqlite3_prepare_v2 leaves S null, and the destructor of a throwing constructor does
  // not run. Tail marks the SQL after the first statement.
  TStmt(sqlite3* DB, const std::string& SQL) : DB(DB) {
    if (sqlite3_prepare_v2(DB, SQL.c_str(), static_cast<int>(SQL.size()), &S, &Tail) != SQLITE_OK) Fail(DB);
  }
  // Finalizing a null statement is a no-op, so a released statement is not finalized twice.
  ~TStmt() { sqlite3_finalize(S); }
  TStmt(const TStmt&) = delete;
  TStmt& operator=(const TStmt&) = delete;

  /// True while rows come; raises SQLite's error.
  bool Step() {
    int Rc = sqlite3_step(S);
    if (Rc == SQLITE_ROW) return true;
    if (Rc == SQLITE_DONE) return false;
    Fail(DB);
  }
  const char* Rest() const { return Tail; }
  /// Hands the statement over; the caller finalizes it.
  sqlite3_stmt* Release() { return std::exchange(S, nullptr); }
  sqlite3_stmt* S = nullptr;

private:
  sqlite3* DB;
  const char* Tail = nullptr;
};

// Wraps a name in double quotes and doubles any embedded quote: a"b becomes "a""b".
std::string QuoteIdent(const std::string& Name) {
  std::string R = "\"";
  for (char C : Name) {
    if (C == '"') R += '"';
    R += C;
  }
  return R + "\"";
}

struct TColumnType {
  TFieldType Type = ftUnknown;  ///< ftUnknown: take the type the values share
  int Size = 0;
  bool ReadOnly = false;
};

bool Has(const std::string& S, const char* Part) { return S.find(Part) != std::string::npos; }

/// The field type for a declared column type.
TColumnType MapDeclType(const std::string& Declared) {
  TColumnType R;
  const std::string D = UpperCase(Trim(Declared));
  if (D.empty()) return R;
  int Args[2] = {-1, -1};
  // Reads up to two integer arguments from the parentheses into Args, stopping at the first
  // non-number. Missing arguments stay -1.
  if (size_t P = D.find('('); P != std::string::npos) {
    int N = 0;
    size_t Q = P + 1;
    while (Q < D.size() && N < 2) {
      while (Q < D.size() && D[Q] == ' ') ++Q;
      int V = 0;
      auto Res = std::from_chars(D.data() + Q, D.data() + D.size(), V);
      if (Res.ec != std::errc()) break;
      Args[N++] = V;
      Q = static_cast<size_t>(Res.ptr - D.data());
      while (Q < D.size() && (D[Q] == ' ' || D[Q] == ',')) ++Q;
    }
  }
  if (Has(D, "BOOL")) R.Type = ftBoolean;
  else if (Has(D, "DATETIME") || Has(D, "TIMESTAMP")) R.Type = ftDateTime;
  else if (Has(D, "DATE")) R.Type = ftDate;
  else if (Has(D, "TIME")) R.Type = ftTime;
  else if (Has(D, "CURRENCY") || Has(D, "MONEY")) R.Type = ftCurrency;
  else if (Has(D, "NUMERIC") || Has(D, "DECIMAL")) R.Type = Args[1] > 4 ? ftFloat : ftBCD;
  else if (Has(D, "INT")) {
    // The BIG-and-INT test also catches spellings such as UNSIGNED BIG INT.
    if (Has(D, "BIGINT") || Has(D, "INT8") || (Has(D, "BIG") && Has(D, "INT"))) R.Type = ftLargeint;
    else if (Has(D, "SMALLINT") || Has(D, "TINYINT") || Has(D, "INT2")) R.Type = ftSmallint;
    else R.Type = ftInteger;
  } else if (Has(D, "NCHAR") || Has(D, "NVARCHAR") || Has(D, "NATIONAL") || Has(D, "NTEXT")) {
    R.Type = ftWideString;
    R.Size = std::max(Args[0], 0);
  } else if (Has(D, "CHAR")) {
    // CHAR(10) gives ftFixedChar of size 10 and VARCHAR(10) gives ftString of size 10. Without an
    // argument the size is 0.
    R.Type = Has(D, "VAR") ? ftString : ftFixedChar;
    R.Size = std::max(Args[0], 0);
  } else if (Has(D, "CLOB") || Has(D, "TEXT")) R.Type = ftString;
  else if (Has(D, "REAL") || Has(D, "FLOA") || Has(D, "DOUB")) R.Type = ftFloat;
  else if (Has(D, "BLOB")) {
    R.Type = ftString;
    R.ReadOnly = true;  // bytes are shown, never written back as text
  }
  return R;
}

/// The value of a result column as SQLite holds it, copied once.
TFieldData RawValue(sqlite3_stmt* S, int Col) {
  switch (sqlite3_column_type(S, Col)) {
    case SQLITE_INTEGER:
      return static_cast<int64_t>(sqlite3_column_int64(S, Col));
    case SQLITE_FLOAT:
      return sqlite3_column_double(S, Col);
    case SQLITE_TEXT:
      // sqlite3_column_text is called before sqlite3_column_bytes, so the byte count is that of
      // the text returned.
      return std::string(reinterpret_cast<const char*>(sqlite3_column_text(S, Col)),
                         static_cast<size_t>(sqlite3_column_bytes(S, Col)));
    case SQLITE_BLOB: {
      const void* B = sqlite3_column_blob(S, Col);
      return std::string(static_cast<const char*>(B), static_cast<size_t>(sqlite3_column_bytes(S, Col)));
    }
    default:
      // SQLITE_NULL becomes the empty variant, which every conversion passes through as null.
      return TFieldData();
  }
}

std::string RealText(double V) {
  char Buf[64];
  sqlite3_snprintf(sizeof Buf, Buf, "%!.15g", V);
  return Buf;
}

// Trims the text, accepts one leading '+' (which from_chars rejects) and requires the whole text
// to parse. " +42 " gives 42; "42x", "" and out-of-range numbers fail.
bool TextToInt(const std::string& S, int64_t& V) {
  std::string T = Trim(S);
  const char* B = T.data();
  const char* E = B + T.size();
  if (B != E && *B == '+') ++B;
  auto R = std::from_chars(B, E, V);
  return B != E && R.ec == std::errc() && R.ptr == E;
}

// The same rules as TextToInt, and infinities and NaN are refused as well. "1e400" fails because
// from_chars reports it out of range.
bool TextToDouble(const std::string& S, double& V) {
  std::string T = Trim(S);
  const char* B = T.data();
  const char* E = B + T.size();
  if (B != E && *B == '+') ++B;
  auto R = std::from_chars(B, E, V);
  return B != E && R.ec == std::errc() && R.ptr == E && std::isfinite(V);
}

// Formats a non-null value for error messages, quoting text. ConvertRaw handles nulls before it
// can reach this.
std::string Shown(const TFieldData& V) {
  if (auto S = std::get_if<std::string>(&V)) return "'" + *S + "'";
  if (auto I = std::get_if<int64_t>(&V)) return IntToStr(*I);
  return RealText(std::get<double>(V));
}

bool IsStringType(TFieldType T) { return T == ftString || T == ftFixedChar || T == ftWideString; }
bool IsDateType(TFieldType T) { return T == ftDate || T == ftTime || T == ftDateTime; }

/// Converts a value as read from SQLite to the stored form of a field type, in
/// place; answers "" or the reason it cannot be read.
std::string ConvertRaw(TFieldData& V, TFieldType T) {
  // A null stays null for every field type.
  if (std::holds_alternative<std::monostate>(V)) return "";
  // String fields accept every value; numbers are turned into their text.
  if (IsStringType(T)) {
    if (auto I = std::get_if<int64_t>(&V)) V = IntToStr(*I);
    else if (auto D = std::get_if<double>(&V)) V = RealText(*D);
    return "";
  }
  switch (T) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint: {
      if (std::holds_alternative<int64_t>(V)) return "";
      int64_t I;
      if (auto D = std::get_if<double>(&V)) {
        // Only whole doubles below 9.2e18 in magnitude convert, which keeps the cast within
        // int64_t: 3.0 gives 3, while 3.5 and 1e19 fail.
        if (*D == std::trunc(*D) && std::fabs(*D) < 9.2e18) {
          V = static_cast<int64_t>(*D);
          return "";
        }
      } else if (TextToInt(std::get<std::string>(V), I)) {
        V = I;
        return "";
      }
      return Shown(V) + " is not a valid integer value";
    }
    case ftFloat:
    case ftCurrency: {
      if (auto I = std::get_if<int64_t>(&V)) V = static_cast<double>(*I);
      if (std::holds_alternative<double>(V)) return "";
      double D;
      if (!TextToDouble(std::get<std::string>(V), D)) return Shown(V) + " is not a valid floating point value";
      V = D;
      return "";
    }
    case ftBCD: {
      double D = 0;
      if (auto I = std::get_if<int64_t>(&V)) D = static_cast<double>(*I);
      else if (auto F = std::get_if<double>(&V)) D = *F;
      else if (!TextToDouble(std::get<std::string>(V), D)) return Shown(V) + " is not a valid floating point value";
      try {
        // A BCD field stores the currency's raw integer. A throw from FromExtended is reported as
        // out of range.
        V = Currency::FromExtended(D).Raw;
      } catch (const Exception&) {
        return Shown(V) + " is out of the range of a currency value";
      }
      return "";
    }
    case ftBoolean: {
      if (auto I = std::get_if<int64_t>(&V)) {
        // Any nonzero number counts as true and is stored as 1.
        V = int64_t{*I != 0};
        return "";
      }
      if (auto D = std::get_if<double>(&V)) {
        V = int64_t{*D != 0};
        return "";
      }
      const std::string S = LowerCase(Trim(std::get<std::string>(V)));
      if (S == "true" || S == "t" || S == "yes" || S == "y" || S == "1") V = int64_t{1};
      else if (S == "false" || S == "f" || S == "no" || S == "n" || S == "0") V = int64_t{0};
      else return Shown(V) + " is not a valid boolean value";
      return "";
    }
    case ftDate:
    case ftTime:
    case ftDateTime: {
      TDateTime D;
      TFieldType K;
      auto S = std::get_if<std::string>(&V);
      // Only text is parsed. K tells which kind of ISO text was found, so a time field refuses a
      // bare date and date or datetime fields refuse a bare time; a datetime field accepts a bare
      // date.
      if (!S || !TryISOToDateTime(Trim(*S), D, K) || (T == ftTime && K == ftDate) || (T != ftTime && K == ftTime))
        return Shown(V) + " is not a valid " + (T == ftDate ? "date" : T == ftTime ? "time" : "date and time");
      if (T == ftDate) D = std::trunc(D);
      // A time keeps only the day fraction, made positive: -1.25 gives 0.25.
      if (T == ftTime) D = std::fabs(D - std::trunc(D));
      V = D;
      return "";
    }
    default:
      return "the field type is not supported";
  }
}

/// The narrowest field type that holds every value of a column without a declared type.
TFieldType InferType(const std::vector<const TFieldData*>& Values) {
  bool AnyInt = false, AnyReal = false, AnyText = false;
  for (const TFieldData* V : Values) {
    if (std::holds_alternative<int64_t>(*V)) AnyInt = true;
    else if (std::holds_alternative<double>(*V)) AnyReal = true;
    else if (std::holds_alternative<std::string>(*V)) AnyText = true;
  }
  if (AnyText || (!AnyInt && !AnyReal)) return ftString;
  if (AnyReal) return ftFloat;
  return ftInteger;  // widened below when a value needs it
}

// A BCD field's raw integer is bound as its double. A double in a date, time or datetime field is
// bound as ISO text, the form ConvertRaw parses back. SQLITE_TRANSIENT makes SQLite copy the text
// before the local string is destroyed.
void BindValue(sqlite3* DB, sqlite3_stmt* S, int Index, const TFieldData& V, TFieldType T) {
  int Rc = SQLITE_OK;
  if (std::holds_alternative<std::monostate>(V)) {
    Rc = sqlite3_bind_null(S, Index);
  } else if (auto I = std::get_if<int64_t>(&V)) {
    Rc = T == ftBCD ? sqlite3_bind_double(S, Index, Currency::FromRaw(*I).ToDouble())
                    : sqlite3_bind_int64(S, Index, *I);
  } else if (auto D = std::get_if<double>(&V)) {
    if (IsDateType(T)) {
      std::string Text = DateTimeToISO(*D, T);
      Rc = sqlite3_bind_text(S, Index, Text.c_str(), static_cast<int>(Text.size()), SQLITE_TRANSIENT);
    } else {
      Rc = sqlite3_bind_double(S, Index, *D);
    }
  } else {
    const std::string& Text = std::get<std::string>(V);
    Rc = sqlite3_bind_text(S, Index, Text.c_str(), static_cast<int>(Text.size()), SQLITE_TRANSIENT);
  }
  if (Rc != SQLITE_OK) Fail(DB);
}

}  // namespace

TSQLiteDataSet::TSQLiteDataSet(TComponent* AOwner) : TDataSet(AOwner) {}

// InternalClose keeps the connection while a transaction is open; Disconnect here closes it
// regardless.
TSQLiteDataSet::~TSQLiteDataSet() {
  Destroying();
  Close();
  CloseStream();
  Disconnect();
}

void TSQLiteDataSet::SetDatabaseName(const std::string& Value) {
  if (Value == FDatabaseName) return;
  CheckInactive();
  // A new name disconnects, which would end the open transaction, so the change is refused
  // instead.
  if (FDB && sqlite3_get_autocommit(FDB) == 0)
    DatabaseError("A transaction is open on \"" + FDatabaseName + "\"; commit or roll it back first");
  Disconnect();
  FDatabaseName = Value;
}

void TSQLiteDataSet::SetTableName(const std::string& Value) {
  if (Value == FTableName) return;
  CheckInactive();
  FTableName = Value;
  // A table name and a query exclude each other: setting one to a non-empty value clears the
  // other.
  if (!Value.empty()) FSQL.clear();
}

void TSQLiteDataSet::SetSQL(const std::string& Value) {
  if (Value == FSQL) return;
  CheckInactive();
  FSQL = Value;
  if (!Value.empty()) FTableName.clear();
}

void TSQLiteDataSet::Connect() {
  if (FDB) return;
  if (FDatabaseName.empty()) DatabaseError("No database name given");
  // ":memory:" and "file:" URIs skip the existence check, which applies only to plain paths.
  const bool Special = FDatabaseName == ":memory:" || FDatabaseName.rfind("file:", 0) == 0;
  std::error_code Ec;
  if (!Special && !FCreateIfMissing && !std::filesystem::exists(FDatabaseName, Ec))
    DatabaseError("Database file \"" + FDatabaseName + "\" does not exist");
  const int Flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | (FCreateIfMissing ? SQLITE_OPEN_CREATE : 0);
  sqlite3* DB = nullptr;
  // sqlite3_open_v2 can return a handle even on failure, and that handle must still be closed. A
  // null handle means allocation failed.
  if (sqlite3_open_v2(FDatabaseName.c_str(), &DB, Flags, nullptr) != SQLITE_OK) {
    std::string Msg = DB ? sqlite3_errmsg(DB) : "out of memory";
    sqlite3_close(DB);
    DatabaseError("Cannot open database \"" + FDatabaseName + "\": " + Msg);
  }
  sqlite3_busy_timeout(DB, FBusyTimeout);
  // Foreign key enforcement is a per-connection setting, so it is enabled on every new connection.
  // Its result is not checked.
  sqlite3_exec(DB, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
  FDB = DB;
}

void TSQLiteDataSet::SetBusyTimeout(int Milliseconds) {
  if (Milliseconds < 0) DatabaseError("The busy timeout cannot be negative");
  FBusyTimeout = Milliseconds;
  // Also applies the timeout to the connection that is already open.
  if (FDB) sqlite3_busy_timeout(FDB, Milliseconds);
}

void TSQLiteDataSet::Disconnect() {
  // The streaming statement is finalized before the connection is closed.
  CloseStream();
  if (!FDB) return;
  sqlite3_close_v2(FDB);
  FDB = nullptr;
}

void TSQLiteDataSet::ExecSQL(const std::string& SQL) {
  Connect();
  char* Err = nullptr;
  // sqlite3_exec runs every statement in SQL. A BEGIN left uncommitted keeps the connection across
  // Close.
  if (sqlite3_exec(FDB, SQL.c_str(), nullptr, nullptr, &Err) != SQLITE_OK) {
    std::string Msg = Err ? Err : sqlite3_errmsg(FDB);
    sqlite3_free(Err);
    DatabaseError(Msg);
  }
}

void TSQLiteDataSet::CheckSource() const {
  if (FTableName.empty() && FSQL.empty()) DatabaseError("No table name or SQL query given");
}

std::string TSQLiteDataSet::QuotedTable() const { return QuoteIdent(FTableName); }

// Finds the name case-insensitively in the main and temp schemas, learning whether it is a table
// or a view. It then reads the columns, chooses the row id name, and probes whether the row id can
// be selected. The result rebuilds the field definitions and FColumns, the quoted column names in
// the same order.
void TSQLiteDataSet::ReadTableDefs() {
  std::string Kind;
  {
    TStmt Find(FDB,
               "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE "
               "UNION ALL SELECT type, name FROM sqlite_temp_master WHERE type IN ('table', 'view') AND name = ?1 "
               "COLLATE NOCASE");
    // The single parameter ?1 serves both halves of the UNION.
    sqlite3_bind_text(Find.S, 1, FTableName.c_str(), static_cast<int>(FTableName.size()), SQLITE_TRANSIENT);
    if (!Find.Step()) DatabaseError("Table '" + FTableName + "' not found");
    Kind = reinterpret_cast<const char*>(sqlite3_column_text(Find.S, 0));
  }
  struct TCol {
    std::string Name, Type;
    bool NotNull, HasDefault, Generated;
    int Pk;
  };
  std::vector<TCol> Cols;
  {
    TStmt Info(FDB, "PRAGMA table_xinfo(" + QuotedTable() + ")");
    while (Info.Step()) {
      const int Hidden = sqlite3_column_int(Info.S, 6);
      if (Hidden == 1) continue;  // a virtual table's hidden column
      auto Text = [&](int C) {
        auto* P = sqlite3_column_text(Info.S, C);
        return P ? std::string(reinterpret_cast<const char*>(P)) : std::string();
      };
      // The table_xinfo columns are cid, name, type, notnull, dflt_value, pk and hidden. A hidden
      // value of 2 or more marks a generated column.
      Cols.push_back({Text(1), Text(2), sqlite3_column_int(Info.S, 3) != 0,
                      sqlite3_column_type(Info.S, 4) != SQLITE_NULL, Hidden >= 2, sqlite3_column_int(Info.S, 5)});
    }
  }
  int PkCount = 0;
  for (const TCol& C : Cols) PkCount += C.Pk > 0;

  // Rows are written back by their row id. A declared column named like one of
  // the row id's names hides it under that name, so the first name no column
  // takes is used; a table whose columns take all three is opened read-only.
  bool HasRowId = false;
  FRowIdName.clear();
  for (const char* Name : {"rowid", "_rowid_", "oid"}) {
    bool Taken = false;
    for (const TCol& C : Cols) Taken = Taken || SameText(C.Name, Name);
    if (Taken) continue;
    FRowIdName = Name;
    break;
  }
  // For a view, or a table the probe cannot select a row id from, prepare fails and the dataset
  // opens read-only.
  if (Kind == "table" && !FRowIdName.empty()) {
    sqlite3_stmt* Probe = nullptr;
    std::string SQL = "SELECT " + FRowIdName + " FROM " + QuotedTable() + " LIMIT 0";
    HasRowId = sqlite3_prepare_v2(FDB, SQL.c_str(), -1, &Probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(Probe);
  }
  FWritable = HasRowId;

  TFieldDefs* Defs = GetFieldDefs();
  Defs->Clear();
  FColumns.clear();
  for (const TCol& C : Cols) {
    TColumnType T = MapDeclType(C.Type);
    // Only a sole primary key declared exactly INTEGER aliases the row id, and it becomes
    // ftAutoInc. A column declared INT PRIMARY KEY keeps its mapped type.
    const bool RowIdAlias = HasRowId && PkCount == 1 && C.Pk == 1 && UpperCase(Trim(C.Type)) == "INTEGER";
    if (RowIdAlias) T.Type = ftAutoInc;
    // A field is required only when it is NOT NULL, has no default, is not the row id alias and is
    // not generated.
    TFieldDef* D = Defs->Add(C.Name, T.Type, T.Size, C.NotNull && !C.HasDefault && !RowIdAlias && !C.Generated);
    D->SetReadOnly(T.ReadOnly || C.Generated);
    FColumns.push_back(QuoteIdent(C.Name));
  }
}

// Builds the field definitions without reading rows. A query is only prepared here, never stepped.
void TSQLiteDataSet::InternalInitFieldDefs() {
  if (FTableName.empty() && FSQL.empty()) return;
  Connect();
  if (!IsQuery()) {
    ReadTableDefs();
    return;
  }
  TStmt St(FDB, FSQL);
  GetFieldDefs()->Clear();
  for (int C = 0; C < sqlite3_column_count(St.S); ++C) {
    std::string Name = sqlite3_column_name(St.S, C);
    // Duplicate result names get numbered suffixes: a second "id" becomes "id_1", and a third
    // "id_2".
    for (int N = 1; GetFieldDefs()->IndexOf(Name) >= 0; ++N) Name = std::string(sqlite3_column_name(St.S, C)).append("_").append(IntToStr(N));
    const char* Decl = sqlite3_column_decltype(St.S, C);
    GetFieldDefs()->Add(Name, MapDeclType(Decl ? Decl : "").Type);
  }
}

void TSQLiteDataSet::InternalOpen() {
  CheckSource();
  Connect();
  TFieldDefs* Defs = GetFieldDefs();
  std::string SQL;
  if (IsQuery()) {
    FWritable = false;
    SQL = FSQL;
  } else {
    // The table definitions are read again at every open, so changes to the schema since the last
    // open are picked up.
    ReadTableDefs();
    std::string Cols;
    for (const std::string& C : FColumns) Cols += (Cols.empty() ? "" : ", ") + C;
    if (Cols.empty()) DatabaseError("Table '" + FTableName + "' has no columns");
    // The row id leads the select list and orders the rows. The value columns therefore start at
    // index 1, which Offset records.
    SQL = FWritable ? "SELECT " + FRowIdName + ", " + Cols + " FROM " + QuotedTable() + " ORDER BY " + FRowIdName
                    : "SELECT " + Cols + " FROM " + QuotedTable();
  }

  TStmt St(FDB, SQL);
  const int Offset = !IsQuery() && FWritable ? 1 : 0;
  if (IsQuery()) {
    // Anything but whitespace or semicolons after the first statement is refused.
    for (const char* P = St.Rest(); P && *P; ++P)
      if (*P != ' ' && *P != ';' && *P != '\n' && *P != '\r' && *P != '\t')
        DatabaseError("A query dataset opens one statement only");
    if (!sqlite3_stmt_readonly(St.S)) DatabaseError("A query dataset only reads; change data with ExecSQL");
    if (sqlite3_column_count(St.S) == 0) DatabaseError("The query returns no columns");
    Defs->Clear();
    FColumns.clear();
    for (int C = 0; C < sqlite3_column_count(St.S); ++C) {
      std::string Name = sqlite3_column_name(St.S, C);
      for (int N = 1; Defs->IndexOf(Name) >= 0; ++N) Name = std::string(sqlite3_column_name(St.S, C)).append("_").append(IntToStr(N));
      const char* Decl = sqlite3_column_decltype(St.S, C);
      TColumnType T = MapDeclType(Decl ? Decl : "");
      Defs->Add(Name, T.Type, T.Size);
      FColumns.push_back(QuoteIdent(Name));
    }
  }

  // The statement passes to OpenStream, and TStmt no longer finalizes it.
  if (GetUniDirectional()) {
    OpenStream(St.Release(), SQL, Offset);
    return;
  }

  // Each value is brought to its field's type as it is read; a column without
  // a declared type is read as SQLite holds it, its type inferred from all its
  // values, and then converted. The error reported is the first of the first
  // column that has one, whichever order the values came in.
  const int N = Defs->Count();
  std::vector<TFieldType> Types(static_cast<size_t>(N));
  for (int C = 0; C < N; ++C) Types[static_cast<size_t>(C)] = Defs->Items(C)->GetDataType();
  // -1 means the column has no failed value yet.
  std::vector<int> FirstBad(static_cast<size_t>(N), -1);
  std::vector<std::string> Why(static_cast<size_t>(N));
  int64_t Seq = 0;
  while (St.Step()) {
    // A table supplies its row id; a query numbers its rows 1, 2, 3, and so on.
    const int64_t Id = Offset ? sqlite3_column_int64(St.S, 0) : ++Seq;
    const int Row = AddRow(Id);
    for (int C = 0; C < N; ++C) {
      const auto I = static_cast<size_t>(C);
      TFieldData V = RawValue(St.S, C + Offset);
      // Only the first failure of a column is recorded. The value is stored either way, and the
      // error raised below ends the open.
      if (Types[I] != ftUnknown && FirstBad[I] < 0) {
        if (std::string W = ConvertRaw(V, Types[I]); !W.empty()) {
          FirstBad[I] = Row;
          Why[I] = std::move(W);
        }
      }
      SetRowValue(Row, C, std::move(V));
    }
  }

  const int Rows = RowCount();
  for (int C = 0; C < N; ++C) {
    const auto I = static_cast<size_t>(C);
    TFieldDef* D = Defs->Items(C);
    // An untyped column's values are copied, its type is inferred from all of them, and they are
    // then converted in row order, stopping at the first failure.
    if (D->GetDataType() == ftUnknown) {
      std::vector<TFieldData> Values;
      Values.reserve(static_cast<size_t>(Rows));
      for (int R = 0; R < Rows; ++R) Values.push_back(RowValue(R, C));
      std::vector<const TFieldData*> Refs;
      Refs.reserve(Values.size());
      for (const TFieldData& V : Values) Refs.push_back(&V);
      D->SetDataType(InferType(Refs));
      for (int R = 0; R < Rows && FirstBad[I] < 0; ++R) {
        TFieldData& V = Values[static_cast<size_t>(R)];
        if (std::string W = ConvertRaw(V, D->GetDataType()); !W.empty()) {
          FirstBad[I] = R;
          Why[I] = std::move(W);
        } else {
          SetRowValue(R, C, std::move(V));
        }
      }
    }
    // The message names the row's row id for a table and its sequence number for a query.
    if (FirstBad[I] >= 0)
      DatabaseError("Column '" + D->GetName() + "', " + (Offset ? "row id " : "row ") + IntToStr(RowId(FirstBad[I])) +
                    ": " + Why[I]);
    // An integer column holding wider values than its type opens as the next wider type.
    if (D->GetDataType() == ftSmallint || D->GetDataType() == ftInteger) {
      // Lo and Hi start at 0, so the range always includes 0. A SMALLINT column holding 40000
      // opens as ftInteger; an INTEGER column holding 3000000000 opens as ftLargeint.
      int64_t Lo = 0, Hi = 0;
      for (int R = 0; R < Rows; ++R) {
        const TFieldData V = RowValue(R, C);
        if (auto P = std::get_if<int64_t>(&V)) {
          Lo = std::min(Lo, *P);
          Hi = std::max(Hi, *P);
        }
      }
      if (Lo < INT32_MIN || Hi > INT32_MAX) D->SetDataType(ftLargeint);
      else if (D->GetDataType() == ftSmallint && (Lo < INT16_MIN || Hi > INT16_MAX)) D->SetDataType(ftInteger);
    }
  }
}

void TSQLiteDataSet::OpenStream(sqlite3_stmt* Stmt, const std::string& SQL, int Offset) {
  // Kept at once, so that closing after a failure below finalizes it.
  FStream = Stmt;
  FStreamSQL = SQL;
  FStreamOffset = Offset;
  FStreamSeq = 0;
  FStreamCount = -1;
  FStreamDone = false;
  TFieldDefs* Defs = GetFieldDefs();
  const int N = Defs->Count();
  // A column without a declared type takes the type its values share, and an
  // integer column holding wider values the next wider type, as when every
  // row is read: one pass over the rows learns them before reading starts.
  bool NeedsPass = false;
  for (int C = 0; C < N; ++C) {
    const TFieldType T = Defs->Items(C)->GetDataType();
    NeedsPass = NeedsPass || T == ftUnknown || T == ftSmallint || T == ftInteger;
  }
  if (NeedsPass) {
    struct TSeen {
      bool Int = false, Real = false, Text = false;
      int64_t Lo = 0, Hi = 0;
    };
    std::vector<TSeen> Seen(static_cast<size_t>(N));
    // The pre-pass steps the whole query once, so the statement runs twice in all.
    for (int Rc; (Rc = sqlite3_step(FStream)) != SQLITE_DONE;) {
      if (Rc != SQLITE_ROW) Fail(FDB);
      for (int C = 0; C < N; ++C) {
        const TFieldType T = Defs->Items(C)->GetDataType();
        if (T != ftUnknown && T != ftSmallint && T != ftInteger) continue;
        TSeen& S = Seen[static_cast<size_t>(C)];
        TFieldData V = RawValue(FStream, C + Offset);
        // Values that fail conversion are left out of the pass and reported when their row is
        // fetched.
        if (T != ftUnknown && !ConvertRaw(V, T).empty()) continue;  // reported when the row is read
        if (auto I = std::get_if<int64_t>(&V)) {
          S.Int = true;
          S.Lo = std::min(S.Lo, *I);
          S.Hi = std::max(S.Hi, *I);
        } else if (std::holds_alternative<double>(V)) {
          S.Real = true;
        } else if (std::holds_alternative<std::string>(V)) {
          S.Text = true;
        }
      }
    }
    // Rewinds the statement so that fetching starts again at the first row.
    sqlite3_reset(FStream);
    for (int C = 0; C < N; ++C) {
      TFieldDef* D = Defs->Items(C);
      const TSeen& S = Seen[static_cast<size_t>(C)];
      if (D->GetDataType() == ftUnknown)
        D->SetDataType(S.Text || (!S.Int && !S.Real) ? ftString : S.Real ? ftFloat : ftInteger);
      if (D->GetDataType() == ftSmallint || D->GetDataType() == ftInteger) {
        if (S.Lo < INT32_MIN || S.Hi > INT32_MAX) D->SetDataType(ftLargeint);
        else if (D->GetDataType() == ftSmallint && (S.Lo < INT16_MIN || S.Hi > INT16_MAX)) D->SetDataType(ftInteger);
      }
    }
  }
  FStreamTypes.clear();
  // Snapshot of the final types, which InternalFetchNext converts each row to.
  for (int C = 0; C < N; ++C) FStreamTypes.push_back(Defs->Items(C)->GetDataType());
}

bool TSQLiteDataSet::InternalFetchNext() {
  if (!FStream) return false;
  // The statement has moved past a row that could not be read: stepping on
  // would skip it without a word.
  if (!FStreamError.empty()) DatabaseError(FStreamError);
  if (FStreamDone) return false;
  const int Rc = sqlite3_step(FStream);
  if (Rc == SQLITE_DONE) {
    // Reset at once: the read lock ends with the last row, and a further step
    // would start the query again.
    sqlite3_reset(FStream);
    FStreamDone = true;
    return false;
  }
  if (Rc != SQLITE_ROW) Fail(FDB);
  // Ids come from column 0 for a table, or count up from 1 for a query.
  const int64_t Id = FStreamOffset ? sqlite3_column_int64(FStream, 0) : ++FStreamSeq;
  // The whole row is converted before it is stored: a value that does not fit
  // its field leaves the records as they were.
  FStreamRow.resize(FStreamTypes.size());
  for (size_t C = 0; C < FStreamTypes.size(); ++C) {
    TFieldData& V = FStreamRow[C];
    V = RawValue(FStream, static_cast<int>(C) + FStreamOffset);
    if (std::string Why = ConvertRaw(V, FStreamTypes[C]); !Why.empty()) {
      FStreamError = "Column '" + GetFieldDefs()->Items(static_cast<int>(C))->GetName() + "', " +
                     (FStreamOffset ? "row id " : "row ") + IntToStr(Id) + ": " + Why;
      DatabaseError(FStreamError);
    }
  }
  const int Row = AddRow(Id);
  for (size_t C = 0; C < FStreamRow.size(); ++C) SetRowValue(Row, static_cast<int>(C), std::move(FStreamRow[C]));
  return true;
}

// Clearing the error lets a failed stream be read again from the start.
void TSQLiteDataSet::InternalRewind() {
  if (FStream) sqlite3_reset(FStream);
  FStreamError.clear();
  FStreamDone = false;
  FStreamSeq = 0;
}

// A cached count answers at once, and with no connection the answer is 0. Otherwise the query is
// wrapped in count(*), with trailing semicolons and whitespace stripped so that the subquery
// parses. The result is cached until CloseStream.
int TSQLiteDataSet::InternalRecordCount() const {
  if (FStreamCount >= 0 || !FDB) return std::max(FStreamCount, 0);
  std::string Inner = FStreamSQL;
  while (!Inner.empty() && (Inner.back() == ';' || std::isspace(static_cast<unsigned char>(Inner.back()))))
    Inner.pop_back();
  TStmt Count(FDB, "SELECT count(*) FROM (" + Inner + ")");
  FStreamCount = Count.Step() ? static_cast<int>(sqlite3_column_int64(Count.S, 0)) : 0;
  return FStreamCount;
}

// Resets every piece of streaming state except the SQL text, offset and sequence, which OpenStream
// sets again.
void TSQLiteDataSet::CloseStream() {
  if (FStream) sqlite3_finalize(FStream);
  FStream = nullptr;
  FStreamTypes.clear();
  FStreamError.clear();
  FStreamCount = -1;
}

void TSQLiteDataSet::InternalClose() {
  CloseStream();
  // A transaction the application opened with ExecSQL stays open, with its
  // connection, until the application commits or rolls it back: closing the
  // connection would roll it back without a word.
  if (FDB && sqlite3_get_autocommit(FDB) == 0) return;
  Disconnect();
}

// Works both alone, where the savepoint starts the transaction and releasing it commits, and
// nested inside a transaction opened with ExecSQL. Outermost is recorded before the savepoint
// changes the autocommit state.
void TSQLiteDataSet::WriteInSavepoint(const std::function<void()>& Write) {
  Connect();
  const bool Outermost = sqlite3_get_autocommit(FDB) != 0;
  if (!Run(FDB, "SAVEPOINT zymqix_write")) Fail(FDB);
  try {
    Write();
    // Releasing the outermost savepoint is the commit: it fails while another
    // connection still reads the file and the busy timeout runs out.
    if (!Run(FDB, "RELEASE zymqix_write")) Fail(FDB);
  } catch (const Exception& E) {
    // If the write cannot be undone inside the application's transaction, the reason is appended
    // to the original message. Otherwise the original exception is rethrown unchanged.
    if (std::string Left = AbandonSavepoint(Outermost); !Left.empty()) DatabaseError(E.Message() + "; " + Left);
    throw;
  } catch (...) {
    AbandonSavepoint(Outermost);
    throw;
  }
}

std::string TSQLiteDataSet::AbandonSavepoint(bool Outermost) {
  // SQLite ends the whole transaction itself after some errors (a full disk, I/O).
  if (sqlite3_get_autocommit(FDB) != 0) return "";
  if (Outermost) {
    // The transaction is the savepoint's own: end it whole. Rolling back to the
    // savepoint and releasing it would be a commit again, which fails for the
    // same reason the first one did and leaves the transaction open for a
    // later write to join and for closing to roll back. Closing the connection
    // rolls back when even this fails.
    if (!Run(FDB, "ROLLBACK")) Disconnect();
    return "";
  }
  // Inside an outer transaction, only this write's changes are undone, and the savepoint is
  // removed.
  if (Run(FDB, "ROLLBACK TO zymqix_write") && Run(FDB, "RELEASE zymqix_write")) return "";
  return "the write could not be undone inside the open transaction: " + ErrorText(FDB);
}

// Replaces Values with the row as stored, after defaults, triggers and type affinity, converted to
// the field types. Values must already hold one entry per field, in FColumns order.
void TSQLiteDataSet::ReadRowBack(int64_t Id, std::vector<TFieldData>& Values) {
  std::string Cols;
  for (const std::string& C : FColumns) Cols += (Cols.empty() ? "" : ", ") + C;
  TStmt St(FDB, "SELECT " + Cols + " FROM " + QuotedTable() + " WHERE " + FRowIdName + " = ?");
  sqlite3_bind_int64(St.S, 1, Id);
  if (!St.Step()) DatabaseError("Record not found");
  TFieldDefs* Defs = GetFieldDefs();
  for (int C = 0; C < Defs->Count(); ++C) {
    TFieldData V = RawValue(St.S, C);
    std::string Why = ConvertRaw(V, Defs->Items(C)->GetDataType());
    if (!Why.empty()) DatabaseError("Column '" + Defs->Items(C)->GetName() + "': " + Why);
    Values[static_cast<size_t>(C)] = std::move(V);
  }
}

void TSQLiteDataSet::InternalPost(TPostKind Kind, std::vector<TFieldData>& Values, const std::vector<bool>& Changed,
                                  int64_t& RowId) {
  assert(FWritable && "only a writable table dataset posts");
  // The whole write, including the read-back, is committed or undone as one unit.
  WriteInSavepoint([&] { WriteRow(Kind, Values, Changed, RowId); });
}

void TSQLiteDataSet::WriteRow(TPostKind Kind, std::vector<TFieldData>& Values, const std::vector<bool>& Changed,
                              int64_t& RowId) {
  TFieldDefs* Defs = GetFieldDefs();
  std::vector<int> Cols;
  for (int C = 0; C < Defs->Count(); ++C) {
    const auto I = static_cast<size_t>(C);
    // A field is skipped when either the field or its definition is read-only.
    if (GetField(C)->GetReadOnly() || Defs->Items(C)->GetReadOnly()) continue;
    // An update writes what the edit changed; an insert leaves the nulls nobody
    // wrote to the column defaults, but a value the user cleared is written as null.
    if (Kind == TPostKind::pkUpdate ? Changed[I] : Changed[I] || !std::holds_alternative<std::monostate>(Values[I]))
      Cols.push_back(C);
  }
  if (Kind == TPostKind::pkUpdate) {
    // Nothing changed means no statement is run and no read-back happens.
    if (Cols.empty()) return;
    std::string Set;
    for (int C : Cols) Set += (Set.empty() ? "" : ", ") + FColumns[static_cast<size_t>(C)] + " = ?";
    TStmt St(FDB, "UPDATE " + QuotedTable() + " SET " + Set + " WHERE " + FRowIdName + " = ?");
    int P = 1;
    for (int C : Cols) BindValue(FDB, St.S, P++, Values[static_cast<size_t>(C)], Defs->Items(C)->GetDataType());
    sqlite3_bind_int64(St.S, P, RowId);
    St.Step();
    // No changed row means no row has that row id.
    if (sqlite3_changes(FDB) == 0) DatabaseError("Record not found");
    // A new value of the row id's alias moves the row.
    for (int C : Cols)
      if (Defs->Items(C)->GetDataType() == ftAutoInc)
        if (auto I = std::get_if<int64_t>(&Values[static_cast<size_t>(C)])) RowId = *I;
  } else {
    std::string Names, Marks;
    for (int C : Cols) {
      Names += (Names.empty() ? "" : ", ") + FColumns[static_cast<size_t>(C)];
      Marks += Marks.empty() ? "?" : ", ?";
    }
    // An insert with no listed columns uses DEFAULT VALUES, so every column takes its default.
    TStmt St(FDB, Cols.empty() ? "INSERT INTO " + QuotedTable() + " DEFAULT VALUES"
                               : "INSERT INTO " + QuotedTable() + " (" + Names + ") VALUES (" + Marks + ")");
    int P = 1;
    for (int C : Cols) BindValue(FDB, St.S, P++, Values[static_cast<size_t>(C)], Defs->Items(C)->GetDataType());
    St.Step();
    // The new row's id, which ReadRowBack and the dataset's record use.
    RowId = sqlite3_last_insert_rowid(FDB);
  }
  ReadRowBack(RowId, Values);
}

void TSQLiteDataSet::InternalDelete(int64_t Id) {
  assert(FWritable && "only a writable table dataset deletes");
  // Runs inside a savepoint, like posts, so a failure undoes the delete.
  WriteInSavepoint([&] {
    TStmt St(FDB, "DELETE FROM " + QuotedTable() + " WHERE " + FRowIdName + " = ?");
    sqlite3_bind_int64(St.S, 1, Id);
    St.Step();
  });
}

}  // namespace vcl
