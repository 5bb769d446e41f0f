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

CHierarchyContainer::CHierarchyContainer()
{
    std::fill(std::begin(m_properties), std::end(m_properties), nullptr);
    std::fill(std::begin(m_childHolders), std::end(m_childHolders), nullptr);
}

CHierarchyContainer::CHierarchyContainer(const CHierarchyContainer&) : CHierarchyContainer() {}

void CHierarchyContainer::RegisterPropertiesOnce() const
{
    if (m_bPropertiesRegistered)
        return;
    // Set while the classes register, so a nested lookup sees the list so far; a failed
    // registration leaves nothing behind and is tried again on the next lookup.
    m_bPropertiesRegistered = true;
    PropertyBuilder builder{m_properties, 0};
    auto* self = const_cast<CHierarchyContainer*>(this);
    try {
        self->OnContainerNotify(&builder, nullptr, nullptr, nullptr, true);
        self->RegisterProperties(builder);
        self->OnContainerNotify(&builder, nullptr, nullptr, nullptr, false);
    } catch (...) {
        std::fill(std::begin(m_properties), std::end(m_properties), nullptr);
        m_bPropertiesRegistered = false;
        throw;
    }
}

void CHierarchyContainer::RegisterChildHoldersOnce() const
{
    if (m_bChildHoldersRegistered)
        return;
    // Set while the classes register, so a nested lookup sees the list so far; a failed
    // registration leaves nothing behind and is tried again on the next lookup.
    m_bChildHoldersRegistered = true;
    ChildHolderBuilder builder{m_childHolders, 0};
    auto* self = const_cast<CHierarchyContainer*>(this);
    try {
        self->OnContainerNotify(nullptr, &builder, nullptr, nullptr, true);
        self->RegisterChildHolders(builder);
        self->OnContainerNotify(nullptr, &builder, nullptr, nullptr, false);
    } catch (...) {
        std::fill(std::begin(m_childHolders), std::end(m_childHolders), nullptr);
        m_bChildHoldersRegistered = false;
        throw;
    }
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
