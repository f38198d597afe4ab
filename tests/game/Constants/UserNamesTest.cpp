/*
 * Checks that the owner id is not empty and reads the same twice, with the save folder pointed at
 * a temporary one.
 */
#include "game/Scripts/Constants/UserNames.h"

#include "engine/platform/SaveFolder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace fendrel;

namespace {

TEST(UserNames, OwnerIdIsTheSameTextOnEveryRead) {
    fendreltest::TempFolder folder;
    engine::SaveFolder::SetOverride(folder.Path());
    const std::string first = UserNames::OwnerId();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(UserNames::OwnerId(), first);
    engine::SaveFolder::SetOverride({});
}

}  // namespace
