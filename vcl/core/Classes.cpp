/*
 * Implements component ownership with free notifications, the generic string-list operations, and
 * a vector-backed string list. A component owns the components inserted into it. On destruction it
 * first tells its free-notification partners, then removes and deletes what it owns, back to
 * front, and finally leaves its owner. TStrings builds Add, Move, name=value access and the text
 * and comma-text forms on the virtual Get, Put, Insert and Delete. TStringList stores strings with
 * objects, binary-searches them while sorted, and fires OnChanging and OnChange only when no
 * update is open.
 */
#include "vcl/core/Classes.h"

#include <algorithm>
#include <cctype>

namespace vcl {

// ---- registration ----
VCL_REGISTER_CLASS(TPersistent, TObject) {}
VCL_REGISTER_CLASS(TComponent, TPersistent) {
  b.Property("Name", &TComponent::GetName, &TComponent::SetName).Stored(false);
  b.Property("Tag", &TComponent::GetTag, &TComponent::SetTag).Default(0);
}
VCL_REGISTER_CLASS(TStrings, TPersistent) {}
VCL_REGISTER_CLASS(TBasicAction, TComponent) {
  b.Event("OnExecute", &TBasicAction::GetOnExecute, &TBasicAction::SetOnExecute);
  b.Event("OnUpdate", &TBasicAction::GetOnUpdate, &TBasicAction::SetOnUpdate);
}
VCL_REGISTER_CLASS(TStringList, TStrings) {}

// ---- TPersistent ----
void TPersistent::Assign(const TPersistent* Source) {
  // The source decides how to copy itself into this object, through its AssignTo.
  if (Source) {
    Source->AssignTo(this);
    return;
  }
  throw EConvertError("Cannot assign a nil to a " + ClassName());
}

// Any pairing that no override of Assign or AssignTo handles ends here with EConvertError.
void TPersistent::AssignTo(TPersistent* Dest) const {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + Dest->ClassName());
}

// ---- TComponent ----
TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

// Partners are told first, while this object is whole. Owned components are deleted next, and the
// owner's removal comes last, so its opRemove reaches the siblings.
TComponent::~TComponent() {
  Destroying();
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Destroying() {
  // Repeated calls do nothing, so each partner hears opRemove only once.
  if (FNotifiedRemoval) return;
  FNotifiedRemoval = true;
  FComponentState.Include(csDestroying);
  // Takes partners last-linked first. The link is cut on both sides before the partner's
  // Notification runs, so a partner reacting to it finds no link back.
  while (!FFreeNotifies.empty()) {
    TComponent* C = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    auto& Theirs = C->FFreeNotifies;
    Theirs.erase(std::remove(Theirs.begin(), Theirs.end(), this), Theirs.end());
    C->Notification(this, TOperation::opRemove);
  }
}

TComponent* TComponent::GetComponent(int Index) const {
  if (Index < 0 || Index >= GetComponentCount())
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return FComponents[static_cast<size_t>(Index)];
}

int TComponent::GetComponentIndex() const {
  if (!FOwner) return -1;
  auto& L = FOwner->FComponents;
  auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : static_cast<int>(It - L.begin());
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  // An empty name never matches, so unnamed components cannot be found.
  if (AName.empty()) return nullptr;
  for (TComponent* C : FComponents)
    if (SameText(C->FName, AName)) return C;
  return nullptr;
}

// Requires a letter or underscore first, then only letters, digits or underscores: "_a1" passes,
// "1a" fails.
static bool IsValidIdent(const std::string& S) {
  if (S.empty()) return false;
  if (!(std::isalpha(static_cast<unsigned char>(S[0])) || S[0] == '_')) return false;
  return std::all_of(S.begin(), S.end(), [](char C) { return std::isalnum(static_cast<unsigned char>(C)) || C == '_'; });
}

// An empty name is always allowed. Sibling names are compared ignoring case, and this component
// itself is skipped, so renaming "btn" to "Btn" passes.
void TComponent::ValidateRename(const std::string& NewName) const {
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  if (FOwner && !NewName.empty()) {
    TComponent* Other = FOwner->FindComponent(NewName);
    if (Other && Other != this) throw EComponentError("A component named " + NewName + " already exists");
  }
}

void TComponent::SetName(const std::string& NewName) {
  if (FName == NewName) return;
  ValidateRename(NewName);
  FName = NewName;
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value) FComponentState.Include(csDesigning);
  else FComponentState.Exclude(csDesigning);
  if (SetChildren)
    for (TComponent* C : FComponents) C->SetDesigning(Value, true);
}

void TComponent::SetLoading(bool Value) {
  if (Value) FComponentState.Include(csLoading);
  else FComponentState.Exclude(csLoading);
}

// Order: detach from any old owner, check the name against the new owner's components, append,
// take on the design state, then send opInsert through the owner's tree.
void TComponent::InsertComponent(TComponent* AComponent) {
  assert(AComponent && "InsertComponent needs a component");
  if (AComponent->FOwner == this) return;
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  AComponent->ValidateRenameFor(this);
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, TOperation::opInsert);
}

// An unnamed component never conflicts.
void TComponent::ValidateRenameFor(const TComponent* NewOwner) const {
  if (FName.empty()) return;
  if (NewOwner->FindComponent(FName))
    throw EComponentError("A component named " + FName + " already exists");
}

// Searches a second time because Notification handlers may have changed the list meanwhile.
void TComponent::RemoveComponent(TComponent* AComponent) {
  auto It = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (It == FComponents.end()) return;
  Notification(AComponent, TOperation::opRemove);
  It = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (It != FComponents.end()) FComponents.erase(It);
  AComponent->FOwner = nullptr;
}

// Each child is removed before it is deleted. Its removal notifications therefore run while it
// still exists, and its destructor finds no owner to leave again.
void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* C = FComponents.back();
    RemoveComponent(C);
    delete C;
  }
}

// Links the two components both ways, each at most once. A null component or this component itself
// is ignored.
void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
    FFreeNotifies.push_back(AComponent);
  auto& Theirs = AComponent->FFreeNotifies;
  if (std::find(Theirs.begin(), Theirs.end(), this) == Theirs.end()) Theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent), FFreeNotifies.end());
  auto& Theirs = AComponent->FFreeNotifies;
  Theirs.erase(std::remove(Theirs.begin(), Theirs.end(), this), Theirs.end());
}

// Only the root writes children, and only those with no parent, which leaves parented controls to
// their parents.
void TComponent::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const {
  // A plain component writes the components it owns that have no parent of their own.
  if (Root != this) return;
  for (TComponent* C : FComponents)
    if (!C->HasParent()) Proc(C);
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

// Removing a component cuts any free-notification link to it. The notice is then forwarded over a
// copy of the owned list, because handlers may change it, and never back to the component
// concerned.
void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == TOperation::opRemove) {
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent), FFreeNotifies.end());
  }
  // The owner passes every insertion and removal on to what it owns.
  std::vector<TComponent*> Snapshot = FComponents;
  for (TComponent* C : Snapshot)
    if (C != AComponent) C->Notification(AComponent, Operation);
}

// ---- TBasicAction ----
bool TBasicAction::Execute() {
  // The answer tells whether a handler was assigned and ran.
  if (!FOnExecute) return false;
  FOnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!FOnUpdate) return false;
  FOnUpdate(this);
  return true;
}

// ---- TStrings ----
int TStrings::Add(const std::string& S) {
  int Index = Count();
  Insert(Index, S);
  return Index;
}

// Uses the index Add returned, so in a sorted list the object lands on the item where the string
// was filed.
int TStrings::AddObject(const std::string& S, TObject* AObject) {
  int Index = Add(S);
  PutObject(Index, AObject);
  return Index;
}

void TStrings::AddStrings(const TStrings& Other) {
  BeginUpdate();
  for (int I = 0; I < Other.Count(); ++I) AddObject(Other.Get(I), Other.GetObject(I));
  EndUpdate();
}

// A linear search that ignores case and answers the first match.
int TStrings::IndexOf(const std::string& S) const {
  for (int I = 0; I < Count(); ++I)
    if (AnsiCompareText(Get(I), S) == 0) return I;
  return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const {
  for (int I = 0; I < Count(); ++I)
    if (GetObject(I) == AObject) return I;
  return -1;
}

// Lines hold "Name=Value". Only the part before the first '=' is compared, ignoring case, and
// lines without '=' are skipped: "Width=10" matches "width".
int TStrings::IndexOfName(const std::string& Name) const {
  for (int I = 0; I < Count(); ++I) {
    std::string S = Get(I);
    auto P = S.find('=');
    if (P != std::string::npos && AnsiCompareText(S.substr(0, P), Name) == 0) return I;
  }
  return -1;
}

// Answers empty both for a missing name and for an empty value.
std::string TStrings::Values(const std::string& Name) const {
  int I = IndexOfName(Name);
  if (I < 0) return "";
  std::string S = Get(I);
  return S.substr(S.find('=') + 1);
}

// An empty value deletes the line. Otherwise the line is replaced in place, or appended when the
// name is missing.
void TStrings::SetValue(const std::string& Name, const std::string& Value) {
  int I = IndexOfName(Name);
  if (Value.empty()) {
    if (I >= 0) Delete(I);
    return;
  }
  if (I < 0) Add(Name + "=" + Value);
  else Put(I, Name + "=" + Value);
}

// NewIndex applies to the list after the deletion, and the object goes along: ["a","b","c"] with
// Move(0,2) becomes ["b","c","a"].
void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  BeginUpdate();
  std::string S = Get(CurIndex);
  TObject* O = GetObject(CurIndex);
  Delete(CurIndex);
  Insert(NewIndex, S);
  PutObject(NewIndex, O);
  EndUpdate();
}

void TStrings::Exchange(int Index1, int Index2) {
  BeginUpdate();
  std::string S1 = Get(Index1), S2 = Get(Index2);
  TObject *O1 = GetObject(Index1), *O2 = GetObject(Index2);
  Put(Index1, S2);
  PutObject(Index1, O2);
  Put(Index2, S1);
  PutObject(Index2, O1);
  EndUpdate();
}

// Every line, the last included, is followed by LineBreak; an empty list gives "".
std::string TStrings::GetText() const {
  std::string R;
  for (int I = 0; I < Count(); ++I) R += Get(I) + LineBreak;
  return R;
}

// Breaks at CR, LF or CRLF, and a final break adds no empty line: "a\r\n\nb" gives "a", "" and
// "b", while "a\n" gives just "a".
void TStrings::SetText(const std::string& Value) {
  BeginUpdate();
  Clear();
  size_t Start = 0;
  while (Start < Value.size()) {
    size_t End = Value.find_first_of("\r\n", Start);
    if (End == std::string::npos) {
      Add(Value.substr(Start));
      break;
    }
    Add(Value.substr(Start, End - Start));
    if (Value[End] == '\r' && End + 1 < Value.size() && Value[End + 1] == '\n') ++End;
    Start = End + 1;
  }
  EndUpdate();
}

// An item is quoted when it is empty or holds a space, comma or quote, with inner quotes doubled:
// a, b c and x"y give a,"b c","x""y".
std::string TStrings::GetCommaText() const {
  std::string R;
  for (int I = 0; I < Count(); ++I) {
    if (I) R += ",";
    std::string S = Get(I);
    bool Quote = S.empty() || S.find_first_of(" ,\"") != std::string::npos;
    if (!Quote) {
      R += S;
      continue;
    }
    R += '"';
    for (char C : S) R += (C == '"') ? std::string("\"\"") : std::string(1, C);
    R += '"';
  }
  return R;
}

// Unquoted items end at a comma or a space, and spaces around separators are skipped: a b,"c,d"
// gives "a", "b" and "c,d".
void TStrings::SetCommaText(const std::string& Value) {
  BeginUpdate();
  Clear();
  size_t I = 0, N = Value.size();
  while (I < N) {
    while (I < N && Value[I] == ' ') ++I;
    if (I >= N) break;
    std::string Item;
    if (Value[I] == '"') {
      ++I;
      while (I < N) {
        if (Value[I] == '"') {
          if (I + 1 < N && Value[I + 1] == '"') {
            Item += '"';
            I += 2;
            continue;
          }
          ++I;
          break;
        }
        Item += Value[I++];
      }
    } else {
      while (I < N && Value[I] != ',' && Value[I] != ' ') Item += Value[I++];
    }
    Add(Item);
    while (I < N && Value[I] == ' ') ++I;
    if (I < N && Value[I] == ',') ++I;
  }
  EndUpdate();
}

std::vector<std::string> TStrings::ToVector() const {
  std::vector<std::string> R;
  R.reserve(static_cast<size_t>(Count()));
  for (int I = 0; I < Count(); ++I) R.push_back(Get(I));
  return R;
}

// Calls nest. Only the outermost Begin and End reach SetUpdateState, and an unmatched EndUpdate is
// ignored.
void TStrings::BeginUpdate() {
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

// Copies LineBreak and every string with its object inside one update; assigning the list to
// itself changes nothing.
void TStrings::Assign(const TPersistent* Source) {
  if (auto S = dynamic_cast<const TStrings*>(Source)) {
    if (S == this) return;
    BeginUpdate();
    Clear();
    LineBreak = S->LineBreak;
    AddStrings(*S);
    EndUpdate();
    return;
  }
  TPersistent::Assign(Source);
}

// Compares the strings with case and ignores the objects.
bool TStrings::Equals(const TStrings& Other) const {
  if (Count() != Other.Count()) return false;
  for (int I = 0; I < Count(); ++I)
    if (Get(I) != Other.Get(I)) return false;
  return true;
}

// ---- TStringList ----
TStringList::TStringList(std::initializer_list<std::string> Items) {
  for (auto& S : Items) Add(S);
}

TStringList::TStringList(const TStringList& Other) : TStrings() { *this = Other; }

// Copies the items and the sort, case and duplicate settings. This list's own event handlers stay
// as they were.
TStringList& TStringList::operator=(const TStringList& Other) {
  if (this == &Other) return *this;
  Changing();
  FItems = Other.FItems;
  FSorted = Other.FSorted;
  FCaseSensitive = Other.FCaseSensitive;
  FDuplicates = Other.FDuplicates;
  LineBreak = Other.LineBreak;
  Changed();
  return *this;
}

void TStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) throw EStringListError("List index out of bounds (" + IntToStr(Index) + ")");
}

std::string TStringList::Get(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)].S;
}

// Setting a string in a sorted list is refused, since the new string could break the order.
void TStringList::Put(int Index, const std::string& S) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(Index);
  Changing();
  FItems[static_cast<size_t>(Index)].S = S;
  Changed();
}

TObject* TStringList::GetObject(int Index) const {
  CheckIndex(Index);
  return FItems[static_cast<size_t>(Index)].Obj;
}

void TStringList::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  FItems[static_cast<size_t>(Index)].Obj = AObject;
  Changed();
}

// Index may equal Count, which appends.
void TStringList::Insert(int Index, const std::string& S) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  if (Index < 0 || Index > Count()) throw EStringListError("List index out of bounds (" + IntToStr(Index) + ")");
  Changing();
  FItems.insert(FItems.begin() + Index, Item{S, nullptr});
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  Changing();
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  if (FItems.empty()) return;
  Changing();
  FItems.clear();
  Changed();
}

int TStringList::AddObject(const std::string& S, TObject* AObject) {
  int Index = 0;
  // With dupIgnore an existing string answers its index before any object is attached, so that
  // item's object is left as it was.
  if (FSorted && FDuplicates == TDuplicates::dupIgnore && Find(S, Index)) return Index;
  return TStrings::AddObject(S, AObject);
}

// Find gives the insertion point that keeps the order: in ["a","b","d"], "c" goes to index 2. Only
// dupAccept lets an equal string in, placed before the equal ones.
int TStringList::Add(const std::string& S) {
  if (!FSorted) return TStrings::Add(S);
  int Index = 0;
  if (Find(S, Index)) {
    if (FDuplicates == TDuplicates::dupIgnore) return Index;
    if (FDuplicates == TDuplicates::dupError) throw EStringListError("String list does not allow duplicates");
  }
  Changing();
  FItems.insert(FItems.begin() + Index, Item{S, nullptr});
  Changed();
  return Index;
}

int TStringList::CompareStrings(const std::string& A, const std::string& B) const {
  return FCaseSensitive ? AnsiCompareStr(A, B) : AnsiCompareText(A, B);
}

// Follows this list's case rule, whereas the base IndexOf always ignores case.
int TStringList::IndexOf(const std::string& S) const {
  if (!FSorted) {
    for (int I = 0; I < Count(); ++I)
      if (CompareStrings(FItems[static_cast<size_t>(I)].S, S) == 0) return I;
    return -1;
  }
  int Index = 0;
  return Find(S, Index) ? Index : -1;
}

// The list must be ordered by CompareStrings. Index answers where S is, or where it would go: L
// ends on the first item not below S. Except under dupAccept, the search stops on the first equal
// item it probes.
bool TStringList::Find(const std::string& S, int& Index) const {
  int L = 0, H = Count() - 1;
  bool Found = false;
  while (L <= H) {
    int I = (L + H) / 2;
    int C = CompareStrings(FItems[static_cast<size_t>(I)].S, S);
    if (C < 0) {
      L = I + 1;
    } else {
      H = I - 1;
      if (C == 0) {
        Found = true;
        if (FDuplicates != TDuplicates::dupAccept) L = I;
      }
    }
  }
  Index = L;
  return Found;
}

// A stable sort: equal strings keep their relative order, and objects move with their strings.
void TStringList::Sort() {
  Changing();
  std::stable_sort(FItems.begin(), FItems.end(),
                   [this](const Item& A, const Item& B) { return CompareStrings(A.S, B.S) < 0; });
  Changed();
}

// The comparer gets indexes into the list as it stood before sorting, and Changing fires only
// after all comparisons. The sorted flag is left unchanged.
void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& Compare) {
  // Sort an index permutation so the comparer sees the list as it stands.
  std::vector<int> Order(FItems.size());
  for (size_t I = 0; I < Order.size(); ++I) Order[I] = static_cast<int>(I);
  std::stable_sort(Order.begin(), Order.end(), [&](int A, int B) { return Compare(*this, A, B) < 0; });
  std::vector<Item> Sorted;
  Sorted.reserve(FItems.size());
  for (int I : Order) Sorted.push_back(FItems[static_cast<size_t>(I)]);
  Changing();
  FItems = std::move(Sorted);
  Changed();
}

// Turning sorting on orders the items first; turning it off keeps the current order.
void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  if (Value) Sort();
  FSorted = Value;
}

// A sorted list is re-sorted under the new case rule.
void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  if (FSorted) Sort();
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating) Changing();
  else Changed();
}

// OnChange is held back while an update is open; the outermost EndUpdate fires it once.
void TStringList::Changed() {
  if (FUpdateCount == 0 && FOnChange) FOnChange(this);
}

void TStringList::Changing() {
  if (FUpdateCount == 0 && FOnChanging) FOnChanging(this);
}

}  // namespace vcl
