/*
 * Implements the standard controls: the single-line edit, the combo box with its item list, the
 * label, the check box, the radio button and the group box, each registered with its published
 * properties and events. The edit and the combo box keep their text in a TLineEdit (FEdit), and
 * both send WM_KEYDOWN, WM_CHAR and the clipboard messages from their DefaultHandler to shared
 * free functions that drive that editor. TComboBoxStrings reports every insert, delete and clear
 * to its owning combo box, which moves FItemIndex so that it stays on the same item. A user's
 * choice goes through SelectionChangedByUser, which fires Click and then Change; program changes
 * (SetItemIndex, WMSetText, SetStyle) detach FEdit.OnChange for the duration so that no OnChange
 * fires. The check box and the radio button push their state to the window with BM_SETCHECK, and
 * TButtonControl draws from that stored window value.
 */
#include "vcl/controls/StdCtrls.h"

#include <algorithm>
#include <cstring>

#include "vcl/core/Host.h"
#include "vcl/controls/Buttons.h"
#include "vcl/controls/Menus.h"

namespace vcl {

// Registers TCustomEdit under TWinControl with no published members of its own; TEdit publishes
// them below.
VCL_REGISTER_CLASS(TCustomEdit, TWinControl) {}
VCL_REGISTER_CLASS(TEdit, TCustomEdit) {
  b.Property("Anchors", &TEdit::GetAnchors, &TEdit::SetAnchors).Default(TAnchors{akLeft, akTop});
  b.Property("AutoSelect", &TEdit::GetAutoSelect, &TEdit::SetAutoSelect).Default(TCustomEdit::DefaultAutoSelect);
  b.Property("AutoSize", &TEdit::GetAutoSize, &TEdit::SetAutoSize).Default(TCustomEdit::DefaultAutoSize);
  b.Property("BorderStyle", &TEdit::GetBorderStyle, &TEdit::SetBorderStyle).Default(bsSingle);
  b.Property("CharCase", &TEdit::GetCharCase, &TEdit::SetCharCase).Default(ecNormal);
  // Besides its clWindow default, Color carries a type name and a Stored predicate from TControl,
  // which decide together how it is written.
  b.Property("Color", &TEdit::GetColor, &TEdit::SetColor).Default(clWindow).Type("TColor").Stored(&TControl::IsColorStored);
  b.Property("Constraints", &TEdit::GetConstraints, &TEdit::SetConstraints);
  b.Property("Ctl3D", &TEdit::GetCtl3D, &TEdit::SetCtl3D).Default(true);
  b.Property("Enabled", &TEdit::GetEnabled, &TEdit::SetEnabled).Default(true);
  b.Property("Font", &TEdit::GetFont, &TEdit::SetFont).Stored(&TControl::IsFontStored);
  b.Property("HideSelection", &TEdit::GetHideSelection, &TEdit::SetHideSelection).Default(true);
  b.Property("MaxLength", &TEdit::GetMaxLength, &TEdit::SetMaxLength).Default(TCustomEdit::DefaultMaxLength);
  b.Property("ParentColor", &TEdit::GetParentColor, &TEdit::SetParentColor).Default(false);
  b.Property("ParentFont", &TEdit::GetParentFont, &TEdit::SetParentFont).Default(true);
  b.Property("ParentShowHint", &TEdit::GetParentShowHint, &TEdit::SetParentShowHint).Default(true);
  b.Property("PasswordChar", &TEdit::GetPasswordChar, &TEdit::SetPasswordChar).Default('\0').Type("Char");
  b.Property("PopupMenu", &TEdit::GetPopupMenu, &TEdit::SetPopupMenu);
  b.Property("ReadOnly", &TEdit::GetReadOnly, &TEdit::SetReadOnly).Default(false);
  b.Property("ShowHint", &TEdit::GetShowHint, &TEdit::SetShowHint).Stored(&TControl::IsShowHintStored);
  b.Property("TabOrder", &TEdit::GetTabOrder, &TEdit::SetTabOrder).Default(-1);
  b.Property("TabStop", &TEdit::GetTabStop, &TEdit::SetTabStop).Default(true);
  b.Property("Text", &TEdit::GetText, &TEdit::SetText).Default(std::string());
  b.Property("Visible", &TEdit::GetVisible, &TEdit::SetVisible).Default(true);
  b.Event("OnChange", &TEdit::GetOnChange, &TEdit::SetOnChange);
  b.Event("OnClick", &TEdit::GetOnClick, &TEdit::SetOnClick);
  b.Event("OnDblClick", &TEdit::GetOnDblClick, &TEdit::SetOnDblClick);
  b.Event("OnEnter", &TEdit::GetOnEnter, &TEdit::SetOnEnter);
  b.Event("OnExit", &TEdit::GetOnExit, &TEdit::SetOnExit);
  b.Event("OnKeyDown", &TEdit::GetOnKeyDown, &TEdit::SetOnKeyDown);
  b.Event("OnKeyPress", &TEdit::GetOnKeyPress, &TEdit::SetOnKeyPress);
  b.Event("OnKeyUp", &TEdit::GetOnKeyUp, &TEdit::SetOnKeyUp);
  b.Event("OnMouseDown", &TEdit::GetOnMouseDown, &TEdit::SetOnMouseDown);
  b.Event("OnMouseMove", &TEdit::GetOnMouseMove, &TEdit::SetOnMouseMove);
  b.Event("OnMouseUp", &TEdit::GetOnMouseUp, &TEdit::SetOnMouseUp);
}

// ---- the editor's key processing, shared by the edit and the combo box's edit field ----
namespace {

/// Keys a single-line edit window acts on in WM_KEYDOWN.
void EditorKeyDown(TLineEdit& Edit, TControl* Window, Word Key, TShiftState Shift, bool UpDownMove) {
  // With Shift held, every caret key extends the selection from its anchor instead of collapsing
  // it.
  bool Extend = Shift.Contains(ssShift);
  using M = TLineEdit::TCaretMove;
  switch (Key) {
    case VK_LEFT: Edit.MoveCaret(M::Left, Extend); break;
    case VK_RIGHT: Edit.MoveCaret(M::Right, Extend); break;
    // A single-line edit treats Up and Down as Left and Right.
    case VK_UP: if (UpDownMove) Edit.MoveCaret(M::Left, Extend); break;
    case VK_DOWN: if (UpDownMove) Edit.MoveCaret(M::Right, Extend); break;
    case VK_HOME: Edit.MoveCaret(M::Home, Extend); break;
    case VK_END: Edit.MoveCaret(M::End, Extend); break;
    case VK_DELETE:
      // Only Shift alone cuts, and it does so through a message so that the window's own WM_CUT
      // handling runs. Any combination that includes Ctrl does nothing here. Every other
      // combination deletes forward: {} deletes, {ssShift,ssAlt} deletes, {ssCtrl} and
      // {ssCtrl,ssShift} do nothing.
      if (Shift == TShiftState{ssShift}) Window->Perform(WM_CUT, 0, 0);
      else if (!Shift.Contains(ssCtrl)) Edit.DeleteForward();
      break;
    case VK_INSERT:
      // The comparisons are exact, so Ctrl+Shift+Insert neither pastes nor copies.
      if (Shift == TShiftState{ssShift}) Window->Perform(WM_PASTE, 0, 0);
      else if (Shift == TShiftState{ssCtrl}) Window->Perform(WM_COPY, 0, 0);
      break;
    default: break;
  }
}

/// Characters a single-line edit window acts on in WM_CHAR; the clipboard keys
/// go to the window itself as messages so that its handlers see them.
void EditorChar(TLineEdit& Edit, TControl* Window, char Ch, const std::string& Typed) {
  // Taking the byte unsigned keeps characters above 127 out of the control range, so they reach
  // InsertText.
  auto U = static_cast<unsigned char>(Ch);
  switch (U) {
    // These are the control characters that Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z produce. Each one
    // goes to the window as a message. Backspace (8) deletes one character before the caret.
    case 3: Window->Perform(WM_COPY, 0, 0); return;
    case 22: Window->Perform(WM_PASTE, 0, 0); return;
    case 24: Window->Perform(WM_CUT, 0, 0); return;
    case 26: Window->Perform(WM_UNDO, 0, 0); return;
    case 8: Edit.DeleteBackward(); return;
    default: break;
  }
  if (U < 32 || U == 127) return;  // other control characters insert nothing
  // The inserted text is Typed, not Ch: the caller may already have case-converted it, while the
  // control-character tests above use the raw character.
  Edit.InsertText(Typed, TLineEdit::TUndoKind::Typing);
}

/// The clipboard and undo messages of an edit window.
bool EditorClipboard(TLineEdit& Edit, TMessage& M, bool Hidden, const std::function<std::string(std::string)>& Case) {
  // Returns true for the five messages it knows and false otherwise. Only WM_UNDO sets M.Result.
  // Hidden (a password edit) keeps the text off the clipboard, but a cut still removes the
  // selection.
  switch (M.Msg) {
    case WM_COPY:
      // An empty selection or a hidden text makes a copy do nothing, yet the message still counts
      // as handled.
      if (Edit.SelLength() > 0 && !Hidden) Host().SetClipboardText(Edit.SelText());
      return true;
    case WM_CUT:
      // A read-only edit, or one with nothing selected, leaves both the clipboard and the text
      // untouched on a cut.
      if (Edit.GetReadOnly() || Edit.SelLength() == 0) return true;
      if (!Hidden) Host().SetClipboardText(Edit.SelText());
      Edit.ClearSelection();
      return true;
    case WM_PASTE: {
      if (Edit.GetReadOnly() || !Host().ClipboardHasText()) return true;
      // A single-line edit takes the clipboard's first line only.
      std::string S = Host().GetClipboardText();
      // For example, "ab\r\ncd" keeps "ab" (find_first_of returns 2). Text without a line break
      // yields npos, so the whole string is kept.
      S = S.substr(0, S.find_first_of("\r\n"));
      // Case lets the caller apply its character-case rule to pasted text, as typing does.
      Edit.InsertText(Case(S));
      return true;
    }
    case WM_CLEAR: Edit.ClearSelection(); return true;
    // Result is 1 when Undo reports that it changed something and 0 otherwise.
    case WM_UNDO: M.Result = Edit.Undo() ? 1 : 0; return true;
    default: return false;
  }
}

}  // namespace

// ---- TCustomEdit ----
TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  // The style set replaces the inherited one as a whole; the default size and the tab stop are set
  // before AdjustHeight can correct the height from the font.
  SetControlStyle(TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight, csCaptureMouse});
  SetBounds(0, 0, DefaultWidth, DefaultHeight);
  SetTabStop(true);
  SetParentColor(false);
  // The editor reports each text change through this callback, which captures this; the destructor
  // clears it again.
  FEdit.OnChange = [this] { Change(); };
  AdjustHeight();
}

// Destroying and DestroyComponents run first. OnChange is then cleared so that the editor, a
// member destroyed after this body, cannot call Change on a half-destroyed control.
TCustomEdit::~TCustomEdit() {
  Destroying();
  DestroyComponents();
  FEdit.OnChange = nullptr;
}

void TCustomEdit::Change() {
  if (FOnChange) FOnChange(this);
}

// Sets a zero-length selection, which puts the caret at Value.
void TCustomEdit::SetSelStart(int Value) { FEdit.SetSel(Value, 0); }

// A negative length becomes 0, and the start is kept.
void TCustomEdit::SetSelLength(int Value) { FEdit.SetSel(FEdit.SelStart(), std::max(0, Value)); }

void TCustomEdit::SetSelText(const std::string& Value) {
  // The pointer stays valid because Value outlives the synchronous Perform. The EM_REPLACESEL
  // handler inserts the text as given, without the CharCase conversion.
  Perform(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(Value.c_str()));
}

// WParam 0 and LParam -1 reach the EM_SETSEL case below, which turns the -1 end into the text
// length and so selects everything.
void TCustomEdit::SelectAll() { Perform(EM_SETSEL, 0, -1); }

// Copies at most BufSize-1 bytes and always terminates the buffer. For example, with "hello"
// selected and BufSize 4, the buffer holds "hel" and the result is 3. A null buffer or a size of
// zero or less writes nothing and returns 0.
int TCustomEdit::GetSelTextBuf(char* Buffer, int BufSize) const {
  if (!Buffer || BufSize <= 0) return 0;
  std::string S = FEdit.SelText();
  int N = std::min(static_cast<int>(S.size()), BufSize - 1);
  std::memcpy(Buffer, S.data(), static_cast<size_t>(N));
  Buffer[N] = '\0';
  return N;
}

// A null buffer replaces the selection with nothing, which deletes it.
void TCustomEdit::SetSelTextBuf(const char* Buffer) { SetSelText(Buffer ? Buffer : ""); }

void TCustomEdit::Clear() { SetText(""); }
// These wrappers all go through Perform, so a derived control's message handlers see the operation
// just as they see the keyboard's.
void TCustomEdit::ClearSelection() { Perform(WM_CLEAR, 0, 0); }
void TCustomEdit::CopyToClipboard() { Perform(WM_COPY, 0, 0); }
void TCustomEdit::CutToClipboard() { Perform(WM_CUT, 0, 0); }
void TCustomEdit::PasteFromClipboard() { Perform(WM_PASTE, 0, 0); }
void TCustomEdit::Undo() { Perform(WM_UNDO, 0, 0); }
void TCustomEdit::ClearUndo() { Perform(EM_EMPTYUNDOBUFFER, 0, 0); }

// FReadOnly is set before the message; EM_SETREADONLY sets it again, so the property and a raw
// message leave the same state.
void TCustomEdit::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  Perform(EM_SETREADONLY, Value ? 1 : 0, 0);
}

// A negative limit becomes 0. The check compares against the editor's stored limit, since no field
// of this class holds it.
void TCustomEdit::SetMaxLength(int Value) {
  if (Value < 0) Value = 0;
  if (FEdit.GetMaxLength() == Value) return;
  Perform(EM_LIMITTEXT, static_cast<WPARAM>(Value), 0);
}

void TCustomEdit::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  AdjustHeight();
}

// For example, a line height of 13 with a single 3D border gives 13 + 4 + 4 = 21. A flat single
// border gives 19, and bsNone gives 17.
void TCustomEdit::AdjustHeight() {
  if (!FAutoSize) return;
  // A line of text, one pixel of margin above and below, and the border.
  int Border = FBorderStyle == bsSingle ? (GetCtl3D() ? 4 : 2) : 0;
  SetHeight(GetFont()->LineHeight() + 2 * 2 + Border);
}

// Returns S unchanged for ecNormal; the other two cases convert S with the Ansi case functions.
std::string TCustomEdit::ApplyCharCase(const std::string& S) const {
  if (FCharCase == ecUpperCase) return AnsiUpperCase(S);
  if (FCharCase == ecLowerCase) return AnsiLowerCase(S);
  return S;
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
  if (FCharCase == Value) return;
  FCharCase = Value;
  // The window is recreated first so that its style bits match the new case. The text already
  // there is then converted to match.
  RecreateWnd();
  std::string S = ApplyCharCase(FEdit.Text());
  if (S != FEdit.Text()) {
    // A property of the window, not an edit: nothing to undo, Modified kept,
    // and done on a read-only window too.
    int A = FEdit.Anchor(), C = FEdit.Caret();
    // The anchor, the caret and Modified are saved around SetText and restored afterwards, so the
    // selection and the modified flag survive the conversion.
    const bool Modified = FEdit.GetModified();
    FEdit.SetText(S);
    FEdit.SetModified(Modified);
    FEdit.SetSelection(A, C);
  }
}

void TCustomEdit::SetPasswordChar(char Value) {
  if (FPasswordChar == Value) return;
  FPasswordChar = Value;
  // The password style is a creation flag, so the window is recreated; the same field also hides
  // the text from the clipboard messages.
  RecreateWnd();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
  // The border enters the height formula, so the height is recomputed after the style changes.
  AdjustHeight();
}

void TCustomEdit::SetHideSelection(bool Value) {
  if (FHideSelection == Value) return;
  FHideSelection = Value;
  RecreateWnd();
}

void TCustomEdit::SetOEMConvert(bool Value) {
  if (FOEMConvert == Value) return;
  FOEMConvert = Value;
  RecreateWnd();
}

// Maps each property to a window style bit. A single border becomes a client edge when Ctl3D is on
// and a plain WS_BORDER otherwise; bsNone adds neither.
void TCustomEdit::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style |= ES_AUTOHSCROLL | ES_LEFT;
  if (FReadOnly) Params.Style |= ES_READONLY;
  if (FPasswordChar != '\0') Params.Style |= ES_PASSWORD;
  if (FCharCase == ecUpperCase) Params.Style |= ES_UPPERCASE;
  if (FCharCase == ecLowerCase) Params.Style |= ES_LOWERCASE;
  if (!FHideSelection) Params.Style |= ES_NOHIDESEL;
  if (FOEMConvert) Params.Style |= ES_OEMCONVERT;
  if (FBorderStyle == bsSingle) {
    if (GetCtl3D()) Params.ExStyle |= WS_EX_CLIENTEDGE;
    else Params.Style |= WS_BORDER;
  }
}

// csLButtonDown in the control state means the focus arrives with a click. The style is read from
// the live window, so a window created with ES_MULTILINE is never selected as a whole.
void TCustomEdit::CMEnter(TMessage& Message) {
  // Tabbing into an edit selects its text; a click puts the caret where it lands instead.
  if (FAutoSelect && !GetControlState().Contains(csLButtonDown) &&
      (GetWindowLong(GetHandle(), GWL_STYLE) & ES_MULTILINE) == 0)
    SelectAll();
  TWinControl::CMEnter(Message);
}

// The inherited handler runs first so that AdjustHeight measures the new font.
void TCustomEdit::CMFontChanged(TMessage& Message) {
  TWinControl::CMFontChanged(Message);
  AdjustHeight();
}

// A null LParam counts as empty text. The text is case-converted, and the message reports success
// before CM_TEXTCHANGED tells the control's handlers about the new text.
void TCustomEdit::WMSetText(TMessage& Message) {
  const char* S = Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "";
  FEdit.SetText(ApplyCharCase(S));
  Message.Result = 1;
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TCustomEdit::PaintWindow(HDC DC) { TWinControl::PaintWindow(DC); }

// Runs as the window's own processing, after the control's message handlers and events have had
// the message.
void TCustomEdit::DefaultHandler(TMessage& M) {
  switch (M.Msg) {
    case WM_KEYDOWN:
    // The edit passes true, so Up and Down move the caret. The shift state comes from the shared
    // keyboard state, not from the message.
    case WM_SYSKEYDOWN: EditorKeyDown(FEdit, this, static_cast<Word>(M.WParam), KeyboardShift(), true); return;
    case WM_CHAR: {
      // The low byte of WParam is the character; the double cast keeps values above 127 as the
      // same byte.
      char Ch = static_cast<char>(static_cast<unsigned char>(M.WParam));
      // With ecUpperCase, 'a' inserts "A", while backspace and the clipboard characters are still
      // recognised on the raw byte.
      EditorChar(FEdit, this, Ch, ApplyCharCase(std::string(1, Ch)));
      return;
    }
    case WM_COPY:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
      // A password character hides the text from copy and cut. Pasted text gets the same case
      // conversion as typed text.
      EditorClipboard(FEdit, M, FPasswordChar != '\0', [this](std::string S) { return ApplyCharCase(S); });
      return;
    case EM_UNDO: M.Result = FEdit.Undo() ? 1 : 0; return;
    case EM_CANUNDO: M.Result = FEdit.CanUndo() ? 1 : 0; return;
    case EM_EMPTYUNDOBUFFER: FEdit.ClearUndo(); return;
    // Writes the start and the end through WParam and LParam when they are non-null. The result
    // packs them 16 bits each: start 2 and length 3 give End 5, so Result is 2 | (5 << 16).
    case EM_GETSEL: {
      auto Start = static_cast<uint32_t>(FEdit.SelStart());
      auto End = static_cast<uint32_t>(FEdit.SelStart() + FEdit.SelLength());
      if (M.WParam) *reinterpret_cast<uint32_t*>(M.WParam) = Start;
      if (M.LParam) *reinterpret_cast<uint32_t*>(M.LParam) = End;
      M.Result = static_cast<LRESULT>(Start | (End << 16));
      return;
    }
    case EM_SETSEL: {
      // WParam is read as signed so that -1 can be seen. An LParam end of -1 means the end of the
      // text, so (0, -1) selects all.
      auto Start = static_cast<intptr_t>(M.WParam), End = M.LParam;
      if (Start == -1) {  // -1 removes the selection and keeps the caret
        FEdit.SetSelection(FEdit.Caret(), FEdit.Caret());
        return;
      }
      if (End == -1) End = FEdit.Length();
      // Start becomes the anchor and End the caret, as in SetCharCase's use of SetSelection.
      FEdit.SetSelection(static_cast<int>(Start), static_cast<int>(End));
      return;
    }
    case EM_REPLACESEL:
      // Replaces the current selection, which may be empty, as a separate undo step, with no
      // CharCase conversion.
      FEdit.Replace(FEdit.SelStart(), FEdit.SelLength(), M.LParam ? reinterpret_cast<const char*>(M.LParam) : "",
                    TLineEdit::TUndoKind::Separate, true);
      return;
    case EM_SETREADONLY:
      // The property, the editor's flag and, when a window exists, its ES_READONLY bit change
      // together; without a handle, CreateParams adds the bit when the window is created.
      FReadOnly = M.WParam != 0;
      FEdit.SetReadOnly(FReadOnly);
      if (HandleAllocated()) {
        auto S = static_cast<uint32_t>(GetWindowLong(GetHandle(), GWL_STYLE));
        SetWindowLong(GetHandle(), GWL_STYLE, static_cast<int32_t>(FReadOnly ? S | ES_READONLY : S & ~ES_READONLY));
      }
      M.Result = 1;
      return;
    case EM_LIMITTEXT: FEdit.SetMaxLength(static_cast<int>(M.WParam)); return;
    case EM_GETLIMITTEXT: M.Result = FEdit.GetMaxLength(); return;
    case EM_GETMODIFY: M.Result = FEdit.GetModified() ? 1 : 0; return;
    case EM_SETMODIFY: FEdit.SetModified(M.WParam != 0); return;
    // The edit asks for characters and arrows. Tab, Enter and Escape are left to the form as
    // dialog keys.
    case WM_GETDLGCODE: M.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL; return;
    case WM_LBUTTONDOWN:
      // Clicking an edit focuses it and puts the caret after the text.
      if (!Focused() && CanFocus()) SetFocus();
      // The caret moves only when the focus was actually gained. A control that cannot take the
      // focus keeps its selection.
      if (Focused()) FEdit.SetSelection(FEdit.Length(), FEdit.Length());
      return;
    default: TWinControl::DefaultHandler(M); return;
  }
}

}  // namespace vcl

// ---- TComboBoxStrings ----
namespace vcl {

// Valid indexes run from 0 to Count()-1. Anything else throws EStringListError, with the index in
// the message.
void TComboBoxStrings::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) throw EStringListError("List index out of bounds (" + IntToStr(Index) + ")");
}

std::string TComboBoxStrings::Get(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)].S;
}

// Replacing an item keeps its object and its selection. Delete drops FItemIndex to -1 if the item
// was selected, so the following Insert does not shift it. SetItemIndex then selects it again and
// refreshes the edit field. In a sorted list the new string stays at Index and is not re-sorted.
void TComboBoxStrings::Put(int Index, const std::string& S) {
  CheckIndex(Index);
  TObject* Obj = FItems[static_cast<size_t>(Index)].Obj;
  bool WasSelected = FOwner->FItemIndex == Index;
  Delete(Index);
  Insert(Index, S);
  // Insert always creates the item with a null object, so the saved one is put back.
  FItems[static_cast<size_t>(Index)].Obj = Obj;
  if (WasSelected) FOwner->SetItemIndex(Index);
}

TObject* TComboBoxStrings::GetObject(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)].Obj;
}

void TComboBoxStrings::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index);
  FItems[static_cast<size_t>(Index)].Obj = AObject;
}

void TComboBoxStrings::Insert(int Index, const std::string& S) {
  // Index may equal Count(), which appends; that is one past the range CheckIndex allows.
  if (Index < 0 || Index > Count()) throw EStringListError("List index out of bounds (" + IntToStr(Index) + ")");
  FItems.insert(FItems.begin() + Index, Item{S, nullptr});
  FOwner->ItemInserted(Index);
}

int TComboBoxStrings::Add(const std::string& S) {
  // An unsorted list appends. The result is the new item's index, Count()-1 once Insert has run.
  if (!FOwner->GetSorted()) {
    Insert(Count(), S);
    return Count() - 1;
  }
  // Case-insensitive order; an equal item goes after those already there.
  auto It = std::upper_bound(FItems.begin(), FItems.end(), S,
                             [](const std::string& A, const Item& B) { return AnsiCompareText(A, B.S) < 0; });
  int Index = static_cast<int>(It - FItems.begin());
  Insert(Index, S);
  return Index;
}

// CheckIndex throws before anything is erased, so a bad index leaves the list and the owner
// untouched.
void TComboBoxStrings::Delete(int Index) {
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
  FOwner->ItemDeleted(Index);
}

void TComboBoxStrings::Clear() {
  // An empty list returns without notifying the owner, so clearing it again changes nothing.
  if (FItems.empty()) return;
  FItems.clear();
  FOwner->ItemsCleared();
}

// Sorts the items case-insensitively and follows the selected item to its new place. FItemIndex is
// set directly, with no notification and no repaint.
void TComboBoxStrings::Sort() {
  int Sel = FOwner->FItemIndex;
  std::vector<Item> Old = FItems;
  // The sort is stable, so equal items keep their relative order. That lets Rank pick the same
  // duplicate afterwards.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const Item& A, const Item& B) { return AnsiCompareText(A.S, B.S) < 0; });
  if (Sel < 0) return;
  // Follow the selected item to its new place (equal items keep their order).
  const Item& Was = Old[static_cast<size_t>(Sel)];
  // Rank counts the equal items (same string and same object) before the selected one. For
  // example, with ["b","a","b"] and the second "b" selected, Rank is 1. After the sort to
  // ["a","b","b"], the post-decrement skips index 1 and stops at 2.
  int Rank = 0;
  for (int I = 0; I < Sel; ++I)
    if (Old[static_cast<size_t>(I)].S == Was.S && Old[static_cast<size_t>(I)].Obj == Was.Obj) ++Rank;
  for (int I = 0; I < Count(); ++I)
    if (FItems[static_cast<size_t>(I)].S == Was.S && FItems[static_cast<size_t>(I)].Obj == Was.Obj && Rank-- == 0) {
      FOwner->FItemIndex = I;
      return;
    }
}

// ---- TCustomComboBox ----
VCL_REGISTER_CLASS(TCustomComboBox, TWinControl) {}
VCL_REGISTER_CLASS(TComboBox, TCustomComboBox) {
  b.Property("Style", &TComboBox::GetStyle, &TComboBox::SetStyle).Default(TCustomComboBox::DefaultStyle);
  b.Property("Anchors", &TComboBox::GetAnchors, &TComboBox::SetAnchors).Default(TAnchors{akLeft, akTop});
  b.Property("Color", &TComboBox::GetColor, &TComboBox::SetColor).Default(clWindow).Type("TColor").Stored(&TControl::IsColorStored);
  b.Property("Constraints", &TComboBox::GetConstraints, &TComboBox::SetConstraints);
  b.Property("DropDownCount", &TComboBox::GetDropDownCount, &TComboBox::SetDropDownCount)
      .Default(TCustomComboBox::DefaultDropDownCount);
  b.Property("Enabled", &TComboBox::GetEnabled, &TComboBox::SetEnabled).Default(true);
  b.Property("Font", &TComboBox::GetFont, &TComboBox::SetFont).Stored(&TControl::IsFontStored);
  // The items come before ItemIndex and Text, which select among them on reading.
  b.Property("Items", &TComboBox::GetItems, &TComboBox::SetItems);
  b.Property("ItemHeight", &TComboBox::GetItemHeight, &TComboBox::SetItemHeight)
      .Default(TCustomComboBox::DefaultItemHeight);
  b.Property("ItemIndex", &TComboBox::GetItemIndex, &TComboBox::SetItemIndex).Default(-1);
  b.Property("MaxLength", &TComboBox::GetMaxLength, &TComboBox::SetMaxLength).Default(0);
  b.Property("ParentColor", &TComboBox::GetParentColor, &TComboBox::SetParentColor).Default(false);
  b.Property("ParentFont", &TComboBox::GetParentFont, &TComboBox::SetParentFont).Default(true);
  b.Property("PopupMenu", &TComboBox::GetPopupMenu, &TComboBox::SetPopupMenu);
  b.Property("ShowHint", &TComboBox::GetShowHint, &TComboBox::SetShowHint).Stored(&TControl::IsShowHintStored);
  b.Property("Sorted", &TComboBox::GetSorted, &TComboBox::SetSorted).Default(false);
  b.Property("TabOrder", &TComboBox::GetTabOrder, &TComboBox::SetTabOrder).Default(-1);
  b.Property("TabStop", &TComboBox::GetTabStop, &TComboBox::SetTabStop).Default(true);
  b.Property("Text", &TComboBox::GetText, &TComboBox::SetText).Default(std::string());
  b.Property("Visible", &TComboBox::GetVisible, &TComboBox::SetVisible).Default(true);
  b.Event("OnChange", &TComboBox::GetOnChange, &TComboBox::SetOnChange);
  b.Event("OnClick", &TComboBox::GetOnClick, &TComboBox::SetOnClick);
  b.Event("OnCloseUp", &TComboBox::GetOnCloseUp, &TComboBox::SetOnCloseUp);
  b.Event("OnDblClick", &TComboBox::GetOnDblClick, &TComboBox::SetOnDblClick);
  b.Event("OnDrawItem", &TComboBox::GetOnDrawItem, &TComboBox::SetOnDrawItem);
  b.Event("OnDropDown", &TComboBox::GetOnDropDown, &TComboBox::SetOnDropDown);
  b.Event("OnEnter", &TComboBox::GetOnEnter, &TComboBox::SetOnEnter);
  b.Event("OnExit", &TComboBox::GetOnExit, &TComboBox::SetOnExit);
  b.Event("OnKeyDown", &TComboBox::GetOnKeyDown, &TComboBox::SetOnKeyDown);
  b.Event("OnKeyPress", &TComboBox::GetOnKeyPress, &TComboBox::SetOnKeyPress);
  b.Event("OnKeyUp", &TComboBox::GetOnKeyUp, &TComboBox::SetOnKeyUp);
  b.Event("OnMeasureItem", &TComboBox::GetOnMeasureItem, &TComboBox::SetOnMeasureItem);
}

// The item list gets this control as its owner for the change callbacks; the canvas serves item
// drawing.
TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TComboBoxStrings>(this)), FCanvas(std::make_unique<TCanvas>()) {
  SetControlStyle(TControlStyle{csCaptureMouse, csSetCaption, csDoubleClicks, csFixedHeight});
  // The height of 21 is provisional; AdjustHeight below replaces it from the font or the item
  // height.
  SetBounds(0, 0, DefaultWidth, 21);
  SetTabStop(true);
  SetParentColor(false);
  FEdit.OnChange = [this] { Change(); };
  AdjustHeight();
}

// As in the edit's destructor, OnChange is cleared so that the member editor cannot call back into
// a control being destroyed.
TCustomComboBox::~TCustomComboBox() {
  Destroying();
  DestroyComponents();
  FEdit.OnChange = nullptr;
}

void TCustomComboBox::AdjustHeight() {
  // A csSimple combo box keeps whatever height it is given.
  if (FStyle == csSimple) return;
  // The selection field: a line of text (or an owner-drawn item) with its 3D frame.
  int H = IsOwnerDrawn() ? FItemHeight + 6 : GetFont()->LineHeight() + 8;
  TWinControl::SetBounds(GetLeft(), GetTop(), GetWidth(), H);
}

void TCustomComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // The window decides the height of a drop-down combo box; only csSimple takes the height it is given.
  if (FStyle != csSimple) AHeight = IsOwnerDrawn() ? FItemHeight + 6 : GetFont()->LineHeight() + 8;
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TCustomComboBox::SetItemIndex(int Value) {
  // Any value outside -1..Count-1 deselects: SetItemIndex(5) on three items gives -1.
  if (Value < -1 || Value >= GetItemCount()) Value = -1;
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  // The edit field shows the selected item without a change notification.
  if (HasEdit()) {
    auto Saved = FEdit.OnChange;
    FEdit.OnChange = nullptr;
    // Deselecting leaves the edit field's text as it was. Neither OnClick nor OnChange fires,
    // since those belong to the user's choice.
    FEdit.SetText(Value >= 0 ? FItems->Get(Value) : FEdit.Text());
    FEdit.SelectAll();
    FEdit.OnChange = Saved;
  }
  Invalidate();
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (FStyle == Value) return;
  // The text is read before FStyle changes because RealGetText depends on HasEdit. Switching a
  // list-only box to an edit style carries the selected item's text into the field.
  std::string Text = GetText();
  FStyle = Value;
  if (HasEdit()) {
    auto Saved = FEdit.OnChange;
    FEdit.OnChange = nullptr;
    FEdit.SetText(Text);
    FEdit.OnChange = Saved;
  }
  RecreateWnd();
  AdjustHeight();
}

void TCustomComboBox::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  // Turning Sorted on sorts the items once; turning it off leaves the present order.
  if (Value) FItems->Sort();
  RecreateWnd();
}

void TCustomComboBox::SetItemHeight(int Value) {
  // Values below 1 are ignored.
  if (Value < 1 || Value == FItemHeight) return;
  FItemHeight = Value;
  AdjustHeight();
  Invalidate();
}

void TCustomComboBox::SetSelText(const std::string& Value) {
  // A list-only style has no edit field, so the call does nothing.
  if (!HasEdit()) return;
  FEdit.Replace(FEdit.SelStart(), FEdit.SelLength(), Value, TLineEdit::TUndoKind::Separate, true);
}

void TCustomComboBox::Clear() {
  // The items go first. For a list-only style, SetText("") then reaches WMSetText, which
  // deselects.
  FItems->Clear();
  SetText("");
}

void TCustomComboBox::ItemInserted(int Index) {
  // Keeps the selection on the same item. For example, with 2 selected, an insert at 1 makes it 3,
  // while an insert at 3 leaves 2. A selection of -1 never moves, because Index is at least 0.
  if (FItemIndex >= Index) ++FItemIndex;
  Invalidate();
}

void TCustomComboBox::ItemDeleted(int Index) {
  // Deleting the selected item deselects it, but the edit field keeps its text; deleting an
  // earlier item shifts the selection down by one.
  if (FItemIndex == Index) FItemIndex = -1;
  else if (FItemIndex > Index) --FItemIndex;
  Invalidate();
}

void TCustomComboBox::ItemsCleared() {
  FItemIndex = -1;
  Invalidate();
}

std::string TCustomComboBox::RealGetText() const {
  // An edit style shows its field's text, which need not be one of the items; a list-only style
  // shows the selected item, or nothing at -1.
  if (HasEdit()) return FEdit.Text();
  return FItemIndex >= 0 ? FItems->Get(FItemIndex) : std::string();
}

void TCustomComboBox::WMSetText(TMessage& M) {
  std::string S = M.LParam ? reinterpret_cast<const char*>(M.LParam) : "";
  M.Result = 1;
  // In an edit style the text does not have to be an item, and ItemIndex stays as it is.
  if (HasEdit()) {
    // A program's text goes into the edit field without a change notification.
    auto Saved = FEdit.OnChange;
    FEdit.OnChange = nullptr;
    FEdit.SetText(S);
    FEdit.OnChange = Saved;
  } else if (S.empty()) {
    SetItemIndex(-1);
  } else {
    // A list-only combo box can show nothing but an item: the text selects it.
    int I = FItems->IndexOf(S);
    if (I < 0) {
      // Text that matches no item makes Result 0. Nothing changes, and CM_TEXTCHANGED is not sent.
      M.Result = 0;
      return;
    }
    SetItemIndex(I);
  }
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TCustomComboBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  // The table is indexed by the ordinal of FStyle, so its entries have to follow the order of
  // TComboBoxStyle's values.
  static const uint32_t Styles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST,
                                    CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE};
  Params.Style |= WS_VSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL | Styles[static_cast<int>(FStyle)];
  if (FSorted) Params.Style |= CBS_SORT;
}

void TCustomComboBox::Change() {
  if (FOnChange) FOnChange(this);
}

void TCustomComboBox::DropDown() {
  if (FOnDropDown) FOnDropDown(this);
}

void TCustomComboBox::CloseUp() {
  if (FOnCloseUp) FOnCloseUp(this);
}

void TCustomComboBox::MeasureItem(int Index, int& Height) {
  // The handler may change Height, which starts at FItemHeight.
  if (FOnMeasureItem) FOnMeasureItem(this, Index, Height);
}

int TCustomComboBox::ItemHeightOf(int Index) {
  int H = FItemHeight;
  // Only csOwnerDrawVariable asks per item; every other style uses FItemHeight for all items.
  if (FStyle == csOwnerDrawVariable) MeasureItem(Index, H);
  return H;
}

// Uses the heights cached by the last DrawList; an index past the cache gets FItemHeight. For
// example, heights [16,20,16] put item 2 at Top 36 with height 16.
TRect TCustomComboBox::ItemRect(int Index) const {
  int Top = 0;
  for (int I = 0; I < Index && I < static_cast<int>(FItemHeights.size()); ++I) Top += FItemHeights[static_cast<size_t>(I)];
  int H = Index < static_cast<int>(FItemHeights.size()) ? FItemHeights[static_cast<size_t>(Index)] : FItemHeight;
  return Rect(0, Top, GetWidth(), Top + H);
}

void TCustomComboBox::DrawItem(int Index, const TRect& R, TOwnerDrawState State) {
  // An OnDrawItem handler replaces the default drawing entirely; the default fills the rectangle
  // and writes the item's text 2 pixels in from the left.
  if (FOnDrawItem) {
    FOnDrawItem(this, Index, R, State);
    return;
  }
  FCanvas->FillRect(R);
  if (Index >= 0 && Index < GetItemCount()) FCanvas->TextOut(R.Left + 2, R.Top, FItems->Get(Index));
}

void TCustomComboBox::DrawOneItem(HDC DC, int Index, const TRect& R, TOwnerDrawState State) {
  // The canvas starts in the control's colours, or the highlight colours for a selected item.
  FCanvas->SetHandle(DC);
  // The canvas is attached to the given DC only for this call and is detached again even when a
  // handler throws.
  FCanvas->SetFont(GetFont());
  FCanvas->GetBrush()->SetColor(GetColor());
  FCanvas->GetBrush()->SetStyle(bsSolid);
  if (Index >= 0 && State.Contains(odSelected)) {
    FCanvas->GetBrush()->SetColor(clHighlight);
    FCanvas->GetFont()->SetColor(clHighlightText);
  }
  try {
    // An owner-drawn style calls the virtual DrawItem, which derived classes may override. Other
    // styles call the base implementation by name. Index -1 (the selection field with nothing
    // selected) is only filled.
    if (Index >= 0 && IsOwnerDrawn()) DrawItem(Index, R, State);
    else if (Index >= 0) TCustomComboBox::DrawItem(Index, R, State);
    else FCanvas->FillRect(R);
  } catch (...) {
    FCanvas->SetHandle(nullptr);
    throw;
  }
  FCanvas->SetHandle(nullptr);
}

void TCustomComboBox::DrawList() {
  // Measures every item, caches the heights for ItemRect, sizes the list surface to the total, and
  // draws all items into it. Three items of 16 give 48. An empty list still gets one row of
  // FItemHeight.
  FItemHeights.clear();
  int Total = 0;
  for (int I = 0; I < GetItemCount(); ++I) {
    FItemHeights.push_back(ItemHeightOf(I));
    Total += FItemHeights.back();
  }
  FListSurface.Resize(GetWidth(), std::max(Total, FItemHeight), static_cast<COLORREF>(ColorToRGB(GetColor())));
  // The DC made on the surface is deleted on both paths, including when an item handler throws.
  HDC DC = CreateSurfaceDC(&FListSurface);
  try {
    for (int I = 0; I < GetItemCount(); ++I) {
      TOwnerDrawState State;
      // Only the selected item is drawn selected and focused; a disabled control marks every item
      // disabled.
      if (I == FItemIndex) State = State + TOwnerDrawState{odSelected, odFocused};
      if (!GetEnabled()) State.Include(odDisabled);
      DrawOneItem(DC, I, ItemRect(I), State);
    }
  } catch (...) {
    DeleteDC(DC);
    throw;
  }
  DeleteDC(DC);
}

void TCustomComboBox::SetDroppedDown(bool Value) {
  if (FDroppedDown == Value) return;
  // OnDropDown fires before the flag is set and the list is drawn, so a handler that fills Items
  // is measured and drawn at once. When closing, the flag is cleared before OnCloseUp, so that
  // handler sees the list closed.
  if (Value) {
    DropDown();
    FDroppedDown = true;
    DrawList();
    return;
  }
  FDroppedDown = false;
  CloseUp();
}

// Finishes a selection made by the user. The edit field shows the item without an OnChange from
// the editor, and an open list is redrawn so the highlight follows. Click and then Change each
// fire once.
void TCustomComboBox::SelectionChangedByUser() {
  if (HasEdit() && FItemIndex >= 0) {
    auto Saved = FEdit.OnChange;
    FEdit.OnChange = nullptr;
    FEdit.SetText(FItems->Get(FItemIndex));
    FEdit.SelectAll();
    FEdit.OnChange = Saved;
  }
  if (FDroppedDown) DrawList();
  Click();
  Change();
}

void TCustomComboBox::SelectByUser(int Index) {
  // An index outside the list is ignored, and the list stays down.
  if (Index < 0 || Index >= GetItemCount()) return;
  // Picking the item that is already selected fires no events but still closes the list.
  bool Changed = Index != FItemIndex;
  if (Changed) {
    FItemIndex = Index;
    Invalidate();
    SelectionChangedByUser();
  }
  SetDroppedDown(false);
}

void TCustomComboBox::ComboKeyDown(Word Key) {
  TShiftState Shift = KeyboardShift();
  // F4, or Alt with Up or Down, toggles the list before any navigation.
  if (Key == VK_F4 || (Shift.Contains(ssAlt) && (Key == VK_DOWN || Key == VK_UP))) {
    SetDroppedDown(!FDroppedDown);
    return;
  }
  // These keys reach the control only while the list is down, because WM_GETDLGCODE then asks for
  // all keys.
  if (FDroppedDown && (Key == VK_RETURN || Key == VK_ESCAPE)) {
    SetDroppedDown(false);
    return;
  }
  int Count = GetItemCount();
  int Target = FItemIndex;
  // A page is one item less than the visible count, and at least 1: a DropDownCount of 8 moves 7.
  int Page = std::max(1, FDropDownCount - 1);
  // In edit styles Left, Right, Home and End belong to the edit field; Up, Down, PageUp and
  // PageDown always move the selection.
  bool ListKeys = !HasEdit();
  switch (Key) {
    case VK_DOWN: Target = FItemIndex + 1; break;
    // From no selection, Up and PageUp go to item 0, and so does Down (-1 + 1).
    case VK_UP: Target = FItemIndex < 0 ? 0 : FItemIndex - 1; break;
    case VK_RIGHT: if (ListKeys) Target = FItemIndex + 1; break;
    case VK_LEFT: if (ListKeys) Target = FItemIndex < 0 ? 0 : FItemIndex - 1; break;
    case VK_HOME: if (ListKeys) Target = 0; break;
    case VK_END: if (ListKeys) Target = Count - 1; break;
    case VK_NEXT: Target = FItemIndex + Page; break;
    case VK_PRIOR: Target = FItemIndex < 0 ? 0 : FItemIndex - Page; break;
    default: break;
  }
  bool Moves = Key == VK_DOWN || Key == VK_UP || Key == VK_NEXT || Key == VK_PRIOR ||
               (ListKeys && (Key == VK_RIGHT || Key == VK_LEFT || Key == VK_HOME || Key == VK_END));
  if (Moves) {
    // With no items the navigation keys do nothing, and they are not passed to the editor either.
    if (Count == 0) return;
    // For example, item 5 of 10 with PageDown and a page of 7 targets 12, which is clamped to 9.
    // Landing on the current item fires nothing.
    Target = std::clamp(Target, 0, Count - 1);
    if (Target == FItemIndex) return;
    FItemIndex = Target;
    Invalidate();
    SelectionChangedByUser();
    return;
  }
  // Up and Down never get here, because they count as navigation; passing false keeps them inert
  // in the editor anyway.
  if (HasEdit()) EditorKeyDown(FEdit, this, Key, Shift, false);
}

void TCustomComboBox::ComboChar(char Ch) {
  // An edit style types into its field, with no case conversion.
  if (HasEdit()) {
    EditorChar(FEdit, this, Ch, std::string(1, Ch));
    return;
  }
  auto U = static_cast<unsigned char>(Ch);
  // Control characters and an empty list are ignored by the type-ahead search.
  if (U < 32 || GetItemCount() == 0) return;
  const Int64 Now = HostClockMs();
  // The typed prefix starts over after TypeAheadMs of quiet, or when the clock reads earlier than
  // the last key.
  if (Now - FTypeAheadAtMs > TypeAheadMs || Now < FTypeAheadAtMs) FTypeAhead.clear();
  FTypeAheadAtMs = Now;
  FTypeAhead += AnsiLowerCase(std::string(1, Ch));
  int I = TypeAheadMatch();
  if (I < 0 || I == FItemIndex) return;
  FItemIndex = I;
  Invalidate();
  SelectionChangedByUser();
}

// Returns the item to select for FTypeAhead, or -1. For items ["apple","avocado","banana"] and no
// selection, 'a' finds apple. A quick second 'a' ("aa") matches no prefix, so the repeated-letter
// rule moves to avocado. Typing "av" from apple instead finds avocado by prefix.
int TCustomComboBox::TypeAheadMatch() const {
  const int Count = GetItemCount();
  const int From = FItemIndex < 0 ? 0 : FItemIndex;
  auto StartsWith = [&](int I, const std::string& Prefix) {
    return AnsiLowerCase(FItems->Get(I).substr(0, Prefix.size())) == Prefix;
  };
  // A longer prefix goes on with the item it found so far, which still matches.
  if (FTypeAhead.size() > 1)
    for (int Step = 0; Step < Count; ++Step)
      if (int I = (From + Step) % Count; StartsWith(I, FTypeAhead)) return I;
  // One character, or the same one pressed again: the next item that starts with it.
  if (FTypeAhead.find_first_not_of(FTypeAhead[0]) != std::string::npos) return -1;
  // The repeated-letter search starts one past the current item (Step 1) and wraps around, so
  // pressing the same letter cycles through its items.
  const std::string First = FTypeAhead.substr(0, 1);
  for (int Step = 1; Step <= Count; ++Step)
    if (int I = ((FItemIndex < 0 ? -1 : FItemIndex) + Step) % Count; StartsWith(I, First)) return I;
  return -1;
}

void TCustomComboBox::DefaultHandler(TMessage& M) {
  switch (M.Msg) {
    case WM_KEYDOWN:
    // Both key messages go to ComboKeyDown, which reads Alt from the keyboard state, not from
    // which message arrived.
    case WM_SYSKEYDOWN: ComboKeyDown(static_cast<Word>(M.WParam)); return;
    case WM_CHAR: ComboChar(static_cast<char>(static_cast<unsigned char>(M.WParam))); return;
    case WM_COPY:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
      // Only edit styles handle these, never hiding the text and never converting its case; a
      // list-only combo box ignores them.
      if (HasEdit()) EditorClipboard(FEdit, M, false, [](std::string S) { return S; });
      return;
    case WM_GETDLGCODE:
      // While the list is down the control asks for all keys, so Enter and Escape close the list
      // instead of acting on the form.
      M.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (FDroppedDown ? DLGC_WANTALLKEYS : 0);
      return;
    case CB_GETCOUNT: M.Result = GetItemCount(); return;
    case CB_GETCURSEL: M.Result = FItemIndex; return;
    case CB_SETCURSEL:
      // The result is the index that holds afterwards, so an out-of-range request answers -1.
      SetItemIndex(static_cast<int>(static_cast<intptr_t>(M.WParam)));
      M.Result = FItemIndex;
      return;
    // A null LParam adds an empty item. The result is the position Add chose, which in a sorted
    // list may not be the end.
    case CB_ADDSTRING: M.Result = FItems->Add(M.LParam ? reinterpret_cast<const char*>(M.LParam) : ""); return;
    case CB_RESETCONTENT: FItems->Clear(); return;
    case CB_SHOWDROPDOWN: SetDroppedDown(M.WParam != 0); M.Result = 1; return;
    case CB_GETDROPPEDSTATE: M.Result = FDroppedDown ? 1 : 0; return;
    // The limit goes to the editor even in a list-only style, where nothing is typed.
    case CB_LIMITTEXT: FEdit.SetMaxLength(static_cast<int>(M.WParam)); M.Result = 1; return;
    case WM_LBUTTONDOWN: {
      if (!Focused() && CanFocus()) SetFocus();
      // The button, or anywhere on a list-only combo box, drops the list down and closes it.
      int X = LoWordSigned(M.LParam);
      if (FStyle != csSimple && (!HasEdit() || X >= GetWidth() - GetSystemMetrics(SM_CXVSCROLL) - 2))
        SetDroppedDown(!FDroppedDown);
      return;
    }
    default: TWinControl::DefaultHandler(M); return;
  }
}

void TCustomComboBox::CMEnter(TMessage& Message) {
  // Entering the control selects the field's text and forgets any old type-ahead prefix.
  if (HasEdit()) FEdit.SelectAll();
  FTypeAhead.clear();
  // The selection field shows whether the control has the focus.
  Invalidate();
  TWinControl::CMEnter(Message);
}

void TCustomComboBox::CMExit(TMessage& Message) {
  // Leaving the control forgets the type-ahead prefix as well.
  FTypeAhead.clear();
  Invalidate();
  TWinControl::CMExit(Message);
}

void TCustomComboBox::CMFontChanged(TMessage& Message) {
  TWinControl::CMFontChanged(Message);
  // The inherited handler runs first, so the new height comes from the new font.
  AdjustHeight();
}

void TCustomComboBox::PaintWindow(HDC DC) {
  TWinControl::PaintWindow(DC);
  TRect R = GetClientRect();
  if (FStyle != csSimple) {
    // The drop button at the right.
    int BW = GetSystemMetrics(SM_CXVSCROLL);
    // The button is one scroll bar wide and inset 2 pixels. For a 145 by 21 client with a width of
    // 17, it spans (126,2)-(143,19), and the item area then ends at 126.
    TRect Btn = Rect(R.Right - BW - 2, R.Top + 2, R.Right - 2, R.Bottom - 2);
    HBRUSH B = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(clBtnFace)));
    vcl::FillRect(DC, &Btn, B);
    DeleteObject(B);
    R.Right = Btn.Left;
  }
  if (IsOwnerDrawn()) {
    TOwnerDrawState State{odComboBoxEdit};
    if (Focused()) State = State + TOwnerDrawState{odSelected, odFocused};
    if (!GetEnabled()) State.Include(odDisabled);
    // The field shrinks by 2 on every side and then regains 2 on the right, so it reaches the
    // button: (2,2)-(126,19) in the example above.
    InflateRect(&R, -2, -2);
    R.Right += 2;
    // FItemIndex may be -1, in which case DrawOneItem only fills the field.
    DrawOneItem(DC, FItemIndex, R, State);
  }
}

// ---- TCustomLabel ----
VCL_REGISTER_CLASS(TCustomLabel, TGraphicControl) {}
VCL_REGISTER_CLASS(TLabel, TCustomLabel) {
  b.Property("Align", &TLabel::GetAlign, &TLabel::SetAlign).Default(alNone);
  b.Property("Alignment", &TLabel::GetAlignment, &TLabel::SetAlignment).Default(taLeftJustify);
  b.Property("Anchors", &TLabel::GetAnchors, &TLabel::SetAnchors).Default(TAnchors{akLeft, akTop});
  b.Property("AutoSize", &TLabel::GetAutoSize, &TLabel::SetAutoSize).Default(TCustomLabel::DefaultAutoSize);
  b.Property("Caption", &TLabel::GetCaption, &TLabel::SetCaption).Default(std::string());
  b.Property("Color", &TLabel::GetColor, &TLabel::SetColor).Type("TColor").Stored(&TControl::IsColorStored);
  b.Property("Constraints", &TLabel::GetConstraints, &TLabel::SetConstraints);
  b.Property("Enabled", &TLabel::GetEnabled, &TLabel::SetEnabled).Default(true);
  b.Property("FocusControl", &TLabel::GetFocusControl, &TLabel::SetFocusControl);
  b.Property("Font", &TLabel::GetFont, &TLabel::SetFont).Stored(&TControl::IsFontStored);
  b.Property("Layout", &TLabel::GetLayout, &TLabel::SetLayout).Default(tlTop);
  b.Property("ParentColor", &TLabel::GetParentColor, &TLabel::SetParentColor).Default(true);
  b.Property("ParentFont", &TLabel::GetParentFont, &TLabel::SetParentFont).Default(true);
  b.Property("ParentShowHint", &TLabel::GetParentShowHint, &TLabel::SetParentShowHint).Default(true);
  b.Property("PopupMenu", &TLabel::GetPopupMenu, &TLabel::SetPopupMenu);
  b.Property("ShowAccelChar", &TLabel::GetShowAccelChar, &TLabel::SetShowAccelChar)
      .Default(TCustomLabel::DefaultShowAccelChar);
  b.Property("ShowHint", &TLabel::GetShowHint, &TLabel::SetShowHint).Stored(&TControl::IsShowHintStored);
  b.Property("Transparent", &TLabel::GetTransparent, &TLabel::SetTransparent).Default(false);
  b.Property("Visible", &TLabel::GetVisible, &TLabel::SetVisible).Default(true);
  b.Property("WordWrap", &TLabel::GetWordWrap, &TLabel::SetWordWrap).Default(false);
  b.Event("OnClick", &TLabel::GetOnClick, &TLabel::SetOnClick);
  b.Event("OnDblClick", &TLabel::GetOnDblClick, &TLabel::SetOnDblClick);
  b.Event("OnMouseDown", &TLabel::GetOnMouseDown, &TLabel::SetOnMouseDown);
  b.Event("OnMouseMove", &TLabel::GetOnMouseMove, &TLabel::SetOnMouseMove);
  b.Event("OnMouseUp", &TLabel::GetOnMouseUp, &TLabel::SetOnMouseUp);
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  // csReplicatable is added to the inherited style rather than replacing it.
  SetControlStyle(GetControlStyle() + TControlStyle{csReplicatable});
  SetBounds(0, 0, 65, 17);
  // The default size stands until AdjustBounds fits the caption when AutoSize is on.
  AdjustBounds();
}

// Clearing the focus control removes this label's free notification from it, so the control never
// notifies a destroyed label.
TCustomLabel::~TCustomLabel() { SetFocusControl(nullptr); }

// With ShowAccelChar on, "&&" shows as "&", "&x" shows as "x", and a trailing "&" disappears:
// "&File && Exit&" displays "File & Exit". With it off, the caption is shown unchanged.
std::string TCustomLabel::DisplayCaption() const {
  std::string S = GetCaption();
  if (!FShowAccelChar) return S;
  std::string Out;
  for (size_t I = 0; I < S.size(); ++I) {
    if (S[I] == '&') {
      if (I + 1 < S.size() && S[I + 1] == '&') Out += '&';
      ++I;
      if (I < S.size() && S[I] != '&') Out += S[I];
      continue;
    }
    Out += S[I];
  }
  return Out;
}

std::vector<std::string> TCustomLabel::Lines() const {
  std::string Text = DisplayCaption();
  std::vector<std::string> Result;
  int CharW = GetFont()->AverageCharWidth();
  // When wrapping, the line length is the width over the average character width, at least 1: a
  // width of 65 and a character width of 6 give 10.
  int PerLine = FWordWrap ? std::max(1, GetWidth() / CharW) : 0;
  size_t Start = 0;
  while (true) {
    size_t NL = Text.find('\n', Start);
    std::string Para = Text.substr(Start, NL == std::string::npos ? std::string::npos : NL - Start);
    // A carriage return before each line feed is dropped, so "\r\n" and "\n" break the same way.
    if (!Para.empty() && Para.back() == '\r') Para.pop_back();
    if (!FWordWrap || static_cast<int>(Para.size()) <= PerLine) {
      Result.push_back(Para);
    } else {
      // Break at the last blank that fits; a word longer than the line is cut.
      std::string Line;
      size_t P = 0;
      while (P < Para.size()) {
        size_t Take = std::min(Para.size() - P, static_cast<size_t>(PerLine));
        if (P + Take < Para.size()) {
          // The blank search includes the first character past the limit. With PerLine 10, "hello
          // big world" breaks at the blank at 9 into "hello big" and "world". "abcdefghijklmn" has
          // no blank, so it is cut into "abcdefghij" and "klmn".
          size_t Blank = Para.rfind(' ', P + Take);
          // A blank at P itself would give an empty line, so only a later blank counts.
          if (Blank != std::string::npos && Blank > P) Take = Blank - P;
        }
        Result.push_back(Para.substr(P, Take));
        P += Take;
        while (P < Para.size() && Para[P] == ' ') ++P;
      }
    }
    // An empty caption gives one empty line, and a trailing line feed gives a final empty line.
    if (NL == std::string::npos) break;
    Start = NL + 1;
  }
  return Result;
}

void TCustomLabel::AdjustBounds() {
  // During loading, sizing waits for Loaded, which calls this again.
  if (!FAutoSize || IsLoading()) return;
  std::vector<std::string> L = Lines();
  int CharW = GetFont()->AverageCharWidth(), LineH = GetFont()->LineHeight();
  size_t Longest = 0;
  for (const auto& S : L) Longest = std::max(Longest, S.size());
  // Without wrapping, the width is the longest line times the average character width; with
  // wrapping, the width is kept and only the height follows the lines. Two lines with the longest
  // at 11 characters, a character width of 6 and a line height of 15 give 66 by 30.
  int W = FWordWrap ? GetWidth() : static_cast<int>(Longest) * CharW;
  int H = static_cast<int>(L.size()) * LineH;
  // A right-aligned label grows to the left, as the framework's does.
  int Left = GetLeft();
  // For example, Left 100 with width 65 becoming 66 moves Left to 99, so the right edge stays at
  // 165.
  if (!FWordWrap && FAlignment == taRightJustify) Left += GetWidth() - W;
  SetBounds(Left, GetTop(), W, H);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  FShowAccelChar = Value;
  // Showing or hiding the accelerator changes the displayed length, so the bounds are refitted.
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
  if (FFocusControl == Value) return;
  // The free notification moves from the old control to the new one, so Notification can clear the
  // pointer if that control is destroyed.
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  // The inherited handler runs first; the pointer is then cleared so the label never keeps a
  // destroyed focus control.
  if (Operation == TOperation::opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  // Applies the sizing that AdjustBounds skipped while the label was loading.
  AdjustBounds();
}

void TCustomLabel::CMTextChanged(TMessage& Message) {
  TGraphicControl::CMTextChanged(Message);
  AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
  TGraphicControl::CMFontChanged(Message);
  AdjustBounds();
}

void TCustomLabel::CMDialogChar(TMessage& Message) {
  // The label acts only with accelerators shown, a focus control that can take the focus, and
  // itself enabled.
  if (!FShowAccelChar || !FFocusControl || !GetEnabled() || !FFocusControl->CanFocus()) return;
  std::string S = GetCaption();
  // Only the first single "&" is considered, and "&&" is skipped. "&&Save &As" answers 'a' or 'A'
  // by focusing the control. Result 1 tells the form the character was taken; a non-matching
  // character returns after that first accelerator.
  for (size_t I = 0; I + 1 < S.size(); ++I) {
    if (S[I] != '&') continue;
    if (S[I + 1] == '&') {
      ++I;
      continue;
    }
    if (AnsiLowerCase(std::string(1, S[I + 1])) ==
        AnsiLowerCase(std::string(1, static_cast<char>(static_cast<unsigned char>(Message.WParam))))) {
      FFocusControl->SetFocus();
      Message.Result = 1;
    }
    return;
  }
}

void TCustomLabel::Paint() {
  TCanvas* C = GetCanvas();
  TRect R = GetClientRect();
  C->GetBrush()->SetColor(GetColor());
  // A transparent label leaves the background; the brush is then cleared so the text does not
  // paint a background of its own.
  if (!FTransparent) C->FillRect(R);
  C->GetBrush()->SetStyle(bsClear);
  if (!GetEnabled()) C->GetFont()->SetColor(clGrayText);
  std::vector<std::string> L = Lines();
  int LineH = GetFont()->LineHeight();
  int TextH = static_cast<int>(L.size()) * LineH;
  // For a client height of 50 and two lines of 15 (30 in all), tlCenter starts at Y 10 and
  // tlBottom at 20.
  int Y = FLayout == tlTop ? 0 : FLayout == tlCenter ? (R.Bottom - TextH) / 2 : R.Bottom - TextH;
  for (const auto& S : L) {
    int W = C->TextWidth(S);
    // Each line is aligned by its own measured width.
    int X = FAlignment == taLeftJustify ? 0 : FAlignment == taCenter ? (R.Right - W) / 2 : R.Right - W;
    C->TextRect(R, X, Y, S);
    Y += LineH;
  }
}

}  // namespace vcl

namespace vcl {

// ---- TButtonControl ----
VCL_REGISTER_CLASS(TButtonControl, TWinControl) {}

// The canvas serves PaintMark, which attaches it to the DC only while drawing.
TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
  SetTabStop(true);
}

TButtonControl::~TButtonControl() {
  Destroying();
  DestroyComponents();
}

void TButtonControl::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  RecreateWnd();
}

void TButtonControl::DefaultHandler(TMessage& M) {
  switch (M.Msg) {
    case BM_SETCHECK:
      // Keeps the check value the window was given, apart from the control's own state, and
      // repaints only when it changes.
      if (FWindowCheck != M.WParam) {
        FWindowCheck = M.WParam;
        Invalidate();
      }
      return;
    case BM_GETCHECK: M.Result = static_cast<LRESULT>(FWindowCheck); return;
    // DLGC_BUTTON is the only code a button control gives the form.
    case WM_GETDLGCODE: M.Result = DLGC_BUTTON; return;
    default: TWinControl::DefaultHandler(M); return;
  }
}

// Draws a 13-pixel box, centred vertically (BoxTop 2 at a height of 17). Left-justified text puts
// the box at the right; otherwise the box is at the left and the text starts 4 pixels after it.
void TButtonControl::PaintMark(HDC DC, TAlignment Alignment, WPARAM Check, bool Round) {
  TRect R = GetClientRect();
  constexpr int Box = 13;
  int BoxLeft = Alignment == taLeftJustify ? R.Right - Box : 0;
  int BoxTop = (R.Bottom - Box) / 2;
  FCanvas->SetHandle(DC);
  FCanvas->SetFont(GetFont());
  FCanvas->GetBrush()->SetStyle(bsSolid);
  // The indeterminate value gets a button-face box, and the others a window-coloured one.
  FCanvas->GetBrush()->SetColor(Check == BST_INDETERMINATE ? clBtnFace : clWindow);
  FCanvas->GetPen()->SetColor(clBtnShadow);
  FCanvas->Rectangle(Bounds(BoxLeft, BoxTop, Box, Box));
  if (Check != BST_UNCHECKED) {
    // A mark in the middle of the box: a dot for a radio button, a tick for a check box.
    TColor Mark = GetEnabled() && Check == BST_CHECKED ? clWindowText : clGrayText;
    if (Round) {
      FCanvas->GetBrush()->SetColor(Mark);
      // The 5-pixel dot at offset 4 sits in the middle of the 13-pixel box.
      FCanvas->FillRect(Bounds(BoxLeft + 4, BoxTop + 4, 5, 5));
    } else {
      FCanvas->GetPen()->SetColor(Mark);
      FCanvas->MoveTo(BoxLeft + 3, BoxTop + 6);
      FCanvas->LineTo(BoxLeft + 5, BoxTop + 8);
      FCanvas->LineTo(BoxLeft + 10, BoxTop + 3);
    }
  }
  std::string Caption = GetCaption();
  if (!Caption.empty()) {
    FCanvas->GetBrush()->SetStyle(bsClear);
    if (!GetEnabled()) FCanvas->GetFont()->SetColor(clGrayText);
    int X = Alignment == taLeftJustify ? 0 : Box + 4;
    FCanvas->TextOut(X, (R.Bottom - FCanvas->TextHeight(Caption)) / 2, Caption);
  }
  // The canvas is detached so that it holds no DC between paints.
  FCanvas->SetHandle(nullptr);
}

// ---- TCustomCheckBox ----
VCL_REGISTER_CLASS(TCustomCheckBox, TButtonControl) {}
VCL_REGISTER_CLASS(TCheckBox, TCustomCheckBox) {
  b.Property("Alignment", &TCheckBox::GetAlignment, &TCheckBox::SetAlignment).Default(taRightJustify);
  b.Property("AllowGrayed", &TCheckBox::GetAllowGrayed, &TCheckBox::SetAllowGrayed).Default(false);
  b.Property("Caption", &TCheckBox::GetCaption, &TCheckBox::SetCaption).Default(std::string());
  b.Property("Checked", &TCheckBox::GetChecked, &TCheckBox::SetChecked).Default(false);
  b.Property("Color", &TCheckBox::GetColor, &TCheckBox::SetColor).Type("TColor").Stored(&TControl::IsColorStored);
  b.Property("Enabled", &TCheckBox::GetEnabled, &TCheckBox::SetEnabled).Default(true);
  b.Property("Font", &TCheckBox::GetFont, &TCheckBox::SetFont).Stored(&TControl::IsFontStored);
  b.Property("ParentColor", &TCheckBox::GetParentColor, &TCheckBox::SetParentColor).Default(true);
  b.Property("ParentFont", &TCheckBox::GetParentFont, &TCheckBox::SetParentFont).Default(true);
  b.Property("State", &TCheckBox::GetState, &TCheckBox::SetState).Default(cbUnchecked);
  b.Property("TabOrder", &TCheckBox::GetTabOrder, &TCheckBox::SetTabOrder).Default(-1);
  b.Property("TabStop", &TCheckBox::GetTabStop, &TCheckBox::SetTabStop).Default(true);
  b.Property("Visible", &TCheckBox::GetVisible, &TCheckBox::SetVisible).Default(true);
  b.Event("OnClick", &TCheckBox::GetOnClick, &TCheckBox::SetOnClick);
  b.Event("OnEnter", &TCheckBox::GetOnEnter, &TCheckBox::SetOnEnter);
  b.Event("OnExit", &TCheckBox::GetOnExit, &TCheckBox::SetOnExit);
  b.Event("OnKeyDown", &TCheckBox::GetOnKeyDown, &TCheckBox::SetOnKeyDown);
  b.Event("OnKeyPress", &TCheckBox::GetOnKeyPress, &TCheckBox::SetOnKeyPress);
}

// Sets the initial size of 97 by 17.
TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) { SetBounds(0, 0, 97, 17); }

TCustomCheckBox::~TCustomCheckBox() {
  Destroying();
  DestroyComponents();
}

void TCustomCheckBox::SetState(TCheckBoxState Value) {
  if (FState == Value) return;
  FState = Value;
  // The state's ordinal goes to the window as its check value, which PaintMark compares with the
  // BST_ values. Without a handle, WindowCreated sends it later.
  if (HandleAllocated()) Perform(BM_SETCHECK, static_cast<WPARAM>(FState), 0);
  // Every state change fires Click unless clicks are disabled, whether the user or the program
  // made it.
  if (!GetClicksDisabled()) Click();
}

void TCustomCheckBox::Toggle() {
  // Unchecked goes to grayed when AllowGrayed is set, and to checked otherwise; grayed goes to
  // checked, and checked to unchecked.
  switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCustomCheckBox::SetAlignment(TAlignment Value) {
  // taCenter counts as taRightJustify, so a check box has only two alignments.
  if (Value == taCenter) Value = taRightJustify;
  if (FAlignment == Value) return;
  FAlignment = Value;
  RecreateWnd();
}

void TCustomCheckBox::CreateParams(TCreateParams& Params) {
  TButtonControl::CreateParams(Params);
  // BS_3STATE is always set, whatever AllowGrayed says.
  Params.Style |= BS_3STATE;
  if (FAlignment == taLeftJustify) Params.Style |= BS_LEFTTEXT;
  if (GetWordWrap()) Params.Style |= BS_MULTILINE;
}

// Each newly created window gets the current state, including after RecreateWnd.
void TCustomCheckBox::WindowCreated() { Perform(BM_SETCHECK, static_cast<WPARAM>(FState), 0); }

void TCustomCheckBox::DefaultHandler(TMessage& M) {
  switch (M.Msg) {
    case WM_LBUTTONDOWN:
      // Button down only focuses. Toggling waits for the button to come up inside the client area,
      // so releasing elsewhere cancels the click.
      if (!Focused() && CanFocus()) SetFocus();
      return;
    case WM_LBUTTONUP:
      if (GetClientRect().Contains(Point(LoWordSigned(M.LParam), HiWordSigned(M.LParam)))) Toggle();
      return;
    case WM_KEYUP:
      // Space toggles on key up, not key down.
      if (M.WParam == VK_SPACE) Toggle();
      return;
    default: TButtonControl::DefaultHandler(M); return;
  }
}

void TCustomCheckBox::PaintWindow(HDC DC) {
  TButtonControl::PaintWindow(DC);
  // Paints the check value the window holds, which SetState and WindowCreated keep equal to
  // FState.
  PaintMark(DC, FAlignment, WindowCheck(), false);
}

// ---- TRadioButton ----
VCL_REGISTER_CLASS(TRadioButton, TButtonControl) {
  b.Property("Alignment", &TRadioButton::GetAlignment, &TRadioButton::SetAlignment).Default(taRightJustify);
  b.Property("Caption", &TRadioButton::GetCaption, &TRadioButton::SetCaption).Default(std::string());
  b.Property("Checked", &TRadioButton::GetChecked, &TRadioButton::SetChecked).Default(false);
  b.Property("Enabled", &TRadioButton::GetEnabled, &TRadioButton::SetEnabled).Default(true);
  b.Property("Font", &TRadioButton::GetFont, &TRadioButton::SetFont).Stored(&TControl::IsFontStored);
  b.Property("ParentFont", &TRadioButton::GetParentFont, &TRadioButton::SetParentFont).Default(true);
  b.Property("TabOrder", &TRadioButton::GetTabOrder, &TRadioButton::SetTabOrder).Default(-1);
  b.Property("TabStop", &TRadioButton::GetTabStop, &TRadioButton::SetTabStop).Default(false);
  b.Property("Visible", &TRadioButton::GetVisible, &TRadioButton::SetVisible).Default(true);
  b.Event("OnClick", &TRadioButton::GetOnClick, &TRadioButton::SetOnClick);
  b.Event("OnEnter", &TRadioButton::GetOnEnter, &TRadioButton::SetOnEnter);
  b.Event("OnExit", &TRadioButton::GetOnExit, &TRadioButton::SetOnExit);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  // Sets the initial size of 113 by 17.
  SetBounds(0, 0, 113, 17);
  // Only the checked button of a group is a tab stop.
  SetTabStop(false);
}

TRadioButton::~TRadioButton() {
  Destroying();
  DestroyComponents();
}

void TRadioButton::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  // The tab stop follows the checked state, so a group can be tabbed into only at its checked
  // button.
  SetTabStop(Value);
  if (HandleAllocated()) Perform(BM_SETCHECK, Value ? BST_CHECKED : BST_UNCHECKED, 0);
  if (!Value) return;
  // Checking clears every other TRadioButton under the same parent. Those calls return before
  // Click, so only the newly checked button fires. The controls list is copied first so the loop
  // does not walk the live list while the siblings change.
  if (TWinControl* P = GetParent())
    for (TControl* C : std::vector<TControl*>(P->Controls()))
      if (auto* R = dynamic_cast<TRadioButton*>(C); R && R != this) R->SetChecked(false);
  if (!GetClicksDisabled()) Click();
}

void TRadioButton::SetAlignment(TAlignment Value) {
  if (Value == taCenter) Value = taRightJustify;
  if (FAlignment == Value) return;
  FAlignment = Value;
  RecreateWnd();
}

void TRadioButton::CreateParams(TCreateParams& Params) {
  TButtonControl::CreateParams(Params);
  Params.Style |= BS_RADIOBUTTON;
  if (FAlignment == taLeftJustify) Params.Style |= BS_LEFTTEXT;
}

void TRadioButton::WindowCreated() { Perform(BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0); }

void TRadioButton::DefaultHandler(TMessage& M) {
  switch (M.Msg) {
    case WM_LBUTTONDOWN:
      if (!Focused() && CanFocus()) SetFocus();
      return;
    case WM_LBUTTONUP:
      // Clicking only checks, and unchecking is left to the siblings. A release outside the client
      // area does nothing.
      if (GetClientRect().Contains(Point(LoWordSigned(M.LParam), HiWordSigned(M.LParam)))) SetChecked(true);
      return;
    case WM_KEYUP:
      if (M.WParam == VK_SPACE) SetChecked(true);
      return;
    // The radio code marks the button as a radio button for the form's dialog-key handling.
    case WM_GETDLGCODE: M.Result = DLGC_BUTTON | DLGC_RADIOBUTTON; return;
    default: TButtonControl::DefaultHandler(M); return;
  }
}

void TRadioButton::PaintWindow(HDC DC) {
  TButtonControl::PaintWindow(DC);
  // Passing true draws the round dot instead of a tick.
  PaintMark(DC, FAlignment, WindowCheck(), true);
}

// ---- TCustomGroupBox ----
VCL_REGISTER_CLASS(TCustomGroupBox, TCustomControl) {}
VCL_REGISTER_CLASS(TGroupBox, TCustomGroupBox) {
  b.Property("Align", &TGroupBox::GetAlign, &TGroupBox::SetAlign).Default(alNone);
  b.Property("Caption", &TGroupBox::GetCaption, &TGroupBox::SetCaption).Default(std::string());
  b.Property("Color", &TGroupBox::GetColor, &TGroupBox::SetColor).Type("TColor").Stored(&TControl::IsColorStored);
  b.Property("Enabled", &TGroupBox::GetEnabled, &TGroupBox::SetEnabled).Default(true);
  b.Property("Font", &TGroupBox::GetFont, &TGroupBox::SetFont).Stored(&TControl::IsFontStored);
  b.Property("ParentColor", &TGroupBox::GetParentColor, &TGroupBox::SetParentColor).Default(true);
  b.Property("ParentFont", &TGroupBox::GetParentFont, &TGroupBox::SetParentFont).Default(true);
  b.Property("TabOrder", &TGroupBox::GetTabOrder, &TGroupBox::SetTabOrder).Default(-1);
  b.Property("TabStop", &TGroupBox::GetTabStop, &TGroupBox::SetTabStop).Default(false);
  b.Property("Visible", &TGroupBox::GetVisible, &TGroupBox::SetVisible).Default(true);
  b.Event("OnClick", &TGroupBox::GetOnClick, &TGroupBox::SetOnClick);
  b.Event("OnEnter", &TGroupBox::GetOnEnter, &TGroupBox::SetOnEnter);
  b.Event("OnExit", &TGroupBox::GetOnExit, &TGroupBox::SetOnExit);
}

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  // csAcceptsControls lets the group box hold child controls.
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                                csReplicatable});
  SetBounds(0, 0, 185, 105);
}

TCustomGroupBox::~TCustomGroupBox() {
  Destroying();
  DestroyComponents();
}

// For a 185 by 105 client with a line height of 13, children are aligned within (2,13)-(183,103).
TRect TCustomGroupBox::AlignRect() const {
  // Children sit below the caption and inside the frame.
  TRect R = GetClientRect();
  R.Top += GetFont()->LineHeight();
  InflateRect(&R, -2, 0);
  R.Bottom -= 2;
  return R;
}

void TCustomGroupBox::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  Invalidate();
  // The caption is repainted and the children realigned within AlignRect.
  Realign();
}

void TCustomGroupBox::Paint() {
  TCanvas* C = GetCanvas();
  TRect R = GetClientRect();
  int H = GetFont()->LineHeight();
  // The frame starts half a line down, so the caption sits across its top edge.
  R.Top = H / 2;
  C->GetBrush()->SetColor(clBtnShadow);
  C->FrameRect(R);
  std::string Caption = GetCaption();
  if (Caption.empty()) return;
  // The caption is written on the control's colour, 8 pixels in, so it covers the frame line
  // behind it; an empty caption leaves the frame unbroken.
  C->GetBrush()->SetColor(GetColor());
  if (!GetEnabled()) C->GetFont()->SetColor(clGrayText);
  C->TextOut(8, 0, Caption);
}

}  // namespace vcl
