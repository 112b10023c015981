<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AllDrivesOptionWindow</name>
    <message numerus="yes">
        <source>%n stick(s) are plugged in but not mounted, so not listed. Open them in the file manager to mount them; they are then listed at once.</source>
        <translation>
            <numerusform>%n stick is plugged in but not mounted, so not listed. Open it in the file manager to mount it; it is then listed at once.</numerusform>
            <numerusform>%n sticks are plugged in but not mounted, so not listed. Open them in the file manager to mount them; they are then listed at once.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n stick(s) are mounted at a folder whose name is not valid UTF-8 (%1), so not listed: mount it at a folder with a readable name to use it.</source>
        <extracomment>%1 is the list of the folders&apos; names.</extracomment>
        <translation>
            <numerusform>%n stick is mounted at a folder whose name is not valid UTF-8 (%1), so not listed: mount it at a folder with a readable name to use it.</numerusform>
            <numerusform>%n sticks are mounted at folders whose names are not valid UTF-8 (%1), so not listed: mount them at folders with readable names to use them.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AtOnceRun</name>
    <message numerus="yes">
        <source>%n drive(s) is/are finished and can be taken out once it is/they are ejected.</source>
        <translation>
            <numerusform>%n drive is finished and can be taken out once it is ejected.</numerusform>
            <numerusform>%n drives are finished and can be taken out once they are ejected.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DriveList</name>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DriveListPanel</name>
    <message numerus="yes">
        <source>Check %n drive(s)? The free space of each is written full and read back, which takes about as long as filling it twice. Nothing on the drives changes: the check removes its own files at the end.</source>
        <translation>
            <numerusform>Check %n drive? Its free space is written full and read back, which takes about as long as filling it twice. Nothing on the drive changes: the check removes its own files at the end.</numerusform>
            <numerusform>Check %n drives? The free space of each is written full and read back, which takes about as long as filling it twice. Nothing on the drives changes: the check removes its own files at the end.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DriveTally</name>
    <message numerus="yes">
        <source>Each of the %n drive(s)</source>
        <translation>
            <numerusform>Each of the %n drive</numerusform>
            <numerusform>Each of the %n drives</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n drive(s) (%1)</source>
        <extracomment>%n drives, then the first few of their names.</extracomment>
        <translation>
            <numerusform>%n drive (%1)</numerusform>
            <numerusform>%n drives (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FolderWalk</name>
    <message numerus="yes">
        <source>%n name(s) not valid UTF-8</source>
        <translation>
            <numerusform>%n name not valid UTF-8</numerusform>
            <numerusform>%n names not valid UTF-8</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n path(s) too long</source>
        <translation>
            <numerusform>%n path too long</numerusform>
            <numerusform>%n paths too long</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) was/were not added: %1.</source>
        <extracomment>%2 lists why: &quot;2 unreadable, 1 path too long&quot;.</extracomment>
        <translation>
            <numerusform>%n file was not added: %1.</numerusform>
            <numerusform>%n files were not added: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) with control characters or &quot;?&quot;</source>
        <translation>
            <numerusform>%n name with control characters or &quot;?&quot;</numerusform>
            <numerusform>%n names with control characters or &quot;?&quot;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n link(s) to a folder outside the one added</source>
        <translation>
            <numerusform>%n link to a folder outside the one added</numerusform>
            <numerusform>%n links to a folder outside the one added</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) was/were not walked: %1.</source>
        <translation>
            <numerusform>%n folder was not walked: %1.</numerusform>
            <numerusform>%n folders were not walked: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Lane</name>
    <message numerus="yes">
        <source>%n differ(s) from the source</source>
        <extracomment>Of a drive: files whose copy differs from the source when read back.</extracomment>
        <translation>
            <numerusform>%n differs from the source</numerusform>
            <numerusform>%n differ from the source</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlanPreview</name>
    <message numerus="yes">
        <source>... %n more row(s) (scroll down to show them; right-click to copy or save the whole preview)</source>
        <translation>
            <numerusform>... %n more row (scroll down to show it; right-click to copy or save the whole preview)</numerusform>
            <numerusform>... %n more rows (scroll down to show them; right-click to copy or save the whole preview)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Preflight</name>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) too large</source>
        <translation>
            <numerusform>%n file too large</numerusform>
            <numerusform>%n files too large</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) not allowed</source>
        <translation>
            <numerusform>%n name not allowed</numerusform>
            <numerusform>%n names not allowed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) differing only in case from other(s)</source>
        <translation>
            <numerusform>%n name differing only in case from another</numerusform>
            <numerusform>%n names differing only in case from others</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>On %1, %n file(s) or folder(s) will be removed as the set does not have them (%2).</source>
        <extracomment>%1 is a drive, %2 the first few of the names removed.</extracomment>
        <translation>
            <numerusform>On %1, %n file or folder will be removed as the set does not have it (%2).</numerusform>
            <numerusform>On %1, %n files and folders will be removed as the set does not have them (%2).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) already on the drives will be replaced.</source>
        <translation>
            <numerusform>%n file already on the drives will be replaced.</numerusform>
            <numerusform>%n files already on the drives will be replaced.</numerusform>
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
            <numerusform>%n drive</numerusform>
            <numerusform>%n drives</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message numerus="yes">
        <source>Verify failed: %n file(s) differ(s)</source>
        <translation>
            <numerusform>Verify failed: %n file differs</numerusform>
            <numerusform>Verify failed: %n files differ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: verify failed: %n file(s) differ(s) from the source</source>
        <translation>
            <numerusform>%1: verify failed: %n file differs from the source</numerusform>
            <numerusform>%1: verify failed: %n files differ from the source</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s)</source>
        <extracomment>&quot;307 of 309 files&quot;: the drive has 307 of the set&apos;s 309.</extracomment>
        <translation>
            <numerusform>%1 of %n file</numerusform>
            <numerusform>%1 of %n files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SelectionTally</name>
    <message numerus="yes">
        <source>%n file(s), %1</source>
        <extracomment>The selection&apos;s count and size: &quot;309 files, 204 MB&quot;.</extracomment>
        <translation>
            <numerusform>%n file, %1</numerusform>
            <numerusform>%n files, %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SourceListCommands</name>
    <message numerus="yes">
        <source>%n line(s) name(s) files that do not exist:</source>
        <translation>
            <numerusform>%n line names a file that does not exist:</numerusform>
            <numerusform>%n lines name files that do not exist:</numerusform>
        </translation>
    </message>
</context>
</TS>
