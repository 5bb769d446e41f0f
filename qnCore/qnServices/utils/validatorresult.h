// What a validation found: ordered messages and an overall state that never falls.
#pragma once

#include <qnCore/qnServices/utils/validatormessage.h>
#include <qnCore/qnDataStructures/smartObject/ismartobject.h>
#include <qnCore/qnDataStructures/smartObject/memoryManagers/base/memorymanagerbaseimpl.h>
#include <qnCore/qnDataStructures/smartObject/singlecontainer.h>

#include <cstdarg>
#include <cstdint>
#include <vector>

namespace Quenta {
namespace Services {

class CValidatorResult;

// The result holder: returned by value, and the object a failed service throws.
typedef Quenta::SmartObject3::CSingleContainer<CValidatorResult,
                                               Quenta::SmartObject3::CMemoryManagerBaseImpl,
                                               Quenta::SmartObject3::ISmartObject>
    CValidatorResultHolder;

class CValidatorResult : public Quenta::SmartObject3::ISmartObject
{
public:
    CValidatorResult();
    CValidatorResult(const CValidatorResult& other);
    ~CValidatorResult() override;

    void AddMessageFormat(std::int32_t type, const WSTR& field, const wchar_t* format, ...);
    void AddMessageFormatV(std::int32_t type, const WSTR& field, const wchar_t* format,
                           va_list args);
    WSTR GetText(bool bShowFields) const;

    // Throws a result holder with one error message; never returns.
    [[noreturn]] static void ThrowError(const WSTR& field, const wchar_t* format, ...);

    std::int32_t GetState() const { return m_state; }
    const std::vector<stValidatorMessage>& GetMessages() const { return m_messages; }

private:
    std::vector<stValidatorMessage> m_messages;
    std::int32_t m_state;
};

} // namespace Services
} // namespace Quenta
