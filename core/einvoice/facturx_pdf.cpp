/*
 * Rewrites a finished PDF in memory as a Factur-X invoice with the markings of PDF/A-3b.
 * attachFacturX is the entry point: it loads the PDF, makes sure there is an information
 * dictionary, embeds the XML, adds metadata and a colour output intent to the catalog, and has
 * qpdf write the whole document anew. One Stamp, made from the caller's instant, feeds the
 * information dictionary, the attachment and the XMP packet, so their dates cannot drift apart.
 * The packet also copies title, author and similar texts from the information dictionary, which
 * therefore has to exist before the packet is built. Standard exceptions thrown on the way end up
 * as an error text in the result.
 */
#include "einvoice/facturx_pdf.h"

#include "einvoice/srgb_profile.h"
#include "einvoice/xml_text.h"

// This file is compiled as C++17 (see CMakeLists.txt): qpdf 11's JSON.hh keeps a vector of a
// type not yet complete, which clang's C++20 mode with libstdc++ 12 refuses.
// qpdf 11 asks its users to say they use std::shared_ptr, not its old PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <chrono>
#include <ctime>
#include <exception>

namespace tallyloom {
namespace {

// The same instant in the two spellings a PDF needs: one for PDF date strings, one for XMP. Both
// are filled together from one broken-down time, so they name the same second.
struct Stamp {
    std::string pdf; // D:20250314093000+00'00'
    std::string xmp; // 2025-03-14T09:30:00+00:00
};

// Goes through UTC, which is why the zero offset can be a fixed part of both formats: the result
// does not depend on the computer's time zone. With a four-digit year the texts take 23 and 25
// characters, so the buffers of 40 leave room for the terminating null.
Stamp stampOf(Instant when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char pdf[40];
    char xmp[40];
    std::strftime(pdf, sizeof pdf, "D:%Y%m%d%H%M%S+00'00'", &utc);
    std::strftime(xmp, sizeof xmp, "%Y-%m-%dT%H:%M:%S+00:00", &utc);
    return {pdf, xmp};
}

// A key the dictionary lacks comes back from qpdf as a null object, which is not a string, so
// absent and wrongly typed entries both give an empty text. getUTF8Value converts from the PDF's
// own string encoding, as xmlEscaped expects UTF-8.
std::string infoText(QPDFObjectHandle info, const char* key) {
    QPDFObjectHandle value = info.getKey(key);
    return value.isString() ? value.getUTF8Value() : std::string();
}

// One property of the Factur-X extension schema description that PDF/A asks for.
std::string schemaProperty(const char* name, const char* description) {
    // Both arguments go into the XML as they are, without escaping, so pass only texts free of
    // markup characters, like the literals in xmpPacket.
    return std::string("              <rdf:li rdf:parseType=\"Resource\">\n"
                       "                <pdfaProperty:name>") +
           name +
           "</pdfaProperty:name>\n"
           "                <pdfaProperty:valueType>Text</pdfaProperty:valueType>\n"
           "                <pdfaProperty:category>external</pdfaProperty:category>\n"
           "                <pdfaProperty:description>" +
           description +
           "</pdfaProperty:description>\n"
           "              </rdf:li>\n";
}

// Builds the packet as plain text, one rdf:Description per namespace. The texts must equal those
// in the information dictionary, so an entry changed there after this call would leave the two
// disagreeing.
std::string xmpPacket(QPDFObjectHandle info, const Stamp& stamp) {
    // These texts come from the document and may hold any character; a bare ampersand in a
    // client's name, say, would make the whole packet unreadable as XML.
    std::string title = xmlEscaped(infoText(info, "/Title"));
    std::string author = xmlEscaped(infoText(info, "/Author"));
    std::string subject = xmlEscaped(infoText(info, "/Subject"));
    std::string keywords = xmlEscaped(infoText(info, "/Keywords"));
    std::string creator = xmlEscaped(infoText(info, "/Creator"));
    std::string producer = xmlEscaped(infoText(info, "/Producer"));

    // The three bytes in the begin attribute are the byte order mark in UTF-8; they tell a scanner
    // which encoding the packet uses.
    std::string x = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                    "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n";
    x += "    <rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
         "      <pdfaid:part>3</pdfaid:part>\n"
         "      <pdfaid:conformance>B</pdfaid:conformance>\n"
         "    </rdf:Description>\n";
    x += "    <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
         "      <dc:format>application/pdf</dc:format>\n";
    // A property is written only when its text is not empty, so the packet does not claim an empty
    // title that the information dictionary does not have.
    if (!title.empty()) {
        x += "      <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + title +
             "</rdf:li></rdf:Alt></dc:title>\n";
    }
    if (!author.empty()) {
        x += "      <dc:creator><rdf:Seq><rdf:li>" + author + "</rdf:li></rdf:Seq></dc:creator>\n";
    }
    if (!subject.empty()) {
        x += "      <dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" + subject +
             "</rdf:li></rdf:Alt></dc:description>\n";
    }
    x += "    </rdf:Description>\n";
    x += "    <rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n";
    if (!producer.empty()) {
        x += "      <pdf:Producer>" + producer + "</pdf:Producer>\n";
    }
    if (!keywords.empty()) {
        x += "      <pdf:Keywords>" + keywords + "</pdf:Keywords>\n";
    }
    x += "    </rdf:Description>\n";
    x += "    <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n";
    if (!creator.empty()) {
        x += "      <xmp:CreatorTool>" + creator + "</xmp:CreatorTool>\n";
    }
    x += "      <xmp:CreateDate>" + stamp.xmp +
         "</xmp:CreateDate>\n"
         "      <xmp:ModifyDate>" +
         stamp.xmp +
         "</xmp:ModifyDate>\n"
         "      <xmp:MetadataDate>" +
         stamp.xmp +
         "</xmp:MetadataDate>\n"
         "    </rdf:Description>\n";
    // PDF/A accepts properties outside the predefined XMP schemas only if the packet describes
    // them itself. This block declares the fx namespace and its four properties; the namespace URI
    // and the property names must match the block that sets the values below, character for
    // character.
    x += "    <rdf:Description rdf:about=\"\"\n"
         "        xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\"\n"
         "        xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\"\n"
         "        xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
         "      <pdfaExtension:schemas>\n"
         "        <rdf:Bag>\n"
         "          <rdf:li rdf:parseType=\"Resource\">\n"
         "            <pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>\n"
         "            <pdfaSchema:namespaceURI>urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#"
         "</pdfaSchema:namespaceURI>\n"
         "            <pdfaSchema:prefix>fx</pdfaSchema:prefix>\n"
         "            <pdfaSchema:property>\n"
         "              <rdf:Seq>\n";
    x += schemaProperty("DocumentFileName", "The name of the embedded XML document");
    x += schemaProperty("DocumentType",
                        "The type of the hybrid document in capital letters, e.g. INVOICE or ORDER");
    x +=
        schemaProperty("Version", "The actual version of the standard applying to the embedded XML document");
    x += schemaProperty("ConformanceLevel", "The conformance level of the embedded XML document");
    x += "              </rdf:Seq>\n"
         "            </pdfaSchema:property>\n"
         "          </rdf:li>\n"
         "        </rdf:Bag>\n"
         "      </pdfaExtension:schemas>\n"
         "    </rdf:Description>\n";
    // The values for the schema declared above. The file name comes from the same constant as the
    // attachment's name, so a reader that follows this entry finds the embedded XML.
    x += "    <rdf:Description rdf:about=\"\" "
         "xmlns:fx=\"urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#\">\n"
         "      <fx:DocumentType>INVOICE</fx:DocumentType>\n"
         "      <fx:DocumentFileName>" +
         std::string(kFacturXFileName) +
         "</fx:DocumentFileName>\n"
         "      <fx:Version>1.0</fx:Version>\n"
         "      <fx:ConformanceLevel>" +
         std::string(kFacturXConformanceLevel) +
         "</fx:ConformanceLevel>\n"
         "    </rdf:Description>\n";
    x += "  </rdf:RDF>\n</x:xmpmeta>\n";
    // Room for an editor to rewrite the packet in place, as XMP recommends.
    for (int i = 0; i < 20; ++i) {
        // Each line is 99 spaces and a line feed, so the twenty lines add 2000 bytes of padding.
        x += std::string(99, ' ') + "\n";
    }
    // The "w" marks the packet as writable in place, which is what the padding is for.
    x += "<?xpacket end=\"w\"?>";
    return x;
}

// Tells viewers which colour space the document's device colours are meant in. The profile travels
// inside the file, as PDF/A does not let the appearance depend on the computer that shows it.
QPDFObjectHandle outputIntent(QPDF& qpdf) {
    std::string_view profile = srgbProfile();
    QPDFObjectHandle icc = qpdf.newStream(std::string(profile));
    // The number of colour components in the profile: three for RGB. It has to agree with the
    // embedded profile.
    icc.getDict().replaceKey("/N", QPDFObjectHandle::newInteger(3));
    QPDFObjectHandle intent = QPDFObjectHandle::newDictionary();
    intent.replaceKey("/Type", QPDFObjectHandle::newName("/OutputIntent"));
    // This subtype name is the one for every part of PDF/A, so the "1" in it does not conflict
    // with the part 3 declared in the metadata.
    intent.replaceKey("/S", QPDFObjectHandle::newName("/GTS_PDFA1"));
    intent.replaceKey("/OutputConditionIdentifier", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
    intent.replaceKey("/RegistryName", QPDFObjectHandle::newString("http://www.color.org"));
    intent.replaceKey("/Info", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
    intent.replaceKey("/DestOutputProfile", icc);
    return qpdf.makeIndirectObject(intent);
}

// PDF/A forbids image interpolation (viewers would smooth differently); Cairo asks for it on
// the images it draws, such as colour emoji and logos.
void turnOffInterpolation(QPDF& qpdf) {
    // A QPDFObjectHandle refers to a shared object, so changing the dictionary of this copy
    // changes the document. Images without the key are left alone, as its default is already
    // false.
    for (QPDFObjectHandle object : qpdf.getAllObjects()) {
        if (!object.isStream()) {
            continue;
        }
        QPDFObjectHandle dict = object.getDict();
        if (dict.getKey("/Subtype").isNameAndEquals("/Image") && dict.hasKey("/Interpolate")) {
            dict.replaceKey("/Interpolate", QPDFObjectHandle::newBool(false));
        }
    }
}

} // namespace

// Bytes are set only after the writer has finished; on a failure the result holds no bytes and the
// exception's text.
FacturXPDFResult attachFacturX(const std::vector<std::uint8_t>& pdf, std::string_view xml, Instant when) {
    FacturXPDFResult result;
    try {
        QPDF qpdf;
        qpdf.setSuppressWarnings(true);
        // The name only labels qpdf's error messages; no file is opened. qpdf reads from the
        // caller's buffer without copying it, so pdf must stay alive and unchanged until the
        // writer is done.
        qpdf.processMemoryFile("invoice.pdf", reinterpret_cast<const char*>(pdf.data()), pdf.size());
        Stamp stamp = stampOf(when);

        QPDFObjectHandle trailer = qpdf.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        // A PDF need not have an information dictionary. The new one is made indirect and hung
        // into the trailer, so the dates set next end up in the output.
        if (!info.isDictionary()) {
            info = qpdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        // PDF dates begin with "D:", and PDF/A wants the information dictionary's dates to be the
        // XMP packet's; write both from the one instant.
        info.replaceKey("/CreationDate", QPDFObjectHandle::newString(stamp.pdf));
        info.replaceKey("/ModDate", QPDFObjectHandle::newString(stamp.pdf));

        turnOffInterpolation(qpdf);

        QPDFObjectHandle root = qpdf.getRoot();
        QPDFEFStreamObjectHelper stream = QPDFEFStreamObjectHelper::createEFStream(qpdf, std::string(xml));
        stream.setSubtype("text/xml").setCreationDate(stamp.pdf).setModDate(stamp.pdf);
        QPDFFileSpecObjectHelper fileSpec =
            QPDFFileSpecObjectHelper::createFileSpec(qpdf, std::string(kFacturXFileName), stream);
        fileSpec.setDescription("Factur-X invoice data (EN 16931)");
        QPDFObjectHandle fileSpecObject = fileSpec.getObjectHandle();
        // qpdf's helper has no setter used here for this key, so it is set on the underlying
        // dictionary, which the helper shares.
        fileSpecObject.replaceKey("/AFRelationship", QPDFObjectHandle::newName("/Alternative"));
        // The attachment is registered twice: in the embedded-files name tree, where viewers list
        // attachments, and in the catalog's /AF, which ties it to the document as a whole. An
        // attachment already stored under this name is replaced, not doubled.
        QPDFEmbeddedFileDocumentHelper(qpdf).replaceEmbeddedFile(std::string(kFacturXFileName), fileSpec);
        root.replaceKey("/AF", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{fileSpecObject}));

        QPDFObjectHandle metadata = qpdf.newStream(xmpPacket(info, stamp));
        metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
        metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
        // Replaces metadata the renderer may have written, so a single packet speaks for the
        // document.
        root.replaceKey("/Metadata", metadata);
        root.replaceKey("/OutputIntents",
                        QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{outputIntent(qpdf)}));

        QPDFWriter writer(qpdf);
        // Must come before write(); the buffer can be fetched only after it.
        writer.setOutputMemory();
        // PDF/A-3 is built on PDF 1.7, whose embedded-file associations the /AF keys are.
        writer.setMinimumPDFVersion("1.7");
        // An ID from the content: a new invoice gets a new one, the same one the same bytes.
        writer.setDeterministicID(true);
        writer.write();
        std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        result.bytes.emplace(buffer->getBuffer(), buffer->getBuffer() + buffer->getSize());
    } catch (const std::exception& error) {
        result.bytes.reset();
        result.error = error.what();
    }
    return result;
}

} // namespace tallyloom
