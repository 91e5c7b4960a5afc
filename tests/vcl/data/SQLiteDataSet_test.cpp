// The SQLite dataset: opening tables and queries, column type mapping, writes
// that persist, and refused writes that lose nothing.
#include "vcl/data/SQLiteDataSet.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "DBTestUtil.h"

using namespace vcl;
using dbtest::ErrorOf;
using Strings = std::vector<std::string>;

namespace {

/// Another program on the same file: a second connection of its own.
class TOtherConnection {
public:
  explicit TOtherConnection(const std::string& Path) {
    EXPECT_EQ(sqlite3_open(Path.c_str(), &DB), SQLITE_OK);
  }
  ~TOtherConnection() { sqlite3_close(DB); }
  TOtherConnection(const TOtherConnection&) = delete;
  TOtherConnection& operator=(const TOtherConnection&) = delete;

  /// Runs SQL; answers SQLite's result code.
  int Exec(const std::string& Sql) { return sqlite3_exec(DB, Sql.c_str(), nullptr, nullptr, nullptr); }
  /// Opens a read transaction and reads, as a reader that leaves it open does:
  /// the file cannot take a commit until EndRead.
  void BeginRead(const std::string& Table) {
    // Running both statements in one call matters: a plain BEGIN takes no lock until the first
    // read, so the SELECT is what makes this connection hold a shared lock.
    ASSERT_EQ(Exec("BEGIN; SELECT count(*) FROM " + Table), SQLITE_OK) << sqlite3_errmsg(DB);
  }
  // Committing a transaction that only read releases the shared lock, so a writer waiting to
  // commit can go ahead.
  void EndRead() { ASSERT_EQ(Exec("COMMIT"), SQLITE_OK) << sqlite3_errmsg(DB); }

  sqlite3* DB = nullptr;
};

/// True once a writer on Path waits for readers to leave so it can commit: the
/// writer then holds the lock that turns away new readers.
bool AWriterWaitsToCommit(const std::string& Path) {
  // A fresh connection on each call, closed on return, so the probe never keeps a lock between
  // polls.
  TOtherConnection Probe(Path);
  // The probe's handle has no busy timeout, so a read that cannot get its shared lock answers
  // SQLITE_BUSY at once. That happens once a writer holds the lock that turns away new readers.
  return Probe.Exec("SELECT count(*) FROM sqlite_master") == SQLITE_BUSY;
}

// Used where only part of the message is fixed, such as SQLite's lock error or a path that may be
// resolved differently.
bool Contains(const std::string& S, const std::string& Part) { return S.find(Part) != std::string::npos; }

class SQLiteDataSetTest : public ::testing::Test {
protected:
  // Each test starts from a fresh path with no file yet. The missing-database test depends on
  // that, since it expects the file not to exist.
  void SetUp() override { Path = dbtest::ScratchFile(".db"); }

  /// A dataset on the scratch database (created when missing).
  TSQLiteDataSet* Make(const std::string& Table = "") {
    auto* DS = new TSQLiteDataSet(&Owner);
    DS->SetDatabaseName(Path);
    // Creation stays on, so the first Exec on a fresh path makes the file.
    DS->SetCreateIfMissing(true);
    // An empty name leaves the source unset, for callers that set SQL or only run ExecSQL.
    if (!Table.empty()) DS->SetTableName(Table);
    return DS;
  }
  void Exec(const std::string& Sql) {
    // A short-lived dataset, destroyed on return. It runs setup SQL before a test opens its own
    // dataset, and plays another user's change while one is open.
    std::unique_ptr<TSQLiteDataSet> DS(Make());
    DS->ExecSQL(Sql);
  }
  /// One value read straight from the file by a new connection.
  std::string Scalar(const std::string& Sql) {
    // A raw connection that bypasses every dataset, so the answer is what the file holds.
    sqlite3* DB = nullptr;
    EXPECT_EQ(sqlite3_open(Path.c_str(), &DB), SQLITE_OK);
    sqlite3_stmt* S = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(DB, Sql.c_str(), -1, &S, nullptr), SQLITE_OK) << sqlite3_errmsg(DB);
    // Kept when the statement yields no row. A NULL first column gives "<null>" instead:
    // group_concat over an emptied table is NULL, which is how the delete case expects "<null>".
    std::string R = "<no row>";
    if (sqlite3_step(S) == SQLITE_ROW)
      R = sqlite3_column_type(S, 0) == SQLITE_NULL ? "<null>" : reinterpret_cast<const char*>(sqlite3_column_text(S, 0));
    sqlite3_finalize(S);
    sqlite3_close(DB);
    return R;
  }
  static Strings Column(TDataSet* DS, const std::string& Field) {
    Strings R;
    // Walks from First to Eof and leaves the cursor at the end. Null values come back from
    // GetAsString as "".
    for (DS->First(); !DS->Eof(); DS->Next()) R.push_back(DS->FieldByName(Field)->GetAsString());
    return R;
  }

  TComponent Owner{nullptr};
  std::string Path;
};

/// One kind of write of a table dataset: Start makes the change, Finish sends it
/// to the file (and is what a retry calls again).
struct TWriteCase {
  const char* Name;
  // Start puts the dataset into its editing state, or does nothing for delete. Finish is the step
  // that reaches the file and can fail on a lock.
  std::function<void(TDataSet*)> Start, Finish;
  std::string Stored;  ///< the values of t.a on disk once the write is through
};

const std::vector<TWriteCase>& WriteCases() {
  // Built once. Every case starts from a table holding the single row a = 1: the update leaves
  // "2", the insert "1,3", and the delete no rows.
  static const std::vector<TWriteCase> Cases = {
      {"update",
       [](TDataSet* DS) {
         DS->Edit();
         DS->FieldByName("a")->SetAsInteger(2);
       },
       [](TDataSet* DS) { DS->Post(); }, "2"},
      {"insert",
       [](TDataSet* DS) {
         DS->Append();
         DS->FieldByName("a")->SetAsInteger(3);
       },
       [](TDataSet* DS) { DS->Post(); }, "1,3"},
      {"delete", [](TDataSet*) {}, [](TDataSet* DS) { DS->Delete(); }, "<null>"},
  };
  return Cases;
}

// ---- opening

TEST_F(SQLiteDataSetTest, AMissingDatabaseFileIsAnErrorUnlessAskedToCreateIt) {
  auto* DS = Make("t");
  DS->SetCreateIfMissing(false);
  // With creation off, the message names the path, and the file is not created as a side effect.
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Open(); }), "Database file \"" + Path + "\" does not exist");
  EXPECT_FALSE(std::filesystem::exists(Path));
  DS->SetCreateIfMissing(true);
  // With creation on, Open makes an empty database and then fails on the missing table, leaving
  // the dataset closed.
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Open(); }), "Table 't' not found");
  EXPECT_TRUE(std::filesystem::exists(Path));
  EXPECT_FALSE(DS->GetActive());
}

TEST_F(SQLiteDataSetTest, BadSourcesGiveClearErrors) {
  // The table exists, so in each case below only the source itself is at fault.
  Exec("CREATE TABLE t (a INTEGER)");
  auto* DS = Make();
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Open(); }), "No table name or SQL query given");
  DS->SetSQL("SELECT nope FROM t");
  // Errors from preparing the statement carry SQLite's own message.
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Open(); }), "no such column: nope");
  DS->SetSQL("DELETE FROM t");
  // Open accepts only reading statements; changes go through ExecSQL. Compare the trailing
  // semicolon accepted in the forward-only test, which is still one statement.
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Open(); }), "A query dataset only reads; change data with ExecSQL");
  DS->SetSQL("SELECT 1; SELECT 2");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Open(); }), "A query dataset opens one statement only");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->ExecSQL("CREATE TABLE"); }), "incomplete input");

  // The file exists but holds plain text, so SQLite's message comes back on Open.
  std::string NotADb = dbtest::ScratchFile(".txt");
  { std::ofstream(NotADb) << "plain text, not a database\n"; }
  auto* Other = new TSQLiteDataSet(&Owner);
  Other->SetDatabaseName(NotADb);
  Other->SetTableName("t");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { Other->Open(); }), "file is not a database");
}

TEST_F(SQLiteDataSetTest, SourceAndDatabaseCannotChangeWhileOpen) {
  Exec("CREATE TABLE t (a INTEGER)");
  auto* DS = Make("t");
  DS->Open();
  const std::string Open = "Cannot perform this operation on an open dataset";
  // Both the source and the database are fixed while the dataset is open.
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->SetTableName("u"); }), Open);
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->SetDatabaseName("other.db"); }), Open);
  DS->Close();
  // After Close, setting SQL clears the table name, so only one source is set at a time.
  DS->SetSQL("SELECT a FROM t");
  EXPECT_EQ(DS->GetTableName(), "") << "a query replaces the table";
}

struct TMapCase {
  std::string Declared;
  TFieldType Type;
  // The expected field size is 0 where the declaration gives no length.
  int Size;
};

TEST_F(SQLiteDataSetTest, DeclaredColumnTypesMapToFieldTypes) {
  const std::vector<TMapCase> Cases = {
      {"INTEGER", ftInteger, 0},         {"INT", ftInteger, 0},           {"SMALLINT", ftSmallint, 0},
      {"TINYINT", ftSmallint, 0},        {"BIGINT", ftLargeint, 0},       {"UNSIGNED BIG INT", ftLargeint, 0},
      {"REAL", ftFloat, 0},              {"FLOAT", ftFloat, 0},           {"DOUBLE PRECISION", ftFloat, 0},
      {"NUMERIC", ftBCD, 0},             {"DECIMAL(10,2)", ftBCD, 0},     {"DECIMAL(12,6)", ftFloat, 0},
      {"CURRENCY", ftCurrency, 0},       {"MONEY", ftCurrency, 0},        {"BOOLEAN", ftBoolean, 0},
      {"DATE", ftDate, 0},               {"TIME", ftTime, 0},             {"DATETIME", ftDateTime, 0},
      {"TIMESTAMP", ftDateTime, 0},      {"TEXT", ftString, 0},           {"VARCHAR(30)", ftString, 30},
      {"CHARACTER VARYING(8)", ftString, 8}, {"CHAR(2)", ftFixedChar, 2}, {"NVARCHAR(40)", ftWideString, 40},
      {"CLOB", ftString, 0},             {"BLOB", ftString, 0},
  };
  std::string Sql;
  for (size_t I = 0; I < Cases.size(); ++I)
    Sql += (I ? ", " : "") + ("c" + IntToStr(static_cast<int64_t>(I)) + " " + Cases[I].Declared);
  // The two extra columns show the Required rule: NOT NULL alone makes a field required, while NOT
  // NULL with a DEFAULT does not.
  Exec("CREATE TABLE t (" + Sql + ", req INTEGER NOT NULL, dflt INTEGER NOT NULL DEFAULT 7)");
  auto* DS = Make("t");
  DS->Open();
  for (size_t I = 0; I < Cases.size(); ++I) {
    TField* F = DS->Fields(static_cast<int>(I));
    // Type names are compared rather than enum values, so a failure prints something readable.
    EXPECT_EQ(FieldTypeName(F->GetDataType()), FieldTypeName(Cases[I].Type)) << Cases[I].Declared;
    EXPECT_EQ(F->GetSize(), Cases[I].Size) << Cases[I].Declared;
    EXPECT_FALSE(F->GetRequired()) << Cases[I].Declared;
  }
  // c25 is the BLOB column: it is read as a string, but it cannot be changed.
  EXPECT_TRUE(DS->FieldByName("c25")->GetReadOnly()) << "BLOB bytes are not written back";
  EXPECT_TRUE(DS->FieldByName("req")->GetRequired());
  EXPECT_FALSE(DS->FieldByName("dflt")->GetRequired()) << "a default fills the value";
}

TEST_F(SQLiteDataSetTest, AnIntegerPrimaryKeyIsAnAutoIncrementFilledOnInsert) {
  Exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT NOT NULL, qty INTEGER NOT NULL DEFAULT 5)");
  auto* DS = Make("t");
  DS->Open();
  // SQLite fills an INTEGER PRIMARY KEY itself, so the field is ftAutoInc and is not required.
  EXPECT_EQ(DS->FieldByName("id")->GetDataType(), ftAutoInc);
  EXPECT_FALSE(DS->FieldByName("id")->GetRequired());
  // A null id lets SQLite choose 1, and the posted row is read back into the fields. The omitted
  // qty therefore shows its default of 5.
  DS->AppendRecord({Variant(), "first"});
  EXPECT_EQ(DS->FieldByName("id")->GetAsInteger(), 1);
  EXPECT_EQ(DS->FieldByName("qty")->GetAsInteger(), 5) << "the column default is read back";
  DS->AppendRecord({int64_t{10}, "tenth"});
  DS->AppendRecord({Variant(), "next"});
  // After the explicit 10, the next null id gets 11, one past the largest id.
  EXPECT_EQ(DS->FieldByName("id")->GetAsInteger(), 11);
}

TEST_F(SQLiteDataSetTest, AColumnNamedRowidDoesNotRedirectWritesToOtherRows) {
  // The user's "rowid" holds the same value in both rows: writing by it would
  // change or delete both.
  Exec("CREATE TABLE t (rowid INTEGER, name TEXT); INSERT INTO t VALUES (7, 'a'), (7, 'b')");
  auto* DS = Make("t");
  DS->Open();
  ASSERT_TRUE(DS->CanModify());
  DS->Edit();
  DS->FieldByName("name")->SetAsString("changed");
  DS->Post();
  DS->Last();
  DS->Delete();
  // Only the edited first row survives: the rename and the delete each touched one row, not both
  // rows holding 7.
  EXPECT_EQ(Scalar("SELECT group_concat(name) FROM t"), "changed");
  EXPECT_EQ(Scalar("SELECT count(*) FROM t"), "1");
}

TEST_F(SQLiteDataSetTest, RowIdsBeyond32BitsAreReadWholeAndRefusedAs32Bits) {
  // 5000000000 is beyond 2147483647, the largest 32-bit integer.
  Exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO t VALUES (5000000000, 'far')");
  auto* DS = Make("t");
  DS->Open();
  TField* Id = DS->FieldByName("id");
  ASSERT_EQ(Id->GetDataType(), ftAutoInc);
  EXPECT_EQ(Id->GetAsLargeInt(), 5000000000);
  EXPECT_EQ(Id->GetAsFloat(), 5e9);
  EXPECT_EQ(Id->GetAsString(), "5000000000");
  // Reading the id as a 32-bit integer raises an error rather than cutting the value down.
  EXPECT_THROW(Id->GetAsInteger(), EDatabaseError);
}

TEST_F(SQLiteDataSetTest, AValueClearedOnANewRecordIsInsertedAsNullNotAsTheDefault) {
  Exec("CREATE TABLE t (name TEXT, qty INTEGER DEFAULT 5)");
  auto* DS = Make("t");
  DS->Open();
  DS->Append();
  DS->FieldByName("name")->SetAsString("cleared");
  DS->FieldByName("qty")->SetAsInteger(3);
  // The field was written and then cleared, so the insert sends NULL instead of leaving the column
  // out.
  DS->FieldByName("qty")->Clear();  // the user took the value back
  DS->Post();
  EXPECT_TRUE(DS->FieldByName("qty")->IsNull());
  // Only name is given, so qty is never written and the column default of 5 applies.
  DS->AppendRecord({"untouched"});
  EXPECT_EQ(DS->FieldByName("qty")->GetAsInteger(), 5) << "a field nobody wrote takes the default";
  EXPECT_EQ(Scalar("SELECT count(*) FROM t WHERE qty IS NULL"), "1");
}

TEST_F(SQLiteDataSetTest, IntegerColumnsHoldingWideValuesOpenAsWiderFields) {
  // Each field type widens to fit the values in the table. SMALLINT holding 40000 (above 32767)
  // opens as ftInteger, INTEGER holding 5000000000 opens as ftLargeint, and INTEGER holding 7
  // stays ftInteger.
  Exec("CREATE TABLE t (s SMALLINT, i INTEGER, n INTEGER);"
       "INSERT INTO t VALUES (40000, 5000000000, 7)");
  auto* DS = Make("t");
  DS->Open();
  EXPECT_EQ(DS->FieldByName("s")->GetDataType(), ftInteger);
  EXPECT_EQ(DS->FieldByName("i")->GetDataType(), ftLargeint);
  EXPECT_EQ(DS->FieldByName("n")->GetDataType(), ftInteger);
  EXPECT_EQ(DS->FieldByName("i")->GetAsLargeInt(), 5000000000);
}

TEST_F(SQLiteDataSetTest, AValueThatDoesNotFitItsColumnTypeNamesTheRow) {
  Exec("CREATE TABLE t (qty INTEGER, day DATE);"
       "INSERT INTO t VALUES (1, '2024-01-02'); INSERT INTO t VALUES ('many', '2024-01-03')");
  auto* DS = Make("t");
  // Open reads every row, so a value that does not fit fails the whole open. The message names the
  // column, the row id and the value.
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Open(); }), "Column 'qty', row id 2: 'many' is not a valid integer value");
  // Row 2 is repaired and row 1's date is broken, so the second Open reports row id 1 instead.
  Exec("UPDATE t SET qty = 2 WHERE rowid = 2; UPDATE t SET day = 'soon' WHERE rowid = 1");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Open(); }), "Column 'day', row id 1: 'soon' is not a valid date");
}

TEST_F(SQLiteDataSetTest, DatesAndTimesAreStoredAsIsoText) {
  Exec("CREATE TABLE t (d DATE, t TIME, dt DATETIME)");
  auto* DS = Make("t");
  DS->Open();
  DS->Append();
  DS->FieldByName("d")->SetAsDateTime(EncodeDate(2024, 2, 29));
  DS->FieldByName("t")->SetAsDateTime(EncodeTime(7, 5, 3, 250));
  DS->FieldByName("dt")->SetAsDateTime(EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 59, 0));
  DS->Post();
  // Dates are stored as YYYY-MM-DD, and times as HH:MM:SS with milliseconds only when they are
  // nonzero (.250). Date-times use a space between the date and the time.
  EXPECT_EQ(Scalar("SELECT d || '|' || t || '|' || dt FROM t"), "2024-02-29|07:05:03.250|1999-12-31 23:59:59");
  // Text written from outside uses the shorter forms HH:MM and a 'T' separator. Reopening reads
  // them back: '04:05' becomes 4:05:00.
  Exec("INSERT INTO t VALUES ('2001-02-03', '04:05', '2001-02-03T04:05:06')");
  DS->Close();
  DS->Open();
  DS->Last();
  EXPECT_EQ(DS->FieldByName("d")->GetAsDateTime(), EncodeDate(2001, 2, 3));
  EXPECT_EQ(DS->FieldByName("t")->GetAsDateTime(), EncodeTime(4, 5, 0, 0));
  EXPECT_EQ(DS->FieldByName("dt")->GetAsDateTime(), EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 0));
}

// ---- queries and read-only kinds

TEST_F(SQLiteDataSetTest, AQueryIsReadOnlyAndTakesItsTypesFromColumnsOrValues) {
  Exec("CREATE TABLE t (name VARCHAR(10), qty INTEGER);"
       "INSERT INTO t VALUES ('a', 1); INSERT INTO t VALUES ('b', 2); INSERT INTO t VALUES ('c', 3)");
  auto* DS = Make();
  DS->SetSQL("SELECT name, qty, qty * 1.5 AS half, qty * 2 AS twice, name AS name FROM t WHERE qty > 1");
  DS->Open();
  EXPECT_EQ(DS->GetRecordCount(), 2);
  // name keeps the size of its source column's VARCHAR(10).
  EXPECT_EQ(DS->FieldByName("name")->GetSize(), 10);
  // Expressions have no declared type, so their types come from the values: qty * 1.5 is a float
  // and qty * 2 an integer.
  EXPECT_EQ(DS->FieldByName("half")->GetDataType(), ftFloat);
  EXPECT_EQ(DS->FieldByName("twice")->GetDataType(), ftInteger);
  // The second column also called name is renamed name_1.
  EXPECT_NE(DS->FindField("name_1"), nullptr) << "a repeated column name is made unique";
  // The rows with qty 2 and 3 give 3 and 4.5. A whole float reads as "3".
  EXPECT_EQ(Column(DS, "half"), (Strings{"3", "4.5"}));
  EXPECT_FALSE(DS->CanModify());
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Edit(); }), "Cannot modify a read-only dataset");
}

TEST_F(SQLiteDataSetTest, ViewsAndTablesWithoutRowIdsAreReadOnly) {
  Exec("CREATE TABLE t (k TEXT PRIMARY KEY, v INTEGER) WITHOUT ROWID; INSERT INTO t VALUES ('a', 1);"
       "CREATE VIEW v AS SELECT k, v * 2 AS w FROM t");
  // A WITHOUT ROWID table and a view are both read in full, but neither can be changed.
  for (const char* Name : {"t", "v"}) {
    auto* DS = Make(Name);
    DS->Open();
    EXPECT_EQ(DS->GetRecordCount(), 1) << Name;
    EXPECT_FALSE(DS->CanModify()) << Name;
  }
}

TEST_F(SQLiteDataSetTest, AClosedDataSetListsTheColumnNames) {
  Exec("CREATE TABLE t (a INTEGER, b TEXT)");
  auto* DS = Make("t");
  TStringList Names;
  // Lists the columns in declaration order without opening the dataset.
  DS->GetFieldNames(&Names);
  EXPECT_EQ(Names.ToVector(), (Strings{"a", "b"}));
  EXPECT_FALSE(DS->GetActive());
}

// ---- writes that persist

TEST_F(SQLiteDataSetTest, PostsInsertsAndDeletesPersistInTheFile) {
  Exec("CREATE TABLE items (name VARCHAR(20) NOT NULL, qty INTEGER, price DECIMAL(10,2), ok BOOLEAN);"
       "INSERT INTO items VALUES ('bolt', 10, 0.25, 1);"
       "INSERT INTO items VALUES ('nut', 20, 0.1, 0);"
       "INSERT INTO items VALUES ('gear', 3, 12.5, 1)");
  {
    // The dataset is destroyed at the end of the block, so Again reads only what reached the file.
    std::unique_ptr<TSQLiteDataSet> DS(Make("items"));
    DS->Open();
    DS->Edit();
    DS->FieldByName("qty")->SetAsInteger(11);
    DS->FieldByName("price")->SetText("0.3");
    DS->Post();
    // After the post, Next moves to 'nut' and deletes it. The appended 'washer' then has its qty
    // cleared by a second edit and post.
    DS->Next();
    DS->Delete();
    DS->AppendRecord({"washer", int64_t{100}, 0.05, false});
    DS->Edit();
    DS->FieldByName("qty")->Clear();
    DS->Post();
  }
  auto* Again = Make("items");
  Again->Open();
  EXPECT_EQ(Column(Again, "name"), (Strings{"bolt", "gear", "washer"}));
  // The cleared qty is NULL and reads as "". The BOOLEAN values 1 and 0 read as True and False.
  EXPECT_EQ(Column(Again, "qty"), (Strings{"11", "3", ""}));
  EXPECT_EQ(Column(Again, "price"), (Strings{"0.3", "12.5", "0.05"}));
  EXPECT_EQ(Column(Again, "ok"), (Strings{"True", "True", "False"}));
}

TEST_F(SQLiteDataSetTest, AnUpdateWritesOnlyTheFieldsTheEditChanged) {
  Exec("CREATE TABLE t (a INTEGER, b INTEGER); INSERT INTO t VALUES (1, 1)");
  auto* DS = Make("t");
  DS->Open();
  // This change to b comes after Open, so the dataset still holds b = 1.
  Exec("UPDATE t SET b = 99");  // another user changes b meanwhile
  DS->Edit();
  DS->FieldByName("a")->SetAsInteger(2);
  DS->Post();
  // The update sent only a, so the other user's 99 in b survives.
  EXPECT_EQ(Scalar("SELECT a || ',' || b FROM t"), "2,99");
  EXPECT_EQ(DS->FieldByName("b")->GetAsInteger(), 99) << "the posted row is read back";
}

TEST_F(SQLiteDataSetTest, ARefusedWriteRollsBackAndKeepsTheEditWithNothingLost) {
  Exec("CREATE TABLE t (name TEXT NOT NULL UNIQUE, qty INTEGER CHECK (qty >= 0));"
       "INSERT INTO t VALUES ('a', 1); INSERT INTO t VALUES ('b', 2)");
  auto* DS = Make("t");
  DS->Open();
  DS->Edit();
  DS->FieldByName("name")->SetAsString("renamed");
  // The rename alone would pass, but -5 breaks the CHECK, so the post writes neither value.
  DS->FieldByName("qty")->SetAsInteger(-5);
  std::string Msg = ErrorOf<EDatabaseError>([&] { DS->Post(); });
  EXPECT_NE(Msg.find("CHECK constraint failed"), std::string::npos) << Msg;
  EXPECT_EQ(DS->GetState(), dsEdit);
  EXPECT_EQ(DS->FieldByName("name")->GetAsString(), "renamed");
  EXPECT_EQ(DS->FieldByName("qty")->GetAsInteger(), -5);
  // Row 1 on disk still holds 'a',1: the rename did not get through on its own.
  EXPECT_EQ(Scalar("SELECT name || ',' || qty FROM t WHERE rowid = 1"), "a,1") << "nothing half-written";

  // Moving away tries to post again and fails the same way, staying on the record.
  EXPECT_THROW(DS->Next(), EDatabaseError);
  EXPECT_EQ(DS->GetRecNo(), 1);

  DS->FieldByName("qty")->SetAsInteger(5);
  // With qty repaired, the same edit posts, writing both the new name and 5.
  DS->Post();
  DS->Append();
  DS->FieldByName("name")->SetAsString("b");
  Msg = ErrorOf<EDatabaseError>([&] { DS->Post(); });
  EXPECT_NE(Msg.find("UNIQUE constraint failed"), std::string::npos) << Msg;
  // The duplicate 'b' breaks UNIQUE. The insert stays pending, and the count stays at the two
  // stored rows.
  EXPECT_EQ(DS->GetState(), dsInsert);
  EXPECT_EQ(DS->GetRecordCount(), 2);

  delete DS;
  auto* Again = Make("t");
  Again->Open();
  // The reopened table shows that the refused insert never reached the file.
  EXPECT_EQ(Column(Again, "name"), (Strings{"renamed", "b"}));
  EXPECT_EQ(Column(Again, "qty"), (Strings{"5", "2"}));
}

TEST_F(SQLiteDataSetTest, AnInsertWhoseStoredRowCannotBeReadBackIsRolledBackWhole) {
  Exec("CREATE TABLE t (name TEXT, day DATE);"
       "CREATE TRIGGER spoil AFTER INSERT ON t BEGIN UPDATE t SET day = 'someday' WHERE rowid = new.rowid; END");
  auto* DS = Make("t");
  DS->Open();
  DS->Append();
  DS->FieldByName("name")->SetAsString("x");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Post(); }), "Column 'day': 'someday' is not a valid date");
  EXPECT_EQ(DS->GetState(), dsInsert);
  // The insert and the failed read-back are undone together.
  EXPECT_EQ(Scalar("SELECT count(*) FROM t"), "0") << "the inserted row went with the rollback";
}

TEST_F(SQLiteDataSetTest, ARefusedDeleteKeepsTheRecord) {
  Exec("CREATE TABLE parent (id INTEGER PRIMARY KEY, name TEXT);"
       "CREATE TABLE child (pid INTEGER REFERENCES parent(id));"
       "INSERT INTO parent VALUES (1, 'p'); INSERT INTO child VALUES (1)");
  auto* DS = Make("parent");
  DS->Open();
  std::string Msg = ErrorOf<EDatabaseError>([&] { DS->Delete(); });
  EXPECT_NE(Msg.find("FOREIGN KEY constraint failed"), std::string::npos) << Msg;
  EXPECT_EQ(DS->GetRecordCount(), 1);
  EXPECT_EQ(Scalar("SELECT count(*) FROM parent"), "1");
}

TEST_F(SQLiteDataSetTest, ARecordDeletedByAnotherUserCannotBeUpdated) {
  Exec("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1)");
  auto* DS = Make("t");
  DS->Open();
  // The row is deleted behind the open dataset, so the update finds no row to change.
  Exec("DELETE FROM t");
  DS->Edit();
  DS->FieldByName("a")->SetAsInteger(2);
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Post(); }), "Record not found");
  EXPECT_EQ(DS->GetState(), dsEdit);
}

TEST_F(SQLiteDataSetTest, WritesJoinATransactionTheApplicationOpened) {
  Exec("CREATE TABLE t (a INTEGER)");
  auto* DS = Make("t");
  DS->Open();
  // BEGIN goes through the dataset's own connection, so the append below joins that transaction,
  // and the rollback removes it.
  DS->ExecSQL("BEGIN");
  DS->AppendRecord({int64_t{1}});
  DS->ExecSQL("ROLLBACK");
  EXPECT_EQ(Scalar("SELECT count(*) FROM t"), "0");
}

TEST_F(SQLiteDataSetTest, ClosingKeepsATransactionTheApplicationOpenedUntilItCommits) {
  Exec("CREATE TABLE t (a INTEGER)");
  auto* DS = Make("t");
  DS->Open();
  DS->ExecSQL("BEGIN");
  DS->AppendRecord({int64_t{1}});
  DS->Close();  // the application's transaction is still open, not rolled back
  // The database cannot be switched while the application's transaction is still pending.
  EXPECT_THROW(DS->SetDatabaseName(Path + ".other"), EDatabaseError);
  // The commit runs on the closed dataset's connection, which still holds the transaction.
  DS->ExecSQL("COMMIT");
  EXPECT_EQ(Scalar("SELECT count(*) FROM t"), "1");
}

// ---- other connections on the same file

TEST_F(SQLiteDataSetTest, AWriteKeptFromTheFileByAReaderRaisesAndARetryReachesTheDisk) {
  for (const TWriteCase& Case : WriteCases()) {
    SCOPED_TRACE(Case.Name);
    // Each case uses a new file, so one case's leftover locks cannot affect the next.
    Path = dbtest::ScratchFile(std::string(".") + Case.Name + ".db");
    Exec("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1)");
    auto* DS = Make("t");
    // A short wait, so the locked write fails quickly instead of waiting out the 2000 ms default.
    DS->SetBusyTimeout(20);
    DS->Open();
    TOtherConnection Reader(Path);
    // The reader's shared lock stops any commit to the file until EndRead.
    Reader.BeginRead("t");
    Case.Start(DS);
    const TDataSetState Editing = DS->GetState();
    const int Records = DS->GetRecordCount();
    const std::string Msg = ErrorOf<EDatabaseError>([&] { Case.Finish(DS); });
    EXPECT_TRUE(Contains(Msg, "database is locked")) << Msg;
    // A nonzero autocommit means the connection is back outside any transaction.
    EXPECT_NE(sqlite3_get_autocommit(DS->GetHandle()), 0) << "the failed write ended the transaction it started";
    EXPECT_EQ(DS->GetState(), Editing);
    // For the delete case, the row is still in the dataset after the refusal.
    EXPECT_EQ(DS->GetRecordCount(), Records) << "nothing dropped from the dataset";

    Reader.EndRead();
    // The same Finish step, retried once the reader has left, now succeeds.
    Case.Finish(DS);
    DS->Close();
    EXPECT_EQ(Scalar("SELECT group_concat(a) FROM t"), Case.Stored) << "the retried write is on disk";
    delete DS;
  }
}

TEST_F(SQLiteDataSetTest, AFailedWriteInsideTheApplicationsTransactionLeavesThatTransactionOpen) {
  Exec("CREATE TABLE t (a INTEGER CHECK (a >= 0))");
  auto* DS = Make("t");
  DS->Open();
  DS->ExecSQL("BEGIN");
  // This append is inside the application's transaction, which is still open.
  DS->AppendRecord({int64_t{1}});
  DS->Append();
  DS->FieldByName("a")->SetAsInteger(-1);
  EXPECT_THROW(DS->Post(), EDatabaseError);
  // The refused post undid only its own attempt; the application's transaction and its first row
  // remain.
  EXPECT_EQ(sqlite3_get_autocommit(DS->GetHandle()), 0) << "the application's transaction is still open";
  // Cancel drops the refused record, so Close has no pending record to post.
  DS->Cancel();
  DS->Close();  // keeps the application's transaction
  DS->ExecSQL("COMMIT");
  EXPECT_EQ(Scalar("SELECT group_concat(a) FROM t"), "1") << "the application's write kept, the refused one gone";
}

TEST_F(SQLiteDataSetTest, TheBusyTimeoutLetsAWriteWaitForAReaderToLeave) {
  Exec("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1)");
  auto* DS = Make("t");
  // The timeout is in milliseconds and defaults to 2000.
  EXPECT_EQ(DS->GetBusyTimeout(), 2000);
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->SetBusyTimeout(-1); }), "The busy timeout cannot be negative");
  DS->Open();
  // Long enough that a loaded machine still lets the reader leave in time; the
  // write waits only until it does.
  DS->SetBusyTimeout(60000);
  TOtherConnection Reader(Path);
  Reader.BeginRead("t");
  std::atomic<bool> Returned{false};
  // Polls every millisecond until the writer is seen waiting to commit, then leaves. Checking
  // Returned lets the thread stop if Post finishes before the probe ever sees the writer waiting.
  std::thread Leave([&] {
    while (!Returned && !AWriterWaitsToCommit(Path)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Reader.EndRead();
  });
  DS->Edit();
  DS->FieldByName("a")->SetAsInteger(2);
  // Post waits within the busy timeout until the reader's COMMIT releases its lock.
  EXPECT_NO_THROW(DS->Post());
  Returned = true;
  // Joined before Reader goes out of scope, since the thread uses it.
  Leave.join();
  EXPECT_EQ(Scalar("SELECT a FROM t"), "2");
}

struct TMoveCase {
  const char* Name;
  std::function<void(const std::string&)> Move;
};

TEST_F(SQLiteDataSetTest, AWriteToAFileDeletedOrReplacedUnderTheDataSetSaysSo) {
  const std::vector<TMoveCase> Cases = {
      {"deleted", [](const std::string& P) { std::filesystem::remove(P); }},
      {"replaced",
       [](const std::string& P) {
         // copy_file with default options fails if the target exists, so any leftover copy is
         // removed first.
         std::filesystem::remove(P + ".new");
         std::filesystem::copy_file(P, P + ".new");
         // The rename puts a different file at Path, while the dataset's connection still refers
         // to the old one.
         std::filesystem::rename(P + ".new", P);
       }},
  };
  for (const TMoveCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Path = dbtest::ScratchFile(std::string(".") + Case.Name + ".db");
    Exec("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1)");
    auto* DS = Make("t");
    DS->Open();
    Case.Move(Path);
    DS->Edit();
    DS->FieldByName("a")->SetAsInteger(2);
    const std::string Msg = ErrorOf<EDatabaseError>([&] { DS->Post(); });
    // SQLite names the file by its full path, which may resolve links in Path.
    EXPECT_TRUE(Contains(Msg, std::filesystem::path(Path).filename().string() + "\" was deleted or replaced")) << Msg;
    // The refused post keeps the edit and leaves no transaction open.
    EXPECT_EQ(DS->GetState(), dsEdit);
    EXPECT_NE(sqlite3_get_autocommit(DS->GetHandle()), 0);
    delete DS;
  }
}

}  // namespace

// ---- forward-only reading

/// Every value of every field, record by record, read with FindFirst/FindNext.
Strings Walked(TDataSet* DS) {
  Strings R;
  // An empty source gives an empty list.
  if (!DS->FindFirst()) return R;
  do {
    std::string Row = std::to_string(DS->GetRecNo()) + ":";
    for (int F = 0; F < DS->GetFieldCount(); ++F)
      Row += (F ? "|" : "") + (DS->GetField(F)->GetIsNull() ? std::string("<null>") : DS->GetField(F)->GetAsString());
    R.push_back(Row);
  } while (DS->FindNext());
  return R;
}

TEST_F(SQLiteDataSetTest, AForwardOnlyDataSetReadsWhatTheBufferedOneReads) {
  // Tables and queries, typed and untyped columns, nulls, wide integers, an
  // empty result and a single row: the same fields, types and values.
  Exec("CREATE TABLE t (name VARCHAR(10), s SMALLINT, i INTEGER, x REAL, d DATE);"
       "INSERT INTO t VALUES ('a', 1, 5000000000, 1.5, '2024-02-29');"
       "INSERT INTO t VALUES (NULL, 40000, NULL, -0.25, NULL);"
       "INSERT INTO t VALUES ('c', 3, 7, NULL, '1999-12-31');"
       "CREATE TABLE empty (x REAL)");
  // Two tables and three queries. The last query has a trailing semicolon and matches no rows.
  const char* Sources[] = {"t", "empty", "SELECT name, i * 2 AS twice, x / 2 AS half, 'k' || s AS tag FROM t",
                           "SELECT 1 AS one", "SELECT x FROM t WHERE x > 100;"};
  for (const char* Source : Sources) {
    std::unique_ptr<TSQLiteDataSet> Buffered(Make()), Stream(Make());
    for (TSQLiteDataSet* DS : {Buffered.get(), Stream.get()}) {
      // rfind from position 0 checks only whether the source starts with SELECT; anything else is
      // used as a table name.
      if (std::string(Source).rfind("SELECT", 0) == 0) DS->SetSQL(Source);
      else DS->SetTableName(Source);
    }
    Stream->SetUniDirectional(true);
    Buffered->Open();
    Stream->Open();
    ASSERT_EQ(Stream->GetFieldCount(), Buffered->GetFieldCount()) << Source;
    for (int F = 0; F < Buffered->GetFieldCount(); ++F)
      EXPECT_EQ(Stream->GetField(F)->GetDataType(), Buffered->GetField(F)->GetDataType())
          << Source << ", field " << Buffered->GetField(F)->GetFieldName();
    // The forward-only dataset reports the same record count as the buffered one.
    EXPECT_EQ(Stream->GetRecordCount(), Buffered->GetRecordCount()) << Source;
    EXPECT_EQ(Stream->IsEmpty(), Buffered->IsEmpty()) << Source;
    const Strings Want = Walked(Buffered.get());
    EXPECT_EQ(Walked(Stream.get()), Want) << Source;
    EXPECT_TRUE(Stream->Eof()) << Source;
    // A second walk runs the query again and reads the same.
    EXPECT_EQ(Walked(Stream.get()), Want) << Source;
  }
}

TEST_F(SQLiteDataSetTest, AForwardOnlyDataSetMovesForwardOnlyAndCannotBeEdited) {
  Exec("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2); INSERT INTO t VALUES (3)");
  auto* DS = Make("t");
  DS->SetUniDirectional(true);
  DS->Open();
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->SetUniDirectional(false); }), "Cannot perform this operation on an open dataset");
  // From record 1 of 3, MoveBy(5) can move only 2 before reaching the end, and it reports 2.
  EXPECT_EQ(DS->MoveBy(5), 2);
  EXPECT_TRUE(DS->Eof());
  EXPECT_EQ(DS->FieldByName("a")->GetAsInteger(), 3) << "the last record stays current at the end";
  // A forward-only dataset gives no bookmarks.
  EXPECT_EQ(DS->GetBookmark(), nullptr);
  const std::string NotAllowed = "Operation not allowed on a unidirectional dataset";
  const std::pair<const char*, std::function<void()>> Refused[] = {
      {"Prior", [&] { DS->Prior(); }},         {"Last", [&] { DS->Last(); }},
      {"FindPrior", [&] { DS->FindPrior(); }}, {"FindLast", [&] { DS->FindLast(); }},
      {"RecNo", [&] { DS->SetRecNo(1); }},     {"MoveBy back", [&] { DS->MoveBy(-1); }},
  };
  // Every backward or random-access move raises the same message.
  for (const auto& [Name, Call] : Refused) EXPECT_EQ(ErrorOf<EDatabaseError>(Call), NotAllowed) << Name;
  EXPECT_FALSE(DS->CanModify());
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Edit(); }), "Cannot modify a read-only dataset");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Append(); }), "Cannot modify a read-only dataset");
  // The rows are read as the cursor reaches them: once it has read the last,
  // the file is free, and a row added meanwhile is seen by the next pass.
  Exec("INSERT INTO t VALUES (4)");
  EXPECT_TRUE(DS->Eof());
  EXPECT_FALSE(DS->FindNext()) << "the end stays the end; the query is not started again";
  // First runs the query again, so this pass also sees the row added after the first pass.
  DS->First();
  EXPECT_EQ(DS->GetRecNo(), 1);
  EXPECT_EQ(DS->FieldByName("a")->GetAsInteger(), 1);
  DS->Next();
  EXPECT_EQ(DS->GetRecNo(), 2);
  EXPECT_EQ(DS->FieldByName("a")->GetAsInteger(), 2);
  EXPECT_EQ(DS->GetRecordCount(), 4);
  EXPECT_EQ(Walked(DS).size(), 4u);
}

TEST_F(SQLiteDataSetTest, AForwardOnlyDataSetNamesTheRowThatDoesNotFitWhenItReachesIt) {
  Exec("CREATE TABLE t (qty REAL); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2);"
       "INSERT INTO t VALUES ('many'); INSERT INTO t VALUES (4)");
  auto* DS = Make("t");
  DS->SetUniDirectional(true);
  DS->Open();
  // The bad value is in row id 3. Unlike the buffered open at the end, the forward-only Open does
  // not fail on it.
  const std::string Bad = "Column 'qty', row id 3: 'many' is not a valid floating point value";
  EXPECT_EQ(DS->FieldByName("qty")->GetAsFloat(), 1);
  // The first Next already fails with the message for row id 3, while the cursor stays on row 1.
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Next(); }), Bad);
  EXPECT_EQ(DS->GetRecNo(), 1) << "a failed step leaves the cursor where it was";
  EXPECT_EQ(DS->FieldByName("qty")->GetAsFloat(), 1);
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Next(); }), Bad) << "the bad row is never skipped";
  // First runs the query again from the top, so the bad row no longer blocks the cursor.
  DS->First();
  EXPECT_EQ(DS->FieldByName("qty")->GetAsFloat(), 1) << "starting again reads from the top";
  DS->Close();
  DS->SetUniDirectional(false);
  // The buffered dataset reads every row when it opens, so the same bad row makes Open fail.
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS->Open(); }), "Column 'qty', row id 3: 'many' is not a valid floating point value");
}
