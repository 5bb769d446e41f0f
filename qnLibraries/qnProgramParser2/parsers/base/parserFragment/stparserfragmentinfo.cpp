/*
 * Looks up one numbered parameter of a fragment and gives it as wide text, treating an absent
 * parameter map and an absent number alike.
 */
#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/stparserfragmentinfo.h>

#include <qnCore/qnCommon/exception.h>

namespace ProgramParser2 {

String::CSmartString<wchar_t> stParserFragmentInfo::GetParam(std::int32_t nNumber,
                                                             bool bMustExist) const
{
    if (pParams == nullptr) {
        if (bMustExist) {
            QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                         L"Can't get param [%d]. Missing [TmapParserParams] IS NULL",
                         static_cast<int>(nNumber)));
        }
        return String::CNullString<wchar_t>::Instance();
    }
    // The map is const and belongs to the sender, so find is used: operator[] would not compile
    // here, and would insert an empty entry on a miss.
    auto it = pParams->find(nNumber);
    if (it != pParams->end())
        return it->second.GetWide();
    if (bMustExist) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     L"Can't get param [%d]. [TmapParserParams] desn't contain it.",
                     static_cast<int>(nNumber)));
    }
    return String::CNullString<wchar_t>::Instance();
}

} // namespace ProgramParser2
