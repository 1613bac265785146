/*
 * Turns stream failures into messages for the user. StreamErrorText builds the one text shape, the
 * Report functions show it through the message box sink, and ReportCurrentException rethrows the
 * exception in flight so that its type picks the message. A detail carried by a TStreamError
 * replaces the system's text for the number.
 */
#include "core/stream/StreamError.h"

#include <cstring>
#include <new>
#include <string>

#include "core/report/Messages.h"
#include "core/text/Utf.h"

namespace ks {

namespace {

// strerror_r comes in two shapes (GNU returns the text, XSI fills the buffer); both are handled.
[[maybe_unused]] const char* ErrorText(int result, const char* buffer) {
  // The XSI form returns 0 on success and leaves the text in the buffer; any other result gives a
  // fixed text instead.
  return result == 0 ? buffer : "Unknown error";
}
[[maybe_unused]] const char* ErrorText(const char* result, const char*) { return result; }

std::string SystemErrorText(int errnum) {
  char buffer[256] = {};
  return ErrorText(strerror_r(errnum, buffer, sizeof buffer), buffer);
}

}  // namespace

void ShowErrorMessage(std::u16string_view text) {
  ShowMessageBox(u"Error", text, TMessageIcon::Error);
}

std::u16string StreamErrorText(int code, int errnum, std::string_view detail) {
  // A number of 0 or less becomes EIO, so the bracket never shows a number that is not an error.
  if (errnum <= 0) errnum = EIO;
  std::string text = (detail.empty() ? SystemErrorText(errnum) : std::string(detail)) + " (Error Code: " + std::to_string(errnum) + "/" +
                     std::to_string(code) + ").";
  return FromUtf8(text);
}

void ReportStreamError(int code, int errnum) { ShowErrorMessage(StreamErrorText(code, errnum)); }

void ReportFileError(int code, std::u16string_view fileName, int errnum) {
  std::u16string text = u"\"";
  text.append(fileName);
  text += u"\", ";
  text += StreamErrorText(code, errnum);
  ShowErrorMessage(text);
}

void ReportDataVersionError() {
  ShowMessageBox(u"Data Error", u"Invalid data, maybe software version problem.",
                 TMessageIcon::Information);
}

namespace detail {

void ReportCurrentException(int code) noexcept {
  try {
    try {
      // Rethrowing lets the catch clauses below choose the message by the exception's type;
      // TAlreadyReported shows nothing at all.
      throw;
    } catch (const TAlreadyReported&) {
    } catch (const TDataVersionError&) {
      ReportDataVersionError();
    } catch (const TStreamError& e) {
      ShowErrorMessage(StreamErrorText(code, e.Errno(), e.Detail()));
    } catch (const std::bad_alloc&) {
      ReportStreamError(code, ENOMEM);
    } catch (...) {
      ReportStreamError(code, EIO);
    }
  } catch (...) {
    // A sink that fails while reporting must not turn a failed read into a crash.
  }
}

}  // namespace detail

}  // namespace ks
