#pragma once

#include <qnOrm/qql/expressionobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// An SQL fragment the program composes itself (qualified names, aggregates, fixed words); it
// reaches the SQL verbatim, so values from data never go here but into a Variable.
class Constant : public ExpressionObject
{
public:
    explicit Constant(const String::CSmartString<wchar_t>& text) : m_text(text) {}
    Constant* Duplicate() const override { return new Constant(*this); }
    const wchar_t* GetName() const override { return L"Constant"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return m_text; }

private:
    String::CSmartString<wchar_t> m_text;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
