<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>lab::Cli</name>
    <message>
        <source>the lesson has no operations to draw</source>
        <translation>课程里没有可以绘制的操作</translation>
    </message>
    <message>
        <source>veltrom-lab: %1 of %2 steps drawn
</source>
        <translation>veltrom-lab：已绘制 %1 / %2 步
</translation>
    </message>
</context>
</TS>
