#pragma once
#include "ProgramState.h"

#include <array>
#include <map>
#include <string>
#include <tuple>

inline constexpr const char* AppName = "ZEV200";

// The per-user store of the four persisted choices, addressed by application, section and key.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual std::string ReadSetting(const std::string& app, const std::string& section,
                                    const std::string& key, const std::string& defaultValue) = 0;
    virtual void WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                              const std::string& value) = 0;
};

// A store that lives only as long as the process: for tests and for the command-line tool.
class MemorySettingsStore : public SettingsStore {
  public:
    std::string ReadSetting(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& defaultValue) override;
    void WriteSetting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) override;
    bool has(const std::string& section, const std::string& key) const;
    int writes() const { return writes_; }

  private:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
    int writes_ = 0;
};

// The band text as start-up reads it: the leading number rounded half to even; a value that does
// not fit 16 bits gives 0, and anything outside 0..8 is clamped to 8.
std::int16_t BandFromSettingText(const std::string& text);

// The variants the program knows, in the order the variations window offers them.
inline constexpr std::array<VariantKind, 3> KnownVariants{VariantKind::Normal, VariantKind::RDX,
                                                          VariantKind::Westmark};

// The variant of a settings text: the exact names "Normal", "RDX" and "Westmark", anything else
// Other; and the text each is stored as (Other never is: the variations window chooses first).
VariantKind VariantFromText(const std::string& text);
const char* VariantText(VariantKind variant);
// The caption of a variant's option in the variations window ("RDX Version").
const char* VariantCaption(VariantKind variant);

// Fills DualToneEnable, FreqBand and Variant from the store.
void LoadSettings(SettingsStore& store, ProgramState& state);
// The programming port as stored, "1" when none is.
std::string LoadPortSetting(SettingsStore& store);

// The writes of the program, one value each.
void SaveBandSetting(SettingsStore& store, const ProgramState& state);
void SaveDualToneSetting(SettingsStore& store, const ProgramState& state);
void SaveVariantSetting(SettingsStore& store, const ProgramState& state);
void SavePortSetting(SettingsStore& store, const std::string& port);
