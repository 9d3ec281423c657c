<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>StateText</name>
    <message>
        <source>Saved %1 hrs to %2 / %3.</source>
        <translation>%1 h guardadas en %2 / %3.</translation>
    </message>
    <message>
        <source>Discarded running timer.</source>
        <translation>Temporizador en curso descartado.</translation>
    </message>
    <message>
        <source>Added %1 hrs for %2.</source>
        <translation>%1 h añadidas para %2.</translation>
    </message>
    <message>
        <source>Updated entry for %1 / %2.</source>
        <translation>Entrada de %1 / %2 actualizada.</translation>
    </message>
    <message>
        <source>Duplicated entry for %1 / %2.</source>
        <translation>Entrada de %1 / %2 duplicada.</translation>
    </message>
    <message>
        <source>Deleted entry for %1 / %2.</source>
        <translation>Entrada de %1 / %2 eliminada.</translation>
    </message>
    <message>
        <source>Discarded %1 of away time.</source>
        <translation>%1 de ausencia descartados.</translation>
    </message>
    <message>
        <source>Could not undo %1: %2</source>
        <extracomment>%1 is the name of the change, as the Edit menu shows it; %2 says why.</extracomment>
        <translation>No se pudo deshacer «%1»: %2</translation>
    </message>
    <message>
        <source>Could not redo %1: %2</source>
        <extracomment>%1 is the name of the change, as the Edit menu shows it; %2 says why.</extracomment>
        <translation>No se pudo rehacer «%1»: %2</translation>
    </message>
    <message numerus="yes">
        <source>Restored the backup of %1: %n entries. The copy of the data before the restore could not be kept: %2.</source>
        <translation>
            <numerusform>Copia de seguridad «%1» restaurada: %n entrada. No se pudo conservar la copia de los datos anterior a la restauración: %2.</numerusform>
            <numerusform>Copia de seguridad «%1» restaurada: %n entradas. No se pudo conservar la copia de los datos anterior a la restauración: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored the backup of %1: %n entries.</source>
        <translation>
            <numerusform>Copia de seguridad «%1» restaurada: %n entrada.</numerusform>
            <numerusform>Copia de seguridad «%1» restaurada: %n entradas.</numerusform>
        </translation>
    </message>
    <message>
        <source>Restored the backup of %1 in memory, but it is not yet saved. %2</source>
        <translation>Copia de seguridad «%1» restaurada en memoria, pero aún no guardada. %2</translation>
    </message>
    <message>
        <source>Could not save your changes: %1. They are kept and saved again with your next change.</source>
        <translation>No se pudieron guardar los cambios: %1. Se conservan y se guardarán de nuevo con el próximo cambio.</translation>
    </message>
    <message>
        <source>Could not save your changes: %1.</source>
        <translation>No se pudieron guardar los cambios: %1.</translation>
    </message>
    <message>
        <source>Your changes are saved, but today&apos;s backup snapshot could not be written: %1.</source>
        <translation>Los cambios están guardados, pero no se pudo escribir la copia de seguridad de hoy: %1.</translation>
    </message>
    <message>
        <source>Could not read CSV file: %1</source>
        <translation>No se pudo leer el archivo CSV: %1</translation>
    </message>
    <message>
        <source>%1, kept in memory but not yet saved. %2</source>
        <translation>%1, en memoria pero aún sin guardar. %2</translation>
    </message>
    <message>
        <source>%1. The backup of the document before the import could not be written: %2.</source>
        <translation>%1. No se pudo escribir la copia de seguridad de los datos anterior a la importación: %2.</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n entries</source>
        <translation>
            <numerusform>%n entrada importada</numerusform>
            <numerusform>%n entradas importadas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>skipped %n duplicates</source>
        <extracomment>Part of the import&apos;s summary, after &quot;Imported 3 entries ·&quot;.</extracomment>
        <translation>
            <numerusform>%n duplicado omitido</numerusform>
            <numerusform>%n duplicados omitidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <extracomment>Part of the import&apos;s summary, after &quot;Imported 3 entries ·&quot;.</extracomment>
        <translation>
            <numerusform>%n advertencia</numerusform>
            <numerusform>%n advertencias</numerusform>
        </translation>
    </message>
    <message>
        <source>CSV export failed: %1</source>
        <translation>Error al exportar el CSV: %1</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n entries to %1.</source>
        <translation>
            <numerusform>%n entrada exportada a %1.</numerusform>
            <numerusform>%n entradas exportadas a %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>No entries in current view to invoice.</source>
        <translation>No hay entradas que facturar en la vista actual.</translation>
    </message>
    <message>
        <source>Select at least one time entry before exporting an invoice.</source>
        <translation>Selecciona al menos una entrada de tiempo antes de exportar una factura.</translation>
    </message>
    <message>
        <source>Cannot export the e-invoice (XRechnung). %1</source>
        <translation>No se puede exportar la factura electrónica (XRechnung). %1</translation>
    </message>
    <message>
        <source>Could not save XML: %1</source>
        <translation>No se pudo guardar el XML: %1</translation>
    </message>
    <message>
        <source>Cannot export this invoice: its total is too large to compute. Check the rates and hours of the selected entries.</source>
        <translation>No se puede exportar esta factura: su total es demasiado grande para calcularlo. Revisa las tarifas y las horas de las entradas seleccionadas.</translation>
    </message>
    <message numerus="yes">
        <source>Cannot export this invoice: %n selected entries are not in %1. An invoice holds one currency.</source>
        <extracomment>%2 is a currency code such as EUR.</extracomment>
        <translation>
            <numerusform>No se puede exportar esta factura: %n entrada seleccionada no está en %1. Una factura tiene una sola moneda.</numerusform>
            <numerusform>No se puede exportar esta factura: %n entradas seleccionadas no están en %1. Una factura tiene una sola moneda.</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed to render PDF invoice.</source>
        <translation>No se pudo generar la factura en PDF.</translation>
    </message>
    <message>
        <source>Could not add the e-invoice data to the PDF: %1</source>
        <translation>No se pudieron añadir los datos de factura electrónica al PDF: %1</translation>
    </message>
    <message>
        <source>Cannot attach the e-invoice data (Factur-X). %1</source>
        <translation>No se pueden adjuntar los datos de factura electrónica (Factur-X). %1</translation>
    </message>
    <message>
        <source>Could not save PDF: %1</source>
        <translation>No se pudo guardar el PDF: %1</translation>
    </message>
    <message>
        <source>Could not keep a copy of the invoice in %1: %2. The PDF was saved as %3, but the invoice was not recorded.</source>
        <translation>No se pudo guardar una copia de la factura en %1: %2. El PDF se guardó como %3, pero la factura no se registró.</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <extracomment>%1 is a file name.</extracomment>
        <translation>%1 guardado.</translation>
    </message>
    <message>
        <source>Enter both dates as YYYY-MM-DD.</source>
        <translation>Introduce ambas fechas como AAAA-MM-DD.</translation>
    </message>
    <message>
        <source>The start date is after the end date.</source>
        <translation>La fecha de inicio es posterior a la fecha de fin.</translation>
    </message>
    <message>
        <source>Report export failed: %1</source>
        <translation>Error al exportar el informe: %1</translation>
    </message>
    <message>
        <source>the range has no days.</source>
        <translation>el periodo no tiene días.</translation>
    </message>
    <message>
        <source>Exported the report to %1.</source>
        <translation>Informe exportado a %1.</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Esta semana</translation>
    </message>
    <message>
        <source>Last Week</source>
        <translation>Semana pasada</translation>
    </message>
    <message>
        <source>This Month</source>
        <translation>Este mes</translation>
    </message>
    <message>
        <source>Last Month</source>
        <translation>Mes pasado</translation>
    </message>
    <message>
        <source>This Quarter</source>
        <translation>Este trimestre</translation>
    </message>
    <message>
        <source>This Year</source>
        <translation>Este año</translation>
    </message>
    <message>
        <source>Last 12 Months</source>
        <translation>Últimos 12 meses</translation>
    </message>
    <message>
        <source>All Time</source>
        <translation>Todo el tiempo</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>A report range of dates the user types.</extracomment>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Proyecto</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Tarea</translation>
    </message>
    <message>
        <source>No Task</source>
        <translation>Sin tarea</translation>
    </message>
    <message>
        <source>All Clients</source>
        <translation>Todos los clientes</translation>
    </message>
    <message>
        <source>No timer is running.</source>
        <translation>No hay ningún temporizador en marcha.</translation>
    </message>
    <message>
        <source>The start cannot be in the future.</source>
        <translation>El inicio no puede estar en el futuro.</translation>
    </message>
    <message>
        <source>The start cannot be more than 7 days ago.</source>
        <translation>El inicio no puede ser de hace más de 7 días.</translation>
    </message>
    <message>
        <source>The end cannot be before the start.</source>
        <translation>El final no puede ser anterior al inicio.</translation>
    </message>
    <message>
        <source>The end cannot be in the future.</source>
        <translation>El final no puede estar en el futuro.</translation>
    </message>
    <message numerus="yes">
        <source>Timer for %1 / %2 has run for %n hours.</source>
        <translation>
            <numerusform>El temporizador de %1 / %2 lleva %n hora en marcha.</numerusform>
            <numerusform>El temporizador de %1 / %2 lleva %n horas en marcha.</numerusform>
        </translation>
    </message>
    <message>
        <source>You were away from %1 to %2 (%3). The timer kept running.</source>
        <translation>Estuviste ausente de %1 a %2 (%3). El temporizador siguió en marcha.</translation>
    </message>
    <message>
        <source>Keep Time</source>
        <translation>Conservar el tiempo</translation>
    </message>
    <message>
        <source>Discard Away Time</source>
        <translation>Descartar la ausencia</translation>
    </message>
    <message>
        <source>Stop at %1</source>
        <extracomment>%1 is a clock time such as 12:05.</extracomment>
        <translation>Detener a las %1</translation>
    </message>
    <message>
        <source>Save Until %1 and Restart</source>
        <extracomment>%1 is a clock time such as 12:05.</extracomment>
        <translation>Guardar hasta las %1 y reiniciar</translation>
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
        <translation>Registro de tiempo</translation>
    </message>
    <message>
        <source>Invoice</source>
        <extracomment>The workspace tab where invoices are composed.</extracomment>
        <translation>Factura</translation>
    </message>
    <message>
        <source>Business</source>
        <extracomment>The workspace tab with the business profile.</extracomment>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Añadir entrada</translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation>Editar entrada</translation>
    </message>
    <message>
        <source>Duplicate Entry</source>
        <translation>Duplicar entrada</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Eliminar entrada</translation>
    </message>
    <message>
        <source>Mark as Open</source>
        <translation>Marcar como pendiente</translation>
    </message>
    <message>
        <source>Mark as Invoiced</source>
        <translation>Marcar como facturada</translation>
    </message>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Detener y guardar</translation>
    </message>
    <message>
        <source>Discard Timer</source>
        <translation>Descartar temporizador</translation>
    </message>
    <message>
        <source>Import</source>
        <extracomment>The undo name of a CSV import.</extracomment>
        <translation>Importación</translation>
    </message>
    <message>
        <source>Restore</source>
        <extracomment>The undo name of a restore from a backup.</extracomment>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Save and Restart</source>
        <translation>Guardar y reiniciar</translation>
    </message>
    <message>
        <source>Changes from other computers</source>
        <translation>Cambios de otros ordenadores</translation>
    </message>
    <message>
        <source>Changes from %1</source>
        <translation>Cambios de %1</translation>
    </message>
    <message>
        <source>Could not sync through %1: %2.</source>
        <translation>No se pudo sincronizar mediante %1: %2.</translation>
    </message>
    <message>
        <source>Syncing through %1.</source>
        <translation>Sincronizando mediante %1.</translation>
    </message>
    <message>
        <source>Stopped syncing. The time log stays on this computer.</source>
        <translation>Sincronización detenida. El registro de tiempo se queda en este ordenador.</translation>
    </message>
    <message>
        <source>Could not write this change into the sync folder: %1</source>
        <translation>No se pudo escribir este cambio en la carpeta de sincronización: %1</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>la carpeta %1 no existe</translation>
    </message>
    <message>
        <source>the folder is the data folder or inside it; choose a folder of its own</source>
        <translation>la carpeta es la de datos o está dentro de ella; elige una carpeta propia</translation>
    </message>
    <message>
        <source>the computer&apos;s name is empty</source>
        <translation>el nombre del ordenador está vacío</translation>
    </message>
    <message>
        <source>the copy of the data before syncing could not be kept: %1</source>
        <translation>no se pudo conservar la copia de los datos anterior a la sincronización: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n entries from %1</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>
            <numerusform>%n entrada de %1</numerusform>
            <numerusform>%n entradas de %1</numerusform>
        </translation>
    </message>
    <message>
        <source>changes from %1</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>cambios de %1</translation>
    </message>
    <message>
        <source>a timer started later on another computer; the earlier one is saved as an entry</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>se inició un temporizador más tarde en otro ordenador; el anterior se guarda como entrada</translation>
    </message>
    <message numerus="yes">
        <source>invoice %1 was issued on %n computers</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>
            <numerusform>la factura %1 se emitió en %n ordenador</numerusform>
            <numerusform>la factura %1 se emitió en %n ordenadores</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>skipped %n unreadable parts of another computer&apos;s files</source>
        <extracomment>Part of a sentence on what other computers changed.</extracomment>
        <translation>
            <numerusform>%n parte ilegible de los archivos de otro ordenador omitida</numerusform>
            <numerusform>%n partes ilegibles de los archivos de otro ordenador omitidas</numerusform>
        </translation>
    </message>
    <message>
        <source>The client is longer than %1 characters.</source>
        <translation>El cliente tiene más de %1 caracteres.</translation>
    </message>
    <message>
        <source>The project is longer than %1 characters.</source>
        <translation>El proyecto tiene más de %1 caracteres.</translation>
    </message>
    <message>
        <source>The project code is longer than %1 characters.</source>
        <translation>El código de proyecto tiene más de %1 caracteres.</translation>
    </message>
    <message>
        <source>The task is longer than %1 characters.</source>
        <translation>La tarea tiene más de %1 caracteres.</translation>
    </message>
    <message>
        <source>The notes are longer than %1 characters.</source>
        <translation>Las notas tienen más de %1 caracteres.</translation>
    </message>
    <message>
        <source>Import Harvest Detailed Time Report CSV</source>
        <translation>Importar CSV de Harvest «Detailed Time Report»</translation>
    </message>
    <message>
        <source>Export All Time Entries as Harvest-Compatible CSV</source>
        <translation>Exportar todas las entradas como CSV compatible con Harvest</translation>
    </message>
    <message>
        <source>Save PDF Invoice</source>
        <translation>Guardar factura en PDF</translation>
    </message>
    <message>
        <source>Save E-Invoice XML</source>
        <translation>Guardar factura electrónica XML</translation>
    </message>
    <message>
        <source>Export Report as CSV</source>
        <translation>Exportar informe como CSV</translation>
    </message>
    <message>
        <source>Restore from File</source>
        <translation>Restaurar desde archivo</translation>
    </message>
    <message>
        <source>Choose a Logo</source>
        <translation>Elegir un logotipo</translation>
    </message>
    <message>
        <source>the document holds a number that cannot be written</source>
        <translation>los datos contienen un número que no se puede escribir</translation>
    </message>
    <message>
        <source>could not move the unreadable database file aside</source>
        <translation>no se pudo apartar el archivo de base de datos ilegible</translation>
    </message>
    <message>
        <source>could not create the folder for the file</source>
        <translation>no se pudo crear la carpeta del archivo</translation>
    </message>
    <message>
        <source>could not read the file to copy</source>
        <translation>no se pudo leer el archivo que se iba a copiar</translation>
    </message>
    <message>
        <source>could not create the new file</source>
        <translation>no se pudo crear el archivo nuevo</translation>
    </message>
    <message>
        <source>could not write the new file</source>
        <translation>no se pudo escribir el archivo nuevo</translation>
    </message>
    <message>
        <source>could not flush the new file to the disk</source>
        <translation>no se pudo volcar el archivo nuevo al disco</translation>
    </message>
    <message>
        <source>could not close the new file</source>
        <translation>no se pudo cerrar el archivo nuevo</translation>
    </message>
    <message>
        <source>could not move the new file into place</source>
        <translation>no se pudo colocar el archivo nuevo en su sitio</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>memoria insuficiente</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>No queda espacio en el dispositivo</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permiso denegado</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>No existe el archivo o el directorio</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Sistema de archivos de solo lectura</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Cuota de disco superada</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Es un directorio</translation>
    </message>
    <message>
        <source>The timer ran less than a minute before %1: there is nothing to save.</source>
        <extracomment>%1 is a clock time such as 12:05.</extracomment>
        <translation>El temporizador estuvo menos de un minuto en marcha antes de las %1: no hay nada que guardar.</translation>
    </message>
    <message>
        <source>The time away from %1 to %2 is no longer on the timer, which now starts at %3.</source>
        <extracomment>%1, %2 and %3 are clock times such as 12:05.</extracomment>
        <translation>La ausencia de %1 a %2 ya no está en el temporizador, que ahora empieza a las %3.</translation>
    </message>
    <message>
        <source>The question about time away was already closed; nothing changed.</source>
        <translation>La pregunta sobre la ausencia ya estaba cerrada; no ha cambiado nada.</translation>
    </message>
    <message>
        <source>Enter the payment date as YYYY-MM-DD.</source>
        <translation>Introduce la fecha de pago como AAAA-MM-DD.</translation>
    </message>
    <message>
        <source>The payment date is after today.</source>
        <translation>La fecha de pago es posterior a hoy.</translation>
    </message>
    <message>
        <source>Could not mark the invoice as paid: %1</source>
        <translation>No se pudo marcar la factura como pagada: %1</translation>
    </message>
    <message>
        <source>Could not change %1: %2</source>
        <translation>No se pudo cambiar %1: %2</translation>
    </message>
    <message>
        <source>it is void.</source>
        <translation>está anulada.</translation>
    </message>
    <message>
        <source>it is paid.</source>
        <translation>está pagada.</translation>
    </message>
    <message>
        <source>it is not paid.</source>
        <translation>no está pagada.</translation>
    </message>
    <message>
        <source>Marked %1 as paid on %2.</source>
        <extracomment>%1 is an invoice number, %2 the day it was paid.</extracomment>
        <translation>%1 marcada como pagada el %2.</translation>
    </message>
    <message>
        <source>Marked %1 as unpaid.</source>
        <translation>%1 marcada como no pagada.</translation>
    </message>
    <message>
        <source>Voided %1.</source>
        <translation>%1 anulada.</translation>
    </message>
    <message>
        <source>The archived copy of %1 is there; it was not replaced.</source>
        <translation>La copia archivada de %1 existe; no se ha sustituido.</translation>
    </message>
    <message>
        <source>Cannot regenerate %1: no time entry carries its number any more.</source>
        <translation>No se puede regenerar %1: ninguna entrada de tiempo lleva ya su número.</translation>
    </message>
    <message>
        <source>Regenerated %1 as %2. Its entries changed since it was sent: it totals %3 instead of %4.</source>
        <extracomment>%1 is an invoice number, %2 its file, %3 and %4 amounts of money.</extracomment>
        <translation>%1 regenerada como %2. Sus entradas cambiaron desde el envío: suma %3 en lugar de %4.</translation>
    </message>
    <message>
        <source>Regenerated %1 as %2.</source>
        <translation>%1 regenerada como %2.</translation>
    </message>
    <message numerus="yes">
        <source>New draft like %1: %n open entries selected.</source>
        <translation>
            <numerusform>Nuevo borrador como %1: %n entrada pendiente seleccionada.</numerusform>
            <numerusform>Nuevo borrador como %1: %n entradas pendientes seleccionadas.</numerusform>
        </translation>
    </message>
    <message>
        <source>New draft like %1: no open entries of %2 in %3 yet.</source>
        <extracomment>%2 is a client, %3 a currency code such as EUR.</extracomment>
        <translation>Nuevo borrador como %1: aún no hay entradas pendientes de %2 en %3.</translation>
    </message>
    <message>
        <source>Mark as Paid</source>
        <translation>Marcar como pagada</translation>
    </message>
    <message>
        <source>Mark as Unpaid</source>
        <translation>Marcar como no pagada</translation>
    </message>
    <message>
        <source>Void Invoice</source>
        <translation>Anular factura</translation>
    </message>
    <message>
        <source>an entry it would bring back exists again.</source>
        <translation>una entrada que recuperaría vuelve a existir.</translation>
    </message>
    <message>
        <source>the invoice it changed is gone.</source>
        <translation>la factura que cambió ya no existe.</translation>
    </message>
    <message>
        <source>an entry it changed is gone.</source>
        <translation>una entrada que cambió ya no existe.</translation>
    </message>
    <message>
        <source>Changes from Another Copy</source>
        <translation>Cambios de otra copia</translation>
    </message>
    <message>
        <source>Changes from Conflict Copies</source>
        <translation>Cambios de copias en conflicto</translation>
    </message>
    <message>
        <source>the computer&apos;s name is longer than 1,000 characters</source>
        <translation>el nombre del ordenador tiene más de 1.000 caracteres</translation>
    </message>
    <message>
        <source>Another program replaced database.json; %1 only it held are merged, and nothing of this computer&apos;s was overwritten.</source>
        <extracomment>%1 says what was merged, such as &quot;3 entries&quot;.</extracomment>
        <translation>Otro programa sustituyó database.json; se han fusionado %1 que solo tenía él, y no se ha sobrescrito nada de este ordenador.</translation>
    </message>
    <message>
        <source>Could not take in a conflict copy: %1.</source>
        <translation>No se pudo incorporar una copia en conflicto: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entrada</numerusform>
            <numerusform>%n entradas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n invoices</source>
        <translation>
            <numerusform>%n factura</numerusform>
            <numerusform>%n facturas</numerusform>
        </translation>
    </message>
    <message>
        <source>changes</source>
        <extracomment>What another copy of the data brought, when it was neither entries nor invoices.</extracomment>
        <translation>cambios</translation>
    </message>
    <message numerus="yes">
        <source>%n conflict copies</source>
        <translation>
            <numerusform>%n copia en conflicto</numerusform>
            <numerusform>%n copias en conflicto</numerusform>
        </translation>
    </message>
    <message>
        <source>took in the database.json that another program put in place of this one</source>
        <extracomment>Part of a sentence on what the data folder&apos;s other copies brought.</extracomment>
        <translation>se incorporó el database.json que otro programa puso en lugar de este</translation>
    </message>
    <message>
        <source>merged %1 from the database.json that another program put in place of this one</source>
        <extracomment>Part of a sentence; %1 says what was merged, such as &quot;3 entries&quot;.</extracomment>
        <translation>se fusionaron %1 del database.json que otro programa puso en lugar de este</translation>
    </message>
    <message>
        <source>merged %1 from %2 of database.json, now kept in backups</source>
        <extracomment>Part of a sentence; %1 is a count of entries, %2 of conflict copies.</extracomment>
        <translation>se fusionaron %1 de %2 de database.json, ahora guardadas en backups</translation>
    </message>
    <message numerus="yes">
        <source>%n conflict copies of database.json held nothing new and were moved into backups</source>
        <extracomment>Part of a sentence.</extracomment>
        <translation>
            <numerusform>%n copia en conflicto de database.json no tenía nada nuevo y se movió a backups</numerusform>
            <numerusform>%n copias en conflicto de database.json no tenían nada nuevo y se movieron a backups</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Voided %1. %n entries are open again.</source>
        <translation>
            <numerusform>%1 anulada. %n entrada vuelve a estar pendiente.</numerusform>
            <numerusform>%1 anulada. %n entradas vuelven a estar pendientes.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not keep a copy of the invoice in %1: %2.</source>
        <translation>No se pudo guardar una copia de la factura en %1: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n invoices are overdue: %1</source>
        <extracomment>%1 is one amount per currency, such as &quot;€1,840.00, $200.00&quot;.</extracomment>
        <translation>
            <numerusform>%n factura está vencida: %1</numerusform>
            <numerusform>%n facturas están vencidas: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tallyloom::AddEntrySheet</name>
    <message>
        <source>This entry is no longer in the time log.</source>
        <translation>Esta entrada ya no está en el registro de tiempo.</translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation>Editar entrada</translation>
    </message>
    <message>
        <source>Add Time Entry</source>
        <translation>Añadir entrada de tiempo</translation>
    </message>
    <message>
        <source>Date (YYYY-MM-DD)</source>
        <translation>Fecha (AAAA-MM-DD)</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Proyecto</translation>
    </message>
    <message>
        <source>Task (optional)</source>
        <translation>Tarea (opcional)</translation>
    </message>
    <message>
        <source>Notes (optional)</source>
        <translation>Notas (opcional)</translation>
    </message>
    <message>
        <source>Pick a date</source>
        <translation>Elegir una fecha</translation>
    </message>
    <message>
        <source>Opens a calendar to choose the entry&apos;s date</source>
        <translation>Abre un calendario para elegir la fecha de la entrada</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Use a date such as 2025-03-14.</source>
        <translation>Usa una fecha como 2025-03-14.</translation>
    </message>
    <message>
        <source>Project code (optional)</source>
        <translation>Código de proyecto (opcional)</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Tarea</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>Hours (e.g. 1.5)</source>
        <translation>Horas (p. ej., 1.5)</translation>
    </message>
    <message>
        <source>Rate/hr</source>
        <translation>Tarifa/h</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Horas</translation>
    </message>
    <message>
        <source>Billable</source>
        <translation>Facturable</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Guardar cambios</translation>
    </message>
    <message>
        <source>Save Entry</source>
        <translation>Guardar entrada</translation>
    </message>
    <message>
        <source>This entry is on invoice %1; the exported PDF will not change.</source>
        <translation>Esta entrada está en la factura %1; el PDF exportado no cambiará.</translation>
    </message>
    <message>
        <source>This entry is marked as invoiced; it stays marked.</source>
        <translation>Esta entrada está marcada como facturada y lo seguirá estando.</translation>
    </message>
    <message>
        <source>Not a number: the default rate, %1, is used.</source>
        <translation>No es un número: se usa la tarifa predeterminada, %1.</translation>
    </message>
    <message>
        <source>This entry is no longer in the time log; nothing was saved.</source>
        <translation>Esta entrada ya no está en el registro de tiempo; no se ha guardado nada.</translation>
    </message>
</context>
<context>
    <name>tallyloom::AwayPresenter</name>
    <message>
        <source>Timer still running</source>
        <translation>El temporizador sigue en marcha</translation>
    </message>
    <message>
        <source>Stop Timer</source>
        <translation>Detener temporizador</translation>
    </message>
    <message>
        <source>Timer kept running</source>
        <translation>El temporizador siguió en marcha</translation>
    </message>
</context>
<context>
    <name>tallyloom::AwayQuestionDialog</name>
    <message>
        <source>Time Away</source>
        <translation>Ausencia</translation>
    </message>
    <message>
        <source>Welcome back</source>
        <translation>Bienvenido de nuevo</translation>
    </message>
</context>
<context>
    <name>tallyloom::BusinessTab</name>
    <message>
        <source>Saved strictly on this Mac.</source>
        <translation>Guardado solo en este Mac.</translation>
    </message>
    <message>
        <source>Reveal Data Folder in Finder</source>
        <translation>Mostrar carpeta de datos en el Finder</translation>
    </message>
    <message>
        <source>Saved strictly on this computer.</source>
        <translation>Guardado solo en este ordenador.</translation>
    </message>
    <message>
        <source>Reveal Data Folder in File Manager</source>
        <translation>Mostrar carpeta de datos</translation>
    </message>
    <message>
        <source>Invoice Sender Details</source>
        <translation>Datos del emisor</translation>
    </message>
    <message>
        <source>Printed in the top-left header of your exported PDF invoices. </source>
        <translation>Se imprimen arriba a la izquierda en tus facturas PDF exportadas. </translation>
    </message>
    <message>
        <source>Business / Your Name</source>
        <translation>Empresa / Tu nombre</translation>
    </message>
    <message>
        <source>The sender printed on your invoices</source>
        <translation>El emisor que figura en tus facturas</translation>
    </message>
    <message>
        <source>Billing Email</source>
        <translation>Correo de facturación</translation>
    </message>
    <message>
        <source>Printed under the sender on your invoices</source>
        <translation>Figura bajo el emisor en tus facturas</translation>
    </message>
    <message>
        <source>Address / Tax ID (optional)</source>
        <translation>Dirección / NIF (opcional)</translation>
    </message>
    <message>
        <source>Default Payment Notes (ACH / wire / net terms)</source>
        <translation>Notas de pago predeterminadas (transferencia / plazo)</translation>
    </message>
    <message>
        <source>Attach e-invoice data (Factur-X)</source>
        <translation>Adjuntar datos de factura electrónica (Factur-X)</translation>
    </message>
    <message>
        <source>Exported PDFs become PDF/A-3 files that carry the invoice as EN 16931 data, which accounting software reads without typing. They need your VAT ID and a country in both addresses; an invoice that lacks something is not exported and says what.</source>
        <translation>Los PDF exportados pasan a ser archivos PDF/A-3 con la factura en datos EN 16931, que el software de contabilidad lee sin teclear. Necesitan tu NIF-IVA y un país en ambas direcciones; una factura a la que le falte algo no se exporta y dice qué falta.</translation>
    </message>
    <message>
        <source>Your Data (Zero Lock-In)</source>
        <translation>Tus datos (sin ataduras)</translation>
    </message>
    <message>
        <source>Export Full CSV Backup…</source>
        <translation>Exportar copia CSV completa…</translation>
    </message>
    <message>
        <source>Restore from Backup…</source>
        <translation>Restaurar desde copia de seguridad…</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Default Rate/hr</source>
        <translation>Tarifa/h predet.</translation>
    </message>
    <message>
        <source>Default Tax %</source>
        <translation>Impuesto predet. %</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Prefijo</translation>
    </message>
    <message>
        <source>Next #</source>
        <translation>Siguiente n.º</translation>
    </message>
    <message>
        <source>All records are stored as plain JSON at %1 with an automatic .bak backup on every save.</source>
        <translation>Todos los datos se guardan como JSON simple en %1, con una copia .bak automática en cada guardado.</translation>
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
        <translation>Activado</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Business default</source>
        <translation>Predeterminado de la empresa</translation>
    </message>
    <message>
        <source>Business default (%1)</source>
        <translation>Predeterminado de la empresa (%1)</translation>
    </message>
    <message>
        <source>%1 (%2 overdue)</source>
        <translation>%1 (%2 vencido)</translation>
    </message>
    <message>
        <source>Clients</source>
        <translation>Clientes</translation>
    </message>
    <message>
        <source>Bill-to details, defaults and invoice options per client, filled into new invoices. Exporting an invoice adds its client here.</source>
        <translation>Datos de facturación, valores predeterminados y opciones de factura por cliente, que se rellenan en las facturas nuevas. Al exportar una factura, su cliente se añade aquí.</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Open hours</source>
        <translation>Horas pendientes</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Pendientes</translation>
    </message>
    <message>
        <source>No clients yet. Add one of the time log&apos;s clients below, or export an invoice.</source>
        <translation>Aún no hay clientes. Añade abajo uno de los clientes del registro de tiempo o exporta una factura.</translation>
    </message>
    <message>
        <source>New client</source>
        <translation>Cliente nuevo</translation>
    </message>
    <message>
        <source>Client name, as the time log spells it</source>
        <translation>Nombre del cliente, tal como figura en el registro de tiempo</translation>
    </message>
    <message>
        <source>Add Client</source>
        <translation>Añadir cliente</translation>
    </message>
    <message>
        <source>Billing email</source>
        <translation>Correo de facturación</translation>
    </message>
    <message>
        <source>billing@client.example</source>
        <translation>facturacion@cliente.example</translation>
    </message>
    <message>
        <source>Billing address</source>
        <translation>Dirección de facturación</translation>
    </message>
    <message>
        <source>VAT ID</source>
        <translation>NIF-IVA</translation>
    </message>
    <message>
        <source>e.g. FR12345678901</source>
        <translation>p. ej., FR12345678901</translation>
    </message>
    <message>
        <source>Buyer reference</source>
        <translation>Referencia del comprador</translation>
    </message>
    <message>
        <source>Leitweg-ID of public clients</source>
        <translation>Leitweg-ID de clientes públicos alemanes</translation>
    </message>
    <message>
        <source>Default currency</source>
        <translation>Moneda predeterminada</translation>
    </message>
    <message>
        <source>Default tax %</source>
        <translation>Impuesto predet. %</translation>
    </message>
    <message>
        <source>Invoice options for this client</source>
        <translation>Opciones de factura para este cliente</translation>
    </message>
    <message>
        <source>Tax note</source>
        <translation>Nota fiscal</translation>
    </message>
    <message>
        <source>Remove Client…</source>
        <translation>Quitar cliente…</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papel</translation>
    </message>
    <message>
        <source>Invoice language</source>
        <translation>Idioma de la factura</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Líneas</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Redondeo</translation>
    </message>
    <message>
        <source>Service period</source>
        <translation>Periodo del servicio</translation>
    </message>
    <message>
        <source>Reverse charge</source>
        <translation>Inversión del sujeto pasivo</translation>
    </message>
    <message>
        <source>Payment QR code</source>
        <translation>Código QR de pago</translation>
    </message>
    <message>
        <source>E-invoice data (Factur-X)</source>
        <translation>Datos de factura electrónica (Factur-X)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Quitar %1</translation>
    </message>
    <message>
        <source>Remove Client</source>
        <translation>Quitar cliente</translation>
    </message>
    <message>
        <source>Remove %1 from Clients?</source>
        <translation>¿Quitar %1 de los clientes?</translation>
    </message>
    <message>
        <source>Its bill-to details and invoice options are forgotten; its time entries and invoices stay. You can undo this.</source>
        <translation>Se olvidan sus datos de facturación y sus opciones de factura; sus entradas de tiempo y facturas se conservan. Podrás deshacerlo.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
</context>
<context>
    <name>tallyloom::DraftOptionsPanel</name>
    <message>
        <source>Invoice Options</source>
        <translation>Opciones de factura</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papel</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Líneas</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Redondeo</translation>
    </message>
    <message>
        <source>Print the service period</source>
        <translation>Imprimir el periodo del servicio</translation>
    </message>
    <message>
        <source>Service period from</source>
        <translation>Periodo del servicio desde</translation>
    </message>
    <message>
        <source>Service period to</source>
        <translation>Periodo del servicio hasta</translation>
    </message>
    <message>
        <source>to</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Service period</source>
        <translation>Periodo del servicio</translation>
    </message>
    <message>
        <source>Reverse charge (no tax)</source>
        <translation>Inversión del sujeto pasivo (sin impuesto)</translation>
    </message>
    <message>
        <source>Tax note</source>
        <translation>Nota fiscal</translation>
    </message>
    <message>
        <source>Payment QR code (EUR with an IBAN)</source>
        <translation>Código QR de pago (EUR con IBAN)</translation>
    </message>
    <message>
        <source>Attach e-invoice data (Factur-X)</source>
        <translation>Adjuntar datos de factura electrónica (Factur-X)</translation>
    </message>
    <message>
        <source>Client VAT ID</source>
        <translation>NIF-IVA del cliente</translation>
    </message>
    <message>
        <source>Buyer reference</source>
        <translation>Referencia del comprador</translation>
    </message>
    <message>
        <source>Leitweg-ID of public clients</source>
        <translation>Leitweg-ID de clientes públicos alemanes</translation>
    </message>
    <message>
        <source>Changed for this invoice only.</source>
        <translation>Cambiado solo para esta factura.</translation>
    </message>
    <message>
        <source>Use Client and Business Defaults</source>
        <translation>Usar los valores del cliente y de la empresa</translation>
    </message>
    <message>
        <source>Reverse charge</source>
        <translation>Inversión del sujeto pasivo</translation>
    </message>
    <message>
        <source>changed for this invoice</source>
        <translation>cambiado para esta factura</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceEntryDelegate</name>
    <message>
        <source>billed</source>
        <translation>facturado</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceEntryListModel</name>
    <message>
        <source>, billed</source>
        <translation>, facturado</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceEntryListView</name>
    <message>
        <source>Line items</source>
        <translation>Conceptos</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceListModel</name>
    <message>
        <source>Sent</source>
        <translation>Enviada</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Vencida</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Pagada</translation>
    </message>
    <message>
        <source>Void</source>
        <translation>Anulada</translation>
    </message>
    <message>
        <source>Paid %1</source>
        <translation>Pagada el %1</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Issued</source>
        <translation>Emitida</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Vence</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceOptionsSection</name>
    <message>
        <source>US Letter</source>
        <translation>Carta (EE. UU.)</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>One per entry</source>
        <translation>Una por entrada</translation>
    </message>
    <message>
        <source>One per project</source>
        <translation>Una por proyecto</translation>
    </message>
    <message>
        <source>One per project and task</source>
        <translation>Una por proyecto y tarea</translation>
    </message>
    <message>
        <source>One per day</source>
        <translation>Una por día</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Up to %1 min per entry</source>
        <translation>Hasta %1 min por entrada</translation>
    </message>
    <message>
        <source>Invoices</source>
        <translation>Facturas</translation>
    </message>
    <message>
        <source>Defaults for every new invoice, and the details European invoices carry.</source>
        <translation>Valores predeterminados de cada factura nueva y los datos de las facturas europeas.</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papel</translation>
    </message>
    <message>
        <source>Invoice language</source>
        <translation>Idioma de la factura</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Líneas</translation>
    </message>
    <message>
        <source>Rounding</source>
        <translation>Redondeo</translation>
    </message>
    <message>
        <source>Print the service period</source>
        <translation>Imprimir el periodo del servicio</translation>
    </message>
    <message>
        <source>Reverse charge by default (no tax)</source>
        <translation>Inversión del sujeto pasivo por defecto (sin impuesto)</translation>
    </message>
    <message>
        <source>Payment QR code (EUR invoices with an IBAN)</source>
        <translation>Código QR de pago (facturas en EUR con IBAN)</translation>
    </message>
    <message>
        <source>Tax note</source>
        <translation>Nota fiscal</translation>
    </message>
    <message>
        <source>e.g. a small-business exemption</source>
        <translation>p. ej., exención de pequeña empresa</translation>
    </message>
    <message>
        <source>VAT ID</source>
        <translation>NIF-IVA</translation>
    </message>
    <message>
        <source>Tax number</source>
        <translation>Número fiscal</translation>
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
        <translation>opcional</translation>
    </message>
    <message>
        <source>Account holder</source>
        <translation>Titular de la cuenta</translation>
    </message>
    <message>
        <source>the business name</source>
        <translation>el nombre de la empresa</translation>
    </message>
    <message>
        <source>Choose Logo…</source>
        <translation>Elegir logotipo…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove Logo</source>
        <translation>Quitar logotipo</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logotipo</translation>
    </message>
    <message>
        <source>No logo</source>
        <translation>Sin logotipo</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoiceTab</name>
    <message>
        <source>Export Invoice</source>
        <translation>Exportar factura</translation>
    </message>
    <message>
        <source>Your business name is empty.</source>
        <translation>El nombre de tu empresa está vacío.</translation>
    </message>
    <message>
        <source>The invoice would come from “Your Business Name”, without your email or address. Add them in the Business tab first?</source>
        <translation>La factura vendría de «Your Business Name», sin tu correo ni tu dirección. ¿Añadirlos antes en la pestaña Empresa?</translation>
    </message>
    <message>
        <source>Open Business Tab</source>
        <translation>Abrir la pestaña Empresa</translation>
    </message>
    <message>
        <source>Export Anyway</source>
        <translation>Exportar de todos modos</translation>
    </message>
    <message>
        <source>Invoice Details</source>
        <translation>Datos de la factura</translation>
    </message>
    <message>
        <source>Pick client</source>
        <translation>Elegir cliente</translation>
    </message>
    <message>
        <source>Select All Uninvoiced</source>
        <translation>Seleccionar todo lo pendiente</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Client Name</source>
        <translation>Nombre del cliente</translation>
    </message>
    <message>
        <source>Client name</source>
        <translation>Nombre del cliente</translation>
    </message>
    <message>
        <source>Client Email (optional)</source>
        <translation>Correo del cliente (opcional)</translation>
    </message>
    <message>
        <source>Client email</source>
        <translation>Correo del cliente</translation>
    </message>
    <message>
        <source>Client Address (optional)</source>
        <translation>Dirección del cliente (opcional)</translation>
    </message>
    <message>
        <source>Client address</source>
        <translation>Dirección del cliente</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Correo</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Invoice #</source>
        <translation>N.º de factura</translation>
    </message>
    <message>
        <source>Invoice number</source>
        <translation>Número de factura</translation>
    </message>
    <message>
        <source>Issue YYYY-MM-DD</source>
        <translation>Emisión AAAA-MM-DD</translation>
    </message>
    <message>
        <source>Issue date, YYYY-MM-DD</source>
        <translation>Fecha de emisión, AAAA-MM-DD</translation>
    </message>
    <message>
        <source>Due YYYY-MM-DD</source>
        <translation>Vence AAAA-MM-DD</translation>
    </message>
    <message>
        <source>Due date, YYYY-MM-DD</source>
        <translation>Fecha de vencimiento, AAAA-MM-DD</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Vence</translation>
    </message>
    <message>
        <source>Issued</source>
        <translation>Emitida</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Tax %</source>
        <translation>Impuesto %</translation>
    </message>
    <message>
        <source>Tax percent</source>
        <translation>Porcentaje de impuesto</translation>
    </message>
    <message>
        <source>Mark entries invoiced</source>
        <translation>Marcar entradas como facturadas</translation>
    </message>
    <message>
        <source>Payment notes / terms</source>
        <translation>Notas / condiciones de pago</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>No entries for this client yet. Add time or import a Harvest CSV first.</source>
        <translation>Aún no hay entradas para este cliente. Añade tiempo o importa antes un CSV de Harvest.</translation>
    </message>
    <message>
        <source>Recent Exported Invoices</source>
        <translation>Facturas exportadas recientes</translation>
    </message>
    <message>
        <source>Export E-Invoice XML…</source>
        <translation>Exportar factura electrónica XML…</translation>
    </message>
    <message>
        <source>XRechnung for public-sector clients, with their Leitweg-ID</source>
        <translation>XRechnung para clientes del sector público alemán, con su Leitweg-ID</translation>
    </message>
    <message>
        <source>Export PDF Invoice…</source>
        <translation>Exportar factura en PDF…</translation>
    </message>
    <message>
        <source>Select client…</source>
        <translation>Elegir cliente…</translation>
    </message>
    <message>
        <source>Line Items (%1 selected)</source>
        <translation>Conceptos (%1 seleccionados)</translation>
    </message>
    <message>
        <source>The logo will be left out of this invoice: %1. Choose it again in the Business tab.</source>
        <translation>El logotipo no aparecerá en esta factura: %1. Vuelve a elegirlo en la pestaña Empresa.</translation>
    </message>
</context>
<context>
    <name>tallyloom::InvoicesTab</name>
    <message>
        <source>Invoices</source>
        <translation>Facturas</translation>
    </message>
    <message>
        <source>Press Return to open the invoice&apos;s PDF, or the menu key for its actions</source>
        <translation>Pulsa Intro para abrir el PDF de la factura o la tecla de menú para sus acciones</translation>
    </message>
    <message>
        <source>No invoices yet. Invoices you export from the Invoice tab appear here.</source>
        <translation>Aún no hay facturas. Las facturas que exportes desde la pestaña Factura aparecen aquí.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Pendientes</translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Vencida</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Pagada</translation>
    </message>
    <message>
        <source>Mark as Paid…</source>
        <translation>Marcar como pagada…</translation>
    </message>
    <message>
        <source>Records the day the chosen invoice was paid</source>
        <translation>Registra el día en que se pagó la factura elegida</translation>
    </message>
    <message>
        <source>Mark as Unpaid</source>
        <translation>Marcar como no pagada</translation>
    </message>
    <message>
        <source>Counts the chosen invoice as outstanding again</source>
        <translation>Vuelve a contar la factura elegida como pendiente</translation>
    </message>
    <message>
        <source>Void…</source>
        <translation>Anular…</translation>
    </message>
    <message>
        <source>Cancels the chosen invoice and opens its entries again</source>
        <translation>Anula la factura elegida y vuelve a dejar pendientes sus entradas</translation>
    </message>
    <message>
        <source>Open PDF</source>
        <translation>Abrir PDF</translation>
    </message>
    <message>
        <source>Opens the archived copy of the chosen invoice</source>
        <translation>Abre la copia archivada de la factura elegida</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Mostrar en la carpeta</translation>
    </message>
    <message>
        <source>Shows the archived copy in the file manager</source>
        <translation>Muestra la copia archivada en el gestor de archivos</translation>
    </message>
    <message>
        <source>Duplicate as New Draft</source>
        <translation>Duplicar como nuevo borrador</translation>
    </message>
    <message>
        <source>Starts a new invoice for the same client in the Invoice tab</source>
        <translation>Empieza una factura nueva para el mismo cliente en la pestaña Factura</translation>
    </message>
    <message>
        <source>All Clients</source>
        <translation>Todos los clientes</translation>
    </message>
    <message>
        <source>Void Invoice</source>
        <translation>Anular factura</translation>
    </message>
    <message>
        <source>Void invoice %1?</source>
        <translation>¿Anular la factura %1?</translation>
    </message>
    <message>
        <source>It stays in the list, marked void.</source>
        <translation>Se queda en la lista, marcada como anulada.</translation>
    </message>
    <message>
        <source>It stays in the list, marked void, and its time entry goes back to open so it can be invoiced again.</source>
        <translation>Se queda en la lista, marcada como anulada, y su entrada de tiempo vuelve a quedar pendiente para poder facturarse de nuevo.</translation>
    </message>
    <message>
        <source>It stays in the list, marked void, and its %1 time entries go back to open so they can be invoiced again.</source>
        <translation>Se queda en la lista, marcada como anulada, y sus %1 entradas de tiempo vuelven a quedar pendientes para poder facturarse de nuevo.</translation>
    </message>
    <message>
        <source>Its number is not given out again. You can undo this.</source>
        <translation>Su número no se vuelve a asignar. Podrás deshacerlo.</translation>
    </message>
    <message>
        <source>Invoice Copy Missing</source>
        <translation>Falta la copia de la factura</translation>
    </message>
    <message>
        <source>The archived copy of %1 is missing.</source>
        <translation>Falta la copia archivada de %1.</translation>
    </message>
    <message>
        <source>Regenerate it from the time entries that carry its number and the details kept with the invoice? The new copy is marked as regenerated in its document properties.</source>
        <translation>¿Regenerarla a partir de las entradas de tiempo que llevan su número y los datos guardados con la factura? La copia nueva se marca como regenerada en las propiedades del documento.</translation>
    </message>
    <message>
        <source>Regenerate</source>
        <translation>Regenerar</translation>
    </message>
</context>
<context>
    <name>tallyloom::MarkPaidDialog</name>
    <message>
        <source>Mark as Paid</source>
        <translation>Marcar como pagada</translation>
    </message>
    <message>
        <source>When was %1 paid?</source>
        <translation>¿Cuándo se pagó %1?</translation>
    </message>
    <message>
        <source>Date paid</source>
        <translation>Fecha de pago</translation>
    </message>
    <message>
        <source>The day the payment came in, as YYYY-MM-DD</source>
        <translation>El día en que llegó el pago, como AAAA-MM-DD</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>tallyloom::MenuBarPopoverView</name>
    <message>
        <source>Open Workspace &amp; Invoices</source>
        <translation>Abrir espacio de trabajo y facturas</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Tiempo transcurrido</translation>
    </message>
    <message>
        <source>Correct the start, or stop at another time</source>
        <translation>Corregir el inicio o detener a otra hora</translation>
    </message>
    <message>
        <source>Timer discarded.</source>
        <translation>Temporizador descartado.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Brings the discarded timer back</source>
        <translation>Recupera el temporizador descartado</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Proyecto</translation>
    </message>
    <message>
        <source>Task (optional)</source>
        <translation>Tarea (opcional)</translation>
    </message>
    <message>
        <source>Rate/hr</source>
        <translation>Tarifa/h</translation>
    </message>
    <message>
        <source>Notes (what are you working on?)</source>
        <translation>Notas (¿en qué estás trabajando?)</translation>
    </message>
    <message>
        <source>Start Timer</source>
        <translation>Iniciar temporizador</translation>
    </message>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Detener y guardar</translation>
    </message>
    <message>
        <source>Discard running timer</source>
        <translation>Descartar el temporizador en curso</translation>
    </message>
    <message>
        <source>Stops the timer without saving its time</source>
        <translation>Detiene el temporizador sin guardar su tiempo</translation>
    </message>
    <message>
        <source>Today (%1 hrs)</source>
        <translation>Hoy (%1 h)</translation>
    </message>
    <message>
        <source>Loading your time log…</source>
        <translation>Cargando tu registro de tiempo…</translation>
    </message>
</context>
<context>
    <name>tallyloom::QtPlatform</name>
    <message>
        <source>plain text</source>
        <translation>texto sin formato</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source> or </source>
        <translation> o </translation>
    </message>
    <message>
        <source>%1 files (%2)</source>
        <translation>Archivos %1 (%2)</translation>
    </message>
    <message>
        <source>“%1” is a folder, not a file.</source>
        <translation>«%1» es una carpeta, no un archivo.</translation>
    </message>
    <message>
        <source>The file “%1” could not be opened: %2.</source>
        <translation>No se pudo abrir el archivo «%1»: %2.</translation>
    </message>
    <message>
        <source>The file “%1” could not be read: %2.</source>
        <translation>No se pudo leer el archivo «%1»: %2.</translation>
    </message>
    <message>
        <source>The file “%1” is not UTF-8 text.</source>
        <translation>El archivo «%1» no es texto UTF-8.</translation>
    </message>
    <message>
        <source>“%1” could not be saved: %2.</source>
        <translation>No se pudo guardar «%1»: %2.</translation>
    </message>
</context>
<context>
    <name>tallyloom::ReportChart</name>
    <message>
        <source>Hours chart</source>
        <translation>Gráfico de horas</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> h</translation>
    </message>
    <message>
        <source>%1: %2 hrs, %3 billable</source>
        <translation>%1: %2 h, %3 facturables</translation>
    </message>
    <message>
        <source>No entries in this range</source>
        <translation>No hay entradas en este periodo</translation>
    </message>
    <message>
        <source>Hours per day from %1 to %2: %3 hrs, %4 billable. Most: %5</source>
        <translation>Horas por día del %1 al %2: %3 h, %4 facturables. Máximo: %5</translation>
    </message>
    <message>
        <source>Hours per week from %1 to %2: %3 hrs, %4 billable. Most: %5</source>
        <translation>Horas por semana del %1 al %2: %3 h, %4 facturables. Máximo: %5</translation>
    </message>
    <message>
        <source>Hours per month from %1 to %2: %3 hrs, %4 billable. Most: %5</source>
        <translation>Horas por mes del %1 al %2: %3 h, %4 facturables. Máximo: %5</translation>
    </message>
    <message>
        <source>Choose another range or client, or add time in the Time Log.</source>
        <translation>Elige otro periodo u otro cliente, o añade tiempo en el registro de tiempo.</translation>
    </message>
</context>
<context>
    <name>tallyloom::ReportTableModel</name>
    <message>
        <source>%1 — shows its entries in the Time Log</source>
        <translation>%1: muestra sus entradas en el registro de tiempo</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Horas</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Proporción</translation>
    </message>
    <message>
        <source>Billable Amount</source>
        <translation>Importe facturable</translation>
    </message>
    <message>
        <source>Open Amount</source>
        <translation>Importe pendiente</translation>
    </message>
</context>
<context>
    <name>tallyloom::ReportsTab</name>
    <message>
        <source>Breakdown</source>
        <translation>Desglose</translation>
    </message>
    <message>
        <source>Click a row or press Return to see its entries in the Time Log</source>
        <translation>Haz clic en una fila o pulsa Intro para ver sus entradas en el registro de tiempo</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Periodo</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Desde</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Hasta</translation>
    </message>
    <message>
        <source>to</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Billable only</source>
        <translation>Solo facturable</translation>
    </message>
    <message>
        <source>Total Hours</source>
        <translation>Horas totales</translation>
    </message>
    <message>
        <source>Billable Hours</source>
        <translation>Horas facturables</translation>
    </message>
    <message>
        <source>Billable Amount</source>
        <translation>Importe facturable</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Invoiced</source>
        <translation>Facturado</translation>
    </message>
    <message>
        <source>Group by</source>
        <translation>Agrupar por</translation>
    </message>
    <message>
        <source>Export Report CSV…</source>
        <translation>Exportar informe CSV…</translation>
    </message>
    <message>
        <source>Saves the breakdown table as a CSV file</source>
        <translation>Guarda la tabla de desglose como archivo CSV</translation>
    </message>
    <message>
        <source> hrs</source>
        <translation> h</translation>
    </message>
    <message>
        <source>Outstanding</source>
        <translation>Pendientes</translation>
    </message>
    <message>
        <source>Exported invoices not yet paid, as of today</source>
        <translation>Facturas exportadas aún no pagadas, a día de hoy</translation>
    </message>
</context>
<context>
    <name>tallyloom::RestoreDialog</name>
    <message>
        <source>Restore from Backup</source>
        <translation>Restaurar desde copia de seguridad</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Unreadable</source>
        <translation>Ilegible</translation>
    </message>
    <message>
        <source> cannot be read, so it cannot be restored.</source>
        <translation> no se puede leer, así que no se puede restaurar.</translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation>1 entrada</translation>
    </message>
    <message numerus="yes">
        <source>%Ln entries</source>
        <translation>
            <numerusform>%Ln entrada</numerusform>
            <numerusform>%Ln entradas</numerusform>
        </translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Diaria</translation>
    </message>
    <message>
        <source>Before import</source>
        <translation>Antes de importar</translation>
    </message>
    <message>
        <source>Before restore</source>
        <translation>Antes de restaurar</translation>
    </message>
    <message>
        <source>Previous save</source>
        <translation>Guardado anterior</translation>
    </message>
    <message>
        <source>Set aside</source>
        <translation>Apartada</translation>
    </message>
    <message>
        <source>Before sync</source>
        <translation>Antes de sincronizar</translation>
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
        <translation>Elige una copia de tus datos para recuperarla. Los datos actuales se guardan antes como copia de seguridad.</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Copias de seguridad</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>Latest Entry</source>
        <translation>Última entrada</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Restore from File…</source>
        <translation>Restaurar desde archivo…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Reading the backups…</source>
        <translation>Leyendo las copias de seguridad…</translation>
    </message>
    <message>
        <source>No backups yet. They are made as you work.</source>
        <translation>Aún no hay copias de seguridad. Se crean mientras trabajas.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>The backup of %1 can no longer be read. Choose another one.</source>
        <translation>La copia de seguridad del %1 ya no se puede leer. Elige otra.</translation>
    </message>
    <message>
        <source>“%1” could not be restored: it is not a readable Tallyloom data file.</source>
        <translation>No se pudo restaurar «%1»: no es un archivo de datos de Tallyloom legible.</translation>
    </message>
    <message>
        <source>a file, %1</source>
        <translation>archivo, %1</translation>
    </message>
    <message>
        <source>Replace the current data with the backup of %1 (%2)? You can undo this.</source>
        <translation>¿Sustituir los datos actuales por la copia de seguridad del %1 (%2)? Podrás deshacerlo.</translation>
    </message>
    <message>
        <source>1 entry on %1 stays invoiced.</source>
        <translation>1 entrada de %1 sigue facturada.</translation>
    </message>
    <message>
        <source>1 entry on %1</source>
        <translation>1 entrada de %1</translation>
    </message>
    <message>
        <source>%1 entries on %2</source>
        <translation>%1 entradas de %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>%1 stay invoiced.</source>
        <translation>%1 siguen facturadas.</translation>
    </message>
</context>
<context>
    <name>tallyloom::SingleInstance</name>
    <message>
        <source>The folder %1 could not be created: %2.</source>
        <translation>No se pudo crear la carpeta %1: %2.</translation>
    </message>
    <message>
        <source>The folder %1 is a symbolic link; it is refused, as the sockets must live in a private folder of their own.</source>
        <translation>La carpeta %1 es un enlace simbólico; se rechaza, porque los sockets deben estar en una carpeta privada propia.</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened: %2.</source>
        <translation>No se pudo abrir la carpeta %1: %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be checked: %2.</source>
        <translation>No se pudo comprobar la carpeta %1: %2.</translation>
    </message>
    <message>
        <source>The folder %1 belongs to another user.</source>
        <translation>La carpeta %1 pertenece a otro usuario.</translation>
    </message>
    <message>
        <source>The folder %1 can be entered by other users (mode %2); it must be private (0700).</source>
        <translation>Otros usuarios pueden entrar en la carpeta %1 (modo %2); debe ser privada (0700).</translation>
    </message>
    <message>
        <source>Tallyloom cannot lock its data folder %1: %2. It does not start, so that two copies never overwrite each other&apos;s saves.</source>
        <translation>Tallyloom no puede bloquear su carpeta de datos %1: %2. No se inicia, para que dos copias nunca sobrescriban lo que guarda la otra.</translation>
    </message>
    <message>
        <source>Tallyloom does not start: its data folder %1 belongs to another user.</source>
        <translation>Tallyloom no se inicia: su carpeta de datos %1 pertenece a otro usuario.</translation>
    </message>
    <message>
        <source>The data folder %1 was open to other users (mode %2); it is now private (0700).</source>
        <translation>La carpeta de datos %1 estaba abierta a otros usuarios (modo %2); ahora es privada (0700).</translation>
    </message>
    <message>
        <source>The database %1/database.json was readable by other users (mode %2); it is now private (0600).</source>
        <translation>Otros usuarios podían leer la base de datos %1/database.json (modo %2); ahora es privada (0600).</translation>
    </message>
    <message>
        <source>Tallyloom is already running for %1, but it does not answer. Quit it (or end its process) and start Tallyloom again.</source>
        <translation>Tallyloom ya se está ejecutando para %1, pero no responde. Ciérralo (o termina su proceso) y vuelve a iniciar Tallyloom.</translation>
    </message>
</context>
<context>
    <name>tallyloom::SyncSection</name>
    <message>
        <source>no changes yet</source>
        <translation>aún sin cambios</translation>
    </message>
    <message>
        <source>last change %1</source>
        <translation>último cambio %1</translation>
    </message>
    <message>
        <source>Sync Through a Folder</source>
        <translation>Sincronizar mediante una carpeta</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronización</translation>
    </message>
    <message>
        <source>Stop Syncing</source>
        <translation>Detener la sincronización</translation>
    </message>
    <message>
        <source>This computer’s name:</source>
        <translation>Nombre de este ordenador:</translation>
    </message>
    <message>
        <source>This computer’s name</source>
        <translation>Nombre de este ordenador</translation>
    </message>
    <message>
        <source>Choose a folder of its own that Syncthing, Nextcloud, Dropbox or a network share replicates between your computers; each computer writes only its own files there, so nothing is lost when two change the time log while apart. Syncing the data folder itself is not the supported way: the app then merges what it finds, but edits made on two computers at once can be lost.</source>
        <translation>Elige una carpeta propia que Syncthing, Nextcloud, Dropbox o una carpeta de red replique entre tus ordenadores; cada ordenador solo escribe ahí sus propios archivos, así que no se pierde nada cuando dos cambian el registro de tiempo por separado. Sincronizar la propia carpeta de datos no es la forma admitida: la app fusiona entonces lo que encuentra, pero los cambios hechos en dos ordenadores a la vez pueden perderse.</translation>
    </message>
    <message>
        <source>Syncing through %1</source>
        <translation>Sincronizando mediante %1</translation>
    </message>
    <message>
        <source>This time log stays on this computer.</source>
        <translation>Este registro de tiempo se queda en este ordenador.</translation>
    </message>
    <message>
        <source>Choose Another Folder…</source>
        <translation>Elegir otra carpeta…</translation>
    </message>
    <message>
        <source>Sync this time log through a folder…</source>
        <translation>Sincronizar este registro de tiempo mediante una carpeta…</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No other computer has written to the folder yet.</source>
        <translation>Ningún otro ordenador ha escrito aún en la carpeta.</translation>
    </message>
    <message>
        <source>Not syncing now: %1</source>
        <translation>Sin sincronizar ahora: %1</translation>
    </message>
    <message>
        <source>Skipped %1</source>
        <translation>Omitido: %1</translation>
    </message>
    <message>
        <source>Could not sync: %1.</source>
        <translation>No se pudo sincronizar: %1.</translation>
    </message>
</context>
<context>
    <name>tallyloom::TallyloomApp</name>
    <message>
        <source>Quit Tallyloom?</source>
        <translation>¿Salir de Tallyloom?</translation>
    </message>
    <message>
        <source>Your latest changes could not be saved. If you quit now, they are lost.</source>
        <translation>No se pudieron guardar tus últimos cambios. Si sales ahora, se perderán.</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Salir de todos modos</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeEntryDelegate</name>
    <message>
        <source>Toggle invoiced status</source>
        <translation>Cambiar el estado de facturación</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <translation>Eliminar entrada</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeEntryListModel</name>
    <message>
        <source>Time entry</source>
        <translation>Entrada de tiempo</translation>
    </message>
    <message>
        <source>Space: %1. Delete: Delete entry.</source>
        <translation>Espacio: %1. Supr: eliminar entrada.</translation>
    </message>
    <message>
        <source>Mark as open</source>
        <translation>Marcar como pendiente</translation>
    </message>
    <message>
        <source>Mark as invoiced</source>
        <translation>Marcar como facturada</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <translation>Eliminar entrada</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Invoiced</source>
        <translation>Facturado</translation>
    </message>
    <message>
        <source>Non-bill</source>
        <translation>No fact.</translation>
    </message>
    <message>
        <source> hours</source>
        <translation> horas</translation>
    </message>
    <message>
        <source>open</source>
        <translation>pendiente</translation>
    </message>
    <message>
        <source>invoiced as </source>
        <translation>facturada como </translation>
    </message>
    <message>
        <source>invoiced</source>
        <translation>facturada</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeLogRangeFilter</name>
    <message>
        <source>Dates</source>
        <translation>Fechas</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimeLogTab</name>
    <message>
        <source>Time entries</source>
        <translation>Entradas de tiempo</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Uninvoiced only</source>
        <translation>Solo pendientes</translation>
    </message>
    <message>
        <source>Search client, project, notes…</source>
        <translation>Buscar cliente, proyecto, notas…</translation>
    </message>
    <message>
        <source>Import Harvest CSV</source>
        <translation>Importar CSV de Harvest</translation>
    </message>
    <message>
        <source>Backup CSV</source>
        <translation>Copia CSV</translation>
    </message>
    <message>
        <source>Add Entry</source>
        <translation>Añadir entrada</translation>
    </message>
    <message>
        <source>Import Harvest CSV…</source>
        <translation>Importar CSV de Harvest…</translation>
    </message>
    <message>
        <source>Stored 100% locally in %1</source>
        <translation>Guardado 100 % en local en %1</translation>
    </message>
    <message>
        <source>Create Invoice from View</source>
        <translation>Crear factura desde la vista</translation>
    </message>
    <message numerus="yes">
        <source>%n entries · %1 hrs · Billable %2</source>
        <translation>
            <numerusform>%n entrada · %1 h · Facturable %2</numerusform>
            <numerusform>%n entradas · %1 h · Facturable %2</numerusform>
        </translation>
    </message>
    <message>
        <source>No entries match your filter</source>
        <translation>Ninguna entrada coincide con el filtro</translation>
    </message>
    <message>
        <source>No time entries yet</source>
        <translation>Aún no hay entradas de tiempo</translation>
    </message>
    <message>
        <source>Try clearing the search box or unchecking Uninvoiced only.</source>
        <translation>Vacía el cuadro de búsqueda o desmarca «Solo pendientes».</translation>
    </message>
    <message>
        <source>Start the menu bar timer, add an entry, or import a Harvest Detailed Time Report CSV.</source>
        <translation>Inicia el temporizador del panel, añade una entrada o importa un CSV de Harvest «Detailed Time Report».</translation>
    </message>
    <message>
        <source>Edit Entry…</source>
        <translation>Editar entrada…</translation>
    </message>
    <message>
        <source>Duplicate Entry</source>
        <translation>Duplicar entrada</translation>
    </message>
    <message>
        <source>Mark as Open</source>
        <translation>Marcar como pendiente</translation>
    </message>
    <message>
        <source>Mark as Invoiced</source>
        <translation>Marcar como facturada</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Eliminar entrada</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimerPreferencesSection</name>
    <message>
        <source>never</source>
        <translation>nunca</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Temporizador</translation>
    </message>
    <message>
        <source>Ask about idle time after</source>
        <translation>Preguntar por la inactividad tras</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutos</translation>
    </message>
    <message>
        <source>Remind me when a timer runs longer than</source>
        <translation>Avisarme cuando un temporizador supere</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>horas</translation>
    </message>
    <message>
        <source>Sleep and a locked screen count as time away too.</source>
        <translation>La suspensión y la pantalla bloqueada también cuentan como ausencia.</translation>
    </message>
    <message>
        <source>This desktop does not report idle time; sleep is still noticed.</source>
        <translation>Este escritorio no informa de la inactividad; la suspensión sí se detecta.</translation>
    </message>
</context>
<context>
    <name>tallyloom::TimerStartEditor</name>
    <message>
        <source>Started %1</source>
        <translation>Iniciado a las %1</translation>
    </message>
    <message>
        <source>Started %1 %2</source>
        <translation>Iniciado el %1 a las %2</translation>
    </message>
    <message>
        <source>Timer Start</source>
        <translation>Inicio del temporizador</translation>
    </message>
    <message>
        <source>Start date and time</source>
        <translation>Fecha y hora de inicio</translation>
    </message>
    <message>
        <source>Stop at…</source>
        <translation>Detener a las…</translation>
    </message>
    <message>
        <source>Stops the timer at a time you choose instead of now</source>
        <translation>Detiene el temporizador a la hora que elijas en lugar de ahora</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Move Start</source>
        <translation>Mover el inicio</translation>
    </message>
    <message>
        <source>Stop Timer At</source>
        <translation>Detener temporizador a las</translation>
    </message>
    <message>
        <source>End date and time</source>
        <translation>Fecha y hora de fin</translation>
    </message>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Detener y guardar</translation>
    </message>
</context>
<context>
    <name>tallyloom::TrayItem</name>
    <message>
        <source>Stop &amp; Save</source>
        <translation>Detener y guardar</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Open Workspace &amp; Invoices</source>
        <translation>Abrir espacio de trabajo y facturas</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>tallyloom::WorkspaceView</name>
    <message>
        <source>Reports</source>
        <translation>Informes</translation>
    </message>
    <message>
        <source>Tallyloom logo</source>
        <translation>Logotipo de Tallyloom</translation>
    </message>
    <message>
        <source>Workspace tabs</source>
        <translation>Pestañas del espacio de trabajo</translation>
    </message>
    <message>
        <source>Shows the %1 tab (Ctrl+%2)</source>
        <translation>Muestra la pestaña %1 (Ctrl+%2)</translation>
    </message>
    <message>
        <source>Start Timer</source>
        <translation>Iniciar temporizador</translation>
    </message>
    <message>
        <source>Running timer</source>
        <translation>Temporizador en curso</translation>
    </message>
    <message>
        <source>Elapsed time</source>
        <translation>Tiempo transcurrido</translation>
    </message>
    <message>
        <source>Correct the start, or stop at another time</source>
        <translation>Corregir el inicio o detener a otra hora</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Stops the timer and saves the time as an entry</source>
        <translation>Detiene el temporizador y guarda el tiempo como entrada</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Reverts the change this message reports</source>
        <translation>Deshace el cambio que indica este mensaje</translation>
    </message>
    <message>
        <source>Show Warnings…</source>
        <translation>Mostrar advertencias…</translation>
    </message>
    <message>
        <source>Lists every warning of the import</source>
        <translation>Muestra todas las advertencias de la importación</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Dismiss message</source>
        <translation>Descartar el mensaje</translation>
    </message>
    <message>
        <source>Hides this message</source>
        <translation>Oculta este mensaje</translation>
    </message>
    <message>
        <source>Import Warnings</source>
        <translation>Advertencias de la importación</translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation>1 advertencia</translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <translation>
            <numerusform>%n advertencia</numerusform>
            <numerusform>%n advertencias</numerusform>
        </translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Advertencias</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Copiar todo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Overdue invoices</source>
        <translation>Facturas vencidas</translation>
    </message>
    <message>
        <source>Show Overdue</source>
        <translation>Mostrar vencidas</translation>
    </message>
    <message>
        <source>Opens the Invoices tab with the overdue invoices</source>
        <translation>Abre la pestaña Facturas con las facturas vencidas</translation>
    </message>
    <message>
        <source>Invoices</source>
        <translation>Facturas</translation>
    </message>
</context>
<context>
    <name>tallyloom::WorkspaceWindow</name>
    <message>
        <source>Menu bar</source>
        <translation>Barra de menús</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Import Harvest CSV…</source>
        <translation>Importar CSV de Harvest…</translation>
    </message>
    <message>
        <source>Export CSV Backup…</source>
        <translation>Exportar copia CSV…</translation>
    </message>
    <message>
        <source>Export E-Invoice XML…</source>
        <translation>Exportar factura electrónica XML…</translation>
    </message>
    <message>
        <source>Restore from Backup…</source>
        <translation>Restaurar desde copia de seguridad…</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Cerrar ventana</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>%1 is the name of the change, such as &quot;Delete Entry&quot;.</extracomment>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>%1 is the name of the change, such as &quot;Delete Entry&quot;.</extracomment>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Deshacer «%1»</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Rehacer «%1»</translation>
    </message>
    <message>
        <source>Add Entry…</source>
        <translation>Añadir entrada…</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Timer Panel</source>
        <translation>Panel del temporizador</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Pestaña siguiente</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Pestaña anterior</translation>
    </message>
    <message>
        <source>Shows the entries whose text contains what you type (Ctrl+F)</source>
        <translation>Muestra las entradas cuyo texto contiene lo que escribes (Ctrl+F)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Loading your time log…</source>
        <translation>Cargando tu registro de tiempo…</translation>
    </message>
</context>
</TS>
