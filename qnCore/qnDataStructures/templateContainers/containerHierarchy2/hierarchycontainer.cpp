#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/hierarchycontainer.h>

#include <qnCore/qnString/smartstring.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <unordered_map>

namespace Quenta {
namespace Containers2 {

namespace {

bool NamesEqual(const wchar_t* a, const wchar_t* b, bool bExact)
{
    if (a == nullptr || b == nullptr)
        return false;
    if (bExact)
        return std::wcscmp(a, b) == 0;
    for (; *a != 0 && *b != 0; ++a, ++b) {
        if (std::towlower(*a) != std::towlower(*b))
            return false;
    }
    return *a == *b;
}

// Any non-null pointer tells the node classes to attach their extensions.
const char s_extensionMarker = 0;

} // namespace

String::CSmartString<wchar_t> RegisteredName(const wchar_t* name)
{
    if (name == nullptr)
        return String::CSmartString<wchar_t>(name);
    // Per thread, so no lock; the texts are shared by reference count and copied on a write.
    // Keyed by the name's address, checked by its text: an address may come back with another.
    thread_local std::unordered_map<const wchar_t*, String::CSmartString<wchar_t>> names;
    auto it = names.find(name);
    if (it == names.end() || std::wcscmp(it->second.c_str(), name) != 0) {
        if (names.size() >= 4096)
            names.clear();
        it = names.insert_or_assign(name, String::CSmartString<wchar_t>(name)).first;
    }
    return it->second;
}

namespace {

// The list of no holder, shared.
template <class Holder> Holder** EmptyList()
{
    static Holder* s_empty[1] = {nullptr};
    return s_empty;
}

// Registers into a list of full room that the node points at meanwhile, so that a nested lookup
// sees the list so far, then keeps a copy as long as the list. A failed registration leaves
// nothing behind and is tried again on the next lookup.
template <class Holder, class Register>
void RegisterList(bool& bRegistered, Holder**& pList, Register registerAll)
{
    if (bRegistered)
        return;
    bRegistered = true;
    Holder* room[kMaxRegisteredHolders + 1] = {};
    pList = room;
    stContainerBuilder<Holder> builder{room, 0};
    try {
        registerAll(builder);
    } catch (...) {
        pList = nullptr;
        bRegistered = false;
        throw;
    }
    if (builder.m_nCount == 0) {
        pList = EmptyList<Holder>();
        return;
    }
    Holder** kept = new Holder*[builder.m_nCount + 1];
    std::copy(room, room + builder.m_nCount + 1, kept);
    pList = kept;
}

template <class Holder> void FreeList(Holder** pList)
{
    if (pList != EmptyList<Holder>())
        delete[] pList;
}

} // namespace

CHierarchyContainer::CHierarchyContainer() = default;

CHierarchyContainer::CHierarchyContainer(const CHierarchyContainer&) : CHierarchyContainer() {}

CHierarchyContainer::~CHierarchyContainer()
{
    FreeList(m_properties);
    FreeList(m_childHolders);
}

void CHierarchyContainer::RegisterPropertiesOnce() const
{
    auto* self = const_cast<CHierarchyContainer*>(this);
    RegisterList(m_bPropertiesRegistered, m_properties, [self](PropertyBuilder& builder) {
        self->OnContainerNotify(&builder, nullptr, nullptr, nullptr, true);
        self->RegisterProperties(builder);
        self->OnContainerNotify(&builder, nullptr, nullptr, nullptr, false);
    });
}

void CHierarchyContainer::RegisterChildHoldersOnce() const
{
    auto* self = const_cast<CHierarchyContainer*>(this);
    RegisterList(m_bChildHoldersRegistered, m_childHolders, [self](ChildHolderBuilder& builder) {
        self->OnContainerNotify(nullptr, &builder, nullptr, nullptr, true);
        self->RegisterChildHolders(builder);
        self->OnContainerNotify(nullptr, &builder, nullptr, nullptr, false);
    });
}

PropertyHolder* const* CHierarchyContainer::GetProperties() const
{
    RegisterPropertiesOnce();
    return m_properties;
}

PropertyHolder* const* CHierarchyContainer::GetProperties()
{
    RegisterPropertiesOnce();
    return m_properties;
}

ChildHolder* const* CHierarchyContainer::GetChildHolders() const
{
    RegisterChildHoldersOnce();
    return m_childHolders;
}

ChildHolder* const* CHierarchyContainer::GetChildHolders()
{
    RegisterChildHoldersOnce();
    return m_childHolders;
}

String::CSmartString<wchar_t> CHierarchyContainer::GetPropertyValue(const wchar_t* name,
                                                                    bool bExact) const
{
    for (PropertyHolder* const* pSlot = GetProperties(); *pSlot != nullptr; ++pSlot) {
        if (NamesEqual((*pSlot)->GetName().c_str(), name, bExact))
            return (*pSlot)->GetValue();
    }
    return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
}

void CHierarchyContainer::RaiseEvent(stContainerEvent& event)
{
    OnContainerEvent(event);
    OnContainerNotify(nullptr, nullptr, nullptr, &event, false);
}

void CHierarchyContainer::RaiseEvent(int kind, void* pData)
{
    stContainerEvent event{kind, pData};
    RaiseEvent(event);
}

void CHierarchyContainer::AttachExtensions()
{
    if (m_bExtensionsAttached)
        return;
    m_bExtensionsAttached = true;
    OnContainerNotify(nullptr, nullptr, &s_extensionMarker, nullptr, true);
}

Quenta::exception CHierarchyContainer::MakeCastException(const std::type_info& from,
                                                         const std::type_info& to)
{
    return Quenta::MakeDataStructureException(
        L"Convert from CHierarchyContainer failed",
        "Can't reinterpret cast object of type [%s] to type [%s].",
        Quenta::DataStructureTypeName(from).c_str(), Quenta::DataStructureTypeName(to).c_str());
}

} // namespace Containers2
} // namespace Quenta
