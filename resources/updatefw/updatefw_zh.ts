<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DownLoadThread</name>
    <message>
        <location filename="../../SubWindows/UpdateFw/downloadthread.cpp" line="+267"/>
        <source>   检测升级标识超时，请重试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>   软复位失败，请重试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>升级结束</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>升级用时：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+167"/>
        <source>当前接收机的类型不支持固件升级！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-108"/>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="+25"/>
        <location filename="../../SubWindows/UpdateFw/packageflow.cpp" line="+83"/>
        <location filename="../../SubWindows/UpdateFw/loaderflow.cpp" line="+20"/>
        <source>不能打开固件文件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/genericflow.cpp" line="+11"/>
        <location filename="../../SubWindows/UpdateFw/packageflow.cpp" line="-60"/>
        <source>1. 执行软复位，等待升级标志...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../SubWindows/UpdateFw/packageflow.cpp" line="+4"/>
        <location filename="../../SubWindows/UpdateFw/loaderflow.cpp" line="+13"/>
        <source>1. 接收机状态检测(约5s)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../SubWindows/UpdateFw/packageflow.cpp" line="+1"/>
        <location filename="../../SubWindows/UpdateFw/loaderflow.cpp" line="+1"/>
        <source>   接收机当前波特率: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../../SubWindows/UpdateFw/packageflow.cpp" line="+8"/>
        <source>   波特率切到460800失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../../SubWindows/UpdateFw/packageflow.cpp" line="+3"/>
        <source>   波特率切到460800成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>   执行软复位，等待升级标志...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../../SubWindows/UpdateFw/packageflow.cpp" line="+7"/>
        <location filename="../../SubWindows/UpdateFw/loaderflow.cpp" line="+19"/>
        <source>1. 开始进行固件升级，请复位板卡...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <location line="+39"/>
        <location filename="../../SubWindows/UpdateFw/packageflow.cpp" line="+50"/>
        <location line="+17"/>
        <location line="+15"/>
        <location filename="../../SubWindows/UpdateFw/loaderflow.cpp" line="+33"/>
        <location line="+15"/>
        <location line="+15"/>
        <location line="+29"/>
        <source>ERR：用户结束升级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-30"/>
        <location line="+14"/>
        <location line="+32"/>
        <location line="+20"/>
        <location filename="../../SubWindows/UpdateFw/packageflow.cpp" line="+12"/>
        <location line="+12"/>
        <location filename="../../SubWindows/UpdateFw/loaderflow.cpp" line="-15"/>
        <location line="+29"/>
        <location line="+21"/>
        <source>ERR： 用户结束升级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-63"/>
        <source>   未找到升级标志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>   找到升级标志boot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>2. 开始传输固件程序，请等待...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>   firmware读取失败！文件太大(&gt;10MB)！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../../SubWindows/UpdateFw/packageflow.cpp" line="-36"/>
        <location filename="../../SubWindows/UpdateFw/loaderflow.cpp" line="-33"/>
        <source>ERR: 固件升级失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>3. 固件传输完成，等待接收机重启(约20s)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3. 固件传输完成，等待接收机重启(约3s)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../../SubWindows/UpdateFw/loaderflow.cpp" line="+14"/>
        <source>ERR：未找到接收机重启标志！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../SubWindows/UpdateFw/loaderflow.cpp" line="+5"/>
        <source>   找到接收机重启标志！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>4. 等待确认接收机波特率(约6s)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../../SubWindows/UpdateFw/packageflow.cpp" line="+39"/>
        <location filename="../../SubWindows/UpdateFw/loaderflow.cpp" line="+16"/>
        <source>   波特率已恢复为: %1，但接收机未应答，无法确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../SubWindows/UpdateFw/packageflow.cpp" line="+1"/>
        <location filename="../../SubWindows/UpdateFw/loaderflow.cpp" line="+1"/>
        <source>ERR：升级后接收机未应答！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../../SubWindows/UpdateFw/packageflow.cpp" line="+5"/>
        <source>   确认成功，接收机当前波特率: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>5. 固件升级成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/packageflow.cpp" line="-121"/>
        <location filename="../../SubWindows/UpdateFw/loaderflow.cpp" line="-136"/>
        <source>   执行软复位，等待重启...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+60"/>
        <source>2. 找到升级标志，准备传输固件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>3. 开始传输固件程序，请等待(大约10~20min)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>   firmware读取失败！文件太大(&gt;20MB)！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>4. 固件传输完成，等待内部更新(约3min)，请不要断电...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>ERR：查询升级后的状态超时！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ERR：查询升级后的状态失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>5. 等待确认接收机波特率(约5s)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>6. 固件升级成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../SubWindows/UpdateFw/loaderflow.cpp" line="-22"/>
        <source>不能打开loarder文件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>1. 执行软复位，等待重启...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>   波特率切到115200失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>   波特率切到115200成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+43"/>
        <source>2. 成功进入引导区，开始加载引导程序！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>   loader读取失败！文件过大(&gt;1MB)！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>ERR：引导加载程序失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>3. 引导程序传输成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>ERR：未检测到引导程序启动标志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>4. 引导程序启动成功，准备传输固件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>5. 开始传输固件程序，请等待...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>   firmware读取失败！文件太大(&gt;1MB)！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>6. 固件传输完成，等待接收机重启(约3s)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>7. 等待确认接收机波特率(约6s)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>   确认成功，接收机当前波特率:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>8. 固件升级成功！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
