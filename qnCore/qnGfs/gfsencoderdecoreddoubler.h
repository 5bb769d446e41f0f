// Packed-store transformation that stores every byte twice; a test aid for the archive format.
#pragma once

#include <qnCore/qnGfs/igfsencoderdecoder.h>

namespace Quenta {

class CGfsEncoderDecoredDoubler : public IGfsEncoderDecoder
{
public:
    class CGfsEncoderDecoderDoublerDescriptor : public IGfsDecoderDescriptor
    {
    public:
        const char* m_pData = nullptr;
        unsigned int m_nStoredSize = 0;
        unsigned int m_nPosition = 0;
    };

    virtual ~CGfsEncoderDecoredDoubler() {}
    void EncryptDataToFile(const char* data, unsigned int size, std::ostream& out) override;
    IGfsDecoderDescriptor* CreateDescriptor(const char* stored, unsigned int storedSize,
                                            unsigned int decodedSize) override;
    unsigned int DecryptData(IGfsDecoderDescriptor* descriptor, char* out,
                             unsigned int count) const override;
    void ReleaseDescriptor(IGfsDecoderDescriptor* descriptor) override;
};

} // namespace Quenta
