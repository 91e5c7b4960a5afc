// A program of another project using the installed library: it writes a small
// SQLite table, opens it as a dataset and prints the mean of one column.
#include <cstdio>
#include <exception>
#include <string>

#include "db_rt/ZYMQIXDbStats.h"
#include "vcl/core/Classes.h"
#include "vcl/data/DB.h"
#include "vcl/data/SQLiteDataSet.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: consumer DATABASE\n");
    return 2;
  }
  try {
    vcl::TComponent Owner(nullptr);
    auto* Setup = new vcl::TSQLiteDataSet(&Owner);
    Setup->SetDatabaseName(argv[1]);
    Setup->SetCreateIfMissing(true);
    Setup->ExecSQL("DROP TABLE IF EXISTS t; CREATE TABLE t (x REAL);"
                   "INSERT INTO t VALUES (1.5), (2.5), (4), (8);");
    auto* Table = new vcl::TSQLiteDataSet(&Owner);
    Table->SetDatabaseName(argv[1]);
    Table->SetTableName("t");
    Table->Open();
    auto* Source = new vcl::TDataSource(&Owner);
    Source->SetDataSet(Table);
    std::printf("mean %.17g\n", zymqix::ZYMMean(Source, "x", false));
    return 0;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "consumer: %s\n", E.what());
    return 1;
  }
}
