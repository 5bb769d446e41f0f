#include <qnApplication/qnApp/quentaapplicationqttranslations.h>

#include <qnApplication/qnApp/qtranslatorext.h>
#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsprovidercommon.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDirIterator>
#include <QtCore/QLocale>
#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <boost/exception/diagnostic_information.hpp>

namespace Quenta {

struct stApplicationQtTranslationsImpl
{
    QMap<QString, CQuentaApplicationQtTranslations::stTranslationInfo> translations;
    QTranslatorExt* activeTranslator = nullptr;
    QString activeCode;
    bool bHooked = false;
};

namespace {

const char* const kQmSuffix = ".qm";

CSettingsProviderCommon& CommonSettings()
{
    return *CSettings::Instance()->GetProvider<CSettingsProviderCommon>();
}

} // namespace

CQuentaApplicationQtTranslations::CQuentaApplicationQtTranslations()
    : m_pImpl(new stApplicationQtTranslationsImpl())
{
    m_pImpl->bHooked = true;
    CTranslations::Instance().SetTranslateFunction(&TranslateCallback, this);
}

CQuentaApplicationQtTranslations::~CQuentaApplicationQtTranslations()
{
    if (m_pImpl->bHooked)
        CTranslations::Instance().SetTranslateFunction(nullptr, nullptr);
    if (m_pImpl->activeTranslator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_pImpl->activeTranslator);
    for (const stTranslationInfo& info : m_pImpl->translations)
        delete info.translator;
    delete m_pImpl;
}

void CQuentaApplicationQtTranslations::ListAvailableTranslations()
{
    AddTranslationsBelow(GetBuiltInFolder(), false);
    const QString shipped = GetApplicationTranslationsFolder();
    if (!shipped.isEmpty())
        AddTranslationsBelow(shipped, true);
}

void CQuentaApplicationQtTranslations::AddTranslationsBelow(const QString& folder,
                                                           bool bFromApplicationDirectory)
{
    QStringList paths;
    QDirIterator it(folder, QStringList() << QStringLiteral("*.qm"), QDir::NoFilter,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next());
    // The iterator's order is the file system's; sorted, a run does not depend on it.
    paths.sort();
    for (const QString& path : paths) {
        try {
            AddTranslationFile(path, bFromApplicationDirectory, false);
        } catch (const Quenta::exception& e) {
            // One broken file must not stop every run.
            QN_TRACEW(Debug::TraceTypeUser, L"Warning: %ls; the file is skipped\n",
                      e.GetErrorMessage().c_str());
        }
    }
}

void CQuentaApplicationQtTranslations::LoadConfiguredLanguage(const QString& defaultCode,
                                                             bool bUseSystemLocale)
{
    const CSettingsProviderCommon::TString configured = CommonSettings().GetValue(
        GetLanguageSettingName(), CSettingsProviderCommon::TString(static_cast<const wchar_t*>(nullptr)));
    QString candidate = configured.IsNull() ? QString() : String::ToQString(configured);
    if (candidate.isEmpty() || !HasTranslation(candidate)) {
        if (bUseSystemLocale)
            candidate = FindLoadedLanguage(GetSystemLocaleName());
        if (candidate.isEmpty() || !HasTranslation(candidate)) {
            candidate = defaultCode;
            if (!HasTranslation(candidate))
                candidate = QStringLiteral("en");
        }
        if (!HasTranslation(candidate))
            return;
    }
    SetActiveTranslation(candidate, true);
}

void CQuentaApplicationQtTranslations::LoadTranslation(const QString& path, const QString& code,
                                                      bool bFromApplicationDirectory,
                                                      bool bActivate)
{
    QTranslatorExt* translator = new QTranslatorExt(nullptr);
    if (!translator->load(path, QString(), QString(), QString())) {
        delete translator;
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     "Can't load language file [%s]", path.toUtf8().constData()));
    }
    const auto previous = m_pImpl->translations.find(code);
    if (previous != m_pImpl->translations.end()) {
        QTranslatorExt* replaced = previous->translator;
        if (replaced == m_pImpl->activeTranslator) {
            // The code stays active, now with the later file.
            QCoreApplication::removeTranslator(replaced);
            m_pImpl->activeTranslator = translator;
            QCoreApplication::installTranslator(translator);
        }
        delete replaced;
    }
    m_pImpl->translations.insert(code, stTranslationInfo{translator, bFromApplicationDirectory});
    if (bActivate)
        SetActiveTranslation(code, true);
}

void CQuentaApplicationQtTranslations::SetActiveTranslation(const QString& code, bool bInstall)
{
    const auto it = m_pImpl->translations.find(code);
    if (it == m_pImpl->translations.end() || it->translator == nullptr)
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     "Language file for [%s] isn't loaded", code.toUtf8().constData()));
    QTranslatorExt* translator = it->translator;
    if (translator == m_pImpl->activeTranslator)
        return;
    if (bInstall) {
        // Installing needs the application; this throws when none is registered.
        CApplication::Instance();
        if (m_pImpl->activeTranslator)
            QCoreApplication::removeTranslator(m_pImpl->activeTranslator);
        m_pImpl->activeTranslator = translator;
        QCoreApplication::installTranslator(translator);
    }
    m_pImpl->activeCode = code;
    CommonSettings().SetValue(GetLanguageSettingName(), String::FromQString(code));
}

CQuentaApplicationQtTranslations::stTranslationInfo&
CQuentaApplicationQtTranslations::GetTranslationByCode(const QString& code)
{
    const auto it = m_pImpl->translations.find(code);
    if (it == m_pImpl->translations.end())
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage("Unknown language"));
    return *it;
}

bool CQuentaApplicationQtTranslations::HasTranslation(const QString& code) const
{
    return m_pImpl->translations.contains(code);
}

QString CQuentaApplicationQtTranslations::FindLoadedLanguage(QString name) const
{
    while (!name.isEmpty()) {
        if (HasTranslation(name))
            return name;
        const int separator = name.indexOf(QLatin1Char('_'), 0, Qt::CaseSensitive);
        if (separator < 0)
            return QString();
        name = name.left(separator);
    }
    return QString();
}

void CQuentaApplicationQtTranslations::AddTranslationFile(const QString& path,
                                                         bool bFromApplicationDirectory,
                                                         bool bActivate)
{
    const QString suffix = QLatin1String(kQmSuffix);
    if (!path.endsWith(suffix, Qt::CaseSensitive))
        return;
    const QString stem = path.left(path.size() - suffix.size());
    LoadTranslation(path, stem.right(2), bFromApplicationDirectory, bActivate);
}

QList<QPair<QString, QString>> CQuentaApplicationQtTranslations::GetAvailableTranslations() const
{
    QList<QPair<QString, QString>> result;
    for (auto it = m_pImpl->translations.constBegin(); it != m_pImpl->translations.constEnd(); ++it) {
        const QLocale locale(it.key());
        QString native = locale.nativeLanguageName();
        native.remove(QStringLiteral("U.S. "));
        result.append(qMakePair(it.key(), native + QStringLiteral(" (") +
                                              QLocale::languageToString(locale.language()) +
                                              QStringLiteral(")")));
    }
    return result;
}

bool CQuentaApplicationQtTranslations::IsApplicationDirectoryTranslation(const QString& code)
{
    return GetTranslationByCode(code).bFromApplicationDirectory;
}

String::CSmartString<char> CQuentaApplicationQtTranslations::TranslateText(
    const QString& code, const char* context, const char* sourceText, const char* disambiguation)
{
    const QString text = GetTranslationByCode(code).translator->translate(context, sourceText,
                                                                          disambiguation);
    return String::CSmartString<char>(text.toUtf8().constData());
}

QString CQuentaApplicationQtTranslations::GetActiveCode() const { return m_pImpl->activeCode; }

QTranslatorExt* CQuentaApplicationQtTranslations::GetActiveTranslator() const
{
    return m_pImpl->activeTranslator;
}

QString CQuentaApplicationQtTranslations::GetSystemLocaleName() const
{
    return QLocale::system().name();
}

QString CQuentaApplicationQtTranslations::GetApplicationTranslationsFolder() const
{
    const CFilePath folder = CApplication::Instance().GetApplicationPath(false);
    return folder.ToQString() + QStringLiteral("/translations");
}

String::CSmartString<char> CQuentaApplicationQtTranslations::TranslateCallback(const char* text,
                                                                              const char* context,
                                                                              void* userData)
{
    const CQuentaApplicationQtTranslations* self =
        static_cast<const CQuentaApplicationQtTranslations*>(userData);
    if (self == nullptr || self->m_pImpl->activeTranslator == nullptr)
        return String::CSmartString<char>(text);
    const QString translated = self->m_pImpl->activeTranslator->translate(context, text, nullptr);
    if (translated.isEmpty())
        return String::CSmartString<char>(text);
    return String::CSmartString<char>(translated.toUtf8().constData());
}

} // namespace Quenta
