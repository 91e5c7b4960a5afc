// The base package's panels and buttons that the composite field controls are
// built from: a panel that reports font changes and keeps a colour-defaults
// flag, the button panel whose virtual slots a composite fills with its inner
// edit's operations, the auto-repeat speed button of the spin edits, and the
// small arrow glyphs drawn in code.
#pragma once

#include <string>

#include "vcl/controls/Buttons.h"
#include "vcl/controls/ExtCtrls.h"

namespace zymqix {

/// A borderless-capable panel of the package: DoFontChange runs after every
/// change of the panel's font (its own or taken from the parent), the
/// colour-defaults flag is virtual so that a composite can keep it elsewhere,
/// and Version names the package release.
class TZYMCustomPanel : public vcl::TCustomPanel {
public:
  VCL_CLASS(TZYMCustomPanel)
  static constexpr const char* VersionText = "2.0.0";
  static constexpr bool DefaultColorDefaults = true;

  explicit TZYMCustomPanel(vcl::TComponent* AOwner);

  /// "2.0.0"; writing does nothing.
  std::string GetVersion() const { return VersionText; }
  void SetVersion(const std::string& /*Value*/) {}

  virtual bool GetColor_Defaults() const { return FColorDefaults; }
  /// True puts the panel's colour back to its default (clBtnFace).
  virtual void SetColor_Defaults(bool Value);

protected:
  /// Runs after the font changed. Nothing here.
  virtual void DoFontChange() {}
  void CMFontChanged(vcl::TMessage& Message) override;

private:
  bool FColorDefaults = DefaultColorDefaults;
};

/// The panel of the composite field controls: the slots through which a
/// composite forwards selection, text, the edit's colours and the clipboard
/// and undo operations to the edit it holds. A composite fills every slot.
class TZYMCustomBtnPanel : public TZYMCustomPanel {
public:
  VCL_CLASS(TZYMCustomBtnPanel)
  using TZYMCustomPanel::TZYMCustomPanel;

  virtual int GetSelLength() const = 0;
  virtual int GetSelStart() const = 0;
  virtual void SetSelLength(int Value) = 0;
  virtual void SetSelStart(int Value) = 0;
  virtual std::string GetSelText() const = 0;
  virtual void SetSelText(const std::string& Value) = 0;
  virtual bool GetModified() const = 0;
  virtual void SetModified(bool Value) = 0;
  virtual std::string GetText() = 0;
  virtual void SetText(const std::string& Value) = 0;
  virtual vcl::TColor GetColorFontNeg() const = 0;
  virtual vcl::TColor GetColorFontPos() const = 0;
  virtual vcl::TColor GetColorFocus() const = 0;
  virtual vcl::TColor GetColorRO() const = 0;
  virtual vcl::TColor GetColorRW() const = 0;
  virtual vcl::TColor GetColorBorderFocus() const = 0;
  virtual vcl::TColor GetColorBorderUnfocus() const = 0;
  virtual vcl::TColor GetColorDisabled() const = 0;
  virtual void SetColorFontNeg(vcl::TColor Value) = 0;
  virtual void SetColorFontPos(vcl::TColor Value) = 0;
  virtual void SetColorFocus(vcl::TColor Value) = 0;
  virtual void SetColorRO(vcl::TColor Value) = 0;
  virtual void SetColorRW(vcl::TColor Value) = 0;
  virtual void SetColorBorderFocus(vcl::TColor Value) = 0;
  virtual void SetColorBorderUnfocus(vcl::TColor Value) = 0;
  virtual void SetColorDisabled(vcl::TColor Value) = 0;
  virtual void Clear() = 0;
  virtual void ClearSelection() = 0;
  virtual void CopyToClipboard() = 0;
  virtual void CutToClipboard() = 0;
  virtual void PasteFromClipboard() = 0;
  virtual void Undo() = 0;
  virtual void ClearUndo() = 0;
  virtual int GetSelTextBuf(char* Buffer, int BufSize) = 0;
  virtual void SelectAll() = 0;
  virtual void SetSelTextBuf(const char* Buffer) = 0;
};

/// A speed button whose repeat switch and interval are published, for the
/// spin edits' up and down buttons (auto-repeat while held, once per
/// RepeatInterval on the host clock).
class TZYMSpeedBtn : public vcl::TSpeedButton {
public:
  VCL_CLASS(TZYMSpeedBtn)
  using vcl::TSpeedButton::TSpeedButton;
};

/// Fills Glyph with the up arrow of a spin button (a small black triangle
/// pointing up on a transparent ground).
void LoadUpBtn(vcl::TBitmap* Glyph);
/// The same pointing down.
void LoadDownBtn(vcl::TBitmap* Glyph);

/// The size of the arrow glyphs.
inline constexpr int SpinGlyphWidth = 7;
inline constexpr int SpinGlyphHeight = 4;

}  // namespace zymqix
