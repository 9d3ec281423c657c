/*
 * Turns what the entry sheet holds into time entries, and adds, edits and duplicates them in the
 * document. Typed fields pass through entryFromFields first, which refuses them before anything is
 * changed. An accepted edit builds its undo step from the state before the change, applies the
 * change with a delta naming the position touched, hands the document to the saver, records the
 * step and asks for a banner. That order matters: the old entry and the old remembered rate cannot
 * be read once the change has run.
 */
#include "state/entry_log.h"

#include "state/state_parts.h"

#include "records/formatting.h"
#include "records/number_text.h"
#include "records/text.h"
#include "state/form_text.h"
#include "state/text_limits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tallyloom {
namespace {

using form::orDefault;
using form::trimmed;

std::string decimalText(double value, int decimals) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

} // namespace

std::optional<std::int64_t> EntryForm::durationFromHoursText(std::string_view hoursText) {
    std::string text(hoursText);
    // "1,5" becomes "1.5" and gives 5400 seconds. A comma therefore cannot group thousands:
    // "1,000" is one hour.
    std::replace(text.begin(), text.end(), ',', '.');
    const std::optional<double> hours = numbers::readCDouble(text);
    // Written as a negated test so that a NaN, which compares false with everything, is refused
    // along with zero and negative hours. Infinity gets past here and is stopped by the check for
    // finite seconds.
    if (!hours || !(*hours > 0)) {
        return std::nullopt;
    }
    const double seconds = std::round(*hours * 3600.0);
    // 2^63: the first value a signed 64-bit count cannot hold.
    if (!std::isfinite(seconds) || seconds >= 9223372036854775808.0) {
        return std::nullopt;
    }
    // The cast is defined only because the range was checked above. 0.01 hours is 36 seconds and
    // comes out as 60.
    return std::max<std::int64_t>(60, static_cast<std::int64_t>(seconds));
}

std::optional<std::int64_t> EntryForm::duration() const {
    // Given seconds win over the text even where the two disagree. Zero or negative seconds give
    // nothing instead of falling back to the text.
    if (durationSeconds) {
        return *durationSeconds > 0 ? durationSeconds : std::nullopt;
    }
    return durationFromHoursText(hoursText);
}

EntryForm EntryForm::fromEntry(const TimeEntry& entry) {
    EntryForm fields;
    fields.date = entry.date;
    fields.client = entry.client;
    fields.project = entry.project;
    fields.projectCode = entry.projectCode;
    fields.task = entry.task;
    fields.notes = entry.notes;
    const double hours = entry.hours();
    // The field starts out as "1.0", and the loop runs only while it is empty.
    fields.hoursText.clear();
    // The first text that reads back to the exact seconds wins. 5400 seconds stop at "1.5"; 1200
    // seconds pass over "0.3" (1080), "0.33" (1188) and "0.333" (1199) and stop at "0.3333", which
    // rounds to 1200.
    for (int decimals = 1; decimals <= 6 && fields.hoursText.empty(); ++decimals) {
        std::string text = decimalText(hours, decimals);
        if (durationFromHoursText(text) == entry.durationSeconds) {
            fields.hoursText = std::move(text);
        }
    }
    if (fields.hoursText.empty()) {
        // Shorter than the minute a typed duration is at least: show it as it is.
        fields.hoursText = decimalText(hours, 4);
    }
    // duration() prefers this to the text, so an entry of 30 seconds keeps its 30 although its
    // text "0.0083" would be raised to 60.
    fields.durationSeconds = entry.durationSeconds;
    fields.rateText = form::rateFieldText(entry.hourlyRate);
    fields.currency = entry.currency;
    fields.billable = entry.billable;
    return fields;
}

namespace {

// The entry the fields describe, by the sheet's rules.
std::optional<TimeEntry> entryFromFields(const EntryForm& fields, double defaultRate, Instant now, Uuid id,
                                         bool invoiced, std::optional<std::string> invoiceNumber,
                                         std::string source, Instant createdAt) {
    // The refusals come first, so a caller that gets nothing has changed nothing yet.
    std::optional<std::int64_t> duration = fields.duration();
    if (!duration ||
        textLimits::problem({fields.client, fields.project, fields.projectCode, fields.task, fields.notes})) {
        return std::nullopt;
    }
    // A text that does not read takes the default rate, while a typed 0 is a rate of its own and
    // stays 0.
    std::optional<double> rate = form::readRateText(fields.rateText);
    double hourlyRate = rate ? std::max(*rate, 0.0) : defaultRate;
    std::string date = fields.date.empty() ? Formatting::isoDate(now) : fields.date;
    return TimeEntry(id, std::move(date), orDefault(trimmed(fields.client), kUnassignedClient),
                     orDefault(trimmed(fields.project), kGeneralProject), trimmed(fields.projectCode),
                     trimmed(fields.task), trimmed(fields.notes), *duration, hourlyRate, fields.currency,
                     fields.billable, invoiced, std::move(invoiceNumber), std::move(source), createdAt);
}

} // namespace

// Gives the new entry's id, or nothing when the fields are refused.
std::optional<Uuid> EntryLog::addEntry(const EntryForm& fields) {
    Document& document = parts_.document;
    const Instant now = parts_.platform.now();
    std::optional<TimeEntry> entry =
        entryFromFields(fields, document.db().profile.defaultHourlyRate, now, Uuid::random(), false,
                        std::nullopt, "manual", wholeSeconds(now));
    if (!entry) {
        return std::nullopt;
    }
    ChangeHub::Batch batch(parts_.changes);
    // The key is made from the finished entry, not the raw fields, so a client left blank shares
    // its rate with the client name filled in for it.
    const std::string key = AppDatabase::rateKey(entry->client, entry->project);
    UndoStep step(UndoAction::addEntry, "Add Entry");
    step.inserted.push_back({0, *entry});
    // Holds the rate before and after. The first may be nothing, when this client and project had
    // no remembered rate.
    step.rates.push_back({key, document.rememberedRate(key), entry->hourlyRate});
    // The delta must name the very place the entry is put, position 0, because the log's caches
    // move their rows by it without comparing entries.
    document.change(
        [&](AppDatabase& db) {
            db.entries.insert(db.entries.begin(), *entry);
            db.rememberedRates[key] = entry->hourlyRate;
        },
        Change::rates, Document::EntriesChange::possible, EntryDeltas{EntryDelta::inserted(0)});
    // Comes before the banner is asked for: Document::afterSave() runs at once when nothing waits,
    // and the message is meant to follow the write that holds this change.
    document.save();
    parts_.history.record(std::move(step));
    parts_.banner.showAfterSave(
        document, "Added " + Formatting::hoursString(entry->hours()) + " hrs for " + entry->client + ".",
        false);
    return entry->id;
}

bool EntryLog::updateEntry(const Uuid& id, const EntryForm& fields) {
    Document& document = parts_.document;
    std::optional<std::size_t> index = firstPositionOf(id);
    if (!index) {
        return false;
    }
    // A copy, not a reference: the change overwrites this place, and the undo step needs the entry
    // as it was.
    const TimeEntry old = document.db().entries[*index];
    std::optional<TimeEntry> entry =
        entryFromFields(fields, document.db().profile.defaultHourlyRate, parts_.platform.now(), old.id,
                        old.invoiced, old.invoiceNumber, old.source, old.createdAt);
    if (!entry) {
        return false;
    }
    ChangeHub::Batch batch(parts_.changes);
    const std::string key = AppDatabase::rateKey(entry->client, entry->project);
    UndoStep step(UndoAction::editEntry, "Edit Entry");
    step.replaced.push_back({*index, old, *entry});
    // Only the rate under the new client and project is set. When the edit moves the entry to
    // another project, the rate remembered for the former one stays.
    step.rates.push_back({key, document.rememberedRate(key), entry->hourlyRate});
    document.change(
        [&](AppDatabase& db) {
            db.entries[*index] = *entry;
            db.rememberedRates[key] = entry->hourlyRate;
        },
        Change::rates, Document::EntriesChange::possible, EntryDeltas{EntryDelta::updated(*index, true)});
    document.save();
    parts_.history.record(std::move(step));
    parts_.banner.showAfterSave(document, "Updated entry for " + entry->client + " / " + entry->project + ".",
                                false);
    return true;
}

// Copies the entry as a new, open one dated today. No rate is remembered, as the copy brings no
// new one, so the change reports no kinds beyond those of the entries.
std::optional<Uuid> EntryLog::duplicateEntry(const Uuid& id) {
    Document& document = parts_.document;
    std::optional<std::size_t> index = firstPositionOf(id);
    if (!index) {
        return std::nullopt;
    }
    ChangeHub::Batch batch(parts_.changes);
    const Instant now = parts_.platform.now();
    // Taken before the insertion, which moves every stored entry one place back and would make the
    // index name another one.
    TimeEntry copy = document.db().entries[*index];
    copy.id = Uuid::random();
    copy.date = Formatting::isoDate(now);
    copy.source = "manual";
    copy.invoiced = false;
    copy.invoiceNumber.reset();
    copy.createdAt = wholeSeconds(now);
    UndoStep step(UndoAction::duplicateEntry, "Duplicate Entry");
    step.inserted.push_back({0, copy});
    document.change([&](AppDatabase& db) { db.entries.insert(db.entries.begin(), copy); }, {},
                    Document::EntriesChange::possible, EntryDeltas{EntryDelta::inserted(0)});
    document.save();
    parts_.history.record(std::move(step));
    parts_.banner.showAfterSave(document, "Duplicated entry for " + copy.client + " / " + copy.project + ".",
                                false);
    return copy.id;
}

} // namespace tallyloom
