// The process-wide translator of user-visible texts: hands each text with the caller's class as
// context to one registered translation function, and fills in the dynamic words.
#pragma once

#include <qnCore/qnCommon/locationinfo.h>
#include <qnCore/qnString/smartstring.h>

#include <QtCore/QString>

#include <utility>

namespace Quenta {

class CTranslations
{
public:
    // Text (UTF-8), context and user data in; the translation (UTF-8) out, empty when the text
    // has none.
    typedef String::CSmartString<char> (*TTranslateFunction)(const char* text, const char* context,
                                                            void* userData);
    typedef std::pair<String::CSmartString<char>, String::CSmartString<char>> DynamicWord;

    // Dynamic-words modes: 1 the Qt translator replaces them, 2 Translate does.
    enum
    {
        DYNAMIC_WORDS_IN_QT_TRANSLATOR = 1,
        DYNAMIC_WORDS_IN_TRANSLATE = 2
    };

    CTranslations();
    ~CTranslations();
    CTranslations(const CTranslations&) = delete;
    CTranslations& operator=(const CTranslations&) = delete;

    static CTranslations& Instance();

    // A null function removes the translator.
    void SetTranslateFunction(TTranslateFunction function, void* userData);

    String::CSmartString<wchar_t> Translate(const stLocationInfo& location, const wchar_t* text);
    String::CSmartString<wchar_t> Translate(const char* context, const wchar_t* text);
    String::CSmartString<char> TranslateNarrow(const stLocationInfo& location, const char* text);
    String::CSmartString<char> TranslateNarrow(const char* context, const char* text);
    QString TranslateToQString(const stLocationInfo& location, const char* text);
    QString TranslateToQString(const char* context, const char* text);

    // Every "{{name}}" becomes the word's current value, its case adapted to the name's.
    QString ReplaceDynamicWords(QString text) const;
    // Two empty texts when the key is absent.
    DynamicWord GetDynamicWord(const String::CSmartString<char>& key) const;
    // Sets the current and the default value.
    void AddDynamicWord(String::CSmartString<wchar_t> name, String::CSmartString<wchar_t> value);
    // Sets only the current value.
    void SetDynamicWord(String::CSmartString<wchar_t> name, String::CSmartString<wchar_t> value);
    void ResetDynamicWord(String::CSmartString<wchar_t> name);
    void ResetDynamicWords();
    // Traces a warning for each dynamic word that stands in the text without its opening mark.
    void DebugCheckForDynamicWordsMarks(QString text, QString openMark, QString closeMark) const;

    int GetDynamicWordsMode() const { return m_nDynamicWordsMode; }
    void SetDynamicWordsMode(int mode) { m_nDynamicWordsMode = mode; }

private:
    struct stPrivate;
    // The translation of a UTF-8 text, or a null QString when there is none.
    QString Lookup(const char* context, const char* utf8Text) const;

    stPrivate* m_pPrivate;
    int m_nDynamicWordsMode;
};

} // namespace Quenta

// The text translated with the calling class as context.
#define QN_TRANSLATE(text) ::Quenta::CTranslations::Instance().Translate(QN_LOCATION_INFO(), (text))
