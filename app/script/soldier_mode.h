#pragma once
// The soldier's movement mode in a word, as a player would name what he sees: the course's modes
// (swim, balance, crawl, the pipes) from the soldier's animator, then from his controller crouch, the
// action he performs (climb, step up, jump over), roll, jump, sprint, run, walk or stand. Read only;
// the demo narrates its changes.

#include <string_view>

namespace packages {
class ThirdPersonController;
}

namespace app {

std::string_view soldierMode(const packages::ThirdPersonController& soldier);

} // namespace app
