/*
 * Implements Graphics over a cairo context, with text shaped through one process-wide pango engine
 * that caches fonts by a key string, laid-out texts in a least-recently-used list and condensed
 * texts in a map. A Graphics keeps its text settings and a lazily resolved Font pointer, dropped
 * when a setting really changes and looked up again when the engine's epoch shows the interface
 * family changed. Every drawing call sets the cairo source from ForeColor, fills or strokes, then
 * calls Touch to bump a generation counter shared with its Clip children. Clip builds a child
 * context on the same surface with an intersected clip and a shifted origin.
 */
#include "framework/gfx/Graphics.h"

#include "framework/core/Exceptions.h"

#include <cairo.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>
#include <unordered_map>
#include <utility>

namespace fw {

namespace detail {
// A resolved font: its pango description, an attribute list made only for underlining, and the key
// it is cached under, which also begins every layout and condense cache key made with it.
struct Font {
    PangoFontDescription* description = nullptr;
    PangoAttrList* attributes = nullptr;
    std::string key;
};
} // namespace detail

using detail::Font;

namespace {

// Pixel sizes used when a TextSize of 0 or less is asked for.
constexpr double SystemSize = 13;
constexpr double SmallSystemSize = 11;
// Layouts kept at most; adding one more releases the least recently used.
constexpr size_t LayoutCacheSize = 256;
// The condense cache is emptied whole on reaching this size rather than trimmed entry by entry.
constexpr size_t CondenseCacheSize = 256;
const char* const Ellipsis = "\u2026";

// One pango context for the whole process, and the fonts and layouts made with it. Building a
// layout shapes its text, which costs far more than drawing it, and paints draw the same few
// texts again and again, so laid-out texts are kept in a small least-recently-used cache.
class TextEngine {
public:
    static TextEngine& Instance()
    {
        // Never destroyed: fonts and layouts stay valid until the process ends.
        static auto* engine = new TextEngine();
        return *engine;
    }

    const std::string& Family() const { return m_family; }
    // Grows by one at each real change of family, so a context compares it with the epoch it
    // resolved its font at and looks the font up again.
    uint64_t Epoch() const { return m_epoch; }
    void SetFamily(const std::string& family)
    {
        if (family != m_family) {
            m_family = family;
            ++m_epoch;
        }
    }

    // Fonts are only added to m_fonts, never removed, so a returned pointer stays valid for the
    // process. "System" at size 0, bold, maps to the key family + 0x1F + "13.0000" + 0x1F + "b--".
    const Font* FontFor(const std::string& name, double size, bool bold, bool italic, bool underline)
    {
        std::string family = (name.empty() || name == "System" || name == "SmallSystem") ? m_family : name;
        double pixels = size > 0 ? size : (name == "SmallSystem" ? SmallSystemSize : SystemSize);
        char sizeText[32];
        // Four decimals: sizes that print the same share one Font.
        std::snprintf(sizeText, sizeof sizeText, "%.4f", pixels);
        std::string key
            = family + '\x1f' + sizeText + '\x1f' + (bold ? 'b' : '-') + (italic ? 'i' : '-') + (underline ? 'u' : '-');
        auto found = m_fonts.find(key);
        if (found != m_fonts.end())
            return found->second.get();

        auto font = std::make_unique<Font>();
        font->key = key;
        font->description = pango_font_description_new();
        pango_font_description_set_family(font->description, family.c_str());
        // Pango sizes are in units of 1/PANGO_SCALE of a pixel.
        pango_font_description_set_absolute_size(font->description, pixels * PANGO_SCALE);
        pango_font_description_set_weight(font->description, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(font->description, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        // Underlining is an attribute of the layout, not of the description, so it travels in the
        // attribute list.
        if (underline) {
            font->attributes = pango_attr_list_new();
            pango_attr_list_insert(font->attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        }
        auto* raw = font.get();
        m_fonts.emplace(key, std::move(font));
        return raw;
    }

    // The laid-out text; wrapWidth <= 0 means not wrapped. The layout belongs to the cache and stays
    // valid until the next call.
    PangoLayout* Layout(const Font& font, const std::string& text, double wrapWidth, TextAlign align)
    {
        // -1 tells pango not to wrap; 100.4 px becomes lround(100.4 * 1024) = 102810 units.
        int width = wrapWidth > 0 ? static_cast<int>(std::lround(wrapWidth * PANGO_SCALE)) : -1;
        std::string key;
        key.reserve(font.key.size() + text.size() + 16);
        key += font.key;
        key += '\x1f';
        key += std::to_string(width);
        // The alignment is one character of the key, so the same text wrapped at the same width
        // but aligned differently gets its own layout.
        key += static_cast<char>('0' + static_cast<int>(align));
        key += '\x1f';
        key += text;

        auto found = m_index.find(key);
        if (found != m_index.end()) {
            // splice moves the node to the front without invalidating the iterator stored in
            // m_index.
            m_lru.splice(m_lru.begin(), m_lru, found->second);
            return found->second->second;
        }

        PangoLayout* layout = pango_layout_new(m_context);
        pango_layout_set_font_description(layout, font.description);
        if (font.attributes)
            pango_layout_set_attributes(layout, font.attributes);
        if (width > 0) {
            pango_layout_set_width(layout, width);
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_alignment(layout,
                align == TextAlign::Center      ? PANGO_ALIGN_CENTER
                    : align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                : PANGO_ALIGN_LEFT);
        }
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));

        m_lru.emplace_front(key, layout);
        m_index.emplace(std::move(key), m_lru.begin());
        // The back entry is never the layout just added, since the list only exceeds the limit by
        // this one.
        if (m_lru.size() > LayoutCacheSize) {
            auto& last = m_lru.back();
            g_object_unref(last.second);
            // The index entry is erased before pop_back because last.first refers into the node
            // being removed.
            m_index.erase(last.first);
            m_lru.pop_back();
        }
        return layout;
    }

    // Width of a text on one line without keeping its layout (for the probes of condensing).
    double ProbeWidth(const Font& font, const std::string& text)
    {
        pango_layout_set_font_description(m_probe, font.description);
        pango_layout_set_text(m_probe, text.data(), static_cast<int>(text.size()));
        PangoRectangle logical;
        pango_layout_get_extents(m_probe, nullptr, &logical);
        return static_cast<double>(logical.width) / PANGO_SCALE;
    }

    // Condensed results keyed by font key, width and text; the map is owned and trimmed by
    // Graphics::Condensed.
    std::unordered_map<std::string, std::string>& CondenseCache() { return m_condensed; }

private:
    TextEngine()
    {
        PangoFontMap* map = pango_cairo_font_map_new();
        m_context = pango_font_map_create_context(map);
        g_object_unref(map);
        // Sizes are given in pixels; 72 dpi keeps pango from scaling any point size it meets.
        pango_cairo_context_set_resolution(m_context, 72);
        // Unhinted outlines and metrics: the same widths on every machine with the same font, and
        // text that scales smoothly as the time-is-up message grows.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(m_context, options);
        cairo_font_options_destroy(options);
        // Fractional glyph positions keep advances consistent with the unhinted metrics set above.
        pango_context_set_round_glyph_positions(m_context, FALSE);
        // Created after the options are set, so probes measure with the same context settings as
        // cached layouts.
        m_probe = pango_layout_new(m_context);
    }

    PangoContext* m_context = nullptr;
    PangoLayout* m_probe = nullptr;
    std::string m_family = "Liberation Sans";
    uint64_t m_epoch = 1;
    std::unordered_map<std::string, std::unique_ptr<Font>> m_fonts;
    // Front is most recently used; each key here is also a key of m_index, which points to its
    // node.
    std::list<std::pair<std::string, PangoLayout*>> m_lru;
    std::unordered_map<std::string, std::list<std::pair<std::string, PangoLayout*>>::iterator> m_index;
    std::unordered_map<std::string, std::string> m_condensed;
};

// The logical rectangle in pango units; callers divide by PANGO_SCALE for pixels.
PangoRectangle LogicalExtents(PangoLayout* layout)
{
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical;
}

} // namespace

// Setting the family it already has leaves the epoch, and so every resolved font, as it is.
void SetInterfaceFontFamily(const std::string& family)
{
    TextEngine::Instance().SetFamily(family);
}

std::string InterfaceFontFamily()
{
    return TextEngine::Instance().Family();
}

Graphics::Graphics(cairo_surface_t* surface, int width, int height)
    : Graphics(surface, width, height, nullptr)
{
}

// Negative sizes become 0, the clip starts as the whole surface, and a null generation makes Touch
// do nothing.
Graphics::Graphics(cairo_surface_t* surface, int width, int height, std::shared_ptr<uint64_t> generation)
    : m_cr(cairo_create(surface))
    , m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_surfaceWidth(m_width)
    , m_surfaceHeight(m_height)
    , m_clipRect {0, 0, static_cast<double>(m_width), static_cast<double>(m_height)}
    , m_generation(std::move(generation))
{
}

Graphics::~Graphics()
{
    // A moved-from context has a null m_cr and releases nothing.
    if (m_cr)
        cairo_destroy(m_cr);
}

// Members start at their defaults, so the assignment below finds m_cr null and destroys nothing.
Graphics::Graphics(Graphics&& other) noexcept
{
    *this = std::move(other);
}

Graphics& Graphics::operator=(Graphics&& other) noexcept
{
    if (this != &other) {
        if (m_cr)
            cairo_destroy(m_cr);
        m_cr = std::exchange(other.m_cr, nullptr);
        m_width = other.m_width;
        m_height = other.m_height;
        m_originX = other.m_originX;
        m_originY = other.m_originY;
        m_surfaceWidth = other.m_surfaceWidth;
        m_surfaceHeight = other.m_surfaceHeight;
        // Arrays cannot be assigned, so the clip rectangle is copied element by element.
        std::copy(std::begin(other.m_clipRect), std::end(other.m_clipRect), std::begin(m_clipRect));
        m_generation = std::move(other.m_generation);
        m_foreColor = other.m_foreColor;
        m_penWidth = other.m_penWidth;
        m_text = std::move(other.m_text);
        m_font = other.m_font;
        m_fontEpoch = other.m_fontEpoch;
        m_recorder = other.m_recorder;
    }
    return *this;
}

// Every draw call ends here, so the holder of the counter can tell the surface changed; Clip
// children share the same counter.
void Graphics::Touch()
{
    if (m_generation)
        ++*m_generation;
}

void Graphics::SetSource(Color color)
{
    // Color a = 64 gives an opacity of 191 / 255, about 0.75.
    cairo_set_source_rgba(m_cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.Opacity());
}

void Graphics::FillRect(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0)
        return;
    SetSource(m_foreColor);
    cairo_rectangle(m_cr, x, y, width, height);
    cairo_fill(m_cr);
    Touch();
}

// Save and restore put the operator back to cairo's default OVER for later drawing.
void Graphics::ReplaceRect(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0)
        return;
    cairo_save(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
    SetSource(m_foreColor);
    cairo_rectangle(m_cr, x, y, width, height);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
    Touch();
}

void Graphics::ClearRect(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0)
        return;
    cairo_save(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(m_cr, x, y, width, height);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
    Touch();

    // The cleared area on the surface, cut to the clip. With a 200x100 surface, a root
    // ClearRect(0, 0, 200, 100) gives 0, 0, 200, 100 and empties the recorder; any Clip whose clip
    // rectangle misses part of the surface never does.
    double left = std::max(m_originX + x, m_clipRect[0]);
    double top = std::max(m_originY + y, m_clipRect[1]);
    double right = std::min(m_originX + x + width, m_clipRect[2]);
    double bottom = std::min(m_originY + y + height, m_clipRect[3]);
    if (m_recorder && left <= 0 && top <= 0 && right >= m_surfaceWidth && bottom >= m_surfaceHeight)
        m_recorder->clear();
}

// Strokes the current path with the pen; outlines are inset by half the pen width by their callers so
// that the pen lies inside the shape's rectangle.
void Graphics::Stroke()
{
    SetSource(m_foreColor);
    cairo_set_line_width(m_cr, m_penWidth);
    cairo_stroke(m_cr);
    Touch();
}

// Pen 1 on (0, 0, 10, 5) strokes (0.5, 0.5, 9, 4), covering exactly pixels 0..9 by 0..4. A
// rectangle no more than two pens wide would be filled by its own outline, so it is filled
// outright.
void Graphics::DrawRect(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0 || m_penWidth <= 0)
        return;
    double p = m_penWidth;
    if (width <= 2 * p || height <= 2 * p) {
        FillRect(x, y, width, height);
        return;
    }
    cairo_rectangle(m_cr, x + p / 2, y + p / 2, width - p, height - p);
    Stroke();
}

// Corner radii are half the arc sizes, capped at half the sides: arcWidth 20 on width 10 gives rx
// 5. A radius of 0 or less falls back to a plain rectangle.
void Graphics::RoundRectPath(double x, double y, double width, double height, double arcWidth, double arcHeight)
{
    double rx = std::min(arcWidth / 2, width / 2);
    double ry = std::min(arcHeight / 2, height / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(m_cr, x, y, width, height);
        return;
    }
    // Each corner is a unit-circle arc under a scaling; restoring right after keeps the path but
    // not the scale, so a later stroke uses a round pen.
    auto corner = [&](double cx, double cy, double from, double to) {
        cairo_save(m_cr);
        cairo_translate(m_cr, cx, cy);
        cairo_scale(m_cr, rx, ry);
        cairo_arc(m_cr, 0, 0, 1, from, to);
        cairo_restore(m_cr);
    };
    cairo_new_sub_path(m_cr);
    // Corners run top-right, bottom-right, bottom-left, top-left, each arc continuing from where
    // the last ended, so cairo joins them with straight edges.
    corner(x + width - rx, y + ry, -M_PI / 2, 0);
    corner(x + width - rx, y + height - ry, 0, M_PI / 2);
    corner(x + rx, y + height - ry, M_PI / 2, M_PI);
    corner(x + rx, y + ry, M_PI, 3 * M_PI / 2);
    cairo_close_path(m_cr);
}

void Graphics::OvalPath(double x, double y, double width, double height)
{
    // A new sub-path keeps the ellipse from being joined by a line to any current point.
    cairo_new_sub_path(m_cr);
    cairo_save(m_cr);
    cairo_translate(m_cr, x + width / 2, y + height / 2);
    cairo_scale(m_cr, width / 2, height / 2);
    cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(m_cr);
    cairo_close_path(m_cr);
}

void Graphics::FillRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight)
{
    if (width <= 0 || height <= 0)
        return;
    SetSource(m_foreColor);
    RoundRectPath(x, y, width, height, arcWidth, arcHeight);
    cairo_fill(m_cr);
    Touch();
}

void Graphics::DrawRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight)
{
    if (width <= 0 || height <= 0 || m_penWidth <= 0)
        return;
    double p = m_penWidth;
    if (width <= 2 * p || height <= 2 * p) {
        FillRoundRect(x, y, width, height, arcWidth, arcHeight);
        return;
    }
    // The arcs shrink by one pen as the rectangle does, so the stroke's centre line stays halfway
    // into the pen.
    RoundRectPath(x + p / 2, y + p / 2, width - p, height - p, arcWidth - p, arcHeight - p);
    Stroke();
}

void Graphics::FillOval(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0)
        return;
    SetSource(m_foreColor);
    OvalPath(x, y, width, height);
    cairo_fill(m_cr);
    Touch();
}

void Graphics::DrawOval(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0 || m_penWidth <= 0)
        return;
    double p = m_penWidth;
    if (width <= 2 * p || height <= 2 * p) {
        FillOval(x, y, width, height);
        return;
    }
    OvalPath(x + p / 2, y + p / 2, width - p, height - p);
    Stroke();
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2)
{
    if (m_penWidth <= 0)
        return;
    // With pen 1, (0, y) to (w, y) becomes a path from (0.5, y + 0.5) to (w + 0.5, y + 0.5) whose
    // square caps reach 0 and w + 1, colouring columns 0..w of row y.
    double h = m_penWidth / 2;
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_SQUARE);
    cairo_move_to(m_cr, x1 + h, y1 + h);
    cairo_line_to(m_cr, x2 + h, y2 + h);
    Stroke();
    // Back to cairo's default butt cap for later strokes.
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
}

void Graphics::DrawPicture(const Ref<Picture>& picture, double x, double y)
{
    // Draws the whole picture one to one through the general overload.
    const Picture& pic = *picture;
    DrawPicture(picture, x, y, pic.Width(), pic.Height(), 0, 0, pic.Width(), pic.Height());
}

void Graphics::DrawPicture(const Ref<Picture>& picture, double destX, double destY, double destWidth, double destHeight,
    double sourceX, double sourceY, double sourceWidth, double sourceHeight)
{
    const Picture& pic = *picture;
    if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;

    // Picture 100x50, source (-10, 0, 120, 50), destination (0, 0, 240, 100): scale 2 on each
    // axis, the source is cut to 0..100, and it lands at dx 20 with dw 200.
    double scaleX = destWidth / sourceWidth;
    double scaleY = destHeight / sourceHeight;
    // Only the part of the source rectangle that lies on the picture is drawn, where it maps to.
    double left = std::max(sourceX, 0.0);
    double top = std::max(sourceY, 0.0);
    double right = std::min(sourceX + sourceWidth, static_cast<double>(pic.Width()));
    double bottom = std::min(sourceY + sourceHeight, static_cast<double>(pic.Height()));
    if (right <= left || bottom <= top)
        return;
    double dx = destX + (left - sourceX) * scaleX;
    double dy = destY + (top - sourceY) * scaleY;
    double dw = (right - left) * scaleX;
    double dh = (bottom - top) * scaleY;

    bool scaled = scaleX != 1 || scaleY != 1;
    // Exact whole-pixel placement is drawn with the nearest filter, so no pixel is blurred.
    // Unscaled, the surface is offset by dx - left so that its column left lands on dx.
    bool onGrid = dx == std::floor(dx) && dy == std::floor(dy) && dw == std::floor(dw) && dh == std::floor(dh);
    if (onGrid) {
        // Whole pixels: a one-to-one copy, from a scaled copy of the picture when the size differs.
        cairo_surface_t* source = scaled
            ? pic.Scaled(left, top, right - left, bottom - top, static_cast<int>(dw), static_cast<int>(dh))
            : pic.CompositeSurface();
        double offsetX = scaled ? dx : dx - left;
        double offsetY = scaled ? dy : dy - top;
        cairo_set_source_surface(m_cr, source, offsetX, offsetY);
        cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(m_cr, dx, dy, dw, dh);
        cairo_fill(m_cr);
        Touch();
        return;
    }

    // The sub-surface limits sampling to the cut region, so pixels outside it never bleed in.
    cairo_surface_t* source = pic.CompositeSurface();
    cairo_surface_t* region = cairo_surface_create_for_rectangle(source, left, top, right - left, bottom - top);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(region);
    cairo_matrix_t matrix;
    // Maps the destination point (dx, dy) to the region's corner and dx + dw to its right edge.
    cairo_matrix_init_scale(&matrix, 1 / scaleX, 1 / scaleY);
    cairo_matrix_translate(&matrix, -dx, -dy);
    cairo_pattern_set_matrix(pattern, &matrix);
    // Padding keeps the edges from fading where the filter reaches past the region.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_set_source(m_cr, pattern);
    cairo_rectangle(m_cr, dx, dy, dw, dh);
    cairo_fill(m_cr);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(region);
    Touch();
}

// Resolves the font only when a setting dropped it or the engine's epoch moved on since it was
// resolved.
const Font& Graphics::CurrentFont()
{
    auto& engine = TextEngine::Instance();
    if (!m_font || m_fontEpoch != engine.Epoch()) {
        m_font = engine.FontFor(m_text.font, m_text.size, m_text.bold, m_text.italic, m_text.underline);
        m_fontEpoch = engine.Epoch();
    }
    return *m_font;
}

void Graphics::SetTextFont(const std::string& font)
{
    // The font is dropped only on a real change, so repeating a setting keeps it.
    if (font != m_text.font) {
        m_text.font = font;
        m_font = nullptr;
    }
}

void Graphics::SetTextSize(double pixels)
{
    if (pixels != m_text.size) {
        m_text.size = pixels;
        m_font = nullptr;
    }
}

void Graphics::SetBold(bool bold)
{
    if (bold != m_text.bold) {
        m_text.bold = bold;
        m_font = nullptr;
    }
}

void Graphics::SetItalic(bool italic)
{
    if (italic != m_text.italic) {
        m_text.italic = italic;
        m_font = nullptr;
    }
}

void Graphics::SetUnderline(bool underline)
{
    if (underline != m_text.underline) {
        m_text.underline = underline;
        m_font = nullptr;
    }
}

// Goes through the setters so only real changes drop the font; the style's colour becomes
// ForeColor.
void Graphics::SetTextStyle(const TextStyle& style)
{
    SetTextFont(style.font);
    SetTextSize(style.size);
    SetBold(style.bold);
    SetItalic(style.italic);
    SetUnderline(style.underline);
    m_foreColor = style.color;
    m_text.align = style.align;
}

// A text that already fits is returned as it is. Otherwise the longest character prefix whose
// width, with trailing spaces and tabs removed and the ellipsis added, fits is found by binary
// search, and the result is cached.
std::string Graphics::Condensed(const std::string& text, double width)
{
    auto& engine = TextEngine::Instance();
    const Font& font = CurrentFont();
    if (StringWidth(text) <= width)
        return text;

    std::string key = font.key + '\x1f' + std::to_string(width) + '\x1f' + text;
    auto& cache = engine.CondenseCache();
    if (auto found = cache.find(key); found != cache.end())
        return found->second;

    // Character boundaries of the text; the longest prefix that fits with the ellipsis wins.
    std::vector<size_t> ends;
    // ends[i] is the byte offset just past character i, so a prefix never splits a UTF-8 sequence.
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p))
        ends.push_back(static_cast<size_t>(g_utf8_next_char(p) - text.c_str()));
    auto candidate = [&](size_t count) {
        std::string prefix = text.substr(0, count == 0 ? 0 : ends[count - 1]);
        while (!prefix.empty() && (prefix.back() == ' ' || prefix.back() == '\t'))
            prefix.pop_back();
        return prefix + Ellipsis;
    };
    size_t low = 0;
    // The whole text is known not to fit, so at most all but its last character is tried.
    size_t high = ends.empty() ? 0 : ends.size() - 1;
    while (low < high) {
        // Rounding mid up makes each step shrink the range; low ends at 0, the ellipsis alone,
        // when no character fits.
        size_t mid = (low + high + 1) / 2;
        if (engine.ProbeWidth(font, candidate(mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    std::string result = candidate(low);
    if (cache.size() >= CondenseCacheSize)
        cache.clear();
    cache.emplace(std::move(key), result);
    return result;
}

void Graphics::DrawString(const std::string& text, double x, double y, double wrapWidth, bool condense)
{
    if (text.empty())
        return;
    auto& engine = TextEngine::Instance();
    const Font& font = CurrentFont();

    std::string shown;
    PangoLayout* layout;
    double offset = 0;
    // Condensed text is laid out unwrapped and aligned here by hand, since pango aligns only a
    // layout that has a width.
    if (wrapWidth > 0 && condense) {
        shown = Condensed(text, wrapWidth);
        layout = engine.Layout(font, shown, 0, TextAlign::Left);
        double width = static_cast<double>(LogicalExtents(layout).width) / PANGO_SCALE;
        if (m_text.align == TextAlign::Center)
            offset = (wrapWidth - width) / 2;
        else if (m_text.align == TextAlign::Right)
            offset = wrapWidth - width;
    } else {
        shown = text;
        layout = engine.Layout(font, text, wrapWidth, m_text.align);
    }

    double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    SetSource(m_foreColor);
    // y is the baseline, so the layout's top goes one baseline higher: baseline 10.5 at y 20 puts
    // the top at 9.5.
    cairo_move_to(m_cr, x + offset, y - baseline);
    pango_cairo_show_layout(m_cr, layout);
    // Clears the path that showing the layout leaves, so the next shape starts without a current
    // point.
    cairo_new_path(m_cr);
    Touch();
    if (m_recorder)
        m_recorder->push_back(std::move(shown));
}

// An unwrapped layout, so the width is that of the widest line.
double Graphics::StringWidth(const std::string& text)
{
    PangoLayout* layout = TextEngine::Instance().Layout(CurrentFont(), text, 0, TextAlign::Left);
    return static_cast<double>(LogicalExtents(layout).width) / PANGO_SCALE;
}

double Graphics::StringHeight(const std::string& text, double wrapWidth)
{
    PangoLayout* layout = TextEngine::Instance().Layout(CurrentFont(), text, wrapWidth, TextAlign::Left);
    return static_cast<double>(LogicalExtents(layout).height) / PANGO_SCALE;
}

double Graphics::TextAscent()
{
    // A layout of no text still has one line with the font's metrics.
    PangoLayout* layout = TextEngine::Instance().Layout(CurrentFont(), "", 0, TextAlign::Left);
    return static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
}

double Graphics::TextHeight()
{
    PangoLayout* layout = TextEngine::Instance().Layout(CurrentFont(), "", 0, TextAlign::Left);
    return static_cast<double>(LogicalExtents(layout).height) / PANGO_SCALE;
}

Graphics Graphics::Clip(double x, double y, double width, double height)
{
    // The new cairo context starts untransformed on the same target, so the clip below is set in
    // surface coordinates before the origin shift.
    Graphics sub(cairo_get_target(m_cr), 0, 0, m_generation);
    sub.m_width = static_cast<int>(std::max(width, 0.0));
    sub.m_height = static_cast<int>(std::max(height, 0.0));
    sub.m_surfaceWidth = m_surfaceWidth;
    sub.m_surfaceHeight = m_surfaceHeight;
    sub.m_originX = m_originX + x;
    sub.m_originY = m_originY + y;
    sub.m_clipRect[0] = std::max(m_clipRect[0], sub.m_originX);
    sub.m_clipRect[1] = std::max(m_clipRect[1], sub.m_originY);
    // Right and bottom are kept no less than left and top, so a rectangle outside the parent's
    // clip yields an empty clip. Parent clip (0, 0, 200, 100) and Clip(150, 80, 100, 50) give
    // (150, 80, 200, 100).
    sub.m_clipRect[2] = std::max(sub.m_clipRect[0], std::min(m_clipRect[2], sub.m_originX + std::max(width, 0.0)));
    sub.m_clipRect[3] = std::max(sub.m_clipRect[1], std::min(m_clipRect[3], sub.m_originY + std::max(height, 0.0)));
    cairo_rectangle(sub.m_cr, sub.m_clipRect[0], sub.m_clipRect[1], sub.m_clipRect[2] - sub.m_clipRect[0],
        sub.m_clipRect[3] - sub.m_clipRect[1]);
    cairo_clip(sub.m_cr);
    cairo_translate(sub.m_cr, sub.m_originX, sub.m_originY);

    sub.m_foreColor = m_foreColor;
    sub.m_penWidth = m_penWidth;
    sub.m_text = m_text;
    // The Font pointer can be shared because the engine never frees fonts.
    sub.m_font = m_font;
    sub.m_fontEpoch = m_fontEpoch;
    sub.m_recorder = m_recorder;
    return sub;
}

void Graphics::ResetState()
{
    // The recorder is left as it is.
    m_foreColor = Color {};
    m_penWidth = 1;
    m_text = TextStyle {};
    m_font = nullptr;
}

} // namespace fw

// Fontconfig keeps its configuration and font patterns until the process ends in ways the leak checker
// cannot follow; those are not leaks of ours. Linked in with Graphics, so every program that draws text
// under the sanitizers carries it.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    // Each line of the returned text is one suppression pattern.
    return "leak:libfontconfig.so\n";
}
