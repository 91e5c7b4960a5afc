// The SQLite table the benchmarks read: built once per file and reused by
// later runs while it still has the expected rows.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zymqix_bench {

inline void Check(int Rc, sqlite3* DB) {
  if (Rc != SQLITE_OK && Rc != SQLITE_DONE && Rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(DB));
}

/// The path of FileName in the temporary folder, holding table t with the REAL
/// Columns and Rows rows; Row(I, Values) gives the values of row I.
inline std::string BuildTable(const std::string& FileName, const std::vector<std::string>& Columns, int Rows,
                              const std::function<void(int, double*)>& Row) {
  std::string P = (std::filesystem::temp_directory_path() / FileName).string();
  std::string Names, Marks, Defs;
  for (size_t C = 0; C < Columns.size(); ++C) {
    Names += (C ? ", " : "") + Columns[C];
    Marks += C ? ", ?" : "?";
    Defs += (C ? ", " : "") + Columns[C] + " REAL";
  }
  sqlite3* DB = nullptr;
  Check(sqlite3_open(P.c_str(), &DB), DB);
  sqlite3_stmt* S = nullptr;
  int Have = -1;
  // Counting the last column also tells a table of other columns apart.
  std::string Count = "SELECT count(" + Columns.back() + ") FROM t";
  if (sqlite3_prepare_v2(DB, Count.c_str(), -1, &S, nullptr) == SQLITE_OK && sqlite3_step(S) == SQLITE_ROW)
    Have = sqlite3_column_int(S, 0);
  sqlite3_finalize(S);
  if (Have != Rows) {
    std::string Create = "DROP TABLE IF EXISTS t; CREATE TABLE t (" + Defs + "); BEGIN";
    std::string Insert = "INSERT INTO t (" + Names + ") VALUES (" + Marks + ")";
    Check(sqlite3_exec(DB, Create.c_str(), nullptr, nullptr, nullptr), DB);
    Check(sqlite3_prepare_v2(DB, Insert.c_str(), -1, &S, nullptr), DB);
    std::vector<double> Values(Columns.size());
    for (int I = 0; I < Rows; ++I) {
      Row(I, Values.data());
      for (size_t C = 0; C < Values.size(); ++C) sqlite3_bind_double(S, static_cast<int>(C) + 1, Values[C]);
      Check(sqlite3_step(S), DB);
      sqlite3_reset(S);
    }
    sqlite3_finalize(S);
    Check(sqlite3_exec(DB, "COMMIT", nullptr, nullptr, nullptr), DB);
  }
  sqlite3_close(DB);
  return P;
}

}  // namespace zymqix_bench
