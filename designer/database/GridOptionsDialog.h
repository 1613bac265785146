#pragma once
// A DBGrid's options ("DBGrid Options"): thirteen check boxes over the option bits; the bits
// above them are kept as they are.
#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;

namespace ks {

inline constexpr int kGridOptionCount = 13;

class TDBGridOptionsForm final : public QDialog {
  Q_OBJECT

 public:
  explicit TDBGridOptionsForm(std::int16_t options, QWidget* parent = nullptr);
  // The options with the thirteen bits as checked.
  std::int16_t Options() const;
  QCheckBox* Check(int bit) const { return checks_[static_cast<std::size_t>(bit)]; }

 private:
  std::int16_t options_;
  std::array<QCheckBox*, kGridOptionCount> checks_{};
};

// True on OK, with the thirteen bits written back into `options`.
bool EditDBGridOptions(std::int16_t& options, QWidget* parent = nullptr);

}  // namespace ks
