/*
 * Turns a list of draw commands into an ARGB image or a PNG file by replaying the commands on a
 * cairo context. The public entry points call render, which creates the surface, sets the
 * stage-to-pixel scale, runs the commands in list order and hands the finished surface back to be
 * read or written. Clips and glows nest through a stack of open layers that must be closed in
 * reverse order. Shape and glyph outlines are built on a separate scratch context and kept between
 * renders, so a renderer that is reused saves that work.
 */
#include "host/native/png_renderer.h"

#include <cairo.h>

#include <cmath>
#include <unordered_map>

#include "runtime/font.h"

namespace rt {

namespace {

// An image at this limit on both sides takes 16384 x 16384 x 4 bytes, which is 1 GiB.
constexpr int kMaxSide = 16384;
constexpr size_t kMaxCachedPaths = 8192;
// A miter longer than three line widths is cut to a bevel, which happens at corners sharper than
// about 39 degrees.
constexpr double kMiterLimit = 3;

// Reads rgb as 0xRRGGBB and ignores the top byte: 0xFF8000 gives red 1, green about 0.5 and blue
// 0. The colour is not premultiplied, as cairo expects here.
void setRgb(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                          (rgb & 0xFF) / 255.0, alpha);
}

void addStops(cairo_pattern_t* p, const Fill& f, double alpha) {
    double last = 0;
    for (const GradientStop& s : f.stops) {
        // Cairo orders stops by offset, so the running maximum keeps list order when offsets go
        // backwards: 0.5 then 0.3 becomes 0.5 then 0.5.
        last = std::max(last, std::clamp(s.offset, 0.0, 1.0));
        const double a = std::clamp(s.alpha, 0.0, 1.0) * alpha;
        cairo_pattern_add_color_stop_rgba(p, last, ((s.rgb >> 16) & 0xFF) / 255.0,
                                          ((s.rgb >> 8) & 0xFF) / 255.0, (s.rgb & 0xFF) / 255.0, a);
    }
}

// Builds a path in local coordinates on a scratch context; quadratics become cubics.
cairo_path_t* buildPath(cairo_t* scratch, const VectorPath& path) {
    // The identity matrix makes the copied coordinates equal the ones fed in. The caller owns the
    // returned path and must free it with cairo_path_destroy.
    cairo_identity_matrix(scratch);
    cairo_new_path(scratch);
    double cx = 0, cy = 0, sx = 0, sy = 0;
    for (const PathCommand& c : path.commands) {
        switch (c.op) {
            case PathCommand::Op::Move:
                cairo_move_to(scratch, c.x, c.y);
                cx = sx = c.x;
                cy = sy = c.y;
                break;
            case PathCommand::Op::Line:
                cairo_line_to(scratch, c.x, c.y);
                cx = c.x;
                cy = c.y;
                break;
            case PathCommand::Op::Quad:
                // Without a current point cairo would start the curve at its first control point,
                // so the start is set explicitly; it is 0,0 when no command came before.
                if (!cairo_has_current_point(scratch)) cairo_move_to(scratch, cx, cy);
                // Each cubic control point lies two thirds of the way from an end point to the
                // quadratic's control point. On one axis, start 0, control 3 and end 6 give cubic
                // controls 2 and 4.
                cairo_curve_to(scratch, cx + 2.0 / 3.0 * (c.x1 - cx), cy + 2.0 / 3.0 * (c.y1 - cy),
                               c.x + 2.0 / 3.0 * (c.x1 - c.x), c.y + 2.0 / 3.0 * (c.y1 - c.y), c.x,
                               c.y);
                cx = c.x;
                cy = c.y;
                break;
            case PathCommand::Op::Cubic:
                if (!cairo_has_current_point(scratch)) cairo_move_to(scratch, cx, cy);
                cairo_curve_to(scratch, c.x1, c.y1, c.x2, c.y2, c.x, c.y);
                cx = c.x;
                cy = c.y;
                break;
            case PathCommand::Op::Close:
                cairo_close_path(scratch);
                // Closing moves the current point back to the start of the subpath, and a curve
                // that follows must be computed from there.
                cx = sx;
                cy = sy;
                break;
        }
    }
    cairo_path_t* p = cairo_copy_path(scratch);
    cairo_new_path(scratch);
    return p;
}

// Cairo puts a context into a lasting error state when it is given a matrix that cannot be
// inverted, and later drawing is then lost. Testing first costs only the one item. A scale of 1e-7
// on both axes has determinant 1e-14 and is refused.
bool usable(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && std::abs(m.a * m.d - m.b * m.c) > 1e-12;
}

}  // namespace

// Holds the path caches, which outlive a render, and the drawing state, which render sets up
// afresh on each call.
struct CairoRenderer::Impl {
    // One pixel is enough, because the scratch context only collects paths and nothing is painted
    // on it.
    cairo_surface_t* scratchSurface = nullptr;
    cairo_t* scratch = nullptr;
    // Owned paths by pathId. The first geometry seen for an id is reused until the cache is
    // emptied, so an id has to keep meaning the same shape.
    std::unordered_map<uint32_t, cairo_path_t*> paths;
    // Glyph outlines in font units (y up) of one face.
    const Font* glyphFont = nullptr;
    // A null value records a glyph without an outline, so the font is not asked for it again.
    std::unordered_map<char32_t, cairo_path_t*> glyphs;
    std::vector<GlyphPathOp> glyphScratch;

    // Set only while render is running; the drawing methods depend on it.
    cairo_t* cr = nullptr;
    Matrix view;  // the host's scale from stage to pixels
    enum class Layer { Clip, Glow };
    struct Open {
        Layer layer;
        GlowFilter glow;
    };
    // Mirrors cairo's own nesting of saves and groups, innermost layer last.
    std::vector<Open> open;

    Impl() {
        scratchSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        scratch = cairo_create(scratchSurface);
    }
    ~Impl() {
        clearPaths();
        cairo_destroy(scratch);
        cairo_surface_destroy(scratchSurface);
    }
    // Frees shapes and glyphs alike, so pointers obtained earlier from either cache are dead
    // afterwards.
    void clearPaths() {
        for (auto& [id, p] : paths) cairo_path_destroy(p);
        paths.clear();
        for (auto& [cp, p] : glyphs)
            if (p) cairo_path_destroy(p);
        glyphs.clear();
    }

    // nullptr for a glyph with nothing to fill (a space).
    cairo_path_t* glyphPath(const Font& font, char32_t cp) {
        // Outlines are keyed by code point alone, so those of another face must go before this one
        // is used.
        if (glyphFont != &font) {
            for (auto& [c, p] : glyphs)
                if (p) cairo_path_destroy(p);
            glyphs.clear();
            glyphFont = &font;
        }
        auto it = glyphs.find(cp);
        if (it != glyphs.end()) return it->second;
        cairo_path_t* path = nullptr;
        if (font.glyphOutline(cp, glyphScratch)) {
            cairo_identity_matrix(scratch);
            cairo_new_path(scratch);
            double px = 0, py = 0;
            for (const GlyphPathOp& op : glyphScratch) {
                switch (op.type) {
                    case GlyphPathOp::Type::Move:
                        // Font contours are implicitly closed, so a new one first closes the one
                        // before. On the first contour there is no current point and the call does
                        // nothing.
                        cairo_close_path(scratch);
                        cairo_move_to(scratch, op.x, op.y);
                        break;
                    case GlyphPathOp::Type::Line:
                        cairo_line_to(scratch, op.x, op.y);
                        break;
                    case GlyphPathOp::Type::Quad:
                        cairo_curve_to(scratch, px + 2.0 / 3.0 * (op.cx - px),
                                       py + 2.0 / 3.0 * (op.cy - py),
                                       op.x + 2.0 / 3.0 * (op.cx - op.x),
                                       op.y + 2.0 / 3.0 * (op.cy - op.y), op.x, op.y);
                        break;
                }
                // The quadratic case needs the previous end point, so this is updated after each
                // operation.
                px = op.x;
                py = op.y;
            }
            cairo_close_path(scratch);
            path = cairo_copy_path(scratch);
            cairo_new_path(scratch);
        }
        glyphs.emplace(cp, path);
        return path;
    }

    // Sets the command's matrix; false when it squashes everything to nothing.
    bool setMatrix(const Matrix& local) {
        // The local matrix applies first, then the stage-to-pixel scale.
        const Matrix m = view * local;
        if (!usable(m)) return false;
        cairo_matrix_t cm;
        cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
        cairo_set_matrix(cr, &cm);
        return true;
    }

    // Appends the item's path to the current path, in the current matrix.
    void appendPath(const ShapeItem& item) {
        // Id 0 marks a path that is not cached: it is built, appended and freed on the spot.
        if (item.pathId == 0) {
            cairo_path_t* p = buildPath(scratch, item.path);
            cairo_append_path(cr, p);
            cairo_path_destroy(p);
            return;
        }
        auto it = paths.find(item.pathId);
        if (it == paths.end()) {
            // A full cache is emptied as a whole. This must come before the insert, or the new
            // path would be freed before it is used.
            if (paths.size() >= kMaxCachedPaths) clearPaths();
            it = paths.emplace(item.pathId, buildPath(scratch, item.path)).first;
        }
        cairo_append_path(cr, it->second);
    }

    // The matrix is set before the path and the pattern, so outline and gradient points are both
    // read in the item's local coordinates.
    void fill(const DrawCommand& c) {
        const Fill& f = c.item->fill;
        if (!setMatrix(c.matrix)) return;
        cairo_new_path(cr);
        appendPath(*c.item);
        cairo_set_fill_rule(
            cr, c.item->path.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_pattern_t* pattern = nullptr;
        switch (f.kind) {
            case Fill::Kind::None:
                cairo_new_path(cr);
                return;
            case Fill::Kind::Solid:
                setRgb(cr, f.rgb, c.alpha * std::clamp(f.alpha, 0.0, 1.0));
                break;
            case Fill::Kind::Linear:
                pattern = cairo_pattern_create_linear(f.p0.x, f.p0.y, f.p1.x, f.p1.y);
                break;
            case Fill::Kind::Radial:
                // The gradient runs from a zero-radius circle at p1, the focus, out to the circle
                // of the given radius around p0.
                pattern = cairo_pattern_create_radial(f.p1.x, f.p1.y, 0, f.p0.x, f.p0.y,
                                                      std::max(f.radius, 0.0));
                break;
        }
        if (pattern) {
            addStops(pattern, f, c.alpha);
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
            cairo_set_source(cr, pattern);
            // The context holds its own reference after cairo_set_source, so this releases only
            // the local one.
            cairo_pattern_destroy(pattern);
        }
        cairo_fill(cr);
    }

    void stroke(const DrawCommand& c) {
        const Stroke& s = c.item->stroke;
        if (!setMatrix(c.matrix)) return;
        cairo_new_path(cr);
        appendPath(*c.item);
        // The width is in local units and scales with the item: a width of 2 under a threefold
        // scale covers 6 pixels.
        cairo_set_line_width(cr, s.width);
        cairo_set_line_cap(cr, s.cap == Stroke::Cap::Round  ? CAIRO_LINE_CAP_ROUND
                               : s.cap == Stroke::Cap::Butt ? CAIRO_LINE_CAP_BUTT
                                                            : CAIRO_LINE_CAP_SQUARE);
        cairo_set_line_join(cr, s.join == Stroke::Join::Round   ? CAIRO_LINE_JOIN_ROUND
                                : s.join == Stroke::Join::Miter ? CAIRO_LINE_JOIN_MITER
                                                                : CAIRO_LINE_JOIN_BEVEL);
        cairo_set_miter_limit(cr, kMiterLimit);
        setRgb(cr, s.rgb, c.alpha * std::clamp(s.alpha, 0.0, 1.0));
        cairo_stroke(cr);
    }

    void rect(const DrawCommand& c) {
        if (!setMatrix(c.matrix)) return;
        cairo_new_path(cr);
        cairo_rectangle(cr, c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        setRgb(cr, c.rgb, c.alpha);
        if (c.outline) {
            // One unit in the command's coordinates, not one pixel, and centred on the rectangle's
            // edge.
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    }

    void text(const DrawList& list, const DrawCommand& c);

    // Saves the state, then joins the listed paths into one clip. The layer is recorded even if no
    // path is usable, so that its PopClip still finds a match.
    void pushClip(const DrawList& list, const DrawCommand& c) {
        cairo_save(cr);
        open.push_back({Layer::Clip, {}});
        cairo_new_path(cr);
        // The range is cut to the list: first 10 and count 5 with 12 paths leaves 2, and a start
        // past the end leaves none.
        const size_t first = std::min<size_t>(c.clipFirst, list.clipPaths.size());
        const size_t n = std::min<size_t>(c.clipCount, list.clipPaths.size() - first);
        bool evenOdd = false;
        for (size_t i = first; i < first + n; ++i) {
            const ClipPath& p = list.clipPaths[i];
            // Cairo transforms points as they are appended, so each path can have its own matrix
            // within the one combined clip.
            if (!p.item || !setMatrix(p.matrix)) continue;
            appendPath(*p.item);
            evenOdd = p.item->path.evenOdd;
        }
        // One path keeps its own rule; several are joined under non-zero, as on the canvas.
        cairo_set_fill_rule(cr,
                            n == 1 && evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        // Intersects with the clip already in force. An empty path yields an empty clip, which
        // hides everything up to the matching pop.
        cairo_clip(cr);
    }

    // Drawing after this goes to a separate transparent layer until popGlow takes it back as a
    // pattern.
    void pushGlow(const DrawCommand& c) {
        cairo_push_group(cr);
        open.push_back({Layer::Glow, c.glow});
    }

    // A blur stand-in: the layer's silhouette stamped in the glow colour on rings around each
    // pixel, then the layer itself on top.
    void popGlow(const GlowFilter& g) {
        cairo_pattern_t* layer = cairo_pop_group(cr);
        cairo_save(cr);
        // From here on, offsets are in pixels, whatever matrix the last item left behind.
        cairo_identity_matrix(cr);
        // Half the blur size, scaled to pixels: a blurX of 8 at double view scale reaches 8
        // pixels. The matrices of the items inside the glow play no part.
        const double rx = std::max(g.blurX, 0.0) * 0.5 * std::abs(view.a);
        const double ry = std::max(g.blurY, 0.0) * 0.5 * std::abs(view.d);
        const double alpha = std::clamp(g.alpha, 0.0, 1.0);
        constexpr int kRings = 3, kSteps = 12;
        if (rx > 0.25 || ry > 0.25) {
            // Rings at full, two thirds and one third of the radius, with the outermost painted
            // first.
            for (int ring = kRings; ring >= 1; --ring) {
                // Strength fades outwards: at alpha 1 and strength 2 the rings want 0.67, 1 and 1,
                // from outer to inner.
                const double want = alpha * std::min(1.0, std::max(g.strength, 0.0) / ring);
                // Several stamps overlap at a pixel; share the opacity among about three.
                const double each = 1 - std::pow(1 - std::min(want, 0.999), 1.0 / 3);
                setRgb(cr, g.color, each);
                const double f = static_cast<double>(ring) / kRings;
                for (int k = 0; k < kSteps; ++k) {
                    const double t = 2 * M_PI * k / kSteps;
                    cairo_matrix_t m;
                    // A pattern matrix maps from the page to the pattern, so the negative shift
                    // moves the stamp in the positive direction.
                    cairo_matrix_init_translate(&m, -rx * f * std::cos(t), -ry * f * std::sin(t));
                    cairo_pattern_set_matrix(layer, &m);
                    cairo_mask(cr, layer);
                }
            }
        }
        cairo_matrix_t id;
        cairo_matrix_init_identity(&id);
        // Undoes the last stamp's shift, so that the layer itself lands where it was drawn.
        cairo_pattern_set_matrix(layer, &id);
        cairo_set_source(cr, layer);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(layer);
    }

    void pop(Layer want) {
        if (open.empty() || open.back().layer != want) return;  // unbalanced: ignore
        // Copied, because pop_back destroys the entry while its glow settings are still needed.
        const Open o = open.back();
        open.pop_back();
        if (o.layer == Layer::Clip)
            cairo_restore(cr);
        else
            popGlow(o.glow);
    }

    // On success the caller owns the surface in surfaceOut and must destroy it; on failure
    // surfaceOut is left unset and nothing is handed over.
    bool render(const DrawList& list, int width, int height, cairo_surface_t** surfaceOut,
                std::string* error) {
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
            if (error)
                *error = "render: image size " + std::to_string(width) + "x" +
                         std::to_string(height) + " is out of range";
            return false;
        }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        // Cairo reports failure through an error surface rather than null, and that surface is
        // destroyed too.
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            if (error)
                *error =
                    std::string("render: ") + cairo_status_to_string(cairo_surface_status(surface));
            cairo_surface_destroy(surface);
            return false;
        }
        cr = cairo_create(surface);
        // Stretches the stage to the image on each axis separately: a stage 550 wide in an image
        // 1100 wide gives 2. A size that is not positive gives a scale of 1.
        view = Matrix{list.width > 0 ? width / list.width : 1,    0, 0,
                      list.height > 0 ? height / list.height : 1, 0, 0};
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
        setRgb(cr, list.background, 1);
        cairo_paint(cr);
        open.clear();
        // A pop that does not match the innermost layer is skipped. Layers still open after the
        // loop are closed from the inside out, so an unfinished glow still reaches the image.
        for (const DrawCommand& c : list.commands) {
            switch (c.type) {
                case DrawCommand::Type::Fill:
                    if (c.item) fill(c);
                    break;
                case DrawCommand::Type::Stroke:
                    if (c.item && c.item->stroke.enabled()) stroke(c);
                    break;
                case DrawCommand::Type::Rect:
                    rect(c);
                    break;
                case DrawCommand::Type::Text:
                    text(list, c);
                    break;
                case DrawCommand::Type::PushClip:
                    pushClip(list, c);
                    break;
                case DrawCommand::Type::PopClip:
                    pop(Layer::Clip);
                    break;
                case DrawCommand::Type::PushGlow:
                    pushGlow(c);
                    break;
                case DrawCommand::Type::PopGlow:
                    pop(Layer::Glow);
                    break;
            }
        }
        while (!open.empty()) pop(open.back().layer);
        // A cairo context keeps its first error, so one check here covers all the drawing above.
        const cairo_status_t st = cairo_status(cr);
        cairo_destroy(cr);
        cr = nullptr;
        if (st != CAIRO_STATUS_SUCCESS) {
            if (error) *error = std::string("render: ") + cairo_status_to_string(st);
            cairo_surface_destroy(surface);
            return false;
        }
        // Needed before the pixels are read directly through the data pointer.
        cairo_surface_flush(surface);
        *surfaceOut = surface;
        return true;
    }
};

// Lines are drawn from the bundled face's outlines, advancing without kerning, as laid out.
void CairoRenderer::Impl::text(const DrawList& list, const DrawCommand& c) {
    const std::shared_ptr<Font>& font = Font::bundled();
    // Written as a negated comparison so that a NaN size is refused as well.
    if (!font || !(c.size > 0)) return;
    const std::u32string text = decodeUtf8(list.textOf(c));
    const double s = font->scale(c.size);
    setRgb(cr, c.rgb, c.alpha);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    double pen = c.x;
    for (char32_t cp : text) {
        if (cairo_path_t* glyph = glyphPath(*font, cp)) {
            // Scales font units to text size, flips y and moves the origin to the pen. With s
            // 0.02, pen 50 and baseline 30, the glyph point 100,700 lands at 52,16.
            if (setMatrix(c.matrix * Matrix{s, 0, 0, -s, pen, c.baseline})) {
                cairo_new_path(cr);
                cairo_append_path(cr, glyph);
                if (c.bold) {
                    // No bold face: thicken the regular one.
                    cairo_fill_preserve(cr);
                    // The width is in font units because the glyph matrix is still set: 35 for an
                    // em of 1000, adding 17.5 on each side of the outline.
                    cairo_set_line_width(cr, font->unitsPerEm() * 0.035);
                    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                    cairo_stroke(cr);
                } else {
                    cairo_fill(cr);
                }
            }
        }
        // Runs for blank glyphs too, which is how a space takes up room. Bold text advances by the
        // same amount as regular text.
        pen += font->advance(cp, c.size);
    }
}

CairoRenderer::CairoRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, as unique_ptr needs in order to delete it.
CairoRenderer::~CairoRenderer() = default;

// Fills argb row by row without padding, with colours not premultiplied by alpha. If rendering
// fails, argb is left as it was.
bool CairoRenderer::renderToImage(const DrawList& list, int width, int height,
                                  std::vector<uint32_t>& argb, std::string* error) {
    cairo_surface_t* surface = nullptr;
    if (!impl_->render(list, width, height, &surface, error)) return false;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows are stepped by cairo's own stride in bytes, not by an assumed width times 4.
    const int stride = cairo_image_surface_get_stride(surface);
    argb.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t out = p;
            // Cairo stores colours multiplied by alpha. Opaque pixels need no change, and alpha 0
            // would divide by zero.
            if (a != 0 && a != 255) {
                auto un = [a](uint32_t v) {
                    // Divides with rounding: alpha 128 with a stored value of 64 gives (16320 +
                    // 64) / 128 = 128.
                    return std::min<uint32_t>(255, (v * 255 + a / 2) / a);
                };
                out =
                    a << 24 | un((p >> 16) & 0xFF) << 16 | un((p >> 8) & 0xFF) << 8 | un(p & 0xFF);
            }
            argb[static_cast<size_t>(y) * width + x] = out;
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

bool CairoRenderer::renderToPng(const DrawList& list, int width, int height,
                                const std::string& path, std::string* error) {
    cairo_surface_t* surface = nullptr;
    if (!impl_->render(list, width, height, &surface, error)) return false;
    const cairo_status_t st = cairo_surface_write_to_png(surface, path.c_str());
    // Freed before the status is examined, so both outcomes release it.
    cairo_surface_destroy(surface);
    if (st != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "render: cannot write " + path + ": " + cairo_status_to_string(st);
        return false;
    }
    return true;
}

// Builds a renderer for this one call, so its path caches start empty and are thrown away. For a
// series of images, keeping one CairoRenderer reuses them.
bool renderToPng(const DrawList& list, int width, int height, const std::string& path,
                 std::string* error) {
    CairoRenderer r;
    return r.renderToPng(list, width, height, path, error);
}

// Passes no error string, so the caller learns only that rendering failed, not why.
bool renderToImage(const DrawList& list, int width, int height, std::vector<uint32_t>& argb) {
    CairoRenderer r;
    return r.renderToImage(list, width, height, argb, nullptr);
}

}  // namespace rt
