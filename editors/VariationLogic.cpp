#include "VariationLogic.h"

#include "CheckSum.h"

namespace {
// The RDX repeater: 154.905 MHz on channel 1 in the VHF band, tones 156.7 / 173.8, 30 s time-out.
constexpr std::array<std::uint8_t, 4> kRdxWords{0x79, 0x05, 0x9C, 0x2D};
constexpr std::uint8_t kRdxSysFlags = 0x69;
constexpr std::uint8_t kRdxSysFlags2 = 0x01;
constexpr std::uint8_t kRdxEncodeTone = 26;
constexpr std::uint8_t kRdxDecodeTone = 29;
constexpr std::uint8_t kRdxTimeOut = 12;

void applyRdxPreset(MemoryImage& image, ProgramState& state) {
    for (int i = 0; i < 4; ++i)
        image.setRecordByte(1, mm::RecTxWord + i, kRdxWords[static_cast<std::size_t>(i)]);
    image.setDivider(2560);
    state.RefDivider = 2560;
    state.IfOffset = 45;
    state.FirstIF = 45;
    state.FreqLow = 136.0f;
    state.FreqHigh = 174.0f;
    state.FreqBand = 0;
    image.setByte(mm::SysFlags, kRdxSysFlags);
    image.setByte(mm::SysFlags2, kRdxSysFlags2);
    image.setRecordByte(1, mm::RecEncodeTone, kRdxEncodeTone);
    image.setRecordByte(1, mm::RecDecodeTone, kRdxDecodeTone);
    image.setByte(mm::TimeOut, kRdxTimeOut);
    SetModel(image, state, 1);
    state.DualToneEnable = false;
}
} // namespace

int VariantItemFor(const ProgramState& state) {
    if (state.Variant == VariantNames[0]) return 0;
    if (IsRDX(state)) return 1;
    return 2;
}

bool ChooseVariant(MemoryImage& image, ProgramState& state, const std::string& variant, bool byUser) {
    const auto before = image.bytes();
    bool preset = false;
    if (variant == "RDX") {
        if (!IsRDX(state)) {
            state.Variant = variant;
            applyRdxPreset(image, state);
            preset = true;
        }
    } else if (variant == "Westmark") {
        if (!IsWestmark(state)) {
            state.Variant = variant;
            SetModel(image, state, 1);
            state.DualToneEnable = false;
            preset = true;
        }
    } else {
        state.Variant = "Normal";
    }
    if (byUser && image.bytes() != before) state.DataSaved = false;
    return preset;
}

void SaveVariant(const ProgramState& state, SettingsStore& settings) {
    SaveVariantSetting(settings, state);
    SaveDualToneSetting(settings, state);
}
