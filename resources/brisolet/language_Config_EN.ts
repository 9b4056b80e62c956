<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CFGParentWidget1</name>
    <message>
        <source>*所有配置项状态为当前接收机的配置状态：</source>
        <translation>*All configuration items are displayed as the configuration status of the current receiver：</translation>
    </message>
    <message>
        <source>指令说明：</source>
        <translation>Instruction description:</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Query</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>查询成功</source>
        <translation>Query succeeded</translation>
    </message>
    <message>
        <source>查询失败</source>
        <translation>Query failed</translation>
    </message>
    <message>
        <source>查询响应超时</source>
        <translation>Query response timeout</translation>
    </message>
    <message>
        <source>配置成功</source>
        <translation>Configuration Succeed</translation>
    </message>
    <message>
        <source>配置失败</source>
        <translation>Configuration Failed</translation>
    </message>
    <message>
        <source>配置响应超时</source>
        <translation>Configuration response timeout</translation>
    </message>
</context>
<context>
    <name>CfgUnavailableWidget</name>
    <message>
        <source>该配置项暂不可用</source>
        <translation>This configuration item is not available yet</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>屏蔽卫星频点信息</source>
        <translation>Masking specific frequency</translation>
    </message>
    <message>
        <source>屏蔽卫星频点信息配置</source>
        <translation>Masking specific frequency</translation>
    </message>
    <message>
        <source>UTC对齐标准</source>
        <translation>UTC alignment standard</translation>
    </message>
    <message>
        <source>系统配置</source>
        <translation>System configuration</translation>
    </message>
    <message>
        <source>NMEA设置</source>
        <translation>NMEA configuration</translation>
    </message>
    <message>
        <source>授时模式</source>
        <translation>Timing mode</translation>
    </message>
    <message>
        <source>闰秒设置</source>
        <translation>Leap second setting</translation>
    </message>
    <message>
        <source>GPS周窗口</source>
        <translation>GPS week Configuration</translation>
    </message>
    <message>
        <source>IRNSS周翻转</source>
        <translation>IRNSS Weekly Flip</translation>
    </message>
    <message>
        <source>授时应用门限</source>
        <translation>Timing application threshold</translation>
    </message>
    <message>
        <source>屏蔽指定卫星</source>
        <translation>Mask specific satellites</translation>
    </message>
    <message>
        <source>观测量过滤门限</source>
        <translation>Observation filering threshold</translation>
    </message>
    <message>
        <source>串口配置</source>
        <translation>Serial port configuration</translation>
    </message>
    <message>
        <source>脉冲配置</source>
        <translation>PPS configuration</translation>
    </message>
    <message>
        <source>消息配置</source>
        <translation>Message configuration</translation>
    </message>
    <message>
        <source>清除配置</source>
        <translation>Clear configuration</translation>
    </message>
    <message>
        <source>保存配置</source>
        <translation>Save configuration</translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>Differential age</translation>
    </message>
    <message>
        <source>高程异常</source>
        <translation>Geoid undulation</translation>
    </message>
    <message>
        <source>平滑功能</source>
        <translation>Smooth function</translation>
    </message>
    <message>
        <source>RTK功能</source>
        <translation>RTK function</translation>
    </message>
    <message>
        <source>STANDALONE配置</source>
        <translation>STANDALONE Configuration</translation>
    </message>
    <message>
        <source>SBAS配置</source>
        <translation>SBAS Configuration</translation>
    </message>
    <message>
        <source>定向配置</source>
        <translation>Heading configuration</translation>
    </message>
    <message>
        <source>惯导配置</source>
        <translation>INS configuration</translation>
    </message>
    <message>
        <source>IMU至主天线杆臂参数</source>
        <translation>IMU to main antenna pole arm parameters</translation>
    </message>
    <message>
        <source>卫星系统配置</source>
        <translation>Mask Config</translation>
    </message>
    <message>
        <source>网络配置</source>
        <translation>Network configuration</translation>
    </message>
    <message>
        <source>网络串口功能</source>
        <translation>Network Serial Port Configuration</translation>
    </message>
    <message>
        <source>模式配置</source>
        <translation>Mode configuration</translation>
    </message>
    <message>
        <source>RTCM消息配置</source>
        <translation>RTCM Messages configuration</translation>
    </message>
    <message>
        <source>EVENT配置</source>
        <translation>Event conflguration</translation>
    </message>
    <message>
        <source>MMP配置</source>
        <translation>MMP conflguration</translation>
    </message>
    <message>
        <source>数据协议版本配置</source>
        <translation>Data Output Commands</translation>
    </message>
    <message>
        <source>载波相位变化</source>
        <translation>RTCM Phaserange Rat</translation>
    </message>
    <message>
        <source>RTCM数据钟差补偿配置</source>
        <translation>RTCM Clock Offset Compensation</translation>
    </message>
    <message>
        <source>多普勒位置预测</source>
        <translation>Doppler Position Prediction</translation>
    </message>
    <message>
        <source>AGNSS配置</source>
        <translation>Agnss conflguration</translation>
    </message>
    <message>
        <source>PPP功能</source>
        <translation>PPP function</translation>
    </message>
    <message>
        <source>抗干扰配置</source>
        <translation>Anti-jamming Configuration</translation>
    </message>
    <message>
        <source>系统和频点</source>
        <translation>System and frequency points</translation>
    </message>
    <message>
        <source>天线高信息</source>
        <translation>Antenna HeightConfiguration</translation>
    </message>
    <message>
        <source>算法引擎的复位</source>
        <translation>Algorithm Reset Configuration</translation>
    </message>
    <message>
        <source>电离层模式</source>
        <translation>ionospheric model</translation>
    </message>
    <message>
        <source>基准站天线信息</source>
        <translation>Reference station antenna information</translation>
    </message>
    <message>
        <source>PVT解算引擎</source>
        <translation>PVT Algorithm Configuration</translation>
    </message>
    <message>
        <source>PSRPOS偏差补偿</source>
        <translation>Position Bias Compensation</translation>
    </message>
</context>
<context>
    <name>cfgAGNSSWidget</name>
    <message>
        <source>指令格式说明： CONFIG AGNSS</source>
        <translation>Instruction format description： CONFIG AGNSS</translation>
    </message>
    <message>
        <source>接收机辅助定位功能设置：</source>
        <translation>Receiver assisted positioning setting:</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>enable</translation>
    </message>
    <message>
        <source>关闭*</source>
        <translation>Disable*</translation>
    </message>
</context>
<context>
    <name>cfgPsrPosBiasWidget</name>
    <message>
        <source>指令格式说明： CONFIG PSRPOSBIAS</source>
        <translation>Instruction format description: CONFIG PSRPOSBIAS</translation>
    </message>
    <message>
        <source>接收机PSRPOS偏差补偿功能设置：</source>
        <translation>Position Bias Comp:</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>enable</translation>
    </message>
    <message>
        <source>关闭*</source>
        <translation>Close*</translation>
    </message>
</context>
<context>
    <name>cfgPsrveldrPosWidget</name>
    <message>
        <source>指令格式说明： CONFIG PSRVELDRPOS</source>
        <translation>Instruction format description: CONFIG PSRVELDRPOS</translation>
    </message>
    <message>
        <source>接收机多普勒位置预测功能设置：</source>
        <translation>command is used to enable/disable the prediction of position using Doppler calculation:</translation>
    </message>
    <message>
        <source>开启*</source>
        <translation>enable*</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>cfgRtcmLockOffsetWidget</name>
    <message>
        <source>指令格式说明： CONFIG RTCMCLOCKOFFSET</source>
        <translation>Instruction format description: CONFIG RTCMCLOCKOFFSET</translation>
    </message>
    <message>
        <source>功能设置，接收机输出RTCM原始数据时对原始数据进行钟差补偿功能：</source>
        <translation>command is used to enable/disable the receiver to compensate for the clock offset when outputting RTCM raw data:</translation>
    </message>
    <message>
        <source>开启*</source>
        <translation>enable*</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
