/* Proves that tree/tree.h compiles as C: a C translation unit that uses it. */
#include <stddef.h>

#include "tree/tree.h"

int veltrom_tree_c_smoke(void);

/* An observer from C: counts the single rotations it is told of. */
static void count_rotation(void *context, TreeAt at, TreeTurn turn, const TreeNode *lowered,
                           const TreeNode *lifted)
{
    (void)turn;
    (void)lowered;
    (void)lifted;
    if (at == TREE_AT_ROTATE_LEFT || at == TREE_AT_ROTATE_RIGHT)
        ++*(int *)context;
}

int veltrom_tree_c_smoke(void)
{
    Tree tree;
    TreeNode *found;
    int32_t k;
    int rotations = 0;
    TreeObserver observer = {0};
    observer.context = &rotations;
    observer.rotate = count_rotation;
    tree_init(&tree);
    for (k = 1; k <= 7; k++)  /* in order: 4 single left rotations make the perfect tree */
        if (!tree_insert_observed(&tree, k, (uint32_t)k * 10u, &observer))
            return 0;
    if (rotations != 4)
        return 0;
    found = tree_find(&tree, 5, NULL);
    k = found && found->value == 50u && node_height(tree.root) == 3;
    tree_clear(&tree);
    return k && tree.root == NULL;
}
