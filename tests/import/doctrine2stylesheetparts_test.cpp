// The Doctrine 2 resolve and project stylesheets run in parts side by side, their parts' roots
// joined, give the document of one run: on merged mappings where what a class needs lies in
// other parts (a class mapped by a file and by annotations, a mapped superclass between two
// entities, a discriminator map naming a class of another file, an interface that one entity
// implements, one that none does, a target no mapping maps and a short name taken twice).
#include "importfixture.h"

#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace ImportTest;

namespace
{

// The root has six children: five mapping files and, last, the annotated mappings together with
// the list of PHP classes. Parents and implemented interfaces stand only in that list, so the
// classes of the mapping files depend on another child of the root. Product is mapped twice, with
// the tables "product" and "annotated", and Category is an entity of both ShopBundle and
// BlogBundle. A raw literal keeps the backslashes of the class names single.
const char kMerged[] = R"(<merged-xml-file>
<import-source path="/app/src/A/ShopBundle/Resources/config/doctrine/Product.orm.xml"
               import-path="/app/src/A/ShopBundle/Resources/config/doctrine" module="ShopBundle">
  <doctrine-mapping xmlns="http://doctrine-project.org/schemas/orm/doctrine-mapping">
    <entity name="A\ShopBundle\Entity\Product" table="product">
      <id name="id" type="integer"><generator strategy="AUTO"/></id>
      <field name="name" type="string" length="40"/>
      <many-to-one field="category" target-entity="Category" inversed-by="products"/>
      <many-to-one field="owner" target-entity="A\UserBundle\Model\OwnerInterface"/>
      <many-to-one field="vendor" target-entity="B\Vendor"/>
      <many-to-many field="tags" target-entity="A\BlogBundle\Entity\Tag"/>
    </entity>
  </doctrine-mapping>
</import-source>
<import-source path="/app/src/A/ShopBundle/Resources/config/doctrine/Category.orm.xml"
               import-path="/app/src/A/ShopBundle/Resources/config/doctrine" module="ShopBundle">
  <doctrine-mapping xmlns="http://doctrine-project.org/schemas/orm/doctrine-mapping">
    <entity name="A\ShopBundle\Entity\Category">
      <id name="id" type="integer"/>
      <one-to-many field="products" target-entity="Product" mapped-by="category"/>
    </entity>
  </doctrine-mapping>
</import-source>
<import-source path="/app/src/A/UserBundle/Resources/config/doctrine/User.orm.xml"
               import-path="/app/src/A/UserBundle/Resources/config/doctrine" module="UserBundle">
  <doctrine-mapping xmlns="http://doctrine-project.org/schemas/orm/doctrine-mapping">
    <entity name="A\UserBundle\Entity\User" table="users" inheritance-type="single_table">
      <discriminator-column name="kind" type="string"/>
      <discriminator-map>
        <discriminator-mapping value="user" class="User"/>
        <discriminator-mapping value="admin" class="A\UserBundle\Entity\Admin"/>
      </discriminator-map>
      <id name="id" type="integer"/>
      <many-to-one field="avatar" target-entity="A\UserBundle\Model\PictureInterface"/>
    </entity>
  </doctrine-mapping>
</import-source>
<import-source path="/app/src/A/UserBundle/Resources/config/doctrine/Admin.orm.xml"
               import-path="/app/src/A/UserBundle/Resources/config/doctrine" module="UserBundle">
  <doctrine-mapping xmlns="http://doctrine-project.org/schemas/orm/doctrine-mapping">
    <entity name="A\UserBundle\Entity\Admin"><field name="level" type="integer"/></entity>
    <mapped-superclass name="A\UserBundle\Entity\Stamped">
      <field name="created" type="datetime"/>
    </mapped-superclass>
  </doctrine-mapping>
</import-source>
<import-source path="/app/src/A/BlogBundle/Resources/config/doctrine/Blog.orm.xml"
               import-path="/app/src/A/BlogBundle/Resources/config/doctrine" module="BlogBundle">
  <doctrine-mapping xmlns="http://doctrine-project.org/schemas/orm/doctrine-mapping">
    <entity name="A\BlogBundle\Entity\Tag"><id name="id" type="string" length="8"/></entity>
    <entity name="A\BlogBundle\Entity\Category" table="blog_category">
      <id name="id" type="integer"/>
    </entity>
  </doctrine-mapping>
</import-source>
<doctrine-mappings xmlns="http://doctrine-project.org/schemas/orm/doctrine-mapping"
                   xmlns:t="urn:doctrine2-import:source">
  <import-source xmlns="" path="/app/src/A/ShopBundle/Entity/Product.php"
                 import-path="/app/src/A/ShopBundle/Entity" module="ShopBundle"
                 format="doctrine2-annotations">
    <doctrine-mapping xmlns="http://doctrine-project.org/schemas/orm/doctrine-mapping">
      <entity name="A\ShopBundle\Entity\Product" table="annotated">
        <id name="id" type="bigint"/>
      </entity>
    </doctrine-mapping>
  </import-source>
  <t:classes>
    <t:class name="A\UserBundle\Entity\User" kind="class">
      <t:implements name="A\UserBundle\Model\OwnerInterface"/>
    </t:class>
    <t:class name="A\UserBundle\Entity\Admin" kind="class" extends="A\UserBundle\Entity\Stamped"/>
    <t:class name="A\UserBundle\Entity\Stamped" kind="class" extends="A\UserBundle\Entity\User"/>
    <t:class name="A\UserBundle\Model\PictureInterface" kind="interface"/>
  </t:classes>
</doctrine-mappings>
</merged-xml-file>
)";

// The comparisons below are made on this text, so the order of elements and the white space count
// as well as the content.
std::string SavedText(Quenta::CXmlManipulator& document)
{
    // The named buffer outlives the copy made from its pointer, and passing the length copies all
    // of its bytes instead of stopping at the first zero.
    const String::CSmartString<char> bytes = document.SaveToBuffer();
    return std::string(bytes.c_str(), bytes.GetLength());
}

// The saved result of the stylesheet: of one run without parts for 0, else of the parts joined.
std::string Result(const char* stylesheet, Quenta::CXmlManipulator& input, unsigned parts)
{
    // Each call loads the stylesheet into a manipulator of its own, so no run can lean on what an
    // earlier one left in it.
    Quenta::CXsltManipulator xslt;
    // An ASSERT can't be used here, since it returns without a value and this function answers a
    // string.
    EXPECT_TRUE(xslt.LoadFromFile(Wide(StylesheetFolder() + "/" + stylesheet).c_str()));
    std::vector<boost::shared_ptr<Quenta::CXmlManipulator>> results;
    if (parts == 0)
        results.push_back(xslt.Transform(input));
    else
        results = xslt.TransformInParts(input, parts);
    // Parts without a share must still give a result: 8 parts of the merged root's six children
    // are expected to give 8 documents.
    EXPECT_EQ(parts == 0 ? 1u : parts, results.size());
    // This goes before the joining, which dereferences every result. The empty text answered here
    // differs from any saved document, so the caller's comparison fails instead of the test
    // crashing.
    for (const boost::shared_ptr<Quenta::CXmlManipulator>& result : results) {
        if (!result || !result->HasDocument())
            return std::string();
    }
    // The first result keeps its root and takes in the root children of the others, in the order
    // of the parts. Another order would give the same elements in another sequence, and so another
    // text.
    for (size_t part = 1; part < results.size(); ++part)
        EXPECT_TRUE(results.front()->AppendRootChildrenFrom(*results[part])) << part;
    return SavedText(*results.front());
}

// Gives every run a freshly parsed document, so nothing that one run does to its input reaches the
// next. In a call such as Result(..., *Read(text), parts) the temporary pointer lives until the
// whole expression ends, which covers the run. A text that fails to load is reported here, and the
// document is still answered.
std::unique_ptr<Quenta::CXmlManipulator> Read(const std::string& text)
{
    std::unique_ptr<Quenta::CXmlManipulator> document(new Quenta::CXmlManipulator);
    // The length is passed as an int, so the text has to be smaller than 2 GB.
    EXPECT_TRUE(document->LoadFromMemory(text.c_str(), static_cast<int>(text.size()), L"read.xml"));
    return document;
}

} // namespace

// The two runs without parts come first and serve as the reference. The project stylesheet reads
// the resolved text of the whole run at every number of parts, so a difference in the resolve step
// doesn't show up again as one in the project step.
TEST(Doctrine2StylesheetParts, ResolveAndProjectInPartsGiveTheDocumentsOfOneRun)
{
    // 0 parts takes the plain Transform, while 1 part already goes through TransformInParts, so
    // the loop below also compares the two ways on undivided input.
    const std::string resolved = Result("doctrine2-mapping-resolve.xsl", *Read(kMerged), 0);
    // What the parts must agree on is there.
    EXPECT_NE(std::string::npos,
              resolved.find("[A\\UserBundle\\Model\\PictureInterface] is an interface"));
    // That a class extends User is told only by the class list in the root's last child, while
    // User's own mapping is in the third.
    EXPECT_NE(std::string::npos, resolved.find("t:extends=\"A\\UserBundle\\Entity\\User\""));
    // No mapping names User as a target. This can only come from Product's owner, whose target
    // OwnerInterface is replaced by the one entity that implements it.
    EXPECT_NE(std::string::npos, resolved.find("target-entity=\"A\\UserBundle\\Entity\\User\""));
    // The import reads the resolved mappings from their file.
    const std::string project = Result("doctrine2-mapping-to-project.xsl", *Read(resolved), 0);
    // Vendor is mapped nowhere and still becomes an entity, the blog's Category gets a prefixed
    // name because the shop has one too, and the table "product" comes from Product's mapping
    // file, not from its annotations. The field "created" is declared only by the mapped
    // superclass Stamped. Each piece is searched as plain text, so the order of its attributes
    // matters.
    for (const char* part : {"<module name=\"AUserBundle\"", "<module name=\"ABlogBundle\"",
                             "<entity name=\"Vendor\">", "<entity name=\"ABlogBundle_Category\">",
                             "<attribute name=\"table\">product</attribute>",
                             "<inheritance-child discriminator-value=\"admin\" "
                             "derived-from=\"User\"/>",
                             "<field name=\"created\""})
        EXPECT_NE(std::string::npos, project.find(part)) << part << "\n" << project;
    // One part for each child of the merged root and more, some of them with no share.
    for (unsigned parts = 1; parts <= 8; ++parts) {
        // The whole text is compared, so a warning or class that is given twice, lost or moved by
        // the division fails the test.
        EXPECT_EQ(resolved, Result("doctrine2-mapping-resolve.xsl", *Read(kMerged), parts))
            << parts << " parts";
        // Reads the one-run resolved text, not the joined one.
        EXPECT_EQ(project, Result("doctrine2-mapping-to-project.xsl", *Read(resolved), parts))
            << parts << " parts";
    }
}
