#pragma once
// The animation of a stored GIF picture: plays its frames from the picture's own bytes and says
// when the next frame is due to be drawn.
#include <QByteArray>
#include <QImage>
#include <functional>
#include <memory>

#include "core/stream/Picture.h"

class QBuffer;
class QMovie;

namespace ks {

class TPictureMovie {
 public:
  TPictureMovie();
  ~TPictureMovie();
  TPictureMovie(const TPictureMovie&) = delete;
  TPictureMovie& operator=(const TPictureMovie&) = delete;

  // Plays `picture` when it is a GIF of more than one frame, calling `frameShown` at each new
  // frame; anything else stops what played. True when it plays.
  bool Play(const TPicture& picture, std::function<void()> frameShown);
  void Stop();
  bool Playing() const { return movie_ != nullptr; }
  // The frame shown now; null when nothing plays.
  QImage Frame() const;

 private:
  QByteArray bytes_;
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QMovie> movie_;
};

}  // namespace ks
