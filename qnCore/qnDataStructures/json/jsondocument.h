// A JSON document over cJSON: parsing of texts and files, an empty object to build on,
// printing and saving. The document owns the tree that its values point into.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {

class CJsonValue;

class CJsonDocument
{
public:
    CJsonDocument();
    ~CJsonDocument();
    CJsonDocument(const CJsonDocument&) = delete;
    CJsonDocument& operator=(const CJsonDocument&) = delete;

    // False when the document already holds a tree or the text does not parse; the last
    // error then holds the rest of the input from where parsing stopped.
    bool Parse(const char* utf8Text, const wchar_t* sourceName = nullptr);
    bool Parse(const wchar_t* text, const wchar_t* sourceName = nullptr);
    bool Parse(String::CSmartString<wchar_t> text, const wchar_t* sourceName = nullptr);
    bool LoadFromFile(const wchar_t* path);
    // Starts afresh with an empty object as the root.
    bool CreateObject();

    // Made on the first call and kept.
    boost::shared_ptr<CJsonValue> GetRoot();

    // "(NULL)" without a tree.
    String::CSmartString<char> Print(bool bUnformatted) const;
    String::CSmartString<wchar_t> PrintW(bool bUnformatted) const;
    // A null path saves to the source name.
    bool SaveToFile(const wchar_t* path = nullptr);

    // With bAsPath a leading "file://" is removed.
    String::CSmartString<wchar_t> GetSourceName(bool bAsPath = false) const;
    void ClearLastError();
    String::CSmartString<wchar_t> GetLastError() const { return m_strLastError; }
    bool HasTree() const;

private:
    struct stImpl;
    stImpl* m_pImpl;
    String::CSmartString<wchar_t> m_strLastError;
};

} // namespace Quenta
