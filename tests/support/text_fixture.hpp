#pragma once
// Text tables for the loader tests: a temporary assets folder holding small
// tables written by the test, and the raw texts of the shipped tables.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "arabic_shaper.hpp"
#include "eng/log.hpp"
#include "support/temp_dir.hpp"
#include "xml_document.hpp"

namespace testing_support {

// A temporary assets folder, removed with the object.
class FixtureAssets {
public:
    // Writes <root>/Lokalizacija/<name>.xml.
    void table(const std::string& name, const std::string& xml) const { tableIn("Lokalizacija", name, xml); }
    // Writes <root>/<folder>/<name>.xml.
    void tableIn(const std::string& folder, const std::string& name, const std::string& xml) const {
        std::filesystem::path p = root_ / folder / (name + ".xml");
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << xml;
    }
    std::string root() const { return root_.string(); }

private:
    TempDir dir_{"texts"};
    std::filesystem::path root_ = dir_.path();
};

// A table of `count` texts "<prefix>0", "<prefix>1", ...; `replace` swaps in
// other texts at some positions.
inline std::string tableXml(const std::string& prefix, int count,
                            const std::vector<std::pair<int, std::string>>& replace = {}) {
    std::string xml = "<texts>\n";
    for (int i = 0; i < count; ++i) {
        std::string t = prefix + std::to_string(i);
        for (auto& [pos, text] : replace)
            if (pos == i) t = text;
        xml += "  <t>" + t + "</t>\n";
    }
    return xml + "</texts>\n";
}

// The raw text of a position in a shipped table.
inline std::string shippedText(const std::string& key, std::size_t position) {
    std::ifstream in(std::string(SUMSIEGE_ASSET_DIR) + "/Lokalizacija/" + key + ".xml", std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    auto doc = eng::parseXml(ss.str());
    if (!doc) {
        ADD_FAILURE() << "shipped table " << key << " does not parse";
        return {};
    }
    return doc->firstChild().child(position).innerText();
}

// What a slot shows for a shipped text: shaped in Arabic, as is otherwise.
inline std::string shownText(const std::string& key, std::size_t position) {
    std::string t = shippedText(key, position);
    return key == "local_ar" ? eng::shapeArabic(t) : t;
}

// Log lines since the last call that contain every one of `parts`.
inline std::vector<std::string> logLinesWith(std::initializer_list<std::string_view> parts) {
    std::vector<std::string> out;
    for (std::string& l : eng::takeLogLines()) {
        bool all = true;
        for (auto p : parts) all = all && l.find(p) != std::string::npos;
        if (all) out.push_back(l);
    }
    return out;
}

}  // namespace testing_support
