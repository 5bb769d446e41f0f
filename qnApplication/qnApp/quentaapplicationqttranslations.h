// The program's Qt translations: the ".qm" files built in and shipped beside the executable, the
// one installed into the Qt application, and the framework's texts translated through it.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

class QTranslatorExt;

namespace Quenta {

struct stApplicationQtTranslationsImpl;

class CQuentaApplicationQtTranslations
{
public:
    struct stTranslationInfo
    {
        QTranslatorExt* translator;
        // Found below the executable's folder rather than built in.
        bool bFromApplicationDirectory;
    };

    CQuentaApplicationQtTranslations();
    virtual ~CQuentaApplicationQtTranslations();
    CQuentaApplicationQtTranslations(const CQuentaApplicationQtTranslations&) = delete;
    CQuentaApplicationQtTranslations& operator=(const CQuentaApplicationQtTranslations&) = delete;

    // The built-in files first, then the shipped ones, which replace a built-in code.
    void ListAvailableTranslations();
    // The configured code, else the system locale's (when asked), else the default, else "en".
    void LoadConfiguredLanguage(const QString& defaultCode, bool bUseSystemLocale);
    void LoadTranslation(const QString& path, const QString& code, bool bFromApplicationDirectory,
                         bool bActivate);
    void SetActiveTranslation(const QString& code, bool bInstall);
    // Throws "Unknown language" for a code never loaded.
    stTranslationInfo& GetTranslationByCode(const QString& code);
    bool HasTranslation(const QString& code) const;
    // The longest loaded prefix of the locale name cut at its first "_" ("de_AT", "de"), or "".
    QString FindLoadedLanguage(QString name) const;
    // Ignores names not ending in ".qm"; the code is the two characters in front of it.
    void AddTranslationFile(const QString& path, bool bFromApplicationDirectory, bool bActivate);
    // (code, "native name (English name)") in code order.
    QList<QPair<QString, QString>> GetAvailableTranslations() const;
    bool IsApplicationDirectoryTranslation(const QString& code);
    String::CSmartString<char> TranslateText(const QString& code, const char* context,
                                             const char* sourceText, const char* disambiguation);

    QString GetActiveCode() const;
    QTranslatorExt* GetActiveTranslator() const;

    static const wchar_t* GetLanguageSettingName() { return L"cfg/gui/languageCode"; }
    static QString GetBuiltInFolder() { return QStringLiteral(":/Translations"); }

protected:
    // The locale's name as language and country joined by "_" (de_CH).
    virtual QString GetSystemLocaleName() const;
    // The shipped translations: the folder "translations" beside the executable.
    virtual QString GetApplicationTranslationsFolder() const;

private:
    static String::CSmartString<char> TranslateCallback(const char* text, const char* context,
                                                        void* userData);
    void AddTranslationsBelow(const QString& folder, bool bFromApplicationDirectory);

    stApplicationQtTranslationsImpl* m_pImpl;
};

} // namespace Quenta
