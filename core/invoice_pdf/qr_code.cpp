#include "invoice_pdf/qr_code.h"

#include <qrencode.h>

namespace tallyloom::invoice_pdf {

std::optional<QrCode> encodeQr(std::string_view text) {
    QRcode* code = QRcode_encodeData(static_cast<int>(text.size()),
                                     reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_M);
    if (code == nullptr) {
        return std::nullopt;
    }
    QrCode out;
    out.size = code->width;
    out.dark.resize(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width));
    for (std::size_t i = 0; i < out.dark.size(); ++i) {
        // The lowest bit of each byte tells a dark module; the others describe its role.
        out.dark[i] = (code->data[i] & 1) != 0;
    }
    QRcode_free(code);
    return out;
}

} // namespace tallyloom::invoice_pdf
