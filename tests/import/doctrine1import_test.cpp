// The Doctrine 1 importer on schema files with global keys: the keys at the top of a file apply
// to each model of that file, merged with the model's own as Doctrine 1 merges them.
#include "importfixture.h"

#include <gtest/gtest.h>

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

// The dump's lines that start with the prefix and hold the text.
std::vector<std::string> LinesOf(const std::vector<std::string>& dump, const std::string& prefix,
                                 const std::string& text = std::string())
{
    std::vector<std::string> lines;
    for (const std::string& line : dump) {
        if (line.compare(0, prefix.size(), prefix) == 0 && line.find(text) != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

class Doctrine1Import : public testing::Test
{
protected:
    Doctrine1Import() { m_fixture.LoadDocuments(); }

    std::vector<std::string> Model(const std::string& folder)
    {
        const stImportRun run = m_fixture.Run(folder, L"Doctrine", L"Symfony");
        EXPECT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
        EXPECT_EQ("Imported [3] of [3] schema files", run.progress.back()) << Text(run.progress);
        return m_fixture.ModelDump(folder, "/app");
    }

    CImportFixture m_fixture;
};

} // namespace

// A global behaviour list adds its columns to every model of its file (Author) beside the
// model's own behaviours (Book); a model's own entry for a behaviour replaces the global one
// (Review), and its own list replaces the global list item by item (Coupon: SoftDelete takes
// the place of Timestampable). A global mapping merges option by option with the model's own
// (GuestbookReply enables what the file disables). Nothing reaches the models of another file
// (Setting). The other global keys change no column.
TEST_F(Doctrine1Import, GlobalKeysApplyToEveryModelOfTheirFile)
{
    const std::string folder = FixtureFolder("doctrine1-global");
    const std::vector<std::string> dump = Model(folder);
    EXPECT_EQ((std::vector<std::string>{
                  "field|Author.created_at|timestamp|||||required|",
                  "field|Author.id|integer|8||||required,primary,auto-increment|",
                  "field|Author.name|string|100||||required|",
                  "field|Author.updated_at|timestamp|||||required|",
                  "field|Book.author_id|integer||||||",
                  "field|Book.created_at|timestamp|||||required|",
                  "field|Book.id|integer|8||||required,primary,auto-increment|",
                  "field|Book.slug|string|255|||||",
                  "field|Book.title|string|200||||required|",
                  "field|Book.updated_at|timestamp|||||required|",
                  "field|Coupon.code|string|20||||,unique|",
                  "field|Coupon.deleted_at|timestamp||||||",
                  "field|Coupon.id|integer|8||||required,primary,auto-increment|",
                  "field|GuestbookEntry.author|string|80|||||",
                  "field|GuestbookEntry.id|integer|8||||required,primary,auto-increment|",
                  "field|GuestbookEntry.message|clob|||||required|",
                  "field|GuestbookEntry.posted_at|timestamp|||||required|",
                  "field|GuestbookReply.entry_id|integer|||||required|",
                  "field|GuestbookReply.id|integer|8||||required,primary,auto-increment|",
                  "field|GuestbookReply.message|clob||||||",
                  "field|GuestbookReply.posted_at|timestamp|||||required|",
                  "field|GuestbookReply.updated_at|timestamp|||||required|",
                  "field|Review.body|clob||||||",
                  "field|Review.book_id|integer|||||required|",
                  "field|Review.created_at|timestamp|||||required|",
                  "field|Review.id|integer|8||||required,primary,auto-increment|",
                  "field|Setting.name|string|64||||required,primary|",
                  "field|Setting.value|string|255|||||",
              }),
              LinesOf(dump, "field|"))
        << Text(dump);
    EXPECT_EQ((std::vector<std::string>{
                  "association|Book>Author|Author|Books|author_id>id",
                  "association|GuestbookReply>GuestbookEntry|Entry|Replies|entry_id>id",
                  "association|Review>Book|Book|Reviews|book_id>id",
              }),
              LinesOf(dump, "association|"))
        << Text(dump);
    EXPECT_EQ((std::vector<std::string>{
                  "attribute|entity|Author|behaviors=[Timestampable]",
                  "attribute|entity|Book|behaviors=[Sluggable,Timestampable]",
                  "attribute|entity|Coupon|behaviors=[SoftDelete]",
                  "attribute|entity|GuestbookEntry|behaviors=[Timestampable]",
                  "attribute|entity|GuestbookReply|behaviors=[Timestampable]",
                  "attribute|entity|Review|behaviors=[Timestampable]",
              }),
              LinesOf(dump, "attribute|entity|", "|behaviors="))
        << Text(dump);
    // Each model keeps its own description; the file's options carry none.
    EXPECT_EQ((std::vector<std::string>{"entity|schema|Author|", "entity|schema|Book|Books on sale",
                                        "entity|schema|Coupon|", "entity|schema|Review|",
                                        "entity|settings|Setting|",
                                        "entity|sfGuestbookPlugin|GuestbookEntry|",
                                        "entity|sfGuestbookPlugin|GuestbookReply|"}),
              LinesOf(dump, "entity|"))
        << Text(dump);
}

// Doctrine 1 keeps the children of column aggregation and of simple inheritance in the table of
// the parent they descend from, at any depth, and a concrete child in a table of its own: a
// child in its parent's table takes the table's name and key, the key field is the parent's
// (a string column where the parent declares none), and a child without a key value is told
// apart by its class name.
TEST_F(Doctrine1Import, ChildrenInTheirParentsTableShareItsTableAndKey)
{
    const std::string folder = FixtureFolder("doctrine1-inheritance");
    const stImportRun run = m_fixture.Run(folder, L"Doctrine", L"Symfony");
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    const std::vector<std::string> dump = m_fixture.ModelDump(folder, "/app");
    EXPECT_EQ((std::vector<std::string>{
                  "field|Caption.id|integer|8||||required,primary,auto-increment|",
                  "field|Caption.image_slot_id|integer|||||required|",
                  "field|Caption.text|string|500|||||",
                  // No key of its own: Caption's association refers to Slot's.
                  "field|ImageSlot.image_path|string|255|||||",
                  "field|MailNotice.address|string|180|||||",
                  "field|MailNotice.id|integer|8||||required,primary,auto-increment|",
                  "field|Notice.id|integer|8||||required,primary,auto-increment|",
                  "field|Notice.subject|string|150||||required|",
                  "field|Page.created_at|timestamp|||||required|",
                  "field|Page.id|integer|8||||required,primary,auto-increment|",
                  "field|Page.title|string|200||||required|",
                  "field|Page.updated_at|timestamp|||||required|",
                  "field|Payment.amount|decimal|10|2|||required|",
                  "field|Payment.id|integer|8||||required,primary,auto-increment|",
                  "field|Payment.method|string|255|||||",
                  "field|Principal.email|string|180|||||",
                  "field|Principal.id|integer|8||||required,primary,auto-increment|",
                  "field|Principal.name|string|80||||required|",
                  "field|Slot.id|integer|8||||required,primary,auto-increment|",
                  "field|Slot.page_id|integer|||||required|",
                  "field|Slot.position|integer|2||0||required|",
                  "field|Slot.type|string|255|||||",
                  "field|Team.motto|string|120|||||",
                  "field|TextSlot.body|clob||||||",
                  "field|WirePayment.iban|string|34|||||",
              }),
              LinesOf(dump, "field|"))
        << Text(dump);
    EXPECT_EQ((std::vector<std::string>{
                  "attribute|entity|Caption|table=caption",
                  "attribute|entity|CardPayment|table=payment",
                  "attribute|entity|GallerySlot|table=page_slot",
                  "attribute|entity|ImageSlot|table=page_slot",
                  "attribute|entity|MailNotice|table=mail_notice",
                  "attribute|entity|Member|table=principal",
                  "attribute|entity|Notice|table=notice",
                  "attribute|entity|Page|table=page",
                  "attribute|entity|Payment|table=payment",
                  "attribute|entity|Principal|table=principal",
                  "attribute|entity|Slot|table=page_slot",
                  "attribute|entity|Team|table=principal",
                  "attribute|entity|TextSlot|table=page_slot",
                  "attribute|entity|WirePayment|table=payment",
              }),
              LinesOf(dump, "attribute|entity|", "|table="));
    EXPECT_EQ((std::vector<std::string>{
                  "inheritance-child|CardPayment>Payment|card",
                  "inheritance-child|GallerySlot>ImageSlot|GallerySlot",
                  "inheritance-child|ImageSlot>Slot|image",
                  "inheritance-child|MailNotice>Notice|",
                  "inheritance-child|Member>Principal|",
                  "inheritance-child|Team>Principal|",
                  "inheritance-child|TextSlot>Slot|text",
                  "inheritance-child|WirePayment>Payment|wire",
                  // ImageSlot's children are in Slot's table, told apart by Slot's key field.
                  "inheritance-parent|ImageSlot|||",
                  "inheritance-parent|Notice||concrete|",
                  "inheritance-parent|Payment|method|column_aggregation|",
                  "inheritance-parent|Principal||simple|",
                  "inheritance-parent|Slot|type|column_aggregation|",
              }),
              LinesOf(dump, "inheritance-"));
    EXPECT_EQ((std::vector<std::string>{
                  "association|Caption>ImageSlot|ImageSlot|Captions|image_slot_id>Slot.id",
                  "association|Slot>Page|Page|Slots|page_id>id",
              }),
              LinesOf(dump, "association|"));
    EXPECT_EQ(std::vector<std::string>{}, run.warnings);
}

// The modules of one schema file come in the order of their first models, whatever their names'
// order, and each module's entities in the file's order, however its models are spread between
// those of other packages.
TEST_F(Doctrine1Import, PackagesOfOneFileKeepTheOrderOfTheirModels)
{
    const std::string folder = FixtureFolder("doctrine1-packages");
    const stImportRun run = m_fixture.Run(folder, L"Doctrine", L"Symfony");
    ASSERT_FALSE(run.failure.bThrown) << run.failure.message << "\n" << run.diagnostic;
    ASSERT_EQ(1u, run.documents.size());
    const std::string& document = run.documents[0];
    const std::vector<std::string> elements = {"<module name=\"", "<entity name=\""};
    std::vector<std::string> order;
    for (size_t at = document.find('<'); at != std::string::npos; at = document.find('<', at + 1)) {
        for (const std::string& element : elements) {
            if (document.compare(at, element.size(), element) == 0) {
                const size_t start = at + element.size();
                order.push_back(element.substr(1, element.find(' ') - 1) + " " +
                                document.substr(start, document.find('"', start) - start));
            }
        }
    }
    EXPECT_EQ((std::vector<std::string>{"module Zoo", "entity Zebra", "entity Yak", "entity Wolf",
                                        "module schema", "entity Apple", "entity Ant",
                                        "module Hive", "entity Bee"}),
              order)
        << document;
    EXPECT_EQ(std::vector<std::string>{"association|Yak>Zebra|Zebra|Yaks|zebra_id>id"},
              LinesOf(m_fixture.ModelDump(folder, "/app"), "association|"));
}
