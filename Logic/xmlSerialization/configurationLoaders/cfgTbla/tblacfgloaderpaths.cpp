// The path and number rules of the catalogue loader.
#include <Logic/xmlSerialization/configurationLoaders/cfgTbla/tblacfgloader.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <cwchar>

namespace XmlSerialization
{

Quenta::CFilePath CTblaCfgLoader::MakePathAbsolute(Quenta::CFilePath path,
                                                   boost::shared_ptr<Quenta::CXmlElement>& element)
{
    // A "gfs://" path already names its entry.
    if (path.IsEmpty() || path.IsAbsolute() || path.IsUrl())
        return path;
    Quenta::CXmlManipulator* pDocument = element ? element->GetManipulator() : nullptr;
    if (pDocument == nullptr)
        QN_THROW(Quenta::MakeException(
            L"Can't convert path to absolute, missing source document XML manipulator"));
    const Quenta::CFilePath documentPath(pDocument->GetFileName(true));
    if (documentPath.IsEmpty())
        QN_THROW(Quenta::MakeException(
            L"Can't convert to absolute path, XML document's origin path isn't set"));
    Quenta::CFilePath resolved = Quenta::CombinePaths(documentPath.GetParentPath(), path);
    resolved.NormalizePath();
    return resolved;
}

int CTblaCfgLoader::ParseVisualOrder(const String::CSmartString<wchar_t>& text)
{
    if (text.IsNullOrEmpty())
        return 0;
    const long value = std::wcstol(text.c_str(), nullptr, 10);
    // The column is 32-bit; a longer number keeps its sign at the limit.
    if (value > 2147483647L)
        return 2147483647;
    if (value < -2147483647L - 1)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

} // namespace XmlSerialization
