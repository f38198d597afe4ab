/*
 * Draws meshes, skies, dynamic geometry and 2D quads through the GL function table. Create fills
 * the table, then builds programs, streams and vertex arrays in an Impl. A frame runs from
 * BeginFrame through passes (BeginPass, then draws) and 2D sections (Begin2D, Draw2D, End2D) to
 * EndFrame. The Ensure functions upload resources when first needed, comparing each handle with
 * this backend's serial and the content version; DrainReleases frees their slots at the next
 * BeginFrame. Much GL state is mirrored in StateCache, so code that changes such state directly
 * must also update the cache.
 */
#include "engine/render/gl/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlShaders.h"

#include <algorithm>
#include <cstring>

namespace engine {

using namespace gl;

namespace {

constexpr GLuint kInstanceAttrib = 4;  // 4..7 model columns, 8 colour, 9 params
// Canvas quads share one 16-bit index pattern: 16384 quads of 4 vertices are the 65536 vertices a
// 16-bit index reaches. Larger batches are drawn in runs of this many.
constexpr int kMaxQuads2D = 16384;
constexpr int kMaxLoggedErrors = 8;

// A linked program and where its uniforms live. A location stays -1 when the program has no such
// active uniform; GL ignores a write to -1, which is why Begin2D and Draw2D can set canvas
// uniforms unchecked.
struct Program {
    GLuint id = 0;
    GLint viewProj = -1, invViewProj = -1, cameraPos = -1, lightDir = -1, lightColor = -1, ambient = -1;
    GLint texMode = -1, size = -1, texture = -1, premultiplied = -1, outlineColor = -1, outlineWidth = -1;
    struct Binding {
        int property;
        GLint location;
        GLenum type;
        int unit;
    };
    std::vector<Binding> properties;  // uniforms named after shader properties ("_Color")
    uint32_t pass = 0;                // the pass whose uniforms it holds
};

// One slot of Impl::meshes, addressed by the id in a GpuHandle. used separates live slots from
// those on the free list, which keeps a repeated release from freeing a slot twice.
struct MeshGpu {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    bool used = false;
};

struct TextureGpu {
    GLuint id = 0;
    bool used = false;
};

struct TargetGpu {
    GLuint fbo = 0, color = 0, depth = 0;
    bool used = false;
};

// A buffer written front to back within a frame and orphaned at the next, so writes never wait.
struct Stream {
    GLuint buffer = 0;
    GLenum target = GL_ARRAY_BUFFER;
    size_t capacity = 0;
    size_t offset = 0;

    void Create(GLenum t, size_t initial) {
        target = t;
        capacity = initial;
        glGenBuffers(1, &buffer);
        glBindBuffer(target, buffer);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    // Asks GL for fresh storage of the same size; draws still queued keep reading the old one.
    // With offset 0 nothing was written since the last time, so the storage can be reused as it
    // is.
    void Orphan() {
        if (offset == 0) {
            return;
        }
        glBindBuffer(target, buffer);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        offset = 0;
    }
    // Appends bytes and returns the offset at which they start, for use in attribute pointers or
    // as an index offset. The buffer stays bound to its target. bytes must be above 0, because
    // mapping an empty range is a GL error; the draw methods return early on empty counts.
    size_t Write(const void* data, size_t bytes) {
        offset = (offset + 15) & ~size_t(15);
        glBindBuffer(target, buffer);
        // When the data doesn't fit, the buffer restarts in larger storage under the same name, so
        // vertex arrays that refer to it stay valid and earlier draws keep the old storage. For
        // example, 1000 bytes at offset 262000 of 262144 double the capacity to 524288 and go to
        // offset 0.
        if (offset + bytes > capacity) {
            capacity = std::max(capacity * 2, bytes + 4096);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
            offset = 0;
        }
        // Unsynchronized mapping skips the wait for the GPU. That works because no range is
        // written twice in the same storage: offset moves forward, and going back to 0 comes with
        // new storage.
        void* p =
            glMapBufferRange(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                             GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        if (p != nullptr) {
            std::memcpy(p, data, bytes);
            glUnmapBuffer(target);
        } else {
            glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
        }
        const size_t at = offset;
        offset += bytes;
        return at;
    }
};

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// On failure error gets the shader stage and the GL log, and out is 0, so the caller has nothing
// to delete for it.
bool CompileShader(GLenum type, const char* header, const char* source, GLuint& out, std::string& error) {
    out = glCreateShader(type);
    const char* parts[] = {header, source};
    glShaderSource(out, 2, parts, nullptr);
    glCompileShader(out);
    GLint ok = 0;
    glGetShaderiv(out, GL_COMPILE_STATUS, &ok);
    if (ok) {
        return true;
    }
    char log[2048] = {};
    glGetShaderInfoLog(out, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(out);
    out = 0;
    return false;
}

// Compiles and links a program, then looks up its uniforms into p. On failure error begins with
// name. It calls glUseProgram directly, past the StateCache, so a caller in the middle of a frame
// has to invalidate the cached program, as Surface does.
bool BuildProgram(const char* name, const std::string& header, const char* vs, const char* fs, Program& p,
                  std::string& error) {
    GLuint v = 0, f = 0;
    if (!CompileShader(GL_VERTEX_SHADER, header.c_str(), vs, v, error) ||
        !CompileShader(GL_FRAGMENT_SHADER, header.c_str(), fs, f, error)) {
        if (v != 0) {
            glDeleteShader(v);
        }
        error = std::string(name) + " " + error;
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        error = std::string(name) + " program: " + log;
        glDeleteProgram(p.id);
        p.id = 0;
        return false;
    }
    glUseProgram(p.id);
    auto loc = [&](const char* u) { return glGetUniformLocation(p.id, u); };
    p.viewProj = loc("u_viewProj");
    p.invViewProj = loc("u_invViewProj");
    p.cameraPos = loc("u_cameraPos");
    p.lightDir = loc("u_lightDir");
    p.lightColor = loc("u_lightColor");
    p.ambient = loc("u_ambient");
    p.texMode = loc("u_texMode");
    p.size = loc("u_size");
    p.texture = loc("u_texture");
    p.premultiplied = loc("u_premultipliedTexture");
    p.outlineColor = loc("u_outlineColor");
    p.outlineWidth = loc("u_outlineWidth");
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char uname[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof uname, nullptr, &size, &type, uname);
        // Names with a leading underscore are shader properties that BindProperties fills; the u_
        // uniforms are set by fixed code instead.
        if (uname[0] != '_') {
            continue;
        }
        Program::Binding b{Shader::PropertyToID(uname), glGetUniformLocation(p.id, uname), type, -1};
        if (type == GL_SAMPLER_2D) {
            b.unit = unit++;
            glUniform1i(b.location, b.unit);
        }
        p.properties.push_back(b);
    }
    // u_texture takes the unit after the property samplers: with two of them on units 0 and 1 it
    // gets 2.
    if (p.texture >= 0) {
        glUniform1i(p.texture, unit++);
    }
    return true;
}

// Mirrors what the last draws left set, so that unchanged state is not sent again.
struct StateCache {
    // -1 and ~0u stand for unknown, which matches no wanted value, so the first setter call after
    // a Reset reaches GL.
    int blend = -1;
    int depthTest = -1;
    int depthWrite = -1;
    int cull = -1;
    GLuint program = ~0u;
    GLuint vao = ~0u;
    GLuint framebuffer = ~0u;
    int colorMask = -1;
    void Reset() { *this = StateCache{}; }
};

// Surface program variants: bit 0 lit, bits 1-2 texture mode, bit 3 fill.
constexpr int kSurfaceVariants = 16;
// Packs the choices into an index into Impl::surfaces: lit, texture mode 1 and fill give 1 | 2 | 8
// = 11. SurfaceDefines unpacks the same bits into LIT 1, TEX_MODE 1 and FILL 1, so both functions
// must change together.
int SurfaceVariant(bool lit, int texMode, bool fill) {
    return (lit ? 1 : 0) | (texMode << 1) | (fill ? 8 : 0);
}

std::string SurfaceDefines(int variant) {
    return "#define LIT " + std::to_string(variant & 1) + "\n#define TEX_MODE " +
           std::to_string((variant >> 1) & 3) + "\n#define FILL " + std::to_string((variant >> 3) & 1) + "\n";
}

}  // namespace

struct GlBackend::Impl {
    uint32_t serial = 0;
    std::string header;
    Program surfaces[kSurfaceVariants];
    bool surfaceFailed[kSurfaceVariants] = {};
    Program sky, canvas;
    std::vector<MeshGpu> meshes;
    std::vector<TextureGpu> textures;
    std::vector<TargetGpu> targets;
    std::vector<uint32_t> freeMeshes, freeTextures, freeTargets;
    std::vector<GpuRelease> released;
    Stream instances, vertices, indices, vertices2D;
    GLuint dynamicVao = 0, emptyVao = 0, canvasVao = 0, quadIbo = 0;
    StateCache state;
    const PropertySet* globals = nullptr;
    uint32_t pass = 0;
    CameraView view;
    Lighting lighting;
    Matrix4x4 invViewProj;
    int screenWidth = 0, screenHeight = 0;
    Rect viewport2D;
    int loggedErrors = 0;
    bool warnedTarget = false;

    ~Impl();
    bool Init(const char* shaderHeader, std::string& error);
    void DrainReleases();
    MeshGpu& EnsureMesh(const Mesh& mesh);
    GLuint EnsureTexture(const Texture2D& texture);
    TargetGpu& EnsureTarget(const RenderTexture& texture);
    GLuint TextureId(const Texture* texture);
    void BindFramebuffer(const RenderTexture* target);
    void UseProgram(Program& p);
    void SetBlend(int mode);
    void SetDepth(bool test, bool write);
    void SetCull(CullMode cull);
    void SetColorMask(bool on);
    void BindVao(GLuint vao);
    void ApplyMaterialState(const Material& m);
    void BindPassUniforms(Program& p);
    void BindProperties(Program& p, const Material& m, const PropertySet* block);
    void ConfigureMeshAttributes(size_t vertexOffset);
    Program* Surface(int variant);
    // Binds what a surface draw needs; null when its program is unavailable.
    Program* PrepareSurface(const Material& m, const PropertySet* block, bool fill);
};

namespace {

void Delete(MeshGpu& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    g = MeshGpu{};
}
void Delete(TextureGpu& g) {
    glDeleteTextures(1, &g.id);
    g = TextureGpu{};
}
void Delete(TargetGpu& g) {
    glDeleteFramebuffers(1, &g.fbo);
    glDeleteTextures(1, &g.color);
    if (g.depth != 0) {
        glDeleteRenderbuffers(1, &g.depth);
    }
    g = TargetGpu{};
}

// Returns a slot marked used, taking a freed one before growing the vector. Growth may move the
// elements, so a reference taken before this call can't be used after it.
template <class T>
uint32_t Allocate(std::vector<T>& slots, std::vector<uint32_t>& free) {
    if (!free.empty()) {
        const uint32_t id = free.back();
        free.pop_back();
        slots[id].used = true;
        return id;
    }
    slots.emplace_back();
    slots.back().used = true;
    return static_cast<uint32_t>(slots.size() - 1);
}

}  // namespace

// Needs the GL context still current. It skips zero names and unused slots, so it also cleans up
// after an Init that failed halfway.
GlBackend::Impl::~Impl() {
    for (MeshGpu& g : meshes) {
        if (g.used) {
            Delete(g);
        }
    }
    for (TextureGpu& g : textures) {
        if (g.used) {
            Delete(g);
        }
    }
    for (TargetGpu& g : targets) {
        if (g.used) {
            Delete(g);
        }
    }
    for (Program& p : surfaces) {
        if (p.id != 0) {
            glDeleteProgram(p.id);
        }
    }
    for (Program* p : {&sky, &canvas}) {
        if (p->id != 0) {
            glDeleteProgram(p->id);
        }
    }
    for (Stream* s : {&instances, &vertices, &indices, &vertices2D}) {
        if (s->buffer != 0) {
            glDeleteBuffers(1, &s->buffer);
        }
    }
    for (GLuint* vao : {&dynamicVao, &emptyVao, &canvasVao}) {
        if (*vao != 0) {
            glDeleteVertexArrays(1, vao);
        }
    }
    if (quadIbo != 0) {
        glDeleteBuffers(1, &quadIbo);
    }
}

bool GlBackend::Impl::Init(const char* shaderHeader, std::string& error) {
    header = shaderHeader ? shaderHeader : "";
    // The other surface variants compile on first use; these two use every line of the source.
    for (int variant : {SurfaceVariant(true, 1, true), SurfaceVariant(false, 3, false)}) {
        if (!BuildProgram("surface", header + SurfaceDefines(variant), kSurfaceVertex, kSurfaceFragment,
                          surfaces[variant], error)) {
            return false;
        }
    }
    if (!BuildProgram("sky", header, kSkyVertex, kSkyFragment, sky, error) ||
        !BuildProgram("canvas", header, kCanvasVertex, kCanvasFragment, canvas, error)) {
        return false;
    }
    // Starting sizes of the streamed buffers (bytes), enough for a typical frame; each grows when a
    // draw needs more.
    instances.Create(GL_ARRAY_BUFFER, 256 * 1024);
    vertices.Create(GL_ARRAY_BUFFER, 256 * 1024);
    vertices2D.Create(GL_ARRAY_BUFFER, 128 * 1024);

    glGenVertexArrays(1, &emptyVao);

    // Dynamic geometry: per-vertex arrays re-pointed at each draw; instance values are constants.
    glGenVertexArrays(1, &dynamicVao);
    glBindVertexArray(dynamicVao);
    // Created while dynamicVao is bound, because the element buffer binding is recorded in the
    // vertex array; DrawDynamic relies on finding it there.
    indices.Create(GL_ELEMENT_ARRAY_BUFFER, 64 * 1024);
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
    }
    glBindVertexArray(0);

    // Quads of the canvas all share one index pattern.
    std::vector<uint16_t> quad(static_cast<size_t>(kMaxQuads2D) * 6);
    for (int q = 0; q < kMaxQuads2D; ++q) {
        // Quad 2 starts at vertex 8 and gives the triangles 8, 9, 10 and 8, 10, 11. The last quad
        // starts at 65532 and ends at 65535, the largest value that fits.
        const auto b = static_cast<uint16_t>(q * 4);
        const uint16_t pattern[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                                     b, static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)};
        std::copy(pattern, pattern + 6, quad.begin() + q * 6);
    }
    glGenVertexArrays(1, &canvasVao);
    glBindVertexArray(canvasVao);
    glGenBuffers(1, &quadIbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quad.size() * sizeof(uint16_t)),
                 quad.data(), GL_STATIC_DRAW);
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(a);
    }
    glBindVertexArray(0);

    meshes.reserve(256);
    textures.reserve(64);
    targets.reserve(16);
    released.reserve(64);
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        error = "GL error " + std::to_string(err) + " while setting up the renderer";
        return false;
    }
    return true;
}

// Takes the releases queued for this backend's serial and frees their slots. The checks on range
// and used skip an id that has no live slot.
void GlBackend::Impl::DrainReleases() {
    released.clear();
    TakeGpuReleases(serial, released);
    for (const GpuRelease& r : released) {
        switch (r.kind) {
            case GpuResourceKind::Mesh:
                if (r.id < meshes.size() && meshes[r.id].used) {
                    Delete(meshes[r.id]);
                    freeMeshes.push_back(r.id);
                }
                break;
            case GpuResourceKind::Texture:
                if (r.id < textures.size() && textures[r.id].used) {
                    Delete(textures[r.id]);
                    freeTextures.push_back(r.id);
                }
                break;
            case GpuResourceKind::RenderTarget:
                if (r.id < targets.size() && targets[r.id].used) {
                    Delete(targets[r.id]);
                    freeTargets.push_back(r.id);
                }
                break;
        }
    }
}

void GlBackend::Impl::BindVao(GLuint vao) {
    if (state.vao != vao) {
        glBindVertexArray(vao);
        state.vao = vao;
    }
}

// Returns the mesh's GPU slot, made on first use by this backend and refilled when its content
// version has moved on. The reference holds until the next new mesh is allocated.
MeshGpu& GlBackend::Impl::EnsureMesh(const Mesh& mesh) {
    GpuHandle& h = mesh.Gpu();
    if (h.backend != serial) {
        h.backend = serial;
        h.id = Allocate(meshes, freeMeshes);
        h.uploaded = 0;
        MeshGpu& g = meshes[h.id];
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        BindVao(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex, color)));
        // Divisor 1 advances these once per instance instead of per vertex. Their pointers are
        // left to DrawMesh, as the data lies at a new stream offset in each draw.
        for (GLuint a = kInstanceAttrib; a < kInstanceAttrib + 6; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    MeshGpu& g = meshes[h.id];
    if (h.uploaded != mesh.ContentVersion()) {
        // Binding the element buffer with another vertex array current would attach this index
        // buffer to that one.
        BindVao(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
                     mesh.Vertices().data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)), mesh.Indices().data(),
                     GL_STATIC_DRAW);
        g.indexCount = static_cast<GLsizei>(mesh.Indices().size());
        h.uploaded = mesh.ContentVersion();
    }
    return g;
}

namespace {
// Textures are uploaded with level 0 alone, so the minifying filter must be one without mipmaps;
// GL's default uses them and would leave the texture incomplete. The calls act on the texture
// bound to the active unit.
void ApplySampling(const Texture& t) {
    const GLint filter = t.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = t.Wrap() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}
}  // namespace

// Uploads the whole image again whenever the version differs. A change of filter or wrap reaches
// GL only along with such an upload.
GLuint GlBackend::Impl::EnsureTexture(const Texture2D& texture) {
    GpuHandle& h = texture.Gpu();
    if (h.backend != serial) {
        h.backend = serial;
        h.id = Allocate(textures, freeTextures);
        h.uploaded = 0;
        glGenTextures(1, &textures[h.id].id);
    }
    TextureGpu& g = textures[h.id];
    if (h.uploaded != texture.ContentVersion()) {
        glBindTexture(GL_TEXTURE_2D, g.id);
        // Rows are packed without padding. An R8 texture 5 wide has 5-byte rows, which GL's
        // default alignment of 4 would read as 8.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool r8 = texture.Format() == TextureFormat::R8;
        glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(), 0,
                     r8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.Data().data());
        ApplySampling(texture);
        // Read after Data, which may run a pixel source that changes the version.
        h.uploaded = texture.ContentVersion();
    }
    return g.id;
}

// Makes the GL objects of a render texture, or returns the existing ones while the version is
// unchanged. A changed version deletes them, and the picture with them, but keeps the slot and so
// the handle's id.
TargetGpu& GlBackend::Impl::EnsureTarget(const RenderTexture& texture) {
    GpuHandle& h = texture.Gpu();
    if (h.backend == serial && h.uploaded != texture.ContentVersion()) {
        Delete(targets[h.id]);  // released, resampled or resized: made again below
        targets[h.id].used = true;
        h.uploaded = 0;
    }
    if (h.backend != serial) {
        h.backend = serial;
        h.id = Allocate(targets, freeTargets);
        h.uploaded = 0;
    }
    TargetGpu& g = targets[h.id];
    if (h.uploaded == 0) {
        // Made in the middle of a pass (sampled before it was drawn into): the pass's binding stays.
        const GLuint previous = state.framebuffer == ~0u ? 0 : state.framebuffer;
        const bool r8 = texture.Format() == TextureFormat::R8;
        glGenTextures(1, &g.color);
        glBindTexture(GL_TEXTURE_2D, g.color);
        glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(), 0,
                     r8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        ApplySampling(texture);
        glGenFramebuffers(1, &g.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
        state.framebuffer = g.fbo;
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
        if (texture.HasDepth()) {
            glGenRenderbuffers(1, &g.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, texture.Width(), texture.Height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && !warnedTarget) {
            Log::Error("Render texture {}x{} could not be made a drawing target on this GL", texture.Width(),
                       texture.Height());
            warnedTarget = true;
        }
        // A new target starts transparent rather than with whatever the driver left.
        SetColorMask(true);
        // glClear obeys the scissor rectangle, which may still be that of the current pass, so the
        // test is off for this clear and back on after it, as the rest of the frame expects.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, previous);
        state.framebuffer = previous;
        h.uploaded = texture.ContentVersion();
    }
    return g;
}

// A missing texture reads as white, so multiplying by it changes nothing. The static casts rest on
// IsRenderTexture telling the two texture classes apart. Making or uploading a texture binds it to
// the active unit, so callers choose the unit first.
GLuint GlBackend::Impl::TextureId(const Texture* texture) {
    if (texture == nullptr) {
        return EnsureTexture(*Texture2D::White());
    }
    if (texture->IsRenderTexture()) {
        return EnsureTarget(static_cast<const RenderTexture&>(*texture)).color;
    }
    return EnsureTexture(static_cast<const Texture2D&>(*texture));
}

void GlBackend::Impl::BindFramebuffer(const RenderTexture* target) {
    const GLuint fbo = target ? EnsureTarget(*target).fbo : 0;
    if (state.framebuffer != fbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        state.framebuffer = fbo;
    }
}

void GlBackend::Impl::UseProgram(Program& p) {
    if (state.program != p.id) {
        glUseProgram(p.id);
        state.program = p.id;
    }
}

void GlBackend::Impl::SetBlend(int mode) {
    if (state.blend == mode) {
        return;
    }
    state.blend = mode;
    switch (static_cast<BlendMode>(mode)) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            return;
        case BlendMode::Alpha:
            // The alpha channel uses GL_ONE as its source factor, so that a transparent target
            // ends up with premultiplied colour: white at alpha 0.5 over nothing leaves colour 0.5
            // and alpha 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
    glEnable(GL_BLEND);
}

void GlBackend::Impl::SetDepth(bool test, bool write) {
    if (state.depthTest != static_cast<int>(test)) {
        test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        state.depthTest = test;
    }
    if (state.depthWrite != static_cast<int>(write)) {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        state.depthWrite = write;
    }
}

void GlBackend::Impl::SetCull(CullMode cull) {
    const int c = static_cast<int>(cull);
    if (state.cull == c) {
        return;
    }
    state.cull = c;
    if (cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
}

void GlBackend::Impl::SetColorMask(bool on) {
    if (state.colorMask != static_cast<int>(on)) {
        const GLboolean b = on ? GL_TRUE : GL_FALSE;
        glColorMask(b, b, b, b);
        state.colorMask = on;
    }
}

void GlBackend::Impl::ApplyMaterialState(const Material& m) {
    SetBlend(static_cast<int>(m.Blend()));
    SetDepth(true, m.ZWrite());
    SetCull(m.Cull());
}

// Sends camera and light values at most once per program and pass; uniforms are stored in the
// program, so they survive a switch to another one. p must be current, since glUniform acts on the
// current program.
void GlBackend::Impl::BindPassUniforms(Program& p) {
    if (p.pass == pass) {
        return;
    }
    p.pass = pass;
    if (p.viewProj >= 0) {
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, view.viewProjection.Data());
    }
    if (p.invViewProj >= 0) {
        glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, invViewProj.Data());
    }
    if (p.cameraPos >= 0) {
        glUniform3f(p.cameraPos, view.position.x, view.position.y, view.position.z);
    }
    if (p.lightDir >= 0) {
        const Vector3 d = lighting.direction.Normalized();
        glUniform3f(p.lightDir, d.x, d.y, d.z);
    }
    if (p.lightColor >= 0) {
        glUniform3f(p.lightColor, lighting.color.r, lighting.color.g, lighting.color.b);
    }
    if (p.ambient >= 0) {
        glUniform3f(p.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    }
}

// Fills the program's property uniforms for one draw. A value in block wins over the material's,
// and that over the frame's globals. With none set, a number becomes 0 and a texture white.
void GlBackend::Impl::BindProperties(Program& p, const Material& m, const PropertySet* block) {
    for (const Program::Binding& b : p.properties) {
        const ShaderProperty* prop = block ? block->Find(b.property) : nullptr;
        if (prop == nullptr) {
            prop = m.Lookup(b.property);
        }
        if (prop == nullptr && globals != nullptr) {
            prop = globals->Find(b.property);
        }
        const Vector4 v = prop ? prop->value : Vector4::Zero();
        switch (b.type) {
            case GL_FLOAT:
                glUniform1f(b.location, v.x);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(b.location, v.x, v.y, v.z);
                break;
            case GL_FLOAT_VEC4:
                glUniform4f(b.location, v.x, v.y, v.z, v.w);
                break;
            case GL_INT:
                glUniform1i(b.location, static_cast<GLint>(v.x));
                break;
            case GL_SAMPLER_2D: {
                const Texture* t = prop ? prop->texture.get() : nullptr;
                // The unit is chosen before TextureId, which may bind a texture while uploading it
                // and would otherwise disturb the unit used last.
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(b.unit));
                glBindTexture(GL_TEXTURE_2D, TextureId(t));
                break;
            }
            default:
                break;
        }
    }
}

void GlBackend::Impl::ConfigureMeshAttributes(size_t base) {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Vertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Vertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Vertex, uv)));
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(base + offsetof(Vertex, color)));
}

// Returns the variant's program, building it on first request. A failed build is logged once and
// remembered, so later draws get null at once instead of compiling again.
Program* GlBackend::Impl::Surface(int variant) {
    Program& p = surfaces[variant];
    if (p.id == 0 && !surfaceFailed[variant]) {
        std::string error;
        if (!BuildProgram("surface", header + SurfaceDefines(variant), kSurfaceVertex, kSurfaceFragment, p,
                          error)) {
            Log::Error("GL renderer: {}", error);
            surfaceFailed[variant] = true;
        }
        state.program = ~0u;
    }
    return p.id != 0 ? &p : nullptr;
}

// Picks the surface variant from the material's main texture and kind, then sets program, uniforms
// and state. The order matters: the uniform calls need the program to be current. Null means the
// caller has to skip its draw.
Program* GlBackend::Impl::PrepareSurface(const Material& m, const PropertySet* block, bool fill) {
    const ShaderProperty* main = block ? block->Find(ShaderIds::MainTex()) : nullptr;
    if (main == nullptr) {
        main = m.Lookup(ShaderIds::MainTex());
    }
    const Texture* t = main ? main->texture.get() : nullptr;
    // Mode 0 is no texture or plain white, 3 a distance field, 2 a single channel and 1 full
    // colour. A distance field is tested before the format because it can also be R8.
    const int texMode = (t == nullptr || t == Texture2D::White().get()) ? 0
                        : t->IsDistanceField()                          ? 3
                        : t->Format() == TextureFormat::R8              ? 2
                                                                        : 1;
    const bool lit = m.Kind() == ShaderKind::Lit || m.Kind() == ShaderKind::Transparent;
    Program* p = Surface(SurfaceVariant(lit, texMode, fill));
    if (p == nullptr) {
        return nullptr;
    }
    UseProgram(*p);
    BindPassUniforms(*p);
    ApplyMaterialState(m);
    SetColorMask(true);
    BindProperties(*p, m, block);
    return p;
}

// ---- GlBackend -------------------------------------------------------------------------------

std::unique_ptr<GlBackend> GlBackend::Create(void* (*loader)(const char*), const char* shaderHeader,
                                             std::string& error) {
    // The table must be filled before an Impl exists, since both Init and the destructor call GL.
    // If Init fails, the unique_ptr destroys what had been made.
    if (!gl::Load(loader, error)) {
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (!impl->Init(shaderHeader, error)) {
        return nullptr;
    }
    std::unique_ptr<GlBackend> backend(new GlBackend(std::move(impl)));
    return backend;
}

GlBackend::GlBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {
    _impl->serial = Serial();
}

GlBackend::~GlBackend() = default;

// Starts a frame: forgets cached state, frees released resources and gives the streams fresh
// storage. globals is kept as a pointer, so the set must outlive the frame's draws.
void GlBackend::BeginFrame(int screenWidth, int screenHeight, const PropertySet& globals) {
    Impl& d = *_impl;
    d.state.Reset();
    d.globals = &globals;
    d.screenWidth = screenWidth;
    d.screenHeight = screenHeight;
    // Comes after the reset: a deleted name can be handed out again by GL, and a cached copy of it
    // would then hide a needed bind.
    d.DrainReleases();
    d.instances.Orphan();
    d.vertices.Orphan();
    // indices.Orphan binds an element buffer, which would otherwise alter whichever vertex array
    // is current.
    d.BindVao(d.dynamicVao);
    d.indices.Orphan();
    d.vertices2D.Orphan();
    glFrontFace(GL_CW);  // front faces wind clockwise in the game's left-handed space
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
}

void GlBackend::BeginPass(const PassDesc& pass, const CameraView& view, const Lighting& lighting) {
    Impl& d = *_impl;
    // The new number makes each program take up the camera and light again on its next use in
    // BindPassUniforms.
    ++d.pass;
    d.view = view;
    d.lighting = lighting;
    d.invViewProj = view.viewProjection.Inverse();
    d.BindFramebuffer(pass.target);
    const GLint x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
    const GLsizei w = static_cast<GLsizei>(pass.viewport.width),
                  h = static_cast<GLsizei>(pass.viewport.height);
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so this keeps the clear inside the
    // pass's own part of the target.
    glScissor(x, y, w, h);
    glDisable(GL_STENCIL_TEST);
    GLbitfield bits = 0;
    switch (pass.clear) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
            break;
        case CameraClearFlags::Depth:
            bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    if (bits != 0) {
        // Clears also obey the write masks, so colour, depth and stencil writing have to be on.
        // The depth test plays no part and is kept as it was, or set to off when still unknown.
        d.SetColorMask(true);
        d.SetDepth(d.state.depthTest == 1, true);
        glStencilMask(0xFF);
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        glClearDepthf(1.0f);
        glClearStencil(0);
        glClear(bits);
    }
}

// Draws one triangle from three vertices without any vertex data, so the sky's vertex shader must
// work out the positions itself. With depth testing and writing off it paints over whatever it
// covers and leaves depth as it was, so it belongs before the scene's geometry.
void GlBackend::DrawSky(const Material& skyMaterial) {
    Impl& d = *_impl;
    d.UseProgram(d.sky);
    d.BindPassUniforms(d.sky);
    d.BindProperties(d.sky, skyMaterial, nullptr);
    d.SetBlend(static_cast<int>(BlendMode::Opaque));
    d.SetDepth(false, false);
    d.SetCull(CullMode::Off);
    d.SetColorMask(true);
    d.BindVao(d.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlBackend::DrawMesh(const Mesh& mesh, const Material& material, const PropertySet* block,
                         const InstanceData* instances, int count) {
    Impl& d = *_impl;
    if (count <= 0) {
        return;
    }
    MeshGpu& g = d.EnsureMesh(mesh);
    if (g.indexCount == 0) {
        return;
    }
    bool fill = false;
    // All instances share one program, so a single params.x below 1 selects the fill variant for
    // the whole batch.
    for (int i = 0; i < count && !fill; ++i) {
        fill = instances[i].params.x < 1.0f;
    }
    if (d.PrepareSurface(material, block, fill) == nullptr) {
        return;
    }
    const size_t at = d.instances.Write(instances, static_cast<size_t>(count) * sizeof(InstanceData));
    d.BindVao(g.vao);
    // Pointers are set after the write, when the offset is known. They are stored in the mesh's
    // own vertex array, so each draw must set them again. A column is 16 bytes: c = 2 starts 32
    // bytes into the matrix.
    glBindBuffer(GL_ARRAY_BUFFER, d.instances.buffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttribPointer(kInstanceAttrib + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(at + offsetof(InstanceData, model) + c * 16));
    }
    glVertexAttribPointer(kInstanceAttrib + 4, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(at + offsetof(InstanceData, color)));
    glVertexAttribPointer(kInstanceAttrib + 5, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(at + offsetof(InstanceData, params)));
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, count);
}

// Draws caller-built geometry once. Vertices and indices are copied into the streams, so the
// arrays can be changed or freed as soon as this returns.
void GlBackend::DrawDynamic(const Vertex* vertices, int vertexCount, const uint16_t* indices, int indexCount,
                            const Material& material, const PropertySet* block,
                            const InstanceData& instance) {
    Impl& d = *_impl;
    if (vertexCount <= 0 || indexCount <= 0) {
        return;
    }
    if (d.PrepareSurface(material, block, instance.params.x < 1.0f) == nullptr) {
        return;
    }
    const size_t vat = d.vertices.Write(vertices, static_cast<size_t>(vertexCount) * sizeof(Vertex));
    d.BindVao(d.dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.vertices.buffer);
    d.ConfigureMeshAttributes(vat);
    // Must follow BindVao: the write binds the index stream to the current vertex array.
    const size_t iat = d.indices.Write(indices, static_cast<size_t>(indexCount) * sizeof(uint16_t));
    // Attributes 4 to 9 are disabled in dynamicVao, so these constants reach every vertex, in the
    // layout that DrawMesh feeds from a buffer.
    for (GLuint c = 0; c < 4; ++c) {
        const Vector4 col = instance.model.GetColumn(static_cast<int>(c));
        glVertexAttrib4f(kInstanceAttrib + c, col.x, col.y, col.z, col.w);
    }
    glVertexAttrib4f(kInstanceAttrib + 4, instance.color.r, instance.color.g, instance.color.b,
                     instance.color.a);
    glVertexAttrib4f(kInstanceAttrib + 5, instance.params.x, instance.params.y, instance.params.z,
                     instance.params.w);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, Offset(iat));
}

// Sets up the state that Draw2D relies on. The canvas program gets the viewport size instead of
// the pass uniforms. Depth is off, so quads cover each other in the order they are drawn, and the
// premultiplied blend expects the shader to output colour times alpha.
void GlBackend::Begin2D(const RenderTexture* target, const Rect& viewport) {
    Impl& d = *_impl;
    d.BindFramebuffer(target);
    d.viewport2D = viewport;
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
               static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
    d.UseProgram(d.canvas);
    glUniform2f(d.canvas.size, viewport.width, viewport.height);
    d.SetDepth(false, false);
    d.SetCull(CullMode::Off);
    d.SetBlend(static_cast<int>(BlendMode::Premultiplied));
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    d.BindVao(d.canvasVao);
}

void GlBackend::Draw2D(const Vertex2D* vertices, int quadCount, const State2D& s) {
    Impl& d = *_impl;
    if (quadCount <= 0) {
        return;
    }
    d.UseProgram(d.canvas);
    d.BindVao(d.canvasVao);
    const Rect vp = d.viewport2D;
    const Rect clip = s.scissor ? s.scissorRect : Rect(0, 0, vp.width, vp.height);
    // Edges are rounded to whole pixels, then limited to the viewport. With a wide viewport at x
    // 100, a clip from 10.4 to 30.6 becomes 110 to 131, so 21 pixels. Rounding edges instead of
    // the width lets adjoining rectangles meet without a gap.
    const float x0 = Mathf::Max(vp.x + Mathf::Floor(clip.x + 0.5f), vp.x);
    const float y0 = Mathf::Max(vp.y + Mathf::Floor(clip.y + 0.5f), vp.y);
    const float x1 = Mathf::Min(vp.x + Mathf::Floor(clip.XMax() + 0.5f), vp.XMax());
    const float y1 = Mathf::Min(vp.y + Mathf::Floor(clip.YMax() + 0.5f), vp.YMax());
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(x1 - x0),
              static_cast<GLsizei>(y1 - y0));
    switch (s.stencil) {
        case StencilOp2D::Off:
            glDisable(GL_STENCIL_TEST);
            d.SetColorMask(true);
            break;
        // Writes a mask shape, not colour. Pixels change where the stencil equals stencilRef: with
        // ref 0 they go to 1, and content drawn with TestEqual and ref 1 then shows inside the
        // shape. Decrement with ref 1 takes it back to 0.
        case StencilOp2D::Increment:
        case StencilOp2D::Decrement:
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0xFF);
            glStencilFunc(GL_EQUAL, s.stencilRef, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, s.stencil == StencilOp2D::Increment ? GL_INCR : GL_DECR);
            d.SetColorMask(false);
            break;
        case StencilOp2D::TestEqual:
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0x00);
            glStencilFunc(GL_EQUAL, s.stencilRef, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            d.SetColorMask(true);
            break;
    }
    const Texture* t = s.texture;
    const int texUnit = static_cast<int>(d.canvas.properties.size());
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(texUnit));
    glBindTexture(GL_TEXTURE_2D, d.TextureId(t));
    // The canvas numbers its modes differently from PrepareSurface: a distance field is 1 here and
    // 3 there. Both full colour and no texture are 0, as the white fallback is sampled like a
    // picture.
    const int mode = t == nullptr ? 0 : t->IsDistanceField() ? 1 : t->Format() == TextureFormat::R8 ? 2 : 0;
    glUniform1i(d.canvas.texMode, mode);
    glUniform1i(d.canvas.premultiplied, t != nullptr && t->PremultipliedAlpha());
    glUniform4f(d.canvas.outlineColor, s.outlineColor.r, s.outlineColor.g, s.outlineColor.b,
                s.outlineColor.a);
    glUniform1f(d.canvas.outlineWidth, s.outlineWidth);
    // Each run writes its vertices at a new offset and re-points the attributes there, so the
    // shared indices start from 0 again. 20000 quads become runs of 16384 and 3616.
    for (int first = 0; first < quadCount; first += kMaxQuads2D) {
        const int n = std::min(kMaxQuads2D, quadCount - first);
        const size_t at =
            d.vertices2D.Write(vertices + first * 4, static_cast<size_t>(n) * 4 * sizeof(Vertex2D));
        glBindBuffer(GL_ARRAY_BUFFER, d.vertices2D.buffer);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(at + offsetof(Vertex2D, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(at + offsetof(Vertex2D, uv)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              Offset(at + offsetof(Vertex2D, color)));
        glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_SHORT, nullptr);
    }
}

// Resets the mask for the whole 2D viewport. The scissor is widened from whatever Draw2D last set,
// and the write mask opened, because a TestEqual draw leaves it at 0 and the clear would then do
// nothing.
void GlBackend::ClearStencil2D() {
    Impl& d = *_impl;
    const Rect vp = d.viewport2D;
    glScissor(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
              static_cast<GLsizei>(vp.height));
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
}

// Undoes what stencil draws may have left, such as colour writing off after a mask.
void GlBackend::End2D() {
    Impl& d = *_impl;
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    d.SetColorMask(true);
}

// Copies a rectangle of the target, or of the window for null, into out, which needs room for
// width * height pixels, bottom row first. GL waits for pending drawing. The framebuffer stays
// bound, and the cache knows it.
bool GlBackend::ReadPixels(const RenderTexture* target, int x, int y, int width, int height, Color32* out) {
    Impl& d = *_impl;
    d.BindFramebuffer(target);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Empties older errors first, so that the result speaks for this read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    return glGetError() == GL_NO_ERROR;
}

void GlBackend::EndFrame() {
    Impl& d = *_impl;
    const GLenum err = glGetError();
    // The count runs over the backend's lifetime, so an error that recurs every frame fills eight
    // log entries and no more.
    if (err != GL_NO_ERROR && d.loggedErrors < kMaxLoggedErrors) {
        ++d.loggedErrors;
        Log::Error("GL error 0x{:04X} in a frame{}", static_cast<unsigned>(err),
                   d.loggedErrors == kMaxLoggedErrors ? " (no more GL errors will be logged)" : "");
    }
    // With no vertex array of ours bound, an element buffer bound between frames can't change one.
    d.BindVao(0);
}

void GlBackend::Finish() {
    glFinish();
}

}  // namespace engine
