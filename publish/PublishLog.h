#pragma once
// The lines the publishing engine reports for a window or the command-line tool to show. Lines
// are produced on the caller's thread only.
#include <functional>
#include <string>

namespace ks::publish {

// What a line is about; a window shows a picture for each kind but Header.
enum class TLogKind { Header, Folder, File, Status, Warning, Error, Success };

struct TLogLine {
  TLogKind kind = TLogKind::Status;
  std::string text;
};

using TLogSink = std::function<void(const TLogLine&)>;

}  // namespace ks::publish
