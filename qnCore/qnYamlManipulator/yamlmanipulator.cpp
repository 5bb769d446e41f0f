/*
 * Loads one YAML document from a file or string into a yaml-cpp node tree and gives out elements
 * over it. The source is first rewritten so that double-quoted scalars follow single-quote rules,
 * then parsed twice: once for its events, to check the scalars, and once to build the tree. A last
 * walk bounds the size and depth of the tree with aliases expanded. Bad content ends in
 * ThrowParseError(), while false stands for a file that does not open, a source without a document
 * or an object already used.
 */
#include <qnCore/qnYamlManipulator/yamlmanipulator.h>

#include <qnCore/qnYamlManipulator/yamlelement.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>


#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace Quenta {

// GetRootElement() gives out the address of root, so Reset() and the destructor end the use of
// elements handed out before.
struct CYamlManipulator::Private
{
    String::CSmartString<wchar_t> fileName;
    // Set by the first load that gets as far as reading a stream, and kept even when that load
    // fails; only Reset() clears it.
    bool bUsed = false;
    YAML::Node root;
};

namespace {

typedef boost::error_info<Quenta::tag_message_header, String::CSmartString<wchar_t>> HeaderInfo;
typedef boost::error_info<Quenta::tag_file_name, String::CSmartString<wchar_t>> FileNameInfo;

[[noreturn]] void ThrowParseError(const std::string& detail)
{
    Quenta::exception e(true);
    e << HeaderInfo(String::CSmartString<wchar_t>(L"Error parsing YAML document"));
    const String::CSmartString<wchar_t> text = String::ConvertToWide(detail.c_str(), -1, "UTF-8");
    e << Quenta::MakeErrorMessage(L"Error parsing YAML document. Error: %ts", text.c_str());
    QN_THROW(e);
}

// Counts nodes as the walk will meet them, every alias use expanded, up to the limit.
bool CountExpandedNodes(const YAML::Node& node, long& count, int depth)
{
    // The root counts as 1 at depth 0, and a count exactly at the limit still passes. An outer
    // list holding an anchored list of ten scalars and two aliases of it counts 1 + 3 * 11 = 34,
    // though the text holds only ten scalars. Stopping at the limit bounds the work that nested
    // aliases can cause.
    if (++count > CYamlManipulator::kMaxExpandedNodes || depth > CYamlManipulator::kMaxDepth)
        return false;
    if (node.IsSequence()) {
        for (YAML::const_iterator it = node.begin(); it != node.end(); ++it) {
            if (!CountExpandedNodes(*it, count, depth + 1))
                return false;
        }
    } else if (node.IsMap()) {
        for (YAML::const_iterator it = node.begin(); it != node.end(); ++it) {
            if (!CountExpandedNodes(it->first, count, depth + 1) ||
                !CountExpandedNodes(it->second, count, depth + 1))
                return false;
        }
    }
    return true;
}

std::string Where(const YAML::Mark& mark)
{
    return "line " + std::to_string(mark.line + 1) + ", column " + std::to_string(mark.column + 1);
}

// Checks every scalar of the source once (an alias's uses are not scalars): UTF-8 text that
// the XML layer can carry in one node, as the walk will read it.
class CNullHandler : public YAML::EventHandler
{
public:
    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
    void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                  const std::string& value) override
    {
        if (value.size() > static_cast<size_t>(CYamlManipulator::kMaxScalarBytes))
            ThrowParseError("the scalar at " + Where(mark) + " is longer than " +
                            std::to_string(CYamlManipulator::kMaxScalarBytes) + " bytes");
        try {
            // Converted only to see whether it throws; the result is dropped.
            String::ConvertToWide(value.c_str(), static_cast<int>(value.size()), "UTF-8");
        } catch (const std::exception&) {
            ThrowParseError("the scalar at " + Where(mark) + " is not UTF-8 text");
        }
    }
    void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {}
    void OnSequenceEnd() override {}
    void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {}
    void OnMapEnd() override {}
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsBreakOrEnd(const std::string& text, size_t i)
{
    // The end of the text counts as a break, which lets callers ask about i + 1 while standing on
    // the last character.
    return i >= text.size() || text[i] == '\n' || text[i] == '\r';
}

bool IsSpaceOrEnd(const std::string& text, size_t i)
{
    return IsBreakOrEnd(text, i) || IsBlank(text[i]);
}

size_t LineIndent(const std::string& text, size_t lineStart)
{
    // Tabs are not counted, since YAML indents with spaces only.
    size_t i = lineStart;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return i - lineStart;
}

} // namespace

// Makes one pass with a little state instead of a full parse. A quote opens a scalar only where
// bScalarStart says one may begin, so say "hi" stays as it is, while path: "C:\new" becomes path:
// 'C:\new'. Each branch has to move i forward or the loop would not end, and lineStart has to
// follow line breaks inside quotes too.
std::string CYamlManipulator::RewriteDoubleQuotedScalars(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 16);
    size_t i = 0;
    size_t lineStart = 0;
    bool bScalarStart = true;
    int flowDepth = 0;
    // Lines of a block scalar (| or >) are copied as they stand.
    bool bInBlock = false;
    size_t blockParentIndent = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (i == lineStart) {
            if (bInBlock) {
                const size_t indent = LineIndent(text, i);
                const bool bBlankLine = IsBreakOrEnd(text, i + indent);
                // After "  key: |" the parent indent is 2: blank lines and lines with three or
                // more spaces are copied, while a line with two ends the block and is read as
                // usual.
                if (bBlankLine || indent > blockParentIndent) {
                    while (i < text.size() && text[i] != '\n')
                        out += text[i++];
                    if (i < text.size())
                        out += text[i++];
                    lineStart = i;
                    continue;
                }
                bInBlock = false;
            }
            // Within brackets a plain scalar may run on over the line break, so there the flag
            // keeps its value.
            if (flowDepth == 0)
                bScalarStart = true;
        }
        if (c == '\n') {
            out += c;
            ++i;
            lineStart = i;
            continue;
        }
        if (IsBlank(c) || c == '\r') {
            out += c;
            ++i;
            continue;
        }
        // In a#b the sign belongs to the text. Testing for the line start first also keeps text[i
        // - 1] from being read at i = 0.
        if (c == '#' && (i == lineStart || IsBlank(text[i - 1]))) {
            while (i < text.size() && text[i] != '\n')
                out += text[i++];
            continue;
        }
        if (bScalarStart && c == '\'') {
            // Single-quoted: '' is an escaped apostrophe, the next lone ' ends it.
            out += text[i++];
            while (i < text.size()) {
                if (text[i] == '\'') {
                    if (i + 1 < text.size() && text[i + 1] == '\'') {
                        out += "''";
                        i += 2;
                        continue;
                    }
                    out += text[i++];
                    break;
                }
                // Keeps the indentation right for a | or > that follows later on the same line.
                if (text[i] == '\n')
                    lineStart = i + 1;
                out += text[i++];
            }
            bScalarStart = false;
            continue;
        }
        if (bScalarStart && c == '"') {
            // Read by single-quote rules: backslashes are plain, '' stands for one apostrophe.
            out += '\'';
            ++i;
            while (i < text.size() && text[i] != '"') {
                if (text[i] == '\'') {
                    out += "''";
                    // Steps over both of a doubled pair but over one lone apostrophe: "it's"
                    // becomes 'it''s', and "a''b" becomes 'a''b'.
                    i += (i + 1 < text.size() && text[i + 1] == '\'') ? 2 : 1;
                    continue;
                }
                if (text[i] == '\n')
                    lineStart = i + 1;
                out += text[i++];
            }
            if (i < text.size())
                ++i;
            out += '\'';
            bScalarStart = false;
            continue;
        }
        if (bScalarStart && (c == '|' || c == '>')) {
            // The rest of this line is the header, such as |- or a comment. The lines after it are
            // measured against the indentation of this one.
            bInBlock = true;
            blockParentIndent = LineIndent(text, lineStart);
            while (i < text.size() && text[i] != '\n')
                out += text[i++];
            continue;
        }
        if (bScalarStart && (c == '&' || c == '!')) {
            // Anchors and tags leave the scalar start open.
            while (!IsSpaceOrEnd(text, i) && !(flowDepth > 0 && (text[i] == ',' || text[i] == ']' || text[i] == '}')))
                out += text[i++];
            continue;
        }
        if (c == '[' || c == '{') {
            // In a[0] outside a flow collection the bracket is plain text and opens nothing.
            if (bScalarStart || flowDepth > 0) {
                ++flowDepth;
                bScalarStart = true;
            }
            out += text[i++];
            continue;
        }
        if (flowDepth > 0 && (c == ']' || c == '}')) {
            --flowDepth;
            bScalarStart = false;
            out += text[i++];
            continue;
        }
        if (flowDepth > 0 && c == ',') {
            bScalarStart = true;
            out += text[i++];
            continue;
        }
        if (c == ':' && (IsSpaceOrEnd(text, i + 1) || flowDepth > 0)) {
            bScalarStart = true;
            out += text[i++];
            continue;
        }
        // The flag stays set, so the quote in - "x" counts as an opening one; in -5 the dash is
        // plain text.
        if ((c == '-' || c == '?') && bScalarStart && IsSpaceOrEnd(text, i + 1)) {
            out += text[i++];
            continue;
        }
        // Inside a plain scalar: quotes are ordinary characters.
        bScalarStart = false;
        out += text[i++];
    }
    return out;
}

CYamlManipulator::CYamlManipulator() : m_d(new Private) {}

CYamlManipulator::~CYamlManipulator()
{
    delete m_d;
}

void CYamlManipulator::Reset()
{
    delete m_d;
    m_d = new Private;
}

String::CSmartString<wchar_t> CYamlManipulator::GetFileName() const
{
    return m_d->fileName;
}

bool CYamlManipulator::LoadFromFile(const wchar_t* path)
{
    if (m_d->bUsed)
        return false;
    m_d->fileName = String::CSmartString<wchar_t>(path);
    const std::string narrow = String::ConvertToStdString(String::CSmartString<wchar_t>(path));
    std::ifstream stream(narrow, std::ios::binary);
    // bUsed is still unset here, so another load may follow a file that did not open.
    if (!stream)
        return false;
    try {
        return LoadfromStream(stream);
    } catch (Quenta::exception& e) {
        e << FileNameInfo(String::CSmartString<wchar_t>(path));
        throw Quenta::exception(e);
    }
}

bool CYamlManipulator::LoadFromString(const String::CSmartString<char>& text, const wchar_t* name)
{
    if (m_d->bUsed)
        return false;
    m_d->fileName = String::CSmartString<wchar_t>(name);
    // The length is passed along, so a NUL in the text reaches the check in LoadfromStream()
    // instead of ending the string early.
    std::istringstream stream(std::string(text.c_str(), text.GetLength()));
    return LoadfromStream(stream);
}

bool CYamlManipulator::LoadFromString(const String::CSmartString<wchar_t>& text, const wchar_t* name)
{
    return LoadFromString(String::ConvertToNarrow(text, "UTF-8"), name);
}

bool CYamlManipulator::LoadfromStream(std::istream& stream)
{
    if (m_d->bUsed)
        return false;
    m_d->bUsed = true;
    const std::string source((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // YAML allows no NUL, and the parser's own words on one name some other character.
    const size_t nul = source.find('\0');
    if (nul != std::string::npos)
        ThrowParseError("the file holds a NUL byte at line " +
                        std::to_string(std::count(source.begin(), source.begin() + nul, '\n') + 1));
    const std::string text = RewriteDoubleQuotedScalars(source);
    try {
        {
            std::istringstream probe(text);
            YAML::Parser parser(probe);
            CNullHandler handler;
            // The scalars are checked on the events, before a tree is built. The answer is false
            // when the source holds no document, as with an empty text.
            if (!parser.HandleNextDocument(handler))
                return false;
        }
        m_d->root = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        ThrowParseError(e.what());
    }
    long count = 0;
    if (!CountExpandedNodes(m_d->root, count, 0)) {
        // Drops the tree before raising, so that GetRootElement() cannot give out one that is over
        // the limit.
        m_d->root = YAML::Node();
        ThrowParseError("the document expands to more nodes or deeper nesting than allowed");
    }
    return true;
}

boost::shared_ptr<CYamlElement> CYamlManipulator::GetRootElement()
{
    // Each call makes a new wrapper around the same node; before a load, or after a failed one,
    // that node is a YAML null.
    return boost::shared_ptr<CYamlElement>(new CYamlElement(&m_d->root, this));
}

bool CYamlManipulator::SaveToFile(const wchar_t* path)
{
    String::CSmartString<wchar_t> target(path);
    if (path == nullptr || target.IsNull())
        target = m_d->fileName;
    if (target.IsNullOrEmpty())
        return false;
    return CFileHelper::CreateEmptyFile(CFilePath(target.c_str()));
}

String::CSmartString<wchar_t> CYamlNode::GetText() const
{
    if (m_pNode == nullptr)
        return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    try {
        // A sequence or map has no string form, so as<std::string>() throws for it and the caller
        // gets a parse error.
        return String::ConvertToWide(m_pNode->as<std::string>().c_str(), -1, "UTF-8");
    } catch (const YAML::Exception& e) {
        ThrowParseError(e.what());
    }
}

} // namespace Quenta
