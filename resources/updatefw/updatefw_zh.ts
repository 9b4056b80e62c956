<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DownLoadThread</name>
    <message>
        <location filename="../../SubWindows/UpdateFw/downloadthread.cpp" line="252"/>
        <source>   检测升级标识超时，请重试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/downloadthread.cpp" line="265"/>
        <source>   软复位失败，请重试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/downloadthread.cpp" line="283"/>
        <source>升级结束</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/downloadthread.cpp" line="285"/>
        <source>升级用时：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/downloadthread.cpp" line="338"/>
        <location filename="../../SubWindows/UpdateFw/downloadthread.cpp" line="360"/>
        <location filename="../../SubWindows/UpdateFw/downloadthread.cpp" line="366"/>
        <source>当前接收机的类型不支持固件升级！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="26"/>
        <source>不能打开固件文件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="37"/>
        <source>1. 执行软复位，等待升级标志...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="39"/>
        <source>1. 接收机状态检测(约5s)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="40"/>
        <source>   接收机当前波特率: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="50"/>
        <source>   波特率切到460800失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="54"/>
        <source>   波特率切到460800成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="55"/>
        <source>   执行软复位，等待升级标志...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="68"/>
        <source>1. 开始进行固件升级，请复位板卡...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="98"/>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="137"/>
        <source>ERR：用户结束升级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="107"/>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="121"/>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="153"/>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="173"/>
        <source>ERR： 用户结束升级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="110"/>
        <source>   未找到升级标志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="115"/>
        <source>   找到升级标志boot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="127"/>
        <source>2. 开始传输固件程序，请等待...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="130"/>
        <source>   firmware读取失败！文件太大(&gt;10MB)！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="140"/>
        <source>ERR: 固件升级失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="147"/>
        <source>3. 固件传输完成，等待接收机重启(约20s)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="148"/>
        <source>3. 固件传输完成，等待接收机重启(约3s)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="156"/>
        <source>ERR：未找到接收机重启标志！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="161"/>
        <source>   找到接收机重启标志！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="166"/>
        <source>4. 等待确认接收机波特率(约6s)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="176"/>
        <source>   波特率已恢复为: %1，但接收机未应答，无法确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="177"/>
        <source>ERR：升级后接收机未应答！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="182"/>
        <source>   确认成功，接收机当前波特率: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="186"/>
        <source>5. 固件升级成功！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
