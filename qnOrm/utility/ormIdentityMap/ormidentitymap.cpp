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
#include <qnCore/qnDataStructures/openhashtable.h>
#include <qnCore/qnDataStructures/pointermap.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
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
// pointer. The key text is kept in its byte form (see EncodeKey). One entry fills one cache line:
// a look-up that meets its hash reads the rest of the entry at once.
struct alignas(64) stEntry {
    IOrmObject* pObject; // null in a free slot
    const char* type;
    const std::wstring* pIndexName;
    std::string key;
    // Of the type, the index name, the key and the kind (see KindHash).
    uint32_t hash;
    uint32_t kind : 2;
    // The object's next entry, or in a free slot the next free one.
    uint32_t next : 30;
};

const uint32_t kNoEntry = (1u << 30) - 1;
const uint32_t kNoSlot = UINT32_MAX;

// The murmur3 finaliser: every input bit moves about half the output bits, so the low bits serve
// as a table position.
uint64_t Scramble(uint64_t x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// The hash of a key under either kind: a look-up under both hashes the key bytes once.
uint64_t KeyHash(const char* type, const std::wstring* pIndexName, const std::string& key)
{
    return std::hash<std::string>()(key) ^ Scramble(reinterpret_cast<uintptr_t>(type) * 31 +
                                                    reinterpret_cast<uintptr_t>(pIndexName));
}

uint32_t KindHash(uint64_t keyHash, int kind)
{
    return static_cast<uint32_t>(Scramble(keyHash + static_cast<uint64_t>(kind)));
}

uint32_t ObjectHash(const IOrmObject* pObject)
{
    return static_cast<uint32_t>(Scramble(reinterpret_cast<uintptr_t>(pObject)));
}

// The entries in blocks that never move: the store grows without copying its entries, without
// holding them twice while it grows, as a vector does, and without touching a block's room ahead.
class CEntryBlocks
{
public:
    CEntryBlocks() = default;
    CEntryBlocks(const CEntryBlocks&) = delete;
    CEntryBlocks& operator=(const CEntryBlocks&) = delete;
    ~CEntryBlocks() { Release(); }

    uint32_t GetSize() const { return m_nSize; }
    stEntry& operator[](uint32_t entry)
    {
        return m_blocks[entry >> kBlockBits][entry & kBlockMask];
    }
    const stEntry& operator[](uint32_t entry) const
    {
        return m_blocks[entry >> kBlockBits][entry & kBlockMask];
    }

    // A new entry at the end, with an empty key.
    uint32_t Append()
    {
        if (m_nSize == kNoEntry)
            throw std::length_error("identity map entries");
        if (m_nSize == m_blocks.size() << kBlockBits) {
            auto* pBlock = static_cast<stEntry*>(
                ::operator new(sizeof(stEntry) << kBlockBits, std::align_val_t(alignof(stEntry))));
            try {
                m_blocks.push_back(pBlock);
            } catch (...) {
                ::operator delete(pBlock, std::align_val_t(alignof(stEntry)));
                throw;
            }
        }
        new (&(*this)[m_nSize]) stEntry();
        return m_nSize++;
    }

    void Release()
    {
        for (uint32_t entry = 0; entry < m_nSize; ++entry)
            (*this)[entry].~stEntry();
        for (stEntry* pBlock : m_blocks)
            ::operator delete(pBlock, std::align_val_t(alignof(stEntry)));
        m_blocks.clear();
        m_nSize = 0;
    }

private:
    // 64 KB a block.
    static const uint32_t kBlockBits = 10;
    static const uint32_t kBlockMask = (1u << kBlockBits) - 1;

    std::vector<stEntry*> m_blocks;
    uint32_t m_nSize = 0;
};

// A slot of the table by key: an entry and its hash, so that probes and growth read no entry.
struct stKeySlot {
    uint32_t entry;
    uint32_t hash;
};

// Both tables at most three quarters full: the probes stay short, and the tables small enough to
// reserve for a whole load.
struct stTableShape : Containers::stThreeQuartersFull {
    // Both hashes are scrambled: their low bits serve.
    static constexpr bool kHomeFromHighBits = false;
};

struct KeySlotTraits : stTableShape {
    static stKeySlot EmptySlot() { return stKeySlot{kNoSlot, 0}; }
    static bool IsEmpty(const stKeySlot& slot) { return slot.entry == kNoSlot; }
    static uint32_t Hash(const stKeySlot& slot) { return slot.hash; }
};

// A slot of the table by object: the first of the object's entries.
struct stObjectSlot {
    IOrmObject* pObject;
    uint32_t first;
};

struct ObjectSlotTraits : stTableShape {
    static stObjectSlot EmptySlot() { return stObjectSlot{nullptr, kNoEntry}; }
    static bool IsEmpty(const stObjectSlot& slot) { return slot.pObject == nullptr; }
    static uint32_t Hash(const stObjectSlot& slot) { return ObjectHash(slot.pObject); }
};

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

// The entries in blocks, their slots reused through a free list, with two open tables over them:
// by key, unique, and by object, to the first of the object's entries, which are chained. A load
// files and a release erases some hundred thousand entries: no entry gets a block of its own.
//
// During a release the objects that leave are only noted; their entries go all together before
// anything else reads or changes the entries, so that no caller ever sees a leaving object.
struct COrmIdentityMap::CEntries {
    size_t GetCount()
    {
        Settle();
        return m_byKey.GetCount();
    }
    const stEntry& At(uint32_t entry) const { return m_entries[entry]; }

    // The entry filed under the key, or kNoEntry.
    uint32_t Find(const char* type, const std::wstring* pIndexName, const std::string& key,
                  int kind, uint32_t hash)
    {
        Settle();
        const stKeySlot& slot = m_byKey.At(KeyPosition(type, pIndexName, key, kind, hash));
        return KeySlotTraits::IsEmpty(slot) ? kNoEntry : slot.entry;
    }

    // Files the entry unless its key is taken; false if it is.
    bool Insert(IOrmObject* pObject, const char* type, const std::wstring* pIndexName,
                std::string&& key, int kind, uint32_t hash)
    {
        Settle();
        // Grown first, so that the probe's place stays and a failing allocation changes nothing.
        m_byKey.MakeRoom();
        m_byObject.MakeRoom();
        const size_t position = KeyPosition(type, pIndexName, key, kind, hash);
        if (!KeySlotTraits::IsEmpty(m_byKey.At(position)))
            return false;
        const uint32_t entry = Allocate();
        stEntry& filed = m_entries[entry];
        filed.pObject = pObject;
        filed.type = type;
        filed.pIndexName = pIndexName;
        filed.key = std::move(key);
        filed.hash = hash;
        filed.kind = static_cast<uint32_t>(kind);
        m_byKey.Fill(position, stKeySlot{entry, hash});
        const size_t ownerPosition = ObjectPosition(pObject);
        stObjectSlot& owner = m_byObject.At(ownerPosition);
        if (owner.pObject == nullptr)
            m_byObject.Fill(ownerPosition, stObjectSlot{pObject, kNoEntry});
        filed.next = owner.first;
        owner.first = entry;
        return true;
    }

    uint32_t First(const IOrmObject* pObject)
    {
        Settle();
        return m_byObject.At(ObjectPosition(pObject)).first;
    }

    // Erases the object's entries that erase accepts, which must not change the map.
    template <class Pred> void EraseIf(const IOrmObject* pObject, Pred erase)
    {
        Settle();
        EraseSettledIf(pObject, erase);
    }

    void EraseObject(const IOrmObject* pObject)
    {
        EraseIf(pObject, [](const stEntry&) { return true; });
    }

    void BeginRelease() { ++m_nReleasing; }

    void EndRelease()
    {
        if (m_nReleasing > 0 && --m_nReleasing == 0)
            Settle();
    }

    bool IsReleasing() const { return m_nReleasing > 0; }

    // The object's entries go with the others that leave in this release; false when there is
    // no room to note it.
    bool Leave(const IOrmObject* pObject)
    {
        try {
            m_leaving.push_back(pObject);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    // Room for more entries of one object, made before their key slots are fetched.
    void MakeRoom(size_t more)
    {
        Settle();
        m_byKey.MakeRoom(more);
        m_byObject.MakeRoom();
    }

    void Prefetch(uint32_t hash) const { __builtin_prefetch(&m_byKey.At(m_byKey.Home(hash)), 1); }

    void Reserve(size_t entries)
    {
        Settle();
        m_byKey.Reserve(entries);
        // An object has its identity and a unique key or two, under both kinds once committed.
        m_byObject.Reserve(entries / 4);
    }

    // Tells fn of each entry's object.
    template <class Fn> void ForEachObject(Fn fn)
    {
        Settle();
        for (uint32_t entry = 0; entry < m_entries.GetSize(); ++entry) {
            if (m_entries[entry].pObject != nullptr)
                fn(m_entries[entry].pObject);
        }
    }

    void Clear()
    {
        m_leaving.clear();
        ReleaseEntries();
        m_byKey.Clear();
        m_byObject.Clear();
    }

private:
    template <class Pred> void EraseSettledIf(const IOrmObject* pObject, Pred erase)
    {
        const size_t position = ObjectPosition(pObject);
        stObjectSlot& owner = m_byObject.At(position);
        if (owner.pObject == nullptr)
            return;
        // Unlinked into a chain of their own first, and erased after: the key slots of one
        // object's entries lie anywhere in the table, and fetched ahead their loads overlap.
        uint32_t erased = kNoEntry;
        uint32_t previous = kNoEntry;
        for (uint32_t entry = owner.first; entry != kNoEntry;) {
            stEntry& filed = m_entries[entry];
            const uint32_t next = filed.next;
            if (erase(static_cast<const stEntry&>(filed))) {
                if (previous == kNoEntry)
                    owner.first = next;
                else
                    m_entries[previous].next = next;
                Prefetch(filed.hash);
                filed.next = erased;
                erased = entry;
            } else {
                previous = entry;
            }
            entry = next;
        }
        while (erased != kNoEntry) {
            const uint32_t next = m_entries[erased].next;
            EraseKey(erased);
            Free(erased);
            erased = next;
        }
        if (owner.first == kNoEntry)
            m_byObject.Erase(position);
    }

    // Drops the entries of the objects that left. A few among many are erased one by one through
    // the tables; when they are most of the map, as when a loaded graph is let go, one pass over
    // the entries keeps the others and files them afresh, instead of a random read of both tables
    // for each of hundreds of thousands of entries.
    void Settle()
    {
        if (m_leaving.empty())
            return;
        std::vector<const IOrmObject*> leaving;
        leaving.swap(m_leaving);
        Containers::CPointerMap<const IOrmObject, bool> gone;
        bool bSweep = 2 * leaving.size() >= m_byObject.GetCount();
        if (bSweep) {
            try {
                gone.Reserve(leaving.size());
            } catch (const std::bad_alloc&) {
                // Out of room for the set: one by one needs none.
                bSweep = false;
            }
        }
        if (!bSweep) {
            for (const IOrmObject* pObject : leaving)
                EraseSettledIf(pObject, [](const stEntry&) { return true; });
            return;
        }
        // Reserved: filling the set cannot fail.
        for (const IOrmObject* pObject : leaving)
            gone.Insert(pObject, true);
        m_byKey.Clear();
        m_byObject.Clear();
        m_free = kNoEntry;
        bool bKept = false;
        for (uint32_t entry = m_entries.GetSize(); entry-- > 0;) {
            stEntry& filed = m_entries[entry];
            if (filed.pObject != nullptr && !gone.Contains(filed.pObject)) {
                // Same room as before: no growth, nothing that can fail.
                m_byKey.Fill(m_byKey.Probe(filed.hash, [](const stKeySlot&) { return false; }),
                             stKeySlot{entry, filed.hash});
                const size_t ownerPosition = ObjectPosition(filed.pObject);
                stObjectSlot& owner = m_byObject.At(ownerPosition);
                if (owner.pObject == nullptr)
                    m_byObject.Fill(ownerPosition, stObjectSlot{filed.pObject, kNoEntry});
                filed.next = owner.first;
                owner.first = entry;
                bKept = true;
                continue;
            }
            filed.pObject = nullptr;
            std::string().swap(filed.key);
            filed.next = m_free;
            m_free = entry;
        }
        if (!bKept)
            ReleaseEntries();
    }

    static bool IsEntryOf(const stEntry& entry, const char* type, const std::wstring* pIndexName,
                          const std::string& key, int kind)
    {
        return entry.type == type && entry.pIndexName == pIndexName &&
               static_cast<int>(entry.kind) == kind && entry.key == key;
    }

    size_t KeyPosition(const char* type, const std::wstring* pIndexName, const std::string& key,
                       int kind, uint32_t hash) const
    {
        return m_byKey.Probe(hash, [&](const stKeySlot& slot) {
            return slot.hash == hash &&
                   IsEntryOf(m_entries[slot.entry], type, pIndexName, key, kind);
        });
    }

    size_t ObjectPosition(const IOrmObject* pObject) const
    {
        return m_byObject.Probe(ObjectHash(pObject), [pObject](const stObjectSlot& slot) {
            return slot.pObject == pObject;
        });
    }

    uint32_t Allocate()
    {
        if (m_free == kNoEntry)
            return m_entries.Append();
        const uint32_t entry = m_free;
        m_free = m_entries[entry].next;
        return entry;
    }

    void Free(uint32_t entry)
    {
        stEntry& freed = m_entries[entry];
        freed.pObject = nullptr;
        // A long key's block goes back now, not when the slot is filed again.
        std::string().swap(freed.key);
        // The key is erased already.
        if (m_byKey.GetCount() == 0) {
            ReleaseEntries();
            return;
        }
        freed.next = m_free;
        m_free = entry;
    }

    // An emptied map gives back its entries' room: a released graph's filings would otherwise
    // stay resident through the stages that follow.
    void ReleaseEntries()
    {
        m_entries.Release();
        m_free = kNoEntry;
    }

    void EraseKey(uint32_t entry)
    {
        m_byKey.Erase(m_byKey.Probe(
            m_entries[entry].hash, [entry](const stKeySlot& slot) { return slot.entry == entry; }));
    }

    CEntryBlocks m_entries;
    uint32_t m_free = kNoEntry;
    std::vector<const IOrmObject*> m_leaving;
    int m_nReleasing = 0;
    Containers::COpenHashTable<stKeySlot, KeySlotTraits> m_byKey;
    Containers::COpenHashTable<stObjectSlot, ObjectSlotTraits> m_byObject;
};

COrmIdentityMap::COrmIdentityMap(const ModelMap::IModelStaticMap* pStaticMap)
    : m_pEntries(new CEntries()), m_pStaticMap(pStaticMap)
{
}

COrmIdentityMap::~COrmIdentityMap()
{
    if (m_pEntries->GetCount() != 0) {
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
        m_pEntries->EraseObject(pObject);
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
    // An object that names this map as its own is filed here: in a release it is let go without
    // a look-up.
    if (m_pEntries->IsReleasing() && pObject != nullptr &&
        pObject->GetObjectHolder().GetOwnerIdentityMap() == this && m_pEntries->Leave(pObject)) {
        pObject->ResetOwnerIdentityMap();
        return;
    }
    if (!ContainsObject(pObject)) {
        QN_THROW(MakeOrmException(
            L"Object doesn't exist in ID map",
            L"Can't remove object with type [%ts,%ts] because doesn't exist",
            FromUtf8(pObject != nullptr ? pObject->GetObjectType() : nullptr).c_str(),
            L"unavalable"));
    }
    pObject->ResetOwnerIdentityMap();
    m_pEntries->EraseObject(pObject);
}

unsigned int COrmIdentityMap::GetCount() const
{
    return static_cast<unsigned int>(m_pEntries->GetCount());
}

void COrmIdentityMap::Reserve(unsigned int entries)
{
    // The tables grow once to the final size instead of at each doubling on the way.
    m_pEntries->Reserve(entries);
}

void COrmIdentityMap::BeginRelease()
{
    m_pEntries->BeginRelease();
}

void COrmIdentityMap::EndRelease()
{
    m_pEntries->EndRelease();
}

void COrmIdentityMap::Clear()
{
    // Every object is told, once per entry, before anything is erased.
    std::vector<IOrmObject*> objects;
    objects.reserve(m_pEntries->GetCount());
    m_pEntries->ForEachObject([&](IOrmObject* pObject) { objects.push_back(pObject); });
    for (IOrmObject* pObject : objects)
        pObject->ResetOwnerIdentityMap();
    m_pEntries->Clear();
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
    for (uint32_t entry = m_pEntries->First(pObject); entry != kNoEntry;) {
        const stEntry& filed = m_pEntries->At(entry);
        filings.entries.push_back(filed);
        entry = filed.next;
    }
    return filings.entries.size() - before;
}

void COrmIdentityMap::RestoreObjectFilings(IOrmObject* pObject, const CFilings& filings,
                                           size_t position, size_t count)
{
    m_pEntries->EraseObject(pObject);
    const size_t end = std::min(filings.entries.size(), position + count);
    for (size_t i = position; i < end; ++i) {
        const stEntry& saved = filings.entries[i];
        m_pEntries->Insert(saved.pObject, saved.type, saved.pIndexName, std::string(saved.key),
                           static_cast<int>(saved.kind), saved.hash);
    }
    if (ContainsObject(pObject))
        pObject->SetOwnerIdentityMap(this);
    else if (pObject->GetObjectHolder().GetOwnerIdentityMap() == this)
        pObject->ResetOwnerIdentityMap();
}

bool COrmIdentityMap::ContainsObject(IOrmObject* pObject) const
{
    return m_pEntries->First(pObject) != kNoEntry;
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
    // Of the type, the index name and the key: both kinds' hashes are made from it.
    uint64_t hash;
    bool bFiled;
};

std::vector<COrmIdentityMap::stKey> COrmIdentityMap::MakeKeys(IOrmObject* pObject,
                                                             TIdentityMapType kind)
{
    std::vector<stKey> keys;
    try {
        const ObjectHolder& holder = pObject->GetObjectHolder();
        const char* type = pObject->GetObjectType();
        keys.reserve(1 + holder.GetIndexList().GetCount());
        const auto addKey = [&](const std::wstring* pIndexName, std::string key) {
            const uint64_t hash = KeyHash(type, pIndexName, key);
            keys.push_back(stKey{pIndexName, std::move(key), hash, false});
        };
        addKey(IndexNameOf(nullptr),
               EncodeKey(holder.GetIdentityKeyText(kind == IdentityMapCurrent)));
        // One buffer serves every index of the object.
        Utility::KeyHashCreator hash(ModeOf(kind), Utility::KeyHashCreator::NullModeAsValue);
        for (const Index* pIndex : holder.GetIndexList()) {
            hash.Restart();
            HashIndexKey(hash, *pIndex);
            addKey(IndexNameOf(pIndex->GetTag()), EncodeKey(hash.GetKeyText()));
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
    m_pEntries->EraseIf(pObject, [&](const stEntry& entry) {
        if (static_cast<int>(entry.kind) != nKind)
            return false;
        auto same = std::find_if(keys.begin(), keys.end(), [&](const stKey& key) {
            return !key.bFiled && key.pIndexName == entry.pIndexName && key.key == entry.key;
        });
        if (same == keys.end())
            return true;
        same->bFiled = true;
        return false;
    });
    // The new keys' slots lie anywhere in the table: fetched together, their loads overlap.
    size_t nNew = 0;
    for (const stKey& key : keys)
        nNew += key.bFiled ? 0 : 1;
    if (nNew == 0)
        return;
    m_pEntries->MakeRoom(nNew);
    for (const stKey& key : keys) {
        if (!key.bFiled)
            m_pEntries->Prefetch(KindHash(key.hash, nKind));
    }
    // A key already taken, by this or another object, keeps its first filing.
    for (stKey& key : keys) {
        if (!key.bFiled) {
            m_pEntries->Insert(pObject, type, key.pIndexName, std::move(key.key), nKind,
                               KindHash(key.hash, nKind));
        }
    }
}

void COrmIdentityMap::EraseEntries(IOrmObject* pObject, TIdentityMapType kind)
{
    if (kind == IdentityMapBoth) {
        m_pEntries->EraseObject(pObject);
        return;
    }
    m_pEntries->EraseIf(pObject, [kind](const stEntry& entry) {
        return static_cast<int>(entry.kind) == static_cast<int>(kind);
    });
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
    const std::wstring* pIndexName = IndexNameOf(indexTag);
    const std::string keyText = EncodeKey(key.c_str(), static_cast<size_t>(key.GetLength()));
    const uint64_t keyHash = KeyHash(type, pIndexName, keyText);
    for (int k : {1, 2}) {
        if (kind != IdentityMapBoth && k != static_cast<int>(kind))
            continue;
        const uint32_t found = m_pEntries->Find(type, pIndexName, keyText, k, KindHash(keyHash, k));
        if (found != kNoEntry)
            return m_pEntries->At(found).pObject;
    }
    return nullptr;
}

} // namespace Orm
} // namespace Quenta
