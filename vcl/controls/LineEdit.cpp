/*
 * Keeps a single-line editor's text, caret and selection, with one undo record that is swapped
 * rather than stacked. Every text change goes through Replace, which clips its range, opens or
 * extends the undo record and fires OnChange. The user-editing calls apply ReadOnly and MaxLength
 * and choose the undo kind before calling it. Any selection change ends the grouping, so a caret
 * move closes a run of typing.
 */
#include "vcl/controls/LineEdit.h"

#include <algorithm>

namespace vcl {

void TLineEdit::Clip() {
  // Keeps both ends within 0..Length after the text shrinks or a caller passes positions outside
  // it.
  FAnchor = std::clamp(FAnchor, 0, Length());
  FCaret = std::clamp(FCaret, 0, Length());
}

void TLineEdit::SetText(const std::string& Value) {
  bool Changed = Value != FText;
  FText = Value;
  FAnchor = FCaret = 0;
  FModified = false;
  ClearUndo();
  if (Changed && OnChange) OnChange();
}

bool TLineEdit::Replace(int Start, int Len, const std::string& Text, TUndoKind Kind, bool Modifies) {
  Start = std::clamp(Start, 0, Length());
  Len = std::clamp(Len, 0, Length() - Start);
  if (Len == 0 && Text.empty()) return false;
  // Putting the same text in place of itself moves the caret past it, but records nothing and
  // fires no OnChange.
  if (Text.size() == static_cast<size_t>(Len) && FText.compare(static_cast<size_t>(Start), static_cast<size_t>(Len), Text) == 0) {
    FAnchor = FCaret = Start + Len;
    return false;
  }
  // A run of typing (or of deleting) continues the open undo group only when
  // it carries on where the previous change of the same kind ended.
  bool Continues = Kind != TUndoKind::Separate && Kind == FLastKind && FHasUndo &&
                   (Kind == TUndoKind::Typing ? Start == FLastEnd : Start + Len == FLastEnd || Start == FLastEnd);
  // Example: in "abc" with the caret at 3, Backspace calls Replace(2,1), leaving FLastEnd at 2;
  // the next Backspace, Replace(1,1), ends at 2 and joins the group. A forward Delete continues
  // the group when Start equals FLastEnd.
  if (!Continues) {
    FHasUndo = true;
    FUndoText = FText;
    FUndoAnchor = FAnchor;
    FUndoCaret = FCaret;
  }
  FText.replace(static_cast<size_t>(Start), static_cast<size_t>(Len), Text);
  FAnchor = FCaret = Start + static_cast<int>(Text.size());
  FLastKind = Kind;
  FLastEnd = FCaret;
  if (Modifies) FModified = true;
  if (OnChange) OnChange();
  return true;
}

void TLineEdit::SetSel(int Start, int Len) {
  Start = std::clamp(Start, 0, Length());
  // A negative Len runs to the end; a positive one is clipped, e.g. SetSel(2, 99) on "hello"
  // selects 2..5.
  int End = Len < 0 ? Length() : std::clamp(Start + Len, Start, Length());
  SetSelection(Start, End);
}

void TLineEdit::SetSelection(int Anchor, int Caret) {
  FAnchor = Anchor;
  FCaret = Caret;
  Clip();
  // Any explicit selection breaks the typing group, so text typed after a caret move is undone
  // separately.
  FLastKind = TUndoKind::Separate;
}

bool TLineEdit::InsertText(const std::string& S, TUndoKind Kind) {
  if (FReadOnly) return false;
  std::string Text = S;
  if (FMaxLength > 0) {
    // Room counts the selection as freed: with MaxLength 5, text "abcd" and 2 characters selected,
    // room is 3, so "wxyz" is cut to "wxy".
    int Room = FMaxLength - (Length() - SelLength());
    if (Room <= 0) return false;
    if (static_cast<int>(Text.size()) > Room) Text.resize(static_cast<size_t>(Room));
  }
  // Empty text over a selection still goes on, and deletes the selection.
  if (Text.empty() && SelLength() == 0) return false;
  int Start = SelStart(), Len = SelLength();
  if (Len > 0) Kind = TUndoKind::Separate;  // typing over a selection starts a new step
  return Replace(Start, Len, Text, Kind, true);
}

bool TLineEdit::DeleteBackward() {
  if (FReadOnly) return false;
  if (SelLength() > 0) return ClearSelection();
  if (FCaret == 0) return false;
  return Replace(FCaret - 1, 1, "", TUndoKind::Deleting, true);
}

bool TLineEdit::DeleteForward() {
  if (FReadOnly) return false;
  if (SelLength() > 0) return ClearSelection();
  if (FCaret >= Length()) return false;
  return Replace(FCaret, 1, "", TUndoKind::Deleting, true);
}

bool TLineEdit::ClearSelection() {
  if (FReadOnly || SelLength() == 0) return false;
  return Replace(SelStart(), SelLength(), "", TUndoKind::Separate, true);
}

void TLineEdit::MoveCaret(TCaretMove Move, bool Extend) {
  int Target = FCaret;
  switch (Move) {
    case TCaretMove::Left:
      if (!Extend && SelLength() > 0) Target = SelStart();
      else Target = std::max(0, FCaret - 1);
      break;
    case TCaretMove::Right:
      if (!Extend && SelLength() > 0) Target = SelStart() + SelLength();
      else Target = std::min(Length(), FCaret + 1);
      break;
    case TCaretMove::Home: Target = 0; break;
    case TCaretMove::End: Target = Length(); break;
  }
  SetSelection(Extend ? FAnchor : Target, Target);
}

bool TLineEdit::Undo() {
  if (FReadOnly || !FHasUndo) return false;
  std::string Redo = FText;
  int RedoAnchor = FAnchor, RedoCaret = FCaret;
  bool Changed = FText != FUndoText;
  FText = FUndoText;
  FAnchor = FUndoAnchor;
  FCaret = FUndoCaret;
  Clip();
  FUndoText = std::move(Redo);
  FUndoAnchor = RedoAnchor;
  FUndoCaret = RedoCaret;
  FLastKind = TUndoKind::Separate;
  // FLastEnd of -1 keeps the next typing from joining the swapped-in record.
  FLastEnd = -1;
  if (Changed) {
    FModified = true;
    if (OnChange) OnChange();
  }
  return true;
}

void TLineEdit::ClearUndo() {
  FHasUndo = false;
  FUndoText.clear();
  FUndoAnchor = FUndoCaret = 0;
  FLastKind = TUndoKind::Separate;
  FLastEnd = -1;
}

}  // namespace vcl
