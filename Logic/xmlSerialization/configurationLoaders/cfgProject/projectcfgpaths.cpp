// How the project configuration loader resolves the script paths of a document.
#include <Logic/xmlSerialization/configurationLoaders/cfgProject/projectcfgloader.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/pathconstantshelper.h>

namespace XmlSerialization
{

Quenta::CFilePath CProjectCfgLoader::MakeRelativePathsAbsolute(const TString& documentPath,
                                                               const TString& path)
{
    const Quenta::CFilePath replaced(Quenta::CPathConstantsHelper::ReplaceFilePathConstants(path));
    // A "gfs://" path already names its entry.
    if (replaced.IsAbsolute() || replaced.IsUrl())
        return replaced;
    const Quenta::CFilePath document(documentPath);
    if (document.IsEmpty())
        QN_THROW(Quenta::MakeException(
            L"Can't compute absolute path because ConfigurationXML path is missing"));
    Quenta::CFilePath resolved = Quenta::CombinePaths(document.GetParentPath(), replaced);
    resolved.NormalizePath();
    return resolved;
}

} // namespace XmlSerialization
