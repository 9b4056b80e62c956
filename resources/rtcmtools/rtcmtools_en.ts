<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>RTCMmonitorView</name>
    <message>
        <source>断开</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>请先开启RTCM功能</source>
        <translation>Please enable RTCM first</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>Save Date</translation>
    </message>
    <message>
        <source>file already exists.Do you want to replace it?</source>
        <translation>file already exists.Do you want to replace it?</translation>
    </message>
    <message>
        <source>停止保存</source>
        <translation>Stop Saving</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>RTCM数据保存失败：</source>
        <translation>RTCM data could not be saved: </translation>
    </message>
    <message>
        <source>记录不完整：丢失 %1 字节（%2）</source>
        <translation>Record incomplete: %1 bytes lost (%2)</translation>
    </message>
    <message>
        <source>记录文件 %1 缺少 %2 字节：数据来得比写入快。</source>
        <translation>The record file %1 misses %2 bytes: the data came faster than they could be written.</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>Input:</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Output:</translation>
    </message>
    <message>
        <source>Packet Type Received</source>
        <translation>Packet Type Received</translation>
    </message>
    <message>
        <source>Num. of Sats</source>
        <translation>Num. of Sats</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Last Size</source>
        <translation>Last Size</translation>
    </message>
    <message>
        <source>Avg Length</source>
        <translation>Avg Length</translation>
    </message>
</context>
<context>
    <name>RTCMmonitoring</name>
    <message>
        <source>RTCM监测</source>
        <translation>RTCM Monitor</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>清除回滚</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>ToolRtcmInput</name>
    <message>
        <source>串口</source>
        <translation>Serial Port</translation>
    </message>
    <message>
        <source>云芯一体化</source>
        <translation>IC-to-Cloud</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>The serial port number cannot be null.</source>
        <translation>The serial port number cannot be null.</translation>
    </message>
    <message>
        <source>Please check if the serial port is in use.</source>
        <translation>Please check if the serial port is in use.</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>打开文件失败</source>
        <translation>Fail to open file</translation>
    </message>
    <message>
        <source>文件内容有误，请检测回放文件</source>
        <translation>Invalid file format</translation>
    </message>
    <message>
        <source>使用云芯一体请先连接接收机</source>
        <translation>Please connect the receiver first when using IC-to-Cloud</translation>
    </message>
</context>
<context>
    <name>ToolRTCMInput</name>
    <message>
        <source>输入类型：</source>
        <translation>Input Type:</translation>
    </message>
    <message>
        <source>串口：</source>
        <translation>Serial Port:</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud Rate:</translation>
    </message>
    <message>
        <source>Ntrip Caster Host:</source>
        <translation>Ntrip Caster Host:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Mount Point:</source>
        <translation>Mount Point:</translation>
    </message>
    <message>
        <source>User ID:</source>
        <translation>User ID:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>GGA位置上报：</source>
        <translation>GGA Location reporting:</translation>
    </message>
    <message>
        <source>频率:单位秒</source>
        <translation>Frequency: Units s</translation>
    </message>
    <message>
        <source>Current Serial GGA</source>
        <translation>Current Serial GGA</translation>
    </message>
    <message>
        <source>Lat/Lon/Height</source>
        <translation>Lat/Lon/Height</translation>
    </message>
    <message>
        <source>说明:此连接方式仅支持部分芯片、模组版本，具体请联系工作人员.</source>
        <translation>Description: This connection method only supports some chips. Please contact the staff for details</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Select File</translation>
    </message>
    <message>
        <source>起始时间(周秒)：</source>
        <translation>Starting Time(seconds of week)：</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ToolRtcmOutput</name>
    <message>
        <source>串口</source>
        <translation>Serial Port</translation>
    </message>
    <message>
        <source>Please check the serial port number.</source>
        <translation>Please check the serial port number.</translation>
    </message>
    <message>
        <source>The serial port number cannot be null.</source>
        <translation>The serial port number cannot be null.</translation>
    </message>
    <message>
        <source>Please check if the serial port is in use.</source>
        <translation>Please check if the serial port is in use.</translation>
    </message>
</context>
<context>
    <name>ToolRTCMOutput</name>
    <message>
        <source>输出类型：</source>
        <translation>Output Type:</translation>
    </message>
    <message>
        <source>串口：</source>
        <translation>Serial Port:</translation>
    </message>
    <message>
        <source>Ntrip Caster Host:</source>
        <translation>Ntrip Caster Host:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Mount Point:</source>
        <translation>Mount Point:</translation>
    </message>
    <message>
        <source>TCP Server Address:</source>
        <translation>TCP Server Address:</translation>
    </message>
    <message>
        <source>文件导入</source>
        <translation>File Import</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RTCMDecode</name>
    <message>
        <source>打开文件失败</source>
        <translation>Fail to open file</translation>
    </message>
    <message>
        <source>文件回放完成</source>
        <translation>End of the replay.</translation>
    </message>
</context>
<context>
    <name>NtripServer</name>
    <message>
        <source>Caster 接收过慢，待发数据超过 %1 MB，新到的数据整帧丢弃</source>
        <translation>The caster takes data too slowly: more than %1 MB waits to be sent, newer data is dropped in whole frames</translation>
    </message>
</context>
</TS>
