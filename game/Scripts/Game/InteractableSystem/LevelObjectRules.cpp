/*
 * Walks every level layout in the content and reports, through the content view's Fail, each
 * object that lacks something it needs. CheckLevelObjects gathers one component type at a time
 * with Found and tests chests and drones in place, but passes each finish wall to CheckWall, which
 * sets the wall against the ranges of all FinishSettings. Where builds the prefix that lets a
 * message be traced to its layout file and object.
 */
#include "game/Scripts/Game/InteractableSystem/LevelObjectRules.h"

#include "engine/assets/ContentValidator.h"
#include "engine/core/GameObject.h"
#include "game/Scripts/Game/InteractableSystem/FinishBlockController.h"
#include "game/Scripts/Game/InteractableSystem/FinishSettings.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/CapacityChest.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/Drone.h"

#include <string>
#include <vector>

namespace fendrel {

namespace {

// The failure text in CheckWall spells this number out, so the two have to change together.
constexpr float kLeastRowHealth = 5.0f;

template <class T>
std::vector<T*> Found(const engine::ContentView::Layout& layout) {
    std::vector<T*> found;
    layout.root->GetComponentsInChildren(found, true);
    return found;
}

std::string Where(const engine::ContentView::Layout& layout, const engine::Component& component,
                  const char* type) {
    return layout.file + ": " + component.GetGameObject().Name() + " (" + type + "): ";
}

void CheckWall(const engine::ContentView& content, const engine::ContentView::Layout& layout,
               const FinishBlockController& wall) {
    const std::string where = Where(layout, wall, "FinishBlockController");
    if (wall.Rows() < 2) {
        content.Fail(where + "_size: has at least 2 rows");
    }
    // Negative sizes count as zero before the cast, because a negative int turned into size_t
    // would be huge. With -1 rows and 5 columns, places is 0 and only the row check fails.
    const auto places = static_cast<size_t>(wall.Rows() > 0 ? wall.Rows() : 0) *
                        static_cast<size_t>(wall.Columns() > 0 ? wall.Columns() : 0);
    if (wall.Blocks().size() < places) {
        content.Fail(where + "_finishBlocks: holds a block for each of the " + std::to_string(places) +
                     " places");
    }
    // The first chapter has the weakest wall: the chapter multiplies every row.
    for (const FinishSettings* finish : content.All<FinishSettings>()) {
        for (const auto& pair : finish->Ranges()) {
            const std::vector<float> rows = FinishBlockController::RowHealths(
                pair.Value.x * wall.Multiplier(), pair.Value.y * wall.Multiplier(), wall.Rows(),
                wall.Curve());
            for (float health : rows) {
                if (health < kLeastRowHealth) {
                    // The cast drops the fraction, so a row of 4.9 is reported as 4 and never as
                    // the allowed 5.
                    content.Fail(where + "_multiplier: gives rows of at least 5 health (mission " +
                                 std::to_string(pair.Key) + " of '" + finish->Key() + "' gives " +
                                 std::to_string(static_cast<int>(health)) + ")");
                    // Leaves only the loop over rows: one weak row is enough to report a mission,
                    // and the next range is still checked.
                    break;
                }
            }
        }
    }
}

}  // namespace

void CheckLevelObjects(const engine::ContentView& content) {
    for (const engine::ContentView::Layout& layout : content.Layouts()) {
        for (const CapacityChest* chest : Found<CapacityChest>(layout)) {
            if (chest->ChestPieces().empty()) {
                content.Fail(Where(layout, *chest, "CapacityChest") +
                             "_chestPieces: holds at least one piece template");
            }
        }
        for (const Drone* drone : Found<Drone>(layout)) {
            if (drone->Barrels().empty()) {
                content.Fail(Where(layout, *drone, "Drone") + "_barrels: holds at least one barrel");
            }
        }
        for (const FinishBlockController* wall : Found<FinishBlockController>(layout)) {
            CheckWall(content, layout, *wall);
        }
    }
}

}  // namespace fendrel
