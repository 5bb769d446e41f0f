/*
 * Connects script calls to one session's project, converting between QString and the wide strings
 * and file paths used below. Loading and saving go to the serializer found through the session's
 * script session, while the queries ask the session for its file name, locator or settings. The
 * work runs inside RunGuarded with the calling script's context; the shorter overloads only fill
 * in a default and call the full one.
 */
#include <Logic/tblaProjectSession/tblaprojectprototype.h>

#include <Logic/tblaProjectSession/iprojectserializer.h>
#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>
#include <Logic/tblaProjectSession/tblaprojectsession.h>
#include <Logic/xmlSerialization/configurationLocators/iconfigurationlocator.h>

#include <qnQt/qnQtScript/qnCoreBindings/heldxmldocument.h>
#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/file/abstractfile.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnString/qstringconversions.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace TblaScript
{

namespace
{

typedef Quenta::QtScript::CQtScriptHelper H;

// The serializer the service handed to the session's script session; one that fails without.
Logic::IProjectSerializer& Serializer(const Logic::CTblaProjectSession& session)
{
    // Static because a reference to it is returned. The base class has no data members, so
    // sessions can share this one object.
    static Logic::IProjectSerializer unavailable;
    Logic::CTblaProjectScriptSession* pScriptSession = session.GetScriptSession();
    return pScriptSession ? pScriptSession->GetProjectSerializer() : unavailable;
}

} // namespace

// The slots reach the session through this check. The constructor accepts an empty pointer, which
// then shows up as an exception in the first slot used, inside its RunGuarded call.
Logic::CTblaProjectSession& CTblaProjectPrototype::Session() const
{
    if (!m_pSession)
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Project script object without project session"));
    return *m_pSession;
}

CTblaProjectPrototype::CTblaProjectPrototype(
    const boost::shared_ptr<Logic::CTblaProjectSession>& pSession, QObject* pParent)
    : QObject(pParent), m_pSession(pSession)
{
}

CTblaProjectPrototype::~CTblaProjectPrototype() = default;

void CTblaProjectPrototype::LoadProject(const QString& strInputFileName, bool bProceedUpdate)
{
    // The serializer's bool result is dropped, so a script learns of a failed load only through an
    // exception.
    H::RunGuarded(context(), [&]() {
        Serializer(Session())
            .LoadProjectFromFile(m_pSession, H::ToFilePath(strInputFileName), bProceedUpdate);
    });
}

void CTblaProjectPrototype::LoadProject(const QString& strInputFileName)
{
    LoadProject(strInputFileName, false);
}

void CTblaProjectPrototype::LoadProjectDocument(const QScriptValue& document)
{
    H::RunGuarded(context(), [&]() {
        Quenta::QtScript::CHeldXmlDocument* held = Quenta::QtScript::CHeldXmlDocument::From(document);
        if (!held)
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"LoadProjectDocument takes a document of the markup tools"));
        // Written before the tree is taken out of the holder, because the fallback below loads the
        // project from this very file.
        held->Write();
        const Quenta::CFilePath file = held->GetPath();
        // Held in a local pointer so that use_count can tell who else owns the tree. A count of 1
        // means only this local does, and LoadReadProject may use the document up. A count of 2, a
        // null pointer or a holder without a document leads to the file instead.
        const boost::shared_ptr<Quenta::CXmlManipulator> tree = held->TakeDocument();
        Logic::IProjectSerializer& serializer = Serializer(Session());
        // Shared, the tree may still be read elsewhere: the file gives the loader its own.
        if (tree && tree.use_count() == 1 && tree->HasDocument())
            serializer.LoadReadProject(m_pSession, file, *tree, false);
        else
            serializer.LoadProjectFromFile(m_pSession, file, false);
    });
}

void CTblaProjectPrototype::SaveProjectToSpecificFile(const QString& strOutputFileName,
                                                      bool bWithExportTags, bool bSaveAsOneFile)
{
    H::RunGuarded(context(), [&]() {
        // Visual data kept, and the project marked saved afterwards.
        Serializer(Session())
            .SaveProject(m_pSession, H::ToFilePath(strOutputFileName), bWithExportTags,
                         bSaveAsOneFile, false, true);
    });
}

void CTblaProjectPrototype::SaveProjectToSpecificFile(const QString& strOutputFileName,
                                                      bool bWithExportTags)
{
    // Leaving out the last argument means true here, whereas LoadProject takes its missing flag as
    // false.
    SaveProjectToSpecificFile(strOutputFileName, bWithExportTags, true);
}

QString CTblaProjectPrototype::GetProjectRootDirectory()
{
    return H::RunGuarded(context(), [&]() {
        const String::CSmartString<wchar_t> fileName = Session().GetProjectFileName();
        // Answers before a path is built from nothing. The result is an empty QString, not a null
        // one, and both returns must have the same type for the lambda's return type to be
        // deduced.
        if (fileName.IsNullOrEmpty())
            return QString(QLatin1String(""));
        return H::ToQString(Quenta::CFilePath(fileName).GetParentPath());
    });
}

QString CTblaProjectPrototype::LocateConfigurationFileName(const QString& strFileName)
{
    return H::RunGuarded(context(), [&]() {
        const boost::shared_ptr<XmlSerialization::IConfigurationLocator> pLocator =
            Session().GetConfigurationLocator();
        // A session without a locator yields a default-made result, which takes the same way out
        // as a search that found nothing.
        const XmlSerialization::TLocatedFile file =
            pLocator ? pLocator->LocateFile(H::ToWide(strFileName)) : XmlSerialization::TLocatedFile();
        // Nothing found answers empty rather than naming a file that is not there.
        if (!file)
            return QString(QLatin1String(""));
        return H::ToQString(file->GetFileName());
    });
}

QString CTblaProjectPrototype::GetProjectSettingsValue(const QString& strSettingPath)
{
    return H::RunGuarded(context(), [&]() {
        bool found = false;
        const String::CSmartString<wchar_t> value =
            Session().GetSettingsStorage().GetValue(H::ToWide(strSettingPath), found);
        // A missing setting and one with a null value give the same answer, and a setting stored
        // as empty text looks no different to the script.
        if (!found || value.IsNull())
            return QString(QLatin1String(""));
        return H::ToQString(value);
    });
}

} // namespace TblaScript
