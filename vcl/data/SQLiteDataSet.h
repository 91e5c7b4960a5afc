// A dataset over a SQLite table or query.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vcl/data/DB.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vcl {

/// Opens a table (SetTableName) or a query (SetSQL) of a SQLite database file
/// (SetDatabaseName) and reads its rows into memory.
///
/// Column types map to field types by their declared type: INTEGER (and INT,
/// MEDIUMINT) ftInteger, SMALLINT/TINYINT/INT2 ftSmallint, BIGINT/INT8
/// ftLargeint (an integer column holding values outside its field type's range
/// opens as the next wider type), INTEGER PRIMARY KEY ftAutoInc, REAL/FLOAT/
/// DOUBLE ftFloat, NUMERIC/DECIMAL ftBCD (ftFloat with more than four
/// decimals), CURRENCY/MONEY ftCurrency, BOOLEAN ftBoolean, DATE ftDate, TIME
/// ftTime, DATETIME/TIMESTAMP ftDateTime (dates and times are stored as ISO 8601
/// text), VARCHAR(n)/TEXT ftString with Size n (0 = no limit), CHAR(n)
/// ftFixedChar, NCHAR/NVARCHAR ftWideString; BLOB columns open as read-only
/// strings; a column without a known type takes the type its values share.
/// NOT NULL without a default makes the field Required.
///
/// A table dataset writes each post, insert and delete to the database by row
/// id, inside a transaction: only the fields written during the edit are
/// updated, an insert leaves null fields nobody wrote to the column defaults, and the stored
/// row is read back (defaults, generated keys, type affinity). When SQLite
/// refuses, the transaction is rolled back, EDatabaseError carries SQLite's
/// message, and the dataset stays in its edit state with every value kept.
/// A write that cannot commit (another connection reads the file past the busy
/// timeout) raises the same way and ends the transaction it started, so a retry
/// commits or raises again; inside a transaction the application opened, a
/// write joins it and a refused one is undone without ending it.
/// A query dataset, a view and a table without row ids are read-only.
class TSQLiteDataSet : public TDataSet {
public:
  VCL_CLASS(TSQLiteDataSet)
  explicit TSQLiteDataSet(TComponent* AOwner);
  ~TSQLiteDataSet() override;

  /// The database file; changing it closes the connection. Raises on an open dataset.
  const std::string& GetDatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const std::string& Value);
  /// Setting a table clears the query and the other way round. Raise on an open dataset.
  const std::string& GetTableName() const { return FTableName; }
  void SetTableName(const std::string& Value);
  const std::string& GetSQL() const { return FSQL; }
  void SetSQL(const std::string& Value);
  /// Create the database file when it does not exist (default False: a missing file is an error).
  bool GetCreateIfMissing() const { return FCreateIfMissing; }
  void SetCreateIfMissing(bool Value) { FCreateIfMissing = Value; }
  bool IsQuery() const { return !FSQL.empty(); }
  /// How long a write waits, in milliseconds, for other connections to release
  /// the database file before it raises "database is locked"; 0 does not wait.
  /// Takes effect on an open connection at once. Raises when negative.
  static constexpr int DefaultBusyTimeout = 2000;
  int GetBusyTimeout() const { return FBusyTimeout; }
  void SetBusyTimeout(int Milliseconds);

  /// Runs statements that return no rows (schema, bulk changes) on the dataset's
  /// database; raises EDatabaseError with SQLite's message.
  void ExecSQL(const std::string& SQL);
  /// Reads the rows as the cursor reaches them instead of all at open, keeping
  /// none behind (a statistics walk over a large table then costs about what
  /// SQLite's own query costs). The dataset is read-only and moves forward
  /// only; First runs the query again, GetRecordCount counts with SQLite. As
  /// with any SQLite query under way, the file is held for reading until the
  /// cursor has read the last row: a write from another connection waits for
  /// it (up to its busy timeout). Set before opening; raises on an open dataset.
  void SetUniDirectional(bool Value) { SetUniDirectionalMode(Value); }

  /// The open connection (nullptr before the first use); for code that needs SQLite directly.
  sqlite3* GetHandle() const { return FDB; }

protected:
  void InternalOpen() override;
  void InternalClose() override;
  void InternalPost(TPostKind Kind, std::vector<TFieldData>& Values, const std::vector<bool>& Changed,
                    int64_t& RowId) override;
  void InternalDelete(int64_t RowId) override;
  void InternalInitFieldDefs() override;
  bool KindCanModify() const override { return FWritable; }
  bool InternalFetchNext() override;
  void InternalRewind() override;
  int InternalRecordCount() const override;

private:
  void Connect();
  void Disconnect();
  void CheckSource() const;
  /// Reads the declared columns of the table into FieldDefs; answers whether it has row ids.
  void ReadTableDefs();
  void ReadRowBack(int64_t RowId, std::vector<TFieldData>& Values);
  void WriteRow(TPostKind Kind, std::vector<TFieldData>& Values, const std::vector<bool>& Changed, int64_t& RowId);
  /// Runs Write inside a savepoint that is released (committed, when it is the
  /// outermost) on success; on any failure the savepoint's writes are undone and
  /// a transaction the savepoint started is ended before the error is raised.
  void WriteInSavepoint(const std::function<void()>& Write);
  /// Undoes an unreleased savepoint; answers "" or why its writes stay.
  std::string AbandonSavepoint(bool Outermost);
  std::string QuotedTable() const;
  /// Forward-only reading: takes over the prepared statement Stmt (the rows of
  /// SQL, the row id first when Offset is 1) for InternalFetchNext.
  void OpenStream(sqlite3_stmt* Stmt, const std::string& SQL, int Offset);
  void CloseStream();

  sqlite3* FDB = nullptr;
  std::string FDatabaseName, FTableName, FSQL;
  bool FCreateIfMissing = false;
  int FBusyTimeout = DefaultBusyTimeout;
  bool FWritable = false;
  std::string FRowIdName;  ///< the name under which the table's row id is read: rowid, _rowid_ or oid
  std::vector<std::string> FColumns;  ///< quoted column names, by field index

  // forward-only reading
  sqlite3_stmt* FStream = nullptr;
  std::string FStreamSQL;
  std::vector<TFieldType> FStreamTypes;
  std::vector<TFieldData> FStreamRow;
  std::string FStreamError;  ///< why the row the statement is on could not be read
  bool FStreamDone = false;  ///< the last row was read
  int FStreamOffset = 0;
  int64_t FStreamSeq = 0;
  mutable int FStreamCount = -1;
};

}  // namespace vcl
