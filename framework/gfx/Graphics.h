#pragma once

#include "framework/core/Ref.h"
#include "framework/gfx/Color.h"
#include "framework/gfx/Picture.h"
#include "framework/gfx/TextStyle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using cairo_t = struct _cairo;
using cairo_surface_t = struct _cairo_surface;

namespace fw {

// The family behind the font names "System" and "SmallSystem". Process-wide. Every window is laid out in
// fixed pixels for a font of Helvetica's proportions, so both backends use "Liberation Sans" (the default):
// wider desktop fonts such as DejaVu Sans push the duration readout past its box.
void SetInterfaceFontFamily(const std::string& family);
std::string InterfaceFontFamily();

namespace detail {
struct Font;
}

// A drawing context on a picture or a window surface, in pixels, origin at the top-left corner. A new
// context draws in opaque black with pen width 1, in "System" at size 0, plain and left-aligned.
//
// Shapes follow the classic pixel-grid model: a filled rectangle (x, y, w, h) covers exactly the pixels
// x .. x+w-1 and y .. y+h-1; an outline lies inside its rectangle, PenWidth pixels thick; a line from
// (x1, y1) to (x2, y2) is drawn by a square pen hanging right of and below the point, so with PenWidth 1
// the line from (0, y) to (w, y) colours exactly row y, end pixels included. Ovals and rounded corners
// are antialiased.
//
// Colours carry transparency (Color::a) and are laid over what is there, except ClearRect, which
// replaces pixels with full transparency.
//
// Text is drawn with pango. Sizes are pixels and may be fractional; TextSize 0 means the font's default
// size: 13 px for "System" and for named families, 11 px for "SmallSystem". DrawString's y is the
// baseline of the first line.
class Graphics {
public:
    // A context drawing on a cairo image surface of the given size (a backend's window surface).
    // The surface is referenced, not copied.
    Graphics(cairo_surface_t* surface, int width, int height);
    ~Graphics();
    Graphics(Graphics&& other) noexcept;
    Graphics& operator=(Graphics&& other) noexcept;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The size of the drawing area (for a Clip context, the clip rectangle's size).
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    Color ForeColor() const { return m_foreColor; }
    void SetForeColor(Color color) { m_foreColor = color; }
    double PenWidth() const { return m_penWidth; }
    void SetPenWidth(double width) { m_penWidth = width; }

    void FillRect(double x, double y, double width, double height);
    void DrawRect(double x, double y, double width, double height);
    // Makes the rectangle fully transparent. Clearing the whole of the underlying surface (from the root
    // context or any Clip of it) also empties the text recorder, so that the recorder holds what was drawn
    // since the surface was last cleared whole.
    void ClearRect(double x, double y, double width, double height);
    // Fills the rectangle with ForeColor in place of what is there, its transparency included: what
    // ClearRect followed by FillRect leaves, in one pass.
    void ReplaceRect(double x, double y, double width, double height);
    // arcWidth and arcHeight are the width and height of the ellipse that rounds each corner.
    void FillRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight);
    void DrawRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight);
    void FillOval(double x, double y, double width, double height);
    void DrawOval(double x, double y, double width, double height);
    void DrawLine(double x1, double y1, double x2, double y2);

    // Draws the picture at its own size, through its mask. A Nil picture raises NilObjectException.
    void DrawPicture(const Ref<Picture>& picture, double x, double y);
    // Draws the source rectangle of the picture scaled into the destination rectangle, each axis on its
    // own, through its mask, with smooth filtering (a 2x picture drawn at half size averages each 2x2
    // block). Source pixels outside the source rectangle never bleed in. An empty rectangle draws nothing.
    // A Nil picture raises NilObjectException.
    void DrawPicture(const Ref<Picture>& picture, double destX, double destY, double destWidth, double destHeight,
        double sourceX, double sourceY, double sourceWidth, double sourceHeight);

    // Draws text in ForeColor with its baseline at y.
    // - wrapWidth 0 (or less): one line per line of the text, never wrapped.
    // - wrapWidth > 0, condense false: wrapped at word boundaries (inside a word only when the word alone
    //   is wider) to lines of at most wrapWidth, each next line one TextHeight lower.
    // - wrapWidth > 0, condense true: one line; a text wider than wrapWidth is shortened at its end and
    //   given an ellipsis "…" so that it fits.
    // With wrapWidth > 0 the lines are aligned within x .. x + wrapWidth by TextAlign.
    void DrawString(const std::string& text, double x, double y, double wrapWidth = 0, bool condense = false);
    // The advance width of the text on one line (the widest line when it holds line breaks).
    double StringWidth(const std::string& text);
    // The height of the text's lines when wrapped at wrapWidth (0: not wrapped): lines x TextHeight.
    double StringHeight(const std::string& text, double wrapWidth);
    // The current font's ascent (top of the line box to the baseline) and line height.
    double TextAscent();
    double TextHeight();

    // "System", "SmallSystem" or a font family name.
    const std::string& TextFont() const { return m_text.font; }
    void SetTextFont(const std::string& font);
    double TextSize() const { return m_text.size; }
    void SetTextSize(double pixels);
    bool Bold() const { return m_text.bold; }
    void SetBold(bool bold);
    bool Italic() const { return m_text.italic; }
    void SetItalic(bool italic);
    bool Underline() const { return m_text.underline; }
    void SetUnderline(bool underline);
    TextAlign Alignment() const { return m_text.align; }
    void SetAlignment(TextAlign align) { m_text.align = align; }
    // Takes the style's font, size, emphasis and alignment, and its colour as ForeColor.
    void SetTextStyle(const TextStyle& style);

    // A context whose origin is the corner (x, y) of this one and which cannot draw outside the
    // rectangle (nor outside this context's own clip). It starts with a copy of this context's settings
    // (colours, pen, font, alignment, recorder); later changes on either side do not reach the other.
    // Clip contexts nest. Width and Height are the rectangle's size.
    Graphics Clip(double x, double y, double width, double height);

    // Back to the settings of a new context: black, pen 1, "System" at size 0, plain, left-aligned. The
    // recorder is kept.
    void ResetState();

    // Every DrawString appends its text (as drawn: condensed texts with their ellipsis) to the recorder,
    // in drawing order; empty texts are not recorded. Nullptr stops recording. The vector must outlive
    // the recording contexts.
    void SetTextRecorder(std::vector<std::string>* recorder) { m_recorder = recorder; }
    std::vector<std::string>* TextRecorder() const { return m_recorder; }

    // For backends: the cairo context, set to this context's origin and clip.
    cairo_t* Cairo() const { return m_cr; }

private:
    friend class Picture;
    Graphics(cairo_surface_t* surface, int width, int height, std::shared_ptr<uint64_t> generation);

    const detail::Font& CurrentFont();
    void Touch();
    void SetSource(Color color);
    void Stroke();
    void RoundRectPath(double x, double y, double width, double height, double arcWidth, double arcHeight);
    void OvalPath(double x, double y, double width, double height);
    std::string Condensed(const std::string& text, double width);

    cairo_t* m_cr = nullptr;
    int m_width = 0;
    int m_height = 0;
    // Offset of this context's origin on the surface, and the surface's own size.
    double m_originX = 0;
    double m_originY = 0;
    int m_surfaceWidth = 0;
    int m_surfaceHeight = 0;
    // The clip rectangle on the surface: left, top, right, bottom.
    double m_clipRect[4] = {0, 0, 0, 0};
    std::shared_ptr<uint64_t> m_generation;

    Color m_foreColor;
    double m_penWidth = 1;
    // The text settings; the style's colour, wrapping and transparency are not used here.
    TextStyle m_text;
    const detail::Font* m_font = nullptr;
    uint64_t m_fontEpoch = 0;
    std::vector<std::string>* m_recorder = nullptr;
};

} // namespace fw
