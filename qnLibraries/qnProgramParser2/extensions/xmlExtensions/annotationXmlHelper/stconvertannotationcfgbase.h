#pragma once

#include <qnCore/qnString/smartstring.h>

#include <map>

namespace ProgramParser2
{

// What both directions of the annotation XML conversion share: how names are converted.
struct stConvertAnnotationCfgBase {
    typedef String::CSmartString<wchar_t> Text;

    enum TenmNameConversion {
        // "join-column" to "joinColumn".
        NameConversionToCamelCase = 1,
        // "joinColumn" to "join-column".
        NameConversionToSeparated = 2
    };

    explicit stConvertAnnotationCfgBase(int nNameConversion) : enmNameConversion(nNameConversion) {}

    int enmNameConversion;
    // A name equal to a key becomes its value and nothing else is done to it.
    std::map<Text, Text> mapRenameRules;
    // Namespace prefix given to annotation names, joined by a backslash.
    Text strPrefix;
    // Cut from the front of names before their conversion.
    Text strRemovePrefix;
};

} // namespace ProgramParser2
