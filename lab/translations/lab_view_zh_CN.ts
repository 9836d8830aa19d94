<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>lab::Captions</name>
    <message>
        <source>rotate right at %1</source>
        <translation>在 %1 处右旋</translation>
    </message>
    <message>
        <source>rotate left at %1</source>
        <translation>在 %1 处左旋</translation>
    </message>
    <message>
        <source>rotate left at its left child, then right at %1</source>
        <translation>先在它的左孩子处左旋，再在 %1 处右旋</translation>
    </message>
    <message>
        <source>rotate right at its right child, then left at %1</source>
        <translation>先在它的右孩子处右旋，再在 %1 处左旋</translation>
    </message>
    <message>
        <source>In-order</source>
        <translation>中序</translation>
    </message>
    <message>
        <source>Pre-order</source>
        <translation>先序</translation>
    </message>
    <message>
        <source>Post-order</source>
        <translation>后序</translation>
    </message>
    <message>
        <source>Level-order</source>
        <translation>层序</translation>
    </message>
    <message>
        <source>Insert %1: smaller than %2, go left</source>
        <translation>插入 %1：比 %2 小，向左</translation>
    </message>
    <message>
        <source>Insert %1: larger than %2, go right</source>
        <translation>插入 %1：比 %2 大，向右</translation>
    </message>
    <message>
        <source>%1 becomes the root</source>
        <translation>%1 成为根结点</translation>
    </message>
    <message>
        <source>%1 is attached as the left child of %2</source>
        <translation>%1 接为 %2 的左孩子</translation>
    </message>
    <message>
        <source>%1 is attached as the right child of %2</source>
        <translation>%1 接为 %2 的右孩子</translation>
    </message>
    <message>
        <source>%1 is already in the tree: nothing changes</source>
        <translation>%1 已在树中：树不变</translation>
    </message>
    <message>
        <source>Heights updated on the way up from %1 to %2</source>
        <translation>从 %1 向上到 %2，沿途更新高度</translation>
    </message>
    <message>
        <source>The height of %1 is updated</source>
        <translation>更新 %1 的高度</translation>
    </message>
    <message>
        <source>%1 is out of balance (%2): %3</source>
        <translation>%1 失衡（%2）：%3</translation>
    </message>
    <message>
        <source>%1 is out of balance (%2)</source>
        <translation>%1 失衡（%2）</translation>
    </message>
    <message>
        <source>After the %1 rotation at %2, the nodes are in their new places</source>
        <translation>在 %2 处完成 %1 旋转，各结点已到新位置</translation>
    </message>
    <message>
        <source>%1 is inserted, and the tree is balanced</source>
        <translation>%1 已插入，树保持平衡</translation>
    </message>
    <message>
        <source>Delete %1: smaller than %2, go left</source>
        <translation>删除 %1：比 %2 小，向左</translation>
    </message>
    <message>
        <source>Delete %1: larger than %2, go right</source>
        <translation>删除 %1：比 %2 大，向右</translation>
    </message>
    <message>
        <source>%1 is not in the tree: nothing changes</source>
        <translation>%1 不在树中：树不变</translation>
    </message>
    <message>
        <source>%1 is a leaf: it is unlinked</source>
        <translation>%1 是叶子：直接摘除</translation>
    </message>
    <message>
        <source>%1 is unlinked, and its child %2 takes its place</source>
        <translation>摘除 %1，它的孩子 %2 补到它的位置</translation>
    </message>
    <message>
        <source>%1 is deleted, and the tree is balanced</source>
        <translation>%1 已删除，树保持平衡</translation>
    </message>
    <message>
        <source>Find %1: smaller than %2, go left</source>
        <translation>查找 %1：比 %2 小，向左</translation>
    </message>
    <message>
        <source>Find %1: larger than %2, go right</source>
        <translation>查找 %1：比 %2 大，向右</translation>
    </message>
    <message>
        <source>%1 is found</source>
        <translation>找到了 %1</translation>
    </message>
    <message>
        <source>%1 is not in the tree</source>
        <translation>%1 不在树中</translation>
    </message>
    <message numerus="yes">
        <source>The tree is cleared: %n key(s) removed</source>
        <translation>
            <numerusform>树已清空：移除了 %n 个键</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: visit %2</source>
        <translation>%1遍历：访问 %2</translation>
    </message>
    <message>
        <source>%1 traversal done</source>
        <translation>%1遍历完成</translation>
    </message>
    <message>
        <source>The tree is empty</source>
        <translation>树是空的</translation>
    </message>
    <message>
        <source>Delete %1: found, this node is removed</source>
        <translation>删除 %1：已找到，删除这个结点</translation>
    </message>
    <message>
        <source>The predecessor %2 moves into the place of %1, and %1 is unlinked</source>
        <translation>前驱 %2 移到 %1 的位置，%1 被摘除</translation>
    </message>
    <message>
        <source>The successor %2 moves into the place of %1, and %1 is unlinked</source>
        <translation>后继 %2 移到 %1 的位置，%1 被摘除</translation>
    </message>
    <message>
        <source>The tree refused %1 (out of memory, or the tree is as tall as it may be): nothing changes</source>
        <translation>树拒绝了 %1（内存不足，或树已达到允许的最大高度）：树不变</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <comment>the lesson&apos;s caption, then the step&apos;s</comment>
        <translation>%1 —— %2</translation>
    </message>
    <message>
        <source>LL (single right rotation)</source>
        <translation>LL 型（单次右旋）</translation>
    </message>
    <message>
        <source>RR (single left rotation)</source>
        <translation>RR 型（单次左旋）</translation>
    </message>
    <message>
        <source>LR (double rotation: left, then right)</source>
        <translation>LR 型（双旋转：先左旋，再右旋）</translation>
    </message>
    <message>
        <source>RL (double rotation: right, then left)</source>
        <translation>RL 型（双旋转：先右旋，再左旋）</translation>
    </message>
    <message>
        <source>unknown command “%1”</source>
        <translation>未知命令“%1”</translation>
    </message>
    <message>
        <source>missing argument after “%1”</source>
        <translation>“%1”后面缺少参数</translation>
    </message>
    <message>
        <source>extra argument “%1”</source>
        <translation>多余的参数“%1”</translation>
    </message>
    <message>
        <source>“%1” is not a number</source>
        <translation>“%1”不是数字</translation>
    </message>
    <message>
        <source>key %1 is out of range (keys are -2147483648 to 2147483647)</source>
        <translation>键 %1 超出范围（键的取值为 -2147483648 到 2147483647）</translation>
    </message>
    <message>
        <source>“%1” has no command after it</source>
        <translation>“%1”后面没有命令</translation>
    </message>
    <message>
        <source>a second “%1” for the same command</source>
        <translation>同一条命令有第二个“%1”</translation>
    </message>
    <message>
        <source>NUL byte</source>
        <translation>NUL 字节</translation>
    </message>
    <message>
        <source>invalid UTF-8</source>
        <translation>无效的 UTF-8</translation>
    </message>
    <message>
        <source>control character</source>
        <translation>控制字符</translation>
    </message>
    <message>
        <source>not a text file (%1)</source>
        <translation>不是文本文件（%1）</translation>
    </message>
    <message>
        <source>the file is larger than 1 MiB</source>
        <translation>文件大于 1 MiB</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>cannot read the file: %1</source>
        <translation>无法读取文件：%1</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
    <message>
        <source>Rotate at %2: %1</source>
        <translation>在 %2 处旋转：%1</translation>
    </message>
    <message>
        <source>random count %1 is out of range (0 to %2)</source>
        <translation>random 的个数 %1 超出范围（0 到 %2）</translation>
    </message>
    <message>
        <source>seed %1 is out of range (0 to 18446744073709551615)</source>
        <translation>种子 %1 超出范围（0 到 18446744073709551615）</translation>
    </message>
    <message>
        <source>the lesson has more than %2 operations</source>
        <translation>课程的操作多于 %2 个</translation>
    </message>
    <message>
        <source>the line is longer than %2 characters</source>
        <translation>这一行超过了 %2 个字符</translation>
    </message>
    <message>
        <source>a byte-order mark inside the file</source>
        <translation>文件中间有字节顺序标记（BOM）</translation>
    </message>
    <message>
        <source>First half of the %1 rotation: rotate left at %2</source>
        <translation>%1 旋转的前一半：在 %2 处左旋</translation>
    </message>
    <message>
        <source>First half of the %1 rotation: rotate right at %2</source>
        <translation>%1 旋转的前一半：在 %2 处右旋</translation>
    </message>
    <message>
        <source>%1 has two children; its left subtree is at least as high, so its predecessor %2 takes its place</source>
        <translation>%1 有两个孩子；它的左子树不比右子树矮，所以由它的前驱 %2 接替它的位置</translation>
    </message>
    <message>
        <source>%1 has two children; its right subtree is higher, so its successor %2 takes its place</source>
        <translation>%1 有两个孩子；它的右子树更高，所以由它的后继 %2 接替它的位置</translation>
    </message>
</context>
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
<context>
    <name>lab::Export</name>
    <message>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>the picture is too large</source>
        <translation>图片太大</translation>
    </message>
    <message>
        <source>the PNG could not be made</source>
        <translation>无法生成 PNG</translation>
    </message>
    <message>
        <source>nothing to draw</source>
        <translation>没有可以绘制的内容</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>不是文件夹</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>第 %1 页，共 %2 页</translation>
    </message>
    <message>
        <source>%1 steps are more than one export holds (at most %2)</source>
        <translation>%1 个步骤超出了一次导出能容纳的数量（最多 %2 个）</translation>
    </message>
    <message>
        <source>cancelled; the old files are as they were</source>
        <translation>已取消；原有文件保持原样</translation>
    </message>
    <message>
        <source>more than %1 steps are more than one export holds (at most %1)</source>
        <translation>超过 %1 步，超出一次导出能容纳的数量（最多 %1 步）</translation>
    </message>
    <message>
        <source>a %1x%2 picture (%3x%4 at scale %5) is more than %6 pixels</source>
        <translation>%1x%2 的图片（%3x%4，缩放 %5）超过 %6 像素</translation>
    </message>
    <message>
        <source>(some old pictures could not be put back)</source>
        <translation>（部分原有图片未能恢复）</translation>
    </message>
</context>
<context>
    <name>lab::Practice</name>
    <message>
        <source>leans left (%1)</source>
        <translation>左倾（%1）</translation>
    </message>
    <message>
        <source>leans right (%1)</source>
        <translation>右倾（%1）</translation>
    </message>
    <message>
        <source>is even (0)</source>
        <translation>平衡（0）</translation>
    </message>
    <message>
        <source>h(left) = %1, h(right) = %2</source>
        <translation>h(左) = %1，h(右) = %2</translation>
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
        <source>Insert %1: where does it attach?</source>
        <translation>插入 %1：它挂在哪里？</translation>
    </message>
    <message>
        <source>Delete %1: which node takes its place?</source>
        <translation>删除 %1：哪个结点接替它的位置？</translation>
    </message>
    <message>
        <source>Is the tree still balanced? Which node is the first out of balance?</source>
        <translation>树还平衡吗？第一个失去平衡的是哪个结点？</translation>
    </message>
    <message>
        <source>Which rotation, and at which node?</source>
        <translation>哪种旋转？在哪个结点？</translation>
    </message>
    <message>
        <source>What is the final tree?</source>
        <translation>最终的树是什么样子？</translation>
    </message>
    <message>
        <source>Choose “The root”.</source>
        <translation>请选择“根”。</translation>
    </message>
    <message>
        <source>Click the empty place where it attaches (a small ring).</source>
        <translation>单击它挂接的空位（小圆圈）。</translation>
    </message>
    <message>
        <source>Click the node that takes its place, or choose “No node”.</source>
        <translation>单击接替它位置的结点，或选择“没有结点”。</translation>
    </message>
    <message>
        <source>Click the first node out of balance, or choose “Balanced”.</source>
        <translation>单击第一个失去平衡的结点，或选择“平衡”。</translation>
    </message>
    <message>
        <source>Choose LL, RR, LR or RL, then click its pivot.</source>
        <translation>选择 LL、RR、LR 或 RL，再单击它的支点。</translation>
    </message>
    <message>
        <source>%1 is not in the tree</source>
        <translation>%1 不在树中</translation>
    </message>
    <message>
        <source>%1 &lt; %2: go left</source>
        <translation>%1 &lt; %2：向左</translation>
    </message>
    <message>
        <source>%1 &gt; %2: go right</source>
        <translation>%1 &gt; %2：向右</translation>
    </message>
    <message>
        <source>The tree is empty: the key becomes the root</source>
        <translation>树是空的：这个键成为根</translation>
    </message>
    <message>
        <source>%1 has no child: nothing takes its place</source>
        <translation>%1 没有孩子：没有结点接替它的位置</translation>
    </message>
    <message>
        <source>%1 has one child: that child takes its place</source>
        <translation>%1 只有一个孩子：由这个孩子接替它的位置</translation>
    </message>
    <message>
        <source>%1 has two children and h(left) = %2 ≥ h(right) = %3: here the predecessor takes its place, not the successor</source>
        <translation>%1 有两个孩子，h(左) = %2 ≥ h(右) = %3：这里由前驱接替它的位置，而不是后继</translation>
    </message>
    <message>
        <source>%1 has two children and h(left) = %2 ≥ h(right) = %3: the largest key on its left takes its place</source>
        <translation>%1 有两个孩子，h(左) = %2 ≥ h(右) = %3：由它左边最大的键接替它的位置</translation>
    </message>
    <message>
        <source>%1 has two children and h(right) = %3 &gt; h(left) = %2: here the successor takes its place, not the predecessor</source>
        <translation>%1 有两个孩子，h(右) = %3 &gt; h(左) = %2：这里由后继接替它的位置，而不是前驱</translation>
    </message>
    <message>
        <source>%1 has two children and h(right) = %3 &gt; h(left) = %2: the smallest key on its right takes its place</source>
        <translation>%1 有两个孩子，h(右) = %3 &gt; h(左) = %2：由它右边最小的键接替它的位置</translation>
    </message>
    <message>
        <source>Not balanced: %1 has balance %2</source>
        <translation>不平衡：%1 的平衡因子是 %2</translation>
    </message>
    <message>
        <source>Heights at %1: %2</source>
        <translation>%1 处的高度：%2</translation>
    </message>
    <message>
        <source>Heights at %1: %2, but a lower node on the path comes first</source>
        <translation>%1 处的高度：%2，但路径上更低的结点在先</translation>
    </message>
    <message>
        <source>%1 %2; its heavy child %3 %4</source>
        <translation>%1 %2；它较重的孩子 %3 %4</translation>
    </message>
    <message>
        <source>The rotation turns at the node out of balance, %1</source>
        <translation>旋转在失去平衡的结点 %1 处进行</translation>
    </message>
    <message>
        <source>The final tree has no node where yours has %1</source>
        <translation>你的树在 %1 处有结点，最终的树在那里没有</translation>
    </message>
    <message>
        <source>Where the final tree has %1, yours has nothing</source>
        <translation>最终的树在那里是 %1，你的树那里是空的</translation>
    </message>
    <message>
        <source>Where the final tree has %1, yours has %2</source>
        <translation>最终的树在那里是 %1，你的树那里是 %2</translation>
    </message>
    <message>
        <source>the root</source>
        <translation>根</translation>
    </message>
    <message>
        <source>under %1, left</source>
        <translation>%1 的左边</translation>
    </message>
    <message>
        <source>under %1, right</source>
        <translation>%1 的右边</translation>
    </message>
    <message>
        <source>no node</source>
        <translation>没有结点</translation>
    </message>
    <message>
        <source>balanced</source>
        <translation>平衡</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>在 %2 处 %1</translation>
    </message>
    <message>
        <source>The root</source>
        <translation>根</translation>
    </message>
    <message>
        <source>No node</source>
        <translation>没有结点</translation>
    </message>
    <message>
        <source>Balanced</source>
        <translation>平衡</translation>
    </message>
</context>
<context>
    <name>lab::ScenePainter</name>
    <message>
        <source>search path</source>
        <translation>查找路径</translation>
    </message>
    <message>
        <source>compared now</source>
        <translation>正在比较</translation>
    </message>
    <message>
        <source>found</source>
        <translation>找到</translation>
    </message>
    <message>
        <source>new leaf</source>
        <translation>新叶结点</translation>
    </message>
    <message>
        <source>height updated</source>
        <translation>高度已更新</translation>
    </message>
    <message>
        <source>out of balance</source>
        <translation>失衡</translation>
    </message>
    <message>
        <source>in the rotation</source>
        <translation>参与旋转</translation>
    </message>
    <message>
        <source>replacement</source>
        <translation>替代结点</translation>
    </message>
    <message>
        <source>removed</source>
        <translation>被删除</translation>
    </message>
    <message>
        <source>visited</source>
        <translation>已访问</translation>
    </message>
    <message>
        <source>balance:</source>
        <translation>平衡因子：</translation>
    </message>
    <message>
        <source>Visited:</source>
        <translation>访问序列：</translation>
    </message>
    <message>
        <source>h%1</source>
        <translation>高%1</translation>
    </message>
    <message>
        <source>The tree is empty.</source>
        <translation>树是空的。</translation>
    </message>
    <message>
        <source>visited now</source>
        <translation>正在访问</translation>
    </message>
</context>
<context>
    <name>lab::Sheets</name>
    <message>
        <source>(empty)</source>
        <translation>（空）</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>在 %2 处 %1</translation>
    </message>
    <message>
        <source>No rotation</source>
        <translation>没有旋转</translation>
    </message>
    <message>
        <source>Rotations: %1</source>
        <translation>旋转：%1</translation>
    </message>
    <message>
        <source>Seed: %1 · Page %2 of %3</source>
        <translation>种子：%1 · 第 %2 页，共 %3 页</translation>
    </message>
    <message>
        <source>AVL tree exercises</source>
        <translation>AVL 树习题</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Insert the key, then draw each rotation and the tree after it.</source>
        <translation>插入这个键，然后画出每次旋转和之后的树。</translation>
    </message>
    <message>
        <source>Delete the key, then draw each rotation and the tree after it.</source>
        <translation>删除这个键，然后画出每次旋转和之后的树。</translation>
    </message>
    <message>
        <source>AVL tree exercises: answer key</source>
        <translation>AVL 树习题：答案</translation>
    </message>
    <message>
        <source>The tree after (pre-order): %1</source>
        <translation>操作后的树（前序）：%1</translation>
    </message>
    <message>
        <source>Its key steps:</source>
        <translation>关键步骤：</translation>
    </message>
</context>
</TS>
