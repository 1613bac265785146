#pragma once
// What the media module (libks_media.so, on Qt Multimedia) offers the objects and the player's
// sound channels: a player of one file at a time, with or without pictures. Only Qt types of
// QtCore and QtGui cross; the rules of the objects stay on this side.
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

namespace ks {

class IMediaPlayback {
 public:
  enum class TState { Stopped, Playing, Paused };

  virtual ~IMediaPlayback() = default;
  // The file to play (an absolute path); an empty path closes the current one.
  virtual void SetSource(const QString& path) = 0;
  // The path of the open file; empty when none.
  virtual QString Source() const = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;
  virtual TState State() const = 0;
  // True once the file played to its end (until it is played or positioned again).
  virtual bool AtEnd() const = 0;
  // True after the media layer reported an error for the current file.
  virtual bool HasError() const = 0;
  // Milliseconds; 0 while the length is unknown.
  virtual std::int64_t Duration() const = 0;
  virtual std::int64_t Position() const = 0;
  virtual void SetPosition(std::int64_t ms) = 0;

  // Each is called on the user-interface thread; a later call replaces the handler.
  virtual void OnDuration(std::function<void(std::int64_t)> handler) = 0;
  virtual void OnPosition(std::function<void()> handler) = 0;
  // An error of the layer, or a file it cannot play.
  virtual void OnFailed(std::function<void()> handler) = 0;
  virtual void OnEnd(std::function<void()> handler) = 0;
  // Each new picture of a video (players made with pictures only).
  virtual void OnFrame(std::function<void(const QImage&)> handler) = 0;
};

class IMediaFactory {
 public:
  // A player whose sound goes to the system's default output. Without an audio device it plays
  // silently as far as its state goes. `pictures`: the video's pictures are handed to OnFrame.
  virtual IMediaPlayback* CreatePlayer(bool pictures) = 0;

 protected:
  ~IMediaFactory() = default;
};

// The module's factory, loaded on first use; null when the module is missing, with the reason
// in `error` when given.
IMediaFactory* MediaModule(QString* error = nullptr);

}  // namespace ks
