// A settings storage kept in an XML file: one element per key segment below the root.
#pragma once

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnSettings/isettingsstorage.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {

class CXmlElement;

class CSettingsStorageXml : public ISettingsStorage
{
public:
    // Loads the file, or creates it at once with an empty root element.
    CSettingsStorageXml(String::CSmartString<wchar_t> path, String::CSmartString<wchar_t> rootName);
    ~CSettingsStorageXml() override;

    void Clear() override;
    bool HasValue(const TString& key) override;
    TString GetValue(const TString& key, bool& found) override;
    void SetValue(const TString& key, const TString& value) override;
    // The root element is never removed; a missing key creates nothing.
    void RemoveValue(const TString& key) override;
    // Saves only when something changed.
    void Flush() override;
    void ListKeys(TKeySet& keys) override;

    bool IsModified() const { return m_bModified; }

private:
    boost::shared_ptr<CXmlElement> FindElement(const TString& key, bool bCreate);

    String::CSmartString<wchar_t> m_rootName;
    CFilePath m_filePath;
    CXmlManipulator m_document;
    bool m_bModified = false;
};

} // namespace Quenta
