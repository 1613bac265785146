/*
 * Steps the Shape's in/out animation and computes where its figure sits. position_ counts pixels
 * moved for the moving styles, alpha units for the fades, and an amount scaled by each margin for
 * the zoom. Tick advances position_ and then asks Figure for the rectangle. A move ends when the
 * figure equals R0 (the rectangle inside the margins) or its out limit. The geometry is rebuilt
 * from width and height on every call, so a resize shows up on the next tick.
 */
#include "core/animation/ShapeAnimation.h"

#include <algorithm>

namespace ks {
namespace {

std::int32_t StepOf(std::int32_t step) { return std::max(step, 1); }

// Held far inside int range, so that sums of positions, sizes and margins never overflow.
std::int32_t Held(std::int64_t v) {
  // The limit is 2^29, so adding two or three held values stays within int32.
  constexpr std::int64_t kFar = std::int64_t{1} << 29;
  return static_cast<std::int32_t>(std::clamp(v, -kFar, kFar));
}

struct Geometry {
  TShapeRect full;
  TShapeRect r0;
  std::int32_t l, t, r, b;  // the margins
};

Geometry GeometryOf(const TShapeAnimation& s, std::int32_t width, std::int32_t height) {
  Geometry g;
  g.l = Held(s.LeftMargin);
  g.t = Held(s.TopMargin);
  g.r = Held(s.RightMargin);
  g.b = Held(s.BottomMargin);
  g.full = {0, 0, Held(width), Held(height)};
  // For example, width 200 with left margin 20 and right margin 30 gives R0 left 20 and width 150.
  g.r0 = {g.l, g.t, Held(std::int64_t{width} - g.l - g.r), Held(std::int64_t{height} - g.t - g.b)};
  return g;
}

TShapeRect Moved(TShapeRect r, std::int64_t dx, std::int64_t dy) {
  r.Left = Held(r.Left + dx);
  r.Top = Held(r.Top + dy);
  return r;
}

TShapeRect FromEdges(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
  return {Held(l), Held(t), Held(r - l), Held(b - t)};
}

// The zoom between the whole object and R0, with m the largest margin: each edge moved by
// `amount` times its own margin div m, never past the other rectangle; inward from the whole
// object's edges, or (`out`) outward from R0's.
TShapeRect Zoomed(const Geometry& g, std::int64_t amount, bool out) {
  // If every margin is 0 or less there is nothing to zoom across, so the end rectangle is returned
  // directly.
  const std::int64_t m = std::max({g.l, g.t, g.r, g.b});
  if (m <= 0) return out ? g.full : g.r0;
  auto inset = [&](std::int32_t margin) {
    // For example, with margins 10, 20, 10 and 40, m = 40 and amount 20 move the edges by 5, 10, 5
    // and 20. The cap at each margin stops the edges at R0, which all edges reach once amount is
    // 40.
    const std::int64_t moved = std::min<std::int64_t>(amount * margin / m, margin);
    return out ? margin - moved : moved;
  };
  return FromEdges(inset(g.l), inset(g.t), std::int64_t{g.full.Width} - inset(g.r),
                   std::int64_t{g.full.Height} - inset(g.b));
}

}  // namespace

std::optional<std::int32_t> TShapeAnimator::Load(const TShapeAnimation& settings,
                                                 std::int32_t normalAlpha, bool running) {
  settings_ = settings;
  running_ = running;
  normalAlpha_ = normalAlpha;
  state_ = tasWaitIn;
  position_ = 0;
  count_ = 0;
  finished_ = false;
  interval_ = settings.AnimInDelay;
  // A fade-in waits invisible, so the object starts at alpha 0.
  if (Animating() && settings.AnimInStyle == sasFade) return 0;
  return std::nullopt;
}

void TShapeAnimator::SetAnimState(std::int32_t state) {
  state_ = state;
  interval_ = AnimStateInterval(settings_, state, interval_);
}

std::optional<TShapeRect> TShapeAnimator::Figure(std::int32_t width, std::int32_t height) const {
  const TShapeAnimation& s = settings_;
  const Geometry g = GeometryOf(s, width, height);
  if (!Animating()) return g.r0;
  const std::int64_t p = position_;
  switch (state_) {
    case tasWaitIn: {
      // A move that does not start from the margin begins wholly outside the object, so nothing is
      // drawn yet.
      if (!s.AnimInFromMargin && s.AnimInStyle != sasFade) return std::nullopt;
      switch (s.AnimInStyle) {
        case sasMoveLeft: return Moved(g.r0, -g.l, 0);
        case sasMoveRight: return Moved(g.r0, g.r, 0);
        case sasMoveTop: return Moved(g.r0, 0, -g.t);
        case sasMoveBottom: return Moved(g.r0, 0, g.b);
        case sasZoom: return g.full;
        default: return g.r0;
      }
    }
    case tasIn: {
      const bool m = s.AnimInFromMargin;
      switch (s.AnimInStyle) {
        case sasMoveLeft:
          // For example, with left margin 20 and width 150 not from the margin, the offset is -170
          // + p. The cap at 0 stops it exactly at R0 once p reaches 170.
          return Moved(g.r0, std::min<std::int64_t>((m ? -g.l : -(std::int64_t{g.l} + g.r0.Width)) + p, 0), 0);
        case sasMoveRight:
          return Moved(g.r0, std::max<std::int64_t>((m ? g.r : std::int64_t{g.r} + g.r0.Width) - p, 0), 0);
        case sasMoveTop:
          return Moved(g.r0, 0, std::min<std::int64_t>((m ? -g.t : -(std::int64_t{g.t} + g.r0.Height)) + p, 0));
        case sasMoveBottom:
          return Moved(g.r0, 0, std::max<std::int64_t>((m ? g.b : std::int64_t{g.b} + g.r0.Height) - p, 0));
        case sasZoom: return Zoomed(g, p, false);
        default: return g.r0;
      }
    }
    case tasOut: {
      const bool m = s.AnimOutToMargin;
      switch (s.AnimOutStyle) {
        case sasMoveLeft:
          // The offset is -p, floored at the out limit, which is the same limit Tick checks for
          // arrival.
          return Moved(g.r0, std::max<std::int64_t>(-p, m ? -g.l : -(std::int64_t{g.l} + g.r0.Width)), 0);
        case sasMoveRight:
          return Moved(g.r0, std::min<std::int64_t>(p, m ? g.r : std::int64_t{g.r} + g.r0.Width), 0);
        case sasMoveTop:
          return Moved(g.r0, 0, std::max<std::int64_t>(-p, m ? -g.t : -(std::int64_t{g.t} + g.r0.Height)));
        case sasMoveBottom:
          return Moved(g.r0, 0, std::min<std::int64_t>(p, m ? g.b : std::int64_t{g.b} + g.r0.Height));
        case sasZoom: return Zoomed(g, p, true);
        default: return g.r0;
      }
    }
    default: return g.r0;
  }
}

TShapeAnimTick TShapeAnimator::Tick(std::int32_t width, std::int32_t height) {
  TShapeAnimTick tick;
  if (!Animating() || finished_) return tick;
  const TShapeAnimation& s = settings_;
  if (state_ == tasWaitIn) {
    if (RepeatsExhausted(count_, s.AnimRepeatCount)) {
      finished_ = true;
      return tick;
    }
    position_ = 0;
    SetAnimState(tasIn);
    // A fade-out left the alpha at 0, so normalAlpha is restored as the in phase starts. An in
    // fade overwrites this value below in the same tick.
    if (s.AnimOutStyle == sasFade) tick.AlphaBlend = normalAlpha_;
  } else if (state_ == tasWaitOut) {
    position_ = 0;
    SetAnimState(tasOut);
  }
  const Geometry g = GeometryOf(s, width, height);
  if (state_ == tasIn) {
    position_ = Held(std::int64_t{position_} + StepOf(s.AnimInStep));
    if (s.AnimInStyle == sasNone) {
      SetAnimState(tasWaitOut);
      tick.Rebuild = true;
    } else if (s.AnimInStyle == sasFade) {
      // For example, with normalAlpha 80 and step 30 the alphas are 30, 60 and 80, and waiting to
      // go out starts at 80.
      tick.AlphaBlend = std::min(position_, normalAlpha_);
      if (position_ >= normalAlpha_) SetAnimState(tasWaitOut);
    } else {
      tick.Rebuild = true;
      // The offsets and zoom insets are capped at R0, so the figure lands on R0 exactly and the
      // equality test ends the move.
      if (Figure(width, height) == g.r0) SetAnimState(tasWaitOut);
    }
  } else if (state_ == tasOut) {
    position_ = Held(std::int64_t{position_} + StepOf(s.AnimOutStep));
    if (s.AnimOutStyle == sasNone) {
      SetAnimState(tasWaitIn);
      tick.Rebuild = true;
    } else if (s.AnimOutStyle == sasFade) {
      // For example, with normalAlpha 80 and step 30 the alphas are 50, 20 and 0, and waiting to
      // come in starts at 0.
      tick.AlphaBlend = std::max(normalAlpha_ - position_, 0);
      if (*tick.AlphaBlend == 0) SetAnimState(tasWaitIn);
    } else {
      tick.Rebuild = true;
      const std::optional<TShapeRect> now = Figure(width, height);
      const bool m = s.AnimOutToMargin;
      const std::int64_t w0 = g.r0.Width, h0 = g.r0.Height;
      bool arrived = false;
      switch (s.AnimOutStyle) {
        // The arrival tests use the same limits that Figure caps the offset at, so equality is
        // eventually reached.
        case sasMoveLeft: arrived = now->Left - g.r0.Left == (m ? -g.l : -(g.l + w0)); break;
        case sasMoveRight: arrived = now->Left - g.r0.Left == (m ? g.r : g.r + w0); break;
        case sasMoveTop: arrived = now->Top - g.r0.Top == (m ? -g.t : -(g.t + h0)); break;
        case sasMoveBottom: arrived = now->Top - g.r0.Top == (m ? g.b : g.b + h0); break;
        // A zoom out arrives when the figure fills the whole object.
        case sasZoom: arrived = *now == g.full; break;
        default: arrived = true; break;
      }
      if (arrived) SetAnimState(tasWaitIn);
    }
  }
  return tick;
}

}  // namespace ks
