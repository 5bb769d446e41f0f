// The addresses an owner has mailed: the last batch and all batches, without the placeholder
// recipient.
#pragma once

#include <qnLibraries/qnKestelServices/emailmessage.h>

#include <vector>

namespace Kestel {

class CEmailRecipientLog
{
public:
    typedef String::CSmartString<char> TText;

    explicit CEmailRecipientLog(TText placeholderAddress) : m_placeholder(placeholderAddress) {}

    // The e-mail's recipients as the new last batch, joined with ",".
    TText RecordEmail(const stEmailMessage& email);
    // The address at that position of all batches; null past the end.
    TText GetRecipient(int index) const;

    const std::vector<TText>& GetLastBatch() const { return m_lastBatch; }
    const std::vector<TText>& GetAllRecipients() const { return m_all; }

private:
    TText m_placeholder;
    std::vector<TText> m_lastBatch;
    std::vector<TText> m_all;
};

} // namespace Kestel
