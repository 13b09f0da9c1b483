/*
 * Converts between the image's common settings and the common data editor's list items, flags and
 * captions. DecodeCommonData reads image and state into a CommonData record and normalises the RDX
 * time-out and the model as it goes. EncodeCommonData writes the record back and renews the
 * checksum. Model, dual tone and band are written by their own choices as soon as they are made,
 * so Encode leaves model and band alone. Small pure helpers link stored values to list items.
 */
#include "CommonDataLogic.h"

#include "Band.h"
#include "BandTable.h"
#include "CheckSum.h"
#include "FileName.h"
#include "NumberText.h"

#include <algorithm>

namespace {
constexpr std::array<const char*, mm::TimeOutItemCount> kTimeOuts{
    " 30 Sec", " 35 Sec", " 40 Sec", " 45 Sec", " 50 Sec", " 55 Sec", " 60 Sec",
    " 65 Sec", " 70 Sec", " 75 Sec", " 80 Sec", " 85 Sec", " 90 Sec", " 95 Sec",
    "100 Sec", "105 Sec", "110 Sec", "115 Sec", "120 Sec"};
constexpr std::array<const char*, 10> kIntervals{"0.25 Sec", "0.50 Sec", "0.75 Sec", "1.00 Sec", "1.25 Sec",
                                                 "1.50 Sec", "1.75 Sec", "2.00 Sec", "2.25 Sec", "2.50 Sec"};
constexpr int kSampleUnit = 25; // SampleTime counts hundredths; the list steps by 0.25 s
} // namespace

const std::array<const char*, mm::TimeOutItemCount>& TimeOutItems() {
    return kTimeOuts;
}
const std::array<const char*, 10>& IntervalItems() {
    return kIntervals;
}

// Item 0 stores 25 and item 1 stores 50 (0.50 s). No item at all stores 0.
int SampleTimeOf(std::optional<int> intervalItem) {
    return intervalItem ? (*intervalItem + 1) * kSampleUnit : 0;
}

int TimeOutOf(int timeOutItem) {
    return mm::TimeOutOfItem(timeOutItem);
}

// This rounds down, the reverse of SampleTimeOf. 50 and 60 both give item 1. 10 gives -1 and so no
// item. 300 gives 11, which is held at the last item, 9.
std::optional<int> IntervalItemFor(int sampleTime) {
    const int item = sampleTime / kSampleUnit - 1;
    if (item < 0) return std::nullopt;
    return std::min(item, static_cast<int>(kIntervals.size()) - 1);
}

int TimeOutItemFor(int timeOut) {
    // The converted item is rounded half to even and held inside the list, so an out-of-range
    // time-out shows as the first or last item.
    const int item = static_cast<int>(RoundHalfEven(mm::ItemOfTimeOut(timeOut)));
    return std::clamp(item, 0, static_cast<int>(kTimeOuts.size()) - 1);
}

// Lock682 lives in the second flag byte and Lock847 in the first. 682 is tested first, so it wins
// when both are set. When neither is set, the list shows 832.
int LockToneItemFor(const MemoryImage& image) {
    if (image.sysFlag2(mm::Lock682)) return LockTone682;
    if (image.sysFlag(mm::Lock847)) return LockTone847;
    return LockTone832;
}

int BandItemFor(int freqBand) {
    // A band outside 0..NumBands-1 shows as the nearest end of the list.
    return std::clamp(freqBand, 0, NumBands - 1);
}

std::string FirmwareVersionText(std::uint8_t rev) {
    if (rev == 0) return {};
    // High nibble, a point, then the low nibble in decimal: 0x1A gives "1.10x".
    return std::to_string(rev >> 4) + "." + std::to_string(rev & 0x0F) + "x";
}

std::string FirmwareCaption(std::uint8_t rev) {
    if (rev == 0) return {};
    return "Firmware Version: " + FirmwareVersionText(rev);
}

std::string IfCaption(const ProgramState& state) {
    const char* sign = BandRowFor(state.FreqBand).ifSign < 0 ? "IF Freq:-" : "IF Freq:+";
    return sign + std::to_string(state.FirstIF) + " MHz";
}

std::string StepCaption(const ProgramState& state) {
    return BandRowFor(state.FreqBand).stepCaption;
}

std::string ModelCaption200(const ProgramState& state) {
    return IsRDX(state) ? "ZEV-900" : "ZEV-200 Single Channel";
}

std::string ModelHelpKey200(const ProgramState& state) {
    return IsRDX(state) ? "~ZEV-900" : "~MODEL";
}

std::string PriorityHelpKey(const ProgramState& state) {
    return state.DualToneEnable ? "~DUAL SAMPLE" : "~PRIORITY SAMPLE";
}

bool ChooseModel(MemoryImage& image, ProgramState& state, int channels, bool byUser) {
    // The change is judged before SetModel, against both the image's count byte and the state.
    // SetModel runs even when nothing differs.
    const bool changed = image.byte(mm::ChanCount) != channels || state.NumChannels != channels;
    SetModel(image, state, channels);
    if (changed && byUser) state.DataSaved = false;
    return changed;
}

bool ApplyDualToneRule(MemoryImage& image, ProgramState& state, bool byUser) {
    return ChooseModel(image, state, 1, byUser);
}

bool ChooseBand(MemoryImage& image, ProgramState& state, SettingsStore& settings, int band) {
    if (band == state.FreqBand) return false;
    // The band's row goes into image and state first, so the checksum that follows covers it. The
    // band setting is saved after that.
    ApplyBand(image, state, band);
    UpdateCheckSum(image);
    SaveBandSetting(settings, state);
    state.DataSaved = false;
    return true;
}

CommonData DecodeCommonData(MemoryImage& image, ProgramState& state) {
    CommonData d;
    if (IsRDX(state)) {
        ChooseModel(image, state, 1, false);
        int t = image.byte(mm::TimeOut);
        // A time-out above TimeOutHigh or below TimeOutLow becomes TimeOutLow and is written back
        // into the image.
        if (t > mm::TimeOutHigh) t = mm::TimeOutLow;
        if (t < mm::TimeOutLow) t = mm::TimeOutLow;
        image.setByte(mm::TimeOut, static_cast<std::uint8_t>(t));
        d.timeOut = TimeOutItemFor(t);
    }
    d.name = ReadFileName(image);
    d.firmware = FirmwareCaption(image.byte(mm::FirmwareRev));
    d.band = BandItemFor(state.FreqBand);
    d.CorHigh = image.sysFlag(mm::CorHigh);
    d.Trunked = image.sysFlag(mm::Trunked);
    d.OnAirHigh = image.sysFlag(mm::OnAirHigh);
    d.TxDeEmp = image.sysFlag(mm::TxDeEmp);
    d.RxPreEmp = image.sysFlag(mm::RxPreEmp);
    d.lockTone = LockToneItemFor(image);
    d.LocalMic = image.sysFlag(mm::LocalMic);
    d.Courtesy = image.sysFlag2(mm::Courtesy);
    d.PrioritySample = image.sysFlag(mm::PrioritySample);
    d.interval = IntervalItemFor(image.byte(mm::SampleTime));
    // Selecting the model option sets the model again, so a model byte other than 1 or 14 becomes
    // 14, and the checksum covers what the opening has written so far.
    ChooseModel(image, state, ShownChannelCount(state), false);
    // DualTone is read only after the model has been set again, so its rule has the last word.
    // d.model is read after both steps.
    d.DualTone = image.sysFlag2(mm::DualTone);
    if (d.DualTone) ApplyDualToneRule(image, state, false);
    d.model = ShownChannelCount(state);
    return d;
}

bool NameBoxTakes(char32_t c) {
    // Codes 30 and 31 show back too: a name that holds them copies from one file to another
    // (no keyboard types them into the window's box).
    return FileNameByteShown(static_cast<int>(c));
}

std::string NameToStore(const std::string& boxText) {
    // The text is cut to mm::FileNameLength and padded with blanks, so with 8, "abc" becomes "abc"
    // plus five blanks.
    std::string name = boxText.substr(0, std::min<std::size_t>(boxText.size(), mm::FileNameLength));
    name.resize(mm::FileNameLength, ' ');
    if (name.find_first_not_of(' ') == std::string::npos) return DefaultFileName;
    return name;
}

void EncodeCommonData(MemoryImage& image, ProgramState& state, CommonData& data) {
    data.name = NameToStore(data.name);
    WriteFileName(image, data.name);

    // The whole byte is cleared first, so any bit of SysFlags not set below ends up 0, including
    // Lock847 further down.
    image.setByte(mm::SysFlags, 0);
    image.setSysFlag(mm::CorHigh, data.CorHigh);
    image.setSysFlag(mm::Trunked, data.Trunked);
    image.setSysFlag(mm::OnAirHigh, data.OnAirHigh);
    image.setSysFlag(mm::TxDeEmp, data.TxDeEmp);
    image.setSysFlag(mm::RxPreEmp, data.RxPreEmp);
    image.setSysFlag(mm::PrioritySample, data.PrioritySample);
    image.setSysFlag(mm::LocalMic, data.LocalMic);

    // Only IF48 survives in SysFlags2, since the specials window owns it. DualTone, Courtesy and
    // Lock682 are written afresh.
    image.setByte(mm::SysFlags2, image.byte(mm::SysFlags2) & mm::IF48);
    image.setSysFlag2(mm::DualTone, data.DualTone);
    image.setSysFlag2(mm::Courtesy, data.Courtesy);
    image.setBandGroup(BandRowFor(data.band).group);

    // The lock tone is split over two bytes, the way LockToneItemFor reads it. 832 clears both
    // bits.
    image.setSysFlag2(mm::Lock682, data.lockTone == LockTone682);
    image.setSysFlag(mm::Lock847, data.lockTone == LockTone847);

    image.setByte(mm::SampleTime, static_cast<std::uint8_t>(SampleTimeOf(data.interval)));
    if (IsRDX(state)) image.setByte(mm::TimeOut, static_cast<std::uint8_t>(TimeOutOf(data.timeOut)));

    // The checksum is renewed last, after every byte written above.
    UpdateCheckSum(image);
    state.DataSaved = false;
}

void CloseCommonData(MemoryImage& image) {
    UpdateCheckSum(image);
}
