#include <Logic/xmlSerialization/projectUpdater/tbla1projectupdater.h>

#include <qnCore/qnString/Utils/stringutils.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <set>
#include <string>

namespace XmlSerialization
{

namespace
{

typedef Quenta::CXmlElement::ElementList TElementList;
typedef CTbla1ProjectUpdater::TElement TElement;
typedef CTbla1ProjectUpdater::WString WString;

boost::shared_ptr<TElementList> Children(const TElement& parent, const wchar_t* name)
{
    boost::shared_ptr<TElementList> children =
        parent ? parent->GetChildElements(name) : boost::shared_ptr<TElementList>();
    return children ? children : boost::shared_ptr<TElementList>(new TElementList());
}

// The first "orm-properties" child of every element of that name below each module child of
// the root, the walk of the later revision steps.
template <class TStep>
void ForEachModuleChild(Quenta::CXmlManipulator& document, const wchar_t* name, TStep step)
{
    const TElement root = document.GetRootElement();
    boost::shared_ptr<TElementList> modules = Children(root, L"module");
    for (const TElement& module : *modules) {
        boost::shared_ptr<TElementList> children = Children(module, name);
        for (const TElement& child : *children) {
            const TElement properties = child->GetFirstChildElement(L"orm-properties");
            if (properties)
                step(child, properties);
        }
    }
}

// A new "attribute" named so, with the text escaped.
TElement AddProperty(const TElement& parent, const wchar_t* name, const WString& text)
{
    const TElement property = parent->AddChildElement(L"attribute", text);
    property->SetAttribute(L"name", name);
    return property;
}

WString TextOf(const TElement& element)
{
    return element ? element->GetText() : WString(static_cast<const wchar_t*>(nullptr));
}

} // namespace

void CTbla1ProjectUpdater::UpdateTblaProject(Quenta::CXmlManipulator& document, int version)
{
    typedef void (CTbla1ProjectUpdater::*TStep)(Quenta::CXmlManipulator&);
    static const struct {
        int revision;
        TStep step;
    } kSteps[] = {
        {291, &CTbla1ProjectUpdater::NameForeignKeys},
        {292, &CTbla1ProjectUpdater::RemoveImportOrigin},
        {405, &CTbla1ProjectUpdater::MoveForeignKeyAliases},
        {409, &CTbla1ProjectUpdater::GroupForeignKeySideProperties},
        {414, &CTbla1ProjectUpdater::ConvertTableInheritance},
        {451, &CTbla1ProjectUpdater::GroupTableOptions},
    };
    for (const auto& entry : kSteps) {
        if (entry.revision > version)
            (this->*entry.step)(document);
    }
}

void CTbla1ProjectUpdater::NameForeignKeys(Quenta::CXmlManipulator& document)
{
    std::set<std::wstring> names;
    boost::shared_ptr<TElementList> keys = document.SelectElements(L"//foreign-key");
    if (!keys)
        return;
    for (const TElement& key : *keys) {
        const WString read = key->GetAttribute(L"name");
        std::wstring candidate = read.IsNull() ? std::wstring(L"FK_1") : std::wstring(read.c_str());
        int fallback = 1;
        while (names.count(candidate) != 0) {
            std::wstring next = String::IncrementNumericSuffix(candidate.c_str(), 1).c_str();
            // A number past 32 bits no longer grows; a numbered copy of the name still does.
            if (next == candidate)
                next = candidate + L"_" + std::to_wstring(fallback++);
            candidate = next;
        }
        names.insert(candidate);
        if (read.IsNull() || candidate != read.c_str())
            key->SetAttribute(L"name", candidate.c_str());
        const TElement properties = key->GetFirstChildElement(L"orm-properties");
        const TElement link = UpdaterHelpers::FindProperty(properties, L"linkTo");
        if (link)
            ConvertLinkToProperty(link);
    }
}

void CTbla1ProjectUpdater::ConvertLinkToProperty(const TElement& link)
{
    const TElement properties = link->GetParentElement();
    const TElement key = properties ? properties->GetParentElement() : TElement();
    const TElement module = key ? key->GetParentElement() : TElement();
    if (!module)
        return;
    const WString table = link->GetText();
    const TElement aliasProperty = UpdaterHelpers::FindProperty(properties, L"linkToAlias");
    const TElement localAliasProperty = UpdaterHelpers::FindProperty(properties, L"localAlias");
    const WString alias = TextOf(aliasProperty);
    const WString localAlias = TextOf(localAliasProperty);
    m_removed.Remove(link);
    m_removed.Remove(aliasProperty);
    m_removed.Remove(localAliasProperty);
    if (!properties->GetFirstChildElement(L"attribute"))
        m_removed.Remove(properties);

    const TElement relation = module->AddChildElement(L"many-to-many-relation");
    relation->SetAttribute(L"mn-table", key->GetAttribute(L"from").c_str());
    const TElement first = relation->AddChildElement(L"many-to-many-foreign-key");
    first->SetAttribute(L"foreign-key", key->GetAttribute(L"name").c_str());
    const TElement second = relation->AddChildElement(L"many-to-many-foreign-key");
    second->SetAttribute(L"foreign-table", table.c_str());
    if (!alias.IsNullOrEmpty())
        second->SetAttribute(L"relation-alias", alias.c_str());
    if (!localAlias.IsNullOrEmpty())
        first->SetAttribute(L"relation-alias", localAlias.c_str());
}

void CTbla1ProjectUpdater::RemoveImportOrigin(Quenta::CXmlManipulator& document)
{
    const TElement root = document.GetRootElement();
    if (!root)
        return;
    root->RemoveAttribute(L"imported-from");
    root->RemoveAttribute(L"imported-type");
    boost::shared_ptr<TElementList> modules = Children(root, L"module");
    for (const TElement& module : *modules) {
        module->RemoveAttribute(L"imported-type");
        module->RemoveAttribute(L"imported-from");
    }
}

void CTbla1ProjectUpdater::MoveForeignKeyAliases(Quenta::CXmlManipulator& document)
{
    ForEachModuleChild(
        document, L"foreign-key", [this](const TElement& key, const TElement& properties) {
            const TElement local = UpdaterHelpers::FindProperty(properties, L"localAlias");
            if (local) {
                key->SetAttribute(L"inverse-alias", local->GetText().c_str());
                m_removed.Remove(local);
            }
            const TElement foreign = UpdaterHelpers::FindProperty(properties, L"foreignAlias");
            if (foreign) {
                key->SetAttribute(L"owning-alias", foreign->GetText().c_str());
                m_removed.Remove(foreign);
            }
            if (!properties->HasChildElements())
                m_removed.Remove(properties);
        });
}

void CTbla1ProjectUpdater::GroupForeignKeySideProperties(Quenta::CXmlManipulator& document)
{
    static const wchar_t* const kMoves[][3] = {
        {L"foreignCascade", L"side-owning", L"cascade"},
        {L"cascade", L"side-inverse", L"cascade"},
        {L"foreignType", L"side-owning", L"type"},
        {L"type", L"side-inverse", L"type"},
    };
    ForEachModuleChild(
        document, L"foreign-key", [this](const TElement&, const TElement& properties) {
            for (const auto& move : kMoves) {
                const TElement property = UpdaterHelpers::FindProperty(properties, move[0]);
                if (property)
                    MoveIntoSideGroup(properties, property, move[1], move[2]);
            }
        });
}

void CTbla1ProjectUpdater::MoveIntoSideGroup(const TElement& properties, const TElement& property,
                                             const wchar_t* group, const wchar_t* newName)
{
    const WString text = property->GetText();
    TElement side = UpdaterHelpers::FindProperty(properties, group);
    if (!side)
        side = AddProperty(properties, group, WString(static_cast<const wchar_t*>(nullptr)));
    AddProperty(side, newName, text);
    m_removed.Remove(property);
}

void CTbla1ProjectUpdater::ConvertTableInheritance(Quenta::CXmlManipulator& document)
{
    ForEachModuleChild(
        document, L"table", [this, &document](const TElement& table, const TElement& properties) {
            const TElement inheritance = UpdaterHelpers::FindProperty(properties, L"inheritance");
            if (!inheritance)
                return;
            const WString extends = TextOf(UpdaterHelpers::FindProperty(inheritance, L"extends"));
            const WString type = TextOf(UpdaterHelpers::FindProperty(inheritance, L"type"));
            const WString keyField = TextOf(UpdaterHelpers::FindProperty(inheritance, L"keyField"));
            const WString keyValue = TextOf(UpdaterHelpers::FindProperty(inheritance, L"keyValue"));
            if (!extends.IsNull()) {
                const TElement parentTable = UpdaterHelpers::FindFirstElementWithAttribute(
                    document, L"table", L"name", extends);
                if (parentTable) {
                    const TElement parent = parentTable->AddChildElement(L"inheritance-parent");
                    parent->SetAttribute(L"type", type.c_str());
                    parent->SetAttribute(L"discriminator-column", keyField.c_str());
                    const TElement child = table->AddChildElement(L"inheritance-child");
                    child->SetAttribute(L"derived-from", extends.c_str());
                    child->SetAttribute(L"discriminator-value", keyValue.c_str());
                }
            }
            m_removed.Remove(inheritance);
        });
}

void CTbla1ProjectUpdater::GroupTableOptions(Quenta::CXmlManipulator& document)
{
    ForEachModuleChild(document, L"table", [](const TElement&, const TElement& properties) {
        const TElement charset = UpdaterHelpers::FindProperty(properties, L"charset");
        const TElement collate = UpdaterHelpers::FindProperty(properties, L"collate");
        const TElement type = UpdaterHelpers::FindProperty(properties, L"type");
        if (!charset && !collate && !type)
            return;
        const TElement options =
            AddProperty(properties, L"options", WString(static_cast<const wchar_t*>(nullptr)));
        for (const TElement& moved : {type, collate, charset}) {
            if (moved)
                UpdaterHelpers::MoveElement(moved, options);
        }
    });
}

} // namespace XmlSerialization
