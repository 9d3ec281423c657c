#include "ui/desktop/state_texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <optional>
#include <vector>

namespace tallyloom {
namespace {

// What a placeholder holds, one letter per %1, %2, … in order: 'v' a value shown as it is (a
// name, a file, a time), 't' a text of the state again (translated in turn), 'h' a number of
// hours written with a decimal point (shown in the locale's form). %n is always the count.
struct Pattern {
    const char* source;
    const char* args = "";
    // The English singular where the state writes one ("1 entry" beside "%n entries").
    const char* one = nullptr;
    // Only a part of a joined sentence (see kJoins), never a whole text: its last value would
    // otherwise swallow the parts after it.
    bool part = false;
};

// Ordered from the specific to the general: the first pattern that matches the whole text wins.
const Pattern kPatterns[] = {
    // Banners of the timer, the time log and the history.
    {QT_TRANSLATE_NOOP("StateText", "Saved %1 hrs to %2 / %3."), "hvv"},
    {QT_TRANSLATE_NOOP("StateText", "Discarded running timer.")},
    {QT_TRANSLATE_NOOP("StateText", "Added %1 hrs for %2."), "hv"},
    {QT_TRANSLATE_NOOP("StateText", "Updated entry for %1 / %2."), "vv"},
    {QT_TRANSLATE_NOOP("StateText", "Duplicated entry for %1 / %2."), "vv"},
    {QT_TRANSLATE_NOOP("StateText", "Deleted entry for %1 / %2."), "vv"},
    {QT_TRANSLATE_NOOP("StateText", "Discarded %1 of away time."), "t"},
    //: %1 is the name of the change, as the Edit menu shows it; %2 says why.
    {QT_TRANSLATE_NOOP("StateText", "Could not undo %1: %2"), "tt"},
    //: %1 is the name of the change, as the Edit menu shows it; %2 says why.
    {QT_TRANSLATE_NOOP("StateText", "Could not redo %1: %2"), "tt"},
    {QT_TRANSLATE_N_NOOP(
         "StateText", "Restored the backup of %1: %n entries. The copy of the data before the restore could "
                      "not be kept: %2."),
     "vt"},
    {QT_TRANSLATE_N_NOOP("StateText", "Restored the backup of %1: %n entries."), "v"},
    {QT_TRANSLATE_NOOP("StateText", "Restored the backup of %1 in memory, but it is not yet saved. %2"),
     "vt"},
    {QT_TRANSLATE_NOOP("StateText",
                       "Could not save your changes: %1. They are kept and saved again with your "
                       "next change."),
     "t"},
    {QT_TRANSLATE_NOOP("StateText", "Could not save your changes: %1."), "t"},
    {QT_TRANSLATE_NOOP("StateText",
                       "Your changes are saved, but today's backup snapshot could not be written: %1."),
     "t"},

    // CSV import and backup.
    {QT_TRANSLATE_NOOP("StateText", "Could not read CSV file: %1"), "t"},
    {QT_TRANSLATE_NOOP("StateText", "%1, kept in memory but not yet saved. %2"), "tt"},
    {QT_TRANSLATE_NOOP("StateText",
                       "%1. The backup of the document before the import could not be written: %2."),
     "tt"},
    {QT_TRANSLATE_N_NOOP("StateText", "Imported %n entries"), "", "Imported %n entry"},
    //: Part of the import's summary, after "Imported 3 entries ·".
    {QT_TRANSLATE_N_NOOP("StateText", "skipped %n duplicates"), "", "skipped %n duplicate", true},
    //: Part of the import's summary, after "Imported 3 entries ·".
    {QT_TRANSLATE_N_NOOP("StateText", "%n warnings"), "", "%n warning", true},
    {QT_TRANSLATE_NOOP("StateText", "CSV export failed: %1"), "t"},
    {QT_TRANSLATE_N_NOOP("StateText", "Exported %n entries to %1."), "v"},

    // Invoices.
    {QT_TRANSLATE_NOOP("StateText", "No entries in current view to invoice.")},
    {QT_TRANSLATE_NOOP("StateText", "Select at least one time entry before exporting an invoice.")},
    {QT_TRANSLATE_NOOP("StateText", "Cannot export the e-invoice (XRechnung). %1"), "v"},
    {QT_TRANSLATE_NOOP("StateText", "Could not save XML: %1"), "t"},
    {QT_TRANSLATE_NOOP("StateText",
                       "Cannot export this invoice: its total is too large to compute. Check the "
                       "rates and hours of the selected entries.")},
    //: %2 is a currency code such as EUR.
    {QT_TRANSLATE_N_NOOP(
         "StateText", "Cannot export this invoice: %n selected entries are not in %1. An invoice holds one "
                      "currency."),
     "v", "Cannot export this invoice: %n selected entry is not in %1. An invoice holds one currency."},
    {QT_TRANSLATE_NOOP("StateText", "Failed to render PDF invoice.")},
    {QT_TRANSLATE_NOOP("StateText", "Could not add the e-invoice data to the PDF: %1"), "v"},
    {QT_TRANSLATE_NOOP("StateText", "Cannot attach the e-invoice data (Factur-X). %1"), "v"},
    {QT_TRANSLATE_NOOP("StateText", "Could not save PDF: %1"), "t"},
    {QT_TRANSLATE_NOOP("StateText",
                       "Could not keep a copy of the invoice in %1: %2. The PDF was saved as %3, "
                       "but the invoice was not recorded."),
     "vtv"},
    //: %1 is a file name.
    {QT_TRANSLATE_NOOP("StateText", "Saved %1."), "v"},

    // Invoices after they are sent: payments, the archived copies, the overdue line.
    //: %1 is an invoice number, %2 the day it was paid.
    {QT_TRANSLATE_NOOP("StateText", "Marked %1 as paid on %2."), "vv"},
    {QT_TRANSLATE_NOOP("StateText", "Marked %1 as unpaid."), "v"},
    {QT_TRANSLATE_N_NOOP("StateText", "Voided %1. %n entries are open again."), "v",
     "Voided %1. %n entry is open again."},
    {QT_TRANSLATE_NOOP("StateText", "Voided %1."), "v"},
    {QT_TRANSLATE_NOOP("StateText", "Could not change %1: %2"), "vt"},
    {QT_TRANSLATE_NOOP("StateText", "it is void.")},
    {QT_TRANSLATE_NOOP("StateText", "it is paid.")},
    {QT_TRANSLATE_NOOP("StateText", "it is not paid.")},
    {QT_TRANSLATE_NOOP("StateText", "Could not mark the invoice as paid: %1"), "t"},
    {QT_TRANSLATE_NOOP("StateText", "Enter the payment date as YYYY-MM-DD.")},
    {QT_TRANSLATE_NOOP("StateText", "The payment date is after today.")},
    {QT_TRANSLATE_NOOP("StateText", "the invoice it changed is gone.")},
    {QT_TRANSLATE_NOOP("StateText", "The archived copy of %1 is there; it was not replaced."), "v"},
    {QT_TRANSLATE_NOOP("StateText", "Cannot regenerate %1: no time entry carries its number any more."), "v"},
    {QT_TRANSLATE_NOOP("StateText", "Could not keep a copy of the invoice in %1: %2."), "vt"},
    //: %1 is an invoice number, %2 its file, %3 and %4 amounts of money.
    {QT_TRANSLATE_NOOP("StateText", "Regenerated %1 as %2. Its entries changed since it was sent: it totals "
                                    "%3 instead of %4."),
     "vvvv"},
    {QT_TRANSLATE_NOOP("StateText", "Regenerated %1 as %2."), "vv"},
    {QT_TRANSLATE_N_NOOP("StateText", "New draft like %1: %n open entries selected."), "v",
     "New draft like %1: %n open entry selected."},
    //: %2 is a client, %3 a currency code such as EUR.
    {QT_TRANSLATE_NOOP("StateText", "New draft like %1: no open entries of %2 in %3 yet."), "vvv"},
    //: %1 is one amount per currency, such as "€1,840.00, $200.00".
    {QT_TRANSLATE_N_NOOP("StateText", "%n invoices are overdue: %1"), "v", "%n invoice is overdue: %1"},

    // Why an undo or redo could not be done.
    {QT_TRANSLATE_NOOP("StateText", "an entry it would bring back exists again.")},
    {QT_TRANSLATE_NOOP("StateText", "an entry it changed is gone.")},

    // Reports.
    {QT_TRANSLATE_NOOP("StateText", "Enter both dates as YYYY-MM-DD.")},
    {QT_TRANSLATE_NOOP("StateText", "The start date is after the end date.")},
    {QT_TRANSLATE_NOOP("StateText", "Report export failed: %1"), "t"},
    {QT_TRANSLATE_NOOP("StateText", "the range has no days.")},
    {QT_TRANSLATE_NOOP("StateText", "Exported the report to %1."), "v"},
    {QT_TRANSLATE_NOOP("StateText", "This Week")},
    {QT_TRANSLATE_NOOP("StateText", "Last Week")},
    {QT_TRANSLATE_NOOP("StateText", "This Month")},
    {QT_TRANSLATE_NOOP("StateText", "Last Month")},
    {QT_TRANSLATE_NOOP("StateText", "This Quarter")},
    {QT_TRANSLATE_NOOP("StateText", "This Year")},
    {QT_TRANSLATE_NOOP("StateText", "Last 12 Months")},
    {QT_TRANSLATE_NOOP("StateText", "All Time")},
    //: A report range of dates the user types.
    {QT_TRANSLATE_NOOP("StateText", "Custom")},
    {QT_TRANSLATE_NOOP("StateText", "Client")},
    {QT_TRANSLATE_NOOP("StateText", "Project")},
    {QT_TRANSLATE_NOOP("StateText", "Task")},
    {QT_TRANSLATE_NOOP("StateText", "No Task")},
    {QT_TRANSLATE_NOOP("StateText", "All Clients")},

    // The timer: corrections, reminders and time away.
    {QT_TRANSLATE_NOOP("StateText", "No timer is running.")},
    {QT_TRANSLATE_NOOP("StateText", "The start cannot be in the future.")},
    {QT_TRANSLATE_NOOP("StateText", "The start cannot be more than 7 days ago.")},
    {QT_TRANSLATE_NOOP("StateText", "The end cannot be before the start.")},
    {QT_TRANSLATE_NOOP("StateText", "The end cannot be in the future.")},
    {QT_TRANSLATE_N_NOOP("StateText", "Timer for %1 / %2 has run for %n hours."), "vv",
     "Timer for %1 / %2 has run for %n hour."},
    {QT_TRANSLATE_NOOP("StateText", "You were away from %1 to %2 (%3). The timer kept running."), "vvt"},
    //: %1 is a clock time such as 12:05.
    {QT_TRANSLATE_NOOP("StateText", "The timer ran less than a minute before %1: there is nothing to save."),
     "v"},
    //: %1, %2 and %3 are clock times such as 12:05.
    {QT_TRANSLATE_NOOP("StateText",
                       "The time away from %1 to %2 is no longer on the timer, which now starts at %3."),
     "vvv"},
    {QT_TRANSLATE_NOOP("StateText", "The question about time away was already closed; nothing changed.")},
    {QT_TRANSLATE_NOOP("StateText", "Keep Time")},
    {QT_TRANSLATE_NOOP("StateText", "Discard Away Time")},
    //: %1 is a clock time such as 12:05.
    {QT_TRANSLATE_NOOP("StateText", "Stop at %1"), "v"},
    //: %1 is a clock time such as 12:05.
    {QT_TRANSLATE_NOOP("StateText", "Save Until %1 and Restart"), "v"},
    //: A span of time away, such as "1 hr 5 min".
    {QT_TRANSLATE_N_NOOP("StateText", "%n hrs %1 min"), "v", "%n hr %1 min"},
    //: A span of time away.
    {QT_TRANSLATE_N_NOOP("StateText", "%n hrs"), "", "%n hr"},
    //: A span of time away, in minutes.
    {QT_TRANSLATE_N_NOOP("StateText", "%n min")},

    // The workspace's tabs.
    {QT_TRANSLATE_NOOP("StateText", "Time Log")},
    //: The workspace tab where invoices are composed.
    {QT_TRANSLATE_NOOP("StateText", "Invoice")},
    //: The workspace tab with the business profile.
    {QT_TRANSLATE_NOOP("StateText", "Business")},

    // Undo names, as "Edit ▸ Undo …" shows them.
    {QT_TRANSLATE_NOOP("StateText", "Add Entry")},
    {QT_TRANSLATE_NOOP("StateText", "Edit Entry")},
    {QT_TRANSLATE_NOOP("StateText", "Duplicate Entry")},
    {QT_TRANSLATE_NOOP("StateText", "Delete Entry")},
    {QT_TRANSLATE_NOOP("StateText", "Mark as Open")},
    {QT_TRANSLATE_NOOP("StateText", "Mark as Invoiced")},
    {QT_TRANSLATE_NOOP("StateText", "Stop & Save")},
    {QT_TRANSLATE_NOOP("StateText", "Discard Timer")},
    {QT_TRANSLATE_NOOP("StateText", "Mark as Paid")},
    {QT_TRANSLATE_NOOP("StateText", "Mark as Unpaid")},
    {QT_TRANSLATE_NOOP("StateText", "Void Invoice")},
    //: The undo name of a CSV import.
    {QT_TRANSLATE_NOOP("StateText", "Import")},
    //: The undo name of a restore from a backup.
    {QT_TRANSLATE_NOOP("StateText", "Restore")},
    {QT_TRANSLATE_NOOP("StateText", "Save and Restart")},
    {QT_TRANSLATE_NOOP("StateText", "Changes from other computers")},
    {QT_TRANSLATE_NOOP("StateText", "Changes from Another Copy")},
    {QT_TRANSLATE_NOOP("StateText", "Changes from Conflict Copies")},
    {QT_TRANSLATE_NOOP("StateText", "Changes from %1"), "v"},

    // Syncing.
    {QT_TRANSLATE_NOOP("StateText", "Could not sync through %1: %2."), "vt"},
    {QT_TRANSLATE_NOOP("StateText", "Syncing through %1."), "v"},
    {QT_TRANSLATE_NOOP("StateText", "Stopped syncing. The time log stays on this computer.")},
    {QT_TRANSLATE_NOOP("StateText", "Could not write this change into the sync folder: %1"), "t"},
    {QT_TRANSLATE_NOOP("StateText", "the folder %1 does not exist"), "v"},
    {QT_TRANSLATE_NOOP("StateText",
                       "the folder is the data folder or inside it; choose a folder of its own")},
    {QT_TRANSLATE_NOOP("StateText", "the computer's name is empty")},
    {QT_TRANSLATE_NOOP("StateText", "the computer's name is longer than 1,000 characters")},
    //: %1 says what was merged, such as "3 entries".
    {QT_TRANSLATE_NOOP("StateText", "Another program replaced database.json; %1 only it held are merged, and "
                                    "nothing of this computer's was overwritten."),
     "t"},
    {QT_TRANSLATE_NOOP("StateText", "Could not take in a conflict copy: %1."), "v"},
    {QT_TRANSLATE_N_NOOP("StateText", "%n entries"), "", "%n entry"},
    {QT_TRANSLATE_N_NOOP("StateText", "%n invoices"), "", "%n invoice"},
    //: What another copy of the data brought, when it was neither entries nor invoices.
    {QT_TRANSLATE_NOOP("StateText", "changes")},
    {QT_TRANSLATE_N_NOOP("StateText", "%n conflict copies"), "", "%n conflict copy"},
    //: Part of a sentence on what the data folder's other copies brought.
    {QT_TRANSLATE_NOOP("StateText",
                       "took in the database.json that another program put in place of this one"),
     "", nullptr, true},
    //: Part of a sentence; %1 says what was merged, such as "3 entries".
    {QT_TRANSLATE_NOOP("StateText",
                       "merged %1 from the database.json that another program put in place of this one"),
     "t", nullptr, true},
    //: Part of a sentence; %1 is a count of entries, %2 of conflict copies.
    {QT_TRANSLATE_NOOP("StateText", "merged %1 from %2 of database.json, now kept in backups"), "tt", nullptr,
     true},
    //: Part of a sentence.
    {QT_TRANSLATE_N_NOOP("StateText",
                         "%n conflict copies of database.json held nothing new and were moved into backups"),
     "", "%n conflict copy of database.json held nothing new and was moved into backups", true},
    {QT_TRANSLATE_NOOP("StateText", "the copy of the data before syncing could not be kept: %1"), "t"},
    //: Part of a sentence on what other computers changed.
    {QT_TRANSLATE_N_NOOP("StateText", "%n entries from %1"), "v", "%n entry from %1", true},
    //: Part of a sentence on what other computers changed.
    {QT_TRANSLATE_NOOP("StateText", "changes from %1"), "v", nullptr, true},
    //: Part of a sentence on what other computers changed.
    {QT_TRANSLATE_NOOP("StateText",
                       "a timer started later on another computer; the earlier one is saved as an entry"),
     "", nullptr, true},
    //: Part of a sentence on what other computers changed.
    {QT_TRANSLATE_N_NOOP("StateText", "invoice %1 was issued on %n computers"), "v",
     "invoice %1 was issued on %n computer", true},
    //: Part of a sentence on what other computers changed.
    {QT_TRANSLATE_N_NOOP("StateText", "skipped %n unreadable parts of another computer's files"), "",
     "skipped %n unreadable part of another computer's files", true},

    // Field limits of the forms.
    {QT_TRANSLATE_NOOP("StateText", "The client is longer than %1 characters."), "v"},
    {QT_TRANSLATE_NOOP("StateText", "The project is longer than %1 characters."), "v"},
    {QT_TRANSLATE_NOOP("StateText", "The project code is longer than %1 characters."), "v"},
    {QT_TRANSLATE_NOOP("StateText", "The task is longer than %1 characters."), "v"},
    {QT_TRANSLATE_NOOP("StateText", "The notes are longer than %1 characters."), "v"},

    // File panels.
    {QT_TRANSLATE_NOOP("StateText", "Import Harvest Detailed Time Report CSV")},
    {QT_TRANSLATE_NOOP("StateText", "Export All Time Entries as Harvest-Compatible CSV")},
    {QT_TRANSLATE_NOOP("StateText", "Save PDF Invoice")},
    {QT_TRANSLATE_NOOP("StateText", "Save E-Invoice XML")},
    {QT_TRANSLATE_NOOP("StateText", "Export Report as CSV")},
    {QT_TRANSLATE_NOOP("StateText", "Restore from File")},
    {QT_TRANSLATE_NOOP("StateText", "Choose a Logo")},

    // Why a file could not be saved, from the store.
    {QT_TRANSLATE_NOOP("StateText", "the document holds a number that cannot be written")},
    {QT_TRANSLATE_NOOP("StateText", "could not move the unreadable database file aside")},
    {QT_TRANSLATE_NOOP("StateText", "could not create the folder for the file")},
    {QT_TRANSLATE_NOOP("StateText", "could not read the file to copy")},
    {QT_TRANSLATE_NOOP("StateText", "could not create the new file")},
    {QT_TRANSLATE_NOOP("StateText", "could not write the new file")},
    {QT_TRANSLATE_NOOP("StateText", "could not flush the new file to the disk")},
    {QT_TRANSLATE_NOOP("StateText", "could not close the new file")},
    {QT_TRANSLATE_NOOP("StateText", "could not move the new file into place")},
    {QT_TRANSLATE_NOOP("StateText", "not enough memory")},
    {QT_TRANSLATE_NOOP("StateText", "No space left on device")},
    {QT_TRANSLATE_NOOP("StateText", "Permission denied")},
    {QT_TRANSLATE_NOOP("StateText", "No such file or directory")},
    {QT_TRANSLATE_NOOP("StateText", "Read-only file system")},
    {QT_TRANSLATE_NOOP("StateText", "Disk quota exceeded")},
    {QT_TRANSLATE_NOOP("StateText", "Is a directory")},
};

// Sentences the state builds by joining parts: the sync news ("2 entries from Laptop; changes
// from Desk."), the import's summary ("Imported 3 entries · 1 warning").
const char* const kJoins[] = {"; ", " \u00B7 "};

struct Compiled {
    QRegularExpression regex;
    QRegularExpression oneRegex;
    const Pattern* pattern;
};

QRegularExpression compile(const QString& source) {
    static const QRegularExpression placeholder(QStringLiteral("%(\\d|n)"));
    QString expression = QStringLiteral("^");
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = placeholder.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        expression += QRegularExpression::escape(source.mid(at, match.capturedStart() - at));
        expression += match.captured(1) == QLatin1String("n")
                          ? QStringLiteral("(?<n>\\d+)")
                          : QStringLiteral("(?<a%1>.+?)").arg(match.captured(1));
        at = match.capturedEnd();
    }
    expression += QRegularExpression::escape(source.mid(at)) + QLatin1Char('$');
    return QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
}

const std::vector<Compiled>& compiled() {
    static const std::vector<Compiled> all = [] {
        std::vector<Compiled> list;
        for (const Pattern& pattern : kPatterns) {
            list.push_back({compile(QString::fromUtf8(pattern.source)),
                            pattern.one ? compile(QString::fromUtf8(pattern.one)) : QRegularExpression(),
                            &pattern});
        }
        return list;
    }();
    return all;
}

QString localHours(const QString& english) {
    bool ok = false;
    const double value = QLocale::c().toDouble(english, &ok);
    if (!ok) {
        return english;
    }
    const qsizetype point = english.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : static_cast<int>(english.size() - point - 1);
    return QLocale().toString(value, 'f', decimals);
}

QString translateText(const QString& english, int depth);

// As a part of a joined sentence (asPart), no value may hold the separator: it would take in
// the parts after it.
std::optional<QString> translateWhole(const QString& english, int depth, bool asPart,
                                      const QString& separator = QString()) {
    for (const Compiled& entry : compiled()) {
        if (entry.pattern->part && !asPart) {
            continue;
        }
        QRegularExpressionMatch match = entry.regex.match(english);
        if (!match.hasMatch() && entry.pattern->one) {
            match = entry.oneRegex.match(english);
        }
        if (!match.hasMatch()) {
            continue;
        }
        if (!separator.isEmpty()) {
            bool swallows = false;
            for (int i = 1; i <= match.lastCapturedIndex(); ++i) {
                swallows = swallows || match.captured(i).contains(separator);
            }
            if (swallows) {
                continue;
            }
        }
        const QString count = match.captured(QStringLiteral("n"));
        const int n = count.isEmpty() ? -1 : count.toInt();
        const char* source = entry.pattern->source;
        // An entry without its translation keeps the English form that matched.
        if (entry.pattern->one && !entry.regex.match(english).hasMatch() &&
            QCoreApplication::translate("StateText", source) == QLatin1String(source)) {
            source = entry.pattern->one;
        }
        QString text = source == entry.pattern->one
                           ? QString::fromUtf8(source).replace(QLatin1String("%n"), count)
                           : QCoreApplication::translate("StateText", source, nullptr, n);
        QStringList values;
        const char* kinds = entry.pattern->args;
        for (int i = 0; kinds[i] != '\0'; ++i) {
            const QString value = match.captured(QStringLiteral("a%1").arg(i + 1));
            values << (kinds[i] == 't'   ? translateText(value, depth + 1)
                       : kinds[i] == 'h' ? localHours(value)
                                         : value);
        }
        // All at once, so that a value holding "%2" is never taken for a placeholder.
        switch (values.size()) {
        case 1:
            text = text.arg(values[0]);
            break;
        case 2:
            text = text.arg(values[0], values[1]);
            break;
        case 3:
            text = text.arg(values[0], values[1], values[2]);
            break;
        default:
            break;
        }
        return text;
    }
    return std::nullopt;
}

// A part as the sentence has it: the first one starts with a capital its pattern lacks.
std::optional<QString> translatePart(QString part, const QString& separator, bool first, int depth) {
    if (std::optional<QString> translated = translateWhole(part, depth, true, separator)) {
        return translated;
    }
    if (!first || part.isEmpty() || !part[0].isUpper()) {
        return std::nullopt;
    }
    part[0] = part[0].toLower();
    std::optional<QString> translated = translateWhole(part, depth, true, separator);
    if (translated && !translated->isEmpty()) {
        (*translated)[0] = (*translated)[0].toUpper();
    }
    return translated;
}

QString translateText(const QString& english, int depth) {
    // Values inside values end soon; the bound keeps a hostile client name from recursing deep.
    if (depth > 4 || english.isEmpty()) {
        return english;
    }
    if (std::optional<QString> whole = translateWhole(english, depth, false)) {
        return *whole;
    }
    for (const char* join : kJoins) {
        const QString separator = QString::fromUtf8(join);
        // A joined sentence may end with a full stop that its parts lack.
        QString body = english;
        const bool stop = body.endsWith(QLatin1Char('.'));
        if (stop) {
            body.chop(1);
        }
        const QStringList pieces = body.split(separator);
        QStringList parts;
        bool known = false;
        // The longest run of pieces that is a part wins, as a part may hold the separator itself.
        for (qsizetype i = 0; i < pieces.size();) {
            qsizetype taken = 0;
            for (qsizetype j = pieces.size(); j > i && taken == 0; --j) {
                if (std::optional<QString> part =
                        translatePart(pieces.mid(i, j - i).join(separator), separator, i == 0, depth + 1)) {
                    parts << *part;
                    taken = j - i;
                }
            }
            if (taken == 0) {
                parts << pieces[i];
                taken = 1;
            } else {
                known = true;
            }
            i += taken;
        }
        if (known) {
            return parts.join(separator) + (stop ? QStringLiteral(".") : QString());
        }
    }
    return english;
}

} // namespace

QString stateText(std::string_view english) {
    const QString text = QString::fromUtf8(english.data(), static_cast<qsizetype>(english.size()));
    // Without a catalogue the state's English is the text, exactly as written.
    if (QCoreApplication::translate("StateText", "Keep Time") == QLatin1String("Keep Time") &&
        QLocale().decimalPoint() == QLatin1String(".")) {
        return text;
    }
    return translateText(text, 0);
}

} // namespace tallyloom
