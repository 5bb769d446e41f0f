/*
 * Reads a configuration document through XPath queries into plain maps and sets, and gathers
 * breaches of its grammar as text instead of stopping at the first. Section paths from
 * HeldSections or SectionPaths go to ReadSection, which adds to the configuration it is given;
 * ReadCatalogue does the same for the list of frameworks. Neither clears its target, so sections
 * read into one configuration merge, and where a key repeats the later value replaces the earlier
 * one. Attribute types need two passes: ReadAttributeTypes loads all elements of a section, then
 * resolves the references between them. Problems from these steps collect in m_problems.
 */
#include "shippedconfiguration.h"

#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnString/stringconversions.h>

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cwctype>
#include <optional>

namespace AppDataTest
{

namespace
{

using Element = boost::shared_ptr<Quenta::CXmlElement>;

// The element names accepted below attribute-types. LoadSettings reports any other name and stores
// no settings for that element.
const std::set<std::wstring> kAttributeClasses = {L"attribute", L"group",     L"struct",
                                                  L"ordered",   L"unordered", L"indexed"};
// The classes that hold items. With a scalar type, ResolveReferences gives them a "value" child
// that carries the item type.
const std::set<std::wstring> kContainerClasses = {L"ordered", L"unordered", L"indexed"};
// Compared without regard to case by IsScalarType. "decimal" is missing here because LoadSettings
// turns it into "integer" before the lookup.
const std::vector<std::wstring> kScalarTypes = {
    L"string",       L"read-only-string", L"integer",      L"float",
    L"bool",         L"bool-nn",          L"color",        L"field",
    L"entity",       L"entityParent",     L"entityChild",  L"entityChilren",
    L"enum",         L"enumEditable",     L"pathRelative", L"pathAbsolute",
    L"fileRelative", L"fileAbsolute"};
// The columns a section's own functions may fill. The names must be spelled as FunctionColumn
// builds them, or the function is reported and dropped; importers pass a narrower set of their
// own.
const std::set<std::wstring> kConfigurationFunctionColumns = {
    L"scriptFunctionImport", L"scriptFunctionExport", L"scriptFunctionFileScanner",
    L"scriptFunctionGetModuleInfo"};

// Keeps an absent attribute (nullopt) apart from one that is present but empty. The help-text and
// selector lookups depend on that difference; where both cases mean the same, AttributeOrEmpty is
// enough.
std::optional<std::wstring> Attribute(const Element& element, const wchar_t* name)
{
    const String::CSmartString<wchar_t> value = element->GetAttribute(name);
    if (value.IsNull())
        return std::nullopt;
    return std::wstring(value.c_str());
}

std::wstring AttributeOrEmpty(const Element& element, const wchar_t* name)
{
    return Attribute(element, name).value_or(std::wstring());
}

// A null context or a null list counts as no match, so callers loop over the result without
// checks. The path is evaluated from the context element: a bare tag finds only its direct
// children, while a path starting with "//" searches the whole document.
std::vector<Element> Select(const Element& context, const std::wstring& xpath)
{
    std::vector<Element> result;
    if (!context)
        return result;
    const auto list = context->SelectElements(xpath.c_str());
    if (list)
        result.assign(list->begin(), list->end());
    return result;
}

std::vector<Element> Children(const Element& element)
{
    std::vector<Element> result;
    const auto list = element->GetChildElements();
    if (list)
        result.assign(list->begin(), list->end());
    return result;
}

std::wstring Name(const Element& element)
{
    return element->GetName().c_str();
}

bool EqualsNoCase(const std::wstring& a, const std::wstring& b)
{
    // The sizes must be compared first: this form of std::equal takes no end for b and would read
    // past it if b were shorter.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

bool IsScalarType(const std::wstring& type)
{
    return std::any_of(kScalarTypes.begin(), kScalarTypes.end(),
                       [&](const std::wstring& known) { return EqualsNoCase(known, type); });
}

// visual-order is read as C wcstol with base 10 reads it.
int ParseDecimal(const std::wstring& text)
{
    // Text that doesn't start with a number gives 0 and trailing text is ignored, so "12abc" gives
    // 12. ReadCatalogue still sets hasVisualOrder in both cases.
    return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

// The column a function's type names: "file-scanner-function" gives scriptFunctionFileScanner.
std::wstring FunctionColumn(const std::wstring& type)
{
    // The type must end with "-function", otherwise the subtraction could wrap below zero;
    // readFunctions checks the ending before it calls this. "get-module-info-function" leaves
    // "get-module-info", and each part's first letter is raised to give
    // scriptFunctionGetModuleInfo.
    const std::wstring kind = type.substr(0, type.size() - std::wstring(L"-function").size());
    std::wstring column = L"scriptFunction";
    bool upper = true;
    for (wchar_t c : kind) {
        if (c == L'-') {
            upper = true;
            continue;
        }
        column += upper ? static_cast<wchar_t>(std::towupper(c)) : c;
        upper = false;
    }
    return column;
}

bool EndsWith(const std::wstring& text, const std::wstring& ending)
{
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Gives an empty string for a path without a slash, which callers take as "top level" for
// attribute types and as the archive root for entry names.
std::wstring ParentPath(const std::wstring& path)
{
    const auto slash = path.rfind(L'/');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// The attribute-type path that a reference names, resolved from the top-level types.
std::optional<std::wstring>
ResolveTypeReference(const std::map<std::wstring, stAttributeType>& types,
                     const std::wstring& reference)
{
    // Walks the reference part by part and keeps the path reached so far. "/ENTITY/table/../name"
    // goes through "ENTITY", "ENTITY/table", "ENTITY" and "ENTITY/name". Empty parts from leading
    // or doubled slashes are skipped.
    std::wstring current;
    std::size_t start = 0;
    // The bound includes the size itself so that a trailing slash ends in one empty part. After
    // the last part, start is size + 1 and the loop stops.
    while (start <= reference.size()) {
        std::size_t end = reference.find(L'/', start);
        if (end == std::wstring::npos)
            end = reference.size();
        const std::wstring part = reference.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        // Stepping above the top level makes the whole reference unresolvable, even if later parts
        // would name a type.
        if (part == L"..") {
            if (current.empty())
                return std::nullopt;
            current = ParentPath(current);
            continue;
        }
        current = current.empty() ? part : current + L"/" + part;
        // Each step on the way must be a known type, not just the final one.
        if (!types.count(current))
            return std::nullopt;
    }
    if (current.empty())
        return std::nullopt;
    return current;
}

// Fills a map of attribute types keyed by slash-separated path. LoadElement must have run for all
// elements before ResolveReferences starts, because a reference may name a type that comes later
// in the document. Both the map and the problem list belong to the caller and must outlive the
// reader.
class CAttributeTypeReader
{
public:
    CAttributeTypeReader(std::map<std::wstring, stAttributeType>& types,
                         std::vector<std::wstring>& problems)
        : m_types(types), m_problems(problems)
    {
    }

    // Loads an element and everything below it under parentPath. A nameless element is reported
    // and its whole subtree skipped, since no path can be formed for it.
    void LoadElement(const Element& element, const std::wstring& parentPath)
    {
        const std::wstring name = AttributeOrEmpty(element, L"name");
        if (name.empty()) {
            m_problems.push_back(L"<" + Name(element) + L"> without a name below [" + parentPath +
                                 L"]");
            return;
        }
        const std::wstring path = parentPath.empty() ? name : parentPath + L"/" + name;
        if (const auto inherit = Attribute(element, L"inherit")) {
            // The inherit value is an XPath evaluated from this element, so a relative path starts
            // here and not at the document root.
            const Element base = element->SelectSingleElement(inherit->c_str());
            if (!base) {
                m_problems.push_back(L"Can't find inherit base [" + *inherit +
                                     L"] for attribute [" + name + L"]");
            } else {
                // The base goes in first, under the path of the inheriting element, so that the
                // element's own settings and children loaded afterwards override or extend it. The
                // base's children are loaded with LoadElement, so their own inherit attributes are
                // followed too.
                LoadSettings(base, path);
                for (const Element& child : Children(base))
                    LoadElement(child, path);
            }
        }
        LoadSettings(element, path);
        for (const Element& child : Children(element))
            LoadElement(child, path);
    }

    // Containers with a scalar type get their "value" item type; references must resolve.
    void ResolveReferences(const std::wstring& path)
    {
        // This reference stays valid while the "value" entry is inserted below, because std::map
        // never moves its elements.
        stAttributeType& type = m_types[path];
        const bool container = kContainerClasses.count(type.elementClass) > 0;
        if (type.elementClass == L"struct" || container) {
            // A leading slash marks a reference to another type. It is only checked here; the type
            // keeps the text of the reference and nothing is copied from the type it names.
            if (!type.type.empty() && type.type[0] == L'/') {
                if (!ResolveTypeReference(m_types, type.type))
                    m_problems.push_back(L"Referred attribute [" + type.type +
                                         L"] wasn't found from attribute [" + path + L"]");
            } else if (container && !type.type.empty()) {
                // An <ordered name="tags" type="string"> at top level thus gains "tags/value" of
                // class attribute and type string. If the document declared such a child itself,
                // its class and type are replaced, but its help text and enum values stay.
                stAttributeType& item = m_types[path + L"/value"];
                item.elementClass = L"attribute";
                item.type = type.type;
            }
        }
        // The direct children are collected before descending because the recursion can insert
        // further entries into the map. A "value" item added above is already among them.
        std::vector<std::wstring> children;
        for (const auto& entry : m_types)
            if (ParentPath(entry.first) == path && entry.first != path)
                children.push_back(entry.first);
        for (const std::wstring& child : children)
            ResolveReferences(child);
    }

private:
    // Merges one element's settings into the entry at path. It runs twice for an inheriting
    // element, base first, so apart from the class, which is always taken from the current
    // element, an empty setting leaves the earlier value in place.
    void LoadSettings(const Element& element, const std::wstring& path)
    {
        const std::wstring elementClass = Name(element);
        std::wstring type = AttributeOrEmpty(element, L"type");
        if (type == L"decimal")
            type = L"integer";
        // Leaves before the entry at path is written, so an element of an unknown class adds no
        // settings of its own.
        if (!kAttributeClasses.count(elementClass)) {
            m_problems.push_back(L"Unknown class [" + elementClass + L"] at [" + path + L"]");
            return;
        }
        // A type is empty, a reference, a known scalar or unknown. Only the unknown one is
        // reported here; the check of class against type follows separately.
        const bool reference = !type.empty() && type[0] == L'/';
        const bool scalar = !type.empty() && !reference && IsScalarType(type);
        if (!type.empty() && !reference && !scalar)
            m_problems.push_back(L"Unknown attribute type [" + type + L"] in class [" +
                                 elementClass + L"] at [" + path + L"]");
        // An <attribute> needs a scalar type and a <struct> must not have one; groups and
        // containers pass with either. The test looks at the type written on this element, not at
        // one merged in earlier. An <attribute> with an unknown type is reported twice, once by
        // each check.
        if ((elementClass == L"struct" && scalar) || (elementClass == L"attribute" && !scalar))
            m_problems.push_back(L"Invalid combination [" + elementClass + L"] and [" + type +
                                 L"] at [" + path + L"]");

        const std::wstring parentPath = ParentPath(path);
        const stAttributeType* parent = nullptr;
        if (!parentPath.empty()) {
            // Indexing creates an empty entry if the parent was turned away for its class, so its
            // children still load and the two checks below don't apply to them.
            parent = &m_types[parentPath];
            if (parent->elementClass == L"attribute")
                m_problems.push_back(L"<attribute> [" + parentPath + L"] can't have the child [" +
                                     path + L"]");
            // A container that takes its items from another type may not also describe them
            // itself. One with a scalar type or none may have children.
            if (kContainerClasses.count(parent->elementClass) && !parent->type.empty() &&
                parent->type[0] == L'/')
                m_problems.push_back(L"[" + parentPath +
                                     L"] refers to another type and can't have the child [" + path +
                                     L"]");
        }

        // Inserting here doesn't disturb the parent pointer, which is read again below for the
        // help text.
        stAttributeType& target = m_types[path];
        target.elementClass = elementClass;
        if (!type.empty())
            target.type = type;
        const std::optional<std::wstring> help = Attribute(element, L"help-text");
        // Help text passes down level by level, because the parent was loaded before its children.
        // An attribute that is present but empty stops the parent's text from being taken over.
        const std::wstring helpText = help ? *help : (parent ? parent->helpText : std::wstring());
        if (!helpText.empty())
            target.helpText = helpText;
        const std::wstring enumValues = AttributeOrEmpty(element, L"enum-values");
        if (!enumValues.empty())
            target.enumValues = enumValues;
    }

    std::map<std::wstring, stAttributeType>& m_types;
    std::vector<std::wstring>& m_problems;
};

} // namespace

std::string Narrow(const std::wstring& text)
{
    return String::ConvertToStdString(text.c_str());
}

// The order is fixed: global, ORM, MVC, pair. HeldSections picks the pair path by index 3. The
// names are put between single quotes as they are, so they must not contain one.
std::vector<std::wstring> SectionPaths(const std::wstring& orm, const std::wstring& mvc)
{
    return {L"//global-configuration", L"//orm-configuration[@name='" + orm + L"']",
            L"//mvc-configuration[@name='" + mvc + L"']",
            L"//mvc-support-orm[@mvc-name='" + mvc + L"' and @orm-name='" + orm + L"']"};
}

// With the document "config/orm/a.xml", the path "..\scripts\b.js" becomes
// "config/orm/../scripts/b.js" and then "config/scripts/b.js". Backslashes are turned first, so
// the prefix test and the splitting deal with one separator only.
std::wstring ResolveEntryName(const std::wstring& documentEntry, const std::wstring& path)
{
    std::wstring text = path;
    std::replace(text.begin(), text.end(), L'\\', L'/');
    const std::wstring prefix = L"gfs://";
    // Text after the prefix counts from the archive root. A path that starts with a slash is
    // refused by returning an empty name, not read as relative.
    if (text.compare(0, prefix.size(), prefix) == 0)
        text = text.substr(prefix.size());
    else if (!text.empty() && text[0] == L'/')
        return std::wstring();
    else
        text = ParentPath(documentEntry) + L"/" + text;
    // Rebuilds the path from its parts, dropping empty ones and ".". That also removes the leading
    // slash that appears when the document lies in the root and its folder is empty.
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(L'/', start);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring part = text.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == L".")
            continue;
        if (part == L"..") {
            // A ".." with nothing left to drop would climb out of the archive. The check is made
            // at each step, so "../../../config/x" from "config/orm" is refused although it comes
            // back in.
            if (parts.empty())
                return std::wstring();
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::wstring result;
    for (const std::wstring& part : parts)
        result += (result.empty() ? L"" : L"/") + part;
    return result;
}

// Keeps a reference to the document, which must outlive this object; the entry name is its own
// copy.
CShippedConfiguration::CShippedConfiguration(Quenta::CXmlManipulator& document,
                                             std::wstring entryName)
    : m_document(document), m_entryName(std::move(entryName))
{
}

// Problems gather across all calls on this object and are never cleared, so GetProblems covers
// everything read so far.
void CShippedConfiguration::Problem(const std::wstring& text)
{
    m_problems.push_back(Narrow(text));
}

// Adds the document's frameworks, supported pairs and importers to the catalogue. Framework
// elements are looked up as direct children of the root, importers at any depth.
void CShippedConfiguration::ReadCatalogue(stCatalogue& catalogue)
{
    const Element root = m_document.GetRootElement();
    for (const auto& [tag, frameworks] : {std::make_pair(L"mvc-configuration", &catalogue.mvcs),
                                          std::make_pair(L"orm-configuration", &catalogue.orms)}) {
        for (const Element& element : Select(root, tag)) {
            const std::wstring name = AttributeOrEmpty(element, L"name");
            if (name.empty()) {
                Problem(std::wstring(L"<") + tag + L"> without a name");
                continue;
            }
            // Finds or creates the entry, so a framework described in several places is merged: a
            // caption or order that is empty or absent leaves the earlier value alone.
            stFramework& framework = (*frameworks)[name];
            const std::wstring caption = AttributeOrEmpty(element, L"caption");
            if (!caption.empty())
                framework.caption = caption;
            const std::wstring order = AttributeOrEmpty(element, L"visual-order");
            if (!order.empty()) {
                framework.visualOrder = ParseDecimal(order);
                framework.hasVisualOrder = true;
            }
        }
    }
    for (const Element& element : Select(root, L"mvc-support-orm")) {
        const std::wstring mvc = AttributeOrEmpty(element, L"mvc-name");
        const std::wstring orm = AttributeOrEmpty(element, L"orm-name");
        if (mvc.empty() || orm.empty()) {
            Problem(L"<mvc-support-orm> without both framework names");
            continue;
        }
        // Indexing alone creates a framework with default values if it has none yet, so both names
        // of a pair can be found in the maps even when nothing else describes them.
        catalogue.mvcs[mvc];
        catalogue.orms[orm];
        catalogue.pairs.insert({mvc, orm});
    }
    for (const Element& element : Select(root, L"//external-importer"))
        catalogue.importers.insert(AttributeOrEmpty(element, L"name"));
}

// Returns each path once, in the order global, ORM, MVC, pair. Elements that share a name share a
// path, and ReadSection reads them together.
std::vector<std::wstring> CShippedConfiguration::HeldSections()
{
    std::vector<std::wstring> sections;
    const Element root = m_document.GetRootElement();
    auto add = [&](const std::wstring& path) {
        if (std::find(sections.begin(), sections.end(), path) == sections.end())
            sections.push_back(path);
    };
    // The name goes into an XPath literal between single quotes, which a quote inside it would end
    // early. Such a section is reported and left out of the result.
    auto quotable = [&](const std::wstring& name) {
        if (name.find(L'\'') == std::wstring::npos)
            return true;
        Problem(L"framework name [" + name + L"] can't stand in a section path");
        return false;
    };
    if (!Select(root, L"//global-configuration").empty())
        add(L"//global-configuration");
    for (const wchar_t* tag : {L"orm-configuration", L"mvc-configuration"}) {
        for (const Element& element : Select(root, std::wstring(L"//") + tag)) {
            const std::wstring name = AttributeOrEmpty(element, L"name");
            if (!name.empty() && quotable(name))
                add(std::wstring(L"//") + tag + L"[@name='" + name + L"']");
        }
    }
    for (const Element& element : Select(root, L"//mvc-support-orm")) {
        const std::wstring mvc = AttributeOrEmpty(element, L"mvc-name");
        const std::wstring orm = AttributeOrEmpty(element, L"orm-name");
        if (!mvc.empty() && !orm.empty() && quotable(mvc) && quotable(orm))
            add(SectionPaths(orm, mvc)[3]);
    }
    return sections;
}

// Reads the parts of a section one after another. Every query starts with the section path, so if
// several elements match that path, their contents are read as one section.
void CShippedConfiguration::ReadSection(const std::wstring& section,
                                        stProjectConfiguration& configuration)
{
    const Element root = m_document.GetRootElement();
    for (const Element& element : Select(root, section + L"/data-types/data-type")) {
        const std::wstring name = AttributeOrEmpty(element, L"name");
        if (name.empty())
            Problem(section + L": data type without a name");
        configuration.dataTypes.insert(name);
    }
    for (const Element& element : Select(root, section + L"/data-types/container-type")) {
        const std::wstring name = AttributeOrEmpty(element, L"name");
        if (name.empty())
            Problem(section + L": container type without a name");
        configuration.containerTypes.insert(name);
    }
    auto readScriptFiles = [&](const std::wstring& path) {
        for (const Element& element : Select(root, path + L"/script-settings/script-file")) {
            const std::wstring name = AttributeOrEmpty(element, L"name");
            const std::wstring entry = ResolveEntryName(m_entryName, name);
            // The name needs its own test: an empty one resolves to the document's folder, which
            // is not an empty entry.
            if (name.empty() || entry.empty())
                Problem(section + L": script file [" + name + L"] names no archive entry");
            else
                configuration.scriptFiles.insert(entry);
        }
    };
    auto readFunctions = [&](const std::wstring& path, std::map<std::wstring, std::wstring>& target,
                             const std::set<std::wstring>& columns) {
        for (const Element& element : Select(root, path + L"/script-settings/function")) {
            const std::wstring name = AttributeOrEmpty(element, L"name");
            const std::wstring type = AttributeOrEmpty(element, L"type");
            // This has to come before FunctionColumn, which cuts the ending off without checking
            // for it.
            if (!EndsWith(type, L"-function")) {
                Problem(section + L": Invalid script function def. Postfix `-function` required [" +
                        type + L"]");
                continue;
            }
            const std::wstring column = FunctionColumn(type);
            // With the section's columns, "import-function" passes as scriptFunctionImport, while
            // "foo-function" becomes scriptFunctionFoo and is reported. When two functions name
            // the same column, the last one is kept.
            if (!columns.count(column))
                Problem(section + L": Can't set script name to field [" + column + L"]");
            else if (name.empty())
                Problem(section + L": function of type [" + type + L"] without a name");
            else
                target[column] = name;
        }
    };
    readScriptFiles(section);
    readFunctions(section, configuration.functions, kConfigurationFunctionColumns);

    for (const Element& element : Select(root, section + L"/element-templates/template")) {
        std::wstring elementName = AttributeOrEmpty(element, L"element");
        std::wstring useCase = AttributeOrEmpty(element, L"use-case");
        // Only an absent selector becomes "none"; an empty attribute stays empty and forms a
        // different key.
        std::wstring selector = Attribute(element, L"selector").value_or(L"none");
        // Handles the form that has a name but no element: the name becomes the selector. With the
        // name "basic" and the use case "new-project", the key is (project, wizard-create, basic);
        // any other use case gives (field, wizard-create, basic).
        if (const auto oldName = Attribute(element, L"name"); oldName && elementName.empty()) {
            selector = *oldName;
            // Must run before the next line, which overwrites the use case this choice depends on.
            elementName = useCase == L"new-project" ? L"project" : L"field";
            useCase = L"wizard-create";
        }
        if (elementName.empty() || useCase.empty()) {
            Problem(section + L": Invalid <template> element, missing `element` or `use-case`");
            continue;
        }
        // Only the first child element becomes the template; elements after it are not read.
        const Element content = element->GetFirstChildElement();
        if (!content) {
            Problem(section + L": template " + elementName + L"/" + useCase + L"/" + selector +
                    L" has no content");
            continue;
        }
        Quenta::CXmlManipulator stored;
        stored.CreateFromElement(m_document, content);
        configuration.templates[{elementName, useCase, selector}] =
            stored.SaveToString(true).c_str();
    }
    for (const Element& element :
         Select(root, section + L"/import-export-formats/import-export-format")) {
        const std::wstring name = AttributeOrEmpty(element, L"name");
        if (name.empty())
            Problem(section + L": import or export format without a name");
        const std::wstring caption = AttributeOrEmpty(element, L"caption");
        stImportFormat& format = configuration.formats[name];
        // An absent type compares unequal to "file", so isFile is true only when the attribute
        // says exactly that. Both fields are set on every read, so a repeated format name replaces
        // the earlier one completely.
        format.isFile = Attribute(element, L"type") == std::optional<std::wstring>(L"file");
        format.caption = caption.empty() ? name : caption;
    }
    for (const Element& element : Select(root, section + L"/inheritances-types/inheritance-type")) {
        const std::wstring name = AttributeOrEmpty(element, L"name");
        if (name.empty())
            Problem(section + L": inheritance type without a name");
        configuration.inheritanceTypes[name] = AttributeOrEmpty(element, L"caption");
    }
    for (const Element& element : Select(root, section + L"/external-importer")) {
        const std::wstring name = AttributeOrEmpty(element, L"name");
        if (name.empty())
            Problem(section + L": external importer without a name");
        // The importer's functions and files are selected through the whole document.
        readFunctions(section + L"/external-importer", configuration.externalImporters[name],
                      {L"scriptFunctionImport"});
        // The query covers all importers of the section, so with two of them the same files are
        // selected twice. The set keeps each entry once, but a bad script name is reported once
        // per importer. The functions work alike: both importers receive the import function that
        // comes last.
        readScriptFiles(section + L"/external-importer");
    }
    for (const auto& [group, target] :
         {std::make_pair(std::wstring(L"/specific-settings/setting"), &configuration.settings),
          std::make_pair(std::wstring(L"/dynamic-words/dynamic-word"),
                         &configuration.dynamicWords)}) {
        for (const Element& element : Select(root, section + group)) {
            std::wstring value = AttributeOrEmpty(element, L"value");
            // The value attribute takes precedence over the element's text. An empty attribute
            // counts as missing, and an element without text gives an empty string.
            if (value.empty()) {
                const String::CSmartString<wchar_t> text = element->GetText();
                value = text.IsNull() ? std::wstring() : std::wstring(text.c_str());
            }
            (*target)[AttributeOrEmpty(element, L"name")] = value;
        }
    }
    ReadAttributeTypes(section, configuration);
}

void CShippedConfiguration::ReadAttributeTypes(const std::wstring& section,
                                               stProjectConfiguration& configuration)
{
    std::vector<std::wstring> problems;
    // Works directly on the configuration's map, so types from sections read earlier take part:
    // they can be referred to and extended. A reference to a type in a section that is read later
    // is reported, which makes the order of ReadSection calls matter.
    CAttributeTypeReader reader(configuration.attributeTypes, problems);
    std::vector<std::wstring> topLevel;
    for (const Element& element :
         Select(m_document.GetRootElement(), section + L"/attribute-types/*")) {
        reader.LoadElement(element, std::wstring());
        topLevel.push_back(AttributeOrEmpty(element, L"name"));
    }
    // Starts only after the loop above has loaded the whole section. Nameless elements were
    // already reported by LoadElement and have no path to resolve.
    for (const std::wstring& name : topLevel)
        if (!name.empty())
            reader.ResolveReferences(name);
    // The reader doesn't know which section it works on, so the section is put in front here.
    for (const std::wstring& problem : problems)
        Problem(section + L": " + problem);
}

} // namespace AppDataTest
