#include <qnCore/qnGfs/gfsencoderdecorednone.h>

#include <algorithm>
#include <cstring>
#include <ostream>

namespace Quenta {

void CGfsEncoderDecoredNone::EncryptDataToFile(const char* data, unsigned int size, std::ostream& out)
{
    if (size > 0)
        out.write(data, size);
}

IGfsDecoderDescriptor* CGfsEncoderDecoredNone::CreateDescriptor(const char* stored,
                                                                unsigned int storedSize,
                                                                unsigned int /*decodedSize*/)
{
    auto* descriptor = new CGfsEncoderDecoderNoneDescriptor;
    descriptor->m_pData = stored;
    descriptor->m_nStoredSize = storedSize;
    return descriptor;
}

unsigned int CGfsEncoderDecoredNone::DecryptData(IGfsDecoderDescriptor* descriptor, char* out,
                                                 unsigned int count) const
{
    auto* state = dynamic_cast<CGfsEncoderDecoderNoneDescriptor*>(descriptor);
    if (!state || state->m_nPosition >= state->m_nStoredSize)
        return 0;
    const unsigned int n = std::min(count, state->m_nStoredSize - state->m_nPosition);
    std::memcpy(out, state->m_pData + state->m_nPosition, n);
    state->m_nPosition += n;
    return n;
}

void CGfsEncoderDecoredNone::ReleaseDescriptor(IGfsDecoderDescriptor* descriptor)
{
    delete descriptor;
}

} // namespace Quenta
