#pragma once
// Text resources by path below the assets folder.

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// "Lokalizacija/local_de" finds assets/Lokalizacija/local_de.xml. Paths that
// climb out of the folder or are absolute are refused.
class Resources {
public:
    explicit Resources(std::string root = SUMSIEGE_ASSET_DIR) : root_(std::move(root)) {}
    std::optional<std::string> loadText(std::string_view path) const;
    const std::string& root() const { return root_; }
    void setRoot(std::string r) { root_ = std::move(r); }

private:
    std::string root_;
};

}  // namespace eng
