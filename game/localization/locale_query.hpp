#pragma once
// The question "which language is the device's default locale in?", asked
// once on the first start to tell Serbian from Croatian. The desktop answers
// from the engine's device record, which the app fills from the process
// locale at start-up; a phone build answers from its platform's own locale
// service by giving the menu's text loader another LocaleQuery.

#include <optional>
#include <string>

#include "eng/device.hpp"

namespace localization {

class LocaleQuery {
public:
    virtual ~LocaleQuery() = default;
    // The default locale's language code as the platform reports it, or
    // nothing when the platform has no default locale. A platform error is
    // thrown as a std::exception.
    virtual std::optional<std::string> defaultLanguage() const = 0;
};

// Answers from engine.device().localeCode.
class DeviceLocaleQuery final : public LocaleQuery {
public:
    explicit DeviceLocaleQuery(const eng::Device& device) : device_(&device) {}
    std::optional<std::string> defaultLanguage() const override { return device_->localeCode; }

private:
    const eng::Device* device_;
};

}  // namespace localization
