#pragma once
// GLSL sources of the built-in programs, written to compile as GLSL ES 3.00 and GLSL 3.30 alike;
// the backend puts the context's header line(s) in front.

namespace engine::gl {

// Every mesh kind but the sky: instanced meshes and dynamic geometry (whose per-instance
// attributes are constants). Variants by define, so that a draw pays only for what it uses:
// LIT (lambert light and ambient), TEX_MODE (0 none, 1 colour texture, 2 alpha mask in red,
// 3 distance-field glyphs with an optional outline), FILL (the part past "_Fill" in "_EmptyColor").
inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec4 i_params;
uniform mat4 u_viewProj;
out vec4 v_color;
#if LIT
out vec3 v_normal;
#endif
#if TEX_MODE != 0 || FILL
out vec2 v_uv;
#endif
#if FILL
out float v_fill;
#endif
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
#if LIT
    v_normal = transpose(inverse(mat3(model))) * a_normal;
#endif
#if TEX_MODE != 0 || FILL
    v_uv = a_uv;
#endif
#if FILL
    v_fill = i_params.x;
#endif
    v_color = a_color * i_color;
    gl_Position = u_viewProj * (model * vec4(a_position, 1.0));
}
)";

inline constexpr const char* kSurfaceFragment = R"(
#if TEX_MODE != 0
uniform sampler2D _MainTex;
#endif
#if FILL
uniform vec4 _EmptyColor;
in float v_fill;
#endif
#if TEX_MODE == 3
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
#endif
#if LIT
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
in vec3 v_normal;
#endif
#if TEX_MODE != 0 || FILL
in vec2 v_uv;
#endif
in vec4 v_color;
out vec4 o_color;

void main() {
    vec4 c = v_color;
#if FILL
    c = v_uv.x > v_fill ? _EmptyColor : c;
#endif
#if TEX_MODE == 1
    c *= texture(_MainTex, v_uv);
#elif TEX_MODE == 2
    c.a *= texture(_MainTex, v_uv).r;
#elif TEX_MODE == 3
    float d = texture(_MainTex, v_uv).r;
    float w = max(fwidth(d) * 0.75, 1e-4);
    float inside = smoothstep(0.5 - w, 0.5 + w, d);
    if (_OutlineWidth <= 0.0) {
        c.a *= inside;
    } else {
        float edge = 0.5 - _OutlineWidth;
        float outer = smoothstep(edge - w, edge + w, d);
        c = vec4(mix(_OutlineColor.rgb, c.rgb, inside), mix(_OutlineColor.a * outer, c.a, inside));
    }
#endif
#if LIT
    vec3 n = normalize(v_normal);
    n = gl_FrontFacing ? n : -n;
    float diffuse = max(dot(n, -u_lightDir), 0.0);
    c.rgb *= min(u_ambient + u_lightColor * diffuse, vec3(1.0));
#endif
    o_color = c;
}
)";

// A triangle that covers the viewport; each pixel looks up its view ray's height.
inline constexpr const char* kSkyVertex = R"(
out vec2 v_ndc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
uniform mat4 u_invViewProj;
uniform vec3 u_cameraPos;
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _BottomColor;
uniform float _Exponent;
in vec2 v_ndc;
out vec4 o_color;
void main() {
    vec4 p = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - u_cameraPos);
    float t = pow(abs(dir.y), max(_Exponent, 1e-3));
    vec3 c = dir.y >= 0.0 ? mix(_HorizonColor.rgb, _TopColor.rgb, t) : mix(_HorizonColor.rgb, _BottomColor.rgb, t);
    o_color = vec4(c, 1.0);
}
)";

// 2-D quads in pixels, blended premultiplied.
inline constexpr const char* kCanvasVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_size;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_size * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kCanvasFragment = R"(
uniform sampler2D u_texture;
uniform int u_texMode;
uniform int u_premultipliedTexture;
uniform vec4 u_outlineColor;
uniform float u_outlineWidth;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    vec4 c = v_color;
    vec4 t = texture(u_texture, v_uv);
    vec4 outc;
    if (u_texMode == 1) {
        float d = t.r;
        float w = max(fwidth(d) * 0.75, 1e-4);
        float inside = smoothstep(0.5 - w, 0.5 + w, d);
        vec4 s = vec4(c.rgb, c.a * inside);
        if (u_outlineWidth > 0.0) {
            float edge = 0.5 - u_outlineWidth;
            float outer = smoothstep(edge - w, edge + w, d);
            s = vec4(mix(u_outlineColor.rgb, c.rgb, inside), mix(u_outlineColor.a * outer, c.a, inside));
        }
        outc = vec4(s.rgb * s.a, s.a);
    } else if (u_texMode == 2) {
        float a = c.a * t.r;
        outc = vec4(c.rgb * a, a);
    } else if (u_premultipliedTexture == 1) {
        outc = vec4(t.rgb * c.rgb * c.a, t.a * c.a);
    } else {
        float a = t.a * c.a;
        outc = vec4(t.rgb * c.rgb * a, a);
    }
    if (outc.a < 0.002) {
        discard;
    }
    o_color = outc;
}
)";

}  // namespace engine::gl
