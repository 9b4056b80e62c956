<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>UpdateFwDialog</name>
    <message>
        <location filename="../../SubWindows/UpdateFw/updatefwdialog.cpp" line="+307"/>
        <source>不支持此产品的固件升级，请确认！</source>
        <translation>Firmware upgrade of this product is not supported, please confirm!</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>仅支持相同名称产品的固件升级，请确认！</source>
        <translation>Only support firmware upgrades of products with the same name, please confirm!</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>原因：文件无法打开</source>
        <translation>Reason: the file cannot be opened</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>原因：文件太短或内容不完整</source>
        <translation>Reason: the file is too short or cut short</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>原因：文件太大</source>
        <translation>Reason: the file is too large</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>原因：块头CRC校验错误</source>
        <translation>Reason: a block header's CRC is wrong</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>原因：文件类型不符，不是此产品的固件</source>
        <translation>Reason: wrong kind of file, not firmware of this product</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>原因：校验和或CRC校验错误</source>
        <translation>Reason: a checksum or CRC is wrong</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>原因：不是普通文件（如目录、命名管道或设备）</source>
        <translation>Reason: not a regular file (a directory, named pipe or device, for example)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>固件文件 (*.pkg *.bin)</source>
        <translation>Firmware files (*.pkg *.bin)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>固件包 (*.pkg)</source>
        <translation>Firmware packages (*.pkg)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>固件镜像 (*.bin)</source>
        <translation>Firmware images (*.bin)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>请先选择程序文件，请确认！</source>
        <translation>Please select the program file first!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>请先选择接收机，请确认！</source>
        <translation>Please select the receiver first.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>请检查bootloader文件夹下配置的loader文件是否存在！</source>
        <translation>Please check if the loader file in the bootloader folder exists!</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>loader文件检校失败！</source>
        <translation>Loader file check failed!</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+2"/>
        <source>loader文件检校通过！</source>
        <translation>Loader file check succeeded!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>固件文件检校失败！</source>
        <translation>Firmware file check failed!</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+1"/>
        <source>固件文件检校通过！</source>
        <translation>Firmware file check succeeded!</translation>
    </message>
    <message>
        <location line="+47"/>
        <location line="+142"/>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="-142"/>
        <location line="+142"/>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="-52"/>
        <source>打开文件</source>
        <translation>Open File</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>接收机升级</source>
        <translation>Receiver Upgrade</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>升级文件选择</source>
        <translation>Select upgrade file</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>双备份</source>
        <translation>Double backup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>软复位</source>
        <translation>Soft reset</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>硬复位</source>
        <translation>Hard reset</translation>
    </message>
</context>
</TS>
