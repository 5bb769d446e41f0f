#pragma once

#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/iqqlquerygenerator.h>

#include <qnCore/qnXmlManipulator/xsltmanipulator.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {
class CAbstractFile;

namespace Orm {
namespace Qql {

// Prints a command as QQL-XML, transforms it with the dialect stylesheet and joins the lines; the
// SQL is cached under the command's text form, so commands of one shape share one transformation.
class CQqlQueryGenerator : public IQqlQueryGenerator
{
public:
    // The stylesheet file must be open; a stylesheet that does not load fails here.
    CQqlQueryGenerator(const Quenta::Database::Adapters::IDatabaseAdapter& adapter,
                       boost::shared_ptr<Quenta::CAbstractFile> stylesheet,
                       IQqlQueryGeneratorCache& cache);
    ~CQqlQueryGenerator();

    String::CSmartString<wchar_t> Generate(const CommandObject& command) override;
    String::CSmartString<wchar_t>
    ReplaceVariableMarksByValues(String::CSmartString<wchar_t> sql,
                                 const Quenta::Containers::IIterable<stVariable>& variables,
                                 bool bSkipEmptyValues, bool bAllowCountMismatch) const override;

    // The SQL text of one value: strings and times escaped, raw text only for numbers.
    String::CSmartString<wchar_t> FormatVariableValue(const stVariable& variable) const;

    void SetIndentOff(bool bIndentOff) { m_bIndentOff = bIndentOff; }
    // Joins the lines with "#" and always turns indentation off.
    void SetOneLine(bool bOneLine)
    {
        m_bOneLine = bOneLine;
        m_bIndentOff = true;
    }
    void SetValuesInline(bool bValuesInline) { m_bValuesInline = bValuesInline; }

private:
    String::CSmartString<wchar_t> GenerateUncached(const CommandObject& command);
    String::CSmartString<wchar_t> StylesheetName() const;

    boost::shared_ptr<Quenta::CAbstractFile> m_pStylesheet;
    Quenta::CXsltManipulator m_xslt;
    bool m_bIndentOff = false;
    bool m_bOneLine = false;
    bool m_bValuesInline = false;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
