#pragma once
// How well text reads: WCAG contrast between a text colour and what the recorded draws leave
// under its letters.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#include <cstddef>
#include "ST/Render.h"
#include "ST/platform/Device.h"

// Relative luminance and contrast ratio as WCAG defines them.
inline double Luminance(uint32_t argb) {
    auto lin = [](uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(argb >> 16 & 0xFF) + 0.7152 * lin(argb >> 8 & 0xFF) + 0.0722 * lin(argb & 0xFF);
}
inline double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the recorded quads before `end` leave at a pixel, over `backdrop`: each textured
// quad sampled at its nearest texel, coloured and blended as its preset says. Every quad
// the screens draw here is upright, so two opposite corners place it.
inline uint32_t ComposedAt(const std::vector<DRAW_RECORD>& records, size_t end, int x, int y,
                           uint32_t backdrop) {
    double c[3] = {double(backdrop >> 16 & 0xFF), double(backdrop >> 8 & 0xFF), double(backdrop & 0xFF)};
    for (size_t i = 0; i < end && i < records.size(); ++i) {
        const DRAW_RECORD& r = records[i];
        if (r.kind != DRAW_RECORD::QUAD) continue;
        const VERTEX &a = r.corners[0], &b = r.corners[2];
        const double fx = (x + 0.5 - a.x) / (b.x - a.x), fy = (y + 0.5 - a.y) / (b.y - a.y);
        if (!(fx >= 0 && fx < 1 && fy >= 0 && fy < 1)) continue;
        uint32_t texel = 0xFFFFFFFF;
        if (r.texture && !r.texture->pixels.empty()) {
            const double u = a.u + fx * (b.u - a.u), v = a.v + fy * (b.v - a.v);
            const int tx = std::clamp(static_cast<int>(u * r.texture->width), 0, r.texture->width - 1);
            const int ty = std::clamp(static_cast<int>(v * r.texture->height), 0, r.texture->height - 1);
            texel = r.texture->pixels[static_cast<size_t>(ty) * r.texture->width + tx];
        }
        const uint32_t tint = a.colour;
        double src[4];
        for (int k = 0; k < 4; ++k) {
            const int shift = k == 3 ? 24 : 16 - 8 * k;
            const double t = (texel >> shift & 0xFF) / 255.0, d = (tint >> shift & 0xFF) / 255.0;
            src[k] = r.preset == BLEND_ADDITIVE_BRIGHT && k < 3 ? std::min(1.0, t + d) : t * d;
        }
        for (int k = 0; k < 3; ++k) {
            if (r.preset == BLEND_OPAQUE)
                c[k] = src[k] * 255;
            else if (r.preset == BLEND_ADDITIVE || r.preset == BLEND_ADDITIVE_BRIGHT ||
                     r.preset == BLEND_ADDITIVE_POINTS)
                c[k] = std::min(255.0, c[k] + src[k] * src[3] * 255);
            else
                c[k] = src[k] * 255 * src[3] + c[k] * (1 - src[3]);
        }
    }
    return 0xFF000000u | uint32_t(c[0] + 0.5) << 16 | uint32_t(c[1] + 0.5) << 8 | uint32_t(c[2] + 0.5);
}

// The least contrast between a text colour and what the records before `under` leave
// beneath the inked pixels of the glyphs drawn with `page` from record `under` on.
// Only the records before `end` count as the text.
inline double LeastContrastUnderText(const std::vector<DRAW_RECORD>& records, size_t under, ZINTEX page,
                                     uint32_t textColour, uint32_t backdrop, int* glyphs,
                                     size_t end = SIZE_MAX) {
    double least = 1e9;
    *glyphs = 0;
    for (size_t i = under; i < records.size() && i < end; ++i) {
        const DRAW_RECORD& r = records[i];
        if (r.kind != DRAW_RECORD::QUAD || r.texture != page) continue;
        ++*glyphs;
        const VERTEX &a = r.corners[0], &b = r.corners[2];
        for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
            for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x));
                 ++x) {
                const double fx = (x + 0.5 - a.x) / (b.x - a.x), fy = (y + 0.5 - a.y) / (b.y - a.y);
                const int tx =
                    std::clamp(static_cast<int>((a.u + fx * (b.u - a.u)) * page->width), 0, page->width - 1);
                const int ty = std::clamp(static_cast<int>((a.v + fy * (b.v - a.v)) * page->height), 0,
                                          page->height - 1);
                if ((page->pixels[static_cast<size_t>(ty) * page->width + tx] >> 24) < 200) continue;
                least = std::min(least, Contrast(textColour, ComposedAt(records, under, x, y, backdrop)));
            }
    }
    return least;
}
