<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>RTCMmonitorView</name>
    <message>
        <source>断开</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>请先开启RTCM功能</source>
        <translation>请先开启RTCM功能</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>保存数据</translation>
    </message>
    <message>
        <source>file already exists.Do you want to replace it?</source>
        <translation>文件已存在，是否替换？</translation>
    </message>
    <message>
        <source>停止保存</source>
        <translation>停止保存</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>RTCM数据保存失败：</source>
        <translation>RTCM数据保存失败：</translation>
    </message>
    <message>
        <source>记录不完整：丢失 %1 字节（%2）</source>
        <translation>记录不完整：丢失 %1 字节（%2）</translation>
    </message>
    <message>
        <source>记录文件 %1 缺少 %2 字节：数据来得比写入快。</source>
        <translation>记录文件 %1 缺少 %2 字节：数据来得比写入快。</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>输入：</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>输出：</translation>
    </message>
    <message>
        <source>Packet Type Received</source>
        <translation>接收电文类型</translation>
    </message>
    <message>
        <source>Num. of Sats</source>
        <translation>卫星数</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>计数</translation>
    </message>
    <message>
        <source>Last Size</source>
        <translation>最近帧长</translation>
    </message>
    <message>
        <source>Avg Length</source>
        <translation>平均帧长</translation>
    </message>
</context>
<context>
    <name>RTCMmonitoring</name>
    <message>
        <source>RTCM监测</source>
        <translation>RTCM监测</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>清除回滚</source>
        <translation>清除回滚</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>ToolRtcmInput</name>
    <message>
        <source>串口</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>云芯一体化</source>
        <translation>云芯一体化</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>The serial port number cannot be null.</source>
        <translation>串口号不能为空。</translation>
    </message>
    <message>
        <source>Please check if the serial port is in use.</source>
        <translation>请检查串口是否已占用。</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>打开文件失败</source>
        <translation>打开文件失败</translation>
    </message>
    <message>
        <source>文件内容有误，请检测回放文件</source>
        <translation>文件内容有误，请检测回放文件</translation>
    </message>
    <message>
        <source>使用云芯一体请先连接接收机</source>
        <translation>使用云芯一体请先连接接收机</translation>
    </message>
</context>
<context>
    <name>ToolRTCMInput</name>
    <message>
        <source>输入类型：</source>
        <translation>输入类型：</translation>
    </message>
    <message>
        <source>串口：</source>
        <translation>串口：</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>波特率：</translation>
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
        <translation>GGA位置上报：</translation>
    </message>
    <message>
        <source>频率:单位秒</source>
        <translation>频率:单位秒</translation>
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
        <translation>说明:此连接方式仅支持部分芯片、模组版本，具体请联系工作人员.</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>起始时间(周秒)：</source>
        <translation>起始时间(周秒)：</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ToolRtcmOutput</name>
    <message>
        <source>串口</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>Please check the serial port number.</source>
        <translation>请检查串口号。</translation>
    </message>
    <message>
        <source>The serial port number cannot be null.</source>
        <translation>串口号不能为空。</translation>
    </message>
    <message>
        <source>Please check if the serial port is in use.</source>
        <translation>请检查串口是否已占用。</translation>
    </message>
</context>
<context>
    <name>ToolRTCMOutput</name>
    <message>
        <source>输出类型：</source>
        <translation>输出类型：</translation>
    </message>
    <message>
        <source>串口：</source>
        <translation>串口：</translation>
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
        <translation>文件导入</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>RTCMDecode</name>
    <message>
        <source>打开文件失败</source>
        <translation>打开文件失败</translation>
    </message>
    <message>
        <source>文件回放完成</source>
        <translation>文件回放完成</translation>
    </message>
</context>
<context>
    <name>NtripServer</name>
    <message>
        <source>Caster 接收过慢，待发数据超过 %1 MB，新到的数据整帧丢弃</source>
        <translation>Caster 接收过慢，待发数据超过 %1 MB，新到的数据整帧丢弃</translation>
    </message>
</context>
</TS>
