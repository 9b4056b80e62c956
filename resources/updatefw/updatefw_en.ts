<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DownLoadThread</name>
    <message>
        <location filename="../../SubWindows/UpdateFw/downloadthread.cpp" line="252"/>
        <source>   检测升级标识超时，请重试</source>
        <translation>   Upgrade flag detection timed out, please try again</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/downloadthread.cpp" line="265"/>
        <source>   软复位失败，请重试</source>
        <translation>   Soft reset failed. Please try again</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/downloadthread.cpp" line="283"/>
        <source>升级结束</source>
        <translation>Upgrade finished</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/downloadthread.cpp" line="285"/>
        <source>升级用时：</source>
        <translation>Upgrade time: </translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/downloadthread.cpp" line="338"/>
        <location filename="../../SubWindows/UpdateFw/downloadthread.cpp" line="360"/>
        <location filename="../../SubWindows/UpdateFw/downloadthread.cpp" line="366"/>
        <source>当前接收机的类型不支持固件升级！</source>
        <translation>This receiver does not support firmware upgrade!</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="26"/>
        <source>不能打开固件文件！</source>
        <translation>Cannot open the firmware file!</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="37"/>
        <source>1. 执行软复位，等待升级标志...</source>
        <translation>1. Performing soft reset, wait for upgrade flag...</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="39"/>
        <source>1. 接收机状态检测(约5s)...</source>
        <translation>1. Detecting the receiver status (about 5s)...</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="40"/>
        <source>   接收机当前波特率: </source>
        <translation>   The baud rate of the receiver: </translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="50"/>
        <source>   波特率切到460800失败</source>
        <translation>   Failed to switch the baud rate to 460800</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="54"/>
        <source>   波特率切到460800成功</source>
        <translation>   Successfully switched the baud rate to 460800</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="55"/>
        <source>   执行软复位，等待升级标志...</source>
        <translation>   Performing soft reset, wait for upgrade flag...</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="68"/>
        <source>1. 开始进行固件升级，请复位板卡...</source>
        <translation>1. Start to upgrade the firmware, please reset the board...</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="98"/>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="137"/>
        <source>ERR：用户结束升级</source>
        <translation>ERR: User stopped the upgrade process</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="107"/>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="121"/>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="153"/>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="173"/>
        <source>ERR： 用户结束升级</source>
        <translation>ERR: User stopped the upgrade process</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="110"/>
        <source>   未找到升级标志</source>
        <translation>   Upgrade flag not found</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="115"/>
        <source>   找到升级标志boot</source>
        <translation>   Upgrade flag boot found</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="127"/>
        <source>2. 开始传输固件程序，请等待...</source>
        <translation>2. Start to transfer firmware program, please wait...</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="130"/>
        <source>   firmware读取失败！文件太大(&gt;10MB)！</source>
        <translation>   Failed to read firmware! The file is too large (&gt;10MB)!</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="140"/>
        <source>ERR: 固件升级失败！</source>
        <translation>ERR: Firmware upgrade failed!</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="147"/>
        <source>3. 固件传输完成，等待接收机重启(约20s)...</source>
        <translation>3. Firmware transfer completed. Please wait for the receiver to restart (about 20s)...</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="148"/>
        <source>3. 固件传输完成，等待接收机重启(约3s)...</source>
        <translation>3. Firmware transfer completed. Please wait for the receiver to restart (about 3s)...</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="156"/>
        <source>ERR：未找到接收机重启标志！</source>
        <translation>ERR: Receiver restart flag not found!</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="161"/>
        <source>   找到接收机重启标志！</source>
        <translation>   Found the receiver restart flag!</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="166"/>
        <source>4. 等待确认接收机波特率(约6s)...</source>
        <translation>4. Wait to confirm the baud rate of the receiver (about 6s)...</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="176"/>
        <source>   波特率已恢复为: %1，但接收机未应答，无法确认</source>
        <translation>   Baud rate restored to %1, but the receiver did not answer: unconfirmed</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="177"/>
        <source>ERR：升级后接收机未应答！</source>
        <translation>ERR: The receiver did not answer after the upgrade!</translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="182"/>
        <source>   确认成功，接收机当前波特率: </source>
        <translation>   Confirmation succeeded. The baud rate of the receiver: </translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="186"/>
        <source>5. 固件升级成功！</source>
        <translation>5. Firmware upgrade succeeded!</translation>
    </message>
</context>
</TS>
