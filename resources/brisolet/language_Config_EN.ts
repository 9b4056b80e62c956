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
    <message>
        <source>保存指令已发送</source>
        <translation>Save command sent</translation>
    </message>
    <message>
        <source>配置失败：%1</source>
        <translation>Configuration Failed: %1</translation>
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
    <message>
        <source>接收机信息</source>
        <translation>Receiver information</translation>
    </message>
    <message>
        <source>重启接收机</source>
        <translation>Restart the receiver</translation>
    </message>
    <message>
        <source>恢复出厂配置</source>
        <translation>Reset to factory settings</translation>
    </message>
    <message>
        <source>NMEA配置</source>
        <translation>NMEA configuration</translation>
    </message>
    <message>
        <source>星座配置</source>
        <translation>Constellation configuration</translation>
    </message>
    <message>
        <source>闰秒预告信息</source>
        <translation>leap seconds forecast information</translation>
    </message>
    <message>
        <source>RTK应用模式配置</source>
        <translation>Configure RTK Mode</translation>
    </message>
    <message>
        <source>安装角配置</source>
        <translation>Installation angle configuration</translation>
    </message>
    <message>
        <source>里程计配置</source>
        <translation>Odometer configuration</translation>
    </message>
    <message>
        <source>高程配置</source>
        <translation>Configure Height</translation>
    </message>
    <message>
        <source>动态配置</source>
        <translation>Dynamic configuration</translation>
    </message>
    <message>
        <source>干扰检测配置</source>
        <translation>Interference Detection configuration</translation>
    </message>
    <message>
        <source>唤醒指令配置</source>
        <translation>Receiver Awakening Configuration</translation>
    </message>
    <message>
        <source>定位频率配置</source>
        <translation>Positioning Frequency Configuration</translation>
    </message>
    <message>
        <source>航向角配置</source>
        <translation>Heading Angle Configuration</translation>
    </message>
    <message>
        <source>PPS脉冲配置</source>
        <translation>PPS Configuration</translation>
    </message>
    <message>
        <source>时间辅助信息配置</source>
        <translation>Assisted Time Configuration</translation>
    </message>
    <message>
        <source>位置辅助信息配置</source>
        <translation>Assisted Position Configuration</translation>
    </message>
    <message>
        <source>辅助数据配置</source>
        <translation>Assisted Information Configuration</translation>
    </message>
    <message>
        <source>IMU观测量配置</source>
        <translation>IMU Measurement configuration</translation>
    </message>
    <message>
        <source>卫星截止角度配置</source>
        <translation>satellite cutoff angle configuration</translation>
    </message>
    <message>
        <source>千周配置</source>
        <translation>Thousand cycle comfiguration</translation>
    </message>
    <message>
        <source>闰秒配置</source>
        <translation>Configure Leap Second</translation>
    </message>
    <message>
        <source>改正数数据周期</source>
        <translation>Maximum age of corrections</translation>
    </message>
    <message>
        <source>RTK引擎可靠性门阀配置</source>
        <translation>RTK engine reliability threshold</translation>
    </message>
    <message>
        <source>可靠性要求宽松</source>
        <translation>Low reliability</translation>
    </message>
    <message>
        <source>可靠性要求一般</source>
        <translation>Normal reliability</translation>
    </message>
    <message>
        <source>可靠性要求较严</source>
        <translation>Relatively high reliability</translation>
    </message>
    <message>
        <source>可靠性要求严</source>
        <translation>High reliability</translation>
    </message>
    <message>
        <source>RTK开关状态</source>
        <translation>RTK Switch status</translation>
    </message>
    <message>
        <source>关闭RTK解算结果</source>
        <translation>Disable RTK solution</translation>
    </message>
    <message>
        <source>开启RTK解算结果</source>
        <translation>RTK Solution Status</translation>
    </message>
    <message>
        <source>加速计门阀</source>
        <translation>Accelerometer threshold</translation>
    </message>
    <message>
        <source>唤醒功能使能</source>
        <translation>Enable or disable awakening function</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>观测量间隔</source>
        <translation>Observation interval</translation>
    </message>
    <message>
        <source>定位间隔</source>
        <translation>Positioning interval</translation>
    </message>
    <message>
        <source>电离层修正</source>
        <translation>ionospheric correction</translation>
    </message>
    <message>
        <source>对流层修正</source>
        <translation>tropospheric correction</translation>
    </message>
    <message>
        <source>惯导间隔</source>
        <translation>Inertial navigation interval</translation>
    </message>
    <message>
        <source>模式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>车头方向</source>
        <translation>Front of the vehicle</translation>
    </message>
    <message>
        <source>行驶方向</source>
        <translation>Driving direction</translation>
    </message>
    <message>
        <source>授时脉冲频度</source>
        <translation>Time pulse frequency</translation>
    </message>
    <message>
        <source>授时脉冲宽度</source>
        <translation>Time pulse width</translation>
    </message>
    <message>
        <source>授时脉冲输出</source>
        <translation>Time pulse output</translation>
    </message>
    <message>
        <source>关闭授时脉冲输出</source>
        <translation>Disable time pulse output</translation>
    </message>
    <message>
        <source>打开授时脉冲输出</source>
        <translation>Enable time pulse output</translation>
    </message>
    <message>
        <source>整秒对齐</source>
        <translation>Pulse alignment</translation>
    </message>
    <message>
        <source>上升沿整秒对齐</source>
        <translation>Rising edge at top of second</translation>
    </message>
    <message>
        <source>下降沿整秒对齐</source>
        <translation>Falling edge at top of second</translation>
    </message>
    <message>
        <source>脉冲信号输出方式</source>
        <translation>PPS output mode</translation>
    </message>
    <message>
        <source>授时有效时才输出</source>
        <translation>Output when the timing is reliable</translation>
    </message>
    <message>
        <source>总是输出授时脉冲</source>
        <translation>Always output timing pulse</translation>
    </message>
    <message>
        <source>TIMTP输出</source>
        <translation>TIMIP output</translation>
    </message>
    <message>
        <source>天线延迟</source>
        <translation>Antenna delay</translation>
    </message>
    <message>
        <source>射频单元延迟</source>
        <translation>RF delay</translation>
    </message>
    <message>
        <source>用户设定延迟</source>
        <translation>User-set delay</translation>
    </message>
    <message>
        <source>定位即输出脉冲信号</source>
        <translation>Output when positioning</translation>
    </message>
    <message>
        <source>开机即输出脉冲信号</source>
        <translation>Output when switching on the receiver</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>时</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>分</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Second</translation>
    </message>
    <message>
        <source>毫秒</source>
        <translation>Millisecond</translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>北纬南纬</source>
        <translation>North or south latitude</translation>
    </message>
    <message>
        <source>经度</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>东经西经</source>
        <translation>East or west longitude</translation>
    </message>
    <message>
        <source>椭球高</source>
        <translation>Ellipsoid height</translation>
    </message>
    <message>
        <source>卫星截止角度</source>
        <translation>Configure Satellite Cutoff Angle</translation>
    </message>
    <message>
        <source>闰秒模式</source>
        <translation>leap second mode</translation>
    </message>
    <message>
        <source>Fw默认参数</source>
        <translation>FW defauit parameters</translation>
    </message>
    <message>
        <source>用户配置</source>
        <translation>user profile</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>电文解析闰秒参数</source>
        <translation>leap second parsing from the message</translation>
    </message>
    <message>
        <source>不采用</source>
        <translation>not use</translation>
    </message>
    <message>
        <source>采用</source>
        <translation>use</translation>
    </message>
    <message>
        <source>用户设置GPS系统的闰秒</source>
        <translation>GPS leap second set by user</translation>
    </message>
    <message>
        <source>用户设置BDS系统的闰秒</source>
        <translation>BDS leap second set by user</translation>
    </message>
    <message>
        <source>用户设置GAL系统的闰秒</source>
        <translation>GAL leap second set by user</translation>
    </message>
    <message>
        <source>用户设置IRNSS系统的闰秒</source>
        <translation>IRNSS leap second set by user</translation>
    </message>
    <message>
        <source>唤醒指令</source>
        <translation>Receiver wake-up</translation>
    </message>
    <message>
        <source>定位频率</source>
        <translation>Positioning rate</translation>
    </message>
    <message>
        <source>航向角</source>
        <translation>Heading source</translation>
    </message>
    <message>
        <source>PPS脉冲</source>
        <translation>Time pulse</translation>
    </message>
    <message>
        <source>时间辅助信息</source>
        <translation>Time aiding</translation>
    </message>
    <message>
        <source>位置辅助信息</source>
        <translation>Position aiding</translation>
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
<context>
    <name>cfgAlgPVTwidget</name>
    <message>
        <source>指令格式说明：CONFIG PVTALG</source>
        <translation>Instruction format description：CONFIG PVTALG</translation>
    </message>
    <message>
        <source>接收机PVT解算引擎复位选择：</source>
        <translation>Receiver PVT settlement engine reset selection:</translation>
    </message>
    <message>
        <source>单频解算模式</source>
        <translation>Single-frequency solution</translation>
    </message>
    <message>
        <source>自动模式，单频和ION估计</source>
        <translation>Single-frequency solution with ionospheric error estimation</translation>
    </message>
    <message>
        <source>双频解算模式</source>
        <translation>Dual-frequency solution</translation>
    </message>
    <message>
        <source>注:QL710默认为自动模式，QL716默认为单频解算模式</source>
        <translation>Note: QL710 uses the automatic mode by default, QL716 the single-frequency solution</translation>
    </message>
</context>
<context>
    <name>cfgAlgResetwidget</name>
    <message>
        <source>指令格式说明：CONFIG ALGRESET</source>
        <translation>Instruction format description：CONFIG ALGRESET</translation>
    </message>
    <message>
        <source>接收机算法引擎复位选择：</source>
        <translation>Choose the receiver engine to reset:</translation>
    </message>
    <message>
        <source>复位主天线RTK计算引擎</source>
        <translation>Reset the master antenna’s RTK algorithm</translation>
    </message>
    <message>
        <source>复位从天线RTK计算引擎</source>
        <translation>Reset the slave antenna’s RTK algorithm</translation>
    </message>
    <message>
        <source>复位HEADING计算引擎</source>
        <translation>Reset the HEADING algorithm, only applicable to QL716</translation>
    </message>
    <message>
        <source>复位主天线PPP计算引擎</source>
        <translation>Reset the master antenna’s PPP algorithm</translation>
    </message>
    <message>
        <source>复位从天线ADR计算引擎</source>
        <translation>Reset the ADR algorithm for the master antenna and slave antenna</translation>
    </message>
</context>
<context>
    <name>cfgAntennaDeltahenWidget</name>
    <message>
        <source>指令格式说明： CONFIG  ANTENNADELTAHEN</source>
        <translation>Instruction format description: CONFIG  ANTENNADELTAHEN</translation>
    </message>
    <message>
        <source>配置天线高信息</source>
        <translation>Antenna Height Configuration</translation>
    </message>
    <message>
        <source>垂直偏差</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>垂直偏差，单位米，默认为0.0000，0.0000~6.5535</source>
        <translation>Antenna height, the vertical distance from the center of the marking point on the ground to the antenna reference point (ARP),in meters, 0.0000 by default</translation>
    </message>
    <message>
        <source>东向偏差</source>
        <translation>East</translation>
    </message>
    <message>
        <source>东向偏差，单位米，默认为0.0000，0.0000~100.0000</source>
        <translation>East offset from the center of the marking point on the ground to the antenna reference point (ARP), in meters,0.0000 by default</translation>
    </message>
    <message>
        <source>北向偏差</source>
        <translation>North</translation>
    </message>
    <message>
        <source>北向偏差，单位米，默认为0.0000，0.0000~100.0000</source>
        <translation>North offset from the center of the marking point on the ground to the antenna referencepoint (ARP), in meters,0.0000 by default</translation>
    </message>
</context>
<context>
    <name>cfgAntiJamWidget</name>
    <message>
        <source>指令格式说明： CONFIG ANTIJAM</source>
        <translation>Instruction format description: CONFIG ANTIJAM</translation>
    </message>
    <message>
        <source>接收机抗干扰功能设置：</source>
        <translation>anti-jamming function:</translation>
    </message>
    <message>
        <source>自适应模式*</source>
        <translation>Autonomous*</translation>
    </message>
    <message>
        <source>强制抗干扰模式</source>
        <translation>Force the anti-jamming mode</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Disable</translation>
    </message>
</context>
<context>
    <name>cfgArtkwidget</name>
    <message>
        <source>指令格式说明： CONFIG STANDALONE</source>
        <translation>Instruction format description： CONFIG STANDALONE</translation>
    </message>
    <message>
        <source>功能开启，使用接收机解算出的位置作为初值，100秒后进入STANDALONE模式*</source>
        <translation>If the parameters are empty, the receiver enters the default mode, using automatically calculated position as the initial value, and it enters the STANDALONE mode after 100 seconds by default</translation>
    </message>
    <message>
        <source>功能开启，设置起始点的坐标</source>
        <translation>Enable, starting from the coordinates given below</translation>
    </message>
    <message>
        <source>维度,单位度,-90~90,小数点后6位有效</source>
        <translation>-90 ≤ param1 ≤90, latitude in Geodetic Coordinate System, in degrees</translation>
    </message>
    <message>
        <source>经度,单位度,-180~180,小数点后6位有效</source>
        <translation>-180 ≤ param2≤ 180,longitude in Geodetic Coordinate System, in degrees</translation>
    </message>
    <message>
        <source>海拔高,单位米,-30000~18000,小数点后6位有效</source>
        <translation>-30000 ≤param3 ~18000, altitude,in meters</translation>
    </message>
    <message>
        <source>功能开启，设置自动进入STANDLONE的等待时间</source>
        <translation>Time parameter, which configures the waiting time to automatically enter standalone mode</translation>
    </message>
    <message>
        <source>3~100,单位秒，默认100秒</source>
        <translation>3~100, in seconds,default = 100 s</translation>
    </message>
    <message>
        <source>功能关闭</source>
        <translation>Disable</translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>经度</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>海拔高</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>3-100s</source>
        <translation>3-100s</translation>
    </message>
    <message>
        <source>-90≤参数≤90的纬度坐标，单位度；参数＜-90或＞90为地心地固坐标系X轴，单位米</source>
        <translation>if parameter in [-90,90],latitude unit degree,else geocentric coordinate system unit meters</translation>
    </message>
    <message>
        <source>单位米</source>
        <translation>unit meters</translation>
    </message>
    <message>
        <source>等待时间</source>
        <translation>Waiting time</translation>
    </message>
</context>
<context>
    <name>cfgBaseAntennaModelWidget</name>
    <message>
        <source>指令格式说明： CONFIG  BASEANTENNAMODEL</source>
        <translation>Instruction format description: CONFIG  BASEANTENNAMODEL</translation>
    </message>
    <message>
        <source>配置基准站天线信息</source>
        <translation>Base Station Antenna Configuration</translation>
    </message>
    <message>
        <source>天线名称</source>
        <translation>Antenna name</translation>
    </message>
    <message>
        <source>天线名称，最长31个字符，默认为ADVNULLANTENNA</source>
        <translation>Antenna name, up to 31 ASCII characters, default= ADVNULLANTENNA</translation>
    </message>
    <message>
        <source>天线序列号</source>
        <translation>Antenna serial number</translation>
    </message>
    <message>
        <source>天线序列号，最长31个字符，默认为a0001</source>
        <translation>Antenna serial number,up to 31 ASCII characters, default =a0001</translation>
    </message>
    <message>
        <source>天线识别号</source>
        <translation>Antenna ID</translation>
    </message>
    <message>
        <source>天线识别号，0~255的整数，默认为0</source>
        <translation>Antenna ID, integer from 0 to 255, default = 0</translation>
    </message>
    <message>
        <source>天线型号，默认为NO</source>
        <translation>Antenna type, default =NO</translation>
    </message>
</context>
<context>
    <name>cfgCarrierPhaseWidget</name>
    <message>
        <source>指令格式说明： CONFIG RTCMPHASERATE</source>
        <translation>Instruction format description: CONFIG RTCMPHASERATE</translation>
    </message>
    <message>
        <source>设置与RTCM编码的载波相位变化的数值符号相同或相反</source>
        <translation>The same and the opposite  value of the Phaserange Rate in RTCM MSM5 &amp; MSM7 format messages</translation>
    </message>
    <message>
        <source>相同*</source>
        <translation>The same*</translation>
    </message>
    <message>
        <source>相反</source>
        <translation>The opposite</translation>
    </message>
</context>
<context>
    <name>CfgComWidget</name>
    <message>
        <source>指令格式说明： Config SerialPort Baud</source>
        <translation>Instruction format description： Config SerialPort Baud</translation>
    </message>
    <message>
        <source>COM1 波特率</source>
        <translation>COM1 Baud</translation>
    </message>
    <message>
        <source>COM2波特率</source>
        <translation>COM2 Baud</translation>
    </message>
    <message>
        <source>COM3波特率</source>
        <translation>COM3 Baud</translation>
    </message>
</context>
<context>
    <name>cfgDgpstimewidget</name>
    <message>
        <source>指令格式说明：CONFIG DGPS TIMEOUT</source>
        <translation>Instruction format description：CONFIG DGPS TIMEOUT</translation>
    </message>
    <message>
        <source>取值范围0-1800s，默认值为300s</source>
        <translation>Values range from 0 to 1800s, with a default value of 300s</translation>
    </message>
    <message>
        <source>关闭伪距差分定位功能</source>
        <translation>Disable DGPS</translation>
    </message>
    <message>
        <source>差分龄期</source>
        <translation>DGPS time-out</translation>
    </message>
</context>
<context>
    <name>cfgEth1widget</name>
    <message>
        <source>指令格式说明：CONFIG ETH1</source>
        <translation>Instruction format description：CONFIG ETH1</translation>
    </message>
    <message>
        <source>自动获取IP</source>
        <translation>Obtain an IP address automatically</translation>
    </message>
    <message>
        <source>手动设置IP</source>
        <translation>Set an IP address manually</translation>
    </message>
    <message>
        <source>IP地址：</source>
        <translation>IP Address：</translation>
    </message>
    <message>
        <source>网关：</source>
        <translation>Gateway：</translation>
    </message>
    <message>
        <source>子网掩码：</source>
        <translation>Subnet mask：</translation>
    </message>
    <message>
        <source>DNS服务器：</source>
        <translation>DNS Server：</translation>
    </message>
</context>
<context>
    <name>cfgEVENTwidget</name>
    <message>
        <source>指令格式说明： CONFIG EVENT</source>
        <translation>Instruction format description: CONFIG EVENT</translation>
    </message>
    <message>
        <source>两个有效脉冲之间的最短时间要求，若小于TGUARD,第二个EVENT被忽视,单位：毫秒；默认为4，最小为2，最大3599999</source>
        <translation>The minimum time between two valid pulses, unit: ms. If the time is less than TGUARD, the second Event will be ignored.Default = 4, minimum = 2,maximum = 3,599,999)</translation>
    </message>
    <message>
        <source>关闭EVENT功能*</source>
        <translation>Disable EVENT*</translation>
    </message>
    <message>
        <source>开启EVENT功能</source>
        <translation>Enable EVENT</translation>
    </message>
    <message>
        <source>关闭EVENT2功能*</source>
        <translation>Disable EVENT2,default*</translation>
    </message>
    <message>
        <source>开启EVENT2功能</source>
        <translation>Enable EVENT2</translation>
    </message>
    <message>
        <source>EVENT2功能设置，适用于QL716:</source>
        <translation>EVENT 2 function settings, applicable to QL716</translation>
    </message>
    <message>
        <source>脉冲极性配置：</source>
        <translation>PPS polarity：</translation>
    </message>
    <message>
        <source>上升沿有效</source>
        <translation>Triggered by rising edge</translation>
    </message>
    <message>
        <source>下降沿有效</source>
        <translation>Triggered by falling edge</translation>
    </message>
    <message>
        <source>TGUARD配置：</source>
        <translation>TGUARD Configuration:</translation>
    </message>
</context>
<context>
    <name>cfgHeadingwidget</name>
    <message>
        <source>指令格式说明：CONFIG HEADING</source>
        <translation>Instruction format description：CONFIG HEADING</translation>
    </message>
    <message>
        <source>模式选择:</source>
        <translation>Mode selection:</translation>
    </message>
    <message>
        <source>主从天线相对位置固定</source>
        <translation>The distance between the master antenna (ANT1) and the slave antenna (ANT2) is fixed. ANT1 and ANT2 move or stall synchronously(default mode)</translation>
    </message>
    <message>
        <source>主从天线均为静止状态</source>
        <translation>Both the master antenna(ANT1)and the slave antenna(ANT2)are in static state</translation>
    </message>
    <message>
        <source>主从天线相对位置不固定，实时变化</source>
        <translation>The relative position between the master antenna(ANT1)and the slave antenna(ANT2)is changing in real time</translation>
    </message>
    <message>
        <source>低动态模式，适合应用于打桩机类低动态运动载体</source>
        <translation>Low dynamic mode, suitable for low speed moving carriers,such as pile dirvers</translation>
    </message>
    <message>
        <source>农机类应用</source>
        <translation>Working mode for agricultural machinery</translation>
    </message>
    <message>
        <source>双天线基线长度及可靠性门限设定：</source>
        <translation>Dual antenna baseline length and reliability threshold setting:</translation>
    </message>
    <message>
        <source>设置双天线基线长度：</source>
        <translation>Set dual antenna baseline length:</translation>
    </message>
    <message>
        <source>固定基线长度:</source>
        <translation>Fixed baseline lenth:</translation>
    </message>
    <message>
        <source>可容忍的误差范围:</source>
        <translation>Tolerable error range:</translation>
    </message>
    <message>
        <source>单位：米</source>
        <translation>unit: meters</translation>
    </message>
    <message>
        <source>设置引擎可靠性门阀：</source>
        <translation>Set engine reliability gate valve:</translation>
    </message>
    <message>
        <source>可靠性要求宽松</source>
        <translation>Low reliability</translation>
    </message>
    <message>
        <source>可靠性要求一般</source>
        <translation>Normal reliability</translation>
    </message>
    <message>
        <source>可靠性要求较严*</source>
        <translation>Relatively high reliability*</translation>
    </message>
    <message>
        <source>可靠性要求严格</source>
        <translation>High reliability</translation>
    </message>
    <message>
        <source>航向角与俯仰角改正值设定：</source>
        <translation>Set the correction value for the heading and pitch:</translation>
    </message>
    <message>
        <source>配置航向角和俯仰角改正值</source>
        <translation>Heading offset and pitch offset</translation>
    </message>
    <message>
        <source>航向角：</source>
        <translation>Heading Angle:</translation>
    </message>
    <message>
        <source>俯仰角：</source>
        <translation>Pitch：</translation>
    </message>
    <message>
        <source>-180~180，单位：度</source>
        <translation>-180~180，unit:degrees</translation>
    </message>
    <message>
        <source>-90~90，单位：度</source>
        <translation>-90~90，unit:degrees</translation>
    </message>
</context>
<context>
    <name>CFGParentWidget</name>
    <message>
        <source>指令格式说明：</source>
        <translation>Instruction format description:</translation>
    </message>
</context>
<context>
    <name>CFGMsgWidget</name>
    <message>
        <source>指令格式说明：$CFGMSG</source>
        <translation>Instruction format description: $CFGMSG</translation>
    </message>
    <message>
        <source>消息类型：</source>
        <translation>Message type：</translation>
    </message>
    <message>
        <source>NMEA类别：</source>
        <translation>NMEA category：</translation>
    </message>
    <message>
        <source>Navigation类别：</source>
        <translation>Navigation category：</translation>
    </message>
    <message>
        <source>原始观测量：</source>
        <translation>rawdata observations output：</translation>
    </message>
    <message>
        <source>传感器融合信息类别：</source>
        <translation>Sensor Fusion Message：</translation>
    </message>
    <message>
        <source>其它信息类别：</source>
        <translation>other maintenance information：</translation>
    </message>
    <message>
        <source>维测信息类别：</source>
        <translation>maintenance information：</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>disable</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>enable</translation>
    </message>
    <message>
        <source>电离层Information</source>
        <translation>Ionosphere Information</translation>
    </message>
    <message>
        <source>基本维测语句</source>
        <translation>Basic dimension statement</translation>
    </message>
    <message>
        <source>扩展维测语句</source>
        <translation>Extended dimension statement</translation>
    </message>
</context>
<context>
    <name>CfgImuMeaswidget</name>
    <message>
        <source>指令格式说明：$CFGIMUMEAS</source>
        <translation>Instruction format description:$CFGIMUMEAS</translation>
    </message>
    <message>
        <source>IMU原始观测量间隔：</source>
        <translation>Configure IMU Measurement Interval：</translation>
    </message>
    <message>
        <source>注意：仅支持组合导航产品使用</source>
        <translation>Note:Only supports the use of combination navigation products</translation>
    </message>
</context>
<context>
    <name>CFGPrtWidget</name>
    <message>
        <source>指令格式说明：$CFGPRT</source>
        <translation>Instruction format description:$CFGPRT</translation>
    </message>
    <message>
        <source>串口：</source>
        <translation>Serial port:</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>输入协议：</source>
        <translation>Input protocol:</translation>
    </message>
    <message>
        <source>输出协议：</source>
        <translation>Output protocol:</translation>
    </message>
    <message>
        <source>当前串口</source>
        <translation>the current port</translation>
    </message>
    <message>
        <source>命令回显</source>
        <translation>Command Echo</translation>
    </message>
    <message>
        <source>维测消息</source>
        <translation>Notice messages</translation>
    </message>
    <message>
        <source>RTCM扩展协议4074_DR</source>
        <translation>Extended RTCM 4074_DR messages</translation>
    </message>
    <message>
        <source>RTCM扩展协议4074_PVT</source>
        <translation>Extended RTCM 4074_PVT messages</translation>
    </message>
    <message>
        <source>注意：只有惯导产品支持Map输入协议</source>
        <translation>Note: Only inertial navigation products support the Map input protocol</translation>
    </message>
</context>
<context>
    <name>CFGSysWidget</name>
    <message>
        <source>指令格式说明：$CFGSYS</source>
        <translation>Instruction format description:$CFGSYS</translation>
    </message>
</context>
<context>
    <name>CFGSysWidgetH</name>
    <message>
        <source>指令格式说明：MASK</source>
        <translation>Instruction format description：MASK</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>L1</source>
        <translation>L1</translation>
    </message>
    <message>
        <source>L1C</source>
        <translation>L1C</translation>
    </message>
    <message>
        <source>L1C/A</source>
        <translation>L1C/A</translation>
    </message>
    <message>
        <source>L2</source>
        <translation>L2</translation>
    </message>
    <message>
        <source>L2C</source>
        <translation>L2C</translation>
    </message>
    <message>
        <source>L2P</source>
        <translation>L2P</translation>
    </message>
    <message>
        <source>L5</source>
        <translation>L5</translation>
    </message>
    <message>
        <source>BDS</source>
        <translation>BDS</translation>
    </message>
    <message>
        <source>B1</source>
        <translation>B1</translation>
    </message>
    <message>
        <source>B2</source>
        <translation>B2</translation>
    </message>
    <message>
        <source>B3</source>
        <translation>B3</translation>
    </message>
    <message>
        <source>BD3B1C</source>
        <translation>BD3B1C</translation>
    </message>
    <message>
        <source>BD3B2A</source>
        <translation>BD3B2A</translation>
    </message>
    <message>
        <source>BD3B2B</source>
        <translation>BD3B2B</translation>
    </message>
    <message>
        <source>GLONASS</source>
        <translation>GLONASS</translation>
    </message>
    <message>
        <source>R1</source>
        <translation>R1</translation>
    </message>
    <message>
        <source>R2</source>
        <translation>R2</translation>
    </message>
    <message>
        <source>R3</source>
        <translation>R3</translation>
    </message>
    <message>
        <source>GALILEO</source>
        <translation>GALILEO</translation>
    </message>
    <message>
        <source>E1</source>
        <translation>E1</translation>
    </message>
    <message>
        <source>E5a</source>
        <translation>E5a</translation>
    </message>
    <message>
        <source>E5b</source>
        <translation>E5b</translation>
    </message>
    <message>
        <source>E6C</source>
        <translation>E6C</translation>
    </message>
    <message>
        <source>QZSS</source>
        <translation>QZSS</translation>
    </message>
    <message>
        <source>L1/C</source>
        <translation>L1/C</translation>
    </message>
    <message>
        <source>IRNSS</source>
        <translation>IRNSS</translation>
    </message>
    <message>
        <source>%1数值</source>
        <translation>%1 value</translation>
    </message>
</context>
<context>
    <name>cfgModewidget</name>
    <message>
        <source>指令格式说明：MODE</source>
        <translation>Instruction format description：MODE</translation>
    </message>
    <message>
        <source>工作模式配置种类：</source>
        <translation>Mode type：</translation>
    </message>
    <message>
        <source>基准站工作模式</source>
        <translation>Mode base</translation>
    </message>
    <message>
        <source>维度,单位度</source>
        <translation>latitude,in degrees</translation>
    </message>
    <message>
        <source>经度,单位度</source>
        <translation>Longitude(degree)</translation>
    </message>
    <message>
        <source>海报高,单位米</source>
        <translation>Altitude(metre)</translation>
    </message>
    <message>
        <source>基站标识,0~4095之间的整数(可省略)</source>
        <translation>Base station identifier,an integer between 0~4095(can be omitted)</translation>
    </message>
    <message>
        <source>自主优化方式进入基准站模式</source>
        <translation>Self-optimize to access base station mode</translation>
    </message>
    <message>
        <source>计算平均位置的最大时长,单位秒</source>
        <translation>Calculate the maximum duration of the average position in seconds</translation>
    </message>
    <message>
        <source>距离限差取值范围0~10,单位米</source>
        <translation>The range of distance limit values is 0~10,in meters</translation>
    </message>
    <message>
        <source>流动站工作模式</source>
        <translation>Rover station mode</translation>
    </message>
    <message>
        <source>HEADING2定向工作模式</source>
        <translation>HEADING2 mode</translation>
    </message>
    <message>
        <source>FIXLENGTH(移动基站和定向端的天线间距离保持固定)</source>
        <translation>FIXLENGTH (Between two antennas(static or dynamic)of moving base station and heading Receiver,the relative position or distance keeps stationary.)</translation>
    </message>
    <message>
        <source>STATIC静止状态的定向模式</source>
        <translation>STATIC (Both antennas of moving base station and heading receiver are in static status.)</translation>
    </message>
    <message>
        <source>VARIABLELENGTH距离实时动态变化的定向模式</source>
        <translation>VARIABLELENGTH(Between two antennas of moving base station and heading receiver, the relative position or distance dynamically changes)</translation>
    </message>
    <message>
        <source>LOWDYNAMIC低动态定向模式（适用于低速运动载体）</source>
        <translation>LOWDYNAMIC(suitable for low speed moving carriers)</translation>
    </message>
    <message>
        <source>TRACTOR针对农机应用工作模式</source>
        <translation>TRACTOR(For agricultural machinery working mode)</translation>
    </message>
    <message>
        <source>RTK动态模式</source>
        <translation>RTK dynamic mode</translation>
    </message>
    <message>
        <source>RTK静态模式</source>
        <translation>RTK static mode</translation>
    </message>
    <message>
        <source>无人机飞行动态模式</source>
        <translation>UAV</translation>
    </message>
    <message>
        <source>车载动态模式</source>
        <translation>AUTOMOTIVE</translation>
    </message>
    <message>
        <source>精准测量模式</source>
        <translation>SURVEY</translation>
    </message>
    <message>
        <source>无人机高机动飞行模式</source>
        <translation>UAV high dynamic mode</translation>
    </message>
    <message>
        <source>割草机模式</source>
        <translation>Lawn mower mode</translation>
    </message>
    <message>
        <source>距离(可不填)</source>
        <translation>Distance(optional)</translation>
    </message>
    <message>
        <source>基站ID</source>
        <translation>Base ID</translation>
    </message>
    <message>
        <source>距离</source>
        <translation>Distance</translation>
    </message>
</context>
<context>
    <name>CFGInsWidgetH</name>
    <message>
        <source>指令格式说明：CONFIG INS</source>
        <translation>Instruction format description：CONFIG INS</translation>
    </message>
    <message>
        <source>惯导功能使能</source>
        <translation>Inertial navigation function enabled</translation>
    </message>
    <message>
        <source>安装角配置</source>
        <translation>Installation angle configuration</translation>
    </message>
    <message>
        <source>惯导外推时间</source>
        <translation>Inertial Navigation Extrapolation Time</translation>
    </message>
    <message>
        <source>对准速度门限设置</source>
        <translation>INS alignment velocity threshold</translation>
    </message>
    <message>
        <source>INS输出位置偏移</source>
        <translation>Position offsets of INS</translation>
    </message>
    <message>
        <source>INS初始航向角及std配置</source>
        <translation>Set initial azimuth and STD of INS</translation>
    </message>
    <message>
        <source>INS初始姿态角及std配置</source>
        <translation>Set initial azimuth and STD of INS</translation>
    </message>
    <message>
        <source>取值范围0~36000，单位0.01度</source>
        <translation>Value range0-36000,unit:0.01 degrees</translation>
    </message>
    <message>
        <source>单位：0.01度</source>
        <translation>Unit:o.o1°</translation>
    </message>
    <message>
        <source>TIMEOUT(s)</source>
        <translation>Maximum age of corrections; unit: s;</translation>
    </message>
    <message>
        <source>建议范围1-1000s，默认200s，单位秒</source>
        <translation>The recommended range is 1-1000s, the default is 200s, and the unit is seconds</translation>
    </message>
    <message>
        <source>建议范围1-1000s</source>
        <translation>Range 1-1000s</translation>
    </message>
    <message>
        <source>单位 米/秒</source>
        <translation>Unit: M / S</translation>
    </message>
    <message>
        <source>载体速度低于该门限值时惯导器件不能实现初始化校准</source>
        <translation>When the carrier speed is beiow this threshold,the inertial navcigation device cannot achieve initialization calibration</translation>
    </message>
    <message>
        <source>X方向：</source>
        <translation>X-direction:</translation>
    </message>
    <message>
        <source>Y方向：</source>
        <translation>Y-direction:</translation>
    </message>
    <message>
        <source>Z方向：</source>
        <translation>Z-direction:</translation>
    </message>
    <message>
        <source>X方向偏移量</source>
        <translation>X-axis offset</translation>
    </message>
    <message>
        <source>Y方向偏移量</source>
        <translation>Y-axis offset</translation>
    </message>
    <message>
        <source>Z方向偏移量</source>
        <translation>Z-axis offset</translation>
    </message>
    <message>
        <source>范围-100-100 单位：米</source>
        <translation>Range - 100-100 unit: meter</translation>
    </message>
    <message>
        <source>单位：米</source>
        <translation>Unit:m</translation>
    </message>
    <message>
        <source>初始航向角：</source>
        <translation>Initial heading angle:</translation>
    </message>
    <message>
        <source>航向角取值范围0~360 单位 度</source>
        <translation>The value range of heading angle is 0 ~ 360 unit degrees</translation>
    </message>
    <message>
        <source>取值范围0~360，单位度</source>
        <translation>Value range - 0 ~ 360, unit degree</translation>
    </message>
    <message>
        <source>航向角标准差：</source>
        <translation>Azimuth STD：</translation>
    </message>
    <message>
        <source>航向角标准差</source>
        <translation>Azimuth STD</translation>
    </message>
    <message>
        <source>航向角std取值范围0.0002778 ~ 45 单位 度</source>
        <translation>The value range of heading angle STD is 0.0002778 ~ 45 unit degrees</translation>
    </message>
    <message>
        <source>标准差取值范围0.0002778~45，单位度</source>
        <translation>The standard deviation range is 0.0002778-45,in degrees</translation>
    </message>
    <message>
        <source>初始俯仰角：</source>
        <translation>Initial pitch angle:</translation>
    </message>
    <message>
        <source>俯仰角角取值范围-90~90 单位 度</source>
        <translation>Pitch angle value range - 90 ~ 90 unit degrees</translation>
    </message>
    <message>
        <source>取值范围-90~90，单位度</source>
        <translation>Value range - 90 ~ 90, unit degree</translation>
    </message>
    <message>
        <source>初始横滚角：</source>
        <translation>Initial roll angle:</translation>
    </message>
    <message>
        <source>航向角取值范围-90~90 单位 度</source>
        <translation>Heading angle value range - 90 ~ 90 unit degrees</translation>
    </message>
    <message>
        <source>俯仰角std</source>
        <translation>Pitch STD</translation>
    </message>
    <message>
        <source>航向角取值范围0.0002778 ~ 45单位 度</source>
        <translation>The value range of heading angle is 0.0002778 ~ 45 unit degrees</translation>
    </message>
    <message>
        <source>俯仰角标准差：</source>
        <translation>Standard deviation of pitch angle:</translation>
    </message>
    <message>
        <source>横滚角std</source>
        <translation>Roll STD</translation>
    </message>
    <message>
        <source>俯仰角角取值范围0.0002778 ~ 45 单位 度</source>
        <translation>The value range of pitch angle is 0.0002778 ~ 45 unit degrees</translation>
    </message>
    <message>
        <source>横滚角标准差：</source>
        <translation>Roll STD：</translation>
    </message>
    <message>
        <source>航向角std</source>
        <translation>Heading STD</translation>
    </message>
    <message>
        <source>航向角取值范围0.0002778 ~ 45 单位 度，0.0002778 约等于1角秒</source>
        <translation>The value range of heading angle is 0.0002778 ~ 45 unit degrees, and 0.0002778 is about 1 angle second</translation>
    </message>
</context>
<context>
    <name>cfgRtkwidget</name>
    <message>
        <source>指令格式说明：CONFIG RTK</source>
        <translation>Instruction format description：CONFIG RTK</translation>
    </message>
    <message>
        <source>RTK动态模式*</source>
        <translation>RTK dynamic mode*</translation>
    </message>
    <message>
        <source>TIMEOUT数据最大龄期：</source>
        <translation>TIMEOUT Maximum age:</translation>
    </message>
    <message>
        <source>取值范围0-1800s，默认值为300s；为0时关闭RTK功能</source>
        <translation>Range 0-1800s, default is 300s; disable RTK function when 0</translation>
    </message>
    <message>
        <source>可靠性门阀配置</source>
        <translation>Engine reliability threshold</translation>
    </message>
    <message>
        <source>RTK定位引擎可靠性门限</source>
        <translation>eliability threshold of the RTK positioning engine</translation>
    </message>
    <message>
        <source>可靠性要求宽松</source>
        <translation>Low reliability</translation>
    </message>
    <message>
        <source>可靠性要求一般</source>
        <translation>Normal reliability</translation>
    </message>
    <message>
        <source>可靠性要求较严*</source>
        <translation>Relatively high reliability*</translation>
    </message>
    <message>
        <source>可靠性要求严格</source>
        <translation>High reliability</translation>
    </message>
    <message>
        <source>ADR可靠性门限</source>
        <translation>ADR reliability threshold</translation>
    </message>
    <message>
        <source>可靠性要求宽松*</source>
        <translation>Low reliability*</translation>
    </message>
    <message>
        <source>可靠性要求较严</source>
        <translation>Relatively high reliability</translation>
    </message>
    <message>
        <source>CN0有效性门阀配置</source>
        <translation>Engine reliability threshold CN0</translation>
    </message>
    <message>
        <source>CN0有效性要求一般</source>
        <translation>Normal threshold for CN0</translation>
    </message>
    <message>
        <source>CN0有效性要求严格</source>
        <translation>High threshold for CN0</translation>
    </message>
    <message>
        <source>多路径抑制门限配置</source>
        <translation>Multi-path Mitigation Configuration</translation>
    </message>
    <message>
        <source>多路径抑制要求一般</source>
        <translation>Normal threshold for multi-path mitigation</translation>
    </message>
    <message>
        <source>多路径抑制要求严格</source>
        <translation>High threshold for multi-path mitigation</translation>
    </message>
    <message>
        <source>重置RTK解算</source>
        <translation>Reset RTK solution</translation>
    </message>
    <message>
        <source>不计算RTK结果,包括浮点解和固定解</source>
        <translation>Stop calculating RTK results, including float solution and fixed solution</translation>
    </message>
</context>
<context>
    <name>CFGInsWidget</name>
    <message>
        <source>指令格式说明：$CFGINS</source>
        <translation>Instruction format description：$CFGINS</translation>
    </message>
    <message>
        <source>模式:</source>
        <translation>Mode：</translation>
    </message>
    <message>
        <source>里程计:</source>
        <translation>Odometer：</translation>
    </message>
    <message>
        <source>地图匹配:</source>
        <translation>Map matching：</translation>
    </message>
    <message>
        <source>0-关闭组合导航功能</source>
        <translation>0 - Disable the integrated navigation function</translation>
    </message>
    <message>
        <source>1-单引擎车载模式</source>
        <translation>1 - Vehicle-mounted mode (single-engine)</translation>
    </message>
    <message>
        <source>2-双引擎车载模式</source>
        <translation>2 - Vehicle-mounted mode (dual-engine)</translation>
    </message>
    <message>
        <source>5 - 两轮车模式</source>
        <translation>5 - Two-wheeled mode</translation>
    </message>
    <message>
        <source>0-关闭 IMU 输入</source>
        <translation>0 - Disable IMU input</translation>
    </message>
    <message>
        <source>1-内置 IMU 芯片输入</source>
        <translation>1 - Built-in IMU chip input</translation>
    </message>
    <message>
        <source>0-关闭里程计信号输入</source>
        <translation>0 - Disable the odometer’s signal input</translation>
    </message>
    <message>
        <source>1-内置里程计脉冲计数器</source>
        <translation>1 - Input from the built-in odometer pulse
counter</translation>
    </message>
    <message>
        <source>2-外部端口里程计信息输入</source>
        <translation>2 - Odometer signal input via an external
port12</translation>
    </message>
    <message>
        <source>0-关闭 Map 输入</source>
        <translation>0 - Disable Map input</translation>
    </message>
    <message>
        <source>1-地图匹配输入</source>
        <translation>1 - Use the external port to input the mapmatching information</translation>
    </message>
    <message>
        <source>1-车载模式</source>
        <translation>1- Vehicle mode</translation>
    </message>
    <message>
        <source>4-地图匹配输入信息</source>
        <translation>4 - Use the external port to input the mapmatching information</translation>
    </message>
</context>
<context>
    <name>CFGRotatWidget</name>
    <message>
        <source>指令格式说明：$CFGROTAT</source>
        <translation>Instruction format description：$CFGROTAT</translation>
    </message>
    <message>
        <source>X轴旋转角度（0.01度）</source>
        <translation>X(0.01 degree)</translation>
    </message>
    <message>
        <source>Y轴旋转角度（0.01度）</source>
        <translation>Y(0.01 degree)</translation>
    </message>
    <message>
        <source>Z轴旋转角度（0.01度）</source>
        <translation>Z(0.01 degree)</translation>
    </message>
    <message>
        <source>安装模式：</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>0-固定安装模式</source>
        <translation>0 - General installation mode</translation>
    </message>
    <message>
        <source>2-自由安装模式</source>
        <translation>2 - Auto installation mode</translation>
    </message>
</context>
<context>
    <name>CFGOdofwdWidget</name>
    <message>
        <source>指令格式说明：$CFGODOFWD</source>
        <translation>Instruction format description: $CFGODOFWD</translation>
    </message>
    <message>
        <source>方向信号配置：</source>
        <translation>Direction signal configuration:</translation>
    </message>
    <message>
        <source>0-低电平前进，高电平后退</source>
        <translation>0- Low level forward, high level back</translation>
    </message>
    <message>
        <source>1-高电平前进，低电平后退</source>
        <translation>1- High level forward, low level back</translation>
    </message>
</context>
<context>
    <name>CFGNmeaWidget</name>
    <message>
        <source>指令格式说明：$CFGNMEA</source>
        <translation>Instruction format description: $CFGNMEA</translation>
    </message>
    <message>
        <source>卫导</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>惯导</source>
        <translation>Inertial navigation</translation>
    </message>
    <message>
        <source>NMEA版本：</source>
        <translation>NMEA version:</translation>
    </message>
    <message>
        <source>输出频率/1000ms：</source>
        <translation>Output frequency /1000ms:</translation>
    </message>
    <message>
        <source>注意:惯导产品只在release版本波特率高于115200时支持5Hz,波特率为460800时支持10Hz。 </source>
        <translation>Note:INS products only support 5Hz for releases with baud rates higher than 115200,10Hz baud rates must be 460800. </translation>
    </message>
</context>
<context>
    <name>CFGLSFWidget</name>
    <message>
        <source>指令格式说明：$LSF</source>
        <translation>Instruction format description：$LSF</translation>
    </message>
    <message>
        <source>卫星系统：</source>
        <translation>Satellite System：</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>参数值</source>
        <translation>Parameter Values</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>unit</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Flag</source>
        <translation>Flag</translation>
    </message>
    <message>
        <source>utcTLS</source>
        <translation>utcTLS</translation>
    </message>
    <message>
        <source>utcTLSF</source>
        <translation>utcTLSF</translation>
    </message>
    <message>
        <source>utcTOT</source>
        <translation>utcTOT</translation>
    </message>
    <message>
        <source>utcWN</source>
        <translation>utcWN</translation>
    </message>
    <message>
        <source>utcDN</source>
        <translation>utcDN</translation>
    </message>
    <message>
        <source>utcWNLSF</source>
        <translation>utcWNLSF</translation>
    </message>
    <message>
        <source>utcA0</source>
        <translation>utcA0</translation>
    </message>
    <message>
        <source>utcA1</source>
        <translation>utcA1</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>2^-30s</source>
        <translation>2^-30s</translation>
    </message>
    <message>
        <source>2^-50s</source>
        <translation>2^-50s</translation>
    </message>
    <message>
        <source>星期</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>天</source>
        <translation>day</translation>
    </message>
    <message>
        <source>输出闰秒预告信息所对应的系统</source>
        <translation>Output the system corresponding to the leap seconds forecast information</translation>
    </message>
    <message>
        <source>闰秒预告信息有效标志 0-无效 1-有效</source>
        <translation>Validity flag of leap seconds forecast information 0 - Invalid 1 - Valid</translation>
    </message>
    <message>
        <source>闰秒事件发生前,UTC与系统时差，GLO 系统无此参数</source>
        <translation>Time difference between UTC and the system before a
leap second event occurs, GLO system does not
have this parameter</translation>
    </message>
    <message>
        <source>闰秒事件发生后， UTC 与系统时差，GLO 系统无此参数</source>
        <translation>Time difference between UTC and the system after a leap
second event occurs, GLO system does not have
this parameter</translation>
    </message>
    <message>
        <source>UTC 参考周内秒，GLO 系统，此参数对应 GLO UTC A0</source>
        <translation>UTC reference seconds of week,GLO system: the parameter corresponds to GLO UTC A0</translation>
    </message>
    <message>
        <source>UTC参考周数，GLO 系统，此参数对应 GLO UTC A1</source>
        <translation>UTC reference week number,the parameter corresponds to GLO UTC A1</translation>
    </message>
    <message>
        <source>闰秒事件发生的UTC周内天数，GLO 系统，此参数对应 GLO UTC DN</source>
        <translation>Days of week when the leap second event occurs,the parameter corresponds to GLO UTC
DN</translation>
    </message>
    <message>
        <source>闰秒事件发生的UTC周数，GLO 系统，此参数对应 GLO UTC KP</source>
        <translation>UTC week number when the leap second event occurs,the parameter corresponds to
GLO UTC KP</translation>
    </message>
    <message>
        <source>UTC多项式常项系数A0，GLO 系统，此参数对应 GLO UTC tc</source>
        <translation>Constant coefficient A0 of UTC polynomial GLO system: the parameter corresponds to
GLO UTC tc</translation>
    </message>
    <message>
        <source>UTC多项式一阶系数A1，GLO 系统，此参数对应 GLO UTC tg</source>
        <translation>First-order coefficient A1 of UTC polynomial,GLO system: the parameter corresponds
to GLO UTC tg</translation>
    </message>
</context>
<context>
    <name>PDTInfoWidget</name>
    <message>
        <source>指令格式说明：$PDTINFO</source>
        <translation>Instruction format description: $PDTINFO</translation>
    </message>
    <message>
        <source>产品型号：</source>
        <translation>Product model:</translation>
    </message>
    <message>
        <source>硬件版本：</source>
        <translation>Hardware version：</translation>
    </message>
    <message>
        <source>产品编号：</source>
        <translation>Part number:</translation>
    </message>
    <message>
        <source>固件版本：</source>
        <translation>Firmware version：</translation>
    </message>
    <message>
        <source>产品序号：</source>
        <translation>Serial number：</translation>
    </message>
</context>
<context>
    <name>ResetWidget</name>
    <message>
        <source>指令格式说明：$RESET</source>
        <translation>Instruction format description:$RESET</translation>
    </message>
    <message>
        <source>冷启动</source>
        <translation>Cold Start</translation>
    </message>
    <message>
        <source>热启动</source>
        <translation>Hot Start</translation>
    </message>
    <message>
        <source>温启动</source>
        <translation>Warm Start</translation>
    </message>
</context>
<context>
    <name>CFGSaveWidget</name>
    <message>
        <source>指令格式说明：$CFGSAVE</source>
        <translation>Instruction format description:$CFGSAVE</translation>
    </message>
</context>
<context>
    <name>CFGClearWidget</name>
    <message>
        <source>指令格式说明：$CFGCLR</source>
        <translation>Instruction format description：$CFGCLR</translation>
    </message>
</context>
<context>
    <name>CFGDynWidget</name>
    <message>
        <source>指令格式说明：$CFGDYN</source>
        <translation>Instruction format description:$CFGDYN</translation>
    </message>
    <message>
        <source>动态配置</source>
        <translation>Dynamic configuration</translation>
    </message>
    <message>
        <source>动态模型：</source>
        <translation>Dynamic Model:</translation>
    </message>
    <message>
        <source>0-便携</source>
        <translation>0-portable</translation>
    </message>
    <message>
        <source>1-静态</source>
        <translation>1 - static</translation>
    </message>
    <message>
        <source>静态保持模型</source>
        <translation>Static retention model</translation>
    </message>
    <message>
        <source>速度门限：</source>
        <translation>Speed threshold:</translation>
    </message>
</context>
<context>
    <name>CFGGEOIDWidget</name>
    <message>
        <source>指令格式说明：$CFGGEOID</source>
        <translation>Instruction format description:$CFGGEOID</translation>
    </message>
    <message>
        <source>高程配置：</source>
        <translation>Elevation configuration:</translation>
    </message>
    <message>
        <source>0-高程输出为椭球高</source>
        <translation>0 - the elevation output is ellipsoidal height</translation>
    </message>
    <message>
        <source>1-高程输出为海拔高</source>
        <translation>1 - elevation output is altitude</translation>
    </message>
</context>
<context>
    <name>CFGCwoutWidget</name>
    <message>
        <source>指令格式说明：$CFGCWOUT</source>
        <translation>Instruction format description:$CFGWOUT</translation>
    </message>
    <message>
        <source>干扰检测配置：</source>
        <translation>Interference detection configuration:</translation>
    </message>
    <message>
        <source>0-关闭CWOUT输出语句</source>
        <translation>0 - Close cwout output statement</translation>
    </message>
    <message>
        <source>1-打开CWOUT输出语句</source>
        <translation>1 - Open cwout output statement</translation>
    </message>
</context>
<context>
    <name>cfgMsgwidgetH</name>
    <message>
        <source>指令格式说明：</source>
        <translation>Instruction format description：</translation>
    </message>
    <message>
        <source>停止串口输出</source>
        <translation>Stop Message Output</translation>
    </message>
    <message>
        <source>输出口：</source>
        <translation>Output port:</translation>
    </message>
    <message>
        <source>当前</source>
        <translation>currently</translation>
    </message>
    <message>
        <source>二进制</source>
        <translation>binary system</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>prevpage</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>周期(s)</source>
        <translation>Cycle(s)</translation>
    </message>
    <message>
        <source>1HZ</source>
        <translation>1HZ</translation>
    </message>
    <message>
        <source>2HZ</source>
        <translation>2HZ</translation>
    </message>
    <message>
        <source>5HZ</source>
        <translation>5HZ</translation>
    </message>
    <message>
        <source>10HZ</source>
        <translation>10HZ</translation>
    </message>
    <message>
        <source>20HZ</source>
        <translation>20HZ</translation>
    </message>
    <message>
        <source>50HZ</source>
        <translation>50HZ</translation>
    </message>
    <message>
        <source>NMEA消息：</source>
        <translation>NMEA Message:</translation>
    </message>
    <message>
        <source>Norvane 扩展的NMEA:</source>
        <translation>NME for Norvane extension：</translation>
    </message>
    <message>
        <source>解算数据:</source>
        <translation>Solving data:</translation>
    </message>
    <message>
        <source>状态数据:</source>
        <translation>State data:</translation>
    </message>
    <message>
        <source>精度因子数据:</source>
        <translation>precision factor data:</translation>
    </message>
    <message>
        <source>电离层参数数据:</source>
        <translation>lonosphere parameter data:</translation>
    </message>
    <message>
        <source>星历数据:</source>
        <translation>Ephemeris data:</translation>
    </message>
    <message>
        <source>协调世界时数据:</source>
        <translation>Coordinated Universal Time Data:</translation>
    </message>
    <message>
        <source>观测值数据:</source>
        <translation>Observational data:</translation>
    </message>
    <message>
        <source>卫星信息数据:</source>
        <translation>Satellite information data:</translation>
    </message>
    <message>
        <source>PPP-B2b电文信息:</source>
        <translation>PPP-B2b message information：</translation>
    </message>
    <message>
        <source>接收机信息:</source>
        <translation>Receiver information:</translation>
    </message>
    <message>
        <source>基站相关数据:</source>
        <translation>Base station related data:</translation>
    </message>
    <message>
        <source>固定存储区域信息:</source>
        <translation>Fixed storage area information:</translation>
    </message>
</context>
<context>
    <name>baseRTCMconfig1</name>
    <message>
        <source>指令格式说明：Message COMX Frequency</source>
        <translation>Rover Station Mode：Message COMX Frequency</translation>
    </message>
    <message>
        <source>停止串口输出</source>
        <translation>Stop Message Output</translation>
    </message>
    <message>
        <source>输出口：</source>
        <translation>Output port:</translation>
    </message>
    <message>
        <source>当前</source>
        <translation>currently</translation>
    </message>
    <message>
        <source>RTCM  V3 差分电文配置:</source>
        <translation>RTCM V3 Differential Corrections：</translation>
    </message>
    <message>
        <source>观测量数值：</source>
        <translation>Observables：</translation>
    </message>
    <message>
        <source>GPS观测值：</source>
        <translation>GPS Observables：</translation>
    </message>
    <message>
        <source>GLONASS观测值:</source>
        <translation>GLONSS Observables：</translation>
    </message>
    <message>
        <source>BDS观测值：</source>
        <translation>BDS Observables：</translation>
    </message>
    <message>
        <source>基站坐标及天线描述：</source>
        <translation>Base station antenna description:</translation>
    </message>
    <message>
        <source>辅助信息:</source>
        <translation>Auxiliary information:</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>prevpage</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>next page</translation>
    </message>
</context>
<context>
    <name>BaseRTCMConfig1Widget</name>
    <message>
        <source>1HZ</source>
        <translation>1HZ</translation>
    </message>
    <message>
        <source>2HZ</source>
        <translation>2HZ</translation>
    </message>
    <message>
        <source>5HZ</source>
        <translation>5HZ</translation>
    </message>
    <message>
        <source>10HZ</source>
        <translation>10HZ</translation>
    </message>
    <message>
        <source>20HZ</source>
        <translation>20HZ</translation>
    </message>
    <message>
        <source>50HZ</source>
        <translation>50HZ</translation>
    </message>
    <message>
        <source>60s</source>
        <translation>60s</translation>
    </message>
</context>
<context>
    <name>cfgIonModewidget</name>
    <message>
        <source>指令格式说明：CONFIG IONMODE</source>
        <translation>Instruction format description：CONFIG IONMODE</translation>
    </message>
    <message>
        <source>接收机电离层模型选择：</source>
        <translation>ionospheric model used by the receiver：</translation>
    </message>
    <message>
        <source>GPS电离层模型*</source>
        <translation>GPS ionospheric model*</translation>
    </message>
    <message>
        <source>北斗2代电离层模型（暂不支持）</source>
        <translation>BDS-2 ionospheric model (not supported currently)</translation>
    </message>
    <message>
        <source>北斗3代电离层模型（暂不支持）</source>
        <translation>BDS-3 ionospheric model (not supported currently)</translation>
    </message>
    <message>
        <source>Galileo电离层模型</source>
        <translation>Galileo ionospheric model</translation>
    </message>
</context>
<context>
    <name>cfgMMPwidget</name>
    <message>
        <source>指令格式说明：CONFIG MMP</source>
        <translation>Instruction format description：CONFIG MMP</translation>
    </message>
    <message>
        <source>关闭原始观测量的伪距多路抑制功能*</source>
        <translation>Disable multi-path mitigation for the pseudorange measurement in the raw observation message (default)</translation>
    </message>
    <message>
        <source>开启原始观测量的伪距多路抑制功能</source>
        <translation>Enable multi-path mitigation for the pseudorange measurement in the raw observation message</translation>
    </message>
</context>
<context>
    <name>cfgUndulationwidget</name>
    <message>
        <source>指令格式说明：CONFIG UNDULATION</source>
        <translation>Instruction format description：CONFIG UNDULATION</translation>
    </message>
    <message>
        <source>AUTO使用内置网格表</source>
        <translation>AUTO（Use built-in geoid undulation grid value)</translation>
    </message>
    <message>
        <source>使用用户指定的大地水准面差距值，取值范围±1000.0000m,小数点后四位有效</source>
        <translation>Use the user-specified geoid undulation, ranging from -1000.0000 m to +1000.0000 m, four digits after the decimal point</translation>
    </message>
    <message>
        <source>大地水准面差距值</source>
        <translation>Geoid undulation</translation>
    </message>
</context>
<context>
    <name>CFGInsImutoantWidgetH</name>
    <message>
        <source>指令格式说明：CONFIG  IMUTOANT OFFSET</source>
        <translation>Instruction format description:CONFIG  IMUTOANT OFFSET</translation>
    </message>
    <message>
        <source>接收机IMU至主天线杆臂参数设置：</source>
        <translation>Receiver IMU to main antenna pole arm parameter settings:</translation>
    </message>
    <message>
        <source>单位：米，精确到毫秒</source>
        <translation>Unit:m,precise milliseconds</translation>
    </message>
    <message>
        <source>单位：米</source>
        <translation>Unit:m</translation>
    </message>
    <message>
        <source>X方向：</source>
        <translation>x direction:</translation>
    </message>
    <message>
        <source>Y方向</source>
        <translation>Y方向</translation>
    </message>
    <message>
        <source>Z方向</source>
        <translation>Z方向</translation>
    </message>
    <message>
        <source>X方向偏移量的误差：</source>
        <translation>Error in x-direction offset:</translation>
    </message>
    <message>
        <source>Y方向偏移量的误差：</source>
        <translation>Error in Y-direction offset:</translation>
    </message>
    <message>
        <source>Z方向偏移量的误差：</source>
        <translation>Error in Y-direction offset:</translation>
    </message>
    <message>
        <source>X方向偏移量</source>
        <translation>X-axis offset</translation>
    </message>
    <message>
        <source>Y方向偏移量</source>
        <translation>Y-axis offset</translation>
    </message>
    <message>
        <source>Z方向偏移量</source>
        <translation>Z-axis offset</translation>
    </message>
    <message>
        <source>X方向误差</source>
        <translation>Error of X-axis offset</translation>
    </message>
    <message>
        <source>Y方向误差</source>
        <translation>Error of Y-axis offset</translation>
    </message>
    <message>
        <source>Z方向误差</source>
        <translation>Error of Z-axis offset</translation>
    </message>
    <message>
        <source>注：1、测量杆臂参数时应尽可能精确，特别是RTK模式下，误差最好在1毫米以内  </source>
        <translation>Note: 1. When measuring the parameters of the lever arm, it should be as accurate as possible, especially in RTK mode, with an error preferably within 1 millimeter</translation>
    </message>
    <message>
        <source>2、图中IMU到天线相位中心的偏移量设置，X和Y为负值，Z为正值</source>
        <translation>2. The offset setting from IMU to antenna phase center in the figure, where X and Y are negative values and Z is positive</translation>
    </message>
</context>
<context>
    <name>cfgICOMwidget</name>
    <message>
        <source>传输协议：</source>
        <translation>Transport protocol：</translation>
    </message>
    <message>
        <source>IP地址：</source>
        <translation>IP Address：</translation>
    </message>
    <message>
        <source>端口号：</source>
        <translation>Port：</translation>
    </message>
</context>
<context>
    <name>cfgSmoothwidget</name>
    <message>
        <source>指令格式说明：CONFIG SMOOTH</source>
        <translation>Instruction format description：CONFIG SMOOTH</translation>
    </message>
    <message>
        <source>取值范围:0~100,单位秒</source>
        <translation>Value range: 0 ~ 100, unit: Second</translation>
    </message>
    <message>
        <source>取值范围：0~100，单位秒</source>
        <translation>Value range: 0 ~ 100, unit: Second</translation>
    </message>
    <message>
        <source>开始RTKHEIGHT解算平滑功能</source>
        <translation>Enable RTKHEIGHT SMOOTH</translation>
    </message>
    <message>
        <source>开启Heading解算平滑功能</source>
        <translation>Enable Heading SMOOTH</translation>
    </message>
    <message>
        <source>开启PSRVEL解算平滑功能</source>
        <translation>Enable PSRVEL SMOOTH</translation>
    </message>
    <message>
        <source>RTKHEIGHT平滑时间</source>
        <translation>RTKHEIGHT smoothing time</translation>
    </message>
    <message>
        <source>Heading平滑时间</source>
        <translation>Heading smoothing time</translation>
    </message>
</context>
<context>
    <name>cfgSignalGroupWidget</name>
    <message>
        <source>指令格式说明： CONFIG SIGNALGROUP [Master Antenna] [Slave Antenna]</source>
        <translation>Instruction format description：CONFIG SIGNALGROUP [Master Antenna] [Slave Antenna]</translation>
    </message>
    <message>
        <source>VX8系列模组 均支持多种不同系统与频点的组合方式，可根据需求进行调整；</source>
        <translation>VX8 All support multiple combinations of different systems and frequency points, which can be adjusted according to needs</translation>
    </message>
    <message>
        <source>注：该指令配置后，模组会进行重启，该指令会自动保存。配置该功能前，务必确保其它配置已经保存，否则该功能的配置使得模组重启，会导致其它配置指令未被模组保存。</source>
        <translation>Note: After configuring this command, the module will restart and the command will be automatically saved. Before configuring this feature, it is important to ensure that other configurations have been saved. Otherwise, the configuration of this feature may cause the module to restart and result in other configuration instructions not being saved by the module.</translation>
    </message>
</context>
<context>
    <name>cfgPPPwidget</name>
    <message>
        <source>指令格式说明： CONFIG PPP</source>
        <translation>Instruction format description：CONFIG PPP</translation>
    </message>
    <message>
        <source>功能开启，使用B2b-PPP功能*</source>
        <translation>Function enabled，B2b-PPP</translation>
    </message>
    <message>
        <source>功能开启，使用E6 HAS功能</source>
        <translation>Function enabled，E6 HAS</translation>
    </message>
    <message>
        <source>功能开启，使用RXN PPP SSR服务</source>
        <translation>Function enabled，RXN PPP SSR service</translation>
    </message>
    <message>
        <source>功能关闭</source>
        <translation>Function disabled</translation>
    </message>
    <message>
        <source>设置坐标系</source>
        <translation>Set coordinate system</translation>
    </message>
    <message>
        <source>参考坐标系基准WGS84坐标系</source>
        <translation>Reference coordinate systen reference wgs84 coordinate system</translation>
    </message>
    <message>
        <source>与PPP服务采用坐标系一致*</source>
        <translation>Use the coordinate system of he PPP service*</translation>
    </message>
    <message>
        <source>设置TIMEOUT时间</source>
        <translation>Timeout time</translation>
    </message>
    <message>
        <source>时间,单位：秒</source>
        <translation>Time，Unit：s</translation>
    </message>
    <message>
        <source>90~180秒，默认120秒，配置为0时，功能关闭</source>
        <translation>90 ~ 180 s;Default = 120 s;If TIMEOUT is set to 0, PPP is disabled</translation>
    </message>
    <message>
        <source>设置PPP定位精度的收敛阈值</source>
        <translation>PPP convergence threshold, see the table below</translation>
    </message>
    <message>
        <source>单位：厘米</source>
        <translation>Unit:cm</translation>
    </message>
    <message>
        <source>水平误差阙值，单位厘米，推荐大于10厘米</source>
        <translation>Horizontal error threshold,in centimeters,recommended to be greater than 10 centimeters</translation>
    </message>
    <message>
        <source>高程误差阙值，单位厘米，推荐大于15厘米</source>
        <translation>Elevation error threshold,in centimeters,recommended to be greater than 15 centimeters</translation>
    </message>
    <message>
        <source>TIMEOUT时间</source>
        <translation>TIMEOUT time</translation>
    </message>
</context>
<context>
    <name>cfgPPSwidget</name>
    <message>
        <source>指令格式说明： CONFIG PPS</source>
        <translation>Instruction format description：CONFIG PPS</translation>
    </message>
    <message>
        <source>关闭PPS输出</source>
        <translation>Disable PPS output</translation>
    </message>
    <message>
        <source>使能参数</source>
        <translation>Enabling parameters</translation>
    </message>
    <message>
        <source>使能PPS输出，PPS完成收敛时输出，当卫星失锁接收机不定位时,PPS维持大概30秒左右停止输出*</source>
        <translation>Enable PPS output,PPS continues convergence outputting,when the satellite loses lock and the receiver does not locate,PPS maintains for about 30 seconds to stop outputting*</translation>
    </message>
    <message>
        <source>使能PPS输出，PPS完成收敛后一直输出</source>
        <translation>Enable PPS output,PPS continues convergence and keeps outputting</translation>
    </message>
    <message>
        <source>使能PPS输出，在接收机启动后一直保持PPS信号输出</source>
        <translation>Enable PPS output and maintain PPS signal output continuously after receiver startup</translation>
    </message>
    <message>
        <source>PPS参数</source>
        <translation>PPS Parameter</translation>
    </message>
    <message>
        <source>对齐时间系统：</source>
        <translation>Time alignment system：</translation>
    </message>
    <message>
        <source>脉冲极性配置：</source>
        <translation>PPS polarity：</translation>
    </message>
    <message>
        <source>上升沿有效</source>
        <translation>Triggered by rising edge</translation>
    </message>
    <message>
        <source>下降沿有效</source>
        <translation>Triggered by falling edge</translation>
    </message>
    <message>
        <source>脉冲宽度配置：</source>
        <translation>PPS width：</translation>
    </message>
    <message>
        <source>单位微秒</source>
        <translation>Unit microsecond</translation>
    </message>
    <message>
        <source>单位:微妙</source>
        <translation>Unit: microsecond</translation>
    </message>
    <message>
        <source>脉冲周期配置：</source>
        <translation>PPS period：</translation>
    </message>
    <message>
        <source>射频延迟配置：</source>
        <translation>RF delay：</translation>
    </message>
    <message>
        <source>用户延迟配置：</source>
        <translation>User delay：</translation>
    </message>
    <message>
        <source>单位纳秒</source>
        <translation>Unit nanosecond</translation>
    </message>
    <message>
        <source>单位:纳秒</source>
        <translation>Unit:nanosecond</translation>
    </message>
    <message>
        <source>输入范围-32768~32767</source>
        <translation>Range-32768~32767</translation>
    </message>
</context>
<context>
    <name>cfgProtocolVersionwidget</name>
    <message>
        <source>指令格式说明：CONFIG NMEA0183,CONFIG RTCMB1CB2a</source>
        <translation>Instruction format description:CONFIG NMEA0183,CONFIG RTCMB1CB2a</translation>
    </message>
    <message>
        <source>NMEA0183版本设置：</source>
        <translation>NMEA0183Configuration：</translation>
    </message>
    <message>
        <source>V410*</source>
        <translation>V410*</translation>
    </message>
    <message>
        <source>V411</source>
        <translation>V411</translation>
    </message>
    <message>
        <source>RTCMB1CB2a版本设置：用于配置是否将BDS系统卫星的B1C和B2a信号编入RTCM协议</source>
        <translation>RTCM B1C B2a Configuration:This command is used to set whether to include BDS B1C &amp; B2a signals into RTCM protocol</translation>
    </message>
    <message>
        <source>是*</source>
        <translation>correct*</translation>
    </message>
    <message>
        <source>否</source>
        <translation>deny</translation>
    </message>
</context>
<context>
    <name>cfgSBASkwidget</name>
    <message>
        <source>指令格式说明： CONFIG SBAS</source>
        <translation>Instruction format description CONFIG SBAS</translation>
    </message>
    <message>
        <source>模式选择：</source>
        <translation>Mode selection:</translation>
    </message>
    <message>
        <source>关闭SBAS功能*</source>
        <translation>Turn off SBAS function*</translation>
    </message>
    <message>
        <source>使能SBAS功能，选择改正数系统：</source>
        <translation>Enable SBAS function and select correction number system:</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>BDS</source>
        <translation>BDS</translation>
    </message>
    <message>
        <source>TIMEOUT时间设定：</source>
        <translation>TIMEOUT time setting:</translation>
    </message>
    <message>
        <source>设置TIMEOUT时间：</source>
        <translation>TIMEOUT time:</translation>
    </message>
    <message>
        <source>120~1800秒，默认1200秒，若配置为0，等同于关闭该功能</source>
        <translation>120~1800s,default=1200s; if the value is set to 0</translation>
    </message>
    <message>
        <source>TIMEOUT时间</source>
        <translation>TIMEOUT time</translation>
    </message>
</context>
<context>
    <name>cfgNemawidget_t</name>
    <message>
        <source>指令格式说明：$CFGNMEA
</source>
        <translation>Instruction format description：$CFGNMEA </translation>
    </message>
    <message>
        <source>NMEA协议版本：</source>
        <translation>NMEA protocol version:</translation>
    </message>
</context>
<context>
    <name>cfgTm_t</name>
    <message>
        <source>指令格式说明：$CFGTM
</source>
        <translation>Instruction format description:$CFGTM</translation>
    </message>
    <message>
        <source>授时模式：</source>
        <translation>Timing mode:</translation>
    </message>
    <message>
        <source>单点实时定位授时</source>
        <translation>Single-point real-time timing</translation>
    </message>
    <message>
        <source>定点授时</source>
        <translation>Fixed-location timing</translation>
    </message>
    <message>
        <source>自主优化定点位置授时</source>
        <translation>Self-optimizing fixed-location timing</translation>
    </message>
    <message>
        <source>自主优化定点位置授时（保存位置）</source>
        <translation>Self-optimization fixed-location timing(save the position)</translation>
    </message>
    <message>
        <source>自主优化时间(S)：</source>
        <translation>Autonomous optimization time(s):</translation>
    </message>
    <message>
        <source>取值范围0,30~10800,为0时为自动判定模式，单位秒</source>
        <translation>The value range is 0,30 ~ 10800. When it is 0, it is the automatic judgment mode, in seconds</translation>
    </message>
    <message>
        <source>取值范围0，30~10800，为0时为自动判定模式，单位秒</source>
        <translation>The value range is 0,30 ~ 10800. When it is 0, it is the automatic judgment mode, in seconds</translation>
    </message>
    <message>
        <source>收敛精度门限(cm)：</source>
        <translation>Convergence accuracy threshold(cm):</translation>
    </message>
    <message>
        <source>取值范围0,200~10000，单位厘米</source>
        <translation>Value range: 0，200 ~ 10000, unit: cm</translation>
    </message>
    <message>
        <source>取值范围0，200~10000，单位厘米</source>
        <translation>Value range: 0，200 ~ 10000, unit: cm</translation>
    </message>
    <message>
        <source>定点模式纬度：</source>
        <translation>Latitude of fixed-location mode:</translation>
    </message>
    <message>
        <source>取值范围-90~90，单位度</source>
        <translation>Value range - 90 ~ 90, unit degree</translation>
    </message>
    <message>
        <source>定点模式经度：</source>
        <translation>Longitude of fixed-location mode:</translation>
    </message>
    <message>
        <source>取值范围-180~180，单位度</source>
        <translation>Value range - 180 ~ 180, unit: degree</translation>
    </message>
    <message>
        <source>定点模式高程：</source>
        <translation>Elevation of fixed-location mode:</translation>
    </message>
    <message>
        <source>取值范围-500~20000，单位米</source>
        <translation>Value range - 500 ~ 20000, unit: M</translation>
    </message>
</context>
<context>
    <name>cfgTp_t</name>
    <message>
        <source>指令格式说明：$CFGTP</source>
        <translation>Instruction format description:$CFGTP</translation>
    </message>
    <message>
        <source>脉冲频度(interval)：</source>
        <translation>Pulse frequency (interval):</translation>
    </message>
    <message>
        <source>脉冲频度，单位为us</source>
        <translation>Pulse frequency,Unit: us</translation>
    </message>
    <message>
        <source>脉冲宽度(width)：</source>
        <translation>Pulse width:</translation>
    </message>
    <message>
        <source>脉冲宽度，单位为us，其最大值不应超过interval-1us</source>
        <translation>Pulse width,Unit: us,Its maximum value should not exceed interval-1us</translation>
    </message>
    <message>
        <source>脉冲相关配置：</source>
        <translation>Pulse configuration:</translation>
    </message>
    <message>
        <source>打开授时脉冲输出</source>
        <translation>Turn on timing pulse output</translation>
    </message>
    <message>
        <source>下降沿与整秒对齐</source>
        <translation>The falling edge is aligned with the integer second</translation>
    </message>
    <message>
        <source>总是输出授时脉冲</source>
        <translation>Always output timing pulse</translation>
    </message>
    <message>
        <source>TIMTP 语句输出</source>
        <translation>TIMTP statement output</translation>
    </message>
    <message>
        <source>PPS参考系统时间基准：</source>
        <translation>PPS reference system time base:</translation>
    </message>
    <message>
        <source>接收机自主</source>
        <translation>Receiver auto</translation>
    </message>
    <message>
        <source>PPS对齐时间系统：</source>
        <translation>PPS alignment time system:</translation>
    </message>
    <message>
        <source>天线延迟(antDelay)：</source>
        <translation>Antenna delay:</translation>
    </message>
    <message>
        <source>天线延迟，单位为ns，范围-32768~32767</source>
        <translation>Antenna delay, unit: ns, range -32768 ~ 32767</translation>
    </message>
    <message>
        <source>射频延迟(rfDelay)：</source>
        <translation>RF delay:</translation>
    </message>
    <message>
        <source>射频单元延迟，单位为ns，范围-32768~32767</source>
        <translation>RF unit delay, unit: ns, range -32768 ~ 32767</translation>
    </message>
    <message>
        <source>用户延迟(userDelay)：</source>
        <translation>User delay:</translation>
    </message>
    <message>
        <source>用户自设定延迟，单位为ns</source>
        <translation>User-set delay, unit: ns</translation>
    </message>
</context>
<context>
    <name>cfgTimth_t</name>
    <message>
        <source>指令格式说明：$CFGTIMTH</source>
        <translation>Instruction format description：$CFGTIMTH</translation>
    </message>
    <message>
        <source>TIMTP中Quality标识2门限：</source>
        <translation>Quality identifier 2 threshold in timtp:</translation>
    </message>
    <message>
        <source>取值范围50~200，单位为ns</source>
        <translation>Value range: 50 ~ 200, unit: ns</translation>
    </message>
    <message>
        <source>非目标系统授时下的时间转换空窗等待时间：</source>
        <translation>TIme conversion window waiting time under non target system timing:</translation>
    </message>
    <message>
        <source>取值范围0~45，单位为s</source>
        <translation>Value range: 0 ~ 45, unit: s</translation>
    </message>
</context>
<context>
    <name>cfgPmf_t</name>
    <message>
        <source>指令格式说明：$CFGPMF
</source>
        <translation>Instruction format description:$CFGPMF</translation>
    </message>
    <message>
        <source>卫星截止角：</source>
        <translation>Satellite cutoff angle:</translation>
    </message>
    <message>
        <source>最少卫星个数：</source>
        <translation>Minimum number of satellites:</translation>
    </message>
    <message>
        <source>可用卫星的最低C/N0低：</source>
        <translation>Minimum C/N0 of available satellites:</translation>
    </message>
</context>
<context>
    <name>cfgUtcSTDwidget_t</name>
    <message>
        <source>指令格式说明：$CFGUTCSTD
</source>
        <translation>Instruction format description:$CFGUTCSTD</translation>
    </message>
    <message>
        <source>UTC标准选择</source>
        <translation>UTC standard selection</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>automatic</translation>
    </message>
</context>
<context>
    <name>cfgLeapsec_t</name>
    <message>
        <source>指令格式说明：$CFGLEAPSEC
</source>
        <translation>Instruction format description：$CFGLEAPSEC</translation>
    </message>
    <message>
        <source>闰秒模式：</source>
        <translation>Leap second mode:</translation>
    </message>
    <message>
        <source>Firmware 默认闰秒</source>
        <translation>Firmware default leap second</translation>
    </message>
    <message>
        <source>User 配置闰秒模式</source>
        <translation>User-set leap second</translation>
    </message>
    <message>
        <source>自动推算模式</source>
        <translation>Automatic estimation mode</translation>
    </message>
    <message>
        <source>电文解析UTC：</source>
        <translation>Message parsing UTC:</translation>
    </message>
    <message>
        <source>不使能</source>
        <translation>No</translation>
    </message>
    <message>
        <source>使能</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>取值范围0~255</source>
        <translation>Value range: 0 ~ 255</translation>
    </message>
    <message>
        <source>用户设置GPS闰秒：</source>
        <translation>User set GPS leap second:</translation>
    </message>
    <message>
        <source>用户设置BDS闰秒：</source>
        <translation>User set BDS leap second:</translation>
    </message>
    <message>
        <source>用户设置GAL闰秒：</source>
        <translation>User set GAL leap second：</translation>
    </message>
</context>
<context>
    <name>cfgWnkror_t</name>
    <message>
        <source>指令格式说明：</source>
        <translation>Instruction format description:</translation>
    </message>
    <message>
        <source>使能千周翻转模式：</source>
        <translation>Enable week number rollover mode:</translation>
    </message>
    <message>
        <source>可以</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>不可以</source>
        <translation>No</translation>
    </message>
    <message>
        <source>千周内起始周：</source>
        <translation>Starting week in every 1024 weeks:</translation>
    </message>
    <message>
        <source>取值范围0~1023</source>
        <translation>Value range: 0 ~ 1023</translation>
    </message>
    <message>
        <source>累计翻转次数：</source>
        <translation>Cumulative rollover times:</translation>
    </message>
    <message>
        <source>从1980开始计算的GPS周翻转次数</source>
        <translation>GPS weekly turnover calculated from 1980</translation>
    </message>
</context>
<context>
    <name>cfgMsg_t</name>
    <message>
        <source>指令格式说明：$CFGMSG</source>
        <translation>Instruction format description: $CFGMSG</translation>
    </message>
    <message>
        <source>NMEA消息：</source>
        <translation>NMEA Message:</translation>
    </message>
    <message>
        <source>Norvane消息：</source>
        <translation>Norvane Message:</translation>
    </message>
</context>
<context>
    <name>cfgClr_t</name>
    <message>
        <source>指令格式说明：</source>
        <translation>Instruction format description:</translation>
    </message>
    <message>
        <source>存储的配置种类：</source>
        <translation>Save the current receiver configuration:</translation>
    </message>
    <message>
        <source>清除CFGPRT配置</source>
        <translation>Clear CFGPRT configuration</translation>
    </message>
    <message>
        <source>清除CFGMSG和CFGNMEA配置</source>
        <translation>Clear CFGMSG and CFGNMEA configuration</translation>
    </message>
    <message>
        <source>清除CFGTMF、CFGPMF 配置</source>
        <translation>Clear CFGTMF and CFGPMF configuration</translation>
    </message>
    <message>
        <source>清除CFGTP配置</source>
        <translation>Clear CFGTP configuration</translation>
    </message>
    <message>
        <source>清除CFGSYS配置</source>
        <translation>Clear CFGSYS configuration</translation>
    </message>
    <message>
        <source>清除CFGTM配置</source>
        <translation>Clear CFGTM configuration</translation>
    </message>
    <message>
        <source>清除CFGTIMTH配置</source>
        <translation>Clear CFGTIMTH configuration</translation>
    </message>
    <message>
        <source>清除CFGWNKROR、CFGLEAPSEC、CFGUTCSTD 配置</source>
        <translation>Clear CFGWNKROR,CFGLEAPSEC,CFGUTCSTD configuration</translation>
    </message>
    <message>
        <source>清除CFGCSTMINFO 配置</source>
        <translation>Clear CFGCSTMINFO configuration</translation>
    </message>
    <message>
        <source>清除CFGFREQMASK配置</source>
        <translation>Clear CFGFREQMASk configuration</translation>
    </message>
    <message>
        <source>*也可以使用$CFGCLR指令直接发送,清除所有配置。</source>
        <translation>*CFGCLR Clear the Configuration.</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save </translation>
    </message>
    <message>
        <source>配置</source>
        <translation> configuration</translation>
    </message>
</context>
<context>
    <name>cfgSatmask_t</name>
    <message>
        <source>指令格式说明：$CFGSATMASK</source>
        <translation>Instruction format description：$CFGSATMASK</translation>
    </message>
    <message>
        <source>QZSS卫星屏蔽：</source>
        <translation>Mask QZSS satellite:</translation>
    </message>
    <message>
        <source>取值范围193~202</source>
        <translation>Value range 193 ~ 202</translation>
    </message>
    <message>
        <source>GPS卫星屏蔽：</source>
        <translation>Mask GPS satellite:</translation>
    </message>
    <message>
        <source>取值范围1~32</source>
        <translation>Value range: 1 ~ 32</translation>
    </message>
    <message>
        <source>BDS卫星屏蔽：</source>
        <translation>Mask BDS satellite:</translation>
    </message>
    <message>
        <source>取值范围1~64</source>
        <translation>Value range: 1 ~ 64</translation>
    </message>
    <message>
        <source>GLO卫星屏蔽：</source>
        <translation>Mask GLO satellite:</translation>
    </message>
    <message>
        <source>GAL卫星屏蔽：</source>
        <translation>Mask GAL satellite:</translation>
    </message>
    <message>
        <source>当屏蔽多颗卫星时，使用 “,” 分割</source>
        <translation>When blocking multiple satellites,using segmentation</translation>
    </message>
</context>
<context>
    <name>cfgPrt_t</name>
    <message>
        <source>指令格式说明：$CFGPRT
</source>
        <translation>Instruction format description:$CFGPRT</translation>
    </message>
    <message>
        <source>Baud：</source>
        <translation>Baud:</translation>
    </message>
    <message>
        <source>注：配置当前串口时可能因配置成功后波特率不一致导致显示配置失败，实际配置成功的现象。</source>
        <translation>Note: When configuring the current serial port, it may be due to inconsistent baud rates after successful configuration, resulting in display configuration failure and actual successful configuration.</translation>
    </message>
</context>
<context>
    <name>CFGSysWidget_t</name>
    <message>
        <source>指令格式说明：$CFGGNSS</source>
        <translation>Instruction format description：$CFGGNSS</translation>
    </message>
</context>
<context>
    <name>CfgValueRule</name>
    <message>
        <source>%1 超出范围 %2</source>
        <translation>%1 out of range %2</translation>
    </message>
    <message>
        <source>%1 或 %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>%1，最多 %2 位小数</source>
        <translation>%1, at most %2 decimals</translation>
    </message>
    <message>
        <source>%1 须为数字</source>
        <translation>%1 must be a number</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>blank</translation>
    </message>
    <message>
        <source>%1 须为最多 %2 个可打印字符</source>
        <translation>%1 must be at most %2 printable characters</translation>
    </message>
    <message>
        <source>%1 须为最多 %2 个可打印字符，不含 %3</source>
        <translation>%1 must be at most %2 printable characters, none of %3</translation>
    </message>
</context>
</TS>
