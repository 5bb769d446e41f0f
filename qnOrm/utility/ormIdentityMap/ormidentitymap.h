#pragma once

#include <qnOrm/interfaces/iormidentitymap.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace Quenta
{
namespace Orm
{

namespace ModelMap
{
class CFieldMap;
class IModelStaticMap;
} // namespace ModelMap

class Index;

namespace Utility
{
class KeyHashCreator;
}

// The identity map of one working state: every object at most once per kind, filed under its
// primary key and under each of its unique keys, found again by type and key text. It never
// owns objects; objects remove themselves when they are destroyed.
class COrmIdentityMap : public IOrmIdentityMap
{
public:
    // With a static map, the unique-key texts of case-insensitive columns are folded as the
    // database compares them.
    explicit COrmIdentityMap(const ModelMap::IModelStaticMap* pStaticMap = nullptr);
    // Warns when objects are still filed and resets their links to this map.
    ~COrmIdentityMap() override;

    void AddOrUpdateObject(IOrmObject* pObject, TIdentityMapType kind) override;
    // Throws "Object already exists in ID map" for an object filed under any kind.
    void AddObject(IOrmObject* pObject, TIdentityMapType kind) override;
    bool HasObject(const char* type, String::CSmartString<wchar_t> key,
                   TIdentityMapType kind) const override;
    bool HasObjectByIndex(const char* type, const char* indexTag, String::CSmartString<wchar_t> key,
                          TIdentityMapType kind) const override;
    IOrmObject* GetObject(const char* type, String::CSmartString<wchar_t> key,
                          TIdentityMapType kind, bool bThrow) const override;
    IOrmObject* GetObjectByIndex(const char* type, const char* indexTag,
                                 String::CSmartString<wchar_t> key, TIdentityMapType kind,
                                 bool bThrow) const override;
    // Files the object again under its present keys of the kind(s).
    void UpdateObjectKeys(IOrmObject* pObject, TIdentityMapType kind) override;
    // Throws "Object doesn't exist in ID map" for an object not filed.
    void RemoveObject(IOrmObject* pObject) override;
    // The number of entries, not of objects.
    unsigned int GetCount() const override;
    void Reserve(unsigned int entries) override;
    void Compact() override {}
    void BeginRelease() override;
    void EndRelease() override;
    void Clear() override;

    bool ContainsObject(IOrmObject* pObject) const;
    // The key text of one unique key of an object, from current (kind 2) or original values.
    String::CSmartString<wchar_t> GetIndexKey(const Index& index, TIdentityMapType kind) const;

    struct CEntries;
    // Objects' entries as they were at some moment, one object's after another's.
    struct CFilings;
    static std::shared_ptr<CFilings> CreateFilings();
    // Appends the object's entries now to the filings, to be put back with
    // RestoreObjectFilings (a rolled-back commit); returns how many there are.
    size_t SaveObjectFilings(IOrmObject* pObject, CFilings& filings) const;
    // Replaces the object's entries by the count saved from position on; a key that another
    // object took in the meantime stays with that object.
    void RestoreObjectFilings(IOrmObject* pObject, const CFilings& filings, size_t position,
                              size_t count);

private:
    COrmIdentityMap(const COrmIdentityMap&) = delete;
    COrmIdentityMap& operator=(const COrmIdentityMap&) = delete;

    struct stKey;
    void File(IOrmObject* pObject, TIdentityMapType kind);
    // The object's keys from the kind's values: its identity first, then each index.
    std::vector<stKey> MakeKeys(IOrmObject* pObject, TIdentityMapType kind);
    void FileKeys(IOrmObject* pObject, TIdentityMapType kind, std::vector<stKey> keys);
    void EraseEntries(IOrmObject* pObject, TIdentityMapType kind);
    bool IsCaseInsensitive(const char* propertyTag) const;
    void HashIndexKey(Utility::KeyHashCreator& hash, const Index& index) const;
    IOrmObject* Find(const char* type, const char* indexTag,
                     const String::CSmartString<wchar_t>& key, TIdentityMapType kind) const;

    std::unique_ptr<CEntries> m_pEntries;
    const ModelMap::IModelStaticMap* m_pStaticMap;
    // The column of each property tag asked, null for a tag that names none: a static map's
    // elements are fixed when it is built. The flag itself is read from the column each time.
    mutable std::unordered_map<const char*, const ModelMap::CFieldMap*> m_fieldsByTag;
};

} // namespace Orm
} // namespace Quenta
