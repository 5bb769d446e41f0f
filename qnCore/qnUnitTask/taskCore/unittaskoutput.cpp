#include <qnCore/qnUnitTask/taskCore/unittaskoutput.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnUnitTask/core/element.h>

namespace Quenta {
namespace UnitTask {

void CUnitTaskOutput::ShowInfo(const char* file, int line, CElement* element, const char* message,
                               TenmOutputType type)
{
    String::CSmartString<char> text("");
    switch (int(type)) {
    case 0:
        break;
    case 1:
        text.Append(String::CSmartString<char>("FAILURE: "));
        break;
    case 2:
        text.Append(String::CSmartString<char>("ERROR: "));
        break;
    default:
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"Unknown output type"));
    }
    if (message)
        text.Append(String::CSmartString<char>(message));
    if (element) {
        text.Append(String::CSmartString<char>(" at "));
        text.Append(element->GetName());
        text.Append(String::CSmartString<char>("."));
    }
    if (file)
        text.AppendFormat(" file: %s (line %d)\n", file, line);
    ShowInfo(text.c_str(), type);
}

void CUnitTaskOutput::ShowInfo(const char* text, TenmOutputType)
{
    QN_TRACEA(1, "%s\n", text ? text : "(NULL)");
}

} // namespace UnitTask
} // namespace Quenta
