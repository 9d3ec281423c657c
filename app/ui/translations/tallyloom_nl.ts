<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>StateText</name>
    <message>
        <source>Saved %1 hrs to %2 / %3.</source>
        <translation>%1 uur opgeslagen voor %2 / %3.</translation>
    </message>
    <message>
        <source>Discarded running timer.</source>
        <translation>Lopende timer verwijderd.</translation>
    </message>
    <message>
        <source>Added %1 hrs for %2.</source>
        <translation>%1 uur toegevoegd voor %2.</translation>
    </message>
    <message>
        <source>Updated entry for %1 / %2.</source>
        <translation>Invoer voor %1 / %2 bijgewerkt.</translation>
    </message>
    <message>
        <source>Duplicated entry for %1 / %2.</source>
        <translation>Invoer voor %1 / %2 gedupliceerd.</translation>
    </message>
    <message>
        <source>Deleted entry for %1 / %2.</source>
        <translation>Invoer voor %1 / %2 verwijderd.</translation>
    </message>
    <message>
        <source>Discarded %1 of away time.</source>
        <translation>%1 afwezigheid verwijderd.</translation>
    </message>
    <message>
        <source>Could not undo %1: %2</source>
        <extracomment>%1 is the name of the change, as the Edit menu shows it; %2 says why.</extracomment>
        <translation>Kon ‘%1’ niet ongedaan maken: %2</translation>
    </message>
    <message>
        <source>Could not redo %1: %2</source>
        <extracomment>%1 is the name of the change, as the Edit menu shows it; %2 says why.</extracomment>
        <translation>Kon ‘%1’ niet opnieuw uitvoeren: %2</translation>
    </message>
    <message numerus="yes">
        <source>Restored the backup of %1: %n entries. The copy of the data before the restore could not be kept: %2.</source>
        <translation>
            <numerusform>Back-up ‘%1’ teruggezet: %n invoer. De kopie van de gegevens van vóór het terugzetten kon niet worden bewaard: %2.</numerusform>
            <numerusform>Back-up ‘%1’ teruggezet: %n invoeren. De kopie van de gegevens van vóór het terugzetten kon niet worden bewaard: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored the backup of %1: %n entries.</source>
        <translation>
            <numerusform>Back-up ‘%1’ teruggezet: %n invoer.</numerusform>
            <numerusform>Back-up ‘%1’ teruggezet: %n invoeren.</numerusform>
        </translation>
    </message>
    <message>
        <source>Restored the backup of %1 in memory, but it is not yet saved. %2</source>
        <translation>Back-up ‘%1’ in het geheugen teruggezet, maar nog niet opgeslagen. %2</translation>
    </message>
    <message>
        <source>Could not save your changes: %1. They are kept and saved again with your next change.</source>
        <translation>Je wijzigingen konden niet worden opgeslagen: %1. Ze blijven bewaard en worden bij je volgende wijziging opnieuw opgeslagen.</translation>
    </message>
    <message>
        <source>Could not save your changes: %1.</source>
        <translation>Je wijzigingen konden niet worden opgeslagen: %1.</translation>
    </message>
    <message>
        <source>Your changes are saved, but today&apos;s backup snapshot could not be written: %1.</source>
        <translation>Je wijzigingen zijn opgeslagen, maar de back-up van vandaag kon niet worden geschreven: %1.</translation>
    </message>
    <message>
        <source>Could not read CSV file: %1</source>
        <translation>Kon CSV-bestand niet lezen: %1</translation>
    </message>
    <message>
        <source>%1, kept in memory but not yet saved. %2</source>
        <translation>%1, in het geheugen bewaard maar nog niet opgeslagen. %2</translation>
    </message>
    <message>
        <source>%1. The backup of the document before the import could not be written: %2.</source>
        <translation>%1. De back-up van de gegevens van vóór het importeren kon niet worden geschreven: %2.</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n entries</source>
        <translation>
            <numerusform>%n invoer geïmporteerd</numerusform>
            <numerusform>%n invoeren geïmporteerd</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>skipped %n duplicates</source>
        <extracomment>Part of the import&apos;s summary, after &quot;Imported 3 entries ·&quot;.</extracomment>
        <translation>
            <numerusform>%n duplicaat overgeslagen</numerusform>
            <numerusform>%n duplicaten overgeslagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <extracomment>Part of the import&apos;s summary, after &quot;Imported 3 entries ·&quot;.</extracomment>
        <translation>
            <numerusform>%n waarschuwing</numerusform>
            <numerusform>%n waarschuwingen</numerusform>
        </translation>
    </message>
    <message>
        <source>CSV export failed: %1</source>
        <translation>CSV-export mislukt: %1</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n entries to %1.</source>
        <translation>
            <numerusform>%n invoer geëxporteerd naar %1.</numerusform>
            <numerusform>%n invoeren geëxporteerd naar %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>No entries in current view to invoice.</source>
        <translation>Geen invoeren om te factureren in de huidige weergave.</translation>
    </message>
    <message>
        <source>Select at least one time entry before exporting an invoice.</source>
        <translation>Selecteer minstens één tijdinvoer voordat je een factuur exporteert.</translation>
    </message>
    <message>
        <source>Cannot export the e-invoice (XRechnung). %1</source>
        <translation>Kan de e-factuur (XRechnung) niet exporteren. %1</translation>
    </message>
    <message>
        <source>Could not save XML: %1</source>
        <translation>Kon XML niet opslaan: %1</translation>
    </message>
    <message>
        <source>Cannot export this invoice: its total is too large to compute. Check the rates and hours of the selected entries.</source>
        <translation>Kan deze factuur niet exporteren: het totaal is te groot om te berekenen. Controleer de tarieven en uren van de geselecteerde invoeren.</translation>
    </message>
    <message numerus="yes">
        <source>Cannot export this invoice: %n selected entries are not in %1. An invoice holds one currency.</source>
        <extracomment>%2 is a currency code such as EUR.</extracomment>
        <translation>
            <numerusform>Kan deze factuur niet exporteren: %n geselecteerde invoer is niet in %1. Een factuur heeft één valuta.</numerusform>
            <numerusform>Kan deze factuur niet exporteren: %n geselecteerde invoeren zijn niet in %1. Een factuur heeft één valuta.</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to render PDF invoice.</source>
        <translation>Kon de PDF-factuur niet maken.</translation>
    </message>
    <message>
        <source>Could not add the e-invoice data to the PDF: %1</source>
        <translation>Kon de e-factuurgegevens niet aan de PDF toevoegen: %1</translation>
    </message>
    <message>
        <source>Cannot attach the e-invoice data (Factur-X). %1</source>
        <translation>Kan de e-factuurgegevens (Factur-X) niet toevoegen. %1</translation>
    </message>
    <message>
        <source>Could not save PDF: %1</source>
        <translation>Kon PDF niet opslaan: %1</translation>
    </message>
    <message>
        <source>Could not keep a copy of the invoice in %1: %2. The PDF was saved as %3, but the invoice was not recorded.</source>
        <translation>Kon geen kopie van de factuur bewaren in %1: %2. De PDF is opgeslagen als %3, maar de factuur is niet geregistreerd.</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <extracomment>%1 is a file name.</extracomment>
        <translation>%1 opgeslagen.</translation>
    </message>
    <message>
        <source>Enter both dates as YYYY-MM-DD.</source>
        <translation>Voer beide datums in als JJJJ-MM-DD.</translation>
    </message>
    <message>
        <source>The start date is after the end date.</source>
        <translation>De begindatum ligt na de einddatum.</translation>
    </message>
    <message>
        <source>Report export failed: %1</source>
        <translation>Rapportexport mislukt: %1</translation>
    </message>
    <message>
        <source>the range has no days.</source>
        <translation>de periode bevat geen dagen.</translation>
    </message>
    <message>
        <source>Exported the report to %1.</source>
        <translation>Rapport geëxporteerd naar %1.</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Deze week</translation>
    </message>
    <message>
        <source>Last Week</source>
        <translation>Vorige week</translation>
    </message>
    <message>
        <source>This Month</source>
        <translation>Deze maand</translation>
    </message>
    <message>
        <source>Last Month</source>
        <translation>Vorige maand</translation>
    </message>
    <message>
        <source>This Quarter</source>
        <translation>Dit kwartaal</translation>
    </message>
    <message>
        <source>This Year</source>
        <translation>Dit jaar</translation>
    </message>
    <message>
        <source>Last 12 Months</source>
        <translation>Afgelopen 12 maanden</translation>
    </message>
    <message>
        <source>All Time</source>
        <translation>Alles</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>A report range of dates the user types.</extracomment>
        <translation>Aangepast</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Klant</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Taak</translation>
    </message>
    <message>
        <source>No Task</source>
        <translation>Geen taak</translation>
    </message>
    <message>
        <source>All Clients</source>
        <translation>Alle klanten</translation>
    </message>
    <message>
        <source>No timer is running.</source>
        <translation>Er loopt geen timer.</translation>
    </message>
    <message>
        <source>The start cannot be in the future.</source>
        <translation>Het begin kan niet in de toekomst liggen.</translation>
    </message>
    <message>
        <source>The start cannot be more than 7 days ago.</source>
        <translation>Het begin kan niet meer dan 7 dagen geleden zijn.</translation>
    </message>
    <message>
        <source>The end cannot be before the start.</source>
        <translation>Het einde kan niet vóór het begin liggen.</translation>
    </message>
    <message>
        <source>The end cannot be in the future.</source>
        <translation>Het einde kan niet in de toekomst liggen.</translation>
    </message>
    <message numerus="yes">
        <source>Timer for %1 / %2 has run for %n hours.</source>
        <translation>
            <numerusform>De timer voor %1 / %2 loopt al %n uur.</numerusform>
            <numerusform>De timer voor %1 / %2 loopt al %n uur.</numerusform>
        </translation>
    </message>
    <message>
        <source>You were away from %1 to %2 (%3). The timer kept running.</source>
        <translation>Je was afwezig van %1 tot %2 (%3). De timer liep door.</translation>
    </message>
    <message>
        <source>Keep Time</source>
        <translation>Tijd behouden</translation>
    </message>
    <message>
        <source>Discard Away Time</source>
        <translation>Afwezigheid verwijderen</translation>
    </message>
    <message>
        <source>Stop at %1</source>
        <extracomment>%1 is a clock time such as 12:05.</extracomment>
        <translation>Stoppen om %1</translation>
    </message>
    <message>
        <source>Save Until %1 and Restart</source>
        <extracomment>%1 is a clock time such as 12:05.</extracomment>
        <translation>Opslaan tot %1 en herstarten</translation>
    </message>
    <message numerus="yes">
        <source>%n hrs %1 min</source>
        <extracomment>A span of time away, such as &quot;1 hr 5 min&quot;.</extracomment>
        <translation>
            <numerusform>%n uur %1 min</numerusform>
            <numerusform>%n uur %1 min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hrs</source>
        <extracomment>A span of time away.</extracomment>
        <translation>
            <numerusform>%n uur</numerusform>
            <numerusform>%n uur</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <extracomment>A span of time away, in minutes.</extracomment>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
    <message>
        <source>Time Log</source>
        <translation>Urenlogboek</translation>
    </message>
    <message>
        <source>Invoice</source>
        <extracomment>The workspace tab where invoices are composed.</extracomment>
        <translation>Factuur</translation>
    </message>
    <message>
        <source>Business</source>
        <extracomment>The workspace tab with the business profile.</extracomment>
        <translation>Bedrijf</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Invoer toevoegen</translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation>Invoer bewerken</translation>
    </message>
    <message>
        <source>Duplicate Entry</source>
        <translation>Invoer dupliceren</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Invoer verwijderen</translation>
    </message>
    <message>
        <source>Mark as Open</source>
        <translation>Markeren als open</translation>
    </message>
    <message>
        <source>Mark as Invoiced</source>
        <translation>Markeren als gefactureerd</translation>
    </message>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Stoppen en opslaan</translation>
    </message>
    <message>
        <source>Discard Timer</source>
        <translation>Timer verwijderen</translation>
    </message>
    <message>
        <source>Import</source>
        <extracomment>The undo name of a CSV import.</extracomment>
        <translation>Importeren</translation>
    </message>
    <message>
        <source>Restore</source>
        <extracomment>The undo name of a restore from a backup.</extracomment>
        <translation>Terugzetten</translation>
    </message>
    <message>
        <source>Save and Restart</source>
        <translation>Opslaan en herstarten</translation>
    </message>
    <message>
        <source>Changes from other computers</source>
        <translation>Wijzigingen van andere computers</translation>
    </message>
    <message>
        <source>Changes from %1</source>
        <translation>Wijzigingen van %1</translation>
    </message>
    <message>
        <source>Could not sync through %1: %2.</source>
        <translation>Kon niet synchroniseren via %1: %2.</translation>
    </message>
    <message>
        <source>Syncing through %1.</source>
        <translation>Synchroniseren via %1.</translation>
    </message>
    <message>
        <source>Stopped syncing. The time log stays on this computer.</source>
        <translation>Synchronisatie gestopt. Het urenlogboek blijft op deze computer.</translation>
    </message>
    <message>
        <source>Could not write this change into the sync folder: %1</source>
        <translation>Kon deze wijziging niet in de synchronisatiemap schrijven: %1</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>de map %1 bestaat niet</translation>
    </message>
    <message>
        <source>the folder is the data folder or inside it; choose a folder of its own</source>
        <translation>de map is de gegevensmap of ligt erin; kies een eigen map</translation>
    </message>
    <message>
        <source>the computer&apos;s name is empty</source>
        <translation>de naam van de computer is leeg</translation>
    </message>
    <message>
        <source>the copy of the data before syncing could not be kept: %1</source>
        <translation>de kopie van de gegevens van vóór het synchroniseren kon niet worden bewaard: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n entries from %1</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>
            <numerusform>%n invoer van %1</numerusform>
            <numerusform>%n invoeren van %1</numerusform>
        </translation>
    </message>
    <message>
        <source>changes from %1</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>wijzigingen van %1</translation>
    </message>
    <message>
        <source>a timer started later on another computer; the earlier one is saved as an entry</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>er is later een timer gestart op een andere computer; de eerdere is als invoer opgeslagen</translation>
    </message>
    <message numerus="yes">
        <source>invoice %1 was issued on %n computers</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>
            <numerusform>factuur %1 is op %n computer uitgegeven</numerusform>
            <numerusform>factuur %1 is op %n computers uitgegeven</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>skipped %n unreadable parts of another computer&apos;s files</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>
            <numerusform>%n onleesbaar deel van de bestanden van een andere computer overgeslagen</numerusform>
            <numerusform>%n onleesbare delen van de bestanden van een andere computer overgeslagen</numerusform>
        </translation>
    </message>
    <message>
        <source>The client is longer than %1 characters.</source>
        <translation>De klant is langer dan %1 tekens.</translation>
    </message>
    <message>
        <source>The project is longer than %1 characters.</source>
        <translation>Het project is langer dan %1 tekens.</translation>
    </message>
    <message>
        <source>The project code is longer than %1 characters.</source>
        <translation>De projectcode is langer dan %1 tekens.</translation>
    </message>
    <message>
        <source>The task is longer than %1 characters.</source>
        <translation>De taak is langer dan %1 tekens.</translation>
    </message>
    <message>
        <source>The notes are longer than %1 characters.</source>
        <translation>De notities zijn langer dan %1 tekens.</translation>
    </message>
    <message>
        <source>Import Harvest Detailed Time Report CSV</source>
        <translation>Harvest-CSV ‘Detailed Time Report’ importeren</translation>
    </message>
    <message>
        <source>Export All Time Entries as Harvest-Compatible CSV</source>
        <translation>Alle tijdinvoeren exporteren als Harvest-compatibele CSV</translation>
    </message>
    <message>
        <source>Save PDF Invoice</source>
        <translation>PDF-factuur opslaan</translation>
    </message>
    <message>
        <source>Save E-Invoice XML</source>
        <translation>E-factuur-XML opslaan</translation>
    </message>
    <message>
        <source>Export Report as CSV</source>
        <translation>Rapport exporteren als CSV</translation>
    </message>
    <message>
        <source>Restore from File</source>
        <translation>Terugzetten uit bestand</translation>
    </message>
    <message>
        <source>Choose a Logo</source>
        <translation>Logo kiezen</translation>
    </message>
    <message>
        <source>the document holds a number that cannot be written</source>
        <translation>de gegevens bevatten een getal dat niet kan worden geschreven</translation>
    </message>
    <message>
        <source>could not move the unreadable database file aside</source>
        <translation>kon het onleesbare databasebestand niet opzijzetten</translation>
    </message>
    <message>
        <source>could not create the folder for the file</source>
        <translation>kon de map voor het bestand niet maken</translation>
    </message>
    <message>
        <source>could not read the file to copy</source>
        <translation>kon het te kopiëren bestand niet lezen</translation>
    </message>
    <message>
        <source>could not create the new file</source>
        <translation>kon het nieuwe bestand niet maken</translation>
    </message>
    <message>
        <source>could not write the new file</source>
        <translation>kon het nieuwe bestand niet schrijven</translation>
    </message>
    <message>
        <source>could not flush the new file to the disk</source>
        <translation>kon het nieuwe bestand niet naar de schijf wegschrijven</translation>
    </message>
    <message>
        <source>could not close the new file</source>
        <translation>kon het nieuwe bestand niet sluiten</translation>
    </message>
    <message>
        <source>could not move the new file into place</source>
        <translation>kon het nieuwe bestand niet op zijn plaats zetten</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>onvoldoende geheugen</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Geen ruimte meer op het apparaat</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Toegang geweigerd</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Bestand of map bestaat niet</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Alleen-lezen bestandssysteem</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Schijfquotum overschreden</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Is een map</translation>
    </message>
    <message>
        <source>The timer ran less than a minute before %1: there is nothing to save.</source>
        <extracomment>%1 is a clock time such as 12:05.</extracomment>
        <translation>De timer liep vóór %1 minder dan een minuut: er valt niets op te slaan.</translation>
    </message>
    <message>
        <source>The time away from %1 to %2 is no longer on the timer, which now starts at %3.</source>
        <extracomment>%1, %2 and %3 are clock times such as 12:05.</extracomment>
        <translation>De afwezigheid van %1 tot %2 valt niet meer binnen de timer, die nu om %3 begint.</translation>
    </message>
    <message>
        <source>The question about time away was already closed; nothing changed.</source>
        <translation>De vraag over de afwezigheid was al gesloten; er is niets veranderd.</translation>
    </message>
    <message>
        <source>Enter the payment date as YYYY-MM-DD.</source>
        <translation>Voer de betaaldatum in als JJJJ-MM-DD.</translation>
    </message>
    <message>
        <source>The payment date is after today.</source>
        <translation>De betaaldatum ligt na vandaag.</translation>
    </message>
    <message>
        <source>Could not mark the invoice as paid: %1</source>
        <translation>Kon de factuur niet als betaald markeren: %1</translation>
    </message>
    <message>
        <source>Could not change %1: %2</source>
        <translation>Kon %1 niet wijzigen: %2</translation>
    </message>
    <message>
        <source>it is void.</source>
        <translation>die is geannuleerd.</translation>
    </message>
    <message>
        <source>it is paid.</source>
        <translation>die is betaald.</translation>
    </message>
    <message>
        <source>it is not paid.</source>
        <translation>die is niet betaald.</translation>
    </message>
    <message>
        <source>Marked %1 as paid on %2.</source>
        <extracomment>%1 is an invoice number, %2 the day it was paid.</extracomment>
        <translation>%1 gemarkeerd als betaald op %2.</translation>
    </message>
    <message>
        <source>Marked %1 as unpaid.</source>
        <translation>%1 gemarkeerd als onbetaald.</translation>
    </message>
    <message>
        <source>Voided %1.</source>
        <translation>%1 geannuleerd.</translation>
    </message>
    <message>
        <source>The archived copy of %1 is there; it was not replaced.</source>
        <translation>De gearchiveerde kopie van %1 bestaat; die is niet vervangen.</translation>
    </message>
    <message>
        <source>Cannot regenerate %1: no time entry carries its number any more.</source>
        <translation>Kan %1 niet opnieuw maken: geen tijdinvoer draagt nog het nummer.</translation>
    </message>
    <message>
        <source>Regenerated %1 as %2. Its entries changed since it was sent: it totals %3 instead of %4.</source>
        <extracomment>%1 is an invoice number, %2 its file, %3 and %4 amounts of money.</extracomment>
        <translation>%1 opnieuw gemaakt als %2. De invoeren zijn sinds het versturen gewijzigd: het totaal is %3 in plaats van %4.</translation>
    </message>
    <message>
        <source>Regenerated %1 as %2.</source>
        <translation>%1 opnieuw gemaakt als %2.</translation>
    </message>
    <message numerus="yes">
        <source>New draft like %1: %n open entries selected.</source>
        <translation>
            <numerusform>Nieuw concept zoals %1: %n open invoer geselecteerd.</numerusform>
            <numerusform>Nieuw concept zoals %1: %n open invoeren geselecteerd.</numerusform>
        </translation>
    </message>
    <message>
        <source>New draft like %1: no open entries of %2 in %3 yet.</source>
        <extracomment>%2 is a client, %3 a currency code such as EUR.</extracomment>
        <translation>Nieuw concept zoals %1: nog geen open invoeren van %2 in %3.</translation>
    </message>
    <message>
        <source>Mark as Paid</source>
        <translation>Markeren als betaald</translation>
    </message>
    <message>
        <source>Mark as Unpaid</source>
        <translation>Markeren als onbetaald</translation>
    </message>
    <message>
        <source>Void Invoice</source>
        <translation>Factuur annuleren</translation>
    </message>
    <message>
        <source>an entry it would bring back exists again.</source>
        <translation>een invoer die het zou terugbrengen, bestaat weer.</translation>
    </message>
    <message>
        <source>the invoice it changed is gone.</source>
        <translation>de gewijzigde factuur bestaat niet meer.</translation>
    </message>
    <message>
        <source>an entry it changed is gone.</source>
        <translation>een gewijzigde invoer bestaat niet meer.</translation>
    </message>
    <message>
        <source>Changes from Another Copy</source>
        <translation>Wijzigingen uit een andere kopie</translation>
    </message>
    <message>
        <source>Changes from Conflict Copies</source>
        <translation>Wijzigingen uit conflictkopieën</translation>
    </message>
    <message>
        <source>the computer&apos;s name is longer than 1,000 characters</source>
        <translation>de naam van de computer is langer dan 1.000 tekens</translation>
    </message>
    <message>
        <source>Another program replaced database.json; %1 only it held are merged, and nothing of this computer&apos;s was overwritten.</source>
        <extracomment>%1 says what was merged, such as &quot;3 entries&quot;.</extracomment>
        <translation>Een ander programma heeft database.json vervangen; %1 die alleen daarin stonden zijn samengevoegd, en niets van deze computer is overschreven.</translation>
    </message>
    <message>
        <source>Could not take in a conflict copy: %1.</source>
        <translation>Kon een conflictkopie niet overnemen: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n invoer</numerusform>
            <numerusform>%n invoeren</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n invoices</source>
        <translation>
            <numerusform>%n factuur</numerusform>
            <numerusform>%n facturen</numerusform>
        </translation>
    </message>
    <message>
        <source>changes</source>
        <extracomment>What another copy of the data brought, when it was neither entries nor invoices.</extracomment>
        <translation>wijzigingen</translation>
    </message>
    <message numerus="yes">
        <source>%n conflict copies</source>
        <translation>
            <numerusform>%n conflictkopie</numerusform>
            <numerusform>%n conflictkopieën</numerusform>
        </translation>
    </message>
    <message>
        <source>took in the database.json that another program put in place of this one</source>
        <extracomment>Part of a sentence on what the data folder&apos;s other copies brought.</extracomment>
        <translation>de database.json overgenomen die een ander programma in de plaats van deze heeft gezet</translation>
    </message>
    <message>
        <source>merged %1 from the database.json that another program put in place of this one</source>
        <extracomment>Part of a sentence; %1 says what was merged, such as &quot;3 entries&quot;.</extracomment>
        <translation>%1 samengevoegd uit de database.json die een ander programma in de plaats van deze heeft gezet</translation>
    </message>
    <message>
        <source>merged %1 from %2 of database.json, now kept in backups</source>
        <extracomment>Part of a sentence; %1 is a count of entries, %2 of conflict copies.</extracomment>
        <translation>%1 samengevoegd uit %2 van database.json, nu bewaard in backups</translation>
    </message>
    <message numerus="yes">
        <source>%n conflict copies of database.json held nothing new and were moved into backups</source>
        <extracomment>Part of a sentence.</extracomment>
        <translation>
            <numerusform>%n conflictkopie van database.json bevatte niets nieuws en is naar backups verplaatst</numerusform>
            <numerusform>%n conflictkopieën van database.json bevatten niets nieuws en zijn naar backups verplaatst</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Voided %1. %n entries are open again.</source>
        <translation>
            <numerusform>%1 geannuleerd. %n invoer is weer open.</numerusform>
            <numerusform>%1 geannuleerd. %n invoeren zijn weer open.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not keep a copy of the invoice in %1: %2.</source>
        <translation>Kon geen kopie van de factuur bewaren in %1: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n invoices are overdue: %1</source>
        <extracomment>%1 is one amount per currency, such as &quot;€1,840.00, $200.00&quot;.</extracomment>
        <translation>
            <numerusform>%n factuur is achterstallig: %1</numerusform>
            <numerusform>%n facturen zijn achterstallig: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tallyloom::AddEntrySheet</name>
    <message>
        <source>This entry is no longer in the time log.</source>
        <translation>Deze invoer staat niet meer in het urenlogboek.</translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation>Invoer bewerken</translation>
    </message>
    <message>
        <source>Add Time Entry</source>
        <translation>Tijdinvoer toevoegen</translation>
    </message>
    <message>
        <source>Date (YYYY-MM-DD)</source>
        <translation>Datum (JJJJ-MM-DD)</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Klant</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Task (optional)</source>
        <translation>Taak (optioneel)</translation>
    </message>
    <message>
        <source>Notes (optional)</source>
        <translation>Notities (optioneel)</translation>
    </message>
    <message>
        <source>Pick a date</source>
        <translation>Datum kiezen</translation>
    </message>
    <message>
        <source>Opens a calendar to choose the entry&apos;s date</source>
        <translation>Opent een kalender om de datum van de invoer te kiezen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Use a date such as 2025-03-14.</source>
        <translation>Gebruik een datum zoals 2025-03-14.</translation>
    </message>
    <message>
        <source>Project code (optional)</source>
        <translation>Projectcode (optioneel)</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Taak</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notities</translation>
    </message>
    <message>
        <source>Hours (e.g. 1.5)</source>
        <translation>Uren (bijv. 1.5)</translation>
    </message>
    <message>
        <source>Rate/hr</source>
        <translation>Tarief/uur</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Valuta</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Uren</translation>
    </message>
    <message>
        <source>Billable</source>
        <translation>Declarabel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Wijzigingen opslaan</translation>
    </message>
    <message>
        <source>Save Entry</source>
        <translation>Invoer opslaan</translation>
    </message>
    <message>
        <source>This entry is on invoice %1; the exported PDF will not change.</source>
        <translation>Deze invoer staat op factuur %1; de geëxporteerde PDF verandert niet.</translation>
    </message>
    <message>
        <source>This entry is marked as invoiced; it stays marked.</source>
        <translation>Deze invoer is gemarkeerd als gefactureerd en blijft dat.</translation>
    </message>
    <message>
        <source>Not a number: the default rate, %1, is used.</source>
        <translation>Geen getal: het standaardtarief, %1, wordt gebruikt.</translation>
    </message>
    <message>
        <source>This entry is no longer in the time log; nothing was saved.</source>
        <translation>Deze invoer staat niet meer in het urenlogboek; er is niets opgeslagen.</translation>
    </message>
</context>
<context>
    <name>tallyloom::AwayPresenter</name>
    <message>
        <source>Timer still running</source>
        <translation>Timer loopt nog</translation>
    </message>
    <message>
        <source>Stop Timer</source>
        <translation>Timer stoppen</translation>
    </message>
    <message>
        <source>Timer kept running</source>
        <translation>Timer liep door</translation>
    </message>
</context>
<context>
    <name>tallyloom::AwayQuestionDialog</name>
    <message>
        <source>Time Away</source>
        <translation>Afwezigheid</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>Welkom terug</translation>
    </message>
</context>
<context>
    <name>tallyloom::BusinessTab</name>
    <message>
        <source>Saved strictly on this Mac.</source>
        <translation>Alleen op deze Mac opgeslagen.</translation>
    </message>
    <message>
        <source>Reveal Data Folder in Finder</source>
        <translation>Gegevensmap tonen in Finder</translation>
    </message>
    <message>
        <source>Saved strictly on this computer.</source>
        <translation>Alleen op deze computer opgeslagen.</translation>
    </message>
    <message>
        <source>Reveal Data Folder in File Manager</source>
        <translation>Gegevensmap tonen</translation>
    </message>
    <message>
        <source>Invoice Sender Details</source>
        <translation>Gegevens van de afzender</translation>
    </message>
    <message>
        <source>Printed in the top-left header of your exported PDF invoices. </source>
        <translation>Afgedrukt linksboven op je geëxporteerde PDF-facturen. </translation>
    </message>
    <message>
        <source>Business / Your Name</source>
        <translation>Bedrijf / Je naam</translation>
    </message>
    <message>
        <source>The sender printed on your invoices</source>
        <translation>De afzender op je facturen</translation>
    </message>
    <message>
        <source>Billing Email</source>
        <translation>Factuur-e-mail</translation>
    </message>
    <message>
        <source>Printed under the sender on your invoices</source>
        <translation>Afgedrukt onder de afzender op je facturen</translation>
    </message>
    <message>
        <source>Address / Tax ID (optional)</source>
        <translation>Adres / Btw-nummer (optioneel)</translation>
    </message>
    <message>
        <source>Default Payment Notes (ACH / wire / net terms)</source>
        <translation>Standaard betaalinstructies (overschrijving / termijn)</translation>
    </message>
    <message>
        <source>Attach e-invoice data (Factur-X)</source>
        <translation>E-factuurgegevens toevoegen (Factur-X)</translation>
    </message>
    <message>
        <source>Exported PDFs become PDF/A-3 files that carry the invoice as EN 16931 data, which accounting software reads without typing. They need your VAT ID and a country in both addresses; an invoice that lacks something is not exported and says what.</source>
        <translation>Geëxporteerde PDF’s worden PDF/A-3-bestanden met de factuur als EN 16931-gegevens, die boekhoudsoftware zonder overtypen inleest. Daarvoor zijn je btw-nummer en een land in beide adressen nodig; een factuur waar iets aan ontbreekt, wordt niet geëxporteerd en zegt wat er ontbreekt.</translation>
    </message>
    <message>
        <source>Your Data (Zero Lock-In)</source>
        <translation>Je gegevens (geen lock-in)</translation>
    </message>
    <message>
        <source>Export Full CSV Backup…</source>
        <translation>Volledige CSV-back-up exporteren…</translation>
    </message>
    <message>
        <source>Restore from Backup…</source>
        <translation>Terugzetten uit back-up…</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Valuta</translation>
    </message>
    <message>
        <source>Default Rate/hr</source>
        <translation>Standaardtarief/uur</translation>
    </message>
    <message>
        <source>Default Tax %</source>
        <translation>Standaard-btw %</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Voorvoegsel</translation>
    </message>
    <message>
        <source>Next #</source>
        <translation>Volgend nr.</translation>
    </message>
    <message>
        <source>All records are stored as plain JSON at %1 with an automatic .bak backup on every save.</source>
        <translation>Alle gegevens staan als gewone JSON in %1, met bij elke opslag een automatische .bak-back-up.</translation>
    </message>
</context>
<context>
    <name>tallyloom::ClientPicker</name>
    <message>
        <source>Client</source>
        <translation>Klant</translation>
    </message>
</context>
<context>
    <name>tallyloom::ClientsSection</name>
    <message>
        <source>On</source>
        <translation>Aan</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Uit</translation>
    </message>
    <message>
        <source>Business default</source>
        <translation>Standaard van het bedrijf</translation>
    </message>
    <message>
        <source>Business default (%1)</source>
        <translation>Standaard van het bedrijf (%1)</translation>
    </message>
    <message>
        <source>%1 (%2 overdue)</source>
        <translation>%1 (%2 achterstallig)</translation>
    </message>
    <message>
        <source>Clients</source>
        <translation>Klanten</translation>
    </message>
    <message>
        <source>Bill-to details, defaults and invoice options per client, filled into new invoices. Exporting an invoice adds its client here.</source>
        <translation>Factuurgegevens, standaarden en factuuropties per klant, ingevuld in nieuwe facturen. Als je een factuur exporteert, komt de klant hier te staan.</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Klant</translation>
    </message>
    <message>
        <source>Open hours</source>
        <translation>Open uren</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Openstaand</translation>
    </message>
    <message>
        <source>No clients yet. Add one of the time log&apos;s clients below, or export an invoice.</source>
        <translation>Nog geen klanten. Voeg hieronder een klant uit het urenlogboek toe of exporteer een factuur.</translation>
    </message>
    <message>
        <source>New client</source>
        <translation>Nieuwe klant</translation>
    </message>
    <message>
        <source>Client name, as the time log spells it</source>
        <translation>Klantnaam, zoals in het urenlogboek gespeld</translation>
    </message>
    <message>
        <source>Add Client</source>
        <translation>Klant toevoegen</translation>
    </message>
    <message>
        <source>Billing email</source>
        <translation>Factuur-e-mail</translation>
    </message>
    <message>
        <source>billing@client.example</source>
        <translation>facturen@klant.example</translation>
    </message>
    <message>
        <source>Billing address</source>
        <translation>Factuuradres</translation>
    </message>
    <message>
        <source>VAT ID</source>
        <translation>Btw-id</translation>
    </message>
    <message>
        <source>e.g. FR12345678901</source>
        <translation>bijv. FR12345678901</translation>
    </message>
    <message>
        <source>Buyer reference</source>
        <translation>Referentie koper</translation>
    </message>
    <message>
        <source>Leitweg-ID of public clients</source>
        <translation>Leitweg-ID van Duitse overheidsklanten</translation>
    </message>
    <message>
        <source>Default currency</source>
        <translation>Standaardvaluta</translation>
    </message>
    <message>
        <source>Default tax %</source>
        <translation>Standaard-btw %</translation>
    </message>
    <message>
        <source>Invoice options for this client</source>
        <translation>Factuuropties voor deze klant</translation>
    </message>
    <message>
        <source>Tax note</source>
        <translation>Btw-opmerking</translation>
    </message>
    <message>
        <source>Remove Client…</source>
        <translation>Klant verwijderen…</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Invoice language</source>
        <translation>Factuurtaal</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Regels</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Afronding</translation>
    </message>
    <message>
        <source>Service period</source>
        <translation>Prestatieperiode</translation>
    </message>
    <message>
        <source>Reverse charge</source>
        <translation>Btw verlegd</translation>
    </message>
    <message>
        <source>Payment QR code</source>
        <translation>Betaal-QR-code</translation>
    </message>
    <message>
        <source>E-invoice data (Factur-X)</source>
        <translation>E-factuurgegevens (Factur-X)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Geen</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 verwijderen</translation>
    </message>
    <message>
        <source>Remove Client</source>
        <translation>Klant verwijderen</translation>
    </message>
    <message>
        <source>Remove %1 from Clients?</source>
        <translation>%1 uit de klanten verwijderen?</translation>
    </message>
    <message>
        <source>Its bill-to details and invoice options are forgotten; its time entries and invoices stay. You can undo this.</source>
        <translation>De factuurgegevens en factuuropties worden vergeten; de tijdinvoeren en facturen blijven. Je kunt dit ongedaan maken.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Verwijderen</translation>
    </message>
</context>
<context>
    <name>tallyloom::DraftOptionsPanel</name>
    <message>
        <source>Invoice Options</source>
        <translation>Factuuropties</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Taal</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Regels</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Afronding</translation>
    </message>
    <message>
        <source>Print the service period</source>
        <translation>Prestatieperiode afdrukken</translation>
    </message>
    <message>
        <source>Service period from</source>
        <translation>Prestatieperiode van</translation>
    </message>
    <message>
        <source>Service period to</source>
        <translation>Prestatieperiode tot</translation>
    </message>
    <message>
        <source>to</source>
        <translation>tot</translation>
    </message>
    <message>
        <source>Service period</source>
        <translation>Prestatieperiode</translation>
    </message>
    <message>
        <source>Reverse charge (no tax)</source>
        <translation>Btw verlegd (geen btw)</translation>
    </message>
    <message>
        <source>Tax note</source>
        <translation>Btw-opmerking</translation>
    </message>
    <message>
        <source>Payment QR code (EUR with an IBAN)</source>
        <translation>Betaal-QR-code (EUR met IBAN)</translation>
    </message>
    <message>
        <source>Attach e-invoice data (Factur-X)</source>
        <translation>E-factuurgegevens toevoegen (Factur-X)</translation>
    </message>
    <message>
        <source>Client VAT ID</source>
        <translation>Btw-id van de klant</translation>
    </message>
    <message>
        <source>Buyer reference</source>
        <translation>Referentie koper</translation>
    </message>
    <message>
        <source>Leitweg-ID of public clients</source>
        <translation>Leitweg-ID van Duitse overheidsklanten</translation>
    </message>
    <message>
        <source>Changed for this invoice only.</source>
        <translation>Alleen voor deze factuur gewijzigd.</translation>
    </message>
    <message>
        <source>Use Client and Business Defaults</source>
        <translation>Standaarden van klant en bedrijf gebruiken</translation>
    </message>
    <message>
        <source>Reverse charge</source>
        <translation>Btw verlegd</translation>
    </message>
    <message>
        <source>changed for this invoice</source>
        <translation>voor deze factuur gewijzigd</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceEntryDelegate</name>
    <message>
        <source>billed</source>
        <translation>gefactureerd</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceEntryListModel</name>
    <message>
        <source>, billed</source>
        <translation>, gefactureerd</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceEntryListView</name>
    <message>
        <source>Line items</source>
        <translation>Regels</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceListModel</name>
    <message>
        <source>Sent</source>
        <translation>Verzonden</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Achterstallig</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Betaald</translation>
    </message>
    <message>
        <source>Void</source>
        <translation>Geannuleerd</translation>
    </message>
    <message>
        <source>Paid %1</source>
        <translation>Betaald %1</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Klant</translation>
    </message>
    <message>
        <source>Issued</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Vervalt</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Totaal</translation>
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
        <translation>Eén per invoer</translation>
    </message>
    <message>
        <source>One per project</source>
        <translation>Eén per project</translation>
    </message>
    <message>
        <source>One per project and task</source>
        <translation>Eén per project en taak</translation>
    </message>
    <message>
        <source>One per day</source>
        <translation>Eén per dag</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Geen</translation>
    </message>
    <message>
        <source>Up to %1 min per entry</source>
        <translation>Tot %1 min per invoer</translation>
    </message>
    <message>
        <source>Invoices</source>
        <translation>Facturen</translation>
    </message>
    <message>
        <source>Defaults for every new invoice, and the details European invoices carry.</source>
        <translation>Standaarden voor elke nieuwe factuur en de gegevens van Europese facturen.</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Invoice language</source>
        <translation>Factuurtaal</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Regels</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Afronding</translation>
    </message>
    <message>
        <source>Print the service period</source>
        <translation>Prestatieperiode afdrukken</translation>
    </message>
    <message>
        <source>Reverse charge by default (no tax)</source>
        <translation>Standaard btw verlegd (geen btw)</translation>
    </message>
    <message>
        <source>Payment QR code (EUR invoices with an IBAN)</source>
        <translation>Betaal-QR-code (EUR-facturen met IBAN)</translation>
    </message>
    <message>
        <source>Tax note</source>
        <translation>Btw-opmerking</translation>
    </message>
    <message>
        <source>e.g. a small-business exemption</source>
        <translation>bijv. kleineondernemersregeling</translation>
    </message>
    <message>
        <source>VAT ID</source>
        <translation>Btw-id</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Fiscaal nummer</translation>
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
        <translation>optioneel</translation>
    </message>
    <message>
        <source>Account holder</source>
        <translation>Rekeninghouder</translation>
    </message>
    <message>
        <source>the business name</source>
        <translation>de bedrijfsnaam</translation>
    </message>
    <message>
        <source>Choose Logo…</source>
        <translation>Logo kiezen…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>Remove Logo</source>
        <translation>Logo verwijderen</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>No logo</source>
        <translation>Geen logo</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceTab</name>
    <message>
        <source>Export Invoice</source>
        <translation>Factuur exporteren</translation>
    </message>
    <message>
        <source>Your business name is empty.</source>
        <translation>Je bedrijfsnaam is leeg.</translation>
    </message>
    <message>
        <source>The invoice would come from “Your Business Name”, without your email or address. Add them in the Business tab first?</source>
        <translation>De factuur zou komen van ‘Your Business Name’, zonder je e-mail of adres. Eerst toevoegen op het tabblad Bedrijf?</translation>
    </message>
    <message>
        <source>Open Business Tab</source>
        <translation>Tabblad Bedrijf openen</translation>
    </message>
    <message>
        <source>Export Anyway</source>
        <translation>Toch exporteren</translation>
    </message>
    <message>
        <source>Invoice Details</source>
        <translation>Factuurgegevens</translation>
    </message>
    <message>
        <source>Pick client</source>
        <translation>Klant kiezen</translation>
    </message>
    <message>
        <source>Select All Uninvoiced</source>
        <translation>Alle open selecteren</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Klant</translation>
    </message>
    <message>
        <source>Client Name</source>
        <translation>Klantnaam</translation>
    </message>
    <message>
        <source>Client name</source>
        <translation>Klantnaam</translation>
    </message>
    <message>
        <source>Client Email (optional)</source>
        <translation>E-mail klant (optioneel)</translation>
    </message>
    <message>
        <source>Client email</source>
        <translation>E-mail klant</translation>
    </message>
    <message>
        <source>Client Address (optional)</source>
        <translation>Adres klant (optioneel)</translation>
    </message>
    <message>
        <source>Client address</source>
        <translation>Adres klant</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>Invoice #</source>
        <translation>Factuurnr.</translation>
    </message>
    <message>
        <source>Invoice number</source>
        <translation>Factuurnummer</translation>
    </message>
    <message>
        <source>Issue YYYY-MM-DD</source>
        <translation>Datum JJJJ-MM-DD</translation>
    </message>
    <message>
        <source>Issue date, YYYY-MM-DD</source>
        <translation>Factuurdatum, JJJJ-MM-DD</translation>
    </message>
    <message>
        <source>Due YYYY-MM-DD</source>
        <translation>Vervalt JJJJ-MM-DD</translation>
    </message>
    <message>
        <source>Due date, YYYY-MM-DD</source>
        <translation>Vervaldatum, JJJJ-MM-DD</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Vervalt</translation>
    </message>
    <message>
        <source>Issued</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Valuta</translation>
    </message>
    <message>
        <source>Tax %</source>
        <translation>Btw %</translation>
    </message>
    <message>
        <source>Tax percent</source>
        <translation>Btw-percentage</translation>
    </message>
    <message>
        <source>Mark entries invoiced</source>
        <translation>Invoeren als gefactureerd markeren</translation>
    </message>
    <message>
        <source>Payment notes / terms</source>
        <translation>Betaalinstructies / voorwaarden</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notities</translation>
    </message>
    <message>
        <source>No entries for this client yet. Add time or import a Harvest CSV first.</source>
        <translation>Nog geen invoeren voor deze klant. Voeg eerst tijd toe of importeer een Harvest-CSV.</translation>
    </message>
    <message>
        <source>Recent Exported Invoices</source>
        <translation>Recent geëxporteerde facturen</translation>
    </message>
    <message>
        <source>Export E-Invoice XML…</source>
        <translation>E-factuur-XML exporteren…</translation>
    </message>
    <message>
        <source>XRechnung for public-sector clients, with their Leitweg-ID</source>
        <translation>XRechnung voor Duitse overheidsklanten, met hun Leitweg-ID</translation>
    </message>
    <message>
        <source>Export PDF Invoice…</source>
        <translation>PDF-factuur exporteren…</translation>
    </message>
    <message>
        <source>Select client…</source>
        <translation>Klant kiezen…</translation>
    </message>
    <message>
        <source>Line Items (%1 selected)</source>
        <translation>Regels (%1 geselecteerd)</translation>
    </message>
    <message>
        <source>The logo will be left out of this invoice: %1. Choose it again in the Business tab.</source>
        <translation>Het logo wordt weggelaten op deze factuur: %1. Kies het opnieuw op het tabblad Bedrijf.</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoicesTab</name>
    <message>
        <source>Invoices</source>
        <translation>Facturen</translation>
    </message>
    <message>
        <source>Press Return to open the invoice&apos;s PDF, or the menu key for its actions</source>
        <translation>Druk op Enter om de PDF van de factuur te openen, of op de menutoets voor de acties</translation>
    </message>
    <message>
        <source>No invoices yet. Invoices you export from the Invoice tab appear here.</source>
        <translation>Nog geen facturen. Facturen die je exporteert op het tabblad Factuur verschijnen hier.</translation>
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
        <translation>Klant</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Openstaand</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Achterstallig</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Betaald</translation>
    </message>
    <message>
        <source>Mark as Paid…</source>
        <translation>Markeren als betaald…</translation>
    </message>
    <message>
        <source>Records the day the chosen invoice was paid</source>
        <translation>Legt de dag vast waarop de gekozen factuur is betaald</translation>
    </message>
    <message>
        <source>Mark as Unpaid</source>
        <translation>Markeren als onbetaald</translation>
    </message>
    <message>
        <source>Counts the chosen invoice as outstanding again</source>
        <translation>Telt de gekozen factuur weer als openstaand</translation>
    </message>
    <message>
        <source>Void…</source>
        <translation>Annuleren…</translation>
    </message>
    <message>
        <source>Cancels the chosen invoice and opens its entries again</source>
        <translation>Annuleert de gekozen factuur en zet de invoeren weer open</translation>
    </message>
    <message>
        <source>Open PDF</source>
        <translation>PDF openen</translation>
    </message>
    <message>
        <source>Opens the archived copy of the chosen invoice</source>
        <translation>Opent de gearchiveerde kopie van de gekozen factuur</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>In map tonen</translation>
    </message>
    <message>
        <source>Shows the archived copy in the file manager</source>
        <translation>Toont de gearchiveerde kopie in het bestandsbeheer</translation>
    </message>
    <message>
        <source>Duplicate as New Draft</source>
        <translation>Dupliceren als nieuw concept</translation>
    </message>
    <message>
        <source>Starts a new invoice for the same client in the Invoice tab</source>
        <translation>Begint op het tabblad Factuur een nieuwe factuur voor dezelfde klant</translation>
    </message>
    <message>
        <source>All Clients</source>
        <translation>Alle klanten</translation>
    </message>
    <message>
        <source>Void Invoice</source>
        <translation>Factuur annuleren</translation>
    </message>
    <message>
        <source>Void invoice %1?</source>
        <translation>Factuur %1 annuleren?</translation>
    </message>
    <message>
        <source>It stays in the list, marked void.</source>
        <translation>Die blijft in de lijst, gemarkeerd als geannuleerd.</translation>
    </message>
    <message>
        <source>It stays in the list, marked void, and its time entry goes back to open so it can be invoiced again.</source>
        <translation>Die blijft in de lijst, gemarkeerd als geannuleerd, en de tijdinvoer komt weer open zodat die opnieuw kan worden gefactureerd.</translation>
    </message>
    <message>
        <source>It stays in the list, marked void, and its %1 time entries go back to open so they can be invoiced again.</source>
        <translation>Die blijft in de lijst, gemarkeerd als geannuleerd, en de %1 tijdinvoeren komen weer open zodat ze opnieuw kunnen worden gefactureerd.</translation>
    </message>
    <message>
        <source>Its number is not given out again. You can undo this.</source>
        <translation>Het nummer wordt niet opnieuw uitgegeven. Je kunt dit ongedaan maken.</translation>
    </message>
    <message>
        <source>Invoice Copy Missing</source>
        <translation>Factuurkopie ontbreekt</translation>
    </message>
    <message>
        <source>The archived copy of %1 is missing.</source>
        <translation>De gearchiveerde kopie van %1 ontbreekt.</translation>
    </message>
    <message>
        <source>Regenerate it from the time entries that carry its number and the details kept with the invoice? The new copy is marked as regenerated in its document properties.</source>
        <translation>Opnieuw maken uit de tijdinvoeren met dit nummer en de gegevens die bij de factuur zijn bewaard? De nieuwe kopie wordt in de documenteigenschappen gemarkeerd als opnieuw gemaakt.</translation>
    </message>
    <message>
        <source>Regenerate</source>
        <translation>Opnieuw maken</translation>
    </message>
</context>
<context>
    <name>tallyloom::MarkPaidDialog</name>
    <message>
        <source>Mark as Paid</source>
        <translation>Markeren als betaald</translation>
    </message>
    <message>
        <source>When was %1 paid?</source>
        <translation>Wanneer is %1 betaald?</translation>
    </message>
    <message>
        <source>Date paid</source>
        <translation>Betaaldatum</translation>
    </message>
    <message>
        <source>The day the payment came in, as YYYY-MM-DD</source>
        <translation>De dag waarop de betaling binnenkwam, als JJJJ-MM-DD</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>tallyloom::MenuBarPopoverView</name>
    <message>
        <source>Open Workspace &amp; Invoices</source>
        <translation>Werkruimte en facturen openen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Verstreken tijd</translation>
    </message>
    <message>
        <source>Correct the start, or stop at another time</source>
        <translation>Begin corrigeren of op een ander tijdstip stoppen</translation>
    </message>
    <message>
        <source>Timer discarded.</source>
        <translation>Timer verwijderd.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Ongedaan maken</translation>
    </message>
    <message>
        <source>Brings the discarded timer back</source>
        <translation>Haalt de verwijderde timer terug</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Klant</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Task (optional)</source>
        <translation>Taak (optioneel)</translation>
    </message>
    <message>
        <source>Rate/hr</source>
        <translation>Tarief/uur</translation>
    </message>
    <message>
        <source>Notes (what are you working on?)</source>
        <translation>Notities (waar werk je aan?)</translation>
    </message>
    <message>
        <source>Start Timer</source>
        <translation>Timer starten</translation>
    </message>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Stoppen en opslaan</translation>
    </message>
    <message>
        <source>Discard running timer</source>
        <translation>Lopende timer verwijderen</translation>
    </message>
    <message>
        <source>Stops the timer without saving its time</source>
        <translation>Stopt de timer zonder de tijd op te slaan</translation>
    </message>
    <message>
        <source>Today (%1 hrs)</source>
        <translation>Vandaag (%1 uur)</translation>
    </message>
    <message>
        <source>Loading your time log…</source>
        <translation>Je urenlogboek wordt geladen…</translation>
    </message>
</context>
<context>
    <name>tallyloom::QtPlatform</name>
    <message>
        <source>plain text</source>
        <translation>platte tekst</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle bestanden (*)</translation>
    </message>
    <message>
        <source> or </source>
        <translation> of </translation>
    </message>
    <message>
        <source>%1 files (%2)</source>
        <translation>%1-bestanden (%2)</translation>
    </message>
    <message>
        <source>“%1” is a folder, not a file.</source>
        <translation>‘%1’ is een map, geen bestand.</translation>
    </message>
    <message>
        <source>The file “%1” could not be opened: %2.</source>
        <translation>Kon het bestand ‘%1’ niet openen: %2.</translation>
    </message>
    <message>
        <source>The file “%1” could not be read: %2.</source>
        <translation>Kon het bestand ‘%1’ niet lezen: %2.</translation>
    </message>
    <message>
        <source>The file “%1” is not UTF-8 text.</source>
        <translation>Het bestand ‘%1’ is geen UTF-8-tekst.</translation>
    </message>
    <message>
        <source>“%1” could not be saved: %2.</source>
        <translation>Kon ‘%1’ niet opslaan: %2.</translation>
    </message>
</context>
<context>
    <name>tallyloom::ReportChart</name>
    <message>
        <source>Hours chart</source>
        <translation>Urengrafiek</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> uur</translation>
    </message>
    <message>
        <source>%1: %2 hrs, %3 billable</source>
        <translation>%1: %2 uur, %3 declarabel</translation>
    </message>
    <message>
        <source>No entries in this range</source>
        <translation>Geen invoeren in deze periode</translation>
    </message>
    <message>
        <source>Hours per day from %1 to %2: %3 hrs, %4 billable. Most: %5</source>
        <translation>Uren per dag van %1 tot %2: %3 uur, %4 declarabel. Meeste: %5</translation>
    </message>
    <message>
        <source>Hours per week from %1 to %2: %3 hrs, %4 billable. Most: %5</source>
        <translation>Uren per week van %1 tot %2: %3 uur, %4 declarabel. Meeste: %5</translation>
    </message>
    <message>
        <source>Hours per month from %1 to %2: %3 hrs, %4 billable. Most: %5</source>
        <translation>Uren per maand van %1 tot %2: %3 uur, %4 declarabel. Meeste: %5</translation>
    </message>
    <message>
        <source>Choose another range or client, or add time in the Time Log.</source>
        <translation>Kies een andere periode of klant, of voeg tijd toe in het urenlogboek.</translation>
    </message>
</context>
<context>
    <name>tallyloom::ReportTableModel</name>
    <message>
        <source>%1 — shows its entries in the Time Log</source>
        <translation>%1 — toont de invoeren in het urenlogboek</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Uren</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Aandeel</translation>
    </message>
    <message>
        <source>Billable Amount</source>
        <translation>Declarabel bedrag</translation>
    </message>
    <message>
        <source>Open Amount</source>
        <translation>Openstaand bedrag</translation>
    </message>
</context>
<context>
    <name>tallyloom::ReportsTab</name>
    <message>
        <source>Breakdown</source>
        <translation>Uitsplitsing</translation>
    </message>
    <message>
        <source>Click a row or press Return to see its entries in the Time Log</source>
        <translation>Klik op een rij of druk op Enter om de invoeren in het urenlogboek te zien</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Periode</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Van</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Tot</translation>
    </message>
    <message>
        <source>to</source>
        <translation>tot</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Klant</translation>
    </message>
    <message>
        <source>Billable only</source>
        <translation>Alleen declarabel</translation>
    </message>
    <message>
        <source>Total Hours</source>
        <translation>Totaal uren</translation>
    </message>
    <message>
        <source>Billable Hours</source>
        <translation>Declarabele uren</translation>
    </message>
    <message>
        <source>Billable Amount</source>
        <translation>Declarabel bedrag</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Invoiced</source>
        <translation>Gefactureerd</translation>
    </message>
    <message>
        <source>Group by</source>
        <translation>Groeperen op</translation>
    </message>
    <message>
        <source>Export Report CSV…</source>
        <translation>Rapport-CSV exporteren…</translation>
    </message>
    <message>
        <source>Saves the breakdown table as a CSV file</source>
        <translation>Slaat de uitsplitsing op als CSV-bestand</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> uur</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Openstaand</translation>
    </message>
    <message>
        <source>Exported invoices not yet paid, as of today</source>
        <translation>Geëxporteerde facturen die nog niet betaald zijn, per vandaag</translation>
    </message>
</context>
<context>
    <name>tallyloom::RestoreDialog</name>
    <message>
        <source>Restore from Backup</source>
        <translation>Terugzetten uit back-up</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Terugzetten</translation>
    </message>
    <message>
        <source>Unreadable</source>
        <translation>Onleesbaar</translation>
    </message>
    <message>
        <source> cannot be read, so it cannot be restored.</source>
        <translation> is niet leesbaar en kan dus niet worden teruggezet.</translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation>1 invoer</translation>
    </message>
    <message numerus="yes">
        <source>%Ln entries</source>
        <translation>
            <numerusform>%Ln invoer</numerusform>
            <numerusform>%Ln invoeren</numerusform>
        </translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Dagelijks</translation>
    </message>
    <message>
        <source>Before import</source>
        <translation>Vóór import</translation>
    </message>
    <message>
        <source>Before restore</source>
        <translation>Vóór terugzetten</translation>
    </message>
    <message>
        <source>Previous save</source>
        <translation>Vorige opslag</translation>
    </message>
    <message>
        <source>Set aside</source>
        <translation>Opzijgezet</translation>
    </message>
    <message>
        <source>Before sync</source>
        <translation>Vóór synchronisatie</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 byte</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose a copy of your data to bring back. The current data is kept as a backup first.</source>
        <translation>Kies een kopie van je gegevens om terug te zetten. De huidige gegevens worden eerst als back-up bewaard.</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Back-ups</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Soort</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Invoeren</translation>
    </message>
    <message>
        <source>Latest Entry</source>
        <translation>Laatste invoer</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Grootte</translation>
    </message>
    <message>
        <source>Restore from File…</source>
        <translation>Terugzetten uit bestand…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Reading the backups…</source>
        <translation>Back-ups worden gelezen…</translation>
    </message>
    <message>
        <source>No backups yet. They are made as you work.</source>
        <translation>Nog geen back-ups. Ze worden gemaakt terwijl je werkt.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>The backup of %1 can no longer be read. Choose another one.</source>
        <translation>De back-up van %1 is niet meer leesbaar. Kies een andere.</translation>
    </message>
    <message>
        <source>“%1” could not be restored: it is not a readable Tallyloom data file.</source>
        <translation>Kon ‘%1’ niet terugzetten: het is geen leesbaar Tallyloom-gegevensbestand.</translation>
    </message>
    <message>
        <source>a file, %1</source>
        <translation>bestand, %1</translation>
    </message>
    <message>
        <source>Replace the current data with the backup of %1 (%2)? You can undo this.</source>
        <translation>De huidige gegevens vervangen door de back-up van %1 (%2)? Je kunt dit ongedaan maken.</translation>
    </message>
    <message>
        <source>1 entry on %1 stays invoiced.</source>
        <translation>1 invoer op %1 blijft gefactureerd.</translation>
    </message>
    <message>
        <source>1 entry on %1</source>
        <translation>1 invoer op %1</translation>
    </message>
    <message>
        <source>%1 entries on %2</source>
        <translation>%1 invoeren op %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>%1 stay invoiced.</source>
        <translation>%1 blijven gefactureerd.</translation>
    </message>
</context>
<context>
    <name>tallyloom::SingleInstance</name>
    <message>
        <source>The folder %1 could not be created: %2.</source>
        <translation>Kon de map %1 niet maken: %2.</translation>
    </message>
    <message>
        <source>The folder %1 is a symbolic link; it is refused, as the sockets must live in a private folder of their own.</source>
        <translation>De map %1 is een symbolische koppeling; die wordt geweigerd, want de sockets moeten in een eigen privémap staan.</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened: %2.</source>
        <translation>Kon de map %1 niet openen: %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be checked: %2.</source>
        <translation>Kon de map %1 niet controleren: %2.</translation>
    </message>
    <message>
        <source>The folder %1 belongs to another user.</source>
        <translation>De map %1 is van een andere gebruiker.</translation>
    </message>
    <message>
        <source>The folder %1 can be entered by other users (mode %2); it must be private (0700).</source>
        <translation>Andere gebruikers kunnen de map %1 openen (modus %2); die moet privé zijn (0700).</translation>
    </message>
    <message>
        <source>Tallyloom cannot lock its data folder %1: %2. It does not start, so that two copies never overwrite each other&apos;s saves.</source>
        <translation>Tallyloom kan zijn gegevensmap %1 niet vergrendelen: %2. Het start niet, zodat twee exemplaren nooit elkaars opslag overschrijven.</translation>
    </message>
    <message>
        <source>Tallyloom does not start: its data folder %1 belongs to another user.</source>
        <translation>Tallyloom start niet: de gegevensmap %1 is van een andere gebruiker.</translation>
    </message>
    <message>
        <source>The data folder %1 was open to other users (mode %2); it is now private (0700).</source>
        <translation>De gegevensmap %1 stond open voor andere gebruikers (modus %2); die is nu privé (0700).</translation>
    </message>
    <message>
        <source>The database %1/database.json was readable by other users (mode %2); it is now private (0600).</source>
        <translation>De database %1/database.json was leesbaar voor andere gebruikers (modus %2); die is nu privé (0600).</translation>
    </message>
    <message>
        <source>Tallyloom is already running for %1, but it does not answer. Quit it (or end its process) and start Tallyloom again.</source>
        <translation>Tallyloom draait al voor %1, maar reageert niet. Sluit het af (of beëindig het proces) en start Tallyloom opnieuw.</translation>
    </message>
</context>
<context>
    <name>tallyloom::SyncSection</name>
    <message>
        <source>no changes yet</source>
        <translation>nog geen wijzigingen</translation>
    </message>
    <message>
        <source>last change %1</source>
        <translation>laatste wijziging %1</translation>
    </message>
    <message>
        <source>Sync Through a Folder</source>
        <translation>Synchroniseren via een map</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisatie</translation>
    </message>
    <message>
        <source>Stop Syncing</source>
        <translation>Synchronisatie stoppen</translation>
    </message>
    <message>
        <source>This computer’s name:</source>
        <translation>Naam van deze computer:</translation>
    </message>
    <message>
        <source>This computer’s name</source>
        <translation>Naam van deze computer</translation>
    </message>
    <message>
        <source>Choose a folder of its own that Syncthing, Nextcloud, Dropbox or a network share replicates between your computers; each computer writes only its own files there, so nothing is lost when two change the time log while apart. Syncing the data folder itself is not the supported way: the app then merges what it finds, but edits made on two computers at once can be lost.</source>
        <translation>Kies een eigen map die Syncthing, Nextcloud, Dropbox of een netwerkshare tussen je computers kopieert; elke computer schrijft daar alleen zijn eigen bestanden, dus er gaat niets verloren als twee computers los van elkaar het urenlogboek wijzigen. De gegevensmap zelf synchroniseren is niet de ondersteunde manier: de app voegt dan samen wat hij vindt, maar wijzigingen die tegelijk op twee computers zijn gemaakt, kunnen verloren gaan.</translation>
    </message>
    <message>
        <source>Syncing through %1</source>
        <translation>Synchroniseren via %1</translation>
    </message>
    <message>
        <source>This time log stays on this computer.</source>
        <translation>Dit urenlogboek blijft op deze computer.</translation>
    </message>
    <message>
        <source>Choose Another Folder…</source>
        <translation>Andere map kiezen…</translation>
    </message>
    <message>
        <source>Sync this time log through a folder…</source>
        <translation>Dit urenlogboek via een map synchroniseren…</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No other computer has written to the folder yet.</source>
        <translation>Nog geen andere computer heeft in de map geschreven.</translation>
    </message>
    <message>
        <source>Not syncing now: %1</source>
        <translation>Synchroniseert nu niet: %1</translation>
    </message>
    <message>
        <source>Skipped %1</source>
        <translation>Overgeslagen: %1</translation>
    </message>
    <message>
        <source>Could not sync: %1.</source>
        <translation>Kon niet synchroniseren: %1.</translation>
    </message>
</context>
<context>
    <name>tallyloom::TallyloomApp</name>
    <message>
        <source>Quit Tallyloom?</source>
        <translation>Tallyloom afsluiten?</translation>
    </message>
    <message>
        <source>Your latest changes could not be saved. If you quit now, they are lost.</source>
        <translation>Je laatste wijzigingen konden niet worden opgeslagen. Als je nu afsluit, gaan ze verloren.</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Toch afsluiten</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeEntryDelegate</name>
    <message>
        <source>Toggle invoiced status</source>
        <translation>Factuurstatus omschakelen</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <translation>Invoer verwijderen</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeEntryListModel</name>
    <message>
        <source>Time entry</source>
        <translation>Tijdinvoer</translation>
    </message>
    <message>
        <source>Space: %1. Delete: Delete entry.</source>
        <translation>Spatie: %1. Delete: invoer verwijderen.</translation>
    </message>
    <message>
        <source>Mark as open</source>
        <translation>Markeren als open</translation>
    </message>
    <message>
        <source>Mark as invoiced</source>
        <translation>Markeren als gefactureerd</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <translation>Invoer verwijderen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Invoiced</source>
        <translation>Gefactureerd</translation>
    </message>
    <message>
        <source>Non-bill</source>
        <translation>Niet decl.</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> uur</translation>
    </message>
    <message>
        <source>open</source>
        <translation>open</translation>
    </message>
    <message>
        <source>invoiced as </source>
        <translation>gefactureerd als </translation>
    </message>
    <message>
        <source>invoiced</source>
        <translation>gefactureerd</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeLogRangeFilter</name>
    <message>
        <source>Dates</source>
        <translation>Datums</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeLogTab</name>
    <message>
        <source>Time entries</source>
        <translation>Tijdinvoeren</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Klant</translation>
    </message>
    <message>
        <source>Uninvoiced only</source>
        <translation>Alleen open</translation>
    </message>
    <message>
        <source>Search client, project, notes…</source>
        <translation>Zoek klant, project, notities…</translation>
    </message>
    <message>
        <source>Import Harvest CSV</source>
        <translation>Harvest-CSV importeren</translation>
    </message>
    <message>
        <source>Backup CSV</source>
        <translation>CSV-back-up</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Invoer toevoegen</translation>
    </message>
    <message>
        <source>Import Harvest CSV…</source>
        <translation>Harvest-CSV importeren…</translation>
    </message>
    <message>
        <source>Stored 100% locally in %1</source>
        <translation>100% lokaal opgeslagen in %1</translation>
    </message>
    <message>
        <source>Create Invoice from View</source>
        <translation>Factuur maken van weergave</translation>
    </message>
    <message numerus="yes">
        <source>%n entries · %1 hrs · Billable %2</source>
        <translation>
            <numerusform>%n invoer · %1 uur · Declarabel %2</numerusform>
            <numerusform>%n invoeren · %1 uur · Declarabel %2</numerusform>
        </translation>
    </message>
    <message>
        <source>No entries match your filter</source>
        <translation>Geen invoeren passen bij je filter</translation>
    </message>
    <message>
        <source>No time entries yet</source>
        <translation>Nog geen tijdinvoeren</translation>
    </message>
    <message>
        <source>Try clearing the search box or unchecking Uninvoiced only.</source>
        <translation>Maak het zoekvak leeg of zet ‘Alleen open’ uit.</translation>
    </message>
    <message>
        <source>Start the menu bar timer, add an entry, or import a Harvest Detailed Time Report CSV.</source>
        <translation>Start de timer in het paneel, voeg een invoer toe of importeer een Harvest-CSV ‘Detailed Time Report’.</translation>
    </message>
    <message>
        <source>Edit Entry…</source>
        <translation>Invoer bewerken…</translation>
    </message>
    <message>
        <source>Duplicate Entry</source>
        <translation>Invoer dupliceren</translation>
    </message>
    <message>
        <source>Mark as Open</source>
        <translation>Markeren als open</translation>
    </message>
    <message>
        <source>Mark as Invoiced</source>
        <translation>Markeren als gefactureerd</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Invoer verwijderen</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimerPreferencesSection</name>
    <message>
        <source>never</source>
        <translation>nooit</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Ask about idle time after</source>
        <translation>Vragen naar inactiviteit na</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minuten</translation>
    </message>
    <message>
        <source>Remind me when a timer runs longer than</source>
        <translation>Herinner me als een timer langer loopt dan</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>uur</translation>
    </message>
    <message>
        <source>Sleep and a locked screen count as time away too.</source>
        <translation>Slaapstand en een vergrendeld scherm tellen ook als afwezigheid.</translation>
    </message>
    <message>
        <source>This desktop does not report idle time; sleep is still noticed.</source>
        <translation>Deze desktop meldt geen inactiviteit; slaapstand wordt wel opgemerkt.</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimerStartEditor</name>
    <message>
        <source>Started %1</source>
        <translation>Gestart om %1</translation>
    </message>
    <message>
        <source>Started %1 %2</source>
        <translation>Gestart op %1 om %2</translation>
    </message>
    <message>
        <source>Timer Start</source>
        <translation>Begin van timer</translation>
    </message>
    <message>
        <source>Start date and time</source>
        <translation>Begindatum en -tijd</translation>
    </message>
    <message>
        <source>Stop at…</source>
        <translation>Stoppen om…</translation>
    </message>
    <message>
        <source>Stops the timer at a time you choose instead of now</source>
        <translation>Stopt de timer op een gekozen tijdstip in plaats van nu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Move Start</source>
        <translation>Begin verplaatsen</translation>
    </message>
    <message>
        <source>Stop Timer At</source>
        <translation>Timer stoppen om</translation>
    </message>
    <message>
        <source>End date and time</source>
        <translation>Einddatum en -tijd</translation>
    </message>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Stoppen en opslaan</translation>
    </message>
</context>
<context>
    <name>tallyloom::TrayItem</name>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Stoppen en opslaan</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>Open Workspace &amp; Invoices</source>
        <translation>Werkruimte en facturen openen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afsluiten</translation>
    </message>
</context>
<context>
    <name>tallyloom::WorkspaceView</name>
    <message>
        <source>Reports</source>
        <translation>Rapporten</translation>
    </message>
    <message>
        <source>Tallyloom logo</source>
        <translation>Tallyloom-logo</translation>
    </message>
    <message>
        <source>Workspace tabs</source>
        <translation>Tabbladen van de werkruimte</translation>
    </message>
    <message>
        <source>Shows the %1 tab (Ctrl+%2)</source>
        <translation>Toont het tabblad %1 (Ctrl+%2)</translation>
    </message>
    <message>
        <source>Start Timer</source>
        <translation>Timer starten</translation>
    </message>
    <message>
        <source>Running timer</source>
        <translation>Lopende timer</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Verstreken tijd</translation>
    </message>
    <message>
        <source>Correct the start, or stop at another time</source>
        <translation>Begin corrigeren of op een ander tijdstip stoppen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Stops the timer and saves the time as an entry</source>
        <translation>Stopt de timer en slaat de tijd op als invoer</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Ongedaan maken</translation>
    </message>
    <message>
        <source>Reverts the change this message reports</source>
        <translation>Draait de wijziging uit dit bericht terug</translation>
    </message>
    <message>
        <source>Show Warnings…</source>
        <translation>Waarschuwingen tonen…</translation>
    </message>
    <message>
        <source>Lists every warning of the import</source>
        <translation>Toont alle waarschuwingen van de import</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Dismiss message</source>
        <translation>Bericht sluiten</translation>
    </message>
    <message>
        <source>Hides this message</source>
        <translation>Verbergt dit bericht</translation>
    </message>
    <message>
        <source>Import Warnings</source>
        <translation>Importwaarschuwingen</translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation>1 waarschuwing</translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <translation>
            <numerusform>%n waarschuwing</numerusform>
            <numerusform>%n waarschuwingen</numerusform>
        </translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Waarschuwingen</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Alles kopiëren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Gereed</translation>
    </message>
    <message>
        <source>Overdue invoices</source>
        <translation>Achterstallige facturen</translation>
    </message>
    <message>
        <source>Show Overdue</source>
        <translation>Achterstallige tonen</translation>
    </message>
    <message>
        <source>Opens the Invoices tab with the overdue invoices</source>
        <translation>Opent het tabblad Facturen met de achterstallige facturen</translation>
    </message>
    <message>
        <source>Invoices</source>
        <translation>Facturen</translation>
    </message>
</context>
<context>
    <name>tallyloom::WorkspaceWindow</name>
    <message>
        <source>Menu bar</source>
        <translation>Menubalk</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Bestand</translation>
    </message>
    <message>
        <source>Import Harvest CSV…</source>
        <translation>Harvest-CSV importeren…</translation>
    </message>
    <message>
        <source>Export CSV Backup…</source>
        <translation>CSV-back-up exporteren…</translation>
    </message>
    <message>
        <source>Export E-Invoice XML…</source>
        <translation>E-factuur-XML exporteren…</translation>
    </message>
    <message>
        <source>Restore from Backup…</source>
        <translation>Terugzetten uit back-up…</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Venster sluiten</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Be&amp;werken</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>%1 is the name of the change, such as &quot;Delete Entry&quot;.</extracomment>
        <translation>Ongedaan maken</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>%1 is the name of the change, such as &quot;Delete Entry&quot;.</extracomment>
        <translation>Opnieuw</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>%1 ongedaan maken</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>%1 opnieuw uitvoeren</translation>
    </message>
    <message>
        <source>Add Entry…</source>
        <translation>Invoer toevoegen…</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Beel&amp;d</translation>
    </message>
    <message>
        <source>Timer Panel</source>
        <translation>Timerpaneel</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Volgend tabblad</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Vorig tabblad</translation>
    </message>
    <message>
        <source>Shows the entries whose text contains what you type (Ctrl+F)</source>
        <translation>Toont de invoeren waarvan de tekst bevat wat je typt (Ctrl+F)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Zoeken</translation>
    </message>
    <message>
        <source>Loading your time log…</source>
        <translation>Je urenlogboek wordt geladen…</translation>
    </message>
</context>
</TS>
