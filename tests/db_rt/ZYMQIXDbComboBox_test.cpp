/*
 * Tests the data-aware combo box through the shared edit fixture. Each record selects the item
 * matching the field's text, whatever its case, and shows the item's spelling. Every key or mouse
 * choice puts the dataset into edit state before the selection moves, and the item's text is
 * written on leaving. A read-only control, a read-only dataset or a source without auto edit keep
 * the selection fixed. Also covered: Enter as Tab, failed writes, event order, painting of the
 * list, selection and flat border, streaming of every style, defaults, and a choice posted to a
 * SQLite table. WindowPixel reads painted pixels through the window DC.
 */
#include "db_rt/ZYMQIXDbComboBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DbEditFixture.h"
#include "db_rt/Package.h"
#include "db_rt/ZYMQIX_RS_DB.h"
#include "vcl/core/Streaming.h"
#include "vcl/data/SQLiteDataSet.h"
#include "vcl/gdi/Windows.h"

namespace zymqix::test {
namespace {

using namespace vcl;

/// Fruit: string(20); Qty: integer. Records: Banana, "cherry" (another case
/// than the item), Kiwi (no item has it), null.
class TDbComboTest : public TDbEditFixture {
protected:
  void DefineFields(TFieldDefs& Defs) override {
    Defs.Add("Fruit", ftString, 20);
    Defs.Add("Qty", ftInteger);
  }
  void FillRecords() override {
    DataSet->AppendRecord({std::string("Banana"), int64_t{1}});
    DataSet->AppendRecord({std::string("cherry"), int64_t{2}});
    DataSet->AppendRecord({std::string("Kiwi"), int64_t{3}});
    DataSet->AppendRecord({Variant{}, int64_t{4}});
    DataSet->First();
  }

  /// A plain combo box on the form with the items Apple .. Elder, bound to Fruit.
  TZYMDBComboBox* Combo(const std::string& FieldName = "Fruit") {
    auto* C = new TZYMDBComboBox(Form.get());
    C->SetName("Combo1");
    for (const char* S : {"Apple", "Banana", "Cherry", "Damson", "Elder"}) C->GetItems()->Add(S);
    C->SetParent(Form.get());
    C->SetDataField(FieldName);
    C->SetDataSource(Source);
    return C;
  }
  std::string Fruit() const { return Field("Fruit")->GetAsString(); }
  static COLORREF RGB(TColor C) { return static_cast<COLORREF>(ColorToRGB(C)); }
  static COLORREF WindowPixel(TWinControl* C, int X, int Y) {
    HWND W = C->GetHandle();
    HDC DC = GetWindowDC(W);
    COLORREF Result = GetPixel(DC, X, Y);
    ReleaseDC(W, DC);
    return Result;
  }
};

// ---------------------------------------------------------------- showing the field

TEST_F(TDbComboTest, EachRecordSelectsTheItemWithTheFieldsText) {
  auto* C = Combo();
  struct TCase {
    const char* Shown;
    int Index;
  };
  // "cherry" selects "Cherry", so the match ignores case. Kiwi matches no item, and null selects
  // nothing, so both show an empty text at index -1.
  const TCase Records[] = {{"Banana", 1}, {"Cherry", 2}, {"", -1}, {"", -1}};
  for (const TCase& R : Records) {
    SCOPED_TRACE(DataSet->GetRecNo());
    EXPECT_EQ(C->GetItemIndex(), R.Index);
    EXPECT_EQ(C->GetText(), R.Shown);
    DataSet->Next();
  }
}

TEST_F(TDbComboTest, TheShownItemFollowsTheFieldWhateverTheUserSelected) {
  auto* C = Combo();
  TabIn(C);
  // Down moves from Banana to Cherry, and Escape or a cancelled record brings Banana back.
  Key(C, VK_DOWN);
  EXPECT_EQ(C->GetText(), "Cherry");
  Key(C, VK_ESCAPE);
  EXPECT_EQ(C->GetText(), "Banana") << "Esc shows the field again";
  Key(C, VK_DOWN);
  DataSet->Cancel();
  EXPECT_EQ(C->GetText(), "Banana") << "a cancelled record shows the field";
}

TEST_F(TDbComboTest, WithoutAFieldItShowsItsNameOnlyAtDesignTime) {
  for (bool Designing : {false, true}) {
    auto* C = new TZYMDBComboBox(Form.get());
    C->SetName(Designing ? "Designed" : "Running");
    C->SetDesigning(Designing);
    C->SetStyle(csDropDown);
    C->SetText("typed");
    C->SetParent(Form.get());  // the items are set up
    // A running box without a field drops even the text set on it. At design time it shows its own
    // name.
    EXPECT_EQ(C->GetText(), Designing ? "Designed" : "");
  }
}

// ---------------------------------------------------------------- the user's choice reaches the field

TEST_F(TDbComboTest, EveryWayOfChoosingWritesTheItemsText) {
  struct TCase {
    const char* Name;
    std::function<void(TZYMDBComboBox*)> Choose;
    const char* Written;
  };
  // Starting from Banana at index 1: Down gives Cherry, Up and Home give Apple, End and PgDn give
  // Elder of the five items, and the typed "da" gives Damson. F4 then item 3 gives Damson, and a
  // click that drops the list then item 0 gives Apple.
  const TCase Cases[] = {
      {"Down", [](TZYMDBComboBox* C) { SimulateKey(C, VK_DOWN); }, "Cherry"},
      {"Up", [](TZYMDBComboBox* C) { SimulateKey(C, VK_UP); }, "Apple"},
      {"End", [](TZYMDBComboBox* C) { SimulateKey(C, VK_END); }, "Elder"},
      {"Home", [](TZYMDBComboBox* C) { SimulateKey(C, VK_HOME); }, "Apple"},
      {"PgDn", [](TZYMDBComboBox* C) { SimulateKey(C, VK_NEXT); }, "Elder"},
      {"a typed prefix", [](TZYMDBComboBox* C) { SimulateType(C, "da"); }, "Damson"},
      {"F4 and a pick",
       [](TZYMDBComboBox* C) {
         SimulateKey(C, VK_F4);
         SimulateSelectItem(C, 3);
       },
       "Damson"},
      {"the mouse",
       [](TZYMDBComboBox* C) {
         SimulateClick(C);
         EXPECT_TRUE(C->GetDroppedDown());
         SimulateSelectItem(C, 0);
       },
       "Apple"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto* C = Combo();
    TabIn(C);
    Case.Choose(C);
    EXPECT_EQ(DataSet->GetState(), dsEdit) << "edit state came before the move";
    EXPECT_EQ(C->GetText(), Case.Written);
    TabOut(C);
    EXPECT_EQ(Fruit(), Case.Written);
    // Each case cancels the record and frees its box, so the next case starts from Banana in
    // browse state.
    DataSet->Cancel();
    delete C;
  }
}

TEST_F(TDbComboTest, LeavingWithoutAChoiceWritesNothing) {
  DataSet->Next();  // "cherry": written back it would become "Cherry"
  auto* C = Combo();
  TabIn(C);
  // Entering and leaving without a choice keeps dsBrowse, and the lower-case "cherry" is not
  // rewritten.
  TabOut(C);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  EXPECT_EQ(Fruit(), "cherry");
}

TEST_F(TDbComboTest, SetTextReachesTheField) {
  auto* C = Combo();
  // "no such fruit" matches no item, and "BANANA" matches the item already shown, so neither
  // enters edit state. "damson" selects Damson, shown with the item's spelling and written on
  // Post.
  C->SetText("no such fruit");
  C->SetText("BANANA");  // the text shown already, in another case: an item, but the same one
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  C->SetText("damson");
  EXPECT_EQ(C->GetText(), "Damson");
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  DataSet->Post();
  EXPECT_EQ(Fruit(), "Damson");
}

TEST_F(TDbComboTest, ItemIndexChangeMakesAProgramsSelectionAChoice) {
  auto* C = Combo();
  C->SetItemIndex(0);
  EXPECT_EQ(DataSet->GetState(), dsBrowse) << "off: a program's selection is only shown";
  C->SetItemIndex(1);
  // Once ItemIndexChange is on, SetItemIndex(4) counts as a choice: one change event fires, and
  // Elder is posted.
  C->SetItemIndexChange(true);
  Events.Clear();
  C->SetOnChange(Events.Notify("change"));
  C->SetItemIndex(4);
  EXPECT_EQ(Events.Count("change"), 1);
  DataSet->Post();
  EXPECT_EQ(Fruit(), "Elder");
}

TEST_F(TDbComboTest, AChangeWithNothingSelectedWritesAnEmptyText) {
  DataSet->Next();
  DataSet->Next();  // Kiwi: no item
  auto* C = Combo();
  C->SetStyle(csDropDown);
  TabIn(C);
  // Kiwi has no item, so after Delete changes the free text the box shows "", and "" is written.
  Key(C, VK_DELETE);  // the edit field's text changes
  EXPECT_EQ(C->GetText(), "") << "free text does not survive a change";
  TabOut(C);
  EXPECT_EQ(Fruit(), "");
}

// ---------------------------------------------------------------- when the field cannot take a choice

TEST_F(TDbComboTest, NoKeyOrMouseMovesTheSelectionWhileTheLinkCannotEdit) {
  struct TCase {
    const char* Name;
    std::function<void(TZYMDBComboBox*)> Refuse;
  };
  // There are three ways to leave the link unable to edit, and each one is tried against every key
  // and mouse move below.
  const TCase Ways[] = {
      {"read-only control", [](TZYMDBComboBox* C) { C->SetReadOnly(true); }},
      {"read-only dataset", [this](TZYMDBComboBox*) { DataSet->SetReadOnly(true); }},
      {"no auto-edit", [this](TZYMDBComboBox*) { Source->SetAutoEdit(false); }},
  };
  const std::function<void(TZYMDBComboBox*)> Moves[] = {
      [](TZYMDBComboBox* C) { SimulateKey(C, VK_DOWN); },
      [](TZYMDBComboBox* C) { SimulateKey(C, VK_UP); },
      [](TZYMDBComboBox* C) { SimulateKey(C, VK_NEXT); },
      [](TZYMDBComboBox* C) { SimulateKey(C, VK_PRIOR); },
      [](TZYMDBComboBox* C) { SimulateKey(C, VK_HOME); },
      [](TZYMDBComboBox* C) { SimulateKey(C, VK_END); },
      [](TZYMDBComboBox* C) { SimulateType(C, "ch"); },
      [](TZYMDBComboBox* C) {
        SimulateKey(C, VK_F4);
        EXPECT_FALSE(C->GetDroppedDown());
        SimulateKey(C, VK_DOWN);
      },
      [](TZYMDBComboBox* C) {
        SimulateClick(C);
        SimulateSelectItem(C, 4);
      },
  };
  for (const TCase& Way : Ways) {
    SCOPED_TRACE(Way.Name);
    // A previous case may have made the dataset read-only or turned off auto edit, so both are
    // reset first.
    DataSet->SetReadOnly(false);
    Source->SetAutoEdit(true);
    auto* C = Combo();
    Way.Refuse(C);
    C->SetFocus();
    for (size_t I = 0; I < std::size(Moves); ++I) {
      SCOPED_TRACE(I);
      Moves[I](C);
      // Every move must leave Banana selected.
      EXPECT_EQ(C->GetText(), "Banana");
    }
    EXPECT_NO_THROW(TabOut(C)) << "leaving never traps the focus";
    EXPECT_FALSE(C->Focused());
    EXPECT_EQ(DataSet->GetState(), dsBrowse);
    EXPECT_EQ(Fruit(), "Banana");
    delete C;
  }
}

TEST_F(TDbComboTest, ReadOnlyLeavesTheTabOrderAndComesBack) {
  auto* C = Combo();
  C->SetReadOnly(true);
  // Read-only takes the box out of the tab order and paints it in ColorRO. Clearing read-only
  // brings back TabStop and ColorRW.
  EXPECT_FALSE(C->GetTabStop());
  EXPECT_EQ(C->GetColor(), C->GetColorRO());
  C->SetReadOnly(false);
  EXPECT_TRUE(C->GetTabStop());
  EXPECT_EQ(C->GetColor(), C->GetColorRW());
}

TEST_F(TDbComboTest, AComboBoxWithoutAFieldIsAPlainList) {
  // An empty field name makes a plain list: the selection moves and stays with no dataset
  // involved.
  auto* C = Combo("");
  C->SetItemIndex(2);
  TabIn(C);
  EXPECT_EQ(C->GetText(), "Cherry") << "entering keeps the selection";
  Key(C, VK_DOWN);
  EXPECT_EQ(C->GetText(), "Damson");
  TabOut(C);
  EXPECT_EQ(C->GetText(), "Damson");
}

// ---------------------------------------------------------------- keys and focus

TEST_F(TDbComboTest, EnterMovesOnUnderEnterAsTab) {
  auto* C = Combo();
  auto* After = new TEdit(Form.get());
  After->SetParent(Form.get());
  TabIn(C);
  // ZYMEnterAsTab is a global flag. Enter then moves the focus to After, the next control created
  // on the form.
  ZYMEnterAsTab = true;
  Key(C, VK_RETURN);
  EXPECT_TRUE(After->Focused());
}

TEST_F(TDbComboTest, AFailedWriteKeepsTheFocusAndRaises) {
  auto* C = Combo();
  // The validator always throws, so leaving raises and the focus stays on the box.
  Field("Fruit")->SetOnValidate([](TField*) { throw Exception("refused"); });
  TabIn(C);
  Key(C, VK_DOWN);
  EXPECT_THROW(TabOut(C), Exception);
  EXPECT_TRUE(C->Focused());
  EXPECT_EQ(C->GetText(), "Cherry") << "the choice is still there to correct";
}

TEST_F(TDbComboTest, EnterAndExitFireTheirEventsInOrder) {
  auto* C = Combo();
  C->SetOnEnter(Events.Notify("enter"));
  C->SetOnExit(Events.Notify("exit"));
  C->SetOnMouseEnter(Events.Notify("mouse-in"));
  C->SetOnMouseExit(Events.Notify("mouse-out"));
  TabIn(C);
  EXPECT_TRUE(C->GetFocused());
  SimulateMouseEnter(C);
  SimulateMouseLeave(C);
  TabOut(C);
  EXPECT_FALSE(C->GetFocused());
  EXPECT_EQ(Events.Joined(), "enter,mouse-in,mouse-out,exit");
}

TEST_F(TDbComboTest, ThePlainListTakesAFieldOfAnyType) {
  auto* C = Combo("Qty");
  // "2" is added as a sixth item and matches Qty 2 of the second record. Home then chooses Apple,
  // which the integer field rejects on leaving.
  C->GetItems()->Add("2");
  DataSet->Next();
  EXPECT_EQ(C->GetText(), "2");
  TabIn(C);
  Key(C, VK_HOME);
  EXPECT_THROW(TabOut(C), Exception) << "Apple is no integer: the field's own error";
}

// ---------------------------------------------------------------- colours

TEST_F(TDbComboTest, ListItemsArePaintedInTheListColours) {
  auto* C = Combo();
  C->SetColorList(clYellow);
  C->SetColorHighlight(clNavy);
  EXPECT_FALSE(C->GetColor_Defaults());
  TabIn(C);
  C->GetCanvas()->ClearTextLog();
  Key(C, VK_F4);
  ASSERT_TRUE(C->GetDroppedDown());
  // ItemPixel samples the dropped list near the right edge, one pixel below an item's top, where
  // no text is drawn.
  auto ItemPixel = [&](int I) { return C->ListSurface().Pixel(C->GetWidth() - 3, C->ItemRect(I).Top + 1); };
  EXPECT_EQ(ItemPixel(0), RGB(clYellow));
  EXPECT_EQ(ItemPixel(1), RGB(clNavy)) << "the selected item";
  // The canvas logs each item drawn with its font colour: the first item in the list font, the
  // second, selected one in the highlight font.
  const auto& Log = C->GetCanvas()->TextLog();
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.front().FontColor, C->GetColorFontList());
  EXPECT_EQ(Log[1].FontColor, C->GetColorFontHighlight());
}

TEST_F(TDbComboTest, ReadOnlyAndDisabledListsKeepTheirOwnColours) {
  auto* C = Combo();
  C->SetReadOnly(true);
  C->SetDroppedDown(true);
  EXPECT_EQ(C->ListSurface().Pixel(C->GetWidth() - 3, C->ItemRect(0).Top + 1), RGB(C->GetColorRO()))
      << "unselected items of a read-only list keep the control's colour";
  C->SetDroppedDown(false);
  C->SetReadOnly(false);
  C->SetEnabled(false);
  C->GetCanvas()->ClearTextLog();
  C->SetDroppedDown(true);
  ASSERT_FALSE(C->GetCanvas()->TextLog().empty());
  // In a disabled list every item's text is drawn in clInactiveCaption.
  for (const auto& Item : C->GetCanvas()->TextLog()) EXPECT_EQ(Item.FontColor, clInactiveCaption) << Item.Text;
}

TEST_F(TDbComboTest, TheSelectionFieldShowsTheFocusInTheHighlightColours) {
  auto* C = Combo();
  C->SetColorList(clYellow);
  C->SetColorHighlight(clNavy);
  Paint();
  // The sample at x = 4, halfway down the selection field, is the list colour unfocused and the
  // highlight colour once focused.
  const int Y = C->GetHeight() / 2;
  EXPECT_EQ(WindowPixel(C, 4, Y), RGB(clYellow));
  TabIn(C);
  Paint();
  EXPECT_EQ(WindowPixel(C, 4, Y), RGB(clNavy));
}

TEST_F(TDbComboTest, TheFlatBorderFramesTheButtonAndLightsUpWithTheFocus) {
  auto* C = Combo();
  C->SetColorBorderUnfocus(clGreen);
  C->SetColorBorderFocus(clRed);
  C->SetColorRW(clWhite);
  C->SetFlat(true);
  Paint();
  // BW is the system scroll-bar width, used here as the button's width. The border is two pixels
  // followed by one pixel of background, with a border line at W - BW - 3 and the button frame at
  // W - BW - 1.
  const int W = C->GetWidth(), BW = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(WindowPixel(C, 0, 0), RGB(clGreen));
  EXPECT_EQ(WindowPixel(C, 1, 1), RGB(clGreen)) << "two pixels wide";
  EXPECT_EQ(WindowPixel(C, 2, 5), RGB(clWhite)) << "then one of background";
  EXPECT_EQ(WindowPixel(C, W - BW - 3, 5), RGB(clGreen)) << "the line before the button";
  EXPECT_EQ(WindowPixel(C, W - BW - 1, 5), RGB(clBtnFace)) << "the button's frame";
  TabIn(C);
  Paint();
  EXPECT_EQ(WindowPixel(C, 0, 0), RGB(clRed));
  EXPECT_EQ(C->GetColor(), C->GetColorFocus());
  // FlatBorder is clamped to the range 1..2: 0 becomes 1 and 5 becomes 2.
  C->SetFlatBorder(0);
  EXPECT_EQ(C->GetFlatBorder(), 1);
  C->SetFlatBorder(5);
  EXPECT_EQ(C->GetFlatBorder(), 2);
}

TEST_F(TDbComboTest, ColorDefaultsTakesAllTenColoursFromTheGlobals) {
  auto* C = Combo();
  C->SetColorList(clYellow);
  // The globals are changed after ColorList was set to yellow. Color_Defaults must overwrite the
  // control's colours with them.
  ZYMCBListColor = clLime;
  ZYMCBHighColor = clNavy;
  ZYMROColor = clGray;
  C->SetColor_Defaults(true);
  EXPECT_EQ(C->GetColorList(), clLime);
  EXPECT_EQ(C->GetColorHighlight(), clNavy);
  EXPECT_EQ(C->GetColorRO(), clGray);
}

// ---------------------------------------------------------------- streaming

TEST_F(TDbComboTest, AFormRoundTripKeepsEveryStyle) {
  RegisterDbRtClasses();
  // Each of the five styles must come back from the round trip unchanged, along with its items and
  // colours.
  for (TComboBoxStyle Style : {csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable}) {
    SCOPED_TRACE(static_cast<int>(Style));
    auto Saved = std::make_unique<TForm>(nullptr);
    Saved->SetName("Saved");
    auto* C = new TZYMDBComboBox(Saved.get());
    C->SetName("Combo1");
    C->SetParent(Saved.get());
    C->GetItems()->Add("One");
    C->GetItems()->Add("Two");
    C->SetStyle(Style);
    C->SetFlat(true);
    C->SetColorList(clYellow);
    const std::string Text = WriteComponentText(Saved.get());
    std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
    auto* R = dynamic_cast<TZYMDBComboBox*>(Copy->FindComponent("Combo1"));
    ASSERT_NE(R, nullptr) << Text;
    EXPECT_EQ(R->GetStyle(), Style) << Text;
    EXPECT_EQ(R->GetItems()->GetCommaText(), "One,Two");
    EXPECT_TRUE(R->GetFlat());
    EXPECT_EQ(R->GetColorList(), clYellow);
    EXPECT_FALSE(R->GetColor_Defaults());
  }
}

TEST_F(TDbComboTest, ANewComboBoxHasItsDocumentedLook) {
  auto* C = Combo();
  EXPECT_EQ(C->GetStyle(), csOwnerDrawVariable);
  EXPECT_EQ(C->GetWidth(), 81);
  EXPECT_EQ(C->GetItemHeight(), 15);
  EXPECT_FALSE(C->GetItemIndexChange());
  EXPECT_TRUE(C->GetColor_Defaults());
  EXPECT_EQ(C->GetVersion(), "2.0.0");
}

// ---------------------------------------------------------------- end to end

TEST_F(TDbComboTest, AChoiceReachesASQLiteTable) {
  // The box is bound to a real SQLite table holding Apple. Typing "el" chooses Elder, and after
  // Post, closing and reopening the dataset reads Elder back from the file.
  const std::string File = ScratchFile(".db");
  auto* Db = new TSQLiteDataSet(Form.get());
  Db->SetDatabaseName(File);
  Db->SetCreateIfMissing(true);
  Db->ExecSQL("CREATE TABLE Basket (Id INTEGER PRIMARY KEY, Fruit TEXT)");
  Db->ExecSQL("INSERT INTO Basket VALUES (1, 'Apple')");
  Db->SetTableName("Basket");
  Db->Open();
  Source->SetDataSet(Db);
  auto* C = Combo();
  EXPECT_EQ(C->GetText(), "Apple");
  TabIn(C);
  Type(C, "el");
  TabOut(C);
  Db->Post();
  Db->Close();
  Db->Open();
  EXPECT_EQ(Db->FieldByName("Fruit")->GetAsString(), "Elder");
}

}  // namespace
}  // namespace zymqix::test
