// The transformation between an entry's content and its stored form in the packed file store.
#pragma once

#include <qnCore/qnGfs/igfsdecoderdescriptor.h>

#include <iosfwd>

namespace Quenta {

class IGfsEncoderDecoder
{
public:
    // Writes the stored form of the data to the stream.
    virtual void EncryptDataToFile(const char* data, unsigned int size, std::ostream& out) = 0;
    // A new decoding state over stored bytes that stay owned by the caller.
    virtual IGfsDecoderDescriptor* CreateDescriptor(const char* stored, unsigned int storedSize,
                                                    unsigned int decodedSize) = 0;
    // How many content bytes were placed in out.
    virtual unsigned int DecryptData(IGfsDecoderDescriptor* descriptor, char* out,
                                     unsigned int count) const = 0;
    // Deletes a state made by CreateDescriptor; null is allowed.
    virtual void ReleaseDescriptor(IGfsDecoderDescriptor* descriptor) = 0;

protected:
    // Loaders and descriptors never own the transformation, so it is not deleted through here.
    ~IGfsEncoderDecoder() {}
};

} // namespace Quenta
