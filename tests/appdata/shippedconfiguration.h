// Reads shipped configuration documents the way the catalogue and project configuration loaders
// read them (the same element paths, keys and merge rules) into plain values that tests compare,
// and records every grammar fault the loaders would refuse, so one test sees all of a file's.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Quenta
{
class CXmlManipulator;
}

namespace AppDataTest
{

struct stFramework {
    std::wstring caption;
    int visualOrder = 0;
    bool hasVisualOrder = false;
};

struct stCatalogue {
    std::map<std::wstring, stFramework> orms;
    std::map<std::wstring, stFramework> mvcs;
    std::set<std::pair<std::wstring, std::wstring>> pairs; // (MVC, ORM)
    std::set<std::wstring> importers;
};

struct stAttributeType {
    std::wstring elementClass;
    std::wstring type;
    std::wstring enumValues;
    std::wstring helpText;
};

struct stImportFormat {
    bool isFile = false;
    std::wstring caption;
};

struct stProjectConfiguration {
    std::set<std::wstring> dataTypes;
    std::set<std::wstring> containerTypes;
    std::set<std::wstring> scriptFiles;             // archive entry names, "/" separated
    std::map<std::wstring, std::wstring> functions; // column -> function name
    // (element, use case, selector) -> the template document as the loader stores it
    std::map<std::tuple<std::wstring, std::wstring, std::wstring>, std::wstring> templates;
    std::map<std::wstring, stImportFormat> formats;
    std::map<std::wstring, std::wstring> inheritanceTypes; // name -> caption
    std::map<std::wstring, std::map<std::wstring, std::wstring>> externalImporters;
    std::map<std::wstring, std::wstring> settings;
    std::map<std::wstring, std::wstring> dynamicWords;
    // "ENTITY/table" -> its type; top-level types by their name alone
    std::map<std::wstring, stAttributeType> attributeTypes;
};

// The four section kinds of one framework pair, as the project configuration loader forms them.
std::vector<std::wstring> SectionPaths(const std::wstring& orm, const std::wstring& mvc);

class CShippedConfiguration
{
public:
    // The document's entry name below the archive root ("config/orm/propel.tbla2.cfg.xml"),
    // against whose folder relative script paths resolve.
    CShippedConfiguration(Quenta::CXmlManipulator& document, std::wstring entryName);

    void ReadCatalogue(stCatalogue& catalogue);
    // Reads one section path ("//global-configuration", ...) into the configuration.
    void ReadSection(const std::wstring& sectionPath, stProjectConfiguration& configuration);
    // Every section path the document holds: its global sections, one per framework name and
    // one per pair.
    std::vector<std::wstring> HeldSections();

    const std::vector<std::string>& GetProblems() const { return m_problems; }

private:
    void ReadAttributeTypes(const std::wstring& sectionPath, stProjectConfiguration& configuration);
    void Problem(const std::wstring& text);

    Quenta::CXmlManipulator& m_document;
    std::wstring m_entryName;
    std::vector<std::string> m_problems;
};

// Resolves a script path written in a document as the loaders do: "gfs://" names an entry,
// anything else is relative to the document's folder. Empty when it leaves the archive.
std::wstring ResolveEntryName(const std::wstring& documentEntry, const std::wstring& path);

std::string Narrow(const std::wstring& text);

} // namespace AppDataTest
