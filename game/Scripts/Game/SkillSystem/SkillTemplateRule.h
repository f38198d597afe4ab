#pragma once
// The content rule that every skill which names a template names one whose root is a skill: the
// controller would otherwise learn it only when the skill is first activated in flight.
namespace engine {
class ContentView;
}

namespace fendrel {

void SkillTemplatesAreSkills(const engine::ContentView& content);

}  // namespace fendrel
