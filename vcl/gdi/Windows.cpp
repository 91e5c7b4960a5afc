/*
 * Keeps every window, DC and brush as a heap record whose pointer serves as the handle, and
 * registers each in one shared state so that calls check the handle is live before touching its
 * record. A window record owns a pixel surface of its full size and two pending-paint flags. A DC
 * record points at a surface and holds an origin offset and a clip in surface coordinates, so each
 * drawing call shifts by the origin and then clips. DCs from GetDC or GetWindowDC are counted and
 * freed with ReleaseDC; memory and framework DCs are uncounted and freed with DeleteDC.
 */
#include "vcl/gdi/Windows.h"

#include <algorithm>
#include <set>
#include <utility>

#include "vcl/core/Host.h"

namespace vcl {

// ---- records behind the handles ----
struct TWndRec {
  TWindowOwner* Owner = nullptr;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  TSurface Surface;
  bool NeedNCPaint = false;
  bool NeedPaint = false;
};

struct TDCRec {
  HWND Wnd = nullptr;       ///< the window a GetDC/GetWindowDC was taken for (nullptr: memory DC)
  TSurface* Surface = nullptr;
  int OrgX = 0, OrgY = 0;   ///< where the DC's 0,0 lies on the surface
  TRect Clip;               ///< surface coordinates
  bool Counted = false;     ///< taken through GetDC/GetWindowDC
};

struct TGdiObjRec {
  COLORREF Color = 0;
};

namespace {

// Windows keeps creation order, which AllWindows hands out; the sets only answer whether a handle
// is live.
struct TGdiState {
  std::vector<HWND> Windows;
  std::set<HDC> DCs;
  std::set<HGDIOBJ> Brushes;
  TGdiCounters Counters;
  std::set<int> KeysDown;
};

// A function-local static, built on first use and shared by every handle.
TGdiState& State() {
  static TGdiState S;
  return S;
}

bool LiveWindow(HWND Wnd) {
  auto& W = State().Windows;
  return Wnd && std::find(W.begin(), W.end(), Wnd) != W.end();
}

bool LiveDC(HDC DC) { return DC && State().DCs.count(DC) != 0; }
bool LiveBrush(HGDIOBJ B) { return B && State().Brushes.count(B) != 0; }

// Answers 0 so callers can write return Fail() from BOOL and int functions and still count the
// failure.
int Fail() {
  ++State().Counters.FailedCalls;
  return 0;
}

void FillOnDC(HDC DC, const TRect& R, COLORREF Color) {
  // Shifts R by the DC origin into surface coordinates: with origin (4,23), R (0,0,10,5) becomes
  // (4,23,14,28).
  TRect S = Rect(R.Left + DC->OrgX, R.Top + DC->OrgY, R.Right + DC->OrgX, R.Bottom + DC->OrgY);
  TRect Clipped;
  // A DC detached by DestroyWindowRec has an empty Clip, so it returns here before its null
  // Surface is used.
  if (!IntersectRect(&Clipped, &S, &DC->Clip)) return;
  DC->Surface->Fill(Clipped, Color);
}

HDC NewDC(HWND Wnd, TSurface* Surface, int OrgX, int OrgY, const TRect& Clip, bool Counted) {
  auto* DC = new TDCRec;
  DC->Wnd = Wnd;
  DC->Surface = Surface;
  DC->OrgX = OrgX;
  DC->OrgY = OrgY;
  DC->Clip = Clip;
  DC->Counted = Counted;
  // Registering the record is what makes LiveDC accept it; only counted DCs raise DCsTaken.
  State().DCs.insert(DC);
  if (Counted) ++State().Counters.DCsTaken;
  return DC;
}

void FreeDC(HDC DC) {
  // Erased before the delete, so the set never holds a freed pointer.
  State().DCs.erase(DC);
  delete DC;
}

TRect SurfaceRect(const TSurface& S) { return Rect(0, 0, S.Width(), S.Height()); }

}  // namespace

// ---- TSurface ----
void TSurface::Resize(int Width, int Height, COLORREF Fill) {
  FWidth = std::max(0, Width);
  FHeight = std::max(0, Height);
  // The product is taken in size_t, and assign drops the old pixels.
  FPixels.assign(static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight), Fill);
}

COLORREF TSurface::Pixel(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return CLR_INVALID;
  // Row-major: on a surface 10 wide, pixel (3,2) is element 2*10+3 = 23.
  return FPixels[static_cast<size_t>(Y) * static_cast<size_t>(FWidth) + static_cast<size_t>(X)];
}

void TSurface::SetPixel(int X, int Y, COLORREF Color) {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
  FPixels[static_cast<size_t>(Y) * static_cast<size_t>(FWidth) + static_cast<size_t>(X)] = Color;
}

void TSurface::Fill(const TRect& R, COLORREF Color) {
  // Clamps R to the surface; an empty or inverted R runs no iterations.
  int L = std::max(0, R.Left), T = std::max(0, R.Top);
  int Rt = std::min(FWidth, R.Right), B = std::min(FHeight, R.Bottom);
  for (int Y = T; Y < B; ++Y)
    for (int X = L; X < Rt; ++X) FPixels[static_cast<size_t>(Y) * static_cast<size_t>(FWidth) + static_cast<size_t>(X)] = Color;
}

// ---- windows ----
BOOL IsWindow(HWND Wnd) { return LiveWindow(Wnd) ? 1 : 0; }

BOOL IsWindowEnabled(HWND Wnd) {
  if (!LiveWindow(Wnd)) return Fail();
  // A dead window also answers 0, like a disabled one; only the FailedCalls counter tells them
  // apart.
  return (Wnd->Style & WS_DISABLED) ? 0 : 1;
}

int32_t GetWindowLong(HWND Wnd, int Index) {
  if (!LiveWindow(Wnd)) return Fail();
  if (Index == GWL_STYLE) return static_cast<int32_t>(Wnd->Style);
  if (Index == GWL_EXSTYLE) return static_cast<int32_t>(Wnd->ExStyle);
  return Fail();
}

int32_t SetWindowLong(HWND Wnd, int Index, int32_t Value) {
  if (!LiveWindow(Wnd)) return Fail();
  // Only the style and extended style are stored; any other index fails.
  uint32_t* Field = Index == GWL_STYLE ? &Wnd->Style : Index == GWL_EXSTYLE ? &Wnd->ExStyle : nullptr;
  if (!Field) return Fail();
  // Returns the previous bits, reinterpreted as signed.
  auto Old = static_cast<int32_t>(*Field);
  *Field = static_cast<uint32_t>(Value);
  return Old;
}

// ---- keyboard state ----
int16_t GetKeyState(int VirtKey) {
  auto& K = State().KeysDown;
  bool Down = K.count(VirtKey) != 0;
  // Down answers 0x8001, negative as int16_t; a released key answers 0.
  return Down ? static_cast<int16_t>(0x8000 | 1) : 0;
}

void SetKeyDown(int VirtKey, bool Down) {
  if (Down) State().KeysDown.insert(VirtKey);
  else State().KeysDown.erase(VirtKey);
}

// ---- system metrics ----
int GetSystemMetrics(int Index) {
  // Only the screen size depends on the host; unknown indices answer 0.
  switch (Index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: return Host().ScreenWidth;
    case SM_CYSCREEN: case SM_CYFULLSCREEN: return Host().ScreenHeight;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 16;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 19;
    case SM_MOUSEPRESENT: return 1;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    default: return 0;
  }
}

// ---- rectangles ----
BOOL OffsetRect(TRect* R, int DX, int DY) {
  if (!R) return 0;
  R->Left += DX;
  R->Right += DX;
  R->Top += DY;
  R->Bottom += DY;
  return 1;
}

BOOL InflateRect(TRect* R, int DX, int DY) {
  if (!R) return 0;
  // With DX 2 and DY 0, (10,10,20,20) becomes (8,10,22,20).
  R->Left -= DX;
  R->Right += DX;
  R->Top -= DY;
  R->Bottom += DY;
  return 1;
}

BOOL SetRect(TRect* R, int Left, int Top, int Right, int Bottom) {
  if (!R) return 0;
  *R = Rect(Left, Top, Right, Bottom);
  return 1;
}

BOOL IntersectRect(TRect* Dest, const TRect* A, const TRect* B) {
  if (!Dest || !A || !B) return 0;
  TRect R = Rect(std::max(A->Left, B->Left), std::max(A->Top, B->Top), std::min(A->Right, B->Right),
                 std::min(A->Bottom, B->Bottom));
  // Rectangles that only touch (A.Right 10, B.Left 10) give Left == Right, so Dest is zeroed and 0
  // is returned.
  if (R.IsEmpty()) {
    *Dest = TRect{};
    return 0;
  }
  *Dest = R;
  return 1;
}

// ---- device contexts ----
HDC GetWindowDC(HWND Wnd) {
  if (!LiveWindow(Wnd)) {
    Fail();
    return nullptr;
  }
  // Origin at the window's corner and clip over the whole surface.
  return NewDC(Wnd, &Wnd->Surface, 0, 0, SurfaceRect(Wnd->Surface), true);
}

HDC GetDC(HWND Wnd) {
  if (!LiveWindow(Wnd)) {
    Fail();
    return nullptr;
  }
  // The owner is asked at each call so the DC follows the current border. With client area
  // (4,23,96,76), DC point (0,0) lands on surface pixel (4,23) and drawing stays inside that
  // rectangle.
  TRect C = Wnd->Owner->WindowClientArea();
  return NewDC(Wnd, &Wnd->Surface, C.Left, C.Top, C, true);
}

int ReleaseDC(HWND Wnd, HDC DC) {
  // Only a live, counted DC taken for this very window is released; a memory DC or a mismatched
  // window fails and stays alive.
  if (!LiveDC(DC) || !DC->Counted || DC->Wnd != Wnd) return Fail();
  ++State().Counters.DCsReleased;
  FreeDC(DC);
  return 1;
}

HDC CreateSurfaceDC(TSurface* Surface) {
  if (!Surface) return nullptr;
  return NewDC(nullptr, Surface, 0, 0, SurfaceRect(*Surface), false);
}

BOOL DeleteDC(HDC DC) {
  // Counted DCs are refused here so that DCsTaken is balanced only by ReleaseDC.
  if (!LiveDC(DC) || DC->Counted) return Fail();
  FreeDC(DC);
  return 1;
}

COLORREF GetPixel(HDC DC, int X, int Y) {
  if (!LiveDC(DC)) {
    Fail();
    return CLR_INVALID;
  }
  TPoint P = Point(X + DC->OrgX, Y + DC->OrgY);
  // A point outside the clip answers CLR_INVALID without reading the surface.
  if (!DC->Clip.Contains(P)) return CLR_INVALID;
  return DC->Surface->Pixel(P.X, P.Y);
}

COLORREF SetPixel(HDC DC, int X, int Y, COLORREF Color) {
  if (!LiveDC(DC)) {
    Fail();
    return CLR_INVALID;
  }
  TPoint P = Point(X + DC->OrgX, Y + DC->OrgY);
  if (!DC->Clip.Contains(P)) return CLR_INVALID;
  DC->Surface->SetPixel(P.X, P.Y, Color);
  return Color;
}

// ---- brushes ----
HBRUSH CreateSolidBrush(COLORREF Color) {
  auto* B = new TGdiObjRec;
  // The top byte is masked off, so the stored colour is plain $00BBGGRR.
  B->Color = Color & 0x00FFFFFF;
  State().Brushes.insert(B);
  ++State().Counters.BrushesCreated;
  return B;
}

BOOL DeleteObject(HGDIOBJ Obj) {
  if (!LiveBrush(Obj)) return Fail();
  State().Brushes.erase(Obj);
  delete Obj;
  ++State().Counters.BrushesDeleted;
  return 1;
}

COLORREF GetBrushColor(HBRUSH Brush) { return LiveBrush(Brush) ? Brush->Color : CLR_INVALID; }

int FrameRect(HDC DC, const TRect* R, HBRUSH Brush) {
  if (!LiveDC(DC) || !LiveBrush(Brush) || !R) return Fail();
  // An empty rectangle succeeds without drawing.
  if (R->IsEmpty()) return 1;
  COLORREF C = Brush->Color;
  // Four one-pixel strips, corners painted twice: for R (0,0,5,3) they are row 0, row 2, column 0
  // and column 4.
  FillOnDC(DC, Rect(R->Left, R->Top, R->Right, R->Top + 1), C);
  FillOnDC(DC, Rect(R->Left, R->Bottom - 1, R->Right, R->Bottom), C);
  FillOnDC(DC, Rect(R->Left, R->Top, R->Left + 1, R->Bottom), C);
  FillOnDC(DC, Rect(R->Right - 1, R->Top, R->Right, R->Bottom), C);
  return 1;
}

int FillRect(HDC DC, const TRect* R, HBRUSH Brush) {
  if (!LiveDC(DC) || !LiveBrush(Brush) || !R) return Fail();
  FillOnDC(DC, *R, Brush->Color);
  return 1;
}

// Returns a copy, a snapshot of the counters at this moment.
TGdiCounters GdiCounters() { return State().Counters; }

namespace detail {

HWND CreateWindowRec(TWindowOwner* Owner, uint32_t Style, uint32_t ExStyle, int Width, int Height,
                     COLORREF Background) {
  auto* W = new TWndRec;
  W->Owner = Owner;
  W->Style = Style;
  W->ExStyle = ExStyle;
  W->Surface.Resize(Width, Height, Background);
  // A new window starts with both its frame and client paint pending.
  W->NeedNCPaint = W->NeedPaint = true;
  State().Windows.push_back(W);
  return W;
}

void DestroyWindowRec(HWND Wnd) {
  auto& Ws = State().Windows;
  // An unknown handle is ignored without counting a failure.
  auto It = std::find(Ws.begin(), Ws.end(), Wnd);
  if (It == Ws.end()) return;
  Ws.erase(It);
  // DCs still taken for the window stay counted as leaks but can no longer draw.
  for (HDC DC : State().DCs)
    if (DC->Wnd == Wnd || DC->Surface == &Wnd->Surface) {
      // With Surface null and Clip empty, every later GetPixel, SetPixel or fill through the DC
      // stops at the clip check; matching on Surface also catches uncounted DCs, whose Wnd is
      // nullptr.
      DC->Surface = nullptr;
      DC->Clip = TRect{};
    }
  delete Wnd;
}

HDC CreateClientDC(HWND Wnd, const TRect& Area) {
  if (!LiveWindow(Wnd)) return nullptr;
  // The client area is shifted to 0,0, intersected with Area and shifted back. Client (4,23,96,76)
  // and Area (10,10,200,20) give clip (14,33,96,43) and origin (14,33). A disjoint Area leaves an
  // empty clip, so the DC draws nothing.
  TRect C = Wnd->Owner->WindowClientArea();
  int DX = C.Left, DY = C.Top;
  OffsetRect(&C, -DX, -DY);
  TRect Clip;
  IntersectRect(&Clip, &Area, &C);
  OffsetRect(&Clip, DX, DY);
  return NewDC(nullptr, &Wnd->Surface, DX + Area.Left, DY + Area.Top, Clip, false);
}

HDC CreateWholeWindowDC(HWND Wnd) {
  if (!LiveWindow(Wnd)) return nullptr;
  return NewDC(nullptr, &Wnd->Surface, 0, 0, SurfaceRect(Wnd->Surface), false);
}

TSurface* WindowSurface(HWND Wnd) { return LiveWindow(Wnd) ? &Wnd->Surface : nullptr; }

void MarkWindowPaint(HWND Wnd, bool NonClient, bool Client) {
  if (!LiveWindow(Wnd)) return;
  if (NonClient) Wnd->NeedNCPaint = true;
  if (Client) Wnd->NeedPaint = true;
}

bool TakeWindowPaint(HWND Wnd, bool NonClient) {
  if (!LiveWindow(Wnd)) return false;
  bool& Pending = NonClient ? Wnd->NeedNCPaint : Wnd->NeedPaint;
  // Answers the previous flag and clears it in one step.
  return std::exchange(Pending, false);
}

TWindowOwner* WindowOwner(HWND Wnd) { return LiveWindow(Wnd) ? Wnd->Owner : nullptr; }

int FailedCall() { return Fail(); }

std::vector<HWND> AllWindows() { return State().Windows; }

}  // namespace detail

}  // namespace vcl
