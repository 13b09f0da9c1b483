#pragma once
#include "ProgramState.h"
#include "SettingsStore.h"

#include <array>
#include <optional>
#include <string>

// The common settings of the image as the common data editor shows them.
struct CommonData {
    int model = 1; // 1 or 14
    bool CorHigh = false;
    bool Trunked = false;
    bool OnAirHigh = false;
    bool TxDeEmp = false;
    bool RxPreEmp = false;
    bool PrioritySample = false;
    bool LocalMic = false;
    bool Courtesy = false;
    bool DualTone = false;
    int lockTone = 1;            // item of the lock tone list
    std::optional<int> interval; // item of the interval list, none below 0.25 s
    int timeOut = 0;             // item of the time-out list (RDX only)
    int band = 0;                // item of the band list
    std::string name;            // 8 characters
    std::string firmware;        // empty when no revision is known
};

// List items of the common data editor, in list order.
inline constexpr std::array<const char*, 3> LockToneItems{"682.5 Hz", "832.5 Hz", "847.5 Hz"};
inline constexpr int LockTone682 = 0, LockTone832 = 1, LockTone847 = 2;
const std::array<const char*, mm::TimeOutItemCount>& TimeOutItems();
const std::array<const char*, 10>& IntervalItems();

// The opening steps that touch the image, then the record. The RDX variant forces the
// single-channel model and normalises TimeOut to 12..48; the model is set again as shown (any
// count but 1 shows and becomes 14), which renews the checksum; a set DualTone bit forces the
// single-channel model too. None of this counts as an edit of the user.
CommonData DecodeCommonData(MemoryImage& image, ProgramState& state);

// The OK of the editor: name, flags, lock tone, interval, RDX time-out, checksum; marks the data
// unsaved. Model and band are not written here, they were applied when chosen. `data.name` is
// replaced by the default name when it holds only blanks.
void EncodeCommonData(MemoryImage& image, ProgramState& state, CommonData& data);

// Closing without OK: only the checksum is brought up to date.
void CloseCommonData(MemoryImage& image);

// The choices that act at once while the window is open. Each returns whether the image changed;
// a change made by the user marks the data unsaved.
bool ChooseModel(MemoryImage& image, ProgramState& state, int channels, bool byUser);
// Checking "Dual Tone Decode" switches to the single-channel model.
bool ApplyDualToneRule(MemoryImage& image, ProgramState& state, bool byUser);
// A band other than the current one: the band's row into image and state, checksum, and the
// band setting saved. The current band does nothing.
bool ChooseBand(MemoryImage& image, ProgramState& state, SettingsStore& settings, int band);

// The name box: eight positions, letters upper-cased as they are typed, and only characters that
// show back as typed once stored (anything else would come back as the default name).
inline constexpr int NameBoxLength = 8;
bool NameBoxTakes(char32_t upperCaseCharacter);

// The name the OK writes: the box text cut or padded to 8 characters; all blanks give the
// default name.
std::string NameToStore(const std::string& boxText);

// Captions that the editor computes.
std::string FirmwareCaption(std::uint8_t firmwareRev); // empty for 0
// The revision alone, as in the caption ("1.2x"); empty for 0.
std::string FirmwareVersionText(std::uint8_t firmwareRev);
std::string IfCaption(const ProgramState& state);
std::string StepCaption(const ProgramState& state);
std::string ModelCaption200(const ProgramState& state);
// The 14-channel model's option, chosen for any model byte but 1.
inline constexpr const char* ModelCaption214 = "ZEV-214  14 Channel";

// Stored values of list items, as OK writes them.
int SampleTimeOf(std::optional<int> intervalItem);
int TimeOutOf(int timeOutItem);

// List items chosen by stored values.
std::optional<int> IntervalItemFor(int sampleTime);
int TimeOutItemFor(int timeOut);
int LockToneItemFor(const MemoryImage& image);
int BandItemFor(int freqBand);

// Help keys of the controls whose key depends on the state.
std::string ModelHelpKey200(const ProgramState& state);
std::string PriorityHelpKey(const ProgramState& state);
