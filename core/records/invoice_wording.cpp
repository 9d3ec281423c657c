/*
 * Supplies an invoice's printed texts and its number, money and date formats in six languages. A
 * constant table per language holds the fixed captions and the patterns; composed texts first turn
 * their numbers and days into strings and then put these into a pattern by placeholder name.
 * English keeps no ICU state, so a null formats pointer is what sends money, dates, hours and
 * percentages down the plain path. The other languages build their ICU formatters once, when the
 * shared instances are created, and add currency formatters as they are needed. An ICU failure
 * shows up as a fallback text, not as an error to the caller. The only state that changes
 * afterwards, the currency cache and the date objects, is used under its own mutex.
 */
#include "records/invoice_wording.h"

#include "records/calendar_day.h"
#include "records/formatting.h"
#include "records/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <mutex>
#include <unicode/calendar.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <utility>

namespace tallyloom {

// Patterns mark inserted values with {name}. Plural pairs: `...One` for a count the language
// treats as singular, `...Other` otherwise.
struct InvoiceWording::Table {
    // The tables below fill these fields by position. A string too few or too many does not
    // compile, because the closing bool then no longer lines up, but two swapped strings compile
    // and print under the wrong caption. Insert a new field at the same place in each table.
    std::string_view locale;
    std::string_view title;
    std::string_view invoiceNumberLabel;
    std::string_view issueDateLabel;
    std::string_view dueDateLabel;
    std::string_view servicePeriodLabel;
    std::string_view billToLabel;
    std::string_view senderVatIdLabel;
    std::string_view taxNumberLabel;
    std::string_view clientVatIdLabel;
    std::string_view buyerReferenceLabel;
    std::string_view dateColumn;
    std::string_view descriptionColumn;
    std::string_view hoursColumn;
    std::string_view rateColumn;
    std::string_view amountColumn;
    std::string_view nonBillable;
    std::string_view subtotalLabel;
    std::string_view paymentNotesCaption;
    std::string_view ibanLabel;
    std::string_view bicLabel;
    std::string_view accountHolderLabel;
    std::string_view scanToPay;
    std::string_view reverseChargeNote;
    std::string_view footer;
    std::string_view invoiceFallbackName;
    std::string_view businessNameFallback;
    std::string_view clientFallback;
    // From here on the strings are patterns for fill(). The names in braces must match the keys
    // passed by the composing methods, since a placeholder with an unknown name is printed with
    // its braces.
    std::string_view documentTitle;      // {number}
    std::string_view amountDueLabel;     // {currency}
    std::string_view summaryOne;         // {hours} {count}
    std::string_view summaryOther;       // {hours} {count}
    std::string_view taxLabel;           // {percent}
    std::string_view totalLabel;         // {currency}
    std::string_view page;               // {n}
    std::string_view continued;          // {number} {client}
    std::string_view servicePeriodRange; // {from} {to}
    std::string_view servicePeriodLine;  // {range}
    std::string_view roundingNote;       // {minutes}
    std::string_view moreNotesOne;       // {n}
    std::string_view moreNotesOther;     // {n}
    bool zeroIsSingular;                 // French counts 0 as singular
};

namespace {

using Table = InvoiceWording::Table;

// The views point at string literals, which live as long as the program, so the accessors can hand
// them out without copying. For this table the locale name is only reported by localeName(); no
// ICU formatter is built from it.
constexpr Table kEnglish{
    "en_US",
    "INVOICE",
    "INVOICE #",
    "ISSUE DATE",
    "DUE DATE",
    "SERVICE PERIOD",
    "BILL TO",
    "VAT ID",
    "Tax number",
    "VAT ID",
    "Buyer reference",
    "DATE",
    "PROJECT / DESCRIPTION",
    "HOURS",
    "RATE",
    "AMOUNT",
    "Non-bill",
    "Subtotal",
    "PAYMENT NOTES & TERMS",
    "IBAN",
    "BIC",
    "Account holder",
    "Scan to pay",
    "Reverse charge: VAT is to be accounted for by the recipient under Article 196 of Council Directive "
    "2006/112/EC.",
    "Generated offline with Tallyloom",
    "Invoice",
    "Your Business Name",
    "Client",
    "Invoice {number}",
    "AMOUNT DUE ({currency})",
    "{hours} hrs \u00B7 {count} item",
    "{hours} hrs \u00B7 {count} items",
    "Tax ({percent})",
    "TOTAL ({currency})",
    "Page {n}",
    "{number} \u00B7 {client} (continued)",
    "{from} \u2013 {to}",
    "Service period {range}",
    "Time rounded up to {minutes} min per entry",
    "\u2026and {n} more",
    "\u2026and {n} more",
    false,
};

constexpr Table kGerman{
    "de_DE",
    "RECHNUNG",
    "RECHNUNGSNR.",
    "DATUM",
    "F\u00C4LLIG AM",
    "ZEITRAUM",
    "RECHNUNG AN",
    "USt-IdNr.",
    "Steuernummer",
    "USt-IdNr.",
    "K\u00E4uferreferenz",
    "DATUM",
    "PROJEKT / LEISTUNG",
    "STD.",
    "SATZ",
    "BETRAG",
    "kostenlos",
    "Zwischensumme",
    "ZAHLUNGSBEDINGUNGEN & HINWEISE",
    "IBAN",
    "BIC",
    "Kontoinhaber",
    "Scannen & zahlen",
    "Steuerschuldnerschaft des Leistungsempf\u00E4ngers (Reverse Charge) gem\u00E4\u00DF Art. 196 der "
    "Richtlinie 2006/112/EG.",
    "Offline erstellt mit Tallyloom",
    "Rechnung",
    "Ihr Firmenname",
    "Kunde",
    "Rechnung {number}",
    "ZAHLBETRAG ({currency})",
    "{hours} Std. \u00B7 {count} Position",
    "{hours} Std. \u00B7 {count} Positionen",
    "USt. ({percent})",
    "GESAMT ({currency})",
    "Seite {n}",
    "{number} \u00B7 {client} (Fortsetzung)",
    "{from} \u2013 {to}",
    "Leistungszeitraum {range}",
    "Zeiten je Eintrag auf volle {minutes} Minuten aufgerundet",
    "\u2026und {n} weitere",
    "\u2026und {n} weitere",
    false,
};

constexpr Table kFrench{
    "fr_FR",
    "FACTURE",
    "N\u00B0 FACTURE",
    "DATE",
    "\u00C9CH\u00C9ANCE",
    "P\u00C9RIODE",
    "FACTUR\u00C9 \u00C0",
    "N\u00B0 TVA intracommunautaire",
    "Num\u00E9ro fiscal",
    "N\u00B0 TVA intracommunautaire",
    "R\u00E9f\u00E9rence acheteur",
    "DATE",
    "PROJET / D\u00C9SIGNATION",
    "HEURES",
    "TAUX",
    "MONTANT",
    "Offert",
    "Total HT",
    "CONDITIONS ET MODALIT\u00C9S DE PAIEMENT",
    "IBAN",
    "BIC",
    "Titulaire du compte",
    "Scanner pour payer",
    "Autoliquidation\u00A0: TVA due par le preneur, article 196 de la directive 2006/112/CE.",
    "G\u00E9n\u00E9r\u00E9 hors ligne avec Tallyloom",
    "Facture",
    "Nom de votre entreprise",
    "Client",
    "Facture {number}",
    "NET \u00C0 PAYER ({currency})",
    "{hours} h \u00B7 {count} prestation",
    "{hours} h \u00B7 {count} prestations",
    "TVA ({percent})",
    "TOTAL TTC ({currency})",
    "Page {n}",
    "{number} \u00B7 {client} (suite)",
    "du {from} au {to}",
    "P\u00E9riode de prestation {range}",
    "Temps arrondi par exc\u00E8s \u00E0 {minutes} min par prestation",
    "\u2026et {n} autre",
    "\u2026et {n} autres",
    true,
};

// The range pattern carries its own words "del" and "al" and is inserted whole into the service
// period line, so that line must not repeat them.
constexpr Table kSpanish{
    "es_ES",
    "FACTURA",
    "N.\u00BA FACTURA",
    "FECHA",
    "VENCIMIENTO",
    "PERIODO",
    "FACTURAR A",
    "NIF-IVA",
    "NIF",
    "NIF-IVA",
    "Referencia del comprador",
    "FECHA",
    "PROYECTO / CONCEPTO",
    "HORAS",
    "TARIFA",
    "IMPORTE",
    "Sin cargo",
    "Base imponible",
    "CONDICIONES Y FORMA DE PAGO",
    "IBAN",
    "BIC",
    "Titular de la cuenta",
    "Escanear para pagar",
    "Inversi\u00F3n del sujeto pasivo: el IVA lo liquida el destinatario (art\u00EDculo 196 de la Directiva "
    "2006/112/CE).",
    "Generado sin conexi\u00F3n con Tallyloom",
    "Factura",
    "Nombre de su empresa",
    "Cliente",
    "Factura {number}",
    "IMPORTE A PAGAR ({currency})",
    "{hours} h \u00B7 {count} concepto",
    "{hours} h \u00B7 {count} conceptos",
    "IVA ({percent})",
    "TOTAL ({currency})",
    "P\u00E1gina {n}",
    "{number} \u00B7 {client} (continuaci\u00F3n)",
    "del {from} al {to}",
    "Periodo de prestaci\u00F3n {range}",
    "Tiempo redondeado al alza en tramos de {minutes} minutos por registro",
    "\u2026y {n} m\u00E1s",
    "\u2026y {n} m\u00E1s",
    false,
};

constexpr Table kItalian{
    "it_IT",
    "FATTURA",
    "FATTURA N.",
    "DATA",
    "SCADENZA",
    "PERIODO",
    "DESTINATARIO",
    "Partita IVA",
    "Codice fiscale",
    "Partita IVA",
    "Riferimento acquirente",
    "DATA",
    "PROGETTO / DESCRIZIONE",
    "ORE",
    "TARIFFA",
    "IMPORTO",
    "Gratuito",
    "Imponibile",
    "MODALIT\u00C0 E TERMINI DI PAGAMENTO",
    "IBAN",
    "BIC",
    "Intestatario del conto",
    "Scansiona per pagare",
    "Inversione contabile (reverse charge) ai sensi dell\u2019articolo 196 della direttiva 2006/112/CE.",
    "Generato offline con Tallyloom",
    "Fattura",
    "Nome dell\u2019azienda",
    "Cliente",
    "Fattura {number}",
    "TOTALE DA PAGARE ({currency})",
    "{hours} ore \u00B7 {count} voce",
    "{hours} ore \u00B7 {count} voci",
    "IVA ({percent})",
    "TOTALE ({currency})",
    "Pagina {n}",
    "{number} \u00B7 {client} (segue)",
    "dal {from} al {to}",
    "Periodo della prestazione {range}",
    "Tempo arrotondato per eccesso a {minutes} minuti per voce",
    "\u2026e {n} altra",
    "\u2026e altre {n}",
    false,
};

// Both patterns for further notes are the same here because the wording does not change with the
// count. The pair still has to be complete, as moreNotes() picks one of the two for any language.
constexpr Table kDutch{
    "nl_NL",
    "FACTUUR",
    "FACTUURNR.",
    "FACTUURDATUM",
    "VERVALDATUM",
    "PERIODE",
    "FACTUUR AAN",
    "Btw-id",
    "Fiscaal nummer",
    "Btw-id",
    "Referentie koper",
    "DATUM",
    "PROJECT / OMSCHRIJVING",
    "UREN",
    "TARIEF",
    "BEDRAG",
    "Kosteloos",
    "Subtotaal",
    "BETALINGSVOORWAARDEN",
    "IBAN",
    "BIC",
    "Rekeninghouder",
    "Scan om te betalen",
    "Btw verlegd: de btw wordt voldaan door de afnemer (artikel 196 van Richtlijn 2006/112/EG).",
    "Offline gemaakt met Tallyloom",
    "Factuur",
    "Uw bedrijfsnaam",
    "Klant",
    "Factuur {number}",
    "TE BETALEN ({currency})",
    "{hours} uur \u00B7 {count} regel",
    "{hours} uur \u00B7 {count} regels",
    "BTW ({percent})",
    "TOTAAL ({currency})",
    "Pagina {n}",
    "{number} \u00B7 {client} (vervolg)",
    "{from} t/m {to}",
    "Prestatieperiode {range}",
    "Tijd per registratie naar boven afgerond op {minutes} minuten",
    "\u2026en nog {n}",
    "\u2026en nog {n}",
    false,
};

// Picks the constant table, so the returned reference stays valid for the whole run. The switch
// has no default, which lets a compiler that checks enum switches point out a language added
// without a case.
const Table& tableFor(InvoiceLanguage language) {
    switch (language) {
    case InvoiceLanguage::de:
        return kGerman;
    case InvoiceLanguage::fr:
        return kFrench;
    case InvoiceLanguage::es:
        return kSpanish;
    case InvoiceLanguage::it:
        return kItalian;
    case InvoiceLanguage::nl:
        return kDutch;
    // English leaves the switch to share the final return with any value outside the enum.
    case InvoiceLanguage::en:
        break;
    }
    return kEnglish;
}

// Replaces each {name} of the pattern once per occurrence; values are inserted as they are, so a
// client named "{n}" stays "{n}".
std::string fill(std::string_view pattern,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    std::string out;
    // The extra 32 bytes are only a first guess for the inserted values; the string grows if they
    // are longer.
    out.reserve(pattern.size() + 32);
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        std::size_t open = pattern.find('{', pos);
        // With no further placeholder the rest of the pattern is copied after the loop.
        if (open == std::string_view::npos) {
            break;
        }
        std::size_t close = pattern.find('}', open);
        // For a brace that is never closed, nothing since pos has been copied yet, so the final
        // append prints that stretch unchanged, brace included.
        if (close == std::string_view::npos) {
            break;
        }
        // Worked through for "Page {n}" with n = "2": open is 5 and close is 7, "Page " is copied,
        // the name is the one character at 6, "2" is appended and pos becomes 8, the end of the
        // pattern.
        out.append(pattern.substr(pos, open - pos));
        std::string_view name = pattern.substr(open + 1, close - open - 1);
        bool found = false;
        for (const auto& [key, value] : values) {
            if (key == name) {
                out.append(value);
                found = true;
                break;
            }
        }
        // An unknown placeholder stays visible in the output instead of vanishing.
        if (!found) {
            out.append(pattern.substr(open, close - open + 1));
        }
        // The search goes on behind the closing brace in the pattern and never looks at the
        // output, which is why braces inside a value are not expanded. It also moves pos forward
        // on each pass, so the loop ends.
        pos = close + 1;
    }
    // pos is at most pattern.size() here, and substr() at exactly that position yields an empty
    // view, so a pattern ending in a placeholder needs no special case.
    out.append(pattern.substr(pos));
    return out;
}

// ICU works in UTF-16, while the rest of this class passes UTF-8 in std::string. toUTF8String()
// appends, hence the fresh string.
std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// True for 19.0 and false for 8.25. NaN compares unequal to itself and so counts as not whole.
bool isWhole(double value) {
    return std::trunc(value) == value;
}

} // namespace

// The ICU formatters of a non-English locale. Number formatters are thread-safe for use;
// the date format is not, so it is used under a lock.
struct InvoiceWording::Formats {
    // Must stay ahead of the two percent formatters: members are initialized in the order of
    // declaration, and both formatters are built from this locale.
    icu::Locale locale;
    std::string decimalSeparator;
    // ICU's percent unit adds the sign without multiplying by 100, so the value 19 is formatted as
    // 19 percent, not 1900.
    icu::number::LocalizedNumberFormatter wholePercent;
    icu::number::LocalizedNumberFormatter fractionPercent;
    // Guards dateFormat and dayCalendar together, since formatting a day changes the calendar's
    // fields.
    std::mutex dateLock;
    // Null when any ICU step of its construction failed; date() then reports no text and the
    // caller prints the day as typed.
    std::unique_ptr<icu::SimpleDateFormat> dateFormat;
    std::unique_ptr<icu::GregorianCalendar> dayCalendar; // turns a day into its UDate
    std::mutex moneyLock;
    // Maps the currency text as given to its formatter and the suffix printed after the number.
    // The transparent std::less<> allows a lookup by string_view without building a std::string
    // for each amount. Guarded by moneyLock.
    std::map<std::string, std::pair<icu::number::LocalizedNumberFormatter, std::string>, std::less<>>
        moneyFormatters;

    // ICU reports failures through a status code, so a locale with missing data still gives a
    // usable object: the separator falls back to a comma, and the early returns below leave the
    // date format null.
    explicit Formats(const char* name)
        : locale(name)
        , wholePercent(icu::number::NumberFormatter::withLocale(locale)
                           .unit(icu::NoUnit::percent())
                           .precision(icu::number::Precision::integer()))
        , fractionPercent(icu::number::NumberFormatter::withLocale(locale)
                              .unit(icu::NoUnit::percent())
                              .precision(icu::number::Precision::fixedFraction(2))
                              .roundingMode(UNUM_ROUND_HALFEVEN)) {
        UErrorCode status = U_ZERO_ERROR;
        icu::DecimalFormatSymbols symbols(locale, status);
        decimalSeparator =
            U_SUCCESS(status)
                ? utf8(symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol))
                : std::string(",");
        // ICU functions do nothing when they are handed a failed status, so a failure while
        // reading the symbols would otherwise also cost the date format.
        status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        if (U_FAILURE(status)) {
            return;
        }
        // The skeleton only names the wanted fields, two-digit day and month and four-digit year.
        // The generator chooses their order and separators for the locale.
        icu::UnicodeString pattern = generator->getBestPattern(u"ddMMyyyy", status);
        if (U_FAILURE(status)) {
            return;
        }
        auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
        if (U_FAILURE(status)) {
            return;
        }
        // The day is formatted at its own midnight in GMT, so no zone or DST can shift it, and
        // in the Gregorian calendar throughout, even before its 1582 change-over.
        auto gmtCalendar = [&]() -> std::unique_ptr<icu::GregorianCalendar> {
            // The calendar takes ownership of the time zone it is given, while getGMT() returns
            // ICU's shared object, hence the clone.
            auto calendar =
                std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(), locale, status);
            if (U_FAILURE(status)) {
                return nullptr;
            }
            // The argument is in milliseconds: 86,400,000 per day times 100,000,000 days before
            // 1970. That puts the change-over from the Julian calendar far ahead of any four-digit
            // year.
            calendar->setGregorianChange(-8.64e15, status);
            return U_SUCCESS(status) ? std::move(calendar) : nullptr;
        };
        // Two calendars are needed because the format takes ownership of one and changes it while
        // formatting; the other is kept to compute the time value of a day.
        auto formatCalendar = gmtCalendar();
        auto ownCalendar = gmtCalendar();
        if (!formatCalendar || !ownCalendar) {
            return;
        }
        // adoptCalendar() takes ownership, so the unique_ptr has to let go of the calendar or it
        // would be deleted twice.
        format->adoptCalendar(formatCalendar.release());
        // Leniency is set on the calendar the format holds at that moment, so this has to follow
        // the adoption.
        format->setLenient(false);
        // Both members are set only after the last step that can fail. A non-null dateFormat
        // therefore means that dayCalendar is there too, and date() checks just the one.
        dateFormat = std::move(format);
        dayCalendar = std::move(ownCalendar);
    }

    // A formatter per currency, built at its first use: building one costs twenty times a
    // formatting, and an invoice formats every rate and amount in the same currency.
    std::string money(double amount, std::string_view currency) {
        // Held for the whole call, because another thread may be inserting a formatter for a new
        // currency during the lookup.
        std::lock_guard<std::mutex> lock(moneyLock);
        auto it = moneyFormatters.find(currency);
        if (it == moneyFormatters.end()) {
            // The key is copied into a std::string since the caller's view may not outlive the
            // call. Entries are never removed, so the cache grows with the number of distinct
            // currency texts.
            it = moneyFormatters.emplace(std::string(currency), moneyFormatter(currency)).first;
        }
        const auto& [formatter, suffix] = it->second;
        UErrorCode status = U_ZERO_ERROR;
        std::string text = utf8(formatter.formatDouble(amount, status).toString(status));
        // If ICU fails, the plain two-decimal number is printed in place of the localized one, so
        // the amount is not left blank.
        if (U_FAILURE(status) || text.empty()) {
            text = numbers::fixed2(amount);
        }
        return text + suffix;
    }

    // The locale's currency format with two decimals whatever the currency (the invoice counts
    // every currency in cents); a code ICU cannot take stands after the number, as the locale's
    // own codes do.
    std::pair<icu::number::LocalizedNumberFormatter, std::string>
    moneyFormatter(std::string_view currency) const {
        // Half-even rounding applies to exact ties: 0.125 becomes 0.12 and 0.375 becomes 0.38.
        // Both results below start from this formatter, so amounts round alike with or without a
        // known currency.
        auto plain = icu::number::NumberFormatter::withLocale(locale)
                         .precision(icu::number::Precision::fixedFraction(2))
                         .roundingMode(UNUM_ROUND_HALFEVEN);
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString code = icu::UnicodeString::fromUTF8(
            icu::StringPiece(currency.data(), static_cast<std::int32_t>(currency.size())));
        // The length counts UTF-16 units after conversion, not the bytes of the argument.
        // CurrencyUnit receives a bare pointer with no length, hence the terminated buffer.
        if (code.length() == 3) {
            icu::CurrencyUnit unit(code.getTerminatedBuffer(), status);
            if (U_SUCCESS(status)) {
                return {plain.unit(unit), ""};
            }
        }
        // In German, 1234.5 with the code "ABCD" becomes "1.234,50", a no-break space and "ABCD",
        // so the code cannot wrap onto another line. An empty currency leaves the number alone.
        return {plain, currency.empty() ? std::string() : "\u00A0" + std::string(currency)};
    }

    std::optional<std::string> date(const CalendarDay& day) {
        // Can be read without the lock because the pointer does not change after construction.
        if (!dateFormat) {
            return std::nullopt;
        }
        std::lock_guard<std::mutex> lock(dateLock);
        UErrorCode status = U_ZERO_ERROR;
        // Clears the fields left by the previous day, the time of day among them, so that setting
        // year, month and day gives midnight.
        dayCalendar->clear();
        // ICU counts months from 0: December, month 12 in CalendarDay, is passed as 11.
        dayCalendar->set(day.year, day.month - 1, day.day);
        UDate when = dayCalendar->getTime(status);
        if (U_FAILURE(status)) {
            return std::nullopt;
        }
        icu::UnicodeString out;
        dateFormat->format(when, out);
        return utf8(out);
    }
};

// Builds the instances for all languages together on the first call; C++ guarantees that a local
// static is initialized once even when several threads arrive at the same time. The references
// returned stay valid until the program ends.
const InvoiceWording& InvoiceWording::forLanguage(InvoiceLanguage language) {
    static const std::array<std::unique_ptr<InvoiceWording>, 6> all = [] {
        std::array<std::unique_ptr<InvoiceWording>, 6> built;
        for (InvoiceLanguage each : allInvoiceLanguages()) {
            // std::make_unique cannot reach the private constructor, whereas this lambda sits
            // inside a member function and can. The enum value serves as the index, so a seventh
            // language also needs a larger array.
            built[static_cast<std::size_t>(each)].reset(new InvoiceWording(each));
        }
        return built;
    }();
    // Neither the index nor the pointer is checked: the language must be one that
    // allInvoiceLanguages() lists, with a value from 0 to 5.
    return *all[static_cast<std::size_t>(language)];
}

// The copy into a std::string supplies the terminating zero that ICU needs and a string_view does
// not promise. The temporary lives until Formats is fully built, and the ICU locale keeps its own
// copy of the name.
InvoiceWording::InvoiceWording(InvoiceLanguage language)
    : language_(language)
    , table_(tableFor(language)) {
    if (language != InvoiceLanguage::en) {
        formats_ = std::make_unique<Formats>(std::string(table_.locale).c_str());
    }
}

// Defined here and not in the header because deleting formats_ needs the complete Formats type,
// which only this file has.
InvoiceWording::~InvoiceWording() = default;

// This and the fixed texts below return views of string literals, which callers may keep without
// copying.
std::string_view InvoiceWording::localeName() const {
    return table_.locale;
}
std::string_view InvoiceWording::title() const {
    return table_.title;
}
std::string_view InvoiceWording::invoiceNumberLabel() const {
    return table_.invoiceNumberLabel;
}
std::string_view InvoiceWording::issueDateLabel() const {
    return table_.issueDateLabel;
}
std::string_view InvoiceWording::dueDateLabel() const {
    return table_.dueDateLabel;
}
std::string_view InvoiceWording::servicePeriodLabel() const {
    return table_.servicePeriodLabel;
}
std::string_view InvoiceWording::billToLabel() const {
    return table_.billToLabel;
}
std::string_view InvoiceWording::senderVatIdLabel() const {
    return table_.senderVatIdLabel;
}
std::string_view InvoiceWording::taxNumberLabel() const {
    return table_.taxNumberLabel;
}
// Kept apart from the sender's label although the tables now give both the same text, so that a
// language can word them differently.
std::string_view InvoiceWording::clientVatIdLabel() const {
    return table_.clientVatIdLabel;
}
std::string_view InvoiceWording::buyerReferenceLabel() const {
    return table_.buyerReferenceLabel;
}
std::string_view InvoiceWording::dateColumn() const {
    return table_.dateColumn;
}
std::string_view InvoiceWording::descriptionColumn() const {
    return table_.descriptionColumn;
}
std::string_view InvoiceWording::hoursColumn() const {
    return table_.hoursColumn;
}
std::string_view InvoiceWording::rateColumn() const {
    return table_.rateColumn;
}
std::string_view InvoiceWording::amountColumn() const {
    return table_.amountColumn;
}
std::string_view InvoiceWording::nonBillable() const {
    return table_.nonBillable;
}
std::string_view InvoiceWording::subtotalLabel() const {
    return table_.subtotalLabel;
}
std::string_view InvoiceWording::paymentNotesCaption() const {
    return table_.paymentNotesCaption;
}
std::string_view InvoiceWording::ibanLabel() const {
    return table_.ibanLabel;
}
std::string_view InvoiceWording::bicLabel() const {
    return table_.bicLabel;
}
std::string_view InvoiceWording::accountHolderLabel() const {
    return table_.accountHolderLabel;
}
std::string_view InvoiceWording::scanToPay() const {
    return table_.scanToPay;
}
std::string_view InvoiceWording::reverseChargeNote() const {
    return table_.reverseChargeNote;
}
std::string_view InvoiceWording::footer() const {
    return table_.footer;
}
// The three fallback names are returned unconditionally; deciding whether a field is empty is up
// to the caller.
std::string_view InvoiceWording::invoiceFallbackName() const {
    return table_.invoiceFallbackName;
}
std::string_view InvoiceWording::businessNameFallback() const {
    return table_.businessNameFallback;
}
std::string_view InvoiceWording::clientFallback() const {
    return table_.clientFallback;
}

std::string InvoiceWording::documentTitle(std::string_view invoiceNumber) const {
    return fill(table_.documentTitle, {{"number", invoiceNumber}});
}

std::string InvoiceWording::amountDueLabel(std::string_view currency) const {
    return fill(table_.amountDueLabel, {{"currency", currency}});
}

std::string InvoiceWording::summary(double hoursValue, std::size_t entryCount) const {
    const bool singular = entryCount == 1 || (entryCount == 0 && table_.zeroIsSingular);
    const std::string count = std::to_string(entryCount);
    // fill() takes views, so the formatted values are held in named strings that outlive the call.
    const std::string hoursText = hours(hoursValue);
    return fill(singular ? table_.summaryOne : table_.summaryOther, {{"hours", hoursText}, {"count", count}});
}

// The percentage brings its own sign and spacing from percent(), which is why the patterns hold
// only the brackets around it: 8.25 gives "Tax (8.25%)" in English.
std::string InvoiceWording::taxLabel(double percentValue) const {
    const std::string text = percent(percentValue);
    return fill(table_.taxLabel, {{"percent", text}});
}

std::string InvoiceWording::totalLabel(std::string_view currency) const {
    return fill(table_.totalLabel, {{"currency", currency}});
}

std::string InvoiceWording::page(std::int64_t number) const {
    const std::string n = std::to_string(number);
    return fill(table_.page, {{"n", n}});
}

std::string InvoiceWording::continued(std::string_view invoiceNumber, std::string_view clientName) const {
    return fill(table_.continued, {{"number", invoiceNumber}, {"client", clientName}});
}

// Each end goes through date() on its own, so a day that cannot be parsed appears as typed while
// the other is still localized.
std::string InvoiceWording::servicePeriodRange(const ServicePeriod& period) const {
    const std::string from = date(period.from);
    const std::string to = date(period.to);
    return fill(table_.servicePeriodRange, {{"from", from}, {"to", to}});
}

// Works in two steps, the range first and then the line around it, so the range reads the same
// wherever it is printed.
std::string InvoiceWording::servicePeriodLine(const ServicePeriod& period) const {
    const std::string range = servicePeriodRange(period);
    return fill(table_.servicePeriodLine, {{"range", range}});
}

std::string InvoiceWording::roundingNote(TimeRounding rounding) const {
    // The empty result tells the caller that there is no note to print.
    if (rounding == TimeRounding::none) {
        return {};
    }
    const std::string minutes = std::to_string(roundingMinutes(rounding));
    return fill(table_.roundingNote, {{"minutes", minutes}});
}

// Follows the same singular rule as summary(), and the two should be changed together.
std::string InvoiceWording::moreNotes(std::size_t count) const {
    const bool singular = count == 1 || (count == 0 && table_.zeroIsSingular);
    const std::string n = std::to_string(count);
    return fill(singular ? table_.moreNotesOne : table_.moreNotesOther, {{"n", n}});
}

std::string InvoiceWording::money(double amount, std::string_view currency) const {
    if (!formats_) {
        return Formatting::money(amount, currency);
    }
    return formats_->money(amount, currency);
}

// The stored text is the fallback for three cases: English, a text that is not a valid day, and a
// failure in ICU. A mistyped date is thus printed and not lost.
std::string InvoiceWording::date(std::string_view dayText) const {
    if (formats_) {
        if (auto day = CalendarDay::parse(dayText)) {
            if (auto text = formats_->date(*day)) {
                return *text;
            }
        }
    }
    return std::string(dayText);
}

// Only the first dot is replaced, and the number is not formatted anew, so no grouping can slip
// in: 1234.5 gives "1234.50", then "1234,50" in German. A text without a dot stays as it is.
std::string InvoiceWording::hours(double value) const {
    std::string text = numbers::fixed2(value);
    if (formats_) {
        if (std::size_t dot = text.find('.'); dot != std::string::npos) {
            text.replace(dot, 1, formats_->decimalSeparator);
        }
    }
    return text;
}

std::string InvoiceWording::percent(double value) const {
    if (!formats_) {
        if (isWhole(value)) {
            // to_chars ignores the C locale, and with precision 0 it writes 8.0 as "8", without a
            // decimal point.
            char buffer[32];
            auto [end, ec] =
                std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
            return std::string(buffer, ec == std::errc{} ? end : buffer) + "%";
        }
        return numbers::fixed2(value) + "%";
    }
    UErrorCode status = U_ZERO_ERROR;
    // 19 takes the formatter without decimals and 8.25 the one with two. A value such as 19.001 is
    // not whole, so it keeps its decimals and shows as 19,00 in German.
    const auto& formatter = isWhole(value) ? formats_->wholePercent : formats_->fractionPercent;
    std::string text = utf8(formatter.formatDouble(value, status).toString(status));
    // The fallback copies the usual look by hand, with the locale's separator and a no-break space
    // before the sign, but with two decimals even for whole values.
    if (U_FAILURE(status) || text.empty()) {
        return hours(value) + "\u00A0%";
    }
    return text;
}

} // namespace tallyloom
