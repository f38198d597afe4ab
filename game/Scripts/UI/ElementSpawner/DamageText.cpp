/*
 * Runs one floating number from the moment it leaves the pool until it is handed back. Play stores
 * the target, sets the label and starts two tweens: a scale punch, whose completion starts the
 * shrink and the fade, and a rise that changes only the stored world point. Update projects that
 * point onto the canvas through Follow and counts the age. The age, not the end of a tween,
 * decides when the number goes back, and the tweens are killed first because the object is reused.
 */
#include "game/Scripts/UI/ElementSpawner/DamageText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WarmUp.h"
#include "game/Scripts/Utilities/CustomExtensions.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace fendrel {

std::string DamageText::NumberText(float damage) {
    // Past int32's range the conversion is undefined: saturate instead.
    const float rounded = std::nearbyint(damage);
    int32_t n = 0;
    // The negated test also catches NaN, which compares false with everything and ends up as 1. As
    // a float the literal is 2147483648, so any value below it fits an int32_t.
    if (!(rounded < 2147483647.0f)) {
        n = std::isnan(rounded) ? 1 : std::numeric_limits<int32_t>::max();
    } else {
        // The lower bound keeps zero and negative input out of the cast: 0.3 rounds to 0 and shows
        // 1, while 2.5 shows 2.
        n = rounded <= 1.0f ? 1 : static_cast<int32_t>(rounded);
    }
    if (n < 10000) {
        char buffer[16];
        // At most four digits get here, so the buffer has room. to_chars writes no terminating
        // zero, hence the string built from a range.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
        return std::string(buffer, end);
    }
    return CustomExtensions::CurrencyPrettyString(n);
}

int DamageText::FontSize(float cameraHeight, engine::Vector2 sizes, engine::Vector2 heights) {
    // The sizes go in swapped, so the lower height gets the larger size: with the defaults, height
    // 22.65 gives 50 and 31.31 gives 35. The clamp holds cameras outside that range to the same
    // limits.
    const float size = CustomExtensions::Remap(cameraHeight, heights.x, heights.y, sizes.y, sizes.x);
    return static_cast<int>(std::lround(std::clamp(size, sizes.x, sizes.y)));
}

engine::Vector3 DamageText::CanvasPoint(const engine::Camera* camera, const engine::ui::RectTransform& canvas,
                                        engine::Vector3 world, engine::Vector2 scale) {
    if (camera == nullptr) {
        return engine::Vector3::Zero();
    }
    const engine::Vector3 viewport = camera->WorldToViewportPoint(world);
    const engine::Vector2 size = canvas.Size();
    // Viewport 0.5 is the middle of the canvas: on a canvas 1000 wide, 0.75 gives 250, and a scale
    // of 0.5 puts the point 125 right of the origin. Rounding comes before scaling, so the offset
    // is whole in canvas units, not in world units.
    const float dx = std::nearbyint((viewport.x - 0.5f) * size.x);
    const float dy = std::nearbyint((viewport.y - 0.5f) * size.y);
    const engine::Vector3 origin = canvas.Position();
    return {origin.x + dx * scale.x, origin.y + dy * scale.y, origin.z};
}

void DamageText::Play(IPool& pool, float damage, engine::Vector3 worldPosition,
                      engine::ui::RectTransform* canvasRect, engine::Camera* camera) {
    _pool = &pool;
    _worldPosition = worldPosition;
    _canvasRT = canvasRect;
    _camera = camera;
    if (_damageText != nullptr) {
        if (_camera != nullptr) {
            _damageText->SetFontSize(
                FontSize(_camera->GetTransform().Position().y, _minMaxFontSize, _minMaxCameraHeight));
        }
        _damageText->SetText(NumberText(damage));
        CustomExtensions::SetAlpha(*_damageText, 1.0f);
    }
    // Tweens left from an earlier use would go on writing the scale, alpha and height that the new
    // ones drive.
    KillTweens();
    engine::Transform& self = GetTransform();
    // An earlier run leaves the scale shrunk, down to zero if it finished.
    self.SetLocalScale(engine::Vector3::One());
    // The punch takes 0.3 s and the shrink and fade 0.25 s more, so the number has vanished after
    // about 0.55 s, well before kLifetime ends.
    _punchTween =
        engine::DOPunchScale(self, engine::Vector3::One() * 0.25f, 0.3f, 10, 1.0f).OnComplete([this] {
            if (_damageText != nullptr) {
                engine::ui::Text* label = _damageText;
                _fadeTween =
                    engine::Tweens::ToFloat(1.0f, 0.0f, 0.25f,
                                            [label](float a) { CustomExtensions::SetAlpha(*label, a); })
                        .SetEase(engine::Ease::Linear)
                        .SetTarget(this);
            }
            _scaleTween =
                engine::DOScale(GetTransform(), engine::Vector3::Zero(), 0.25f).SetEase(engine::Ease::InSine);
        });
    // The rise works on the world point rather than on the transform, because Follow overwrites
    // the transform's position from that point.
    _moveTween = engine::Tweens::To([this] { return _worldPosition.y; },
                                    [this](float y) { _worldPosition.y = y; }, _worldPosition.y + 5.0f, 0.3f)
                     .SetEase(engine::Ease::OutSine)
                     .SetTarget(this);
    // Places the number at once instead of leaving it until the first Update.
    Follow();
}

void DamageText::WarmUp() {
    if (_damageText == nullptr) {
        return;
    }
    const std::string shown = _damageText->GetText();
    _damageText->SetText(NumberText(99999.0f));  // "99.9K", the widest
    engine::ui::WarmUp(GetGameObject());
    _damageText->SetText(shown);
}

void DamageText::OnEnable() {
    // Each activation starts a new life, so a reused number does not inherit the age of its last
    // run.
    _age = 0.0f;
}

void DamageText::Update() {
    Follow();
    _age += engine::Time::DeltaTime();
    if (_age >= kLifetime) {
        KillTweens();
        _age = 0.0f;
        if (_pool != nullptr) {
            _pool->ReturnComponent(*this);
        } else {
            GetGameObject().SetActive(false);
        }
    }
}

void DamageText::Follow() {
    if (!_stayInFixedPosition || _canvasRT == nullptr || _camera == nullptr) {
        return;
    }
    // A point behind the camera would be mirrored onto the screen: hide the number instead.
    const bool inFront = _camera->WorldToViewportPoint(_worldPosition).z > 0;
    if (_damageText != nullptr) {
        _damageText->SetEnabled(inFront);
    }
    const engine::Vector3 scale = _canvasRT->LocalScale();
    GetTransform().SetPosition(CanvasPoint(_camera, *_canvasRT, _worldPosition, {scale.x, scale.y}));
}

void DamageText::KillTweens() {
    _punchTween.Kill();
    _scaleTween.Kill();
    _fadeTween.Kill();
    _moveTween.Kill();
}

// The tween callbacks capture `this`, so none may outlive the component.
void DamageText::OnDestroy() {
    KillTweens();
}

}  // namespace fendrel
