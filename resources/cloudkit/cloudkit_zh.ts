<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>StaticCloudChipIntegration</name>
    <message>
        <source>common.log文件打开失败</source>
        <translation>common.log文件打开失败</translation>
    </message>
    <message>
        <source>注册失败</source>
        <translation>注册失败</translation>
    </message>
    <message>
        <source>初始化失败</source>
        <translation>初始化失败</translation>
    </message>
    <message>
        <source>鉴权失败</source>
        <translation>鉴权失败</translation>
    </message>
    <message>
        <source>连接服务失败</source>
        <translation>连接服务失败</translation>
    </message>
</context>
</TS>
