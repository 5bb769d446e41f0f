#pragma once

#include <qnOrm/qql/expressionobject.h>

#include <qnCore/qnDataStructures/metadata/ivariablableobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The place of a bound value; the value travels beside the tree and fills the n-th mark "[[?]]".
class Variable : public ExpressionObject, public Quenta::Metadata::IVariablableObject
{
public:
    explicit Variable(const String::CSmartString<wchar_t>& text =
                          String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr)))
        : m_text(text)
    {
    }
    Variable* Duplicate() const override { return new Variable(*this); }
    const wchar_t* GetName() const override { return L"Variable"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return m_text; }
    void SetText(const String::CSmartString<wchar_t>& text) { m_text = text; }

private:
    String::CSmartString<wchar_t> m_text;
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
