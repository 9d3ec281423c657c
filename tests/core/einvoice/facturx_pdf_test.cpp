/*
 * Tests the PDF side of Factur-X: attaching XML to a rendered invoice and declaring the result as
 * PDF/A-3b. Most tests build a file with facturXFile, then let qpdf, pdfinfo and pdffonts describe
 * it and search their text. Objects are reached as a PDF reader would reach them, from the trailer
 * to the catalog and on through references. The PDF and the XML come from different samples, so
 * these tests say nothing about their figures agreeing.
 */
#include "einvoice/facturx_pdf.h"

#include "einvoice/cross_industry_invoice.h"
#include "einvoice_fixtures.h"
#include "invoice_pdf/invoice_pdf_renderer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>

namespace tallyloom {
namespace {

using testing::runShell;
using testing::xpathString;

// Chosen with seconds and a time of day so that each spelling can be checked in full:
// D:20250331160509+00'00' in the PDF, a trailing Z from pdfinfo and +00:00 in the XMP packet.
Instant fixedInstant() {
    using namespace std::chrono;
    return sys_days{year{2025} / March / 31} + hours{16} + minutes{5} + seconds{9};
}

// The notes mix Latin, Japanese and an emoji to bring in fallback fonts and a colour image, which
// the font and interpolation tests rely on. The addresses name no country, which does not matter
// here because the draft goes only to the renderer and never through the e-invoice rules.
InvoiceDraft sampleDraft(std::string number) {
    InvoiceProfile profile("Camille Durand Conseil", "camille@durand.example",
                           "14 boulevard Voltaire\n75011 Paris", "", 87.5, "EUR", 20, "F-", 42);
    std::vector<TimeEntry> entries;
    for (int day = 1; day <= 40; ++day) { // three pages, so every page's fonts are looked at
        entries.emplace_back(
            Uuid::random(), "2025-02-" + std::string(day < 10 ? "0" : "") + std::to_string(1 + day % 28),
            "Boulangeries Martin", "Audit", "", "Interviews — équipe de Lyon", "Notes 東京 🥐", 8400, 87.5,
            "EUR", true, false, std::nullopt, "manual", Instant{});
    }
    return InvoiceDraft(std::move(number), "2025-02-28", "2025-03-30", "Boulangeries Martin SA", "",
                        "2 place Bellecour\n69002 Lyon", "EUR", 20, "Paiement à 30 jours.", entries, profile);
}

// Keeps the directory together with the file, so a test can put further files beside the PDF, and
// keeps the XML to compare with what qpdf extracts.
struct FacturXFile {
    testing::TempDir dir;
    std::filesystem::path path;
    std::string xml;
};

// The renderer's PDF for the draft with the French sample's XML attached, written to a file.
std::unique_ptr<FacturXFile> facturXFile(const InvoiceDraft& draft) {
    auto file = std::make_unique<FacturXFile>();
    // Written from the ready-made invoice model and not from the draft, so attaching is tested
    // apart from the conversion of drafts.
    file->xml = writeCrossIndustryInvoice(testing::frenchStandardRatedInvoice(), EInvoiceFormat::facturX).xml;
    InvoicePDFRenderOptions options;
    options.creationDate = fixedInstant();
    std::optional<std::vector<std::uint8_t>> pdf = InvoicePDFRenderer::render(draft, options);
    EXPECT_TRUE(pdf.has_value());
    FacturXPDFResult result =
        attachFacturX(pdf.value_or(std::vector<std::uint8_t>{}), file->xml, fixedInstant());
    EXPECT_EQ(result.error, "");
    file->path = file->dir / "invoice.pdf";
    testing::writeFile(file->path, std::string(result.bytes->begin(), result.bytes->end()));
    return file;
}

// For commands that must succeed: a nonzero status is recorded as a failure along with the
// command, and the output is returned either way.
std::string shell(const std::string& command) {
    testing::ShellResult result = runShell(command);
    EXPECT_EQ(result.status, 0) << command << "\n" << result.output;
    return result.output;
}

// The id is an object number, as reference returns it, or the word "trailer".
std::string object(const FacturXFile& file, const std::string& id) {
    return shell("qpdf --show-object=" + id + " '" + file.path.string() + "'");
}

// "N 0 R" of the key in a dictionary as qpdf shows it.
std::string reference(const std::string& dictionary, const std::string& key) {
    std::smatch match;
    // The key goes into the pattern as it is, and only a reference of generation 0 matches. That
    // is how "/F" finds the embedded stream in a file specification: "/F (factur-x.xml)" has no
    // number after it and is passed over.
    std::regex pattern(key + " (\\d+) 0 R");
    EXPECT_TRUE(std::regex_search(dictionary, match, pattern)) << key << " in " << dictionary;
    // After a recorded failure "0" stands in for the number, so the caller can carry on without
    // reading an absent match.
    return match.size() > 1 ? match[1].str() : "0";
}

std::string infoLine(const std::string& pdfinfo, const std::string& key) {
    std::smatch match;
    // The key must start a line and be followed by a colon, so "Creator" does not match the
    // CreationDate line. The padding spaces after the colon are dropped, and a missing key gives
    // an empty string.
    std::regex pattern("(^|\\n)" + key + ": *([^\\n]*)");
    return std::regex_search(pdfinfo, match, pattern) ? match[2].str() : "";
}

TEST(FacturXPDF, PassesQpdfCheckAndCarriesTheXmlAsTheInvoicesAlternative) {
    std::unique_ptr<FacturXFile> file = facturXFile(sampleDraft("F-2025-0042"));
    EXPECT_NE(shell("qpdf --check '" + file->path.string() + "'").find("No syntax or stream encoding errors"),
              std::string::npos);
    EXPECT_EQ(shell("qpdf --show-attachment=factur-x.xml '" + file->path.string() + "'"), file->xml);

    std::string trailer = object(*file, "trailer");
    // Two identifiers of 16 bytes each, which qpdf shows as 32 hex digits.
    EXPECT_TRUE(std::regex_search(trailer, std::regex("/ID \\[ <[0-9a-f]{32}> <[0-9a-f]{32}> \\]")))
        << trailer;
    std::string catalog = object(*file, reference(trailer, "/Root"));
    std::smatch af;
    // The catalog's /AF array ties the attachment to the document as a whole; the pattern accepts
    // exactly one entry. From there the path leads to the file specification and then to the
    // embedded stream.
    ASSERT_TRUE(std::regex_search(catalog, af, std::regex("/AF \\[ (\\d+) 0 R \\]"))) << catalog;
    std::string fileSpec = object(*file, af[1].str());
    EXPECT_NE(fileSpec.find("/AFRelationship /Alternative"), std::string::npos) << fileSpec;
    EXPECT_NE(fileSpec.find("/F (factur-x.xml)"), std::string::npos);
    EXPECT_NE(fileSpec.find("/UF (factur-x.xml)"), std::string::npos);
    EXPECT_NE(fileSpec.find("/Desc ("), std::string::npos);
    std::string stream = object(*file, reference(fileSpec, "/F"));
    // A slash cannot stand inside a PDF name, so text/xml is written with #2f in its place.
    EXPECT_NE(stream.find("/Subtype /text#2fxml"), std::string::npos) << stream;
    EXPECT_NE(stream.find("/ModDate (D:20250331160509+00'00')"), std::string::npos) << stream;
    // The embedded-files name tree lists the same embedded file entry.
    EXPECT_NE(shell("qpdf --list-attachments '" + file->path.string() + "'").find("factur-x.xml -> "),
              std::string::npos);
}

TEST(FacturXPDF, XmpDeclaresPdfA3bAndFacturXAndRepeatsTheDocumentInformation) {
    // Markup in the number reaches the title: the packet must stay well-formed and say the same.
    std::unique_ptr<FacturXFile> file = facturXFile(sampleDraft("F-42 <draft> & \"final\""));
    std::string xmp = shell("pdfinfo -meta '" + file->path.string() + "'");
    testing::writeFile(file->dir / "xmp.xml", xmp);
    // The value lies in shell's status check: xmllint fails if the <, & or quotes of the number
    // reached the packet unescaped.
    shell("xmllint --noout '" + (file->dir / "xmp.xml").string() + "'");
    // A packet may hold several Description elements. The path matches each of them, so a property
    // is found whichever one it sits in.
    const std::string d = "xmpmeta/RDF/Description/";
    EXPECT_EQ(xpathString(xmp, d + "part"), "3");
    EXPECT_EQ(xpathString(xmp, d + "conformance"), "B");
    EXPECT_EQ(xpathString(xmp, d + "DocumentType"), "INVOICE");
    EXPECT_EQ(xpathString(xmp, d + "DocumentFileName"), "factur-x.xml");
    EXPECT_EQ(xpathString(xmp, d + "Version"), "1.0");
    EXPECT_EQ(xpathString(xmp, d + "ConformanceLevel"), "EN 16931");
    // PDF/A wants properties outside its predefined schemas described in the packet itself, so the
    // fx namespace has to be declared there.
    EXPECT_EQ(xpathString(xmp, d + "schemas/Bag/li/namespaceURI"),
              "urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#");
    EXPECT_EQ(xpathString(xmp, d + "schemas/Bag/li/prefix"), "fx");

    std::string info = shell("pdfinfo -isodates '" + file->path.string() + "'");
    EXPECT_EQ(infoLine(info, "Title"), "Invoice F-42 <draft> & \"final\"");
    // XPath returns the title with its entities decoded, so it can be compared directly with the
    // plain text pdfinfo prints.
    EXPECT_EQ(xpathString(xmp, d + "title/Alt/li"), infoLine(info, "Title"));
    EXPECT_EQ(xpathString(xmp, d + "creator/Seq/li"), infoLine(info, "Author"));
    EXPECT_EQ(xpathString(xmp, d + "CreatorTool"), infoLine(info, "Creator"));
    EXPECT_EQ(xpathString(xmp, d + "Producer"), infoLine(info, "Producer"));
    EXPECT_EQ(infoLine(info, "CreationDate"), "2025-03-31T16:05:09Z");
    EXPECT_EQ(infoLine(info, "ModDate"), "2025-03-31T16:05:09Z");
    EXPECT_EQ(xpathString(xmp, d + "CreateDate"), "2025-03-31T16:05:09+00:00");
    EXPECT_EQ(xpathString(xmp, d + "ModifyDate"), "2025-03-31T16:05:09+00:00");
    EXPECT_EQ(infoLine(info, "PDF version"), "1.7");
}

TEST(FacturXPDF, HasAnSrgbOutputIntentAndEmbedsEveryFont) {
    std::unique_ptr<FacturXFile> file = facturXFile(sampleDraft("F-2025-0042"));
    std::string catalog = object(*file, reference(object(*file, "trailer"), "/Root"));
    std::smatch intents;
    ASSERT_TRUE(std::regex_search(catalog, intents, std::regex("/OutputIntents \\[ (\\d+) 0 R \\]")))
        << catalog;
    std::string intent = object(*file, intents[1].str());
    EXPECT_NE(intent.find("/S /GTS_PDFA1"), std::string::npos) << intent;
    EXPECT_NE(intent.find("/OutputConditionIdentifier (sRGB IEC61966-2.1)"), std::string::npos);
    std::string profileId = reference(intent, "/DestOutputProfile");
    EXPECT_NE(object(*file, profileId).find("/N 3"), std::string::npos);
    std::string profile =
        shell("qpdf --show-object=" + profileId + " --filtered-stream-data '" + file->path.string() + "'");
    // The two reads below end at byte 40 of the ICC header: the colour space stands at offset 16
    // and the file signature at offset 36.
    ASSERT_GT(profile.size(), 40u);
    EXPECT_EQ(profile.substr(16, 4), "RGB ") << "an RGB profile";
    EXPECT_EQ(profile.substr(36, 4), "acsp") << "an ICC profile";

    std::string fonts = shell("pdffonts '" + file->path.string() + "'");
    std::istringstream lines(fonts);
    int fontCount = 0;
    for (std::string line; std::getline(lines, line);) {
        // Skips the heading and the dashed rule under it, so that only fonts are counted.
        if (line.rfind("name", 0) == 0 || line.rfind("----", 0) == 0 || line.empty()) {
            continue;
        }
        ++fontCount;
        // Columns: name, type (one or more words), encoding, emb, sub, uni, object, generation.
        std::regex columns(".* (yes|no) +(yes|no) +(yes|no) +\\d+ +\\d+ *$");
        std::smatch match;
        // Fatal, so a row that does not fit the expected columns stops the test and is not passed
        // over as embedded.
        ASSERT_TRUE(std::regex_match(line, match, columns)) << line;
        EXPECT_EQ(match[1].str(), "yes") << "not embedded: " << line;
    }
    // Latin in Inter, Japanese and the emoji from the Noto fallbacks.
    EXPECT_GE(fontCount, 3) << fonts;
}

// The parts of PDF/A-3b that qpdf --check does not judge and a full validator would: the file's
// frame, no encryption, a plain metadata packet, nothing active.
TEST(FacturXPDF, KeepsThePdfA3bRulesQpdfDoesNotCheck) {
    std::unique_ptr<FacturXFile> file = facturXFile(sampleDraft("F-2025-0042"));
    const std::string path = file->path.string();
    std::string bytes = testing::readFile(file->path);
    // A binary comment right after the header, and nothing after the last end-of-file marker.
    ASSERT_GT(bytes.size(), 15u);
    // The header line takes 9 bytes, indexes 0 to 8, so the comment's percent sign is at index 9
    // and its four high bytes are at 10 to 13.
    EXPECT_EQ(bytes.substr(0, 9), "%PDF-1.7\n");
    EXPECT_EQ(bytes[9], '%');
    for (int i = 10; i < 14; ++i) {
        // The cast is needed where char is signed: there a byte such as 0xE2 would be negative and
        // never exceed 127.
        EXPECT_GT(static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]), 127) << i;
    }
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "%%EOF\n");
    EXPECT_NE(shell("qpdf --show-encryption '" + path + "'").find("File is not encrypted"),
              std::string::npos);

    std::string catalog = object(*file, reference(object(*file, "trailer"), "/Root"));
    std::string metadata = object(*file, reference(catalog, "/Metadata"));
    EXPECT_NE(metadata.find("/Subtype /XML"), std::string::npos) << metadata;
    EXPECT_NE(metadata.find("/Type /Metadata"), std::string::npos) << metadata;
    EXPECT_EQ(metadata.find("/Filter"), std::string::npos) << "a metadata packet any reader can find";
    // Raw data are the bytes as stored, so this shows that the packet opens with its xpacket line,
    // byte order mark included, without any decoding.
    std::string packet =
        shell("qpdf --show-object=" + reference(catalog, "/Metadata") + " --raw-stream-data '" + path + "'");
    EXPECT_EQ(packet.rfind("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>", 0), 0u);

    // QDF form with object streams disabled writes dictionaries out as plain text. In the packed
    // file a forbidden key could sit inside a compressed stream, where a text search would miss
    // it.
    std::string qdf = shell("qpdf --qdf --object-streams=disable '" + path + "' -");
    for (const char* forbidden :
         {"/JavaScript", "/OCProperties", "/LZWDecode", "/Encrypt", "/Launch", "/NeedsRendering"}) {
        EXPECT_EQ(qdf.find(forbidden), std::string::npos) << forbidden;
    }
    // No annotations, which PDF/A would want flagged for printing, and no other embedded file.
    EXPECT_EQ(qdf.find("/Annots"), std::string::npos);
    std::string attachments = shell("qpdf --list-attachments '" + path + "'");
    // qpdf lists one attachment per line, so a single line feed means a single file.
    EXPECT_EQ(std::count(attachments.begin(), attachments.end(), '\n'), 1) << attachments;
}

TEST(FacturXPDF, NoImageAsksForInterpolation) {
    std::unique_ptr<FacturXFile> file = facturXFile(sampleDraft("F-2025-0042"));
    std::string qdf = shell("qpdf --qdf --object-streams=disable '" + file->path.string() + "' -");
    // The croissant of the notes is a colour emoji, which Cairo draws as an image and its mask.
    EXPECT_NE(qdf.find("/Subtype /Image"), std::string::npos);
    // Has meaning only because an image was found above; a file without images would pass this
    // trivially.
    EXPECT_EQ(qdf.find("/Interpolate true"), std::string::npos);
}

// Input that cannot be parsed must come back as an error text with no bytes, not as an exception
// or an empty file.
TEST(FacturXPDF, BytesThatAreNoPdfGiveAnErrorAndNoFile) {
    std::string text = "not a PDF";
    FacturXPDFResult result =
        attachFacturX(std::vector<std::uint8_t>(text.begin(), text.end()), "<x/>", fixedInstant());
    EXPECT_FALSE(result.bytes.has_value());
    EXPECT_NE(result.error, "");
}

} // namespace
} // namespace tallyloom
