// Writes a Doctrine 2 annotated application of a given size, and the same schema as a Graphviz DOT
// file, for the benchmark. The output depends only on the size and the seed.
//
//   tolvi-benchgen <entities> <output folder> [seed]
//
// The folder receives "app/src/Bench/Group<NN>Bundle/Entity/*.php" (ten entities per bundle) and
// "schema.dot".
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// One scalar column of an entity. A length or precision of zero and an empty comment mean the
// attribute is absent, and WriteEntity leaves it out; the scale is written only together with a
// precision.
struct stField
{
    std::string name;
    std::string type;
    int length = 0;
    int precision = 0;
    int scale = 0;
    bool nullable = false;
    std::string comment;
};

// A many-to-one link. The field name serves three times: as the PHP property, as the DOT port that
// the edge starts from, and, in snake case with "_id" added, as the join column.
struct stAssociation
{
    // Position in the entity vector, not a pointer, so the vector must keep its order once links
    // are made.
    int target = 0;
    std::string field;
    bool nullable = false;
};

// A many-to-many link, held by its owning entity only; the target gets no field for it.
struct stManyToMany
{
    int target = 0;
    std::string field;
    std::string table;
};

// One class of the generated application. Parents, children and link targets are all indexes into
// the vector that GenerateModel returns, so both writers need that whole vector in its original
// order.
struct stEntity
{
    // Equals the entity's position in the vector and names its DOT node, as in "e12".
    int index = 0;
    std::string name;
    int group = 0;
    int parent = -1;            // single-table parent, -1 for none
    bool hierarchyRoot = false;
    std::vector<int> children;  // discriminator map of a root: every class below it
    std::vector<stField> fields;
    std::vector<stAssociation> associations;
    std::vector<stManyToMany> manyToMany;
    std::string indexColumn;    // an index or unique constraint on this column, empty for none
    // Has a meaning only while indexColumn is set.
    bool unique = false;
};

// The nouns repeat every 18 entities; the number that GenerateModel appends keeps names unique:
// index 0 is Account1, index 18 is Account19.
const char* const g_Nouns[] = {"Account", "Invoice", "Shipment", "Ticket", "Warehouse", "Supplier",
                               "Contract", "Voucher", "Booking", "Device", "Report", "Parcel",
                               "Vehicle", "Session", "License", "Course", "Lesson", "Review"};

// Groups count from 0 but names from 1: group 0 gives "Group01". Two digits are a minimum width,
// so group 99 gives "Group100".
std::string GroupName(int group)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "Group%02d", group + 1);
    return buffer;
}

// Puts an underscore before each capital except a leading one; digits get none. "account12Backup"
// becomes "account12_backup".
std::string SnakeCase(const std::string& text)
{
    std::string name;
    for(char c : text)
    {
        if(std::isupper(static_cast<unsigned char>(c)) && !name.empty())
            name += '_';
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

// Besides naming the table, this text is the discriminator value of a class in a hierarchy and the
// prefix of a child class's columns.
std::string TableName(const stEntity& entity)
{
    return SnakeCase(entity.name);
}

std::string LowerFirst(std::string text)
{
    if(!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// Builds the model in passes: names and groups, hierarchies, fields, then links. All random
// choices draw from one engine, so adding, removing or moving a draw changes everything generated
// after it for the same seed.
std::vector<stEntity> GenerateModel(int count, unsigned seed)
{
    std::mt19937 random(seed);
    // The draw is 0 to 99, so chance(30) holds for 30 of 100 values. The engine is captured by
    // reference; a copy would repeat the same numbers on each call.
    auto chance = [&random](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };

    std::vector<stEntity> entities(static_cast<size_t>(count));
    for(int i = 0; i < count; ++i)
    {
        stEntity& entity = entities[static_cast<size_t>(i)];
        entity.index = i;
        entity.group = i / 10;
        entity.name = std::string(g_Nouns[i % (sizeof(g_Nouns) / sizeof(g_Nouns[0]))]) +
                      std::to_string(i + 1);
    }

    // One single-table hierarchy of four classes per fifty entities: a root, two classes below it
    // and one more level under the first of them.
    for(int start = 0; start + 3 < count; start += 50)
    {
        // With 60 entities the roots are 5 and 55. When the block has no sixth entity the root is
        // its first one: 4 entities give root 0. Either way the four classes fall in one group of
        // ten, so they share a namespace.
        const int root = start + 5 < count ? start + 5 : start;
        // Later blocks start even further on, so none of them could fit either.
        if(root + 3 >= count)
            break;
        entities[static_cast<size_t>(root)].hierarchyRoot = true;
        entities[static_cast<size_t>(root + 1)].parent = root;
        entities[static_cast<size_t>(root + 2)].parent = root;
        entities[static_cast<size_t>(root + 3)].parent = root + 1;
        // Includes the grandchild root + 3, whose own parent is root + 1, because the
        // discriminator map on the root must name it too.
        entities[static_cast<size_t>(root)].children = {root + 1, root + 2, root + 3};
    }

    for(stEntity& entity : entities)
    {
        static const char* const kinds[] = {"string", "integer", "datetime", "decimal",
                                            "text",   "boolean", "smallint", "date"};
        const int fieldCount = 8;
        for(int f = 0; f < fieldCount; ++f)
        {
            stField field;
            // Shifting by the index makes entities start with different types: index 3 begins with
            // decimal. A child class always begins with a string, so index 6 has strings at f = 0
            // and f = 2; the number in the name keeps them apart, as in "contract7_string_value1".
            field.type = entity.parent >= 0 && f == 0 ? "string" : kinds[(f + entity.index) % 8];
            // Classes below a single-table root share its table, so their columns carry their name.
            field.name = (entity.parent >= 0 ? TableName(entity) + "_" : std::string()) +
                         field.type + "_value" + std::to_string(f + 1);
            // Gives multiples of 20 from 20 to 240.
            if(field.type == "string")
                field.length = 20 * std::uniform_int_distribution<int>(1, 12)(random);
            if(field.type == "decimal")
            {
                // Precision runs from 10 to 18, always with two decimals.
                field.precision = 10 + std::uniform_int_distribution<int>(0, 8)(random);
                field.scale = 2;
            }
            field.nullable = chance(30);
            if(chance(33))
                field.comment = "Column " + std::to_string(f + 1) + " of " + entity.name;
            entity.fields.push_back(field);
        }
        // Child classes take part in these draws too, but WriteEntity prints an index only inside
        // a Table annotation, which they don't have.
        if(chance(20))
        {
            entity.unique = chance(50);
            entity.indexColumn = entity.fields[0].name;
        }
    }

    // About 1.3 many-to-one associations per entity, preferring earlier entities (a square root
    // distribution leans towards the first ones).
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for(stEntity& entity : entities)
    {
        // Entity 0 has no earlier entity to point at, and child classes get no associations of
        // their own.
        if(entity.index == 0 || entity.parent >= 0)
            continue;
        int associations = 1 + (chance(38) ? 1 : 0);
        for(int a = 0; a < associations; ++a)
        {
            const double u = unit(random);
            // As u is below 1, the target is always an earlier entity, so these links form no
            // cycle and no self-reference. For index 40, u = 0.5 gives 0.25 * 40 = 10: half of the
            // draws land in the first quarter.
            const int target = static_cast<int>(u * u * entity.index);
            stAssociation association;
            association.target = target;
            // Both draws may hit the same target; the suffix then keeps the properties apart, as
            // account1 and account1Backup.
            association.field = LowerFirst(entities[static_cast<size_t>(target)].name) +
                                (a == 0 ? "" : "Backup");
            association.nullable = chance(40);
            entity.associations.push_back(association);
        }
    }

    // One many-to-many per twenty entities.
    for(int owner = 10; owner < count; owner += 20)
    {
        stEntity& entity = entities[static_cast<size_t>(owner)];
        // The first owner is 10, so the range is never empty and the target is always an earlier
        // entity.
        const int target = std::uniform_int_distribution<int>(0, owner - 1)(random);
        stManyToMany many;
        many.target = target;
        // The suffix avoids a clash with a many-to-one property for the same target.
        many.field = LowerFirst(entities[static_cast<size_t>(target)].name) + "List";
        many.table = TableName(entity) + "_" + TableName(entities[static_cast<size_t>(target)]);
        entity.manyToMany.push_back(many);
    }
    return entities;
}

std::string EntityNamespace(const stEntity& entity)
{
    // Must match the folders that main creates below "src", since the namespace mirrors the path.
    return "Bench\\" + GroupName(entity.group) + "Bundle\\Entity";
}

// Has no leading backslash; TargetName adds it where a reference must be absolute.
std::string QualifiedName(const stEntity& entity)
{
    return EntityNamespace(entity) + "\\" + entity.name;
}

// Targets in the same namespace are written relative, the others absolute, as applications do.
std::string TargetName(const stEntity& from, const stEntity& to)
{
    if(from.group == to.group)
        return to.name;
    return "\\" + QualifiedName(to);
}

// Composes the whole class in memory and writes it at once. The full vector is needed to look up
// parents, children and link targets by index.
void WriteEntity(const std::filesystem::path& file, const stEntity& entity,
                 const std::vector<stEntity>& entities)
{
    std::ostringstream out;
    out << "<?php\n\nnamespace " << EntityNamespace(entity) << ";\n\n"
        << "use Doctrine\\ORM\\Mapping as ORM;\n\n/**\n * @ORM\\Entity\n";
    // A child class lives in its root's table, so it gets no Table annotation.
    if(entity.parent < 0)
    {
        out << " * @ORM\\Table(name=\"" << TableName(entity) << "\"";
        if(!entity.indexColumn.empty())
        {
            // Continues the open Table annotation. Invoice2 with a plain index gets the name
            // "invoice2_idx" on column "integer_value1"; a unique constraint ends in "_uq".
            out << (entity.unique ? ", uniqueConstraints={@ORM\\UniqueConstraint("
                                  : ", indexes={@ORM\\Index(")
                << "name=\"" << TableName(entity) << (entity.unique ? "_uq" : "_idx")
                << "\", columns={\"" << entity.indexColumn << "\"})}";
        }
        out << ")\n";
    }
    if(entity.hierarchyRoot)
    {
        // The map starts with the root itself, then lists every class below it.
        out << " * @ORM\\InheritanceType(\"SINGLE_TABLE\")\n"
            << " * @ORM\\DiscriminatorColumn(name=\"discr\", type=\"string\", length=30)\n"
            << " * @ORM\\DiscriminatorMap({\"" << TableName(entity) << "\"=\"" << entity.name << "\"";
        for(int child : entity.children)
        {
            const stEntity& c = entities[static_cast<size_t>(child)];
            out << ", \"" << TableName(c) << "\"=\"" << TargetName(entity, c) << "\"";
        }
        out << "})\n";
    }
    out << " */\nclass " << entity.name;
    if(entity.parent >= 0)
        out << " extends " << TargetName(entity, entities[static_cast<size_t>(entity.parent)]);
    out << "\n{\n";
    // Child classes inherit the protected $id, so declaring it again would map the identifier
    // twice.
    if(entity.parent < 0)
    {
        out << "    /**\n     * @ORM\\Id\n     * @ORM\\Column(type=\"integer\")\n"
            << "     * @ORM\\GeneratedValue\n     */\n    protected $id;\n\n";
    }
    for(const stField& field : entity.fields)
    {
        out << "    /**\n     * @ORM\\Column(type=\"" << field.type << "\"";
        if(field.length > 0)
            out << ", length=" << field.length;
        if(field.precision > 0)
            out << ", precision=" << field.precision << ", scale=" << field.scale;
        if(field.nullable)
            out << ", nullable=true";
        if(!field.comment.empty())
            out << ", options={\"comment\"=\"" << field.comment << "\"}";
        // The Column annotation carries no name, so the property name decides the column's name.
        out << ")\n     */\n    protected $" << field.name << ";\n\n";
    }
    for(const stAssociation& association : entity.associations)
    {
        const stEntity& target = entities[static_cast<size_t>(association.target)];
        // Doctrine takes a join column as nullable by default but a plain column as not nullable,
        // so here the attribute is written for the opposite case than for fields.
        out << "    /**\n     * @ORM\\ManyToOne(targetEntity=\"" << TargetName(entity, target)
            << "\")\n     * @ORM\\JoinColumn(name=\"" << SnakeCase(association.field)
            << "_id\", referencedColumnName=\"id\""
            << (association.nullable ? "" : ", nullable=false") << ")\n     */\n"
            << "    protected $" << association.field << ";\n\n";
    }
    for(const stManyToMany& many : entity.manyToMany)
    {
        const stEntity& target = entities[static_cast<size_t>(many.target)];
        out << "    /**\n     * @ORM\\ManyToMany(targetEntity=\"" << TargetName(entity, target)
            << "\")\n     * @ORM\\JoinTable(name=\"" << many.table << "\")\n     */\n"
            << "    protected $" << many.field << ";\n\n";
    }
    out << "}\n";

    // Binary mode keeps line ends as "\n" on every platform, so the bytes don't vary.
    std::ofstream stream(file, std::ios::binary);
    stream << out.str();
    // A failed open also leaves the stream in a failed state, so this test covers it as well.
    if(!stream)
        throw std::runtime_error("can't write " + file.string());
}

// Escapes the characters that have a meaning in a record label or would end the quoted string.
std::string DotEscape(const std::string& text)
{
    std::string escaped;
    for(char c : text)
    {
        if(c == '{' || c == '}' || c == '|' || c == '<' || c == '>' || c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

void WriteDot(const std::filesystem::path& file, const std::vector<stEntity>& entities)
{
    std::ostringstream out;
    out << "digraph schema {\n  graph [rankdir=LR];\n  node [shape=record, fontsize=10];\n";
    // Entities are stored in rising group order, so the last one has the highest group: 25
    // entities give 3 groups.
    int groups = entities.empty() ? 0 : entities.back().group + 1;
    for(int group = 0; group < groups; ++group)
    {
        // Graphviz draws a subgraph as a box only if its name starts with "cluster".
        out << "  subgraph cluster_" << group << " {\n    label=\"" << GroupName(group)
            << "Bundle\";\n";
        for(const stEntity& entity : entities)
        {
            if(entity.group != group)
                continue;
            out << "    e" << entity.index << " [label=\"{" << DotEscape(entity.name);
            if(entity.parent < 0)
                out << "|<id> id : integer";
            for(const stField& field : entity.fields)
                out << "|" << DotEscape(field.name + " : " + field.type);
            // The port in angle brackets is what the edges below attach to, so both must use the
            // same field name.
            for(const stAssociation& association : entity.associations)
                out << "|<" << association.field << "> " << DotEscape(association.field + "_id");
            out << "}\"];\n";
        }
        out << "  }\n";
    }
    // Edges come after all clusters are closed: an edge inside one would pull a node of another
    // group into it.
    for(const stEntity& entity : entities)
    {
        for(const stAssociation& association : entity.associations)
            out << "  e" << entity.index << ":" << association.field << " -> e"
                << association.target << ";\n";
        for(const stManyToMany& many : entity.manyToMany)
            out << "  e" << entity.index << " -> e" << many.target << " [dir=both];\n";
        // The hollow arrow points from the child to its parent.
        if(entity.parent >= 0)
            out << "  e" << entity.index << " -> e" << entity.parent << " [arrowhead=empty];\n";
    }
    out << "}\n";
    std::ofstream stream(file, std::ios::binary);
    stream << out.str();
    if(!stream)
        throw std::runtime_error("can't write " + file.string());
}

} // namespace

int main(int argc, char** argv)
{
    if(argc < 3 || argc > 4)
    {
        std::cerr << "usage: tolvi-benchgen <entities> <output folder> [seed]\n";
        return 1;
    }
    try
    {
        const int count = std::atoi(argv[1]);
        // atoi gives 0 for text that isn't a number, so the lower bound rejects that too.
        if(count < 1 || count > 100000)
            throw std::runtime_error("the entity count must lie between 1 and 100000");
        // Without a seed argument a fixed one is used, so repeated runs give the same output.
        const unsigned seed = argc == 4 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10))
                                        : 20261215u;
        const std::filesystem::path root(argv[2]);
        const std::vector<stEntity> entities = GenerateModel(count, seed);
        for(const stEntity& entity : entities)
        {
            const std::filesystem::path folder =
                root / "app" / "src" / "Bench" / (GroupName(entity.group) + "Bundle") / "Entity";
            // Existing folders are no error. Files of the same name are overwritten, but others
            // from an earlier, larger run stay.
            std::filesystem::create_directories(folder);
            WriteEntity(folder / (entity.name + ".php"), entity, entities);
        }
        // Comes after the entities because WriteDot creates no folder: the loop, which runs at
        // least once, has made the root by then.
        WriteDot(root / "schema.dot", entities);
    }
    catch(const std::exception& e)
    {
        std::cerr << "tolvi-benchgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
