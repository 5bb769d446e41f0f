// One parsed YAML document (the first of a file, stream or string).
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <iosfwd>

namespace Quenta {

class CYamlElement;

class CYamlManipulator
{
public:
    // Expanded nodes (aliases counted at every use) a document may have.
    static const int kMaxExpandedNodes = 1000000;
    static const int kMaxDepth = 256;
    // The longest scalar (key or value) in bytes: the longest text that the XML layer reads back
    // in one node (8 MiB, kMaximumTextLength of its reads), so a document refused there is
    // refused here, naming its own file and line.
    static const int kMaxScalarBytes = 8 * 1024 * 1024;

    CYamlManipulator();
    ~CYamlManipulator();

    CYamlManipulator(const CYamlManipulator&) = delete;
    CYamlManipulator& operator=(const CYamlManipulator&) = delete;

    // Each load answers false at once once a document was read; Reset makes room again. Every
    // scalar must be UTF-8 text of at most kMaxScalarBytes; a load fails on the first that is
    // not (from a file: naming it).
    bool LoadFromFile(const wchar_t* path);
    bool LoadfromStream(std::istream& stream);
    bool LoadFromString(const String::CSmartString<char>& text, const wchar_t* name = nullptr);
    bool LoadFromString(const String::CSmartString<wchar_t>& text, const wchar_t* name = nullptr);
    void Reset();

    boost::shared_ptr<CYamlElement> GetRootElement();
    // Creates the folders and an empty file: the parsed tree is not written back.
    bool SaveToFile(const wchar_t* path);

    String::CSmartString<wchar_t> GetFileName() const;

    // The text with double-quoted scalars turned into single-quoted ones, so backslashes
    // stay ordinary characters.
    static std::string RewriteDoubleQuotedScalars(const std::string& text);

private:
    struct Private;
    Private* m_d;
};

} // namespace Quenta
