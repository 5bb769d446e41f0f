/*
 * Finds a tree element by a slash-separated path such as kind[#2]/kind[@name='x'].
 * FindAstElementByPath splits the path into steps, has ParsePathElement turn each into a kind and
 * an optional selector, and moves from the start element to the matching child step by step. The
 * Has and Get variants run the same search and differ in how they report a missing element.
 */
#include <qnLibraries/qnProgramParser2/ast/utils/astpathacessor.h>

#include <qnLibraries/qnProgramParser2/ast/astBase/asthierachyelement.h>
#include <qnLibraries/qnProgramParser2/path/astpathstep.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/Utils/regex.h>
#include <qnCore/qnString/stringtokenizer.h>

namespace ProgramParser2 {

namespace {

typedef String::CSmartString<wchar_t> Text;

Text Trimmed(const Text& text)
{
    Text result(text);
    result.Trim();
    return result;
}

Text WithoutQuotes(const Text& value)
{
    const int length = value.GetLength();
    // At least two characters are needed, so that a lone quote is not taken as both ends. 'abc'
    // has length 5 and yields the 3 characters from position 1; unequal quotes stay.
    if (length >= 2) {
        const wchar_t first = value.GetAt(0);
        if ((first == L'\'' || first == L'"') && value.GetAt(length - 1) == first)
            return value.Mid(1, length - 2);
    }
    return value;
}

} // namespace

bool CAstPathAcessor::ParsePathElement(const Text& step, stAstPathParams& params)
{
    // Clears what an earlier step may have left in the caller's object.
    params = stAstPathParams();
    const Text trimmed = Trimmed(step);
    const int bracket = trimmed.Find(L'[');
    if (bracket >= 0) {
        params.strKind = Trimmed(trimmed.Left(bracket));
        Text selector = trimmed.Mid(bracket + 1);
        // The last closing bracket ends the selector, so k[@n='a]b'] keeps a]b as its value.
        // Without a closing bracket the whole rest is the selector.
        const int closing = selector.FindLast(L"]");
        if (closing >= 0)
            selector = selector.Left(closing);
        params.strSelector = Trimmed(selector);
    } else {
        params.strKind = trimmed;
    }

    const Text& selector = params.strSelector;
    // Reached for a plain kind and also for empty brackets, as in k[].
    if (selector.IsEmpty()) {
        params.nSelectorType = stAstPathParams::SelectorNone;
        return true;
    }
    if (selector.GetAt(0) == L'#') {
        params.nSelectorType = stAstPathParams::SelectorIndex;
        // Skips the # sign, so #3 gives index 3.
        params.nIndex = static_cast<std::int32_t>(selector.Mid(1).ToLong());
        return true;
    }
    if (selector.GetAt(0) == L'@') {
        params.nSelectorType = stAstPathParams::SelectorProperty;
        // The name part cannot contain an equals sign, so the first one ends it and the value may
        // hold more. @name='run' gives name and, without its quotes, run.
        String::CRegEx expression(L"@([a-zA-Z_]*)=(.*)");
        if (expression.Match(selector)) {
            params.strPropertyName = Trimmed(expression.GetMatch(0));
            params.strPropertyValue = WithoutQuotes(Trimmed(expression.GetMatch(1)));
        } else {
            // A selector such as @name without an equals sign is still of the property type, but
            // with null name and value.
            params.strPropertyName = String::CNullString<wchar_t>::Instance();
            params.strPropertyValue = String::CNullString<wchar_t>::Instance();
        }
        return true;
    }
    QN_THROW(Quenta::exception()
             << Quenta::MakeErrorMessage(L"Unknow AST path index [%ts]", step.c_str()));
}

CAstElement* CAstPathAcessor::FindAstElementByPath(CAstHierachyElement& start, const Text& path)
{
    Text rest(path);
    // /ast/a, ast/a and /a all lead to the same step a below start. The slash has to go first, or
    // the ast/ prefix would not be at the beginning.
    if (rest.StartsWith(L"/"))
        rest = rest.Mid(1);
    if (rest.StartsWith(L"ast/"))
        rest = rest.Mid(4);

    // Empty steps (two separators in a row, a trailing one) are dropped.
    String::CStringTokenizer tokenizer(rest.c_str(), L"/");
    // A path without steps, empty or just a slash, returns the start element itself.
    CAstElement* pCurrent = &start;
    for (int i = 0; i < tokenizer.GetTokenCount(); ++i) {
        const Text step = tokenizer.GetToken(i);
        if (step.IsEmpty())
            continue;
        stAstPathParams params;
        ParsePathElement(step, params);
        pCurrent = FindChildByPathParams(*pCurrent, params);
        // The search ends at the first step without a match, so later steps are not even parsed.
        if (pCurrent == nullptr)
            return nullptr;
    }
    return pCurrent;
}

bool CAstPathAcessor::HasAstElementByPath(CAstHierachyElement& start, const Text& path)
{
    // Tells only whether the search succeeds; an unknown selector in a step that is reached raises
    // instead of giving false.
    return FindAstElementByPath(start, path) != nullptr;
}

CAstElement& CAstPathAcessor::GetAstElementByPath(CAstHierachyElement& start, const Text& path)
{
    CAstElement* pFound = FindAstElementByPath(start, path);
    if (pFound == nullptr) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     L"Can't find AST element by path [%ts]", path.c_str()));
    }
    return *pFound;
}

} // namespace ProgramParser2
