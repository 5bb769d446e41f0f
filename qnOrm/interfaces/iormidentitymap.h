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
    // Between these, objects leave in numbers, as when a loaded graph is let go: the map may
    // drop their entries together at the end, and answers every call meanwhile as if each had
    // left at once. They nest.
    virtual void BeginRelease() {}
    virtual void EndRelease() {}
    virtual void Clear() = 0;
};

// A release of the map (any null) for the scope's lifetime.
class CIdentityMapRelease
{
public:
    explicit CIdentityMapRelease(IOrmIdentityMap* pMap) : m_pMap(pMap)
    {
        if (m_pMap != nullptr)
            m_pMap->BeginRelease();
    }
    ~CIdentityMapRelease()
    {
        if (m_pMap != nullptr)
            m_pMap->EndRelease();
    }
    CIdentityMapRelease(const CIdentityMapRelease&) = delete;
    CIdentityMapRelease& operator=(const CIdentityMapRelease&) = delete;

private:
    IOrmIdentityMap* m_pMap;
};

} // namespace Orm
} // namespace Quenta
