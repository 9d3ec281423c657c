#pragma once

// Where the running app answers on the session bus.
namespace tallyloom::control {

inline constexpr char kService[] = "org.tallyloom.Tallyloom";
inline constexpr char kPath[] = "/org/tallyloom/Tallyloom";
inline constexpr char kInterface[] = "org.tallyloom.Tallyloom1";

} // namespace tallyloom::control
