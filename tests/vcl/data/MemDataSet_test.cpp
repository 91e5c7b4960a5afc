// The in-memory dataset's own features: generated keys and CSV loading.
#include "vcl/data/MemDataSet.h"

#include <gtest/gtest.h>

#include <fstream>

#include "DBTestUtil.h"

using namespace vcl;
using dbtest::ErrorOf;
using Strings = std::vector<std::string>;

namespace {

// Reads one field of every record as text, writing "<null>" for a null so that a null can be told
// from an empty string. It leaves the cursor at Eof.
Strings Column(TDataSet* DS, const std::string& Field) {
  Strings R;
  for (DS->First(); !DS->Eof(); DS->Next())
    R.push_back(DS->FieldByName(Field)->IsNull() ? "<null>" : DS->FieldByName(Field)->GetAsString());
  return R;
}

TEST(MemDataSet, OpeningWithoutFieldDefinitionsIsRefused) {
  TMemDataSet DS(nullptr);
  // The failed Open leaves the dataset inactive.
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS.Open(); }), "Cannot open a dataset without field definitions");
  EXPECT_FALSE(DS.GetActive());
}

TEST(MemDataSet, FieldDefinitionsRefuseEmptyAndDuplicateNames) {
  TMemDataSet DS(nullptr);
  DS.GetFieldDefs()->Add("Name", ftString, 10);
  // The duplicate check ignores case, so "NAME" clashes with "Name". An empty name is refused.
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS.GetFieldDefs()->Add("NAME", ftInteger); }),
            "Duplicate field name 'NAME'");
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS.GetFieldDefs()->Add("", ftInteger); }), "Field name missing");
}

TEST(MemDataSet, AutoIncrementFieldsNumberNewRecords) {
  TMemDataSet DS(nullptr);
  DS.GetFieldDefs()->Add("Id", ftAutoInc);
  DS.GetFieldDefs()->Add("Name", ftString, 10);
  DS.Open();
  // Variant() is null, so the store numbers that record. An explicit 10 is kept, and the next
  // generated id is 11, one past the highest so far.
  DS.AppendRecord({Variant(), "a"});
  DS.AppendRecord({int64_t{10}, "b"});
  DS.AppendRecord({Variant(), "c"});
  EXPECT_EQ(Column(&DS, "Id"), (Strings{"1", "10", "11"}));
}

TEST(MemDataSet, ARequiredAutoIncrementFieldIsFilledByTheStoreNotRefused) {
  TMemDataSet DS(nullptr);
  // A required auto-increment field left null is given the next number at Post instead of failing
  // the required check.
  DS.GetFieldDefs()->Add("Id", ftAutoInc, 0, true);
  DS.GetFieldDefs()->Add("Name", ftString, 10);
  DS.Open();
  DS.Append();
  DS.FieldByName("Name")->SetAsString("a");
  DS.Post();
  EXPECT_EQ(DS.FieldByName("Id")->GetAsInteger(), 1);
}

TEST(MemDataSet, FieldSettingsSurviveAReopenWithTheSameLayout) {
  TMemDataSet DS(nullptr);
  DS.GetFieldDefs()->Add("Qty", ftInteger);
  DS.Open();
  auto* Qty = dynamic_cast<TIntegerField*>(DS.FieldByName("Qty"));
  // Close keeps the field objects and their settings. Reopening with the same definitions reuses
  // the same Qty object, so the "0000" format turns 7 into 0007. Only the record appended after
  // reopening is counted.
  Qty->SetDisplayFormat("0000");
  DS.Close();
  EXPECT_EQ(DS.FieldByName("Qty"), Qty);
  DS.Open();
  EXPECT_EQ(DS.FieldByName("Qty"), Qty);
  DS.AppendRecord({int64_t{7}});
  EXPECT_EQ(Qty->GetDisplayText(), "0007");
  EXPECT_EQ(DS.GetRecordCount(), 1) << "records of a closed in-memory dataset are gone";
}

TEST(MemDataSet, ActiveReadFromAFormWaitsForLoaded) {
  TMemDataSet DS(nullptr);
  DS.GetFieldDefs()->Add("Qty", ftInteger);
  // While the dataset is loading, SetActive(true) only takes note of the request. Loaded, called
  // after loading is cleared, opens the dataset.
  DS.SetLoading(true);
  DS.SetActive(true);
  EXPECT_FALSE(DS.GetActive());
  DS.SetLoading(false);
  DS.Loaded();
  EXPECT_TRUE(DS.GetActive());
}

// ---- CSV

TEST(MemDataSetCsv, TypesAreInferredFromTheValues) {
  TMemDataSet DS(nullptr);
  // With no definitions, each column's type is inferred from all of its values. 5000000000 does
  // not fit 32 bits, so big is Largeint. 1e3 is a float, true and FALSE are booleans in any case,
  // and both a space and a T separate date from time. Mixing 1 and x gives a string, and a column
  // of empty cells is a string holding nulls.
  DS.LoadFromCSVText(
      "name,qty,big,price,ok,day,stamp,at,mixed,blank\n"
      "bolt,1,5000000000,0.25,true,2024-01-31,2024-01-31 08:00:00,08:00,1,\n"
      "nut,-2,3,1e3,FALSE,2024-02-01,2024-02-01T09:30,17:45:10.5,x,\n");
  const std::vector<std::pair<std::string, TFieldType>> Expected = {
      {"name", ftString}, {"qty", ftInteger},    {"big", ftLargeint}, {"price", ftFloat}, {"ok", ftBoolean},
      {"day", ftDate},    {"stamp", ftDateTime}, {"at", ftTime},      {"mixed", ftString}, {"blank", ftString}};
  ASSERT_EQ(DS.GetFieldCount(), static_cast<int>(Expected.size()));
  for (const auto& [Name, Type] : Expected)
    EXPECT_EQ(FieldTypeName(DS.FieldByName(Name)->GetDataType()), FieldTypeName(Type)) << Name;
  EXPECT_EQ(DS.GetRecordCount(), 2);
  DS.Last();
  EXPECT_EQ(DS.FieldByName("qty")->GetAsInteger(), -2);
  EXPECT_EQ(DS.FieldByName("price")->GetAsFloat(), 1000.0);
  EXPECT_FALSE(DS.FieldByName("ok")->GetAsBoolean());
  // A date-time value is the date part plus the time of day as a fraction.
  EXPECT_EQ(DS.FieldByName("stamp")->GetAsDateTime(), EncodeDate(2024, 2, 1) + EncodeTime(9, 30, 0, 0));
  // 10.5 seconds is 10 seconds and 500 milliseconds.
  EXPECT_EQ(DS.FieldByName("at")->GetAsDateTime(), EncodeTime(17, 45, 10, 500));
  EXPECT_TRUE(DS.FieldByName("blank")->IsNull());
}

TEST(MemDataSetCsv, QuotedCellsKeepDelimitersQuotesAndLineBreaks) {
  TMemDataSet DS(nullptr);
  // Uses ';' as the delimiter with CRLF line ends. Quoted cells keep the delimiter, doubled quotes
  // and a bare line break. The blank line is skipped, which leaves three records. The unquoted
  // empty note is null, and the quoted empty one is an empty string.
  DS.LoadFromCSVText("name;note\r\n\"Smith; John\";\"said \"\"hi\"\"\"\r\n\"two\nlines\";\r\n\r\nlast;\"\"\r\n", "t.csv",
                     ';');
  EXPECT_EQ(Column(&DS, "name"), (Strings{"Smith; John", "two\nlines", "last"}));
  EXPECT_EQ(Column(&DS, "note"), (Strings{"said \"hi\"", "<null>", ""})) << "a quoted empty cell is an empty string";
}

TEST(MemDataSetCsv, GivenDefinitionsTypeTheColumnsInAnyOrder) {
  TMemDataSet DS(nullptr);
  DS.GetFieldDefs()->Add("Qty", ftSmallint);
  DS.GetFieldDefs()->Add("Name", ftString, 5, true);
  DS.GetFieldDefs()->Add("Price", ftBCD);
  DS.GetFieldDefs()->Add("Note", ftString);
  // Header names match the definitions in any case and any order. Note has no column, so it stays
  // null, and the empty qty cell is null.
  DS.LoadFromCSVText("name,price,qty\nbolt,0.125,7\nnut,2,\n");
  EXPECT_EQ(DS.GetFieldCount(), 4);
  EXPECT_EQ(Column(&DS, "Qty"), (Strings{"7", "<null>"}));
  EXPECT_EQ(Column(&DS, "Price"), (Strings{"0.125", "2"}));
  EXPECT_EQ(Column(&DS, "Note"), (Strings{"<null>", "<null>"}));
}

// A malformed input and the full message expected for it.
struct TBadCsv {
  std::string Text;
  std::string Message;
};

TEST(MemDataSetCsv, MalformedInputNamesTheLineAndChangesNothing) {
  const std::vector<TBadCsv> Cases = {
      {"", "data.csv, line 1: the header row is missing"},
      {"a,,c\n1,2,3\n", "data.csv, line 1: column 2 has no name"},
      {"a,A\n1,2\n", "data.csv, line 1: duplicate column name 'A'"},
      {"a,b\n1,2\n3\n", "data.csv, line 3: expected 2 values, found 1"},
      {"a,b\n1,2\n\n3,4,5\n", "data.csv, line 4: expected 2 values, found 3"},
      {"a,b\n1,\"open\n2,3\n", "data.csv, line 2: unterminated quoted value"},
      {"a,b\n1,\"x\"y\n", "data.csv, line 2: unexpected text after a closing quote in column 2"},
      {"Name,Qty\nbolt,many\n", "data.csv, line 2: 'many' is not a valid integer value for field 'Qty'"},
      {"Name,Qty\nbolt,70000\n",
       "data.csv, line 2: 70000 is not a valid value for field 'Qty'. The allowed range is -32768 to 32767"},
      {"Name,Qty\ntoolongname,1\n", "data.csv, line 2: the value for field 'Name' is longer than its size 5"},
      {"Name,Qty\n,1\n", "data.csv, line 2: Field 'Name' must have a value"},
      {"Name,Weight\nbolt,1\n", "data.csv, line 1: column 'Weight' is not a field of the dataset"},
  };
  for (const auto& C : Cases) {
    TMemDataSet DS(nullptr);
    DS.GetFieldDefs()->Add("Name", ftString, 5, true);
    DS.GetFieldDefs()->Add("Qty", ftSmallint);
    // rfind from position 0 tests for a "Name," prefix. Those cases load into the typed dataset.
    const bool Typed = C.Text.rfind("Name,", 0) == 0;
    // Clear undoes the two definitions so that the untyped cases infer their columns.
    if (!Typed) DS.GetFieldDefs()->Clear();
    if (Typed) {
      DS.Open();
      // One record is stored first so that the check after the failed load can show the data was
      // left unchanged.
      DS.AppendRecord({"keep", int64_t{1}});
    }
    EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS.LoadFromCSVText(C.Text, "data.csv"); }), C.Message) << C.Text;
    if (Typed) {
      EXPECT_EQ(Column(&DS, "Name"), (Strings{"keep"})) << "a failed load leaves the dataset as it was";
    }
  }
}

TEST(MemDataSetCsv, LoadsAFileAndReportsAMissingOne) {
  const std::string Path = dbtest::ScratchFile(".csv");
  TMemDataSet DS(nullptr);
  // A missing file is reported with its path and the system's error text.
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS.LoadFromCSVFile(Path); }),
            "Cannot open file \"" + Path + "\": No such file or directory");
  { std::ofstream(Path) << "x,y\n1,2.5\n2,3.5\n3,4.5\n"; }
  DS.LoadFromCSVFile(Path);
  double Sum = 0;
  // The sum is 2.5 + 3.5 + 4.5 = 10.5.
  if (DS.FindFirst()) do Sum += DS.FieldByName("y")->GetAsFloat(); while (DS.FindNext());
  EXPECT_DOUBLE_EQ(Sum, 10.5);
}

TEST(MemDataSetCsv, ANumberNoDoubleHoldsIsRefusedAtItsLine) {
  // Values that overflow a double (1e400, -1e400) or underflow to zero (1e-400) are refused at
  // their own line. This holds both while inferring types and for a defined float field.
  const std::vector<TBadCsv> Cases = {
      {"v\n1\n1e400\n", "data.csv, line 3: '1e400' is beyond the range of a floating point value for field 'v'"},
      {"v\n-1e400\n2\n", "data.csv, line 2: '-1e400' is beyond the range of a floating point value for field 'v'"},
      {"v\n0.5\n1e-400\n", "data.csv, line 3: '1e-400' is beyond the range of a floating point value for field 'v'"},
      {"Name,Weight\nbolt,1e999\n",
       "data.csv, line 2: '1e999' is beyond the range of a floating point value for field 'Weight'"},
  };
  for (const auto& C : Cases) {
    TMemDataSet DS(nullptr);
    if (C.Text.rfind("Name,", 0) == 0) {
      DS.GetFieldDefs()->Add("Name", ftString);
      DS.GetFieldDefs()->Add("Weight", ftFloat);
    }
    EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS.LoadFromCSVText(C.Text, "data.csv"); }), C.Message) << C.Text;
  }
  // A subnormal is still a double.
  TMemDataSet DS(nullptr);
  // 1e-310 is subnormal but not zero, so it is accepted and the column is inferred as a float.
  DS.LoadFromCSVText("v\n1e-310\n");
  EXPECT_EQ(FieldTypeName(DS.FieldByName("v")->GetDataType()), "ftFloat");
  EXPECT_EQ(DS.FieldByName("v")->GetAsFloat(), 1e-310);
}

TEST(MemDataSetCsv, AByteOrderMarkIsNoPartOfTheFirstName) {
  TMemDataSet DS(nullptr);
  // The three leading bytes are the UTF-8 byte order mark. They are stripped, so the first column
  // is named "id" and is inferred as an integer.
  DS.LoadFromCSVText("\xEF\xBB\xBFid,v\n1,2.5\n");
  EXPECT_EQ(DS.GetField(0)->GetFieldName(), "id");
  EXPECT_EQ(FieldTypeName(DS.GetField(0)->GetDataType()), "ftInteger");
  EXPECT_EQ(DS.FieldByName("v")->GetAsFloat(), 2.5);
}

TEST(MemDataSetCsv, AQuotedLastCellBeforeABareCarriageReturnAtTheEndReadsLikeAnUnquotedOne) {
  for (const std::string Last : {"x", "\"x\""}) {
    TMemDataSet DS(nullptr);
    // The last row ends in a lone carriage return with no line feed. The quoted "x" must read the
    // same as the unquoted x.
    DS.LoadFromCSVText("a,b\r\n1,y\r\n2," + Last + "\r");
    EXPECT_EQ(Column(&DS, "b"), (Strings{"y", "x"})) << Last;
  }
}

TEST(MemDataSetCsv, MessagesQuoteACutDownValueOrName) {
  // Big is 1 << 20 = 1048576 nines. A message shows its first 60 characters, then "...", then the
  // full length in bytes.
  const std::string Big(1 << 20, '9');
  const std::string Cut = "'" + std::string(60, '9') + "...' (1048576 bytes)";
  // The 1048576-digit value does not fit a 64-bit integer, so it is refused as not valid. The
  // third case is untyped, and its fourth column repeats the second.
  const std::vector<TBadCsv> Cases = {
      {"Qty\n" + Big + "\n", "data.csv, line 2: " + Cut + " is not a valid integer value for field 'Qty'"},
      {"Qty," + Big + "\n1,2\n", "data.csv, line 1: column " + Cut + " is not a field of the dataset"},
      {"a," + Big + ",b," + Big + "\n1,2,3,4\n", "data.csv, line 1: duplicate column name " + Cut},
  };
  for (const auto& C : Cases) {
    TMemDataSet DS(nullptr);
    // Only the cases that start with Qty get a Qty definition.
    if (C.Text.rfind("Qty", 0) == 0) DS.GetFieldDefs()->Add("Qty", ftInteger);
    EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS.LoadFromCSVText(C.Text, "data.csv"); }), C.Message)
        << C.Text.substr(0, 20);
  }
}

TEST(MemDataSetCsv, AHeaderOfManyColumnsIsCheckedForDuplicatesInAnyCase) {
  std::string Header, Row;
  // Builds a header of 40000 columns, c0 to c39999, and one row holding each column's own index.
  for (int C = 0; C < 40000; ++C) {
    if (C) {
      Header += ',';
      Row += ',';
    }
    Header += "c" + std::to_string(C);
    Row += std::to_string(C);
  }
  TMemDataSet DS(nullptr);
  DS.LoadFromCSVText(Header + "\n" + Row + "\n");
  ASSERT_EQ(DS.GetFieldCount(), 40000);
  // The column was inferred as an integer, and the lookup "C39999" finds c39999 regardless of
  // case.
  EXPECT_EQ(DS.FieldByName("C39999")->GetAsInteger(), 39999);
  // The added column C17 differs from c17 only in case, so it counts as a duplicate. The error
  // names the file given, wide.csv.
  EXPECT_EQ(ErrorOf<EDatabaseError>([&] { DS.LoadFromCSVText(Header + ",C17\n" + Row + ",0\n", "wide.csv"); }),
            "wide.csv, line 1: duplicate column name 'C17'");
  EXPECT_EQ(DS.GetFieldCount(), 40000) << "a failed load leaves the dataset as it was";
}

}  // namespace
