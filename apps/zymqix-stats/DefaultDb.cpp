#include "DefaultDb.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zymqix_stats {

namespace fs = std::filesystem;

namespace {

const char* const DbName = "nist_reference.db";

fs::path ScriptPath() { return fs::path(ZYMQIX_SOURCE_DIR) / "examples" / "nist_reference.sql"; }

bool Writable(const fs::path& Dir) { return access(Dir.c_str(), W_OK) == 0; }

fs::path CacheDir() {
  if (const char* X = std::getenv("XDG_CACHE_HOME"); X && *X) return fs::path(X) / "zymqix";
  if (const char* H = std::getenv("HOME"); H && *H) return fs::path(H) / ".cache" / "zymqix";
  throw std::runtime_error("no folder for the reference database: the program's folder is read-only and "
                           "neither XDG_CACHE_HOME nor HOME is set");
}

std::string ReadScript() {
  std::ifstream In(ScriptPath(), std::ios::binary);
  if (!In) throw std::runtime_error("cannot read the reference data script " + ScriptPath().string());
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

/// Runs the script into a private file, then renames it into place, so that an
/// interrupted run never leaves a half-built database behind.
void Build(const fs::path& Target) {
  std::string Script = ReadScript();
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
  // A script edited since the database was built makes it stale.
  bool Stale = !fs::exists(Db) ||
               (fs::exists(ScriptPath()) && fs::last_write_time(ScriptPath()) > fs::last_write_time(Db));
  if (Stale) Build(Db);
  return Db.string();
}

}  // namespace zymqix_stats
