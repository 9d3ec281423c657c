#pragma once

#include "database/entry_list.h"
#include "database/preferences.h"
#include "records/active_timer.h"
#include "records/client_record.h"
#include "records/exported_invoice_record.h"
#include "records/invoice_profile.h"
#include "records/time_entry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

// The whole persisted document.
struct AppDatabase {
    std::int64_t schemaVersion = 1;
    InvoiceProfile profile;
    EntryList entries; // stored order; views sort for themselves
    std::optional<ActiveTimer> activeTimer;
    std::map<std::string, double> rememberedRates; // keyed by rateKey
    std::vector<ExportedInvoiceRecord> exportedInvoices;
    // Written as "preferences"; a document without the member gets the defaults.
    Preferences preferences;
    // Written as "clients" when not empty; a document without the member has none.
    ClientDirectory clients;

    AppDatabase() = default;
    AppDatabase(std::int64_t schemaVersion, InvoiceProfile profile, EntryList entries,
                std::optional<ActiveTimer> activeTimer, std::map<std::string, double> rememberedRates,
                std::vector<ExportedInvoiceRecord> exportedInvoices, Preferences preferences = {})
        : schemaVersion(schemaVersion)
        , profile(std::move(profile))
        , entries(std::move(entries))
        , activeTimer(std::move(activeTimer))
        , rememberedRates(std::move(rememberedRates))
        , exportedInvoices(std::move(exportedInvoices))
        , preferences(preferences) {}

    // The document of a first start: schema 1, the standard profile, default preferences,
    // nothing else.
    static AppDatabase fresh();

    // Client and project trimmed of spaces and lower-cased, joined by "||".
    static std::string rateKey(std::string_view client, std::string_view project);

    bool operator==(const AppDatabase&) const = default;
};

} // namespace tallyloom
