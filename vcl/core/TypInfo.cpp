/*
 * Keeps a registry of class descriptions keyed by upper-cased name, and reads and writes published
 * properties through those descriptions. Each TClassInfo fills its own property list on first use
 * by calling its Registrar. Lookups walk the Parent chain, so a derived class sees its ancestors'
 * properties and can override them by name, ignoring case. GetPropValue and SetPropValue find a
 * property and call its Getter or Setter, and the typed wrappers convert the TPropValue variant to
 * integers, floats, strings, objects or enumeration names. They throw EPropertyError on unknown
 * names, read-only properties or the wrong kind of value; Currency's conversion from floating
 * point also lives here.
 */
#include "vcl/core/TypInfo.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "vcl/core/Classes.h"
#include "vcl/core/SysUtils.h"

namespace vcl {

namespace {
// A function-local static is constructed on first use, so registrations made during static
// initialization find it. Only pointers are stored, so each registered TClassInfo must outlive its
// entry.
std::map<std::string, const TClassInfo*>& Registry() {
  static std::map<std::string, const TClassInfo*> R;
  return R;
}
std::string Upper(const std::string& S) { return UpperCase(S); }
}  // namespace

// Scales to ten-thousandths first, then rejects NaN, infinities and magnitudes reaching the 64-bit
// limit before llroundl runs. For example, 1.23456 scales to 12345.6 and rounds to Raw 12346.
Currency Currency::FromExtended(long double V) {
  long double Scaled = V * Scale;
  if (!std::isfinite(Scaled) || std::fabs(Scaled) >= 9.2233720368547758e18L)
    throw EConvertError("Currency value out of range");
  return Currency{std::llroundl(Scaled)};
}

bool TPropInfo::IsDefault(const TObject* Obj) const {
  // A property with no default or no getter never counts as default.
  if (!Default || !Getter) return false;
  return Getter(Obj) == *Default;
}

bool TClassInfo::InheritsFrom(const TClassInfo& Other) const {
  // Starts at this class, so a class inherits from itself.
  for (const TClassInfo* C = this; C; C = C->Parent)
    if (C == &Other) return true;
  return false;
}

const std::vector<TPropInfo>& TClassInfo::OwnProperties() const {
  // Built is set before Registrar runs, so a Registrar that reads OwnProperties gets the partial
  // list instead of recursing.
  if (!Built) {
    Built = true;
    if (Registrar) Registrar(const_cast<TClassInfo&>(*this));
  }
  return Own;
}

TPropInfo& TClassInfo::AddProperty(TPropInfo Info) {
  // Names are compared ignoring case. The returned reference points into Own and lasts only until
  // a later push_back reallocates.
  assert(std::none_of(Own.begin(), Own.end(), [&](const TPropInfo& P) { return SameText(P.Name, Info.Name); }) &&
         "property registered twice in one class");
  Own.push_back(std::move(Info));
  return Own.back();
}

std::vector<const TPropInfo*> TClassInfo::Properties() const {
  // Starts from the parent's complete list so that ancestor order is kept. An own property with a
  // matching name takes over that slot, and new names are appended. Parent [Left, Top] with own
  // [top, Width] gives [Left, top, Width].
  std::vector<const TPropInfo*> Result = Parent ? Parent->Properties() : std::vector<const TPropInfo*>{};
  for (const TPropInfo& P : OwnProperties()) {
    bool Replaced = false;
    for (auto& R : Result)
      if (SameText(R->Name, P.Name)) {
        R = &P;
        Replaced = true;
        break;
      }
    if (!Replaced) Result.push_back(&P);
  }
  return Result;
}

const TPropInfo* TClassInfo::FindProperty(const std::string& PropName) const {
  // Own properties are searched before each ancestor's, so the most derived declaration wins, as
  // in Properties.
  for (const TClassInfo* C = this; C; C = C->Parent)
    for (const TPropInfo& P : C->OwnProperties())
      if (SameText(P.Name, PropName)) return &P;
  return nullptr;
}

// A second class with the same name, in any case, replaces the first.
void RegisterClass(const TClassInfo& Info) { Registry()[Upper(Info.Name)] = &Info; }

void RegisterClasses(std::initializer_list<const TClassInfo*> Infos) {
  for (const TClassInfo* Info : Infos) RegisterClass(*Info);
}

const TClassInfo* FindClass(const std::string& Name) {
  auto It = Registry().find(Upper(Name));
  return It == Registry().end() ? nullptr : It->second;
}

// Classes come back in the map's order of upper-cased names, not in registration order.
std::vector<const TClassInfo*> RegisteredClasses() {
  std::vector<const TClassInfo*> R;
  for (auto& [K, V] : Registry()) R.push_back(V);
  return R;
}

TClassInfo& TObject::StaticClassInfo() {
  // The root has no parent and no registrar, so it contributes no properties.
  static TClassInfo Info("TObject", nullptr, nullptr);
  return Info;
}

namespace detail {
void ThrowPropKind(const std::string& Expected) { throw EPropertyError("Invalid property value: " + Expected + " expected"); }

int64_t PropToInt(const TPropValue& V) {
  // Floats are truncated toward zero, so 2.9 gives 2 and -2.9 gives -2; any other alternative
  // throws.
  if (auto I = std::get_if<int64_t>(&V)) return *I;
  if (auto B = std::get_if<bool>(&V)) return *B ? 1 : 0;
  if (auto F = std::get_if<long double>(&V)) return static_cast<int64_t>(*F);
  ThrowPropKind("ordinal");
}

long double PropToFloat(const TPropValue& V) {
  // Integers widen; bools and strings are refused.
  if (auto F = std::get_if<long double>(&V)) return *F;
  if (auto I = std::get_if<int64_t>(&V)) return static_cast<long double>(*I);
  ThrowPropKind("float");
}
}  // namespace detail

const TPropInfo* GetPropInfo(const TObject* Obj, const std::string& Name) {
  // A null object gives null here; NeedProp turns that into "Unknown property".
  if (!Obj) return nullptr;
  return Obj->ClassInfo()->FindProperty(Name);
}

static const TPropInfo& NeedProp(const TObject* Obj, const std::string& Name) {
  const TPropInfo* P = GetPropInfo(Obj, Name);
  if (!P) throw EPropertyError("Unknown property: '" + Name + "'");
  return *P;
}

TPropValue GetPropValue(const TObject* Obj, const std::string& Name) { return NeedProp(Obj, Name).Getter(Obj); }

void SetPropValue(TObject* Obj, const std::string& Name, const TPropValue& Value) {
  const TPropInfo& P = NeedProp(Obj, Name);
  // The read-only check runs before the setter, so a refused write leaves the object untouched.
  if (P.IsReadOnly()) throw EPropertyError("Property " + P.Name + " is read-only");
  P.Setter(Obj, Value);
}

int64_t GetOrdProp(const TObject* Obj, const std::string& Name) { return detail::PropToInt(GetPropValue(Obj, Name)); }
void SetOrdProp(TObject* Obj, const std::string& Name, int64_t Value) {
  const TPropInfo& P = NeedProp(Obj, Name);
  // Boolean properties receive a bool, so any nonzero value becomes true.
  if (P.Kind == TTypeKind::tkBoolean) SetPropValue(Obj, Name, Value != 0);
  else SetPropValue(Obj, Name, Value);
}
std::string GetStrProp(const TObject* Obj, const std::string& Name) {
  TPropValue V = GetPropValue(Obj, Name);
  if (auto S = std::get_if<std::string>(&V)) return *S;
  detail::ThrowPropKind("string");
}
void SetStrProp(TObject* Obj, const std::string& Name, const std::string& Value) { SetPropValue(Obj, Name, Value); }
long double GetFloatProp(const TObject* Obj, const std::string& Name) {
  return detail::PropToFloat(GetPropValue(Obj, Name));
}
void SetFloatProp(TObject* Obj, const std::string& Name, long double Value) { SetPropValue(Obj, Name, Value); }
TObject* GetObjectProp(const TObject* Obj, const std::string& Name) {
  TPropValue V = GetPropValue(Obj, Name);
  if (auto O = std::get_if<TObject*>(&V)) return *O;
  // Unlike GetStrProp, a value that holds no object pointer gives null instead of throwing.
  return nullptr;
}
void SetObjectProp(TObject* Obj, const std::string& Name, TObject* Value) { SetPropValue(Obj, Name, Value); }

std::string GetEnumName(const TPropInfo& Info, int64_t Ordinal) {
  // Out-of-range ordinals come back as decimal text, so 5 with three names gives "5".
  if (Ordinal < 0 || Ordinal >= static_cast<int64_t>(Info.EnumNames.size())) return IntToStr(Ordinal);
  return Info.EnumNames[static_cast<size_t>(Ordinal)];
}

int64_t GetEnumValue(const TPropInfo& Info, const std::string& Name) {
  for (size_t I = 0; I < Info.EnumNames.size(); ++I)
    if (SameText(Info.EnumNames[I], Name)) return static_cast<int64_t>(I);
  // -1 means no name matched, ignoring case; SetEnumProp throws on it.
  return -1;
}

std::string GetEnumProp(const TObject* Obj, const std::string& Name) {
  const TPropInfo& P = NeedProp(Obj, Name);
  return GetEnumName(P, detail::PropToInt(P.Getter(Obj)));
}

void SetEnumProp(TObject* Obj, const std::string& Name, const std::string& Value) {
  const TPropInfo& P = NeedProp(Obj, Name);
  int64_t V = GetEnumValue(P, Value);
  if (V < 0) throw EPropertyError("Invalid property value: '" + Value + "'");
  // Storing through SetPropValue keeps the read-only check.
  SetPropValue(Obj, Name, V);
}

std::string PropValueToString(const TPropInfo& Info, const TPropValue& Value) {
  switch (Info.Kind) {
    case TTypeKind::tkBoolean:
    case TTypeKind::tkMethod:
      return detail::PropToInt(Value) ? "True" : "False";
    case TTypeKind::tkEnumeration:
      return GetEnumName(Info, detail::PropToInt(Value));
    case TTypeKind::tkSet: {
      uint64_t Mask = static_cast<uint64_t>(detail::PropToInt(Value));
      std::string S = "[";
      // Each set bit below both the name count and 64 adds its name, with commas once S holds more
      // than "[". Mask 5 with names A, B, C gives [A,C].
      for (size_t I = 0; I < Info.EnumNames.size() && I < 64; ++I)
        if (Mask & (uint64_t{1} << I)) {
          if (S.size() > 1) S += ",";
          S += Info.EnumNames[I];
        }
      return S + "]";
    }
    case TTypeKind::tkInteger:
      return IntToStr(detail::PropToInt(Value));
    case TTypeKind::tkFloat:
      return FloatToStr(detail::PropToFloat(Value));
    case TTypeKind::tkString:
      if (auto S = std::get_if<std::string>(&Value)) return *S;
      return "";
    case TTypeKind::tkClass: {
      auto O = std::get_if<TObject*>(&Value);
      // A null value prints nil, a component prints its name, and any other object prints its
      // class name in parentheses.
      if (!O || !*O) return "nil";
      if (auto C = dynamic_cast<TComponent*>(*O)) return C->GetName();
      return std::string("(").append((*O)->ClassName()).append(")");
    }
  }
  // Reached only for a Kind outside the listed cases.
  return "";
}

}  // namespace vcl
