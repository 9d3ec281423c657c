// One computer for the end-to-end test, run by the app's own state: a data folder, and either a
// sync folder (the supported way) or nothing but the data folder's safety nets (the data folder
// itself is shared). Reads commands from stdin, one a line, fields separated by tabs, and answers
// one line each:
//   add CLIENT NOTES   ok ID        edit ID NOTES   ok | missing     delete ID   ok | missing
//   scan               ok N (1 when something arrived)               entries     ok JSON
//   quit
#include "database/local_database_store.h"
#include "state/headless_platform.h"
#include "state/tallyloom_app_state.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace tallyloom;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) {
        out.push_back(field);
    }
    return out;
}

std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + '"';
}

class Driver {
public:
    Driver(const fs::path& data, std::optional<fs::path> syncFolder, const std::string& name)
        : state_(LocalDatabaseStore(data / "database.json"), platform_) {
        state_.sync().resume();
        if (syncFolder) {
            if (auto problem = state_.sync().enable(*syncFolder, name)) {
                std::cerr << "sync: " << *problem << '\n';
                std::exit(2);
            }
        }
    }
    ~Driver() { state_.finishSaving(); }

    std::string run(const std::vector<std::string>& f) {
        const std::string& verb = f.empty() ? std::string() : f[0];
        if (verb == "add" && f.size() >= 3) {
            EntryForm form;
            form.client = f[1];
            form.project = "Website";
            form.notes = f[2];
            form.hoursText = "1";
            const std::optional<Uuid> id = state_.addEntry(form);
            return id ? "ok " + id->toString() : "error " + state_.statusBanner().value_or("not added");
        }
        if ((verb == "edit" && f.size() >= 3) || (verb == "delete" && f.size() >= 2)) {
            const auto id = Uuid::parse(f[1]);
            const auto& entries = state_.db().entries;
            const auto it = std::find_if(entries.begin(), entries.end(),
                                         [&](const TimeEntry& e) { return id && e.id == *id; });
            if (it == entries.end()) {
                return "missing";
            }
            if (verb == "delete") {
                state_.deleteEntry(*id);
                return "ok";
            }
            EntryForm form = EntryForm::fromEntry(*it);
            form.notes = f[2];
            return state_.updateEntry(*id, form) ? "ok"
                                                 : "error " + state_.statusBanner().value_or("not saved");
        }
        if (verb == "scan") {
            const std::uint64_t before = state_.databaseGeneration();
            // What the desktop's folder watcher does on a change or its rescan.
            state_.sync().checkDataFolder();
            state_.sync().scan();
            return "ok " + std::to_string(state_.databaseGeneration() != before ? 1 : 0);
        }
        if (verb == "entries") {
            std::vector<std::pair<std::string, std::string>> list;
            for (const auto& e : state_.db().entries) {
                list.emplace_back(e.id.toString(), e.notes);
            }
            std::sort(list.begin(), list.end());
            std::string out = "ok [";
            for (std::size_t i = 0; i < list.size(); ++i) {
                out += (i > 0 ? "," : "") + std::string("[") + jsonText(list[i].first) + "," +
                       jsonText(list[i].second) + "]";
            }
            return out + "]";
        }
        return "error unknown command";
    }

private:
    HeadlessPlatform platform_;
    TallyloomAppState state_;
};

} // namespace

int main(int argc, char* argv[]) {
    std::optional<fs::path> data, syncFolder;
    std::string name = "Computer";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--data") {
            data = argv[i + 1];
        } else if (option == "--sync") {
            syncFolder = argv[i + 1];
        } else if (option == "--name") {
            name = argv[i + 1];
        }
    }
    if (!data) {
        std::cerr << "usage: tallyloom_sync_driver --data DIR [--sync DIR] [--name NAME]\n";
        return 2;
    }
    Driver driver(*data, syncFolder, name);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "quit") {
            break;
        }
        std::cout << driver.run(fields(line)) << std::endl;
    }
    return 0;
}
