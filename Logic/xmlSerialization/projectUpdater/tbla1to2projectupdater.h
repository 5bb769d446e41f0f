// Rewrites a parsed format-1 project document in place into the format-2 vocabulary.
#pragma once

#include <Logic/xmlSerialization/projectUpdater/updaterhelpers.h>

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <set>

namespace Quenta
{
class CXmlElement;
class CXmlManipulator;
} // namespace Quenta

namespace XmlSerialization
{

class CTbla1to2ProjectUpdater
{
public:
    typedef String::CSmartString<wchar_t> WString;
    typedef boost::shared_ptr<Quenta::CXmlElement> TElement;

    CTbla1to2ProjectUpdater() = default;
    CTbla1to2ProjectUpdater(const CTbla1to2ProjectUpdater&) = delete;
    CTbla1to2ProjectUpdater& operator=(const CTbla1to2ProjectUpdater&) = delete;

    // Per file: includes become external modules; nothing from version 600 on.
    void PreupdateTblaProject(Quenta::CXmlManipulator& document, int version);
    // Once on the assembled document; nothing from version 600 on.
    void UpdateTblaProject(Quenta::CXmlManipulator& document, int version);

    void MigrateRegionsAndCommentsAndEntities(const TElement& module);
    [[noreturn]] static void ThrowException(const wchar_t* format, ...);

    void MigrateIncludes(Quenta::CXmlManipulator& document);
    void MigrateProjectElement(Quenta::CXmlManipulator& document);
    void MigrateModules(Quenta::CXmlManipulator& document);
    static void RenameVisualAttributes(const TElement& element);
    static void ConvertColorAttribute(const TElement& element, const wchar_t* name);
    void MigrateTables(const TElement& module);
    void MigrateForeignKeys(const TElement& module);
    void MigrateManyToManyRelations(const TElement& module);
    void MigrateManyToManySide(const TElement& key, const TElement& side);
    void MoveAssociationFields(const TElement& association, const TElement& side);
    void RenameOrmProperties(Quenta::CXmlManipulator& document);
    static void RemoveVisualAttributes(const TElement& element);
    static WString GetOwnerModuleName(const TElement& element);

private:
    // The region and comment passes cover the whole document once per module; their elements'
    // attributes are renamed, and colours swapped, only the first time.
    void RenameVisualAttributesOnce(const TElement& element);

    // Elements taken out while the update runs, freed with the updater.
    UpdaterHelpers::CDetachedNodes m_removed;
    std::set<const void*> m_renamed;
};

} // namespace XmlSerialization
