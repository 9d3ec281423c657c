<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>StateText</name>
    <message>
        <source>Saved %1 hrs to %2 / %3.</source>
        <translation>%1 h salvate per %2 / %3.</translation>
    </message>
    <message>
        <source>Discarded running timer.</source>
        <translation>Timer in corso scartato.</translation>
    </message>
    <message>
        <source>Added %1 hrs for %2.</source>
        <translation>%1 h aggiunte per %2.</translation>
    </message>
    <message>
        <source>Updated entry for %1 / %2.</source>
        <translation>Voce di %1 / %2 aggiornata.</translation>
    </message>
    <message>
        <source>Duplicated entry for %1 / %2.</source>
        <translation>Voce di %1 / %2 duplicata.</translation>
    </message>
    <message>
        <source>Deleted entry for %1 / %2.</source>
        <translation>Voce di %1 / %2 eliminata.</translation>
    </message>
    <message>
        <source>Discarded %1 of away time.</source>
        <translation>%1 di assenza scartati.</translation>
    </message>
    <message>
        <source>Could not undo %1: %2</source>
        <extracomment>%1 is the name of the change, as the Edit menu shows it; %2 says why.</extracomment>
        <translation>Impossibile annullare «%1»: %2</translation>
    </message>
    <message>
        <source>Could not redo %1: %2</source>
        <extracomment>%1 is the name of the change, as the Edit menu shows it; %2 says why.</extracomment>
        <translation>Impossibile ripetere «%1»: %2</translation>
    </message>
    <message numerus="yes">
        <source>Restored the backup of %1: %n entries. The copy of the data before the restore could not be kept: %2.</source>
        <translation>
            <numerusform>Backup «%1» ripristinato: %n voce. Non è stato possibile conservare la copia dei dati precedente al ripristino: %2.</numerusform>
            <numerusform>Backup «%1» ripristinato: %n voci. Non è stato possibile conservare la copia dei dati precedente al ripristino: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored the backup of %1: %n entries.</source>
        <translation>
            <numerusform>Backup «%1» ripristinato: %n voce.</numerusform>
            <numerusform>Backup «%1» ripristinato: %n voci.</numerusform>
        </translation>
    </message>
    <message>
        <source>Restored the backup of %1 in memory, but it is not yet saved. %2</source>
        <translation>Backup «%1» ripristinato in memoria, ma non ancora salvato. %2</translation>
    </message>
    <message>
        <source>Could not save your changes: %1. They are kept and saved again with your next change.</source>
        <translation>Impossibile salvare le modifiche: %1. Vengono conservate e salvate di nuovo alla prossima modifica.</translation>
    </message>
    <message>
        <source>Could not save your changes: %1.</source>
        <translation>Impossibile salvare le modifiche: %1.</translation>
    </message>
    <message>
        <source>Your changes are saved, but today&apos;s backup snapshot could not be written: %1.</source>
        <translation>Le modifiche sono salvate, ma non è stato possibile scrivere il backup di oggi: %1.</translation>
    </message>
    <message>
        <source>Could not read CSV file: %1</source>
        <translation>Impossibile leggere il file CSV: %1</translation>
    </message>
    <message>
        <source>%1, kept in memory but not yet saved. %2</source>
        <translation>%1, in memoria ma non ancora salvato. %2</translation>
    </message>
    <message>
        <source>%1. The backup of the document before the import could not be written: %2.</source>
        <translation>%1. Non è stato possibile scrivere il backup dei dati precedente all’importazione: %2.</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n entries</source>
        <translation>
            <numerusform>%n voce importata</numerusform>
            <numerusform>%n voci importate</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>skipped %n duplicates</source>
        <extracomment>Part of the import&apos;s summary, after &quot;Imported 3 entries ·&quot;.</extracomment>
        <translation>
            <numerusform>%n duplicato saltato</numerusform>
            <numerusform>%n duplicati saltati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <extracomment>Part of the import&apos;s summary, after &quot;Imported 3 entries ·&quot;.</extracomment>
        <translation>
            <numerusform>%n avviso</numerusform>
            <numerusform>%n avvisi</numerusform>
        </translation>
    </message>
    <message>
        <source>CSV export failed: %1</source>
        <translation>Esportazione CSV non riuscita: %1</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n entries to %1.</source>
        <translation>
            <numerusform>%n voce esportata in %1.</numerusform>
            <numerusform>%n voci esportate in %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>No entries in current view to invoice.</source>
        <translation>Nessuna voce da fatturare nella vista attuale.</translation>
    </message>
    <message>
        <source>Select at least one time entry before exporting an invoice.</source>
        <translation>Seleziona almeno una voce di tempo prima di esportare una fattura.</translation>
    </message>
    <message>
        <source>Cannot export the e-invoice (XRechnung). %1</source>
        <translation>Impossibile esportare la fattura elettronica (XRechnung). %1</translation>
    </message>
    <message>
        <source>Could not save XML: %1</source>
        <translation>Impossibile salvare l’XML: %1</translation>
    </message>
    <message>
        <source>Cannot export this invoice: its total is too large to compute. Check the rates and hours of the selected entries.</source>
        <translation>Impossibile esportare questa fattura: il totale è troppo grande da calcolare. Controlla tariffe e ore delle voci selezionate.</translation>
    </message>
    <message numerus="yes">
        <source>Cannot export this invoice: %n selected entries are not in %1. An invoice holds one currency.</source>
        <extracomment>%2 is a currency code such as EUR.</extracomment>
        <translation>
            <numerusform>Impossibile esportare questa fattura: %n voce selezionata non è in %1. Una fattura ha una sola valuta.</numerusform>
            <numerusform>Impossibile esportare questa fattura: %n voci selezionate non sono in %1. Una fattura ha una sola valuta.</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to render PDF invoice.</source>
        <translation>Impossibile generare la fattura PDF.</translation>
    </message>
    <message>
        <source>Could not add the e-invoice data to the PDF: %1</source>
        <translation>Impossibile aggiungere i dati della fattura elettronica al PDF: %1</translation>
    </message>
    <message>
        <source>Cannot attach the e-invoice data (Factur-X). %1</source>
        <translation>Impossibile allegare i dati della fattura elettronica (Factur-X). %1</translation>
    </message>
    <message>
        <source>Could not save PDF: %1</source>
        <translation>Impossibile salvare il PDF: %1</translation>
    </message>
    <message>
        <source>Could not keep a copy of the invoice in %1: %2. The PDF was saved as %3, but the invoice was not recorded.</source>
        <translation>Impossibile conservare una copia della fattura in %1: %2. Il PDF è stato salvato come %3, ma la fattura non è stata registrata.</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <extracomment>%1 is a file name.</extracomment>
        <translation>%1 salvato.</translation>
    </message>
    <message>
        <source>Enter both dates as YYYY-MM-DD.</source>
        <translation>Inserisci entrambe le date come AAAA-MM-GG.</translation>
    </message>
    <message>
        <source>The start date is after the end date.</source>
        <translation>La data di inizio è successiva alla data di fine.</translation>
    </message>
    <message>
        <source>Report export failed: %1</source>
        <translation>Esportazione del report non riuscita: %1</translation>
    </message>
    <message>
        <source>the range has no days.</source>
        <translation>il periodo non ha giorni.</translation>
    </message>
    <message>
        <source>Exported the report to %1.</source>
        <translation>Report esportato in %1.</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Questa settimana</translation>
    </message>
    <message>
        <source>Last Week</source>
        <translation>Settimana scorsa</translation>
    </message>
    <message>
        <source>This Month</source>
        <translation>Questo mese</translation>
    </message>
    <message>
        <source>Last Month</source>
        <translation>Mese scorso</translation>
    </message>
    <message>
        <source>This Quarter</source>
        <translation>Questo trimestre</translation>
    </message>
    <message>
        <source>This Year</source>
        <translation>Quest’anno</translation>
    </message>
    <message>
        <source>Last 12 Months</source>
        <translation>Ultimi 12 mesi</translation>
    </message>
    <message>
        <source>All Time</source>
        <translation>Sempre</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>A report range of dates the user types.</extracomment>
        <translation>Personalizzato</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Progetto</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Attività</translation>
    </message>
    <message>
        <source>No Task</source>
        <translation>Nessuna attività</translation>
    </message>
    <message>
        <source>All Clients</source>
        <translation>Tutti i clienti</translation>
    </message>
    <message>
        <source>No timer is running.</source>
        <translation>Nessun timer in corso.</translation>
    </message>
    <message>
        <source>The start cannot be in the future.</source>
        <translation>L’inizio non può essere nel futuro.</translation>
    </message>
    <message>
        <source>The start cannot be more than 7 days ago.</source>
        <translation>L’inizio non può risalire a più di 7 giorni fa.</translation>
    </message>
    <message>
        <source>The end cannot be before the start.</source>
        <translation>La fine non può precedere l’inizio.</translation>
    </message>
    <message>
        <source>The end cannot be in the future.</source>
        <translation>La fine non può essere nel futuro.</translation>
    </message>
    <message numerus="yes">
        <source>Timer for %1 / %2 has run for %n hours.</source>
        <translation>
            <numerusform>Il timer di %1 / %2 è in corso da %n ora.</numerusform>
            <numerusform>Il timer di %1 / %2 è in corso da %n ore.</numerusform>
        </translation>
    </message>
    <message>
        <source>You were away from %1 to %2 (%3). The timer kept running.</source>
        <translation>Eri assente dalle %1 alle %2 (%3). Il timer ha continuato a scorrere.</translation>
    </message>
    <message>
        <source>Keep Time</source>
        <translation>Mantieni il tempo</translation>
    </message>
    <message>
        <source>Discard Away Time</source>
        <translation>Scarta l’assenza</translation>
    </message>
    <message>
        <source>Stop at %1</source>
        <extracomment>%1 is a clock time such as 12:05.</extracomment>
        <translation>Ferma alle %1</translation>
    </message>
    <message>
        <source>Save Until %1 and Restart</source>
        <extracomment>%1 is a clock time such as 12:05.</extracomment>
        <translation>Salva fino alle %1 e riavvia</translation>
    </message>
    <message numerus="yes">
        <source>%n hrs %1 min</source>
        <extracomment>A span of time away, such as &quot;1 hr 5 min&quot;.</extracomment>
        <translation>
            <numerusform>%n h %1 min</numerusform>
            <numerusform>%n h %1 min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hrs</source>
        <extracomment>A span of time away.</extracomment>
        <translation>
            <numerusform>%n h</numerusform>
            <numerusform>%n h</numerusform>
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
        <translation>Registro ore</translation>
    </message>
    <message>
        <source>Invoice</source>
        <extracomment>The workspace tab where invoices are composed.</extracomment>
        <translation>Fattura</translation>
    </message>
    <message>
        <source>Business</source>
        <extracomment>The workspace tab with the business profile.</extracomment>
        <translation>Azienda</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Aggiungi voce</translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation>Modifica voce</translation>
    </message>
    <message>
        <source>Duplicate Entry</source>
        <translation>Duplica voce</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Elimina voce</translation>
    </message>
    <message>
        <source>Mark as Open</source>
        <translation>Segna come da fatturare</translation>
    </message>
    <message>
        <source>Mark as Invoiced</source>
        <translation>Segna come fatturata</translation>
    </message>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Ferma e salva</translation>
    </message>
    <message>
        <source>Discard Timer</source>
        <translation>Scarta timer</translation>
    </message>
    <message>
        <source>Import</source>
        <extracomment>The undo name of a CSV import.</extracomment>
        <translation>Importazione</translation>
    </message>
    <message>
        <source>Restore</source>
        <extracomment>The undo name of a restore from a backup.</extracomment>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Save and Restart</source>
        <translation>Salva e riavvia</translation>
    </message>
    <message>
        <source>Changes from other computers</source>
        <translation>Modifiche da altri computer</translation>
    </message>
    <message>
        <source>Changes from %1</source>
        <translation>Modifiche da %1</translation>
    </message>
    <message>
        <source>Could not sync through %1: %2.</source>
        <translation>Impossibile sincronizzare tramite %1: %2.</translation>
    </message>
    <message>
        <source>Syncing through %1.</source>
        <translation>Sincronizzazione tramite %1.</translation>
    </message>
    <message>
        <source>Stopped syncing. The time log stays on this computer.</source>
        <translation>Sincronizzazione interrotta. Il registro ore resta su questo computer.</translation>
    </message>
    <message>
        <source>Could not write this change into the sync folder: %1</source>
        <translation>Impossibile scrivere questa modifica nella cartella di sincronizzazione: %1</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>la cartella %1 non esiste</translation>
    </message>
    <message>
        <source>the folder is the data folder or inside it; choose a folder of its own</source>
        <translation>la cartella è quella dei dati o si trova al suo interno; scegline una a sé</translation>
    </message>
    <message>
        <source>the computer&apos;s name is empty</source>
        <translation>il nome del computer è vuoto</translation>
    </message>
    <message>
        <source>the copy of the data before syncing could not be kept: %1</source>
        <translation>non è stato possibile conservare la copia dei dati precedente alla sincronizzazione: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n entries from %1</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>
            <numerusform>%n voce da %1</numerusform>
            <numerusform>%n voci da %1</numerusform>
        </translation>
    </message>
    <message>
        <source>changes from %1</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>modifiche da %1</translation>
    </message>
    <message>
        <source>a timer started later on another computer; the earlier one is saved as an entry</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>un timer è stato avviato più tardi su un altro computer; quello precedente è salvato come voce</translation>
    </message>
    <message numerus="yes">
        <source>invoice %1 was issued on %n computers</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>
            <numerusform>la fattura %1 è stata emessa su %n computer</numerusform>
            <numerusform>la fattura %1 è stata emessa su %n computer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>skipped %n unreadable parts of another computer&apos;s files</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>
            <numerusform>%n parte illeggibile dei file di un altro computer saltata</numerusform>
            <numerusform>%n parti illeggibili dei file di un altro computer saltate</numerusform>
        </translation>
    </message>
    <message>
        <source>The client is longer than %1 characters.</source>
        <translation>Il cliente supera i %1 caratteri.</translation>
    </message>
    <message>
        <source>The project is longer than %1 characters.</source>
        <translation>Il progetto supera i %1 caratteri.</translation>
    </message>
    <message>
        <source>The project code is longer than %1 characters.</source>
        <translation>Il codice progetto supera i %1 caratteri.</translation>
    </message>
    <message>
        <source>The task is longer than %1 characters.</source>
        <translation>L’attività supera i %1 caratteri.</translation>
    </message>
    <message>
        <source>The notes are longer than %1 characters.</source>
        <translation>Le note superano i %1 caratteri.</translation>
    </message>
    <message>
        <source>Import Harvest Detailed Time Report CSV</source>
        <translation>Importa CSV Harvest «Detailed Time Report»</translation>
    </message>
    <message>
        <source>Export All Time Entries as Harvest-Compatible CSV</source>
        <translation>Esporta tutte le voci come CSV compatibile con Harvest</translation>
    </message>
    <message>
        <source>Save PDF Invoice</source>
        <translation>Salva fattura PDF</translation>
    </message>
    <message>
        <source>Save E-Invoice XML</source>
        <translation>Salva fattura elettronica XML</translation>
    </message>
    <message>
        <source>Export Report as CSV</source>
        <translation>Esporta report come CSV</translation>
    </message>
    <message>
        <source>Restore from File</source>
        <translation>Ripristina da file</translation>
    </message>
    <message>
        <source>Choose a Logo</source>
        <translation>Scegli un logo</translation>
    </message>
    <message>
        <source>the document holds a number that cannot be written</source>
        <translation>i dati contengono un numero che non si può scrivere</translation>
    </message>
    <message>
        <source>could not move the unreadable database file aside</source>
        <translation>impossibile spostare da parte il file di database illeggibile</translation>
    </message>
    <message>
        <source>could not create the folder for the file</source>
        <translation>impossibile creare la cartella del file</translation>
    </message>
    <message>
        <source>could not read the file to copy</source>
        <translation>impossibile leggere il file da copiare</translation>
    </message>
    <message>
        <source>could not create the new file</source>
        <translation>impossibile creare il nuovo file</translation>
    </message>
    <message>
        <source>could not write the new file</source>
        <translation>impossibile scrivere il nuovo file</translation>
    </message>
    <message>
        <source>could not flush the new file to the disk</source>
        <translation>impossibile scrivere su disco il nuovo file</translation>
    </message>
    <message>
        <source>could not close the new file</source>
        <translation>impossibile chiudere il nuovo file</translation>
    </message>
    <message>
        <source>could not move the new file into place</source>
        <translation>impossibile spostare il nuovo file al suo posto</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>memoria insufficiente</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Spazio esaurito sul dispositivo</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permesso negato</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>File o directory non esistente</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>File system di sola lettura</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Quota del disco superata</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>È una directory</translation>
    </message>
    <message>
        <source>The timer ran less than a minute before %1: there is nothing to save.</source>
        <extracomment>%1 is a clock time such as 12:05.</extracomment>
        <translation>Il timer è stato in corso meno di un minuto prima delle %1: non c’è nulla da salvare.</translation>
    </message>
    <message>
        <source>The time away from %1 to %2 is no longer on the timer, which now starts at %3.</source>
        <extracomment>%1, %2 and %3 are clock times such as 12:05.</extracomment>
        <translation>L’assenza dalle %1 alle %2 non è più nel timer, che ora inizia alle %3.</translation>
    </message>
    <message>
        <source>The question about time away was already closed; nothing changed.</source>
        <translation>La domanda sull’assenza era già chiusa; non è cambiato nulla.</translation>
    </message>
    <message>
        <source>Enter the payment date as YYYY-MM-DD.</source>
        <translation>Inserisci la data di pagamento come AAAA-MM-GG.</translation>
    </message>
    <message>
        <source>The payment date is after today.</source>
        <translation>La data di pagamento è successiva a oggi.</translation>
    </message>
    <message>
        <source>Could not mark the invoice as paid: %1</source>
        <translation>Impossibile segnare la fattura come pagata: %1</translation>
    </message>
    <message>
        <source>Could not change %1: %2</source>
        <translation>Impossibile modificare %1: %2</translation>
    </message>
    <message>
        <source>it is void.</source>
        <translation>è annullata.</translation>
    </message>
    <message>
        <source>it is paid.</source>
        <translation>è pagata.</translation>
    </message>
    <message>
        <source>it is not paid.</source>
        <translation>non è pagata.</translation>
    </message>
    <message>
        <source>Marked %1 as paid on %2.</source>
        <extracomment>%1 is an invoice number, %2 the day it was paid.</extracomment>
        <translation>%1 segnata come pagata il %2.</translation>
    </message>
    <message>
        <source>Marked %1 as unpaid.</source>
        <translation>%1 segnata come non pagata.</translation>
    </message>
    <message>
        <source>Voided %1.</source>
        <translation>%1 annullata.</translation>
    </message>
    <message>
        <source>The archived copy of %1 is there; it was not replaced.</source>
        <translation>La copia archiviata di %1 esiste; non è stata sostituita.</translation>
    </message>
    <message>
        <source>Cannot regenerate %1: no time entry carries its number any more.</source>
        <translation>Impossibile rigenerare %1: nessuna voce di tempo riporta più il suo numero.</translation>
    </message>
    <message>
        <source>Regenerated %1 as %2. Its entries changed since it was sent: it totals %3 instead of %4.</source>
        <extracomment>%1 is an invoice number, %2 its file, %3 and %4 amounts of money.</extracomment>
        <translation>%1 rigenerata come %2. Le sue voci sono cambiate dall’invio: il totale è %3 invece di %4.</translation>
    </message>
    <message>
        <source>Regenerated %1 as %2.</source>
        <translation>%1 rigenerata come %2.</translation>
    </message>
    <message numerus="yes">
        <source>New draft like %1: %n open entries selected.</source>
        <translation>
            <numerusform>Nuova bozza come %1: %n voce da fatturare selezionata.</numerusform>
            <numerusform>Nuova bozza come %1: %n voci da fatturare selezionate.</numerusform>
        </translation>
    </message>
    <message>
        <source>New draft like %1: no open entries of %2 in %3 yet.</source>
        <extracomment>%2 is a client, %3 a currency code such as EUR.</extracomment>
        <translation>Nuova bozza come %1: ancora nessuna voce da fatturare di %2 in %3.</translation>
    </message>
    <message>
        <source>Mark as Paid</source>
        <translation>Segna come pagata</translation>
    </message>
    <message>
        <source>Mark as Unpaid</source>
        <translation>Segna come non pagata</translation>
    </message>
    <message>
        <source>Void Invoice</source>
        <translation>Annulla fattura</translation>
    </message>
    <message>
        <source>an entry it would bring back exists again.</source>
        <translation>una voce che ripristinerebbe esiste di nuovo.</translation>
    </message>
    <message>
        <source>the invoice it changed is gone.</source>
        <translation>la fattura modificata non esiste più.</translation>
    </message>
    <message>
        <source>an entry it changed is gone.</source>
        <translation>una voce modificata non esiste più.</translation>
    </message>
    <message>
        <source>Changes from Another Copy</source>
        <translation>Modifiche da un’altra copia</translation>
    </message>
    <message>
        <source>Changes from Conflict Copies</source>
        <translation>Modifiche dalle copie in conflitto</translation>
    </message>
    <message>
        <source>the computer&apos;s name is longer than 1,000 characters</source>
        <translation>il nome del computer supera i 1.000 caratteri</translation>
    </message>
    <message>
        <source>Another program replaced database.json; %1 only it held are merged, and nothing of this computer&apos;s was overwritten.</source>
        <extracomment>%1 says what was merged, such as &quot;3 entries&quot;.</extracomment>
        <translation>Un altro programma ha sostituito database.json; %1 presenti solo lì sono state unite, e nulla di questo computer è stato sovrascritto.</translation>
    </message>
    <message>
        <source>Could not take in a conflict copy: %1.</source>
        <translation>Impossibile integrare una copia in conflitto: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n voce</numerusform>
            <numerusform>%n voci</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n invoices</source>
        <translation>
            <numerusform>%n fattura</numerusform>
            <numerusform>%n fatture</numerusform>
        </translation>
    </message>
    <message>
        <source>changes</source>
        <extracomment>What another copy of the data brought, when it was neither entries nor invoices.</extracomment>
        <translation>modifiche</translation>
    </message>
    <message numerus="yes">
        <source>%n conflict copies</source>
        <translation>
            <numerusform>%n copia in conflitto</numerusform>
            <numerusform>%n copie in conflitto</numerusform>
        </translation>
    </message>
    <message>
        <source>took in the database.json that another program put in place of this one</source>
        <extracomment>Part of a sentence on what the data folder&apos;s other copies brought.</extracomment>
        <translation>integrato il database.json che un altro programma ha messo al posto di questo</translation>
    </message>
    <message>
        <source>merged %1 from the database.json that another program put in place of this one</source>
        <extracomment>Part of a sentence; %1 says what was merged, such as &quot;3 entries&quot;.</extracomment>
        <translation>uniti %1 dal database.json che un altro programma ha messo al posto di questo</translation>
    </message>
    <message>
        <source>merged %1 from %2 of database.json, now kept in backups</source>
        <extracomment>Part of a sentence; %1 is a count of entries, %2 of conflict copies.</extracomment>
        <translation>uniti %1 da %2 di database.json, ora conservate in backups</translation>
    </message>
    <message numerus="yes">
        <source>%n conflict copies of database.json held nothing new and were moved into backups</source>
        <extracomment>Part of a sentence.</extracomment>
        <translation>
            <numerusform>%n copia in conflitto di database.json non conteneva nulla di nuovo ed è stata spostata in backups</numerusform>
            <numerusform>%n copie in conflitto di database.json non contenevano nulla di nuovo e sono state spostate in backups</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Voided %1. %n entries are open again.</source>
        <translation>
            <numerusform>%1 annullata. %n voce è di nuovo da fatturare.</numerusform>
            <numerusform>%1 annullata. %n voci sono di nuovo da fatturare.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not keep a copy of the invoice in %1: %2.</source>
        <translation>Impossibile conservare una copia della fattura in %1: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n invoices are overdue: %1</source>
        <extracomment>%1 is one amount per currency, such as &quot;€1,840.00, $200.00&quot;.</extracomment>
        <translation>
            <numerusform>%n fattura è scaduta: %1</numerusform>
            <numerusform>%n fatture sono scadute: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tallyloom::AddEntrySheet</name>
    <message>
        <source>This entry is no longer in the time log.</source>
        <translation>Questa voce non è più nel registro ore.</translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation>Modifica voce</translation>
    </message>
    <message>
        <source>Add Time Entry</source>
        <translation>Aggiungi voce di tempo</translation>
    </message>
    <message>
        <source>Date (YYYY-MM-DD)</source>
        <translation>Data (AAAA-MM-GG)</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Progetto</translation>
    </message>
    <message>
        <source>Task (optional)</source>
        <translation>Attività (facoltativa)</translation>
    </message>
    <message>
        <source>Notes (optional)</source>
        <translation>Note (facoltative)</translation>
    </message>
    <message>
        <source>Pick a date</source>
        <translation>Scegli una data</translation>
    </message>
    <message>
        <source>Opens a calendar to choose the entry&apos;s date</source>
        <translation>Apre un calendario per scegliere la data della voce</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Use a date such as 2025-03-14.</source>
        <translation>Usa una data come 2025-03-14.</translation>
    </message>
    <message>
        <source>Project code (optional)</source>
        <translation>Codice progetto (facoltativo)</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Codice</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Attività</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Hours (e.g. 1.5)</source>
        <translation>Ore (es. 1.5)</translation>
    </message>
    <message>
        <source>Rate/hr</source>
        <translation>Tariffa/h</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Valuta</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Ore</translation>
    </message>
    <message>
        <source>Billable</source>
        <translation>Fatturabile</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Salva modifiche</translation>
    </message>
    <message>
        <source>Save Entry</source>
        <translation>Salva voce</translation>
    </message>
    <message>
        <source>This entry is on invoice %1; the exported PDF will not change.</source>
        <translation>Questa voce è nella fattura %1; il PDF esportato non cambierà.</translation>
    </message>
    <message>
        <source>This entry is marked as invoiced; it stays marked.</source>
        <translation>Questa voce è segnata come fatturata e resta tale.</translation>
    </message>
    <message>
        <source>Not a number: the default rate, %1, is used.</source>
        <translation>Non è un numero: si usa la tariffa predefinita, %1.</translation>
    </message>
    <message>
        <source>This entry is no longer in the time log; nothing was saved.</source>
        <translation>Questa voce non è più nel registro ore; non è stato salvato nulla.</translation>
    </message>
</context>
<context>
    <name>tallyloom::AwayPresenter</name>
    <message>
        <source>Timer still running</source>
        <translation>Timer ancora in corso</translation>
    </message>
    <message>
        <source>Stop Timer</source>
        <translation>Ferma timer</translation>
    </message>
    <message>
        <source>Timer kept running</source>
        <translation>Il timer ha continuato</translation>
    </message>
</context>
<context>
    <name>tallyloom::AwayQuestionDialog</name>
    <message>
        <source>Time Away</source>
        <translation>Assenza</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>Bentornato</translation>
    </message>
</context>
<context>
    <name>tallyloom::BusinessTab</name>
    <message>
        <source>Saved strictly on this Mac.</source>
        <translation>Salvato solo su questo Mac.</translation>
    </message>
    <message>
        <source>Reveal Data Folder in Finder</source>
        <translation>Mostra cartella dati nel Finder</translation>
    </message>
    <message>
        <source>Saved strictly on this computer.</source>
        <translation>Salvato solo su questo computer.</translation>
    </message>
    <message>
        <source>Reveal Data Folder in File Manager</source>
        <translation>Mostra cartella dati</translation>
    </message>
    <message>
        <source>Invoice Sender Details</source>
        <translation>Dati del mittente</translation>
    </message>
    <message>
        <source>Printed in the top-left header of your exported PDF invoices. </source>
        <translation>Stampati in alto a sinistra nelle fatture PDF esportate. </translation>
    </message>
    <message>
        <source>Business / Your Name</source>
        <translation>Azienda / Il tuo nome</translation>
    </message>
    <message>
        <source>The sender printed on your invoices</source>
        <translation>Il mittente stampato sulle fatture</translation>
    </message>
    <message>
        <source>Billing Email</source>
        <translation>Email di fatturazione</translation>
    </message>
    <message>
        <source>Printed under the sender on your invoices</source>
        <translation>Stampata sotto il mittente nelle fatture</translation>
    </message>
    <message>
        <source>Address / Tax ID (optional)</source>
        <translation>Indirizzo / Codice fiscale (facoltativo)</translation>
    </message>
    <message>
        <source>Default Payment Notes (ACH / wire / net terms)</source>
        <translation>Note di pagamento predefinite (bonifico / termini)</translation>
    </message>
    <message>
        <source>Attach e-invoice data (Factur-X)</source>
        <translation>Allega dati di fattura elettronica (Factur-X)</translation>
    </message>
    <message>
        <source>Exported PDFs become PDF/A-3 files that carry the invoice as EN 16931 data, which accounting software reads without typing. They need your VAT ID and a country in both addresses; an invoice that lacks something is not exported and says what.</source>
        <translation>I PDF esportati diventano file PDF/A-3 che contengono la fattura come dati EN 16931, letti dai software di contabilità senza digitare nulla. Servono la tua partita IVA e un paese in entrambi gli indirizzi; una fattura a cui manca qualcosa non viene esportata e dice cosa manca.</translation>
    </message>
    <message>
        <source>Your Data (Zero Lock-In)</source>
        <translation>I tuoi dati (nessun vincolo)</translation>
    </message>
    <message>
        <source>Export Full CSV Backup…</source>
        <translation>Esporta backup CSV completo…</translation>
    </message>
    <message>
        <source>Restore from Backup…</source>
        <translation>Ripristina da backup…</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Valuta</translation>
    </message>
    <message>
        <source>Default Rate/hr</source>
        <translation>Tariffa/h predef.</translation>
    </message>
    <message>
        <source>Default Tax %</source>
        <translation>Imposta predef. %</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Prefisso</translation>
    </message>
    <message>
        <source>Next #</source>
        <translation>Numero succ.</translation>
    </message>
    <message>
        <source>All records are stored as plain JSON at %1 with an automatic .bak backup on every save.</source>
        <translation>Tutti i dati sono salvati come semplice JSON in %1, con un backup .bak automatico a ogni salvataggio.</translation>
    </message>
</context>
<context>
    <name>tallyloom::ClientPicker</name>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
</context>
<context>
    <name>tallyloom::ClientsSection</name>
    <message>
        <source>On</source>
        <translation>Attivato</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>Business default</source>
        <translation>Predefinito dell’azienda</translation>
    </message>
    <message>
        <source>Business default (%1)</source>
        <translation>Predefinito dell’azienda (%1)</translation>
    </message>
    <message>
        <source>%1 (%2 overdue)</source>
        <translation>%1 (%2 scaduto)</translation>
    </message>
    <message>
        <source>Clients</source>
        <translation>Clienti</translation>
    </message>
    <message>
        <source>Bill-to details, defaults and invoice options per client, filled into new invoices. Exporting an invoice adds its client here.</source>
        <translation>Dati di fatturazione, valori predefiniti e opzioni di fattura per cliente, inseriti nelle nuove fatture. Esportando una fattura, il suo cliente viene aggiunto qui.</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Open hours</source>
        <translation>Ore da fatturare</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Da incassare</translation>
    </message>
    <message>
        <source>No clients yet. Add one of the time log&apos;s clients below, or export an invoice.</source>
        <translation>Ancora nessun cliente. Aggiungi qui sotto uno dei clienti del registro ore o esporta una fattura.</translation>
    </message>
    <message>
        <source>New client</source>
        <translation>Nuovo cliente</translation>
    </message>
    <message>
        <source>Client name, as the time log spells it</source>
        <translation>Nome del cliente, come scritto nel registro ore</translation>
    </message>
    <message>
        <source>Add Client</source>
        <translation>Aggiungi cliente</translation>
    </message>
    <message>
        <source>Billing email</source>
        <translation>Email di fatturazione</translation>
    </message>
    <message>
        <source>billing@client.example</source>
        <translation>fatturazione@cliente.example</translation>
    </message>
    <message>
        <source>Billing address</source>
        <translation>Indirizzo di fatturazione</translation>
    </message>
    <message>
        <source>VAT ID</source>
        <translation>Partita IVA</translation>
    </message>
    <message>
        <source>e.g. FR12345678901</source>
        <translation>es. FR12345678901</translation>
    </message>
    <message>
        <source>Buyer reference</source>
        <translation>Riferimento acquirente</translation>
    </message>
    <message>
        <source>Leitweg-ID of public clients</source>
        <translation>Leitweg-ID dei clienti pubblici tedeschi</translation>
    </message>
    <message>
        <source>Default currency</source>
        <translation>Valuta predefinita</translation>
    </message>
    <message>
        <source>Default tax %</source>
        <translation>Imposta predef. %</translation>
    </message>
    <message>
        <source>Invoice options for this client</source>
        <translation>Opzioni fattura per questo cliente</translation>
    </message>
    <message>
        <source>Tax note</source>
        <translation>Nota fiscale</translation>
    </message>
    <message>
        <source>Remove Client…</source>
        <translation>Rimuovi cliente…</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Carta</translation>
    </message>
    <message>
        <source>Invoice language</source>
        <translation>Lingua della fattura</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Righe</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Arrotondamento</translation>
    </message>
    <message>
        <source>Service period</source>
        <translation>Periodo di prestazione</translation>
    </message>
    <message>
        <source>Reverse charge</source>
        <translation>Inversione contabile</translation>
    </message>
    <message>
        <source>Payment QR code</source>
        <translation>Codice QR di pagamento</translation>
    </message>
    <message>
        <source>E-invoice data (Factur-X)</source>
        <translation>Dati di fattura elettronica (Factur-X)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Rimuovi %1</translation>
    </message>
    <message>
        <source>Remove Client</source>
        <translation>Rimuovi cliente</translation>
    </message>
    <message>
        <source>Remove %1 from Clients?</source>
        <translation>Rimuovere %1 dai clienti?</translation>
    </message>
    <message>
        <source>Its bill-to details and invoice options are forgotten; its time entries and invoices stay. You can undo this.</source>
        <translation>I suoi dati di fatturazione e le opzioni di fattura vengono dimenticati; le voci di tempo e le fatture restano. Potrai annullare.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
</context>
<context>
    <name>tallyloom::DraftOptionsPanel</name>
    <message>
        <source>Invoice Options</source>
        <translation>Opzioni fattura</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Carta</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Righe</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Arrotondamento</translation>
    </message>
    <message>
        <source>Print the service period</source>
        <translation>Stampa il periodo di prestazione</translation>
    </message>
    <message>
        <source>Service period from</source>
        <translation>Periodo di prestazione dal</translation>
    </message>
    <message>
        <source>Service period to</source>
        <translation>Periodo di prestazione al</translation>
    </message>
    <message>
        <source>to</source>
        <translation>al</translation>
    </message>
    <message>
        <source>Service period</source>
        <translation>Periodo di prestazione</translation>
    </message>
    <message>
        <source>Reverse charge (no tax)</source>
        <translation>Inversione contabile (senza imposta)</translation>
    </message>
    <message>
        <source>Tax note</source>
        <translation>Nota fiscale</translation>
    </message>
    <message>
        <source>Payment QR code (EUR with an IBAN)</source>
        <translation>Codice QR di pagamento (EUR con IBAN)</translation>
    </message>
    <message>
        <source>Attach e-invoice data (Factur-X)</source>
        <translation>Allega dati di fattura elettronica (Factur-X)</translation>
    </message>
    <message>
        <source>Client VAT ID</source>
        <translation>Partita IVA del cliente</translation>
    </message>
    <message>
        <source>Buyer reference</source>
        <translation>Riferimento acquirente</translation>
    </message>
    <message>
        <source>Leitweg-ID of public clients</source>
        <translation>Leitweg-ID dei clienti pubblici tedeschi</translation>
    </message>
    <message>
        <source>Changed for this invoice only.</source>
        <translation>Modificato solo per questa fattura.</translation>
    </message>
    <message>
        <source>Use Client and Business Defaults</source>
        <translation>Usa i predefiniti di cliente e azienda</translation>
    </message>
    <message>
        <source>Reverse charge</source>
        <translation>Inversione contabile</translation>
    </message>
    <message>
        <source>changed for this invoice</source>
        <translation>modificato per questa fattura</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceEntryDelegate</name>
    <message>
        <source>billed</source>
        <translation>fatturato</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceEntryListModel</name>
    <message>
        <source>, billed</source>
        <translation>, fatturato</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceEntryListView</name>
    <message>
        <source>Line items</source>
        <translation>Voci</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceListModel</name>
    <message>
        <source>Sent</source>
        <translation>Inviata</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Scaduta</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Pagata</translation>
    </message>
    <message>
        <source>Void</source>
        <translation>Annullata</translation>
    </message>
    <message>
        <source>Paid %1</source>
        <translation>Pagata il %1</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Issued</source>
        <translation>Emessa</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Scadenza</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Totale</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceOptionsSection</name>
    <message>
        <source>US Letter</source>
        <translation>Lettera USA</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>One per entry</source>
        <translation>Una per voce</translation>
    </message>
    <message>
        <source>One per project</source>
        <translation>Una per progetto</translation>
    </message>
    <message>
        <source>One per project and task</source>
        <translation>Una per progetto e attività</translation>
    </message>
    <message>
        <source>One per day</source>
        <translation>Una per giorno</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>Up to %1 min per entry</source>
        <translation>Fino a %1 min per voce</translation>
    </message>
    <message>
        <source>Invoices</source>
        <translation>Fatture</translation>
    </message>
    <message>
        <source>Defaults for every new invoice, and the details European invoices carry.</source>
        <translation>Valori predefiniti di ogni nuova fattura e i dati delle fatture europee.</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Carta</translation>
    </message>
    <message>
        <source>Invoice language</source>
        <translation>Lingua della fattura</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Righe</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Arrotondamento</translation>
    </message>
    <message>
        <source>Print the service period</source>
        <translation>Stampa il periodo di prestazione</translation>
    </message>
    <message>
        <source>Reverse charge by default (no tax)</source>
        <translation>Inversione contabile predefinita (senza imposta)</translation>
    </message>
    <message>
        <source>Payment QR code (EUR invoices with an IBAN)</source>
        <translation>Codice QR di pagamento (fatture in EUR con IBAN)</translation>
    </message>
    <message>
        <source>Tax note</source>
        <translation>Nota fiscale</translation>
    </message>
    <message>
        <source>e.g. a small-business exemption</source>
        <translation>es. regime forfettario</translation>
    </message>
    <message>
        <source>VAT ID</source>
        <translation>Partita IVA</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Codice fiscale</translation>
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
        <translation>facoltativo</translation>
    </message>
    <message>
        <source>Account holder</source>
        <translation>Intestatario del conto</translation>
    </message>
    <message>
        <source>the business name</source>
        <translation>il nome dell’azienda</translation>
    </message>
    <message>
        <source>Choose Logo…</source>
        <translation>Scegli logo…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Remove Logo</source>
        <translation>Rimuovi logo</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>No logo</source>
        <translation>Nessun logo</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceTab</name>
    <message>
        <source>Export Invoice</source>
        <translation>Esporta fattura</translation>
    </message>
    <message>
        <source>Your business name is empty.</source>
        <translation>Il nome della tua azienda è vuoto.</translation>
    </message>
    <message>
        <source>The invoice would come from “Your Business Name”, without your email or address. Add them in the Business tab first?</source>
        <translation>La fattura risulterebbe da «Your Business Name», senza la tua email né il tuo indirizzo. Aggiungerli prima nella scheda Azienda?</translation>
    </message>
    <message>
        <source>Open Business Tab</source>
        <translation>Apri la scheda Azienda</translation>
    </message>
    <message>
        <source>Export Anyway</source>
        <translation>Esporta comunque</translation>
    </message>
    <message>
        <source>Invoice Details</source>
        <translation>Dettagli fattura</translation>
    </message>
    <message>
        <source>Pick client</source>
        <translation>Scegli cliente</translation>
    </message>
    <message>
        <source>Select All Uninvoiced</source>
        <translation>Seleziona tutte da fatturare</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Client Name</source>
        <translation>Nome cliente</translation>
    </message>
    <message>
        <source>Client name</source>
        <translation>Nome cliente</translation>
    </message>
    <message>
        <source>Client Email (optional)</source>
        <translation>Email cliente (facoltativa)</translation>
    </message>
    <message>
        <source>Client email</source>
        <translation>Email cliente</translation>
    </message>
    <message>
        <source>Client Address (optional)</source>
        <translation>Indirizzo cliente (facoltativo)</translation>
    </message>
    <message>
        <source>Client address</source>
        <translation>Indirizzo cliente</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>Invoice #</source>
        <translation>N. fattura</translation>
    </message>
    <message>
        <source>Invoice number</source>
        <translation>Numero fattura</translation>
    </message>
    <message>
        <source>Issue YYYY-MM-DD</source>
        <translation>Emessa AAAA-MM-GG</translation>
    </message>
    <message>
        <source>Issue date, YYYY-MM-DD</source>
        <translation>Data di emissione, AAAA-MM-GG</translation>
    </message>
    <message>
        <source>Due YYYY-MM-DD</source>
        <translation>Scadenza AAAA-MM-GG</translation>
    </message>
    <message>
        <source>Due date, YYYY-MM-DD</source>
        <translation>Data di scadenza, AAAA-MM-GG</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Scadenza</translation>
    </message>
    <message>
        <source>Issued</source>
        <translation>Emessa</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Valuta</translation>
    </message>
    <message>
        <source>Tax %</source>
        <translation>Imposta %</translation>
    </message>
    <message>
        <source>Tax percent</source>
        <translation>Aliquota in percentuale</translation>
    </message>
    <message>
        <source>Mark entries invoiced</source>
        <translation>Segna le voci come fatturate</translation>
    </message>
    <message>
        <source>Payment notes / terms</source>
        <translation>Note / termini di pagamento</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>No entries for this client yet. Add time or import a Harvest CSV first.</source>
        <translation>Ancora nessuna voce per questo cliente. Aggiungi tempo o importa prima un CSV Harvest.</translation>
    </message>
    <message>
        <source>Recent Exported Invoices</source>
        <translation>Fatture esportate di recente</translation>
    </message>
    <message>
        <source>Export E-Invoice XML…</source>
        <translation>Esporta fattura elettronica XML…</translation>
    </message>
    <message>
        <source>XRechnung for public-sector clients, with their Leitweg-ID</source>
        <translation>XRechnung per clienti della pubblica amministrazione tedesca, con il loro Leitweg-ID</translation>
    </message>
    <message>
        <source>Export PDF Invoice…</source>
        <translation>Esporta fattura PDF…</translation>
    </message>
    <message>
        <source>Select client…</source>
        <translation>Scegli cliente…</translation>
    </message>
    <message>
        <source>Line Items (%1 selected)</source>
        <translation>Voci (%1 selezionate)</translation>
    </message>
    <message>
        <source>The logo will be left out of this invoice: %1. Choose it again in the Business tab.</source>
        <translation>Il logo non comparirà in questa fattura: %1. Sceglilo di nuovo nella scheda Azienda.</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoicesTab</name>
    <message>
        <source>Invoices</source>
        <translation>Fatture</translation>
    </message>
    <message>
        <source>Press Return to open the invoice&apos;s PDF, or the menu key for its actions</source>
        <translation>Premi Invio per aprire il PDF della fattura o il tasto menu per le sue azioni</translation>
    </message>
    <message>
        <source>No invoices yet. Invoices you export from the Invoice tab appear here.</source>
        <translation>Ancora nessuna fattura. Le fatture esportate dalla scheda Fattura compaiono qui.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tutte</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Da incassare</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Scaduta</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Pagata</translation>
    </message>
    <message>
        <source>Mark as Paid…</source>
        <translation>Segna come pagata…</translation>
    </message>
    <message>
        <source>Records the day the chosen invoice was paid</source>
        <translation>Registra il giorno in cui la fattura scelta è stata pagata</translation>
    </message>
    <message>
        <source>Mark as Unpaid</source>
        <translation>Segna come non pagata</translation>
    </message>
    <message>
        <source>Counts the chosen invoice as outstanding again</source>
        <translation>Considera di nuovo da incassare la fattura scelta</translation>
    </message>
    <message>
        <source>Void…</source>
        <translation>Annulla…</translation>
    </message>
    <message>
        <source>Cancels the chosen invoice and opens its entries again</source>
        <translation>Annulla la fattura scelta e rimette da fatturare le sue voci</translation>
    </message>
    <message>
        <source>Open PDF</source>
        <translation>Apri PDF</translation>
    </message>
    <message>
        <source>Opens the archived copy of the chosen invoice</source>
        <translation>Apre la copia archiviata della fattura scelta</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Mostra nella cartella</translation>
    </message>
    <message>
        <source>Shows the archived copy in the file manager</source>
        <translation>Mostra la copia archiviata nel gestore file</translation>
    </message>
    <message>
        <source>Duplicate as New Draft</source>
        <translation>Duplica come nuova bozza</translation>
    </message>
    <message>
        <source>Starts a new invoice for the same client in the Invoice tab</source>
        <translation>Avvia una nuova fattura per lo stesso cliente nella scheda Fattura</translation>
    </message>
    <message>
        <source>All Clients</source>
        <translation>Tutti i clienti</translation>
    </message>
    <message>
        <source>Void Invoice</source>
        <translation>Annulla fattura</translation>
    </message>
    <message>
        <source>Void invoice %1?</source>
        <translation>Annullare la fattura %1?</translation>
    </message>
    <message>
        <source>It stays in the list, marked void.</source>
        <translation>Resta nell’elenco, segnata come annullata.</translation>
    </message>
    <message>
        <source>It stays in the list, marked void, and its time entry goes back to open so it can be invoiced again.</source>
        <translation>Resta nell’elenco, segnata come annullata, e la sua voce di tempo torna da fatturare per poter essere fatturata di nuovo.</translation>
    </message>
    <message>
        <source>It stays in the list, marked void, and its %1 time entries go back to open so they can be invoiced again.</source>
        <translation>Resta nell’elenco, segnata come annullata, e le sue %1 voci di tempo tornano da fatturare per poter essere fatturate di nuovo.</translation>
    </message>
    <message>
        <source>Its number is not given out again. You can undo this.</source>
        <translation>Il suo numero non viene riassegnato. Potrai annullare.</translation>
    </message>
    <message>
        <source>Invoice Copy Missing</source>
        <translation>Copia della fattura mancante</translation>
    </message>
    <message>
        <source>The archived copy of %1 is missing.</source>
        <translation>Manca la copia archiviata di %1.</translation>
    </message>
    <message>
        <source>Regenerate it from the time entries that carry its number and the details kept with the invoice? The new copy is marked as regenerated in its document properties.</source>
        <translation>Rigenerarla dalle voci di tempo che riportano il suo numero e dai dati conservati con la fattura? La nuova copia è segnata come rigenerata nelle proprietà del documento.</translation>
    </message>
    <message>
        <source>Regenerate</source>
        <translation>Rigenera</translation>
    </message>
</context>
<context>
    <name>tallyloom::MarkPaidDialog</name>
    <message>
        <source>Mark as Paid</source>
        <translation>Segna come pagata</translation>
    </message>
    <message>
        <source>When was %1 paid?</source>
        <translation>Quando è stata pagata %1?</translation>
    </message>
    <message>
        <source>Date paid</source>
        <translation>Data di pagamento</translation>
    </message>
    <message>
        <source>The day the payment came in, as YYYY-MM-DD</source>
        <translation>Il giorno in cui è arrivato il pagamento, come AAAA-MM-GG</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>tallyloom::MenuBarPopoverView</name>
    <message>
        <source>Open Workspace &amp; Invoices</source>
        <translation>Apri area di lavoro e fatture</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Tempo trascorso</translation>
    </message>
    <message>
        <source>Correct the start, or stop at another time</source>
        <translation>Correggi l’inizio o ferma a un’altra ora</translation>
    </message>
    <message>
        <source>Timer discarded.</source>
        <translation>Timer scartato.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Brings the discarded timer back</source>
        <translation>Ripristina il timer scartato</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Progetto</translation>
    </message>
    <message>
        <source>Task (optional)</source>
        <translation>Attività (facoltativa)</translation>
    </message>
    <message>
        <source>Rate/hr</source>
        <translation>Tariffa/h</translation>
    </message>
    <message>
        <source>Notes (what are you working on?)</source>
        <translation>Note (a cosa stai lavorando?)</translation>
    </message>
    <message>
        <source>Start Timer</source>
        <translation>Avvia timer</translation>
    </message>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Ferma e salva</translation>
    </message>
    <message>
        <source>Discard running timer</source>
        <translation>Scarta il timer in corso</translation>
    </message>
    <message>
        <source>Stops the timer without saving its time</source>
        <translation>Ferma il timer senza salvarne il tempo</translation>
    </message>
    <message>
        <source>Today (%1 hrs)</source>
        <translation>Oggi (%1 h)</translation>
    </message>
    <message>
        <source>Loading your time log…</source>
        <translation>Caricamento del registro ore…</translation>
    </message>
</context>
<context>
    <name>tallyloom::QtPlatform</name>
    <message>
        <source>plain text</source>
        <translation>testo semplice</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source> or </source>
        <translation> o </translation>
    </message>
    <message>
        <source>%1 files (%2)</source>
        <translation>File %1 (%2)</translation>
    </message>
    <message>
        <source>“%1” is a folder, not a file.</source>
        <translation>«%1» è una cartella, non un file.</translation>
    </message>
    <message>
        <source>The file “%1” could not be opened: %2.</source>
        <translation>Impossibile aprire il file «%1»: %2.</translation>
    </message>
    <message>
        <source>The file “%1” could not be read: %2.</source>
        <translation>Impossibile leggere il file «%1»: %2.</translation>
    </message>
    <message>
        <source>The file “%1” is not UTF-8 text.</source>
        <translation>Il file «%1» non è testo UTF-8.</translation>
    </message>
    <message>
        <source>“%1” could not be saved: %2.</source>
        <translation>Impossibile salvare «%1»: %2.</translation>
    </message>
</context>
<context>
    <name>tallyloom::ReportChart</name>
    <message>
        <source>Hours chart</source>
        <translation>Grafico delle ore</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> h</translation>
    </message>
    <message>
        <source>%1: %2 hrs, %3 billable</source>
        <translation>%1: %2 h, %3 fatturabili</translation>
    </message>
    <message>
        <source>No entries in this range</source>
        <translation>Nessuna voce in questo periodo</translation>
    </message>
    <message>
        <source>Hours per day from %1 to %2: %3 hrs, %4 billable. Most: %5</source>
        <translation>Ore al giorno dal %1 al %2: %3 h, %4 fatturabili. Massimo: %5</translation>
    </message>
    <message>
        <source>Hours per week from %1 to %2: %3 hrs, %4 billable. Most: %5</source>
        <translation>Ore a settimana dal %1 al %2: %3 h, %4 fatturabili. Massimo: %5</translation>
    </message>
    <message>
        <source>Hours per month from %1 to %2: %3 hrs, %4 billable. Most: %5</source>
        <translation>Ore al mese dal %1 al %2: %3 h, %4 fatturabili. Massimo: %5</translation>
    </message>
    <message>
        <source>Choose another range or client, or add time in the Time Log.</source>
        <translation>Scegli un altro periodo o cliente, oppure aggiungi tempo nel registro ore.</translation>
    </message>
</context>
<context>
    <name>tallyloom::ReportTableModel</name>
    <message>
        <source>%1 — shows its entries in the Time Log</source>
        <translation>%1 — mostra le sue voci nel registro ore</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Ore</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Quota</translation>
    </message>
    <message>
        <source>Billable Amount</source>
        <translation>Importo fatturabile</translation>
    </message>
    <message>
        <source>Open Amount</source>
        <translation>Importo da fatturare</translation>
    </message>
</context>
<context>
    <name>tallyloom::ReportsTab</name>
    <message>
        <source>Breakdown</source>
        <translation>Ripartizione</translation>
    </message>
    <message>
        <source>Click a row or press Return to see its entries in the Time Log</source>
        <translation>Fai clic su una riga o premi Invio per vederne le voci nel registro ore</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Periodo</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Dal</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Al</translation>
    </message>
    <message>
        <source>to</source>
        <translation>al</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Billable only</source>
        <translation>Solo fatturabili</translation>
    </message>
    <message>
        <source>Total Hours</source>
        <translation>Ore totali</translation>
    </message>
    <message>
        <source>Billable Hours</source>
        <translation>Ore fatturabili</translation>
    </message>
    <message>
        <source>Billable Amount</source>
        <translation>Importo fatturabile</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Da fatturare</translation>
    </message>
    <message>
        <source>Invoiced</source>
        <translation>Fatturato</translation>
    </message>
    <message>
        <source>Group by</source>
        <translation>Raggruppa per</translation>
    </message>
    <message>
        <source>Export Report CSV…</source>
        <translation>Esporta report CSV…</translation>
    </message>
    <message>
        <source>Saves the breakdown table as a CSV file</source>
        <translation>Salva la tabella di ripartizione come file CSV</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> h</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Da incassare</translation>
    </message>
    <message>
        <source>Exported invoices not yet paid, as of today</source>
        <translation>Fatture esportate non ancora pagate, a oggi</translation>
    </message>
</context>
<context>
    <name>tallyloom::RestoreDialog</name>
    <message>
        <source>Restore from Backup</source>
        <translation>Ripristina da backup</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Unreadable</source>
        <translation>Illeggibile</translation>
    </message>
    <message>
        <source> cannot be read, so it cannot be restored.</source>
        <translation> non è leggibile, quindi non può essere ripristinato.</translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation>1 voce</translation>
    </message>
    <message numerus="yes">
        <source>%Ln entries</source>
        <translation>
            <numerusform>%Ln voce</numerusform>
            <numerusform>%Ln voci</numerusform>
        </translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Giornaliero</translation>
    </message>
    <message>
        <source>Before import</source>
        <translation>Prima dell’importazione</translation>
    </message>
    <message>
        <source>Before restore</source>
        <translation>Prima del ripristino</translation>
    </message>
    <message>
        <source>Previous save</source>
        <translation>Salvataggio precedente</translation>
    </message>
    <message>
        <source>Set aside</source>
        <translation>Messo da parte</translation>
    </message>
    <message>
        <source>Before sync</source>
        <translation>Prima della sincronizzazione</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 byte</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n byte</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose a copy of your data to bring back. The current data is kept as a backup first.</source>
        <translation>Scegli una copia dei tuoi dati da ripristinare. I dati attuali vengono prima salvati come backup.</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Voci</translation>
    </message>
    <message>
        <source>Latest Entry</source>
        <translation>Ultima voce</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Restore from File…</source>
        <translation>Ripristina da file…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Reading the backups…</source>
        <translation>Lettura dei backup…</translation>
    </message>
    <message>
        <source>No backups yet. They are made as you work.</source>
        <translation>Ancora nessun backup. Vengono creati mentre lavori.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>The backup of %1 can no longer be read. Choose another one.</source>
        <translation>Il backup del %1 non è più leggibile. Scegline un altro.</translation>
    </message>
    <message>
        <source>“%1” could not be restored: it is not a readable Tallyloom data file.</source>
        <translation>Impossibile ripristinare «%1»: non è un file di dati Tallyloom leggibile.</translation>
    </message>
    <message>
        <source>a file, %1</source>
        <translation>file, %1</translation>
    </message>
    <message>
        <source>Replace the current data with the backup of %1 (%2)? You can undo this.</source>
        <translation>Sostituire i dati attuali con il backup del %1 (%2)? Potrai annullare.</translation>
    </message>
    <message>
        <source>1 entry on %1 stays invoiced.</source>
        <translation>1 voce di %1 resta fatturata.</translation>
    </message>
    <message>
        <source>1 entry on %1</source>
        <translation>1 voce di %1</translation>
    </message>
    <message>
        <source>%1 entries on %2</source>
        <translation>%1 voci di %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 e %2</translation>
    </message>
    <message>
        <source>%1 stay invoiced.</source>
        <translation>%1 restano fatturate.</translation>
    </message>
</context>
<context>
    <name>tallyloom::SingleInstance</name>
    <message>
        <source>The folder %1 could not be created: %2.</source>
        <translation>Impossibile creare la cartella %1: %2.</translation>
    </message>
    <message>
        <source>The folder %1 is a symbolic link; it is refused, as the sockets must live in a private folder of their own.</source>
        <translation>La cartella %1 è un collegamento simbolico; viene rifiutata, perché i socket devono stare in una cartella privata a sé.</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened: %2.</source>
        <translation>Impossibile aprire la cartella %1: %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be checked: %2.</source>
        <translation>Impossibile controllare la cartella %1: %2.</translation>
    </message>
    <message>
        <source>The folder %1 belongs to another user.</source>
        <translation>La cartella %1 appartiene a un altro utente.</translation>
    </message>
    <message>
        <source>The folder %1 can be entered by other users (mode %2); it must be private (0700).</source>
        <translation>La cartella %1 è accessibile ad altri utenti (modo %2); deve essere privata (0700).</translation>
    </message>
    <message>
        <source>Tallyloom cannot lock its data folder %1: %2. It does not start, so that two copies never overwrite each other&apos;s saves.</source>
        <translation>Tallyloom non può bloccare la sua cartella dati %1: %2. Non si avvia, così due copie non sovrascrivono mai i rispettivi salvataggi.</translation>
    </message>
    <message>
        <source>Tallyloom does not start: its data folder %1 belongs to another user.</source>
        <translation>Tallyloom non si avvia: la sua cartella dati %1 appartiene a un altro utente.</translation>
    </message>
    <message>
        <source>The data folder %1 was open to other users (mode %2); it is now private (0700).</source>
        <translation>La cartella dati %1 era aperta ad altri utenti (modo %2); ora è privata (0700).</translation>
    </message>
    <message>
        <source>The database %1/database.json was readable by other users (mode %2); it is now private (0600).</source>
        <translation>Il database %1/database.json era leggibile da altri utenti (modo %2); ora è privato (0600).</translation>
    </message>
    <message>
        <source>Tallyloom is already running for %1, but it does not answer. Quit it (or end its process) and start Tallyloom again.</source>
        <translation>Tallyloom è già in esecuzione per %1, ma non risponde. Chiudilo (o termina il suo processo) e riavvia Tallyloom.</translation>
    </message>
</context>
<context>
    <name>tallyloom::SyncSection</name>
    <message>
        <source>no changes yet</source>
        <translation>ancora nessuna modifica</translation>
    </message>
    <message>
        <source>last change %1</source>
        <translation>ultima modifica %1</translation>
    </message>
    <message>
        <source>Sync Through a Folder</source>
        <translation>Sincronizza tramite una cartella</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronizzazione</translation>
    </message>
    <message>
        <source>Stop Syncing</source>
        <translation>Interrompi sincronizzazione</translation>
    </message>
    <message>
        <source>This computer’s name:</source>
        <translation>Nome di questo computer:</translation>
    </message>
    <message>
        <source>This computer’s name</source>
        <translation>Nome di questo computer</translation>
    </message>
    <message>
        <source>Choose a folder of its own that Syncthing, Nextcloud, Dropbox or a network share replicates between your computers; each computer writes only its own files there, so nothing is lost when two change the time log while apart. Syncing the data folder itself is not the supported way: the app then merges what it finds, but edits made on two computers at once can be lost.</source>
        <translation>Scegli una cartella a sé che Syncthing, Nextcloud, Dropbox o una condivisione di rete replichi tra i tuoi computer; ogni computer vi scrive solo i propri file, così non si perde nulla quando due modificano il registro ore separatamente. Sincronizzare la cartella dati stessa non è il modo supportato: l’app unisce ciò che trova, ma le modifiche fatte su due computer contemporaneamente possono andare perse.</translation>
    </message>
    <message>
        <source>Syncing through %1</source>
        <translation>Sincronizzazione tramite %1</translation>
    </message>
    <message>
        <source>This time log stays on this computer.</source>
        <translation>Questo registro ore resta su questo computer.</translation>
    </message>
    <message>
        <source>Choose Another Folder…</source>
        <translation>Scegli un’altra cartella…</translation>
    </message>
    <message>
        <source>Sync this time log through a folder…</source>
        <translation>Sincronizza questo registro ore tramite una cartella…</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No other computer has written to the folder yet.</source>
        <translation>Nessun altro computer ha ancora scritto nella cartella.</translation>
    </message>
    <message>
        <source>Not syncing now: %1</source>
        <translation>Sincronizzazione sospesa: %1</translation>
    </message>
    <message>
        <source>Skipped %1</source>
        <translation>Saltato: %1</translation>
    </message>
    <message>
        <source>Could not sync: %1.</source>
        <translation>Impossibile sincronizzare: %1.</translation>
    </message>
</context>
<context>
    <name>tallyloom::TallyloomApp</name>
    <message>
        <source>Quit Tallyloom?</source>
        <translation>Uscire da Tallyloom?</translation>
    </message>
    <message>
        <source>Your latest changes could not be saved. If you quit now, they are lost.</source>
        <translation>Non è stato possibile salvare le ultime modifiche. Se esci ora, andranno perse.</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Esci comunque</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeEntryDelegate</name>
    <message>
        <source>Toggle invoiced status</source>
        <translation>Cambia lo stato di fatturazione</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <translation>Elimina voce</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeEntryListModel</name>
    <message>
        <source>Time entry</source>
        <translation>Voce di tempo</translation>
    </message>
    <message>
        <source>Space: %1. Delete: Delete entry.</source>
        <translation>Spazio: %1. Canc: elimina voce.</translation>
    </message>
    <message>
        <source>Mark as open</source>
        <translation>Segna come da fatturare</translation>
    </message>
    <message>
        <source>Mark as invoiced</source>
        <translation>Segna come fatturata</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <translation>Elimina voce</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Da fatturare</translation>
    </message>
    <message>
        <source>Invoiced</source>
        <translation>Fatturato</translation>
    </message>
    <message>
        <source>Non-bill</source>
        <translation>Non fatt.</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> ore</translation>
    </message>
    <message>
        <source>open</source>
        <translation>da fatturare</translation>
    </message>
    <message>
        <source>invoiced as </source>
        <translation>fatturata come </translation>
    </message>
    <message>
        <source>invoiced</source>
        <translation>fatturata</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeLogRangeFilter</name>
    <message>
        <source>Dates</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeLogTab</name>
    <message>
        <source>Time entries</source>
        <translation>Voci di tempo</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Uninvoiced only</source>
        <translation>Solo da fatturare</translation>
    </message>
    <message>
        <source>Search client, project, notes…</source>
        <translation>Cerca cliente, progetto, note…</translation>
    </message>
    <message>
        <source>Import Harvest CSV</source>
        <translation>Importa CSV Harvest</translation>
    </message>
    <message>
        <source>Backup CSV</source>
        <translation>Backup CSV</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Aggiungi voce</translation>
    </message>
    <message>
        <source>Import Harvest CSV…</source>
        <translation>Importa CSV Harvest…</translation>
    </message>
    <message>
        <source>Stored 100% locally in %1</source>
        <translation>Salvato al 100% in locale in %1</translation>
    </message>
    <message>
        <source>Create Invoice from View</source>
        <translation>Crea fattura dalla vista</translation>
    </message>
    <message numerus="yes">
        <source>%n entries · %1 hrs · Billable %2</source>
        <translation>
            <numerusform>%n voce · %1 h · Fatturabile %2</numerusform>
            <numerusform>%n voci · %1 h · Fatturabile %2</numerusform>
        </translation>
    </message>
    <message>
        <source>No entries match your filter</source>
        <translation>Nessuna voce corrisponde al filtro</translation>
    </message>
    <message>
        <source>No time entries yet</source>
        <translation>Ancora nessuna voce di tempo</translation>
    </message>
    <message>
        <source>Try clearing the search box or unchecking Uninvoiced only.</source>
        <translation>Svuota la casella di ricerca o deseleziona «Solo da fatturare».</translation>
    </message>
    <message>
        <source>Start the menu bar timer, add an entry, or import a Harvest Detailed Time Report CSV.</source>
        <translation>Avvia il timer del pannello, aggiungi una voce o importa un CSV Harvest «Detailed Time Report».</translation>
    </message>
    <message>
        <source>Edit Entry…</source>
        <translation>Modifica voce…</translation>
    </message>
    <message>
        <source>Duplicate Entry</source>
        <translation>Duplica voce</translation>
    </message>
    <message>
        <source>Mark as Open</source>
        <translation>Segna come da fatturare</translation>
    </message>
    <message>
        <source>Mark as Invoiced</source>
        <translation>Segna come fatturata</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Elimina voce</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimerPreferencesSection</name>
    <message>
        <source>never</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Ask about idle time after</source>
        <translation>Chiedi dell’inattività dopo</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minuti</translation>
    </message>
    <message>
        <source>Remind me when a timer runs longer than</source>
        <translation>Avvisami quando un timer supera</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>ore</translation>
    </message>
    <message>
        <source>Sleep and a locked screen count as time away too.</source>
        <translation>Anche sospensione e schermo bloccato contano come assenza.</translation>
    </message>
    <message>
        <source>This desktop does not report idle time; sleep is still noticed.</source>
        <translation>Questo desktop non segnala l’inattività; la sospensione viene comunque rilevata.</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimerStartEditor</name>
    <message>
        <source>Started %1</source>
        <translation>Avviato alle %1</translation>
    </message>
    <message>
        <source>Started %1 %2</source>
        <translation>Avviato il %1 alle %2</translation>
    </message>
    <message>
        <source>Timer Start</source>
        <translation>Inizio del timer</translation>
    </message>
    <message>
        <source>Start date and time</source>
        <translation>Data e ora di inizio</translation>
    </message>
    <message>
        <source>Stop at…</source>
        <translation>Ferma alle…</translation>
    </message>
    <message>
        <source>Stops the timer at a time you choose instead of now</source>
        <translation>Ferma il timer all’ora scelta invece che adesso</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Move Start</source>
        <translation>Sposta l’inizio</translation>
    </message>
    <message>
        <source>Stop Timer At</source>
        <translation>Ferma il timer alle</translation>
    </message>
    <message>
        <source>End date and time</source>
        <translation>Data e ora di fine</translation>
    </message>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Ferma e salva</translation>
    </message>
</context>
<context>
    <name>tallyloom::TrayItem</name>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Ferma e salva</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Scarta</translation>
    </message>
    <message>
        <source>Open Workspace &amp; Invoices</source>
        <translation>Apri area di lavoro e fatture</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
</context>
<context>
    <name>tallyloom::WorkspaceView</name>
    <message>
        <source>Reports</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Tallyloom logo</source>
        <translation>Logo di Tallyloom</translation>
    </message>
    <message>
        <source>Workspace tabs</source>
        <translation>Schede dell’area di lavoro</translation>
    </message>
    <message>
        <source>Shows the %1 tab (Ctrl+%2)</source>
        <translation>Mostra la scheda %1 (Ctrl+%2)</translation>
    </message>
    <message>
        <source>Start Timer</source>
        <translation>Avvia timer</translation>
    </message>
    <message>
        <source>Running timer</source>
        <translation>Timer in corso</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Tempo trascorso</translation>
    </message>
    <message>
        <source>Correct the start, or stop at another time</source>
        <translation>Correggi l’inizio o ferma a un’altra ora</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Stops the timer and saves the time as an entry</source>
        <translation>Ferma il timer e salva il tempo come voce</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Reverts the change this message reports</source>
        <translation>Annulla la modifica indicata da questo messaggio</translation>
    </message>
    <message>
        <source>Show Warnings…</source>
        <translation>Mostra avvisi…</translation>
    </message>
    <message>
        <source>Lists every warning of the import</source>
        <translation>Elenca tutti gli avvisi dell’importazione</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ignora</translation>
    </message>
    <message>
        <source>Dismiss message</source>
        <translation>Ignora il messaggio</translation>
    </message>
    <message>
        <source>Hides this message</source>
        <translation>Nasconde questo messaggio</translation>
    </message>
    <message>
        <source>Import Warnings</source>
        <translation>Avvisi di importazione</translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation>1 avviso</translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <translation>
            <numerusform>%n avviso</numerusform>
            <numerusform>%n avvisi</numerusform>
        </translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Avvisi</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Copia tutto</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fatto</translation>
    </message>
    <message>
        <source>Overdue invoices</source>
        <translation>Fatture scadute</translation>
    </message>
    <message>
        <source>Show Overdue</source>
        <translation>Mostra scadute</translation>
    </message>
    <message>
        <source>Opens the Invoices tab with the overdue invoices</source>
        <translation>Apre la scheda Fatture con le fatture scadute</translation>
    </message>
    <message>
        <source>Invoices</source>
        <translation>Fatture</translation>
    </message>
</context>
<context>
    <name>tallyloom::WorkspaceWindow</name>
    <message>
        <source>Menu bar</source>
        <translation>Barra dei menu</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Import Harvest CSV…</source>
        <translation>Importa CSV Harvest…</translation>
    </message>
    <message>
        <source>Export CSV Backup…</source>
        <translation>Esporta backup CSV…</translation>
    </message>
    <message>
        <source>Export E-Invoice XML…</source>
        <translation>Esporta fattura elettronica XML…</translation>
    </message>
    <message>
        <source>Restore from Backup…</source>
        <translation>Ripristina da backup…</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Chiudi finestra</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>%1 is the name of the change, such as &quot;Delete Entry&quot;.</extracomment>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>%1 is the name of the change, such as &quot;Delete Entry&quot;.</extracomment>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Annulla «%1»</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Ripeti «%1»</translation>
    </message>
    <message>
        <source>Add Entry…</source>
        <translation>Aggiungi voce…</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Visualizza</translation>
    </message>
    <message>
        <source>Timer Panel</source>
        <translation>Pannello del timer</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Scheda successiva</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Scheda precedente</translation>
    </message>
    <message>
        <source>Shows the entries whose text contains what you type (Ctrl+F)</source>
        <translation>Mostra le voci il cui testo contiene ciò che digiti (Ctrl+F)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Trova</translation>
    </message>
    <message>
        <source>Loading your time log…</source>
        <translation>Caricamento del registro ore…</translation>
    </message>
</context>
</TS>
