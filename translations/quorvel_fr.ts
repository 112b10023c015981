<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AllDrivesOptionWindow</name>
    <message numerus="yes">
        <source>%n stick(s) are plugged in but not mounted, so not listed. Open them in the file manager to mount them; they are then listed at once.</source>
        <translation>
            <numerusform>%n clé est branchée mais non montée, elle n&apos;est donc pas listée. Ouvrez-la dans le gestionnaire de fichiers pour la monter&#xa0;; elle apparaît alors aussitôt.</numerusform>
            <numerusform>%n clés sont branchées mais non montées, elles ne sont donc pas listées. Ouvrez-les dans le gestionnaire de fichiers pour les monter&#xa0;; elles apparaissent alors aussitôt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stick(s) are mounted at a folder whose name is not valid UTF-8 (%1), so not listed: mount it at a folder with a readable name to use it.</source>
        <extracomment>%1 is the list of the folders&apos; names.</extracomment>
        <translation>
            <numerusform>%n clé est montée dans un dossier dont le nom n&apos;est pas en UTF-8 valide (%1), elle n&apos;est donc pas listée&#xa0;: montez-la dans un dossier au nom lisible pour l&apos;utiliser.</numerusform>
            <numerusform>%n clés sont montées dans des dossiers dont le nom n&apos;est pas en UTF-8 valide (%1), elles ne sont donc pas listées&#xa0;: montez-les dans un dossier au nom lisible pour les utiliser.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Enable &quot;Seeing&quot; All Drives</source>
        <translation>&amp;Afficher tous les lecteurs</translation>
    </message>
    <message>
        <source>Check this checkbox if you want to show all drives mounted on this computer. WARNING: Only enable this feature if you know that your device is plugged in and not being seen. Please note that this feature will show regular hard drives that you probably don&apos;t want to copy to so you&apos;ll have to be a little more careful if you enable this feature.</source>
        <translation>Cochez cette case pour afficher tous les lecteurs montés sur cet ordinateur. ATTENTION&#xa0;: n&apos;activez cette fonction que si vous savez que votre périphérique est branché mais n&apos;apparaît pas. Notez que cette fonction affiche aussi les disques durs ordinaires, sur lesquels vous ne voulez sans doute pas copier&#xa0;: soyez donc un peu plus prudent si vous l&apos;activez.</translation>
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
        <translation>Prêt</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Aucun fichier ajouté.</translation>
    </message>
    <message>
        <source>%1 entries would be written to the same place on each drive; the later one would replace the earlier. Copy anyway?</source>
        <translation>%1 entrées seraient écrites au même endroit sur chaque lecteur&#xa0;; la dernière remplacerait la précédente. Copier quand même&#xa0;?</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>A button: copy now.</extracomment>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Skip drives that are too small</source>
        <translation>Ignorer les lecteurs trop petits</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Status: Ready</source>
        <translation>État&#xa0;: prêt</translation>
    </message>
    <message>
        <source>Status: Stopping</source>
        <translation>État&#xa0;: arrêt en cours</translation>
    </message>
    <message>
        <source>Status: Copying</source>
        <translation>État&#xa0;: copie en cours</translation>
    </message>
    <message>
        <source>Status: Copying %1 of %2 drives · %3% </source>
        <extracomment>The window&apos;s status line: %1 of the %2 drives started, %3 percent of the run done.</extracomment>
        <translation>État&#xa0;: copie sur %1 des %2 lecteurs · %3&#xa0;% </translation>
    </message>
    <message numerus="yes">
        <source>%n drive(s) is/are finished and can be taken out once it is/they are ejected.</source>
        <translation>
            <numerusform>%n lecteur est terminé et pourra être retiré une fois éjecté.</numerusform>
            <numerusform>%n lecteurs sont terminés et pourront être retirés une fois éjectés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Eject Finished Drives</source>
        <translation>Éjecter les lecteurs terminés</translation>
    </message>
    <message>
        <source>Keep Them</source>
        <translation>Les garder</translation>
    </message>
    <message>
        <source>Each stick is filled with the set as soon as it is formatted.</source>
        <extracomment>After the list of sticks to format: what happens once they are formatted.</extracomment>
        <translation>Chaque clé reçoit la sélection dès qu’elle est formatée.</translation>
    </message>
    <message>
        <source>Formatting…</source>
        <translation>Formatage…</translation>
    </message>
    <message>
        <source>Status: Formatting and copying</source>
        <translation>État&#xa0;: formatage et copie</translation>
    </message>
</context>
<context>
    <name>CapacityResult</name>
    <message>
        <source>its files cannot be read back from the stick itself: %1</source>
        <translation>ses fichiers ne peuvent pas être relus depuis la clé elle-même&#xa0;: %1</translation>
    </message>
    <message>
        <source>all %1 free space reads back correctly</source>
        <translation>les %1 d&apos;espace libre se relisent correctement</translation>
    </message>
    <message>
        <source>holds %1 of the %2 it claims</source>
        <extracomment>&quot;holds 34 MB of the 67 MB it claims&quot;: a stick that holds less than it says.</extracomment>
        <translation>contient %1 sur les %2 annoncés</translation>
    </message>
    <message>
        <source>data written past that overwrites earlier data</source>
        <translation>les données écrites au-delà écrasent les précédentes</translation>
    </message>
    <message>
        <source>%1 of what was written reads back wrong</source>
        <translation>%1 des données écrites se relisent de façon erronée</translation>
    </message>
    <message>
        <source>writing failed after %1: %2</source>
        <translation>l&apos;écriture a échoué après %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>not checked: %1</source>
        <translation>non vérifiée&#xa0;: %1</translation>
    </message>
    <message>
        <source>removed during the check</source>
        <translation>retirée pendant la vérification</translation>
    </message>
    <message>
        <source>check stopped</source>
        <translation>vérification arrêtée</translation>
    </message>
    <message>
        <source>the check&apos;s files could not be removed (%1): its file system may be damaged too, format it before use</source>
        <translation>les fichiers de la vérification n&apos;ont pas pu être supprimés (%1)&#xa0;: son système de fichiers est peut-être endommagé lui aussi, formatez-la avant usage</translation>
    </message>
    <message>
        <source>the check&apos;s files could not be removed: %1</source>
        <translation>les fichiers de la vérification n&apos;ont pas pu être supprimés&#xa0;: %1</translation>
    </message>
    <message>
        <source>an earlier check&apos;s files could not be removed: %1</source>
        <translation>les fichiers d&apos;une vérification précédente n&apos;ont pas pu être supprimés&#xa0;: %1</translation>
    </message>
    <message>
        <source>it has no free space</source>
        <translation>elle n&apos;a pas d&apos;espace libre</translation>
    </message>
    <message>
        <source>their removal could not be synced: %1</source>
        <translation>leur suppression n&apos;a pas pu être synchronisée&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>CheckProgress</name>
    <message>
        <source>Waiting</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Synchronisation…</translation>
    </message>
    <message>
        <source>Removing the check&apos;s files…</source>
        <translation>Suppression des fichiers de vérification…</translation>
    </message>
    <message>
        <source>Writing %1%</source>
        <translation>Écriture %1&#xa0;%</translation>
    </message>
    <message>
        <source>Reading %1%</source>
        <translation>Lecture %1&#xa0;%</translation>
    </message>
    <message>
        <source>%1 MB/s</source>
        <extracomment>A speed in megabytes a second, with one decimal.</extracomment>
        <translation>%1 MB/s</translation>
    </message>
    <message>
        <source>%1 left</source>
        <extracomment>The time still needed, &quot;0:31 left&quot;.</extracomment>
        <translation>%1 restant</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage:</source>
        <translation>Utilisation&#xa0;:</translation>
    </message>
    <message>
        <source>drives   lists the removable drives (all drives with --all): mount point, label.</source>
        <extracomment>Keep the command, the options and the line breaks (at most 80 columns a line).</extracomment>
        <translation>drives   liste les lecteurs amovibles (tous avec --all)&#xa0;: point de montage, nom.</translation>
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
        <translation>copy     copie les sources sur chaque lecteur désigné par point de montage ou
         nom. Un dossier nommé sans &apos;/&apos; final arrive tel quel, comme avec cp -r
         (DRIVE/FOLDER/...)&#xa0;; avec un &apos;/&apos; final (ou finissant par &apos;.&apos; ou &apos;..&apos;),
         son contenu est fusionné à la racine de chaque lecteur, comme dans les
         fenêtres. Un fichier arrive à la racine de chaque lecteur. Les sources
         relatives sont lues depuis le dossier courant.
         --depth N (0 à 255) garde les N derniers dossiers de chaque source&#xa0;; un
         dossier nommé sans &apos;/&apos; garde au moins son propre nom&#xa0;: --depth 0 et 1
         donnent tous deux DRIVE/FOLDER/ et --depth 2 ajoute le dossier parent.
         --to désigne les lecteurs par point de montage ou nom&#xa0;; un nom vaut
         pour tout lecteur qui le porte, un lecteur cité deux fois est écrit une
         fois. Après --to, tout nom est un lecteur jusqu&apos;à &apos;--&apos;&#xa0;; ensuite, tout
         nom est une source, même commençant par &apos;-&apos;&#xa0;: --to précède donc &apos;--&apos;.
         --at-a-time N (1 à 255) écrit N lecteurs à la fois (tous s&apos;il est
         omis). La vérification suit le réglage des fenêtres.
         --only-changed garde tel quel un fichier déjà présent de même taille et
         même date de modification (à la précision du système de fichiers)&#xa0;;
         --checksum compare le contenu (implique --only-changed).
         --mirror supprime aussi ce que les dossiers écrits ont hors sélection&#xa0;:
         pour une sélection fusionnée à la racine, tout le reste du lecteur.
         --report FILE écrit un rapport (par lecteur&#xa0;: nom, n°&#xa0;de série,
         capacité, fichiers écrits, inchangés, non copiés, octets, résultat,
         vérifié, début, fin), CSV ou JSON selon l&apos;extension (.csv, .json).</translation>
    </message>
    <message>
        <source>check    writes the free space of every drive given by mount point or label
         full and reads it back, all drives at once, to find sticks that hold
         less than they claim. Its files go at the end, and at a stop. A stick
         that holds less may lose files it already had.</source>
        <extracomment>Keep the command, the options and the line breaks (at most 80 columns a line).</extracomment>
        <translation>check    remplit l&apos;espace libre de chaque lecteur désigné par point de montage
         ou nom, puis le relit, tous à la fois, pour trouver les clés qui
         contiennent moins qu&apos;annoncé. Ses fichiers sont supprimés à la fin et à
         l&apos;arrêt. Une telle clé peut perdre des fichiers qu&apos;elle avait déjà.</translation>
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
        <translation>format   efface les clés amovibles désignées par point de montage ou nom, et
         crée sur chacune un système de fichiers nommé NAME (&quot;&quot; pour aucun) via
         UDisks2, toutes ensemble, puis les remonte&#xa0;: une ligne par clé avec son
         nouveau point de montage (lignes JSON avec --json). --fs vfat donne
         FAT32, --fs exfat exFAT&#xa0;; sans --fs, FAT32 jusqu&apos;à 32 GiB et exFAT
         au-delà. Noms FAT32&#xa0;: 11 caractères ASCII au plus, mis en majuscules,
         aucun de * ? . , ; : / \ | + = &lt; &gt; [ ] &quot;&#xa0;; noms exFAT&#xa0;: 11 unités
         UTF-16 au plus, aucun de &quot; * / : &lt; &gt; ? \ |. Il demande confirmation sur
         un terminal, sauf avec --yes. Code de sortie&#xa0;: 0&#xa0;toutes formatées,
         1&#xa0;non, 2&#xa0;erreur d&apos;utilisation (nom incorrect, ou ni terminal ni
         --yes)&#xa0;; Ctrl-C laisse finir les formatages en cours, puis renvoie 130.</translation>
    </message>
    <message>
        <source>Exit status: 0 every drive complete (check: every drive holds what it claims),
1 some drive fell short, 2 usage error,
130 interrupted: Ctrl-C, SIGTERM and SIGHUP (a closed terminal or SSH session)
stop as the Stop button does; files being written are left safe, drives synced.
</source>
        <extracomment>Keep the line breaks (at most 80 columns a line).</extracomment>
        <translation>Code de sortie&#xa0;: 0 chaque lecteur complet (check&#xa0;: contient ce qu&apos;il annonce),
1 un lecteur incomplet, 2 erreur d&apos;utilisation, 130 interrompu&#xa0;: Ctrl-C, SIGTERM
et SIGHUP (terminal ou session SSH fermés) arrêtent comme le bouton d&apos;arrêt&#xa0;;
les fichiers en cours d&apos;écriture restent intacts, les lecteurs synchronisés.
</translation>
    </message>
    <message>
        <source>unknown option for drives: %1</source>
        <translation>option inconnue pour drives&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 takes a whole number from %2 to 255</source>
        <translation>%1 attend un nombre entier de %2 à 255</translation>
    </message>
    <message>
        <source>%1 takes a whole number from %2 to 255, not &quot;%3&quot;</source>
        <translation>%1 attend un nombre entier de %2 à 255, et non «&#xa0;%3&#xa0;»</translation>
    </message>
    <message>
        <source>--report takes a file name ending in .csv or .json</source>
        <translation>--report attend un nom de fichier se terminant par .csv ou .json</translation>
    </message>
    <message>
        <source>unknown option for copy: %1</source>
        <translation>option inconnue pour copy&#xa0;: %1</translation>
    </message>
    <message>
        <source>a drive named by --to is empty</source>
        <translation>un lecteur donné à --to a un nom vide</translation>
    </message>
    <message>
        <source>a source is empty</source>
        <translation>une source a un nom vide</translation>
    </message>
    <message>
        <source>copy needs at least one source</source>
        <translation>copy demande au moins une source</translation>
    </message>
    <message>
        <source>copy needs --to DRIVE... or --to-all-removable</source>
        <translation>copy demande --to DRIVE... ou --to-all-removable</translation>
    </message>
    <message>
        <source>%1 is not a mounted drive</source>
        <translation>%1 n&apos;est pas un lecteur monté</translation>
    </message>
    <message>
        <source>no mounted drive is labelled %1</source>
        <translation>aucun lecteur monté ne porte le nom %1</translation>
    </message>
    <message>
        <source>no removable drive is mounted</source>
        <translation>aucun lecteur amovible n&apos;est monté</translation>
    </message>
    <message>
        <source>the run report could not be written to %1: %2</source>
        <translation>le rapport de copie n&apos;a pas pu être écrit dans %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>unknown option for check: %1</source>
        <translation>option inconnue pour check&#xa0;: %1</translation>
    </message>
    <message>
        <source>a drive to check is empty</source>
        <translation>un lecteur à vérifier a un nom vide</translation>
    </message>
    <message>
        <source>check needs at least one drive</source>
        <translation>check demande au moins un lecteur</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>commande inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>CopyFailure</name>
    <message>
        <source>the drive was removed</source>
        <translation>le lecteur a été retiré</translation>
    </message>
    <message>
        <source>no space left on the drive</source>
        <translation>plus d&apos;espace libre sur le lecteur</translation>
    </message>
    <message>
        <source>the drive is read-only</source>
        <translation>le lecteur est en lecture seule</translation>
    </message>
    <message>
        <source>name not allowed on this drive</source>
        <translation>nom non autorisé sur ce lecteur</translation>
    </message>
    <message>
        <source>another entry has this name on this drive (names differ only in case)</source>
        <translation>une autre entrée porte ce nom sur ce lecteur (les noms ne diffèrent que par la casse)</translation>
    </message>
    <message>
        <source>the file is too large for the drive&apos;s file system</source>
        <translation>le fichier est trop volumineux pour le système de fichiers du lecteur</translation>
    </message>
    <message>
        <source>the source is missing</source>
        <translation>la source est introuvable</translation>
    </message>
    <message>
        <source>the source cannot be read</source>
        <translation>la source ne peut pas être lue</translation>
    </message>
    <message>
        <source>the source changed while it was copied</source>
        <translation>la source a changé pendant la copie</translation>
    </message>
    <message>
        <source>the file of this name on the drive is one of the sources, and stays</source>
        <translation>le fichier de ce nom sur le lecteur est l&apos;une des sources, et il est conservé</translation>
    </message>
    <message>
        <source>copying was stopped</source>
        <translation>la copie a été arrêtée</translation>
    </message>
    <message>
        <source>a link on the drive stands in the way (links on a drive are not followed)</source>
        <translation>un lien sur le lecteur fait obstacle (les liens d&apos;un lecteur ne sont pas suivis)</translation>
    </message>
    <message>
        <source>a mount on the drive leads outside it</source>
        <translation>un point de montage sur le lecteur mène hors de celui-ci</translation>
    </message>
    <message>
        <source>the drive could not be written</source>
        <translation>l&apos;écriture sur le lecteur a échoué</translation>
    </message>
    <message>
        <source>the copy on the drive differs from the source</source>
        <translation>la copie sur le lecteur diffère de la source</translation>
    </message>
</context>
<context>
    <name>CopyPlan</name>
    <message>
        <source>Summary/Preview Before Copying</source>
        <translation>Résumé/aperçu avant la copie</translation>
    </message>
    <message>
        <source>not found: nothing of this name exists, so nothing is copied</source>
        <translation>introuvable&#xa0;: rien de ce nom n&apos;existe, donc rien n&apos;est copié</translation>
    </message>
    <message>
        <source>Would be written to the same place on each drive as:</source>
        <translation>Seraient écrites au même endroit sur chaque lecteur, sous&#xa0;:</translation>
    </message>
    <message>
        <source>%1 (at %2)</source>
        <extracomment>An entry of the source list and where on each drive it would go.</extracomment>
        <translation>%1 (vers %2)</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 autres</translation>
    </message>
    <message>
        <source>The later one would replace the earlier.</source>
        <translation>La dernière remplacerait la précédente.</translation>
    </message>
    <message>
        <source>Ready</source>
        <extracomment>A drive&apos;s status: ticked, it will be written when copying starts.</extracomment>
        <translation>Prêt</translation>
    </message>
    <message>
        <source> will be copied to </source>
        <translation> sera copié vers </translation>
    </message>
</context>
<context>
    <name>DriveChecks</name>
    <message>
        <source>The drive is no longer mounted there</source>
        <translation>Le lecteur n&apos;est plus monté à cet emplacement</translation>
    </message>
</context>
<context>
    <name>DriveFileSystem</name>
    <message>
        <source>its file system driver (%1) does not say which device it reads</source>
        <translation>son pilote de système de fichiers (%1) n&apos;indique pas quel périphérique il lit</translation>
    </message>
    <message>
        <source>its device %1 cannot be opened (%2)</source>
        <translation>son périphérique %1 ne peut pas être ouvert (%2)</translation>
    </message>
    <message>
        <source>its device %1 could not be flushed (%2)</source>
        <translation>son périphérique %1 n&apos;a pas pu être vidé (%2)</translation>
    </message>
</context>
<context>
    <name>DriveList</name>
    <message>
        <source>%1 %2%</source>
        <extracomment>A drive&apos;s status read out with its progress bar: &quot;Syncing… 100%&quot;.</extracomment>
        <translation>%1 %2&#xa0;%</translation>
    </message>
    <message>
        <source>%1 free</source>
        <extracomment>The Free column: a drive&apos;s free space, &quot;3.2 GB free&quot;.</extracomment>
        <translation>%1 libres</translation>
    </message>
    <message>
        <source>%1% done</source>
        <extracomment>A drive&apos;s progress as a screen reader says it.</extracomment>
        <translation>%1&#xa0;% terminé</translation>
    </message>
    <message>
        <source>Destination Drive</source>
        <translation>Lecteur de destination</translation>
    </message>
    <message>
        <source>Drive Label</source>
        <translation>Nom du volume</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Size</source>
        <extracomment>Column header: the size of a drive.</extracomment>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Free</source>
        <extracomment>Column header: a drive&apos;s free space.</extracomment>
        <translation>Libre</translation>
    </message>
    <message>
        <source>Not mounted</source>
        <translation>Non monté</translation>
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
            <numerusform>%n octet</numerusform>
            <numerusform>%n octets</numerusform>
        </translation>
    </message>
    <message>
        <source>Stick</source>
        <extracomment>Column header: which physical stick a drive is (maker, model, serial number).</extracomment>
        <translation>Clé</translation>
    </message>
</context>
<context>
    <name>DriveListPanel</name>
    <message>
        <source>Double-click item to remove it.</source>
        <translation>Double-cliquez sur un élément pour le retirer.</translation>
    </message>
    <message>
        <source>Destination drives</source>
        <translation>Lecteurs de destination</translation>
    </message>
    <message>
        <source>&amp;Refresh List</source>
        <translation>&amp;Actualiser la liste</translation>
    </message>
    <message>
        <source>C&amp;lear List</source>
        <extracomment>Empties the list of drives to copy to.</extracomment>
        <translation>&amp;Vider la liste</translation>
    </message>
    <message>
        <source>Chec&amp;k All</source>
        <translation>&amp;Tout cocher</translation>
    </message>
    <message>
        <source>&amp;Uncheck All</source>
        <translation>Tout &amp;décocher</translation>
    </message>
    <message>
        <source>Show Only USB &amp;Drives In List</source>
        <translation>Afficher &amp;uniquement les lecteurs USB</translation>
    </message>
    <message>
        <source>I &amp;Don&apos;t See My Drive</source>
        <translation>Je ne vois pas mon &amp;lecteur</translation>
    </message>
    <message>
        <source>&amp;Eject</source>
        <translation>É&amp;jecter</translation>
    </message>
    <message>
        <source>%1 cannot be ejected while files are being copied. Wait for the copy to finish or stop it, then eject the drive.</source>
        <translation>%1 ne peut pas être éjecté pendant la copie de fichiers. Attendez la fin de la copie ou arrêtez-la, puis éjectez le lecteur.</translation>
    </message>
    <message>
        <source>Show the &amp;Stick Column</source>
        <translation>Afficher la colonne &amp;Clé</translation>
    </message>
    <message>
        <source>&amp;Stop Checking</source>
        <translation>&amp;Arrêter le test</translation>
    </message>
    <message>
        <source>&amp;Check Drives…</source>
        <translation>&amp;Tester les lecteurs…</translation>
    </message>
    <message>
        <source>&amp;Format…</source>
        <translation>&amp;Formater…</translation>
    </message>
    <message>
        <source>Drives cannot be checked while files are being copied.</source>
        <translation>Les lecteurs ne peuvent pas être testés pendant une copie.</translation>
    </message>
    <message>
        <source>Tick at least one drive.</source>
        <translation>Cochez au moins un lecteur.</translation>
    </message>
    <message numerus="yes">
        <source>Check %n drive(s)? The free space of each is written full and read back, which takes about as long as filling it twice. Nothing on the drives changes: the check removes its own files at the end.</source>
        <translation>
            <numerusform>Tester %n lecteur&#xa0;? Son espace libre est rempli puis relu, ce qui prend environ deux fois le temps de le remplir. Rien ne change sur le lecteur&#xa0;: le test supprime ses propres fichiers à la fin.</numerusform>
            <numerusform>Tester %n lecteurs&#xa0;? L&apos;espace libre de chacun est rempli puis relu, ce qui prend environ deux fois le temps de le remplir. Rien ne change sur les lecteurs&#xa0;: le test supprime ses propres fichiers à la fin.</numerusform>
        </translation>
    </message>
    <message>
        <source>The check was stopped.</source>
        <translation>Le test a été arrêté.</translation>
    </message>
    <message>
        <source>Every drive holds what it claims.</source>
        <translation>Chaque lecteur contient ce qu&apos;il annonce.</translation>
    </message>
    <message>
        <source>Some drives hold less than they claim, or could not be checked.</source>
        <translation>Certains lecteurs contiennent moins qu&apos;ils n&apos;annoncent, ou n&apos;ont pas pu être testés.</translation>
    </message>
    <message>
        <source>Drives cannot be checked until the window&apos;s current task has ended.</source>
        <translation>Les lecteurs ne peuvent être testés qu&apos;une fois la tâche en cours de la fenêtre terminée.</translation>
    </message>
    <message>
        <source>Drives cannot be formatted until the window&apos;s current task has ended.</source>
        <translation>Les lecteurs ne peuvent être formatés qu&apos;une fois la tâche en cours de la fenêtre terminée.</translation>
    </message>
</context>
<context>
    <name>DriveTally</name>
    <message numerus="yes">
        <source>Each of the %n drive(s)</source>
        <translation>
            <numerusform>Chacun des %n lecteurs</numerusform>
            <numerusform>Chacun des %n lecteurs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n drive(s) (%1)</source>
        <extracomment>%n drives, then the first few of their names.</extracomment>
        <translation>
            <numerusform>%n lecteur (%1)</numerusform>
            <numerusform>%n lecteurs (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>Please email screenshot of this message to %1</source>
        <translation>Veuillez envoyer une capture d&apos;écran de ce message par e-mail à %1</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Erreur de l&apos;application</translation>
    </message>
</context>
<context>
    <name>FileSystemRules</name>
    <message>
        <source>this file system</source>
        <translation>ce système de fichiers</translation>
    </message>
</context>
<context>
    <name>FolderWalk</name>
    <message>
        <source>%1 unreadable</source>
        <translation>%1 illisible(s)</translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) not valid UTF-8</source>
        <translation>
            <numerusform>%n nom non valide en UTF-8</numerusform>
            <numerusform>%n noms non valides en UTF-8</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n path(s) too long</source>
        <translation>
            <numerusform>%n chemin trop long</numerusform>
            <numerusform>%n chemins trop longs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) was/were not added: %1.</source>
        <extracomment>%2 lists why: &quot;2 unreadable, 1 path too long&quot;.</extracomment>
        <translation>
            <numerusform>%n fichier n&apos;a pas été ajouté&#xa0;: %1.</numerusform>
            <numerusform>%n fichiers n&apos;ont pas été ajoutés&#xa0;: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) with control characters or &quot;?&quot;</source>
        <translation>
            <numerusform>%n nom avec des caractères de contrôle ou «&#xa0;?&#xa0;»</numerusform>
            <numerusform>%n noms avec des caractères de contrôle ou «&#xa0;?&#xa0;»</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n link(s) to a folder outside the one added</source>
        <translation>
            <numerusform>%n lien vers un dossier hors de celui ajouté</numerusform>
            <numerusform>%n liens vers un dossier hors de celui ajouté</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 on a system file system such as /proc or /sys</source>
        <translation>%1 sur un système de fichiers système comme /proc ou /sys</translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) was/were not walked: %1.</source>
        <translation>
            <numerusform>%n dossier n&apos;a pas été parcouru&#xa0;: %1.</numerusform>
            <numerusform>%n dossiers n&apos;ont pas été parcourus&#xa0;: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>No files were added: the folder belongs to a system file system such as /proc or /sys, whose entries are not files.</source>
        <translation>Aucun fichier n&apos;a été ajouté&#xa0;: le dossier appartient à un système de fichiers système comme /proc ou /sys, dont les entrées ne sont pas des fichiers.</translation>
    </message>
    <message>
        <source>No files were added: the folder cannot be read.</source>
        <translation>Aucun fichier n&apos;a été ajouté&#xa0;: le dossier ne peut pas être lu.</translation>
    </message>
    <message>
        <source>No files were added.</source>
        <translation>Aucun fichier n&apos;a été ajouté.</translation>
    </message>
    <message>
        <source>No files were added: the folder holds no files to add (names beginning with &quot;.&quot; or &quot;~&quot; are left out).</source>
        <translation>Aucun fichier n&apos;a été ajouté&#xa0;: le dossier ne contient aucun fichier à ajouter (les noms commençant par «&#xa0;.&#xa0;» ou «&#xa0;~&#xa0;» sont ignorés).</translation>
    </message>
    <message>
        <source>No files were added: no file matches &quot;%1&quot;.</source>
        <translation>Aucun fichier n&apos;a été ajouté&#xa0;: aucun fichier ne correspond à «&#xa0;%1&#xa0;».</translation>
    </message>
</context>
<context>
    <name>FormatCommand</name>
    <message>
        <source>--fs takes vfat or exfat</source>
        <translation>--fs attend vfat ou exfat</translation>
    </message>
    <message>
        <source>--fs takes vfat or exfat, not &quot;%1&quot;</source>
        <translation>--fs attend vfat ou exfat, et non «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>--label takes the new label (&quot;&quot; for none)</source>
        <translation>--label attend le nouveau nom de volume (&quot;&quot; pour aucun)</translation>
    </message>
    <message>
        <source>unknown option for format: %1</source>
        <translation>option inconnue pour format&#xa0;: %1</translation>
    </message>
    <message>
        <source>a drive to format is empty</source>
        <translation>un lecteur à formater a un nom vide</translation>
    </message>
    <message>
        <source>format needs --label NAME (&quot;&quot; for no label)</source>
        <translation>format demande --label NAME (&quot;&quot; pour aucun nom)</translation>
    </message>
    <message>
        <source>format needs at least one drive</source>
        <translation>format demande au moins un lecteur</translation>
    </message>
    <message>
        <source>%1: %2 at %3</source>
        <extracomment>A formatted stick: where it was, its file system and label, where it is mounted now.</extracomment>
        <translation>%1&#xa0;: %2, point de montage %3</translation>
    </message>
    <message>
        <source>Format? [y/N] </source>
        <extracomment>The answer that formats stays &quot;y&quot; or &quot;yes&quot; in every language.</extracomment>
        <translation>Formater&#xa0;? [y/N] </translation>
    </message>
    <message>
        <source>format erases the sticks and asks first; with no terminal to ask on, give --yes</source>
        <translation>format efface les clés et demande d&apos;abord confirmation&#xa0;; sans terminal pour la demander, indiquez --yes</translation>
    </message>
    <message>
        <source>nothing was formatted</source>
        <translation>rien n&apos;a été formaté</translation>
    </message>
    <message>
        <source>formatting cannot stop halfway; the sticks being formatted are finished first</source>
        <translation>le formatage ne peut pas s&apos;arrêter en cours de route&#xa0;; les clés en cours de formatage sont d&apos;abord terminées</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <source>The home page %1 could not be opened.</source>
        <translation>La page d&apos;accueil %1 n&apos;a pas pu être ouverte.</translation>
    </message>
</context>
<context>
    <name>InsertFirstDriveWindow</name>
    <message>
        <source>Please insert the first drive into the slot and press &apos;Next&apos;</source>
        <translation>Veuillez insérer le premier lecteur dans le port, puis appuyer sur «&#xa0;Suivant&#xa0;»</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Suivant &gt;</translation>
    </message>
</context>
<context>
    <name>Lane</name>
    <message>
        <source>%1 unchanged</source>
        <translation>%1 inchangé</translation>
    </message>
    <message>
        <source>%1 copied</source>
        <translation>%1 copié</translation>
    </message>
    <message>
        <source>%1 not copied: %2</source>
        <translation>%1 non copié&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 copied, except: %2</source>
        <translation>%1 copié, sauf&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1: %2 of %3 copied; %4 not copied: %5</source>
        <extracomment>%1 is a folder; %2 of its %3 files were copied, %4 were not because of %5.</extracomment>
        <translation>%1&#xa0;: %2 fichiers sur %3 copiés&#xa0;; %4 non copiés&#xa0;: %5</translation>
    </message>
    <message>
        <source>%1 not copied</source>
        <extracomment>Of a drive: files that could not be copied.</extracomment>
        <translation>%1 non copié(s)</translation>
    </message>
    <message numerus="yes">
        <source>%n differ(s) from the source</source>
        <extracomment>Of a drive: files whose copy differs from the source when read back.</extracomment>
        <translation>
            <numerusform>%n diffère de la source</numerusform>
            <numerusform>%n diffèrent de la source</numerusform>
        </translation>
    </message>
    <message>
        <source>not synced</source>
        <extracomment>Of a drive: what was written may not all have reached it.</extracomment>
        <translation>non synchronisé</translation>
    </message>
    <message>
        <source>not synced: %1</source>
        <translation>non synchronisé&#xa0;: %1</translation>
    </message>
    <message>
        <source>nothing was removed from a drive that holds the sources</source>
        <translation>rien n&apos;a été supprimé d&apos;un lecteur qui contient les sources</translation>
    </message>
    <message>
        <source>could not be removed: %1</source>
        <translation>suppression impossible&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>LaneProgress</name>
    <message>
        <source>Copying %1%</source>
        <translation>Copie %1&#xa0;%</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Synchronisation…</translation>
    </message>
    <message>
        <source>Verifying %1%…</source>
        <translation>Vérification %1&#xa0;%…</translation>
    </message>
    <message>
        <source>%1 MB/s</source>
        <extracomment>A speed in megabytes a second, with one decimal.</extracomment>
        <translation>%1 MB/s</translation>
    </message>
    <message>
        <source>%1 left</source>
        <extracomment>The time still needed, &quot;0:31 left&quot;.</extracomment>
        <translation>%1 restant</translation>
    </message>
</context>
<context>
    <name>LogTextExport</name>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <extracomment>A file dialog&apos;s filters; keep the patterns in parentheses and the &quot;;;&quot;.</extracomment>
        <translation>Fichiers texte (*.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Terminé.</translation>
    </message>
</context>
<context>
    <name>LogWindow</name>
    <message>
        <source>Save Log To &amp;Text File</source>
        <translation>Enregistrer le journal en &amp;texte</translation>
    </message>
    <message>
        <source>Save Log To &amp;Excel File</source>
        <translation>Enregistrer le journal en &amp;Excel</translation>
    </message>
    <message>
        <source>&amp;Finished</source>
        <translation>Ter&amp;miné</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Saving the log: %1 of %2 rows written.</source>
        <translation>Enregistrement du journal&#xa0;: %1 lignes sur %2 écrites.</translation>
    </message>
    <message>
        <source>Copying is in progress. Stop copying and close?</source>
        <translation>Une copie est en cours. Arrêter la copie et fermer&#xa0;?</translation>
    </message>
    <message>
        <source>Save As Text File…</source>
        <translation>Enregistrer en fichier texte…</translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation>Ne pas enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save the log?

Its rows are gone once the window closes.</source>
        <translation>Enregistrer le journal&#xa0;?

Ses lignes seront perdues à la fermeture de la fenêtre.</translation>
    </message>
    <message>
        <source>Save &amp;Run Report…</source>
        <translation>Enregistrer le &amp;rapport…</translation>
    </message>
</context>
<context>
    <name>LogWorkbookExport</name>
    <message>
        <source>The workbook could not be created.</source>
        <translation>Le classeur n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>The log was saved as %1.

No spreadsheet application is set up to open .xlsx files on this computer; any program that reads them can open it.</source>
        <translation>Le journal a été enregistré sous %1.

Aucun tableur n&apos;est configuré pour ouvrir les fichiers .xlsx sur cet ordinateur&#xa0;; tout programme qui les lit peut l&apos;ouvrir.</translation>
    </message>
    <message>
        <source>The log was saved as %1.

Open it now?</source>
        <translation>Le journal a été enregistré sous %1.

L&apos;ouvrir maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>The spreadsheet application could not be started for %1</source>
        <translation>Le tableur n&apos;a pas pu être lancé pour %1</translation>
    </message>
    <message>
        <source>Workbooks (*.xlsx);;All Files (*)</source>
        <extracomment>A file dialog&apos;s filters; keep the patterns in parentheses and the &quot;;;&quot;.</extracomment>
        <translation>Classeurs (*.xlsx);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Ho&amp;w many subfolders would you like to preserve when copying? (default = 0)</source>
        <translation>&amp;Combien de sous-dossiers conserver lors de la copie&#xa0;? (par défaut = 0)</translation>
    </message>
    <message>
        <source>Hel&amp;p</source>
        <extracomment>The help button beside the box for the subfolders to preserve.</extracomment>
        <translation>Aid&amp;e</translation>
    </message>
    <message>
        <source>Summary/Preview Before Copying</source>
        <translation>Résumé/aperçu avant la copie</translation>
    </message>
    <message>
        <source>Copy Options</source>
        <translation>Options de copie</translation>
    </message>
    <message>
        <source>Copy to &amp;1 drive at a time</source>
        <translation>Copier sur &amp;1 lecteur à la fois</translation>
    </message>
    <message>
        <source>Copy to &amp;3 drives at a time</source>
        <translation>Copier sur &amp;3 lecteurs à la fois</translation>
    </message>
    <message>
        <source>Copy to &amp;5 drives at a time</source>
        <translation>Copier sur &amp;5 lecteurs à la fois</translation>
    </message>
    <message>
        <source>Cop&amp;y to %1 drives at a time</source>
        <extracomment>%1 is a box where the user types the number of drives; the words before it are the caption of an option button, the words after it a text beside the box.</extracomment>
        <translation>Cop&amp;ier sur %1 lecteurs à la fois</translation>
    </message>
    <message>
        <source>?</source>
        <extracomment>A small button that explains the copy options.</extracomment>
        <translation>?</translation>
    </message>
    <message>
        <source>&amp;Verify after copying</source>
        <translation>&amp;Vérifier après la copie</translation>
    </message>
    <message>
        <source>Reads every stick back after copying and compares it with the source. This finds sticks that lose data, such as worn flash or sticks that claim more room than they have.</source>
        <translation>Relit chaque clé après la copie et la compare à la source. Cela détecte les clés qui perdent des données, comme une mémoire flash usée ou des clés qui annoncent plus d&apos;espace qu&apos;elles n&apos;en ont.</translation>
    </message>
    <message>
        <source>&amp;Start Copying</source>
        <translation>&amp;Démarrer la copie</translation>
    </message>
    <message>
        <source>Status: Ready</source>
        <translation>État&#xa0;: prêt</translation>
    </message>
    <message>
        <source>Help on the subfolders to preserve</source>
        <translation>Aide sur les sous-dossiers à conserver</translation>
    </message>
    <message>
        <source>Number of drives at a time</source>
        <translation>Nombre de lecteurs à la fois</translation>
    </message>
    <message>
        <source>Help on copying to several drives at a time</source>
        <translation>Aide sur la copie vers plusieurs lecteurs à la fois</translation>
    </message>
    <message>
        <source>Tick at least one drive.</source>
        <translation>Cochez au moins un lecteur.</translation>
    </message>
    <message>
        <source>Status: Copying..</source>
        <translation>État&#xa0;: copie en cours…</translation>
    </message>
    <message>
        <source>&amp;Stop Copying</source>
        <translation>A&amp;rrêter la copie</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Arrêt en cours…</translation>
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
        <translation>Il s&apos;agit d&apos;une fonction avancée. Vous pouvez simplement laisser 0, sauf si les résultats de copie de ce logiciel ne vous conviennent pas et que vous souhaitez plus de contrôle.

Supposons par exemple qu&apos;il y ait un fichier source nommé&#xa0;:
/home/anna/test/text/testing/1.txt

et un lecteur de destination nommé&#xa0;:

/media/anna/STICK/

Si cette zone de texte vaut 0, on obtient /media/anna/STICK/1.txt.
Si elle vaut 1, on obtient /media/anna/STICK/testing/1.txt.
Si elle vaut 2, on obtient /media/anna/STICK/text/testing/1.txt.
Si elle vaut 3 (ou plus), on obtient /media/anna/STICK/test/text/testing/1.txt.</translation>
    </message>
    <message>
        <source>Questions or suggestions? Please send them to us through our contact page: %1</source>
        <translation>Des questions ou des suggestions&#xa0;? Envoyez-les-nous via notre page de contact&#xa0;: %1</translation>
    </message>
    <message>
        <source>Quorvel copies the same files onto many USB sticks.</source>
        <translation>Quorvel copie les mêmes fichiers sur de nombreuses clés USB.</translation>
    </message>
    <message>
        <source>At once (this window): add files and folders on the left, tick the sticks on the right, check the preview and press Start Copying. &quot;Copy to 1, 3 or 5 drives at a time&quot; sets how many sticks are written together: several at once finish sooner, one at a time hands out each stick finished. &quot;Verify after copying&quot; reads every file back from the stick and compares it with the source.</source>
        <translation>Toutes ensemble (cette fenêtre)&#xa0;: ajoutez les fichiers et dossiers à gauche, cochez les clés à droite, vérifiez l&apos;aperçu et appuyez sur «&#xa0;Démarrer la copie&#xa0;». «&#xa0;Copier sur 1, 3 ou 5 lecteurs à la fois&#xa0;» fixe le nombre de clés écrites ensemble&#xa0;: plusieurs à la fois finissent plus tôt, une à la fois livre chaque clé terminée. «&#xa0;Vérifier après la copie&#xa0;» relit chaque fichier depuis la clé et le compare à la source.</translation>
    </message>
    <message>
        <source>One at a time (chosen in the first window): each stick put in the slot is filled as soon as it is mounted, and the log lists every file and what each stick received; take it out and put in the next.</source>
        <translation>Une par une (mode choisi dans la première fenêtre)&#xa0;: chaque clé insérée dans le port est remplie dès qu&apos;elle est montée, et le journal liste chaque fichier et ce que chaque clé a reçu&#xa0;; retirez-la et insérez la suivante.</translation>
    </message>
    <message>
        <source>Where things land: a file goes to the top of the stick (/home/anna/1.txt becomes /media/anna/STICK/1.txt). A folder&apos;s contents go to the top of the stick as well; with 1 in the subfolders box they land in a folder of its name (/home/anna/Photos/ becomes /media/anna/STICK/Photos/).</source>
        <translation>Où arrivent les fichiers&#xa0;: un fichier va à la racine de la clé (/home/anna/1.txt devient /media/anna/STICK/1.txt). Le contenu d&apos;un dossier va lui aussi à la racine de la clé&#xa0;; avec 1 dans la zone des sous-dossiers, il arrive dans un dossier portant son nom (/home/anna/Photos/ devient /media/anna/STICK/Photos/).</translation>
    </message>
    <message>
        <source>This feature copies to several drives at the same time. Sticks write slowly, so several at once are done much sooner than one after another. With one at a time, each stick is finished before the next one starts, so it can be handed out while the others fill.</source>
        <translation>Cette fonction copie sur plusieurs lecteurs en même temps. L&apos;écriture sur les clés est lente&#xa0;: plusieurs à la fois finissent bien plus tôt que l&apos;une après l&apos;autre. Avec une à la fois, chaque clé est terminée avant que la suivante ne commence, et peut donc être distribuée pendant que les autres se remplissent.</translation>
    </message>
    <message>
        <source>Copying is in progress. Stop copying?</source>
        <translation>Une copie est en cours. Arrêter la copie&#xa0;?</translation>
    </message>
    <message>
        <source>Copying is in progress. Stop copying and close?</source>
        <translation>Une copie est en cours. Arrêter la copie et fermer&#xa0;?</translation>
    </message>
    <message>
        <source>Copy only chan&amp;ged files</source>
        <translation>Seulement les &amp;modifiés</translation>
    </message>
    <message>
        <source>A file a stick already has with the same size and time as the source&apos;s is left as it is, so filling sticks again after a small change takes seconds.</source>
        <translation>Un fichier qu&apos;une clé possède déjà avec la même taille et la même date que la source est laissé tel quel&#xa0;: remplir à nouveau les clés après une petite modification ne prend que quelques secondes.</translation>
    </message>
    <message>
        <source>More copy options</source>
        <translation>Autres options de copie</translation>
    </message>
    <message>
        <source>Compare File &amp;Contents, Not Size And Time</source>
        <translation>Comparer le &amp;contenu des fichiers, pas la taille et la date</translation>
    </message>
    <message>
        <source>&amp;Remove Files That Are Not In The Set</source>
        <translation>&amp;Supprimer les fichiers absents de la sélection</translation>
    </message>
    <message>
        <source>Save Ru&amp;n Report…</source>
        <translation>Enregistrer le rapport de copi&amp;e…</translation>
    </message>
    <message>
        <source>Comparing the set with what the ticked drives hold…</source>
        <translation>Comparaison de l’ensemble avec le contenu des lecteurs cochés…</translation>
    </message>
    <message>
        <source>&amp;Format Before Copying</source>
        <translation>&amp;Formater avant de copier</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Save</source>
        <extracomment>The title of the dialog that asks where to save a file.</extracomment>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Are you sure you wish to overwrite %1 ?</source>
        <translation>Voulez-vous vraiment écraser %1&#xa0;?</translation>
    </message>
</context>
<context>
    <name>ModeChooserWindow</name>
    <message>
        <source>Quorvel &amp;One At A Time (Stick By Stick)</source>
        <translation>Quorvel &amp;Une par une (clé après clé)</translation>
    </message>
    <message>
        <source>&lt;- ?</source>
        <extracomment>A small button that explains the mode on its left.</extracomment>
        <translation>&lt;- ?</translation>
    </message>
    <message>
        <source>Quorvel &amp;At Once (Several Sticks Together)</source>
        <translation>Quorvel &amp;Toutes ensemble (plusieurs clés à la fois)</translation>
    </message>
    <message>
        <source>Fills one stick after another in the same slot: each is written as soon as it is put in.</source>
        <translation>Remplit une clé après l&apos;autre dans le même port&#xa0;: chacune est écrite dès son insertion.</translation>
    </message>
    <message>
        <source>Writes all the ticked sticks together, several at a time.</source>
        <translation>Écrit ensemble toutes les clés cochées, plusieurs à la fois.</translation>
    </message>
    <message>
        <source>About One At A Time</source>
        <translation>À propos du mode Une par une</translation>
    </message>
    <message>
        <source>This is the new, recommended way to copy the same files to multiple external hard drives. It is more accurate in terms of copying all the files.</source>
        <translation>C&apos;est la nouvelle méthode recommandée pour copier les mêmes fichiers sur plusieurs disques externes. Elle est plus fiable pour copier tous les fichiers.</translation>
    </message>
</context>
<context>
    <name>OneAtATimeRun</name>
    <message>
        <source>Finished copying. Please insert the next drive in the same slot.</source>
        <translation>Copie terminée. Veuillez insérer le lecteur suivant dans le même port.</translation>
    </message>
    <message>
        <source>Please insert the next drive in the same slot or press &apos;Finished&apos; button</source>
        <translation>Veuillez insérer le lecteur suivant dans le même port ou appuyer sur le bouton «&#xa0;Terminé&#xa0;»</translation>
    </message>
    <message>
        <source>Drive removed. Please insert the next drive in the same slot.</source>
        <translation>Lecteur retiré. Veuillez insérer le lecteur suivant dans le même port.</translation>
    </message>
    <message>
        <source>Insert a drive, or tick drives in the source window</source>
        <translation>Insérez un lecteur, ou cochez des lecteurs dans la fenêtre des sources</translation>
    </message>
    <message>
        <source>Copy multiple drives started with Drive #%1</source>
        <translation>Copie sur plusieurs lecteurs commencée avec le lecteur n°&#xa0;%1</translation>
    </message>
    <message>
        <source>Drive #%1 inserted</source>
        <translation>Lecteur n°&#xa0;%1 inséré</translation>
    </message>
    <message>
        <source>Drive #%1</source>
        <translation>Lecteur n°&#xa0;%1</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <extracomment>The window&apos;s status line; %1 says what the window waits for or does.</extracomment>
        <translation>État&#xa0;: %1</translation>
    </message>
    <message>
        <source>Status: Copying..</source>
        <translation>État&#xa0;: copie en cours…</translation>
    </message>
</context>
<context>
    <name>PlanPreview</name>
    <message>
        <source>Copy &amp;Whole Preview</source>
        <translation>Copier tout l&apos;&amp;aperçu</translation>
    </message>
    <message>
        <source>&amp;Save Whole Preview...</source>
        <translation>&amp;Enregistrer tout l&apos;aperçu...</translation>
    </message>
    <message>
        <source>  (not found)</source>
        <translation>  (introuvable)</translation>
    </message>
    <message numerus="yes">
        <source>... %n more row(s) (scroll down to show them; right-click to copy or save the whole preview)</source>
        <translation>
            <numerusform>... %n autre ligne (faites défiler pour l&apos;afficher&#xa0;; clic droit pour copier ou enregistrer tout l&apos;aperçu)</numerusform>
            <numerusform>... %n autres lignes (faites défiler pour les afficher&#xa0;; clic droit pour copier ou enregistrer tout l&apos;aperçu)</numerusform>
        </translation>
    </message>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <extracomment>The file dialog&apos;s filters: keep the patterns in brackets and the &quot;;;&quot; between them.</extracomment>
        <translation>Fichiers texte (*.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The preview was not saved:

%1
%2</source>
        <extracomment>%1 is the file&apos;s name, %2 the reason.</extracomment>
        <translation>L&apos;aperçu n&apos;a pas été enregistré&#xa0;:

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
        <translation>Copier %1 (%2) sur %3&#xa0;?</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n fichier</numerusform>
            <numerusform>%n fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 has %2 free and needs %3.</source>
        <translation>%1 a %2 d&apos;espace libre et en nécessite %3.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) too large</source>
        <translation>
            <numerusform>%n fichier trop volumineux</numerusform>
            <numerusform>%n fichiers trop volumineux</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) not allowed</source>
        <translation>
            <numerusform>%n nom non autorisé</numerusform>
            <numerusform>%n noms non autorisés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) differing only in case from other(s)</source>
        <translation>
            <numerusform>%n nom ne différant d&apos;un autre que par la casse</numerusform>
            <numerusform>%n noms ne différant d&apos;autres noms que par la casse</numerusform>
        </translation>
    </message>
    <message>
        <source>On %1 (%2): %3; they will not be copied.</source>
        <extracomment>%1 is a drive, %2 its file system (&quot;FAT32&quot;), %3 the list of what it refuses.</extracomment>
        <translation>Sur %1 (%2)&#xa0;: %3&#xa0;; ils ne seront pas copiés.</translation>
    </message>
    <message numerus="yes">
        <source>On %1, %n file(s) or folder(s) will be removed as the set does not have them (%2).</source>
        <extracomment>%1 is a drive, %2 the first few of the names removed.</extracomment>
        <translation>
            <numerusform>Sur %1, %n fichier ou dossier sera supprimé car la sélection ne le contient pas (%2).</numerusform>
            <numerusform>Sur %1, %n fichiers ou dossiers seront supprimés car la sélection ne les contient pas (%2).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) already on the drives will be replaced.</source>
        <translation>
            <numerusform>%n fichier déjà présent sur les lecteurs sera remplacé.</numerusform>
            <numerusform>%n fichiers déjà présents sur les lecteurs seront remplacés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n octet</numerusform>
            <numerusform>%n octets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n drive(s)</source>
        <translation>
            <numerusform>%n lecteur</numerusform>
            <numerusform>%n lecteurs</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 new</source>
        <extracomment>A count of files, as in &quot;3 new, 1 changed, 1996 unchanged&quot;.</extracomment>
        <translation>%1 nouveaux</translation>
    </message>
    <message>
        <source>%1 changed</source>
        <translation>%1 modifiés</translation>
    </message>
    <message>
        <source>%1 unchanged</source>
        <translation>%1 inchangés</translation>
    </message>
    <message>
        <source>%1 to compare by contents</source>
        <translation>%1 à comparer par contenu</translation>
    </message>
    <message>
        <source>%1 to be removed</source>
        <translation>%1 à supprimer</translation>
    </message>
    <message>
        <source>could not be looked at</source>
        <translation>n’a pas pu être examiné</translation>
    </message>
    <message>
        <source>%1; up to %2 to write</source>
        <extracomment>%1 is the counts (&quot;3 new, 1 changed, 1996 unchanged&quot;), %2 a size.</extracomment>
        <translation>%1 ; jusqu’à %2 à écrire</translation>
    </message>
    <message>
        <source>%1; %2 to write</source>
        <extracomment>%1 is the counts (&quot;3 new, 1 changed, 1996 unchanged&quot;), %2 a size.</extracomment>
        <translation>%1 ; %2 à écrire</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 is a drive (or drives), %2 what the run does there.</extracomment>
        <translation>%1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>RunLog</name>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Action</source>
        <extracomment>The log&apos;s column of what happened.</extracomment>
        <translation>Action</translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message>
        <source>Verified</source>
        <translation>Vérifié</translation>
    </message>
    <message>
        <source>Copied, not verified: %1</source>
        <translation>Copié, non vérifié&#xa0;: %1</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message numerus="yes">
        <source>Verify failed: %n file(s) differ(s)</source>
        <translation>
            <numerusform>Échec de la vérification&#xa0;: %n fichier diffère</numerusform>
            <numerusform>Échec de la vérification&#xa0;: %n fichiers diffèrent</numerusform>
        </translation>
    </message>
    <message>
        <source>Done, %1</source>
        <translation>Terminé, %1</translation>
    </message>
    <message>
        <source>Done, with problems</source>
        <translation>Terminé, avec des problèmes</translation>
    </message>
    <message>
        <source>Removed</source>
        <translation>Retiré</translation>
    </message>
    <message>
        <source>Cannot be written: %1</source>
        <translation>Écriture impossible&#xa0;: %1</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Not written: %1</source>
        <translation>Non écrit&#xa0;: %1</translation>
    </message>
    <message>
        <source>Not written</source>
        <translation>Non écrit</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Terminé.</translation>
    </message>
    <message>
        <source>Copying was stopped.</source>
        <translation>La copie a été arrêtée.</translation>
    </message>
    <message>
        <source>Copying finished with problems.</source>
        <translation>La copie s&apos;est terminée avec des problèmes.</translation>
    </message>
    <message>
        <source>%1: copied, not verified: %2</source>
        <translation>%1&#xa0;: copié, non vérifié&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1: cannot be written: %2</source>
        <translation>%1&#xa0;: écriture impossible&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1: not written (%2)</source>
        <translation>%1&#xa0;: non écrit (%2)</translation>
    </message>
    <message>
        <source>copying was stopped</source>
        <translation>la copie a été arrêtée</translation>
    </message>
    <message numerus="yes">
        <source>%1: verify failed: %n file(s) differ(s) from the source</source>
        <translation>
            <numerusform>%1&#xa0;: échec de la vérification&#xa0;: %n fichier diffère de la source</numerusform>
            <numerusform>%1&#xa0;: échec de la vérification&#xa0;: %n fichiers diffèrent de la source</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 of %3 files not copied (%4)</source>
        <extracomment>%1 is a drive; %2 of its %3 files were not copied because of %4.</extracomment>
        <translation>%1&#xa0;: %2 fichiers sur %3 non copiés (%4)</translation>
    </message>
    <message>
        <source>%1: not synced: what was written may not all be on the drive</source>
        <translation>%1&#xa0;: non synchronisé&#xa0;: les données écrites ne sont peut-être pas toutes sur le lecteur</translation>
    </message>
    <message>
        <source>all copied and verified</source>
        <translation>tout copié et vérifié</translation>
    </message>
    <message>
        <source>all copied, not verified</source>
        <translation>tout copié, non vérifié</translation>
    </message>
    <message>
        <source>all copied</source>
        <translation>tout copié</translation>
    </message>
    <message>
        <source>copied with problems</source>
        <translation>copié avec des problèmes</translation>
    </message>
    <message>
        <source>removed, %1 not copied</source>
        <translation>retiré, %1 non copié(s)</translation>
    </message>
    <message>
        <source>stopped, %1 not copied</source>
        <translation>arrêté, %1 non copié(s)</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n fichier</numerusform>
            <numerusform>%n fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s)</source>
        <extracomment>&quot;307 of 309 files&quot;: the drive has 307 of the set&apos;s 309.</extracomment>
        <translation>
            <numerusform>%1 sur %n fichier</numerusform>
            <numerusform>%1 sur %n fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (%2 unchanged)</source>
        <translation>%1 (%2 inchangé(s))</translation>
    </message>
    <message>
        <source>%1, %2 removed</source>
        <extracomment>What the drive received, then how many files or folders the run removed.</extracomment>
        <translation>%1, %2 supprimé(s)</translation>
    </message>
    <message>
        <source>%1: %2, %3 in %4, %5</source>
        <extracomment>&quot;STICK2: 309 files, 204 MB in 0:42, all copied&quot;: drive, files, size, time, end.</extracomment>
        <translation>%1&#xa0;: %2, %3 en %4, %5</translation>
    </message>
    <message>
        <source>too small for the selection</source>
        <translation>trop petit pour la sélection</translation>
    </message>
    <message>
        <source>Verified: every file read back and found equal to the source</source>
        <translation>Vérifié&#xa0;: chaque fichier relu et identique à la source</translation>
    </message>
    <message>
        <source>Verified: no, the drives could not be read back past their cache (%1)</source>
        <translation>Vérifié&#xa0;: non, les lecteurs n&apos;ont pas pu être relus sans leur cache (%1)</translation>
    </message>
    <message>
        <source>Verified: no (&quot;Verify after copying&quot; is off)</source>
        <translation>Vérifié&#xa0;: non («&#xa0;Vérifier après la copie&#xa0;» est désactivé)</translation>
    </message>
    <message>
        <source>Drives: %1</source>
        <extracomment>Label and value lines of the report after a run; %1 is a number.</extracomment>
        <translation>Lecteurs&#xa0;: %1</translation>
    </message>
    <message>
        <source>Files on each drive: %1</source>
        <translation>Fichiers sur chaque lecteur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Written: %1 in all</source>
        <translation>Écrit&#xa0;: %1 au total</translation>
    </message>
    <message>
        <source>Time taken: %1</source>
        <translation>Durée&#xa0;: %1</translation>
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
        <translation>un rapport de copie est un fichier .csv ou .json</translation>
    </message>
    <message>
        <source>Run Reports (*.csv *.json);;CSV (*.csv);;JSON (*.json)</source>
        <extracomment>A file dialog&apos;s filters; keep the patterns in parentheses and the &quot;;;&quot;.</extracomment>
        <translation>Rapports de copie (*.csv *.json);;CSV (*.csv);;JSON (*.json)</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Terminé.</translation>
    </message>
</context>
<context>
    <name>RunSession</name>
    <message>
        <source>%1 received everything.</source>
        <translation>%1 a tout reçu.</translation>
    </message>
    <message>
        <source>All %1 drives received everything.</source>
        <translation>Les %1 lecteurs ont tout reçu.</translation>
    </message>
    <message>
        <source>and %1 more drives</source>
        <extracomment>The last line of a notification that lists only the first few drives.</extracomment>
        <translation>et %1 autres lecteurs</translation>
    </message>
</context>
<context>
    <name>SampleFiles</name>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Voulez-vous que ce logiciel ouvre le dossier où sont stockés ces fichiers d&apos;exemple (pour que vous puissiez les consulter avant de les utiliser)&#xa0;?</translation>
    </message>
</context>
<context>
    <name>SelectionTally</name>
    <message numerus="yes">
        <source>%n file(s), %1</source>
        <extracomment>The selection&apos;s count and size: &quot;309 files, 204 MB&quot;.</extracomment>
        <translation>
            <numerusform>%n fichier, %1</numerusform>
            <numerusform>%n fichiers, %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (counting…)</source>
        <extracomment>Added to the count while folders are still being counted.</extracomment>
        <translation>%1 (comptage…)</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>a folder stands in its place</source>
        <extracomment>Why the settings file cannot be written.</extracomment>
        <translation>un dossier occupe sa place</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read.</source>
        <translation>Le fichier de paramètres %1 ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a file.</source>
        <translation>Le fichier de paramètres %1 n&apos;est pas un fichier.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be written.</source>
        <translation>Le fichier de paramètres %1 ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>The settings file could not be read, so Quorvel starts with its default settings and saves them in a new file.

The damaged file was kept as %1.</source>
        <translation>Le fichier de paramètres n&apos;a pas pu être lu&#xa0;: Quorvel démarre donc avec ses paramètres par défaut et les enregistre dans un nouveau fichier.

Le fichier endommagé a été conservé sous %1.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read, nor moved aside (%2). Quorvel starts with its default settings and keeps changes only until it is closed.</source>
        <translation>Le fichier de paramètres %1 n&apos;a pu être ni lu ni mis de côté (%2). Quorvel démarre avec ses paramètres par défaut et ne conserve les modifications que jusqu&apos;à sa fermeture.</translation>
    </message>
    <message>
        <source>Quorvel cannot save its settings in %1 (%2). It goes on with the settings it has and keeps changes only until it is closed.</source>
        <translation>Quorvel ne peut pas enregistrer ses paramètres dans %1 (%2). Il continue avec ses paramètres actuels et ne conserve les modifications que jusqu&apos;à sa fermeture.</translation>
    </message>
</context>
<context>
    <name>SleepInhibitor</name>
    <message>
        <source>Copying to USB drives</source>
        <extracomment>Why the computer does not go to sleep, as the desktop lists it.</extracomment>
        <translation>Copie vers des lecteurs USB</translation>
    </message>
</context>
<context>
    <name>SourceList</name>
    <message>
        <source>Source File(s)</source>
        <translation>Fichier(s) source</translation>
    </message>
</context>
<context>
    <name>SourceListCommands</name>
    <message>
        <source>Please select folder:</source>
        <translation>Veuillez sélectionner un dossier&#xa0;:</translation>
    </message>
    <message>
        <source>Add File(s) - Hold Ctrl to select multiple files</source>
        <translation>Ajouter des fichiers - Maintenez Ctrl pour en sélectionner plusieurs</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <extracomment>A file dialog&apos;s filter; keep &quot;(*)&quot;.</extracomment>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>%1

was not added because it was not found.</source>
        <translation>%1

n&apos;a pas été ajouté car il est introuvable.</translation>
    </message>
    <message>
        <source>%1

was not added because it has bad characters in the filename.</source>
        <translation>%1

n&apos;a pas été ajouté car son nom contient des caractères non valides.</translation>
    </message>
    <message>
        <source>%1

was not added because its path holds &quot;%2&quot;.</source>
        <translation>%1

n&apos;a pas été ajouté car son chemin contient «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>%1 more entries of the list were not added for the same reason.</source>
        <translation>%1 autres entrées de la liste n&apos;ont pas été ajoutées pour la même raison.</translation>
    </message>
    <message>
        <source>%1

was not loaded because it could not be read (%2).</source>
        <translation>%1

n&apos;a pas été chargé car il n&apos;a pas pu être lu (%2).</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 autres</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) name(s) files that do not exist:</source>
        <translation>
            <numerusform>%n ligne désigne des fichiers qui n&apos;existent pas&#xa0;:</numerusform>
            <numerusform>%n lignes désignent des fichiers qui n&apos;existent pas&#xa0;:</numerusform>
        </translation>
    </message>
    <message>
        <source>They stay in the list, marked &quot;not found&quot; in the preview, and are copied only if they exist when copying starts.</source>
        <translation>Ils restent dans la liste, marqués «&#xa0;introuvable&#xa0;» dans l&apos;aperçu, et ne sont copiés que s&apos;ils existent au démarrage de la copie.</translation>
    </message>
    <message>
        <source>Enter file extension to load:

(* for all files, txt for all txt files, doc for all doc files, etc.)</source>
        <translation>Saisissez l&apos;extension des fichiers à charger&#xa0;:

(* pour tous les fichiers, txt pour tous les fichiers txt, doc pour tous les fichiers doc, etc.)</translation>
    </message>
    <message>
        <source>Remove entries containing: </source>
        <translation>Retirer les entrées contenant&#xa0;: </translation>
    </message>
    <message>
        <source>Remove entries not containing: </source>
        <translation>Retirer les entrées ne contenant pas&#xa0;: </translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
</context>
<context>
    <name>SourceListPanel</name>
    <message>
        <source>Drag and drop files here. Double-click item to remove it. Move | line to right and out of window to reveal full names.</source>
        <translation>Glissez-déposez des fichiers ici. Double-cliquez sur un élément pour le retirer. Déplacez le trait | vers la droite, hors de la fenêtre, pour voir les noms complets.</translation>
    </message>
    <message>
        <source>&amp;Add Files</source>
        <translation>&amp;Ajouter des fichiers</translation>
    </message>
    <message>
        <source>Add All Files &amp;In Folder</source>
        <translation>Ajouter tous les fichiers d&apos;un doss&amp;ier</translation>
    </message>
    <message>
        <source>Add &amp;Folder</source>
        <translation>Ajouter un &amp;dossier</translation>
    </message>
    <message>
        <source>&amp;Clear List</source>
        <extracomment>Empties the list of files to copy.</extracomment>
        <translation>&amp;Vider la liste</translation>
    </message>
    <message>
        <source>Load List Of Files From &amp;Text File</source>
        <translation>Charger une liste depuis un fichier &amp;texte</translation>
    </message>
    <message>
        <source>Load Sample/&amp;Example Files</source>
        <translation>Charger des fichiers d&apos;&amp;exemple</translation>
    </message>
    <message>
        <source>Re&amp;move Filenames Containing X</source>
        <extracomment>X stands for the text the user is asked for next.</extracomment>
        <translation>Retirer les no&amp;ms contenant X</translation>
    </message>
    <message>
        <source>Remove Filenames N&amp;ot Containing X</source>
        <extracomment>X stands for the text the user is asked for next.</extracomment>
        <translation>Retirer les noms ne c&amp;ontenant pas X</translation>
    </message>
    <message>
        <source>Source files</source>
        <translation>Fichiers source</translation>
    </message>
    <message>
        <source>Adding files: %1 found so far.</source>
        <translation>Ajout des fichiers&#xa0;: %1 trouvés jusqu&apos;ici.</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>Open Containing &amp;Folder</source>
        <translation>Ouvrir le dossier &amp;parent</translation>
    </message>
</context>
<context>
    <name>SourceWindow</name>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Suivant &gt;</translation>
    </message>
    <message>
        <source>No files added.</source>
        <translation>Aucun fichier ajouté.</translation>
    </message>
    <message>
        <source>Replace Them</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Skip Those</source>
        <translation>Les ignorer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>A stick may already hold files of the same names as those to copy.

Replace them with these files, or skip those files and keep what the stick holds?</source>
        <translation>Une clé peut déjà contenir des fichiers portant les mêmes noms que ceux à copier.

Les remplacer par ces fichiers, ou ignorer ces fichiers et garder ce que la clé contient&#xa0;?</translation>
    </message>
</context>
<context>
    <name>StickFormatter</name>
    <message>
        <source>Sticks cannot be formatted while a copy run is writing. Wait for the run to end, or stop it, then format.</source>
        <translation>Les clés ne peuvent pas être formatées pendant qu&apos;une copie écrit. Attendez la fin de la copie, ou arrêtez-la, puis formatez.</translation>
    </message>
    <message>
        <source>Sticks are formatted as vfat (FAT32) or exfat (exFAT), not as &quot;%1&quot;.</source>
        <translation>Les clés sont formatées en vfat (FAT32) ou exfat (exFAT), et non en «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>No stick was chosen to format.</source>
        <translation>Aucune clé n&apos;a été choisie pour le formatage.</translation>
    </message>
    <message>
        <source>%1 is not a drive of the list, so it is not formatted.</source>
        <translation>%1 ne fait pas partie de la liste des lecteurs&#xa0;: il n&apos;est donc pas formaté.</translation>
    </message>
    <message>
        <source>%1 is not a removable stick, so it is not formatted: only the sticks of the drive list are.</source>
        <translation>%1 n&apos;est pas une clé amovible et n&apos;est donc pas formaté&#xa0;: seules les clés de la liste des lecteurs le sont.</translation>
    </message>
    <message>
        <source>%1 %2 gets %3 by its size.</source>
        <extracomment>After why a label does not fit: &quot;STICK gets FAT32 by its size.&quot;</extracomment>
        <translation>%1 Pour %2, %3 est choisi d&apos;après sa taille.</translation>
    </message>
    <message>
        <source>%1 is not known to the UDisks2 service, so it cannot be formatted.</source>
        <translation>%1 n&apos;est pas connu du service UDisks2&#xa0;: il ne peut donc pas être formaté.</translation>
    </message>
    <message>
        <source>%1 is not on a removable drive as the UDisks2 service sees it, so it is not formatted.</source>
        <translation>%1 n&apos;est pas sur un lecteur amovible selon le service UDisks2&#xa0;: il n&apos;est donc pas formaté.</translation>
    </message>
    <message>
        <source>Formatted, but not mounted again: %1</source>
        <translation>Formaté, mais pas remonté&#xa0;: %1</translation>
    </message>
    <message>
        <source>Format this stick? Everything on it will be erased.</source>
        <translation>Formater cette clé&#xa0;? Tout son contenu sera effacé.</translation>
    </message>
    <message>
        <source>Format these %1 sticks? Everything on them will be erased.</source>
        <translation>Formater ces %1 clés&#xa0;? Tout leur contenu sera effacé.</translation>
    </message>
    <message>
        <source>The stick at %1</source>
        <translation>La clé montée sur %1</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <extracomment>A stick&apos;s label and where it is mounted: &quot;KURS at /media/anna/KURS/&quot;.</extracomment>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>%1: %2, without a label</source>
        <extracomment>%1 is a stick, %2 the file system it is given (&quot;FAT32&quot;).</extracomment>
        <translation>%1&#xa0;: %2, sans nom de volume</translation>
    </message>
    <message>
        <source>%1: %2, labelled %3</source>
        <extracomment>%1 is a stick, %2 the file system it is given (&quot;FAT32&quot;), %3 its new label.</extracomment>
        <translation>%1&#xa0;: %2, nom de volume %3</translation>
    </message>
    <message>
        <source>%1: formatted as %2, mounted at %3</source>
        <translation>%1&#xa0;: formaté en %2, monté sur %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 is a stick, %2 why it was not formatted.</extracomment>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>not formatted: %1</source>
        <translation>non formaté&#xa0;: %1</translation>
    </message>
    <message>
        <source>The new label of the ticked sticks (up to 11 characters on FAT32):</source>
        <translation>Le nouveau nom de volume des clés cochées (11 caractères au plus en FAT32)&#xa0;:</translation>
    </message>
</context>
<context>
    <name>UDisks2</name>
    <message>
        <source>%1 is in use: a file on it is still open. Close the programs and windows that use it, then eject it again.</source>
        <extracomment>%1 is &quot;The drive at /media/anna/KURS&quot; or &quot;The drive&quot;.</extracomment>
        <translation>%1 est en cours d&apos;utilisation&#xa0;: un fichier y est encore ouvert. Fermez les programmes et fenêtres qui l&apos;utilisent, puis éjectez-le à nouveau.</translation>
    </message>
    <message>
        <source>Mounting and ejecting drives needs the UDisks2 service, which is not available on this computer.</source>
        <translation>Le montage et l&apos;éjection des lecteurs nécessitent le service UDisks2, qui n&apos;est pas disponible sur cet ordinateur.</translation>
    </message>
    <message>
        <source>The drive at %1</source>
        <translation>Le lecteur sur %1</translation>
    </message>
    <message>
        <source>%1 is not known to the UDisks2 service, so it cannot be ejected here.</source>
        <translation>%1 n&apos;est pas connu du service UDisks2&#xa0;: il ne peut donc pas être éjecté ici.</translation>
    </message>
    <message>
        <source>Formatting needs the UDisks2 service, which is not running on this computer.</source>
        <translation>Le formatage nécessite le service UDisks2, qui n&apos;est pas lancé sur cet ordinateur.</translation>
    </message>
    <message>
        <source>The stick is in use: a file on it is still open. Close the programs and windows that use it, then format it again.</source>
        <translation>La clé est en cours d&apos;utilisation&#xa0;: un fichier y est encore ouvert. Fermez les programmes et fenêtres qui l&apos;utilisent, puis formatez-la à nouveau.</translation>
    </message>
    <message>
        <source>Formatting</source>
        <extracomment>What failed, before UDisks2&apos;s own words.</extracomment>
        <translation>Formatage</translation>
    </message>
    <message>
        <source>The drive</source>
        <translation>Le lecteur</translation>
    </message>
</context>
<context>
    <name>VolumeLabelRules</name>
    <message>
        <source>%1 labels cannot hold control characters such as a tab or a line break.</source>
        <extracomment>%1 is a file system, &quot;FAT32&quot;.</extracomment>
        <translation>Les noms de volume %1 ne peuvent pas contenir de caractères de contrôle comme une tabulation ou un saut de ligne.</translation>
    </message>
    <message>
        <source>%1 labels cannot hold &quot;%2&quot; (none of %3).</source>
        <translation>Les noms de volume %1 ne peuvent pas contenir «&#xa0;%2&#xa0;» (aucun des caractères %3).</translation>
    </message>
    <message>
        <source>%1 labels take only the letters A to Z, digits, spaces and ASCII punctuation, not &quot;%2&quot;; exFAT labels can hold it.</source>
        <translation>Les noms de volume %1 n&apos;acceptent que les lettres A à Z, les chiffres, les espaces et la ponctuation ASCII, pas «&#xa0;%2&#xa0;»&#xa0;; les noms de volume exFAT l&apos;acceptent.</translation>
    </message>
    <message>
        <source>%1 labels hold at most %2 UTF-16 units (an emoji takes two): &quot;%3&quot; needs %4.</source>
        <translation>Les noms de volume %1 comptent au plus %2 unités UTF-16 (un emoji en prend deux)&#xa0;: «&#xa0;%3&#xa0;» en demande %4.</translation>
    </message>
    <message>
        <source>%1 labels hold at most %2 characters: &quot;%3&quot; has %4.</source>
        <translation>Les noms de volume %1 comptent au plus %2 caractères&#xa0;: «&#xa0;%3&#xa0;» en a %4.</translation>
    </message>
</context>
<context>
    <name>Volumes</name>
    <message>
        <source>serial %1</source>
        <extracomment>A stick&apos;s serial number, after its maker and model.</extracomment>
        <translation>n°&#xa0;de série %1</translation>
    </message>
</context>
<context>
    <name>WindowConventions</name>
    <message>
        <source>The skin file %1 cannot be read: %2</source>
        <translation>Le fichier d&apos;apparence %1 ne peut pas être lu&#xa0;: %2</translation>
    </message>
    <message>
        <source>The pointer file %1 cannot be read: %2</source>
        <translation>Le fichier de pointeur %1 ne peut pas être lu&#xa0;: %2</translation>
    </message>
    <message>
        <source>The pointer file %1 is not a picture that can be read.</source>
        <translation>Le fichier de pointeur %1 n&apos;est pas une image lisible.</translation>
    </message>
</context>
<context>
    <name>WorkProgress</name>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
</TS>
