#pragma once
// Where every field of the repeater's 128-byte memory lives. Every reader and writer of the
// image goes through these names; no other file spells out an offset or a mask.
#include <cstdint>

namespace mm {

inline constexpr int ImageSize = 128;

// Header bytes.
inline constexpr int SysFlags = 0;
inline constexpr int ChanCount = 1;
inline constexpr int DividerHigh = 2; // big-endian word, bytes 2 and 3
inline constexpr int DividerLow = 3;
inline constexpr int SampleTime = 4;
inline constexpr int SysFlags2 = 5;
inline constexpr int FirmwareRev = 6;
inline constexpr int CheckSum = 7;

// Channel records (ChanRec): channel n (1..14) starts at 8 * n. Within a record: the two
// SynthWord fields (Tx, Rx), EncodeTone, DecodeTone, and for channel 1 ExtraTone and TimeOut.
inline constexpr int NumChanRecs = 14;
inline constexpr int ChanRecSize = 8;
constexpr int ChanRecOffset(int channel) {
    return ChanRecSize * channel;
}
inline constexpr int RecTxWord = 0; // two bytes, order by band
inline constexpr int RecRxWord = 2;
inline constexpr int RecEncodeTone = 4;
inline constexpr int RecDecodeTone = 5;
inline constexpr int RecExtraTone = 6; // channel 1 only
inline constexpr int RecTimeOut = 7;   // channel 1 only

// Image-wide offsets of the channel 1 extras.
inline constexpr int ExtraTone = ChanRecOffset(1) + RecExtraTone; // 14
inline constexpr int TimeOut = ChanRecOffset(1) + RecTimeOut;     // 15

inline constexpr int FileNameOffset = 120;
inline constexpr int FileNameLength = 8;

// SysFlags (byte 0).
inline constexpr std::uint8_t CorHigh = 0x01;
inline constexpr std::uint8_t Trunked = 0x02;
inline constexpr std::uint8_t OnAirHigh = 0x04;
inline constexpr std::uint8_t TxDeEmp = 0x08;
inline constexpr std::uint8_t RxPreEmp = 0x10;
inline constexpr std::uint8_t Lock847 = 0x20;
inline constexpr std::uint8_t PrioritySample = 0x40;
inline constexpr std::uint8_t LocalMic = 0x80;

// SysFlags2 (byte 5).
inline constexpr std::uint8_t BandGroupMask = 0x03;
inline constexpr std::uint8_t GroupVhfBit = 0x01; // bit 0 alone marks the VHF group when deriving a band
inline constexpr std::uint8_t GroupHighBit = 0x02;
inline constexpr std::uint8_t IF48 = 0x10; // the 1st IF: FirstIfHigh when set, FirstIfLow when clear
inline constexpr std::uint8_t Lock682 = 0x20;
inline constexpr std::uint8_t DualTone = 0x40;
inline constexpr std::uint8_t Courtesy = 0x80;

// The two 1st IFs, in MHz, that IF48 chooses between.
inline constexpr std::int16_t FirstIfLow = 45;
inline constexpr std::int16_t FirstIfHigh = 48;
constexpr std::int16_t FirstIfFor(bool if48) {
    return if48 ? FirstIfHigh : FirstIfLow;
}

// Band groups as stored in BandGroupMask.
inline constexpr std::uint8_t GroupUhf = 0;
inline constexpr std::uint8_t GroupVhf = 1;
inline constexpr std::uint8_t GroupHigh = 2; // 700, 800 and 900 MHz

// The flag bytes of a fresh image. Byte 5 gets the band's group bits beside these.
inline constexpr std::uint8_t DefaultSysFlags = CorHigh | TxDeEmp | PrioritySample; // 0x49
inline constexpr std::uint8_t DefaultSysFlags2 = Lock682;                           // 0x20
// The RDX repeater's preset: the 847.5 Hz lock tone, and byte 5 holding the VHF group alone.
inline constexpr std::uint8_t RdxSysFlags = DefaultSysFlags | Lock847; // 0x69
inline constexpr std::uint8_t RdxSysFlags2 = GroupVhf;                 // 0x01

// TimeOut counts 2.5 s units; the repeater takes 30 s (12) to 120 s (48). The time-out list of the
// common data editor steps by 5 s from 30 s.
inline constexpr int TimeOutLow = 12;
inline constexpr int TimeOutHigh = 48;
inline constexpr int TimeOutPerItem = 2;
inline constexpr int TimeOutItemCount = (TimeOutHigh - TimeOutLow) / TimeOutPerItem + 1; // 19
constexpr std::uint8_t TimeOutOfItem(int item) {
    return static_cast<std::uint8_t>(TimeOutLow + item * TimeOutPerItem);
}
// The list position of a stored value, before rounding.
constexpr double ItemOfTimeOut(int timeOut) {
    return (timeOut - TimeOutLow) / static_cast<double>(TimeOutPerItem);
}

} // namespace mm
