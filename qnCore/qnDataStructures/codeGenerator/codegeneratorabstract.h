// The engine of the code generators: walks an XML description under the generator's grammar
// and collects the lines the element handlers write, indented by nesting depth.
#pragma once

#include <qnCore/qnDataStructures/codeGenerator/elementcontext.h>
#include <qnCore/qnDataStructures/codeGenerator/elementrule.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <list>

namespace Quenta {

class CXmlElement;

namespace CodeGenerator {

class CCodeGeneratorAbstract
{
public:
    typedef std::list<String::CSmartString<wchar_t>> LineList;

    CCodeGeneratorAbstract();

    // A text that does not parse throws "Error loading XML buffer".
    bool GenerateFromBuffer(String::CSmartString<wchar_t> text);
    // With bUseFirstChild the root's first child element is the description (a wrapper is
    // skipped). A file that does not parse throws "Error loading XML file [...] ".
    bool GenerateFromFile(String::CSmartString<wchar_t> fileName, bool bUseFirstChild = false);
    // Replaces the lines; an element that is not the grammar's root gives none.
    bool Generate(boost::shared_ptr<CXmlElement> element);

    String::CSmartString<wchar_t> GetResult(String::CSmartString<wchar_t> separator,
                                            bool bTrailingSeparator) const;
    // The lines joined by line feeds, written as UTF-8.
    bool SaveToFile(String::CSmartString<wchar_t> fileName, bool bTrailingLineBreak);

    const LineList& GetLines() const { return m_lines; }
    bool GetIndent() const { return m_bIndent; }
    void SetIndent(bool bIndent) { m_bIndent = bIndent; }

    virtual CElementRule* GetRootRule() = 0;

    // The handler of a line of text, bound by the concrete grammars: "type" "append" continues
    // the last line.
    static void HandleTextLine(stElementContext& context);

protected:
    // Not virtual: generators are local objects, never deleted through the base.
    ~CCodeGeneratorAbstract() = default;

private:
    void ProcessElement(stElementContext& context);
    String::CSmartString<wchar_t> MakeIndent(int depth) const;

    bool m_bIndent;
    LineList m_lines;
};

} // namespace CodeGenerator
} // namespace Quenta
