// The CSV manipulator's LoadFromString, then every value of the table it read.
#include "fuzzsupport.h"

#include <qnCore/qnCsvManipulator/csvmanipulator.h>

// Reads the text as a table separated by ";", asks for column 0 of each row and then for the whole
// data pack. Refused text, a failed load or a std::exception ends the input without a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    String::CSmartString<wchar_t> text;
    if (!TolviFuzz::Utf8Text(data, size, text))
        return 0;
    try {
        Quenta::CCsvManipulator csv(L";");
        if (!csv.LoadFromString(text, L"fuzz.csv"))
            return 0;
        const unsigned long rows = csv.GetRowsCount();
        for (unsigned long row = 0; row < rows; ++row)
            csv.GetValue(row, 0ul);
        csv.GetDatapack();
    } catch (const std::exception&) {
    }
    return 0;
}
