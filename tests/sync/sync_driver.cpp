// One computer for the end-to-end test: a data folder, its store, and either a sync folder
// (the supported way) or nothing but the safety nets (the data folder itself is shared).
// Reads commands from stdin, one a line, fields separated by tabs, and answers one line each:
//   add CLIENT NOTES   ok ID        edit ID NOTES   ok | missing     delete ID   ok | missing
//   scan               ok N (1 when something arrived)               entries     ok JSON
//   quit
#include "database/local_database_store.h"
#include "sync/data_folder_guard.h"
#include "sync/sync_engine.h"

#include <algorithm>
#include <chrono>
#include <fstream>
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
        : store_(data / "database.json")
        , guard_(store_) {
        doc_ = store_.load();
        guard_.remember();
        if (syncFolder) {
            engine_.emplace(*syncFolder, sync::ComputerIdentity{Uuid::random(), name});
            auto outcome = engine_->start(doc_, sync::millisSinceEpoch());
            if (outcome.error) {
                std::cerr << "sync: " << *outcome.error << '\n';
                std::exit(2);
            }
            if (outcome.document) {
                doc_ = std::move(*outcome.document);
            }
        }
        save();
    }

    std::string run(const std::vector<std::string>& f) {
        const std::string& verb = f.empty() ? std::string() : f[0];
        if (verb == "add" && f.size() >= 3) {
            TimeEntry entry(Uuid::random(), "2026-12-20", f[1], "Website", "", "", f[2], 3600, 100, "USD",
                            true, false, std::nullopt, "manual",
                            wholeSeconds(std::chrono::system_clock::now()));
            change([&](AppDatabase& db) { db.entries.insert(db.entries.begin(), entry); });
            return "ok " + entry.id.toString();
        }
        if ((verb == "edit" && f.size() >= 3) || (verb == "delete" && f.size() >= 2)) {
            const auto id = Uuid::parse(f[1]);
            const auto it = std::find_if(doc_.entries.begin(), doc_.entries.end(),
                                         [&](const TimeEntry& e) { return id && e.id == *id; });
            if (it == doc_.entries.end()) {
                return "missing";
            }
            const auto at = it - doc_.entries.begin();
            change([&](AppDatabase& db) {
                if (verb == "edit") {
                    db.entries[static_cast<std::size_t>(at)].notes = f[2];
                } else {
                    db.entries.erase(db.entries.begin() + at);
                }
            });
            return "ok";
        }
        if (verb == "scan") {
            return "ok " + std::to_string(scan() ? 1 : 0);
        }
        if (verb == "entries") {
            std::vector<std::pair<std::string, std::string>> list;
            for (const auto& e : doc_.entries) {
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
    template <class Edit> void change(Edit&& edit) {
        const AppDatabase before = doc_;
        edit(doc_);
        if (engine_) {
            if (auto problem = engine_->recordLocalChange(before, doc_, sync::millisSinceEpoch())) {
                std::cerr << "sync: " << *problem << '\n';
            }
        }
        save();
    }

    bool scan() {
        bool changed = false;
        if (engine_) {
            auto outcome = engine_->scan(doc_);
            if (outcome.document) {
                doc_ = std::move(*outcome.document);
                changed = true;
            }
        } else {
            if (auto replaced = guard_.readReplacedFile(doc_)) {
                changed = true;
                if (replaced->lacksSomeOfOurs) {
                    doc_ = std::move(replaced->merged.document);
                    saveNow();
                } else {
                    // The other computer's file holds all of ours: take it as it is, so the
                    // two stop sending each other their versions.
                    doc_ = std::move(replaced->theirs);
                    guard_.remember();
                }
            }
            auto copies = guard_.mergeConflictCopies(doc_);
            if (copies.document) {
                doc_ = std::move(*copies.document);
                changed = true;
                save();
            }
        }
        if (changed && engine_) {
            save();
        }
        return changed;
    }

    void save() {
        if (!engine_) {
            if (auto replaced = guard_.readReplacedFile(doc_)) {
                doc_ = std::move(replaced->merged.document);
            }
        }
        saveNow();
    }

    void saveNow() {
        if (!store_.save(doc_)) {
            std::cerr << "save failed\n";
        }
        guard_.remember();
    }

    LocalDatabaseStore store_;
    sync::DataFolderGuard guard_;
    AppDatabase doc_;
    std::optional<sync::SyncEngine> engine_;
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
