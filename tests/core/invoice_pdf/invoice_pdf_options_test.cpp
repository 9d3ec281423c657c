// The invoice options: A4 paper, the invoice's language and formats, tax ids, service period, the
// payment code, the logo, grouped lines and rounded time.
#include "invoice_pdf_fixtures.h"
#include "records/epc_qr_payload.h"
#include "records/invoice_wording.h"
#include "rendered_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace tallyloom {
namespace {

using testing::expectAt;
using testing::expectRightAt;
using testing::invoiceDraft;
using testing::invoiceEntry;
using testing::PdfTextLayout;
using testing::PdfWord;
using testing::renderAndRead;
using testing::senderProfile;

// The draft keeps invoiceDraft's currency EUR, which the captions with "(EUR)" rely on. Options
// are set after construction, as the constructor takes none of them.
InvoiceDraft a4Draft(std::vector<TimeEntry> entries, double tax = 0, std::string notes = "") {
    InvoiceDraft draft =
        invoiceDraft(std::move(entries), senderProfile("Studio North"), tax, std::move(notes));
    draft.options.paper = PaperSize::a4;
    return draft;
}

// Nothing between the limit of the content and the footer, whatever the footer's language.
void expectFooterClear(const PdfTextLayout& t, double limit = 741, double footer = 761) {
    for (const PdfWord& w : t.words) {
        EXPECT_TRUE(w.yMax <= limit || w.yMin >= footer)
            << "\"" << w.text << "\" at " << w.yMin << " on page " << w.page;
    }
}

TEST(InvoicePdfA4, TheDesignKeepsItsMarginsOnTheA4Page) {
    // Sixty entries make sure there is a second page, where the continued heading and the repeated
    // footer can be checked.
    auto pdf = renderAndRead(a4Draft(testing::mixedEntries(60), 8, "Payable within 30 days."));
    const PdfTextLayout& t = pdf->text;
    EXPECT_DOUBLE_EQ(t.pageWidth, 595);
    EXPECT_DOUBLE_EQ(t.pageHeight, 842);
    // Left edges stay; right edges keep their 46 points from the right margin.
    expectAt(t.only("Studio North", 1), 1, 46, 46);
    // 549 is the A4 width of 595 less the margin of 46.
    expectRightAt(t.only("INVOICE", 1), 1, 549, 42);
    expectRightAt(t.only("INVOICE #", 1), 1, 434, 79);
    expectRightAt(t.only("INV-1042", 1), 1, 549, 78);
    expectAt(t.only("BILL TO", 1), 1, 46, 148);
    expectRightAt(t.only("AMOUNT DUE (EUR)", 1), 1, 535, 159);
    expectAt(t.only("DATE", 1), 1, 52, 243);
    expectAt(t.only("PROJECT / DESCRIPTION", 1), 1, 122, 243);
    expectRightAt(t.only("HOURS", 1), 1, 409, 243);
    expectRightAt(t.only("RATE", 1), 1, 473, 243);
    expectRightAt(t.only("AMOUNT", 1), 1, 543, 243);
    for (int page = 1; page <= t.pageCount; ++page) {
        SCOPED_TRACE(page);
        expectRightAt(t.only("Page " + std::to_string(page), page), page, 549, 812);
        expectAt(t.only("Generated offline with Tallyloom", page), page, 46, 812);
    }
    expectRightAt(t.only("INV-1042 · Acme Corp (continued)", 2), 2, 549, 46);
    for (const PdfWord& w : t.words) {
        // The half point leaves room for rounding in the positions read back from the PDF.
        EXPECT_LE(w.xMax, 549.5) << w.text;
        EXPECT_TRUE(w.yMax <= 791 || w.yMin >= 811) << w.text << " at " << w.yMin;
    }
    // How far down the totals stand depends on the heights of the rows, so the line's own top is
    // passed as the expected one. That leaves its page and its right edge at 431 to be tested.
    expectRightAt(t.only("Subtotal"), t.pageCount, 431, t.only("Subtotal")->yMin);
}

// The cases come in pairs one point apart, so an off-by-one in either limit fails one of them.
TEST(InvoicePdfA4, RowsAndTotalsBreakFiftyPointsLower) {
    struct Case {
        const char* name;
        int span;
        bool lastRow;
        int lastRowPage;
        int totalsPage;
        double totalsTop;
    };
    // Rows start at 260; on A4 a row may end on 778 and the totals on 790.
    const Case cases[] = {
        {"row ending on 778 stays", 491, true, 1, 2, 88},
        {"row ending on 779 moves", 492, true, 2, 2, 139},
        {"totals ending on 790 stay", 452, false, 0, 1, 728},
        {"totals ending on 791 move", 453, false, 0, 2, 88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int serial = 0;
        std::vector<TimeEntry> entries = testing::rowsSpanning(c.span, serial);
        if (c.lastRow) {
            entries.push_back(invoiceEntry("R999", "", "", "", 3600));
        }
        auto pdf = renderAndRead(a4Draft(entries));
        const PdfTextLayout& t = pdf->text;
        if (c.lastRow) {
            auto last = t.only("R999", c.lastRowPage);
            ASSERT_TRUE(last);
            EXPECT_EQ(last->page, c.lastRowPage);
        }
        expectRightAt(t.only("Subtotal", c.totalsPage), c.totalsPage, 431, c.totalsTop);
        // The totals close the invoice, so their page must also be the last one.
        EXPECT_EQ(t.pageCount, c.totalsPage);
    }
}

// Shared by the language, tax id, payment code and logo tests. Ten and a half hours at 123.45 come
// to 1296.225 before tax and to 1542.51 with 19 %. The two dates, 3 and 20 March, are the ends of
// the service period. Changing any of these values changes expectations in several tests.
InvoiceDraft germanDraft() {
    InvoiceProfile profile =
        senderProfile("Studio Nord", "hallo@studio.example", "Hafenstraße 12\n20457 Hamburg");
    profile.vatId = "DE123456789";
    profile.taxNumber = "22/815/08150";
    InvoiceDraft draft =
        invoiceDraft({invoiceEntry("2025-03-03", "Website", "Design", "Entwurf", 3600 * 10, 123.45),
                      invoiceEntry("2025-03-20", "Website", "", "", 1800, 123.45)},
                     profile, 19, "Zahlbar innerhalb von 14 Tagen.");
    draft.clientAddress = "Rue de Rivoli 1\n75001 Paris";
    draft.clientVatId = "FR40303265045";
    draft.options.paper = PaperSize::a4;
    draft.options.language = InvoiceLanguage::de;
    draft.options.printServicePeriod = true;
    return draft;
}

TEST(InvoicePdfLanguage, AGermanInvoiceReadsInGermanWithGermanFormats) {
    InvoiceDraft draft = germanDraft();
    auto pdf = renderAndRead(draft);
    const PdfTextLayout& t = pdf->text;
    const InvoiceWording& w = InvoiceWording::forLanguage(InvoiceLanguage::de);
    // These three are spelled out, so a wrong entry in the wording table itself is noticed; the
    // loop below takes its texts from that table and can only show that they are printed once.
    EXPECT_EQ(t.find("RECHNUNG", 1).size(), 1u);
    EXPECT_EQ(t.find("USt. (19 %)", 1).size(), 1u);
    EXPECT_EQ(t.find("Seite 1", 1).size(), 1u);
    for (std::string text :
         {std::string(w.invoiceNumberLabel()), std::string(w.dueDateLabel()),
          std::string(w.servicePeriodLabel()), std::string(w.billToLabel()),
          std::string(w.descriptionColumn()), std::string(w.hoursColumn()), std::string(w.rateColumn()),
          std::string(w.amountColumn()), std::string(w.subtotalLabel()), w.totalLabel("EUR"),
          w.amountDueLabel("EUR"), std::string(w.paymentNotesCaption()), std::string(w.footer())}) {
        EXPECT_EQ(t.find(text, 1).size(), 1u) << text;
    }
    // ICU's de_DE formats: day.month.year, decimal comma, grouping dot, the euro sign after.
    EXPECT_EQ(t.find("31.03.2025", 1).size(), 1u);
    EXPECT_EQ(t.find("30.04.2025", 1).size(), 1u);
    // The service period wraps in its value's box.
    EXPECT_EQ(t.find("03.03.2025 –", 1).size(), 1u);
    EXPECT_EQ(t.find("20.03.2025", 1).size(), 2u) << "the period's end and the second row";
    EXPECT_EQ(t.find("10,00", 1).size(), 1u);
    EXPECT_EQ(t.find("1.234,50 €", 1).size(), 1u) << "ten hours at 123,45 €";
    EXPECT_EQ(t.find("123,45 €", 1).size(), 2u) << "both rates";
    EXPECT_EQ(t.find("10,50 Std. · 2 Positionen", 1).size(), 1u);
    auto info = testing::runCommand("pdfinfo '" + pdf->path.string() + "'");
    ASSERT_TRUE(info);
    // pdfinfo pads its captions to a fixed width, so the spaces belong to the match. The document
    // title has to follow the invoice's language too.
    EXPECT_NE(info->find("Title:           Rechnung INV-1042\n"), std::string::npos) << *info;
    // The service period is a row of its own below the due date.
    auto due = t.only(std::string(w.dueDateLabel()), 1);
    auto period = t.only(std::string(w.servicePeriodLabel()), 1);
    ASSERT_TRUE(due && period);
    // Sixteen points are one row of the block, so nothing stands between the due date and the
    // service period.
    EXPECT_NEAR(period->yMin, due->yMin + 16, 0.5);
    expectFooterClear(t, 791, 811);
}

// Switches on the options that add text, so that the longest wording of a language has to find its
// place. The German draft supplies addresses and tax ids, and the texts are compared with the
// wording table.
TEST(InvoicePdfLanguage, EveryLanguageFitsItsBoxes) {
    for (InvoiceLanguage language : allInvoiceLanguages()) {
        SCOPED_TRACE(std::string(rawValue(language)));
        InvoiceDraft draft = germanDraft();
        draft.options.language = language;
        draft.options.reverseCharge = true;
        draft.options.rounding = TimeRounding::upTo15;
        // Without a non-billable entry the caption for such lines would not be printed and could
        // not be looked for below.
        draft.entries.push_back(invoiceEntry("2025-03-21", "Website", "", "", 1800, 80, false));
        auto pdf = renderAndRead(draft);
        const PdfTextLayout& t = pdf->text;
        const InvoiceWording& w = InvoiceWording::forLanguage(language);
        for (std::string_view text :
             {w.title(), w.invoiceNumberLabel(), w.issueDateLabel(), w.dueDateLabel(), w.servicePeriodLabel(),
              w.billToLabel(), w.dateColumn(), w.descriptionColumn(), w.hoursColumn(), w.rateColumn(),
              w.amountColumn(), w.nonBillable(), w.subtotalLabel(), w.paymentNotesCaption()}) {
            // At least one match is asked for, not exactly one, since a language may use the same
            // word for two captions.
            EXPECT_FALSE(t.find(std::string(text), 1).empty()) << text;
        }
        EXPECT_FALSE(t.find(w.totalLabel("EUR"), 1).empty());
        EXPECT_FALSE(t.find(w.amountDueLabel("EUR"), 1).empty());
        // The right column's labels end at their box's right edge without running into the values.
        for (std::string_view label : {w.invoiceNumberLabel(), w.issueDateLabel(), w.dueDateLabel()}) {
            // French names the issue date and the date column alike.
            auto all = t.find(std::string(label), 1);
            // Looking right of 300 passes over a column caption of the same wording in the table
            // on the left.
            auto found = std::find_if(all.begin(), all.end(), [](const auto& p) { return p.xMin > 300; });
            ASSERT_NE(found, all.end()) << label;
            EXPECT_NEAR(found->xMax, 434, 1) << label;
            // The label box runs from 309 to 434. A label that is too long would stick out on the
            // left, because it is aligned to the right edge.
            EXPECT_GE(found->xMin, 309 - 0.5) << label;
        }
        for (std::string_view caption : {w.hoursColumn(), w.rateColumn(), w.amountColumn()}) {
            auto found = t.find(std::string(caption), 1);
            ASSERT_FALSE(found.empty());
            // 359 is the left limit of the number columns; a wider caption would run into the
            // description.
            EXPECT_GE(found[0].xMin, 359 - 0.5) << caption;
        }
        for (const PdfWord& word : t.words) {
            EXPECT_LE(word.xMax, 549.5) << word.text;
        }
        expectFooterClear(t, 791, 811);
        EXPECT_FALSE(t.find(w.page(1), 1).empty());
        EXPECT_FALSE(t.find(std::string(w.footer()), 1).empty());
        // Reverse charge: no tax line, the legal note under the client's address.
        EXPECT_TRUE(t.find(w.taxLabel(19), 1).empty());
        std::string note(w.reverseChargeNote());
        std::string shown;
        auto vat = t.find(std::string(w.clientVatIdLabel()) + " FR40303265045", 1);
        ASSERT_EQ(vat.size(), 1u);
        for (const PdfWord& word : t.words) {
            // Takes the words of the left column in the 60 points below the anchor. The extra
            // point on yMin leaves out the anchor line itself, and the limit at 320 leaves out the
            // right column.
            if (word.page == 1 && word.xMin >= 45.5 && word.xMax < 320 && word.yMin > vat[0].yMin + 1 &&
                word.yMin < vat[0].yMin + 60) {
                shown += word.text;
            }
        }
        // The text layer splits words at every space, the no-break ones of French typography too.
        std::string compact;
        // The words were joined without spaces, and a note may wrap at different places in each
        // language, so the expected text is stripped of its spaces before the two are compared.
        std::remove_copy(note.begin(), note.end(), std::back_inserter(compact), ' ');
        for (const std::string_view space : {"\u00A0", "\u202F"}) {
            for (std::size_t at; (at = compact.find(space)) != std::string::npos;) {
                // These spaces take two and three bytes in UTF-8, so the whole sequence has to go;
                // removing single bytes would leave broken characters behind.
                compact.erase(at, space.size());
            }
        }
        EXPECT_EQ(shown, compact);
        // The rounding note left of the totals, on as many lines as it takes.
        auto subtotal = t.find(std::string(w.subtotalLabel()), 1);
        ASSERT_EQ(subtotal.size(), 1u);
        std::string rounding;
        for (const PdfWord& word : t.words) {
            // Unlike the search for the tax note, this one begins a point above the anchor,
            // because the rounding note starts about level with the subtotal. The limit at 320
            // keeps the totals and their labels out.
            if (word.page == 1 && word.xMax < 320 && word.yMin > subtotal[0].yMin - 1 &&
                word.yMin < subtotal[0].yMin + 60) {
                rounding += word.text;
            }
        }
        std::string expected = w.roundingNote(TimeRounding::upTo15);
        expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
        EXPECT_EQ(rounding, expected);
    }
}

TEST(InvoicePdfTaxIds, TheSendersIdsFollowItsAddressAndTheClientsIdAndTaxNoteItsAddress) {
    InvoiceDraft draft = germanDraft();
    draft.options.language = InvoiceLanguage::en;
    draft.options.taxNote = "Kein Ausweis von Umsatzsteuer, da Kleinunternehmer gemäß § 19 UStG.";
    auto pdf = renderAndRead(draft);
    const PdfTextLayout& t = pdf->text;
    auto city = t.only("20457 Hamburg", 1);
    auto vat = t.only("VAT ID DE123456789", 1);
    auto number = t.only("Tax number 22/815/08150", 1);
    ASSERT_TRUE(city && vat && number);
    // 12.09 points is the line distance of the address block, so the ids read as further lines of
    // the address and not as a block of their own.
    EXPECT_NEAR(vat->yMin, city->yMin + 12.09, 0.1);
    EXPECT_NEAR(number->yMin, vat->yMin + 12.09, 0.1);
    auto clientCity = t.only("75001 Paris", 1);
    auto clientVat = t.only("VAT ID FR40303265045", 1);
    ASSERT_TRUE(clientCity && clientVat);
    EXPECT_NEAR(clientVat->xMin, 46, 0.5);
    EXPECT_NEAR(clientVat->yMin, clientCity->yMin + 12.09, 0.1);
    auto note = t.find("Kein Ausweis von Umsatzsteuer, da Kleinunternehmer gemäß § 19", 1);
    ASSERT_EQ(note.size(), 1u);
    EXPECT_GT(note[0].yMin, clientVat->yMin);
    // A tax note is only text. The tax line goes away through the reverseCharge option, not
    // through a note being set.
    EXPECT_FALSE(t.find("Tax (19%)", 1).empty()) << "no reverse charge: the tax stays";
}

// Written in groups of four, as it is printed on the invoice. The payment code carries the same
// number without spaces.
const char kIban[] = "DE89 3704 0044 0532 0130 00";

// Goes the way a payer's phone would: the page is turned into a picture, the code is read from the
// picture, and the text is split into fields. It needs pdftoppm and zbarimg on the machine.
TEST(InvoicePdfPaymentCode, ABankAppReadsEveryFieldOfTheCode) {
    struct Case {
        const char* name;
        InvoiceLanguage language;
        const char* bic;
        const char* holder;
        const char* caption;
    };
    // The second case leaves out both optional parts, so the holder has to come from the business
    // name of the profile.
    const Case cases[] = {
        {"English with a BIC", InvoiceLanguage::en, "COBADEFFXXX", "Studio North Ltd", "Scan to pay"},
        {"German without a BIC, the business name as holder", InvoiceLanguage::de, "", "",
         "Scannen & zahlen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceDraft draft = germanDraft();
        draft.options.language = c.language;
        draft.profile.payment = {kIban, c.bic, c.holder};
        auto pdf = renderAndRead(draft);
        EXPECT_FALSE(pdf->text.find(c.caption, pdf->text.pageCount).empty());
        EXPECT_FALSE(pdf->text.find("IBAN DE89 3704 0044 0532 0130 00").empty());

        // The payload builder gives the expected text, which proves that the drawing is faithful.
        // The single fields are then checked against literals, so that a mistake in the builder
        // itself is noticed as well.
        EpcPayload expected = epcQrPayload(
            {draft.profile.paymentAccountHolder(), kIban, c.bic, draft.total(), "EUR", draft.invoiceNumber});
        ASSERT_TRUE(expected.text);
        std::string png = (pdf->dir / "page").string();
        // With -singlefile pdftoppm takes the name without its ending and adds ".png", which is
        // why the reader below is given png plus ".png".
        ASSERT_TRUE(testing::runCommand("pdftoppm -r 150 -png -singlefile '" + pdf->path.string() + "' '" +
                                        png + "'"));
        auto decoded =
            testing::runCommand("zbarimg --quiet --raw -Sdisable -Sqrcode.enable '" + png + ".png'");
        ASSERT_TRUE(decoded) << "zbarimg found no code";
        // zbarimg ends its output with a line feed of its own.
        EXPECT_EQ(*decoded, *expected.text + "\n");
        std::vector<std::string> fields;
        std::istringstream lines(*decoded);
        // The line feed added by zbarimg does not produce an empty field at the end, so back() is
        // the last field of the payload.
        for (std::string line; std::getline(lines, line);) {
            fields.push_back(line);
        }
        ASSERT_GE(fields.size(), 7u);
        EXPECT_EQ(fields[0], "BCD");
        EXPECT_EQ(fields[1], "002");
        EXPECT_EQ(fields[3], "SCT");
        // Fields are known by their line alone, so an empty BIC still has to take up its line;
        // dropping it would shift the holder, the IBAN and the amount.
        EXPECT_EQ(fields[4], c.bic);
        EXPECT_EQ(fields[5], draft.profile.paymentAccountHolder());
        EXPECT_EQ(fields[6], "DE89370400440532013000");
        EXPECT_EQ(fields[7], "EUR1542.51") << "10.5 hours at 123.45 and 19 % tax";
        EXPECT_EQ(fields.back(), "INV-1042");
    }
}

// A code needs three things together: euros, an IBAN that passes its check, and the option turned
// on. Each case takes away one of them and leaves the others in order.
TEST(InvoicePdfPaymentCode, NoCodeWithoutAValidIbanInEuros) {
    struct Case {
        const char* name;
        const char* iban;
        const char* currency;
        bool enabled;
    };
    // The mistyped IBAN differs in its last digit, so its check digits 89 no longer fit the
    // number.
    const Case cases[] = {
        {"dollars", kIban, "USD", true},
        {"a mistyped IBAN", "DE89 3704 0044 0532 0130 01", "EUR", true},
        {"turned off", kIban, "EUR", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceDraft draft = germanDraft();
        draft.options.language = InvoiceLanguage::en;
        draft.currency = c.currency;
        draft.options.paymentQrCode = c.enabled;
        draft.profile.payment = {c.iban, "", ""};
        auto pdf = renderAndRead(draft);
        EXPECT_TRUE(pdf->text.find("Scan to pay").empty());
        // The picture is searched as well as the text, since a code could be drawn without its
        // caption. No result and an empty result both count as no code, and the message reads the
        // result only when there is one.
        auto decoded = testing::runCommand("pdftoppm -r 150 -png -singlefile '" + pdf->path.string() + "' '" +
                                           (pdf->dir / "page").string() + "' && zbarimg --quiet --raw '" +
                                           (pdf->dir / "page.png").string() + "'");
        EXPECT_FALSE(decoded && !decoded->empty()) << *decoded;
    }
}

// Writes a picture of the size with ImageMagick; SVGs are written by hand.
std::filesystem::path picture(const testing::TempDir& dir, const std::string& name, int width, int height) {
    std::filesystem::path path = dir / name;
    if (name.ends_with(".svg")) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when its path is returned.
        std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='"
                            << height << "'><rect width='" << width << "' height='" << height
                            << "' fill='#0d9488'/></svg>";
    } else {
        // ImageMagick picks the format from the ending of the name, so "tall.jpg" really becomes a
        // JPEG.
        testing::runCommand("convert -size " + std::to_string(width) + "x" + std::to_string(height) +
                            " gradient:teal-navy '" + path.string() + "'");
    }
    return path;
}

TEST(InvoicePdfLogo, TheLogoFitsItsBoxAndTheNameFollowsBelowIt) {
    testing::TempDir pictures;
    struct Case {
        const char* name;
        std::string file;
        int width;
        int height;
        double nameTop; // 46 + the drawn height + 8
    };
    // The box is 180 by 48 and the picture keeps its proportions. 400 x 100 is limited by the
    // width and drawn 45 high, 100 x 200 by the height at 48, and 300 x 60 by the width again at
    // 36.
    const Case cases[] = {
        {"a wide PNG, as wide as the box", "wide.png", 400, 100, 46 + 45 + 8},
        {"a tall JPEG, as high as the box", "tall.jpg", 100, 200, 46 + 48 + 8},
        {"an SVG", "logo.svg", 300, 60, 46 + 36 + 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceDraft draft = invoiceDraft({invoiceEntry("2025-03-01", "Website", "", "", 3600)},
                                          senderProfile("Studio North", "hello@studio.example"));
        draft.logoPath = picture(pictures, c.file, c.width, c.height).string();
        // The draft is rendered twice: renderReporting tells whether the logo was taken, and
        // renderAndRead gives the positions.
        auto result = InvoicePDFRenderer::renderReporting(draft, {testing::fixedCreationDate()});
        ASSERT_TRUE(result.bytes);
        EXPECT_EQ(result.logoProblem, "");
        auto pdf = renderAndRead(draft);
        expectAt(pdf->text.only("Studio North", 1), 1, 46, c.nameTop);
        expectAt(pdf->text.only("hello@studio.example", 1), 1, 46, c.nameTop + 28);
        // pdfimages lists bitmaps, so the SVG is left out of this check. tail drops the two
        // heading lines, and the size looked for is that of the file, which shows that the picture
        // was not scaled down before being embedded.
        if (!c.file.ends_with(".svg")) {
            auto images = testing::runCommand("pdfimages -list '" + pdf->path.string() + "' | tail -n +3");
            ASSERT_TRUE(images);
            EXPECT_NE(images->find(std::to_string(c.width) + "   " + std::to_string(c.height)),
                      std::string::npos)
                << *images;
            if (c.file.ends_with(".jpg")) {
                EXPECT_NE(images->find("jpeg"), std::string::npos) << "the JPEG's own bytes: " << *images;
            }
        }
        // The last three letters of the file name give the saved pages different names: png, jpg
        // and svg.
        testing::savePages(pdf->path, std::string("logo-") + c.file.substr(c.file.size() - 3), 1);
    }
}

TEST(InvoicePdfLogo, AMissingOrBrokenLogoIsLeftOutAndNamed) {
    testing::TempDir pictures;
    // The file starts with the real PNG signature, so a check of the first bytes alone would
    // accept it; the failure comes only when the picture is decoded.
    std::ofstream(pictures / "broken.png") << "\x89PNG\r\n\x1a\n not really";
    std::ofstream(pictures / "notes.txt") << "not a picture";
    std::filesystem::create_directory(pictures / "folder.png");
    for (const std::filesystem::path& path : {pictures / "missing.png", pictures / "broken.png",
                                              pictures / "notes.txt", pictures / "folder.png"}) {
        SCOPED_TRACE(path.string());
        InvoiceDraft draft = invoiceDraft({invoiceEntry("2025-03-01", "Website", "", "", 3600)},
                                          senderProfile("Studio North"));
        draft.logoPath = path.string();
        auto result = InvoicePDFRenderer::renderReporting(draft, {testing::fixedCreationDate()});
        ASSERT_TRUE(result.bytes) << "the invoice is made without the logo";
        EXPECT_NE(result.logoProblem, "");
        auto pdf = renderAndRead(draft);
        // The name stands at the top margin of 46, as on an invoice without a logo, so no gap is
        // left for the missing picture.
        expectAt(pdf->text.only("Studio North", 1), 1, 46, 46);
    }
}

TEST(InvoicePdfLogo, AGermanReverseChargeInvoiceWithLogoAndCodeOnA4) {
    testing::TempDir pictures;
    InvoiceDraft draft = germanDraft();
    draft.options.reverseCharge = true;
    draft.profile.payment = {kIban, "COBADEFFXXX", ""};
    // 480 x 128 has the proportions of the box, so the logo fills it at 180 x 48.
    draft.logoPath = picture(pictures, "logo.png", 480, 128).string();
    for (int i = 0; i < 30; ++i) {
        // The days run from 10 to 27, so they have two digits and need no padding. With these
        // thirty entries the invoice reaches a second page, and every third entry has a note that
        // makes its row taller.
        draft.entries.push_back(invoiceEntry("2025-03-" + std::to_string(10 + i % 18), "Website", "Umsetzung",
                                             i % 3 ? "" : "Abstimmung mit dem Kunden", 5400, 123.45));
    }
    auto pdf = renderAndRead(draft);
    const PdfTextLayout& t = pdf->text;
    // The logo (180 x 48) pushes the name down; reverse charge leaves out the tax line.
    expectAt(t.only("Studio Nord", 1), 1, 46, 46 + 48 + 8);
    EXPECT_TRUE(t.find("USt. (19 %)").empty());
    EXPECT_FALSE(t.find(std::string(InvoiceWording::forLanguage(InvoiceLanguage::de).scanToPay())).empty());
    EXPECT_EQ(t.find("Seite 2", 2).size(), 1u);
    expectFooterClear(t, 791, 811);
    testing::savePages(pdf->path, "a4-german-reverse-charge", t.pageCount);
}

TEST(InvoicePdfLines, GroupedLinesSumTheirHoursAndListTheirNotes) {
    std::vector<TimeEntry> entries;
    for (int i = 0; i < 7; ++i) {
        // The durations run from 30 to 90 minutes in steps of ten and add up to 25200 s, which is
        // 7 hours. The tasks alternate, but grouping by project must still put the seven entries
        // on one line.
        entries.push_back(invoiceEntry("2025-03-0" + std::to_string(i + 1), "Website", i % 2 ? "Design" : "",
                                       "note " + std::to_string(i), 1800 + 600 * i));
    }
    entries.push_back(invoiceEntry("2025-03-09", "Mobile app", "", "", 5400));
    InvoiceDraft draft = invoiceDraft(entries, senderProfile("Studio North"));
    draft.options.grouping = LineGrouping::perProject;
    auto pdf = renderAndRead(draft);
    const PdfTextLayout& t = pdf->text;
    std::vector<InvoiceLine> lines = draft.lines();
    ASSERT_EQ(lines.size(), 2u);
    // Website: 7 entries from 0.5 to 1.5 hours, 7 hours at 80.
    auto website = t.only("Website", 1);
    ASSERT_TRUE(website);
    // The row's words are gathered by their top edge, so the second date and the notes, which
    // stand lower, do not get into the comparison.
    auto rowWords = testing::wordsAt(t, 1, website->yMin);
    std::string row;
    for (const PdfWord& w : rowWords) {
        row += w.text + " ";
    }
    // The first and last day one above the other in the date cell.
    EXPECT_EQ(row, "2025-03-01 Website 7.00 €80.00 €560.00 ");
    auto last = t.only("2025-03-07", 1);
    ASSERT_TRUE(last);
    EXPECT_NEAR(last->yMin, website->yMin + 11.5, 0.5);
    // Five notes are printed and the other two, 5 and 6, are covered by the closing line.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t.find("note " + std::to_string(i), 1).size(), 1u) << i;
    }
    EXPECT_TRUE(t.find("note 5", 1).empty());
    EXPECT_EQ(t.find("…and 2 more", 1).size(), 1u);
    // 560.00 for Website and 1.5 hours at 80, which is 120.00, for Mobile app.
    EXPECT_EQ(t.find("€680.00", 1).size(), 3u) << "amount due, subtotal and total";
    EXPECT_EQ(t.find("8.50 hrs · 8 items", 1).size(), 1u) << "the summary counts entries";
}

TEST(InvoicePdfLines, RoundedTimeIsBilledAndSaidUnderTheTable) {
    // 10 minutes rounded up to 15, 16 minutes to 30.
    InvoiceDraft draft = invoiceDraft({invoiceEntry("2025-03-01", "Website", "", "", 600),
                                       invoiceEntry("2025-03-02", "Website", "", "", 960)},
                                      senderProfile("Studio North"));
    draft.options.rounding = TimeRounding::upTo15;
    auto pdf = renderAndRead(draft);
    const PdfTextLayout& t = pdf->text;
    EXPECT_EQ(t.find("0.25", 1).size(), 1u);
    EXPECT_EQ(t.find("0.50", 1).size(), 1u);
    EXPECT_EQ(t.find("€60.00", 1).size(), 3u) << "0.75 hours at 80: amount due, subtotal and total";
    auto note = t.only("Time rounded up to 15 min per entry", 1);
    auto subtotal = t.only("Subtotal", 1);
    ASSERT_TRUE(note && subtotal);
    EXPECT_NEAR(note->xMin, 46, 0.5);
    // The note begins almost level with the subtotal, so it uses the free space left of the totals
    // and does not push them down.
    EXPECT_NEAR(note->yMin, subtotal->yMin + 2, 1);
}

} // namespace
} // namespace tallyloom
