#pragma once
// Tests that change environment variables put them back at the end.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Puts environment variables back as they were.
class TEnvironmentGuard {
public:
    explicit TEnvironmentGuard(std::vector<const char*> Names) {
        for (const char* Name : Names) {
            const char* Value = std::getenv(Name);
            FSaved.emplace_back(Name, Value ? std::optional<std::string>(Value) : std::nullopt);
        }
    }
    ~TEnvironmentGuard() {
        for (const auto& [Name, Value] : FSaved) {
            if (Value)
                setenv(Name, Value->c_str(), 1);
            else
                unsetenv(Name);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> FSaved;
};
