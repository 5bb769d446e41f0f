/*
 * Turns a format-1 project document into format 2 by renaming elements and attributes in place,
 * lifting the project's data to the root and taking emptied elements out into m_removed. Includes
 * are handled by a separate entry point, ahead of the main update. The main update then treats the
 * project element, the modules and the property elements in that order, and later passes search
 * for names that earlier ones leave behind, so the order matters. An error is thrown as an
 * exception and changes already made to the document stay.
 */
#include <Logic/xmlSerialization/projectUpdater/tbla1to2projectupdater.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/smartstringconvert.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <cstdarg>
#include <cstdint>

namespace XmlSerialization
{

namespace
{

typedef Quenta::CXmlManipulator::ElementList TElementList;

// Both entry points return from this version on, so a document at 599 is still migrated and one at
// 600 is left alone.
const int kFormat2Version = 600;

// Format-1 visual attribute names and their format-2 names, in the order they are renamed.
const wchar_t* const kVisualRenames[][2] = {
    {L"visTxtColor", L"txt-color"},
    {L"visTextColor", L"txt-color"},
    {L"visBkColor", L"bk-color"},
    {L"visSizeX", L"size-x"},
    {L"visSizeX2", L"size-x2"},
    {L"visSizeY", L"size-y"},
    {L"visSizeY2", L"size-y2"},
    {L"visPositionX", L"position-x"},
    {L"visPositionY", L"position-y"},
    {L"visCenterX", L"center-position-x"},
    {L"visCenterY", L"center-position-y"},
    {L"visCaption1X", L"caption1-position-x"},
    {L"visCaption2X", L"caption2-position-x"},
    {L"visCaption1Y", L"caption1-position-y"},
    {L"visCaption2Y", L"caption2-position-y"},
    {L"visSplitted", L"splitted"},
};

const wchar_t* const kRemovedVisualAttributes[] = {
    L"visBkColor",   L"visSizeX",     L"visSizeX2",    L"visSizeY",   L"visSizeY2",
    L"visPositionX", L"visPositionY", L"visCenterX",   L"visCenterY", L"visCaption1X",
    L"visCaption2X", L"visCaption1Y", L"visCaption2Y",
};

// The project element's attributes that move to the root, in this order.
const wchar_t* const kProjectAttributes[] = {L"orm",      L"mvc",         L"uuid",
                                             L"name",     L"description", L"visSizeX",
                                             L"visSizeY", L"visSizeX2",   L"visSizeY2"};

// Gives an empty list in place of a null one, so callers can loop over the result directly.
boost::shared_ptr<TElementList> Children(const CTbla1to2ProjectUpdater::TElement& parent,
                                         const wchar_t* name)
{
    boost::shared_ptr<TElementList> children = parent->GetChildElements(name);
    return children ? children : boost::shared_ptr<TElementList>(new TElementList());
}

// The elements of that name anywhere in the document, those of "visual-data" left out.
boost::shared_ptr<TElementList> Everywhere(Quenta::CXmlManipulator& document, const wchar_t* name)
{
    boost::shared_ptr<TElementList> elements =
        document.SelectElements((String::CSmartString<wchar_t>(L"//") + name).c_str());
    boost::shared_ptr<TElementList> result(new TElementList());
    if (elements) {
        for (const CTbla1to2ProjectUpdater::TElement& element : *elements) {
            // Records in "visual-data" bear the names of the elements they describe, as
            // CTbla2ProjectUpdater writes them. Without this test a record named "module" would be
            // migrated as if it were a module.
            if (!UpdaterHelpers::IsInsideVisualData(element))
                result->Add(element);
        }
    }
    return result;
}

// An attribute the source lacks leaves the target's own value standing; one it has replaces that
// value.
void CopyAttribute(const CTbla1to2ProjectUpdater::TElement& source,
                   const CTbla1to2ProjectUpdater::TElement& target, const wchar_t* name)
{
    if (source->HasAttribute(name))
        target->SetAttribute(name, source->GetAttribute(name).c_str());
}

} // namespace

void CTbla1to2ProjectUpdater::PreupdateTblaProject(Quenta::CXmlManipulator& document, int version)
{
    if (version >= kFormat2Version)
        return;
    UpdaterHelpers::TraceStatus(QN_LOCATION_INFO(), L"Migrating old Tabula project to version 2.0");
    MigrateIncludes(document);
}

void CTbla1to2ProjectUpdater::UpdateTblaProject(Quenta::CXmlManipulator& document, int version)
{
    if (version >= kFormat2Version)
        return;
    UpdaterHelpers::TraceStatus(QN_LOCATION_INFO(), L"Migrating old Tabula project to version 2.0");
    // Comes before MigrateModules because it copies module positions under their format-1 names,
    // visPositionX and visPositionY, and relies on that pass to rename them.
    MigrateProjectElement(document);
    MigrateModules(document);
    // Comes last because the project and many-to-many passes still look for "orm-properties" and
    // create new ones under that name. Renamed earlier, the existing elements would be missed.
    RenameOrmProperties(document);
}

// Formats the caller's message first and passes the result on as an argument, so a percent sign in
// project data is not read as a placeholder. Callers must pass plain wide character pointers, such
// as c_str(), through the ellipsis. A detail of "Can't find association for query: fk1" is
// appended to the fixed sentence about TBLA1 and TBLA2.
void CTbla1to2ProjectUpdater::ThrowException(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WString detail;
    detail.FormatV(format, arguments);
    va_end(arguments);
    QN_THROW(Quenta::exception(true)
             << Quenta::errinfo_message_header(WString(L"Migrating error"))
             << Quenta::MakeErrorMessage(L"Error migrating project from TBLA1 to TBLA2. %ts",
                                         detail.c_str()));
}

void CTbla1to2ProjectUpdater::MigrateIncludes(Quenta::CXmlManipulator& document)
{
    boost::shared_ptr<TElementList> includes = Everywhere(document, L"include");
    for (const TElement& include : *includes) {
        include->SetName(L"external-module");
        const WString name = include->GetAttribute(L"name");
        include->RemoveAttribute(L"name");
        if (name.IsNull())
            continue;
        // Files written on Windows name their module files with "\".
        const Quenta::CFilePath path(name);
        include->SetAttribute(L"storage-path", path.GetPathWithForwardSlashes().GetPath().c_str());
    }
}

// Uses the first project element found and does nothing when there is none. The project may itself
// be the document root, in which case copying its attributes to the root changes nothing.
void CTbla1to2ProjectUpdater::MigrateProjectElement(Quenta::CXmlManipulator& document)
{
    boost::shared_ptr<TElementList> projects = Everywhere(document, L"project");
    const TElement root = document.GetRootElement();
    if (projects->IsEmpty() || !root)
        return;
    const TElement project = projects->GetAt(0);
    for (const wchar_t* name : kProjectAttributes)
        CopyAttribute(project, root, name);
    // The attributes were copied under their format-1 names, so this call is what turns the root's
    // visSizeX into size-x.
    RenameVisualAttributes(root);
    boost::shared_ptr<TElementList> positions = Children(project, L"module-position");
    for (const TElement& position : *positions) {
        const TElement module = UpdaterHelpers::FindFirstElementWithAttribute(
            document, L"module", L"name", position->GetAttribute(L"name"));
        // A position whose module is not in the document is dropped along with the project
        // element.
        if (!module)
            continue;
        CopyAttribute(position, module, L"visPositionX");
        CopyAttribute(position, module, L"visPositionY");
    }
    // Moved before the project is taken out, since the properties would otherwise leave the
    // document with it.
    const TElement properties = project->GetFirstChildElement(L"orm-properties");
    if (properties && project != root)
        UpdaterHelpers::MoveElement(properties, root);
    // When the project is the root, taking it out would remove the whole document, so it stays.
    if (UpdaterHelpers::IsSameOrAncestor(project, root))
        return;
    m_removed.Remove(project);
}

// Works in two rounds over the modules. The first renames tables and foreign keys and nests
// regions; the second converts many-to-many relations, which may refer to a foreign key of a
// different module and so need every module's associations to exist.
void CTbla1to2ProjectUpdater::MigrateModules(Quenta::CXmlManipulator& document)
{
    boost::shared_ptr<TElementList> modules = Everywhere(document, L"module");
    for (const TElement& module : *modules) {
        RenameVisualAttributes(module);
        // Must precede the region pass, which selects tables by their new name "entity".
        MigrateTables(module);
        MigrateForeignKeys(module);
        MigrateRegionsAndCommentsAndEntities(module);
    }
    for (const TElement& module : *modules)
        MigrateManyToManyRelations(module);
    // Format 1 names its regions where format 2 gives them a caption; the names keyed the
    // nesting above, for every module, so they turn into captions only now.
    boost::shared_ptr<TElementList> regions = Everywhere(document, L"region");
    for (const TElement& region : *regions) {
        // A region that already has a caption keeps it, and its name stays beside it.
        if (!region->HasAttribute(L"caption"))
            region->RenameAttribute(L"name", L"caption");
    }
}

// Takes the tables directly under the module and renames them and their parts where they stand, so
// columns become fields and references to columns in indexes and inheritance parents follow.
void CTbla1to2ProjectUpdater::MigrateTables(const TElement& module)
{
    boost::shared_ptr<TElementList> tables = Children(module, L"table");
    for (const TElement& table : *tables) {
        RenameVisualAttributes(table);
        table->SetName(L"entity");
        boost::shared_ptr<TElementList> columns = Children(table, L"column");
        for (const TElement& column : *columns) {
            RenameVisualAttributes(column);
            column->RenameAttribute(L"values", L"enum-values");
            column->SetName(L"field");
        }
        boost::shared_ptr<TElementList> parents = Children(table, L"inheritance-parent");
        for (const TElement& parent : *parents) {
            RenameVisualAttributes(parent);
            parent->RenameAttribute(L"discriminator-column", L"discriminator-field");
        }
        boost::shared_ptr<TElementList> children = Children(table, L"inheritance-child");
        for (const TElement& child : *children)
            RenameVisualAttributes(child);
        boost::shared_ptr<TElementList> indexes = Children(table, L"index");
        for (const TElement& index : *indexes) {
            RenameVisualAttributes(index);
            boost::shared_ptr<TElementList> indexColumns = Children(index, L"index-column");
            for (const TElement& indexColumn : *indexColumns)
                indexColumn->SetName(L"index-field");
        }
    }
}

// The names set here, association, association-field and owner-alias, are the ones
// MigrateManyToManySide and MoveAssociationFields read later. Changing one means changing both
// places.
void CTbla1to2ProjectUpdater::MigrateForeignKeys(const TElement& module)
{
    boost::shared_ptr<TElementList> keys = Children(module, L"foreign-key");
    for (const TElement& key : *keys) {
        RenameVisualAttributes(key);
        key->SetName(L"association");
        key->RenameAttribute(L"owning-alias", L"owner-alias");
        boost::shared_ptr<TElementList> columns = Children(key, L"foreign-key-column");
        for (const TElement& column : *columns) {
            RenameVisualAttributes(column);
            column->SetName(L"association-field");
        }
    }
}

// Also covers the "orm-properties" elements that the many-to-many pass added to its new sides.
void CTbla1to2ProjectUpdater::RenameOrmProperties(Quenta::CXmlManipulator& document)
{
    boost::shared_ptr<TElementList> properties = Everywhere(document, L"orm-properties");
    for (const TElement& element : *properties)
        element->SetName(L"orm-attributes");
}

// Must run once per element, because the colour conversion is its own inverse: a visTxtColor of
// 255 becomes a txt-color of 16711680, and a second run would turn it back into 255. Passes that
// meet an element repeatedly go through RenameVisualAttributesOnce.
void CTbla1to2ProjectUpdater::RenameVisualAttributes(const TElement& element)
{
    for (const auto& rename : kVisualRenames)
        element->RenameAttribute(rename[0], rename[1]);
    element->RemoveAttribute(L"visShowCaption");
    // Works on the new names, so it has to follow the renaming loop.
    ConvertColorAttribute(element, L"txt-color");
    ConvertColorAttribute(element, L"bk-color");
}

void CTbla1to2ProjectUpdater::RemoveVisualAttributes(const TElement& element)
{
    for (const wchar_t* name : kRemovedVisualAttributes)
        element->RemoveAttribute(name);
}

void CTbla1to2ProjectUpdater::ConvertColorAttribute(const TElement& element, const wchar_t* name)
{
    const WString text = element->GetAttribute(name);
    if (text.IsNullOrEmpty())
        return;
    // Read as the 32-bit value the format-1 writer meant, clamped as the C library does there.
    const std::uint32_t value =
        static_cast<std::uint32_t>(static_cast<std::int32_t>(text.ToLong()));
    // Swaps the lowest and third bytes, keeps the second and drops the top one. For example,
    // 1122867 (0x112233) becomes 3351057 (0x332211), and -1 becomes 16777215 (0xFFFFFF).
    const std::uint32_t swapped =
        ((value >> 16) & 0xFFu) | (value & 0xFF00u) | ((value & 0xFFu) << 16);
    element->SetAttribute(name, String::FormatString(L"%u", swapped).c_str());
}

} // namespace XmlSerialization
