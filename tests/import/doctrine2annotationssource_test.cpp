// The reducing stylesheet of the Doctrine 2 import gives an annotation the full name of its
// declared spelling, whatever the case and prefix it was written with, and leaves every other
// name as it was read. Checked against a plain reading of that rule, for names that take the
// stylesheet's short way and for those that do not.
#include "importfixture.h"

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <string>

using namespace ImportTest;

namespace
{

const std::string kNamespace = "Doctrine\\ORM\\Mapping\\";
const std::string kSpellings =
    "|entity=Entity|mappedsuperclass=MappedSuperclass|embeddable=Embeddable|embedded=Embedded"
    "|table=Table|index=Index|uniqueconstraint=UniqueConstraint|column=Column|id=Id"
    "|generatedvalue=GeneratedValue|sequencegenerator=SequenceGenerator|version=Version"
    "|manytoone=ManyToOne|onetoone=OneToOne|onetomany=OneToMany|manytomany=ManyToMany"
    "|joincolumn=JoinColumn|joincolumns=JoinColumns|jointable=JoinTable"
    "|inheritancetype=InheritanceType|discriminatorcolumn=DiscriminatorColumn"
    "|discriminatormap=DiscriminatorMap|orderby=OrderBy|haslifecyclecallbacks=HasLifecycleCallbacks"
    "|cache=Cache|";

std::string Lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// XPath's substring-after and substring-before: "" where the text holds no pattern.
std::string After(const std::string& text, const std::string& pattern)
{
    const std::size_t at = text.find(pattern);
    return at == std::string::npos ? std::string() : text.substr(at + pattern.size());
}

std::string Before(const std::string& text, const std::string& pattern)
{
    const std::size_t at = text.find(pattern);
    return at == std::string::npos ? std::string() : text.substr(0, at);
}

// The rule, step by step as written: the full name without a leading "\", its own name in lower
// case when in the mapping namespace or unprefixed, and that name's declared spelling.
std::string ExpectedFullName(const std::string& name, const std::string& fullName)
{
    const std::string full = StartsWith(fullName, "\\") ? fullName.substr(1) : fullName;
    const std::string folded = Lower(full);
    const std::string written = Lower(name);
    std::string own;
    if (StartsWith(folded, Lower(kNamespace)))
        own = After(folded, Lower(kNamespace));
    else if (written.find('\\') == std::string::npos)
        own = written;
    const std::string declared = Before(After(kSpellings, "|" + own + "="), "|");
    return !own.empty() && !declared.empty() ? kNamespace + declared : full;
}

struct stAnnotationCase {
    const char* name;
    const char* fullName;
};

} // namespace

TEST(Doctrine2AnnotationsSource, GivesAnAnnotationTheFullNameOfItsDeclaredSpelling)
{
    const stAnnotationCase cases[] = {
        // Already the declared spelling's full name.
        {"ORM\\Column", "Doctrine\\ORM\\Mapping\\Column"},
        {"Id", "Doctrine\\ORM\\Mapping\\Id"},
        {"ORM\\HasLifecycleCallbacks", "Doctrine\\ORM\\Mapping\\HasLifecycleCallbacks"},
        // Another case of the name or of the namespace.
        {"ORM\\column", "Doctrine\\ORM\\Mapping\\column"},
        {"ORM\\MANYTOONE", "Doctrine\\ORM\\Mapping\\MANYTOONE"},
        {"ORM\\Column", "doctrine\\orm\\mapping\\Column"},
        {"ORM\\Column", "DOCTRINE\\ORM\\MAPPING\\column"},
        // Fully qualified with its leading backslash.
        {"\\Doctrine\\ORM\\Mapping\\Entity", "\\Doctrine\\ORM\\Mapping\\Entity"},
        {"\\Doctrine\\ORM\\Mapping\\entity", "\\Doctrine\\ORM\\Mapping\\entity"},
        {"\\Gedmo\\Slug", "\\Gedmo\\Slug"},
        // Unprefixed: the mapping's whatever its full name.
        {"manyToOne", "manyToOne"},
        {"Table", "App\\Entity\\Table"},
        {"Slug", "Slug"},
        // No name of the mapping.
        {"Gedmo\\Slug", "Gedmo\\Mapping\\Annotation\\Slug"},
        {"ORM\\Columns", "Doctrine\\ORM\\Mapping\\Columns"},
        {"ORM\\Column", "Doctrine\\ORM\\Mapping\\Column\\Extra"},
        {"ORM\\Entity", "DoctrineXORM\\Mapping\\Entity"},
        {"ORM\\", "Doctrine\\ORM\\Mapping\\"},
        {"ORM\\Colümn", "Doctrine\\ORM\\Mapping\\Colümn"},
        // Names that hold the separators of the list of spellings.
        {"ORM\\Table", "Doctrine\\ORM\\Mapping\\Table|index=Index"},
        {"ORM\\Id", "Doctrine\\ORM\\Mapping\\Id|"},
        {"ORM\\Id", "Doctrine\\ORM\\Mapping\\Id=Id"},
        {"ORM\\Id", "Doctrine\\ORM\\Mapping\\=Id"},
        {"ORM\\id", "Doctrine\\ORM\\Mapping\\id=Id|column"},
        {"table|index=Index", "table|index=Index"},
    };
    std::string text =
        "<ast><class name=\"ORM\\column\" full-name=\"Doctrine\\ORM\\Mapping\\column\">";
    for (const stAnnotationCase& c : cases)
        text +=
            std::string("<annotation name=\"") + c.name + "\" full-name=\"" + c.fullName + "\"/>";
    text += "</class></ast>";
    const boost::shared_ptr<Quenta::CXmlManipulator> reduced =
        TransformText("doctrine2-annotations-source.xsl", text);
    ASSERT_TRUE(reduced);
    // A class's full name is no annotation's.
    EXPECT_EQ("Doctrine\\ORM\\Mapping\\column",
              Narrow(reduced->GetValueByXPath(L"/ast/class/@full-name")));
    int index = 0;
    for (const stAnnotationCase& c : cases) {
        ++index;
        const std::wstring path = L"/ast/class/annotation[" + std::to_wstring(index) + L"]";
        EXPECT_EQ(c.name, Narrow(reduced->GetValueByXPath((path + L"/@name").c_str())));
        EXPECT_EQ(ExpectedFullName(c.name, c.fullName),
                  Narrow(reduced->GetValueByXPath((path + L"/@full-name").c_str())))
            << c.name << " " << c.fullName;
    }
    // The rule at hand rewrites some of them and leaves others.
    EXPECT_EQ("Doctrine\\ORM\\Mapping\\Column",
              ExpectedFullName("ORM\\column", "Doctrine\\ORM\\Mapping\\column"));
    EXPECT_EQ("Doctrine\\ORM\\Mapping\\ManyToOne", ExpectedFullName("manyToOne", "manyToOne"));
    EXPECT_EQ("Doctrine\\ORM\\Mapping\\Table|index=Index",
              ExpectedFullName("ORM\\Table", "Doctrine\\ORM\\Mapping\\Table|index=Index"));
}
