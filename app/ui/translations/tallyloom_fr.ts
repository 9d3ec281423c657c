<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>StateText</name>
    <message>
        <source>Saved %1 hrs to %2 / %3.</source>
        <translation>%1 h enregistrées pour&#xa0;%2 /&#xa0;%3.</translation>
    </message>
    <message>
        <source>Discarded running timer.</source>
        <translation>Minuteur en cours supprimé.</translation>
    </message>
    <message>
        <source>Added %1 hrs for %2.</source>
        <translation>%1 h ajoutées pour&#xa0;%2.</translation>
    </message>
    <message>
        <source>Updated entry for %1 / %2.</source>
        <translation>Entrée de&#xa0;%1 /&#xa0;%2 mise à jour.</translation>
    </message>
    <message>
        <source>Duplicated entry for %1 / %2.</source>
        <translation>Entrée de&#xa0;%1 /&#xa0;%2 dupliquée.</translation>
    </message>
    <message>
        <source>Deleted entry for %1 / %2.</source>
        <translation>Entrée de&#xa0;%1 /&#xa0;%2 supprimée.</translation>
    </message>
    <message>
        <source>Discarded %1 of away time.</source>
        <translation>%1 d’absence supprimées.</translation>
    </message>
    <message>
        <source>Could not undo %1: %2</source>
        <extracomment>%1 is the name of the change, as the Edit menu shows it; %2 says why.</extracomment>
        <translation>Impossible d’annuler «&#xa0;%1&#xa0;»&#xa0;:&#xa0;%2</translation>
    </message>
    <message>
        <source>Could not redo %1: %2</source>
        <extracomment>%1 is the name of the change, as the Edit menu shows it; %2 says why.</extracomment>
        <translation>Impossible de rétablir «&#xa0;%1&#xa0;»&#xa0;:&#xa0;%2</translation>
    </message>
    <message numerus="yes">
        <source>Restored the backup of %1: %n entries. The copy of the data before the restore could not be kept: %2.</source>
        <translation>
            <numerusform>Sauvegarde «&#xa0;%1&#xa0;» restaurée&#xa0;:&#xa0;%n entrée. La copie des données d’avant la restauration n’a pas pu être conservée&#xa0;:&#xa0;%2.</numerusform>
            <numerusform>Sauvegarde «&#xa0;%1&#xa0;» restaurée&#xa0;:&#xa0;%n entrées. La copie des données d’avant la restauration n’a pas pu être conservée&#xa0;:&#xa0;%2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored the backup of %1: %n entries.</source>
        <translation>
            <numerusform>Sauvegarde «&#xa0;%1&#xa0;» restaurée&#xa0;:&#xa0;%n entrée.</numerusform>
            <numerusform>Sauvegarde «&#xa0;%1&#xa0;» restaurée&#xa0;:&#xa0;%n entrées.</numerusform>
        </translation>
    </message>
    <message>
        <source>Restored the backup of %1 in memory, but it is not yet saved. %2</source>
        <translation>Sauvegarde «&#xa0;%1&#xa0;» restaurée en mémoire, mais pas encore enregistrée.&#xa0;%2</translation>
    </message>
    <message>
        <source>Could not save your changes: %1. They are kept and saved again with your next change.</source>
        <translation>Impossible d’enregistrer vos modifications&#xa0;:&#xa0;%1. Elles sont conservées et seront enregistrées à votre prochaine modification.</translation>
    </message>
    <message>
        <source>Could not save your changes: %1.</source>
        <translation>Impossible d’enregistrer vos modifications&#xa0;:&#xa0;%1.</translation>
    </message>
    <message>
        <source>Your changes are saved, but today&apos;s backup snapshot could not be written: %1.</source>
        <translation>Vos modifications sont enregistrées, mais la sauvegarde du jour n’a pas pu être écrite&#xa0;:&#xa0;%1.</translation>
    </message>
    <message>
        <source>Could not read CSV file: %1</source>
        <translation>Impossible de lire le fichier CSV&#xa0;:&#xa0;%1</translation>
    </message>
    <message>
        <source>%1, kept in memory but not yet saved. %2</source>
        <translation>%1, conservé en mémoire mais pas encore enregistré.&#xa0;%2</translation>
    </message>
    <message>
        <source>%1. The backup of the document before the import could not be written: %2.</source>
        <translation>%1. La sauvegarde des données d’avant l’importation n’a pas pu être écrite&#xa0;:&#xa0;%2.</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n entries</source>
        <translation>
            <numerusform>%n entrée importée</numerusform>
            <numerusform>%n entrées importées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>skipped %n duplicates</source>
        <extracomment>Part of the import&apos;s summary, after &quot;Imported 3 entries ·&quot;.</extracomment>
        <translation>
            <numerusform>%n doublon ignoré</numerusform>
            <numerusform>%n doublons ignorés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <extracomment>Part of the import&apos;s summary, after &quot;Imported 3 entries ·&quot;.</extracomment>
        <translation>
            <numerusform>%n avertissement</numerusform>
            <numerusform>%n avertissements</numerusform>
        </translation>
    </message>
    <message>
        <source>CSV export failed: %1</source>
        <translation>Échec de l’exportation CSV&#xa0;:&#xa0;%1</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n entries to %1.</source>
        <translation>
            <numerusform>%n entrée exportée vers&#xa0;%1.</numerusform>
            <numerusform>%n entrées exportées vers&#xa0;%1.</numerusform>
        </translation>
    </message>
    <message>
        <source>No entries in current view to invoice.</source>
        <translation>Aucune entrée à facturer dans la vue actuelle.</translation>
    </message>
    <message>
        <source>Select at least one time entry before exporting an invoice.</source>
        <translation>Sélectionnez au moins une entrée de temps avant d’exporter une facture.</translation>
    </message>
    <message>
        <source>Cannot export the e-invoice (XRechnung). %1</source>
        <translation>Impossible d’exporter la facture électronique (XRechnung).&#xa0;%1</translation>
    </message>
    <message>
        <source>Could not save XML: %1</source>
        <translation>Impossible d’enregistrer le XML&#xa0;:&#xa0;%1</translation>
    </message>
    <message>
        <source>Cannot export this invoice: its total is too large to compute. Check the rates and hours of the selected entries.</source>
        <translation>Impossible d’exporter cette facture&#xa0;: son total est trop grand pour être calculé. Vérifiez les taux et les heures des entrées sélectionnées.</translation>
    </message>
    <message numerus="yes">
        <source>Cannot export this invoice: %n selected entries are not in %1. An invoice holds one currency.</source>
        <extracomment>%2 is a currency code such as EUR.</extracomment>
        <translation>
            <numerusform>Impossible d’exporter cette facture&#xa0;:&#xa0;%n entrée sélectionnée n’est pas en&#xa0;%1. Une facture n’a qu’une devise.</numerusform>
            <numerusform>Impossible d’exporter cette facture&#xa0;:&#xa0;%n entrées sélectionnées ne sont pas en&#xa0;%1. Une facture n’a qu’une devise.</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to render PDF invoice.</source>
        <translation>Impossible de générer la facture PDF.</translation>
    </message>
    <message>
        <source>Could not add the e-invoice data to the PDF: %1</source>
        <translation>Impossible d’ajouter les données de facture électronique au PDF&#xa0;:&#xa0;%1</translation>
    </message>
    <message>
        <source>Cannot attach the e-invoice data (Factur-X). %1</source>
        <translation>Impossible de joindre les données de facture électronique (Factur-X).&#xa0;%1</translation>
    </message>
    <message>
        <source>Could not save PDF: %1</source>
        <translation>Impossible d’enregistrer le PDF&#xa0;:&#xa0;%1</translation>
    </message>
    <message>
        <source>Could not keep a copy of the invoice in %1: %2. The PDF was saved as %3, but the invoice was not recorded.</source>
        <translation>Impossible de conserver une copie de la facture dans&#xa0;%1&#xa0;:&#xa0;%2. Le PDF a été enregistré sous&#xa0;%3, mais la facture n’a pas été consignée.</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <extracomment>%1 is a file name.</extracomment>
        <translation>%1 enregistré.</translation>
    </message>
    <message>
        <source>Enter both dates as YYYY-MM-DD.</source>
        <translation>Saisissez les deux dates au format AAAA-MM-JJ.</translation>
    </message>
    <message>
        <source>The start date is after the end date.</source>
        <translation>La date de début est postérieure à la date de fin.</translation>
    </message>
    <message>
        <source>Report export failed: %1</source>
        <translation>Échec de l’exportation du rapport&#xa0;:&#xa0;%1</translation>
    </message>
    <message>
        <source>the range has no days.</source>
        <translation>la période ne compte aucun jour.</translation>
    </message>
    <message>
        <source>Exported the report to %1.</source>
        <translation>Rapport exporté vers&#xa0;%1.</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Cette semaine</translation>
    </message>
    <message>
        <source>Last Week</source>
        <translation>Semaine dernière</translation>
    </message>
    <message>
        <source>This Month</source>
        <translation>Ce mois-ci</translation>
    </message>
    <message>
        <source>Last Month</source>
        <translation>Mois dernier</translation>
    </message>
    <message>
        <source>This Quarter</source>
        <translation>Ce trimestre</translation>
    </message>
    <message>
        <source>This Year</source>
        <translation>Cette année</translation>
    </message>
    <message>
        <source>Last 12 Months</source>
        <translation>12 derniers mois</translation>
    </message>
    <message>
        <source>All Time</source>
        <translation>Toute la période</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>A report range of dates the user types.</extracomment>
        <translation>Personnalisée</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projet</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Tâche</translation>
    </message>
    <message>
        <source>No Task</source>
        <translation>Sans tâche</translation>
    </message>
    <message>
        <source>All Clients</source>
        <translation>Tous les clients</translation>
    </message>
    <message>
        <source>No timer is running.</source>
        <translation>Aucun minuteur n’est en cours.</translation>
    </message>
    <message>
        <source>The start cannot be in the future.</source>
        <translation>Le début ne peut pas être dans le futur.</translation>
    </message>
    <message>
        <source>The start cannot be more than 7 days ago.</source>
        <translation>Le début ne peut pas remonter à plus de 7 jours.</translation>
    </message>
    <message>
        <source>The end cannot be before the start.</source>
        <translation>La fin ne peut pas précéder le début.</translation>
    </message>
    <message>
        <source>The end cannot be in the future.</source>
        <translation>La fin ne peut pas être dans le futur.</translation>
    </message>
    <message numerus="yes">
        <source>Timer for %1 / %2 has run for %n hours.</source>
        <translation>
            <numerusform>Le minuteur de&#xa0;%1 /&#xa0;%2 tourne depuis&#xa0;%n heure.</numerusform>
            <numerusform>Le minuteur de&#xa0;%1 /&#xa0;%2 tourne depuis&#xa0;%n heures.</numerusform>
        </translation>
    </message>
    <message>
        <source>You were away from %1 to %2 (%3). The timer kept running.</source>
        <translation>Vous étiez absent de&#xa0;%1 à&#xa0;%2 (%3). Le minuteur a continué.</translation>
    </message>
    <message>
        <source>Keep Time</source>
        <translation>Garder le temps</translation>
    </message>
    <message>
        <source>Discard Away Time</source>
        <translation>Supprimer l’absence</translation>
    </message>
    <message>
        <source>Stop at %1</source>
        <extracomment>%1 is a clock time such as 12:05.</extracomment>
        <translation>Arrêter à&#xa0;%1</translation>
    </message>
    <message>
        <source>Save Until %1 and Restart</source>
        <extracomment>%1 is a clock time such as 12:05.</extracomment>
        <translation>Enregistrer jusqu’à&#xa0;%1 et relancer</translation>
    </message>
    <message numerus="yes">
        <source>%n hrs %1 min</source>
        <extracomment>A span of time away, such as &quot;1 hr 5 min&quot;.</extracomment>
        <translation>
            <numerusform>%n h&#xa0;%1 min</numerusform>
            <numerusform>%n h&#xa0;%1 min</numerusform>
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
        <translation>Journal des temps</translation>
    </message>
    <message>
        <source>Invoice</source>
        <extracomment>The workspace tab where invoices are composed.</extracomment>
        <translation>Facture</translation>
    </message>
    <message>
        <source>Business</source>
        <extracomment>The workspace tab with the business profile.</extracomment>
        <translation>Entreprise</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Ajouter une entrée</translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation>Modifier l’entrée</translation>
    </message>
    <message>
        <source>Duplicate Entry</source>
        <translation>Dupliquer l’entrée</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Supprimer l’entrée</translation>
    </message>
    <message>
        <source>Mark as Open</source>
        <translation>Marquer comme à facturer</translation>
    </message>
    <message>
        <source>Mark as Invoiced</source>
        <translation>Marquer comme facturée</translation>
    </message>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Arrêter et enregistrer</translation>
    </message>
    <message>
        <source>Discard Timer</source>
        <translation>Supprimer le minuteur</translation>
    </message>
    <message>
        <source>Import</source>
        <extracomment>The undo name of a CSV import.</extracomment>
        <translation>Importation</translation>
    </message>
    <message>
        <source>Restore</source>
        <extracomment>The undo name of a restore from a backup.</extracomment>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Save and Restart</source>
        <translation>Enregistrer et relancer</translation>
    </message>
    <message>
        <source>Changes from other computers</source>
        <translation>Modifications d’autres ordinateurs</translation>
    </message>
    <message>
        <source>Changes from %1</source>
        <translation>Modifications de&#xa0;%1</translation>
    </message>
    <message>
        <source>Could not sync through %1: %2.</source>
        <translation>Impossible de synchroniser via&#xa0;%1&#xa0;:&#xa0;%2.</translation>
    </message>
    <message>
        <source>Syncing through %1.</source>
        <translation>Synchronisation via&#xa0;%1.</translation>
    </message>
    <message>
        <source>Stopped syncing. The time log stays on this computer.</source>
        <translation>Synchronisation arrêtée. Le journal des temps reste sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Could not write this change into the sync folder: %1</source>
        <translation>Impossible d’écrire cette modification dans le dossier de synchronisation&#xa0;:&#xa0;%1</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>le dossier&#xa0;%1 n’existe pas</translation>
    </message>
    <message>
        <source>the folder is the data folder or inside it; choose a folder of its own</source>
        <translation>le dossier est le dossier des données ou s’y trouve&#xa0;; choisissez un dossier à part</translation>
    </message>
    <message>
        <source>the computer&apos;s name is empty</source>
        <translation>le nom de l’ordinateur est vide</translation>
    </message>
    <message>
        <source>the copy of the data before syncing could not be kept: %1</source>
        <translation>la copie des données d’avant la synchronisation n’a pas pu être conservée&#xa0;:&#xa0;%1</translation>
    </message>
    <message numerus="yes">
        <source>%n entries from %1</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>
            <numerusform>%n entrée de&#xa0;%1</numerusform>
            <numerusform>%n entrées de&#xa0;%1</numerusform>
        </translation>
    </message>
    <message>
        <source>changes from %1</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>modifications de&#xa0;%1</translation>
    </message>
    <message>
        <source>a timer started later on another computer; the earlier one is saved as an entry</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>un minuteur a été lancé plus tard sur un autre ordinateur&#xa0;; le précédent est enregistré comme entrée</translation>
    </message>
    <message numerus="yes">
        <source>invoice %1 was issued on %n computers</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>
            <numerusform>la facture&#xa0;%1 a été émise sur&#xa0;%n ordinateur</numerusform>
            <numerusform>la facture&#xa0;%1 a été émise sur&#xa0;%n ordinateurs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>skipped %n unreadable parts of another computer&apos;s files</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>
            <numerusform>%n partie illisible des fichiers d’un autre ordinateur ignorée</numerusform>
            <numerusform>%n parties illisibles des fichiers d’un autre ordinateur ignorées</numerusform>
        </translation>
    </message>
    <message>
        <source>The client is longer than %1 characters.</source>
        <translation>Le client dépasse&#xa0;%1 caractères.</translation>
    </message>
    <message>
        <source>The project is longer than %1 characters.</source>
        <translation>Le projet dépasse&#xa0;%1 caractères.</translation>
    </message>
    <message>
        <source>The project code is longer than %1 characters.</source>
        <translation>Le code de projet dépasse&#xa0;%1 caractères.</translation>
    </message>
    <message>
        <source>The task is longer than %1 characters.</source>
        <translation>La tâche dépasse&#xa0;%1 caractères.</translation>
    </message>
    <message>
        <source>The notes are longer than %1 characters.</source>
        <translation>Les notes dépassent&#xa0;%1 caractères.</translation>
    </message>
    <message>
        <source>Import Harvest Detailed Time Report CSV</source>
        <translation>Importer un CSV Harvest «&#xa0;Detailed Time Report&#xa0;»</translation>
    </message>
    <message>
        <source>Export All Time Entries as Harvest-Compatible CSV</source>
        <translation>Exporter toutes les entrées au format CSV compatible Harvest</translation>
    </message>
    <message>
        <source>Save PDF Invoice</source>
        <translation>Enregistrer la facture PDF</translation>
    </message>
    <message>
        <source>Save E-Invoice XML</source>
        <translation>Enregistrer la facture électronique XML</translation>
    </message>
    <message>
        <source>Export Report as CSV</source>
        <translation>Exporter le rapport en CSV</translation>
    </message>
    <message>
        <source>Restore from File</source>
        <translation>Restaurer depuis un fichier</translation>
    </message>
    <message>
        <source>Choose a Logo</source>
        <translation>Choisir un logo</translation>
    </message>
    <message>
        <source>the document holds a number that cannot be written</source>
        <translation>les données contiennent un nombre impossible à écrire</translation>
    </message>
    <message>
        <source>could not move the unreadable database file aside</source>
        <translation>impossible de mettre de côté le fichier de base de données illisible</translation>
    </message>
    <message>
        <source>could not create the folder for the file</source>
        <translation>impossible de créer le dossier du fichier</translation>
    </message>
    <message>
        <source>could not read the file to copy</source>
        <translation>impossible de lire le fichier à copier</translation>
    </message>
    <message>
        <source>could not create the new file</source>
        <translation>impossible de créer le nouveau fichier</translation>
    </message>
    <message>
        <source>could not write the new file</source>
        <translation>impossible d’écrire le nouveau fichier</translation>
    </message>
    <message>
        <source>could not flush the new file to the disk</source>
        <translation>impossible de vider le nouveau fichier sur le disque</translation>
    </message>
    <message>
        <source>could not close the new file</source>
        <translation>impossible de fermer le nouveau fichier</translation>
    </message>
    <message>
        <source>could not move the new file into place</source>
        <translation>impossible de mettre le nouveau fichier en place</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Plus d’espace disponible sur le périphérique</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permission refusée</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Aucun fichier ou dossier de ce nom</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Système de fichiers en lecture seule</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Quota de disque dépassé</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Est un dossier</translation>
    </message>
    <message>
        <source>The timer ran less than a minute before %1: there is nothing to save.</source>
        <extracomment>%1 is a clock time such as 12:05.</extracomment>
        <translation>Le minuteur a tourné moins d’une minute avant&#xa0;%1&#xa0;: il n’y a rien à enregistrer.</translation>
    </message>
    <message>
        <source>The time away from %1 to %2 is no longer on the timer, which now starts at %3.</source>
        <extracomment>%1, %2 and %3 are clock times such as 12:05.</extracomment>
        <translation>L’absence de&#xa0;%1 à&#xa0;%2 ne fait plus partie du minuteur, qui commence désormais à&#xa0;%3.</translation>
    </message>
    <message>
        <source>The question about time away was already closed; nothing changed.</source>
        <translation>La question sur l’absence était déjà fermée&#xa0;; rien n’a changé.</translation>
    </message>
    <message>
        <source>Enter the payment date as YYYY-MM-DD.</source>
        <translation>Saisissez la date de paiement au format AAAA-MM-JJ.</translation>
    </message>
    <message>
        <source>The payment date is after today.</source>
        <translation>La date de paiement est postérieure à aujourd’hui.</translation>
    </message>
    <message>
        <source>Could not mark the invoice as paid: %1</source>
        <translation>Impossible de marquer la facture comme payée&#xa0;:&#xa0;%1</translation>
    </message>
    <message>
        <source>Could not change %1: %2</source>
        <translation>Impossible de modifier&#xa0;%1&#xa0;:&#xa0;%2</translation>
    </message>
    <message>
        <source>it is void.</source>
        <translation>elle est annulée.</translation>
    </message>
    <message>
        <source>it is paid.</source>
        <translation>elle est payée.</translation>
    </message>
    <message>
        <source>it is not paid.</source>
        <translation>elle n’est pas payée.</translation>
    </message>
    <message>
        <source>Marked %1 as paid on %2.</source>
        <extracomment>%1 is an invoice number, %2 the day it was paid.</extracomment>
        <translation>%1 marquée comme payée le&#xa0;%2.</translation>
    </message>
    <message>
        <source>Marked %1 as unpaid.</source>
        <translation>%1 marquée comme impayée.</translation>
    </message>
    <message>
        <source>Voided %1.</source>
        <translation>%1 annulée.</translation>
    </message>
    <message>
        <source>The archived copy of %1 is there; it was not replaced.</source>
        <translation>La copie archivée de&#xa0;%1 existe&#xa0;; elle n’a pas été remplacée.</translation>
    </message>
    <message>
        <source>Cannot regenerate %1: no time entry carries its number any more.</source>
        <translation>Impossible de régénérer&#xa0;%1&#xa0;: plus aucune entrée de temps ne porte son numéro.</translation>
    </message>
    <message>
        <source>Regenerated %1 as %2. Its entries changed since it was sent: it totals %3 instead of %4.</source>
        <extracomment>%1 is an invoice number, %2 its file, %3 and %4 amounts of money.</extracomment>
        <translation>%1 régénérée sous&#xa0;%2. Ses entrées ont changé depuis l’envoi&#xa0;: elle totalise&#xa0;%3 au lieu de&#xa0;%4.</translation>
    </message>
    <message>
        <source>Regenerated %1 as %2.</source>
        <translation>%1 régénérée sous&#xa0;%2.</translation>
    </message>
    <message numerus="yes">
        <source>New draft like %1: %n open entries selected.</source>
        <translation>
            <numerusform>Nouveau brouillon comme&#xa0;%1&#xa0;:&#xa0;%n entrée à facturer sélectionnée.</numerusform>
            <numerusform>Nouveau brouillon comme&#xa0;%1&#xa0;:&#xa0;%n entrées à facturer sélectionnées.</numerusform>
        </translation>
    </message>
    <message>
        <source>New draft like %1: no open entries of %2 in %3 yet.</source>
        <extracomment>%2 is a client, %3 a currency code such as EUR.</extracomment>
        <translation>Nouveau brouillon comme&#xa0;%1&#xa0;: aucune entrée à facturer de&#xa0;%2 en&#xa0;%3 pour l’instant.</translation>
    </message>
    <message>
        <source>Mark as Paid</source>
        <translation>Marquer comme payée</translation>
    </message>
    <message>
        <source>Mark as Unpaid</source>
        <translation>Marquer comme impayée</translation>
    </message>
    <message>
        <source>Void Invoice</source>
        <translation>Annuler la facture</translation>
    </message>
    <message>
        <source>an entry it would bring back exists again.</source>
        <translation>une entrée qu’elle rétablirait existe de nouveau.</translation>
    </message>
    <message>
        <source>the invoice it changed is gone.</source>
        <translation>la facture modifiée n’existe plus.</translation>
    </message>
    <message>
        <source>an entry it changed is gone.</source>
        <translation>une entrée modifiée n’existe plus.</translation>
    </message>
    <message>
        <source>Changes from Another Copy</source>
        <translation>Modifications d’une autre copie</translation>
    </message>
    <message>
        <source>Changes from Conflict Copies</source>
        <translation>Modifications des copies en conflit</translation>
    </message>
    <message>
        <source>the computer&apos;s name is longer than 1,000 characters</source>
        <translation>le nom de l’ordinateur dépasse 1 000 caractères</translation>
    </message>
    <message>
        <source>Another program replaced database.json; %1 only it held are merged, and nothing of this computer&apos;s was overwritten.</source>
        <extracomment>%1 says what was merged, such as &quot;3 entries&quot;.</extracomment>
        <translation>Un autre programme a remplacé database.json&#xa0;; les&#xa0;%1 qu’il était seul à contenir sont fusionnées, et rien de cet ordinateur n’a été écrasé.</translation>
    </message>
    <message>
        <source>Could not take in a conflict copy: %1.</source>
        <translation>Impossible d’intégrer une copie en conflit&#xa0;:&#xa0;%1.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entrée</numerusform>
            <numerusform>%n entrées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n invoices</source>
        <translation>
            <numerusform>%n facture</numerusform>
            <numerusform>%n factures</numerusform>
        </translation>
    </message>
    <message>
        <source>changes</source>
        <extracomment>What another copy of the data brought, when it was neither entries nor invoices.</extracomment>
        <translation>modifications</translation>
    </message>
    <message numerus="yes">
        <source>%n conflict copies</source>
        <translation>
            <numerusform>%n copie en conflit</numerusform>
            <numerusform>%n copies en conflit</numerusform>
        </translation>
    </message>
    <message>
        <source>took in the database.json that another program put in place of this one</source>
        <extracomment>Part of a sentence on what the data folder&apos;s other copies brought.</extracomment>
        <translation>intégré le database.json qu’un autre programme a mis à la place de celui-ci</translation>
    </message>
    <message>
        <source>merged %1 from the database.json that another program put in place of this one</source>
        <extracomment>Part of a sentence; %1 says what was merged, such as &quot;3 entries&quot;.</extracomment>
        <translation>fusionné&#xa0;%1 du database.json qu’un autre programme a mis à la place de celui-ci</translation>
    </message>
    <message>
        <source>merged %1 from %2 of database.json, now kept in backups</source>
        <extracomment>Part of a sentence; %1 is a count of entries, %2 of conflict copies.</extracomment>
        <translation>fusionné&#xa0;%1 depuis&#xa0;%2 de database.json, désormais conservées dans backups</translation>
    </message>
    <message numerus="yes">
        <source>%n conflict copies of database.json held nothing new and were moved into backups</source>
        <extracomment>Part of a sentence.</extracomment>
        <translation>
            <numerusform>%n copie en conflit de database.json ne contenait rien de nouveau et a été déplacée dans backups</numerusform>
            <numerusform>%n copies en conflit de database.json ne contenaient rien de nouveau et ont été déplacées dans backups</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Voided %1. %n entries are open again.</source>
        <translation>
            <numerusform>%1 annulée.&#xa0;%n entrée est de nouveau à facturer.</numerusform>
            <numerusform>%1 annulée.&#xa0;%n entrées sont de nouveau à facturer.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not keep a copy of the invoice in %1: %2.</source>
        <translation>Impossible de conserver une copie de la facture dans&#xa0;%1&#xa0;:&#xa0;%2.</translation>
    </message>
    <message numerus="yes">
        <source>%n invoices are overdue: %1</source>
        <extracomment>%1 is one amount per currency, such as &quot;€1,840.00, $200.00&quot;.</extracomment>
        <translation>
            <numerusform>%n facture est en retard&#xa0;:&#xa0;%1</numerusform>
            <numerusform>%n factures sont en retard&#xa0;:&#xa0;%1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tallyloom::AddEntrySheet</name>
    <message>
        <source>This entry is no longer in the time log.</source>
        <translation>Cette entrée n’est plus dans le journal des temps.</translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation>Modifier l’entrée</translation>
    </message>
    <message>
        <source>Add Time Entry</source>
        <translation>Ajouter une entrée de temps</translation>
    </message>
    <message>
        <source>Date (YYYY-MM-DD)</source>
        <translation>Date (AAAA-MM-JJ)</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projet</translation>
    </message>
    <message>
        <source>Task (optional)</source>
        <translation>Tâche (facultatif)</translation>
    </message>
    <message>
        <source>Notes (optional)</source>
        <translation>Notes (facultatif)</translation>
    </message>
    <message>
        <source>Pick a date</source>
        <translation>Choisir une date</translation>
    </message>
    <message>
        <source>Opens a calendar to choose the entry&apos;s date</source>
        <translation>Ouvre un calendrier pour choisir la date de l’entrée</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Use a date such as 2025-03-14.</source>
        <translation>Utilisez une date comme 2025-03-14.</translation>
    </message>
    <message>
        <source>Project code (optional)</source>
        <translation>Code de projet (facultatif)</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Tâche</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Hours (e.g. 1.5)</source>
        <translation>Heures (ex. 1.5)</translation>
    </message>
    <message>
        <source>Rate/hr</source>
        <translation>Taux/h</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Devise</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Heures</translation>
    </message>
    <message>
        <source>Billable</source>
        <translation>Facturable</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Enregistrer les modifications</translation>
    </message>
    <message>
        <source>Save Entry</source>
        <translation>Enregistrer l’entrée</translation>
    </message>
    <message>
        <source>This entry is on invoice %1; the exported PDF will not change.</source>
        <translation>Cette entrée figure sur la facture&#xa0;%1&#xa0;; le PDF exporté ne changera pas.</translation>
    </message>
    <message>
        <source>This entry is marked as invoiced; it stays marked.</source>
        <translation>Cette entrée est marquée comme facturée&#xa0;; elle le reste.</translation>
    </message>
    <message>
        <source>Not a number: the default rate, %1, is used.</source>
        <translation>Ce n’est pas un nombre&#xa0;: le taux par défaut,&#xa0;%1, est utilisé.</translation>
    </message>
    <message>
        <source>This entry is no longer in the time log; nothing was saved.</source>
        <translation>Cette entrée n’est plus dans le journal des temps&#xa0;; rien n’a été enregistré.</translation>
    </message>
</context>
<context>
    <name>tallyloom::AwayPresenter</name>
    <message>
        <source>Timer still running</source>
        <translation>Minuteur toujours en cours</translation>
    </message>
    <message>
        <source>Stop Timer</source>
        <translation>Arrêter le minuteur</translation>
    </message>
    <message>
        <source>Timer kept running</source>
        <translation>Le minuteur a continué</translation>
    </message>
</context>
<context>
    <name>tallyloom::AwayQuestionDialog</name>
    <message>
        <source>Time Away</source>
        <translation>Absence</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>Bon retour</translation>
    </message>
</context>
<context>
    <name>tallyloom::BusinessTab</name>
    <message>
        <source>Saved strictly on this Mac.</source>
        <translation>Enregistré uniquement sur ce Mac.</translation>
    </message>
    <message>
        <source>Reveal Data Folder in Finder</source>
        <translation>Afficher le dossier des données dans le Finder</translation>
    </message>
    <message>
        <source>Saved strictly on this computer.</source>
        <translation>Enregistré uniquement sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Reveal Data Folder in File Manager</source>
        <translation>Afficher le dossier des données</translation>
    </message>
    <message>
        <source>Invoice Sender Details</source>
        <translation>Coordonnées de l’émetteur</translation>
    </message>
    <message>
        <source>Printed in the top-left header of your exported PDF invoices. </source>
        <translation>Imprimées en haut à gauche de vos factures PDF exportées. </translation>
    </message>
    <message>
        <source>Business / Your Name</source>
        <translation>Entreprise / Votre nom</translation>
    </message>
    <message>
        <source>The sender printed on your invoices</source>
        <translation>L’émetteur imprimé sur vos factures</translation>
    </message>
    <message>
        <source>Billing Email</source>
        <translation>E-mail de facturation</translation>
    </message>
    <message>
        <source>Printed under the sender on your invoices</source>
        <translation>Imprimé sous l’émetteur sur vos factures</translation>
    </message>
    <message>
        <source>Address / Tax ID (optional)</source>
        <translation>Adresse / N° fiscal (facultatif)</translation>
    </message>
    <message>
        <source>Default Payment Notes (ACH / wire / net terms)</source>
        <translation>Conditions de paiement par défaut (virement / échéance)</translation>
    </message>
    <message>
        <source>Attach e-invoice data (Factur-X)</source>
        <translation>Joindre les données de facture électronique (Factur-X)</translation>
    </message>
    <message>
        <source>Exported PDFs become PDF/A-3 files that carry the invoice as EN 16931 data, which accounting software reads without typing. They need your VAT ID and a country in both addresses; an invoice that lacks something is not exported and says what.</source>
        <translation>Les PDF exportés deviennent des fichiers PDF/A-3 contenant la facture en données EN 16931, que les logiciels comptables lisent sans ressaisie. Il faut votre n° de TVA et un pays dans les deux adresses&#xa0;; une facture incomplète n’est pas exportée et indique ce qui manque.</translation>
    </message>
    <message>
        <source>Your Data (Zero Lock-In)</source>
        <translation>Vos données (sans enfermement)</translation>
    </message>
    <message>
        <source>Export Full CSV Backup…</source>
        <translation>Exporter une sauvegarde CSV complète…</translation>
    </message>
    <message>
        <source>Restore from Backup…</source>
        <translation>Restaurer depuis une sauvegarde…</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Devise</translation>
    </message>
    <message>
        <source>Default Rate/hr</source>
        <translation>Taux/h par défaut</translation>
    </message>
    <message>
        <source>Default Tax %</source>
        <translation>Taxe par défaut&#xa0;%</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Préfixe</translation>
    </message>
    <message>
        <source>Next #</source>
        <translation>N° suivant</translation>
    </message>
    <message>
        <source>All records are stored as plain JSON at %1 with an automatic .bak backup on every save.</source>
        <translation>Toutes les données sont stockées en JSON brut dans&#xa0;%1, avec une sauvegarde .bak automatique à chaque enregistrement.</translation>
    </message>
</context>
<context>
    <name>tallyloom::ClientPicker</name>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
</context>
<context>
    <name>tallyloom::ClientsSection</name>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Business default</source>
        <translation>Valeur de l’entreprise</translation>
    </message>
    <message>
        <source>Business default (%1)</source>
        <translation>Valeur de l’entreprise (%1)</translation>
    </message>
    <message>
        <source>%1 (%2 overdue)</source>
        <translation>%1 (%2 en retard)</translation>
    </message>
    <message>
        <source>Clients</source>
        <translation>Clients</translation>
    </message>
    <message>
        <source>Bill-to details, defaults and invoice options per client, filled into new invoices. Exporting an invoice adds its client here.</source>
        <translation>Coordonnées de facturation, valeurs par défaut et options de facture par client, reprises dans les nouvelles factures. Exporter une facture ajoute son client ici.</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Open hours</source>
        <translation>Heures à facturer</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Impayées</translation>
    </message>
    <message>
        <source>No clients yet. Add one of the time log&apos;s clients below, or export an invoice.</source>
        <translation>Aucun client pour l’instant. Ajoutez ci-dessous un client du journal des temps, ou exportez une facture.</translation>
    </message>
    <message>
        <source>New client</source>
        <translation>Nouveau client</translation>
    </message>
    <message>
        <source>Client name, as the time log spells it</source>
        <translation>Nom du client, tel qu’écrit dans le journal des temps</translation>
    </message>
    <message>
        <source>Add Client</source>
        <translation>Ajouter le client</translation>
    </message>
    <message>
        <source>Billing email</source>
        <translation>E-mail de facturation</translation>
    </message>
    <message>
        <source>billing@client.example</source>
        <translation>facturation@client.example</translation>
    </message>
    <message>
        <source>Billing address</source>
        <translation>Adresse de facturation</translation>
    </message>
    <message>
        <source>VAT ID</source>
        <translation>N° de TVA</translation>
    </message>
    <message>
        <source>e.g. FR12345678901</source>
        <translation>ex. FR12345678901</translation>
    </message>
    <message>
        <source>Buyer reference</source>
        <translation>Référence acheteur</translation>
    </message>
    <message>
        <source>Leitweg-ID of public clients</source>
        <translation>Leitweg-ID des clients publics allemands</translation>
    </message>
    <message>
        <source>Default currency</source>
        <translation>Devise par défaut</translation>
    </message>
    <message>
        <source>Default tax %</source>
        <translation>Taxe par défaut&#xa0;%</translation>
    </message>
    <message>
        <source>Invoice options for this client</source>
        <translation>Options de facture pour ce client</translation>
    </message>
    <message>
        <source>Tax note</source>
        <translation>Mention fiscale</translation>
    </message>
    <message>
        <source>Remove Client…</source>
        <translation>Retirer le client…</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Invoice language</source>
        <translation>Langue de la facture</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Arrondi</translation>
    </message>
    <message>
        <source>Service period</source>
        <translation>Période de prestation</translation>
    </message>
    <message>
        <source>Reverse charge</source>
        <translation>Autoliquidation</translation>
    </message>
    <message>
        <source>Payment QR code</source>
        <translation>QR code de paiement</translation>
    </message>
    <message>
        <source>E-invoice data (Factur-X)</source>
        <translation>Données de facture électronique (Factur-X)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Retirer&#xa0;%1</translation>
    </message>
    <message>
        <source>Remove Client</source>
        <translation>Retirer le client</translation>
    </message>
    <message>
        <source>Remove %1 from Clients?</source>
        <translation>Retirer&#xa0;%1 des clients&#xa0;?</translation>
    </message>
    <message>
        <source>Its bill-to details and invoice options are forgotten; its time entries and invoices stay. You can undo this.</source>
        <translation>Ses coordonnées de facturation et ses options de facture sont oubliées&#xa0;; ses entrées de temps et ses factures restent. Vous pourrez annuler.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
</context>
<context>
    <name>tallyloom::DraftOptionsPanel</name>
    <message>
        <source>Invoice Options</source>
        <translation>Options de facture</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Arrondi</translation>
    </message>
    <message>
        <source>Print the service period</source>
        <translation>Imprimer la période de prestation</translation>
    </message>
    <message>
        <source>Service period from</source>
        <translation>Période de prestation du</translation>
    </message>
    <message>
        <source>Service period to</source>
        <translation>Période de prestation au</translation>
    </message>
    <message>
        <source>to</source>
        <translation>au</translation>
    </message>
    <message>
        <source>Service period</source>
        <translation>Période de prestation</translation>
    </message>
    <message>
        <source>Reverse charge (no tax)</source>
        <translation>Autoliquidation (sans taxe)</translation>
    </message>
    <message>
        <source>Tax note</source>
        <translation>Mention fiscale</translation>
    </message>
    <message>
        <source>Payment QR code (EUR with an IBAN)</source>
        <translation>QR code de paiement (EUR avec IBAN)</translation>
    </message>
    <message>
        <source>Attach e-invoice data (Factur-X)</source>
        <translation>Joindre les données de facture électronique (Factur-X)</translation>
    </message>
    <message>
        <source>Client VAT ID</source>
        <translation>N° de TVA du client</translation>
    </message>
    <message>
        <source>Buyer reference</source>
        <translation>Référence acheteur</translation>
    </message>
    <message>
        <source>Leitweg-ID of public clients</source>
        <translation>Leitweg-ID des clients publics allemands</translation>
    </message>
    <message>
        <source>Changed for this invoice only.</source>
        <translation>Modifié pour cette facture uniquement.</translation>
    </message>
    <message>
        <source>Use Client and Business Defaults</source>
        <translation>Utiliser les valeurs du client et de l’entreprise</translation>
    </message>
    <message>
        <source>Reverse charge</source>
        <translation>Autoliquidation</translation>
    </message>
    <message>
        <source>changed for this invoice</source>
        <translation>modifié pour cette facture</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceEntryDelegate</name>
    <message>
        <source>billed</source>
        <translation>facturé</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceEntryListModel</name>
    <message>
        <source>, billed</source>
        <translation>, facturé</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceEntryListView</name>
    <message>
        <source>Line items</source>
        <translation>Lignes</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceListModel</name>
    <message>
        <source>Sent</source>
        <translation>Envoyée</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>En retard</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Payée</translation>
    </message>
    <message>
        <source>Void</source>
        <translation>Annulée</translation>
    </message>
    <message>
        <source>Paid %1</source>
        <translation>Payée le&#xa0;%1</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Issued</source>
        <translation>Émise</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Échéance</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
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
        <translation>Une par entrée</translation>
    </message>
    <message>
        <source>One per project</source>
        <translation>Une par projet</translation>
    </message>
    <message>
        <source>One per project and task</source>
        <translation>Une par projet et tâche</translation>
    </message>
    <message>
        <source>One per day</source>
        <translation>Une par jour</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Up to %1 min per entry</source>
        <translation>Jusqu’à&#xa0;%1 min par entrée</translation>
    </message>
    <message>
        <source>Invoices</source>
        <translation>Factures</translation>
    </message>
    <message>
        <source>Defaults for every new invoice, and the details European invoices carry.</source>
        <translation>Valeurs par défaut de chaque nouvelle facture et mentions des factures européennes.</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Invoice language</source>
        <translation>Langue de la facture</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Arrondi</translation>
    </message>
    <message>
        <source>Print the service period</source>
        <translation>Imprimer la période de prestation</translation>
    </message>
    <message>
        <source>Reverse charge by default (no tax)</source>
        <translation>Autoliquidation par défaut (sans taxe)</translation>
    </message>
    <message>
        <source>Payment QR code (EUR invoices with an IBAN)</source>
        <translation>QR code de paiement (factures en EUR avec IBAN)</translation>
    </message>
    <message>
        <source>Tax note</source>
        <translation>Mention fiscale</translation>
    </message>
    <message>
        <source>e.g. a small-business exemption</source>
        <translation>ex. franchise en base de TVA</translation>
    </message>
    <message>
        <source>VAT ID</source>
        <translation>N° de TVA</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Numéro fiscal</translation>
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
        <translation>facultatif</translation>
    </message>
    <message>
        <source>Account holder</source>
        <translation>Titulaire du compte</translation>
    </message>
    <message>
        <source>the business name</source>
        <translation>le nom de l’entreprise</translation>
    </message>
    <message>
        <source>Choose Logo…</source>
        <translation>Choisir un logo…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove Logo</source>
        <translation>Retirer le logo</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>No logo</source>
        <translation>Aucun logo</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceTab</name>
    <message>
        <source>Export Invoice</source>
        <translation>Exporter la facture</translation>
    </message>
    <message>
        <source>Your business name is empty.</source>
        <translation>Le nom de votre entreprise est vide.</translation>
    </message>
    <message>
        <source>The invoice would come from “Your Business Name”, without your email or address. Add them in the Business tab first?</source>
        <translation>La facture viendrait de «&#xa0;Your Business Name&#xa0;», sans votre e-mail ni votre adresse. Les ajouter d’abord dans l’onglet Entreprise&#xa0;?</translation>
    </message>
    <message>
        <source>Open Business Tab</source>
        <translation>Ouvrir l’onglet Entreprise</translation>
    </message>
    <message>
        <source>Export Anyway</source>
        <translation>Exporter quand même</translation>
    </message>
    <message>
        <source>Invoice Details</source>
        <translation>Détails de la facture</translation>
    </message>
    <message>
        <source>Pick client</source>
        <translation>Choisir un client</translation>
    </message>
    <message>
        <source>Select All Uninvoiced</source>
        <translation>Tout sélectionner à facturer</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Client Name</source>
        <translation>Nom du client</translation>
    </message>
    <message>
        <source>Client name</source>
        <translation>Nom du client</translation>
    </message>
    <message>
        <source>Client Email (optional)</source>
        <translation>E-mail du client (facultatif)</translation>
    </message>
    <message>
        <source>Client email</source>
        <translation>E-mail du client</translation>
    </message>
    <message>
        <source>Client Address (optional)</source>
        <translation>Adresse du client (facultatif)</translation>
    </message>
    <message>
        <source>Client address</source>
        <translation>Adresse du client</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Invoice #</source>
        <translation>N° de facture</translation>
    </message>
    <message>
        <source>Invoice number</source>
        <translation>Numéro de facture</translation>
    </message>
    <message>
        <source>Issue YYYY-MM-DD</source>
        <translation>Émise AAAA-MM-JJ</translation>
    </message>
    <message>
        <source>Issue date, YYYY-MM-DD</source>
        <translation>Date d’émission, AAAA-MM-JJ</translation>
    </message>
    <message>
        <source>Due YYYY-MM-DD</source>
        <translation>Échéance AAAA-MM-JJ</translation>
    </message>
    <message>
        <source>Due date, YYYY-MM-DD</source>
        <translation>Date d’échéance, AAAA-MM-JJ</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Échéance</translation>
    </message>
    <message>
        <source>Issued</source>
        <translation>Émise</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Devise</translation>
    </message>
    <message>
        <source>Tax %</source>
        <translation>Taxe&#xa0;%</translation>
    </message>
    <message>
        <source>Tax percent</source>
        <translation>Taux de taxe en pourcentage</translation>
    </message>
    <message>
        <source>Mark entries invoiced</source>
        <translation>Marquer les entrées facturées</translation>
    </message>
    <message>
        <source>Payment notes / terms</source>
        <translation>Notes / conditions de paiement</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>No entries for this client yet. Add time or import a Harvest CSV first.</source>
        <translation>Aucune entrée pour ce client pour l’instant. Ajoutez du temps ou importez d’abord un CSV Harvest.</translation>
    </message>
    <message>
        <source>Recent Exported Invoices</source>
        <translation>Factures exportées récemment</translation>
    </message>
    <message>
        <source>Export E-Invoice XML…</source>
        <translation>Exporter la facture électronique XML…</translation>
    </message>
    <message>
        <source>XRechnung for public-sector clients, with their Leitweg-ID</source>
        <translation>XRechnung pour les clients du secteur public allemand, avec leur Leitweg-ID</translation>
    </message>
    <message>
        <source>Export PDF Invoice…</source>
        <translation>Exporter la facture PDF…</translation>
    </message>
    <message>
        <source>Select client…</source>
        <translation>Choisir un client…</translation>
    </message>
    <message>
        <source>Line Items (%1 selected)</source>
        <translation>Lignes (%1 sélectionnées)</translation>
    </message>
    <message>
        <source>The logo will be left out of this invoice: %1. Choose it again in the Business tab.</source>
        <translation>Le logo sera omis de cette facture&#xa0;:&#xa0;%1. Choisissez-le de nouveau dans l’onglet Entreprise.</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoicesTab</name>
    <message>
        <source>Invoices</source>
        <translation>Factures</translation>
    </message>
    <message>
        <source>Press Return to open the invoice&apos;s PDF, or the menu key for its actions</source>
        <translation>Appuyez sur Entrée pour ouvrir le PDF de la facture, ou sur la touche Menu pour ses actions</translation>
    </message>
    <message>
        <source>No invoices yet. Invoices you export from the Invoice tab appear here.</source>
        <translation>Aucune facture pour l’instant. Les factures exportées depuis l’onglet Facture apparaissent ici.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Toutes</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Impayées</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>En retard</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Payée</translation>
    </message>
    <message>
        <source>Mark as Paid…</source>
        <translation>Marquer comme payée…</translation>
    </message>
    <message>
        <source>Records the day the chosen invoice was paid</source>
        <translation>Enregistre le jour du paiement de la facture choisie</translation>
    </message>
    <message>
        <source>Mark as Unpaid</source>
        <translation>Marquer comme impayée</translation>
    </message>
    <message>
        <source>Counts the chosen invoice as outstanding again</source>
        <translation>Compte de nouveau la facture choisie comme impayée</translation>
    </message>
    <message>
        <source>Void…</source>
        <translation>Annuler…</translation>
    </message>
    <message>
        <source>Cancels the chosen invoice and opens its entries again</source>
        <translation>Annule la facture choisie et remet ses entrées à facturer</translation>
    </message>
    <message>
        <source>Open PDF</source>
        <translation>Ouvrir le PDF</translation>
    </message>
    <message>
        <source>Opens the archived copy of the chosen invoice</source>
        <translation>Ouvre la copie archivée de la facture choisie</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <source>Shows the archived copy in the file manager</source>
        <translation>Affiche la copie archivée dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Duplicate as New Draft</source>
        <translation>Dupliquer en nouveau brouillon</translation>
    </message>
    <message>
        <source>Starts a new invoice for the same client in the Invoice tab</source>
        <translation>Commence une nouvelle facture pour le même client dans l’onglet Facture</translation>
    </message>
    <message>
        <source>All Clients</source>
        <translation>Tous les clients</translation>
    </message>
    <message>
        <source>Void Invoice</source>
        <translation>Annuler la facture</translation>
    </message>
    <message>
        <source>Void invoice %1?</source>
        <translation>Annuler la facture&#xa0;%1&#xa0;?</translation>
    </message>
    <message>
        <source>It stays in the list, marked void.</source>
        <translation>Elle reste dans la liste, marquée comme annulée.</translation>
    </message>
    <message>
        <source>It stays in the list, marked void, and its time entry goes back to open so it can be invoiced again.</source>
        <translation>Elle reste dans la liste, marquée comme annulée, et son entrée de temps redevient à facturer pour pouvoir être facturée à nouveau.</translation>
    </message>
    <message>
        <source>It stays in the list, marked void, and its %1 time entries go back to open so they can be invoiced again.</source>
        <translation>Elle reste dans la liste, marquée comme annulée, et ses&#xa0;%1 entrées de temps redeviennent à facturer pour pouvoir être facturées à nouveau.</translation>
    </message>
    <message>
        <source>Its number is not given out again. You can undo this.</source>
        <translation>Son numéro n’est pas réattribué. Vous pourrez annuler.</translation>
    </message>
    <message>
        <source>Invoice Copy Missing</source>
        <translation>Copie de facture manquante</translation>
    </message>
    <message>
        <source>The archived copy of %1 is missing.</source>
        <translation>La copie archivée de&#xa0;%1 est introuvable.</translation>
    </message>
    <message>
        <source>Regenerate it from the time entries that carry its number and the details kept with the invoice? The new copy is marked as regenerated in its document properties.</source>
        <translation>La régénérer à partir des entrées de temps qui portent son numéro et des informations conservées avec la facture&#xa0;? La nouvelle copie est marquée comme régénérée dans ses propriétés de document.</translation>
    </message>
    <message>
        <source>Regenerate</source>
        <translation>Régénérer</translation>
    </message>
</context>
<context>
    <name>tallyloom::MarkPaidDialog</name>
    <message>
        <source>Mark as Paid</source>
        <translation>Marquer comme payée</translation>
    </message>
    <message>
        <source>When was %1 paid?</source>
        <translation>Quand&#xa0;%1 a-t-elle été payée&#xa0;?</translation>
    </message>
    <message>
        <source>Date paid</source>
        <translation>Date de paiement</translation>
    </message>
    <message>
        <source>The day the payment came in, as YYYY-MM-DD</source>
        <translation>Le jour où le paiement est arrivé, au format AAAA-MM-JJ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>tallyloom::MenuBarPopoverView</name>
    <message>
        <source>Open Workspace &amp; Invoices</source>
        <translation>Ouvrir l’espace de travail et les factures</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Temps écoulé</translation>
    </message>
    <message>
        <source>Correct the start, or stop at another time</source>
        <translation>Corriger le début ou arrêter à une autre heure</translation>
    </message>
    <message>
        <source>Timer discarded.</source>
        <translation>Minuteur supprimé.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Brings the discarded timer back</source>
        <translation>Rétablit le minuteur supprimé</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projet</translation>
    </message>
    <message>
        <source>Task (optional)</source>
        <translation>Tâche (facultatif)</translation>
    </message>
    <message>
        <source>Rate/hr</source>
        <translation>Taux/h</translation>
    </message>
    <message>
        <source>Notes (what are you working on?)</source>
        <translation>Notes (sur quoi travaillez-vous&#xa0;?)</translation>
    </message>
    <message>
        <source>Start Timer</source>
        <translation>Lancer le minuteur</translation>
    </message>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Arrêter et enregistrer</translation>
    </message>
    <message>
        <source>Discard running timer</source>
        <translation>Supprimer le minuteur en cours</translation>
    </message>
    <message>
        <source>Stops the timer without saving its time</source>
        <translation>Arrête le minuteur sans enregistrer son temps</translation>
    </message>
    <message>
        <source>Today (%1 hrs)</source>
        <translation>Aujourd’hui (%1 h)</translation>
    </message>
    <message>
        <source>Loading your time log…</source>
        <translation>Chargement de votre journal des temps…</translation>
    </message>
</context>
<context>
    <name>tallyloom::QtPlatform</name>
    <message>
        <source>plain text</source>
        <translation>texte brut</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source> or </source>
        <translation> ou </translation>
    </message>
    <message>
        <source>%1 files (%2)</source>
        <translation>Fichiers&#xa0;%1 (%2)</translation>
    </message>
    <message>
        <source>“%1” is a folder, not a file.</source>
        <translation>«&#xa0;%1&#xa0;» est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>The file “%1” could not be opened: %2.</source>
        <translation>Impossible d’ouvrir le fichier «&#xa0;%1&#xa0;»&#xa0;:&#xa0;%2.</translation>
    </message>
    <message>
        <source>The file “%1” could not be read: %2.</source>
        <translation>Impossible de lire le fichier «&#xa0;%1&#xa0;»&#xa0;:&#xa0;%2.</translation>
    </message>
    <message>
        <source>The file “%1” is not UTF-8 text.</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» n’est pas du texte UTF-8.</translation>
    </message>
    <message>
        <source>“%1” could not be saved: %2.</source>
        <translation>Impossible d’enregistrer «&#xa0;%1&#xa0;»&#xa0;:&#xa0;%2.</translation>
    </message>
</context>
<context>
    <name>tallyloom::ReportChart</name>
    <message>
        <source>Hours chart</source>
        <translation>Graphique des heures</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> h</translation>
    </message>
    <message>
        <source>%1: %2 hrs, %3 billable</source>
        <translation>%1&#xa0;:&#xa0;%2 h,&#xa0;%3 facturables</translation>
    </message>
    <message>
        <source>No entries in this range</source>
        <translation>Aucune entrée sur cette période</translation>
    </message>
    <message>
        <source>Hours per day from %1 to %2: %3 hrs, %4 billable. Most: %5</source>
        <translation>Heures par jour du&#xa0;%1 au&#xa0;%2&#xa0;:&#xa0;%3 h,&#xa0;%4 facturables. Maximum&#xa0;:&#xa0;%5</translation>
    </message>
    <message>
        <source>Hours per week from %1 to %2: %3 hrs, %4 billable. Most: %5</source>
        <translation>Heures par semaine du&#xa0;%1 au&#xa0;%2&#xa0;:&#xa0;%3 h,&#xa0;%4 facturables. Maximum&#xa0;:&#xa0;%5</translation>
    </message>
    <message>
        <source>Hours per month from %1 to %2: %3 hrs, %4 billable. Most: %5</source>
        <translation>Heures par mois du&#xa0;%1 au&#xa0;%2&#xa0;:&#xa0;%3 h,&#xa0;%4 facturables. Maximum&#xa0;:&#xa0;%5</translation>
    </message>
    <message>
        <source>Choose another range or client, or add time in the Time Log.</source>
        <translation>Choisissez une autre période ou un autre client, ou ajoutez du temps dans le journal des temps.</translation>
    </message>
</context>
<context>
    <name>tallyloom::ReportTableModel</name>
    <message>
        <source>%1 — shows its entries in the Time Log</source>
        <translation>%1 — affiche ses entrées dans le journal des temps</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Heures</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Billable Amount</source>
        <translation>Montant facturable</translation>
    </message>
    <message>
        <source>Open Amount</source>
        <translation>Montant à facturer</translation>
    </message>
</context>
<context>
    <name>tallyloom::ReportsTab</name>
    <message>
        <source>Breakdown</source>
        <translation>Répartition</translation>
    </message>
    <message>
        <source>Click a row or press Return to see its entries in the Time Log</source>
        <translation>Cliquez sur une ligne ou appuyez sur Entrée pour voir ses entrées dans le journal des temps</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Période</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Du</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Au</translation>
    </message>
    <message>
        <source>to</source>
        <translation>au</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Billable only</source>
        <translation>Facturable uniquement</translation>
    </message>
    <message>
        <source>Total Hours</source>
        <translation>Total des heures</translation>
    </message>
    <message>
        <source>Billable Hours</source>
        <translation>Heures facturables</translation>
    </message>
    <message>
        <source>Billable Amount</source>
        <translation>Montant facturable</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>À facturer</translation>
    </message>
    <message>
        <source>Invoiced</source>
        <translation>Facturé</translation>
    </message>
    <message>
        <source>Group by</source>
        <translation>Regrouper par</translation>
    </message>
    <message>
        <source>Export Report CSV…</source>
        <translation>Exporter le rapport CSV…</translation>
    </message>
    <message>
        <source>Saves the breakdown table as a CSV file</source>
        <translation>Enregistre le tableau de répartition en fichier CSV</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> h</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Impayées</translation>
    </message>
    <message>
        <source>Exported invoices not yet paid, as of today</source>
        <translation>Factures exportées pas encore payées, à ce jour</translation>
    </message>
</context>
<context>
    <name>tallyloom::RestoreDialog</name>
    <message>
        <source>Restore from Backup</source>
        <translation>Restaurer depuis une sauvegarde</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Unreadable</source>
        <translation>Illisible</translation>
    </message>
    <message>
        <source> cannot be read, so it cannot be restored.</source>
        <translation> est illisible et ne peut donc pas être restauré.</translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation>1 entrée</translation>
    </message>
    <message numerus="yes">
        <source>%Ln entries</source>
        <translation>
            <numerusform>%Ln entrée</numerusform>
            <numerusform>%Ln entrées</numerusform>
        </translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Quotidienne</translation>
    </message>
    <message>
        <source>Before import</source>
        <translation>Avant importation</translation>
    </message>
    <message>
        <source>Before restore</source>
        <translation>Avant restauration</translation>
    </message>
    <message>
        <source>Previous save</source>
        <translation>Enregistrement précédent</translation>
    </message>
    <message>
        <source>Set aside</source>
        <translation>Mise de côté</translation>
    </message>
    <message>
        <source>Before sync</source>
        <translation>Avant synchronisation</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 octet</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes</source>
        <translation>
            <numerusform>%n octet</numerusform>
            <numerusform>%n octets</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose a copy of your data to bring back. The current data is kept as a backup first.</source>
        <translation>Choisissez une copie de vos données à restaurer. Les données actuelles sont d’abord sauvegardées.</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Sauvegardes</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entrées</translation>
    </message>
    <message>
        <source>Latest Entry</source>
        <translation>Dernière entrée</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Restore from File…</source>
        <translation>Restaurer depuis un fichier…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Reading the backups…</source>
        <translation>Lecture des sauvegardes…</translation>
    </message>
    <message>
        <source>No backups yet. They are made as you work.</source>
        <translation>Aucune sauvegarde pour l’instant. Elles sont créées au fil de votre travail.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1,&#xa0;%2</translation>
    </message>
    <message>
        <source>The backup of %1 can no longer be read. Choose another one.</source>
        <translation>La sauvegarde du&#xa0;%1 n’est plus lisible. Choisissez-en une autre.</translation>
    </message>
    <message>
        <source>“%1” could not be restored: it is not a readable Tallyloom data file.</source>
        <translation>Impossible de restaurer «&#xa0;%1&#xa0;»&#xa0;: ce n’est pas un fichier de données Tallyloom lisible.</translation>
    </message>
    <message>
        <source>a file, %1</source>
        <translation>fichier,&#xa0;%1</translation>
    </message>
    <message>
        <source>Replace the current data with the backup of %1 (%2)? You can undo this.</source>
        <translation>Remplacer les données actuelles par la sauvegarde du&#xa0;%1 (%2)&#xa0;? Vous pourrez annuler.</translation>
    </message>
    <message>
        <source>1 entry on %1 stays invoiced.</source>
        <translation>1 entrée de&#xa0;%1 reste facturée.</translation>
    </message>
    <message>
        <source>1 entry on %1</source>
        <translation>1 entrée de&#xa0;%1</translation>
    </message>
    <message>
        <source>%1 entries on %2</source>
        <translation>%1 entrées de&#xa0;%2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et&#xa0;%2</translation>
    </message>
    <message>
        <source>%1 stay invoiced.</source>
        <translation>%1 restent facturées.</translation>
    </message>
</context>
<context>
    <name>tallyloom::SingleInstance</name>
    <message>
        <source>The folder %1 could not be created: %2.</source>
        <translation>Impossible de créer le dossier&#xa0;%1&#xa0;:&#xa0;%2.</translation>
    </message>
    <message>
        <source>The folder %1 is a symbolic link; it is refused, as the sockets must live in a private folder of their own.</source>
        <translation>Le dossier&#xa0;%1 est un lien symbolique&#xa0;; il est refusé, car les sockets doivent se trouver dans un dossier privé qui leur est propre.</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened: %2.</source>
        <translation>Impossible d’ouvrir le dossier&#xa0;%1&#xa0;:&#xa0;%2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be checked: %2.</source>
        <translation>Impossible de vérifier le dossier&#xa0;%1&#xa0;:&#xa0;%2.</translation>
    </message>
    <message>
        <source>The folder %1 belongs to another user.</source>
        <translation>Le dossier&#xa0;%1 appartient à un autre utilisateur.</translation>
    </message>
    <message>
        <source>The folder %1 can be entered by other users (mode %2); it must be private (0700).</source>
        <translation>Le dossier&#xa0;%1 est accessible à d’autres utilisateurs (mode&#xa0;%2)&#xa0;; il doit être privé (0700).</translation>
    </message>
    <message>
        <source>Tallyloom cannot lock its data folder %1: %2. It does not start, so that two copies never overwrite each other&apos;s saves.</source>
        <translation>Tallyloom ne peut pas verrouiller son dossier de données&#xa0;%1&#xa0;:&#xa0;%2. Il ne démarre pas, afin que deux instances n’écrasent jamais leurs enregistrements respectifs.</translation>
    </message>
    <message>
        <source>Tallyloom does not start: its data folder %1 belongs to another user.</source>
        <translation>Tallyloom ne démarre pas&#xa0;: son dossier de données&#xa0;%1 appartient à un autre utilisateur.</translation>
    </message>
    <message>
        <source>The data folder %1 was open to other users (mode %2); it is now private (0700).</source>
        <translation>Le dossier de données&#xa0;%1 était ouvert à d’autres utilisateurs (mode&#xa0;%2)&#xa0;; il est désormais privé (0700).</translation>
    </message>
    <message>
        <source>The database %1/database.json was readable by other users (mode %2); it is now private (0600).</source>
        <translation>La base de données&#xa0;%1/database.json était lisible par d’autres utilisateurs (mode&#xa0;%2)&#xa0;; elle est désormais privée (0600).</translation>
    </message>
    <message>
        <source>Tallyloom is already running for %1, but it does not answer. Quit it (or end its process) and start Tallyloom again.</source>
        <translation>Tallyloom est déjà lancé pour&#xa0;%1, mais ne répond pas. Quittez-le (ou arrêtez son processus) et relancez Tallyloom.</translation>
    </message>
</context>
<context>
    <name>tallyloom::SyncSection</name>
    <message>
        <source>no changes yet</source>
        <translation>aucune modification pour l’instant</translation>
    </message>
    <message>
        <source>last change %1</source>
        <translation>dernière modification&#xa0;%1</translation>
    </message>
    <message>
        <source>Sync Through a Folder</source>
        <translation>Synchroniser via un dossier</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisation</translation>
    </message>
    <message>
        <source>Stop Syncing</source>
        <translation>Arrêter la synchronisation</translation>
    </message>
    <message>
        <source>This computer’s name:</source>
        <translation>Nom de cet ordinateur&#xa0;:</translation>
    </message>
    <message>
        <source>This computer’s name</source>
        <translation>Nom de cet ordinateur</translation>
    </message>
    <message>
        <source>Choose a folder of its own that Syncthing, Nextcloud, Dropbox or a network share replicates between your computers; each computer writes only its own files there, so nothing is lost when two change the time log while apart. Syncing the data folder itself is not the supported way: the app then merges what it finds, but edits made on two computers at once can be lost.</source>
        <translation>Choisissez un dossier à part que Syncthing, Nextcloud, Dropbox ou un partage réseau réplique entre vos ordinateurs&#xa0;; chaque ordinateur n’y écrit que ses propres fichiers, donc rien n’est perdu quand deux d’entre eux modifient le journal des temps séparément. Synchroniser le dossier des données lui-même n’est pas la méthode prise en charge&#xa0;: l’app fusionne alors ce qu’elle trouve, mais des modifications faites sur deux ordinateurs à la fois peuvent être perdues.</translation>
    </message>
    <message>
        <source>Syncing through %1</source>
        <translation>Synchronisation via&#xa0;%1</translation>
    </message>
    <message>
        <source>This time log stays on this computer.</source>
        <translation>Ce journal des temps reste sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Choose Another Folder…</source>
        <translation>Choisir un autre dossier…</translation>
    </message>
    <message>
        <source>Sync this time log through a folder…</source>
        <translation>Synchroniser ce journal des temps via un dossier…</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;:&#xa0;%2</translation>
    </message>
    <message>
        <source>No other computer has written to the folder yet.</source>
        <translation>Aucun autre ordinateur n’a encore écrit dans le dossier.</translation>
    </message>
    <message>
        <source>Not syncing now: %1</source>
        <translation>Synchronisation suspendue&#xa0;:&#xa0;%1</translation>
    </message>
    <message>
        <source>Skipped %1</source>
        <translation>Ignoré&#xa0;:&#xa0;%1</translation>
    </message>
    <message>
        <source>Could not sync: %1.</source>
        <translation>Impossible de synchroniser&#xa0;:&#xa0;%1.</translation>
    </message>
</context>
<context>
    <name>tallyloom::TallyloomApp</name>
    <message>
        <source>Quit Tallyloom?</source>
        <translation>Quitter Tallyloom&#xa0;?</translation>
    </message>
    <message>
        <source>Your latest changes could not be saved. If you quit now, they are lost.</source>
        <translation>Vos dernières modifications n’ont pas pu être enregistrées. Si vous quittez maintenant, elles seront perdues.</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Quitter quand même</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeEntryDelegate</name>
    <message>
        <source>Toggle invoiced status</source>
        <translation>Basculer l’état facturé</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <translation>Supprimer l’entrée</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeEntryListModel</name>
    <message>
        <source>Time entry</source>
        <translation>Entrée de temps</translation>
    </message>
    <message>
        <source>Space: %1. Delete: Delete entry.</source>
        <translation>Espace&#xa0;:&#xa0;%1. Suppr&#xa0;: supprimer l’entrée.</translation>
    </message>
    <message>
        <source>Mark as open</source>
        <translation>Marquer comme à facturer</translation>
    </message>
    <message>
        <source>Mark as invoiced</source>
        <translation>Marquer comme facturée</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <translation>Supprimer l’entrée</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>À facturer</translation>
    </message>
    <message>
        <source>Invoiced</source>
        <translation>Facturé</translation>
    </message>
    <message>
        <source>Non-bill</source>
        <translation>Non fact.</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> heures</translation>
    </message>
    <message>
        <source>open</source>
        <translation>à facturer</translation>
    </message>
    <message>
        <source>invoiced as </source>
        <translation>facturée sous </translation>
    </message>
    <message>
        <source>invoiced</source>
        <translation>facturée</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeLogRangeFilter</name>
    <message>
        <source>Dates</source>
        <translation>Dates</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeLogTab</name>
    <message>
        <source>Time entries</source>
        <translation>Entrées de temps</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Uninvoiced only</source>
        <translation>À facturer uniquement</translation>
    </message>
    <message>
        <source>Search client, project, notes…</source>
        <translation>Rechercher client, projet, notes…</translation>
    </message>
    <message>
        <source>Import Harvest CSV</source>
        <translation>Importer un CSV Harvest</translation>
    </message>
    <message>
        <source>Backup CSV</source>
        <translation>Sauvegarde CSV</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Ajouter une entrée</translation>
    </message>
    <message>
        <source>Import Harvest CSV…</source>
        <translation>Importer un CSV Harvest…</translation>
    </message>
    <message>
        <source>Stored 100% locally in %1</source>
        <translation>Stocké à 100&#xa0;% en local dans&#xa0;%1</translation>
    </message>
    <message>
        <source>Create Invoice from View</source>
        <translation>Créer une facture depuis la vue</translation>
    </message>
    <message numerus="yes">
        <source>%n entries · %1 hrs · Billable %2</source>
        <translation>
            <numerusform>%n entrée ·&#xa0;%1 h · Facturable&#xa0;%2</numerusform>
            <numerusform>%n entrées ·&#xa0;%1 h · Facturable&#xa0;%2</numerusform>
        </translation>
    </message>
    <message>
        <source>No entries match your filter</source>
        <translation>Aucune entrée ne correspond au filtre</translation>
    </message>
    <message>
        <source>No time entries yet</source>
        <translation>Aucune entrée de temps pour l’instant</translation>
    </message>
    <message>
        <source>Try clearing the search box or unchecking Uninvoiced only.</source>
        <translation>Videz le champ de recherche ou décochez «&#xa0;À facturer uniquement&#xa0;».</translation>
    </message>
    <message>
        <source>Start the menu bar timer, add an entry, or import a Harvest Detailed Time Report CSV.</source>
        <translation>Lancez le minuteur du panneau, ajoutez une entrée ou importez un CSV Harvest «&#xa0;Detailed Time Report&#xa0;».</translation>
    </message>
    <message>
        <source>Edit Entry…</source>
        <translation>Modifier l’entrée…</translation>
    </message>
    <message>
        <source>Duplicate Entry</source>
        <translation>Dupliquer l’entrée</translation>
    </message>
    <message>
        <source>Mark as Open</source>
        <translation>Marquer comme à facturer</translation>
    </message>
    <message>
        <source>Mark as Invoiced</source>
        <translation>Marquer comme facturée</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Supprimer l’entrée</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimerPreferencesSection</name>
    <message>
        <source>never</source>
        <translation>jamais</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Minuteur</translation>
    </message>
    <message>
        <source>Ask about idle time after</source>
        <translation>Demander pour l’inactivité après</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Remind me when a timer runs longer than</source>
        <translation>Me prévenir quand un minuteur dépasse</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>heures</translation>
    </message>
    <message>
        <source>Sleep and a locked screen count as time away too.</source>
        <translation>La mise en veille et l’écran verrouillé comptent aussi comme absence.</translation>
    </message>
    <message>
        <source>This desktop does not report idle time; sleep is still noticed.</source>
        <translation>Ce bureau ne signale pas l’inactivité&#xa0;; la mise en veille est tout de même détectée.</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimerStartEditor</name>
    <message>
        <source>Started %1</source>
        <translation>Démarré à&#xa0;%1</translation>
    </message>
    <message>
        <source>Started %1 %2</source>
        <translation>Démarré le&#xa0;%1 à&#xa0;%2</translation>
    </message>
    <message>
        <source>Timer Start</source>
        <translation>Début du minuteur</translation>
    </message>
    <message>
        <source>Start date and time</source>
        <translation>Date et heure de début</translation>
    </message>
    <message>
        <source>Stop at…</source>
        <translation>Arrêter à…</translation>
    </message>
    <message>
        <source>Stops the timer at a time you choose instead of now</source>
        <translation>Arrête le minuteur à l’heure choisie plutôt que maintenant</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Move Start</source>
        <translation>Déplacer le début</translation>
    </message>
    <message>
        <source>Stop Timer At</source>
        <translation>Arrêter le minuteur à</translation>
    </message>
    <message>
        <source>End date and time</source>
        <translation>Date et heure de fin</translation>
    </message>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Arrêter et enregistrer</translation>
    </message>
</context>
<context>
    <name>tallyloom::TrayItem</name>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Arrêter et enregistrer</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Open Workspace &amp; Invoices</source>
        <translation>Ouvrir l’espace de travail et les factures</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>tallyloom::WorkspaceView</name>
    <message>
        <source>Reports</source>
        <translation>Rapports</translation>
    </message>
    <message>
        <source>Tallyloom logo</source>
        <translation>Logo de Tallyloom</translation>
    </message>
    <message>
        <source>Workspace tabs</source>
        <translation>Onglets de l’espace de travail</translation>
    </message>
    <message>
        <source>Shows the %1 tab (Ctrl+%2)</source>
        <translation>Affiche l’onglet&#xa0;%1 (Ctrl+%2)</translation>
    </message>
    <message>
        <source>Start Timer</source>
        <translation>Lancer le minuteur</translation>
    </message>
    <message>
        <source>Running timer</source>
        <translation>Minuteur en cours</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Temps écoulé</translation>
    </message>
    <message>
        <source>Correct the start, or stop at another time</source>
        <translation>Corriger le début ou arrêter à une autre heure</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stops the timer and saves the time as an entry</source>
        <translation>Arrête le minuteur et enregistre le temps comme entrée</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Reverts the change this message reports</source>
        <translation>Annule la modification signalée par ce message</translation>
    </message>
    <message>
        <source>Show Warnings…</source>
        <translation>Afficher les avertissements…</translation>
    </message>
    <message>
        <source>Lists every warning of the import</source>
        <translation>Liste tous les avertissements de l’importation</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Dismiss message</source>
        <translation>Masquer le message</translation>
    </message>
    <message>
        <source>Hides this message</source>
        <translation>Masque ce message</translation>
    </message>
    <message>
        <source>Import Warnings</source>
        <translation>Avertissements d’importation</translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation>1 avertissement</translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <translation>
            <numerusform>%n avertissement</numerusform>
            <numerusform>%n avertissements</numerusform>
        </translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Avertissements</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Tout copier</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Overdue invoices</source>
        <translation>Factures en retard</translation>
    </message>
    <message>
        <source>Show Overdue</source>
        <translation>Afficher les retards</translation>
    </message>
    <message>
        <source>Opens the Invoices tab with the overdue invoices</source>
        <translation>Ouvre l’onglet Factures avec les factures en retard</translation>
    </message>
    <message>
        <source>Invoices</source>
        <translation>Factures</translation>
    </message>
</context>
<context>
    <name>tallyloom::WorkspaceWindow</name>
    <message>
        <source>Menu bar</source>
        <translation>Barre de menus</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Import Harvest CSV…</source>
        <translation>Importer un CSV Harvest…</translation>
    </message>
    <message>
        <source>Export CSV Backup…</source>
        <translation>Exporter une sauvegarde CSV…</translation>
    </message>
    <message>
        <source>Export E-Invoice XML…</source>
        <translation>Exporter la facture électronique XML…</translation>
    </message>
    <message>
        <source>Restore from Backup…</source>
        <translation>Restaurer depuis une sauvegarde…</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Fermer la fenêtre</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>%1 is the name of the change, such as &quot;Delete Entry&quot;.</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>%1 is the name of the change, such as &quot;Delete Entry&quot;.</extracomment>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Annuler «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Rétablir «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Add Entry…</source>
        <translation>Ajouter une entrée…</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>Timer Panel</source>
        <translation>Panneau du minuteur</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Onglet suivant</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Onglet précédent</translation>
    </message>
    <message>
        <source>Shows the entries whose text contains what you type (Ctrl+F)</source>
        <translation>Affiche les entrées dont le texte contient votre saisie (Ctrl+F)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Loading your time log…</source>
        <translation>Chargement de votre journal des temps…</translation>
    </message>
</context>
</TS>
