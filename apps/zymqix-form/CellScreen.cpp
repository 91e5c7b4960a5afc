#include "CellScreen.h"

#include <algorithm>
#include <climits>

#include "vcl/controls/Buttons.h"
#include "vcl/controls/ExtCtrls.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/core/Colors.h"

namespace zymqix::form {

using namespace vcl;

namespace {

struct TRGB {
  int R, G, B;
};

// The colours a terminal shows for the eight indices (xterm's), so the nearest
// one is the one a user actually sees.
constexpr TRGB TermRGB[] = {{0, 0, 0},     {205, 0, 0},   {0, 205, 0},   {205, 205, 0},
                            {0, 0, 238},   {205, 0, 205}, {0, 205, 205}, {229, 229, 229}};

int CeilDiv(int A, int B) { return A <= 0 ? 0 : (A + B - 1) / B; }

TCell Style(const TControl* C, bool WithBackground) {
  TCell S;
  S.Fg = NearestTermColor(C->GetFont()->GetColor());
  S.Bg = WithBackground ? NearestTermColor(C->GetColor()) : TTermColor::White;
  if (!WithBackground && C->GetParent()) S.Bg = NearestTermColor(C->GetParent()->GetColor());
  // Text in the colour of its own background would vanish; the terminal's
  // palette is coarse enough that this happens to distinct RGB colours.
  if (S.Fg == S.Bg) S.Fg = S.Bg == TTermColor::Black ? TTermColor::White : TTermColor::Black;
  S.Dim = !C->GetEnabled();
  return S;
}

bool Enabled(const TControl* C) {
  for (; C; C = C->GetParent())
    if (!C->GetEnabled()) return false;
  return true;
}

void DrawEdit(const TCustomEdit* E, TCellGrid& G, int Col, int Row, int W, TCell S) {
  std::string Text = E->GetText();
  if (E->GetPasswordChar() != '\0') Text.assign(Text.size(), E->GetPasswordChar());
  const bool Focused = E->Focused();
  const int Caret = std::clamp(E->GetSelStart(), 0, static_cast<int>(Text.size()));
  // Scrolled so that the caret stays in the field, as a narrow edit does.
  const int Offset = Focused ? std::max(0, Caret - W + 1) : 0;
  // The underline marks where typing goes; a read-only field has none.
  S.Underline = !E->GetReadOnly();
  G.Fill(Col, Row, W, S);
  const std::string Shown = Text.substr(std::min(static_cast<size_t>(Offset), Text.size()));
  G.Put(Col, Row, Shown, S, W);
  if (!Focused) return;
  const int SelFrom = E->GetSelStart(), SelLen = E->GetSelLength();
  for (int I = 0; I < SelLen; ++I) {
    const int X = SelFrom + I - Offset;
    if (X >= 0 && X < W && G.Inside(Col + X, Row)) G.At(Col + X, Row).Reverse = true;
  }
  G.CursorCol = Col + Caret - Offset;
  G.CursorRow = Row;
}

void DrawControl(const TControl* C, TCellGrid& G, int Col, int Row) {
  if (!C->GetVisible()) return;
  const int X = Col + C->GetLeft() / CellWidth;
  const int Y = Row + C->GetTop() / CellHeight;
  const int W = std::max(1, CeilDiv(C->GetWidth(), CellWidth));
  const int H = std::max(1, C->GetHeight() / CellHeight);
  const auto* WC = dynamic_cast<const TWinControl*>(C);
  const bool Focused = WC && WC->Focused();
  TCell S = Style(C, WC != nullptr);
  S.Dim = !Enabled(C);
  S.Bold = Focused;

  if (const auto* E = dynamic_cast<const TCustomEdit*>(C)) {
    DrawEdit(E, G, X, Y, W, S);
  } else if (const auto* Cb = dynamic_cast<const TCustomCheckBox*>(C)) {
    const char* Box = Cb->GetState() == cbChecked ? "[x] " : Cb->GetState() == cbGrayed ? "[-] " : "[ ] ";
    G.Fill(X, Y, W, S);
    G.Put(X, Y, Box + Cb->GetCaption(), S, W);
  } else if (const auto* Rb = dynamic_cast<const TRadioButton*>(C)) {
    G.Fill(X, Y, W, S);
    G.Put(X, Y, std::string(Rb->GetChecked() ? "(*) " : "( ) ") + Rb->GetCaption(), S, W);
  } else if (const auto* Cmb = dynamic_cast<const TCustomComboBox*>(C)) {
    S.Underline = true;
    G.Fill(X, Y, W, S);
    G.Put(X, Y, Cmb->GetText(), S, W - 1);
    G.Put(X + W - 1, Y, "v", S);
  } else if (const auto* Btn = dynamic_cast<const TSpeedButton*>(C)) {
    std::string Cap = Btn->GetCaption();
    // Buttons have glyphs, not captions. A lone one opens a pop-up (Alt+Down
    // does the same): "v". Of a spin pair the upper points up, the lower
    // down, side by side when both fall into one cell row.
    if (Cap.empty()) {
      int Buttons = 0;
      for (int I = 0; I < C->GetParent()->GetControlCount(); ++I)
        Buttons += dynamic_cast<const TSpeedButton*>(C->GetParent()->GetControl(I)) != nullptr;
      const bool Lower = Buttons > 1 && C->GetTop() > 0;
      Cap = Buttons > 1 && !Lower ? "^" : "v";
      if (Lower && C->GetTop() / CellHeight == 0 && W > 1) {
        G.Put(X + 1, Y, Cap, S, 1);
        return;
      }
    }
    G.Put(X, Y, Cap, S, W);
    return;
  } else if (dynamic_cast<const TCustomLabel*>(C)) {
    TCell L = Style(C, false);
    L.Dim = !Enabled(C);
    // A label's width comes from a proportional font; in cells its caption is shown whole.
    G.Put(X, Y, C->GetCaption(), L);
  } else if (dynamic_cast<const TCustomGroupBox*>(C)) {
    for (int R = 0; R < H; ++R) G.Fill(X, Y + R, W, S);
    G.Put(X, Y, "+" + std::string(static_cast<size_t>(std::max(0, W - 2)), '-') + "+", S, W);
    G.Put(X + 1, Y, C->GetCaption(), S, W - 2);
    for (int R = 1; R < H; ++R) {
      G.Put(X, Y + R, "|", S);
      G.Put(X + W - 1, Y + R, "|", S);
    }
    if (H > 1) G.Put(X, Y + H - 1, "+" + std::string(static_cast<size_t>(std::max(0, W - 2)), '-') + "+", S, W);
  } else if (WC && WC->GetControlCount() == 0) {
    G.Fill(X, Y, W, S);
    G.Put(X, Y, C->GetCaption(), S, W);
  }
  // The focus mark sits just left of the control, where no text of its own is.
  if (Focused && G.Inside(X - 1, Y)) {
    TCell M = G.At(X - 1, Y);
    M.Ch = '>';
    M.Bold = true;
    G.At(X - 1, Y) = M;
  }
  if (!WC) return;
  // A group's items sit below its caption line, however few pixels lie between them.
  const bool Group = dynamic_cast<const TCustomGroupBox*>(C) != nullptr;
  for (int I = 0; I < WC->GetControlCount(); ++I) {
    const TControl* Child = WC->GetControl(I);
    DrawControl(Child, G, X, Group ? Y + 1 : Y);
  }
}

}  // namespace

TTermColor NearestTermColor(TColor Color) {
  const TColor RGB = ColorToRGB(Color);
  const int R = RGB & 0xFF, Gr = (RGB >> 8) & 0xFF, B = (RGB >> 16) & 0xFF;
  int Best = 0, BestDist = INT_MAX;
  for (int I = 0; I < 8; ++I) {
    const int DR = R - TermRGB[I].R, DG = Gr - TermRGB[I].G, DB = B - TermRGB[I].B;
    const int D = DR * DR + DG * DG + DB * DB;
    if (D < BestDist) {
      Best = I;
      BestDist = D;
    }
  }
  return static_cast<TTermColor>(Best);
}

TCellGrid::TCellGrid(int Cols, int Rows)
    : FCols(std::max(0, Cols)), FRows(std::max(0, Rows)), FCells(static_cast<size_t>(FCols * FRows)) {}

void TCellGrid::Put(int Col, int Row, const std::string& Text, const TCell& Style, int Limit) {
  if (Row < 0 || Row >= FRows) return;
  const int N = Limit < 0 ? static_cast<int>(Text.size()) : std::min(Limit, static_cast<int>(Text.size()));
  for (int I = 0; I < N; ++I) {
    if (!Inside(Col + I, Row)) continue;
    TCell C = Style;
    const unsigned char Ch = static_cast<unsigned char>(Text[static_cast<size_t>(I)]);
    // Control characters would move the terminal's cursor; show them as '?'.
    C.Ch = Ch < 0x20 || Ch == 0x7F ? '?' : static_cast<char>(Ch);
    At(Col + I, Row) = C;
  }
}

void TCellGrid::Fill(int Col, int Row, int Width, const TCell& Style) {
  TCell C = Style;
  C.Ch = ' ';
  for (int I = 0; I < Width; ++I)
    if (Inside(Col + I, Row)) At(Col + I, Row) = C;
}

std::string TCellGrid::RowText(int Row) const {
  std::string S;
  for (int C = 0; C < FCols; ++C) S += At(C, Row).Ch;
  return S;
}

int FormCols(const TWinControl* Form) { return CeilDiv(Form->GetClientWidth(), CellWidth); }
int FormRows(const TWinControl* Form) { return CeilDiv(Form->GetClientHeight(), CellHeight); }

void RenderForm(const TWinControl* Form, TCellGrid& G, int Col, int Row) {
  TCell Back = Style(Form, true);
  Back.Dim = false;
  for (int R = 0; R < FormRows(Form); ++R) G.Fill(Col, Row + R, FormCols(Form), Back);
  for (int I = 0; I < Form->GetControlCount(); ++I) DrawControl(Form->GetControl(I), G, Col, Row);
}

}  // namespace zymqix::form
