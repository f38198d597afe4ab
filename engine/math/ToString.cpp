// Debug text for the value types: shortest round-trip floats, locale independent.
#include <charconv>
#include <initializer_list>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

namespace {

// With no format given, to_chars picks the shorter of fixed and scientific notation, and 32
// characters are enough for any float. It writes no terminator, so the text is appended up to
// res.ptr.
void AppendFloat(std::string& out, float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// The prefix goes directly before the bracket, so opaque red prints as RGBA(1, 0, 0, 1).
std::string Tuple(std::initializer_list<float> values, const char* prefix = "") {
    std::string s = prefix;
    s += "(";
    bool first = true;
    for (float v : values) {
        if (!first) {
            s += ", ";
        }
        first = false;
        AppendFloat(s, v);
    }
    s += ")";
    return s;
}

}  // namespace

std::string Vector2::ToString() const {
    return Tuple({x, y});
}
std::string Vector3::ToString() const {
    return Tuple({x, y, z});
}
std::string Vector4::ToString() const {
    return Tuple({x, y, z, w});
}
// The scalar part w comes last, so the identity rotation prints as (0, 0, 0, 1).
std::string Quaternion::ToString() const {
    return Tuple({x, y, z, w});
}
std::string Color::ToString() const {
    return Tuple({r, g, b, a}, "RGBA");
}

std::string Matrix4x4::ToString() const {
    std::string s;
    for (int row = 0; row < 4; ++row) {
        s += Tuple({(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)});
        // Newlines only separate the rows; the text ends without one.
        if (row < 3) {
            s += "\n";
        }
    }
    return s;
}

}  // namespace engine
