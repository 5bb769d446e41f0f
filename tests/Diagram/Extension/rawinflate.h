#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace TolviTest
{

// A raw deflate stream inflated by zlib, of at most expected bytes and some; empty when it is
// not valid or has bytes after its end. ended says whether it has the stream's last block.
inline std::vector<uint8_t> InflateRaw(const std::vector<uint8_t>& deflated, size_t expected,
                                       bool& ended)
{
    z_stream z;
    std::memset(&z, 0, sizeof z);
    if (inflateInit2(&z, -15) != Z_OK)
        return {};
    std::vector<uint8_t> out(expected + 16);
    z.next_in = const_cast<uint8_t*>(deflated.data());
    z.avail_in = uInt(deflated.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    const int status = inflate(&z, Z_SYNC_FLUSH);
    ended = status == Z_STREAM_END;
    const bool whole = (status == Z_OK || ended) && z.avail_in == 0;
    out.resize(out.size() - z.avail_out);
    inflateEnd(&z);
    return whole ? out : std::vector<uint8_t>();
}

// The bytes zlib's level 4 deflates the data into, as a raw stream: what our coder is weighed
// against. 0 when zlib fails.
inline size_t ZlibLevel4Size(const uint8_t* data, size_t size)
{
    z_stream z;
    std::memset(&z, 0, sizeof z);
    if (deflateInit2(&z, 4, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return 0;
    std::vector<uint8_t> out(deflateBound(&z, uLong(size)));
    z.next_in = const_cast<uint8_t*>(data);
    z.avail_in = uInt(size);
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
    const size_t bytes = out.size() - z.avail_out;
    deflateEnd(&z);
    return done ? bytes : 0;
}

} // namespace TolviTest
