#pragma once
// A repeating timer whose QTimer is made the first time it starts. Most animated objects of a
// form never animate (their animation is off, or the form is being designed), and a QTimer per
// object costs about as much to make and to free as the rest of a simple control.
#include <QTimer>
#include <functional>
#include <memory>

namespace ks {

class TOnDemandTimer {
 public:
  // `onTimeout` runs on every tick.
  explicit TOnDemandTimer(std::function<void()> onTimeout, int interval = 0)
      : onTimeout_(std::move(onTimeout)), interval_(interval) {}
  TOnDemandTimer(const TOnDemandTimer&) = delete;
  TOnDemandTimer& operator=(const TOnDemandTimer&) = delete;

  // Starts (or restarts) with the present interval, or with `ms`, which becomes the interval.
  void Start();
  void Start(int ms);
  void Stop() {
    if (timer_) timer_->stop();
  }
  bool IsActive() const { return timer_ && timer_->isActive(); }
  int Interval() const { return interval_; }

 private:
  std::function<void()> onTimeout_;
  int interval_;
  std::unique_ptr<QTimer> timer_;
};

}  // namespace ks
