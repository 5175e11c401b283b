/*
 * Drawing helpers for the artwork tool, built on cairo and pango. Canvas owns an ARGB image
 * surface sized in pixels at width and height times the scale, with a context pre-scaled so
 * callers draw in unscaled units. The path helpers add closed sub-paths without filling them,
 * VerticalGradient sets the source, and BlurLayer blurs a surface's pixels in place. TextWidth and
 * DrawText build the same pango layout, so a measured width matches the drawn one.
 */
#include "Draw.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace art {

// Pixel sizes are rounded: a width of 16.4 at scale 1.5 gives 24.6, so 25 pixels.
Canvas::Canvas(double width, double height, double scale)
    : m_width(width)
    , m_height(height)
    , m_scale(scale)
    , m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(width * scale)),
          static_cast<int>(std::lround(height * scale))))
    , m_cr(cairo_create(m_surface))
{
    // Every later coordinate is in unscaled units.
    cairo_scale(m_cr, scale, scale);
}

Canvas::~Canvas()
{
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void Canvas::Save(const std::string& path) const
{
    // Pending drawing is flushed so the file holds every finished operation.
    cairo_surface_flush(m_surface);
    if (cairo_surface_write_to_png(m_surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "ostrel-artwork: cannot write %s\n", path.c_str());
        // A failed write ends the whole process with status 1.
        std::exit(1);
    }
}

void SetColor(cairo_t* cr, Rgb color, double alpha)
{
    cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // The radius is clamped to half the shorter side: for 16 by 10 with radius 8, r becomes 5 and
    // the short ends turn into half circles.
    double r = std::min(radius, std::min(w, h) / 2);
    // A new sub-path keeps the shape from joining the previous current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double radius)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// The colour runs from top at y0 to bottom at y1, with x not involved. cairo_set_source keeps its
// own reference, so the pattern stays in use after the local release.
void VerticalGradient(cairo_t* cr, double y0, Rgb top, double topAlpha, double y1, Rgb bottom, double bottomAlpha)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, topAlpha);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottomAlpha);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

namespace {

// One pass of a running-sum box blur over each channel of a premultiplied row or column.
void BoxPass(unsigned char* data, int count, int stride, int radius, std::vector<int>& scratch)
{
    // Works from a copy of the pixels so outputs never feed later sums. The stride is the byte
    // step between samples: 4 along a row, the surface stride along a column. Samples past either
    // end count as zero but the divisor stays the full window, so edges fade. For radius 1 and
    // values 30, 60, 90 the outputs are 30, 60 and 50.
    if (radius <= 0 || count == 0)
        return;
    scratch.assign(static_cast<size_t>(count) * 4, 0);
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c)
            scratch[static_cast<size_t>(i) * 4 + c] = data[static_cast<size_t>(i) * stride + c];
    int window = 2 * radius + 1;
    for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < count)
                sum += scratch[static_cast<size_t>(i) * 4 + c];
        for (int i = 0; i < count; ++i) {
            // Integer division truncates each output toward zero.
            data[static_cast<size_t>(i) * stride + c] = static_cast<unsigned char>(sum / window);
            int out = i - radius;
            int in = i + radius + 1;
            if (out >= 0)
                sum -= scratch[static_cast<size_t>(out) * 4 + c];
            if (in < count)
                sum += scratch[static_cast<size_t>(in) * 4 + c];
        }
    }
}

} // namespace

void BlurLayer(cairo_surface_t* surface, int radius)
{
    if (radius <= 0)
        return;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<int> scratch;
    // Three box passes in each direction come close to a Gaussian of the same radius.
    int box = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            BoxPass(data + static_cast<size_t>(y) * stride, width, 4, box, scratch);
        for (int x = 0; x < width; ++x)
            BoxPass(data + static_cast<size_t>(x) * 4, height, stride, box, scratch);
    }
    // cairo is told the pixels changed outside its own drawing calls.
    cairo_surface_mark_dirty(surface);
}

namespace {

// Returns a new layout that the caller must release with g_object_unref.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, TextStyle style)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Unhinted outlines keep the shapes the same at every scale and on every machine.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // A fixed resolution of 96 keeps sizes the same on every machine.
    pango_cairo_context_set_resolution(pango_layout_get_context(layout), 96);
    pango_layout_context_changed(layout);

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, "DejaVu Sans");
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_font_description_set_weight(font, style.weight == Weight::Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // A letter spacing of zero adds no attribute list at all.
    if (style.letterSpacing != 0) {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(
            attributes, pango_attr_letter_spacing_new(static_cast<int>(style.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

} // namespace

// Returns the logical width in user units, converted from pango units.
double TextWidth(cairo_t* cr, const std::string& text, TextStyle style)
{
    PangoLayout* layout = MakeLayout(cr, text, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

// pango draws a layout from its top-left corner, so the baseline minus the ascent puts the first
// line on the baseline. With x at 100 and width 40, centred text starts at 80 and right-aligned
// text at 60.
double DrawText(cairo_t* cr, const std::string& text, double x, double baseline, TextStyle style, Align align)
{
    PangoLayout* layout = MakeLayout(cr, text, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    double width = static_cast<double>(logical.width) / PANGO_SCALE;
    double ascent = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    double left = align == Align::Left ? x : align == Align::Center ? x - width / 2 : x - width;
    cairo_move_to(cr, left, baseline - ascent);
    pango_cairo_show_layout(cr, layout);
    // Clears the path so the current point set by cairo_move_to does not become the start of a
    // later path.
    cairo_new_path(cr);
    g_object_unref(layout);
    return width;
}

} // namespace art
