#pragma once

#include <qnOrm/qql/casttodatatype.h>
#include <qnOrm/qql/constants/qqlDataTypes/qqldatatypes.h>
#include <qnOrm/qql/expressionobject.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// Converts an expression to a QQL column type.
class Cast : public ExpressionObject,
             public Quenta::Containers::CSinglesContainer2<ExpressionObject, CastToDataType,
                                                           Quenta::Containers::DuplicateAllocator>
{
public:
    Cast(const ExpressionObject& expression, DataTypes::TenmColumnDataType type);
    // Fails with "Unknown QQL datatype [...]" for a word outside the QQL types.
    Cast(const ExpressionObject& expression, const wchar_t* dataTypeName);
    Cast* Duplicate() const override { return new Cast(*this); }
    const wchar_t* GetName() const override { return L"Cast"; }

    ExpressionObject& GetExpression() const { return Part<0>().Get(); }
    CastToDataType& GetDataType() const { return Part<1>().Get(); }

private:
    void SetDataType(const String::CSmartString<wchar_t>& word);
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
