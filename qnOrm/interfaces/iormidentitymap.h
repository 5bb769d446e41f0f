#pragma once

#include <qnOrm/interfaces/ormtypes.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Orm
{

class IOrmObject;

// The identity map of one working state: at most one object per entity type and key.
class IOrmIdentityMap
{
public:
    IOrmIdentityMap() = default;
    IOrmIdentityMap(const IOrmIdentityMap&) = delete;
    IOrmIdentityMap& operator=(const IOrmIdentityMap&) = delete;
    virtual ~IOrmIdentityMap() = default;

    virtual void AddOrUpdateObject(IOrmObject* pObject, TIdentityMapType kind) = 0;
    virtual void AddObject(IOrmObject* pObject, TIdentityMapType kind) = 0;
    virtual bool HasObject(const char* type, String::CSmartString<wchar_t> key,
                           TIdentityMapType kind) const = 0;
    virtual bool HasObjectByIndex(const char* type, const char* indexTag,
                                  String::CSmartString<wchar_t> key,
                                  TIdentityMapType kind) const = 0;
    virtual IOrmObject* GetObject(const char* type, String::CSmartString<wchar_t> key,
                                  TIdentityMapType kind, bool bThrow) const = 0;
    virtual IOrmObject* GetObjectByIndex(const char* type, const char* indexTag,
                                         String::CSmartString<wchar_t> key, TIdentityMapType kind,
                                         bool bThrow) const = 0;
    virtual void UpdateObjectKeys(IOrmObject* pObject, TIdentityMapType kind) = 0;
    virtual void RemoveObject(IOrmObject* pObject) = 0;
    virtual unsigned int GetCount() const = 0;
    // Room for this many entries in all, so that filing a batch of objects grows the map once.
    virtual void Reserve(unsigned int entries) { (void)entries; }
    // Gives back what the map can spare; the map of this ORM has nothing to give back.
    virtual void Compact() = 0;
    virtual void Clear() = 0;
};

} // namespace Orm
} // namespace Quenta
