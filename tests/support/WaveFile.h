#pragma once
// Sound files made by the tests: a WAV of a tone.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace ks::test {

inline void PutLE(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM WAV of a 440 Hz tone.
inline void WriteTone(const std::string& path, double seconds) {
  constexpr std::uint32_t kRate = 8000;
  const auto samples = static_cast<std::uint32_t>(seconds * kRate);
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  PutLE(out, 36 + samples * 2, 4);
  out << "WAVEfmt ";
  PutLE(out, 16, 4);         // format block size
  PutLE(out, 1, 2);          // PCM
  PutLE(out, 1, 2);          // one channel
  PutLE(out, kRate, 4);      // samples per second
  PutLE(out, kRate * 2, 4);  // bytes per second
  PutLE(out, 2, 2);          // bytes per sample frame
  PutLE(out, 16, 2);         // bits per sample
  out << "data";
  PutLE(out, samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double s = std::sin(2 * 3.14159265358979 * 440 * i / kRate);
    PutLE(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(s * 8000)) & 0xFFFF, 2);
  }
}

}  // namespace ks::test
