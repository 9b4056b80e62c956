<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>SatDistView</name>
    <message>
        <source>主天线</source>
        <translation>Master Antenna</translation>
    </message>
    <message>
        <source>从天线</source>
        <translation>Slave Antenna</translation>
    </message>
    <message>
        <source>BDS</source>
        <translation>BDS</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>GLO</source>
        <translation>GLO</translation>
    </message>
    <message>
        <source>GAL</source>
        <translation>GAL</translation>
    </message>
    <message>
        <source>QZSS</source>
        <translation>QZSS</translation>
    </message>
    <message>
        <source>SBAS</source>
        <translation>SBAS</translation>
    </message>
    <message>
        <source>NAVIC</source>
        <translation>NAVIC</translation>
    </message>
</context>
<context>
    <name>SatTrackView</name>
    <message>
        <source>BDS</source>
        <translation>BDS</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>GLO</source>
        <translation>GLO</translation>
    </message>
    <message>
        <source>GAL</source>
        <translation>GAL</translation>
    </message>
    <message>
        <source>QZSS</source>
        <translation>QZSS</translation>
    </message>
    <message>
        <source>SBAS</source>
        <translation>SBAS</translation>
    </message>
    <message>
        <source>NAVIC</source>
        <translation>NAVIC</translation>
    </message>
    <message>
        <source>总卫星个数：0</source>
        <translation>Total Satellite Count:0</translation>
    </message>
    <message>
        <source>总卫星个数:</source>
        <translation>Total Satellite Count:</translation>
    </message>
    <message>
        <source>收星数: </source>
        <translation> Satellites Received:</translation>
    </message>
    <message>
        <source>平均值：</source>
        <translation>Average：</translation>
    </message>
    <message>
        <source>Top4平均值：</source>
        <translation>Top4&#x27;s Average：</translation>
    </message>
</context>
</TS>
