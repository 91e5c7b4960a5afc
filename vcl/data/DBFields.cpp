// The field classes: conversions between the stored value and every accessor.
#include <cmath>
#include <limits>

#include "vcl/data/DB.h"

namespace vcl {

namespace {

// Each accessor below reads one alternative with std::get, which throws std::bad_variant_access if
// another is held, so every caller tests Null first or knows what its field type stores.
int64_t AsInt(const TFieldData& D) { return std::get<int64_t>(D); }
double AsDbl(const TFieldData& D) { return std::get<double>(D); }
bool Null(const TFieldData& D) { return std::holds_alternative<std::monostate>(D); }

/// Rounds half to even, as the framework's Round does.
double RoundEven(double V) { return std::nearbyint(V); }

/// Text read as the double of a field. The text is parsed at extended
/// precision, so a number a double cannot hold (1e400, 1e-400) would otherwise
/// become an infinity or a zero without a word.
double DoubleOfText(const std::string& Text, const TField& Field) {
  // The text is parsed into Extended before narrowing, so that a value outside the double range
  // can be detected instead of being lost in the parse itself.
  Extended V = 0;
  if (!TryStrToFloat(Text, V)) throw EConvertError(QuotedForMessage(Text) + " is not a valid floating point value");
  // Narrowing to double is where overflow and underflow show: 1e400 becomes an infinity, and
  // 1e-400 becomes zero although V is not zero.
  const double D = static_cast<double>(V);
  // A real zero such as "0" or "-0.0" passes, because V is zero as well; only a nonzero V that
  // lost all its value is refused.
  if (std::isinf(D) || (D == 0 && V != 0))
    throw EConvertError(QuotedForMessage(Text) + " is beyond the range of a floating point value for field " +
                        QuotedForMessage(Field.GetDisplayName()));
  return D;
}

}  // namespace

// ---------------------------------------------------------------- registration

VCL_REGISTER_CLASS(TField, TComponent) {
  b.Property("DisplayLabel", &TField::GetDisplayLabel, &TField::SetDisplayLabel);
  b.Property("ReadOnly", &TField::GetReadOnly, &TField::SetReadOnly).Default(false);
  b.Property("Required", &TField::GetRequired, &TField::SetRequired).Default(false);
  b.Property("Size", &TField::GetSize, &TField::SetSize).Default(0);
  b.Property("Visible", &TField::GetVisible, &TField::SetVisible).Default(true);
  b.Event("OnChange", &TField::GetOnChange, &TField::SetOnChange);
  b.Event("OnValidate", &TField::GetOnValidate, &TField::SetOnValidate);
}
// The registration chain follows the class hierarchy, each class naming its base; classes that add
// no properties register with an empty body.
VCL_REGISTER_CLASS(TStringField, TField) {}
VCL_REGISTER_CLASS(TWideStringField, TStringField) {}
VCL_REGISTER_CLASS(TNumericField, TField) {
  b.Property("DisplayFormat", &TNumericField::GetDisplayFormat, &TNumericField::SetDisplayFormat).Default(std::string());
  b.Property("EditFormat", &TNumericField::GetEditFormat, &TNumericField::SetEditFormat).Default(std::string());
}
VCL_REGISTER_CLASS(TIntegerField, TNumericField) {
  b.Property("MaxValue", &TIntegerField::GetMaxValue, &TIntegerField::SetMaxValue).Default(0);
  b.Property("MinValue", &TIntegerField::GetMinValue, &TIntegerField::SetMinValue).Default(0);
}
VCL_REGISTER_CLASS(TSmallintField, TIntegerField) {}
VCL_REGISTER_CLASS(TWordField, TIntegerField) {}
VCL_REGISTER_CLASS(TAutoIncField, TIntegerField) {}
VCL_REGISTER_CLASS(TLargeintField, TNumericField) {
  b.Property("MaxValue", &TLargeintField::GetMaxValue, &TLargeintField::SetMaxValue).Default(int64_t{0});
  b.Property("MinValue", &TLargeintField::GetMinValue, &TLargeintField::SetMinValue).Default(int64_t{0});
}
VCL_REGISTER_CLASS(TFloatField, TNumericField) {
  b.Property("Currency", &TFloatField::GetCurrency, &TFloatField::SetCurrency).Default(false);
  b.Property("MaxValue", &TFloatField::GetMaxValue, &TFloatField::SetMaxValue).Default(0.0);
  b.Property("MinValue", &TFloatField::GetMinValue, &TFloatField::SetMinValue).Default(0.0);
  b.Property("Precision", &TFloatField::GetPrecision, &TFloatField::SetPrecision).Default(15);
}
VCL_REGISTER_CLASS(TCurrencyField, TFloatField) {}
VCL_REGISTER_CLASS(TBCDField, TNumericField) {
  b.Property("Currency", &TBCDField::GetCurrency, &TBCDField::SetCurrency).Default(false);
  b.Property("MaxValue", &TBCDField::GetMaxValue, &TBCDField::SetMaxValue).Default(Currency());
  b.Property("MinValue", &TBCDField::GetMinValue, &TBCDField::SetMinValue).Default(Currency());
}
VCL_REGISTER_CLASS(TBooleanField, TField) {
  // The default "True;False" is in the form SetDisplayValues splits: the text before the first
  // semicolon is true, the rest is false.
  b.Property("DisplayValues", &TBooleanField::GetDisplayValues, &TBooleanField::SetDisplayValues)
      .Default(std::string("True;False"));
}
VCL_REGISTER_CLASS(TDateTimeField, TField) {
  b.Property("DisplayFormat", &TDateTimeField::GetDisplayFormat, &TDateTimeField::SetDisplayFormat)
      .Default(std::string());
}
VCL_REGISTER_CLASS(TDateField, TDateTimeField) {}
VCL_REGISTER_CLASS(TTimeField, TDateTimeField) {}

// Maps a field type to the class that stores it; ftString and ftFixedChar share TStringField, and
// Bind later records which of the two the field is.
TField* CreateFieldOfType(TFieldType DataType, TComponent* AOwner) {
  switch (DataType) {
    case ftString:
    case ftFixedChar:
      return new TStringField(AOwner);
    case ftWideString:
      return new TWideStringField(AOwner);
    case ftSmallint:
      return new TSmallintField(AOwner);
    case ftInteger:
      return new TIntegerField(AOwner);
    case ftWord:
      return new TWordField(AOwner);
    case ftAutoInc:
      return new TAutoIncField(AOwner);
    case ftLargeint:
      return new TLargeintField(AOwner);
    case ftBoolean:
      return new TBooleanField(AOwner);
    case ftFloat:
      return new TFloatField(AOwner);
    case ftCurrency:
      return new TCurrencyField(AOwner);
    case ftBCD:
      return new TBCDField(AOwner);
    case ftDate:
      return new TDateField(AOwner);
    case ftTime:
      return new TTimeField(AOwner);
    case ftDateTime:
      return new TDateTimeField(AOwner);
    // ftUnknown, and any value not listed, falls through to the error below rather than producing
    // a field.
    case ftUnknown:
      break;
  }
  DatabaseError("Field type " + FieldTypeName(DataType) + " is not supported");
}

// ---------------------------------------------------------------- TField

TField::TField(TComponent* AOwner) : TComponent(AOwner) {}
TField::~TField() = default;

// Called by the dataset to attach the field to a column; Index and Name come from the dataset,
// while the stored type depends on the class.
void TField::Bind(TDataSet* DataSet, int Index, const std::string& Name, TFieldType DataType) {
  FDataSet = DataSet;
  FIndex = Index;
  FFieldName = Name;
  // ftFixedChar shares the string class; the class fixes every other type.
  if (DataType == ftFixedChar || FDataType == ftUnknown) FDataType = DataType;
}

// After this, Data and SetData raise an error and FocusControl does nothing, until Bind is called
// again.
void TField::Unbind() {
  FDataSet = nullptr;
  FIndex = -1;
}

// Returns a reference into the dataset's active record, so it stays valid only while that record
// is current; unbound fields raise an error instead.
const TFieldData& TField::Data() const {
  if (!FDataSet) DatabaseError("Field " + QuotedForMessage(GetDisplayName()) + " has no dataset");
  return FDataSet->ActiveFieldData(this);
}

// All setters end here: the dataset stores the value for this field, and the field itself keeps no
// copy.
void TField::SetData(TFieldData Value) {
  if (!FDataSet) DatabaseError("Field " + QuotedForMessage(GetDisplayName()) + " has no dataset");
  FDataSet->SetFieldData(this, std::move(Value));
}

// All three must hold: the field is not ReadOnly, it is bound, and its dataset accepts changes.
bool TField::GetCanModify() const { return !FReadOnly && FDataSet && FDataSet->GetCanModify(); }

bool TField::IsNull() const { return Null(Data()); }

// An empty TFieldData holds std::monostate, which is how null is stored.
void TField::Clear() { SetData(TFieldData()); }

void TField::FocusControl() {
  // The event only reaches listeners through a dataset; an unbound field does nothing.
  if (FDataSet) FDataSet->DataEvent(deFocusControl, this);
}

// Every accessor a field class does not support ends here, naming the requested type in the
// message.
void TField::AccessError(const std::string& TypeName) const {
  DatabaseError("Cannot access field " + QuotedForMessage(GetDisplayName()) + " as type " + TypeName);
}

void TField::RangeError(const std::string& Value, const std::string& Min, const std::string& Max) const {
  DatabaseError(Value + " is not a valid value for field " + QuotedForMessage(GetDisplayName()) +
                ". The allowed range is " + Min + " to " + Max);
}

// Narrows a 64-bit value to Integer, refusing rather than wrapping: 2147483648 raises a range
// error listing -2147483648 to 2147483647.
Integer TField::Checked32(Int64 Value) const {
  if (Value < INT32_MIN || Value > INT32_MAX) RangeError(IntToStr(Value), IntToStr(INT32_MIN), IntToStr(INT32_MAX));
  return static_cast<Integer>(Value);
}

std::string TField::GetAsString() const { AccessError("String"); }
void TField::SetAsString(const std::string&) { AccessError("String"); }
Integer TField::GetAsInteger() const { AccessError("Integer"); }
void TField::SetAsInteger(Integer) { AccessError("Integer"); }
// The base 64-bit accessors go through the 32-bit ones, so a class that overrides only the Integer
// pair gets LargeInt for free, with values narrowed by Checked32.
Int64 TField::GetAsLargeInt() const { return GetAsInteger(); }
void TField::SetAsLargeInt(Int64 Value) {
  SetAsInteger(Checked32(Value));
}
double TField::GetAsFloat() const { AccessError("Float"); }
void TField::SetAsFloat(double) { AccessError("Float"); }
// The Currency pair likewise falls back on the Float accessors, so a class needs only GetAsFloat
// and SetAsFloat to support it.
Currency TField::GetAsCurrency() const { return Currency::FromExtended(GetAsFloat()); }
void TField::SetAsCurrency(Currency Value) { SetAsFloat(Value.ToDouble()); }
bool TField::GetAsBoolean() const { AccessError("Boolean"); }
void TField::SetAsBoolean(bool) { AccessError("Boolean"); }
TDateTime TField::GetAsDateTime() const { AccessError("DateTime"); }
void TField::SetAsDateTime(TDateTime) { AccessError("DateTime"); }
Variant TField::GetAsVariant() const { AccessError("Variant"); }

// Dispatches on the Variant's alternative: empty clears the field, bool, int64_t and double go to
// the matching setter, and any remaining alternative is passed to SetAsString.
void TField::SetAsVariant(const Variant& Value) {
  std::visit(
      [this](const auto& V) {
        using T = std::decay_t<decltype(V)>;
        // Integers always take the 64-bit setter, so a field that has only the 32-bit pair still
        // gets the Checked32 range check.
        if constexpr (std::is_same_v<T, std::monostate>) Clear();
        else if constexpr (std::is_same_v<T, bool>) SetAsBoolean(V);
        else if constexpr (std::is_same_v<T, int64_t>) SetAsLargeInt(V);
        else if constexpr (std::is_same_v<T, double>) SetAsFloat(V);
        else SetAsString(V);
      },
      Value);
}

// The flag that tells display text from edit text is ignored here; null gives an empty text rather
// than calling GetAsString.
std::string TField::GetTextImpl(bool) const { return IsNull() ? std::string() : GetAsString(); }

// ---------------------------------------------------------------- strings

TStringField::TStringField(TComponent* AOwner) : TField(AOwner, ftString) {}
TWideStringField::TWideStringField(TComponent* AOwner) : TStringField(AOwner, ftWideString) {}

// A null string reads as the empty string, so the two cannot be told apart through this accessor;
// IsNull tells them apart.
std::string TStringField::GetAsString() const {
  const TFieldData& D = Data();
  return Null(D) ? std::string() : std::get<std::string>(D);
}

void TStringField::SetAsString(const std::string& Value) {
  // Size 0 or less means no limit; with Size 5, "abcdef" (6) is refused with an error and nothing
  // is stored.
  const int Size = GetSize();
  // Refused, not cut: a cut text would be stored while the control that wrote
  // it still shows the whole text.
  if (Size > 0 && Value.size() > static_cast<size_t>(Size))
    DatabaseError("Text of " + std::to_string(Value.size()) + " characters is too long for field " +
                  QuotedForMessage(GetDisplayName()) + " (at most " + std::to_string(Size) + ")");
  SetData(Value);
}

// A null string reads as 0; any other text must convert.
Integer TStringField::GetAsInteger() const { return IsNull() ? 0 : StrToInt(GetAsString()); }
void TStringField::SetAsInteger(Integer Value) { SetAsString(IntToStr(Value)); }
Int64 TStringField::GetAsLargeInt() const { return IsNull() ? 0 : StrToInt64(GetAsString()); }
void TStringField::SetAsLargeInt(Int64 Value) { SetAsString(IntToStr(Value)); }
double TStringField::GetAsFloat() const { return IsNull() ? 0.0 : DoubleOfText(GetAsString(), *this); }
void TStringField::SetAsFloat(double Value) { SetAsString(FloatToStr(Value)); }
Currency TStringField::GetAsCurrency() const { return IsNull() ? Currency() : StrToCurr(GetAsString()); }
void TStringField::SetAsCurrency(Currency Value) { SetAsString(CurrToStr(Value)); }

// Only the first character counts: "Yes", "true" and "T" read true, while "N", "0" and a null or
// empty value read false.
bool TStringField::GetAsBoolean() const {
  std::string S = GetAsString();
  return !S.empty() && (S[0] == 'T' || S[0] == 't' || S[0] == 'Y' || S[0] == 'y');
}
// Writes "T" or "F", which GetAsBoolean reads back to the same value.
void TStringField::SetAsBoolean(bool Value) { SetAsString(Value ? "T" : "F"); }
TDateTime TStringField::GetAsDateTime() const { return IsNull() ? 0.0 : StrToDateTime(GetAsString()); }
void TStringField::SetAsDateTime(TDateTime Value) { SetAsString(DateTimeToStr(Value)); }
Variant TStringField::GetAsVariant() const {
  const TFieldData& D = Data();
  return Null(D) ? Variant() : Variant(std::get<std::string>(D));
}
// The flag is ignored: display text and edit text of a string field are both the stored string.
std::string TStringField::GetTextImpl(bool) const { return GetAsString(); }

// ---------------------------------------------------------------- numbers

const std::string& TNumericField::ActiveFormat(bool DisplayText) const {
  // Display text always uses DisplayFormat; edit text uses EditFormat, or DisplayFormat when
  // EditFormat is empty. Either may be empty, which callers take as no format.
  return DisplayText || FEditFormat.empty() ? FDisplayFormat : FEditFormat;
}

TIntegerField::TIntegerField(TComponent* AOwner) : TNumericField(AOwner, ftInteger) {}

TSmallintField::TSmallintField(TComponent* AOwner) : TIntegerField(AOwner, ftSmallint) {
  // These are the class ranges StoreChecked falls back on when MinValue and MaxValue are both 0;
  // for example, 40000 is refused with the range -32768 to 32767.
  FMinRange = INT16_MIN;
  FMaxRange = INT16_MAX;
}

TWordField::TWordField(TComponent* AOwner) : TIntegerField(AOwner, ftWord) {
  // A word field takes 0 to 65535, so writing -1 raises a range error instead of wrapping.
  FMinRange = 0;
  FMaxRange = UINT16_MAX;
}

TAutoIncField::TAutoIncField(TComponent* AOwner) : TIntegerField(AOwner, ftAutoInc) {}

// Every integer setter ends here, so the range check cannot be skipped.
void TIntegerField::StoreChecked(Int64 Value) {
  Int64 Min = FMinRange, Max = FMaxRange;
  // MinValue and MaxValue both 0 means no user limit; if either is set, the pair replaces the
  // class range. With MinValue 1 and MaxValue 10, storing 0 is refused.
  if (FMinValue != 0 || FMaxValue != 0) {
    Min = FMinValue;
    Max = FMaxValue;
  }
  // The message shows whichever bounds were applied, the user limits or the class range.
  if (Value < Min || Value > Max) RangeError(IntToStr(Value), IntToStr(Min), IntToStr(Max));
  SetData(Value);
}

std::string TIntegerField::GetAsString() const {
  const TFieldData& D = Data();
  return Null(D) ? std::string() : IntToStr(AsInt(D));
}

void TIntegerField::SetAsString(const std::string& Value) {
  // Empty text clears the field instead of being parsed, so a cleared edit control stores null.
  if (Value.empty()) {
    Clear();
    return;
  }
  StoreChecked(StrToInt(Value));
}

// A stored value can be wider than 32 bits (a SQLite row id, a value written
// back by the database): the 64-bit and float views give it whole, and the
// 32-bit view refuses it rather than wrapping it.
Integer TIntegerField::GetAsInteger() const { return Checked32(GetAsLargeInt()); }
void TIntegerField::SetAsInteger(Integer Value) { StoreChecked(Value); }
// Reads the stored int64_t without narrowing; null reads as 0.
Int64 TIntegerField::GetAsLargeInt() const {
  const TFieldData& D = Data();
  return Null(D) ? 0 : AsInt(D);
}
void TIntegerField::SetAsLargeInt(Int64 Value) { StoreChecked(Value); }
// Values beyond 2^53 in magnitude may lose low digits when converted to double.
double TIntegerField::GetAsFloat() const { return static_cast<double>(GetAsLargeInt()); }

void TIntegerField::SetAsFloat(double Value) {
  // Rounds half to even under the default rounding mode: 2.5 stores 2, 3.5 stores 4, -0.5 stores
  // 0.
  double R = RoundEven(Value);
  // The bound 9.2e18 is just below the Int64 maximum of about 9.223e18, so the cast below is
  // always defined; NaN and infinities are caught by isfinite first.
  if (!std::isfinite(R) || R < -9.2e18 || R > 9.2e18)
    RangeError(FloatToStr(Value), IntToStr(FMinRange), IntToStr(FMaxRange));
  // The rounded value still passes through the class or user range, so 70000.4 in a smallint field
  // fails there.
  StoreChecked(static_cast<Int64>(R));
}

Currency TIntegerField::GetAsCurrency() const { return Currency::FromExtended(static_cast<long double>(GetAsLargeInt())); }
void TIntegerField::SetAsCurrency(Currency Value) { SetAsFloat(Value.ToDouble()); }
Variant TIntegerField::GetAsVariant() const {
  const TFieldData& D = Data();
  return Null(D) ? Variant() : Variant(AsInt(D));
}

// Null gives an empty text. A format, when set, is applied by FormatFloat to the integer converted
// to Extended; without one the plain decimal text is returned.
std::string TIntegerField::GetTextImpl(bool DisplayText) const {
  const TFieldData& D = Data();
  if (Null(D)) return std::string();
  const std::string& Fmt = ActiveFormat(DisplayText);
  return Fmt.empty() ? IntToStr(AsInt(D)) : FormatFloat(Fmt, static_cast<Extended>(AsInt(D)));
}

TLargeintField::TLargeintField(TComponent* AOwner) : TNumericField(AOwner, ftLargeint) {}

std::string TLargeintField::GetAsString() const {
  const TFieldData& D = Data();
  return Null(D) ? std::string() : IntToStr(AsInt(D));
}

void TLargeintField::SetAsString(const std::string& Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  SetAsLargeInt(StrToInt64(Value));
}

Integer TLargeintField::GetAsInteger() const { return Checked32(GetAsLargeInt()); }
// Widening cannot fail, so this only applies the user limits in SetAsLargeInt.
void TLargeintField::SetAsInteger(Integer Value) { SetAsLargeInt(Value); }
Int64 TLargeintField::GetAsLargeInt() const {
  const TFieldData& D = Data();
  return Null(D) ? 0 : AsInt(D);
}

// The full Int64 range is the class range, so only MinValue and MaxValue, when either is nonzero,
// can refuse a value.
void TLargeintField::SetAsLargeInt(Int64 Value) {
  if ((FMinValue != 0 || FMaxValue != 0) && (Value < FMinValue || Value > FMaxValue))
    RangeError(IntToStr(Value), IntToStr(FMinValue), IntToStr(FMaxValue));
  SetData(Value);
}

double TLargeintField::GetAsFloat() const { return static_cast<double>(GetAsLargeInt()); }

void TLargeintField::SetAsFloat(double Value) {
  // Same rounding and 9.2e18 bound as the integer field; the message names the whole Int64 range.
  double R = RoundEven(Value);
  if (!std::isfinite(R) || R < -9.2e18 || R > 9.2e18)
    RangeError(FloatToStr(Value), IntToStr(std::numeric_limits<Int64>::min()),
               IntToStr(std::numeric_limits<Int64>::max()));
  SetAsLargeInt(static_cast<Int64>(R));
}

Currency TLargeintField::GetAsCurrency() const { return Currency::FromExtended(static_cast<Extended>(GetAsLargeInt())); }
void TLargeintField::SetAsCurrency(Currency Value) { SetAsFloat(Value.ToDouble()); }
Variant TLargeintField::GetAsVariant() const {
  const TFieldData& D = Data();
  return Null(D) ? Variant() : Variant(AsInt(D));
}

std::string TLargeintField::GetTextImpl(bool DisplayText) const {
  const TFieldData& D = Data();
  if (Null(D)) return std::string();
  const std::string& Fmt = ActiveFormat(DisplayText);
  return Fmt.empty() ? IntToStr(AsInt(D)) : FormatFloat(Fmt, static_cast<Extended>(AsInt(D)));
}

// ---- floats

TFloatField::TFloatField(TComponent* AOwner) : TNumericField(AOwner, ftFloat) {}

// A currency field stores a double like a float field; the Currency flag only changes GetTextImpl
// to currency and fixed formatting.
TCurrencyField::TCurrencyField(TComponent* AOwner) : TFloatField(AOwner, ftCurrency) { SetCurrency(true); }

std::string TFloatField::GetAsString() const {
  const TFieldData& D = Data();
  return Null(D) ? std::string() : FloatToStr(AsDbl(D));
}

void TFloatField::SetAsString(const std::string& Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  SetAsFloat(DoubleOfText(Value, *this));
}

Integer TFloatField::GetAsInteger() const {
  // GetAsFloat refuses non-finite stored values, so R is always finite and the comparison below is
  // meaningful; for example, 2.5 reads 2 and 3.5 reads 4.
  double R = RoundEven(GetAsFloat());
  // The message shows the stored value, not the rounded one.
  if (R < INT32_MIN || R > INT32_MAX) RangeError(FloatToStr(GetAsFloat()), IntToStr(INT32_MIN), IntToStr(INT32_MAX));
  return static_cast<Integer>(R);
}
void TFloatField::SetAsInteger(Integer Value) { SetAsFloat(Value); }

Int64 TFloatField::GetAsLargeInt() const {
  // The same 9.2e18 bound as the setters, so the cast cannot overflow.
  double R = RoundEven(GetAsFloat());
  if (R < -9.2e18 || R > 9.2e18)
    RangeError(FloatToStr(GetAsFloat()), IntToStr(std::numeric_limits<Int64>::min()),
               IntToStr(std::numeric_limits<Int64>::max()));
  return static_cast<Int64>(R);
}
void TFloatField::SetAsLargeInt(Int64 Value) { SetAsFloat(static_cast<double>(Value)); }

// Null reads as 0.0, so a sum over a column treats missing values as zero.
double TFloatField::GetAsFloat() const {
  const TFieldData& D = Data();
  if (Null(D)) return 0.0;
  // The setters refuse these, but a database can hand one over (SQLite keeps
  // 1e400 as an infinity). Its text still shows what is stored; taking it as a
  // number would carry it into every sum made of it.
  const double V = AsDbl(D);
  if (!std::isfinite(V))
    throw EConvertError(FloatToStr(V) + " is not a finite value for field " + QuotedForMessage(GetDisplayName()));
  return V;
}

void TFloatField::SetAsFloat(double Value) {
  // NaN and infinities have no place in a stored record (SQLite would keep NaN as NULL).
  if (!std::isfinite(Value))
    throw EConvertError(FloatToStr(Value) + " is not a valid value for field " + QuotedForMessage(GetDisplayName()));
  // Limits apply only when MinValue or MaxValue is nonzero; with 0 and 100, storing 100.5 is
  // refused.
  if ((FMinValue != 0 || FMaxValue != 0) && (Value < FMinValue || Value > FMaxValue))
    RangeError(FloatToStr(Value), FloatToStr(FMinValue), FloatToStr(FMaxValue));
  SetData(Value);
}

Currency TFloatField::GetAsCurrency() const { return Currency::FromExtended(GetAsFloat()); }
void TFloatField::SetAsCurrency(Currency Value) { SetAsFloat(Value.ToDouble()); }
Variant TFloatField::GetAsVariant() const {
  const TFieldData& D = Data();
  return Null(D) ? Variant() : Variant(AsDbl(D));
}

// Text is chosen in this order: an explicit format, then the currency styles, then general format
// with FPrecision significant digits.
std::string TFloatField::GetTextImpl(bool DisplayText) const {
  const TFieldData& D = Data();
  if (Null(D)) return std::string();
  const double V = AsDbl(D);
  const std::string& Fmt = ActiveFormat(DisplayText);
  if (!Fmt.empty()) return FormatFloat(Fmt, V);
  // Display text uses the currency style and edit text a fixed number of decimals; both use
  // CurrencyDecimals from the format settings.
  if (FCurrency)
    return FloatToStrF(V, DisplayText ? TFloatFormat::ffCurrency : TFloatFormat::ffFixed, FPrecision,
                       FormatSettings.CurrencyDecimals);
  // ffGeneral with a precision of 15 shows 0.1 as "0.1", even though the double cannot hold it
  // exactly.
  return FloatToStrF(V, TFloatFormat::ffGeneral, FPrecision, 0);
}

// ---- BCD

TBCDField::TBCDField(TComponent* AOwner) : TNumericField(AOwner, ftBCD) {}

// The stored int64_t is the raw Currency count, so 12.5 is stored as 125000 and read back as
// "12.5".
std::string TBCDField::GetAsString() const {
  const TFieldData& D = Data();
  return Null(D) ? std::string() : CurrToStr(Currency::FromRaw(AsInt(D)));
}

void TBCDField::SetAsString(const std::string& Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  SetAsCurrency(StrToCurr(Value));
}

// Rounds through a double: 2.5 reads 2 and 2.50001 reads 3; the message shows the stored decimal
// text.
Integer TBCDField::GetAsInteger() const {
  double R = RoundEven(GetAsFloat());
  if (R < INT32_MIN || R > INT32_MAX) RangeError(GetAsString(), IntToStr(INT32_MIN), IntToStr(INT32_MAX));
  return static_cast<Integer>(R);
}
void TBCDField::SetAsInteger(Integer Value) { SetAsCurrency(Currency::FromInt(Value)); }
// Unlike GetAsInteger, no range check is made before the cast.
Int64 TBCDField::GetAsLargeInt() const { return static_cast<Int64>(RoundEven(GetAsFloat())); }
void TBCDField::SetAsLargeInt(Int64 Value) { SetAsCurrency(Currency::FromExtended(static_cast<Extended>(Value))); }
// Every non-Currency read goes through this double conversion, so it carries the double's
// rounding.
double TBCDField::GetAsFloat() const { return GetAsCurrency().ToDouble(); }

void TBCDField::SetAsFloat(double Value) {
  if (!std::isfinite(Value))
    throw EConvertError(FloatToStr(Value) + " is not a valid value for field " + QuotedForMessage(GetDisplayName()));
  // NaN and infinities are refused before Currency::FromExtended sees them; all other values go
  // through SetAsCurrency and its limits.
  SetAsCurrency(Currency::FromExtended(Value));
}

// Null reads as a default Currency, while GetAsVariant returns an empty Variant for the same null.
Currency TBCDField::GetAsCurrency() const {
  const TFieldData& D = Data();
  return Null(D) ? Currency() : Currency::FromRaw(AsInt(D));
}

void TBCDField::SetAsCurrency(Currency Value) {
  // The limits count as unset only when both raw values are 0, matching the integer and float
  // fields.
  if ((FMinValue.Raw != 0 || FMaxValue.Raw != 0) && (Value < FMinValue || Value > FMaxValue))
    RangeError(CurrToStr(Value), CurrToStr(FMinValue), CurrToStr(FMaxValue));
  // Stores the raw integer, not a double, so the value keeps exactly four decimals.
  SetData(Value.Raw);
}

Variant TBCDField::GetAsVariant() const {
  const TFieldData& D = Data();
  // A Variant carries the BCD value as a double, not as a Currency.
  return Null(D) ? Variant() : Variant(Currency::FromRaw(AsInt(D)).ToDouble());
}

std::string TBCDField::GetTextImpl(bool DisplayText) const {
  const TFieldData& D = Data();
  if (Null(D)) return std::string();
  // The stored raw value is rebuilt into a Currency, so no double rounding occurs unless a
  // FormatFloat format is set.
  const Currency C = Currency::FromRaw(AsInt(D));
  const std::string& Fmt = ActiveFormat(DisplayText);
  if (!Fmt.empty()) return FormatFloat(Fmt, C.ToExtended());
  if (FCurrency)
    return CurrToStrF(C, DisplayText ? TFloatFormat::ffCurrency : TFloatFormat::ffFixed,
                      FormatSettings.CurrencyDecimals);
  return CurrToStr(C);
}

// ---------------------------------------------------------------- Boolean

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner, ftBoolean) {}

// The whole text is kept for the property, and the two parts are kept for the accessors.
void TBooleanField::SetDisplayValues(const std::string& Value) {
  FDisplayValues = Value;
  // Splits at the first semicolon only: "Yes;No" gives "Yes" and "No", "a;b;c" gives "a" and
  // "b;c", and "On" gives "On" with an empty false text.
  size_t P = Value.find(';');
  FTrueText = Value.substr(0, P);
  FFalseText = P == std::string::npos ? std::string() : Value.substr(P + 1);
}

std::string TBooleanField::GetAsString() const {
  const TFieldData& D = Data();
  if (Null(D)) return std::string();
  // Any nonzero stored value reads as the true text, not only 1.
  return AsInt(D) ? FTrueText : FFalseText;
}

void TBooleanField::SetAsString(const std::string& Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  // A leading part of either text is enough ("t", "Fal").
  auto Matches = [&](const std::string& Text) {
    // Compares without regard to case the first Value.size() characters of Text; a value longer
    // than the text never matches, and an empty false text cannot match because empty input was
    // handled above.
    return Value.size() <= Text.size() && AnsiCompareText(Value, Text.substr(0, Value.size())) == 0;
  };
  // False is tried first, so with DisplayValues "On;Off" the input "O" stores false, although it
  // is also a prefix of "On".
  if (Matches(FFalseText)) {
    SetAsBoolean(false);
    return;
  }
  if (Matches(FTrueText)) {
    SetAsBoolean(true);
    return;
  }
  throw EConvertError(QuotedForMessage(Value) + " is not a valid boolean value for field " +
                      QuotedForMessage(GetDisplayName()));
}

// Null reads false, as does a stored 0.
bool TBooleanField::GetAsBoolean() const {
  const TFieldData& D = Data();
  return !Null(D) && AsInt(D) != 0;
}
// Stores 1 or 0 as int64_t, the form the other accessors and the record store expect for booleans.
void TBooleanField::SetAsBoolean(bool Value) { SetData(int64_t{Value ? 1 : 0}); }
Variant TBooleanField::GetAsVariant() const {
  const TFieldData& D = Data();
  return Null(D) ? Variant() : Variant(AsInt(D) != 0);
}
std::string TBooleanField::GetTextImpl(bool) const { return GetAsString(); }

// ---------------------------------------------------------------- dates and times

TDateTimeField::TDateTimeField(TComponent* AOwner) : TField(AOwner, ftDateTime) {}
TDateField::TDateField(TComponent* AOwner) : TDateTimeField(AOwner, ftDate) {}
TTimeField::TTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftTime) {}

// String access returns the edit text, so DisplayFormat never applies here, while the date, time
// or "c" format does.
std::string TDateTimeField::GetAsString() const { return GetTextImpl(false); }

void TDateTimeField::SetAsString(const std::string& Value) {
  if (Value.empty()) {
    Clear();
    return;
  }
  // The parser matches the field type, so a time field reads "13:45" with StrToTime and not as a
  // date.
  switch (GetDataType()) {
    case ftDate:
      SetAsDateTime(StrToDate(Value));
      break;
    case ftTime:
      SetAsDateTime(StrToTime(Value));
      break;
    default:
      SetAsDateTime(StrToDateTime(Value));
      break;
  }
}

// A TDateTime is a day count with the time as a fraction, so the float views pass it on unchanged
// and SetAsDateTime still truncates or rounds it.
double TDateTimeField::GetAsFloat() const { return GetAsDateTime(); }
void TDateTimeField::SetAsFloat(double Value) { SetAsDateTime(Value); }

// Null reads as 0.0, the same as a stored zero date.
TDateTime TDateTimeField::GetAsDateTime() const {
  const TFieldData& D = Data();
  return Null(D) ? 0.0 : AsDbl(D);
}

void TDateTimeField::SetAsDateTime(TDateTime Value) {
  if (!std::isfinite(Value))
    throw EConvertError(FloatToStr(Value) + " is not a valid value for field " + QuotedForMessage(GetDisplayName()));
  // Values are kept to the millisecond; a date field keeps the day, a time field the time of day.
  switch (GetDataType()) {
    case ftDate:
      // Truncation moves toward zero: 45000.75 keeps day 45000, and -1.25 keeps -1.
      Value = std::trunc(Value);
      break;
    case ftTime:
      // 86400000 is the number of milliseconds in a day: 1.75 keeps 0.75, which is 64800000 ms or
      // 18:00; the fabs makes -1.25 give 0.25.
      Value = std::round(std::fabs(Value - std::trunc(Value)) * 86400000.0) / 86400000.0;
      break;
    default:
      // Rounding to the millisecond keeps the day: for example, 45000.5000000001 stores 45000.5.
      Value = std::round(Value * 86400000.0) / 86400000.0;
      break;
  }
  SetData(Value);
}

Variant TDateTimeField::GetAsVariant() const {
  const TFieldData& D = Data();
  return Null(D) ? Variant() : Variant(AsDbl(D));
}

std::string TDateTimeField::GetTextImpl(bool DisplayText) const {
  const TFieldData& D = Data();
  if (Null(D)) return std::string();
  std::string Fmt;
  // DisplayFormat applies only to display text; otherwise a date uses ShortDateFormat, a time uses
  // LongTimeFormat, and a date and time uses "c".
  if (DisplayText && !FDisplayFormat.empty())
    Fmt = FDisplayFormat;
  else if (GetDataType() == ftDate)
    Fmt = FormatSettings.ShortDateFormat;
  else if (GetDataType() == ftTime)
    Fmt = FormatSettings.LongTimeFormat;
  else
    Fmt = "c";
  // The stored double is formatted directly, so no extra truncation is applied here; only values
  // written through SetAsDateTime have been trimmed.
  return FormatDateTime(Fmt, AsDbl(D));
}

}  // namespace vcl
