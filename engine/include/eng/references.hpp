#pragma once
// Finds the object references of a behaviour that the scene left unset, by
// walking its data-model fields. A behaviour calls it once at start so that a
// scene error shows as one clear log line per field instead of a silent
// do-nothing button.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "eng/behaviour.hpp"
#include "eng/log.hpp"

namespace eng {

// "DugmePlay", "nivoi[3]" (0-based) for every null reference.
inline std::vector<std::string> unsetReferences(Behaviour& b) {
    class Finder final : public FieldVisitor {
    public:
        std::vector<std::string> missing;
        using FieldVisitor::field;
                                void field(std::string_view n, GameObject*& v) override {
            if (!v) missing.emplace_back(n);
        }
        void field(std::string_view n, std::vector<GameObject*>& v) override {
            for (std::size_t i = 0; i < v.size(); ++i)
                if (!v[i]) missing.push_back(std::string(n) + "[" + std::to_string(i) + "]");
        }
    } finder;
    b.describe(finder);
    return finder.missing;
}

// Logs "<class>: <field> is not set in the scene" for each unset reference,
// except the fields named in `optional`.
inline void logUnsetReferences(Behaviour& b, std::initializer_list<std::string_view> optional = {}) {
    for (const std::string& f : unsetReferences(b)) {
        bool skip = false;
        for (std::string_view o : optional) skip = skip || f == o;
        if (!skip) logLine(std::string(b.className()) + ": " + f + " is not set in the scene");
    }
}

}  // namespace eng
