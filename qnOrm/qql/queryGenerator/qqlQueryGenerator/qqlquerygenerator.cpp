/*
 * Turns a command object into SQL text in stages: a visitor prints the command tree as QQL-XML,
 * the XSLT loaded by the constructor transforms that document, and the structured code generator
 * joins the result into lines. Generate puts the cache in front of these stages, so they run only
 * when the command's key is not found. Marks in the finished text are filled in a separate step,
 * which hands the text, the variables and the adapter to QqlVariableMarks. Failures of loading and
 * transforming leave as Quenta::exception with the stylesheet's name in the message.
 */
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlquerygenerator.h>

#include <qnOrm/dbConnection/connection/idatabaseadapter.h>
#include <qnOrm/qql/commandobject.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/iqqlquerygeneratorcache.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlvariablemarks.h>
#include <qnOrm/qql/queryGenerator/qqlstylesheets.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnDataStructures/codeGenerator/codegeneratorstructured.h>
#include <qnCore/qnDataStructures/metadata/hierarchyvisitorqqlasxml.h>
#include <qnCore/qnFileSystem/file/abstractfile.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace Quenta {
namespace Orm {
namespace Qql {

namespace {

typedef String::CSmartString<wchar_t> WString;

// Whoever links the generator gets the stylesheet resources with it.
const bool kStylesheetsRegistered = (QqlStylesheets::Register(), true);

WString NullText() { return WString(static_cast<const wchar_t*>(nullptr)); }

Quenta::exception MakeFailure(const wchar_t* title, const WString& message)
{
    return Quenta::exception(true)
           << Quenta::errinfo_message_header(WString(title)) << Quenta::errinfo_message(message);
}

} // namespace

CQqlQueryGenerator::CQqlQueryGenerator(const Quenta::Database::Adapters::IDatabaseAdapter& adapter,
                                       boost::shared_ptr<Quenta::CAbstractFile> stylesheet,
                                       IQqlQueryGeneratorCache& cache)
    : IQqlQueryGenerator(adapter, cache), m_pStylesheet(stylesheet)
{
    (void)kStylesheetsRegistered;
    // Must come before the Seek below, which uses the pointer. StylesheetName checks for a null
    // pointer itself, so the message can be built in that case too.
    if (!m_pStylesheet || !m_pStylesheet->IsOpen()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid QQL template parameter. Quenta::CAbstractFile need to be valid "
                     L"opened file. [%ts]",
                     StylesheetName().c_str()));
    }
    bool bLoaded = false;
    try {
        // The file arrives already open and may have been read before, so loading starts from the
        // beginning whatever its current position is.
        m_pStylesheet->Seek(0, Quenta::CAbstractFile::SEEK_FROM_BEGIN);
        bLoaded = m_xslt.LoadFromFile(*m_pStylesheet, StylesheetName().c_str());
    } catch (Quenta::exception& e) {
        e << Quenta::errinfo_message_header(WString(L"CQqlQueryGenerator failed"))
          << Quenta::MakeErrorMessage(L"Load Xslt file [%ts] failed", StylesheetName().c_str());
        // A bare throw passes on the same exception object, with its type and the details it
        // already had, plus the header and message added above.
        throw;
    }
    // A stylesheet that does not parse is reported now, not at the first query.
    if (!bLoaded) {
        QN_THROW(MakeFailure(
            L"CQqlQueryGenerator failed",
            String::FormatString(L"Load Xslt file [%ts] failed", StylesheetName().c_str())));
    }
}

CQqlQueryGenerator::~CQqlQueryGenerator() = default;

WString CQqlQueryGenerator::StylesheetName() const
{
    if (!m_pStylesheet)
        return NullText();
    return WString(m_pStylesheet->GetFileName().c_str());
}

WString CQqlQueryGenerator::Generate(const CommandObject& command)
{
    const WString key = m_cache.MakeKey(command);
    const WString cached = m_cache.Lookup(key);
    // Null means "not in the cache"; an empty but non-null text would count as a hit.
    if (!cached.IsNull())
        return cached;
    // If this throws, Store is not reached, so a failed command leaves no entry and is tried again
    // at the next call.
    const WString sql = GenerateUncached(command);
    m_cache.Store(key, sql);
    return sql;
}

WString CQqlQueryGenerator::GenerateUncached(const CommandObject& command)
{
    Quenta::Metadata::HierarchyVisitorQqlAsXml visitor;
    visitor.SetWithValues(m_bValuesInline);
    visitor.TraverseTree(&command);

    boost::shared_ptr<Quenta::CXmlManipulator> result;
    try {
        result = m_xslt.Transform(visitor.GetDocument());
    } catch (Quenta::exception& e) {
        e << Quenta::errinfo_message_header(WString(L"CQqlQueryGenerator failed"))
          << Quenta::MakeErrorMessage(L"Transforming QQL-XML by [%ts] template failed",
                                      StylesheetName().c_str());
        throw;
    }
    // A transformation can also fail by returning no document; without this check GetRootElement
    // would be called through a null pointer.
    if (!result) {
        QN_THROW(MakeFailure(L"CQqlQueryGenerator failed",
                             String::FormatString(L"Transforming QQL-XML by [%ts] template failed",
                                                  StylesheetName().c_str())));
    }
    Quenta::CCodeGeneratorStructured generator;
    // SetOneLine has already set m_bIndentOff, so one-line output is not indented unless
    // SetIndentOff(false) is called after it.
    generator.SetIndent(!m_bIndentOff);
    generator.Generate(result->GetRootElement());
    return generator.GetResult(WString(m_bOneLine ? L"#" : L"\n"), true);
}

WString CQqlQueryGenerator::FormatVariableValue(const stVariable& variable) const
{
    return QqlVariableMarks::FormatValue(variable, m_adapter);
}

// Works on the text passed in and does not touch the cache, so one cached statement can be filled
// repeatedly with different values.
WString CQqlQueryGenerator::ReplaceVariableMarksByValues(
    WString sql, const Quenta::Containers::IIterable<stVariable>& variables, bool bSkipEmptyValues,
    bool bAllowCountMismatch) const
{
    return QqlVariableMarks::Replace(sql, variables, m_adapter, bSkipEmptyValues,
                                     bAllowCountMismatch);
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
