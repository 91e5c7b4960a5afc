/*
 * Drives a form session on an ncurses screen. RunTerminal starts curses, then loops: it renders
 * the session into a cell grid, draws it, reads one key, translates it into the session's key
 * input and hands it to the session, until the session asks to stop or input fails. Raw curses
 * codes become virtual keys with shift states through a fixed switch plus a table built at start
 * from the terminal's names for modified keys. Bracketed paste is switched on at start and off at
 * the end, and a pasted block arrives as one input carrying its text. Ask and Prompt are handed to
 * the session as its seams and use the bottom line for yes/no questions and typed answers.
 */
#include "Terminal.h"

#include <curses.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>

namespace zymqix::form {

using namespace vcl;

namespace {

// Codes of our own for the bracketed-paste markers, above every code curses uses.
constexpr int PasteBegin = KEY_MAX + 101;
constexpr int PasteEnd = KEY_MAX + 102;

// Set only when the terminal offers more than 64 pairs, so that all 64 pairs made in StartCurses
// exist; without it Draw uses attributes alone.
bool GColors = false;

// Pair numbers run from 1 to 64 as foreground*8 + background + 1, the same formula StartCurses
// uses to create them; for example foreground 3 on background 1 is pair 26, and pair 0 is left to
// curses.
int ColorPair(TTermColor Fg, TTermColor Bg) { return static_cast<int>(Fg) * 8 + static_cast<int>(Bg) + 1; }

void StartCurses() {
  // Alt+key arrives as Escape and the key; a short wait tells the two apart.
  set_escdelay(25);
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  if (has_colors()) {
    start_color();
    if (COLOR_PAIRS > 64) {
      GColors = true;
      for (int F = 0; F < 8; ++F)
        for (int B = 0; B < 8; ++B) init_pair(static_cast<short>(F * 8 + B + 1), static_cast<short>(F), static_cast<short>(B));
    }
  }
  // Once bracketed paste is on (the printf below), the terminal wraps pasted text between these
  // sequences, and curses then returns the two codes.
  define_key("\033[200~", PasteBegin);
  define_key("\033[201~", PasteEnd);
  std::printf("\033[?2004h");
  std::fflush(stdout);
}

void EndCurses() {
  std::printf("\033[?2004l");
  std::fflush(stdout);
  endwin();
}

// The whole screen is cleared and repainted from the grid on each call; a negative cursor row
// hides the cursor.
void Draw(const TCellGrid& G) {
  erase();
  for (int R = 0; R < G.Rows(); ++R)
    for (int C = 0; C < G.Cols(); ++C) {
      const TCell& Cell = G.At(C, R);
      chtype A = 0;
      if (GColors) A |= COLOR_PAIR(ColorPair(Cell.Fg, Cell.Bg));
      if (Cell.Reverse) A |= A_REVERSE;
      if (Cell.Underline) A |= A_UNDERLINE;
      if (Cell.Dim) A |= A_DIM;
      if (Cell.Bold) A |= A_BOLD;
      // The character goes through unsigned char so that a byte above 127 is not sign-extended
      // into the attribute bits.
      mvaddch(R, C, static_cast<unsigned char>(Cell.Ch) | A);
    }
  if (G.CursorRow >= 0) {
    curs_set(1);
    move(G.CursorRow, G.CursorCol);
  } else {
    curs_set(0);
  }
  refresh();
}

void StatusLine(const std::string& Text) {
  move(LINES - 1, 0);
  clrtoeol();
  attrset(A_REVERSE);
  mvaddnstr(LINES - 1, 0, Text.c_str(), COLS);
  attrset(A_NORMAL);
  refresh();
}

// Extended key names: a base and a modifier digit (2 Shift, 3 Alt, 5 Ctrl,
// and sums plus one), as the terminal's descriptions name them.
std::map<int, TKeyInput> ExtendedKeys() {
  static const std::pair<const char*, Word> Bases[] = {{"DN", VK_DOWN},  {"UP", VK_UP},    {"LFT", VK_LEFT},
                                                       {"RIT", VK_RIGHT}, {"HOM", VK_HOME}, {"END", VK_END},
                                                       {"NXT", VK_NEXT}, {"PRV", VK_PRIOR}, {"DC", VK_DELETE},
                                                       {"IC", VK_INSERT}};
  std::map<int, TKeyInput> Keys;
  // Scans the codes curses assigns above KEY_MAX to keys the terminal describes; a name such as
  // kDN5 matches base DN with digit 5, so Mods is 4 and only Ctrl is set, while kRIT3 gives 2,
  // Alt. A name with no digit, or with more after the digit, is skipped.
  for (int Code = KEY_MAX; Code < KEY_MAX + 100; ++Code) {
    const char* Name = keyname(Code);
    if (!Name || Name[0] != 'k') continue;
    for (const auto& [Base, Vk] : Bases) {
      const size_t N = std::strlen(Base);
      if (std::strncmp(Name + 1, Base, N) != 0 || !std::isdigit(static_cast<unsigned char>(Name[1 + N])) ||
          Name[2 + N] != '\0')
        continue;
      const int Mods = Name[1 + N] - '1';
      TKeyInput K;
      K.Key = Vk;
      if (Mods & 1) K.Shift.Include(ssShift);
      if (Mods & 2) K.Shift.Include(ssAlt);
      if (Mods & 4) K.Shift.Include(ssCtrl);
      Keys[Code] = K;
    }
  }
  return Keys;
}

std::optional<TKeyInput> Translate(int Ch, const std::map<int, TKeyInput>& Extended) {
  TKeyInput K;
  auto Key = [&](Word Vk, TShiftState S = {}) {
    K.Key = Vk;
    K.Shift = S;
    return K;
  };
  // Tab, Enter and Backspace are tested here before the Ctrl range below because their codes 9,
  // 13, 10 and 8 fall in 1..26; Ctrl+I, Ctrl+M, Ctrl+J and Ctrl+H therefore never arrive as Ctrl
  // letters.
  switch (Ch) {
    case '\t': return Key(VK_TAB);
    case KEY_BTAB: return Key(VK_TAB, {ssShift});
    case '\r': case '\n': case KEY_ENTER: return Key(VK_RETURN);
    case 127: case 8: case KEY_BACKSPACE: return Key(VK_BACK);
    case KEY_DC: return Key(VK_DELETE);
    case KEY_IC: return Key(VK_INSERT);
    case KEY_LEFT: return Key(VK_LEFT);
    case KEY_RIGHT: return Key(VK_RIGHT);
    case KEY_UP: return Key(VK_UP);
    case KEY_DOWN: return Key(VK_DOWN);
    case KEY_HOME: return Key(VK_HOME);
    case KEY_END: return Key(VK_END);
    case KEY_PPAGE: return Key(VK_PRIOR);
    case KEY_NPAGE: return Key(VK_NEXT);
    case KEY_SLEFT: return Key(VK_LEFT, {ssShift});
    case KEY_SRIGHT: return Key(VK_RIGHT, {ssShift});
    case KEY_SHOME: return Key(VK_HOME, {ssShift});
    case KEY_SEND: return Key(VK_END, {ssShift});
    case KEY_SDC: return Key(VK_DELETE, {ssShift});
    default: break;
  }
  if (Ch >= KEY_F(1) && Ch <= KEY_F(12)) return Key(static_cast<Word>(VK_F1 + (Ch - KEY_F(1))));
  // Ctrl letters: code 3 becomes key 'C' with Ctrl.
  if (Ch >= 1 && Ch <= 26) return Key(static_cast<Word>('A' + Ch - 1), {ssCtrl});
  // A printable character sets only Ch and leaves Key as TKeyInput's default.
  if (Ch >= 32 && Ch < 127) {
    K.Ch = static_cast<char>(Ch);
    return K;
  }
  if (auto It = Extended.find(Ch); It != Extended.end()) return It->second;
  return std::nullopt;
}

int Ask(const THostMessage& M) {
  // The low four bits of Flags carry the button set. Y answers OK or Yes, N answers Cancel or No,
  // and Escape or a read error gives Cancel when it is offered, else No; any other key is ignored
  // and the loop waits again.
  const bool WithCancel = (M.Flags & 0xF) == MB_YESNOCANCEL || (M.Flags & 0xF) == MB_OKCANCEL;
  StatusLine(M.Text + (WithCancel ? " [y/n/Esc]" : " [y/n]"));
  for (;;) {
    const int Ch = getch();
    if (Ch == 'y' || Ch == 'Y') return (M.Flags & 0xF) == MB_OKCANCEL ? IDOK : IDYES;
    if (Ch == 'n' || Ch == 'N') return (M.Flags & 0xF) == MB_OKCANCEL ? IDCANCEL : IDNO;
    if (Ch == 27 || Ch == ERR) return WithCancel ? IDCANCEL : IDNO;
  }
}

std::optional<std::string> Prompt(const std::string& Label, const std::string& Initial) {
  std::string Text = Initial;
  for (;;) {
    StatusLine(Label + ": " + Text);
    curs_set(1);
    // The cursor follows the typed text but stays inside the last column.
    move(LINES - 1, std::min(COLS - 1, static_cast<int>(Label.size() + 2 + Text.size())));
    const int Ch = getch();
    if (Ch == 27 || Ch == ERR) return std::nullopt;
    if (Ch == '\r' || Ch == '\n' || Ch == KEY_ENTER) return Text;
    if ((Ch == 127 || Ch == 8 || Ch == KEY_BACKSPACE) && !Text.empty()) Text.pop_back();
    else if (Ch >= 32 && Ch < 127) Text += static_cast<char>(Ch);
  }
}

std::string ReadPaste() {
  std::string Text;
  // Only printable ASCII is kept, so line breaks and tabs inside the pasted block are dropped; a
  // read error ends the block as well.
  for (int Ch = getch(); Ch != PasteEnd && Ch != ERR; Ch = getch())
    if (Ch >= 32 && Ch < 127) Text += static_cast<char>(Ch);
  return Text;
}

}  // namespace

TSessionSeams TerminalSeams() { return {Ask, Prompt}; }

int RunTerminal(TFormSession& S) {
  StartCurses();
  if (COLS < S.NeededCols() || LINES < S.NeededRows()) {
    // The size is read before curses ends and the message is printed after, so it appears on the
    // normal screen.
    const int Cols = COLS, Lines = LINES;
    EndCurses();
    std::fprintf(stderr, "zymqix-form: the terminal is too small for the form: it needs %d x %d cells, the terminal has %d x %d\n",
                 S.NeededCols(), S.NeededRows(), Cols, Lines);
    return 2;
  }
  const auto Extended = ExtendedKeys();
  for (;;) {
    // If the terminal shrinks during the run, a notice replaces the form; KEY_RESIZE restarts the
    // loop so that the next pass measures again.
    if (COLS < S.NeededCols() || LINES < S.NeededRows()) {
      erase();
      mvprintw(0, 0, "Terminal too small: the form needs %d x %d cells", S.NeededCols(), S.NeededRows());
      refresh();
    } else {
      TCellGrid G(COLS, LINES);
      S.Render(G);
      Draw(G);
    }
    int Ch = getch();
    if (Ch == ERR) break;  // the terminal went away
    if (Ch == KEY_RESIZE) continue;
    std::optional<TKeyInput> In;
    // With a zero timeout, only a key already waiting is read. If none is waiting, this is a lone
    // Escape; otherwise the next key is translated, a character is turned into its upper-case key
    // code, and Alt is added. A key that Translate does not know leaves In empty and is ignored.
    if (Ch == 27) {
      // Escape alone, or Alt with the next key.
      timeout(0);
      const int Next = getch();
      timeout(-1);
      if (Next == ERR) {
        In = TKeyInput{VK_ESCAPE, {}, 0, {}};
      } else if (auto K = Translate(Next, Extended)) {
        In = *K;
        if (In->Ch != 0) {
          In->Key = static_cast<Word>(std::toupper(static_cast<unsigned char>(In->Ch)));
          In->Ch = 0;
        }
        In->Shift.Include(ssAlt);
      }
    } else if (Ch == PasteBegin) {
      In = TKeyInput{0, {}, 0, ReadPaste()};
    } else {
      In = Translate(Ch, Extended);
    }
    if (!In) continue;
    const bool Go = S.HandleKey(*In);
    // Beeps the session asked for are sounded after each key; a false return from HandleKey ends
    // the loop.
    for (int N = S.TakeBeeps(); N > 0; --N) beep();
    if (!Go) break;
  }
  EndCurses();
  return 0;
}

}  // namespace zymqix::form
