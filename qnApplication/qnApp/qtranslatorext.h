// The Qt translator of the program's translations: fills in dynamic words when the translations
// object asks for it, and refuses a translation whose printf conversions differ from its source.
#pragma once

#include <QtCore/QString>
#include <QtCore/QTranslator>

class QTranslatorExt : public QTranslator
{
    Q_OBJECT
public:
    explicit QTranslatorExt(QObject* parent = nullptr);
    ~QTranslatorExt() override;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;

    // The printf conversions of a text in order ("%%" is none), e.g. "%ts", "%d" for
    // "Error: %ts at %d".
    static QStringList GetFormatConversions(const QString& text);
    // A translation may be used as the source's format only with the same conversions.
    static bool HasSameConversions(const QString& source, const QString& translation);
};
