/*
 * A combo box that follows the state's known clients by generation: a call to showClient() fetches
 * the names only when the generation moved, rebuilds the items only when the names differ, and
 * then selects by item data.
 */
#include "ui/widgets/client_picker.h"

#include "state/tallyloom_app_state.h"
#include "ui/desktop/state_texts.h"
#include "ui/widgets/qt_text.h"

namespace tallyloom {

ClientPicker::ClientPicker(const TallyloomAppState& state, QWidget* parent)
    : QComboBox(parent)
    , state_(state) {
    setAccessibleName(tr("Client"));
    setFixedWidth(165);
}

void ClientPicker::showClient(const std::string& client) {
    QSignalBlocker quiet(this);
    if (generation_ != state_.entriesGeneration()) {
        std::vector<std::string> clients = state_.knownClients();
        // The unset generation forces the first fill: with no clients known, the fetched list
        // equals the empty clients_ and the first item would never be added.
        if (!generation_ || clients != clients_) {
            clients_ = std::move(clients);
            clear();
            addItem(stateText(TallyloomAppState::kAllClients), qs(TallyloomAppState::kAllClients));
            for (const std::string& name : clients_) {
                addItem(qs(name), qs(name));
            }
        }
        generation_ = state_.entriesGeneration();
    }
    const int index = findData(qs(client), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (currentIndex() != index) {
        setCurrentIndex(index);
    }
}

} // namespace tallyloom
