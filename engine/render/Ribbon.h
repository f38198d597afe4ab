#pragma once
// Camera-facing strips through a polyline: what LineRenderer and TrailRenderer draw.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/BoundingBox.h"

namespace engine {

class Material;
class MaterialPropertyBlock;
class RenderCollector;

struct RibbonPoint {
    Vector3 position;  // world space
    float width = 1;
    Color color;
    float u = 0;  // texture coordinate along the strip
};

// Two vertices a point, a quad a segment; widths are full widths.
void WriteRibbon(RenderCollector& out, const RibbonPoint* points, int count, const Material& material,
                 const MaterialPropertyBlock* block);
bool RibbonBounds(const RibbonPoint* points, int count, BoundingBox& out);

}  // namespace engine
