/* Proves that tree/tree.h compiles as C: a C translation unit that uses it. */
#include <stddef.h>

#include "tree/tree.h"

int veltrom_tree_c_smoke(void);

int veltrom_tree_c_smoke(void)
{
    Tree tree;
    TreeNode *found;
    int32_t k;
    tree_init(&tree);
    for (k = 1; k <= 7; k++)
        if (!tree_insert(&tree, k, (uint32_t)k * 10u))
            return 0;
    found = tree_find(&tree, 5, NULL);
    k = found && found->value == 50u && node_height(tree.root) == 3;
    tree_clear(&tree);
    return k && tree.root == NULL;
}
