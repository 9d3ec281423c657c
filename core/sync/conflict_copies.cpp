/*
 * Recognises the files a sync engine leaves beside the database and folds one document into
 * another. A merge starts from the local document and adds ids and keys it does not hold yet;
 * where both sides hold the same id, the local version stays even if the other differs. The
 * counters and the flag it sets along the way are what changed() reads.
 */
#include "sync/conflict_copies.h"

#include <sys/stat.h>

#include <algorithm>
#include <regex>
#include <unordered_set>

namespace tallyloom::sync::ConflictCopies {

bool isConflictCopyName(std::string_view name) {
    static const std::regex kPatterns(
        // Syncthing: date, time and the first 7 characters of the device id.
        R"(database\.sync-conflict-\d{8}-\d{6}-[A-Z0-9]{7}\.json)"
        // Nextcloud.
        R"(|database \(conflicted copy \d{4}-\d{2}-\d{2} \d{6}\)\.json)"
        // Dropbox: the computer's or person's name, the day, and a number when there are more.
        R"(|database \([^/]+'s conflicted copy \d{4}-\d{2}-\d{2}( \(\d+\))?\)\.json)",
        std::regex::ECMAScript | std::regex::optimize);
    // The length is tested first, so a very long name never reaches the regex, whose matching can
    // recurse deeply on long input.
    return name.size() < 512 && std::regex_match(name.begin(), name.end(), kPatterns);
}

std::vector<std::filesystem::path> find(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        // lstat does not follow links, so a symbolic link with a matching name is left out.
        struct stat info {};
        if (isConflictCopyName(item.path().filename().string()) && ::lstat(item.path().c_str(), &info) == 0 &&
            S_ISREG(info.st_mode)) {
            out.push_back(item.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

Merged mergeByEntryId(const AppDatabase& local, const AppDatabase& other) {
    Merged merged{local};
    std::unordered_set<Uuid> known;
    known.reserve(local.entries.size());
    for (const auto& entry : local.entries) {
        known.insert(entry.id);
    }
    // The other side's entries keep their order, after ours.
    for (const auto& entry : other.entries) {
        // The insert is also the test, so an id that occurs twice in `other` is added once.
        if (known.insert(entry.id).second) {
            merged.document.entries.push_back(entry);
            ++merged.addedEntries;
        }
    }
    std::unordered_set<Uuid> invoices;
    for (const auto& invoice : local.exportedInvoices) {
        invoices.insert(invoice.id);
    }
    for (const auto& invoice : other.exportedInvoices) {
        if (invoices.insert(invoice.id).second) {
            merged.document.exportedInvoices.push_back(invoice);
            ++merged.addedInvoices;
        }
    }
    // Newest export first; records with equal times stay with ours before theirs.
    std::stable_sort(merged.document.exportedInvoices.begin(), merged.document.exportedInvoices.end(),
                     [](const ExportedInvoiceRecord& a, const ExportedInvoiceRecord& b) {
                         return a.exportedAt > b.exportedAt;
                     });
    for (const auto& [key, rate] : other.rememberedRates) {
        if (merged.document.rememberedRates.emplace(key, rate).second) {
            ++merged.ratesAdded;
        }
    }
    // With 12 here and 15 there, the result is 15 and the flag is set; with 15 here and 12 there,
    // nothing happens.
    if (other.profile.nextInvoiceNumber > merged.document.profile.nextInvoiceNumber) {
        merged.document.profile.nextInvoiceNumber = other.profile.nextInvoiceNumber;
        merged.numberRaised = true;
    }
    return merged;
}

} // namespace tallyloom::sync::ConflictCopies
