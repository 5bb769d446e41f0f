#include <qnOrm/utility/ormIdentityMap/ormidentitymap.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/indexes/index.h>
#include <qnOrm/ormObject/indexes/indexlist.h>
#include <qnOrm/ormObject/object/objectholder.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/hashHelper/keyhashcreator.h>
#include <qnOrm/utility/imodelstaticmap.h>
#include <qnOrm/utility/ormexception.h>

#include <qnCore/qnCommon/trace.h>

#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index_container.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quenta
{
namespace Orm
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

const wchar_t kPrimaryKeyIndex[] = L"(NULL)";

// One filing of one object under one key. Index names are interned texts: equal names are one
// pointer. The key text is kept in its byte form (see EncodeKey).
struct stEntry {
    IOrmObject* pObject;
    const char* type;
    const std::wstring* pIndexName;
    std::string key;
    int kind;
};

struct ByKey {
};
struct ByObject {
};

namespace mi = boost::multi_index;

// Hashed throughout: nothing walks the entries in an order, and a filing of each key of every
// object of a load must stay cheap.
typedef mi::multi_index_container<
    stEntry,
    mi::indexed_by<
        mi::hashed_unique<
            mi::tag<ByKey>,
            mi::composite_key<stEntry, mi::member<stEntry, const char*, &stEntry::type>,
                              mi::member<stEntry, const std::wstring*, &stEntry::pIndexName>,
                              mi::member<stEntry, std::string, &stEntry::key>,
                              mi::member<stEntry, int, &stEntry::kind>>,
            mi::composite_key_hash<boost::hash<const char*>, boost::hash<const std::wstring*>,
                                   std::hash<std::string>, boost::hash<int>>>,
        // An object has a dozen entries at most: its kinds are told apart by walking them.
        mi::hashed_non_unique<mi::tag<ByObject>,
                              mi::member<stEntry, IOrmObject*, &stEntry::pObject>>>>
    TEntries;

// The bytes under which a key text is filed: one byte for an ASCII character, and a marker byte
// followed by the four bytes of any other character. No two texts give the same bytes, and the
// common keys fit in the string's own room, without a block of their own.
std::string EncodeKey(const wchar_t* text, size_t length)
{
    // Keys are nearly always ASCII: written in one pass, and counted only when they are not.
    std::string bytes(length, '\0');
    size_t i = 0;
    for (; i < length; ++i) {
        const uint32_t ch = static_cast<uint32_t>(text[i]);
        if (ch >= 0x80)
            break;
        bytes[i] = static_cast<char>(ch);
    }
    if (i == length)
        return bytes;
    size_t size = length;
    for (size_t j = i; j < length; ++j) {
        if (static_cast<uint32_t>(text[j]) >= 0x80)
            size += 4;
    }
    bytes.resize(size);
    char* out = &bytes[i];
    for (; i < length; ++i) {
        const uint32_t ch = static_cast<uint32_t>(text[i]);
        if (ch < 0x80) {
            *out++ = static_cast<char>(ch);
        } else {
            *out++ = static_cast<char>(0x80);
            std::memcpy(out, &ch, 4);
            out += 4;
        }
    }
    return bytes;
}

std::string EncodeKey(const std::wstring& text)
{
    return EncodeKey(text.c_str(), text.size());
}

std::wstring ToStd(const WString& text)
{
    return std::wstring(text.c_str(), static_cast<size_t>(text.GetLength()));
}

WString FromUtf8(const char* text)
{
    return String::ConvertToWide(text, -1, "UTF-8");
}

// Index tags are interned type names: one conversion serves every filing and lookup of a tag.
// The tag's text is kept and compared too, so that a tag at a reused address is never misread;
// the names are interned by text, so that one name is always one pointer. Never destroyed:
// objects may still be filed while the process ends.
const std::wstring* IndexNameOf(const char* indexTag)
{
    static const std::wstring* const pPrimaryKey = new std::wstring(kPrimaryKeyIndex);
    if (indexTag == nullptr)
        return pPrimaryKey;
    struct stName {
        std::string tag;
        const std::wstring* pName = nullptr;
    };
    static std::mutex* const pLock = new std::mutex();
    static auto* const pNames = new std::unordered_map<const char*, stName>();
    static auto* const pTexts = new std::set<std::wstring>{*pPrimaryKey};
    std::lock_guard<std::mutex> lock(*pLock);
    stName& entry = (*pNames)[indexTag];
    if (entry.pName == nullptr || entry.tag != indexTag) {
        entry.tag = indexTag;
        entry.pName = &*pTexts->insert(ToStd(FromUtf8(indexTag))).first;
    }
    return entry.pName;
}

// Kind 1 reads the original values, kind 2 the current ones.
TenmSerializationMode ModeOf(TIdentityMapType kind)
{
    return kind == IdentityMapOriginal ? enmSerializationModeOriginal : enmSerializationModeCurrent;
}

} // namespace

struct COrmIdentityMap::CEntries : public TEntries {
};

COrmIdentityMap::COrmIdentityMap(const ModelMap::IModelStaticMap* pStaticMap)
    : m_pEntries(new CEntries()), m_pStaticMap(pStaticMap)
{
}

COrmIdentityMap::~COrmIdentityMap()
{
    if (!m_pEntries->empty()) {
        QN_TRACEW(0, L"#WARNING: ORM Identity map isn't empty\n");
        Clear();
    }
}

void COrmIdentityMap::AddOrUpdateObject(IOrmObject* pObject, TIdentityMapType kind)
{
    if (ContainsObject(pObject))
        UpdateObjectKeys(pObject, kind);
    else
        AddObject(pObject, kind);
}

void COrmIdentityMap::AddObject(IOrmObject* pObject, TIdentityMapType kind)
{
    if (ContainsObject(pObject)) {
        WString key;
        try {
            key = pObject->GetIdentityKey(false);
        } catch (const Quenta::exception&) {
            key = WString(L"unavalable");
        }
        QN_THROW(
            MakeOrmException(L"Object already exists in ID map",
                             L"Can't add object with type [%ts,%ts] because already exist in map",
                             FromUtf8(pObject->GetObjectType()).c_str(), key.c_str()));
    }
    try {
        File(pObject, kind);
    } catch (...) {
        // The object was not filed before: nothing of it stays.
        m_pEntries->get<ByObject>().erase(pObject);
        throw;
    }
    pObject->SetOwnerIdentityMap(this);
}

bool COrmIdentityMap::HasObject(const char* type, WString key, TIdentityMapType kind) const
{
    return HasObjectByIndex(type, nullptr, key, kind);
}

bool COrmIdentityMap::HasObjectByIndex(const char* type, const char* indexTag, WString key,
                                       TIdentityMapType kind) const
{
    return Find(type, indexTag, key, kind) != nullptr;
}

IOrmObject* COrmIdentityMap::GetObject(const char* type, WString key, TIdentityMapType kind,
                                       bool bThrow) const
{
    return GetObjectByIndex(type, nullptr, key, kind, bThrow);
}

IOrmObject* COrmIdentityMap::GetObjectByIndex(const char* type, const char* indexTag, WString key,
                                              TIdentityMapType kind, bool bThrow) const
{
    IOrmObject* pObject = Find(type, indexTag, key, kind);
    if (pObject == nullptr && bThrow) {
        QN_THROW(MakeOrmException(
            L"Object doesn't exist in ID map",
            L"Can't get object with type [%ts] and index [%ts,%ts] because doesn't exist",
            FromUtf8(type).c_str(), IndexNameOf(indexTag)->c_str(), key.c_str()));
    }
    return pObject;
}

void COrmIdentityMap::UpdateObjectKeys(IOrmObject* pObject, TIdentityMapType kind)
{
    File(pObject, kind);
    if (ContainsObject(pObject))
        pObject->SetOwnerIdentityMap(this);
}

void COrmIdentityMap::RemoveObject(IOrmObject* pObject)
{
    if (!ContainsObject(pObject)) {
        QN_THROW(MakeOrmException(
            L"Object doesn't exist in ID map",
            L"Can't remove object with type [%ts,%ts] because doesn't exist",
            FromUtf8(pObject != nullptr ? pObject->GetObjectType() : nullptr).c_str(),
            L"unavalable"));
    }
    pObject->ResetOwnerIdentityMap();
    m_pEntries->get<ByObject>().erase(pObject);
}

unsigned int COrmIdentityMap::GetCount() const
{
    return static_cast<unsigned int>(m_pEntries->size());
}

void COrmIdentityMap::Reserve(unsigned int entries)
{
    // A hashed index rehashes every entry it holds each time it grows, and a composite key's
    // hash is computed anew each time: one growth to the final size spares the steps between.
    m_pEntries->get<ByKey>().reserve(entries);
    m_pEntries->get<ByObject>().reserve(entries);
}

void COrmIdentityMap::Clear()
{
    // Every object is told, once per entry, before anything is erased.
    std::vector<IOrmObject*> objects;
    objects.reserve(m_pEntries->size());
    for (const stEntry& entry : *m_pEntries)
        objects.push_back(entry.pObject);
    for (IOrmObject* pObject : objects)
        pObject->ResetOwnerIdentityMap();
    m_pEntries->clear();
}

// One block for all the objects of a commit: saved one by one, every object would cost a block
// of its own.
struct COrmIdentityMap::CFilings {
    std::vector<stEntry> entries;
};

std::shared_ptr<COrmIdentityMap::CFilings> COrmIdentityMap::CreateFilings()
{
    return std::make_shared<CFilings>();
}

size_t COrmIdentityMap::SaveObjectFilings(IOrmObject* pObject, CFilings& filings) const
{
    const size_t before = filings.entries.size();
    const auto range = m_pEntries->get<ByObject>().equal_range(pObject);
    filings.entries.insert(filings.entries.end(), range.first, range.second);
    return filings.entries.size() - before;
}

void COrmIdentityMap::RestoreObjectFilings(IOrmObject* pObject, const CFilings& filings,
                                           size_t position, size_t count)
{
    m_pEntries->get<ByObject>().erase(pObject);
    const size_t end = std::min(filings.entries.size(), position + count);
    for (size_t i = position; i < end; ++i)
        m_pEntries->insert(filings.entries[i]);
    if (ContainsObject(pObject))
        pObject->SetOwnerIdentityMap(this);
    else if (pObject->GetObjectHolder().GetOwnerIdentityMap() == this)
        pObject->ResetOwnerIdentityMap();
}

bool COrmIdentityMap::ContainsObject(IOrmObject* pObject) const
{
    const auto& byObject = m_pEntries->get<ByObject>();
    return byObject.find(pObject) != byObject.end();
}

WString COrmIdentityMap::GetIndexKey(const Index& index, TIdentityMapType kind) const
{
    Utility::KeyHashCreator hash(ModeOf(kind), Utility::KeyHashCreator::NullModeAsValue);
    HashIndexKey(hash, index);
    return hash.GetKey();
}

void COrmIdentityMap::HashIndexKey(Utility::KeyHashCreator& hash, const Index& index) const
{
    for (const stIndexPart& part : index) {
        if (part.kind == stIndexPart::KindProperty) {
            hash.HashItem(*part.pProperty, IsCaseInsensitive(part.pProperty->GetPropertyTag()));
        } else if (!part.pAssociation->HasAnyAssociatedObject()) {
            hash.HashNull();
        } else {
            hash.HashPrimaryKey(&part.pAssociation->GetKey(enmSerializationModeCurrent));
        }
    }
}

void COrmIdentityMap::File(IOrmObject* pObject, TIdentityMapType kind)
{
    if (kind != IdentityMapBoth) {
        FileKeys(pObject, kind, MakeKeys(pObject, kind));
        return;
    }
    // Values equal to their originals, as after a commit, give the same keys for both: they are
    // made once.
    const bool bSame = !pObject->IsModified(ObjectHolder::PartAll);
    std::vector<stKey> keys = MakeKeys(pObject, IdentityMapCurrent);
    std::vector<stKey> original;
    if (bSame)
        original = keys;
    FileKeys(pObject, IdentityMapCurrent, std::move(keys));
    if (!bSame)
        original = MakeKeys(pObject, IdentityMapOriginal);
    FileKeys(pObject, IdentityMapOriginal, std::move(original));
}

struct COrmIdentityMap::stKey {
    const std::wstring* pIndexName;
    std::string key;
    bool bFiled;
};

std::vector<COrmIdentityMap::stKey> COrmIdentityMap::MakeKeys(IOrmObject* pObject,
                                                             TIdentityMapType kind)
{
    std::vector<stKey> keys;
    try {
        const ObjectHolder& holder = pObject->GetObjectHolder();
        keys.reserve(1 + holder.GetIndexList().GetCount());
        keys.push_back(stKey{IndexNameOf(nullptr),
                             EncodeKey(holder.GetIdentityKeyText(kind == IdentityMapCurrent)),
                             false});
        // One buffer serves every index of the object.
        Utility::KeyHashCreator hash(ModeOf(kind), Utility::KeyHashCreator::NullModeAsValue);
        for (const Index* pIndex : holder.GetIndexList()) {
            hash.Restart();
            HashIndexKey(hash, *pIndex);
            keys.push_back(stKey{IndexNameOf(pIndex->GetTag()), EncodeKey(hash.GetKeyText()),
                                 false});
        }
    } catch (...) {
        // Keys that cannot be made leave no stale filing behind.
        EraseEntries(pObject, kind);
        throw;
    }
    return keys;
}

void COrmIdentityMap::FileKeys(IOrmObject* pObject, TIdentityMapType kind,
                               std::vector<stKey> keys)
{
    const char* type = pObject->GetObjectType();
    const int nKind = static_cast<int>(kind);
    // An entry whose key did not change stays as it is: refiling an object after a commit then
    // costs only its changed keys.
    auto& byObject = m_pEntries->get<ByObject>();
    auto range = byObject.equal_range(pObject);
    for (auto entry = range.first; entry != range.second;) {
        if (entry->kind != nKind) {
            ++entry;
            continue;
        }
        auto same = std::find_if(keys.begin(), keys.end(), [&](const stKey& key) {
            return !key.bFiled && key.pIndexName == entry->pIndexName && key.key == entry->key;
        });
        if (same != keys.end()) {
            same->bFiled = true;
            ++entry;
        } else {
            entry = byObject.erase(entry);
        }
    }
    // A key already taken, by this or another object, keeps its first filing.
    for (stKey& key : keys) {
        if (!key.bFiled)
            m_pEntries->insert(stEntry{pObject, type, key.pIndexName, std::move(key.key), nKind});
    }
}

void COrmIdentityMap::EraseEntries(IOrmObject* pObject, TIdentityMapType kind)
{
    auto& byObject = m_pEntries->get<ByObject>();
    if (kind == IdentityMapBoth) {
        byObject.erase(pObject);
        return;
    }
    auto range = byObject.equal_range(pObject);
    for (auto entry = range.first; entry != range.second;) {
        if (entry->kind == static_cast<int>(kind))
            entry = byObject.erase(entry);
        else
            ++entry;
    }
}

bool COrmIdentityMap::IsCaseInsensitive(const char* propertyTag) const
{
    if (m_pStaticMap == nullptr || propertyTag == nullptr)
        return false;
    auto known = m_fieldsByTag.find(propertyTag);
    if (known == m_fieldsByTag.end()) {
        const ModelMap::CFieldMap* pField = nullptr;
        try {
            pField = dynamic_cast<const ModelMap::CFieldMap*>(
                m_pStaticMap->GetModelElementByTypeVirtual(propertyTag));
        } catch (const Quenta::exception&) {
            // A column the model does not know compares exactly.
        }
        known = m_fieldsByTag.emplace(propertyTag, pField).first;
    }
    return known->second != nullptr && !known->second->IsCaseSensitive();
}

IOrmObject* COrmIdentityMap::Find(const char* type, const char* indexTag, const WString& key,
                                  TIdentityMapType kind) const
{
    const auto& byKey = m_pEntries->get<ByKey>();
    const std::wstring* pIndexName = IndexNameOf(indexTag);
    const std::string keyText = EncodeKey(key.c_str(), static_cast<size_t>(key.GetLength()));
    for (int k : {1, 2}) {
        if (kind != IdentityMapBoth && k != static_cast<int>(kind))
            continue;
        auto found = byKey.find(boost::make_tuple(type, pIndexName, keyText, k));
        if (found != byKey.end())
            return found->pObject;
    }
    return nullptr;
}

} // namespace Orm
} // namespace Quenta
