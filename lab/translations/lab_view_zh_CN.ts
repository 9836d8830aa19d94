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
    <message>
        <source>“%1” is not a word this command takes</source>
        <translation>“%1”不是此命令可用的词</translation>
    </message>
    <message>
        <source>“%1” is not pseudo, c or off</source>
        <translation>“%1”不是 pseudo、c 或 off</translation>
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
    <message>
        <source>Step %1</source>
        <translation>第 %1 步</translation>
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
    <name>lab::PseudoCode</name>
    <message>
        <source>insert(k)</source>
        <translation>插入(k)</translation>
    </message>
    <message>
        <source>if the tree is empty: k becomes the root, done</source>
        <translation>若树为空：k 成为根，结束</translation>
    </message>
    <message>
        <source>node ← root; compare k with node&apos;s key:</source>
        <translation>node ← 根；把 k 与 node 的键比较：</translation>
    </message>
    <message>
        <source>equal: k is already there, nothing changes</source>
        <translation>相等：k 已在树中，什么也不变</translation>
    </message>
    <message>
        <source>smaller: go left; larger: go right; compare again</source>
        <translation>较小：向左；较大：向右；再比较</translation>
    </message>
    <message>
        <source>attach k as a new leaf where the path ends</source>
        <translation>在路径的尽头把 k 接上，成为新叶子</translation>
    </message>
    <message>
        <source>for each node from the leaf&apos;s parent up to the root:</source>
        <translation>从叶子的父结点起，向上直到根，对每个结点：</translation>
    </message>
    <message>
        <source>height ← 1 + max(height(left), height(right))</source>
        <translation>高度 ← 1 + max(高度(左), 高度(右))</translation>
    </message>
    <message>
        <source>if its height did not change: stop</source>
        <translation>若它的高度没有变：停止</translation>
    </message>
    <message>
        <source>if its balance is +2 or −2: rebalance(node), stop</source>
        <translation>若它的平衡因子为 +2 或 −2：rebalance(node)，停止</translation>
    </message>
    <message>
        <source>delete(k)</source>
        <translation>删除(k)</translation>
    </message>
    <message>
        <source>node ← root; until node&apos;s key is k: go left or right</source>
        <translation>node ← 根；直到 node 的键是 k：向左或向右</translation>
    </message>
    <message>
        <source>the path ends: k is not there, nothing changes</source>
        <translation>路径到了尽头：k 不在树中，什么也不变</translation>
    </message>
    <message>
        <source>found: node is the one to remove</source>
        <translation>找到：node 就是要删除的结点</translation>
    </message>
    <message>
        <source>two children: the replacement is the predecessor, or the successor when the right side is higher</source>
        <translation>有两个孩子：替代者取前驱；若右侧更高则取后继</translation>
    </message>
    <message>
        <source>unlink the replacement: its child takes its place</source>
        <translation>摘下替代者：它的孩子占据它的位置</translation>
    </message>
    <message>
        <source>put the replacement, the one child or nothing in node&apos;s place</source>
        <translation>把替代者、唯一的孩子或空放到 node 的位置</translation>
    </message>
    <message>
        <source>for each node from there up to the root:</source>
        <translation>从那里向上直到根，对每个结点：</translation>
    </message>
    <message>
        <source>if its balance is +2 or −2: rebalance(node)</source>
        <translation>若它的平衡因子为 +2 或 −2：rebalance(node)</translation>
    </message>
    <message>
        <source>if the height of this level did not change: stop</source>
        <translation>若这一层的高度没有变：停止</translation>
    </message>
    <message>
        <source>find(k)</source>
        <translation>查找(k)</translation>
    </message>
    <message>
        <source>equal: found</source>
        <translation>相等：找到</translation>
    </message>
    <message>
        <source>the path ends: k is not in the tree</source>
        <translation>路径到了尽头：k 不在树中</translation>
    </message>
    <message>
        <source>rebalance(node)</source>
        <translation>rebalance(node)</translation>
    </message>
    <message>
        <source>LL: left side higher, its left child not leaning right</source>
        <translation>LL：左侧更高，其左孩子不偏右</translation>
    </message>
    <message>
        <source>rotate right at node: its left child rises</source>
        <translation>在 node 处右旋：它的左孩子上升</translation>
    </message>
    <message>
        <source>RR: right side higher, its right child not leaning left</source>
        <translation>RR：右侧更高，其右孩子不偏左</translation>
    </message>
    <message>
        <source>rotate left at node: its right child rises</source>
        <translation>在 node 处左旋：它的右孩子上升</translation>
    </message>
    <message>
        <source>LR: left side higher, its left child leaning right</source>
        <translation>LR：左侧更高，其左孩子偏右</translation>
    </message>
    <message>
        <source>1. rotate left at the left child</source>
        <translation>1. 在左孩子处左旋</translation>
    </message>
    <message>
        <source>2. rotate right at node</source>
        <translation>2. 在 node 处右旋</translation>
    </message>
    <message>
        <source>RL: right side higher, its right child leaning left</source>
        <translation>RL：右侧更高，其右孩子偏左</translation>
    </message>
    <message>
        <source>1. rotate right at the right child</source>
        <translation>1. 在右孩子处右旋</translation>
    </message>
    <message>
        <source>2. rotate left at node</source>
        <translation>2. 在 node 处左旋</translation>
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
    <message>
        <source>balance = height(left) − height(right)</source>
        <translation>平衡因子 = 左子树高度 − 右子树高度</translation>
    </message>
    <message>
        <source>balance = height(right) − height(left)</source>
        <translation>平衡因子 = 右子树高度 − 左子树高度</translation>
    </message>
    <message>
        <source>a leaf has height %1</source>
        <translation>叶结点高度为 %1</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1：</translation>
    </message>
</context>
<context>
    <name>lab::ShapeWords</name>
    <message>
        <source>the tree is empty</source>
        <translation>树为空</translation>
    </message>
    <message>
        <source>; </source>
        <comment>between the nodes of the shape in words</comment>
        <translation>；</translation>
    </message>
    <message>
        <source>left %1</source>
        <translation>左 %1</translation>
    </message>
    <message>
        <source>right %1</source>
        <translation>右 %1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>a node&apos;s two children</comment>
        <translation>%1，%2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>leaf</source>
        <translation>叶</translation>
    </message>
    <message>
        <source>root %1</source>
        <translation>根 %1</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <comment>nodes not named</comment>
        <translation>
            <numerusform>另有 %n 个</numerusform>
        </translation>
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
<context>
    <name>lab::WebPage</name>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Step forward</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>First step</source>
        <translation>第一步</translation>
    </message>
    <message>
        <source>Last step</source>
        <translation>最后一步</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>第 %1 步，共 %2 步</translation>
    </message>
    <message>
        <source>The tree</source>
        <translation>树</translation>
    </message>
    <message>
        <source>The tree, each key with its left and right subtrees: %1</source>
        <translation>树，每个键后是它的左子树和右子树：%1</translation>
    </message>
    <message>
        <source>The tree is empty.</source>
        <translation>树是空的。</translation>
    </message>
    <message>
        <source>Keys: ← → step, Space plays or pauses, Home and End go to the first and last step. On a touch screen: swipe to step, tap the tree to play or pause.</source>
        <translation>按键：← → 逐步，空格键播放或暂停，Home 和 End 转到第一步和最后一步。在触摸屏上：滑动逐步，轻点树播放或暂停。</translation>
    </message>
    <message>
        <source>Made with Veltrom Lab.</source>
        <translation>由 Veltrom Lab 制作。</translation>
    </message>
    <message>
        <source>more than %1 steps for one page</source>
        <translation>一个网页容不下 %1 步以上</translation>
    </message>
    <message>
        <source>nothing to show</source>
        <translation>没有可显示的内容</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>Conventions in use: %1; %2.</source>
        <translation>所用约定：%1；%2。</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>Pseudo-code</source>
        <translation>伪代码</translation>
    </message>
    <message>
        <source>Show the pseudo-code</source>
        <translation>显示伪代码</translation>
    </message>
    <message>
        <source>Hide the pseudo-code</source>
        <translation>隐藏伪代码</translation>
    </message>
    <message>
        <source>Code: %1</source>
        <translation>代码：%1</translation>
    </message>
    <message>
        <source>Code: no line at this step</source>
        <translation>代码：这一步没有亮起的行</translation>
    </message>
</context>
</TS>
