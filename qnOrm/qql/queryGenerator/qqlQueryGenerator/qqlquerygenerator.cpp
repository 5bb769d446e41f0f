#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlquerygenerator.h>

#include <qnOrm/dbConnection/connection/idatabaseadapter.h>
#include <qnOrm/qql/commandobject.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/iqqlquerygeneratorcache.h>
#include <qnOrm/qql/queryGenerator/qqlstylesheets.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnDataStructures/codeGenerator/codegeneratorstructured.h>
#include <qnCore/qnDataStructures/metadata/hierarchyvisitorqqlasxml.h>
#include <qnCore/qnFileSystem/file/abstractfile.h>
#include <qnCore/qnTime/time.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Quenta {
namespace Orm {
namespace Qql {

namespace {

typedef String::CSmartString<wchar_t> WString;

const wchar_t kMark[] = L"[[?]]";
constexpr int kMarkLength = 5;

// Whoever links the generator gets the stylesheet resources with it.
const bool kStylesheetsRegistered = (QqlStylesheets::Register(), true);

WString NullText() { return WString(static_cast<const wchar_t*>(nullptr)); }

Quenta::exception MakeFailure(const wchar_t* title, const WString& message)
{
    return Quenta::exception(true) << Quenta::errinfo_message_header(WString(title))
                                   << Quenta::errinfo_message(message);
}

// The shortest decimal text that reads back as the same double.
WString DoubleText(double value)
{
    if (value == DBL_MAX || !std::isfinite(value))
        return NullText();
    char buffer[32];
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof(buffer), "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    return String::ConvertToWide(buffer);
}

// The value's text and whether it is data to be quoted (strings and times).
struct ValueText
{
    WString text;
    bool bQuoted;
};

ValueText TextOf(const Quenta::CVariantValue& value)
{
    switch (value.which()) {
    case 1:
        return {WString(boost::get<bool>(value) ? L"1" : L"0"), false};
    case 2:
        return {String::ConvertNullableIntToString(boost::get<int>(value)), false};
    case 3:
        return {String::ConvertNullableLongToString(boost::get<long>(value)), false};
    case 4:
        return {DoubleText(boost::get<double>(value)), false};
    case 5:
        return {boost::get<WString>(value), true};
    case 6: {
        const Quenta::CTime& time = boost::get<Quenta::CTime>(value);
        if (!time.IsValid())
            return {NullText(), false};
        return {time.Format(GetDateTimeFormat().c_str()), true};
    }
    default:
        return {NullText(), false};
    }
}

bool ReadDigits(const wchar_t*& p)
{
    const wchar_t* start = p;
    while (*p >= L'0' && *p <= L'9')
        ++p;
    return p != start;
}

bool ReadInteger(const wchar_t*& p)
{
    if (*p == L'-')
        ++p;
    return ReadDigits(p);
}

// A decimal number, or integers separated by commas: the only texts that may go in unquoted.
bool IsNumberOrIntegerList(const wchar_t* text)
{
    const wchar_t* p = text;
    if (!ReadInteger(p))
        return false;
    if (*p == L'.' || *p == L'e' || *p == L'E') {
        if (*p == L'.' && (++p, !ReadDigits(p)))
            return false;
        if (*p == L'e' || *p == L'E') {
            ++p;
            if (*p == L'+' || *p == L'-')
                ++p;
            if (!ReadDigits(p))
                return false;
        }
        return *p == 0;
    }
    while (*p == L',') {
        ++p;
        while (*p == L' ')
            ++p;
        if (!ReadInteger(p))
            return false;
    }
    return *p == 0;
}

// Releases an iterator however the replacement ends.
struct IteratorRelease
{
    void operator()(Quenta::Containers::IIterator<stVariable>* pIterator) const
    {
        if (pIterator != nullptr)
            pIterator->Release();
    }
};

} // namespace

CQqlQueryGenerator::CQqlQueryGenerator(const Quenta::Database::Adapters::IDatabaseAdapter& adapter,
                                       boost::shared_ptr<Quenta::CAbstractFile> stylesheet,
                                       IQqlQueryGeneratorCache& cache)
    : IQqlQueryGenerator(adapter, cache), m_pStylesheet(stylesheet)
{
    (void)kStylesheetsRegistered;
    if (!m_pStylesheet || !m_pStylesheet->IsOpen()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid QQL template parameter. Quenta::CAbstractFile need to be valid opened file. [%ts]",
                     StylesheetName().c_str()));
    }
    bool bLoaded = false;
    try {
        m_pStylesheet->Seek(0, Quenta::CAbstractFile::SEEK_FROM_BEGIN);
        bLoaded = m_xslt.LoadFromFile(*m_pStylesheet, StylesheetName().c_str());
    } catch (Quenta::exception& e) {
        e << Quenta::errinfo_message_header(WString(L"CQqlQueryGenerator failed"))
          << Quenta::MakeErrorMessage(L"Load Xslt file [%ts] failed", StylesheetName().c_str());
        throw;
    }
    // A stylesheet that does not parse is reported now, not at the first query.
    if (!bLoaded) {
        QN_THROW(MakeFailure(L"CQqlQueryGenerator failed",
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
    if (!cached.IsNull())
        return cached;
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
          << Quenta::MakeErrorMessage(L"Transforming QQL-XML by [%ts] template failed", StylesheetName().c_str());
        throw;
    }
    if (!result) {
        QN_THROW(MakeFailure(L"CQqlQueryGenerator failed",
                             String::FormatString(L"Transforming QQL-XML by [%ts] template failed",
                                                  StylesheetName().c_str())));
    }
    Quenta::CCodeGeneratorStructured generator;
    generator.SetIndent(!m_bIndentOff);
    generator.Generate(result->GetRootElement());
    return generator.GetResult(WString(m_bOneLine ? L"#" : L"\n"), true);
}

WString CQqlQueryGenerator::FormatVariableValue(const stVariable& variable) const
{
    const ValueText value = TextOf(variable.value);
    // A missing value is NULL whatever the flags: never the quoted text "(NULL)".
    if (value.text.IsNull())
        return WString(L"(NULL)");
    if ((variable.nFlags & stVariable::kFlagRawText) != 0) {
        if (value.bQuoted && !IsNumberOrIntegerList(value.text.c_str())) {
            QN_THROW(MakeFailure(L"ReplaceVariableMarksByValues failed",
                                 WString(L"A variable to go into the SQL unchanged is neither a number nor a "
                                         L"list of integers")));
        }
        return value.text;
    }
    if ((variable.nFlags & stVariable::kFlagAlwaysEscaped) != 0 || value.bQuoted)
        return m_adapter.EscapeString(value.text);
    return value.text;
}

WString CQqlQueryGenerator::ReplaceVariableMarksByValues(
    WString sql, const Quenta::Containers::IIterable<stVariable>& variables, bool bSkipEmptyValues,
    bool bAllowCountMismatch) const
{
    std::unique_ptr<Quenta::Containers::IIterator<stVariable>, IteratorRelease> iterator(
        variables.CreateIterator());
    auto nextVariable = [&]() -> const stVariable* {
        while (!iterator->IsEnd()) {
            const stVariable* pVariable = iterator->Next();
            if (!bSkipEmptyValues || pVariable->value.which() != 0)
                return pVariable;
        }
        return nullptr;
    };

    WString result(L"");
    int position = 0;
    const int length = sql.GetLength();
    for (int mark = position < length ? sql.Find(kMark, position) : -1; mark >= 0;
         mark = position < length ? sql.Find(kMark, position) : -1) {
        result.Append(sql.c_str() + position, mark - position);
        const stVariable* pVariable = nextVariable();
        if (pVariable != nullptr) {
            result.Append(FormatVariableValue(*pVariable));
        } else if (bAllowCountMismatch) {
            result.Append(kMark);
        } else {
            QN_THROW(MakeFailure(L"ReplaceVariableMarksByValues failed",
                                 WString(L"Incorrect number of ? marks and list of variables (too many ? marks)!")));
        }
        position = mark + kMarkLength;
    }
    if (bSkipEmptyValues) {
        while (!iterator->IsEnd()) {
            if (iterator->Next()->value.which() != 0) {
                iterator->Skip(-1);
                break;
            }
        }
    }
    if (!bAllowCountMismatch && !iterator->IsEnd()) {
        QN_THROW(MakeFailure(L"CQueryGeneratorInternal failed",
                             WString(L"Incorrect number of ? marks and list of variables (too many variables)!")));
    }
    if (position < length)
        result.Append(sql.c_str() + position, length - position);
    return result;
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
