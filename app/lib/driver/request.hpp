#pragma once
// Reading a driver request's arguments: every reader checks the value's type
// and range and throws RequestError with a message that names the argument,
// so that a bad request is refused before it changes anything.

#include <vector>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "eng/input.hpp"

namespace app {

struct RequestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The value under `key`; refused when it is missing.
const nlohmann::json& need(const nlohmann::json& req, const char* key);
double number(const nlohmann::json& v, const char* what);
// An integer that must fit [min, max]; a number that would wrap is refused,
// never cut down to the field's width.
long long integerIn(const nlohmann::json& v, const char* what, long long min, long long max);
int integer(const nlohmann::json& v, const char* what);
std::string text(const nlohmann::json& v, const char* what);
// Refuses an object holding a key outside `known`, naming the key: a misspelt
// argument would otherwise be ignored without a word. `where` names the
// object in the message ("config", "a touch").
void onlyKnownKeys(const nlohmann::json& obj, std::string_view where, const std::vector<std::string_view>& known);

eng::Key keyNamed(const nlohmann::json& v);
eng::TouchPhase phaseNamed(const nlohmann::json& v);

}  // namespace app
