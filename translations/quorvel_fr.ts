<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>RunReport</name>
    <message>
        <source>Verified</source>
        <translation>Vérifié</translation>
    </message>
    <message>
        <source>Copied, not verified: %1</source>
        <translation>Copié, non vérifié : %1</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message numerus="yes">
        <source>Verify failed: %n file(s) differ(s)</source>
        <translation>
            <numerusform>Échec de la vérification : %n fichier diffère</numerusform>
            <numerusform>Échec de la vérification : %n fichiers diffèrent</numerusform>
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
        <translation>Retirée</translation>
    </message>
    <message>
        <source>Cannot be written: %1</source>
        <translation>Écriture impossible : %1</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Not written: %1</source>
        <translation>Non écrite : %1</translation>
    </message>
    <message>
        <source>Not written</source>
        <translation>Non écrite</translation>
    </message>
</context>
</TS>