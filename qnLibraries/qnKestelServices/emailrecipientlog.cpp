/*
 * Keeps two lists in step: RecordEmail replaces the last batch and extends the full history, which
 * GetRecipient reads by position.
 */
#include <qnLibraries/qnKestelServices/emailrecipientlog.h>

namespace Kestel {

CEmailRecipientLog::TText CEmailRecipientLog::RecordEmail(const stEmailMessage& email)
{
    m_lastBatch.clear();
    for (const stEmailRecipient& recipient : email.recipients) {
        if (recipient.address == m_placeholder)
            continue;
        m_lastBatch.push_back(recipient.address);
        m_all.push_back(recipient.address);
    }
    TText joined("");
    // Recipients a, the placeholder, b and a again give "a,b,a": duplicates stay, and a batch of
    // placeholders alone gives the empty text.
    for (std::size_t i = 0; i < m_lastBatch.size(); ++i) {
        if (i > 0)
            joined.Append(",", 1);
        joined.Append(m_lastBatch[i]);
    }
    return joined;
}

CEmailRecipientLog::TText CEmailRecipientLog::GetRecipient(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_all.size())
        return TText(static_cast<const char*>(nullptr));
    return m_all[static_cast<std::size_t>(index)];
}

} // namespace Kestel
