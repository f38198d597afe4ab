#pragma once
// Builds a catalogue entry's template apart from the catalogue, for the load-time rules that look
// inside one.
#include "engine/assets/Catalogue.h"
#include "engine/di/Prefab.h"

#include <memory>
#include <string>

namespace content {

// The built template of a catalogue entry; null (with `why`) when it cannot be built.
std::unique_ptr<engine::Prefab> BuildTemplate(const engine::CatalogueEntry& entry, std::string& why);

}  // namespace content
