/*
 * Stands in for the skill system with a map from id to settings, filled by Add and read by
 * GetSkillSettings. The other queries answer with empty lists, null, false or no value, and the
 * commands change nothing, so a host sees settings but no saved progress.
 */
#pragma once
// A skill collection that only knows a fixed set of skill settings by id; every other call does
// nothing. For hosts that draw or time skill views without the saved collection behind them.
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"

#include <map>
#include <string>
#include <vector>

namespace fendreltest {

class FixedSkillCollection final : public fendrel::ISkillInitializer {
public:
    // Keeps the pointer without owning it, so the settings must outlive this collection; null is
    // not allowed because the id is read at once. Adding a second settings object with the same id
    // replaces the first.
    void Add(const fendrel::SkillSettings* settings) { _settings[settings->Id()] = settings; }

    // All three accessors hand out the same event, so a listener added through one is shared by
    // the others. Nothing in this class raises it.
    engine::Event<>& OnUnlock() override { return _event; }
    engine::Event<>& OnUpgrade() override { return _event; }
    engine::Event<>& OnSkillUpdated() override { return _event; }
    const std::vector<fendrel::SkillInfo>& CurrentSkills() const override { return _none; }
    // Stays empty even after Add, so added settings can be found by id but not by walking this
    // list.
    const std::vector<const fendrel::SkillSettings*>& SkillSettingsList() const override { return _list; }
    const fendrel::SkillSettings* GetSkillSettings(const std::string& id) const override {
        const auto it = _settings.find(id);
        return it != _settings.end() ? it->second : nullptr;
    }
    fendrel::SkillData* GetSkillData(const std::string&) const override { return nullptr; }
    std::vector<fendrel::SkillInfo> SelectSkillsForCards(int32_t) override { return {}; }
    std::vector<fendrel::SkillInfo> SelectRiggedSkillsForCards(
        const std::vector<const fendrel::SkillSettings*>&, int32_t) override {
        return {};
    }
    const std::string& SelectedSkillId() const override { return _id; }
    void UpdateUnlocking() override {}
    void AddUpgrade(const std::string&, int32_t) override {}
    void AddUnlockCards(int32_t) override {}
    fendrel::SkillData* GetUnlockedUpgradableSkillData() const override { return nullptr; }
    bool HasUpgradableSkill() const override { return false; }
    void ApplySelectedSkills(const std::vector<fendrel::SkillInfo>&) override {}
    void SetSelectedSkill(const std::string&) override {}
    std::optional<fendrel::SkillInfo> GetRandomAvailableSkill(bool) override { return std::nullopt; }

private:
    std::map<std::string, const fendrel::SkillSettings*> _settings;
    engine::Event<> _event;
    // The interface returns references, so these empty members exist to give the callers something
    // that lives as long as the collection.
    std::vector<fendrel::SkillInfo> _none;
    std::vector<const fendrel::SkillSettings*> _list;
    std::string _id;
};

}  // namespace fendreltest
