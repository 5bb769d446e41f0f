#include <qnApplication/qnApp/qtranslatorext.h>

#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <mutex>

namespace {

bool IsConversionChar(QChar ch)
{
    static const QString conversions = QStringLiteral("diouxXeEfFgGaAcspnCS");
    return conversions.contains(ch);
}

bool IsLengthChar(QChar ch)
{
    static const QString lengths = QStringLiteral("hlLqjztI");
    return lengths.contains(ch);
}

// Warns once for each refused source text; translate is called from any thread.
void WarnRefusedOnce(const char* context, const QString& source, const QString& translation)
{
    static std::mutex mutex;
    static QSet<QString> warned;
    const QString key = QString::fromUtf8(context ? context : "") + QLatin1Char('\n') + source;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (warned.contains(key))
            return;
        warned.insert(key);
    }
    QN_TRACEW(Quenta::Debug::TraceTypeUser,
              L"Warning: translation of [%ls] refused: its conversions differ from the source [%ls]\n",
              String::FromQString(translation).c_str(), String::FromQString(source).c_str());
}

} // namespace

QTranslatorExt::QTranslatorExt(QObject* parent) : QTranslator(parent) {}

QTranslatorExt::~QTranslatorExt() {}

QString QTranslatorExt::translate(const char* context, const char* sourceText,
                                  const char* disambiguation, int n) const
{
    QString result = QTranslator::translate(context, sourceText, disambiguation, n);
    if (!result.isEmpty() && sourceText != nullptr) {
        const QString source = QString::fromUtf8(sourceText);
        if (!HasSameConversions(source, result)) {
            WarnRefusedOnce(context, source, result);
            result = QString();
        }
    }
    Quenta::CTranslations& translations = Quenta::CTranslations::Instance();
    if (translations.GetDynamicWordsMode() == Quenta::CTranslations::DYNAMIC_WORDS_IN_QT_TRANSLATOR) {
        if (result.isEmpty())
            result = QString::fromUtf8(sourceText ? sourceText : "");
        return translations.ReplaceDynamicWords(result);
    }
    return result;
}

QStringList QTranslatorExt::GetFormatConversions(const QString& text)
{
    QStringList conversions;
    const int length = text.size();
    for (int i = 0; i < length; ++i) {
        if (text.at(i) != QLatin1Char('%'))
            continue;
        if (i + 1 < length && text.at(i + 1) == QLatin1Char('%')) {
            ++i;
            continue;
        }
        int j = i + 1;
        // Position ("1$"), flags, width, precision, length modifiers, then the conversion.
        int position = j;
        while (position < length && text.at(position).isDigit())
            ++position;
        if (position > j && position < length && text.at(position) == QLatin1Char('$'))
            j = position + 1;
        while (j < length && QStringLiteral("-+ #0'").contains(text.at(j)))
            ++j;
        while (j < length && (text.at(j).isDigit() || text.at(j) == QLatin1Char('*')))
            ++j;
        if (j < length && text.at(j) == QLatin1Char('.')) {
            ++j;
            while (j < length && (text.at(j).isDigit() || text.at(j) == QLatin1Char('*')))
                ++j;
        }
        while (j < length && IsLengthChar(text.at(j)))
            ++j;
        if (j < length && IsConversionChar(text.at(j))) {
            conversions.append(text.mid(i, j - i + 1));
            i = j;
        }
    }
    return conversions;
}

bool QTranslatorExt::HasSameConversions(const QString& source, const QString& translation)
{
    return GetFormatConversions(source) == GetFormatConversions(translation);
}
