// zymqix-form FORM [--db FILE]: runs a saved form in the terminal, so a person
// can browse and edit a SQLite table through the library's controls.
#include <cstdio>
#include <cstring>
#include <string>

#include "FormSession.h"
#include "Terminal.h"

namespace {

void Usage(std::FILE* Out) {
  std::fprintf(Out, "usage: zymqix-form FORM [--db FILE]\n"
                    "  FORM       a form saved in the library's text format\n"
                    "  --db FILE  the SQLite database to open instead of the one the form names\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string FormFile, Db;
  // Options may come before or after the form. The first non-option argument is the form and a
  // second one is refused; -h met before any error prints help and exits 0.
  for (int I = 1; I < argc; ++I) {
    const std::string A = argv[I];
    if (A == "-h" || A == "--help") {
      Usage(stdout);
      return 0;
    }
    if (A == "--db") {
      if (I + 1 >= argc) {
        std::fprintf(stderr, "zymqix-form: --db needs a file name\n");
        return 1;
      }
      // When --db is absent, Db stays empty and is passed to the session that way.
      Db = argv[++I];
    } else if (!A.empty() && A[0] == '-') {
      std::fprintf(stderr, "zymqix-form: unknown option %s\n", A.c_str());
      return 1;
    } else if (FormFile.empty()) {
      FormFile = A;
    } else {
      std::fprintf(stderr, "zymqix-form: more than one form given (%s)\n", A.c_str());
      return 1;
    }
  }
  if (FormFile.empty()) {
    Usage(stderr);
    return 1;
  }
  // Errors from opening the form or the database, or from the run, surface as exceptions and give
  // exit code 1, while RunTerminal itself returns 0 or 2.
  try {
    zymqix::form::TFormSession Session(FormFile, Db, zymqix::form::TerminalSeams());
    return zymqix::form::RunTerminal(Session);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "zymqix-form: %s\n", E.what());
    return 1;
  }
}
