// Format-1 many-to-many relations (a join table and two sides) become format-2 many-to-many
// elements with their many-to-many entities.
#include <Logic/xmlSerialization/projectUpdater/tbla1to2projectupdater.h>

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace XmlSerialization
{

namespace
{

typedef Quenta::CXmlElement::ElementList TElementList;

// A missing child list comes back as an empty one, so the loops and the count check below can
// dereference the result without a null test.
boost::shared_ptr<TElementList> Children(const CTbla1to2ProjectUpdater::TElement& parent,
                                         const wchar_t* name)
{
    boost::shared_ptr<TElementList> children = parent->GetChildElements(name);
    return children ? children : boost::shared_ptr<TElementList>(new TElementList());
}

// The side's first "orm-properties", made when it has none.
CTbla1to2ProjectUpdater::TElement SideProperties(const CTbla1to2ProjectUpdater::TElement& side)
{
    CTbla1to2ProjectUpdater::TElement properties = side->GetFirstChildElement(L"orm-properties");
    return properties ? properties : side->AddChildElement(L"orm-properties");
}

} // namespace

// Runs after MigrateForeignKeys has covered all modules, since a side looks up its association by
// name and that association may belong to a later module. The new many-to-many is added to the
// same module that held the relation.
void CTbla1to2ProjectUpdater::MigrateManyToManyRelations(const TElement& module)
{
    boost::shared_ptr<TElementList> relations = Children(module, L"many-to-many-relation");
    for (const TElement& relation : *relations) {
        RenameVisualAttributes(relation);
        const TElement manyToMany = module->AddChildElement(L"many-to-many");
        manyToMany->SetAttribute(L"mn-entity", relation->GetAttribute(L"mn-table").c_str());
        const TElement first = manyToMany->AddChildElement(L"many-to-many-entity");
        const TElement second = manyToMany->AddChildElement(L"many-to-many-entity");
        boost::shared_ptr<TElementList> keys = Children(relation, L"many-to-many-foreign-key");
        // GetAt(0) and GetAt(1) below need exactly two keys. The check comes before either side is
        // migrated, so a wrong count stops the update while this relation's associations are still
        // in place.
        if (keys->GetCount() != 2)
            ThrowException(L"Invalid number of [many-to-many-foreign-key] elements in "
                           L"[many-to-many-relation]. MNTable [%ts] Expected number is 2.",
                           relation->GetAttribute(L"mn-table").c_str());
        MigrateManyToManySide(keys->GetAt(0), first);
        MigrateManyToManySide(keys->GetAt(1), second);

        // Must follow the side migration: a side may by now own the orm-properties moved from its
        // association, and SideProperties then adds to that element. In the reverse order the side
        // could end up with two of them.
        const TElement properties = relation->GetFirstChildElement(L"orm-properties");
        if (properties) {
            // The first key's entity takes the children of side-1-2, the second key's those of
            // side-2-1. Each emptied property is taken out, so what moves to the many-to-many
            // afterwards holds just the properties of the relation as a whole.
            const TElement sides[2] = {UpdaterHelpers::FindProperty(properties, L"side-1-2"),
                                       UpdaterHelpers::FindProperty(properties, L"side-2-1")};
            const TElement targets[2] = {first, second};
            for (int i = 0; i < 2; ++i) {
                if (!sides[i])
                    continue;
                const TElement target = SideProperties(targets[i]);
                boost::shared_ptr<TElementList> moved = sides[i]->GetChildElements();
                if (moved) {
                    for (const TElement& child : *moved)
                        UpdaterHelpers::MoveElement(child, target);
                }
                m_removed.Remove(sides[i]);
            }
            UpdaterHelpers::MoveElement(properties, manyToMany);
        }
        m_removed.Remove(relation);
    }
}

// A key has one of two forms. With foreign-key, the side absorbs the named association: its target
// name, fields, properties and aliases. With foreign-table, the side gets just a name and perhaps
// an alias, and the key stays behind to go out with the relation. If both attributes are present,
// foreign-key wins; if neither is, the update stops.
void CTbla1to2ProjectUpdater::MigrateManyToManySide(const TElement& key, const TElement& side)
{
    if (key->HasAttribute(L"foreign-key")) {
        const WString name = key->GetAttribute(L"foreign-key");
        const TElement association = UpdaterHelpers::FindFirstElementWithAttribute(
            *key->GetManipulator(), L"association", L"name", name);
        // An absorbed association is taken out below, so a second key naming the same foreign key
        // ends here unless another association shares the name.
        if (!association)
            ThrowException(L"Can't find association for query: %ts", name.c_str());
        // A crafted document may put the relation itself inside the association it names.
        if (UpdaterHelpers::IsSameOrAncestor(association, side))
            ThrowException(L"Association [%ts] encloses its many-to-many relation", name.c_str());
        side->SetAttribute(L"name", association->GetAttribute(L"to").c_str());
        if (key->HasAttribute(L"relation-alias"))
            side->SetAttribute(L"alias", key->GetAttribute(L"relation-alias").c_str());
        MoveAssociationFields(association, side);
        TElement properties = association->GetFirstChildElement(L"orm-properties");
        if (properties)
            UpdaterHelpers::MoveElement(properties, side);
        const bool bInverse = association->HasAttribute(L"inverse-alias");
        const bool bOwner = association->HasAttribute(L"owner-alias");
        // The aliases become attribute children of the side's properties, which are created only
        // if the association brought none. For example, inverse-alias "Users" and owner-alias
        // "Groups" give localAlias "Users" and foreignAlias "Groups". The name owner-alias exists
        // because MigrateForeignKeys renamed owning-alias.
        if (bInverse || bOwner) {
            if (!properties)
                properties = side->AddChildElement(L"orm-properties");
            if (bInverse)
                properties
                    ->AddChildElement(L"attribute", association->GetAttribute(L"inverse-alias"))
                    ->SetAttribute(L"name", L"localAlias");
            if (bOwner)
                properties->AddChildElement(L"attribute", association->GetAttribute(L"owner-alias"))
                    ->SetAttribute(L"name", L"foreignAlias");
        }
        // Taken out last, because the name, fields, properties and aliases above are all read from
        // the association.
        m_removed.Remove(association);
        m_removed.Remove(key);
        return;
    }
    if (key->HasAttribute(L"foreign-table")) {
        side->SetAttribute(L"name", key->GetAttribute(L"foreign-table").c_str());
        if (key->HasAttribute(L"relation-alias"))
            side->SetAttribute(L"alias", key->GetAttribute(L"relation-alias").c_str());
        return;
    }
    ThrowException(L"invalid many-to-many-foreign-key definition");
}

// Finds its elements under the name MigrateForeignKeys gave to foreign-key-column, so it depends
// on that pass having run.
void CTbla1to2ProjectUpdater::MoveAssociationFields(const TElement& association,
                                                    const TElement& side)
{
    boost::shared_ptr<TElementList> fields = Children(association, L"association-field");
    for (const TElement& field : *fields) {
        field->SetName(L"many-to-many-field");
        UpdaterHelpers::MoveElement(field, side);
    }
}

} // namespace XmlSerialization
