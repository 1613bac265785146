/*
 * Creates the QTimer on the first Start and connects its timeout to the callback. Later starts
 * reuse that timer.
 */
#include "objects/OnDemandTimer.h"

namespace ks {

void TOnDemandTimer::Start() {
  if (!timer_) {
    timer_ = std::make_unique<QTimer>();
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { onTimeout_(); });
  }
  timer_->start(interval_);
}

void TOnDemandTimer::Start(int ms) {
  interval_ = ms;
  Start();
}

}  // namespace ks
