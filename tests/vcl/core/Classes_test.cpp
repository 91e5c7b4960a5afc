/*
 * Tests component ownership, free notifications, component naming, registered property info and
 * sorted string lists. TRefHolder subscribes to its target through FreeNotification and clears its
 * pointer in Notification when that target is removed, while TWatcher only records each removal it
 * hears of. The VCL_REGISTER_CLASS block gives TRefHolder its Target and Count properties, which
 * the property-info test then looks up by name. Several ownership tests assert nothing after the
 * final delete and rely on AddressSanitizer to catch a leak or a call into a freed object.
 */
#include "vcl/core/Classes.h"

#include <gtest/gtest.h>

namespace {

// A component that keeps a reference to another and drops it on removal.
class TRefHolder : public vcl::TComponent {
public:
  VCL_CLASS(TRefHolder)
  using TComponent::TComponent;
  vcl::TComponent* GetTarget() const { return FTarget; }
  // Subscribing the new target makes its deletion reach Notification below, which is how the
  // pointer gets cleared.
  void SetTarget(vcl::TComponent* Value) {
    FTarget = Value;
    if (Value) Value->FreeNotification(this);
  }
  int GetCount() const { return FCount; }
  void SetCount(int Value) { FCount = Value; }
  // The base handler runs first, and then FTarget is cleared only when the removed component is
  // the current target, so removals of other components leave it untouched.
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == vcl::TOperation::opRemove && AComponent == FTarget) FTarget = nullptr;
  }

private:
  vcl::TComponent* FTarget = nullptr;
  // Starting at 3 matches the Default(3) registered for Count, so a fresh holder reports its Count
  // as default.
  int FCount = 3;
};

// Records every removal it hears of.
class TWatcher : public vcl::TComponent {
public:
  using TComponent::TComponent;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    // The stored pointers may refer to deleted components, so tests compare them only as
    // addresses.
    if (Operation == vcl::TOperation::opRemove) Removed.push_back(AComponent);
  }
  std::vector<vcl::TComponent*> Removed;
};

}  // namespace

// Target is registered before Count, which is why the property test finds it at index 2, after the
// inherited Name and Tag.
VCL_REGISTER_CLASS(TRefHolder, vcl::TComponent) {
  b.Property("Target", &TRefHolder::GetTarget, &TRefHolder::SetTarget);
  b.Property("Count", &TRefHolder::GetCount, &TRefHolder::SetCount).Default(3);
}

TEST(ComponentOwnership, OwnerDeletesWhatItOwns) {
  auto* Owner = new vcl::TComponent(nullptr);
  auto* A = new TRefHolder(Owner);
  A->SetName("A");
  EXPECT_EQ(Owner->GetComponentCount(), 1);
  // "a" finds the component named "A", so name lookup ignores case.
  EXPECT_EQ(Owner->FindComponent("a"), A);
  delete Owner;  // ASan reports a leak if A survives
}

TEST(ComponentOwnership, DeletingAReferencedComponentClearsTheReference) {
  TRefHolder Holder(nullptr);
  auto* Target = new vcl::TComponent(nullptr);
  Holder.SetTarget(Target);
  delete Target;
  EXPECT_EQ(Holder.GetTarget(), nullptr);
}

TEST(ComponentOwnership, SiblingsOfOneOwnerDropReferencesWhenOwnerDies) {
  auto* Owner = new vcl::TComponent(nullptr);
  auto* Target = new vcl::TComponent(Owner);
  auto* Holder = new TRefHolder(Owner);
  Holder->SetTarget(Target);
  // Target and Holder share one owner, and Holder is subscribed to Target, so deleting the owner
  // must destroy one while the other still holds a notification link.
  delete Owner;  // order of destruction must leave no dangling access (ASan)
}

TEST(ComponentOwnership, RemovalIsAnnouncedToTheOwnersOtherComponents) {
  // A data source deleted before the controls of its form: they hear of it without subscribing.
  vcl::TComponent Owner(nullptr);
  // The watcher never calls FreeNotification, so any removal notice it gets comes through the
  // shared owner.
  auto* Watcher = new TWatcher(&Owner);
  auto* Target = new vcl::TComponent(&Owner);
  delete Target;
  ASSERT_EQ(Watcher->Removed.size(), 1u);
  EXPECT_EQ(Watcher->Removed[0], Target);
  // Only the watcher remains, because deleting Target also took it out of Owner's list.
  EXPECT_EQ(Owner.GetComponentCount(), 1);
}

TEST(ComponentOwnership, RemoveFreeNotificationEndsTheSubscription) {
  TWatcher Watcher(nullptr);
  auto* Target = new vcl::TComponent(nullptr);
  Target->FreeNotification(&Watcher);
  Target->RemoveFreeNotification(&Watcher);
  delete Target;
  EXPECT_TRUE(Watcher.Removed.empty());
}

TEST(ComponentOwnership, ASubscriberThatDiesFirstIsNotCalledLater) {
  auto* Watcher = new TWatcher(nullptr);
  vcl::TComponent Target(nullptr);
  Target.FreeNotification(Watcher);
  // The subscriber is deleted first, and Target's destructor then runs at scope end.
  delete Watcher;  // must unsubscribe itself, or Target's destructor calls a dead object (ASan)
}

TEST(ComponentNames, DuplicateAndInvalidNamesAreRefused) {
  vcl::TComponent Owner(nullptr);
  auto* A = new vcl::TComponent(&Owner);
  auto* B = new vcl::TComponent(&Owner);
  A->SetName("Edit1");
  // "EDIT1" differs from "Edit1" only in case and is refused as a duplicate, and "1x" is refused
  // because it starts with a digit.
  EXPECT_THROW(B->SetName("EDIT1"), vcl::EComponentError);
  EXPECT_THROW(B->SetName("1x"), vcl::EComponentError);
}

TEST(PropertyInfo, LookUpByNameIsCaseInsensitiveAndInheritedFirst) {
  TRefHolder H(nullptr);
  auto Props = H.ClassInfo()->Properties();
  // At least four are expected: the inherited Name and Tag plus Target and Count.
  ASSERT_GE(Props.size(), 4u);
  EXPECT_EQ(Props[0]->Name, "Name");
  EXPECT_EQ(Props[1]->Name, "Tag");
  EXPECT_EQ(Props[2]->Name, "Target");
  const vcl::TPropInfo* P = vcl::GetPropInfo(&H, "count");
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Kind, vcl::TTypeKind::tkInteger);
  // 3 equals the registered default, so IsDefault holds until Count is set to 7.
  EXPECT_TRUE(P->IsDefault(&H));
  vcl::SetOrdProp(&H, "Count", 7);
  EXPECT_EQ(H.GetCount(), 7);
  EXPECT_FALSE(P->IsDefault(&H));
  EXPECT_EQ(vcl::GetPropInfo(&H, "Target")->OwnedObject, false);
  EXPECT_THROW(vcl::GetPropValue(&H, "Nope"), vcl::EPropertyError);
}

TEST(StringList, SortedListIgnoresCaseAndKeepsObjects) {
  vcl::TStringList L;
  L.SetSorted(true);
  // The object pointers 2, 1 and 9 are never dereferenced, only compared.
  L.AddObject("beta", reinterpret_cast<vcl::TObject*>(2));
  L.AddObject("Alpha", reinterpret_cast<vcl::TObject*>(1));
  L.Add("ALPHA");  // ignored duplicate
  ASSERT_EQ(L.Count(), 2);
  // Sorting ignores case, so "Alpha" goes before "beta" and "ALPHA" counts as a duplicate.
  EXPECT_EQ(L[0], "Alpha");
  EXPECT_EQ(L.IndexOf("BETA"), 1);
  EXPECT_EQ(L.Objects(1), reinterpret_cast<vcl::TObject*>(2));
  // Index 5 is past the two items, so Get throws.
  EXPECT_THROW(L.Get(5), vcl::EStringListError);
  L.AddObject("BETA", reinterpret_cast<vcl::TObject*>(9));  // ignored: the item keeps its object
  EXPECT_EQ(L.Count(), 2);
  EXPECT_EQ(L.Objects(1), reinterpret_cast<vcl::TObject*>(2));
}
