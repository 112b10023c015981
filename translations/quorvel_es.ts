<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AllDrivesOptionWindow</name>
    <message numerus="yes">
        <source>%n stick(s) are plugged in but not mounted, so not listed. Open them in the file manager to mount them; they are then listed at once.</source>
        <translation>
            <numerusform>%n memoria está conectada pero no montada, así que no aparece en la lista. Ábrala en el gestor de archivos para montarla; entonces aparecerá enseguida.</numerusform>
            <numerusform>%n memorias están conectadas pero no montadas, así que no aparecen en la lista. Ábralas en el gestor de archivos para montarlas; entonces aparecerán enseguida.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stick(s) are mounted at a folder whose name is not valid UTF-8 (%1), so not listed: mount it at a folder with a readable name to use it.</source>
        <extracomment>%1 is the list of the folders&apos; names.</extracomment>
        <translation>
            <numerusform>%n memoria está montada en una carpeta cuyo nombre no es UTF-8 válido (%1), así que no aparece en la lista: móntela en una carpeta con un nombre legible para usarla.</numerusform>
            <numerusform>%n memorias están montadas en carpetas cuyo nombre no es UTF-8 válido (%1), así que no aparecen en la lista: móntelas en carpetas con un nombre legible para usarlas.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Enable &quot;Seeing&quot; All Drives</source>
        <translation>Activar &quot;v&amp;er&quot; todas las unidades</translation>
    </message>
    <message>
        <source>Check this checkbox if you want to show all drives mounted on this computer. WARNING: Only enable this feature if you know that your device is plugged in and not being seen. Please note that this feature will show regular hard drives that you probably don&apos;t want to copy to so you&apos;ll have to be a little more careful if you enable this feature.</source>
        <translation>Marque esta casilla si desea mostrar todas las unidades montadas en este equipo. ADVERTENCIA: active esta función solo si sabe que su dispositivo está conectado y no se ve. Tenga en cuenta que esta función mostrará los discos duros normales, en los que probablemente no quiera copiar, así que deberá tener un poco más de cuidado si la activa.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>AtOnceRun</name>
    <message>
        <source>Ready</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>No se añadió ningún archivo.</translation>
    </message>
    <message>
        <source>%1 entries would be written to the same place on each drive; the later one would replace the earlier. Copy anyway?</source>
        <translation>%1 entradas se escribirían en el mismo lugar de cada unidad; la posterior reemplazaría a la anterior. ¿Copiar de todos modos?</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>A button: copy now.</extracomment>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Skip drives that are too small</source>
        <translation>Omitir unidades demasiado pequeñas</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Status: Ready</source>
        <translation>Estado: listo</translation>
    </message>
    <message>
        <source>Status: Stopping</source>
        <translation>Estado: deteniendo</translation>
    </message>
    <message>
        <source>Status: Copying</source>
        <translation>Estado: copiando</translation>
    </message>
    <message>
        <source>Status: Copying %1 of %2 drives · %3% </source>
        <extracomment>The window&apos;s status line: %1 of the %2 drives started, %3 percent of the run done.</extracomment>
        <translation>Estado: copiando %1 de %2 unidades · %3% </translation>
    </message>
    <message numerus="yes">
        <source>%n drive(s) is/are finished and can be taken out once it is/they are ejected.</source>
        <translation>
            <numerusform>%n unidad ha terminado y puede retirarse una vez expulsada.</numerusform>
            <numerusform>%n unidades han terminado y pueden retirarse una vez expulsadas.</numerusform>
        </translation>
    </message>
    <message>
        <source>Eject Finished Drives</source>
        <translation>Expulsar unidades terminadas</translation>
    </message>
    <message>
        <source>Keep Them</source>
        <translation>Conservarlas</translation>
    </message>
    <message>
        <source>Each stick is filled with the set as soon as it is formatted.</source>
        <extracomment>After the list of sticks to format: what happens once they are formatted.</extracomment>
        <translation>Cada memoria se llena con la selección en cuanto está formateada.</translation>
    </message>
    <message>
        <source>Formatting…</source>
        <translation>Formateando…</translation>
    </message>
    <message>
        <source>Status: Formatting and copying</source>
        <translation>Estado: formateando y copiando</translation>
    </message>
</context>
<context>
    <name>CapacityResult</name>
    <message>
        <source>its files cannot be read back from the stick itself: %1</source>
        <translation>sus archivos no se pueden volver a leer desde la propia memoria: %1</translation>
    </message>
    <message>
        <source>all %1 free space reads back correctly</source>
        <translation>los %1 de espacio libre se leen correctamente</translation>
    </message>
    <message>
        <source>holds %1 of the %2 it claims</source>
        <extracomment>&quot;holds 34 MB of the 67 MB it claims&quot;: a stick that holds less than it says.</extracomment>
        <translation>guarda %1 de los %2 que declara</translation>
    </message>
    <message>
        <source>data written past that overwrites earlier data</source>
        <translation>los datos escritos más allá sobrescriben datos anteriores</translation>
    </message>
    <message>
        <source>%1 of what was written reads back wrong</source>
        <translation>%1 de lo escrito se lee mal</translation>
    </message>
    <message>
        <source>writing failed after %1: %2</source>
        <translation>la escritura falló tras %1: %2</translation>
    </message>
    <message>
        <source>not checked: %1</source>
        <translation>no comprobada: %1</translation>
    </message>
    <message>
        <source>removed during the check</source>
        <translation>retirada durante la comprobación</translation>
    </message>
    <message>
        <source>check stopped</source>
        <translation>comprobación detenida</translation>
    </message>
    <message>
        <source>the check&apos;s files could not be removed (%1): its file system may be damaged too, format it before use</source>
        <translation>no se pudieron eliminar los archivos de la comprobación (%1): su sistema de archivos también puede estar dañado; formatéela antes de usarla</translation>
    </message>
    <message>
        <source>the check&apos;s files could not be removed: %1</source>
        <translation>no se pudieron eliminar los archivos de la comprobación: %1</translation>
    </message>
    <message>
        <source>an earlier check&apos;s files could not be removed: %1</source>
        <translation>no se pudieron eliminar los archivos de una comprobación anterior: %1</translation>
    </message>
    <message>
        <source>it has no free space</source>
        <translation>no tiene espacio libre</translation>
    </message>
    <message>
        <source>their removal could not be synced: %1</source>
        <translation>no se pudo sincronizar su eliminación: %1</translation>
    </message>
</context>
<context>
    <name>CheckProgress</name>
    <message>
        <source>Waiting</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Sincronizando…</translation>
    </message>
    <message>
        <source>Removing the check&apos;s files…</source>
        <translation>Eliminando los archivos de la comprobación…</translation>
    </message>
    <message>
        <source>Writing %1%</source>
        <translation>Escribiendo %1%</translation>
    </message>
    <message>
        <source>Reading %1%</source>
        <translation>Leyendo %1%</translation>
    </message>
    <message>
        <source>%1 MB/s</source>
        <extracomment>A speed in megabytes a second, with one decimal.</extracomment>
        <translation>%1 MB/s</translation>
    </message>
    <message>
        <source>%1 left</source>
        <extracomment>The time still needed, &quot;0:31 left&quot;.</extracomment>
        <translation>quedan %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage:</source>
        <translation>Uso:</translation>
    </message>
    <message>
        <source>drives   lists the removable drives (all drives with --all): mount point, label.</source>
        <extracomment>Keep the command, the options and the line breaks (at most 80 columns a line).</extracomment>
        <translation>drives   lista unidades extraíbles (--all: todas): punto de montaje, etiqueta.</translation>
    </message>
    <message>
        <source>copy     copies the sources to every drive given by mount point or label.
         A folder named without a trailing &apos;/&apos; lands as itself, as with cp -r
         (DRIVE/FOLDER/...); with a trailing &apos;/&apos; (or ending in &apos;.&apos; or &apos;..&apos;) its
         contents are merged into each drive&apos;s root, as in the windows. A file
         lands at each drive&apos;s root. Relative sources are read from the current
         folder.
         --depth N (0 to 255) keeps the last N folders of each source; a folder
         named without &apos;/&apos; keeps at least its own name, so --depth 0 and 1 both
         give DRIVE/FOLDER/ and --depth 2 adds the folder above it.
         --to names drives by mount point or label; a label names every drive
         that carries it, and a drive named twice is written once. Every name
         after --to is a drive, up to &apos;--&apos;; after &apos;--&apos; every name is a source,
         even one starting with &apos;-&apos;, so --to comes before &apos;--&apos;.
         --at-a-time N (1 to 255) writes N drives at once (all of them when left
         out). Verify follows the windows&apos; setting.
         --only-changed leaves a file that a drive already has with the same size
         and modification time (as exact as its file system keeps times) as it is;
         --checksum compares the contents instead (and implies --only-changed).
         --mirror also removes what the folders the set writes hold beyond the
         set: with a set merged into the root, everything else on the drive.
         --report FILE writes the run report (a row per drive: label, serial,
         capacity, files written, unchanged, not copied, bytes, result, verified,
         start and end), as CSV or JSON by the name&apos;s extension (.csv, .json).</source>
        <extracomment>Keep the command, the options and the line breaks (at most 80 columns a line).</extracomment>
        <translation>copy     copia los orígenes en cada unidad dada por punto de montaje o etiqueta.
         Carpeta sin &apos;/&apos; final: va entera, como con cp -r (UNIDAD/CARPETA/...);
         con &apos;/&apos; final (o acabada en &apos;.&apos; o &apos;..&apos;), su contenido se fusiona en la
         raíz de cada unidad, como en las ventanas. Un archivo va a la raíz de
         cada unidad. Los orígenes relativos se leen desde la carpeta actual.
         --depth N (0 a 255) conserva las últimas N carpetas de cada origen; una
         carpeta sin &apos;/&apos; conserva al menos su nombre, así que --depth 0 y 1 dan
         UNIDAD/CARPETA/ y --depth 2 añade la carpeta superior.
         --to da unidades por punto de montaje o etiqueta; una etiqueta da toda
         unidad que la lleve, y una unidad dada dos veces se escribe una vez.
         Todo nombre tras --to es una unidad, hasta &apos;--&apos;; tras &apos;--&apos; todo nombre
         es un origen, aunque empiece por &apos;-&apos;, así que --to va antes de &apos;--&apos;.
         --at-a-time N (1 a 255) escribe a la vez N unidades (todas si no está).
         La verificación sigue el ajuste de las ventanas.
         --only-changed no toca un archivo que la unidad ya tiene con igual
         tamaño y fecha de modificación (tan exacta como la guarde su sistema de
         archivos); --checksum compara el contenido (e implica --only-changed).
         --mirror además borra lo que sobra en las carpetas que escribe el
         conjunto; si este se fusiona en la raíz, todo lo demás de la unidad.
         --report ARCHIVO escribe el informe (una fila por unidad: etiqueta,
         n.º de serie, capacidad, archivos escritos, sin cambios, sin copiar,
         bytes, resultado, verificada, inicio y fin), en CSV o JSON según la
         extensión del nombre (.csv, .json).</translation>
    </message>
    <message>
        <source>check    writes the free space of every drive given by mount point or label
         full and reads it back, all drives at once, to find sticks that hold
         less than they claim. Its files go at the end, and at a stop. A stick
         that holds less may lose files it already had.</source>
        <extracomment>Keep the command, the options and the line breaks (at most 80 columns a line).</extracomment>
        <translation>check    llena el espacio libre de cada unidad dada por punto de montaje o
         etiqueta y lo relee, todas a la vez, para hallar memorias que guardan
         menos de lo que dicen. Sus archivos se borran al final y al parar. Una
         memoria que guarda menos puede perder archivos que ya tenía.</translation>
    </message>
    <message>
        <source>format   erases removable sticks, given by mount point or label, and makes a
         new file system labelled NAME (&quot;&quot; for none) on each through UDisks2,
         all at once, then mounts them again: one line per stick with its new
         mount point (JSON lines with --json). --fs vfat is FAT32, --fs exfat
         exFAT; without --fs, FAT32 up to 32 GiB and exFAT above. FAT32 labels
         hold up to 11 ASCII characters, made upper case, none of * ? . , ; : / \
         | + = &lt; &gt; [ ] &quot;; exFAT labels up to 11 UTF-16 units, none of
         &quot; * / : &lt; &gt; ? \ |. It asks first on a terminal; --yes does not ask.
         Exit status: 0 every stick formatted, 1 not, 2 usage error (a label
         broken, no terminal to ask on and no --yes); Ctrl-C lets the sticks
         being formatted finish, then exits 130.</source>
        <extracomment>Keep the command, the options and the line breaks (at most 80 columns a line).</extracomment>
        <translation>format   borra memorias extraíbles, dadas por punto de montaje o etiqueta, y
         crea en cada una un sistema de archivos con etiqueta NOMBRE (&quot;&quot; = sin
         etiqueta) mediante UDisks2, todas a la vez, y las vuelve a montar: una
         línea por memoria con su nuevo punto de montaje (JSON con --json).
         --fs vfat es FAT32, --fs exfat exFAT; sin --fs, FAT32 hasta 32 GiB y
         exFAT por encima. Etiquetas FAT32: hasta 11 caracteres ASCII, en
         mayúsculas, ninguno de * ? . , ; : / \ | + = &lt; &gt; [ ] &quot;; exFAT: hasta 11
         unidades UTF-16, ninguno de &quot; * / : &lt; &gt; ? \ |. Pregunta antes en un
         terminal; --yes no pregunta. Estado de salida: 0 todas formateadas,
         1 no, 2 error de uso (etiqueta no válida, sin terminal ni --yes);
         Ctrl-C deja terminar las memorias en formateo y luego sale con 130.</translation>
    </message>
    <message>
        <source>Exit status: 0 every drive complete (check: every drive holds what it claims),
1 some drive fell short, 2 usage error,
130 interrupted: Ctrl-C, SIGTERM and SIGHUP (a closed terminal or SSH session)
stop as the Stop button does; files being written are left safe, drives synced.
</source>
        <extracomment>Keep the line breaks (at most 80 columns a line).</extracomment>
        <translation>Estado de salida: 0 toda unidad completa (check: cada una guarda lo que dice),
1 alguna unidad quedó incompleta, 2 error de uso,
130 interrumpido: Ctrl-C, SIGTERM y SIGHUP (terminal o sesión SSH cerrados)
paran como el botón Detener copia: archivos a salvo y unidades sincronizadas.
</translation>
    </message>
    <message>
        <source>unknown option for drives: %1</source>
        <translation>opción desconocida para drives: %1</translation>
    </message>
    <message>
        <source>%1 takes a whole number from %2 to 255</source>
        <translation>%1 admite un número entero de %2 a 255</translation>
    </message>
    <message>
        <source>%1 takes a whole number from %2 to 255, not &quot;%3&quot;</source>
        <translation>%1 admite un número entero de %2 a 255, no &quot;%3&quot;</translation>
    </message>
    <message>
        <source>--report takes a file name ending in .csv or .json</source>
        <translation>--report admite un nombre de archivo terminado en .csv o .json</translation>
    </message>
    <message>
        <source>unknown option for copy: %1</source>
        <translation>opción desconocida para copy: %1</translation>
    </message>
    <message>
        <source>a drive named by --to is empty</source>
        <translation>una unidad indicada con --to tiene el nombre vacío</translation>
    </message>
    <message>
        <source>a source is empty</source>
        <translation>un origen tiene el nombre vacío</translation>
    </message>
    <message>
        <source>copy needs at least one source</source>
        <translation>copy necesita al menos un origen</translation>
    </message>
    <message>
        <source>copy needs --to DRIVE... or --to-all-removable</source>
        <translation>copy necesita --to UNIDAD... o --to-all-removable</translation>
    </message>
    <message>
        <source>%1 is not a mounted drive</source>
        <translation>%1 no es una unidad montada</translation>
    </message>
    <message>
        <source>no mounted drive is labelled %1</source>
        <translation>ninguna unidad montada tiene la etiqueta %1</translation>
    </message>
    <message>
        <source>no removable drive is mounted</source>
        <translation>no hay ninguna unidad extraíble montada</translation>
    </message>
    <message>
        <source>the run report could not be written to %1: %2</source>
        <translation>no se pudo escribir el informe de la copia en %1: %2</translation>
    </message>
    <message>
        <source>unknown option for check: %1</source>
        <translation>opción desconocida para check: %1</translation>
    </message>
    <message>
        <source>a drive to check is empty</source>
        <translation>una unidad que comprobar tiene el nombre vacío</translation>
    </message>
    <message>
        <source>check needs at least one drive</source>
        <translation>check necesita al menos una unidad</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>comando desconocido &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>CopyFailure</name>
    <message>
        <source>the drive was removed</source>
        <translation>se retiró la unidad</translation>
    </message>
    <message>
        <source>no space left on the drive</source>
        <translation>no queda espacio en la unidad</translation>
    </message>
    <message>
        <source>the drive is read-only</source>
        <translation>la unidad es de solo lectura</translation>
    </message>
    <message>
        <source>name not allowed on this drive</source>
        <translation>nombre no permitido en esta unidad</translation>
    </message>
    <message>
        <source>another entry has this name on this drive (names differ only in case)</source>
        <translation>otra entrada tiene este nombre en esta unidad (los nombres solo difieren en mayúsculas y minúsculas)</translation>
    </message>
    <message>
        <source>the file is too large for the drive&apos;s file system</source>
        <translation>el archivo es demasiado grande para el sistema de archivos de la unidad</translation>
    </message>
    <message>
        <source>the source is missing</source>
        <translation>falta el origen</translation>
    </message>
    <message>
        <source>the source cannot be read</source>
        <translation>no se puede leer el origen</translation>
    </message>
    <message>
        <source>the source changed while it was copied</source>
        <translation>el origen cambió mientras se copiaba</translation>
    </message>
    <message>
        <source>the file of this name on the drive is one of the sources, and stays</source>
        <translation>el archivo con este nombre en la unidad es uno de los orígenes y se conserva</translation>
    </message>
    <message>
        <source>copying was stopped</source>
        <translation>se detuvo la copia</translation>
    </message>
    <message>
        <source>a link on the drive stands in the way (links on a drive are not followed)</source>
        <translation>un enlace en la unidad lo impide (los enlaces de una unidad no se siguen)</translation>
    </message>
    <message>
        <source>a mount on the drive leads outside it</source>
        <translation>un punto de montaje en la unidad lleva fuera de ella</translation>
    </message>
    <message>
        <source>the drive could not be written</source>
        <translation>no se pudo escribir en la unidad</translation>
    </message>
    <message>
        <source>the copy on the drive differs from the source</source>
        <translation>la copia en la unidad difiere del origen</translation>
    </message>
</context>
<context>
    <name>CopyPlan</name>
    <message>
        <source>Summary/Preview Before Copying</source>
        <translation>Resumen/vista previa antes de copiar</translation>
    </message>
    <message>
        <source>not found: nothing of this name exists, so nothing is copied</source>
        <translation>no encontrado: no existe nada con este nombre, así que no se copia nada</translation>
    </message>
    <message>
        <source>Would be written to the same place on each drive as:</source>
        <translation>Se escribiría en el mismo lugar de cada unidad que:</translation>
    </message>
    <message>
        <source>%1 (at %2)</source>
        <extracomment>An entry of the source list and where on each drive it would go.</extracomment>
        <translation>%1 (en %2)</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>y %1 más</translation>
    </message>
    <message>
        <source>The later one would replace the earlier.</source>
        <translation>La posterior reemplazaría a la anterior.</translation>
    </message>
    <message>
        <source>Ready</source>
        <extracomment>A drive&apos;s status: ticked, it will be written when copying starts.</extracomment>
        <translation>Lista</translation>
    </message>
    <message>
        <source> will be copied to </source>
        <translation> se copiará en </translation>
    </message>
</context>
<context>
    <name>DriveChecks</name>
    <message>
        <source>The drive is no longer mounted there</source>
        <translation>La unidad ya no está montada ahí</translation>
    </message>
</context>
<context>
    <name>DriveFileSystem</name>
    <message>
        <source>its file system driver (%1) does not say which device it reads</source>
        <translation>su controlador de sistema de archivos (%1) no indica qué dispositivo lee</translation>
    </message>
    <message>
        <source>its device %1 cannot be opened (%2)</source>
        <translation>no se puede abrir su dispositivo %1 (%2)</translation>
    </message>
    <message>
        <source>its device %1 could not be flushed (%2)</source>
        <translation>no se pudieron volcar los datos pendientes a su dispositivo %1 (%2)</translation>
    </message>
</context>
<context>
    <name>DriveList</name>
    <message>
        <source>%1 %2%</source>
        <extracomment>A drive&apos;s status read out with its progress bar: &quot;Syncing… 100%&quot;.</extracomment>
        <translation>%1 %2%</translation>
    </message>
    <message>
        <source>%1 free</source>
        <extracomment>The Free column: a drive&apos;s free space, &quot;3.2 GB free&quot;.</extracomment>
        <translation>%1 libres</translation>
    </message>
    <message>
        <source>%1% done</source>
        <extracomment>A drive&apos;s progress as a screen reader says it.</extracomment>
        <translation>%1% completado</translation>
    </message>
    <message>
        <source>Destination Drive</source>
        <translation>Unidad de destino</translation>
    </message>
    <message>
        <source>Drive Label</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Size</source>
        <extracomment>Column header: the size of a drive.</extracomment>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Free</source>
        <extracomment>Column header: a drive&apos;s free space.</extracomment>
        <translation>Libre</translation>
    </message>
    <message>
        <source>Not mounted</source>
        <translation>No montada</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation>%1 TB</translation>
    </message>
    <message>
        <source>%1 PB</source>
        <translation>%1 PB</translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>Stick</source>
        <extracomment>Column header: which physical stick a drive is (maker, model, serial number).</extracomment>
        <translation>Memoria</translation>
    </message>
</context>
<context>
    <name>DriveListPanel</name>
    <message>
        <source>Double-click item to remove it.</source>
        <translation>Haga doble clic en un elemento para quitarlo.</translation>
    </message>
    <message>
        <source>Destination drives</source>
        <translation>Unidades de destino</translation>
    </message>
    <message>
        <source>&amp;Refresh List</source>
        <translation>&amp;Actualizar lista</translation>
    </message>
    <message>
        <source>C&amp;lear List</source>
        <extracomment>Empties the list of drives to copy to.</extracomment>
        <translation>&amp;Vaciar lista</translation>
    </message>
    <message>
        <source>Chec&amp;k All</source>
        <translation>&amp;Marcar todas</translation>
    </message>
    <message>
        <source>&amp;Uncheck All</source>
        <translation>&amp;Desmarcar todas</translation>
    </message>
    <message>
        <source>Show Only USB &amp;Drives In List</source>
        <translation>Mostrar solo &amp;unidades USB</translation>
    </message>
    <message>
        <source>I &amp;Don&apos;t See My Drive</source>
        <translation>&amp;No veo mi unidad</translation>
    </message>
    <message>
        <source>&amp;Eject</source>
        <translation>&amp;Expulsar</translation>
    </message>
    <message>
        <source>%1 cannot be ejected while files are being copied. Wait for the copy to finish or stop it, then eject the drive.</source>
        <translation>%1 no se puede expulsar mientras se copian archivos. Espere a que termine la copia o deténgala y luego expulse la unidad.</translation>
    </message>
    <message>
        <source>Show the &amp;Stick Column</source>
        <translation>Mostrar la columna &amp;Memoria</translation>
    </message>
    <message>
        <source>&amp;Stop Checking</source>
        <translation>&amp;Detener la prueba</translation>
    </message>
    <message>
        <source>&amp;Check Drives…</source>
        <translation>&amp;Probar unidades…</translation>
    </message>
    <message>
        <source>&amp;Format…</source>
        <translation>&amp;Formatear…</translation>
    </message>
    <message>
        <source>Drives cannot be checked while files are being copied.</source>
        <translation>No se pueden probar las unidades mientras se copian archivos.</translation>
    </message>
    <message>
        <source>Tick at least one drive.</source>
        <translation>Marque al menos una unidad.</translation>
    </message>
    <message numerus="yes">
        <source>Check %n drive(s)? The free space of each is written full and read back, which takes about as long as filling it twice. Nothing on the drives changes: the check removes its own files at the end.</source>
        <translation>
            <numerusform>¿Probar %n unidad? Su espacio libre se llena y se relee, lo que tarda aproximadamente el doble de llenarlo. Nada cambia en la unidad: la prueba elimina sus propios archivos al final.</numerusform>
            <numerusform>¿Probar %n unidades? El espacio libre de cada una se llena y se relee, lo que tarda aproximadamente el doble de llenarlo. Nada cambia en las unidades: la prueba elimina sus propios archivos al final.</numerusform>
        </translation>
    </message>
    <message>
        <source>The check was stopped.</source>
        <translation>La prueba se detuvo.</translation>
    </message>
    <message>
        <source>Every drive holds what it claims.</source>
        <translation>Cada unidad tiene la capacidad que indica.</translation>
    </message>
    <message>
        <source>Some drives hold less than they claim, or could not be checked.</source>
        <translation>Algunas unidades tienen menos capacidad de la que indican, o no se pudieron probar.</translation>
    </message>
    <message>
        <source>Drives cannot be checked until the window&apos;s current task has ended.</source>
        <translation>Las unidades no se pueden probar hasta que termine la tarea actual de la ventana.</translation>
    </message>
    <message>
        <source>Drives cannot be formatted until the window&apos;s current task has ended.</source>
        <translation>Las unidades no se pueden formatear hasta que termine la tarea actual de la ventana.</translation>
    </message>
</context>
<context>
    <name>DriveTally</name>
    <message numerus="yes">
        <source>Each of the %n drive(s)</source>
        <translation>
            <numerusform>Cada una de las %n unidades</numerusform>
            <numerusform>Cada una de las %n unidades</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n drive(s) (%1)</source>
        <extracomment>%n drives, then the first few of their names.</extracomment>
        <translation>
            <numerusform>%n unidad (%1)</numerusform>
            <numerusform>%n unidades (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>Envíe por correo electrónico una captura de pantalla de este mensaje a %1</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Error de la aplicación</translation>
    </message>
</context>
<context>
    <name>FileSystemRules</name>
    <message>
        <source>this file system</source>
        <translation>este sistema de archivos</translation>
    </message>
</context>
<context>
    <name>FolderWalk</name>
    <message>
        <source>%1 unreadable</source>
        <translation>%1 con error de lectura</translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) not valid UTF-8</source>
        <translation>
            <numerusform>%n nombre no válido en UTF-8</numerusform>
            <numerusform>%n nombres no válidos en UTF-8</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n path(s) too long</source>
        <translation>
            <numerusform>%n ruta demasiado larga</numerusform>
            <numerusform>%n rutas demasiado largas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) was/were not added: %1.</source>
        <extracomment>%2 lists why: &quot;2 unreadable, 1 path too long&quot;.</extracomment>
        <translation>
            <numerusform>No se añadió %n archivo: %1.</numerusform>
            <numerusform>No se añadieron %n archivos: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) with control characters or &quot;?&quot;</source>
        <translation>
            <numerusform>%n nombre con caracteres de control o &quot;?&quot;</numerusform>
            <numerusform>%n nombres con caracteres de control o &quot;?&quot;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n link(s) to a folder outside the one added</source>
        <translation>
            <numerusform>%n enlace a una carpeta fuera de la añadida</numerusform>
            <numerusform>%n enlaces a carpetas fuera de la añadida</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 on a system file system such as /proc or /sys</source>
        <translation>%1 en un sistema de archivos del sistema como /proc o /sys</translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) was/were not walked: %1.</source>
        <translation>
            <numerusform>No se recorrió %n carpeta: %1.</numerusform>
            <numerusform>No se recorrieron %n carpetas: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>No files were added: the folder belongs to a system file system such as /proc or /sys, whose entries are not files.</source>
        <translation>No se añadió ningún archivo: la carpeta pertenece a un sistema de archivos del sistema como /proc o /sys, cuyas entradas no son archivos.</translation>
    </message>
    <message>
        <source>No files were added: the folder cannot be read.</source>
        <translation>No se añadió ningún archivo: no se puede leer la carpeta.</translation>
    </message>
    <message>
        <source>No files were added.</source>
        <translation>No se añadió ningún archivo.</translation>
    </message>
    <message>
        <source>No files were added: the folder holds no files to add (names beginning with &quot;.&quot; or &quot;~&quot; are left out).</source>
        <translation>No se añadió ningún archivo: la carpeta no contiene archivos que añadir (se omiten los nombres que empiezan por &quot;.&quot; o &quot;~&quot;).</translation>
    </message>
    <message>
        <source>No files were added: no file matches &quot;%1&quot;.</source>
        <translation>No se añadió ningún archivo: ningún archivo coincide con &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>FormatCommand</name>
    <message>
        <source>--fs takes vfat or exfat</source>
        <translation>--fs admite vfat o exfat</translation>
    </message>
    <message>
        <source>--fs takes vfat or exfat, not &quot;%1&quot;</source>
        <translation>--fs admite vfat o exfat, no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--label takes the new label (&quot;&quot; for none)</source>
        <translation>--label admite la nueva etiqueta (&quot;&quot; para ninguna)</translation>
    </message>
    <message>
        <source>unknown option for format: %1</source>
        <translation>opción desconocida para format: %1</translation>
    </message>
    <message>
        <source>a drive to format is empty</source>
        <translation>una unidad que formatear tiene el nombre vacío</translation>
    </message>
    <message>
        <source>format needs --label NAME (&quot;&quot; for no label)</source>
        <translation>format necesita --label NOMBRE (&quot;&quot; para ninguna etiqueta)</translation>
    </message>
    <message>
        <source>format needs at least one drive</source>
        <translation>format necesita al menos una unidad</translation>
    </message>
    <message>
        <source>%1: %2 at %3</source>
        <extracomment>A formatted stick: where it was, its file system and label, where it is mounted now.</extracomment>
        <translation>%1: %2 en %3</translation>
    </message>
    <message>
        <source>Format? [y/N] </source>
        <extracomment>The answer that formats stays &quot;y&quot; or &quot;yes&quot; in every language.</extracomment>
        <translation>¿Formatear? [y/N] </translation>
    </message>
    <message>
        <source>format erases the sticks and asks first; with no terminal to ask on, give --yes</source>
        <translation>format borra las memorias y pregunta antes; sin terminal donde preguntar, indique --yes</translation>
    </message>
    <message>
        <source>nothing was formatted</source>
        <translation>no se formateó nada</translation>
    </message>
    <message>
        <source>formatting cannot stop halfway; the sticks being formatted are finished first</source>
        <translation>el formateo no puede detenerse a medias; primero se terminan las memorias que se están formateando</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <source>The home page %1 could not be opened.</source>
        <translation>No se pudo abrir la página de inicio %1.</translation>
    </message>
</context>
<context>
    <name>InsertFirstDriveWindow</name>
    <message>
        <source>Please insert the first drive into the slot and press &apos;Next&apos;</source>
        <translation>Inserte la primera unidad en la ranura y pulse &apos;Siguiente&apos;</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Atrás</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Siguiente &gt;</translation>
    </message>
</context>
<context>
    <name>Lane</name>
    <message>
        <source>%1 unchanged</source>
        <translation>%1 sin cambios</translation>
    </message>
    <message>
        <source>%1 copied</source>
        <translation>Se copió %1</translation>
    </message>
    <message>
        <source>%1 not copied: %2</source>
        <translation>No se copió %1: %2</translation>
    </message>
    <message>
        <source>%1 copied, except: %2</source>
        <translation>Se copió %1, excepto: %2</translation>
    </message>
    <message>
        <source>%1: %2 of %3 copied; %4 not copied: %5</source>
        <extracomment>%1 is a folder; %2 of its %3 files were copied, %4 were not because of %5.</extracomment>
        <translation>%1: se copiaron %2 de %3; no se copiaron %4: %5</translation>
    </message>
    <message>
        <source>%1 not copied</source>
        <extracomment>Of a drive: files that could not be copied.</extracomment>
        <translation>%1 sin copiar</translation>
    </message>
    <message numerus="yes">
        <source>%n differ(s) from the source</source>
        <extracomment>Of a drive: files whose copy differs from the source when read back.</extracomment>
        <translation>
            <numerusform>%n difiere del origen</numerusform>
            <numerusform>%n difieren del origen</numerusform>
        </translation>
    </message>
    <message>
        <source>not synced</source>
        <extracomment>Of a drive: what was written may not all have reached it.</extracomment>
        <translation>sin sincronizar</translation>
    </message>
    <message>
        <source>not synced: %1</source>
        <translation>sin sincronizar: %1</translation>
    </message>
    <message>
        <source>nothing was removed from a drive that holds the sources</source>
        <translation>no se eliminó nada de una unidad que contiene los orígenes</translation>
    </message>
    <message>
        <source>could not be removed: %1</source>
        <translation>no se pudo eliminar: %1</translation>
    </message>
</context>
<context>
    <name>LaneProgress</name>
    <message>
        <source>Copying %1%</source>
        <translation>Copiando %1%</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Sincronizando…</translation>
    </message>
    <message>
        <source>Verifying %1%…</source>
        <translation>Verificando %1%…</translation>
    </message>
    <message>
        <source>%1 MB/s</source>
        <extracomment>A speed in megabytes a second, with one decimal.</extracomment>
        <translation>%1 MB/s</translation>
    </message>
    <message>
        <source>%1 left</source>
        <extracomment>The time still needed, &quot;0:31 left&quot;.</extracomment>
        <translation>quedan %1</translation>
    </message>
</context>
<context>
    <name>LogTextExport</name>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <extracomment>A file dialog&apos;s filters; keep the patterns in parentheses and the &quot;;;&quot;.</extracomment>
        <translation>Archivos de texto (*.txt);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Hecho.</translation>
    </message>
</context>
<context>
    <name>LogWindow</name>
    <message>
        <source>Save Log To &amp;Text File</source>
        <translation>Guardar registro en archivo de &amp;texto</translation>
    </message>
    <message>
        <source>Save Log To &amp;Excel File</source>
        <translation>Guardar registro en archivo &amp;Excel</translation>
    </message>
    <message>
        <source>&amp;Finished</source>
        <translation>&amp;Finalizar</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Saving the log: %1 of %2 rows written.</source>
        <translation>Guardando el registro: %1 de %2 filas escritas.</translation>
    </message>
    <message>
        <source>Copying is in progress. Stop copying and close?</source>
        <translation>Hay una copia en curso. ¿Detener la copia y cerrar?</translation>
    </message>
    <message>
        <source>Save As Text File…</source>
        <translation>Guardar como archivo de texto…</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>No guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save the log?

Its rows are gone once the window closes.</source>
        <translation>¿Guardar el registro?

Sus filas se pierden al cerrar la ventana.</translation>
    </message>
    <message>
        <source>Save &amp;Run Report…</source>
        <translation>Guardar &amp;informe…</translation>
    </message>
</context>
<context>
    <name>LogWorkbookExport</name>
    <message>
        <source>The workbook could not be created.</source>
        <translation>No se pudo crear el libro de cálculo.</translation>
    </message>
    <message>
        <source>The log was saved as %1.

No spreadsheet application is set up to open .xlsx files on this computer; any program that reads them can open it.</source>
        <translation>El registro se guardó como %1.

En este equipo no hay ninguna aplicación de hojas de cálculo configurada para abrir archivos .xlsx; cualquier programa que los lea puede abrirlo.</translation>
    </message>
    <message>
        <source>The log was saved as %1.

Open it now?</source>
        <translation>El registro se guardó como %1.

¿Abrirlo ahora?</translation>
    </message>
    <message>
        <source>The spreadsheet application could not be started for %1</source>
        <translation>No se pudo iniciar la aplicación de hojas de cálculo para %1</translation>
    </message>
    <message>
        <source>Workbooks (*.xlsx);;All Files (*)</source>
        <extracomment>A file dialog&apos;s filters; keep the patterns in parentheses and the &quot;;;&quot;.</extracomment>
        <translation>Libros de cálculo (*.xlsx);;Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Atrás</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>Ho&amp;w many subfolders would you like to preserve when copying? (default = 0)</source>
        <translation>¿&amp;Cuántas subcarpetas desea conservar al copiar? (predeterminado = 0)</translation>
    </message>
    <message>
        <source>Hel&amp;p</source>
        <extracomment>The help button beside the box for the subfolders to preserve.</extracomment>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Summary/Preview Before Copying</source>
        <translation>Resumen/vista previa antes de copiar</translation>
    </message>
    <message>
        <source>Copy Options</source>
        <translation>Opciones de copia</translation>
    </message>
    <message>
        <source>Copy to &amp;1 drive at a time</source>
        <translation>Copiar en &amp;1 unidad a la vez</translation>
    </message>
    <message>
        <source>Copy to &amp;3 drives at a time</source>
        <translation>Copiar en &amp;3 unidades a la vez</translation>
    </message>
    <message>
        <source>Copy to &amp;5 drives at a time</source>
        <translation>Copiar en &amp;5 unidades a la vez</translation>
    </message>
    <message>
        <source>Cop&amp;y to %1 drives at a time</source>
        <extracomment>%1 is a box where the user types the number of drives; the words before it are the caption of an option button, the words after it a text beside the box.</extracomment>
        <translation>C&amp;opiar en %1 unidades a la vez</translation>
    </message>
    <message>
        <source>?</source>
        <extracomment>A small button that explains the copy options.</extracomment>
        <translation>?</translation>
    </message>
    <message>
        <source>&amp;Verify after copying</source>
        <translation>&amp;Verificar después de copiar</translation>
    </message>
    <message>
        <source>Reads every stick back after copying and compares it with the source. This finds sticks that lose data, such as worn flash or sticks that claim more room than they have.</source>
        <translation>Tras copiar, vuelve a leer cada memoria y la compara con el origen. Así se detectan las memorias que pierden datos, como las de flash desgastada o las que declaran más capacidad de la que tienen.</translation>
    </message>
    <message>
        <source>&amp;Start Copying</source>
        <translation>&amp;Iniciar copia</translation>
    </message>
    <message>
        <source>Status: Ready</source>
        <translation>Estado: listo</translation>
    </message>
    <message>
        <source>Help on the subfolders to preserve</source>
        <translation>Ayuda sobre las subcarpetas que conservar</translation>
    </message>
    <message>
        <source>Number of drives at a time</source>
        <translation>Número de unidades a la vez</translation>
    </message>
    <message>
        <source>Help on copying to several drives at a time</source>
        <translation>Ayuda sobre copiar en varias unidades a la vez</translation>
    </message>
    <message>
        <source>Tick at least one drive.</source>
        <translation>Marque al menos una unidad.</translation>
    </message>
    <message>
        <source>Status: Copying..</source>
        <translation>Estado: copiando..</translation>
    </message>
    <message>
        <source>&amp;Stop Copying</source>
        <translation>&amp;Detener copia</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Deteniendo…</translation>
    </message>
    <message>
        <source>This is an advanced feature. You can just leave this as 0 unless you are unhappy with the copying results of this software and want more control.

Let&apos;s say, for example, there is a source file item called:
/home/anna/test/text/testing/1.txt

and there is a destination drive item called:

/media/anna/STICK/

If this text box is 0 then /media/anna/STICK/1.txt is manifested.
If this text box is 1 then /media/anna/STICK/testing/1.txt is manifested.
If this text box is 2 then /media/anna/STICK/text/testing/1.txt is manifested.
If this text box is 3 (or greater) then /media/anna/STICK/test/text/testing/1.txt is manifested.</source>
        <translation>Esta es una función avanzada. Puede dejarla en 0, a menos que no esté satisfecho con los resultados de copia de este programa y quiera más control.

Por ejemplo, supongamos que hay un elemento de archivo de origen llamado:
/home/anna/test/text/testing/1.txt

y hay un elemento de unidad de destino llamado:

/media/anna/STICK/

Si este cuadro de texto es 0, se obtiene /media/anna/STICK/1.txt.
Si este cuadro de texto es 1, se obtiene /media/anna/STICK/testing/1.txt.
Si este cuadro de texto es 2, se obtiene /media/anna/STICK/text/testing/1.txt.
Si este cuadro de texto es 3 (o más), se obtiene /media/anna/STICK/test/text/testing/1.txt.</translation>
    </message>
    <message>
        <source>Questions or suggestions? Please send them to us through our contact page: %1</source>
        <translation>¿Preguntas o sugerencias? Envíenoslas a través de nuestra página de contacto: %1</translation>
    </message>
    <message>
        <source>Quorvel copies the same files onto many USB sticks.</source>
        <translation>Quorvel copia los mismos archivos en muchas memorias USB.</translation>
    </message>
    <message>
        <source>At once (this window): add files and folders on the left, tick the sticks on the right, check the preview and press Start Copying. &quot;Copy to 1, 3 or 5 drives at a time&quot; sets how many sticks are written together: several at once finish sooner, one at a time hands out each stick finished. &quot;Verify after copying&quot; reads every file back from the stick and compares it with the source.</source>
        <translation>A la vez (esta ventana): añada archivos y carpetas a la izquierda, marque las memorias a la derecha, revise la vista previa y pulse Iniciar copia. &quot;Copiar en 1, 3 o 5 unidades a la vez&quot; establece cuántas memorias se escriben juntas: varias a la vez terminan antes; de una en una, cada memoria se entrega ya terminada. &quot;Verificar después de copiar&quot; vuelve a leer cada archivo de la memoria y lo compara con el origen.</translation>
    </message>
    <message>
        <source>One at a time (chosen in the first window): each stick put in the slot is filled as soon as it is mounted, and the log lists every file and what each stick received; take it out and put in the next.</source>
        <translation>Una a una (se elige en la primera ventana): cada memoria que se inserta en la ranura se llena en cuanto se monta, y el registro muestra cada archivo y lo que recibió cada memoria; retírela e inserte la siguiente.</translation>
    </message>
    <message>
        <source>Where things land: a file goes to the top of the stick (/home/anna/1.txt becomes /media/anna/STICK/1.txt). A folder&apos;s contents go to the top of the stick as well; with 1 in the subfolders box they land in a folder of its name (/home/anna/Photos/ becomes /media/anna/STICK/Photos/).</source>
        <translation>Dónde queda cada cosa: un archivo va a la raíz de la memoria (/home/anna/1.txt pasa a ser /media/anna/STICK/1.txt). El contenido de una carpeta también va a la raíz de la memoria; con 1 en el cuadro de subcarpetas, queda en una carpeta con su nombre (/home/anna/Photos/ pasa a ser /media/anna/STICK/Photos/).</translation>
    </message>
    <message>
        <source>This feature copies to several drives at the same time. Sticks write slowly, so several at once are done much sooner than one after another. With one at a time, each stick is finished before the next one starts, so it can be handed out while the others fill.</source>
        <translation>Esta función copia en varias unidades al mismo tiempo. Las memorias escriben despacio, así que varias a la vez terminan mucho antes que una tras otra. De una en una, cada memoria se termina antes de empezar la siguiente, así que puede entregarse mientras las demás se llenan.</translation>
    </message>
    <message>
        <source>Copying is in progress. Stop copying?</source>
        <translation>Hay una copia en curso. ¿Detener la copia?</translation>
    </message>
    <message>
        <source>Copying is in progress. Stop copying and close?</source>
        <translation>Hay una copia en curso. ¿Detener la copia y cerrar?</translation>
    </message>
    <message>
        <source>Copy only chan&amp;ged files</source>
        <translation>Solo &amp;modificados</translation>
    </message>
    <message>
        <source>A file a stick already has with the same size and time as the source&apos;s is left as it is, so filling sticks again after a small change takes seconds.</source>
        <translation>Un archivo que una memoria ya tiene con el mismo tamaño y la misma fecha que el origen se deja como está: volver a llenar las memorias tras un cambio pequeño lleva segundos.</translation>
    </message>
    <message>
        <source>More copy options</source>
        <translation>Más opciones de copia</translation>
    </message>
    <message>
        <source>Compare File &amp;Contents, Not Size And Time</source>
        <translation>Comparar el &amp;contenido, no el tamaño y la fecha</translation>
    </message>
    <message>
        <source>&amp;Remove Files That Are Not In The Set</source>
        <translation>&amp;Eliminar los archivos que no están en la selección</translation>
    </message>
    <message>
        <source>Save Ru&amp;n Report…</source>
        <translation>Guardar i&amp;nforme…</translation>
    </message>
    <message>
        <source>Comparing the set with what the ticked drives hold…</source>
        <translation>Comparando el conjunto con lo que tienen las unidades marcadas…</translation>
    </message>
    <message>
        <source>&amp;Format Before Copying</source>
        <translation>&amp;Formatear antes de copiar</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Save</source>
        <extracomment>The title of the dialog that asks where to save a file.</extracomment>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Are you sure you wish to overwrite %1 ?</source>
        <translation>¿Está seguro de que desea sobrescribir %1 ?</translation>
    </message>
</context>
<context>
    <name>ModeChooserWindow</name>
    <message>
        <source>Quorvel &amp;One At A Time (Stick By Stick)</source>
        <translation>Quorvel &amp;Una a una (memoria por memoria)</translation>
    </message>
    <message>
        <source>&lt;- ?</source>
        <extracomment>A small button that explains the mode on its left.</extracomment>
        <translation>&lt;- ?</translation>
    </message>
    <message>
        <source>Quorvel &amp;At Once (Several Sticks Together)</source>
        <translation>Quorvel &amp;A la vez (varias memorias juntas)</translation>
    </message>
    <message>
        <source>Fills one stick after another in the same slot: each is written as soon as it is put in.</source>
        <translation>Llena una memoria tras otra en la misma ranura: cada una se escribe en cuanto se inserta.</translation>
    </message>
    <message>
        <source>Writes all the ticked sticks together, several at a time.</source>
        <translation>Escribe juntas todas las memorias marcadas, varias a la vez.</translation>
    </message>
    <message>
        <source>About One At A Time</source>
        <translation>Acerca de Una a una</translation>
    </message>
    <message>
        <source>This is the new, recommended way to copy the same files to multiple external hard drives. It is more accurate in terms of copying all the files.</source>
        <translation>Esta es la forma nueva y recomendada de copiar los mismos archivos en varios discos duros externos. Es más precisa a la hora de copiar todos los archivos.</translation>
    </message>
</context>
<context>
    <name>OneAtATimeRun</name>
    <message>
        <source>Finished copying. Please insert the next drive in the same slot.</source>
        <translation>Copia terminada. Inserte la siguiente unidad en la misma ranura.</translation>
    </message>
    <message>
        <source>Please insert the next drive in the same slot or press &apos;Finished&apos; button</source>
        <translation>Inserte la siguiente unidad en la misma ranura o pulse el botón &apos;Finalizar&apos;</translation>
    </message>
    <message>
        <source>Drive removed. Please insert the next drive in the same slot.</source>
        <translation>Unidad retirada. Inserte la siguiente unidad en la misma ranura.</translation>
    </message>
    <message>
        <source>Insert a drive, or tick drives in the source window</source>
        <translation>Inserte una unidad o marque unidades en la ventana de origen</translation>
    </message>
    <message>
        <source>Copy multiple drives started with Drive #%1</source>
        <translation>Copia de varias unidades iniciada con la unidad #%1</translation>
    </message>
    <message>
        <source>Drive #%1 inserted</source>
        <translation>Unidad #%1 insertada</translation>
    </message>
    <message>
        <source>Drive #%1</source>
        <translation>Unidad #%1</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <extracomment>The window&apos;s status line; %1 says what the window waits for or does.</extracomment>
        <translation>Estado: %1</translation>
    </message>
    <message>
        <source>Status: Copying..</source>
        <translation>Estado: copiando..</translation>
    </message>
</context>
<context>
    <name>PlanPreview</name>
    <message>
        <source>Copy &amp;Whole Preview</source>
        <translation>&amp;Copiar toda la vista previa</translation>
    </message>
    <message>
        <source>&amp;Save Whole Preview...</source>
        <translation>&amp;Guardar toda la vista previa...</translation>
    </message>
    <message>
        <source>  (not found)</source>
        <translation>  (no encontrado)</translation>
    </message>
    <message numerus="yes">
        <source>... %n more row(s) (scroll down to show them; right-click to copy or save the whole preview)</source>
        <translation>
            <numerusform>... %n fila más (desplácese hacia abajo para verla; haga clic derecho para copiar o guardar toda la vista previa)</numerusform>
            <numerusform>... %n filas más (desplácese hacia abajo para verlas; haga clic derecho para copiar o guardar toda la vista previa)</numerusform>
        </translation>
    </message>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <extracomment>The file dialog&apos;s filters: keep the patterns in brackets and the &quot;;;&quot; between them.</extracomment>
        <translation>Archivos de texto (*.txt);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>The preview was not saved:

%1
%2</source>
        <extracomment>%1 is the file&apos;s name, %2 the reason.</extracomment>
        <translation>No se guardó la vista previa:

%1
%2</translation>
    </message>
</context>
<context>
    <name>Preflight</name>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>Copy %1 (%2) to %3?</source>
        <translation>¿Copiar %1 (%2) en %3?</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n archivo</numerusform>
            <numerusform>%n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 has %2 free and needs %3.</source>
        <translation>%1 tiene %2 libres y necesita %3.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) too large</source>
        <translation>
            <numerusform>%n archivo demasiado grande</numerusform>
            <numerusform>%n archivos demasiado grandes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) not allowed</source>
        <translation>
            <numerusform>%n nombre no permitido</numerusform>
            <numerusform>%n nombres no permitidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) differing only in case from other(s)</source>
        <translation>
            <numerusform>%n nombre que solo difiere de otro en mayúsculas y minúsculas</numerusform>
            <numerusform>%n nombres que solo difieren de otros en mayúsculas y minúsculas</numerusform>
        </translation>
    </message>
    <message>
        <source>On %1 (%2): %3; they will not be copied.</source>
        <extracomment>%1 is a drive, %2 its file system (&quot;FAT32&quot;), %3 the list of what it refuses.</extracomment>
        <translation>En %1 (%2): %3; no se copiarán.</translation>
    </message>
    <message numerus="yes">
        <source>On %1, %n file(s) or folder(s) will be removed as the set does not have them (%2).</source>
        <extracomment>%1 is a drive, %2 the first few of the names removed.</extracomment>
        <translation>
            <numerusform>En %1 se eliminará %n archivo o carpeta que el conjunto no tiene (%2).</numerusform>
            <numerusform>En %1 se eliminarán %n archivos o carpetas que el conjunto no tiene (%2).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) already on the drives will be replaced.</source>
        <translation>
            <numerusform>Se reemplazará %n archivo que ya está en las unidades.</numerusform>
            <numerusform>Se reemplazarán %n archivos que ya están en las unidades.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n drive(s)</source>
        <translation>
            <numerusform>%n unidad</numerusform>
            <numerusform>%n unidades</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 new</source>
        <extracomment>A count of files, as in &quot;3 new, 1 changed, 1996 unchanged&quot;.</extracomment>
        <translation>%1 nuevos</translation>
    </message>
    <message>
        <source>%1 changed</source>
        <translation>%1 cambiados</translation>
    </message>
    <message>
        <source>%1 unchanged</source>
        <translation>%1 sin cambios</translation>
    </message>
    <message>
        <source>%1 to compare by contents</source>
        <translation>%1 por comparar por contenido</translation>
    </message>
    <message>
        <source>%1 to be removed</source>
        <translation>%1 por eliminar</translation>
    </message>
    <message>
        <source>could not be looked at</source>
        <translation>no se pudo examinar</translation>
    </message>
    <message>
        <source>%1; up to %2 to write</source>
        <extracomment>%1 is the counts (&quot;3 new, 1 changed, 1996 unchanged&quot;), %2 a size.</extracomment>
        <translation>%1; hasta %2 por escribir</translation>
    </message>
    <message>
        <source>%1; %2 to write</source>
        <extracomment>%1 is the counts (&quot;3 new, 1 changed, 1996 unchanged&quot;), %2 a size.</extracomment>
        <translation>%1; %2 por escribir</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 is a drive (or drives), %2 what the run does there.</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>RunLog</name>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Action</source>
        <extracomment>The log&apos;s column of what happened.</extracomment>
        <translation>Acción</translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message>
        <source>Verified</source>
        <translation>Verificada</translation>
    </message>
    <message>
        <source>Copied, not verified: %1</source>
        <translation>Copiada, sin verificar: %1</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminada</translation>
    </message>
    <message numerus="yes">
        <source>Verify failed: %n file(s) differ(s)</source>
        <translation>
            <numerusform>Verificación fallida: %n archivo difiere</numerusform>
            <numerusform>Verificación fallida: %n archivos difieren</numerusform>
        </translation>
    </message>
    <message>
        <source>Done, %1</source>
        <translation>Terminada, %1</translation>
    </message>
    <message>
        <source>Done, with problems</source>
        <translation>Terminada, con problemas</translation>
    </message>
    <message>
        <source>Removed</source>
        <translation>Retirada</translation>
    </message>
    <message>
        <source>Cannot be written: %1</source>
        <translation>No se puede escribir: %1</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Detenida</translation>
    </message>
    <message>
        <source>Not written: %1</source>
        <translation>No escrita: %1</translation>
    </message>
    <message>
        <source>Not written</source>
        <translation>No escrita</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Hecho.</translation>
    </message>
    <message>
        <source>Copying was stopped.</source>
        <translation>Se detuvo la copia.</translation>
    </message>
    <message>
        <source>Copying finished with problems.</source>
        <translation>La copia terminó con problemas.</translation>
    </message>
    <message>
        <source>%1: copied, not verified: %2</source>
        <translation>%1: copiada, sin verificar: %2</translation>
    </message>
    <message>
        <source>%1: cannot be written: %2</source>
        <translation>%1: no se puede escribir: %2</translation>
    </message>
    <message>
        <source>%1: not written (%2)</source>
        <translation>%1: no escrita (%2)</translation>
    </message>
    <message>
        <source>copying was stopped</source>
        <translation>se detuvo la copia</translation>
    </message>
    <message numerus="yes">
        <source>%1: verify failed: %n file(s) differ(s) from the source</source>
        <translation>
            <numerusform>%1: verificación fallida: %n archivo difiere del origen</numerusform>
            <numerusform>%1: verificación fallida: %n archivos difieren del origen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 of %3 files not copied (%4)</source>
        <extracomment>%1 is a drive; %2 of its %3 files were not copied because of %4.</extracomment>
        <translation>%1: %2 de %3 archivos sin copiar (%4)</translation>
    </message>
    <message>
        <source>%1: not synced: what was written may not all be on the drive</source>
        <translation>%1: sin sincronizar: puede que no todo lo escrito esté en la unidad</translation>
    </message>
    <message>
        <source>all copied and verified</source>
        <translation>todo copiado y verificado</translation>
    </message>
    <message>
        <source>all copied, not verified</source>
        <translation>todo copiado, sin verificar</translation>
    </message>
    <message>
        <source>all copied</source>
        <translation>todo copiado</translation>
    </message>
    <message>
        <source>copied with problems</source>
        <translation>copiado con problemas</translation>
    </message>
    <message>
        <source>removed, %1 not copied</source>
        <translation>retirada, %1 sin copiar</translation>
    </message>
    <message>
        <source>stopped, %1 not copied</source>
        <translation>detenida, %1 sin copiar</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n archivo</numerusform>
            <numerusform>%n archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s)</source>
        <extracomment>&quot;307 of 309 files&quot;: the drive has 307 of the set&apos;s 309.</extracomment>
        <translation>
            <numerusform>%1 de %n archivo</numerusform>
            <numerusform>%1 de %n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (%2 unchanged)</source>
        <translation>%1 (%2 sin cambios)</translation>
    </message>
    <message>
        <source>%1, %2 removed</source>
        <extracomment>What the drive received, then how many files or folders the run removed.</extracomment>
        <translation>%1, %2 eliminado(s)</translation>
    </message>
    <message>
        <source>%1: %2, %3 in %4, %5</source>
        <extracomment>&quot;STICK2: 309 files, 204 MB in 0:42, all copied&quot;: drive, files, size, time, end.</extracomment>
        <translation>%1: %2, %3 en %4, %5</translation>
    </message>
    <message>
        <source>too small for the selection</source>
        <translation>demasiado pequeña para la selección</translation>
    </message>
    <message>
        <source>Verified: every file read back and found equal to the source</source>
        <translation>Verificado: cada archivo releído e igual al origen</translation>
    </message>
    <message>
        <source>Verified: no, the drives could not be read back past their cache (%1)</source>
        <translation>Verificado: no, las unidades no se pudieron releer sin su caché (%1)</translation>
    </message>
    <message>
        <source>Verified: no (&quot;Verify after copying&quot; is off)</source>
        <translation>Verificado: no (&quot;Verificar después de copiar&quot; está desactivado)</translation>
    </message>
    <message>
        <source>Drives: %1</source>
        <extracomment>Label and value lines of the report after a run; %1 is a number.</extracomment>
        <translation>Unidades: %1</translation>
    </message>
    <message>
        <source>Files on each drive: %1</source>
        <translation>Archivos en cada unidad: %1</translation>
    </message>
    <message>
        <source>Written: %1 in all</source>
        <translation>Escrito: %1 en total</translation>
    </message>
    <message>
        <source>Time taken: %1</source>
        <translation>Tiempo empleado: %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>RunReportFile</name>
    <message>
        <source>a run report is a .csv or a .json file</source>
        <translation>un informe de copia es un archivo .csv o .json</translation>
    </message>
    <message>
        <source>Run Reports (*.csv *.json);;CSV (*.csv);;JSON (*.json)</source>
        <extracomment>A file dialog&apos;s filters; keep the patterns in parentheses and the &quot;;;&quot;.</extracomment>
        <translation>Informes de copia (*.csv *.json);;CSV (*.csv);;JSON (*.json)</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Hecho.</translation>
    </message>
</context>
<context>
    <name>RunSession</name>
    <message>
        <source>%1 received everything.</source>
        <translation>%1 lo recibió todo.</translation>
    </message>
    <message>
        <source>All %1 drives received everything.</source>
        <translation>Las %1 unidades lo recibieron todo.</translation>
    </message>
    <message>
        <source>and %1 more drives</source>
        <extracomment>The last line of a notification that lists only the first few drives.</extracomment>
        <translation>y %1 unidades más</translation>
    </message>
</context>
<context>
    <name>SampleFiles</name>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>¿Desea que este programa abra la carpeta donde se guardan estos archivos de ejemplo (para que pueda verlos antes de trabajar con ellos)?</translation>
    </message>
</context>
<context>
    <name>SelectionTally</name>
    <message numerus="yes">
        <source>%n file(s), %1</source>
        <extracomment>The selection&apos;s count and size: &quot;309 files, 204 MB&quot;.</extracomment>
        <translation>
            <numerusform>%n archivo, %1</numerusform>
            <numerusform>%n archivos, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (counting…)</source>
        <extracomment>Added to the count while folders are still being counted.</extracomment>
        <translation>%1 (contando…)</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>a folder stands in its place</source>
        <extracomment>Why the settings file cannot be written.</extracomment>
        <translation>hay una carpeta en su lugar</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read.</source>
        <translation>No se puede leer el archivo de configuración %1.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a file.</source>
        <translation>El archivo de configuración %1 no es un archivo.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be written.</source>
        <translation>No se puede escribir el archivo de configuración %1.</translation>
    </message>
    <message>
        <source>The settings file could not be read, so Quorvel starts with its default settings and saves them in a new file.

The damaged file was kept as %1.</source>
        <translation>No se pudo leer el archivo de configuración, así que Quorvel se inicia con la configuración predeterminada y la guarda en un archivo nuevo.

El archivo dañado se conservó como %1.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read, nor moved aside (%2). Quorvel starts with its default settings and keeps changes only until it is closed.</source>
        <translation>No se pudo leer el archivo de configuración %1 ni apartarlo (%2). Quorvel se inicia con la configuración predeterminada y conserva los cambios solo hasta que se cierre.</translation>
    </message>
    <message>
        <source>Quorvel cannot save its settings in %1 (%2). It goes on with the settings it has and keeps changes only until it is closed.</source>
        <translation>Quorvel no puede guardar su configuración en %1 (%2). Continúa con la configuración actual y conserva los cambios solo hasta que se cierre.</translation>
    </message>
</context>
<context>
    <name>SleepInhibitor</name>
    <message>
        <source>Copying to USB drives</source>
        <extracomment>Why the computer does not go to sleep, as the desktop lists it.</extracomment>
        <translation>Copiando en unidades USB</translation>
    </message>
</context>
<context>
    <name>SourceList</name>
    <message>
        <source>Source File(s)</source>
        <translation>Archivo(s) de origen</translation>
    </message>
</context>
<context>
    <name>SourceListCommands</name>
    <message>
        <source>Please select folder:</source>
        <translation>Seleccione una carpeta:</translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Añadir archivo(s) - Mantenga pulsada Ctrl para seleccionar varios archivos</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <extracomment>A file dialog&apos;s filter; keep &quot;(*)&quot;.</extracomment>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>%1

was not added because it was not found.</source>
        <translation>%1

no se añadió porque no se encontró.</translation>
    </message>
    <message>
        <source>%1

was not added because it has bad characters in the filename.</source>
        <translation>%1

no se añadió porque el nombre del archivo contiene caracteres no válidos.</translation>
    </message>
    <message>
        <source>%1

was not added because its path holds &quot;%2&quot;.</source>
        <translation>%1

no se añadió porque su ruta contiene &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1 more entries of the list were not added for the same reason.</source>
        <translation>Otras %1 entradas de la lista no se añadieron por el mismo motivo.</translation>
    </message>
    <message>
        <source>%1

was not loaded because it could not be read (%2).</source>
        <translation>%1

no se cargó porque no se pudo leer (%2).</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>y %1 más</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) name(s) files that do not exist:</source>
        <translation>
            <numerusform>%n línea nombra archivos que no existen:</numerusform>
            <numerusform>%n líneas nombran archivos que no existen:</numerusform>
        </translation>
    </message>
    <message>
        <source>They stay in the list, marked &quot;not found&quot; in the preview, and are copied only if they exist when copying starts.</source>
        <translation>Permanecen en la lista, marcados como &quot;no encontrado&quot; en la vista previa, y solo se copian si existen cuando empieza la copia.</translation>
    </message>
    <message>
        <source>Enter file extension to load:

(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>Introduzca la extensión de los archivos que cargar:

(* para todos los archivos, txt para todos los archivos txt, doc para todos los archivos doc, etc.)</translation>
    </message>
    <message>
        <source>Remove entries containing: </source>
        <translation>Quitar las entradas que contengan: </translation>
    </message>
    <message>
        <source>Remove entries not containing: </source>
        <translation>Quitar las entradas que no contengan: </translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Archivo no encontrado</translation>
    </message>
</context>
<context>
    <name>SourceListPanel</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Arrastre y suelte archivos aquí. Haga doble clic en un elemento para quitarlo. Mueva la línea | a la derecha y fuera de la ventana para ver los nombres completos.</translation>
    </message>
    <message>
        <source>&amp;Add Files</source>
        <translation>&amp;Añadir archivos</translation>
    </message>
    <message>
        <source>Add All Files &amp;In Folder</source>
        <translation>Añadir arch&amp;ivos de una carpeta</translation>
    </message>
    <message>
        <source>Add &amp;Folder</source>
        <translation>Añadir &amp;carpeta</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <extracomment>Empties the list of files to copy.</extracomment>
        <translation>&amp;Vaciar lista</translation>
    </message>
    <message>
        <source>Load List Of Files From &amp;Text File</source>
        <translation>Cargar lista desde archivo de &amp;texto</translation>
    </message>
    <message>
        <source>Load Sample/&amp;Example Files</source>
        <translation>Cargar archivos de muestra/&amp;ejemplo</translation>
    </message>
    <message>
        <source>Re&amp;move Filenames Containing X</source>
        <extracomment>X stands for the text the user is asked for next.</extracomment>
        <translation>Quitar no&amp;mbres que contengan X</translation>
    </message>
    <message>
        <source>Remove Filenames N&amp;ot Containing X</source>
        <extracomment>X stands for the text the user is asked for next.</extracomment>
        <translation>Quitar nombres que n&amp;o contengan X</translation>
    </message>
    <message>
        <source>Source files</source>
        <translation>Archivos de origen</translation>
    </message>
    <message>
        <source>Adding files: %1 found so far.</source>
        <translation>Añadiendo archivos: %1 encontrado(s) hasta ahora.</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>Open Containing &amp;Folder</source>
        <translation>A&amp;brir carpeta contenedora</translation>
    </message>
</context>
<context>
    <name>SourceWindow</name>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Atrás</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Siguiente &gt;</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>No se añadió ningún archivo.</translation>
    </message>
    <message>
        <source>Replace Them</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Skip Those</source>
        <translation>Omitirlos</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>A stick may already hold files of the same names as those to copy.

Replace them with these files, or skip those files and keep what the stick holds?</source>
        <translation>Una memoria puede contener ya archivos con los mismos nombres que los que se van a copiar.

¿Reemplazarlos por estos archivos, u omitir esos archivos y conservar lo que tiene la memoria?</translation>
    </message>
</context>
<context>
    <name>StickFormatter</name>
    <message>
        <source>Sticks cannot be formatted while a copy run is writing. Wait for the run to end, or stop it, then format.</source>
        <translation>No se pueden formatear memorias mientras una copia está escribiendo. Espere a que termine la copia o deténgala y luego formatee.</translation>
    </message>
    <message>
        <source>Sticks are formatted as vfat (FAT32) or exfat (exFAT), not as &quot;%1&quot;.</source>
        <translation>Las memorias se formatean como vfat (FAT32) o exfat (exFAT), no como &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No stick was chosen to format.</source>
        <translation>No se eligió ninguna memoria para formatear.</translation>
    </message>
    <message>
        <source>%1 is not a drive of the list, so it is not formatted.</source>
        <translation>%1 no es una unidad de la lista, así que no se formatea.</translation>
    </message>
    <message>
        <source>%1 is not a removable stick, so it is not formatted: only the sticks of the drive list are.</source>
        <translation>%1 no es una memoria extraíble, así que no se formatea: solo se formatean las memorias de la lista de unidades.</translation>
    </message>
    <message>
        <source>%1 %2 gets %3 by its size.</source>
        <extracomment>After why a label does not fit: &quot;STICK gets FAT32 by its size.&quot;</extracomment>
        <translation>%1 %2 recibe %3 por su tamaño.</translation>
    </message>
    <message>
        <source>%1 is not known to the UDisks2 service, so it cannot be formatted.</source>
        <translation>El servicio UDisks2 no conoce %1, así que no se puede formatear.</translation>
    </message>
    <message>
        <source>%1 is not on a removable drive as the UDisks2 service sees it, so it is not formatted.</source>
        <translation>%1 no está en una unidad extraíble según el servicio UDisks2, así que no se formatea.</translation>
    </message>
    <message>
        <source>Formatted, but not mounted again: %1</source>
        <translation>Formateada, pero no se volvió a montar: %1</translation>
    </message>
    <message>
        <source>Format this stick? Everything on it will be erased.</source>
        <translation>¿Formatear esta memoria? Se borrará todo su contenido.</translation>
    </message>
    <message>
        <source>Format these %1 sticks? Everything on them will be erased.</source>
        <translation>¿Formatear estas %1 memorias? Se borrará todo su contenido.</translation>
    </message>
    <message>
        <source>The stick at %1</source>
        <translation>La memoria en %1</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <extracomment>A stick&apos;s label and where it is mounted: &quot;KURS at /media/anna/KURS/&quot;.</extracomment>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>%1: %2, without a label</source>
        <extracomment>%1 is a stick, %2 the file system it is given (&quot;FAT32&quot;).</extracomment>
        <translation>%1: %2, sin etiqueta</translation>
    </message>
    <message>
        <source>%1: %2, labelled %3</source>
        <extracomment>%1 is a stick, %2 the file system it is given (&quot;FAT32&quot;), %3 its new label.</extracomment>
        <translation>%1: %2, con la etiqueta %3</translation>
    </message>
    <message>
        <source>%1: formatted as %2, mounted at %3</source>
        <translation>%1: formateada como %2, montada en %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 is a stick, %2 why it was not formatted.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>not formatted: %1</source>
        <translation>sin formatear: %1</translation>
    </message>
    <message>
        <source>The new label of the ticked sticks (up to 11 characters on FAT32):</source>
        <translation>La nueva etiqueta de las memorias marcadas (hasta 11 caracteres en FAT32):</translation>
    </message>
</context>
<context>
    <name>UDisks2</name>
    <message>
        <source>%1 is in use: a file on it is still open. Close the programs and windows that use it, then eject it again.</source>
        <extracomment>%1 is &quot;The drive at /media/anna/KURS&quot; or &quot;The drive&quot;.</extracomment>
        <translation>%1 está en uso: todavía hay un archivo abierto en ella. Cierre los programas y ventanas que la usan y vuelva a expulsarla.</translation>
    </message>
    <message>
        <source>Mounting and ejecting drives needs the UDisks2 service, which is not available on this computer.</source>
        <translation>Para montar y expulsar unidades se necesita el servicio UDisks2, que no está disponible en este equipo.</translation>
    </message>
    <message>
        <source>The drive at %1</source>
        <translation>La unidad en %1</translation>
    </message>
    <message>
        <source>%1 is not known to the UDisks2 service, so it cannot be ejected here.</source>
        <translation>El servicio UDisks2 no conoce %1, así que no se puede expulsar aquí.</translation>
    </message>
    <message>
        <source>Formatting needs the UDisks2 service, which is not running on this computer.</source>
        <translation>Para formatear se necesita el servicio UDisks2, que no se está ejecutando en este equipo.</translation>
    </message>
    <message>
        <source>The stick is in use: a file on it is still open. Close the programs and windows that use it, then format it again.</source>
        <translation>La memoria está en uso: todavía hay un archivo abierto en ella. Cierre los programas y ventanas que la usan y vuelva a formatearla.</translation>
    </message>
    <message>
        <source>Formatting</source>
        <extracomment>What failed, before UDisks2&apos;s own words.</extracomment>
        <translation>Formateo</translation>
    </message>
    <message>
        <source>The drive</source>
        <translation>La unidad</translation>
    </message>
</context>
<context>
    <name>VolumeLabelRules</name>
    <message>
        <source>%1 labels cannot hold control characters such as a tab or a line break.</source>
        <extracomment>%1 is a file system, &quot;FAT32&quot;.</extracomment>
        <translation>Las etiquetas %1 no pueden contener caracteres de control como un tabulador o un salto de línea.</translation>
    </message>
    <message>
        <source>%1 labels cannot hold &quot;%2&quot; (none of %3).</source>
        <translation>Las etiquetas %1 no pueden contener &quot;%2&quot; (ninguno de %3).</translation>
    </message>
    <message>
        <source>%1 labels take only the letters A to Z, digits, spaces and ASCII punctuation, not &quot;%2&quot;; exFAT labels can hold it.</source>
        <translation>Las etiquetas %1 solo admiten las letras de la A a la Z, dígitos, espacios y signos de puntuación ASCII, no &quot;%2&quot;; las etiquetas exFAT sí pueden contenerlo.</translation>
    </message>
    <message>
        <source>%1 labels hold at most %2 UTF-16 units (an emoji takes two): &quot;%3&quot; needs %4.</source>
        <translation>Las etiquetas %1 admiten como máximo %2 unidades UTF-16 (un emoji ocupa dos): &quot;%3&quot; necesita %4.</translation>
    </message>
    <message>
        <source>%1 labels hold at most %2 characters: &quot;%3&quot; has %4.</source>
        <translation>Las etiquetas %1 admiten como máximo %2 caracteres: &quot;%3&quot; tiene %4.</translation>
    </message>
</context>
<context>
    <name>Volumes</name>
    <message>
        <source>serial %1</source>
        <extracomment>A stick&apos;s serial number, after its maker and model.</extracomment>
        <translation>n.º de serie %1</translation>
    </message>
</context>
<context>
    <name>WindowConventions</name>
    <message>
        <source>The skin file %1 cannot be read: %2</source>
        <translation>No se puede leer el archivo de apariencia %1: %2</translation>
    </message>
    <message>
        <source>The pointer file %1 cannot be read: %2</source>
        <translation>No se puede leer el archivo de puntero %1: %2</translation>
    </message>
    <message>
        <source>The pointer file %1 is not a picture that can be read.</source>
        <translation>El archivo de puntero %1 no es una imagen legible.</translation>
    </message>
</context>
<context>
    <name>WorkProgress</name>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
</TS>
