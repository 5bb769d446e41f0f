#include <qnCore/qnFileSystem/helpers/pathconstantshelper.h>

#include <qnCore/qnFileSystem/helpers/filesystemfailure.h>

#include <cwctype>
#include <string>

namespace Quenta {

String::CSmartString<wchar_t>
CPathConstantsHelper::ReplaceFilePathConstants(String::CSmartString<wchar_t> text)
{
    if (text.IsNull())
        return text;
    const wchar_t* begin = text.c_str();
    const wchar_t* end = begin + text.GetLength();
    const wchar_t* mark = begin;
    while (mark < end && *mark != L'$')
        ++mark;
    if (mark == end)
        return text;
    const wchar_t* stop = mark + 1;
    while (stop < end && (std::iswlower(static_cast<wint_t>(*stop)) ||
                          std::iswupper(static_cast<wint_t>(*stop)) ||
                          std::iswdigit(static_cast<wint_t>(*stop)) || *stop == L'_'))
        ++stop;
    // No variable is known, so the first reference is refused.
    std::wstring reference(mark, stop);
    QN_THROW(Quenta::exception(true)
             << FileSystemFailure::Title(L"Unknown variable in path")
             << Quenta::MakeErrorMessage(L"Can't translate variable [%ts] in file path",
                                         reference.c_str()));
}

} // namespace Quenta
