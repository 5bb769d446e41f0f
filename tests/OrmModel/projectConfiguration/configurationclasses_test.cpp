// The remaining entries of a configuration: external importers, import and export formats,
// inheritance types, script files and element templates.
#include <tests/OrmModel/modeldatabase.h>

#include <OrmModel/projectConfiguration/externalimporter.h>
#include <OrmModel/projectConfiguration/importexportformat.h>
#include <OrmModel/projectConfiguration/inheritancetype.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectConfiguration/scriptfile.h>
#include <OrmModel/projectConfiguration/template.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/schema/importexportformattags.h>
#include <OrmModel/schema/templatetags.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/indexes/index.h>
#include <qnOrm/ormObject/indexes/indexlist.h>
#include <qnOrm/ormObject/object/objectholder.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

namespace Orm = Quenta::Orm;
typedef OrmModel::ProjectConfiguration PC;
using OrmModel::TSingle;
using OrmTestGraph::Held;
typedef String::CSmartString<wchar_t> WString;

// Passes on the handle kept in a Held object, because the link setters and the Has... checks take
// a TSingle and not a raw pointer.
template <class T> TSingle<T> S(const Held<T>& object)
{
    return object.holder;
}

std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

// The property of an object by its column tag.
template <class Tag> Orm::IOrmObjectProperty& PropertyOf(Orm::IOrmObject& object)
{
    // The tags are compared as std::string, by their characters. Comparing the pointers would
    // depend on both sides sharing one literal.
    for (Orm::IOrmObjectProperty* pProperty : object.GetPropertyList()) {
        if (std::string(pProperty->GetPropertyTag()) == Orm::StaticTypeOf<Tag>())
            return *pProperty;
    }
    // The function returns a reference and so has no way to report "not found" as a value. The
    // exception ends the test that asked for an unknown tag.
    throw std::runtime_error("no property");
}

// An id that was never set reads as 2147483646 and not as 0, so a test for zero does not recognise
// a new object.
TEST(ConfigurationClasses, NewEntriesAreNull)
{
    Held<OrmModel::CExternalImporter> importer;
    EXPECT_EQ(2147483646, importer->GetId());
    EXPECT_TRUE(importer->GetName().IsNull());
    EXPECT_TRUE(importer->GetScriptFunctionImport().IsNull());
    EXPECT_FALSE(importer->HasProjectCfg());

    Held<OrmModel::CImportExportFormat> format;
    EXPECT_EQ(2147483646, format->GetId());
    EXPECT_TRUE(format->GetName().IsNull());
    EXPECT_TRUE(format->GetCaption().IsNull());
    // The getter returns a plain bool, so a null column reads as false. The test on IsFile below
    // tells the two apart through the property itself.
    EXPECT_FALSE(format->GetIsFile());

    Held<OrmModel::CInheritanceType> inheritance;
    EXPECT_EQ(2147483646, inheritance->GetId());
    EXPECT_TRUE(inheritance->GetName().IsNull());
    EXPECT_TRUE(inheritance->GetCaption().IsNull());

    Held<OrmModel::CScriptFile> script;
    EXPECT_EQ(2147483646, script->GetId());
    // The comparison with "(NULL)" checks the text that a null string converts to, where the other
    // entries are asked through IsNull().
    EXPECT_EQ("(NULL)", N(script->GetName()));
    EXPECT_EQ("(NULL)", N(script->GetStorageFile()));
    EXPECT_EQ(nullptr, script->GetProjectCfg(false).Get());

    Held<OrmModel::CTemplate> element;
    EXPECT_EQ(2147483646, element->GetId());
    // The list holds the results of the four getters, so one loop covers all text columns of a
    // template.
    for (const WString& text : {element->GetElement(), element->GetUseCase(),
                                element->GetSelector(), element->GetContent()})
        EXPECT_TRUE(text.IsNull());
    EXPECT_FALSE(element->HasProjectCfg());
}

// SetIsFile(false) on a new format leaves the column null. GetIsFile() returns false before and
// after, so the test has to look at the property to see it.
TEST(ConfigurationClasses, FalseLeavesIsFileNullAndTrueSetsIt)
{
    Held<OrmModel::CImportExportFormat> format;
    Orm::IOrmObjectProperty& isFile = PropertyOf<PC::ImportExportFormat::IsFile>(*format.pObject);
    format->SetIsFile(false);
    EXPECT_TRUE(isFile.IsNull());
    EXPECT_FALSE(format->GetIsFile());
    format->SetIsFile(true);
    EXPECT_FALSE(isFile.IsNull());
    EXPECT_TRUE(format->GetIsFile());
}

// Null is recognised by its text: a name set to exactly "(NULL)" cannot be told from a name that
// is missing. The ordinary path set first shows that the name was not null before.
TEST(ConfigurationClasses, ScriptNameOfTheNullTextReadsAsNull)
{
    Held<OrmModel::CScriptFile> script;
    script->SetName(WString(L"/cfg/doctrine/import.js"));
    EXPECT_FALSE(script->GetName().IsNull());
    script->SetName(WString(L"(NULL)"));
    EXPECT_TRUE(script->GetName().IsNull());
}

TEST(ConfigurationClasses, RelinkingMovesTheEntryAndKeepsWhatPointsAtIt)
{
    Held<OrmModel::CProjectCfg> first, second;
    Held<OrmModel::CImportExportFormat> format;
    Held<OrmModel::CInheritanceType> inheritance;
    Held<OrmModel::CExternalImporter> importer;
    Held<OrmModel::CScriptFile> script;
    Held<OrmModel::CTemplate> element;
    Held<OrmModel::CModule> module;
    Held<OrmModel::CInheritanceParent> parent;
    format->SetProjectCfg(S(first));
    inheritance->SetProjectCfg(S(first));
    importer->SetProjectCfg(S(first));
    script->SetProjectCfg(S(first));
    element->SetProjectCfg(S(first));
    // The module and the inheritance parent refer to two of the entries from outside the
    // configuration. They are there to show that moving an entry leaves such references alone.
    module->SetImportExportFormat(S(format));
    parent->SetInheritanceType(S(inheritance));

    // Only the entry's side is set. The setter also has to take the entry out of the first
    // configuration's collection and put it into the second's, which the checks below read from
    // the configurations.
    format->SetProjectCfg(S(second));
    inheritance->SetProjectCfg(S(second));
    importer->SetProjectCfg(S(second));
    script->SetProjectCfg(S(second));
    element->SetProjectCfg(S(second));
    EXPECT_FALSE(first->HasAnyImportExportFormats());
    EXPECT_FALSE(first->HasAnyInheritanceTypes());
    EXPECT_FALSE(first->HasAnyExternalImporters());
    EXPECT_FALSE(first->HasAnyScriptFiles());
    EXPECT_FALSE(first->HasAnyTemplates());
    EXPECT_TRUE(second->HasImportExportFormats(S(format)));
    EXPECT_TRUE(second->HasInheritanceTypes(S(inheritance)));
    EXPECT_TRUE(second->HasExternalImporters(S(importer)));
    EXPECT_TRUE(second->HasScriptFiles(S(script)));
    EXPECT_TRUE(second->HasTemplates(S(element)));
    // The move keeps the same objects, so the links made before it still return the same pointers.
    EXPECT_EQ(format.pObject, module->GetImportExportFormat(false).Get());
    EXPECT_EQ(inheritance.pObject, parent->GetInheritanceType(false).Get());

    // An empty handle unlinks the entry: its key reads as null and the second configuration loses
    // its one importer.
    importer->SetProjectCfg(TSingle<OrmModel::CProjectCfg>());
    EXPECT_FALSE(importer->HasProjectCfg());
    EXPECT_TRUE(importer->GetProjectCfgKey().IsNull());
    EXPECT_FALSE(second->HasAnyExternalImporters());
    // OnDeleted() has the same effect on the collection without a call to SetProjectCfg, so a
    // deleted template does not stay listed.
    element->OnDeleted();
    EXPECT_FALSE(second->HasAnyTemplates());
}

// The order of the parts counts as well as their number: the tags are joined line by line and
// compared as one text.
TEST(ConfigurationClasses, TemplateKeyIsConfigurationElementUseCaseSelector)
{
    Held<OrmModel::CTemplate> element;
    const Orm::IndexList& indexes = element->GetObjectHolder().GetIndexList();
    ASSERT_EQ(1u, indexes.GetCount());
    std::string parts;
    // The kind decides which pointer of a part is read: pProperty for a column, pAssociation for a
    // link. The configuration is a link, the other three parts are columns.
    for (const Orm::stIndexPart& part : indexes.GetIndex(0u)) {
        parts += part.kind == Orm::stIndexPart::KindProperty
                     ? std::string(part.pProperty->GetPropertyTag())
                     : std::string(part.pAssociation->GetAssociationTag());
        parts += "\n";
    }
    // The first tag is wrapped in std::string because two plain character pointers cannot be added
    // with +.
    EXPECT_EQ(std::string(Orm::StaticTypeOf<PC::Template::Associations::ProjectCfg>()) + "\n" +
                  Orm::StaticTypeOf<PC::Template::Element>() + "\n" +
                  Orm::StaticTypeOf<PC::Template::UseCase>() + "\n" +
                  Orm::StaticTypeOf<PC::Template::Selector>() + "\n",
              parts);
}

TEST(ConfigurationClasses, StoredTemplateWithoutContentReadsTheNullText)
{
    OrmModelTest::stModelDatabase db;
    // The template row refers to configuration 1, which in turn refers to both frameworks, so
    // these rows are inserted first.
    db.Exec("INSERT INTO OrmFramework (id, name) VALUES (1, 'doctrine')");
    db.Exec("INSERT INTO MvcFramework (id, name) VALUES (1, 'symfony')");
    db.Exec("INSERT INTO ProjectCfg (id, mvcFramework_id, ormFramework_id) VALUES (1, 1, 1)");
    db.Exec("INSERT INTO Template (id, element, useCase, selector, content, projectCfg_id) "
            "VALUES (4, 'entity', 'new', 'default', NULL, 1)");
    TSingle<OrmModel::CTemplate> element = db.Load<OrmModel::CTemplate, PC::Template>(4);
    ASSERT_TRUE(element);
    EXPECT_EQ("entity", N(element->GetElement()));
    // An SQL NULL is loaded as a null string, so it converts to "(NULL)" and also answers
    // IsNull(); it does not turn into an empty text.
    EXPECT_EQ("(NULL)", N(element->GetContent()));
    EXPECT_TRUE(element->GetContent().IsNull());
}

} // namespace
