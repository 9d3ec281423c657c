#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QMenu;

namespace tallyloom {

class DBusMenuObject;

// Exports a QMenu over com.canonical.dbusmenu, the menu protocol of StatusNotifier hosts: each
// action is an item (id = its position + 1, 0 is the root), its text, enabled and visible
// states are the item's properties, and a click arrives as the "clicked" event.
class DBusMenuExporter : public QObject {
    Q_OBJECT
public:
    static constexpr char kPath[] = "/MenuBar";

    explicit DBusMenuExporter(QMenu* menu, QObject* parent = nullptr);
    ~DBusMenuExporter() override;

    // Registers the menu object on the session bus; false when that is not possible.
    bool publish();
    // The menu's revision: grows with every change the hosts are told about.
    unsigned revision() const;

    // A Qt text with mnemonics ("&Open", "A && B") in dbusmenu's form ("_Open", "A & B").
    static QString labelOf(QString text);

private:
    DBusMenuObject* object_;
    bool published_ = false;
};

} // namespace tallyloom
