#pragma once

#include <chrono>

namespace tallyloom {

// Whether the desktop's status-notifier host (the tray) is on the session bus, waiting up to
// `patience` for it. Qt decides once, at the first tray call, whether a tray exists; a program
// started with the session (before the panel) would otherwise never get its item.
bool waitForStatusNotifierHost(std::chrono::milliseconds patience);

} // namespace tallyloom
