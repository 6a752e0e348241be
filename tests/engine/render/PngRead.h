/*
 * Turns file bytes into a bitmap in three passes: collect the image data from the chunks, unpack
 * its blocks, then copy the rows without their filter bytes.
 */
#pragma once
// Reads back the PNG files the engine writes (8-bit RGBA, stored deflate blocks, no filter),
// so tests can look at a screenshot's pixels. Anything else reads as an empty image.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace testing_support {

// PNG numbers are big-endian: 0, 0, 1, 2 gives 258. The casts keep the shift by 24 out of signed
// int.
inline uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

inline engine::Bitmap decodePng(const std::vector<uint8_t>& d) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (d.size() < 8 || !std::equal(sig, sig + 8, d.begin())) return {};
    uint32_t w = 0, h = 0;
    std::vector<uint8_t> z;
    // Length, type and CRC add 12 bytes around each chunk's body.
    for (size_t p = 8; p + 12 <= d.size();) {
        uint32_t len = be32(&d[p]);
        std::string type(d.begin() + p + 4, d.begin() + p + 8);
        const uint8_t* body = &d[p + 8];
        if (type == "IHDR") {
            w = be32(body);
            h = be32(body + 4);
            if (body[8] != 8 || body[9] != 6) return {};
        } else if (type == "IDAT") {
            // The data chunks form one zlib stream, so they are joined before unpacking.
            z.insert(z.end(), body, body + len);
        }
        p += 12 + len;
    }
    std::vector<uint8_t> raw;
    // Skips the two-byte zlib header; each stored block then has a five-byte header.
    for (size_t p = 2; p + 5 <= z.size();) {
        bool last = z[p] & 1;
        if ((z[p] >> 1) != 0) return {};  // only stored blocks
        size_t len = z[p + 1] | (z[p + 2] << 8);
        raw.insert(raw.end(), z.begin() + p + 5, z.begin() + p + 5 + len);
        p += 5 + len;
        if (last) break;
    }
    // One filter byte plus four per pixel: width 2 gives 9.
    const size_t stride = size_t(w) * 4 + 1;
    if (raw.size() != stride * h) return {};
    engine::Bitmap img(static_cast<int>(w), static_cast<int>(h));
    for (uint32_t y = 0; y < h; ++y) {
        if (raw[y * stride] != 0) return {};
        std::copy_n(raw.begin() + y * stride + 1, w * 4, img.bytes().begin() + y * (stride - 1));
    }
    return img;
}

inline engine::Bitmap readPng(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), {});
    return decodePng(d);
}

}  // namespace testing_support
