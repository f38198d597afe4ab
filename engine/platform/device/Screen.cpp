/*
 * Keeps one size and one optional safe area in process-wide variables. Without a safe area,
 * SafeArea builds the full rectangle from the current size and so follows a resize; one that was
 * set stays as given until replaced or reset.
 */
#include "engine/platform/device/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int g_width = 1080;
int g_height = 1920;
bool g_hasSafeArea = false;
ScreenRect g_safeArea;
}  // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}

void Screen::SetSize(int width, int height) {
    g_width = std::max(width, 1);
    g_height = std::max(height, 1);
}

ScreenRect Screen::SafeArea() {
    if (g_hasSafeArea) {
        return g_safeArea;
    }
    return {0.f, 0.f, static_cast<float>(g_width), static_cast<float>(g_height)};
}

void Screen::SetSafeArea(ScreenRect area) {
    g_safeArea = area;
    g_hasSafeArea = true;
}

void Screen::ResetSafeArea() {
    g_hasSafeArea = false;
}

}  // namespace engine
