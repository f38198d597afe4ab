#pragma once
// Screen: the size of the game's drawable area in pixels and the part of it that is safe from
// notches and rounded corners. One screen per process, as on a phone. The window sets the size
// when it opens and whenever it is resized; headless runs set it once (1080 x 1920, a portrait
// phone, until told otherwise). Coordinates have their origin at the bottom-left corner.

namespace engine {

struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

class Screen {
public:
    static int Width();
    static int Height();
    // Sizes below 1 pixel are raised to 1, so that normalised positions stay defined.
    static void SetSize(int width, int height);

    // The whole screen unless a safe area was set (desktop has no cut-outs).
    static ScreenRect SafeArea();
    static void SetSafeArea(ScreenRect area);
    static void ResetSafeArea();
};

}  // namespace engine
