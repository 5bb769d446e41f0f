// The accessors and links that the model's callers name, as the class descriptions spell them:
// a renamed or missing member fails to compile here.
#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/undoredostate.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/mvcwithorm.h>

#include <gtest/gtest.h>

#include <type_traits>

namespace
{

// Takes pointers to members of any classes and signatures and never calls through them, so no
// model object is needed. The type of each argument is deduced, which works only if the name
// refers to a single function; an overloaded member has to be cast to the signature that is meant.
template <class... Members> int Count(Members...)
{
    // The result comes from the length of the parameter pack alone. The real check is that the
    // argument list compiles, and the number merely gives the test something to compare at run
    // time.
    return static_cast<int>(sizeof...(Members));
}

TEST(AccessorNames, FieldHasItsColumnsCollectionsAndLinks)
{
    using B = OrmModel::BaseObjects::CBaseField;
    // The number has to change together with the list, since a dropped or added entry still
    // compiles but fails here. SetTmpDirtyFlag is cast to its int form because its bare name would
    // leave the deduction in Count without a single answer.
    EXPECT_EQ(49,
              Count(&B::SetId, &B::GetId, &B::SetName, &B::GetName, &B::SetDescription,
                    &B::GetDescription, &B::SetType, &B::GetType, &B::SetContainerType,
                    &B::GetContainerType, &B::SetSize, &B::GetSize, &B::SetRequired,
                    &B::GetRequired, &B::SetUnique, &B::GetUnique, &B::SetPrimaryKey,
                    &B::IsPrimaryKey, &B::SetAutoIncrement, &B::GetAutoIncrement,
                    &B::SetDefaultValue, &B::GetDefaultValue, &B::SetEnumValues, &B::GetEnumValues,
                    &B::SetScale, &B::GetScale, &B::SetSortOrder, &B::GetSortOrder, &B::SetUid,
                    &B::GetUid, &B::SetUuid, &B::GetUuid,
                    static_cast<void (B::*)(int)>(&B::SetTmpDirtyFlag), &B::GetTmpDirtyFlag,
                    &B::HasAssociationFromField, &B::HasAnyAssociationFromField,
                    &B::GetAssociationFromField, &B::GetEntityKey, &B::GetEntity, &B::HasEntity,
                    &B::SetEntity, &B::SetOwnerProject, &B::SetOrmAttribute,
                    &B::AddAssociationFromField, &B::AddIndexFields, &B::AddManyToManyToField,
                    &B::RemoveIndexFields, &B::RemoveManyToManyFromField, &B::DetachAssociations));
    // The list above accepts a member with any return type, so the exact bool is fixed separately.
    // declval stands in for an object inside decltype, where nothing is evaluated, and a different
    // type stops the build instead of failing a test.
    static_assert(std::is_same<bool, decltype(std::declval<B&>().IsPrimaryKey())>::value, "");
}

// The names follow a pattern of their own: objects join an entity's collections through AddTo
// members such as AddToFields, whereas the field class above has AddIndexFields without the To.
// Callers depend on these exact spellings.
TEST(AccessorNames, EntityHasItsCollectionsInverseSidesAndAddMembers)
{
    using B = OrmModel::BaseObjects::CBaseEntity;
    EXPECT_EQ(18, Count(&B::GetFields, &B::HasAnyFromAssociations, &B::HasToAssociations,
                        &B::GetIndexes, &B::GetManyToManyAssociationEntities,
                        &B::GetInheritanceParentKey, &B::GetInheritanceParent,
                        &B::HasInheritanceChild, &B::SetModule, &B::SetRegion,
                        &B::SetInheritanceParent, &B::SetInheritanceChild, &B::AddToFields,
                        &B::AddToFromAssociations, &B::AddToToAssociations, &B::AddToIndexes,
                        &B::AddToManyToManyAssociations, &B::AddToManyToManyAssociationEntities));
}

TEST(AccessorNames, ConfigurationAndCatalogueClassesUseSingularMembers)
{
    using Cfg = OrmModel::BaseObjects::CBaseProjectCfg;
    using Type = OrmModel::BaseObjects::CBaseAttributeType;
    using Attribute = OrmModel::BaseObjects::CBaseAttribute;
    using Mvc = OrmModel::BaseObjects::CBaseMvcFramework;
    using Pair = OrmModel::BaseObjects::CBaseMvcWithOrm;
    // One total covers five classes: 16 members of Cfg, 4 of Type, 3 of Attribute, 3 of Mvc and 8
    // of Pair make 34. Adding and removing name a single element, as in AddContainerType, while
    // reading names the whole collection, as in GetTemplates.
    EXPECT_EQ(34, Count(&Cfg::GetMvcKey, &Cfg::SetOrm, &Cfg::SetOwnerProject, &Cfg::GetOwnerProject,
                        &Cfg::HasContainerTypes, &Cfg::GetTemplates, &Cfg::AddContainerType,
                        &Cfg::RemoveContainerType, &Cfg::AddDataType, &Cfg::AddScriptFile,
                        &Cfg::AddImportExportFormat, &Cfg::AddInheritanceType,
                        &Cfg::AddExternalImporter, &Cfg::AddTemplate, &Cfg::AddDynamicWord,
                        &Cfg::RemoveCustomSetting, &Type::AddAttribute, &Type::RemoveAttribute,
                        &Type::AddChildAttributeType, &Type::RemoveChildAttributeType,
                        &Attribute::AddChildAttribute, &Attribute::GetRootAttributeKey,
                        &Attribute::SetRootAttribute, &Mvc::AddMvcWithOrm, &Mvc::RemoveMvcWithOrm,
                        &Mvc::GetMvcWithOrms, &Pair::SetMvcFrameworkId, &Pair::GetMvcFrameworkId,
                        &Pair::SetOrmFrameworkId, &Pair::GetOrmFrameworkId, &Pair::GetMvc,
                        &Pair::SetMvc, &Pair::HasOrm, &Pair::GetOrmKey));
}

TEST(AccessorNames, ProjectModelClassesUseTheirCollectionsNames)
{
    using Project = OrmModel::BaseObjects::CBaseProject;
    using Association = OrmModel::BaseObjects::CBaseAssociation;
    using Parent = OrmModel::BaseObjects::CBaseInheritanceParent;
    using State = OrmModel::BaseObjects::CBaseUndoRedoState;
    // Here the total is made of 7 members of Project, 2 of Association, 4 of Parent and 3 of
    // State. The naming differs even within this group: Association has AddToAssociationFields
    // with RemoveFromAssociationFields, while Parent has AddInheritanceChilds with
    // RemoveInheritanceChilds.
    EXPECT_EQ(16,
              Count(&Project::SetFullFileName, &Project::GetProjectCfgKey, &Project::SetProjectCfg,
                    &Project::HasAnyModules, &Project::AddModules, &Project::RemoveModules,
                    &Project::GetTmpModifiedFlag, &Association::AddToAssociationFields,
                    &Association::RemoveFromAssociationFields, &Parent::GetInheritanceChilds,
                    &Parent::AddInheritanceChilds, &Parent::RemoveInheritanceChilds,
                    &Parent::SetDiscriminatorField, &State::SetProjectId, &State::GetProjectId,
                    &State::GetTransactionId));
}

} // namespace
