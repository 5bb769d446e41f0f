// The two entities that a relation joins, as the editing services of associations, many-to-many
// associations and inheritances handle them: chosen in a row, found by their ids, the module of
// the relation's templates and their names on a creation template's root.
#pragma once

#include <Services/ModelObjects/modelobjecttemplateservice.h>
#include <Services/ModelObjects/modelservicetools.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <qnCore/qnServices/utils/validatorresult.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace OrmModel
{
class CEntity;
} // namespace OrmModel

namespace Quenta
{
class CXmlManipulator;
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
namespace Services
{
class CDatapackRow;
} // namespace Services
} // namespace Quenta

namespace Services
{
namespace ModelServiceTools
{

typedef OrmModel::TSingle<OrmModel::CEntity> TEndEntity;

// The id that the row's column names; none adds the translated finding on the error column.
std::int32_t ChosenEnd(Quenta::Services::CDatapackRow& row, const wchar_t* column,
                       Quenta::Services::CValidatorResultHolder& result, const wchar_t* errorColumn,
                       const char* context, const wchar_t* text);
// The ids of the row's "entityOwnerId" and "entityInverseId"; each missing one adds its text,
// translated, on "name".
std::pair<std::int32_t, std::int32_t>
ChosenOwnerAndInverse(Quenta::Services::CDatapackRow& row,
                      Quenta::Services::CValidatorResultHolder& result, const char* context,
                      const wchar_t* ownerText, const wchar_t* inverseText);
// The entities of the two ids, looked up in that order.
std::pair<TEndEntity, TEndEntity> FindEnds(Quenta::Orm::IOrmEntityManager& manager,
                                           std::int32_t firstId, std::int32_t secondId);
// The template marks "entity-owner" and "entity-inverse" of the ends' names, then the others.
CModelObjectTemplateService::TParams
EndMarks(const TEndEntity& owner, const TEndEntity& inverse,
         std::initializer_list<std::pair<const wchar_t*, WString>> others = {});
// The entity's module as the parent of a relation's template; none for no entity.
Quenta::Orm::COrmObjectSingleContainer ModuleOf(const TEndEntity& entity);
// Set through the document, so any name stays one attribute value.
void SetRootAttributes(Quenta::CXmlManipulator& document,
                       std::initializer_list<std::pair<const wchar_t*, WString>> attributes);
// The "create" template of the element for the parent with the marks as the document, its root
// given the attributes; a root "empty" when one of the entities that it names is missing.
// Whether they were all there.
bool LoadCreateTemplate(Quenta::CXmlManipulator& document, Quenta::Orm::IOrmEntityManager& manager,
                        std::initializer_list<const TEndEntity*> entities,
                        const Quenta::Orm::COrmObjectSingleContainer& parent,
                        const wchar_t* element, const CModelObjectTemplateService::TParams& marks,
                        std::initializer_list<std::pair<const wchar_t*, WString>> attributes = {});

} // namespace ModelServiceTools
} // namespace Services
