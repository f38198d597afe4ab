#pragma once
// UiMesh: the quads of one graphic in its RectTransform's local space, before the canvas places
// them on screen. Every shape the toolkit draws is made of quads (four vertices: bottom-left,
// top-left, top-right, bottom-right); a triangle is a quad with two equal vertices.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"

#include <vector>

namespace engine::ui {

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;  // straight alpha
};

class UiMesh {
public:
    void Clear() { _vertices.clear(); }
    void Reserve(size_t quads) { _vertices.reserve(quads * 4); }
    void AddQuad(const UiVertex& bottomLeft, const UiVertex& topLeft, const UiVertex& topRight,
                 const UiVertex& bottomRight) {
        _vertices.push_back(bottomLeft);
        _vertices.push_back(topLeft);
        _vertices.push_back(topRight);
        _vertices.push_back(bottomRight);
    }
    void AddRect(const Rect& position, const Rect& uv, const Color& color) {
        AddQuad({{position.XMin(), position.YMin()}, {uv.XMin(), uv.YMin()}, color},
                {{position.XMin(), position.YMax()}, {uv.XMin(), uv.YMax()}, color},
                {{position.XMax(), position.YMax()}, {uv.XMax(), uv.YMax()}, color},
                {{position.XMax(), position.YMin()}, {uv.XMax(), uv.YMin()}, color});
    }

    size_t QuadCount() const { return _vertices.size() / 4; }
    size_t VertexCount() const { return _vertices.size(); }
    std::vector<UiVertex>& Vertices() { return _vertices; }
    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    // Bounds of all vertices; an empty rect when there are none.
    Rect Bounds() const;

private:
    std::vector<UiVertex> _vertices;
};

// A component on a graphic's object that edits its mesh after the graphic made it (the
// two-colour gradient). It calls SetVerticesDirty on the graphic when its own settings change.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(UiMesh& mesh) = 0;
};

}  // namespace engine::ui
