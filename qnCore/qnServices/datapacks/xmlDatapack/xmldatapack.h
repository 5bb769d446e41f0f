// A datapack whose header and rows live in an "xml-data-pack" document.
#pragma once

#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {

class CXmlElement;
class CXmlManipulator;

namespace Services {

class CXmlDatapack : public CDatapack
{
public:
    // Reads the columns of an "xml-data-pack" document already held by the manipulator.
    explicit CXmlDatapack(CXmlManipulator* manipulator);
    ~CXmlDatapack() override;

    // Starts a new document; the columns already known stay in the header only.
    void Initialize() override;
    // Walks the rows and their child rows with flat walks, creating nothing.
    bool IsModified() override;
    boost::shared_ptr<CDatapackRowIterator> GetRowIterator(bool bDeep) override;
    boost::shared_ptr<CDatapackRow> GetRootRow() override;
    boost::shared_ptr<CDatapackRow> GetRow(unsigned long index) override;
    unsigned long GetRowsCount() override;
    void DefineColumn(const WSTR& name, TenmColumnDataType dataType, TenmColumnType columnType,
                      bool bIgnoreExisting, bool defineFlag) override;
    boost::shared_ptr<CDatapackRow> AddRow() override;
    void Clear(bool bKeepColumns) override;

    boost::shared_ptr<CXmlElement> GetHeaderElement();
    boost::shared_ptr<CXmlElement> GetDataElement();
    CXmlManipulator* GetManipulator() const { return m_pXml; }

    // A row element with a modified cell; its child rows do not count.
    static bool IsRowElementModified(const boost::shared_ptr<CXmlElement>& row);
    static bool IsCellElementModified(const boost::shared_ptr<CXmlElement>& cell);
    [[noreturn]] static void ThrowIndexAccess();

    // Index of rows that have no place among siblings.
    static const unsigned long NoRowIndex = 4294967295UL;

private:
    void LoadHeaderFromDocument();
    bool IsModifiedBelow(const boost::shared_ptr<CXmlElement>& container);

    CXmlManipulator* m_pXml;
    boost::shared_ptr<CXmlElement> m_headerElement;
    boost::shared_ptr<CXmlElement> m_dataElement;
};

} // namespace Services
} // namespace Quenta
