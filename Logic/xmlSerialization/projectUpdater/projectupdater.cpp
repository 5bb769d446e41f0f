#include <Logic/xmlSerialization/projectUpdater/projectupdater.h>

#include <Logic/xmlSerialization/projectUpdater/tbla1projectupdater.h>
#include <Logic/xmlSerialization/projectUpdater/tbla1to2projectupdater.h>
#include <Logic/xmlSerialization/projectUpdater/tbla2projectupdater.h>
#include <Logic/xmlSerialization/projectUpdater/updaterhelpers.h>

#include <qnCore/qnString/smartstringconvert.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace XmlSerialization
{

namespace
{

const int kNoVersion = 2147483646;

} // namespace

void CProjectUpdater::PreupdateTblaProjectFile(Quenta::CXmlManipulator& document)
{
    UpdaterHelpers::TraceStatus(QN_LOCATION_INFO(), L"Preparing Tabula project file");
    const int version = GetProjectVersion(document);
    CTbla1ProjectUpdater().UpdateTblaProject(document, version);
    CTbla1to2ProjectUpdater().PreupdateTblaProject(document, version);
}

void CProjectUpdater::UpdateTblaProjectFile(Quenta::CXmlManipulator& document)
{
    UpdaterHelpers::TraceStatus(QN_LOCATION_INFO(), L"Updating project file");
    const int version = GetProjectVersion(document);
    CTbla1to2ProjectUpdater().UpdateTblaProject(document, version);
    CTbla2ProjectUpdater().UpdateTblaProject(document, version);
    RemoveProjectVersion(document);
}

int CProjectUpdater::GetProjectVersion(Quenta::CXmlManipulator& document)
{
    const boost::shared_ptr<Quenta::CXmlElement> root = document.GetRootElement();
    if (!root)
        return 0;
    if (root->HasAttribute(L"format-version"))
        return static_cast<int>(root->GetAttribute(L"format-version").ToLong());
    if (!root->HasAttribute(L"version"))
        return 0;
    const String::CSmartString<wchar_t> text = root->GetAttribute(L"version");
    const int dot = text.FindLast(L".");
    if (dot < 0)
        return kNoVersion;
    if (dot + 1 >= text.GetLength())
        return 0;
    return static_cast<int>(text.Mid(dot + 1).ToLong());
}

void CProjectUpdater::RemoveProjectVersion(Quenta::CXmlManipulator& document)
{
    const boost::shared_ptr<Quenta::CXmlElement> root = document.GetRootElement();
    if (!root)
        return;
    root->RemoveAttribute(L"version");
    root->RemoveAttribute(L"format-version");
}

} // namespace XmlSerialization
