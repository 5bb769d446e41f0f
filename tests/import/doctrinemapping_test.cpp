// The Doctrine 2 importer against Doctrine's own mapping rules, one small application for each
// rule: annotation names in any case, class constants, traits, interfaces as targets, mapped
// superclasses of mapping files, inheritance defaults, embeddables, shared columns, association
// keys and nested bundles. Each test checks the imported model, line by line.
#include "importfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <string>
#include <vector>

using namespace ImportTest;

namespace
{

std::string Text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class DoctrineMapping : public testing::Test
{
protected:
    DoctrineMapping() { m_fixture.LoadDocuments(); }

    // Imports the fixture (below tests/data/import) and answers its model, its folder written
    // "/app".
    std::vector<std::string> Model(const std::string& fixture, const wchar_t* mvc = L"Symfony2")
    {
        return ModelOf(FixtureFolder(fixture), mvc);
    }

    // The same of an application in any folder.
    std::vector<std::string> ModelOf(const std::string& folder, const wchar_t* mvc = L"Symfony2")
    {
        m_run = m_fixture.Run(folder, L"Doctrine2", mvc);
        EXPECT_FALSE(m_run.failure.bThrown) << m_run.failure.message;
        EXPECT_TRUE(m_fixture.NothingPending());
        std::vector<std::string> model = m_fixture.ModelDump(folder, "/app");
        if (std::getenv("TOLVI_PRINT_MODEL") != nullptr)
            std::cout << Text(model) << Text(m_run.progress);
        return model;
    }

    // The progress lines that hold the text.
    // The lines on standard error that hold the text.
    int Warnings(const std::string& text) const
    {
        return static_cast<int>(std::count_if(
            m_run.warnings.begin(), m_run.warnings.end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    // Each line is a warning of the run once, and standard error holds no other line.
    void ExpectWarnings(const std::vector<std::string>& expected) const
    {
        for (const std::string& line : expected)
            EXPECT_EQ(1, std::count(m_run.progress.begin(), m_run.progress.end(), line))
                << line << "\n" << Text(m_run.progress);
        for (const std::string& line : m_run.warnings)
            EXPECT_TRUE(std::find(expected.begin(), expected.end(), line) != expected.end())
                << "unexpected warning: " << line;
    }

    CImportFixture m_fixture;
    stImportRun m_run;
};

// Every expected line is in the model, no line of the model starts with one of the refused
// beginnings, and every field has a type (the loader adds type-less ones for names that
// nothing maps).
void ExpectModel(const std::vector<std::string>& model, const std::vector<std::string>& expected,
                 const std::vector<std::string>& refused = {})
{
    for (const std::string& line : expected)
        EXPECT_TRUE(std::find(model.begin(), model.end(), line) != model.end())
            << "missing: " << line << "\n" << Text(model);
    for (const std::string& line : model) {
        for (const std::string& beginning : refused)
            EXPECT_NE(0u, line.rfind(beginning, 0)) << "unexpected: " << line;
        if (line.rfind("field|", 0) == 0) {
            EXPECT_NE('|', line[line.find('|', 6) + 1]) << "no type: " << line;
        }
    }
}

// The lines of the model that start with the text.
std::vector<std::string> Lines(const std::vector<std::string>& model, const std::string& beginning)
{
    std::vector<std::string> lines;
    for (const std::string& line : model)
        if (line.rfind(beginning, 0) == 0)
            lines.push_back(line);
    return lines;
}

} // namespace


TEST_F(DoctrineMapping, AnnotationNamesAreFoundWhateverTheirCase)
{
    // "@ORM\entity", "@ORM\column", "@id", "@COLUMN", "@manytoone" map as their declared names.
    const std::vector<std::string> model = Model("doctrine2-annotation-case");
    EXPECT_EQ("Imported [2] of [2] schema files", m_run.progress.back());
    ExpectModel(model,
                {"entity|App|Author|", "entity|App|Book|",
                 "attribute|entity|Author|table=author",
                 "field|Author.id|integer|||||required,primary,auto-increment|",
                 "field|Author.name|string|120||||required|",
                 "field|Book.id|integer|||||required,primary,auto-increment|",
                 "field|Book.title|string|200||||required|",
                 "field|Book.published_on|date||||||",
                 "field|Book.writer_id|integer|||||required|",
                 "association|Book>Author|author|books|writer_id>id"});
    EXPECT_EQ(6u, Lines(model, "field|").size()) << Text(model);
}

TEST_F(DoctrineMapping, ClassConstantsAndClassNamesResolveAsPhpResolvesThem)
{
    const std::vector<std::string> model = Model("doctrine2-class-constants");
    // Imported classes and their aliases ("PlacedOrder::class"), a string in the class's own
    // namespace, a fully qualified string, "self::class", a name relative to an imported
    // namespace, and "::class" in the discriminator map.
    EXPECT_EQ((std::vector<std::string>{
                  "association|Category>Category|parent||parent_id>id",
                  "association|Customer>Product|favourite||favourite_id>id",
                  "association|Order>Customer|customer||customer_id>id",
                  "association|Product>Category|category||category_id>id",
                  "association|Product>Customer|supplier||supplier_id>id",
                  "association|Product>Order|firstOrder||firstOrder_id>id"}),
              Lines(model, "association|"));
    ExpectModel(model,
                {"entity|App\\Entity\\Catalog|Product|",
                 "many-to-many|order_product|Order|owning|products|order_id>id",
                 "many-to-many|order_product|Product|inverse||product_id>id",
                 "inheritance-parent|Order|channel|SINGLE_TABLE|shop",
                 "inheritance-child|PhoneOrder>Order|phone"},
                {"entity|App\\Entity\\Sales|Product|"});
    EXPECT_EQ(6u, Lines(model, "entity|").size()) << Text(model);
    for (const std::string& line : model)
        EXPECT_EQ(std::string::npos, line.find("::class")) << line;
}

TEST_F(DoctrineMapping, TraitsBringTheirMappedPropertiesWhereverTheyLie)
{
    const std::vector<std::string> model = Model("doctrine2-traits");
    // The three trait files are read for their mapping, and are no entities.
    EXPECT_EQ("Imported [6] of [6] schema files", m_run.progress.back());
    EXPECT_EQ((std::vector<std::string>{"entity|App|Article|", "entity|App|Comment|",
                                        "entity|App|User|"}),
              Lines(model, "entity|"));
    // Article: its own column, IdentifiedTrait's key, BlameableTrait's association and the
    // columns of the trait that BlameableTrait uses; the "insteadof" and "as" rules change
    // nothing.
    EXPECT_EQ((std::vector<std::string>{"field|Article.created_at|datetime|||||required|",
                                        "field|Article.created_by_id|integer||||||",
                                        "field|Article.id|integer|||||required,primary,auto-increment|",
                                        "field|Article.title|string|200||||required|",
                                        "field|Article.updated_at|datetime||||||"}),
              Lines(model, "field|Article."));
    ExpectModel(model,
                {"association|Article>User|createdBy||created_by_id>id",
                 "association|Comment>Article|article||article_id>id",
                 "field|Comment.id|integer|||||required,primary,auto-increment|",
                 "field|Comment.created_at|datetime|||||required|",
                 "field|Comment.updated_at|datetime||||||",
                 "field|User.id|integer|||||required,primary,auto-increment|",
                 "field|User.email|string|180||||required,unique|"});
}

TEST_F(DoctrineMapping, InterfaceTargetsAreTheEntitiesDoctrineResolvesThemTo)
{
    // The same application configured in each of Symfony's formats: its own YAML, or the XML or
    // PHP configuration of doctrine2-interfaces-config in its place.
    for (const std::string format : {"yaml", "xml", "php"}) {
        CFixtureCopy copy(FixtureFolder("doctrine2-interfaces"), "app");
        const std::string packages = copy.Path() + "/config/packages";
        if (format != "yaml") {
            std::filesystem::remove(packages + "/doctrine.yaml");
            std::filesystem::copy_file(FixtureFolder("doctrine2-interfaces-config") + "/doctrine." + format,
                                       packages + "/doctrine." + format);
        }
        const std::vector<std::string> model = ModelOf(copy.Path());
        // The configuration picks Customer among the two implementations; Product implements
        // ProductInterface through its mapped superclass; nothing implements NoteInterface.
        EXPECT_EQ((std::vector<std::string>{
                      "association|Purchase>Customer|customer||customer_id>id",
                      "association|Purchase>NoteInterface|note||note_id>id",
                      "association|Purchase>Product|product||product_id>id"}),
                  Lines(model, "association|"))
            << format;
        ExpectModel(model,
                    {"entity|App|NoteInterface|",
                     "attribute|entity|NoteInterface|class=App\\Model\\NoteInterface",
                     // The underscore naming strategy names the join table.
                     "many-to-many|purchase_note_interface|Purchase|owning|remarks|purchase_id>id",
                     "field|Product.sku|string|32||||required|"},
                    {"entity|App|CustomerInterface|", "entity|App|ProductInterface|",
                     "entity|App|CatalogItem|"});
        EXPECT_EQ(1, Warnings("Association target [App\\Model\\NoteInterface] is an interface "
                              "that neither resolve_target_entities nor a single implementing "
                              "entity maps: it is drawn as an empty entity"))
            << format << "\n" << Text(m_run.progress);
        EXPECT_EQ(1, Warnings("is an interface")) << format << "\n" << Text(m_run.progress);
        // The application's Doctrine configuration is read, not the others.
        EXPECT_EQ("Imported [6] of [6] schema files", m_run.progress.back()) << format;
    }
}

TEST_F(DoctrineMapping, MappedSuperclassesOfMappingFilesAreInheritedAndNotDrawn)
{
    for (const std::string syntax : {"xml", "yaml"}) {
        const std::vector<std::string> model = Model("doctrine2-superclass/" + syntax);
        // Four mapping files and the four classes whose hierarchy they leave to PHP.
        EXPECT_EQ(8u, m_run.files.size()) << syntax;
        EXPECT_EQ((std::vector<std::string>{"entity|App|Incident|", "entity|App|Ticket|",
                                            "entity|App|User|"}),
                  Lines(model, "entity|"))
            << syntax;
        EXPECT_EQ((std::vector<std::string>{"association|Incident>User|owner||owner_id>id",
                                            "association|Ticket>User|owner||owner_id>id"}),
                  Lines(model, "association|"))
            << syntax;
        ExpectModel(model,
                    {"field|Ticket.created_at|datetime|||||required|",
                     "field|Ticket.owner_id|integer|||||required|",
                     "field|Ticket.subject|string|200||||required|",
                     "field|Incident.created_at|datetime|||||required|",
                     "field|Incident.owner_id|integer|||||required|",
                     "field|Incident.severity|smallint|||||required|",
                     "module|App|doctrine2-" + syntax + "|/app/config/doctrine|"},
                    {"field|Owned.", "attribute|entity|Owned|"});
    }
}

TEST_F(DoctrineMapping, AMappedSuperclassThatNoClassReadExtendsStaysVisible)
{
    // Without the PHP classes nothing tells which entities extend Owned: it keeps its columns
    // as an entity marked as a mapped superclass, as before.
    CFixtureCopy copy(FixtureFolder("doctrine2-superclass/xml"), "app");
    std::filesystem::remove_all(copy.Path() + "/src");
    const std::vector<std::string> model = ModelOf(copy.Path());
    ExpectModel(model,
                {"entity|App|Owned|", "attribute|entity|Owned|mapped-superclass=true",
                 "field|Owned.created_at|datetime|||||required|",
                 "field|Ticket.subject|string|200||||required|"},
                {"field|Ticket.created_at"});
    ExpectWarnings({"Mapped superclass [App\\Entity\\Owned] is drawn as a table: no class read "
                    "extends it, and its PHP class, which would tell whether it is one, is not read"});
}

TEST_F(DoctrineMapping, InheritanceIsBuiltAsDoctrineBuildsIt)
{
    const std::vector<std::string> model = Model("doctrine2-inheritance");
    EXPECT_EQ((std::vector<std::string>{
                  // A lower-case type, Doctrine's default discriminator column and map; the
                  // abstract entity between the root and its children is linked.
                  "inheritance-child|Bicycle>Vehicle|bicycle",
                  "inheritance-child|Car>MotorVehicle|car",
                  // "card" and "credit" name one class: one child record, of the first value.
                  "inheritance-child|CardPayment>OnlinePayment|card",
                  "inheritance-child|CashPayment>Payment|cash",
                  "inheritance-child|MotorVehicle>Vehicle|motorvehicle",
                  // Abstract, so the map leaves it out; the class hierarchy finds it.
                  "inheritance-child|OnlinePayment>Payment|",
                  "inheritance-child|Truck>MotorVehicle|truck"}),
              Lines(model, "inheritance-child|"));
    ExpectModel(model,
                {"inheritance-parent|Vehicle|dtype|JOINED|vehicle",
                 "inheritance-parent|Payment|method|SINGLE_TABLE|",
                 "field|Vehicle.dtype|string|255||||required|",
                 "field|Payment.method|string|10||||required|",
                 "field|MotorVehicle.engine_power|integer|||||required|",
                 "field|OnlinePayment.gateway_reference|string|64|||||"},
                {"field|Payment.dtype", "field|MotorVehicle.dtype", "field|Car.dtype"});
}

TEST_F(DoctrineMapping, EmbeddableColumnsAreKeptWhateverElseMarksThem)
{
    const std::vector<std::string> model = Model("doctrine2-embeddables");
    // Money's amount carries @Id, its currency @Version and a validation constraint: both
    // columns are kept, under the prefix of each embedding, and key nothing. The address has
    // no prefix.
    EXPECT_EQ((std::vector<std::string>{
                  "field|Invoice.id|integer|||||required,primary,auto-increment|",
                  "field|Invoice.postal_code|string|10|||||",
                  "field|Invoice.street|string|120||||required|",
                  "field|Invoice.tax_amount|integer|||||required|",
                  "field|Invoice.tax_currency|string|3||||required|",
                  "field|Invoice.total_amount|integer|||||required|",
                  "field|Invoice.total_currency|string|3||||required|"}),
              Lines(model, "field|"));
    EXPECT_EQ((std::vector<std::string>{"entity|App|Invoice|"}), Lines(model, "entity|"));
}

TEST_F(DoctrineMapping, AColumnIsOneFieldHoweverManyMappingsNameIt)
{
    const std::vector<std::string> model = Model("doctrine2-duplicate-columns");
    // customer_id: a mapped column and the join column of two associations; recipient_id: the
    // join column of two.
    EXPECT_EQ((std::vector<std::string>{
                  "field|Delivery.customer_id|integer|||||required|",
                  "field|Delivery.id|integer|||||required,primary,auto-increment|",
                  "field|Delivery.recipient_id|integer||||||"}),
              Lines(model, "field|Delivery."));
    // Letter redeclares its mapped superclass's title, Reminder its parent entity's body.
    EXPECT_EQ((std::vector<std::string>{
                  "field|Letter.body|text|||||required|",
                  "field|Letter.dtype|string|255||||required|",
                  "field|Letter.id|integer|||||required,primary,auto-increment|",
                  "field|Letter.issued_at|datetime|||||required|",
                  "field|Letter.title|string|250||||required|"}),
              Lines(model, "field|Letter."));
    EXPECT_EQ((std::vector<std::string>{"field|Reminder.due_on|date|||||required|"}),
              Lines(model, "field|Reminder."));
    // The index of a column that nothing maps still gets its field from the loader, and the
    // import says so.
    EXPECT_EQ(1, Warnings("Entity [Customer] has no mapped field [legacy_code] that an index "
                          "names: it is added without a type"))
        << Text(m_run.progress);
}

TEST_F(DoctrineMapping, AnAssociationKeyPutsItsJoinColumnsIntoThePrimaryKey)
{
    const std::vector<std::string> model = Model("doctrine2-association-key");
    EXPECT_EQ((std::vector<std::string>{
                  "field|OrderItem.order_id|integer|||||required,primary|",
                  "field|OrderItem.product_ref|integer|||||required,primary|",
                  "field|OrderItem.quantity|integer|||||required|"}),
              Lines(model, "field|OrderItem."));
    EXPECT_EQ((std::vector<std::string>{
                  "association|OrderItem>Order|order|items|order_id>id",
                  "association|OrderItem>Product|product||product_ref>id"}),
              Lines(model, "association|"));
}

TEST_F(DoctrineMapping, BundlesBelowABundleFolderAreModulesOfTheirOwn)
{
    const std::vector<std::string> model = Model("doctrine2-nested-bundles");
    EXPECT_EQ((std::vector<std::string>{
                  "module|BillingBundle|doctrine2-annotations|/app/src/Acme/Bundle/BillingBundle/Entity/Document|",
                  "module|ContactBundle|doctrine2-annotations|/app/src/Acme/Bundle/ContactBundle/Entity|"}),
              Lines(model, "module|"));
    ExpectModel(model, {"entity|BillingBundle|Invoice|", "entity|ContactBundle|Contact|",
                        "association|Invoice>Contact|contact||contact_id>id"});
}

TEST_F(DoctrineMapping, AMappedSuperclassThatNothingExtendsIsTheTableOfItsChain)
{
    // Shop's Invoice extends Billing's, both mapped superclasses, and Shop's Customer implements
    // the interface that Billing's invoices point to; nothing extends either, as the
    // application makes them entities in its configuration.
    for (const std::string syntax : {"xml", "yaml", "annotations"}) {
        const std::vector<std::string> model = Model("doctrine2-standing-superclass/" + syntax);
        EXPECT_EQ((std::vector<std::string>{"entity|AcmeShopBundle|Customer|",
                                            "entity|AcmeShopBundle|Invoice|",
                                            "entity|AcmeShopBundle|Order|"}),
                  Lines(model, "entity|"))
            << syntax;
        EXPECT_EQ((std::vector<std::string>{
                      "field|Invoice.customer_id|integer|||||required|",
                      "field|Invoice.id|integer|||||required,primary,auto-increment|",
                      "field|Invoice.issued_at|datetime|||||required|",
                      "field|Invoice.number|string|20||||required,unique|",
                      "field|Invoice.order_id|integer||||||"}),
                  Lines(model, "field|Invoice."))
            << syntax;
        EXPECT_EQ((std::vector<std::string>{
                      "association|Invoice>Customer|customer||customer_id>id",
                      "association|Invoice>Order|order||order_id>id"}),
                  Lines(model, "association|"))
            << syntax;
        ExpectModel(model,
                    {"attribute|entity|Invoice|table=shop_invoices",
                     "attribute|entity|Invoice|class=Acme\\ShopBundle\\Model\\Invoice",
                     "attribute|entity|Customer|table=shop_customers",
                     "field|Customer.email|string|180||||required|",
                     "field|Customer.id|integer|||||required,primary,auto-increment|"});
        EXPECT_EQ(0, Warnings("is an interface")) << syntax << "\n" << Text(m_run.progress);
    }
}

TEST_F(DoctrineMapping, OnePropertyAndOneJoinTableAreMappedAsDoctrineReadsThem)
{
    const std::vector<std::string> model = Model("doctrine2-precedence");
    // Team's id also carries a one-to-many: it is the column, the key that Player's join
    // column refers to.
    EXPECT_EQ((std::vector<std::string>{
                  "field|Team.id|integer|||||required,primary,auto-increment|",
                  "field|Team.name|string|80||||required|"}),
              Lines(model, "field|Team."));
    // Both sides own player_skill: one join table, owned by Player, read first.
    std::vector<std::string> relations = Lines(model, "association|");
    for (const std::string& line : Lines(model, "many-to-many|"))
        relations.push_back(line);
    EXPECT_EQ((std::vector<std::string>{
                  "association|Player>Team|team||team_id>id",
                  "many-to-many|player_skill|Player|owning|skills|player_id>id",
                  "many-to-many|player_skill|Skill|inverse|players|skill_id>id"}),
              relations)
        << Text(model);
    EXPECT_EQ((std::vector<std::string>{"entity|App|Player|", "entity|App|Skill|",
                                        "entity|App|Team|", "entity|App|player_skill|"}),
              Lines(model, "entity|"));
    // The loader merges two join tables of one name into one entity: the document holds one.
    ASSERT_EQ(1u, m_run.documents.size());
    const std::string& document = m_run.documents[0];
    const std::string table = "<entity name=\"player_skill\"";
    EXPECT_EQ(document.find(table), document.rfind(table)) << document;
    EXPECT_EQ(0, Warnings("added without a type")) << Text(m_run.progress);
}

TEST_F(DoctrineMapping, ATraitThatOnlyUsesTraitsOfOtherFilesBringsTheirProperties)
{
    // TimestampableTrait maps nothing itself: it uses the traits of two other files.
    const std::vector<std::string> model = Model("doctrine2-trait-chains");
    EXPECT_EQ("Imported [5] of [5] schema files", m_run.progress.back());
    EXPECT_EQ((std::vector<std::string>{"entity|App|Block|", "entity|App|Page|"}),
              Lines(model, "entity|"));
    EXPECT_EQ((std::vector<std::string>{
                  "field|Block.created_at|datetime_immutable|||||required|",
                  "field|Block.id|integer|||||required,primary,auto-increment|",
                  "field|Block.page_id|integer|||||required|",
                  "field|Block.updated_at|datetime_immutable||||||",
                  "field|Page.created_at|datetime_immutable|||||required|",
                  "field|Page.id|integer|||||required,primary,auto-increment|",
                  "field|Page.title|string|160||||required|",
                  "field|Page.updated_at|datetime_immutable||||||"}),
              Lines(model, "field|"));
    EXPECT_EQ((std::vector<std::string>{"association|Block>Page|page||page_id>id"}),
              Lines(model, "association|"));
    ExpectWarnings({});
}

TEST_F(DoctrineMapping, QuotedNamesAreTheNamesWithoutTheirBackticks)
{
    // Tables, columns, join columns, a join table and index columns written "`order`", in
    // each syntax: Doctrine strips the backticks, so each column is one field of that name.
    for (const std::string syntax : {"annotations", "yaml", "xml"}) {
        const std::vector<std::string> model = Model("doctrine2-quoted-names/" + syntax);
        EXPECT_EQ((std::vector<std::string>{"entity|App|Order|", "entity|App|User|",
                                            "entity|App|watch|"}),
                  Lines(model, "entity|"))
            << syntax;
        EXPECT_EQ((std::vector<std::string>{
                      "field|Order.id|integer|||||required,primary,auto-increment|",
                      "field|Order.key|string|32||||required|",
                      "field|Order.user|integer|||||required|",
                      "field|User.email|string|180||||required|",
                      "field|User.group|string|40||||required|",
                      "field|User.id|integer|||||required,primary,auto-increment|",
                      "field|watch.order|integer|||||required,primary|",
                      "field|watch.user|integer|||||required,primary|"}),
                  Lines(model, "field|"))
            << syntax;
        EXPECT_EQ((std::vector<std::string>{
                      "association|Order>User|user||user>id",
                      "many-to-many|watch|Order|inverse||order>id",
                      "many-to-many|watch|User|owning|watched|user>id"}),
                  [&] {
                      std::vector<std::string> relations = Lines(model, "association|");
                      for (const std::string& line : Lines(model, "many-to-many|"))
                          relations.push_back(line);
                      return relations;
                  }())
            << syntax;
        ExpectModel(model, {"attribute|entity|Order|table=order", "attribute|entity|User|table=user",
                            "index|Order.order_key_idx||key",
                            "index|User.user_group_uniq|unique|group,email"});
        for (const std::string& line : model)
            EXPECT_EQ(std::string::npos, line.find('`')) << syntax << ": " << line;
        ExpectWarnings({});
    }
}

TEST_F(DoctrineMapping, ResolveTargetEntitiesAreReadFromAnyConfigurationOfTheOrm)
{
    // A bundle's "Resources/config/acme/app.yml" and another's "Resources/config/orm.xml" each
    // resolve one interface in Doctrine's ORM configuration; the resource bundle's own
    // resolve_target_entities in "resources.yml" are no Doctrine configuration.
    const std::vector<std::string> model = Model("doctrine2-bundle-config");
    EXPECT_EQ("Imported [9] of [9] schema files", m_run.progress.back());
    EXPECT_EQ((std::vector<std::string>{
                  "association|Order>Channel|channel||channel_id>id",
                  "association|Order>Customer|customer||customer_id>id",
                  "association|Order>PaymentMethodInterface|paymentMethod||paymentMethod_id>id"}),
              Lines(model, "association|"));
    EXPECT_EQ((std::vector<std::string>{
                  "entity|AcmeChannelBundle|Channel|", "entity|AcmeChannelBundle|Storefront|",
                  "entity|AcmeCustomerBundle|Customer|", "entity|AcmeCustomerBundle|Guest|",
                  "entity|AcmeShopBundle|BankTransfer|", "entity|AcmeShopBundle|CardPayment|",
                  "entity|AcmeShopBundle|Order|", "entity|AcmeShopBundle|PaymentMethodInterface|"}),
              Lines(model, "entity|"));
    EXPECT_EQ((std::vector<std::string>{
                  "field|Order.channel_id|integer|||||required|",
                  "field|Order.customer_id|integer||||||",
                  "field|Order.id|integer|||||required,primary,auto-increment|",
                  "field|Order.paymentMethod_id|integer||||||"}),
              Lines(model, "field|Order."));
    ExpectWarnings({"Association target [Acme\\ShopBundle\\Model\\PaymentMethodInterface] is an "
                    "interface that neither resolve_target_entities nor a single implementing "
                    "entity maps: it is drawn as an empty entity"});
}

TEST_F(DoctrineMapping, AMappedSuperclassThatNothingExtendsIsATableOnlyWhenConcreteAndNamed)
{
    // AbstractEmail and Newsletter are abstract, BaseCart names no table: packages outside the
    // scan extend them, and they are no tables. Wishlist is concrete and names its table: the
    // application makes it an entity. CartReminder's cart ends on an empty BaseCart.
    const std::string cart = "Association target [%s] is a mapped superclass, which Doctrine "
                             "maps no table for: it is drawn as an empty entity";
    const std::vector<std::string> annotations = Model("doctrine2-unextended-superclass/annotations");
    EXPECT_EQ((std::vector<std::string>{"entity|AcmeShopBundle|BaseCart|",
                                        "entity|AcmeShopBundle|CartReminder|",
                                        "entity|AcmeShopBundle|Customer|",
                                        "entity|AcmeShopBundle|Wishlist|"}),
              Lines(annotations, "entity|"));
    // The empty entity holds the key that the association refers to, as every placeholder.
    EXPECT_EQ((std::vector<std::string>{
                  "field|BaseCart.id|integer|||||required,primary,auto-increment|",
                  "field|CartReminder.cart_id|integer|||||required|",
                  "field|CartReminder.id|integer|||||required,primary,auto-increment|",
                  "field|Customer.email|string|180||||required|",
                  "field|Customer.id|integer|||||required,primary,auto-increment|",
                  "field|Wishlist.id|integer|||||required,primary,auto-increment|",
                  "field|Wishlist.owner_id|integer|||||required|"}),
              Lines(annotations, "field|"));
    EXPECT_EQ((std::vector<std::string>{"association|CartReminder>BaseCart|cart||cart_id>id",
                                        "association|Wishlist>Customer|owner||owner_id>id"}),
              Lines(annotations, "association|"));
    ExpectModel(annotations, {"attribute|entity|Wishlist|table=shop_wishlist",
                              "attribute|entity|Wishlist|mapped-superclass=true",
                              "attribute|entity|BaseCart|class=Acme\\ShopBundle\\Entity\\BaseCart"});
    std::string line = cart;
    ExpectWarnings({line.replace(line.find("%s"), 2, "Acme\\ShopBundle\\Entity\\BaseCart")});

    // The same in XML mappings, whose classes' PHP files tell what is abstract; Coupon's class
    // is not read, so nothing tells: it stays a table, as before, and the import says so.
    const std::vector<std::string> xml = Model("doctrine2-unextended-superclass/xml");
    EXPECT_EQ((std::vector<std::string>{"entity|App|BaseCart|", "entity|App|CartReminder|",
                                        "entity|App|Coupon|", "entity|App|Customer|"}),
              Lines(xml, "entity|"));
    // The empty entity holds the key that the association refers to, as every placeholder.
    EXPECT_EQ((std::vector<std::string>{
                  "field|BaseCart.id|integer|||||required,primary,auto-increment|",
                  "field|CartReminder.cart_id|integer|||||required|",
                  "field|CartReminder.id|integer|||||required,primary,auto-increment|",
                  "field|Coupon.code|string|32||||required,unique|",
                  "field|Coupon.id|integer|||||required,primary,auto-increment|",
                  "field|Customer.email|string|180||||required|",
                  "field|Customer.id|integer|||||required,primary,auto-increment|"}),
              Lines(xml, "field|"));
    EXPECT_EQ((std::vector<std::string>{"association|CartReminder>BaseCart|cart||cart_id>id"}),
              Lines(xml, "association|"));
    line = cart;
    ExpectWarnings({line.replace(line.find("%s"), 2, "App\\Entity\\BaseCart"),
                    "Mapped superclass [App\\Entity\\Coupon] is drawn as a table: no class read "
                    "extends it, and its PHP class, which would tell whether it is one, is not read"});
}

TEST_F(DoctrineMapping, ColumnsAreNamedByTheConfiguredNamingStrategy)
{
    // With the underscore strategy every column, table, join column, join table and embedded
    // prefix that the mapping leaves unnamed is named as Doctrine names it, so the indexes that
    // name "key_handle" and "owner_id" find their fields; on the single-table root the index of
    // a column that only PushNotification maps is drawn on PushNotification, one of the root's
    // column and PushNotification's is drawn on the root without the latter, and one of columns
    // of both kinds is left out, each said.
    const std::vector<std::string> model = Model("doctrine2-naming-strategy");
    EXPECT_EQ((std::vector<std::string>{
                  "entity|App|AccessScope|", "entity|App|ApiKey|", "entity|App|MailNotification|",
                  "entity|App|Notification|", "entity|App|PushNotification|",
                  "entity|App|UserAccount|", "entity|App|api_key_access_scope|"}),
              Lines(model, "entity|"));
    EXPECT_EQ((std::vector<std::string>{
                  "field|AccessScope.id|integer|||||required,primary,auto-increment|",
                  "field|AccessScope.scope_name|string|40||||required,unique|",
                  "field|ApiKey.expires_at|datetime_immutable||||||",
                  "field|ApiKey.id|integer|||||required,primary,auto-increment|",
                  "field|ApiKey.key_handle|string|64||||required|",
                  "field|ApiKey.owner_id|integer|||||required|",
                  "field|ApiKey.rate_limit_max_calls|integer|||||required|",
                  "field|ApiKey.rate_limit_per_seconds|integer|||||required|",
                  "field|MailNotification.recipient_address|string|180||||required|",
                  "field|Notification.id|integer|||||required,primary,auto-increment|",
                  "field|Notification.kind|string|20||||required|",
                  "field|Notification.sent_at|datetime_immutable|||||required|",
                  "field|PushNotification.device_token|string|255||||required|",
                  "field|UserAccount.id|integer|||||required,primary,auto-increment|",
                  "field|UserAccount.last_login_at|datetime||||||",
                  "field|UserAccount.login|string|80||||required|",
                  "field|api_key_access_scope.access_scope_id|integer|||||required,primary|",
                  "field|api_key_access_scope.api_key_id|integer|||||required,primary|"}),
              Lines(model, "field|"));
    EXPECT_EQ((std::vector<std::string>{
                  "index|ApiKey.api_key_handle_idx||key_handle",
                  "index|ApiKey.api_key_idx_2||owner_id,expires_at",
                  "index|Notification.notification_kind_device_idx||kind",
                  "index|Notification.notification_sent_idx||sent_at,kind",
                  "index|PushNotification.notification_device_idx||device_token"}),
              Lines(model, "index|"));
    EXPECT_EQ((std::vector<std::string>{
                  "association|ApiKey>UserAccount|owner||owner_id>id",
                  "many-to-many|api_key_access_scope|AccessScope|inverse||access_scope_id>id",
                  "many-to-many|api_key_access_scope|ApiKey|owning|grantedScopes|api_key_id>id"}),
              [&] {
                  std::vector<std::string> relations = Lines(model, "association|");
                  for (const std::string& line : Lines(model, "many-to-many|"))
                      relations.push_back(line);
                  return relations;
              }());
    ExpectModel(model, {"inheritance-parent|Notification|kind|SINGLE_TABLE|",
                        "inheritance-child|MailNotification>Notification|mail",
                        "inheritance-child|PushNotification>Notification|push",
                        "attribute|entity|ApiKey|table=api_key",
                        "attribute|entity|UserAccount|table=user_account",
                        "attribute|field|ApiKey.key_handle|property=keyHandle"});
    ExpectWarnings({"Index [notification_kind_device_idx] of entity [Notification] names [device_token], "
                    "which only the entities below it map: it is drawn without them",
                    "Index [notification_reach_idx] of entity [Notification] names [recipient_address, "
                    "device_token], which only the entities below it map: it is left out"});

    // A strategy of the application's own is PHP code: the names stay Doctrine's default ones,
    // and the index of "key_handle" gets a field without a type, as before, both said.
    CFixtureCopy copy(FixtureFolder("doctrine2-naming-strategy"), "app");
    {
        const std::string path = copy.Path() + "/config/packages/doctrine.yaml";
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string from = "doctrine.orm.naming_strategy.underscore";
        text.replace(text.find(from), from.size(), "app.doctrine.prefixed_naming_strategy");
        std::ofstream(path) << text;
    }
    const std::vector<std::string> own = ModelOf(copy.Path());
    for (const std::string line : {"field|ApiKey.keyHandle|string|64||||required|",
                                   "field|ApiKey.key_handle|||||||",
                                   "field|ApiKey.owner_id|integer|||||required|",
                                   "many-to-many|apikey_accessscope|ApiKey|owning|grantedScopes|apikey_id>id"})
        EXPECT_EQ(1, std::count(own.begin(), own.end(), line)) << line << "\n" << Text(own);
    ExpectWarnings({"Naming strategy [app.doctrine.prefixed_naming_strategy] is the application's own: "
                    "the tables and columns that the mappings leave unnamed are named as Doctrine's "
                    "default strategy names them",
                    "Entity [ApiKey] has no mapped field [key_handle] that an index names: it is added "
                    "without a type",
                    "Entity [ApiKey] has no mapped field [expires_at] that an index names: it is added "
                    "without a type",
                    "Entity [Notification] has no mapped field [sent_at] that an index names: it is "
                    "added without a type",
                    "Entity [Notification] has no mapped field [device_token] that an index names: "
                    "it is added without a type",
                    "Entity [Notification] has no mapped field [recipient_address] that an index "
                    "names: it is added without a type"});
}

// A child of single-table inheritance keeps its rows in its root's table and has no key of its
// own: an association to it, or a many-to-many side, ends at the child and refers to the root's
// key (two levels up for VectorImage), and no key is made up on the child. The hierarchy lies in
// a module read after the associations' module. A joined child has a key column of its own,
// and keeps it.
TEST_F(DoctrineMapping, AssociationsToSingleTableChildrenReferToTheRootsKey)
{
    const std::vector<std::string> model = Model("doctrine2-single-table-target");
    EXPECT_EQ("Imported [8] of [8] schema files", m_run.progress.back());
    EXPECT_EQ((std::vector<std::string>{
                  "entity|App\\Entity\\Media|Image|", "entity|App\\Entity\\Media|Media|",
                  "entity|App\\Entity\\Media|VectorImage|", "entity|App\\Entity\\Media|Video|",
                  "entity|App\\Entity\\Party|Organisation|", "entity|App\\Entity\\Party|Party|",
                  "entity|App|Badge|", "entity|App|Gallery|", "entity|App|gallery_image|"}),
              Lines(model, "entity|"));
    EXPECT_EQ(
        (std::vector<std::string>{"association|Badge>VectorImage|artwork||artwork_id>Media.id",
                                  "association|Gallery>Image|cover||cover_id>Media.id",
                                  "association|Gallery>Organisation|owner||owner_id>id"}),
        Lines(model, "association|"));
    EXPECT_EQ(
        (std::vector<std::string>{"many-to-many|gallery_image|Gallery|owning|images|gallery_id>id",
                                  "many-to-many|gallery_image|Image|inverse||image_id>Media.id"}),
        Lines(model, "many-to-many|"));
    EXPECT_EQ((std::vector<std::string>{"inheritance-child|Image>Media|image",
                                        "inheritance-child|Organisation>Party|organisation",
                                        "inheritance-child|VectorImage>Image|vector",
                                        "inheritance-child|Video>Media|video",
                                        "inheritance-parent|Image|||",
                                        "inheritance-parent|Media|kind|SINGLE_TABLE|",
                                        "inheritance-parent|Party|type|JOINED|"}),
              Lines(model, "inheritance-"));
    EXPECT_EQ(
        (std::vector<std::string>{
            "field|Badge.artwork_id|integer||||||",
            "field|Badge.code|string|32||||required,primary|",
            "field|Gallery.cover_id|integer|||||required|",
            "field|Gallery.id|integer|||||required,primary,auto-increment|",
            "field|Gallery.owner_id|integer||||||", "field|Gallery.title|string|150||||required|",
            "field|Image.height|smallint||||||", "field|Image.width|smallint||||||",
            "field|Media.id|integer|||||required,primary,auto-increment|",
            "field|Media.kind|string|16||||required|", "field|Media.path|string|255||||required|",
            // The joined child's own key column, sharing Party's key.
            "field|Organisation.id|integer|||||required,primary,auto-increment|",
            "field|Organisation.vat_number|string|20|||||",
            "field|Party.id|integer|||||required,primary,auto-increment|",
            "field|Party.name|string|120||||required|", "field|Party.type|string|20||||required|",
            "field|VectorImage.view_box|string|64|||||",
            "field|Video.duration|integer|||||required|",
            "field|gallery_image.gallery_id|integer|||||required,primary|",
            "field|gallery_image.image_id|integer|||||required,primary|"}),
        Lines(model, "field|"));
    ExpectWarnings({});
}
