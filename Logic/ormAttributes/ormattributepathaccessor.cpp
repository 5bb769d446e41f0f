#include <Logic/ormAttributes/ormattributepathaccessor.h>

#include <Logic/ormAttributes/ormattributemanipulator.h>
#include <Logic/ormAttributes/ormattributetypemanipulator.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/ormAttribute/repositoryattribute.h>
#include <OrmModel/ormAttribute/repositoryattributetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/smartstringconvert.h>

#include <cwctype>
#include <string>
#include <vector>

namespace Logic
{

namespace
{

typedef COrmAttributePathAccessor::WString WString;
typedef COrmAttributePathAccessor::TAttribute TAttribute;
typedef COrmAttributePathAccessor::TType TType;

std::wstring Trim(const std::wstring& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::iswspace(static_cast<wint_t>(text[begin])))
        ++begin;
    while (end > begin && std::iswspace(static_cast<wint_t>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

std::wstring Std(const WString& text)
{
    return text.IsNull() ? std::wstring() : std::wstring(text.c_str());
}

WString ToText(const std::wstring& text)
{
    return WString(text.c_str(), static_cast<int>(text.size()));
}

[[noreturn]] void ThrowUnknownIndex(const std::wstring& index)
{
    QN_THROW(Quenta::exception(true)
             << Quenta::errinfo_message_header(WString(L"Unknow container index"))
             << Quenta::MakeErrorMessage(L"Unknown index [%ts]", index.c_str()));
}

std::vector<std::wstring> Segments(const WString& path)
{
    std::vector<std::wstring> segments;
    const std::wstring text = Std(path);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t slash = text.find(L'/', start);
        const std::size_t end = slash == std::wstring::npos ? text.size() : slash;
        segments.push_back(text.substr(start, end - start));
        if (slash == std::wstring::npos)
            break;
        start = slash + 1;
    }
    return segments;
}

TType FindChildType(Quenta::Orm::IOrmEntityManager& manager, TType parent, const WString& name,
                    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg)
{
    TType type =
        OrmModel::FetchRepository<OrmModel::CAttributeTypeRepository>(manager).FindCorrectChild(
            parent, name, projectCfg);
    if (type.IsEmpty() && !parent.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::errinfo_message_header(WString(L"Unknown attribute type"))
                 << Quenta::MakeErrorMessage(L"Unknown attributey [%ts] in attribute type [%ts]",
                                             name.c_str(), parent->GetFullPath().c_str()));
    }
    return type;
}

TType WalkTypes(Quenta::Orm::IOrmEntityManager& manager,
                OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg, TType start,
                const WString& path)
{
    TType current = start;
    bool bFirst = start.IsEmpty();
    for (const std::wstring& raw : Segments(path)) {
        const std::wstring segment = Trim(raw);
        if (segment.empty())
            continue;
        if (segment == L"..") {
            current = current.IsEmpty() ? TType() : current->GetParentAttributeType(false);
        } else if (bFirst) {
            // Not a root type: nothing, rather than a failure.
            current = OrmModel::FetchRepository<OrmModel::CAttributeTypeRepository>(manager)
                          .FindCorrectChild(TType(), ToText(segment), projectCfg);
        } else {
            current = FindChildType(manager, current, ToText(segment), projectCfg);
        }
        bFirst = false;
        if (current.IsEmpty())
            return TType();
    }
    return current;
}

} // namespace

bool COrmAttributePathAccessor::ParseContainerIndex(WString index, TenmContainerIndexType& enmType,
                                                    WString& strValue, long& nValue)
{
    const std::wstring text = Trim(Std(index));
    if (text.empty())
        return false;
    std::wstring value = text.substr(1);
    switch (text[0]) {
    case L'#':
        enmType = enmIndexHash;
        break;
    case L'@':
        enmType = enmIndexAt;
        break;
    case L'$':
        enmType = enmIndexDollar;
        break;
    case L'\'':
    case L'"': {
        enmType = enmIndexQuoted;
        const std::size_t closing = value.find(text[0]);
        if (closing != std::wstring::npos)
            value.erase(closing, 1);
        break;
    }
    default:
        ThrowUnknownIndex(text);
    }
    const std::size_t hash = value.rfind(L'#');
    if (hash != std::wstring::npos) {
        nValue = ToText(value.substr(hash + 1)).ToLong();
        value.erase(hash);
    }
    strValue = ToText(value);
    return true;
}

void COrmAttributePathAccessor::SplitPathElement(const WString& segment, WString& name,
                                                 WString& index)
{
    const std::wstring text = Std(segment);
    const std::size_t open = text.find(L'[');
    if (open == std::wstring::npos) {
        name = ToText(Trim(text));
        index = WString(L"");
        return;
    }
    const std::size_t close = text.rfind(L']');
    const std::size_t end = close == std::wstring::npos || close < open ? text.size() : close;
    name = ToText(Trim(text.substr(0, open)));
    index = ToText(Trim(text.substr(open + 1, end - open - 1)));
}

TAttribute COrmAttributePathAccessor::GetChildAttribute(TAttribute parent, const WString& name)
{
    if (parent.IsEmpty())
        return TAttribute();
    TType parentType = parent->GetAttributeType(false);
    TAttribute candidate;
    TType candidateType;
    if (Std(name) == L"..") {
        candidate = parent->GetParentAttribute(false);
        candidateType = parentType.IsEmpty() ? TType() : parentType->GetParentAttributeType(false);
    } else {
        OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg;
        if (!parentType.IsEmpty())
            projectCfg = parentType->GetOwnerProjectCfg(false);
        candidateType = FindChildType(m_manager, parentType, name, projectCfg);
        if (!candidateType.IsEmpty())
            candidate = COrmAttributeManipulator::FindChildAttributeByType(m_manager, parent,
                                                                           candidateType);
    }
    if (candidate.IsEmpty() || candidateType.IsEmpty())
        return TAttribute();
    return candidate;
}

TAttribute COrmAttributePathAccessor::GetChildAttributeByContainerIndex(TAttribute container,
                                                                        const WString& index)
{
    TenmContainerIndexType type = enmIndexQuoted;
    WString value;
    long number = 0;
    if (container.IsEmpty() || !ParseContainerIndex(index, type, value, number))
        return TAttribute();
    OrmModel::CAttributeRepository& repository =
        OrmModel::FetchRepository<OrmModel::CAttributeRepository>(m_manager);
    switch (type) {
    case enmIndexHash: {
        const long position = value.ToLong(true);
        if (position == 2147483646)
            return TAttribute();
        return repository.GetChildByIndex(container, static_cast<int>(position));
    }
    case enmIndexQuoted:
        return repository.GetChildByKey(container, value);
    case enmIndexAt:
    case enmIndexDollar:
        break;
    }
    ThrowUnknownIndex(Std(index));
}

TAttribute COrmAttributePathAccessor::ProceedPathAndFindAttribute(TAttribute start,
                                                                  const WString& path, bool bCreate)
{
    TAttribute current = start;
    for (const std::wstring& raw : Segments(path)) {
        // Leading, trailing and doubled "/" add no step.
        if (Trim(raw).empty())
            continue;
        WString name;
        WString index;
        SplitPathElement(ToText(raw), name, index);
        TAttribute child = GetChildAttribute(current, name);
        if (child.IsEmpty()) {
            if (!bCreate)
                return TAttribute();
            child = CreateChild(current, name, path);
        }
        if (!index.IsNullOrEmpty()) {
            TAttribute item = GetChildAttributeByContainerIndex(child, index);
            if (item.IsEmpty()) {
                if (!bCreate)
                    return TAttribute();
                item = CreateItem(child, name, index, path);
            }
            child = item;
        }
        current = child;
    }
    return current;
}

TAttribute COrmAttributePathAccessor::CreateChild(TAttribute current, const WString& name,
                                                  const WString& path)
{
    TType parentType = current.IsEmpty() ? TType() : current->GetAttributeType(false);
    TType childType;
    if (!parentType.IsEmpty() && Std(name) != L"..")
        childType =
            FindChildType(m_manager, parentType, name, parentType->GetOwnerProjectCfg(false));
    if (childType.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't find correct child type for elem [%ts] in path [%ts]", name.c_str(),
                     path.c_str()));
    }
    TAttribute child =
        COrmAttributeManipulator::CreateChildAttribute(m_manager, current, childType, true);
    if (child.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't add correct child type for elem [%ts] in path [%ts]", name.c_str(),
                     path.c_str()));
    }
    return child;
}

TAttribute COrmAttributePathAccessor::CreateItem(TAttribute container, const WString& name,
                                                 const WString& index, const WString& path)
{
    TenmContainerIndexType type = enmIndexQuoted;
    WString value;
    long number = 0;
    ParseContainerIndex(index, type, value, number);
    // An item is keyed by its index, so that the same path finds it again: a quoted key as it
    // stands, a position only at the end of the container.
    WString key;
    if (type == enmIndexQuoted) {
        key = value;
    } else if (type == enmIndexHash) {
        const long position = value.ToLong(true);
        const int count =
            OrmModel::FetchRepository<OrmModel::CAttributeRepository>(m_manager).GetChildCount(
                container);
        if (position == count)
            key = ToText(std::to_wstring(position));
    }
    COrmAttributeTypeManipulator::TTypes itemTypes =
        COrmAttributeTypeManipulator::GetAvailableChilds(m_manager,
                                                         container->GetAttributeType(false));
    if (key.IsNullOrEmpty() || itemTypes.GetCount() != 1) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't add correct child type for elem [%ts] in path [%ts]", name.c_str(),
                     path.c_str()));
    }
    TAttribute item = COrmAttributeManipulator::CreateChildAttribute(m_manager, container,
                                                                     itemTypes.Get(0), false);
    item->SetKey(key);
    m_manager.Flush();
    return item;
}

TType COrmAttributePathAccessor::GetAttributeTypeByPath(
    Quenta::Orm::IOrmEntityManager& manager, OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg,
    const WString& path)
{
    return WalkTypes(manager, projectCfg, TType(), path);
}

TType COrmAttributePathAccessor::GetAttributeTypeByPath(Quenta::Orm::IOrmEntityManager& manager,
                                                        TType base, const WString& path)
{
    if (base.IsEmpty())
        return TType();
    return WalkTypes(manager, base->GetOwnerProjectCfg(false), base, path);
}

} // namespace Logic
