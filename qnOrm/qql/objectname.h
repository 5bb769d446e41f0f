#pragma once

#include <qnOrm/qql/expressionobject.h>
#include <qnOrm/qql/objectnamefirstpart.h>
#include <qnOrm/qql/objectnamesecondpart.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/staticallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// A qualified name "first.second" (table or alias, column); both parts always exist.
class ObjectName
    : public ExpressionObject,
      public Quenta::Containers::CSinglesContainer2<ObjectNameFirstPart, ObjectNameSecondPart,
                                                    Quenta::Containers::StaticAllocator>
{
public:
    // An empty second text takes the part after the last "." of the first text.
    ObjectName(const String::CSmartString<wchar_t>& first,
               const String::CSmartString<wchar_t>& second);
    ObjectName* Duplicate() const override { return new ObjectName(*this); }
    const wchar_t* GetName() const override { return L"ObjectName"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    ObjectNameFirstPart& GetFirstPart() const { return Part<0>().Get(); }
    ObjectNameSecondPart& GetSecondPart() const { return Part<1>().Get(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
