/*
 * Turns the type number of a diagram object into the ORM's static type name through a single
 * switch, without keeping any state. Each number is a fixed contract with the objects that carry
 * it, so a new kind needs its own case here and must not reuse a number.
 */
#include <Logic/diagramLogic/diagramobjecttypetranslator.h>

#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/commenttags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/indextags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>
#include <OrmModel/schema/regiontags.h>

#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/exception.h>

#include <string>

namespace Logic
{

const char* CDiagramObjectTypeTranslator::TranslateDiagramTypeToOrmType(int diagramType)
{
    typedef OrmModel::ProjectModel PM;
    using Quenta::Orm::StaticTypeOf;
    // Each case returns the pointer that StaticTypeOf gives, not a literal with the same text.
    // MoveDiagramObjectToArea compares such type names by address, so an equal text stored
    // elsewhere would not match there.
    switch (diagramType) {
    case 1:
        return StaticTypeOf<PM::Project>();
    case 2:
        return StaticTypeOf<PM::Module>();
    case 3:
        return StaticTypeOf<PM::Region>();
    case 4:
        return StaticTypeOf<PM::Entity>();
    case 5:
        return StaticTypeOf<PM::Field>();
    case 6:
        return StaticTypeOf<PM::Index>();
    case 7:
        return StaticTypeOf<PM::Association>();
    case 8:
        return StaticTypeOf<PM::InheritanceChild>();
    case 9:
        return StaticTypeOf<PM::Comment>();
    case 10:
        return StaticTypeOf<PM::ManyToManyAssociation>();
    case 11:
        return StaticTypeOf<PM::ManyToManyAssociationEntity>();
    default:
        break;
    }
    // Reached only through the default case; 0 or 12, for example, ends here and throws.
    const std::string number = std::to_string(diagramType);
    QN_THROW(Quenta::exception(true)
             << Quenta::MakeErrorMessage("Unknown diagram object type [%s]", number.c_str()));
}

} // namespace Logic
