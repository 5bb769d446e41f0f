#include <OrmModel/projectModel/requiredentity.h>

#include <OrmModel/projectModel/entity.h>

#include <qnCore/qnCommon/exception.h>

namespace OrmModel
{

void RefuseEmptyEntity(const TSingle<CEntity>& entity, const char* operation)
{
    if (entity)
        return;
    QN_THROW(Quenta::exception(false)
             << Quenta::errinfo_message_header(String::CSmartString<wchar_t>(L"Entity is missing"))
             << Quenta::MakeErrorMessage("%s needs an entity, but the entity container is empty",
                                         operation));
}

} // namespace OrmModel
