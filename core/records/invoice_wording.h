#pragma once

#include "records/invoice_options.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tallyloom {

// The printed texts of an invoice in one language, and the money, date and number formats of
// its locale. English gives the plain invoice's texts and formats exactly (Formatting::money,
// dates as stored, "%.2f" hours); the other languages format through ICU for de_DE, fr_FR,
// es_ES, it_IT and nl_NL. Captions come as printed (upper case where the layout shows them so).
//
// Instances are immutable after construction and safe to share between threads.
class InvoiceWording {
public:
    // Built once per language and kept for the run.
    static const InvoiceWording& forLanguage(InvoiceLanguage language);

    InvoiceLanguage language() const { return language_; }
    // The ICU locale of the formats: "en_US", "de_DE", ...
    std::string_view localeName() const;

    // Fixed texts, in the order they appear on the page.
    std::string_view title() const;              // "INVOICE"
    std::string_view invoiceNumberLabel() const; // "INVOICE #"
    std::string_view issueDateLabel() const;     // "ISSUE DATE"
    std::string_view dueDateLabel() const;       // "DUE DATE"
    std::string_view servicePeriodLabel() const; // "SERVICE PERIOD"
    std::string_view billToLabel() const;        // "BILL TO"
    std::string_view senderVatIdLabel() const;   // "VAT ID"
    std::string_view taxNumberLabel() const;     // "Tax number"
    std::string_view clientVatIdLabel() const;   // "VAT ID"
    std::string_view buyerReferenceLabel() const;
    std::string_view dateColumn() const;          // "DATE"
    std::string_view descriptionColumn() const;   // "PROJECT / DESCRIPTION"
    std::string_view hoursColumn() const;         // "HOURS"
    std::string_view rateColumn() const;          // "RATE"
    std::string_view amountColumn() const;        // "AMOUNT"
    std::string_view nonBillable() const;         // "Non-bill"
    std::string_view subtotalLabel() const;       // "Subtotal"
    std::string_view paymentNotesCaption() const; // "PAYMENT NOTES & TERMS"
    std::string_view ibanLabel() const;
    std::string_view bicLabel() const;
    std::string_view accountHolderLabel() const;
    std::string_view scanToPay() const; // caption of the payment QR code
    // The legal note of a reverse-charge invoice, citing Article 196 of Directive 2006/112/EC.
    std::string_view reverseChargeNote() const;
    std::string_view footer() const; // "Generated offline with Tallyloom"
    // Stand-ins for empty fields: the continuation banner's name, the header's business name
    // and the bill-to name.
    std::string_view invoiceFallbackName() const;  // "Invoice"
    std::string_view businessNameFallback() const; // "Your Business Name"
    std::string_view clientFallback() const;       // "Client"

    // Composed texts.
    std::string documentTitle(std::string_view invoiceNumber) const; // "Invoice INV-1001"
    std::string amountDueLabel(std::string_view currency) const;     // "AMOUNT DUE (USD)"
    std::string summary(double hours, std::size_t entryCount) const; // "12.50 hrs · 7 items"
    std::string taxLabel(double percent) const;                      // "Tax (8.25%)"
    std::string totalLabel(std::string_view currency) const;         // "TOTAL (EUR)"
    std::string page(std::int64_t number) const;                     // "Page 2"
    // "INV-7 · Acme (continued)"
    std::string continued(std::string_view invoiceNumber, std::string_view clientName) const;
    // The period's two days in this locale's date format: "2026-12-01 – 2026-12-20".
    std::string servicePeriodRange(const ServicePeriod& period) const;
    // The line under the dates: "Service period 2026-12-01 – 2026-12-20".
    std::string servicePeriodLine(const ServicePeriod& period) const;
    // "Time rounded up to 15 min per entry"; empty without rounding.
    std::string roundingNote(TimeRounding rounding) const;
    // "…and 3 more"
    std::string moreNotes(std::size_t count) const;

    // Formats.
    // English: Formatting::money. Otherwise the locale's currency format with two decimals
    // ("1.234,50 €", "1 234,50 €" with U+202F in French).
    std::string money(double amount, std::string_view currency) const;
    // A calendar-day text in the locale's numeric date ("20.12.2026"); English, and any text
    // that is not a valid "YYYY-MM-DD", print as typed.
    std::string date(std::string_view dayText) const;
    // Two decimals of the exact value with the locale's decimal separator, no grouping.
    std::string hours(double value) const;
    // A percentage, whole ones without decimals, others with two: "8%", "19 %", "8,25 %".
    std::string percent(double value) const;

    ~InvoiceWording();
    InvoiceWording(const InvoiceWording&) = delete;
    InvoiceWording& operator=(const InvoiceWording&) = delete;

    struct Table;
    struct Formats;

private:
    explicit InvoiceWording(InvoiceLanguage language);

    InvoiceLanguage language_;
    const Table& table_;
    std::unique_ptr<Formats> formats_; // null for English
};

} // namespace tallyloom
