/*
 * Splits Java source into fragments and reports them to the notifier in source order. Parse walks
 * the top level and sends declarations through ProceedTypeDeclaration to ProceedClass, which
 * reports an opening fragment, runs ProceedClassBody and reports the closing one, so that members
 * fall in between. Statements are read by ProceedJavaCode, which the ProceedBlockBody override
 * starts. The methods share one cursor: they mark a start, let a reader advance the cursor, and
 * cut the fragment from the mark. Loops that might meet a byte no rule takes compare positions and
 * step over it.
 */
#include <qnLibraries/qnProgramParser2/parsers/java/parserjava.h>

#include <qnLibraries/qnProgramParser2/parsers/annotationsDocBlock/parserannotationsjava.h>
#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/parserfragmentnames.h>
#include <qnLibraries/qnProgramParser2/parsers/context/annotationsjavaparsercontext.h>

#include <qnCore/qnCommon/exception.h>

#include <string>

namespace ProgramParser2
{

namespace Names = ParserFragmentNames;

namespace
{

// The closing null is what stops the scan in IsOneOfStrings.
const char* const kModifiers[] = {"protected",  "public",    "final",  "private",
                                  "static",     "abstract",  "native", "synchronized",
                                  "threadsafe", "transient", nullptr};
const char* const kControlKeywords[] = {"try",  "catch", "finally", "while",        "if",   "for",
                                        "else", "do",    "switch",  "synchronized", nullptr};
const char* const kCommandKeywords[] = {"throw", "return", "break", "continue", nullptr};

} // namespace

bool CParserJava::ProceedFileHeader(CParserContext&)
{
    return true;
}

// The run is read on an annotation context of its own that starts at the same cursor. The new
// position is handed back only on success, so after a false result the caller's cursor is where it
// was.
bool CParserJava::ProceedDocBlockAnnotations(CCodeParserContext& context, bool bNotify)
{
    CParserAnnotationsJava parser(m_pNotifier, bNotify ? CParserAnnotationsJava::FlagNotify : 0);
    CAnnotationsJavaParserContext run(static_cast<const CParserContext&>(context));
    if (!parser.ProceedFileHeader(run) || !parser.ProceedAnnotationGroup(run))
        return false;
    context.MoveTo(run.GetPosition());
    return true;
}

bool CParserJava::Parse(CCodeParserContext& context)
{
    ProceedWhitespacesAndComments(context, true);
    while (context.HasMore()) {
        // Remembered to detect a round in which nothing was taken; without the check below such a
        // byte would keep the loop running forever.
        const char* pBefore = context.GetPosition();
        if (!ProceedComment(context, true)) {
            // The word is only looked at here, so ProceedTypeDeclaration still starts on its first
            // byte.
            const Text word = context.GetIdentifier(false);
            if (word == "package" || word == "import") {
                const char* pStart = context.GetPosition();
                context.Move(word.GetLength());
                // Called for its move through the ";"; the fragment's text is cut from pStart and
                // so includes the keyword.
                GetValueText(context, ";", ";");
                NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kCommand,
                               context.GetFromMarkToCurrent(pStart), nullptr);
            } else {
                ProceedTypeDeclaration(context);
            }
        }
        // A byte no rule takes ("}" at the top level) is kept as an unknown statement.
        if (context.GetPosition() == pBefore) {
            context.Move(1);
            NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kUnknown,
                           context.GetFromMarkToCurrent(pBefore), nullptr);
        }
        ProceedWhitespacesAndComments(context, true);
    }
    return true;
}

void CParserJava::ProceedTypeDeclaration(CCodeParserContext& context)
{
    // The blanks after an annotation run come before the modifiers.
    if (ProceedDocBlockAnnotations(context, true))
        ProceedWhitespacesAndComments(context, true);
    ProceedModifiers(context);
    ProceedWhitespacesAndComments(context, true);
    // Marked after the modifiers, which are reported as fragments of their own, so the
    // declaration's text doesn't repeat them.
    const char* pStart = context.GetPosition();
    // With "@" as an extra character, "@interface" is read as one word.
    const Text word = context.GetIdentifier(true, "@");
    if (word == "class" || word == "@interface") {
        ProceedClass(context, pStart, word);
        return;
    }
    GetValueText(context, ";", ";");
    // If nothing was taken, nothing is reported, and Parse keeps the byte as an unknown statement.
    if (context.GetPosition() != pStart)
        NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kUnknown,
                       context.GetFromMarkToCurrent(pStart), nullptr);
}

// Reports a run such as "public static final" as three fragments and returns whether there was at
// least one. On a miss the cursor stays on the first byte that is no modifier.
bool CParserJava::ProceedModifiers(CCodeParserContext& context)
{
    bool bFound = false;
    for (;;) {
        const char* pStart = context.GetPosition();
        if (!context.IsOneOfStrings(kModifiers, true))
            return bFound;
        bFound = true;
        NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kMemberModifier,
                       context.GetFromMarkToCurrent(pStart), nullptr);
        ProceedWhitespacesAndComments(context, true);
    }
}

// pStart is the start of the keyword, which has already been read. The name with its generics goes
// to parameter 1 and the keyword to parameter 3.
void CParserJava::ProceedClass(CCodeParserContext& context, const char* pStart, const Text& keyword)
{
    TmapParserParams params;
    ProceedWhitespacesAndComments(context, false);
    params[1].SetNarrow(GetIdentifierWithGenerics(context));
    params[3].SetNarrow(keyword);
    ProceedInheritanceLists(context, params);
    const Text leadText = context.GetFromMarkToCurrent(pStart);
    // The lead text ends here; the blanks before the brace and the brace itself form the header.
    // Both parts joined give the exact source from the keyword through "{".
    const char* pMark = context.GetPosition();
    ProceedWhitespacesAndComments(context, false);
    // Checked before the opening fragment is sent, so a declaration without a body brace throws
    // without leaving an open level.
    if (!context.IsChar('{', true)) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     "Invalid char [%c] in class definition at %ts", context.GetCurrent(),
                     context.GetLocationText().c_str()));
    }
    // A nested class comes back to this method through ProceedClassBody, so the guard has to live
    // until the class is finished.
    CDepthGuard guard(*this, context);
    const Text header = context.GetFromMarkToCurrent(pMark);
    NotifyFragment(stParserFragmentInfo::HierarchyOpen, Names::kClass, leadText + header, leadText,
                   header, Text(), &params);
    ProceedClassBody(context);
    // The body loop stops in front of "}" or at the end of the text; the second case throws here,
    // when the opening fragment has already been sent.
    if (!context.IsChar('}', true)) {
        QN_THROW(Quenta::exception() << Quenta::MakeErrorMessage(
                     "Invalid class content at %ts", context.GetLocationText().c_str()));
    }
    NotifyFragment(stParserFragmentInfo::HierarchyClose, Names::kClass, Text("}"), Text(), Text(),
                   Text("}"), nullptr);
}

// Tells members apart by what follows the first word: "{" is an initializer block, "(" a
// constructor named by that word, and otherwise the word starts a type and the member's name comes
// next. Stops in front of the closing brace, which ProceedClass takes.
void CParserJava::ProceedClassBody(CCodeParserContext& context)
{
    ProceedWhitespacesAndComments(context, true);
    while (context.HasMore() && !context.IsChar('}', false)) {
        const char* pBefore = context.GetPosition();
        if (context.IsChar('@', false) && ProceedDocBlockAnnotations(context, true))
            ProceedWhitespacesAndComments(context, true);
        ProceedModifiers(context);
        ProceedWhitespacesAndComments(context, true);
        const char* pStart = context.GetPosition();
        const Text word = context.GetIdentifier(true);
        if (word == "class") {
            ProceedClass(context, pStart, word);
        } else {
            ProceedWhitespacesAndComments(context, false);
            TmapParserParams params;
            Text name;
            bool bField = false;
            // An initializer block takes the function path with a null string as its name and an
            // empty parameter list.
            if (context.IsChar('{', false)) {
                name = Text(String::CNullString<char>::Instance());
                params[8].SetNarrow(Text());
            } else {
                if (context.IsChar('(', false)) {
                    name = word;
                } else {
                    // For "int count;" the word is "int", the name "count", and the stop at ";"
                    // makes it a field. For "int size()" the stop at "(" makes it a method.
                    name = GetValueText(context, "(;", nullptr);
                    bField = !context.IsChar('(', false);
                }
                if (bField) {
                    const char* pEnd = context.GetPosition();
                    // Takes the ";" so that it can be stored as parameter 10; at the end of the
                    // text the move does nothing and the parameter has length 0.
                    context.Move(1);
                    params[1].SetNarrow(name);
                    params[10].SetNarrow(context.GetFromMarkToMark(pEnd, context.GetPosition()));
                    NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kVariable,
                                   context.GetFromMarkToCurrent(pStart), &params);
                } else {
                    params[8].SetNarrow(GetSingleValueText(context));
                    // What stands between the parameter list and the body or ";", such as a throws
                    // clause, goes to parameter 13.
                    params[13].SetNarrow(GetValueText(context, ";{", nullptr));
                }
            }
            if (!bField) {
                params[1].SetNarrow(name);
                ProceedBlockCommand(context, Names::kFunction, Names::kFunctionInterface,
                                    context.GetFromMarkToCurrent(pStart), params);
            }
        }
        if (context.GetPosition() == pBefore) {
            context.Move(1);
            NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kUnknown,
                           context.GetFromMarkToCurrent(pBefore), nullptr);
        }
        ProceedWhitespacesAndComments(context, true);
    }
}

void CParserJava::ProceedInheritedTypeName(CCodeParserContext& context)
{
    // Annotations on types are skipped.
    ProceedDocBlockAnnotations(context, false);
    ProceedWhitespacesAndComments(context, false);
    // The name itself is dropped; what the method delivers is the moved cursor.
    GetIdentifierWithGenerics(context);
}

bool CParserJava::ProceedBlockBody(CCodeParserContext& context, const char* pszEndMark, const char*)
{
    // With an end mark statements are read until it is found; without one a single statement is
    // read and the result is false.
    return ProceedJavaCode(context, pszEndMark, pszEndMark != nullptr);
}

bool CParserJava::ProceedJavaCode(CCodeParserContext& context, const char* pszEndMark, bool bLoop)
{
    // The end mark also stops a statement that lacks its ";". It isn't consumed there, so the test
    // at the top of the next round still finds it.
    std::string terminators(";");
    if (pszEndMark != nullptr)
        terminators += pszEndMark;
    for (;;) {
        ProceedWhitespacesAndComments(context, true);
        if (!context.HasMore())
            return false;
        if (pszEndMark != nullptr && context.IsString(pszEndMark, true))
            return true;
        const char* pStart = context.GetPosition();
        if (context.IsChar(';', true)) {
            NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kEmptyStatement, Text(";"),
                           nullptr);
        } else if (context.IsChar('{', false)) {
            ProceedBlockCommand(context, Names::kBlockCommand, Names::kBlockCommandNoContent,
                                Text(), TmapParserParams());
        } else {
            const Text word = context.GetIdentifier(true);
            // Keywords are tested before the label rule. The word is empty when the statement
            // starts with a byte that is no name, and then only the last branch applies.
            if (!word.IsEmpty() && IsOneOfWords(word, kControlKeywords)) {
                ProceedControlBlock(context, pStart, word);
            } else if (!word.IsEmpty() && IsOneOfWords(word, kCommandKeywords)) {
                GetValueText(context, ";", ";");
                NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kCommand,
                               context.GetFromMarkToCurrent(pStart), nullptr);
            } else if (!word.IsEmpty() && context.PeekNextCharOnLine() == ':') {
                context.MoveAfterChar(':');
                NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kAnchor,
                               context.GetFromMarkToCurrent(pStart), nullptr);
            } else {
                // A statement led by another byte ("++i;", "(cast) x;") is kept whole too.
                GetValueText(context, terminators.c_str(), ";");
                // Reached without progress only if neither the word nor the value took a byte; one
                // is taken so the loop goes on.
                if (context.GetPosition() == pStart)
                    context.Move(1);
                NotifyFragment(stParserFragmentInfo::HierarchyLeaf, Names::kUnknown,
                               context.GetFromMarkToCurrent(pStart), nullptr);
            }
        }
        if (pszEndMark == nullptr && !bLoop)
            return false;
    }
}

} // namespace ProgramParser2
