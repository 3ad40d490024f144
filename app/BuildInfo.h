#pragma once
// What the build stamped into the binary: the project's version and the git commit it was built
// from (empty outside a git checkout). The definitions are written by cmake/BuildInfo.cmake.

namespace strakka_app {

struct BuildInfo final {
    static const char* Version();
    static const char* Commit();
};

}  // namespace strakka_app
