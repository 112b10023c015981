<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>RunReport</name>
    <message>
        <source>Verified</source>
        <translation>Verificado</translation>
    </message>
    <message>
        <source>Copied, not verified: %1</source>
        <translation>Copiado, sin verificar: %1</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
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
        <translation>Listo, %1</translation>
    </message>
    <message>
        <source>Done, with problems</source>
        <translation>Listo, con problemas</translation>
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
        <translation>Detenido</translation>
    </message>
    <message>
        <source>Not written: %1</source>
        <translation>No escrita: %1</translation>
    </message>
    <message>
        <source>Not written</source>
        <translation>No escrita</translation>
    </message>
</context>
</TS>