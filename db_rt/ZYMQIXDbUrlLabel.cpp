/*
 * Registers the link label's published properties and opens its caption through the launcher
 * chosen by URLType, on a single or a double click according to SingleClick.
 */
#include "db_rt/ZYMQIXDbUrlLabel.h"

#include <iterator>

namespace zymqix {

using namespace vcl;

VCL_REGISTER_CLASS(TZYMDbUrlLabel, TZYMDBLabel) {
  using T = TZYMDbUrlLabel;
  b.Property("SingleClick", &T::GetSingleClick, &T::SetSingleClick).Default(T::DefaultSingleClick);
  b.Property("URLType", &T::GetURLType, &T::SetURLType).Default(T::DefaultURLType);
  // The registered default matches the cursor the constructor sets.
  b.Property("Cursor", &T::GetCursor, &T::SetCursor).Default(T::DefaultCursor).Type("TCursor");
}

TZYMDbUrlLabel::TZYMDbUrlLabel(TComponent* AOwner) : TZYMDBLabel(AOwner) {
  GetFont()->SetColor(clHighlight);
  GetFont()->SetStyle(TFontStyles{fsUnderline});
  SetCursor(DefaultCursor);
}

void TZYMDbUrlLabel::DoURL() {
  // By the ordinal of TZYMUrlType.
  using TLauncher = bool (*)(const std::string&);
  // The entries must stay in the enumeration's order; inserting or moving one makes each later URL
  // kind open through the wrong launcher.
  static constexpr TLauncher Launchers[] = {ExeHTTP,   ExeMailTo, ExeFTP,  ExeHTTPS,   ExeNews,    ExeNNTP,
                                            ExeTelnet, ExeGopher, ExeWAIS, ExeFileURL, ExeProspero};
  const size_t Kind = static_cast<size_t>(FURLType);
  // The launcher's result is not used.
  if (Kind < std::size(Launchers)) Launchers[Kind](GetCaption());
}

void TZYMDbUrlLabel::Click() {
  // The base handler runs first, so OnClick is seen before the link opens.
  TZYMDBLabel::Click();
  if (FSingleClick) DoURL();
}

void TZYMDbUrlLabel::DblClick() {
  TZYMDBLabel::DblClick();
  if (!FSingleClick) DoURL();
}

}  // namespace zymqix
