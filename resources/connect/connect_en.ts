<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ColorWidget</name>
    <message>
        <location filename="../../colorwidget.ui" line="14"/>
        <source>ColorWidget</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectRecDlg</name>
    <message>
        <location filename="../../connectrecdlg.ui" line="7"/>
        <location filename="../../connectrecdlg.cpp" line="64"/>
        <location filename="../../connectrecdlg.cpp" line="252"/>
        <source>接收机连接</source>
        <translation>Connections</translation>
    </message>
    <message>
        <location filename="../../connectrecdlg.ui" line="32"/>
        <source>串口</source>
        <translation>Serial Port</translation>
    </message>
    <message>
        <location filename="../../connectrecdlg.ui" line="32"/>
        <source>添加串口设备</source>
        <translation>Add Serial Device</translation>
    </message>
    <message>
        <location filename="../../connectrecdlg.ui" line="32"/>
        <location filename="../../connectrecdlg.ui" line="33"/>
        <location filename="../../connectrecdlg.cpp" line="85"/>
        <location filename="../../connectrecdlg.cpp" line="86"/>
        <source>备注</source>
        <translation>Remark</translation>
    </message>
    <message>
        <location filename="../../connectrecdlg.ui" line="32"/>
        <source>删除串口配置</source>
        <translation>Delete Serial Device</translation>
    </message>
    <message>
        <location filename="../../connectrecdlg.ui" line="33"/>
        <source>网络</source>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <location filename="../../connectrecdlg.ui" line="33"/>
        <source>添加网络设备</source>
        <translation>Add Network  Device</translation>
    </message>
    <message>
        <location filename="../../connectrecdlg.ui" line="33"/>
        <location filename="../../connectrecdlg.cpp" line="87"/>
        <source>IP地址</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <location filename="../../connectrecdlg.ui" line="33"/>
        <source> ：</source>
        <translation> :</translation>
    </message>
    <message>
        <location filename="../../connectrecdlg.ui" line="33"/>
        <location filename="../../connectrecdlg.cpp" line="88"/>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <location filename="../../connectrecdlg.ui" line="33"/>
        <source>删除网络配置</source>
        <translation>Delete Network  Device</translation>
    </message>
    <message>
        <location filename="../../connectrecdlg.ui" line="36"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../connectrecdlg.ui" line="36"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>OutputView</name>
    <message>
        <source>记录不完整：丢失 %1 字节（%2）</source>
        <translation>Record incomplete: %1 bytes lost (%2)</translation>
    </message>
    <message>
        <source>记录文件 %1 缺少 %2 字节：接收机的数据来得比写入快。</source>
        <translation>The record file %1 misses %2 bytes: the receiver&apos;s data came faster than they could be written.</translation>
    </message>
    <message>
        <source>数据保存失败</source>
        <translation>Recording stopped</translation>
    </message>
    <message>
        <location filename="../../SubWindows/outputview.ui" line="7"/>
        <source>OutputView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/outputview.ui" line="32"/>
        <source>全通道发送</source>
        <translation>Send to All</translation>
    </message>
    <message>
        <location filename="../../SubWindows/outputview.ui" line="32"/>
        <source>新建行</source>
        <translation>New Line</translation>
    </message>
    <message>
        <location filename="../../SubWindows/outputview.ui" line="32"/>
        <source>换行</source>
        <translation>Return</translation>
    </message>
    <message>
        <location filename="../../SubWindows/outputview.ui" line="32"/>
        <source>清除回滚</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location filename="../../SubWindows/outputview.ui" line="32"/>
        <source>暂停滚动</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location filename="../../SubWindows/outputview.ui" line="32"/>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../../SubWindows/outputview.cpp" line="281"/>
        <location filename="../../SubWindows/outputview.cpp" line="429"/>
        <source>暂停更新</source>
        <translation>Pause Updating</translation>
    </message>
    <message>
        <location filename="../../SubWindows/outputview.cpp" line="286"/>
        <source>开始更新</source>
        <translation>Start Updating</translation>
    </message>
    <message>
        <location filename="../../SubWindows/outputview.cpp" line="309"/>
        <source>停止保存</source>
        <translation>Stop Saving</translation>
    </message>
    <message>
        <location filename="../../SubWindows/outputview.cpp" line="312"/>
        <location filename="../../SubWindows/outputview.cpp" line="430"/>
        <source>保存文件</source>
        <translation>Save File</translation>
    </message>
    <message>
        <location filename="../../SubWindows/outputview.cpp" line="348"/>
        <source>保存数据</source>
        <translation>Save Date</translation>
    </message>
    <message>
        <location filename="../../SubWindows/outputview.cpp" line="358"/>
        <source>file already exists.Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>连接接收机</source>
        <translation>Connections</translation>
    </message>
    <message>
        <source>是否要关闭数据回放？</source>
        <translation>Do you want to close the data replay?</translation>
    </message>
    <message>
        <source>TCP连接端口号不能为空！</source>
        <translation>TCP connection port number cannot be empty!</translation>
    </message>
    <message>
        <source> 连接...</source>
        <translation> Connect...</translation>
    </message>
    <message>
        <source> 断开</source>
        <translation> Disconnect</translation>
    </message>
    <message>
        <source> 连接</source>
        <translation> Connect</translation>
    </message>
    <message>
        <source>请检查串口是否已占用！</source>
        <translation>Please check the serial port is used</translation>
    </message>
    <message>
        <source>网络断开连接！</source>
        <translation>Network disconnection!</translation>
    </message>
    <message>
        <source>网络设备打开失败！</source>
        <translation>Network device opening failed!</translation>
    </message>
    <message>
        <source>网络连接失败！</source>
        <translation>Network connection failed!</translation>
    </message>
    <message>
        <source>目前工具最大可连接4台接收机，可关掉现有接收机后重试！</source>
        <translation>This tool can only connect 4 receivers at most. Please turn off the receiver and try again！</translation>
    </message>
</context>
</TS>
