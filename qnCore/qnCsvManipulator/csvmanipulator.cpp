#include <qnCore/qnCsvManipulator/csvmanipulator.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackcolumndefinition.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>
#include <qnCore/qnString/stringtokenizer.h>

#include <algorithm>
#include <vector>

namespace Quenta {

struct CCsvManipulator::stImpl
{
    stImpl() : sourceName(L"") {}

    String::CSmartString<wchar_t> sourceName;
    boost::shared_ptr<Services::CContainerDatapack> datapack;
};

namespace {

typedef String::CSmartString<wchar_t> WString;

bool IsLineBlank(wchar_t ch)
{
    return ch == L' ' || ch == L'\n' || ch == L'\r' || ch == L'\t';
}

WString TrimLine(const WString& line)
{
    int start = 0;
    int end = line.GetLength();
    const wchar_t* text = line.c_str();
    while (start < end && IsLineBlank(text[start]))
        ++start;
    while (end > start && IsLineBlank(text[end - 1]))
        --end;
    return WString(text + start, end - start);
}

} // namespace

CCsvManipulator::CCsvManipulator(const wchar_t* separator)
    : m_pImpl(new stImpl()), m_separator(separator)
{
}

CCsvManipulator::~CCsvManipulator()
{
    delete m_pImpl;
}

void CCsvManipulator::Reset()
{
    stImpl* fresh = new stImpl();
    delete m_pImpl;
    m_pImpl = fresh;
}

bool CCsvManipulator::LoadFromFile(const wchar_t* fileName)
{
    if (m_pImpl->datapack)
        return false;
    const CFilePath path(fileName);
    // The text reader answers an empty text for a missing file; an empty table is not an answer.
    if (!CFileHelper::FileExists(path))
        QN_THROW(Quenta::exception(false)
                 << MakeErrorMessage(L"File [%ts] not found", path.c_str()));
    const WString text = CFileHelper::ReadTextFile(path);
    return LoadFromString(text, fileName);
}

bool CCsvManipulator::LoadFromString(String::CSmartString<wchar_t> text, const wchar_t* sourceName)
{
    if (m_pImpl->datapack)
        return false;
    m_pImpl->datapack = Services::CContainerDatapack::Create(true);
    Services::CContainerDatapack& datapack = *m_pImpl->datapack;

    if (!text.IsNullOrEmpty()) {
        String::CStringTokenizer lines(text.c_str(), L"\n", nullptr, true);
        std::vector<WString> header;
        const WString headerLine = TrimLine(lines.GetToken(0));
        if (!headerLine.IsEmpty()) {
            String::CStringTokenizer fields(headerLine.c_str(), m_separator.c_str(), nullptr, true);
            for (int i = 0; i < fields.GetTokenCount(); ++i)
                header.push_back(fields.GetToken(i));
        }
        for (const WString& name : header) {
            if (!name.IsNullOrEmpty())
                datapack.DefineColumn(name, Services::enmColumnDataTypeString,
                                      Services::enmColumnTypeHidden, false, true);
        }
        for (int line = 1; line < lines.GetTokenCount(); ++line) {
            const WString record = TrimLine(lines.GetToken(line));
            if (record.IsEmpty())
                continue;
            String::CStringTokenizer fields(record.c_str(), m_separator.c_str(), L"\"", true);
            boost::shared_ptr<Services::CDatapackRow> row = datapack.AddRow();
            const int count = std::min(int(header.size()), fields.GetTokenCount());
            for (int j = 0; j < count; ++j) {
                if (!header[j].IsNullOrEmpty())
                    row->SetValue(header[j], fields.GetToken(j, nullptr), false);
            }
        }
    }
    m_pImpl->sourceName = WString(sourceName);
    return true;
}

String::CSmartString<wchar_t> CCsvManipulator::GetSource(bool bStripFileUrl) const
{
    if (bStripFileUrl && m_pImpl->sourceName.StartsWith(L"file:///"))
        return m_pImpl->sourceName.Mid(8);
    return m_pImpl->sourceName;
}

const CCsvManipulator::stImpl& CCsvManipulator::LoadedImpl() const
{
    if (!m_pImpl->datapack)
        QN_THROW(Quenta::exception(false) << MakeErrorMessage(L"No CSV table is loaded"));
    return *m_pImpl;
}

String::CSmartString<wchar_t> CCsvManipulator::GetColumnName(unsigned long index) const
{
    return LoadedImpl().datapack->GetHeader().GetColumnDefinition(index).Name;
}

bool CCsvManipulator::HasColumn(String::CSmartString<wchar_t> name) const
{
    return m_pImpl->datapack && m_pImpl->datapack->GetHeader().HasColumn(name);
}

String::CSmartString<wchar_t> CCsvManipulator::GetValue(unsigned long row,
                                                        String::CSmartString<wchar_t> columnName) const
{
    return LoadedImpl().datapack->GetRow(row)->GetValue(columnName, false);
}

String::CSmartString<wchar_t> CCsvManipulator::GetValue(unsigned long row,
                                                        unsigned long column) const
{
    return GetValue(row, GetColumnName(column));
}

unsigned long CCsvManipulator::GetRowsCount() const
{
    return m_pImpl->datapack ? m_pImpl->datapack->GetRowsCount() : 0;
}

boost::shared_ptr<Services::CContainerDatapack> CCsvManipulator::GetDatapack() const
{
    return m_pImpl->datapack;
}

String::CSmartString<wchar_t> CCsvManipulator::SaveToBuffer()
{
    if (!m_pImpl->datapack)
        return WString(static_cast<const wchar_t*>(nullptr));
    QN_THROW(Quenta::exception(false) << MakeErrorMessage(L"Not implemented"));
}

bool CCsvManipulator::SaveToFile(const wchar_t* fileName)
{
    if (!m_pImpl->datapack)
        return false;
    WString target(fileName);
    if (fileName != nullptr && target != L"(NULL)" && !target.IsEmpty())
        CDirectoryHelper::CreateDirectories(CFilePath(fileName).GetParentPath());
    if (fileName == nullptr || target == L"(NULL)")
        target = m_pImpl->sourceName;
    if (target.IsNullOrEmpty() || target == L"(NULL)")
        return false;
    SaveToBuffer();
    return false;
}

} // namespace Quenta
