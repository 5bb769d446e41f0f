/*
 * Gathers the messages of a validation and keeps the highest type among them, at least
 * enmValidatorOk, as the state. AddMessageFormat and ThrowError both pass through
 * AddMessageFormatV, so the state is raised in one place. GetText builds a readable text from the
 * state and the messages.
 */
#include <qnCore/qnServices/utils/validatorresult.h>

namespace Quenta {
namespace Services {

CValidatorResult::CValidatorResult() : m_state(enmValidatorOk) {}

// Starts the base afresh instead of copying it; only the messages and the state are carried over.
CValidatorResult::CValidatorResult(const CValidatorResult& other)
    : Quenta::SmartObject3::ISmartObject(), m_messages(other.m_messages), m_state(other.m_state)
{
}

CValidatorResult::~CValidatorResult() = default;

void CValidatorResult::AddMessageFormat(std::int32_t type, const WSTR& field,
                                        const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    AddMessageFormatV(type, field, format, args);
    va_end(args);
}

void CValidatorResult::AddMessageFormatV(std::int32_t type, const WSTR& field,
                                         const wchar_t* format, va_list args)
{
    stValidatorMessage message;
    message.field = field;
    // A null format still adds the message, without a text, and its type still counts for the
    // state.
    if (format != nullptr)
        message.message.FormatV(format, args);
    message.type = type;
    m_messages.push_back(message);
    // After an error (3), a warning (2) leaves the state at 3.
    if (type > m_state)
        m_state = type;
}

WSTR CValidatorResult::GetText(bool bShowFields) const
{
    WSTR text;
    // An error state gets no heading: the text starts with the first message.
    if (m_state == enmValidatorOk)
        text = L"Validation OK";
    else if (m_state == enmValidatorWarning)
        text.AppendFormat(L"Validation with warning%ts:\n", m_messages.size() > 1 ? L"s" : L"");
    for (const stValidatorMessage& message : m_messages) {
        text.Append(message.message.c_str());
        if (bShowFields && !message.field.IsNull() && !message.field.IsEmpty())
            text.AppendFormat(L" (field: %ts)", message.field.c_str());
        text.Append(L"\n");
    }
    return text;
}

void CValidatorResult::ThrowError(const WSTR& field, const wchar_t* format, ...)
{
    CValidatorResultHolder holder;
    holder.CreateIfEmpty();
    va_list args;
    va_start(args, format);
    holder->AddMessageFormatV(enmValidatorError, field, format, args);
    va_end(args);
    throw holder;
}

} // namespace Services
} // namespace Quenta
