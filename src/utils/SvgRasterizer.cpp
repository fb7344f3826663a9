/*
 * Turns SVG text into straight-alpha RGBA bytes and holds the arithmetic for fading single pixels.
 * rasterize sizes and clears the output, parses the text with librsvg, gets the image's size from
 * intrinsicSize, draws on a temporary Cairo surface and converts that surface into the output. The
 * handle and the surface are released by hand, so a new early return has to release what exists by
 * then. The two pixel functions at the end do not depend on a rasterized image and share only
 * clampChannel.
 */
#include "utils/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

#include "utils/gui/GuiUtils.h"

namespace vn::svg {
namespace {

// The range tests must stay ahead of the cast, because converting a double that does not fit the
// 8-bit type is undefined. 127.9 gives 127, 300 gives 255 and -0.5 gives 0.
std::uint8_t clampChannel(double v) {
    // Cut toward zero first, then keep within the 8 bits of a channel.
    const double cut = std::trunc(v);
    if (!(cut > 0.0)) return 0;  // also NaN
    if (cut >= 255.0) return 255;
    return static_cast<std::uint8_t>(cut);
}

// The image's own size in pixels: its width and height, else its view box.
bool intrinsicSize(RsvgHandle* handle, double& w, double& h) {
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) return true;
    gboolean hasW = FALSE, hasH = FALSE, hasViewBox = FALSE;
    RsvgLength lw, lh;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
    // The area test matters because rasterize divides by the width. When this fails too, w and h
    // hold nothing usable.
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
        w = viewBox.width;
        h = viewBox.height;
        return true;
    }
    return false;
}

}  // namespace

bool rasterize(std::string_view svg, int width, int height, RgbaImage& out) {
    out.width = std::max(width, 0);
    out.height = std::max(height, 0);
    // Widening to size_t before multiplying keeps large sizes from overflowing int. Done before
    // the first return, so the buffer fits width and height on failure too.
    out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    if (svg.empty()) return false;

    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        if (error) g_error_free(error);
        return false;
    }
    // Has to come before the size is asked for, since lengths in physical units are converted with
    // it: 1in becomes 96 pixels.
    rsvg_handle_set_dpi(handle, 96.0);

    double imageW = 0, imageH = 0;
    if (!intrinsicSize(handle, imageW, imageH)) {
        g_object_unref(handle);
        return false;
    }
    // Tested only after parsing and sizing, so that an unusable text still returns false at an
    // empty target size.
    if (out.width == 0 || out.height == 0) {
        g_object_unref(handle);
        return true;
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        cairo_t* cr = cairo_create(surface);
        // Only the widths count: a 16 × 32 image on a 32 × 32 target is scaled by 2 to 32 × 64,
        // and its lower half falls outside the surface.
        const double scale = out.width / imageW;
        cairo_scale(cr, scale, scale);
        RsvgRectangle viewport{0.0, 0.0, imageW, imageH};
        if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
            ok = false;
            if (error) g_error_free(error);
            error = nullptr;
        }
        cairo_destroy(cr);
        // Cairo requires a flush before the pixel memory is read directly.
        cairo_surface_flush(surface);
    }
    if (ok) {
        // Cairo keeps premultiplied native-endian ARGB words; hand out straight RGBA.
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // A row of the surface may be longer than width × 4 bytes, so rows are found by the stride
        // and not by the width.
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < out.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
            std::uint8_t* dst = &out.pixels[static_cast<size_t>(y) * out.width * 4];
            for (int x = 0; x < out.width; ++x, dst += 4) {
                const std::uint32_t p = row[x];
                const unsigned a = p >> 24;
                unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (a != 0 && a != 255) {
                    // Undoes the premultiplication, with a / 2 added to round to nearest: red 64
                    // at alpha 128 gives (16320 + 64) / 128 = 128.
                    r = std::min(255u, (r * 255 + a / 2) / a);
                    g = std::min(255u, (g * 255 + a / 2) / a);
                    b = std::min(255u, (b * 255 + a / 2) / a);
                }
                if (a == 0) r = g = b = 0;
                dst[0] = static_cast<std::uint8_t>(r);
                dst[1] = static_cast<std::uint8_t>(g);
                dst[2] = static_cast<std::uint8_t>(b);
                dst[3] = static_cast<std::uint8_t>(a);
            }
        }
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    if (!ok) std::fill(out.pixels.begin(), out.pixels.end(), 0);
    return ok;
}

std::uint8_t scaledAlpha(std::uint8_t alpha, int percent) {
    return clampChannel(static_cast<double>(alpha) * percent / 100.0);
}

std::array<std::uint8_t, 3> flattenedPixel(const std::uint8_t rgba[4], int percent,
                                           const std::array<std::uint8_t, 3>& background) {
    const double a = rgba[3] / 255.0;
    double changed[3];
    // Dark pixels are mixed with white using a share 10 points above the percentage: at 40, g is
    // 0.5 and m 127.5, so channel 20 becomes 137.5. At 90 the colour is unchanged, and above that
    // m is negative, which clampChannel has to catch.
    if (GuiUtils::isDarkClr(rgba[0], rgba[1], rgba[2])) {
        const double g = (percent + 10) / 100.0;
        const double m = (1 - g) * 255;
        for (int i = 0; i < 3; ++i) changed[i] = rgba[i] * g + m;
    } else {
        const double f = percent / 100.0;
        for (int i = 0; i < 3; ++i) changed[i] = rgba[i] * f;
    }
    std::array<std::uint8_t, 3> result{};
    // The blend stays in doubles and is cut once, here. Alpha 0 gives the background, alpha 255
    // the changed colour.
    for (int i = 0; i < 3; ++i) result[i] = clampChannel(background[i] * (1 - a) + changed[i] * a);
    return result;
}

}  // namespace vn::svg
