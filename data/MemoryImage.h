/*
 * MemoryImage keeps the 128 bytes in a fixed array and gives typed access to them: single bytes,
 * the flag bits of bytes 0 and 5, the band group bits, the big-endian divider word and channel
 * record fields. Every accessor goes through byte and setByte, which use at() and so throw
 * std::out_of_range for offsets outside 0..127. A new image is all zero.
 */
#pragma once
#include "MemoryMap.h"

#include <array>
#include <cstdint>

// The program's copy of the repeater's programmable memory, byte for byte.
class MemoryImage {
  public:
    using Bytes = std::array<std::uint8_t, mm::ImageSize>;

    MemoryImage() { clear(); }

    void clear() { bytes_.fill(0); }

    std::uint8_t byte(int offset) const { return bytes_.at(static_cast<std::size_t>(offset)); }
    void setByte(int offset, std::uint8_t value) { bytes_.at(static_cast<std::size_t>(offset)) = value; }

    const Bytes& bytes() const { return bytes_; }
    void setBytes(const Bytes& bytes) { bytes_ = bytes; }

    bool sysFlag(std::uint8_t mask) const { return (byte(mm::SysFlags) & mask) != 0; }
    void setSysFlag(std::uint8_t mask, bool on) { setMasked(mm::SysFlags, mask, on); }
    bool sysFlag2(std::uint8_t mask) const { return (byte(mm::SysFlags2) & mask) != 0; }
    void setSysFlag2(std::uint8_t mask, bool on) { setMasked(mm::SysFlags2, mask, on); }

    // Bits 0..1 of byte 5.
    std::uint8_t bandGroup() const { return byte(mm::SysFlags2) & mm::BandGroupMask; }
    void setBandGroup(std::uint8_t group) {
        // Bits 2..7 stay as they were, and any group bits above bit 1 are dropped.
        setByte(mm::SysFlags2, static_cast<std::uint8_t>((byte(mm::SysFlags2) & ~mm::BandGroupMask) |
                                                         (group & mm::BandGroupMask)));
    }

    std::uint16_t divider() const {
        // Byte 2 is the high byte: 0x08 then 0x00 give 2048.
        return static_cast<std::uint16_t>(byte(mm::DividerHigh) << 8 | byte(mm::DividerLow));
    }
    void setDivider(std::uint16_t word) {
        setByte(mm::DividerHigh, static_cast<std::uint8_t>(word >> 8));
        setByte(mm::DividerLow, static_cast<std::uint8_t>(word & 0xFF));
    }

    // The field sits at 8 * channel + field, so channels 1..14 reach bytes 8..119, and channel 0
    // would address the header.
    std::uint8_t recordByte(int channel, int field) const { return byte(mm::ChanRecOffset(channel) + field); }
    void setRecordByte(int channel, int field, std::uint8_t value) {
        setByte(mm::ChanRecOffset(channel) + field, value);
    }

  private:
    // Read-modify-write of one byte; bits outside the mask are unchanged.
    void setMasked(int offset, std::uint8_t mask, bool on) {
        const std::uint8_t old = byte(offset);
        setByte(offset, static_cast<std::uint8_t>(on ? (old | mask) : (old & ~mask)));
    }

    Bytes bytes_{};
};
