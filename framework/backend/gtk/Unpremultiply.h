#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace fw {

namespace detail {

// ceil(2^32 / a): for numerators below 2^16, (n * k) >> 32 is n / a exactly, without a division for each
// channel of each translucent pixel.
inline constexpr std::array<uint64_t, 256> kReciprocals = [] {
    std::array<uint64_t, 256> r {};
    for (uint64_t a = 1; a < 256; ++a)
        r[a] = ((uint64_t {1} << 32) + a - 1) / a;
    return r;
}();

} // namespace detail

// A premultiplied channel back to its own value, rounded to nearest; alpha is 1 to 255. A channel above
// its alpha (not a premultiplied pixel) gives 255.
inline uint32_t Unpremultiplied(uint32_t channel, uint32_t alpha)
{
    uint64_t n = uint64_t {std::min(channel, alpha)} * 255 + alpha / 2;
    return static_cast<uint32_t>((n * detail::kReciprocals[alpha]) >> 32);
}

// The colour of a premultiplied ARGB pixel of alpha 1 to 255, as 0x00RRGGBB.
inline uint32_t UnpremultipliedRgb(uint32_t pixel)
{
    uint32_t a = pixel >> 24;
    return (Unpremultiplied((pixel >> 16) & 0xff, a) << 16) | (Unpremultiplied((pixel >> 8) & 0xff, a) << 8)
        | Unpremultiplied(pixel & 0xff, a);
}

} // namespace fw
