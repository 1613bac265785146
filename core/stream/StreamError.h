#pragma once
// Failures of stored data and how they reach the user. Inside the stream code a failure is thrown
// as a TStreamError that carries an errno-style number; at the boundary of every public reader and
// writer GuardStream catches it, reports it once with the record's numeric code through the
// message sink and turns it into `false`.
#include <cerrno>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace ks {

// The write and read codes of one stored record, shown in the "(Error Code: errno/code)." bracket.
struct TStreamCodes {
  int Write;
  int Read;
};

// The codes of the primitives and of the shared composite records.
inline constexpr TStreamCodes kFadeParamCodes{5201, 5202};
inline constexpr TStreamCodes kTextEffectCodes{5203, 5204};
inline constexpr TStreamCodes kPictureCodes{5205, 5206};
inline constexpr TStreamCodes kFontCodes{5207, 5208};
inline constexpr TStreamCodes kStringCodes{5209, 5210};
inline constexpr TStreamCodes kChartSeriesCommonCodes{4091, 4092};
inline constexpr TStreamCodes kChartLineSeriesCodes{4093, 4094};
inline constexpr TStreamCodes kChartAreaSeriesCodes{4095, 4096};
inline constexpr TStreamCodes kChartPointSeriesCodes{4097, 4098};
inline constexpr TStreamCodes kChartBarSeriesCodes{4099, 4100};
inline constexpr TStreamCodes kChartHorizBarSeriesCodes{4101, 4102};
inline constexpr TStreamCodes kChartPieSeriesCodes{4103, 4104};
inline constexpr TStreamCodes kChartTitleCodes{4105, 4106};
inline constexpr TStreamCodes kChartWallCodes{4107, 4108};
inline constexpr TStreamCodes kChartAxisCodes{4109, 4110};
inline constexpr TStreamCodes kChartLegendCodes{4111, 4112};
inline constexpr TStreamCodes kTableFieldCodes{4113, 4114};
inline constexpr TStreamCodes kTableCalFieldCodes{4131, 4132};

// A failed read or write. `Errno` is the number of the system call that failed, or for data that
// cannot be right a number whose text says so: ENODATA when the stream ends early, EBADMSG for
// a malformed value (negative count, unknown ordinal, unknown graphic class, nesting too deep).
// `Detail`, when not empty, says what is wrong in the data's own terms ("records nested more than
// 64 deep", "Forms[0].Form.Caption: a string expected") and is reported in place of the system's
// text for the number.
class TStreamError : public std::exception {
 public:
  explicit TStreamError(int errnum, std::string detail = {})
      : errnum_(errnum > 0 ? errnum : EIO), detail_(std::move(detail)) {}
  int Errno() const noexcept { return errnum_; }
  const std::string& Detail() const noexcept { return detail_; }
  const char* what() const noexcept override { return "stream error"; }

 private:
  int errnum_;
  std::string detail_;
};

// A version word that the reader does not know. Reported as a data-version error only.
class TDataVersionError : public std::exception {
 public:
  const char* what() const noexcept override { return "unknown data version"; }
};

// Thrown by a nested record that has already reported its own failure: the records around it
// only fail, without a second message.
class TAlreadyReported : public std::exception {
 public:
  const char* what() const noexcept override { return "stream failure already reported"; }
};

// Shows `text` with the title "Error" and the error icon.
void ShowErrorMessage(std::u16string_view text);
// The system's text for `errnum`, then " (Error Code: errnum/code).". A number that is not an error
// (0 or less) is reported as EIO, so the message never reads "Success".
void ReportStreamError(int code, int errnum);
// The same, after the file name in double quotes and ", ".
void ReportFileError(int code, std::u16string_view fileName, int errnum);
// "Invalid data, maybe software version problem." with the title "Data Error", information icon.
void ReportDataVersionError();

// The text of ReportStreamError, for callers that show or log it their own way. A `detail`
// stands in place of the system's text.
std::u16string StreamErrorText(int code, int errnum, std::string_view detail = {});

namespace detail {
// Reports the exception in flight (called only from inside a catch handler).
void ReportCurrentException(int code) noexcept;
}  // namespace detail

// Runs `body`; any failure it throws is reported once with `code` (a data-version error as such,
// one already reported not again) and the result is false. Never lets an exception escape.
template <class F>
bool GuardStream(int code, F&& body) noexcept {
  try {
    body();
    return true;
  } catch (...) {
    detail::ReportCurrentException(code);
    return false;
  }
}

}  // namespace ks
