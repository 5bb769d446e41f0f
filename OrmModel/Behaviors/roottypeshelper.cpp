/*
 * Translates between root type names and the static types of model classes, using one table for
 * both directions. From name to type every row counts; from type to name only the rows marked
 * bFromType do, so several names can lead to one class while the class gives back a single name.
 * Null or empty input is answered before the table is read, and a value that no row holds raises
 * an ORM exception.
 */
#include <OrmModel/Behaviors/roottypeshelper.h>

#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/commenttags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/indextags.h>
#include <OrmModel/schema/indexfieldtags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>
#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>
#include <OrmModel/schema/regiontags.h>

#include <qnOrm/utility/ormexception.h>
#include <qnOrm/utility/statictypeof.h>

#include <cwchar>

namespace Logic
{

namespace
{

typedef OrmModel::ProjectModel PM;
using Quenta::Orm::StaticTypeOf;

// One name and the class it stands for. A class may appear in several rows, but only one of them
// should have bFromType set, since the search by type stops at the first such row.
struct stRootType {
    const wchar_t* name;
    const char* staticType;
    // The Entity-only names that lead to an entity but are never given for one.
    bool bFromType;
};

// In the order both translations test it.
const stRootType* RootTypes(size_t& count)
{
    // Static, so the pointer handed to the callers stays valid after the return and the rows are
    // set up only once.
    static const stRootType rows[] = {
        {L"PROJECT", StaticTypeOf<PM::Project>(), true},
        {L"MODULE", StaticTypeOf<PM::Module>(), true},
        {L"REGION", StaticTypeOf<PM::Region>(), true},
        {L"COMMENT", StaticTypeOf<PM::Comment>(), true},
        {L"ENTITY", StaticTypeOf<PM::Entity>(), true},
        {L"ENTITYFIELDS", StaticTypeOf<PM::Entity>(), false},
        {L"ENTITYASSOCIATIONS", StaticTypeOf<PM::Entity>(), false},
        {L"ENTITYINDEXES", StaticTypeOf<PM::Entity>(), false},
        {L"ENTITYINHERITANCES", StaticTypeOf<PM::Entity>(), false},
        {L"FIELD", StaticTypeOf<PM::Field>(), true},
        {L"INDEX", StaticTypeOf<PM::Index>(), true},
        {L"INDEXFIELD", StaticTypeOf<PM::IndexField>(), true},
        {L"ASSOCIATION", StaticTypeOf<PM::Association>(), true},
        {L"MANYTOMANY", StaticTypeOf<PM::ManyToManyAssociation>(), true},
        {L"MANYTOMANYENTITY", StaticTypeOf<PM::ManyToManyAssociationEntity>(), true},
        {L"INHERITANCE", StaticTypeOf<PM::InheritanceChild>(), true},
    };
    // Taken from the array itself, so an added row is counted without a change here.
    count = sizeof(rows) / sizeof(rows[0]);
    return rows;
}

} // namespace

String::CSmartString<wchar_t>
CRootTypesHelper::TranslateStaticObjectTypeToRootTypeName(const char* staticObjectType)
{
    if (staticObjectType == nullptr)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    size_t count = 0;
    const stRootType* pRows = RootTypes(count);
    // Static types are interned: one address a type for the whole process.
    for (size_t i = 0; i < count; ++i) {
        // The type of Entity gives "ENTITY". The "ENTITYFIELDS" row holds the same pointer but is
        // passed over because its flag is false.
        if (pRows[i].bFromType && pRows[i].staticType == staticObjectType)
            return String::CSmartString<wchar_t>(pRows[i].name);
    }
    QN_THROW(Quenta::Orm::MakeOrmException(L"Unsupported entity type for ORM attribute",
                                           L"Object [%s] doesn't support ORM attributes",
                                           staticObjectType));
}

const char* CRootTypesHelper::TranslateRootTypeNameToStaticObjectType(
    String::CSmartString<wchar_t> rootTypeName)
{
    if (rootTypeName.IsNull() || rootTypeName.IsEmpty())
        return nullptr;
    size_t count = 0;
    const stRootType* pRows = RootTypes(count);
    for (size_t i = 0; i < count; ++i) {
        // Exact match of the whole name: "ENTITYFIELDS" is not caught by the "ENTITY" row, and
        // "entity" matches nothing. Since "ENTITYFIELDS" gives the type of Entity, translating
        // that result back gives "ENTITY", not the name started from.
        if (std::wcscmp(pRows[i].name, rootTypeName.c_str()) == 0)
            return pRows[i].staticType;
    }
    QN_THROW(Quenta::Orm::MakeOrmException(L"Unsupported root type name for ORM attribute",
                                           L"Object [%ts] doesn't support ORM attributes",
                                           rootTypeName.c_str()));
}

} // namespace Logic
