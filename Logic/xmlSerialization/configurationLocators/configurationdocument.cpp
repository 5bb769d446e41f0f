#include <Logic/xmlSerialization/configurationLocators/configurationdocument.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/file/abstractfile.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace XmlSerialization
{

bool LoadConfigurationDocument(Quenta::CXmlManipulator& document, const TLocatedFile& file)
{
    if (file && file->IsOpen() && file->GetSize() == 0) {
        const Quenta::CFilePath name = file->GetFileName();
        // A disk file goes by its path, where the XML layer checks it.
        if (!name.IsUrl())
            return document.LoadFromFile(name.c_str());
        Quenta::exception e(true);
        e << Quenta::errinfo_message_header(String::CSmartString<wchar_t>(L"File is empty"));
        e << Quenta::MakeErrorMessage(L"Error loading XML file [%ts], file is empty", name.c_str());
        QN_THROW(e);
    }
    return document.LoadFromAbstractFile(file);
}

} // namespace XmlSerialization
