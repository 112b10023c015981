<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AllDrivesOptionWindow</name>
    <message numerus="yes">
        <source>%n stick(s) are plugged in but not mounted, so not listed. Open them in the file manager to mount them; they are then listed at once.</source>
        <translation>
            <numerusform>%n Stick ist eingesteckt, aber nicht eingehängt, und wird daher nicht aufgeführt. Öffnen Sie ihn im Dateimanager, um ihn einzuhängen; dann wird er sofort aufgeführt.</numerusform>
            <numerusform>%n Sticks sind eingesteckt, aber nicht eingehängt, und werden daher nicht aufgeführt. Öffnen Sie sie im Dateimanager, um sie einzuhängen; dann werden sie sofort aufgeführt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stick(s) are mounted at a folder whose name is not valid UTF-8 (%1), so not listed: mount it at a folder with a readable name to use it.</source>
        <extracomment>%1 is the list of the folders&apos; names.</extracomment>
        <translation>
            <numerusform>%n Stick ist in einem Ordner eingehängt, dessen Name kein gültiges UTF-8 ist (%1), und wird daher nicht aufgeführt: Hängen Sie ihn in einem Ordner mit lesbarem Namen ein, um ihn zu verwenden.</numerusform>
            <numerusform>%n Sticks sind in Ordnern eingehängt, deren Namen kein gültiges UTF-8 sind (%1), und werden daher nicht aufgeführt: Hängen Sie sie in Ordnern mit lesbarem Namen ein, um sie zu verwenden.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Enable &quot;Seeing&quot; All Drives</source>
        <translation>Alle Laufwerke &amp;anzeigen</translation>
    </message>
    <message>
        <source>Check this checkbox if you want to show all drives mounted on this computer. WARNING: Only enable this feature if you know that your device is plugged in and not being seen. Please note that this feature will show regular hard drives that you probably don&apos;t want to copy to so you&apos;ll have to be a little more careful if you enable this feature.</source>
        <translation>Aktivieren Sie dieses Kontrollkästchen, wenn alle auf diesem Computer eingehängten Laufwerke angezeigt werden sollen. WARNUNG: Aktivieren Sie diese Funktion nur, wenn Sie wissen, dass Ihr Gerät eingesteckt ist, aber nicht erkannt wird. Beachten Sie, dass diese Funktion auch normale Festplatten anzeigt, auf die Sie wahrscheinlich nicht kopieren möchten; seien Sie daher etwas vorsichtiger, wenn Sie diese Funktion aktivieren.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>AtOnceRun</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Keine Dateien hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 entries would be written to the same place on each drive; the later one would replace the earlier. Copy anyway?</source>
        <translation>%1 Einträge würden auf jedem Laufwerk an dieselbe Stelle geschrieben; der spätere würde den früheren ersetzen. Trotzdem kopieren?</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>A button: copy now.</extracomment>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Skip drives that are too small</source>
        <translation>Zu kleine Laufwerke überspringen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Status: Ready</source>
        <translation>Status: Bereit</translation>
    </message>
    <message>
        <source>Status: Stopping</source>
        <translation>Status: Wird gestoppt</translation>
    </message>
    <message>
        <source>Status: Copying</source>
        <translation>Status: Wird kopiert</translation>
    </message>
    <message>
        <source>Status: Copying %1 of %2 drives · %3% </source>
        <extracomment>The window&apos;s status line: %1 of the %2 drives started, %3 percent of the run done.</extracomment>
        <translation>Status: Kopieren auf %1 von %2 Laufwerken · %3% </translation>
    </message>
    <message numerus="yes">
        <source>%n drive(s) is/are finished and can be taken out once it is/they are ejected.</source>
        <translation>
            <numerusform>%n Laufwerk ist fertig und kann nach dem Auswerfen entnommen werden.</numerusform>
            <numerusform>%n Laufwerke sind fertig und können nach dem Auswerfen entnommen werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Eject Finished Drives</source>
        <translation>Fertige Laufwerke auswerfen</translation>
    </message>
    <message>
        <source>Keep Them</source>
        <translation>Nicht auswerfen</translation>
    </message>
    <message>
        <source>Each stick is filled with the set as soon as it is formatted.</source>
        <extracomment>After the list of sticks to format: what happens once they are formatted.</extracomment>
        <translation>Jeder Stick wird mit dem Satz gefüllt, sobald er formatiert ist.</translation>
    </message>
    <message>
        <source>Formatting…</source>
        <translation>Wird formatiert…</translation>
    </message>
    <message>
        <source>Status: Formatting and copying</source>
        <translation>Status: Wird formatiert und kopiert</translation>
    </message>
</context>
<context>
    <name>CapacityResult</name>
    <message>
        <source>its files cannot be read back from the stick itself: %1</source>
        <translation>die Testdateien lassen sich vom Stick selbst nicht zurücklesen: %1</translation>
    </message>
    <message>
        <source>all %1 free space reads back correctly</source>
        <translation>der gesamte freie Speicher (%1) wird korrekt zurückgelesen</translation>
    </message>
    <message>
        <source>holds %1 of the %2 it claims</source>
        <extracomment>&quot;holds 34 MB of the 67 MB it claims&quot;: a stick that holds less than it says.</extracomment>
        <translation>fasst %1 der angegebenen %2</translation>
    </message>
    <message>
        <source>data written past that overwrites earlier data</source>
        <translation>was darüber hinaus geschrieben wird, überschreibt frühere Daten</translation>
    </message>
    <message>
        <source>%1 of what was written reads back wrong</source>
        <translation>%1 des Geschriebenen werden falsch zurückgelesen</translation>
    </message>
    <message>
        <source>writing failed after %1: %2</source>
        <translation>Schreiben nach %1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>not checked: %1</source>
        <translation>nicht getestet: %1</translation>
    </message>
    <message>
        <source>removed during the check</source>
        <translation>während des Tests entfernt</translation>
    </message>
    <message>
        <source>check stopped</source>
        <translation>Test gestoppt</translation>
    </message>
    <message>
        <source>the check&apos;s files could not be removed (%1): its file system may be damaged too, format it before use</source>
        <translation>die Testdateien ließen sich nicht entfernen (%1): Auch das Dateisystem kann beschädigt sein, formatieren Sie den Stick vor der Verwendung</translation>
    </message>
    <message>
        <source>the check&apos;s files could not be removed: %1</source>
        <translation>die Testdateien ließen sich nicht entfernen: %1</translation>
    </message>
    <message>
        <source>an earlier check&apos;s files could not be removed: %1</source>
        <translation>die Dateien eines früheren Tests ließen sich nicht entfernen: %1</translation>
    </message>
    <message>
        <source>it has no free space</source>
        <translation>kein freier Speicher vorhanden</translation>
    </message>
    <message>
        <source>their removal could not be synced: %1</source>
        <translation>ihr Entfernen ließ sich nicht synchronisieren: %1</translation>
    </message>
</context>
<context>
    <name>CheckProgress</name>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Synchronisieren…</translation>
    </message>
    <message>
        <source>Removing the check&apos;s files…</source>
        <translation>Testdateien werden entfernt…</translation>
    </message>
    <message>
        <source>Writing %1%</source>
        <translation>Schreiben %1%</translation>
    </message>
    <message>
        <source>Reading %1%</source>
        <translation>Lesen %1%</translation>
    </message>
    <message>
        <source>%1 MB/s</source>
        <extracomment>A speed in megabytes a second, with one decimal.</extracomment>
        <translation>%1 MB/s</translation>
    </message>
    <message>
        <source>%1 left</source>
        <extracomment>The time still needed, &quot;0:31 left&quot;.</extracomment>
        <translation>noch %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage:</source>
        <translation>Aufruf:</translation>
    </message>
    <message>
        <source>drives   lists the removable drives (all drives with --all): mount point, label.</source>
        <extracomment>Keep the command, the options and the line breaks (at most 80 columns a line).</extracomment>
        <translation>drives   listet Wechsellaufwerke (mit --all alle): Einhängepunkt, Bezeichnung.</translation>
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
        <translation>copy     kopiert die Quellen auf jedes per Einhängepunkt oder Bezeichnung
         genannte Laufwerk. Ein Ordner ohne &apos;/&apos; am Ende landet als er selbst,
         wie bei cp -r (LAUFWERK/ORDNER/...); mit &apos;/&apos; am Ende (oder auf &apos;.&apos; oder
         &apos;..&apos; endend) kommt sein Inhalt ins Stammverzeichnis jedes Laufwerks,
         wie in den Fenstern, auch Dateien; relative Pfade ab aktuellem Ordner.
         --depth N (0 bis 255) behält die letzten N Ordner jeder Quelle; ein
         ohne &apos;/&apos; genannter Ordner behält mindestens seinen Namen, also ergeben
         --depth 0 und 1 LAUFWERK/ORDNER/; --depth 2 nimmt den Ordner darüber.
         --to nennt Laufwerke per Einhängepunkt oder Bezeichnung; eine
         Bezeichnung nennt alle Laufwerke, die sie tragen, doppelt genannte
         werden einmal beschrieben. Bis &apos;--&apos; ist jeder Name nach --to ein
         Laufwerk, danach eine Quelle, auch mit &apos;-&apos; vorn; --to steht vor &apos;--&apos;.
         --at-a-time N (1 bis 255) beschreibt N Laufwerke gleichzeitig (ohne
         die Option alle). Die Prüfung folgt der Einstellung der Fenster.
         --only-changed lässt Dateien, die ein Laufwerk schon mit gleicher Größe
         und Änderungszeit hat (so genau, wie sein Dateisystem Zeiten hält), wie
         sie sind; --checksum vergleicht dafür den Inhalt (mit --only-changed).
         --mirror entfernt auch, was die beschriebenen Ordner über die Auswahl
         hinaus enthalten: bei Auswahl im Stammverzeichnis alles andere darauf.
         --report DATEI schreibt den Kopierbericht (je Laufwerk eine Zeile:
         Bezeichnung, Seriennummer, Kapazität, geschrieben, unverändert, nicht
         kopiert, Bytes, Ergebnis, geprüft, Start, Ende) als CSV oder JSON nach
         der Endung (.csv, .json).</translation>
    </message>
    <message>
        <source>check    writes the free space of every drive given by mount point or label
         full and reads it back, all drives at once, to find sticks that hold
         less than they claim. Its files go at the end, and at a stop. A stick
         that holds less may lose files it already had.</source>
        <extracomment>Keep the command, the options and the line breaks (at most 80 columns a line).</extracomment>
        <translation>check    füllt den freien Platz jedes per Einhängepunkt oder Bezeichnung
         genannten Laufwerks und liest ihn zurück, alle zugleich, um Sticks zu
         finden, die weniger fassen als angegeben. Die Testdateien werden am
         Ende und bei Abbruch entfernt. Solche Sticks können Dateien verlieren.</translation>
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
        <translation>format   löscht Wechsel-Sticks (per Einhängepunkt oder Bezeichnung genannt)
         und legt über UDisks2 auf jedem ein neues Dateisystem mit Bezeichnung
         NAME an (&quot;&quot; für keine), alle zugleich, und hängt sie wieder ein: je
         Stick eine Zeile mit neuem Einhängepunkt (JSON-Zeilen mit --json).
         --fs vfat ist FAT32, --fs exfat exFAT; ohne --fs bis 32 GiB FAT32,
         darüber exFAT. FAT32-Bezeichnungen: bis 11 ASCII-Zeichen, in
         Großbuchstaben, keins von * ? . , ; : / \ | + = &lt; &gt; [ ] &quot;; exFAT: bis
         11 UTF-16-Einheiten, keins von &quot; * / : &lt; &gt; ? \ |. Im Terminal wird erst
         gefragt; --yes fragt nicht. Exit-Status: 0 alle Sticks formatiert, 1
         nicht, 2 Aufruffehler (Bezeichnung ungültig, kein Terminal und kein
         --yes); Strg+C lässt laufende Formatierungen enden, dann Ende mit 130.</translation>
    </message>
    <message>
        <source>Exit status: 0 every drive complete (check: every drive holds what it claims),
1 some drive fell short, 2 usage error,
130 interrupted: Ctrl-C, SIGTERM and SIGHUP (a closed terminal or SSH session)
stop as the Stop button does; files being written are left safe, drives synced.
</source>
        <extracomment>Keep the line breaks (at most 80 columns a line).</extracomment>
        <translation>Exit-Status: 0 alle Laufwerke vollständig (check: jedes fasst, was es angibt),
1 ein Laufwerk blieb unvollständig, 2 Aufruffehler,
130 abgebrochen: Strg+C, SIGTERM und SIGHUP (Terminal/SSH-Sitzung geschlossen)
wirken wie „Kopieren stoppen“: Dateien bleiben heil, Laufwerke synchronisiert.
</translation>
    </message>
    <message>
        <source>unknown option for drives: %1</source>
        <translation>unbekannte Option für drives: %1</translation>
    </message>
    <message>
        <source>%1 takes a whole number from %2 to 255</source>
        <translation>%1 erwartet eine ganze Zahl von %2 bis 255</translation>
    </message>
    <message>
        <source>%1 takes a whole number from %2 to 255, not &quot;%3&quot;</source>
        <translation>%1 erwartet eine ganze Zahl von %2 bis 255, nicht &quot;%3&quot;</translation>
    </message>
    <message>
        <source>--report takes a file name ending in .csv or .json</source>
        <translation>--report erwartet einen Dateinamen, der auf .csv oder .json endet</translation>
    </message>
    <message>
        <source>unknown option for copy: %1</source>
        <translation>unbekannte Option für copy: %1</translation>
    </message>
    <message>
        <source>a drive named by --to is empty</source>
        <translation>ein nach --to angegebener Laufwerksname ist leer</translation>
    </message>
    <message>
        <source>a source is empty</source>
        <translation>eine Quellangabe ist leer</translation>
    </message>
    <message>
        <source>copy needs at least one source</source>
        <translation>copy braucht mindestens eine Quelle</translation>
    </message>
    <message>
        <source>copy needs --to DRIVE... or --to-all-removable</source>
        <translation>copy braucht --to LAUFWERK... oder --to-all-removable</translation>
    </message>
    <message>
        <source>%1 is not a mounted drive</source>
        <translation>%1 ist kein eingehängtes Laufwerk</translation>
    </message>
    <message>
        <source>no mounted drive is labelled %1</source>
        <translation>kein eingehängtes Laufwerk hat die Bezeichnung %1</translation>
    </message>
    <message>
        <source>no removable drive is mounted</source>
        <translation>es ist kein Wechsellaufwerk eingehängt</translation>
    </message>
    <message>
        <source>the run report could not be written to %1: %2</source>
        <translation>der Kopierbericht konnte nicht nach %1 geschrieben werden: %2</translation>
    </message>
    <message>
        <source>unknown option for check: %1</source>
        <translation>unbekannte Option für check: %1</translation>
    </message>
    <message>
        <source>a drive to check is empty</source>
        <translation>eine Laufwerksangabe für check ist leer</translation>
    </message>
    <message>
        <source>check needs at least one drive</source>
        <translation>check braucht mindestens ein Laufwerk</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>CopyFailure</name>
    <message>
        <source>the drive was removed</source>
        <translation>das Laufwerk wurde entfernt</translation>
    </message>
    <message>
        <source>no space left on the drive</source>
        <translation>kein Platz mehr auf dem Laufwerk</translation>
    </message>
    <message>
        <source>the drive is read-only</source>
        <translation>das Laufwerk ist schreibgeschützt</translation>
    </message>
    <message>
        <source>name not allowed on this drive</source>
        <translation>Name auf diesem Laufwerk nicht erlaubt</translation>
    </message>
    <message>
        <source>another entry has this name on this drive (names differ only in case)</source>
        <translation>ein anderer Eintrag hat auf diesem Laufwerk diesen Namen (die Namen unterscheiden sich nur in der Groß-/Kleinschreibung)</translation>
    </message>
    <message>
        <source>the file is too large for the drive&apos;s file system</source>
        <translation>die Datei ist zu groß für das Dateisystem des Laufwerks</translation>
    </message>
    <message>
        <source>the source is missing</source>
        <translation>die Quelle fehlt</translation>
    </message>
    <message>
        <source>the source cannot be read</source>
        <translation>die Quelle kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the source changed while it was copied</source>
        <translation>die Quelle hat sich während des Kopierens geändert</translation>
    </message>
    <message>
        <source>the file of this name on the drive is one of the sources, and stays</source>
        <translation>die gleichnamige Datei auf dem Laufwerk ist eine der Quellen und bleibt erhalten</translation>
    </message>
    <message>
        <source>copying was stopped</source>
        <translation>das Kopieren wurde gestoppt</translation>
    </message>
    <message>
        <source>a link on the drive stands in the way (links on a drive are not followed)</source>
        <translation>eine Verknüpfung auf dem Laufwerk steht im Weg (Verknüpfungen auf einem Laufwerk werden nicht verfolgt)</translation>
    </message>
    <message>
        <source>a mount on the drive leads outside it</source>
        <translation>ein Einhängepunkt auf dem Laufwerk führt aus ihm heraus</translation>
    </message>
    <message>
        <source>the drive could not be written</source>
        <translation>auf das Laufwerk konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the copy on the drive differs from the source</source>
        <translation>die Kopie auf dem Laufwerk weicht von der Quelle ab</translation>
    </message>
</context>
<context>
    <name>CopyPlan</name>
    <message>
        <source>Summary/Preview Before Copying</source>
        <translation>Übersicht/Vorschau vor dem Kopieren</translation>
    </message>
    <message>
        <source>not found: nothing of this name exists, so nothing is copied</source>
        <translation>nicht gefunden: Es gibt nichts mit diesem Namen, daher wird nichts kopiert</translation>
    </message>
    <message>
        <source>Would be written to the same place on each drive as:</source>
        <translation>Würde auf jedem Laufwerk an dieselbe Stelle geschrieben wie:</translation>
    </message>
    <message>
        <source>%1 (at %2)</source>
        <extracomment>An entry of the source list and where on each drive it would go.</extracomment>
        <translation>%1 (unter %2)</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>The later one would replace the earlier.</source>
        <translation>Der spätere würde den früheren ersetzen.</translation>
    </message>
    <message>
        <source>Ready</source>
        <extracomment>A drive&apos;s status: ticked, it will be written when copying starts.</extracomment>
        <translation>Bereit</translation>
    </message>
    <message>
        <source> will be copied to </source>
        <translation> wird kopiert nach </translation>
    </message>
</context>
<context>
    <name>DriveChecks</name>
    <message>
        <source>The drive is no longer mounted there</source>
        <translation>Das Laufwerk ist dort nicht mehr eingehängt</translation>
    </message>
</context>
<context>
    <name>DriveFileSystem</name>
    <message>
        <source>its file system driver (%1) does not say which device it reads</source>
        <translation>sein Dateisystemtreiber (%1) gibt nicht an, welches Gerät er liest</translation>
    </message>
    <message>
        <source>its device %1 cannot be opened (%2)</source>
        <translation>sein Gerät %1 kann nicht geöffnet werden (%2)</translation>
    </message>
    <message>
        <source>its device %1 could not be flushed (%2)</source>
        <translation>die Puffer seines Geräts %1 ließen sich nicht zurückschreiben (%2)</translation>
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
        <translation>%1 frei</translation>
    </message>
    <message>
        <source>%1% done</source>
        <extracomment>A drive&apos;s progress as a screen reader says it.</extracomment>
        <translation>%1% fertig</translation>
    </message>
    <message>
        <source>Destination Drive</source>
        <translation>Ziellaufwerk</translation>
    </message>
    <message>
        <source>Drive Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Size</source>
        <extracomment>Column header: the size of a drive.</extracomment>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Free</source>
        <extracomment>Column header: a drive&apos;s free space.</extracomment>
        <translation>Frei</translation>
    </message>
    <message>
        <source>Not mounted</source>
        <translation>Nicht eingehängt</translation>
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
            <numerusform>%n Byte</numerusform>
            <numerusform>%n Bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>Stick</source>
        <extracomment>Column header: which physical stick a drive is (maker, model, serial number).</extracomment>
        <translation>Stick</translation>
    </message>
</context>
<context>
    <name>DriveListPanel</name>
    <message>
        <source>Double-click item to remove it.</source>
        <translation>Doppelklicken Sie auf einen Eintrag, um ihn zu entfernen.</translation>
    </message>
    <message>
        <source>Destination drives</source>
        <translation>Ziellaufwerke</translation>
    </message>
    <message>
        <source>&amp;Refresh List</source>
        <translation>Liste aktualisie&amp;ren</translation>
    </message>
    <message>
        <source>C&amp;lear List</source>
        <extracomment>Empties the list of drives to copy to.</extracomment>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>Chec&amp;k All</source>
        <translation>Alle aus&amp;wählen</translation>
    </message>
    <message>
        <source>&amp;Uncheck All</source>
        <translation>Alle a&amp;bwählen</translation>
    </message>
    <message>
        <source>Show Only USB &amp;Drives In List</source>
        <translation>Nur &amp;USB-Laufwerke anzeigen</translation>
    </message>
    <message>
        <source>I &amp;Don&apos;t See My Drive</source>
        <translation>Mein Laufwerk &amp;fehlt</translation>
    </message>
    <message>
        <source>&amp;Eject</source>
        <translation>&amp;Auswerfen</translation>
    </message>
    <message>
        <source>%1 cannot be ejected while files are being copied. Wait for the copy to finish or stop it, then eject the drive.</source>
        <translation>%1 kann nicht ausgeworfen werden, während Dateien kopiert werden. Warten Sie, bis das Kopieren beendet ist, oder stoppen Sie es, und werfen Sie das Laufwerk dann aus.</translation>
    </message>
    <message>
        <source>Show the &amp;Stick Column</source>
        <translation>&amp;Stick-Spalte zeigen</translation>
    </message>
    <message>
        <source>&amp;Stop Checking</source>
        <translation>Prüfung &amp;stoppen</translation>
    </message>
    <message>
        <source>&amp;Check Drives…</source>
        <translation>Laufwerke &amp;testen…</translation>
    </message>
    <message>
        <source>&amp;Format…</source>
        <translation>&amp;Formatieren…</translation>
    </message>
    <message>
        <source>Drives cannot be checked while files are being copied.</source>
        <translation>Laufwerke lassen sich nicht testen, während Dateien kopiert werden.</translation>
    </message>
    <message>
        <source>Tick at least one drive.</source>
        <translation>Wählen Sie mindestens ein Laufwerk aus.</translation>
    </message>
    <message numerus="yes">
        <source>Check %n drive(s)? The free space of each is written full and read back, which takes about as long as filling it twice. Nothing on the drives changes: the check removes its own files at the end.</source>
        <translation>
            <numerusform>%n Laufwerk testen? Sein freier Platz wird vollgeschrieben und zurückgelesen; das dauert etwa so lange, wie es zweimal zu füllen. Auf dem Laufwerk ändert sich nichts: der Test entfernt am Ende seine eigenen Dateien.</numerusform>
            <numerusform>%n Laufwerke testen? Der freie Platz jedes Laufwerks wird vollgeschrieben und zurückgelesen; das dauert etwa so lange, wie es zweimal zu füllen. Auf den Laufwerken ändert sich nichts: der Test entfernt am Ende seine eigenen Dateien.</numerusform>
        </translation>
    </message>
    <message>
        <source>The check was stopped.</source>
        <translation>Der Test wurde gestoppt.</translation>
    </message>
    <message>
        <source>Every drive holds what it claims.</source>
        <translation>Jedes Laufwerk fasst, was es angibt.</translation>
    </message>
    <message>
        <source>Some drives hold less than they claim, or could not be checked.</source>
        <translation>Manche Laufwerke fassen weniger, als sie angeben, oder ließen sich nicht testen.</translation>
    </message>
    <message>
        <source>Drives cannot be checked until the window&apos;s current task has ended.</source>
        <translation>Laufwerke lassen sich erst testen, wenn die laufende Aufgabe des Fensters beendet ist.</translation>
    </message>
    <message>
        <source>Drives cannot be formatted until the window&apos;s current task has ended.</source>
        <translation>Laufwerke lassen sich erst formatieren, wenn die laufende Aufgabe des Fensters beendet ist.</translation>
    </message>
</context>
<context>
    <name>DriveTally</name>
    <message numerus="yes">
        <source>Each of the %n drive(s)</source>
        <translation>
            <numerusform>Jedes der %n Laufwerke</numerusform>
            <numerusform>Jedes der %n Laufwerke</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n drive(s) (%1)</source>
        <extracomment>%n drives, then the first few of their names.</extracomment>
        <translation>
            <numerusform>%n Laufwerk (%1)</numerusform>
            <numerusform>%n Laufwerke (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>Bitte senden Sie ein Bildschirmfoto dieser Meldung per E-Mail an %1</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Anwendungsfehler</translation>
    </message>
</context>
<context>
    <name>FileSystemRules</name>
    <message>
        <source>this file system</source>
        <translation>dieses Dateisystem</translation>
    </message>
</context>
<context>
    <name>FolderWalk</name>
    <message>
        <source>%1 unreadable</source>
        <translation>%1 nicht lesbar</translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) not valid UTF-8</source>
        <translation>
            <numerusform>%n Name nicht in gültigem UTF-8</numerusform>
            <numerusform>%n Namen nicht in gültigem UTF-8</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n path(s) too long</source>
        <translation>
            <numerusform>%n Pfad zu lang</numerusform>
            <numerusform>%n Pfade zu lang</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) was/were not added: %1.</source>
        <extracomment>%2 lists why: &quot;2 unreadable, 1 path too long&quot;.</extracomment>
        <translation>
            <numerusform>%n Datei wurde nicht hinzugefügt: %1.</numerusform>
            <numerusform>%n Dateien wurden nicht hinzugefügt: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) with control characters or &quot;?&quot;</source>
        <translation>
            <numerusform>%n Name mit Steuerzeichen oder „?“</numerusform>
            <numerusform>%n Namen mit Steuerzeichen oder „?“</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n link(s) to a folder outside the one added</source>
        <translation>
            <numerusform>%n Verknüpfung zu einem Ordner außerhalb des hinzugefügten</numerusform>
            <numerusform>%n Verknüpfungen zu Ordnern außerhalb des hinzugefügten</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 on a system file system such as /proc or /sys</source>
        <translation>%1 auf einem Systemdateisystem wie /proc oder /sys</translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) was/were not walked: %1.</source>
        <translation>
            <numerusform>%n Ordner wurde nicht durchsucht: %1.</numerusform>
            <numerusform>%n Ordner wurden nicht durchsucht: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>No files were added: the folder belongs to a system file system such as /proc or /sys, whose entries are not files.</source>
        <translation>Keine Dateien hinzugefügt: Der Ordner gehört zu einem Systemdateisystem wie /proc oder /sys, dessen Einträge keine Dateien sind.</translation>
    </message>
    <message>
        <source>No files were added: the folder cannot be read.</source>
        <translation>Keine Dateien hinzugefügt: Der Ordner kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>No files were added.</source>
        <translation>Keine Dateien hinzugefügt.</translation>
    </message>
    <message>
        <source>No files were added: the folder holds no files to add (names beginning with &quot;.&quot; or &quot;~&quot; are left out).</source>
        <translation>Keine Dateien hinzugefügt: Der Ordner enthält keine Dateien zum Hinzufügen (Namen, die mit „.“ oder „~“ beginnen, werden ausgelassen).</translation>
    </message>
    <message>
        <source>No files were added: no file matches &quot;%1&quot;.</source>
        <translation>Keine Dateien hinzugefügt: Keine Datei passt zu „%1“.</translation>
    </message>
</context>
<context>
    <name>FormatCommand</name>
    <message>
        <source>--fs takes vfat or exfat</source>
        <translation>--fs erwartet vfat oder exfat</translation>
    </message>
    <message>
        <source>--fs takes vfat or exfat, not &quot;%1&quot;</source>
        <translation>--fs erwartet vfat oder exfat, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--label takes the new label (&quot;&quot; for none)</source>
        <translation>--label erwartet die neue Bezeichnung (&quot;&quot; für keine)</translation>
    </message>
    <message>
        <source>unknown option for format: %1</source>
        <translation>unbekannte Option für format: %1</translation>
    </message>
    <message>
        <source>a drive to format is empty</source>
        <translation>eine Laufwerksangabe für format ist leer</translation>
    </message>
    <message>
        <source>format needs --label NAME (&quot;&quot; for no label)</source>
        <translation>format braucht --label NAME (&quot;&quot; für keine Bezeichnung)</translation>
    </message>
    <message>
        <source>format needs at least one drive</source>
        <translation>format braucht mindestens ein Laufwerk</translation>
    </message>
    <message>
        <source>%1: %2 at %3</source>
        <extracomment>A formatted stick: where it was, its file system and label, where it is mounted now.</extracomment>
        <translation>%1: %2 unter %3</translation>
    </message>
    <message>
        <source>Format? [y/N] </source>
        <extracomment>The answer that formats stays &quot;y&quot; or &quot;yes&quot; in every language.</extracomment>
        <translation>Formatieren? [y/N] </translation>
    </message>
    <message>
        <source>format erases the sticks and asks first; with no terminal to ask on, give --yes</source>
        <translation>format löscht die Sticks und fragt vorher; ohne Terminal zum Fragen geben Sie --yes an</translation>
    </message>
    <message>
        <source>nothing was formatted</source>
        <translation>es wurde nichts formatiert</translation>
    </message>
    <message>
        <source>formatting cannot stop halfway; the sticks being formatted are finished first</source>
        <translation>das Formatieren kann nicht mittendrin anhalten; laufende Formatierungen werden erst beendet</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <source>The home page %1 could not be opened.</source>
        <translation>Die Homepage %1 konnte nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>InsertFirstDriveWindow</name>
    <message>
        <source>Please insert the first drive into the slot and press &apos;Next&apos;</source>
        <translation>Bitte stecken Sie das erste Laufwerk in den Anschluss und klicken Sie auf „Weiter“</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
</context>
<context>
    <name>Lane</name>
    <message>
        <source>%1 unchanged</source>
        <translation>%1 unverändert</translation>
    </message>
    <message>
        <source>%1 copied</source>
        <translation>%1 kopiert</translation>
    </message>
    <message>
        <source>%1 not copied: %2</source>
        <translation>%1 nicht kopiert: %2</translation>
    </message>
    <message>
        <source>%1 copied, except: %2</source>
        <translation>%1 kopiert, außer: %2</translation>
    </message>
    <message>
        <source>%1: %2 of %3 copied; %4 not copied: %5</source>
        <extracomment>%1 is a folder; %2 of its %3 files were copied, %4 were not because of %5.</extracomment>
        <translation>%1: %2 von %3 kopiert; %4 nicht kopiert: %5</translation>
    </message>
    <message>
        <source>%1 not copied</source>
        <extracomment>Of a drive: files that could not be copied.</extracomment>
        <translation>%1 nicht kopiert</translation>
    </message>
    <message numerus="yes">
        <source>%n differ(s) from the source</source>
        <extracomment>Of a drive: files whose copy differs from the source when read back.</extracomment>
        <translation>
            <numerusform>%n weicht von der Quelle ab</numerusform>
            <numerusform>%n weichen von der Quelle ab</numerusform>
        </translation>
    </message>
    <message>
        <source>not synced</source>
        <extracomment>Of a drive: what was written may not all have reached it.</extracomment>
        <translation>nicht synchronisiert</translation>
    </message>
    <message>
        <source>not synced: %1</source>
        <translation>nicht synchronisiert: %1</translation>
    </message>
    <message>
        <source>nothing was removed from a drive that holds the sources</source>
        <translation>von einem Laufwerk, das die Quellen enthält, wurde nichts entfernt</translation>
    </message>
    <message>
        <source>could not be removed: %1</source>
        <translation>konnte nicht entfernt werden: %1</translation>
    </message>
</context>
<context>
    <name>LaneProgress</name>
    <message>
        <source>Copying %1%</source>
        <translation>Kopieren %1%</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Synchronisieren…</translation>
    </message>
    <message>
        <source>Verifying %1%…</source>
        <translation>Prüfen %1%…</translation>
    </message>
    <message>
        <source>%1 MB/s</source>
        <extracomment>A speed in megabytes a second, with one decimal.</extracomment>
        <translation>%1 MB/s</translation>
    </message>
    <message>
        <source>%1 left</source>
        <extracomment>The time still needed, &quot;0:31 left&quot;.</extracomment>
        <translation>noch %1</translation>
    </message>
</context>
<context>
    <name>LogTextExport</name>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <extracomment>A file dialog&apos;s filters; keep the patterns in parentheses and the &quot;;;&quot;.</extracomment>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
</context>
<context>
    <name>LogWindow</name>
    <message>
        <source>Save Log To &amp;Text File</source>
        <translation>Protokoll als &amp;Textdatei speichern</translation>
    </message>
    <message>
        <source>Save Log To &amp;Excel File</source>
        <translation>Protokoll als &amp;Excel-Datei speichern</translation>
    </message>
    <message>
        <source>&amp;Finished</source>
        <translation>&amp;Fertig</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Saving the log: %1 of %2 rows written.</source>
        <translation>Protokoll wird gespeichert: %1 von %2 Zeilen geschrieben.</translation>
    </message>
    <message>
        <source>Copying is in progress. Stop copying and close?</source>
        <translation>Es wird gerade kopiert. Kopieren stoppen und schließen?</translation>
    </message>
    <message>
        <source>Save As Text File…</source>
        <translation>Als Textdatei speichern…</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>Nicht speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save the log?

Its rows are gone once the window closes.</source>
        <translation>Das Protokoll speichern?

Seine Zeilen gehen verloren, sobald das Fenster geschlossen wird.</translation>
    </message>
    <message>
        <source>Save &amp;Run Report…</source>
        <translation>&amp;Kopierbericht speichern…</translation>
    </message>
</context>
<context>
    <name>LogWorkbookExport</name>
    <message>
        <source>The workbook could not be created.</source>
        <translation>Die Arbeitsmappe konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>The log was saved as %1.

No spreadsheet application is set up to open .xlsx files on this computer; any program that reads them can open it.</source>
        <translation>Das Protokoll wurde als %1 gespeichert.

Auf diesem Computer ist keine Tabellenkalkulation zum Öffnen von .xlsx-Dateien eingerichtet; jedes Programm, das sie lesen kann, kann die Datei öffnen.</translation>
    </message>
    <message>
        <source>The log was saved as %1.

Open it now?</source>
        <translation>Das Protokoll wurde als %1 gespeichert.

Jetzt öffnen?</translation>
    </message>
    <message>
        <source>The spreadsheet application could not be started for %1</source>
        <translation>Die Tabellenkalkulation konnte für %1 nicht gestartet werden</translation>
    </message>
    <message>
        <source>Workbooks (*.xlsx);;All Files (*)</source>
        <extracomment>A file dialog&apos;s filters; keep the patterns in parentheses and the &quot;;;&quot;.</extracomment>
        <translation>Arbeitsmappen (*.xlsx);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Ho&amp;w many subfolders would you like to preserve when copying? (default = 0)</source>
        <translation>&amp;Wie viele Unterordner sollen beim Kopieren erhalten bleiben? (Standard = 0)</translation>
    </message>
    <message>
        <source>Hel&amp;p</source>
        <extracomment>The help button beside the box for the subfolders to preserve.</extracomment>
        <translation>H&amp;ilfe</translation>
    </message>
    <message>
        <source>Summary/Preview Before Copying</source>
        <translation>Übersicht/Vorschau vor dem Kopieren</translation>
    </message>
    <message>
        <source>Copy Options</source>
        <translation>Kopieroptionen</translation>
    </message>
    <message>
        <source>Copy to &amp;1 drive at a time</source>
        <translation>Jeweils auf &amp;1 Laufwerk kopieren</translation>
    </message>
    <message>
        <source>Copy to &amp;3 drives at a time</source>
        <translation>Jeweils auf &amp;3 Laufwerke kopieren</translation>
    </message>
    <message>
        <source>Copy to &amp;5 drives at a time</source>
        <translation>Jeweils auf &amp;5 Laufwerke kopieren</translation>
    </message>
    <message>
        <source>Cop&amp;y to %1 drives at a time</source>
        <extracomment>%1 is a box where the user types the number of drives; the words before it are the caption of an option button, the words after it a text beside the box.</extracomment>
        <translation>&amp;Jeweils auf %1 Laufwerke kopieren</translation>
    </message>
    <message>
        <source>?</source>
        <extracomment>A small button that explains the copy options.</extracomment>
        <translation>?</translation>
    </message>
    <message>
        <source>&amp;Verify after copying</source>
        <translation>Nach dem Kopieren &amp;prüfen</translation>
    </message>
    <message>
        <source>Reads every stick back after copying and compares it with the source. This finds sticks that lose data, such as worn flash or sticks that claim more room than they have.</source>
        <translation>Liest jeden Stick nach dem Kopieren zurück und vergleicht ihn mit der Quelle. So werden Sticks gefunden, die Daten verlieren, etwa mit verschlissenem Flash-Speicher oder mit weniger Platz als angegeben.</translation>
    </message>
    <message>
        <source>&amp;Start Copying</source>
        <translation>Kopieren &amp;starten</translation>
    </message>
    <message>
        <source>Status: Ready</source>
        <translation>Status: Bereit</translation>
    </message>
    <message>
        <source>Help on the subfolders to preserve</source>
        <translation>Hilfe zu den zu erhaltenden Unterordnern</translation>
    </message>
    <message>
        <source>Number of drives at a time</source>
        <translation>Anzahl gleichzeitiger Laufwerke</translation>
    </message>
    <message>
        <source>Help on copying to several drives at a time</source>
        <translation>Hilfe zum Kopieren auf mehrere Laufwerke gleichzeitig</translation>
    </message>
    <message>
        <source>Tick at least one drive.</source>
        <translation>Kreuzen Sie mindestens ein Laufwerk an.</translation>
    </message>
    <message>
        <source>Status: Copying..</source>
        <translation>Status: Wird kopiert..</translation>
    </message>
    <message>
        <source>&amp;Stop Copying</source>
        <translation>Kopieren s&amp;toppen</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Wird gestoppt…</translation>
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
        <translation>Dies ist eine Funktion für Fortgeschrittene. Sie können hier einfach 0 stehen lassen, es sei denn, Sie sind mit den Kopierergebnissen dieser Software unzufrieden und möchten mehr Kontrolle.

Angenommen, es gibt zum Beispiel eine Quelldatei namens:
/home/anna/test/text/testing/1.txt

und ein Ziellaufwerk namens:

/media/anna/STICK/

Steht in diesem Textfeld 0, entsteht /media/anna/STICK/1.txt.
Steht in diesem Textfeld 1, entsteht /media/anna/STICK/testing/1.txt.
Steht in diesem Textfeld 2, entsteht /media/anna/STICK/text/testing/1.txt.
Steht in diesem Textfeld 3 (oder mehr), entsteht /media/anna/STICK/test/text/testing/1.txt.</translation>
    </message>
    <message>
        <source>Questions or suggestions? Please send them to us through our contact page: %1</source>
        <translation>Fragen oder Anregungen? Bitte senden Sie sie uns über unsere Kontaktseite: %1</translation>
    </message>
    <message>
        <source>Quorvel copies the same files onto many USB sticks.</source>
        <translation>Quorvel kopiert dieselben Dateien auf viele USB-Sticks.</translation>
    </message>
    <message>
        <source>At once (this window): add files and folders on the left, tick the sticks on the right, check the preview and press Start Copying. &quot;Copy to 1, 3 or 5 drives at a time&quot; sets how many sticks are written together: several at once finish sooner, one at a time hands out each stick finished. &quot;Verify after copying&quot; reads every file back from the stick and compares it with the source.</source>
        <translation>Gleichzeitig (dieses Fenster): Fügen Sie links Dateien und Ordner hinzu, kreuzen Sie rechts die Sticks an, prüfen Sie die Vorschau und klicken Sie auf „Kopieren starten“. „Jeweils auf 1, 3 oder 5 Laufwerke kopieren“ legt fest, wie viele Sticks zusammen beschrieben werden: Mehrere auf einmal sind früher fertig, einzeln ist jeder Stick sofort fertig zur Ausgabe. „Nach dem Kopieren prüfen“ liest jede Datei vom Stick zurück und vergleicht sie mit der Quelle.</translation>
    </message>
    <message>
        <source>One at a time (chosen in the first window): each stick put in the slot is filled as soon as it is mounted, and the log lists every file and what each stick received; take it out and put in the next.</source>
        <translation>Einzeln (im ersten Fenster gewählt): Jeder Stick im Anschluss wird befüllt, sobald er eingehängt ist, und das Protokoll führt jede Datei auf und was jeder Stick erhalten hat; ziehen Sie ihn ab und stecken Sie den nächsten ein.</translation>
    </message>
    <message>
        <source>Where things land: a file goes to the top of the stick (/home/anna/1.txt becomes /media/anna/STICK/1.txt). A folder&apos;s contents go to the top of the stick as well; with 1 in the subfolders box they land in a folder of its name (/home/anna/Photos/ becomes /media/anna/STICK/Photos/).</source>
        <translation>Wohin die Dateien kommen: Eine Datei kommt in die oberste Ebene des Sticks (/home/anna/1.txt wird zu /media/anna/STICK/1.txt). Der Inhalt eines Ordners kommt ebenfalls in die oberste Ebene; mit 1 im Unterordner-Feld landet er in einem Ordner gleichen Namens (/home/anna/Photos/ wird zu /media/anna/STICK/Photos/).</translation>
    </message>
    <message>
        <source>This feature copies to several drives at the same time. Sticks write slowly, so several at once are done much sooner than one after another. With one at a time, each stick is finished before the next one starts, so it can be handed out while the others fill.</source>
        <translation>Diese Funktion kopiert auf mehrere Laufwerke gleichzeitig. Sticks schreiben langsam, daher sind mehrere gleichzeitig viel früher fertig als nacheinander. Mit jeweils einem Laufwerk ist jeder Stick fertig, bevor der nächste beginnt, und kann schon ausgegeben werden, während die anderen befüllt werden.</translation>
    </message>
    <message>
        <source>Copying is in progress. Stop copying?</source>
        <translation>Es wird gerade kopiert. Kopieren stoppen?</translation>
    </message>
    <message>
        <source>Copying is in progress. Stop copying and close?</source>
        <translation>Es wird gerade kopiert. Kopieren stoppen und schließen?</translation>
    </message>
    <message>
        <source>Copy only chan&amp;ged files</source>
        <translation>Nur &amp;geänderte Dateien</translation>
    </message>
    <message>
        <source>A file a stick already has with the same size and time as the source&apos;s is left as it is, so filling sticks again after a small change takes seconds.</source>
        <translation>Eine Datei, die ein Stick schon mit gleicher Größe und Zeit wie die Quelle hat, bleibt, wie sie ist: Sticks nach einer kleinen Änderung neu zu füllen dauert so nur Sekunden.</translation>
    </message>
    <message>
        <source>More copy options</source>
        <translation>Weitere Kopieroptionen</translation>
    </message>
    <message>
        <source>Compare File &amp;Contents, Not Size And Time</source>
        <translation>Datei&amp;inhalte vergleichen statt Größe und Zeit</translation>
    </message>
    <message>
        <source>&amp;Remove Files That Are Not In The Set</source>
        <translation>Dateien &amp;entfernen, die nicht zur Auswahl gehören</translation>
    </message>
    <message>
        <source>Save Ru&amp;n Report…</source>
        <translation>Kopierbericht speiche&amp;rn…</translation>
    </message>
    <message>
        <source>Comparing the set with what the ticked drives hold…</source>
        <translation>Der Satz wird mit dem Inhalt der angehakten Laufwerke verglichen…</translation>
    </message>
    <message>
        <source>&amp;Format Before Copying</source>
        <translation>Vor dem Kopieren &amp;formatieren</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Save</source>
        <extracomment>The title of the dialog that asks where to save a file.</extracomment>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Are you sure you wish to overwrite %1 ?</source>
        <translation>Möchten Sie %1 wirklich überschreiben?</translation>
    </message>
</context>
<context>
    <name>ModeChooserWindow</name>
    <message>
        <source>Quorvel &amp;One At A Time (Stick By Stick)</source>
        <translation>Quorvel &amp;Einzeln (Stick für Stick)</translation>
    </message>
    <message>
        <source>&lt;- ?</source>
        <extracomment>A small button that explains the mode on its left.</extracomment>
        <translation>&lt;- ?</translation>
    </message>
    <message>
        <source>Quorvel &amp;At Once (Several Sticks Together)</source>
        <translation>Quorvel &amp;Gleichzeitig (mehrere Sticks zusammen)</translation>
    </message>
    <message>
        <source>Fills one stick after another in the same slot: each is written as soon as it is put in.</source>
        <translation>Füllt einen Stick nach dem anderen im selben Anschluss: Jeder wird beschrieben, sobald er eingesteckt ist.</translation>
    </message>
    <message>
        <source>Writes all the ticked sticks together, several at a time.</source>
        <translation>Beschreibt alle angekreuzten Sticks zusammen, mehrere gleichzeitig.</translation>
    </message>
    <message>
        <source>About One At A Time</source>
        <translation>Über „Einzeln“</translation>
    </message>
    <message>
        <source>This is the new, recommended way to copy the same files to multiple external hard drives. It is more accurate in terms of copying all the files.</source>
        <translation>Dies ist die neue, empfohlene Art, dieselben Dateien auf mehrere externe Laufwerke zu kopieren. Sie kopiert alle Dateien zuverlässiger.</translation>
    </message>
</context>
<context>
    <name>OneAtATimeRun</name>
    <message>
        <source>Finished copying. Please insert the next drive in the same slot.</source>
        <translation>Kopieren abgeschlossen. Bitte stecken Sie das nächste Laufwerk in denselben Anschluss.</translation>
    </message>
    <message>
        <source>Please insert the next drive in the same slot or press &apos;Finished&apos; button</source>
        <translation>Bitte stecken Sie das nächste Laufwerk in denselben Anschluss oder klicken Sie auf „Fertig“</translation>
    </message>
    <message>
        <source>Drive removed. Please insert the next drive in the same slot.</source>
        <translation>Laufwerk entfernt. Bitte stecken Sie das nächste Laufwerk in denselben Anschluss.</translation>
    </message>
    <message>
        <source>Insert a drive, or tick drives in the source window</source>
        <translation>Stecken Sie ein Laufwerk ein oder kreuzen Sie Laufwerke im Quellfenster an</translation>
    </message>
    <message>
        <source>Copy multiple drives started with Drive #%1</source>
        <translation>Kopieren auf mehrere Laufwerke mit Laufwerk Nr. %1 begonnen</translation>
    </message>
    <message>
        <source>Drive #%1 inserted</source>
        <translation>Laufwerk Nr. %1 eingesteckt</translation>
    </message>
    <message>
        <source>Drive #%1</source>
        <translation>Laufwerk Nr. %1</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <extracomment>The window&apos;s status line; %1 says what the window waits for or does.</extracomment>
        <translation>Status: %1</translation>
    </message>
    <message>
        <source>Status: Copying..</source>
        <translation>Status: Wird kopiert..</translation>
    </message>
</context>
<context>
    <name>PlanPreview</name>
    <message>
        <source>Copy &amp;Whole Preview</source>
        <translation>Ganze Vorschau &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Save Whole Preview...</source>
        <translation>Ganze Vorschau &amp;speichern...</translation>
    </message>
    <message>
        <source>  (not found)</source>
        <translation>  (nicht gefunden)</translation>
    </message>
    <message numerus="yes">
        <source>... %n more row(s) (scroll down to show them; right-click to copy or save the whole preview)</source>
        <translation>
            <numerusform>... %n weitere Zeile (nach unten scrollen, um sie zu sehen; Rechtsklick, um die ganze Vorschau zu kopieren oder zu speichern)</numerusform>
            <numerusform>... %n weitere Zeilen (nach unten scrollen, um sie zu sehen; Rechtsklick, um die ganze Vorschau zu kopieren oder zu speichern)</numerusform>
        </translation>
    </message>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <extracomment>The file dialog&apos;s filters: keep the patterns in brackets and the &quot;;;&quot; between them.</extracomment>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The preview was not saved:

%1
%2</source>
        <extracomment>%1 is the file&apos;s name, %2 the reason.</extracomment>
        <translation>Die Vorschau wurde nicht gespeichert:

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
        <translation>%1 (%2) auf %3 kopieren?</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 has %2 free and needs %3.</source>
        <translation>%1 hat %2 frei und braucht %3.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) too large</source>
        <translation>
            <numerusform>%n Datei zu groß</numerusform>
            <numerusform>%n Dateien zu groß</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) not allowed</source>
        <translation>
            <numerusform>%n Name nicht erlaubt</numerusform>
            <numerusform>%n Namen nicht erlaubt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) differing only in case from other(s)</source>
        <translation>
            <numerusform>%n Name, der sich nur in der Groß-/Kleinschreibung von anderen unterscheidet</numerusform>
            <numerusform>%n Namen, die sich nur in der Groß-/Kleinschreibung von anderen unterscheiden</numerusform>
        </translation>
    </message>
    <message>
        <source>On %1 (%2): %3; they will not be copied.</source>
        <extracomment>%1 is a drive, %2 its file system (&quot;FAT32&quot;), %3 the list of what it refuses.</extracomment>
        <translation>Auf %1 (%2): %3; diese werden nicht kopiert.</translation>
    </message>
    <message numerus="yes">
        <source>On %1, %n file(s) or folder(s) will be removed as the set does not have them (%2).</source>
        <extracomment>%1 is a drive, %2 the first few of the names removed.</extracomment>
        <translation>
            <numerusform>Auf %1 wird %n Datei oder Ordner entfernt, da nicht in der Auswahl enthalten (%2).</numerusform>
            <numerusform>Auf %1 werden %n Dateien oder Ordner entfernt, da nicht in der Auswahl enthalten (%2).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) already on the drives will be replaced.</source>
        <translation>
            <numerusform>%n Datei, die schon auf den Laufwerken ist, wird ersetzt.</numerusform>
            <numerusform>%n Dateien, die schon auf den Laufwerken sind, werden ersetzt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n Byte</numerusform>
            <numerusform>%n Bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n drive(s)</source>
        <translation>
            <numerusform>%n Laufwerk</numerusform>
            <numerusform>%n Laufwerke</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 new</source>
        <extracomment>A count of files, as in &quot;3 new, 1 changed, 1996 unchanged&quot;.</extracomment>
        <translation>%1 neu</translation>
    </message>
    <message>
        <source>%1 changed</source>
        <translation>%1 geändert</translation>
    </message>
    <message>
        <source>%1 unchanged</source>
        <translation>%1 unverändert</translation>
    </message>
    <message>
        <source>%1 to compare by contents</source>
        <translation>%1 per Inhalt zu vergleichen</translation>
    </message>
    <message>
        <source>%1 to be removed</source>
        <translation>%1 zu entfernen</translation>
    </message>
    <message>
        <source>could not be looked at</source>
        <translation>konnte nicht geprüft werden</translation>
    </message>
    <message>
        <source>%1; up to %2 to write</source>
        <extracomment>%1 is the counts (&quot;3 new, 1 changed, 1996 unchanged&quot;), %2 a size.</extracomment>
        <translation>%1; bis zu %2 zu schreiben</translation>
    </message>
    <message>
        <source>%1; %2 to write</source>
        <extracomment>%1 is the counts (&quot;3 new, 1 changed, 1996 unchanged&quot;), %2 a size.</extracomment>
        <translation>%1; %2 zu schreiben</translation>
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
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Action</source>
        <extracomment>The log&apos;s column of what happened.</extracomment>
        <translation>Aktion</translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message>
        <source>Verified</source>
        <translation>Geprüft</translation>
    </message>
    <message>
        <source>Copied, not verified: %1</source>
        <translation>Kopiert, nicht geprüft: %1</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message numerus="yes">
        <source>Verify failed: %n file(s) differ(s)</source>
        <translation>
            <numerusform>Prüfung fehlgeschlagen: %n Datei weicht ab</numerusform>
            <numerusform>Prüfung fehlgeschlagen: %n Dateien weichen ab</numerusform>
        </translation>
    </message>
    <message>
        <source>Done, %1</source>
        <translation>Fertig, %1</translation>
    </message>
    <message>
        <source>Done, with problems</source>
        <translation>Fertig, mit Problemen</translation>
    </message>
    <message>
        <source>Removed</source>
        <translation>Entfernt</translation>
    </message>
    <message>
        <source>Cannot be written: %1</source>
        <translation>Nicht beschreibbar: %1</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Not written: %1</source>
        <translation>Nicht beschrieben: %1</translation>
    </message>
    <message>
        <source>Not written</source>
        <translation>Nicht beschrieben</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>Copying was stopped.</source>
        <translation>Das Kopieren wurde gestoppt.</translation>
    </message>
    <message>
        <source>Copying finished with problems.</source>
        <translation>Das Kopieren wurde mit Problemen abgeschlossen.</translation>
    </message>
    <message>
        <source>%1: copied, not verified: %2</source>
        <translation>%1: kopiert, nicht geprüft: %2</translation>
    </message>
    <message>
        <source>%1: cannot be written: %2</source>
        <translation>%1: nicht beschreibbar: %2</translation>
    </message>
    <message>
        <source>%1: not written (%2)</source>
        <translation>%1: nicht beschrieben (%2)</translation>
    </message>
    <message>
        <source>copying was stopped</source>
        <translation>das Kopieren wurde gestoppt</translation>
    </message>
    <message numerus="yes">
        <source>%1: verify failed: %n file(s) differ(s) from the source</source>
        <translation>
            <numerusform>%1: Prüfung fehlgeschlagen: %n Datei weicht von der Quelle ab</numerusform>
            <numerusform>%1: Prüfung fehlgeschlagen: %n Dateien weichen von der Quelle ab</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 of %3 files not copied (%4)</source>
        <extracomment>%1 is a drive; %2 of its %3 files were not copied because of %4.</extracomment>
        <translation>%1: %2 von %3 Dateien nicht kopiert (%4)</translation>
    </message>
    <message>
        <source>%1: not synced: what was written may not all be on the drive</source>
        <translation>%1: nicht synchronisiert: Möglicherweise ist nicht alles Geschriebene auf dem Laufwerk</translation>
    </message>
    <message>
        <source>all copied and verified</source>
        <translation>alles kopiert und geprüft</translation>
    </message>
    <message>
        <source>all copied, not verified</source>
        <translation>alles kopiert, nicht geprüft</translation>
    </message>
    <message>
        <source>all copied</source>
        <translation>alles kopiert</translation>
    </message>
    <message>
        <source>copied with problems</source>
        <translation>mit Problemen kopiert</translation>
    </message>
    <message>
        <source>removed, %1 not copied</source>
        <translation>entfernt, %1 nicht kopiert</translation>
    </message>
    <message>
        <source>stopped, %1 not copied</source>
        <translation>gestoppt, %1 nicht kopiert</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s)</source>
        <extracomment>&quot;307 of 309 files&quot;: the drive has 307 of the set&apos;s 309.</extracomment>
        <translation>
            <numerusform>%1 von %n Datei</numerusform>
            <numerusform>%1 von %n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (%2 unchanged)</source>
        <translation>%1 (%2 unverändert)</translation>
    </message>
    <message>
        <source>%1, %2 removed</source>
        <extracomment>What the drive received, then how many files or folders the run removed.</extracomment>
        <translation>%1, %2 entfernt</translation>
    </message>
    <message>
        <source>%1: %2, %3 in %4, %5</source>
        <extracomment>&quot;STICK2: 309 files, 204 MB in 0:42, all copied&quot;: drive, files, size, time, end.</extracomment>
        <translation>%1: %2, %3 in %4, %5</translation>
    </message>
    <message>
        <source>too small for the selection</source>
        <translation>zu klein für die Auswahl</translation>
    </message>
    <message>
        <source>Verified: every file read back and found equal to the source</source>
        <translation>Geprüft: jede Datei zurückgelesen und gleich der Quelle</translation>
    </message>
    <message>
        <source>Verified: no, the drives could not be read back past their cache (%1)</source>
        <translation>Geprüft: nein, die Laufwerke ließen sich nicht am Zwischenspeicher vorbei zurücklesen (%1)</translation>
    </message>
    <message>
        <source>Verified: no (&quot;Verify after copying&quot; is off)</source>
        <translation>Geprüft: nein („Nach dem Kopieren prüfen“ ist aus)</translation>
    </message>
    <message>
        <source>Drives: %1</source>
        <extracomment>Label and value lines of the report after a run; %1 is a number.</extracomment>
        <translation>Laufwerke: %1</translation>
    </message>
    <message>
        <source>Files on each drive: %1</source>
        <translation>Dateien auf jedem Laufwerk: %1</translation>
    </message>
    <message>
        <source>Written: %1 in all</source>
        <translation>Geschrieben: %1 insgesamt</translation>
    </message>
    <message>
        <source>Time taken: %1</source>
        <translation>Dauer: %1</translation>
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
        <translation>ein Kopierbericht ist eine .csv- oder .json-Datei</translation>
    </message>
    <message>
        <source>Run Reports (*.csv *.json);;CSV (*.csv);;JSON (*.json)</source>
        <extracomment>A file dialog&apos;s filters; keep the patterns in parentheses and the &quot;;;&quot;.</extracomment>
        <translation>Kopierberichte (*.csv *.json);;CSV (*.csv);;JSON (*.json)</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
</context>
<context>
    <name>RunSession</name>
    <message>
        <source>%1 received everything.</source>
        <translation>%1 hat alles erhalten.</translation>
    </message>
    <message>
        <source>All %1 drives received everything.</source>
        <translation>Alle %1 Laufwerke haben alles erhalten.</translation>
    </message>
    <message>
        <source>and %1 more drives</source>
        <extracomment>The last line of a notification that lists only the first few drives.</extracomment>
        <translation>und %1 weitere Laufwerke</translation>
    </message>
</context>
<context>
    <name>SampleFiles</name>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Soll der Ordner geöffnet werden, in dem diese Beispieldateien gespeichert sind (damit Sie sie ansehen können, bevor Sie damit arbeiten)?</translation>
    </message>
</context>
<context>
    <name>SelectionTally</name>
    <message numerus="yes">
        <source>%n file(s), %1</source>
        <extracomment>The selection&apos;s count and size: &quot;309 files, 204 MB&quot;.</extracomment>
        <translation>
            <numerusform>%n Datei, %1</numerusform>
            <numerusform>%n Dateien, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (counting…)</source>
        <extracomment>Added to the count while folders are still being counted.</extracomment>
        <translation>%1 (wird gezählt…)</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>a folder stands in its place</source>
        <extracomment>Why the settings file cannot be written.</extracomment>
        <translation>an seiner Stelle steht ein Ordner</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a file.</source>
        <translation>Die Einstellungsdatei %1 ist keine Datei.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be written.</source>
        <translation>Die Einstellungsdatei %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The settings file could not be read, so Quorvel starts with its default settings and saves them in a new file.

The damaged file was kept as %1.</source>
        <translation>Die Einstellungsdatei konnte nicht gelesen werden. Quorvel startet daher mit den Standardeinstellungen und speichert sie in einer neuen Datei.

Die beschädigte Datei wurde als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read, nor moved aside (%2). Quorvel starts with its default settings and keeps changes only until it is closed.</source>
        <translation>Die Einstellungsdatei %1 konnte weder gelesen noch beiseitegelegt werden (%2). Quorvel startet mit den Standardeinstellungen und behält Änderungen nur bis zum Beenden.</translation>
    </message>
    <message>
        <source>Quorvel cannot save its settings in %1 (%2). It goes on with the settings it has and keeps changes only until it is closed.</source>
        <translation>Quorvel kann seine Einstellungen nicht in %1 speichern (%2). Es arbeitet mit den vorhandenen Einstellungen weiter und behält Änderungen nur bis zum Beenden.</translation>
    </message>
</context>
<context>
    <name>SleepInhibitor</name>
    <message>
        <source>Copying to USB drives</source>
        <extracomment>Why the computer does not go to sleep, as the desktop lists it.</extracomment>
        <translation>Kopieren auf USB-Laufwerke</translation>
    </message>
</context>
<context>
    <name>SourceList</name>
    <message>
        <source>Source File(s)</source>
        <translation>Quelldatei(en)</translation>
    </message>
</context>
<context>
    <name>SourceListCommands</name>
    <message>
        <source>Please select folder:</source>
        <translation>Bitte wählen Sie einen Ordner:</translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Dateien hinzufügen - Strg gedrückt halten, um mehrere Dateien auszuwählen</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <extracomment>A file dialog&apos;s filter; keep &quot;(*)&quot;.</extracomment>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1

was not added because it was not found.</source>
        <translation>%1

wurde nicht hinzugefügt, da es nicht gefunden wurde.</translation>
    </message>
    <message>
        <source>%1

was not added because it has bad characters in the filename.</source>
        <translation>%1

wurde nicht hinzugefügt, da der Dateiname ungültige Zeichen enthält.</translation>
    </message>
    <message>
        <source>%1

was not added because its path holds &quot;%2&quot;.</source>
        <translation>%1

wurde nicht hinzugefügt, da sein Pfad „%2“ enthält.</translation>
    </message>
    <message>
        <source>%1 more entries of the list were not added for the same reason.</source>
        <translation>%1 weitere Einträge der Liste wurden aus demselben Grund nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>%1

was not loaded because it could not be read (%2).</source>
        <translation>%1

wurde nicht geladen, da es nicht gelesen werden konnte (%2).</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) name(s) files that do not exist:</source>
        <translation>
            <numerusform>%n Zeile nennt eine Datei, die nicht existiert:</numerusform>
            <numerusform>%n Zeilen nennen Dateien, die nicht existieren:</numerusform>
        </translation>
    </message>
    <message>
        <source>They stay in the list, marked &quot;not found&quot; in the preview, and are copied only if they exist when copying starts.</source>
        <translation>Sie bleiben in der Liste, werden in der Vorschau als „nicht gefunden“ markiert und nur kopiert, wenn sie beim Start des Kopierens existieren.</translation>
    </message>
    <message>
        <source>Enter file extension to load:

(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>Dateiendung zum Laden eingeben:

(* für alle Dateien, txt für alle txt-Dateien, doc für alle doc-Dateien usw.)</translation>
    </message>
    <message>
        <source>Remove entries containing: </source>
        <translation>Einträge entfernen, die Folgendes enthalten: </translation>
    </message>
    <message>
        <source>Remove entries not containing: </source>
        <translation>Einträge entfernen, die Folgendes nicht enthalten: </translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
</context>
<context>
    <name>SourceListPanel</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Ziehen Sie Dateien hierher. Doppelklicken Sie auf einen Eintrag, um ihn zu entfernen. Ziehen Sie die |-Linie nach rechts aus dem Fenster, um die vollständigen Namen zu sehen.</translation>
    </message>
    <message>
        <source>&amp;Add Files</source>
        <translation>Dateien &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Add All Files &amp;In Folder</source>
        <translation>Alle Dateien &amp;im Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Add &amp;Folder</source>
        <translation>&amp;Ordner hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <extracomment>Empties the list of files to copy.</extracomment>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>Load List Of Files From &amp;Text File</source>
        <translation>Dateiliste aus &amp;Textdatei laden</translation>
    </message>
    <message>
        <source>Load Sample/&amp;Example Files</source>
        <translation>&amp;Beispieldateien laden</translation>
    </message>
    <message>
        <source>Re&amp;move Filenames Containing X</source>
        <extracomment>X stands for the text the user is asked for next.</extracomment>
        <translation>Dateinamen &amp;mit X entfernen</translation>
    </message>
    <message>
        <source>Remove Filenames N&amp;ot Containing X</source>
        <extracomment>X stands for the text the user is asked for next.</extracomment>
        <translation>Dateinamen oh&amp;ne X entfernen</translation>
    </message>
    <message>
        <source>Source files</source>
        <translation>Quelldateien</translation>
    </message>
    <message>
        <source>Adding files: %1 found so far.</source>
        <translation>Dateien werden hinzugefügt: bisher %1 gefunden.</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Open Containing &amp;Folder</source>
        <translation>Enthaltenden Ordner ö&amp;ffnen</translation>
    </message>
</context>
<context>
    <name>SourceWindow</name>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Keine Dateien hinzugefügt.</translation>
    </message>
    <message>
        <source>Replace Them</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Skip Those</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>A stick may already hold files of the same names as those to copy.

Replace them with these files, or skip those files and keep what the stick holds?</source>
        <translation>Ein Stick kann bereits Dateien mit denselben Namen enthalten wie die zu kopierenden.

Sollen sie durch diese Dateien ersetzt werden, oder sollen diese Dateien übersprungen werden und der Stick behält, was er hat?</translation>
    </message>
</context>
<context>
    <name>StickFormatter</name>
    <message>
        <source>Sticks cannot be formatted while a copy run is writing. Wait for the run to end, or stop it, then format.</source>
        <translation>Sticks können nicht formatiert werden, während ein Kopiervorgang schreibt. Warten Sie, bis er endet, oder stoppen Sie ihn, und formatieren Sie dann.</translation>
    </message>
    <message>
        <source>Sticks are formatted as vfat (FAT32) or exfat (exFAT), not as &quot;%1&quot;.</source>
        <translation>Sticks werden als vfat (FAT32) oder exfat (exFAT) formatiert, nicht als „%1“.</translation>
    </message>
    <message>
        <source>No stick was chosen to format.</source>
        <translation>Es wurde kein Stick zum Formatieren gewählt.</translation>
    </message>
    <message>
        <source>%1 is not a drive of the list, so it is not formatted.</source>
        <translation>%1 ist kein Laufwerk der Liste und wird daher nicht formatiert.</translation>
    </message>
    <message>
        <source>%1 is not a removable stick, so it is not formatted: only the sticks of the drive list are.</source>
        <translation>%1 ist kein Wechseldatenträger und wird daher nicht formatiert: Nur die Sticks der Laufwerksliste werden formatiert.</translation>
    </message>
    <message>
        <source>%1 %2 gets %3 by its size.</source>
        <extracomment>After why a label does not fit: &quot;STICK gets FAT32 by its size.&quot;</extracomment>
        <translation>%1 %2 erhält aufgrund seiner Größe %3.</translation>
    </message>
    <message>
        <source>%1 is not known to the UDisks2 service, so it cannot be formatted.</source>
        <translation>%1 ist dem UDisks2-Dienst nicht bekannt und kann daher nicht formatiert werden.</translation>
    </message>
    <message>
        <source>%1 is not on a removable drive as the UDisks2 service sees it, so it is not formatted.</source>
        <translation>%1 liegt aus Sicht des UDisks2-Dienstes nicht auf einem Wechsellaufwerk und wird daher nicht formatiert.</translation>
    </message>
    <message>
        <source>Formatted, but not mounted again: %1</source>
        <translation>Formatiert, aber nicht wieder eingehängt: %1</translation>
    </message>
    <message>
        <source>Format this stick? Everything on it will be erased.</source>
        <translation>Diesen Stick formatieren? Alle Daten darauf werden gelöscht.</translation>
    </message>
    <message>
        <source>Format these %1 sticks? Everything on them will be erased.</source>
        <translation>Diese %1 Sticks formatieren? Alle Daten darauf werden gelöscht.</translation>
    </message>
    <message>
        <source>The stick at %1</source>
        <translation>Der Stick unter %1</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <extracomment>A stick&apos;s label and where it is mounted: &quot;KURS at /media/anna/KURS/&quot;.</extracomment>
        <translation>%1 unter %2</translation>
    </message>
    <message>
        <source>%1: %2, without a label</source>
        <extracomment>%1 is a stick, %2 the file system it is given (&quot;FAT32&quot;).</extracomment>
        <translation>%1: %2, ohne Bezeichnung</translation>
    </message>
    <message>
        <source>%1: %2, labelled %3</source>
        <extracomment>%1 is a stick, %2 the file system it is given (&quot;FAT32&quot;), %3 its new label.</extracomment>
        <translation>%1: %2, Bezeichnung %3</translation>
    </message>
    <message>
        <source>%1: formatted as %2, mounted at %3</source>
        <translation>%1: als %2 formatiert, eingehängt unter %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 is a stick, %2 why it was not formatted.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>not formatted: %1</source>
        <translation>nicht formatiert: %1</translation>
    </message>
    <message>
        <source>The new label of the ticked sticks (up to 11 characters on FAT32):</source>
        <translation>Die neue Bezeichnung der ausgewählten Sticks (bis zu 11 Zeichen bei FAT32):</translation>
    </message>
</context>
<context>
    <name>UDisks2</name>
    <message>
        <source>%1 is in use: a file on it is still open. Close the programs and windows that use it, then eject it again.</source>
        <extracomment>%1 is &quot;The drive at /media/anna/KURS&quot; or &quot;The drive&quot;.</extracomment>
        <translation>%1 wird verwendet: Eine Datei darauf ist noch geöffnet. Schließen Sie die Programme und Fenster, die darauf zugreifen, und werfen Sie es dann erneut aus.</translation>
    </message>
    <message>
        <source>Mounting and ejecting drives needs the UDisks2 service, which is not available on this computer.</source>
        <translation>Zum Einhängen und Auswerfen von Laufwerken wird der UDisks2-Dienst benötigt, der auf diesem Computer nicht verfügbar ist.</translation>
    </message>
    <message>
        <source>The drive at %1</source>
        <translation>Das Laufwerk unter %1</translation>
    </message>
    <message>
        <source>%1 is not known to the UDisks2 service, so it cannot be ejected here.</source>
        <translation>%1 ist dem UDisks2-Dienst nicht bekannt und kann daher hier nicht ausgeworfen werden.</translation>
    </message>
    <message>
        <source>Formatting needs the UDisks2 service, which is not running on this computer.</source>
        <translation>Zum Formatieren wird der UDisks2-Dienst benötigt, der auf diesem Computer nicht läuft.</translation>
    </message>
    <message>
        <source>The stick is in use: a file on it is still open. Close the programs and windows that use it, then format it again.</source>
        <translation>Der Stick wird verwendet: Eine Datei darauf ist noch geöffnet. Schließen Sie die Programme und Fenster, die darauf zugreifen, und formatieren Sie ihn dann erneut.</translation>
    </message>
    <message>
        <source>Formatting</source>
        <extracomment>What failed, before UDisks2&apos;s own words.</extracomment>
        <translation>Formatieren</translation>
    </message>
    <message>
        <source>The drive</source>
        <translation>Das Laufwerk</translation>
    </message>
</context>
<context>
    <name>VolumeLabelRules</name>
    <message>
        <source>%1 labels cannot hold control characters such as a tab or a line break.</source>
        <extracomment>%1 is a file system, &quot;FAT32&quot;.</extracomment>
        <translation>Bezeichnungen für %1 dürfen keine Steuerzeichen wie Tabulator oder Zeilenumbruch enthalten.</translation>
    </message>
    <message>
        <source>%1 labels cannot hold &quot;%2&quot; (none of %3).</source>
        <translation>Bezeichnungen für %1 dürfen „%2“ nicht enthalten (keines von %3).</translation>
    </message>
    <message>
        <source>%1 labels take only the letters A to Z, digits, spaces and ASCII punctuation, not &quot;%2&quot;; exFAT labels can hold it.</source>
        <translation>Bezeichnungen für %1 erlauben nur die Buchstaben A bis Z, Ziffern, Leerzeichen und ASCII-Satzzeichen, nicht „%2“; exFAT-Bezeichnungen dürfen es enthalten.</translation>
    </message>
    <message>
        <source>%1 labels hold at most %2 UTF-16 units (an emoji takes two): &quot;%3&quot; needs %4.</source>
        <translation>Bezeichnungen für %1 fassen höchstens %2 UTF-16-Einheiten (ein Emoji belegt zwei): „%3“ braucht %4.</translation>
    </message>
    <message>
        <source>%1 labels hold at most %2 characters: &quot;%3&quot; has %4.</source>
        <translation>Bezeichnungen für %1 fassen höchstens %2 Zeichen: „%3“ hat %4.</translation>
    </message>
</context>
<context>
    <name>Volumes</name>
    <message>
        <source>serial %1</source>
        <extracomment>A stick&apos;s serial number, after its maker and model.</extracomment>
        <translation>Seriennummer %1</translation>
    </message>
</context>
<context>
    <name>WindowConventions</name>
    <message>
        <source>The skin file %1 cannot be read: %2</source>
        <translation>Die Design-Datei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The pointer file %1 cannot be read: %2</source>
        <translation>Die Mauszeiger-Datei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The pointer file %1 is not a picture that can be read.</source>
        <translation>Die Mauszeiger-Datei %1 ist kein lesbares Bild.</translation>
    </message>
</context>
<context>
    <name>WorkProgress</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
</TS>
