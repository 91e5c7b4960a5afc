/*
 * Builds a zone list from the installed tz database and writes RFC 822 date-times. ZoneNames
 * collects the names, ReadRule turns each zone file into a TRule (from the POSIX footer, else from
 * the version 1 body), and LoadZones converts the seconds into minute biases and sorts the zones.
 * Zones() keeps the result in function statics and reloads it whenever ZYMTimeZoneDir returns
 * another folder; the lookups and most list fillers read through it. The RFC 822 writers check the
 * bias first, shift a UTC value by it where needed, and format with fixed English names.
 */
#include "rt/ZYMQIXTimeZone.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXDateTime.h"
#include "vcl/core/Host.h"
#include "vcl/core/SysUtils.h"

namespace zymqix {

using vcl::Integer;
using vcl::TDateTime;
using vcl::Word;

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; nullopt when it cannot be opened, which lets ZoneNames fall
// through to its next source.
std::optional<std::string> ReadFile(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

/// Zone names of a zone.tab-style table: the third tab-separated column.
std::vector<std::string> NamesFromTable(const std::string& Text) {
  std::vector<std::string> Names;
  std::istringstream In(Text);
  std::string Line;
  while (std::getline(In, Line)) {
    if (Line.empty() || Line[0] == '#') continue;
    std::vector<std::string> Cols = vcl::SplitString(Line, '\t');
    // A line with fewer than three columns, or a blank third column, adds nothing;
    // "DE\t+5230+01322\tEurope/Berlin" gives "Europe/Berlin".
    if (Cols.size() >= 3 && !vcl::Trim(Cols[2]).empty()) Names.push_back(vcl::Trim(Cols[2]));
  }
  return Names;
}

bool IsZoneFile(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  char Magic[4] = {};
  // Magic starts zeroed, and a file shorter than four bytes fails the read, so it counts as no
  // zone file.
  return In.read(Magic, 4) && std::string(Magic, 4) == "TZif";
}

/// Every zone file below Dir, for a database that ships no table. The "posix"
/// and "right" trees repeat the zones under other names and are skipped.
std::vector<std::string> NamesFromWalk(const fs::path& Dir) {
  std::vector<std::string> Names;
  std::error_code Ec;
  // Errors are reported through Ec instead of thrown; the first error ends the walk, and names
  // found before it are kept.
  for (auto It = fs::recursive_directory_iterator(Dir, fs::directory_options::skip_permission_denied, Ec);
       !Ec && It != fs::recursive_directory_iterator(); It.increment(Ec)) {
    std::string Rel = fs::relative(It->path(), Dir, Ec).generic_string();
    if (It->is_directory(Ec)) {
      if (Rel == "posix" || Rel == "right") It.disable_recursion_pending();
      continue;
    }
    // Any relative path holding a dot is skipped, which leaves out the database's own text tables
    // such as zone.tab.
    if (Rel.find('.') != std::string::npos || !It->is_regular_file(Ec)) continue;
    if (IsZoneFile(It->path())) Names.push_back(Rel);
  }
  return Names;
}

std::vector<std::string> ZoneNames(const fs::path& Dir) {
  std::vector<std::string> Names;
  if (auto Tab = ReadFile(Dir / "zone.tab")) Names = NamesFromTable(*Tab);
  else if (auto Tab1970 = ReadFile(Dir / "zone1970.tab")) Names = NamesFromTable(*Tab1970);
  else Names = NamesFromWalk(Dir);
  // UTC is added only when its zone file exists and the table did not already list it.
  if (std::find(Names.begin(), Names.end(), "UTC") == Names.end() && IsZoneFile(Dir / "UTC")) Names.push_back("UTC");
  std::sort(Names.begin(), Names.end());
  // Sorting first lets unique remove every duplicate, not just adjacent ones.
  Names.erase(std::unique(Names.begin(), Names.end()), Names.end());
  return Names;
}

// ---- the POSIX TZ string: "CET-1CEST,M3.5.0,M10.5.0/3", "<+03>-3" ----

struct TRule {
  std::string StdName, DstName;
  long StdOffset = 0;  // seconds, UTC - local (POSIX counts west as positive)
  long DstOffset = 0;
};

// Reads only the standard name and offset and the optional daylight name and offset; parsing stops
// at the first ',', so the transition rules are never read. S is a reference, so Text must outlive
// the parser.
class TPosixParser {
public:
  explicit TPosixParser(const std::string& Text) : S(Text) {}

  std::optional<TRule> Run() {
    TRule R;
    if (!Name(R.StdName)) return std::nullopt;
    auto Std = Offset();
    if (!Std) return std::nullopt;
    R.StdOffset = *Std;
    R.DstOffset = R.StdOffset;
    // A ',' or the end of the string right after the standard offset means no daylight time. For
    // "CET-1CEST,M3.5.0,M10.5.0/3", StdOffset is -3600, "CEST" follows, and with no offset before
    // the ',' DstOffset becomes -7200.
    if (P < S.size() && S[P] != ',') {
      if (!Name(R.DstName)) return std::nullopt;
      R.DstOffset = R.StdOffset - 3600;  // an hour ahead unless the string says otherwise
      if (P < S.size() && S[P] != ',') {
        auto Dst = Offset();
        if (!Dst) return std::nullopt;
        R.DstOffset = *Dst;
      }
    }
    return R;
  }

private:
  const std::string& S;
  size_t P = 0;

  bool Name(std::string& Out) {
    // The quoted form "<+03>" yields "+03"; a missing '>' or an empty name fails.
    if (P < S.size() && S[P] == '<') {
      size_t End = S.find('>', P);
      if (End == std::string::npos) return false;
      Out = S.substr(P + 1, End - P - 1);
      P = End + 1;
      return !Out.empty();
    }
    size_t Start = P;
    while (P < S.size() && std::isalpha(static_cast<unsigned char>(S[P]))) ++P;
    Out = S.substr(Start, P - Start);
    // An unquoted name shorter than three letters fails the whole parse.
    return Out.size() >= 3;
  }

  std::optional<long> Offset() {
    long Sign = 1;
    // The sign is optional; '-' marks a zone east of Greenwich, since offsets count UTC - local.
    if (P < S.size() && (S[P] == '+' || S[P] == '-')) Sign = S[P++] == '-' ? -1 : 1;
    long Total = 0;
    for (int Part = 0; Part < 3; ++Part) {
      size_t Start = P;
      long V = 0;
      while (P < S.size() && std::isdigit(static_cast<unsigned char>(S[P])) && P - Start < 3) V = V * 10 + (S[P++] - '0');
      // A part without digits ("-", or a trailing ':') fails the parse.
      if (P == Start) return std::nullopt;
      // "-5:30" gives -(5*3600 + 30*60) = -19800 seconds.
      Total += V * (Part == 0 ? 3600 : Part == 1 ? 60 : 1);
      if (P >= S.size() || S[P] != ':') break;
      ++P;
    }
    return Sign * Total;
  }
};

// The caller must make sure bytes At to At+3 exist.
uint32_t BigEndian32(const std::string& D, size_t At) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(D[At])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(D[At + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(D[At + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(D[At + 3]));
}

/// For a zone file without a POSIX footer: the local time type in force after
/// the last transition of the version 1 data, without daylight saving.
std::optional<TRule> RuleFromBody(const std::string& D) {
  // 44 bytes is the TZif header; the transition, type and character counts sit at offsets 32, 36
  // and 40.
  if (D.size() < 44) return std::nullopt;
  uint32_t TimeCnt = BigEndian32(D, 32), TypeCnt = BigEndian32(D, 36), CharCnt = BigEndian32(D, 40);
  // The caps keep the offset arithmetic below small even for a corrupt header.
  if (TypeCnt == 0 || TimeCnt > 100000 || TypeCnt > 256 || CharCnt > 10000) return std::nullopt;
  // The version 1 body holds TimeCnt 4-byte times, then TimeCnt 1-byte type indices, then TypeCnt
  // 6-byte type records, then the abbreviation characters.
  size_t Types = 44 + static_cast<size_t>(TimeCnt) * 5;
  size_t Chars = Types + static_cast<size_t>(TypeCnt) * 6;
  if (D.size() < Chars + CharCnt) return std::nullopt;
  // The last type-index byte names the type in force after the final transition; with no
  // transitions, type 0.
  size_t Type = TimeCnt ? static_cast<unsigned char>(D[44 + TimeCnt * 4 + TimeCnt - 1]) : 0;
  if (Type >= TypeCnt) return std::nullopt;
  size_t At = Types + Type * 6;
  auto UtcOff = static_cast<int32_t>(BigEndian32(D, At));
  // Byte 4 of a record (the daylight flag) is ignored; byte 5 indexes the abbreviation characters.
  size_t Abbr = static_cast<unsigned char>(D[At + 5]);
  if (Abbr >= CharCnt) return std::nullopt;
  TRule R;
  // The abbreviation runs to the next NUL, and c_str guarantees a NUL at the end of the data.
  R.StdName = std::string(D.c_str() + Chars + Abbr);
  // TZif stores seconds east of UTC (local - UTC), so the sign flips; DstOffset equals StdOffset,
  // meaning no daylight time.
  R.StdOffset = R.DstOffset = -static_cast<long>(UtcOff);
  return R;
}

std::optional<TRule> ReadRule(const fs::path& Path) {
  auto Data = ReadFile(Path);
  if (!Data || Data->size() < 44 || Data->compare(0, 4, "TZif") != 0) return std::nullopt;
  // Only version '2' files and later carry the POSIX footer.
  if ((*Data)[4] >= '2') {
    // The footer is the last line: "\n<TZ string>\n".
    size_t End = Data->find_last_not_of('\n');
    // For data ending "...\nEST5EDT,M3.2.0,M11.1.0\n", End lands on the final '0' and Start on the
    // newline before 'E'.
    size_t Start = End == std::string::npos ? std::string::npos : Data->rfind('\n', End);
    if (Start != std::string::npos) {
      std::string Footer = Data->substr(Start + 1, End - Start);
      if (auto R = TPosixParser(Footer).Run()) return R;
    }
  }
  // Version 1 files, and footers that fail to parse, fall back to the body's last type.
  return RuleFromBody(*Data);
}

// Bias counts UTC - local, so it is negated: Bias -330 gives "+05:30" with Colon, "+0530" without;
// Bias 0 gives "+00:00".
std::string UtcOffsetText(Integer Bias, bool Colon) {
  Integer Off = -Bias;
  std::string Sign = Off < 0 ? "-" : "+";
  Off = std::abs(Off);
  char Buf[16];
  std::snprintf(Buf, sizeof Buf, Colon ? "%02d:%02d" : "%02d%02d", Off / 60, Off % 60);
  return Sign + Buf;
}

// Rounds to the nearest minute: -3600 seconds gives -60.
Integer Minutes(long Seconds) { return static_cast<Integer>(std::lround(Seconds / 60.0)); }

TZYMTimeZoneArray LoadZones(const fs::path& Dir) {
  TZYMTimeZoneArray Zones;
  for (const std::string& Name : ZoneNames(Dir)) {
    auto R = ReadRule(Dir / Name);
    if (!R) continue;
    TZYMTimeZoneRec Z;
    Z.KeyName = Name;
    Z.StandardName = R->StdName;
    Z.DaylightName = R->DstName;
    Z.Bias = Minutes(R->StdOffset);
    // For CET/CEST this is Minutes(-7200 - -3600) = -60.
    Z.DaylightBias = R->DstName.empty() ? 0 : Minutes(R->DstOffset - R->StdOffset);
    // The display text always uses the standard offset, even for zones with daylight time.
    Z.DisplayName = "(UTC" + UtcOffsetText(Z.Bias, true) + ") " + Name;
    Zones.push_back(std::move(Z));
  }
  // A larger bias lies further west, so descending bias runs west to east; equal biases order by
  // name.
  std::stable_sort(Zones.begin(), Zones.end(), [](const TZYMTimeZoneRec& A, const TZYMTimeZoneRec& B) {
    return A.Bias != B.Bias ? A.Bias > B.Bias : A.KeyName < B.KeyName;
  });
  return Zones;
}

// The folder is read on every call, so a change of TZDIR triggers a reload; a reload replaces the
// array a caller's earlier reference points to.
const TZYMTimeZoneArray& Zones() {
  static std::string LoadedDir;
  static TZYMTimeZoneArray Loaded;
  static bool Done = false;
  std::string Dir = ZYMTimeZoneDir();
  if (!Done || Dir != LoadedDir) {
    Loaded = LoadZones(Dir);
    LoadedDir = Dir;
    Done = true;
  }
  return Loaded;
}

// EndUpdate pairs with BeginUpdate even when Clear or Add throws, and the exception is passed on.
void FillList(vcl::TStrings& List, const std::vector<std::string>& Items) {
  List.BeginUpdate();
  try {
    List.Clear();
    for (const std::string& S : Items) List.Add(S);
  } catch (...) {
    List.EndUpdate();
    throw;
  }
  List.EndUpdate();
}

// Field selects which name to collect; the set sorts and removes duplicates, and empty names are
// skipped, so zones without daylight time add nothing.
void FillDistinct(vcl::TStrings& List, std::string TZYMTimeZoneRec::*Field) {
  std::set<std::string> Names;
  for (const TZYMTimeZoneRec& Z : Zones())
    if (!(Z.*Field).empty()) Names.insert(Z.*Field);
  FillList(List, std::vector<std::string>(Names.begin(), Names.end()));
}

// English names whatever the locale; index 0 is Sunday, matching DayOfWeek(Value) - 1 below.
const char* const ShortDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const LongDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const ShortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const LongMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};

std::string RFC822Text(TDateTime Value, Integer Bias, bool Long) {
  // The offset is computed first, so an out-of-range bias raises before the date is checked.
  std::string Offset = Bias2RFC822Offset(Bias);
  if (!ZYMValidDateTime(Value)) throw vcl::EConvertError(rsDateTimeRange);
  Word Y, Mo, D, H, Mi, S, Ms;
  OptDecodeDateW(Value, Y, Mo, D);
  ZYMDecodeTime(Value, H, Mi, S, Ms);
  int Dow = DayOfWeek(Value) - 1;
  char Buf[96];
  std::snprintf(Buf, sizeof Buf, "%s, %02u %s %04u %02u:%02u:%02u %s", Long ? LongDays[Dow] : ShortDays[Dow], unsigned{D},
                Long ? LongMonths[Mo - 1] : ShortMonths[Mo - 1], unsigned{Y}, unsigned{H}, unsigned{Mi}, unsigned{S},
                Offset.c_str());
  return Buf;
}

/// The local time, in the zone with bias Bias, of a UTC value.
TDateTime ToZone(TDateTime UTCValue, Integer Bias) { return AddDays(UTCValue, -Bias / 1440.0L); }

}  // namespace

std::string ZYMTimeZoneDir() {
  // An empty TZDIR counts as unset.
  const char* Env = std::getenv("TZDIR");
  return Env && *Env ? Env : "/usr/share/zoneinfo";
}

// Returns a copy, so the caller's array is unaffected by later reloads.
TZYMTimeZoneArray GetTimeZoneArray() { return Zones(); }

// Linear search over the cache; Zone is left untouched when no name matches.
bool FindTimeZone(const std::string& KeyName, TZYMTimeZoneRec& Zone) {
  for (const TZYMTimeZoneRec& Z : Zones())
    if (Z.KeyName == KeyName) {
      Zone = Z;
      return true;
    }
  return false;
}

void GetTimeZoneStrings(vcl::TStrings& List) {
  std::vector<std::string> Names;
  for (const TZYMTimeZoneRec& Z : Zones()) Names.push_back(Z.KeyName);
  // Re-sorted because the cache is ordered by bias, not by name.
  std::sort(Names.begin(), Names.end());
  FillList(List, Names);
}

// Works on the array passed in, not the cache, and keeps its order.
void GetTimeZoneDisplayStrings(const TZYMTimeZoneArray& Zones, vcl::TStrings& List) {
  std::vector<std::string> Names;
  for (const TZYMTimeZoneRec& Z : Zones) Names.push_back(Z.DisplayName);
  FillList(List, Names);
}

void GetTimeZoneStandardStrings(vcl::TStrings& List) { FillDistinct(List, &TZYMTimeZoneRec::StandardName); }

void GetTimeZoneDaylightStrings(vcl::TStrings& List) { FillDistinct(List, &TZYMTimeZoneRec::DaylightName); }

Integer GetLocalTZBias() {
  // The host clock gives local time; mktime finds the moment it names (and
  // whether daylight saving is in force then) in the C library's zone.
  TDateTime Now = vcl::Host().Now();
  Word Y, Mo, D, H, Mi, S, Ms;
  OptDecodeDateW(Now, Y, Mo, D);
  ZYMDecodeTime(Now, H, Mi, S, Ms);
  std::tm Local{};
  Local.tm_year = Y - 1900;
  Local.tm_mon = Mo - 1;
  Local.tm_mday = D;
  Local.tm_hour = H;
  Local.tm_min = Mi;
  Local.tm_sec = S;
  // A value of -1 lets mktime decide whether daylight saving applies at that local time.
  Local.tm_isdst = -1;
  // Makes the C library read TZ again, so a TZ changed since the last call takes effect.
  tzset();
  std::time_t T = std::mktime(&Local);
  std::tm Back{};
  // Any failure reports 0, the bias of UTC; tm_gmtoff counts seconds east, so 36000 (UTC+10) gives
  // -600.
  if (T == static_cast<std::time_t>(-1) || !localtime_r(&T, &Back)) return 0;
  return static_cast<Integer>(-Back.tm_gmtoff / 60);
}

std::string GetRFC822Difference() { return Bias2RFC822Offset(GetLocalTZBias()); }

std::string Bias2RFC822Offset(Integer Bias) {
  // Allows at most 24 hours either way; 1500 raises with the bias appended to the message.
  if (Bias < -1440 || Bias > 1440) throw vcl::EConvertError(rsBiasRange + vcl::IntToStr(Bias));
  return UtcOffsetText(Bias, false);
}

std::string RFC822DateTime2Str(TDateTime UTCValue, Integer Bias) {
  // Called only to raise for a bad bias before the value is shifted; the text it returns is
  // discarded.
  Bias2RFC822Offset(Bias);
  return RFC822Text(ToZone(UTCValue, Bias), Bias, false);
}

std::string RFC822DateTime2LongStr(TDateTime UTCValue, Integer Bias) {
  Bias2RFC822Offset(Bias);
  return RFC822Text(ToZone(UTCValue, Bias), Bias, true);
}

// The value is not shifted; it is written as given, followed by the bias's offset.
std::string LocalRFC822DateTime2Str(TDateTime LocalValue, Integer Bias) { return RFC822Text(LocalValue, Bias, false); }

std::string LocalRFC822DateTime2LongStr(TDateTime LocalValue, Integer Bias) {
  return RFC822Text(LocalValue, Bias, true);
}

}  // namespace zymqix
