/*
 * Moves time entries between CSV files and the document. An import parses the chosen file against
 * the entries already stored, builds the undo step from the result, then changes and saves the
 * document in one go. Its report waits for that save, since the new entries are only in memory
 * until then. An export reads the document and writes one file, so its report is shown at once.
 */
#include "state/entry_log.h"

#include "state/state_parts.h"

#include "harvest/harvest_csv.h"
#include "records/formatting.h"

#include <unordered_set>

namespace tallyloom {

void EntryLog::importHarvestCSV() {
    Platform& platform = parts_.platform;
    Document& document = parts_.document;
    Banner& banner = parts_.banner;
    const AppDatabase& db = document.db();
    ChangeHub::Batch batch(parts_.changes);
    std::optional<std::filesystem::path> file = platform.chooseFileToOpen(
        FilePanelRequest{"Import Harvest Detailed Time Report CSV", {"csv", "txt"}, ""});
    if (!file) {
        // Cancelling the panel leaves the document and the banner as they were.
        return;
    }
    TextFileRead read = platform.readTextFile(*file);
    if (!read.text) {
        banner.show("Could not read CSV file: " + read.error, true);
        return;
    }
    std::unordered_set<std::string> signatures;
    signatures.reserve(db.entries.size());
    for (const TimeEntry& entry : db.entries) {
        signatures.insert(entry.dedupeSignature());
    }
    CSVImportResult result = HarvestCSV::importString(*read.text, db.profile.defaultHourlyRate,
                                                      db.profile.defaultCurrency, signatures, platform.now());
    UndoStep step(UndoAction::importCSV, "Import");
    std::optional<SaveError> snapshotError;
    // With nothing to import, the document, its history and the backups stay untouched, and only
    // the report at the end is made. Otherwise the snapshot has to come before change(), because
    // it writes the document as it stands at that moment.
    if (!result.imported.empty()) {
        // The document as it was, kept in backups/; a failure does not stop the import.
        snapshotError = document.writeSnapshot(SnapshotKind::beforeImport);
        step.inserted.reserve(result.imported.size());
        for (std::size_t i = 0; i < result.imported.size(); ++i) {
            // The rows go in at the front, so row i of the import ends up at position i of the
            // log.
            step.inserted.push_back({i, result.imported[i]});
        }
        for (const TimeEntry& entry : result.imported) {
            // A row without a rate leaves the remembered one alone.
            if (entry.hourlyRate > 0) {
                const std::string key = AppDatabase::rateKey(entry.client, entry.project);
                // Each rate as it was before the import; later rows of the same key write over it.
                std::optional<double> before = document.rememberedRate(key);
                // No break, so the latest earlier row wins. With 80 remembered and two rows of one
                // key at 90 and 100, the step holds 80 to 90 and 90 to 100, which taken back from
                // the end leads to 80 again.
                for (const UndoStep::RateChange& earlier : step.rates) {
                    if (earlier.key == key) {
                        before = earlier.after;
                    }
                }
                step.rates.push_back({key, before, entry.hourlyRate});
            }
        }
        document.change(
            [&](AppDatabase& changed) {
                changed.entries.insert(changed.entries.begin(), result.imported.begin(),
                                       result.imported.end());
                // Applied in row order, so the last row of a key sets its rate. Each after was
                // filled from a row above and can be dereferenced.
                for (const UndoStep::RateChange& rate : step.rates) {
                    changed.rememberedRates[rate.key] = *rate.after;
                }
            },
            Change::rates, Document::EntriesChange::possible,
            EntryDeltas{EntryDelta::inserted(0, result.imported.size())});
        document.save();
        parts_.history.record(std::move(step));
    }
    std::string message = result.summaryText();
    if (!result.warnings.empty()) {
        message += " (" + result.warnings.front() + ")";
    }
    // Warnings beside imported rows do not make the report an error; warnings with no rows do.
    bool isError = result.imported.empty() && !result.warnings.empty();
    if (snapshotError) {
        message += ". The backup of the document before the import could not be written: " +
                   snapshotError->reason() + ".";
        isError = true;
    }
    // The failed save is the news that matters: the import then exists only in memory.
    std::string unsaved = result.imported.empty()
                              ? std::string()
                              : result.summaryText() + ", kept in memory but not yet saved.";
    banner.showAfterSave(document, std::move(message), isError,
                         result.imported.empty() ? BannerAction::none : BannerAction::undo,
                         std::move(unsaved), std::move(result.warnings));
}

void EntryLog::exportCSVBackup() {
    Platform& platform = parts_.platform;
    const AppDatabase& db = parts_.document.db();
    ChangeHub::Batch batch(parts_.changes);
    std::string proposed = "tallyloom-backup-" + Formatting::isoDate(platform.now()) + ".csv";
    std::optional<std::filesystem::path> location = platform.chooseFileToSave(
        FilePanelRequest{"Export All Time Entries as Harvest-Compatible CSV", {"csv"}, std::move(proposed)});
    if (!location) {
        return;
    }
    // Taken from memory, so changes that are not yet on disk are exported too.
    std::string csv = HarvestCSV::exportString(db.entries.toVector());
    if (std::optional<std::string> error = platform.writeFileAtomically(*location, csv)) {
        parts_.banner.show("CSV export failed: " + *error, true);
        return;
    }
    parts_.banner.show("Exported " + std::to_string(db.entries.size()) + " entries to " +
                           location->filename().string() + ".",
                       false);
}

} // namespace tallyloom
