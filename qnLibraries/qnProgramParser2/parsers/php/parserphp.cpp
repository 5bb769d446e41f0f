/*
 * Splits PHP source into fragments and reports them to the notifier in source order. Parse finds
 * the opening tag and keeps what lies before it, lets ProceedCode read statements up to the
 * closing tag, and keeps the rest. ProceedCode chooses a handler by the first byte or word of a
 * statement; ProceedBlockBody leads back into it for the contents of blocks, with the type of the
 * enclosing block. Handlers that can't yet know whether a construct is theirs read on a copy of
 * the context and move the real cursor once they do. Fragments are cut from the source between a
 * mark and the cursor.
 */
#include <qnLibraries/qnProgramParser2/parsers/php/parserphp.h>

#include <qnLibraries/qnProgramParser2/parsers/annotationsDocBlock/parserannotationsphp.h>
#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/parserfragmentnames.h>
#include <qnLibraries/qnProgramParser2/parsers/context/annotationsphpparsercontext.h>

#include <qnCore/qnCommon/exception.h>

#include <cstring>

namespace ProgramParser2
{

namespace Names = ParserFragmentNames;

namespace
{

const char* const kModifiers[] = {"protected", "public",   "final",    "private",
                                  "static",    "abstract", "readonly", nullptr};
// "finally" too: read as an unknown statement its block would swallow what follows it.
const char* const kControlKeywords[] = {"try",     "catch", "finally", "while", "if",     "elseif",
                                        "foreach", "for",   "else",    "do",    "switch", nullptr};
const char* const kCommandKeywords[] = {"include", "return", "require_once", "require",
                                        "define",  "echo",   nullptr};

// Blank text makes the first loop run up to pEnd, and the second then stops at once, so the result
// has length 0 and pEnd never passes pBegin.
CParserBase::Text TrimmedText(const char* pBegin, const char* pEnd,
                              const CCodeParserContext& context)
{
    while (pBegin < pEnd && context.IsWhitespaceChar(*pBegin))
        ++pBegin;
    while (pEnd > pBegin && context.IsWhitespaceChar(pEnd[-1]))
        --pEnd;
    return CParserBase::Text(pBegin, static_cast<int>(pEnd - pBegin));
}

// The first "<?php" in any letter case, as PHP finds it after a byte-order mark, white space
// or inline text; null when there is none.
const char* FindOpeningTag(const char* pBegin, const char* pEnd)
{
    for (const char* p = pBegin; pEnd - p >= 5; ++p) {
        p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(pEnd - p)));
        // The jump to the next "<" may leave fewer than the five bytes of the tag, so the size is
        // checked again before p[4] is read.
        if (p == nullptr || pEnd - p < 5)
            return nullptr;
        // Setting bit 0x20 turns an upper-case ASCII letter into its lower-case form: "P" is 0x50
        // and becomes 0x70, "p".
        if (p[1] == '?' && (p[2] | 0x20) == 'p' && (p[3] | 0x20) == 'h' && (p[4] | 0x20) == 'p')
            return p;
    }
    return nullptr;
}

// "function" or "const" after "use", or inside a group: imports of functions and constants.
bool IsImportKindWord(const CParserBase::Text& word)
{
    return word == "function" || word == "const";
}

bool IsAsWord(const CParserBase::Text& word)
{
    // The length test comes first, so both bytes exist when they are read. "as", "As" and "AS"
    // pass.
    return word.GetLength() == 2 && (word.c_str()[0] | 0x20) == 'a' &&
           (word.c_str()[1] | 0x20) == 's';
}

} // namespace

bool CParserPhp::ProceedFileHeader(CParserContext& context)
{
    // Only tests for the tag and doesn't move; Parse searches for it again and takes it.
    return context.HasMore() && FindOpeningTag(context.GetPosition(), context.GetEnd()) != nullptr;
}

// The doc block is read on a context of its own, and unlike in the Java parser the new position
// isn't handed back, so the caller has to move past the comment itself.
bool CParserPhp::ProceedDocBlockAnnotations(CCodeParserContext& context, bool bNotify)
{
    CParserAnnotationsPhp parser(m_pNotifier, bNotify ? CParserAnnotationsPhp::FlagNotify : 0);
    // The counter goes in by address, so the doc blocks of one run work on the same counter, which
    // Parse sets. A negative value hands over no counter.
    if (m_nDocBlockPartsLeft >= 0)
        parser.SetPartsLeft(&m_nDocBlockPartsLeft, m_nDocBlockParts);
    CAnnotationsPhpParserContext docBlock(static_cast<const CParserContext&>(context));
    if (!parser.ProceedFileHeader(docBlock))
        return false;
    return parser.ProceedDocBlock(docBlock);
}

// Handles two kinds of values, short arrays and heredocs. A false result means that neither starts
// here and that the cursor hasn't moved.
bool CParserPhp::ProceedSpecialLanguageValues(CCodeParserContext& context, bool bNotify)
{
    const char* pStart = context.GetPosition();
    // A short array literal ("[...]") is one value, so its commas do not end a declaration.
    if (context.GetSquareOpen() != 0 && context.IsChar(context.GetSquareOpen(), false))
        return ProceedShortArray(context, bNotify);
    if (!context.IsString("<<<", false))
        return false;
    // The opening is read on a copy; the real cursor moves once the closing mark is known.
    CCodeParserContext probe(context);
    probe.Move(3);
    ProceedWhitespaces(probe, false);
    // The mark is a plain word or, for a nowdoc, a quoted one; never a further heredoc.
    const char* pMarkStart = probe.GetPosition();
    if (probe.IsOneOfChars(probe.GetQuoteChars(), false))
        ProceedString(probe, false);
    else
        ProceedPlainValue(probe, false);
    Text mark = probe.GetFromMarkToCurrent(pMarkStart);
    const char* pOpeningEnd = probe.GetPosition();
    // In "<<<EOT", a line "abc" and "EOT;", the mark is "EOT" and the search starts right behind
    // it, so it finds the closing one.
    const char* pFound = probe.SearchForString(mark.c_str(), 0);
    // A quoted mark is read with its quotes and normally isn't found again in that form, so the
    // quotes are removed and the search repeated. The test for an empty mark matters because an
    // empty string would match at once.
    if (pFound == nullptr || mark.IsEmpty()) {
        mark = probe.RemoveStringEncapsulersIfExists(mark);
        pFound = mark.IsEmpty() ? nullptr : probe.SearchForString(mark.c_str(), 0);
        if (pFound == nullptr) {
            QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                         "Can't find end of heredoc mark [%s]", mark.c_str()));
        }
    }
    // Ends behind the closing mark; a ";" after it is left for the statement that holds the value.
    const char* pEnd = pFound + mark.GetLength();
    context.MoveTo(pEnd);
    // Besides the whole text the fragment gets the content, the opening with its mark, and the
    // closing mark as separate parts.
    if (bNotify)
        NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kString,
                       context.GetFromMarkToCurrent(pStart),
                       context.GetFromMarkToMark(pOpeningEnd, pFound),
                       context.GetFromMarkToMark(pStart, pOpeningEnd),
                       context.GetFromMarkToMark(pFound, pEnd), nullptr);
    return true;
}

// Expects the cursor on the opening bracket, which it skips unseen. The result is true even when
// the text ends before the closing bracket; pbClosed tells a caller which case it was.
bool CParserPhp::ProceedShortArray(CCodeParserContext& context, bool bNotify, bool* pbClosed)
{
    // Each nested array is a step deeper through ProceedValue.
    CDepthGuard guard(*this, context);
    const char* pStart = context.GetPosition();
    // The closing bracket as a string of one character, since ProceedValue takes its end
    // characters as a set.
    const char close[] = {context.GetSquareClose(), 0};
    context.Move(1);
    bool bClosed = false;
    while (context.HasMore()) {
        ProceedWhitespaces(context, false);
        if (context.IsChar(close[0], true)) {
            bClosed = true;
            break;
        }
        const char* pBefore = context.GetPosition();
        ProceedValue(context, false, close);
        // A byte that ProceedValue leaves in place is stepped over, otherwise the loop would stand
        // still.
        if (context.GetPosition() == pBefore)
            context.Move(1);
    }
    if (pbClosed != nullptr)
        *pbClosed = bClosed;
    if (bNotify) {
        const char* pEnd = context.GetPosition();
        // For "[1,2]" the end is 5 bytes behind the start, so the content runs from offset 1 for 3
        // bytes: "1,2". Without a closing bracket nothing is cut off at the end.
        const char* pInnerEnd = bClosed ? pEnd - 1 : pEnd;
        NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kValue,
                       context.GetFromMarkToCurrent(pStart),
                       Text(pStart + 1, static_cast<int>(pInnerEnd - (pStart + 1))),
                       Text(pStart, 1), Text(pEnd - 1, 1), nullptr);
    }
    return true;
}

bool CParserPhp::Parse(CCodeParserContext& context)
{
    if (!context.HasMore())
        return false;
    // The allowance grows with the size of the text, by one part per kDocBlockBytesPerPart bytes,
    // and is set anew in each Parse that has text to read.
    m_nDocBlockParts = kDocBlockParts + (context.GetEnd() - context.GetBegin()) / kDocBlockBytesPerPart;
    m_nDocBlockPartsLeft = m_nDocBlockParts;
    const char* pTag = FindOpeningTag(context.GetPosition(), context.GetEnd());
    // Nothing has been reported yet when this returns false.
    if (pTag == nullptr)
        return false;
    // A byte-order mark, blank lines or inline text before the tag are kept whole, so the file
    // writes back as it was read.
    if (pTag != context.GetPosition()) {
        const char* pLead = context.GetPosition();
        context.MoveTo(pTag);
        NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kUnknown,
                       context.GetFromMarkToCurrent(pLead), nullptr);
    }
    const char* pMark = context.GetPosition();
    // Five bytes are the length of "<?php"; the fragment is cut from the source and so keeps its
    // letter case.
    context.Move(5);
    NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kSystemMark,
                   context.GetFromMarkToCurrent(pMark), nullptr);
    // False here means that the text ended without a closing tag, which is normal for PHP files,
    // so Parse still succeeds.
    if (ProceedCode(context, "?>", nullptr)) {
        // ProceedCode has already consumed the two bytes of "?>"; the cursor goes back so that
        // ProceedSystemMark can read them.
        context.MoveTo(context.GetPosition() - 2);
        ProceedSystemMark(context, "?>", true);
        // What follows the closing tag (HTML, a further PHP block) is kept whole, so the file
        // writes back as it was read.
        if (context.HasMore()) {
            const char* pRest = context.GetPosition();
            context.MoveTo(context.GetEnd());
            NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kUnknown,
                           context.GetFromMarkToCurrent(pRest), nullptr);
        }
    }
    return true;
}

// Reads statements until the end mark and returns true with the mark consumed, or false at the end
// of the text. Without an end mark it returns false after one statement.
bool CParserPhp::ProceedCode(CCodeParserContext& context, const char* pszEndMark,
                             const char* pszParentType)
{
    // Inside a class "use" names traits instead of imports, and a statement may be a property with
    // a type.
    const bool bInClass =
        pszParentType != nullptr && std::strcmp(pszParentType, Names::kClass) == 0;
    for (;;) {
        // Comments and attributes may follow one another in front of a statement. The end of the
        // text and the end mark are tested again after each, because one of them may be the last
        // thing in a block.
        do {
            ProceedWhitespacesAndComments(context, true);
            if (!context.HasMore())
                return false;
            if (pszEndMark != nullptr && context.IsString(pszEndMark, true))
                return true;
        } while (ProceedComment(context, true) || ProceedAttribute(context));

        const char* pStart = context.GetPosition();
        const char c = context.GetCurrent();
        if (c == '$') {
            ProceedVariable(context, pStart);
        } else if (c == '{') {
            ProceedBlockCommand(context, Names::kBlockCommand, Names::kBlockCommandNoContent,
                                Text(), TmapParserParams());
        } else {
            // The word is consumed before it is classified; the handlers below get pStart so that
            // their fragments still include it.
            const Text word = context.GetIdentifier(true);
            // IsModifierUse looks at the byte behind the word, so it has to run after the move
            // above. The declaration behind a modifier is read as the next statement.
            if (IsOneOfWords(word, kModifiers) && IsModifierUse(context)) {
                NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kMemberModifier, word,
                               nullptr);
            } else if (IsOneOfWords(word, kControlKeywords)) {
                ProceedControlBlock(context, pStart, word);
            } else if (IsOneOfWords(word, kCommandKeywords)) {
                const Text text = GetValueText(context, ";", ";");
                NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kCommand,
                               context.GetFromMarkToCurrent(pStart), nullptr);
                (void)text;
            } else if (word == "namespace") {
                ProceedNamespace(context, pStart);
            } else if (word == "use") {
                if (bInClass)
                    ProceedTraits(context, pStart);
                else
                    ProceedNamespaceAliases(context, pStart);
            } else if (word == "function") {
                ProceedFunction(context, pStart);
            } else if (word == "class" || word == "interface" || word == "trait") {
                // A trait is declared as a class is; its keyword tells them apart.
                ProceedClass(context, pStart, word);
            } else {
                // A type may begin with "?", which isn't part of the word, so ProceedTypedVariable
                // has to start at the first byte of the statement.
                context.MoveTo(pStart);
                if (!bInClass || !ProceedTypedVariable(context, pStart)) {
                    // Not a typed property: reading goes on behind the word, or at pStart if the
                    // word was empty, and takes all up to ";".
                    context.MoveTo(pStart + word.GetLength());
                    GetValueText(context, ";", ";");
                    NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kUnknown,
                                   context.GetFromMarkToCurrent(pStart), nullptr);
                }
            }
        }
        if (pszEndMark == nullptr)
            return false;
    }
}

bool CParserPhp::ProceedAttribute(CCodeParserContext& context)
{
    if (!context.IsString("#[", false))
        return false;
    const char* pStart = context.GetPosition();
    // Skips the "#" so that the cursor stands on the bracket, where ProceedShortArray expects it.
    context.Move(1);
    // Its arguments are values of any form, so brackets in strings and nested arrays do not
    // end it; it is never read as mapping.
    bool bClosed = false;
    ProceedShortArray(context, false, &bClosed);
    const char* pEnd = context.GetPosition();
    // For "#[A(1)]" the content starts at offset 2 and ends before the last bracket: "A(1)". An
    // attribute that isn't closed keeps everything to the end as content and has no closing part.
    const char* pInnerEnd = bClosed ? pEnd - 1 : pEnd;
    NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kComment,
                   context.GetFromMarkToCurrent(pStart),
                   Text(pStart + 2, static_cast<int>(pInnerEnd - (pStart + 2))), Text(pStart, 2),
                   bClosed ? Text(pInnerEnd, 1) : Text(), nullptr);
    return true;
}

bool CParserPhp::IsModifierUse(const CCodeParserContext& context) const
{
    // "static::create()" and "readonly()" are expressions, not declarations.
    const char c = context.GetCurrent();
    if (c == ':' || c == '(')
        return false;
    // Looks past blanks as well, so "readonly (" is taken as a call like "readonly(".
    return context.PeekNextCharOnLine() != '(';
}

bool CParserPhp::ProceedBlockBody(CCodeParserContext& context, const char* pszEndMark,
                                  const char* pszType)
{
    // The block's type is passed on as the parent type, from which ProceedCode tells a class body
    // from other code.
    return ProceedCode(context, pszEndMark, pszType);
}

// Reads the declaration up to the body: the name becomes parameter 1 and the keyword parameter 3.
// Unlike in the Java parser, the braces and the body are left to ProceedBlockCommand.
void CParserPhp::ProceedClass(CCodeParserContext& context, const char* pStart, const Text& keyword)
{
    TmapParserParams params;
    ProceedWhitespacesAndComments(context, false);
    params[1].SetNarrow(context.GetIdentifier(true));
    params[3].SetNarrow(keyword);
    ProceedInheritanceLists(context, params);
    ProceedBlockCommand(context, Names::kClass, Names::kClassInterface,
                        context.GetFromMarkToCurrent(pStart), params);
}

void CParserPhp::ProceedFunction(CCodeParserContext& context, const char* pStart)
{
    TmapParserParams params;
    ProceedWhitespacesAndComments(context, false);
    // Marked before a possible "&", so a function that returns by reference has it in its name
    // parameter, as in "&items". For a closure the name has length 0.
    const char* pNameStart = context.GetPosition();
    if (!context.GetCharsOfSet("&", true).IsEmpty())
        ProceedWhitespacesAndComments(context, false);
    context.GetIdentifier(true);
    params[1].SetNarrow(context.GetFromMarkToCurrent(pNameStart));
    params[8].SetNarrow(Text());
    // The place to return to if no parameter list follows, so that the blanks read next aren't
    // counted as part of the declaration.
    const char* pAfterName = context.GetPosition();
    ProceedWhitespacesAndComments(context, false);
    if (context.IsChar('(', false)) {
        const Text list = GetSingleValueText(context);
        const int length = list.GetLength();
        // Cuts off both parentheses: "(int $a)" has 8 bytes and leaves the 6 bytes "int $a". The
        // length test covers text too short to hold a pair.
        params[8].SetNarrow(length >= 2 ? Text(list.c_str() + 1, length - 2) : Text());
        // A return type (": ?int") belongs to the declaration, not to the body.
        const char* pAfterList = context.GetPosition();
        ProceedWhitespacesAndComments(context, false);
        if (context.IsChar(':', true)) {
            ProceedValuesUntil(context, "{;", false);
            // The blanks before the body stay with the body's header.
            const char* pTypeEnd = context.GetPosition();
            // The lower bound keeps the cursor from going back into the parameter list. For
            // "function f(): ?int {" the declaration ends behind "?int", and the blank goes with
            // the brace.
            while (pTypeEnd > pAfterList && context.IsWhitespaceChar(pTypeEnd[-1]))
                --pTypeEnd;
            context.MoveTo(pTypeEnd);
        } else {
            // No return type: the blanks read while looking for ":" are given back.
            context.MoveTo(pAfterList);
        }
    } else {
        context.MoveTo(pAfterName);
    }
    ProceedBlockCommand(context, Names::kFunction, Names::kFunctionInterface,
                        context.GetFromMarkToCurrent(pStart), params);
}

void CParserPhp::ProceedNamespace(CCodeParserContext& context, const char* pStart)
{
    TmapParserParams params;
    ProceedWhitespacesAndComments(context, false);
    Text name = GetValueText(context, ";", ";");
    // The text includes the ";" that ended it, unless the source ended first, so the last byte is
    // checked before it is cut. "namespace A\B ;" gives the name "A\B" after trimming.
    if (name.GetLength() > 0 && name.c_str()[name.GetLength() - 1] == ';')
        name = Text(name.c_str(), name.GetLength() - 1);
    params[1].SetNarrow(TrimmedText(name.c_str(), name.c_str() + name.GetLength(), context));
    NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kNamespaceCurrent,
                   context.GetFromMarkToCurrent(pStart), &params);
}

// Reports one fragment per imported name. "use A\B, C as D;" gives "use A\B," with the alias B and
// " C as D;" with the alias D, so the fragments joined together are the whole statement.
void CParserPhp::ProceedNamespaceAliases(CCodeParserContext& context, const char* pStart)
{
    // "use function f;" and "use const C;" import names the way classes are imported.
    SkipImportKindWord(context);
    // The first entry starts at "use" itself; later ones start right behind the separator of the
    // entry before.
    const char* pEntryStart = pStart;
    for (;;) {
        ProceedWhitespacesAndComments(context, false);
        const Text path = context.GetIdentifier(true);
        // The identifier is read with its backslashes, so a path that ends in one directly before
        // "{" marks a group.
        if (context.IsChar('{', false) && path.GetLength() > 0 &&
            path.c_str()[path.GetLength() - 1] == '\\') {
            // A group ("use A\{B, C as D};") is one import per name, so that each resolves.
            context.Move(1);
            // True means the whole statement is finished; false means a comma followed the group
            // and another entry is to come.
            if (ProceedGroupedAliases(context, pEntryStart, path))
                return;
            pEntryStart = context.GetPosition();
            continue;
        }
        const Text alias = ProceedAliasTail(context, pEntryStart, path, false);
        // Looked at before the separator is consumed, because afterwards the cursor no longer
        // shows which one it was.
        const bool bLast = context.IsChar(';', false);
        if (!context.IsChar(',', true))
            context.IsChar(';', true);
        NotifyNamespaceAlias(context, pEntryStart, path, alias);
        if (bLast)
            return;
        pEntryStart = context.GetPosition();
    }
}

// Starts behind "{" and reports the names one by one with their full path. "use A\{B, C as D};"
// gives "use A\{B," for A\B and " C as D};" for A\C with the alias D. The result is true when the
// statement ends with the group.
bool CParserPhp::ProceedGroupedAliases(CCodeParserContext& context, const char* pEntryStart,
                                       const Text& prefix)
{
    for (;;) {
        SkipImportKindWord(context);
        ProceedWhitespacesAndComments(context, false);
        const Text name = context.GetIdentifier(true);
        // An empty group ends here too, since "}" is no name.
        if (name.IsEmpty())
            ThrowGroupFormat(context, pEntryStart, "a name");
        // The prefix still has its trailing backslash, so the two parts join without a separator:
        // "A\" and "B" give "A\B".
        const Text path = prefix + name;
        const Text alias = ProceedAliasTail(context, pEntryStart, path, true);
        bool bGroupEnd = false;
        if (context.IsChar(',', true)) {
            // A trailing comma before "}" is allowed.
            CCodeParserContext probe(context);
            ProceedWhitespacesAndComments(probe, false);
            if (probe.IsChar('}', true)) {
                context.AssignFrom(probe);
                bGroupEnd = true;
            }
        } else if (context.IsChar('}', true)) {
            bGroupEnd = true;
        } else {
            ThrowGroupFormat(context, pEntryStart, "\",\" or \"}\"");
        }
        bool bLast = false;
        if (bGroupEnd) {
            // The separator behind "}" is taken before the last name is reported, so it belongs to
            // that name's fragment.
            CCodeParserContext probe(context);
            ProceedWhitespacesAndComments(probe, false);
            if (probe.IsChar(';', true) || probe.IsChar(',', true)) {
                // The copy stands right behind the separator, so the byte before it tells ";" from
                // ",".
                bLast = probe.GetPosition()[-1] == ';';
                context.AssignFrom(probe);
            } else {
                // With neither separator the statement counts as finished, and the cursor stays
                // right behind "}".
                bLast = true;
            }
        }
        NotifyNamespaceAlias(context, pEntryStart, path, alias);
        if (bGroupEnd)
            return bLast;
        pEntryStart = context.GetPosition();
    }
}

void CParserPhp::ThrowGroupFormat(const CCodeParserContext& context, const char* pEntryStart,
                                  const char* pszExpected)
{
    QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                 "Invalid namespace format, expecting %s in group. [%s]", pszExpected,
                 context.GetFromMarkToCurrent(pEntryStart).c_str()));
}

// Returns the name under which the import is known. Without "as" this is the last part of the
// path. The cursor ends in front of the separator, which the caller consumes.
CParserPhp::Text CParserPhp::ProceedAliasTail(CCodeParserContext& context,
                                              const char* pEntryStart, const Text& path,
                                              bool bInGroup)
{
    ProceedWhitespacesAndComments(context, false);
    // "}" ends an entry only inside a group; elsewhere it leads to the exception below, as does
    // any other word than "as".
    if (!context.IsChar(',', false) && !context.IsChar(';', false) &&
        !(bInGroup && context.IsChar('}', false))) {
        const Text word = context.GetIdentifier(true);
        if (!IsAsWord(word)) {
            QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                         "Invalid namespace format, expecting AS keyword. [%s]",
                         context.GetFromMarkToCurrent(pEntryStart).c_str()));
        }
        ProceedWhitespacesAndComments(context, false);
        const Text alias = context.GetIdentifier(true);
        ProceedWhitespacesAndComments(context, false);
        return alias;
    }
    const int slash = path.FindLast("\\");
    // For "A\B\C" the last backslash is at index 3, so the alias is "C"; a path without one is its
    // own alias.
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

void CParserPhp::SkipImportKindWord(CCodeParserContext& context)
{
    // Read on a copy, so the cursor stays in front of the first word when that is a path and not a
    // kind word.
    CCodeParserContext probe(context);
    ProceedWhitespacesAndComments(probe, false);
    const Text word = probe.GetIdentifier(true);
    // "use function\Foo;" would be no kind word but a name; one blank at least follows it.
    if (IsImportKindWord(word) && probe.IsCurrentWhitespace())
        context.AssignFrom(probe);
}

// Call it after the separator has been consumed, because the fragment is cut up to the cursor.
// Parameter 1 is the full path, parameter 2 the alias.
void CParserPhp::NotifyNamespaceAlias(CCodeParserContext& context, const char* pEntryStart,
                                      const Text& path, const Text& alias)
{
    TmapParserParams params;
    params[1].SetNarrow(path);
    params[2].SetNarrow(alias);
    NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kNamespaceAlias,
                   context.GetFromMarkToCurrent(pEntryStart), &params);
}

void CParserPhp::ProceedTraits(CCodeParserContext& context, const char* pStart)
{
    // The whole statement is read on a copy while the real cursor stays behind "use", where the
    // list of names is cut from; the cursor follows at the end.
    CCodeParserContext probe(context);
    ProceedWhitespacesAndComments(probe, false);
    probe.GetIdentifier(true);
    ProceedWhitespacesAndComments(probe, false);
    while (probe.IsChar(',', true)) {
        ProceedWhitespacesAndComments(probe, false);
        probe.GetIdentifier(true);
        ProceedWhitespacesAndComments(probe, false);
    }
    TmapParserParams params;
    // The list is kept as one text: "use A, B;" gives "A, B".
    params[1].SetNarrow(TrimmedText(context.GetPosition(), probe.GetPosition(), context));
    if (probe.IsChar('{', true)) {
        // The rules stay unanalysed, part of the fragment's text.
        for (;;) {
            ProceedWhitespacesAndComments(probe, false);
            // The end of the text also ends the rules, without an exception.
            if (!probe.HasMore() || probe.IsChar('}', true))
                break;
            const char* pBefore = probe.GetPosition();
            // Stops in front of ";" or "}". The first is consumed on the next line, the second is
            // left for the test at the top of the loop.
            ProceedValuesUntil(probe, ";}", false);
            probe.IsChar(';', true);
            if (probe.GetPosition() == pBefore)
                probe.Move(1);
        }
    } else if (!probe.IsChar(';', true)) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage("Unknown"));
    }
    NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kTraits,
                   probe.GetFromMarkToCurrent(pStart), &params);
    context.AssignFrom(probe);
}

void CParserPhp::ProceedVariable(CCodeParserContext& context, const char* pStart)
{
    // Both callers have seen the "$" before they call, so this fails only if a new caller doesn't.
    if (!context.IsChar('$', true))
        QN_THROW(Quenta::exception()
                 << Quenta::MakeErrorMessage("Integrity error, can't parse variable"));
    TmapParserParams params;
    params[1].SetNarrow(context.GetIdentifier(true));
    // Reads through the ";" or ",". For "$a = 1;" the name is "a", the rest " = 1;", and its last
    // byte ";" becomes parameter 10. In "$a, $b;" the comma ends the first variable, and
    // ProceedCode reads the second as a statement of its own.
    const Text rest = GetValueText(context, ";,", ";,");
    params[10].SetNarrow(rest.IsEmpty() ? Text() : Text(rest.c_str() + rest.GetLength() - 1, 1));
    NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kVariable,
                   context.GetFromMarkToCurrent(pStart), &params);
}

// Accepts a type such as "?int" or "int|string" if a "$" follows it. On false the context hasn't
// moved, so the caller can read the statement in another way.
bool CParserPhp::ProceedTypedVariable(CCodeParserContext& context, const char* pStart)
{
    CCodeParserContext probe(context);
    probe.IsChar('?', true);
    if (probe.GetIdentifier(true).IsEmpty())
        return false;
    while (probe.IsChar('|', true))
        probe.GetIdentifier(true);
    probe.SkipWhitespacesAndMove(false);
    // Without a variable behind it the name isn't a type here, as with a constant in a class.
    if (!probe.IsChar('$', false))
        return false;
    context.AssignFrom(probe);
    // pStart still points to the type, so the fragment's text includes it while the name parameter
    // holds only the variable: "int $x = 1;" gives the name "x".
    ProceedVariable(context, pStart);
    return true;
}

} // namespace ProgramParser2
