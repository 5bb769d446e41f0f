#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include "servicestesthelpers.h"

using namespace Quenta::Services;
using TolviTest::W;

TEST(CDatapackHeader, HiddenAndVisibleColumnsGetTheirTables)
{
    CContainerDatapack datapack(true);
    CDatapackHeader& header = datapack.GetHeader();
    datapack.DefineColumn(L"id", enmColumnDataTypeNumber, enmColumnTypeHidden, false, false);
    datapack.DefineColumn(L"name", enmColumnDataTypeString, enmColumnTypeVisible, false, false);
    datapack.DefineColumn(L"key", enmColumnDataTypeString, enmColumnTypeHidden, false, true);
    datapack.DefineColumn(L"caption", enmColumnDataTypeString, enmColumnTypeNormal, false, false);

    const unsigned long positions[] = {2147483646UL, 0, 2147483646UL, 1};
    const unsigned long visualIndexes[] = {0, 0, 1, 1};
    const wchar_t* names[] = {L"id", L"name", L"key", L"caption"};
    for (unsigned long i = 0; i < 4; ++i) {
        EXPECT_EQ(positions[i], header.GetVisualIndexOfColumn(i)) << i;
        EXPECT_EQ(visualIndexes[i], header.GetColumnVisualIndex(names[i])) << i;
        EXPECT_EQ(i, header.GetColumnIndex(names[i]));
        EXPECT_EQ(i, header.GetColumnDefinition(i).Index);
    }
    EXPECT_EQ(1UL, header.GetColumnIndexAtVisualIndex(0));
    EXPECT_EQ(3UL, header.GetColumnIndexAtVisualIndex(1));
    EXPECT_EQ(2147483646UL, header.GetColumnIndexAtVisualIndex(2));
    EXPECT_EQ(2147483646UL, header.GetVisualIndexOfColumn(4));
    EXPECT_EQ(4UL, header.GetColumnsCount(false));
    EXPECT_EQ(2UL, header.GetColumnsCount(true));
    EXPECT_TRUE(header.GetColumnDefinition(L"key").DefineFlag);
    EXPECT_EQ(L"key", W(header.GetColumnDefinition(L"key").Caption));
    EXPECT_EQ(enmColumnDataTypeNumber, header.GetColumnDataType(L"id"));
    EXPECT_FALSE(header.HasColumn(L"Name"));

    EXPECT_QN_FAILURE(header.GetColumnDefinition(4), L"Column index out of bounds",
                      L"Datapack has only [4] columns, not [4].");
    EXPECT_QN_FAILURE(header.GetColumnIndex(L"Name"), L"(none)",
                      L"Unkown databack colum name [Name]");
    EXPECT_QN_FAILURE(header.GetColumnVisualIndex(L"x"), L"(none)",
                      L"Unkown databack colum name [x]");

    datapack.SetColumnProperties(L"name", L"Name", L"a note", 5, true);
    const stDatapackColumnDefinition& name = header.GetColumnDefinition(L"name");
    EXPECT_EQ(L"Name", W(name.Caption));
    EXPECT_EQ(L"a note", W(name.Note));
    EXPECT_EQ(5u, name.Number);
    EXPECT_TRUE(name.Flag);
}

TEST(CDatapackHeader, RedefinitionIsIgnoredOrRefused)
{
    CContainerDatapack datapack(true);
    datapack.DefineColumn(L"id", enmColumnDataTypeNumber, enmColumnTypeHidden, false, false);
    datapack.DefineColumn(L"id", enmColumnDataTypeBool, enmColumnTypeVisible, true, true);
    EXPECT_EQ(enmColumnDataTypeNumber, datapack.GetHeader().GetColumnDataType(L"id"));
    EXPECT_EQ(0UL, datapack.GetHeader().GetColumnsCount(true));
    EXPECT_QN_FAILURE(
        datapack.DefineColumn(L"id", enmColumnDataTypeBool, enmColumnTypeVisible, false, true),
        L"Column already exists in data pack Container",
        L"Column [id] already defined in Container data pack");
    EXPECT_EQ(1UL, datapack.GetHeader().GetColumnsCount(false));

    datapack.Clear(false);
    EXPECT_FALSE(datapack.HasColumns());
    EXPECT_EQ(0UL, datapack.GetHeader().GetColumnsCount(true));
    datapack.DefineColumn(L"name", enmColumnDataTypeString, enmColumnTypeVisible, false, false);
    EXPECT_EQ(0UL, datapack.GetHeader().GetColumnIndex(L"name"));
    EXPECT_EQ(0UL, datapack.GetHeader().GetColumnVisualIndex(L"name"));
}

TEST(CDatapackHeader, TranslatesColumnTypes)
{
    struct
    {
        const wchar_t* text;
        TenmColumnDataType type;
    } cases[] = {{L"number", enmColumnDataTypeNumber},
                 {L"string", enmColumnDataTypeString},
                 {L"bool", enmColumnDataTypeBool}};
    for (const auto& item : cases) {
        EXPECT_EQ(item.type, CDatapackHeader::TranslateColumnTypeToEnum(item.text));
        EXPECT_EQ(std::wstring(item.text), W(CDatapackHeader::TranslateColumnTypeToString(item.type)));
    }
    EXPECT_QN_FAILURE(CDatapackHeader::TranslateColumnTypeToEnum(L"String"),
                      L"unknownd column type",
                      L"Unknown column type string [String] value in column type");
    EXPECT_QN_FAILURE(CDatapackHeader::TranslateColumnTypeToString(static_cast<TenmColumnDataType>(4)),
                      L"unknownd column type", L"Unknown enumeration value in column type");
}
