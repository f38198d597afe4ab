#pragma once
// Plain data passed between the scene side of rendering (RenderSystem, renderers) and the
// backends: what a camera sees, what one instanced object carries, 2-D vertices and draw state,
// and the per-frame counters.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {

class RenderTexture;
class Texture;

enum class CameraClearFlags : uint8_t { Skybox, SolidColor, Depth, Nothing };

// One camera's view for one pass. Matrices map the game's left-handed space to GL clip space.
struct CameraView {
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 position;
    Vector3 forward = Vector3::Forward();
    Vector3 right = Vector3::Right();
    Vector3 up = Vector3::Up();
    Rect pixelRect;  // viewport in the target's pixels
    int targetWidth = 0;
    int targetHeight = 0;
    const RenderTexture* target = nullptr;  // null: the screen
};

struct PassDesc {
    const RenderTexture* target = nullptr;  // null: the screen
    Rect viewport;
    CameraClearFlags clear = CameraClearFlags::SolidColor;
    Color clearColor;
};

struct Lighting {
    Vector3 direction = Vector3(0, -1, 0);  // where the light travels (the light's forward)
    Color color = Color::Black();           // colour times intensity; black without a light
    Color ambient = Color(0.2f, 0.2f, 0.2f, 1.0f);
};

// What an instanced mesh draw carries for each object.
struct InstanceData {
    Matrix4x4 model;
    Color color = Color::White();  // "_Color": the block's, else the material's
    Vector4 params{1, 0, 0, 0};    // x: "_Fill"
};

struct Vertex2D {
    Vector2 position;  // pixels of the target, origin bottom-left
    Vector2 uv;
    Color32 color{255, 255, 255, 255};  // straight (not premultiplied) alpha
};

enum class StencilOp2D : uint8_t { Off, Increment, Decrement, TestEqual };

struct State2D {
    const Texture* texture = nullptr;  // null: white
    bool scissor = false;
    Rect scissorRect;  // pixels, origin bottom-left
    StencilOp2D stencil = StencilOp2D::Off;
    int stencilRef = 0;
    Color outlineColor = Color::Black();  // distance-field glyphs only
    float outlineWidth = 0;               // 0..0.5 of the glyph's distance range
};

struct RenderStats {
    int cameras = 0;    // camera passes
    int drawCalls = 0;  // 3-D draw calls: instanced batches, dynamic geometry, skies
    int objects = 0;    // renderers drawn (after culling), counted once per camera
    int instances = 0;  // mesh instances in instanced draws
    int triangles = 0;
    int culled = 0;  // renderers outside a camera's mask or view
    int particles = 0;
    int canvasDrawCalls = 0;  // 2-D draw calls
    int canvasQuads = 0;
};

// Pixels read back from a target, bottom row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
    Color32 At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

}  // namespace engine
