// What the service tests share: the model database, configuration documents handed out by a
// locator that counts their reads, the progress lines of the named sources, and failures.
#pragma once

#include "testsupport.h"

#include <support/modeldatabase.h>

#include <Logic/xmlSerialization/configurationLoaders/cfgTbla/tblacfgloader.h>
#include <Logic/xmlSerialization/configurationLocators/iconfigurationlocator.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/file/abstractfile.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>
#include <qnCore/qnMessageCenter/messagesourcesimple.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

#include <boost/exception/get_error_info.hpp>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ServicesTest
{

typedef String::CSmartString<wchar_t> TString;

inline TString Wide(const std::string& text) { return String::ConvertToWide(text.c_str()); }
inline std::string Narrow(const TString& text) { return String::ConvertToStdString(text); }

// A read-only file held in memory under a name; every read is counted by name.
class CMemoryFile : public Quenta::CAbstractFile
{
public:
    // The file owns its name and bytes but only refers to the counter map, so the map must outlive
    // the file; CDocumentLocator passes its own reads member.
    CMemoryFile(std::string name, std::string bytes, std::map<std::string, int>& reads)
        : m_name(std::move(name)), m_bytes(std::move(bytes)), m_reads(reads)
    {
    }

    unsigned int Read(char* buffer, unsigned int size) override
    {
        // The call is counted before anything is copied, so a read at the end that returns 0
        // counts too. Read and Seek keep m_position at or below the size, so the unsigned
        // subtraction can't wrap: with 10 bytes and position 8, a request for 4 copies 2 and
        // returns 2.
        ++m_reads[m_name];
        const std::size_t count = std::min<std::size_t>(size, m_bytes.size() - m_position);
        std::memcpy(buffer, m_bytes.data() + m_position, count);
        m_position += count;
        return static_cast<unsigned int>(count);
    }
    unsigned int ReadDirect(const char*& data, unsigned int size) override
    {
        ++m_reads[m_name];
        const std::size_t count = std::min<std::size_t>(size, m_bytes.size() - m_position);
        // Nothing is copied here: the pointer leads into m_bytes and is valid only as long as this
        // file exists.
        data = m_bytes.data() + m_position;
        m_position += count;
        return static_cast<unsigned int>(count);
    }
    // An offset from the beginning that lies past the end is refused and leaves the position as it
    // was; for any other origin the offset counts back from the end and is capped at the size.
    // With 10 bytes, 12 from the beginning fails, 10 is accepted as the end, 3 from the end gives
    // 7 and 12 from the end gives 0.
    bool Seek(unsigned int offset, TenmSeekOrigin origin) override
    {
        const std::size_t target =
            origin == SEEK_FROM_BEGIN ? offset : m_bytes.size() - std::min<std::size_t>(offset, m_bytes.size());
        if (target > m_bytes.size())
            return false;
        m_position = target;
        return true;
    }
    unsigned int Tell() override { return static_cast<unsigned int>(m_position); }
    // Writes are dropped without an error, so the bytes stay as they were constructed.
    void Write(const char*, unsigned int) override {}
    unsigned int GetSize() override { return static_cast<unsigned int>(m_bytes.size()); }
    bool IsOpen() override { return true; }
    Quenta::CFilePath GetFileName() override { return Quenta::CFilePath(Wide(m_name)); }

private:
    std::string m_name;
    std::string m_bytes;
    std::size_t m_position = 0;
    std::map<std::string, int>& m_reads;
};

typedef std::vector<std::pair<std::string, std::string>> TDocuments;

// Offers the documents in their order, each as a fresh memory file.
class CDocumentLocator : public XmlSerialization::IConfigurationLocator
{
public:
    explicit CDocumentLocator(TDocuments documents = TDocuments())
        : m_documents(std::move(documents))
    {
    }
    // The files from Open count into this object's map by reference, so a copy would split the
    // counts between two maps; Clone makes a second locator explicitly.
    CDocumentLocator(const CDocumentLocator&) = delete;
    CDocumentLocator& operator=(const CDocumentLocator&) = delete;

    // Files are appended and whatever the list already holds stays. A second call gives new files
    // that start at position 0, while their counts go on in the same map.
    bool GetConfigurationFiles(XmlSerialization::TConfigurationFileList& files) override
    {
        for (const auto& document : m_documents)
            files.push_back(Open(document));
        return true;
    }
    // When names repeat, the first document in the list wins. An unknown name gives a
    // default-constructed TLocatedFile, not an exception.
    XmlSerialization::TLocatedFile LocateFile(const TString& name) override
    {
        for (const auto& document : m_documents) {
            if (Wide(document.first) == name)
                return Open(document);
        }
        return XmlSerialization::TLocatedFile();
    }
    void SetProjectPath(const Quenta::CFilePath& directory) override { projectPath = directory; }
    // The clone takes over the documents alone: its counts start empty and its projectPath is
    // unset, so reads made through a clone don't show in WasRead of the original.
    boost::shared_ptr<XmlSerialization::IConfigurationLocator> Clone() const override
    {
        return boost::shared_ptr<XmlSerialization::IConfigurationLocator>(
            new CDocumentLocator(m_documents));
    }

    // Whether any byte of the named document was read.
    bool WasRead(const std::string& name) const
    {
        // A lookup with find leaves the map as it is, where operator[] would insert a zero count
        // for the name and can't be used in a const method.
        auto found = reads.find(name);
        return found != reads.end() && found->second > 0;
    }

    std::map<std::string, int> reads;
    Quenta::CFilePath projectPath;

private:
    XmlSerialization::TLocatedFile Open(const std::pair<std::string, std::string>& document)
    {
        return XmlSerialization::TLocatedFile(
            new CMemoryFile(document.first, document.second, reads));
    }

    TDocuments m_documents;
};

// The model database, made before and ended after the objects that live in it.
class CModelDatabase : public TolviTest::CModelDatabase
{
public:
    // The catalogue of one document, stored.
    void LoadCatalogue(const std::string& text)
    {
        Quenta::CXmlManipulator document;
        // ASSERT_TRUE returns from this helper alone: if the text can't be parsed, the failure is
        // noted and nothing is loaded, but the calling test runs on.
        ASSERT_TRUE(document.LoadFromString(Wide(text), L"gfs://catalogue.tbla2.cfg.xml"));
        XmlSerialization::CTblaCfgLoader(EntityManager()).LoadConfiguration(document);
    }
};

// Each column as "name:data type:column type", in definition order.
inline std::vector<std::string> Columns(const Quenta::Services::CDatapack& datapack)
{
    std::vector<std::string> columns;
    for (unsigned long i = 0; i < datapack.GetHeader().GetColumnsCount(false); ++i) {
        const Quenta::Services::stDatapackColumnDefinition& column =
            datapack.GetHeader().GetColumnDefinition(i);
        // A column "id" with data type 3 and column type 1 becomes "id:3:1", so one comparison of
        // the lists checks names, types and order together.
        columns.push_back(Narrow(column.Name) + ":" + std::to_string(column.DataType) + ":" +
                          std::to_string(column.ColumnType));
    }
    return columns;
}

// Each top-level row's values of the columns, "-" for no value.
inline std::vector<std::string> Rows(Quenta::Services::CDatapack& datapack,
                                     const std::vector<const wchar_t*>& columns)
{
    std::vector<std::string> rows;
    for (unsigned long i = 0; i < datapack.GetRowsCount(); ++i) {
        boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.GetRow(i);
        std::string text;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const TString column(columns[c]);
            if (c > 0)
                text += "|";
            // HasValue is asked first so that a missing value and an empty one stay apart: a row
            // with 7, no value and an empty text gives "7|-|".
            text += row->HasValue(column) ? Narrow(row->GetValue(column, false)) : "-";
        }
        rows.push_back(text);
    }
    return rows;
}

// The lines of the "operation" and "status" sources while it lives.
class CProgressRecorder : public Quenta::MessageCenter::IMessageOutput
{
public:
    CProgressRecorder()
    {
        namespace MC = Quenta::MessageCenter;
        MC::CMessageCenter& center = MC::CMessageCenter::Instance();
        // The center is one instance for the whole process and gets a pointer to this object,
        // which is why the destructor must remove it again before the recorder is gone.
        center.AddOutput(this, false, nullptr);
        for (const wchar_t* name : {L"operation", L"status"}) {
            // If no source comes back for the name, it is passed over and its lines are not
            // recorded.
            if (MC::CMessageSourceSimple* pSource = center.GetOrCreateNamedSource(name))
                center.AttachMessageSourceChannelOutput(
                    *pSource, center.GetBuiltIns().m_directChannel, *this);
        }
    }
    ~CProgressRecorder() override
    {
        Quenta::MessageCenter::CMessageCenter::Instance().RemoveMessageOutput(*this, nullptr);
    }

    void WriteMessage(const Quenta::MessageCenter::stMessageInfoCourier& message) override
    {
        lines.push_back(message.text.GetNarrowLenient().c_str());
    }

    std::vector<std::string> lines;
};

// The failure of the call: its message, header, caller message and file name.
struct stFailure {
    bool bThrown = false;
    std::string message;
    std::string header;
    std::string caller;
    std::string fileName;
};

// Only a Quenta::exception is turned into a record; any other type passes through to the test. A
// call that returns normally leaves bThrown false and the texts empty.
template <class TCall> stFailure FailureOf(TCall call)
{
    stFailure failure;
    try {
        call();
    } catch (const Quenta::exception& e) {
        failure.bThrown = true;
        failure.message = Narrow(e.GetErrorMessage());
        // The lookup gives null when the exception carries no such detail, and the text then stays
        // empty; an absent detail and an empty one look the same to the test.
        if (const TString* p = boost::get_error_info<Quenta::errinfo_message_header>(e))
            failure.header = Narrow(*p);
        if (const TString* p = boost::get_error_info<Quenta::errinfo_message_caller>(e))
            failure.caller = Narrow(*p);
        if (const TString* p = boost::get_error_info<Quenta::errinfo_file_name>(e))
            failure.fileName = Narrow(*p);
    }
    return failure;
}

} // namespace ServicesTest
