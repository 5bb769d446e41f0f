// The "%d|" string data decoder: the first byte chooses the kinds of the fields that follow.
#include "fuzzsupport.h"

#include <qnCore/qnDataStructures/stringStructure/stringdatadecoder.h>
#include <qnCore/qnTime/time.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no byte to take the pattern from, and size - 1 would wrap round to a huge
    // length below.
    if (size < 1)
        return 0;
    const unsigned pattern = data[0];
    const String::CSmartString<char> bytes = TolviFuzz::Bytes(data + 1, size - 1);
    Quenta::CStringDataDecoder decoder(bytes);
    try {
        for (unsigned field = 0; !decoder.IsAtEnd(); ++field) {
            const int before = decoder.GetPosition();
            // The step of 3 shares no factor with 7, so seven fields in a row meet all seven
            // kinds: a first byte of 5 gives 5, 1, 4, 0, 3, 6, 2.
            switch ((pattern + field * 3) % 7) {
            case 0: decoder.DeserializeStringA(); break;
            case 1: decoder.DeserializeStringW(); break;
            case 2: decoder.DeserializeInt(); break;
            case 3: decoder.DeserializeUInt(); break;
            case 4: decoder.DeserializeTime(); break;
            case 5: decoder.DeserializeBase64String(); break;
            default: {
                int length = 0;
                unsigned char* buffer = nullptr;
                decoder.DeserializeBase64Buffer(length, buffer);
                Quenta::CStringDataDecoder::FreeBuffer(buffer);
            }
            }
            // A field that consumed nothing would keep this loop from ending. A position equal to
            // the length is allowed, since the last field may end there.
            if (decoder.GetPosition() <= before || decoder.GetPosition() > bytes.GetLength())
                TolviFuzz::Fail("a field must move the position forward within the data");
        }
    } catch (const std::exception&) {
    }
    return 0;
}
