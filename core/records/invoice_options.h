#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The choices an invoice is laid out with beyond its header fields. Every default gives the
// plain invoice: US Letter, English, one line per entry, exact time, no tax ids, no QR code.
//
// Three levels hold them: the profile's defaults (InvoiceProfile::invoiceOptions), the client
// directory's overrides (ClientRecord::invoiceOptions) and the Invoice tab's overrides for one
// draft. resolveInvoiceOptions() applies them in that order; the draft carries the result.
namespace tallyloom {

enum class PaperSize { usLetter, a4 };

// The language of the invoice's printed texts and its money and date formats; separate from the
// language of the desktop app.
enum class InvoiceLanguage { en, de, fr, es, it, nl };

enum class LineGrouping { perEntry, perProject, perProjectAndTask, perDay };

// Each entry's billed time rounded up to a multiple of this many minutes, on the invoice only.
enum class TimeRounding : std::int64_t { none = 0, upTo6 = 6, upTo10 = 10, upTo15 = 15, upTo30 = 30 };

// The stored texts of the choices (document members and UI pickers share them); the parsers
// return nothing for a text they do not know, which readers turn into the default.
std::string_view rawValue(PaperSize paper);          // "letter", "a4"
std::string_view rawValue(InvoiceLanguage language); // "en", "de", "fr", "es", "it", "nl"
std::string_view rawValue(LineGrouping grouping);    // "entry", "project", "projectTask", "day"
std::optional<PaperSize> paperSizeFromRawValue(std::string_view text);
std::optional<InvoiceLanguage> invoiceLanguageFromRawValue(std::string_view text);
std::optional<LineGrouping> lineGroupingFromRawValue(std::string_view text);
// Stored as the number of minutes; 0 is none.
std::int64_t roundingMinutes(TimeRounding rounding);
std::optional<TimeRounding> timeRoundingFromMinutes(std::int64_t minutes);

// In the order the pickers list them, the default first.
const std::vector<PaperSize>& allPaperSizes();
const std::vector<InvoiceLanguage>& allInvoiceLanguages();
const std::vector<LineGrouping>& allLineGroupings();
const std::vector<TimeRounding>& allTimeRoundings();

// Paper in points, portrait.
struct PageSize {
    double width = 612;
    double height = 792;
    bool operator==(const PageSize&) const = default;
};
PageSize pageSize(PaperSize paper); // Letter 612 x 792, A4 595 x 842

// The resolved options of one invoice.
struct InvoiceOptions {
    PaperSize paper = PaperSize::usLetter;
    InvoiceLanguage language = InvoiceLanguage::en;
    LineGrouping grouping = LineGrouping::perEntry;
    TimeRounding rounding = TimeRounding::none;
    // Prints the service period under the dates.
    bool printServicePeriod = false;
    // Tax becomes 0 and the legal note of the invoice's language is printed.
    bool reverseCharge = false;
    // Free text printed with the tax block, for example a small-business exemption sentence.
    std::string taxNote;
    // The payment QR code is drawn only when this holds, the profile's IBAN is valid and the
    // invoice is in EUR.
    bool paymentQrCode = true;
    // Embed the structured e-invoice data in the exported PDF.
    bool attachFacturX = false;

    bool operator==(const InvoiceOptions&) const = default;
};

// Choices that replace the level below; an unset member leaves it in force.
struct InvoiceOptionOverrides {
    std::optional<PaperSize> paper;
    std::optional<InvoiceLanguage> language;
    std::optional<LineGrouping> grouping;
    std::optional<TimeRounding> rounding;
    std::optional<bool> printServicePeriod;
    std::optional<bool> reverseCharge;
    std::optional<std::string> taxNote;
    std::optional<bool> paymentQrCode;
    std::optional<bool> attachFacturX;

    bool isEmpty() const;
    // The options with every set member of these overrides put in place.
    InvoiceOptions appliedTo(InvoiceOptions options) const;

    bool operator==(const InvoiceOptionOverrides&) const = default;
};

// The profile's defaults, then the client's overrides (when the client is in the directory),
// then the draft's.
InvoiceOptions resolveInvoiceOptions(const InvoiceOptions& profileDefaults,
                                     const InvoiceOptionOverrides* clientOverrides,
                                     const InvoiceOptionOverrides& draftOverrides);

// First and last day of the work an invoice bills, as calendar-day texts (printed as typed when
// the user edited them into something else).
struct ServicePeriod {
    std::string from;
    std::string to;
    bool operator==(const ServicePeriod&) const = default;
};

// The sender's bank account, printed with the payment notes and encoded in the QR code.
struct PaymentDetails {
    std::string iban;          // as typed; ibanElectronic() gives the compact form
    std::string bic;           // optional
    std::string accountHolder; // the business name stands in when empty
    bool operator==(const PaymentDetails&) const = default;
};

} // namespace tallyloom
