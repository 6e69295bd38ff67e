#pragma once
// A 2D affine transform. A point (x, y) maps to (a*x + c*y + tx, b*x + d*y + ty); concat(m) applies this one
// first and then m.
#include <cmath>

#include "platform/gpu/Point.h"

namespace vt::gpu {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    void identity() { *this = Matrix(); }

    // this, then m.
    void concat(const Matrix& m) {
        Matrix r(a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d,
                 tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty);
        *this = r;
    }
    void translate(double dx, double dy) {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy) { concat(Matrix(sx, 0, 0, sy, 0, 0)); }
    void rotate(double angle) {
        double cs = std::cos(angle), sn = std::sin(angle);
        concat(Matrix(cs, sn, -sn, cs, 0, 0));
    }
    // False (and unchanged) for a singular matrix.
    bool invert() {
        double det = a * d - b * c;
        if (det == 0 || !std::isfinite(det)) return false;
        Matrix r(d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det);
        *this = r;
        return true;
    }
    Point transformPoint(double x, double y) const { return Point(a * x + c * y + tx, b * x + d * y + ty); }
    Point transformPoint(const Point& p) const { return transformPoint(p.x, p.y); }
};

}  // namespace vt::gpu
