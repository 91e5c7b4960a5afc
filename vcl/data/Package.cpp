/*
 * Registers the class infos of the data-access classes (dataset, data source, every field class,
 * and the in-memory and SQLite datasets) with the class registry, after the core classes. The
 * function-local static runs the registration once, and a namespace-scope initializer calls it
 * during static initialization.
 */
#include "vcl/data/Package.h"

#include "vcl/core/Package.h"
#include "vcl/data/DB.h"
#include "vcl/data/MemDataSet.h"
#include "vcl/data/SQLiteDataSet.h"

namespace vcl {

void RegisterDataClasses() {
  // A function-local static initializer runs exactly once, so later and concurrent calls to
  // RegisterDataClasses do nothing more.
  static const bool Registered = [] {
    RegisterCoreClasses();
    RegisterClasses({
        &TDataSet::StaticClassInfo(), &TDataSource::StaticClassInfo(), &TField::StaticClassInfo(),
        &TStringField::StaticClassInfo(), &TWideStringField::StaticClassInfo(),
        &TNumericField::StaticClassInfo(), &TIntegerField::StaticClassInfo(),
        &TSmallintField::StaticClassInfo(), &TWordField::StaticClassInfo(),
        &TAutoIncField::StaticClassInfo(), &TLargeintField::StaticClassInfo(),
        &TFloatField::StaticClassInfo(), &TCurrencyField::StaticClassInfo(),
        &TBCDField::StaticClassInfo(), &TBooleanField::StaticClassInfo(),
        &TDateTimeField::StaticClassInfo(), &TDateField::StaticClassInfo(),
        &TTimeField::StaticClassInfo(), &TMemDataSet::StaticClassInfo(),
        &TSQLiteDataSet::StaticClassInfo()});
    return true;
  }();
  (void)Registered;
}

namespace {
// Evaluated during static initialization of this translation unit, so the classes are registered
// without an explicit call.
[[maybe_unused]] const bool Initialised = (RegisterDataClasses(), true);
}  // namespace

}  // namespace vcl
