/*
 * Keeps a pixel grid in one byte array and turns it into a PNG. Reads outside the grid give
 * transparent black and writes there are dropped, so callers of at() and set() need not clip.
 * encodePng() lays out the raw scanlines, wraps them in a zlib stream and frames that in
 * checksummed chunks; writePng() puts the result in a file and refuses an empty picture.
 */
#include "engine/render/Bitmap.h"

#include <array>
#include <fstream>

namespace engine {

Bitmap::Bitmap(int width, int height, Rgba8 fill)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Rgba8 Bitmap::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Four bytes a pixel, row after row: in a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3)
    // * 4 = 92.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// --- PNG ----------------------------------------------------------------------------------
// The file is written with "stored" deflate blocks: no compression, so no zlib is needed, and
// every PNG reader accepts it. Screenshots are for tests and bug reports; their size matters
// little.

namespace {

// The CRC remainder of each possible byte, for the bit-reversed polynomial (low bit first), built
// once on first use.
const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// The inversion on entry undoes the one on exit, so passing an earlier result as `crc` continues
// it over more data; 0 starts afresh.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = crcTable()[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, the order PNG fields and the Adler-32 trailer use.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the CRC covers the type and the data but not the
    // length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(&out[start], out.size() - start));
}

}  // namespace

std::vector<uint8_t> Bitmap::encodePng() const {
    // Raw scanlines, each prefixed by filter type 0 (none).
    std::vector<uint8_t> raw;
    const size_t stride = static_cast<size_t>(width_) * 4;
    raw.reserve((stride + 1) * height_);
    for (int y = 0; y < height_; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), pixels_.begin() + y * stride, pixels_.begin() + (y + 1) * stride);
    }

    // zlib stream: header, stored blocks of at most 65535 bytes, Adler-32 of the raw data.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    // The body runs at least once, so empty raw data still gets the final block that a deflate
    // stream must end with.
    do {
        size_t len = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + len == raw.size();
        // Block header: bit 0 marks the last block and the zero type bits mean "stored"; then come
        // the length and its complement, both low byte first. 70000 raw bytes make blocks of 65535
        // and 4465, flagged 0 and 1.
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(len));
        z.push_back(static_cast<uint8_t>(len >> 8));
        z.push_back(static_cast<uint8_t>(~len));
        z.push_back(static_cast<uint8_t>(~len >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + len);
        pos += len;
    } while (pos < raw.size());
    // Both sums stay below 65521 and so fit 16 bits each, which lets them be packed into one word.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(width_));
    put32(ihdr, static_cast<uint32_t>(height_));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filter 0, no interlace
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

bool Bitmap::writePng(const std::string& path) const {
    if (empty()) return false;
    std::vector<uint8_t> png = encodePng();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(f);
}

}  // namespace engine
