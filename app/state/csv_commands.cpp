#include "state/tallyloom_app_state.h"

#include "harvest/harvest_csv.h"
#include "records/formatting.h"

#include <unordered_set>

namespace tallyloom {

void TallyloomAppState::importHarvestCSV() {
    std::optional<std::filesystem::path> file = platform_.chooseFileToOpen(
        FilePanelRequest{"Import Harvest Detailed Time Report CSV", {"csv", "txt"}, ""});
    if (!file) {
        return;
    }
    TextFileRead read = platform_.readTextFile(*file);
    if (!read.text) {
        showBanner("Could not read CSV file: " + read.error, true);
        return;
    }
    std::unordered_set<std::string> signatures;
    signatures.reserve(db_.entries.size());
    for (const TimeEntry& entry : db_.entries) {
        signatures.insert(entry.dedupeSignature());
    }
    CSVImportResult result = HarvestCSV::importString(
        *read.text, db_.profile.defaultHourlyRate, db_.profile.defaultCurrency, signatures, platform_.now());
    UndoStep step(UndoAction::importCSV, "Import");
    std::optional<SaveError> snapshotError;
    if (!result.imported.empty()) {
        // The document as it was, kept in backups/; a failure does not stop the import.
        snapshotError = store_.writeSnapshotBefore(db_, SnapshotKind::beforeImport);
        step.inserted.reserve(result.imported.size());
        for (std::size_t i = 0; i < result.imported.size(); ++i) {
            step.inserted.push_back({i, result.imported[i]});
        }
        mutateDatabase([&](AppDatabase& db) {
            db.entries.insert(db.entries.begin(), result.imported.begin(), result.imported.end());
        });
        for (const TimeEntry& entry : result.imported) {
            if (entry.hourlyRate > 0) {
                const std::string key = AppDatabase::rateKey(entry.client, entry.project);
                step.rates.push_back({key, rememberedRate(key), entry.hourlyRate});
                mutateDatabase(
                    [&](AppDatabase& db) {
                        db.rememberedRates[AppDatabase::rateKey(entry.client, entry.project)] =
                            entry.hourlyRate;
                    },
                    EntriesChange::none);
            }
        }
        saveDatabase();
        recordUndo(std::move(step));
    }
    std::string message = result.summaryText();
    if (!result.warnings.empty()) {
        message += " (" + result.warnings.front() + ")";
    }
    bool isError = result.imported.empty() && !result.warnings.empty();
    if (snapshotError) {
        message += ". The backup of the document before the import could not be written: " +
                   snapshotError->reason() + ".";
        isError = true;
    }
    const std::optional<std::string> before = statusBanner_;
    showBanner(std::move(message), isError,
               result.imported.empty() ? BannerAction::none : BannerAction::undo);
    // Unless a failed save's message held this one back, the banner is this import's.
    if (statusBanner_ != before || !saveFailureBanner_) {
        bannerWarnings_ = std::move(result.warnings);
    }
}

void TallyloomAppState::exportCSVBackup() {
    std::string proposed = "tallyloom-backup-" + Formatting::isoDate(platform_.now()) + ".csv";
    std::optional<std::filesystem::path> location = platform_.chooseFileToSave(
        FilePanelRequest{"Export All Time Entries as Harvest-Compatible CSV", {"csv"}, std::move(proposed)});
    if (!location) {
        return;
    }
    std::string csv = HarvestCSV::exportString(db_.entries);
    if (std::optional<std::string> error = platform_.writeFileAtomically(*location, csv)) {
        showBanner("CSV export failed: " + *error, true);
        return;
    }
    showBanner("Exported " + std::to_string(db_.entries.size()) + " entries to " +
                   location->filename().string() + ".",
               false);
}

} // namespace tallyloom
