#pragma once

#include <cstdint>
#include <vector>

namespace tallyloom::invoice_pdf {

// Cairo writes every object on its own, uncompressed dictionaries included, and lists a shared image
// in a page's resources once per use. qpdf rewrites the file with the dictionaries in compressed
// object streams, each resource once, and the streams (fonts, images, pages) as Cairo wrote them;
// the document ID comes from the content, so that equal invoices stay equal bytes. Should qpdf fail
// on the file, Cairo's own bytes are returned: they are still a valid document.
std::vector<std::uint8_t> compactedPdf(std::vector<std::uint8_t> bytes);

} // namespace tallyloom::invoice_pdf
