#include <qnCore/qnTranslation/translation.h>

#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

#include <map>

namespace Quenta {

namespace {

const char kOpenMark[] = "{{";
const char kCloseMark[] = "}}";

// Names are case-insensitive: keys are lower-cased unit by unit, as the C library does it.
String::CSmartString<char> MakeKey(String::CSmartString<wchar_t> name)
{
    name.MakeLower();
    return String::ConvertToNarrow(name, "UTF-8");
}

String::CSmartString<char> ContextOf(const stLocationInfo& location)
{
    return GetClassNameFromLocation(location);
}

} // namespace

struct CTranslations::stPrivate
{
    TTranslateFunction function = nullptr;
    void* userData = nullptr;
    std::map<String::CSmartString<char>, DynamicWord> words;
};

CTranslations::CTranslations() : m_pPrivate(new stPrivate), m_nDynamicWordsMode(0) {}

CTranslations::~CTranslations()
{
    delete m_pPrivate;
}

CTranslations& CTranslations::Instance()
{
    static CTranslations instance;
    return instance;
}

void CTranslations::SetTranslateFunction(TTranslateFunction function, void* userData)
{
    m_pPrivate->function = function;
    m_pPrivate->userData = userData;
}

QString CTranslations::Lookup(const char* context, const char* utf8Text) const
{
    const String::CSmartString<char> result =
        m_pPrivate->function(utf8Text, context != nullptr ? context : "", m_pPrivate->userData);
    const QString translated = QString::fromUtf8(result.c_str(), result.GetLength());
    if (translated.isEmpty())
        return QString();
    if (m_nDynamicWordsMode == DYNAMIC_WORDS_IN_TRANSLATE)
        return ReplaceDynamicWords(translated);
    return translated;
}

String::CSmartString<wchar_t> CTranslations::Translate(const stLocationInfo& location,
                                                        const wchar_t* text)
{
    if (m_pPrivate->function == nullptr)
        return String::CSmartString<wchar_t>(text);
    return Translate(ContextOf(location).c_str(), text);
}

String::CSmartString<wchar_t> CTranslations::Translate(const char* context, const wchar_t* text)
{
    if (m_pPrivate->function == nullptr)
        return String::CSmartString<wchar_t>(text);
    const String::CSmartString<char> utf8 = String::ConvertToNarrow(text, -1, "UTF-8");
    const QString translated = Lookup(context, utf8.c_str());
    if (translated.isNull())
        return String::CSmartString<wchar_t>(text);
    return String::FromQString(translated);
}

String::CSmartString<char> CTranslations::TranslateNarrow(const stLocationInfo& location,
                                                         const char* text)
{
    if (m_pPrivate->function == nullptr)
        return String::CSmartString<char>(text);
    return TranslateNarrow(ContextOf(location).c_str(), text);
}

String::CSmartString<char> CTranslations::TranslateNarrow(const char* context, const char* text)
{
    if (m_pPrivate->function == nullptr)
        return String::CSmartString<char>(text);
    const QString translated = Lookup(context, text != nullptr ? text : "(NULL)");
    if (translated.isNull())
        return String::CSmartString<char>(text);
    return String::ConvertQStringToNarrow(translated);
}

QString CTranslations::TranslateToQString(const stLocationInfo& location, const char* text)
{
    if (m_pPrivate->function == nullptr)
        return QString::fromUtf8(text);
    return TranslateToQString(ContextOf(location).c_str(), text);
}

QString CTranslations::TranslateToQString(const char* context, const char* text)
{
    if (m_pPrivate->function == nullptr)
        return QString::fromUtf8(text);
    const QString translated = Lookup(context, text != nullptr ? text : "(NULL)");
    if (translated.isNull())
        return QString::fromUtf8(text);
    return translated;
}

QString CTranslations::ReplaceDynamicWords(QString text) const
{
    const QString open = QString::fromLatin1(kOpenMark);
    const QString close = QString::fromLatin1(kCloseMark);
    QString result;
    int last = 0;
    int pos = text.indexOf(open, 0, Qt::CaseSensitive);
    while (pos != -1) {
        const int end = text.indexOf(close, pos, Qt::CaseSensitive);
        if (end == -1)
            return QStringLiteral("##Invalid dynamic marks in text[") + text + QStringLiteral("]");
        result += text.mid(last, pos - last);
        const int nameStart = pos + open.length();
        const QString name = text.mid(nameStart, end - nameStart);
        if (!name.isEmpty()) {
            const DynamicWord word = GetDynamicWord(MakeKey(String::FromQString(name)));
            QString value = QString::fromUtf8(word.first.c_str(), word.first.GetLength());
            if (value.isEmpty())
                value = QStringLiteral("##Invalid mark [") + name + QStringLiteral("]");
            if (!name.at(0).isLower()) {
                if (!name.at(name.length() - 1).isLower())
                    value = value.toUpper();
                else
                    value[0] = value.at(0).toUpper();
            }
            result += value;
        }
        last = end + close.length();
        pos = text.indexOf(open, last, Qt::CaseSensitive);
    }
    result += text.mid(last);
    return result;
}

CTranslations::DynamicWord CTranslations::GetDynamicWord(const String::CSmartString<char>& key) const
{
    std::map<String::CSmartString<char>, DynamicWord>::const_iterator it = m_pPrivate->words.find(key);
    if (it == m_pPrivate->words.end())
        return DynamicWord(String::CSmartString<char>(""), String::CSmartString<char>(""));
    return it->second;
}

void CTranslations::AddDynamicWord(String::CSmartString<wchar_t> name,
                                   String::CSmartString<wchar_t> value)
{
    const String::CSmartString<char> utf8 = String::ConvertToNarrow(value, "UTF-8");
    m_pPrivate->words[MakeKey(name)] = DynamicWord(utf8, utf8);
}

void CTranslations::SetDynamicWord(String::CSmartString<wchar_t> name,
                                   String::CSmartString<wchar_t> value)
{
    const String::CSmartString<char> key = MakeKey(name);
    std::map<String::CSmartString<char>, DynamicWord>::iterator it = m_pPrivate->words.find(key);
    if (it == m_pPrivate->words.end())
        it = m_pPrivate->words
                 .emplace(key, DynamicWord(String::CSmartString<char>(""), String::CSmartString<char>("")))
                 .first;
    it->second.first = String::ConvertToNarrow(value, "UTF-8");
}

void CTranslations::ResetDynamicWord(String::CSmartString<wchar_t> name)
{
    const String::CSmartString<char> key = MakeKey(name);
    std::map<String::CSmartString<char>, DynamicWord>::iterator it = m_pPrivate->words.find(key);
    if (it == m_pPrivate->words.end())
        m_pPrivate->words.emplace(
            key, DynamicWord(String::CSmartString<char>(""), String::CSmartString<char>("")));
    else
        it->second.first = it->second.second;
}

void CTranslations::ResetDynamicWords()
{
    for (auto& entry : m_pPrivate->words)
        entry.second.first = entry.second.second;
}

void CTranslations::DebugCheckForDynamicWordsMarks(QString text, QString openMark,
                                                   QString closeMark) const
{
    const QString lower = text.toLower();
    for (const auto& entry : m_pPrivate->words) {
        const QString key = QString::fromUtf8(entry.first.c_str(), entry.first.GetLength());
        if (key.isEmpty())
            continue;
        const int pos = lower.indexOf(key, 0, Qt::CaseSensitive);
        if (pos == -1)
            continue;
        const int markLength = openMark.length();
        if (pos >= markLength && lower.mid(pos - markLength, markLength) == openMark)
            continue;
        const QByteArray open = openMark.toUtf8();
        const QByteArray close = closeMark.toUtf8();
        const QByteArray body = lower.toUtf8();
        QN_TRACEA(1,
                  "#WARNING: Dynamic word without marks. Didn't you miss to add %s%s%s in text "
                  "[%s]?\n",
                  open.constData(), entry.first.c_str(), close.constData(), body.constData());
    }
}

} // namespace Quenta
