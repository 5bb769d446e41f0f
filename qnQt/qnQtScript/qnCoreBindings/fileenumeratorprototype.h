// "CFileEnumerator": the script value class over the file enumerator; this prototype carries
// its methods, each working on the enumerator held by the script 'this'.
#pragma once

#include <qnCore/qnFileSystem/fileEnumerator/fileenumerator.h>

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtScript/QScriptValue>
#include <QtScript/QScriptable>

class QScriptContext;
class QScriptEngine;

namespace Quenta
{
namespace QtScript
{

class CFileEnumeratorPrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    // Fixed to int: scripts pass any number, and one outside the list must still be a value of
    // the type for the slot to look at.
    enum TenmMaskType : int { MASK_WILDCARD = 0, MASK_REGEX = 1 };
    Q_ENUM(TenmMaskType)
    enum TenmIncludeExclude : int { FILE_INCLUDE = 0, FILE_EXCLUDE = 1 };
    Q_ENUM(TenmIncludeExclude)
    enum TenmFileSizeType : int { FILESIZE_MINIMUM = 1, FILESIZE_MAXIMUM = 2, FILESIZE_EXACT = 3 };
    Q_ENUM(TenmFileSizeType)

    typedef QSharedPointer<Quenta::CFileEnumerator> QPtrObject;

    explicit CFileEnumeratorPrototype(QObject* parent = nullptr) : QObject(parent) {}

    // The script constructor; refuses a call without "new".
    static QScriptValue constructor(QScriptContext* context, QScriptEngine* engine);
    static void RegisterPrototype(QScriptEngine* engine);
    // The enumerator of the script 'this', or an empty pointer.
    QPtrObject GetThisEnumerator() const;

    // The setting that caps the size of a file the scans read, in bytes.
    static const wchar_t* GetMaxFileSizeSettingName();
    static unsigned long long GetDefaultMaxFileSize();
    // The setting's value; the default when it is missing or no plain positive number.
    static unsigned long long GetMaxFileSize();

public Q_SLOTS:
    void AddFileMask(const QString& strMask, TenmMaskType maskType,
                     TenmIncludeExclude enmIncludeExclude);
    void AddDirMask(const QString& strMask, TenmMaskType maskType,
                    TenmIncludeExclude enmIncludeExclude);
    void AddFullFilePathMask(const QString& strMask, TenmMaskType maskType,
                             TenmIncludeExclude enmIncludeExclude);
    void AddFullDirPathMask(const QString& strMask, TenmMaskType maskType,
                            TenmIncludeExclude enmIncludeExclude);
    void AddFileSizeRule(int nFileSize, TenmFileSizeType ruleType);
    bool Enumerate(const QString& strPath, bool bClearPreviousResults = true);
    void ResetAllRules();
    QStringList GetFoundDirs(bool bOrdered = true);
    QStringList GetFoundFiles(bool bOrdered = true);
    // The folders that the folder rules left out, the walk not entering them.
    QStringList GetLeftOutDirs(bool bOrdered = true);
    // Only regular files of at most the size setting's bytes that open are found from now on;
    // other entries and folders that can't be walked are refused instead of failing the walk.
    void SetReadableFilesOnly();
    // The refused entries as { path, reason } objects, ordered as the found files are.
    QVariantList GetRefusedEntries(bool bOrdered = true);

private:
    enum TenmRuleList { RULES_FILE, RULES_DIR, RULES_FULL_FILE, RULES_FULL_DIR };
    void AddMask(TenmRuleList list, const QString& strMask, int maskType, int includeExclude);
    // Runs the body on this' enumerator inside the binding guard.
    template <class TBody>
    auto WithEnumerator(TBody&& body) -> decltype(body(std::declval<Quenta::CFileEnumerator&>()));
    QStringList Found(const std::vector<Quenta::CFilePath>& found, bool bOrdered) const;
    // The indexes of the paths in the order of their keys (stable), or as given.
    static std::vector<std::size_t> Order(const std::vector<Quenta::CFilePath>& paths,
                                          bool bOrdered);
};

} // namespace QtScript
} // namespace Quenta

Q_DECLARE_METATYPE(Quenta::QtScript::CFileEnumeratorPrototype::QPtrObject)
