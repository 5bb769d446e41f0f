#include <qnCore/qnFileSystem/fileEnumerator/matchwildcard.h>

#include <cwctype>

namespace Quenta {

namespace {

bool SameLetter(wchar_t a, wchar_t b)
{
    return std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b));
}

} // namespace

bool MatchWildcard(const wchar_t* mask, const wchar_t* text)
{
    if (mask == nullptr)
        mask = L"";
    if (text == nullptr)
        text = L"";
    const wchar_t* starMask = nullptr;
    const wchar_t* starText = nullptr;
    while (*text != 0) {
        if (*mask == L'*') {
            ++mask;
            if (*mask == 0)
                return true;
            starMask = mask;
            starText = text;
        } else if (*mask != 0 && (*mask == L'?' || SameLetter(*mask, *text))) {
            ++mask;
            ++text;
        } else if (starMask != nullptr) {
            // Let the last "*" swallow one more character and retry from there.
            mask = starMask;
            text = ++starText;
        } else {
            return false;
        }
    }
    while (*mask == L'*')
        ++mask;
    return *mask == 0;
}

} // namespace Quenta
