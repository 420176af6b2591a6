// A small tree the tree view tests share: brands with models.
//     Audi (A4, A6), BMW (3, 5 (touring)), Citroen
#pragma once

#include "corvane/qt/tree_view_base.h"

namespace corvane {

struct CarTree {
    explicit CarTree(TreeViewBase& tree)
        : audi(tree.addRoot("Audi")),
          a4(tree.addChild(audi, "A4")),
          a6(tree.addChild(audi, "A6")),
          bmw(tree.addRoot("BMW")),
          three(tree.addChild(bmw, "3")),
          five(tree.addChild(bmw, "5")),
          touring(tree.addChild(five, "touring")),
          citroen(tree.addRoot("Citroen")) {}

    NodeId audi, a4, a6, bmw, three, five, touring, citroen;
};

}  // namespace corvane
