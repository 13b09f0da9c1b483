#pragma once
#include "SettingsStore.h"

#include <QString>

class Prompts;

// The settings store as an INI file in the per-user configuration folder
// (~/.config/ZEV200/ZEV200.ini, or under $XDG_CONFIG_HOME). The application name is the file.
class QtSettingsStore : public SettingsStore {
  public:
    std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& defaultValue) override;
    void WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) override;

    // Where the first write that fails is told (once per run: what was not kept, and why). The
    // program goes on with the choice it holds in memory. Without prompts a failure is not told.
    void tellFailuresTo(Prompts* prompts) { prompts_ = prompts; }

  private:
    void tellFailure(const QString& key, const std::string& value, const QString& path,
                     const QString& reason);

    Prompts* prompts_ = nullptr;
    bool failureTold_ = false;
};

// The box that tells of a setting that could not be written.
inline const QString SettingNotSavedText =
    QStringLiteral("A setting could not be saved. The choice holds until the program ends.");
