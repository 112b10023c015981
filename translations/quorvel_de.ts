<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>RunReport</name>
    <message>
        <source>Verified</source>
        <translation>Überprüft</translation>
    </message>
    <message>
        <source>Copied, not verified: %1</source>
        <translation>Kopiert, nicht überprüft: %1</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message numerus="yes">
        <source>Verify failed: %n file(s) differ(s)</source>
        <translation>
            <numerusform>Überprüfung fehlgeschlagen: %n Datei weicht ab</numerusform>
            <numerusform>Überprüfung fehlgeschlagen: %n Dateien weichen ab</numerusform>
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
        <translation>Kann nicht beschrieben werden: %1</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Not written: %1</source>
        <translation>Nicht beschrieben: %1</translation>
    </message>
    <message>
        <source>Not written</source>
        <translation>Nicht beschrieben</translation>
    </message>
</context>
</TS>