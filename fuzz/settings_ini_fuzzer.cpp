// The settings file "tolvi.ini" as the program opens it: the merging ini storage behind the
// settings object. Every key it lists must read back, and a value written through the
// settings object must read the same from the file written; a file that is no ini text is left
// byte for byte as it was.
#include "fuzzfiles.h"

#include <qnQt/qnQtCommon/settingsstorageinifile.h>

#include <qnCore/qnSettings/settings.h>

#include <QtCore/QSettings>
#include <QtCore/QString>

#include <fstream>
#include <iterator>
#include <string>

namespace {

typedef String::CSmartString<wchar_t> TText;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder = TolviFuzz::FreshFolder("ini");
    TolviFuzz::WriteFileBelow(folder, "tolvi.ini", data, size);
    const QString path = QString::fromStdString(folder + "/tolvi.ini");
    const TText key(L"cfg/system/fuzzWritten");
    const TText written(L"a;b=c \"d\" \\e");
    bool iniText = true;
    {
        Quenta::CSettings settings;
        auto* storage = new Quenta::QtExt::CSettingsStorageIniFile(Quenta::CFilePath(path));
        iniText = storage->IsIniText();
        settings.AddStorage(storage, true, false, false);
        for (const TText& listed : settings.GetKnownKeys()) {
            if (!settings.HasValue(listed))
                TolviFuzz::Fail("a listed key has no value");
            settings.GetValue(listed, TText(L""));
            try {
                // A text that is no number or truth value is refused by its reader.
                settings.GetValue(listed, 0);
                settings.GetValue(listed, false);
            } catch (const std::exception&) {
            }
        }
        try {
            settings.GetValue(TText(L"cfg/system/enable-file-logging"), false);
        } catch (const std::exception&) {
        }
        settings.SetValue(key, written);
        try {
            settings.Flush();
        } catch (const std::exception&) {
            // A file that can't be read back is refused as a whole.
            return 0;
        }
    }
    if (!iniText) {
        std::ifstream in(folder + "/tolvi.ini", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (bytes != std::string(reinterpret_cast<const char*>(data), size))
            TolviFuzz::Fail("a file that is no ini text was changed");
        return 0;
    }
    QSettings again(path, QSettings::IniFormat);
    if (again.status() == QSettings::NoError &&
        again.value(QString::fromWCharArray(key.c_str())).toString() !=
            QString::fromWCharArray(written.c_str()))
        TolviFuzz::Fail("a written value reads back otherwise");
    return 0;
}
