#pragma once
// How often a run shows where it is. A person reads a few changes a second; a run that showed every
// item (a section's station in its progress window, with the window's events let through each time)
// spent more of the window's thread laying out that text than on the item itself. An update goes
// through when kProgressInterval has passed since the last one that went through, by a steady clock;
// the first after a start always goes, and whoever holds the rest back shows the last at the end.
#include <chrono>
#include <functional>
#include <optional>

namespace velmora {

inline constexpr std::chrono::milliseconds kProgressInterval{150};

class ProgressRate {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // `clock` stands in for the steady clock (tests); empty: the steady clock.
  explicit ProgressRate(Clock clock = {}, std::chrono::milliseconds interval = kProgressInterval)
      : clock_(std::move(clock)), interval_(interval) {}

  // True for the first call after a start and whenever `interval` has passed since the last true one.
  bool due() {
    const auto now = clock_ ? clock_() : std::chrono::steady_clock::now();
    if (last_ && now - *last_ < interval_) return false;
    last_ = now;
    return true;
  }
  // A new run: its first update goes through.
  void restart() { last_.reset(); }

 private:
  Clock clock_;
  std::chrono::milliseconds interval_;
  std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace velmora
