#include "DefaultDb.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <stdexcept>

namespace zymqix_stats {

namespace fs = std::filesystem;

namespace {

const char* const DbName = "nist_reference.db";

bool Writable(const fs::path& Dir) { return access(Dir.c_str(), W_OK) == 0; }

fs::path CacheDir() {
  if (const char* X = std::getenv("XDG_CACHE_HOME"); X && *X) return fs::path(X) / "zymqix";
  if (const char* H = std::getenv("HOME"); H && *H) return fs::path(H) / ".cache" / "zymqix";
  throw std::runtime_error("no folder for the reference database: the program's folder is read-only and "
                           "neither XDG_CACHE_HOME nor HOME is set");
}

/// A fingerprint of the bundled script (FNV-1a, kept positive), stored in the
/// database's user_version so that a program with other data rebuilds it.
int ScriptVersion() {
  uint32_t H = 2166136261u;
  for (const char* C = NistReferenceSql; *C; ++C) H = (H ^ static_cast<unsigned char>(*C)) * 16777619u;
  return static_cast<int>(H & 0x7fffffffu) | 1;
}

/// The version stored in an existing database; 0 when it cannot be read.
int StoredVersion(const fs::path& Db) {
  sqlite3* H = nullptr;
  int Version = 0;
  if (sqlite3_open_v2(Db.c_str(), &H, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* S = nullptr;
    if (sqlite3_prepare_v2(H, "PRAGMA user_version", -1, &S, nullptr) == SQLITE_OK && sqlite3_step(S) == SQLITE_ROW)
      Version = sqlite3_column_int(S, 0);
    sqlite3_finalize(S);
  }
  sqlite3_close(H);
  return Version;
}

/// Runs the script into a private file, then renames it into place, so that an
/// interrupted run never leaves a half-built database behind.
void Build(const fs::path& Target) {
  std::string Script = std::string(NistReferenceSql) + "\nPRAGMA user_version = " + std::to_string(ScriptVersion()) + ";\n";
  fs::path Tmp = Target;
  Tmp += ".tmp-" + std::to_string(getpid());
  fs::remove(Tmp);
  sqlite3* Db = nullptr;
  int Rc = sqlite3_open_v2(Tmp.c_str(), &Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  char* Err = nullptr;
  if (Rc == SQLITE_OK) Rc = sqlite3_exec(Db, Script.c_str(), nullptr, nullptr, &Err);
  std::string Message = Err ? Err : (Db ? sqlite3_errmsg(Db) : "out of memory");
  sqlite3_free(Err);
  sqlite3_close(Db);
  if (Rc != SQLITE_OK) {
    fs::remove(Tmp);
    throw std::runtime_error("cannot build the reference database " + Target.string() + ": " + Message);
  }
  std::error_code Ec;
  fs::rename(Tmp, Target, Ec);
  if (Ec) {
    fs::remove(Tmp);
    throw std::runtime_error("cannot build the reference database " + Target.string() + ": " + Ec.message());
  }
}

}  // namespace

std::string DefaultDatabase() {
  std::error_code Ec;
  fs::path Dir = fs::read_symlink("/proc/self/exe", Ec).parent_path();
  if (Ec || Dir.empty() || !Writable(Dir)) {
    Dir = CacheDir();
    fs::create_directories(Dir, Ec);
    if (Ec) throw std::runtime_error("cannot create " + Dir.string() + ": " + Ec.message());
  }
  fs::path Db = Dir / DbName;
  if (!fs::exists(Db) || StoredVersion(Db) != ScriptVersion()) Build(Db);
  return Db.string();
}

}  // namespace zymqix_stats
