/*
 * Turns a link kind and a user's text into a URL and hands it to the host's URL opener. ZYMMakeURL
 * trims, refuses or prefixes the text, Launch passes a non-empty result to vcl::Host().OpenURL,
 * and each Exe function is Launch with a fixed kind.
 */
#include "rt/ZYMQIXUrl.h"

#include "vcl/core/Host.h"
#include "vcl/core/SysUtils.h"

namespace zymqix {

namespace {

// The scheme with its separator; "" only for a value outside the enum.
const char* Scheme(TZYMUrlType Type) {
  switch (Type) {
    case utHTTP: return "http://";
    case utMailTo: return "mailto:";
    case utFTP: return "ftp://";
    case utHTTPS: return "https://";
    case utNews: return "news:";
    case utNNTP: return "nntp://";
    case utTelnet: return "telnet://";
    case utGopher: return "gopher://";
    case utWAIS: return "wais://";
    case utFile: return "file://";
    case utProspero: return "prospero://";
  }
  return "";
}

bool StartsWith(const std::string& S, const std::string& Prefix) {
  return S.size() >= Prefix.size() && vcl::SameText(S.substr(0, Prefix.size()), Prefix);
}

bool Launch(TZYMUrlType Type, const std::string& Text) {
  std::string Url = ZYMMakeURL(Type, Text);
  // An empty URL means the text was refused, and OpenURL is never called.
  return !Url.empty() && vcl::Host().OpenURL(Url);
}

}  // namespace

std::string ZYMMakeURL(TZYMUrlType Type, const std::string& Text) {
  // Only spaces are trimmed; a tab or newline is a control character and gets the text refused
  // below.
  size_t First = Text.find_first_not_of(' ');
  if (First == std::string::npos) return "";
  // "  example.org " becomes "example.org".
  std::string T = Text.substr(First, Text.find_last_not_of(' ') - First + 1);
  for (char C : T)
    if (static_cast<unsigned char>(C) < 32 || C == 127) return "";
  if (T[0] == '-') return "";
  std::string Prefix = Scheme(Type);
  // A text already carrying the scheme, in any case, is returned exactly as typed.
  if (StartsWith(T, Prefix)) return T;
  if (Type == utHTTP && StartsWith(T, Scheme(utHTTPS))) return T;
  // "file:/path" and "file:///path" are both file URLs.
  if (Type == utFile && StartsWith(T, "file:")) return T;
  // Otherwise the scheme goes in front: "a@b" for utMailTo gives "mailto:a@b".
  return Prefix + T;
}

bool ExeHTTP(const std::string& Text) { return Launch(utHTTP, Text); }
bool ExeMailTo(const std::string& Text) { return Launch(utMailTo, Text); }
bool ExeFTP(const std::string& Text) { return Launch(utFTP, Text); }
bool ExeHTTPS(const std::string& Text) { return Launch(utHTTPS, Text); }
bool ExeNews(const std::string& Text) { return Launch(utNews, Text); }
bool ExeNNTP(const std::string& Text) { return Launch(utNNTP, Text); }
bool ExeTelnet(const std::string& Text) { return Launch(utTelnet, Text); }
bool ExeGopher(const std::string& Text) { return Launch(utGopher, Text); }
bool ExeWAIS(const std::string& Text) { return Launch(utWAIS, Text); }
bool ExeFileURL(const std::string& Text) { return Launch(utFile, Text); }
bool ExeProspero(const std::string& Text) { return Launch(utProspero, Text); }

}  // namespace zymqix
