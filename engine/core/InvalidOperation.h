#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Misuse of a state machine (showing a shown panel, undoing twice): the caller broke a rule.
class InvalidOperation : public std::logic_error {
  public:
    explicit InvalidOperation(const std::string& what) : std::logic_error(what) {}
};

}  // namespace engine
