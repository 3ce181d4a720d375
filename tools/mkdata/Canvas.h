#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// A colour with straight (not premultiplied) alpha, channels 0..1.
struct RGBA {
    float r = 0, g = 0, b = 0, a = 0;
};

RGBA Rgb(uint32_t rgb, float a = 1.0f);
RGBA Mix(const RGBA& x, const RGBA& y, float t);
RGBA Shade(const RGBA& c, float amount); // amount > 0 lightens, < 0 darkens
float Clamp01(float v);
float SmoothStep(float e0, float e1, float x);

// Signed distances (negative inside) of the shapes the art is built from.
float SdCircle(float x, float y, float cx, float cy, float r);
float SdRoundRect(float x, float y, float cx, float cy, float hw, float hh, float r);
float SdSegment(float x, float y, float ax, float ay, float bx, float by, float r);
float SdEllipse(float x, float y, float cx, float cy, float rx, float ry);
float SdPolygon(float x, float y, const std::vector<float>& xy);

using SDF = std::function<float(float, float)>;
using PAINT = std::function<RGBA(float, float)>;

// An RGBA float image that the data set paints on; antialiased shapes come from signed
// distance functions, so every texture is drawn at its final size without supersampling.
class CANVAS {
public:
    CANVAS() = default;
    CANVAS(int w, int h, RGBA fill = {});

    int Width() const { return w; }
    int Height() const { return h; }
    RGBA& At(int x, int y) { return px[size_t(y) * w + x]; }
    const RGBA& At(int x, int y) const { return px[size_t(y) * w + x]; }

    // Painting.
    void Fill(const RGBA& c);
    void FillPaint(const PAINT& paint);
    void Blend(int x, int y, const RGBA& c, float coverage);
    // Fills the inside of sdf within the box, antialiased over one pixel.
    void Shape(const SDF& sdf, const PAINT& paint, float x0, float y0, float x1, float y1);
    void ShapeColour(const SDF& sdf, const RGBA& c, float x0, float y0, float x1, float y1);
    // A raised body: fill, bevel light from the top-left, optional outline.
    void Body(const SDF& sdf, const PAINT& paint, float x0, float y0, float x1, float y1, float bevel,
              float strength, float outline = 0, RGBA outlineColour = {});
    void Composite(const CANVAS& src, int dx, int dy, float opacity = 1.0f);
    // Soft shadow of everything drawn so far, laid under it.
    void DropShadow(float dx, float dy, int blur, const RGBA& colour);
    // Alpha of this canvas blurred, tinted with colour (for glows and shadows).
    CANVAS Glow(int blur, const RGBA& colour) const;
    void BoxBlur(int radius);
    void Multiply(const PAINT& paint);

    // Resampling and output.
    CANVAS Resized(int nw, int nh) const;
    CANVAS Crop(int x, int y, int cw, int ch) const;
    std::vector<uint8_t> ToRGBA8() const;
    std::vector<uint8_t> ToRGB8() const;

private:
    int w = 0, h = 0;
    std::vector<RGBA> px;
};
