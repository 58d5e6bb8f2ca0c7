// SVG path data in and out, flattening and exact bounds of VectorPath.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/decimal.h"
#include "runtime/graphics.h"

namespace rt {

namespace {

using Op = PathCommand::Op;

// Compares with ASCII directly, so it does not depend on the locale and accepts a negative char,
// which std::isdigit does not.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool isCommand(char c) {
    // strchr also matches the terminating zero, so without the second test the '\0' that
    // Lexer::peek gives at the end would pass for a command.
    return std::strchr("MmLlHhVvCcSsQqTtAaZz", c) != nullptr && c != 0;
}

std::string describe(char c) {
    if (c >= 0x20 && c < 0x7f) return std::string("'") + c + "'";
    char buf[16];
    // The cast stops a negative char from being sign-extended: byte 0xC3 prints as 0xC3, not as
    // 0xFFFFFFC3.
    std::snprintf(buf, sizeof buf, "byte 0x%02X", static_cast<unsigned char>(c));
    return buf;
}

// Tokenizer over SVG path data: numbers, flags and the separators SVG allows between them.
class Lexer {
public:
    // Keeps a view, not a copy, so the text must outlive the lexer.
    explicit Lexer(std::string_view d) : d_(d) {}

    size_t pos() const { return i_; }
    bool atEnd() const { return i_ >= d_.size(); }
    char peek() const { return atEnd() ? '\0' : d_[i_]; }
    void advance() { ++i_; }
    void skipSpace() {
        while (!atEnd() && isSpace(d_[i_])) ++i_;
    }
    // Whitespace with at most one comma, as between two arguments.
    void skipSeparator() {
        skipSpace();
        if (peek() == ',') {
            ++i_;
            skipSpace();
        }
    }
    // Accepts an optional sign, an optional dot and then requires a digit: "-.5" counts, while
    // "-", "." and "+e3" do not. Parser::command uses the same test to decide whether another
    // group of arguments follows.
    bool numberAhead() const {
        size_t j = i_;
        if (j < d_.size() && (d_[j] == '+' || d_[j] == '-')) ++j;
        if (j < d_.size() && d_[j] == '.') ++j;
        return j < d_.size() && isDigit(d_[j]);
    }
    // Reads one number at the cursor; false (cursor unchanged) when there is none.
    bool number(double& out) {
        if (!numberAhead()) return false;
        const size_t start = i_;
        size_t j = i_;
        if (d_[j] == '+' || d_[j] == '-') ++j;
        while (j < d_.size() && isDigit(d_[j])) ++j;
        // A second dot ends the number, so "1.5.5" reads as 1.5 and then .5.
        if (j < d_.size() && d_[j] == '.') {
            ++j;
            while (j < d_.size() && isDigit(d_[j])) ++j;
        }
        if (j < d_.size() && (d_[j] == 'e' || d_[j] == 'E')) {
            // Scans the exponent on a separate index and takes it only when a digit is found:
            // "2e3" is consumed whole, but "2e" gives 2 and leaves the cursor on the "e".
            size_t k = j + 1;
            if (k < d_.size() && (d_[k] == '+' || d_[k] == '-')) ++k;
            if (k < d_.size() && isDigit(d_[k])) {
                while (k < d_.size() && isDigit(d_[k])) ++k;
                j = k;
            }
        }
        out = decimalToDouble(d_.substr(start, j - start));
        i_ = j;
        return true;
    }
    // An arc flag is a single 0 or 1 that may run straight into the next number.
    bool flag(bool& out) {
        // Takes exactly one character. In "a1 1 0 01.5.5" the flags are 0 and 1, and the end point
        // is .5 .5.
        const char c = peek();
        if (c != '0' && c != '1') return false;
        out = c == '1';
        ++i_;
        return true;
    }

private:
    std::string_view d_;
    size_t i_ = 0;
};

// Turns path data into absolute Move, Line, Quad, Cubic and Close commands. run() takes the
// command letters, command() reads their argument groups, apply() resolves relative coordinates
// and shorthands, and push() and close() append the result while they track the pen. The state is
// never reset, so one parser serves one run.
class Parser {
public:
    Parser(std::string_view d, std::string* error) : lex_(d), error_(error) {}

    std::optional<VectorPath> run() {
        lex_.skipSpace();
        // Empty or blank text is a valid path without commands, not an error.
        if (lex_.atEnd()) return path_;
        if (lex_.peek() != 'M' && lex_.peek() != 'm')
            return fail("path must start with M, found " + describe(lex_.peek()) + " at " +
                        std::to_string(lex_.pos()));
        while (true) {
            lex_.skipSpace();
            if (lex_.atEnd()) break;
            // Position of the letter itself, kept for messages about arguments that turn out to be
            // missing.
            const size_t at = lex_.pos();
            const char c = lex_.peek();
            if (!isCommand(c)) return fail(unexpected());
            lex_.advance();
            if (!command(c, at)) return std::nullopt;
        }
        return path_;
    }

private:
    static constexpr int argCount(char upper) {
        switch (upper) {
            case 'M':
            case 'L':
            case 'T':
                return 2;
            case 'H':
            case 'V':
                return 1;
            case 'S':
            case 'Q':
                return 4;
            case 'C':
                return 6;
            case 'A':
                return 7;
            default:
                return 0;
        }
    }

    // The result converts to run()'s return type; the bool methods ignore it and return false, and
    // run() then gives nullopt itself. A null error_ just drops the message.
    std::nullopt_t fail(const std::string& message) {
        if (error_) *error_ = message;
        return std::nullopt;
    }
    std::string unexpected() const {
        return "unexpected " + describe(lex_.peek()) + " at " + std::to_string(lex_.pos());
    }

    // Reads the arguments of one repetition; the first is already known to be there.
    bool readArgs(char c, size_t at, int count, double* a) {
        const bool arc = c == 'A' || c == 'a';
        for (int k = 0; k < count; ++k) {
            if (k > 0) lex_.skipSeparator();
            // Taken before the number is consumed, so that a range error points at its first
            // character.
            const size_t argAt = lex_.pos();
            bool ok;
            // Arguments 3 and 4 of an arc are flags. Reading them with number() would swallow "01"
            // as a single 1.
            if (arc && (k == 3 || k == 4)) {
                bool f = false;
                ok = lex_.flag(f);
                a[k] = f ? 1 : 0;
                // End of text or a command letter is left to the check below, which reports
                // missing coordinates rather than a bad flag.
                if (!ok && !lex_.atEnd() && !isCommand(lex_.peek())) {
                    fail("arc flag must be 0 or 1 at " + std::to_string(lex_.pos()));
                    return false;
                }
            } else {
                ok = lex_.number(a[k]);
            }
            if (!ok) {
                if (lex_.atEnd() || isCommand(lex_.peek()))
                    fail(std::string("missing coordinates after '") + c + "' at " +
                         std::to_string(at));
                else
                    fail(unexpected());
                return false;
            }
            // Stops here because an infinite or NaN coordinate would spread through the pen into
            // the relative commands that follow.
            if (!std::isfinite(a[k])) {
                fail("number out of range at " + std::to_string(argAt));
                return false;
            }
        }
        return true;
    }

    // Runs one command letter with all its argument groups: "L1 2 3 4" calls apply() twice.
    bool command(char c, size_t at) {
        if (c == 'Z' || c == 'z') {
            close();
            return true;
        }
        // Clearing bit 0x20 gives the upper case of an ASCII letter: 'l' is 0x6C and becomes 0x4C,
        // 'L'. The caller has already checked that c is a command letter.
        const char upper = static_cast<char>(c & ~0x20);
        const bool rel = c != upper;
        const int count = argCount(upper);
        lex_.skipSpace();
        if (!lex_.numberAhead()) {
            // No comma may stand between the letter and its first argument, so one found here is
            // reported as missing coordinates.
            if (lex_.atEnd() || isCommand(lex_.peek()) || lex_.peek() == ',')
                fail(std::string("missing coordinates after '") + c + "' at " + std::to_string(at));
            else
                fail(unexpected());
            return false;
        }
        bool first = true;
        // Each group is applied before the next is read, because a relative group starts where the
        // previous one left the pen: "l1 0 1 0" from (0, 0) ends at (2, 0).
        do {
            double a[7] = {};
            if (!readArgs(c, at, count, a)) return false;
            apply(upper, rel, first, a);
            first = false;
            lex_.skipSeparator();
        } while (lex_.numberAhead());
        return true;
    }

    // Appends one command and moves the pen to its end point. The nested call goes only one level
    // deep, since it pushes a Move.
    void push(PathCommand cmd) {
        // A drawing command right after Z starts a new sub-path at the closed one's start.
        if (cmd.op != Op::Move && needMove_) push(PathCommand{Op::Move, startX_, startY_});
        if (cmd.op == Op::Move) {
            startX_ = cmd.x;
            startY_ = cmd.y;
        }
        needMove_ = false;
        path_.commands.push_back(cmd);
        curX_ = cmd.x;
        curY_ = cmd.y;
    }

    void close() {
        // Set before the early return, so an S or T after any Z does not reflect an old control
        // point.
        last_ = 'Z';
        // A repeated Z adds nothing.
        if (path_.commands.empty() || needMove_) return;
        path_.commands.push_back(PathCommand{Op::Close, startX_, startY_});
        // The pen returns to the sub-path's start, which is where a relative command after Z
        // counts from.
        curX_ = startX_;
        curY_ = startY_;
        needMove_ = true;
    }

    void apply(char upper, bool rel, bool first, const double* a) {
        // Offsets are read before push() moves the pen, so all points of one group are relative to
        // the same position.
        const double ox = rel ? curX_ : 0, oy = rel ? curY_ : 0;
        char kind = upper;
        switch (upper) {
            case 'M':
                // Pairs after the first are line-tos.
                if (first) {
                    push(PathCommand{Op::Move, ox + a[0], oy + a[1]});
                } else {
                    push(PathCommand{Op::Line, ox + a[0], oy + a[1]});
                    kind = 'L';
                }
                break;
            case 'L':
                push(PathCommand{Op::Line, ox + a[0], oy + a[1]});
                break;
            case 'H':
                push(PathCommand{Op::Line, ox + a[0], curY_});
                break;
            case 'V':
                push(PathCommand{Op::Line, curX_, oy + a[0]});
                break;
            case 'C':
                cubic(ox + a[0], oy + a[1], ox + a[2], oy + a[3], ox + a[4], oy + a[5]);
                break;
            case 'S': {
                // Only a preceding C or S leaves a control point that may be mirrored through the
                // pen: pen (10, 0) and control (8, 3) give (12, -3). After anything else ctrlX_
                // and ctrlY_ are stale, and the pen itself serves as first control point.
                const bool reflect = last_ == 'C' || last_ == 'S';
                const double x1 = reflect ? 2 * curX_ - ctrlX_ : curX_;
                const double y1 = reflect ? 2 * curY_ - ctrlY_ : curY_;
                cubic(x1, y1, ox + a[0], oy + a[1], ox + a[2], oy + a[3]);
                break;
            }
            case 'Q':
                quad(ox + a[0], oy + a[1], ox + a[2], oy + a[3]);
                break;
            case 'T': {
                // As for S, but after Q or T. quad() stores the mirrored point too, so a chain of
                // T commands mirrors it again each time.
                const bool reflect = last_ == 'Q' || last_ == 'T';
                const double x1 = reflect ? 2 * curX_ - ctrlX_ : curX_;
                const double y1 = reflect ? 2 * curY_ - ctrlY_ : curY_;
                quad(x1, y1, ox + a[0], oy + a[1]);
                break;
            }
            case 'A':
                // Radii, rotation and flags are the same in both letter cases; only the end point
                // takes the offset.
                arc(a[0], a[1], a[2], a[3] != 0, a[4] != 0, ox + a[5], oy + a[6]);
                break;
            default:
                break;
        }
        // Updated last, because S and T above need the command before this one.
        last_ = kind;
    }

    void cubic(double x1, double y1, double x2, double y2, double x, double y) {
        // PathCommand takes the end point first, then the control points.
        push(PathCommand{Op::Cubic, x, y, x1, y1, x2, y2});
        ctrlX_ = x2;
        ctrlY_ = y2;
    }
    void quad(double x1, double y1, double x, double y) {
        push(PathCommand{Op::Quad, x, y, x1, y1});
        ctrlX_ = x1;
        ctrlY_ = y1;
    }

    // Endpoint arc to cubics: find the centre and angles, then one cubic per quarter turn or less.
    void arc(double rx, double ry, double rotationDeg, bool large, bool sweep, double x, double y) {
        const double x0 = curX_, y0 = curY_;
        // With equal end points the arc is dropped: no command is pushed and the pen stays.
        if (x0 == x && y0 == y) return;
        rx = std::abs(rx);
        ry = std::abs(ry);
        // A zero radius degenerates to a straight line; going on would divide by zero below.
        if (rx == 0 || ry == 0) {
            push(PathCommand{Op::Line, x, y});
            return;
        }
        const double phi = rotationDeg * M_PI / 180.0;
        const double cs = std::cos(phi), sn = std::sin(phi);
        const double dx = (x0 - x) / 2, dy = (y0 - y) / 2;
        // Half the chord, turned into the ellipse's own axes with the chord's midpoint as origin.
        const double x1p = cs * dx + sn * dy, y1p = -sn * dx + cs * dy;
        const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
        // Above 1 the ellipse is too small to reach both ends, so both radii grow by the same
        // factor. Radii 1 and 1 with ends 4 apart give lambda 4, hence radii 2 and 2.
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double rx2 = rx * rx, ry2 = ry * ry;
        const double num = rx2 * ry2 - rx2 * y1p * y1p - ry2 * x1p * x1p;
        const double den = rx2 * y1p * y1p + ry2 * x1p * x1p;
        // After such scaling num is zero in theory but may round to slightly below it; max keeps
        // the square root from giving NaN.
        double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
        // Two ellipses fit the same ends and radii, with centres on opposite sides of the chord;
        // the two flags together pick one by the sign.
        if (large == sweep) coef = -coef;
        const double cxp = coef * rx * y1p / ry, cyp = -coef * ry * x1p / rx;
        const double cx = cs * cxp - sn * cyp + (x0 + x) / 2;
        const double cy = sn * cxp + cs * cyp + (y0 + y) / 2;
        const double ux = (x1p - cxp) / rx, uy = (y1p - cyp) / ry;
        const double vx = (-x1p - cxp) / rx, vy = (-y1p - cyp) / ry;
        const double theta1 = std::atan2(uy, ux);
        // Cross and dot product give the signed angle between start and end, at most half a turn.
        // The next two lines add or take a full turn where its sign disagrees with sweep: -90
        // degrees with sweep set becomes 270.
        double dtheta = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        if (!sweep && dtheta > 0) dtheta -= 2 * M_PI;
        if (sweep && dtheta < 0) dtheta += 2 * M_PI;
        // The small allowance keeps a quarter turn that rounds a little high from being split in
        // two; max gives tiny arcs one piece.
        const int n =
            std::max(1, static_cast<int>(std::ceil(std::abs(dtheta) / (M_PI / 2) - 1e-9)));
        const double delta = dtheta / n;
        // Handle length as a fraction of the tangent vector, about 0.5523 for a quarter turn. It
        // is negative when the arc runs backwards, which turns the handles round as well.
        const double k = 4.0 / 3.0 * std::tan(delta / 4);
        // Gives the point at angle t and the derivative there, both rotated back into path
        // coordinates.
        auto at = [&](double t, double& px, double& py, double& tx, double& ty) {
            const double ct = std::cos(t), st = std::sin(t);
            px = cx + rx * ct * cs - ry * st * sn;
            py = cy + rx * ct * sn + ry * st * cs;
            tx = -rx * st * cs - ry * ct * sn;
            ty = -rx * st * sn + ry * ct * cs;
        };
        double t = theta1;
        double px, py, tx, ty;
        at(t, px, py, tx, ty);
        for (int i = 0; i < n; ++i) {
            const double t2 = (i == n - 1) ? theta1 + dtheta : t + delta;
            double qx, qy, sx, sy;
            at(t2, qx, qy, sx, sy);
            // Ends on the requested point exactly, so that rounding in the angles does not shift
            // the pen for later commands.
            if (i == n - 1) {
                qx = x;
                qy = y;
            }
            cubic(px + k * tx, py + k * ty, qx - k * sx, qy - k * sy, qx, qy);
            t = t2;
            px = qx;
            py = qy;
            tx = sx;
            ty = sy;
        }
    }

    Lexer lex_;
    std::string* error_;
    VectorPath path_;
    // Pen, start of the current sub-path and last control point, all in absolute coordinates.
    double curX_ = 0, curY_ = 0, startX_ = 0, startY_ = 0, ctrlX_ = 0, ctrlY_ = 0;
    char last_ = 0;  // previous command, upper case, for S/T reflection
    // True from a Z until the next command is pushed.
    bool needMove_ = false;
};

// Appends at most four decimals without trailing zeros: 250 gives "250", 0.5 gives "0.5" and
// -0.00001 gives "0".
void appendNumber(std::string& out, double v) {
    // Infinity and NaN have no spelling that the parser could read back.
    if (!std::isfinite(v)) v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    char* end = buf + std::strlen(buf);
    while (end > buf && end[-1] == '0') --end;
    if (end > buf && end[-1] == '.') --end;
    *end = '\0';
    const char* s = buf;
    if (std::strcmp(s, "-0") == 0 || *s == '\0') s = "0";
    // A minus sign separates numbers by itself.
    if (!out.empty() && s[0] != '-' && !isCommand(out.back())) out += ' ';
    out += s;
}

// Steps that keep a Bézier within `tol` of its chords (Wang's bound on the second differences).
int curveSteps(const Point* p, int degree, double tol) {
    // Largest second difference of the control points; it is zero for evenly spaced points on a
    // line. For the quadratic (0,0), (50,100), (100,0) it is 200, and a tolerance of 0.25 gives
    // sqrt(200), rounded up to 15 steps.
    double m = 0;
    for (int i = 0; i + 2 <= degree; ++i) {
        const double ddx = p[i].x - 2 * p[i + 1].x + p[i + 2].x;
        const double ddy = p[i].y - 2 * p[i + 1].y + p[i + 2].y;
        m = std::max(m, std::sqrt(ddx * ddx + ddy * ddy));
    }
    const double n = std::ceil(std::sqrt(degree * (degree - 1) / 8.0 * m / tol));
    // Written as a negation so that NaN also ends up as one step.
    if (!(n >= 1)) return 1;
    // The cap limits the points per curve and keeps a huge value away from the cast to int.
    return n > 1000 ? 1000 : static_cast<int>(n);
}

// Parameters in (0, 1) where a + b t + c t^2 has a root.
int quadraticRoots(double a, double b, double c, double* t) {
    int n = 0;
    // The ends are left out because bounds() adds them itself.
    auto keep = [&](double r) {
        if (r > 0 && r < 1) t[n++] = r;
    };
    // Without a square term the equation is linear, and the formula below would divide by almost
    // zero.
    if (std::abs(c) < 1e-12) {
        if (std::abs(b) > 1e-12) keep(-a / b);
        return n;
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return 0;
    const double s = std::sqrt(disc);
    // A zero discriminant stores the same root twice, so t needs room for two.
    keep((-b + s) / (2 * c));
    keep((-b - s) / (2 * c));
    return n;
}

}  // namespace

// On failure gives nullopt and, when error is not null, one message with a position; on success
// error is left untouched.
std::optional<VectorPath> VectorPath::parseSvg(std::string_view d, std::string* error) {
    return Parser(d, error).run();
}

// Writes absolute commands only, so shorthands and arcs that were parsed come out as plain L, Q
// and C. A move to (1, 2) and a line to (3, -4) give "M1 2L3-4".
std::string VectorPath::toSvg() const {
    std::string out;
    out.reserve(commands.size() * 16);
    for (const PathCommand& c : commands) {
        switch (c.op) {
            case Op::Move:
                out += 'M';
                break;
            case Op::Line:
                out += 'L';
                break;
            case Op::Quad:
                out += 'Q';
                appendNumber(out, c.x1);
                appendNumber(out, c.y1);
                break;
            case Op::Cubic:
                out += 'C';
                appendNumber(out, c.x1);
                appendNumber(out, c.y1);
                appendNumber(out, c.x2);
                appendNumber(out, c.y2);
                break;
            case Op::Close:
                out += 'Z';
                // Skips the shared end point below: Close stores the start coordinates, but Z
                // takes no arguments.
                continue;
        }
        appendNumber(out, c.x);
        appendNumber(out, c.y);
    }
    return out;
}

std::vector<std::vector<Point>> VectorPath::flatten(double tolerance) const {
    // The negated test also catches NaN.
    if (!(tolerance > 0)) tolerance = 0.25;
    std::vector<std::vector<Point>> out;
    std::vector<Point> cur;
    Point start, pen;
    bool open = false;  // `cur` holds a sub-path with something drawn
    auto finish = [&]() {
        // A Move with nothing drawn after it produces no polyline.
        if (open) out.push_back(std::move(cur));
        cur.clear();
        open = false;
    };
    // Starts a sub-path at the pen on its first drawing command, which also covers drawing that
    // goes on after a Close.
    auto begin = [&]() {
        if (!open) {
            cur.clear();
            cur.push_back(pen);
            start = pen;
            open = true;
        }
    };
    for (const PathCommand& c : commands) {
        switch (c.op) {
            case Op::Move:
                finish();
                pen = {c.x, c.y};
                break;
            case Op::Line:
                begin();
                pen = {c.x, c.y};
                cur.push_back(pen);
                break;
            case Op::Quad:
            case Op::Cubic: {
                begin();
                const bool cubic = c.op == Op::Cubic;
                // A quadratic repeats its end in p[2] and p[3]: curveSteps reads the first three
                // points, while the formulas below take the end from p[3].
                const Point p[4] = {
                    pen, {c.x1, c.y1}, cubic ? Point{c.x2, c.y2} : Point{c.x, c.y}, {c.x, c.y}};
                const int n = curveSteps(p, cubic ? 3 : 2, tolerance);
                // Inner points only; the exact end point follows after the loop.
                for (int i = 1; i < n; ++i) {
                    const double t = static_cast<double>(i) / n, u = 1 - t;
                    if (cubic) {
                        const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t,
                                     e = t * t * t;
                        cur.push_back({a * p[0].x + b * p[1].x + d * p[2].x + e * p[3].x,
                                       a * p[0].y + b * p[1].y + d * p[2].y + e * p[3].y});
                    } else {
                        const double a = u * u, b = 2 * u * t, d = t * t;
                        cur.push_back({a * p[0].x + b * p[1].x + d * p[3].x,
                                       a * p[0].y + b * p[1].y + d * p[3].y});
                    }
                }
                pen = {c.x, c.y};
                cur.push_back(pen);
                break;
            }
            case Op::Close:
                if (!open) break;
                // Adds the closing point only if the outline is not already there, which avoids a
                // zero-length last edge.
                if (cur.back().x != start.x || cur.back().y != start.y) cur.push_back(start);
                pen = start;
                finish();
                break;
        }
    }
    finish();
    return out;
}

// Works on the curves themselves rather than on flatten()'s chords, so no tolerance is involved.
Rect VectorPath::bounds() const {
    BoundsBuilder bb;
    Point pen, start;
    bool open = false;
    auto begin = [&]() {
        if (!open) {
            bb.add(pen.x, pen.y);
            start = pen;
            open = true;
        }
    };
    for (const PathCommand& c : commands) {
        switch (c.op) {
            case Op::Move:
                // A Move alone does not widen the box; its point is added by begin() once
                // something is drawn.
                open = false;
                pen = {c.x, c.y};
                continue;
            case Op::Line:
                begin();
                break;
            case Op::Quad:
            case Op::Cubic: {
                begin();
                // Extremes lie at the ends or where a coordinate's derivative is zero.
                const bool cubic = c.op == Op::Cubic;
                const double px[4] = {pen.x, c.x1, cubic ? c.x2 : c.x, c.x};
                const double py[4] = {pen.y, c.y1, cubic ? c.y2 : c.y, c.y};
                // Up to two roots for each axis.
                double ts[4];
                int n = 0;
                for (const double* v : {px, py}) {
                    if (cubic) {
                        const double a = v[1] - v[0], b = v[2] - v[1], d = v[3] - v[2];
                        // Coefficients of a third of the cubic's derivative. For the values 0, 10,
                        // 10, 0 they are 10, -20 and 0, so the root is t = 0.5, where the
                        // coordinate peaks at 7.5.
                        n += quadraticRoots(a, 2 * (b - a), a - 2 * b + d, ts + n);
                    } else {
                        // Half the quadratic's derivative, which is linear, hence the zero square
                        // term.
                        n += quadraticRoots(v[1] - v[0], v[0] - 2 * v[1] + v[3], 0, ts + n);
                    }
                }
                // A root of either axis adds the whole point; it lies on the curve, so it cannot
                // make the box too large.
                for (int i = 0; i < n; ++i) {
                    const double t = ts[i], u = 1 - t;
                    if (cubic) {
                        const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t,
                                     e = t * t * t;
                        bb.add(a * px[0] + b * px[1] + d * px[2] + e * px[3],
                               a * py[0] + b * py[1] + d * py[2] + e * py[3]);
                    } else {
                        const double a = u * u, b = 2 * u * t, d = t * t;
                        bb.add(a * px[0] + b * px[1] + d * px[3],
                               a * py[0] + b * py[1] + d * py[3]);
                    }
                }
                break;
            }
            case Op::Close:
                if (open) pen = start;
                open = false;
                // The start point is in the box already, added by begin().
                continue;
        }
        pen = {c.x, c.y};
        bb.add(pen.x, pen.y);
    }
    return bb.rect();
}

}  // namespace rt
