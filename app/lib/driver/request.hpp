#pragma once
// Reading a driver request's arguments: every reader checks the value's type
// and range and throws RequestError with a message that names the argument,
// so that a bad request is refused before it changes anything.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "eng/input.hpp"

namespace app {

struct RequestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How deeply a request's objects and arrays nest, told from its bytes before
// anything is built: brackets are counted outside strings, and the count
// stops once it passes `limit`. A request is parsed, kept and freed by
// recursion, so a deep one would overflow the stack; every op's request
// nests two or three levels.
inline constexpr std::size_t kMaxRequestDepth = 32;
std::size_t nestingDepth(std::string_view text, std::size_t limit = kMaxRequestDepth);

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
