#include <qnQt/qnQtScript/qnCoreBindings/fileenumeratorprototype.h>

#include <qnQt/qnQtScript/qnCoreBindings/fileenumeratornotifier.h>
#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>

#include <QtCore/QVariant>
#include <QtScript/QScriptContext>
#include <QtScript/QScriptEngine>

#include <algorithm>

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

QStringList CFileEnumeratorPrototype::GetFoundFiles(bool bOrdered)
{
    return WithEnumerator([&](Quenta::CFileEnumerator& enumerator) {
        return Found(enumerator.GetFoundFiles(), bOrdered);
    });
}

QStringList CFileEnumeratorPrototype::Found(const std::vector<Quenta::CFilePath>& found,
                                            bool bOrdered) const
{
    std::vector<Quenta::CFilePath> paths(found);
    if (bOrdered) {
        std::vector<std::pair<QString, size_t>> keys;
        keys.reserve(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
            keys.emplace_back(OrderKey(paths[i]), i);
        // Stable: names that differ only in case keep their walk order.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const std::pair<QString, size_t>& a,
                            const std::pair<QString, size_t>& b) { return a.first < b.first; });
        std::vector<Quenta::CFilePath> ordered;
        ordered.reserve(paths.size());
        for (const auto& key : keys)
            ordered.push_back(paths[key.second]);
        paths.swap(ordered);
    }
    QStringList result;
    for (const Quenta::CFilePath& path : paths)
        result << CQtScriptHelper::ToQString(path);
    return result;
}

} // namespace QtScript
} // namespace Quenta
