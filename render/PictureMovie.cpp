/*
 * Plays the animation of a GIF picture: the picture's bytes are copied into bytes_, a QBuffer
 * reads that copy, and a QMovie decodes frames from the buffer. Play builds these three in that
 * order and must open the buffer before the movie is made. Stop destroys the movie before the
 * buffer it reads.
 */
#include "render/PictureMovie.h"

#include <QBuffer>
#include <QMovie>

namespace ks {

TPictureMovie::TPictureMovie() = default;

TPictureMovie::~TPictureMovie() { Stop(); }

void TPictureMovie::Stop() {
  // The movie reads from the buffer: it goes first.
  movie_.reset();
  buffer_.reset();
}

bool TPictureMovie::Play(const TPicture& picture, std::function<void()> frameShown) {
  Stop();
  if (picture.Empty() || picture.GraphicClass() != gcGIFImage) return false;
  bytes_ = QByteArray(reinterpret_cast<const char*>(picture.Data.data()),
                      static_cast<qsizetype>(picture.Data.size()));
  buffer_ = std::make_unique<QBuffer>(&bytes_);
  buffer_->open(QIODevice::ReadOnly);
  movie_ = std::make_unique<QMovie>(buffer_.get(), QByteArray("gif"));
  // A GIF of one frame has nothing to animate, so Play reports false and drops both objects.
  if (!movie_->isValid() || movie_->frameCount() == 1) {
    Stop();
    return false;
  }
  // The movie is the connection's context, so the callback goes away with the movie.
  QObject::connect(movie_.get(), &QMovie::frameChanged, movie_.get(),
                   [shown = std::move(frameShown)] {
                     if (shown) shown();
                   });
  movie_->start();
  return true;
}

QImage TPictureMovie::Frame() const { return movie_ ? movie_->currentImage() : QImage(); }

}  // namespace ks
