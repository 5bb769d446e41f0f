// The project object handed to the configuration's script functions: scripts load, save and
// inspect the project of one session through it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtScript/QScriptValue>
#include <QtScript/QScriptable>

#include <boost/shared_ptr.hpp>

namespace Logic
{
class CTblaProjectSession;
} // namespace Logic

namespace TblaScript
{

class CTblaProjectPrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    // Holds the session alive as long as the object exists.
    explicit CTblaProjectPrototype(const boost::shared_ptr<Logic::CTblaProjectSession>& pSession,
                                   QObject* pParent = nullptr);
    ~CTblaProjectPrototype() override;

    const boost::shared_ptr<Logic::CTblaProjectSession>& GetSession() const { return m_pSession; }

    // Called from a script, a failure becomes a script error with its message and is kept for
    // the code that ran the script, which rethrows it unchanged.
public Q_SLOTS:
    void LoadProject(const QString& strInputFileName, bool bProceedUpdate);
    void LoadProject(const QString& strInputFileName);
    // Loads the project document that a transformation made (a held document): its file is
    // written, as the project's file, and the tree is taken as it is instead of being read
    // back; a document without its tree is read from its file.
    void LoadProjectDocument(const QScriptValue& document);
    void SaveProjectToSpecificFile(const QString& strOutputFileName, bool bWithExportTags,
                                   bool bSaveAsOneFile);
    void SaveProjectToSpecificFile(const QString& strOutputFileName, bool bWithExportTags);
    // The folder of the project's file; empty while the project has no file name.
    QString GetProjectRootDirectory();
    // The name of the file the session's locator finds; empty when it finds none.
    QString LocateConfigurationFileName(const QString& strFileName);
    // The custom setting, with or without its leading "/"; empty when there is none.
    QString GetProjectSettingsValue(const QString& strSettingPath);

private:
    Logic::CTblaProjectSession& Session() const;

    boost::shared_ptr<Logic::CTblaProjectSession> m_pSession;
};

} // namespace TblaScript
