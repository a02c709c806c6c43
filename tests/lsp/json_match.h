#pragma once
// Whether a reply holds what a case expects: every key of an expected object
// is in the reply with a matching value, every element of an expected array
// of objects matches some element of the reply's (arrays of numbers must be
// equal), and an expected text is part of the reply's text.

#include <nlohmann/json.hpp>

namespace zentrik::test {

inline bool matchesJson(const nlohmann::json& actual, const nlohmann::json& expected) {
    if (expected.is_object()) {
        if (!actual.is_object()) return false;
        for (const auto& [key, value] : expected.items())
            if (!actual.contains(key) || !matchesJson(actual[key], value)) return false;
        return true;
    }
    if (expected.is_array()) {
        if (!actual.is_array()) return false;
        if (!expected.empty() && !expected[0].is_structured()) return actual == expected;
        for (const nlohmann::json& e : expected) {
            bool found = false;
            for (const nlohmann::json& a : actual) found = found || matchesJson(a, e);
            if (!found) return false;
        }
        return true;
    }
    if (expected.is_string())
        return actual.is_string() && actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
    return actual == expected;
}

}  // namespace zentrik::test
