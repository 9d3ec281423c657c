#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tallyloom::invoice_pdf {

// The modules of a QR code, size x size, without its quiet zone.
struct QrCode {
    int size = 0;
    std::vector<bool> dark; // row by row

    bool isDark(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
};

// The text's bytes in byte mode at error correction level M, which the payment code (EPC069-12)
// asks for; nothing when they do not fit a QR code.
std::optional<QrCode> encodeQr(std::string_view text);

} // namespace tallyloom::invoice_pdf
