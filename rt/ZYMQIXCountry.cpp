/*
 * Looks up countries in a table of records by name or by two-letter code, giving the position or
 * -1. CountryName2Pos trims the text and searches the ISO, common and official name fields in that
 * order without case; on a miss it retries with the text converted from UTF-8 to Latin-1. The
 * global table is filled at start-up from ZYMDefaultCountryList.
 */
#include "rt/ZYMQIXCountry.h"

#include <optional>

#include "vcl/core/SysUtils.h"

namespace zymqix {

TZYMCountryList ZYMCountryList = ZYMDefaultCountryList();

namespace {

/// S read as UTF-8 and written in Latin-1; nullopt when S is not UTF-8 or
/// holds a character Latin-1 lacks. Plain ASCII comes back unchanged.
std::optional<std::string> Utf8ToLatin1(const std::string& S) {
  std::string Out;
  for (size_t I = 0; I < S.size(); ++I) {
    auto C = static_cast<unsigned char>(S[I]);
    if (C < 0x80) {
      Out += static_cast<char>(C);
      continue;
    }
    // Only two-byte sequences pass: a lead byte of the form 110xxxxx followed by 10xxxxxx. Longer
    // sequences give nullopt, since Latin-1 ends at 0xFF.
    if ((C & 0xE0) != 0xC0 || I + 1 >= S.size()) return std::nullopt;
    auto Next = static_cast<unsigned char>(S[I + 1]);
    if ((Next & 0xC0) != 0x80) return std::nullopt;
    // Example: "ü" is C3 BC, which gives (0x03 << 6) | 0x3C = 0xFC. Codes below 0x80 are overlong
    // forms and are refused.
    unsigned Code = ((C & 0x1Fu) << 6) | (Next & 0x3Fu);
    if (Code < 0x80 || Code > 0xFF) return std::nullopt;
    Out += static_cast<char>(Code);
    ++I;
  }
  return Out;
}

vcl::Integer FindName(const TZYMCountryList& List, const std::string& Name) {
  // The field loop is outside the row loop, so an ISO name in any row wins over a common or
  // official name in an earlier row. Empty fields never match.
  for (std::string TZYMCountryRec::*Field : {&TZYMCountryRec::Name, &TZYMCountryRec::CommonName,
                                             &TZYMCountryRec::OfficialName})
    for (size_t I = 0; I < List.size(); ++I)
      if (!(List[I].*Field).empty() && vcl::AnsiCompareText(List[I].*Field, Name) == 0)
        return static_cast<vcl::Integer>(I);
  return -1;
}

}  // namespace

vcl::Integer CountryName2Pos(const TZYMCountryList& List, const std::string& Name) {
  std::string T = vcl::Trim(Name);
  if (T.empty()) return -1;
  vcl::Integer Pos = FindName(List, T);
  if (Pos >= 0) return Pos;
  std::optional<std::string> Latin1 = Utf8ToLatin1(T);
  // Plain ASCII converts to itself, so the second search runs only when the conversion changed
  // something.
  return Latin1 && *Latin1 != T ? FindName(List, *Latin1) : -1;
}

vcl::Integer CountryISO2Pos(const TZYMCountryList& List, const std::string& ISOA2) {
  std::string T = vcl::Trim(ISOA2);
  if (T.size() != 2) return -1;
  for (size_t I = 0; I < List.size(); ++I)
    if (vcl::SameText(List[I].ISOA2, T)) return static_cast<vcl::Integer>(I);
  return -1;
}

}  // namespace zymqix
