#pragma once
// Small value types of the scene graph: vectors, rectangles, colours and 2D affine matrices.
#include <cmath>

namespace tavix {

struct FVector2 {
    float x = 0;
    float y = 0;
    constexpr FVector2() = default;
    constexpr FVector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr FVector2 operator+(FVector2 o) const { return {x + o.x, y + o.y}; }
    constexpr FVector2 operator-(FVector2 o) const { return {x - o.x, y - o.y}; }
    constexpr FVector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const FVector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

// An axis-aligned rectangle; y up, so (x, y) is the bottom-left corner.
struct FRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    constexpr FRect() = default;
    constexpr FRect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr float Left() const { return x; }
    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y; }
    constexpr float Top() const { return y + height; }
    // Left and bottom edges inside, right and top edges outside.
    constexpr bool Contains(FVector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const FRect&) const = default;
};

struct FColor {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    constexpr FColor() = default;
    constexpr FColor(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const FColor&) const = default;
    static constexpr FColor White() { return {1, 1, 1, 1}; }
    static constexpr FColor Black() { return {0, 0, 0, 1}; }
    static constexpr FColor Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB.
    static constexpr FColor FromHex(unsigned rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct FMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scale, then rotate clockwise on screen (y up) by degrees, then translate.
    static FMatrix FromTransform(float x, float y, float scaleX, float scaleY,
                                 float rotationDegrees) {
        FMatrix m;
        if (rotationDegrees == 0) {
            m.a = scaleX;
            m.d = scaleY;
        } else {
            float rad = rotationDegrees * 3.14159265358979323846f / 180.0f;
            float cs = std::cos(rad);
            float sn = std::sin(rad);
            m.a = scaleX * cs;
            m.b = -scaleX * sn;
            m.c = scaleY * sn;
            m.d = scaleY * cs;
        }
        m.tx = x;
        m.ty = y;
        return m;
    }

    FVector2 Transform(FVector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }

    // this ∘ local: apply local first, then this.
    FMatrix Concat(const FMatrix& local) const {
        FMatrix m;
        m.a = a * local.a + c * local.b;
        m.b = b * local.a + d * local.b;
        m.c = a * local.c + c * local.d;
        m.d = b * local.c + d * local.d;
        m.tx = a * local.tx + c * local.ty + tx;
        m.ty = b * local.tx + d * local.ty + ty;
        return m;
    }

    FMatrix Inverse() const {
        float det = a * d - b * c;
        FMatrix m;
        if (det == 0) {
            m.a = m.d = 0;
            m.tx = m.ty = 0;
            return m;
        }
        float inv = 1.0f / det;
        m.a = d * inv;
        m.b = -b * inv;
        m.c = -c * inv;
        m.d = a * inv;
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        return m;
    }
};

}  // namespace tavix
