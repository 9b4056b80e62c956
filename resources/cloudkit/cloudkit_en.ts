<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>StaticCloudChipIntegration</name>
    <message>
        <source>common.log文件打开失败</source>
        <translation>Fail to open file common.log</translation>
    </message>
    <message>
        <source>注册失败</source>
        <translation>invoke jx_deviceid_init error</translation>
    </message>
    <message>
        <source>初始化失败</source>
        <translation>invoke jx_sdk_init error</translation>
    </message>
    <message>
        <source>鉴权失败</source>
        <translation>Authentication failed</translation>
    </message>
    <message>
        <source>连接服务失败</source>
        <translation>Connection service failed</translation>
    </message>
</context>
</TS>
