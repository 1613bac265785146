#pragma once
// The 10-byte extended-precision floating-point number of the x86 processor, as the report kinds
// store their page measures: a 64-bit mantissa with an explicit integer bit, then 15 bits of
// exponent (bias 16383) under the sign bit, all little-endian. The record keeps the stored bits
// exactly, so a value re-saves byte for byte even where a double cannot hold it; conversion to
// and from double is for use only.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/stream/Archive.h"

namespace ks {

struct TExtended {
  // Bytes 0 to 3, 4 to 7 and 8 to 9 of the stored value.
  std::uint32_t MantissaLow = 0;
  std::uint32_t MantissaHigh = 0;
  std::int16_t SignExponent = 0;

  constexpr std::uint64_t Mantissa() const {
    return (std::uint64_t{MantissaHigh} << 32) | MantissaLow;
  }
  constexpr std::uint16_t Exponent() const {
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(SignExponent) & 0x7FFF);
  }
  constexpr bool Negative() const { return SignExponent < 0; }

  static constexpr TExtended FromParts(bool negative, std::uint16_t exponent,
                                       std::uint64_t mantissa) {
    TExtended x;
    x.MantissaLow = static_cast<std::uint32_t>(mantissa);
    x.MantissaHigh = static_cast<std::uint32_t>(mantissa >> 32);
    x.SignExponent = static_cast<std::int16_t>((negative ? 0x8000 : 0) | (exponent & 0x7FFF));
    return x;
  }

  // Exact: every double is an extended value.
  static constexpr TExtended FromDouble(double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    if (exponent == 0x7FF) {  // infinity, or NaN with its payload and quiet bit
      return FromParts(negative, 0x7FFF,
                       fraction == 0 ? kIntegerBit : (kIntegerBit | (fraction << 11)));
    }
    if (exponent == 0) {
      if (fraction == 0) return FromParts(negative, 0, 0);
      // A subnormal double is a normal extended value: fraction times 2^-1074.
      const int top = 63 - std::countl_zero(fraction);
      return FromParts(negative, static_cast<std::uint16_t>(top - 1074 + 16383),
                       fraction << (63 - top));
    }
    return FromParts(negative, static_cast<std::uint16_t>(exponent - 1023 + 16383),
                     kIntegerBit | (fraction << 11));
  }

  // Rounded to the nearest double; out of its range to infinity or zero.
  double ToDouble() const {
    const std::uint64_t mantissa = Mantissa();
    const int exponent = Exponent();
    double magnitude;
    if (exponent == 0x7FFF) {
      magnitude = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                       : std::numeric_limits<double>::quiet_NaN();
    } else if (mantissa == 0) {
      magnitude = 0.0;
    } else {
      // value = mantissa * 2^(exponent - 16383 - 63); exponent 0 (denormal) counts as 1.
      magnitude = std::ldexp(static_cast<double>(mantissa), (exponent == 0 ? 1 : exponent) - 16446);
    }
    return Negative() ? -magnitude : magnitude;
  }

  bool operator==(const TExtended&) const = default;
};

// Ten bytes, no version word.
template <class Ar>
void visit(Ar& ar, TExtended& x) {
  ar("MantissaLow", x.MantissaLow);
  ar("MantissaHigh", x.MantissaHigh);
  ar("SignExponent", x.SignExponent);
}

}  // namespace ks
