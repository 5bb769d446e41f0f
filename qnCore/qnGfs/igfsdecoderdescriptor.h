// The decoding state of one packed-store entry; each transformation derives its own.
#pragma once

namespace Quenta {

class IGfsDecoderDescriptor
{
public:
    virtual ~IGfsDecoderDescriptor() {}
};

} // namespace Quenta
