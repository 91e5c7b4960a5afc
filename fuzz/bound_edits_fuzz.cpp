// Keys typed into field-bound edits: a float edit, two integer edits (32- and
// 16-bit fields) and a date edit on an in-memory dataset, driven by arbitrary
// key strokes, characters, focus moves and posts. A refusal reaches the caller
// as a vcl::Exception, as the message loop would show it; any other outcome
// is a fault. After every step each field holds only a value its control
// accepts: a finite float, an integer within its field's type, a valid date.
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "db_rt/Package.h"
#include "db_rt/ZYMQIXDbDateTimeEdit.h"
#include "db_rt/ZYMQIXDbNumEdit.h"
#include "fuzz/FuzzCheck.h"
#include "rt/ZYMQIXDateTime.h"
#include "rt/ZYMQIXSettings.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/Simulate.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/core/Host.h"
#include "vcl/core/SysUtils.h"
#include "vcl/data/DB.h"
#include "vcl/data/MemDataSet.h"

using namespace zymqix;

namespace {

// A form with a plain edit and four bound edits over a two-record dataset: the first record has
// values and the second is all null.
struct TScene {
  std::unique_ptr<vcl::TForm> Form;
  vcl::TMemDataSet* DataSet = nullptr;
  vcl::TWinControl* Controls[5] = {};

  TScene() {
    Form = std::make_unique<vcl::TForm>(nullptr);
    Form->SetName("Form1");
    auto* Before = new vcl::TEdit(Form.get());
    Before->SetName("Before");
    Before->SetParent(Form.get());
    DataSet = new vcl::TMemDataSet(Form.get());
    DataSet->GetFieldDefs()->Add("Price", vcl::ftFloat);
    DataSet->GetFieldDefs()->Add("Qty", vcl::ftInteger);
    DataSet->GetFieldDefs()->Add("Small", vcl::ftSmallint);
    DataSet->GetFieldDefs()->Add("Day", vcl::ftDate);
    DataSet->Open();
    DataSet->AppendRecord({2.5, int64_t{12}, int64_t{-3}, 45000.0});
    DataSet->AppendRecord({});
    // The run starts on the record that has values; next and prior steps reach the null one.
    DataSet->First();
    auto* Source = new vcl::TDataSource(Form.get());
    Source->SetDataSet(DataSet);
    Controls[0] = Before;
    Controls[1] = Bind<TZYMDbFloatEdit>("PriceEdit", "Price", Source);
    Controls[2] = Bind<TZYMDbIntEdit>("QtyEdit", "Qty", Source);
    Controls[3] = Bind<TZYMDbIntEdit>("SmallEdit", "Small", Source);
    Controls[4] = Bind<TZYMDbDateEdit>("DayEdit", "Day", Source);
    Form->Show();
  }

  // The form owns each edit, so the edits are destroyed with the form when the scene goes.
  template <class T>
  T* Bind(const char* Name, const char* FieldName, vcl::TDataSource* Source) {
    auto* E = new T(Form.get());
    E->SetName(Name);
    E->SetParent(Form.get());
    E->SetDataField(FieldName);
    E->SetDataSource(Source);
    return E;
  }

  // Falls back to the plain edit when nothing, or only the form itself, has focus, so every key
  // step has a target.
  vcl::TWinControl* Focus() const {
    vcl::TWinControl* C = Form->GetFocusedControl();
    return C && C != Form.get() ? C : Controls[0];
  }

  // Steps is used only to describe the input in a failure message.
  void CheckFields(const std::string& Steps) const {
    vcl::TField* Price = DataSet->FieldByName("Price");
    if (!Price->IsNull())
      FUZZ_CHECK(std::isfinite(Price->GetAsFloat()), "Price holds " + Price->GetAsString() + " after " + Steps);
    vcl::TField* Qty = DataSet->FieldByName("Qty");
    if (!Qty->IsNull()) {
      // The value is read as 64-bit, so a value beyond the field's type shows up here instead of
      // wrapping.
      const vcl::Int64 V = Qty->GetAsLargeInt();
      FUZZ_CHECK(V >= INT32_MIN && V <= INT32_MAX, "Qty holds " + std::to_string(V) + " after " + Steps);
    }
    vcl::TField* Small = DataSet->FieldByName("Small");
    if (!Small->IsNull()) {
      const vcl::Int64 V = Small->GetAsLargeInt();
      FUZZ_CHECK(V >= INT16_MIN && V <= INT16_MAX, "Small holds " + std::to_string(V) + " after " + Steps);
    }
    vcl::TField* Day = DataSet->FieldByName("Day");
    if (!Day->IsNull()) {
      const double V = Day->GetAsDateTime();
      // A date field must hold a whole day with no time part.
      FUZZ_CHECK(ZYMValidDateTime(V) && V == std::trunc(V), "Day holds " + std::to_string(V) + " after " + Steps);
    }
  }
};

// 20 characters; sizeof counts the trailing NUL, which the modulo leaves out, so Arg 25 picks '5'.
const char Typed[] = "0123456789.,-+eE/ %:";
const vcl::Word Keys[] = {vcl::VK_BACK, vcl::VK_DELETE, vcl::VK_LEFT,   vcl::VK_RIGHT, vcl::VK_HOME,
                          vcl::VK_END,  vcl::VK_RETURN, vcl::VK_ESCAPE, vcl::VK_UP,    vcl::VK_DOWN,
                          vcl::VK_PRIOR, vcl::VK_NEXT,  vcl::VK_INSERT, vcl::VK_F4,    vcl::VK_ADD,
                          vcl::VK_SUBTRACT, vcl::VK_DECIMAL, vcl::VK_SPACE, 'A', 'C', 'V', 'X', 'Z'};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // Registration runs once per process; everything below is reset for each input, so one input
  // does not depend on the one before.
  static const bool Registered = (RegisterDbRtClasses(), true);
  (void)Registered;
  vcl::Host().Reset();
  vcl::Host().EchoMessagesToStderr = false;
  // The clock is fixed so that date entry that depends on "now" gives the same result for every
  // run.
  vcl::Host().FixNow(45000.5);
  ResetZYMSettings();
  vcl::ResetFormatSettings();
  fuzz::TInput In(Data, Size);
  // Bits 1, 2 and 4 switch Enter, Esc and the arrows, and bit 8 swaps the decimal and thousand
  // separators.
  const uint8_t Options = In.Byte();
  ZYMEnterAsTab = Options & 1;
  ZYMESCAsUndo = Options & 2;
  ZYMArrowsAsTab = Options & 4;
  if (Options & 8) {
    vcl::FormatSettings.DecimalSeparator = ',';
    vcl::FormatSettings.ThousandSeparator = '.';
  }
  TScene Scene;
  std::string Steps;
  // Each step uses two bytes; a step cut short reads 0 as its Arg.
  for (int Step = 0; Step < 64 && !In.Empty(); ++Step) {
    const uint8_t Op = In.Byte();
    const uint8_t Arg = In.Byte();
    vcl::TWinControl* Target = Scene.Focus();
    try {
      // Ops 0–2 give typed characters three chances in eight; in op 4, bits 8 and 16 add shift and
      // ctrl, so Op 28 is key with shift+ctrl.
      switch (Op % 8) {
        case 0:
        case 1:
        case 2:
          // The step is recorded before it runs, so a failure inside it still lists it.
          Steps += std::string("char '") + Typed[Arg % (sizeof Typed - 1)] + "', ";
          vcl::SimulateKeyPress(Target, Typed[Arg % (sizeof Typed - 1)]);
          break;
        case 3:
          Steps += "char " + std::to_string(Arg) + ", ";
          vcl::SimulateKeyPress(Target, static_cast<char>(Arg));
          break;
        case 4: {
          const vcl::Word Key = Keys[Arg % (sizeof Keys / sizeof Keys[0])];
          vcl::TShiftState Shift;
          if (Op & 8) Shift.Include(vcl::ssShift);
          if (Op & 16) Shift.Include(vcl::ssCtrl);
          Steps += "key " + std::to_string(Key) + (Op & 8 ? "+shift" : "") + (Op & 16 ? "+ctrl" : "") + ", ";
          vcl::SimulateKey(Target, Key, Shift);
          break;
        }
        case 5:
          Steps += Op & 8 ? "shift-tab, " : "tab, ";
          if (Op & 8)
            vcl::SimulateKey(Target, vcl::VK_TAB, {vcl::ssShift});
          else
            vcl::SimulateKey(Target, vcl::VK_TAB);
          break;
        case 6:
          Steps += "focus " + std::to_string(Arg % 5) + ", ";
          Scene.Controls[Arg % 5]->SetFocus();
          break;
        case 7:
          switch (Arg % 4) {
            // Post is called only when the dataset is not in dsBrowse.
            case 0: Steps += "post, "; if (Scene.DataSet->GetState() != vcl::dsBrowse) Scene.DataSet->Post(); break;
            case 1: Steps += "cancel, "; Scene.DataSet->Cancel(); break;
            case 2: Steps += "next, "; Scene.DataSet->Next(); break;
            case 3: Steps += "prior, "; Scene.DataSet->Prior(); break;
          }
          break;
      }
    } catch (const vcl::Exception&) {
      // refused, as a user would be told
    }
    // The fields are checked after every step, refused ones included.
    Scene.CheckFields(Steps);
  }
  return 0;
}
