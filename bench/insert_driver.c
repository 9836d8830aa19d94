/*
 * bench/insert_driver.c: the insertion workload for callgrind, whose counts
 * are exact where the timings of tree_bench are noisy. Rounds of inserting n
 * distinct keys in random order into an empty tree, then clearing it; with
 * "arr" the nodes come from an array (alloc_node / release_node of its own);
 * with "erase" the keys are then removed one by one in another random order
 * instead of cleared.
 * Usage: insert_driver [n [rounds [arr|erase...]]]; see README.md for the commands.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tree/tree.h"

static TreeNode *pool;
static size_t pool_next;

static TreeNode *array_alloc(int32_t key, uint32_t value)
{
    (void)key;
    (void)value;
    return &pool[pool_next++];
}

static int32_t array_release(TreeNode *node)
{
    (void)node;
    return 1;
}

/* Fisher-Yates with a fixed LCG. */
static void shuffle(int32_t *keys, int n, unsigned *seed)
{
    for (int i = n - 1; i > 0; i--) {
        int j;
        int32_t swap;
        *seed = *seed * 1103515245u + 12345u;
        j = (int)((*seed >> 8) % (unsigned)(i + 1));
        swap = keys[i];
        keys[i] = keys[j];
        keys[j] = swap;
    }
}

int main(int argc, char **argv)
{
    int n = argc > 1 ? atoi(argv[1]) : 1000;
    int rounds = argc > 2 ? atoi(argv[2]) : 200;
    int from_array = 0, erase = 0;
    int32_t *keys = malloc(sizeof *keys * (size_t)n);
    unsigned seed = 12345;
    long inserted = 0;
    pool = malloc(sizeof *pool * (size_t)n);
    if (!keys || !pool)
        return 1;
    for (int a = 3; a < argc; a++) {
        from_array |= strcmp(argv[a], "arr") == 0;
        erase |= strcmp(argv[a], "erase") == 0;
    }
    for (int r = 0; r < rounds; r++) {
        Tree tree;
        tree_init(&tree);
        if (from_array) {
            tree.alloc_node = array_alloc;
            tree.release_node = array_release;
            pool_next = 0;
        }
        for (int i = 0; i < n; i++)
            keys[i] = i * 7 + 3;
        shuffle(keys, n, &seed);
        for (int i = 0; i < n; i++)
            inserted += tree_insert(&tree, keys[i], (uint32_t)i) != NULL;
        if (erase) {
            shuffle(keys, n, &seed);
            for (int i = 0; i < n; i++)
                inserted -= tree_remove(&tree, keys[i], 1) != NULL;
        }
        tree_clear(&tree);
    }
    printf("%ld\n", inserted);
    free(pool);
    free(keys);
    return 0;
}
