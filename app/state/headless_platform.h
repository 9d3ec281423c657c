#pragma once

#include "state/platform.h"

namespace tallyloom {

// The platform of tools that run the state without a desktop (the command line acting on the
// data folder while the app is closed, test drivers): the system clock, no ticker, no panels
// (every panel is cancelled), files through the operating system.
class HeadlessPlatform : public Platform {
public:
    Instant now() override;
    std::unique_ptr<Cancellable> everySecond(std::function<void(Instant)> tick) override;
    std::optional<std::filesystem::path> chooseFileToOpen(const FilePanelRequest& request) override;
    std::optional<std::filesystem::path> chooseFileToSave(const FilePanelRequest& request) override;
    TextFileRead readTextFile(const std::filesystem::path& path) override;
    std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                                   std::string_view bytes) override;
    // Nothing to show things in.
    void openWithDefaultApplication(const std::filesystem::path& path) override;
    void revealInFileManager(const std::filesystem::path& path) override;
};

} // namespace tallyloom
