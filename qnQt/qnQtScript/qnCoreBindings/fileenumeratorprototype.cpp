#include <qnQt/qnQtScript/qnCoreBindings/fileenumeratorprototype.h>

#include <qnQt/qnQtScript/qnCoreBindings/fileenumeratornotifier.h>
#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>

#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/unusablesetting.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QVariant>
#include <QtScript/QScriptContext>
#include <QtScript/QScriptEngine>

#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <string>

namespace Quenta
{
namespace QtScript
{

namespace
{

const char kMetaTypeName[] = "Quenta::QtScript::CFileEnumeratorPrototype::QPtrObject";
// The notifier's script value, kept with the enumerator's object so that the engine does not
// collect the notifier while the enumerator may still call it.
const char kNotifierProperty[] = "__qnFileEnumeratorNotifier";

int MetaTypeId()
{
    static const int id = qRegisterMetaType<CFileEnumeratorPrototype::QPtrObject>(kMetaTypeName);
    return id;
}

// Paths with "\" read as "/" and letter case ignored.
QString OrderKey(const Quenta::CFilePath& path)
{
    return CQtScriptHelper::ToQString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).toLower();
}

} // namespace

QScriptValue CFileEnumeratorPrototype::constructor(QScriptContext* context, QScriptEngine* engine)
{
    if (!context->isCalledAsConstructor())
        return context->throwError(QScriptContext::SyntaxError,
                                   QStringLiteral("please use the 'new' operator"));
    return CQtScriptHelper::RunGuarded(context, [context, engine]() {
        QPtrObject enumerator(new Quenta::CFileEnumerator);
        QScriptValue notifierValue;
        if (context->argumentCount() == 1) {
            const QScriptValue argument = context->argument(0);
            if (auto* notifier = qobject_cast<CFileEnumeratorNotifier*>(argument.toQObject())) {
                enumerator->m_pNotifier = notifier;
                notifierValue = argument;
            }
        }
        QScriptValue self = context->thisObject();
        QScriptValue result = engine->newVariant(self, QVariant::fromValue(enumerator));
        if (notifierValue.isValid())
            result.setProperty(QLatin1String(kNotifierProperty), notifierValue,
                               QScriptValue::SkipInEnumeration | QScriptValue::ReadOnly |
                                   QScriptValue::Undeletable);
        return result;
    });
}

void CFileEnumeratorPrototype::RegisterPrototype(QScriptEngine* engine)
{
    const QString name = QStringLiteral("CFileEnumerator");
    QScriptValue prototype =
        engine->newQObject(new CFileEnumeratorPrototype(), QScriptEngine::ScriptOwnership);
    engine->globalObject().setProperty(name, prototype);
    CQtScriptHelper::RegisterConstructor(engine, name, constructor, prototype);
    engine->setDefaultPrototype(MetaTypeId(), prototype);
    prototype.setProperty(QStringLiteral("metaobject"), engine->newQMetaObject(&staticMetaObject));
    const struct {
        const char* name;
        int value;
    } constants[] = {{"MASK_WILDCARD", MASK_WILDCARD},       {"MASK_REGEX", MASK_REGEX},
                     {"FILE_INCLUDE", FILE_INCLUDE},         {"FILE_EXCLUDE", FILE_EXCLUDE},
                     {"FILESIZE_MINIMUM", FILESIZE_MINIMUM}, {"FILESIZE_MAXIMUM", FILESIZE_MAXIMUM},
                     {"FILESIZE_EXACT", FILESIZE_EXACT}};
    for (const auto& constant : constants)
        CQtScriptHelper::RegisterConstant(engine, name, QLatin1String(constant.name),
                                          QScriptValue(constant.value));
}

CFileEnumeratorPrototype::QPtrObject CFileEnumeratorPrototype::GetThisEnumerator() const
{
    const QScriptValue self = thisObject();
    QPtrObject enumerator = qscriptvalue_cast<QPtrObject>(self);
    if (enumerator)
        return enumerator;
    const QVariant held = self.toVariant();
    if (held.userType() == MetaTypeId())
        return held.value<QPtrObject>();
    return QPtrObject();
}

template <class TBody>
auto CFileEnumeratorPrototype::WithEnumerator(TBody&& body)
    -> decltype(body(std::declval<Quenta::CFileEnumerator&>()))
{
    typedef decltype(body(std::declval<Quenta::CFileEnumerator&>())) TResult;
    return CQtScriptHelper::RunGuarded(context(), [this, &body]() -> TResult {
        const QPtrObject enumerator = GetThisEnumerator();
        if (!enumerator) {
            if (context())
                context()->throwError(QStringLiteral("this object isn't a CFileEnumerator"));
            return TResult();
        }
        return body(*enumerator);
    });
}

void CFileEnumeratorPrototype::AddMask(TenmRuleList list, const QString& strMask, int maskType,
                                       int includeExclude)
{
    WithEnumerator([&](Quenta::CFileEnumerator& enumerator) {
        const String::CSmartString<wchar_t> mask = CQtScriptHelper::ToWide(strMask);
        const bool include = includeExclude == FILE_INCLUDE;
        const bool wildcard = maskType == MASK_WILDCARD;
        switch (list) {
        case RULES_FILE:
            wildcard ? enumerator.AddFileMask(mask, include)
                     : enumerator.AddFileRegEx(mask, include);
            break;
        case RULES_DIR:
            wildcard ? enumerator.AddDirMask(mask, include) : enumerator.AddDirRegEx(mask, include);
            break;
        case RULES_FULL_FILE:
            wildcard ? enumerator.AddFullFilePathMask(mask, include)
                     : enumerator.AddFullFilePathRegEx(mask, include);
            break;
        case RULES_FULL_DIR:
            wildcard ? enumerator.AddFullDirPathMask(mask, include)
                     : enumerator.AddFullDirPathRegEx(mask, include);
            break;
        }
    });
}

void CFileEnumeratorPrototype::AddFileMask(const QString& strMask, TenmMaskType maskType,
                                           TenmIncludeExclude enmIncludeExclude)
{
    AddMask(RULES_FILE, strMask, maskType, enmIncludeExclude);
}

void CFileEnumeratorPrototype::AddDirMask(const QString& strMask, TenmMaskType maskType,
                                          TenmIncludeExclude enmIncludeExclude)
{
    AddMask(RULES_DIR, strMask, maskType, enmIncludeExclude);
}

void CFileEnumeratorPrototype::AddFullFilePathMask(const QString& strMask, TenmMaskType maskType,
                                                   TenmIncludeExclude enmIncludeExclude)
{
    AddMask(RULES_FULL_FILE, strMask, maskType, enmIncludeExclude);
}

void CFileEnumeratorPrototype::AddFullDirPathMask(const QString& strMask, TenmMaskType maskType,
                                                  TenmIncludeExclude enmIncludeExclude)
{
    AddMask(RULES_FULL_DIR, strMask, maskType, enmIncludeExclude);
}

void CFileEnumeratorPrototype::AddFileSizeRule(int nFileSize, TenmFileSizeType ruleType)
{
    WithEnumerator([&](Quenta::CFileEnumerator& enumerator) {
        enumerator.AddFileSizeRule(
            nFileSize,
            static_cast<Quenta::CFileEnumerator::TenmFileSizeRuleType>(static_cast<int>(ruleType)));
    });
}

bool CFileEnumeratorPrototype::Enumerate(const QString& strPath, bool bClearPreviousResults)
{
    return WithEnumerator([&](Quenta::CFileEnumerator& enumerator) {
        return enumerator.Enumerate(CQtScriptHelper::ToFilePath(strPath), bClearPreviousResults);
    });
}

void CFileEnumeratorPrototype::ResetAllRules()
{
    WithEnumerator([](Quenta::CFileEnumerator& enumerator) { enumerator.ResetAllRules(); });
}

QStringList CFileEnumeratorPrototype::GetFoundDirs(bool bOrdered)
{
    return WithEnumerator([&](Quenta::CFileEnumerator& enumerator) {
        return Found(enumerator.GetFoundDirs(), bOrdered);
    });
}

QStringList CFileEnumeratorPrototype::GetLeftOutDirs(bool bOrdered)
{
    return WithEnumerator([&](Quenta::CFileEnumerator& enumerator) {
        return Found(enumerator.GetLeftOutDirs(), bOrdered);
    });
}

QStringList CFileEnumeratorPrototype::GetFoundFiles(bool bOrdered)
{
    return WithEnumerator([&](Quenta::CFileEnumerator& enumerator) {
        return Found(enumerator.GetFoundFiles(), bOrdered);
    });
}

std::vector<std::size_t> CFileEnumeratorPrototype::Order(const std::vector<Quenta::CFilePath>& paths,
                                                        bool bOrdered)
{
    std::vector<std::pair<QString, std::size_t>> keys;
    keys.reserve(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        keys.emplace_back(bOrdered ? OrderKey(paths[i]) : QString(), i);
    // Stable: names that differ only in case keep their walk order.
    if (bOrdered)
        std::stable_sort(keys.begin(), keys.end(),
                         [](const std::pair<QString, std::size_t>& a,
                            const std::pair<QString, std::size_t>& b) { return a.first < b.first; });
    std::vector<std::size_t> order;
    order.reserve(keys.size());
    for (const auto& key : keys)
        order.push_back(key.second);
    return order;
}

QStringList CFileEnumeratorPrototype::Found(const std::vector<Quenta::CFilePath>& found,
                                            bool bOrdered) const
{
    QStringList result;
    for (std::size_t index : Order(found, bOrdered))
        result << CQtScriptHelper::ToQString(found[index]);
    return result;
}

const wchar_t* CFileEnumeratorPrototype::GetMaxFileSizeSettingName()
{
    return L"cfg/import/max-file-size";
}

unsigned long long CFileEnumeratorPrototype::GetDefaultMaxFileSize()
{
    return 16ull * 1024 * 1024;
}

unsigned long long CFileEnumeratorPrototype::GetMaxFileSize()
{
    Quenta::CSettings* settings = Quenta::CSettings::Instance();
    // Before the program has set up its settings (tools, tests) the default holds.
    if (!settings->HasStorages())
        return GetDefaultMaxFileSize();
    const String::CSmartString<wchar_t> value =
        settings->GetValue(String::CSmartString<wchar_t>(GetMaxFileSizeSettingName()),
                           String::CSmartString<wchar_t>(L""));
    if (value.IsNullOrEmpty())
        return GetDefaultMaxFileSize();
    wchar_t* end = nullptr;
    errno = 0;
    const unsigned long long limit = std::wcstoull(value.c_str(), &end, 10);
    if (errno != 0 || end == value.c_str() || *end != 0 || value.c_str()[0] == L'-' || limit == 0) {
        WarnUnusableSetting(GetMaxFileSizeSettingName(), value,
                            std::to_wstring(GetDefaultMaxFileSize()));
        return GetDefaultMaxFileSize();
    }
    return limit;
}

void CFileEnumeratorPrototype::SetReadableFilesOnly()
{
    WithEnumerator([](Quenta::CFileEnumerator& enumerator) {
        enumerator.SetReadableFilesOnly(GetMaxFileSize());
    });
}

QVariantList CFileEnumeratorPrototype::GetRefusedEntries(bool bOrdered)
{
    return WithEnumerator([&](Quenta::CFileEnumerator& enumerator) {
        const std::vector<Quenta::CFileEnumerator::stRefusedEntry>& refused =
            enumerator.GetRefusedEntries();
        std::vector<Quenta::CFilePath> paths;
        for (const Quenta::CFileEnumerator::stRefusedEntry& entry : refused)
            paths.push_back(entry.path);
        QVariantList result;
        for (std::size_t index : Order(paths, bOrdered)) {
            QVariantMap item;
            item.insert(QStringLiteral("path"), CQtScriptHelper::ToQString(refused[index].path));
            item.insert(QStringLiteral("reason"),
                        CQtScriptHelper::ToQStringLenient(refused[index].reason));
            result << item;
        }
        return result;
    });
}

} // namespace QtScript
} // namespace Quenta
