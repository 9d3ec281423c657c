/*
 * Builds the first-start document and the normalised client-and-project key, so " Acme " and
 * "acme" share one remembered rate.
 */
#include "database/app_database.h"

#include "records/text.h"

namespace tallyloom {

AppDatabase AppDatabase::fresh() {
    return AppDatabase(1, InvoiceProfile::standard(), {}, std::nullopt, {}, {});
}

std::string AppDatabase::rateKey(std::string_view client, std::string_view project) {
    return text::lowercased(text::trimSpaces(client)) + "||" + text::lowercased(text::trimSpaces(project));
}

} // namespace tallyloom
