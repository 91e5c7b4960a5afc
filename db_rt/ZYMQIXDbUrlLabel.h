// A field label that shows its field's text as a link and opens it on a click
// (or a double click) through the base package's launcher of its URL kind.
#pragma once

#include "db_rt/ZYMQIXDbLabel.h"
#include "rt/ZYMQIXUrl.h"

namespace zymqix {

class TZYMDbUrlLabel : public TZYMDBLabel {
public:
  VCL_CLASS(TZYMDbUrlLabel)
  static constexpr bool DefaultSingleClick = true;
  static constexpr TZYMUrlType DefaultURLType = utHTTP;
  static constexpr vcl::TCursor DefaultCursor = vcl::crHandPoint;

  explicit TZYMDbUrlLabel(vcl::TComponent* AOwner);

  /// On: a single click opens the link; off: a double click does.
  bool GetSingleClick() const { return FSingleClick; }
  void SetSingleClick(bool Value) { FSingleClick = Value; }
  TZYMUrlType GetURLType() const { return FURLType; }
  void SetURLType(TZYMUrlType Value) { FURLType = Value; }

  /// Hands the caption to the launcher of URLType; a kind outside the table opens nothing.
  virtual void DoURL();

  /// OnClick, then the link when SingleClick is on.
  void Click() override;
  /// OnDblClick, then the link when SingleClick is off.
  void DblClick() override;

private:
  bool FSingleClick = DefaultSingleClick;
  TZYMUrlType FURLType = DefaultURLType;
};

}  // namespace zymqix
