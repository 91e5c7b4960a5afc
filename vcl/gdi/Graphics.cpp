/*
 * Fonts, brushes and pens are value objects: each setter stores only a differing value and then
 * calls Changed, which fires OnChange for the owner, and Assign copies every field with at most
 * one notification. A canvas asks for its DC through GetHandle, which calls the virtual
 * CreateHandle on first use, and each drawing method returns quietly when no DC comes back. The
 * bitmap owns a canvas subclass whose DC is built over the bitmap's surface and released before
 * that surface is resized or replaced, so the next draw builds a fresh one.
 */
#include "vcl/gdi/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vcl {

VCL_REGISTER_CLASS(TGraphicsObject, TPersistent) {}
VCL_REGISTER_CLASS(TFont, TGraphicsObject) {
  // No declared defaults: a font is written only when its control does not take
  // its parent's, and then whole, since on reading the control first takes the
  // parent's font and a value left out as "default" would come back as the parent's.
  b.Property("Charset", &TFont::GetCharset, &TFont::SetCharset).Type("TFontCharset");
  b.Property("Color", &TFont::GetColor, &TFont::SetColor).Type("TColor");
  // Only Height is published; Size is derived from it and has no property of its own.
  b.Property("Height", &TFont::GetHeight, &TFont::SetHeight);
  b.Property("Name", &TFont::GetName, &TFont::SetName).Type("TFontName");
  b.Property("Pitch", &TFont::GetPitch, &TFont::SetPitch);
  b.Property("Style", &TFont::GetStyle, &TFont::SetStyle);
}
VCL_REGISTER_CLASS(TBrush, TGraphicsObject) {
  // These defaults equal the field initialisers in the header (clWhite and bsSolid), as the pen's
  // below do (clBlack, psSolid, width 1).
  b.Property("Color", &TBrush::GetColor, &TBrush::SetColor).Default(TBrush::DefaultColor).Type("TColor");
  b.Property("Style", &TBrush::GetStyle, &TBrush::SetStyle).Default(bsSolid);
}
VCL_REGISTER_CLASS(TPen, TGraphicsObject) {
  b.Property("Color", &TPen::GetColor, &TPen::SetColor).Default(clBlack).Type("TColor");
  b.Property("Style", &TPen::GetStyle, &TPen::SetStyle).Default(psSolid);
  b.Property("Width", &TPen::GetWidth, &TPen::SetWidth).Default(1);
}
VCL_REGISTER_CLASS(TCanvas, TPersistent) {}
VCL_REGISTER_CLASS(TBitmap, TPersistent) {}

// ---- TGraphicsObject ----
void TGraphicsObject::Changed() {
  // With no handler set this does nothing, so the setters call it without checking.
  if (FOnChange) FOnChange(this);
}

// ---- TFont ----
TFont::TFont(const TFont& Other)
    : TGraphicsObject(),
      FName(Other.FName),
      FColor(Other.FColor),
      FHeight(Other.FHeight),
      FStyle(Other.FStyle),
      FPitch(Other.FPitch),
      FCharset(Other.FCharset) {}

// Going through Assign keeps this font's own OnChange handler, fires one notification when any
// field differs, and does nothing on self-assignment because Equals is then true; the copy
// constructor, by contrast, leaves OnChange empty.
TFont& TFont::operator=(const TFont& Other) {
  Assign(&Other);
  return *this;
}

void TFont::SetName(const std::string& Value) {
  // An empty name is ignored and the old name kept.
  if (Value.empty() || Value == FName) return;
  FName = Value;
  Changed();
}

void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TFont::SetHeight(int Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  Changed();
}

int TFont::GetSize() const {
  // Size in points from a height in pixels, rounded as the framework's MulDiv does.
  long Num = -static_cast<long>(FHeight) * 72;
  // Rounds half away from zero: for Height -11, Num = 792 and Q = (1584 + 96) / 192 = 8, so 8
  // points; a positive Height gives a negative Size.
  long Q = (std::labs(Num) * 2 + ScreenPixelsPerInch) / (2 * ScreenPixelsPerInch);
  return static_cast<int>(Num < 0 ? -Q : Q);
}

void TFont::SetSize(int Value) {
  long Num = static_cast<long>(Value) * ScreenPixelsPerInch;
  // Same rounding at 72 points per inch: Size 8 gives Num = 768 and Q = (1536 + 72) / 144 = 11, so
  // Height -11; Size 10 gives Height -13, and a negative Size gives a positive Height.
  long Q = (std::labs(Num) * 2 + 72) / 144;
  SetHeight(-static_cast<int>(Num < 0 ? -Q : Q));
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  Changed();
}

void TFont::SetCharset(TFontCharset Value) {
  if (Value == FCharset) return;
  FCharset = Value;
  Changed();
}

bool TFont::Equals(const TFont& O) const {
  return FName == O.FName && FColor == O.FColor && FHeight == O.FHeight && FStyle == O.FStyle &&
         FPitch == O.FPitch && FCharset == O.FCharset;
}

void TFont::Assign(const TPersistent* Source) {
  if (auto* F = dynamic_cast<const TFont*>(Source)) {
    // An identical source changes nothing and sends no notification.
    if (Equals(*F)) return;
    FName = F->FName;
    FColor = F->FColor;
    FHeight = F->FHeight;
    FStyle = F->FStyle;
    FPitch = F->FPitch;
    FCharset = F->FCharset;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

// Half the absolute height, never below 1: Height -11 gives 5, and Height 0 or ±1 gives 1.
int TFont::AverageCharWidth() const { return std::max(1, std::abs(FHeight) / 2); }
// The absolute height plus two pixels, so Height -11 gives a line of 13.
int TFont::LineHeight() const { return std::abs(FHeight) + 2; }

// ---- TBrush and TPen ----
void TBrush::SetColor(TColor Value) {
  // Setting the colour the brush already has returns here, so it does not switch a clear brush
  // back to solid.
  if (Value == FColor) return;
  FColor = Value;
  if (FStyle == bsClear) FStyle = bsSolid;  // picking a colour makes the brush paint again
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TBrush::Assign(const TPersistent* Source) {
  if (auto* B = dynamic_cast<const TBrush*>(Source)) {
    // Copying sets the style directly, so a clear source brush stays clear; SetColor's switch to
    // bsSolid does not apply here.
    if (B->FColor == FColor && B->FStyle == FStyle) return;
    FColor = B->FColor;
    FStyle = B->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TPen::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TPen::SetWidth(int Value) {
  // Negative widths are ignored; zero is accepted.
  if (Value < 0 || Value == FWidth) return;
  FWidth = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TPen::Assign(const TPersistent* Source) {
  if (auto* P = dynamic_cast<const TPen*>(Source)) {
    if (P->FColor == FColor && P->FWidth == FWidth && P->FStyle == FStyle) return;
    FColor = P->FColor;
    FWidth = P->FWidth;
    FStyle = P->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

// ---- TCanvas ----
TCanvas::TCanvas()
    : FBrush(std::make_unique<TBrush>()), FPen(std::make_unique<TPen>()), FFont(std::make_unique<TFont>()) {}

TCanvas::~TCanvas() = default;

HDC TCanvas::GetHandle() {
  // The base CreateHandle leaves FHandle null, so a plain canvas tries again on every call and
  // each drawing method then returns without drawing.
  if (!FHandle) CreateHandle();
  return FHandle;
}

void TCanvas::SetHandle(HDC Value) { FHandle = Value; }

void TCanvas::FreeHandle() { FHandle = nullptr; }

void TCanvas::FillRect(const TRect& R) {
  // A clear brush paints nothing; every other style, the hatched ones included, fills solid in the
  // brush colour.
  if (FBrush->GetStyle() == bsClear) return;
  HDC DC = GetHandle();
  if (!DC) return;
  HBRUSH B = CreateSolidBrush(ColorToRGB(FBrush->GetColor()));
  vcl::FillRect(DC, &R, B);
  DeleteObject(B);
}

// Outlines in the brush colour, not the pen's, and draws even when the brush is clear.
void TCanvas::FrameRect(const TRect& R) {
  HDC DC = GetHandle();
  if (!DC) return;
  HBRUSH B = CreateSolidBrush(ColorToRGB(FBrush->GetColor()));
  vcl::FrameRect(DC, &R, B);
  DeleteObject(B);
}

void TCanvas::Rectangle(const TRect& R) {
  // The fill comes first so the outline drawn next stays on top; with a clear pen only the fill
  // happens.
  FillRect(R);
  if (FPen->GetStyle() == psClear) return;
  HDC DC = GetHandle();
  if (!DC) return;
  HBRUSH B = CreateSolidBrush(ColorToRGB(FPen->GetColor()));
  vcl::FrameRect(DC, &R, B);
  DeleteObject(B);
}

void TCanvas::MoveTo(int X, int Y) { FPenPos = Point(X, Y); }

void TCanvas::LineTo(int X, int Y) {
  // LineFromTo leaves the end point undrawn, but it becomes the new pen position, so chained
  // LineTo calls join without drawing a shared corner twice.
  LineFromTo(FPenPos.X, FPenPos.Y, X, Y);
  FPenPos = Point(X, Y);
}

void TCanvas::LineFromTo(int X0, int Y0, int X1, int Y1) {
  if (FPen->GetStyle() == psClear) return;
  HDC DC = GetHandle();
  if (!DC) return;
  COLORREF C = ColorToRGB(FPen->GetColor());
  // Bresenham; like the desktop's LineTo the end point itself is not drawn.
  int DX = std::abs(X1 - X0), SX = X0 < X1 ? 1 : -1;
  int DY = -std::abs(Y1 - Y0), SY = Y0 < Y1 ? 1 : -1;
  int Err = DX + DY;
  // Example from (0,0) to (3,1): DX 3, DY -1, Err starts at 2; the loop sets (0,0), (1,0) and
  // (2,1), then stops on reaching (3,1). A zero-length line draws nothing.
  while (X0 != X1 || Y0 != Y1) {
    vcl::SetPixel(DC, X0, Y0, C);
    int E2 = 2 * Err;
    if (E2 >= DY) { Err += DY; X0 += SX; }
    if (E2 <= DX) { Err += DX; Y0 += SY; }
  }
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  TextRect(Rect(X, Y, X + TextWidth(Text), Y + TextHeight(Text)), X, Y, Text);
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text) {
  bool Opaque = FBrush->GetStyle() != bsClear;
  // The record is logged before any other test, so transparent text and text on a canvas without a
  // DC still appear in TextLog.
  FTextLog.push_back({X, Y, Text, FFont->GetColor(), FBrush->GetColor(), Opaque});
  if (!Opaque) return;
  // With Height -11, TextRect(R, 10, 5, "ab") gives the extent (10, 5, 20, 18); only its overlap
  // with R is filled, and with no overlap nothing is.
  TRect Extent = Rect(X, Y, X + TextWidth(Text), Y + TextHeight(Text));
  TRect Clipped;
  if (IntersectRect(&Clipped, &Extent, &R)) FillRect(Clipped);
}

int TCanvas::TextWidth(const std::string& Text) const {
  // Counts bytes, so each byte of a multi-byte character adds a full width; "abc" at Height -11 is
  // 15.
  return static_cast<int>(Text.size()) * FFont->AverageCharWidth();
}

int TCanvas::TextHeight(const std::string&) const { return FFont->LineHeight(); }

void TCanvas::Draw(int X, int Y, const TBitmap* Graphic) {
  // A null or zero-sized bitmap draws nothing, which also makes Height() - 1 below a valid row.
  if (!Graphic || Graphic->Empty()) return;
  HDC DC = GetHandle();
  if (!DC) return;
  const TSurface& S = Graphic->Surface();
  // A transparent bitmap leaves out the pixels of its bottom-left colour.
  COLORREF Key = S.Pixel(0, S.Height() - 1);
  for (int PY = 0; PY < S.Height(); ++PY)
    for (int PX = 0; PX < S.Width(); ++PX) {
      COLORREF C = S.Pixel(PX, PY);
      if (Graphic->GetTransparent() && C == Key) continue;
      vcl::SetPixel(DC, X + PX, Y + PY, C);
    }
}

COLORREF TCanvas::GetPixel(int X, int Y) {
  HDC DC = GetHandle();
  // Without a DC the caller gets CLR_INVALID rather than a colour.
  return DC ? vcl::GetPixel(DC, X, Y) : CLR_INVALID;
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
  HDC DC = GetHandle();
  if (DC) vcl::SetPixel(DC, X, Y, static_cast<COLORREF>(ColorToRGB(Color)));
}

// ---- TBitmap ----
class TBitmap::TBitmapCanvas : public TCanvas {
public:
  explicit TBitmapCanvas(TBitmap* Owner) : FOwner(Owner) {}
  // FreeHandle is called here rather than left to ~TCanvas because there the virtual call would
  // reach only the base version and the DC would not be deleted.
  ~TBitmapCanvas() override { FreeHandle(); }
  void Reset() { FreeHandle(); }

protected:
  // Builds the DC over the owner's surface; the owner outlives this canvas because it holds it
  // through FCanvas.
  void CreateHandle() override { SetHandle(CreateSurfaceDC(&FOwner->FSurface)); }
  void FreeHandle() override {
    // HandleAllocated is checked first because GetHandle would otherwise create a DC just to
    // delete it.
    if (HandleAllocated()) DeleteDC(GetHandle());
    TCanvas::FreeHandle();
  }

private:
  TBitmap* FOwner;
};

TBitmap::TBitmap() = default;

// Defined here, where TBitmapCanvas is complete, since the unique_ptr that owns it needs the full
// type to destroy it.
TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int Width, int Height) {
  // For the same size there is no reset and no notification, and the pixels stay.
  if (Width == GetWidth() && Height == GetHeight()) return;
  if (FCanvas) FCanvas->Reset();  // the DC's clip rectangle belongs to the old size
  FSurface.Resize(Width, Height, static_cast<COLORREF>(clWhite));
  Changed();
}

TCanvas* TBitmap::GetCanvas() {
  // Made on first request; later Reset calls only drop its DC, so the pointer stays valid for the
  // bitmap's lifetime.
  if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(this);
  return FCanvas.get();
}

void TBitmap::Assign(const TPersistent* Source) {
  // A nullptr source empties the bitmap to 0 by 0, so Empty() becomes true, and still notifies.
  if (!Source) {
    if (FCanvas) FCanvas->Reset();
    FSurface.Resize(0, 0);
    Changed();
    return;
  }
  if (auto* B = dynamic_cast<const TBitmap*>(Source)) {
    // Self-assignment changes nothing and sends no notification.
    if (B == this) return;
    if (FCanvas) FCanvas->Reset();
    // The DC was released above because it was built for the old surface; only the pixels and
    // Transparent are copied, not OnChange.
    FSurface = B->FSurface;
    FTransparent = B->FTransparent;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

// TBitmap has its own Changed because it derives from TPersistent, not TGraphicsObject.
void TBitmap::Changed() {
  if (FOnChange) FOnChange(this);
}

}  // namespace vcl
