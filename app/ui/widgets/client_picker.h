#pragma once

#include <QComboBox>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallyloom {

class TallyloomAppState;

// "All Clients" and then every known client, as the Time Log and the Reports tab offer them.
// The list is rebuilt only when the entries changed, so a keystroke elsewhere costs nothing.
class ClientPicker : public QComboBox {
    Q_OBJECT

public:
    explicit ClientPicker(const TallyloomAppState& state, QWidget* parent = nullptr);

    // Brings the list up to date and shows `client`; a client no longer listed shows no choice,
    // as a filter naming it still applies. Emits no signal.
    void showClient(const std::string& client);

private:
    const TallyloomAppState& state_;
    std::vector<std::string> clients_;
    std::optional<std::uint64_t> generation_;
};

} // namespace tallyloom
