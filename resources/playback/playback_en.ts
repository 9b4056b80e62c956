<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>PlaybackView</name>
    <message>
        <source>加载文件完成！</source>
        <translation>File loading completed!</translation>
    </message>
    <message>
        <source>加载的文件不能打开！</source>
        <translation>The loaded file cannot be opened!</translation>
    </message>
    <message>
        <source>加载的文件没有指定回放标志，无法回放！</source>
        <translation>The loaded file has no replay flag and cannot be replayed!</translation>
    </message>
    <message>
        <source>读取回放数据过程中遇到错误！</source>
        <translation>An error occurred while reading the replay data!</translation>
    </message>
    <message>
        <source>外部停止加载回放文件！</source>
        <translation>User stopped loading the replay file！</translation>
    </message>
    <message>
        <source>加载的文件中回放标志不足！</source>
        <translation>The replay flags in the loaded file are insufficient!</translation>
    </message>
    <message>
        <source>数据回放</source>
        <translation>Data Replay</translation>
    </message>
    <message>
        <source>回放过程中不能打开文件</source>
        <translation>Cannot open file during playback</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>文件名不能为空！</source>
        <translation>The file name cannot be empty!</translation>
    </message>
    <message>
        <source>正在加载回放数据，请等待</source>
        <translation>Loading the replay data, please wait</translation>
    </message>
    <message>
        <source>请先加载回放数据！</source>
        <translation>Please load the replay data first！</translation>
    </message>
    <message>
        <source>回放结束！</source>
        <translation>End of the replay.</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>正常回放中...</source>
        <translation>Data replaying at normal speed...</translation>
    </message>
    <message>
        <source>文件选择</source>
        <translation>File selection</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>快进播放</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>请先开始回放！</source>
        <translation>Please start replay first！</translation>
    </message>
    <message>
        <source>2倍速率快进</source>
        <translation>Fast forward at 2 times normal speed</translation>
    </message>
    <message>
        <source>3倍速率快进</source>
        <translation>Fast forward at 3 times normal speed</translation>
    </message>
    <message>
        <source>4倍速率快进</source>
        <translation>Fast forward at 4 times normal speed</translation>
    </message>
    <message>
        <source>2倍速率快进回放中...</source>
        <translation>Fast forwarding at 2 times normal speed...</translation>
    </message>
    <message>
        <source>3倍速率快进回放中...</source>
        <translation>Fast forwarding at 3 times normal speed...</translation>
    </message>
    <message>
        <source>4倍速率快进回放中...</source>
        <translation>Fast forwarding at 4 times normal speed...</translation>
    </message>
    <message>
        <source>回放的文件不能打开！</source>
        <translation>The replay file cannot be opened！</translation>
    </message>
    <message>
        <source>是否要关闭数据回放？</source>
        <translation>Do you want to close the data replay?</translation>
    </message>
    <message>
        <source>快退播放</source>
        <translation>Backward</translation>
    </message>
    <message>
        <source>重新播放</source>
        <translation>Replay</translation>
    </message>
</context>
</TS>
