/*
 * Reads the PDF from memory with qpdf and writes it to a second memory buffer, so the work needs
 * no temporary file.
 */
#include "invoice_pdf/pdf_compaction.h"

// Only std::shared_ptr from qpdf's API; its PointerHolder is on the way out.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>

namespace tallyloom::invoice_pdf {

std::vector<std::uint8_t> compactedPdf(std::vector<std::uint8_t> bytes) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // The name is only a label for qpdf's messages. qpdf reads from these bytes without
        // copying them, so they must stay unchanged until the write is done.
        pdf.processMemoryFile("invoice.pdf", reinterpret_cast<const char*>(bytes.data()), bytes.size());
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.setStreamDataMode(qpdf_s_preserve);
        writer.setDeterministicID(true);
        writer.write();
        // getBuffer hands over ownership, so the result is copied out before this pointer frees
        // it.
        std::unique_ptr<Buffer> buffer(writer.getBuffer());
        const unsigned char* data = buffer->getBuffer();
        return std::vector<std::uint8_t>(data, data + buffer->getSize());
    } catch (const std::exception&) {
        return bytes;
    }
}

} // namespace tallyloom::invoice_pdf
