#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumn.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumniterator.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrowiterator.h>
#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapack.h>
#include <qnCore/qnServices/datapacks/xmlDatapack/xmldatapackrow.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include "servicestesthelpers.h"

#include <vector>

using namespace Quenta::Services;
using Quenta::CXmlElement;
using Quenta::CXmlManipulator;
using TolviTest::W;

namespace {

typedef boost::shared_ptr<CDatapackRow> RowPtr;

std::wstring Value(CXmlManipulator& xml, const wchar_t* xpath)
{
    return W(xml.GetValueByXPath(xpath));
}

int Count(CXmlManipulator& xml, const wchar_t* xpath)
{
    auto nodes = xml.SelectNodes(xpath);
    return nodes ? nodes->GetCount() : 0;
}

class XmlDatapackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        datapack.reset(new CXmlDatapack(&xml));
        datapack->Initialize();
        datapack->DefineColumn(L"name", enmColumnDataTypeString, enmColumnTypeVisible, false,
                               false);
        datapack->DefineColumn(L"id", enmColumnDataTypeNumber, enmColumnTypeHidden, false, false);
    }
    CXmlManipulator xml;
    std::unique_ptr<CXmlDatapack> datapack;
};

} // namespace

TEST_F(XmlDatapackTest, HeaderHoldsColumnsInDefinitionOrder)
{
    EXPECT_EQ(2, Count(xml, L"/xml-data-pack/header/column"));
    EXPECT_EQ(L"name", Value(xml, L"/xml-data-pack/header/column[1]/@name"));
    EXPECT_EQ(L"string", Value(xml, L"/xml-data-pack/header/column[1]/@type"));
    EXPECT_EQ(L"id", Value(xml, L"/xml-data-pack/header/column[2]/@name"));
    EXPECT_EQ(L"number", Value(xml, L"/xml-data-pack/header/column[2]/@type"));
    EXPECT_EQ(0, Count(xml, L"/xml-data-pack/data/*"));

    EXPECT_QN_FAILURE(
        datapack->DefineColumn(L"id", enmColumnDataTypeNumber, enmColumnTypeHidden, false, false),
        L"Column already exists in data pack XML", L"Column [id] already defined in XML data pack");
    datapack->DefineColumn(L"id", enmColumnDataTypeBool, enmColumnTypeHidden, true, false);
    EXPECT_EQ(2, Count(xml, L"/xml-data-pack/header/column"));
}

TEST_F(XmlDatapackTest, CellStateMachineInTheDocument)
{
    RowPtr row = datapack->AddRow();
    EXPECT_EQ(4294967295UL, row->GetIndex());
    boost::shared_ptr<CDatapackColumn> cell = row->SetValue(L"name", L"A", false);
    // A first write sets both values.
    EXPECT_EQ(L"A", Value(xml, L"/xml-data-pack/data/row/sub-rows/column[@name='name']/original"));
    EXPECT_EQ(L"A", Value(xml, L"/xml-data-pack/data/row/sub-rows/column[@name='name']/current"));
    EXPECT_FALSE(cell->IsModified());
    EXPECT_FALSE(datapack->IsModified());

    row->SetValue(L"name", L"B", false);
    EXPECT_TRUE(row->IsModified());
    EXPECT_TRUE(cell->IsModified());
    EXPECT_TRUE(datapack->IsModified());
    EXPECT_EQ(L"A", W(row->GetValue(L"name", true)));
    row->AcceptChanges();
    EXPECT_EQ(L"B", Value(xml, L"//column[@name='name']/original"));
    EXPECT_FALSE(datapack->IsModified());

    // "(NULL)" stored as text: the cell exists, the value does not.
    row->SetValue(L"name", MakeNullString(), false);
    EXPECT_TRUE(row->HasValue(L"name"));
    EXPECT_FALSE(cell->HasValue());
    EXPECT_EQ(L"name", W(cell->GetName()));
}

TEST_F(XmlDatapackTest, UnwrittenColumnsAndEscapedValues)
{
    RowPtr row = datapack->AddRow();
    EXPECT_TRUE(row->GetValue(L"id", false).IsNull());
    EXPECT_FALSE(row->HasValue(L"id"));
    EXPECT_EQ(1, Count(xml, L"/xml-data-pack/data/row/sub-rows"));

    row->SetValueEx(L"name", L"X", L"Y");
    EXPECT_EQ(L"X", W(row->GetValue(L"name", false)));
    EXPECT_EQ(L"Y", W(row->GetValue(L"name", true)));

    row->SetValue(L"id", L"a & b < c");
    EXPECT_EQ(L"a & b < c", W(row->GetValue(L"id", false)));

    const std::wstring before = W(xml.SaveToString());
    EXPECT_QN_FAILURE(row->SetValue(L"nope", L"x", false), L"Invalid column name",
                      L"Datapack doesn't contain column with name [nope]");
    EXPECT_QN_FAILURE(row->HasValue(L"nope"), L"Invalid column name",
                      L"Datapack doesn't contain column with name [nope]");
    EXPECT_EQ(before, W(xml.SaveToString()));
}

TEST_F(XmlDatapackTest, IndexAccessAndDeepWalksAreRefused)
{
    RowPtr row = datapack->AddRow();
    const wchar_t* notImplemented = L"Index access to XML data pack isn't implemented.";
    EXPECT_QN_FAILURE(datapack->GetRow(0), L"Not implemented", notImplemented);
    EXPECT_QN_FAILURE(datapack->GetRowsCount(), L"Not implemented", notImplemented);
    EXPECT_QN_FAILURE(row->GetColumn(0UL), L"Not implemented", notImplemented);
    EXPECT_QN_FAILURE(row->GetChildRowsCount(), L"Not implemented", notImplemented);
    EXPECT_QN_FAILURE(row->IsModified(L"name"), L"Not implemented", notImplemented);
    EXPECT_QN_FAILURE(datapack->GetRowIterator(true), L"Unsupported function",
                      L"CXmlDatapackRowIterator doesn't support deep iterating");
    EXPECT_QN_FAILURE(row->SetColumnCustomData(L"zzz", L"k", L"v"), L"(none)",
                      L"Unkown databack colum name [zzz]");
}

TEST_F(XmlDatapackTest, FlatWalksSkipOtherElementsAndUnmodifiedRows)
{
    RowPtr a = datapack->AddRow();
    a->SetValue(L"name", L"A");
    datapack->GetDataElement()->AddChildElement(L"comment");
    RowPtr b = datapack->AddRow();
    b->SetValue(L"name", L"B");
    datapack->AddRow(); // no cells
    RowPtr d = datapack->AddRow();
    d->SetValue(L"name", L"D");
    d->SetValue(L"name", L"D*", false);
    // A change only in a child row does not make its parent modified.
    RowPtr child = b->AddChildRow();
    EXPECT_EQ(b.get(), child->GetParentRow());
    child->SetValue(L"name", L"child");
    child->SetValue(L"name", L"child*", false);
    EXPECT_EQ(1, Count(xml, L"/xml-data-pack/data/row[2]/data/row"));

    std::vector<std::wstring> names;
    auto rows = datapack->GetRowIterator(false);
    while (rows->HasNext())
        names.push_back(W(rows->Next()->GetValue(L"name", false)));
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"B", L"(NULL)", L"D*"}), names);
    EXPECT_FALSE(rows->Next());

    rows->Reset();
    EXPECT_TRUE(rows->HasNextModified());
    EXPECT_EQ(L"D*", W(rows->NextModified()->GetValue(L"name", false)));
    EXPECT_FALSE(rows->HasNextModified());

    EXPECT_EQ(L"B", W(datapack->FindRowWithValue(L"name", L"B")->GetValue(L"name", true)));
    EXPECT_FALSE(datapack->FindRowWithValue(L"name", L"child*"));

    // The flat walk over all levels finds the change in the child row.
    d->AcceptChanges();
    EXPECT_TRUE(datapack->IsModified());
    child->AcceptChanges();
    EXPECT_FALSE(datapack->IsModified());
}

TEST_F(XmlDatapackTest, RootRowChildrenAreTheTopLevelRows)
{
    RowPtr root = datapack->GetRootRow();
    RowPtr top = root->AddChildRow();
    top->SetValue(L"name", L"via root");
    datapack->AddRow()->SetValue(L"name", L"via datapack");
    root->SetValue(L"name", L"edited object");

    std::vector<std::wstring> names;
    auto rows = root->GetChildRowIterator(false);
    while (rows->HasNext())
        names.push_back(W(rows->Next()->GetValue(L"name", false)));
    EXPECT_EQ((std::vector<std::wstring>{L"via root", L"via datapack"}), names);
    EXPECT_EQ(L"edited object", W(datapack->GetRootRow()->GetValue(L"name", false)));
    EXPECT_EQ(2, Count(xml, L"/xml-data-pack/data/row"));
}

TEST_F(XmlDatapackTest, ClearKeepsOrDropsTheHeader)
{
    datapack->AddRow()->SetValue(L"name", L"A");
    datapack->Clear(true);
    EXPECT_EQ(0, Count(xml, L"/xml-data-pack/data/*"));
    EXPECT_EQ(2, Count(xml, L"/xml-data-pack/header/column"));
    EXPECT_EQ(L"data", W(xml.GetRootElement()->GetFirstChildElement()->GetNextSiblingElement()->GetName()));
    EXPECT_TRUE(datapack->HasColumns());
    datapack->AddRow()->SetValue(L"name", L"B");
    EXPECT_EQ(1, Count(xml, L"/xml-data-pack/data/row"));

    datapack->Clear(false);
    EXPECT_FALSE(datapack->HasColumns());
    EXPECT_EQ(0, Count(xml, L"/xml-data-pack/header/*"));
    EXPECT_EQ(0, Count(xml, L"/xml-data-pack/data/*"));
}

TEST(CXmlDatapack, RoundTripThroughTheDocumentText)
{
    String::CSmartString<char> saved;
    {
        CXmlManipulator xml;
        CXmlDatapack datapack(&xml);
        datapack.Initialize();
        datapack.DefineColumn(L"flag", enmColumnDataTypeBool, enmColumnTypeVisible, false, false);
        datapack.DefineColumn(L"name", enmColumnDataTypeString, enmColumnTypeVisible, false, false);
        RowPtr row = datapack.AddRow();
        row->SetValue(L"name", L"Entity <1> & \u00e9");
        row->SetValue(L"name", L"edited", false);
        row->SetValue(L"flag", L"true");
        row->AddChildRow()->SetValue(L"name", L"child");
        saved = xml.SaveToBuffer();
    }
    CXmlManipulator loaded;
    ASSERT_TRUE(loaded.LoadFromBuffer(saved));
    CXmlDatapack datapack(&loaded);
    EXPECT_EQ(2UL, datapack.GetHeader().GetColumnsCount(false));
    EXPECT_EQ(0UL, datapack.GetHeader().GetColumnsCount(true));
    EXPECT_EQ(enmColumnDataTypeBool, datapack.GetHeader().GetColumnDataType(L"flag"));
    EXPECT_EQ(enmColumnDataTypeString, datapack.GetHeader().GetColumnDataType(L"name"));

    auto rows = datapack.GetRowIterator(false);
    RowPtr row = rows->Next();
    ASSERT_TRUE(row);
    EXPECT_FALSE(rows->HasNext());
    EXPECT_EQ(L"Entity <1> & \u00e9", W(row->GetValue(L"name", true)));
    EXPECT_EQ(L"edited", W(row->GetValue(L"name", false)));
    EXPECT_EQ(L"true", W(row->GetValue(L"flag", false)));
    EXPECT_TRUE(row->IsModified());
    EXPECT_TRUE(datapack.IsModified());
    auto children = row->GetChildRowIterator(false);
    EXPECT_EQ(L"child", W(children->Next()->GetValue(L"name", false)));

    std::vector<std::wstring> cells;
    auto columns = row->GetColumnIterator();
    while (columns->HasNext())
        cells.push_back(W(columns->Next()->GetName()));
    EXPECT_EQ((std::vector<std::wstring>{L"name", L"flag"}), cells);
    columns->Reset();
    EXPECT_EQ(L"name", W(columns->NextModified()->GetName()));
    EXPECT_FALSE(columns->HasNextModified());
}

TEST(CXmlDatapack, LoadedDocumentsThatAreNotDatapacks)
{
    CXmlManipulator other;
    ASSERT_TRUE(other.LoadFromString(L"<project><header/><data/></project>"));
    CXmlDatapack foreign(&other);
    EXPECT_FALSE(foreign.HasColumns());
    EXPECT_QN_FAILURE(foreign.AddRow(), L"Invalid xml data pack XML",
                      L"Missing <data> element in datapack XML");

    CXmlManipulator badType;
    ASSERT_TRUE(badType.LoadFromString(
        L"<xml-data-pack><header><column name='a' type='Text'/></header><data/></xml-data-pack>"));
    EXPECT_QN_FAILURE(CXmlDatapack datapack(&badType), L"unknownd column type",
                      L"Unknown column type string [Text] value in column type");

    CXmlManipulator broken;
    ASSERT_TRUE(broken.LoadFromString(
        L"<xml-data-pack><header><column name='a' type='string'/></header><data><row><sub-rows>"
        L"<column name='a'><current>x</current></column></sub-rows></row></data></xml-data-pack>"));
    CXmlDatapack datapack(&broken);
    RowPtr row = datapack.GetRowIterator(false)->Next();
    EXPECT_EQ(L"x", W(row->GetValue(L"a", false)));
    EXPECT_QN_FAILURE(row->GetValue(L"a", true), L"Integrity error",
                      L"Invalid datapack XML. Row exists without <original> element");

    CXmlManipulator empty;
    CXmlDatapack noDocument(&empty);
    EXPECT_QN_FAILURE(
        noDocument.DefineColumn(L"a", enmColumnDataTypeString, enmColumnTypeVisible, false, false),
        L"Invalid xml data pack XML", L"Missing <header> element in datapack XML");
    EXPECT_TRUE(noDocument.GetHeader().HasColumn(L"a"));
}
