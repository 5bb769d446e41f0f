#include <qnCore/qnCommon/locationinfo.h>

#include <cstring>
#include <string>

namespace Quenta {

namespace {

// Positions of the first "(" outside template brackets, of the last "::" before it and of the
// last blank before a given limit, all outside template brackets.
struct stSignatureShape
{
    std::size_t openParen = std::string::npos;
    std::size_t lastScope = std::string::npos;
};

bool IsOperatorBracket(const std::string& s, std::size_t i)
{
    // "operator<", "operator<<", "operator->" and friends are names, not template brackets.
    static const char kOperator[] = "operator";
    const std::size_t n = sizeof(kOperator) - 1;
    std::size_t start = i;
    while (start > 0 && (s[start - 1] == '<' || s[start - 1] == '>' || s[start - 1] == '-'))
        --start;
    return start >= n && s.compare(start - n, n, kOperator) == 0;
}

stSignatureShape ScanSignature(const std::string& s)
{
    stSignatureShape shape;
    int depth = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if ((c == '<' || c == '>') && IsOperatorBracket(s, i))
            continue;
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            if (depth > 0)
                --depth;
        } else if (depth == 0) {
            if (c == '(') {
                // "operator()" names a function; its "()" is not the parameter list.
                if (i >= 8 && s.compare(i - 8, 8, "operator") == 0 && i + 1 < s.size()
                    && s[i + 1] == ')') {
                    ++i;
                    continue;
                }
                shape.openParen = i;
                return shape;
            }
            if (c == ':' && i + 1 < s.size() && s[i + 1] == ':') {
                shape.lastScope = i;
                ++i;
            }
        }
    }
    return shape;
}

std::size_t LastBlankBefore(const std::string& s, std::size_t limit)
{
    std::size_t found = std::string::npos;
    int depth = 0;
    for (std::size_t i = 0; i < limit && i < s.size(); ++i) {
        const char c = s[i];
        if ((c == '<' || c == '>') && IsOperatorBracket(s, i))
            continue;
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (c == ' ' && depth == 0)
            found = i;
    }
    return found;
}

} // namespace

String::CSmartString<char> GetClassNameFromLocation(const stLocationInfo& location)
{
    if (!location.functionSignature)
        return String::CSmartString<char>("");
    const std::string s(location.functionSignature);
    if (ScanSignature(s).openParen == std::string::npos)
        return String::CSmartString<char>("");
    // The scope is looked for in the qualified name only, so a qualified return type
    // ("std::string Foo()") does not pass for a class.
    const String::CSmartString<char> qualified = GetQualifiedFunctionName(location.functionSignature);
    const std::string q(qualified.c_str(), std::size_t(qualified.GetLength()));
    const std::size_t scope = ScanSignature(q).lastScope;
    if (scope == std::string::npos)
        return qualified;
    return String::CSmartString<char>(q.c_str(), int(scope));
}

String::CSmartString<char> GetQualifiedFunctionName(const char* signature)
{
    if (!signature)
        return String::CSmartString<char>("");
    const std::string s(signature);
    const stSignatureShape shape = ScanSignature(s);
    const std::size_t end = shape.openParen == std::string::npos ? s.size() : shape.openParen;
    const std::size_t blank = LastBlankBefore(s, end);
    const std::size_t begin = blank == std::string::npos ? 0 : blank + 1;
    return String::CSmartString<char>(s.c_str() + begin, int(end - begin));
}

} // namespace Quenta
