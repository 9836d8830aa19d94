<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>lab::ActionStates</name>
    <message>
        <source>&amp;Undo %1</source>
        <translation>撤消 %1(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>撤消(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>重做 %1(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>暂停(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>播放(&amp;P)</translation>
    </message>
</context>
<context>
    <name>lab::CodeDock</name>
    <message>
        <source>Code</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>Pseudo-code</source>
        <translation>伪代码</translation>
    </message>
    <message>
        <source>The library</source>
        <translation>程序库</translation>
    </message>
    <message>
        <source>The operation in short lines; the lines of the step shown are lit</source>
        <translation>用简短的几行写出操作；当前这一步的行会高亮</translation>
    </message>
    <message>
        <source>The library&apos;s own C source, as compiled into this program; the line that made the step shown is lit</source>
        <translation>程序库自己的 C 源代码，与编译进本程序的完全一致；产生当前这一步的那一行会高亮</translation>
    </message>
    <message>
        <source>The library&apos;s source</source>
        <translation>程序库的源代码</translation>
    </message>
    <message>
        <source>Source file</source>
        <translation>源文件</translation>
    </message>
    <message>
        <source>▶ %1, line %2, in %3()</source>
        <translation>▶ %1，第 %2 行，在 %3() 中</translation>
    </message>
    <message>
        <source>No line of the library made this step</source>
        <translation>这一步不是由程序库的某一行产生的</translation>
    </message>
</context>
<context>
    <name>lab::CommandRunner</name>
    <message>
        <source>%1 of the %2 operations were carried out.</source>
        <translation>已执行 %2 个操作中的 %1 个。</translation>
    </message>
    <message>
        <source>No key was inserted.</source>
        <translation>没有插入键。</translation>
    </message>
    <message>
        <source>No tree was made.</source>
        <translation>没有生成树。</translation>
    </message>
    <message>
        <source>The tree was not cleared.</source>
        <translation>树未清空。</translation>
    </message>
    <message>
        <source>The sample was not started.</source>
        <translation>示例未开始。</translation>
    </message>
    <message>
        <source>The traversal cannot be shown.</source>
        <translation>无法显示遍历。</translation>
    </message>
    <message numerus="yes">
        <source>Only the first %n operation(s) of the lesson were carried out.</source>
        <translation>
            <numerusform>只执行了课程的前 %n 个操作。</numerusform>
        </translation>
    </message>
    <message>
        <source>The steps of this operation cannot be shown.</source>
        <translation>无法显示此操作的步骤。</translation>
    </message>
</context>
<context>
    <name>lab::DetourBar</name>
    <message>
        <source>A detour: the lesson is kept whole.</source>
        <translation>这是一个分支：课程完整保留。</translation>
    </message>
</context>
<context>
    <name>lab::ExportController</name>
    <message>
        <source>Veltrom Lab</source>
        <translation>Veltrom 实验室</translation>
    </message>
    <message>
        <source>%1: not enough memory for the steps of the lesson; nothing was written</source>
        <translation>%1：内存不足，无法生成课程的步骤；未写入任何文件</translation>
    </message>
    <message>
        <source>Exporting %1...</source>
        <translation>正在导出 %1……</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Not enough memory. Nothing was exported.</source>
        <translation>内存不足。未导出任何内容。</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n file(s) to %1</source>
        <translation>
            <numerusform>已导出 %n 个文件到 %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Export cancelled; the old files are as they were.</source>
        <translation>导出已取消；原有文件保持原样。</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>导出失败</translation>
    </message>
</context>
<context>
    <name>lab::ExportDialog</name>
    <message>
        <source>&amp;Presentation look (larger text, thicker lines)</source>
        <translation>演示外观(较大文字、较粗线条)(&amp;P)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>The current picture</source>
        <translation>当前图片</translation>
    </message>
    <message>
        <source>The current operation, one picture per step</source>
        <translation>当前操作，每步一张图片</translation>
    </message>
    <message>
        <source>The current operation as a PDF handout</source>
        <translation>当前操作，作为 PDF 讲义</translation>
    </message>
    <message>
        <source>The whole lesson, one picture per step</source>
        <translation>整课，每步一张图片</translation>
    </message>
    <message>
        <source>The whole lesson as a PDF handout</source>
        <translation>整课，作为 PDF 讲义</translation>
    </message>
    <message>
        <source>The picture on the screen, or every step of the operation or of the whole history</source>
        <translation>屏幕上的图片，或当前操作或整个历史的每一步</translation>
    </message>
    <message>
        <source>PNG picture</source>
        <translation>PNG 图片</translation>
    </message>
    <message>
        <source>SVG drawing (vector, searchable text)</source>
        <translation>SVG 绘图(矢量，文字可搜索)</translation>
    </message>
    <message>
        <source>PDF document (vector, searchable text)</source>
        <translation>PDF 文档(矢量，文字可搜索)</translation>
    </message>
    <message>
        <source>The file format of the pictures</source>
        <translation>图片的文件格式</translation>
    </message>
    <message>
        <source>The size of the pictures against the screen&apos;s</source>
        <translation>图片相对于屏幕的大小</translation>
    </message>
    <message>
        <source>Draw as presentation mode does, for a projector</source>
        <translation>按演示模式绘制，适合投影仪</translation>
    </message>
    <message>
        <source>The file to write, or the folder of a numbered series</source>
        <translation>要写入的文件，或编号图片系列的文件夹</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>浏览(&amp;B)...</translation>
    </message>
    <message>
        <source>Choose the file or the folder</source>
        <translation>选择文件或文件夹</translation>
    </message>
    <message>
        <source>&amp;What:</source>
        <translation>内容(&amp;W)：</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>格式(&amp;F)：</translation>
    </message>
    <message>
        <source>&amp;Scale:</source>
        <translation>缩放(&amp;S)：</translation>
    </message>
    <message>
        <source>Save &amp;to:</source>
        <translation>保存到(&amp;T)：</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>导出(&amp;X)</translation>
    </message>
    <message>
        <source>Writes lesson-001.%1, lesson-002.%1, ... into the folder.</source>
        <translation>在文件夹中写入 lesson-001.%1、lesson-002.%1……</translation>
    </message>
    <message>
        <source>Folder of the Pictures</source>
        <translation>图片文件夹</translation>
    </message>
    <message>
        <source>%1 files (*.%2)</source>
        <translation>%1 文件 (*.%2)</translation>
    </message>
    <message>
        <source>Export To</source>
        <translation>导出到</translation>
    </message>
    <message>
        <source>Every step</source>
        <translation>每一步</translation>
    </message>
    <message>
        <source>Key steps: the search&apos;s end, attach or unlink, imbalance, rotations, result</source>
        <translation>关键步骤：查找终点、接入或摘除、失衡、旋转、结果</translation>
    </message>
    <message>
        <source>One picture per operation</source>
        <translation>每个操作一张图片</translation>
    </message>
    <message>
        <source>One picture per lesson line</source>
        <translation>每个课程行一张图片</translation>
    </message>
    <message>
        <source>Which steps the pictures or the handout show; every stop of the lesson is kept</source>
        <translation>图片或讲义显示哪些步骤；课程的每个停顿处都会保留</translation>
    </message>
    <message>
        <source>The pictures on each page of the handout, in a grid</source>
        <translation>讲义每页的图片数，按网格排列</translation>
    </message>
    <message>
        <source>St&amp;eps:</source>
        <translation>步骤(&amp;E)：</translation>
    </message>
    <message>
        <source>Pictures a pa&amp;ge:</source>
        <translation>每页图片数(&amp;G)：</translation>
    </message>
    <message>
        <source>Pictures in a grid, each with its caption and its step number; the lesson&apos;s title and the page number.</source>
        <translation>图片按网格排列，每张附说明和步骤编号；另有课程标题和页码。</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Pseudo-code, its lines lit</source>
        <translation>伪代码，高亮其中的行</translation>
    </message>
    <message>
        <source>The library&apos;s C source, its line lit</source>
        <translation>程序库的 C 源代码，高亮那一行</translation>
    </message>
    <message>
        <source>The code of each step beside its picture, on slides and handouts</source>
        <translation>在幻灯片和讲义上，把每一步的代码放在它的图旁</translation>
    </message>
    <message>
        <source>&amp;Code beside:</source>
        <translation>图旁代码(&amp;C)：</translation>
    </message>
    <message>
        <source>The whole lesson as a web page</source>
        <translation>整个课程，作为一个网页</translation>
    </message>
    <message>
        <source>One HTML file that steps through the lesson in any browser, offline, in English and Chinese.</source>
        <translation>一个 HTML 文件，在任何浏览器中离线逐步演示课程，有英文和中文。</translation>
    </message>
</context>
<context>
    <name>lab::Help</name>
    <message>
        <source>About Veltrom Lab</source>
        <translation>关于 Veltrom 实验室</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Veltrom Lab %1&lt;/h3&gt;&lt;p&gt;Shows step by step how an AVL tree keeps its balance: the search path, the heights, the node out of balance and the rotation that mends it.&lt;/p&gt;&lt;p&gt;Copyright © the Veltrom authors. Free software under the MIT licence.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Veltrom 实验室 %1&lt;/h3&gt;&lt;p&gt;逐步展示 AVL 树如何保持平衡：查找路径、高度、失去平衡的结点，以及恢复平衡的旋转。&lt;/p&gt;&lt;p&gt;版权所有 © Veltrom 的作者们。依据 MIT 许可证发布的自由软件。&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>lab::HistoryDock</name>
    <message>
        <source>History</source>
        <translation>历史</translation>
    </message>
    <message>
        <source>Operations so far</source>
        <translation>至今的操作</translation>
    </message>
    <message>
        <source>The operations so far, each detour under the row it left from; click one to go to it</source>
        <translation>到目前为止的操作，每个分支缩进在它离开的那一行之下；单击一行即可转到该处</translation>
    </message>
</context>
<context>
    <name>lab::HistoryModel</name>
    <message>
        <source>&lt;empty tree&gt;</source>
        <translation>&lt;空树&gt;</translation>
    </message>
    <message>
        <source>Changed nothing: kept for replay, skipped by Undo and Redo</source>
        <translation>未改变树：保留以供重放，撤消和重做会跳过它</translation>
    </message>
    <message>
        <source>A detour from the lesson; the lesson is kept whole</source>
        <translation>偏离课程的分支；课程本身完整保留</translation>
    </message>
    <message>
        <source>Insert %1</source>
        <translation>插入 %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>删除 %1</translation>
    </message>
    <message>
        <source>Find %1</source>
        <translation>查找 %1</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>%1 operations, one change: Undo and Redo take them together</source>
        <translation>%1 个操作，一次更改：撤销和重做会一起处理它们</translation>
    </message>
    <message>
        <source>Random tree of 1 key</source>
        <translation>随机树（1 个键）</translation>
    </message>
    <message>
        <source>Random tree of %1 keys</source>
        <translation>随机树（%1 个键）</translation>
    </message>
    <message>
        <source>Sample: %1</source>
        <translation>示例：%1</translation>
    </message>
    <message>
        <source>%1 operations</source>
        <translation>%1 个操作</translation>
    </message>
</context>
<context>
    <name>lab::KeyField</name>
    <message>
        <source>Empty: type a key, or a list such as 30 20 10</source>
        <translation>为空：请输入一个键，或一串键，例如 30 20 10</translation>
    </message>
    <message>
        <source>Not a number: “%1”</source>
        <translation>不是数字：“%1”</translation>
    </message>
    <message>
        <source>Out of range: %1 (keys are -2147483648 to 2147483647)</source>
        <translation>超出范围：%1(键的范围是 -2147483648 到 2147483647)</translation>
    </message>
    <message>
        <source>Keys, e.g. 30 20 10</source>
        <translation>键，例如 30 20 10</translation>
    </message>
    <message>
        <source>Type one key or a list (30 20 10, or 30, 20, 10) and press Enter to insert</source>
        <translation>输入一个键或一串键(30 20 10，或 30, 20, 10)，按 Enter 插入</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>键</translation>
    </message>
    <message>
        <source>What was wrong with the keys typed</source>
        <translation>所输入的键有什么问题</translation>
    </message>
    <message>
        <source>Too many keys: %1 (at most %2 at a time)</source>
        <translation>键太多：%1 个(一次最多 %2 个)</translation>
    </message>
    <message>
        <source>Too long: the field holds %1 characters and the rest was cut (at most %2 keys at a time)</source>
        <translation>太长：输入框最多容纳 %1 个字符，其余部分已被截掉(一次最多 %2 个键)</translation>
    </message>
</context>
<context>
    <name>lab::KeysDialog</name>
    <message>
        <source>Keys and Controls</source>
        <translation>按键与操作</translation>
    </message>
    <message>
        <source>Type keys in the key field and press Enter to insert them; a list (30 20 10) is carried out one key at a time. Drag the tree to pan it, or use the scroll bars; Ctrl+wheel zooms. Tab moves between the controls.</source>
        <translation>在键输入框中输入键并按 Enter 插入；一串键(30 20 10)会逐个执行。拖动树可以平移，也可以使用滚动条；Ctrl+滚轮缩放。Tab 在各控件之间移动。</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source> or </source>
        <translation> 或 </translation>
    </message>
</context>
<context>
    <name>lab::LessonAsks</name>
    <message>
        <source>Reve&amp;al</source>
        <translation>揭晓(&amp;A)</translation>
    </message>
    <message>
        <source>Show the step that answers the lesson&apos;s question</source>
        <translation>显示回答课程问题的那一步</translation>
    </message>
</context>
<context>
    <name>lab::LessonFiles</name>
    <message>
        <source>Open Lesson</source>
        <translation>打开课程</translation>
    </message>
    <message>
        <source>Lessons (*.lesson);;All files (*)</source>
        <translation>课程 (*.lesson);;所有文件 (*)</translation>
    </message>
    <message>
        <source>lesson</source>
        <translation>课程</translation>
    </message>
    <message>
        <source>Save Lesson</source>
        <translation>保存课程</translation>
    </message>
    <message>
        <source>Lessons (*.lesson)</source>
        <translation>课程 (*.lesson)</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>已保存 %1</translation>
    </message>
    <message>
        <source>Lesson Not Saved</source>
        <translation>课程未保存</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>另有 %1 处</translation>
    </message>
    <message>
        <source>Lesson Not Opened</source>
        <translation>课程未打开</translation>
    </message>
    <message>
        <source>%1 was not opened, and nothing of it was carried out:

%2</source>
        <translation>%1 未打开，其中的内容均未执行：

%2</translation>
    </message>
    <message>
        <source>%1: not enough memory to write the lesson</source>
        <translation>%1：内存不足，无法写出课程</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>No recent lessons</source>
        <translation>没有最近的课程</translation>
    </message>
    <message>
        <source>No lessons installed</source>
        <translation>没有安装课程</translation>
    </message>
</context>
<context>
    <name>lab::LessonFlow</name>
    <message>
        <source>Veltrom Lab</source>
        <translation>Veltrom 实验室</translation>
    </message>
    <message>
        <source>The history holds operations not saved in a lesson.</source>
        <translation>历史中有尚未保存到课程文件的操作。</translation>
    </message>
    <message>
        <source>Save them before the lesson starts?</source>
        <translation>开始课程之前先保存它们吗？</translation>
    </message>
    <message>
        <source>Save them before Veltrom Lab closes?</source>
        <translation>在 Veltrom 实验室关闭前保存它们吗？</translation>
    </message>
</context>
<context>
    <name>lab::MainWindow</name>
    <message>
        <source>Instant</source>
        <translation>立即</translation>
    </message>
    <message>
        <source>%1×</source>
        <translation>%1×</translation>
    </message>
    <message>
        <source>&amp;Open Lesson...</source>
        <translation>打开课程(&amp;O)...</translation>
    </message>
    <message>
        <source>Open a lesson file and step through it</source>
        <translation>打开课程文件并逐步演示</translation>
    </message>
    <message>
        <source>&amp;Save Lesson</source>
        <translation>保存课程(&amp;S)</translation>
    </message>
    <message>
        <source>Save the history as a lesson</source>
        <translation>把历史保存为课程</translation>
    </message>
    <message>
        <source>Save Lesson &amp;As...</source>
        <translation>课程另存为(&amp;A)...</translation>
    </message>
    <message>
        <source>Save the history as a lesson under a new name</source>
        <translation>把历史以新名称保存为课程</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>导出(&amp;E)...</translation>
    </message>
    <message>
        <source>Write the picture, an operation or the whole lesson as PNG, SVG or PDF</source>
        <translation>把图片、一个操作或整课写成 PNG、SVG 或 PDF</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>退出(&amp;Q)</translation>
    </message>
    <message>
        <source>Close Veltrom Lab</source>
        <translation>关闭 Veltrom 实验室</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>撤消(&amp;U)</translation>
    </message>
    <message>
        <source>Take back the last operation</source>
        <translation>撤消上一个操作</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>Carry out again the operation taken back</source>
        <translation>重新执行已撤消的操作</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>插入(&amp;I)</translation>
    </message>
    <message>
        <source>Insert the keys of the key field</source>
        <translation>插入键输入框中的键</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>Delete the keys of the key field</source>
        <translation>删除键输入框中的键</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>查找(&amp;F)</translation>
    </message>
    <message>
        <source>Find the keys of the key field</source>
        <translation>查找键输入框中的键</translation>
    </message>
    <message>
        <source>Insert a &amp;Random Key</source>
        <translation>插入随机键(&amp;R)</translation>
    </message>
    <message>
        <source>Insert one key drawn from the random range</source>
        <translation>从随机范围中取一个键插入</translation>
    </message>
    <message>
        <source>Random &amp;Tree...</source>
        <translation>随机树(&amp;T)...</translation>
    </message>
    <message>
        <source>Start again with a tree of n random keys</source>
        <translation>重新开始，生成由 n 个随机键组成的树</translation>
    </message>
    <message>
        <source>Random Ran&amp;ge...</source>
        <translation>随机范围(&amp;G)...</translation>
    </message>
    <message>
        <source>Choose the range random keys are drawn from</source>
        <translation>选择随机键的取值范围</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>清空(&amp;C)</translation>
    </message>
    <message>
        <source>Remove every key</source>
        <translation>移除所有键</translation>
    </message>
    <message>
        <source>Go to the &amp;Key Field</source>
        <translation>转到键输入框(&amp;K)</translation>
    </message>
    <message>
        <source>Put the keyboard focus in the key field</source>
        <translation>把键盘焦点移到键输入框</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>播放(&amp;P)</translation>
    </message>
    <message>
        <source>Play the steps, or pause them</source>
        <translation>播放各步，或暂停</translation>
    </message>
    <message>
        <source>Step &amp;Back</source>
        <translation>后退一步(&amp;B)</translation>
    </message>
    <message>
        <source>Show the step before</source>
        <translation>显示上一步</translation>
    </message>
    <message>
        <source>Step &amp;Forward</source>
        <translation>前进一步(&amp;F)</translation>
    </message>
    <message>
        <source>Show the next step</source>
        <translation>显示下一步</translation>
    </message>
    <message>
        <source>F&amp;irst Step</source>
        <translation>第一步(&amp;I)</translation>
    </message>
    <message>
        <source>Go to the first step of the operation</source>
        <translation>转到操作的第一步</translation>
    </message>
    <message>
        <source>&amp;Last Step</source>
        <translation>最后一步(&amp;L)</translation>
    </message>
    <message>
        <source>Go to the last step of the operation</source>
        <translation>转到操作的最后一步</translation>
    </message>
    <message>
        <source>P&amp;revious Operation</source>
        <translation>上一个操作(&amp;R)</translation>
    </message>
    <message>
        <source>Go to the previous operation being played</source>
        <translation>转到正在播放的上一个操作</translation>
    </message>
    <message>
        <source>&amp;Next Operation</source>
        <translation>下一个操作(&amp;N)</translation>
    </message>
    <message>
        <source>Go to the next operation being played</source>
        <translation>转到正在播放的下一个操作</translation>
    </message>
    <message>
        <source>&amp;In-order</source>
        <translation>中序(&amp;I)</translation>
    </message>
    <message>
        <source>Visit left subtree, node, right subtree: the keys in order</source>
        <translation>访问左子树、结点、右子树：键按顺序排列</translation>
    </message>
    <message>
        <source>&amp;Pre-order</source>
        <translation>前序(&amp;P)</translation>
    </message>
    <message>
        <source>Visit node, left subtree, right subtree</source>
        <translation>访问结点、左子树、右子树</translation>
    </message>
    <message>
        <source>P&amp;ost-order</source>
        <translation>后序(&amp;O)</translation>
    </message>
    <message>
        <source>Visit left subtree, right subtree, node</source>
        <translation>访问左子树、右子树、结点</translation>
    </message>
    <message>
        <source>&amp;Level-order</source>
        <translation>层序(&amp;L)</translation>
    </message>
    <message>
        <source>Visit the nodes level by level, from the root down</source>
        <translation>从根开始逐层访问结点</translation>
    </message>
    <message>
        <source>&amp;Fit to Window</source>
        <translation>适合窗口(&amp;F)</translation>
    </message>
    <message>
        <source>Show the whole tree, and keep showing it as it grows</source>
        <translation>显示整棵树，树长大时也保持完整显示</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>放大(&amp;I)</translation>
    </message>
    <message>
        <source>Make the tree larger</source>
        <translation>把树放大</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>缩小(&amp;O)</translation>
    </message>
    <message>
        <source>Make the tree smaller</source>
        <translation>把树缩小</translation>
    </message>
    <message>
        <source>Show &amp;Heights</source>
        <translation>显示高度(&amp;H)</translation>
    </message>
    <message>
        <source>Write each node&apos;s height</source>
        <translation>写出每个结点的高度</translation>
    </message>
    <message>
        <source>Show &amp;Balance Factors</source>
        <translation>显示平衡因子(&amp;B)</translation>
    </message>
    <message>
        <source>Write each node&apos;s balance factor</source>
        <translation>写出每个结点的平衡因子</translation>
    </message>
    <message>
        <source>&amp;Presentation Mode</source>
        <translation>演示模式(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>历史(&amp;H)</translation>
    </message>
    <message>
        <source>Show or hide the list of operations</source>
        <translation>显示或隐藏操作列表</translation>
    </message>
    <message>
        <source>&amp;System Language</source>
        <translation>系统语言(&amp;S)</translation>
    </message>
    <message>
        <source>Follow the system&apos;s language</source>
        <translation>跟随系统的语言</translation>
    </message>
    <message>
        <source>&amp;Keys and Controls</source>
        <translation>按键与操作(&amp;K)</translation>
    </message>
    <message>
        <source>List every command with its shortcut</source>
        <translation>列出每个命令及其快捷键</translation>
    </message>
    <message>
        <source>&amp;About Veltrom Lab</source>
        <translation>关于 Veltrom 实验室(&amp;A)</translation>
    </message>
    <message>
        <source>The program&apos;s version and licence</source>
        <translation>程序的版本和许可证</translation>
    </message>
    <message>
        <source>&amp;Clear Recent Lessons</source>
        <translation>清除最近的课程(&amp;C)</translation>
    </message>
    <message>
        <source>Empty the list of recent lessons</source>
        <translation>清空最近课程列表</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1(%2)</translation>
    </message>
    <message>
        <source>Playback speed</source>
        <translation>播放速度</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Samples</source>
        <translation>示例(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Playback</source>
        <translation>播放(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Traversal</source>
        <translation>遍历(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>查看(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Recent Lessons</source>
        <translation>最近的课程(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Lessons</source>
        <translation>课程(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Speed</source>
        <translation>速度(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>键</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>The tree: drag to pan, Ctrl+wheel to zoom</source>
        <translation>树：拖动以平移，Ctrl+滚轮缩放</translation>
    </message>
    <message>
        <source>Tree</source>
        <translation>树</translation>
    </message>
    <message>
        <source>What the step shows</source>
        <translation>这一步所展示的内容</translation>
    </message>
    <message>
        <source>The step shown, and the operation it belongs to</source>
        <translation>所显示的步骤及其所属的操作</translation>
    </message>
    <message>
        <source>Veltrom Lab</source>
        <translation>Veltrom 实验室</translation>
    </message>
    <message>
        <source>%1 — Veltrom Lab</source>
        <translation>%1 — Veltrom 实验室</translation>
    </message>
    <message>
        <source>Start again with this sample</source>
        <translation>用这个示例重新开始</translation>
    </message>
    <message>
        <source>Full screen with only the tree and its caption, drawn large, for a projector; Esc leaves it</source>
        <translation>全屏，只显示放大的树和说明，适合投影仪；按 Esc 退出</translation>
    </message>
    <message>
        <source>Blan&amp;k the Screen</source>
        <translation>黑屏(&amp;K)</translation>
    </message>
    <message>
        <source>In presentation mode, turn the screen black; B again, or a step, brings the tree back</source>
        <translation>演示模式下让屏幕变黑；再按 B 或走一步即恢复显示树</translation>
    </message>
    <message>
        <source>Balance = Height(Left) − Height(Right)</source>
        <translation>平衡因子 = 左子树高度 − 右子树高度</translation>
    </message>
    <message>
        <source>Write +1 for a node whose left subtree is higher</source>
        <translation>左子树较高的结点记为 +1</translation>
    </message>
    <message>
        <source>Balance = Height(Right) − Height(Left)</source>
        <translation>平衡因子 = 右子树高度 − 左子树高度</translation>
    </message>
    <message>
        <source>Write +1 for a node whose right subtree is higher</source>
        <translation>右子树较高的结点记为 +1</translation>
    </message>
    <message>
        <source>A Leaf Has Height &amp;1</source>
        <translation>叶结点高度为 1(&amp;1)</translation>
    </message>
    <message>
        <source>Count a node&apos;s height in nodes: a leaf is 1</source>
        <translation>按结点数计高度：叶结点为 1</translation>
    </message>
    <message>
        <source>A Leaf Has Height &amp;0</source>
        <translation>叶结点高度为 0(&amp;0)</translation>
    </message>
    <message>
        <source>Count a node&apos;s height in edges: a leaf is 0</source>
        <translation>按边数计高度：叶结点为 0</translation>
    </message>
    <message>
        <source>&amp;Conventions</source>
        <translation>约定(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Go On</source>
        <translation>继续(&amp;G)</translation>
    </message>
    <message>
        <source>Play on from where playback stopped, as a presenter&apos;s remote does</source>
        <translation>从播放停下的地方继续播放，如同演示遥控器的翻页键</translation>
    </message>
    <message>
        <source>End of the Lesson &amp;Line</source>
        <translation>课程行末尾(&amp;L)</translation>
    </message>
    <message>
        <source>Go to the last step of the lesson line, where Play stops</source>
        <translation>转到本课程行的最后一步，也就是播放停下的地方</translation>
    </message>
    <message>
        <source>&amp;Back to the lesson</source>
        <translation>回到课程(&amp;B)</translation>
    </message>
    <message>
        <source>Leave the detour: the lesson&apos;s step it left from, with Redo going on along the lesson</source>
        <translation>离开分支：回到离开时课程的那一步，重做沿课程继续</translation>
    </message>
    <message>
        <source>&amp;Lesson</source>
        <translation>课程(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Code</source>
        <translation>代码(&amp;C)</translation>
    </message>
    <message>
        <source>Show or hide the code beside the picture: pseudo-code, and the library&apos;s own C source</source>
        <translation>显示或隐藏图旁的代码：伪代码，以及程序库自己的 C 源代码</translation>
    </message>
    <message>
        <source>Export as &amp;Web Page...</source>
        <translation>导出为网页(&amp;W)...</translation>
    </message>
    <message>
        <source>Write the whole lesson as one web page that steps through it in any browser, offline</source>
        <translation>把整个课程写成一个网页，在任何浏览器中离线逐步演示</translation>
    </message>
    <message>
        <source>&amp;Start...</source>
        <translation>开始(&amp;S)...</translation>
    </message>
    <message>
        <source>Practise: carry out generated exercises step by step, each answer graded at once</source>
        <translation>练习：逐步完成生成的习题，每个回答立即评分</translation>
    </message>
    <message>
        <source>&amp;Print Sheet...</source>
        <translation>打印习题纸(&amp;P)...</translation>
    </message>
    <message>
        <source>Write an exercise sheet and its answer key as PDF, from one seed</source>
        <translation>由一个种子生成习题纸及其答案，写成 PDF</translation>
    </message>
    <message>
        <source>Save &amp;Results...</source>
        <translation>保存成绩(&amp;R)...</translation>
    </message>
    <message>
        <source>Write the practice session&apos;s results as a CSV file, one row per exercise</source>
        <translation>把本次练习的成绩写成 CSV 文件，每题一行</translation>
    </message>
    <message>
        <source>P&amp;ractice</source>
        <translation>练习(&amp;R)</translation>
    </message>
    <message>
        <source>Practice</source>
        <translation>练习</translation>
    </message>
    <message>
        <source>No exercise of that kind fits trees of %1 keys.</source>
        <translation>由 %1 个键组成的树容不下这种习题。</translation>
    </message>
    <message>
        <source>Print Sheet</source>
        <translation>打印习题纸</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Only %1 of %2 exercises of that kind fit trees of %3 keys; nothing was written.</source>
        <translation>由 %3 个键组成的树只容得下 %2 道这种习题中的 %1 道；未写入任何文件。</translation>
    </message>
    <message>
        <source>Sheet %1 and its key %2 written</source>
        <translation>已写出习题纸 %1 及其答案 %2</translation>
    </message>
    <message>
        <source>Save Results</source>
        <translation>保存成绩</translation>
    </message>
    <message>
        <source>Results (*.csv)</source>
        <translation>成绩 (*.csv)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Results saved to %1</source>
        <translation>成绩已保存到 %1</translation>
    </message>
</context>
<context>
    <name>lab::MemoryGuard</name>
    <message>
        <source>Not enough memory.</source>
        <translation>内存不足。</translation>
    </message>
    <message>
        <source>Not enough memory: %1</source>
        <translation>内存不足：%1</translation>
    </message>
</context>
<context>
    <name>lab::PracticeController</name>
    <message>
        <source>The session is done.</source>
        <translation>练习已结束。</translation>
    </message>
    <message>
        <source>%1: done. Press Enter for the next exercise.</source>
        <translation>%1：完成。按 Enter 进入下一题。</translation>
    </message>
    <message>
        <source>Choose the rotation first: LL, RR, LR or RL.</source>
        <translation>请先选择旋转：LL、RR、LR 或 RL。</translation>
    </message>
    <message>
        <source>%1: now click its pivot.</source>
        <translation>%1：现在单击它的支点。</translation>
    </message>
    <message>
        <source>Right: %1</source>
        <translation>正确：%1</translation>
    </message>
    <message>
        <source>%1. The answer: %2</source>
        <translation>%1。答案：%2</translation>
    </message>
    <message>
        <source>%1. Try again.</source>
        <translation>%1。再试一次。</translation>
    </message>
    <message>
        <source>%1 — %2 of %3 at the first try, %4 hint(s).</source>
        <translation>%1 — %3 题中 %2 题一次答对，提示 %4 次。</translation>
    </message>
    <message>
        <source>Focus: %1 (%2 of %3).</source>
        <translation>焦点：%1（第 %2 个，共 %3 个）。</translation>
    </message>
    <message>
        <source>Keys 1 to 4 choose LL, RR, LR, RL.</source>
        <translation>按键 1 到 4 选择 LL、RR、LR、RL。</translation>
    </message>
</context>
<context>
    <name>lab::PracticeDialog</name>
    <message>
        <source>Random keys</source>
        <translation>随机键</translation>
    </message>
    <message>
        <source>Sorted runs</source>
        <translation>有序片段</translation>
    </message>
    <message>
        <source>Fibonacci tree</source>
        <translation>斐波那契树</translation>
    </message>
    <message>
        <source>Any rotation</source>
        <translation>任意旋转</translation>
    </message>
    <message>
        <source>LR/RL only</source>
        <translation>仅 LR/RL</translation>
    </message>
    <message>
        <source>Deletions of a node with two children</source>
        <translation>删除有两个孩子的结点</translation>
    </message>
    <message>
        <source>Deletions with several rotations</source>
        <translation>需要多次旋转的删除</translation>
    </message>
    <message>
        <source>A number, or any text such as a student number: the same seed gives the same exercises</source>
        <translation>一个数字，或任意文字（例如学号）：相同的种子给出相同的习题</translation>
    </message>
    <message>
        <source>&amp;Exercises:</source>
        <translation>习题数(&amp;E)：</translation>
    </message>
    <message>
        <source>Tree &amp;size:</source>
        <translation>树的大小(&amp;S)：</translation>
    </message>
    <message>
        <source>Tree &amp;kind:</source>
        <translation>树的种类(&amp;K)：</translation>
    </message>
    <message>
        <source>&amp;Cases:</source>
        <translation>情形(&amp;C)：</translation>
    </message>
    <message>
        <source>S&amp;eed:</source>
        <translation>种子(&amp;E)：</translation>
    </message>
</context>
<context>
    <name>lab::PracticeDock</name>
    <message>
        <source>where it attaches</source>
        <translation>挂接位置</translation>
    </message>
    <message>
        <source>what takes its place</source>
        <translation>接替者</translation>
    </message>
    <message>
        <source>balance</source>
        <translation>平衡</translation>
    </message>
    <message>
        <source>rotation</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>final tree</source>
        <translation>最终的树</translation>
    </message>
    <message>
        <source>Practice</source>
        <translation>练习</translation>
    </message>
    <message>
        <source>&amp;Next Exercise</source>
        <translation>下一题(&amp;N)</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>停止(&amp;T)</translation>
    </message>
    <message>
        <source>Practice ▸ Start (Ctrl+P) begins a session.</source>
        <translation>练习 ▸ 开始（Ctrl+P）开始一次练习。</translation>
    </message>
    <message>
        <source>Exercise %1 of %2: %3</source>
        <translation>第 %1 题，共 %2 题：%3</translation>
    </message>
    <message>
        <source>Practice: the session is done</source>
        <translation>练习：本次练习已结束</translation>
    </message>
    <message>
        <source>&amp;Summary</source>
        <translation>总结(&amp;S)</translation>
    </message>
    <message>
        <source>Session: %1 of %2 at the first try, %3 hint(s), %4 step(s) shown, %5 s</source>
        <translation>本次练习：%2 个回答中 %1 个一次答对，提示 %3 次，直接显示 %4 步，用时 %5 秒</translation>
    </message>
    <message>
        <source>%1. %2: %3 of %4 at the first try, %5 s</source>
        <translation>%1. %2：%4 个回答中 %3 个一次答对，用时 %5 秒</translation>
    </message>
    <message>
        <source>    ▸ %1: yours %2, right %3</source>
        <translation>    ▸ %1：你的回答 %2，正确答案 %3</translation>
    </message>
    <message>
        <source>Show this step</source>
        <translation>显示这一步</translation>
    </message>
    <message>
        <source>The exercises done, and each step missed</source>
        <translation>做过的练习，以及每个答错的步骤</translation>
    </message>
</context>
<context>
    <name>lab::Presentation</name>
    <message>
        <source>Leave Presentation (Esc)</source>
        <translation>退出演示(Esc)</translation>
    </message>
    <message>
        <source>Presentation controls</source>
        <translation>演示控制</translation>
    </message>
</context>
<context>
    <name>lab::RandomCommands</name>
    <message>
        <source>Every key from %1 to %2 is in the tree</source>
        <translation>从 %1 到 %2 的每个键都已在树中</translation>
    </message>
    <message>
        <source>Random Tree</source>
        <translation>随机树</translation>
    </message>
    <message>
        <source>Number of keys (drawn from %1 to %2):</source>
        <translation>键的个数(取自 %1 到 %2)：</translation>
    </message>
    <message>
        <source>The range %1 to %2 holds only %3 keys</source>
        <translation>范围 %1 到 %2 只有 %3 个键</translation>
    </message>
</context>
<context>
    <name>lab::RangeDialog</name>
    <message>
        <source>Range of Random Keys</source>
        <translation>随机键的范围</translation>
    </message>
    <message>
        <source>The smallest key a random key may be</source>
        <translation>随机键可取的最小值</translation>
    </message>
    <message>
        <source>The largest key a random key may be</source>
        <translation>随机键可取的最大值</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>从(&amp;F)：</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>到(&amp;T)：</translation>
    </message>
</context>
<context>
    <name>lab::Sample</name>
    <message>
        <source>LL rotation: insert 30 20 10</source>
        <translation>LL 旋转：插入 30 20 10</translation>
    </message>
    <message>
        <source>RR rotation: insert 10 20 30</source>
        <translation>RR 旋转：插入 10 20 30</translation>
    </message>
    <message>
        <source>LR rotation: insert 30 10 20</source>
        <translation>LR 旋转：插入 30 10 20</translation>
    </message>
    <message>
        <source>RL rotation: insert 10 30 20</source>
        <translation>RL 旋转：插入 10 30 20</translation>
    </message>
    <message>
        <source>Sorted insertion: insert 1 to 15</source>
        <translation>有序插入：插入 1 到 15</translation>
    </message>
    <message>
        <source>Deleting a node with two children</source>
        <translation>删除有两个子结点的结点</translation>
    </message>
    <message>
        <source>The classic program&apos;s 256 keys</source>
        <translation>经典程序的 256 个键</translation>
    </message>
</context>
<context>
    <name>lab::SpeedBox</name>
    <message>
        <source>Playback speed, 0.25× to 4×, or instant (no motion)</source>
        <translation>播放速度，0.25× 到 4×，或立即(无动画)</translation>
    </message>
    <message>
        <source>Playback speed</source>
        <translation>播放速度</translation>
    </message>
</context>
<context>
    <name>lab::StepLabels</name>
    <message>
        <source>Type a key and press Enter to insert it.</source>
        <translation>输入一个键，按 Enter 插入。</translation>
    </message>
    <message>
        <source>%1. %2: %3</source>
        <translation>%1。%2：%3</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>第 %1 步，共 %2 步</translation>
    </message>
    <message>
        <source>%1, operation %2 of %3</source>
        <translation>%1，第 %2 个操作，共 %3 个</translation>
    </message>
</context>
<context>
    <name>lab::TreeView</name>
    <message>
        <source>zoom in to read the keys</source>
        <translation>放大以看清键</translation>
    </message>
    <message>
        <source>Key %1: balance %2, height %3</source>
        <translation>键 %1：平衡因子 %2，高度 %3</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>the caption, then the tree&apos;s shape</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <comment>the caption, then the tree&apos;s shape</comment>
        <translation>%1。%2</translation>
    </message>
</context>
</TS>
