#pragma once

#include <cairo.h>

#include <string>

// Drawing helpers shared by the artwork generator. Every picture is drawn in the units in which the
// program draws it (a 16x16 button, a 64x64 start button) onto a surface that holds twice as many
// pixels, so the same code gives the stored 2x artwork and lines that fall on the 1x pixel grid.
namespace art {

struct Rgb {
    double r, g, b;
};

constexpr Rgb Hex(unsigned value)
{
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

// The palette: deep greys, one blue accent, and the warm tone that marks the paid edition.
namespace palette {
constexpr Rgb Ink = Hex(0x141414);
constexpr Rgb Window = Hex(0x202020);
constexpr Rgb Raised = Hex(0x2B2B2B);
constexpr Rgb Edge = Hex(0x3A3A3A);
constexpr Rgb Muted = Hex(0x8C8C8C);
constexpr Rgb Soft = Hex(0xB4B4B4);
constexpr Rgb Light = Hex(0xE8E8E8);
constexpr Rgb White = Hex(0xFAFAFA);
constexpr Rgb Accent = Hex(0x3D9BFF);
constexpr Rgb AccentLight = Hex(0x7DBDFF);
constexpr Rgb AccentDeep = Hex(0x1F6FD8);
constexpr Rgb Amber = Hex(0xFFB23E);
constexpr Rgb AmberDeep = Hex(0xE07A12);
} // namespace palette

// An ARGB surface of (width x scale) by (height x scale) pixels whose context draws in picture units.
class Canvas {
public:
    Canvas(double width, double height, double scale = 2.0);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return m_cr; }
    cairo_surface_t* Surface() const { return m_surface; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    double Scale() const { return m_scale; }

    // Writes the PNG; exits the generator with a message when the file cannot be written.
    void Save(const std::string& path) const;

private:
    double m_width;
    double m_height;
    double m_scale;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

void SetColor(cairo_t* cr, Rgb color, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Circle(cairo_t* cr, double cx, double cy, double radius);
// A vertical linear gradient from top colour at y0 to bottom colour at y1, set as the source.
void VerticalGradient(cairo_t* cr, double y0, Rgb top, double topAlpha, double y1, Rgb bottom, double bottomAlpha);

// Runs draw() on a scratch layer, blurs it and composites it at (dx, dy) with the given opacity: the soft
// shadow under buttons, windows and badges.
template <class F> void SoftShadow(Canvas& canvas, double dx, double dy, double radius, double opacity, F draw);
void BlurLayer(cairo_surface_t* surface, int radius);

enum class Weight { Regular, Bold };
enum class Align { Left, Center, Right };

struct TextStyle {
    double size;
    Weight weight = Weight::Regular;
    bool italic = false;
    double letterSpacing = 0; // in picture units
};

// Text in DejaVu Sans, placed by its baseline; returns the advance width in picture units.
double DrawText(
    cairo_t* cr, const std::string& text, double x, double baseline, TextStyle style, Align align = Align::Left);
double TextWidth(cairo_t* cr, const std::string& text, TextStyle style);

template <class F> void SoftShadow(Canvas& canvas, double dx, double dy, double radius, double opacity, F draw)
{
    Canvas layer(canvas.Width(), canvas.Height(), canvas.Scale());
    draw(layer.Cr());
    cairo_surface_flush(layer.Surface());
    BlurLayer(layer.Surface(), static_cast<int>(radius * canvas.Scale()));
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer.Surface(), dx * canvas.Scale(), dy * canvas.Scale());
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

} // namespace art
