/*
 * tree/tree.h: Veltrom's balanced tree library. It uses the C standard
 * library alone and knows nothing of windows, of the layer or of the program.
 *
 * An AVL tree of signed 32-bit keys built from plain records. Nodes carry no
 * parent pointer: every operation that must work upward first records the
 * search path from the root in a path array on its own stack and then walks
 * that array backwards. Per-tree policy (how nodes are obtained and let go,
 * how keys are ordered, whether a present key is replaced) lives in the Tree
 * record as three callbacks and one flag, so one library serves heap trees
 * and trees of nodes from a caller's fixed pool.
 *
 * Invariants of every tree between operations:
 *   order    every key under a node's left orders before the node's key under
 *            compare_keys, every key under its right after it; no two nodes
 *            hold equal or equivalent keys.
 *   height   node->height == 1 + max(node_height(left), node_height(right));
 *            a leaf has height 1, a missing subtree 0.
 *   balance  node_height(left) - node_height(right) is -1, 0 or 1 (AVL).
 *   owner    every linked node has its tree as owner.
 *   depth    at most TREE_MAX_PATH levels (an AVL tree needs 9,227,464 nodes
 *            to reach 33).
 *
 * Searches test plain integer equality of the keys first and call
 * compare_keys only for unequal integers, with the tree's key as a and the
 * searched key as b; only the sign of a comparison counts. An insertion's last
 * comparison passes the new key as a; a removal repeats its search's last
 * comparison, the candidate's key as a, before it changes anything.
 *
 * Depth guard: whatever tree it is handed (nodes may be linked by hand), no
 * operation reads or writes past a path array or a walk stack. Beyond 32
 * levels: a path search that has stored 32 nodes without finding the key ends
 * there; an insertion below the 32nd level is refused; a removal that needs a
 * path entry beyond the 32nd is refused; a walk never goes below its 32nd
 * level. On a tree of at most 32 levels only the insertion guard can act: it
 * refuses a node that would be attached on level 33, even where a rotation
 * would have brought the tree back to 32 levels. On a hand-linked tree that
 * is not balanced (or whose heights are wrong) the insertion and removal
 * walks promise nothing about the result beyond staying in bounds.
 *
 * No operation reports errors beyond its result, allocates anything but the
 * node that tree_insert obtains, or keeps state outside the records and the
 * caller's arrays. One tree is used by one thread at a time.
 */
#ifndef VELTROM_TREE_TREE_H
#define VELTROM_TREE_TREE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Types --------------------------------------------------------------- */

/* Entries of a path array and of a walk stack; also the deepest tree level. */
#define TREE_MAX_PATH 32

struct Tree;

/* ---- Records ------------------------------------------------------------- */

/* One node. A caller's record may be longer, beginning with these six fields;
 * the library touches only them. Nodes that leave a tree keep all six. */
typedef struct TreeNode {
    struct TreeNode *left;  /* root of the subtree of smaller keys, or null   */
    struct TreeNode *right; /* root of the subtree of greater keys, or null   */
    int32_t height;         /* levels of the subtree rooted here; leaf 1      */
    int32_t key;            /* the node's key                                 */
    uint32_t value;         /* the caller's word; stored, never interpreted   */
    struct Tree *owner;     /* tree of the last insertion, even a refused one;
                               null until the node is first inserted          */
} TreeNode;

/* Lets a node go: nonzero when the callback took care of its storage,
 * zero to have the library free() it (it must then come from malloc). */
typedef int32_t (*TreeReleaseFn)(TreeNode *node);
/* Storage for one node record, or null when there is none. The library sets
 * the six fields itself. It must not return a node linked into any tree. */
typedef TreeNode *(*TreeAllocFn)(int32_t key, uint32_t value);
/* Negative when a orders before b, zero when equivalent, positive after;
 * must be a consistent total order (the library calls it both ways round). */
typedef int32_t (*TreeCompareFn)(int32_t a, int32_t b);
/* Walk callback, given a node and the walk's context; 0 stops the walk. */
typedef int32_t (*TreeVisitor)(TreeNode *node, void *context);

/* One tree. Its storage is the user's: tree_init it first, install own
 * callbacks and the flag before the first insertion, tree_clear it last. */
typedef struct Tree {
    TreeNode *root;             /* root node, null when the tree is empty     */
    int32_t allow_replace;      /* 0: a present key refuses an insertion;
                                   nonzero: the new node takes its place      */
    TreeReleaseFn release_node; /* default: returns 0, so nodes are freed     */
    TreeAllocFn alloc_node;     /* default: zero_alloc(sizeof(TreeNode))      */
    TreeCompareFn compare_keys; /* default: signed three-way comparison       */
} Tree;

/*
 * Path array: TREE_MAX_PATH node pointers, normally on the caller's stack.
 * Entry 0 holds the root and each further entry a child of the entry before
 * it, down to the node where a search stopped. The path operations set all 32
 * entries to null first and return the index of the last filled one (-1 for
 * an empty tree).
 */

/* ---- Shared routines ----------------------------------------------------- */

/* A block of size bytes from malloc, filled with zero bytes; null when malloc
 * fails. */
void *zero_alloc(uint32_t size);

/* Sets every field of *tree to zero or null, then installs the three default
 * callbacks. Does not look at the old contents: clear a tree holding nodes
 * first. */
void tree_init(Tree *tree);

/* Lets a node go: calls its owner's release_node when it has an owner; when
 * that returns 0, or there is no owner, frees the node with free(). A nonzero
 * result leaves the node untouched. */
void node_release(TreeNode *node);

/* ---- Lookups: read only, allocate nothing -------------------------------- */

/* The node holding key, or null when there is none or the tree is empty.
 * compare, when non-null, orders the keys for this call instead of the tree's
 * compare_keys; the tree is not changed. Keeps no path, so has no depth limit. */
TreeNode *tree_find(Tree *tree, int32_t key, TreeCompareFn compare);

/* The last node on key's search path: the node holding key or, when the key
 * is absent, the node under which an insertion would attach it. Null when the
 * tree is empty. */
TreeNode *tree_find_last(Tree *tree, int32_t key);

/* Nulls all 32 entries of path, then stores every node the search for key
 * visits, root first. Returns the index of the last stored entry (the node
 * where the search ended), -1 for an empty tree. */
int32_t tree_path_to_key(Tree *tree, int32_t key, TreeNode *path[TREE_MAX_PATH]);

/* tree_path_to_key for node->owner and node->key (owner must be set). It
 * searches by key: for a node not linked in, the path ends at the node with
 * the same key or where that key would attach. -1 when the owner is empty. */
int32_t node_path(TreeNode *node, TreeNode *path[TREE_MAX_PATH]);

/* The entry k places above the end of node's path (0: the end itself, 1: its
 * parent); null when k is greater than the path's last index or the owner's
 * tree is empty. */
TreeNode *node_ancestor(TreeNode *node, uint32_t k);

/* Number of nodes on node's path: 1 for the root, 0 when the owner's tree is
 * empty. */
int32_t node_depth(TreeNode *node);

/* node->height, or 0 for null. */
int32_t node_height(TreeNode *node);

/* ---- Rotations: constant time, no keys, no callbacks --------------------- */
/*
 * Each rotation returns the new root of the subtree and links it nowhere; the
 * caller puts it where the old subtree root was. The lowered node's height is
 * set before the lifted node's; moved subtrees (a, b, c, d) keep theirs.
 */

/*        N              L
 *       / \            / \
 *      L   c   ==>    a   N
 *     / \                / \
 *    a   b              b   c
 * Lifts node->left (must be non-null) and returns it. */
TreeNode *rotate_right(TreeNode *node);

/* The mirror of rotate_right: lifts node->right (must be non-null). */
TreeNode *rotate_left(TreeNode *node);

/*        N                  G
 *       / \               /   \
 *      L   d   ==>       L     N
 *     / \               / \   / \
 *    a   G             a   b c   d
 *       / \
 *      b   c
 * rotate_left on node->left, then rotate_right on node; G, the right child of
 * node->left (both must be non-null), rises two levels and is returned. */
TreeNode *rotate_left_right(TreeNode *node);

/* The mirror of rotate_left_right: rotate_right on node->right, then
 * rotate_left on node; returns the former node->right->left. */
TreeNode *rotate_right_left(TreeNode *node);

/* Rebalances path[index], whose balance the caller computed as balance (2 or
 * more: left taller; anything else: right taller). Entries 0..index must be
 * the chain from the root, the subtree heights below the node current. Picks
 * the rotation by the taller child's balance (0 takes the single rotation),
 * links the new subtree root into the parent's slot (or as the owner's root
 * for index 0) and, for index > 0, stores it in path[index]; for index 0,
 * path[0] keeps the node rotated down. Returns 0 in every case. */
int32_t rebalance_at(int32_t balance, int32_t index, TreeNode *path[TREE_MAX_PATH]);

/* ---- Insertion ----------------------------------------------------------- */

/* Inserts a node the caller holds (not linked into any tree, key set). Always
 * first sets owner = tree, height 1, left = right = null. Returns 1 when the
 * node is now in the tree, rebalanced; or, for a present key with
 * allow_replace set, in the old node's place with its children and height,
 * the old node passed to node_release. Returns 0, tree unchanged, for a
 * present key without allow_replace, or when the node would be attached below
 * the 32nd level. */
int32_t tree_insert_node(Tree *tree, TreeNode *node);

/* Takes a node from alloc_node, sets its key and value and inserts it with
 * tree_insert_node. Returns the node now holding key; null when alloc_node
 * gave null (nothing else happens) or the insertion was refused (the node
 * then goes to node_release; the tree is unchanged). */
TreeNode *tree_insert(Tree *tree, int32_t key, uint32_t value);

/* ---- Removal ------------------------------------------------------------- */

/* Unlinks the node holding key and rebalances up to the root. A target with
 * two children is replaced by its in-order predecessor when its left subtree
 * is at least as high as its right, else by its successor. Nothing is written
 * into the removed node. With release nonzero it then goes to node_release,
 * last of all. Returns the removed node (not to be read through when released),
 * or null, tree unchanged, when the tree is empty, the key absent or the
 * replacement would need a path entry beyond the 32nd. */
TreeNode *tree_remove(Tree *tree, int32_t key, int32_t release);

/* ---- Observers ----------------------------------------------------------- */
/*
 * An observer hears what one operation does, as it does it: the observed
 * insertion, removal and lookup below run the same code as the plain ones and
 * call an observer's callbacks at fixed code points. Every callback is
 * optional (null is not called) and gets the observer's context, the code
 * point (TreeAt), and nodes it must treat as read only; it must not change
 * the tree nor call the library on it. At every callback the tree is linked
 * consistently (each node reachable once from the root, no node in two
 * places), so a caller may take a picture of it then; which heights are
 * current is said with each callback. A node out of the tree at that moment
 * is said to be so.
 */

/* Where in the library a callback fires: one id per code point, each marked
 * in the source by a comment tag (TREE_AT_INSERT_ATTACH: @insert-attach). */
typedef enum TreeAt {
    TREE_AT_INSERT_COMPARE,     /* compare: a node on the insertion's path        */
    TREE_AT_INSERT_ROOT,        /* attach: the new node as the empty tree's root  */
    TREE_AT_INSERT_ATTACH,      /* attach: the new leaf under its parent          */
    TREE_AT_INSERT_HEIGHT,      /* height: an ancestor of the leaf grew           */
    TREE_AT_INSERT_STOP,        /* stop: the node whose height stays              */
    TREE_AT_INSERT_UNBALANCED,  /* unbalanced: the first node out of balance      */
    TREE_AT_REMOVE_COMPARE,     /* compare: a node on the removal's path          */
    TREE_AT_REMOVE_FOUND,       /* found: the node to remove                      */
    TREE_AT_REMOVE_REPLACE,     /* replace: what takes its place, and why         */
    TREE_AT_REMOVE_DETACH,      /* relink: a deep replacement's child takes its place */
    TREE_AT_REMOVE_RELINK,      /* relink: the replacement in the target's place  */
    TREE_AT_REMOVE_HEIGHT,      /* height: a height set by the upward pass        */
    TREE_AT_REMOVE_UNBALANCED,  /* unbalanced: a node out of balance on the pass  */
    TREE_AT_REMOVE_STOP,        /* stop: the level where the pass ends            */
    TREE_AT_ROTATE_RIGHT,       /* rotate: a single right rotation                */
    TREE_AT_ROTATE_LEFT,        /* rotate: a single left rotation                 */
    TREE_AT_ROTATE_LEFT_RIGHT,  /* rotate: a left-right rotation announced        */
    TREE_AT_LEFT_RIGHT_FIRST,   /* rotate: its first half, left at the left child */
    TREE_AT_LEFT_RIGHT_SECOND,  /* rotate: its second half, right at the node     */
    TREE_AT_ROTATE_RIGHT_LEFT,  /* rotate: a right-left rotation announced        */
    TREE_AT_RIGHT_LEFT_FIRST,   /* rotate: its first half, right at the right child */
    TREE_AT_RIGHT_LEFT_SECOND,  /* rotate: its second half, left at the node      */
    TREE_AT_FIND_COMPARE,       /* compare: a node on the lookup's path           */
    TREE_AT_COUNT               /* the number of ids                              */
} TreeAt;

/* The kind of a rotation that a rotate callback reports. */
typedef enum TreeTurn {
    TREE_TURN_RIGHT,       /* lifts lowered->left (rotate_right)       */
    TREE_TURN_LEFT,        /* lifts lowered->right (rotate_left)       */
    TREE_TURN_LEFT_RIGHT,  /* a double rotation: left, then right      */
    TREE_TURN_RIGHT_LEFT   /* a double rotation: right, then left      */
} TreeTurn;

/* Why a removal's replacement was chosen. */
typedef enum TreeWhy {
    TREE_WHY_LEAF,         /* the target has no child: nothing replaces it     */
    TREE_WHY_ONE_CHILD,    /* its one child takes its place                    */
    TREE_WHY_LEFT_HIGHER,  /* two children, the left subtree at least as high
                              as the right: the in-order predecessor           */
    TREE_WHY_RIGHT_HIGHER  /* two children, the right subtree higher: the
                              in-order successor                               */
} TreeWhy;

typedef struct TreeObserver {
    void *context; /* passed to every callback, never read by the library */
    /* Each node of the search path in turn, root first, once the descent has
     * ended and before anything changes (the tree is as before the call).
     * side: -1 the search went on left, 1 right, 0 the node holds the key.
     * The last node's side says where the key would attach. */
    void (*compare)(void *context, TreeAt at, const TreeNode *node, int32_t side);
    /* The new node has just been linked: under parent on side (-1 left, 1
     * right), or as the root of the empty tree (parent null, side 0). Its
     * ancestors still have their heights from before. */
    void (*attach)(void *context, TreeAt at, const TreeNode *parent, const TreeNode *node, int32_t side);
    /* node->height has just been written (before: the value it held); every
     * height below node is current. The removal's pass writes every node it
     * passes, so before may equal node->height. */
    void (*height)(void *context, TreeAt at, const TreeNode *node, int32_t before);
    /* The upward pass ends at node, the root of a subtree whose height came
     * out as before the operation (after any rotation there): no height or
     * balance above it changes. Every height in the tree is current. */
    void (*stop)(void *context, TreeAt at, const TreeNode *node);
    /* node is out of balance: balance is its left minus its right subtree
     * height (+2 or -2), both current; node->height itself may still be the
     * old one. A rotate callback follows. */
    void (*unbalanced)(void *context, TreeAt at, const TreeNode *node, int32_t balance);
    /* A rotation. For a single one (TREE_AT_ROTATE_RIGHT, _LEFT, and each
     * half of a double): it is done, lifted is linked where lowered was, and
     * both heights are set (after the second half of a double the subtree's
     * root is lifted, every height in it current). For a double announced
     * (TREE_AT_ROTATE_LEFT_RIGHT, _RIGHT_LEFT): nothing has moved yet;
     * lowered is the node out of balance, lifted the grandchild that will
     * rise two levels; its two halves follow. turn: the kind reported. */
    void (*rotate)(void *context, TreeAt at, TreeTurn turn, const TreeNode *lowered, const TreeNode *lifted);
    /* The removal has found node, which holds the key; nothing has changed. */
    void (*found)(void *context, TreeAt at, const TreeNode *node);
    /* The removal has chosen replacement (null for a leaf) to take target's
     * place, for the reason why; nothing has changed yet. */
    void (*replace)(void *context, TreeAt at, const TreeNode *target, const TreeNode *replacement,
                    TreeWhy why);
    /* A link has just been rewritten: parent's link on side (-1 left, 1
     * right; parent null and side 0 for the tree's root) now holds child
     * (possibly null). TREE_AT_REMOVE_DETACH: a replacement found below the
     * target's child has left its place to its one child (or to null); the
     * replacement is out of the tree, the target still in it. TREE_AT_REMOVE_
     * RELINK: the replacement (or the target's one child, or null) is in the
     * target's place, with the target's children where it replaces one with
     * two; the target is out of the tree. Heights at and above the place are
     * still the old ones, except a replacement that was the target's own
     * child, whose height is already set. */
    void (*relink)(void *context, TreeAt at, const TreeNode *parent, const TreeNode *child, int32_t side);
} TreeObserver;

/* tree_find for the tree's own compare_keys, telling observer each node
 * passed (TREE_AT_FIND_COMPARE). It keeps the path of tree_path_to_key, so on
 * a tree deeper than 32 levels it looks no further than the 32nd. observer
 * null: as tree_find(tree, key, NULL). Where the key is absent, compare_keys
 * is called once more, to tell the last node's side. */
TreeNode *tree_find_observed(Tree *tree, int32_t key, const TreeObserver *observer);

/* tree_insert, telling observer what it does; the node comes from alloc_node
 * before the descent. Same results and tree as tree_insert. A present key
 * replaced under allow_replace is told by its compare (side 0) alone. */
TreeNode *tree_insert_observed(Tree *tree, int32_t key, uint32_t value, const TreeObserver *observer);

/* tree_remove, telling observer what it does. Same results and tree. On a
 * refusal by the depth guard nothing beyond the compares and found is told. */
TreeNode *tree_remove_observed(Tree *tree, int32_t key, int32_t release, const TreeObserver *observer);

/* ---- Walks and clearing -------------------------------------------------- */
/*
 * Both walks cover the subtree under start (null: return null, no visit),
 * call visitor(node, context) once per node and stop at once when it returns
 * 0, returning that node; otherwise they return null. They keep a stack of 32
 * entries instead of recursing, read only left and right, and never go below
 * the 32nd level under start.
 */

/* Node, then left subtree, then right. The visitor must leave the node and its
 * two links in place: they are read after it returns. */
TreeNode *tree_walk_preorder(TreeNode *start, TreeVisitor visitor, void *context);

/* Left subtree, then right, then node. Nothing of a node is read after its
 * visit, so the visitor may free it. */
TreeNode *tree_walk_postorder(TreeNode *start, TreeVisitor visitor, void *context);

/* Passes every node to node_release by a post-order walk (children before
 * parents), then sets root to null: while the nodes are released, root still
 * names the former root. The flag and callbacks stay, so the tree takes
 * insertions again at once. */
void tree_clear(Tree *tree);

#ifdef __cplusplus
}
#endif

#endif /* VELTROM_TREE_TREE_H */
