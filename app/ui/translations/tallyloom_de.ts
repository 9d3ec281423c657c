<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>StateText</name>
    <message>
        <source>Saved %1 hrs to %2 / %3.</source>
        <translation>%1 Std. für %2 / %3 gespeichert.</translation>
    </message>
    <message>
        <source>Discarded running timer.</source>
        <translation>Laufender Timer verworfen.</translation>
    </message>
    <message>
        <source>Added %1 hrs for %2.</source>
        <translation>%1 Std. für %2 hinzugefügt.</translation>
    </message>
    <message>
        <source>Updated entry for %1 / %2.</source>
        <translation>Eintrag für %1 / %2 aktualisiert.</translation>
    </message>
    <message>
        <source>Duplicated entry for %1 / %2.</source>
        <translation>Eintrag für %1 / %2 dupliziert.</translation>
    </message>
    <message>
        <source>Deleted entry for %1 / %2.</source>
        <translation>Eintrag für %1 / %2 gelöscht.</translation>
    </message>
    <message>
        <source>Discarded %1 of away time.</source>
        <translation>%1 Abwesenheit verworfen.</translation>
    </message>
    <message>
        <source>Could not undo %1: %2</source>
        <extracomment>%1 is the name of the change, as the Edit menu shows it; %2 says why.</extracomment>
        <translation>„%1“ konnte nicht rückgängig gemacht werden: %2</translation>
    </message>
    <message>
        <source>Could not redo %1: %2</source>
        <extracomment>%1 is the name of the change, as the Edit menu shows it; %2 says why.</extracomment>
        <translation>„%1“ konnte nicht wiederhergestellt werden: %2</translation>
    </message>
    <message numerus="yes">
        <source>Restored the backup of %1: %n entries. The copy of the data before the restore could not be kept: %2.</source>
        <translation>
            <numerusform>Sicherung „%1“ wiederhergestellt: %n Eintrag. Die Kopie der Daten vor der Wiederherstellung konnte nicht aufbewahrt werden: %2.</numerusform>
            <numerusform>Sicherung „%1“ wiederhergestellt: %n Einträge. Die Kopie der Daten vor der Wiederherstellung konnte nicht aufbewahrt werden: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored the backup of %1: %n entries.</source>
        <translation>
            <numerusform>Sicherung „%1“ wiederhergestellt: %n Eintrag.</numerusform>
            <numerusform>Sicherung „%1“ wiederhergestellt: %n Einträge.</numerusform>
        </translation>
    </message>
    <message>
        <source>Restored the backup of %1 in memory, but it is not yet saved. %2</source>
        <translation>Sicherung „%1“ im Speicher wiederhergestellt, aber noch nicht gespeichert. %2</translation>
    </message>
    <message>
        <source>Could not save your changes: %1. They are kept and saved again with your next change.</source>
        <translation>Ihre Änderungen konnten nicht gespeichert werden: %1. Sie bleiben erhalten und werden mit der nächsten Änderung erneut gespeichert.</translation>
    </message>
    <message>
        <source>Could not save your changes: %1.</source>
        <translation>Ihre Änderungen konnten nicht gespeichert werden: %1.</translation>
    </message>
    <message>
        <source>Your changes are saved, but today&apos;s backup snapshot could not be written: %1.</source>
        <translation>Ihre Änderungen sind gespeichert, aber die heutige Sicherungskopie konnte nicht geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>Could not read CSV file: %1</source>
        <translation>CSV-Datei konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>%1, kept in memory but not yet saved. %2</source>
        <translation>%1, im Speicher behalten, aber noch nicht gespeichert. %2</translation>
    </message>
    <message>
        <source>%1. The backup of the document before the import could not be written: %2.</source>
        <translation>%1. Die Sicherung der Daten vor dem Import konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n entries</source>
        <translation>
            <numerusform>%n Eintrag importiert</numerusform>
            <numerusform>%n Einträge importiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>skipped %n duplicates</source>
        <extracomment>Part of the import&apos;s summary, after &quot;Imported 3 entries ·&quot;.</extracomment>
        <translation>
            <numerusform>%n Duplikat übersprungen</numerusform>
            <numerusform>%n Duplikate übersprungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <extracomment>Part of the import&apos;s summary, after &quot;Imported 3 entries ·&quot;.</extracomment>
        <translation>
            <numerusform>%n Warnung</numerusform>
            <numerusform>%n Warnungen</numerusform>
        </translation>
    </message>
    <message>
        <source>CSV export failed: %1</source>
        <translation>CSV-Export fehlgeschlagen: %1</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n entries to %1.</source>
        <translation>
            <numerusform>%n Eintrag nach %1 exportiert.</numerusform>
            <numerusform>%n Einträge nach %1 exportiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>No entries in current view to invoice.</source>
        <translation>In der aktuellen Ansicht gibt es keine Einträge zum Abrechnen.</translation>
    </message>
    <message>
        <source>Select at least one time entry before exporting an invoice.</source>
        <translation>Wählen Sie mindestens einen Zeiteintrag aus, bevor Sie eine Rechnung exportieren.</translation>
    </message>
    <message>
        <source>Cannot export the e-invoice (XRechnung). %1</source>
        <translation>Die E-Rechnung (XRechnung) kann nicht exportiert werden. %1</translation>
    </message>
    <message>
        <source>Could not save XML: %1</source>
        <translation>XML konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Cannot export this invoice: its total is too large to compute. Check the rates and hours of the selected entries.</source>
        <translation>Diese Rechnung kann nicht exportiert werden: Ihr Gesamtbetrag ist zu groß zum Berechnen. Prüfen Sie die Sätze und Stunden der ausgewählten Einträge.</translation>
    </message>
    <message numerus="yes">
        <source>Cannot export this invoice: %n selected entries are not in %1. An invoice holds one currency.</source>
        <extracomment>%2 is a currency code such as EUR.</extracomment>
        <translation>
            <numerusform>Diese Rechnung kann nicht exportiert werden: %n ausgewählter Eintrag ist nicht in %1. Eine Rechnung hat nur eine Währung.</numerusform>
            <numerusform>Diese Rechnung kann nicht exportiert werden: %n ausgewählte Einträge sind nicht in %1. Eine Rechnung hat nur eine Währung.</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to render PDF invoice.</source>
        <translation>Die PDF-Rechnung konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Could not add the e-invoice data to the PDF: %1</source>
        <translation>Die E-Rechnungsdaten konnten nicht in das PDF eingefügt werden: %1</translation>
    </message>
    <message>
        <source>Cannot attach the e-invoice data (Factur-X). %1</source>
        <translation>Die E-Rechnungsdaten (Factur-X) können nicht angehängt werden. %1</translation>
    </message>
    <message>
        <source>Could not save PDF: %1</source>
        <translation>PDF konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Could not keep a copy of the invoice in %1: %2. The PDF was saved as %3, but the invoice was not recorded.</source>
        <translation>Eine Kopie der Rechnung konnte nicht in %1 abgelegt werden: %2. Das PDF wurde als %3 gespeichert, die Rechnung aber nicht erfasst.</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <extracomment>%1 is a file name.</extracomment>
        <translation>%1 gespeichert.</translation>
    </message>
    <message>
        <source>Enter both dates as YYYY-MM-DD.</source>
        <translation>Geben Sie beide Daten als JJJJ-MM-TT ein.</translation>
    </message>
    <message>
        <source>The start date is after the end date.</source>
        <translation>Das Startdatum liegt nach dem Enddatum.</translation>
    </message>
    <message>
        <source>Report export failed: %1</source>
        <translation>Berichtsexport fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>the range has no days.</source>
        <translation>der Zeitraum umfasst keine Tage.</translation>
    </message>
    <message>
        <source>Exported the report to %1.</source>
        <translation>Bericht nach %1 exportiert.</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>Last Week</source>
        <translation>Letzte Woche</translation>
    </message>
    <message>
        <source>This Month</source>
        <translation>Dieser Monat</translation>
    </message>
    <message>
        <source>Last Month</source>
        <translation>Letzter Monat</translation>
    </message>
    <message>
        <source>This Quarter</source>
        <translation>Dieses Quartal</translation>
    </message>
    <message>
        <source>This Year</source>
        <translation>Dieses Jahr</translation>
    </message>
    <message>
        <source>Last 12 Months</source>
        <translation>Letzte 12 Monate</translation>
    </message>
    <message>
        <source>All Time</source>
        <translation>Gesamter Zeitraum</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>A report range of dates the user types.</extracomment>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>No Task</source>
        <translation>Keine Aufgabe</translation>
    </message>
    <message>
        <source>All Clients</source>
        <translation>Alle Kunden</translation>
    </message>
    <message>
        <source>No timer is running.</source>
        <translation>Es läuft kein Timer.</translation>
    </message>
    <message>
        <source>The start cannot be in the future.</source>
        <translation>Der Beginn kann nicht in der Zukunft liegen.</translation>
    </message>
    <message>
        <source>The start cannot be more than 7 days ago.</source>
        <translation>Der Beginn kann nicht mehr als 7 Tage zurückliegen.</translation>
    </message>
    <message>
        <source>The end cannot be before the start.</source>
        <translation>Das Ende kann nicht vor dem Beginn liegen.</translation>
    </message>
    <message>
        <source>The end cannot be in the future.</source>
        <translation>Das Ende kann nicht in der Zukunft liegen.</translation>
    </message>
    <message numerus="yes">
        <source>Timer for %1 / %2 has run for %n hours.</source>
        <translation>
            <numerusform>Der Timer für %1 / %2 läuft seit %n Stunde.</numerusform>
            <numerusform>Der Timer für %1 / %2 läuft seit %n Stunden.</numerusform>
        </translation>
    </message>
    <message>
        <source>You were away from %1 to %2 (%3). The timer kept running.</source>
        <translation>Sie waren von %1 bis %2 abwesend (%3). Der Timer lief weiter.</translation>
    </message>
    <message>
        <source>Keep Time</source>
        <translation>Zeit behalten</translation>
    </message>
    <message>
        <source>Discard Away Time</source>
        <translation>Abwesenheit verwerfen</translation>
    </message>
    <message>
        <source>Stop at %1</source>
        <extracomment>%1 is a clock time such as 12:05.</extracomment>
        <translation>Um %1 stoppen</translation>
    </message>
    <message>
        <source>Save Until %1 and Restart</source>
        <extracomment>%1 is a clock time such as 12:05.</extracomment>
        <translation>Bis %1 speichern und neu starten</translation>
    </message>
    <message numerus="yes">
        <source>%n hrs %1 min</source>
        <extracomment>A span of time away, such as &quot;1 hr 5 min&quot;.</extracomment>
        <translation>
            <numerusform>%n Std. %1 Min.</numerusform>
            <numerusform>%n Std. %1 Min.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hrs</source>
        <extracomment>A span of time away.</extracomment>
        <translation>
            <numerusform>%n Std.</numerusform>
            <numerusform>%n Std.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <extracomment>A span of time away, in minutes.</extracomment>
        <translation>
            <numerusform>%n Min.</numerusform>
            <numerusform>%n Min.</numerusform>
        </translation>
    </message>
    <message>
        <source>Time Log</source>
        <translation>Zeitprotokoll</translation>
    </message>
    <message>
        <source>Invoice</source>
        <extracomment>The workspace tab where invoices are composed.</extracomment>
        <translation>Rechnung</translation>
    </message>
    <message>
        <source>Business</source>
        <extracomment>The workspace tab with the business profile.</extracomment>
        <translation>Unternehmen</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation>Eintrag bearbeiten</translation>
    </message>
    <message>
        <source>Duplicate Entry</source>
        <translation>Eintrag duplizieren</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Eintrag löschen</translation>
    </message>
    <message>
        <source>Mark as Open</source>
        <translation>Als offen markieren</translation>
    </message>
    <message>
        <source>Mark as Invoiced</source>
        <translation>Als abgerechnet markieren</translation>
    </message>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Stoppen &amp; speichern</translation>
    </message>
    <message>
        <source>Discard Timer</source>
        <translation>Timer verwerfen</translation>
    </message>
    <message>
        <source>Import</source>
        <extracomment>The undo name of a CSV import.</extracomment>
        <translation>Import</translation>
    </message>
    <message>
        <source>Restore</source>
        <extracomment>The undo name of a restore from a backup.</extracomment>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Save and Restart</source>
        <translation>Speichern und neu starten</translation>
    </message>
    <message>
        <source>Changes from other computers</source>
        <translation>Änderungen von anderen Computern</translation>
    </message>
    <message>
        <source>Changes from %1</source>
        <translation>Änderungen von %1</translation>
    </message>
    <message>
        <source>Could not sync through %1: %2.</source>
        <translation>Synchronisieren über %1 nicht möglich: %2.</translation>
    </message>
    <message>
        <source>Syncing through %1.</source>
        <translation>Synchronisierung über %1.</translation>
    </message>
    <message>
        <source>Stopped syncing. The time log stays on this computer.</source>
        <translation>Synchronisierung beendet. Das Zeitprotokoll bleibt auf diesem Computer.</translation>
    </message>
    <message>
        <source>Could not write this change into the sync folder: %1</source>
        <translation>Diese Änderung konnte nicht in den Synchronisierungsordner geschrieben werden: %1</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>der Ordner %1 existiert nicht</translation>
    </message>
    <message>
        <source>the folder is the data folder or inside it; choose a folder of its own</source>
        <translation>der Ordner ist der Datenordner oder liegt darin; wählen Sie einen eigenen Ordner</translation>
    </message>
    <message>
        <source>the computer&apos;s name is empty</source>
        <translation>der Name des Computers ist leer</translation>
    </message>
    <message>
        <source>the copy of the data before syncing could not be kept: %1</source>
        <translation>die Kopie der Daten vor dem Synchronisieren konnte nicht aufbewahrt werden: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n entries from %1</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>
            <numerusform>%n Eintrag von %1</numerusform>
            <numerusform>%n Einträge von %1</numerusform>
        </translation>
    </message>
    <message>
        <source>changes from %1</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>Änderungen von %1</translation>
    </message>
    <message>
        <source>a timer started later on another computer; the earlier one is saved as an entry</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>auf einem anderen Computer wurde später ein Timer gestartet; der frühere ist als Eintrag gespeichert</translation>
    </message>
    <message numerus="yes">
        <source>invoice %1 was issued on %n computers</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>
            <numerusform>Rechnung %1 wurde auf %n Computer ausgestellt</numerusform>
            <numerusform>Rechnung %1 wurde auf %n Computern ausgestellt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>skipped %n unreadable parts of another computer&apos;s files</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>
            <numerusform>%n unlesbarer Teil der Dateien eines anderen Computers übersprungen</numerusform>
            <numerusform>%n unlesbare Teile der Dateien eines anderen Computers übersprungen</numerusform>
        </translation>
    </message>
    <message>
        <source>The client is longer than %1 characters.</source>
        <translation>Der Kunde ist länger als %1 Zeichen.</translation>
    </message>
    <message>
        <source>The project is longer than %1 characters.</source>
        <translation>Das Projekt ist länger als %1 Zeichen.</translation>
    </message>
    <message>
        <source>The project code is longer than %1 characters.</source>
        <translation>Der Projektcode ist länger als %1 Zeichen.</translation>
    </message>
    <message>
        <source>The task is longer than %1 characters.</source>
        <translation>Die Aufgabe ist länger als %1 Zeichen.</translation>
    </message>
    <message>
        <source>The notes are longer than %1 characters.</source>
        <translation>Die Notizen sind länger als %1 Zeichen.</translation>
    </message>
    <message>
        <source>Import Harvest Detailed Time Report CSV</source>
        <translation>Harvest-CSV „Detailed Time Report“ importieren</translation>
    </message>
    <message>
        <source>Export All Time Entries as Harvest-Compatible CSV</source>
        <translation>Alle Zeiteinträge als Harvest-kompatible CSV exportieren</translation>
    </message>
    <message>
        <source>Save PDF Invoice</source>
        <translation>PDF-Rechnung speichern</translation>
    </message>
    <message>
        <source>Save E-Invoice XML</source>
        <translation>E-Rechnung als XML speichern</translation>
    </message>
    <message>
        <source>Export Report as CSV</source>
        <translation>Bericht als CSV exportieren</translation>
    </message>
    <message>
        <source>Restore from File</source>
        <translation>Aus Datei wiederherstellen</translation>
    </message>
    <message>
        <source>Choose a Logo</source>
        <translation>Logo auswählen</translation>
    </message>
    <message>
        <source>the document holds a number that cannot be written</source>
        <translation>die Daten enthalten eine Zahl, die sich nicht schreiben lässt</translation>
    </message>
    <message>
        <source>could not move the unreadable database file aside</source>
        <translation>die unlesbare Datenbankdatei konnte nicht beiseitegelegt werden</translation>
    </message>
    <message>
        <source>could not create the folder for the file</source>
        <translation>der Ordner für die Datei konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>could not read the file to copy</source>
        <translation>die zu kopierende Datei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>could not create the new file</source>
        <translation>die neue Datei konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>could not write the new file</source>
        <translation>die neue Datei konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>could not flush the new file to the disk</source>
        <translation>die neue Datei konnte nicht auf den Datenträger geschrieben werden</translation>
    </message>
    <message>
        <source>could not close the new file</source>
        <translation>die neue Datei konnte nicht geschlossen werden</translation>
    </message>
    <message>
        <source>could not move the new file into place</source>
        <translation>die neue Datei konnte nicht an ihren Platz verschoben werden</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Kein Speicherplatz mehr auf dem Gerät</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Schreibgeschütztes Dateisystem</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Speicherkontingent überschritten</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Ist ein Verzeichnis</translation>
    </message>
    <message>
        <source>The timer ran less than a minute before %1: there is nothing to save.</source>
        <extracomment>%1 is a clock time such as 12:05.</extracomment>
        <translation>Der Timer lief vor %1 weniger als eine Minute: Es gibt nichts zu speichern.</translation>
    </message>
    <message>
        <source>The time away from %1 to %2 is no longer on the timer, which now starts at %3.</source>
        <extracomment>%1, %2 and %3 are clock times such as 12:05.</extracomment>
        <translation>Die Abwesenheit von %1 bis %2 liegt nicht mehr auf dem Timer, der jetzt um %3 beginnt.</translation>
    </message>
    <message>
        <source>The question about time away was already closed; nothing changed.</source>
        <translation>Die Frage zur Abwesenheit war bereits geschlossen; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Enter the payment date as YYYY-MM-DD.</source>
        <translation>Geben Sie das Zahlungsdatum als JJJJ-MM-TT ein.</translation>
    </message>
    <message>
        <source>The payment date is after today.</source>
        <translation>Das Zahlungsdatum liegt nach dem heutigen Tag.</translation>
    </message>
    <message>
        <source>Could not mark the invoice as paid: %1</source>
        <translation>Die Rechnung konnte nicht als bezahlt markiert werden: %1</translation>
    </message>
    <message>
        <source>Could not change %1: %2</source>
        <translation>%1 konnte nicht geändert werden: %2</translation>
    </message>
    <message>
        <source>it is void.</source>
        <translation>sie ist storniert.</translation>
    </message>
    <message>
        <source>it is paid.</source>
        <translation>sie ist bezahlt.</translation>
    </message>
    <message>
        <source>it is not paid.</source>
        <translation>sie ist nicht bezahlt.</translation>
    </message>
    <message>
        <source>Marked %1 as paid on %2.</source>
        <extracomment>%1 is an invoice number, %2 the day it was paid.</extracomment>
        <translation>%1 als am %2 bezahlt markiert.</translation>
    </message>
    <message>
        <source>Marked %1 as unpaid.</source>
        <translation>%1 als unbezahlt markiert.</translation>
    </message>
    <message>
        <source>Voided %1.</source>
        <translation>%1 storniert.</translation>
    </message>
    <message>
        <source>The archived copy of %1 is there; it was not replaced.</source>
        <translation>Die archivierte Kopie von %1 ist vorhanden; sie wurde nicht ersetzt.</translation>
    </message>
    <message>
        <source>Cannot regenerate %1: no time entry carries its number any more.</source>
        <translation>%1 kann nicht neu erzeugt werden: Kein Zeiteintrag trägt mehr ihre Nummer.</translation>
    </message>
    <message>
        <source>Regenerated %1 as %2. Its entries changed since it was sent: it totals %3 instead of %4.</source>
        <extracomment>%1 is an invoice number, %2 its file, %3 and %4 amounts of money.</extracomment>
        <translation>%1 als %2 neu erzeugt. Ihre Einträge haben sich seit dem Versand geändert: Sie ergibt %3 statt %4.</translation>
    </message>
    <message>
        <source>Regenerated %1 as %2.</source>
        <translation>%1 als %2 neu erzeugt.</translation>
    </message>
    <message numerus="yes">
        <source>New draft like %1: %n open entries selected.</source>
        <translation>
            <numerusform>Neuer Entwurf wie %1: %n offener Eintrag ausgewählt.</numerusform>
            <numerusform>Neuer Entwurf wie %1: %n offene Einträge ausgewählt.</numerusform>
        </translation>
    </message>
    <message>
        <source>New draft like %1: no open entries of %2 in %3 yet.</source>
        <extracomment>%2 is a client, %3 a currency code such as EUR.</extracomment>
        <translation>Neuer Entwurf wie %1: noch keine offenen Einträge von %2 in %3.</translation>
    </message>
    <message>
        <source>Mark as Paid</source>
        <translation>Als bezahlt markieren</translation>
    </message>
    <message>
        <source>Mark as Unpaid</source>
        <translation>Als unbezahlt markieren</translation>
    </message>
    <message>
        <source>Void Invoice</source>
        <translation>Rechnung stornieren</translation>
    </message>
    <message>
        <source>an entry it would bring back exists again.</source>
        <translation>ein Eintrag, den sie zurückbrächte, existiert wieder.</translation>
    </message>
    <message>
        <source>the invoice it changed is gone.</source>
        <translation>die geänderte Rechnung gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>an entry it changed is gone.</source>
        <translation>einen geänderten Eintrag gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>Changes from Another Copy</source>
        <translation>Änderungen aus einer anderen Kopie</translation>
    </message>
    <message>
        <source>Changes from Conflict Copies</source>
        <translation>Änderungen aus Konfliktkopien</translation>
    </message>
    <message>
        <source>the computer&apos;s name is longer than 1,000 characters</source>
        <translation>der Name des Computers ist länger als 1.000 Zeichen</translation>
    </message>
    <message>
        <source>Another program replaced database.json; %1 only it held are merged, and nothing of this computer&apos;s was overwritten.</source>
        <extracomment>%1 says what was merged, such as &quot;3 entries&quot;.</extracomment>
        <translation>Ein anderes Programm hat database.json ersetzt; nur dort vorhandene %1 wurden übernommen, und nichts von diesem Computer wurde überschrieben.</translation>
    </message>
    <message>
        <source>Could not take in a conflict copy: %1.</source>
        <translation>Eine Konfliktkopie konnte nicht übernommen werden: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n invoices</source>
        <translation>
            <numerusform>%n Rechnung</numerusform>
            <numerusform>%n Rechnungen</numerusform>
        </translation>
    </message>
    <message>
        <source>changes</source>
        <extracomment>What another copy of the data brought, when it was neither entries nor invoices.</extracomment>
        <translation>Änderungen</translation>
    </message>
    <message numerus="yes">
        <source>%n conflict copies</source>
        <translation>
            <numerusform>%n Konfliktkopie</numerusform>
            <numerusform>%n Konfliktkopien</numerusform>
        </translation>
    </message>
    <message>
        <source>took in the database.json that another program put in place of this one</source>
        <extracomment>Part of a sentence on what the data folder&apos;s other copies brought.</extracomment>
        <translation>die database.json übernommen, die ein anderes Programm an deren Stelle gelegt hat</translation>
    </message>
    <message>
        <source>merged %1 from the database.json that another program put in place of this one</source>
        <extracomment>Part of a sentence; %1 says what was merged, such as &quot;3 entries&quot;.</extracomment>
        <translation>%1 aus der database.json übernommen, die ein anderes Programm an deren Stelle gelegt hat</translation>
    </message>
    <message>
        <source>merged %1 from %2 of database.json, now kept in backups</source>
        <extracomment>Part of a sentence; %1 is a count of entries, %2 of conflict copies.</extracomment>
        <translation>%1 aus %2 von database.json übernommen, jetzt in backups aufbewahrt</translation>
    </message>
    <message numerus="yes">
        <source>%n conflict copies of database.json held nothing new and were moved into backups</source>
        <extracomment>Part of a sentence.</extracomment>
        <translation>
            <numerusform>%n Konfliktkopie von database.json enthielt nichts Neues und wurde nach backups verschoben</numerusform>
            <numerusform>%n Konfliktkopien von database.json enthielten nichts Neues und wurden nach backups verschoben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Voided %1. %n entries are open again.</source>
        <translation>
            <numerusform>%1 storniert. %n Eintrag ist wieder offen.</numerusform>
            <numerusform>%1 storniert. %n Einträge sind wieder offen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not keep a copy of the invoice in %1: %2.</source>
        <translation>Eine Kopie der Rechnung konnte nicht in %1 abgelegt werden: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n invoices are overdue: %1</source>
        <extracomment>%1 is one amount per currency, such as &quot;€1,840.00, $200.00&quot;.</extracomment>
        <translation>
            <numerusform>%n Rechnung ist überfällig: %1</numerusform>
            <numerusform>%n Rechnungen sind überfällig: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tallyloom::AddEntrySheet</name>
    <message>
        <source>This entry is no longer in the time log.</source>
        <translation>Dieser Eintrag ist nicht mehr im Zeitprotokoll.</translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation>Eintrag bearbeiten</translation>
    </message>
    <message>
        <source>Add Time Entry</source>
        <translation>Zeiteintrag hinzufügen</translation>
    </message>
    <message>
        <source>Date (YYYY-MM-DD)</source>
        <translation>Datum (JJJJ-MM-TT)</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>Task (optional)</source>
        <translation>Aufgabe (optional)</translation>
    </message>
    <message>
        <source>Notes (optional)</source>
        <translation>Notizen (optional)</translation>
    </message>
    <message>
        <source>Pick a date</source>
        <translation>Datum wählen</translation>
    </message>
    <message>
        <source>Opens a calendar to choose the entry&apos;s date</source>
        <translation>Öffnet einen Kalender, um das Datum des Eintrags zu wählen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Use a date such as 2025-03-14.</source>
        <translation>Verwenden Sie ein Datum wie 2025-03-14.</translation>
    </message>
    <message>
        <source>Project code (optional)</source>
        <translation>Projektcode (optional)</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Hours (e.g. 1.5)</source>
        <translation>Stunden (z. B. 1.5)</translation>
    </message>
    <message>
        <source>Rate/hr</source>
        <translation>Satz/Std.</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Währung</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Billable</source>
        <translation>Abrechenbar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Save Entry</source>
        <translation>Eintrag speichern</translation>
    </message>
    <message>
        <source>This entry is on invoice %1; the exported PDF will not change.</source>
        <translation>Dieser Eintrag steht auf Rechnung %1; das exportierte PDF ändert sich nicht.</translation>
    </message>
    <message>
        <source>This entry is marked as invoiced; it stays marked.</source>
        <translation>Dieser Eintrag ist als abgerechnet markiert und bleibt es.</translation>
    </message>
    <message>
        <source>Not a number: the default rate, %1, is used.</source>
        <translation>Keine Zahl: Der Standardsatz %1 wird verwendet.</translation>
    </message>
    <message>
        <source>This entry is no longer in the time log; nothing was saved.</source>
        <translation>Dieser Eintrag ist nicht mehr im Zeitprotokoll; es wurde nichts gespeichert.</translation>
    </message>
</context>
<context>
    <name>tallyloom::AwayPresenter</name>
    <message>
        <source>Timer still running</source>
        <translation>Timer läuft noch</translation>
    </message>
    <message>
        <source>Stop Timer</source>
        <translation>Timer stoppen</translation>
    </message>
    <message>
        <source>Timer kept running</source>
        <translation>Timer lief weiter</translation>
    </message>
</context>
<context>
    <name>tallyloom::AwayQuestionDialog</name>
    <message>
        <source>Time Away</source>
        <translation>Abwesenheit</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>Willkommen zurück</translation>
    </message>
</context>
<context>
    <name>tallyloom::BusinessTab</name>
    <message>
        <source>Saved strictly on this Mac.</source>
        <translation>Ausschließlich auf diesem Mac gespeichert.</translation>
    </message>
    <message>
        <source>Reveal Data Folder in Finder</source>
        <translation>Datenordner im Finder zeigen</translation>
    </message>
    <message>
        <source>Saved strictly on this computer.</source>
        <translation>Ausschließlich auf diesem Computer gespeichert.</translation>
    </message>
    <message>
        <source>Reveal Data Folder in File Manager</source>
        <translation>Datenordner im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Invoice Sender Details</source>
        <translation>Absenderangaben für Rechnungen</translation>
    </message>
    <message>
        <source>Printed in the top-left header of your exported PDF invoices. </source>
        <translation>Erscheint oben links in Ihren exportierten PDF-Rechnungen. </translation>
    </message>
    <message>
        <source>Business / Your Name</source>
        <translation>Unternehmen / Ihr Name</translation>
    </message>
    <message>
        <source>The sender printed on your invoices</source>
        <translation>Der Absender auf Ihren Rechnungen</translation>
    </message>
    <message>
        <source>Billing Email</source>
        <translation>E-Mail für Rechnungen</translation>
    </message>
    <message>
        <source>Printed under the sender on your invoices</source>
        <translation>Erscheint unter dem Absender auf Ihren Rechnungen</translation>
    </message>
    <message>
        <source>Address / Tax ID (optional)</source>
        <translation>Adresse / Steuernummer (optional)</translation>
    </message>
    <message>
        <source>Default Payment Notes (ACH / wire / net terms)</source>
        <translation>Standard-Zahlungshinweise (Überweisung / Zahlungsziel)</translation>
    </message>
    <message>
        <source>Attach e-invoice data (Factur-X)</source>
        <translation>E-Rechnungsdaten anhängen (Factur-X)</translation>
    </message>
    <message>
        <source>Exported PDFs become PDF/A-3 files that carry the invoice as EN 16931 data, which accounting software reads without typing. They need your VAT ID and a country in both addresses; an invoice that lacks something is not exported and says what.</source>
        <translation>Exportierte PDFs werden zu PDF/A-3-Dateien, die die Rechnung als EN-16931-Daten enthalten, die Buchhaltungssoftware ohne Abtippen einliest. Dafür sind Ihre USt-IdNr. und in beiden Adressen ein Land nötig; eine Rechnung, der etwas fehlt, wird nicht exportiert und sagt, was fehlt.</translation>
    </message>
    <message>
        <source>Your Data (Zero Lock-In)</source>
        <translation>Ihre Daten (ohne Anbieterbindung)</translation>
    </message>
    <message>
        <source>Export Full CSV Backup…</source>
        <translation>Vollständige CSV-Sicherung exportieren…</translation>
    </message>
    <message>
        <source>Restore from Backup…</source>
        <translation>Aus Sicherung wiederherstellen…</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Währung</translation>
    </message>
    <message>
        <source>Default Rate/hr</source>
        <translation>Standardsatz/Std.</translation>
    </message>
    <message>
        <source>Default Tax %</source>
        <translation>Standard-Steuer %</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>Next #</source>
        <translation>Nächste Nr.</translation>
    </message>
    <message>
        <source>All records are stored as plain JSON at %1 with an automatic .bak backup on every save.</source>
        <translation>Alle Daten liegen als einfaches JSON unter %1, mit einer automatischen .bak-Sicherung bei jedem Speichern.</translation>
    </message>
</context>
<context>
    <name>tallyloom::ClientPicker</name>
    <message>
        <source>Client</source>
        <translation>Kunde</translation>
    </message>
</context>
<context>
    <name>tallyloom::ClientsSection</name>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Business default</source>
        <translation>Standard des Unternehmens</translation>
    </message>
    <message>
        <source>Business default (%1)</source>
        <translation>Standard des Unternehmens (%1)</translation>
    </message>
    <message>
        <source>%1 (%2 overdue)</source>
        <translation>%1 (%2 überfällig)</translation>
    </message>
    <message>
        <source>Clients</source>
        <translation>Kunden</translation>
    </message>
    <message>
        <source>Bill-to details, defaults and invoice options per client, filled into new invoices. Exporting an invoice adds its client here.</source>
        <translation>Rechnungsempfänger, Vorgaben und Rechnungsoptionen pro Kunde, die in neue Rechnungen übernommen werden. Beim Exportieren einer Rechnung wird ihr Kunde hier ergänzt.</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Open hours</source>
        <translation>Offene Stunden</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>No clients yet. Add one of the time log&apos;s clients below, or export an invoice.</source>
        <translation>Noch keine Kunden. Fügen Sie unten einen Kunden aus dem Zeitprotokoll hinzu oder exportieren Sie eine Rechnung.</translation>
    </message>
    <message>
        <source>New client</source>
        <translation>Neuer Kunde</translation>
    </message>
    <message>
        <source>Client name, as the time log spells it</source>
        <translation>Kundenname, wie im Zeitprotokoll geschrieben</translation>
    </message>
    <message>
        <source>Add Client</source>
        <translation>Kunde hinzufügen</translation>
    </message>
    <message>
        <source>Billing email</source>
        <translation>E-Mail für Rechnungen</translation>
    </message>
    <message>
        <source>billing@client.example</source>
        <translation>rechnung@kunde.example</translation>
    </message>
    <message>
        <source>Billing address</source>
        <translation>Rechnungsadresse</translation>
    </message>
    <message>
        <source>VAT ID</source>
        <translation>USt-IdNr.</translation>
    </message>
    <message>
        <source>e.g. FR12345678901</source>
        <translation>z. B. FR12345678901</translation>
    </message>
    <message>
        <source>Buyer reference</source>
        <translation>Käuferreferenz</translation>
    </message>
    <message>
        <source>Leitweg-ID of public clients</source>
        <translation>Leitweg-ID öffentlicher Auftraggeber</translation>
    </message>
    <message>
        <source>Default currency</source>
        <translation>Standardwährung</translation>
    </message>
    <message>
        <source>Default tax %</source>
        <translation>Standard-Steuer %</translation>
    </message>
    <message>
        <source>Invoice options for this client</source>
        <translation>Rechnungsoptionen für diesen Kunden</translation>
    </message>
    <message>
        <source>Tax note</source>
        <translation>Steuerhinweis</translation>
    </message>
    <message>
        <source>Remove Client…</source>
        <translation>Kunde entfernen…</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Invoice language</source>
        <translation>Rechnungssprache</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Positionen</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Rundung</translation>
    </message>
    <message>
        <source>Service period</source>
        <translation>Leistungszeitraum</translation>
    </message>
    <message>
        <source>Reverse charge</source>
        <translation>Reverse-Charge</translation>
    </message>
    <message>
        <source>Payment QR code</source>
        <translation>Zahlungs-QR-Code</translation>
    </message>
    <message>
        <source>E-invoice data (Factur-X)</source>
        <translation>E-Rechnungsdaten (Factur-X)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>Remove Client</source>
        <translation>Kunde entfernen</translation>
    </message>
    <message>
        <source>Remove %1 from Clients?</source>
        <translation>%1 aus den Kunden entfernen?</translation>
    </message>
    <message>
        <source>Its bill-to details and invoice options are forgotten; its time entries and invoices stay. You can undo this.</source>
        <translation>Seine Rechnungsangaben und Rechnungsoptionen werden verworfen; seine Zeiteinträge und Rechnungen bleiben. Sie können das rückgängig machen.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>tallyloom::DraftOptionsPanel</name>
    <message>
        <source>Invoice Options</source>
        <translation>Rechnungsoptionen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Positionen</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Rundung</translation>
    </message>
    <message>
        <source>Print the service period</source>
        <translation>Leistungszeitraum drucken</translation>
    </message>
    <message>
        <source>Service period from</source>
        <translation>Leistungszeitraum von</translation>
    </message>
    <message>
        <source>Service period to</source>
        <translation>Leistungszeitraum bis</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Service period</source>
        <translation>Leistungszeitraum</translation>
    </message>
    <message>
        <source>Reverse charge (no tax)</source>
        <translation>Reverse-Charge (ohne Steuer)</translation>
    </message>
    <message>
        <source>Tax note</source>
        <translation>Steuerhinweis</translation>
    </message>
    <message>
        <source>Payment QR code (EUR with an IBAN)</source>
        <translation>Zahlungs-QR-Code (EUR mit IBAN)</translation>
    </message>
    <message>
        <source>Attach e-invoice data (Factur-X)</source>
        <translation>E-Rechnungsdaten anhängen (Factur-X)</translation>
    </message>
    <message>
        <source>Client VAT ID</source>
        <translation>USt-IdNr. des Kunden</translation>
    </message>
    <message>
        <source>Buyer reference</source>
        <translation>Käuferreferenz</translation>
    </message>
    <message>
        <source>Leitweg-ID of public clients</source>
        <translation>Leitweg-ID öffentlicher Auftraggeber</translation>
    </message>
    <message>
        <source>Changed for this invoice only.</source>
        <translation>Nur für diese Rechnung geändert.</translation>
    </message>
    <message>
        <source>Use Client and Business Defaults</source>
        <translation>Vorgaben von Kunde und Unternehmen verwenden</translation>
    </message>
    <message>
        <source>Reverse charge</source>
        <translation>Reverse-Charge</translation>
    </message>
    <message>
        <source>changed for this invoice</source>
        <translation>für diese Rechnung geändert</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceEntryDelegate</name>
    <message>
        <source>billed</source>
        <translation>abgerechnet</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceEntryListModel</name>
    <message>
        <source>, billed</source>
        <translation>, abgerechnet</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceEntryListView</name>
    <message>
        <source>Line items</source>
        <translation>Positionen</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceListModel</name>
    <message>
        <source>Sent</source>
        <translation>Versendet</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Überfällig</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Bezahlt</translation>
    </message>
    <message>
        <source>Void</source>
        <translation>Storniert</translation>
    </message>
    <message>
        <source>Paid %1</source>
        <translation>Bezahlt am %1</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Issued</source>
        <translation>Ausgestellt</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Fällig</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceOptionsSection</name>
    <message>
        <source>US Letter</source>
        <translation>US Letter</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>One per entry</source>
        <translation>Eine pro Eintrag</translation>
    </message>
    <message>
        <source>One per project</source>
        <translation>Eine pro Projekt</translation>
    </message>
    <message>
        <source>One per project and task</source>
        <translation>Eine pro Projekt und Aufgabe</translation>
    </message>
    <message>
        <source>One per day</source>
        <translation>Eine pro Tag</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Up to %1 min per entry</source>
        <translation>Auf %1 Min. pro Eintrag</translation>
    </message>
    <message>
        <source>Invoices</source>
        <translation>Rechnungen</translation>
    </message>
    <message>
        <source>Defaults for every new invoice, and the details European invoices carry.</source>
        <translation>Vorgaben für jede neue Rechnung und die Angaben europäischer Rechnungen.</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Invoice language</source>
        <translation>Rechnungssprache</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Positionen</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Rundung</translation>
    </message>
    <message>
        <source>Print the service period</source>
        <translation>Leistungszeitraum drucken</translation>
    </message>
    <message>
        <source>Reverse charge by default (no tax)</source>
        <translation>Standardmäßig Reverse-Charge (ohne Steuer)</translation>
    </message>
    <message>
        <source>Payment QR code (EUR invoices with an IBAN)</source>
        <translation>Zahlungs-QR-Code (EUR-Rechnungen mit IBAN)</translation>
    </message>
    <message>
        <source>Tax note</source>
        <translation>Steuerhinweis</translation>
    </message>
    <message>
        <source>e.g. a small-business exemption</source>
        <translation>z. B. Kleinunternehmerregelung</translation>
    </message>
    <message>
        <source>VAT ID</source>
        <translation>USt-IdNr.</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Steuernummer</translation>
    </message>
    <message>
        <source>IBAN</source>
        <translation>IBAN</translation>
    </message>
    <message>
        <source>BIC</source>
        <translation>BIC</translation>
    </message>
    <message>
        <source>optional</source>
        <translation>optional</translation>
    </message>
    <message>
        <source>Account holder</source>
        <translation>Kontoinhaber</translation>
    </message>
    <message>
        <source>the business name</source>
        <translation>der Unternehmensname</translation>
    </message>
    <message>
        <source>Choose Logo…</source>
        <translation>Logo auswählen…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove Logo</source>
        <translation>Logo entfernen</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>No logo</source>
        <translation>Kein Logo</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceTab</name>
    <message>
        <source>Export Invoice</source>
        <translation>Rechnung exportieren</translation>
    </message>
    <message>
        <source>Your business name is empty.</source>
        <translation>Ihr Unternehmensname ist leer.</translation>
    </message>
    <message>
        <source>The invoice would come from “Your Business Name”, without your email or address. Add them in the Business tab first?</source>
        <translation>Die Rechnung käme von „Your Business Name“, ohne Ihre E-Mail-Adresse oder Anschrift. Zuerst im Tab „Unternehmen“ ergänzen?</translation>
    </message>
    <message>
        <source>Open Business Tab</source>
        <translation>Tab „Unternehmen“ öffnen</translation>
    </message>
    <message>
        <source>Export Anyway</source>
        <translation>Trotzdem exportieren</translation>
    </message>
    <message>
        <source>Invoice Details</source>
        <translation>Rechnungsdetails</translation>
    </message>
    <message>
        <source>Pick client</source>
        <translation>Kunde wählen</translation>
    </message>
    <message>
        <source>Select All Uninvoiced</source>
        <translation>Alle offenen auswählen</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Client Name</source>
        <translation>Kundenname</translation>
    </message>
    <message>
        <source>Client name</source>
        <translation>Kundenname</translation>
    </message>
    <message>
        <source>Client Email (optional)</source>
        <translation>Kunden-E-Mail (optional)</translation>
    </message>
    <message>
        <source>Client email</source>
        <translation>Kunden-E-Mail</translation>
    </message>
    <message>
        <source>Client Address (optional)</source>
        <translation>Kundenadresse (optional)</translation>
    </message>
    <message>
        <source>Client address</source>
        <translation>Kundenadresse</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Invoice #</source>
        <translation>Rechnungsnr.</translation>
    </message>
    <message>
        <source>Invoice number</source>
        <translation>Rechnungsnummer</translation>
    </message>
    <message>
        <source>Issue YYYY-MM-DD</source>
        <translation>Ausgestellt JJJJ-MM-TT</translation>
    </message>
    <message>
        <source>Issue date, YYYY-MM-DD</source>
        <translation>Rechnungsdatum, JJJJ-MM-TT</translation>
    </message>
    <message>
        <source>Due YYYY-MM-DD</source>
        <translation>Fällig JJJJ-MM-TT</translation>
    </message>
    <message>
        <source>Due date, YYYY-MM-DD</source>
        <translation>Fälligkeitsdatum, JJJJ-MM-TT</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Fällig</translation>
    </message>
    <message>
        <source>Issued</source>
        <translation>Ausgestellt</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Währung</translation>
    </message>
    <message>
        <source>Tax %</source>
        <translation>Steuer %</translation>
    </message>
    <message>
        <source>Tax percent</source>
        <translation>Steuersatz in Prozent</translation>
    </message>
    <message>
        <source>Mark entries invoiced</source>
        <translation>Einträge als abgerechnet markieren</translation>
    </message>
    <message>
        <source>Payment notes / terms</source>
        <translation>Zahlungshinweise / Bedingungen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>No entries for this client yet. Add time or import a Harvest CSV first.</source>
        <translation>Noch keine Einträge für diesen Kunden. Erfassen Sie zuerst Zeit oder importieren Sie eine Harvest-CSV.</translation>
    </message>
    <message>
        <source>Recent Exported Invoices</source>
        <translation>Zuletzt exportierte Rechnungen</translation>
    </message>
    <message>
        <source>Export E-Invoice XML…</source>
        <translation>E-Rechnung als XML exportieren…</translation>
    </message>
    <message>
        <source>XRechnung for public-sector clients, with their Leitweg-ID</source>
        <translation>XRechnung für öffentliche Auftraggeber, mit deren Leitweg-ID</translation>
    </message>
    <message>
        <source>Export PDF Invoice…</source>
        <translation>PDF-Rechnung exportieren…</translation>
    </message>
    <message>
        <source>Select client…</source>
        <translation>Kunde wählen…</translation>
    </message>
    <message>
        <source>Line Items (%1 selected)</source>
        <translation>Positionen (%1 ausgewählt)</translation>
    </message>
    <message>
        <source>The logo will be left out of this invoice: %1. Choose it again in the Business tab.</source>
        <translation>Das Logo fehlt auf dieser Rechnung: %1. Wählen Sie es im Tab „Unternehmen“ erneut aus.</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoicesTab</name>
    <message>
        <source>Invoices</source>
        <translation>Rechnungen</translation>
    </message>
    <message>
        <source>Press Return to open the invoice&apos;s PDF, or the menu key for its actions</source>
        <translation>Drücken Sie die Eingabetaste, um das PDF der Rechnung zu öffnen, oder die Menütaste für ihre Aktionen</translation>
    </message>
    <message>
        <source>No invoices yet. Invoices you export from the Invoice tab appear here.</source>
        <translation>Noch keine Rechnungen. Rechnungen, die Sie im Tab „Rechnung“ exportieren, erscheinen hier.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Überfällig</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Bezahlt</translation>
    </message>
    <message>
        <source>Mark as Paid…</source>
        <translation>Als bezahlt markieren…</translation>
    </message>
    <message>
        <source>Records the day the chosen invoice was paid</source>
        <translation>Erfasst den Tag, an dem die gewählte Rechnung bezahlt wurde</translation>
    </message>
    <message>
        <source>Mark as Unpaid</source>
        <translation>Als unbezahlt markieren</translation>
    </message>
    <message>
        <source>Counts the chosen invoice as outstanding again</source>
        <translation>Zählt die gewählte Rechnung wieder als offen</translation>
    </message>
    <message>
        <source>Void…</source>
        <translation>Stornieren…</translation>
    </message>
    <message>
        <source>Cancels the chosen invoice and opens its entries again</source>
        <translation>Storniert die gewählte Rechnung und gibt ihre Einträge wieder frei</translation>
    </message>
    <message>
        <source>Open PDF</source>
        <translation>PDF öffnen</translation>
    </message>
    <message>
        <source>Opens the archived copy of the chosen invoice</source>
        <translation>Öffnet die archivierte Kopie der gewählten Rechnung</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Shows the archived copy in the file manager</source>
        <translation>Zeigt die archivierte Kopie im Dateimanager</translation>
    </message>
    <message>
        <source>Duplicate as New Draft</source>
        <translation>Als neuen Entwurf duplizieren</translation>
    </message>
    <message>
        <source>Starts a new invoice for the same client in the Invoice tab</source>
        <translation>Beginnt im Tab „Rechnung“ eine neue Rechnung für denselben Kunden</translation>
    </message>
    <message>
        <source>All Clients</source>
        <translation>Alle Kunden</translation>
    </message>
    <message>
        <source>Void Invoice</source>
        <translation>Rechnung stornieren</translation>
    </message>
    <message>
        <source>Void invoice %1?</source>
        <translation>Rechnung %1 stornieren?</translation>
    </message>
    <message>
        <source>It stays in the list, marked void.</source>
        <translation>Sie bleibt in der Liste, als storniert markiert.</translation>
    </message>
    <message>
        <source>It stays in the list, marked void, and its time entry goes back to open so it can be invoiced again.</source>
        <translation>Sie bleibt in der Liste, als storniert markiert, und ihr Zeiteintrag wird wieder offen, damit er erneut abgerechnet werden kann.</translation>
    </message>
    <message>
        <source>It stays in the list, marked void, and its %1 time entries go back to open so they can be invoiced again.</source>
        <translation>Sie bleibt in der Liste, als storniert markiert, und ihre %1 Zeiteinträge werden wieder offen, damit sie erneut abgerechnet werden können.</translation>
    </message>
    <message>
        <source>Its number is not given out again. You can undo this.</source>
        <translation>Ihre Nummer wird nicht erneut vergeben. Sie können das rückgängig machen.</translation>
    </message>
    <message>
        <source>Invoice Copy Missing</source>
        <translation>Rechnungskopie fehlt</translation>
    </message>
    <message>
        <source>The archived copy of %1 is missing.</source>
        <translation>Die archivierte Kopie von %1 fehlt.</translation>
    </message>
    <message>
        <source>Regenerate it from the time entries that carry its number and the details kept with the invoice? The new copy is marked as regenerated in its document properties.</source>
        <translation>Aus den Zeiteinträgen mit ihrer Nummer und den mit der Rechnung gespeicherten Angaben neu erzeugen? Die neue Kopie wird in ihren Dokumenteigenschaften als neu erzeugt gekennzeichnet.</translation>
    </message>
    <message>
        <source>Regenerate</source>
        <translation>Neu erzeugen</translation>
    </message>
</context>
<context>
    <name>tallyloom::MarkPaidDialog</name>
    <message>
        <source>Mark as Paid</source>
        <translation>Als bezahlt markieren</translation>
    </message>
    <message>
        <source>When was %1 paid?</source>
        <translation>Wann wurde %1 bezahlt?</translation>
    </message>
    <message>
        <source>Date paid</source>
        <translation>Zahlungsdatum</translation>
    </message>
    <message>
        <source>The day the payment came in, as YYYY-MM-DD</source>
        <translation>Der Tag des Zahlungseingangs, als JJJJ-MM-TT</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>tallyloom::MenuBarPopoverView</name>
    <message>
        <source>Open Workspace &amp; Invoices</source>
        <translation>Arbeitsbereich &amp; Rechnungen öffnen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Verstrichene Zeit</translation>
    </message>
    <message>
        <source>Correct the start, or stop at another time</source>
        <translation>Beginn korrigieren oder zu einer anderen Zeit stoppen</translation>
    </message>
    <message>
        <source>Timer discarded.</source>
        <translation>Timer verworfen.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Brings the discarded timer back</source>
        <translation>Holt den verworfenen Timer zurück</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>Task (optional)</source>
        <translation>Aufgabe (optional)</translation>
    </message>
    <message>
        <source>Rate/hr</source>
        <translation>Satz/Std.</translation>
    </message>
    <message>
        <source>Notes (what are you working on?)</source>
        <translation>Notizen (woran arbeiten Sie?)</translation>
    </message>
    <message>
        <source>Start Timer</source>
        <translation>Timer starten</translation>
    </message>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Stoppen &amp; speichern</translation>
    </message>
    <message>
        <source>Discard running timer</source>
        <translation>Laufenden Timer verwerfen</translation>
    </message>
    <message>
        <source>Stops the timer without saving its time</source>
        <translation>Stoppt den Timer, ohne die Zeit zu speichern</translation>
    </message>
    <message>
        <source>Today (%1 hrs)</source>
        <translation>Heute (%1 Std.)</translation>
    </message>
    <message>
        <source>Loading your time log…</source>
        <translation>Ihr Zeitprotokoll wird geladen…</translation>
    </message>
</context>
<context>
    <name>tallyloom::QtPlatform</name>
    <message>
        <source>plain text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source>%1 files (%2)</source>
        <translation>%1-Dateien (%2)</translation>
    </message>
    <message>
        <source>“%1” is a folder, not a file.</source>
        <translation>„%1“ ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>The file “%1” could not be opened: %2.</source>
        <translation>Die Datei „%1“ konnte nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>The file “%1” could not be read: %2.</source>
        <translation>Die Datei „%1“ konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The file “%1” is not UTF-8 text.</source>
        <translation>Die Datei „%1“ ist kein UTF-8-Text.</translation>
    </message>
    <message>
        <source>“%1” could not be saved: %2.</source>
        <translation>„%1“ konnte nicht gespeichert werden: %2.</translation>
    </message>
</context>
<context>
    <name>tallyloom::ReportChart</name>
    <message>
        <source>Hours chart</source>
        <translation>Stundendiagramm</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> Std.</translation>
    </message>
    <message>
        <source>%1: %2 hrs, %3 billable</source>
        <translation>%1: %2 Std., %3 abrechenbar</translation>
    </message>
    <message>
        <source>No entries in this range</source>
        <translation>Keine Einträge in diesem Zeitraum</translation>
    </message>
    <message>
        <source>Hours per day from %1 to %2: %3 hrs, %4 billable. Most: %5</source>
        <translation>Stunden pro Tag von %1 bis %2: %3 Std., %4 abrechenbar. Am meisten: %5</translation>
    </message>
    <message>
        <source>Hours per week from %1 to %2: %3 hrs, %4 billable. Most: %5</source>
        <translation>Stunden pro Woche von %1 bis %2: %3 Std., %4 abrechenbar. Am meisten: %5</translation>
    </message>
    <message>
        <source>Hours per month from %1 to %2: %3 hrs, %4 billable. Most: %5</source>
        <translation>Stunden pro Monat von %1 bis %2: %3 Std., %4 abrechenbar. Am meisten: %5</translation>
    </message>
    <message>
        <source>Choose another range or client, or add time in the Time Log.</source>
        <translation>Wählen Sie einen anderen Zeitraum oder Kunden oder erfassen Sie Zeit im Zeitprotokoll.</translation>
    </message>
</context>
<context>
    <name>tallyloom::ReportTableModel</name>
    <message>
        <source>%1 — shows its entries in the Time Log</source>
        <translation>%1 – zeigt die Einträge im Zeitprotokoll</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Anteil</translation>
    </message>
    <message>
        <source>Billable Amount</source>
        <translation>Abrechenbarer Betrag</translation>
    </message>
    <message>
        <source>Open Amount</source>
        <translation>Offener Betrag</translation>
    </message>
</context>
<context>
    <name>tallyloom::ReportsTab</name>
    <message>
        <source>Breakdown</source>
        <translation>Aufschlüsselung</translation>
    </message>
    <message>
        <source>Click a row or press Return to see its entries in the Time Log</source>
        <translation>Klicken Sie auf eine Zeile oder drücken Sie die Eingabetaste, um ihre Einträge im Zeitprotokoll zu sehen</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Billable only</source>
        <translation>Nur abrechenbare</translation>
    </message>
    <message>
        <source>Total Hours</source>
        <translation>Stunden gesamt</translation>
    </message>
    <message>
        <source>Billable Hours</source>
        <translation>Abrechenbare Stunden</translation>
    </message>
    <message>
        <source>Billable Amount</source>
        <translation>Abrechenbarer Betrag</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Invoiced</source>
        <translation>Abgerechnet</translation>
    </message>
    <message>
        <source>Group by</source>
        <translation>Gruppieren nach</translation>
    </message>
    <message>
        <source>Export Report CSV…</source>
        <translation>Bericht als CSV exportieren…</translation>
    </message>
    <message>
        <source>Saves the breakdown table as a CSV file</source>
        <translation>Speichert die Aufschlüsselung als CSV-Datei</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> Std.</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Exported invoices not yet paid, as of today</source>
        <translation>Exportierte, noch nicht bezahlte Rechnungen, Stand heute</translation>
    </message>
</context>
<context>
    <name>tallyloom::RestoreDialog</name>
    <message>
        <source>Restore from Backup</source>
        <translation>Aus Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Unreadable</source>
        <translation>Unlesbar</translation>
    </message>
    <message>
        <source> cannot be read, so it cannot be restored.</source>
        <translation> ist nicht lesbar und kann daher nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation>1 Eintrag</translation>
    </message>
    <message numerus="yes">
        <source>%Ln entries</source>
        <translation>
            <numerusform>%Ln Eintrag</numerusform>
            <numerusform>%Ln Einträge</numerusform>
        </translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Before import</source>
        <translation>Vor dem Import</translation>
    </message>
    <message>
        <source>Before restore</source>
        <translation>Vor der Wiederherstellung</translation>
    </message>
    <message>
        <source>Previous save</source>
        <translation>Vorheriges Speichern</translation>
    </message>
    <message>
        <source>Set aside</source>
        <translation>Beiseitegelegt</translation>
    </message>
    <message>
        <source>Before sync</source>
        <translation>Vor der Synchronisierung</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 Byte</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <translation>
            <numerusform>%n Byte</numerusform>
            <numerusform>%n Bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose a copy of your data to bring back. The current data is kept as a backup first.</source>
        <translation>Wählen Sie eine Kopie Ihrer Daten zum Wiederherstellen. Die aktuellen Daten werden vorher gesichert.</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Sicherungen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Latest Entry</source>
        <translation>Neuester Eintrag</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Restore from File…</source>
        <translation>Aus Datei wiederherstellen…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Reading the backups…</source>
        <translation>Sicherungen werden gelesen…</translation>
    </message>
    <message>
        <source>No backups yet. They are made as you work.</source>
        <translation>Noch keine Sicherungen. Sie entstehen, während Sie arbeiten.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>The backup of %1 can no longer be read. Choose another one.</source>
        <translation>Die Sicherung vom %1 ist nicht mehr lesbar. Wählen Sie eine andere.</translation>
    </message>
    <message>
        <source>“%1” could not be restored: it is not a readable Tallyloom data file.</source>
        <translation>„%1“ konnte nicht wiederhergestellt werden: Es ist keine lesbare Tallyloom-Datendatei.</translation>
    </message>
    <message>
        <source>a file, %1</source>
        <translation>Datei, %1</translation>
    </message>
    <message>
        <source>Replace the current data with the backup of %1 (%2)? You can undo this.</source>
        <translation>Die aktuellen Daten durch die Sicherung vom %1 (%2) ersetzen? Sie können das rückgängig machen.</translation>
    </message>
    <message>
        <source>1 entry on %1 stays invoiced.</source>
        <translation>1 Eintrag auf %1 bleibt abgerechnet.</translation>
    </message>
    <message>
        <source>1 entry on %1</source>
        <translation>1 Eintrag auf %1</translation>
    </message>
    <message>
        <source>%1 entries on %2</source>
        <translation>%1 Einträge auf %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1 stay invoiced.</source>
        <translation>%1 bleiben abgerechnet.</translation>
    </message>
</context>
<context>
    <name>tallyloom::SingleInstance</name>
    <message>
        <source>The folder %1 could not be created: %2.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>The folder %1 is a symbolic link; it is refused, as the sockets must live in a private folder of their own.</source>
        <translation>Der Ordner %1 ist ein symbolischer Link; er wird abgelehnt, da die Sockets in einem eigenen privaten Ordner liegen müssen.</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened: %2.</source>
        <translation>Der Ordner %1 konnte nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be checked: %2.</source>
        <translation>Der Ordner %1 konnte nicht geprüft werden: %2.</translation>
    </message>
    <message>
        <source>The folder %1 belongs to another user.</source>
        <translation>Der Ordner %1 gehört einem anderen Benutzer.</translation>
    </message>
    <message>
        <source>The folder %1 can be entered by other users (mode %2); it must be private (0700).</source>
        <translation>Der Ordner %1 ist für andere Benutzer zugänglich (Modus %2); er muss privat sein (0700).</translation>
    </message>
    <message>
        <source>Tallyloom cannot lock its data folder %1: %2. It does not start, so that two copies never overwrite each other&apos;s saves.</source>
        <translation>Tallyloom kann seinen Datenordner %1 nicht sperren: %2. Es startet nicht, damit nie zwei Instanzen gegenseitig ihre Speicherstände überschreiben.</translation>
    </message>
    <message>
        <source>Tallyloom does not start: its data folder %1 belongs to another user.</source>
        <translation>Tallyloom startet nicht: Sein Datenordner %1 gehört einem anderen Benutzer.</translation>
    </message>
    <message>
        <source>The data folder %1 was open to other users (mode %2); it is now private (0700).</source>
        <translation>Der Datenordner %1 war für andere Benutzer offen (Modus %2); er ist jetzt privat (0700).</translation>
    </message>
    <message>
        <source>The database %1/database.json was readable by other users (mode %2); it is now private (0600).</source>
        <translation>Die Datenbank %1/database.json war für andere Benutzer lesbar (Modus %2); sie ist jetzt privat (0600).</translation>
    </message>
    <message>
        <source>Tallyloom is already running for %1, but it does not answer. Quit it (or end its process) and start Tallyloom again.</source>
        <translation>Tallyloom läuft bereits für %1, antwortet aber nicht. Beenden Sie es (oder seinen Prozess) und starten Sie Tallyloom erneut.</translation>
    </message>
</context>
<context>
    <name>tallyloom::SyncSection</name>
    <message>
        <source>no changes yet</source>
        <translation>noch keine Änderungen</translation>
    </message>
    <message>
        <source>last change %1</source>
        <translation>letzte Änderung %1</translation>
    </message>
    <message>
        <source>Sync Through a Folder</source>
        <translation>Über einen Ordner synchronisieren</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>Stop Syncing</source>
        <translation>Synchronisierung beenden</translation>
    </message>
    <message>
        <source>This computer’s name:</source>
        <translation>Name dieses Computers:</translation>
    </message>
    <message>
        <source>This computer’s name</source>
        <translation>Name dieses Computers</translation>
    </message>
    <message>
        <source>Choose a folder of its own that Syncthing, Nextcloud, Dropbox or a network share replicates between your computers; each computer writes only its own files there, so nothing is lost when two change the time log while apart. Syncing the data folder itself is not the supported way: the app then merges what it finds, but edits made on two computers at once can be lost.</source>
        <translation>Wählen Sie einen eigenen Ordner, den Syncthing, Nextcloud, Dropbox oder eine Netzwerkfreigabe zwischen Ihren Computern abgleicht; jeder Computer schreibt dort nur seine eigenen Dateien, sodass nichts verloren geht, wenn zwei getrennt voneinander das Zeitprotokoll ändern. Den Datenordner selbst zu synchronisieren wird nicht unterstützt: Die App führt dann zusammen, was sie findet, aber gleichzeitige Änderungen auf zwei Computern können verloren gehen.</translation>
    </message>
    <message>
        <source>Syncing through %1</source>
        <translation>Synchronisierung über %1</translation>
    </message>
    <message>
        <source>This time log stays on this computer.</source>
        <translation>Dieses Zeitprotokoll bleibt auf diesem Computer.</translation>
    </message>
    <message>
        <source>Choose Another Folder…</source>
        <translation>Anderen Ordner wählen…</translation>
    </message>
    <message>
        <source>Sync this time log through a folder…</source>
        <translation>Dieses Zeitprotokoll über einen Ordner synchronisieren…</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No other computer has written to the folder yet.</source>
        <translation>Noch hat kein anderer Computer in den Ordner geschrieben.</translation>
    </message>
    <message>
        <source>Not syncing now: %1</source>
        <translation>Derzeit keine Synchronisierung: %1</translation>
    </message>
    <message>
        <source>Skipped %1</source>
        <translation>Übersprungen: %1</translation>
    </message>
    <message>
        <source>Could not sync: %1.</source>
        <translation>Synchronisieren nicht möglich: %1.</translation>
    </message>
</context>
<context>
    <name>tallyloom::TallyloomApp</name>
    <message>
        <source>Quit Tallyloom?</source>
        <translation>Tallyloom beenden?</translation>
    </message>
    <message>
        <source>Your latest changes could not be saved. If you quit now, they are lost.</source>
        <translation>Ihre letzten Änderungen konnten nicht gespeichert werden. Wenn Sie jetzt beenden, gehen sie verloren.</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Trotzdem beenden</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeEntryDelegate</name>
    <message>
        <source>Toggle invoiced status</source>
        <translation>Abrechnungsstatus umschalten</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <translation>Eintrag löschen</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeEntryListModel</name>
    <message>
        <source>Time entry</source>
        <translation>Zeiteintrag</translation>
    </message>
    <message>
        <source>Space: %1. Delete: Delete entry.</source>
        <translation>Leertaste: %1. Entf: Eintrag löschen.</translation>
    </message>
    <message>
        <source>Mark as open</source>
        <translation>Als offen markieren</translation>
    </message>
    <message>
        <source>Mark as invoiced</source>
        <translation>Als abgerechnet markieren</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <translation>Eintrag löschen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Invoiced</source>
        <translation>Abgerechnet</translation>
    </message>
    <message>
        <source>Non-bill</source>
        <translation>Nicht abr.</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> Stunden</translation>
    </message>
    <message>
        <source>open</source>
        <translation>offen</translation>
    </message>
    <message>
        <source>invoiced as </source>
        <translation>abgerechnet als </translation>
    </message>
    <message>
        <source>invoiced</source>
        <translation>abgerechnet</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeLogRangeFilter</name>
    <message>
        <source>Dates</source>
        <translation>Zeitraum</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeLogTab</name>
    <message>
        <source>Time entries</source>
        <translation>Zeiteinträge</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Uninvoiced only</source>
        <translation>Nur offene</translation>
    </message>
    <message>
        <source>Search client, project, notes…</source>
        <translation>Kunde, Projekt, Notizen suchen…</translation>
    </message>
    <message>
        <source>Import Harvest CSV</source>
        <translation>Harvest-CSV importieren</translation>
    </message>
    <message>
        <source>Backup CSV</source>
        <translation>CSV-Sicherung</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>Import Harvest CSV…</source>
        <translation>Harvest-CSV importieren…</translation>
    </message>
    <message>
        <source>Stored 100% locally in %1</source>
        <translation>Zu 100 % lokal gespeichert in %1</translation>
    </message>
    <message>
        <source>Create Invoice from View</source>
        <translation>Rechnung aus Ansicht erstellen</translation>
    </message>
    <message numerus="yes">
        <source>%n entries · %1 hrs · Billable %2</source>
        <translation>
            <numerusform>%n Eintrag · %1 Std. · Abrechenbar %2</numerusform>
            <numerusform>%n Einträge · %1 Std. · Abrechenbar %2</numerusform>
        </translation>
    </message>
    <message>
        <source>No entries match your filter</source>
        <translation>Keine Einträge passen zum Filter</translation>
    </message>
    <message>
        <source>No time entries yet</source>
        <translation>Noch keine Zeiteinträge</translation>
    </message>
    <message>
        <source>Try clearing the search box or unchecking Uninvoiced only.</source>
        <translation>Leeren Sie das Suchfeld oder deaktivieren Sie „Nur offene“.</translation>
    </message>
    <message>
        <source>Start the menu bar timer, add an entry, or import a Harvest Detailed Time Report CSV.</source>
        <translation>Starten Sie den Timer im Panel, fügen Sie einen Eintrag hinzu oder importieren Sie eine Harvest-CSV „Detailed Time Report“.</translation>
    </message>
    <message>
        <source>Edit Entry…</source>
        <translation>Eintrag bearbeiten…</translation>
    </message>
    <message>
        <source>Duplicate Entry</source>
        <translation>Eintrag duplizieren</translation>
    </message>
    <message>
        <source>Mark as Open</source>
        <translation>Als offen markieren</translation>
    </message>
    <message>
        <source>Mark as Invoiced</source>
        <translation>Als abgerechnet markieren</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Eintrag löschen</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimerPreferencesSection</name>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Ask about idle time after</source>
        <translation>Nach Inaktivität fragen nach</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Remind me when a timer runs longer than</source>
        <translation>Erinnern, wenn ein Timer länger läuft als</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Sleep and a locked screen count as time away too.</source>
        <translation>Ruhezustand und gesperrter Bildschirm zählen ebenfalls als Abwesenheit.</translation>
    </message>
    <message>
        <source>This desktop does not report idle time; sleep is still noticed.</source>
        <translation>Diese Arbeitsumgebung meldet keine Inaktivität; der Ruhezustand wird trotzdem erkannt.</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimerStartEditor</name>
    <message>
        <source>Started %1</source>
        <translation>Gestartet %1</translation>
    </message>
    <message>
        <source>Started %1 %2</source>
        <translation>Gestartet %1 %2</translation>
    </message>
    <message>
        <source>Timer Start</source>
        <translation>Timerbeginn</translation>
    </message>
    <message>
        <source>Start date and time</source>
        <translation>Startdatum und -zeit</translation>
    </message>
    <message>
        <source>Stop at…</source>
        <translation>Stoppen um…</translation>
    </message>
    <message>
        <source>Stops the timer at a time you choose instead of now</source>
        <translation>Stoppt den Timer zu einer gewählten Zeit statt jetzt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Move Start</source>
        <translation>Beginn verschieben</translation>
    </message>
    <message>
        <source>Stop Timer At</source>
        <translation>Timer stoppen um</translation>
    </message>
    <message>
        <source>End date and time</source>
        <translation>Enddatum und -zeit</translation>
    </message>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Stoppen &amp; speichern</translation>
    </message>
</context>
<context>
    <name>tallyloom::TrayItem</name>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Stoppen &amp; speichern</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Open Workspace &amp; Invoices</source>
        <translation>Arbeitsbereich &amp; Rechnungen öffnen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>tallyloom::WorkspaceView</name>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
    <message>
        <source>Tallyloom logo</source>
        <translation>Tallyloom-Logo</translation>
    </message>
    <message>
        <source>Workspace tabs</source>
        <translation>Tabs des Arbeitsbereichs</translation>
    </message>
    <message>
        <source>Shows the %1 tab (Ctrl+%2)</source>
        <translation>Zeigt den Tab „%1“ (Strg+%2)</translation>
    </message>
    <message>
        <source>Start Timer</source>
        <translation>Timer starten</translation>
    </message>
    <message>
        <source>Running timer</source>
        <translation>Laufender Timer</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Verstrichene Zeit</translation>
    </message>
    <message>
        <source>Correct the start, or stop at another time</source>
        <translation>Beginn korrigieren oder zu einer anderen Zeit stoppen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Stops the timer and saves the time as an entry</source>
        <translation>Stoppt den Timer und speichert die Zeit als Eintrag</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Reverts the change this message reports</source>
        <translation>Macht die hier gemeldete Änderung rückgängig</translation>
    </message>
    <message>
        <source>Show Warnings…</source>
        <translation>Warnungen anzeigen…</translation>
    </message>
    <message>
        <source>Lists every warning of the import</source>
        <translation>Listet alle Warnungen des Imports auf</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Dismiss message</source>
        <translation>Meldung ausblenden</translation>
    </message>
    <message>
        <source>Hides this message</source>
        <translation>Blendet diese Meldung aus</translation>
    </message>
    <message>
        <source>Import Warnings</source>
        <translation>Importwarnungen</translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation>1 Warnung</translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <translation>
            <numerusform>%n Warnung</numerusform>
            <numerusform>%n Warnungen</numerusform>
        </translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Warnungen</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Alle kopieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Overdue invoices</source>
        <translation>Überfällige Rechnungen</translation>
    </message>
    <message>
        <source>Show Overdue</source>
        <translation>Überfällige zeigen</translation>
    </message>
    <message>
        <source>Opens the Invoices tab with the overdue invoices</source>
        <translation>Öffnet den Tab „Rechnungen“ mit den überfälligen Rechnungen</translation>
    </message>
    <message>
        <source>Invoices</source>
        <translation>Rechnungen</translation>
    </message>
</context>
<context>
    <name>tallyloom::WorkspaceWindow</name>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Import Harvest CSV…</source>
        <translation>Harvest-CSV importieren…</translation>
    </message>
    <message>
        <source>Export CSV Backup…</source>
        <translation>CSV-Sicherung exportieren…</translation>
    </message>
    <message>
        <source>Export E-Invoice XML…</source>
        <translation>E-Rechnung als XML exportieren…</translation>
    </message>
    <message>
        <source>Restore from Backup…</source>
        <translation>Aus Sicherung wiederherstellen…</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>%1 is the name of the change, such as &quot;Delete Entry&quot;.</extracomment>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>%1 is the name of the change, such as &quot;Delete Entry&quot;.</extracomment>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>%1 rückgängig machen</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>%1 wiederherstellen</translation>
    </message>
    <message>
        <source>Add Entry…</source>
        <translation>Eintrag hinzufügen…</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Timer Panel</source>
        <translation>Timer-Panel</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Nächster Tab</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Vorheriger Tab</translation>
    </message>
    <message>
        <source>Shows the entries whose text contains what you type (Ctrl+F)</source>
        <translation>Zeigt die Einträge, deren Text Ihre Eingabe enthält (Strg+F)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Loading your time log…</source>
        <translation>Ihr Zeitprotokoll wird geladen…</translation>
    </message>
</context>
</TS>
