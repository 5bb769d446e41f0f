#include <qnCore/qnGfs/gfsencoderdecoreddoubler.h>

#include <algorithm>
#include <ostream>

namespace Quenta {

void CGfsEncoderDecoredDoubler::EncryptDataToFile(const char* data, unsigned int size,
                                                  std::ostream& out)
{
    for (unsigned int i = 0; i < size; ++i) {
        out.put(data[i]);
        out.put(data[i]);
    }
}

IGfsDecoderDescriptor* CGfsEncoderDecoredDoubler::CreateDescriptor(const char* stored,
                                                                   unsigned int storedSize,
                                                                   unsigned int /*decodedSize*/)
{
    auto* descriptor = new CGfsEncoderDecoderDoublerDescriptor;
    descriptor->m_pData = stored;
    descriptor->m_nStoredSize = storedSize;
    return descriptor;
}

unsigned int CGfsEncoderDecoredDoubler::DecryptData(IGfsDecoderDescriptor* descriptor, char* out,
                                                    unsigned int count) const
{
    auto* state = dynamic_cast<CGfsEncoderDecoderDoublerDescriptor*>(descriptor);
    if (!state || state->m_nPosition >= state->m_nStoredSize)
        return 0;
    const unsigned long long wanted = 2ULL * count;
    const unsigned int m = static_cast<unsigned int>(
        std::min<unsigned long long>(wanted, state->m_nStoredSize - state->m_nPosition));
    for (unsigned int i = 0; i < m; i += 2)
        out[i / 2] = state->m_pData[state->m_nPosition + i];
    state->m_nPosition += m;
    return m / 2;
}

void CGfsEncoderDecoredDoubler::ReleaseDescriptor(IGfsDecoderDescriptor* descriptor)
{
    delete descriptor;
}

} // namespace Quenta
