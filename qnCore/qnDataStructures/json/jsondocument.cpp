#include <qnCore/qnDataStructures/json/jsondocument.h>

#include <qnCore/qnDataStructures/json/jsoninternalbase.h>
#include <qnCore/qnDataStructures/json/jsonvalue.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>

#include <cwchar>

#include <cjson/cJSON.h>

namespace Quenta {

struct CJsonDocument::stImpl
{
    ~stImpl()
    {
        // Values hold no item of their own; dropping ours first keeps the order obvious.
        rootValue.reset();
        if (root != nullptr)
            cJSON_Delete(root);
    }

    String::CSmartString<wchar_t> sourceName;
    cJSON* root = nullptr;
    boost::shared_ptr<CJsonValue> rootValue;
};

namespace {

bool IsNullOrEmptyPath(const wchar_t* path)
{
    return path == nullptr || *path == L'\0' || std::wcscmp(path, L"(NULL)") == 0;
}

} // namespace

CJsonDocument::CJsonDocument() : m_pImpl(new stImpl), m_strLastError(L"")
{
    m_pImpl->sourceName = L"";
}

CJsonDocument::~CJsonDocument()
{
    delete m_pImpl;
}

bool CJsonDocument::HasTree() const
{
    return m_pImpl->root != nullptr;
}

bool CJsonDocument::Parse(const char* utf8Text, const wchar_t* sourceName)
{
    if (HasTree())
        return false;
    const char* text = utf8Text != nullptr ? utf8Text : "";
    // The library's own error pointer is process-wide; the parse end is ours alone.
    const char* parseEnd = nullptr;
    cJSON* root = cJSON_ParseWithOpts(text, &parseEnd, 0);
    if (root == nullptr) {
        m_strLastError = String::ConvertToWide(parseEnd != nullptr ? parseEnd : text, -1, "UTF-8");
        return false;
    }
    m_pImpl->root = root;
    m_pImpl->sourceName = String::CSmartString<wchar_t>(sourceName);
    return true;
}

bool CJsonDocument::Parse(const wchar_t* text, const wchar_t* sourceName)
{
    if (HasTree())
        return false;
    const String::CSmartString<char> utf8 = String::ConvertToNarrow(text != nullptr ? text : L"", -1, "UTF-8");
    return Parse(utf8.c_str(), sourceName);
}

bool CJsonDocument::Parse(String::CSmartString<wchar_t> text, const wchar_t* sourceName)
{
    if (HasTree())
        return false;
    const String::CSmartString<char> utf8 = String::ConvertToNarrow(text, "UTF-8");
    return Parse(utf8.c_str(), sourceName);
}

bool CJsonDocument::LoadFromFile(const wchar_t* path)
{
    if (HasTree())
        return false;
    const String::CSmartString<wchar_t> text = CFileHelper::ReadTextFile(CFilePath(path), "UTF-8");
    return Parse(text, path);
}

bool CJsonDocument::CreateObject()
{
    stImpl* fresh = new stImpl;
    fresh->sourceName = L"";
    fresh->root = cJSON_CreateObject();
    delete m_pImpl;
    m_pImpl = fresh;
    return true;
}

boost::shared_ptr<CJsonValue> CJsonDocument::GetRoot()
{
    if (!m_pImpl->rootValue)
        m_pImpl->rootValue.reset(new CJsonValue(this, Json::CInternalBase::Create(m_pImpl->root)));
    return m_pImpl->rootValue;
}

String::CSmartString<char> CJsonDocument::Print(bool bUnformatted) const
{
    if (!HasTree())
        return String::CSmartString<char>(static_cast<const char*>(nullptr));
    char* text = bUnformatted ? cJSON_PrintUnformatted(m_pImpl->root) : cJSON_Print(m_pImpl->root);
    if (text == nullptr)
        return String::CSmartString<char>(static_cast<const char*>(nullptr));
    String::CSmartString<char> result(text);
    cJSON_free(text);
    return result;
}

String::CSmartString<wchar_t> CJsonDocument::PrintW(bool bUnformatted) const
{
    return String::ConvertToWide(Print(bUnformatted), "UTF-8");
}

bool CJsonDocument::SaveToFile(const wchar_t* path)
{
    if (!HasTree())
        return false;
    const bool bUseSource = path == nullptr || std::wcscmp(path, L"(NULL)") == 0;
    const CFilePath target = bUseSource ? CFilePath(GetSourceName(true)) : CFilePath(path);
    if (IsNullOrEmptyPath(target.c_str()))
        return false;
    const CFilePath parent = target.GetParentPath();
    if (!parent.IsEmpty())
        CDirectoryHelper::CreateDirectories(parent);
    CFileHelper::WriteBufferToFile(target, Print(false));
    return true;
}

String::CSmartString<wchar_t> CJsonDocument::GetSourceName(bool bAsPath) const
{
    String::CSmartString<wchar_t> name = m_pImpl->sourceName;
    // "file:///home/x" names the absolute path "/home/x" here, so only "file://" goes.
    if (bAsPath && name.StartsWith(L"file:///"))
        name = name.Mid(7);
    return name;
}

void CJsonDocument::ClearLastError()
{
    m_strLastError = L"";
}

} // namespace Quenta
