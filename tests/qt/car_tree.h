// A small tree the tree view tests share: brands with models.
//     Audi (A4, A6), BMW (3, 5 (touring)), Citroen
#pragma once

#include "corvane/qt/tree_view_base.h"

namespace corvane {

struct CarTree {
    explicit CarTree(TreeViewBase& tree)
        : audi(tree.model().addRoot("Audi")),
          a4(tree.model().addChild(audi, "A4")),
          a6(tree.model().addChild(audi, "A6")),
          bmw(tree.model().addRoot("BMW")),
          three(tree.model().addChild(bmw, "3")),
          five(tree.model().addChild(bmw, "5")),
          touring(tree.model().addChild(five, "touring")),
          citroen(tree.model().addRoot("Citroen")) {}

    NodeId audi, a4, a6, bmw, three, five, touring, citroen;
};

}  // namespace corvane
