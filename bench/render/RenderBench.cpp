// 500 lit cubes of one mesh and one material, each with its own colour, at 1280x720: drawn through
// the RenderSystem and, in the same run and GL context, by a bare instanced GL loop that does only
// what such a frame must (upload 500 matrices and colours, one instanced draw). Reports the frame
// time ratio, draw calls and heap allocations per frame.
//
// Run with SDL_VIDEODRIVER=offscreen (and LP_NUM_THREADS as in the tests).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/gl/GlApi.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kCubes = 500;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Loader is handed to UseGl as a plain function without a user argument, so the window it asks has
// to be global. It is dereferenced unchecked: SharedWindow must have returned a window before
// anything calls Loader, OurFrame or BareFrame.
Window* g_window = nullptr;
void* Loader(const char* name) {
    return g_window->GetProcAddress(name);
}

// The static runs its lambda once, so later calls return the same window and GL context. A failed
// creation is remembered too: the message is printed once and each later call returns null without
// a new try.
Window* SharedWindow() {
    static std::unique_ptr<Window> window = [] {
        WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.visible = false;
        o.resizable = false;
        // With vertical sync on, Swap could wait for the display and both loops would measure that
        // wait instead of their own work.
        o.vsync = false;
        std::string error;
        auto w = Window::Create(o, error);
        if (!w) {
            std::fprintf(stderr, "bench_render: no GL window: %s\n", error.c_str());
        }
        return w;
    }();
    g_window = window.get();
    return window.get();
}

// The scene: a 25 x 20 grid of cubes turning a little every frame.
struct CubeScene {
    // Declared first so that it exists before the mesh and the game objects are made, and is
    // destroyed after the other members.
    Engine engine;
    std::vector<Transform*> cubes;
    std::shared_ptr<Mesh> mesh = Primitives::Box({0.8f, 0.8f, 0.8f});
    float angle = 0;

    CubeScene() {
        // The same three numbers are written by hand into u_ambient in BareInstanced::Frame;
        // change both together.
        RenderSettings::SetAmbientLight(Color(0.35f, 0.35f, 0.4f));
        GameObject& cam = GameObject::Create("Camera");
        cam.GetTransform().SetPosition({0, 0, -24});
        Camera& c = cam.AddComponent<Camera>();
        c.SetClearFlags(CameraClearFlags::SolidColor);
        GameObject& sun = GameObject::Create("Sun");
        sun.GetTransform().SetEulerAngles({40, 30, 0});
        sun.AddComponent<Light>();
        auto material = Material::Create(ShaderKind::Lit, "Cubes");
        for (int i = 0; i < kCubes; ++i) {
            GameObject& go = GameObject::Create("Cube");
            // Integer division gives the row and the remainder the column, both centred on zero.
            // Cube 0 is at x = -12 * 1.3 = -15.6 and y = -9.5 * 1.1 = -10.45; cube 499 is in
            // column 24, row 19, at 15.6 and 10.45.
            go.GetTransform().SetPosition({(i % 25 - 12) * 1.3f, (i / 25 - 9.5f) * 1.1f, 0});
            MeshRenderer& r = go.AddComponent<MeshRenderer>(mesh, material);
            MaterialPropertyBlock block;
            // The colour goes into a property block so that all cubes can keep sharing one
            // material. Cube 12 gets 5/7, 1/11 and 2/5. BareInstanced::Frame repeats this formula
            // and must follow any change.
            block.SetColor("_Color", Color((i % 7) / 7.0f, (i % 11) / 11.0f, (i % 5) / 5.0f, 1));
            r.SetPropertyBlock(block);
            cubes.push_back(&go.GetTransform());
        }
    }
    // Gives every cube a new rotation, so no world matrix can be reused from the frame before.
    // After the first call angle is 1, and cube 10 turns to 11 about x and 0.5 about y.
    void Turn() {
        angle += 1.0f;
        for (size_t i = 0; i < cubes.size(); ++i) {
            cubes[i]->SetLocalRotation(Quaternion::Euler(angle + static_cast<float>(i), angle * 0.5f, 0));
        }
    }
};

// The same cubes by hand: one program, one instanced draw, matrices and colours uploaded per frame.
class BareInstanced {
public:
    // Builds the program and a vertex array that remembers all attribute and index bindings, so
    // Frame only has to bind that array. Setup calls it after MakeCurrent and UseGl, as the GL
    // calls here need a current context and loaded functions. Returns false if the program does
    // not link.
    bool Init(const char* header, const Mesh& mesh) {
        static const char* vs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec4 i_color;
uniform mat4 u_viewProj;
out vec3 v_normal;
out vec4 v_color;
void main() {
    v_normal = transpose(inverse(mat3(i_model))) * a_normal;
    v_color = i_color;
    gl_Position = u_viewProj * (i_model * vec4(a_position, 1.0));
})";
        // u_lightDir points the way the light travels, hence the minus sign, and is not normalised
        // here. A face square to the light has d = 1, and 0.35 + 1 is cut to 1; a face turned away
        // has d = 0 and keeps only the ambient share.
        static const char* fs = R"(
uniform vec3 u_lightDir;
uniform vec3 u_ambient;
in vec3 v_normal;
in vec4 v_color;
out vec4 o_color;
void main() {
    float d = max(dot(normalize(v_normal), -u_lightDir), 0.0);
    o_color = vec4(v_color.rgb * min(u_ambient + vec3(d), vec3(1.0)), v_color.a);
})";
        using namespace gl;
        auto compile = [&](GLenum type, const char* src) {
            GLuint s = glCreateShader(type);
            // The header is its own first string because neither source has a #version line, and
            // GLSL wants that directive ahead of all other code.
            const char* parts[] = {header, src};
            glShaderSource(s, 2, parts, nullptr);
            glCompileShader(s);
            return s;
        };
        _program = glCreateProgram();
        glAttachShader(_program, compile(GL_VERTEX_SHADER, vs));
        glAttachShader(_program, compile(GL_FRAGMENT_SHADER, fs));
        glLinkProgram(_program);
        GLint ok = 0;
        // Compile results are not queried one by one: a program with a shader that failed to
        // compile does not link either, so this one check covers both stages.
        glGetProgramiv(_program, GL_LINK_STATUS, &ok);
        if (!ok) {
            return false;
        }
        _viewProj = glGetUniformLocation(_program, "u_viewProj");
        _lightDir = glGetUniformLocation(_program, "u_lightDir");
        _ambient = glGetUniformLocation(_program, "u_ambient");
        glGenVertexArrays(1, &_vao);
        glBindVertexArray(_vao);
        GLuint vbo = 0, ibo = 0;
        glGenBuffers(1, &vbo);
        // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at the time
        // of the call. The mesh buffer must therefore be bound for locations 0 and 1, and the
        // instance buffer before locations 4 to 8 are set.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
                     mesh.Vertices().data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glGenBuffers(1, &ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        // The 4 is the size of one index in bytes and belongs with GL_UNSIGNED_INT in the draw
        // call.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * 4),
                     mesh.Indices().data(), GL_STATIC_DRAW);
        _indexCount = static_cast<GLsizei>(mesh.Indices().size());
        glGenBuffers(1, &_instances);
        glBindBuffer(GL_ARRAY_BUFFER, _instances);
        const GLsizei stride = sizeof(Instance);
        // A mat4 attribute takes four locations in a row, one vec4 column each: c = 3 sets
        // location 7 at byte 48. Divisor 1 moves on once per cube instead of once per vertex.
        for (GLuint c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(4 + c);
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(c * 16));
            glVertexAttribDivisor(4 + c, 1);
        }
        glEnableVertexAttribArray(8);
        // 64 is the size of the 16 floats of model, so color must follow it directly in Instance.
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(64));
        glVertexAttribDivisor(8, 1);
        glBindVertexArray(0);
        // Sized once here so that Frame can fill it by index without allocating. The scene must
        // not hold more than kCubes cubes.
        _data.resize(kCubes);
        return true;
    }

    // Gathers matrices and colours, sets the whole GL state, uploads and draws. Reading the
    // matrices from the transforms is part of the measured cost, as it is for the RenderSystem.
    void Frame(CubeScene& scene, const Camera& camera, Vector3 lightDir) {
        using namespace gl;
        for (size_t i = 0; i < scene.cubes.size(); ++i) {
            _data[i].model = scene.cubes[i]->LocalToWorldMatrix();
            _data[i].color = Color((i % 7) / 7.0f, (i % 11) / 11.0f, (i % 5) / 5.0f, 1);
        }
        const Matrix4x4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
        // The RenderSystem draws in the same context between two of these frames, so no state is
        // assumed to have survived. Scissor and depth mask must be set before glClear, because
        // both limit what it clears.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glClearColor(0.19f, 0.3f, 0.47f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUseProgram(_program);
        // GL_FALSE means the matrix is sent as stored, which requires column-major data, as do the
        // instance matrices.
        glUniformMatrix4fv(_viewProj, 1, GL_FALSE, viewProj.Data());
        glUniform3f(_lightDir, lightDir.x, lightDir.y, lightDir.z);
        glUniform3f(_ambient, 0.35f, 0.35f, 0.4f);
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _instances);
        // Specifying the whole buffer anew lets the driver hand out fresh storage instead of
        // waiting until the GPU has finished with the previous frame's data.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_data.size() * sizeof(Instance)), _data.data(),
                     GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, kCubes);
        glBindVertexArray(0);
    }

private:
    // This is the exact byte layout of one instance in the GL buffer; the offsets and the stride
    // in Init depend on its order and size.
    struct Instance {
        Matrix4x4 model;
        Color color;
    };
    GLuint _program = 0, _vao = 0, _instances = 0;
    GLint _viewProj = -1, _lightDir = -1, _ambient = -1;
    GLsizei _indexCount = 0;
    std::vector<Instance> _data;
};

// Brings up the window, scene, RenderSystem and bare loop in that order. ok becomes true only when
// all of it worked; before that rs and camera may be null, so check ok before drawing a frame.
struct Setup {
    std::unique_ptr<CubeScene> scene;
    RenderSystem* rs = nullptr;
    Camera* camera = nullptr;
    BareInstanced bare;
    bool ok = false;

    Setup() {
        Window* window = SharedWindow();
        if (window == nullptr) {
            return;
        }
        window->MakeCurrent();
        scene = std::make_unique<CubeScene>();
        rs = &scene->engine.Service<RenderSystem>();
        rs->SetScreenSize(kWidth, kHeight);
        std::string error;
        if (!rs->UseGl(&Loader, window->ShaderHeader(), error)) {
            std::fprintf(stderr, "bench_render: %s\n", error.c_str());
            return;
        }
        camera = Camera::Main();
        ok = bare.Init(window->ShaderHeader(), *scene->mesh);
    }
    void OurFrame(Image* read = nullptr) {
        scene->Turn();
        scene->engine.Frame(1.0f / 60.0f);
        // Read before Swap, since the contents of the back buffer are undefined after it.
        if (read != nullptr) {
            rs->ReadScreen(*read);
        }
        g_window->Swap();
        // Waits until the GPU has done its work, so that the time taken around this call includes
        // the drawing and none of it spills into the next loop's time. BareFrame ends the same
        // way.
        rs->Backend().Finish();
    }
    void BareFrame(Image* read = nullptr) {
        scene->Turn();
        // The direction must be close to unit length, because the shader uses it as given.
        bare.Frame(*scene, *camera, Vector3(0.56f, -0.64f, 0.53f));
        if (read != nullptr) {
            rs->ReadScreen(*read);
        }
        g_window->Swap();
        gl::glFinish();
    }
    // The comparison is only fair if both loops draw the same picture: the share of pixels that
    // show a cube must agree.
    bool SamePicture(std::string& why) {
        Image ours, bare;
        OurFrame(&ours);
        // Each frame call turns the scene by 1 first. If ours was drawn at 11, this goes back to
        // 10 and BareFrame turns to 11 again.
        scene->angle -= 1.0f;  // the same pose for the bare loop
        BareFrame(&bare);
        auto covered = [](const Image& image) {
            // The first pixel stands for the background, so no cube may cover that corner. Each
            // image is compared with its own background, and the two clear colours need not match.
            const Color32 bg = image.pixels[0];
            size_t n = 0;
            for (const Color32& c : image.pixels) {
                n += (c.r != bg.r || c.g != bg.g || c.b != bg.b) ? 1 : 0;
            }
            return static_cast<double>(n) / static_cast<double>(image.pixels.size());
        };
        const double a = covered(ours), b = covered(bare);
        char text[128];
        std::snprintf(text, sizeof text, "cubes cover %.3f of our frame and %.3f of the bare one", a, b);
        why = text;
        // The lower bound rejects two blank pictures, which would otherwise agree perfectly.
        // Shares of 0.420 and 0.425 pass; 0.42 and 0.44 do not.
        return a > 0.1 && std::abs(a - b) < 0.01;
    }
};

void BM_RendererVsBareInstanced(benchmark::State& state) {
    Setup s;
    if (!s.ok) {
        state.SkipWithError("no GL");
        return;
    }
    // Warm-up, so that first-use work such as growing buffers stays out of the measured frames.
    for (int i = 0; i < 10; ++i) {
        s.OurFrame();
        s.BareFrame();
    }
    std::string why;
    if (!s.SamePicture(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    state.SetLabel(why);
    double ours = 0, bare = 0;
    int64_t frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const long long before = testsupport::AllocationCount();
        s.OurFrame();
        allocations += testsupport::AllocationCount() - before;
        const auto t1 = Clock::now();
        // Both loops run in the same iteration, so a change in the machine's speed touches both.
        // Only our frame's allocations are counted, and t1 ends one measurement and starts the
        // other.
        s.BareFrame();
        const auto t2 = Clock::now();
        ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
        bare += std::chrono::duration<double, std::milli>(t2 - t1).count();
        ++frames;
        // The time the benchmark itself reports is ours alone, in seconds, while the two sums are
        // kept in milliseconds.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const RenderStats& stats = s.rs->Stats();
    state.counters["ours_ms"] = ours / static_cast<double>(frames);
    state.counters["bare_ms"] = bare / static_cast<double>(frames);
    // Above 1 means the RenderSystem is slower: 3 ms against 2 ms gives 1.5.
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

// The CPU side alone (culling, sorting, batching) on the null backend: what headless runs pay.
void BM_NullBackend500Cubes(benchmark::State& state) {
    CubeScene scene;
    RenderSystem& rs = scene.engine.Service<RenderSystem>();
    rs.SetScreenSize(kWidth, kHeight);
    for (int i = 0; i < 10; ++i) {
        scene.Turn();
        scene.engine.Frame(1.0f / 60.0f);
    }
    long long allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        scene.Turn();
        // Taken after Turn, so the count covers the engine frame only; the reported time includes
        // Turn as well.
        const long long before = testsupport::AllocationCount();
        scene.engine.Frame(1.0f / 60.0f);
        allocations += testsupport::AllocationCount() - before;
        ++frames;
    }
    state.counters["draw_calls"] = rs.Stats().drawCalls;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

}  // namespace

// The minimum of 3 seconds is counted in manual time, so the real run is longer by the bare
// frames.
BENCHMARK(BM_RendererVsBareInstanced)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_NullBackend500Cubes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
