#pragma once
#include "SettingsStore.h"

// The settings store as an INI file in the per-user configuration folder
// (~/.config/ZEV200/ZEV200.ini, or under $XDG_CONFIG_HOME). The application name is the file.
class QtSettingsStore : public SettingsStore {
  public:
    std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& defaultValue) override;
    void WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) override;
};
