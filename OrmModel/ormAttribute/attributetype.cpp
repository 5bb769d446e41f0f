#include <OrmModel/ormAttribute/attributetype.h>

#include <OrmModel/Behaviors/ormattributedatatype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>

namespace OrmModel
{

Logic::COrmAttributeDataType CAttributeType::GetDataType() const
{
    return Logic::COrmAttributeDataType(GetClass(), GetType());
}

void CAttributeType::SetParentAttributeType(TSingle<CAttributeType> parent)
{
    if (parent)
        SetOwnerProjectCfg(parent->GetOwnerProjectCfg(false));
    BaseObjects::CBaseAttributeType::SetParentAttributeType(parent);
}

String::CSmartString<wchar_t> CAttributeType::GetFullPath() const
{
    String::CSmartString<wchar_t> path = GetName();
    TSingle<CAttributeType> current = GetParentAttributeType(false);
    while (current) {
        path = current->GetName() + L"/" + path;
        current = current->GetParentAttributeType(false);
    }
    return path;
}

} // namespace OrmModel
