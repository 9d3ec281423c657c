/*
 * Converts invoice choices to and from their stored texts or minutes, lists them for pickers, and
 * merges the levels of options into one set. Three tables pair each enum value with its text, and
 * the parsers, the writers and the lists of values all read them, so one row serves all three
 * uses. Rounding steps have no table, because their enum values are the minutes themselves.
 * Merging runs through appliedTo, once per level, with later levels winning.
 */
#include "records/invoice_options.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tallyloom {
namespace {

// Matches the text exactly, case included: "a4" is found, "A4" gives nothing.
template <typename Enum, std::size_t N>
std::optional<Enum> fromRaw(const std::array<std::pair<Enum, std::string_view>, N>& table,
                            std::string_view text) {
    for (const auto& [value, raw] : table) {
        if (raw == text) {
            return value;
        }
    }
    return std::nullopt;
}

// A value without a row is written as the first row's text, which is why the default belongs first
// in each table.
template <typename Enum, std::size_t N>
std::string_view toRaw(const std::array<std::pair<Enum, std::string_view>, N>& table, Enum value) {
    for (const auto& [candidate, raw] : table) {
        if (candidate == value) {
            return raw;
        }
    }
    return table.front().second;
}

// Row order is also picker order. The declared size must equal the number of rows: a larger one
// adds a zeroed entry with an empty text, which fromRaw would then accept.
constexpr std::array<std::pair<PaperSize, std::string_view>, 2> kPapers{{
    {PaperSize::usLetter, "letter"},
    {PaperSize::a4, "a4"},
}};

constexpr std::array<std::pair<InvoiceLanguage, std::string_view>, 6> kLanguages{{
    {InvoiceLanguage::en, "en"},
    {InvoiceLanguage::de, "de"},
    {InvoiceLanguage::fr, "fr"},
    {InvoiceLanguage::es, "es"},
    {InvoiceLanguage::it, "it"},
    {InvoiceLanguage::nl, "nl"},
}};

constexpr std::array<std::pair<LineGrouping, std::string_view>, 4> kGroupings{{
    {LineGrouping::perEntry, "entry"},
    {LineGrouping::perProject, "project"},
    {LineGrouping::perProjectAndTask, "projectTask"},
    {LineGrouping::perDay, "day"},
}};

template <typename Enum, std::size_t N>
std::vector<Enum> valuesOf(const std::array<std::pair<Enum, std::string_view>, N>& table) {
    std::vector<Enum> values;
    for (const auto& entry : table) {
        values.push_back(entry.first);
    }
    return values;
}

} // namespace

std::string_view rawValue(PaperSize paper) {
    return toRaw(kPapers, paper);
}

std::string_view rawValue(InvoiceLanguage language) {
    return toRaw(kLanguages, language);
}

std::string_view rawValue(LineGrouping grouping) {
    return toRaw(kGroupings, grouping);
}

std::optional<PaperSize> paperSizeFromRawValue(std::string_view text) {
    return fromRaw(kPapers, text);
}

std::optional<InvoiceLanguage> invoiceLanguageFromRawValue(std::string_view text) {
    return fromRaw(kLanguages, text);
}

std::optional<LineGrouping> lineGroupingFromRawValue(std::string_view text) {
    return fromRaw(kGroupings, text);
}

std::int64_t roundingMinutes(TimeRounding rounding) {
    return static_cast<std::int64_t>(rounding);
}

// Searches the listed steps instead of casting, so a number such as 7 gives nothing rather than an
// enum value without a name.
std::optional<TimeRounding> timeRoundingFromMinutes(std::int64_t minutes) {
    for (TimeRounding rounding : allTimeRoundings()) {
        if (roundingMinutes(rounding) == minutes) {
            return rounding;
        }
    }
    return std::nullopt;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. The three functions below work the same way.
const std::vector<PaperSize>& allPaperSizes() {
    static const std::vector<PaperSize> values = valuesOf(kPapers);
    return values;
}

const std::vector<InvoiceLanguage>& allInvoiceLanguages() {
    static const std::vector<InvoiceLanguage> values = valuesOf(kLanguages);
    return values;
}

const std::vector<LineGrouping>& allLineGroupings() {
    static const std::vector<LineGrouping> values = valuesOf(kGroupings);
    return values;
}

// timeRoundingFromMinutes searches this list, so a new step must be added here or its stored
// number will not be read back.
const std::vector<TimeRounding>& allTimeRoundings() {
    static const std::vector<TimeRounding> values{TimeRounding::none, TimeRounding::upTo6,
                                                  TimeRounding::upTo10, TimeRounding::upTo15,
                                                  TimeRounding::upTo30};
    return values;
}

PageSize pageSize(PaperSize paper) {
    return paper == PaperSize::a4 ? PageSize{595, 842} : PageSize{612, 792};
}

// An override set to false or to an empty text still counts as set, so this returns false for it.
bool InvoiceOptionOverrides::isEmpty() const {
    return *this == InvoiceOptionOverrides{};
}

InvoiceOptions InvoiceOptionOverrides::appliedTo(InvoiceOptions options) const {
    // Tests whether the optional holds a value, not the value itself. A set false therefore turns
    // an option off, and a set empty taxNote clears the note from the level below.
    auto apply = [](auto& target, const auto& override) {
        if (override) {
            target = *override;
        }
    };
    // A new option needs its own line here, or its override has no effect.
    apply(options.paper, paper);
    apply(options.language, language);
    apply(options.grouping, grouping);
    apply(options.rounding, rounding);
    apply(options.printServicePeriod, printServicePeriod);
    apply(options.reverseCharge, reverseCharge);
    apply(options.taxNote, taxNote);
    apply(options.paymentQrCode, paymentQrCode);
    apply(options.attachFacturX, attachFacturX);
    return options;
}

// If the profile says Letter, the client A4 and the draft leaves paper unset, the result is A4. A
// null clientOverrides skips that level.
InvoiceOptions resolveInvoiceOptions(const InvoiceOptions& profileDefaults,
                                     const InvoiceOptionOverrides* clientOverrides,
                                     const InvoiceOptionOverrides& draftOverrides) {
    InvoiceOptions options = profileDefaults;
    if (clientOverrides != nullptr) {
        options = clientOverrides->appliedTo(std::move(options));
    }
    return draftOverrides.appliedTo(std::move(options));
}

} // namespace tallyloom
