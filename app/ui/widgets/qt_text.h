#pragma once

#include <QString>

#include <string>
#include <string_view>

// The state and the core speak UTF-8 std::string; Qt speaks QString. One pair of conversions
// for every view.
namespace tallyloom {

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string str(const QString& text) {
    return text.toStdString();
}

} // namespace tallyloom
