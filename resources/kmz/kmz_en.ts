<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>KmzFileGeneration</name>
    <message>
        <source>Open Log</source>
        <translation>Open Log</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>请先选择文件</source>
        <translation>Please select a file to continue</translation>
    </message>
    <message>
        <source>以下文件的轨迹生成失败：
%1</source>
        <translation>No track could be made from these files:
%1</translation>
    </message>
</context>
</TS>
