// Records a scanner's fragment stream as readable rows for golden comparisons.
#pragma once

#include <qnLibraries/qnProgramParser2/parsers/base/parserFragment/iparsernotifier.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace ParserTest
{

// "\r", "\n", "\t" and a NUL shown as escapes, so a row stays on one line.
inline std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\0':
            out += "\\0";
            break;
        default:
            out += c;
        }
    }
    return out;
}

inline std::string NarrowOf(const String::CDualEncodingString& value)
{
    if (value.IsUnset())
        return std::string();
    const String::CSmartString<char>& narrow = value.GetNarrow();
    return std::string(narrow.c_str(), static_cast<std::size_t>(narrow.GetLength()));
}

// One row: mode letter (O, C, L), kind, value 1; value 2 after " / " when it differs; values 3
// and 4 in "<...>" when set and not both empty; then the params as {n=text,...}.
inline std::string Row(const ProgramParser2::stParserFragmentInfo& fragment)
{
    static const char kModes[] = "OCL";
    std::string row(1, fragment.nHierarchyAction >= 0 && fragment.nHierarchyAction <= 2
                           ? kModes[fragment.nHierarchyAction]
                           : '?');
    row += ' ';
    row += fragment.strKind.c_str();
    const std::string v1 = NarrowOf(fragment.strWholeText);
    const std::string v2 = NarrowOf(fragment.strContent);
    row += " '" + Escape(v1) + "'";
    if (v2 != v1)
        row += " / '" + Escape(v2) + "'";
    const std::string v3 = NarrowOf(fragment.strBeginText);
    const std::string v4 = NarrowOf(fragment.strEndText);
    if (!v3.empty() || !v4.empty())
        row += " <'" + Escape(v3) + "','" + Escape(v4) + "'>";
    if (fragment.pParams != nullptr && !fragment.pParams->empty()) {
        row += " {";
        bool first = true;
        for (const auto& entry : *fragment.pParams) {
            if (!first)
                row += ",";
            first = false;
            row += std::to_string(entry.first) + "=" + Escape(NarrowOf(entry.second));
        }
        row += "}";
    }
    return row;
}

class CFragmentRecorder : public ProgramParser2::IParserNotifier
{
public:
    void Notify(const ProgramParser2::stParserFragmentInfo& fragment) override
    {
        rows.push_back(Row(fragment));
        std::string slice = NarrowOf(fragment.strWholeText);
        text += slice;
    }

    std::vector<std::string> rows;
    // The value-1 slices in order: for the code scanners, the text they read.
    std::string text;
};

// Hostile input: every scan ends, by a result or a framework exception, within a time limit.
// With bMustAccept a scan that returns must also have accepted its text.
template <class TParser, class TContext>
void ExpectScansEndInTime(const std::vector<std::string>& inputs, bool bMustAccept)
{
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& input : inputs) {
        SCOPED_TRACE(Escape(input.substr(0, 40)));
        CFragmentRecorder recorder;
        TParser parser(&recorder);
        const String::CSmartString<char> text(input.data(), static_cast<int>(input.size()));
        TContext context(text);
        try {
            const bool bAccepted = parser.Parse(context);
            if (bMustAccept) {
                EXPECT_TRUE(bAccepted);
            }
        } catch (const Quenta::exception&) {
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

} // namespace ParserTest
